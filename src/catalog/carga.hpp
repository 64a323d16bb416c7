// Catalogue tables built from the server's records, and the one step that swaps freshly built
// tables into the live catalogue database file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/bbdd.hpp"
#include "core/json.hpp"

namespace SQLite {
class Database;
}  // namespace SQLite

namespace catalog {

// One table as the catalogue server describes it, and where its relation columns point.
struct CargaTabla {
  std::string nombreTabla{};
  core::Json listaCampos = core::Json::array();  // records {"pk": integer, "fields": {...}, "model": ...}
  core::Json tipoCampos = core::Json::object();  // field name -> declared SQL type text
  std::optional<std::string> nombreTablaRelacion{};
  std::string nombreCampoRelacion = "proveedor";
  std::optional<std::string> nombreTablaRelacion2{};  // only with nombreTablaRelacion
  std::string nombreCampoRelacion2{};
  // Other columns the catalogue's readers select the table's rows by, one query for each row of
  // another table (a price's combinations, a glass's rules).
  std::vector<std::string> camposBuscados{};
};

// Creates the table in the SQLite file `ruta` when the file lacks it (ID INTEGER primary key, the
// relation columns as INTEGER foreign keys, one column per field of the first record with its
// type from tipoCampos) and inserts every record as a row. Field values are stored as their text:
// texts as they are, integers in decimal, reals as "%.12g" (".0" added to a whole number), true and
// false as "True" and "False", null as "None"; the column's declared type decides how SQLite keeps
// it. A table it creates gets an index on each relation column, and on each of camposBuscados it has
// a column for (each named by nombreIndiceRelacion).
// Schema, indexes and rows are one transaction: a failed call leaves the file as it was.
// Every name is checked before any statement runs: a table outside the catalogue list, or a
// relation or searched column that is not a plain SQL word, is a core::InternalError; a field name that is not a plain SQL word, a type text that is not a plain
// SQL type, a record without "pk" or "fields", a field without a type, or a value that is a list or
// an object is a core::FileError naming the table; an SQL failure (a repeated pk, a field the table
// has no column for, no record to take the columns from) is a core::FileError too.
// `provisional` is for a file that only stages tables (ArchivoProvisional): its writes are not
// synced to disk, since a crash loses nothing the live file holds.
void cargarDatosTabla(const std::filesystem::path& ruta, const CargaTabla& carga, bool provisional = false);

// A table's records without a JSON tree, as the download reads them from the server's answer:
// each record's pk and its fields' stored texts (textoAlmacenado), one list of field names for
// each run of consecutive records that write their fields in one order, and the type map.
struct FilasTabla {
  struct Registro {
    std::int64_t pk = 0;
    bool pkSinSigno = false;      // a pk read as an unsigned integer past int64 (its text is that one)
    std::size_t orden = 0;        // its field names: ordenes[orden]
    std::size_t primerValor = 0;  // its first field's text: valor(primerValor)
  };
  std::vector<std::vector<std::string>> ordenes{};
  std::vector<Registro> registros{};
  // The stored texts one after another, each ending where `finales` says: one block for a whole
  // table rather than one allocation per value.
  std::string textos{};
  std::vector<std::size_t> finales{};
  core::Json tipos = core::Json::object();  // field name -> declared SQL type text

  void anadeValor(std::string_view texto) {
    textos.append(texto);
    finales.push_back(textos.size());
  }
  std::string_view valor(std::size_t i) const {
    const std::size_t inicio = i == 0 ? 0 : finales[i - 1];
    return std::string_view(textos).substr(inicio, finales[i] - inicio);
  }
};

// cargarDatosTabla with the records and types of `filas`; of `destino` only the table name and the
// relations are read. The records must have passed the checks cargarDatosTabla makes of each
// (esNombreCampo, an integer pk, simple values); the rest (the types, every SQL failure) is
// checked here with the same errors.
void cargarFilasTabla(const std::filesystem::path& ruta, const CargaTabla& destino, const FilasTabla& filas,
                      bool provisional = false);

// A staged file (ArchivoProvisional) held open while tables are loaded into it one after another,
// as the download loads its 23: opened and set for staging once (its writes not synced) rather
// than for each table. cargar() is cargarFilasTabla(ruta, destino, filas, true) on it, with the
// same checks and errors; a failed call leaves the file as it was. Opening it is a core::FileError
// naming the file; the file is closed when the object goes. A table SQLite fails to load names
// `nombrado` (a file the user can find, as the staged file goes with the update; empty: the staged
// file), with the system's reason where the system refused the file.
class CargaProvisional {
 public:
  explicit CargaProvisional(const std::filesystem::path& ruta, std::filesystem::path nombrado = {});
  ~CargaProvisional();
  CargaProvisional(const CargaProvisional&) = delete;
  CargaProvisional& operator=(const CargaProvisional&) = delete;

  void cargar(const CargaTabla& destino, const FilasTabla& filas);
  // Whether `filas` pass every check cargar makes before SQLite sees them, for a table the file
  // lacks: checked fields and types, a first record to take the columns from, each of its fields
  // with a type. What SQLite itself refuses is not foreseen.
  bool pasaComprobaciones(const CargaTabla& destino, const FilasTabla& filas) const noexcept;

