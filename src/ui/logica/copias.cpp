// The undo copies of the shared state.
#include "ui/logica/copias.hpp"

#include "addon/medidas_fabricante.hpp"
#include "model/proyecto/medidas.hpp"
#include "orm/copia.hpp"

namespace ui {
namespace {

// As a measure's copy: the set and its measures are copied, the project and products shared.
bool alcanceConjunto(const orm::Model& r) {
  return r.isA(orm::info<model::MedidaMejora>()) || r.isA(orm::info<model::ConjuntoMedidaMejora>());
}

}  // namespace

void crearConjuntoCopia(addon::EstadoComplemento& estado) {
  if (estado.conjunto == nullptr) {
    estado.conjuntoCopia = nullptr;
    return;
  }
  orm::CopiaAcotada operacion(&alcanceConjunto);
  model::ConjuntoMedidaMejora& copia = operacion.copia(*estado.conjunto);
  // A copied set lists only the copies that link to it in the same operation.
  for (const model::MedidaMejora* medida : estado.conjunto->related(model::ConjuntoMedidaMejora::medidas)) {
    operacion.copia(*medida);
  }
  estado.conjuntoCopia = &copia;
}

void crearMedidaSeleccionadaCopia(addon::EstadoComplemento& estado) {
  estado.medidaSeleccionadaCopia = estado.medidaSeleccionada == nullptr ? nullptr : &estado.medidaSeleccionada->copia();
}

}  // namespace ui
