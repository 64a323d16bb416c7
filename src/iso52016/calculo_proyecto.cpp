// The project's ISO 52016 runs on the engine project.
#include "iso52016/calculo_proyecto.hpp"

#include <utility>

#include "iso52016/copias.hpp"
#include "iso52016/reparto.hpp"
#include "model/proyecto/proyecto.hpp"

namespace iso52016 {

CalculoIso52016Proyecto::CalculoIso52016Proyecto(FabricaMotorHorario& fabrica, BaseResultados& base,
                                                 model::CalculoIso52016& mensual, CorreccionTransmisionSolar correccion)
    : fabrica_(fabrica), base_(base), mensual_(mensual), correccion_(std::move(correccion)) {}

core::Value CalculoIso52016Proyecto::mensual(model::Proyecto& proyecto, const core::Value& datosGlobales) {
  return mensual_.mensual(proyecto, datosGlobales);
}

core::Value CalculoIso52016Proyecto::horario(model::Proyecto& proyecto, const core::Value& datosGlobales,
                                             std::optional<double> tasaVentilacion, const core::Value& barraProgreso) {
  const core::Value iniciales = model::miembroHost(proyecto.datosEdificio(), "datosIniciales", "datosEdificio");
  const auto motor = ProyectoISO52016::desdeProyecto(proyecto, iniciales, datosGlobales, tasaVentilacion);
  return generaResultadoHorario(*motor, fabrica_, correccion_, base_, iniciales, barraProgreso).registro;
}

}  // namespace iso52016
