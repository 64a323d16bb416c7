// A measure set's yearly energy costs and savings and the fuels its improved building burns.
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/medidas.hpp"

namespace model {

double ConjuntoMedidaMejora::costeEnergeticoAnual() const {
  const Value resultados = conjuntos::resultadosMejoradosCalificados(*this);
  return at(ConjuntoMedidaMejora::proyecto).costeEnergetico(resultados, ConsumoEnergia::PorCombustible);
}

double ConjuntoMedidaMejora::costeEnergeticoRealAnual() const {
  const Value resultados = conjuntos::resultadosMejoradosCalificados(*this);
  return at(ConjuntoMedidaMejora::proyecto).costeEnergetico(resultados, ConsumoEnergia::Real);
}

// The project's cost is asked first: a project that cannot price its own building fails before
// the set's.
double ConjuntoMedidaMejora::ahorroEconomicoAnual() const {
  const double base = at(ConjuntoMedidaMejora::proyecto).costeEnergeticoAnual();
  return base - costeEnergeticoAnual();
}

double ConjuntoMedidaMejora::ahorroEconomicoRealAnual() const {
  const double base = at(ConjuntoMedidaMejora::proyecto).costeEnergeticoRealAnual();
  return base - costeEnergeticoRealAnual();
}

std::vector<std::string> ConjuntoMedidaMejora::getListadoCombustiblesUtilizados() const {
  return Proyecto::combustiblesUtilizados(conjuntos::resultadosMejoradosCalificados(*this));
}

}  // namespace model
