// Generators: lookup orders, fuels, fixed construction values, registries, defaults and checks.
#include "model/generadores.hpp"

#include <gmock/gmock.h>

#include <algorithm>

#include "model_fixture.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace model;

using GeneradoresTest = ModelTest;

// Checks the generator classes largely through their ORM descriptions, found by class name, so
// that one test body serves a whole table of classes. In the parameterised suites a row names a
// class and what is expected of it; the body constructs a record, sometimes sets a field, and
// compares the stored value or the messages of the field's check. Setting and checking are
// separate steps, so a test can store a refused value and then ask for its errors. The tests
// outside the tables cover record numbering, the full error dictionary and the host's list of
// boiler states.
const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";

// --- Lookup orders ---

struct OrderRow {
  const char* cls;
  // The whole search path, starting with the class itself and ending in Model.
  std::vector<std::string> order;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type; a failing row is then shown by its class name.
void PrintTo(const OrderRow& r, std::ostream* os) { *os << r.cls; }

class GeneradoresLookupOrder : public ModelTest, public ::testing::WithParamInterface<OrderRow> {};

TEST_P(GeneradoresLookupOrder, FollowsTheDeclaredBases) {
  // Compares position and length too, so a base that is missing, extra or moved fails the row.
  EXPECT_THAT(lookupOrder(GetParam().cls), ElementsAreArray(GetParam().order));
}

// Caldera alone reaches only Model; it is the mode classes that bring in Instalacion and
// EquipoGeneracion. In the known modes the kind class comes before EquipoRendimientoConstante, so
// for CalderaConocida the order is Caldera first and the constant-efficiency base second.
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
  // May be a base of cls: the test asks which class's declaration is in effect, not only what it
  // contains.
  const char* declaredBy;
  // A null value stands for a fuel without default, which a new record has to be given.
  Value val;
  // Has to be a subset of kOcho, since those are the only fuels the test tries.
  std::vector<std::string> choices;
};
void PrintTo(const FuelRow& r, std::ostream* os) { *os << r.cls; }

const std::vector<std::string> kOcho = {"Gas Natural", "Gasóleo-C",     "Electricidad",      "GLP",
                                        "Carbón",      "Biocarburante", "Biomasa/Renovable", "BiomasaDens"};
// The same fuels as kOcho without "Electricidad"; a fuel added to one list usually needs a
// decision about the other.
const std::vector<std::string> kSiete = {"Gas Natural",   "Gasóleo-C",         "GLP",        "Carbón",
                                         "Biocarburante", "Biomasa/Renovable", "BiomasaDens"};
const std::vector<std::string> kElectricidad = {"Electricidad"};

class GeneradoresFuel : public ModelTest, public ::testing::WithParamInterface<FuelRow> {};

TEST_P(GeneradoresFuel, AcceptsExactlyItsFuels) {
  const FuelRow& row = GetParam();
  const orm::ClassInfo& cls = modelClass(row.cls);
  // An assertion rather than an expectation, because the next line dereferences the result.
  ASSERT_NE(cls.declaringClass("combustible"), nullptr);
  EXPECT_EQ(cls.declaringClass("combustible")->name(), row.declaredBy);
  orm::Model* r = cls.construct();
  // The default has to be read before the loop below overwrites the field.
  EXPECT_EQ(r->get("combustible"), row.val);
  for (const std::string& fuel : kOcho) {
    r->set("combustible", fuel);
    // For CalderaEstimada, "Electricidad" is not in kSiete, so the check must return exactly
    // kNoValido, while the other seven fuels must return no message. For the Joule-effect classes
    // it is the reverse: one fuel passes and seven are refused.
    bool accepted = std::find(row.choices.begin(), row.choices.end(), fuel) != row.choices.end();
    EXPECT_EQ(r->getErroresDelDescriptor("combustible"), accepted ? orm::Messages{} : orm::Messages{kNoValido}) << fuel;
  }
  // A missing fuel must give the required message alone, without the invalid-choice one beside it.
  r->set("combustible", Value());
  EXPECT_THAT(r->getErroresDelDescriptor("combustible"), ElementsAre(kObligatorio));
}

