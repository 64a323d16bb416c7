// Field and link declarations of record classes, and the checks of one field value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.hpp"
#include "orm/handles.hpp"

namespace orm {

using core::Value;

class ClassInfo;
class Model;

// Named values: what records are constructed, filtered, duplicated and validated with.
using Kwargs = std::vector<std::pair<std::string, Value>>;
using Messages = std::vector<std::string>;

const Value* findKwarg(const Kwargs& kw, std::string_view name);

// The seven value-field kinds. Their construction parameters, in the original's positional order,
// are the members of the structs below; every option is a value, unchecked until validation uses it.
struct FloatField {
  Value val{};
  Value verbose_name{};
  Value min{};
  Value max{};
  Value minNoPuedeSerIgual{};
  Value maxNoPuedeSerIgual{};
  Value required = false;
};
struct IntegerField {
  Value val{};
  Value verbose_name{};
  Value min{};
  Value max{};
  Value minNoPuedeSerIgual{};
  Value maxNoPuedeSerIgual{};
  Value required = false;
};
struct CharField {
  Value val{};
  Value verbose_name{};
  Value max_length{};
  Value required = false;
  Value unico = false;
};
struct BooleanField {
  Value val{};
  Value verbose_name{};
  Value required = false;
};
struct ListField {
  Value val{};
  Value verbose_name{};
  Value max_length{};
  Value required = false;
};
struct ChoiceField {
  Value val{};
  Value verbose_name{};
  Value choices{};
  Value required = false;
};
struct DateField {
  Value val{};
  Value verbose_name{};
  Value min{};
  Value max{};
  Value required = false;
};

enum class FieldKind { Float, Integer, Char, Boolean, List, Choice, Date };

// A declared value field. Declarations are fixed once their class is declared: a check that needs
// other options (a hook making a field required, say) gets a scoped copy through withOptions(),
// so no check changes what later records or later checks see.
class FieldDecl {
 public:
  FieldDecl(FloatField f);
  FieldDecl(IntegerField f);
  FieldDecl(CharField f);
  FieldDecl(BooleanField f);
  FieldDecl(ListField f);
  FieldDecl(ChoiceField f);
  FieldDecl(DateField f);

  FieldKind kind() const noexcept { return kind_; }
  // "FloatField", "CharField", ...
  std::string_view kindName() const noexcept;

  // The default, shared by every record that has not written the field.
  const Value& val() const noexcept { return val_; }
  const Value& verbose_name() const noexcept { return verbose_name_; }
  const Value& required() const noexcept { return required_; }
  const Value& min() const noexcept { return min_; }
  const Value& max() const noexcept { return max_; }
  const Value& minNoPuedeSerIgual() const noexcept { return minNoPuedeSerIgual_; }
  const Value& maxNoPuedeSerIgual() const noexcept { return maxNoPuedeSerIgual_; }
  const Value& max_length() const noexcept { return max_length_; }
  const Value& choices() const noexcept { return choices_; }
  const Value& unico() const noexcept { return unico_; }

  // Whether this kind keeps the option (`val`, `verbose_name`, `required`, ...).
  bool hasOption(std::string_view name) const noexcept;
  Value option(std::string_view name) const;  // throws AttributeError for an option the kind lacks
  // A copy with the named options replaced; names this kind does not keep are ignored.
  FieldDecl withOptions(const Kwargs& options) const;

  // The checks of one value: the messages, empty when the value is acceptable.
  Messages getListaErrores(const Value& v) const;
  // The parts of the number check, by their original names.
  Messages getErrorVariableVacia(const Value& v) const;
  std::optional<std::string> getErrorTipoVariable(const Value& v) const;
  std::optional<std::string> getErrorValorMin(const Value& v) const;
  std::optional<std::string> getErrorValorMax(const Value& v) const;
  std::optional<std::string> getErrorValorMinNoPuedeSerIgual(const Value& v) const;
  std::optional<std::string> getErrorValorMaxNoPuedeSerIgual(const Value& v) const;
  // The four bounds of a number field (min, max and the two that may not be reached) on a number,
  // which must be a finite one first; empty for a value within them, for one that is no number and
  // for a field of another kind.
  Messages erroresDeLimites(const Value& v) const;

