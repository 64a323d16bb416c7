// The openings' steps in real windows: step 3 opened from step 1 (straight, or through the
// residential step 2) and from step 0 to edit, its refused and saved Continue, its cancel asked,
// refused and confirmed, each leaving by the frames of its chain; its glazing panel driven as a
// person does (ticks, the product picker, aspects, airtightness, data sheets), what Continue saves
// of it and what reopening shows. Pictures: NV_CAPTURAS_DIR/huecos_paso3.png, vidrios_todas.png,
// vidrios_orientaciones.png, vidrios_terciario.png, vidrios_sin_aspecto.png (the glass of no aspect
// picked), vidrios_aspectos.png (the accented aspect chosen).
#include <gtest/gtest.h>
#include <wx/display.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "contestador.hpp"
#include "core/numtext.hpp"
#include "core/value.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/model.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/copias.hpp"
#include "ui/logica/huecos.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/panels/aperturas.hpp"
#include "ui/panels/caracteristicas_producto.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/glazingflow.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/selector_producto.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/panels/wizard2_huecos.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using addon::MedidaFabricante;
using core::Value;
using model::MedidaMejora;
using prueba::abiertas;
using prueba::Contestador;
using prueba::procesar;
using prueba::pulsar;
using prueba::vivo;

// Step 1 as the openings see it: a frame over step 0 that is told when its kind is finished.
class Paso1Falso : public Stepshell, public Eslabon, public CadenaElementos {
 public:
  explicit Paso1Falso(Startflow* paso0)
      : Stepshell(paso0, [](wxWindow* p, const std::optional<FabricaPanel>&) { return new wxPanel(p); }),
        paso0(paso0) {}
  Startflow* const paso0;
  int siguientes = 0;
  void cargarSiguienteElementoWizard() override { ++siguientes; }
  Eslabon* parentEslabon() const override { return paso0; }
  std::string_view claseEslabon() const override { return "Paso1Falso"; }
  CadenaElementos* comoCadenaElementos() override { return this; }
};

