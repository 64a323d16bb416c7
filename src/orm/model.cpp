// Records: construction, by-name access, plain attributes and links between records.
#include "orm/model.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <unordered_map>

#include "core/diagnostics.hpp"
#include "orm/retiradas.hpp"

namespace orm {
namespace {

[[noreturn]] void noAttribute(const ClassInfo& cls, std::string_view name) {
  throw core::AttributeError(cls.name() + " declares no member '" + std::string(name) + "'");
}

// Only fields and links carry a verbose name here; another kind of member, or a null verbose name,
// falls back to the member's own name, so the text used in error messages comes from the
// declaration.
std::string memberLabel(const Member& m) {
  const Value* label = nullptr;
  if (m.kind == Member::Kind::Field) label = &m.field->verbose_name();
  if (m.kind == Member::Kind::Link) label = &m.link->verbose_name();
  if (!label || label->isNull()) return m.name;
  return core::toText(*label);
}

}  // namespace

namespace detail {
namespace {

// The removals noted for one list. A record may stand in registros several times, and each entry
// takes out one place of it.
struct Pendiente {
  core::ListPtr lista;  // kept alive, so that no other list takes its address meanwhile
  std::vector<const core::RecordBase*> registros;
};

// How many Cascada objects are alive. At zero, retira removes at once; above zero it only notes
// the removal.
int profundidad = 0;
// Keyed by the list's address, which stays unique because each entry also holds a share of that
// list.
std::unordered_map<const core::List*, Pendiente> pendientes;

// Compares records by identity, not by content. A record that is not in the list leaves it
// unchanged.
void quitaPrimera(core::List& items, const core::RecordBase* r) noexcept {
  auto it = std::find_if(items.begin(), items.end(), [&](const Value& v) { return v.isRecord() && v.record() == r; });
  if (it != items.end()) items.erase(it);
}

// The records noted for one list, each with the places it takes out. One flat table, at most half
// full, probed in a line: a delete notes tens of thousands of records for one list, and a table of
// nodes would cost a cache miss more for each.
class Cuenta {
 public:
  // The table gets the smallest power of two that is at least 16 and at least twice the number of
  // records. For 20 records, 2 * 20 = 40, so bits stops at 6: 64 cells, a mask of 63 and a shift
  // of 58.
  explicit Cuenta(const std::vector<const core::RecordBase*>& registros) {
    std::size_t bits = 4;
    while ((std::size_t{1} << bits) < 2 * registros.size()) ++bits;
    celdas_.resize(std::size_t{1} << bits);
    mascara_ = celdas_.size() - 1;
    // Shifting a 64-bit product right by this much leaves exactly `bits` bits, so the starting
    // index falls inside the table without a further check.
    desplazamiento_ = 64 - bits;
    for (const core::RecordBase* r : registros) {
      Celda& c = lugar(r);
      c.registro = r;
      // A record noted twice lands in the same cell and counts 2, so two of its places are taken
      // out.
      ++c.veces;
    }
  }
  // Whether `r` still has a place to take out; it is then taken.
  bool toma(const core::RecordBase* r) noexcept {
    Celda& c = lugar(r);
    // For a null record, lugar stops at a free cell, whose registro is null as well; the first
    // test keeps that from counting as a match.
    if (!r || c.registro != r || c.veces == 0) return false;
    // The cell keeps its registro even when the count reaches zero. Freeing it would cut the probe
    // line for records placed further along.
    --c.veces;
    return true;
  }

 private:
  // A null registro marks a free cell, which is where a probe ends.
  struct Celda {
    const core::RecordBase* registro = nullptr;
    std::size_t veces = 0;
  };
  // Returns the record's cell, or the free cell where it would go. The search ends because at
  // least half of the cells stay free, and the mask wraps it from the last cell to the first.
  Celda& lugar(const core::RecordBase* r) noexcept {
    const auto clave = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(r));
    // Addresses of allocated records share their low bits through alignment, so the key is
    // multiplied and the high bits of the product are used to spread them over the table.
    std::size_t i = static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ull) >> desplazamiento_);
    while (celdas_[i].registro && celdas_[i].registro != r) i = (i + 1) & mascara_;
    return celdas_[i];
  }

  std::vector<Celda> celdas_;
  std::size_t mascara_ = 0;
  unsigned desplazamiento_ = 0;
};

// Each record noted takes out one place of it, the first: what removing them one by one leaves.
void aplica(const Pendiente& p) {
  core::List& items = *p.lista;
  // For a handful of records a search for each costs less than building the table. Both ways give
  // the same list: with A and B noted, [A, B, A, C] becomes [A, C].
  if (p.registros.size() < 8) {
    for (const core::RecordBase* r : p.registros) quitaPrimera(items, r);
    return;
  }
  Cuenta cuenta(p.registros);
  auto destino = items.begin();
  // Compacts in one pass: destino trails behind it, and the values that stay move down in their
  // old order.
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->isRecord() && cuenta.toma(it->record())) continue;
    // Until the first removal both iterators are equal; the test avoids moving a value onto
    // itself.
    if (destino != it) *destino = std::move(*it);
    ++destino;
  }
  items.erase(destino, items.end());
}

