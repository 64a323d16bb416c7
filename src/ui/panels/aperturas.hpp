// The step wizards' frames as the other steps open them. Each opener builds its frames on `ventana`
// (their toolkit parent) with `padre` as their `parent` in the add-on's chain, has them load the
// measure being defined (the state's `medidaSeleccionada`), shows them and makes the last one modal.
#pragma once

#include <wx/window.h>

#include "ui/logica/cadena.hpp"

namespace ui {

// Step 1 over step 0 (the add-measure button).
void abrirPaso1(wxWindow& ventana, Eslabon& padre);

// Editing the measure of a step-0 row, with no step 1 between the frames and step 0 (`creandoMedida`
// false): the facade or roof step 2 with the opaque step 3 above it, the opaque step 3 alone for a
// floor, and the openings wizards (the residential step 2 and step 3 above it on a residential
// building, step 3 alone on any other).
void abrirEdicionFachada(wxWindow& ventana, Eslabon& padre);
void abrirEdicionCubierta(wxWindow& ventana, Eslabon& padre);
void abrirEdicionSuelo(wxWindow& ventana, Eslabon& padre);
void abrirEdicionHuecos(wxWindow& ventana, Eslabon& padre, bool residencial);

// Step 1's openings kind (`creandoMedida` true): the residential step 2 on a residential building,
// else step 3 at once with the tertiary glazing solution.
void abrirHuecosDesdePaso1(wxWindow& ventana, Eslabon& padre);

}  // namespace ui
