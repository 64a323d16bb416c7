// The openings' wizards, until they are built: each opener says it has no frame to open.
#include "core/errors.hpp"
#include "ui/panels/aperturas.hpp"

namespace ui {

void abrirEdicionHuecos(wxWindow&, Eslabon&, bool) {
  throw core::InternalError("abrirEdicionHuecos: no hay asistente");
}
void abrirHuecosDesdePaso1(wxWindow&, Eslabon&) {
  throw core::InternalError("abrirHuecosDesdePaso1: no hay asistente");
}

}  // namespace ui