void aplicaSinFallar(const Pendiente& p) noexcept {
  try {
    aplica(p);
  } catch (...) {
    // Out of memory for the counts (nothing was moved yet): one by one, which needs none.
    for (const core::RecordBase* r : p.registros) quitaPrimera(*p.lista, r);
  }
}

}  // namespace

// Opens a scope in which removals from related lists are gathered. Scopes nest, and only the end
// of the outermost one carries out what is left.
Cascada::Cascada() noexcept { ++profundidad; }

Cascada::~Cascada() {
  if (--profundidad > 0) return;
  while (!pendientes.empty()) {
    auto it = pendientes.begin();
    // The entry is moved out and erased from the table before it is applied, so the local copy
    // holds the list alive during the work and the table is not left with a half-done entry.
    const Pendiente p = std::move(it->second);
    pendientes.erase(it);
    aplicaSinFallar(p);
  }
}

// Within a Cascada the list still contains the record after this call. Whoever reads the list
// before the scope ends has to call aplicaRetiradas first, as findPlain does.
void retira(const core::ListPtr& list, const Model* r) {
  if (profundidad == 0) {
    quitaPrimera(*list, r);
    return;
  }
  Pendiente& p = pendientes[list.get()];
  // Only the first removal for a list stores the shared pointer; later ones find the entry and
  // just add their record.
  if (!p.lista) p.lista = list;
  p.registros.push_back(r);
}

// A cheap test that lets findPlain skip the table lookup when no removal is waiting.
bool hayRetiradas() noexcept { return !pendientes.empty(); }

// Settles one list early. Its entry leaves the table, so the end of the Cascada does not remove
// the same places again; a removal noted afterwards starts a new entry.
void aplicaRetiradas(const core::List& list) noexcept {
  auto it = pendientes.find(&list);
  if (it == pendientes.end()) return;
  const Pendiente p = std::move(it->second);
  pendientes.erase(it);
  aplicaSinFallar(p);
}

}  // namespace detail

// Returns null for a key without an entry; at() turns that into a KeyError.
const ErrorEntry* ErrorDict::find(std::string_view key) const noexcept {
  for (const auto& [k, e] : items_)
    if (k == key) return &e;
  return nullptr;
}

const ErrorEntry& ErrorDict::at(std::string_view key) const {
  if (const ErrorEntry* e = find(key)) return *e;
  throw core::KeyError("no validation error is kept for member '" + std::string(key) + "'");
}

// A key already present keeps its position and only its entry changes, so the order is that of the
// first time each key was set.
void ErrorDict::set(std::string key, ErrorEntry entry) {
  for (auto& [k, e] : items_)
    if (k == key) {
      e = std::move(entry);
      return;
    }
  items_.emplace_back(std::move(key), std::move(entry));
}

// A one-shot signal: the next Model constructor that sees it clears it and skips numbering,
// registration and keyword values.
bool Model::construyendoCopia_ = false;

// Hands the room for the slots from operator new to the Slots constructor, which runs later inside
// the same construction and has no other way to learn where the block is.
Model::PendingSlots Model::pendingSlots_;

// Allocates the record and its field slots as one block, the slots right behind the record.
void* Model::operator new(std::size_t size, TrailingSlots slots) {
  constexpr std::size_t line = alignof(Slot);
  // Rounds the record's size up to a multiple of the slot alignment, which is a power of two. With
  // an alignment of 8, a size of 100 becomes (100 + 7) & ~7 = 104, and the first slot starts at
  // byte 104.
  const std::size_t record = (size + line - 1) & ~(line - 1);
  void* block = ::operator new(record + slots.count * sizeof(Slot), std::align_val_t{line});
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  pendingSlots_ = {start, start + record, reinterpret_cast<Slot*>(start + record), slots.count};
  return block;
}

// Memory obtained with an explicit alignment has to be released with the same one.
void Model::operator delete(void* p) noexcept { ::operator delete(p, std::align_val_t{alignof(Slot)}); }

// The language calls this form when a constructor throws after the matching operator new. It also
// clears the note of the pending room, so that a later record cannot claim a block already
// released.
void Model::operator delete(void* p, TrailingSlots) noexcept {
  pendingSlots_ = {};
  ::operator delete(p, std::align_val_t{alignof(Slot)});
}

