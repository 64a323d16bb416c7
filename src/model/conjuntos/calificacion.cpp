// A measure set's rating through its host measure group and the reductions it brings.
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/medidas.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using tarvo::Cifra;

// In per cent of the project's figure, the set's improved building's figure read first.
double porcentajeReduccion(const ConjuntoMedidaMejora& conjunto, tarvo::Cifra cifra, int decimales) {
  const tarvo::CifrasCalificacion mejorada = conjuntos::cifrasMejoradas(conjunto);
  const tarvo::CifrasCalificacion base = conjuntos::cifrasDelProyecto(conjunto.at(ConjuntoMedidaMejora::proyecto));
  return conjuntos::porcentajeReduccion(base, mejorada, cifra, decimales);
}

}  // namespace

// The improved building's figure is read first. The difference is taken before the product and the division, and the tie is judged on the
// quotient's stored value.
double conjuntos::porcentajeReduccion(const tarvo::CifrasCalificacion& antes, const tarvo::CifrasCalificacion& despues,
                                      tarvo::Cifra cifra, int decimales) {
  const double mejorada = despues.requerida(cifra);
  const double base = antes.requerida(cifra);
  if (!(base > 0.0)) return 0.0;
  return core::num::pyRound((base - mejorada) * 100.0 / base, decimales);
}

void ConjuntoMedidaMejora::calculoCalificacion() {
  (void)exportarAAplicacionTarvo();
  const Value grupo = value(conjuntoTarvo);
  if (!grupo.isObject())
    throw core::InternalError(cls().name() + "::calculoCalificacion: the export left no host measure group in " +
                              std::string(conjuntoTarvo.name()));
  tarvo::host().calificacionGrupoMedidasMejora(grupo.object());
}

double ConjuntoMedidaMejora::porcAhorroDdaBrutaCal() const { return porcentajeReduccion(*this, Cifra::ddaBrutaCal, 2); }
double ConjuntoMedidaMejora::porcAhorroDdaBrutaRef() const { return porcentajeReduccion(*this, Cifra::ddaBrutaRef, 2); }
double ConjuntoMedidaMejora::porcAhorroDdaNetaCal() const { return porcentajeReduccion(*this, Cifra::ddaNetaCal, 2); }
double ConjuntoMedidaMejora::porcAhorroDdaNetaRef() const { return porcentajeReduccion(*this, Cifra::ddaNetaRef, 2); }
double ConjuntoMedidaMejora::porcReduccionEnPrimNoRen() const {
  return porcentajeReduccion(*this, Cifra::enPrimNoRen, 1);
}
double ConjuntoMedidaMejora::porcReduccionEnPrimNoRenCal() const {
  return porcentajeReduccion(*this, Cifra::enPrimNoRenCal, 2);
}
double ConjuntoMedidaMejora::porcReduccionEnPrimNoRenRef() const {
  return porcentajeReduccion(*this, Cifra::enPrimNoRenRef, 2);
}

double ConjuntoMedidaMejora::ahorroEnPrimNoRen() const {
  const double base = conjuntos::cifrasDelProyecto(at(ConjuntoMedidaMejora::proyecto)).requerida(Cifra::enPrimNoRen);
  return base - conjuntos::cifrasMejoradas(*this).requerida(Cifra::enPrimNoRen);
}

}  // namespace model
