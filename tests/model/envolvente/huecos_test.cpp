// Openings, their definition modes and their solar protections: declarations, registries,
// construction, defaults, links and validation messages.
#include "model/envolvente/huecos.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "error_esperado.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using HuecosTest = ModelTest;
using H = model::Hueco;

// These three names are looked up through modelClass(), so each must match a registered class.
// `Hueco` is left out because it is the base the three share, and it gives null for modo().
const char* const kModosHueco[] = {"PuertaEstimada", "HuecoEstimado", "HuecoConocido"};

// Ties a protection class to both ends of its link with an opening. A test sets the link through
// `hueco` on the protection and reads it back through `enHueco` on the opening. The handles are
// pointed to, not owned.
struct ClaseProteccion {
  const char* cls;
  const orm::Handle* hueco;    // its link to the opening
  const orm::Handle* enHueco;  // where the opening holds it
};
// The order matters to the tests that index by it: position 0 has to stay the awning and position
// 6 the light well, as OpeningHoldsOneProtectionOfEveryKindAtOnce reads them by number. It is not
// the order of model::tiposProteccion(). All rows share one handle on the protection's side, and
// what tells the kinds apart is the handle on the opening's side.
const ClaseProteccion kProtecciones[] = {
    {"Toldo", &model::Proteccion::hueco, &H::toldo},
    {"Voladizo", &model::Proteccion::hueco, &H::voladizo},
    {"Retranqueo", &model::Proteccion::hueco, &H::retranqueo},
    // The related name differs from the class name.
    {"OtroElementoCorrectorSolar", &model::Proteccion::hueco, &H::otroElementoControlSolar},
    {"LamasHorizontales", &model::Proteccion::hueco, &H::lamasHorizontales},
    {"LamasVerticales", &model::Proteccion::hueco, &H::lamasVerticales},
    {"Lucernario", &model::Proteccion::hueco, &H::lucernario},
};

// The accents belong to the values. A frame written "Metalico sin RPT" is refused in kChecks, so a
// change of spelling here changes which stored records are valid.
Value marcos() { return Value::makeList({"Metálico sin RPT", "Metálico con RPT", "PVC", "Madera"}); }