// On the sample house, so that the fresh step 0 a saved measure ends on rates the set; the building
// counts as tertiary unless a test makes it residential (the rating reads the project, not this).
class HuecosVentana : public modeltest::MuestraComplementoTest {
 protected:
  void SetUp() override {
    MuestraComplementoTest::SetUp();
    original = estado.objDatosEdificioOriginal;
    estado.objDatosEdificioOriginal = conPrograma("Terciario");
    // The window solutions are the sample catalogue's, with its glasses and frames.
    for (const char* tipo : {"Vidrio", "VidrioYMarco", "VidrioYMarcoTerciario"})
      ASSERT_TRUE(estado.solucionesHuecos.contains(orm::choiceOf<addon::TipoSolucion>(tipo).value())) << tipo;
    // Made as the new-set window makes it: its host group comes with its first rating.
    conjunto = &addon::nuevoConjunto("Ventanas", Value());
    conjunto->set(model::ConjuntoMedidaMejora::proyecto, proyectoDeConjuntos(estado));
    estado.listadoConjuntosMM = {conjunto};
    estado.conjunto = conjunto;
    // Products the host can rate a window with.
    vidrio = std::make_shared<addon::ProductoVidrio>();
    vidrio->nombre = "Bajo emisivo";
    vidrio->U = 1.1;
    vidrio->FS = 0.6;
    marco = std::make_shared<addon::ProductoMarco>();
    marco->nombre = "PVC";
    marco->U = 1.3;
    marco->porcentaje = 20.0;
    principal = frame::create(nullptr, "Norvane", [] {});
    principal->homeview->pestanaPpal->OnCargarStartflow();
    procesar();
    paso0 = abiertas<Startflow>().at(0);
  }
  void TearDown() override {
    prueba::cerrarTodas();
    MuestraComplementoTest::TearDown();
  }
  // The host's building with `programa` its own and in its initial data.
  Value conPrograma(const char* programa) const {
    Value edificio = core::deepCopy(original);
    edificio.object().set("programa", Value::bytes(programa));
    edificio.object().get("datosIniciales").object().set("programa", Value::bytes(programa));
    return edificio;
  }
  void residencial() { estado.objDatosEdificioOriginal = conPrograma("Residencial"); }
  // A new measure being added from step 1, as step 1 makes it.
  Paso1Falso* paso1ConMedidaNueva() {
    auto* p = new Paso1Falso(paso0);
    abrirModal(p);
    estado.medidaSeleccionada = &addon::nuevaMedidaMejoraHuecoFabricante({.conjunto = nullptr});
    return p;
  }
  // A measure of the set chosen for all orientations, opened to edit as step 0 opens it.
  MedidaFabricante& medidaEditada(const char* tipo) {
    MedidaFabricante& m = addon::nuevaMedidaMejoraHuecoFabricante({.conjunto = conjunto, .tipoSolucion = tipo});
    m.set(MedidaMejora::nombre, Value("Ventanas Norvane"));
    m.set(MedidaFabricante::vidrioSeleccionadoTodas, vidrio.get());
    m.set(MedidaFabricante::marcoSeleccionadoTodas, marco.get());
    m.set(MedidaFabricante::estanqueidadTodas, "Clase 4");
    estado.medidaSeleccionada = &m;
    crearMedidaSeleccionadaCopia(estado);
    return m;
  }
  // Step 3 opened to edit as step 0 opens it.
  Glazingflow* abrirEdicion(bool esResidencial) {
    abrirEdicionHuecos(*paso0, *paso0, esResidencial);
    procesar();
    return paso3();
  }
  static Glazingflow* paso3() {
    const auto p = abiertas<Glazingflow>();
    return p.size() == 1 ? p[0] : nullptr;
  }
  // Step 3 opened from step 1 on a new measure of the tertiary building (null when it did not open).
  Glazingflow* paso3Nuevo(Paso1Falso*& paso1) {
    paso1 = paso1ConMedidaNueva();
    abrirHuecosDesdePaso1(*paso1, *paso1);
    procesar();
    return paso3();
  }
  static PanelWizard3ParteEspecifica* panel(Glazingflow* g) { return g->panelEspecifico(); }
  static const ControlesFilaHuecos& fila(Glazingflow* g, const std::string& o) { return panel(g)->controles.at(o); }
  // Opens the picker of `boton`, chooses its line `linea` and confirms; the name of the line
  // chosen.
  static std::string elegirEnSelector(Imagebutton* boton, long linea) {
    pulsar(boton);
    const auto selectores = abiertas<WizardSeleccionProducto>();
    if (selectores.size() != 1u) {
      ADD_FAILURE() << "no picker open";
      return {};
    }
    WizardSeleccionProducto* w = selectores[0];
    EXPECT_TRUE(esModal(w));
    const std::string nombre = w->listadoProductos->GetItemText(linea).utf8_string();
    w->listadoProductos->SetItemState(linea, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    pulsar(w->panelBotones->buttonSiguiente);
    EXPECT_TRUE(abiertas<WizardSeleccionProducto>().empty());
    return nombre;
  }
  // A row given a glass and a frame through the picker where it offers a choice (else the only one
  // offered is taken already), and the airtightness class `clase`.
  static void completar(Glazingflow* g, const std::string& o, int clase = 0) {
    const ControlesFilaHuecos& c = fila(g, o);
    if (c.editarVidrioButton->IsShown()) elegirEnSelector(c.editarVidrioButton, 0);
    if (c.editarMarcoButton->IsShown()) elegirEnSelector(c.editarMarcoButton, 0);
    if (c.estanqueidadChoice->IsShown()) c.estanqueidadChoice->SetSelection(clase);
    procesar();
  }
  // No two controls shown on the panel overlap.
  static void sinSolapes(wxWindow* p) {
    std::vector<wxWindow*> vistos;
    for (wxWindow* w : p->GetChildren())
      if (w->IsShown() && w->GetSize().x > 0 && w->GetSize().y > 0) vistos.push_back(w);
    for (std::size_t i = 0; i < vistos.size(); ++i)
      for (std::size_t j = i + 1; j < vistos.size(); ++j)
        EXPECT_FALSE(vistos[i]->GetRect().Intersects(vistos[j]->GetRect()))
            << vistos[i]->GetName() << " «" << vistos[i]->GetLabel() << "» " << vistos[i]->GetRect().x << ","
            << vistos[i]->GetRect().y << " " << vistos[i]->GetRect().width << "x" << vistos[i]->GetRect().height
            << " and " << vistos[j]->GetName() << " «" << vistos[j]->GetLabel() << "» " << vistos[j]->GetRect().x << ","
            << vistos[j]->GetRect().y << " " << vistos[j]->GetRect().width << "x" << vistos[j]->GetRect().height;
  }
  // What the user reads, all of it in sight in the desktop's font: each shown field's and label's
  // text inside it (a field's own margins added), each shown control inside the step's visible body,
  // the step on the display. The sizes the panel is built with are the least.
  static void todoALaVista(Glazingflow* g) {
    const wxRect pantalla = wxDisplay(0U).GetClientArea();
    EXPECT_TRUE(pantalla.Contains(g->GetScreenRect()))
        << "the step at " << g->GetScreenRect().x << "," << g->GetScreenRect().y << " " << g->GetSize().x << "x"
        << g->GetSize().y;
    const wxRect visible(g->cuerpo->ClientToScreen(wxPoint(0, 0)), g->cuerpo->GetClientSize());
    for (wxWindow* w : panel(g)->GetChildren()) {
      if (!w->IsShown() || w->GetSize().x == 0 || w->GetSize().y == 0) continue;
      const std::string nombre = w->GetName().utf8_string() + " «" + w->GetLabel().utf8_string() + "»";
      EXPECT_TRUE(visible.Contains(w->GetScreenRect()))
          << nombre << " at " << w->GetScreenRect().x << "+" << w->GetSize().x << " beyond the body's "
          << visible.GetRight();
      if (const auto* t = dynamic_cast<const wxTextCtrl*>(w)) {
        EXPECT_LE(t->GetTextExtent(t->GetValue()).x + t->GetSizeFromTextSize(0).x, t->GetSize().x)
            << nombre << " shows «" << t->GetValue().utf8_string() << "»";
      }
      if (const auto* l = dynamic_cast<const wxStaticText*>(w)) {
        EXPECT_LE(l->GetTextExtent(l->GetLabel()).x, l->GetSize().x) << nombre;
      }
    }
  }
  // The step opens within the add-on's window from side to side, however wide its rows.
  void dentroDelComplemento(Glazingflow* g) const {
    const wxRect marco = principal->GetScreenRect();
    const wxRect paso = g->GetScreenRect();
    EXPECT_GE(paso.x, marco.x) << "the step at " << paso.x << "+" << paso.width << ", the add-on at " << marco.x << "+"
                               << marco.width;
    EXPECT_LE(paso.GetRight(), marco.GetRight())
        << "the step at " << paso.x << "+" << paso.width << ", the add-on at " << marco.x << "+" << marco.width;
  }
  // The keys the measure holds a glass, a frame and an airtightness for.
  static std::set<std::string> guardadas(const MedidaFabricante& m) {
    std::set<std::string> r;
    for (std::size_t k = 0; k < addon::kOrientacionesGuardadas.size(); ++k) {
      const auto& s = MedidaFabricante::seleccionesOrientacion[k];
      const bool v = m.vidrioElegido(s) != nullptr;
      const bool mc = m.marcoElegido(s) != nullptr;
      const bool e = m.value(*s.estanqueidad).isText() && !m.value(*s.estanqueidad).text().empty();
      EXPECT_EQ(v, mc) << addon::kOrientacionesGuardadas[k];
      EXPECT_EQ(v, e) << addon::kOrientacionesGuardadas[k];
      if (v) r.emplace(addon::kOrientacionesGuardadas[k]);
    }
    return r;
  }

  Value original;
  addon::ConjuntoComplemento* conjunto = nullptr;
  std::shared_ptr<addon::ProductoVidrio> vidrio;
  std::shared_ptr<addon::ProductoMarco> marco;
  FrameFabricante* principal = nullptr;
  Startflow* paso0 = nullptr;
};

TEST_F(HuecosVentana, FromStepOneOnATertiaryBuildingStepThreeOpensModalAndAddsTheMeasure) {
  Paso1Falso* paso1 = paso1ConMedidaNueva();
  abrirHuecosDesdePaso1(*paso1, *paso1);
  procesar();
  Glazingflow* g = paso3();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(abiertas<Wizard2_Huecos>().empty());
  // 1000 × 720 at least: wider where the desktop's font needs it.
  EXPECT_GE(g->GetSize().x, 1000);
  EXPECT_GE(g->GetSize().y, 720);
  EXPECT_EQ(g->GetTitle().utf8_string(), "Definición de la solución Norvane");
  EXPECT_TRUE(g->creandoMedida);
  EXPECT_EQ(g->parentEslabon(), paso1);
  EXPECT_EQ(g->cuerpo->parent, g);
  EXPECT_TRUE(g->cuerpo->creandoMedida);
  EXPECT_EQ(g->panelEspecifico()->parent, g->cuerpo);
  EXPECT_TRUE(esModal(g));
  MedidaFabricante* m = estado.medidaSeleccionada;
  EXPECT_EQ(m->value(MedidaFabricante::tipoSolucion), Value("VidrioYMarcoTerciario"));
  // Loaded: a measure in a set without window measures starts on the choice for all orientations.
  EXPECT_TRUE(panel(g)->opcion1RadioButton->GetValue());
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(g), "huecos_paso3.png"));

  {
    Contestador contestador({wxID_OK});
    pulsar(g->panelBotones->buttonSiguiente);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
    EXPECT_EQ(contestador.vistas[0].mensaje,
              "Revise los siguientes campos: \n    - Seleccione el vidrio\n    - "
              "Seleccione el marco\n    - Estanqueidad");
  }
  EXPECT_EQ(paso3(), g) << "the step stays";
  EXPECT_TRUE(conjunto->medidasConjuntoHuecos().empty());

  completar(g, "Todas");
  pulsar(g->panelBotones->buttonSiguiente);
  EXPECT_EQ(paso3(), nullptr);
  EXPECT_EQ(paso1->siguientes, 1);
  EXPECT_TRUE(vivo(paso1));
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{m});
  EXPECT_EQ(m->get(MedidaMejora::huecosSurCheck), true);
}

