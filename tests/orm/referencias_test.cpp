// Records held by identity in value members: a reference read as T*, a list of them read as a
// vector of T*, their writes, what a member holding something else or nothing reads as, and copies
// and deletes that leave the held records alone.
#include <gmock/gmock.h>

#include <mutex>

#include "orm/copia.hpp"
#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace orm;

// Records of no registry, as a catalogue holds them.
struct Pieza final : core::RecordBase {
  std::string_view className() const override { return "Pieza"; }
  std::string_view moduleName() const override { return "tests"; }
};
struct Tornillo final : core::RecordBase {
  std::string_view className() const override { return "Tornillo"; }
  std::string_view moduleName() const override { return "tests"; }
};

class Montaje;
class Pared : public Record<Pared> {
 public:
  static constexpr Of<Pared>::Text nombre{"nombre"};
  using Record::Record;
};
class Montaje : public Record<Montaje> {
 public:
  using H = Of<Montaje>;
  static constexpr H::Ref<Pieza> pieza{"pieza"};
  static constexpr H::RefList<Pieza> piezas{"piezas"};
  // Records of the framework held by identity: the walls a job works on, which are not its own.
  static constexpr H::RefList<Pared> paredes{"paredes"};
  static constexpr H::Ref<Pared> principal{"principal"};
  using Record::Record;
};
ORM_CLASS(ParedRef, Pared);
ORM_CLASS(MontajeRef, Montaje);

void ParedRef::schema(ClassBuilder& b) { b.registry().field(Pared::nombre, CharField{.verbose_name = "Nombre"}); }
void MontajeRef::schema(ClassBuilder& b) {
  b.registry()
      .field(Montaje::pieza, ChoiceField{.verbose_name = "Pieza"})
      .field(Montaje::piezas, ListField{.verbose_name = "Piezas"})
      .field(Montaje::paredes, ListField{.verbose_name = "Paredes"})
      .field(Montaje::principal, ChoiceField{.verbose_name = "Pared principal"});
}

// What a handle kind takes as a write: its own records, or a value (checked as it is written), never
// something that would silently become a value of another kind.
template <class R, class H, class V>
concept Escribe = requires(R& r, const H& h, V v) { r.set(h, v); };
static_assert(Escribe<Montaje, decltype(Montaje::pieza), Pieza*>);
static_assert(Escribe<Montaje, decltype(Montaje::pieza), std::nullptr_t>);
static_assert(!Escribe<Montaje, decltype(Montaje::pieza), Tornillo*>);
static_assert(Escribe<Montaje, decltype(Montaje::pieza), Value>);
static_assert(!Escribe<Montaje, decltype(Montaje::pieza), double>);
static_assert(Escribe<Montaje, decltype(Montaje::piezas), std::vector<Pieza*>>);
static_assert(!Escribe<Montaje, decltype(Montaje::piezas), std::vector<Tornillo*>>);
static_assert(Escribe<Montaje, decltype(Montaje::piezas), Value>);
static_assert(!Escribe<Montaje, decltype(Montaje::piezas), Pieza*>);
// A reference of one family is no member of another.
static_assert(!Escribe<Pared, decltype(Montaje::pieza), Pieza*>);
static_assert(std::is_same_v<decltype(std::declval<const Montaje&>().get(Montaje::pieza)), Pieza*>);
static_assert(std::is_same_v<decltype(std::declval<const Montaje&>().get(Montaje::paredes)), std::vector<Pared*>>);

class ReferenciasTest : public OrmTest {
 protected:
  static void SetUpTestSuite() {
    static std::once_flag once;
    std::call_once(once, [] {
      Module& m = module("tests.orm.referencias");
      m.declare<ParedRef>();
      m.declare<MontajeRef>();
    });
  }
};

std::string internalMessage(const std::function<void()>& f) {
  try {
    f();
  } catch (const core::InternalError& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("other kind: ") + e.what();
  }
  return "no exception";
}

TEST_F(ReferenciasTest, ReadsTheRecordsWrittenByIdentity) {
  Pieza a, b;
  Montaje& m = *make<MontajeRef>();
  // Nothing written: no record, no list.
  EXPECT_EQ(m.get(Montaje::pieza), nullptr);
  EXPECT_THAT(m.get(Montaje::piezas), IsEmpty());

  m.set(Montaje::pieza, &a);
  EXPECT_EQ(m.get(Montaje::pieza), &a);
  m.set(Montaje::pieza, nullptr);
  EXPECT_EQ(m.get(Montaje::pieza), nullptr);
  EXPECT_TRUE(m.value(Montaje::pieza).isNull());

  const std::vector<Pieza*> lista{&b, &a, &b};  // order and repeats kept
  m.set(Montaje::piezas, lista);
  EXPECT_THAT(m.get(Montaje::piezas), ElementsAre(&b, &a, &b));
  // The stored value is the plain list of records the generic machinery reads.
  const Value v = m.value(Montaje::piezas);
  ASSERT_TRUE(v.isList());
  EXPECT_EQ(v.items()[1].record(), &a);
  m.set(Montaje::piezas, std::vector<Pieza*>{});
  EXPECT_TRUE(m.value(Montaje::piezas).isList());
  EXPECT_THAT(m.get(Montaje::piezas), IsEmpty());
}