Model::Slots::Slots(const Model* owner, std::size_t count) : size_(count) {
  // The room make<T> allocated is this record's only if the record lies in that block; a typed read
  // counts on every record of a class having its slots at one place from it.
  const auto at = reinterpret_cast<std::uintptr_t>(owner);
  PendingSlots& p = pendingSlots_;
  // Rejects a record without a class, one built outside the last allocated block, and one whose
  // slot count differs from the room reserved.
  if (!owner->cls_ || !p.slots || at < p.block || at >= p.end || p.count != count)
    throw core::InternalError("records are made with orm::make or ClassInfo::construct");
  const std::ptrdiff_t offset = reinterpret_cast<const char*>(p.slots) - reinterpret_cast<const char*>(owner);
  // A negative offset means that no record of the class has been built yet. The first one fixes
  // the distance from record to slots, and each later one must match it.
  if (owner->cls_->slotsOffset_ < 0) owner->cls_->slotsOffset_ = offset;
  if (owner->cls_->slotsOffset_ != offset)
    throw core::InternalError("class " + owner->cls_->name() + " has records of more than one C++ class");
  data_ = p.slots;
  // The room is claimed once; a second record built without its own allocation finds nothing
  // pending and is refused.
  p = {};
  std::uninitialized_value_construct_n(data_, count);
}

// Ends the lifetime of the slots only. Their memory belongs to the record's block and goes with it
// in operator delete.
Model::Slots::~Slots() { std::destroy_n(data_, size_); }

// The slots read the owner's cls_, so cls_ has to be initialized before fields_. A null class
// gives a count of 0 here and is then refused by the Slots constructor, before the body uses cls_.
Model::Model(Init init) : cls_(init.cls), fields_(this, cls_ ? cls_->fieldSlotCount() : 0) {
  links_.resize(cls_->linkSlotCount());
  if (construyendoCopia_) {
    // Cleared straight away, so that the next record built goes through the normal construction.
    construyendoCopia_ = false;
    return;
  }
  // A failure here does not run the destructor: undo what the construction did before passing it on.
  try {
    runConstruction(std::move(init.kw));
  } catch (...) {
    detachAfterFailedConstruction();
    throw;
  }
}

Model::~Model() {
  // A committed record goes without touching its registry or parents. Whoever destroys it must
  // have taken it out beforehand, as Store::discardHeld does, or have emptied the registries, as
  // Store::clear does.
  if (!committed_) detachAfterFailedConstruction();
}

void Model::detachAfterFailedConstruction() noexcept {
  // A record whose construction failed must leave nothing pointing at it.
  try {
    if (inRegistry()) cls_->registry()->remove(this);
    for (const auto& l : cls_->visibleLinks()) clearLink(*l.decl, l.slot);
  } catch (...) {
  }
}

bool Model::inRegistry() const noexcept {
  const Manager* reg = cls_->registry();
  return reg && reg->holds(this);
}

void Model::runConstruction(Kwargs kw) {
  Manager* reg = cls_->registry();
  if (!reg) throw core::AttributeError(cls_->name() + " keeps no registry of records");
  // The id is given before the record joins the registry, so setId does not yet find it there and
  // sends no idChanged.
  setId(reg->nextId());
  reg->add(this);
  inicializaDescriptoresANone();
  // Values are written in the order given and through set(), so they get the same conversion, link
  // upkeep and name checks as later writes. A failure leaves through the constructor, which
  // detaches the record.
  for (auto& [name, v] : kw) set(name, std::move(v));
}

void Model::inicializaDescriptoresANone() {
  for (int slot : cls_->ownOneToOneSlots()) links_[static_cast<std::size_t>(slot)].parent = nullptr;
}

void Model::setId(std::int64_t id) {
  Store::anotaEdicion();
  std::int64_t old = id_;
  id_ = id;
  // The registry list keeps its highest id cached and has to hear of the change; a record outside
  // the registry has nothing to report.
  if (Manager* reg = cls_->registry(); reg && reg->holds(this)) reg->all()->idChanged(old, id);
}

// --- by-name access ---

Value Model::readField(const Resolved& r) const {
  // An empty slot means that the field was not written on this record; the declaration's own value
  // is then returned.
  const auto& slot = fields_[static_cast<std::size_t>(r.slot)];
  return slot ? *slot : r.member->field->val();
}

void Model::writeField(const Resolved& r, Value&& v) {
  Store::anotaEdicion();
  try {
    // Converts in place before the slot is touched, so a value that cannot be converted leaves the
    // field as it was.
    r.member->field->convertForWrite(v);
    fields_[static_cast<std::size_t>(r.slot)] = std::move(v);
  } catch (const core::TypeError& e) {
    throw core::TypeError("member '" + r.member->name + "' of class " + cls_->name() + ": " + e.what());
  } catch (const core::ValueError& e) {
    // The user's text is at fault: name the field as the user knows it.
    throw core::ValueError(memberLabel(*r.member) + ": " + e.what());
  }
}

