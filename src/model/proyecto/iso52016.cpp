// The ISO 52016 seam and its stand-in, the host's rating figures.
#include "model/proyecto/iso52016.hpp"

#include <memory>
#include <string>

#include "model/proyecto/proyecto.hpp"

namespace model {
namespace {

using core::Value;

// A new result object holding the rating's figures.
Value figurasDeLaCalificacion(const Proyecto& proyecto) {
  const Value resultados = proyecto.resultados();
  const std::string donde = "datosResultados";
  auto r = std::make_shared<core::HostObject>("DatosEdificioResultadosISO52016");
  for (const char* nombre : {"ddaBrutaCal", "ddaBrutaRef", "enPrimNoRen", "enPrim"})
    r->set(nombre, miembroHost(resultados, nombre, donde));
  return Value(core::ObjectPtr(r));
}

CalculoIso52016*& calculoInstalado() {
  static CalculoIso52016* calculo = nullptr;
  return calculo;
}

}  // namespace

Value CalificacionTarvoComoIso52016::mensual(Proyecto& proyecto, const Value&) {
  return figurasDeLaCalificacion(proyecto);
}

Value CalificacionTarvoComoIso52016::horario(Proyecto& proyecto, const Value&, std::optional<double>, const Value&) {
  return figurasDeLaCalificacion(proyecto);
}

CalculoIso52016& calculoIso52016() {
  static CalificacionTarvoComoIso52016 porDefecto;
  CalculoIso52016* c = calculoInstalado();
  return c ? *c : porDefecto;
}

CalculoIso52016* setCalculoIso52016(CalculoIso52016* calculo) {
  CalculoIso52016* anterior = calculoInstalado();
  calculoInstalado() = calculo;
  return anterior;
}

}  // namespace model
