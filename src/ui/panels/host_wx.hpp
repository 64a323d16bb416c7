// A host window the add-on's windows open on: the host's members and the toolkit window they float on.
#pragma once

#include <wx/window.h>

#include "tarvo/ventana_host.hpp"

namespace ui {

class VentanaHostWx : public tarvo::VentanaHost {
 public:
  // The toolkit window of the host window: the toolkit parent of the add-on's main window.
  virtual wxWindow* ventanaWx() = 0;
};

}  // namespace ui
