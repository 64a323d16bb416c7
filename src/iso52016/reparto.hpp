// The results of an engine project: the gross demands the monthly and the hourly engines give,
// split and signed as the building's results take them, and the results record built on them.
#pragma once

#include <memory>

#include "core/value.hpp"
#include "iso52016/calculo_horario.hpp"
#include "iso52016/copias.hpp"
#include "iso52016/motores.hpp"

namespace iso52016 {

// The gross demands from the monthly ones: a residential building counts heating from January to
// June and October to December and cooling from June to September; any other building every
// month. The cooling demand changes sign; nothing is limited or rounded.
DemandasBrutasISO52016 repartoMensual(const ResultadoMensual& resultado, bool esResidencial);
// The hourly engine's two demands whole, the cooling one with its sign changed.
DemandasBrutasISO52016 demandasHorarias(const MotorHorario& motor);

// A run's result: its demands, the record the host's results base built on them, and, after an
// hourly run, the engine with all its inputs (`instanciaCalculo`).
struct ResultadoISO52016 {
  DemandasBrutasISO52016 demandas;
  core::Value registro;
  std::unique_ptr<MotorHorario> instanciaCalculo;
};

// The monthly and the hourly result of an engine project (`generaResultado`,
// `generaResultadoHorario`). Nothing is caught: a failure of the engine or the results base
// reaches the caller and gives no result.
ResultadoISO52016 generaResultado(const ProyectoISO52016& proyecto, MotorMensual& motor, BaseResultados& base,
                                  const core::Value& datosIniciales);
ResultadoISO52016 generaResultadoHorario(const ProyectoISO52016& proyecto, FabricaMotorHorario& fabrica,
                                         const CorreccionTransmisionSolar& correccion, BaseResultados& base,
                                         const core::Value& datosIniciales,
                                         const core::Value& barraProgreso = core::Value());

}  // namespace iso52016
