// Record classes at run time: their one schema declaration, lookup order, registry and modules.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "orm/fields.hpp"
#include "orm/handles.hpp"

namespace orm {

class Manager;
class Module;
const ClassInfo& modelClass();

// One name a class body declares.
struct Member {
  enum class Kind : std::uint8_t {
    Field,      // a value field declaration
    Link,       // a ForeignKey or OneToOneField declaration
    Setting,    // a class-level value (duplicarDescendientes, nombreTabla, ...)
    Registry,   // the class registry `objects`
    Hook,       // a validation hook "validador_" + the name of the member it checks
    Computed,   // a computed attribute, read through its function
    Operation,  // any other operation, listed for introspection
    Attribute,  // a plain attribute the class admits (its records may or may not hold it)
    Related,    // a related list or record, kept by the framework under the name links give
  };
  Member(Kind k, std::string n, std::shared_ptr<const FieldDecl> f = nullptr,
         std::shared_ptr<const LinkDecl> l = nullptr, Value s = {})
      : kind(k), name(std::move(n)), field(std::move(f)), link(std::move(l)), setting(std::move(s)) {}

  Kind kind;
  std::string name;
  std::shared_ptr<const FieldDecl> field;
  std::shared_ptr<const LinkDecl> link;
  Value setting;
  // The handle the member was declared with (null for the framework's own members).
  const Handle* handle = nullptr;
  // Computed attributes: the value from the record.
  std::function<Value(const Model&)> compute;
  // Validation hooks: the member they check and the check itself.
  const Handle* target = nullptr;
  std::function<Messages(const Model&, const Kwargs&)> check;

  // The original's name for the kind of the member ("FloatField", "ForeignKey", "bool", ...).
  std::string kindName() const;
};

// A name as the lookup order resolves it for one class.
struct Resolved {
  const Member* member = nullptr;
  const ClassInfo* owner = nullptr;  // the class that declares it
  int slot = -1;                     // value slot (fields) or parent-link slot (links) of records
};

// A record class (or a mixin): declared once, then fixed.
class ClassInfo {
 public:
  ClassInfo(std::string name, Module& module);
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;
  ~ClassInfo();

  const std::string& name() const noexcept { return name_; }
  const std::string& moduleName() const noexcept;
  const std::vector<const ClassInfo*>& bases() const noexcept { return bases_; }
  // The lookup order: the class itself, then its bases by C3 linearisation.
  const std::vector<const ClassInfo*>& mro() const noexcept { return mro_; }
  bool isSubclassOf(const ClassInfo& other) const noexcept;

  const std::vector<std::unique_ptr<Member>>& ownMembers() const noexcept { return own_; }
  const Member* ownMember(std::string_view name) const noexcept;
  // The member the first class in the lookup order declares under `name`, or null.
  const Resolved* resolve(std::string_view name) const noexcept;
  // The member a handle names, for records of this class: the one the lookup order gives under the
  // handle's name, provided some class of the order declares the handle. Throws InternalError,
  // naming the handle and this class, when none does.
  const Resolved& resolve(const Handle& h) const {
    // An undeclared handle's id, -1, is past any table.
    const auto id = static_cast<std::size_t>(h.id());
    if (id < handleTableSize_)
      if (const Resolved* r = resolvedByHandle_[id]) return *r;
    return resolveSlow(h);
  }
  // The value slot of a field handle for records of this class, or -1 when the handle names
  // something else (an attribute, a setting, ...) or has not been resolved yet.
  int fieldSlot(const Handle& h) const noexcept {
    // Loops read one member of many records of one class: the handle remembers the last class.
    if (h.lastClass_ == this) [[likely]]
      return h.lastSlot_;
    return cacheSlot(h) ? h.lastSlot_ : -1;
  }
  // The value slots of a class's records lie at one place from each record (make<T> puts them
  // after the record in its block), kSlotBytes apart.
  static constexpr std::size_t kSlotBytes = 64;
  // Where the member's value slot lies from a record of the class, in bytes; -1 when it is not a
  // value slot of the class (or not resolved yet).
  std::ptrdiff_t fieldOffset(const Handle& h) const noexcept {
    if (h.lastClass_ == this) [[likely]]
      return h.lastOffset_;
    return cacheSlot(h) ? h.lastOffset_ : -1;
  }
  // Whether some class of the lookup order declares the handle.
  bool declares(const Handle& h) const noexcept;
  // The member of the class itself (not an attribute or related list its records hold) under
  // `name`, or null.
  const Member* lookup(std::string_view name) const noexcept;
  // The validation hook of the member `name`: what lookup("validador_" + name) finds when it is a
  // hook, or null; without making that name.
  const Member* hookOf(std::string_view name) const noexcept;
  // The first class in the lookup order that declares `name` (any member), or null.
  const ClassInfo* declaringClass(std::string_view name) const noexcept;
  const ClassInfo* getClaseBaseDescriptor(std::string_view nombreDescriptor) const noexcept {
    return declaringClass(nombreDescriptor);
  }
  // The link declarations of the hierarchy as (name, kind name, parent class name), most derived
  // class first. (The original also meant to list plain class settings, which carry no parent
  // class; only links can be described this way.)
  struct LinkDescription {
    std::string name, kindName, modelName;
    friend bool operator==(const LinkDescription&, const LinkDescription&) = default;
  };
  std::vector<LinkDescription> listaDescriptoresClase() const;

