// The specific panel of a step-3 frame (the glazing or the opaque one), as the frames and their
// openers use it.
#pragma once

namespace ui {

class PanelParteEspecifica {
 public:
  virtual ~PanelParteEspecifica() = default;
  // Loads the measure being defined (the state's `medidaSeleccionada`) into the panel.
  virtual void cargarDatos() = 0;
};

}  // namespace ui
