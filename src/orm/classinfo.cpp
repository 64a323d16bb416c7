// Record classes at run time: lookup order (C3), resolved names, record layout and modules.
#include "orm/classinfo.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_set>

#include "core/errors.hpp"
#include "orm/manager.hpp"
#include "orm/model.hpp"

namespace orm {
namespace {

// The framework's own module, where `Model` lives.
constexpr std::string_view kFrameworkModule = "Norvane.librerias.modelframework.ormcore";

// The list is created on first call, so declaring modules works however early it happens. Each
// Module sits behind its own pointer, because classes keep references to their module while this
// vector grows.
std::vector<std::unique_ptr<Module>>& modules() {
  static std::vector<std::unique_ptr<Module>> all;
  return all;
}

// C3 linearisation: the class, then the merge of its bases' orders and the base list itself.
std::vector<const ClassInfo*> linearise(const ClassInfo& cls) {
  // Each base contributes its finished order, so a base must have been through finish() before a
  // class derived from it is. The base list goes in last, to keep the bases in the order they were
  // given.
  std::vector<std::vector<const ClassInfo*>> seqs;
  for (const ClassInfo* b : cls.bases()) seqs.push_back(b->mro());
  seqs.push_back(cls.bases());
  std::vector<const ClassInfo*> out{&cls};
  // Each round takes the first head that stands in no other sequence's tail. For D with bases B
  // and C, both over A, the sequences are [B A], [C A] and [B C]. B goes first, A is then held
  // back by the tail of [C A], so C follows and A comes last: D, B, C, A.
  for (;;) {
    // Used-up sequences go first, because front() and begin() + 1 below need at least one element.
    seqs.erase(std::remove_if(seqs.begin(), seqs.end(), [](const auto& s) { return s.empty(); }), seqs.end());
    if (seqs.empty()) return out;
    const ClassInfo* next = nullptr;
    for (const auto& s : seqs) {
      const ClassInfo* head = s.front();
      bool inTail = std::any_of(seqs.begin(), seqs.end(), [&](const auto& other) {
        return std::find(other.begin() + 1, other.end(), head) != other.end();
      });
      if (!inTail) {
        next = head;
        break;
      }
    }
    // Every head is blocked when two bases demand opposite orders, or when one class is listed
    // twice among the bases.
    if (!next) throw core::InternalError("Cannot create a consistent method resolution order (MRO) for " + cls.name());
    out.push_back(next);
    // The chosen class may head several sequences, and it must leave all of them or it would be
    // emitted again.
    for (auto& s : seqs)
      if (s.front() == next) s.erase(s.begin());
  }
}

std::string pyTypeName(const Value& v) { return v.typeName(); }

// Holds the next free handle number, which is also how many have been given out. resolveSlow()
// sizes its tables by it, so every numbered handle fits.
int& handleCount() {
  static int count = 0;
  return count;
}

const char* handleKindName(HandleKind k) {
  switch (k) {
    case HandleKind::Value:
      return "value";
    case HandleKind::Link:
      return "link";
    case HandleKind::Related:
      return "related list";
    case HandleKind::RelatedOne:
      return "related record";
    case HandleKind::Computed:
      return "computed attribute";
  }
  return "";
}

}  // namespace

// An ownerless handle, either undeclared or shared by unrelated classes, gives its bare name.
std::string Handle::qualifiedName() const {
  if (!owner_) return std::string(name_);
  return owner_->name() + "::" + std::string(name_);
}

void Handle::declaredBy(const ClassInfo& cls) const {
  // The first declaration numbers the handle for good. Later ones can only keep or clear the
  // owner.
  if (id_ < 0) {
    id_ = handleCount()++;
    owner_ = &cls;
    return;
  }
  // A class that declares the member again with its own label descends from the owner (its bases
  // are given before its members); a class of another lineage shares the member, and then no one
  // class owns it.
  if (!owner_) return;
  // The bases are asked, not cls itself, because the lookup order of cls is not computed until
  // finish().
  for (const ClassInfo* b : cls.bases())
    if (b->isSubclassOf(*owner_)) return;
  // Clearing is final: the id is already set, so no later declaration can take ownership.
  owner_ = nullptr;
}

std::string Member::kindName() const {
  switch (kind) {
    case Kind::Field:
      return std::string(field->kindName());
    case Kind::Link:
      return std::string(link->kindName());
    case Kind::Setting:
      // A setting has no declaration object, so it reports the type of its declared value. A value
      // assigned at run time does not change the answer.
      return pyTypeName(setting);
    case Kind::Registry:
      return "Manager";
    case Kind::Hook:
    case Kind::Operation:
      return "instancemethod";
    case Kind::Computed:
      return "property";
    case Kind::Attribute:
    case Kind::Related:
      return "attribute";
  }
  return "";
}

ClassInfo::ClassInfo(std::string name, Module& module) : name_(std::move(name)), module_(&module) {}
// Defined here because destroying ownRegistry_ needs the complete Manager type, which the header
// only forward declares.
ClassInfo::~ClassInfo() = default;

const std::string& ClassInfo::moduleName() const noexcept { return module_->path(); }

bool ClassInfo::isSubclassOf(const ClassInfo& other) const noexcept {
  // A class counts as a subclass of itself. Before finish() fills mro_, the answer is false for
  // every class.
  return std::find(mro_.begin(), mro_.end(), &other) != mro_.end();
}

const Member* ClassInfo::ownMember(std::string_view name) const noexcept {
  // ownIndex_ has no transparent hash, so this builds a string per call, which resolve() below
  // avoids.
  auto it = ownIndex_.find(std::string(name));
  return it == ownIndex_.end() ? nullptr : it->second;
}

const Resolved* ClassInfo::resolve(std::string_view name) const noexcept {
  // The returned address stays valid once finish() is done, since resolved_ no longer changes. The
  // handle tables rely on that.
  auto it = resolved_.find(name);
  return it == resolved_.end() ? nullptr : &it->second;
}

namespace {
// Admitted attributes and related lists are what records hold, not members of the class itself.
bool heldByRecords(const Member& m) { return m.kind == Member::Kind::Attribute || m.kind == Member::Kind::Related; }
}  // namespace

const Member* ClassInfo::lookup(std::string_view name) const noexcept {
  const Resolved* r = resolve(name);
  // A held attribute gives null even if a base declares a setting of that name, because finish()
  // looks past attributes only for fields, links and computed members.
  return r && !heldByRecords(*r->member) ? r->member : nullptr;
}

const Member* ClassInfo::hookOf(std::string_view name) const noexcept {
  for (const auto& [checked, hook] : hooks_)
    if (checked == name) return hook;
  return nullptr;
}

const ClassInfo* ClassInfo::declaringClass(std::string_view name) const noexcept {
  const Resolved* r = resolve(name);
  return r && !heldByRecords(*r->member) ? r->owner : nullptr;
}

Manager& ClassInfo::objects() const {
  // Registries are inherited, so this is reached only when no class in the lookup order declared
  // one.
  if (!registry_) throw core::AttributeError(name_ + " keeps no registry of records");
  return *registry_;
}

const Value& ClassInfo::setting(std::string_view name) const {
  const Member* m = lookup(name);
  if (!m || m->kind != Member::Kind::Setting)
    throw core::AttributeError(name_ + " declares no class setting '" + std::string(name) + "'");
  // An assigned value wins if its class comes no later than the one declaring the setting. Take C
  // over B over A, with the setting declared in B and in A: C sees a value assigned on C or B, but
  // not one assigned on A, because the walk stops at B.
  for (const ClassInfo* c : mro_) {
    if (!c->assigned_.empty())
      if (auto it = c->assigned_.find(std::string(name)); it != c->assigned_.end()) return it->second;
    if (c->ownMember(name) == m) break;
  }
  return m->setting;
}

void ClassInfo::assignSetting(std::string_view name, Value v) const {
  const Member* m = lookup(name);
  if (!m || m->kind != Member::Kind::Setting)
    throw core::AttributeError(name_ + " declares no class setting '" + std::string(name) + "'");
  // The value is stored on this class even when the setting is inherited, so the bases keep
  // theirs. References that setting() returned for an earlier assigned value now show the new one.
  assigned_[std::string(name)] = std::move(v);
}

// Names that were never assigned are ignored. A reference obtained from setting() to the erased
// value dangles afterwards.
void ClassInfo::unassignSetting(std::string_view name) const { assigned_.erase(std::string(name)); }

Model* ClassInfo::constructFromRow(const Kwargs& row) const {
  if (!rowFactory_) throw core::InternalError("class " + name_ + " declares no construction from a table row");
  return rowFactory_(row);
}

void ClassInfo::reset() const { objects().reset(); }

Model* ClassInfo::construct(Kwargs kw) const {
  if (!registry_) throw core::AttributeError(name_ + " keeps no registry of records");
  if (!factory_) throw core::InternalError("class " + name_ + " cannot construct records");
  return factory_(std::move(kw));
}

Model* ClassInfo::getOrCreate(const Kwargs& kw) const {
  // The number of matches decides: none builds a record from the same values, one is returned as
  // it is, and two or more throw, since no single record can be chosen.
  Records found = objects().filter(kw);
  if (found->size() == 1) return (*found)[0];
  if (found->empty()) return construct(kw);
  throw core::InternalError("Multiples intancias encontradas.");
}

int ClassInfo::fieldSlotByAttrName(std::string_view attrName) const noexcept {
  // Keys carry the leading underscore, as in "_" + field name. Names without it give -1.
  auto it = fieldSlotByAttr_.find(attrName);
  return it == fieldSlotByAttr_.end() ? -1 : it->second;
}

std::vector<const LinkDecl*> ClassInfo::ownLinks() const {
  std::vector<const LinkDecl*> out;
  for (const auto& m : own_)
    if (m->kind == Member::Kind::Link) out.push_back(m->link.get());
  return out;
}

std::vector<ClassInfo::LinkDescription> ClassInfo::listaDescriptoresClase() const {
  std::vector<LinkDescription> out;
  // This walks each class's own members and not the resolved names, so a link redeclared by a
  // subclass is listed once for each class declaring it.
  for (const ClassInfo* c : mro_)
    for (const auto& m : c->own_)
      if (m->kind == Member::Kind::Link)
        out.push_back({m->name, std::string(m->link->kindName()), m->link->modelName()});
  return out;
}

bool ClassInfo::declares(const Handle& h) const noexcept {
  // A negative id means no class has declared the handle, so the walk can be skipped.
  if (h.id() < 0) return false;
  for (const ClassInfo* c : mro_)
    for (const auto& m : c->own_)
      if (m->handle == &h) return true;
  return false;
}

const Resolved& ClassInfo::resolveSlow(const Handle& h) const {
  if (h.id() < 0)
    throw core::InternalError("the member '" + std::string(h.name()) + "' is declared by no class (used on " + name_ +
                              ")");
  // The handle itself must be declared somewhere in the order. A member that merely has the same
  // name is not enough.
  if (!declares(h)) throw core::InternalError(h.qualifiedName() + " is not a member of " + name_);
  // Resolution then goes by name, so a more derived class that redeclares the name through another
  // handle supplies the member.
  const Resolved* r = resolve(h.name());
  if (!r) throw core::InternalError(h.qualifiedName() + " is not a member of " + name_);
  const auto id = static_cast<std::size_t>(h.id());
  // Tables grow when a handle numbered after the last sizing turns up. With 40 handles numbered,
  // the first use of id 12 makes tables of 40 entries; once 50 exist, id 45 makes them 50. Earlier
  // entries are copied across.
  if (handleTableSize_ <= id) {
    const auto size = static_cast<std::size_t>(handleCount());
    auto resolved = std::make_unique<const Resolved*[]>(size);
    auto slots = std::make_unique<int[]>(size);
    for (std::size_t i = 0; i < size; ++i) {
      resolved[i] = i < handleTableSize_ ? resolvedByHandle_[i] : nullptr;
      // Unfilled entries need -1, because 0 is a real slot.
      slots[i] = i < handleTableSize_ ? slotByHandle_[i] : -1;
    }
    resolvedByHandle_ = std::move(resolved);
    slotByHandle_ = std::move(slots);
    handleTableSize_ = size;
  }
  resolvedByHandle_[id] = r;
  // Only value slots are recorded. Link slots are numbered separately, and cacheSlot() would turn
  // one into the byte offset of an unrelated field.
  slotByHandle_[id] = r->member->kind == Member::Kind::Field ? r->slot : -1;
  return *r;
}

bool ClassInfo::isDeclaredName(std::string_view name) const noexcept {
  const Member* m = lookup(name);
  return m && (m->kind == Member::Kind::Field || m->kind == Member::Kind::Link);
}

Member& ClassInfo::add(Member m) {
  // The check covers this class body only. Redeclaring a base's name is allowed and hides it.
  if (ownIndex_.count(m.name)) throw core::InternalError("class " + name_ + " declares '" + m.name + "' twice");
  // Members are allocated one by one so that their addresses survive growth of own_. ownIndex_,
  // resolved_ and hooks_ all keep raw pointers to them.
  own_.push_back(std::make_unique<Member>(std::move(m)));
  ownIndex_.emplace(own_.back()->name, own_.back().get());
  return *own_.back();
}

void ClassInfo::finish() {
  // Everything below walks mro_, so it comes first. The layout lists are appended to and never
  // cleared, so finish() must run once per class, after its bases and members are in place.
  mro_ = linearise(*this);
  // A hook checks a member the class has: one declared through its handle, or by name.
  for (const auto& m : own_) {
    if (m->kind != Member::Kind::Hook) continue;
    // Cutting the prefix is valid because addHook() puts it on every hook name.
    const std::string checked = m->name.substr(std::string_view("validador_").size());
    bool found = false;
    // The whole order is searched, so a class may hook an inherited member. Hooks and operations
    // do not count as something to check.
    for (const ClassInfo* c : mro_)
      for (const auto& other : c->own_)
        if (other->kind != Member::Kind::Hook && other->kind != Member::Kind::Operation &&
            (m->target ? other->handle == m->target : other->name == checked))
          found = true;
    if (!found)
      throw core::InternalError("class " + name_ + " declares the hook " + m->name + " on '" + checked +
                                "', which it does not have");
  }
  // The class itself is first in the order, so its own registry wins. Otherwise it shares the
  // nearest base's Manager, which that base still owns, and resetting one resets both.
  for (const ClassInfo* c : mro_) {
    if (c->ownRegistry_) {
      registry_ = c->ownRegistry_.get();
      break;
    }
  }
  // try_emplace keeps the first entry for a name, so the most derived declaration wins. Slots stay
  // -1 until they are numbered below.
  for (const ClassInfo* c : mro_)
    for (const auto& m : c->own_) resolved_.try_emplace(m->name, Resolved{m.get(), c, -1});
  // What records hold themselves (admitted attributes, related lists) never hides a field, link or
  // computed attribute declared further down the lookup order.
  for (auto& [n, r] : resolved_) {
    if (r.member->kind != Member::Kind::Attribute && r.member->kind != Member::Kind::Related) continue;
    bool past = false;
    for (const ClassInfo* c : mro_) {
      // The search starts after the owner, which was the first class in the order to declare the
      // name.
      past = past || c == r.owner;
      if (!past || c == r.owner) continue;
      const Member* m = c->ownMember(n);
      if (m && (m->kind == Member::Kind::Field || m->kind == Member::Kind::Link || m->kind == Member::Kind::Computed)) {
        r = Resolved{m, c, -1};
        break;
      }
    }
  }

  // A field's value slot is named after the first name, in character-code order, under which the
  // class holds its declaration; so one declaration held under two names has one slot.
  std::map<const FieldDecl*, std::string> slotName;
  std::map<const LinkDecl*, std::string> linkNames;
  std::vector<std::string> names;
  for (const auto& [n, r] : resolved_) names.push_back(n);
  // resolved_ has no defined order, so the names are sorted to make slot numbers repeatable.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    const Member* m = resolved_.at(n).member;
    if (m->kind == Member::Kind::Field) slotName.try_emplace(m->field.get(), n);
  }
  std::map<std::string, int> linkSlotByKey;
  for (const std::string& n : names) {
    Resolved& r = resolved_.at(n);
    if (r.member->kind == Member::Kind::Field) {
      // Take fields a and b, with c an alias of b. The sorted names give a slot 0 as "_a" and b
      // slot 1 as "_b"; c shares b's declaration, finds "_b" already there and also gets slot 1.
      std::string attr = "_" + slotName.at(r.member->field.get());
      auto [it, inserted] = fieldSlotByAttr_.try_emplace(attr, static_cast<int>(fieldSlotNames_.size()));
      if (inserted) fieldSlotNames_.push_back(attr);
      r.slot = it->second;
    } else if (r.member->kind == Member::Kind::Link) {
      // Links with equal slot keys share one slot. Link slots count from 0 on their own, apart
      // from the value slots.
      auto [it, inserted] = linkSlotByKey.try_emplace(r.member->link->slotKey(), static_cast<int>(linkSlotCount_));
      if (inserted) ++linkSlotCount_;
      r.slot = it->second;
    }
  }
  // Links declared in bases but hidden by a same-named member still keep a slot of their own.
  for (const ClassInfo* c : mro_)
    for (const auto& m : c->own_)
      if (m->kind == Member::Kind::Link) {
        auto [it, inserted] = linkSlotByKey.try_emplace(m->link->slotKey(), static_cast<int>(linkSlotCount_));
        if (inserted) ++linkSlotCount_;
      }
  // at() cannot fail here: the loop above has entered every link of the order, this class's own
  // included.
  for (const auto& m : own_)
    if (m->kind == Member::Kind::Link && m->link->kind() == LinkKind::OneToOne)
      ownOneToOneSlots_.push_back(linkSlotByKey.at(m->link->slotKey()));

