// A measure set's rating through its host measure group and the reductions it brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conjuntos/conjunto_calificado.hpp"
#include "error_esperado.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using C = model::ConjuntoMedidaMejora;

// Each reduction with the figure it compares.
struct Reduccion {
  const char* figura;
  double (C::*porcentaje)() const;
};
const Reduccion kReducciones[] = {
    {"ddaBrutaCal", &C::porcAhorroDdaBrutaCal},
    {"ddaBrutaRef", &C::porcAhorroDdaBrutaRef},
    {"ddaNetaCal", &C::porcAhorroDdaNetaCal},
    {"ddaNetaRef", &C::porcAhorroDdaNetaRef},
    {"enPrimNoRen", &C::porcReduccionEnPrimNoRen},
    {"enPrimNoRenCal", &C::porcReduccionEnPrimNoRenCal},
    {"enPrimNoRenRef", &C::porcReduccionEnPrimNoRenRef},
};

// Results with every figure of the reductions at `valor`, except `figura` at `propia`.
Value figuras(double valor, const std::string& figura = "", double propia = 0.0) {
  std::vector<std::pair<std::string, Value>> f;
  for (const Reduccion& r : kReducciones) f.emplace_back(r.figura, r.figura == figura ? propia : valor);
  return resultados(f);
}

using ConjuntoCalificacionTest = ConjuntoTest;

// Each reduction reads its own figure on both sides: only the figure with a base above 0 moves.
TEST_F(ConjuntoCalificacionTest, EachReductionComparesItsOwnFigure) {
  for (const Reduccion& propia : kReducciones) {
    SCOPED_TRACE(propia.figura);
    calificaProyecto(figuras(0.0, propia.figura, 200.0));
    calificaGrupo(figuras(7.0, propia.figura, 150.0));
    for (const Reduccion& r : kReducciones)
      EXPECT_DOUBLE_EQ((conjunto->*r.porcentaje)(), &r == &propia ? 25.0 : 0.0) << r.figura;
  }
}

TEST_F(ConjuntoCalificacionTest, ReductionsRoundHalvesAwayFromZero) {
  struct Row {
    const char* caso;
    double base;
    double mejorada;
    double dosDecimales;
    double unDecimal;  // porcReduccionEnPrimNoRen
  };
  const Row rows[] = {
      {"un cuarto", 200.0, 150.0, 25.0, 25.0},
      {"tercio", 3.0, 2.0, 33.33, 33.3},
      {"sube: negativo", 100.0, 110.0, -10.0, -10.0},
      {"a cero", 80.0, 0.0, 100.0, 100.0},
      {"base cero", 0.0, 5.0, 0.0, 0.0},
      {"base negativa", -10.0, -20.0, 0.0, 0.0},
      // Quotients held exactly (0.125, 0.25, -0.125): a tie, which goes away from zero, not to even.
      {"empate a dos decimales", 100.0, 99.875, 0.13, 0.1},
      {"empate a un decimal", 100.0, 99.75, 0.25, 0.3},
      {"empate negativo", 100.0, 100.125, -0.13, -0.1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    calificaProyecto(figuras(row.base));
    calificaGrupo(figuras(row.mejorada));
    for (const Reduccion& r : kReducciones) {
      const double esperado = r.porcentaje == &C::porcReduccionEnPrimNoRen ? row.unDecimal : row.dosDecimales;
      EXPECT_DOUBLE_EQ((conjunto->*r.porcentaje)(), esperado) << r.figura;
    }
  }
}

TEST_F(ConjuntoCalificacionTest, PrimaryEnergySavedIsBaseMinusImproved) {
  calificaProyecto(resultados({{"enPrimNoRen", 120.5}}));
  calificaGrupo(resultados({{"enPrimNoRen", 80.25}}));
  EXPECT_DOUBLE_EQ(conjunto->ahorroEnPrimNoRen(), 40.25);
  calificaGrupo(resultados({{"enPrimNoRen", 130.5}}));
  EXPECT_DOUBLE_EQ(conjunto->ahorroEnPrimNoRen(), -10.0);
}

// The indicators need both ratings; the saved energy reads the project's first.
TEST_F(ConjuntoCalificacionTest, IndicatorsNeedBothRatings) {
  const std::string sinConjunto =
      "No hay resultados del conjunto de medidas de mejora «Envolvente»: hay que calificarlo antes";
  const std::string sinProyecto = "El proyecto aún no se ha calificado";
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->porcAhorroDdaNetaRef(); }, core::ErrorKind::UserData, sinConjunto));
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->ahorroEnPrimNoRen(); }, core::ErrorKind::UserData, sinProyecto));
  calificaGrupo(figuras(1.0));
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->porcReduccionEnPrimNoRen(); }, core::ErrorKind::UserData, sinProyecto));
  calificaProyecto(figuras(2.0));
  grupo->set("datosNuevoEdificio", Value());
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->ahorroEnPrimNoRen(); }, core::ErrorKind::UserData, sinConjunto));
}

