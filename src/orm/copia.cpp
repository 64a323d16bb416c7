// Deep copies of records that join no registry.
#include "orm/copia.hpp"

namespace orm {
namespace {

bool esRegistro(const Value& v) { return v.isRecord() && v.record() != nullptr; }

// A list that holds records is a related list: the framework keeps the children there.
bool esListaRelacionada(const Value& v) {
  if (!v.isList()) return false;
  for (const Value& e : v.list())
    if (esRegistro(e)) return true;
  return false;
}

Value copiaDeValor(const Value& v) {
  if (v.isReal() || v.isBytes() || v.isText() || v.isNull() || v.isBool() || v.isInt()) return v;
  return core::deepCopy(v);
}

}  // namespace

Model& CopiaAcotada::copia(const Model& original) {
  if (auto it = hechas_.find(&original); it != hechas_.end()) return *it->second;

  Model* hecha = nullptr;
  Model::construyendoCopia_ = true;
  try {
    hecha = original.cls().construct();
  } catch (...) {
    Model::construyendoCopia_ = false;
    throw;
  }
  if (Model::construyendoCopia_) {
    Model::construyendoCopia_ = false;
    throw core::InternalError("class " + original.cls().name() + " made a copy without building a record");
  }
  hechas_.emplace(&original, hecha);
  Store::anotaEdicion();

  // What the construction steps wrote is replaced by the original's values.
  hecha->id_ = original.id_;
  for (std::size_t i = 0; i < original.fields_.size(); ++i)
    hecha->fields_[i] = original.fields_[i] ? std::optional<Value>(copiaDeValor(*original.fields_[i])) : std::nullopt;
  for (Model::LinkSlot& slot : hecha->links_) slot = {};
  hecha->plain_.clear();
  std::vector<std::pair<std::string, const Model*>> relacionados;
  for (const Model::Plain& a : original.plain_) {
    if (esRegistro(a.value)) {
      relacionados.emplace_back(a.name, static_cast<const Model*>(a.value.record()));
      continue;
    }
    hecha->plain_.push_back({a.name, esListaRelacionada(a.value) ? Value::makeList() : copiaDeValor(a.value)});
  }

  for (const ClassInfo::VisibleLink& link : original.cls().visibleLinks()) {
    Model* padre = original.links_[static_cast<std::size_t>(link.slot)].parent;
    if (!padre) continue;
    if (alcance_(*padre)) {
      Model& suyo = copia(*padre);
      hecha->writeLink(*original.cls().resolve(link.name), Value(&suyo));
    } else if (link.decl->kind() == LinkKind::ForeignKey) {
      hecha->links_[static_cast<std::size_t>(link.slot)].parent = padre;
    }
  }

  // A related record within reach comes with its copy, which links back to this one.
  for (const auto& [nombre, registro] : relacionados)
    if (alcance_(*registro)) hecha->setPlain(nombre, Value(&copia(*registro)));
  return *hecha;
}

}  // namespace orm