  for (const ClassInfo* c : mro_)
    for (const auto& m : c->own_)
      if (m->kind == Member::Kind::Field || m->kind == Member::Kind::Link) declaredNames_.push_back(m->name);
  // The set holds views into declaredNames_, so that vector must be complete by now; growing it
  // could move the strings.
  std::unordered_set<std::string_view> vistos;
  // Flags run parallel to declaredNames_: the names a, b, a give false, false, true.
  for (const std::string& n : declaredNames_) declaredNameRepeated_.push_back(!vistos.insert(n).second);
  constexpr std::string_view kHook = "validador_";
  // Going through resolved_ leaves one hook per name, the most derived. The kind test drops an
  // operation that merely bears the prefix, and such an operation also hides a base's hook of that
  // name.
  for (const auto& [n, r] : resolved_)
    if (n.starts_with(kHook) && r.member->kind == Member::Kind::Hook && !heldByRecords(*r.member))
      hooks_.emplace_back(n.substr(kHook.size()), r.member);
  // Links are gathered in name order before the sort by id. Foreign keys and one-to-one links are
  // numbered separately and can have equal ids; the stable sort then leaves them in name order.
  for (const std::string& n : names) {
    const Resolved& r = resolved_.at(n);
    if (r.member->kind == Member::Kind::Link) visibleLinks_.push_back({n, r.member->link.get(), r.slot});
  }
  // Declaration order reads better than name order in the listings.
  std::stable_sort(visibleLinks_.begin(), visibleLinks_.end(),
                   [](const VisibleLink& a, const VisibleLink& b) { return a.decl->id() < b.decl->id(); });
}

