// Field declarations: value slots, defaults, re-declared and aliased fields, date conversion.
#include <gmock/gmock.h>

#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::Contains;
using ::testing::Not;
using namespace orm;

using FieldsTest = OrmTest;

// A field's value lives in a slot named with a leading underscore, and `_plantas` is listed only
// once something has been written. Until then the read falls back to the declared default, 1.
// Writing null fills the slot, so it does not bring the default back.
TEST_F(FieldsTest, UnwrittenFieldReadsDefaultAndNullIsAValue) {
  auto* e = make<Edificio>();
  EXPECT_EQ(e->value("plantas"), Value(1));
  EXPECT_THAT(e->getNombresAtributosInstancia(), Not(Contains("_plantas")));
  e->set("plantas", nullptr);
  EXPECT_TRUE(e->value("plantas").isNull());
  EXPECT_THAT(e->getNombresAtributosInstancia(), Contains("_plantas"));
}

// Text in `superficie` and 7 in `activo` come back exactly as given, since `set` stores them
// unconverted. A date field differs: it converts or refuses on write, as the date test below
// shows.
TEST_F(FieldsTest, WritingNeverChecksTheKind) {
  auto* e = make<Edificio>({{"superficie", "mucha"}, {"activo", 7}});
  EXPECT_EQ(e->value("superficie"), Value("mucha"));
  EXPECT_EQ(e->value("activo"), Value(7));
}

TEST_F(FieldsTest, BaseFieldsLiveOnEachRecord) {
  auto* a = make<Ventana>({{"nombre", "a"}});
  auto* b = make<Ventana>();
  EXPECT_EQ(a->value("nombre"), Value("a"));
  // `b` wrote nothing, so it must still read the default. The value given to `a` stays in that
  // record and does not reach the declaration both inherit.
  EXPECT_EQ(b->value("nombre"), Value(""));
}

TEST_F(FieldsTest, ListDefaultIsSharedUntilWritten) {
  auto* a = make<Edificio>();
  auto* b = make<Edificio>();
  // Neither record has written the field, so `list()` reaches the one default list held by the
  // declaration. Pushing through `a` therefore changes what `b` reads and what `field->val()`
  // returns.
  a->value("etiquetas").list().push_back("x");
  EXPECT_EQ(b->value("etiquetas"), Value::makeList({"x"}));
  EXPECT_EQ(info<Edificio>().lookup("etiquetas")->field->val(), Value::makeList({"x"}));
  // This write gives `b` a list of its own, so the "y" pushed next through `a` no longer reaches
  // it.
  b->set("etiquetas", Value::makeList());
  a->value("etiquetas").list().push_back("y");
  EXPECT_EQ(b->value("etiquetas"), Value::makeList());
}

TEST_F(FieldsTest, RedeclaredFieldUsesTheSubclassDeclaration) {
  auto* m = make<Muro>();
  auto* v = make<Ventana>();
  EXPECT_EQ(m->value("superficie"), Value(10.0));
  EXPECT_EQ(v->value("superficie"), Value(0.0));
  m->set("superficie", 3.5);
  // The redeclaration keeps the slot name `_superficie`, so a Muro holds one value for the field,
  // not one for each declaration.
  EXPECT_EQ(m->ownAttr("_superficie"), Value(3.5));
  EXPECT_EQ(m->getInstanciaDescriptor("superficie")->field->verbose_name(), Value("Superficie del muro"));
}

TEST_F(FieldsTest, OneDeclarationUnderTwoNamesHasOneSlot) {
  // The slot is named after the name first in character-code order (capitals first).
  auto* v = make<Ventana>({{"vidrio", "doble"}});
  EXPECT_EQ(v->value("Acristalamiento"), Value("doble"));
  // 'A' (65) sorts before 'v' (118), so the slot is `_Acristalamiento` even though the value was
  // written as `vidrio`.
  EXPECT_EQ(v->ownAttr("_Acristalamiento"), Value("doble"));
  EXPECT_FALSE(v->hasOwnAttr("_vidrio"));
  v->set("Acristalamiento", "triple");
  EXPECT_EQ(v->value("vidrio"), Value("triple"));
}

TEST_F(FieldsTest, WritingTheValueSlotByNameIsWritingTheField) {
  auto* e = make<Edificio>();
  e->set("_nombre", "directo");
  EXPECT_EQ(e->value("nombre"), Value("directo"));
}

TEST_F(FieldsTest, DateFieldReadsDayMonthYearText) {
  const core::Date march5{2021, 3, 5};
  struct Case {
    const char* name;
    Value written;
    bool ok;
  } cases[] = {
      {"two digits", "05/03/2021", true},
      {"one digit", "5/3/2021", true},
      {"blank before a one-digit day", " 5/3/2021", true},
      {"a date", core::Date{2021, 3, 5}, true},
      {"iso text", "2021-03-05", false},
      {"empty text", "", false},
      {"no such day", "31/02/2021", false},
      {"two-digit year", "05/03/21", false},
      {"trailing text", "05/03/2021 ", false},
      {"a number", 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a known earlier date, so a refused write that cleared or changed the
    // field would show.
    auto* e = make<Edificio>({{"fecha", core::Date{1999, 1, 1}}});
    if (c.ok) {
      e->set("fecha", c.written);
      EXPECT_EQ(e->value("fecha"), Value(march5));
    } else {
      EXPECT_THROW(e->set("fecha", c.written), core::Error);
      EXPECT_EQ(e->value("fecha"), Value(core::Date{1999, 1, 1}));  // the previous value stays
    }
  }
  auto* e = make<Edificio>({{"fecha", "05/03/2021"}});
  // Null skips the day/month/year parsing and empties the date instead of throwing.
  e->set("fecha", nullptr);
  EXPECT_TRUE(e->value("fecha").isNull());
}

TEST_F(FieldsTest, UnknownNamesAreAttributeErrors) {
  auto* e = make<Edificio>();
  EXPECT_THROW(e->value("inexistente"), core::AttributeError);
  EXPECT_FALSE(e->has("inexistente"));
  // Writing a name the class does not declare is a slip, refused before anything is stored.
  try {
    e->set("inexistente", 1);
    ADD_FAILURE() << "an undeclared name was written";
  } catch (const core::AttributeError& err) {
    EXPECT_STREQ(err.what(), "Edificio declares no member 'inexistente'");
  }
  EXPECT_FALSE(e->has("inexistente"));
  e->set("extra", 1);  // an attribute the class admits
  EXPECT_EQ(e->value("extra"), Value(1));
  EXPECT_EQ(e->value("duplicarDescendientes"), Value(true));  // class settings read through records
  e->set("duplicarDescendientes", false);                   // and a record may shadow them
  EXPECT_EQ(e->value("duplicarDescendientes"), Value(false));
  // The record now holds its own false, while the class setting keeps its value.
  EXPECT_TRUE(info<Edificio>().duplicarDescendientes());
}

}  // namespace
}  // namespace ormtest