// CalderaElectrica redeclares the fuel although its list and default equal those of EfectoJoule,
// so its rows name it as the declaring class. The heat pumps share one declaration in BombaDeCalor
// across their three modes.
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
  // The type passed to the constructor; the next field is the one the record must hold afterwards.
  const char* tipoGiven;
  const char* tipo;
  const char* modoDefinicion;
};
void PrintTo(const ConstructionRow& r, std::ostream* os) { *os << r.cls << " given " << r.tipoGiven; }

class GeneradoresConstruction : public ModelTest, public ::testing::WithParamInterface<ConstructionRow> {};

TEST_P(GeneradoresConstruction, StoresItsFixedValuesLast) {
  const ConstructionRow& row = GetParam();
  // No row expects the mode "Otro", so a class that let the argument win would fail. The supCal
  // argument is there to show that an ordinary value passes through untouched.
  orm::Model* r =
      modelClass(row.cls).construct({{"tipo", row.tipoGiven}, {"modoDefinicion", "Otro"}, {"supCal", 80.0}});
  EXPECT_EQ(r->get("tipo"), Value(row.tipo));
  // Reading a field can return its default, as the defaults suite below relies on, so this asks
  // separately whether the record itself stores the mode.
  EXPECT_TRUE(r->hasPlain("modoDefinicion"));
  EXPECT_EQ(r->get("modoDefinicion"), Value(row.modoDefinicion));
  EXPECT_EQ(r->get("supCal"), Value(80.0));
}

// Where the class fixes the type, the row passes a different one so that the replacement is
// visible: CalderaElectricaConocida is given "Equipo de Rendimiento Constante" and must end as
// "Efecto Joule". Where the type is kept, given and expected are equal.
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

// The counterpart of the suite above: the mode comes from the estimated, known and curve classes,
// so a kind class constructed by itself must not store one.
TEST_F(GeneradoresTest, KindClassesStoreNoDefinitionMode) {
  for (const char* cls : {"Caldera", "BombaDeCalor", "EfectoJoule", "CalderaElectrica"}) {
    SCOPED_TRACE(cls);
    EXPECT_FALSE(modelClass(cls).construct()->hasPlain("modoDefinicion"));
  }
}

// --- Registries ---

TEST_F(GeneradoresTest, EachClassNumbersItsRecordsByItself) {
  // One record of each of two shared bases is made first; if the boilers below drew their numbers
  // from a base's registry, their ids would not start at 1. The ids also presume that no earlier
  // record of these classes is registered when the test begins.
  orm::make<EquipoRendimientoConstante>();
  orm::make<Instalacion>();
  EXPECT_EQ(orm::make<CalderaEstimada>()->id(), 1);
  EXPECT_EQ(orm::make<CalderaConocida>()->id(), 1);
  // The second estimated boiler gets 2 although a known boiler was made in between.
  EXPECT_EQ(orm::make<CalderaEstimada>()->id(), 2);
  // a class and the mode it stands on keep apart
  orm::make<EfectoJouleEstimada>();
  // With two of these in place, numbering shared with CalderaElectricaEstimada would give the next
  // record 3 instead of 1, and the count after it would be 3 instead of 2.
  orm::make<EfectoJouleEstimada>();
  EXPECT_EQ(orm::make<CalderaElectricaEstimada>()->id(), 1);
  EXPECT_EQ(orm::objects<EfectoJouleEstimada>().all()->size(), 2u);
  EXPECT_EQ(orm::objects<EquipoRendimientoConstante>().all()->size(), 1u);
  // Still one, although six of the records made above have Instalacion in their lookup order: a
  // base's registry does not list records of derived classes.
  EXPECT_EQ(orm::objects<Instalacion>().all()->size(), 1u);
  // Neither class has records here, so the registries are told apart by address.
  EXPECT_NE(&orm::objects<CalderaElectricaConocida>(), &orm::objects<EfectoJouleConocida>());
}

// --- Defaults and checks ---

struct DefaultRow {
  const char* cls;
  const char* field;
  // Null where the field has no default.
  Value val;
};
void PrintTo(const DefaultRow& r, std::ostream* os) { *os << r.cls << "." << r.field; }

