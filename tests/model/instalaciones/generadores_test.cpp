// Generators: lookup orders, fuels, fixed construction values, registries, defaults and checks.
#include "model/instalaciones/generadores.hpp"

#include <gmock/gmock.h>

#include <algorithm>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/host.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace model;

using GeneradoresTest = ModelTest;

// The tests compare complete message lists, so a change of wording or a second message for the
// same field makes them fail.
const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";

// --- Lookup orders ---

struct OrderRow {
  // Classes are named by text and looked up at run time, so one table can cover them without a C++
  // type per row.
  const char* cls;
  // Complete order, from the class itself, searched first, down to Model.
  std::vector<std::string> order;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the class name for a row;
// without it a failure would show the struct as raw bytes.
void PrintTo(const OrderRow& r, std::ostream* os) { *os << r.cls; }

class GeneradoresLookupOrder : public ModelTest, public ::testing::WithParamInterface<OrderRow> {};

// The order decides which declaration of a field is in effect, so the list is compared in full and
// in sequence. For the fuel, CalderaEstimada comes before EquipoGeneracion and brings its own
// seven fuels, while CalderaConocida finds no declaration until EquipoGeneracion and takes the
// eight.
TEST_P(GeneradoresLookupOrder, FollowsTheDeclaredBases) {
  EXPECT_THAT(lookupOrder(GetParam().cls), ElementsAreArray(GetParam().order));
}

// A class comes before the bases it stands on, also when two branches share one. In
// CalderaConocida, Caldera and EquipoRendimientoConstante are both placed before Instalacion and
// EquipoGeneracion, and Model closes each row.
INSTANTIATE_TEST_SUITE_P(
    Classes, GeneradoresLookupOrder,
    ::testing::Values(
        OrderRow{"Caldera", {"Caldera", "Model"}},
        OrderRow{"CalderaEstimada", {"CalderaEstimada", "Caldera", "Instalacion", "EquipoGeneracion", "Model"}},
        OrderRow{
            "CalderaConocida",
            {"CalderaConocida", "Caldera", "EquipoRendimientoConstante", "Instalacion", "EquipoGeneracion", "Model"}},
        OrderRow{"CalderaEstimadaPorCurva",
                 {"CalderaEstimadaPorCurva", "Caldera", "Instalacion", "EquipoGeneracion", "Model"}},
        OrderRow{"BombaDeCalorEstimada",
                 {"BombaDeCalorEstimada", "BombaDeCalor", "Instalacion", "EquipoGeneracion", "Model"}},
        OrderRow{"BombaDeCalorConocida",
                 {"BombaDeCalorConocida", "BombaDeCalor", "EquipoRendimientoConstante", "Instalacion",
                  "EquipoGeneracion", "Model"}},
        OrderRow{"BombaDeCalorEstimadaPorCurva",
                 {"BombaDeCalorEstimadaPorCurva", "BombaDeCalor", "Instalacion", "EquipoGeneracion", "Model"}},
        OrderRow{"EfectoJouleEstimada",
                 {"EfectoJouleEstimada", "EfectoJoule", "Instalacion", "EquipoGeneracion", "Model"}},
        OrderRow{"EfectoJouleConocida",
                 {"EfectoJouleConocida", "EfectoJoule", "EquipoRendimientoConstante", "Instalacion", "EquipoGeneracion",
                  "Model"}},
        // the Joule-effect base comes after the mode that stands on it
        OrderRow{"CalderaElectricaEstimada",
                 {"CalderaElectricaEstimada", "CalderaElectrica", "EfectoJouleEstimada", "EfectoJoule", "Instalacion",
                  "EquipoGeneracion", "Model"}},
        // EquipoGeneracion, declared last, still comes after everything that stands on it
        OrderRow{"CalderaElectricaConocida",
                 {"CalderaElectricaConocida", "CalderaElectrica", "EfectoJouleConocida", "EfectoJoule",
                  "EquipoRendimientoConstante", "Instalacion", "EquipoGeneracion", "Model"}}));

// --- Fuels ---

// The fuel declaration in effect, its default, a fuel it takes and one it refuses.
struct FuelRow {
  const char* cls;
  // The class whose declaration wins in the lookup, often a base: the three heat pumps share the
  // one of BombaDeCalor.
  const char* declaredBy;
  // What a new record reads before a fuel is set; an empty Value where the class gives no default.
  Value val;
  std::vector<std::string> choices;
};
void PrintTo(const FuelRow& r, std::ostream* os) { *os << r.cls; }

// Doubles as the list of fuels tried on each class, so a fuel left out here is tested nowhere in
// this suite.
const std::vector<std::string> kOcho = {"Gas Natural", "Gasóleo-C",     "Electricidad",      "GLP",
                                        "Carbón",      "Biocarburante", "Biomasa/Renovable", "BiomasaDens"};
// The eight without "Electricidad": a boiler that runs on electricity has classes of its own,
// built on CalderaElectrica.
const std::vector<std::string> kSiete = {"Gas Natural",   "Gasóleo-C",         "GLP",        "Carbón",
                                         "Biocarburante", "Biomasa/Renovable", "BiomasaDens"};
const std::vector<std::string> kElectricidad = {"Electricidad"};

class GeneradoresFuel : public ModelTest, public ::testing::WithParamInterface<FuelRow> {};

// One record goes through the eight fuels in turn, so refusals are checked as well as acceptances.
// For CalderaEstimada seven of them give no message and "Electricidad" gives one.
TEST_P(GeneradoresFuel, AcceptsExactlyItsFuels) {
  const FuelRow& row = GetParam();
  const orm::ClassInfo& cls = modelClass(row.cls);
  const auto& combustible = EquipoGeneracion::combustible;
  // Checks where the field was found in the lookup order. A declaration added to or dropped from a
  // class on the way shows here even if the accepted fuels stay the same.
  EXPECT_EQ(cls.resolve(combustible).owner->name(), row.declaredBy);
  orm::Model* r = cls.construct();
  EXPECT_EQ(r->value(combustible), row.val);
  for (const std::string& fuel : kOcho) {
    // Setting a fuel outside the choices does not fail; the record takes it, the check reports it
    // afterwards, and the next turn overwrites it.
    r->set(combustible, fuel);
    bool accepted = std::find(row.choices.begin(), row.choices.end(), fuel) != row.choices.end();
    EXPECT_EQ(r->getErroresDelDescriptor(combustible.name()), accepted ? orm::Messages{} : orm::Messages{kNoValido})
        << fuel;
  }
  // An empty fuel gives the required message alone, without being called invalid too. This holds
  // for classes with a default as well, since setting an empty Value does not bring the default
  // back.
  r->set(combustible, Value());
  EXPECT_THAT(r->getErroresDelDescriptor(combustible.name()), ElementsAre(kObligatorio));
}

// Default and choices are independent: heat pumps start on electricity yet accept the eight fuels,
// while the Joule-effect and electric boiler classes start on it and accept nothing else.
INSTANTIATE_TEST_SUITE_P(
    Classes, GeneradoresFuel,
    ::testing::Values(FuelRow{"CalderaEstimada", "CalderaEstimada", Value(), kSiete},
                      FuelRow{"CalderaEstimadaPorCurva", "CalderaEstimadaPorCurva", Value(), kSiete},
                      // the known boiler has no fuel list of its own: the generic one, with electricity
                      FuelRow{"CalderaConocida", "EquipoGeneracion", "Gas Natural", kOcho},
                      FuelRow{"BombaDeCalorEstimada", "BombaDeCalor", "Electricidad", kOcho},
                      FuelRow{"BombaDeCalorConocida", "BombaDeCalor", "Electricidad", kOcho},
                      FuelRow{"BombaDeCalorEstimadaPorCurva", "BombaDeCalor", "Electricidad", kOcho},
                      FuelRow{"EfectoJouleEstimada", "EfectoJoule", "Electricidad", kElectricidad},
                      FuelRow{"EfectoJouleConocida", "EfectoJoule", "Electricidad", kElectricidad},
                      FuelRow{"CalderaElectricaEstimada", "CalderaElectrica", "Electricidad", kElectricidad},
                      FuelRow{"CalderaElectricaConocida", "CalderaElectrica", "Electricidad", kElectricidad}));

// --- Fixed values of construction ---

struct ConstructionRow {
  const char* cls;
  // In the known and Joule-effect rows this differs from the type expected, so that the
  // overwriting is visible.
  const char* tipoGiven;
  const char* tipo;
  // The mode the class fixes. Each row passes "Otro" instead, which must not survive.
  const char* modoDefinicion;
};
void PrintTo(const ConstructionRow& r, std::ostream* os) { *os << r.cls << " given " << r.tipoGiven; }

class GeneradoresConstruction : public ModelTest, public ::testing::WithParamInterface<ConstructionRow> {};

// Arguments are stored first and the class's fixed values over them. EfectoJouleConocida goes
// through the longest chain: "Caldera Estándar" is given, the constant-efficiency type replaces
// it, and "Efecto Joule" replaces that.
TEST_P(GeneradoresConstruction, StoresItsFixedValuesLast) {
  const ConstructionRow& row = GetParam();
  orm::Model* r = modelClass(row.cls).construct({orm::arg(EquipoGeneracion::tipo, row.tipoGiven),
                                                 orm::arg(Instalacion::modoDefinicion, "Otro"),
                                                 orm::arg(EquipoGeneracion::supCal, 80.0)});
  EXPECT_EQ(r->get(EquipoGeneracion::tipo), row.tipo);
  // The mode has to be a stored value of the record, not just something a read can answer.
  EXPECT_TRUE(r->holds(Instalacion::modoDefinicion));
  EXPECT_EQ(r->get(Instalacion::modoDefinicion), row.modoDefinicion);
  // An area is not among the fixed values, so the 80.0 given must come through untouched.
  EXPECT_EQ(r->get(EquipoGeneracion::supCal), 80.0);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, GeneradoresConstruction,
    ::testing::Values(
        // estimated and curve modes keep the type they are given
        ConstructionRow{"CalderaEstimada", "Caldera Condensación", "Caldera Condensación",
                        "Estimado según Instalación"},
        ConstructionRow{"CalderaEstimadaPorCurva", "Caldera Baja Temperatura", "Caldera Baja Temperatura",
                        "Estimado según curva de rendimiento"},
        ConstructionRow{"BombaDeCalorEstimada", "Maquina frigorífica", "Maquina frigorífica",
                        "Estimado según Instalación"},
        ConstructionRow{"BombaDeCalorEstimadaPorCurva", "Bomba de Calor", "Bomba de Calor",
                        "Estimado según curva de rendimiento"},
        // known modes take the constant-efficiency type...
        ConstructionRow{"CalderaConocida", "Caldera Estándar", "Equipo de Rendimiento Constante",
                        "Conocido (Ensayado/justificado)"},
        ConstructionRow{"BombaDeCalorConocida", "Bomba de Calor", "Equipo de Rendimiento Constante",
                        "Conocido (Ensayado/justificado)"},
        // ...except Joule-effect ones, whose kind class stores its type after that
        ConstructionRow{"EfectoJouleConocida", "Caldera Estándar", "Efecto Joule", "Conocido (Ensayado/justificado)"},
        ConstructionRow{"EfectoJouleEstimada", "Bomba de Calor", "Efecto Joule", "Estimado según Instalación"},
        ConstructionRow{"CalderaElectricaEstimada", "Caldera Estándar", "Efecto Joule", "Estimado según Instalación"},
        ConstructionRow{"CalderaElectricaConocida", "Equipo de Rendimiento Constante", "Efecto Joule",
                        "Conocido (Ensayado/justificado)"}));

// The lookup order of Caldera is just Caldera and Model, with no Instalacion in it. The mode comes
// in with the classes that combine a kind with an installation.
TEST_F(GeneradoresTest, KindClassesStoreNoDefinitionMode) {
  for (const char* cls : {"Caldera", "BombaDeCalor", "EfectoJoule", "CalderaElectrica"}) {
    SCOPED_TRACE(cls);
    // the kind classes stand on no installation: the mode is not even a member of theirs
    EXPECT_FALSE(modelClass(cls).declares(Instalacion::modoDefinicion));
  }
}

// --- Every generator through its family interface ---

// Each generator kind in each mode, linked to a project with one of the six service combinations in
// turn, answers its services as a generator and is listed by the project under them.
TEST_F(GeneradoresTest, EveryGeneratorKindIsReachedAsAGenerator) {
  // Eleven classes, the number that EachGeneratorClassGivesItsOwnModeEntry counts over the whole
  // module; a new generator class concerns both tests.
  const std::vector<std::string> clases = {
      "CalderaConocida",          "CalderaEstimada",           "CalderaEstimadaPorCurva",
      "BombaDeCalorConocida",     "BombaDeCalorEstimada",      "BombaDeCalorEstimadaPorCurva",
      "EfectoJouleConocida",      "EfectoJouleEstimada",       "CalderaElectricaConocida",
      "CalderaElectricaEstimada", "EquipoRendimientoConstante"};
  // Hot water with cooling but no heating is the one mixture left out, besides no service at all.
  const ServiciosCubiertos combinaciones[] = {{.acs = true},
                                              {.cal = true},
                                              {.ref = true},
                                              {.cal = true, .ref = true},
                                              {.acs = true, .cal = true},
                                              {.acs = true, .cal = true, .ref = true}};
  auto* proyecto = orm::make<Proyecto>();
  // Eleven classes over six combinations use each one at least once: index 5,
  // BombaDeCalorEstimadaPorCurva, gets the three services, and index 6, EfectoJouleConocida,
  // starts over with hot water alone.
  for (std::size_t i = 0; i < clases.size(); ++i) {
    SCOPED_TRACE(clases[i]);
    const ServiciosCubiertos s = combinaciones[i % std::size(combinaciones)];
    orm::Model* r = modelClass(clases[i]).construct(
        {orm::arg(Instalacion::proyecto, proyecto), orm::arg(EquipoGeneracion::servicioACS, s.acs),
         orm::arg(EquipoGeneracion::servicioCal, s.cal), orm::arg(EquipoGeneracion::servicioRef, s.ref)});
    // Gives null for a record that is no generator, which the loop over the kind classes at the
    // end of this test expects.
    const EquipoGeneracion* generador = orm::as<EquipoGeneracion>(r);
    ASSERT_NE(generador, nullptr);
    EXPECT_EQ(generador->serviciosCubiertos(), s);
    // The project is asked with the same three flags. The check is Contains and not an exact list
    // because, once the combinations come round again, earlier generators share the answer.
    EXPECT_THAT(proyecto->getInstalacionesSgServicio(s.acs, s.cal, s.ref), ::testing::Contains(Value(r)));
  }
  // The one project has gathered the generators of all turns by now, so the total equals the
  // number of classes.
  EXPECT_EQ(proyecto->instalacionesTermicas().size(), clases.size());
  // the kind classes alone are no generators
  for (const char* kind : {"Caldera", "BombaDeCalor", "EfectoJoule", "CalderaElectrica"})
    EXPECT_EQ(orm::as<EquipoGeneracion>(modelClass(kind).construct()), nullptr) << kind;
}

// --- Mode entries ---

// Each generator class gives its own mode entry with the pieces every generator written to the
// host needs; none takes the entry of a class behind it in its lookup order (an electric boiler
// read through its Joule-effect mode's entry would skip its boiler type). The bare generator
// class has none.
TEST_F(GeneradoresTest, EachGeneratorClassGivesItsOwnModeEntry) {
  const orm::ClassInfo& generacion = orm::info<EquipoGeneracion>();
  EXPECT_EQ(generacion.entry<ModoGenerador>(), nullptr);
  // Counts the classes visited, as a loop that met none would pass without having checked
  // anything.
  int vistas = 0;
  for (const auto& c : modelsModule().classes()) {
    // Kind classes such as Caldera drop out here because they do not stand on EquipoGeneracion,
    // and so do models of other families.
    if (c.get() == &generacion || !c->isSubclassOf(generacion)) continue;
    SCOPED_TRACE(c->name());
    ++vistas;
    const ModoGenerador* m = c->entry<ModoGenerador>();
    // Asserted before its members are read, since a class without an entry gives null.
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->construir, nullptr);
    EXPECT_NE(m->rendEst, nullptr);
    EXPECT_NE(m->cola, nullptr);
    EXPECT_NE(m->importarCola, nullptr);
    // Compares addresses: an entry taken over from a base would be the same object. A base without
    // an entry gives null, which differs from m because m was asserted not to be null.
    for (const orm::ClassInfo* base : c->bases()) EXPECT_NE(base->entry<ModoGenerador>(), m) << base->name();
  }
  // A new generator class needs an entry of its own and a change of this number.
  EXPECT_EQ(vistas, 11);
}

