// The wizard frame shell.
#include "ui/widgets/stepshell.hpp"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <algorithm>
#include <exception>

#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {

// Builds a wizard frame from three stacked panels, grows it when its content needs more room and
// closes it back to its opener. The Stepshell constructor passes the body factory to _init_ctrls,
// which calls it with the frame and the optional step-specific factory. The header copies the
// frame's label once, so a later title change does not reach it. Back and the close box both end
// in funcionCerrarPantalla.
PanelWizardCabecera::PanelWizardCabecera(wxWindow* parent) : wxPanel(parent) {
  auto* titulo = new Labelfield(this, wxID_ANY, parent->GetLabel());
  titulo->SetFormatoTextoTitulo();
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(titulo, 0, wxALL, 12);
  columna->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  SetSizer(columna);
}

void crecerHastaContenido(wxWindow* contenido, const wxWindow* dentroDe) {
  wxWindow* marco = wxGetTopLevelParent(contenido);
  if (marco == nullptr || contenido->GetSizer() == nullptr) return;
  // The content's room as the frame's size gives it now, also before the frame was first shown.
  marco->Layout();
  const wxSize necesario = contenido->GetSizer()->GetMinSize();
  const wxSize visible = contenido->GetClientSize();
  // Grown, the content keeps a margin from the frame's edge.
  constexpr int kMargen = 10;
  // Needing 620 where 600 show gives 30, the 20 missing plus the margin; an exact fit gives 0,
  // with no margin added.
  const auto crece = [](int n, int v) { return n > v ? n - v + kMargen : 0; };
  const wxSize falta(crece(necesario.x, visible.x), crece(necesario.y, visible.y));
  if (falta.x == 0 && falta.y == 0) return;
  const int pantalla = wxDisplay::GetFromWindow(marco);
  wxRect area = wxDisplay(pantalla == wxNOT_FOUND ? 0U : static_cast<unsigned>(pantalla)).GetClientArea();
  if (dentroDe != nullptr) {
    // No wider than the window it is kept within, nor past its sides.
    const wxRect limite = dentroDe->GetScreenRect();
    const int izquierda = std::max(area.x, limite.x);
    const int derecha = std::min(area.GetRight(), limite.GetRight());
    // When the two ranges do not overlap, the limit is dropped and the whole work area counts.
    // GetRight is the last pixel inside, hence the + 1: 100 to 499 is 400 wide.
    if (derecha > izquierda) {
      area.x = izquierda;
      area.width = derecha - izquierda + 1;
    }
  }
  const wxSize antes = marco->GetSize();
  const wxSize tamano(std::min(antes.x + falta.x, area.width), std::min(antes.y + falta.y, area.height));
  if (tamano.x <= antes.x && tamano.y <= antes.y) return;
  wxPoint sitio = marco->GetPosition();
  // The outer max wins, so the left and top edges stay inside the area even when the size does not
  // fit.
  sitio.x = std::max(area.x, std::min(sitio.x, area.GetRight() + 1 - tamano.x));
  sitio.y = std::max(area.y, std::min(sitio.y, area.GetBottom() + 1 - tamano.y));
  // A side already larger than the area was cut to it above; the max restores it, so growing one
  // side never shrinks the other.
  marco->SetSize(wxRect(sitio, wxSize(std::max(tamano.x, antes.x), std::max(tamano.y, antes.y))));
  marco->Layout();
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
  // Only the body has a vertical share, so it takes all the spare height.
  fila(panelCabecera, 0);
  fila(panelCuerpo, 1);
  fila(panelBotones, 0);
  SetSizer(columna);

  Bind(wxEVT_CLOSE_WINDOW, &Stepshell::OnCloseWindow, this);
}

void Stepshell::OnButtonSiguiente(wxCommandEvent&) {}

void Stepshell::OnButtonAnterior(wxCommandEvent&) { funcionCerrarPantalla(); }

// The event is not skipped, so no default handler destroys the frame; an override of
// funcionCerrarPantalla has to do it.
void Stepshell::OnCloseWindow(wxCloseEvent&) { funcionCerrarPantalla(); }

void Stepshell::funcionCerrarPantalla() {
  try {
    MakeModal(this, false);
    // A top-level window is deleted later, once pending events are done, so the click handlers
    // still running inside it can return.
    Destroy();
    MakeModal(parent, true);
  } catch (const std::exception&) {
    // No opener to hand modality to: the step still goes, and every window stays enabled.
    Destroy();
  }
}

}  // namespace ui
