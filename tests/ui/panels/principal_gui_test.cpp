// The add-on's main window in real windows: its build, tabs and modality, its close (asked, refused,
// confirmed on the host's set-list panel, failing), step 0's way back, the link and report buttons.
// Pictures: NV_CAPTURAS_DIR/principal.png and tarvo.png, for a person to look at.
#include <gtest/gtest.h>
#include <wx/hyperlink.h>
#include <wx/notebook.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "contestador.hpp"
#include "orm/model.hpp"
#include "support/complemento_fixture.hpp"
#include "support/con_traduccion.hpp"
#include "support/registro_capturado.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/enlaces.hpp"
#include "ui/logica/informe.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/textos.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/panel_list_ctrl.hpp"
#include "ui/panels/pestana_contacto.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using prueba::abiertas;
using prueba::Contestador;
using prueba::procesar;
using prueba::vivo;

// A group of the host as its main window lists it.
core::Value grupo(const std::string& nombre) {
  auto g = std::make_shared<core::HostObject>("grupoMedidasMejora");
  g->set(tarvo::atributosGrupo::kNombre, core::Value::bytes(nombre));
  return core::Value(core::ObjectPtr(g));
}

// A host group of a set, rated: its improved building's results give the emissions letter.
core::Value grupoCalificado(const char* nombre, tarvo::Letra letra) {
  const core::Value g = modeltest::grupoHostVacio(nombre);
  auto resultados = std::make_shared<core::HostObject>(std::string(tarvo::atributosGrupo::kDatosResultados));
  resultados->set(tarvo::nombreNota(tarvo::Graduada::emisiones), core::Value(std::string(tarvo::texto(letra))));
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set(tarvo::atributosGrupo::kDatosResultados, core::Value(core::ObjectPtr(resultados)));
  g.object().set(tarvo::atributosGrupo::kDatosNuevoEdificio, core::Value(core::ObjectPtr(edificio)));
  return g;
}

// The add-on's state on a fresh add-on project (no set listed unless a test lists them).
class VentanaPrincipalTest : public modeltest::ComplementoTest {
 protected:
  void SetUp() override {
    ComplementoTest::SetUp();
    estado.url_Web = "http://127.0.0.1/web";
    estado.url_4 = "https://127.0.0.1:8443/marca";
    navegadorAnterior = setNavegador([this](const std::string& d) { abiertas_.push_back(d); });
  }
  void TearDown() override {
    setNavegador(navegadorAnterior);
    prueba::cerrarTodas();
    ComplementoTest::TearDown();
  }

  // Two small sets of the add-on, rated B and C, as the main tab lists them.
  void dosConjuntos() {
    estado.listadoConjuntosMM = {
        &addon::nuevoConjunto("Fachadas Norvane", grupoCalificado("Fachadas Norvane", tarvo::Letra::B)),
        &addon::nuevoConjunto("Ventanas Norvane", grupoCalificado("Ventanas Norvane", tarvo::Letra::C))};
  }

  FrameFabricante* abrir(tarvo::VentanaHostWx* parent = nullptr, const wxString& titulo = "") {
    FrameFabricante* f = frame::create(parent, titulo, [this] {
      ++exportaciones;
      if (exportacionFalla) throw std::runtime_error("No se ha podido escribir el conjunto «Fachadas» en Tarvo");
      if (alExportar) alExportar();
    });
    procesar();
    return f;
  }

  Navegador navegadorAnterior;
  std::vector<std::string> abiertas_;
  int exportaciones = 0;
  bool exportacionFalla = false;
  std::function<void()> alExportar;
};

