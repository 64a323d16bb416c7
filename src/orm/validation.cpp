// Validation of records: field options, mandatory plain attributes and validation hooks, with the
// original's exact Spanish messages.
#include <optional>
#include <string>
#include <string_view>

#include "core/diagnostics.hpp"
#include "orm/model.hpp"

namespace orm {
namespace {

// Validates a record from two lists of names, its instance attributes and the names its class
// declares, and gathers the messages by name in an ErrorDict. A validation hook takes the place of
// a declared member's own check, but for an attribute it adds to the mandatory check. Number
// bounds travel apart from the errors, as ready-made lines pushed into an optional vector, so one
// pass can yield both without reading a field twice. The boolean, list and dictionary forms rest
// on the same pass, while the checks with caller-given options go straight to the field or link.
const std::string kObligatorio = "El campo es obligatorio";

// Names in method resolution order, for the diagnostic about an unknown descriptor: classes B and
// A give "[B, A]".
std::string hierarchyText(const ClassInfo& cls) {
  std::string out = "[";
  for (std::size_t i = 0; i < cls.mro().size(); ++i) {
    if (i) out += ", ";
    out += cls.mro()[i]->name();
  }
  return out + "]";
}

// Falls back to the attribute name when the label is null or the member is neither a field nor a
// link, so callers need not test the kind first.
std::string labelOf(const Member& m, std::string_view name) {
  const Value* label = nullptr;
  if (m.kind == Member::Kind::Field) label = &m.field->verbose_name();
  if (m.kind == Member::Kind::Link) label = &m.link->verbose_name();
  if (!label || label->isNull()) return std::string(name);
  return core::toText(*label);
}

// A number field's bounds for its value, as "label: message. message", or nothing within them.
std::optional<std::string> lineaDeLimites(const Member& m, std::string_view n, const Value& valor) {
  const Messages e = m.field->erroresDeLimites(valor);
  if (e.empty()) return std::nullopt;
  std::string text = labelOf(m, n) + ": ";
  // The separator goes before every message but the first, so label "Area" with messages "x" and
  // "y" gives "Area: x. y".
  for (std::size_t i = 0; i < e.size(); ++i) text += (i ? ". " : "") + e[i];
  return text;
}

}  // namespace

Messages Model::getErroresDelDescriptor(std::string_view n, const Kwargs& kw) const {
  return erroresDelDescriptor(n, kw, nullptr);
}

// A null `limites` means the caller wants no bounds. Otherwise a line may be added there, and it
// is not repeated in the returned messages.
Messages Model::erroresDelDescriptor(std::string_view n, const Kwargs& kw, std::vector<std::string>* limites) const {
  const Member* hook = cls_->hookOf(n);
  const bool conHook = hook != nullptr;
  // With a hook and no bounds wanted the member is not needed, so the lookup is skipped. `r` may
  // therefore be null here for a name that does exist, which is why the hook returns before the
  // test for an undefined name.
  const Resolved* r = conHook && !limites ? nullptr : cls_->resolve(n);
  const bool esCampo = r && r->member->kind == Member::Kind::Field;
  // Read once for the field's check and its bounds, from the member resolved (value(n) but for the
  // record's number, which no field is).
  const Value valor = esCampo ? (n == "id" ? value(n) : readField(*r)) : Value();
  // Comes before the hook's return so that a field with a hook still has its bounds listed.
  if (limites && esCampo)
    if (std::optional<std::string> linea = lineaDeLimites(*r->member, n, valor)) limites->push_back(std::move(*linea));
  if (conHook) return hook->check(*this, kw);
  if (!r) {
    // An unknown name is reported as a diagnostic and yields no messages, so it does not make the
    // record incorrect.
    core::reportDiagnostic("El descriptor <" + std::string(n) +
                           "> no esta definido en las clases base: " + hierarchyText(*cls_));
    return {};
  }
  const Member& m = *r->member;
  Messages out;
  if (m.kind == Member::Kind::Field) {
    out = m.field->getListaErrores(valor);
    if (m.field->kind() == FieldKind::Char && m.field->unico().truthy()) {
      // The scan does not leave this record out, so one match can be the record itself and only a
      // count above 1 is an error. Two records sharing a value give 2, and the message says "2
      // veces".
      std::int64_t count = 0;
      for (Model* other : *r->owner->objects().all())
        if (other->value(n) == valor) ++count;
      if (count > 1)
        out.push_back("El atributo '" + std::string(n) + "' con el valor '" + core::toText(valor) +
                      "'se encuentra repetido " + std::to_string(count) + " veces");
    }
  } else if (m.kind == Member::Kind::Link) {
    out = m.link->getListaErrores(Value(links_[static_cast<std::size_t>(r->slot)].parent));
  }
  return out;
}

Messages Model::getErroresDelAtributo(std::string_view a, const Kwargs& kw) const {
  // An attribute the record does not hold throws, as reading it does.
  static_cast<void>(value(a));
  return erroresDelAtributo(a, value("listaAtributosObligatorios"), kw);
}

// Takes the mandatory list as an argument so that a caller checking many attributes reads it once.
// A value that is neither list nor tuple makes nothing mandatory.
Messages Model::erroresDelAtributo(std::string_view a, const Value& obligatorios, const Kwargs& kw) const {
  Messages out;
  bool listed = false;
  if (obligatorios.isList() || obligatorios.isTuple())
    for (const Value& name : obligatorios.items())
      if (name == Value(a)) listed = true;
  if (listed) {
    const Value valor = value(a);
    // Only null, empty text and empty bytes count as missing; a zero, a false or an empty list
    // passes as filled in.
    bool empty =
        valor.isNull() || (valor.isText() && valor.text().empty()) || (valor.isBytes() && valor.bytesData().empty());
    if (empty) out.push_back(kObligatorio);
  }
  if (const Member* hook = cls_->hookOf(a)) {
    Messages messages = hook->check(*this, kw);
    out.insert(out.end(), messages.begin(), messages.end());
  }
  return out;
}

ErrorDict Model::getDiccErrores(bool related, const Kwargs& kw) const { return diccErrores(related, kw, nullptr); }

// Both results come from one pass, with related records left out and no options given to the
// hooks.
Model::ErroresDeValores Model::getErroresDeValores() const {
  ErroresDeValores r;
  r.delRegistro = diccErrores(false, {}, &r.deLimites);
  return r;
}

ErrorDict Model::diccErrores(bool related, const Kwargs& kw, std::vector<std::string>* limites) const {
  ErrorDict dict;
  const std::vector<std::string> atributos = getNombresAtributosInstancia();
  // The record's one list of mandatory attributes, read once for every attribute it checks.
  const Value obligatorios = atributos.empty() ? Value() : value("listaAtributosObligatorios");
  for (const std::string& a : atributos) {
    Messages e = erroresDelAtributo(a, obligatorios, kw);
    if (!e.empty()) dict.set(a, {std::move(e), a});
  }
  // A field a class declares again has its bounds listed once, as declared last.
  const std::vector<std::string>& nombres = cls_->declaredNames();
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    const std::string& n = nombres[i];
    std::vector<std::string>* suyos = limites && !cls_->declaredNameRepeated(i) ? limites : nullptr;
    if (n == "listaAtributosObligatorios") {
      // The mandatory list is read above as plain data, so under its own name it gets no
      // descriptor check; only its bounds are listed, should it be declared as a number field.
      if (const Resolved* r = suyos ? cls_->resolve(n) : nullptr; r && r->member->kind == Member::Kind::Field)
        if (std::optional<std::string> linea = lineaDeLimites(*r->member, n, value(n))) suyos->push_back(*linea);
      continue;
    }
    Messages e = erroresDelDescriptor(n, kw, suyos);
    if (!e.empty()) dict.set(n, {std::move(e), labelOf(*cls_->lookup(n), n)});
    if (!related) continue;
    Value v = value(n);
    if (!v.isRecord()) continue;
    auto* other = static_cast<const Model*>(v.record());
    // Passing false stops the descent after one level, so records that point at each other cannot
    // loop. The related record's errors are keyed by path: "nombre" under "edificio" becomes
    // "edificio_nombre". Neither `kw` nor its bounds are carried over.
    for (const auto& [key, entry] : other->getDiccErrores(false)) dict.set(n + "_" + key, entry);
  }
  return dict;
}

