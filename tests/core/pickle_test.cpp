// The record format is checked against files written by the host interpreter's own writer
// (data/pickle/make_fixtures.py): reading keeps the kinds apart, writing gives the same bytes.
#include "core/pickle.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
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

// What a GET pushes is what was stored under its key then, however the value came to be on top:
// a string is kept as read, read when it is first named again and copied at every later name, a
// copy or a container is kept as it is.
TEST(PickleTest, MemoisedValuesReadAgainAreWhatWasStored) {
  struct Case {
    const char* what;
    std::string data;
    Value expected;
  };
  const Value uno = Value::bytes("uno"), dos = Value::bytes("dos");
  const std::vector<Case> cases = {
      {"a string, escapes and all", R"((S'l\xedn\'ea \\ larga de m\xe1s de quince'
p0
g0
l.)",
       Value::makeList({Value::bytes("l\xedn'ea \\ larga de m\xe1s de quince"),
                        Value::bytes("l\xedn'ea \\ larga de m\xe1s de quince")})},
      {"a text, escapes and all", R"((Vcaf\u00e9 \u20ac y m\u00e1s de quince letras
p0
g0
l.)",
       Value::makeList({Value("café € y más de quince letras"), Value("café € y más de quince letras")})},
      // The string read last was popped: the value stored is the one under it.
      {"the value under a string popped before the PUT", "(S'primero'\nS'segundo'\n0p0\ng0\nl.",
       Value::makeList({Value::bytes("primero"), Value::bytes("primero")})},
      {"a number pushed after a string popped", "(S'primero'\n0I7\np0\ng0\nl.", Value::makeList({7, 7})},
      {"a string pushed by a GET, stored again", "(S'uno'\np0\ng0\np1\n0g1\nl.", Value::makeList({uno, uno})},
      {"a string pushed by a DUP, stored", "(S'uno'\n2p0\n0g0\nl.", Value::makeList({uno, uno})},
      {"a string entry stored again with another string", "(S'uno'\np0\nS'dos'\np0\n0g0\nl.",
       Value::makeList({uno, dos})},
      {"a list entry stored again with a string", "((lp0\nS'dos'\np0\ng0\nl.",
       Value::makeList({Value::makeList(), dos, dos})},
      {"a string entry stored again with a list", "(S'uno'\np0\n0(lp0\ng0\nl.",
       Value::makeList({Value::makeList(), Value::makeList()})},
      {"a key that is not a plain number", "(S'uno'\np01\ng01\nl.", Value::makeList({uno, uno})},
      // The string is read again from its line, which ends in CR LF here.
      {"a string of a CR LF record", "(S'uno'\r\np0\r\ng0\r\nVdos\r\np1\r\ng1\r\nl.",
       Value::makeList({uno, uno, Value("dos"), Value("dos")})},
      // From the second name on, the value the first one read.
      {"a string named three times", "(S'uno'\np0\ng0\ng0\ng0\nl.", Value::makeList({uno, uno, uno, uno})},
      {"a text named three times, CR LF", "(Vdos\r\np0\r\ng0\r\ng0\r\ng0\r\nl.",
       Value::makeList({Value("dos"), Value("dos"), Value("dos"), Value("dos")})},
      {"a string named again, then its entry stored again with another string",
       "(S'uno'\np0\ng0\nS'dos'\np0\ng0\ng0\nl.", Value::makeList({uno, uno, dos, dos, dos})},
      {"a string named again, then its entry stored again with a list", "(S'uno'\np0\ng0\n0(lp0\ng0\nl.",
       Value::makeList({uno, Value::makeList(), Value::makeList()})},
      {"a string named again under a key that is not a plain number", "(S'uno'\np01\ng01\ng01\nl.",
       Value::makeList({uno, uno, uno})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t pos = 0;
    EXPECT_EQ(load(c.data, pos, kHost), c.expected);
    EXPECT_EQ(pos, c.data.size());
  }
}

// Every name of a string copies it: a small record naming one long string many times is refused
// past the bound, whether the string is still kept as read or already made.
TEST(PickleTest, AStringNamedPastTheCopyBoundIsRefused) {
  const std::string mib(std::size_t{1} << 20, 'a');
  for (const char* opcode : {"S", "V"}) {
    SCOPED_TRACE(opcode);
    const std::string string = std::string(opcode) + (opcode[0] == 'S' ? "'" + mib + "'" : mib) + "\np0\n";
    std::string names;
    for (int i = 0; i < 64; ++i) names += "g0\n0";
    std::size_t pos = 0;
    // 64 MiB copied: within the bound.
    EXPECT_NO_THROW(load("(" + string + names + "l.", pos, kHost));
    pos = 0;
    try {
      load("(" + string + names + "g0\nl.", pos, kHost);
      ADD_FAILURE() << "read without error";
    } catch (const ReadError& e) {
      EXPECT_EQ(e.fault(), ReadFault::TooLarge);
      EXPECT_NE(std::string(e.what()).find("repeats its strings beyond 64 MiB"), std::string::npos) << e.what();
    }
  }
}

