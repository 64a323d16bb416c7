// The openings' steps in real windows: step 3 opened from step 1 (straight, or through the
// residential step 2) and from step 0 to edit, its refused and saved Continue, its cancel asked,
// refused and confirmed, each leaving by the frames of its chain.
// Picture: NV_CAPTURAS_DIR/huecos_paso3.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "contestador.hpp"
#include "orm/model.hpp"
#include "core/value.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/copias.hpp"
#include "ui/logica/huecos.hpp"
#include "ui/panels/aperturas.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/glazingflow.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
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
    auto* plantillas = orm::make<model::ConjuntoMedidaMejora>();
    for (const char* tipo : {"Vidrio", "VidrioYMarco", "VidrioYMarcoTerciario"})
      estado.solucionesHuecos[tipo] =
          &addon::nuevaMedidaMejoraHuecoFabricante({.conjunto = plantillas, .tipoSolucion = tipo});
    // Made as the new-set window makes it: its host group comes with its first rating.
    conjunto = &addon::nuevoConjunto("Ventanas", Value());
    conjunto->set(model::ConjuntoMedidaMejora::proyecto, proyectoDeConjuntos(estado));
    estado.listadoConjuntosMM = {conjunto};
    estado.conjunto = conjunto;
    vidrio = std::make_shared<addon::ProductoVidrio>();
    vidrio->nombre = "Bajo emisivo";
    marco = std::make_shared<addon::ProductoMarco>();
    marco->nombre = "PVC";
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
  FilaHuecos completa() { return {vidrio.get(), marco.get(), "Clase 4", true}; }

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
  EXPECT_EQ(g->GetSize(), wxSize(1000, 720));
  EXPECT_EQ(g->GetTitle().utf8_string(), "Definición de la solución Norvane");
  EXPECT_TRUE(g->creandoMedida);
  EXPECT_EQ(g->parentEslabon(), paso1);
  EXPECT_EQ(g->cuerpo->parent, g);
  EXPECT_TRUE(g->cuerpo->creandoMedida);
  EXPECT_EQ(g->panelEspecifico()->parent, g->cuerpo);
  EXPECT_TRUE(esModal(g));
  MedidaFabricante* m = estado.medidaSeleccionada;
  EXPECT_EQ(m->value(MedidaFabricante::tipoSolucion), Value("VidrioYMarcoTerciario"));
  // Loaded: a measure without choices starts on the choice for all orientations.
  EXPECT_TRUE(g->panelEspecifico()->elecciones.todas);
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

  g->panelEspecifico()->elecciones.filaTodas = completa();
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

  g->panelEspecifico()->elecciones = {.todas = false, .filas = {{"Sur", {vidrio.get(), nullptr, "", true}}}};
  pulsar(g->panelBotones->buttonSiguiente);
  EXPECT_EQ(paso3(), nullptr);
  EXPECT_TRUE(abiertas<Wizard2_Huecos>().empty());
  EXPECT_EQ(paso1->siguientes, 1);
  EXPECT_EQ(conjunto->medidasConjuntoHuecos().size(), 1u);
}

TEST_F(HuecosVentana, AClashWithAnotherMeasureOfTheSetIsShownAndChangesNothing) {
  MedidaFabricante& otra =
      addon::nuevaMedidaMejoraHuecoFabricante({.conjunto = conjunto, .tipoSolucion = "VidrioYMarco"});
  otra.set(MedidaFabricante::vidrioSeleccionadoNO, vidrio.get());
  otra.set(MedidaFabricante::vidrioSeleccionadoSur, vidrio.get());
  Paso1Falso* paso1 = paso1ConMedidaNueva();
  abrirHuecosDesdePaso1(*paso1, *paso1);
  procesar();
  Glazingflow* g = paso3();
  ASSERT_NE(g, nullptr);
  g->panelEspecifico()->elecciones.filaTodas = completa();
  {
    Contestador contestador({wxID_OK});
    pulsar(g->panelBotones->buttonSiguiente);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(
        contestador.vistas[0].mensaje,
        "Ya se ha definido una medida de mejora que afecta a Sur. No se puede definir otra en el mismo conjunto.");
  }
  EXPECT_EQ(paso3(), g);
  EXPECT_EQ(paso1->siguientes, 0);
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{&otra});
  EXPECT_EQ(estado.medidaSeleccionada->vidrioElegido(MedidaFabricante::seleccionesOrientacion[9]), nullptr);
  EXPECT_TRUE(esModal(g));
  // The check alone says the same.
  estado.medidaSeleccionada->set(MedidaFabricante::vidrioSeleccionadoNO, vidrio.get());
  Contestador otraVez({wxID_OK});
  EXPECT_FALSE(g->OnComprobarMedidaMejora());
  ASSERT_EQ(otraVez.vistas.size(), 1u);
  EXPECT_EQ(otraVez.vistas[0].mensaje,
            "Ya se ha definido una medida de mejora que afecta a NO. No se puede definir otra en el mismo conjunto.");
}

TEST_F(HuecosVentana, EditingOnATertiaryBuildingSavesInPlaceAndComesBackToAFreshStepZero) {
  MedidaFabricante& m = medidaEditada("VidrioYMarcoTerciario");
  Glazingflow* g = abrirEdicion(false);
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->creandoMedida);
  EXPECT_FALSE(g->cuerpo->creandoMedida);
  EXPECT_EQ(g->parentEslabon(), paso0);
  // The measure's choices are loaded; Continue takes them as they are.
  EXPECT_TRUE(g->panelEspecifico()->elecciones.todas);
  EXPECT_EQ(g->panelEspecifico()->elecciones.filaTodas.vidrio, vidrio.get());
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

// A confirmed cancel of an edit puts the undo copy back; of a new measure, undoes nothing; both open
// a fresh step 0 and destroy every frame below the main tab.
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

}  // namespace
}  // namespace ui
