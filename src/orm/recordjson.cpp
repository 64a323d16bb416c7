// The JSON form of a record with everything below it, and its reading back.
#include "core/diagnostics.hpp"
#include "core/json.hpp"
#include "orm/model.hpp"

namespace orm {
namespace {

bool isSimple(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::Real:
    case Value::Kind::Text:
    case Value::Kind::Bytes:
    case Value::Kind::List:
    case Value::Kind::Tuple:
    case Value::Kind::Dict:
      return true;
    default:
      return false;
  }
}

std::string childJson(const Value& e) {
  if (!e.isRecord())
    throw core::AttributeError("'" + e.typeName() + "' object has no attribute 'serializarInstanciaJson'");
  return static_cast<const Model*>(e.record())->serializarInstanciaJson();
}

// Parses one child's JSON text and makes the record it names, filled from it.
Model* makeChild(const Value& text) {
  if (!text.isText()) throw core::TypeError("expected string or buffer");
  Value d = core::parseJson(text.text());
  const Value& className = d.dict().at(Value("className"));
  const Value& moduleName = d.dict().at(Value("classModuleName"));
  const Module* mod = findModule(moduleName.text());
  if (!mod) throw core::KeyError("No module named " + moduleName.text());
  const ClassInfo* cls = mod->find(className.text());
  if (!cls) throw core::AttributeError("'module' object has no attribute '" + className.text() + "'");
  Model* child = cls->construct();
  child->loadDesdeJson(text.text());
  return child;
}

// Links the child to `parent` through every link of the given kind whose parent class has the
// parent's class name (names, not identities, as in the original).
void linkChild(Model& child, Model& parent, LinkKind kind) {
  for (const std::string& name : child.getNombresDescriptoresInstancia()) {
    const Member* m = child.getInstanciaDescriptor(name);
    if (m && m->kind == Member::Kind::Link && m->link->kind() == kind && m->link->modelName() == parent.className())
      child.set(name, Value(&parent));
  }
}

// Members whose declaration keeps them out of the JSON form (the host data a record was imported
// from).
bool leftOutOfJson(const ClassInfo& cls, std::string_view name) {
  const Resolved* r = cls.resolve(name);
  return r && r->member->handle && !r->member->handle->inJson();
}

bool isLink(const Model& r, std::string_view name) {
  const Member* m = r.getInstanciaDescriptor(name);
  return m && m->kind == Member::Kind::Link;
}

}  // namespace

std::string Model::serializarInstanciaJson() const {
  core::Json out = core::Json::object();
  out["className"] = cls_->name();
  out["classModuleName"] = cls_->moduleName();
  for (const std::string& name : getNombresAtributosInstancia()) {
    if (name.starts_with("_") || leftOutOfJson(*cls_, name)) continue;
    Value v = ownAttr(name);
    if (v.isList() && !v.list().empty() && !isSimple(v.list().front())) {
      core::Json texts = core::Json::array();
      for (const Value& e : v.list()) texts.push_back(childJson(e));
      out[name] = std::move(texts);
    } else if (isSimple(v)) {
      out[name] = core::toJson(v);
    } else if (v.isRecord()) {
      try {
        out[name] = childJson(v);
      } catch (const std::exception& e) {
        core::reportDiagnostic(e.what());
      }
    }
  }
  for (const std::string& name : cls_->declaredNames()) {
    if (leftOutOfJson(*cls_, name)) continue;
    Value v = get(name);
    // An unset link is not written: read back as null it would take the record off its parent.
    if (v.isNull() && isLink(*this, name)) continue;
    if (isSimple(v)) out[name] = core::toJson(v);
  }
  return core::dumpJson(out);
}

void Model::loadDesdeJson(std::string_view string) {
  Value parsed = core::parseJson(string);
  if (!parsed.isDict()) throw core::AttributeError("'" + parsed.typeName() + "' object has no attribute 'items'");
  for (const auto& [key, v] : parsed.dict()) {
    const std::string& k = key.text();
    if (k.starts_with("_") || k == "className" || k == "classModuleName") continue;
    if (getInstanciaDescriptor(k)) {
      // A null link says nothing about the parent: the record keeps the one it has.
      if (v.isNull() && isLink(*this, k)) continue;
      set(k, v);
      continue;
    }
    try {
      if (v.isList()) {
        const core::List& items = v.list();
        if (items.empty()) throw core::IndexError("list index out of range");
        if (!items.front().isText()) throw core::TypeError("expected string or buffer");
        core::parseJson(items.front().text());
        for (const Value& e : items) linkChild(*makeChild(e), *this, LinkKind::ForeignKey);
      } else {
        linkChild(*makeChild(v), *this, LinkKind::OneToOne);
      }
    } catch (const std::exception&) {
      // Not a description of records after all: the value stays as it was written.
      setPlain(k, v);
    }
  }
}

Value encoded_dict(const Value& in_dict) {
  if (!in_dict.isDict()) throw core::AttributeError("'" + in_dict.typeName() + "' object has no attribute 'items'");
  auto out = std::make_shared<core::Dict>();
  auto encode = [](const Value& v) { return v.isText() ? Value::bytes(v.text()) : v; };
  for (const auto& [k, v] : in_dict.dict()) out->set(encode(k), encode(v));
  return Value(out);
}

}  // namespace orm
