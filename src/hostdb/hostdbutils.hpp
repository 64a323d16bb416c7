// The interface library's functions on the host's construction-library database: its path, the
// loading of server records into a class's table, the library server's requests, the local store
// of single values and the pruning of library entries.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/http.hpp"
#include "core/value.hpp"
#include "orm/fields.hpp"

namespace orm {
class ClassInfo;
}

namespace tarvo {
class Host;
}

namespace hostlib::hostdbutils {

// The host's database file "bbdd.dat", asked of the host's documents folder twice as the host's
// own module does, each path the platform's join of its folder and the file name (so both name the
// same file whatever the folder text ends with).
struct RutasBBDD {
  std::string DirectorioBD;
  std::filesystem::path ruta;
  std::string DirectorioBBDD;
  std::filesystem::path rutaBaseDatos;
};
RutasBBDD rutasBBDD(tarvo::Host& host);

// --- loading server records into a class's table ---

// What a load did: how many records it built, and the record entries it left out, one line each.
struct ResultadoCarga {
  std::size_t construidos = 0;
  std::vector<std::string> ignorados;
};

// Loads `lista`, the server's records ({"pk": key, "fields": {name: value}}), into the class's table
// of its database file (its `rutaBaseDatos`), which must exist: the table is created when missing
// (a library class's with its host columns), each record becomes a record of the class with
// `kwargs` added to its fields, and then the whole registry is written into the table. The library
// classes GrupoMaterial, Material, Compone and CerramientoBD take the registry's next id; any other
// class takes the record's "pk", which must be a positive whole number not used by another record
// of the load or of the registry. An "imagen" (of the record or of `kwargs`) is cut to its file name
// as the host's paths split it. Only the fields the class declares are set; the others are listed in
// the result. Every record is checked before any is built, and the load runs in one transaction: on
// any failure the file, the table and the registry are as they were, and the caller's records too.
// On success each record's "fields" holds what was set ("id", the cut "imagen", the entries of
// `kwargs`). core::UserDataError for a record of the wrong shape or an unusable key or image
// (naming the record by its position from 1); core::FileError for a database file that does not
// exist.
ResultadoCarga cargarElementosBD(const orm::ClassInfo& cls, const core::Value& lista, const orm::Kwargs& kwargs = {});

// --- the library server ---

// The JSON document of the server's operation `funcionURL`: a GET of server/fabricante/funcionURL,
// or server/funcionURL when `fabricante` is empty, each part after the base percent-encoded as one
// path segment. A body that is not one JSON text gives an empty list; a failed request is the
// client's core::NetworkError.
core::Value descargaDatosDelServidor(std::string_view server = "", std::string_view fabricante = "",
                                     std::string_view funcionURL = "", const catalog::http::Opciones& opciones = {});

// Whether the server says `versionActual` is the current library database: a GET of
// server/url/fabricante/versionActual (parts percent-encoded) answered with exactly "True". A check
// that cannot be made (no answer, an error status, a time-out) answers true and is logged as a
// warning on the catalogue's log.
bool OnComprobarVersionBDActual(std::string_view server = "", std::string_view url = "",
                                std::string_view fabricante = "", std::string_view versionActual = "",
                                const catalog::http::Opciones& opciones = {});

// --- the local store: one value per file <directorioComplemento>/bd/<nombreJson> ---

// Writes the value in the host interpreter's serialisation format, protocol 0, creating the store
// folder when nothing stands at its path. The file is written beside its place and renamed into it,
// so a failed write leaves the former value. core::UserDataError for an empty name, "." or "..", or
// one with a path separator; the value's own error for one the format cannot hold (nothing written);
// core::IoError when the file cannot be written.
void guardaInformacionJsonDB(const std::filesystem::path& directorioComplemento, std::string_view nombreJson,
                             const core::Value& datosJson = core::Value::makeList());
// The value the store file holds (the first record; what follows is not read; CR LF line ends read
// as LF). No class instance is built. core::UserDataError for a name as above; core::IoError for a
// file that cannot be read (nothing is created); core::FileError naming the file for one that holds
// no complete record or a class instance.
core::Value extraeInformacionJsonDB(const std::filesystem::path& directorioComplemento, std::string_view nombreJson);

// --- pruning the library ---

// What a pruning removed: the entries taken out of the table and the registry, and the table rows
// they had.
struct ResultadoPoda {
  std::vector<std::string> eliminados;
  std::size_t filas = 0;
};

// Removes the entries of the group named `nombreGrupoAEliminar` (exactly, as text) of the library's
// group class `clasePadre` from the entry class `claseHija` (a library class whose table names its
// group, such as Material): their rows leave the database file `ruta` and the entries leave the
// registry, together in one transaction. Each class's registry is read from the file when empty;
// the classes' own database path is `ruta` during the call only. Only the rows whose every column
// equals a chosen entry's go. The group's own row and record stay. core::UserDataError, before any
// row is touched, for an empty name, a group the library lacks or an entry whose columns are all
// empty; core::FileError for a missing file, a missing table or several groups of the name.
ResultadoPoda eliminarTodosElementosDeGrupo(const std::filesystem::path& ruta, std::string_view nombreGrupoAEliminar,
                                            const orm::ClassInfo& clasePadre, const orm::ClassInfo& claseHija);

// Removes the entries of the library class `clasePadre` whose member `atributo` holds a text
// containing `palabra` (exactly: case, accents and blanks count; byte texts read as cp1252), as
// above. Entries without a value there are not chosen. core::UserDataError, before any row is
// touched, for an empty word, a member the class lacks, a value that is not a text or an entry whose
// columns are all empty.
ResultadoPoda eliminarTodosElementosConPalabra(const std::filesystem::path& ruta, std::string_view palabra,
                                               const orm::ClassInfo& clasePadre, std::string_view atributo);

}  // namespace hostlib::hostdbutils