bool Model::esCorrecto(bool related, const Kwargs& kw) const { return getDiccErrores(related, kw).empty(); }

std::vector<std::string> Model::getListaErrores(bool related, const Kwargs& kw) const {
  std::vector<std::string> lines;
  for (const auto& [key, entry] : getDiccErrores(related, kw)) {
    std::string text;
    // Each message ends in ". ", the last one included, so a line reads "Nombre: El campo es
    // obligatorio. " with a trailing space.
    for (const std::string& e : entry.error) text += e + ". ";
    lines.push_back(entry.verbose_name + ": " + text);
  }
  return lines;
}

std::vector<std::string> Model::getErroresDeLimites() const {
  std::vector<std::string> lines;
  // A field a class declares again is listed once per declaration: checked once, as declared last.
  const std::vector<std::string>& nombres = cls_->declaredNames();
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    if (cls_->declaredNameRepeated(i)) continue;
    const std::string& n = nombres[i];
    const Resolved* r = cls_->resolve(n);
    if (!r || r->member->kind != Member::Kind::Field) continue;
    const Value valor = n == "id" ? value(n) : readField(*r);
    if (std::optional<std::string> linea = lineaDeLimites(*r->member, n, valor)) lines.push_back(std::move(*linea));
  }
  return lines;
}

