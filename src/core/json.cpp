// JSON text of values.
#include "core/json.hpp"

#include <charconv>
#include <optional>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace core {
namespace {

// The text a dictionary key takes in a JSON object, where only texts can be keys. Different keys
// can give the same text: the integer 1 and the text "1" both give "1". A real keeps its point, so
// 1.0 gives "1.0" and stays apart from them.
std::string keyText(const Value& k) {
  switch (k.kind()) {
    case Value::Kind::Text:
      return k.text();
    case Value::Kind::Bytes:
      return sanitizeUtf8(k.bytesData(), OnError::Strict);
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Bool:
      return k.asBool() ? "true" : "false";
    case Value::Kind::Int:
      return std::to_string(k.asInt());
    case Value::Kind::Real:
      return num::pyRepr(k.asReal());
    default:
      throw TypeError(std::string("a JSON object key is a text, a number, a flag or nothing, not a ") + k.typeName());
  }
}

// A value that contains itself has no last level, so this limit is also what ends the recursion
// over it.
[[noreturn]] void tooDeep() {
  throw ValueError("the value nests containers more than " + std::to_string(kMaxNesting) + " deep, or contains itself");
}

// What the JSON library would read wrongly or by deep recursion: nesting past kMaxNesting, and
// integers outside 64 bits (which it would wrap or turn into reals).
enum class Exceso { Anidamiento, Entero };
// `byte` counts from 0. `entero` is a view into the text that was scanned, so it is good only
// while that text lives; for an excess of nesting it is empty.
struct ExcesoEn {
  Exceso que;
  std::size_t byte;
  std::string_view entero;
};

// Finds the first excess in one pass, without recursion or memory that grows with the text. It is
// no check of the syntax: brackets of either kind count alike ("[}" closes) and malformed text
// passes, left for the parser to refuse.
std::optional<ExcesoEn> excesoDe(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The escaped character is skipped, so the quote in "a\"b" does not end the string and
      // brackets after it are still taken as text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Exactly kMaxNesting open containers pass and the next one is refused, the same limit as
      // the depth checks of toJsonAt and fromJsonAt.
      if (++depth > kMaxNesting) return ExcesoEn{Exceso::Anidamiento, i, {}};
    } else if (c == ']' || c == '}') {
      // A stray closing bracket leaves the depth at 0, as the unsigned count would wrap round
      // below it.
      if (depth > 0) --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i + 1;
      // Takes the whole run, so that "12e5" is seen as one real and not as the integer 12. It may
      // take a run that is no number, such as "1-2".
      while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.' || text[end] == 'e' ||
                                   text[end] == 'E' || text[end] == '+' || text[end] == '-'))
        ++end;
      const std::string_view token = text.substr(i, end - i);
      // Reals are left to the library, and one digit, with or without a minus, always fits.
      if (token.find_first_of(".eE") == std::string_view::npos && token.size() > 1 + (token[0] == '-')) {
        std::int64_t n = 0;
        auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), n);
        // 9223372036854775807 passes and 9223372036854775808 stops here. Other failures of
        // from_chars are the parser's to report.
        if (ec == std::errc::result_out_of_range) return ExcesoEn{Exceso::Entero, i, token};
      }
      // The loop's own step then lands on the first character after the token.
      i = end - 1;
    }
  }
  return std::nullopt;
}

// Checks what the JSON library would read wrongly or by deep recursion, before it reads.
void precheck(std::string_view text) {
  const std::optional<ExcesoEn> e = excesoDe(text);
  if (!e) return;
  if (e->que == Exceso::Anidamiento)
    throw FileError("the JSON text nests arrays and objects more than " + std::to_string(kMaxNesting) + " deep",
                    "byte " + std::to_string(e->byte));
  throw FileError("the JSON text holds the integer " + std::string(e->entero) + ", which does not fit 64 bits",
                  "byte " + std::to_string(e->byte));
}

// Declared ahead because toJson, outside the unnamed namespace, calls it before its definition.
Json toJsonAt(const Value& v, std::size_t depth);

Value fromJsonAt(const Json& j, std::size_t depth);

}  // namespace

// The depth is the number of containers around the value, none for the outermost.
Json toJson(const Value& v) { return toJsonAt(v, 0); }

Value fromJson(const Json& j) { return fromJsonAt(j, 0); }

