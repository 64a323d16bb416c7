// The wizard frame shell.
#include "ui/widgets/stepshell.hpp"

#include <wx/sizer.h>
#include <wx/statline.h>

#include <exception>

#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {

PanelWizardCabecera::PanelWizardCabecera(wxWindow* parent) : wxPanel(parent) {
  auto* titulo = new Labelfield(this, wxID_ANY, parent->GetLabel());
  titulo->SetFormatoTextoTitulo();
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(titulo, 0, wxALL, 12);
  columna->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  SetSizer(columna);
}

Stepshell::Stepshell(wxWindow* parent, const FabricaCuerpo& PanelWizard,
                     const std::optional<FabricaPanel>& panelParteEspecifica, const wxString& title, const wxSize& size)
    : Basewindow(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      parent(parent) {
  Centre();
  _init_ctrls(PanelWizard, panelParteEspecifica);
}

void Stepshell::_init_ctrls(const FabricaCuerpo& PanelWizard, const std::optional<FabricaPanel>& panelParteEspecifica) {
  panelCabecera = new PanelWizardCabecera(this);
  panelCuerpo = PanelWizard(this, panelParteEspecifica);
  panelBotones = new Stepbuttons(this);

  auto* columna = new wxBoxSizer(wxVERTICAL);
  const auto fila = [&](wxWindow* panel, int proporcion) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(panel, 1, wxEXPAND, 0);
    columna->Add(sizer, proporcion, wxEXPAND, 0);
  };
  fila(panelCabecera, 0);
  fila(panelCuerpo, 1);
  fila(panelBotones, 0);
  SetSizer(columna);

  Bind(wxEVT_CLOSE_WINDOW, &Stepshell::OnCloseWindow, this);
}

void Stepshell::OnButtonSiguiente(wxCommandEvent&) {}

void Stepshell::OnButtonAnterior(wxCommandEvent&) { funcionCerrarPantalla(); }

void Stepshell::OnCloseWindow(wxCloseEvent&) { funcionCerrarPantalla(); }

void Stepshell::funcionCerrarPantalla() {
  try {
    MakeModal(this, false);
    Destroy();
    MakeModal(parent, true);
  } catch (const std::exception&) {
    // No opener to hand modality to: the step still goes, and every window stays enabled.
    Destroy();
  }
}

}  // namespace ui
