// Fans, pumps and cooling towers: construction, consumptions, checks, host rows both ways and the
// part-load calculation with its host stand-ins.
#include "model/instalaciones/equipos_terciario.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/xml.hpp"
#include "instalaciones_fixture.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/instalaciones/equipos_terciario_documentos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using I = Instalacion;
using Equipo = EquipoElectricoGranTerciario;
// The family's members, named as the modes that declare them.
using EG = Equipo;
using EK = Equipo;
using ES = Equipo;
using EP = Equipo;
using EC = Equipo;

// A host whose demand profiles and part-load models answer what the test sets and record the calls
// they get; its option lists can be swapped for the test's own.
class HostEquipos : public tarvo::standin::Host {
 public:
  std::vector<double> perfilDemanda(bool refrigeracion, const Value& zona, const Value& uso) override {
    perfiles.push_back({refrigeracion, core::toText(zona), core::toText(uso)});
    return reparto ? *reparto : tarvo::standin::Host::perfilDemanda(refrigeracion, zona, uso);
  }
  // The model is copied and the load is appended to its own list, so the two lists run in step
  // only while a test clears both or neither. One consumption adds at least ten entries, which is
  // why the tests read the first ten loads or the last model.
  double potFCP(const tarvo::ModeloCargaParcial& m, double f) override {
    modelos.push_back(m);
    cargas.push_back(f);
    return potencia ? (*potencia)(f) : tarvo::standin::Host::potFCP(m, f);
  }
  // The returned reference points into the optional, so a list put into it later is what the next
  // call answers. It may not be emptied while a caller still holds the reference.
  const tarvo::Listados& listados() override { return propios ? *propios : tarvo::standin::Host::listados(); }

  // One recorded profile request. The recording method fills it by position, so the members must
  // keep this order: flag, zone, use.
  struct Perfil {
    bool refrigeracion;
    std::string zona, uso;
  };
  std::optional<std::vector<double>> reparto;
  // Takes only the load, not the model: while it is set, the steps or coefficients of a record
  // have no influence on the power, and a test can work out the result from this function alone.
  std::optional<std::function<double(double)>> potencia;
  std::optional<tarvo::Listados> propios;
  std::vector<Perfil> perfiles;
  std::vector<tarvo::ModeloCargaParcial> modelos;
  std::vector<double> cargas;
};

// Gives each test its own project and a recording host that stays installed from set-up to
// tear-down. Records are made through the helpers below, so they all belong to the same project
// and their part-load requests end in the lists of the host member.
class EquiposTest : public ModelTest {
 protected:
  // The base set-up runs first and the host is installed before the project is made, so everything
  // a test creates meets this host. The zone \"D3\" and the medium 12 h use given here are the
  // texts the part-load tests expect back in the recorded profile requests.
  void SetUp() override {
    ModelTest::SetUp();
    guard_.emplace(host);
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::programa, "Gran Terciario");
    proyecto->set(Proyecto::perfilDeUso, "Intensidad Media - 12h");
    proyecto->set(Proyecto::HE1, "D3");
  }
  // Undoes the set-up in reverse: the host is taken out while the base fixture is still up, and
  // only then does the base clean up.
  void TearDown() override {
    guard_.reset();
    ModelTest::TearDown();
  }
  // Finds the class by its text name, which lets a table row choose it. The cast is unchecked, so
  // the name must belong to the equipment family. The project is set after construction: an error
  // raised by the constructor arguments comes before the record has a project.
  Equipo* nuevo(std::string_view clase, Kwargs kw = {}) {
    auto* r = static_cast<Equipo*>(modelClass(clase).construct(std::move(kw)));
    r->set(I::proyecto, proyecto);
    return r;
  }
  // Each call makes a new zone, even for a name already used in the project. The document import
  // test relies on this to get two zones called \"Sala\".
  Model* zona(const char* nombre) {
    Model* z = orm::make<Zona>();
    z->set(Zona::nombre, nombre);
    z->set(Zona::proyecto, proyecto);
    return z;
  }
  static Value fila(Equipo* r) { return r->exportarAAplicacionTarvo(); }
  // The consumption as the rows write it: a number, or null for a known one unset.
  static Value consumo(Equipo* r) {
    // An empty optional becomes a null value and not 0, so a known record without consumption
    // stays distinct from one that consumes nothing. Errors thrown by the calculation pass through
    // to the test.
    const std::optional<double> kWh = r->consumoKWh();
    return kWh ? Value(*kWh) : Value();
  }

  HostEquipos host;
  Proyecto* proyecto = nullptr;

 private:
  // Declared after the host, so it is destroyed before it: members go in reverse order. Even if
  // the tear-down did not reach its reset, the installed host would be withdrawn while the object
  // still exists.
  std::optional<tarvo::HostInstalado> guard_;
};

// Pairs the k-th number with the k-th step handle, so the vector may be no longer than the handle
// list. With the ten shares below it yields \"fraccionPotenciaEscalon10Porc\" = 0.1 up to
// \"fraccionPotenciaEscalon100Porc\" = 1.0. A shorter vector leaves the last steps out of the
// arguments.
Kwargs pasos(std::vector<double> f) {
  Kwargs kw;
  for (std::size_t k = 0; k < f.size(); ++k)
    kw.push_back({std::string(EP::fraccionesPotenciaEscalon[k]->name()), Value(f[k])});
  return kw;
}

// The first list comes by value, so a shared base can be extended in row after row without
// changing. The second is appended and nothing is replaced: a key present in both would appear
// twice, and the tables here keep the two lists disjoint for that reason.
Kwargs con(Kwargs a, const Kwargs& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A step curve that passes every check: it rises at each place and ends exactly on the upper limit
// 1.0. Other tests copy it and spoil one or a few places, so that the messages they get come from
// that change.
const std::vector<double> kDiez = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};

// --- construction and the estimated consumption ---

TEST_F(EquiposTest, ConstructionStoresTheModeTextAndConvertsNumbers) {
  // One construction: the class, its arguments, the mode text the record must carry, and one field
  // with the value it must hold afterwards. The handle is kept by pointer so that the rows can
  // name fields of different modes.
  struct Row {
    const char* clase;
    Kwargs kw;
    const char* modo;
    const orm::Handle* campo;
    Value esperado;
  };
  // The numbers arrive in different shapes and are stored as reals: the text \"1500.5\", the
  // integer 3 as 3.0, \" 0.5 \" with blanks around it, and \"-1e-1\" in exponent form as -0.1. The
  // two season rows differ in the flag alone, and only the one that runs without demand turns the
  // text \"100\" into 100.0.
  for (const Row& row : {
           Row{"VentiladorConocido",
               {{"consumo", Value("1500.5")}},
               "Conocido (Ensayado/justificado)",
               &EK::consumo,
               Value(1500.5)},
           Row{"BombaEstimada", {{"potencia", Value(std::int64_t{3})}}, "Estimado", &ES::potencia, Value(3.0)},
           // Without running when there is no demand, the season stays as it was given.
           Row{"BombaEstimada",
               {{"funcionaCuandoNoHayDemanda", Value(false)}, {"numeroHorasTemporada", Value("100")}},
               "Estimado",
               &ES::numeroHorasTemporada,
               Value("100")},
           Row{"BombaEstimada",
               {{"funcionaCuandoNoHayDemanda", Value(true)}, {"numeroHorasTemporada", Value("100")}},
               "Estimado",
               &ES::numeroHorasTemporada,
               Value(100.0)},
           // The step and curve modes replace the estimated text and any given one.
           Row{"VentiladorEstimadoPorEscalones",
               {{"modoDefinicion", Value("Otro")}, {"fraccionPotenciaEscalon50Porc", Value(" 0.5 ")}},
               "Estimado por escalones",
               &EP::fraccionPotenciaEscalon50Porc,
               Value(0.5)},
           Row{"TorreRefrigeracionEstimadaPorCurva",
               {{"c3", Value("-1e-1")}},
               "Estimado por curva",
               &EC::c3,
               Value(-0.1)},
       }) {
    SCOPED_TRACE(row.clase);
    Equipo* r = nuevo(row.clase, row.kw);
    // Checked in every row and not only where a mode text was given: the third kind of row passes
    // \"Otro\" and must still end with the text of its class.
    EXPECT_EQ(r->value(I::modoDefinicion), Value(row.modo));
    EXPECT_EQ(r->value(*row.campo), row.esperado);
  }
  // A step given as no number fails the construction.
  expectError<core::UserDataError>(
      [&] {
        // The failure comes from the constructor itself, and the message must name the field by
        // its label and quote the text that was given, not use the internal name of the field.
        nuevo("BombaEstimadaPorEscalones", {{"fraccionPotenciaEscalon10Porc", "x"}});
      },
      "El dato «Fracción de potencia del escalón al 10%» debe ser un número y es 'x'");
}

// Power times the hours with demand, plus, for a machine that keeps running, power times the
// fraction times the hours the season has beyond the demand; the sum is rounded to one decimal.
// The table switches these parts on one at a time.
TEST_F(EquiposTest, EstimatedConsumptionMatchesHandCalculations) {
  struct Row {
    const char* caso;
    Kwargs kw;
    double consumo;
  };
  // 2 kW during 1000 h give 2000 kWh, the part all the rows built on this base share. Whatever
  // exceeds 2000 in an expected value therefore comes from the hours without demand.
  const Kwargs base = {{"potencia", 2.0}, {"numeroHorasHayDemanda", 1000.0}};
  // With a season of 3000 h, 2000 h remain without demand: 2000 × 2 × 0.1 = 400, hence 2400. With
  // 800 h the difference is -200 h, and unless it stopped at zero the result would fall to 1960.
  // 0.25 is exact in binary, so the last row is a true tie: rounding to even would give 0.2
  // instead of 0.3.
  for (const Row& row : {
           Row{"only with demand", con(base, {{"funcionaCuandoNoHayDemanda", false}}), 2000.0},
           Row{"the flag off ignores season and fraction",
               con(base, {{"numeroHorasTemporada", 3000.0}, {"fraccionPotenciaNoHayDemanda", 0.1}}), 2000.0},
           Row{"2000 + 2000 h × 2 kW × 0.1",
               con(base, {{"funcionaCuandoNoHayDemanda", true},
                          {"numeroHorasTemporada", 3000.0},
                          {"fraccionPotenciaNoHayDemanda", 0.1}}),
               2400.0},
           Row{"a season shorter than the demand adds nothing",
               con(base, {{"funcionaCuandoNoHayDemanda", true},
                          {"numeroHorasTemporada", 800.0},
                          {"fraccionPotenciaNoHayDemanda", 0.1}}),
               2000.0},
           Row{"one decimal", {{"potencia", 0.00123}, {"numeroHorasHayDemanda", 1000.0}}, 1.2},
           Row{"halves away from zero", {{"potencia", 0.25}, {"numeroHorasHayDemanda", 1.0}}, 0.3},
       }) {
    SCOPED_TRACE(row.caso);
    // The formula belongs to the mode and not to the kind, so fan, pump and tower must give the
    // same number. The towers take part although their checks reject the running flag: the
    // calculation itself does not refuse it here.
    for (const char* clase : {"VentiladorEstimado", "BombaEstimada", "TorreRefrigeracionEstimada"}) {
      Equipo* r = nuevo(clase, row.kw);
      EXPECT_EQ(consumo(r), Value(row.consumo)) << clase;
      // The same number read as the field of the record. For an estimated record it is computed on
      // reading and nothing was stored in it by the test.
      EXPECT_EQ(r->get(ES::consumo), row.consumo) << clase;
    }
  }
  // A value the estimate needs is asked for by its label, never turned into a silent 0.
  expectError<core::UserDataError>(
      [&] {
        consumo(nuevo("BombaEstimada", {{"numeroHorasHayDemanda", 10.0}}));
      },
      "Falta el dato «Potencia (kW)»");
  // Power, demand hours and fraction are given and the flag is on, so the season is the one value
  // missing. With the flag off the same record would need neither season nor fraction.
  expectError<core::UserDataError>(
      [&] {
        consumo(nuevo("VentiladorEstimado",
                      con(base, {{"funcionaCuandoNoHayDemanda", true}, {"fraccionPotenciaNoHayDemanda", 0.1}})));
      },
      "Falta el dato «Duración de la temporada (horas)»");
}

