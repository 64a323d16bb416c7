// The opaque step 3's panel in real windows on the sample house: a facade measure defined with a
// typed thickness and saved through Continue, a stored measure loaded with its products and icons,
// another insulation and another board taken as the picker hands them back, and the more-info
// buttons; the sample's direct lining picked through its insulations, boards and finishes. Pictures:
// NV_CAPTURAS_DIR/opaco_paso3.png (a new measure as the step opens), opaco.png (a stored one),
// opaco_otro.png (a typed thickness), opaco_placas.png (the direct lining's insulation on its second
// board) and opaco_trasdosado.png (its board-less insulation, its finish chosen).
#include <gtest/gtest.h>
#include <wx/tooltip.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "contestador.hpp"
#include "paso0_conjunto.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/copias.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/panels/aperturas.hpp"
#include "ui/panels/caracteristicas_producto.hpp"
#include "ui/panels/elementflow.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/panel_opaco.hpp"
#include "ui/panels/setlistpage.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using addon::MedidaFabricante;
using prueba::abiertas;
using prueba::Contestador;
using prueba::continuar;
using prueba::procesar;
using prueba::elegir;
using prueba::pulsar;
using prueba::vivo;

std::string valor(const wxTextCtrl* t) { return t->GetValue().utf8_string(); }

// The labels of a dropdown's entries.
std::vector<std::string> etiquetas(const wxChoice* c) {
  std::vector<std::string> r;
  for (unsigned i = 0; i < c->GetCount(); ++i) r.push_back(c->GetString(i).utf8_string());
  return r;
}


// Whether two shown controls' rectangles overlap.
bool solapan(const wxWindow* a, const wxWindow* b) {
  return a->IsShown() && b->IsShown() && a->GetRect().Intersects(b->GetRect());
}

// The pairs of the panel's shown controls whose rectangles overlap, by position among its children.
std::vector<std::pair<int, int>> solapados(const wxWindow* panel) {
  std::vector<std::pair<int, int>> r;
  const wxWindowList& hijos = panel->GetChildren();
  for (std::size_t i = 0; i < hijos.size(); ++i)
    for (std::size_t j = i + 1; j < hijos.size(); ++j)
      if (solapan(hijos[i], hijos[j])) r.emplace_back(static_cast<int>(i), static_cast<int>(j));
  return r;
}

// On the sample house and its catalogue: the facade solution "Sate" offers the insulation
// "Panel LM 035", with the board "Placa de yeso 15" and the finish "Mortero acrílico".
class PanelOpacoGuiTest : public prueba::Paso0ConjuntoTest {
 protected:
  void SetUp() override {
    Paso0ConjuntoTest::SetUp();
    sate = estado.soluciones.at(addon::TipoSolucion::Sate);
    lm035 = estado.listadoRelacionEnvolvente.at(0)->aislamiento;
    yeso = estado.listadoRelacionEnvolvente.at(1)->placa;
    mortero = estado.listadoRelacionEnvolvente.at(0)->acabado;
  }
  // A product chosen in the picker an edit button opens: its line `fila`, then continue.
  static void elegirEnSelector(Imagebutton* editar, long fila) {
    pulsar(editar);
    WizardSeleccionProducto* selector = unico<WizardSeleccionProducto>();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(esModal(selector));
    selector->listadoProductos->SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    pulsar(selector->panelBotones->buttonSiguiente);
    EXPECT_FALSE(vivo(selector));
  }
  static PanelOpaco* panel(Wizard3_Opacos* paso3) { return dynamic_cast<PanelOpaco*>(&paso3->panelEspecifico()); }

  // A second insulation, a second board and a second finish on "Sate": "Panel LM 032" (8 and 10 cm)
  // with the acoustic board and the mineral paint, which LM 035 also takes.
  void ampliarCatalogo() {
    lm032 = std::make_shared<addon::Producto>("Panel LM 032", std::vector<double>{8.0, 10.0}, 0.032,
                                              "Panel de alta densidad.");
    lm032->espesorMaximo = 12.0;
    acustica = std::make_shared<addon::ProductoPlaca>();
    acustica->nombre = "Placa acústica 12";
    pintura = std::make_shared<addon::ProductoAcabado>();
    pintura->nombre = "Pintura mineral";
    const auto relacion = [this](std::shared_ptr<addon::Producto> a) {
      auto r = std::make_shared<addon::RelacionSolucionAislamientoPlacaAcabado>();
      r->solucion = core::Value(sate);
      r->aislamiento = std::move(a);
      r->placa = acustica;
      r->acabado = pintura;
      estado.listadoRelacionEnvolvente.push_back(r);
    };
    relacion(lm032);
    relacion(lm035);
  }

