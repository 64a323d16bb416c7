// The openings' step 3: the frame in which the glass, frame and airtightness of the opening measure
// being defined are chosen, for all orientations or per orientation, and its body, which holds the
// glazing panel.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "ui/logica/cadena.hpp"
#include "ui/logica/huecos.hpp"
#include "ui/panels/glazingstep.hpp"
#include "ui/widgets/stepshell.hpp"

namespace ui {

class Glazingflow;

// The step's body: it holds the glazing panel, and scrolls when the panel's rows are wider or
// taller than the step. It is built while its frame's own members are not
// yet, so it carries the frame's `creandoMedida` for the glazing panel to read from its parent.
class PanelWizard3 : public wxScrolledWindow {
 public:
  PanelWizard3(Glazingflow* parent, bool creandoMedida);

  Glazingflow* const parent;
  const bool creandoMedida;
  PanelWizard3ParteEspecifica* panelEspecifico = nullptr;
};

// 1000 × 720, built hidden and not modal, on `ventana` (the toolkit's parent) with `padre` as the
// window it was opened from: step 1 or the residential step 2 when adding (`creandoMedida`), step 0
// or the residential step 2 when editing.
class Glazingflow : public Stepshell, public Eslabon {
 public:
  Glazingflow(wxWindow* ventana, Eslabon* padre, bool creandoMedida = true, const wxString& title = wxString());

  Eslabon* const padre;
  const bool creandoMedida;
  PanelWizard3* cuerpo = nullptr;

  PanelWizard3ParteEspecifica* panelEspecifico() const { return cuerpo->panelEspecifico; }

  // Continue: checks every choice and the set's other window measures before it writes anything;
  // a refusal is shown and changes nothing. A saved measure leaves the step by its chain.
  void OnButtonSiguiente(wxCommandEvent& event) override;
  // Whether the measure being defined may stand in the set being edited; a clash is shown.
  bool OnComprobarMedidaMejora();
  // The close box: asked; Yes puts an edited measure's undo copy back, opens a fresh step 0 and
  // destroys every frame below the main tab; any other answer vetoes.
  void OnCloseWindow(wxCloseEvent& event) override;

  Eslabon* parentEslabon() const override { return padre; }
  std::string_view claseEslabon() const override { return "Glazingflow"; }

 private:
  struct Hueco {
    PanelWizard3* cuerpo = nullptr;
  };
  Glazingflow(wxWindow* ventana, Eslabon* padre, bool creandoMedida, const wxString& title, Hueco&& hueco);
};

}  // namespace ui
