// The record base class `Model`: construction, by-name access, links, validation, introspection,
// cascading delete, duplication and the JSON form; and the store that owns every record.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/value.hpp"
#include "orm/classinfo.hpp"
#include "orm/fields.hpp"
#include "orm/manager.hpp"
#include "orm/sqlite.hpp"

namespace orm {

// What a record's constructor receives: the class being built (set by make<T>) and the named
// values. Every record class's constructor takes it and passes it on to its base.
struct Init {
  const ClassInfo* cls = nullptr;
  Kwargs kw;
};

// One entry of the error dictionary.
struct ErrorEntry {
  Messages error;
  std::string verbose_name;
  friend bool operator==(const ErrorEntry&, const ErrorEntry&) = default;
};

// The error dictionary: field, link or attribute name to its messages and label, in the order the
// entries were written (a later entry under the same key replaces the earlier one in place).
class ErrorDict {
 public:
  using Item = std::pair<std::string, ErrorEntry>;
  bool empty() const noexcept { return items_.empty(); }
  std::size_t size() const noexcept { return items_.size(); }
  const ErrorEntry* find(std::string_view key) const noexcept;
  const ErrorEntry& at(std::string_view key) const;  // throws KeyError
  void set(std::string key, ErrorEntry entry);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<Item> items_;
};

// What make<T> builds: T itself for a record class with a C++ class of its own, the family's C++
// class for a record class that is a row of its family (one declared with ORM_CLASS).
template <class T>
struct Made {
  using type = T;
};
template <class T>
requires(!std::is_base_of_v<Model, T>) && requires { typename T::Family; }
struct Made<T> {
  using type = typename T::Family;
};
template <class T>
using made_t = typename Made<T>::type;

template <class T>
made_t<T>* make(Kwargs kw = {});

// The options of one check of a field, in force for that check only (a validation hook making a
// field required, setting a bound, ...). An option the field's kind does not have is an internal
// error.
struct Check {
  std::optional<bool> required = {};
  std::optional<double> min = {}, max = {}, minNoPuedeSerIgual = {}, maxNoPuedeSerIgual = {};
  std::optional<std::int64_t> max_length = {};
  std::optional<Value> choices = {};
  // Takes the field's declared bound away for this check (a bound that depends on another value
  // that is missing).
  bool noMin = false, noMax = false;
};

// A named value (construction, filters, conditions, duplication) named by its member's handle.
inline std::pair<std::string, Value> arg(const Handle& h, Value v) { return {std::string(h.name()), std::move(v)}; }

class Model : public core::RecordBase {
 public:
  explicit Model(Init init);
  ~Model() override;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // make<T> allocates a record with its value slots after it, in one block.
  struct TrailingSlots {
    std::size_t count;
  };
  static void* operator new(std::size_t size, TrailingSlots slots);
  // The block goes back whole: unsized, as the record's own size is not the block's.
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, TrailingSlots) noexcept;

  const ClassInfo& cls() const noexcept { return *cls_; }
  std::string_view className() const override { return cls_->name(); }
  std::string_view moduleName() const override { return cls_->moduleName(); }
  bool isA(const ClassInfo& c) const noexcept { return cls_->isSubclassOf(c); }

  std::int64_t id() const noexcept { return id_; }
  void setId(std::int64_t id);

  // --- By-name access, as the original's attribute access ---
  // Fields read their value slot or the default; links read the parent or null; then plain
  // attributes, computed attributes and class settings. Throws AttributeError when none has it.
  std::optional<Value> tryGet(std::string_view name) const;
  bool has(std::string_view name) const;
  // Fields and links are written through their declarations; any other name becomes (or replaces)
  // a plain attribute.
  void set(std::string_view name, Value v);
  Value operator[](std::string_view name) const { return value(name); }

  // Typed reads of a named value, for the model's accessors.
  double real(std::string_view name) const { return value(name).asReal(); }
  std::string text(std::string_view name) const { return value(name).text(); }
  bool flag(std::string_view name) const { return value(name).truthy(); }
  Model* parent(std::string_view linkName) const;

