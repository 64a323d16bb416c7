// Number text and dropdown keys for the widgets.
#include "ui/logica/logica.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace ui {

// A decimal comma is read as a point: "3,5" gives 3.5. Text that is no finite number comes back
// with its commas already changed, so "a,b" returns "a.b".
std::variant<double, std::string> convertirEnFloat(std::string_view texto) {
  std::string conPuntos(texto);
  std::replace(conPuntos.begin(), conPuntos.end(), ',', '.');
  const std::optional<double> numero = core::num::parseReal(conPuntos);
  if (numero && std::isfinite(*numero)) return *numero;
  return conPuntos;
}

std::optional<double> numeroEntreLimites(std::string_view contenido, std::optional<double> min,
                                         std::optional<double> max) {
  const auto leido = convertirEnFloat(contenido);
  const double* numero = std::get_if<double>(&leido);
  if (numero == nullptr) return std::nullopt;
  // Both bounds are strict.
  if (min && *numero <= *min) return std::nullopt;
  // With a maximum of 100, "100" is refused and "99,9" gives 99.9.
  if (max && *numero >= *max) return std::nullopt;
  return *numero;
}

std::string textoDeNumero(double x) { return core::num::pyStr(x); }

std::string textoDeNumero(std::int64_t n) { return core::num::pyStr(n); }

std::string claveEnPosicion(const Pares& pares, int posicion, std::string_view etiqueta) {
  // No selection (a negative position) or an empty label gives an empty key; a position past the
  // end throws instead.
  if (posicion < 0 || etiqueta.empty()) return {};
  if (static_cast<std::size_t>(posicion) >= pares.size()) {
    throw core::KeyError("'" + std::string(etiqueta) + "'");
  }
  return pares[static_cast<std::size_t>(posicion)].clave;
}

int posicionDeClave(const Pares& pares, std::string_view valor) {
  if (valor.empty()) return pares.empty() ? -1 : 0;
  // Searched from the end, so of several entries with the same key the last one wins.
  for (std::size_t i = pares.size(); i-- > 0;) {
    if (pares[i].clave == valor) return static_cast<int>(i);
  }
  // An unknown key gives the number of distinct keys less one: keys a, b, b give 1, and an empty
  // list gives -1.
  std::set<std::string_view> claves;
  for (const Par& par : pares) claves.insert(par.clave);
  return static_cast<int>(claves.size()) - 1;
}

}  // namespace ui
