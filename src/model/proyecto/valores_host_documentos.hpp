// Host values in the Quenta exchange document: a value of the host's rows written as an element
// that names its kind, its items as child elements, and read back as the same value.
#pragma once

#include <string_view>

#include "core/value.hpp"
#include "core/xml.hpp"

namespace model::documentos {

// The child element that holds each item of a list or tuple.
inline constexpr std::string_view kItemValorHost = "Item";

// Writes `valor` into `e`: its kind in the attribute "type" ("none", "bool", "int", "long", "real",
// "text", "bytes", "list" or "tuple"), a scalar as the element's text (a real as the shortest text
// that reads back as it, a byte text as the cp1252 text it holds), each item of a list or tuple as
// an `Item` child in order. ValueError for a value the host's rows never hold (a dictionary, a date,
// a record or an object), a byte text that is not cp1252 or a nesting past core::kMaxNesting.
void escribeValorHost(core::xml::Element& e, const core::Value& valor);

// The value an element written so holds, its items read from the `Item` children in the namespace
// `ns`. FileError naming the element for a missing or unknown kind, a text its kind does not read,
// another child of a list or tuple, or a nesting past core::kMaxNesting.
core::Value leeValorHost(const core::xml::Element& e, std::string_view ns);

}  // namespace model::documentos
