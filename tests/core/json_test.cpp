// JSON text of values.
#include "core/json.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/errors.hpp"

namespace core {
namespace {

// Reads the whole file in binary, so no byte is translated. A file that cannot be opened gives an
// empty text, on which the callers' substr(1) throws std::out_of_range while the table of cases is
// built.
std::string damaged(const std::string& name) {
  std::ifstream in(std::string(NV_TEST_DATA_DIR) + "/damaged/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The inner text sits under exactly depth arrays: nested(2, "7") gives [[7]].
std::string nested(std::size_t depth, std::string_view inner = "") {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(JsonTest, RoundTripKeepsKindsAndOrder) {
  // "b" goes in before "a", so an output that sorted its keys would fail here.
  Value v = Value::makeDict({{"b", 1}, {"a", 2.5}, {"t", "año"}, {"l", Value::makeList({true, Value()})}});
  std::string text = dumpJson(v);
  EXPECT_EQ(text, R"({"b":1,"a":2.5,"t":"año","l":[true,null]})");
  Value back = parseJson(text);
  EXPECT_EQ(back, v);
  EXPECT_TRUE(back.dict().at("b").isInt());
  EXPECT_TRUE(back.dict().at("a").isReal());
  EXPECT_EQ(back.dict().items()[0].first, Value("b"));
}

TEST(JsonTest, WholeRealsKeepTheirPoint) {
  // Without the ".0", 1.0 would be written as 1 and read back as an integer; 1e+16 needs no point
  // because its exponent already marks it as a real.
  EXPECT_EQ(dumpJson(Value::makeList({1.0, 0.1, 1e-05, 1e16})), "[1.0,0.1,1e-05,1e+16]");
}

TEST(JsonTest, KeysAndKindsThatAreNotJson) {
  // Scalar keys become texts, since JSON has no other keys; a tuple as key has no such text and is
  // refused below.
  EXPECT_EQ(dumpJson(Value::makeDict({{2, "a"}, {true, "b"}, {Value(), "c"}, {0.5, "d"}})),
            R"({"2":"a","true":"b","null":"c","0.5":"d"})");
  EXPECT_EQ(dumpJson(Value::makeTuple({1, 2})), "[1,2]");
  EXPECT_EQ(dumpJson(Value::bytes("a\xc3\xb1")), "\"añ\"");
  EXPECT_THROW(dumpJson(Value(Date{2020, 1, 1})), TypeError);
  // 0xf1 opens a sequence of four bytes in UTF-8, and here nothing follows it.
  EXPECT_THROW(dumpJson(Value::bytes("\xf1")), ValueError);  // byte texts must be UTF-8
  EXPECT_THROW(dumpJson(Value::makeDict({{Value::makeTuple({1}), 1}})), TypeError);
  EXPECT_THROW(parseJson("{"), FileError);
}

// {"a":{"a":... without its ends: the depth is refused before the text is found incomplete.
std::string objects(int depth) {
  std::string s;
  // Each level adds five bytes, so in objects(1001) the brace that passes the bound of 1000 is at
  // byte 5000, counted from zero.
  for (int i = 0; i < depth; ++i) s += "{\"a\":";
  return s;
}

// Texts the JSON library would have read wrongly, let its own exception out of, or recursed over
// past the stack. The damaged files hold a fuzzing mode byte before the JSON text.
TEST(JsonTest, HostileTextsFailWithOurErrorsAndNeverReadWrong) {
  struct Case {
    const char* what;
    std::string text;
    ErrorKind kind;
    std::string message;
  };
  // The text cut short has 11 bytes, so its byte 12 is the end, counted from one. Integers and
  // depth count from zero: in the row of "n" the minus sign is byte 6.
  const std::vector<Case> cases = {
      {"a number too large for a real", damaged("json-number-overflow.json").substr(1), ErrorKind::File,
       "the JSON text holds a number too large for a real"},
      {"a real past the largest", "[1e400]", ErrorKind::File, "the JSON text holds a number too large for a real"},
      {"a text cut short", R"({"a": [1, 2)", ErrorKind::File, "the JSON text is not well formed (byte 12)"},
      {"a word no JSON has", "[1, nada]", ErrorKind::File, "the JSON text is not well formed (byte "},
      {"an integer past 64 bits", damaged("json-integer-beyond-int64.json").substr(1), ErrorKind::File,
       "the JSON text holds the integer 18446744073709551615, which does not fit 64 bits (byte "},
      {"a negative integer past 64 bits", R"({"n": -9223372036854775809})", ErrorKind::File,
       "the JSON text holds the integer -9223372036854775809, which does not fit 64 bits (byte 6)"},
      {"10,000 nested arrays", damaged("json-nesting-10000.json").substr(1), ErrorKind::File,
       "the JSON text nests arrays and objects more than 1000 deep (byte 1000)"},
      {"1,001 nested objects", objects(1001), ErrorKind::File,
       "the JSON text nests arrays and objects more than 1000 deep (byte 5000)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      parseJson(c.text);
      ADD_FAILURE() << "read without error";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), c.kind);
      // Only the start is compared, so a row whose message stops at "(byte " leaves the offset
      // open.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
  }
}

TEST(JsonTest, ReadsTheLimitsExactly) {
  EXPECT_EQ(parseJson("[9223372036854775807, -9223372036854775808]"),
            Value::makeList({INT64_MAX, Value(static_cast<long long>(INT64_MIN))}));
  // Brackets inside texts are not nesting.
  EXPECT_EQ(parseJson(R"(["[[[\"{{"])"), Value::makeList({"[[[\"{{"}));
  // 1000 levels is the deepest text accepted; one more is refused, as the cases above show.
  Value deepest = parseJson(nested(1000, "7"));
  // The element lives inside the list being replaced, so it is copied into a new Value before the
  // assignment.
  for (int i = 0; i < 1000; ++i) deepest = Value(deepest.list().at(0));
  EXPECT_EQ(deepest, Value(7));
}

// A value that contains itself, or nests past the bound, is refused instead of overflowing the stack.
TEST(JsonTest, ValuesTooDeepOrContainingThemselvesAreRefused) {
  Value loop = Value::makeList();
  loop.list().push_back(loop);
  EXPECT_THROW(dumpJson(loop), ValueError);
  // Emptying the list ends the cycle before loop is destroyed.
  loop.list().clear();

  // Built by hand, because parseJson would refuse such a text before fromJson saw it. The
  // innermost array and its 1001 wrappings make 1002 levels.
  Json deep = Json::array();
  for (int i = 0; i < 1001; ++i) deep = Json::array({deep});
  EXPECT_THROW(fromJson(deep), ValueError);
  EXPECT_THROW(dumpJson(Value(std::string("\xff"))), ValueError);  // texts must be UTF-8
}

}  // namespace
}  // namespace core