// A list or dictionary named again is the same object, also when it changes after the second
// name (APPEND and SETITEM onto a value already shared); a string named again is a value of its
// own.
TEST(PickleTest, AContainerNamedTwiceThenChangedStaysOne) {
  std::size_t pos = 0;
  const Value listas = load("(lp0\n(lp1\nI1\naag1\nI2\naa.", pos, kHost);
  ASSERT_EQ(listas.list().size(), 2u);
  EXPECT_EQ(listas.list()[0].listPtr(), listas.list()[1].listPtr());
  EXPECT_EQ(listas.list()[0], Value::makeList({1, 2}));
  listas.list()[0].list().push_back(3);
  EXPECT_EQ(listas.list()[1].list().size(), 3u);

  pos = 0;
  const Value dicts = load("(lp0\n(dp1\nS'k'\np2\nI1\nsag1\nS'k'\np3\nI2\nsS'otra'\np4\nI3\nsa.", pos, kHost);
  ASSERT_EQ(dicts.list().size(), 2u);
  EXPECT_EQ(dicts.list()[0].dictPtr(), dicts.list()[1].dictPtr());
  EXPECT_EQ(dicts.list()[0], Value::makeDict({{Value::bytes("k"), 2}, {Value::bytes("otra"), 3}}));

  pos = 0;
  const Value textos = load("(S'un texto de m\\xe1s de quince letras'\np0\ng0\nl.", pos, kHost);
  textos.list()[0] = Value::bytes("otro");
  EXPECT_EQ(textos.list()[1], Value::bytes("un texto de m\xe1s de quince letras"));
}

// A record far larger than the fixtures, of every kind the reader builds: lists longer than the
// room first made for them, dictionaries past the size at which they are indexed, strings with
// escapes, instances whose attribute names are named again, lists shared by every row and nested
// far down. It reads back into what writes the same bytes, and its sharing is kept.
TEST(PickleTest, ALargeNestedRecordReadsBackAsWritten) {
  const Value comun = Value::makeList({Value::bytes("com\xfan"), 1.5});
  core::List filas;
  for (int i = 0; i < 1500; ++i) {
    const std::string n = std::to_string(i);
    Value anidada = Value::makeList({i});
    for (int d = 0; d < 20; ++d) anidada = Value::makeList({anidada, d});
    auto capa = std::make_shared<PickledObject>("hostlib", "Capa", PickledObject::Form::NewStyle);
    capa->set("nombreDeLaCapaExterior", Value::bytes("Capa 'exterior' \\ " + n));
    capa->set("espesorDeLaCapaEnMetros", 0.115 + i);
    auto diccionario = std::make_shared<Dict>();
    for (int k = 0; k < 12; ++k) diccionario->set(Value::bytes("clave " + std::to_string(k)), i * 12 + k);
    core::List fila = {Value("Cerramiento Año " + n + " €"),
                       Value::bytes("Muro de fachada\t\x80 " + n),
                       0.25 + i * 0.001,
                       Value::makeLong(i),
                       comun,
                       anidada,
                       Value(diccionario),
                       Value(core::ObjectPtr(capa)),
                       Value::makeTuple({Value::bytes("t"), i}),
                       Value::bytes("")};
    filas.push_back(Value::makeList(std::move(fila)));
  }
  const std::string data = dump(Value::makeList(std::move(filas)));
  std::size_t pos = 0;
  const Value leido = load(data, pos, kHost);
  EXPECT_EQ(pos, data.size());
  EXPECT_EQ(dump(leido), data);
  const core::List& leidas = leido.list();
  ASSERT_EQ(leidas.size(), 1500u);
  EXPECT_EQ(leidas[0].list()[4].listPtr(), leidas[1499].list()[4].listPtr());
  const core::HostObject& capa = leidas[1499].list()[7].object();
  EXPECT_EQ(capa.get("nombreDeLaCapaExterior"), Value::bytes("Capa 'exterior' \\ 1499"));
  EXPECT_EQ(capa.attributes().at(1).first, "espesorDeLaCapaEnMetros");
  EXPECT_EQ(leidas[1234].list()[6].dict().at(Value::bytes("clave 11")), Value(1234 * 12 + 11));
  EXPECT_EQ(leidas[7].list()[0], Value("Cerramiento Año 7 €"));
}