TEST_F(VentanaPrincipalTest, CreateBuildsAModalCentredWindowWithTwoTabs) {
  dosConjuntos();
  auto* otra = new wxFrame(nullptr, wxID_ANY, "Otra");
  otra->Show();
  FrameFabricante* f = abrir();
  EXPECT_EQ(f->GetSize(), wxSize(1066, 650));
  EXPECT_EQ(f->GetTitle(), "");
  EXPECT_EQ(f->GetParent(), nullptr);
  EXPECT_TRUE(f->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_TRUE(f->IsShown());
  EXPECT_TRUE(esModal(f));
  EXPECT_FALSE(otra->IsEnabled());

  Homeview* h = f->homeview;
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->parent, f);
  EXPECT_EQ(h->GetBackgroundColour(), *wxWHITE);
  ASSERT_EQ(h->pestanas->GetPageCount(), 2u);
  EXPECT_EQ(h->pestanas->GetPage(0), h->pestanaPpal);
  EXPECT_EQ(h->pestanas->GetPage(1), h->pestanaContacto);
  EXPECT_EQ(h->pestanas->GetSelection(), 0);
  EXPECT_EQ(h->pestanas->GetPageText(0).utf8_string(), "Soluciones Norvane");
  EXPECT_EQ(h->pestanas->GetPageText(1).utf8_string(), "Contacto");
  // The main tab finds the main window three steps up.
  EXPECT_EQ(h->pestanaPpal->parent0, f);
  // The logo does not change under the pointer; the report button has its hover picture.
  EXPECT_TRUE(prueba::mismaImagen(h->buttonLogoNorvane->bitmap, h->buttonLogoNorvane->bitmapOver));
  EXPECT_TRUE(h->imagenLogoNorvane.IsOk()) << "logoNorvane.jpg";
  EXPECT_TRUE(h->imagenButtonInformeMMOver.IsOk());
  EXPECT_FALSE(prueba::mismaImagen(h->imagenButtonInformeMM, h->imagenButtonInformeMMOver));
  // The tooltip keeps the address read when the panel was built.
  estado.url_Web = "http://127.0.0.1/otra";
  ASSERT_NE(h->buttonLogoNorvane->GetToolTip(), nullptr);
  EXPECT_EQ(h->buttonLogoNorvane->GetToolTip()->GetTip(), "http://127.0.0.1/web");
  // The main tab's text carries the maker's name twice: its own text filled with it, then
  // translated; its button has its picture.
  std::vector<Labelfield*> textos;
  for (wxWindow* hijo : h->pestanaPpal->GetChildren())
    if (auto* t = dynamic_cast<Labelfield*>(hijo)) textos.push_back(t);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_EQ(textos[0]->GetLabel().utf8_string(),
            addon::traducir("Pinchando en \"Definir solución\" puede configurar conjuntos de medidas de mejora con "
                            "las soluciones Norvane y obtener toda la información de las mismas. Además puede editar "
                            "los conjuntos de medidas ya definidos para incluir soluciones Norvane."));
  EXPECT_TRUE(h->pestanaPpal->buttonDefinirMM->bitmap.IsOk());
  // The list shows each set with its letter.
  const wxListCtrl* lista = h->pestanaPpal->panelList_ctrl->lista;
  ASSERT_EQ(lista->GetItemCount(), 2);
  EXPECT_EQ(lista->GetItemText(0, 0).utf8_string(), "Fachadas Norvane");
  EXPECT_EQ(lista->GetItemText(0, 1).utf8_string(), "B");
  EXPECT_EQ(lista->GetItemText(1, 0).utf8_string(), "Ventanas Norvane");
  EXPECT_EQ(lista->GetItemText(1, 1).utf8_string(), "C");
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(f), "principal.png"));
}

TEST_F(VentanaPrincipalTest, EnlargingTheWindowGrowsOnlyTheTabBook) {
  FrameFabricante* f = abrir();
  Homeview* h = f->homeview;
  const wxRect logo = h->buttonLogoNorvane->GetRect(), informe = h->buttonInformeMM->GetRect();
  const wxSize libro = h->pestanas->GetSize();
  f->SetSize(wxSize(1266, 750));
  procesar();
  EXPECT_EQ(h->buttonLogoNorvane->GetRect(), logo);
  EXPECT_EQ(h->buttonInformeMM->GetRect(), informe);
  EXPECT_EQ(h->pestanas->GetSize(), libro + wxSize(200, 100));
}

