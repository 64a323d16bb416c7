// Typed handles of record members: each member's name is written once, in its handle, and the
// class declaration and every read and write go through that handle.
#pragma once

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/value.hpp"

namespace orm {

class ClassInfo;
class Model;

// What a handle names. A value handle is declared by a class as a value field, a plain attribute
// the class admits, or a class setting; the record reads it the same way in each case.
enum class HandleKind : std::uint8_t { Value, Link, Related, RelatedOne, Computed };

// Options of a handle.
enum HandleOption : unsigned {
  kNoOption = 0,
  // The member never enters the record's JSON form (the host data a record was imported from).
  kNotInJson = 1u << 0,
  // The member holds records by identity (Ref, RefList): they are never its children, and a delete
  // of the record leaves them be.
  kHeldByIdentity = 1u << 1,
};

// A member of record classes, by name. Handles live as static members of plain structs (one per
// class level, one per mixin), so `Zona::superficie` names one object wherever it is used; a class
// declaring it gives it a dense number, through which records find the member's slot.
class Handle {
 public:
  // The family whose records declare the member; void for a member of no one family (class
  // settings, the framework's own members), which any record may be asked for.
  using family_type = void;

  constexpr Handle(std::string_view name, HandleKind kind, unsigned options = kNoOption) noexcept
      : name_(name), kind_(kind), options_(options) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  constexpr std::string_view name() const noexcept { return name_; }
  HandleKind kind() const noexcept { return kind_; }
  bool inJson() const noexcept { return (options_ & kNotInJson) == 0; }
  bool heldByIdentity() const noexcept { return (options_ & kHeldByIdentity) != 0; }
  // -1 until a class declares the handle.
  int id() const noexcept { return id_; }
  // The first class that declared the handle; null before any does, and for a member that classes
  // of several lineages declare (one a common base of their families holds), which no class owns.
  const ClassInfo* owner() const noexcept { return owner_; }
  // "Zona::superficie", for messages; the bare name for a handle no one class owns.
  std::string qualifiedName() const;

 private:
  friend class ClassBuilder;
  void declaredBy(const ClassInfo& cls) const;

