// Modality of the wizard frames. The toolkit's frames lost their own MakeModal; this is its
// behaviour: every other top-level window disabled while the frame is modal.
#include "ui/widgets/modal.hpp"

#include <wx/toplevel.h>

#include "core/errors.hpp"

namespace ui {

void MakeModal(wxWindow* ventana, bool modal) {
  if (ventana == nullptr) throw core::InternalError("MakeModal: no hay ventana");
  if (!ventana->IsTopLevel()) throw core::InternalError("MakeModal: la ventana no es de nivel superior");
  for (wxWindow* otra : wxTopLevelWindows) {
    if (otra == ventana) continue;
    otra->Enable(!modal);
  }
  if (modal) ventana->Enable(true);
}

void abrirModal(wxWindow* ventana) {
  if (ventana == nullptr) throw core::InternalError("abrirModal: no hay ventana");
  ventana->Show();
  MakeModal(ventana, true);
}

}  // namespace ui
