// JSON text of values.
#include "core/json.hpp"

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace core {
namespace {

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
      throw TypeError("keys must be a string");
  }
}

}  // namespace

Json toJson(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return v.asBool();
    case Value::Kind::Int:
      return v.asInt();
    case Value::Kind::Real:
      return v.asReal();
    case Value::Kind::Text:
      return v.text();
    case Value::Kind::Bytes:
      return sanitizeUtf8(v.bytesData(), OnError::Strict);
    case Value::Kind::List:
    case Value::Kind::Tuple: {
      Json arr = Json::array();
      for (const Value& e : v.items()) arr.push_back(toJson(e));
      return arr;
    }
    case Value::Kind::Dict: {
      Json obj = Json::object();
      for (const auto& [k, e] : v.dict()) obj[keyText(k)] = toJson(e);
      return obj;
    }
    default:
      throw TypeError(toRepr(v) + " is not JSON serializable");
  }
}

Value fromJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return Value();
    case Json::value_t::boolean:
      return j.get<bool>();
    case Json::value_t::number_integer:
      return j.get<std::int64_t>();
    case Json::value_t::number_unsigned:
      return static_cast<std::int64_t>(j.get<std::uint64_t>());
    case Json::value_t::number_float:
      return j.get<double>();
    case Json::value_t::string:
      return j.get<std::string>();
    case Json::value_t::array: {
      List items;
      items.reserve(j.size());
      for (const Json& e : j) items.push_back(fromJson(e));
      return Value::makeList(std::move(items));
    }
    case Json::value_t::object: {
      auto d = std::make_shared<Dict>();
      for (const auto& [k, e] : j.items()) d->set(Value(k), fromJson(e));
      return Value(d);
    }
    default:
      throw TypeError("unsupported JSON value");
  }
}

std::string dumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::strict); }

std::string dumpJson(const Value& v) { return dumpJson(toJson(v)); }

Value parseJson(std::string_view text) {
  Json j;
  try {
    j = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw ValueError(std::string("No JSON object could be decoded: ") + e.what());
  }
  return fromJson(j);
}

}  // namespace core
