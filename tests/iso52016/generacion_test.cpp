// The generation step of the ISO 52016 results against hand calculations: reference generators,
// per-generator energies, emissions and primary energy, heat pumps' ambient heat.
#include "iso52016/generacion.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.hpp"

namespace iso52016 {
namespace {

// Round factors, so that the hand calculations stay readable: total, renewable, non-renewable.
class FactoresPrueba : public FactoresDePaso {
 public:
  double emisiones(std::string_view combustible, const Ubicacion& u) const override {
    llamadas.push_back(std::string(combustible) + "@" + u.provincia);
    return combustible == "Electricidad" ? 0.3 : 0.25;
  }
  std::array<double, 3> energiaPrimaria(std::string_view combustible, const Ubicacion&) const override {
    if (combustible == "Electricidad") return {2.4, 0.4, 2.0};
    return {1.2, 0.01, 1.19};
  }
  mutable std::vector<std::string> llamadas;
};

EquipoGeneracion equipo(const char* nombre, double rendimiento, const char* combustible, double cobertura,
                        std::optional<std::string> generador = std::nullopt) {
  EquipoGeneracion g;
  g.nombre = nombre;
  g.tipo = "Conocido";
  g.rendimiento = rendimiento;
  g.combustible = combustible;
  g.coberturaM2 = cobertura;
  g.generador = std::move(generador);
  return g;
}

ListadoEquipos lista(std::vector<EquipoGeneracion> equipos) {
  ListadoEquipos l;
  for (const EquipoGeneracion& g : equipos) l.coberturaM2 += g.coberturaM2;
  l.listado = std::move(equipos);
  return l;
}

// The expected figures of one fuel (kWh/m², kg/m²).
struct Esperado {
  double enFinal, enFinalReal, emisiones, enPrim, enPrimRen, enPrimNoRen;
};

struct FilaGeneracion {
  const char* nombre;
  Servicio servicio;
  double dda;
  ListadoEquipos instalacion;
  const char* combustible;
  Esperado esperado;
};

void PrintTo(const FilaGeneracion& f, std::ostream* os) { *os << f.nombre; }

// Building area 100 m² throughout.
const FilaGeneracion kFilas[] = {
    // E = 92 / 0.92 = 100, all of it the reference generator's
    {"heating without generators: reference gas at 92 %", Servicio::Cal, 92.0, lista({}), "Gas Natural",
     {100.0, 0.0, 25.0, 120.0, 1.0, 119.0}},
    // own 26 / 3 × 0.6 = 5.2; reference 26 / 2.6 × 0.4 = 4.0
    {"cooling over 60 %: reference electricity at 260 % for the rest", Servicio::Ref, 26.0,
     lista({equipo("Enfriadora", 300.0, "Electricidad", 60.0)}), "Electricidad",
     {9.2, 5.2, 2.76, 22.08, 3.68, 18.4}},
    // E = 30 / 3 = 10, ambient heat Q = 2 × 10 on total and renewable only
    {"heating heat pump at 300 %", Servicio::Cal, 30.0,
     lista({equipo("BdC", 300.0, "Electricidad", 100.0, "Bomba de Calor")}), "Electricidad",
     {10.0, 10.0, 3.0, 44.0, 24.0, 20.0}},
    {"the same heat pump cooling: no ambient heat", Servicio::Ref, 30.0,
     lista({equipo("BdC", 300.0, "Electricidad", 100.0, "Bomba de Calor")}), "Electricidad",
     {10.0, 10.0, 3.0, 24.0, 4.0, 20.0}},
    // hot water gets no reference generator: half the demand; the kind only contains the mark
    {"hot-water heat pump over half the area", Servicio::ACS, 40.0,
     lista({equipo("BdC ACS", 200.0, "Electricidad", 50.0, "Bomba de Calor aire-agua")}), "Electricidad",
     {10.0, 10.0, 3.0, 34.0, 14.0, 20.0}},
    // Q = (0.8 − 1) × 10 < 0 adds nothing
    {"heat pump under 100 % adds no negative renewable energy", Servicio::Cal, 8.0,
     lista({equipo("BdC", 80.0, "Electricidad", 100.0, "Bomba de Calor")}), "Electricidad",
     {10.0, 10.0, 3.0, 24.0, 4.0, 20.0}},
    {"a generator without a kind is no heat pump", Servicio::Cal, 30.0,
     lista({equipo("Radiador", 300.0, "Electricidad", 100.0)}), "Electricidad", {10.0, 10.0, 3.0, 24.0, 4.0, 20.0}},
    // 50 / 1 × 0.5 + 50 / 0.5 × 0.5 = 75, whole area covered
    {"two generators of one fuel add up", Servicio::Cal, 50.0,
     lista({equipo("Caldera 1", 100.0, "Gas Natural", 50.0), equipo("Caldera 2", 50.0, "Gas Natural", 50.0)}),
     "Gas Natural", {75.0, 75.0, 18.75, 90.0, 0.75, 89.25}},
};

class GeneracionTest : public ::testing::TestWithParam<FilaGeneracion> {};

TEST_P(GeneracionTest, HandCalculations) {
  const FilaGeneracion& f = GetParam();
  FactoresPrueba factores;
  const ResultadosServicio r =
      calculoEquiposGeneracion(f.dda, f.instalacion, f.servicio, 100.0, {"Madrid", false}, factores);
  const std::string c = f.combustible;
  ASSERT_EQ(r.enFinal.count(c), 1u);
  EXPECT_NEAR(r.enFinal.at(c), f.esperado.enFinal, 1e-9);
  EXPECT_NEAR(r.enFinalReal.at(c), f.esperado.enFinalReal, 1e-9);
  EXPECT_NEAR(r.emisiones.at(c), f.esperado.emisiones, 1e-9);
  EXPECT_NEAR(r.enPrim.at(c), f.esperado.enPrim, 1e-9);
  EXPECT_NEAR(r.enPrimRen.at(c), f.esperado.enPrimRen, 1e-9);
  EXPECT_NEAR(r.enPrimNoRen.at(c), f.esperado.enPrimNoRen, 1e-9);
  // renewable final energy is 0 and non-renewable final energy the final energy, whatever the fuel
  for (const auto& [combustible, valor] : r.enFinal) {
    EXPECT_EQ(r.enFinalRen.at(combustible), 0.0);
    EXPECT_EQ(r.enFinalNoRen.at(combustible), valor);
  }
  EXPECT_EQ(r.enFinal.size(), 1u) << "no other fuel";
}

INSTANTIATE_TEST_SUITE_P(Servicios, GeneracionTest, ::testing::ValuesIn(kFilas));

TEST(InstalacionConReferencia, CompletesACopyOnlyWhenTheAreaIsNotCovered) {
  const ListadoEquipos enfriadora = lista({equipo("Enfriadora", 300.0, "Electricidad", 60.0)});
  const ListadoEquipos a = instalacionConReferencia(Servicio::Ref, enfriadora, 100.0);
  const ListadoEquipos b = instalacionConReferencia(Servicio::Ref, enfriadora, 100.0);
  ASSERT_EQ(a.listado.size(), 2u);
  ASSERT_EQ(b.listado.size(), 2u);
  EXPECT_EQ(enfriadora.listado.size(), 1u);
  const EquipoGeneracion& ref = a.listado[1];
  EXPECT_EQ(ref.tipo, "referencia");
  EXPECT_EQ(ref.combustible, "Electricidad");
  EXPECT_EQ(ref.rendimiento, 260.0);
  EXPECT_NEAR(ref.coberturaM2, 40.0, 1e-12);
  EXPECT_NEAR(*ref.coberturaPorc, 0.4, 1e-12);

  const ListadoEquipos calefaccion = lista({equipo("Caldera", 90.0, "Gasóleo-C", 30.0)});
  const ListadoEquipos c = instalacionConReferencia(Servicio::Cal, calefaccion, 100.0);
  ASSERT_EQ(c.listado.size(), 2u);
  EXPECT_EQ(c.listado[1].combustible, "Gas Natural");
  EXPECT_EQ(c.listado[1].rendimiento, 92.0);

  // exactly covered, or more: unchanged
  for (double cobertura : {100.0, 150.0}) {
    SCOPED_TRACE(cobertura);
    const ListadoEquipos llena = lista({equipo("Caldera", 90.0, "Gas Natural", cobertura)});
    EXPECT_EQ(instalacionConReferencia(Servicio::Cal, llena, 100.0).listado.size(), 1u);
  }
}

TEST(Generacion, FactorsAreAskedWithTheBuildingsLocation) {
  FactoresPrueba factores;
  calculoEquiposGeneracion(10.0, lista({equipo("Caldera", 90.0, "GLP", 100.0)}), Servicio::ACS, 100.0,
                           {"Las Palmas", true}, factores);
  EXPECT_EQ(factores.llamadas, (std::vector<std::string>{"GLP@Las Palmas"}));
}

TEST(Generacion, ZeroEfficiencyOrAreaIsAUserDataError) {
  FactoresPrueba factores;
  try {
    calculoEquiposGeneracion(10.0, lista({equipo("Caldera del sótano", 0.0, "Gas Natural", 100.0)}), Servicio::Cal,
                             100.0, {}, factores);
    ADD_FAILURE() << "no error";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(e.what(), "El rendimiento estacional del generador «Caldera del sótano» debe ser mayor que 0 (es 0.0 %)");
  }
  EXPECT_THROW(calculoEquiposGeneracion(10.0, lista({}), Servicio::Cal, 0.0, {}, factores), core::UserDataError);
  EXPECT_THROW((void)instalacionConReferencia(Servicio::Ref, lista({}), 0.0), core::UserDataError);
}

}  // namespace
}  // namespace iso52016