  // Makes v what writing it stores: v itself, or for a date field the date read from "%d/%m/%Y"
  // text. Throws (ValueError, TypeError) for a value a date field cannot take, v left as it was.
  void convertForWrite(Value& v) const;

 private:
  Value* optionSlot(std::string_view name) noexcept;
  Messages numberErrors(const Value& v) const;

  FieldKind kind_;
  Value val_, verbose_name_, required_ = false;
  Value min_, max_, minNoPuedeSerIgual_, maxNoPuedeSerIgual_;
  Value max_length_, choices_, unico_ = false;
};

// The parent class of a link, by declared class or by name (a class may link to itself, before its
// declaration is complete).
struct ClassRef {
  ClassRef() = default;
  ClassRef(const ClassInfo& cls) : cls(&cls) {}
  ClassRef(const ClassInfo* cls) : cls(cls) {}
  ClassRef(const char* name) : name(name) {}
  ClassRef(std::string name) : name(std::move(name)) {}
  const ClassInfo* cls = nullptr;
  std::string name;
};

// The related name of a link: a plain name, or the handle of the related list or record its parent
// class declares.
struct RelatedName {
  RelatedName() = default;
  RelatedName(Value v) : name(std::move(v)) {}
  RelatedName(const char* s) : name(s) {}
  RelatedName(const Handle& h) : name(std::string(h.name())), handle(&h) {}
  Value name;
  const Handle* handle = nullptr;
};

struct ForeignKey {
  ClassRef model{};
  Value verbose_name{};
  RelatedName related_name = Value("");
  // Accepted and ignored: a many-to-one link is never reported as missing.
  Value required = false;
};

// Note the parameter order differs from ForeignKey, as in the original.
struct OneToOneField {
  ClassRef model{};
  RelatedName related_name{};
  Value verbose_name{};
  Value required = false;
};

enum class LinkKind { ForeignKey, OneToOne };

class LinkDecl {
 public:
  LinkDecl(ForeignKey fk, std::int64_t id);
  LinkDecl(OneToOneField o2o, std::int64_t id);

  LinkKind kind() const noexcept { return kind_; }
  std::string_view kindName() const noexcept { return kind_ == LinkKind::ForeignKey ? "ForeignKey" : "OneToOneField"; }
  // The declaration's number in the registry of its kind, in the order declarations were made.
  std::int64_t id() const noexcept { return id_; }
  const std::string& modelName() const noexcept { return modelName_; }
  const ClassInfo* model() const;  // the parent class; resolved by name on first use when needed
  const Value& verbose_name() const noexcept { return verbose_name_; }
  const Value& related_name() const noexcept { return related_name_; }
  // The related name as the parent's related list is named (a many-to-one link's): made once, as
  // every write of the link finds the list by it.
  const std::string& relatedListName() const noexcept { return relatedListName_; }
  // The parent's handle of the related list or record, when the declaration gives one.
  const Handle* relatedHandle() const noexcept { return relatedHandle_; }
  const Value& required() const noexcept { return required_; }

  // Where the parent keeps this child: the related list (many-to-one) or the related record
  // (one-to-one; without a related name, the child's class name in lower case).
  std::string effectiveRelatedName(const ClassInfo& childClass) const;
  // The internal name of the child's parent-link slot.
  std::string slotKey() const;

  // The one-to-one link's own check; looks at the link's value: a required link with no parent.
  Messages getListaErrores(const Value& parent) const;

 private:
  LinkKind kind_;
  std::int64_t id_;
  std::string modelName_;
  mutable const ClassInfo* model_;
  Value verbose_name_, related_name_, required_;
  std::string relatedListName_;
  const Handle* relatedHandle_ = nullptr;
};

}  // namespace orm
