// The rename dialog's checks.
#include "ui/logica/renombrar.hpp"

#include <algorithm>

#include "addon/utilidades.hpp"
#include "model/proyecto/medidas.hpp"

namespace ui {

bool nombreOcupado(std::string_view nombre, const std::vector<const model::ConjuntoMedidaMejora*>& listado,
                   const std::vector<std::string>& conservados) {
  // Either source is enough, and the kept names are searched only when the first check finds no
  // clash.
  return addon::OnComprobarNombresConjuntosMM(listado, core::Value{std::string(nombre)}).has_value() ||
         std::find(conservados.begin(), conservados.end(), nombre) != conservados.end();
}

DecisionNombre decidirNombre(std::string_view nombre, const std::vector<const model::ConjuntoMedidaMejora*>& listado,
                             const std::vector<std::string>& conservados, const model::ConjuntoMedidaMejora& conjunto) {
  if (nombre.empty()) return DecisionNombre::Vacio;
  // Asked before the comparison with the set's own name, as the dialog always asks it.
  const bool existe = nombreOcupado(nombre, listado, conservados);
  // The set's own name must be tested before `existe` is used. If `listado` includes the set
  // itself, accepting "A" for a set named "A" makes `existe` true, and testing that first would
  // report a duplicate instead of SinCambio.
  if (conjunto.value(model::ConjuntoMedidaMejora::nombre) == core::Value{std::string(nombre)})
    return DecisionNombre::SinCambio;
  return existe ? DecisionNombre::Duplicado : DecisionNombre::Renombrar;
}

}  // namespace ui
