// The SQLite side of the record framework: one table per record class in the class's database file.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "orm/fields.hpp"

namespace SQLite {
class Column;
}

namespace orm {

class ClassInfo;
class Model;

// A failure reported by SQLite, with its result codes (SQLITE_BUSY is 5, SQLITE_ERROR 1, ...).
class SqliteError : public core::Error {
 public:
  SqliteError(int code, int extendedCode, const std::string& message)
      : core::Error(core::ErrorKind::Io, message), code_(code), extendedCode_(extendedCode) {}
  int code() const noexcept { return code_; }
  int extendedCode() const noexcept { return extendedCode_; }

 private:
  int code_;
  int extendedCode_;
};

// One table row as SQLite returns it, in column order: integer, real, SQL NULL (a null value), or
// texts and blobs as the stored bytes (never decoded).
using FilaSqlite = std::vector<core::Value>;

// How a TEXT cell comes back: as the bytes the database holds (in the database's own encoding,
// UTF-16 in a UTF-16 database), for the records' columns, whose fields decide how to read them; or
// as UTF-8 text whatever the database's encoding, for the catalogue's tables.
enum class TextoCelda { Bytes, Utf8 };
// One cell of a result row as a value: an INTEGER a whole number, a REAL a real, NULL a null value,
// a BLOB its bytes, a TEXT as `texto` says.
core::Value valorCelda(const SQLite::Column& celda, TextoCelda texto = TextoCelda::Bytes);

// One column of a table, as SQLite's table-information pragma describes it.
struct ColumnaSqlite {
  std::int64_t posicion = 0;
  std::string nombre;
  std::string tipo;  // the declared type as written ("INTEGER", "number(10)", or empty)
  bool noNulo = false;
  core::Value porDefecto;  // the declared default, null when none
  std::int64_t clave = 0;  // 0, or the position within the primary key from 1
  friend bool operator==(const ColumnaSqlite&, const ColumnaSqlite&) = default;
};

// The named arguments of the row operations: two reserved names and plain column/value pairs.
struct SqlArgs {
  std::optional<Kwargs> diccionario{};          // columns to write, and their values
  std::optional<Kwargs> diccAtributoABuscar{};  // the row key: every column must equal its value
  Kwargs pares{};                               // any other named argument: a column and its value
  bool empty() const noexcept { return !diccionario && !diccAtributoABuscar && pares.empty(); }
};

// The SQLite result codes of the failures callers tell apart.
inline constexpr int kSqliteBusy = 5;

// Runs the layer's operations on one database file over one connection while it lives: every
// operation on a class whose `rutaBaseDatos` names that file uses it instead of opening its own.
// With a transaction, the operations' writes join it: commit() makes them durable, and leaving the
// scope without commit() rolls them all back; the file is made when missing. Without one, each
// operation commits its own writes, and a missing file is left missing (the session then does
// nothing). Sessions nest: an inner one on the same file joins the outer one's connection (and its
// transaction, when there is one).
class SqliteSession {
 public:
  enum class Transaction { None, Immediate };
  SqliteSession(const ClassInfo& cls, Transaction tx = Transaction::None,
                std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));
  ~SqliteSession();
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;
  void commit();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// --- Class operations (the record operations are members of Model) ---

// The table of a class: its `nombreTabla` when that is a non-empty text, else the declaring
// module's dotted path with '_' for '.', '_' and the class name.
std::string nombreTablaSqlite(const ClassInfo& cls);

// The columns of the class's table; empty when the table or the database file does not exist (a
// missing file is not created).
std::vector<ColumnaSqlite> informacionColumnasBaseDeDatos(const ClassInfo& cls);

// Creates the class's table when missing: "id" INTEGER PRIMARY KEY, then one column per field and
// many-to-one link, named after it (REAL for numbers, TEXT for the rest).
void crearTablaSqlite(const ClassInfo& cls);
// The same with the given columns (name, declared type, which may be empty), for a class whose
// table has columns of its own; nothing changes when the table exists.
void crearTablaSqlite(const ClassInfo& cls, const std::vector<std::pair<std::string, std::string>>& columnas);
// Adds the columns of the column map that the table lacks; `excluir` names table columns left out
// of the count (typically "id"). True when a column was added.
bool crearColumnasTablaSqlite(const ClassInfo& cls, const std::vector<std::string>& excluir = {});
// Whether the database file holds a table of exactly the class's table name; a missing file is
// not created.
bool existeTablaSqlite(const ClassInfo& cls);
void eliminarTablaSqlite(const ClassInfo& cls);
void limpiarTablaSqlite(const ClassInfo& cls);

// Every row of the class's table, in stored order; empty when the table does not exist.
std::vector<FilaSqlite> leerTablaSqlite(const ClassInfo& cls);
// Empties the class registry and fills it with one record per table row, each column converted by
// its declared type; a row's "id" column becomes the record's id.
void generarInstanciasDesdeLaBaseDeDatos(const ClassInfo& cls);

// Writes every record of the class registry through its own create-or-update: with `nombres`, the
// pairs of those attributes and the record's values; otherwise its column map. Each record is
// committed on its own; one connection serves them all.
void rellenarTablaSqlite(const ClassInfo& cls, const std::vector<std::string>& nombres = {});
// A plain listing of the class's records: the attribute names of the first record, then one line
// of values per record, each line ended by a line break.
void imprimeInstanciasClase(const ClassInfo& cls, std::ostream& out, std::string_view separador = "\t");

// The real a value of the layer is bound as: rounded to 12 significant digits.
double redondeoSqlite(double x);

// The statement texts of the layer. Table and column names are quoted identifiers; values are
// always the parameter marker "?".
namespace sql {
std::string identificador(std::string_view nombre);
// `columnas` holds (name, declared type) pairs; the type may be empty.
std::string crearTabla(std::string_view tabla, const std::vector<std::pair<std::string, std::string>>& columnas);
std::string anadirColumna(std::string_view tabla, std::string_view columna, std::string_view tipo);
inline constexpr std::string_view kExisteTabla = "SELECT name FROM sqlite_master WHERE type='table' AND name=?";
std::string eliminarTabla(std::string_view tabla);
std::string limpiarTabla(std::string_view tabla);
std::string informacionColumnas(std::string_view tabla);
std::string insertar(std::string_view tabla, const std::vector<std::string>& columnas);
std::string actualizar(std::string_view tabla, const std::vector<std::string>& columnas,
                       const std::vector<std::string>& clave);
std::string borrar(std::string_view tabla, const std::vector<std::string>& condiciones);
std::string leerTabla(std::string_view tabla);
std::string leerFilas(std::string_view tabla, const std::vector<std::string>& condiciones);
}  // namespace sql

}  // namespace orm