// --- Registries ---

TEST_F(GeneradoresTest, EachClassNumbersItsRecordsByItself) {
  // Records of two base classes come first, to show that they use up no numbers of the boilers:
  // the first CalderaEstimada still gets 1.
  orm::make<EquipoRendimientoConstante>();
  orm::make<Instalacion>();
  EXPECT_EQ(orm::make<CalderaEstimada>()->id(), 1);
  EXPECT_EQ(orm::make<CalderaConocida>()->id(), 1);
  // The second of its class gets 2; the CalderaConocida made in between has its own count.
  EXPECT_EQ(orm::make<CalderaEstimada>()->id(), 2);
  // a class and the mode it stands on keep apart
  orm::make<EfectoJouleEstimada>();
  orm::make<EfectoJouleEstimada>();
  // Two records of its Joule-effect base exist by now, so a shared counter would give 3.
  EXPECT_EQ(orm::make<CalderaElectricaEstimada>()->id(), 1);
  // Still two: the electric boiler did not enter the registry of the class it stands on.
  EXPECT_EQ(orm::objects<EfectoJouleEstimada>().all()->size(), 2u);
  // The CalderaConocida made above also stands on this class, yet only the record made directly is
  // counted.
  EXPECT_EQ(orm::objects<EquipoRendimientoConstante>().all()->size(), 1u);
  EXPECT_EQ(orm::objects<Instalacion>().all()->size(), 1u);
  // Asks for separate registry objects, since two empty registries would look alike by their
  // contents.
  EXPECT_NE(&orm::objects<CalderaElectricaConocida>(), &orm::objects<EfectoJouleConocida>());
}

