// The window program on the toolkit: the host's main frame over the session's project, whose menu
// opens the add-on's window the session's entry names.
#pragma once

#include <wx/window.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "programa/programa.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/logica/informe_pdf.hpp"
#include "ui/panels/offlinewindow.hpp"

namespace programa::ventanas {

// The online catalogue update of the offline window, with the toolkit's progress and notice
// dialogs, on the session's catalogue. Without a catalogue there is no supplier: a failed update
// leaves the version table as it was.
ui::offline::ActualizarCatalogo actualizacionCatalogo(SesionVentanas& sesion);

// The file the user picks to save the project into, over `padre`, offering the name `sugerido`;
// none when the user cancels.
using ElegirArchivo =
    std::function<std::optional<std::filesystem::path>(wxWindow& padre, const std::filesystem::path& sugerido)>;
// The toolkit's save dialog for host projects, in the user's documents folder; it asks before it
// replaces a file.
std::optional<std::filesystem::path> elegirConDialogo(wxWindow& padre, const std::filesystem::path& sugerido);

// The question of a save over a file that another program changed since the session read or wrote
// it (kPreguntaReemplazar, in the host's language), over `padre`: true for "Reemplazar", false for
// "Cancelar", the default, and for the box closed.
bool confirmarReemplazo(wxWindow& padre, const std::filesystem::path& archivo);

// The report button's writer in the window program: the add-on's PDF writer on the session's state,
// each report put where the session says (SesionVentanas::rutaInforme) and handed to `abrir`.
class InformeDeSesion : public ui::GeneraInforme {
 public:
  InformeDeSesion(SesionVentanas& sesion, std::function<void(const std::filesystem::path&)> abrir);
  void generar(const ui::DatosInforme& datos) override;
  // The last report written.
  const std::optional<report::InformeEscrito>& escrito() const noexcept { return pdf_.escrito(); }

 private:
  SesionVentanas& sesion_;
  ui::EscritorInformePdf pdf_;
};

// The box "Error" of a failure that ends the program before its windows open (a project it cannot
// open: mensajeNoSeAbre), shown modally. The add-on's translation may not be loaded yet: the text
// is shown as given.
void mostrarError(const std::string& mensaje);

// The host's main frame over the session's main window, shown; its menu opens the add-on's main
// window (or, without a catalogue, the offline window) on the host's set-list panel, and its
// "Archivo" › "Guardar" saves the session's project (SesionVentanas::guardar, `elegir` asking for
// the file when the session has none to save into, confirmarReemplazo over a file changed since),
// the frame's title then naming the file; its
// close asks first when the session has unsaved changes (SesionVentanas::modificado), its "Guardar"
// saving as the menu does; its line names the project's file as the session does
// (SesionVentanas::lineaProyecto). The frame reads the session: the session outlives it.
tarvo::ventanas::VentanaTarvo* abrirTarvo(SesionVentanas& sesion, ElegirArchivo elegir = elegirConDialogo);

}  // namespace programa::ventanas