  // The registry the class uses (its own or the first in the lookup order), or null.
  Manager* registry() const noexcept { return registry_; }
  Manager& objects() const;  // throws AttributeError when the hierarchy declares none

  // A class-level value along the lookup order (a value assigned at run time on a class counts as
  // that class's own); throws AttributeError when none declares it.
  const Value& setting(std::string_view name) const;
  const Value& setting(const Handle& h) const { return setting(h.name()); }
  // Assigns a declared class-level value on this class at run time, as code that uses a class sets
  // its attribute (the database file of a table, say): it holds for the class and for the subclasses
  // that declare or assign none of their own. Throws AttributeError for a name no class declares.
  void assignSetting(std::string_view name, Value v) const;
  void assignSetting(const Handle& h, Value v) const { assignSetting(h.name(), std::move(v)); }
  // Takes back a value assigned at run time; the declared one is seen again.
  void unassignSetting(std::string_view name) const;
  bool duplicarDescendientes() const { return setting("duplicarDescendientes").truthy(); }

  // Gives the registry a new, empty list (shared registries are emptied for every class using them).
  void reset() const;
  // Takes back every class-level value assigned at run time, on this class.
  void unassignAll() const { assigned_.clear(); }
  // Whether the class's rows are known by name in their table: an update without a row key then
  // writes nothing (the record's id says nothing about a host row). Not inherited.
  bool rowsKeyedByName() const noexcept { return rowsKeyedByName_; }
  bool canConstruct() const noexcept { return static_cast<bool>(factory_); }
  // Constructs a record of this class with the named values.
  Model* construct(Kwargs kw = {}) const;
  // The single registered record matching the named values, or a new one built from them.
  Model* getOrCreate(const Kwargs& kw) const;
  // Whether the class itself declares a construction from one whole table row (column name to
  // value), as a library class built from its host table does; subclasses do not inherit it.
  bool hasRowConstructor() const noexcept { return static_cast<bool>(rowFactory_); }
  // Constructs a record from one whole row; throws InternalError when the class declares no such
  // construction.
  Model* constructFromRow(const Kwargs& row) const;

  // The entry of type E of the first class of the lookup order that gives one, or null.
  template <class E>
  const E* entry() const noexcept {
    return static_cast<const E*>(findEntry(typeid(E)));
  }

  // Record layout, fixed when the class is declared.
  std::size_t fieldSlotCount() const noexcept { return fieldSlotNames_.size(); }
  std::size_t linkSlotCount() const noexcept { return linkSlotCount_; }
  // "_" + field name of each value slot.
  const std::vector<std::string>& fieldSlotNames() const noexcept { return fieldSlotNames_; }
  int fieldSlotByAttrName(std::string_view attrName) const noexcept;
  // Parent-link slots of the one-to-one links the class itself declares (cleared at construction).
  const std::vector<int>& ownOneToOneSlots() const noexcept { return ownOneToOneSlots_; }
  // The link declarations held directly in the class body.
  std::vector<const LinkDecl*> ownLinks() const;
  // Every visible link declaration with its name and slot.
  struct VisibleLink {
    std::string name;
    const LinkDecl* decl;
    int slot;
  };
  const std::vector<VisibleLink>& visibleLinks() const noexcept { return visibleLinks_; }
  // Field and link names of the hierarchy, most derived class first; a name declared again by a
  // base is listed again.
  const std::vector<std::string>& declaredNames() const noexcept { return declaredNames_; }
  // Whether the name at that place of declaredNames() is listed at an earlier place too.
  bool declaredNameRepeated(std::size_t i) const noexcept { return declaredNameRepeated_[i]; }
  bool isDeclaredName(std::string_view name) const noexcept;