ClassBuilder& ClassBuilder::bases(std::vector<const ClassInfo*> list) {
  cls_.bases_ = std::move(list);
  // Recorded apart from the list itself, so that an explicitly empty list also stops Module::end()
  // from adding Model.
  basesGiven_ = true;
  return *this;
}

ClassBuilder& ClassBuilder::registry() {
  cls_.ownRegistry_ = std::make_unique<Manager>();
  // The member entry makes "objects" visible to name lookup, while finish() finds the Manager
  // through ownRegistry_.
  cls_.add(Member{Member::Kind::Registry, "objects", nullptr, nullptr, {}});
  return *this;
}

Member& ClassBuilder::declare(Member m, const Handle& h) {
  m.handle = &h;
  // Adding comes before declaredBy(), so a duplicate name throws before the handle has been
  // numbered or given an owner.
  Member& added = cls_.add(std::move(m));
  h.declaredBy(cls_);
  return added;
}

ClassBuilder& ClassBuilder::addField(const Handle& h, FieldDecl decl) {
  declare(
      Member{
          Member::Kind::Field, std::string(h.name()), std::make_shared<const FieldDecl>(std::move(decl)), nullptr, {}},
      h);
  return *this;
}

ClassBuilder& ClassBuilder::alias(const Handle& h, const Handle& existing) {
  const Member* m = nullptr;
  // Only this class's own members are searched, so an inherited field cannot be given an alias
  // here.
  for (const auto& own : cls_.own_)
    if (own->handle == &existing) m = own.get();
  if (!m || m->kind != Member::Kind::Field)
    throw core::InternalError("class " + cls_.name() + " has no field '" + std::string(existing.name()) + "'");
  // Both members point to the same FieldDecl, and finish() assigns slots by that pointer, so the
  // two names read and write one value.
  declare(Member{Member::Kind::Field, std::string(h.name()), m->field, nullptr, {}}, h);
  return *this;
}