// Returns null for a link without a parent, but throws when the name is not a link of the class.
Model* Model::parent(std::string_view linkName) const {
  const Resolved* r = cls_->resolve(linkName);
  if (!r || r->member->kind != Member::Kind::Link) noAttribute(*cls_, linkName);
  return links_[static_cast<std::size_t>(r->slot)].parent;
}

// Looks up in a fixed order: the id, then fields, links and computed members, then what the record
// itself stores, and last the class's setting. Nullopt means that none of them has the name.
std::optional<Value> Model::tryGet(std::string_view name) const {
  if (name == "id") return Value(id_);
  const Resolved* r = cls_->resolve(name);
  if (r) {
    switch (r->member->kind) {
      case Member::Kind::Field:
        return readField(*r);
      case Member::Kind::Link:
        return Value(links_[static_cast<std::size_t>(r->slot)].parent);
      case Member::Kind::Computed:
        return r->member->compute(*this);
      default:
        break;
    }
  }
  // When the name belongs to a slot, the plain attributes are not searched, even if that slot is
  // empty.
  if (int slot = cls_->fieldSlotByAttrName(name); slot >= 0) {
    if (const auto& v = fields_[static_cast<std::size_t>(slot)]) return *v;
  } else if (const Value* p = findPlain(name)) {
    return *p;
  }
  // Comes last so that a setting written on the record hides the class's value for that record
  // alone.
  if (r && r->member->kind == Member::Kind::Setting) return cls_->setting(name);
  return std::nullopt;
}

Value Model::value(std::string_view name) const {
  if (auto v = tryGet(name)) return std::move(*v);
  noAttribute(*cls_, name);
}

// A link without a parent and a field never written both count as present. Asking for a computed
// member runs its computation.
bool Model::has(std::string_view name) const { return tryGet(name).has_value(); }

void Model::set(std::string_view name, Value v) {
  if (name == "id") {
    if (!v.isNumber()) throw core::TypeError("a record id is a whole number");
    // A real number is cut towards zero: 7.9 becomes the id 7.
    setId(v.isReal() ? static_cast<std::int64_t>(v.asReal()) : v.asInt());
    return;
  }
  if (const Resolved* r = cls_->resolve(name)) {
    switch (r->member->kind) {
      case Member::Kind::Field:
        return writeField(*r, std::move(v));
      case Member::Kind::Link:
        return writeLink(*r, std::move(v));
      case Member::Kind::Computed:
        throw core::AttributeError("member '" + std::string(name) + "' of class " + cls_->name() +
                                   " is computed and cannot be set");
      case Member::Kind::Attribute:
      case Member::Kind::Related:
      case Member::Kind::Setting:
        // These kinds have no slot of their own; the value is kept by name among the record's
        // plain attributes.
        return setPlain(name, std::move(v));
      default:
        break;
    }
  }
  // The name of a field's storage attribute writes the slot directly, without the conversion that
  // writeField makes.
  if (cls_->fieldSlotByAttrName(name) >= 0) return setOwnAttr(name, std::move(v));
  // A name the class does not declare is a slip of the code that writes it: storing it would pass
  // unseen (validation ignores it) and end up in the record's JSON.
  throw core::AttributeError(cls_->name() + " declares no member '" + std::string(name) + "'");
}

// --- access through handles ---

Value Model::valueOf(const Resolved& r) const {
  const Member& m = *r.member;
  switch (m.kind) {
    case Member::Kind::Field:
      return *slotValue(r);
    case Member::Kind::Link:
      return Value(links_[static_cast<std::size_t>(r.slot)].parent);
    case Member::Kind::Computed:
      return m.compute(*this);
    case Member::Kind::Attribute:
    case Member::Kind::Related: {
      const Value* p = findPlain(m.name);
      // An attribute that the record lacks reads as null here, where tryGet would return nullopt.
      // holds() tells a missing attribute from a null one.
      return p ? *p : Value();
    }
    case Member::Kind::Setting: {
      if (const Value* p = findPlain(m.name)) return *p;
      return cls_->setting(m.name);
    }
    default:
      throw core::InternalError(cls_->name() + "::" + m.name + " is not a value of its records");
  }
}

Value Model::value(const Handle& h) const { return valueOf(cls_->resolve(h)); }

// Only attributes and related lists can be missing from a record. The other kinds answer true,
// even for a link without a parent.
bool Model::holds(const Handle& h) const {
  const Resolved& r = cls_->resolve(h);
  switch (r.member->kind) {
    case Member::Kind::Attribute:
    case Member::Kind::Related:
      return findPlain(r.member->name) != nullptr;
    default:
      return true;
  }
}

