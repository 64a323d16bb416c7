// The project's ISO 52016 runs on the engine project.
#include "iso52016/calculo_proyecto.hpp"

#include <utility>

#include "iso52016/copias.hpp"
#include "iso52016/reparto.hpp"
#include "model/proyecto/proyecto.hpp"

namespace iso52016 {

// The three references must outlive this object, since both runs use them at call time; the
// correction is moved in and kept as its own member.
CalculoIso52016Proyecto::CalculoIso52016Proyecto(FabricaMotorHorario& fabrica, BaseResultados& base,
                                                 MotorMensual& mensual, CorreccionTransmisionSolar correccion)
    : fabrica_(fabrica), base_(base), mensual_(mensual), correccion_(std::move(correccion)) {}

namespace {

core::Value datosIniciales(const model::Proyecto& proyecto) {
  return model::miembroHost(proyecto.datosEdificio(), "datosIniciales", "datosEdificio");
}

}  // namespace

core::Value CalculoIso52016Proyecto::mensual(model::Proyecto& proyecto, const core::Value& datosGlobales) {
  const core::Value iniciales = datosIniciales(proyecto);
  // The engine project stays in this local until the results are built, because they are generated
  // from it by reference.
  const auto motor = ProyectoISO52016::desdeProyecto(proyecto, iniciales, datosGlobales);
  return generaResultado(*motor, mensual_, base_, iniciales).registro;
}

core::Value CalculoIso52016Proyecto::horario(model::Proyecto& proyecto, const core::Value& datosGlobales,
                                             std::optional<double> tasaVentilacion, const core::Value& barraProgreso) {
  const core::Value iniciales = datosIniciales(proyecto);
  // Only the hourly run passes a ventilation rate on, and it passes it even when empty; the
  // monthly run leaves that argument out. Both hand the same initial data to the engine project
  // and to the results.
  const auto motor = ProyectoISO52016::desdeProyecto(proyecto, iniciales, datosGlobales, tasaVentilacion);
  return generaResultadoHorario(*motor, fabrica_, correccion_, base_, iniciales, barraProgreso).registro;
}

}  // namespace iso52016
