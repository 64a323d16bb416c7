// Validation: the messages of every field kind, hooks, mandatory attributes and the error forms.
#include <gmock/gmock.h>

#include <limits>

#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace orm;

using ValidationTest = OrmTest;

// The first half checks single fields: each CheckCase row gives a field declaration a value and
// lists the exact messages expected, and one parameterised test runs them all through
// getListaErrores. The ValidationTest cases then build whole records with make and read their
// errors as a dictionary, as flat lines, by single name or as bounds alone. They also change
// values between calls, since the answers must follow what the record holds at that moment.
struct CheckCase {
  const char* name;
  // Rows pass a concrete kind such as FloatField, which converts to FieldDecl, so one call covers
  // every kind.
  FieldDecl decl;
  Value value;
  // Compared as a whole, so number, order and spelling of the messages all count; an empty list
  // means the value is accepted.
  Messages expected;
};

// googletest finds this overload through the namespace of CheckCase and uses it to show a failing
// row by its name and value.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name << " value " << core::toRepr(c.value); }

class FieldCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FieldCheck, GivesTheExactMessages) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(c.decl.getListaErrores(c.value), c.expected);
}

// Defined before the table because the rows copy it; the record tests further down spell the same
// text out.
const std::string kObligatorio = "El campo es obligatorio";

