// The window program's decisions, without the toolkit: its options, and the add-on session it opens
// on a project with the add-on's entry the options ask for.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "core/huella.hpp"
#include "core/mensaje.hpp"
#include "programa/sesion.hpp"

namespace programa {

// Which of the add-on's two windows the host's menu opens: the main window on the sets the start-up
// built, or the offline window that only offers the catalogue's download.
enum class Entrada { Complemento, SinCatalogo };

struct Opciones {
  std::filesystem::path archivo;
  Entrada entrada = Entrada::Complemento;
  std::string idioma = "es";  // the host's language: "es" or "ca"
  friend bool operator==(const Opciones&, const Opciones&) = default;
};

// The arguments after the program's name: `[archivo.tarvo] [--sin-catalogo] [--idioma código]` in
// any order, the project `muestra` when none is named, Spanish when no language is. A usage error
// gives what is wrong with the arguments.
std::variant<Opciones, std::string> leerOpciones(std::span<const std::string> argumentos,
                                                 const std::filesystem::path& muestra);

// The add-on loaded as the host loads it, for a program run outside the host: its fixed data on the
// host's program folder `directorioTarvo` and the stand-in's documents folder, the building
// model's classes and the add-on's translation. Once per process; a host must be current.
const addon::fixeddata::DatosFijos& cargarComplemento(const std::filesystem::path& directorioTarvo);

// The question of a save over a file that changed since the session read or wrote it ("%s": the
// file), its caption and its buttons.
inline constexpr std::string_view kPreguntaReemplazar = addon::traducible(
    "El archivo «%s» ha cambiado desde que se abrió o se guardó por última vez: otro programa lo ha guardado o "
    "cambiado.\n¿Desea reemplazarlo por el proyecto de esta ventana? Se perderá lo que tiene ahora el archivo.");
inline constexpr std::string_view kTituloReemplazar = addon::traducible("Aviso");
inline constexpr std::string_view kBotonReemplazar = addon::traducible("Reemplazar");
inline constexpr std::string_view kBotonCancelarReemplazo = addon::traducible("Cancelar");

// What the user is told when the project cannot be opened or the add-on cannot start on it.
core::Mensaje mensajeNoSeAbre(const std::filesystem::path& archivo, core::Mensaje causa);

// The catalogue a program brings with it: the script its tables are made from and the folder of the
// pictures it names (empty: it brings none).
struct CatalogoIncluido {
  // A script alone is a catalogue without pictures.
  // NOLINTNEXTLINE(google-explicit-constructor)
  CatalogoIncluido(std::filesystem::path script, std::filesystem::path imagenes = {})
      : script(std::move(script)), imagenes(std::move(imagenes)) {}
  std::filesystem::path script;
  std::filesystem::path imagenes;
};

// The add-on session the windows work on: the project open on a temporary copy in the stand-in
// host, and the add-on's state installed for the session's life (the windows read the current one).
class SesionVentanas {
 public:
  // The model's classes are loaded (model::loadModels) and a host is current, whose place the
  // session's host takes until the session ends. Throws core::UserDataError with
  // mensajeNoSeAbre when the project cannot be opened. `soloLectura`, when given, is a folder the
  // session never saves into: the program's bundled data, the sample house among them.
  SesionVentanas(const Opciones& opciones, const CatalogoIncluido& catalogo, std::filesystem::path soloLectura = {});
  SesionVentanas(const SesionVentanas&) = delete;
  SesionVentanas& operator=(const SesionVentanas&) = delete;

  // The add-on's start-up, for the main window's entry only: without a catalogue the host opens the
  // offline window, which holds no add-on state. The catalogue's pictures then go into the host's
  // documents folder where the windows and the report read them (DirectorioImagenesDoc), those it
  // holds already left as they are (catalog::colocarImagenesIncluidas). Returns the notice on the
  // energy prices the start-up completed, when it completed any, and one paragraph for each
  // whole-building set whose file the host could not find (addon::avisosConjuntosSinCalificar), for
  // each other set the start-up kept as it stands (EstadoComplemento::conjuntosRechazados, a file
  // the host's reason names in the session's copy named in the folder of the project opened) and for
  // each entry of the stored record no group claims (EstadoComplemento::entradasSinConjunto): the
  // rest of the project is open. Throws core::UserDataError with mensajeNoSeAbre on a failure.
  // Runs after the add-on's translation is loaded: the notice is in the host's language.
  std::optional<std::string> arrancar();

