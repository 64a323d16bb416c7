// The project's ISO 52016 runs on the engine project: each run builds the engine project of the model
// project, runs the monthly or the hourly engine on it and hands back the results record.
#pragma once

#include <optional>

#include "core/value.hpp"
#include "iso52016/calculo_horario.hpp"
#include "iso52016/motores.hpp"
#include "model/proyecto/iso52016.hpp"

namespace iso52016 {

// The seam's calculation on the engine project. Each run constructs the engine project from the
// project and the host's initial data of its rating (`datosIniciales` of `datosEdificio`) and
// returns the record the results base built on the run's gross demands (`enPrim`, `enPrimNoRen`
// ...): the monthly run on the demands of `mensual` split by months (`generaResultado`), the hourly
// run on those of the engine `fabrica` makes, given each opening's own hourly correction
// (`generaResultadoHorario`). The engine project and the hourly engine are gone when the call
// returns, whether it succeeds or fails. The engine factory, the monthly engine and the results
// base are not owned.
class CalculoIso52016Proyecto : public model::CalculoIso52016 {
 public:
  CalculoIso52016Proyecto(FabricaMotorHorario& fabrica, BaseResultados& base, MotorMensual& mensual,
                          CorreccionTransmisionSolar correccion = correccionHorariaDelHueco);

  core::Value mensual(model::Proyecto& proyecto, const core::Value& datosGlobales) override;
  core::Value horario(model::Proyecto& proyecto, const core::Value& datosGlobales,
                      std::optional<double> tasaVentilacion, const core::Value& barraProgreso) override;

 private:
  FabricaMotorHorario& fabrica_;
  BaseResultados& base_;
  MotorMensual& mensual_;
  CorreccionTransmisionSolar correccion_;
};

}  // namespace iso52016
