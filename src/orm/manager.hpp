// Class registries: the shared lists of live records and the queries over them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "orm/fields.hpp"

namespace orm {

class Model;

// A list of records shared by reference: the registry hands out its own list, and changes made
// through any holder are seen by all. Removing a record leaves a hole that is closed lazily, so a
// registry drops records in constant time (a cascade of thousands of deletes stays linear).
class RecordList {
 public:
  explicit RecordList(bool isRegistry = false);
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  std::size_t size() const noexcept { return items_.size() - holes_; }
  bool empty() const noexcept { return size() == 0; }
  Model* operator[](std::size_t i) const;
  Model* at(std::size_t i) const;  // throws IndexError naming the position and the records' class
  Model* front() const { return at(0); }
  Model* back() const;  // throws IndexError on an empty list
  bool contains(const Model* r) const noexcept;

  void push_back(Model* r);
  // Removes the first occurrence; false when the record is not in the list.
  bool remove(Model* r);
  void erase(std::size_t i);
  void clear();
  std::vector<Model*> snapshot() const;
  bool isRegistry() const noexcept { return isRegistry_; }
  // Whether this registry list knows the record's position (the record sits in it).
  bool tracks(const Model* r) const noexcept;

  class iterator {
   public:
    using value_type = Model*;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const RecordList* l, std::size_t i) : l_(l), i_(i) { skip(); }
    Model* operator*() const { return l_->items_[i_]; }
    iterator& operator++() {
      ++i_;
      skip();
      return *this;
    }
    iterator operator++(int) {
      iterator t = *this;
      ++*this;
      return t;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    void skip() {
      while (l_ && i_ < l_->items_.size() && !l_->items_[i_]) ++i_;
    }
    const RecordList* l_ = nullptr;
    std::size_t i_ = 0;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, items_.size()); }

  // The highest id among the records, or nullopt when empty (registries keep it cached).
  std::optional<std::int64_t> maxId() const;
  // Told by a record of this registry that its id changed.
  void idChanged(std::int64_t oldId, std::int64_t newId);

 private:
  void compact() const;
  void track(Model* r, std::size_t pos) const;
  void untrack(Model* r) const;

  mutable std::vector<Model*> items_;
  mutable std::size_t holes_ = 0;
  bool isRegistry_;
  // Records remember their registry list by address and serial, so a list that has been dropped
  // (and its address reused) is never mistaken for a live one.
  std::uint64_t serial_;
  mutable std::int64_t maxId_ = 0;
  mutable bool maxDirty_ = false;
};

using Records = std::shared_ptr<RecordList>;

// The class registry `objects`.
class Manager {
 public:
  Manager();

  // The registry's own list (not a copy): changing it changes the registry.
  const Records& all() const noexcept { return list_; }
  Model* first() const;  // null when empty
  Model* last() const;   // throws IndexError when empty
  // The records whose attributes equal every named value (a byte text is read as cp1252 first),
  // in ascending id order; with no named values, the registry's own list. A visited record without
  // one of the attributes makes the call fail.
  Records filter(const Kwargs& kw) const;
  // The one matching record, null when none; throws when several match.
  Model* get(const Kwargs& kw) const;

  // Gives the registry a new empty list; lists handed out before keep their records.
  void reset();
  // Numbers and registers a record under construction.
  std::int64_t nextId() const;
  void add(Model* r);
  bool holds(const Model* r) const noexcept;
  void remove(Model* r);

  // The original keeps this attribute and never sets it.
  const ClassInfo* model = nullptr;

 private:
  Records list_;
};

}  // namespace orm
