// JSON text of values.
#include "core/json.hpp"

#include <gtest/gtest.h>

#include "core/errors.hpp"

namespace core {
namespace {

TEST(JsonTest, RoundTripKeepsKindsAndOrder) {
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
  EXPECT_EQ(dumpJson(Value::makeList({1.0, 0.1, 1e-05, 1e16})), "[1.0,0.1,1e-05,1e+16]");
}

TEST(JsonTest, KeysAndKindsThatAreNotJson) {
  EXPECT_EQ(dumpJson(Value::makeDict({{2, "a"}, {true, "b"}, {Value(), "c"}, {0.5, "d"}})),
            R"({"2":"a","true":"b","null":"c","0.5":"d"})");
  EXPECT_EQ(dumpJson(Value::makeTuple({1, 2})), "[1,2]");
  EXPECT_EQ(dumpJson(Value::bytes("a\xc3\xb1")), "\"añ\"");
  EXPECT_THROW(dumpJson(Value(Date{2020, 1, 1})), TypeError);
  EXPECT_THROW(dumpJson(Value::bytes("\xf1")), ValueError);  // byte texts must be UTF-8
  EXPECT_THROW(dumpJson(Value::makeDict({{Value::makeTuple({1}), 1}})), TypeError);
  EXPECT_THROW(parseJson("{"), ValueError);
}

}  // namespace
}  // namespace core
