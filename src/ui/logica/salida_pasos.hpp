// How a step wizard is left: the questions it asks before its close box or cancel lets it go, and
// the window actions by which it leaves, shared by the opaque and the openings steps.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "addon/traduccion.hpp"
#include "ui/logica/cadena.hpp"

namespace ui {

// Leaving a step that holds no measure being defined.
inline constexpr std::string_view kPreguntaSalirAsistente = addon::traducible("¿Desea salir del asistente?");
// Leaving a step while a measure is being defined and not yet saved.
inline constexpr std::string_view kPreguntaSalirMedida = addon::traducible(
    "¿Desea salir del asistente?\nNo se ha guardado la medida de mejora que está siendo definida. Si continúa, se "
    "perderán los datos de la misma.");

enum class AccionVentana {
  CargarStartflow,    // the main tab there opens a fresh step 0
  Destruir,           // the window there is destroyed (its deletion waits for the idle loop)
  SiguienteElemento,  // the window there (step 1, or the facade step's walk) goes on with its next kind or solution
};
// An action on the window `pasos` steps up the parent chain from the step that ends (0: itself).
struct AccionPaso {
  AccionVentana accion;
  int pasos;
  friend bool operator==(const AccionPaso&, const AccionPaso&) = default;
};
using Secuencia = std::vector<AccionPaso>;

// A sequence's windows, each found on the chain from `desde` as it stands when this is made, so that
// a step finds its way out before it changes anything. Throws core::InternalError when the chain
// ends too soon or a window there is not what its action needs.
class SalidaResuelta {
 public:
  SalidaResuelta(Eslabon& desde, const Secuencia& secuencia);
  // The actions in order; `destruir` destroys a window.
  void ejecutar(const std::function<void(Eslabon&)>& destruir) const;

 private:
  struct Destino {
    AccionVentana accion;
    Eslabon* ventana = nullptr;
    PestanaPrincipal* pestana = nullptr;
    CadenaElementos* cadena = nullptr;
  };
  std::vector<Destino> destinos_;
};

// Both at once: every window found first, then the actions run.
void ejecutar(Eslabon& desde, const Secuencia& secuencia, const std::function<void(Eslabon&)>& destruir);

}  // namespace ui
