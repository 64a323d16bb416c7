// Finding a measure's row in the host cost table and reading its costs.
#include "tarvo/datos_economicos.hpp"

#include <cmath>
#include <string>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace tarvo {
namespace {

const core::List* elementos(const core::Value& v) { return v.isList() || v.isTuple() ? &v.items() : nullptr; }

bool mismoNombre(const core::Value& celda, const core::Value& nombre) {
  return (celda.isText() || celda.isBytes()) && (nombre.isText() || nombre.isBytes()) &&
         core::hostText(celda) == core::hostText(nombre);
}

CosteLeido coste(const core::Value& celda) {
  CosteLeido c;
  if (celda.isInt() || celda.isReal()) c.valor = celda.asReal();
  if (celda.isText() || celda.isBytes()) {
    const std::string texto = core::hostText(celda);
    c.valor = core::num::parseDecimal(texto);
    c.ilegible = !c.valor && texto.find_first_not_of(" \t\r\n") != std::string::npos;
  }
  if (c.valor && !std::isfinite(*c.valor)) {
    c.valor.reset();
    c.ilegible = true;
  }
  return c;
}

}  // namespace

std::optional<DatosEconomicos> getDatosEconomicosMedidas(const core::Value& datosEconomicosMMTarvo,
                                                         const core::Value& nombreMedida,
                                                         const core::Value& nombreConjunto,
                                                         bool esMedidaMejoraEdificioCompleto) {
  const core::List* tabla = elementos(datosEconomicosMMTarvo);
  if (!tabla)
    throw core::FileError("La tabla de costes de Tarvo no es una lista, sino " + core::toRepr(datosEconomicosMMTarvo));
  for (std::size_t i = 0; i < tabla->size(); ++i) {
    const core::List* fila = elementos((*tabla)[i]);
    if (!fila || fila->size() < 2)
      throw core::FileError("La fila " + std::to_string(i + 1) +
                            " de la tabla de costes de Tarvo no tiene el nombre de su medida y de su conjunto");
    const bool es = esMedidaMejoraEdificioCompleto
                        ? mismoNombre((*fila)[1], nombreMedida)
                        : mismoNombre((*fila)[0], nombreMedida) && mismoNombre((*fila)[1], nombreConjunto);
    if (!es) continue;
    if (fila->size() < 6)
      throw core::FileError("La fila " + std::to_string(i + 1) + " de la tabla de costes de Tarvo tiene " +
                            std::to_string(fila->size()) + " datos de los 6 que debe tener");
    return DatosEconomicos{coste((*fila)[3]), coste((*fila)[4]), coste((*fila)[5])};
  }
  return std::nullopt;
}

}  // namespace tarvo
