// The CTE 2020 checks' shared results, their combination and the limit look-up by winter letter.
#include "model/proyecto/cte2020.hpp"

#include <string>

#include "core/errors.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

using core::Value;

Value valorCumplimiento(Cumplimiento c) {
  switch (c) {
    case Cumplimiento::Cumple:
      return true;
    case Cumplimiento::NoCumple:
      return false;
    case Cumplimiento::FaltanDatos:
      return std::string(kFaltanDatos);
    case Cumplimiento::SinValor:
      break;
  }
  return Value();
}

Cumplimiento cumplimientoDe(const Value& valor) {
  // Equality as the stored results were always compared: 1 and 1.0 are true, 0 and 0.0 false.
  if (valor == Value(false)) return Cumplimiento::NoCumple;
  if (valor == Value(true)) return Cumplimiento::Cumple;
  if (valor == Value(kFaltanDatos)) return Cumplimiento::FaltanDatos;
  return Cumplimiento::SinValor;
}

double valorPorInvierno(const Proyecto& proyecto, const FilaPorInvierno& fila) {
  const std::string etiqueta = proyecto.label(Proyecto::HE1);
  if (proyecto.value(Proyecto::HE1).isNull()) throw core::UserDataError("Falta el dato «" + etiqueta + "»");
  if (const std::optional<ZonaInvierno> zona = orm::storedChoice<ZonaInvierno>(proyecto.HE1invierno()))
    return fila[static_cast<std::size_t>(*zona)];
  throw core::UserDataError("El dato «" + etiqueta + "» no tiene zona climática de invierno: '" +
                            core::toText(proyecto.value(Proyecto::HE1)) + "'");
}

}  // namespace model