Model* Model::parentOf(const Resolved& r, const Handle& h) const {
  if (r.member->kind == Member::Kind::Attribute && h.kind() == HandleKind::Link) {
    // A class that holds the family's link as a plain attribute.
    const Value* held = findPlain(r.member->name);
    // A missing attribute and a null one both mean that there is no parent.
    if (!held || held->isNull()) return nullptr;
    if (!held->isRecord()) wrongTarget(h, nullptr);
    return static_cast<Model*>(held->record());
  }
  if (r.member->kind != Member::Kind::Link)
    throw core::InternalError(h.qualifiedName() + " is not a link of " + cls_->name());
  return links_[static_cast<std::size_t>(r.slot)].parent;
}

core::ListPtr Model::relatedList(const Handle& h) const {
  const Resolved& r = cls_->resolve(h);
  // Both sides are checked: the member found in this record's class and the kind of handle used to
  // ask.
  if (r.member->kind != Member::Kind::Related || h.kind() != HandleKind::Related)
    throw core::InternalError(h.qualifiedName() + " is not a related list of " + cls_->name());
  return relatedList(r.member->name);
}

void Model::set(const Handle& h, Value v) {
  const Resolved& r = cls_->resolve(h);
  switch (r.member->kind) {
    case Member::Kind::Field:
      return writeField(r, std::move(v));
    case Member::Kind::Link:
      return writeLink(r, std::move(v));
    case Member::Kind::Attribute:
    case Member::Kind::Related:
    case Member::Kind::Setting:
      return setPlain(r.member->name, std::move(v));
    default:
      throw core::InternalError(h.qualifiedName() + " cannot be written on a " + cls_->name());
  }
}

bool Model::remove(const Handle& h) {
  const Resolved& r = cls_->resolve(h);
  if (r.member->kind != Member::Kind::Attribute && r.member->kind != Member::Kind::Setting)
    throw core::InternalError(h.qualifiedName() + " is not an attribute " + cls_->name() + " records may drop");
  // Returns false when the record did not hold the attribute. Dropping a setting makes the class's
  // value visible again.
  return removePlain(r.member->name);
}

std::string Model::label(const Handle& h) const { return memberLabel(*cls_->resolve(h).member); }

void Model::wrongKind(const Handle& h, const Value& v, const char* expected) const {
  throw core::UserDataError("El dato «" + label(h) + "» debe ser " + expected + " y es «" + core::hostText(v) + "»");
}

void Model::absent(const Handle& h) const { throw core::UserDataError("Falta el dato «" + label(h) + "»"); }

// A null r stands for a value that is not a record at all, and the message says so.
void Model::wrongTarget(const Handle& h, const Model* r) const {
  throw core::InternalError(cls_->name() + "::" + std::string(h.name()) + " holds " +
                            (r ? "a " + r->cls().name() : std::string("a value that is not a record")) +
                            ", not a record of the kind its handle reads");
}

void Model::wrongRecord(const Handle& h, const Value& v) const {
  throw core::InternalError(cls_->name() + "::" + std::string(h.name()) + " holds " + v.typeName() +
                            ", not a record of the kind its handle reads");
}

// Although const, it may shorten a related list by carrying out noted removals. The pointer leads
// into plain_, so it must not be kept across a write that adds or removes an attribute.
const Value* Model::findPlain(std::string_view name) const noexcept {
  for (const auto& p : plain_)
    if (p.name == name) {
      // A related list looked up while a delete runs first loses the records the delete took out.
      if (detail::hayRetiradas() && p.value.isList()) detail::aplicaRetiradas(p.value.list());
      return &p.value;
    }
  return nullptr;
}

Value* Model::findPlainMut(std::string_view name) noexcept { return const_cast<Value*>(findPlain(name)); }

// Finds the value without carrying out noted removals, for callers that only append to the list or
// note one more removal.
Value* Model::findPlainAsIs(std::string_view name) noexcept {
  for (Plain& p : plain_)
    if (p.name == name) return &p.value;
  return nullptr;
}

void Model::setPlain(std::string_view name, Value v) {
  Store::anotaEdicion();
  // An existing attribute is overwritten in place and keeps its position; a new name goes to the
  // end.
  if (Value* p = findPlainMut(name)) {
    *p = std::move(v);
    return;
  }
  plain_.push_back({std::string(name), std::move(v)});
}

bool Model::removePlain(std::string_view name) {
  Store::anotaEdicion();
  auto it = std::find_if(plain_.begin(), plain_.end(), [&](const Plain& p) { return p.name == name; });
  if (it == plain_.end()) return false;
  plain_.erase(it);
  return true;
}

core::ListPtr Model::relatedList(std::string_view relatedName) const {
  // Returns the record's own list, shared, so changes to it are seen by the record. Without one,
  // the caller gets a fresh empty list that is not attached to the record.
  if (const Value* v = findPlain(relatedName); v && v->isList()) return v->listPtr();
  return std::make_shared<core::List>();
}