class GeneradoresDefault : public ModelTest, public ::testing::WithParamInterface<DefaultRow> {};

TEST_P(GeneradoresDefault, ANewRecordReadsTheDefault) {
  const DefaultRow& row = GetParam();
  // Nothing is set on the record, so the value read can only come from the class.
  EXPECT_EQ(modelClass(row.cls).construct()->get(row.field), row.val);
}

// The same field can differ by class, which is why rows name both: fraccionPotenciaEntra starts at
// 0.0 in CalderaEstimada but null in BombaDeCalorEstimada, and tipoBombaDeCalor starts as
// "Aire-Aire" in the estimated heat pump but null in the curve one.
INSTANTIATE_TEST_SUITE_P(
    Fields, GeneradoresDefault,
    ::testing::Values(DefaultRow{"CalderaEstimada", "fraccionPotenciaTotalAportada", 1.0},
                      DefaultRow{"CalderaEstimada", "fraccionPotenciaEntra", 0.0},
                      DefaultRow{"CalderaEstimada", "estadoCaldera", Value()},
                      DefaultRow{"CalderaEstimadaPorCurva", "factorCargaParcialMinimo", 1.0},
                      DefaultRow{"CalderaEstimadaPorCurva", "factorCargaParcialMaximo", 1.0},
                      DefaultRow{"CalderaEstimadaPorCurva", "temperaturaMinimaImpulsionAgua", 50.0},
                      DefaultRow{"CalderaEstimadaPorCurva", "temperaturaMaximaImpulsionAgua", 85.0},
                      DefaultRow{"CalderaEstimadaPorCurva", "temperaturaSalidaAgua", 50.0},
                      DefaultRow{"CalderaEstimadaPorCurva", "c1", Value()},
                      DefaultRow{"BombaDeCalorEstimada", "tipoBombaDeCalor", "Aire-Aire"},
                      DefaultRow{"BombaDeCalorEstimada", "existenVariosGeneradores", false},
                      DefaultRow{"BombaDeCalorEstimada", "fraccionPotenciaEntra", Value()},
                      DefaultRow{"BombaDeCalorEstimadaPorCurva", "tipoBombaDeCalor", Value()},
                      DefaultRow{"BombaDeCalorEstimadaPorCurva", "temperatura", 20.0},
                      DefaultRow{"BombaDeCalorEstimadaPorCurva", "factorCargaParcialMinimo", 1.0},
                      DefaultRow{"BombaDeCalorEstimadaPorCurva", "factorCargaParcialMaximo", 1.0},
                      // the known modes read their efficiencies from the constant-efficiency fields
                      DefaultRow{"CalderaConocida", "rendCalConocido", Value()},
                      DefaultRow{"CalderaElectricaConocida", "servicioACS", false}));

