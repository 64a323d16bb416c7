// The generation step of the ISO 52016 results against hand calculations: reference generators,
// per-generator energies, emissions and primary energy, heat pumps' ambient heat.
#include "iso52016/generacion.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace iso52016 {
namespace {

// Round factors, so that the hand calculations stay readable: total, renewable, non-renewable.
class FactoresPrueba : public FactoresDePaso {
 public:
  // Logs fuel and province at each call so that a test can check which location was passed on.
  // Fuels other than electricity share 0.25, so the reference gas and a boiler's gas need no
  // entries of their own.
  double emisiones(std::string_view combustible, const Ubicacion& u) const override {
    llamadas.push_back(std::string(combustible) + "@" + u.provincia);
    return combustible == "Electricidad" ? 0.3 : 0.25;
  }
  // Each triple adds up, 2.4 = 0.4 + 2.0 and 1.2 = 0.01 + 1.19, so a total can be checked against
  // its two parts. This call leaves no trace in `llamadas`: the log holds emission queries alone.
  std::array<double, 3> energiaPrimaria(std::string_view combustible, const Ubicacion&) const override {
    if (combustible == "Electricidad") return {2.4, 0.4, 2.0};
    return {1.2, 0.01, 1.19};
  }
  // Mutable because the interface's methods are const and the log has to grow from inside one of
  // them.
  mutable std::vector<std::string> llamadas;
};

// The efficiency is a percentage, 300.0 meaning 3 units of heat or cold per unit of fuel, and the
// coverage is in m². Leaving `generador` out gives a generator without a kind, which the
// calculation must not take for a heat pump.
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
  // The covered area is summed here, before the list is moved from. It must agree with the
  // generators' own areas, since it decides whether a reference generator is added. An empty list
  // covers 0 m².
  for (const EquipoGeneracion& g : equipos) l.coberturaM2 += g.coberturaM2;
  l.listado = std::move(equipos);
  return l;
}

// The expected figures of one fuel (kWh/m², kg/m²).
struct Esperado {
  // `enFinal` includes the reference generator's share and `enFinalReal` leaves it out: with
  // cooling covered to 60 %, 5.2 + 4.0 = 9.2 against 5.2. The other four figures follow from
  // `enFinal`, e.g. emissions 9.2 × 0.3 = 2.76.
  double enFinal, enFinalReal, emisiones, enPrim, enPrimRen, enPrimNoRen;
};

// One row of the table below, filled by position, so the order of the members matters. `dda` is
// the demand per m² of building, and `combustible` names the one fuel the result may contain.
struct FilaGeneracion {
  const char* nombre;
  Servicio servicio;
  double dda;
  ListadoEquipos instalacion;
  const char* combustible;
  Esperado esperado;
};

// GoogleTest finds this overload through the namespace of the row's type and prints the name when
// a row fails; without it the parameter would appear as raw bytes.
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

// Runs one row of the table through the whole step. With a building of 100 m² a generator's
// covered m² read directly as a percentage, so 60 m² carry 0.6 of the demand.
TEST_P(GeneracionTest, HandCalculations) {
  const FilaGeneracion& f = GetParam();
  FactoresPrueba factores;
  const ResultadosServicio r =
      calculoEquiposGeneracion(f.dda, f.instalacion, f.servicio, 100.0, {"Madrid", false}, factores);
  const std::string c = f.combustible;
  // Has to be an ASSERT: the `at` calls below throw for a missing key, which would hide that the
  // fuel itself is absent from the result.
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
  // A reference generator added by mistake can bring in a second fuel. In the rows where it would
  // burn the same fuel, it shows up in the gap between `enFinal` and `enFinalReal` instead.
  EXPECT_EQ(r.enFinal.size(), 1u) << "no other fuel";
}

INSTANTIATE_TEST_SUITE_P(Servicios, GeneracionTest, ::testing::ValuesIn(kFilas));

