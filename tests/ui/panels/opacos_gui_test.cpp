// Step 1 and the opaque elements' steps in real windows: the walk of the ticked kinds and facade
// solutions back to a fresh step 0 with the measures in the set, their notices, the floor step's
// pictures, the edits and their cancel.
// Pictures: NV_CAPTURAS_DIR/paso1.png, fachada.png, cubierta.png and suelo.png.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "contestador.hpp"
#include "paso0_conjunto.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "support/plantillas_opacas.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/copias.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/pasos_opacos.hpp"
#include "ui/panels/aperturas.hpp"
#include "ui/panels/elementflow.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/panel_opaco.hpp"
#include "ui/panels/roofflow.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/panels/wizard2_suelo.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

namespace fs = std::filesystem;
using addon::MedidaFabricante;
using model::MedidaMejora;
using prueba::abiertas;
using prueba::Contestador;
using prueba::continuar;
using prueba::procesar;
using prueba::vivo;

// On the sample house, so that the fresh step 0 a walk ends on rates the set.
class OpacosTest : public prueba::Paso0ConjuntoTest {
 protected:
  void SetUp() override {
    Paso0ConjuntoTest::SetUp();
    estado.soluciones = modeltest::plantillasOpacas();
    // The sample catalogue's first insulation for the solutions it offers none for (the roofs', the
    // floors', the ventilated facade's): each step then makes a measure the host rates.
    for (const addon::TipoSolucion t :
         {addon::TipoSolucion::FachadaVentilada, addon::TipoSolucion::CubiertaInterior,
          addon::TipoSolucion::CubiertaExterior, addon::TipoSolucion::SueloExterior, addon::TipoSolucion::SueloInterior}) {
      auto r = std::make_shared<addon::RelacionSolucionAislamientoPlacaAcabado>();
      r->solucion = core::Value(static_cast<core::RecordBase*>(estado.soluciones.at(t)));
      r->aislamiento = estado.listadoProductos.front();
      estado.listadoRelacionEnvolvente.push_back(r);
    }
  }

