// The window program's wiring in real windows on the sample house: the host's frame, its menu
// opening the add-on, and the add-on's sets in the host's set list once the add-on closes; without a
// catalogue, the offline window in its place; "Guardar" on the sample asking for the file; the
// frame's close over unsaved changes asking whether to save them; a set deleted or renamed after an
// earlier hand-back leaving the host's list as the add-on's; a kept set's name, and a kept entry's,
// refused to a new set and a rename; a project holding a set the host cannot rate, or the start-up
// cannot rebuild, opening with the other sets and naming it; a set renamed leaving another set's
// host cost row as it was; each sample saved at once as it was read, and a tertiary project's set
// handed back and saved with the project's program; on every road a set takes to the host (deleted
// and defined again, unrated, its project edited since), the page before the close is what the saved
// file gives. Pictures:
// NV_CAPTURAS_DIR/tarvo_muestra.png, guardar_muestra_error.png, tarvo_guardado.png (the frame's line
// after the save), guardar_al_salir.png, no_se_abre.png, devuelto_tras_borrar.png,
// devuelto_tras_renombrar.png, nombre_conservado.png, renombrar_conservado.png,
// nombre_entrada_sin_grupo.png, renombrar_entrada_sin_grupo.png, conjunto_no_valido.png,
// premium_con_medida.png, normal_que_no_se_importa.png, calificado_sin_resultados.png,
// normal_que_tarvo_no_califica.png, archivo_que_no_es_un_proyecto.png, costes_del_host.png,
// guardado_muestra.png, guardado_terciario.png, guardado_gran_terciario.png,
// terciario_devuelto.png, redefinido_pagina.png, sin_calificar_pagina.png, sin_calificar_cierre.png,
// no_coincide_aviso.png, no_coincide_pagina.png.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "contestador.hpp"
#include "registro_guardado.hpp"
#include "core/archivo_conjunto.hpp"
#include "core/errors.hpp"
#include "core/pickle.hpp"
#include "core/value.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "programa/programa.hpp"
#include "programa/sesion.hpp"
#include "programa/ventanas/ventanas.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/disco_lleno.hpp"
#include "support/muestra_editada.hpp"
#include "support/modelos_cargados.hpp"
#include "support/orden.hpp"
#include "support/registros_par.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/cierre_proyecto.hpp"
#include "tarvo/standin/grupo_medidas.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/logica/informe.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/renombrar.hpp"
#include "ui/panels/elementflow.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/offlinewindow.hpp"
#include "ui/panels/outcomeview.hpp"
#include "ui/panels/panel_list_ctrl.hpp"
#include "ui/panels/panel_opaco.hpp"
#include "ui/panels/renamebox.hpp"
#include "ui/panels/setlistpage.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace programa::ventanas {
namespace {

namespace fs = std::filesystem;
using ui::prueba::abiertas;
using ui::prueba::Contestador;
using ui::prueba::procesar;

std::vector<std::string> lista(const wxListBox* l) {
  std::vector<std::string> r;
  for (unsigned i = 0; i < l->GetCount(); ++i) r.push_back(l->GetString(i).utf8_string());
  return r;
}

std::string leer(const fs::path& archivo) {
  std::ifstream entrada(archivo, std::ios::binary);
  std::ostringstream s;
  s << entrada.rdbuf();
  return s.str();
}

// The labels of the buttons of the modal box on screen, by their answers.
std::vector<std::string> botonesDeLaCaja() {
  std::vector<std::string> r;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsModal())
      for (int id : {wxID_YES, wxID_NO, wxID_CANCEL})
        if (wxWindow* b = caja->FindWindow(id)) r.push_back(b->GetLabel().utf8_string());
  return r;
}

// The modal box on screen, all of it in sight: the box on the display, each of its texts inside it
// and no wider than its own control in its font.
void cajaALaVista() {
  for (wxWindow* w : wxTopLevelWindows) {
    auto* caja = dynamic_cast<wxDialog*>(w);
    if (caja == nullptr || !caja->IsModal()) continue;
    EXPECT_TRUE(wxDisplay(0U).GetClientArea().Contains(caja->GetScreenRect()))
        << "the box at " << caja->GetScreenRect().x << "+" << caja->GetSize().x;
    const wxRect dentro(caja->ClientToScreen(wxPoint(0, 0)), caja->GetClientSize());
    for (wxWindow* hijo : caja->GetChildren())
      if (auto* texto = dynamic_cast<wxStaticText*>(hijo); texto && texto->IsShown()) {
        EXPECT_TRUE(dentro.Contains(texto->GetScreenRect())) << texto->GetLabel().utf8_string();
        std::istringstream lineas(texto->GetLabelText().utf8_string());
        for (std::string linea; std::getline(lineas, linea);)
          EXPECT_LE(texto->GetTextExtent(wxString::FromUTF8(linea)).x, texto->GetSize().x) << linea;
      }
  }
}

// A project file as the host reads it, each record as the host's writer writes it (a version line
// or a name read as the host's bytes and one read as a text are two records), by the record's name.
// Each whole-building group goes without the path of its renovated building, which goes in
// `edificios`: the file the project reads for it, as the host finds it beside the project.
struct RegistrosDelArchivo {
  std::vector<std::pair<std::string, std::string>> escritos;
  std::vector<fs::path> edificios;
};
RegistrosDelArchivo registrosDelArchivo(const fs::path& proyecto) {
  namespace g = tarvo::atributosGrupo;
  RegistrosDelArchivo r;
  const core::Value miembros = arraysDelArchivo(proyecto).comoDict();
  for (const auto& [nombre, valor] : miembros.dict()) {
    core::Value escrito = valor;
    if (core::toText(nombre) == "listadoConjuntosMMUsuario") {
      core::List grupos;
      for (const core::Value& grupo : valor.items()) {
        const core::ObjectPtr copia = grupo.object().clone();
        if (copia->className().ends_with(tarvo::standin::kClaseGrupoEdificioCompleto)) {
          const core::BusquedaArchivoConjunto busqueda =
              core::buscaArchivoDelConjunto(proyecto.string(), core::hostText(copia->get(g::kMejoras)));
          r.edificios.push_back(busqueda.encontrado.value_or(""));
          copia->set(g::kMejoras, core::Value());
        }
        grupos.emplace_back(copia);
      }
      escrito = core::Value::makeList(std::move(grupos));
    }
    r.escritos.emplace_back(core::toText(nombre), core::pickle::dump(escrito));
  }
  return r;
}

// The word of a program in a version line; "ninguno" for none.
std::string palabraDelPrograma(const std::optional<model::Programa>& programa) {
  return programa ? std::string(model::palabraVersion(*programa)) : std::string("ninguno");
}

// What the building model reads from a project file: its program, every record of every class
// (a text the same whether the file held it as the host's bytes or decoded), and the figures of its
// rating (each figure and each graded figure's letter, as texts).
struct ProyectoLeido {
  std::string programa;
  modeltest::RegistrosPorClase registros;
  std::vector<std::string> cifras;
};
ProyectoLeido proyectoLeido(const fs::path& archivo) {
  auto* p = orm::make<model::Proyecto>();
  p->importarDeArchivoTarvo(archivo);
  ProyectoLeido r{palabraDelPrograma(p->programaElegido()), {}, {}};
  // A decoded text's form is its bytes' with a "u" before the quote.
  static const std::regex kDecodificado("(^|[^A-Za-z0-9_])u'");
  for (const auto& [clase, descritos] : modeltest::registrosPorClase(*p))
    for (const std::string& d : descritos) r.registros[clase].insert(std::regex_replace(d, kDecodificado, "$1'"));
  const tarvo::CifrasCalificacion cifras = tarvo::leeCifras(p->resultados(), "del proyecto");
  for (const tarvo::Cifra c : tarvo::todasLasCifras())
    r.cifras.push_back(std::string(tarvo::nombre(c)) + " " + core::toRepr(tarvo::valorHost(cifras[c])));
  for (const tarvo::Graduada g : tarvo::kGraduadas)
    r.cifras.push_back(std::string(tarvo::nombreNota(g)) + " " + core::toRepr(tarvo::valorHost(cifras.nota(g))));
  return r;
}

// The program a project file's version line names, as the building model reads it.
std::string programaDelArchivo(const fs::path& archivo) {
  auto* p = orm::make<model::Proyecto>();
  p->tarvo().importarDeArchivo(archivo);
  p->importarDeTarvoVersion();
  return palabraDelPrograma(p->programaElegido());
}

// Guardar's file dialog, which no test here expects: the project has a file of its own.
std::optional<fs::path> noPreguntes(wxWindow&, const fs::path&) {
  ADD_FAILURE() << "asked for a file";
  return std::nullopt;
}

class ProgramaVentanasTest : public testing::Test {
 protected:
  // The model's classes, loaded once as the program loads them, on a host without a main window.
  static void SetUpTestSuite() { modeltest::cargaModelosComoElPrograma(); }
  // The windows go before the session whose main window they show.
  void TearDown() override {
    ui::prueba::cerrarTodas();
    sesion.reset();
  }

  SesionVentanas& abrirSesion(Entrada entrada) {
    sesion = std::make_unique<SesionVentanas>(Opciones{muestra, entrada}, script);
    return *sesion;
  }

  // The program's start on the sample, then its host frame's menu entry, as the user picks it.
  // `vaciar` empties the host's group list after the start-up, so that only the hand-back can fill it.
  tarvo::ventanas::VentanaTarvo* abrirDesdeElMenu(SesionVentanas& s, bool vaciar = false) {
    EXPECT_EQ(s.arrancar(), std::nullopt);
    if (vaciar) s.sesion().ventana().set(tarvo::MemberId::ListadoConjuntosMMUsuario, core::Value::makeList({}));
    tarvo::ventanas::VentanaTarvo* host = abrirTarvo(s);
    procesar();
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    return host;
  }

  // A measure of the sample's whole-building set deleted in step 0 and handed back, as the user
  // does it: the add-on opened from the menu, the set edited from its list, the measure's delete
  // button answered Yes, Continue, the add-on's close answered Yes, and the host's set-list wizard
  // closed, which gives the frame its input back.
  void borrarUnaMedidaYDevolver(tarvo::ventanas::VentanaTarvo* host) {
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    ui::FrameFabricante* f = ui::prueba::unico<ui::FrameFabricante>();
    ASSERT_NE(f, nullptr);
    const auto& conjuntos = addon::estado().listadoConjuntosMM;
    const auto fila =
        std::find_if(conjuntos.begin(), conjuntos.end(),
                     [](const addon::ConjuntoComplemento* c) {
                       return core::toText(c->value(model::ConjuntoMedidaMejora::nombre)) == "muestra-rehabilitada";
                     }) -
        conjuntos.begin();
    ASSERT_LT(static_cast<std::size_t>(fila), conjuntos.size());
    addon::ConjuntoComplemento* conjunto = conjuntos[static_cast<std::size_t>(fila)];
    const std::size_t medidas = conjunto->medidasEnOrden().size();
    ASSERT_GE(medidas, 2u) << "a set that keeps a measure";
    f->homeview->pestanaPpal->panelList_ctrl->editar(fila);
    procesar();
    {
      Contestador contestador({wxID_YES});
      ui::Startflow* paso0 = ui::prueba::unico<ui::Startflow>();
      ASSERT_NE(paso0, nullptr);
      ui::prueba::pulsar(paso0->panelCuerpo->list_ctrl->celdas[0][4]);
      ASSERT_EQ(contestador.vistas.size(), 1u);
      EXPECT_EQ(contestador.vistas[0].mensaje, ui::kPreguntaEliminarMedida);
    }
    ASSERT_EQ(conjunto->medidasEnOrden().size(), medidas - 1);
    {
      Contestador sinCajas;
      ui::Startflow* paso0 = ui::prueba::unico<ui::Startflow>();
      ASSERT_NE(paso0, nullptr);
      ui::prueba::continuar(paso0);
      EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
    }
    ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
    ASSERT_TRUE(abiertas<ui::FrameFabricante>().empty());
    wxGetTopLevelParent(host->panelListado())->Close();
    procesar();
    ASSERT_TRUE(host->IsEnabled());
  }

