// The lookups of the exchange-document import: paths with a prefix resolved through the import's
// prefix map, any depth or direct children, first match or all in document order, attribute values
// compared in code; and the three states of an element's text.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml.hpp"

namespace model::documentos {

// Prefix to namespace URI: "g" for the gbXML document, "d" for the Quenta document. Elements are
// matched by URI and local name, so a document may bind its namespace to any prefix or to none.
using Prefijos = std::map<std::string, std::string, std::less<>>;
// The map of the documents this system writes: "g" the gbXML 6.01 namespace, "d" ours.
Prefijos prefijosPropios();

// What a lookup finds of an element's text: no element, an element without character data before
// its first child or its end (also `<a></a>`), or an element with a text.
enum class EstadoTexto { SinElemento, SinTexto, ConTexto };
EstadoTexto estadoTexto(const core::xml::Element* e) noexcept;
// The text of an element found with a usable text: it has one, and it is not exactly one line
// feed. Blanks and indentation around a value are kept.
std::optional<std::string> textoUtil(const core::xml::Element* e);
// The element test of the import: found and holding at least one child element.
bool conHijos(const core::xml::Element* e) noexcept;

// The lookups over one prefix map. A path is a literal of the code, never text of a document:
// ".//p:Nombre" selects every element of that name at any depth below the start element (not the
// start element itself), "p:Nombre" its direct children only. Values a lookup compares (an `id`,
// say) are handed apart and compared in code.
class Busqueda {
 public:
  explicit Busqueda(Prefijos prefijos = prefijosPropios());

  const Prefijos& prefijos() const noexcept { return prefijos_; }
  // The URI of a prefix; an internal error naming the prefix when the map lacks it.
  const std::string& uri(std::string_view prefijo) const;

  // The first selected element in document order, or null.
  const core::xml::Element* primero(const core::xml::Element& desde, std::string_view ruta) const;
  // The first selected element whose attribute has exactly that value, or null. An element
  // without the attribute never matches.
  const core::xml::Element* primero(const core::xml::Element& desde, std::string_view ruta, std::string_view atributo,
                                    std::string_view valor) const;
  // Every selected element, in document order.
  std::vector<const core::xml::Element*> todos(const core::xml::Element& desde, std::string_view ruta) const;

 private:
  struct Ruta {
    const std::string* uri;
    std::string_view nombre;
    bool cualquierProfundidad;
  };
  Ruta resuelve(std::string_view ruta) const;

  Prefijos prefijos_;
};

}  // namespace model::documentos