  // --- Access through handles (the way model code reads and writes records) ---
  // A value member as T: nullopt when it is null (or an admitted attribute the record does not
  // hold). A value of another kind is the user's data at fault: UserDataError with the member's
  // label.
  template <class T, class F>
  std::optional<T> get(const Field<T, F>& h) const;
  template <class T, class F>
  [[gnu::noinline]] std::optional<T> getSlow(const Field<T, F>& h) const;
  // The same, when the value must be there: UserDataError with the member's label when it is not.
  template <class T, class F>
  T at(const Field<T, F>& h) const;
  template <class T, class F>
  T getOr(const Field<T, F>& h, std::type_identity_t<T> otherwise) const {
    auto v = get(h);
    return v ? std::move(*v) : std::move(otherwise);
  }
  // A closed choice as its enum, never failing: none for no value and for a stored text outside the
  // set (the member's own check reports it; the text stays as it is).
  template <ChoiceEnum E, class F>
  std::optional<E> choice(const Field<E, F>& h) const {
    return storedChoice<E>(value(h));
  }
  // The record a reference holds, as T; null when it holds none. Anything but a T there was
  // written past the handle: InternalError naming class and member.
  template <class T, class F>
  T* get(const Ref<T, F>& h) const;
  // The records a list of references holds, as T, in order; empty when it holds no list. A list
  // holding anything but T records, or a value that is no list, is an InternalError as above.
  template <class T, class F>
  std::vector<T*> get(const RefList<T, F>& h) const;
  // A computed attribute, computed now.
  template <class T, class F>
  T get(const Computed<T, F>& h) const;
  // The parent a link holds, as T; null when it holds none.
  template <class T, class F>
  T* parent(const Link<T, F>& h) const;
  // Whether the parent a many-to-one link holds still lists this record in its related list: false
  // once a delete, another parent or none took it out of it.
  template <class T, class F>
  bool listed(const Link<T, F>& h) const {
    return listedThrough(cls_->resolve(h));
  }
  // The parent a link must hold: UserDataError with the link's label when it holds none.
  template <class T, class F>
  T& at(const Link<T, F>& h) const {
    if (T* p = parent(h)) return *p;
    absent(h);
  }
  // The children a related list holds, as T (every child must be one).
  template <class T, class F>
  std::vector<T*> related(const Related<T, F>& h) const;
  // The child a one-to-one related record holds, or null.
  template <class T, class F>
  T* related(const RelatedOne<T, F>& h) const;
  // The related list itself (the record's own, shared; empty and unshared when it has none yet).
  core::ListPtr relatedList(const Handle& h) const;
  // The same by the list's name, for the generic machinery.
  core::ListPtr relatedList(std::string_view relatedName) const;
  // Any member as a value: a field's value or default, an admitted attribute (null when the record
  // does not hold it), a setting, a link's parent (or null), a related list or record, a computed
  // value.
  Value value(const Handle& h) const;
  // The same by name, for the generic machinery (JSON, SQLite, conditions, host rows, documents):
  // fields read their value slot or the default; links read the parent or null; then plain
  // attributes, computed attributes and class settings. Throws AttributeError when none has it.
  Value value(std::string_view name) const;
  // Whether the record holds the member: always for fields, links and computed attributes; for an
  // attribute or a related list or record, whether it has been written.
  bool holds(const Handle& h) const;
  // Writes a value member (through its declaration) or a link (a record or null).
  void set(const Handle& h, Value v);
  template <class T, class F>
  void set(const Link<T, F>& h, std::type_identity_t<T>* parent) {
    set(static_cast<const Handle&>(h), Value(recordOf(parent)));
  }
  // Writes a closed choice as its stored text.
  template <ChoiceEnum E, class F>
  void set(const Field<E, F>& h, E choice) {
    set(static_cast<const Handle&>(h), Value(std::string(choiceText(choice))));
  }
  // The same from a value, as the generic machinery and fixtures hold them: null, a T (a list of
  // them, a list of texts) or an InternalError naming class and member, the record unchanged.
  template <class H, std::same_as<Value> V>
  requires kTypedWritesOnly<H>
  void set(const H& h, V v) {
    checkTyped(h, v);
    set(static_cast<const Handle&>(h), std::move(v));
  }
  // Writes a list of texts.
  template <class F>
  void set(const Field<std::vector<std::string>, F>& h, std::span<const std::string> textos) {
    set(static_cast<const Handle&>(h), Value::makeList(core::List(textos.begin(), textos.end())));
  }
  // Writes a reference (null: none) or a list of references, held by identity.
  template <class T, class F>
  requires std::is_base_of_v<core::RecordBase, T>
  void set(const Ref<T, F>& h, std::type_identity_t<T>* r) {
    set(static_cast<const Handle&>(h), Value(static_cast<core::RecordBase*>(r)));
  }
  template <class T, class F>
  requires std::is_base_of_v<core::RecordBase, T>
  void set(const RefList<T, F>& h, std::span<std::type_identity_t<T>* const> rs) {
    core::List l;
    l.reserve(rs.size());
    for (T* r : rs) {
      if (!r) throw core::InternalError(h.qualifiedName() + ": a null record in the list written to it");
      l.emplace_back(static_cast<core::RecordBase*>(r));
    }
    set(static_cast<const Handle&>(h), Value::makeList(std::move(l)));
  }
  // Takes an admitted attribute off the record; false when it held none.
  bool remove(const Handle& h);
  // The label of the member for this record's class (its verbose name, or its name).
  std::string label(const Handle& h) const;
  template <class T>
  T* parentAs(std::string_view linkName) const {
    return dynamic_cast<T*>(parent(linkName));
  }

