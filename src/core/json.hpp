// JSON text of values through nlohmann-json (ordered), written the way the original writes it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.hpp"

namespace core {

using Json = nlohmann::ordered_json;

// Null, bool, numbers, texts, byte texts (read as UTF-8), lists, tuples and dictionaries; dates,
// records and host objects are not JSON and throw TypeError. Dictionary keys that are numbers,
// bools or null become their JSON text, as the original's writer does.
Json toJson(const Value& v);
// JSON objects become dictionaries in document order; texts become texts.
Value fromJson(const Json& j);

// Characters outside ASCII are written as themselves, not escaped.
std::string dumpJson(const Value& v);
std::string dumpJson(const Json& j);
// Throws ValueError when the text is not JSON.
Value parseJson(std::string_view text);

// Text from outside the program (a server's answer, a record stored in a file) as the JSON
// library's value, or a discarded value (is_discarded) when it is not JSON, nests arrays and objects
// more than kMaxNesting deep or holds an integer beyond 64 bits: the library copies and compares
// its values by recursion, so a deeper text would take the stack with it. `problema`, when given,
// then says why, in Spanish, as a predicate ("no es JSON").
Json parseJsonDeFuera(std::string_view text, std::string* problema = nullptr);
// What parseJsonDeFuera refuses before the JSON library reads the text, said as its `problema`
// says it: nesting past kMaxNesting or an integer beyond the signed 64 bits, the first in the text;
// none when the text has neither. For a reader of outside JSON that parses it by other means.
std::optional<std::string> excesoDeFuera(std::string_view text);

}  // namespace core