TEST_F(HuecosVentana, FromStepOneOnAResidentialBuildingStepTwoChoosesTheTypeAndBothStepsGo) {
  residencial();
  Paso1Falso* paso1 = paso1ConMedidaNueva();
  abrirHuecosDesdePaso1(*paso1, *paso1);
  procesar();
  EXPECT_EQ(paso3(), nullptr);
  const auto pasos2 = abiertas<Wizard2_Huecos>();
  ASSERT_EQ(pasos2.size(), 1u);
  Wizard2_Huecos* w2 = pasos2[0];
  EXPECT_TRUE(esModal(w2));
  EXPECT_EQ(w2->parentEslabon(), paso1);
  EXPECT_TRUE(w2->cuerpo->radioVidrioYMarco->GetValue()) << "a new measure starts on glass and frame";
  w2->cuerpo->radioVidrio->SetValue(true);
  pulsar(w2->panelBotones->buttonSiguiente);
  Glazingflow* g = paso3();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->parentEslabon(), w2);
  EXPECT_TRUE(g->creandoMedida);
  EXPECT_TRUE(esModal(g));
  EXPECT_EQ(estado.medidaSeleccionada->value(MedidaFabricante::tipoSolucion), Value("Vidrio"));

  completar(g, "Todas");
  pulsar(g->panelBotones->buttonSiguiente);
  EXPECT_EQ(paso3(), nullptr);
  EXPECT_TRUE(abiertas<Wizard2_Huecos>().empty());
  EXPECT_EQ(paso1->siguientes, 1);
  EXPECT_EQ(conjunto->medidasConjuntoHuecos().size(), 1u);
}

// An opening the measure's glass and frame would make worse («Ventana Norte», given a better one than
// any of the catalogue's) is left as it is, and the step says which and why before it goes: the
// measure then acts, and is priced, on the others alone.
TEST_F(HuecosVentana, AnOpeningTheMeasureWouldMakeWorseIsLeftAndTheStepSaysWhichAndWhy) {
  model::Hueco* norte = nullptr;
  for (model::Hueco* h : proyectoDeConjuntos(estado)->related(model::Proyecto::huecos))
    if (h->getOr(model::Hueco::nombre, "") == "Ventana Norte") norte = h;
  ASSERT_NE(norte, nullptr);
  norte->set(model::Hueco::UvidrioConocido, Value(0.5));
  norte->set(model::Hueco::UmarcoConocido, Value(0.8));
  const std::string antes = core::num::fixed(norte->Uhueco(), 2);

  Paso1Falso* paso1 = nullptr;
  Glazingflow* g = paso3Nuevo(paso1);
  ASSERT_NE(g, nullptr);
  MedidaFabricante& m = *estado.medidaSeleccionada;
  m.set(MedidaMejora::nombre, Value("Ventana nueva"));
  completar(g, "Todas");
  {
    Contestador contestador({wxID_OK});
    pulsar(g->panelBotones->buttonSiguiente);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
    const std::string& texto = contestador.vistas[0].mensaje;
    EXPECT_TRUE(texto.starts_with("La medida «Ventana nueva» deja como están estos huecos, porque con el vidrio y el "
                                  "marco elegidos su transmitancia no bajaría: «Ventana Norte», de " +
                                  antes + " a "))
        << texto;
    EXPECT_TRUE(texto.ends_with(" W/m²K.")) << texto;
  }
  EXPECT_EQ(paso3(), nullptr) << "the step goes once it has said it";
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{&m});
  const std::vector<orm::Model*> huecos = m.registrosElementos();
  EXPECT_FALSE(huecos.empty());
  EXPECT_EQ(std::find(huecos.begin(), huecos.end(), norte), huecos.end());
}

// The orientations another window measure of the set covers get no row; the check says so of a
// measure that would cover one.
TEST_F(HuecosVentana, OrientationsOfAnotherMeasureOfTheSetGetNoRowAndTheCheckShowsTheClash) {
  MedidaFabricante& otra =
      addon::nuevaMedidaMejoraHuecoFabricante({.conjunto = conjunto, .tipoSolucion = "VidrioYMarco"});
  otra.set(MedidaFabricante::vidrioSeleccionadoNO, vidrio.get());
  otra.set(MedidaFabricante::vidrioSeleccionadoSur, vidrio.get());
  Paso1Falso* paso1 = paso1ConMedidaNueva();
  abrirHuecosDesdePaso1(*paso1, *paso1);
  procesar();
  Glazingflow* g = paso3();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(panel(g)->opcion1RadioButton->IsShown()) << "a new measure in a set with window measures";
  EXPECT_TRUE(panel(g)->opcion2RadioButton->GetValue());
  EXPECT_FALSE(panel(g)->controles.contains("Sur"));
  EXPECT_FALSE(panel(g)->controles.contains("NO"));
  EXPECT_EQ(paso1->siguientes, 0);
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{&otra});
  estado.medidaSeleccionada->set(MedidaFabricante::vidrioSeleccionadoNO, vidrio.get());
  Contestador contestador({wxID_OK});
  EXPECT_FALSE(g->OnComprobarMedidaMejora());
  ASSERT_EQ(contestador.vistas.size(), 1u);
  EXPECT_EQ(contestador.vistas[0].mensaje,
            "Ya se ha definido una medida de mejora que afecta a NO. No se "
            "puede definir otra en el mismo conjunto.");
  EXPECT_TRUE(esModal(g));
}