// --- Defaults and checks ---

struct DefaultRow {
  const char* cls;
  // The handle is one of EquipoGeneracion for the rows of every class; the class named in cls
  // decides which default it resolves to.
  const orm::Handle* field;
  Value val;
};
// Class and field together, because many rows share a class.
void PrintTo(const DefaultRow& r, std::ostream* os) { *os << r.cls << "." << r.field->name(); }

class GeneradoresDefault : public ModelTest, public ::testing::WithParamInterface<DefaultRow> {};

// Nothing is passed or set, so the value read can only come from the class.
TEST_P(GeneradoresDefault, ANewRecordReadsTheDefault) {
  const DefaultRow& row = GetParam();
  EXPECT_EQ(modelClass(row.cls).construct()->value(*row.field), row.val);
}

using CE = EquipoGeneracion;
using CC = EquipoGeneracion;
using BE = EquipoGeneracion;
using BC = EquipoGeneracion;

// The same handle can have different defaults. fraccionPotenciaEntra is 0.0 for the estimated
// boiler and empty for the estimated heat pump; tipoBombaDeCalor is "Aire-Aire" in the estimated
// mode and empty in the curve mode. An empty default says nothing about whether the field is
// required, which the check rows below tell.
INSTANTIATE_TEST_SUITE_P(
    Fields, GeneradoresDefault,
    ::testing::Values(DefaultRow{"CalderaEstimada", &CE::fraccionPotenciaTotalAportada, 1.0},
                      DefaultRow{"CalderaEstimada", &CE::fraccionPotenciaEntra, 0.0},
                      DefaultRow{"CalderaEstimada", &CE::estadoCaldera, Value()},
                      DefaultRow{"CalderaEstimadaPorCurva", &CC::factorCargaParcialMinimo, 1.0},
                      DefaultRow{"CalderaEstimadaPorCurva", &CC::factorCargaParcialMaximo, 1.0},
                      DefaultRow{"CalderaEstimadaPorCurva", &CC::temperaturaMinimaImpulsionAgua, 50.0},
                      DefaultRow{"CalderaEstimadaPorCurva", &CC::temperaturaMaximaImpulsionAgua, 85.0},
                      DefaultRow{"CalderaEstimadaPorCurva", &CC::temperaturaSalidaAgua, 50.0},
                      DefaultRow{"CalderaEstimadaPorCurva", &CC::c1, Value()},
                      DefaultRow{"BombaDeCalorEstimada", &BE::tipoBombaDeCalor, "Aire-Aire"},
                      DefaultRow{"BombaDeCalorEstimada", &BE::existenVariosGeneradores, false},
                      DefaultRow{"BombaDeCalorEstimada", &BE::fraccionPotenciaEntra, Value()},
                      DefaultRow{"BombaDeCalorEstimadaPorCurva", &BC::tipoBombaDeCalor, Value()},
                      DefaultRow{"BombaDeCalorEstimadaPorCurva", &BC::temperatura, 20.0},
                      DefaultRow{"BombaDeCalorEstimadaPorCurva", &BC::factorCargaParcialMinimo, 1.0},
                      DefaultRow{"BombaDeCalorEstimadaPorCurva", &BC::factorCargaParcialMaximo, 1.0},
                      // the known modes read their efficiencies from the constant-efficiency fields
                      DefaultRow{"CalderaConocida", &EquipoGeneracion::rendCalConocido, Value()},
                      DefaultRow{"CalderaElectricaConocida", &EquipoGeneracion::servicioACS, false}));

