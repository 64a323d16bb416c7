// The import's lookups over the exchange documents.
#include "model/proyecto/busqueda_documentos.hpp"

#include <utility>

#include "core/errors.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/indice_documentos.hpp"

namespace model::documentos {

using core::xml::Element;

Prefijos prefijosPropios() {
  return {{"g", std::string(kNamespaceGbXML)}, {"d", std::string(kNamespaceQuenta)}};
}

EstadoTexto estadoTexto(const Element* e) noexcept {
  if (!e) return EstadoTexto::SinElemento;
  return e->text().empty() ? EstadoTexto::SinTexto : EstadoTexto::ConTexto;
}

// Passing the state test also proves `e` is not null, so the later `e->text()` calls need no check
// of their own. The second test refuses only a lone line feed: "\n  " is returned as it stands.
std::optional<std::string> textoUtil(const Element* e) {
  if (estadoTexto(e) != EstadoTexto::ConTexto || e->text() == "\n") return std::nullopt;
  return e->text();
}

bool conHijos(const Element* e) noexcept { return e && e->childCount() > 0; }

Busqueda::Busqueda(Prefijos prefijos) : prefijos_(std::move(prefijos)) {}

// The reference leads into `prefijos_`, so it lasts no longer than this object.
const std::string& Busqueda::uri(std::string_view prefijo) const {
  // The map's `std::less<>` lets `find` take the view directly, with no temporary string.
  auto it = prefijos_.find(prefijo);
  if (it == prefijos_.end())
    throw core::InternalError("documentos::Busqueda: el mapa de prefijos no tiene el prefijo «" + std::string(prefijo) +
                              "»");
  return it->second;
}

// The `Ruta` owns nothing: `uri` points into `prefijos_` and `nombre` is a view of the caller's
// path, so it must be used while both live. ".//g:Space" gives the URI of "g", the name "Space"
// and true; "g:Space" differs only in the false.
Busqueda::Ruta Busqueda::resuelve(std::string_view ruta) const {
  constexpr std::string_view kCualquiera = ".//";
  const bool cualquiera = ruta.starts_with(kCualquiera);
  if (cualquiera) ruta.remove_prefix(kCualquiera.size());
  const std::size_t dosPuntos = ruta.find(':');
  // One prefix and one name are required: "Space", ":Space", "g:", "g:Campus/g:Building" and
  // "g:Space[1]" all throw.
  if (dosPuntos == std::string_view::npos || dosPuntos == 0 || dosPuntos + 1 == ruta.size() ||
      ruta.find_first_of("/[@:", dosPuntos + 1) != std::string_view::npos)
    throw core::InternalError("documentos::Busqueda: la ruta «" + std::string(ruta) + "» no es un nombre con prefijo");
  return {&uri(ruta.substr(0, dosPuntos)), ruta.substr(dosPuntos + 1), cualquiera};
}

namespace {

bool es(const Element& e, const std::string& uri, std::string_view nombre) {
  // The local name first: it tells most elements apart, and the namespace URIs are long and shared.
  return e.localNameView() == nombre && e.namespaceUri() == uri;
}

// Depth first in document order, stopping at the first element `f` accepts.
template <class F>
const Element* buscaEnProfundidad(const Element& e, const F& f) {
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const Element& c = e.child(i);
    if (f(c)) return &c;
    // A child's whole subtree is searched before its next sibling, which keeps document order. The
    // recursion goes as deep as the elements are nested.
    if (const Element* hallado = buscaEnProfundidad(c, f)) return hallado;
  }
  return nullptr;
}

// The elements of that local name below `desde` when an index of it is in force; null otherwise,
// and when the index knows none of that name (an empty list then stands for it).
const std::vector<const Element*>* indexadosDesde(const Element& desde, std::string_view nombre) {
  // Static, because its address is returned. Callers take null as the order to walk the tree, so a
  // name the index lacks must give an empty list instead.
  static const std::vector<const Element*> ninguno;
  const IndicePorNombre* indice = IndicePorNombre::de(desde);
  if (!indice) return nullptr;
  const std::vector<const Element*>* hallados = indice->conNombre(nombre);
  return hallados ? hallados : &ninguno;
}

// Returns the first match in list order, so the list itself must be in document order.
template <class F>
const Element* primeroQue(const std::vector<const Element*>& elementos, const F& f) {
  for (const Element* e : elementos)
    if (f(*e)) return e;
  return nullptr;
}

}  // namespace

const Element* Busqueda::primero(const Element& desde, std::string_view ruta) const {
  const Ruta r = resuelve(ruta);
  // The index selects by local name alone, so its elements still go through this test for the
  // namespace.
  const auto acepta = [&](const Element& c) { return es(c, *r.uri, r.nombre); };
  if (r.cualquierProfundidad) {
    if (const std::vector<const Element*>* indexados = indexadosDesde(desde, r.nombre))
      return primeroQue(*indexados, acepta);
    return buscaEnProfundidad(desde, acepta);
  }
  for (std::size_t i = 0; i < desde.childCount(); ++i)
    if (acepta(desde.child(i))) return &desde.child(i);
  return nullptr;
}

const Element* Busqueda::primero(const Element& desde, std::string_view ruta, std::string_view atributo,
                                 std::string_view valor) const {
  const Ruta r = resuelve(ruta);
  const auto acepta = [&](const Element& c) {
    if (!es(c, *r.uri, r.nombre)) return false;
    // Read only once the name matches. An empty `valor` matches an attribute that is present and
    // empty, not a missing one.
    const std::optional<std::string> v = c.attribute(atributo);
    return v && *v == valor;
  };
  if (r.cualquierProfundidad) {
    if (const std::vector<const Element*>* indexados = indexadosDesde(desde, r.nombre))
      return primeroQue(*indexados, acepta);
    return buscaEnProfundidad(desde, acepta);
  }
  for (std::size_t i = 0; i < desde.childCount(); ++i)
    if (acepta(desde.child(i))) return &desde.child(i);
  return nullptr;
}

// The pointers lead into the tree of `desde` and must not outlive it. A malformed path or unknown
// prefix throws before the search starts.
std::vector<const Element*> Busqueda::todos(const Element& desde, std::string_view ruta) const {
  const Ruta r = resuelve(ruta);
  if (r.cualquierProfundidad) return descendientes(desde, *r.uri, r.nombre);
  return desde.children(*r.uri, r.nombre);
}

}  // namespace model::documentos
