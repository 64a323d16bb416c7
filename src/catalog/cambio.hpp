// The step that puts a checked catalogue and the files that come with it into the documents folder
// as one change, and its completion by the next start when a kill stopped it half-way.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalog/bbdd.hpp"
#include "core/escritura.hpp"
#include "core/mensaje.hpp"

namespace catalog {

class SustitucionPreparada;

// What one update puts in: its staged catalogue (a SQLite file the checks have read) and its staged
// files, each a finished file beside the place it goes to.
struct Cambio {
  std::filesystem::path catalogo{};
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> archivos{};  // staged, place
  // The swap of the staged catalogue's tables, when its checks of the staged file were started
  // once the catalogue was staged.
  SustitucionPreparada* sustitucion = nullptr;
};

// The mark of a staged file's name: its place's name, ".nuevo-" and 12 letters or digits.
inline constexpr std::string_view kNuevo = ".nuevo-";

// Whether a file's name holds a byte the update never writes in one: a control character, a NUL
// among them (every system call reads a path only up to its first NUL, and so would see another
// file). Colocacion refuses such a place, and a record naming one is none an update wrote.
bool tieneCaracterDeControl(std::string_view nombre);

// The most files one change puts in: a catalogue with a picture of its own for each of its products
// names some 20,000, and this is five times as many. Both updates refuse a catalogue of more before
// any of them is fetched or extracted, and Colocacion refuses the next; the change's record follows
// from it (kTamanoMaximoRegistro).
inline constexpr std::size_t kMaximoArchivosCambio = 100000;
// The longest a place's path below the documents folder may be as the record writes it, a JSON
// text with its quotes and escapes (Colocacion refuses a longer one): a picture's place is the maker
// word, "imagenes" and a name of at most the file system's 255 bytes.
inline constexpr std::size_t kLargoMaximoRutaCambio = 1024;
// The largest record an update writes, and so the largest terminaCambioPendiente reads. The record
// is {"catalogo":C,"archivos":[P,P,…]}: each pair P is ["staged","place"], the staged name at most
// the place's path and 19 letters (the mark and its 12), so at most 2 × kLargoMaximoRutaCambio + 19
// + 3 bytes and a comma, and at most kMaximoArchivosCambio of them; C, the staged catalogue
// (".norvane-archivo-" and 12, "/bbdd.dat", in quotes), and the rest take less than 128. Some
// 200 MiB at the most: it is read as a stream, never whole, each pair examined as it comes (a record
// of names alone read whole as a JSON tree took some twenty times its size), so that reading it
// takes what its examination keeps of the files it names.
inline constexpr std::size_t kTamanoMaximoRegistro =
    128 + kMaximoArchivosCambio * (2 * kLargoMaximoRutaCambio + 19 + 3 + 1);

// Whether a change may put its file in place of one already at `relativa`, a path below the
// documents folder: only below the maker's own folder (`fabricante`, where its pictures are kept).
// The catalogue itself goes in by the tables' swap; any other file there is the user's or another
// program's (a project, say), and a change puts a file there only where there is none.
bool sustituible(const std::filesystem::path& relativa, std::string_view fabricante);

// A place a change could not put its file in, which keeps what it held, and why.
struct Conservado {
  std::filesystem::path lugar{};
  core::Mensaje causa{};
};

// The files of one update, staged beside their places below the documents folder for the change
// that puts them in with the tables (aplicaCambio). preparar() checks that a file can take its
// place (at most kMaximoArchivosCambio places, each's path within kLargoMaximoRutaCambio and
// without a control character (tieneCaracterDeControl); every folder on the way a folder, never a
// link, or missing, made when missing; the place itself missing, or a file or link the change may
// replace (sustituible), a file that the safe write would replace and that opens for writing, its
// name no longer than its folder's file system takes) and makes its staged
// file beside its place, with the mode of the file there (a new file's when there is none), for
// the caller to write straight into; a later file of the same place is written over the earlier
// one's staged file. A staged file is named after its place, with the mark and 12 letters or
// digits: a place's name too long to take them all is cut, at a character's start, to leave them
// room.
// Unless entregar() hands them to a change, the destructor removes the staged files and every
// folder it made, so that an update that fails leaves the folders as they were.
class Colocacion {
 public:
  // The write of one staged file. The file is this update's own under a fresh name that nothing
  // names until the change's record does, which is written only once every staged file is done
  // (aplicaCambio): it needs no temporary file of its own. coloca() sets it on its way to the disk
  // and closes it; the change flushes it and its folder before its record is written, once for all
  // of its files. A failure throws core::IoError "No se ha podido guardar «staged file»: <motivo>",
  // and the write is then spent.
  class Escritura {
   public:
    Escritura(std::filesystem::path ruta, int fd) noexcept : ruta_(std::move(ruta)), fd_(fd) {}
    Escritura(Escritura&& otra) noexcept : ruta_(std::move(otra.ruta_)), fd_(std::exchange(otra.fd_, -1)) {}
    Escritura& operator=(Escritura&&) = delete;
    Escritura(const Escritura&) = delete;
    Escritura& operator=(const Escritura&) = delete;
    ~Escritura();