TEST_F(HuecosVentana, EditingOnATertiaryBuildingSavesInPlaceAndComesBackToAFreshStepZero) {
  MedidaFabricante& m = medidaEditada("VidrioYMarcoTerciario");
  Glazingflow* g = abrirEdicion(false);
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->creandoMedida);
  EXPECT_FALSE(g->cuerpo->creandoMedida);
  EXPECT_EQ(g->parentEslabon(), paso0);
  // The measure's choices are loaded, a glass off the offer included; Continue takes them as they
  // are.
  EXPECT_TRUE(panel(g)->opcion1RadioButton->GetValue());
  EXPECT_EQ(panel(g)->modelo->fila("Todas").vidrioSeleccionado, vidrio.get());
  EXPECT_EQ(fila(g, "Todas").vidrioTextCtrl->GetValue().utf8_string(), "Bajo emisivo");
  EXPECT_EQ(fila(g, "Todas").marcoTextCtrl->GetValue().utf8_string(), "PVC");
  EXPECT_EQ(fila(g, "Todas").estanqueidadChoice->GetStringSelection().utf8_string(), "Clase 4");
  pulsar(g->panelBotones->buttonSiguiente);
  EXPECT_EQ(paso3(), nullptr);
  EXPECT_FALSE(vivo(paso0));
  const auto pasos0 = abiertas<Startflow>();
  ASSERT_EQ(pasos0.size(), 1u);
  EXPECT_TRUE(esModal(pasos0[0]));
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{&m});
}

TEST_F(HuecosVentana, EditingOnAResidentialBuildingOpensStepTwoUnderStepThreeAndContinueClosesAllThree) {
  residencial();
  (void)medidaEditada("VidrioYMarco");
  abrirEdicionHuecos(*paso0, *paso0, true);
  procesar();
  const auto pasos2 = abiertas<Wizard2_Huecos>();
  ASSERT_EQ(pasos2.size(), 1u);
  Glazingflow* g = paso3();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(pasos2[0]->IsShown());
  EXPECT_FALSE(pasos2[0]->creandoMedida);
  EXPECT_EQ(g->parentEslabon(), pasos2[0]);
  EXPECT_TRUE(esModal(g));
  pulsar(g->panelBotones->buttonSiguiente);
  EXPECT_EQ(paso3(), nullptr);
  EXPECT_TRUE(abiertas<Wizard2_Huecos>().empty());
  EXPECT_FALSE(vivo(paso0));
  ASSERT_EQ(abiertas<Startflow>().size(), 1u);
  EXPECT_TRUE(esModal(abiertas<Startflow>()[0]));
}

TEST_F(HuecosVentana, CancelAskedAndRefusedLeavesEverythingAsItWas) {
  MedidaFabricante& m = medidaEditada("VidrioYMarcoTerciario");
  Glazingflow* g = abrirEdicion(false);
  ASSERT_NE(g, nullptr);
  Contestador contestador({wxID_NO});
  g->Close();
  procesar();
  ASSERT_EQ(contestador.vistas.size(), 1u);
  EXPECT_EQ(contestador.vistas[0].mensaje, kPreguntaSalirMedida);
  EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
  EXPECT_EQ(paso3(), g);
  EXPECT_TRUE(vivo(paso0));
  EXPECT_EQ(estado.medidaSeleccionada, &m);
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{&m});
}

// A confirmed cancel of an edit puts the undo copy back; of a new measure, undoes nothing; both
// open a fresh step 0 and destroy every frame below the main tab.
TEST_F(HuecosVentana, CancelConfirmedRestoresAnEditAndDestroysTheChainBelowTheMainTab) {
  MedidaFabricante& m = medidaEditada("VidrioYMarcoTerciario");
  MedidaFabricante* copia = estado.medidaSeleccionadaCopia;
  Glazingflow* g = abrirEdicion(false);
  ASSERT_NE(g, nullptr);
  m.set(MedidaFabricante::vidrioSeleccionadoTodas, Value());
  {
    Contestador contestador({wxID_YES});
    g->Close();
    procesar();
  }
  EXPECT_EQ(paso3(), nullptr);
  EXPECT_FALSE(vivo(paso0));
  ASSERT_EQ(abiertas<Startflow>().size(), 1u);
  Startflow* nuevo = abiertas<Startflow>()[0];
  EXPECT_TRUE(esModal(nuevo));
  EXPECT_EQ(estado.medidaSeleccionada, copia);
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{copia});
  EXPECT_EQ(copia->vidrioElegido(MedidaFabricante::seleccionesOrientacion[9]), vidrio.get());

  // A new measure on a residential building: step 3, step 2, step 1 and step 0 go.
  paso0 = nuevo;
  residencial();
  Paso1Falso* paso1 = paso1ConMedidaNueva();
  abrirHuecosDesdePaso1(*paso1, *paso1);
  procesar();
  pulsar(abiertas<Wizard2_Huecos>().at(0)->panelBotones->buttonSiguiente);
  g = paso3();
  ASSERT_NE(g, nullptr);
  {
    Contestador contestador({wxID_YES});
    g->Close();
    procesar();
  }
  EXPECT_EQ(paso3(), nullptr);
  EXPECT_TRUE(abiertas<Wizard2_Huecos>().empty());
  EXPECT_TRUE(abiertas<Paso1Falso>().empty());
  EXPECT_FALSE(vivo(nuevo));
  ASSERT_EQ(abiertas<Startflow>().size(), 1u);
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{copia});
}

// A step opened on a chain it cannot leave by (editing, over a step-1 frame) says so and saves or
// undoes nothing.
TEST_F(HuecosVentana, AChainThatCannotBeLeftSavesAndUndoesNothing) {
  MedidaFabricante& m = medidaEditada("VidrioYMarcoTerciario");
  m.set(MedidaMejora::conjunto, nullptr);
  auto* paso1 = new Paso1Falso(paso0);
  abrirModal(paso1);
  auto* g = new Glazingflow(paso1, paso1, false);
  g->panelEspecifico()->cargarDatos();
  abrirModal(g);
  procesar();
  {
    Contestador contestador({wxID_OK});
    pulsar(g->panelBotones->buttonSiguiente);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_NE(contestador.vistas[0].mensaje.find("no la pestaña principal"), std::string::npos)
        << contestador.vistas[0].mensaje;
  }
  EXPECT_EQ(paso3(), g);
  EXPECT_TRUE(conjunto->medidasConjuntoHuecos().empty());
  EXPECT_EQ(m.get(MedidaMejora::huecosSurCheck), false) << "not finished";
  EXPECT_TRUE(esModal(g));
}