  // The add-on's close as the user asks for it, answered Yes: its one question and no other box.
  static void cerrarElComplemento(ui::FrameFabricante* f) {
    Contestador contestador({wxID_YES});
    f->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 1u) << "only the add-on's close question";
  }

  // The set open in step 0 renamed `nombre` through the pencil beside its name, then Continue, which
  // raises no box.
  static void renombrarEnElPaso0(const char* nombre) {
    ui::Startflow* paso0 = ui::prueba::unico<ui::Startflow>();
    ASSERT_NE(paso0, nullptr);
    ui::prueba::pulsar(paso0->panelCuerpo->buttonRedefinirNombreConjunto);
    ui::DialogCambioNombreProducto* d = ui::prueba::unico<ui::DialogCambioNombreProducto>();
    ASSERT_NE(d, nullptr);
    d->nombreCuadro->ChangeValue(wxString::FromUTF8(nombre));
    ui::prueba::pulsar(d->buttonAceptar);
    Contestador sinCajas;
    ui::prueba::continuar(ui::prueba::unico<ui::Startflow>());
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }

  // The project's file through the frame's "Archivo" › "Guardar", which asks nothing.
  static void guardarDesdeElMenu(tarvo::ventanas::VentanaTarvo* host) {
    Contestador sinCajas;
    wxCommandEvent guardar(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdGuardar);
    wxPostEvent(host, guardar);
    procesar();
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }

  // The host's set-list wizard closed, which gives the frame its input back, then Archivo ›
  // Guardar onto the project's own file: no box, and nothing left unsaved.
  void guardarTrasLaLista(tarvo::ventanas::VentanaTarvo* host) {
    wxGetTopLevelParent(host->panelListado())->Close();
    procesar();
    guardarDesdeElMenu(host);
    EXPECT_FALSE(sesion->modificado()) << "saved";
  }

  // A new set `nombre` defined in the add-on's main window `f` as the user does it: "Definir
  // solución", its name, one measure on the walls (insulation from outside, the first thickness of
  // the product the steps offer) and Continue on its page, with no box on the way; `enLaPagina`
  // looks at the page first.
  static void definirFachada(ui::FrameFabricante* f, const char* nombre,
                             const std::function<void(ui::Startflow*)>& enLaPagina = {}) {
    Contestador sinCajas;
    ui::prueba::pulsar(f->homeview->pestanaPpal->buttonDefinirMM);
    auto* asistente = ui::prueba::unico<ui::Startflow_NuevoConjunto>();
    ASSERT_NE(asistente, nullptr);
    asistente->panelCuerpo->nombreCuadro->ChangeValue(wxString::FromUTF8(nombre));
    ui::prueba::continuar(asistente);
    ui::Startflow* paso0 = ui::prueba::unico<ui::Startflow>();
    ASSERT_NE(paso0, nullptr);
    ui::prueba::pulsar(paso0->panelCuerpo->buttonAnadirMM);
    auto* elementos = ui::prueba::unico<ui::Elementflow>();
    ASSERT_NE(elementos, nullptr);
    elementos->panel->checkBoxMuros->SetValue(true);
    procesar();
    ui::prueba::continuar(elementos);
    auto* fachada = ui::prueba::unico<ui::Facadeflow>();
    ASSERT_NE(fachada, nullptr);
    fachada->panel->checkBoxSate->SetValue(true);
    procesar();
    ui::prueba::continuar(fachada);
    auto* opaco = ui::prueba::unico<ui::Wizard3_Opacos>();
    ASSERT_NE(opaco, nullptr);
    auto* panel = dynamic_cast<ui::PanelOpaco*>(&opaco->panelEspecifico());
    ASSERT_NE(panel, nullptr);
    panel->cmAislamientoChoice->SetSelection(0);
    ui::prueba::continuar(opaco);
    paso0 = ui::prueba::unico<ui::Startflow>();
    ASSERT_NE(paso0, nullptr);
    ASSERT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 1);
    if (enLaPagina) enLaPagina(paso0);
    ui::prueba::continuar(paso0);
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }

  // The sample house as `obra.tarvo`, with its renovated building beside it, in `carpeta`, the
  // project as the host holds it after `editar` (the certifier's edit after the set was made).
  fs::path obraEditada(const modeltest::CarpetaTemporal& carpeta, const std::function<void(const fs::path&)>& editar) const {
    const fs::path archivo = carpeta.ruta() / "obra.tarvo";
    fs::copy_file(muestra, archivo);
    fs::copy_file(muestra.parent_path() / "muestra-rehabilitada.tarvo", carpeta.ruta() / "muestra-rehabilitada.tarvo");
    editar(archivo);
    return archivo;
  }

  // A session of its own on `archivo`, every window of the one before closed.
  SesionVentanas* sesionEn(const fs::path& archivo) {
    ui::prueba::cerrarTodas();
    sesion.reset();
    sesion = std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento}, script);
    return sesion.get();
  }

  // The start-up's notice in the box the program shows it in, over the host's frame, pictured as
  // `captura` and answered with its button: the box seen.
  static ui::prueba::CajaVista avisoDeArranque(tarvo::ventanas::VentanaTarvo* host, const std::string& aviso,
                                               const char* captura) {
    Contestador contestador({wxID_OK});
    contestador.alVer = [host, captura](const ui::prueba::CajaVista&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsShown()) {
          EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host, {caja}), captura));
        }
      cajaALaVista();
    };
    ui::avisar(aviso, "Aviso", true);
    EXPECT_EQ(contestador.vistas.size(), 1u);
    return contestador.vistas.empty() ? ui::prueba::CajaVista{} : contestador.vistas.front();
  }

  // The frame's close as the user asks for it, answered with `respuestas`; the boxes seen.
  std::vector<ui::prueba::CajaVista> cerrar(tarvo::ventanas::VentanaTarvo* host, std::deque<int> respuestas,
                                            std::function<void(const ui::prueba::CajaVista&)> alVer = {}) {
    Contestador contestador(std::move(respuestas));
    contestador.alVer = std::move(alVer);
    host->Close();
    procesar();
    return contestador.vistas;
  }

  // The session opens its project on the current host, as the program's host without a main window.
  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost{anfitrion};
  const fs::path muestra = fs::path(NV_DATA_DIR) / "muestra.tarvo";
  // The sample's groups as the host names them, the whole-building one by its renovated file.
  const std::vector<std::string> gruposMuestra = {"Envolvente", "Instalaciones", "muestra-rehabilitada.tarvo"};
  const fs::path script = fs::path(NV_DATA_DIR) / "catalogo.sql";
  std::unique_ptr<SesionVentanas> sesion;
};

TEST_F(ProgramaVentanasTest, ClosingTheAddOnWithYesLeavesTheSamplesSetsInTheHostsSetList) {
  tarvo::ventanas::VentanaTarvo* host = abrirDesdeElMenu(abrirSesion(Entrada::Complemento), true);
  EXPECT_TRUE(host->IsShown());
  EXPECT_EQ(host->GetTitle().utf8_string(), "Tarvo - muestra.tarvo");
  const auto principales = abiertas<ui::FrameFabricante>();
  ASSERT_EQ(principales.size(), 1u);
  ui::FrameFabricante* f = principales[0];
  tarvo::ventanas::PanelWizardListadoConjuntos* panel = host->panelListado();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(f->parent, panel);
  EXPECT_TRUE(ui::esModal(f));
  EXPECT_TRUE(abiertas<ui::offline::FrameFabricante>().empty());
  EXPECT_EQ(panel->listaGrupos->GetCount(), 0u);

  Contestador contestador({wxID_YES});
  f->Close();
  procesar();
  ASSERT_EQ(contestador.vistas.size(), 1u) << "only the close question";
  EXPECT_TRUE(abiertas<ui::FrameFabricante>().empty());
  EXPECT_EQ(panel->actualizaciones, 1);
  EXPECT_EQ(lista(panel->listaGrupos), gruposMuestra);
  EXPECT_TRUE(ui::esModal(panel));
  ASSERT_TRUE(
      ui::prueba::guardarCaptura(ui::prueba::capturar(host, {wxGetTopLevelParent(panel)}), "tarvo_muestra.png"));
  // Closing the host's set-list wizard gives the main frame its input back.
  wxGetTopLevelParent(panel)->Close();
  procesar();
  EXPECT_TRUE(host->IsEnabled());
}

TEST_F(ProgramaVentanasTest, WithoutACatalogueTheMenuOpensTheOfflineWindow) {
  tarvo::ventanas::VentanaTarvo* host = abrirDesdeElMenu(abrirSesion(Entrada::SinCatalogo));
  EXPECT_TRUE(abiertas<ui::FrameFabricante>().empty());
  const auto offline = abiertas<ui::offline::FrameFabricante>();
  ASSERT_EQ(offline.size(), 1u);
  tarvo::ventanas::PanelWizardListadoConjuntos* panel = host->panelListado();
  EXPECT_EQ(offline[0]->parent, panel);
  EXPECT_EQ(lista(panel->listaGrupos), gruposMuestra);

  Contestador contestador({wxID_YES});
  offline[0]->Close();
  procesar();
  EXPECT_TRUE(abiertas<ui::offline::FrameFabricante>().empty());
  EXPECT_TRUE(ui::esModal(panel));
  EXPECT_EQ(panel->actualizaciones, 0) << "nothing is handed back";
  EXPECT_EQ(lista(panel->listaGrupos), gruposMuestra);
}

