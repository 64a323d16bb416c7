// A step wizard's way out run on the real windows.
#pragma once

#include "ui/logica/cadena.hpp"
#include "ui/logica/salida_pasos.hpp"

namespace ui {

// Runs a sequence from `desde`, or one found earlier; every window it destroys is one of the
// add-on's windows (its deletion waits for the idle loop).
void ejecutarEnVentanas(Eslabon& desde, const Secuencia& secuencia);
void ejecutarEnVentanas(const SalidaResuelta& salida);

}  // namespace ui