// Every rebuild replaces both pages (the old ones are deleted: the allocator may hand their
// addresses to the new ones), selects the main tab and makes the main window modal again.
TEST_F(VentanaPrincipalTest, IniciaPestanasRebuildsBothPagesAndTheModality) {
  FrameFabricante* f = abrir();
  Homeview* h = f->homeview;
  h->pestanas->SetSelection(1);
  const wxWeakRef<wxWindow> principalAntes(h->pestanaPpal), contactoAntes(h->pestanaContacto);
  MakeModal(f, false);
  auto* otra = new wxFrame(nullptr, wxID_ANY, "Otra");
  otra->Show();
  f->IniciaPestanas();
  procesar();
  EXPECT_FALSE(principalAntes) << "the old main tab is still there";
  EXPECT_FALSE(contactoAntes) << "the old contact tab is still there";
  EXPECT_EQ(h->pestanas->GetPageCount(), 2u);
  EXPECT_EQ(h->pestanas->GetSelection(), 0);
  EXPECT_EQ(h->pestanas->GetPage(0), h->pestanaPpal);
  EXPECT_EQ(h->pestanas->GetPage(1), h->pestanaContacto);
  EXPECT_TRUE(esModal(f));
}

// The tabs rebuilt twice in a row, each window painted at once (as a picture of the screen, or a
// progress window, paints before the toolkit's next layout), a click on the contact tab, then
// rebuilt again, over and over: no tab is drawn before the book has given it a size (GTK warns of a
// tab drawn with negative dimensions otherwise, which fails the run), and each rebuild ends with
// both pages, the main one shown and sized to the book.
TEST_F(VentanaPrincipalTest, TabsRebuiltInQuickSuccessionAreDrawnOnlyOnceLaidOut) {
  FrameFabricante* f = abrir();
  Homeview* h = f->homeview;
  wxUIActionSimulator raton;
  const auto pintarYa = [] {
    for (wxWindow* w : wxTopLevelWindows) w->Update();
  };
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    f->IniciaPestanas();
    f->IniciaPestanas();
    wxTheApp->ProcessPendingEvents();
    pintarYa();
    procesar();
    // The second tab lies to the right of the first: a click inside the book's top edge past the
    // first tab's label.
    const wxRect primera = h->pestanas->GetScreenRect();
    raton.MouseMove(primera.GetLeft() + h->pestanas->GetTextExtent(h->pestanas->GetPageText(0)).x + 60,
                    primera.GetTop() + 12);
    raton.MouseClick();
    procesar();
    f->IniciaPestanas();
    wxTheApp->ProcessPendingEvents();
    pintarYa();
    procesar();
    ASSERT_EQ(h->pestanas->GetPageCount(), 2u);
    EXPECT_EQ(h->pestanas->GetSelection(), 0);
    EXPECT_EQ(h->pestanas->GetPage(0), h->pestanaPpal);
    EXPECT_GT(h->pestanaPpal->GetSize().x, 0);
    EXPECT_GT(h->pestanaPpal->GetSize().y, 0);
  }
}

// Step 0's exits run in the frame's own handlers, which may still read the frame after the exit (a
// failure after it is shown over the frame): the tabs, which hold the frame and delete it with them,
// are rebuilt once the handler has returned.
TEST_F(VentanaPrincipalTest, StepZeroOutlivesItsOwnExitUntilItsHandlerReturns) {
  FrameFabricante* f = abrir();
  f->homeview->pestanaPpal->OnCargarStartflow();
  procesar();
  Startflow* paso = prueba::unico<Startflow>();
  ASSERT_NE(paso, nullptr);
  const wxWeakRef<wxWindow> pasoVivo(paso), pestanaAntes(f->homeview->pestanaPpal);
  // A handler of the frame's: its Continue (no set is being edited, so it leaves at once), then a
  // read of the frame.
  constexpr int kIdManejador = wxID_HIGHEST + 70;
  wxString tituloTrasSalir;
  bool vivoTrasSalir = false;
  paso->Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent& e) {
        paso->OnButtonSiguiente(e);
        vivoTrasSalir = pasoVivo;
        tituloTrasSalir = paso->GetTitle();
      },
      kIdManejador);
  wxCommandEvent clic(wxEVT_BUTTON, kIdManejador);
  clic.SetEventObject(paso);
  paso->GetEventHandler()->ProcessEvent(clic);
  EXPECT_TRUE(vivoTrasSalir) << "the frame was deleted inside its own handler";
  EXPECT_EQ(tituloTrasSalir.utf8_string(), "Conjuntos de medidas definidos");
  procesar();
  EXPECT_FALSE(pasoVivo);
  EXPECT_FALSE(pestanaAntes) << "the tabs are rebuilt";
  EXPECT_TRUE(abiertas<Startflow>().empty());
  EXPECT_TRUE(esModal(f));
}