// --- checks ---

TEST_F(EquiposTest, StepChecksBoundEachStepByThePreviousOne) {
  // One step curve with its expected messages, listed by step index. A step that is not listed
  // must have no message, so a row also states which neighbours stay clean.
  struct Row {
    const char* caso;
    std::vector<double> pasos;
    std::vector<std::pair<std::size_t, orm::Messages>> esperados;
  };
  std::vector<double> iguales = kDiez;
  // Index 4 already held 0.5, and index 5 comes down from 0.6 to meet it. The bound is \"at least
  // the previous step\", so the pair passes.
  iguales[4] = iguales[5] = 0.5;
  std::vector<double> baja = kDiez;
  baja[1] = 0.3;
  // The curve starts 0.1, 0.3, 0.25, 0.4. Only index 2 lies below its predecessor, and the message
  // must quote 0.3; index 3 is compared with 0.25 and passes.
  baja[2] = 0.25;
  std::vector<double> cae = kDiez;
  // After 0.5, 0.4 and 0.3 the curve goes on with 0.4. Index 2 is bounded by 0.4 and not by the
  // highest value so far, and index 3 passes with 0.4 although the first step was 0.5. A running
  // maximum would report more steps and other numbers.
  cae[0] = 0.5, cae[1] = 0.4, cae[2] = 0.3;
  std::vector<double> alta = kDiez;
  alta[9] = 1.2;
  std::vector<double> primera = kDiez;
  // Index 1 (0.8) falls below 0.9 and takes the message. Index 2 (0.85) is above 0.8 and passes
  // although it is still below the first step, so a first step that is too high is reported once.
  primera = {0.9, 0.8, 0.85, 0.85, 0.9, 0.9, 0.9, 0.9, 0.9, 1.0};
  std::vector<double> negativa = kDiez;
  // The first step has no predecessor, so only its own range from 0 applies. The next step, 0.2,
  // is compared with -0.1 and passes.
  negativa[0] = -0.1;
  for (const Row& row : {
           Row{"rising", kDiez, {}},
           Row{"equal neighbours pass", iguales, {}},
           Row{"only the step below its predecessor", baja, {{2, {"El valor debe ser superior o igual a 0.3"}}}},
           Row{"each step against its immediate predecessor",
               cae,
               {{1, {"El valor debe ser superior o igual a 0.5"}}, {2, {"El valor debe ser superior o igual a 0.4"}}}},
           Row{"above one", alta, {{9, {"El valor debe ser inferior o igual a 1.0"}}}},
           Row{"a high first step shows on the second", primera, {{1, {"El valor debe ser superior o igual a 0.9"}}}},
           Row{"the first step keeps its declared bounds",
               negativa,
               {{0, {"El valor debe ser superior o igual a 0.0"}}}},
       }) {
    SCOPED_TRACE(row.caso);
    for (const char* clase :
         {"VentiladorEstimadoPorEscalones", "BombaEstimadaPorEscalones", "TorreRefrigeracionEstimadaPorEscalones"}) {
      Equipo* r = nuevo(clase, pasos(row.pasos));
      // All ten steps are asked, not only those expected to fail, so a message that slips to a
      // neighbouring step fails the test too.
      for (std::size_t k = 0; k < 10; ++k) {
        orm::Messages esperado;
        for (const auto& [paso, m] : row.esperados)
          if (paso == k) esperado = m;
        EXPECT_EQ(r->getErroresDelDescriptor(EP::fraccionesPotenciaEscalon[k]->name()), esperado)
            << clase << " step " << k;
      }
    }
  }
  // A missing step is required and takes the bound off the next one.
  std::vector<double> sinCuarto = kDiez;
  Equipo* r = nuevo("BombaEstimadaPorEscalones", pasos(sinCuarto));
  r->set(EP::fraccionPotenciaEscalon40Porc, Value());
  // 0.01 is far below the 30% step, which still holds 0.3. It passes because its immediate
  // predecessor is empty: the check does not look further back for a bound. The 60% step is then
  // bounded by this 0.01 and fails with 0.005.
  r->set(EP::fraccionPotenciaEscalon50Porc, 0.01);
  r->set(EP::fraccionPotenciaEscalon60Porc, 0.005);
  EXPECT_THAT(r->getErroresDelDescriptor("fraccionPotenciaEscalon40Porc"), ElementsAre("El campo es obligatorio"));
  EXPECT_THAT(r->getErroresDelDescriptor("fraccionPotenciaEscalon50Porc"), IsEmpty());
  EXPECT_THAT(r->getErroresDelDescriptor("fraccionPotenciaEscalon60Porc"),
              ElementsAre("El valor debe ser superior o igual a 0.01"));
}

// Both fields are conditional: without the running flag they are neither required nor bounded.
// With it, the season must lie between the hours with demand and 8760, and the fraction may not
// pass 1.
TEST_F(EquiposTest, SeasonAndFractionAreAskedForOnlyWhenRunningWithoutDemand) {
  struct Row {
    const char* caso;
    Kwargs kw;
    orm::Messages temporada, fraccion;
  };
  // The 3000 h with demand are the lower bound the season gets. The row that leaves this base out
  // shows the bound disappearing: there a season of 10 h passes.
  const Kwargs base = {{"potencia", 1.0}, {"numeroHorasHayDemanda", 3000.0}};
  // The rows meet each limit in turn: 2000 h against the lower bound 3000, 9000 h against 8760,
  // and a fraction of 2.0 against 1.0. The last row repeats 9000 and 2.0 without the flag, and the
  // same numbers then raise nothing.
  for (const Row& row : {
           Row{"running without demand, neither given",
               con(base, {{"funcionaCuandoNoHayDemanda", true}}),
               {"El campo es obligatorio"},
               {"El campo es obligatorio"}},
           Row{"a season shorter than the demand hours",
               con(base, {{"funcionaCuandoNoHayDemanda", true},
                          {"numeroHorasTemporada", 2000.0},
                          {"fraccionPotenciaNoHayDemanda", 2.0}}),
               {"El valor debe ser superior o igual a 3000.0"},
               {"El valor debe ser inferior o igual a 1.0"}},
           Row{"past the year",
               con(base, {{"funcionaCuandoNoHayDemanda", true},
                          {"numeroHorasTemporada", 9000.0},
                          {"fraccionPotenciaNoHayDemanda", 0.5}}),
               {"El valor debe ser inferior o igual a 8760.0"},
               {}},
           Row{"without demand hours there is no lower bound",
               {{"funcionaCuandoNoHayDemanda", true},
                {"numeroHorasTemporada", 10.0},
                {"fraccionPotenciaNoHayDemanda", 0.5}},
               {},
               {}},
           Row{"not running without demand: nothing checked",
               con(base, {{"numeroHorasTemporada", 9000.0}, {"fraccionPotenciaNoHayDemanda", 2.0}}),
               {},
               {}},
       }) {
    SCOPED_TRACE(row.caso);
    Equipo* r = nuevo("VentiladorEstimadoPorCurva", row.kw);
    EXPECT_EQ(r->getErroresDelDescriptor("numeroHorasTemporada"), row.temporada);
    EXPECT_EQ(r->getErroresDelDescriptor("fraccionPotenciaNoHayDemanda"), row.fraccion);
  }
  // The options of one record's check never reach another record: after a record that runs
  // without demand with 3000 h, a record without the flag and one without demand hours check as
  // declared.
  Equipo* a = nuevo("BombaEstimada", con(base, {{"funcionaCuandoNoHayDemanda", true}, {"numeroHorasTemporada", 10.0}}));
  // This full check has to come before the second record is made. It puts the demanding conditions
  // to work, with a season of 10 h against 3000 h with demand, and any trace they left would show
  // in the next record.
  EXPECT_FALSE(a->esCorrecto());
  // Chosen so that both kinds of leftover would show: 100 h would fall below a remembered bound of
  // 3000, and the fraction, which is not given, would be reported if \"required\" had stayed on.
  Equipo* b = nuevo("BombaEstimada", {{"numeroHorasTemporada", 100.0}});
  EXPECT_THAT(b->getListaErroresDeDescriptor("numeroHorasTemporada"), IsEmpty());
  EXPECT_THAT(b->getListaErroresDeDescriptor("fraccionPotenciaNoHayDemanda"), IsEmpty());
}

// Rules that depend on what the equipment is or on how it is defined, tried one field at a time.
// The records are otherwise empty, which does no harm because only the messages of the field in
// the row are read.
TEST_F(EquiposTest, KindAndModeChecks) {
  struct Row {
    const char* caso;
    const char* clase;
    const orm::Handle* campo;
    Value valor;
    orm::Messages esperado;
  };
  for (const Row& row : {
           Row{"an estimated fan has one type",
               "VentiladorEstimado",
               &EG::tipo,
               Value("Ventilador de varias velocidades"),
               {"El campo no es válido"}},
           Row{"a known fan any of the host's",
               "VentiladorConocido",
               &EG::tipo,
               Value("Ventilador de varias velocidades"),
               {}},
           Row{"a pump's service is required", "BombaConocida", &EG::servicio, Value(), {"El campo es obligatorio"}},
           Row{"a tower covers no service",
               "TorreRefrigeracionConocida",
               &EG::servicio,
               Value("Refrigeración"),
               {"El campo no es válido"}},
           Row{"a tower without service", "TorreRefrigeracionConocida", &EG::servicio, Value(), {}},
           Row{"a tower only runs with demand",
               "TorreRefrigeracionEstimadaPorCurva",
               &ES::funcionaCuandoNoHayDemanda,
               Value(true),
               {"Solo funciona cuando hay demanda"}},
           Row{"a tower not running without demand",
               "TorreRefrigeracionEstimada",
               &ES::funcionaCuandoNoHayDemanda,
               Value(false),
               {}},
           Row{"an empty flag says nothing on a tower",
               "TorreRefrigeracionEstimadaPorEscalones",
               &ES::funcionaCuandoNoHayDemanda,
               Value(),
               {}},
           Row{"fans may run without demand", "VentiladorEstimado", &ES::funcionaCuandoNoHayDemanda, Value(true), {}},
       }) {
    SCOPED_TRACE(row.caso);
    Equipo* r = nuevo(row.clase);
    // Set after construction, so the row's value replaces whatever the constructor left in the
    // field. This matters for the null rows, which must check a field that is really empty.
    r->set(*row.campo, row.valor);
    EXPECT_EQ(r->getErroresDelDescriptor(row.campo->name()), row.esperado);
  }
  // The code comes from the kind alone, so the three entries use three different modes on purpose.
  for (const auto& [clase, codigo] : std::vector<std::pair<const char*, const char*>>{
           {"BombaEstimadaPorCurva", "bombas"},
           {"VentiladorConocido", "ventiladores"},
           {"TorreRefrigeracionEstimadaPorEscalones", "torresRefrigeracion"}})
    EXPECT_EQ(nuevo(clase)->get(EG::codigoInstalacion), Value(codigo)) << clase;
}