// Unlike readField, it does not fall back to the declaration's value: a slot never written ends in
// the AttributeError.
Value Model::ownAttr(std::string_view attrName) const {
  if (int slot = cls_->fieldSlotByAttrName(attrName); slot >= 0) {
    if (const auto& v = fields_[static_cast<std::size_t>(slot)]) return *v;
  } else if (const Value* p = findPlain(attrName)) {
    return *p;
  }
  noAttribute(*cls_, attrName);
}

bool Model::hasOwnAttr(std::string_view attrName) const noexcept {
  if (int slot = cls_->fieldSlotByAttrName(attrName); slot >= 0)
    return fields_[static_cast<std::size_t>(slot)].has_value();
  return findPlain(attrName) != nullptr;
}

void Model::setOwnAttr(std::string_view attrName, Value v) {
  Store::anotaEdicion();
  if (int slot = cls_->fieldSlotByAttrName(attrName); slot >= 0) {
    fields_[static_cast<std::size_t>(slot)] = std::move(v);
    return;
  }
  setPlain(attrName, std::move(v));
}

// --- links ---

void Model::removeFromRelatedList(Model* p, const std::string& relatedName) {
  // Not through findPlain: making the removals noted for the list at each new one would make a
  // delete quadratic again.
  if (const Value* list = p->findPlainAsIs(relatedName); list && list->isList()) detail::retira(list->listPtr(), this);
}

bool Model::listedThrough(const Resolved& r) const {
  if (r.member->kind != Member::Kind::Link || r.member->link->kind() == LinkKind::OneToOne)
    throw core::InternalError(r.member->name + " is not a many-to-one link of " + cls_->name());
  const LinkSlot& slot = links_[static_cast<std::size_t>(r.slot)];
  // Having a parent is not enough: listedIn says whether this record was added to that parent's
  // list through this link.
  return slot.parent && slot.listedIn == slot.parent;
}

void Model::writeLink(const Resolved& r, Value v) {
  if (!v.isNull() && !v.isRecord())
    throw core::TypeError("link '" + r.member->name + "' of class " + cls_->name() +
                          " holds a record or nothing, not " + v.typeName());
  const LinkDecl& decl = *r.member->link;
  Store::anotaEdicion();
  LinkSlot& slot = links_[static_cast<std::size_t>(r.slot)];
  Model* p = v.isNull() ? nullptr : static_cast<Model*>(v.record());
  slot.parent = p;

  if (decl.kind() == LinkKind::OneToOne) {
    std::string rn = decl.effectiveRelatedName(*cls_);
    // A child given another parent, or none, is no longer the related record of the one it was.
    if (Model* before = slot.listedIn; before && before != p) {
      // The old parent may hold another child by now. If X and then Y were given parent P, P holds
      // Y, and moving X to another parent must leave Y in place.
      if (Value* held = before->findPlainMut(rn); held && held->isRecord() && held->record() == this) *held = Value();
      slot.listedIn = nullptr;
    }
    if (!p) return;
    // Replaces whatever related record the parent held. The child replaced keeps its own pointer
    // to the parent.
    p->setPlain(rn, Value(this));
    slot.listedIn = p;
    return;
  }

  const std::string& rn = decl.relatedListName();
  // A child given another parent, or none, leaves the related list it was last appended to.
  if (slot.listedIn && slot.listedIn != p) {
    removeFromRelatedList(slot.listedIn, rn);
    slot.listedIn = nullptr;
  }
  if (!p) return;
  // A child appended anew leaves its parent's list with the removals a running delete noted for it:
  // they take out records the list already holds, so that appending first leaves the same list, and
  // a run of deletes that makes twins stays one pass per list.
  const bool listadoYa = slot.listedIn == p;
  // For a child already listed, the noted removals are carried out first; otherwise the search
  // below could find a place that is about to go, and the child would end up missing from the
  // list.
  Value* list = listadoYa ? p->findPlainMut(rn) : p->findPlainAsIs(rn);
  if (!list) {
    p->setPlain(rn, Value::makeList());
    // Looked up again because the earlier pointer was null and the list now lives in plain_.
    list = p->findPlainAsIs(rn);
  }
  if (!list->isList())
    throw core::AttributeError("related list '" + rn + "' of class " + std::string(p->className()) + " holds " +
                               list->typeName() + ", not a list");
  auto& items = list->list();
  // The search runs only when the child was listed under this parent before. Writing the same
  // parent twice therefore adds no second entry, and a new child is appended without a scan.
  bool present = listadoYa && std::any_of(items.begin(), items.end(),
                                          [&](const Value& e) { return e.isRecord() && e.record() == this; });
  if (!present) items.push_back(Value(this));
  slot.listedIn = p;
}