// A few declarations of each class, inherited ones included.
const MemberRow kMembers[] = {
    {"Hueco", "proyecto", "ForeignKey", {}, {}, {{"model", "Proyecto"}, {"related_name", "huecos"}}},
    {"Hueco", "cerramiento", "ForeignKey", {}, {}, {{"model", "Cerramiento"}, {"related_name", "huecos"}}},
    {"Hueco", "conjunto", "ForeignKey", {}, {}, {{"model", "ConjuntoMedidaMejora"}, {"related_name", "huecos"}}},
    {"Hueco", "patronSombra", "ForeignKey", {}, {}, {{"model", "PatronSombra"}, {"related_name", "huecos"}}},
    {"Hueco", "superficie", "FloatField", {}, "Superficie [m²]", {{"required", false}, {"min", 0.0}, {"max", Value()}}},
    {"Hueco",
     "porcMarco",
     "FloatField",
     0.0,
     "Porcentaje ocupado por el marco[%]",
     {{"required", true}, {"min", 0.0}, {"max", 100.0}}},
    {"Hueco", "tieneDobleVentana", "BooleanField", false, "Indique si hay doble ventana.", {{"required", true}}},
    // Four blanks before Q1, as the host shows it.
    {"Hueco",
     "CTE2020_HE1_permeabilidadAireLimite",
     "FloatField",
     {},
     "Permeabilidad aire límite>    Q1",
     {{"required", false}, {"min", Value()}, {"max", Value()}}},
    {"Hueco",
     "CTE2020_HE1_modificadoPermeabilidad",
     "BooleanField",
     true,
     "¿El hueco ha sido modificado en la comprobación de la permeabilidad?",
     {{"required", false}}},
    // No value is one of the choices.
    {"Hueco",
     "umbralActivacionProteccionSolar",
     "ChoiceField",
     {},
     "Umbral de radiación incidente sobre el hueco para que se bajen las persinas (W/m²)",
     {{"required", false}, {"choices", Value::makeList({Value(), 200.0, 300.0, 500.0})}}},
    {"PuertaEstimada", "tipoMarco", "ChoiceField", {}, "Tipo de marco", {{"required", true}, {"choices", marcos()}}},
    {"PuertaEstimada", "nombre", "CharField", {}, "Nombre", {{"required", true}, {"max_length", Value()}}},
    {"HuecoEstimado",
     "tipoVidrio",
     "ChoiceField",
     {},
     "Tipo de vidrio",
     {{"required", true}, {"choices", Value::makeList({"Simple", "Doble", "Doble bajo emisivo"})}}},
    {"HuecoEstimado",
     "colorPersiana",
     "ChoiceField",
     "blanco",
     "Color de la persiana del hueco",
     {{"choices", Value::makeList({"blanco", "pastel", "oscuro", "negro"})}}},
    {"HuecoConocido",
     "UmarcoConocido",
     "FloatField",
     5.7,
     "Transmitancia térmica del marco [W/m²K]",
     {{"required", true}, {"min", 0.0}, {"max", Value()}}},
    {"HuecoConocido",
     "GvidrioConocido",
     "FloatField",
     {},
     "Factor solar del vidrio",
     {{"required", true}, {"min", 0.0}, {"max", 1.0}}},
    {"Toldo", "hueco", "OneToOneField", {}, {}, {{"model", "Hueco"}, {"related_name", "toldo"}, {"required", false}}},
    // The doubled "se" is the host's own text.
    {"Toldo",
     "tipo",
     "ChoiceField",
     {},
     "Indique como se se define el ángulo de apertura del toldo: A ó B",
     {{"required", true}, {"choices", Value::makeList({"A", "B"})}}},
    {"Toldo",
     "tipoTejido",
     "ChoiceField",
     {},
     "Indique si el tejido es opaco o translúcido",
     {{"required", true}, {"choices", Value::makeList({"opaco", "translúcido"})}}},
    {"Voladizo",
     "distancia",
     "FloatField",
     {},
     "Indique la distancia sobre el capialzado [m]",
     {{"required", true}, {"min", 0.0}, {"max", 1000.0}}},
    {"Retranqueo",
     "profundidad",
     "FloatField",
     {},
     "Indique la profundidad del retranqueo del hueco [m]",
     {{"required", true}, {"min", 0.0}, {"max", 1000.0}}},
    {"OtroElementoCorrectorSolar",
     "hueco",
     "OneToOneField",
     {},
     {},
     {{"model", "Hueco"}, {"related_name", "otroElementoControlSolar"}}},
    {"OtroElementoCorrectorSolar",
     "correctorFactorSolarInvierno",
     "FloatField",
     {},
     "Corrector factor solar invierno",
     {{"required", true}, {"min", 0.0}, {"max", 1.0}}},
    {"LamasHorizontales",
     "reflectividad",
     "FloatField",
     0.5,
     "Indique la reflectividad de la lama []",
     {{"required", false}, {"min", 0.0}, {"max", 1.0}}},
    {"LamasVerticales",
     "angulo",
     "FloatField",
     {},
     "Indique el ángulo de orientación [º]",
     {{"required", true}, {"min", 0.0}, {"max", 360.0}}},
    // The light well has no upper bound.
    {"Lucernario",
     "anchura",
     "FloatField",
     {},
     "Dimensión Y [m]",
     {{"required", true}, {"min", 0.0}, {"max", Value()}}},
};

// Runs one test for each row of kMembers, so a wrong declaration fails alone and the rows after it
// are still checked. A row gives class, member, field type, default, label and options, in that
// order.
class HuecosSchema : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};
TEST_P(HuecosSchema, DeclaresMember) { expectMember(GetParam()); }
// New rows are picked up without touching this line. The test names end in the row's position, so
// a row inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Huecos, HuecosSchema, ::testing::ValuesIn(kMembers));

// The base class is made second, between two modes, so that a counter kept by any one class would
// show. Four records of four classes must be numbered 1, 2, 3, 4, while separate sequences would
// give 1 four times.
TEST_F(HuecosTest, OpeningModesShareTheOpeningRegistryAndIdSequence) {
  std::vector<orm::Model*> made;
  made.push_back(orm::make<model::HuecoEstimado>());
  made.push_back(orm::make<model::Hueco>());
  made.push_back(orm::make<model::PuertaEstimada>());
  made.push_back(orm::make<model::HuecoConocido>());
  // Counting from 1 needs a registry with nothing in it, so no opening may be made earlier in this
  // test.
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->id(), static_cast<std::int64_t>(i + 1));

  // Compares pointers in creation order: asking the base for its records gives those of the modes
  // too, the same objects and not copies.
  EXPECT_EQ(orm::objects<model::Hueco>().all()->snapshot(), made);
  for (const char* modo : kModosHueco) {
    SCOPED_TRACE(modo);
    // The addresses are compared because two separate managers could hold equal contents and still
    // number their records apart.
    EXPECT_EQ(&modelClass(modo).objects(), &orm::objects<model::Hueco>());
    // The whole chain is compared, so a class slipped in between a mode and `Hueco` fails here as
    // well.
    EXPECT_EQ(lookupOrder(modo), (std::vector<std::string>{modo, "Hueco", "Model"}));
  }
}

