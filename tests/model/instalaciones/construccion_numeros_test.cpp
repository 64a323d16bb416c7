// The installations' construction stores the numbers it is given as reals, for every class and
// every real-number member its declaration lists, and the rows written from them are the host's.
#include <gmock/gmock.h>

#include <string>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/efecto_joule.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::IsEmpty;

// Every installation and tank class that makes records.
const char* const kClases[] = {
    "EquipoRendimientoConstante", "CalderaEstimada", "CalderaConocida", "CalderaEstimadaPorCurva",
    "BombaDeCalorEstimada", "BombaDeCalorConocida", "BombaDeCalorEstimadaPorCurva", "EfectoJouleEstimada",
    "EfectoJouleConocida", "CalderaElectricaEstimada", "CalderaElectricaConocida", "IluminacionConocida",
    "IluminacionEstimada", "AirePrimario", "ContribucionEnergetica", "VentiladorConocido", "VentiladorEstimado",
    "VentiladorEstimadoPorEscalones", "VentiladorEstimadoPorCurva", "BombaConocida", "BombaEstimada",
    "BombaEstimadaPorEscalones", "BombaEstimadaPorCurva", "TorreRefrigeracionConocida", "TorreRefrigeracionEstimada",
    "TorreRefrigeracionEstimadaPorEscalones", "TorreRefrigeracionEstimadaPorCurva", "DepositoAcumulacionConocido",
    "DepositoAcumulacionEstimado", "DepositoAcumulacionDefecto",
};

// Mixes the model fixture with a class name as parameter, so that each entry of kClases runs as a
// test of its own. The parameter is a bare pointer to a string literal, which lives as long as the
// program.
class ConstruccionNumerosTest : public ModelTest, public ::testing::WithParamInterface<const char*> {};

// Given as a text, a whole number or a real, each real-number member is stored as the real. The
// record covers every service and runs without demand, so that each member counts.
TEST_P(ConstruccionNumerosTest, EveryRealMemberIsStoredAsAReal) {
  const orm::ClassInfo& clase = modelClass(GetParam());
  Kwargs base;
  // A flag is added when the class resolves it to a plain field; one that resolves to nothing, or
  // to another kind of member, is left out, so the same list serves generators and tanks.
  for (const char* flag : {"servicioACS", "servicioCal", "servicioRef", "funcionaCuandoNoHayDemanda"})
    if (const orm::Resolved* r = clase.resolve(flag); r && r->member->kind == orm::Member::Kind::Field)
      base.emplace_back(flag, Value(true));
  // Counts the members tried. A class whose declaration held no real-number field would otherwise
  // pass without a single comparison, which the last expectation rules out.
  int reales = 0;
  for (const std::string& nombre : clase.declaredNames()) {
    const orm::Resolved* r = clase.resolve(nombre);
    // The kind is tested first because the field's own data is read only for members that are
    // fields. Names declared for anything else are skipped and not counted.
    if (r->member->kind != orm::Member::Kind::Field || r->member->field->kind() != orm::FieldKind::Float) continue;
    ++reales;
    // The same number four ways: text, host bytes with spaces around it, whole number and real.
    // The spaces must be dropped and the other forms converted for all four to compare equal to
    // 1500.0.
    for (const Value& dado : {Value("1500"), Value(Value::bytes(" 1500 ")), Value(std::int64_t{1500}), Value(1500.0)}) {
      SCOPED_TRACE(nombre + " = " + core::toRepr(dado));
      // Starts again from the flags for each value, so that the member is added once and not on
      // top of the previous attempt.
      Kwargs kw = base;
      kw.emplace_back(nombre, dado);
      EXPECT_EQ(clase.construct(kw)->value(nombre), Value(1500.0));
    }
    // none stays none
    Kwargs kw = base;
    kw.emplace_back(nombre, Value());
    EXPECT_EQ(clase.construct(kw)->value(nombre), Value()) << nombre;
  }
  EXPECT_GT(reales, 0);
}