// The call is made twice on the same list: if the reference generator were appended to the
// argument, the list would no longer have one entry and its coverage could be completed twice.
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
  // The reference takes what is left of the building: 100 − 60 = 40 m². Despite its name
  // `coberturaPorc` is a fraction, 40 / 100 = 0.4, whereas `rendimiento` above is a percentage.
  EXPECT_NEAR(ref.coberturaM2, 40.0, 1e-12);
  EXPECT_NEAR(*ref.coberturaPorc, 0.4, 1e-12);

  // The building's own boiler burns another fuel, which shows that the reference fuel comes from
  // the service and not from the generators already there.
  const ListadoEquipos calefaccion = lista({equipo("Caldera", 90.0, "Gasóleo-C", 30.0)});
  const ListadoEquipos c = instalacionConReferencia(Servicio::Cal, calefaccion, 100.0);
  ASSERT_EQ(c.listado.size(), 2u);
  EXPECT_EQ(c.listado[1].combustible, "Gas Natural");
  EXPECT_EQ(c.listado[1].rendimiento, 92.0);

  // exactly covered, or more: unchanged
  for (double cobertura : {100.0, 150.0}) {
    SCOPED_TRACE(cobertura);
    // At 150 m² the remainder would be −50 m²; a reference generator with that area would subtract
    // energy from the result.
    const ListadoEquipos llena = lista({equipo("Caldera", 90.0, "Gas Natural", cobertura)});
    EXPECT_EQ(instalacionConReferencia(Servicio::Cal, llena, 100.0).listado.size(), 1u);
  }
}

// The list covers the whole area, so there is a single generator and the log must hold exactly one
// query. Comparing the whole vector also catches a repeated one.
TEST(Generacion, FactorsAreAskedWithTheBuildingsLocation) {
  FactoresPrueba factores;
  calculoEquiposGeneracion(10.0, lista({equipo("Caldera", 90.0, "GLP", 100.0)}), Servicio::ACS, 100.0,
                           {"Las Palmas", true}, factores);
  EXPECT_EQ(factores.llamadas, (std::vector<std::string>{"GLP@Las Palmas"}));
}

// Both quantities are divisors, the efficiency in demand / (efficiency / 100) and the area in the
// share of each generator. A zero must therefore end in an error the user can act on, not in an
// infinite figure.
TEST(Generacion, ZeroEfficiencyOrAreaIsAUserDataError) {
  FactoresPrueba factores;
  try {
    calculoEquiposGeneracion(10.0, lista({equipo("Caldera del sótano", 0.0, "Gas Natural", 100.0)}), Servicio::Cal,
                             100.0, {}, factores);
    ADD_FAILURE() << "no error";
  } catch (const core::UserDataError& e) {
    // The whole text is compared because the user has to recognise the generator by its name and
    // see the value read, accents and decimal included.
    EXPECT_STREQ(e.what(), "El rendimiento estacional del generador «Caldera del sótano» debe ser mayor que 0 (es 0.0 %)");
  }
  // The list is empty here, so the area is the one thing at fault; the next line asks the same of
  // the completion step when called by itself.
  EXPECT_THROW(calculoEquiposGeneracion(10.0, lista({}), Servicio::Cal, 0.0, {}, factores), core::UserDataError);
  EXPECT_THROW((void)instalacionConReferencia(Servicio::Ref, lista({}), 0.0), core::UserDataError);
}

}  // namespace
}  // namespace iso52016

namespace iso52016 {
namespace {

// The host stand-in's official factors: gas 1.195 total and 1.190 non-renewable kWh/kWh, 0.252 kg/kWh;
// electricity 2.368 and 1.954, 0.331, and off the peninsula 3.012 and 2.937, 0.833.
TEST(FactoresDelHost, TheStandInsOfficialFactors) {
  // `host` is declared before the object that installs it and is therefore destroyed after it. The
  // factors are asked for while both are alive.
  tarvo::standin::Host host;
  tarvo::HostInstalado instalado(host);
  iso52016::FactoresDelHost factores;
  struct Fila {
    const char* combustible;
    bool extrapeninsular;
    std::array<double, 3> primaria;
    double emisiones;
  };
  // The second figure of each triple is total minus non-renewable, e.g. 2.368 − 1.954 = 0.414 for
  // electricity. Electricity changes off the peninsula and gas does not, so both fuels are asked
  // with both values of the flag.
  const Fila filas[] = {
      {"Gas Natural", false, {1.195, 0.005, 1.190}, 0.252},
      {"Electricidad", false, {2.368, 0.414, 1.954}, 0.331},
      {"Electricidad", true, {3.012, 0.075, 2.937}, 0.833},
      {"Gas Natural", true, {1.195, 0.005, 1.190}, 0.252},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(std::string(f.combustible) + (f.extrapeninsular ? " off the peninsula" : ""));
    const iso52016::Ubicacion u{"Madrid", f.extrapeninsular};
    const std::array<double, 3> p = factores.energiaPrimaria(f.combustible, u);
    // A tolerance is needed as differences such as 1.195 − 1.190 are not exact in binary; the
    // emission factor below is compared exactly.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(p[i], f.primaria[i], 1e-12);
    EXPECT_EQ(factores.emisiones(f.combustible, u), f.emisiones);
  }
  // A fuel the host does not know has to stop the calculation with its name in the message; a
  // factor of 0 would pass for a fuel without emissions.
  try {
    (void)factores.emisiones("Hidrógeno", {"Madrid", false});
    ADD_FAILURE() << "no error";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(e.what(), "El combustible «Hidrógeno» no es uno de los combustibles de Tarvo");
  }
  // the reference gas boiler of a heating list covering nothing: E = 92 / 0.92 = 100 kWh/m²
  const iso52016::ResultadosServicio r = iso52016::calculoEquiposGeneracion(
      92.0, iso52016::ListadoEquipos{}, iso52016::Servicio::Cal, 100.0, {"Madrid", false}, factores);
  // 100 kWh/m² of gas times each factor: 100 × 1.195 = 119.5, 100 × 1.190 = 119.0 and 100 × 0.252
  // = 25.2.
  EXPECT_NEAR(r.enPrim.at("Gas Natural"), 119.5, 1e-9);
  EXPECT_NEAR(r.enPrimNoRen.at("Gas Natural"), 119.0, 1e-9);
  EXPECT_NEAR(r.emisiones.at("Gas Natural"), 25.2, 1e-9);
}

}  // namespace
}  // namespace iso52016