  // Continue on a step 3 whose single insulation is taken for it, at its first thickness: it ends on
  // a fresh step 0 that rates the set, with no box.
  static void continuarConProducto(Wizard3_Opacos* paso3) {
    primerEspesor(paso3);
    Contestador sinCajas;
    continuar(paso3);
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  // The first thickness of the insulation the step offers, as the user picks it.
  static void primerEspesor(Wizard3_Opacos* paso3) {
    auto* panel = dynamic_cast<PanelOpaco*>(&paso3->panelEspecifico());
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(panel->cmAislamientoChoice->GetCount(), 0u);
    panel->cmAislamientoChoice->SetSelection(0);
  }
  static void atras(Stepshell* s) { prueba::pulsar(s->panelBotones->buttonAnterior); }
  static std::string tipo(const MedidaMejora* m) {
    return core::toText(m->value(MedidaFabricante::tipoSolucion.name()));
  }
  std::vector<std::string> tiposDelConjunto() const {
    std::vector<std::string> r;
    for (const MedidaMejora* m : conjunto->medidasConjuntoAislamiento()) r.push_back(tipo(m));
    return r;
  }
  Elementflow* abrirPaso1() {
    ui::abrirPaso1(*paso0, *paso0);
    procesar();
    return unico<Elementflow>();
  }
  // The frames gone and a single fresh step 0 open and modal, which it returns.
  Startflow* pasoCeroNuevo(std::initializer_list<const wxWindow*> idas) {
    for (const wxWindow* w : idas) EXPECT_FALSE(vivo(w)) << w->GetLabel().utf8_string();
    Startflow* nuevo = unico<Startflow>();
    EXPECT_TRUE(nuevo && esModal(nuevo));
    return nuevo;
  }
  // A facade measure of the set, as step 0's edit leaves it: the measure being edited, with its copy.
  MedidaFabricante& medidaDelConjunto(const char* tipoSolucion) {
    MedidaFabricante& m = *orm::make<addon::MedidaMejoraAislamientoFabricante>();
    m.OnCambioSolucion(estado.soluciones, orm::choiceOf<addon::TipoSolucion>(tipoSolucion).value());
    m.set(MedidaMejora::conjunto, conjunto);
    estado.medidaSeleccionada = &m;
    crearMedidaSeleccionadaCopia(estado);
    return m;
  }
};

// Walls and roofs: the facade step defines its two ticked solutions in their order, each in a step
// 3 of its own, then the roof step; the walk ends on a fresh step 0 with the three measures saved.
TEST_F(OpacosTest, WallsAndRoofsWalkTheirStepsAndEndOnAFreshStepZero) {
  Elementflow* paso1 = abrirPaso1();
  ASSERT_NE(paso1, nullptr);
  EXPECT_EQ(paso1->GetSize(), wxSize(869, 700));
  EXPECT_EQ(paso1->GetTitle().utf8_string(), "Definición de las soluciones Norvane");
  EXPECT_EQ(paso1->parent, paso0);
  EXPECT_EQ(paso1->parent0, principal);
  EXPECT_TRUE(esModal(paso1));
  paso1->panel->checkBoxMuros->SetValue(true);
  paso1->panel->checkBoxCubiertas->SetValue(true);
  procesar();
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(paso1), "paso1.png"));
  MedidaFabricante* anterior = estado.medidaSeleccionada;

  continuar(paso1);
  Facadeflow* fachada = unico<Facadeflow>();
  ASSERT_NE(fachada, nullptr);
  EXPECT_EQ(fachada->GetSize(), wxSize(880, 700));
  EXPECT_EQ(fachada->GetTitle().utf8_string(), "Definición de la solución Norvane en fachada");
  EXPECT_TRUE(fachada->creandoMedida);
  EXPECT_TRUE(esModal(fachada));
  EXPECT_NE(estado.medidaSeleccionada, anterior) << "each kind starts from a new measure";
  fachada->panel->checkBoxSate->SetValue(true);
  fachada->panel->checkBoxRellenoCamara->SetValue(true);
  procesar();
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(fachada), "fachada.png"));

  continuar(fachada);
  Wizard3_Opacos* paso3 = unico<Wizard3_Opacos>();
  ASSERT_NE(paso3, nullptr);
  EXPECT_EQ(paso3->parent, fachada);
  EXPECT_TRUE(esModal(paso3));
  EXPECT_TRUE(vivo(fachada) && fachada->IsShown());
  EXPECT_EQ(tipo(estado.medidaSeleccionada), "RellenoCamara") << "the cavity fill before the ETICS";
  EXPECT_FALSE(paso3->panelEspecifico().elementosElegidos().empty()) << "the sample house's walls";
  MedidaFabricante* camara = estado.medidaSeleccionada;
  primerEspesor(paso3);
  continuar(paso3);
  EXPECT_EQ(tiposDelConjunto(), (std::vector<std::string>{"RellenoCamara"}));
  EXPECT_FALSE(fachada->panel->checkBoxRellenoCamara->GetValue());
  EXPECT_TRUE(fachada->panel->checkBoxSate->GetValue());
  paso3 = unico<Wizard3_Opacos>();
  ASSERT_NE(paso3, nullptr);
  EXPECT_NE(estado.medidaSeleccionada, camara);
  EXPECT_EQ(tipo(estado.medidaSeleccionada), "Sate");
  primerEspesor(paso3);
  continuar(paso3);
  EXPECT_FALSE(vivo(fachada));
  EXPECT_FALSE(paso1->panel->checkBoxMuros->GetValue()) << "walls are done";

  Roofflow* cubierta = unico<Roofflow>();
  ASSERT_NE(cubierta, nullptr);
  EXPECT_EQ(cubierta->GetSize(), wxSize(600, 620));
  EXPECT_EQ(cubierta->GetTitle().utf8_string(), "Definición de la solución Norvane en cubierta");
  EXPECT_TRUE(cubierta->panel->radioOpcion1->GetValue());
  EXPECT_EQ(cubierta->panel->radioOpcion1->GetLabel().utf8_string(), "Solución CubiertaInterior");
  cubierta->panel->radioOpcion2->SetValue(true);
  procesar();
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(cubierta), "cubierta.png"));
  continuar(cubierta);
  paso3 = unico<Wizard3_Opacos>();
  ASSERT_NE(paso3, nullptr);
  EXPECT_EQ(paso3->parent, cubierta);
  EXPECT_EQ(tipo(estado.medidaSeleccionada), "CubiertaExterior");
  continuarConProducto(paso3);

  EXPECT_EQ(tiposDelConjunto(), (std::vector<std::string>{"RellenoCamara", "Sate", "CubiertaExterior"}));
  Startflow* nuevo = pasoCeroNuevo({cubierta, paso1, paso0});
  ASSERT_NE(nuevo, nullptr);
}