    // Appends `datos` to the staged file.
    void escribe(std::string_view datos);
    // Sets the staged file on its way to the disk and closes it; nothing more is written.
    void coloca();

   private:
    [[noreturn]] void abandona(int codigo);

    std::filesystem::path ruta_;
    int fd_ = -1;
  };

  // `nombre` names a file in the messages, "«{}»" standing for its path below the documents folder
  // as the catalogue's messages quote it (cita: its control characters written out, a long one by
  // its head) ("La entrada «{}» del archivo"); `fabricante` is the maker word of the folder whose
  // files it may replace (sustituible).
  Colocacion(std::filesystem::path documentos, std::string nombre, std::string fabricante = "Norvane");
  ~Colocacion();
  Colocacion(const Colocacion&) = delete;
  Colocacion& operator=(const Colocacion&) = delete;

  // Throws core::FileError when the file cannot take its place (a file there it may not replace
  // among them, naming it), core::IoError when the file there is write-protected
  // (core::compruebaReemplazable) or cannot be opened for writing, or a folder or the staged file
  // cannot be made.
  Escritura& preparar(const std::filesystem::path& relativa);

  // Each staged file and its place, for the change's record.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> archivos() const;

  // The staged files and the folders made for them now belong to a change: kept.
  void entregar() noexcept { entregada_ = true; }

 private:
  struct Entrada {
    std::filesystem::path destino{};
    std::filesystem::path preparado{};
    std::optional<Escritura> nuevo{};
  };

  void deshacer() noexcept;

