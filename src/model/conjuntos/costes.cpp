// A measure set's yearly energy costs and savings and the fuels its improved building burns.
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/medidas.hpp"

namespace model {
namespace {

// The improved building's figures: UserDataError "... aún no se ha calificado" while the set is unrated.
tarvo::CifrasCalificacion cifras(const ConjuntoMedidaMejora& conjunto) {
  return tarvo::leeCifras(conjuntos::resultadosMejoradosCalificados(conjunto), conjuntos::delConjunto(conjunto));
}

}  // namespace

double ConjuntoMedidaMejora::costeEnergeticoAnual() const {
  return at(ConjuntoMedidaMejora::proyecto).costeEnergetico(cifras(*this), ConsumoEnergia::PorCombustible);
}

double ConjuntoMedidaMejora::costeEnergeticoRealAnual() const {
  return at(ConjuntoMedidaMejora::proyecto).costeEnergetico(cifras(*this), ConsumoEnergia::Real);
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
  return Proyecto::combustiblesUtilizados(cifras(*this));
}

}  // namespace model