 private:
  friend class ClassBuilder;
  friend class Module;
  friend const ClassInfo& modelClass();
  friend class Model;
  bool cacheSlot(const Handle& h) const noexcept {
    const auto id = static_cast<std::size_t>(h.id());
    if (id >= handleTableSize_ || !resolvedByHandle_[id]) return false;
    const int slot = slotByHandle_[id];
    h.lastClass_ = this;
    h.lastSlot_ = slot;
    h.lastOffset_ = slot >= 0 && slotsOffset_ >= 0
                        ? slotsOffset_ + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(slot) * kSlotBytes)
                        : -1;
    return true;
  }
  void finish();
  Member& add(Member m);
  const Resolved& resolveSlow(const Handle& h) const;
  const void* findEntry(const std::type_info& type) const noexcept;

  std::string name_;
  Module* module_;
  std::vector<const ClassInfo*> bases_;
  std::vector<const ClassInfo*> mro_;
  std::vector<std::unique_ptr<Member>> own_;
  std::unordered_map<std::string, const Member*> ownIndex_;
  std::unique_ptr<Manager> ownRegistry_;
  Manager* registry_ = nullptr;
  std::function<Model*(Kwargs)> factory_;
  std::function<Model*(const Kwargs&)> rowFactory_;
  mutable std::unordered_map<std::string, Value> assigned_;

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Resolved, Hash, std::equal_to<>> resolved_;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> fieldSlotByAttr_;
  std::vector<std::string> fieldSlotNames_;
  // Where the first value slot lies from a record of the class, in bytes, once a record is made.
  mutable std::ptrdiff_t slotsOffset_ = -1;
  std::size_t linkSlotCount_ = 0;
  std::vector<int> ownOneToOneSlots_;
  std::vector<VisibleLink> visibleLinks_;
  std::vector<std::string> declaredNames_;
  std::vector<bool> declaredNameRepeated_;
  // Each hook by the name of the member it checks; a class has a few.
  std::vector<std::pair<std::string, const Member*>> hooks_;
  bool rowsKeyedByName_ = false;
  struct Entry {
    const std::type_info* type;
    const void* entry;
  };
  std::vector<Entry> entries_;
  // Resolved members and field slots by handle number, filled on first use.
  mutable std::unique_ptr<const Resolved*[]> resolvedByHandle_;
  mutable std::unique_ptr<int[]> slotByHandle_;
  mutable std::size_t handleTableSize_ = 0;
};

// What a handle's value type admits as its declaration.
template <class T, class Decl>
inline constexpr bool kFieldFits = std::is_same_v<T, Value>;
template <>
inline constexpr bool kFieldFits<double, FloatField> = true;
template <>
inline constexpr bool kFieldFits<std::int64_t, IntegerField> = true;
template <>
inline constexpr bool kFieldFits<std::string, CharField> = true;
template <>
inline constexpr bool kFieldFits<std::string, ChoiceField> = true;
template <>
inline constexpr bool kFieldFits<bool, BooleanField> = true;
template <>
inline constexpr bool kFieldFits<core::Date, DateField> = true;
template <ChoiceEnum E>
inline constexpr bool kFieldFits<E, ChoiceField> = true;
// A record held by identity is declared as a choice (of no listed options), a list of them as a list.
template <class T>
inline constexpr bool kFieldFits<T*, ChoiceField> = std::is_class_v<T>;
template <class T>
inline constexpr bool kFieldFits<std::vector<T*>, ListField> = std::is_class_v<T>;
template <>
inline constexpr bool kFieldFits<std::vector<std::string>, ListField> = true;

// The record a class's hook or computed attribute runs on, as its family's class C: every record
// of a class declared for family C is one; anything else is a fault of the declaration.
template <class C>
const C& familyRecord(const Model& m, const ClassInfo& cls);

// The result of a computed attribute as a value.
template <class R>
Value asValue(R&& r) {
  using D = std::decay_t<R>;
  if constexpr (std::is_same_v<D, core::List>)
    return Value::makeList(std::forward<R>(r));
  else if constexpr (std::is_same_v<D, std::optional<double>> || std::is_same_v<D, std::optional<std::string>>)
    return r ? Value(*r) : Value();
  else
    return Value(std::forward<R>(r));
}