class GeneradoresCheck : public ModelTest, public ::testing::WithParamInterface<CampoRow> {};

// Compares the complete list, so a row with empty braces asks for a field without any message.
TEST_P(GeneradoresCheck, GivesTheExactMessages) { EXPECT_EQ(erroresDe(GetParam()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Fields, GeneradoresCheck,
    ::testing::Values(
        // curve coefficients are required and unbounded
        CampoRow{"CalderaEstimadaPorCurva", &CC::c3, -12.75, {}},
        CampoRow{"CalderaEstimadaPorCurva", &CC::c4, Value(), {kObligatorio}},
        CampoRow{"BombaDeCalorEstimadaPorCurva", &BC::a0, -0.5, {}},
        CampoRow{"BombaDeCalorEstimadaPorCurva", &BC::b5, Value(), {kObligatorio}},
        CampoRow{"BombaDeCalorEstimadaPorCurva", &BC::temperatura, -5.0, {}},
        CampoRow{"BombaDeCalorEstimadaPorCurva", &BC::potencia, Value(), {}},
        CampoRow{"BombaDeCalorEstimadaPorCurva", &BC::tipoBombaDeCalor, Value(), {}},
        // the heat pump's kind is only checked for a chiller of a large tertiary building
        CampoRow{"BombaDeCalorEstimadaPorCurva", &BC::tipoBombaDeCalor, "Agua-Tierra", {}},
        CampoRow{"CalderaEstimada", &CE::potencia, -1.0, {"El valor debe ser superior o igual a 0.0"}},
        CampoRow{"CalderaEstimada", &CE::fraccionPotenciaEntra, 0.0, {}},
        CampoRow{"CalderaEstimada", &CE::Bcomb, Value(), {kObligatorio}},
        // the staging fractions are only checked for a heat pump of several generators
        CampoRow{"BombaDeCalorEstimada", &BE::fraccionPotenciaAportada, 1.5, {}},
        CampoRow{"BombaDeCalorEstimada", &BE::fraccionPotenciaEntra, -0.1, {}},
        CampoRow{"BombaDeCalorEstimada", &BE::rendNominalRef, Value(), {}},
        CampoRow{"BombaDeCalorEstimada", &BE::antiguedad, "Más de 10 años", {}},
        CampoRow{"BombaDeCalorEstimada", &BE::antiguedad, "Mas de 10 años", {kNoValido}},
        CampoRow{"BombaDeCalorEstimada", &BE::antiguedad, Value(), {kObligatorio}},
        CampoRow{"BombaDeCalorEstimada", &BE::existenVariosGeneradores, Value(), {kObligatorio}},
        CampoRow{"EfectoJouleEstimada",
                 &EquipoGeneracion::rendNominal,
                 -2.0,
                 {"El valor debe ser superior o igual a 0.0"}},
        // the electric boiler estimates from the Joule-effect mode's field
        CampoRow{"CalderaElectricaEstimada", &EquipoGeneracion::rendNominal, Value(), {}}));

// The class a host installation row stands for: kind, fuel and mode, the first row of the
// table that fits.
TEST_F(GeneradoresTest, AHostRowChoosesItsClassByKindFuelAndMode) {
  // For a boiler type, gas with the known mode gives CalderaConocida and gas with "Otro" gives
  // nothing, while electricity gives CalderaElectricaConocida in the known mode and
  // CalderaElectricaEstimada in the other modes tried, "Otro" and the curve among them. The
  // constant-efficiency type is taken even when fuel and mode are empty.
  struct Row {
    // Value and not plain text, so that a row can be empty or hold one-byte text: \xf3 is ó in
    // Latin-1, and the type has to be recognised in that form too.
    Value tipo, combustible, modo;
    const char* clase;  // null: no class reads the row
  } rows[] = {
      {Value::bytes("Caldera Condensaci\xf3n"), "Gas Natural", "Conocido (Ensayado/justificado)", "CalderaConocida"},
      {"Caldera Estándar", "Gasóleo-C", "Estimado según Instalación", "CalderaEstimada"},
      {"Caldera Baja Temperatura", "GLP", "Estimado según curva de rendimiento", "CalderaEstimadaPorCurva"},
      {"Caldera Estándar", "Gas Natural", "Otro", nullptr},
      {"Caldera Estándar", "Electricidad", "Conocido (Ensayado/justificado)", "CalderaElectricaConocida"},
      {"Caldera Estándar", "Electricidad", "Otro", "CalderaElectricaEstimada"},
      {"Efecto Joule", "Electricidad", "Conocido (Ensayado/justificado)", "EfectoJouleConocida"},
      {"Efecto Joule", "Electricidad", "Estimado según Instalación", "EfectoJouleEstimada"},
      {"Equipo de Rendimiento Constante", "Gas Natural", "Estimado según Instalación", "EquipoRendimientoConstante"},
      {"Maquina frigorífica", "Electricidad", "Conocido (Ensayado/justificado)", "BombaDeCalorConocida"},
      {"Bomba de Calor - Caudal Ref. Variable", "Gas Natural", "Estimado según Instalación", "BombaDeCalorEstimada"},
      {"Máquina frigorífica - Caudal Ref. Variable", "Electricidad", "Estimado según curva de rendimiento",
       "BombaDeCalorEstimadaPorCurva"},
      {"Bomba de Calor", "Electricidad", "Otro", nullptr},
      {"caldera estándar", "Gas Natural", "Conocido (Ensayado/justificado)", nullptr},
      {Value(), Value(), Value(), nullptr},
      // of the plain chiller only the host's spelling without accent is known
      {Value::bytes("Maquina frigor\xed" "fica"), "Electricidad", "Estimado según Instalación", "BombaDeCalorEstimada"},
      {"Máquina frigorífica", "Electricidad", "Estimado según Instalación", nullptr},
      {"Maquina frigorífica", "Electricidad", "Estimado", nullptr},
      // a fuel boiler of a mode outside the table is never tried against the electric boilers
      {"Caldera Condensación", "Gas Natural", "Estimado", nullptr},
      {"Caldera Condensación", "Electricidad", "Estimado según curva de rendimiento", "CalderaElectricaEstimada"},
      {"Efecto Joule", "Gas Natural", "Conocido (Ensayado/justificado)", "EfectoJouleConocida"},
      {"Equipo de Rendimiento Constante", Value(), Value(), "EquipoRendimientoConstante"},
      // the mode is compared as the host writes it
      {"Caldera Estándar", "Gas Natural", "Conocido (ensayado/justificado)", nullptr},
  };
  for (const Row& r : rows) {
    // Goes through PrintToString because an empty Value or raw bytes cannot simply be joined to a
    // string.
    SCOPED_TRACE(::testing::PrintToString(r.tipo) + " " + ::testing::PrintToString(r.combustible) + " " +
                 ::testing::PrintToString(r.modo));
    // The host row is read by position: type at index 3, fuel at 4, mode at 6. The name, the
    // service and the two empty lists keep those places and do not vary, so they play no part in
    // the outcome.
    const orm::ClassInfo* c = clasesFila::generador(
        Value::makeList({"G", "calefaccion", Value::makeList(), r.tipo, r.combustible, Value::makeList(), r.modo}));
    if (!r.clase) {
      EXPECT_EQ(c, nullptr);
      continue;
    }
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), r.clase);
  }
}