// Started on the bundled sample (the read-only folder), the frame's "Guardar" asks for the file
// through the chooser it was given, over the frame: one in the read-only folder is refused in the
// "Error" box, the frame's title unchanged; another is saved into and named in the title, and the
// next save goes there without asking. Picture: NV_CAPTURAS_DIR/guardar_muestra_error.png.
TEST_F(ProgramaVentanasTest, OnTheSampleGuardarAsksForTheFileAndTheTitleNamesIt) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path datos = carpeta.ruta() / "datos";
  fs::create_directories(datos);
  fs::copy_file(muestra, datos / "muestra.tarvo");
  fs::copy_file(muestra.parent_path() / "muestra-rehabilitada.tarvo", datos / "muestra-rehabilitada.tarvo");
  const fs::path obra = carpeta.ruta() / "obra.tarvo";
  sesion = std::make_unique<SesionVentanas>(Opciones{datos / "muestra.tarvo", Entrada::Complemento}, script, datos);
  ASSERT_EQ(sesion->arrancar(), std::nullopt);
  std::vector<fs::path> elecciones = {datos / "otra.tarvo", obra};
  std::vector<wxWindow*> padres;
  tarvo::ventanas::VentanaTarvo* host =
      abrirTarvo(*sesion, [&](wxWindow& padre, const fs::path& sugerido) -> std::optional<fs::path> {
        EXPECT_EQ(sugerido, "muestra.tarvo");
        padres.push_back(&padre);
        if (elecciones.empty()) return std::nullopt;
        const fs::path e = elecciones.front();
        elecciones.erase(elecciones.begin());
        return e;
      });
  procesar();
  // The line names the user's file, never the session's working copy.
  const auto linea = [host] { return host->lineaProyecto()->GetLabelText().utf8_string(); };
  EXPECT_EQ(linea(), "Proyecto: «muestra.tarvo» (sin guardar)");
  EXPECT_EQ(linea().find(sesion->sesion().copia().parent_path().string()), std::string::npos);
  auto guardar = [host] {
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdGuardar);
    wxPostEvent(host, menu);
    procesar();
  };
  {
    Contestador contestador({wxID_OK});
    contestador.alVer = [](const ui::prueba::CajaVista&) {
      for (wxWindow* w : wxTopLevelWindows) {
        if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsShown()) {
          EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(caja), "guardar_muestra_error.png"));
        }
      }
    };
    guardar();
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].titulo, "Error");
    EXPECT_EQ(contestador.vistas[0].mensaje, "No se puede guardar en «" + (datos / "otra.tarvo").string() +
                                                 "».\nEs de los datos que trae el programa, que no se cambian: "
                                                 "guarde el proyecto en otro archivo.");
  }
  EXPECT_FALSE(fs::exists(datos / "otra.tarvo"));
  EXPECT_EQ(host->GetTitle().utf8_string(), "Tarvo - muestra.tarvo");
  EXPECT_EQ(linea(), "Proyecto: «muestra.tarvo» (sin guardar)") << "the refused save saved nothing";
  {
    Contestador sinCajas;
    guardar();
    guardar();
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  EXPECT_EQ(padres, (std::vector<wxWindow*>{host, host})) << "the second save into the file chosen does not ask";
  EXPECT_TRUE(fs::is_regular_file(obra));
  EXPECT_EQ(host->GetTitle().utf8_string(), "Tarvo - obra.tarvo");
  EXPECT_EQ(linea(), "Proyecto guardado en «" + obra.string() + "»");
  ASSERT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host), "tarvo_guardado.png"));
}

// The sample alone in the user's folder, its whole-building set's renovated building not beside it:
// the program opens the project, its start-up notice names the file missing and the set kept as it
// is, and the host's set list shows that set as not rated, beside the others. Picture:
// NV_CAPTURAS_DIR/conjunto_sin_archivo.png (the notice over the host's frame).
TEST_F(ProgramaVentanasTest, AProjectWhoseSetsFileIsMissingOpensAndNamesTheFile) {
  modeltest::CarpetaTemporal carpeta;
  fs::copy_file(muestra, carpeta.ruta() / "muestra.tarvo");
  sesion = std::make_unique<SesionVentanas>(Opciones{carpeta.ruta() / "muestra.tarvo", Entrada::Complemento}, script);
  const std::optional<std::string> aviso = sesion->arrancar();
  ASSERT_TRUE(aviso.has_value());
  tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*sesion);
  procesar();
  {
    // As the program shows the start-up's notice.
    Contestador contestador({wxID_OK});
    contestador.alVer = [host](const ui::prueba::CajaVista&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsShown()) {
          // Its lines break: the box fits the screen.
          EXPECT_LT(caja->GetSize().GetWidth(), 800) << caja->GetSize().GetWidth();
          EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host, {caja}), "conjunto_sin_archivo.png"));
        }
    };
    ui::avisar(*aviso, "Aviso", true);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].titulo, "Aviso");
    // Named where the program looked for it first: the project's own sets' folder.
    EXPECT_EQ(contestador.vistas[0].mensaje,
              "No se encuentra el archivo «" + (carpeta.ruta() / "muestra" / "muestra-rehabilitada.tarvo").string() +
                  "» del conjunto de medidas de mejora «muestra-rehabilitada». El conjunto se conserva en el "
                  "proyecto tal como está, pero no se puede calificar ni cambiar hasta que su archivo vuelva a la "
                  "carpeta de los conjuntos, junto al proyecto.");
  }
  EXPECT_TRUE(host->IsShown());
  wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
  wxPostEvent(host, menu);
  procesar();
  ASSERT_NE(host->panelListado(), nullptr);
  EXPECT_EQ(lista(host->panelListado()->listaGrupos),
            (std::vector<std::string>{"Envolvente", "Instalaciones",
                                      "muestra-rehabilitada.tarvo (sin calificar: no se encuentra su archivo)"}));
}

// A kept set's name (the sample without its renovated building: «muestra-rehabilitada», by its set
// name and its group's), and the name of an entry of the stored record no group claims (the sample
// whose record also holds «Huerfana»), typed in "Definir solución" and in the rename of a listed
// set, are refused with the notice of a listed set's name, and neither the list nor the names
// change. Pictures (the name typed): NV_CAPTURAS_DIR/nombre_conservado.png,
// renombrar_conservado.png, nombre_entrada_sin_grupo.png, renombrar_entrada_sin_grupo.png.
TEST_F(ProgramaVentanasTest, AKeptSetsNameIsRefusedInTheNameDialogAndTheRename) {
  struct Caso {
    const char* nombre;
    bool conSuArchivo;    // the sample's renovated building beside it
    std::string entrada;  // an entry added to the stored record, before the sample's first
    std::vector<std::string> rehusados;
    const char* capturaNombre;
    const char* capturaRenombrar;
  };
  const Caso casos[] = {
      {"a set kept, its file away",
       false,
       "",
       {"muestra-rehabilitada", "muestra-rehabilitada.tarvo"},
       "nombre_conservado.png",
       "renombrar_conservado.png"},
      {"an entry no group claims",
       true,
       R"("Huerfana":{"esPremium":false,"emisiones":1.0,"listadoMedidas":[]},)",
       {"Huerfana"},
       "nombre_entrada_sin_grupo.png",
       "renombrar_entrada_sin_grupo.png"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    modeltest::CarpetaTemporal carpeta;
    {
      std::string texto = leer(muestra);
      const std::string primera = R"('{"Envolvente":{"esPremium")";
      const std::size_t en = texto.find(primera);
      ASSERT_NE(en, std::string::npos);
      texto.insert(en + 2, caso.entrada);
      std::ofstream(carpeta.ruta() / "muestra.tarvo", std::ios::binary) << texto;
    }
    if (caso.conSuArchivo)
      fs::copy_file(muestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra,
                    carpeta.ruta() / tarvo::kArchivoRehabilitadaMuestra);
    sesion = std::make_unique<SesionVentanas>(Opciones{carpeta.ruta() / "muestra.tarvo", Entrada::Complemento}, script);
    const std::optional<std::string> aviso = sesion->arrancar();
    ASSERT_TRUE(aviso.has_value());
    EXPECT_NE(aviso->find("«" + caso.rehusados.front() + "»"), std::string::npos) << *aviso;
    tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*sesion);
    procesar();
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    ui::FrameFabricante* f = ui::prueba::unico<ui::FrameFabricante>();
    ASSERT_NE(f, nullptr);
    const std::vector<addon::ConjuntoComplemento*> antes = addon::estado().listadoConjuntosMM;
    const auto rehusa = [](wxWindow* boton) {
      Contestador contestador({wxID_OK});
      ui::prueba::pulsar(boton);
      ASSERT_EQ(contestador.vistas.size(), 1u);
      EXPECT_EQ(contestador.vistas[0].mensaje, ui::kNombreDuplicado);
      EXPECT_EQ(contestador.vistas[0].titulo, "Aviso");
    };

    ui::prueba::pulsar(f->homeview->pestanaPpal->buttonDefinirMM);
    ui::Startflow_NuevoConjunto* asistente = ui::prueba::unico<ui::Startflow_NuevoConjunto>();
    ASSERT_NE(asistente, nullptr);
    for (const std::string& nombre : caso.rehusados) {
      SCOPED_TRACE(nombre);
      asistente->panelCuerpo->nombreCuadro->ChangeValue(wxString::FromUTF8(nombre));
      procesar();
      if (nombre == caso.rehusados.front()) {
        EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(asistente), caso.capturaNombre));
      }
      rehusa(asistente->panelBotones->buttonSiguiente);
      EXPECT_EQ(abiertas<ui::Startflow_NuevoConjunto>().size(), 1u) << "the wizard stays";
      EXPECT_TRUE(abiertas<ui::Startflow>().empty()) << "no new set in step 0";
    }
    asistente->Close();
    procesar();

    const auto envolvente = std::find_if(antes.begin(), antes.end(), [](const addon::ConjuntoComplemento* c) {
      return core::toText(c->value(model::ConjuntoMedidaMejora::nombre)) == "Envolvente";
    });
    ASSERT_NE(envolvente, antes.end());
    f->homeview->pestanaPpal->panelList_ctrl->editar(envolvente - antes.begin());
    procesar();
    ui::Startflow* paso0 = ui::prueba::unico<ui::Startflow>();
    ASSERT_NE(paso0, nullptr);
    ui::prueba::pulsar(paso0->panelCuerpo->buttonRedefinirNombreConjunto);
    ui::DialogCambioNombreProducto* dialogo = ui::prueba::unico<ui::DialogCambioNombreProducto>();
    ASSERT_NE(dialogo, nullptr);
    dialogo->nombreCuadro->ChangeValue(wxString::FromUTF8(caso.rehusados.front()));
    procesar();
    EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(dialogo), caso.capturaRenombrar));
    rehusa(dialogo->buttonAceptar);
    EXPECT_EQ(abiertas<ui::DialogCambioNombreProducto>().size(), 1u) << "the dialog stays";
    EXPECT_EQ((*envolvente)->value(model::ConjuntoMedidaMejora::nombre), core::Value("Envolvente"));
    EXPECT_EQ(addon::estado().listadoConjuntosMM, antes);
    // The windows go before the session whose main window they show.
    ui::prueba::cerrarTodas();
    sesion.reset();
  }
}