  // Plain attributes (neither field nor link): related lists and records, and named values that
  // no declaration matches.
  bool hasPlain(std::string_view name) const noexcept { return findPlain(name) != nullptr; }
  const Value* findPlain(std::string_view name) const noexcept;
  void setPlain(std::string_view name, Value v);
  bool removePlain(std::string_view name);

  // Attributes of the record itself by their stored name: value slots ("_" + field name) and
  // plain attributes. Throws AttributeError when the record holds no such attribute.
  Value ownAttr(std::string_view attrName) const;
  bool hasOwnAttr(std::string_view attrName) const noexcept;
  void setOwnAttr(std::string_view attrName, Value v);

  // --- Construction (class-level operations are on ClassInfo) ---
  // Runs the construction steps again on an existing record: a new id, registered once.
  void runConstruction(Kwargs kw);
  void inicializaDescriptoresANone();
  void save() {}

  // --- Validation ---
  ErrorDict getDiccErrores(bool getErroresInstanciasRelacionadas = false, const Kwargs& kw = {}) const;
  bool esCorrecto(bool getErroresInstanciasRelacionadas = false, const Kwargs& kw = {}) const;
  std::vector<std::string> getListaErrores(bool getErroresInstanciasRelacionadas = false, const Kwargs& kw = {}) const;
  // The number fields holding a value outside their own declaration's bounds, each as "label:
  // message": what a value read from outside is held to, whatever else the record's check asks
  // (emptiness, the class's hooks).
  std::vector<std::string> getErroresDeLimites() const;
  // getErroresDeLimites() and getDiccErrores() of the record from one pass over its members, for a
  // reader that holds a record to both.
  struct ErroresDeValores {
    std::vector<std::string> deLimites;
    ErrorDict delRegistro;
  };
  ErroresDeValores getErroresDeValores() const;
  Messages getErroresDelDescriptor(std::string_view nombreDescriptor, const Kwargs& kw = {}) const;
  Messages getErroresDelAtributo(std::string_view atributo, const Kwargs& kw = {}) const;
  // The field's own checks with the given options in force for this one check only; the
  // declaration itself never changes. Validation hooks use it to make a field required, set a
  // bound, and so on.
  Messages getListaErroresDeDescriptor(std::string_view nombreDescriptor, const Kwargs& options = {}) const;
  // The same through the member's handle, with typed options: a member the class lacks, or an
  // option its field kind lacks, is an internal error naming class and member.
  Messages errores(const Handle& h, const Check& options = {}) const;
  // A member's checks (its hook when the class has one, else its field's or link's own), by handle.
  Messages getErroresDelDescriptor(const Handle& h, const Kwargs& kw = {}) const;

  // --- Introspection ---
  std::vector<const LinkDecl*> getCamposDescriptores() const { return cls_->ownLinks(); }
  const Member* getInstanciaDescriptor(std::string_view nombreDescriptor) const;
  std::string getNombreInstanciaDescriptor(std::string_view nombreDescriptor) const;
  std::vector<std::string> getNombresDescriptoresInstancia() const { return cls_->declaredNames(); }
  std::vector<std::string> getNombresAtributosInstancia() const;

  // --- Cascading delete and duplication ---
  // Takes the record out of its registry and its parents' sides; deletes the children in its
  // related lists (unless its class keeps descendants). `delete` is a C++ keyword.
  virtual bool delete_(const ClassInfo* claseExclusionAscendente = nullptr);
  // A new record of the same class with copies of this one's values; named values give links
  // their new parents (and fields new values).
  virtual Model* duplicar(const Kwargs& kw = {});

  // --- JSON form ---
  std::string serializarInstanciaJson() const;
  void loadDesdeJson(std::string_view string);