ClassBuilder& ClassBuilder::addLink(const Handle& h, ForeignKey fk) {
  // A link to the class being declared gives it by name, and its pointer is filled in here, before
  // the declaration becomes const.
  if (!fk.model.cls && fk.model.name == cls_.name()) fk.model.cls = &cls_;
  // The number is taken as the link is declared, so reordering links in a schema renumbers them.
  auto decl = std::make_shared<const LinkDecl>(std::move(fk), nextLinkId(LinkKind::ForeignKey));
  declare(Member{Member::Kind::Link, std::string(h.name()), nullptr, std::move(decl), {}}, h);
  return *this;
}

ClassBuilder& ClassBuilder::addLink(const Handle& h, OneToOneField o2o) {
  if (!o2o.model.cls && o2o.model.name == cls_.name()) o2o.model.cls = &cls_;
  auto decl = std::make_shared<const LinkDecl>(std::move(o2o), nextLinkId(LinkKind::OneToOne));
  declare(Member{Member::Kind::Link, std::string(h.name()), nullptr, std::move(decl), {}}, h);
  return *this;
}

ClassBuilder& ClassBuilder::attribute(const Handle& h) {
  // Related and computed handles are refused.
  if (h.kind() != HandleKind::Value && h.kind() != HandleKind::Link)
    throw core::InternalError("class " + cls_.name() + " declares the " + handleKindName(h.kind()) + " '" +
                              std::string(h.name()) + "' as an attribute");
  declare(Member{Member::Kind::Attribute, std::string(h.name()), nullptr, nullptr, {}}, h);
  return *this;
}

