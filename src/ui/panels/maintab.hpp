// The main tab: what the add-on offers, the new-set button, the list of defined sets, and the way
// back to step 0 of the wizard.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "ui/logica/cadena.hpp"
#include "ui/widgets/imagebutton.hpp"
#include "ui/widgets/tabbook.hpp"

namespace ui {

class PanelList_ctrl;

class PestanaPpal : public wxPanel, public Eslabon, public PestanaPrincipal {
 public:
  // On the main panel's tab book. Throws core::InternalError when the main window is not three
  // steps up.
  explicit PestanaPpal(Tabbook* parent);

  Tabbook* const parent;
  VentanaPrincipal* parent0 = nullptr;
  wxBitmap imagenButtonDefinirMM;
  wxBitmap imagenButtonDefinirMMOver;
  Imagebutton* buttonDefinirMM = nullptr;
  PanelList_ctrl* panelList_ctrl = nullptr;

  // Opens the new-set wizard, modal.
  void OnButtonDefinirMM(wxCommandEvent& event);
  // Opens a new step-0 frame on the set being edited, modal; the only opener of step 0.
  void OnCargarStartflow() override;

  Eslabon* parentEslabon() const override { return parent; }
  std::string_view claseEslabon() const override { return "PestanaPpal"; }
  PestanaPrincipal* comoPestanaPrincipal() override { return this; }

 private:
  void _init_ctrls();
};

}  // namespace ui