TEST_F(GeneradoresTest, ANewEstimatedBoilerMissesItsUndefaultedData) {
  // Made without arguments, so what is reported is the data that a new boiler has no valid default
  // for.
  auto* c = orm::make<CalderaEstimada>();
  std::vector<std::string> keys;
  // The map goes from field name to an entry with the messages and the label shown for the field.
  // Each key must carry exactly one message, and for the type it is the boiler-type check's, where
  // an empty value is written as None.
  for (const auto& [key, entry] : c->getDiccErrores()) {
    keys.push_back(key);
    // a boiler's type is checked by the boiler-type check alone
    EXPECT_THAT(entry.error,
                ElementsAre(key == "tipo" ? "El tipo de generador (None) no está bien definido." : kObligatorio))
        << key;
  }
  // Fields with a default, such as fraccionPotenciaTotalAportada at 1.0, do not appear. The order
  // of the keys is left open, but an additional one fails the test.
  EXPECT_THAT(keys, ::testing::UnorderedElementsAre("potencia", "combustible", "estadoCaldera", "Bcomb",
                                                    "rendCombustion", "nombre", "tipo"));
  EXPECT_EQ(c->getDiccErrores().at("estadoCaldera").verbose_name, "Estado de la caldera");
}

TEST_F(GeneradoresTest, BoilerStatesAreTheHostListAsItStoodAtLoad) {
  Value host = tarvo::host().listados().listadoOpcionesAislamientoCaldera;
  // With an empty host list the comparison of choices would prove nothing and front() below would
  // have no entry to give.
  ASSERT_FALSE(host.items().empty());
  const auto& estado = EquipoGeneracion::estadoCaldera;
  // Resolved from CalderaEstimada, so these are the choices of the declaration in effect for the
  // estimated boiler.
  const Value& choices = orm::info<CalderaEstimada>().resolve(estado).member->field->choices();
  // A host entry is a list of several items, while the field offers only the first of each, in the
  // host's order.
  EXPECT_EQ(choices, firstItems(host));

  auto* c = orm::make<CalderaEstimada>();
  // Takes a state from the host list itself instead of a literal, so the test does not depend on
  // the texts the list holds.
  c->set(estado, host.items().front().items().at(0));
  EXPECT_THAT(c->getErroresDelDescriptor(estado.name()), IsEmpty());

  // a state the host adds later is not offered
  host.list().push_back(tarvo::entry({"Recién añadido"}));
  // Set after the list has grown, so the refusal shows that the choices are not read again from
  // the host at the time of the check.
  c->set(estado, "Recién añadido");
  EXPECT_THAT(c->getErroresDelDescriptor(estado.name()), ElementsAre(kNoValido));
  // Takes the added entry off again, so the list ends with the entries it began with.
  host.list().pop_back();
}

}  // namespace
}  // namespace modeltest
