// The add-on run outside the host: a project file opened on a temporary copy in the stand-in host,
// with the bundled catalogue beside it, and the add-on's start-up on it (the main program's
// `--complemento`, the benchmarks and the window program all start it so).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addon/arranque.hpp"
#include "addon/estado.hpp"
#include "core/huella.hpp"
#include "core/value.hpp"

namespace catalog {
class BaseCatalogo;
}  // namespace catalog
namespace model {
class Tarvo;
}  // namespace model
namespace tarvo {
struct ArraysTarvo;
}  // namespace tarvo
namespace tarvo::standin {
class MainWindow;
}  // namespace tarvo::standin

namespace programa {

// The arrays of a host project file, as the host holds them once it has opened it.
tarvo::ArraysTarvo arraysDelArchivo(const std::filesystem::path& archivo);

// The paths of the renovated buildings the host's whole-building groups name, as the groups hold
// them, in the groups' order; groups naming none are left out.
std::vector<std::string> archivosEdificioCompleto(const core::Value& grupos);

// A renovated building a saved project takes with it: the session's file and where it goes.
struct ArchivoAdjunto {
  std::filesystem::path origen;
  std::filesystem::path destino;
  friend bool operator==(const ArchivoAdjunto&, const ArchivoAdjunto&) = default;
};

// What a save of the host's groups into the project file `destino` takes, for a session working on
// `copia`: the groups as that file names them and the renovated buildings it takes along.
struct PlanGuardado {
  core::Value grupos;
  std::vector<ArchivoAdjunto> adjuntos;
};

// The plan for each whole-building group (one whose `mejoras` is a path) whose file the session
// holds (the file the host reads for it on the session's copy, in the copy's folder): the file goes
// into the saved project's own sets' folder (beside `destino`, named after it), under its own name,
// and the group names it there (host bytes stay bytes when the path fits the code page). A name
// is taken only where no file is, or over the set's own: the file it is written from, or the one
// the project file at `destino` (the one the save replaces) names for the group of that name. A
// name held by any other file there (a user's, or a second file of that name from elsewhere in the
// session), or the file name another group names that the plan leaves as it is (a kept set's whose
// file is away: the saved project looks for it there by that name first), takes " (2)", " (3)" ...,
// so that a save never writes over a file that is no set's, nor gives a set another's file. So
// each saved project keeps its own sets' files, and a project saved under another name takes them
// along. Other groups, and files the session does not hold, stay as they are. A group that changes
// is a copy: the groups given are left as they are. `destino` is absolute.
PlanGuardado planGuardado(const core::Value& grupos, const std::filesystem::path& copia,
                          const std::filesystem::path& destino);

// What a save into a project file writes, written nowhere yet: the project file's contents and each
// renovated building's place and contents, in the plan's order.
struct EscrituraGuardado {
  std::string proyecto;
  std::vector<std::pair<std::filesystem::path, std::string>> adjuntos;
  friend bool operator==(const EscrituraGuardado&, const EscrituraGuardado&) = default;
};

// What a save of the host arrays `t` into the project file `destino` (absolute) writes, for a
// project read from the file `origen` (the session's copy, or the file a program read): the arrays
// with their groups as planGuardado gives them, and the renovated buildings the plan takes, read
// whole from where the project read them (core::IoError naming one that cannot be read). `t`
// keeps its own groups. The one rule of every program's save: each saved project keeps its sets'
// files in its own sets' folder, written over no file there but the sets' own. A save calls it
// holding the folder's core::GuardadoExclusivo, so that what the plan sees there is what it replaces.
EscrituraGuardado escrituraGuardado(model::Tarvo& t, const std::filesystem::path& origen,
                                    const std::filesystem::path& destino);

// Puts the files of a save into `destino` in, the caller holding the folder's
// core::GuardadoExclusivo: each is written beside its place first (the project first: what stops
// it, a folder in its place or a folder that takes no files, stops the save before any file is
// touched; the renovated buildings' missing folders are made), then the renovated buildings are
// put in, the project, and last `despues` (files that go with the project, in order). A failure
// before the project is in leaves `destino` as it was and removes the folders made
// (core::IoError "No se ha podido guardar «ruta»: <motivo>" naming the file).
void colocaGuardado(const std::filesystem::path& destino, const EscrituraGuardado& escritura,
                    const std::vector<std::pair<std::filesystem::path, std::string>>& despues = {});

// Whether `ruta` lies in `carpeta` or in a folder of it, links and ".." resolved as far as they exist.
bool estaDentro(const std::filesystem::path& ruta, const std::filesystem::path& carpeta);

// A project open in the stand-in host, installed as the current host for the session's life, on a
// copy in a new temporary folder that the session removes at its end. The renovated buildings the
// project's whole-building groups name are copied beside it when they are beside the original, as
// the host finds them; the catalogue is made in that folder from the script given.
class SesionComplemento {
 public:
  // Errors reach the caller (core::IoError for the temporary folder; for a project that cannot
  // be read, a folder or a missing file, "No se puede leer el proyecto «ruta»: <motivo>", and for a
  // renovated building "No se puede leer el archivo «ruta»: <motivo>"; for a copy that cannot be
  // written, the save's "No se ha podido guardar «copia»: <motivo>"; the project reader's own);
  // nothing is left behind then.
  SesionComplemento(const std::filesystem::path& archivo, const std::filesystem::path& scriptCatalogo);
  ~SesionComplemento();
  SesionComplemento(const SesionComplemento&) = delete;
  SesionComplemento& operator=(const SesionComplemento&) = delete;

