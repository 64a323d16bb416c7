// norvane-ventanas [archivo.tarvo] [--sin-catalogo] [--idioma código]: the host's main frame on a temporary copy of a
// project, with the add-on started on it, whose menu opens the add-on's windows and saves the
// project back into its file.
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "core/proceso.hpp"
#include "programa/programa.hpp"
#include "programa/ventanas/idioma.hpp"
#include "programa/ventanas/ventanas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/widgets/mensajes.hpp"

namespace {

class Aplicacion : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    return true;
  }
};

// The add-on's session with its windows open; 0 once the user closes the host's frame.
int ejecutar(const programa::Opciones& opciones) {
  // The model's classes and the add-on's translation are loaded once, on a host without a main
  // window, before the session installs the one over the project (and puts this one back).
  tarvo::standin::Host anfitrion;
  anfitrion.fijaIdioma(opciones.idioma);
  tarvo::HostInstalado conHost(anfitrion);
  // Before any window shows: the toolkit's own texts (buttons, the save dialog) in the host's language.
  programa::ventanas::ponerIdiomaToolkit(programa::ventanas::localeDelIdioma(tarvo::host().idioma()));
  std::unique_ptr<programa::SesionVentanas> sesion;
  try {
    programa::cargarComplemento(NV_TARVO_DIR);
    // The bundled data (the sample house among them) are never saved over: "Guardar" asks for a file.
    const std::filesystem::path datos(NV_DATA_DIR);
    sesion = std::make_unique<programa::SesionVentanas>(
        opciones, programa::CatalogoIncluido(datos / "catalogo.sql", NV_IMAGENES_PRODUCTOS_DIR), datos);
    if (const std::optional<std::string> aviso = sesion->arrancar()) ui::avisar(*aviso, ui::kAviso, true);
  } catch (const std::exception& e) {
    std::cerr << core::textoDelError(std::current_exception()) << "\n";
    programa::ventanas::mostrarError(addon::traducirFallo(std::current_exception()));
    return 1;
  }
  // The report goes beside the user's project, not the program's working copy; the desktop opens it.
  programa::ventanas::InformeDeSesion informe(*sesion, [](const std::filesystem::path& ruta) {
    wxLaunchDefaultApplication(wxString::FromUTF8(ruta.string()));
  });
  ui::GeneraInforme* anterior = ui::setEscritorInforme(&informe);
  programa::ventanas::abrirTarvo(*sesion);
  wxTheApp->OnRun();
  ui::setEscritorInforme(anterior);
  // The windows are gone; the session's temporary folder goes with it.
  sesion.reset();
  return 0;
}

// Without a session bus (a virtual display, a bare machine) GTK's save dialog cannot store its
// settings (size, sort order) through dconf, and said so on standard error at every change; they
// are kept in memory for the run instead. With a bus the desktop's settings are used as ever.
void ajustesSinSesion() {
  if (std::getenv("GSETTINGS_BACKEND") != nullptr || std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    std::error_code e;
    if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", e)) return;
  }
  ::setenv("GSETTINGS_BACKEND", "memory", 1);
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(Aplicacion);

int main(int argc, char** argv) {
  core::preparaPrograma();
  const std::vector<std::string> argumentos(argv + 1, argv + argc);
  const auto leidas = programa::leerOpciones(argumentos, std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  if (const auto* malUso = std::get_if<std::string>(&leidas)) {
    std::cerr << argv[0] << ": " << *malUso << "\n"
              << "Uso: " << argv[0] << " [archivo.tarvo] [--sin-catalogo] [--idioma código]\n";
    return 2;
  }
  ajustesSinSesion();
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::cerr << argv[0] << ": no se puede abrir la pantalla\n";
    return 1;
  }
  const int resultado = ejecutar(std::get<programa::Opciones>(leidas));
  wxTheApp->OnExit();
  wxEntryCleanup();
  return resultado;
}
