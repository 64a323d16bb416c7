// The rename dialog's checks.
#include "ui/logica/renombrar.hpp"

#include "addon/utilidades.hpp"
#include "model/proyecto/medidas.hpp"

namespace ui {

DecisionNombre decidirNombre(std::string_view nombre, const std::vector<const model::ConjuntoMedidaMejora*>& listado,
                             const model::ConjuntoMedidaMejora& conjunto) {
  if (nombre.empty()) return DecisionNombre::Vacio;
  const core::Value texto{std::string(nombre)};
  // Asked before the comparison with the set's own name, as the dialog always asks it.
  const bool existe = addon::OnComprobarNombresConjuntosMM(listado, texto).has_value();
  if (conjunto.value(model::ConjuntoMedidaMejora::nombre) == texto) return DecisionNombre::SinCambio;
  return existe ? DecisionNombre::Duplicado : DecisionNombre::Renombrar;
}

}  // namespace ui
