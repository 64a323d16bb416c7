// Whole-project changes: the conversion of the envelope to the known mode, and the removal of the
// installations that cover given services.
#include <array>
#include <cstddef>
#include <vector>

#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/retiradas.hpp"

namespace model {
namespace {

using P = Proyecto;

// The opening classes the whole-project conversion replaces, compared by exact class: a subclass
// does not count.
const std::array<const orm::ClassInfo* (*)(), 2> kHuecosAConvertir = {
    [] { return &orm::info<HuecoEstimado>(); },
    [] { return &orm::info<PuertaEstimada>(); },
};

// The opaque-element classes it replaces, by exact class. Walls against the ground and party walls
// are left as they are, although an element of their own can be converted one by one.
const std::array<const orm::ClassInfo* (*)(), 16> kCerramientosAConvertir = {
    [] { return &orm::info<FachadaExteriorDefecto>(); },
    [] { return &orm::info<FachadaExteriorEstimada>(); },
    [] { return &orm::info<CubiertaExteriorEstimada>(); },
    [] { return &orm::info<CubiertaExteriorDefecto>(); },
    [] { return &orm::info<CubiertaTerrenoDefecto>(); },
    [] { return &orm::info<CubiertaTerrenoEstimada>(); },
    [] { return &orm::info<SueloExteriorDefecto>(); },
    [] { return &orm::info<SueloExteriorEstimada>(); },
    [] { return &orm::info<ParticionInteriorVerticalDefecto>(); },
    [] { return &orm::info<ParticionInteriorVerticalEstimada>(); },
    [] { return &orm::info<ParticionHorizontalInferiorDefecto>(); },
    [] { return &orm::info<ParticionHorizontalInferiorEstimada>(); },
    [] { return &orm::info<ParticionHorizontalSuperiorDefecto>(); },
    [] { return &orm::info<ParticionHorizontalSuperiorEstimada>(); },
    [] { return &orm::info<SueloTerrenoDefecto>(); },
    [] { return &orm::info<SueloTerrenoEstimado>(); },
};

template <std::size_t N>
bool esDeClase(const orm::Model& r, const std::array<const orm::ClassInfo* (*)(), N>& clases) {
  for (auto clase : clases)
    if (&r.cls() == clase()) return true;
  return false;
}

// Walks a related list of the project from its last position down: a conversion takes its record
// out of its place and appends its twin at the end, so no twin is visited, and a record a
// conversion took out of the list is never reached. The deletes leave the lists together when the
// walk ends, so that it stays linear in the list.
template <class T, class F, class E, class Convertir>
void recorreDesdeElFinal(const Proyecto& p, const orm::Related<T, F>& lista, const orm::Link<Proyecto, E>& enlace,
                         Convertir convertir) {
  if (!p.holds(lista)) return;
  const orm::DeleteBatch borrados;
  const std::vector<T*> registros = p.related(lista);
  for (std::size_t i = registros.size(); i-- > 0;)
    if (registros[i]->listed(enlace)) convertir(*registros[i]);
}

}  // namespace

void Proyecto::convertirACerramientosConocidos() {
  // Openings first: the elements then hand over openings that are already known.
  recorreDesdeElFinal(*this, P::huecos, Hueco::proyecto, [](Hueco& h) {
    if (esDeClase(h, kHuecosAConvertir)) h.convertirAHuecoConocido();
  });
  recorreDesdeElFinal(*this, P::cerramientos, Cerramiento::proyecto, [](Cerramiento& c) {
    if (esDeClase(c, kCerramientosAConvertir)) c.convertirACerramientoConocido();
  });
}

void Proyecto::eliminaTodasLasInstalacionesQueCubrenLosServicios(bool servicioACS, bool servicioCal, bool servicioRef) {
  instalacionesAuxiliar().eliminaTodasLasInstalacionesQueCubrenLosServicios(servicioACS, servicioCal, servicioRef);
}

}  // namespace model
