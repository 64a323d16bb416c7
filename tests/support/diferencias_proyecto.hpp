// Two host project files compared as the host's reader gives them: every cell where they differ,
// the building's elements named, so that a test can say which elements a file changed and how.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/pickle.hpp"
#include "core/value.hpp"
#include "tarvo/host.hpp"

namespace modeltest {

// The records of a host project file, in their order, as the host's reader gives them.
inline std::vector<core::Value> registrosDelArchivo(const std::filesystem::path& archivo) {
  std::ifstream entrada(archivo, std::ios::binary);
  const std::string datos((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  std::vector<core::Value> r;
  std::size_t pos = 0;
  while (pos < datos.size()) r.push_back(core::pickle::load(datos, pos, tarvo::host().clasesDelArchivoDeProyecto()));
  return r;
}

// Where `a` and `b` differ, each place a path from `ruta`: list items by position, host objects'
// attributes and dictionary entries by name. A number and its text, or a text and its bytes, differ.
inline void diferenciasEntre(const core::Value& a, const core::Value& b, const std::string& ruta,
                             std::vector<std::string>& out) {
  const bool listas = (a.isList() || a.isTuple()) && (b.isList() || b.isTuple());
  if (listas && a.isList() == b.isList()) {
    const core::List& x = a.items();
    const core::List& y = b.items();
    if (x.size() != y.size()) {
      out.push_back(ruta + ": " + std::to_string(x.size()) + " posiciones, " + std::to_string(y.size()));
      return;
    }
    for (std::size_t i = 0; i < x.size(); ++i) diferenciasEntre(x[i], y[i], ruta + "/" + std::to_string(i), out);
    return;
  }
  if (a.isObject() && b.isObject()) {
    const core::HostObject& x = a.object();
    const core::HostObject& y = b.object();
    if (x.className() != y.className()) out.push_back(ruta + ": clase " + x.className() + ", " + y.className());
    std::set<std::string> nombres;
    for (const auto& [n, v] : x.attributes()) nombres.insert(std::string(n));
    for (const auto& [n, v] : y.attributes()) nombres.insert(std::string(n));
    for (const std::string& n : nombres) {
      if (!x.has(n) || !y.has(n)) {
        out.push_back(ruta + "." + n + ": " + (x.has(n) ? "solo en el primero" : "solo en el segundo"));
        continue;
      }
      diferenciasEntre(x.get(n), y.get(n), ruta + "." + n, out);
    }
    return;
  }
  // A text and its bytes are equal values, but not what the host reads: its str and its unicode.
  const bool mismaClase = a.isText() == b.isText() && a.isBytes() == b.isBytes();
  if (!mismaClase || !(a == b)) out.push_back(ruta + ": " + core::toRepr(a) + " -> " + core::toRepr(b));
}

// The name a row or an object of the envelope goes by: its first cell, or its `nombre`.
inline std::string nombreDeElemento(const core::Value& v) {
  if ((v.isList() || v.isTuple()) && !v.items().empty() && (v.items()[0].isText() || v.items()[0].isBytes()))
    return core::hostText(v.items()[0]);
  if (v.isObject())
    for (const char* clave : {"nombre", "descripcion"})
      if (v.object().has(clave)) return core::hostText(v.object().get(clave));
  return std::string();
}

// What a file changes of a project's building.
struct DiferenciasProyecto {
  // Each envelope element (opaque element, opening or thermal bridge) that differs, by its name,
  // with the places where it does.
  std::map<std::string, std::vector<std::string>> elementos;
  // Every other place: the file's other records, and elements one file has and the other lacks.
  std::vector<std::string> resto;
};

// The records of file `b` against those of file `a`: the envelope's three lists (record 3, items 0
// to 2) element by element, paired by name; everything else place by place. Records listed in
// `saltar` (by position) are left out.
inline DiferenciasProyecto diferenciasProyecto(const std::filesystem::path& a, const std::filesystem::path& b,
                                               const std::set<std::size_t>& saltar = {}) {
  constexpr std::size_t kEnvolvente = 3;
  const std::vector<core::Value> x = registrosDelArchivo(a);
  const std::vector<core::Value> y = registrosDelArchivo(b);
  DiferenciasProyecto d;
  if (x.size() != y.size())
    d.resto.push_back("registros: " + std::to_string(x.size()) + ", " + std::to_string(y.size()));
  for (std::size_t r = 0; r < std::min(x.size(), y.size()); ++r) {
    if (saltar.contains(r)) continue;
    const std::string ruta = "registro " + std::to_string(r);
    if (r != kEnvolvente || !x[r].isList() || !y[r].isList() || x[r].items().size() != y[r].items().size()) {
      diferenciasEntre(x[r], y[r], ruta, d.resto);
      continue;
    }
    const core::List& ex = x[r].items();
    const core::List& ey = y[r].items();
    for (std::size_t lista = 0; lista < ex.size(); ++lista) {
      if (lista > 2 || !(ex[lista].isList() || ex[lista].isTuple()) || !(ey[lista].isList() || ey[lista].isTuple())) {
        diferenciasEntre(ex[lista], ey[lista], ruta + "/" + std::to_string(lista), d.resto);
        continue;
      }
      std::map<std::string, const core::Value*> porNombre;
      for (const core::Value& e : ey[lista].items()) porNombre[nombreDeElemento(e)] = &e;
      std::set<std::string> vistos;
      for (const core::Value& e : ex[lista].items()) {
        const std::string nombre = nombreDeElemento(e);
        vistos.insert(nombre);
        const auto otro = porNombre.find(nombre);
        if (otro == porNombre.end()) {
          d.resto.push_back("«" + nombre + "»: solo en el primero");
          continue;
        }
        std::vector<std::string> donde;
        diferenciasEntre(e, *otro->second, "", donde);
        if (!donde.empty()) d.elementos[nombre] = donde;
      }
      for (const auto& [nombre, e] : porNombre)
        if (!vistos.contains(nombre)) d.resto.push_back("«" + nombre + "»: solo en el segundo");
    }
  }
  return d;
}

}  // namespace modeltest