// Step 0 opens modal on the main tab; its close rebuilds the tabs and the main window is modal again.
TEST_F(VentanaPrincipalTest, StepZeroOpensFromTheMainTabAndRebuildsTheTabsWhenItCloses) {
  FrameFabricante* f = abrir();
  PestanaPpal* pestana = f->homeview->pestanaPpal;
  pestana->OnCargarStartflow();
  pestana->OnCargarStartflow();
  procesar();
  const auto pasos = abiertas<Startflow>();
  ASSERT_EQ(pasos.size(), 2u) << "every call builds a new frame";
  Startflow* paso = pasos.back();
  // 800 × 650 at least: wider where the desktop's font widens the list's columns.
  EXPECT_GE(paso->GetSize().x, 800);
  EXPECT_GE(paso->GetSize().y, 650);
  EXPECT_EQ(paso->GetTitle().utf8_string(), "Conjuntos de medidas definidos");
  EXPECT_EQ(paso->parent0, f);
  EXPECT_TRUE(esModal(paso));
  EXPECT_FALSE(f->IsEnabled());
  const wxWeakRef<wxWindow> pestanaAntes(pestana);
  pasos.front()->Destroy();
  paso->Close();
  procesar();
  EXPECT_TRUE(abiertas<Startflow>().empty());
  EXPECT_FALSE(pestanaAntes) << "the tabs are rebuilt";
  EXPECT_TRUE(esModal(f));
}

// Opening a set's edit from the list again and again (the set's undo copy and step 0, then step 0
// left, by its close box or its back button, and the tabs rebuilt) leaves the record store as the
// first edit left it: the store stays flat through a window session.
TEST_F(VentanaPrincipalTest, EditingASetAgainAndAgainKeepsTheStoreFlat) {
  dosConjuntos();
  FrameFabricante* f = abrir();
  const auto editarYDejar = [&](bool conAnterior) {
    f->homeview->pestanaPpal->panelList_ctrl->editar(0);
    procesar();
    const auto pasos = abiertas<Startflow>();
    ASSERT_EQ(pasos.size(), 1u);
    EXPECT_EQ(estado.conjunto, estado.listadoConjuntosMM[0]);
    ASSERT_NE(estado.conjuntoCopia, nullptr);
    // The sets have no measure: leaving step 0 asks whether to keep the changes, then takes the
    // empty set out of the list, which puts it back for the next round.
    addon::ConjuntoComplemento* editado = estado.listadoConjuntosMM[0];
    {
      Contestador contestador({conAnterior ? wxID_YES : wxID_NO, wxID_YES});
      if (conAnterior) {
        // The back button's click ends the frame it lies on, from within its own handler.
        wxWindow* atras = pasos[0]->panelBotones->buttonAnterior;
        wxCommandEvent clic(wxEVT_BUTTON, atras->GetId());
        clic.SetEventObject(atras);
        atras->GetEventHandler()->ProcessEvent(clic);
      } else {
        pasos[0]->Close();
      }
      procesar();
      EXPECT_EQ(contestador.vistas.size(), 2u);
    }
    EXPECT_TRUE(abiertas<Startflow>().empty());
    EXPECT_TRUE(esModal(f));
    ASSERT_EQ(estado.listadoConjuntosMM.size(), 1u);
    estado.listadoConjuntosMM.insert(estado.listadoConjuntosMM.begin(), editado);
    f->IniciaPestanas();
    procesar();
  };
  editarYDejar(false);
  const std::size_t registros = orm::Store::instance().size();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    editarYDejar(i % 2 == 0);
    EXPECT_EQ(orm::Store::instance().size(), registros);
  }
}