  // --- The class's SQLite table (sqlite.cpp); the database file is the class's `rutaBaseDatos` ---
  std::string nombreTablaSqlite() const { return orm::nombreTablaSqlite(*cls_); }
  // The column map: column name to the value a write stores. By default one column per value
  // field, named after it, an absent value or empty text as the text "NULL", a boolean as "1" or
  // "0", byte texts decoded with the class's `encoding`. A class whose table has columns of its own
  // replaces it; every write, match and delete of the layer uses it.
  virtual Kwargs diccionarioTablaSqlite() const;
  // The value fields (no links) with their values, booleans as "1" or "0".
  Kwargs getDiccionarioValoresDescriptores() const;
  // Inserts one row: `diccionario` when given, else the plain pairs, else (no arguments) the
  // column map. Creates the table when it is missing.
  void crearInstanciaEnTablaSqlite(const SqlArgs& args = {});
  // Writes the non-absent columns of `diccionario` (or of the column map) into the rows matching
  // `diccAtributoABuscar` (by default the record's id, except for the host library classes, which
  // then write nothing).
  virtual void actualizarInstanciaEnTablaSqlite(const SqlArgs& args = {});
  // The existence test, then the update or the insert, in one transaction. With no arguments the
  // row is found by the record's id.
  virtual void crearOActualizarInstanciaEnTablaSqlite(const SqlArgs& args = {});
  // Whether a row matches (with no arguments: the row of the record's id).
  bool existeInstanciaEnTablaSqlite(const SqlArgs& args = {}) const;
  // Deletes the rows whose columns equal every condition that has a value (with no conditions: the
  // column map). Nothing happens when the table is missing.
  virtual void borrarInstanciaEnTablaSqlite(const Kwargs& condiciones = {});
  // The rows whose columns equal every search pair that has a value: `diccAtributoABuscar` when
  // given, else the plain pairs. Empty when the table is missing.
  std::vector<FilaSqlite> leerInstanciaEnTablaSqlite(const SqlArgs& args = {}) const;

 protected:
  // The existence test with `buscar`, then the record's own update with `buscar` or the insert with
  // `insertar`, in one transaction on one connection: no row can come in between.
  void crearOActualizarEnTransaccion(const SqlArgs& buscar, const SqlArgs& insertar);

 private:
  friend class RecordList;
  friend class Manager;
  friend class Store;
  friend class Snapshot;
  friend class CopiaAcotada;
  template <class T>
  friend made_t<T>* make(Kwargs kw);

  // The checks of getDiccErrores; with `limites`, also the bounds lines getErroresDeLimites gives,
  // from the same look-ups.
  ErrorDict diccErrores(bool relacionados, const Kwargs& kw, std::vector<std::string>* limites) const;
  Messages erroresDelDescriptor(std::string_view n, const Kwargs& kw, std::vector<std::string>* limites) const;
  // An attribute's checks, the record's list of mandatory attributes given.
  Messages erroresDelAtributo(std::string_view a, const Value& obligatorios, const Kwargs& kw) const;

  struct LinkSlot {
    Model* parent = nullptr;
    // The parent whose related list this child was last appended to, as far as the framework
    // knows: lets a link write skip scanning a list the child cannot be in.
    Model* listedIn = nullptr;
  };
  struct Plain {
    std::string name;
    Value value;
  };
  // A value slot on a cache line of its own: a typed read touches one line of slots, whatever the
  // slot's place.
  struct alignas(ClassInfo::kSlotBytes) Slot : std::optional<Value> {
    using std::optional<Value>::optional;
    using std::optional<Value>::operator=;
  };
  static_assert(sizeof(Slot) == ClassInfo::kSlotBytes);
  // The value slots, in the record's own block after it, at the same place from every record of
  // its class: a typed read finds its slot from the record alone.
  class Slots {
   public:
    Slots(const Model* owner, std::size_t count);
    ~Slots();
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;
    Slot& operator[](std::size_t i) noexcept { return data_[i]; }
    const Slot& operator[](std::size_t i) const noexcept { return data_[i]; }
    std::size_t size() const noexcept { return size_; }
    Slot* begin() noexcept { return data_; }
    Slot* end() noexcept { return data_ + size_; }
    const Slot* begin() const noexcept { return data_; }
    const Slot* end() const noexcept { return data_ + size_; }

   private:
    Slot* data_ = nullptr;
    std::size_t size_ = 0;
  };
  // The room make<T> has just allocated for the slots of the record it is building.
  struct PendingSlots {
    std::uintptr_t block = 0, end = 0;
    Slot* slots = nullptr;
    std::size_t count = 0;
  };
  static PendingSlots pendingSlots_;

