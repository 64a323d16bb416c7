// A record's state kept before a step and put back when the step fails.
#include "orm/snapshot.hpp"

#include <algorithm>

#include "core/diagnostics.hpp"

namespace orm {

Snapshot::Contents Snapshot::contentsOf(const core::List& items) {
  Snapshot::Contents c;
  c.records.reserve(items.size());
  for (const Value& v : items) {
    if (!v.isRecord()) {
      c.records.clear();
      c.records.shrink_to_fit();
      c.items = items;
      return c;
    }
    c.records.push_back(v.record());
  }
  return c;
}

void Snapshot::restoreContents(core::List& items, const Contents& c) {
  if (c.items) {
    items = *c.items;
    return;
  }
  items.assign(c.records.begin(), c.records.end());
}

Snapshot::Snapshot(Model& record) : record_(record), fields_(record.fields_.begin(), record.fields_.end()), made_(Store::instance().mark()) {
  parents_.reserve(record.links_.size());
  for (const Model::LinkSlot& slot : record.links_) parents_.push_back(slot.parent);
  // The record's place in each parent's related list, found from the end (a record read just after
  // being linked is its list's last): only its place is kept, not the list, so that a snapshot
  // costs the same whatever the size of its parents' lists.
  for (const ClassInfo::VisibleLink& link : record.cls().visibleLinks()) {
    const Model::LinkSlot& slot = record.links_[static_cast<std::size_t>(link.slot)];
    if (!slot.parent || link.decl->kind() != LinkKind::ForeignKey) continue;
    const Value* list = slot.parent->findPlain(link.decl->relatedListName());
    if (!list || !list->isList()) continue;
    const core::List& items = list->list();
    const bool seen =
        std::any_of(placesIn_.begin(), placesIn_.end(), [&](const Place& p) { return &p.list.list() == &items; });
    if (seen) continue;
    for (std::size_t i = items.size(); i > 0; --i)
      if (items[i - 1].isRecord() && items[i - 1].record() == &record) {
        placesIn_.push_back({*list, i - 1});
        break;
      }
  }
  plain_.reserve(record.plain_.size());
  for (const Model::Plain& a : record.plain_) {
    plain_.push_back({a.name, a.value, std::nullopt});
    if (a.value.isList()) plain_.back().contents = contentsOf(a.value.list());
  }
}

void Snapshot::restore() noexcept {
  try {
    Store::anotaEdicion();
    // What the step made goes first: deleting it takes it out of the lists it joined.
    const std::vector<Store::Held> hechos = Store::instance().madeSince(made_);
    for (auto it = hechos.rbegin(); it != hechos.rend(); ++it)
      if (it->record != &record_ && it->record->inRegistry()) it->record->delete_();
    std::copy(fields_.begin(), fields_.end(), record_.fields_.begin());
    for (const ClassInfo::VisibleLink& link : record_.cls().visibleLinks()) {
      const auto slot = static_cast<std::size_t>(link.slot);
      if (slot < parents_.size() && record_.links_[slot].parent != parents_[slot])
        record_.set(link.name, parents_[slot] ? Value(parents_[slot]) : Value());
    }
    for (Place& place : placesIn_) {
      core::List& items = place.list.list();
      std::size_t j = items.size();
      while (j > 0 && !(items[j - 1].isRecord() && items[j - 1].record() == &record_)) --j;
      if (j > 0 && j - 1 == place.index) continue;
      if (j > 0) items.erase(items.begin() + static_cast<std::ptrdiff_t>(j - 1));
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(place.index, items.size())), Value(&record_));
    }
    record_.plain_.clear();
    for (Plain& a : plain_) {
      if (a.contents) restoreContents(a.value.list(), *a.contents);
      record_.plain_.push_back({a.name, a.value});
    }
  } catch (const std::exception& e) {
    core::reportDiagnostic(std::string("No se ha podido devolver a su estado un registro de la clase ") +
                           std::string(record_.className()) + " tras un paso fallido: " + e.what());
  }
}

}  // namespace orm