// The C++ type of each value matters: 5 is an integer and is refused by a FloatField with the type
// message alone, while 5.0 would be a real. Bounds are tried separately: with min and
// minNoPuedeSerIgual both 0.0, the value -1.0 fails both and gives two messages, and 0.0 fails
// only the exclusive one. A bound is written in its own type, so 100.0 shows as "100.0" and 3 as
// "3". Empty text counts as missing for a CharField, but is a wrong type for a FloatField and an
// ordinary value for a ChoiceField.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, FieldCheck,
    ::testing::Values(
        CheckCase{"float required null", FloatField{.required = true}, Value(), {kObligatorio}},
        CheckCase{"float required zero", FloatField{.required = true}, 0.0, {}},
        CheckCase{
            "float given an integer", FloatField{.required = true}, 5, {"El campo tiene que ser un número decimal"}},
        CheckCase{"float given a bool", FloatField{}, true, {"El campo tiene que ser un número decimal"}},
        CheckCase{
            "float given empty text", FloatField{.required = true}, "", {"El campo tiene que ser un número decimal"}},
        CheckCase{"float null not required", FloatField{.min = 0.0}, Value(), {}},
        // both lower bounds fail, in this order, each with 0.0 written as a real
        CheckCase{"float below both lower bounds",
                  FloatField{.min = 0.0, .minNoPuedeSerIgual = 0.0},
                  -1.0,
                  {"El valor debe ser superior o igual a 0.0", "El valor debe ser superior a 0.0"}},
        CheckCase{"float on the exclusive bound",
                  FloatField{.min = 0.0, .minNoPuedeSerIgual = 0.0},
                  0.0,
                  {"El valor debe ser superior a 0.0"}},
        CheckCase{"float above both upper bounds",
                  FloatField{.max = 100.0, .maxNoPuedeSerIgual = 100.0},
                  150.5,
                  {"El valor debe ser inferior o igual a 100.0", "El valor debe ser inferior a 100.0"}},
        CheckCase{"float small bound", FloatField{.min = 0.00001}, 0.0, {"El valor debe ser superior o igual a 1e-05"}},
        CheckCase{"float integer bound", FloatField{.max = 3}, 4.5, {"El valor debe ser inferior o igual a 3"}},
        // A NaN compares false against every bound; neither it nor an infinity is a number any
        // writer can give, bounded or not.
        CheckCase{"float NaN within bounds",
                  FloatField{.min = 0.0, .max = 100.0, .minNoPuedeSerIgual = 0.0},
                  std::numeric_limits<double>::quiet_NaN(),
                  {"El valor debe ser un número finito"}},
        CheckCase{"float infinity above no bound",
                  FloatField{},
                  std::numeric_limits<double>::infinity(),
                  {"El valor debe ser un número finito"}},
        CheckCase{"float minus infinity below its bound",
                  FloatField{.min = 0.0},
                  -std::numeric_limits<double>::infinity(),
                  {"El valor debe ser un número finito"}},
        CheckCase{"integer given a real", IntegerField{}, 3.0, {"El campo tiene que ser un número entero"}},
        CheckCase{"integer given a bool", IntegerField{}, false, {"El campo tiene que ser un número entero"}},
        CheckCase{"integer in range", IntegerField{.min = 1, .max = 5}, 5, {}},
        CheckCase{"integer below", IntegerField{.min = 1}, 0, {"El valor debe ser superior o igual a 1"}},
        CheckCase{"char required null", CharField{.required = true}, Value(), {kObligatorio}},
        CheckCase{"char required empty", CharField{.required = true}, "", {kObligatorio}},
        CheckCase{"char empty not required", CharField{}, "", {}},
        CheckCase{
            "char given bytes", CharField{.required = true}, Value::bytes("abc"), {"El campo tiene que ser unicode"}},
        CheckCase{"char given a number", CharField{}, 3, {"El campo tiene que ser unicode"}},
        // a real limit switches the length check off
        CheckCase{"char real limit", CharField{.max_length = 5.0}, std::string(40, 'x'), {}},
        CheckCase{
            "char too long", CharField{.max_length = 9}, "0123456789", {"El campo no puede tener más de 9 caracteres"}},
        // accented letters count once, as the original counts characters
        CheckCase{"char accents fit", CharField{.max_length = 4}, "ñáéí", {}},
        CheckCase{"bool false satisfies required", BooleanField{.required = true}, false, {}},
        CheckCase{"bool given one", BooleanField{.required = true}, 1, {"El campo tiene que ser de tipo boolean"}},
        CheckCase{"bool required null", BooleanField{.required = true}, Value(), {kObligatorio}},
        CheckCase{"list required empty", ListField{.required = true}, Value::makeList(), {kObligatorio}},
        CheckCase{"list too long",
                  ListField{.max_length = 2},
                  Value::makeList({1, 2, 3}),
                  {"La lista no puede tener más de 2 elementos"}},
        CheckCase{
            "list given a tuple", ListField{}, Value::makeTuple({1}), {"El campo tiene que ser de tipo una lista"}},
        CheckCase{"choice empty text is a value",
                  ChoiceField{.choices = Value::makeList({"A", "B"}), .required = true},
                  "",
                  {"El campo no es válido"}},
        CheckCase{"choice integer equals real", ChoiceField{.choices = Value::makeList({200.0, 300.0})}, 300, {}},
        CheckCase{"choice null is one of the choices",
                  ChoiceField{.choices = Value::makeList({Value(), 300.0})},
                  Value(),
                  {}},
        CheckCase{"choice accents count",
                  ChoiceField{.choices = Value::makeList({"Gasóleo-C"})},
                  "Gasoleo-C",
                  {"El campo no es válido"}},
        CheckCase{"choice without choices", ChoiceField{}, "cualquiera", {}},
        CheckCase{
            "date never written", DateField{.val = "", .required = true}, "", {"El campo tiene que ser datetime.date"}},
        CheckCase{"date outside both bounds",
                  DateField{.min = core::Date{2021, 3, 5}, .max = core::Date{2020, 1, 1}},
                  core::Date{2020, 6, 1},
                  {"La fecha no puede ser anterior a 05/03/2021", "La fecha no puede ser posterior a 01/01/2020"}}),
    [](const auto& info) {
      // googletest accepts only letters, digits and underscores in a parameter name, so "float NaN
      // within bounds" becomes "float_NaN_within_bounds". Names must also be unique after this
      // step: two rows that differ only in punctuation would clash.
      std::string n = info.param.name;
      // The cast to unsigned char is needed because std::isalnum is undefined for negative values,
      // which a plain char can hold for non-ASCII bytes.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The fields left unwritten here, plantas, codigo and etiquetas among them, give no error, and the
// three ways of asking must agree.
TEST_F(ValidationTest, CorrectRecordHasNoErrors) {
  auto* e = make<Edificio>({{"nombre", "Casa"}, {"superficie", 90.0}, {"fecha", "01/01/2020"}});
  EXPECT_TRUE(e->getDiccErrores().empty());
  EXPECT_TRUE(e->esCorrecto());
  EXPECT_THAT(e->getListaErrores(), IsEmpty());
}

TEST_F(ValidationTest, ErrorDictionaryUsesLabelsAndFlatLines) {
  // Three separate failures: nombre is never written, -2.0 breaks both lower bounds of superficie,
  // and 0 is below the minimum of 1 for plantas.
  auto* e = make<Edificio>({{"superficie", -2.0}, {"plantas", 0}, {"fecha", "01/01/2020"}});
  ErrorDict d = e->getDiccErrores();
  // The key is the field's name, while the entry carries its messages together with the label
  // shown to the user.
  EXPECT_EQ(d.at("nombre"), (ErrorEntry{{"El campo es obligatorio"}, "Nombre"}));
  EXPECT_EQ(
      d.at("superficie"),
      (ErrorEntry{{"El valor debe ser superior o igual a 0.0", "El valor debe ser superior a 0.0"}, "Superficie"}));
  EXPECT_EQ(d.at("plantas"), (ErrorEntry{{"El valor debe ser superior o igual a 1"}, "Plantas"}));
  // Guards against extra entries, for instance one for fecha, whose value is right.
  EXPECT_EQ(d.size(), 3u);
  EXPECT_FALSE(e->esCorrecto());
  // A flat line is the label, a colon, and then each message closed by ". ", so the trailing space
  // belongs to the expected text.
  EXPECT_THAT(e->getListaErrores(),
              ElementsAre("Nombre: El campo es obligatorio. ",
                          "Superficie: El valor debe ser superior o igual a 0.0. El valor debe ser superior a 0.0. ",
                          "Plantas: El valor debe ser superior o igual a 1. "));
}

TEST_F(ValidationTest, FlatLinesOfListAndDateFields) {
  // Three items against a limit of two give one message for the list as a whole, not one per item.
  auto lines =
      make<Edificio>(
          {{"nombre", "n"}, {"superficie", 1.0}, {"fecha", "01/01/2020"}, {"etiquetas", Value::makeList({1, 2, 3})}})
          ->getListaErrores();
  EXPECT_THAT(lines, ElementsAre("Etiquetas: La lista no puede tener más de 2 elementos. "));
  // The code "c" keeps this record apart from the one above, whose codigo is null: a repeated null
  // is reported as well, which would add a second line here.
  auto* r = make<Edificio>({{"nombre", "n"}, {"superficie", 1.0}, {"fecha", "01/01/1990"}, {"codigo", "c"}});
  EXPECT_THAT(r->getListaErrores(), ElementsAre("Fecha: La fecha no puede ser anterior a 01/01/2000. "));
}

TEST_F(ValidationTest, RepeatedUniqueValuesAreCounted) {
  auto* a = make<Edificio>({{"codigo", "X1"}});
  make<Edificio>({{"codigo", "X1"}});
  make<Edificio>({{"codigo", "Y"}});
  // The count includes the record being asked: a and the second "X1" make 2, and "Y" is left out.
  EXPECT_THAT(a->getErroresDelDescriptor("codigo"),
              ElementsAre("El atributo 'codigo' con el valor 'X1'se encuentra repetido 2 veces"));
  auto* n = make<Edificio>();  // null counts like any other value: three records never wrote it... and n
  // A single holder of null is no repetition, so nothing is reported yet; the two records made
  // next bring the count to 3, and null is written as 'None'.
  EXPECT_THAT(n->getErroresDelDescriptor("codigo"), IsEmpty());
  make<Edificio>();
  make<Edificio>();
  EXPECT_THAT(n->getErroresDelDescriptor("codigo"),
              ElementsAre("El atributo 'codigo' con el valor 'None'se encuentra repetido 3 veces"));
}

TEST_F(ValidationTest, HookReplacesTheFieldsOwnChecks) {
  auto* z = make<Zona>({{"extra", "e"}, {"codigoPostal", "08001"}});
  EXPECT_TRUE(z->esCorrecto());  // type "B": superficie not required
  // Changing tipo alone is enough to make superficie required, because the hook looks at the
  // record each time the check is run.
  z->set("tipo", "A");
  EXPECT_THAT(z->getErroresDelDescriptor("superficie"), ElementsAre("El campo es obligatorio"));
  // With a value present the required check passes, and the hook's lower bound is what fails.
  z->set("superficie", -1.0);
  EXPECT_THAT(z->getErroresDelDescriptor("superficie"), ElementsAre("El valor debe ser superior o igual a 0.0"));
}

// The bounds alone of the number fields that hold a value, with their labels: what a value read from
// outside is held to, whatever else is missing.
TEST_F(ValidationTest, TheBoundsOfTheNumbersHeld) {
  // The missing nombre must not show up in the bounds. A superficie of 0.0 meets the inclusive
  // bound of 0.0 and fails only the exclusive one.
  auto* e = make<Edificio>({{"superficie", 0.0}, {"plantas", 0}});
  // Unlike the lines of getListaErrores, these have no closing ". "; the separator appears only
  // between two messages of one field.
  EXPECT_THAT(e->getErroresDeLimites(), ElementsAre("Superficie: El valor debe ser superior a 0.0",
                                                    "Plantas: El valor debe ser superior o igual a 1"));
  e->set("superficie", -2.0);
  e->set("plantas", 3);
  EXPECT_THAT(e->getErroresDeLimites(),
              ElementsAre("Superficie: El valor debe ser superior o igual a 0.0. El valor debe ser superior a 0.0"));
  // A null has no number to compare, so the field drops out of the bounds list altogether.
  e->set("superficie", Value());
  EXPECT_THAT(e->getErroresDeLimites(), IsEmpty());
  // An empty bounds list does not make the record correct: nombre is still missing.
  EXPECT_FALSE(e->esCorrecto());
}

// The bounds and the record's own check from one pass are what each call gives alone: a field's
// bounds also where a hook replaces its own check, a field declared twice once, the mandatory
// attributes and the hooks' messages in the record's check.
TEST_F(ValidationTest, BoundsAndTheRecordsCheckFromOnePassAreEachCallsOwn) {
  // Each row holds a plain function pointer, so its lambda captures nothing and casts its result
  // to Model*, the exact return type the pointer needs. The record is made only when the loop
  // reaches its row.
  const struct {
    const char* que;
    Model* (*registro)();
  } casos[] = {
      {"bounds of two fields, one required text missing",
       [] {
         return static_cast<Model*>(make<Edificio>({{"superficie", 0.0}, {"plantas", 0}}));
       }},
      {"every value within its bounds",
       [] {
         return static_cast<Model*>(make<Edificio>({{"nombre", "Uno"}, {"superficie", 5.0}}));
       }},
      // The hook makes the area required and checks its bound: its field's bounds still count.
      {"a hooked field below its bound",
       [] {
         return static_cast<Model*>(make<Zona>({{"tipo", "A"}, {"superficie", -1.0}, {"extra", "e"}}));
       }},
      {"a mandatory attribute empty",
       [] {
         return static_cast<Model*>(make<Zona>({{"extra", "x"}, {"codigoPostal", ""}}));
       }},
      {"no attributes at all", [] { return static_cast<Model*>(make<Zona>()); }},
      {"a field declared again",
       [] {
         return static_cast<Model*>(make<Muro>({{"superficie", -3.0}}));
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    const Model* r = c.registro();
    // One call yields both results; the lines below ask for each separately on the same unchanged
    // record and compare.
    const Model::ErroresDeValores juntos = r->getErroresDeValores();
    EXPECT_EQ(juntos.deLimites, r->getErroresDeLimites());
    const ErrorDict solo = r->getDiccErrores();
    // This must stop the test on a mismatch: the loop advances a second iterator in step with the
    // first, and a shorter dictionary would be read past its end.
    ASSERT_EQ(juntos.delRegistro.size(), solo.size());
    auto it = solo.begin();
    // Walking both dictionaries side by side compares the order of the entries as well as their
    // content.
    for (const auto& [clave, entrada] : juntos.delRegistro) {
      EXPECT_EQ(clave, it->first);
      EXPECT_EQ(entrada, it->second);
      ++it;
    }
  }
  // The loop would also pass if both ways of asking returned nothing, so this fixes the actual
  // line for a field whose check a hook replaces.
  EXPECT_THAT(make<Zona>({{"tipo", "A"}, {"superficie", -1.0}, {"extra", "e"}})->getErroresDeValores().deLimites,
              ElementsAre("Superficie: El valor debe ser superior o igual a 0.0"));
}

TEST_F(ValidationTest, ScopedOptionsNeverChangeTheDeclaration) {
  auto* a = make<Zona>({{"tipo", "A"}, {"extra", "e"}, {"codigoPostal", "1"}});
  auto* b = make<Zona>({{"extra", "e"}, {"codigoPostal", "1"}});
  // With tipo "A" and no superficie, the hook's requirement fails this record.
  EXPECT_FALSE(a->esCorrecto());
  EXPECT_TRUE(b->esCorrecto());  // a's hook made the field required for a's check only
  // Read from the shared class information after a's check has run: the declaration itself still
  // says not required.
  EXPECT_FALSE(info<Zona>().lookup("superficie")->field->required().truthy());
  // Options given by name override the declaration for this call; "colour", which matches no
  // option of the field, changes nothing and raises no error.
  EXPECT_THAT(b->getListaErroresDeDescriptor("superficie", {{"required", true}, {"colour", 3}}),
              ElementsAre("El campo es obligatorio"));
  // The same question without options finds the field optional again, so the override ended with
  // the previous call.
  EXPECT_THAT(b->getListaErroresDeDescriptor("superficie"), IsEmpty());
  // An undeclared name gives an empty list even when the options ask for a value.
  EXPECT_THAT(b->getListaErroresDeDescriptor("noDeclarado", {{"required", true}}), IsEmpty());
}

TEST_F(ValidationTest, MandatoryAttributesAndTheirHooks) {
  auto* z = make<Zona>({{"extra", "x"}, {"codigoPostal", ""}});
  ErrorDict d = z->getDiccErrores();
  // Empty text counts as missing for a mandatory attribute, and the attribute's own name serves as
  // its label.
  EXPECT_EQ(d.at("codigoPostal"), (ErrorEntry{{"El campo es obligatorio"}, "codigoPostal"}));
  // Here find returns a null pointer when there is no entry, whereas at is used where one must
  // exist.
  EXPECT_EQ(d.find("extra"), nullptr);
  // Named values reach the hooks only: the mandatory message comes first, the hook's after it.
  z->set("extra", Value());
  // The hook adds nothing for a null, so only the mandatory message appears even with estricto
  // set.
  EXPECT_THAT(z->getErroresDelAtributo("extra", {{"estricto", true}}), ElementsAre("El campo es obligatorio"));
  z->set("extra", "x");
  // The leading false leaves the errors of linked records out; the named values after it are what
  // make the hook refuse "x".
  EXPECT_THAT(z->getDiccErrores(false, {{"estricto", true}}).at("extra").error, ElementsAre("Valor no permitido"));
  // An attribute the record does not hold at all is not visited.
  auto* bare = make<Zona>();
  EXPECT_TRUE(bare->esCorrecto());
  // Asking for the absent attribute by name throws, although the check of the whole record just
  // passed over it.
  EXPECT_THROW(bare->getErroresDelAtributo("extra"), core::AttributeError);
}

TEST_F(ValidationTest, LinksAreCheckedByTheirValue) {
  auto* f = make<Ficha>();
  EXPECT_EQ(f->getDiccErrores().at("edificio"), (ErrorEntry{{"El campo es obligatorio"}, "edificio"}));
  f->set("edificio", make<Edificio>());
  // The linked Edificio has no nombre and is itself incorrect, yet the Ficha passes: by default
  // only the presence of the link is checked.
  EXPECT_TRUE(f->esCorrecto());
  // A many-to-one link is never reported as missing.
  EXPECT_TRUE(make<Miembro>()->esCorrecto());
}

TEST_F(ValidationTest, RelatedRecordErrorsAreTakenOver) {
  auto* e = make<Edificio>({{"superficie", 4.0}, {"fecha", "01/01/2020"}});
  auto* f = make<Ficha>({{"edificio", e}});
  EXPECT_TRUE(f->esCorrecto());
  // Passing true adds the linked record's errors. Each key is the link's name, an underscore and
  // the field's name, as in "edificio_nombre", and the label stays that of the field.
  ErrorDict d = f->getDiccErrores(true);
  EXPECT_EQ(d.at("edificio_nombre"), (ErrorEntry{{"El campo es obligatorio"}, "Nombre"}));
  EXPECT_EQ(d.size(), 1u);
  // The same flag changes the verdict: this record was correct above, without it.
  EXPECT_FALSE(f->esCorrecto(true));
}

TEST_F(ValidationTest, UndeclaredNameIsReportedAndGivesNoMessages) {
  auto* e = make<Edificio>();
  // An unknown name is not an exception here: the caller gets an empty list, and the only trace is
  // the diagnostic line, which lists the classes that were searched.
  EXPECT_THAT(e->getErroresDelDescriptor("noExiste"), IsEmpty());
  EXPECT_THAT(diagnostics,
              ElementsAre("El descriptor <noExiste> no esta definido en las clases base: [Edificio, Model]"));
}

}  // namespace
}  // namespace ormtest
