// Record classes at run time: their one schema declaration, lookup order, registry and modules.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/errors.hpp"
#include "orm/fields.hpp"

namespace orm {

class Manager;
class Module;
const ClassInfo& modelClass();

// One name a class body declares.
struct Member {
  enum class Kind {
    Field,      // a value field declaration
    Link,       // a ForeignKey or OneToOneField declaration
    Setting,    // a class-level value (duplicarDescendientes, nombreTabla, ...)
    Registry,   // the class registry `objects`
    Hook,       // a validation hook "validador_" + name, run through Model::validador
    Computed,   // a computed attribute, read through Model::computed
    Operation,  // any other operation, listed for introspection
  };
  Kind kind;
  std::string name;
  std::shared_ptr<const FieldDecl> field;
  std::shared_ptr<const LinkDecl> link;
  Value setting;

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
  const Member* lookup(std::string_view name) const noexcept;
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
  // Assigns a declared class-level value on this class at run time, as code that uses a class sets
  // its attribute (the database file of a table, say): it holds for the class and for the subclasses
  // that declare or assign none of their own. Throws AttributeError for a name no class declares.
  void assignSetting(std::string_view name, Value v) const;
  // Takes back a value assigned at run time; the declared one is seen again.
  void unassignSetting(std::string_view name) const;
  bool duplicarDescendientes() const { return setting("duplicarDescendientes").truthy(); }

  // Gives the registry a new, empty list (shared registries are emptied for every class using them).
  void reset() const;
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
  bool isDeclaredName(std::string_view name) const noexcept;

 private:
  friend class ClassBuilder;
  friend class Module;
  friend const ClassInfo& modelClass();
  void finish();
  Member& add(Member m);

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
  std::size_t linkSlotCount_ = 0;
  std::vector<int> ownOneToOneSlots_;
  std::vector<VisibleLink> visibleLinks_;
  std::vector<std::string> declaredNames_;
};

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

  ClassBuilder& field(std::string name, FloatField f) { return addField(std::move(name), FieldDecl(std::move(f))); }
  ClassBuilder& field(std::string name, IntegerField f) { return addField(std::move(name), FieldDecl(std::move(f))); }
  ClassBuilder& field(std::string name, CharField f) { return addField(std::move(name), FieldDecl(std::move(f))); }
  ClassBuilder& field(std::string name, BooleanField f) { return addField(std::move(name), FieldDecl(std::move(f))); }
  ClassBuilder& field(std::string name, ListField f) { return addField(std::move(name), FieldDecl(std::move(f))); }
  ClassBuilder& field(std::string name, ChoiceField f) { return addField(std::move(name), FieldDecl(std::move(f))); }
  ClassBuilder& field(std::string name, DateField f) { return addField(std::move(name), FieldDecl(std::move(f))); }
  // Holds an already declared field under another name (both names then share one value slot).
  ClassBuilder& alias(std::string name, std::string_view existing);
  ClassBuilder& link(std::string name, ForeignKey fk);
  ClassBuilder& link(std::string name, OneToOneField o2o);

  ClassBuilder& setting(std::string name, Value v);
  // Validation hooks, by the name they validate; the class overrides Model::validador for them.
  ClassBuilder& hooks(std::initializer_list<std::string_view> names);
  // Computed attributes; the class overrides Model::computed for them.
  ClassBuilder& computed(std::initializer_list<std::string_view> names);
  // Other operations, by name, so that introspection finds the class that declares them.
  ClassBuilder& operations(std::initializer_list<std::string_view> names);
  // The class's construction from one whole table row, tried first when a registry is rebuilt
  // from its table.
  ClassBuilder& rowConstructor(std::function<Model*(const Kwargs& row)> make);

  ClassInfo& cls() noexcept { return cls_; }

 private:
  ClassBuilder& addField(std::string name, FieldDecl decl);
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
  // Throws InternalError when the C++ chain of a record class does not follow its lookup order.
  static void checkChain(const ClassInfo& cls, const std::vector<std::string_view>& chain);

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
  static constexpr std::string_view kOrmClassName = #Name; \
  static inline ::orm::ClassInfo* ormClassInfo_ = nullptr; \
  static const ::orm::ClassInfo& classInfo() { return ::orm::info<Name>(); }

// Marks a C++ class as the level of record class `Name` in a single inheritance chain over `Base`.
// A record class's C++ chain follows its lookup order exactly (so constructors run from the back
// of the order to the front, and overrides are found in lookup order); mixins and classes that
// stand in the middle of other classes' orders are class templates over their base. Declaring a
// class checks its chain against the lookup order.
#define ORM_LEVEL(Name, Base) \
 public:                      \
  using OrmBase = Base;       \
  static constexpr std::string_view kOrmLevel = #Name;

// A record class that is its own level: ORM_SCHEMA and ORM_LEVEL together.
#define ORM_RECORD(Name, Base) \
  ORM_SCHEMA(Name)             \
  ORM_LEVEL(Name, Base)

namespace orm {

template <class T>
const ClassInfo& info() {
  if (!T::ormClassInfo_) throw core::InternalError("class " + std::string(T::kOrmClassName) + " is not declared");
  return *T::ormClassInfo_;
}

// The names of the levels of a C++ record class, from the class itself down to Model.
template <class T>
void chainNames(std::vector<std::string_view>& out) {
  out.push_back(T::kOrmLevel);
  if constexpr (requires { typename T::OrmBase; }) chainNames<typename T::OrmBase>(out);
}

template <class... Schemas>
ClassBuilder& ClassBuilder::bases() {
  return bases(std::vector<const ClassInfo*>{&info<Schemas>()...});
}

}  // namespace orm
