// A measure set's copy, rebuilt through a copy of its host measure group.
#include <string>

#include "core/errors.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/tarvo.hpp"

namespace model {
namespace {

// Where the host's economic-analysis data keeps the cost table of the measures.
constexpr std::size_t kTablaCostes = 2;

}  // namespace

ConjuntoMedidaMejora& ConjuntoMedidaMejora::duplicar(Proyecto* instanciaAscendente, const Value& nombreNuevoConjunto) {
  const Value grupo = value(conjuntoTarvo);
  if (!grupo.isObject())
    throw core::UserDataError("El conjunto de medidas de mejora «" + core::hostText(value(nombre)) +
                              "» no tiene aún grupo de medidas de Tarvo: hay que calificarlo antes de duplicarlo");
  // The copy works on a group of its own: the set's group is neither relinked nor rated again.
  const Value copia = core::deepCopy(grupo);
  copia.object().set("nombre", nombreNuevoConjunto);
  Proyecto& proyecto = instanciaAscendente ? *instanciaAscendente : at(ConjuntoMedidaMejora::proyecto);
  const Value costes = at(ConjuntoMedidaMejora::proyecto).tarvo().posicion(Tarvo::datosAnalisis, kTablaCostes);

  ConjuntoMedidaMejora* nuevo = orm::make<ConjuntoMedidaMejora>();
  try {
    // The measures find their cost rows under the set's own name, so the copy bears it while
    // it imports.
    nuevo->set(ConjuntoMedidaMejora::nombre, value(nombre));
    nuevo->set(ConjuntoMedidaMejora::proyecto, &proyecto);
    nuevo->importarDeTarvo(copia, costes);
    nuevo->set(ConjuntoMedidaMejora::conjuntoTarvo, copia);
    nuevo->set(ConjuntoMedidaMejora::nombre, nombreNuevoConjunto);
  } catch (...) {
    nuevo->delete_();
    throw;
  }
  return *nuevo;
}

}  // namespace model
