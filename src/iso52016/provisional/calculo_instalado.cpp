// The ISO 52016 calculation the library installs at a program's start.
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

// The library's start-up. The model beneath cannot install what stands above it, and a program
// that must remember to install it is a program that fails when it forgets; so the library does it
// when the program starts. The seam keeps its calculation in a function's static, which is there
// before any start-up runs. A static library's object that nothing names is left out of the
// program: the library's link options name this symbol (CMakeLists.txt).
extern "C" const bool nv_iso52016_calculo_instalado = (iso52016::instalaCalculoIso52016(), true);