void Model::clearLink(const LinkDecl& decl, int slotIndex) {
  Store::anotaEdicion();
  LinkSlot& slot = links_[static_cast<std::size_t>(slotIndex)];
  Model* p = slot.parent;
  // Without a parent there is no other side to undo.
  if (!p) return;
  if (decl.kind() == LinkKind::OneToOne) {
    std::string rn = decl.effectiveRelatedName(*cls_);
    if (p->findPlain(rn)) p->setPlain(rn, Value());
    slot.listedIn = nullptr;
    return;
  }
  // Undoes the parent's side only: slot.parent keeps its value, while listedIn no longer claims a
  // place in the list.
  removeFromRelatedList(p, decl.relatedListName());
  if (slot.listedIn == p) slot.listedIn = nullptr;
}

// --- introspection ---

std::string Model::getNombreInstanciaDescriptor(std::string_view nombreDescriptor) const {
  const Member* m = getInstanciaDescriptor(nombreDescriptor);
  return m ? m->kindName() : std::string();
}

const Member* Model::getInstanciaDescriptor(std::string_view nombreDescriptor) const {
  return cls_->lookup(nombreDescriptor);
}

std::vector<std::string> Model::getNombresAtributosInstancia() const {
  std::vector<std::string> out;
  auto keep = [&](const std::string& n) {
    if (n.empty() || n == "id" || n == "objects") return false;
    // The length test is needed because in a shorter name such as \"___\" the same underscores
    // would count for both the start and the end.
    if (n.size() >= 4 && n.starts_with("__") && n.ends_with("__")) return false;
    if (n.find("instanciaPadre") != std::string::npos) return false;
    return !cls_->isDeclaredName(n);
  };
  const auto& slotNames = cls_->fieldSlotNames();
  // Slots and slot names share their index. Written slots come first, then the plain attributes in
  // the order they were added.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i] && keep(slotNames[i])) out.push_back(slotNames[i]);
  for (const auto& p : plain_)
    if (keep(p.name)) out.push_back(p.name);
  return out;
}

// --- store ---

Store& Store::instance() {
  static Store store;
  return store;
}

void Store::adopt(std::unique_ptr<Model> r) {
  anotaEdicion();
  // Serials only grow and records are appended, so records_ stays sorted by serial. The binary
  // search in position() depends on this.
  r->storeSerial_ = next_++;
  records_.push_back(std::move(r));
}

void Store::clear() {
  anotaEdicion();
  for (const ClassInfo* c : allClasses()) {
    // Registries are emptied before the records are destroyed, so that none keeps pointers to
    // records that are gone.
    if (c->registry()) c->registry()->reset();
    // Values assigned to classes at run time (a library's database file) belong to the records'
    // session: none outlives it.
    c->unassignAll();
  }
  records_.clear();
}

// Gives the index of the first record whose serial is not below the one asked for, or the size
// when there is none. With serials 3, 5 and 9, asking for 6 gives 2.
std::size_t Store::position(std::uint64_t serial) const noexcept {
  auto it = std::lower_bound(records_.begin(), records_.end(), serial,
                             [](const std::unique_ptr<Model>& r, std::uint64_t s) { return r->storeSerial_ < s; });
  return static_cast<std::size_t>(it - records_.begin());
}

std::vector<Store::Held> Store::madeSince(Mark m) const {
  std::vector<Held> out;
  // A record whose serial equals the mark's is included.
  for (std::size_t i = position(m.serial); i < records_.size(); ++i)
    out.push_back({records_[i].get(), records_[i]->storeSerial_});
  return out;
}

Store::Held Store::held(const Model& r) const noexcept { return {const_cast<Model*>(&r), r.storeSerial_}; }

bool Store::holds(const Held& h) const noexcept {
  // Looks up by serial and then compares addresses, without reading through h.record. The check
  // therefore works for a record already destroyed, even when a newer one has taken its address.
  const std::size_t i = position(h.serial);
  return i < records_.size() && records_[i]->storeSerial_ == h.serial && records_[i].get() == h.record;
}