// A group the host rated but could not rate (a datum out of range) has no figures: reading one is
// refused with the rating's message, which names the datum, or in general terms when it has none.
TEST_F(ConjuntoCalificacionTest, AnUnratableImprovedBuildingGivesItsRatingsMessage) {
  calificaProyecto(figuras(2.0));
  const struct {
    Value mensajeError;
    const char* mensaje;
  } casos[] = {
      {Value("El edificio no se puede calificar:\n- El dato «Potencia» del generador «Caldera» es -1"),
       "No hay resultados del conjunto de medidas de mejora «Envolvente»: El edificio no se puede calificar:\n- El "
       "dato «Potencia» del generador «Caldera» es -1"},
      {Value(), "No hay resultados del conjunto de medidas de mejora «Envolvente»: el edificio mejorado no se ha "
                "podido calificar"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    calificaGrupo(figuras(1.0));
    grupo->get("datosNuevoEdificio").object().set("casoValido", false);
    grupo->get("datosNuevoEdificio").object().set("mensajeError", caso.mensajeError);
    for (const Reduccion& r : kReducciones)
      EXPECT_TRUE(fallaCon([&] { (void)(conjunto->*r.porcentaje)(); }, core::ErrorKind::UserData, caso.mensaje))
          << r.figura;
  }
  // Rated again, and valid, it gives its figures.
  calificaGrupo(figuras(1.0));
  grupo->get("datosNuevoEdificio").object().set("casoValido", true);
  EXPECT_DOUBLE_EQ(conjunto->porcAhorroDdaBrutaCal(), 50.0);
}

// The rating hands the host the set's own group, and each rating shows in the indicators.
TEST_F(ConjuntoCalificacionTest, RatingRatesTheSetsGroupEveryTime) {
  calificaProyecto(figuras(200.0));
  host.mejorados = figuras(150.0);
  conjunto->calculoCalificacion();
  ASSERT_EQ(host.calificados.size(), 1u);
  EXPECT_EQ(host.calificados[0], grupo.get());
  EXPECT_EQ(&conjunto->value(C::conjuntoTarvo).object(), grupo.get());
  EXPECT_DOUBLE_EQ(conjunto->porcAhorroDdaBrutaCal(), 25.0);

  host.mejorados = figuras(100.0);
  conjunto->calculoCalificacion();
  EXPECT_EQ(host.calificados.size(), 2u);
  EXPECT_DOUBLE_EQ(conjunto->porcAhorroDdaBrutaCal(), 50.0);
}

TEST_F(ConjuntoCalificacionTest, AFailedRatingReachesTheCaller) {
  host.fallo = "el grupo no se puede calificar";
  EXPECT_TRUE(fallaCon([&] { conjunto->calculoCalificacion(); }, core::ErrorKind::Internal,
                       "el grupo no se puede calificar"));
  EXPECT_FALSE(grupo->has("datosNuevoEdificio"));
}

}  // namespace
}  // namespace modeltest
