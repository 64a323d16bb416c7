// Cascading delete and deep duplication of records.
#include <algorithm>

#include "core/diagnostics.hpp"
#include "orm/model.hpp"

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

}  // namespace

bool Model::delete_(const ClassInfo* claseExclusionAscendente) {
  if (inRegistry()) cls_->registry()->remove(this);

  if (cls_->duplicarDescendientes()) {
    for (const std::string& name : getNombresAtributosInstancia()) {
      Value v = ownAttr(name);
      if (!v.isList()) continue;
      // A copy of the list: children are deleted while the record's list is walked.
      core::List children = v.list();
      for (const Value& child : children)
        if (child.isRecord()) static_cast<Model*>(child.record())->delete_(cls_);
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

Snapshot::Snapshot(Model& record)
    : record_(record), fields_(record.fields_), made_(Store::instance().size()) {
  parents_.reserve(record.links_.size());
  for (const Model::LinkSlot& slot : record.links_) {
    parents_.push_back(slot.parent);
    if (!slot.parent) continue;
    for (const Model::Plain& a : slot.parent->plain_) {
      if (!a.value.isList()) continue;
      const core::List& items = a.value.list();
      const bool holds = std::any_of(items.begin(), items.end(),
                                     [&](const Value& e) { return e.isRecord() && e.record() == &record; });
      const bool seen = std::any_of(listsIn_.begin(), listsIn_.end(),
                                    [&](const auto& l) { return &l.first.list() == &items; });
      if (holds && !seen) listsIn_.emplace_back(a.value, items);
    }
  }
  plain_.reserve(record.plain_.size());
  for (const Model::Plain& a : record.plain_)
    plain_.push_back({a.name, a.value, a.value.isList() ? std::optional<core::List>(a.value.list()) : std::nullopt});
}

void Snapshot::restore() noexcept {
  try {
    // What the step made goes first: deleting it takes it out of the lists it joined.
    Store& store = Store::instance();
    for (std::size_t i = store.size(); i > made_; --i) {
      Model* made = store.record(i - 1);
      if (made != &record_ && made->inRegistry()) made->delete_();
    }
    record_.fields_ = fields_;
    for (const ClassInfo::VisibleLink& link : record_.cls().visibleLinks()) {
      const auto slot = static_cast<std::size_t>(link.slot);
      if (slot < parents_.size() && record_.links_[slot].parent != parents_[slot])
        record_.set(link.name, parents_[slot] ? Value(parents_[slot]) : Value());
    }
    for (auto& [list, items] : listsIn_) list.list() = items;
    record_.plain_.clear();
    for (Plain& a : plain_) {
      if (a.items) a.value.list() = *a.items;
      record_.plain_.push_back({a.name, a.value});
    }
  } catch (const std::exception& e) {
    core::reportDiagnostic(std::string("Could not put a record of class ") + std::string(record_.className()) +
                   " back after a failed step: " + e.what());
  }
}

}  // namespace orm
