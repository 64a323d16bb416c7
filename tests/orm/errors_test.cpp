// The framework's failures: each site throws one of our error kinds with a message naming the class
// and member at fault, and a record read from JSON says where in the document it failed.
#include "core/errors.hpp"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>

#include "orm/manager.hpp"
#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using namespace orm;
using core::ErrorKind;

// Provokes failures across the record framework and checks the error kind and exact message of
// each. Every table row holds a deferred action with the kind and text it must produce, and one
// parameterised test runs the action and compares what it throws. The action builds its own
// records when it runs, so rows share none and can run in any order. A last test checks that a
// JSON failure also gives its place in the document separately from the message.
struct ErrorCase {
  const char* name;
  std::function<void()> action;
  ErrorKind kind;
  const char* message;
};
// Makes GoogleTest show a failing case by its name, as the stored function has no readable form.
std::ostream& operator<<(std::ostream& os, const ErrorCase& c) { return os << c.name; }

class ErrorSiteTest : public OrmTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorSiteTest, ThrowsOurKindNamingClassAndMember) {
  const ErrorCase& c = GetParam();
  // Catches only the framework's own base error. Any other exception escapes the test body and
  // GoogleTest reports it as a failure, so a standard library error cannot pass for ours.
  try {
    c.action();
    ADD_FAILURE() << "no exception";
  } catch (const core::Error& e) {
    EXPECT_EQ(e.kind(), c.kind);
    // Compares the entire text, so rewording a message means changing its row here too.
    EXPECT_STREQ(e.what(), c.message);
  }
}

Edificio* edificio() { return make<Edificio>(); }