// The residential step 2 of an edited glass-only measure starts on its type; its Back gives
// modality back to step 1 and changes nothing.
TEST_F(HuecosVentana, StepTwoShowsTheMeasuresTypeAndBackClosesOnlyIt) {
  residencial();
  Paso1Falso* paso1 = paso1ConMedidaNueva();
  estado.medidaSeleccionada->set(MedidaFabricante::tipoSolucion, "Vidrio");
  abrirHuecosDesdePaso1(*paso1, *paso1);
  procesar();
  Wizard2_Huecos* w2 = abiertas<Wizard2_Huecos>().at(0);
  EXPECT_EQ(w2->GetTitle().utf8_string(), "Definición de la solución Norvane");
  EXPECT_TRUE(w2->cuerpo->radioVidrio->GetValue());
  EXPECT_EQ(w2->cuerpo->tipoElegido(), "Vidrio");
  EXPECT_EQ(w2->cuerpo->radioVidrioYMarco->tipo, "VidrioYMarco");
  pulsar(w2->panelBotones->buttonAnterior);
  EXPECT_TRUE(abiertas<Wizard2_Huecos>().empty());
  EXPECT_TRUE(esModal(paso1));
  EXPECT_EQ(paso1->siguientes, 0);
  EXPECT_TRUE(conjunto->medidasConjuntoHuecos().empty());
}

// Back closes step 3 only and gives modality back to the window under it.
TEST_F(HuecosVentana, BackClosesOnlyStepThree) {
  Paso1Falso* paso1 = paso1ConMedidaNueva();
  abrirHuecosDesdePaso1(*paso1, *paso1);
  procesar();
  pulsar(paso3()->panelBotones->buttonAnterior);
  EXPECT_EQ(paso3(), nullptr);
  EXPECT_TRUE(vivo(paso1));
  EXPECT_TRUE(esModal(paso1));
  EXPECT_EQ(paso1->siguientes, 0);
}

// For all orientations: the "Todas" row alone, its glass and frame taken in the picker, its values
// shown; Continue writes the choice for all orientations and nothing per orientation.
TEST_F(HuecosVentana, ForAllOrientationsThePickedGlassAndFrameAreShownAndSavedForAll) {
  Paso1Falso* paso1 = nullptr;
  Glazingflow* g = paso3Nuevo(paso1);
  ASSERT_NE(g, nullptr);
  PanelWizard3ParteEspecifica* p = panel(g);
  EXPECT_TRUE(p->opcion1RadioButton->IsShown());
  EXPECT_TRUE(p->opcion1RadioButton->GetValue());
  EXPECT_FALSE(p->opcion2RadioButton->IsShown());
  EXPECT_FALSE(p->opcion2RadioButton->IsEnabled());
  for (const auto& [o, c] : p->controles) {
    SCOPED_TRACE(o);
    for (wxWindow* w : c.todos()) {
      const auto* conClave = dynamic_cast<const Textfield*>(w);
      if (conClave != nullptr) { EXPECT_EQ(conClave->stringId, wxString::FromUTF8(o)); }
    }
    if (o != "Todas") { EXPECT_FALSE(c.vidrioTextCtrl->IsShown()) << "the per-orientation rows wait"; }
  }
  const ControlesFilaHuecos& todas = fila(g, "Todas");
  EXPECT_EQ(todas.orientacionCheckBox->GetSize(), wxSize(0, 0));
  EXPECT_FALSE(todas.vidrioTextCtrl->IsEnabled()) << "the values only show";
  ASSERT_TRUE(todas.editarVidrioButton->IsShown());
  ASSERT_TRUE(todas.editarMarcoButton->IsShown());
  EXPECT_FALSE(todas.masInfoVidrioButton->IsShown()) << "no glass yet";

  const std::string vidrioElegido = elegirEnSelector(todas.editarVidrioButton, 1);
  const std::string marcoElegido = elegirEnSelector(todas.editarMarcoButton, 1);
  todas.estanqueidadChoice->SetStringSelection("Clase 3");
  procesar();
  EXPECT_TRUE(esModal(g)) << "the picker handed modality back to the step";
  EXPECT_FALSE(paso1->IsEnabled());
  const FilaPanelHuecos& f = p->modelo->fila("Todas");
  ASSERT_NE(f.vidrioSeleccionado, nullptr);
  ASSERT_NE(f.marcoSeleccionado, nullptr);
  EXPECT_EQ(todas.vidrioTextCtrl->GetValue().utf8_string(), vidrioElegido);
  EXPECT_EQ(todas.marcoTextCtrl->GetValue().utf8_string(), marcoElegido);
  EXPECT_EQ(todas.UvidrioTextCtrl->GetValue().utf8_string(), f.UvidrioTextCtrl.texto);
  EXPECT_FALSE(todas.UvidrioTextCtrl->GetValue().empty());
  EXPECT_FALSE(todas.factorSolarTextCtrl->GetValue().empty());
  EXPECT_FALSE(todas.UventanaTextCtrl->GetValue().empty());
  EXPECT_TRUE(todas.masInfoVidrioButton->IsShown());
  EXPECT_TRUE(todas.masInfoMarcoButton->IsShown());
  sinSolapes(p);
  // Wider than the step in the desktop's font: the body scrolls to every control.
  EXPECT_GE(g->cuerpo->GetVirtualSize().x, p->GetSize().x);
  EXPECT_GE(g->cuerpo->GetVirtualSize().x, todas.UventanaTextCtrl->GetRect().GetRight());
  todoALaVista(g);
  dentroDelComplemento(g);
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(g), "vidrios_todas.png"));

  pulsar(g->panelBotones->buttonSiguiente);
  EXPECT_EQ(paso3(), nullptr);
  MedidaFabricante& m = *estado.medidaSeleccionada;
  EXPECT_EQ(guardadas(m), (std::set<std::string>{"Todas"}));
  const auto& sTodas = MedidaFabricante::seleccionesOrientacion[9];
  EXPECT_EQ(m.vidrioElegido(sTodas)->nombre, vidrioElegido);
  EXPECT_EQ(m.marcoElegido(sTodas)->nombre, marcoElegido);
  EXPECT_EQ(m.value(*sTodas.estanqueidad), Value("Clase 3"));
}

