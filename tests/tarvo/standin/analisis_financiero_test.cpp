// The host's financial functions against cash flows worked out by hand.
#include "tarvo/standin/analisis_financiero.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Checks the internal rate of return, the net present value and the payback time against figures
// worked out by hand. The functions take their arguments as a list of name and value pairs, so one
// builder per function puts the pairs together and the tests vary the numbers alone. Results come
// back as a Value whose kind matters: a number is a figure, while null or the text "-" says there
// is none. The last test covers malformed arguments, which raise an InternalError instead.
Value reales(std::initializer_list<double> xs) {
  core::List l;
  for (double x : xs) l.push_back(x);
  return Value::makeList(std::move(l));
}

// Investments, maintenance costs and lives are parallel lists with one entry per measure. The
// lives stay the last pair, because the test of malformed arguments drops them with pop_back.
ArgumentosNombrados argumentosTir(Value inversiones, double ahorro, double incremento, Value mantenimientos,
                                  Value vidas) {
  return {{"arrayInversionInicial", std::move(inversiones)},
          {"ahorroEconomicoAnual", ahorro},
          {"tasaIncrementoPrecioEnergia", incremento},
          {"arrayCostesMantenimientoAnual", std::move(mantenimientos)},
          {"arrayVidaUtil", std::move(vidas)}};
}

// Unlike the builder for tir, maintenance is one yearly sum for the whole set of measures, while
// investments and lives are still lists despite their singular names.
ArgumentosNombrados argumentosVan(Value inversiones, double mantenimiento, Value vidas, double ahorro, double interes,
                                  double incremento) {
  return {{"inversionInicial", std::move(inversiones)},
          {"costesMantenimientoAnual", mantenimiento},
          {"vidaUtil", std::move(vidas)},
          {"ahorroEconomicoAnual", ahorro},
          {"tasaRetornoInversion", interes},
          {"tasaIncrementoPrecioEnergia", incremento}};
}

ArgumentosNombrados argumentosPayBack(Value inversiones, double mantenimiento, Value vidas, double ahorro) {
  return {{"inversionInicial", std::move(inversiones)},
          {"costesMantenimientoAnual", mantenimiento},
          {"vidaUtil", std::move(vidas)},
          {"ahorroEconomicoAnual", ahorro}};
}

// The saving grows from the second year on, and maintenance is taken off after the growth: year 1
// gives 150 - 30 = 120 and year 2 gives 150 · 1.05 - 30 = 127.5. From year 6 the second measure
// has ended, so 150 · 1.05^5 - 10 = 181.44.
TEST(AnalisisFinancieroTest, TirIsTheRateThatZeroesTheCashFlows) {
  // 1000 € returning 200 € a year for 10 years: the rate of an annuity factor of 5.
  EXPECT_NEAR(tir(argumentosTir(reales({1000.0}), 200.0, 0.0, reales({0.0}), reales({10.0}))).asReal(),
              0.15098414477112565, 1e-9);
  // Two measures (600 € for 10 years, 400 € for 5), maintenance 10 € and 20 € a year each within
  // its own life, a saving of 150 € growing 5 % a year: the flows -1000, 120, 127.5, 135.375,
  // 143.64, 152.33, then 181.44 ... 222.70 once the second measure's maintenance ends.
  EXPECT_NEAR(
      tir(argumentosTir(reales({600.0, 400.0}), 150.0, 0.05, reales({10.0, 20.0}), reales({10.0, 5.0}))).asReal(),
      0.09557399238283726, 1e-9);
}

// A rate needs an outlay followed by income. Without an investment no flow is negative, a life of
// 0.5 years gives no yearly flow, and a saving of 50 against maintenance of 60 leaves -10 a year,
// so no flow is positive.
TEST(AnalisisFinancieroTest, TirIsNullWhenTheFlowsHaveNoRate) {
  struct Caso {
    const char* nombre;
    ArgumentosNombrados argumentos;
  };
  const Caso casos[] = {
      {"no measure", argumentosTir(reales({}), 100.0, 0.05, reales({}), reales({}))},
      {"no investment", argumentosTir(reales({0.0}), 100.0, 0.05, reales({0.0}), reales({10.0}))},
      {"no whole year of life", argumentosTir(reales({100.0}), 100.0, 0.0, reales({0.0}), reales({0.5}))},
      {"the saving eaten by maintenance", argumentosTir(reales({100.0}), 50.0, 0.0, reales({60.0}), reales({10.0}))},
  };
  for (const Caso& c : casos) EXPECT_TRUE(tir(c.argumentos).isNull()) << c.nombre << " " << tir(c.argumentos);
}

TEST(AnalisisFinancieroTest, VanDiscountsTheEscalatedNetSavings) {
  // Σ t=1..10 (200 · 1.05^(t−1) − 50) / 1.015^t − 1000.
  EXPECT_NEAR(van(argumentosVan(reales({1000.0}), 50.0, reales({10.0}), 200.0, 0.015, 0.05)).asReal(),
              844.9771942498924, 1e-9);
  // The longest life counts its whole years only (12.7 gives 12): Σ t=1..12 100 / 1.03^t − 1000.
  EXPECT_NEAR(van(argumentosVan(reales({800.0, 200.0}), 0.0, reales({12.7, 4.0}), 100.0, 0.03, 0.0)).asReal(),
              -4.599600643243548, 1e-9);
  // No measure: nothing invested, no year.
  EXPECT_EQ(van(argumentosVan(reales({}), 0.0, reales({}), 300.0, 0.015, 0.05)).asReal(), 0.0);
}