// "Editar conjunto" with no set selected, or none defined, says what to do in a box and opens
// nothing; with a row selected it opens that set in step 0.
TEST_F(VentanaPrincipalTest, EditarConjuntoWithoutASelectedSetSaysToChooseOne) {
  const auto pulsarEditar = [](FrameFabricante* f) {
    prueba::pulsar(f->homeview->pestanaPpal->panelList_ctrl->botonEditar);
  };
  {
    FrameFabricante* f = abrir();
    Contestador contestador({wxID_OK});
    pulsarEditar(f);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kSinConjuntosQueEditar);
    EXPECT_EQ(contestador.vistas[0].titulo, "Aviso");
    EXPECT_TRUE(abiertas<Startflow>().empty());
    f->Destroy();
    procesar();
  }
  dosConjuntos();
  FrameFabricante* f = abrir();
  {
    Contestador contestador({wxID_OK});
    pulsarEditar(f);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kSeleccioneConjunto);
    EXPECT_EQ(contestador.vistas[0].titulo, "Aviso");
  }
  EXPECT_TRUE(abiertas<Startflow>().empty());
  EXPECT_TRUE(esModal(f)) << "the main window takes input again";
  wxListCtrl* lista = f->homeview->pestanaPpal->panelList_ctrl->lista;
  lista->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  Contestador sinCajas;
  pulsarEditar(f);
  EXPECT_TRUE(sinCajas.vistas.empty());
  ASSERT_EQ(abiertas<Startflow>().size(), 1u);
  EXPECT_EQ(estado.conjunto, estado.listadoConjuntosMM[1]);
}

// The new-set wizard opens modal from the button and hands modality back to the main window.
TEST_F(VentanaPrincipalTest, TheNewSetWizardOpensModalAndGivesModalityBack) {
  FrameFabricante* f = abrir();
  wxCommandEvent clic(wxEVT_BUTTON, f->homeview->pestanaPpal->buttonDefinirMM->GetId());
  clic.SetEventObject(f->homeview->pestanaPpal->buttonDefinirMM);
  f->homeview->pestanaPpal->buttonDefinirMM->GetEventHandler()->ProcessEvent(clic);
  procesar();
  const auto asistentes = abiertas<Startflow_NuevoConjunto>();
  ASSERT_EQ(asistentes.size(), 1u);
  EXPECT_FALSE(f->IsEnabled());
  asistentes[0]->Close();
  procesar();
  EXPECT_TRUE(esModal(f));
}

TEST_F(VentanaPrincipalTest, AnsweringNoVetoesTheCloseAndExportsNothing) {
  FrameFabricante* f = abrir();
  {
    Contestador contestador({wxID_NO});
    f->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 1u);
    const prueba::CajaVista& caja = contestador.vistas[0];
    EXPECT_EQ(caja.titulo, "Aviso");
    EXPECT_EQ(caja.mensaje, kPreguntaSalir);
    EXPECT_TRUE(caja.estilo & wxYES_NO);
    EXPECT_TRUE(caja.estilo & wxNO_DEFAULT);
    EXPECT_TRUE(caja.estilo & wxICON_QUESTION);
  }
  EXPECT_TRUE(vivo(f));
  EXPECT_TRUE(esModal(f));
  EXPECT_EQ(exportaciones, 0);
  // A later close asks again; Yes exports once and the window goes.
  Contestador contestador({wxID_YES});
  f->Close();
  procesar();
  EXPECT_EQ(contestador.vistas.size(), 1u);
  EXPECT_EQ(exportaciones, 1);
  EXPECT_FALSE(vivo(f));
}

// A failing hand-back is shown; the window stays open and modal, and a later close exports again.
TEST_F(VentanaPrincipalTest, AFailingExportIsShownAndTheWindowStaysModal) {
  FrameFabricante* f = abrir();
  exportacionFalla = true;
  {
    Contestador contestador({wxID_YES, wxID_OK});
    f->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 2u);
    EXPECT_EQ(contestador.vistas[1].titulo, "Aviso");
    EXPECT_EQ(contestador.vistas[1].mensaje, "No se ha podido escribir el conjunto «Fachadas» en Tarvo");
  }
  EXPECT_TRUE(vivo(f));
  EXPECT_TRUE(esModal(f));
  exportacionFalla = false;
  Contestador contestador({wxID_YES});
  f->Close();
  procesar();
  EXPECT_EQ(exportaciones, 2);
  EXPECT_FALSE(vivo(f));
}

