// The mains-water temperatures of the capitals with their height correction and fallback, and the
// hourly and monthly shares of the annual hot-water demand, against hand calculations.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::Proyecto;
using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Pointwise;

constexpr double kTol = 1e-9;

TEST(AguaDeRed, CapitalsHeightCorrectionAndFallback) {
  struct Row {
    const char* caso;
    std::string capital;
    double diferenciaAltura;
    std::vector<double> esperado;
  } rows[] = {
      {"Madrid unchanged", "Madrid", 0.0, {8, 8, 10, 12, 14, 17, 20, 19, 17, 13, 10, 8}},
      // 0.66 off January to March and October to December, 0.33 off April to September.
      {"100 m above Madrid",
       "Madrid",
       100.0,
       {7.34, 7.34, 9.34, 11.67, 13.67, 16.67, 19.67, 18.67, 16.67, 12.34, 9.34, 7.34}},
      {"50 m below Madrid raises them",
       "Madrid",
       -50.0,
       {8.33, 8.33, 10.33, 12.165, 14.165, 17.165, 20.165, 19.165, 17.165, 13.33, 10.33, 8.33}},
      {"first row", "A Coruña", 0.0, {10, 10, 11, 12, 13, 14, 16, 16, 15, 14, 12, 11}},
      {"last row, 10 m above", "Zaragoza", 10.0, {7.934, 8.934, 9.934, 11.967, 14.967, 16.967, 19.967, 18.967, 16.967,
                                                   13.934, 9.934, 7.934}},
      {"a double name", "Vitoria-Gasteiz", 0.0, {7, 7, 8, 10, 12, 14, 16, 16, 14, 12, 8, 7}},
      {"an island capital", "Santa Cruz de Tenerife", 0.0, {15, 15, 16, 16, 17, 18, 20, 20, 20, 18, 17, 16}},
      // Names are compared as written: half of a double name, another case, a trailing blank or
      // a name without its accent are no capital, and the height is then not applied.
      {"half of a double name", "Alicante", 100.0, std::vector<double>(12, 12.8)},
      {"lower case", "madrid", 0.0, std::vector<double>(12, 12.8)},
      {"trailing blank", "Madrid ", -300.0, std::vector<double>(12, 12.8)},
      {"without its accent", "Cadiz", 0.0, std::vector<double>(12, 12.8)},
      {"empty name", "", 0.0, std::vector<double>(12, 12.8)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    EXPECT_THAT(Proyecto::temperaturasAguaDeRed(r.capital, r.diferenciaAltura), Pointwise(DoubleNear(kTol), r.esperado));
  }
  EXPECT_THAT(Proyecto::temperaturasAguaDeRed(), ElementsAre(8, 8, 10, 12, 14, 17, 20, 19, 17, 13, 10, 8));
}

TEST(AguaDeRed, ResultsShareNoStorage) {
  std::vector<double> primera = Proyecto::temperaturasAguaDeRed("Madrid");
  primera[0] = -99.0;
  EXPECT_EQ(Proyecto::temperaturasAguaDeRed("Madrid")[0], 8.0);
  std::vector<double> sinCapital = Proyecto::temperaturasAguaDeRed("Atlántida");
  sinCapital[5] = -99.0;
  EXPECT_EQ(Proyecto::temperaturasAguaDeRed("Atlántida")[5], 12.8);
}

TEST(DemandaACS, HourlySharesFollowTheDailyProfileAndTheMonthFactor) {
  const auto [horarios, mensuales] = Proyecto::valoresMensualesDemandaACS();
  ASSERT_EQ(horarios.size(), 8760u);
  ASSERT_EQ(mensuales.size(), 12u);
  EXPECT_NEAR(std::accumulate(horarios.begin(), horarios.end(), 0.0), 1.0, 1e-12);

  // Hour 0 of a January day: 1 % of a day, 1/365 of the year, factor 42/42, over 13221/15330.
  const double enero0 = 0.01 / 365.0 / (13221.0 / 15330.0);
  EXPECT_NEAR(horarios[0], enero0, 1e-15);
  EXPECT_NEAR(horarios[0], 0.000031768, 5e-10);
  for (std::size_t dia = 0; dia < 365; ++dia) {
    SCOPED_TRACE(dia);
    for (std::size_t h = 1; h <= 4; ++h) EXPECT_EQ(horarios[dia * 24 + h], 0.0);
  }
  // Hour 7 draws 10 % of the day.
  EXPECT_NEAR(horarios[7], 10 * horarios[0], 1e-15);
  EXPECT_NEAR(horarios[30 * 24 + 7], 0.00031768, 5e-9);
  // The first hours of February (hour 744) and July (hour 4344), and the last hour of the year.
  EXPECT_NEAR(horarios[744], enero0 * 41.0 / 42.0, 1e-15);
  EXPECT_NEAR(horarios[4344 + 7], horarios[7] * 29.0 / 42.0, 1e-15);
  EXPECT_NEAR(horarios[8759], enero0 * 5, 1e-15);
  // 31 December is a January day again; 28 February (the last of its month) is February's.
  EXPECT_NEAR(horarios[8016], horarios[0], 1e-15);
  EXPECT_NEAR(horarios[1415], horarios[744 + 23], 1e-15);
  EXPECT_NEAR(horarios[1416], enero0 * 39.0 / 42.0, 1e-15);
}

TEST(DemandaACS, MonthlySharesToFiveDecimals) {
  const auto [horarios, mensuales] = Proyecto::valoresMensualesDemandaACS();
  const std::vector<double> esperado = {0.09848, 0.08683, 0.09145, 0.08623, 0.08207, 0.07261,
                                        0.06800, 0.07034, 0.07261, 0.08441, 0.08850, 0.09848};
  EXPECT_THAT(mensuales, Pointwise(DoubleNear(5e-6), esperado));
  // Exactly: the month's factor numerator times its days, over 13221.
  const int numerador[] = {42, 41, 39, 38, 35, 32, 29, 30, 32, 36, 39, 42};
  const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (std::size_t m = 0; m < 12; ++m) EXPECT_NEAR(mensuales[m], numerador[m] * dias[m] / 13221.0, 1e-12) << m;
  EXPECT_NEAR(std::accumulate(mensuales.begin(), mensuales.end(), 0.0), 1.0, 1e-12);
  EXPECT_NEAR(mensuales[0], mensuales[11], 1e-15);
  EXPECT_NEAR(mensuales[5], mensuales[8], 1e-15);
  EXPECT_EQ(std::min_element(mensuales.begin(), mensuales.end()) - mensuales.begin(), 6);
  EXPECT_THAT(horarios, Each(::testing::Ge(0.0)));
}

}  // namespace
}  // namespace modeltest
