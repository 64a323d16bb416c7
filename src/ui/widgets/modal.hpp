// Modality of the wizard frames: while a step is open it is the only window that takes input.
#pragma once

#include <wx/window.h>

namespace ui {

// With true, disables every other top-level window of the application so that only the top-level
// window of `ventana` (itself when it is one; the frame that holds it when it is a panel) takes
// input; with false, enables every top-level window again. Stateless, so a chain of steps works by
// each step handing modality back to the one that opened it.
// Throws core::InternalError when `ventana` is null or in no top-level window.
void MakeModal(wxWindow* ventana, bool modal = true);

// Whether the top-level window of `ventana` is modal: enabled, with every other top-level window
// of the application disabled.
bool esModal(wxWindow* ventana);

// Opens a wizard frame: shows it, then makes it modal.
void abrirModal(wxWindow* ventana);

}  // namespace ui