void Store::discardHeld(std::span<const Held> records) noexcept {
  anotaEdicion();
  // Mostly every record made since a mark goes: the store's last ones, in its order. Those need no
  // table of what goes: a record goes when it comes from the first of them on.
  const std::size_t tail = records.empty() ? records_.size() : position(records.front().serial);
  // With ten records of serials 1 to 10 and 8, 9 and 10 to discard, tail is 7 and the counts agree
  // (3 = 10 - 7). The loop below then confirms that each entry matches in order.
  bool wholeTail = !records.empty() && records.size() == records_.size() - tail;
  for (std::size_t k = 0; wholeTail && k < records.size(); ++k) {
    const Model* r = records_[tail + k].get();
    wholeTail = r == records[k].record && r->storeSerial_ == records[k].serial;
  }
  std::unordered_map<const Model*, std::size_t> going;
  std::vector<std::size_t> positions;
  std::size_t first = records_.size();
  if (wholeTail) {
    first = tail;
    for (std::size_t i = tail; i < records_.size(); ++i) positions.push_back(i);
  } else {
    for (const Held& h : records) {
      // An entry whose record has already left the store is passed over, and emplace below lets a
      // repeated entry count only once.
      if (!holds(h)) continue;
      const std::size_t i = position(h.serial);
      if (going.emplace(h.record, i).second) positions.push_back(i);
      first = std::min(first, i);
    }
  }
  if (positions.empty()) return;
  const std::uint64_t firstSerial = records_[first]->storeSerial_;
  // Tells whether a record is among those going: by serial for a whole tail, by looking up its
  // address otherwise.
  auto goes = [&](const Model* r) { return wholeTail ? r->storeSerial_ >= firstSerial : going.contains(r); };
  auto stays = [&](const Model* r) { return r && !goes(r); };
  // All records are detached first and destroyed only after the loop, so the pointers between
  // records that go together are still valid here.
  for (const std::size_t i : positions) {
    Model* r = records_[i].get();
    try {
      if (r->inRegistry()) r->cls_->registry()->remove(r);
      for (const ClassInfo::VisibleLink& link : r->cls_->visibleLinks()) {
        Model::LinkSlot& slot = r->links_[static_cast<std::size_t>(link.slot)];
        // A link without a parent, or to a parent that goes too, needs no upkeep. Skipping it
        // spares removals from lists that are about to disappear.
        if (!stays(slot.parent)) continue;
        if (link.decl->kind() == LinkKind::OneToOne) {
          // Only the parent's own related record: a copy may point one way to a parent that holds
          // the original.
          if (Value* held = slot.parent->findPlainMut(link.decl->effectiveRelatedName(*r->cls_));
              held && held->isRecord() && held->record() == r)
            *held = Value();
        } else {
          r->removeFromRelatedList(slot.parent, link.decl->relatedListName());
        }
        slot = {};
      }
      // Children that stay no longer have this record as parent.
      auto forget = [&](const Value& v) {
        auto* child = v.isRecord() ? dynamic_cast<Model*>(v.record()) : nullptr;
        if (!stays(child)) return;
        // Goes by the pointer and not by the link's name, so every link of the child that leads to
        // this record is cleared.
        for (Model::LinkSlot& slot : child->links_)
          if (slot.parent == r) slot = {};
      };
      // Looks at every plain value, single or in a list, since both related lists and one-to-one
      // records are kept there.
      for (const Model::Plain& a : r->plain_) {
        if (a.value.isList())
          for (const Value& e : a.value.list()) forget(e);
        else
          forget(a.value);
      }
    } catch (const std::exception& e) {
      // A failure with one record is reported and the loop goes on with the next; this function is
      // noexcept, so the exception must not leave it.
      core::reportDiagnostic(std::string("No se ha podido sacar un registro de la clase ") + r->cls_->name() +
                             " de sus listas antes de descartarlo: " + e.what());
    }
  }
  // One pass from the first record going: the records discarded are mostly the latest made.
  auto keep = records_.begin() + static_cast<std::ptrdiff_t>(first);
  for (auto it = keep; it != records_.end(); ++it) {
    if (goes(it->get())) continue;
    // Moves the records that stay down in their old order, which keeps the serials ascending.
    if (keep != it) *keep = std::move(*it);
    ++keep;
  }
  records_.erase(keep, records_.end());
}

void discard(std::span<const Store::Held> records) noexcept { Store::instance().discardHeld(records); }

SetAside::SetAside(Store::Mark kept) : made_(Store::instance().mark()) {
  const Store& store = Store::instance();
  for (const ClassInfo* c : allClasses()) {
    Manager* registry = c->registry();
    // Classes may share a registry: each is set aside once.
    if (!registry || std::any_of(registries_.begin(), registries_.end(),
                                 [&](const auto& r) { return r.first == registry; }))
      continue;
    // The full list is copied before reset(), because afterwards the registry shows only the
    // records whose serial is below that of `kept`.
    std::vector<Model*> all = registry->all()->snapshot();
    registry->reset();
    for (Model* r : all)
      if (store.held(*r).serial < kept.serial) registry->add(r);
    registries_.emplace_back(registry, std::move(all));
  }
}

SetAside::~SetAside() {
  // Records made while this object lived are discarded first, while they are still in the
  // registries and linked to others; only then are the registries rebuilt.
  const std::vector<Store::Held> made = Store::instance().madeSince(made_);
  discard(made);
  for (auto& [registry, records] : registries_) {
    // The registry still holds the older records added back by the constructor, and adding the
    // saved ones without emptying it would list those twice. The saved pointers are used as they
    // are, so those records must have stayed alive in the meantime.
    registry->reset();
    for (Model* r : records) registry->add(r);
  }
}

void TemporaryRecords::takeMadeSince(Store::Mark m) {
  // Adds to what is already held. Overlapping marks can note a record twice, which discardHeld
  // accepts.
  for (const Store::Held& h : Store::instance().madeSince(m)) held_.push_back(h);
}

}  // namespace orm
