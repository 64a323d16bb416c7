// The measure cost look-up in the host cost table and the combination of check results.
#include "hostlib/hostutils.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/errors.hpp"

namespace hostlib {
namespace {

using core::Value;

Value fila(std::initializer_list<Value> celdas) { return Value::makeList(celdas); }
Value tabla(std::initializer_list<Value> filas) { return Value::makeList(filas); }
Value b(const char* cp1252) { return Value::bytes(cp1252); }

const std::optional<double> no = std::nullopt;

struct CosteRow {
  const char* nombre;
  Value tabla;
  bool edificioCompleto;
  bool hayFila;
  std::optional<double> vida, inversion, mantenimiento;
  // Whether each cost was something other than a number or the empty text.
  bool ilegibles[3] = {false, false, false};
};
void PrintTo(const CosteRow& r, std::ostream* os) { *os << r.nombre; }

class CostesTest : public ::testing::TestWithParam<CosteRow> {};

// The measure "V" of the set "A", or the whole-building measure "A.tarvo".
TEST_P(CostesTest, ReadsTheFirstRowOfTheMeasure) {
  const CosteRow& r = GetParam();
  const auto d = getDatosEconomicosMedidas(r.tabla, r.edificioCompleto ? "A.tarvo" : "V", "A", r.edificioCompleto);
  ASSERT_EQ(d.has_value(), r.hayFila);
  if (!d) return;
  const std::optional<double> esperados[3] = {r.vida, r.inversion, r.mantenimiento};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*d)[i].valor, esperados[i]);
    EXPECT_EQ((*d)[i].ilegible, r.ilegibles[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, CostesTest,
    ::testing::Values(
        CosteRow{"TablaVacia", tabla({}), false, false, no, no, no},
        CosteRow{"OtroConjunto", tabla({fila({"V", "B", "x", "1", "2", "3"})}), false, false, no, no, no},
        CosteRow{"OtraMedida", tabla({fila({"W", "A", "x", "1", "2", "3"})}), false, false, no, no, no},
        // Names compare exactly: case and blanks count.
        CosteRow{"Mayusculas", tabla({fila({"v", "A", "x", "1", "2", "3"}), fila({"V ", "A", "x", "1", "2", "3"})}),
                 false, false, no, no, no},
        CosteRow{"LaPrimeraGana", tabla({fila({"V", "A", "x", "1", "2", "3"}), fila({"V", "A", "x", "4", "5", "6"})}),
                 false, true, 1.0, 2.0, 3.0},
        // A cp1252 byte name finds the typed one.
        CosteRow{"NombreEnBytes", tabla({fila({b("V"), b("A"), b("x"), b("15"), b("15.0"), b(" 12.5 ")})}), false, true,
                 15.0, 15.0, 12.5},
        CosteRow{"VidaVacia", tabla({fila({"V", "A", "x", "", "1e3", "-.5"})}), false, true, no, 1000.0, -0.5},
        // The host's float(): no decimal comma, no thousands separator, no unit, no inf or nan.
        CosteRow{"Ilegibles",
                 tabla({fila({"V", "A", "x", "12,5", "1.200", "3 €"})}),
                 false,
                 true,
                 no,
                 1.2,
                 no,
                 {true, false, true}},
        CosteRow{"InfYNan",
                 tabla({fila({"V", "A", "x", "inf", "nan", "1e400"})}),
                 false,
                 true,
                 no,
                 no,
                 no,
                 {true, true, true}},
        CosteRow{"NumerosYNinguno", tabla({fila({"V", "A", "x", 20, 7.5, Value()})}), false, true, 20.0, 7.5, no},
        CosteRow{"OtroTipo",
                 tabla({fila({"V", "A", "x", Value::makeList(), true, "5."})}),
                 false,
                 true,
                 no,
                 1.0,
                 5.0,
                 {true, false, false}},
        // The whole-building measure: its name at position 1, whatever position 0 holds.
        CosteRow{"EdificioCompleto",
                 tabla({fila({"A.tarvo", "otro", "x", "1", "1", "1"}),
                        fila({"Nuevo Edificio Definido por el Usuario", "A.tarvo", "x", "30", "9000", "10"})}),
                 true, true, 30.0, 9000.0, 10.0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Costes, MalformedTablesAndRowsAreErrors) {
  EXPECT_THROW(getDatosEconomicosMedidas(Value(), "V", "A", false), core::FileError);
  // A row too short to be compared.
  EXPECT_THROW(getDatosEconomicosMedidas(tabla({fila({"V"})}), "V", "A", false), core::FileError);
  EXPECT_THROW(getDatosEconomicosMedidas(tabla({fila({"x"})}), "A.tarvo", "", true), core::FileError);
  // The measure's own row with five cells: no partial result, and the measure is named.
  try {
    getDatosEconomicosMedidas(tabla({fila({"W", "A", "x", "1", "2", "3"}), fila({"V", "A", "x", "1", "2"})}), "V", "A",
                              false);
    FAIL() << "no error";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(
        e.what(),
        "La fila de la medida de mejora «V» en la tabla de costes de Tarvo tiene 5 datos de los 6 que debe tener");
  }
}

// A whole-building measure (its name its group's) takes the rows of its group's exact name; the rows
// of its set name only where none bears that name and no other group stands for the set name.
TEST(Costes, AWholeBuildingMeasureTakesTheRowsOfItsGroupsExactNameFirst) {
  const char* kNuevo = "Nuevo Edificio Definido por el Usuario";
  const Value primera = fila({kNuevo, b("Rehab.tarvo"), "x", "30.0", "41000.0", "150.0"});
  const Value segunda = fila({kNuevo, b("Rehab.tarvo (2)"), "x", "20.0", "12000.0", "50.0"});
  const Value sinExtension = fila({kNuevo, "Rehab", "x", "25.0", "7000.0", "0.0"});
  const Value deOtraMedida = fila({"V", "Rehab.tarvo", "x", "1", "1", "1"});
  struct Caso {
    const char* nombre;
    Value tabla;
    const char* grupo;
    bool porNombreDeConjunto;
    std::vector<std::size_t> filas;
  };
  const Caso casos[] = {
      {"the first group", tabla({primera, segunda}), "Rehab.tarvo", true, {0}},
      {"the second group", tabla({primera, segunda}), "Rehab.tarvo (2)", true, {1}},
      // The second group's row, read first, stands for the same set name: not the first group's.
      {"the other group's row first", tabla({segunda, primera}), "Rehab.tarvo", true, {1}},
      {"by the set name where none is exact", tabla({sinExtension, segunda}), "Rehab.tarvo (3)", true, {0, 1}},
      {"no other group's row for a shared set name", tabla({primera, sinExtension}), "Rehab.tarvo (2)", false, {}},
      {"two rows of the exact name", tabla({primera, segunda, primera}), "Rehab.tarvo", true, {0, 2}},
      // The set column alone counts, whatever the measure column holds.
      {"whatever its measure column", tabla({deOtraMedida}), "Rehab.tarvo", false, {0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(filasDeLaMedida(c.tabla.items(), c.grupo, Value(), true, c.porNombreDeConjunto), c.filas);
  }
  const auto d = getDatosEconomicosMedidas(tabla({primera, segunda}), "Rehab.tarvo (2)", "Rehab", true);
  ASSERT_TRUE(d);
  EXPECT_EQ((*d)[1].valor, 12000.0);
}

struct CombinacionRow {
  const char* nombre;
  std::vector<ResultadoNombrado> resultados;
  Value esperado;
};

TEST(Combinacion, AnyFalseWinsAndNonesAreIgnored) {
  const CombinacionRow filas[] = {
      {"SinValores", {}, Value()},
      {"SoloNinguno", {{"a", Value()}, {"b", Value()}}, Value()},
      {"VerdaderoYNinguno", {{"a", true}, {"b", Value()}}, true},
      {"LosTres", {{"a", true}, {"b", false}, {"c", Value()}}, false},
      {"SoloFalso", {{"a", false}}, false},
      {"CeroEsFalso", {{"a", true}, {"b", 0}}, false},
      {"UnoEsVerdadero", {{"a", 1.0}, {"b", Value()}}, true},
      // Texts and other numbers count neither way, the condensation check's "faltanDatos" too.
      {"TextoSolo", {{"a", "True"}}, Value()},
      {"FaltanDatos", {{"a", "faltanDatos"}, {"b", true}}, true},
      {"OtroNumero", {{"a", 2}, {"b", -1.0}}, Value()},
  };
  for (const CombinacionRow& r : filas) {
    SCOPED_TRACE(r.nombre);
    CombinacionResultados c;
    for (const auto& [nombre, v] : r.resultados) c.annadir(v);
    EXPECT_EQ(c.resultado(), r.esperado);
  }
  // The named form gives the same.
  EXPECT_EQ(comprobacionArgumentosBoolean({}), Value());
  EXPECT_EQ(comprobacionArgumentosBoolean({{"a", true}, {"b", Value()}}), Value(true));
  EXPECT_EQ(comprobacionArgumentosBoolean({{"a", true}, {"b", false}, {"c", Value()}}), Value(false));
  EXPECT_EQ(comprobacionArgumentosBoolean({{"a", 0}}), Value(false));
}

}  // namespace
}  // namespace hostlib
