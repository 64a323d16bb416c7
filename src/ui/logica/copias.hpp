// The undo copies of the set and of the measure being edited, which the wizard screens restore
// from when the user discards the edits.
#pragma once

#include "addon/estado.hpp"

namespace ui {

// `conjuntoCopia` becomes a copy of `conjunto` with its measures (none gives none); the copy shares
// the set's project, which does not list it, and the catalogue's products, so that editing the set
// or its measures leaves the copy as it was.
void crearConjuntoCopia(addon::EstadoComplemento& estado);
// `medidaSeleccionadaCopia` becomes a copy of `medidaSeleccionada` (none gives none), as
// MedidaFabricante::copia makes it.
void crearMedidaSeleccionadaCopia(addon::EstadoComplemento& estado);

}  // namespace ui