  Value* findPlainMut(std::string_view name) noexcept;
  // The same, leaving a related list with the removals a running delete noted for it.
  Value* findPlainAsIs(std::string_view name) noexcept;
  bool listedThrough(const Resolved& r) const;
  const Value* slotValue(const Resolved& r) const noexcept {
    const auto& slot = fields_[static_cast<std::size_t>(r.slot)];
    return slot ? &*slot : &r.member->field->val();
  }
  Value valueOf(const Resolved& r) const;
  Model* parentOf(const Resolved& r, const Handle& h) const;
  [[noreturn]] void wrongKind(const Handle& h, const Value& v, const char* expected) const;
  [[noreturn]] void absent(const Handle& h) const;
  [[noreturn]] void wrongTarget(const Handle& h, const Model* r) const;
  [[noreturn]] void wrongRecord(const Handle& h, const Value& v) const;
  template <class T, class F>
  void checkTyped(const Ref<T, F>& h, const Value& v) const {
    if (!v.isNull() && !v.recordAs<T>()) wrongRecord(h, v);
  }
  template <class T, class F>
  void checkTyped(const RefList<T, F>& h, const Value& v) const {
    if (v.isNull()) return;
    if (!v.isList() && !v.isTuple()) wrongRecord(h, v);
    for (const Value& e : v.items())
      if (!e.recordAs<T>()) wrongRecord(h, e);
  }
  template <class F>
  void checkTyped(const Field<std::vector<std::string>, F>& h, const Value& v) const {
    if (!v.isNull() && !ValueAs<std::vector<std::string>>::from(v)) wrongKind(h, v, "una lista de textos");
  }
  Value readField(const Resolved& r) const;
  void writeField(const Resolved& r, Value&& v);
  void writeLink(const Resolved& r, Value v);
  void clearLink(const LinkDecl& decl, int slot);
  void removeFromRelatedList(Model* parent, const std::string& relatedName);
  void detachAfterFailedConstruction() noexcept;
  bool inRegistry() const noexcept;

  const ClassInfo* cls_;
  std::int64_t id_ = 0;
  Slots fields_;
  std::vector<LinkSlot> links_;
  std::vector<Plain> plain_;
  // The registry list the record sits in, with the list's serial and the record's position.
  const RecordList* regList_ = nullptr;
  std::uint64_t regSerial_ = 0;
  std::size_t regPos_ = 0;
  bool committed_ = false;
  // The number the store gave the record (Store::Held).
  std::uint64_t storeSerial_ = 0;
  // Set by a copy operation (CopiaAcotada) for the one record it has made next: that record's
  // construction takes no id, joins no registry and takes no named values.
  static bool construyendoCopia_;
};

// A family of record classes: the one C++ class that holds the family's behaviour with a typed
// `this`, built on Base (Model, or the family it specialises). The family's record classes are
// rows of data (ORM_CLASS): their declarations and their entries. Reads and writes through handles
// take only members of the family and of the families beneath it (MemberOf): a handle of another
// family does not compile; by-name access stays for the generic machinery.
template <class Self, class Base = Model>
class Record : public Base {
 public:
  using Family = Self;
  using Base::Base;

