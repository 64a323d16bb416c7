// Class registries and record lists.
#include "orm/manager.hpp"

#include <algorithm>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "orm/model.hpp"

namespace orm {
namespace {

// Names the class of the records held, as a list does not know the member it serves.
std::string pastTheEnd(std::size_t i, const std::vector<Model*>& items) {
  if (items.empty()) return "position " + std::to_string(i) + " of an empty record list";
  return "position " + std::to_string(i) + " is past the end of a record list of size " + std::to_string(items.size()) +
         " (class " + std::string(items.front()->className()) + ")";
}

}  // namespace

RecordList::RecordList(bool isRegistry) : isRegistry_(isRegistry) {
  // Each list gets its own number, starting at 1. A record's mark stores it beside the list's
  // address, so a mark left by a destroyed list does not match a later list allocated at the same
  // address.
  static std::uint64_t serials = 0;
  serial_ = ++serials;
}

// Answers from the record's own mark, without a search; for a plain list it is always false, so
// callers there fall back to scanning.
bool RecordList::tracks(const Model* r) const noexcept {
  return isRegistry_ && r->regList_ == this && r->regSerial_ == serial_;
}

void RecordList::track(Model* r, std::size_t pos) const {
  if (!isRegistry_) return;
  r->regList_ = this;
  r->regSerial_ = serial_;
  r->regPos_ = pos;
}

void RecordList::untrack(Model* r) const {
  if (tracks(r)) r->regList_ = nullptr;
}

// Closes the holes removal leaves, keeping the order and rewriting tracked positions. Indexes
// taken before a removal may name another record afterwards.
void RecordList::compact() const {
  if (holes_ == 0) return;
  std::size_t w = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Model* r = items_[i];
    if (!r) continue;
    items_[w] = r;
    // A record listed twice (only by outside appends) keeps the position of its first entry.
    if (tracks(r) && r->regPos_ == i) r->regPos_ = w;
    ++w;
  }
  items_.resize(w);
  holes_ = 0;
}

Model* RecordList::operator[](std::size_t i) const {
  compact();
  return items_[i];
}

Model* RecordList::at(std::size_t i) const {
  compact();
  if (i >= items_.size()) throw core::IndexError(pastTheEnd(i, items_));
  return items_[i];
}

Model* RecordList::back() const {
  compact();
  if (items_.empty()) throw core::IndexError(pastTheEnd(0, items_));
  return items_.back();
}

bool RecordList::contains(const Model* r) const noexcept {
  if (!r) return false;
  if (tracks(r)) return true;
  return std::find(items_.begin(), items_.end(), r) != items_.end();
}

// A record already tracked keeps its earlier position. The first record sets the maximum by
// itself, so an old maximum cannot outlive an emptied list; a dirty maximum is left for maxId() to
// recount.
void RecordList::push_back(Model* r) {
  if (!r) throw core::TypeError("a record list holds records only");
  bool tracked = tracks(r);
  items_.push_back(r);
  if (!tracked) track(r, items_.size() - 1);
  if (isRegistry_ && !maxDirty_) maxId_ = size() == 1 ? r->id() : std::max(maxId_, r->id());
}

bool RecordList::remove(Model* r) {
  std::size_t pos;
  if (r && tracks(r) && r->regPos_ < items_.size() && items_[r->regPos_] == r) {
    pos = r->regPos_;
  } else {
    // A null argument could match a hole here, hence the test of r before the result is used.
    auto it = std::find(items_.begin(), items_.end(), r);
    if (!r || it == items_.end()) return false;
    pos = static_cast<std::size_t>(it - items_.begin());
  }
  // Leaving a hole keeps the other records' stored positions valid. With 60 slots the 33rd hole
  // triggers compaction; with 100 slots it takes the 51st.
  items_[pos] = nullptr;
  ++holes_;
  untrack(r);
  if (isRegistry_ && r->id() >= maxId_) maxDirty_ = true;
  // Close the holes once they outnumber the records, keeping removal amortised constant.
  if (holes_ > 32 && holes_ > items_.size() / 2) compact();
  return true;
}

