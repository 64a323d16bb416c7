// The bundled sample's host rows replicated to a project of n opaque elements, n openings and n
// thermal bridges, for the benchmarks of the exchanges.
#pragma once

#include <cstddef>
#include <string>

#include "core/encoding.hpp"
#include "core/value.hpp"
#include "model/proyecto/tarvo.hpp"

namespace bench {

using core::Value;

// The host arrays' positions in the envelope array.
inline constexpr std::size_t kCerramientos = 0, kHuecos = 1, kPuentes = 2;
// Where a bridge row names itself and its element.
inline constexpr std::size_t kNombrePuente = 0, kElementoPuente = 7;

inline std::string sufijo(int i) { return " " + std::to_string(i); }

// A name written back as the host keeps it: its text in the host's code page, so that an accented
// name reads as the characters it was read as.
inline Value textoHost(const std::string& texto) { return Value::bytes(core::encodeCp1252(texto)); }

// The sample's rows replicated to n of each envelope list, each copy with a name of its own and
// naming the copy of its element: bridge k hangs from element k, opening k from the copy of its own
// element nearest to it. With `primerosConSuNombre` the first copy of each of the sample's rows keeps
// the row's own name, so that what the project names them by (its stored sets' measures) still
// finds them.
inline void ampliar(model::Tarvo& t, int n, bool primerosConSuNombre = false) {
  Value envolvente = t.miembro(model::Tarvo::datosEnvolvente);
  core::List& listas = envolvente.list();
  const core::List cerramientos = listas.at(kCerramientos).list();
  const core::List huecos = listas.at(kHuecos).list();
  const core::List puentes = listas.at(kPuentes).list();
  // The suffix of copy i of a list whose sample rows are `filas`.
  const auto sufijoDe = [&](int i, const core::List& filas) {
    return primerosConSuNombre && static_cast<std::size_t>(i) < filas.size() ? std::string() : sufijo(i);
  };
  core::List nuevosCerramientos, nuevosHuecos, nuevosPuentes;
  for (int i = 0; i < n; ++i) {
    Value c = core::deepCopy(cerramientos[i % cerramientos.size()]);
    const std::string elemento = core::hostText(c.list()[0]) + sufijoDe(i, cerramientos);
    c.list()[0] = textoHost(elemento);
    nuevosCerramientos.push_back(c);

    Value h = core::deepCopy(huecos[i % huecos.size()]);
    core::HostObject& o = h.object();
    o.set("descripcion", textoHost(core::hostText(o.get("descripcion")) + sufijoDe(i, huecos)));
    // The copy of the opening's own element nearest to it: an opening stays on the kind of element
    // the sample gives it (a facade, with its orientation).
    const std::size_t m = cerramientos.size();
    std::size_t j = static_cast<std::size_t>(i) % m;
    const std::string dueno = core::hostText(o.get("cerramientoAsociado"));
    for (std::size_t e = 0; e < m; ++e)
      if (core::hostText(cerramientos[e].list()[0]) == dueno) j = e;
    std::size_t k = (static_cast<std::size_t>(i) / m) * m + j;
    if (k >= static_cast<std::size_t>(n)) k = j;
    o.set("cerramientoAsociado", textoHost(dueno + sufijoDe(static_cast<int>(k), cerramientos)));
    nuevosHuecos.push_back(h);

    Value p = core::deepCopy(puentes[i % puentes.size()]);
    p.list()[kNombrePuente] = textoHost(core::hostText(p.list()[kNombrePuente]) + sufijoDe(i, puentes));
    p.list()[kElementoPuente] = textoHost(elemento);
    nuevosPuentes.push_back(p);
  }
  listas[kCerramientos] = Value::makeList(std::move(nuevosCerramientos));
  listas[kHuecos] = Value::makeList(std::move(nuevosHuecos));
  listas[kPuentes] = Value::makeList(std::move(nuevosPuentes));
}

}  // namespace bench
