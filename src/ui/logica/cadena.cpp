// Walking the windows' parent chain.
#include "ui/logica/cadena.hpp"

#include <string>

#include "core/errors.hpp"

namespace ui {

// Climbs the chain one parentEslabon at a time; the two lookups below climb the same way and then
// ask the window reached, through its como... method, whether it plays the wanted role. A wrong
// step count therefore ends in an InternalError, not in a null for the caller to check. With zero
// steps the starting window itself is the answer.
Eslabon& subir(Eslabon& desde, int pasos) {
  Eslabon* actual = &desde;
  for (int paso = 0; paso < pasos; ++paso) {
    Eslabon* siguiente = actual->parentEslabon();
    if (siguiente == nullptr) {
      // With 3 steps asked and the chain ending after the first, paso is 1 and the message reports
      // 2 missing.
      throw core::InternalError(
          std::string(actual->claseEslabon()) +
          "::parent: la cadena de ventanas acaba aquí (pasos que faltan: " + std::to_string(pasos - paso) + ")");
    }
    actual = siguiente;
  }
  return *actual;
}

VentanaPrincipal& ventanaPrincipal(Eslabon& desde, int pasos) {
  Eslabon& e = subir(desde, pasos);
  if (VentanaPrincipal* v = e.comoVentanaPrincipal()) return *v;
  throw core::InternalError(std::string(desde.claseEslabon()) + "::parent0: " + std::to_string(pasos) +
                            " pasos arriba está " + std::string(e.claseEslabon()) + ", no la ventana principal");
}

PestanaPrincipal& pestanaPrincipal(Eslabon& desde, int pasos) {
  Eslabon& e = subir(desde, pasos);
  if (PestanaPrincipal* p = e.comoPestanaPrincipal()) return *p;
  throw core::InternalError(std::string(desde.claseEslabon()) + "::parent: " + std::to_string(pasos) +
                            " pasos arriba está " + std::string(e.claseEslabon()) + ", no la pestaña principal");
}

}  // namespace ui
