// A step wizard's way out, found on the parent chain and then run.
#include "ui/logica/salida_pasos.hpp"

#include <string>

#include "core/errors.hpp"

namespace ui {

// Finds every target while the parent chain is still whole. A sequence that cannot be resolved
// throws here, before any window has been destroyed or loaded.
SalidaResuelta::SalidaResuelta(Eslabon& desde, const Secuencia& secuencia) {
  for (const AccionPaso& a : secuencia) {
    Destino d{a.accion, &subir(desde, a.pasos)};
    if (a.accion == AccionVentana::CargarStartflow) d.pestana = &pestanaPrincipal(desde, a.pasos);
    if (a.accion == AccionVentana::SiguienteElemento) {
      // The window reached must be one that walks elements; a wrong step count ends in an error
      // naming both ends.
      d.cadena = d.ventana->comoCadenaElementos();
      if (d.cadena == nullptr)
        throw core::InternalError(std::string(desde.claseEslabon()) + "::parent: " + std::to_string(a.pasos) +
                                  " pasos arriba está " + std::string(d.ventana->claseEslabon()) +
                                  ", que no recorre elementos");
    }
    destinos_.push_back(d);
  }
}

// Works only from the stored pointers and never climbs the chain again, so an action may follow
// the destruction of the frame the sequence started from. A window must not be the target of an
// action after its own Destruir.
void SalidaResuelta::ejecutar(const std::function<void(Eslabon&)>& destruir) const {
  for (const Destino& d : destinos_) {
    switch (d.accion) {
      case AccionVentana::CargarStartflow:
        d.pestana->OnCargarStartflow();
        break;
      case AccionVentana::Destruir:
        destruir(*d.ventana);
        break;
      case AccionVentana::SiguienteElemento:
        d.cadena->cargarSiguienteElementoWizard();
        break;
    }
  }
}

void ejecutar(Eslabon& desde, const Secuencia& secuencia, const std::function<void(Eslabon&)>& destruir) {
  SalidaResuelta(desde, secuencia).ejecutar(destruir);
}

}  // namespace ui