// --- host rows ---

TEST_F(EquiposTest, KnownRowsHoldThePlaceholdersOfTheirKind) {
  // A known fan of the variable type with name, type, service and consumption, and nothing else.
  // Every other cell of its row must therefore show the placeholder the kind prescribes.
  Equipo* fan = nuevo("VentiladorConocido", {{"nombre", "V1"},
                                             {"tipo", "Ventilador de varias velocidades"},
                                             {"servicio", "Refrigeración"},
                                             {"consumo", 1500.5}});
  const Value f = fila(fan);
  // Fans and pumps write 20 cells. The length is asserted first because the checks after it index
  // up to 19 and would read past the end of a shorter list.
  ASSERT_EQ(f.items().size(), 20u);
  const core::List& c = f.items();
  EXPECT_EQ(c[0], Value("V1"));
  EXPECT_EQ(c[1], Value("ventiladores"));
  EXPECT_EQ(c[2], Value("1500.5"));
  // The second of the host's fan types; positions count from zero, here and in the mode and
  // service cells. The service \"Refrigeración\" is accordingly written as 2, the third option.
  EXPECT_EQ(c[3], Value(std::int64_t{1}));
  // The variable type's modes are the variable-flow list's: the known mode is its first.
  EXPECT_EQ(c[6], Value(std::int64_t{0}));
  EXPECT_EQ(c[12], Value(std::int64_t{2}));
  // The cell holds the opposite of the record's flag: 1 when the machine stops without demand and
  // 0 when it keeps running, as the estimated rows show. A known record writes 1.
  EXPECT_EQ(c[18], Value(std::int64_t{1}));
  EXPECT_EQ(c[19], Value("Edificio Objeto"));
  // Two kinds of empty cell stand side by side in one row, empty text here and empty bytes on the
  // next line. The kind is checked along with the emptiness, since a row that mixed them up would
  // no longer equal the one the tests read and write back.
  for (std::size_t p : {4u, 7u, 8u, 9u, 10u, 11u}) EXPECT_TRUE(c[p].isText() && c[p].text().empty()) << p;
  for (std::size_t p : {5u, 13u, 14u, 15u, 16u}) EXPECT_TRUE(c[p].isBytes() && c[p].bytesData().empty()) << p;
  ASSERT_EQ(c[17].items().size(), 10u);
  for (const Value& v : c[17].items()) EXPECT_TRUE(v.isBytes() && v.bytesData().empty());

  Equipo* torre = nuevo("TorreRefrigeracionConocida",
                        {{"nombre", "T1"}, {"tipo", "Torre de refrigeración: 1 velocidad"}, {"consumo", 10.0}});
  torre->set(I::zona, zona("Planta"));
  const Value t = fila(torre);
  // A tower's row has the same cells up to 11, then the steps at 12 and the zone at 13. It has no
  // place for a service, a season or a running flag, which is why these fields are missing from
  // the tower's round trip.
  ASSERT_EQ(t.items().size(), 14u);
  EXPECT_EQ(t.items()[1], Value("torresRefrigeracion"));
  EXPECT_EQ(t.items()[3], Value(std::int64_t{0}));
  EXPECT_EQ(t.items()[6], Value(std::int64_t{0}));
  EXPECT_EQ(t.items()[12].items().size(), 10u);
  EXPECT_EQ(t.items()[13], Value("Planta"));
  // Every call makes new rows.
  EXPECT_NE(&fila(torre).items()[12].items(), &t.items()[12].items());
}

