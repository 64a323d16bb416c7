// Cascading delete and deep duplication of records.
#include <algorithm>
#include <unordered_set>

#include "core/diagnostics.hpp"
#include "orm/descarte.hpp"
#include "orm/model.hpp"
#include "orm/retiradas.hpp"

namespace orm {
namespace {

bool isKept(const Value& v) { return v.isReal() || v.isBytes() || v.isText() || v.isNull(); }

Value copyOf(const Value& v) { return isKept(v) ? v : core::deepCopy(v); }

// Named values for a child being duplicated along with `source`: those of the call, plus the
// child's links to `source` pointed at the copy, so the child's copy hangs from the copy.
Kwargs childKwargs(const Model& child, const Model* source, Model* copy, const Kwargs& kw) {
  Kwargs out = kw;
  for (const auto& link : child.cls().visibleLinks()) {
    if (findKwarg(kw, link.name)) continue;
    if (child.parent(link.name) == source) out.emplace_back(link.name, Value(copy));
  }
  return out;
}

// The records whose delete is under way on this thread. A list may hold a record that leads back
// to one being deleted (a project listing itself among the records its export refused): the delete
// under way takes care of it, and walking it again would never end.
thread_local std::unordered_set<const Model*> borrandose;

class EnBorrado {
 public:
  explicit EnBorrado(const Model* r) : r_(r), nuevo_(borrandose.insert(r).second) {}
  ~EnBorrado() {
    if (nuevo_) borrandose.erase(r_);
  }
  EnBorrado(const EnBorrado&) = delete;
  EnBorrado& operator=(const EnBorrado&) = delete;
  bool yaEnCurso() const { return !nuevo_; }

 private:
  const Model* r_;
  bool nuevo_;
};

// Whether the record attribute of that stored name is the value slot of a member declared through a
// handle that holds records by identity.
bool heldByIdentity(const ClassInfo& cls, std::string_view attrName) {
  if (!attrName.starts_with('_')) return false;
  const Resolved* r = cls.resolve(attrName.substr(1));
  return r && r->member->kind == Member::Kind::Field && r->member->handle && r->member->handle->heldByIdentity();
}

}  // namespace

bool Model::delete_(const ClassInfo* claseExclusionAscendente) {
  const EnBorrado enBorrado(this);
  if (enBorrado.yaEnCurso()) return true;
  const detail::Cascada cascada;
  Store::anotaEdicion();
  if (inRegistry()) cls_->registry()->remove(this);

  if (cls_->duplicarDescendientes()) {
    for (const std::string& name : getNombresAtributosInstancia()) {
      Value v = ownAttr(name);
      if (!v.isList()) continue;
      // A copy of the list: children are deleted while the record's list is walked.
      core::List children = v.list();
      // Only the record framework's own records are children, and only those a member holds as its
      // own: other records held in a list (a catalogue's products, the records a reference member
      // names) are shared and outlive the record.
      if (!heldByIdentity(*cls_, name))
        for (const Value& child : children)
          if (child.isRecord())
            if (auto* hijo = dynamic_cast<Model*>(child.record())) hijo->delete_(cls_);
      setOwnAttr(name, Value::makeList());
    }
  }

  for (const std::string& name : cls_->declaredNames()) {
    const Resolved* r = cls_->resolve(name);
    if (!r || r->member->kind != Member::Kind::Link) continue;  // value fields cannot be cleared
    Model* p = links_[static_cast<std::size_t>(r->slot)].parent;
    // The parent deleting its children empties its own list afterwards.
    if (p && &p->cls() == claseExclusionAscendente) continue;
    clearLink(*r->member->link, r->slot);
  }
  return true;
}

Model* Model::duplicar(const Kwargs& kw) {
  Model* copy = cls_->construct();
  bool descendants = cls_->duplicarDescendientes();

  for (const std::string& name : getNombresAtributosInstancia()) {
    Value v = ownAttr(name);
    // Records a member names by identity are no descendants: the copy names the same ones.
    if (heldByIdentity(*cls_, name)) {
      copy->setOwnAttr(name, v.isList() ? Value::makeList(core::List(v.list())) : v);
      continue;
    }
    if (v.isList()) {
      core::List items = v.list();
      auto list = std::make_shared<core::List>();
      copy->setOwnAttr(name, Value(list));
      if (!descendants) continue;
      for (const Value& e : items) {
        if (!e.isRecord()) {
          list->push_back(core::deepCopy(e));
          continue;
        }
        auto* child = static_cast<Model*>(e.record());
        try {
          child->duplicar(childKwargs(*child, this, copy, kw));
        } catch (const std::exception&) {
          core::reportDiagnostic("Problemas aplicando el método duplicar a:  " + std::string(child->className()));
        }
      }
    } else if (v.isRecord()) {
      auto* held = static_cast<Model*>(v.record());
      if (descendants) {
        Kwargs childKw{{"instanciaAscendente", Value(copy)}};
        for (auto& extra : childKwargs(*held, this, copy, {})) childKw.push_back(std::move(extra));
        copy->setOwnAttr(name, Value(held->duplicar(childKw)));
      } else {
        copy->setOwnAttr(name, v);
      }
    } else {
      copy->setOwnAttr(name, copyOf(v));
    }
  }

  for (const std::string& name : cls_->declaredNames()) {
    const Resolved* r = cls_->resolve(name);
    if (const Value* given = findKwarg(kw, name)) {
      copy->set(name, *given);
      continue;
    }
    if (r->member->kind == Member::Kind::Link) {
      // An unnamed link keeps the original's parent. A one-to-one parent keeps its one related
      // record (this one), so the copy only points at it.
      Model* p = links_[static_cast<std::size_t>(r->slot)].parent;
      if (r->member->link->kind() == LinkKind::OneToOne)
        copy->links_[static_cast<std::size_t>(r->slot)].parent = p;
      else
        copy->set(name, Value(p));
      continue;
    }
    copy->set(name, copyOf(value(name)));
  }
  return copy;
}

void discardMadeSince(Store::Mark made) noexcept {
  std::vector<Store::Held> hechos;
  try {
    hechos = Store::instance().madeSince(made);
  } catch (const std::exception& e) {
    core::reportDiagnostic(std::string("No se han podido listar los registros que hizo un paso fallido: ") + e.what());
    return;
  }
  for (auto it = hechos.rbegin(); it != hechos.rend(); ++it) {
    Model* r = it->record;
    Manager* registry = r->cls().registry();
    if (!registry || !registry->holds(r)) continue;
    try {
      registry->remove(r);
      for (const ClassInfo::VisibleLink& link : r->cls().visibleLinks())
        if (r->parent(link.name)) r->set(link.name, Value());
    } catch (const std::exception& e) {
      core::reportDiagnostic(std::string("No se ha podido retirar un registro de la clase ") +
                             std::string(r->className()) + " hecho por un paso fallido: " + e.what());
    }
  }
}

}  // namespace orm