// What a schema declaration writes into its class.
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& cls) : cls_(cls) {}

  // Declared bases, in order (the record base `Model` when none are given for a record class).
  template <class... Schemas>
  ClassBuilder& bases();
  ClassBuilder& bases(std::vector<const ClassInfo*> list);
  // Declares the class's own registry `objects`.
  ClassBuilder& registry();

  // --- Declarations through handles ---
  // A value field: the handle's type fixes the field kinds it admits.
  template <class T, class F, class Decl>
  requires kFieldFits<T, Decl> ClassBuilder& field(const Field<T, F>& h, Decl decl) {
    return addField(h, FieldDecl(std::move(decl)));
  }
  // Another name for an already declared field (both share one value slot).
  ClassBuilder& alias(const Handle& h, const Handle& existing);
  template <class T, class F>
  ClassBuilder& link(const Link<T, F>& h, ForeignKey fk) {
    return addLink(h, std::move(fk));
  }
  template <class T, class F>
  ClassBuilder& link(const Link<T, F>& h, OneToOneField o2o) {
    return addLink(h, std::move(o2o));
  }
  // A plain attribute the class's records may hold (what readers and construction steps put on
  // them besides the fields). A link handle may name one too, where other classes of the family
  // declare the link: these records then hold the parent as a plain attribute.
  ClassBuilder& attribute(const Handle& h);
  // A related list or related record the class's records hold as parents.
  template <class T, class F>
  ClassBuilder& related(const Related<T, F>& h) {
    return addRelated(h);
  }
  template <class T, class F>
  ClassBuilder& related(const RelatedOne<T, F>& h) {
    return addRelated(h);
  }
  ClassBuilder& setting(const Handle& h, Value v);
  // A validation hook ("validador_" + the member's name) on a member the class has: `check` takes the
  // record (and optionally the named options of the check) and gives the messages.
  template <class F>
  ClassBuilder& hook(const Handle& target, F check) {
    if constexpr (std::is_invocable_v<F, const Model&, const Kwargs&>)
      return addHook(target, [check = std::move(check)](const Model& m, const Kwargs& kw) -> Messages {
        return std::invoke(check, m, kw);
      });
    else
      return addHook(target, [check = std::move(check)](const Model& m, const Kwargs&) -> Messages {
        return std::invoke(check, m);
      });
  }
  // A hook that is a member of the family's class: `&Zona::validadorSuperficie`.
  template <class C>
  ClassBuilder& hook(const Handle& target, Messages (C::*check)() const) {
    return addHook(target, [check, &cls = cls_](const Model& m, const Kwargs&) -> Messages {
      return (familyRecord<C>(m, cls).*check)();
    });
  }
  // A computed attribute: `compute` takes the record and gives its value.
  template <class T, class Fam, class F>
  ClassBuilder& computed(const Computed<T, Fam>& h, F compute) {
    return addComputed(
        h, [compute = std::move(compute)](const Model& m) -> Value { return asValue(std::invoke(compute, m)); });
  }
  // A computed attribute that is a member of the family's class: `&Proyecto::volumen`.
  template <class T, class Fam, class R, class C>
  ClassBuilder& computed(const Computed<T, Fam>& h, R (C::*compute)() const) {
    return addComputed(h, [compute, &cls = cls_](const Model& m) -> Value {
      return asValue((familyRecord<C>(m, cls).*compute)());
    });
  }
  // A member that other classes of the family hold as a value field, computed in this class (an
  // estimated mode computing what a known mode is given).
  template <class T, class Fam, class F>
  ClassBuilder& computed(const Field<T, Fam>& h, F compute) {
    return addComputed(
        h, [compute = std::move(compute)](const Model& m) -> Value { return asValue(std::invoke(compute, m)); });
  }
  // The class's entry of type E: what its family's behaviour reads for the class (its mode, its
  // kind: tables and function pointers). The entry lives as long as the program.
  template <class E>
  ClassBuilder& entry(const E& e) {
    return addEntry(typeid(E), &e);
  }
  // See ClassInfo::rowsKeyedByName.
  ClassBuilder& rowsKeyedByName();
  // Other operations, by name, so that introspection finds the class that declares them.
  ClassBuilder& operations(std::initializer_list<std::string_view> names);
  // The class's construction from one whole table row, tried first when a registry is rebuilt
  // from its table.
  ClassBuilder& rowConstructor(std::function<Model*(const Kwargs& row)> make);

  ClassInfo& cls() noexcept { return cls_; }

 private:
  ClassBuilder& addField(const Handle& h, FieldDecl decl);
  ClassBuilder& addLink(const Handle& h, ForeignKey fk);
  ClassBuilder& addLink(const Handle& h, OneToOneField o2o);
  ClassBuilder& addRelated(const Handle& h);
  ClassBuilder& addHook(const Handle& target, std::function<Messages(const Model&, const Kwargs&)> check);
  ClassBuilder& addComputed(const Handle& h, std::function<Value(const Model&)> compute);
  ClassBuilder& addEntry(const std::type_info& type, const void* entry);
  Member& declare(Member m, const Handle& h);
  ClassInfo& cls_;
  bool basesGiven_ = false;
  friend class Module;
};

