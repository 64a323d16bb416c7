// The host stand-in's building-load function.
#include "tarvo/standin/funciones_calculo.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

TEST(CargasEdificioTest, LoadOfTheProfilesIntensityAndLightingOverTheWeek) {
  struct Row {
    const char* perfil;
    double esperado;  // W/m²
  };
  const Row rows[] = {
      // Occupancy 6 + equipment 4.5 + lighting 1000 W / 100 m², 12 of 24 hours on 5 days of 7.
      {"Intensidad Media - 12h", (6.0 + 4.5 + 10.0) * 12.0 / 24.0 * 5.0 / 7.0},
      // A 24-hour profile runs every day.
      {"Intensidad Alta - 24h", 10.0 + 4.5 + 10.0},
      {"Intensidad Baja - 8h", (2.0 + 1.5 + 10.0) * 8.0 / 24.0 * 5.0 / 7.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.perfil);
    EXPECT_DOUBLE_EQ(calculoCargasEdificio(row.perfil, 1000.0, 100.0), row.esperado);
  }
  // The host's arrays hand the profile out as cp1252 bytes.
  EXPECT_DOUBLE_EQ(calculoCargasEdificio(Value::bytes("Intensidad Media - 12h"), 1000.0, 100.0), rows[0].esperado);
}

TEST(CargasEdificioTest, UnknownProfileAndNoFloorAreaAreRefused) {
  struct Row {
    Value perfil;
    double area;
    const char* message;
  };
  const Row rows[] = {
      {"Intensidad Media - 10h", 100.0, "El perfil de uso «Intensidad Media - 10h» no es uno de los perfiles de Tarvo"},
      {"Intensidad Media - 12h", 0.0,
       "No se puede calcular la carga interna media del edificio: su superficie es nula"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    try {
      calculoCargasEdificio(row.perfil, 1000.0, row.area);
      ADD_FAILURE() << "no error";
    } catch (const core::ValueError& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
}

}  // namespace
}  // namespace tarvo::standin