// Checks the current value under the caller's options. Hooks and the search for repeated values
// play no part here, and an unknown name gives an empty list without a diagnostic.
Messages Model::getListaErroresDeDescriptor(std::string_view n, const Kwargs& options) const {
  const Resolved* r = cls_->resolve(n);
  if (!r) return {};
  const Member& m = *r->member;
  if (m.kind == Member::Kind::Field) return m.field->withOptions(options).getListaErrores(value(n));
  if (m.kind == Member::Kind::Link && m.link->kind() == LinkKind::OneToOne) {
    Value parent(links_[static_cast<std::size_t>(r->slot)].parent);
    const Value* required = findKwarg(options, "required");
    if (!required) return m.link->getListaErrores(parent);
    // A given "required" replaces the link's own check: true with no parent is an error, while
    // false accepts whatever the link holds.
    if (required->truthy() && parent.isNull()) return {kObligatorio};
  }
  return {};
}

}  // namespace orm

namespace orm {

Messages Model::errores(const Handle& h, const Check& c) const {
  const Resolved& r = cls_->resolve(h);
  const Member& m = *r.member;
  Kwargs kw;
  auto option = [&](std::string_view name, Value v) {
    // An option the member does not keep throws instead of being dropped, since a dropped one
    // would look like a passed check. A one-to-one link takes "required" alone.
    const bool kept = m.kind == Member::Kind::Field
                          ? m.field->hasOption(name)
                          : m.kind == Member::Kind::Link && m.link->kind() == LinkKind::OneToOne && name == "required";
    if (!kept)
      throw core::InternalError(cls_->name() + "::" + m.name + " has no check option '" + std::string(name) + "'");
    kw.emplace_back(std::string(name), std::move(v));
  };
  if (c.required) option("required", *c.required);
  if (c.min) option("min", *c.min);
  if (c.max) option("max", *c.max);
  if (c.minNoPuedeSerIgual) option("minNoPuedeSerIgual", *c.minNoPuedeSerIgual);
  if (c.maxNoPuedeSerIgual) option("maxNoPuedeSerIgual", *c.maxNoPuedeSerIgual);
  if (c.max_length) option("max_length", *c.max_length);
  if (c.choices) option("choices", *c.choices);
  // Lifting a bound is passed as a null "min" or "max", which differs from leaving the option out.
  if (c.noMin) option("min", Value());
  if (c.noMax) option("max", Value());
  if (m.kind != Member::Kind::Field && m.kind != Member::Kind::Link)
    throw core::InternalError(cls_->name() + "::" + m.name + " is not a field or link with checks of its own");
  return getListaErroresDeDescriptor(m.name, kw);
}

// Goes on by name, so a hook on that name is still honoured.
Messages Model::getErroresDelDescriptor(const Handle& h, const Kwargs& kw) const {
  return getErroresDelDescriptor(cls_->resolve(h).member->name, kw);
}

}  // namespace orm
