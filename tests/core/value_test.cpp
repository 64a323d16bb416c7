// The value type: equality across kinds, ordering, truth, hashing, sharing and deep copies.
#include "core/value.hpp"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace core {
namespace {

struct Record : RecordBase {
  std::string_view className() const override { return "Record"; }
  std::string_view moduleName() const override { return "tests"; }
};

TEST(ValueTest, KindsStayApart) {
  EXPECT_TRUE(Value(5).isInt());
  EXPECT_TRUE(Value(5.0).isReal());
  EXPECT_TRUE(Value(true).isBool());
  EXPECT_TRUE(Value("x").isText());
  EXPECT_TRUE(Value::bytes("x").isBytes());
  EXPECT_TRUE(Value(nullptr).isNull());
  EXPECT_TRUE(Value(static_cast<RecordBase*>(nullptr)).isNull());
  EXPECT_TRUE(Value(ObjectPtr()).isNull());
  EXPECT_THROW(Value(5).asBool(), TypeError);
  EXPECT_THROW(Value("5").asReal(), TypeError);
  EXPECT_EQ(Value(true).asReal(), 1.0);
}

TEST(ValueTest, EqualityFollowsTheOriginal) {
  Record r1, r2;
  struct Case {
    const char* name;
    Value a, b;
    bool equal;
  } cases[] = {
      {"int and real", 3, 3.0, true},
      {"true and one", true, 1, true},
      {"false and zero real", false, 0.0, true},
      {"large int and its real", std::int64_t{1} << 53, 9007199254740992.0, true},
      {"large int off by one", (std::int64_t{1} << 53) + 1, 9007199254740992.0, false},
      {"text and ascii bytes", "abc", Value::bytes("abc"), true},
      {"text and non-ascii bytes", "ñ", Value::bytes("\xc3\xb1"), false},
      {"null and null", Value(), Value(), true},
      {"null and zero", Value(), 0, false},
      {"null and empty text", Value(), "", false},
      {"lists element-wise", Value::makeList({1, "a"}), Value::makeList({1.0, "a"}), true},
      {"list and tuple", Value::makeList({1}), Value::makeTuple({1}), false},
      {"dicts ignore order", Value::makeDict({{"a", 1}, {"b", 2}}), Value::makeDict({{"b", 2}, {"a", 1}}), true},
      {"dates", Date{2021, 3, 5}, Date{2021, 3, 5}, true},
      {"records by identity", &r1, &r2, false},
      {"same record", &r1, &r1, true},
      {"text and number", "3", 3, false},
      {"nan is not itself", std::nan(""), std::nan(""), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    if (c.equal && c.a.kind() != Value::Kind::List && c.a.kind() != Value::Kind::Dict) {
      EXPECT_EQ(c.a.hash(), c.b.hash());
    }
  }
}

// Whether the host holds two values as one, decided as the host compares and stores them. The
// add-on asked it four ways (the set's improved project, the group written back, the start-up's
// comparison of a renovated building, the host rows of installations); the rows marked "was:" are
// where they disagreed, and what each gave.
TEST(ValueTest, TheHostHoldsTheSameValue) {
  const auto L = [](std::initializer_list<Value> v) { return Value::makeList(v); };
  const auto T = [](std::initializer_list<Value> v) { return Value::makeTuple(v); };
  const auto objeto = [](std::initializer_list<std::pair<const char*, Value>> atributos) {
    auto o = std::make_shared<HostObject>("HuecoEstimadasAplicacionTarvo");
    for (const auto& [nombre, valor] : atributos) o->set(nombre, valor);
    return Value(ObjectPtr(o));
  };
  const Value hueco = objeto({{"descripcion", Value::bytes("Ventana Sur")}, {"superficie", Value::bytes("1.44")}});
  Record r1, r2;
  struct Caso {
    const char* caso;
    Value a, b;
    bool mismo;
  } casos[] = {
      {"the empty text and the empty byte text", Value(""), Value::bytes(""), true},
      // was: the same for the group and the comparison, another for the improved project, which
      // then wrote the decoded text in place of the host's bytes.
      {"a text and its cp1252 bytes", Value("Calefacción"), Value::bytes(core::encodeCp1252("Calefacción")), true},
      {"texts differing in one character", Value("Caldera"), Value("caldera"), false},
      // was: another value for the comparison, which held a flag apart from the numbers; the host's
      // true is 1.
      {"true and 1", Value(true), Value(1), true},
      {"an integer and its real", Value(15), Value(15.0), true},
      // was: the same for the comparison, which read texts as numbers; the host tests a text as a
      // text ("100" is a door's frame share, 100 and "100.0" are not).
      {"a number and its text", Value(54.0), Value::bytes("54.00"), false},
      {"two texts of one number", Value::bytes("54.0"), Value::bytes("54.00"), false},
      // was: the same within a billionth for the comparison; the host compares numbers exactly.
      {"reals a billionth apart", Value(12.5), Value(12.5 + 1e-11), false},
      // was: the same for the comparison and the host rows; the host tells a list from a tuple, and
      // its file writes them apart.
      {"a list and a tuple of the same items", L({Value::bytes("a"), 1}), T({Value("a"), 1.0}), false},
      {"tuples item by item", T({Value::bytes("a"), L({1})}), T({Value("a"), L({1.0})}), true},
      {"lists cell by cell", L({Value::bytes("a"), L({1, Value("")})}), L({Value("a"), L({1.0, Value::bytes("")})}),
       true},
      {"lists of other lengths", L({1, 2}), L({1, 2, 3}), false},
      {"a list and a text", L({}), Value(""), false},
      // was: another value for the group and the host rows, which compared host objects by
      // identity; a copy of the host's object is the same to the host.
      {"a host object and its copy", hueco, deepCopy(hueco), true},
      // was: another value for the improved project, which compared attributes in order.
      {"a host object with its attributes in another order", hueco,
       objeto({{"superficie", Value("1.44")}, {"descripcion", Value("Ventana Sur")}}), true},
      {"a host object with another attribute value", hueco,
       objeto({{"descripcion", Value("Ventana Sur")}, {"superficie", Value("1.45")}}), false},
      {"a host object with one attribute more", hueco,
       objeto({{"descripcion", Value("Ventana Sur")}, {"superficie", Value("1.44")}, {"orientacion", Value("Sur")}}),
       false},
      {"dictionaries by key", Value::makeDict({{"a", L({1})}, {"b", 2}}), Value::makeDict({{"b", 2}, {"a", L({1.0})}}),
       true},
      {"records by identity", &r1, &r2, false},
      {"none and none", Value(), Value(), true},
      {"none and the empty text", Value(), Value(""), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(mismoValorHost(c.a, c.b), c.mismo);
    EXPECT_EQ(mismoValorHost(c.b, c.a), c.mismo);
  }
  // A list holding itself is no value to compare: not the same as its copy, and no endless walk.
  Value a = L({1});
  a.list().push_back(a);
  const Value copia = deepCopy(a);
  EXPECT_TRUE(mismoValorHost(a, a));
  EXPECT_FALSE(mismoValorHost(a, copia));
  a.list().clear();
  copia.list().clear();
  // Rows shared at every level, as a project file's memo shares them, are compared once each.
  Value x = L({Value::bytes("hoja"), 1});
  Value y = L({Value("hoja"), 1.0});
  for (int i = 0; i < 60; ++i) {
    x = i % 2 ? L({x, x}) : T({x, x});
    y = i % 2 ? L({y, y}) : T({y, y});
  }
  EXPECT_TRUE(mismoValorHost(x, y));
}

TEST(ValueTest, Ordering) {
  EXPECT_EQ(compare(1, 1.5), std::partial_ordering::less);
  EXPECT_EQ(compare(Date{2021, 1, 2}, Date{2021, 1, 1}), std::partial_ordering::greater);
  EXPECT_EQ(compare("b", "a"), std::partial_ordering::greater);
  EXPECT_EQ(compare(Value::makeList({1, 2}), Value::makeList({1, 3})), std::partial_ordering::less);
  EXPECT_THROW(compare("1", 1), TypeError);
  EXPECT_THROW(compare(Value(), 0), TypeError);
}

TEST(ValueTest, Truthiness) {
  for (const Value& v : {Value(), Value(false), Value(0), Value(0.0), Value(""), Value::bytes(""), Value::makeList(),
                         Value::makeTuple(), Value::makeDict()})
    EXPECT_FALSE(v.truthy()) << toRepr(v);
  for (const Value& v :
       {Value(true), Value(-1), Value(0.1), Value(" "), Value::makeList({Value()}), Value(Date{2000, 1, 1})})
    EXPECT_TRUE(v.truthy()) << toRepr(v);
}

TEST(ValueTest, ListsAndDictsAreSharedByReference) {
  Value a = Value::makeList({1});
  Value b = a;
  b.list().push_back(2);
  EXPECT_EQ(a.list().size(), 2u);
  Value d = Value::makeDict();
  Value e = d;
  e.dict().set("k", 1);
  EXPECT_TRUE(d.dict().contains("k"));
  EXPECT_THROW(a.hash(), TypeError);
}

TEST(ValueTest, DictKeysEqualAcrossNumberKinds) {
  Dict d;
  d.set(1, "one");
  d.set(1.0, "uno");
  d.set(true, "sí");
  EXPECT_EQ(d.size(), 1u);
  EXPECT_EQ(d.at(1), Value("sí"));
  for (int i = 0; i < 20; ++i) d.set(Value("k" + std::to_string(i)), i);  // past the indexed size
  EXPECT_EQ(d.at("k13"), Value(13));
  EXPECT_TRUE(d.erase("k3"));
  EXPECT_EQ(d.at("k19"), Value(19));
  EXPECT_THROW(d.at("k3"), KeyError);
  EXPECT_EQ(d.items().front().first, Value(1));  // insertion order kept
  EXPECT_THROW(d.set(Value::makeList(), 1), TypeError);
}

// A key that cannot be hashed fails every lookup and store, on a dictionary small enough to be
// scanned as on an indexed one: a tuple is hashed through its items.
TEST(ValueTest, UnhashableKeysFailOnEveryDictionary) {
  Dict small;
  small.set("a", 1);
  Dict indexed;
  for (int i = 0; i < 12; ++i) indexed.set(Value("k" + std::to_string(i)), i);
  const Value keys[] = {Value::makeList({1}), Value::makeDict(), Value::makeTuple({1, Value::makeList()})};
  for (Dict* d : {&small, &indexed}) {
    for (const Value& key : keys) {
      SCOPED_TRACE(testing::Message() << key << " in a dictionary of " << d->size());
      EXPECT_THROW(d->find(key), TypeError);
      EXPECT_THROW(d->contains(key), TypeError);
      EXPECT_THROW((*d)[key], TypeError);
      EXPECT_THROW(d->set(key, 2), TypeError);
    }
    EXPECT_EQ(d->find(Value::makeTuple({1, "a"})), nullptr);
  }
  EXPECT_EQ(small.size(), 1u);
  EXPECT_EQ(indexed.size(), 12u);
}

TEST(ValueTest, DeepCopyCopiesContainersAndKeepsRecords) {
  Record r;
  auto obj = std::make_shared<HostObject>("Edificio");
  Value inner = Value::makeList({1});
  obj->set("lista", inner);
  Value v = Value::makeList({inner, inner, Value(&r), Value(obj), Value::makeDict({{"k", inner}})});
  Value copy = deepCopy(v);
  const List& c = copy.list();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0], inner);
  EXPECT_EQ(c[4], v.list()[4]);
  EXPECT_NE(c[0].listPtr(), inner.listPtr());
  EXPECT_EQ(c[0].listPtr(), c[1].listPtr());  // aliasing inside the copy is kept
  EXPECT_EQ(c[2].record(), &r);
  EXPECT_NE(c[3].objectPtr(), obj);
  EXPECT_EQ(c[3].object().className(), "Edificio");
  EXPECT_EQ(c[3].object().get("lista").listPtr(), c[0].listPtr());
  c[0].list().push_back(2);
  EXPECT_EQ(inner.list().size(), 1u);
}

// Host objects made at once on several threads share one text per name, short or long, and an
// attribute is found by its text whichever way it was set.
TEST(ValueTest, HostObjectNamesAreOneTextPerName) {
  const std::vector<std::string> nombres = {"U", "", "elementosProteccionSolar", "transmitanciaTermicaLineal",
                                            "nombre", "nombre ", "Nombre", "ñandú", std::string(200, 'x')};
  std::vector<std::vector<const std::string*>> vistos(8);
  std::vector<std::thread> hilos;
  for (std::vector<const std::string*>& v : vistos)
    hilos.emplace_back([&nombres, &v] {
      for (int vuelta = 0; vuelta < 200; ++vuelta) {
        HostObject o("datosIniciales");
        for (const std::string& n : nombres) o.set(n, Value(vuelta));
        if (vuelta == 0)
          for (const auto& [n, valor] : o.attributes()) v.push_back(&n.str());
      }
    });
  for (std::thread& h : hilos) h.join();
  for (const std::vector<const std::string*>& v : vistos) EXPECT_EQ(v, vistos[0]);
  ASSERT_EQ(vistos[0].size(), nombres.size());
  for (std::size_t i = 0; i < nombres.size(); ++i) EXPECT_EQ(*vistos[0][i], nombres[i]);

  HostObject o("Edificio");
  o.set(InternedName("transmitanciaTermicaLineal"), Value(1));
  o.set("transmitanciaTermicaLineal", Value(2));
  o.set(InternedName("nombre"), Value(3));
  EXPECT_EQ(o.attributes().size(), 2u);
  EXPECT_EQ(o.get("transmitanciaTermicaLineal"), Value(2));
  EXPECT_FALSE(o.has("Nombre"));
  EXPECT_EQ(InternedName("nombre"), InternedName(std::string("nom") + "bre"));
  EXPECT_FALSE(InternedName("nombre") == InternedName("nombre "));
}

// A name past the shared texts' bounds is its object's own copy, and still the same name as any
// other of its text; the copies of such a name live on after the one they came from.
TEST(ValueTest, ANameTooLongToShareIsItsObjectsOwn) {
  const std::string largo(InternedName::kMaxSharedLength + 1, 'x');
  EXPECT_TRUE(InternedName(std::string(InternedName::kMaxSharedLength, 'x')).shared());
  std::optional<InternedName> propio(std::in_place, largo);
  EXPECT_FALSE(propio->shared());
  EXPECT_EQ(*propio, InternedName(largo));
  EXPECT_FALSE(*propio == InternedName(largo + "y"));

  auto objeto = std::make_shared<HostObject>("Edificio");
  objeto->set(*propio, Value(1));
  objeto->set(largo, Value(2));
  objeto->set("corto", Value(3));
  const Value copia = deepCopy(Value(ObjectPtr(objeto)));
  InternedName movido = std::move(*propio);
  propio.reset();
  objeto.reset();
  ASSERT_EQ(copia.object().attributes().size(), 2u);
  EXPECT_EQ(copia.object().get(largo), Value(2));
  EXPECT_EQ(copia.object().attributes()[0].first.str(), largo);
  EXPECT_EQ(movido.str(), largo);
}

// The copy remembers only what the tree holds at more than one place: a list, dict or object held
// at exactly two places and by nothing outside is still one container in the copy, and one held at
// one place is copied all the same.
TEST(ValueTest, DeepCopyKeepsWhatTheTreeAloneShares) {
  const std::vector<std::function<Value()>> hechos = {
      [] { return Value::makeList({1}); },
      [] { return Value::makeDict({{"k", 1}}); },
      [] {
        auto o = std::make_shared<HostObject>("Edificio");
        o->set("lista", Value::makeList({1}));
        return Value(ObjectPtr(o));
      },
  };
  const auto mismo = [](const Value& a, const Value& b) {
    if (a.isList()) return a.listPtr() == b.listPtr();
    if (a.isDict()) return a.dictPtr() == b.dictPtr();
    return a.objectPtr() == b.objectPtr();
  };
  for (std::size_t i = 0; i < hechos.size(); ++i) {
    SCOPED_TRACE(i);
    Value arbol;
    {
      const Value compartido = hechos[i]();
      arbol = Value::makeList({Value::makeList({compartido}), Value::makeList({compartido}), hechos[i]()});
    }
    const Value copia = deepCopy(arbol);
    const List& c = copia.list();
    EXPECT_TRUE(mismo(c[0].list()[0], c[1].list()[0]));
    EXPECT_FALSE(mismo(c[0].list()[0], arbol.list()[0].list()[0]));
    EXPECT_FALSE(mismo(c[2], arbol.list()[2]));
    if (c[2].isObject())  // objects compare by identity: their contents, then
      EXPECT_EQ(c[2].object().get("lista"), arbol.list()[2].object().get("lista"));
    else
      EXPECT_EQ(copia, arbol);
  }
}

TEST(ValueTest, DeepCopyFollowsCycles) {
  Value l = Value::makeList();
  l.list().push_back(l);
  Value copy = deepCopy(l);
  EXPECT_EQ(copy.list()[0].listPtr(), copy.listPtr());
  l.list().clear();  // break the cycles so the test leaks nothing
  copy.list().clear();
}

TEST(ValueTest, TextForms) {
  struct Case {
    Value v;
    const char* text;
    const char* repr;
  } cases[] = {
      {0.0, "0.0", "0.0"},
      {100.0, "100.0", "100.0"},
      {0.1 + 0.2, "0.3", "0.30000000000000004"},
      {0.00001, "1e-05", "1e-05"},
      {7, "7", "7"},
      {true, "True", "True"},
      {Value(), "None", "None"},
      {"año", "año", "u'a\\xf1o'"},
      {Value::makeList({1, "a"}), "[1, u'a']", "[1, u'a']"},
      {Value::makeTuple({1}), "(1,)", "(1,)"},
      {Date{2021, 3, 5}, "2021-03-05", "datetime.date(2021, 3, 5)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toText(c.v), c.text);
    EXPECT_EQ(toRepr(c.v), c.repr);
  }
}

// A long (as the host holds some integers) is an integer like any other, only marked.
TEST(ValueTest, LongsAreIntegersThatRememberTheirKind) {
  const Value l = Value::makeLong(5);
  EXPECT_TRUE(l.isLong());
  EXPECT_TRUE(l.isInt());
  EXPECT_EQ(l.kind(), Value::Kind::Int);
  EXPECT_FALSE(Value(5).isLong());
  EXPECT_EQ(l, Value(5));
  EXPECT_EQ(l, Value(5.0));
  EXPECT_EQ(l.hash(), Value(5).hash());
  EXPECT_EQ(l.asReal(), 5.0);
  EXPECT_TRUE(l.truthy());
  EXPECT_FALSE(Value::makeLong(0).truthy());
  EXPECT_EQ(toText(l), "5");
  EXPECT_TRUE(deepCopy(Value::makeList({l})).list()[0].isLong());
  Dict d{{Value(5), "int"}};
  EXPECT_EQ(d.at(l), Value("int"));
}

Value nestedLists(std::size_t depth) {
  Value outer = Value::makeList();
  Value inner = outer;
  for (std::size_t i = 1; i < depth; ++i) {
    Value next = Value::makeList();
    inner.list().push_back(next);
    inner = next;
  }
  return outer;
}

// Every walk over a value stops with a ValueError past kMaxNesting, however the value was made:
// a self-containing value or a very deep one must not exhaust the stack.
TEST(ValueTest, WalksAreBoundedInDepth) {
  const Value deep = nestedLists(kMaxNesting + 1);
  const Value deep2 = nestedLists(kMaxNesting + 1);
  const Value fine = nestedLists(kMaxNesting);
  EXPECT_THROW(toRepr(deep), ValueError);
  EXPECT_THROW(toText(deep), ValueError);
  EXPECT_THROW((void)(deep == deep2), ValueError);
  EXPECT_THROW((void)compare(deep, deep2), ValueError);
  EXPECT_THROW(deepCopy(deep), ValueError);
  EXPECT_EQ(fine, nestedLists(kMaxNesting));
  EXPECT_EQ(toRepr(fine).size(), 2 * kMaxNesting);
  EXPECT_EQ(deepCopy(fine), fine);

  List tupleItems{1};
  Value deepTuple = Value::makeTuple(tupleItems);
  for (std::size_t i = 0; i < kMaxNesting + 1; ++i) deepTuple = Value::makeTuple({deepTuple});
  EXPECT_THROW(deepTuple.hash(), ValueError);

  // Two lists that each hold themselves compare by walking until the bound.
  Value a = Value::makeList({1});
  a.list().push_back(a);
  Value b = Value::makeList({1});
  b.list().push_back(b);
  EXPECT_EQ(a, a);
  EXPECT_THROW((void)(a == b), ValueError);
  Value d = Value::makeDict({{"k", 1}});
  d.dict().set("self", d);
  Value e = Value::makeDict({{"k", 1}});
  e.dict().set("self", e);
  EXPECT_THROW((void)(d == e), ValueError);
  // The text form writes a container met again inside itself as the original does.
  EXPECT_EQ(toRepr(a), "[1, [...]]");
  EXPECT_EQ(toText(d), "{u'k': 1, u'self': {...}}");
  const Value copy = deepCopy(a);
  EXPECT_EQ(copy.list()[1].listPtr(), copy.listPtr());
  for (const Value& x : {a, b, copy}) x.list().clear();
  d.dict().clear();
  e.dict().clear();
}

// Each level holds the previous one twice, as lists, dicts and tuples in turn.
Value doubling(int levels, const Value& leaf) {
  Value v = leaf;
  for (int i = 0; i < levels; ++i) {
    if (i % 3 == 0)
      v = Value::makeList({v, v});
    else if (i % 3 == 1)
      v = Value::makeDict({{"a", v}, {"b", v}});
    else
      v = Value::makeTuple({v, v});
  }
  return v;
}

// Equality compares a pair of shared containers once: walking each place again would take 2^60
// steps on 60 levels. The result stays the one of the whole walk.
TEST(ValueTest, EqualityOfSharedContainersIsLinear) {
  const Value a = doubling(60, Value::makeList({"hoja", 1}));
  const Value b = doubling(60, Value::makeList({"hoja", 1.0}));
  ASSERT_TRUE(a.isTuple());
  ASSERT_NE(&a.items(), &b.items());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, doubling(60, Value::makeList({"hoja", 2})));
  // Equal in its first half, different in its last place only.
  const Value c = Value::makeTuple({a.items()[0], doubling(59, Value::makeList({"otra", 1}))});
  EXPECT_NE(a, c);
  EXPECT_NE(c, a);
  EXPECT_EQ(Value::makeList({a, b}), Value::makeList({b, a}));
  // Pairs found equal in one comparison do not leak into the next.
  Value leaf = Value::makeList({"hoja", 1});
  const Value d = doubling(10, leaf);
  const Value e = doubling(10, Value::makeList({"hoja", 1}));
  EXPECT_EQ(d, e);
  leaf.list().push_back(2);
  EXPECT_NE(d, e);
  // Depth still bounds the walk.
  EXPECT_THROW((void)(doubling(kMaxNesting + 1, Value(1)) == doubling(kMaxNesting + 1, Value(1))), ValueError);
}

// Tuples that double at every level, as a project file's memo can share them: hashing, ordering,
// copying and keying a dictionary by them each visit a shared tuple once, not 2^60 times.
TEST(ValueTest, HashOrderAndCopyOfSharedTuplesAreLinear) {
  auto tuplas = [](int levels, const Value& leaf) {
    Value v = leaf;
    for (int i = 0; i < levels; ++i) v = Value::makeTuple({v, v});
    return v;
  };
  const Value a = tuplas(60, Value::makeTuple({"hoja", 1}));
  const Value b = tuplas(60, Value::makeTuple({"hoja", 1.0}));
  const Value otra = tuplas(60, Value::makeTuple({"hoja", 2}));
  EXPECT_EQ(a.hash(), b.hash());  // equal values, equal hashes
  EXPECT_NE(a.hash(), otra.hash());
  EXPECT_EQ(compare(a, b), std::partial_ordering::equivalent);
  EXPECT_EQ(compare(a, otra), std::partial_ordering::less);
  const Value c = Value::makeTuple({a.items()[0], tuplas(59, Value::makeTuple({"hoja", 3}))});
  EXPECT_EQ(compare(a, c), std::partial_ordering::less);
  EXPECT_EQ(compare(c, a), std::partial_ordering::greater);
  Value d = Value::makeDict({{a, "a"}});
  EXPECT_EQ(d.dict().at(b), Value("a"));
  // A copy keeps the sharing: its two halves are still one tuple.
  const Value copia = deepCopy(a);
  EXPECT_EQ(copia, a);
  EXPECT_EQ(&copia.items()[0].items(), &copia.items()[1].items());
}

// Shared containers are printed at each place they appear, as the original prints them; one that
// doubles at every level would ask for 2^60 bytes, so the text stops at kMaxTextForm.
TEST(ValueTest, TextFormOfSharedContainersIsCut) {
  Value v = Value::makeList({"hoja"});
  for (int i = 0; i < 60; ++i) v = Value::makeList({v, v});
  const std::string text = toText(v);
  EXPECT_EQ(text.size(), kMaxTextForm + 3);
  EXPECT_EQ(text.substr(0, 8), "[[[[[[[[");
  EXPECT_EQ(text.substr(text.size() - 3), "...");
  EXPECT_EQ(toRepr(v).size(), kMaxTextForm + 3);
  // A text alone is never cut.
  const std::string big(kMaxTextForm + 10, 'a');
  EXPECT_EQ(toText(Value(big)), big);
}

}  // namespace
}  // namespace core