// The orientations' ticks are labelled with the host's own translation of their keys: a host set to
// Catalan gives the Catalan words; the "Todas" row has no label.
TEST_F(HuecosVentana, TheOrientationTicksAreLabelledByTheHostsTranslation) {
  host.fijaIdioma("ca");
  Paso1Falso* paso1 = nullptr;
  Glazingflow* g = paso3Nuevo(paso1);
  ASSERT_NE(g, nullptr);
  const std::map<std::string, std::string> catalan = {{"Norte", "Nord"}, {"NE", "NE"},   {"Este", "Est"},
                                                      {"SE", "SE"},      {"Sur", "Sud"}, {"SO", "SO"},
                                                      {"Oeste", "Oest"}, {"NO", "NO"},   {"Lucernarios", "Lluernes"}};
  int filas = 0;
  for (const auto& [o, c] : panel(g)->controles) {
    SCOPED_TRACE(o);
    if (o == "Todas") {
      EXPECT_TRUE(c.orientacionCheckBox->GetLabel().empty());
      continue;
    }
    ASSERT_TRUE(catalan.count(o));
    EXPECT_EQ(c.orientacionCheckBox->GetLabel().utf8_string(), catalan.at(o));
    ++filas;
  }
  EXPECT_GT(filas, 0) << "the sample house has rows by orientation";
}

// Per orientation: a new measure in a set that has a window measure; two rows ticked, each given a
// glass and a frame in the picker and an airtightness class; Continue writes exactly those rows,
// and reopening the measure shows the same choices.
class HuecosPorOrientacion : public HuecosVentana, public testing::WithParamInterface<bool> {};

TEST_P(HuecosPorOrientacion, TwoTickedRowsAreWhatContinueSavesAndReopeningShowsThem) {
  const bool esResidencial = GetParam();
  if (esResidencial) residencial();
  // The sample catalogue offers the tertiary house glasses for one orientation only: the solar-control
  // glass is offered for every orientation besides.
  for (const auto& v : estado.listadoVidriosTerciario) {
    if (v->nombre != "Control solar") continue;
    for (std::string_view o : kOrientacionesCasilla) {
      auto regla = std::make_shared<addon::CaracteristicasSeleccionVidrioTerciario>();
      regla->zonaClimatica = "D3";
      regla->orientacion = std::string(o);
      regla->porcentajeMinimo = 0.0;
      regla->porcentajeMaximo = 100.0;
      v->listadoSeleccionSegunCaracteristicas.push_back(regla);
    }
  }
  // Another measure of the set, on an orientation the house has no window in.
  MedidaFabricante& otra =
      addon::nuevaMedidaMejoraHuecoFabricante({.conjunto = conjunto, .tipoSolucion = "VidrioYMarco"});
  otra.set(MedidaFabricante::vidrioSeleccionadoSE, vidrio.get());
  Paso1Falso* paso1 = paso1ConMedidaNueva();
  abrirHuecosDesdePaso1(*paso1, *paso1);
  procesar();
  if (esResidencial) pulsar(abiertas<Wizard2_Huecos>().at(0)->panelBotones->buttonSiguiente);
  Glazingflow* g = paso3();
  ASSERT_NE(g, nullptr);
  PanelWizard3ParteEspecifica* p = panel(g);
  EXPECT_FALSE(p->opcion1RadioButton->IsShown());
  EXPECT_TRUE(p->opcion2RadioButton->GetValue());
  EXPECT_TRUE(p->vacioText->IsShown());
  // The rows with glasses on offer: the two first are ticked.
  std::vector<std::string> marcadas;
  for (const FilaPanelHuecos& f : p->modelo->filas())
    if (f.orientacion != "Todas" && !f.listadoVidrios.empty() && marcadas.size() < 2) marcadas.push_back(f.orientacion);
  ASSERT_EQ(marcadas.size(), 2u) << "the sample house offers glasses for two orientations";
  for (const auto& [o, c] : p->controles) {
    if (o == "Todas") continue;
    SCOPED_TRACE(o);
    EXPECT_TRUE(c.orientacionCheckBox->IsShown());
    EXPECT_EQ(c.orientacionCheckBox->GetLabel().utf8_string(), o);
    EXPECT_FALSE(c.vidrioTextCtrl->IsShown()) << "unticked: its tick alone";
  }
  EXPECT_FALSE(p->vidrioTituloPorOrientacion->IsShown()) << "no row ticked";
  for (const std::string& o : marcadas) {
    const ControlesFilaHuecos& c = fila(g, o);
    c.orientacionCheckBox->SetValue(true);
    wxCommandEvent tic(wxEVT_CHECKBOX, c.orientacionCheckBox->GetId());
    tic.SetEventObject(c.orientacionCheckBox);
    tic.SetInt(1);
    c.orientacionCheckBox->GetEventHandler()->ProcessEvent(tic);
    procesar();
    EXPECT_TRUE(c.vidrioTextCtrl->IsShown());
    completar(g, o, 2);
    EXPECT_FALSE(c.vidrioTextCtrl->GetValue().empty()) << o;
    EXPECT_FALSE(c.marcoTextCtrl->GetValue().empty()) << o;
    EXPECT_FALSE(c.UventanaTextCtrl->GetValue().empty()) << o;
  }
  EXPECT_TRUE(p->vidrioTituloPorOrientacion->IsShown());
  EXPECT_EQ(p->aspectoTituloPorOrientacion->IsShown(), !esResidencial);
  EXPECT_FALSE(fila(g, "Todas").vidrioTextCtrl->IsShown());
  sinSolapes(p);
  // The tertiary table's aspects made it wider than the step as first built, and wider than the
  // add-on's window.
  todoALaVista(g);
  dentroDelComplemento(g);
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(g),
                                     esResidencial ? "vidrios_orientaciones.png" : "vidrios_terciario.png"));
  std::map<std::string, std::string> vidrios, marcos;
  for (const std::string& o : marcadas) {
    vidrios[o] = fila(g, o).vidrioTextCtrl->GetValue().utf8_string();
    marcos[o] = fila(g, o).marcoTextCtrl->GetValue().utf8_string();
  }

  pulsar(g->panelBotones->buttonSiguiente);
  ASSERT_EQ(paso3(), nullptr);
  MedidaFabricante& m = *estado.medidaSeleccionada;
  EXPECT_EQ(guardadas(m), (std::set<std::string>(marcadas.begin(), marcadas.end())));
  for (std::size_t k = 0; k < addon::kOrientacionesGuardadas.size(); ++k) {
    const std::string o(addon::kOrientacionesGuardadas[k]);
    if (!vidrios.contains(o)) continue;
    const auto& sel = MedidaFabricante::seleccionesOrientacion[k];
    EXPECT_EQ(m.vidrioElegido(sel)->nombre, vidrios[o]);
    EXPECT_EQ(m.marcoElegido(sel)->nombre, marcos[o]);
    EXPECT_EQ(m.value(*sel.estanqueidad), Value("Clase 4"));
  }
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), (std::vector<MedidaMejora*>{&otra, &m}));

  // Reopened to redefine it, from a fresh step 0.
  paso0 = abiertas<Startflow>().at(0);
  estado.medidaSeleccionada = &m;
  crearMedidaSeleccionadaCopia(estado);
  abrirEdicionHuecos(*paso0, *paso0, esResidencial);
  procesar();
  g = paso3();
  ASSERT_NE(g, nullptr);
  p = panel(g);
  EXPECT_TRUE(p->opcion2RadioButton->GetValue());
  for (const auto& [o, c] : p->controles) {
    if (o == "Todas") continue;
    SCOPED_TRACE(o);
    const bool marcada = vidrios.contains(o);
    EXPECT_EQ(c.orientacionCheckBox->GetValue(), marcada);
    EXPECT_EQ(c.vidrioTextCtrl->IsShown(), marcada);
    if (!marcada) continue;
    EXPECT_EQ(c.vidrioTextCtrl->GetValue().utf8_string(), vidrios[o]);
    EXPECT_EQ(c.marcoTextCtrl->GetValue().utf8_string(), marcos[o]);
    EXPECT_EQ(c.estanqueidadChoice->GetStringSelection().utf8_string(), "Clase 4");
  }
  sinSolapes(p);
}

