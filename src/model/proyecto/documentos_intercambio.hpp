// The namespaces and schema of the two exchange documents (gbXML 6.01 and its Quenta companion),
// shared by every writer and reader of them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/value.hpp"
#include "core/xml.hpp"

namespace model {

inline constexpr std::string_view kNamespaceGbXML = "http://www.gbxml.org/schema";
// Ours: every Quenta document the system writes or reads is in this namespace.
inline constexpr std::string_view kNamespaceQuenta = "urn:norvane:quenta";
inline constexpr std::string_view kNamespaceXhtml = "http://www.w3.org/1999/xhtml";
inline constexpr std::string_view kNamespaceXsi = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kNamespaceXsd = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view kUbicacionEsquemaGbXML =
    "http://www.gbxml.org/schema http://www.gbxml.org/schema/6-01/GreenBuildingXML_Ver6.01.xsd";

// Reading the documents. Elements are found by namespace and local name and compared by attribute
// value; no lookup expression is ever built from document text.
namespace documentos {

// The first direct child of that name, or null.
const core::xml::Element* hijo(const core::xml::Element& e, std::string_view ns, std::string_view nombre);
// The first direct child of that name; throws FileError naming the parent when there is none.
const core::xml::Element& hijoObligatorio(const core::xml::Element& e, std::string_view ns, std::string_view nombre);
// Every element of that name at any depth below `raiz`, in document order.
std::vector<const core::xml::Element*> descendientes(const core::xml::Element& raiz, std::string_view ns,
                                                     std::string_view nombre);
// The first element of that name at any depth below `raiz` whose attribute has that value, or null.
const core::xml::Element* buscarPorAtributo(const core::xml::Element& raiz, std::string_view ns,
                                            std::string_view nombre, std::string_view atributo, std::string_view valor);
// An element counts as holding a value when its text is neither empty nor a single line feed.
bool tieneValor(const core::xml::Element* e);
// The text read as a decimal number with a point, blanks around it ignored; FileError otherwise,
// also for "nan", "inf" and a magnitude beyond the reals: a measured quantity is always finite.
// The number is held to the 12 significant digits the documents are written with.
double numero(const core::xml::Element& e);

// What a reader says of an id that two elements of that name bear in the document of namespace
// `ns`: "El documento Quenta tiene dos elementos Opening con el id «Window_4»".
std::string textoIdRepetido(std::string_view ns, std::string_view nombre, std::string_view id);

// The elements of one document by their `id`, gathered in one pass, for readers that follow many
// cross-references (each layer of a construction names a layer, which names a material): looking
// each one up through the whole tree would make such a reading quadratic. The document must
// outlive the index.
class IndicePorId {
 public:
  explicit IndicePorId(const core::xml::Element& raiz);
  // What buscarPorAtributo(raiz, ns, nombre, "id", id) finds: the one such element below the root
  // (several alike count as one), or null. An id that two different elements of that name bear
  // names neither: FileError naming the document, the element and the id (see textoIdRepetido).
  const core::xml::Element* buscar(std::string_view ns, std::string_view nombre, std::string_view id) const;

 private:
  // The elements of each id in document order: most ids name one element, a few name one of
  // each of several kinds.
  struct Mismos {
    const core::xml::Element* primero;
    std::vector<const core::xml::Element*> resto;
  };
  std::unordered_map<std::string_view, Mismos> porId_;
};

// Writing. A child `tag` appended to `padre`, with its unit (attribute "unit") when one is given.
core::xml::Element& hijoConUnidad(core::xml::Element& padre, const char* tag, const char* unidad = nullptr);
// Whether a value is a number above zero: the writers give such areas only then.
bool positivo(const core::Value& v);
// Whether a value is a number not below zero: the writers give an efficiency or a fraction then,
// 0 included, which their readers take as the value it is (a negative one they refuse).
bool noNegativo(const core::Value& v);

}  // namespace documentos

}  // namespace model
