// The installations of the building as a set leaves it: its installations measure's when it has
// one, else its project's; and their installed lighting power.
#include "model/conjuntos/conjuntos.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {
namespace {

// Whose installations the set sees, and the related list that holds them. The installations
// measure is chosen by the exact name of its class, as every measure query chooses it.
struct Dueno {
  const Model& registro;
  const orm::Handle& lista;
};

Dueno duenoDe(const ConjuntoMedidaMejora& conjunto) {
  if (const MedidaMejora* medida = conjunto.get_medidaMejora_instalaciones())
    return {*medida, MedidaMejoraInstalaciones::instalaciones};
  return {conjunto.at(ConjuntoMedidaMejora::proyecto), Proyecto::instalaciones};
}

InstalacionesAuxiliar auxiliarDe(const ConjuntoMedidaMejora& conjunto) {
  return InstalacionesAuxiliar(duenoDe(conjunto).registro);
}

}  // namespace

core::ListPtr ConjuntoMedidaMejora::instalaciones() const {
  const Dueno dueno = duenoDe(*this);
  return dueno.registro.relatedList(dueno.lista);
}

core::List ConjuntoMedidaMejora::instalacionesTermicas() const { return auxiliarDe(*this).instalacionesTermicas(); }
core::List ConjuntoMedidaMejora::instalacionesIluminacion() const {
  return auxiliarDe(*this).instalacionesIluminacion();
}
core::List ConjuntoMedidaMejora::contribucionesEnergeticas() const {
  return auxiliarDe(*this).contribucionesEnergeticas();
}

double ConjuntoMedidaMejora::potenciaInstaladaIluminacion() const {
  double total = 0.0;
  for (const Value& v : instalacionesIluminacion()) total += static_cast<const Model*>(v.record())->get(Iluminacion::potencia);
  return total;
}

}  // namespace model
