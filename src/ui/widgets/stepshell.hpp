// The wizard frame every step of the add-on's wizards is built on: header, the step's body and the
// back and continue bar, kept above the window that opened it, closing back to that window.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <optional>

#include "ui/widgets/basewindow.hpp"
#include "ui/widgets/stepbuttons.hpp"

namespace ui {

// The header of every wizard frame: the frame's title over a thin rule.
class PanelWizardCabecera : public wxPanel {
 public:
  explicit PanelWizardCabecera(wxWindow* parent);
};

// A step-specific panel class, handed through to the body panel.
using FabricaPanel = std::function<wxWindow*(wxWindow* parent)>;
// The body panel class: built with the frame as parent and, only when the step has one, its
// step-specific panel class.
using FabricaCuerpo =
    std::function<wxWindow*(wxWindow* parent, const std::optional<FabricaPanel>& panelParteEspecifica)>;

// Grows the frame `contenido` lies in, never shrinking it, until the least size of `contenido`'s
// sizer fits its visible area, within the work area of the display the frame is on (moved back
// into it when it grew past its edge): the steps' sizes are the least, and a desktop font may need
// more. With `dentroDe`, the frame grows no wider than that window and not past its sides either.
// Nothing changes when it fits already or has no sizer.
void crecerHastaContenido(wxWindow* contenido, const wxWindow* dentroDe = nullptr);

class Stepshell : public Basewindow, public ManejadorPasos {
 public:
  // Built hidden and not modal (see ui::abrirModal).
  Stepshell(wxWindow* parent, const FabricaCuerpo& PanelWizard,
            const std::optional<FabricaPanel>& panelParteEspecifica = std::nullopt, const wxString& title = "",
            const wxSize& size = wxSize(880, 500));

  // The window that opened the step (may be null); modality goes back to it on close.
  wxWindow* const parent;
  PanelWizardCabecera* panelCabecera = nullptr;
  wxWindow* panelCuerpo = nullptr;
  Stepbuttons* panelBotones = nullptr;

  // Continue: nothing on a bare shell; every step replaces it.
  void OnButtonSiguiente(wxCommandEvent& event) override;
  // Back: closes the step.
  void OnButtonAnterior(wxCommandEvent& event) override;
  // The close box: closes the step, never vetoed.
  virtual void OnCloseWindow(wxCloseEvent& event);
  // Ends the frame and makes the window that opened it modal again. Never fails: when the opener
  // is missing or cannot be made modal, the frame is still destroyed.
  virtual void funcionCerrarPantalla();

 private:
  void _init_ctrls(const FabricaCuerpo& PanelWizard, const std::optional<FabricaPanel>& panelParteEspecifica);
};

}  // namespace ui