  // Where "Guardar" saves without asking: the file last saved into, else the one the program was
  // started on; none while that lies in the read-only folder (the bundled sample).
  std::optional<std::filesystem::path> destinoGuardado() const;
  // Asks the user for the file to save into, offering a name; none when the user chose none.
  using ElegirArchivo = std::function<std::optional<std::filesystem::path>(const std::filesystem::path& sugerido)>;
  // Asks the user whether to replace `archivo`, which holds other contents than the session read or
  // last wrote there (another program saved it since, say) (kPreguntaReemplazar); true to replace.
  using ConfirmarReemplazo = std::function<bool(const std::filesystem::path& archivo)>;
  // "Guardar": the project saved (SesionComplemento::guardar) into destinoGuardado(), else into the
  // file `elegir` gives for the started file's name, and nothing saved when it gives none. Returns
  // the file saved into, where later saves go. Errors reach the caller, and later saves still ask:
  // a file in the read-only folder is a core::UserDataError, a file that cannot be written a
  // core::IoError naming it.
  // The file the session opened, or last saved into, is replaced only while it holds what the
  // session read or wrote there; when it holds something else (core::cambioDesde) `confirmar` is
  // asked: no saves nothing (none is returned), yes replaces what the file held when asked, and a
  // change made while it asked asks again. A file chosen anew is the chooser's to ask about.
  std::optional<std::filesystem::path> guardar(const ElegirArchivo& elegir, const ConfirmarReemplazo& confirmar);
  // Whether the project holds changes its file does not: what "Guardar" would write now (the
  // project and the renovated buildings it takes) differs from what it would have written once the
  // project was opened and the add-on started, or once the last save ended. Any change counts, in
  // whatever way it came (a hand-back, a host panel's data, a group changed in place), and a change
  // undone is none. A project a save could not write out counts as changed.
  bool modificado();
  // The host frame's title: "Tarvo - " and the name of the project's file (the last one saved into).
  std::string titulo() const;
  // The host frame's line on its project, which names the user's file, never the session's copy:
  // "Proyecto: «<file>»" for the file the program was started on, "Proyecto: «<name>» (sin
  // guardar)" for the bundled sample before its first save, "Proyecto guardado en «<file>»" once a
  // save has written it, and "Proyecto: «<file>» (con cambios sin guardar)" while the last save
  // failed over changes the file does not hold (absolute paths).
  std::string lineaProyecto() const;
  // The same as a message, for the frame to show in the host's language.
  core::Mensaje mensajeLineaProyecto() const;
  // Where the report button's PDF goes: beside the file "Guardar" saves into, named after it, else
  // (the bundled sample before its first save) in the host's documents folder; never beside the
  // program's working copy, which goes when the program ends.
  std::filesystem::path rutaInforme() const;

  Entrada entrada() const noexcept { return opciones_.entrada; }
  const Opciones& opciones() const noexcept { return opciones_; }
  programa::SesionComplemento& sesion() noexcept { return sesion_; }

 private:
  // What a save would write as things stand, the session's copy standing for the file; none when
  // the project could not be written out.
  std::optional<SesionComplemento::Escritura> escrituraActual();

  Opciones opciones_;
  std::filesystem::path imagenesCatalogo_;
  std::filesystem::path soloLectura_;
  std::optional<std::filesystem::path> guardado_;
  programa::SesionComplemento sesion_;
  addon::EstadoInstalado instalado_;
  // escrituraActual() when the project was opened and started, or last saved.
  std::optional<SesionComplemento::Escritura> sinCambios_;
  // What destinoGuardado() holds as the session read it (the file it opened) or last wrote it.
  core::HuellaContenido huellaDestino_;
  // The last "Guardar" failed over changes the project's file does not hold.
  bool cambiosSinGuardar_ = false;
};

}  // namespace programa
