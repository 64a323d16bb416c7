// A measure set's yearly energy costs and savings and the fuels its improved building burns.
#include <gmock/gmock.h>

#include <string>

#include "conjuntos/conjunto_calificado.hpp"
#include "error_esperado.hpp"

namespace modeltest {
namespace {

using model::PreciosEnergia;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The eight real consumption figures, each fuel's own.
Value reales(double gasoleo, double glp, double electricidad, double biocarburante, double biomasaDens,
             double biomasaNoDens, double carbon, double gasNatural, Value consumo = Value::makeDict()) {
  return resultados({{"enFinalReal_Gasoil", gasoleo},
                     {"enFinalReal_GLP", glp},
                     {"enFinalReal_Electricidad", electricidad},
                     {"enFinalReal_Biocarburante", biocarburante},
                     {"enFinalReal_BiomasaDens", biomasaDens},
                     {"enFinalReal_BiomasaNoDens", biomasaNoDens},
                     {"enFinalReal_Carbon", carbon},
                     {"enFinalReal_GasNatural", gasNatural}},
                    std::move(consumo));
}

// Electricity at 0.20 €/kWh and natural gas at 0.05 €/kWh over 150 m²: 30 €/(kWh/m²) and
// 7.5 €/(kWh/m²).
class ConjuntoCostesTest : public ConjuntoTest {
 protected:
  void SetUp() override {
    ConjuntoTest::SetUp();
    precios().set(PreciosEnergia::precioElectricidad, 0.2);
    precios().set(PreciosEnergia::precioGasNatural, 0.05);
  }
};

// The host's own breakdown is handed on whatever fuels it lists; the real figures always as the
// eight fuels in their fixed order.
TEST_F(ConjuntoCostesTest, CostsPriceTheImprovedBuildingsConsumption) {
  calificaGrupo(reales(0.0, 0.0, 3.0, 0.0, 0.0, 0.0, 0.0, 8.0,
                       Value::makeDict({{"Electricidad", 20.0}, {"Gas Natural", 50.0}})));
  host.clearCalls();
  EXPECT_DOUBLE_EQ(conjunto->costeEnergeticoAnual(), 20.0 * 30.0 + 50.0 * 7.5);
  EXPECT_DOUBLE_EQ(conjunto->costeEnergeticoRealAnual(), 3.0 * 30.0 + 8.0 * 7.5);
  ASSERT_EQ(host.calls().size(), 2u);
  EXPECT_THAT(host.calls()[0], HasSubstr(" diccConsumoCombustible={'Electricidad': 20.0, 'Gas Natural': 50.0} "));
  EXPECT_THAT(host.calls()[1], HasSubstr(" diccConsumoCombustible={'Gasóleo-C': 0.0, 'GLP': 0.0, 'Electricidad': "
                                         "3.0, 'Biocarburante': 0.0, 'BiomasaDens': 0.0, 'Biomasa/Renovable': 0.0, "
                                         "'Carbón': 0.0, 'Gas Natural': 8.0} "));
  for (const std::string& llamada : host.calls()) EXPECT_THAT(llamada, HasSubstr(" area=150.0"));

  // A price changed shows at the next read, with no new rating.
  precios().set(PreciosEnergia::precioElectricidad, 0.1);
  EXPECT_DOUBLE_EQ(conjunto->costeEnergeticoAnual(), 20.0 * 15.0 + 50.0 * 7.5);
  EXPECT_TRUE(host.calificados.empty());
}

TEST_F(ConjuntoCostesTest, EqualConsumptionGivesEqualCosts) {
  const Value ocho = Value::makeDict({{"Gasóleo-C", 0.0}, {"GLP", 0.0}, {"Electricidad", 3.0},
                                      {"Biocarburante", 0.0}, {"BiomasaDens", 0.0}, {"Biomasa/Renovable", 0.0},
                                      {"Carbón", 0.0}, {"Gas Natural", 8.0}});
  calificaGrupo(reales(0.0, 0.0, 3.0, 0.0, 0.0, 0.0, 0.0, 8.0, ocho));
  EXPECT_DOUBLE_EQ(conjunto->costeEnergeticoAnual(), conjunto->costeEnergeticoRealAnual());
}

// The saving is the project's cost minus the set's, each priced alike; the project is asked first.
TEST_F(ConjuntoCostesTest, SavingsAreTheProjectsCostMinusTheSets) {
  struct Row {
    const char* caso;
    double electricidadMejorada;
    double ahorro;
  };
  // The project: 30 kWh/m² of electricity and 100 of natural gas, 1650 € a year.
  const Row rows[] = {
      {"ahorra", 20.0, 1650.0 - (600.0 + 750.0)},
      {"igual", 30.0, 0.0},
      {"cuesta más", 40.0, -300.0},
  };
  calificaProyecto(reales(0.0, 0.0, 30.0, 0.0, 0.0, 0.0, 0.0, 100.0,
                          Value::makeDict({{"Electricidad", 30.0}, {"Gas Natural", 100.0}})));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    calificaGrupo(reales(0.0, 0.0, row.electricidadMejorada, 0.0, 0.0, 0.0, 0.0, 100.0,
                         Value::makeDict({{"Electricidad", row.electricidadMejorada}, {"Gas Natural", 100.0}})));
    host.clearCalls();
    EXPECT_DOUBLE_EQ(conjunto->ahorroEconomicoAnual(), row.ahorro);
    EXPECT_DOUBLE_EQ(conjunto->ahorroEconomicoRealAnual(), row.ahorro);
    ASSERT_EQ(host.calls().size(), 4u);
    EXPECT_THAT(host.calls()[0], HasSubstr("'Electricidad': 30.0"));
    EXPECT_THAT(host.calls()[2], HasSubstr("'Electricidad': 30.0"));
  }
}

TEST_F(ConjuntoCostesTest, CostsAndSavingsNeedTheRatings) {
  const std::string sinConjunto = "El conjunto de medidas de mejora «Envolvente» aún no se ha calificado";
  const std::string sinProyecto = "El proyecto aún no se ha calificado";
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->costeEnergeticoAnual(); }, core::ErrorKind::UserData, sinConjunto));
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->costeEnergeticoRealAnual(); }, core::ErrorKind::UserData, sinConjunto));
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->getListadoCombustiblesUtilizados(); }, core::ErrorKind::UserData,
                       sinConjunto));
  // Neither rated: the project's cost fails first.
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->ahorroEconomicoAnual(); }, core::ErrorKind::UserData, sinProyecto));
  calificaProyecto(reales(0.0, 0.0, 30.0, 0.0, 0.0, 0.0, 0.0, 100.0));
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->ahorroEconomicoRealAnual(); }, core::ErrorKind::UserData, sinConjunto));
  // A fuel burnt without a price is the user's to give.
  calificaGrupo(reales(0.0, 2.0, 30.0, 0.0, 0.0, 0.0, 0.0, 100.0));
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->costeEnergeticoRealAnual(); }, core::ErrorKind::UserData,
                       "Falta el precio de «GLP» (€/kWh), que el edificio consume"));
}

TEST_F(ConjuntoCostesTest, FuelsUsedAreThoseTheImprovedBuildingConsumes) {
  calificaGrupo(resultados({}, Value::makeDict({{"Gas Natural", 0.0}, {"Electricidad", 0.001}, {"GLP", -1.0},
                                                {"Carbón", 2.5}})));
  EXPECT_THAT(conjunto->getListadoCombustiblesUtilizados(), ElementsAre("Electricidad", "Carbón"));
  calificaGrupo(resultados({}, Value::makeDict({{"Gas Natural", 0.0}})));
  EXPECT_THAT(conjunto->getListadoCombustiblesUtilizados(), IsEmpty());
}

}  // namespace
}  // namespace modeltest