// The table is built before the tests start, when the fixture has not run, which is why each row
// holds a lambda and makes no record directly. Internal covers misuse by calling code, UserData a
// text the user typed wrongly, and File a JSON document that cannot be read. The same impossible
// date, "31/02/2021", shows the difference: set on a record it is UserData, and loaded from JSON
// it is File with "/fecha" added at the end.
const ErrorCase kCases[] = {
    {"unknown_member_read", [] { edificio()->value("nada"); }, ErrorKind::Internal, "Edificio declares no member 'nada'"},
    {"parent_through_a_field", [] { make<Muro>()->parent("nombre"); }, ErrorKind::Internal,
     "Muro declares no member 'nombre'"},
    {"class_without_registry", [] { make<SinRegistro>(); }, ErrorKind::Internal,
     "SinRegistro keeps no registry of records"},
    {"registry_of_a_class_without_one", [] { info<SinRegistro>().objects(); }, ErrorKind::Internal,
     "SinRegistro keeps no registry of records"},
    {"unknown_class_setting", [] { info<Edificio>().setting("nada"); }, ErrorKind::Internal,
     "Edificio declares no class setting 'nada'"},
    {"assigning_an_unknown_setting", [] { info<Edificio>().assignSetting("nombre", 1); }, ErrorKind::Internal,
     "Edificio declares no class setting 'nombre'"},
    {"writing_a_computed_member", [] { make<Zona>()->set("doble", 1.0); }, ErrorKind::Internal,
     "member 'doble' of class Zona is computed and cannot be set"},
    {"link_given_a_number", [] { make<Muro>()->set("edificio", 3); }, ErrorKind::Internal,
     "link 'edificio' of class Muro holds a record or nothing, not int"},
    // The related list's name was taken by a plain value before any child was linked.
    {"related_list_taken_by_a_value",
     [] {
       Edificio* e = edificio();
       // Must come before the child is made. Linking the child then has to add it to "elementos"
       // and finds an int there, so the message names the parent's class although the child's
       // construction fails.
       e->set("elementos", 5);
       make<Muro>({{"edificio", e}});
     },
     ErrorKind::Internal, "related list 'elementos' of class Edificio holds int, not a list"},
    {"date_field_given_a_number", [] { edificio()->set("fecha", 5); }, ErrorKind::Internal,
     "member 'fecha' of class Edificio: a date field takes a date or its text, not int"},
    // The user's text is at fault: the message names the field by its label.
    {"date_field_given_bad_text", [] { edificio()->set("fecha", "31/02/2021"); }, ErrorKind::UserData,
     "Fecha: '31/02/2021' is not a date written day/month/year"},
    {"option_a_kind_lacks", [] { FieldDecl(FloatField{}).option("max_length"); }, ErrorKind::Internal,
     "a FloatField has no option 'max_length'"},
    {"choices_that_are_no_collection", [] { FieldDecl(ChoiceField{.choices = Value(5)}).getListaErrores(Value("A")); },
     ErrorKind::Internal, "the choices of a field are a list or a dictionary, not int"},
    {"validation_error_of_a_valid_member", [] { edificio()->getDiccErrores().at("nada"); }, ErrorKind::Internal,
     "no validation error is kept for member 'nada'"},
    {"registry_position_past_the_end",
     [] {
       edificio();
       // The registry holds one record, so position 0 is the only valid one and the message
       // reports size 1.
       objects<Edificio>().all()->at(3);
     },
     ErrorKind::Internal, "position 3 is past the end of a record list of size 1 (class Edificio)"},
    {"last_of_an_empty_list", [] { RecordList().back(); }, ErrorKind::Internal, "position 0 of an empty record list"},
    {"host_object_member", [] { core::HostObject("Host").get("x"); }, ErrorKind::Internal,
     "host object of class Host has no member 'x'"},
    {"list_as_a_dictionary_key", [] { Value::makeList().hash(); }, ErrorKind::Internal,
     "a list cannot be a dictionary key"},
    {"missing_dictionary_key",
     [] {
       Value::makeDict({{"a", 1}}).dict().at(Value("b"));
     },
     ErrorKind::Internal, "the dictionary has no key 'b'"},
    {"encoding_a_list_as_a_dictionary", [] { encoded_dict(Value::makeList()); }, ErrorKind::Internal,
     "encoded_dict takes a dictionary, not list"},
    // A list is written as records once its first element is one.
    {"json_of_records_mixed_with_values",
     [] {
       // The record comes first in the list, so the list is written as one of records and the 1
       // after it is the element that fails.
       Muro* m = make<Muro>();
       make<Edificio>({{"fechas", Value::makeList({Value(m), 1})}})->serializarInstanciaJson();
     },
     ErrorKind::Internal, "list 'fechas' of class Edificio holds int among its records"},
    {"json_that_is_no_object", [] { edificio()->loadDesdeJson("[1, 2]"); }, ErrorKind::File,
     "the JSON form of a record of class Edificio holds list, not an object"},
    {"json_link_given_a_number", [] { make<Muro>()->loadDesdeJson(R"({"nombre":"m","edificio":3})"); }, ErrorKind::File,
     "link 'edificio' of class Muro holds a record or nothing, not int (/edificio)"},
    {"json_date_given_bad_text", [] { edificio()->loadDesdeJson(R"({"fecha":"31/02/2021"})"); }, ErrorKind::File,
     "Fecha: '31/02/2021' is not a date written day/month/year (/fecha)"},
};

// The row names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sites, ErrorSiteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A record read from JSON names the member's place in the document, as a JSON pointer.
TEST_F(OrmTest, AJsonValueAMemberCannotTakeSaysWhereItSits) {
  try {
    // A link needs a nested record or nothing, so a plain text cannot be loaded into it.
    make<Muro>()->loadDesdeJson(R"({"edificio":"casa"})");
    ADD_FAILURE() << "no exception";
  } catch (const core::FileError& e) {
    // Callers can read the place on its own, without cutting it out of the message, where it
    // appears in brackets at the end.
    EXPECT_EQ(e.where(), "/edificio");
  }
}

}  // namespace
}  // namespace ormtest
