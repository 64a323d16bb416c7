// The ISO 52016 calculation the programs install at start.
#include "iso52016/provisional/calculo_instalado.hpp"

#include "iso52016/calculo_proyecto.hpp"
#include "iso52016/motor_mensual_propio.hpp"
#include "iso52016/provisional/motores.hpp"
#include "iso52016/resultados.hpp"

namespace iso52016 {
namespace {

// Our monthly engine on the bundled climates, read at the first monthly run, so that a program's
// start reads no data file and a missing one is the run's error.
class MotorMensualClimasReferencia : public MotorMensual {
 public:
  ResultadoMensual calculaDemandasISO52016(const ProyectoISO52016& proyecto) override {
    MotorMensualPropio motor(climasProvisionales());
    return motor.calculaDemandasISO52016(proyecto);
  }
};

}  // namespace

model::CalculoIso52016& instalaCalculoIso52016() {
  static FabricaMotorHorarioProvisional fabrica;
  static BaseResultadosTarvo base;
  static MotorMensualClimasReferencia mensual;
  static CalculoIso52016Proyecto calculo(fabrica, base, mensual);
  model::setCalculoIso52016(&calculo);
  return calculo;
}

}  // namespace iso52016