// The last argument names each test after its class, which makes a failure readable and lets one
// class be run by filter. GoogleTest needs these names unique and made of letters, digits or
// underscores, so a new entry of kClases must not repeat another.
INSTANTIATE_TEST_SUITE_P(Instalaciones, ConstruccionNumerosTest, ::testing::ValuesIn(kClases),
                         [](const auto& info) { return std::string(info.param); });

using ConstruccionTest = ModelTest;

TEST_F(ConstruccionTest, ATextThatIsNoNumberIsTheUsersWithTheFieldsLabel) {
  struct Caso {
    const char* clase;
    const char* miembro;
    Value dado;
    std::string mensaje;
  };
  // A decimal comma, a word, an empty text, a number too large for a double and a number followed
  // by its unit. An empty text is refused, unlike none, which is stored as it is. The message
  // quotes the field's label, and for rendNominal that is the member's own name.
  const Caso casos[] = {
      {"AirePrimario", "caudal", "1500,5", "El dato «Caudal ventilación (m3/h)» debe ser un número y es '1500,5'"},
      {"IluminacionConocida", "potenciaInstalada", "mucha",
       "El dato «Potencia instalada [W]» debe ser un número y es 'mucha'"},
      {"EfectoJouleEstimada", "rendNominal", "", "El dato «rendNominal» debe ser un número y es ''"},
      {"VentiladorConocido", "consumo", "1e999", "El dato «Consumo [kWh]» debe ser un número y es '1e999'"},
      {"DepositoAcumulacionDefecto", "volumen", "200 l", "El dato «Volumen (m3)» debe ser un número y es '200 l'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    expectError<core::UserDataError>([&] { modelClass(c.clase).construct({{c.miembro, c.dado}}); }, c.mensaje);
  }
}

// The numbers given as texts or whole numbers pass their own checks and are written as the host
// writes them.
TEST_F(ConstruccionTest, TheRowsWrittenShowTheNumbersAsReals) {
  // The whole number 1500 must pass the field's check and then appear in position 2 of the row as
  // the text \"1500.0\"; kept as an integer it would have no decimal.
  auto* aire = orm::make<AirePrimario>(
      {orm::arg(Instalacion::nombre, "UTA"), orm::arg(AirePrimario::caudal, Value(std::int64_t{1500}))});
  EXPECT_THAT(aire->getErroresDelDescriptor(AirePrimario::caudal.name()), IsEmpty());
  EXPECT_EQ(aire->exportarAAplicacionTarvo().list()[2], Value("1500.0"));

  auto* luz = orm::make<IluminacionConocida>(
      {orm::arg(Instalacion::nombre, "Sala"), orm::arg(Iluminacion::superficie, Value(std::int64_t{100})),
       orm::arg(Iluminacion::potenciaInstalada, "1000"), orm::arg(Iluminacion::iluminanciaMediaHorizontal, "500")});
  EXPECT_THAT(luz->getErroresDelDescriptor(Iluminacion::superficie.name()), IsEmpty());
  EXPECT_THAT(luz->getErroresDelDescriptor(Iluminacion::potenciaInstalada.name()), IsEmpty());
  const Value filaLuz = luz->exportarAAplicacionTarvo();
  EXPECT_EQ(filaLuz.list()[5], Value("100.0"));
  // Position 9 is a nested list: the texts \"1000\" and \"500\" gain their decimal because they
  // were turned into reals on construction and not copied through.
  EXPECT_EQ(filaLuz.list()[9], Value::makeList({"1000.0", "500.0"}));

  auto* joule = orm::make<EfectoJouleEstimada>({orm::arg(Instalacion::nombre, "Termo"),
                                                 orm::arg(EquipoGeneracion::servicioACS, true),
                                                 orm::arg(EquipoGeneracion::rendNominal, "100")});
  EXPECT_THAT(joule->getErroresDelDescriptor(EquipoGeneracion::rendNominal.name()), IsEmpty());
  // Position 0 holds three places for the performance. The generator serves hot water alone, so
  // the first is \"100.0\" and the other two stay empty.
  EXPECT_EQ(joule->getDatosConcretosParaExportarAAplicacionTarvo().list()[0], Value::makeList({"100.0", "", ""}));
}

}  // namespace
}  // namespace modeltest
