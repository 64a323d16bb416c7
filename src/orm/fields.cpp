// Field and link declarations and the checks of one field value, with the original's exact messages.
#include "orm/fields.hpp"

#include <cmath>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "orm/classinfo.hpp"

namespace orm {
namespace {

const std::string kObligatorio = "El campo es obligatorio";

// An option of a number field; options and values of other kinds fail as the original's
// comparisons do.
bool less(const Value& a, const Value& b) { return core::compare(a, b) == std::partial_ordering::less; }

// An empty list means the value is accepted. `required` is a Value and is read by its truthiness,
// so options other than a plain boolean also switch the check on or off.
Messages requiredOnly(const Value& required) {
  if (required.truthy()) return {kObligatorio};
  return {};
}

// A list or tuple is scanned in order with ==, while a dictionary is asked by key, so the values
// it maps to play no part in the check.
bool containsChoice(const Value& choices, const Value& v) {
  if (choices.isList() || choices.isTuple()) {
    for (const Value& c : choices.items())
      if (c == v) return true;
    return false;
  }
  if (choices.isDict()) return choices.dict().contains(v);
  // Choices of another kind are an error in the declaration, so they throw and do not become a
  // message about the value.
  throw core::TypeError("the choices of a field are a list or a dictionary, not " + choices.typeName());
}

}  // namespace

// The first match wins when a name is repeated. The pointer leads into `kw` and lasts no longer
// than it; nullptr tells an absent argument from one given as null.
const Value* findKwarg(const Kwargs& kw, std::string_view name) {
  for (const auto& [k, v] : kw)
    if (k == name) return &v;
  return nullptr;
}

FieldDecl::FieldDecl(FloatField f)
    : kind_(FieldKind::Float),
      val_(std::move(f.val)),
      verbose_name_(std::move(f.verbose_name)),
      required_(std::move(f.required)),
      min_(std::move(f.min)),
      max_(std::move(f.max)),
      minNoPuedeSerIgual_(std::move(f.minNoPuedeSerIgual)),
      maxNoPuedeSerIgual_(std::move(f.maxNoPuedeSerIgual)) {}

// The braces fill FloatField by position, so this order must follow the order of its members: the
// four bounds come before `required` here.
FieldDecl::FieldDecl(IntegerField f)
    : FieldDecl(FloatField{std::move(f.val), std::move(f.verbose_name), std::move(f.min), std::move(f.max),
                           std::move(f.minNoPuedeSerIgual), std::move(f.maxNoPuedeSerIgual), std::move(f.required)}) {
  // A delegating constructor can initialise no member itself, so the kind is corrected afterwards.
  // Left as Float, the field would refuse whole numbers in its type check.
  kind_ = FieldKind::Integer;
}

FieldDecl::FieldDecl(CharField f)
    : kind_(FieldKind::Char),
      val_(std::move(f.val)),
      verbose_name_(std::move(f.verbose_name)),
      required_(std::move(f.required)),
      max_length_(std::move(f.max_length)),
      unico_(std::move(f.unico)) {}

FieldDecl::FieldDecl(BooleanField f)
    : kind_(FieldKind::Boolean),
      val_(std::move(f.val)),
      verbose_name_(std::move(f.verbose_name)),
      required_(std::move(f.required)) {}

FieldDecl::FieldDecl(ListField f)
    : kind_(FieldKind::List),
      val_(std::move(f.val)),
      verbose_name_(std::move(f.verbose_name)),
      required_(std::move(f.required)),
      max_length_(std::move(f.max_length)) {}

FieldDecl::FieldDecl(ChoiceField f)
    : kind_(FieldKind::Choice),
      val_(std::move(f.val)),
      verbose_name_(std::move(f.verbose_name)),
      required_(std::move(f.required)),
      choices_(std::move(f.choices)) {}

FieldDecl::FieldDecl(DateField f)
    : kind_(FieldKind::Date),
      val_(std::move(f.val)),
      verbose_name_(std::move(f.verbose_name)),
      required_(std::move(f.required)),
      min_(std::move(f.min)),
      max_(std::move(f.max)) {}

std::string_view FieldDecl::kindName() const noexcept {
  switch (kind_) {
    case FieldKind::Float:
      return "FloatField";
    case FieldKind::Integer:
      return "IntegerField";
    case FieldKind::Char:
      return "CharField";
    case FieldKind::Boolean:
      return "BooleanField";
    case FieldKind::List:
      return "ListField";
    case FieldKind::Choice:
      return "ChoiceField";
    case FieldKind::Date:
      return "DateField";
  }
  return "";
}

// Decides which options each kind has; hasOption, option and withOptions all depend on it. Every
// FieldDecl carries the storage of all the options, but a slot is handed out only where the kind
// uses it: `max_length` on an Integer field gives nullptr, and a Date field has `min` and `max`
// but no exclusive bounds.
Value* FieldDecl::optionSlot(std::string_view name) noexcept {
  if (name == "val") return &val_;
  if (name == "verbose_name") return &verbose_name_;
  if (name == "required") return &required_;
  switch (kind_) {
    case FieldKind::Float:
    case FieldKind::Integer:
      if (name == "min") return &min_;
      if (name == "max") return &max_;
      if (name == "minNoPuedeSerIgual") return &minNoPuedeSerIgual_;
      if (name == "maxNoPuedeSerIgual") return &maxNoPuedeSerIgual_;
      break;
    case FieldKind::Char:
      if (name == "max_length") return &max_length_;
      if (name == "unico") return &unico_;
      break;
    case FieldKind::List:
      if (name == "max_length") return &max_length_;
      break;
    case FieldKind::Choice:
      if (name == "choices") return &choices_;
      break;
    case FieldKind::Date:
      if (name == "min") return &min_;
      if (name == "max") return &max_;
      break;
    case FieldKind::Boolean:
      break;
  }
  return nullptr;
}

bool FieldDecl::hasOption(std::string_view name) const noexcept {
  // The cast lets a const method share the lookup; the slot is only compared with nullptr, not
  // written.
  return const_cast<FieldDecl*>(this)->optionSlot(name) != nullptr;
}

Value FieldDecl::option(std::string_view name) const {
  const Value* slot = const_cast<FieldDecl*>(this)->optionSlot(name);
  if (!slot) throw core::AttributeError("a " + std::string(kindName()) + " has no option '" + std::string(name) + "'");
  return *slot;
}

FieldDecl FieldDecl::withOptions(const Kwargs& options) const {
  FieldDecl copy = *this;
  // Names that the kind does not have are skipped silently, whereas option() throws for them. When
  // a name is repeated the last value stays. The declaration this is called on does not change.
  for (const auto& [name, value] : options)
    if (Value* slot = copy.optionSlot(name)) *slot = value;
  return copy;
}

// The value is ignored because numberErrors calls this only once it knows the value is null; the
// answer depends on `required` alone.
Messages FieldDecl::getErrorVariableVacia(const Value&) const { return requiredOnly(required_); }

std::optional<std::string> FieldDecl::getErrorTipoVariable(const Value& v) const {
  if (kind_ == FieldKind::Integer) {
    if (!v.isInt()) return "El campo tiene que ser un número entero";
    return std::nullopt;
  }
  if (!v.isReal()) return "El campo tiene que ser un número decimal";
  return std::nullopt;
}

// An inclusive bound: with min 10, the value 10 passes and 9 fails. A null option means no bound.
std::optional<std::string> FieldDecl::getErrorValorMin(const Value& v) const {
  if (!min_.isNull() && less(v, min_)) return "El valor debe ser superior o igual a " + core::toText(min_);
  return std::nullopt;
}

std::optional<std::string> FieldDecl::getErrorValorMax(const Value& v) const {
  if (!max_.isNull() && less(max_, v)) return "El valor debe ser inferior o igual a " + core::toText(max_);
  return std::nullopt;
}

// An exclusive bound, so the test is negated: with a bound of 10, less(10, 10) is false and the
// value 10 is refused. A pair that cannot be ordered is refused here too, while the inclusive
// checks let it through.
std::optional<std::string> FieldDecl::getErrorValorMinNoPuedeSerIgual(const Value& v) const {
  if (!minNoPuedeSerIgual_.isNull() && !less(minNoPuedeSerIgual_, v))
    return "El valor debe ser superior a " + core::toText(minNoPuedeSerIgual_);
  return std::nullopt;
}

std::optional<std::string> FieldDecl::getErrorValorMaxNoPuedeSerIgual(const Value& v) const {
  if (!maxNoPuedeSerIgual_.isNull() && !less(v, maxNoPuedeSerIgual_))
    return "El valor debe ser inferior a " + core::toText(maxNoPuedeSerIgual_);
  return std::nullopt;
}

Messages FieldDecl::erroresDeLimites(const Value& v) const {
  // Only numbers in number fields go on to the comparisons; anything else gives no message here,
  // as its kind is judged elsewhere.
  if ((kind_ != FieldKind::Float && kind_ != FieldKind::Integer) || !v.isNumber()) return {};
  // A NaN compares false against every bound and would pass them all; no writer can give it, nor an
  // infinity, as a number.
  if (v.isReal() && !std::isfinite(v.asReal())) return {"El valor debe ser un número finito"};
  Messages out;
  // The four checks are independent and every failure is reported, in this order. With both min
  // and minNoPuedeSerIgual at 10, the value 5 gives two messages and 10 gives only the second.
  for (auto e : {getErrorValorMin(v), getErrorValorMax(v), getErrorValorMinNoPuedeSerIgual(v),
                 getErrorValorMaxNoPuedeSerIgual(v)})
    if (e) out.push_back(*e);
  return out;
}

// Each step relies on the one before: null is settled by `required`, a wrong kind ends with a
// single message, and only then are the bounds compared.
Messages FieldDecl::numberErrors(const Value& v) const {
  if (v.isNull()) return getErrorVariableVacia(v);
  if (auto e = getErrorTipoVariable(v)) return {*e};
  return erroresDeLimites(v);
}

Messages FieldDecl::getListaErrores(const Value& v) const {
  switch (kind_) {
    case FieldKind::Float:
    case FieldKind::Integer:
      return numberErrors(v);
    // Length is counted in UTF-16 units, so a character outside the basic plane, such as an emoji,
    // counts as two and fails a max_length of 1.
    case FieldKind::Char: {
      if (v.isNull()) return requiredOnly(required_);
      if (!v.isText()) return {"El campo tiene que ser unicode"};
      // Empty text counts as missing only in a required field; text made of spaces is not empty
      // and passes this test.
      if (v.text().empty() && required_.truthy()) return {kObligatorio};
      // Only a whole-number limit counts, as in the original: a real such as 5.0 switches it off.
      if ((max_length_.isInt() || max_length_.isBool()) &&
          static_cast<std::int64_t>(core::utf16Length(v.text())) > max_length_.asInt())
        return {"El campo no puede tener más de " + core::toText(max_length_) + " caracteres"};
      return {};
    }
    case FieldKind::Boolean: {
      if (v.isNull()) return requiredOnly(required_);
      if (!v.isBool()) return {"El campo tiene que ser de tipo boolean"};
      return {};
    }
    case FieldKind::List: {
      if (v.isNull()) return requiredOnly(required_);
      if (!v.isList()) return {"El campo tiene que ser de tipo una lista"};
      if (v.list().empty() && required_.truthy()) return {kObligatorio};
      // The limit is inclusive: with max_length 3, three elements pass and four fail. Unlike the
      // text case, any limit that is not null is compared.
      if (!max_length_.isNull() && less(max_length_, Value(static_cast<std::int64_t>(v.list().size()))))
        return {"La lista no puede tener más de " + core::toText(max_length_) + " elementos"};
      return {};
    }
    case FieldKind::Choice: {
      if (v.isNull()) return requiredOnly(required_);
      // Null choices accept any value; testing for them first keeps containsChoice from throwing.
      if (!choices_.isNull() && !containsChoice(choices_, v)) return {"El campo no es válido"};
      return {};
    }
    case FieldKind::Date: {
      if (v.isNull()) return requiredOnly(required_);
      // Returns before the bounds, which are compared only with a date. Both bounds are inclusive.
      if (!v.isDate()) return {"El campo tiene que ser datetime.date"};
      Messages out;
      if (!min_.isNull() && less(v, min_)) out.push_back("La fecha no puede ser anterior a " + min_.date().format());
      if (!max_.isNull() && less(max_, v)) out.push_back("La fecha no puede ser posterior a " + max_.date().format());
      return out;
    }
  }
  return {};
}

// Converts in place, and only for Date fields. getListaErrores accepts nothing but a date, so text
// has to pass through here first. If parsing throws, `v` keeps its earlier value, since the
// assignment has not happened yet.
void FieldDecl::convertForWrite(Value& v) const {
  if (kind_ != FieldKind::Date || v.isNull() || v.isDate()) return;
  if (v.isText()) {
    v = core::Date::parseOrThrow(v.text());
  } else if (v.isBytes()) {
    v = core::Date::parseOrThrow(v.bytesData());
  } else {
    throw core::TypeError("a date field takes a date or its text, not " + v.typeName());
  }
}

// A link given by name alone starts with a null model_, which model() looks up later.
// relatedListName_ is built from the member related_name_ because the argument has already been
// moved from, so related_name_ must be declared before it in the class. `required_` is fixed at
// false, so a many-to-one link is never reported as missing.
LinkDecl::LinkDecl(ForeignKey fk, std::int64_t id)
    : kind_(LinkKind::ForeignKey),
      id_(id),
      modelName_(fk.model.cls ? fk.model.cls->name() : fk.model.name),
      model_(fk.model.cls),
      verbose_name_(std::move(fk.verbose_name)),
      related_name_(std::move(fk.related_name.name)),
      required_(false),
      relatedListName_(core::toText(related_name_)),
      relatedHandle_(fk.related_name.handle) {}

LinkDecl::LinkDecl(OneToOneField o2o, std::int64_t id)
    : kind_(LinkKind::OneToOne),
      id_(id),
      modelName_(o2o.model.cls ? o2o.model.cls->name() : o2o.model.name),
      model_(o2o.model.cls),
      verbose_name_(std::move(o2o.verbose_name)),
      related_name_(std::move(o2o.related_name.name)),
      required_(std::move(o2o.required)),
      relatedListName_(core::toText(related_name_)),
      relatedHandle_(o2o.related_name.handle) {}

const ClassInfo* LinkDecl::model() const {
  // The class found is kept for later calls. A failed lookup leaves null and is tried again next
  // time, so a link can name a class that is not yet registered.
  if (!model_ && !modelName_.empty()) model_ = findClassByName(modelName_);
  return model_;
}

std::string LinkDecl::effectiveRelatedName(const ClassInfo& childClass) const {
  // A one-to-one link without a related name takes the child's class name in lower case: a class
  // `Edificio` gives "edificio". Only ASCII letters change.
  if (kind_ == LinkKind::OneToOne && related_name_.isNull()) return core::asciiLower(childClass.name());
  return relatedListName_;
}

std::string LinkDecl::slotKey() const {
  // The id keeps apart several many-to-one links to one model: model `Edificio` with id 7 gives
  // "instanciaPadreEdificio_7". A one-to-one key carries no id.
  if (kind_ == LinkKind::ForeignKey) return "instanciaPadre" + modelName_ + "_" + std::to_string(id_);
  return "instanciaPadre" + modelName_;
}

Messages LinkDecl::getListaErrores(const Value& parent) const {
  if (kind_ == LinkKind::OneToOne && required_.truthy() && parent.isNull()) return {kObligatorio};
  return {};
}

}  // namespace orm