  // Walls through step 1 and the ETICS through the facade step: its step 3.
  Wizard3_Opacos* abrirPaso3Sate() {
    return abrirPaso3Fachada([](PanelFacadeflow& f) { f.checkBoxSate->SetValue(true); });
  }
  // Walls through step 1 and the lining straight on the wall through the facade step: its step 3.
  Wizard3_Opacos* abrirPaso3TrasdosadoDirecto() {
    return abrirPaso3Fachada([](PanelFacadeflow& f) {
      f.checkBoxTrasdosadoInterior->SetValue(true);
      f.radioButtonTrasdosadoDirecto->SetValue(true);
    });
  }
  // Walls through step 1, the facade step's controls set by `elegir`: the step 3 it opens.
  Wizard3_Opacos* abrirPaso3Fachada(const std::function<void(PanelFacadeflow&)>& elegir) {
    ui::abrirPaso1(*paso0, *paso0);
    procesar();
    Elementflow* paso1 = unico<Elementflow>();
    if (!paso1) return nullptr;
    paso1->panel->checkBoxMuros->SetValue(true);
    continuar(paso1);
    Facadeflow* fachada = unico<Facadeflow>();
    if (!fachada) return nullptr;
    elegir(*fachada->panel);
    continuar(fachada);
    return unico<Wizard3_Opacos>();
  }

  MedidaFabricante* sate = nullptr;
  std::shared_ptr<addon::Producto> lm035, lm032;
  std::shared_ptr<addon::ProductoPlaca> yeso, acustica;
  std::shared_ptr<addon::ProductoAcabado> mortero, pintura;
};

