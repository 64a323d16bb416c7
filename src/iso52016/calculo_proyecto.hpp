// The project's ISO 52016 runs on the engine project: the hourly run builds the engine project of
// the model project, runs the hourly engine on it and hands back the results record.
#pragma once

#include <optional>

#include "core/value.hpp"
#include "iso52016/calculo_horario.hpp"
#include "iso52016/motores.hpp"
#include "model/proyecto/iso52016.hpp"

namespace iso52016 {

// The seam's calculation on the engine project. The hourly run constructs the engine project from
// the project and the host's initial data of its rating (`datosIniciales` of `datosEdificio`), runs
// the engine `fabrica` makes with each opening's own hourly correction, and returns the record the
// results base built on the demands (`enPrim`, `enPrimNoRen` ...). The engine project and the
// engine are gone when the call returns, whether it succeeds or fails. The monthly run is handed to
// `mensual`. The engine factory, the results base and the monthly calculation are not owned.
class CalculoIso52016Proyecto : public model::CalculoIso52016 {
 public:
  CalculoIso52016Proyecto(FabricaMotorHorario& fabrica, BaseResultados& base, model::CalculoIso52016& mensual,
                          CorreccionTransmisionSolar correccion = correccionHorariaDelHueco);

  core::Value mensual(model::Proyecto& proyecto, const core::Value& datosGlobales) override;
  core::Value horario(model::Proyecto& proyecto, const core::Value& datosGlobales,
                      std::optional<double> tasaVentilacion, const core::Value& barraProgreso) override;

 private:
  FabricaMotorHorario& fabrica_;
  BaseResultados& base_;
  model::CalculoIso52016& mensual_;
  CorreccionTransmisionSolar correccion_;
};

}  // namespace iso52016
