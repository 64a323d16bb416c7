// The host stand-in's building-load and fuel-cost functions.
#include "tarvo/standin/funciones_calculo.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Checks the internal load worked out from a use profile and the cost worked out from a map of
// fuel consumption. Each test walks a table of rows and marks the current one with SCOPED_TRACE,
// so a failure names its profile or case. The refusal tests put ADD_FAILURE straight after the
// call: it is reached only when nothing was thrown, and being non-fatal it lets the remaining rows
// run.
TEST(CargasEdificioTest, LoadOfTheProfilesIntensityAndLightingOverTheWeek) {
  struct Row {
    const char* perfil;
    double esperado;  // W/m²
  };
  // Worked through, the rows give 20.5 × 12/24 × 5/7 ≈ 7.32, then 24.5 with no reduction, then
  // 13.5 × 8/24 × 5/7 ≈ 3.21.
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
  // Each row spoils one input only, so the message can come from no other cause.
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

// Σ consumption (kWh/m²·year) × area (m²) × price (€/kWh) over the fuels of the consumption map.
TEST(PrecioCombustibleTest, CostOfTheFuelsConsumed) {
  // «Carbón» has a null price and «BiomasaDens» no entry at all; both are consumed as 0.0 below
  // and must not raise an error.
  const Value precios =
      Value::makeDict({{"Electricidad", 0.2}, {"Gas Natural", 0.07}, {"GLP", 0.1}, {"Carbón", Value()}});
  struct Row {
    const char* caso;
    Value consumo;
    double esperado;  // €
  };
  // With 150 m² the first row is 1056 + 1050 = 2106 €, the second -15 €. The 100 is an integer on
  // purpose of the table's mix: consumption may be integer or real.
  const Row rows[] = {
      {"dos combustibles", Value::makeDict({{"Electricidad", 35.2}, {"Gas Natural", 100}}),
       35.2 * 150.0 * 0.2 + 100.0 * 150.0 * 0.07},
      // A fuel the building does not use needs no price; one it gives back lowers the cost.
      {"cero sin precio y negativo", Value::makeDict({{"Carbón", 0.0}, {"GLP", -1.0}, {"BiomasaDens", 0.0}}),
       -1.0 * 150.0 * 0.1},
      {"nada", Value::makeDict(), 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    EXPECT_DOUBLE_EQ(calculoPrecioCombustibleConsumido(row.consumo, precios, 150.0), row.esperado);
  }
}

TEST(PrecioCombustibleTest, AFuelConsumedWithoutAPriceIsNamed) {
  struct Row {
    const char* caso;
    Value consumo;
    core::ErrorKind tipo;
    const char* mensaje;
  };
  // Null and absent prices are the user's to fill in (UserData); a price or consumption of the
  // wrong type counts as a bad file (File).
  const Value precios = Value::makeDict({{"Electricidad", 0.2}, {"Carbón", Value()}, {"GLP", "barato"}});
  const Row rows[] = {
      {"precio nulo", Value::makeDict({{"Carbón", 3.0}}), core::ErrorKind::UserData,
       "Falta el precio de «Carbón» (€/kWh), que el edificio consume"},
      {"sin precio", Value::makeDict({{"Electricidad", 1.0}, {"Gasóleo-C", 3.0}}), core::ErrorKind::UserData,
       "Falta el precio de «Gasóleo-C» (€/kWh), que el edificio consume"},
      {"precio que no es número", Value::makeDict({{"GLP", 3.0}}), core::ErrorKind::File,
       "El precio de «GLP» no es un número: u'barato'"},
      {"consumo que no es número", Value::makeDict({{"GLP", Value()}}), core::ErrorKind::File,
       "El consumo de «GLP» no es un número: None"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    try {
      calculoPrecioCombustibleConsumido(row.consumo, precios, 150.0);
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), row.tipo);
      EXPECT_STREQ(e.what(), row.mensaje);
    }
  }
}

}  // namespace
}  // namespace tarvo::standin