// A new facade measure: the single insulation with its board and finish taken by themselves,
// Continue refused until a thickness reads, then "Otro" with 7,5 cm typed; saved with its own
// copy of the insulation, the layer the host adds and its cost.
TEST_F(PanelOpacoGuiTest, AFacadeMeasureWithATypedThicknessIsSavedWithItsLayerAndCost) {
  lm035->espesorMaximo = 200.0;  // the catalogue lets this product take a thickness of the user's
  Wizard3_Opacos* paso3 = abrirPaso3Sate();
  ASSERT_NE(paso3, nullptr);
  PanelOpaco* p = panel(paso3);
  ASSERT_NE(p, nullptr);
  MedidaFabricante* medida = estado.medidaSeleccionada;
  EXPECT_EQ(valor(p->aislamientoTextCtrl), "Panel LM 035");
  EXPECT_EQ(etiquetas(p->cmAislamientoChoice), (std::vector<std::string>{"6.0", "8.0", "10.0", "12.0", "Otro"}));
  EXPECT_EQ(p->cmAislamientoChoice->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(p->editarAislamientoButton->IsShown()) << "a single offer";
  EXPECT_TRUE(p->masInfoAislamientoButton->IsShown());
  EXPECT_EQ(valor(p->placaTextCtrl), "Placa de yeso 15");
  EXPECT_EQ(valor(p->acabadoTextCtrl), "Mortero acrílico");
  EXPECT_FALSE(p->editarPlacaButton->IsShown());
  EXPECT_FALSE(p->otroTextCtrl->IsShown());
  EXPECT_FALSE(p->otroTextCtrl->IsEnabled());
  EXPECT_TRUE(solapados(p).empty());
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(paso3), "opaco_paso3.png"));
  {
    Contestador contestador({wxID_OK});
    continuar(paso3);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kEspesorNoValido);
    EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
  }
  EXPECT_TRUE(vivo(paso3));
  EXPECT_TRUE(esModal(paso3));
  EXPECT_TRUE(conjunto->medidasConjuntoAislamiento().empty());

  elegir(p->cmAislamientoChoice, 4);
  EXPECT_TRUE(p->otroTextCtrl->IsShown());
  EXPECT_TRUE(p->otroTextCtrl->IsEnabled());
  EXPECT_TRUE(p->otroCm->IsShown());
  p->otroTextCtrl->ChangeValue("7,5");
  elegir(p->cmAislamientoChoice, 1);
  EXPECT_FALSE(p->otroTextCtrl->IsShown()) << "a listed thickness hides the typed one";
  elegir(p->cmAislamientoChoice, 4);
  EXPECT_EQ(valor(p->otroTextCtrl), "7,5") << "kept while hidden";
  EXPECT_TRUE(solapados(p).empty());
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(paso3), "opaco_otro.png"));

  continuar(paso3);
  EXPECT_FALSE(vivo(paso3));
  ASSERT_EQ(conjunto->medidasConjuntoAislamiento(), (std::vector<model::MedidaMejora*>{medida}));
  const addon::Producto* elegido = medida->aislamientoElegido();
  ASSERT_NE(elegido, nullptr);
  EXPECT_NE(elegido, lm035.get()) << "the measure's own copy";
  EXPECT_EQ(elegido->nombre, "Panel LM 035");
  EXPECT_DOUBLE_EQ(elegido->espesor, 7.5);
  EXPECT_DOUBLE_EQ(lm035->espesor, 0.0);
  EXPECT_EQ(medida->placaElegida(), yeso.get());
  EXPECT_EQ(medida->acabadoElegido(), mortero.get());
  // The catalogue's price of insulation, board and finish: 60 €/m² up to 6 cm, 1.3 €/m² per cm more.
  EXPECT_NEAR(medida->value(MedidaFabricante::costeUnitario).asReal(), 60.0 + 1.3 * 1.5, 1e-9);

  // The layer the host adds: 7.5 cm (in m) of the product's conductivity, no new U.
  const core::Value fila = medida->exportarAAplicacionTarvo();
  ASSERT_TRUE(fila.isList());
  const core::List& datos = fila.items().at(2).items();
  EXPECT_EQ(core::hostText(datos.at(7)), "0.035");
  EXPECT_EQ(core::hostText(datos.at(8)), "0.075");
  // A fresh step 0 lists the measure, the set rated.
  Startflow* nuevo = unico<Startflow>();
  ASSERT_NE(nuevo, nullptr);
  EXPECT_FALSE(nuevo->panelCuerpo->resultado.vacio);
}

