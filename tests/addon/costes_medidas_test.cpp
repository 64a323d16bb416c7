// The economic values of rebuilt measures: the host's cost rows first, the stored record where the
// host gives none.
#include "addon/costes_medidas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.hpp"

namespace addon {
namespace {

using core::Value;

// A host cost row as the host's economic panel gives it: measure, set, unit, then service life,
// investment and maintenance.
Value fila(const char* medida, const char* conjunto, Value vida, Value coste, Value mantenimiento) {
  return Value::makeList({Value(medida), Value(conjunto), Value(""), vida, coste, mantenimiento});
}

Value datosEconomicos(std::vector<Value> filas) {
  core::List l(filas.begin(), filas.end());
  return Value::makeList({Value(""), Value::makeList(), Value::makeList(std::move(l))});
}

TEST(CostesMedidasTest, TheHostGivesWhatItHasAndTheStoredRecordTheRest) {
  const CostesGuardados guardados{15.0, 900.0, 7.5};
  const Value datos = datosEconomicos({
      fila("Nuevas Instalaciones", "Conjunto A.tarvo", 20, 1500.5, 0),
      fila("Frente de forjado", "Conjunto A.tarvo", "veinte", 80, "3,5"),
      fila("Frente de forjado", "Conjunto B.tarvo", 40, 10, 1),
      fila("Pilar", "Conjunto A.tarvo", 30, 10, 1),
      fila("Pilar", "Conjunto A.tarvo", 31, 11, 2),  // a later row wins
  });
  struct Caso {
    const char* medida;
    CostesMedida esperado;
  };
  const Caso casos[] = {
      {"Nuevas Instalaciones", {20.0, 1500.5, 7.5}},  // zero from the host is none
      {"Frente de forjado", {15.0, 80.0, 3.5}},        // a text that is no number is none
      {"Pilar", {31.0, 11.0, 2.0}},
      {"Nueva definición de las instalaciones", {15.0, 900.0, 7.5}},  // no row: all stored
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.medida);
    EXPECT_EQ(costesMedida(datos, "Conjunto A.tarvo", c.medida, guardados), c.esperado);
  }
}

TEST(CostesMedidasTest, AValueNeitherGivesOrEconomicDataWithoutCostRowsIsAFileError) {
  const Value datos = datosEconomicos({fila("Pilar", "C", 20, 100, 0)});
  try {
    costesMedida(datos, "C", "Pilar", CostesGuardados{});
    ADD_FAILURE() << "sin error";
  } catch (const core::FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Ni Tarvo ni el registro guardado dan el valor «coste de mantenimiento» de la medida «Pilar» del conjunto «C»");
  }
  for (const Value& malos : {Value(), Value::makeList({Value(1), Value(2)}), Value::makeList({Value(1), Value(2), Value(3)})})
    EXPECT_THROW(costesMedida(malos, "C", "Pilar", CostesGuardados{1.0, 1.0, 1.0}), core::FileError) << malos;
}

}  // namespace
}  // namespace addon