// The sample with a set the start-up does not rebuild, each made at test time: its whole-building
// set's renovated building replaced by one the host cannot rate (the blank large tertiary
// building); its premium set's stored entry given a maker's insulation measure; its plain set's
// first measure record named by a number, which the host rates and the import refuses; its
// whole-building set given as rated without results (its file away, so that the host leaves it so);
// its plain set given a measure datum the host's rating refuses; its whole-building set's file
// replaced by one that holds no project. The program opens the project and rebuilds the other
// sets, its start-up notice names the set and why it is kept as it stands, and the host's set list
// keeps its group at its place among the others. Pictures: NV_CAPTURAS_DIR/conjunto_no_valido.png, premium_con_medida.png,
// normal_que_no_se_importa.png, calificado_sin_resultados.png, normal_que_tarvo_no_califica.png,
// archivo_que_no_es_un_proyecto.png.
TEST_F(ProgramaVentanasTest, AProjectWithASetTheHostCannotRateOpensAndNamesTheSet) {
  // What the case changes in the project's folder before the program opens it, and then in what
  // the host read, before the add-on starts.
  using CambioArchivos = void (*)(const fs::path& carpeta);
  using CambioVentana = void (*)(tarvo::standin::MainWindow& ventana);
  // The host's group of that name, in the window's list.
  static constexpr auto grupoDe = [](tarvo::standin::MainWindow& ventana, const std::string& nombre) {
    for (const core::Value& g : ventana.get(tarvo::MemberId::ListadoConjuntosMMUsuario).items())
      if (core::hostText(g.object().get("nombre")) == nombre) return g;
    throw std::logic_error("the sample has no group " + nombre);
  };
  // One more measure row in the first list of measures of the sample's plain set «Instalaciones».
  static constexpr auto otraMedidaDeInstalaciones = [](tarvo::standin::MainWindow& ventana, core::Value medida) {
    core::HostObject& g = grupoDe(ventana, "Instalaciones").object();
    core::List mejoras = g.get("mejoras").items();
    core::List registros = mejoras[0].items();
    registros.push_back(std::move(medida));
    mejoras[0] = core::Value::makeList(std::move(registros));
    g.set("mejoras", core::Value::makeList(std::move(mejoras)));
  };
  struct Caso {
    const char* nombre;
    CambioArchivos archivos;
    CambioVentana ventana;
    std::size_t enLista;  // the kept group's place in the host's list
    std::string aviso;    // what the notice says of it, before "El conjunto se conserva…"
    const char* captura;
  };
  const Caso casos[] = {
      {"no es un caso válido",
       [](const fs::path& carpeta) {
         fs::copy_file(fs::path(NV_DATA_DIR) / "gran-terciario-en-blanco.tarvo",
                       carpeta / tarvo::kArchivoRehabilitadaMuestra, fs::copy_options::overwrite_existing);
       },
       nullptr,
       2, "El conjunto «muestra-rehabilitada» no se reconstruye: Tarvo no puede calificar el edificio del conjunto: "
          "El edificio no se puede calificar:\n- Falta la superficie útil del edificio.\n- El edificio no tiene "
          "envolvente térmica",
       "conjunto_no_valido.png"},
      {"premium con una medida del fabricante",
       nullptr,
       [](tarvo::standin::MainWindow& ventana) {
         ui::prueba::editarRegistroGuardado(ventana, [](std::string& texto) {
           const std::size_t en = texto.find("\"listadoMedidas\":[]", texto.find("\"Envolvente\":"));
           ASSERT_NE(en, std::string::npos) << texto;
           texto.replace(en, std::string("\"listadoMedidas\":[]").size(),
                         R"("listadoMedidas":[{"medidasAislamiento":[{"tipoSolucion":"Sate","productoSeleccionado":)"
                         R"({"nombre":"Panel LM 035","conductividad":0.035,"espesor":8.0},"vidaUtil":40.0,)"
                         R"("costeMedida":14500.0,"costeMantenimiento":0.0,"elementos":["Fachada Norte"]}]}])");
         });
       },
       0, "El conjunto «Envolvente» no se reconstruye: es un conjunto premium de Tarvo, que Tarvo califica con sus "
          "propias medidas, y en el registro guardado tiene la medida «Fachada aislada por el exterior», que el "
          "complemento no le da",
       "premium_con_medida.png"},
      {"normal con una medida que la importación rechaza",
       nullptr,
       [](tarvo::standin::MainWindow& ventana) {
         otraMedidaDeInstalaciones(ventana, core::Value::makeList({core::Value(7), core::Value::bytes("Otra")}));
       },
       1, "El conjunto «Instalaciones» no se reconstruye: El grupo de medidas de Tarvo del conjunto «Instalaciones»: "
          "la medida 1 no da su nombre y su tipo (mejoras)",
       "normal_que_no_se_importa.png"},
      {"calificado sin resultados",
       [](const fs::path& carpeta) { fs::remove(carpeta / tarvo::kArchivoRehabilitadaMuestra); },
       [](tarvo::standin::MainWindow& ventana) {
         grupoDe(ventana, std::string(tarvo::kArchivoRehabilitadaMuestra))
             .object()
             .set("datosNuevoEdificio", core::Value(core::ObjectPtr(std::make_shared<core::HostObject>("calificacion"))));
       },
       2, "El conjunto «muestra-rehabilitada» no se reconstruye: Tarvo no da los resultados de la calificación de su "
          "edificio rehabilitado",
       "calificado_sin_resultados.png"},
      // What the host's own rating refuses: a datum of a measure of its own, the file of a renovated
      // building that holds no project. The notice gives the host's reason, with the file where the
      // user keeps it ("{carpeta}", the project's folder), not in the session's copy.
      {"normal que Tarvo no califica",
       nullptr,
       [](tarvo::standin::MainWindow& ventana) {
         core::List datos(18, core::Value(false));
         datos[0] = core::Value(true);
         datos[1] = core::Value::bytes("-0.5");
         otraMedidaDeInstalaciones(
             ventana, core::Value::makeList({core::Value::bytes("Puentes"),
                                             core::Value(std::string(tarvo::standin::kMedidaPuentes)),
                                             core::Value::makeList(std::move(datos))}));
       },
       1, "El conjunto «Instalaciones» no se reconstruye: Tarvo no puede calificarlo (El dato «Transmitancia térmica "
          "lineal de «Pilar integrado en fachada» (W/mK)» de la medida de mejora «Puentes» del grupo «Instalaciones» "
          "es «-0.5» y debe ser un número mayor o igual que 0)",
       "normal_que_tarvo_no_califica.png"},
      {"archivo que no es un proyecto",
       [](const fs::path& carpeta) {
         std::ofstream(carpeta / tarvo::kArchivoRehabilitadaMuestra, std::ios::binary | std::ios::trunc)
             << "no es un proyecto";
       },
       nullptr,
       2, "El conjunto «muestra-rehabilitada» no se reconstruye: Tarvo no puede calificarlo (El archivo "
          "«{carpeta}/muestra-rehabilitada.tarvo» del edificio rehabilitado del grupo de medidas de Tarvo "
          "«muestra-rehabilitada.tarvo» no es un proyecto de Tarvo: su registro 1 no se lee)",
       "archivo_que_no_es_un_proyecto.png"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    modeltest::CarpetaTemporal carpeta;
    fs::copy_file(muestra, carpeta.ruta() / "muestra.tarvo");
    fs::copy_file(muestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra,
                  carpeta.ruta() / tarvo::kArchivoRehabilitadaMuestra);
    if (c.archivos) c.archivos(carpeta.ruta());
    sesion = std::make_unique<SesionVentanas>(Opciones{carpeta.ruta() / "muestra.tarvo", Entrada::Complemento}, script);
    if (c.ventana) c.ventana(sesion->sesion().ventana());
    std::vector<std::string> antes;
    for (const core::Value& g : sesion->sesion().ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items())
      antes.push_back(core::hostText(g.object().get("nombre")));
    const std::optional<std::string> aviso = sesion->arrancar();
    ASSERT_TRUE(aviso.has_value());
    EXPECT_EQ(sesion->sesion().estado().listadoConjuntosMM.size(), 2u) << "the other sets rebuilt";
    tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*sesion);
    procesar();
    {
      Contestador contestador({wxID_OK});
      contestador.alVer = [host, &c](const ui::prueba::CajaVista&) {
        for (wxWindow* w : wxTopLevelWindows)
          if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsShown()) {
            EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host, {caja}), c.captura));
          }
      };
      ui::avisar(*aviso, "Aviso", true);
      ASSERT_EQ(contestador.vistas.size(), 1u);
      std::string esperado = c.aviso;
      if (const std::size_t en = esperado.find("{carpeta}"); en != std::string::npos)
        esperado.replace(en, std::string("{carpeta}").size(), fs::absolute(carpeta.ruta()).string());
      EXPECT_EQ(contestador.vistas[0].mensaje, esperado + ". El conjunto se conserva en el proyecto tal como está, "
                                                          "pero no se puede calificar ni cambiar en el complemento.");
    }
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    ASSERT_NE(host->panelListado(), nullptr);
    const std::vector<std::string> grupos = lista(host->panelListado()->listaGrupos);
    ASSERT_EQ(grupos.size(), 3u);
    EXPECT_EQ(grupos[c.enLista].rfind(antes[c.enLista], 0), 0u) << grupos[c.enLista];
    ui::prueba::cerrarTodas();
    sesion.reset();
  }
}

// A project that cannot be opened, deep in folders: its box "Error" breaks the path into lines and
// stays on the screen, end of the message included; the message is the session's, whole. Picture:
// NV_CAPTURAS_DIR/no_se_abre.png.
TEST_F(ProgramaVentanasTest, AProjectThatCannotBeOpenedIsSaidInABoxThatFitsTheScreen) {
  fs::path archivo = fs::temp_directory_path();
  for (int i = 0; i < 6; ++i) archivo /= "carpeta-de-proyectos-con-un-nombre-largo";
  archivo /= "proyecto-que-no-esta.tarvo";
  std::string mensaje;
  try {
    SesionVentanas s(Opciones{archivo, Entrada::Complemento}, script);
    FAIL() << "it opened";
  } catch (const core::UserDataError& e) {
    mensaje = e.what();
  }
  ASSERT_EQ(mensaje, mensajeNoSeAbre(archivo, core::Mensaje("el archivo no existe")).texto());
  Contestador contestador({wxID_OK});
  contestador.alVer = [](const ui::prueba::CajaVista&) {
    cajaALaVista();
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsModal()) {
        EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(caja), "no_se_abre.png"));
      }
  };
  mostrarError(mensaje);
  ASSERT_EQ(contestador.vistas.size(), 1u);
  EXPECT_EQ(contestador.vistas[0].titulo, "Error");
  EXPECT_EQ(contestador.vistas[0].mensaje, mensaje);
  EXPECT_TRUE(contestador.vistas[0].estilo & wxICON_ERROR);
}

// A frame closed with nothing changed since the start goes without a question.
TEST_F(ProgramaVentanasTest, ClosingTheFrameWithNothingChangedAsksNothing) {
  ASSERT_EQ(abrirSesion(Entrada::Complemento).arrancar(), std::nullopt);
  tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*sesion);
  procesar();
  const wxWeakRef<wxWindow> vivo(host);
  EXPECT_TRUE(cerrar(host, {}).empty());
  EXPECT_FALSE(vivo);
}

// The add-on opened from the menu and closed with Yes, nothing changed in it: the host's project is
// as its file holds it, and the frame closes without a question (on the sample, whose
// whole-building cost row and stored record a hand-back would otherwise write anew).
TEST_F(ProgramaVentanasTest, OpeningAndClosingTheAddOnWithNothingChangedAsksNothingOnClose) {
  tarvo::ventanas::VentanaTarvo* host = abrirDesdeElMenu(abrirSesion(Entrada::Complemento));
  ui::FrameFabricante* f = ui::prueba::unico<ui::FrameFabricante>();
  ASSERT_NE(f, nullptr);
  ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
  ASSERT_TRUE(abiertas<ui::FrameFabricante>().empty());
  EXPECT_EQ(host->panelListado()->actualizaciones, 1) << "the host's list is drawn again";
  EXPECT_EQ(lista(host->panelListado()->listaGrupos), gruposMuestra);
  wxGetTopLevelParent(host->panelListado())->Close();
  procesar();
  EXPECT_FALSE(sesion->modificado());
  const wxWeakRef<wxWindow> vivo(host);
  EXPECT_TRUE(cerrar(host, {}).empty());
  EXPECT_FALSE(vivo);
}

