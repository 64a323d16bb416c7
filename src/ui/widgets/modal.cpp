// Modality of the wizard frames. The toolkit's frames lost their own MakeModal; this is its
// behaviour: every other top-level window disabled while the frame is modal.
#include "ui/widgets/modal.hpp"

#include <wx/toplevel.h>

#include "core/errors.hpp"

namespace ui {

namespace {

wxWindow* nivelSuperior(wxWindow* ventana) {
  if (ventana == nullptr) throw core::InternalError("MakeModal: no hay ventana");
  wxWindow* marco = wxGetTopLevelParent(ventana);
  if (marco == nullptr) throw core::InternalError("MakeModal: la ventana no está en ninguna de nivel superior");
  return marco;
}

}  // namespace

void MakeModal(wxWindow* ventana, bool modal) {
  wxWindow* marco = nivelSuperior(ventana);
  for (wxWindow* otra : wxTopLevelWindows) {
    if (otra == marco) continue;
    otra->Enable(!modal);
  }
  if (modal) marco->Enable(true);
}

bool esModal(wxWindow* ventana) {
  wxWindow* marco = nivelSuperior(ventana);
  if (!marco->IsEnabled()) return false;
  for (wxWindow* otra : wxTopLevelWindows)
    if (otra != marco && otra->IsEnabled()) return false;
  return true;
}

void abrirModal(wxWindow* ventana) {
  if (ventana == nullptr) throw core::InternalError("abrirModal: no hay ventana");
  ventana->Show();
  MakeModal(ventana, true);
}

}  // namespace ui
