// Typed column reads and the icon slots.
#include "catalog/columnas.hpp"

#include <algorithm>

#include "core/errors.hpp"

namespace catalog {
namespace {

// Reached once a read has found the cell of the wrong kind. Null is told apart first, so the
// message says the cell is empty instead of quoting a value. Both paths throw, so callers read the
// cell after the call without a return.
[[noreturn]] void tipoErroneo(const FilaCatalogo& fila, std::string_view columna, std::string_view que) {
  const core::Value& v = fila.at(columna);
  const std::string donde = "La columna «" + std::string(columna) + "» de la tabla «" + fila.tabla() + "» del catálogo";
  if (v.isNull()) throw core::FileError(donde + " está vacía y debe guardar " + std::string(que));
  throw core::FileError(donde + " no guarda " + std::string(que) + ": «" + core::toText(v) + "»");
}

}  // namespace

std::string textoDe(const FilaCatalogo& fila, std::string_view columna) {
  const core::Value& v = fila.at(columna);
  if (v.isNull()) return {};
  if (!v.isText()) tipoErroneo(fila, columna, "un texto");
  return v.text();
}

std::string gemeloCatalan(const FilaCatalogo& fila, std::string_view columna) {
  const std::string gemelo = columnaIdioma(columna, "ca");
  if (!fila.contiene(gemelo)) return {};
  const core::Value& v = fila.at(gemelo);
  return v.isText() ? v.text() : std::string();
}

double numeroDe(const FilaCatalogo& fila, std::string_view columna) {
  const core::Value& v = fila.at(columna);
  if (!v.isNumber() || v.isBool()) tipoErroneo(fila, columna, "un número");
  return v.asReal();
}

addon::NumeroCatalogo numeroCatalogoDe(const FilaCatalogo& fila, std::string_view columna) {
  const core::Value& v = fila.at(columna);
  // A long integer does not stay whole: it falls through to numeroDe and comes back as a real, as
  // does the error for a cell that is no number.
  if (v.isInt() && !v.isLong()) return addon::NumeroCatalogo::entero(v.asInt());
  return numeroDe(fila, columna);
}

std::optional<double> numeroOpcionalDe(const FilaCatalogo& fila, std::string_view columna) {
  // Only null gives none; a text cell still throws in numeroDe.
  if (fila.at(columna).isNull()) return std::nullopt;
  return numeroDe(fila, columna);
}

std::array<addon::IconoPtr, 5> iconosDe(const std::vector<FilaCatalogo>& filasIcono,
                                        const std::vector<addon::IconoPtr>& listadoIconos) {
  std::vector<addon::IconoPtr> encontrados;
  for (const FilaCatalogo& fila : filasIcono) {
    const core::Value& id = fila.at("icono");
    const auto it = std::find_if(listadoIconos.begin(), listadoIconos.end(),
                                 [&](const addon::IconoPtr& i) { return i && i->id == id; });
    if (it != listadoIconos.end()) encontrados.push_back(*it);
  }
  // Value-initialised, so a slot that gets no icon stays null.
  std::array<addon::IconoPtr, 5> slots{};
  for (const addon::IconoPtr& icono : encontrados) {
    // Found icons A, B, A, C give positions 0, 1, 0, 3, so the slots hold A, B, null, C, null.
    const auto primera = static_cast<std::size_t>(std::find(encontrados.begin(), encontrados.end(), icono) - encontrados.begin());
    // The position can reach 5 or more when over five icons are found, which would write past the
    // array.
    if (primera < slots.size()) slots[primera] = icono;
  }
  return slots;
}

}  // namespace catalog
