// Host values written into the Quenta document as typed elements and read back.
#include "model/proyecto/valores_host_documentos.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace model::documentos {

using core::Value;
using core::xml::Element;

namespace {

// Turns a host value into a typed XML element and back. Writing and reading are two recursive
// walks, `escribe` and `lee`, that share one table of kind names, so each text put in the "type"
// attribute is one the reader knows. Both start at depth 0 and add one per level of list or tuple.
// A value that cannot be written raises ValueError, a document that cannot be read raises
// FileError, and InternalError marks a kind that the table or the reading switch does not cover.
enum class Tipo : std::uint8_t { Nulo, Logico, Entero, Largo, Real, Texto, Bytes, Lista, Tupla };

struct TextoTipo {
  Tipo tipo;
  std::string_view texto;
};
// Searched in both directions, by kind when writing and by text when reading. A new `Tipo` needs a
// row here, or `texto` throws on it and `tipoDe` never yields it.
constexpr TextoTipo kTipos[] = {
    {Tipo::Nulo, "none"},   {Tipo::Logico, "bool"},  {Tipo::Entero, "int"},  {Tipo::Largo, "long"}, {Tipo::Real, "real"},
    {Tipo::Texto, "text"},  {Tipo::Bytes, "bytes"},  {Tipo::Lista, "list"},  {Tipo::Tupla, "tuple"},
};
constexpr std::string_view kAtributoTipo = "type";
// The host's own spelling of its two truth values.
constexpr std::string_view kVerdadero = "True";
constexpr std::string_view kFalso = "False";

std::string_view texto(Tipo t) {
  for (const TextoTipo& k : kTipos)
    if (k.tipo == t) return k.texto;
  throw core::InternalError("model::documentos::escribeValorHost: a kind of host value without its text");
}

// The match is exact, so "Int" or an empty text gives nullopt, which `lee` turns into a FileError
// naming the element.
std::optional<Tipo> tipoDe(std::string_view t) {
  for (const TextoTipo& k : kTipos)
    if (k.texto == t) return k.tipo;
  return std::nullopt;
}

// Fills `e` as it goes and sets the type attribute last, so an exception can leave the element
// with text or items but no kind. The outermost value has depth 0 and its items depth 1; depth
// kMaxNesting is still accepted and the next one throws.
void escribe(Element& e, const Value& v, std::size_t profundidad) {
  if (profundidad > core::kMaxNesting)
    throw core::ValueError("un valor anidado más de " + std::to_string(core::kMaxNesting) + " niveles");
  // A null keeps this initial kind and sets no text: the attribute alone tells it apart from an
  // empty text.
  Tipo tipo = Tipo::Nulo;
  switch (v.kind()) {
    case Value::Kind::Null:
      break;
    case Value::Kind::Bool:
      tipo = Tipo::Logico;
      e.setText(std::string(v.asBool() ? kVerdadero : kFalso));
      break;
    case Value::Kind::Int:
      // The long mark travels in the kind, since the digits of an int and a long are written
      // alike.
      tipo = v.isLong() ? Tipo::Largo : Tipo::Entero;
      e.setText(core::num::pyStr(v.asInt()));
      break;
    case Value::Kind::Real:
      tipo = Tipo::Real;
      e.setText(core::num::pyRepr(v.asReal()));
      break;
    case Value::Kind::Text:
      tipo = Tipo::Texto;
      e.setText(v.text());
      break;
    case Value::Kind::Bytes:
      tipo = Tipo::Bytes;
      // Strict makes a byte without a cp1252 character fail here instead of being replaced, which
      // would read back as different bytes.
      e.setText(core::decodeCp1252(v.bytesData(), core::OnError::Strict));
      break;
    case Value::Kind::List:
    case Value::Kind::Tuple:
      tipo = v.isList() ? Tipo::Lista : Tipo::Tupla;
      for (const Value& item : v.items()) escribe(e.append(std::string(kItemValorHost)), item, profundidad + 1);
      break;
    default:
      throw core::ValueError("un valor de tipo " + v.typeName() + ", que las filas de Tarvo no tienen");
  }
  e.setAttribute(kAtributoTipo, std::string(texto(tipo)));
}

std::string nombreDe(const Element& e) {
  std::string nombre = e.localName();
  if (auto id = e.attribute("id")) nombre += " «" + *id + "»";
  return nombre;
}

// Being noreturn, it can end a case of the switch in `lee` without a return or break after it.
[[noreturn]] void noLee(const Element& e, std::string_view tipo) {
  throw core::FileError("El elemento " + nombreDe(e) + " del documento Quenta no da un valor «" + std::string(tipo) +
                        "»: «" + e.text() + "»");
}

Value lee(const Element& e, std::string_view ns, std::size_t profundidad) {
  if (profundidad > core::kMaxNesting)
    throw core::FileError("El elemento " + nombreDe(e) + " del documento Quenta anida más de " +
                          std::to_string(core::kMaxNesting) + " niveles de valores");
  const std::optional<std::string> t = e.attribute(kAtributoTipo);
  // A missing attribute and an unknown text both end as nullopt; the message below tells them
  // apart by `t`. Past that check `t` is set, so the later `*t` are valid.
  const std::optional<Tipo> tipo = t ? tipoDe(*t) : std::nullopt;
  if (!tipo)
    throw core::FileError("El elemento " + nombreDe(e) + " del documento Quenta no da el tipo de su valor" +
                          (t ? " sino «" + *t + "»" : std::string()));
  // Child elements belong to lists and tuples only; under a scalar they would otherwise be dropped
  // unnoticed.
  if (*tipo != Tipo::Lista && *tipo != Tipo::Tupla && e.childCount() > 0)
    throw core::FileError("El elemento " + nombreDe(e) + " del documento Quenta tiene elementos dentro de un valor «" +
                          *t + "»");
  switch (*tipo) {
    case Tipo::Nulo:
      if (!e.text().empty()) noLee(e, *t);
      return Value();
    case Tipo::Logico:
      // Just the two exact spellings are read: "true" or "1" ends in `noLee`, which also keeps
      // control from running on into the integer case.
      if (e.text() == kVerdadero) return Value(true);
      if (e.text() == kFalso) return Value(false);
      noLee(e, *t);
    case Tipo::Entero:
    case Tipo::Largo: {
      // Int and long share the same 64-bit parse; the kind alone decides which of the two is
      // rebuilt.
      const std::optional<std::int64_t> n = core::num::parseInt(e.text());
      if (!n) noLee(e, *t);
      return *tipo == Tipo::Largo ? Value::makeLong(*n) : Value(static_cast<long long>(*n));
    }
    case Tipo::Real: {
      const std::optional<double> x = core::num::parseReal(e.text());
      if (!x) noLee(e, *t);
      return Value(*x);
    }
    case Tipo::Texto:
      return Value(e.text());
    case Tipo::Bytes:
      // A character outside cp1252 raises ValueError in the encoder; it is rethrown as FileError
      // so that the caller gets the document's error, with the element named.
      try {
        return Value::bytes(core::encodeCp1252(e.text(), core::OnError::Strict));
      } catch (const core::ValueError&) {
        throw core::FileError("El elemento " + nombreDe(e) +
                              " del documento Quenta da un texto de Tarvo con caracteres que Tarvo no puede guardar: «" +
                              e.text() + "»");
      }
    case Tipo::Lista:
    case Tipo::Tupla: {
      core::List items;
      for (std::size_t i = 0; i < e.childCount(); ++i) {
        const Element& c = e.child(i);
        // Name and namespace must both match. A foreign child is an error rather than skipped,
        // because skipping it would shorten the list and shift its items.
        if (c.localNameView() != kItemValorHost || c.namespaceUri() != ns)
          throw core::FileError("El elemento " + nombreDe(e) + " del documento Quenta tiene un elemento " +
                                c.localName() + " entre los de su valor «" + *t + "»");
        items.push_back(lee(c, ns, profundidad + 1));
      }
      // Without children the loop adds nothing, and the result is an empty list or tuple, not a
      // null.
      return *tipo == Tipo::Lista ? Value::makeList(std::move(items)) : Value::makeTuple(std::move(items));
    }
  }
  throw core::InternalError("model::documentos::leeValorHost: a kind of host value without its reading");
}

}  // namespace

void escribeValorHost(Element& e, const Value& valor) { escribe(e, valor, 0); }

Value leeValorHost(const Element& e, std::string_view ns) { return lee(e, ns, 0); }

}  // namespace model::documentos