  template <class T, class F>
  requires MemberOf<Field<T, F>, Self> std::optional<T> get(const Field<T, F>& h)
  const { return Model::get(h); }
  template <class T, class F>
  requires MemberOf<Computed<T, F>, Self> T get(const Computed<T, F>& h)
  const { return Model::get(h); }
  template <class T, class F>
  requires MemberOf<Ref<T, F>, Self> T* get(const Ref<T, F>& h) const { return Model::get(h); }
  template <class T, class F>
  requires MemberOf<RefList<T, F>, Self> std::vector<T*> get(const RefList<T, F>& h)
  const { return Model::get(h); }
  template <class T, class F>
  requires MemberOf<Field<T, F>, Self> T at(const Field<T, F>& h)
  const { return Model::at(h); }
  template <class T, class F>
  requires MemberOf<Link<T, F>, Self> T& at(const Link<T, F>& h) const { return Model::at(h); }
  template <class T, class F>
  requires MemberOf<Field<T, F>, Self> T getOr(const Field<T, F>& h, std::type_identity_t<T> otherwise)
  const { return Model::getOr(h, std::move(otherwise)); }
  template <ChoiceEnum E, class F>
  requires MemberOf<Field<E, F>, Self> std::optional<E> choice(const Field<E, F>& h)
  const { return Model::choice(h); }
  template <class T, class F>
  requires MemberOf<Link<T, F>, Self> T* parent(const Link<T, F>& h) const { return Model::parent(h); }
  Model* parent(std::string_view linkName) const { return Model::parent(linkName); }
  template <class T, class F>
  requires MemberOf<Related<T, F>, Self> std::vector<T*> related(const Related<T, F>& h)
  const { return Model::related(h); }
  template <class T, class F>
  requires MemberOf<RelatedOne<T, F>, Self> T* related(const RelatedOne<T, F>& h) const { return Model::related(h); }
  template <std::derived_from<Handle> H>
  requires MemberOf<H, Self> core::ListPtr relatedList(const H& h)
  const { return Model::relatedList(h); }
  core::ListPtr relatedList(std::string_view relatedName) const { return Model::relatedList(relatedName); }
  template <std::derived_from<Handle> H>
  requires MemberOf<H, Self> Value value(const H& h)
  const { return Model::value(h); }
  Value value(std::string_view name) const { return Model::value(name); }
  template <std::derived_from<Handle> H>
  requires MemberOf<H, Self>
  bool holds(const H& h) const { return Model::holds(h); }
  // The value is built once, in place, as Model::set takes it. A pointer to a class that is no
  // record (a family interface) goes to links only (below): it would otherwise become a flag.
  template <std::derived_from<Handle> H, class V>
  requires MemberOf<H, Self> && (!kTypedWritesOnly<H>) && std::constructible_from<Value, V&&> &&
      (!(std::is_pointer_v<std::remove_cvref_t<V>> && std::is_class_v<std::remove_pointer_t<std::remove_cvref_t<V>>> &&
         !std::is_base_of_v<core::RecordBase, std::remove_pointer_t<std::remove_cvref_t<V>>>)) void set(const H& h,
                                                                                                        V&& v) {
    Model::set(static_cast<const Handle&>(h), Value(std::forward<V>(v)));
  }
  template <class T, class F>
  requires MemberOf<Link<T, F>, Self>
  void set(const Link<T, F>& h, std::type_identity_t<T>* p) { Model::set(h, p); }
  template <ChoiceEnum E, class F>
  requires MemberOf<Field<E, F>, Self>
  void set(const Field<E, F>& h, E choice) { Model::set(h, choice); }
  template <class F>
  requires MemberOf<Field<std::vector<std::string>, F>, Self>
  void set(const Field<std::vector<std::string>, F>& h, std::span<const std::string> textos) { Model::set(h, textos); }
  // Only a value itself: anything else (another record, a number) would become one unchecked.
  template <std::derived_from<Handle> H, std::same_as<Value> V>
  requires MemberOf<H, Self> && kTypedWritesOnly<H>
  void set(const H& h, V v) { Model::set(h, std::move(v)); }
  template <class T, class F>
  requires MemberOf<Ref<T, F>, Self>
  void set(const Ref<T, F>& h, std::type_identity_t<T>* r) { Model::set(h, r); }
  template <class T, class F>
  requires MemberOf<RefList<T, F>, Self>
  void set(const RefList<T, F>& h, std::span<std::type_identity_t<T>* const> rs) { Model::set(h, rs); }
  void set(std::string_view name, Value v) { Model::set(name, std::move(v)); }
  template <std::derived_from<Handle> H>
  requires MemberOf<H, Self>
  bool remove(const H& h) { return Model::remove(h); }
  template <std::derived_from<Handle> H>
  requires MemberOf<H, Self> std::string label(const H& h)
  const { return Model::label(h); }
  template <std::derived_from<Handle> H>
  requires MemberOf<H, Self> Messages errores(const H& h, const Check& options = {})
  const { return Model::errores(h, options); }
};

// Owns every record made; registries and related lists only point to them. A record stays valid
// after it is deleted or its registry is reset (as in the original, whoever holds it can still use
// it) until the store is cleared, or until it is discarded (orm::discard) as a record nothing else
// holds.
class Store {
 public:
  // A point in the order records are made: the records made after it, clears or not, come after
  // it. Records are numbered for the whole run, never again from one after a clear.
  struct Mark {
    std::uint64_t serial = 0;
  };
  // A record with the number the store gave it: a record the store no longer holds (discarded, or
  // gone with a clear) is never taken for one made later at the same address.
  struct Held {
    Model* record = nullptr;
    std::uint64_t serial = 0;
  };