// The net saving is the yearly saving less maintenance: (1000 + 500) / (400 - 100) = 5 years. The
// longest life is an inclusive limit, so 1500 / 100 = 15 passes with a life of 15, while 5000 /
// 300 = 16.7 gives the dash. With nothing invested the answer is 0.0 even when the net saving is
// zero.
TEST(AnalisisFinancieroTest, PayBackIsTheInvestmentOverTheNetSavingOrADash) {
  struct Caso {
    const char* nombre;
    ArgumentosNombrados argumentos;
    Value esperado;
  };
  const Caso casos[] = {
      {"repaid", argumentosPayBack(reales({1000.0, 500.0}), 100.0, reales({20.0, 10.0}), 400.0), Value(5.0)},
      {"repaid in the last year", argumentosPayBack(reales({1500.0}), 0.0, reales({15.0}), 100.0), Value(15.0)},
      {"repaid after the longest life", argumentosPayBack(reales({5000.0}), 0.0, reales({15.0}), 300.0), Value("-")},
      {"no net saving", argumentosPayBack(reales({1000.0}), 100.0, reales({15.0}), 100.0), Value("-")},
      {"a loss", argumentosPayBack(reales({1000.0}), 0.0, reales({15.0}), -20.0), Value("-")},
      {"nothing invested", argumentosPayBack(reales({0.0}), 0.0, reales({15.0}), 0.0), Value(0.0)},
      {"no measure", argumentosPayBack(reales({}), 0.0, reales({}), 100.0), Value(0.0)},
  };
  for (const Caso& c : casos) {
    const Value r = payBack(c.argumentos);
    // A repayment time is a number and the dash a text, so the kind is compared as well as the
    // value.
    EXPECT_EQ(r.kind(), c.esperado.kind()) << c.nombre << " " << r;
    EXPECT_EQ(r, c.esperado) << c.nombre << " " << r;
  }
}

// Lives that give no whole year leave no cash flow after the investment: none of the three has a
// figure, whatever the saving. The net present value had been the investment alone, negated.
TEST(AnalisisFinancieroTest, NoFunctionHasAFigureWhenNoLifeGivesAWholeYear) {
  struct Caso {
    const char* nombre;
    Value inversiones, mantenimientos, vidas;
  };
  // These lists have entries whose lives all round down to zero, which differs from having no
  // measure: empty lists give van and payBack the figure 0.0 in the tests above. Nothing invested
  // also turns from 0.0 into a dash once the life drops from 15 to 0.
  const Caso casos[] = {
      {"a life of 0", reales({30000.0}), reales({0.0}), reales({0.0})},
      {"half a year", reales({1000.0}), reales({10.0}), reales({0.5})},
      {"two measures, neither a year", reales({600.0, 400.0}), reales({0.0, 5.0}), reales({0.0, 0.9})},
      // Nothing to repay, yet no year to analyse either.
      {"nothing invested", reales({0.0}), reales({0.0}), reales({0.0})},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_TRUE(tir(argumentosTir(c.inversiones, 2000.0, 0.05, c.mantenimientos, c.vidas)).isNull());
    // The maintenance list of the case goes to tir alone; van and payBack take a single number,
    // here 0.
    const Value v = van(argumentosVan(c.inversiones, 0.0, c.vidas, 2000.0, 0.015, 0.05));
    EXPECT_TRUE(v.isNull()) << v;
    EXPECT_EQ(payBack(argumentosPayBack(c.inversiones, 0.0, c.vidas, 2000.0)), Value("-"));
  }
  // A year of life is enough.
  EXPECT_NEAR(van(argumentosVan(reales({1000.0}), 0.0, reales({1.0}), 2030.0, 0.015, 0.0)).asReal(), 1000.0, 1e-9);
}

TEST(AnalisisFinancieroTest, ArgumentsOfAnotherFormAreAProgrammingFault) {
  ArgumentosNombrados sinVidas = argumentosTir(reales({1000.0}), 200.0, 0.0, reales({0.0}), reales({10.0}));
  // Removes arrayVidaUtil, the last pair the builder adds.
  sinVidas.pop_back();
  // Two investments against one life.
  const ArgumentosNombrados listasDesiguales =
      argumentosVan(reales({1000.0, 10.0}), 0.0, reales({10.0}), 200.0, 0.015, 0.05);
  const ArgumentosNombrados nulo = argumentosPayBack(Value::makeList({Value()}), 0.0, reales({10.0}), 100.0);
  struct Caso {
    const char* nombre;
    // The call is wrapped so that it runs inside the try block below, not while the table is being
    // built. The lambdas capture the argument lists by reference, so those must outlive the loop.
    std::function<Value()> llamada;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"missing", [&] { return tir(sinVidas); }, "tarvo::standin::tir: the named argument 'arrayVidaUtil' is missing"},
      {"lengths", [&] { return van(listasDesiguales); },
       "tarvo::standin::van: the lists of the measures are of different lengths"},
      {"null", [&] { return payBack(nulo); },
       "tarvo::standin::payBack: the argument 'inversionInicial' is None, not a number"},
  };
  for (const Caso& c : casos) {
    try {
      c.llamada();
      ADD_FAILURE() << c.nombre << ": no error";
    } catch (const core::InternalError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensaje) << c.nombre;
    }
  }
}

}  // namespace
}  // namespace tarvo::standin
