// Modality of the wizard frames: while a step is open it is the only window that takes input.
#pragma once

#include <wx/window.h>

namespace ui {

// With true, disables every other top-level window of the application so that only `ventana`
// takes input; with false, enables every top-level window again. Stateless, so a chain of steps
// works by each step handing modality back to the one that opened it.
// Throws core::InternalError when `ventana` is null or not a top-level window.
void MakeModal(wxWindow* ventana, bool modal = true);

// Opens a wizard frame: shows it, then makes it modal.
void abrirModal(wxWindow* ventana);

}  // namespace ui
