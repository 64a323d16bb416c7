// The opaque elements' wizards, until they are built: each opener says it has no frame to open.
#include "core/errors.hpp"
#include "ui/panels/aperturas.hpp"

namespace ui {

void abrirPaso1(wxWindow&, Eslabon&) { throw core::InternalError("abrirPaso1: no hay paso 1"); }
void abrirEdicionFachada(wxWindow&, Eslabon&) { throw core::InternalError("abrirEdicionFachada: no hay asistente"); }
void abrirEdicionCubierta(wxWindow&, Eslabon&) { throw core::InternalError("abrirEdicionCubierta: no hay asistente"); }
void abrirEdicionSuelo(wxWindow&, Eslabon&) { throw core::InternalError("abrirEdicionSuelo: no hay asistente"); }

}  // namespace ui