  std::string_view name_;
  HandleKind kind_;
  unsigned options_;
  mutable int id_ = -1;
  mutable const ClassInfo* owner_ = nullptr;
  // The field slot of the last class a record was read through this handle for, and where the
  // slot lies from such a record in bytes (ClassInfo's cache; records are made and read on one
  // thread only: the worker threads of the catalogue update touch none).
  friend class ClassInfo;
  mutable const ClassInfo* lastClass_ = nullptr;
  mutable int lastSlot_ = -1;
  mutable std::ptrdiff_t lastOffset_ = -1;
};

// A value member read as T, declared by the records of family F (see Handle::family_type). The
// field kinds are tied to their handle types when a class declares them (a FloatField through a
// Real handle, and so on); Any admits every declaration.
template <class T, class F = void>
class Field : public Handle {
 public:
  using value_type = T;
  using family_type = F;
  constexpr explicit Field(std::string_view name, unsigned options = kNoOption) noexcept
      : Handle(name, HandleKind::Value, options) {}
};

// A record held by identity in a value member (a catalogue product, an element of the model),
// never owned: read as a T* (null: none) and written from one. T is a record class.
template <class T, class F = void>
class Ref : public Field<T*, F> {
 public:
  using target_type = T;
  constexpr explicit Ref(std::string_view name, unsigned options = kNoOption) noexcept
      : Field<T*, F>(name, options | kHeldByIdentity) {}
};

// A list of records of class T held by identity in a value member, never owned: read as a
// std::vector<T*> (empty: none) and written from one.
template <class T, class F = void>
class RefList : public Field<std::vector<T*>, F> {
 public:
  using target_type = T;
  constexpr explicit RefList(std::string_view name, unsigned options = kNoOption) noexcept
      : Field<std::vector<T*>, F>(name, options | kHeldByIdentity) {}
};

// Whether a handle is written only through its own typed write, never from a value of any kind:
// references (Ref, RefList) and lists of texts.
template <class H>
inline constexpr bool kTypedWritesOnly = false;
template <class T, class F>
inline constexpr bool kTypedWritesOnly<Ref<T, F>> = true;
template <class T, class F>
inline constexpr bool kTypedWritesOnly<RefList<T, F>> = true;
template <class F>
inline constexpr bool kTypedWritesOnly<Field<std::vector<std::string>, F>> = true;

using Real = Field<double>;
using Int = Field<std::int64_t>;
using Text = Field<std::string>;
using Bool = Field<bool>;
// A choice whose set is open (the host's own option lists): read as its text.
using TextChoice = Field<std::string>;
using Date = Field<core::Date>;
// A list of texts, read as a std::vector<std::string>.
using TextList = Field<std::vector<std::string>>;
// A value of any kind: lists, host rows and objects, choices that are not texts.
using Any = Field<core::Value>;

// A many-to-one or one-to-one link to a parent, read as a T* (T a record class or a family
// interface every possible parent implements).
template <class T = Model, class F = void>
class Link : public Handle {
 public:
  using target_type = T;
  using family_type = F;
  constexpr explicit Link(std::string_view name) noexcept : Handle(name, HandleKind::Link) {}
};

// The children a parent holds through the links that name this list as their related name.
template <class T = Model, class F = void>
class Related : public Handle {
 public:
  using target_type = T;
  using family_type = F;
  constexpr explicit Related(std::string_view name) noexcept : Handle(name, HandleKind::Related) {}
};

// The one child a parent holds through a one-to-one link.
template <class T = Model, class F = void>
class RelatedOne : public Handle {
 public:
  using target_type = T;
  using family_type = F;
  constexpr explicit RelatedOne(std::string_view name) noexcept : Handle(name, HandleKind::RelatedOne) {}
};

// An attribute computed from the record at every read.
template <class T, class F = void>
class Computed : public Handle {
 public:
  using value_type = T;
  using family_type = F;
  constexpr explicit Computed(std::string_view name) noexcept : Handle(name, HandleKind::Computed) {}
};

// The handle types of family F's members: a family declares each member once, as
// `static constexpr orm::Of<Zona>::Real superficie{"superficie"};`.
template <class F>
struct Of {
  using Real = Field<double, F>;
  using Int = Field<std::int64_t, F>;
  using Text = Field<std::string, F>;
  using TextChoice = Field<std::string, F>;
  using Bool = Field<bool, F>;
  using Date = Field<core::Date, F>;
  using TextList = Field<std::vector<std::string>, F>;
  using Any = Field<core::Value, F>;
  // A choice of a closed set: the enum E with its table of stored texts (Choice<E>).
  template <class E>
  using Choice = Field<E, F>;
  template <class T>
  using Ref = orm::Ref<T, F>;
  template <class T>
  using RefList = orm::RefList<T, F>;
  template <class T = Model>
  using Link = orm::Link<T, F>;
  template <class T = Model>
  using Related = orm::Related<T, F>;
  template <class T = Model>
  using RelatedOne = orm::RelatedOne<T, F>;
  template <class T>
  using Computed = orm::Computed<T, F>;
};

// Whether records of family R have the members of handle type H: handles of no family belong to
// every record, a family's handles to the family and the families built on it.
template <class H, class R>
concept MemberOf = std::is_void_v<typename H::family_type> || std::is_base_of_v<typename H::family_type, R>;

// A closed choice set: an enum class and the texts files, rows and messages store for it. Each set
// specialises Choice with its table, one entry per enumerator:
//   template <> struct orm::Choice<Orientacion> {
//     static constexpr orm::ChoiceEntry<Orientacion> entries[] = {{Orientacion::Norte, "Norte"}, ...};
//   };
template <class E>
struct ChoiceEntry {
  E value;
  std::string_view text;
};
template <class E>
struct Choice;
template <class E>
concept ChoiceEnum = std::is_enum_v<E> && requires { Choice<E>::entries; };

// The stored text of a choice.
template <ChoiceEnum E>
constexpr std::string_view choiceText(E e) {
  for (const ChoiceEntry<E>& c : Choice<E>::entries)
    if (c.value == e) return c.text;
  return {};
}
// The choice a stored text stands for; nullopt for a text outside the set.
template <ChoiceEnum E>
constexpr std::optional<E> choiceOf(std::string_view text) {
  for (const ChoiceEntry<E>& c : Choice<E>::entries)
    if (c.text == text) return c.value;
  return std::nullopt;
}
// The stored texts of the set, in its table's order.
template <ChoiceEnum E>
std::vector<std::string_view> choiceTexts() {
  std::vector<std::string_view> out;
  for (const ChoiceEntry<E>& c : Choice<E>::entries) out.push_back(c.text);
  return out;
}
// The same texts as a field declaration's `choices` option.
template <ChoiceEnum E>
core::Value choiceList() {
  core::List out;
  for (const ChoiceEntry<E>& c : Choice<E>::entries) out.push_back(core::Value(std::string(c.text)));
  return core::Value::makeList(std::move(out));
}

// Reading a value as T: nullopt when the value has another kind (null is handled by the caller).
template <class T>
struct ValueAs;

// A flag is no number: validation refuses it in a number field, and so does a typed read.
template <>
struct ValueAs<double> {
  static std::optional<double> from(const core::Value& v) {
    if (const double* d = v.realIf()) return *d;
    if (v.isInt()) return v.asReal();
    return std::nullopt;
  }
};
template <>
struct ValueAs<std::int64_t> {
  static std::optional<std::int64_t> from(const core::Value& v) {
    if (v.isInt()) return v.asInt();
    if (!v.isReal()) return std::nullopt;
    // A real is a whole number only inside the 64-bit range (NaN is not): converting one outside
    // it is undefined, so the range is checked first. 2^63 itself is already out.
    const double d = v.asReal();
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d)) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
};
template <>
struct ValueAs<bool> {
  static std::optional<bool> from(const core::Value& v) {
    if (v.isNumber()) return v.truthy();
    return std::nullopt;
  }
};
// Host byte texts are cp1252 and are read as the characters they stand for.
template <>
struct ValueAs<std::string> {
  static std::optional<std::string> from(const core::Value& v) {
    if (v.isText()) return v.text();
    if (v.isBytes()) return core::hostText(v);
    return std::nullopt;
  }
};
// A list (or tuple) of texts, host byte texts read as the characters they stand for; a list with
// anything else in it is no list of texts.
template <>
struct ValueAs<std::vector<std::string>> {
  static std::optional<std::vector<std::string>> from(const core::Value& v) {
    if (!v.isList() && !v.isTuple()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(v.items().size());
    for (const core::Value& e : v.items()) {
      auto t = ValueAs<std::string>::from(e);
      if (!t) return std::nullopt;
      out.push_back(std::move(*t));
    }
    return out;
  }
};
template <>
struct ValueAs<core::Date> {
  static std::optional<core::Date> from(const core::Value& v) {
    if (v.isDate()) return v.date();
    return std::nullopt;
  }
};
// A closed choice read from its stored text (a host byte text as the characters it stands for); a
// text outside the set is read as no choice of it.
template <ChoiceEnum E>
struct ValueAs<E> {
  static std::optional<E> from(const core::Value& v) {
    if (v.isText()) return choiceOf<E>(v.text());
    if (v.isBytes()) return choiceOf<E>(core::hostText(v));
    return std::nullopt;
  }
};
// The choice a stored value stands for: none for no text, or a text outside the set.
template <ChoiceEnum E>
std::optional<E> storedChoice(const core::Value& v) {
  return ValueAs<E>::from(v);
}
template <>
struct ValueAs<core::Value> {
  static std::optional<core::Value> from(const core::Value& v) { return v; }
};

// The record behind a family interface (or a record class) pointer, and back.
template <class T>
Model* recordOf(T* p) {
  if constexpr (std::is_base_of_v<Model, T>)
    return p;
  else
    return p ? dynamic_cast<Model*>(p) : nullptr;
}
template <class T>
const Model* recordOf(const T* p) {
  if constexpr (std::is_base_of_v<Model, T>)
    return p;
  else
    return p ? dynamic_cast<const Model*>(p) : nullptr;
}
// The record as T (a family interface or a record class), or null when it is not one.
template <class T>
T* as(Model* r) {
  return dynamic_cast<T*>(r);
}
template <class T>
const T* as(const Model* r) {
  return dynamic_cast<const T*>(r);
}

// The class settings every record class inherits from `Model`.
namespace setting {
inline constexpr Any listaAtributosObligatorios{"listaAtributosObligatorios"};
inline constexpr Any rutaBaseDatos{"rutaBaseDatos"};
inline constexpr Any nombreTabla{"nombreTabla"};
inline constexpr Bool duplicarDescendientes{"duplicarDescendientes"};
inline constexpr Text encoding{"encoding"};
}  // namespace setting

}  // namespace orm