// A stored measure opens with its insulation, thickness, board, finish and the insulation's icons;
// another insulation keeps the thickness it lists; another board leaves only its finishes.
TEST_F(PanelOpacoGuiTest, AStoredMeasureLoadsAndFollowsAnotherInsulationAndBoard) {
  ampliarCatalogo();
  MedidaFabricante& m = *orm::make<addon::MedidaMejoraAislamientoFabricante>();
  m.OnCambioSolucion(estado.soluciones, addon::TipoSolucion::Sate);
  m.set(model::MedidaMejora::conjunto, conjunto);
  auto propio = std::make_shared<addon::Producto>(*lm035);
  propio->espesor = 10.0;
  estado.productosPropiosMedidas.push_back(propio);
  m.set(MedidaFabricante::productoSeleccionado, core::Value(propio.get()));
  m.set(MedidaFabricante::placaSeleccionado, core::Value(yeso.get()));
  m.set(MedidaFabricante::acabadoSeleccionado, core::Value(mortero.get()));
  estado.medidaSeleccionada = &m;
  crearMedidaSeleccionadaCopia(estado);
  abrirEdicionFachada(*paso0, *paso0);
  procesar();
  Wizard3_Opacos* paso3 = unico<Wizard3_Opacos>();
  ASSERT_NE(paso3, nullptr);
  PanelOpaco* p = panel(paso3);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(valor(p->aislamientoTextCtrl), "Panel LM 035");
  EXPECT_EQ(p->cmAislamientoChoice->GetStringSelection().utf8_string(), "10.0");
  EXPECT_TRUE(p->editarAislamientoButton->IsShown()) << "two insulations offered";
  EXPECT_EQ(valor(p->placaTextCtrl), "Placa de yeso 15");
  EXPECT_TRUE(p->editarPlacaButton->IsShown()) << "two boards";
  EXPECT_EQ(valor(p->acabadoTextCtrl), "Mortero acrílico");
  // LM 035's two catalogue icons, by content, with their tips; the other slots hidden.
  const std::filesystem::path iconos = addon::fixeddata::datos().DirectorioImagenes / "iconos" / "iconosPeq";
  const wxBitmap termico = cargarImagen(iconos / "icono_termico.png");
  ASSERT_TRUE(termico.IsOk());
  EXPECT_TRUE(p->imgAis[0]->IsShown());
  EXPECT_TRUE(prueba::mismaImagen(p->imgAis[0]->GetBitmap(), termico));
  ASSERT_NE(p->imgAis[0]->GetToolTip(), nullptr);
  EXPECT_EQ(p->imgAis[0]->GetToolTip()->GetTip().utf8_string(), "Mejora el aislamiento térmico");
  EXPECT_TRUE(p->imgAis[1]->IsShown());
  EXPECT_TRUE(prueba::mismaImagen(p->imgAis[1]->GetBitmap(), cargarImagen(iconos / "icono_fuego.png")));
  for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(p->imgAis[i]->IsShown()) << i;
  // The plaster board's one icon.
  EXPECT_TRUE(p->imgPlaca[0]->IsShown());
  EXPECT_TRUE(prueba::mismaImagen(p->imgPlaca[0]->GetBitmap(), cargarImagen(iconos / "icono_acustico.png")));
  for (std::size_t i = 1; i < 5; ++i) EXPECT_FALSE(p->imgPlaca[i]->IsShown()) << i;
  for (std::size_t i = 0; i + 1 < 5; ++i) EXPECT_FALSE(solapan(p->imgAis[i], p->imgAis[i + 1]));
  EXPECT_TRUE(solapados(p).empty());
  EXPECT_GE(p->cmAislamientoChoice->GetSize().GetWidth(), p->cmAislamientoChoice->GetBestSize().GetWidth())
      << "the thickness shows whole";
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(paso3), "opaco.png"));

  // LM 032 picked: 10 cm stays, its single board and finish are taken.
  elegirEnSelector(p->editarAislamientoButton, 1);
  EXPECT_TRUE(esModal(paso3));
  EXPECT_EQ(valor(p->aislamientoTextCtrl), "Panel LM 032");
  EXPECT_EQ(etiquetas(p->cmAislamientoChoice), (std::vector<std::string>{"8.0", "10.0"}));
  EXPECT_EQ(p->cmAislamientoChoice->GetStringSelection().utf8_string(), "10.0");
  EXPECT_EQ(valor(p->placaTextCtrl), "Placa acústica 12");
  EXPECT_FALSE(p->editarPlacaButton->IsShown());
  EXPECT_EQ(valor(p->acabadoTextCtrl), "Pintura mineral");
  EXPECT_FALSE(p->imgAis[0]->IsShown()) << "LM 032 has no icons";
  EXPECT_FALSE(p->masInfoPlacaButton->IsShown()) << "a board without description";
  // Back to LM 035, the acoustic board kept; the plaster board leaves only its finish.
  elegirEnSelector(p->editarAislamientoButton, 0);
  EXPECT_EQ(valor(p->placaTextCtrl), "Placa acústica 12");
  EXPECT_TRUE(p->editarAcabadoButton->IsShown()) << "the paint and the board-less mortar";
  elegirEnSelector(p->editarPlacaButton, 0);
  EXPECT_EQ(valor(p->placaTextCtrl), "Placa de yeso 15");
  EXPECT_EQ(p->estadoPanel.listadoAcabados.size(), 1u);
  EXPECT_EQ(valor(p->acabadoTextCtrl), "Mortero acrílico");
  EXPECT_FALSE(p->editarAcabadoButton->IsShown());

  // Continue keeps 10 cm in a copy of LM 035 of its own.
  continuar(paso3);
  ASSERT_NE(m.aislamientoElegido(), nullptr);
  EXPECT_EQ(m.aislamientoElegido()->nombre, "Panel LM 035");
  EXPECT_DOUBLE_EQ(m.aislamientoElegido()->espesor, 10.0);
  EXPECT_EQ(m.placaElegida(), yeso.get());
}