ClassBuilder& ClassBuilder::addRelated(const Handle& h) {
  declare(Member{Member::Kind::Related, std::string(h.name()), nullptr, nullptr, {}}, h);
  return *this;
}

ClassBuilder& ClassBuilder::setting(const Handle& h, Value v) {
  if (h.kind() != HandleKind::Value)
    throw core::InternalError("class " + cls_.name() + " declares the " + handleKindName(h.kind()) + " '" +
                              std::string(h.name()) + "' as a class setting");
  declare(Member{Member::Kind::Setting, std::string(h.name()), nullptr, nullptr, std::move(v)}, h);
  return *this;
}

ClassBuilder& ClassBuilder::addHook(const Handle& target, std::function<Messages(const Model&, const Kwargs&)> check) {
  Member m{Member::Kind::Hook, "validador_" + std::string(target.name()), nullptr, nullptr, {}};
  m.target = &target;
  m.check = std::move(check);
  // Hooks bypass declare(): the target is neither numbered nor re-owned, and the hook's own handle
  // stays null, so declares() never takes it for the member it checks. A second hook on the same
  // member in one class throws as a duplicate name.
  cls_.add(std::move(m));
  return *this;
}

ClassBuilder& ClassBuilder::addComputed(const Handle& h, std::function<Value(const Model&)> compute) {
  Member m{Member::Kind::Computed, std::string(h.name()), nullptr, nullptr, {}};
  m.compute = std::move(compute);
  declare(std::move(m), h);
  return *this;
}

