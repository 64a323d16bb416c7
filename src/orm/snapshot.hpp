// A record's state kept before a step, and the step run all-or-nothing on it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value.hpp"
#include "orm/model.hpp"

namespace orm {

// What a record holds at one moment (its value slots, its parents, its plain attributes with the
// contents of its related lists, its place in its parents' lists) and how many records had been
// made. `restore` puts the record back as it was and deletes the records made since, latest first:
// a step that fails halfway leaves the record and the registries as they were.
class Snapshot {
 public:
  explicit Snapshot(Model& record);
  void restore() noexcept;

 private:
  // A list's contents, which a step may change in place. A list of records only (a related list,
  // as long as the record's children) is kept as their addresses: a snapshot of a project of 10^5
  // elements then copies 8 bytes an item, not a value each.
  struct Contents {
    std::vector<core::RecordBase*> records;
    std::optional<core::List> items;  // any other list, as it is
  };
  struct Plain {
    std::string name;
    Value value;
    std::optional<Contents> contents;
  };
  static Contents contentsOf(const core::List& items);
  static void restoreContents(core::List& items, const Contents& contents);
  Model& record_;
  std::vector<Model::Slot> fields_;
  std::vector<Model*> parents_;
  std::vector<Plain> plain_;
  // The record's place in its parents' related lists (a step moving the record away and back
  // changes it).
  struct Place {
    Value list;
    std::size_t index;
  };
  std::vector<Place> placesIn_;
  Store::Mark made_;
};

// Runs `step` on `record` all-or-nothing (see Snapshot); the error goes on to the caller.
template <class F>
decltype(auto) allOrNothing(Model& record, F&& step) {
  Snapshot before(record);
  try {
    return std::forward<F>(step)();
  } catch (...) {
    before.restore();
    throw;
  }
}

}  // namespace orm
