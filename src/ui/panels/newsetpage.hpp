// The new-set wizard's body: the caption and the field the new set's name is typed into.
#pragma once

#include <wx/panel.h>
#include <wx/sizer.h>

#include "ui/logica/cadena.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/textfield.hpp"

namespace ui::newsetpage {

// Shows, checks and keeps nothing but its field: the wizard reads the name.
class Setlistpage : public wxPanel, public Eslabon {
 public:
  // Built empty on the wizard frame; iniciar fills it once the frame is whole.
  Setlistpage(wxWindow* ventana, Eslabon* parent);
  void iniciar();

  Eslabon* const parent;
  // Five steps up: the main window when the wizard is on the main tab.
  Eslabon* parent0 = nullptr;
  wxBoxSizer* vbox = nullptr;
  Labelfield* nombreText = nullptr;
  Textfield* nombreCuadro = nullptr;

  Eslabon* parentEslabon() const override { return parent; }
  std::string_view claseEslabon() const override { return "Setlistpage"; }

 private:
  void _init_ctrls();
};

}  // namespace ui::newsetpage