ClassBuilder& ClassBuilder::addEntry(const std::type_info& type, const void* entry) {
  // Types are compared by value, because one type may have several type_info objects at different
  // addresses.
  for (const auto& e : cls_.entries_)
    if (*e.type == type) throw core::InternalError("class " + cls_.name() + " gives two entries of one type");
  // Only the address is kept, so the entry must outlive the class.
  cls_.entries_.push_back({&type, entry});
  return *this;
}

const void* ClassInfo::findEntry(const std::type_info& type) const noexcept {
  // The most derived class giving an entry of the type wins, so a subclass can replace its base's
  // entry.
  for (const ClassInfo* c : mro_)
    for (const auto& e : c->entries_)
      if (*e.type == type) return e.entry;
  return nullptr;
}

ClassBuilder& ClassBuilder::rowsKeyedByName() {
  cls_.rowsKeyedByName_ = true;
  return *this;
}

ClassBuilder& ClassBuilder::rowConstructor(std::function<Model*(const Kwargs& row)> make) {
  cls_.rowFactory_ = std::move(make);
  return *this;
}

ClassBuilder& ClassBuilder::operations(std::initializer_list<std::string_view> names) {
  // Operations get no handle and no function; they can be found by name only.
  for (std::string_view n : names) cls_.add(Member{Member::Kind::Operation, std::string(n), nullptr, nullptr, {}});
  return *this;
}

