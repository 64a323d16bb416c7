// The stand-in's solar factor of a glazing behind a lowered shutter.
#include "tarvo/standin/persianas.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// The expected values spell out 1 − ρ for each colour, from 0.3 for blanco to 0.9 for negro. For
// blanco at U 2.5 that gives 0.3 × 1.4286 / 10 ≈ 0.0429.
TEST(PersianasTest, SimplifiedMethodForAnOpaqueShutterByColour) {
  // U 2.5: G = 1 / (1/2.5 + 1/5 + 1/10) = 1/0.7; gtot = (1 − ρ) × G / 10.
  struct Row {
    const char* color;
    double U;
    double esperado;
  } rows[] = {
      {"blanco", 2.5, 0.3 / 0.7 / 10.0},
      {"pastel", 2.5, 0.5 / 0.7 / 10.0},
      {"oscuro", 2.5, 0.7 / 0.7 / 10.0},
      {"negro", 2.5, 0.9 / 0.7 / 10.0},
      // U 5.7: 1/G = 1/5.7 + 0.3.
      {"negro", 5.7, 0.9 / (1.0 / 5.7 + 0.3) / 10.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.color) + " " + std::to_string(r.U));
    EXPECT_NEAR(transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(r.U, r.color), r.esperado, 1e-12);
  }
}

// Each row breaks one input and keeps the other valid, so the message shows which check fired. A
// zero U has to be refused because the formula divides by it.
TEST(PersianasTest, ColourOutsideTheTableOrNoTransmittanceIsRefused) {
  struct Row {
    double U;
    // A Value rather than a plain text, so the table can also pass None, which the message prints
    // by that name.
    Value color;
    const char* mensaje;
  } rows[] = {
      {2.5, "gris", "El color de la persiana debe ser blanco, pastel, oscuro o negro y es «gris»"},
      {2.5, Value(), "El color de la persiana debe ser blanco, pastel, oscuro o negro y es «None»"},
      {0.0, "blanco", "La transmitancia del hueco con persiana debe ser positiva y es 0.0"},
  };
  for (const Row& r : rows) {
    try {
      transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(r.U, r.color);
      ADD_FAILURE() << "no error for " << r.mensaje;
    } catch (const core::UserDataError& e) {
      EXPECT_EQ(std::string(e.what()), r.mensaje);
    }
  }
}

}  // namespace
}  // namespace tarvo::standin