  static Store& instance();
  void adopt(std::unique_ptr<Model> r);
  // Resets every registry and destroys every record. Lists and pointers obtained before are void.
  void clear();
  // How many records the store holds.
  std::size_t size() const noexcept { return records_.size(); }
  // The `i`-th record the store holds, in the order they were made.
  Model* record(std::size_t i) const { return records_.at(i).get(); }
  // Where the store stands now: the records made from here on come after the mark.
  Mark mark() const noexcept { return {next_}; }
  // The records made since `m` that the store still holds, in the order they were made.
  std::vector<Held> madeSince(Mark m) const;
  Held held(const Model& r) const noexcept;
  // Whether the store still holds that record.
  bool holds(const Held& h) const noexcept;
  // How many writes the records have taken in the run: a member, link or attribute written, a
  // record made, deleted, discarded or put back as it was. What is worked out from records notes
  // the count it was worked out at, and holds for as long as the count stays.
  static std::uint64_t ediciones() noexcept { return ediciones_; }

 private:
  friend class Model;
  friend class Snapshot;
  friend class CopiaAcotada;
  friend void discard(std::span<const Held> records) noexcept;
  static void anotaEdicion() noexcept { ++ediciones_; }
  // The position of the first record numbered `serial` or later.
  std::size_t position(std::uint64_t serial) const noexcept;
  void discardHeld(std::span<const Held> records) noexcept;

  std::vector<std::unique_ptr<Model>> records_;
  std::uint64_t next_ = 1;
  static inline std::uint64_t ediciones_ = 0;
};

// Takes the records out of the store for good: out of their registries, out of the related lists
// and records of the parents that stay, their children that stay losing them as parent; then
// destroys them. Only for records nothing else holds by address (a value, the add-on's state):
// copies a call made for its own use, a catalogue's templates once another load replaced them.
// Records the store no longer holds are passed over.
void discard(std::span<const Store::Held> records) noexcept;

// Records a call makes for its own use (copies to compare with), discarded as the holder goes.
class TemporaryRecords {
 public:
  TemporaryRecords() = default;
  TemporaryRecords(TemporaryRecords&& o) noexcept : held_(std::move(o.held_)) { o.held_.clear(); }
  TemporaryRecords& operator=(TemporaryRecords&& o) noexcept {
    if (this != &o) {
      discard(held_);
      held_ = std::move(o.held_);
      o.held_.clear();
    }
    return *this;
  }
  TemporaryRecords(const TemporaryRecords&) = delete;
  TemporaryRecords& operator=(const TemporaryRecords&) = delete;
  ~TemporaryRecords() { discard(held_); }

  // Takes on every record made since `m`.
  void takeMadeSince(Store::Mark m);
  std::size_t size() const noexcept { return held_.size(); }

 private:
  std::vector<Store::Held> held_;
};

// While it lives, the registries hold only the records the store held at a mark: what is read
// meanwhile sees the store as another run that had made only those would (a document read back
// without the records it was written from). When it goes, the records made meanwhile are discarded
// and every registry is put back as it stood.
class SetAside {
 public:
  explicit SetAside(Store::Mark kept);
  SetAside(const SetAside&) = delete;
  SetAside& operator=(const SetAside&) = delete;
  ~SetAside();

 private:
  Store::Mark made_;
  std::vector<std::pair<Manager*, std::vector<Model*>>> registries_;
};

// Constructs a record of class T with the named values; the store owns it.
template <class T>
made_t<T>* make(Kwargs kw) {
  const ClassInfo& c = info<T>();
  std::unique_ptr<made_t<T>> r(new (Model::TrailingSlots{c.fieldSlotCount()}) made_t<T>(Init{&c, std::move(kw)}));
  r->committed_ = true;
  made_t<T>* raw = r.get();
  Store::instance().adopt(std::move(r));
  return raw;
}

// What a typed read expects, for its message.
template <class T>
constexpr const char* kExpected = "un valor";
template <>
inline constexpr const char* kExpected<double> = "un número";
template <>
inline constexpr const char* kExpected<std::int64_t> = "un número entero";
template <>
inline constexpr const char* kExpected<std::string> = "un texto";
template <>
inline constexpr const char* kExpected<bool> = "sí o no";
template <>
inline constexpr const char* kExpected<core::Date> = "una fecha";
template <ChoiceEnum E>
inline constexpr const char* kExpected<E> = "una de sus opciones";

template <class T, class F>
std::optional<T> Model::get(const Field<T, F>& h) const {
  // The common case inline: a real number held in the field's slot.
  if constexpr (std::is_same_v<T, double>) {
    if (const std::ptrdiff_t at = cls_->fieldOffset(h); at >= 0)
      if (const Slot& held = *reinterpret_cast<const Slot*>(reinterpret_cast<const char*>(this) + at))
        if (const double* d = held->realIf()) return *d;
  }
  return getSlow(h);
}

