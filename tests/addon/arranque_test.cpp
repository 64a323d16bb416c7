// The start-up's taking over of the host's economic data and the check of its measure groups.
#include "addon/arranque.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addon/proyecto_complemento.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/datos.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace addon {
namespace {

using core::Value;
using model::PreciosEnergia;

tarvo::standin::Host& host() {
  static tarvo::standin::Host h;
  return h;
}

Value objeto(const char* clase, std::initializer_list<std::pair<const char*, Value>> attrs) {
  auto o = std::make_shared<core::HostObject>(clase);
  for (const auto& [n, v] : attrs) o->set(n, v);
  return Value(core::ObjectPtr(o));
}

std::string mismo(std::string_view t) { return std::string(t); }

class ArranqueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tarvo::setHost(&host());
    declareProyectoComplemento();
  }
  void SetUp() override {
    tarvo::setHost(&host());
    orm::Store::instance().clear();
    estado.proyecto = &nuevoProyecto();
    estado.proyectoAuxiliar = &nuevoProyecto();
    estado.datosEconomicosDefecto = {0.07, 0.08, 0.2, 0.09, 0.1, 0.11, 0.04, 0.05, 2, 3};
  }
  void TearDown() override { orm::Store::instance().clear(); }

  static PreciosEnergia& precios(model::Proyecto* p) { return *p->related(model::Proyecto::preciosEnergia); }
  static Value datos(std::vector<Value> valores) {
    core::List l(valores.begin(), valores.end());
    return Value::makeList({Value(""), Value::makeList(std::move(l)), Value::makeList()});
  }

  EstadoComplemento estado;
};

TEST_F(ArranqueTest, TenNumbersAreTakenAsTheyAreAndTheProjectsKeepTheirPrices) {
  const Value d = datos({"0,06", 0.09, 0.19, 0.08, 0.15, 0.09, 0.05, 0.05, 4, 1.5});
  precios(estado.proyecto).set(PreciosEnergia::precioGasNatural, 0.5);
  EXPECT_EQ(tomarPreciosEnergia(estado, d, mismo), (PreciosEnergiaArranque{true, ""}));
  EXPECT_EQ(estado.datosEconomicosPreciosEnergia, d.items()[1].items());
  EXPECT_EQ(estado.listadoConjuntosMMCostesTarvo, d);
  EXPECT_EQ(precios(estado.proyecto).get(PreciosEnergia::precioGasNatural), 0.5);
  EXPECT_FALSE(precios(estado.proyectoAuxiliar).get(PreciosEnergia::precioGasNatural));
}

// A value that is no number, and the values a short list lacks, take the catalogue's defaults in
// the state and in both projects, where these hold no price.
TEST_F(ArranqueTest, MissingValuesAreCompletedInTheStateAndBothProjects) {
  const Value d = datos({"", 0.09, 0.19, 0.08, 0.15, 0.09, 0.05, 0.05});
  precios(estado.proyecto).set(PreciosEnergia::precioGasNatural, 0.5);
  const PreciosEnergiaArranque r = tomarPreciosEnergia(estado, d, mismo);
  EXPECT_FALSE(r.estanPreciosEnergia);
  for (const char* etiqueta : {"Gas Natural", "Incremento anual del precio de la energía", "Tipo de interés"})
    EXPECT_NE(r.mensajeAvisoPreciosEnergia.find(etiqueta), std::string::npos) << r.mensajeAvisoPreciosEnergia;
  ASSERT_EQ(estado.datosEconomicosPreciosEnergia.size(), 10u);
  EXPECT_EQ(core::num::parseReal(core::toText(estado.datosEconomicosPreciosEnergia[0])), 0.07);
  EXPECT_EQ(core::num::parseReal(core::toText(estado.datosEconomicosPreciosEnergia[9])), 3.0);
  EXPECT_EQ(precios(estado.proyecto).get(PreciosEnergia::precioGasNatural), 0.5);  // held its own
  EXPECT_EQ(precios(estado.proyectoAuxiliar).get(PreciosEnergia::precioGasNatural), 0.07);
  for (model::Proyecto* p : {estado.proyecto, estado.proyectoAuxiliar}) {
    EXPECT_EQ(precios(p).get(PreciosEnergia::tipoInteres), 3.0);
    EXPECT_EQ(precios(p).get(PreciosEnergia::precioGasoleo), 0.09);
  }
}

TEST_F(ArranqueTest, EconomicDataWithoutItsValuesChangesNothing) {
  for (const Value& d : {Value(), Value::makeList({Value("")}), Value::makeList({Value(""), Value(3)})}) {
    EXPECT_THROW(tomarPreciosEnergia(estado, d, mismo), core::FileError) << d;
    EXPECT_TRUE(estado.listadoConjuntosMMCostesTarvo.isNull());
    EXPECT_TRUE(estado.datosEconomicosPreciosEnergia.empty());
  }
}

TEST_F(ArranqueTest, OnlyAFalseCaseMakesTheGroupsInvalid) {
  auto grupo = [](const char* nombre, Value casoValido) {
    Value edificio = casoValido.isNull() ? objeto("calificacion", {}) : objeto("calificacion", {{"casoValido", casoValido}});
    return objeto("grupoMedidasMejora", {{"nombre", nombre}, {"datosNuevoEdificio", edificio}});
  };
  struct Caso {
    const char* que;
    std::vector<Value> grupos;
    bool validos;
  };
  const std::vector<Caso> casos = {
      {"sin grupos", {}, true},
      {"todos válidos", {grupo("A", true), grupo("B", true)}, true},
      {"uno de tres falso", {grupo("A", true), grupo("B", false), grupo("C", true)}, false},
      {"sin valor", {grupo("A", Value())}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const Value lista = Value::makeList(core::List(c.grupos.begin(), c.grupos.end()));
    EXPECT_EQ(comprobarSiConjuntosSonValidos(estado, lista), c.validos);
    EXPECT_EQ(estado.conjuntosValidos, c.validos);
    EXPECT_TRUE(estado.listadoConjuntosMMTarvo.isList());
    EXPECT_EQ(&estado.listadoConjuntosMMTarvo.list(), &lista.list());  // the very list
  }
  const Value sinCalcular = Value::makeList({objeto("grupoMedidasMejora", {{"nombre", "Fachadas"}})});
  try {
    comprobarSiConjuntosSonValidos(estado, sinCalcular);
    ADD_FAILURE() << "sin error";
  } catch (const core::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("«Fachadas»"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace addon