void RecordList::erase(std::size_t i) { remove(at(i)); }

void RecordList::clear() {
  for (Model* r : items_)
    if (r) untrack(r);
  items_.clear();
  holes_ = 0;
  maxId_ = 0;
  maxDirty_ = false;
}

std::vector<Model*> RecordList::snapshot() const {
  compact();
  return items_;
}

std::optional<std::int64_t> RecordList::maxId() const {
  if (empty()) return std::nullopt;
  // A plain list is scanned at every call; a registry only after its highest id was removed or
  // lowered.
  if (!isRegistry_ || maxDirty_) {
    std::int64_t m = 0;
    bool first = true;
    for (Model* r : *this) {
      m = first ? r->id() : std::max(m, r->id());
      first = false;
    }
    if (isRegistry_) {
      maxId_ = m;
      maxDirty_ = false;
    }
    return m;
  }
  return maxId_;
}

// With a maximum of 5, changing 2 to 9 raises it to 9, changing 5 to 3 marks it dirty since
// another record may now be highest, and changing 2 to 3 leaves it alone.
void RecordList::idChanged(std::int64_t oldId, std::int64_t newId) {
  if (maxDirty_) return;
  if (newId >= maxId_)
    maxId_ = newId;
  else if (oldId >= maxId_)
    maxDirty_ = true;
}

Manager::Manager() : list_(std::make_shared<RecordList>(true)) {}

Model* Manager::first() const { return list_->empty() ? nullptr : list_->front(); }

// Throws IndexError on an empty registry, where first() returns null.
Model* Manager::last() const { return list_->back(); }

// Without names the result is the registry's live list, so later additions and removals show in
// it; otherwise it is a separate list ordered by id.
Records Manager::filter(const Kwargs& kw) const {
  if (kw.empty()) return list_;
  // Byte texts are the host's cp1252; the records hold text.
  Kwargs wanted = kw;
  for (auto& [name, v] : wanted)
    if (v.isBytes()) v = Value(core::decodeCp1252(v.bytesData(), core::OnError::Ignore));
  auto out = std::make_shared<RecordList>();
  bool sorted = true;
  std::int64_t lastId = 0;
  for (Model* r : *list_) {
    bool match = true;
    for (const auto& [name, v] : wanted) {
      // A record that lacks the attribute fails the call; one already ruled out by an earlier
      // name is not looked at again, as the original filters name by name.
      if (!(r->value(name) == v)) {
        match = false;
        break;
      }
    }
    if (!match) continue;
    // Sorting is needed only if ids fall along the way: 1, 4, 3 clears the flag at 3.
    if (!out->empty() && r->id() < lastId) sorted = false;
    lastId = r->id();
    out->push_back(r);
  }
  if (!sorted) {
    auto items = out->snapshot();
    std::stable_sort(items.begin(), items.end(), [](Model* a, Model* b) { return a->id() < b->id(); });
    out = std::make_shared<RecordList>();
    for (Model* r : items) out->push_back(r);
  }
  return out;
}

Model* Manager::get(const Kwargs& kw) const {
  Records found = filter(kw);
  if (found->size() > 1) throw core::InternalError("Se han encontrado múltiples objetos");
  return found->empty() ? nullptr : found->front();
}

// A new list, not a cleared one: holders of the old list keep its records, whose marks do not
// match the new one.
void Manager::reset() { list_ = std::make_shared<RecordList>(true); }

// Removing the highest id frees it: with 1, 2 and 5, removing 5 makes the next id 3.
std::int64_t Manager::nextId() const {
  auto m = list_->maxId();
  return m ? *m + 1 : 1;
}

void Manager::add(Model* r) {
  if (!holds(r)) list_->push_back(r);
}

bool Manager::holds(const Model* r) const noexcept { return list_->tracks(r); }

void Manager::remove(Model* r) { list_->remove(r); }

}  // namespace orm