// Two independent signs of separate registries are checked for each kind: its first record gets id
// 1, and its manager has an address not seen before.
TEST_F(HuecosTest, EachProtectionKindKeepsItsOwnRegistry) {
  // This opening takes id 1 in the openings' registry. If a protection kind were kept there too,
  // its first record would come out as 2.
  orm::make<model::Hueco>();
  // Starts with the openings' own manager, so that a protection sharing it adds nothing to the set
  // and is missed in the final count.
  std::set<const orm::Manager*> registries{&orm::objects<model::Hueco>()};
  for (const ClaseProteccion& p : kProtecciones) {
    SCOPED_TRACE(p.cls);
    // A registry shared with any kind made before would number this one above 1.
    EXPECT_EQ(modelClass(p.cls).construct()->id(), 1);
    registries.insert(&modelClass(p.cls).objects());
  }
  // A set drops repeated addresses, so seven kinds plus the openings reach 8 only when no two
  // share a manager.
  EXPECT_EQ(registries.size(), std::size(kProtecciones) + 1);
}

// The mode text follows from the class and cannot be chosen by the caller. Each class is built
// twice, without and with a value for `tipo`, and must store the same text both times.
TEST_F(HuecosTest, ModeConstructionStoresTheModeTextOverAnyNamedValue) {
  struct Row {
    const char* cls;
    const char* tipo;
  };
  // Both estimated classes store "Estimado", so the text alone does not tell a door from a window;
  // the class does.
  for (const Row& row :
       {Row{"PuertaEstimada", "Estimado"}, Row{"HuecoEstimado", "Estimado"}, Row{"HuecoConocido", "Conocido"}}) {
    SCOPED_TRACE(row.cls);
    EXPECT_EQ(modelClass(row.cls).construct()->value(H::tipo), Value(row.tipo));
    // The caller's "Otro" has to lose. A constructor that applied the named arguments after the
    // mode text would leave "Otro" in the record.
    EXPECT_EQ(modelClass(row.cls).construct({orm::arg(H::tipo, "Otro")})->value(H::tipo), Value(row.tipo));
  }
}

// Reads the values through a fresh record and not from the declarations, so defaults inherited
// from the base and those of the known mode are seen as a user of the record sees them.
TEST_F(HuecosTest, NewOpeningReadsItsDefaults) {
  struct Row {
    const orm::Handle* field;
    Value expected;
  };
  // A null `Value()` states that nothing is preset. For fields such as `superficie` it keeps "not
  // given" apart from a real zero, which `porcMarco` does have as its default.
  const Row rows[] = {
      {&H::multiplicador, 1.0},
      {&H::porcMarco, 0.0},
      {&H::permeabilidad, 27.0},
      {&H::absortividad, 0.75},
      {&H::tieneDobleVentana, false},
      {&H::umbralActivacionProteccionSolar, Value()},
      {&H::colorPersiana, "blanco"},
      {&H::CTE2020_HE1_modificado, true},
      {&H::CTE2020_HE1_modificadoPermeabilidad, true},
      {&H::CTE2020_cumpleHE1_ULimite, Value()},
      {&H::CTE2020_HE1_ULimite, Value()},
      {&H::superficie, Value()},
      {&model::Hueco::UmarcoConocido, 5.7},
      {&model::Hueco::UvidrioConocido, Value()},
      {&model::Hueco::GvidrioConocido, Value()},
      // A class-level null until construction or the host exchange sets it per record.
      {&H::datosOriginalTarvo, Value()},
  };
  // The known mode is used because it declares the typed glass and frame values, and the list asks
  // for those next to the common fields.
  auto* h = orm::make<model::HuecoConocido>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field->name());
    const Value v = h->value(*row.field);
    // Equality does not tell a whole number from a real one: 300 passes as the choice 300.0 in
    // kChecks. A default of 27 would therefore pass here, and the check on the number's kind below
    // is what catches it.
    EXPECT_EQ(v, row.expected);
    // A whole-number default would fail the real-number check of its own field.
    EXPECT_EQ(v.isReal(), row.expected.isReal());
  }
}