  std::filesystem::path documentos_;
  std::string nombre_;
  std::string fabricante_;
  std::deque<Entrada> entradas_;  // a write being made is held by reference while others are added
  std::unordered_map<std::string, std::size_t> indice_;  // each place's entry
  std::vector<std::filesystem::path> carpetas_;
  bool entregada_ = false;
};

// The record of a change under way: "bbdd.dat.cambio" beside the catalogue file.
std::filesystem::path registroCambio(const BaseCatalogo& base);

// Sets the written pages of the staged file `ruta` on their way to the disk without waiting for
// them, so that the change's flush of it (aplicaCambio) finds them written or under way. Nothing is
// reported: that flush tells whether they reached the disk.
void empiezaAGuardar(const std::filesystem::path& ruta) noexcept;

// Puts `cambio` in. First the staged catalogue and every staged file are flushed to disk, and every
// folder from a staged file's (the catalogue's too) up to the documents folder, so that each staged
// file is found whole under its name after a crash; then the record naming the staged catalogue and
// every staged file with its place (paths below the documents folder), written whole with the
// project's safe write: from then on the change is made, and a run killed at any later moment
// leaves it for terminaCambioPendiente. Just before the record, each place holding a file is proved
// writable again (opened for writing), so that a file that cannot be replaced fails the change
// while nothing is in (core::IoError naming it). Then the catalogue tables are replaced from the
// staged catalogue (reemplazarTablas), each staged file is renamed over its place (a place outside
// the maker's folder only when nothing is there: sustituible), and the record is removed. A failure
// of the table swap removes the record again, so that the catalogue and its files stay as they
// were. A place that still cannot take its file keeps what it holds, its staged file dropped, the
// rest put in and the record removed: then a core::IoError says the catalogue is in and names each
// such place. A failure to remove the record keeps it, for the next start to finish. Each is
// thrown (core::FileError or core::IoError naming the file). A swap prepared
// beside the work before (`sustitucion`, of the staged catalogue) has its checks of the staged file
// waited for before anything is flushed, their failure thrown as the swap's, and makes the swap in
// place of reemplazarTablas, without checking the staged file again.
void aplicaCambio(const BaseCatalogo& base, const Cambio& cambio);

// What terminaCambioPendiente found.
struct CambioPendiente {
  enum class Estado {
    Ninguno,    // no record
    Terminado,  // the change finished and its record removed
    Retirado,   // the record was none an update writes, or its own files failed: removed
  };
  Estado estado = Estado::Ninguno;
  std::filesystem::path registro{};
  // Retirado: why, naming the file at fault.
  std::string causa{};
  // Retirado: whether the record was read as far as the staged files it names. A record refused
  // before (by its size, its kind of file or its form) names none that is known: what it staged
  // stays for the next update's clean-up.
  bool archivosLeidos = true;
  // Retirado: the staged files it names that went with it (paths below the documents folder).
  std::vector<std::filesystem::path> retirados{};
  // Terminado: the places that could not take their files and keep what they held, the rest of the
  // change put in.
  std::vector<Conservado> conservados{};
};

// Finishes the change a killed run left, when its record is there, and only one an update wrote:
// the record a regular file (not a link, a pipe or a folder) of at most kTamanoMaximoRegistro
// bytes, of the update's form; its staged catalogue "bbdd.dat.nuevo-" and 12 letters or digits, or
// "bbdd.dat" in an archive's extraction folder (".norvane-archivo-" and 12), a file, holding the 23
// catalogue tables and loaded by the add-on's loader (compruebaCatalogo, in `idioma` for
// `fabricante`) before anything is swapped; each staged file its place's name (cut as Colocacion
// cuts one too long for its folder to take the rest), ".nuevo-" and 12, beside its place,
// no place one of the catalogue's own names (a first part beginning with "bbdd.dat" in any case,
// the change's record and SQLite's files among them, or an extraction folder's), and a picture
// passing the check the update made before it staged it (ComprobacionImagen, by its place's name).
// No name holds a control character (tieneCaracterDeControl), and neither the staged catalogue nor
// a staged file is the live catalogue, SQLite's files beside it or the record under another name
// (the same file on the same device). Then the tables are replaced again from the staged catalogue
// (the same tables whether or not the run had got that far), each staged file still beside its
// place renamed in as aplicaCambio renames it, and the record removed: Terminado. What a place has
// become since the record was written is none of the record's fault: one reached through a folder
// that is no longer a real one (a link, a file), one that is no longer a file or a link (a
// folder), or one whose rename fails (a file that cannot be replaced, or one outside the maker's
// folder that is there now) keeps what it holds, its staged file dropped (never one through a
// link), and the rest is put in: Terminado, with those places (conservados). A record that fails
// any of the checks before, or whose staged catalogue the swap refuses, is removed with the
// staged files it names that have the update's form (never another file: a name with a control
// character removes nothing, and a file goes only when its whole path, as the system reads it, is
// of that form), and nothing else is
// touched: Retirado, with the cause and the staged files removed. Either way the tables in place
// are the ones the record leaves: a record is refused only before this start swaps anything, for
// what no update writes. A failure of anything else (the live catalogue, the record's removal) is
// thrown, and the record stays for a later start. The caller holds the documents folder's lock.
CambioPendiente terminaCambioPendiente(const BaseCatalogo& base, const std::string& idioma,
                                       const std::string& fabricante);

// The log's line for a record terminaCambioPendiente removed, naming the record, why, and the staged
// files that went with it.
std::string lineaRegistroRetirado(const CambioPendiente& pendiente);
// The log's line for a change terminaCambioPendiente finished with places that kept what they held
// (conservados), naming each's cause (the first's, when more); empty when none kept what it held.
std::string lineaCambioTerminado(const CambioPendiente& pendiente);

namespace prueba {
// Called at each point of a change where a kill leaves something to finish or to drop, with the
// point's name: "inicio" (everything staged, no record yet), "registro" (the record written),
// "tabla" (each table copied, inside the swap's transaction), "tablas" (the swap kept), "archivo"
// (each file put in) and "fin" (the record removed), so that a test can end the process there.
// Null, the default, calls nothing. Returns the one set before.
using PasoCambio = void (*)(std::string_view paso);
PasoCambio fijaPasoCambio(PasoCambio paso) noexcept;
// Calls the function set, if any.
void pasoCambio(std::string_view paso);
}  // namespace prueba

}  // namespace catalog