// Opened from the host's set-list wizard: Yes exports, the panel draws the groups the export left,
// its wizard is shown, modal and raised, and the main window goes.
TEST_F(VentanaPrincipalTest, OpenedFromTheHostsSetListTheCloseHandsControlBack) {
  tarvo::standin::MainWindow ventana;
  ventana.set(tarvo::MemberId::ListadoConjuntosMMUsuario, core::Value::makeList({grupo("Caldera")}));
  ventana.set(tarvo::MemberId::Filename, core::Value("/proyectos/casa.tarvo"));
  FrameFabricante* f = nullptr;
  auto* host = new tarvo::ventanas::VentanaTarvo(ventana, [&](tarvo::VentanaHostWx& v) { f = abrir(&v, "Norvane"); });
  host->wxFrame::Show(true);
  procesar();
  wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
  host->GetEventHandler()->ProcessEvent(menu);
  procesar();
  ASSERT_NE(f, nullptr);
  tarvo::ventanas::PanelWizardListadoConjuntos* panel = host->panelListado();
  EXPECT_EQ(f->parent, panel);
  EXPECT_EQ(f->GetParent(), panel);
  EXPECT_EQ(f->GetTitle(), "Norvane");
  EXPECT_TRUE(esModal(f));
  EXPECT_EQ(panel->listaGrupos->GetCount(), 1u);
  // The report's data: the panel offers none, the host's main frame two steps above it all.
  ventana.panel(tarvo::PanelId::DatosGenerales).cargarDatos(core::Value("generales"));
  const DatosInforme datos = datosInforme(estado, f->parent);
  EXPECT_EQ(datos.datosGenerales, core::Value("generales"));
  EXPECT_EQ(datos.filename, core::Value("/proyectos/casa.tarvo"));

  alExportar = [&] {
    ventana.set(tarvo::MemberId::ListadoConjuntosMMUsuario,
                core::Value::makeList({grupo("Caldera"), grupo("Fachadas Norvane"), grupo("Ventanas Norvane")}));
  };
  Contestador contestador({wxID_YES});
  f->Close();
  procesar();
  EXPECT_EQ(exportaciones, 1);
  EXPECT_EQ(panel->actualizaciones, 1);
  ASSERT_EQ(panel->listaGrupos->GetCount(), 3u);
  EXPECT_EQ(panel->listaGrupos->GetString(2).utf8_string(), "Ventanas Norvane");
  EXPECT_FALSE(vivo(f));
  wxWindow* asistente = wxGetTopLevelParent(panel);
  EXPECT_TRUE(asistente->IsShown());
  EXPECT_TRUE(esModal(asistente));
  EXPECT_FALSE(host->IsEnabled());
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(host, {asistente}), "tarvo.png"));
}

// Each of the six link handlers opens its own member's address (the two of url_4 the same one), so
// that no two of them can be swapped unseen; an address that is not one, or none, shows the link
// failure and opens nothing.
TEST_F(VentanaPrincipalTest, LinksOpenOnlyWellFormedAddresses) {
  estado.url_1 = "https://127.0.0.1:8441/lunbrek";
  estado.url_2 = "https://127.0.0.1:8442/gravin";
  estado.url_3 = "http://127.0.0.1/moltra";
  FrameFabricante* f = abrir();
  Homeview* h = f->homeview;
  using Manejador = void (Homeview::*)(wxCommandEvent&);
  const struct {
    const char* nombre;
    Manejador manejador;
    const char* direccion;
  } casos[] = {
      {"OnButtonLogoNorvane opens url_Web", &Homeview::OnButtonLogoNorvane, "http://127.0.0.1/web"},
      {"OnButtonLogoLunbrek opens url_1", &Homeview::OnButtonLogoLunbrek, "https://127.0.0.1:8441/lunbrek"},
      {"OnButtonLogoGravin opens url_2", &Homeview::OnButtonLogoGravin, "https://127.0.0.1:8442/gravin"},
      {"OnButtonLogoMoltra opens url_3", &Homeview::OnButtonLogoMoltra, "http://127.0.0.1/moltra"},
      {"OnButtonLogoVitrane opens url_4", &Homeview::OnButtonLogoVitrane, "https://127.0.0.1:8443/marca"},
      {"OnButtonLogoKARSEL opens url_4 too", &Homeview::OnButtonLogoKARSEL, "https://127.0.0.1:8443/marca"},
  };
  wxCommandEvent e;
  {
    Contestador sinAvisos;  // any box would fail the test
    for (const auto& c : casos) {
      SCOPED_TRACE(c.nombre);
      abiertas_.clear();
      (h->*c.manejador)(e);
      EXPECT_EQ(abiertas_, std::vector<std::string>{c.direccion});
    }
  }
  abiertas_.clear();
  estado.url_2 = "no es una dirección";
  estado.url_1 = "";
  {
    Contestador contestador({wxID_OK, wxID_OK});
    h->OnButtonLogoGravin(e);   // not an address
    h->OnButtonLogoLunbrek(e);  // empty
    ASSERT_EQ(contestador.vistas.size(), 2u);
    for (const auto& caja : contestador.vistas) {
      EXPECT_EQ(caja.mensaje, kEnlaceFallido);
      EXPECT_EQ(caja.titulo, "Aviso");
    }
  }
  EXPECT_TRUE(abiertas_.empty());
  EXPECT_TRUE(esModal(f));
}