// A module of record classes: the dotted path the JSON form names, and its classes in the order
// they were declared. Classes are declared explicitly, in one ordered place per module, because
// link numbering follows declaration order.
class Module {
 public:
  explicit Module(std::string path);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module();

  const std::string& path() const noexcept { return path_; }
  const ClassInfo* find(std::string_view className) const noexcept;
  const std::vector<std::unique_ptr<ClassInfo>>& classes() const noexcept { return classes_; }

  // Declares a record class: runs T::schema, fixes the lookup order and layout, registers T's
  // factory. Bases default to `Model`.
  template <class T>
  ClassInfo& declare();
  // Declares a mixin: a class with no bases of its own and no records.
  template <class T>
  ClassInfo& declareMixin();

 private:
  friend const ClassInfo& modelClass();
  ClassInfo& begin(std::string_view name);
  void end(ClassInfo& cls, ClassBuilder& b, bool isMixin);

  std::string path_;
  std::vector<std::unique_ptr<ClassInfo>> classes_;
};

// The module registered under a dotted path, created on first use.
Module& module(std::string_view path);
const Module* findModule(std::string_view path) noexcept;
// Looks a class up by name in every module, in the order the modules were made.
const ClassInfo* findClassByName(std::string_view className) noexcept;
// Every declared class, module by module, for the framework's own bookkeeping.
std::vector<const ClassInfo*> allClasses();
// Checks what a class's own declaration cannot: every link's related list or record is declared by
// the link's parent class. Throws InternalError naming the link.
void verifyDeclarations();

// The record base class itself, with the five class settings every record class inherits.
const ClassInfo& modelClass();

// The class a schema type declared (throws InternalError when it has not been declared yet).
template <class T>
const ClassInfo& info();

// Numbers the link declarations of each kind, as they are made.
std::int64_t nextLinkId(LinkKind kind);

}  // namespace orm

// Gives a schema type (a record class, or the holder of a mixin's schema) its class name and the
// place where its declared class is kept.
#define ORM_SCHEMA(Name)                                   \
 public:                                                   \
  using OrmSchemaType = Name;                              \
  static constexpr std::string_view kOrmClassName = #Name; \
  static inline ::orm::ClassInfo* ormClassInfo_ = nullptr; \
  static const ::orm::ClassInfo& classInfo() { return ::orm::info<Name>(); }

// A mixin: a class of data only (fields, hooks, entries) that record classes list among their bases;
// it has no records of its own. Declared with Module::declareMixin.
#define ORM_MIXIN(Name)                         \
  struct Name {                                 \
    ORM_SCHEMA(Name)                            \
    static void schema(::orm::ClassBuilder& b); \
  }

// A record class that is a row of its family: its name, the family's C++ class its records are, and
// its declaration (bases, fields, entries) in `schema`. make<Name>() builds a record of the family.
#define ORM_CLASS(Name, FamilyType)              \
  struct Name {                                  \
    ORM_SCHEMA(Name)                             \
    using Family = FamilyType;                   \
    static void schema(::orm::ClassBuilder& b);  \
  }

namespace orm {

template <class T>
const ClassInfo& info() {
  // A class that inherits its base's schema declaration is not that class.
  static_assert(std::is_same_v<typename T::OrmSchemaType, T>, "the C++ class declares no record class of its own");
  if (!T::ormClassInfo_) throw core::InternalError("class " + std::string(T::kOrmClassName) + " is not declared");
  return *T::ormClassInfo_;
}

template <class... Schemas>
ClassBuilder& ClassBuilder::bases() {
  return bases(std::vector<const ClassInfo*>{&info<Schemas>()...});
}

}  // namespace orm