TEST_F(OpacosTest, StepOneSaysWhatIsMissingTakesThePremiumWayAndAsksBeforeClosing) {
  Elementflow* paso1 = abrirPaso1();
  ASSERT_NE(paso1, nullptr);
  {
    Contestador contestador({wxID_OK, wxID_OK});
    continuar(paso1);
    continuar(paso1);
    ASSERT_EQ(contestador.vistas.size(), 2u) << "each Continue says it again";
    EXPECT_EQ(contestador.vistas[0].mensaje, kDebeSeleccionarElemento);
    EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
  }
  EXPECT_TRUE(esModal(paso1));
  {
    Contestador contestador({wxID_NO});
    paso1->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kPreguntaSalirAsistente);
  }
  EXPECT_TRUE(vivo(paso1));
  // The premium solution, which no step defines, says that it added nothing (it had said nothing),
  // makes no measure and comes back to a fresh step 0.
  paso1->panel->checkBoxMuros->SetValue(true);
  paso1->panel->radioButtonSolucionPremium->SetValue(true);
  MedidaFabricante* antes = estado.medidaSeleccionada;
  {
    Contestador contestador({wxID_OK});
    continuar(paso1);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kSolucionPremiumSinMedidas);
    EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
  }
  EXPECT_EQ(estado.medidaSeleccionada, antes);
  EXPECT_TRUE(abiertas<Facadeflow>().empty());
  Startflow* nuevo = pasoCeroNuevo({paso1, paso0});
  ASSERT_NE(nuevo, nullptr);
  // Closing a new step 1 with Yes: a fresh step 0 again.
  paso0 = nuevo;
  paso1 = abrirPaso1();
  Contestador contestador({wxID_YES});
  paso1->Close();
  procesar();
  EXPECT_FALSE(vivo(paso1));
  EXPECT_FALSE(vivo(nuevo));
  ASSERT_NE(unico<Startflow>(), nullptr);
  EXPECT_TRUE(conjunto->medidasConjuntoAislamiento().empty());
}

// A ticked solution the catalogue lacks is said by its type and opens nothing.
TEST_F(OpacosTest, ASolutionTheCatalogueLacksIsSaidAndOpensNothing) {
  estado.soluciones.erase(addon::TipoSolucion::Sate);
  estado.soluciones.erase(addon::TipoSolucion::SueloInterior);
  Elementflow* paso1 = abrirPaso1();
  paso1->panel->checkBoxSuelos->SetValue(true);
  {
    Contestador contestador({wxID_OK});
    continuar(paso1);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, avisoSinSolucion("SueloInterior"));
  }
  EXPECT_TRUE(abiertas<Wizard2_Suelo>().empty());
  EXPECT_TRUE(esModal(paso1));
  paso1->panel->checkBoxSuelos->SetValue(false);
  paso1->panel->checkBoxMuros->SetValue(true);
  continuar(paso1);
  Facadeflow* fachada = unico<Facadeflow>();
  ASSERT_NE(fachada, nullptr);
  fachada->panel->checkBoxSate->SetValue(true);
  {
    Contestador contestador({wxID_OK});
    continuar(fachada);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, avisoSinSolucion("Sate"));
  }
  EXPECT_TRUE(abiertas<Wizard3_Opacos>().empty());
  EXPECT_TRUE(vivo(fachada));
  // The roof's chosen type too: the measure keeps its type and step 3 does not open.
  atras(fachada);
  paso1->panel->checkBoxMuros->SetValue(false);
  paso1->panel->checkBoxCubiertas->SetValue(true);
  continuar(paso1);
  Roofflow* cubierta = unico<Roofflow>();
  ASSERT_NE(cubierta, nullptr);
  estado.soluciones.erase(addon::TipoSolucion::CubiertaInterior);
  {
    Contestador contestador({wxID_OK});
    continuar(cubierta);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, avisoSinSolucion("CubiertaInterior"));
  }
  EXPECT_TRUE(abiertas<Wizard3_Opacos>().empty());
  EXPECT_EQ(estado.medidaSeleccionada->value(MedidaFabricante::tipoSolucion), core::Value()) << "still a new measure";
  EXPECT_TRUE(esModal(cubierta));
}

