// The opaque steps and step 1 without windows: what their ends do to the chain of windows as the
// windows build it, the orders of the kinds and facade solutions with their notices, and what the
// steps do to the measure being defined.
#include "ui/logica/pasos_opacos.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "core/errors.hpp"
#include "addon/productos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/proyecto/medidas.hpp"
#include "support/complemento_fixture.hpp"
#include "support/plantillas_opacas.hpp"

namespace ui {
namespace {

using addon::MedidaFabricante;
using model::MedidaMejora;

// A window of the chain that writes what is done to it into a shared log.
struct Ventana : Eslabon, PestanaPrincipal, CadenaElementos {
  Ventana(std::string c, Ventana* p, std::vector<std::string>& l, bool pestana = false, bool cadena = false)
      : clase(std::move(c)), padre(p), log(l), esPestana(pestana), esCadena(cadena) {}
  Eslabon* parentEslabon() const override { return padre; }
  std::string_view claseEslabon() const override { return clase; }
  PestanaPrincipal* comoPestanaPrincipal() override { return esPestana ? this : nullptr; }
  CadenaElementos* comoCadenaElementos() override { return esCadena ? this : nullptr; }
  void OnCargarStartflow() override { log.push_back("nuevo paso 0 en " + clase); }
  void cargarSiguienteElementoWizard() override { log.push_back("siguiente de " + clase); }
  std::string clase;
  Ventana* padre;
  std::vector<std::string>& log;
  bool esPestana, esCadena;
};

// The chains the openers build, from the main tab up to the step that ends (the last one).
struct Cadena {
  std::vector<std::string> log;
  std::vector<std::unique_ptr<Ventana>> ventanas;
  explicit Cadena(const std::vector<std::string>& clases) {
    ventanas.push_back(std::make_unique<Ventana>("PestanaPpal", nullptr, log, true));
    for (const std::string& c : clases)
      ventanas.push_back(
          std::make_unique<Ventana>(c, ventanas.back().get(), log, false, c == "Elementflow" || c == "Facadeflow"));
  }
  std::vector<std::string> correr(const Secuencia& s) {
    ejecutar(*ventanas.back(), s, [this](Eslabon& e) { log.push_back("destruye " + std::string(e.claseEslabon())); });
    return log;
  }
};

using Log = std::vector<std::string>;

TEST(PasosOpacosTest, EachEndActsOnTheWindowsOfItsChainInItsOrder) {
  const struct {
    const char* nombre;
    std::vector<std::string> cadena;
    Secuencia secuencia;
    Log esperado;
  } casos[] = {
      {"step 1 ends: both old frames go before the new step 0",
       {"Startflow", "Elementflow"},
       secuenciaFinPaso1(),
       {"destruye Elementflow", "destruye Startflow", "nuevo paso 0 en PestanaPpal"}},
      {"step 1 closed: the new step 0 first",
       {"Startflow", "Elementflow"},
       secuenciaCerrarPaso1(),
       {"nuevo paso 0 en PestanaPpal", "destruye Elementflow", "destruye Startflow"}},
      {"facade step cancelled while adding",
       {"Startflow", "Elementflow", "Facadeflow"},
       secuenciaCancelarPaso2(true),
       {"nuevo paso 0 en PestanaPpal", "destruye Facadeflow", "destruye Elementflow", "destruye Startflow"}},
      {"roof step cancelled while editing",
       {"Startflow", "Roofflow"},
       secuenciaCancelarPaso2(false),
       {"nuevo paso 0 en PestanaPpal", "destruye Roofflow", "destruye Startflow"}},
      {"facade solutions done while adding: back to step 1's walk",
       {"Startflow", "Elementflow", "Facadeflow"},
       secuenciaFinFachada(true),
       {"destruye Facadeflow", "siguiente de Elementflow"}},
      {"facade solutions done while editing: a fresh step 0",
       {"Startflow", "Facadeflow"},
       secuenciaFinFachada(false),
       {"nuevo paso 0 en PestanaPpal", "destruye Facadeflow", "destruye Startflow"}},
      {"step 3 over the facade step, adding: the facade step goes on",
       {"Startflow", "Elementflow", "Facadeflow", "Wizard3_Opacos"},
       secuenciaContinuarPaso3(PasoOpaco::Fachada, true),
       {"destruye Wizard3_Opacos", "siguiente de Facadeflow"}},
      {"step 3 over the roof step, adding: the roof step goes too, step 1 goes on",
       {"Startflow", "Elementflow", "Roofflow", "Wizard3_Opacos"},
       secuenciaContinuarPaso3(PasoOpaco::Cubierta, true),
       {"destruye Wizard3_Opacos", "destruye Roofflow", "siguiente de Elementflow"}},
      {"step 3 over the floor step, adding",
       {"Startflow", "Elementflow", "Wizard2_Suelo", "Wizard3_Opacos"},
       secuenciaContinuarPaso3(PasoOpaco::Suelo, true),
       {"destruye Wizard3_Opacos", "destruye Wizard2_Suelo", "siguiente de Elementflow"}},
      {"step 3 over the facade step, editing",
       {"Startflow", "Facadeflow", "Wizard3_Opacos"},
       secuenciaContinuarPaso3(PasoOpaco::Fachada, false),
       {"nuevo paso 0 en PestanaPpal", "destruye Wizard3_Opacos", "destruye Facadeflow", "destruye Startflow"}},
      {"step 3 over the roof step, editing",
       {"Startflow", "Roofflow", "Wizard3_Opacos"},
       secuenciaContinuarPaso3(PasoOpaco::Cubierta, false),
       {"nuevo paso 0 en PestanaPpal", "destruye Wizard3_Opacos", "destruye Roofflow", "destruye Startflow"}},
      {"a floor's step 3 over step 0, editing",
       {"Startflow", "Wizard3_Opacos"},
       secuenciaContinuarPaso3(PasoOpaco::Suelo, false),
       {"nuevo paso 0 en PestanaPpal", "destruye Wizard3_Opacos", "destruye Startflow"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Cadena cadena(c.cadena);
    EXPECT_EQ(cadena.correr(c.secuencia), c.esperado);
  }
}

// A chain that is not the one a sequence was made for fails before anything is done.
TEST(PasosOpacosTest, AWrongChainFailsBeforeAnyAction) {
  {
    Cadena corta({"Startflow", "Facadeflow"});  // adding's cancel needs three steps
    EXPECT_THROW(corta.correr(secuenciaCancelarPaso2(true)), core::InternalError);
    EXPECT_TRUE(corta.log.empty());
  }
  Cadena sinRecorrido({"Startflow", "Roofflow", "Wizard3_Opacos"});
  try {
    sinRecorrido.correr(secuenciaContinuarPaso3(PasoOpaco::Fachada, true));
    ADD_FAILURE() << "sin error";
  } catch (const core::InternalError& e) {
    EXPECT_EQ(std::string(e.what()), "Wizard3_Opacos::parent: 1 pasos arriba está Roofflow, que no recorre elementos");
  }
  EXPECT_TRUE(sinRecorrido.log.empty());
}

TEST(PasosOpacosTest, StepOneWalksTheTickedKindsInTheirOrder) {
  using E = ElementoPaso1;
  const struct {
    MarcasPaso1 marcas;
    std::optional<E> siguiente;
  } casos[] = {
      {{false, false, false, false}, std::nullopt}, {{true, true, true, true}, E::Muros},
      {{false, true, false, true}, E::Cubiertas},   {{false, false, true, true}, E::Suelos},
      {{false, false, false, true}, E::Huecos},
  };
  for (const auto& c : casos) EXPECT_EQ(siguienteElemento(c.marcas), c.siguiente);
}

// What Continue of the facade step says, and the solutions a pass then defines, one hand-back after
// another.
TEST(PasosOpacosTest, TheFacadeStepChecksItsChoiceAndDefinesTheTickedSolutionsInTheirOrder) {
  using S = addon::TipoSolucion;
  const struct {
    const char* nombre;
    EleccionFachada eleccion;
    std::optional<std::string_view> aviso;
    std::vector<S> pasada;
  } casos[] = {
      {"nothing ticked", {}, kDebeSeleccionarFachada, {}},
      {"lining kinds without the lining are nothing",
       {.trasdosadoDirecto = true, .trasdosadoAutoportante = true},
       kDebeSeleccionarFachada,
       {}},
      {"a lining without its kind, even with the cavity fill",
       {.trasdosadoInterior = true, .rellenoCamara = true},
       kDebeSeleccionarTrasdosado,
       {}},
      {"all four, direct lining",
       {.trasdosadoInterior = true,
        .trasdosadoDirecto = true,
        .rellenoCamara = true,
        .fachadaVentilada = true,
        .sate = true},
       std::nullopt,
       {S::TrasdosadoInteriorDirecto, S::RellenoCamara, S::FachadaVentilada, S::Sate}},
      {"both lining kinds: the direct one only",
       {.trasdosadoInterior = true, .trasdosadoDirecto = true, .trasdosadoAutoportante = true},
       std::nullopt,
       {S::TrasdosadoInteriorDirecto}},
      {"self-supporting lining and ETICS",
       {.trasdosadoInterior = true, .trasdosadoAutoportante = true, .sate = true},
       std::nullopt,
       {S::TrasdosadoInteriorAutoportante, S::Sate}},
      {"lining kinds ignored without the lining",
       {.trasdosadoDirecto = true, .rellenoCamara = true, .sate = true},
       std::nullopt,
       {S::RellenoCamara, S::Sate}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(avisoFachada(c.eleccion), c.aviso);
    if (c.aviso) continue;
    EleccionFachada e = c.eleccion;
    std::vector<S> pasada;
    while (const auto s = siguienteSolucion(e)) {
      ASSERT_LT(pasada.size(), 5u) << "a solution is never crossed off";
      pasada.push_back(*s);
      tachar(e, *s);
    }
    EXPECT_EQ(pasada, c.pasada);
    // The lining kinds stay as read.
    EXPECT_EQ(e.trasdosadoDirecto, c.eleccion.trasdosadoDirecto);
    EXPECT_EQ(e.trasdosadoAutoportante, c.eleccion.trasdosadoAutoportante);
  }
  EXPECT_EQ(casilla(S::TrasdosadoInteriorAutoportante), CasillaFachada::TrasdosadoInterior);
  EXPECT_EQ(casilla(S::RellenoCamara), CasillaFachada::RellenoCamara);
  EXPECT_EQ(casilla(S::CubiertaInterior), std::nullopt);  // no facade solution
  // A type of no facade solution is no check box of the step: crossing it off changes nothing.
  EleccionFachada e{.trasdosadoInterior = true, .rellenoCamara = true, .sate = true};
  tachar(e, S::SueloExterior);
  EXPECT_EQ(e, (EleccionFachada{.trasdosadoInterior = true, .rellenoCamara = true, .sate = true}));
}

class MedidaOpacaTest : public modeltest::ComplementoTest {
 protected:
  void SetUp() override {
    ComplementoTest::SetUp();
    estado.soluciones = modeltest::plantillasOpacas();
    conjunto = &addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
    estado.conjunto = conjunto;
  }
  MedidaFabricante& nueva() { return *orm::make<addon::MedidaMejoraAislamientoFabricante>(); }
  static core::Value registro(addon::RegistroCatalogo& r) { return core::Value(&r); }
  addon::ConjuntoComplemento* conjunto = nullptr;
};

// The board and finish survive a solution of the same type only.
TEST_F(MedidaOpacaTest, AnotherSolutionTypeDropsTheBoardAndFinish) {
  MedidaFabricante& m = nueva();
  m.OnCambioSolucion(estado.soluciones, addon::TipoSolucion::Sate);
  addon::ProductoPlaca placa;
  addon::ProductoAcabado acabado;
  m.set(MedidaFabricante::placaSeleccionado, registro(placa));
  m.set(MedidaFabricante::acabadoSeleccionado, registro(acabado));
  aplicarSolucion(m, estado.soluciones, addon::TipoSolucion::Sate);
  EXPECT_EQ(m.placaElegida(), &placa);
  EXPECT_EQ(m.acabadoElegido(), &acabado);
  aplicarSolucion(m, estado.soluciones, addon::TipoSolucion::RellenoCamara);
  EXPECT_EQ(m.value(MedidaFabricante::tipoSolucion), core::Value("RellenoCamara"));
  EXPECT_EQ(m.value(MedidaFabricante::placaSeleccionado), core::Value());
  EXPECT_EQ(m.value(MedidaFabricante::acabadoSeleccionado), core::Value());
  // A type the catalogue lacks fails and the measure keeps its type.
  EXPECT_THROW(aplicarSolucion(m, {}, addon::TipoSolucion::Sate), core::UserDataError);
  EXPECT_EQ(m.value(MedidaFabricante::tipoSolucion), core::Value("RellenoCamara"));
}

// The undo copy takes the edited measure's place; a new measure not in the set restores nothing.
TEST_F(MedidaOpacaTest, ACancelPutsTheUndoCopyInPlaceOfTheEditedMeasureOnly) {
  MedidaFabricante& otra = nueva();
  otra.set(MedidaMejora::conjunto, conjunto);
  MedidaFabricante& editada = nueva();
  editada.set(MedidaMejora::conjunto, conjunto);
  editada.OnCambioSolucion(estado.soluciones, addon::TipoSolucion::Sate);
  MedidaFabricante& copia = editada.copia();
  editada.OnCambioSolucion(estado.soluciones, addon::TipoSolucion::RellenoCamara);
  estado.medidaSeleccionada = &editada;
  estado.medidaSeleccionadaCopia = &copia;
  ASSERT_TRUE(restaurarMedidaEditada(estado));
  EXPECT_EQ(estado.medidaSeleccionada, &copia);
  EXPECT_EQ(conjunto->medidasConjuntoAislamiento(), (std::vector<MedidaMejora*>{&otra, &copia}));
  EXPECT_EQ(copia.value(MedidaFabricante::tipoSolucion), core::Value("Sate"));

  MedidaFabricante& nuevaMedida = nueva();
  estado.medidaSeleccionada = &nuevaMedida;
  EXPECT_FALSE(restaurarMedidaEditada(estado));
  EXPECT_EQ(estado.medidaSeleccionada, &nuevaMedida);
  EXPECT_EQ(conjunto->medidasConjuntoAislamiento(), (std::vector<MedidaMejora*>{&otra, &copia}));
}

// Saving joins the set once, with the elements given and the cost of the chosen combination.
TEST_F(MedidaOpacaTest, SavingJoinsTheSetOnceWithItsElementsAndCost) {
  MedidaFabricante& m = nueva();
  m.OnCambioSolucion(estado.soluciones, addon::TipoSolucion::Sate);  // id 5
  auto producto = std::make_shared<addon::Producto>("Lana", std::vector<double>{8.0}, 0.035, "");
  producto->id = 3;
  producto->espesor = 8.0;
  m.set(MedidaFabricante::productoSeleccionado, registro(*producto));
  auto precio = std::make_shared<addon::PrecioSolucionAislamiento>();
  precio->idSolucion = 5;
  precio->idAislamiento = 3;
  precio->idPlaca = core::Value();
  precio->idAcabado = core::Value();
  precio->costeUnitario = 41.0;
  estado.listadoPreciosSolucionesAislamiento = {precio};
  // A facade and a party wall offered: the measure takes the facade alone.
  m.set(MedidaMejora::aislaFachada, true);
  model::Cerramiento& elemento =
      *orm::make<model::FachadaExteriorConocida>({orm::arg(model::Cerramiento::superficie, 10.0)});
  model::Cerramiento& medianera = *orm::make<model::Medianera>({orm::arg(model::Cerramiento::superficie, 10.0)});
  guardarMedidaOpaca(estado, m, {&elemento, &medianera});
  guardarMedidaOpaca(estado, m, {&elemento, &medianera});
  EXPECT_EQ(conjunto->medidasConjuntoAislamiento(), (std::vector<MedidaMejora*>{&m}));
  EXPECT_EQ(m.value(MedidaFabricante::costeUnitario), core::Value(41.0));
  ASSERT_EQ(m.value(MedidaFabricante::elementos).items().size(), 1u);
  EXPECT_EQ(m.value(MedidaFabricante::elementos).items()[0].record(), &elemento);
  // Its elements are what a step-3 panel that chose none starts from.
  EXPECT_EQ(elementosPorDefecto(m, *conjunto), (std::vector<orm::Model*>{&elemento}));
  // The investment: the price per m² times the net area of its walls (the wall's 50 m² less its
  // 2 m² window).
  conjunto->set(model::ConjuntoMedidaMejora::proyecto, estado.proyecto);
  orm::Model* muro = orm::make<model::FachadaExteriorConocida>(
      {orm::arg(model::Cerramiento::proyecto, estado.proyecto), orm::arg(model::Cerramiento::superficie, 50.0)});
  (void)orm::make<model::HuecoConocido>({orm::arg(model::Hueco::proyecto, estado.proyecto),
                                         orm::arg(model::Hueco::cerramiento, muro),
                                         orm::arg(model::Hueco::superficie, 2.0)});
  guardarMedidaOpaca(estado, m, {muro});
  EXPECT_EQ(m.value(MedidaMejora::inversion), core::Value(41.0 * 48.0));
  // Offered no element it insulates, the measure is refused, naming it, and keeps what it had.
  try {
    guardarMedidaOpaca(estado, m, {&medianera});
    ADD_FAILURE() << "a measure on no element was saved";
  } catch (const core::UserDataError& e) {
    EXPECT_EQ(std::string(e.what()), "La medida «" + m.getOr(MedidaFabricante::nombreMMFinal, std::string()) +
                                         "» no se añade: el proyecto no tiene ningún elemento que esta solución "
                                         "aísle (las medianerías no se aíslan).");
  }
  ASSERT_EQ(m.value(MedidaFabricante::elementos).items().size(), 1u);
  EXPECT_EQ(m.value(MedidaFabricante::elementos).items()[0].record(), muro);
  estado.conjunto = nullptr;
  EXPECT_THROW(guardarMedidaOpaca(estado, m, {}), core::InternalError);
}

// A measure without an insulation has no conductivity nor thickness: neither the host nor the
// hand-back could rate it, so it is refused, naming why, and the set stays as it was. Where the
// catalogue offers no insulation for its solution (the sample's roof and floor solutions) step 2
// says so before step 3 opens (porQueNoHayMedida); where it offers some and none is chosen, saving
// asks for one. Such a measure had been saved, priced and left unrated, and the close refused it.
TEST_F(MedidaOpacaTest, AMeasureWithoutAnInsulationIsRefusedNamingWhy) {
  auto producto = std::make_shared<addon::Producto>("Lana", std::vector<double>{8.0}, 0.035, "");
  auto relacion = std::make_shared<addon::RelacionSolucionAislamientoPlacaAcabado>();
  relacion->solucion = core::Value(static_cast<core::RecordBase*>(estado.soluciones.at(addon::TipoSolucion::Sate)));
  relacion->aislamiento = producto;
  estado.listadoRelacionEnvolvente = {relacion};
  model::Cerramiento& muro = *orm::make<model::FachadaExteriorConocida>({orm::arg(model::Cerramiento::superficie, 10.0)});
  model::Cerramiento& cubierta = *orm::make<model::CubiertaExteriorConocida>({orm::arg(model::Cerramiento::superficie, 10.0)});
  struct Caso {
    const char* nombre;
    addon::TipoSolucion solucion;
    model::Cerramiento* elemento;
    std::optional<std::string> porQueNoHayMedida;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"no insulation offered", addon::TipoSolucion::CubiertaExterior, &cubierta,
       "La medida «Medida CubiertaExterior» no se añade: el catálogo no tiene ningún aislamiento para la solución "
       "«Solución CubiertaExterior».",
       "La medida «Medida CubiertaExterior» no se añade: el catálogo no tiene ningún aislamiento para la solución "
       "«Solución CubiertaExterior»."},
      {"one offered, none chosen", addon::TipoSolucion::Sate, &muro, std::nullopt, "Debe seleccionar un aislamiento"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    MedidaFabricante& m = nueva();
    aplicarSolucion(m, estado.soluciones, c.solucion);
    const std::optional<core::Mensaje> porque = porQueNoHayMedida(m);
    EXPECT_EQ(porque ? std::optional(porque->texto()) : std::nullopt, c.porQueNoHayMedida);
    try {
      guardarMedidaOpaca(estado, m, {c.elemento});
      ADD_FAILURE() << "a measure without an insulation was saved";
    } catch (const core::UserDataError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensaje);
    }
    EXPECT_TRUE(conjunto->medidasConjuntoAislamiento().empty());
    EXPECT_TRUE(m.registrosElementos().empty()) << "nothing of the measure changes";
  }
}

}  // namespace
}  // namespace ui