template <class T, class F>
std::optional<T> Model::getSlow(const Field<T, F>& h) const {
  const Resolved& r = cls_->resolve(h);
  if (r.member->kind == Member::Kind::Field) {
    const Value& v = *slotValue(r);
    if (v.isNull()) return std::nullopt;
    if (auto out = ValueAs<T>::from(v)) return out;
    wrongKind(h, v, kExpected<T>);
  }
  const Value v = valueOf(r);
  if (v.isNull()) return std::nullopt;
  if (auto out = ValueAs<T>::from(v)) return out;
  wrongKind(h, v, kExpected<T>);
}

template <class T, class F>
T Model::at(const Field<T, F>& h) const {
  if (auto v = get(h)) return std::move(*v);
  absent(h);
}

template <class T, class F>
T* Model::get(const Ref<T, F>& h) const {
  const Value v = value(h);
  if (v.isNull()) return nullptr;
  if (T* r = v.recordAs<T>()) return r;
  wrongRecord(h, v);
}

template <class T, class F>
std::vector<T*> Model::get(const RefList<T, F>& h) const {
  const Value v = value(h);
  std::vector<T*> out;
  if (v.isNull()) return out;
  if (!v.isList() && !v.isTuple()) wrongRecord(h, v);
  out.reserve(v.items().size());
  for (const Value& e : v.items()) {
    T* r = e.recordAs<T>();
    if (!r) wrongRecord(h, e);
    out.push_back(r);
  }
  return out;
}

template <class T, class F>
T Model::get(const Computed<T, F>& h) const {
  const Value v = valueOf(cls_->resolve(h));
  if constexpr (std::is_same_v<T, Value>) {
    return v;
  } else {
    if (auto out = ValueAs<T>::from(v)) return std::move(*out);
    wrongKind(h, v, kExpected<T>);
  }
}

template <class T, class F>
T* Model::parent(const Link<T, F>& h) const {
  Model* p = parentOf(cls_->resolve(h), h);
  if (!p) return nullptr;
  if (T* t = dynamic_cast<T*>(p)) return t;
  wrongTarget(h, p);
}

template <class T, class F>
std::vector<T*> Model::related(const Related<T, F>& h) const {
  std::vector<T*> out;
  const core::ListPtr list = relatedList(h);
  out.reserve(list->size());
  for (const Value& e : *list) {
    auto* r = e.isRecord() ? static_cast<Model*>(e.record()) : nullptr;
    T* t = r ? dynamic_cast<T*>(r) : nullptr;
    if (!t) wrongTarget(h, r);
    out.push_back(t);
  }
  return out;
}

template <class T, class F>
T* Model::related(const RelatedOne<T, F>& h) const {
  const Value v = value(h);
  if (v.isNull()) return nullptr;
  auto* r = v.isRecord() ? static_cast<Model*>(v.record()) : nullptr;
  T* t = r ? dynamic_cast<T*>(r) : nullptr;
  if (!t) wrongTarget(h, r);
  return t;
}

template <class C>
const C& familyRecord(const Model& m, const ClassInfo& cls) {
  if (const C* r = dynamic_cast<const C*>(&m)) return *r;
  throw core::InternalError("class " + cls.name() + " declares a member of a family its record of class " +
                            std::string(m.className()) + " is not of");
}

// The registry of a class (throws AttributeError when its hierarchy declares none).
template <class T>
Manager& objects() {
  return info<T>().objects();
}

// encoded_dict: a copy of a dictionary whose text keys and text values become UTF-8 byte texts;
// nested containers are passed through untouched. Throws TypeError for anything but a dictionary.
Value encoded_dict(const Value& in_dict);

template <class T>
ClassInfo& Module::declare() {
  ClassInfo& c = begin(T::kOrmClassName);
  ClassBuilder b(c);
  T::schema(b);
  end(c, b, false);
  T::ormClassInfo_ = &c;
  using R = made_t<T>;
  if constexpr (std::is_base_of_v<Model, R> && std::is_constructible_v<R, Init> && !std::is_abstract_v<R>)
    c.factory_ = [](Kwargs kw) -> Model* { return make<T>(std::move(kw)); };
  return c;
}

template <class T>
ClassInfo& Module::declareMixin() {
  ClassInfo& c = begin(T::kOrmClassName);
  ClassBuilder b(c);
  T::schema(b);
  end(c, b, true);
  T::ormClassInfo_ = &c;
  return c;
}

}  // namespace orm