// The sample catalogue's lining straight on the wall, as the user picks through it: "Panel LM 032
// interior" (4 and 5 cm) goes on either of two boards and each board brings its own finish, none
// offered before a board is chosen; "Panel EPS grafito 031" (10 and 15 cm, and any typed
// thickness: its maximum is 200) takes no board and offers two finishes of its own, and the 5 cm
// chosen before it moves to its typed thickness. Continue keeps the typed thickness.
TEST_F(PanelOpacoGuiTest, TheDirectLiningsBoardsBringTheirOwnFinishesAndTheBoardlessInsulationItsOwn) {
  Wizard3_Opacos* paso3 = abrirPaso3TrasdosadoDirecto();
  ASSERT_NE(paso3, nullptr);
  PanelOpaco* p = panel(paso3);
  ASSERT_NE(p, nullptr);
  MedidaFabricante* medida = estado.medidaSeleccionada;
  using Nombres = std::vector<std::string>;
  const char* const lm032 = "Panel LM 032 interior";
  const char* const eps = "Panel EPS grafito 031";
  const Nombres ninguno, espesoresLm032{"4.0", "5.0"}, espesoresEps{"10.0", "15.0", "Otro"};
  const Nombres pintura{"Pintura plástica"}, alicatado{"Alicatado cerámico"};
  const Nombres finalesEps{"Revoco de cal", "Mortero acrílico"};
  Imagebutton* PanelOpaco::*const aislamiento = &PanelOpaco::editarAislamientoButton;
  Imagebutton* PanelOpaco::*const placa = &PanelOpaco::editarPlacaButton;
  Imagebutton* PanelOpaco::*const acabado = &PanelOpaco::editarAcabadoButton;
  const struct {
    const char* name;
    Imagebutton* PanelOpaco::*boton;  // the picker whose line `linea` is chosen; null: the thickness entry
    long linea;                       // -1: nothing done
    const char* aislamiento;
    const Nombres* espesores;
    const char* espesor;      // the entry selected ("" for none)
    const char* placa;        // null: the board row is hidden
    const Nombres* acabados;  // the finishes offered
    const char* acabado;
    const char* captura = nullptr;  // the picture written once the step is checked
  } pasos[] = {
      {"nothing_picked", nullptr, -1, "", &ninguno, "", nullptr, &ninguno, ""},
      // Two boards and no board chosen: no finish yet.
      {"lining_board", aislamiento, 0, lm032, &espesoresLm032, "", "", &ninguno, ""},
      {"its_thickness", nullptr, 1, lm032, &espesoresLm032, "5.0", "", &ninguno, ""},
      {"plasterboard", placa, 0, lm032, &espesoresLm032, "5.0", "Placa de yeso 15", &pintura, "Pintura plástica"},
      {"wet_room_board", placa, 1, lm032, &espesoresLm032, "5.0", "Placa hidrófuga 13", &alicatado,
       "Alicatado cerámico", "opaco_placas.png"},
      // No board at all: the board row goes and its two finishes wait for a choice.
      {"graphite_eps", aislamiento, 1, eps, &espesoresEps, "Otro", nullptr, &finalesEps, ""},
      {"lime_render", acabado, 0, eps, &espesoresEps, "Otro", nullptr, &finalesEps, "Revoco de cal",
       "opaco_trasdosado.png"},
  };
  for (const auto& c : pasos) {
    SCOPED_TRACE(c.name);
    if (c.boton)
      elegirEnSelector(p->*c.boton, c.linea);
    else if (c.linea >= 0)
      elegir(p->cmAislamientoChoice, static_cast<int>(c.linea));
    EXPECT_TRUE(esModal(paso3));
    EXPECT_EQ(valor(p->aislamientoTextCtrl), c.aislamiento);
    EXPECT_TRUE(p->editarAislamientoButton->IsShown()) << "two insulations offered";
    EXPECT_EQ(etiquetas(p->cmAislamientoChoice), *c.espesores);
    EXPECT_EQ(p->cmAislamientoChoice->GetStringSelection().utf8_string(), c.espesor);
    EXPECT_EQ(p->otroTextCtrl->IsShown(), std::string(c.espesor) == "Otro");
    EXPECT_EQ(p->placaTextCtrl->IsShown(), c.placa != nullptr);
    EXPECT_EQ(p->editarPlacaButton->IsShown(), c.placa != nullptr) << "two boards";
    if (c.placa) { EXPECT_EQ(valor(p->placaTextCtrl), c.placa); }
    Nombres acabados;
    for (const auto& a : p->estadoPanel.listadoAcabados) acabados.push_back(a->nombre);
    EXPECT_EQ(acabados, *c.acabados);
    EXPECT_EQ(p->acabadoTextCtrl->IsShown(), !c.acabados->empty());
    EXPECT_EQ(p->editarAcabadoButton->IsShown(), c.acabados->size() > 1);
    if (!c.acabados->empty()) { EXPECT_EQ(valor(p->acabadoTextCtrl), c.acabado); }
    EXPECT_TRUE(solapados(p).empty());
    if (c.captura) { ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(paso3), c.captura)); }
  }
  EXPECT_EQ(valor(p->otroTextCtrl), "5.0") << "the thickness chosen on the lining board, typed";

  p->otroTextCtrl->ChangeValue("22");
  continuar(paso3);
  EXPECT_FALSE(vivo(paso3));
  ASSERT_EQ(conjunto->medidasConjuntoAislamiento(), (std::vector<model::MedidaMejora*>{medida}));
  const addon::Producto* elegido = medida->aislamientoElegido();
  ASSERT_NE(elegido, nullptr);
  EXPECT_EQ(elegido->nombre, "Panel EPS grafito 031");
  EXPECT_DOUBLE_EQ(elegido->espesor, 22.0);
  EXPECT_EQ(medida->placaElegida(), nullptr);
  ASSERT_NE(medida->acabadoElegido(), nullptr);
  EXPECT_EQ(medida->acabadoElegido()->nombre, "Revoco de cal");
  // Its price row: 40 €/m² up to 10 cm, 0.9 €/m² per cm more.
  EXPECT_NEAR(medida->value(MedidaFabricante::costeUnitario).asReal(), 40.0 + 0.9 * 12.0, 1e-9);
}