// After a hand-back that deleted a measure the frame's close asks whether to save the changes, in the
// host's box under "Aviso". "Cancelar" keeps the frame open and writes nothing; on the sample
// "Guardar" asks for the file through the menu's chooser, and a chooser cancelled or a file refused
// (said in the "Error" box) keeps the frame open; the file chosen next is saved into, the project as
// it stands, and the frame goes. Picture: NV_CAPTURAS_DIR/guardar_al_salir.png.
TEST_F(ProgramaVentanasTest, ClosingOverUnsavedChangesAsksAndGuardarSavesAsTheMenuDoes) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path datos = carpeta.ruta() / "datos";
  fs::create_directories(datos);
  fs::copy_file(muestra, datos / "muestra.tarvo");
  fs::copy_file(muestra.parent_path() / "muestra-rehabilitada.tarvo", datos / "muestra-rehabilitada.tarvo");
  const std::string original = leer(datos / "muestra.tarvo");
  const fs::path obra = carpeta.ruta() / "obra.tarvo";
  sesion = std::make_unique<SesionVentanas>(Opciones{datos / "muestra.tarvo", Entrada::Complemento}, script, datos);
  ASSERT_EQ(sesion->arrancar(), std::nullopt);
  std::vector<std::optional<fs::path>> elecciones = {std::nullopt, datos / "otra.tarvo", obra};
  int preguntados = 0;
  tarvo::ventanas::VentanaTarvo* host =
      abrirTarvo(*sesion, [&](wxWindow& padre, const fs::path& sugerido) -> std::optional<fs::path> {
        EXPECT_EQ(&padre, host);
        EXPECT_EQ(sugerido, "muestra.tarvo");
        ++preguntados;
        if (elecciones.empty()) return std::nullopt;
        const std::optional<fs::path> e = elecciones.front();
        elecciones.erase(elecciones.begin());
        return e;
      });
  procesar();
  ASSERT_NO_FATAL_FAILURE(borrarUnaMedidaYDevolver(host));
  const wxWeakRef<wxWindow> vivo(host);

  std::vector<std::string> botones;
  auto vistas = cerrar(host, {wxID_CANCEL}, [&](const ui::prueba::CajaVista&) {
    botones = botonesDeLaCaja();
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsModal()) {
        EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(caja), "guardar_al_salir.png"));
      }
  });
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].titulo, tarvo::standin::kTituloGuardarCambios);
  EXPECT_EQ(vistas[0].titulo, "Aviso");
  EXPECT_EQ(vistas[0].mensaje, tarvo::standin::kPreguntaGuardarCambios);
  EXPECT_TRUE(vistas[0].estilo & wxICON_QUESTION);
  EXPECT_EQ(botones, (std::vector<std::string>{"Guardar", "No guardar", "Cancelar"}));
  ASSERT_TRUE(vivo) << "Cancelar";
  EXPECT_EQ(preguntados, 0);

  vistas = cerrar(host, {wxID_YES});
  EXPECT_EQ(vistas.size(), 1u);
  ASSERT_TRUE(vivo) << "Guardar, the chooser cancelled";
  EXPECT_EQ(preguntados, 1);

  vistas = cerrar(host, {wxID_YES, wxID_OK});
  ASSERT_EQ(vistas.size(), 2u);
  EXPECT_EQ(vistas[1].titulo, "Error");
  EXPECT_TRUE(vistas[1].mensaje.starts_with("No se puede guardar en «")) << vistas[1].mensaje;
  ASSERT_TRUE(vivo) << "Guardar, the file refused";
  EXPECT_FALSE(fs::exists(datos / "otra.tarvo"));
  EXPECT_TRUE(sesion->modificado());

  vistas = cerrar(host, {wxID_YES});
  EXPECT_EQ(vistas.size(), 1u);
  EXPECT_FALSE(vivo) << "Guardar, saved";
  EXPECT_EQ(preguntados, 3);
  ASSERT_TRUE(fs::is_regular_file(obra));
  EXPECT_EQ(leer(obra), sesion->sesion().escritura(obra).proyecto);
  EXPECT_FALSE(sesion->modificado());
  EXPECT_EQ(leer(datos / "muestra.tarvo"), original);
}

// "No guardar" closes the frame and leaves the user's file as it was.
TEST_F(ProgramaVentanasTest, NoGuardarClosesAndLeavesTheFileAsItWas) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path archivo = carpeta.ruta() / "casa.tarvo";
  fs::copy_file(muestra, archivo);
  fs::copy_file(muestra.parent_path() / "muestra-rehabilitada.tarvo", carpeta.ruta() / "muestra-rehabilitada.tarvo");
  const std::string antes = leer(archivo);
  sesion = std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento}, script);
  ASSERT_EQ(sesion->arrancar(), std::nullopt);
  tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*sesion, [](wxWindow&, const fs::path&) -> std::optional<fs::path> {
    ADD_FAILURE() << "asked for a file";
    return std::nullopt;
  });
  procesar();
  ASSERT_NO_FATAL_FAILURE(borrarUnaMedidaYDevolver(host));
  const wxWeakRef<wxWindow> vivo(host);
  const auto vistas = cerrar(host, {wxID_NO});
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].mensaje, tarvo::standin::kPreguntaGuardarCambios);
  EXPECT_FALSE(vivo);
  EXPECT_EQ(leer(archivo), antes);
  EXPECT_TRUE(sesion->modificado()) << "nothing saved";
}

// A folder moved aside for a test's life (a fresh account has none) and put back afterwards, with
// whatever the test left in its place removed.
class CarpetaApartada {
 public:
  explicit CarpetaApartada(fs::path carpeta)
      : carpeta_(std::move(carpeta)), apartada_(carpeta_.string() + ".apartada") {
    std::error_code e;
    fs::remove_all(apartada_, e);
    fs::rename(carpeta_, apartada_, e);
    habia_ = !e;
  }
  ~CarpetaApartada() {
    std::error_code e;
    fs::remove_all(carpeta_, e);
    if (habia_) fs::rename(apartada_, carpeta_, e);
  }
  CarpetaApartada(const CarpetaApartada&) = delete;
  CarpetaApartada& operator=(const CarpetaApartada&) = delete;

 private:
  fs::path carpeta_, apartada_;
  bool habia_ = false;
};

// The report button on the sample, with the program's own writer: the report goes to the documents
// folder, made when the account has none yet; one that cannot be written shows the notice's
// sentence, then the file and why. Picture: NV_CAPTURAS_DIR/informe_sin_espacio.png.
TEST_F(ProgramaVentanasTest, OnAFreshAccountTheReportIsWrittenOrItsBoxSaysWhyNot) {
  const fs::path documentos = addon::fixeddata::datos().DirectorioDoc;
  const CarpetaApartada apartada(documentos);
  ASSERT_FALSE(fs::exists(documentos));
  sesion = std::make_unique<SesionVentanas>(Opciones{muestra, Entrada::Complemento}, script, muestra.parent_path());
  std::vector<fs::path> abiertos;
  InformeDeSesion informe(*sesion, [&](const fs::path& p) { abiertos.push_back(p); });
  ui::GeneraInforme* anterior = ui::setEscritorInforme(&informe);
  abrirDesdeElMenu(*sesion);
  const auto principales = abiertas<ui::FrameFabricante>();
  ASSERT_EQ(principales.size(), 1u);
  ui::FrameFabricante* f = principales[0];
  const fs::path pdf = documentos / "informeNorvaneMedidasMejora.pdf";
  ASSERT_FALSE(fs::exists(documentos)) << "the report's to make";
  {
    Contestador sinCajas;
    ui::prueba::pulsar(f->homeview->buttonInformeMM);
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  EXPECT_EQ(abiertos, std::vector<fs::path>{pdf});
  EXPECT_TRUE(fs::is_regular_file(pdf));

  const std::string borrado =
      "No se ha podido generar el informe de medidas de mejora. Si hay algún documento abierto con el mismo nombre "
      "debe cerrarlo.";
  const std::string noSeGuarda = "\n\nNo se ha podido guardar «" + pdf.string() + "»: ";
  const struct {
    const char* nombre;
    std::function<void()> prepara;
    bool lleno;  // the disk fills while the report is written
    std::string mensaje;
  } casos[] = {
      {"a folder at the report's path",
       [&] {
         fs::remove(pdf);
         fs::create_directories(pdf / "dentro");
       },
       false, borrado + noSeGuarda + "existe y no es un archivo que se pueda reemplazar"},
      {"a file where the documents folder should be",
       [&] {
         fs::remove_all(documentos);
         std::ofstream(documentos) << "un archivo";
       },
       false, std::string(ui::kErrorInforme) + noSeGuarda + "una parte de la ruta no es una carpeta"},
      {"a disk that fills", [&] { fs::remove(documentos); }, true,
       std::string(ui::kErrorInforme) + noSeGuarda + "el archivo supera el tamaño que admite el disco"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    c.prepara();
    Contestador contestador({wxID_OK});
    // The box is read while it shows, and its picture saved once the disk has room again.
    wxBitmap imagen;
    contestador.alVer = [&](const ui::prueba::CajaVista&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsShown()) imagen = ui::prueba::capturar(caja);
    };
    {
      std::optional<modeltest::DiscoLleno> lleno;
      if (c.lleno) lleno.emplace(4096);
      ui::prueba::pulsar(f->homeview->buttonInformeMM);
    }
    if (c.lleno) { EXPECT_TRUE(ui::prueba::guardarCaptura(imagen, "informe_sin_espacio.png")); }
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].titulo, "Aviso");
    EXPECT_EQ(contestador.vistas[0].mensaje, c.mensaje);
    EXPECT_TRUE(ui::esModal(f));
  }
  EXPECT_EQ(abiertos.size(), 1u);
  ui::setEscritorInforme(anterior);
}


// The sample in the user's folder, in one run: a measure of its whole-building set deleted and handed
// back, then the add-on opened again and the same set deleted (its every measure, Continuar, "se
// eliminará el conjunto" Sí), or renamed; closed with Yes, the host's set list holds the sets the
// add-on lists, the set gone or under its new name alone. "Guardar", and the saved project opened in a
// new run gives the same sets in the add-on and in the host. A set deleted after an earlier hand-back
// had stayed in the host, its group, its cost row and its file. Pictures:
// NV_CAPTURAS_DIR/devuelto_tras_borrar.png and devuelto_tras_renombrar.png (the host's list after
// the second close).
TEST_F(ProgramaVentanasTest, ASetDeletedOrRenamedAfterAnEarlierHandBackLeavesTheHostsListAsTheAddOns) {
  struct Caso {
    const char* que;
    bool borrar;
    std::vector<std::string> grupos;
    const char* captura;
  };
  const Caso casos[] = {
      {"deleted", true, {"Envolvente", "Instalaciones"}, "devuelto_tras_borrar.png"},
      {"renamed", false, {"Envolvente", "Instalaciones", "Rehabilitada B.tarvo"}, "devuelto_tras_renombrar.png"},
  };
  const auto nombresDelComplemento = [] {
    std::vector<std::string> r;
    for (const addon::ConjuntoComplemento* c : addon::estado().listadoConjuntosMM)
      r.push_back(core::toText(c->value(model::ConjuntoMedidaMejora::nombre)));
    return r;
  };
  // The set list's set names: a whole-building group is listed by its file's name.
  const auto comoEnElComplemento = [](std::vector<std::string> grupos) {
    for (std::string& g : grupos)
      if (g.ends_with(".tarvo")) g.resize(g.size() - 6);
    return grupos;
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    modeltest::CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.ruta() / "casa.tarvo";
    fs::copy_file(muestra, archivo);
    fs::copy_file(muestra.parent_path() / "muestra-rehabilitada.tarvo", carpeta.ruta() / "muestra-rehabilitada.tarvo");
    sesion = std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento}, script);
    ASSERT_EQ(sesion->arrancar(), std::nullopt);
    tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*sesion, noPreguntes);
    procesar();
    ASSERT_NO_FATAL_FAILURE(borrarUnaMedidaYDevolver(host));

    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    ui::FrameFabricante* f = ui::prueba::unico<ui::FrameFabricante>();
    ASSERT_NE(f, nullptr);
    const std::vector<std::string> abiertos = nombresDelComplemento();
    ASSERT_EQ(abiertos, comoEnElComplemento(gruposMuestra));
    const long fila = 2;
    addon::ConjuntoComplemento* conjunto = addon::estado().listadoConjuntosMM[fila];
    f->homeview->pestanaPpal->panelList_ctrl->editar(fila);
    procesar();
    if (caso.borrar) {
      while (!conjunto->medidasEnOrden().empty()) {
        const std::size_t medidas = conjunto->medidasEnOrden().size();
        Contestador contestador({wxID_YES});
        ui::Startflow* paso0 = ui::prueba::unico<ui::Startflow>();
        ASSERT_NE(paso0, nullptr);
        ui::prueba::pulsar(paso0->panelCuerpo->list_ctrl->celdas[0][4]);
        ASSERT_EQ(conjunto->medidasEnOrden().size(), medidas - 1);
      }
      Contestador contestador({wxID_YES});
      ui::prueba::continuar(ui::prueba::unico<ui::Startflow>());
      ASSERT_EQ(contestador.vistas.size(), 1u);
      EXPECT_EQ(contestador.vistas[0].mensaje, ui::kPreguntaConjuntoVacio);
    } else {
      ASSERT_NO_FATAL_FAILURE(renombrarEnElPaso0("Rehabilitada B"));
    }
    EXPECT_EQ(nombresDelComplemento(), comoEnElComplemento(caso.grupos));
    ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
    EXPECT_EQ(lista(host->panelListado()->listaGrupos), caso.grupos);
    ASSERT_TRUE(ui::prueba::guardarCaptura(
        ui::prueba::capturar(host, {wxGetTopLevelParent(host->panelListado())}), caso.captura));
    ASSERT_NO_FATAL_FAILURE(guardarTrasLaLista(host));
    ui::prueba::cerrarTodas();
    sesion.reset();

    sesion = std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento}, script);
    ASSERT_EQ(sesion->arrancar(), std::nullopt);
    EXPECT_EQ(nombresDelComplemento(), comoEnElComplemento(caso.grupos)) << "every set rebuilt";
    host = abrirTarvo(*sesion, noPreguntes);
    procesar();
    wxPostEvent(host, menu);
    procesar();
    f = ui::prueba::unico<ui::FrameFabricante>();
    ASSERT_NE(f, nullptr);
    {
      Contestador contestador({wxID_YES});
      f->Close();
      procesar();
    }
    EXPECT_EQ(lista(host->panelListado()->listaGrupos), caso.grupos) << "reopened";
    ui::prueba::cerrarTodas();
    sesion.reset();
  }
}

