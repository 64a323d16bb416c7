// The engine project's monthly and hourly results.
#include "iso52016/reparto.hpp"

namespace iso52016 {
namespace {

// Months counted by a residential building, January = 0.
constexpr bool kMesCalefaccionResidencial[12] = {true,  true,  true,  true, true, true,
                                                 false, false, false, true, true, true};
// June is true in both tables, so a residential building counts that month's heating and its
// cooling. July to September count for cooling only.
constexpr bool kMesRefrigeracionResidencial[12] = {false, false, false, false, false, true,
                                                   true,  true,  true,  false, false, false};

}  // namespace

DemandasBrutasISO52016 repartoMensual(const ResultadoMensual& r, bool esResidencial) {
  DemandasBrutasISO52016 d;
  // Summed with the engine's sign and turned once at the end. With cooling of 100 in May and 300
  // in July, a residential building gets -300 and any other -400.
  double refrigeracion = 0.0;
  for (std::size_t mes = 0; mes < 12; ++mes) {
    if (!esResidencial || kMesCalefaccionResidencial[mes]) d.ddaBrutaCal += r.repartoMensualDdaCal[mes];
    if (!esResidencial || kMesRefrigeracionResidencial[mes]) refrigeracion += r.repartoMensualDdaRef[mes];
  }
  d.ddaBrutaRef = -refrigeracion;
  return d;
}

DemandasBrutasISO52016 demandasHorarias(const MotorHorario& motor) {
  // No month is left out here, even for a residential building: the engine gives totals, not
  // months.
  return {.ddaBrutaCal = motor.ddaBrutaCal(), .ddaBrutaRef = -motor.ddaBrutaRef()};
}

ResultadoISO52016 generaResultado(const ProyectoISO52016& proyecto, MotorMensual& motor, BaseResultados& base,
                                  const core::Value& datosIniciales) {
  ResultadoISO52016 r;
  r.demandas = repartoMensual(motor.calculaDemandasISO52016(proyecto), proyecto.esResidencial());
  // Takes the demands just split, so it must follow them; the global data come from the project,
  // the initial data from the caller.
  r.registro = base.construye(datosIniciales, proyecto.datosGlobales, r.demandas);
  return r;
}

ResultadoISO52016 generaResultadoHorario(const ProyectoISO52016& proyecto, FabricaMotorHorario& fabrica,
                                         const CorreccionTransmisionSolar& correccion, BaseResultados& base,
                                         const core::Value& datosIniciales, const core::Value& barraProgreso) {
  ResultadoISO52016 r;
  // The result owns the engine from here on, so the demands are read through it and the caller can
  // still inspect it afterwards.
  r.instanciaCalculo = calculoHorario(proyecto, fabrica, correccion, barraProgreso);
  r.demandas = demandasHorarias(*r.instanciaCalculo);
  // The record is built before it is given the engine: its pipeline does not see it.
  r.registro = base.construye(datosIniciales, proyecto.datosGlobales, r.demandas);
  return r;
}

}  // namespace iso52016
