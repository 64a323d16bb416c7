// The undo copies of the set and of the measure being edited, which the wizard screens restore
// from when the user discards the edits.
#pragma once

#include "addon/estado.hpp"

namespace ui {

// `conjuntoCopia` becomes a copy of `conjunto` with its measures (none gives none); the copy shares
// the set's project, which does not list it, and the catalogue's products, so that editing the set
// or its measures leaves the copy as it was.
//
// Each copy's records are kept in the state (`registrosConjuntoCopia`,
// `registrosMedidaSeleccionadaCopia`). The copy a new one (or none) replaces is discarded from the
// store, unless the state still holds one of its records as a live one: as `conjunto` or
// `medidaSeleccionada`, as the other copy, as one of the add-on's or the project's sets, or as a
// measure of any of these. A screen that restores from a copy in any other way takes the copy out
// of reach of the discard by clearing its records' list.
void crearConjuntoCopia(addon::EstadoComplemento& estado);
// `medidaSeleccionadaCopia` becomes a copy of `medidaSeleccionada` (none gives none), as
// MedidaFabricante::copia makes it; the copy it replaces goes as above.
void crearMedidaSeleccionadaCopia(addon::EstadoComplemento& estado);

}  // namespace ui
