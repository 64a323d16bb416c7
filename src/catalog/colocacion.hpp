// The placing of a change's files: where a file may go below the documents folder, its staged file
// beside its place (Colocacion), and its rename over its place once the change is made.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalog/bbdd.hpp"
#include "core/mensaje.hpp"

namespace catalog {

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
// The deepest a change's file lies below the maker's folder, in folders (its pictures lie in one,
// "imagenes"), and the most folders below it that one change makes: a catalogue's files lie in a
// few folders, and a deeper or wider tree is no catalogue's (an archive of a few hundred kilobytes
// would otherwise make a hundred thousand folders, each named by its whole path).
inline constexpr std::size_t kHonduraMaximaCambio = 16;
inline constexpr std::size_t kMaximoCarpetasCambio = 1000;
// Why a place `hondura` folders deep below the maker's folder `fabricante` is none a change puts
// in; none within kHonduraMaximaCambio.
std::optional<std::string> porQueDemasiadoHondo(std::size_t hondura, std::string_view fabricante);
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

// Of things of one kind met one after another, how many and the first: what a message names of
// them, in memory that does not grow with their number.
template <typename T>
class PrimeroYNumero {
 public:
  void anade(T t) {
    if (numero_++ == 0) primero_ = std::move(t);
  }
  bool empty() const noexcept { return numero_ == 0; }
  std::size_t size() const noexcept { return numero_; }
  const T& front() const noexcept { return primero_; }

 private:
  std::size_t numero_ = 0;
  T primero_{};
};

// The places of a change that kept what they held.
using Conservados = PrimeroYNumero<Conservado>;

// The files of one update, staged beside their places below the documents folder for the change
// that puts them in with the tables (aplicaCambio). preparar() checks that a file can take its
// place (at most kMaximoArchivosCambio places, each's path within kLargoMaximoRutaCambio and
// without a control character (tieneCaracterDeControl), below the maker's folder (where a change
// may replace a file: sustituible) and no deeper there than kHonduraMaximaCambio folders; every
// folder on the way a folder, never a link, or missing, made when missing, at most
// kMaximoCarpetasCambio of them; the place itself missing, a link, or a file that the safe write
// would replace and that opens for writing, its name no longer than its folder's file system
// takes) and makes its staged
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

// Sets the written pages of the staged file `ruta` on their way to the disk without waiting for
// them, so that the change's flush of it (aplicaCambio) finds them written or under way. Nothing is
// reported: that flush tells whether they reached the disk.
void empiezaAGuardar(const std::filesystem::path& ruta) noexcept;

// --- what the change's record and its stages use of the placing ---

// How long a path is as the record writes it, at most: its quotes, and each byte as the JSON text
// escapes it (a quote or a backslash takes two, a control character six).
std::size_t largoEnRegistro(std::string_view ruta);
// Whether `nombre` is `prefijo` and then the 12 letters or digits of a fresh name (core::temporal).
bool esNombreFresco(std::string_view nombre, std::string_view prefijo);
// The most bytes a file's name may have in `carpeta`, as its file system says (the usual 255 when it
// says nothing).
long largoMaximoNombre(const std::filesystem::path& carpeta);
// Whether `nombre` is the name Colocacion gives the staged file of a place named `lugar` in a folder
// whose names hold at most `largoMaximo` bytes.
bool esNombrePreparado(std::string_view nombre, std::string_view lugar, long largoMaximo);
// The proof that a file in a change's place can be replaced: opened for writing, never through a
// link, and closed unwritten. A file the system keeps from being replaced (immutable, append-only,
// on a disk mounted read-only) fails it as its rename would. Throws core::IoError naming it.
void compruebaEscribible(const std::filesystem::path& destino);
// Puts a change's staged files in over their places, one after another as the change names them:
// each staged file still beside its place renamed over it (one already gone was put in by an
// earlier run; a place outside the maker's folder takes it only when nothing is there:
// sustituible), a place whose rename fails keeping what it holds, its staged file removed. Each
// folder a file went into is flushed once, by termina(), or earlier when a thousand wait (and again
// if more go into it), so that the record is removed only once every rename is kept, in memory
// that does not grow with the files.
class PuestaEnSitio {
 public:
  explicit PuestaEnSitio(const BaseCatalogo& base);

  void coloca(const std::filesystem::path& preparado, const std::filesystem::path& destino);
  // A place that keeps what it holds, for `causa`, with no rename tried.
  void conserva(std::filesystem::path lugar, core::Mensaje causa);
  // Flushes the folders still to flush; the places that kept what they held.
  Conservados termina();

 private:
  void sincroniza() noexcept;

  std::filesystem::path documentos_;
  std::string fabricante_;
  std::set<std::filesystem::path> carpetas_;  // to flush
  Conservados conservados_;
};
// "«lugar» conserva lo que tenía: causa", or, for more places, their number and the first's.
core::Mensaje mensajeConservados(const Conservados& conservados);

}  // namespace catalog
