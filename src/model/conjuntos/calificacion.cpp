// A measure set's rating through its host measure group and the reductions it brings.
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/medidas.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

// A figure of the project's results before the measures and of the improved building's.
struct Figuras {
  double base;
  double mejorada;
};

Figuras figuras(const ConjuntoMedidaMejora& conjunto, std::string_view campo) {
  const double mejorada =
      conjuntos::campoResultado(conjuntos::resultadosMejorados(conjunto), campo, conjuntos::delConjunto(conjunto));
  const Proyecto& proyecto = conjunto.at(ConjuntoMedidaMejora::proyecto);
  const double base = conjuntos::campoResultado(proyecto.resultados(), campo, "del proyecto");
  return {base, mejorada};
}

// In per cent of the base figure; the difference is taken before the product and the division,
// and the tie is judged on the quotient's stored value.
double porcentajeReduccion(const ConjuntoMedidaMejora& conjunto, std::string_view campo, int decimales) {
  const Figuras f = figuras(conjunto, campo);
  if (!(f.base > 0.0)) return 0.0;
  return core::num::pyRound((f.base - f.mejorada) * 100.0 / f.base, decimales);
}

}  // namespace

void ConjuntoMedidaMejora::calculoCalificacion() {
  (void)exportarAAplicacionTarvo();
  const Value grupo = value(conjuntoTarvo);
  if (!grupo.isObject())
    throw core::InternalError(cls().name() + "::calculoCalificacion: the export left no host measure group in " +
                              std::string(conjuntoTarvo.name()));
  tarvo::host().calificacionGrupoMedidasMejora(grupo.object());
}

double ConjuntoMedidaMejora::porcAhorroDdaBrutaCal() const { return porcentajeReduccion(*this, "ddaBrutaCal", 2); }
double ConjuntoMedidaMejora::porcAhorroDdaBrutaRef() const { return porcentajeReduccion(*this, "ddaBrutaRef", 2); }
double ConjuntoMedidaMejora::porcAhorroDdaNetaCal() const { return porcentajeReduccion(*this, "ddaNetaCal", 2); }
double ConjuntoMedidaMejora::porcAhorroDdaNetaRef() const { return porcentajeReduccion(*this, "ddaNetaRef", 2); }
double ConjuntoMedidaMejora::porcReduccionEnPrimNoRen() const { return porcentajeReduccion(*this, "enPrimNoRen", 1); }
double ConjuntoMedidaMejora::porcReduccionEnPrimNoRenCal() const {
  return porcentajeReduccion(*this, "enPrimNoRenCal", 2);
}
double ConjuntoMedidaMejora::porcReduccionEnPrimNoRenRef() const {
  return porcentajeReduccion(*this, "enPrimNoRenRef", 2);
}

double ConjuntoMedidaMejora::ahorroEnPrimNoRen() const {
  const Proyecto& proyecto = at(ConjuntoMedidaMejora::proyecto);
  const double base = conjuntos::campoResultado(proyecto.resultados(), "enPrimNoRen", "del proyecto");
  return base - conjuntos::campoResultado(conjuntos::resultadosMejorados(*this), "enPrimNoRen",
                                          conjuntos::delConjunto(*this));
}

}  // namespace model
