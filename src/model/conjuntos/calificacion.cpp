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

// A figure of the project's results before the measures and of the improved building's.
struct Figuras {
  double base;
  double mejorada;
};

Figuras figuras(const ConjuntoMedidaMejora& conjunto, tarvo::Cifra cifra) {
  const double mejorada = conjuntos::cifrasMejoradas(conjunto).requerida(cifra);
  const double base = conjuntos::cifrasDelProyecto(conjunto.at(ConjuntoMedidaMejora::proyecto)).requerida(cifra);
  return {base, mejorada};
}

// In per cent of the base figure; the difference is taken before the product and the division,
// and the tie is judged on the quotient's stored value.
double porcentajeReduccion(const ConjuntoMedidaMejora& conjunto, tarvo::Cifra cifra, int decimales) {
  const Figuras f = figuras(conjunto, cifra);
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
