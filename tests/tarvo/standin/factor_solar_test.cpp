// Our model of the glazing's monthly solar factor at the sun's angles: its shape over the year and
// the surfaces, and the values it refuses.
#include "tarvo/standin/factor_solar.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kVertical = kPi / 2.0;

TEST(FactorSolarCalculadoTest, FallsWhereTheSunStrikesAtGrazingAngles) {
  const double g = 0.6;
  const auto sur = factorSolarCalculado(2.5, g, 0.0, kVertical);
  const auto norte = factorSolarCalculado(2.5, g, kPi, kVertical);
  const auto techo = factorSolarCalculado(2.5, g, 0.0, 0.0);
  ASSERT_EQ(sur.size(), 12u);
  ASSERT_EQ(techo.size(), 12u);
  for (std::size_t m = 0; m < 12; ++m) {
    SCOPED_TRACE(m + 1);
    EXPECT_GT(sur[m], 0.0);
    EXPECT_LE(sur[m], g);
    EXPECT_LE(techo[m], g);
  }
  // The low winter sun meets a south facade almost square on; the high summer sun does not.
  EXPECT_GT(sur[11], sur[5]);
  // The other way round for a roof.
  EXPECT_GT(techo[5], techo[11]);
  // At 40° N no December sun strikes a north facade: only the diffuse part, taken at 60°, with the
  // two-pane fall-off 1 − 0.15 × (1/cos 60° − 1).
  EXPECT_NEAR(norte[11], g * 0.85, 1e-12);
  // One pane falls off less.
  EXPECT_NEAR(factorSolarCalculado(5.7, g, kPi, kVertical)[11], g * 0.9, 1e-12);
}

TEST(FactorSolarCalculadoTest, EastAndWestMirrorEachOtherAndZeroStaysZero) {
  const auto este = factorSolarCalculado(1.4, 0.5, -kPi / 2.0, kVertical);
  const auto oeste = factorSolarCalculado(1.4, 0.5, kPi / 2.0, kVertical);
  for (std::size_t m = 0; m < 12; ++m) EXPECT_NEAR(este[m], oeste[m], 1e-12) << m + 1;
  for (const double v : factorSolarCalculado(1.4, 0.0, 0.0, kVertical)) EXPECT_EQ(v, 0.0);
}

TEST(FactorSolarCalculadoTest, ATransmittanceOrSolarFactorOutOfRangeIsUserData) {
  struct Caso {
    double U, g;
    const char* mensaje;
  };
  const Caso casos[] = {
      {0.0, 0.5, "La transmitancia del hueco debe ser positiva y es 0.0"},
      {-1.0, 0.5, "La transmitancia del hueco debe ser positiva y es -1.0"},
      {2.0, 1.5, "El factor solar del vidrio debe estar entre 0 y 1 y es 1.5"},
      {2.0, -0.1, "El factor solar del vidrio debe estar entre 0 y 1 y es -0.1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    try {
      factorSolarCalculado(c.U, c.g, 0.0, kVertical);
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), core::ErrorKind::UserData);
      EXPECT_STREQ(e.what(), c.mensaje);
    }
  }
}

}  // namespace
}  // namespace tarvo::standin
