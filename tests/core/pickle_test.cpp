// The record format is checked against files written by the host interpreter's own writer
// (data/pickle/make_fixtures.py): reading keeps the kinds apart, writing gives the same bytes.
#include "core/pickle.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "core/errors.hpp"

namespace core::pickle {
namespace {

std::string fixture(const std::string& name, const std::string& folder = "pickle") {
  std::ifstream in(std::string(NV_TEST_DATA_DIR) + "/" + folder + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::vector<AllowedClass> kHost = {{"hostlib", "Conjunto"}, {"hostlib", "Capa"}};

std::vector<Value> loadAll(std::string_view data, const std::vector<AllowedClass>& allowed = kHost) {
  std::vector<Value> out;
  std::size_t pos = 0;
  while (pos < data.size()) out.push_back(load(data, pos, allowed));
  return out;
}

std::string dumpAll(const std::vector<Value>& values) {
  std::string out;
  for (const auto& v : values) out += dump(v);
  return out;
}

// Every file the host wrote reads and writes back byte for byte.
TEST(PickleTest, HostFilesRoundTripByteForByte) {
  for (const char* name : {"scalars.pkl", "bytes.pkl", "unicode.pkl", "containers.pkl", "shared.pkl", "instances.pkl",
                           "new_style.pkl", "host_array.pkl", "sequence.pkl", "long.pkl"}) {
    SCOPED_TRACE(name);
    const auto data = fixture(name);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(dumpAll(loadAll(data)), data);
  }
}

TEST(PickleTest, KindsStayApart) {
  const auto scalars = loadAll(fixture("scalars.pkl")).at(0).list();
  EXPECT_TRUE(scalars[0].isNull());
  EXPECT_TRUE(scalars[1].isBool());
  EXPECT_TRUE(scalars[1].asBool());
  EXPECT_TRUE(scalars[3].isInt());
  EXPECT_EQ(scalars[5].asInt(), 1099511627776);
  EXPECT_TRUE(scalars[8].isReal());
  EXPECT_EQ(scalars[8].asReal(), 100.0);
  EXPECT_TRUE(std::signbit(scalars[9].asReal()));
  EXPECT_TRUE(std::isinf(scalars[13].asReal()));

  const auto bytes = loadAll(fixture("bytes.pkl")).at(0).list();
  ASSERT_TRUE(bytes[6].isBytes());
  EXPECT_EQ(bytes[6].bytesData(),
            "A\xf1o 12 \x80 \xd1"
            "and\xfa");  // cp1252 kept as the host holds it
  EXPECT_EQ(bytes[5].bytesData(), "line\nbreak\rcr\ttab");

  const auto unicode = loadAll(fixture("unicode.pkl")).at(0).list();
  ASSERT_TRUE(unicode[1].isText());
  EXPECT_EQ(unicode[1].text(), "Año 12 € Ñandú");
  EXPECT_EQ(unicode[5].text(), "\U0001F600");

  const auto containers = loadAll(fixture("containers.pkl")).at(0);
  ASSERT_TRUE(containers.isTuple());
  EXPECT_TRUE(containers.tuple()[3].isTuple());
  EXPECT_TRUE(containers.tuple()[3].tuple()[0].isText());
  EXPECT_TRUE(containers.tuple()[3].tuple()[1].isBytes());

  const auto longs = loadAll(fixture("long.pkl")).at(0).list();
  EXPECT_EQ(longs[1].asInt(), -12345678901234567);
  // A long stays a long, and equals the integer of its value.
  EXPECT_TRUE(longs[0].isLong());
  EXPECT_EQ(longs[0], Value(5));
  EXPECT_FALSE(scalars[3].isLong());
}

TEST(PickleTest, SharedContainersStayShared) {
  const auto shared = loadAll(fixture("shared.pkl")).at(0).list();
  EXPECT_EQ(shared[0].listPtr(), shared[1].listPtr());
  shared[0].list().push_back(2);
  EXPECT_EQ(shared[5].dict().at(Value::bytes("again")).list().size(), 2u);
}

TEST(PickleTest, InstancesOfAllowedClassesKeepTheirClassAndForm) {
  const auto values = loadAll(fixture("instances.pkl")).at(0).list();
  auto* conjunto = dynamic_cast<PickledObject*>(&values[0].object());
  ASSERT_NE(conjunto, nullptr);
  EXPECT_EQ(conjunto->module(), "hostlib");
  EXPECT_EQ(conjunto->name(), "Conjunto");
  EXPECT_EQ(conjunto->form(), PickledObject::Form::OldStyle);
  EXPECT_EQ(conjunto->get("nombre"), Value::bytes("Conjunto 1"));
  auto* capa = dynamic_cast<PickledObject*>(&values[1].object());
  ASSERT_NE(capa, nullptr);
  EXPECT_EQ(capa->form(), PickledObject::Form::NewStyle);
  EXPECT_EQ(capa->get("espesor"), Value(0.115));
  EXPECT_EQ(values[1].objectPtr(), values[5].objectPtr());  // one instance named twice
}

TEST(PickleTest, CrLfFilesReadAsTheirLfForm) {
  for (auto [crlf, lf] : {std::pair{"instances_crlf.pkl", "instances.pkl"}, {"sequence_crlf.pkl", "sequence.pkl"}}) {
    SCOPED_TRACE(crlf);
    EXPECT_EQ(dumpAll(loadAll(fixture(crlf))), fixture(lf));
  }
}

TEST(PickleTest, RecordsOfASequenceAreReadOneAtATime) {
  const auto data = fixture("sequence.pkl");
  std::size_t pos = 0;
  EXPECT_EQ(load(data, pos, kHost), Value::bytes("Tarvov2.3 Residencial"));
  const auto arrays = load(data, pos, kHost);
  EXPECT_EQ(arrays.list().at(15).list().at(0), Value::bytes("1234567AB1234C0001XY"));
  EXPECT_TRUE(load(data, pos, kHost).isDict());
  EXPECT_EQ(pos, data.size());
}

// The host never writes a value that holds itself; such data is refused whole (leaving nothing
// behind), while sharing without a cycle stays allowed.
TEST(PickleTest, DataContainingItselfIsRefused) {
  struct Case {
    const char* what;
    std::string data;
  };
  const std::vector<Case> cases = {
      {"the host's own cycles", fixture("recursive.pkl")},
      {"a damaged record", fixture("record-list-containing-itself.pkl", "damaged")},
      {"a dictionary holding itself", "(dp0\nS'k'\ng0\ns."},
      {"a dictionary holding itself under a key kept in the memo", "(dp0\nVyo\np1\ng0\ns."},
      {"a cycle through a tuple", "(lp0\n(g0\ntp1\na."},
      {"a cycle two lists long", "(lp0\n(lp1\ng0\naa."},
      {"an instance holding a list that holds it", "(ihostlib\nConjunto\np0\n(dp1\nS'hijos'\np2\n(lp3\ng0\nasb."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t pos = 0;
    try {
      load(c.data, pos, kHost);
      ADD_FAILURE() << "read without error";
    } catch (const ReadError& e) {
      EXPECT_EQ(e.fault(), ReadFault::SelfContaining);
      EXPECT_EQ(std::string(e.what()).substr(0, 52), "the pickle record holds a value that contains itself");
    }
  }
  const auto shared = loadAll(fixture("shared.pkl")).at(0).list();
  EXPECT_EQ(shared[0].listPtr(), shared[1].listPtr());
}

// References that double at each level: reading stays linear, and so do the text forms of what
// was read (each shared list is printed at every place, so the text is cut at its bound).
TEST(PickleTest, SharedReferencesDoublingStayLinear) {
  const auto start = std::chrono::steady_clock::now();
  const auto data = fixture("project-shared-references-doubling.tarvo", "damaged");
  const auto records = loadAll(data, {{"Envolvente.objetosEnvolvente", "HuecoConocidas"}});
  ASSERT_GT(records.size(), 2u);
  std::size_t longest = 0;
  for (const Value& v : records) longest = std::max(longest, toText(v).size());
  EXPECT_EQ(longest, kMaxTextForm + 3);
  // Written back, each shared list is written once and named again.
  EXPECT_LT(dumpAll(records).size(), 2 * data.size());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(PickleTest, RefusesWhatItMustNotBuild) {
  struct Case {
    const char* what;
    std::string data;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a class outside the allow-list", "(ios\nsystem\n(dp0\nb.", "os.system"},
      {"a reduce of a callable", "cos\nsystem\n(S'ls'\ntR.", "os.system"},
      {"a reconstructor of a class not allowed",
       "ccopy_reg\n_reconstructor\n(chostlib\nOtra\nc__builtin__\nobject\nNtR.", "hostlib.Otra"},
      {"a truncated record", "(lp0\nS'abc'\np1\na", "ends before its STOP"},
      {"an unterminated string", "S'abc\n.", ""},
      {"an unknown opcode", "(lp0\nZ.", ""},
      {"a memo reference never stored", "g7\n.", ""},
      {"an empty stack at STOP", ".", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t pos = 0;
    try {
      load(c.data, pos, kHost);
      ADD_FAILURE() << "read without error";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // The class is refused even when instances of it would otherwise be harmless.
  std::size_t pos = 0;
  EXPECT_THROW(load(fixture("instances.pkl"), pos, {{"hostlib", "Capa"}}), FileError);
}

// Empties every list, dictionary and object reachable from `v`: every cycle passes through one.
void romperCiclos(const Value& v) {
  std::vector<Value> pendientes{v};
  std::vector<Value> vistos;
  std::set<const void*> ids;
  while (!pendientes.empty()) {
    Value x = pendientes.back();
    pendientes.pop_back();
    const void* id = x.isList()     ? static_cast<const void*>(x.listPtr().get())
                     : x.isDict()   ? static_cast<const void*>(x.dictPtr().get())
                     : x.isObject() ? static_cast<const void*>(x.objectPtr().get())
                     : x.isTuple()  ? static_cast<const void*>(&x.tuple())
                                    : nullptr;
    if (!id || !ids.insert(id).second) continue;
    vistos.push_back(x);
    if (x.isList() || x.isTuple())
      for (const Value& e : x.items()) pendientes.push_back(e);
    if (x.isDict())
      for (const auto& [k, e] : x.dict()) pendientes.push_back(e);
    if (x.isObject())
      for (const auto& [k, e] : x.object().attributes()) pendientes.push_back(e);
  }
  for (Value& x : vistos) {
    if (x.isList()) x.list().clear();
    if (x.isDict()) x.dict().clear();
    if (x.isObject()) x.object().attributes().clear();
  }
}

// A damaged file never crashes the reader nor builds anything: every prefix of every fixture, and
// every fixture with one byte changed, either reads or fails with a file error.
TEST(PickleTest, DamagedRecordsFailCleanly) {
  auto intentar = [](const std::string& data) {
    std::size_t pos = 0;
    try {
      while (pos < data.size()) {
        // Values read from damaged data may hold cycles; break them so they are freed.
        romperCiclos(load(data, pos, kHost));
      }
    } catch (const FileError&) {
    }
  };
  for (const char* name : {"scalars.pkl", "bytes.pkl", "unicode.pkl", "containers.pkl", "shared.pkl", "instances.pkl",
                           "new_style.pkl", "sequence_crlf.pkl"}) {
    SCOPED_TRACE(name);
    const std::string data = fixture(name);
    for (std::size_t n = 0; n < data.size(); ++n) intentar(data.substr(0, n));
    for (std::size_t i = 0; i < data.size(); ++i) {
      for (char c : {'\0', '(', '.', 'a', 'g', '\n', '9'}) {
        std::string mutado = data;
        mutado[i] = c;
        intentar(mutado);
      }
    }
  }
}

// n lists each inside the one before; `share` names the outermost twice first, which makes the
// reader check the record as a whole rather than as it grows.
std::string nestedLists(std::size_t n, bool share) {
  std::string data = "(lp0\n";
  if (share) data += "g0\n0";
  for (std::size_t i = 1; i < n; ++i) data += "(l";
  data += std::string(n - 1, 'a');
  return data + ".";
}

TEST(PickleTest, NestingIsBoundedAndMemoKeysAreTheirText) {
  for (bool share : {false, true}) {
    SCOPED_TRACE(share);
    std::size_t pos = 0;
    Value v = load(nestedLists(kMaxNesting, share), pos, kHost);
    for (std::size_t i = 1; i < kMaxNesting; ++i) v = Value(v.list().at(0));
    EXPECT_TRUE(v.list().empty());
    pos = 0;
    try {
      load(nestedLists(kMaxNesting + 1, share), pos, kHost);
      ADD_FAILURE() << "read without error";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, 52), "the pickle record nests containers more than 1000 de");
    }
  }
  // "1" and "01" are two entries, as the host keys them; a large sparse key is an entry too.
  std::size_t pos = 0;
  EXPECT_EQ(load("(S'a'\np1\nS'b'\np01\nS'c'\np99999999\ng1\ng01\ng99999999\nl.", pos, kHost),
            Value::makeList({Value::bytes("a"), Value::bytes("b"), Value::bytes("c"), Value::bytes("a"),
                             Value::bytes("b"), Value::bytes("c")}));
}

TEST(PickleTest, WriterRefusesValuesWithoutAForm) {
  EXPECT_THROW(dump(Value(Date{2020, 1, 1})), TypeError);
  EXPECT_THROW(dump(Value(std::string("\xff"))), ValueError);
  auto deep = Value::makeList();
  auto inner = deep;
  for (std::size_t i = 0; i < kMaxNesting + 1; ++i) {
    auto next = Value::makeList();
    inner.list().push_back(next);
    inner = next;
  }
  EXPECT_THROW(dump(deep), ValueError);
}

TEST(PickleTest, HostObjectsWithoutAPickledFormAreWrittenByClassName) {
  auto obj = std::make_shared<HostObject>("LibreriasTarvo.menuCerramientos.composicionCerramiento");
  obj->set("nombre", Value::bytes("Muro"));
  const auto data = dump(Value(ObjectPtr(obj)));
  EXPECT_NE(data.find("cLibreriasTarvo.menuCerramientos\ncomposicionCerramiento\n"), std::string::npos);
  std::size_t pos = 0;
  const auto back = load(data, pos, {{"LibreriasTarvo.menuCerramientos", "composicionCerramiento"}});
  EXPECT_EQ(back.object().get("nombre"), Value::bytes("Muro"));
}

}  // namespace
}  // namespace core::pickle
