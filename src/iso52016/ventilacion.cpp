// The engine project's ventilation rate from the host's global data and the project's primary air.
#include "iso52016/ventilacion.hpp"

#include "core/errors.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/proyecto.hpp"

namespace iso52016 {

double caudalAirePrimario(const model::Proyecto& proyecto) {
  double caudal = 0.0;
  for (const core::Value& v : proyecto.instalacionesAuxiliar().instalacionesAirePrimario())
    caudal += static_cast<const model::AirePrimario*>(static_cast<const orm::Model*>(v.record()))->caudalEquivalenteM3h();
  return caudal;
}

double tasaVentilacion(double renh, double alturaM, double areaM2, double caudalAirePrimarioM3h) {
  if (!(alturaM > 0.0))
    throw core::UserDataError("La altura libre del edificio debe ser mayor que 0 para calcular su tasa de ventilación");
  if (!(areaM2 > 0.0))
    throw core::UserDataError(
        "La superficie útil del edificio debe ser mayor que 0 para calcular su tasa de ventilación");
  return renh / alturaM + caudalAirePrimarioM3h / areaM2 / alturaM;
}

double tasaVentilacion(const model::Proyecto& proyecto, const core::Value& datosGlobales, double alturaM,
                       double areaM2) {
  if (datosGlobales.isNull())
    throw core::UserDataError(
        "No se puede calcular la tasa de ventilación: Tarvo no ha dado los datos globales del edificio");
  const core::Value& renh = model::miembroHost(datosGlobales, "renh", "datosGlobales");
  if (!renh.isInt() && !renh.isReal())
    throw core::FileError("La tasa de renovaciones de los datos globales de Tarvo no es un número: «" +
                              core::hostText(renh) + "»",
                          "datosGlobales.renh");
  return tasaVentilacion(renh.asReal(), alturaM, areaM2, caudalAirePrimario(proyecto));
}

}  // namespace iso52016
