// A record as one text, for tests that check a failed step left it as it was.
#include "support/estado_registro.hpp"

#include "core/value.hpp"

namespace nvtest {
namespace {

// Gives for example Name#7{a=1;b=?;}: the "?" stands for a declared member that tryGet has no
// value for, so a member without a value still has its place in the text.
std::string miembros(const orm::Model& r) {
  std::string texto = std::string(r.className()) + "#" + std::to_string(r.id()) + "{";
  for (const std::string& nombre : r.cls().declaredNames()) {
    const std::optional<core::Value> v = r.tryGet(nombre);
    texto += nombre + "=" + (v ? core::toRepr(*v) : std::string("?")) + ";";
  }
  return texto + "}";
}

}  // namespace

std::string estadoCompleto(const orm::Model& registro) {
  std::string texto = miembros(registro);
  for (const std::string& nombre : registro.getNombresAtributosInstancia()) {
    // This check must come before the dereference below, which needs findPlain to have found
    // something.
    if (!registro.hasPlain(nombre)) continue;
    const core::Value& v = *registro.findPlain(nombre);
    texto += "\n" + nombre + ":";
    if (v.isList()) {
      // Related records go through miembros and not back through estadoCompleto, so a child that
      // refers to its parent does not start the walk again.
      for (const core::Value& e : v.list())
        texto += "\n  " + (e.isRecord() ? miembros(*static_cast<const orm::Model*>(e.record())) : core::toRepr(e));
    } else if (v.isRecord()) {
      texto += miembros(*static_cast<const orm::Model*>(v.record()));
    } else {
      texto += core::toRepr(v);
    }
  }
  return texto;
}

}  // namespace nvtest
