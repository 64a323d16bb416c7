// The roof step 2: which of the maker's two roof solutions the measure is, handed to step 3.
#pragma once

#include <wx/panel.h>

#include "ui/panels/paso2_opaco.hpp"
#include "ui/widgets/radiofield.hpp"

namespace ui {

// Two options, each a roof solution type of the catalogue ("CubiertaInterior", "CubiertaExterior"),
// labelled with its solution's name where the catalogue has it; the first chosen at first.
class PanelRoofflow : public wxPanel {
 public:
  explicit PanelRoofflow(wxWindow* parent);

  wxWindow* const parent;
  Radiofield* radioOpcion1 = nullptr;
  Radiofield* radioOpcion2 = nullptr;

  // The option of the measure being defined chosen; the options as they are for another type.
  void cargarDatos();
};

// 600 × 620, built hidden over step 1 (adding) or step 0 (editing, `creandoMedida` false). Continue
// applies the chosen option's type to the measure being defined (option 2's when option 1 is not
// chosen) and opens step 3 over this frame.
class Roofflow : public Paso2Opaco {
 public:
  explicit Roofflow(wxWindow* ventana, Eslabon& padre, bool creandoMedida = true, const wxString& title = wxString());

  PanelRoofflow* panel = nullptr;

  void OnButtonSiguiente(wxCommandEvent& event) override;

  std::string_view claseEslabon() const override { return "Roofflow"; }

 private:
  struct Hueco {
    PanelRoofflow* panel = nullptr;
  };
  Roofflow(wxWindow* ventana, Eslabon& padre, bool creandoMedida, const wxString& title, Hueco&& hueco);
};

}  // namespace ui
