// Every record a project reaches, described member by member and gathered per class, and the
// records two projects do not share: how the pair's round trip tells the project read back from the
// one first read, shared by its test and its fuzz target.
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/numtext.hpp"
#include "core/value.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/model.hpp"

namespace modeltest {

// How a real is told: as it is, or as the documents write it (12 significant digits), for a first
// project read from texts whose numbers carry more digits than any writer writes.
enum class Reales { Exactos, ComoLosDocumentos };

namespace registros_par {

// A record by its class and its name, so that neither registry numbers nor the order of reading
// count for a record that another points to.
inline std::string referencia(const orm::Model& r) {
  std::string texto = std::string(r.className());
  if (r.cls().isDeclaredName("nombre")) texto += " «" + core::toRepr(r.value("nombre")) + "»";
  return texto;
}

inline std::string valor(const core::Value& v, Reales reales) {
  if (v.isRecord()) return referencia(*static_cast<const orm::Model*>(v.record()));
  if (const double* x = v.realIf(); x && reales == Reales::ComoLosDocumentos) return core::num::pyStr(*x);
  if (v.isList()) {
    std::string texto = "[";
    for (const core::Value& e : v.list()) texto += valor(e, reales) + ", ";
    return texto + "]";
  }
  return core::toRepr(v);
}

}  // namespace registros_par

// The record's class and every member its class declares, each with its value, or "?" when it has
// none to give. A field that holds a value only as its class's default is told apart from one that
// holds the same value written into it: a default a reading never gave, and its document then gives,
// shows. A flag's default "no" is none of them: a document's writer has no other way to say a flag
// was never set.
inline std::string describe(const orm::Model& r, Reales reales = Reales::Exactos) {
  std::string texto = std::string(r.className()) + " {";
  for (const std::string& nombre : r.cls().declaredNames()) {
    const std::optional<core::Value> v = r.tryGet(nombre);
    texto += nombre + "=" + (v ? registros_par::valor(*v, reales) : std::string("?"));
    const std::string slot = "_" + nombre;
    const bool ninguno = !v || v->isNull() || (v->isBool() && !v->asBool());
    if (!ninguno && r.cls().fieldSlotByAttrName(slot) >= 0 && !r.hasOwnAttr(slot)) texto += " (por defecto)";
    texto += "; ";
  }
  return texto + "}";
}

using RegistrosPorClase = std::map<std::string, std::multiset<std::string>>;

// Every record the project reaches, through its members and its related lists, described per class.
// The project itself is left out: it is told apart by the path it was read from.
inline RegistrosPorClase registrosPorClase(const model::Proyecto& p, Reales reales = Reales::Exactos) {
  RegistrosPorClase out;
  std::unordered_set<const orm::Model*> vistos;
  std::vector<const orm::Model*> pendientes{&p};
  const auto sigue = [&](const core::Value& v) {
    if (v.isRecord()) pendientes.push_back(static_cast<const orm::Model*>(v.record()));
    if (v.isList())
      for (const core::Value& e : v.list())
        if (e.isRecord()) pendientes.push_back(static_cast<const orm::Model*>(e.record()));
  };
  while (!pendientes.empty()) {
    const orm::Model* r = pendientes.back();
    pendientes.pop_back();
    if (!r || !vistos.insert(r).second) continue;
    out[std::string(r->className())].insert(describe(*r, reales));
    for (const std::string& nombre : r->cls().declaredNames())
      if (const std::optional<core::Value> v = r->tryGet(nombre)) sigue(*v);
    for (const std::string& nombre : r->getNombresAtributosInstancia())
      if (const core::Value* v = r->findPlain(nombre)) sigue(*v);
  }
  out.erase(std::string(p.className()));
  return out;
}

// What one class holds on one side only: the records (as described) the other lacks.
struct DiferenciaDeClase {
  std::string clase;
  std::vector<std::string> soloAntes;
  std::vector<std::string> soloDespues;
};

// The classes whose records differ between two projects, each with the records only one holds; a
// class only one project holds has all its records on that side.
inline std::vector<DiferenciaDeClase> registrosDistintos(const RegistrosPorClase& antes, const RegistrosPorClase& despues) {
  std::set<std::string> clases;
  for (const auto& [clase, r] : antes) clases.insert(clase);
  for (const auto& [clase, r] : despues) clases.insert(clase);
  static const std::multiset<std::string> kNinguno;
  std::vector<DiferenciaDeClase> out;
  for (const std::string& clase : clases) {
    const auto a = antes.find(clase);
    const auto b = despues.find(clase);
    const std::multiset<std::string>& x = a == antes.end() ? kNinguno : a->second;
    const std::multiset<std::string>& y = b == despues.end() ? kNinguno : b->second;
    DiferenciaDeClase d{clase, {}, {}};
    std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(d.soloAntes));
    std::set_difference(y.begin(), y.end(), x.begin(), x.end(), std::back_inserter(d.soloDespues));
    if (!d.soloAntes.empty() || !d.soloDespues.empty()) out.push_back(std::move(d));
  }
  return out;
}

// The differences as lines, for a failure's message.
inline std::string enLineas(const std::vector<DiferenciaDeClase>& ds) {
  std::string out;
  for (const DiferenciaDeClase& d : ds) {
    for (const std::string& r : d.soloAntes) out += "antes:   " + r + "\n";
    for (const std::string& r : d.soloDespues) out += "después: " + r + "\n";
  }
  return out;
}

}  // namespace modeltest