// Each more-info button says which product is missing while none is chosen, and opens the chosen
// one's data sheet over the step's body once one is.
TEST_F(PanelOpacoGuiTest, MoreInfoSaysWhatIsMissingOrOpensTheDataSheet) {
  ampliarCatalogo();
  lm035->espesorMaximo = 200.0;
  Wizard3_Opacos* paso3 = abrirPaso3Sate();
  ASSERT_NE(paso3, nullptr);
  PanelOpaco* p = panel(paso3);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(valor(p->aislamientoTextCtrl), "") << "two offers, none chosen";
  EXPECT_FALSE(p->placaTextCtrl->IsShown());
  {
    Contestador contestador({wxID_OK, wxID_OK, wxID_OK});
    pulsar(p->masInfoAislamientoButton);
    pulsar(p->masInfoPlacaButton);
    pulsar(p->masInfoAcabadoButton);
    ASSERT_EQ(contestador.vistas.size(), 3u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kDebeSeleccionarAislamiento);
    EXPECT_EQ(contestador.vistas[1].mensaje, kDebeSeleccionarPlaca);
    EXPECT_EQ(contestador.vistas[2].mensaje, kDebeSeleccionarAcabado);
    for (const auto& v : contestador.vistas) EXPECT_EQ(v.titulo, kAviso);
  }
  EXPECT_TRUE(abiertas<CaracteristicasProducto>().empty());
  // The insulation's edit button hides a typed thickness, which stays typed.
  p->cargarAislamientoSeleccionado(lm035.get());
  procesar();
  elegir(p->cmAislamientoChoice, 4);
  p->otroTextCtrl->ChangeValue("9");
  pulsar(p->editarAislamientoButton);
  EXPECT_FALSE(p->otroTextCtrl->IsShown());
  EXPECT_FALSE(p->otroCm->IsShown());
  EXPECT_EQ(valor(p->otroTextCtrl), "9");

  pulsar(p->masInfoAislamientoButton);
  CaracteristicasProducto* ficha = unico<CaracteristicasProducto>();
  ASSERT_NE(ficha, nullptr);
  EXPECT_EQ(ficha->parent, p->parent);
  EXPECT_EQ(ficha->producto.nombre, "Panel LM 035");
  EXPECT_TRUE(esModal(ficha));
  ficha->Close();
  procesar();
  EXPECT_TRUE(esModal(paso3));
}

}  // namespace
}  // namespace ui