// The contact tab lists the supplier's contact addresses and opens them through the launcher.
TEST_F(VentanaPrincipalTest, TheContactTabOpensItsLinksThroughTheLauncher) {
  estado.url_Contacto1 = "http://127.0.0.1/contacto";
  estado.url_Contacto3 = "mailto:info@norvane.example";
  FrameFabricante* f = abrir();
  std::vector<wxHyperlinkCtrl*> enlaces;
  for (wxWindow* hijo : f->homeview->pestanaContacto->GetChildren())
    if (auto* e = dynamic_cast<wxHyperlinkCtrl*>(hijo)) enlaces.push_back(e);
  ASSERT_EQ(enlaces.size(), 2u) << "one link per address given";
  Contestador contestador({wxID_OK});
  for (wxHyperlinkCtrl* enlace : enlaces) {
    wxHyperlinkEvent clic(enlace, enlace->GetId(), enlace->GetURL());
    enlace->GetEventHandler()->ProcessEvent(clic);
  }
  EXPECT_EQ(abiertas_, std::vector<std::string>{"http://127.0.0.1/contacto"});
  ASSERT_EQ(contestador.vistas.size(), 1u);
  EXPECT_EQ(contestador.vistas[0].mensaje, kEnlaceFallido);
}

// The contact tab's title shows whole in its title font, in the language of the run (this test runs
// again in Catalan, where "Contacte amb …" was cut). Picture: NV_CAPTURAS_DIR/contacto[-ca].png.
TEST_F(VentanaPrincipalTest, TheContactTabsTitleShowsItsWholeTextInItsFont) {
  FrameFabricante* f = abrir();
  f->homeview->pestanas->SetSelection(1);
  procesar();
  const Labelfield* titulo = f->homeview->pestanaContacto->titulo;
  ASSERT_NE(titulo, nullptr);
  EXPECT_EQ(titulo->GetLabel().utf8_string(), conFabricante("Contacto con {0}"));
  EXPECT_TRUE(titulo->GetFont().GetWeight() == wxFONTWEIGHT_BOLD) << "sized in the title font";
  const wxSize texto = titulo->GetTextExtent(titulo->GetLabel());
  EXPECT_GE(titulo->GetSize().x, texto.x) << titulo->GetLabel();
  EXPECT_GE(titulo->GetSize().y, texto.y);
  const std::string captura = modeltest::idiomaPrueba() == "ca" ? "contacto-ca.png" : "contacto.png";
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(f), captura));
}

TEST_F(VentanaPrincipalTest, TheReportWithoutSetsSaysWhy) {
  FrameFabricante* f = abrir();
  Contestador contestador({wxID_OK});
  wxCommandEvent e;
  f->homeview->OnButtonInformeMM(e);
  ASSERT_EQ(contestador.vistas.size(), 1u);
  EXPECT_EQ(contestador.vistas[0].mensaje, kSinConjuntosInforme);
  EXPECT_TRUE(esModal(f));
}

// A writer that raises what it is told to.
class EscritorQueFalla : public GeneraInforme {
 public:
  std::function<void()> falla;
  int llamadas = 0;
  void generar(const DatosInforme&) override {
    ++llamadas;
    if (falla) falla();
  }
};