Module::Module(std::string path) : path_(std::move(path)) {}
Module::~Module() = default;

const ClassInfo* Module::find(std::string_view className) const noexcept {
  for (const auto& c : classes_)
    if (c->name() == className) return c.get();
  return nullptr;
}

ClassInfo& Module::begin(std::string_view name) {
  // Names must be unique within a module only. Two modules may hold the same class name, and
  // findClassByName() then returns the one from the module made first.
  if (find(name)) throw core::InternalError("class " + std::string(name) + " is declared twice in " + path_);
  classes_.push_back(std::make_unique<ClassInfo>(std::string(name), *this));
  return *classes_.back();
}

void Module::end(ClassInfo& cls, ClassBuilder& b, bool isMixin) {
  // This call may build Model on the spot. A mixin keeps an empty base list, and so does a class
  // whose schema gave one explicitly.
  if (!b.basesGiven_ && !isMixin && &cls != &modelClass()) cls.bases_ = {&modelClass()};
  cls.finish();
}

Module& module(std::string_view path) {
  for (const auto& m : modules())
    if (m->path() == path) return *m;
  modules().push_back(std::make_unique<Module>(std::string(path)));
  return *modules().back();
}

const Module* findModule(std::string_view path) noexcept {
  // Unlike module(), a lookup here never creates the module.
  for (const auto& m : modules())
    if (m->path() == path) return m.get();
  return nullptr;
}