// The sample in the user's folder: its whole-building set «muestra-rehabilitada» has the host cost row
// 41000.0 € over 30 years, and its stored measures cost 33300.0 € over up to 40. Its step 0 shows the
// value increase the host gives the set, with the notice that its measures' own costs are others;
// then «Envolvente» alone is renamed, the add-on closed with Yes and "Guardar": the saved file keeps
// the set's row as the host had it, and reopened, step 0 shows the same figures. The rename had
// rewritten the row with the measures' costs (VAN 4988.72 -> 23520.80), and step 0 had shown the
// measures' VAN while the host rated the row's. Picture: NV_CAPTURAS_DIR/costes_del_host.png (the
// set's step 0).
TEST_F(ProgramaVentanasTest, RenamingOneSetLeavesAnotherSetsHostCostRowAsItWas) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path archivo = carpeta.ruta() / "casa.tarvo";
  fs::copy_file(muestra, archivo);
  fs::copy_file(muestra.parent_path() / "muestra-rehabilitada.tarvo", carpeta.ruta() / "muestra-rehabilitada.tarvo");
  // The whole-building set's cost row in a project file: service life, investment, maintenance.
  const auto fila = [](const fs::path& proyecto) {
    std::vector<std::string> r;
    for (const core::Value& f : arraysDelArchivo(proyecto).datosAnalisis.items().at(2).items())
      if (core::hostText(f.items().at(1)) == "muestra-rehabilitada.tarvo")
        for (std::size_t i = 3; i < 6; ++i) r.push_back(core::hostText(f.items().at(i)));
    return r;
  };
  const std::vector<std::string> delHost = {"30.0", "41000.0", "150.0"};
  ASSERT_EQ(fila(archivo), delHost);
  const auto abrirComplemento = [](tarvo::ventanas::VentanaTarvo* host) {
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    return ui::prueba::unico<ui::FrameFabricante>();
  };
  // Step 0 of the whole-building set, as "Editar conjunto" opens it: the value increase it shows and
  // its notice; left with Continue, nothing changed.
  const auto paso0DelConjunto = [](ui::FrameFabricante* f, const char* captura) {
    f->homeview->pestanaPpal->panelList_ctrl->editar(2);
    procesar();
    ui::Startflow* paso0 = ui::prueba::unico<ui::Startflow>();
    std::pair<std::string, std::string> r;
    if (!paso0) return r;
    if (const auto* vista = dynamic_cast<const ui::Outcomeview*>(paso0->panelCuerpo->panelResultado)) {
      r.first = vista->textoIncremento->GetLabel().utf8_string();
      if (vista->avisoCostes) {
        r.second = vista->avisoCostes->GetLabel().utf8_string();
        EXPECT_TRUE(vista->avisoCostes->IsShownOnScreen());
        const wxRect dentro(paso0->ClientToScreen(wxPoint(0, 0)), paso0->GetClientSize());
        EXPECT_TRUE(dentro.Contains(vista->avisoCostes->GetScreenRect())) << "the notice within step 0";
      }
    }
    if (captura) {
      EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(paso0), captura));
    }
    Contestador sinCajas;
    ui::prueba::continuar(paso0);
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
    return r;
  };
  const std::string aviso =
      "Las cifras económicas de este conjunto son las de su fila en la tabla de costes de Tarvo: inversión 41000.0 €, "
      "vida útil 30.0 años, mantenimiento 150.0 €/año. Los costes de sus medidas son otros (inversión 33300.0 €, vida "
      "útil 40.0 años, mantenimiento 150.0 €/año): si cambia las medidas, el conjunto toma los suyos.";
  // The notice as the label shows it, wrapped at its width.
  const auto sinSaltos = [](std::string t) {
    std::replace(t.begin(), t.end(), '\n', ' ');
    return t;
  };

  sesion = std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento}, script);
  ASSERT_EQ(sesion->arrancar(), std::nullopt);
  tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*sesion, noPreguntes);
  procesar();
  ui::FrameFabricante* f = abrirComplemento(host);
  ASSERT_NE(f, nullptr);
  const std::pair<std::string, std::string> antes = paso0DelConjunto(f, "costes_del_host.png");
  EXPECT_EQ(antes.first, "4988.7") << "the host's value increase of the set";
  EXPECT_EQ(sinSaltos(antes.second), aviso);

  f->homeview->pestanaPpal->panelList_ctrl->editar(0);
  procesar();
  ASSERT_NO_FATAL_FAILURE(renombrarEnElPaso0("Envolvente B"));
  ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
  EXPECT_EQ(lista(host->panelListado()->listaGrupos),
            (std::vector<std::string>{"Envolvente B", "Instalaciones", "muestra-rehabilitada.tarvo"}));
  ASSERT_NO_FATAL_FAILURE(guardarTrasLaLista(host));
  EXPECT_EQ(fila(archivo), delHost) << "the set's row, saved";
  ui::prueba::cerrarTodas();
  sesion.reset();

  sesion = std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento}, script);
  ASSERT_EQ(sesion->arrancar(), std::nullopt);
  host = abrirTarvo(*sesion, noPreguntes);
  procesar();
  f = abrirComplemento(host);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(paso0DelConjunto(f, nullptr), antes) << "reopened";
}

// A measure's service life reads alike on its set's page however the measure came: the sample's
// facade insulation read back with «muestra-rehabilitada» and the same catalogue solution defined
// in a new set both show "40.0", and the host's cost row of the new set (its whole-building group's)
// holds that text. The measure made in the session had shown and handed on the catalogue's whole number, "40".
// Picture: NV_CAPTURAS_DIR/vida_util_medida_nueva.png (the new set's page).
TEST_F(ProgramaVentanasTest, AMeasuresServiceLifeReadsAlikeWhetherReadOrMadeInTheSession) {
  abrirDesdeElMenu(abrirSesion(Entrada::Complemento));
  ui::FrameFabricante* f = ui::prueba::unico<ui::FrameFabricante>();
  ASSERT_NE(f, nullptr);
  f->homeview->pestanaPpal->panelList_ctrl->editar(2);
  procesar();
  ui::Startflow* leido = ui::prueba::unico<ui::Startflow>();
  ASSERT_NE(leido, nullptr);
  ASSERT_EQ(leido->panelCuerpo->nombreText->GetLabel().utf8_string(), "muestra-rehabilitada");
  const std::string vidaLeida = leido->panelCuerpo->list_ctrl->texto(0, 1).utf8_string();
  EXPECT_EQ(vidaLeida, "40.0");
  {
    Contestador sinCajas;
    ui::prueba::continuar(leido);
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  std::string vidaNueva;
  ASSERT_NO_FATAL_FAILURE(definirFachada(f, "Nueva", [&](ui::Startflow* paso0) {
    vidaNueva = paso0->panelCuerpo->list_ctrl->texto(0, 1).utf8_string();
    EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(paso0), "vida_util_medida_nueva.png"));
  }));
  EXPECT_EQ(vidaNueva, vidaLeida);
  ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
  // The service life of each set's first cost row, as the host's table holds it.
  std::map<std::string, std::string> vidas;
  for (const core::Value& fila : sesion->sesion().ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
    vidas.try_emplace(core::hostText(fila.items().at(1)), core::hostText(fila.items().at(3)));
  EXPECT_EQ(vidas["Nueva.tarvo"], "40.0");
}

