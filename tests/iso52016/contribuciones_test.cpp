// The net yield of the energy contributions and the primary energy it raises, against hand
// calculations; members that cannot be read are reported.
#include "iso52016/contribuciones.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.hpp"

namespace iso52016 {
namespace {

using core::Value;
using Miembros = std::vector<std::pair<const char*, Value>>;

// Builds contributions as dynamic host objects inside a Value list, the form the yield calculation
// reads, and checks the net yield per m² and the notices that come with it. A table covers members
// that are absent, blank, numeric or text, with the same area and demands for each row. Separate
// tests cover unreadable members, wrong input types and a zero area. The last test feeds a yield
// straight into the primary-energy correction, so it does not depend on the summing.
Value contribucion(const Miembros& miembros) {
  auto k = std::make_shared<core::HostObject>("ContribucionEnergetica");
  for (const auto& [nombre, valor] : miembros) k->set(nombre, valor);
  return Value(core::ObjectPtr(k));
}

// An empty vector gives an empty list, which is not the same input as the null Value tested
// further down.
Value listado(const std::vector<Miembros>& contribuciones) {
  Value l = Value::makeList();
  for (const Miembros& m : contribuciones) l.list().push_back(contribucion(m));
  return l;
}

struct FilaRendimiento {
  const char* nombre;
  std::vector<Miembros> contribuciones;
  double total;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for the parameter,
// instead of a dump of its bytes.
void PrintTo(const FilaRendimiento& f, std::ostream* os) { *os << f.nombre; }

// Area 100 m², gross hot-water demand 20 and gross heating demand 40 kWh/m² throughout.
const FilaRendimiento kFilas[] = {
    {"no contributions", {}, 0.0},
    {"porcACS 60 alone: 0.6 × 20", {{{"porcACS", 60.0}}}, 12.0},
    {"electricidadGen 500 alone: 500 / 100", {{{"electricidadGen", 500.0}}}, 5.0},
    {"consumes more than it yields", {{{"electricidadGen", 100.0}, {"enConsum", 300.0}}}, -2.0},
    {"a second contribution makes up for it: 250 + 100 − 300 over 100",
     {{{"electricidadGen", 100.0}, {"enConsum", 300.0}}, {{"electricidadGen", 250.0}}},
     0.5},
    {"every member: 1 + 2 + 3 + 5 % of 20 + 10 % of 40 − 4", 
     {{{"electricidadGen", 100.0}, {"calorRecupCal", 200.0}, {"calorRecupACS", 300.0}, {"porcACS", 5.0},
       {"porcCal", 10.0}, {"enConsum", 400.0}}},
     7.0},
    {"numeric text", {{{"porcCal", "25"}}}, 10.0},
    // a decimal comma reads as the user means it
    {"decimal comma", {{{"porcCal", "25,0"}}}, 10.0},
    {"integers and byte texts", {{{"electricidadGen", Value(std::int64_t{300})}, {"porcACS", Value::bytes("10")}}}, 5.0},
    {"missing, none and blank members count 0",
     {{{"electricidadGen", 200.0}, {"calorRecupCal", Value()}, {"porcACS", ""}}}, 2.0},
};

class RendimientoTest : public ::testing::TestWithParam<FilaRendimiento> {};

// The percentages apply to the demands and the other members are divided by the area: with every
// member present, (100 + 200 + 300 − 400) / 100 + 0.05 × 20 + 0.10 × 40 = 7.
TEST_P(RendimientoTest, HandCalculations) {
  const FilaRendimiento& f = GetParam();
  const RendimientoContribuciones r = rendimientoContribuciones(listado(f.contribuciones), 100.0, 20.0, 40.0);
  EXPECT_NEAR(r.total, f.total, 1e-12);
  // Blank or missing members must count 0 silently; a notice is only for text that is no number.
  EXPECT_TRUE(r.avisos.empty());
}

INSTANTIATE_TEST_SUITE_P(Contribuciones, RendimientoTest, ::testing::ValuesIn(kFilas));

// The bad percentage drops out alone: the second contribution's 100 still counts, so the total is
// 500 / 100 + 100 / 100 = 6. The notice numbers contributions from 1.
TEST(Contribuciones, AMemberThatCannotBeReadIsReportedAndCountsNothing) {
  const RendimientoContribuciones r = rendimientoContribuciones(
      listado({{{"electricidadGen", 500.0}}, {{"porcCal", "mucho"}, {"electricidadGen", 100.0}}}), 100.0, 20.0, 40.0);
  EXPECT_NEAR(r.total, 6.0, 1e-12);
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_EQ(r.avisos[0],
            "No se ha tenido en cuenta el porcentaje de la demanda de calefacción cubierto de la contribución "
            "energética 2: no es un número («mucho»)");
}

// A value that is no list, or a list item that is no object, is a FileError; a zero area is the
// user's error, raised once there is something to divide.
TEST(Contribuciones, BadListOrAreaAreErrors) {
  EXPECT_THROW((void)rendimientoContribuciones(Value(3.0), 100.0, 0.0, 0.0), core::FileError);
  Value conNumero = Value::makeList();
  conNumero.list().push_back(Value(3.0));
  EXPECT_THROW((void)rendimientoContribuciones(conNumero, 100.0, 0.0, 0.0), core::FileError);
  EXPECT_THROW((void)rendimientoContribuciones(listado({{{"porcACS", 60.0}}}), 0.0, 20.0, 40.0), core::UserDataError);
  // without contributions the area is not needed
  EXPECT_EQ(rendimientoContribuciones(listado({}), 0.0, 20.0, 40.0).total, 0.0);
  EXPECT_EQ(rendimientoContribuciones(Value(), 0.0, 20.0, 40.0).total, 0.0);
}

// A yield of 5 is added to both the total and the renewable part, 100 to 105 and 20 to 25. At −2
// both stay as they were, so net consumption does not lower them.
TEST(Contribuciones, OnlyAPositiveYieldRaisesPrimaryEnergy) {
  struct Fila {
    double total;
    double enPrim, enPrimRen;
  };
  const Fila filas[] = {{5.0, 105.0, 25.0}, {0.0, 100.0, 20.0}, {-2.0, 100.0, 20.0}};
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.total);
    RendimientoContribuciones r;
    r.total = f.total;
    const EnergiaPrimaria e = correccionEnergiaPrimaria({100.0, 20.0}, r);
    EXPECT_EQ(e.enPrim, f.enPrim);
    EXPECT_EQ(e.enPrimRen, f.enPrimRen);
  }
}

}  // namespace
}  // namespace iso52016