namespace iso52016 {
namespace {

// Builds a host object member by member, so a test can leave one out or give it the wrong type.
// The class name is free: the malformed lists below use "L" and are still refused for their
// members, not for their class.
core::Value objeto(const char* clase, std::vector<std::pair<const char*, core::Value>> miembros) {
  auto o = std::make_shared<core::HostObject>(clase);
  for (auto& m : miembros) o->set(m.first, std::move(m.second));
  return core::Value(core::ObjectPtr(o));
}

// One generator mixes the forms a number or text may arrive in: a text with a decimal comma,
// "250,5", must give 250.5, an integer 80 must give 80.0, and a byte string must give ordinary
// text.
TEST(LeerListadoEquipos, HostListWithNumbersAsTexts) {
  core::Value listado = core::Value::makeList();
  listado.list().push_back(objeto("EquipoGeneracion", {{"nombre", "BdC"},
                                                        {"tipo", "Conocido"},
                                                        {"rendimiento", "250,5"},
                                                        {"combustible", "Electricidad"},
                                                        {"coberturaM2", core::Value(std::int64_t{80})},
                                                        {"generador", core::Value::bytes("Bomba de Calor")}}));
  const ListadoEquipos l = leerListadoEquipos(
      objeto("ListadoEquipos", {{"listado", listado}, {"coberturaM2", 80.0}}), "calefaccion");
  ASSERT_EQ(l.listado.size(), 1u);
  EXPECT_EQ(l.coberturaM2, 80.0);
  EXPECT_EQ(l.listado[0].nombre, "BdC");
  EXPECT_EQ(l.listado[0].rendimiento, 250.5);
  EXPECT_EQ(l.listado[0].coberturaM2, 80.0);
  EXPECT_EQ(l.listado[0].generador, "Bomba de Calor");
  // The host object has no such member, and the reader leaves the optional empty instead of
  // putting 0, which would be a real coverage.
  EXPECT_FALSE(l.listado[0].coberturaPorc);
}

TEST(LeerListadoEquipos, MalformedListsAreFileErrorsSayingWhere) {
  core::Value sinCombustible = core::Value::makeList();
  // The generator also lacks `nombre`, yet the expected message is about the fuel, so a missing
  // name is not what gets reported here.
  sinCombustible.list().push_back(
      objeto("EquipoGeneracion", {{"tipo", "Conocido"}, {"rendimiento", 90.0}, {"coberturaM2", 10.0}}));
  struct Fila {
    const char* nombre;
    core::Value instalacion;
    const char* mensaje;
  };
  // The text in brackets is the path to the datum: the label given by the caller, then the list
  // and the generator's index, counted from 0. In the first row both members are missing and the
  // coverage is the one reported.
  const Fila filas[] = {
      {"no object", core::Value(), "Falta el dato «coberturaM2» de Tarvo (ACS)"},
      {"coverage not a number", objeto("L", {{"coberturaM2", "mucha"}, {"listado", core::Value::makeList()}}),
       "El dato «coberturaM2» de Tarvo no es un número: «mucha» (ACS)"},
      {"generator without fuel", objeto("L", {{"coberturaM2", 10.0}, {"listado", sinCombustible}}),
       "Falta el dato «combustible» de Tarvo (ACS.listado[0])"},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    try {
      (void)leerListadoEquipos(f.instalacion, "ACS");
      ADD_FAILURE() << "no error";
    } catch (const core::FileError& e) {
      EXPECT_STREQ(e.what(), f.mensaje);
    }
  }
}

}  // namespace
}  // namespace iso52016
