// The undo copies of the shared state.
#include "ui/logica/copias.hpp"

#include "addon/medidas_fabricante.hpp"
#include "model/proyecto/medidas.hpp"

namespace ui {

void crearConjuntoCopia(addon::EstadoComplemento& estado) {
  if (estado.conjunto == nullptr) {
    estado.conjuntoCopia = nullptr;
    return;
  }
  estado.conjuntoCopia = &addon::copiaConjunto(*estado.conjunto);
}

void crearMedidaSeleccionadaCopia(addon::EstadoComplemento& estado) {
  estado.medidaSeleccionadaCopia = estado.medidaSeleccionada == nullptr ? nullptr : &estado.medidaSeleccionada->copia();
}

}  // namespace ui
