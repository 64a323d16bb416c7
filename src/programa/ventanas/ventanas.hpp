// The window program on the toolkit: the host's main frame over the session's project, whose menu
// opens the add-on's window the session's entry names.
#pragma once

#include <string>

#include "programa/programa.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/panels/offlinewindow.hpp"

namespace programa::ventanas {

// The online catalogue update of the offline window, with the toolkit's progress and notice
// dialogs, on the session's catalogue. Without a catalogue there is no supplier: a failed update
// leaves the version table as it was.
ui::offline::ActualizarCatalogo actualizacionCatalogo(SesionVentanas& sesion);

// The host's main frame over the session's main window, shown; its menu opens the add-on's main
// window (or, without a catalogue, the offline window) on the host's set-list panel. The frame reads
// the session: the session outlives it.
tarvo::ventanas::VentanaTarvo* abrirTarvo(SesionVentanas& sesion);

}  // namespace programa::ventanas