const ClassInfo* findClassByName(std::string_view className) noexcept {
  for (const auto& m : modules())
    if (const ClassInfo* c = m->find(className)) return c;
  return nullptr;
}

std::vector<const ClassInfo*> allClasses() {
  std::vector<const ClassInfo*> out;
  for (const auto& m : modules())
    for (const auto& c : m->classes()) out.push_back(c.get());
  return out;
}

void verifyDeclarations() {
  // Run this once all classes are declared, since a link may name a parent that is declared after
  // it.
  for (const ClassInfo* c : allClasses())
    for (const auto& m : c->ownMembers()) {
      // Links that name no related handle have nothing to check on the parent.
      if (m->kind != Member::Kind::Link || !m->link->relatedHandle()) continue;
      const ClassInfo* parent = m->link->model();
      const Handle& related = *m->link->relatedHandle();
      if (!parent)
        throw core::InternalError("the link " + c->name() + "::" + m->name + " names the class " +
                                  m->link->modelName() + ", which is not declared");
      // The parent may inherit the declaration, since declares() covers its whole lookup order.
      if (!parent->declares(related))
        throw core::InternalError("the link " + c->name() + "::" + m->name + " keeps its children under " +
                                  related.qualifiedName() + ", which " + parent->name() + " does not declare");
      // A one-to-one link needs a handle for a single record, a foreign key one for a list.
      const bool one = m->link->kind() == LinkKind::OneToOne;
      if (related.kind() != (one ? HandleKind::RelatedOne : HandleKind::Related))
        throw core::InternalError("the link " + c->name() + "::" + m->name + " keeps its children under " +
                                  related.qualifiedName() + ", which is not a related " + (one ? "record" : "list"));
    }
}

const ClassInfo& modelClass() {
  // Built once, on first use, and owned by the framework module; the static keeps only the
  // pointer.
  static const ClassInfo* model = [] {
    Module& m = module(kFrameworkModule);
    ClassInfo& c = m.begin("Model");
    ClassBuilder b(c);
    b.setting(setting::listaAtributosObligatorios, Value::makeList())
        .setting(setting::rutaBaseDatos, Value())
        .setting(setting::nombreTabla, Value())
        .setting(setting::duplicarDescendientes, true)
        .setting(setting::encoding, "cp1252")
        .operations({"esCorrecto",
                     "getClaseBaseDescriptor",
                     "getDiccionarioValoresDescriptores",
                     "getInstanciaDescriptor",
                     "getNombreInstanciaDescriptor",
                     "getListaErroresDeDescriptor",
                     "getDiccErrores",
                     "getErroresDelDescriptor",
                     "getErroresDelAtributo",
                     "getListaErrores",
                     "inicializaDescriptoresANone",
                     "reset",
                     "save",
                     "delete",
                     "duplicar",
                     "listaDescriptoresClase",
                     "getNombresDescriptoresInstancia",
                     "getNombresAtributosInstancia",
                     "getCamposDescriptores",
                     "getOrCreate",
                     "serializarInstanciaJson",
                     "loadDesdeJson"});
    // finish() is called directly, because Module::end() asks for modelClass(), which would
    // re-enter this static while it is still being initialised.
    c.finish();
    return &c;
  }();
  return *model;
}

std::int64_t nextLinkId(LinkKind kind) {
  static std::int64_t fk = 0, o2o = 0;
  // Each kind counts from 1 across all modules: a foreign key, a one-to-one link and another
  // foreign key get 1, 1 and 2.
  return kind == LinkKind::ForeignKey ? ++fk : ++o2o;
}

}  // namespace orm