INSTANTIATE_TEST_SUITE_P(Programas, HuecosPorOrientacion, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Residencial" : "Terciario"; });

// On a tertiary building the "Todas" row's aspects come from its glasses, in the code page's byte
// order ("Ácido" after "Reflectante": its accented first letter is above every plain one) and
// without an entry for the glass of no aspect, which is on offer until an aspect is chosen and,
// picked, selects none. Each aspect that leaves a single glass takes it, U and g shown as the
// catalogue's REAL cells hold them (the plain glass's U, written 1, as 1.0).
TEST_F(HuecosVentana, AnAspectWithOneGlassTakesIt) {
  Paso1Falso* paso1 = nullptr;
  Glazingflow* g = paso3Nuevo(paso1);
  ASSERT_NE(g, nullptr);
  const ControlesFilaHuecos& todas = fila(g, "Todas");
  ASSERT_TRUE(todas.aspectoChoice->IsShown());
  EXPECT_TRUE(panel(g)->aspectoTitulo->IsShown());
  std::vector<std::string> aspectos;
  for (unsigned i = 0; i < todas.aspectoChoice->GetCount(); ++i)
    aspectos.push_back(todas.aspectoChoice->GetString(i).utf8_string());
  EXPECT_EQ(aspectos, (std::vector<std::string>{"Neutro", "Reflectante", "Ácido"}));
  const auto ofrecidos = [&] {
    std::vector<std::string> r;
    for (const addon::ProductoVidrio* v : panel(g)->modelo->fila("Todas").listadoVidrios) r.push_back(v->nombre);
    return r;
  };
  EXPECT_EQ(ofrecidos(),
            (std::vector<std::string>{"Control solar", "Mate al ácido", "Doble bajo emisivo", "Doble incoloro"}));
  ASSERT_TRUE(todas.editarVidrioButton->IsShown());
  EXPECT_EQ(elegirEnSelector(todas.editarVidrioButton, 3), "Doble incoloro");
  EXPECT_EQ(todas.vidrioTextCtrl->GetValue().utf8_string(), "Doble incoloro");
  EXPECT_EQ(todas.UvidrioTextCtrl->GetValue().utf8_string(), "1.0");
  EXPECT_EQ(todas.factorSolarTextCtrl->GetValue().utf8_string(), "0.7");
  EXPECT_EQ(todas.aspectoChoice->GetSelection(), wxNOT_FOUND) << "a glass of no aspect selects none";
  EXPECT_EQ(todas.aspectoChoice->GetCount(), 3u);
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(g), "vidrios_sin_aspecto.png"));

  const struct {
    const char* aspecto;
    const char* vidrio;
    const char* U;
    const char* g;
    const char* captura = nullptr;  // the picture written once the aspect is checked
  } casos[] = {
      {"Reflectante", "Control solar", "1.0", "0.35"},
      {"Ácido", "Mate al ácido", "1.4", "0.45", "vidrios_aspectos.png"},
      // The premium triple glass is not on offer to a plain set.
      {"Neutro", "Doble bajo emisivo", "1.1", "0.6"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.aspecto);
    todas.aspectoChoice->SetStringSelection(wxString::FromUTF8(c.aspecto));
    wxCommandEvent eleccion(wxEVT_CHOICE, todas.aspectoChoice->GetId());
    eleccion.SetEventObject(todas.aspectoChoice);
    todas.aspectoChoice->GetEventHandler()->ProcessEvent(eleccion);
    procesar();
    EXPECT_EQ(ofrecidos(), std::vector<std::string>{c.vidrio}) << "the glass of no aspect is gone";
    EXPECT_EQ(todas.vidrioTextCtrl->GetValue().utf8_string(), c.vidrio);
    EXPECT_EQ(todas.UvidrioTextCtrl->GetValue().utf8_string(), c.U);
    EXPECT_EQ(todas.factorSolarTextCtrl->GetValue().utf8_string(), c.g);
    EXPECT_FALSE(todas.editarVidrioButton->IsShown()) << "one glass left: nothing to pick";
    EXPECT_EQ(todas.aspectoChoice->GetStringSelection().utf8_string(), c.aspecto);
    sinSolapes(panel(g));
    if (c.captura) { ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(g), c.captura)); }
  }
}

// The more-information buttons open the sheet of the row's very product; without one, the notice. A
// picker left by Back changes nothing and hands modality back to the step alone.
TEST_F(HuecosVentana, DataSheetsOfTheRowsProductsAndAPickerLeftWithoutChoice) {
  Paso1Falso* paso1 = nullptr;
  Glazingflow* g = paso3Nuevo(paso1);
  ASSERT_NE(g, nullptr);
  const ControlesFilaHuecos& todas = fila(g, "Todas");
  {
    Contestador contestador({wxID_OK});
    pulsar(todas.masInfoMarcoButton);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, "Debe seleccionar un marco");
    EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
  }
  EXPECT_TRUE(abiertas<CaracteristicasProducto>().empty());

  elegirEnSelector(todas.editarVidrioButton, 0);
  const addon::ProductoVidrio* v = panel(g)->modelo->fila("Todas").vidrioSeleccionado;
  ASSERT_NE(v, nullptr);
  pulsar(todas.masInfoVidrioButton);
  const auto fichas = abiertas<CaracteristicasProducto>();
  ASSERT_EQ(fichas.size(), 1u);
  EXPECT_EQ(fichas[0]->producto.nombreCabecera, v->nombreCompleto);
  EXPECT_TRUE(esModal(fichas[0]));
  fichas[0]->Close();
  procesar();
  EXPECT_TRUE(esModal(g));

  pulsar(todas.editarVidrioButton);
  ASSERT_EQ(abiertas<WizardSeleccionProducto>().size(), 1u);
  WizardSeleccionProducto* w = abiertas<WizardSeleccionProducto>()[0];
  EXPECT_EQ(w->elegida(), 0u) << "the row's glass marked";
  w->listadoProductos->SetItemState(w->listadoProductos->GetItemCount() - 1, wxLIST_STATE_SELECTED,
                                    wxLIST_STATE_SELECTED);
  pulsar(w->panelBotones->buttonAnterior);
  EXPECT_TRUE(abiertas<WizardSeleccionProducto>().empty());
  EXPECT_EQ(panel(g)->modelo->fila("Todas").vidrioSeleccionado, v);
  EXPECT_EQ(todas.vidrioTextCtrl->GetValue().utf8_string(), v->nombre);
  EXPECT_TRUE(esModal(g));
  EXPECT_FALSE(paso1->IsEnabled());
}