// A host data panel whose read fails.
class PanelQueFalla : public tarvo::Panel {
 public:
  core::Value cogerDatos() override { throw std::runtime_error(kFallo); }
  void cargarDatos(const core::Value&) override {}
  void OnVistaNormalBoton(const core::Value&) override {}
  void incluirConjuntosMedidas() override {}
  void onNotebookChanged(const core::Value&) override {}
  void abrirPanelMedidasMejora() override {}
  void Show(bool) override {}
  void calculoAnalisisEconomico(int) override {}
  static constexpr const char* kFallo = "No se han podido leer los datos administrativos del proyecto";
};

// The host's main frame, whose administrative-data panel fails to read while told to.
class VentanaTarvoQueFalla : public tarvo::ventanas::VentanaTarvo {
 public:
  using VentanaTarvo::VentanaTarvo;
  tarvo::Panel* panelDatosAdministrativos() override {
    return lecturaFalla ? &panelQueFalla_ : VentanaTarvo::panelDatosAdministrativos();
  }
  bool lecturaFalla = false;

 private:
  PanelQueFalla panelQueFalla_;
};

// Opened on the host's set-list panel: each outcome of the writer shows its notice once and writes
// its record on its side of it, and a host window whose data read fails (the far one, the panel
// offering none) is caught, logged and shown under "Aviso" with no report asked for; the window
// stays modal throughout.
TEST_F(VentanaPrincipalTest, TheReportShowsEachOutcomeOnceAndKeepsTheWindowModal) {
  tarvo::standin::MainWindow ventana;
  ventana.set(tarvo::MemberId::Filename, core::Value("/proyectos/casa.tarvo"));
  FrameFabricante* f = nullptr;
  auto* host = new VentanaTarvoQueFalla(ventana, [&](tarvo::VentanaHostWx& v) { f = abrir(&v, "Norvane"); });
  host->wxFrame::Show(true);
  wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
  host->GetEventHandler()->ProcessEvent(menu);
  procesar();
  ASSERT_NE(f, nullptr);
  estado.listadoConjuntosMM.push_back(nullptr);
  EscritorQueFalla escritor;
  GeneraInforme* anterior = setEscritorInforme(&escritor);
  const std::string borrado =
      "No se ha podido generar el informe de medidas de mejora. Si hay algún documento abierto con el mismo nombre "
      "debe cerrarlo.";
  const struct {
    const char* nombre;
    std::function<void()> falla;
    bool lecturaFalla;
    std::vector<std::string> secuencia;  // notices and log records, in their order
    int llamadas;                        // the writer's calls so far
  } casos[] = {
      {"success shows nothing", nullptr, false, {}, 1},
      {"an earlier report in use",
       [] { throw BorradoInformeCertificacion(); },
       false,
       {"Aviso: " + borrado, "info: Exception: " + borrado},
       2},
      {"any other failure",
       [] { throw std::runtime_error("disco lleno"); },
       false,
       {"warning: Exception: disco lleno", "Aviso: " + std::string(kErrorInforme)},
       3},
      {"a host window whose data read fails",
       nullptr,
       true,
       {"warning: Exception: " + std::string(PanelQueFalla::kFallo), "Aviso: " + std::string(PanelQueFalla::kFallo)},
       3},
  };
  wxCommandEvent e;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    escritor.falla = c.falla;
    host->lecturaFalla = c.lecturaFalla;
    std::vector<std::string> secuencia;
    {
      nvtest::RegistroCapturado registro(secuencia);
      // Each box joins the sequence as it is seen, between the records written before and after it.
      const auto cajas = std::count_if(c.secuencia.begin(), c.secuencia.end(),
                                       [](const std::string& l) { return l.starts_with("Aviso: "); });
      Contestador contestador(std::deque<int>(static_cast<std::size_t>(cajas), wxID_OK));
      contestador.alVer = [&](const prueba::CajaVista& caja) {
        secuencia.push_back(caja.titulo + ": " + caja.mensaje);
      };
      f->homeview->OnButtonInformeMM(e);
    }
    EXPECT_EQ(secuencia, c.secuencia);
    EXPECT_EQ(escritor.llamadas, c.llamadas);
    EXPECT_TRUE(vivo(f));
    EXPECT_TRUE(esModal(f));
  }
  setEscritorInforme(anterior);
}

}  // namespace
}  // namespace ui
