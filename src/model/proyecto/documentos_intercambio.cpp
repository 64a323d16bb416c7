// Reading helpers shared by every reader of the exchange documents.
#include "model/proyecto/documentos_intercambio.hpp"

#include <optional>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/indice_documentos.hpp"

namespace model::documentos {

using core::xml::Element;

const Element* hijo(const Element& e, std::string_view ns, std::string_view nombre) {
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const Element& c = e.child(i);
    if (c.localNameView() == nombre && c.namespaceUri() == ns) return &c;
  }
  return nullptr;
}

const Element& hijoObligatorio(const Element& e, std::string_view ns, std::string_view nombre) {
  if (const Element* c = hijo(e, ns, nombre)) return *c;
  std::string donde = e.localName();
  if (auto id = e.attribute("id")) donde += " «" + *id + "»";
  throw core::FileError("El elemento " + donde + " no tiene el elemento " + std::string(nombre));
}

namespace {
template <class F>
void recorrer(const Element& e, F&& f) {
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    f(e.child(i));
    recorrer(e.child(i), f);
  }
}
}  // namespace

namespace {
// The indexes in force, by root. Imports run on one thread each.
thread_local std::unordered_map<const Element*, const IndicePorNombre*> indices;
}  // namespace

IndicePorNombre::IndicePorNombre(const Element& raiz) : raiz_(raiz) {
  registrado_ = indices.try_emplace(&raiz_, this).second;
}

IndicePorNombre::~IndicePorNombre() {
  if (registrado_) indices.erase(&raiz_);
}

const IndicePorNombre* IndicePorNombre::de(const Element& raiz) noexcept {
  auto it = indices.find(&raiz);
  return it == indices.end() ? nullptr : it->second;
}

const std::vector<const Element*>* IndicePorNombre::conNombre(std::string_view nombre) const {
  if (!construido_) {
    recorrer(raiz_, [&](const Element& e) { porNombre_[e.localNameView()].push_back(&e); });
    construido_ = true;
  }
  auto it = porNombre_.find(nombre);
  return it == porNombre_.end() ? nullptr : &it->second;
}

std::vector<const Element*> descendientes(const Element& raiz, std::string_view ns, std::string_view nombre) {
  std::vector<const Element*> out;
  if (const IndicePorNombre* indice = IndicePorNombre::de(raiz)) {
    if (const auto* todos = indice->conNombre(nombre))
      for (const Element* e : *todos)
        if (e->namespaceUri() == ns) out.push_back(e);
    return out;
  }
  recorrer(raiz, [&](const Element& c) {
    if (c.localNameView() == nombre && c.namespaceUri() == ns) out.push_back(&c);
  });
  return out;
}

const Element* buscarPorAtributo(const Element& raiz, std::string_view ns, std::string_view nombre,
                                 std::string_view atributo, std::string_view valor) {
  for (const Element* e : descendientes(raiz, ns, nombre))
    if (auto v = e->attribute(atributo); v && *v == valor) return e;
  return nullptr;
}

Element& hijoConUnidad(Element& padre, const char* tag, const char* unidad) {
  return unidad ? padre.append(tag, {{"unit", unidad}}) : padre.append(tag);
}

bool positivo(const core::Value& v) { return v.isNumber() && v.asReal() > 0.0; }

bool noNegativo(const core::Value& v) { return v.isNumber() && v.asReal() >= 0.0; }

bool tieneValor(const Element* e) { return e && !e->text().empty() && e->text() != "\n"; }

double numero(const Element& e) {
  // Held as the documents' writers write it, to 12 significant digits: a value worked out from
  // others (an area from its sides) is then the same in a pair read and in the pair written from it.
  if (const std::optional<double> d = core::num::parseFiniteRealAsStr(e.text())) return *d;
  throw core::FileError("El elemento " + e.localName() + " no contiene un número: «" + e.text() + "»");
}

IndicePorId::IndicePorId(const Element& raiz) {
  recorrer(raiz, [&](const Element& e) {
    // The id as the element holds it: the key lives as long as the document.
    for (const auto& [nombre, valor] : e.attributes()) {
      if (nombre != "id") continue;
      auto [it, nuevo] = porId_.try_emplace(valor, Mismos{&e, {}});
      if (!nuevo) it->second.resto.push_back(&e);
      break;
    }
  });
}

namespace {

std::string nombreDocumento(std::string_view ns) {
  if (ns == kNamespaceGbXML) return "gbXML";
  if (ns == kNamespaceQuenta) return "Quenta";
  return "del espacio de nombres «" + std::string(ns) + "»";
}

// The same element: name, attributes, text and children alike (a record written once for each of
// the elements that share it, as a layer's material is).
bool mismo(const Element& a, const Element& b) {
  if (a.localNameView() != b.localNameView() || a.namespaceUri() != b.namespaceUri() ||
      a.attributes() != b.attributes() || a.text() != b.text() || a.childCount() != b.childCount())
    return false;
  for (std::size_t i = 0; i < a.childCount(); ++i)
    if (!mismo(a.child(i), b.child(i))) return false;
  return true;
}

}  // namespace

std::string textoIdRepetido(std::string_view ns, std::string_view nombre, std::string_view id) {
  return "El documento " + nombreDocumento(ns) + " tiene dos elementos " + std::string(nombre) + " con el id «" +
         std::string(id) + "»";
}

const Element* IndicePorId::buscar(std::string_view ns, std::string_view nombre, std::string_view id) const {
  auto it = porId_.find(id);
  if (it == porId_.end()) return nullptr;
  const auto es = [&](const Element* e) { return e->localNameView() == nombre && e->namespaceUri() == ns; };
  const Element* hallado = es(it->second.primero) ? it->second.primero : nullptr;
  for (const Element* e : it->second.resto) {
    if (!es(e)) continue;
    if (!hallado) {
      hallado = e;
      continue;
    }
    // Which of two different ones a reference means the document does not say: taking the first
    // would give one element's record to another.
    if (!mismo(*hallado, *e)) throw core::FileError(textoIdRepetido(ns, nombre, id));
  }
  return hallado;
}

}  // namespace model::documentos