// Checks where each estimated value lands. The season has three possible cells and the service
// picks one: 13 for \"ACS\", 14 for \"Calefacción\", 15 for \"Refrigeración\"; the other two stay
// empty text.
TEST_F(EquiposTest, EstimatedRowsFillTheirModesPositions) {
  // The season is given as the integer 8760 and must be written as \"8760.0\": numbers go into the
  // row as the text of a real, whatever type they came in.
  const Kwargs sinDemanda = {{"potencia", 2.5},
                             {"numeroHorasHayDemanda", 1000.0},
                             {"funcionaCuandoNoHayDemanda", true},
                             {"numeroHorasTemporada", 8760},
                             {"fraccionPotenciaNoHayDemanda", 0.25}};
  struct Row {
    const char* caso;
    const char* servicio;
    bool funciona;
    std::vector<std::pair<std::size_t, Value>> celdas;
  };
  for (const Row& row : {
           Row{"heating",
               "Calefacción",
               true,
               {{13, Value("")},
                {14, Value("8760.0")},
                {15, Value("")},
                {16, Value("0.25")},
                {18, Value(std::int64_t{0})}}},
           Row{"cooling",
               "Refrigeración",
               true,
               {{13, Value("")},
                {14, Value("")},
                {15, Value("8760.0")},
                {16, Value("0.25")},
                {18, Value(std::int64_t{0})}}},
           Row{"hot water",
               "ACS",
               true,
               {{13, Value("8760.0")}, {14, Value("")}, {15, Value("")}, {18, Value(std::int64_t{0})}}},
           Row{"not running without demand",
               "ACS",
               false,
               {{13, Value::bytes("")}, {16, Value::bytes("")}, {18, Value(std::int64_t{1})}}},
       }) {
    SCOPED_TRACE(row.caso);
    Equipo* r =
        nuevo("BombaEstimada", con(sinDemanda, {{"servicio", row.servicio}, {"tipo", "Bomba de caudal constante"}}));
    // The season and the fraction are still in the record when the flag goes off. The last row
    // shows that the flag decides: cells 13 and 16 hold empty bytes, although values for them
    // exist, and cell 18 changes from 0 to 1.
    r->set(ES::funcionaCuandoNoHayDemanda, row.funciona);
    const Value f = fila(r);
    EXPECT_EQ(f.items()[4], Value("2.5"));
    EXPECT_EQ(f.items()[7], Value("1000.0"));
    EXPECT_EQ(f.items()[6], Value(std::int64_t{1}));
    for (const auto& [p, v] : row.celdas) {
      EXPECT_EQ(f.items()[p], v) << p;
      // Asked separately from the equality, so that an empty text cannot pass for empty bytes, nor
      // the reverse, however the comparison of values treats the two.
      EXPECT_EQ(f.items()[p].isBytes(), v.isBytes()) << p;
    }
  }
  // Steps at 17 for fans and pumps, at 12 for towers; curves at 8 to 11 for both.
  Equipo* pasosFan =
      nuevo("VentiladorEstimadoPorEscalones", con(pasos(kDiez), {{"tipo", "Ventilador de varias velocidades"},
                                                                 {"servicio", "ACS"},
                                                                 {"potencia", 1.0},
                                                                 {"numeroHorasHayDemanda", 10.0}}));
  EXPECT_EQ(fila(pasosFan).items()[17],
            Value::makeList({"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}));
  // In the list of modes for variable types the order is known 0, steps 1, curve 2. The plain
  // estimate of the constant-flow pumps above also writes 1, so this cell means something only
  // together with the type cell.
  EXPECT_EQ(fila(pasosFan).items()[6], Value(std::int64_t{1}));
  Equipo* pasosTorre = nuevo("TorreRefrigeracionEstimadaPorEscalones",
                             con(pasos(kDiez), {{"tipo", "Torre de refrigeración: velocidad variable"},
                                                {"potencia", 15.5},
                                                {"numeroHorasHayDemanda", 1200.0}}));
  const Value t = fila(pasosTorre);
  ASSERT_EQ(t.items().size(), 14u);
  EXPECT_EQ(t.items()[4], Value("15.5"));
  EXPECT_EQ(t.items()[7], Value("1200.0"));
  // A step tower has no curve, and its four curve cells stay in place as empty text. The steps
  // therefore keep position 12 in every mode.
  EXPECT_EQ(t.items()[8], Value(""));
  EXPECT_EQ(t.items()[12].items()[9], Value("1.0"));
  Equipo* curva = nuevo("TorreRefrigeracionEstimadaPorCurva", {{"tipo", "Torre de refrigeración: velocidad variable"},
                                                               {"potencia", 1.0},
                                                               {"numeroHorasHayDemanda", 10.0},
                                                               {"c1", 0.1},
                                                               {"c2", 0.2},
                                                               {"c3", 0.3},
                                                               {"c4", 1.0 / 3.0}});
  const Value tc = fila(curva);
  EXPECT_EQ(tc.items()[6], Value(std::int64_t{2}));
  // 1/3 is written with twelve digits, so a value with more does not come back exactly. The
  // round-trip test uses values with few digits and can compare for plain equality.
  EXPECT_EQ(tc.items()[11], Value("0.333333333333"));
}

// Writes a record, reads the row into a fresh one of the same class and writes it again. Both the
// fields and the second row must match, so a value lost in reading cannot hide behind a correct
// writer, nor the other way round.
TEST_F(EquiposTest, EveryModeRoundTripsThroughItsRow) {
  Model* z = zona("Planta 1");
  const Kwargs estimado = {{"potencia", 2.5},
                           {"numeroHorasHayDemanda", 1000.0},
                           {"funcionaCuandoNoHayDemanda", true},
                           {"numeroHorasTemporada", 3000.0},
                           {"fraccionPotenciaNoHayDemanda", 0.25}};
  const Kwargs curva = {{"c1", 0.1}, {"c2", -0.2}, {"c3", 0.3}, {"c4", 0.8}};
  struct Row {
    const char* clase;
    Kwargs kw;
    std::vector<const orm::Handle*> campos;
  };
  // The fields an estimated fan or pump must bring back. The step and curve lists start from a
  // copy of this one, because those modes write the same five values as well as their own.
  const std::vector<const orm::Handle*> est = {&ES::potencia, &ES::numeroHorasHayDemanda,
                                               &ES::funcionaCuandoNoHayDemanda, &ES::numeroHorasTemporada,
                                               &ES::fraccionPotenciaNoHayDemanda};
  std::vector<const orm::Handle*> estPasos = est, estCurva = est;
  for (const orm::Handle* h : EP::fraccionesPotenciaEscalon) estPasos.push_back(h);
  for (const orm::Handle* h : EC::coeficientesCurva) estCurva.push_back(h);
  // A tower brings back only these two, plus its steps or coefficients: its shorter row has no
  // cells for the running flag, the season or the fraction.
  const std::vector<const orm::Handle*> torre = {&ES::potencia, &ES::numeroHorasHayDemanda};
  std::vector<const orm::Handle*> torrePasos = torre, torreCurva = torre;
  for (const orm::Handle* h : EP::fraccionesPotenciaEscalon) torrePasos.push_back(h);
  for (const orm::Handle* h : EC::coeficientesCurva) torreCurva.push_back(h);
  for (const Row& row : {
           Row{"VentiladorConocido",
               {{"tipo", "Ventilador de caudal constante"}, {"servicio", "Calefacción"}, {"consumo", 123.456}},
               {&EK::consumo}},
           Row{"BombaConocida",
               {{"tipo", "Bomba de varias velocidades"}, {"servicio", "ACS"}, {"consumo", 1.0}},
               {&EK::consumo}},
           Row{"VentiladorEstimado",
               con(estimado, {{"tipo", "Ventilador de caudal constante"}, {"servicio", "Calefacción"}}), est},
           Row{"BombaEstimada", con(estimado, {{"tipo", "Bomba de caudal constante"}, {"servicio", "ACS"}}), est},
           Row{"VentiladorEstimadoPorEscalones",
               con(con(estimado, pasos(kDiez)),
                   {{"tipo", "Ventilador de varias velocidades"}, {"servicio", "Refrigeración"}}),
               estPasos},
           Row{"BombaEstimadaPorCurva",
               con(con(estimado, curva), {{"tipo", "Bomba de varias velocidades"}, {"servicio", "Calefacción"}}),
               estCurva},
           Row{"TorreRefrigeracionConocida",
               {{"tipo", "Torre de refrigeración: 1 velocidad"}, {"consumo", 5.0}},
               {&EK::consumo}},
           Row{"TorreRefrigeracionEstimada",
               {{"tipo", "Torre de refrigeración: 1 velocidad"}, {"potencia", 15.5}, {"numeroHorasHayDemanda", 1200.0}},
               torre},
           Row{"TorreRefrigeracionEstimadaPorEscalones",
               con(pasos(kDiez), {{"tipo", "Torre de refrigeración: velocidad variable"},
                                  {"potencia", 15.5},
                                  {"numeroHorasHayDemanda", 1200.0}}),
               torrePasos},
           Row{"TorreRefrigeracionEstimadaPorCurva",
               con(curva, {{"tipo", "Torre de refrigeración: velocidad variable"},
                           {"potencia", 15.5},
                           {"numeroHorasHayDemanda", 1200.0}}),
               torreCurva},
       }) {
    SCOPED_TRACE(row.clase);
    Equipo* r = nuevo(row.clase, con(row.kw, {{"nombre", "Equipo"}}));
    r->set(I::zona, z);
    const Value f = fila(r);
    // Starts without name, type, service or zone, so whatever it holds afterwards came from the
    // row. The zone travels as a name only and is found again among the zones of the project,
    // which both records share.
    Equipo* leido = nuevo(row.clase);
    leido->importarDeTarvo(f);
    EXPECT_EQ(leido->value(I::nombre), Value("Equipo"));
    EXPECT_EQ(leido->value(EG::tipo), r->value(EG::tipo));
    EXPECT_EQ(leido->value(EG::servicio), r->value(EG::servicio));
    EXPECT_EQ(leido->parent(I::zona), r->parent(I::zona));
    // The record keeps the row it was read from. A later import that is given no row falls back on
    // this value.
    EXPECT_EQ(leido->value(I::datosOriginalTarvo), f);
    for (const orm::Handle* h : row.campos) EXPECT_EQ(leido->value(*h), r->value(*h)) << h->name();
    // The strictest of the comparisons: it covers every cell, including the placeholders of fields
    // that this mode does not use and that the loop above does not look at.
    EXPECT_EQ(fila(leido), f);
  }
}

// A curve coefficient that is no finite number ("nan" as text or as a number) is refused where the
// row is read, naming the position: nothing is read that would be written back empty.
TEST_F(EquiposTest, ACurveCoefficientThatIsNoFiniteNumberIsRefused) {
  Equipo* original = nuevo("VentiladorEstimadoPorCurva",
                           {{"nombre", "V"}, {"tipo", "Ventilador de varias velocidades"}, {"servicio", "Calefacción"},
                            {"potencia", 2.5}, {"numeroHorasHayDemanda", 1000.0}, {"c1", 0.1}, {"c2", -0.2},
                            {"c3", 0.3}, {"c4", 0.8}});
  const Value f = fila(original);
  // Sixteen combinations: each of the four coefficient cells with \"nan\" as text, \"NaN\" as
  // bytes, a real NaN and \"inf\". Each one damages a single cell of a row that is otherwise good,
  // so the refusal can only come from that cell.
  for (std::size_t pos = 8; pos <= 11; ++pos)
    for (const Value& malo : {Value("nan"), Value::bytes("NaN"), Value(std::numeric_limits<double>::quiet_NaN()),
                              Value("inf")}) {
      SCOPED_TRACE(std::to_string(pos) + " " + core::toRepr(malo));
      // A new list with the same cells, because the good row is used again in the next turn. Only
      // a cell of the outer list is replaced, so the outer list is all that needs copying.
      Value danada = Value::makeList(core::List(f.items()));
      danada.list()[pos] = malo;
      Equipo* r = nuevo("VentiladorEstimadoPorCurva");
      EXPECT_THROW(r->importarDeTarvo(danada), core::UserDataError);
      // Cell 8 belongs to the first coefficient and cell 11 to the fourth, hence the subtraction.
      // After the refusal the field may be empty or hold a finite number; what it may not hold is
      // the damaged value.
      const Value c = r->value(*EC::coeficientesCurva[pos - 8]);
      EXPECT_FALSE(c.isNumber() && !std::isfinite(c.asReal())) << core::toRepr(c);
    }
}

// A number of the row that is no finite number is refused wherever the row holds it, naming its
// place, as the curve's are: the step list too, which every mode's row keeps and a mode without
// steps writes back empty, so that its 'nan' would be lost. The record is left as it was.
TEST_F(EquiposTest, ANumberOfTheRowThatIsNoFiniteNumberIsRefusedNamingItsPlace) {
  const Kwargs estimado = {{"nombre", "V"}, {"servicio", "Calefacción"}, {"potencia", 2.5},
                           {"numeroHorasHayDemanda", 1000.0}};
  // One damaged cell: where it is, what is put there and the complete message. The second position
  // is set only for a cell inside the step list, since the message then names both places.
  struct Caso {
    const char* clase;
    Kwargs kw;
    std::size_t posicion;
    // The place inside the step list, for a value there.
    std::optional<std::size_t> escalon;
    Value malo;
    std::string mensaje;
  } casos[] = {
      // The damaged file's return fan: a known mode, which reads no step.
      {"VentiladorConocido",
       {{"nombre", "V"}, {"tipo", "Ventilador de caudal constante"}, {"servicio", "Calefacción"}, {"consumo", 12.0}},
       17, 0, Value("nan"),
       "La posición 0 (escalón de potencia 1) de la lista de la posición 17 de la fila de Tarvo de ventiladores «V» "
       "no es un número: «nan»"},
      {"TorreRefrigeracionConocida",
       {{"nombre", "V"}, {"tipo", "Torre de refrigeración: 1 velocidad"}, {"consumo", 5.0}},
       12, 9, Value::bytes("inf"),
       "La posición 9 (escalón de potencia 10) de la lista de la posición 12 de la fila de Tarvo de torres de "
       "refrigeración «V» no es un número: «inf»"},
      {"VentiladorEstimadoPorEscalones",
       con(con(estimado, pasos(kDiez)), {{"tipo", "Ventilador de varias velocidades"}}), 17, 3, Value("nan"),
       "La posición 3 (Fracción de potencia del escalón al 40%) de la lista de la posición 17 de la fila de Tarvo de "
       "ventiladores «V» no es un número: «nan»"},
      {"BombaConocida",
       {{"nombre", "V"}, {"tipo", "Bomba de varias velocidades"}, {"servicio", "ACS"}, {"consumo", 1.0}},
       2, std::nullopt, Value("nan"),
       "La posición 2 (Consumo [kWh]) de la fila de Tarvo de bombas «V» no es un número: «nan»"},
      {"VentiladorEstimado",
       con(estimado, {{"tipo", "Ventilador de caudal constante"}, {"funcionaCuandoNoHayDemanda", true},
                      {"fraccionPotenciaNoHayDemanda", 0.2}, {"numeroHorasTemporada", 3000.0}}),
       16, std::nullopt, Value(std::numeric_limits<double>::quiet_NaN()),
       "La posición 16 (Fracción de potencia cuando no hay demanda) de la fila de Tarvo de ventiladores «V» no es un "
       "número: nan"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    const Value f = fila(nuevo(caso.clase, caso.kw));
    // A deep copy, because the damage may go into the nested step list while the original row must
    // stay whole for the reading at the end of the turn.
    Value danada = core::deepCopy(f);
    // Refers to the cell inside the copy, in the step list when an inner position is given and in
    // the row itself otherwise. Assigning through it is what damages the row.
    Value& celda = caso.escalon ? danada.list()[caso.posicion].list()[*caso.escalon] : danada.list()[caso.posicion];
    celda = caso.malo;
    Equipo* r = nuevo(caso.clase);
    // Taken before the attempt, so the comparison after it shows that a refused row is not kept as
    // the record's original data either.
    const Value antes = r->value(I::datosOriginalTarvo);
    expectError<core::UserDataError>([&] { r->importarDeTarvo(danada); }, caso.mensaje);
    EXPECT_EQ(r->value(I::datosOriginalTarvo), antes);
    // The row as written reads back.
    Equipo* sano = nuevo(caso.clase);
    // The same row without the damage must be accepted by the same class and come back equal. This
    // proves that the refusal is due to the one cell and not to the rest of the row.
    sano->importarDeTarvo(f);
    EXPECT_EQ(fila(sano), f);
  }
}

TEST_F(EquiposTest, ReadingRowsFollowsTheRowsRules) {
  // A step fan written by hand: type 1, mode 1, service 0, season \"900.0\" at 13 and an
  // unreadable \"x\" at 14. The running flag at 18 is the text \"0\", which is accepted as a
  // number and means it does run. The zone \"Nadie\" is not in the project.
  const Value filaFan =
      Value::makeList({"V",
                       "ventiladores",
                       "",
                       std::int64_t{1},
                       "2.0",
                       Value::bytes(""),
                       std::int64_t{1},
                       "100",
                       "",
                       "",
                       "",
                       "",
                       std::int64_t{0},
                       "900.0",
                       "x",
                       "",
                       "0.5",
                       Value::makeList({"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}),
                       "0",
                       "Nadie"});
  // The row given at construction is read when no row or an empty one is given; a zone no zone of
  // the project has leaves none and the mode's values are still read.
  for (const Value& argumento : {Value(), Value::makeList()}) {
    // Constructing with the row only stores it. The fields are filled by the import on the next
    // line, which gets a null value in one turn and an empty list in the other and must use the
    // stored row in both.
    Equipo* r = nuevo("VentiladorEstimadoPorEscalones", {{"datosOriginalTarvo", filaFan}});
    r->importarDeTarvo(argumento);
    EXPECT_EQ(r->value(I::nombre), Value("V"));
    EXPECT_EQ(r->value(EG::tipo), Value("Ventilador de varias velocidades"));
    EXPECT_EQ(r->value(EG::servicio), Value("ACS"));
    EXPECT_EQ(r->parent(I::zona), nullptr);
    EXPECT_EQ(r->value(ES::funcionaCuandoNoHayDemanda), Value(true));
    // "ACS" takes its season from 13, whatever 14 holds.
    EXPECT_EQ(r->value(ES::numeroHorasTemporada), Value(900.0));
    EXPECT_EQ(r->value(ES::fraccionPotenciaNoHayDemanda), Value(0.5));
    EXPECT_EQ(r->value(EP::fraccionPotenciaEscalon100Porc), Value(1.0));
  }
  // One spoiled cell and the failure it must cause. The flag separates the two error types: a cell
  // of the wrong type in a position field means a damaged file, a position that no option has is
  // an error in the data.
  struct Row {
    const char* caso;
    std::size_t pos;
    Value valor;
    bool ficheroDanado;
    std::string mensaje;
  };
  // A position must be an integer within its list: with two fan types 2 is already outside, and -1
  // does not stand for the last one. The type as the text \"1\" is refused although the flag as
  // the text \"0\" was read above: position cells are stricter than number cells.
  for (const Row& row : {
           Row{"a type position past the list", 3, Value(std::int64_t{2}), false,
               "La opción 2 de «Tipo de ventilador» de «V» no está entre las 2 opciones de Tarvo"},
           Row{"no counting back from the end", 3, Value(std::int64_t{-1}), false,
               "La opción -1 de «Tipo de ventilador» de «V» no está entre las 2 opciones de Tarvo"},
           Row{"a service position past the list", 12, Value(std::int64_t{3}), false,
               "La opción 3 de «Servicio cubierto» de «V» no está entre las 3 opciones de Tarvo"},
           Row{"a type position held as text", 3, Value("1"), true,
               "La fila de ventiladores del proyecto de Tarvo tiene en la posición 3 («Tipo de ventilador») u'1', que "
               "no es un número entero"},
           Row{"a no-demand flag that is no number", 18, Value(""), false,
               "La posición 18 (¿Funciona cuando no hay demanda?) de la fila de Tarvo de ventiladores «V» no es un "
               "número: «»"},
       }) {
    SCOPED_TRACE(row.caso);
    Value danada = Value::makeList(core::List(filaFan.items()));
    danada.list()[row.pos] = row.valor;
    Equipo* r = nuevo("VentiladorEstimadoPorEscalones");
    auto leer = [&] { r->importarDeTarvo(danada); };
    if (row.ficheroDanado)
      expectError<core::FileError>(leer, row.mensaje);
    else
      expectError<core::UserDataError>(leer, row.mensaje);
  }
  // A short row is a damaged file.
  Equipo* r = nuevo("BombaConocida");
  // Two cells where a pump needs twenty. The row must be refused as a damaged file before a cell
  // past its end is read.
  EXPECT_THROW(r->importarDeTarvo(Value::makeList({"B", "bombas"})), core::FileError);
}

// The type cell is looked at first, since it decides which list of modes the mode cell points
// into. Mode 1 therefore means the plain estimate for a constant-flow type and the steps for a
// variable one.
TEST_F(EquiposTest, TheHostsImportChoosesTheClassByTypeAndMode) {
  struct Row {
    const TipoEquipoTerciario* tipo;
    Value posTipo, posModo;
    const char* clase;  // null: no class
  };
  const Value cero(std::int64_t{0}), uno(std::int64_t{1}), dos(std::int64_t{2});
  // Compare the second row with the fourth: the mode cell is 1 in both, yet the first type gives
  // the plain estimate and the second the steps. Whole reals such as 1.0 and 2.0 count as
  // positions, while the text \"0\" does not.
  for (const Row& row : {
           // The constant-flow type's modes are the constant-flow list's.
           Row{&kTipoVentilador, cero, cero, "VentiladorConocido"},
           Row{&kTipoVentilador, cero, uno, "VentiladorEstimado"},
           Row{&kTipoBomba, uno, cero, "BombaConocida"},
           Row{&kTipoBomba, uno, uno, "BombaEstimadaPorEscalones"},
           Row{&kTipoBomba, uno, dos, "BombaEstimadaPorCurva"},
           Row{&kTipoTorre, uno, dos, "TorreRefrigeracionEstimadaPorCurva"},
           Row{&kTipoTorre, cero, uno, "TorreRefrigeracionEstimada"},
           // The constant-flow list has no third mode; a mode position outside its list names
           // nothing; a cell matches a position by number only, a text in its place names nothing.
           Row{&kTipoVentilador, cero, dos, nullptr},
           Row{&kTipoBomba, uno, Value(std::int64_t{-1}), nullptr},
           Row{&kTipoVentilador, Value("0"), uno, nullptr},
           Row{&kTipoVentilador, Value("Ventilador de caudal constante"), uno, nullptr},
           Row{&kTipoBomba, Value(1.0), Value(2.0), "BombaEstimadaPorCurva"},
           Row{&kTipoTorre, Value(std::int64_t{2}), cero, nullptr},
       }) {
    // Only cells 3 and 6 are filled, and the rest stay empty text, because the choice depends on
    // these two alone. The same 20 cells serve for the towers here, although a written tower row
    // has 14.
    core::List celdas(20, Value(""));
    celdas[3] = row.posTipo;
    celdas[6] = row.posModo;
    const orm::ClassInfo* clase = clasesFila::equipo(*row.tipo, Value::makeList(std::move(celdas)));
    if (!row.clase)
      EXPECT_EQ(clase, nullptr) << core::toRepr(row.posTipo) << " " << core::toRepr(row.posModo);
    else
      EXPECT_EQ(clase ? clase->name() : "null", row.clase);
  }
}

// Each record class finds its kind and its mode along its lookup order, and each kind names its
// class in each mode: the entries the rows, the consumption and the host's import read.
TEST_F(EquiposTest, EachClassFindsItsKindAndMode) {
  // The entries are compared by address and not by content: each kind and each mode exists as one
  // object, and null in a row means the lookup must fail.
  struct Row {
    const char* clase;
    const TipoEquipoTerciario* tipo;  // null: a class without kind
    const ModoEquipoTerciario* modo;  // null: a class without mode
  };
  const ModoEquipoTerciario *conocido = &Equipo::kConocido, *estimado = &Equipo::kEstimado,
                            *escalones = &Equipo::kEscalones, *curva = &Equipo::kCurva;
  const TipoEquipoTerciario *fan = &kTipoVentilador, *bomba = &kTipoBomba, *torre = &kTipoTorre;
  for (const Row& row : {
           Row{"EquipoElectricoGranTerciario", nullptr, nullptr},
           Row{"EquipoElectricoGranTerciarioEstimadoPorCurva", nullptr, curva},
           Row{"Bomba", bomba, nullptr},
           Row{"VentiladorConocido", fan, conocido},
           Row{"VentiladorEstimado", fan, estimado},
           // the step and curve modes come before the plain estimated class they build on
           Row{"VentiladorEstimadoPorEscalones", fan, escalones},
           Row{"BombaEstimadaPorCurva", bomba, curva},
           Row{"BombaConocida", bomba, conocido},
           Row{"TorreRefrigeracionEstimada", torre, estimado},
           Row{"TorreRefrigeracionEstimadaPorEscalones", torre, escalones},
           Row{"TorreRefrigeracionEstimadaPorCurva", torre, curva},
       }) {
    SCOPED_TRACE(row.clase);
    Equipo* r = nuevo(row.clase);
    if (row.tipo)
      EXPECT_EQ(&r->tipoEquipo(), row.tipo);
    else
      expectError<core::InternalError>([&] { r->tipoEquipo(); },
                                       std::string(row.clase) + " has no equipment kind (fan, pump or cooling tower)");
    // A class without mode is tested through the consumption because the calculation has to find
    // the mode first. The error must name the class, and it is an internal one: no user data can
    // cause it.
    if (row.modo)
      EXPECT_EQ(&r->modo(), row.modo);
    else
      expectError<core::InternalError>([&] { r->consumoKWh(); }, std::string(row.clase) + " has no definition mode");
    // For the classes without mode both answers are false, and neither call may throw. A
    // consumption is stored in the known mode only; the other three modes compute it.
    EXPECT_EQ(r->guardaConsumo(), row.modo == conocido);
    EXPECT_EQ(r->estimado(), row.modo && row.modo != conocido);
  }
  // Goes the other way, from kind and mode to the class. The class table of each kind runs
  // parallel to the list of modes, so the k-th class must answer with the k-th mode; a new mode
  // has to enter both at the same place.
  for (const TipoEquipoTerciario* t : {fan, bomba, torre})
    for (std::size_t k = 0; k < Equipo::kModos.size(); ++k) {
      Equipo* r = nuevo(t->clases[k]().name());
      EXPECT_EQ(&r->tipoEquipo(), t) << r->cls().name();
      EXPECT_EQ(&r->modo(), Equipo::kModos[k]) << r->cls().name();
    }
}

TEST_F(EquiposTest, PositionsComeFromTheKindsOwnLists) {
  tarvo::Listados l = host.tarvo::standin::Host::listados();
  // The pumps' services in another order than the fans'.
  l.listadoOpcionesServicioBombas =
      Value::makeList({Value::makeList({"Refrigeración"}), Value::makeList({"Calefacción"}), Value::makeList({"ACS"})});
  l.listadoOpcionesVentiladores = Value::makeList(
      {Value::makeList({"Otro"}), Value::makeList({"Otro 2"}), Value::makeList({"Ventilador de caudal constante"})});
  // The host gets a copy. Changing the local lists has no effect until they are assigned again,
  // which is why this assignment returns after each change.
  host.propios = l;
  Equipo* fan = nuevo("VentiladorEstimado", {{"tipo", "Ventilador de caudal constante"}, {"servicio", "ACS"}});
  Equipo* bomba = nuevo("BombaConocida", {{"tipo", "Bomba de varias velocidades"}, {"servicio", "ACS"}});
  EXPECT_EQ(fan->posicionTipo(), 2);
  // The same text \"ACS\" gives 0 for the fan, whose service list is untouched, and 2 for the
  // pump, whose list was reordered above. The position must therefore never be taken from the list
  // of another kind.
  EXPECT_EQ(fan->posicionServicio(), 0);
  EXPECT_EQ(bomba->posicionServicio(), 2);
  // The known mode's place: in the variable-flow list for a variable type, else the constant one.
  l.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable = Value::makeList(
      {Value::makeList({"Estimado por escalones"}), Value::makeList({"Conocido (Ensayado/justificado)"})});
  host.propios = l;
  // The variable list now starts with the steps, so the known mode has moved from 0 to 1. After
  // the type becomes a constant-flow one, the same record gives 0 again without any change to its
  // mode.
  EXPECT_EQ(bomba->posicionModoDefinicion(), 1);
  bomba->set(EG::tipo, "Bomba de caudal constante");
  EXPECT_EQ(bomba->posicionModoDefinicion(), 0);
  // A mode text the host's current list lacks: the record fails its checks and the project's
  // export files it among its errors instead of writing a row.
  l.listadoOpcionesConsumoBombasOVentiladores = Value::makeList({Value::makeList({"Conocido (Ensayado/justificado)"})});
  // \"Estimado\" has now gone from the constant-flow list, and \"Conocido\" remains. The pump made
  // above can still be written, while the estimated fan and the estimated pump no longer can.
  host.propios = l;
  Equipo* estimada = nuevo("BombaEstimada", {{"nombre", "E"},
                                             {"tipo", "Bomba de caudal constante"},
                                             {"servicio", "ACS"},
                                             {"potencia", 1.0},
                                             {"numeroHorasHayDemanda", 1.0}});
  EXPECT_THAT(estimada->getErroresDelAtributo("modoDefinicion"),
              ElementsAre("No se puede escribir «E» en el proyecto de Tarvo: «Estimado» no está entre las opciones de "
                          "«modoDefinicion»"));
  bomba->set(I::nombre, "B");
  bomba->set(EK::consumo, 1.0);
  // Exports the equipment of the whole project, with one good record and two that cannot be
  // written. It must not throw: the good one ends alone in its group, and the other two are listed
  // as errors in the order in which they were made.
  const Value grupos = proyecto->getArrayAplicacionTarvoInstalaciones();
  EXPECT_EQ(grupos.items()[10].items().size(), 1u);
  // The estimated fan too: its mode is the same text.
  EXPECT_THAT(proyecto->value(Proyecto::erroresExportacion).items(), ElementsAre(Value(fan), Value(estimada)));
  // A text the list lacks cannot be written.
  bomba->set(EG::servicio, "Otro");
  // Writing a single row is stricter than exporting the project: the same kind of mismatch that
  // was filed among the errors there is thrown here.
  expectError<core::UserDataError>(
      [&] { fila(bomba); },
      "No se puede escribir «B» en el proyecto de Tarvo: «Otro» no está entre las opciones "
      "de «Servicio cubierto»");
}

// --- part-load consumption ---

TEST_F(EquiposTest, PartLoadConsumptionMatchesHandCalculations) {
  // A distribution proportional to the fractions: every time share is a tenth, and the mean power
  // is the plain mean of the model's ten powers (here 10·f kW: mean 5 kW).
  const std::vector<double> proporcional = {5, 15, 25, 35, 45, 55, 65, 75, 85, 95};
  // The ten shares divided by their loads are all equal: 5 / 0.05 = 100 and 95 / 0.95 = 100. The
  // time is thus spread evenly, and the mean of 0.5, 1.5 and so on up to 9.5 kW is 5 kW.
  host.potencia = [](double f) { return 10.0 * f; };
  struct Row {
    const char* caso;
    const char* clase;
    Kwargs kw;
    std::vector<double> reparto;
    double consumo;
    // Listed in the order of the calls. An empty list is a statement too: the calculation must not
    // ask for any profile, as with hot water.
    std::vector<bool> perfiles;  // the profiles asked for: cooling or not
  };
  // The coefficients have to be present because the calculation demands all four. Their values do
  // not enter the result, since the power comes from the function set above.
  const Kwargs curva = {{"c1", 0.0}, {"c2", 1.0}, {"c3", 0.0}, {"c4", 0.0}, {"potencia", 10.0}};
  const Kwargs base = con(pasos(kDiez), {{"potencia", 10.0}, {"numeroHorasHayDemanda", 100.0}});
  std::vector<double> por100 = proporcional;
  // Only the proportions may count: shares a hundred times larger must give the same 500 kWh.
  for (double& v : por100) v *= 100.0;
  std::vector<double> once = proporcional;
  // The extra share is large on purpose. If it entered the sum or the mean, the result would move
  // well away from 500.
  once.push_back(1000.0);
  // Hot water works at 0.95: 9.5 kW × 100 h = 950. The fan with 600 h and a season of 900 h adds
  // 300 h × 10 kW × 0.2 = 600 to its 5700. The tower has the same season and flag, but stays at 5
  // kW × 600 h = 3000.
  for (const Row& row : {
           Row{"heating fan: 5 kW × 100 h",
               "VentiladorEstimadoPorEscalones",
               con(base, {{"servicio", "Calefacción"}}),
               proporcional,
               500.0,
               {false}},
           Row{"the scale of the shares does not matter",
               "BombaEstimadaPorEscalones",
               con(base, {{"servicio", "Refrigeración"}}),
               por100,
               500.0,
               {true}},
           Row{"an eleventh share is not read",
               "BombaEstimadaPorEscalones",
               con(base, {{"servicio", "Refrigeración"}}),
               once,
               500.0,
               {true}},
           Row{"hot water: all the time at 0.95, no profile",
               "BombaEstimadaPorEscalones",
               con(base, {{"servicio", "ACS"}}),
               proporcional,
               950.0,
               {}},
           Row{"a service spelled otherwise: as hot water",
               "VentiladorEstimadoPorCurva",
               con(curva, {{"servicio", "Calefaccion"}, {"numeroHorasHayDemanda", 100.0}}),
               proporcional,
               950.0,
               {}},
           Row{"a tower always the cooling profile",
               "TorreRefrigeracionEstimadaPorCurva",
               con(curva, {{"servicio", "Calefacción"}, {"numeroHorasHayDemanda", 100.0}}),
               proporcional,
               500.0,
               {true}},
           Row{"a fan running 300 h more at 2 kW",
               "VentiladorEstimadoPorCurva",
               con(curva, {{"servicio", "ACS"},
                           {"numeroHorasHayDemanda", 600.0},
                           {"funcionaCuandoNoHayDemanda", true},
                           {"numeroHorasTemporada", 900.0},
                           {"fraccionPotenciaNoHayDemanda", 0.2}}),
               proporcional,
               0.95 * 10 * 600 + 300 * 2.0,
               {}},
           Row{"a season shorter than the demand adds nothing",
               "BombaEstimadaPorCurva",
               con(curva, {{"servicio", "ACS"},
                           {"numeroHorasHayDemanda", 600.0},
                           {"funcionaCuandoNoHayDemanda", true},
                           {"numeroHorasTemporada", 500.0},
                           {"fraccionPotenciaNoHayDemanda", 0.2}}),
               proporcional,
               5700.0,
               {}},
           Row{"a tower never adds hours without demand",
               "TorreRefrigeracionEstimadaPorEscalones",
               con(pasos(kDiez), {{"potencia", 10.0},
                                  {"numeroHorasHayDemanda", 600.0},
                                  {"funcionaCuandoNoHayDemanda", true},
                                  {"numeroHorasTemporada", 900.0},
                                  {"fraccionPotenciaNoHayDemanda", 0.2}}),
               proporcional,
               3000.0,
               {true}},
       }) {
    SCOPED_TRACE(row.caso);
    host.reparto = row.reparto;
    // One host serves all the rows, so its records must be emptied before each calculation.
    // Otherwise the profiles of earlier rows would be counted again, and the first ten loads would
    // be those of the first row.
    host.perfiles.clear();
    host.cargas.clear();
    Equipo* r = nuevo(row.clase, row.kw);
    EXPECT_DOUBLE_EQ(consumo(r).asReal(), row.consumo);
    std::vector<bool> pedidos;
    for (const auto& p : host.perfiles) {
      pedidos.push_back(p.refrigeracion);
      EXPECT_EQ(p.zona, "D3");
      EXPECT_EQ(p.uso, "Intensidad Media - 12h");
    }
    EXPECT_EQ(pedidos, row.perfiles);
    // Holds for the hot water rows as well: the power is asked at ten loads even when all the time
    // goes to the last of them. They are the midpoints of ten equal intervals, from 0.05 to 0.95.
    ASSERT_GE(host.cargas.size(), 10u);
    EXPECT_DOUBLE_EQ(host.cargas[0], 0.05);
    EXPECT_DOUBLE_EQ(host.cargas[9], 0.95);
  }
}

// First what the host is given, then the data that must stop the calculation: a missing
// coefficient, a missing step, a profile without demand and one that is too short.
TEST_F(EquiposTest, PartLoadSetsUpTheModelsAndRefusesUnusableData) {
  // With a constant power of 1 kW the mean is 1 kW however the shares fall, so 10 h give 10 kWh.
  // The 7 kW of the record show up only in the model passed to the host.
  host.reparto = std::vector<double>(10, 1.0);
  host.potencia = [](double) { return 1.0; };
  // Steps: load points 0.1 to 1.0 paired with the steps; the power is the nominal one.
  Equipo* r =
      nuevo("BombaEstimadaPorEscalones",
            con(pasos(kDiez), {{"servicio", "Calefacción"}, {"potencia", 7.0}, {"numeroHorasHayDemanda", 10.0}}));
  EXPECT_DOUBLE_EQ(consumo(r).asReal(), 10.0);
  ASSERT_FALSE(host.modelos.empty());
  // Refers to an element of the recorded list. The next consumption appends to that list and may
  // move its elements, so everything about this model has to be read before that call.
  const tarvo::ModeloCargaParcial& m = host.modelos.back();
  EXPECT_EQ(m.modelo, tarvo::ModeloEquipo::BombaEscalones);
  EXPECT_EQ(m.escalonesPotencia, kDiez);
  ASSERT_EQ(m.fcp.size(), 10u);
  EXPECT_DOUBLE_EQ(m.fcp[0], 0.1);
  EXPECT_DOUBLE_EQ(m.fcp[9], 1.0);
  EXPECT_EQ(m.potenciaElectricaNominal, 7.0);
  // A residential project asks for the residential profile whatever its use profile says.
  proyecto->set(Proyecto::programa, "Residencial");
  proyecto->set(Proyecto::perfilDeUso, "Intensidad Alta - 24h");
  consumo(r);
  // The last request is the one of the calculation just made. The zone and the record are
  // unchanged, so only the project's programme can have replaced the use text.
  EXPECT_EQ(host.perfiles.back().uso, "Residencial");

  Equipo* sinC3 = nuevo(
      "VentiladorEstimadoPorCurva",
      {{"servicio", "ACS"}, {"potencia", 1.0}, {"numeroHorasHayDemanda", 1.0}, {"c1", 1.0}, {"c2", 0.0}, {"c4", 0.0}});
  expectError<core::UserDataError>([&] { consumo(sinC3); }, "Falta el dato «Coeficiente curva 3»");
  // None of the ten steps is given and the message names the first, so they are asked for in order
  // and the first gap ends the calculation.
  Equipo* sinPaso =
      nuevo("TorreRefrigeracionEstimadaPorEscalones", {{"potencia", 1.0}, {"numeroHorasHayDemanda", 1.0}});
  expectError<core::UserDataError>([&] { consumo(sinPaso); },
                                   "Falta el dato «Fracción de potencia del escalón al 10%»");
  r->set(I::nombre, "B");
  // With nothing but zeros the sum is 0 and no time shares can be formed from it. The calculation
  // must say so, naming record, zone and use, instead of dividing by it.
  host.reparto = std::vector<double>(10, 0.0);
  expectError<core::UserDataError>(
      [&] { consumo(r); },
      "No se puede calcular el consumo de «B»: el perfil de demanda de la zona «D3» y el uso «Residencial» no reparte "
      "ninguna demanda");
  // Nine shares leave the last load without a value and are refused. The opposite case, eleven
  // shares, is accepted in the test above and the last one is ignored.
  host.reparto = std::vector<double>(9, 1.0);
  expectError<core::UserDataError>(
      [&] { consumo(r); },
      "No se puede calcular el consumo de «B»: el perfil de demanda de la zona «D3» y el uso «Residencial» tiene 9 "
      "cargas y no diez");
}

TEST_F(EquiposTest, StandInProfilesAndModelsArePlausible) {
  tarvo::standin::Host h;
  // The mean load of a profile: colder winters and hotter summers nearer full load.
  auto cargaMedia = [&](bool refrigeracion, const char* zona) {
    const std::vector<double> r = h.perfilDemanda(refrigeracion, Value(zona), Value("Intensidad Media - 12h"));
    EXPECT_EQ(r.size(), 10u);
    double suma = 0.0, media = 0.0;
    for (std::size_t i = 0; i < r.size(); ++i) {
      EXPECT_GT(r[i], 0.0);
      suma += r[i];
      // Weights the midpoint of each interval, 0.05 + 0.1 × i, with its share. Dividing by the sum
      // of the shares afterwards makes profiles of different scale comparable; the check that
      // every share is positive keeps that sum away from zero.
      media += r[i] * (0.05 + 0.1 * static_cast<double>(i));
    }
    return media / suma;
  };
  EXPECT_LT(cargaMedia(false, "A3"), cargaMedia(false, "C3"));
  EXPECT_LT(cargaMedia(false, "C3"), cargaMedia(false, "E1"));
  EXPECT_LT(cargaMedia(true, "E1"), cargaMedia(true, "B4"));
  EXPECT_LT(cargaMedia(false, "α3"), cargaMedia(false, "A3"));

  tarvo::ModeloCargaParcial pasos;
  pasos.fcp = {0.1, 0.2, 1.0};
  pasos.escalonesPotencia = {0.2, 0.4, 1.0};
  pasos.potenciaElectricaNominal = 10.0;
  // Between points the power follows a straight line. Below the first point it stays at the first
  // step: 0.2 × 10 kW = 2. At 0.15, halfway between 0.2 and 0.4, it is 3; at 0.6, halfway between
  // the points 0.2 and 1.0, the fraction is 0.7 and the power 7.
  EXPECT_DOUBLE_EQ(h.potFCP(pasos, 0.05), 2.0);
  EXPECT_DOUBLE_EQ(h.potFCP(pasos, 0.15), 3.0);
  EXPECT_DOUBLE_EQ(h.potFCP(pasos, 0.6), 7.0);
  EXPECT_DOUBLE_EQ(h.potFCP(pasos, 1.0), 10.0);
  tarvo::ModeloCargaParcial curva;
  curva.modelo = tarvo::ModeloEquipo::BombaCurva;
  curva.c1 = 0.1, curva.c2 = -1.0, curva.c3 = 0.0, curva.c4 = 1.0;
  curva.potenciaElectricaNominal = 10.0;
  // The curve is a cubic in the load, c1 + c2·f + c3·f² + c4·f³, times the nominal power. At full
  // load it gives 0.1 - 1 + 0 + 1 = 0.1, and with 10 kW that is 1.
  EXPECT_DOUBLE_EQ(h.potFCP(curva, 1.0), 1.0);
  // Never below 0: 0.1 - 0.5 + 0.125 < 0.
  EXPECT_EQ(h.potFCP(curva, 0.5), 0.0);
  // Leaves two powers for three load points. Points and steps are paired by index, so different
  // lengths are refused as an internal error before anything is interpolated.
  pasos.escalonesPotencia.pop_back();
  EXPECT_THROW(h.potFCP(pasos, 0.5), core::InternalError);
}

// --- the Quenta element ---

// A child as the test expects it: name, text, unit ("" for none).
struct Hijo {
  // Three texts and nothing converted, so the comparison also covers the way numbers are written:
  // \"1500.0\" and \"1500\" would be different children.
  std::string nombre, texto, unidad;
  friend bool operator==(const Hijo&, const Hijo&) = default;
  // Lets a failed comparison print the children in readable form, for instance Power=2.5
  // [kilowatt]. The brackets are left out when there is no unit.
  friend std::ostream& operator<<(std::ostream& os, const Hijo& h) {
    return os << h.nombre << "=" << h.texto << (h.unidad.empty() ? "" : " [" + h.unidad + "]");
  }
};

// Takes the direct children in document order, which makes the order part of what is compared. A
// missing unit becomes an empty text, so this list does not tell it from an empty one.
std::vector<Hijo> hijos(const core::xml::Element& e) {
  std::vector<Hijo> out;
  for (std::size_t k = 0; k < e.childCount(); ++k) {
    const core::xml::Element& h = e.child(k);
    out.push_back({h.tag(), h.text(), h.attribute("unit").value_or("")});
  }
  return out;
}

// The element starts with five children for every mode: zone, name, type, service and consumption.
// They are written even when empty, and the estimated modes add their own after them.
TEST_F(EquiposTest, FansAndPumpsWriteTheirQuentaElement) {
  Model* z = zona("Sala");
  struct Row {
    const char* caso;
    const char* clase;
    Kwargs kw;
    bool conZona;
    std::string elemento, equipmentType, calculationType;
    std::vector<Hijo> hijos;
  };
  const Kwargs bomba = {{"nombre", "B"},
                        {"tipo", "Bomba de caudal constante"},
                        {"servicio", "ACS"},
                        {"potencia", 2.5},
                        {"numeroHorasHayDemanda", 2000.0}};
  // The pump takes 2.5 kW × 2000 h = 5000 kWh. When it also runs without demand, 1000 h × 2.5 kW ×
  // 0.3 = 750 are added, and season and fraction appear as two more children. The last row shows
  // that a very small number is written in exponent form, 1e-05.
  for (const Row& row : {
           Row{"known fan: five children",
               "VentiladorConocido",
               {{"nombre", "V"},
                {"tipo", "Ventilador de varias velocidades"},
                {"servicio", "Calefacción"},
                {"consumo", 1500.0}},
               true,
               "VentilationFan",
               "Ventiladores",
               "Conocido (Ensayado/justificado)",
               {{"Zone", "Sala", ""},
                {"Name", "V", ""},
                {"TypeOfFan", "Ventilador de varias velocidades", ""},
                {"Service", "Calefacción", ""},
                {"Consumption", "1500.0", "kilowatt-hour"}}},
           Row{"estimated pump without season nor fraction",
               "BombaEstimada",
               bomba,
               false,
               "Pump",
               "Equipos de bombeo",
               "Estimado",
               {{"Zone", "", ""},
                {"Name", "B", ""},
                {"TypeOfPump", "Bomba de caudal constante", ""},
                {"Service", "ACS", ""},
                {"Consumption", "5000.0", "kilowatt-hour"},
                {"Power", "2.5", "kilowatt"},
                {"NumberOfHoursWithDemand", "2000.0", "hours"},
                {"WorksWhenNoDemand", "False", ""}}},
           Row{"running without demand",
               "BombaEstimada",
               con(bomba, {{"funcionaCuandoNoHayDemanda", true},
                           {"numeroHorasTemporada", 3000.0},
                           {"fraccionPotenciaNoHayDemanda", 0.3}}),
               false,
               "Pump",
               "Equipos de bombeo",
               "Estimado",
               {{"Zone", "", ""},
                {"Name", "B", ""},
                {"TypeOfPump", "Bomba de caudal constante", ""},
                {"Service", "ACS", ""},
                {"Consumption", "5750.0", "kilowatt-hour"},
                {"Power", "2.5", "kilowatt"},
                {"NumberOfHoursWithDemand", "2000.0", "hours"},
                {"WorksWhenNoDemand", "True", ""},
                {"NumberOfHoursDemand", "3000.0", "hours"},
                {"FractionPowerNoDemand", "0.3", ""}}},
           Row{"no name, no type, no service",
               "VentiladorConocido",
               {{"consumo", 0.00001}},
               false,
               "VentilationFan",
               "Ventiladores",
               "Conocido (Ensayado/justificado)",
               {{"Zone", "", ""},
                {"Name", "", ""},
                {"TypeOfFan", "", ""},
                {"Service", "", ""},
                {"Consumption", "1e-05", "kilowatt-hour"}}},
       }) {
    SCOPED_TRACE(row.caso);
    Equipo* r = nuevo(row.clase, row.kw);
    if (row.conZona) r->set(I::zona, z);
    // A new parent for each row, so the element under test is its only child and a second one
    // written by mistake would be noticed.
    core::xml::Element padre("EPC");
    exportarEquipoAXML(padre, *r);
    ASSERT_EQ(padre.childCount(), 1u);
    const core::xml::Element& e = padre.child(0);
    EXPECT_EQ(e.tag(), row.elemento);
    // The id joins the element's name and the record's number. The import uses it as the key under
    // which the record made from the element can be found.
    EXPECT_EQ(e.attribute("id"), row.elemento + "_" + std::to_string(r->id()));
    EXPECT_EQ(e.attribute("equipmentType"), row.equipmentType);
    EXPECT_EQ(e.attribute("calculationType"), row.calculationType);
    EXPECT_EQ(hijos(e), row.hijos);
  }
  // A step fan writes its part-load consumption and its steps; a tower writes its element.
  host.reparto = std::vector<double>{5, 15, 25, 35, 45, 55, 65, 75, 85, 95};
  host.potencia = [](double f) { return 10.0 * f; };
  Equipo* pasosFan =
      nuevo("VentiladorEstimadoPorEscalones",
            con(pasos(kDiez), {{"servicio", "Calefacción"}, {"potencia", 10.0}, {"numeroHorasHayDemanda", 100.0}}));
  core::xml::Element padre("EPC");
  exportarEquipoAXML(padre, *pasosFan);
  exportarEquipoAXML(padre, *nuevo("TorreRefrigeracionConocida", {{"consumo", 1.0}}));
  ASSERT_EQ(padre.childCount(), 2u);
  EXPECT_EQ(padre.child(0).attribute("calculationType"), "Estimado por escalones");
  EXPECT_EQ(hijos(padre.child(0))[4], (Hijo{"Consumption", "500.0", "kilowatt-hour"}));
  // Five common children, then power, demand hours and running flag, then the ten steps: 5 + 3 +
  // 10 = 18. The steps therefore begin at index 8 and end at 17.
  ASSERT_EQ(hijos(padre.child(0)).size(), 18u);
  EXPECT_EQ(hijos(padre.child(0))[8], (Hijo{"PowerFractionStep10", "0.1", ""}));
  EXPECT_EQ(hijos(padre.child(0))[17], (Hijo{"PowerFractionStep100", "1.0", ""}));
  EXPECT_EQ(padre.child(1).tag(), "CoolingTower");
  EXPECT_EQ(padre.child(1).attribute("equipmentType"), "Torres de refrigeración");
  EXPECT_EQ(hijos(padre.child(1)), (std::vector<Hijo>{{"Zone", "", ""},
                                                      {"Name", "", ""},
                                                      {"TypeOfCoolingTower", "", ""},
                                                      {"Service", "", ""},
                                                      {"Consumption", "1.0", "kilowatt-hour"}}));
  // A consumption the writer cannot give is refused, and nothing is appended: an estimate without
  // its power, a known record without consumption.
  for (Equipo* malo : {nuevo("BombaEstimada", {{"numeroHorasHayDemanda", 1.0}}), nuevo("VentiladorConocido")}) {
    EXPECT_THROW(exportarEquipoAXML(padre, *malo), core::UserDataError);
    // The list of what is missing agrees with the refusal: one entry for each record, the power
    // for the first and the consumption for the second.
    EXPECT_THAT(faltasEscrituraEquipo(*malo), ::testing::SizeIs(1));
  }
  EXPECT_EQ(padre.childCount(), 2u);
}

// Wraps a fragment the way the reader expects it, in the document's namespace and inside an EPC
// element. The equipment is then the first child of the first child of the root.
core::xml::Element documento(const std::string& cuerpo) {
  return core::xml::parse("<Quentaxml xmlns=\"" + std::string(kNamespaceQuenta) + "\"><EPC>" + cuerpo +
                          "</EPC></Quentaxml>");
}

// Takes a fan and a pump through the writer, the text of the document and the reader, and compares
// the new records with the ones written.
TEST_F(EquiposTest, QuentaRecordsComeBackFromTheDocument) {
  Model* sala = zona("Sala");
  zona("Otra");
  // The second zone with this name is made after another one in between, so \"the last one\"
  // cannot be confused with the one that follows the first.
  Model* sala2 = zona("Sala");
  // What the writer leaves reads back into records of the same kind and mode.
  core::xml::Element raiz("Quentaxml", {{"xmlns", std::string(kNamespaceQuenta)}});
  core::xml::Element& epc = raiz.append("EPC");
  Equipo* v = nuevo("VentiladorConocido", {{"nombre", "V"},
                                           {"tipo", "Ventilador de varias velocidades"},
                                           {"servicio", "Refrigeración"},
                                           {"consumo", 123.25}});
  v->set(I::zona, sala);
  Equipo* b = nuevo("BombaEstimada", {{"nombre", "B"},
                                      {"tipo", "Bomba de caudal constante"},
                                      {"servicio", "ACS"},
                                      {"potencia", 2.5},
                                      {"numeroHorasHayDemanda", 2000.0},
                                      {"funcionaCuandoNoHayDemanda", true},
                                      {"numeroHorasTemporada", 3000.0},
                                      {"fraccionPotenciaNoHayDemanda", 0.3}});
  exportarEquipoAXML(epc, *v);
  exportarEquipoAXML(epc, *b);
  // Goes through the text and back instead of passing the tree on, so names, attributes and values
  // must survive being written and parsed.
  const core::xml::Element leido = core::xml::parse(core::xml::serialize(raiz));
  ContextoImportacion ctx(leido, leido, proyecto);
  importarEquiposDesdeQuenta(ctx);
  // Confirmed once the whole reading has succeeded, before the created records are looked at. When
  // the reading fails, as in the next test, this line is not reached and nothing may remain.
  ctx.confirmar();
  ASSERT_EQ(ctx.creados().size(), 2u);
  // The created records are listed in the order in which their elements stand in the document, fan
  // first. The casts rely on that order and the next two lines confirm the classes.
  auto* v2 = static_cast<Equipo*>(ctx.creados()[0]);
  auto* b2 = static_cast<Equipo*>(ctx.creados()[1]);
  EXPECT_EQ(&v2->cls(), &orm::info<VentiladorConocido>());
  EXPECT_EQ(&b2->cls(), &orm::info<BombaEstimada>());
  // Each record is found again by its element's id.
  EXPECT_EQ(ctx.registroDe("VentilationFan_" + std::to_string(v->id())), v2);
  EXPECT_EQ(ctx.registroDe("Pump_" + std::to_string(b->id())), b2);
  for (const orm::Handle* h : std::vector<const orm::Handle*>{&I::nombre, &EG::tipo, &EG::servicio, &EK::consumo})
    EXPECT_EQ(v2->value(*h), v->value(*h)) << h->name();
  // Of two zones with the same name the last one is taken.
  EXPECT_EQ(v2->parent(I::zona), sala2);
  for (const orm::Handle* h :
       std::vector<const orm::Handle*>{&ES::potencia, &ES::numeroHorasHayDemanda, &ES::funcionaCuandoNoHayDemanda,
                                       &ES::numeroHorasTemporada, &ES::fraccionPotenciaNoHayDemanda})
    EXPECT_EQ(b2->value(*h), b->value(*h)) << h->name();
  // Not a value read from the document: the new pump computes it from its own fields, 5000 + 750 =
  // 5750, so it matches only if all of them came back.
  EXPECT_EQ(consumo(b2), consumo(b));
  EXPECT_EQ(b2->parent(I::proyecto), proyecto);
}

// Each child is tested on its own: one that is missing or empty leaves the field as it was, and
// one that does not belong to the kind or mode of the record is passed over.
TEST_F(EquiposTest, QuentaReadingTestsEachChild) {
  struct Row {
    const char* caso;
    const char* clase;
    std::string hijos;
    std::vector<std::pair<const orm::Handle*, Value>> esperados;
  };
  // The estimated pump gets a consumption of 5 along with 1 kW and 3 h, and its consumption must
  // be 3, the computed one. The known pump gets the same 5 and keeps it. The last row has one name
  // inside another element, which does not count, and two direct ones, of which the first is
  // taken.
  for (const Row& row : {
           Row{"no children: nothing changes", "VentiladorEstimado", "", {{&I::nombre, Value("antes")}}},
           Row{"an empty name or a lone line feed is no value",
               "VentiladorEstimado",
               "<Name>\n</Name>",
               {{&I::nombre, Value("antes")}}},
           Row{"a line feed with spaces is a text",
               "VentiladorEstimado",
               "<Name>\n    </Name>",
               {{&I::nombre, Value("\n    ")}}},
           Row{"blanks around a number",
               "VentiladorEstimado",
               "<Power unit=\"watt\"> 12.5 </Power>",
               {{&ES::potencia, Value(12.5)}}},
           Row{"only True is true",
               "BombaEstimada",
               "<WorksWhenNoDemand>true</WorksWhenNoDemand>",
               {{&ES::funcionaCuandoNoHayDemanda, Value(false)}}},
           Row{"True",
               "BombaEstimada",
               "<WorksWhenNoDemand>True</WorksWhenNoDemand>",
               {{&ES::funcionaCuandoNoHayDemanda, Value(true)}}},
           Row{"an estimated record ignores a consumption",
               "BombaEstimada",
               "<Consumption>5</Consumption><Power>1</Power><NumberOfHoursWithDemand>3</NumberOfHoursWithDemand>",
               {{&ES::consumo, Value(3.0)}}},
           Row{"a known record reads it, not the estimated values",
               "BombaConocida",
               "<Consumption>5</Consumption><Power>1</Power>",
               {{&EK::consumo, Value(5.0)}}},
           Row{"the other kind's type child is not read",
               "BombaConocida",
               "<TypeOfFan>X</TypeOfFan>",
               {{&EG::tipo, Value()}}},
           Row{"texts outside the choices are kept",
               "VentiladorConocido",
               "<TypeOfFan>Otro</TypeOfFan><Service>Todo</Service>",
               {{&EG::tipo, Value("Otro")}, {&EG::servicio, Value("Todo")}}},
           Row{"a zone no zone has leaves none", "VentiladorConocido", "<Zone>sala </Zone>", {{&I::zona, Value()}}},
           Row{"only direct children",
               "VentiladorConocido",
               "<X><Name>N</Name></X><Name>A</Name><Name>B</Name>",
               {{&I::nombre, Value("A")}}},
       }) {
    SCOPED_TRACE(row.caso);
    const std::string tag = std::string(row.clase).starts_with("Bomba") ? "Pump" : "VentilationFan";
    const core::xml::Element raiz = documento("<" + tag + ">" + row.hijos + "</" + tag + ">");
    Equipo* r = nuevo(row.clase, {{"nombre", "antes"}});
    // Differs from the \"sala \" in the document by the blank at the end, so the row with the zone
    // shows that names are compared exactly.
    zona("sala");
    importarEquipoDesdeQuenta(*r, raiz.child(0).child(0));
    for (const auto& [h, v] : row.esperados) {
      // The zone is a relation and is read through its parent, whereas the other fields are read
      // as plain values. The table can then keep one column for both.
      const Value real = h == &I::zona ? Value(r->parent(I::zona)) : r->value(*h);
      if (h == &I::zona && v.isNull())
        EXPECT_EQ(r->parent(I::zona), nullptr);
      else
        EXPECT_EQ(real, v) << h->name();
    }
  }
  // A number that is no finite decimal leaves the record as it was, and the import removes it.
  for (const char* malo : {"1,5", "nan", "inf", "\n  "}) {
    SCOPED_TRACE(malo);
    const core::xml::Element raiz = documento(std::string("<Pump calculationType=\"Estimado\"><Name>N</Name>"
                                                          "<Power>") +
                                              malo + "</Power></Pump>");
    Equipo* r = nuevo("BombaEstimada", {{"nombre", "antes"}});
    EXPECT_THROW(importarEquipoDesdeQuenta(*r, raiz.child(0).child(0)), core::FileError);
    // The name stands before the power in the element and still must not have changed. A number
    // that cannot be read thus prevents the whole record from being filled, not only its own
    // field.
    EXPECT_EQ(r->value(I::nombre), Value("antes"));
    ContextoImportacion ctx(raiz, raiz, proyecto);
    // Counted after the record made by hand, which must stay. The check after the failure runs
    // while the context still exists, so the record the import had begun must be gone by the time
    // the error arrives.
    const std::size_t antes = orm::objects<BombaEstimada>().all()->size();
    EXPECT_THROW(importarEquiposDesdeQuenta(ctx), core::FileError);
    EXPECT_EQ(orm::objects<BombaEstimada>().all()->size(), antes);
  }
}

}  // namespace
}  // namespace modeltest
