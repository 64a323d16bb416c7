// The stages of the step that puts a checked catalogue and the files that come with it into the
// documents folder as one change, and its completion by the next start when a kill stopped it
// half-way. The placing of its files is Colocacion's (colocacion.hpp), the reading and examination
// of its record registro_cambio.hpp's.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/bbdd.hpp"
#include "catalog/colocacion.hpp"
#include "core/errors.hpp"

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

// The largest record an update writes, and so the largest terminaCambioPendiente reads. The record
// is {"catalogo":C,"archivos":[P,P,…]}: each pair P is ["staged","place"], the staged name at most
// the place's path and 19 letters (the mark and its 12), so at most 2 × kLargoMaximoRutaCambio + 19
// + 3 bytes and a comma, and at most kMaximoArchivosCambio of them; C, the staged catalogue
// (".norvane-archivo-" and 12, "/bbdd.dat", in quotes), and the rest take less than 128. Some
// 200 MiB at the most: it is read as a stream, never whole (a record of names alone read whole as a
// JSON tree took some twenty times its size), once to examine each pair as it comes and once more to
// put each file in (or to remove what it staged), keeping of each pair between the two readings only
// a digest and what becomes of it.
inline constexpr std::size_t kTamanoMaximoRegistro =
    128 + kMaximoArchivosCambio * (2 * kLargoMaximoRutaCambio + 19 + 3 + 1);

// What aplicaCambio throws when the tables went in but a place kept what it held: the change is
// made, the catalogue is the new one, and the message says so and names the place ("El catálogo
// nuevo está puesto, pero «…» conserva lo que tenía: …").
class CatalogoPuestoConConservados : public core::IoError {
 public:
  using core::IoError::IoError;
};

// The record of a change under way: "bbdd.dat.cambio" beside the catalogue file.
std::filesystem::path registroCambio(const BaseCatalogo& base);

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
// rest put in and the record removed: then a CatalogoPuestoConConservados says the catalogue is in
// and names each such place. A failure to remove the record keeps it, for the next start to finish. Each is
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
  PrimeroYNumero<std::filesystem::path> retirados{};
  // Terminado: the places that could not take their files and keep what they held, the rest of the
  // change put in; with any, why the catalogue could not be marked for another update, when it
  // could not.
  Conservados conservados{};
  std::optional<std::string> sinMarcar{};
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
// place renamed in as aplicaCambio renames it as the record is read again (a record that no longer
// gives the pairs examined is thrown, and stays), and the record removed: Terminado. What a place has
// become since the record was written is none of the record's fault: one reached through a folder
// that is no longer a real one (a link, a file), one that is no longer a file or a link (a
// folder), or one whose rename fails (a file that cannot be replaced, or one outside the maker's
// folder that is there now) keeps what it holds, its staged file dropped (never one through a
// link), and the rest is put in: Terminado, with those places (conservados), and the catalogue's
// version written as the placeholder a failed update writes (ponVersionProvisional, for the
// supplier `fabricante`) before the record goes, so that the update is offered again. Once the
// record is removed, so is the staged catalogue. A record that fails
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
// (conservados), naming each's cause (the first's, when more) and whether the catalogue is marked
// for another update; empty when none kept what it held.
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