  // The add-on's start-up on the open project: both add-on projects from the host's building
  // (calculoObjEdificio), the catalogue read in the host's language, then the host's economic data,
  // its rated groups and the sets rebuilt from them and the stored record under the maker word
  // (inicializarCalculo). Returns whether the ten energy prices were numbers and what the user is
  // told when they were not. Errors reach the caller; the steps done stay done.
  addon::PreciosEnergiaArranque arrancar(std::string_view fabricante);

  addon::EstadoComplemento& estado() noexcept;
  const catalog::BaseCatalogo& base() const noexcept;
  tarvo::standin::MainWindow& ventana() noexcept;
  // The copy the host has open.
  const std::filesystem::path& copia() const noexcept;
  // What the project file held when the session read it.
  const core::HuellaContenido& huellaOriginal() const noexcept;

  // What a save did.
  struct Guardado {
    // Whether it wrote the project; not when the file held other contents than those expected.
    bool escrito = false;
    // What the file holds as the save left it: the project written, or the contents the save found
    // in place of those expected (none when it found no file it could read).
    std::optional<core::HuellaContenido> huella;
  };
  // The host's save into the project file `destino` (the copy stays as it was): the project its
  // main window shows, through the host-file writer, its version line (the project's program) as read
  // from the file, with the renovated buildings of planGuardado,
  // where opening `destino` again finds them. Each file is written beside its place first, then the
  // renovated buildings are put in and the project last: a failure leaves `destino` as it was
  // (core::IoError "No se ha podido guardar «ruta»: <motivo>" naming the file). No file is written
  // inside `soloLectura` (when given): a save that would write one is a core::UserDataError naming
  // it, before anything is written. With `esperada`, the save writes only while the file holds those
  // contents or is no longer there (core::cambioDesde), seen once it holds the folder, so that no
  // other save lands between the look and the write; otherwise it writes nothing. Which files of
  // the sets' folder are the replaced project's (planGuardado) is seen under the same hold.
  Guardado guardar(const std::filesystem::path& destino, const std::filesystem::path& soloLectura = {},
                   const std::optional<core::HuellaContenido>& esperada = std::nullopt);

  // What guardar writes into `destino`, written nowhere (escrituraGuardado of the host's arrays).
  using Escritura = EscrituraGuardado;
  Escritura escritura(const std::filesystem::path& destino);

 private:
  struct Datos;
  std::unique_ptr<Datos> datos_;
};

// A project file's whole-building sets checked as the add-on's start-up checks them (its one check
// of a set's renovated building against the project, addon::diferenciasConElProyecto): the add-on
// started on a copy of the file in a session of its own, with the catalogue of `scriptCatalogo`.
// A file without a whole-building group is not started on: there is nothing to check.
struct ConjuntosRevisados {
  // Each set whose renovated building is not the project with its measures, with where; the
  // start-up rated it again from its measures on the project.
  std::vector<addon::ConjuntoRehecho> rehechos;
  // Why each set the start-up kept as it stands was not rebuilt (its renovated building away, or
  // what it holds that cannot be told), for the user's language.
  std::vector<core::Mensaje> conservados;
};
// With `destino`, when some set was rated again, the sets are handed back to the session's host
// as the add-on's close hands them back, and the project saved into `destino` (a file the program
// owns) with its renovated buildings in its sets' folder: the project as the add-on leaves it.
// Errors of the start-up, the hand-back and the save reach the caller.
ConjuntosRevisados revisaConjuntos(const std::filesystem::path& archivo, const std::filesystem::path& scriptCatalogo,
                                   std::string_view fabricante, const std::filesystem::path& destino = {});

}  // namespace programa