namespace {

Json toJsonAt(const Value& v, std::size_t depth) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return v.asBool();
    case Value::Kind::Int:
      return v.asInt();
    case Value::Kind::Real:
      // A nan or an infinity is kept here as a real, but the library writes it as null.
      return v.asReal();
    case Value::Kind::Text:
      return v.text();
    case Value::Kind::Bytes:
      return sanitizeUtf8(v.bytesData(), OnError::Strict);
    case Value::Kind::List:
    case Value::Kind::Tuple: {
      // Checked before going down, so even an empty list is refused when kMaxNesting containers
      // already surround it.
      if (depth >= kMaxNesting) tooDeep();
      Json arr = Json::array();
      for (const Value& e : v.items()) arr.push_back(toJsonAt(e, depth + 1));
      return arr;
    }
    case Value::Kind::Dict: {
      if (depth >= kMaxNesting) tooDeep();
      Json obj = Json::object();
      // When two keys give the same text, the value met later replaces the earlier one, in the
      // earlier one's place.
      for (const auto& [k, e] : v.dict()) obj[keyText(k)] = toJsonAt(e, depth + 1);
      return obj;
    }
    default:
      throw TypeError(std::string("a ") + v.typeName() + " has no JSON form: " + toRepr(v));
  }
}

Value fromJsonAt(const Json& j, std::size_t depth) {
  switch (j.type()) {
    case Json::value_t::null:
      return Value();
    case Json::value_t::boolean:
      return j.get<bool>();
    case Json::value_t::number_integer:
      return j.get<std::int64_t>();
    // The library's parser gives integers without a minus this type, so a plain 5 comes this way
    // and -5 through the case above.
    case Json::value_t::number_unsigned: {
      const auto n = j.get<std::uint64_t>();
      // A value that came through parseJson was already checked by precheck; this covers a Json
      // obtained otherwise, where the cast below would turn 2^63 into a negative number.
      if (n > static_cast<std::uint64_t>(INT64_MAX))
        throw FileError("the JSON text holds the integer " + std::to_string(n) + ", which does not fit 64 bits");
      return static_cast<std::int64_t>(n);
    }
    case Json::value_t::number_float:
      return j.get<double>();
    case Json::value_t::string:
      return j.get<std::string>();
    case Json::value_t::array: {
      if (depth >= kMaxNesting) tooDeep();
      List items;
      items.reserve(j.size());
      for (const Json& e : j) items.push_back(fromJsonAt(e, depth + 1));
      return Value::makeList(std::move(items));
    }
    case Json::value_t::object: {
      if (depth >= kMaxNesting) tooDeep();
      auto d = std::make_shared<Dict>();
      for (const auto& [k, e] : j.items()) d->set(Value(k), fromJsonAt(e, depth + 1));
      return Value(d);
    }
    default:
      // A discarded value, such as parseJsonDeFuera returns on failure, ends here.
      throw FileError("the JSON text holds a value of no JSON kind");
  }
}

}  // namespace

std::string dumpJson(const Json& j) {
  try {
    // An indent of -1 writes everything on one line without blanks, as in {"a":1}; `strict` makes
    // bytes that are not UTF-8 throw instead of being replaced or dropped.
    return j.dump(-1, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::exception& e) {
    // A text that is not UTF-8 (the JSON form has no room for other bytes).
    (void)e;
    throw ValueError("the value holds a text that is not UTF-8, which the JSON form cannot hold");
  }
}

std::string dumpJson(const Value& v) { return dumpJson(toJson(v)); }

Value parseJson(std::string_view text) {
  Json j;
  // Must come before the parse: an integer beyond 64 bits would by then be a real, its exact
  // digits lost.
  precheck(text);
  try {
    j = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw FileError("the JSON text is not well formed", "byte " + std::to_string(e.byte));
  } catch (const Json::exception&) {
    // The only other failure of a read: a number too large for a real ("1e400").
    throw FileError("the JSON text holds a number too large for a real");
  }
  return fromJson(j);
}

// Uses the same scan as precheck but returns the reason instead of throwing it.
std::optional<std::string> excesoDeFuera(std::string_view text) {
  const std::optional<ExcesoEn> e = excesoDe(text);
  if (!e) return std::nullopt;
  return e->que == Exceso::Anidamiento ? "anida listas y objetos a más de " + std::to_string(kMaxNesting) + " niveles"
                                       : "tiene el número entero " + std::string(e->entero) + ", que no cabe en 64 bits";
}

Json parseJsonDeFuera(std::string_view text, std::string* problema) {
  // Each refusal goes through here. On success `problema` is not touched, so it keeps whatever the
  // caller had in it; is_discarded on the result is what tells failure.
  const auto descarta = [&](std::string porque) {
    if (problema) *problema = std::move(porque);
    return Json(Json::value_t::discarded);
  };
  if (std::optional<std::string> exceso = excesoDeFuera(text)) return descarta(std::move(*exceso));
  // With exceptions off, a failed parse returns a discarded value. That includes a number too
  // large for a real, so "1e400" is reported as "no es JSON" too.
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return descarta("no es JSON");
  return j;
}

}  // namespace core