// Each sample opened in the window program and saved through "Archivo" › "Guardar", nothing changed,
// on two roads: saved at once, and saved after the add-on was opened from the menu and closed (Sí)
// with nothing done in it. The file holds every record byte for byte as it was read
// (registrosDelArchivo): every measure group with its texts in the host's code page and the objects
// it shares within a row shared, its version line the file's own (the host's bytes, the project's
// program), and each whole-building group names its renovated building in the saved project's sets'
// folder, the very file read, of the project's program; read back, it is the same project: its
// program, every record of every class, every figure of its rating. The save had written every
// project as a residential one, its version line as a text (the tertiary samples then rated as
// dwellings); and the add-on's start-up, which rates every plain set, had written the sample's
// «Instalaciones» group anew, its installations' names as decoded texts (`VCaptadores solares` for
// `S'Captadores solares'`). Pictures: NV_CAPTURAS_DIR/guardado_muestra.png, guardado_terciario.png,
// guardado_gran_terciario.png (the frame's line after the save at once).
TEST_F(ProgramaVentanasTest, GuardarAtOnceSavesEachSampleAsItWasRead) {
  struct Caso {
    const char* archivo;
    const char* rehabilitado;  // the renovated building of its whole-building set, beside it
    const char* programa;      // its version line's word
    const char* captura;
  };
  const Caso casos[] = {
      {"muestra.tarvo", tarvo::kArchivoRehabilitadaMuestra, "Residencial", "guardado_muestra.png"},
      {"terciario.tarvo", nullptr, "GranTerciario", "guardado_terciario.png"},
      // The blank large tertiary building the JSON generator starts from.
      {"gran-terciario-en-blanco.tarvo", nullptr, "GranTerciario", "guardado_gran_terciario.png"},
  };
  for (const Caso& c : casos) {
    for (const bool complemento : {false, true}) {
      SCOPED_TRACE(std::string(c.archivo) + (complemento ? ", the add-on opened and closed" : ", at once"));
      modeltest::CarpetaTemporal carpeta;
      const fs::path leido = fs::path(NV_DATA_DIR) / c.archivo;
      const fs::path archivo = carpeta.ruta() / c.archivo;
      fs::copy_file(leido, archivo);
      if (c.rehabilitado) fs::copy_file(fs::path(NV_DATA_DIR) / c.rehabilitado, carpeta.ruta() / c.rehabilitado);
      sesion = std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento}, script);
      ASSERT_EQ(sesion->arrancar(), std::nullopt);
      tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*sesion, noPreguntes);
      procesar();
      if (complemento) {
        wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
        wxPostEvent(host, menu);
        procesar();
        ui::FrameFabricante* f = ui::prueba::unico<ui::FrameFabricante>();
        ASSERT_NE(f, nullptr);
        ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
        wxGetTopLevelParent(host->panelListado())->Close();
        procesar();
        EXPECT_FALSE(sesion->modificado()) << "nothing changed";
      }
      ASSERT_NO_FATAL_FAILURE(guardarDesdeElMenu(host));
      EXPECT_FALSE(sesion->modificado());
      EXPECT_EQ(host->lineaProyecto()->GetLabelText().utf8_string(),
                "Proyecto guardado en «" + fs::absolute(archivo).string() + "»");
      if (!complemento) {
        ASSERT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host), c.captura));
      }
      ui::prueba::cerrarTodas();
      sesion.reset();

      const RegistrosDelArchivo antes = registrosDelArchivo(leido);
      const RegistrosDelArchivo despues = registrosDelArchivo(archivo);
      ASSERT_EQ(despues.escritos.size(), antes.escritos.size());
      for (std::size_t i = 0; i < antes.escritos.size(); ++i) {
        SCOPED_TRACE(antes.escritos[i].first);
        EXPECT_EQ(despues.escritos[i].first, antes.escritos[i].first);
        // Whole records are long: their first bytes show the version line.
        EXPECT_TRUE(despues.escritos[i].second == antes.escritos[i].second)
            << despues.escritos[i].second.substr(0, 40) << " for " << antes.escritos[i].second.substr(0, 40);
      }
      ASSERT_EQ(despues.edificios.size(), antes.edificios.size());
      for (std::size_t i = 0; i < antes.edificios.size(); ++i) {
        EXPECT_EQ(despues.edificios[i], archivo.parent_path() / archivo.stem() / antes.edificios[i].filename());
        EXPECT_TRUE(leer(despues.edificios[i]) == leer(antes.edificios[i])) << despues.edificios[i];
        EXPECT_EQ(programaDelArchivo(despues.edificios[i]), c.programa) << despues.edificios[i];
      }

      const ProyectoLeido proyecto = proyectoLeido(archivo);
      const ProyectoLeido original = proyectoLeido(leido);
      EXPECT_EQ(proyecto.programa, c.programa);
      EXPECT_EQ(original.programa, c.programa);
      const std::vector<modeltest::DiferenciaDeClase> distintos =
          modeltest::registrosDistintos(original.registros, proyecto.registros);
      EXPECT_TRUE(distintos.empty()) << modeltest::enLineas(distintos);
      EXPECT_EQ(proyecto.cifras, original.cifras);
    }
  }
}

// A set defined in a tertiary project and handed back, then "Archivo" › "Guardar": the renovated
// building the add-on wrote for it, in the saved project's sets' folder, is a project of the tertiary
// program, its version line the project file's own, and the project keeps its version line. The
// add-on had written it as a residential building. Picture: NV_CAPTURAS_DIR/terciario_devuelto.png
// (the host's set list after the hand-back).
TEST_F(ProgramaVentanasTest, ASetHandedBackInATertiaryProjectIsSavedAsTertiary) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path leido = fs::path(NV_DATA_DIR) / "terciario.tarvo";
  const fs::path archivo = carpeta.ruta() / "oficinas.tarvo";
  fs::copy_file(leido, archivo);
  sesion = std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento}, script);
  tarvo::ventanas::VentanaTarvo* host = abrirDesdeElMenu(*sesion);
  ui::FrameFabricante* f = ui::prueba::unico<ui::FrameFabricante>();
  ASSERT_NE(f, nullptr);
  ASSERT_NO_FATAL_FAILURE(definirFachada(f, "Fachadas"));
  ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
  EXPECT_EQ(lista(host->panelListado()->listaGrupos), (std::vector<std::string>{"Fachadas.tarvo"}));
  ASSERT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host, {wxGetTopLevelParent(host->panelListado())}),
                                         "terciario_devuelto.png"));
  ASSERT_NO_FATAL_FAILURE(guardarTrasLaLista(host));
  ui::prueba::cerrarTodas();
  sesion.reset();

  const RegistrosDelArchivo guardado = registrosDelArchivo(archivo);
  ASSERT_EQ(guardado.edificios, (std::vector<fs::path>{carpeta.ruta() / "oficinas" / "Fachadas.tarvo"}));
  const RegistrosDelArchivo edificio = registrosDelArchivo(guardado.edificios[0]);
  const RegistrosDelArchivo original = registrosDelArchivo(leido);
  ASSERT_FALSE(edificio.escritos.empty());
  EXPECT_EQ(edificio.escritos[0], original.escritos[0]);
  EXPECT_EQ(guardado.escritos[0], original.escritos[0]);
  EXPECT_EQ(programaDelArchivo(guardado.edificios[0]), "GranTerciario");
}

// What the main program prints of the set `conjunto` in the project file `archivo`: its heading line
// ("  nombre: emisiones …") and the lines under it. `finEsperado` is the program's exit status: 1
// where its save of the project cannot write every record (an installation whose share needs a floor
// area the project lacks).
std::string delProgramaPrincipal(const fs::path& archivo, const std::string& conjunto, int finEsperado = 0) {
  const auto [salida, fin] = modeltest::corre(std::string(NV_NORVANE) + " '" + archivo.string() + "'");
  EXPECT_EQ(fin, finEsperado) << salida;
  std::istringstream lineas(salida.substr(std::min(salida.size(), salida.find("Conjuntos de medidas de mejora:"))));
  std::string bloque;
  bool dentro = false;
  for (std::string linea; std::getline(lineas, linea);) {
    if (linea.starts_with("  ") && !linea.starts_with("   ")) dentro = linea.starts_with("  " + conjunto + ":");
    if (dentro) bloque += linea + "\n";
  }
  return bloque;
}

// What a set's step 0 shows of its result: the letter (its picture) or "-", the saving, the value
// increase, and the notices under them.
struct Pagina {
  std::string nota, ahorro, incremento, avisoCalificacion, avisoCostes;
};
Pagina paginaDe(ui::Startflow* paso0) {
  Pagina r;
  const auto* vista = paso0 ? dynamic_cast<const ui::Outcomeview*>(paso0->panelCuerpo->panelResultado) : nullptr;
  if (!vista) {
    ADD_FAILURE() << "no result panel";
    return r;
  }
  r.nota = vista->sinNota ? vista->sinNota->GetLabel().utf8_string() : std::string("letra");
  r.ahorro = vista->textoAhorro->GetLabel().utf8_string();
  r.incremento = vista->textoIncremento->GetLabel().utf8_string();
  if (vista->avisoCalificacion) r.avisoCalificacion = vista->avisoCalificacion->GetLabel().utf8_string();
  if (vista->avisoCostes) r.avisoCostes = vista->avisoCostes->GetLabel().utf8_string();
  return r;
}

// The figure the main program prints after `que` in a set's block ("€), ahorro " for the yearly
// saving, ", VAN " for the value increase), to the page's one decimal; "-" where it prints none
// ("ninguno") or no such line.
std::string cifraDelPrograma(const std::string& bloque, const std::string& que) {
  const std::size_t en = bloque.find(que);
  if (en == std::string::npos) return "-";
  const std::string texto = bloque.substr(en + que.size(), bloque.find_first_of(" ,\n", en + que.size()) - en - que.size());
  char* fin = nullptr;
  const double valor = std::strtod(texto.c_str(), &fin);
  if (texto.empty() || fin != texto.c_str() + texto.size()) return "-";
  char escrito[32];
  std::snprintf(escrito, sizeof escrito, "%.1f", valor);
  return escrito;
}

