// The residential openings' step 2: glass alone or glass and frame, then the openings' step 3 over it.
#pragma once

#include <wx/panel.h>

#include "addon/tipo_solucion.hpp"
#include "ui/logica/cadena.hpp"
#include "ui/widgets/radiofield.hpp"
#include "ui/widgets/stepshell.hpp"

namespace ui {

class Wizard2_Huecos;

// The two solutions, "Vidrio" and "VidrioYMarco" (their catalogue type names as labels); the
// measure's own type is chosen when it is one of them, else glass and frame.
class PanelWizard2_Huecos : public wxPanel {
 public:
  explicit PanelWizard2_Huecos(Wizard2_Huecos* parent);

  Wizard2_Huecos* const parent;
  Radiofield* radioVidrio = nullptr;
  Radiofield* radioVidrioYMarco = nullptr;

  // The chosen option's solution type, as its text and as the type.
  std::string tipoElegido() const;
  addon::TipoSolucion solucionElegida() const;
};

// Built hidden and not modal on `ventana` with `padre` as the window it was opened from: step 1
// when adding (`creandoMedida`), step 0 when editing. Its Back and close box close it back to that
// window.
class Wizard2_Huecos : public Stepshell, public Eslabon {
 public:
  Wizard2_Huecos(wxWindow* ventana, Eslabon* padre, bool creandoMedida = true, const wxString& title = wxString());

  Eslabon* const padre;
  const bool creandoMedida;
  PanelWizard2_Huecos* cuerpo = nullptr;

  // Makes the measure being defined the chosen solution (OnCambioSolucion on the catalogue's window
  // solutions), then opens the openings' step 3 over this frame, loaded, shown and modal.
  void OnButtonSiguiente(wxCommandEvent& event) override;

  Eslabon* parentEslabon() const override { return padre; }
  std::string_view claseEslabon() const override { return "Wizard2_Huecos"; }

 private:
  struct Hueco {
    PanelWizard2_Huecos* cuerpo = nullptr;
  };
  Wizard2_Huecos(wxWindow* ventana, Eslabon* padre, bool creandoMedida, const wxString& title, Hueco&& hueco);
};

}  // namespace ui
