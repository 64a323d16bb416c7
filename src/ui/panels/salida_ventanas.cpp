// A step wizard's way out run on the real windows.
#include "ui/panels/salida_ventanas.hpp"

#include <wx/window.h>

#include <string>

#include "core/errors.hpp"

namespace ui {

void ejecutarEnVentanas(const SalidaResuelta& salida) {
  salida.ejecutar([](Eslabon& e) {
    auto* ventana = dynamic_cast<wxWindow*>(&e);
    if (ventana == nullptr) throw core::InternalError(std::string(e.claseEslabon()) + " no es una ventana");
    ventana->Destroy();
  });
}

void ejecutarEnVentanas(Eslabon& desde, const Secuencia& secuencia) {
  ejecutarEnVentanas(SalidaResuelta(desde, secuencia));
}

}  // namespace ui