// Each road by which a set reaches the host, in the window program: the page the user reads before
// the add-on's close is what the saved file gives, by the main program, and what a new run shows.
// - a set deleted in the session and defined again under its name with the same measure, whose
//   earlier set the certifier had priced by a host cost row of 30000 €: the new set is priced by its
//   measure on its page, and so handed back, saved and reopened (the deleted set's row had come back,
//   and with it a value increase the page never showed);
// - a set the host cannot rate (the tertiary sample without its useful floor area): its page shows
//   no letter but the host's reason; the close asks its question and says the set goes back
//   unrated, and why, and the add-on and the frame close (a red G had stood on the page, and the
//   close had stopped at a box until the set was deleted);
// - the sample edited after its whole-building set was made (a facade measured again): the start-up
//   names the set, the element and both values, and the set's page shows it rated on the project
//   as it is now (the stale renovated building had been read with no word).
// Pictures: NV_CAPTURAS_DIR/redefinido_pagina.png, sin_calificar_pagina.png,
// sin_calificar_cierre.png, no_coincide_aviso.png, no_coincide_pagina.png.
TEST_F(ProgramaVentanasTest, WhatThePageShowsBeforeTheCloseIsWhatTheSavedFileGivesOnEveryRoad) {
  const auto abrirComplemento = [](tarvo::ventanas::VentanaTarvo* host) {
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    return ui::prueba::unico<ui::FrameFabricante>();
  };
  const auto filaDe = [](const std::string& nombre) {
    const auto& conjuntos = addon::estado().listadoConjuntosMM;
    for (std::size_t i = 0; i < conjuntos.size(); ++i)
      if (core::toText(conjuntos[i]->value(model::ConjuntoMedidaMejora::nombre)) == nombre) return static_cast<long>(i);
    return -1L;
  };
  // The set's step 0 as "Editar conjunto" opens it, read, pictured when asked, left by Continue.
  const auto paginaDelConjunto = [&](ui::FrameFabricante* f, const std::string& nombre, const char* captura) {
    const long fila = filaDe(nombre);
    EXPECT_GE(fila, 0) << nombre;
    f->homeview->pestanaPpal->panelList_ctrl->editar(fila);
    procesar();
    ui::Startflow* paso0 = ui::prueba::unico<ui::Startflow>();
    const Pagina r = paginaDe(paso0);
    if (captura) {
      EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(paso0), captura));
    }
    Contestador sinCajas;
    if (paso0) ui::prueba::continuar(paso0);
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
    return r;
  };
  {
    SCOPED_TRACE("borrado y definido de nuevo con la misma medida");
    modeltest::CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.ruta() / "casa.tarvo";
    fs::copy_file(muestra, archivo);
    fs::copy_file(muestra.parent_path() / "muestra-rehabilitada.tarvo", carpeta.ruta() / "muestra-rehabilitada.tarvo");
    tarvo::ventanas::VentanaTarvo* host = abrirDesdeElMenu(*sesionEn(archivo));
    ui::FrameFabricante* f = ui::prueba::unico<ui::FrameFabricante>();
    ASSERT_NE(f, nullptr);
    ASSERT_NO_FATAL_FAILURE(definirFachada(f, "Nuevo"));
    ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
    // The certifier types a builder's quote into the host's cost row of the set, and saves.
    tarvo::Panel& costes = sesion->sesion().ventana().panel(tarvo::PanelId::CosteMedidas);
    core::Value filas = core::Value::makeList();
    for (const core::Value& fila : costes.cogerDatos().items()) {
      core::List celdas = fila.items();
      if (core::hostText(celdas.at(1)) == "Nuevo.tarvo") celdas.at(4) = core::Value::bytes("30000.0");
      filas.list().push_back(core::Value::makeList(std::move(celdas)));
    }
    costes.cargarDatos(filas);
    ASSERT_NO_FATAL_FAILURE(guardarTrasLaLista(host));
    ASSERT_NE(delProgramaPrincipal(archivo, "Nuevo").find("Inversión 30000.00 €"), std::string::npos)
        << delProgramaPrincipal(archivo, "Nuevo");

    host = abrirDesdeElMenu(*sesionEn(archivo));
    f = ui::prueba::unico<ui::FrameFabricante>();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(paginaDelConjunto(f, "Nuevo", nullptr).avisoCostes, "") << "priced by the host's row";
    f->homeview->pestanaPpal->panelList_ctrl->editar(filaDe("Nuevo"));
    procesar();
    {
      Contestador contestador({wxID_YES});
      ui::prueba::pulsar(ui::prueba::unico<ui::Startflow>()->panelCuerpo->list_ctrl->celdas[0][4]);
    }
    {
      Contestador contestador({wxID_YES});
      ui::prueba::continuar(ui::prueba::unico<ui::Startflow>());
      ASSERT_EQ(contestador.vistas.size(), 1u);
      EXPECT_EQ(contestador.vistas[0].mensaje, ui::kPreguntaConjuntoVacio);
    }
    ASSERT_EQ(filaDe("Nuevo"), -1L) << "deleted";
    Pagina pagina;
    ASSERT_NO_FATAL_FAILURE(definirFachada(f, "Nuevo", [&](ui::Startflow* paso0) {
      pagina = paginaDe(paso0);
      EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(paso0), "redefinido_pagina.png"));
    }));
    EXPECT_EQ(pagina.avisoCostes, "") << "priced by its measure";
    ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
    ASSERT_NO_FATAL_FAILURE(guardarTrasLaLista(host));
    const std::string guardado = delProgramaPrincipal(archivo, "Nuevo");
    EXPECT_EQ(guardado.find("Inversión 30000.00 €"), std::string::npos) << guardado;
    EXPECT_EQ(cifraDelPrograma(guardado, "€), ahorro "), pagina.ahorro) << guardado;
    EXPECT_EQ(cifraDelPrograma(guardado, ", VAN "), pagina.incremento) << guardado;

    abrirDesdeElMenu(*sesionEn(archivo));
    f = ui::prueba::unico<ui::FrameFabricante>();
    ASSERT_NE(f, nullptr);
    const Pagina reabierta = paginaDelConjunto(f, "Nuevo", nullptr);
    EXPECT_EQ(std::tie(reabierta.ahorro, reabierta.incremento, reabierta.avisoCostes),
              std::tie(pagina.ahorro, pagina.incremento, pagina.avisoCostes))
        << "reopened";
  }

  {
    SCOPED_TRACE("un conjunto que Tarvo no puede calificar");
    modeltest::CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.ruta() / "terciario.tarvo";
    fs::copy_file(fs::path(NV_DATA_DIR) / archivo.filename(), archivo);
    modeltest::sinSuperficieUtil(archivo, "400.0");
    tarvo::ventanas::VentanaTarvo* host = abrirDesdeElMenu(*sesionEn(archivo));
    ui::FrameFabricante* f = ui::prueba::unico<ui::FrameFabricante>();
    ASSERT_NE(f, nullptr);
    Pagina pagina;
    ASSERT_NO_FATAL_FAILURE(definirFachada(f, "Blanco", [&](ui::Startflow* paso0) {
      pagina = paginaDe(paso0);
      EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(paso0), "sin_calificar_pagina.png"));
    }));
    EXPECT_EQ(pagina.nota, "-") << "no letter";
    EXPECT_TRUE(pagina.avisoCalificacion.starts_with("Tarvo no puede calificar el edificio mejorado de este conjunto"))
        << pagina.avisoCalificacion;
    EXPECT_NE(pagina.avisoCalificacion.find("Falta la superficie útil del edificio."), std::string::npos)
        << pagina.avisoCalificacion;
    {
      Contestador contestador({wxID_YES, wxID_OK});
      contestador.alVer = [host](const ui::prueba::CajaVista& vista) {
        if (vista.mensaje.find("sin calificar") == std::string::npos) return;
        for (wxWindow* w : wxTopLevelWindows)
          if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsShown()) {
            EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host, {caja}), "sin_calificar_cierre.png"));
          }
      };
      f->Close();
      procesar();
      ASSERT_EQ(contestador.vistas.size(), 2u) << "the close's question and the notice";
      EXPECT_TRUE(contestador.vistas[1].mensaje.starts_with(
          "Tarvo tiene el conjunto de medidas de mejora «Blanco» sin calificar: no puede calificar su edificio "
          "mejorado (El edificio no se puede calificar:"))
          << contestador.vistas[1].mensaje;
    }
    EXPECT_TRUE(abiertas<ui::FrameFabricante>().empty()) << "the add-on closed";
    EXPECT_EQ(lista(host->panelListado()->listaGrupos), (std::vector<std::string>{"Blanco.tarvo"}));
    ASSERT_NO_FATAL_FAILURE(guardarTrasLaLista(host));
    const std::string guardado = delProgramaPrincipal(archivo, "Blanco", 1);
    EXPECT_EQ(cifraDelPrograma(guardado, "€), ahorro "), pagina.ahorro) << guardado;
    EXPECT_EQ(cifraDelPrograma(guardado, ", VAN "), pagina.incremento) << guardado;
  }

  {
    SCOPED_TRACE("el proyecto editado tras hacer el conjunto");
    modeltest::CarpetaTemporal carpeta;
    const fs::path archivo = obraEditada(carpeta, modeltest::fachadaNorteMedidaDeNuevo);
    SesionVentanas* s = sesionEn(archivo);
    const std::optional<std::string> aviso = s->arrancar();
    ASSERT_TRUE(aviso.has_value());
    EXPECT_EQ(
        *aviso,
        "El edificio rehabilitado del conjunto «muestra-rehabilitada» no es el proyecto con sus medidas: «Fachada "
        "Norte» tiene su superficie 54.00 en el edificio rehabilitado y 64.00 en el proyecto. El conjunto se "
        "califica de nuevo con sus medidas sobre el proyecto, y así se devuelve a Tarvo al cerrar el complemento; "
        "hasta "
        "entonces Tarvo lo tiene como estaba, y así lo guarda si se guarda el proyecto.");
    tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*s, noPreguntes);
    procesar();
    (void)avisoDeArranque(host, *aviso, "no_coincide_aviso.png");
    ui::FrameFabricante* f = abrirComplemento(host);
    ASSERT_NE(f, nullptr);
    const Pagina pagina = paginaDelConjunto(f, "muestra-rehabilitada", "no_coincide_pagina.png");
    EXPECT_EQ(pagina.nota, "letra");
    EXPECT_NE(pagina.ahorro, "1850.4") << "the stale renovated building's saving";
    ASSERT_NO_FATAL_FAILURE(cerrarElComplemento(f));
    ASSERT_NO_FATAL_FAILURE(guardarTrasLaLista(host));
    const std::string guardado = delProgramaPrincipal(archivo, "muestra-rehabilitada");
    EXPECT_EQ(cifraDelPrograma(guardado, "€), ahorro "), pagina.ahorro) << guardado;
    EXPECT_EQ(cifraDelPrograma(guardado, ", VAN "), pagina.incremento) << guardado;
    // Reopened, the set is the project with its measures: nothing to say, the same page.
    EXPECT_EQ(sesionEn(archivo)->arrancar(), std::nullopt);
    host = abrirTarvo(*sesion, noPreguntes);
    procesar();
    f = abrirComplemento(host);
    ASSERT_NE(f, nullptr);
    const Pagina reabierta = paginaDelConjunto(f, "muestra-rehabilitada", nullptr);
    EXPECT_EQ(std::tie(reabierta.ahorro, reabierta.incremento), std::tie(pagina.ahorro, pagina.incremento))
        << "reopened";
  }
}

// The start-up box on a project edited in the host after its set was made, as the user reads it
// when the program opens it:
// - a wall removed and another added: told as such, the new one with the set's facade insulation on
//   it (it had been told as 30 renamings, neither wall named, and the new wall left uninsulated);
// - a facade measured again: the box says the host keeps the set as it was until the add-on is
//   closed, and so "Guardar" at once saves it (it had said the set goes back rated anew, on a road
//   the user never took): the saved file's set is the stale one, which the main program names and
//   the add-on's start-up names again.
// Pictures: NV_CAPTURAS_DIR/muro_nuevo_aviso.png.
TEST_F(ProgramaVentanasTest, TheStartUpBoxSaysWhatChangedAndWhatTheHostKeepsUntilTheAddOnCloses) {
  const std::string yAsi =
      ". El conjunto se califica de nuevo con sus medidas sobre el proyecto, y así se devuelve a "
      "Tarvo al cerrar el complemento; hasta entonces Tarvo lo tiene como estaba, y así lo guarda "
      "si se guarda el proyecto.";
  {
    SCOPED_TRACE("un muro quitado y otro añadido");
    modeltest::CarpetaTemporal carpeta;
    const fs::path archivo = obraEditada(
        carpeta, [](const fs::path& a) { modeltest::editarCerramientos(a, modeltest::muroQuitadoYOtroAnadido); });
    SesionVentanas* s = sesionEn(archivo);
    const std::optional<std::string> aviso = s->arrancar();
    ASSERT_TRUE(aviso.has_value());
    EXPECT_EQ(*aviso,
              "El edificio rehabilitado del conjunto «muestra-rehabilitada» no es el proyecto con sus medidas: «Muro "
              "del cobertizo» está en el edificio rehabilitado y no en el proyecto; «Muro del taller» está en el "
              "proyecto y no en el edificio rehabilitado, y la medida «SATE de lana mineral» actúa ahora sobre él" +
                  yAsi);
    tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*s, noPreguntes);
    procesar();
    EXPECT_EQ(avisoDeArranque(host, *aviso, "muro_nuevo_aviso.png").mensaje, *aviso);
  }
  {
    SCOPED_TRACE("Guardar sin abrir el complemento");
    modeltest::CarpetaTemporal carpeta;
    const fs::path archivo = obraEditada(carpeta, modeltest::fachadaNorteMedidaDeNuevo);
    SesionVentanas* s = sesionEn(archivo);
    const std::optional<std::string> aviso = s->arrancar();
    const std::string diferencia =
        "«Fachada Norte» tiene su superficie 54.00 en el edificio rehabilitado y 64.00 en el proyecto";
    EXPECT_EQ(aviso,
              "El edificio rehabilitado del conjunto «muestra-rehabilitada» no es el proyecto con sus medidas: " +
                  diferencia + yAsi);
    tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*s, noPreguntes);
    procesar();
    guardarDesdeElMenu(host);
    // As the box said: the host kept the set as it was, and saved it so.
    const auto [salida, fin] = modeltest::corre(std::string(NV_NORVANE) + " '" + archivo.string() + "'");
    EXPECT_EQ(fin, 0);
    EXPECT_NE(salida.find("Aviso: El edificio rehabilitado del conjunto «muestra-rehabilitada» no es el proyecto con "
                          "sus medidas: " +
                          diferencia + "."),
              std::string::npos)
        << salida.substr(0, 2000);
    EXPECT_EQ(sesionEn(archivo)->arrancar(), aviso) << "the saved project, started again";
  }
}

}  // namespace
}  // namespace programa::ventanas