// The setting is asked of the class, with no record made. Openings must say no in all four
// classes, since a mode that fell back to the protections' answer would change what a duplication
// takes along.
TEST_F(HuecosTest, OnlyOpeningsLeaveTheirDescendantsOutOfDuplication) {
  for (const char* cls : {"Hueco", "PuertaEstimada", "HuecoEstimado", "HuecoConocido"})
    EXPECT_FALSE(modelClass(cls).duplicarDescendientes()) << cls;
  for (const ClaseProteccion& p : kProtecciones) EXPECT_TRUE(modelClass(p.cls).duplicarDescendientes()) << p.cls;
}

// Proves the required fields from both sides: with the mode's own values the record has no errors,
// and without them it reports exactly those fields. A field that became required, or stopped being
// so, fails one half or the other.
TEST_F(HuecosTest, ModeRecordWithItsRequiredValuesIsCorrect) {
  using model::HuecoConocido;
  using model::HuecoEstimado;
  struct Row {
    const char* cls;
    // Zero counts as a value given: the known mode's row sets GvidrioConocido to 0.0, the lower
    // bound itself, and the record must still be correct.
    Kwargs own;                               // the mode's required fields without a default
    std::vector<const orm::Handle*> missing;  // what a record without them reports
  };
  const Row rows[] = {
      {"PuertaEstimada", {orm::arg(model::Hueco::tipoMarco, "Madera")}, {&model::Hueco::tipoMarco}},
      {"HuecoEstimado",
       {orm::arg(model::Hueco::tipoVidrio, "Doble bajo emisivo"),
        orm::arg(model::Hueco::tipoMarco, "Metálico con RPT")},
       {&model::Hueco::tipoVidrio, &model::Hueco::tipoMarco}},
      {"HuecoConocido",
       {orm::arg(model::Hueco::UvidrioConocido, 2.5), orm::arg(model::Hueco::GvidrioConocido, 0.0)},
       {&model::Hueco::UvidrioConocido, &model::Hueco::GvidrioConocido}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    // The name has to be here because it is required in every mode and would otherwise turn up
    // among the missing fields. The area is optional.
    const Kwargs base = {orm::arg(H::nombre, "Ventana salón"), orm::arg(H::superficie, 2.0)};

    Kwargs complete = base;
    // The copy leaves `base` as it was, because the second half of the loop builds the incomplete
    // record from it.
    complete.insert(complete.end(), row.own.begin(), row.own.end());
    orm::Model* ok = modelClass(row.cls).construct(complete);
    EXPECT_TRUE(ok->getListaErrores().empty()) << ::testing::PrintToString(ok->getListaErrores());

    // This second record lacks only the mode's own values, so each entry must carry the single
    // message for a required field and no range or choice message besides it.
    orm::ErrorDict errors = modelClass(row.cls).construct(base)->getDiccErrores();
    std::vector<std::string> keys, missing;
    for (const auto& [key, entry] : errors) {
      keys.push_back(key);
      EXPECT_EQ(entry.error, orm::Messages{"El campo es obligatorio"}) << key;
    }
    for (const orm::Handle* h : row.missing) missing.emplace_back(h->name());
    // Both lists are sorted since the order of the errors is not what is tested. Comparing whole
    // lists makes an extra key fail as surely as an absent one.
    std::sort(keys.begin(), keys.end());
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(keys, missing);
  }
}

// Checks field and label together, because one shared handle is labelled differently by class:
// `altura` is the opening's height for an overhang and "Dimensión X [m]" for a light well, and
// `angulo` has three labels.
TEST_F(HuecosTest, NewProtectionReportsItsRequiredFieldsOnly) {
  using namespace model;
  struct Row {
    const char* cls;
    // The label is spelled out in each row and not asked of the model, so a class that inherited
    // another kind's label would be noticed.
    std::vector<std::pair<const orm::Handle*, std::string>> missing;  // field and label
  };
  const Row rows[] = {
      {"Toldo",
       {{&Proteccion::tipo, "Indique como se se define el ángulo de apertura del toldo: A ó B"},
        {&Proteccion::tipoTejido, "Indique si el tejido es opaco o translúcido"},
        {&Proteccion::angulo, "Indique el ángulo abarcado por el toldo [º]"}}},
      {"Voladizo",
       {{&Proteccion::longitud, "Indique longitud del vuelo [m]"},
        {&Proteccion::distancia, "Indique la distancia sobre el capialzado [m]"},
        {&Proteccion::altura, "Indique la altura del hueco [m]"}}},
      {"Retranqueo",
       {{&Proteccion::altura, "Indique la altura del hueco [m]"},
        {&Proteccion::anchura, "Indique la anchura del hueco [m]"},
        {&Proteccion::profundidad, "Indique la profundidad del retranqueo del hueco [m]"}}},
      {"OtroElementoCorrectorSolar",
       {{&Proteccion::Dados::correctorFactorSolarInvierno, "Corrector factor solar invierno"},
        {&Proteccion::Dados::correctorFactorSolarVerano, "Corrector factor solar verano"}}},
      // Transmissivity and reflectivity are optional and default to valid values.
      {"LamasHorizontales", {{&Proteccion::angulo, "Indique el ángulo de inclinación [º]"}}},
      {"LamasVerticales", {{&Proteccion::angulo, "Indique el ángulo de orientación [º]"}}},
      {"Lucernario",
       {{&Proteccion::altura, "Dimensión X [m]"},
        {&Proteccion::anchura, "Dimensión Y [m]"},
        {&Proteccion::profundidad, "Dimensión Z [m]"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    // The link to the opening is not required, so an unlinked protection reports only fields.
    const orm::ErrorDict errors = modelClass(row.cls).construct()->getDiccErrores();
    // Each error becomes a pair of key and label, so the right field under a wrong label is a
    // mismatch.
    std::vector<std::pair<std::string, std::string>> got, expected;
    for (const auto& [key, entry] : errors) {
      got.emplace_back(key, entry.verbose_name);
      EXPECT_EQ(entry.error, orm::Messages{"El campo es obligatorio"}) << key;
    }
    for (const auto& [field, label] : row.missing) expected.emplace_back(field->name(), label);
    // Pairs sort by key first. As a key occurs once for a record, the labels do not affect the
    // order, and rows can list their fields in any sequence.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
}

// One field check: the value set on a new record of the class and the messages it must give.
struct Check {
  const char* cls;
  const orm::Handle* field;
  Value value;
  // An empty list means the value is accepted. Otherwise the messages must match in number, text
  // and order.
  orm::Messages expected;
};
// GoogleTest finds this by its name in the namespace of Check and uses it to describe a failing
// row, for example the class, field and value. Without it the report would show the raw bytes of
// the struct.
void PrintTo(const Check& c, std::ostream* os) {
  *os << c.cls << "." << c.field->name() << " = " << ::testing::PrintToString(c.value);
}

// Where a limit is tested, the rows sit at or near it: 100.0 is accepted and 100.5 refused, so the
// upper bound is inclusive. The kind of value counts as well: 50 is refused for a decimal field
// and 1 for a boolean. An empty text is "required" for the name but "not valid" for a choice
// field.
const Check kChecks[] = {
    {"Hueco", &H::porcMarco, 100.0, {}},
    {"Hueco", &H::porcMarco, 100.5, {"El valor debe ser inferior o igual a 100.0"}},
    {"Hueco", &H::absortividad, -0.1, {"El valor debe ser superior o igual a 0.0"}},
    {"Hueco", &H::multiplicador, Value(), {"El campo es obligatorio"}},
    {"Hueco", &H::permeabilidad, 50, {"El campo tiene que ser un número decimal"}},
    {"Hueco", &H::tieneDobleVentana, 1, {"El campo tiene que ser de tipo boolean"}},
    {"Hueco", &H::nombre, "", {"El campo es obligatorio"}},
    // The threshold takes no value or one of three radiations in W/m²; a whole number equals its real.
    {"Hueco", &H::umbralActivacionProteccionSolar, Value(), {}},
    {"Hueco", &H::umbralActivacionProteccionSolar, 300, {}},
    {"Hueco", &H::umbralActivacionProteccionSolar, 250.0, {"El campo no es válido"}},
    {"Hueco", &H::colorPersiana, "negro", {}},
    {"Hueco", &H::colorPersiana, "Blanco", {"El campo no es válido"}},
    {"Hueco", &H::colorPersiana, "", {"El campo no es válido"}},
    {"PuertaEstimada", &model::Hueco::tipoMarco, "Metalico sin RPT", {"El campo no es válido"}},
    {"HuecoEstimado", &model::Hueco::tipoVidrio, "Triple", {"El campo no es válido"}},
    {"HuecoConocido", &model::Hueco::GvidrioConocido, 1.2, {"El valor debe ser inferior o igual a 1.0"}},
    {"HuecoConocido", &model::Hueco::UvidrioConocido, 12.0, {}},
    {"Toldo", &model::Proteccion::tipo, "C", {"El campo no es válido"}},
    {"Toldo", &model::Proteccion::tipoTejido, "translucido", {"El campo no es válido"}},
    {"Toldo", &model::Proteccion::angulo, 360.5, {"El valor debe ser inferior o igual a 360.0"}},
    {"Voladizo", &model::Proteccion::longitud, 1000.5, {"El valor debe ser inferior o igual a 1000.0"}},
    {"Retranqueo", &model::Proteccion::anchura, -1.0, {"El valor debe ser superior o igual a 0.0"}},
    {"OtroElementoCorrectorSolar",
     &model::Proteccion::Dados::correctorFactorSolarVerano,
     1.5,
     {"El valor debe ser inferior o igual a 1.0"}},
    {"LamasHorizontales", &model::Proteccion::transmisividad, Value(), {}},
    {"LamasVerticales", &model::Proteccion::reflectividad, 1.01, {"El valor debe ser inferior o igual a 1.0"}},
    {"Lucernario", &model::Proteccion::profundidad, 5000.0, {}},
    {"Lucernario", &model::Proteccion::altura, -0.5, {"El valor debe ser superior o igual a 0.0"}},
};

class HuecosCheck : public ModelTest, public ::testing::WithParamInterface<Check> {};
TEST_P(HuecosCheck, FieldValueGivesItsMessages) {
  const Check& row = GetParam();
  // The record is built with no arguments and so may lack other required fields. That does no
  // harm, since only the errors of one field are asked for.
  orm::Model* r = modelClass(row.cls).construct();
  // Setting has to accept a wrong value without complaint. The record keeps -0.1 as given, and the
  // fault appears only when the errors are asked for.
  r->set(*row.field, row.value);
  EXPECT_EQ(r->getErroresDelDescriptor(row.field->name()), row.expected);
}
// The row's position is its test number, and PrintTo gives the readable part in the report.
INSTANTIATE_TEST_SUITE_P(Huecos, HuecosCheck, ::testing::ValuesIn(kChecks));

// The flat text joins label, colon, message, full stop and a closing blank. That last blank is
// part of the expected string, so trimming the output would break the test.
TEST_F(HuecosTest, FlatListNamesTheProtectionFieldByItsLabel) {
  // The two other required fields hold valid values, which leaves the height of -1.0 as the one
  // error in the list.
  auto* v = orm::make<model::Voladizo>({orm::arg(model::Proteccion::longitud, 0.8),
                                        orm::arg(model::Proteccion::distancia, 0.2),
                                        orm::arg(model::Proteccion::altura, -1.0)});
  EXPECT_EQ(v->getListaErrores(),
            std::vector<std::string>{"Indique la altura del hueco [m]: El valor debe ser superior o igual a 0.0. "});
}

// An opening has four independent links, and each parent must list it under its own `huecos`.
// Linking is done from the opening's side and checked from both.
TEST_F(HuecosTest, OpeningIsListedByEachOfItsFourParents) {
  struct Row {
    const orm::Handle* link;
    const char* parentClass;
    const orm::Handle* huecos;  // the parent's related list
  };
  const Row rows[] = {
      {&H::proyecto, "Proyecto", &model::Proyecto::huecos},
      {&H::cerramiento, "Cerramiento", &model::Cerramiento::huecos},
      {&H::conjunto, "ConjuntoMedidaMejora", &model::ConjuntoMedidaMejora::huecos},
      {&H::patronSombra, "PatronSombra", &model::PatronSombra::huecos},
  };
  // Openings of two different modes are used, because a parent's single list has to hold both
  // classes together.
  auto* h = orm::make<model::HuecoEstimado>();
  auto* otro = orm::make<model::HuecoConocido>();
  std::vector<orm::Model*> parents;
  // All links are made before any is checked, so a later link that overwrote or cleared an earlier
  // one would be seen in the next loop.
  for (const Row& row : rows) {
    orm::Model* parent = modelClass(row.parentClass).construct();
    // This one is linked before `otro` for each parent, which is why it is expected at position 0
    // and the other at 1.
    h->set(*row.link, parent);
    otro->set(*row.link, parent);
    parents.push_back(parent);
  }
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].link->name());
    EXPECT_EQ(h->value(*rows[i].link), Value(parents[i]));
    const core::ListPtr huecos = parents[i]->relatedList(*rows[i].huecos);
    // Stops the test on a wrong size, since the two lines below would read past the end of a
    // shorter list.
    ASSERT_EQ(huecos->size(), 2u);
    EXPECT_EQ(huecos->at(0).recordAs<orm::Model>(), h);
    EXPECT_EQ(huecos->at(1).recordAs<orm::Model>(), otro);
  }
}

// The seven links do not exclude one another. They are all set first and read afterwards, so a
// kind that displaced another on the opening would fail.
TEST_F(HuecosTest, OpeningHoldsOneProtectionOfEveryKindAtOnce) {
  auto* h = orm::make<model::HuecoConocido>();
  std::vector<orm::Model*> protections;
  for (const ClaseProteccion& p : kProtecciones) {
    orm::Model* r = modelClass(p.cls).construct();
    // A freshly made protection hangs from no opening.
    EXPECT_EQ(orm::as<model::Proteccion>(r)->huecoProtegido(), nullptr) << p.cls;
    // The link is written on the protection only. The opening's side, read in the next loop, has
    // to follow from it without being set.
    r->set(*p.hueco, h);
    protections.push_back(r);
  }
  for (std::size_t i = 0; i < std::size(kProtecciones); ++i) {
    SCOPED_TRACE(kProtecciones[i].cls);
    // Every kind answers through the family interface.
    EXPECT_EQ(orm::as<model::Proteccion>(protections[i])->huecoProtegido(), h);
    // Each kind has a slot of its own on the opening, so the protection found there must be the
    // one made for that row and not just some protection.
    EXPECT_EQ(h->value(*kProtecciones[i].enHueco), Value(protections[i]));
  }
  // The same slots read as record pointers and not as values. The numbers 0 and 6 are positions in
  // kProtecciones.
  EXPECT_EQ(h->related(H::toldo), protections[0]);
  EXPECT_EQ(h->related(H::lucernario), protections[6]);
}

// Each mode's record class gives its mode as an entry; what the exchanges name it follows from the
// entry and must agree with the class names the documents' generic tables use.
TEST_F(HuecosTest, EachModeClassGivesItsModeEntry) {
  struct Row {
    const char* cls;
    const char* tipo;        // the stored mode text
    const char* claseTarvo;  // the host opening class
  };
  // The two estimated modes share both the text and the host class, so neither can be used to get
  // back to the record class.
  const Row rows[] = {{"PuertaEstimada", "Estimado", "HuecoEstimadas"},
                      {"HuecoEstimado", "Estimado", "HuecoEstimadas"},
                      {"HuecoConocido", "Conocido", "HuecoConocidas"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    // The cast is unchecked and holds because every class named in the rows descends from `Hueco`.
    // A row for another kind of record would make it undefined.
    auto* h = static_cast<model::Hueco*>(modelClass(row.cls).construct());
    // Ends the test here if the entry is null, as the lines below dereference it.
    ASSERT_NE(h->modo(), nullptr);
    // The entry must lead back to the very class that gave it. A mode class that inherited
    // another's entry would fail on the address.
    EXPECT_EQ(&h->modo()->clase(), &h->cls());
    EXPECT_EQ(h->value(H::tipo), Value(row.tipo));
    EXPECT_EQ(h->claseTarvo(), row.claseTarvo);
    EXPECT_EQ(h->modo()->tipoGbXML, model::getTipoHueco(row.cls));
    // The mode says whether the class holds the typed glass and frame values an opening measure
    // writes into it.
    for (const orm::Handle* tipado :
         {static_cast<const orm::Handle*>(&H::UvidrioConocido), static_cast<const orm::Handle*>(&H::GvidrioConocido),
          static_cast<const orm::Handle*>(&H::UmarcoConocido)})
      EXPECT_EQ(h->modo()->conocido, h->cls().declares(*tipado)) << tipado->name();
  }
}

// The record class `Hueco` itself has no mode: what only a mode can answer is an internal error
// naming the class and the question; its copy is a plain copy of its class.
TEST_F(HuecosTest, AnOpeningWithoutModeSaysSoWhenAskedForTheModesValues) {
  auto* h = orm::make<model::Hueco>({orm::arg(H::nombre, "Hueco")});
  // Null is the regular answer for the base class, so callers have to test it before they use the
  // entry.
  EXPECT_EQ(h->modo(), nullptr);
  EXPECT_TRUE(fallaCon([&] { h->vidrioDelModo(); }, core::ErrorKind::Internal,
                       "Hueco::vidrioDelModo called on an opening without a definition mode"));
  EXPECT_TRUE(fallaCon([&] { h->claseTarvo(); }, core::ErrorKind::Internal,
                       "Hueco::claseTarvo called on an opening without a definition mode"));
  // The message differs from the two above because the conversion asks for an estimated opening,
  // not just for some mode.
  EXPECT_TRUE(fallaCon([&] { h->convertirAHuecoConocido(); }, core::ErrorKind::Internal,
                       "Hueco::convertirAHuecoConocido: not an estimated opening"));
  // Duplicating does not depend on the mode, so it has to work where the three calls above raise
  // an error.
  orm::Model* copia = h->duplicar();
  EXPECT_EQ(copia->className(), "Hueco");
  EXPECT_EQ(copia->value(H::nombre), Value("Hueco"));
}

// Each protection class gives its kind as an entry, in the one fixed order of the kinds, and the
// opening holds it under the kind's related name.
TEST_F(HuecosTest, EachProtectionClassGivesItsKindEntryInTheFixedOrder) {
  // A list of its own, because kProtecciones runs in another order. Code that walks the kinds gets
  // them in this sequence, so a kind added or moved must be reflected here.
  const char* const orden[] = {"Voladizo", "Retranqueo", "LamasHorizontales",         "LamasVerticales",
                               "Toldo",    "Lucernario", "OtroElementoCorrectorSolar"};
  const auto tipos = model::tiposProteccion();
  ASSERT_EQ(tipos.size(), std::size(orden));
  // One opening serves all the kinds. By the last turn it already holds six protections and must
  // still answer null for the seventh.
  auto* h = orm::make<model::HuecoConocido>();
  for (std::size_t i = 0; i < tipos.size(); ++i) {
    SCOPED_TRACE(orden[i]);
    EXPECT_EQ(tipos[i]->clase().name(), orden[i]);
    auto* p = static_cast<model::Proteccion*>(modelClass(orden[i]).construct());
    EXPECT_EQ(&p->tipoProteccion(), tipos[i]);
    // Asked before the link is made, so that the answer after it is known to come from this
    // protection.
    EXPECT_EQ(h->proteccion(*tipos[i]), nullptr);
    p->set(model::Proteccion::hueco, h);
    EXPECT_EQ(h->proteccion(*tipos[i]), p);
    // Only the light well has a position of its own.
    if (tipos[i] == &model::kTipoLucernario)
      EXPECT_EQ(p->anguloOrientacion(), 0.0);
    else
      EXPECT_TRUE(fallaCon([&] { p->anguloOrientacion(); }, core::ErrorKind::Internal,
                           std::string(orden[i]) + "::anguloOrientacion: only a light well has one"));
  }
  // The loop has left one protection of each kind on the opening, and the list must gather them
  // all, the light well included.
  EXPECT_EQ(h->elementosProteccionSolar().size(), tipos.size());
}

// "Techo" for an opening in a roof; otherwise the orientation of the element that holds it, as that
// element keeps it.
TEST_F(HuecosTest, OrientationComesFromTheElementThatHoldsTheOpening) {
  struct Row {
    const char* que;
    orm::Model* elemento;
    // Three outcomes are kept apart: a text, an empty text for an element that has no orientation
    // by nature, and no value for a facade whose orientation is still to be given.
    std::optional<std::string> orientacion;
  };
  auto* sur = orm::make<model::FachadaExteriorConocida>();
  // Set here because the facade has none of its own at first, as the last row shows with another
  // facade class.
  sur->set(model::Cerramiento::orientacion, "Sur");
  auto* cubierta = orm::make<model::CubiertaExteriorDefecto>();
  // A roof holding some other orientation still gives its openings "Techo".
  cubierta->set(model::Cerramiento::orientacion, "Norte");
  const Row rows[] = {
      {"a facade", sur, "Sur"},
      {"a roof", cubierta, "Techo"},
      {"a wall against the ground", orm::make<model::FachadaTerrenoDefecto>(), ""},
      {"a party wall", orm::make<model::Medianera>(), ""},
      {"a facade with no orientation yet", orm::make<model::FachadaExteriorDefecto>(), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    auto* hueco = orm::make<model::HuecoEstimado>();
    hueco->set(H::cerramiento, orm::as<model::Cerramiento>(row.elemento));
    // The constant reference makes sure the question can be asked of an opening that may not be
    // changed, and through the base class.
    const model::Hueco& familia = *hueco;
    EXPECT_EQ(familia.orientacion(), row.orientacion);
    // The calculated field must agree with the method. An absent orientation becomes a null value,
    // while the empty text of a ground or party wall stays an empty text.
    EXPECT_EQ(hueco->get(H::Calculados::orientacion), row.orientacion ? Value(*row.orientacion) : Value());
  }

  // With no element to ask, the field raises an error and does not return null. It is reported as
  // missing user data, unlike an opening without a mode, which is an internal error.
  auto* suelto = orm::make<model::HuecoConocido>();
  EXPECT_TRUE(fallaCon([&] { suelto->get(H::Calculados::orientacion); }, core::ErrorKind::UserData,
                       "Falta el dato «cerramiento»"));
}

}  // namespace
}  // namespace modeltest
