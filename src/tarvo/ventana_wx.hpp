// A host window the add-on's windows open on: the host's members and the toolkit window they float
// on. Header only, for the toolkit side: the tarvo library itself stays toolkit-free.
#pragma once

#include <wx/window.h>

#include "tarvo/ventana_host.hpp"

namespace tarvo {

class VentanaHostWx : public VentanaHost {
 public:
  // The toolkit window of the host window: the toolkit parent of the add-on's main window.
  virtual wxWindow* ventanaWx() = 0;
};

}  // namespace tarvo
