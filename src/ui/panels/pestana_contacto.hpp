// The main panel's contact tab: the supplier's contact addresses, opened through the link launcher.
#pragma once

#include <wx/panel.h>

#include "ui/widgets/tabbook.hpp"

namespace ui {

class Labelfield;

class PestanaContacto : public wxPanel {
 public:
  explicit PestanaContacto(Tabbook* parent);

  Tabbook* const parent;
  Labelfield* titulo = nullptr;  // "Contacto con …", in the title font
};

}  // namespace ui