// The floor step shows the two floor solutions with their types' icons, read by their content
// whatever their names, and the placeholder for an icon that is missing.
TEST_F(OpacosTest, TheFloorStepShowsBothSolutionsWithTheirTypesIcons) {
  const fs::path doc = addon::fixeddata::datos().DirectorioImagenesDoc;
  fs::create_directories(doc);
  wxImage icono(150, 159);
  icono.SetRGB(wxRect(0, 0, 150, 159), 30, 120, 110);
  ASSERT_TRUE(icono.SaveFile(wxString((doc / "sueloExterior.jpg").string()), wxBITMAP_TYPE_PNG));
  estado.listadoTipoSoluciones = {{1, {"Suelo exterior", "sueloExterior.jpg", addon::TipoSolucion::SueloExterior}},
                                  {2, {"Suelo interior", "noEsta.jpg", addon::TipoSolucion::SueloInterior}}};
  Elementflow* paso1 = abrirPaso1();
  paso1->panel->checkBoxSuelos->SetValue(true);
  continuar(paso1);
  Wizard2_Suelo* suelo = unico<Wizard2_Suelo>();
  ASSERT_NE(suelo, nullptr);
  Floorstep* p = suelo->panel;
  EXPECT_EQ(p->radioOpcion1->tipo, "SueloExterior");
  EXPECT_EQ(p->radioOpcion2->tipo, "SueloInterior");
  EXPECT_EQ(p->radioOpcion1->GetLabel().utf8_string(), "Solución SueloExterior");
  EXPECT_EQ(p->diccRB.size(), 2u);
  EXPECT_EQ(p->diccRB.at("SueloInterior"), p->radioOpcion2);
  EXPECT_TRUE(p->radioOpcion1->GetValue()) << "a new measure: option 1";
  EXPECT_TRUE(prueba::mismaImagen(p->staticBitmapOpcion1->GetBitmap(), wxBitmap(icono)));
  const wxBitmap sinImagen = cargarImagen(addon::fixeddata::datos().DirectorioImagenes / "tipoSinImagen.png");
  ASSERT_TRUE(sinImagen.IsOk());
  EXPECT_TRUE(prueba::mismaImagen(p->staticBitmapImagen2->GetBitmap(), sinImagen));
  // cargarDatos follows the measure's floor type and leaves the options for any other.
  estado.medidaSeleccionada->OnCambioSolucion(estado.soluciones, addon::TipoSolucion::SueloInterior);
  p->cargarDatos();
  EXPECT_TRUE(p->radioOpcion2->GetValue());
  estado.medidaSeleccionada->OnCambioSolucion(estado.soluciones, addon::TipoSolucion::Sate);
  p->cargarDatos();
  EXPECT_TRUE(p->radioOpcion2->GetValue());
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(suelo), "suelo.png"));

  continuar(suelo);
  Wizard3_Opacos* paso3 = unico<Wizard3_Opacos>();
  ASSERT_NE(paso3, nullptr);
  EXPECT_EQ(paso3->parent, suelo);
  EXPECT_EQ(tipo(estado.medidaSeleccionada), "SueloInterior");
  continuarConProducto(paso3);
  EXPECT_EQ(tiposDelConjunto(), (std::vector<std::string>{"SueloInterior"}));
  EXPECT_FALSE(vivo(suelo));
  EXPECT_FALSE(vivo(paso1));
  EXPECT_NE(unico<Startflow>(), nullptr);
}

// Adding: a confirmed close of a step 2 leaves the set as it was, opens a fresh step 0 and ends the
// step, step 1 and the old step 0; Back on step 3 only goes back to the step below.
TEST_F(OpacosTest, AbandoningAStepTwoWhileAddingLeavesTheSetAsItWas) {
  Elementflow* paso1 = abrirPaso1();
  paso1->panel->checkBoxCubiertas->SetValue(true);
  continuar(paso1);
  Roofflow* cubierta = unico<Roofflow>();
  ASSERT_NE(cubierta, nullptr);
  continuar(cubierta);
  atras(unico<Wizard3_Opacos>());
  EXPECT_TRUE(abiertas<Wizard3_Opacos>().empty());
  EXPECT_TRUE(esModal(cubierta));
  Contestador contestador({wxID_YES});
  cubierta->Close();
  procesar();
  EXPECT_TRUE(conjunto->medidasConjuntoAislamiento().empty());
  Startflow* nuevo = pasoCeroNuevo({cubierta, paso1, paso0});
  ASSERT_NE(nuevo, nullptr);
}

