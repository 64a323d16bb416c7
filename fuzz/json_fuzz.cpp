// Fuzz target of the JSON text: what reads writes back and reads back equal. The first byte picks
// the mode: even, the rest is JSON text; odd, the rest is a byte text whose JSON form is written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.hpp"
#include "core/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest = fuzz::asText(data + 1, size - 1);
  core::Value v;
  if (data[0] % 2 == 0) {
    if (!fuzz::reads([&] { v = core::parseJson(rest); })) return 0;
  } else {
    v = core::Value::makeList({core::Value::bytes(std::string(rest)), core::Value(std::string(rest))});
  }
  std::string text;
  if (!fuzz::reads([&] { text = core::dumpJson(v); })) {
    fuzz::require(data[0] % 2 == 1, "a value read from JSON writes as JSON");
    return 0;
  }
  // A byte text is written as the UTF-8 text it holds, and reads back as that text.
  const core::Value expected = data[0] % 2 == 0 ? v : core::Value::makeList({std::string(rest), std::string(rest)});
  core::Value back;
  fuzz::require(fuzz::reads([&] { back = core::parseJson(text); }), "written JSON reads back", text);
  bool equal = false;
  fuzz::require(fuzz::reads([&] { equal = back == expected; }), "values read compare");
  fuzz::require(equal, "JSON read back equals what was written", text);
  fuzz::require(core::dumpJson(back) == text, "JSON written twice is the same text", text);
  return 0;
}