 private:
  std::filesystem::path ruta_;
  std::filesystem::path nombrado_;
  std::unique_ptr<SQLite::Database> db_;
};

// Whether a field of the server's records can be a column: a plain SQL word other than "ID", the
// key column cargarDatosTabla adds itself.
bool esNombreCampo(std::string_view nombre);

// The name of the index cargarDatosTabla gives a relation or searched column of a table it creates.
std::string nombreIndiceRelacion(std::string_view tabla, std::string_view campo);

// The text a field value is stored as (see cargarDatosTabla); nullopt for a list or an object.
std::optional<std::string> textoAlmacenado(const core::Json& valor);

// Replaces the tables `tablas` of the catalogue file `destino` by those of the SQLite file
// `origen`: each table is dropped (when present), created again with the origin's columns (name,
// declared type, NOT NULL), key, unique constraints and references, filled with the origin's rows
// and given the origin's indexes of that table, all in one transaction. The statements are written
// from what SQLite reports of the origin's tables, every name checked and quoted; the declaration
// texts the origin keeps are never run. Other tables of `destino` (the host's own) are not touched.
// A table missing from `origen`, one with a part that cannot be written so (a name that is not a
// plain SQL word, a type that is not a plain SQL type, a default or computed column, an index on an
// expression or with a condition, a reference to a table outside the catalogue), or any SQL failure
// is a core::FileError and leaves `destino` as it was; so does an origin, or a `destino` once
// swapped (before the transaction is kept), that fails SQLite's integrity check. A `destino` the
// safe write would not replace (core::compruebaReemplazable: write-protected, a folder) is refused
// with its core::IoError before it is opened. A name outside the catalogue list is a
// core::InternalError.
void reemplazarTablas(const std::filesystem::path& destino, const std::filesystem::path& origen,
                      std::span<const std::string_view> tablas = kTablasCatalogo);

// The swap of every catalogue table of `destino` by those of the staged catalogue `origen`
// (reemplazarTablas) in its two sides. What reads only the staged file (each table's declaration
// and SQLite's check of the file) is made on a thread of its own from when the staged file is
// whole, beside the work that follows (the loader's check, the pictures), on a connection that
// never opens `destino`; the live file is opened only by `confirma`, which makes the swap there and
// commits it in one go, as reemplazarTablas does: `destino` is locked for the swap's own work and
// no longer. `alRechazar`, when given, is called on the swap's thread as soon as the staged file is
// refused (not when the swap is stopped), so that the work beside it can stop at once. The staged
// file must not change meanwhile. A swap that goes unconfirmed leaves `destino` untouched; one still
// checking is stopped where it is.
class SustitucionPreparada {
 public:
  SustitucionPreparada(const std::filesystem::path& destino, const std::filesystem::path& origen,
                       std::function<void()> alRechazar = {});
  ~SustitucionPreparada();
  SustitucionPreparada(const SustitucionPreparada&) = delete;
  SustitucionPreparada& operator=(const SustitucionPreparada&) = delete;

  const std::filesystem::path& origen() const noexcept;
  // Waits until the staged file is checked; what refused it is thrown as reemplazarTablas throws it.
  void espera();
  // Makes the swap in `destino` and keeps it (after espera): what refuses it is thrown as
  // reemplazarTablas throws it, and leaves `destino` as it was.
  void confirma();

 private:
  struct Datos;
  std::unique_ptr<Datos> datos_;
  std::future<void> hecha_;
};

// The placeholder version record and its field types, as a failed update writes them: ID 1, version
// 99999999, an empty description and the supplier `idProveedor`, which the catalogue version check
// takes for a version no server published, so that the update is offered again. A supplier that is
// no integer (no catalogue read yet) is a core::FileError.
CargaTabla versionProvisional(const core::Value& idProveedor);
// Replaces the version table of the catalogue file `catalogo` by the placeholder record alone, in one
// transaction: whatever else the catalogue holds stays. Throws what keeps it from being written.
void ponVersionProvisional(const std::filesystem::path& catalogo, const core::Value& idProveedor);

// The catalogue tables among `tablas` that the SQLite file `ruta` lacks (the file is only read).
std::vector<std::string> tablasAusentes(const std::filesystem::path& ruta,
                                        std::span<const std::string_view> tablas = kTablasCatalogo);

// A SQLite file for building tables before they replace the live ones: a new empty file of a fresh
// name beside `junto` (same folder, so the file system is the same), made by the constructor
// (core::IoError when it cannot be) and removed when the object goes, unless a change's record
// names it (conservar).
class ArchivoProvisional {
 public:
  explicit ArchivoProvisional(const std::filesystem::path& junto);
  ~ArchivoProvisional();
  ArchivoProvisional(const ArchivoProvisional&) = delete;
  ArchivoProvisional& operator=(const ArchivoProvisional&) = delete;
  const std::filesystem::path& ruta() const noexcept { return ruta_; }
  void conservar() noexcept { conservado_ = true; }

 private:
  std::filesystem::path ruta_;
  bool conservado_ = false;
};

}  // namespace catalog