// Editing a facade measure: the facade step shown under a modal step 3; back in the facade step a
// confirmed close puts the undo copy where the measure stood and opens a fresh step 0.
TEST_F(OpacosTest, AFacadeEditOpensBothStepsAndItsCancelPutsTheCopyBack) {
  MedidaFabricante& otra = medidaDelConjunto("RellenoCamara");
  MedidaFabricante& editada = medidaDelConjunto("Sate");
  MedidaFabricante* copia = estado.medidaSeleccionadaCopia;
  abrirEdicionFachada(*paso0, *paso0);
  procesar();
  Facadeflow* fachada = unico<Facadeflow>();
  Wizard3_Opacos* paso3 = unico<Wizard3_Opacos>();
  ASSERT_TRUE(fachada && paso3);
  EXPECT_FALSE(fachada->creandoMedida);
  EXPECT_TRUE(fachada->panel->editando);
  EXPECT_TRUE(fachada->IsShown());
  EXPECT_TRUE(fachada->panel->checkBoxSate->GetValue());
  EXPECT_FALSE(fachada->panel->checkBoxRellenoCamara->GetValue());
  EXPECT_EQ(paso3->parent, fachada);
  EXPECT_FALSE(paso3->creandoMedida);
  EXPECT_TRUE(esModal(paso3));
  // Back in the facade step the user takes another solution; the measure changes type, then the
  // close puts the copy back.
  atras(paso3);
  EXPECT_TRUE(esModal(fachada));
  fachada->panel->checkBoxSate->SetValue(false);
  fachada->panel->checkBoxFachadaVentilada->SetValue(true);
  continuar(fachada);
  EXPECT_EQ(estado.medidaSeleccionada, &editada) << "an edit changes the edited measure";
  EXPECT_EQ(tipo(&editada), "FachadaVentilada");
  atras(unico<Wizard3_Opacos>());
  {
    Contestador contestador({wxID_YES, wxID_OK});
    fachada->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 2u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kPreguntaSalirMedida);
    // The fresh step 0 cannot rate the set: its measures hold no insulation product.
    EXPECT_NE(contestador.vistas[1].mensaje.find("Conductividad del aislamiento"), std::string::npos);
  }
  EXPECT_EQ(estado.medidaSeleccionada, copia);
  EXPECT_EQ(conjunto->medidasConjuntoAislamiento(), (std::vector<MedidaMejora*>{&otra, copia}));
  EXPECT_EQ(tipo(copia), "Sate");
  Startflow* nuevo = pasoCeroNuevo({fachada, paso0});
  ASSERT_NE(nuevo, nullptr);
}

// A roof edit's step 3 saves and opens a fresh step 0; a floor edit has step 3 alone over step 0;
// No to a step-2 close changes nothing.
TEST_F(OpacosTest, RoofAndFloorEditsEndOnAFreshStepZero) {
  MedidaFabricante& cubierta = medidaDelConjunto("CubiertaExterior");
  abrirEdicionCubierta(*paso0, *paso0);
  procesar();
  Roofflow* paso2 = unico<Roofflow>();
  ASSERT_NE(paso2, nullptr);
  EXPECT_TRUE(paso2->panel->radioOpcion2->GetValue()) << "loaded from the measure";
  {
    Contestador contestador({wxID_NO});
    atras(unico<Wizard3_Opacos>());
    paso2->Close();
    procesar();
    EXPECT_EQ(contestador.vistas.size(), 1u);
  }
  EXPECT_TRUE(vivo(paso2));
  EXPECT_EQ(estado.medidaSeleccionada, &cubierta);
  continuar(paso2);
  continuarConProducto(unico<Wizard3_Opacos>());
  EXPECT_FALSE(vivo(paso2));
  EXPECT_FALSE(vivo(paso0));
  EXPECT_EQ(conjunto->medidasConjuntoAislamiento(), (std::vector<MedidaMejora*>{&cubierta}));
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);

  MedidaFabricante& suelo = medidaDelConjunto("SueloExterior");
  abrirEdicionSuelo(*paso0, *paso0);
  procesar();
  Wizard3_Opacos* paso3 = unico<Wizard3_Opacos>();
  ASSERT_NE(paso3, nullptr);
  EXPECT_EQ(paso3->parent, paso0);
  EXPECT_TRUE(abiertas<Wizard2_Suelo>().empty());
  EXPECT_TRUE(esModal(paso3));
  continuarConProducto(paso3);
  EXPECT_FALSE(vivo(paso0));
  EXPECT_EQ(conjunto->medidasConjuntoAislamiento(), (std::vector<MedidaMejora*>{&cubierta, &suelo}));
  EXPECT_TRUE(esModal(unico<Startflow>()));
}

}  // namespace
}  // namespace ui