class GeneradoresCheck : public ModelTest, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(GeneradoresCheck, GivesTheExactMessages) {
  const CheckRow& row = GetParam();
  orm::Model* r = modelClass(row.cls).construct();
  // The other fields stay as constructed, many of them incomplete; that does not matter because
  // the check below looks at this field alone.
  r->set(row.field, row.value);
  // An empty expected list means the value is accepted.
  EXPECT_EQ(r->getErroresDelDescriptor(row.field), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, GeneradoresCheck,
    ::testing::Values(
        // curve coefficients are required and unbounded
        CheckRow{"CalderaEstimadaPorCurva", "c3", -12.75, {}},
        CheckRow{"CalderaEstimadaPorCurva", "c4", Value(), {kObligatorio}},
        CheckRow{"BombaDeCalorEstimadaPorCurva", "a0", -0.5, {}},
        CheckRow{"BombaDeCalorEstimadaPorCurva", "b5", Value(), {kObligatorio}},
        CheckRow{"BombaDeCalorEstimadaPorCurva", "temperatura", -5.0, {}},
        CheckRow{"BombaDeCalorEstimadaPorCurva", "potencia", Value(), {}},
        CheckRow{"BombaDeCalorEstimadaPorCurva", "tipoBombaDeCalor", Value(), {}},
        CheckRow{"BombaDeCalorEstimadaPorCurva", "tipoBombaDeCalor", "Agua-Tierra", {kNoValido}},
        CheckRow{"CalderaEstimada", "potencia", -1.0, {"El valor debe ser superior o igual a 0.0"}},
        CheckRow{"CalderaEstimada", "fraccionPotenciaEntra", 0.0, {}},
        CheckRow{"CalderaEstimada", "Bcomb", Value(), {kObligatorio}},
        CheckRow{"BombaDeCalorEstimada", "fraccionPotenciaAportada", 1.5, {"El valor debe ser inferior o igual a 1.0"}},
        CheckRow{"BombaDeCalorEstimada", "fraccionPotenciaEntra", -0.1, {"El valor debe ser superior o igual a 0.0"}},
        CheckRow{"BombaDeCalorEstimada", "rendNominalRef", Value(), {}},
        CheckRow{"BombaDeCalorEstimada", "antiguedad", "Más de 10 años", {}},
        CheckRow{"BombaDeCalorEstimada", "antiguedad", "Mas de 10 años", {kNoValido}},
        CheckRow{"BombaDeCalorEstimada", "antiguedad", Value(), {kObligatorio}},
        CheckRow{"BombaDeCalorEstimada", "existenVariosGeneradores", Value(), {kObligatorio}},
        CheckRow{"EfectoJouleEstimada", "rendNominal", -2.0, {"El valor debe ser superior o igual a 0.0"}},
        // the electric boiler estimates from the Joule-effect mode's field
        CheckRow{"CalderaElectricaEstimada", "rendNominal", Value(), {}}));

TEST_F(GeneradoresTest, ANewEstimatedBoilerMissesItsUndefaultedData) {
  auto* c = orm::make<CalderaEstimada>();
  std::vector<std::string> keys;
  // The dictionary is keyed by field name and holds only fields with errors, so its keys are the
  // list of what a user still has to fill in.
  for (const auto& [key, entry] : c->getDiccErrores()) {
    keys.push_back(key);
    EXPECT_THAT(entry.error, ElementsAre(kObligatorio)) << key;
  }
  // Fields with a default, such as fraccionPotenciaTotalAportada at 1.0, are absent because they
  // already pass. A new required field without default has to be added here.
  EXPECT_THAT(keys, ::testing::UnorderedElementsAre("potencia", "combustible", "estadoCaldera", "Bcomb",
                                                    "rendCombustion", "nombre", "tipo"));
  // The entry also carries the label shown for the field; at() throws if the key is missing, which
  // fails the test.
  EXPECT_EQ(c->getDiccErrores().at("estadoCaldera").verbose_name, "Estado de la caldera");
}

TEST_F(GeneradoresTest, BoilerStatesAreTheHostListAsItStoodAtLoad) {
  Value host = tarvo::listadosWeb().listadoOpcionesAislamientoCaldera;
  // The front entry is used below, and comparing two empty lists would prove nothing.
  ASSERT_FALSE(host.items().empty());
  const Value& choices = modelClass("CalderaEstimada").lookup("estadoCaldera")->field->choices();
  // A host entry is itself a list whose first item is the state's text, so only the first items
  // are compared with the choices.
  EXPECT_EQ(choices, firstItems(host));

  auto* c = orm::make<CalderaEstimada>();
  // Takes that first item from the first entry, which must then pass the field's check.
  c->set("estadoCaldera", host.items().front().items().at(0));
  EXPECT_THAT(c->getErroresDelDescriptor("estadoCaldera"), IsEmpty());

  // a state the host adds later is not offered
  host.list().push_back(tarvo::entry({"Recién añadido"}));
  // The choices were fixed when the class was set up, so the new text is refused like any unknown
  // state.
  c->set("estadoCaldera", "Recién añadido");
  EXPECT_THAT(c->getErroresDelDescriptor("estadoCaldera"), ElementsAre(kNoValido));
  // Takes the added entry off again, so the list ends with the length it had at the start.
  host.list().pop_back();
}

}  // namespace
}  // namespace modeltest
