// The add-on windows' parent chain: each window keeps the window it was created on, and code
// reaches other windows by counting steps up that chain.
#pragma once

#include <string_view>

namespace ui {

// The main window as the windows below it use it.
class VentanaPrincipal {
 public:
  virtual ~VentanaPrincipal() = default;
  // Rebuilds the main panel's tabs, the main tab selected, and makes the main window modal, once the
  // handler that asks has returned: the windows that ask lie inside the tabs it deletes.
  virtual void IniciaPestanas() = 0;
  virtual void OnCrearConjuntoCopia() = 0;
  virtual void OnCrearMMSeleccionadaCopia() = 0;
};

// The main tab as the wizard screens use it to come back to step 0.
class PestanaPrincipal {
 public:
  virtual ~PestanaPrincipal() = default;
  virtual void OnCargarStartflow() = 0;
};

// A step frame that opens the wizards of the element kinds ticked in step 1 one after another: a
// kind's wizard tells it through this that its kind is finished, once it has destroyed itself.
class CadenaElementos {
 public:
  virtual ~CadenaElementos() = default;
  virtual void cargarSiguienteElementoWizard() = 0;
};

// One window of the chain.
class Eslabon {
 public:
  virtual ~Eslabon() = default;
  // The window this one was created on; null at the main window (the host's windows above it are
  // the host's) and on a window opened without one.
  virtual Eslabon* parentEslabon() const = 0;
  // The window's class, for the errors of a chain that ends too soon.
  virtual std::string_view claseEslabon() const = 0;
  // What the window is to the windows below it, where it is one of those.
  virtual VentanaPrincipal* comoVentanaPrincipal() { return nullptr; }
  virtual PestanaPrincipal* comoPestanaPrincipal() { return nullptr; }
  virtual CadenaElementos* comoCadenaElementos() { return nullptr; }
};

// The window `pasos` steps up from `desde`. Throws core::InternalError naming the class of the last
// window reached when the chain ends first.
Eslabon& subir(Eslabon& desde, int pasos);
// The main window (`parent0`) and the main tab `pasos` steps up. Throws core::InternalError naming
// the window's class when the window there is not one.
VentanaPrincipal& ventanaPrincipal(Eslabon& desde, int pasos);
PestanaPrincipal& pestanaPrincipal(Eslabon& desde, int pasos);

}  // namespace ui