// The panel's sizer tree as built: the four items of the root with the 1 to 10 share, the "Todas"
// row outside the table (its tick field in the panel's own sizer, which no sizer holds), each
// orientation's controls in its own row of every sub-sizer of the table, in the panel's order, and
// the struts, which keep every row 35 pixels high exactly while the blank label shows.
TEST_F(HuecosVentana, TheSizerTreePutsEachRowInItsCellsAndTheStrutsFollowTheBlankLabel) {
  MedidaFabricante& otra =
      addon::nuevaMedidaMejoraHuecoFabricante({.conjunto = conjunto, .tipoSolucion = "VidrioYMarco"});
  otra.set(MedidaFabricante::vidrioSeleccionadoSE, vidrio.get());
  Paso1Falso* paso1 = nullptr;
  Glazingflow* g = paso3Nuevo(paso1);
  ASSERT_NE(g, nullptr);
  PanelWizard3ParteEspecifica* p = panel(g);
  EXPECT_EQ(p->GetSizer(), p->boxSizerPpal);
  const wxSizerItemList& raiz = p->boxSizerPpal->GetChildren();
  ASSERT_EQ(raiz.size(), 4u);
  EXPECT_EQ(raiz[0]->GetWindow(), p->opcion1RadioButton);
  EXPECT_EQ(raiz[1]->GetSizer(), p->gridBagSizerProductos);
  EXPECT_EQ(raiz[2]->GetWindow(), p->opcion2RadioButton);
  EXPECT_EQ(raiz[3]->GetSizer(), p->gridBarSizerProductosPorOrientacion);
  EXPECT_EQ(raiz[1]->GetProportion(), 1);
  EXPECT_EQ(raiz[3]->GetProportion(), 10);
  EXPECT_EQ(raiz[3]->GetBorder(), 0);
  EXPECT_FALSE(p->opcion2RadioButton->IsShown());
  EXPECT_FALSE(p->opcion2RadioButton->IsEnabled());

  const ControlesFilaHuecos& todas = fila(g, "Todas");
  EXPECT_EQ(todas.orientacionCheckBox->GetContainingSizer(), p->gridBagSizerProductos0.get());
  EXPECT_EQ(p->gridBagSizerProductos->FindItem(p->gridBagSizerProductos0.get()), nullptr);
  EXPECT_EQ(p->gridBagSizerProductos01->GetItemPosition(todas.aspectoChoice), wxGBPosition(1, 0));
  EXPECT_EQ(p->gridBagSizerProductos2->GetItemSpan(p->marcoTitulo), wxGBSpan(1, 4));
  EXPECT_EQ(p->gridBagSizerProductos3->GetItemSpan(todas.estanqueidadChoice), wxGBSpan(1, 3));
  EXPECT_EQ(p->gridBarSizerProductosPorOrientacion->FindItem(p->gridBagSizerProductos4PorOrientacion)->GetBorder(),
            -15);

  // Rows 1, 2, ... in the panel's order; "Todas" has none in the table.
  std::vector<std::string> enTabla;
  for (const FilaPanelHuecos& f : p->modelo->filas())
    if (f.orientacion != "Todas") enTabla.push_back(f.orientacion);
  ASSERT_FALSE(enTabla.empty());
  EXPECT_EQ(p->gridBagSizerProductos0PorOrientacion->FindItem(todas.orientacionCheckBox), nullptr);
  for (std::size_t r = 0; r < enTabla.size(); ++r) {
    SCOPED_TRACE(enTabla[r]);
    const ControlesFilaHuecos& c = fila(g, enTabla[r]);
    const int fila = int(r) + 1;
    EXPECT_EQ(p->gridBagSizerProductos0PorOrientacion->GetItemPosition(c.orientacionCheckBox), wxGBPosition(fila, 0));
    EXPECT_EQ(p->gridBagSizerProductos1PorOrientacion->GetItemPosition(c.masInfoVidrioButton), wxGBPosition(fila, 2));
    EXPECT_EQ(p->gridBagSizerProductos3PorOrientacion->GetItemSpan(c.estanqueidadChoice), wxGBSpan(1, 3));
    EXPECT_EQ(p->gridBagSizerProductos4PorOrientacion->GetItemPosition(c.UventanaTextCtrl), wxGBPosition(fila, 2));
    for (wxGridBagSizer* s : {p->gridBagSizerProductos01PorOrientacion, p->gridBagSizerProductos1PorOrientacion,
                              p->gridBagSizerProductos2PorOrientacion, p->gridBagSizerProductos3PorOrientacion,
                              p->gridBagSizerProductos4PorOrientacion}) {
      wxGBSizerItem* puntal = s->FindItemAtPosition(wxGBPosition(fila, 3));
      ASSERT_NE(puntal, nullptr);
      EXPECT_TRUE(puntal->IsSpacer());
      EXPECT_EQ(puntal->GetSpacer(), wxSize(1, 30));
      EXPECT_EQ(puntal->GetBorder(), 5);
    }
  }
  EXPECT_EQ(p->puntales.size(), 5 * enTabla.size());
  // A new measure in a set with a window measure is loaded per orientation: the blank label shows,
  // and an unticked row is still a strut high.
  ASSERT_TRUE(p->vacioText->IsShown());
  const int alto = p->gridBagSizerProductos4PorOrientacion->GetCellSize(1, 3).y;
  EXPECT_GE(alto, 35);
  EXPECT_TRUE(std::all_of(p->puntales.begin(), p->puntales.end(), [](wxSizerItem* i) { return i->IsShown(); }));
}

}  // namespace
}  // namespace ui