// What a member holds when something wrote it past its handle (by name, as the generic machinery
// does) is the code's fault, not the user's: an internal error naming class and member.
TEST_F(ReferenciasTest, AnythingButItsRecordsIsAnInternalError) {
  Tornillo t;
  Pieza p;
  struct Row {
    const char* name;
    const char* member;
    Value value;
    std::function<void(const Montaje&)> read;
    const char* message;
  };
  const Row rows[] = {
      {"another record", "pieza", Value(&t), [](const Montaje& m) { m.get(Montaje::pieza); },
       "MontajeRef::pieza holds Tornillo, not a record of the kind its handle reads"},
      {"a text", "pieza", "Pieza", [](const Montaje& m) { m.get(Montaje::pieza); },
       "MontajeRef::pieza holds unicode, not a record of the kind its handle reads"},
      {"a record for a list", "piezas", Value(&p), [](const Montaje& m) { m.get(Montaje::piezas); },
       "MontajeRef::piezas holds Pieza, not a record of the kind its handle reads"},
      {"another record in the list", "piezas", Value::makeList({Value(&p), Value(&t)}),
       [](const Montaje& m) { m.get(Montaje::piezas); },
       "MontajeRef::piezas holds Tornillo, not a record of the kind its handle reads"},
      // A null item is no record either.
      {"a null in the list", "piezas", Value::makeList({Value(&p), Value()}),
       [](const Montaje& m) { m.get(Montaje::piezas); },
       "MontajeRef::piezas holds NoneType, not a record of the kind its handle reads"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Montaje& m = *make<MontajeRef>();
    m.set(row.member, row.value);
    EXPECT_EQ(internalMessage([&] { row.read(m); }), row.message);
  }
}

// A value written through the handle (as fixtures and the generic machinery hold them) is checked
// as it is written: null or the handle's records go in, anything else is refused and the member
// keeps what it held.
TEST_F(ReferenciasTest, AValueWrittenThroughTheHandleIsCheckedFirst) {
  Pieza p;
  Tornillo t;
  Montaje& m = *make<MontajeRef>();
  m.set(Montaje::pieza, Value(&p));
  EXPECT_EQ(m.get(Montaje::pieza), &p);
  EXPECT_THROW(m.set(Montaje::pieza, Value(&t)), core::InternalError);
  EXPECT_THROW(m.set(Montaje::pieza, Value(3.0)), core::InternalError);
  EXPECT_EQ(m.get(Montaje::pieza), &p);
  m.set(Montaje::pieza, Value());
  EXPECT_EQ(m.get(Montaje::pieza), nullptr);

  m.set(Montaje::piezas, Value::makeList({Value(&p)}));
  EXPECT_THROW(m.set(Montaje::piezas, Value::makeList({Value(&p), Value(&t)})), core::InternalError);
  EXPECT_THROW(m.set(Montaje::piezas, Value(&p)), core::InternalError);
  EXPECT_THAT(m.get(Montaje::piezas), ElementsAre(&p));
}

TEST_F(ReferenciasTest, ANullRecordIsNoItemOfAList) {
  Pieza p;
  Montaje& m = *make<MontajeRef>();
  m.set(Montaje::piezas, std::vector<Pieza*>{&p});
  EXPECT_EQ(internalMessage([&] { m.set(Montaje::piezas, std::vector<Pieza*>{&p, nullptr}); }),
            "MontajeRef::piezas: a null record in the list written to it");
  EXPECT_THAT(m.get(Montaje::piezas), ElementsAre(&p));  // the list it held stays
}

// Held records are shared, never owned: a copy of the holder holds the same records, and deleting
// the holder leaves them in their registry.
TEST_F(ReferenciasTest, CopiesShareAndDeletesSpareTheHeldRecords) {
  Pared& p1 = *make<ParedRef>();
  Pared& p2 = *make<ParedRef>();
  Montaje& m = *make<MontajeRef>();
  m.set(Montaje::paredes, std::vector<Pared*>{&p1, &p2});
  m.set(Montaje::principal, &p2);
  ASSERT_THAT(recordsOf(objects<ParedRef>().all()), ElementsAre(&p1, &p2));

  CopiaAcotada copia([](const Model&) { return false; });
  Montaje& c = copia.copia(m);
  EXPECT_THAT(c.get(Montaje::paredes), ElementsAre(&p1, &p2));
  EXPECT_EQ(c.get(Montaje::principal), &p2);

  // A duplicate names the same records, in a list of its own.
  Model* d = m.duplicar();
  ASSERT_NE(d, nullptr);
  EXPECT_THAT(d->value("paredes").items(), ElementsAre(Value(&p1), Value(&p2)));
  EXPECT_EQ(d->value("principal"), Value(&p2));
  d->set("paredes", Value::makeList());
  EXPECT_THAT(m.get(Montaje::paredes), ElementsAre(&p1, &p2));

  ASSERT_TRUE(m.delete_());
  EXPECT_THAT(recordsOf(objects<ParedRef>().all()), ElementsAre(&p1, &p2));
}

}  // namespace
}  // namespace ormtest
