// The JSON form of a record with everything below it, and its reading back.
#include <optional>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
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

// A list member is written as records once its first element is one, so any other element is a
// slip of the code that filled it.
std::string childJson(const Value& e, const Model& owner, std::string_view member) {
  if (!e.isRecord())
    throw core::TypeError("list '" + std::string(member) + "' of class " + std::string(owner.className()) + " holds " +
                          e.typeName() + " among its records");
  return static_cast<const Model*>(e.record())->serializarInstanciaJson();
}

// Where a member's value (or one element of it) sits in the record's JSON form, as a JSON pointer.
std::string pointer(std::string_view member, std::optional<std::size_t> index = std::nullopt) {
  std::string out = "/";
  for (char c : member) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  if (index) out += "/" + std::to_string(*index);
  return out;
}

const std::string& nameIn(const Value& form, const char* key, const std::string& where) {
  const Value* v = form.dict().find(Value(key));
  if (!v || !v->isText()) throw core::FileError(std::string("the record's JSON form gives no text ") + key, where);
  return v->text();
}

// Parses one child's JSON text and makes the record it names, filled from it.
Model* makeChild(const Value& text, const std::string& where) {
  if (!text.isText()) throw core::FileError("a record's JSON form is a text, not " + text.typeName(), where);
  Value d = core::parseJson(text.text());
  if (!d.isDict()) throw core::FileError("a record's JSON form is an object, not " + d.typeName(), where);
  const std::string& className = nameIn(d, "className", where);
  const std::string& moduleName = nameIn(d, "classModuleName", where);
  const Module* mod = findModule(moduleName);
  if (!mod) throw core::FileError("no module " + moduleName + " holds record classes (class " + className + ")", where);
  const ClassInfo* cls = mod->find(className);
  if (!cls) throw core::FileError("module " + moduleName + " declares no class " + className, where);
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
      for (const Value& e : v.list()) texts.push_back(childJson(e, *this, name));
      out[name] = std::move(texts);
    } else if (isSimple(v)) {
      out[name] = core::toJson(v);
    } else if (v.isRecord()) {
      try {
        out[name] = childJson(v, *this, name);
      } catch (const std::exception& e) {
        core::reportDiagnostic(e.what());
      }
    }
  }
  for (const std::string& name : cls_->declaredNames()) {
    if (leftOutOfJson(*cls_, name)) continue;
    Value v = value(name);
    // An unset link is not written: read back as null it would take the record off its parent.
    if (v.isNull() && isLink(*this, name)) continue;
    if (isSimple(v)) out[name] = core::toJson(v);
  }
  return core::dumpJson(out);
}

void Model::loadDesdeJson(std::string_view string) {
  Value parsed = core::parseJson(string);
  if (!parsed.isDict())
    throw core::FileError("the JSON form of a record of class " + std::string(className()) + " holds " +
                          parsed.typeName() + ", not an object");
  for (const auto& [key, v] : parsed.dict()) {
    const std::string& k = key.text();
    if (k.starts_with("_") || k == "className" || k == "classModuleName") continue;
    if (getInstanciaDescriptor(k)) {
      // A null link says nothing about the parent: the record keeps the one it has.
      if (v.isNull() && isLink(*this, k)) continue;
      // A value the member cannot take is the document's fault: say where it sits.
      try {
        set(k, v);
      } catch (const core::TypeError& e) {
        throw core::FileError(e.what(), pointer(k));
      } catch (const core::ValueError& e) {
        throw core::FileError(e.what(), pointer(k));
      }
      continue;
    }
    try {
      if (v.isList()) {
        const core::List& items = v.list();
        // An empty list, or one whose first element is no text, holds no records.
        if (items.empty() || !items.front().isText()) {
          setPlain(k, v);
          continue;
        }
        core::parseJson(items.front().text());
        for (std::size_t i = 0; i < items.size(); ++i)
          linkChild(*makeChild(items[i], pointer(k, i)), *this, LinkKind::ForeignKey);
      } else {
        linkChild(*makeChild(v, pointer(k)), *this, LinkKind::OneToOne);
      }
    } catch (const std::exception&) {
      // Not a description of records after all: the value stays as it was written.
      setPlain(k, v);
    }
  }
}

Value encoded_dict(const Value& in_dict) {
  if (!in_dict.isDict()) throw core::TypeError("encoded_dict takes a dictionary, not " + in_dict.typeName());
  auto out = std::make_shared<core::Dict>();
  auto encode = [](const Value& v) { return v.isText() ? Value::bytes(v.text()) : v; };
  for (const auto& [k, v] : in_dict.dict()) out->set(encode(k), encode(v));
  return Value(out);
}

}  // namespace orm