// SETITEM moves its key and value into the dictionary under them: a key set again keeps its first
// place and its first form (1, 1.0 and True are one key) and takes the last value, small or indexed
// and before or after a container was named twice (`g0` below); what is not a SETITEM onto a
// dictionary fails at its opcode, with the reason.
TEST(PickleTest, SetItemStoresIntoTheDictionaryUnderIt) {
  std::string indexed = "(dp0\n";
  for (int i = 0; i < 12; ++i) indexed += "S'k" + std::to_string(i) + "'\nI" + std::to_string(i) + "\ns";
  indexed += "S'k3'\nI99\ns.";
  std::string indexedRepr = "{";
  for (int i = 0; i < 12; ++i) indexedRepr += (i ? ", 'k" : "'k") + std::to_string(i) + "': " + (i == 3 ? "99" : std::to_string(i));
  indexedRepr += "}";
  const std::string numbers = "(dp0\nI1\nS'a'\nsS'b'\nI2\nsF1.0\nS'c'\nsI01\nS'd'\ns.";
  struct Case {
    const char* what;
    std::string data;
    std::string repr;
  };
  const std::vector<Case> cases = {
      {"a small dictionary", numbers, "{1: 'd', 'b': 2}"},
      {"an indexed dictionary", indexed, indexedRepr},
      // Once a container is named twice, a value replaced is kept aside until the end.
      {"a small dictionary, shared", "(lp0\ng0\n0" + numbers.substr(0, numbers.size() - 1) + "a.",
       "[{1: 'd', 'b': 2}]"},
      {"an indexed dictionary, shared", "(lp0\ng0\n0" + indexed.substr(0, indexed.size() - 1) + "a.",
       "[" + indexedRepr + "]"},
      {"a dictionary inside a dictionary", "(dp0\nS'a'\n(dp1\nS'b'\nI1\nssS'c'\nI2\ns.", "{'a': {'b': 1}, 'c': 2}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t pos = 0;
    EXPECT_EQ(toRepr(load(c.data, pos, kHost)), c.repr);
    EXPECT_EQ(pos, c.data.size());
  }

  struct Refused {
    const char* what;
    std::string data;
    std::string message;
  };
  const std::vector<Refused> refused = {
      {"onto a list", "(lp0\nI1\nI2\ns.", "SETITEM applies to a value that is not a dictionary"},
      {"two values only", "(dp0\nI1\ns.", "SETITEM finds too few values on the stack"},
      {"two values above the mark", "(dp0\n(I1\nI2\ns.", "SETITEM finds too few values on the stack"},
      {"a list as key", "(dp0\n(lp1\nI1\ns.", "unhashable dictionary key in the pickle record: list"},
      {"a tuple holding a list as key", "(dp0\n((lp1\ntI1\ns.", "unhashable dictionary key in the pickle record: tuple"},
      {"a class as key", "(dp0\nchostlib\nCapa\nI1\ns.", "uses the class hostlib.Capa as a value"},
      {"a class as value", "(dp0\nI1\nchostlib\nCapa\ns.", "uses the class hostlib.Capa as a value"},
      {"a list as key, shared", "(lp0\ng0\n0(dp1\n(lp2\nI1\ns.", "unhashable dictionary key in the pickle record: list"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    std::size_t pos = 0;
    try {
      load(c.data, pos, kHost);
      ADD_FAILURE() << "read without error";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(e.byte(), c.data.rfind('s')) << e.what();
    }
  }
}

// Arguments of every length up to past the first 32 bytes, ending in LF or CR LF, with bytes that
// differ from LF by one bit, read whole; an argument without its LF ends the record as truncated.
TEST(PickleTest, ArgumentsOfEveryLengthEndAtTheirLineEnd) {
  const std::string kFill = "ab\x8a\x0b\x09\xe1\x0e\x2a";
  for (const char* end : {"\n", "\r\n"}) {
    for (std::size_t n = 0; n <= 41; ++n) {
      SCOPED_TRACE(testing::Message() << "length " << n << (end[0] == '\r' ? " CR LF" : " LF"));
      std::string body;
      for (std::size_t i = 0; i < n; ++i) body += kFill[i % kFill.size()];
      // The string alone, then after a list's MARK so the line starts elsewhere in a word.
      const std::string data = "(S'" + body + "'" + end + "p0" + end + "S'" + body + "'" + end + "I" +
                               std::to_string(n) + end + "l.";
      std::size_t pos = 0;
      EXPECT_EQ(load(data, pos, kHost),
                Value::makeList({Value::bytes(body), Value::bytes(body), Value(static_cast<int>(n))}));
      EXPECT_EQ(pos, data.size());
      const std::string cut = "(S'" + body + "'";
      pos = 0;
      try {
        load(cut, pos, kHost);
        ADD_FAILURE() << "read without error";
      } catch (const ReadError& e) {
        EXPECT_EQ(e.fault(), ReadFault::Truncated);
        EXPECT_EQ(e.byte(), cut.size());
        EXPECT_NE(std::string(e.what()).find("inside the argument of the opcode at byte 1"), std::string::npos)
            << e.what();
      }
    }
  }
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
