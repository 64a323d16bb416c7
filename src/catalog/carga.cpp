// Catalogue tables from the server's records, and their swap into the live catalogue file.
#include "catalog/carga.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "catalog/cambio.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/numtext.hpp"
#include "core/temporal.hpp"
#include "orm/sqlite.hpp"

namespace catalog {

// A catalogue table of a staged file as statements for the live one, written here from what SQLite
// reports of the staged table (columns, key, unique constraints, references, indexes): the
// declaration text the file keeps is never run, since whoever made the file chose it.
// Not among the file's own names: the prepared swap (SustitucionPreparada) keeps its tables' ones.
struct Declaracion {
  std::string tabla{};
  std::string crear{};                 // CREATE TABLE in main
  std::vector<std::string> indices{};  // CREATE INDEX in main
  // Whether its declaration makes indexes of its own (a key other than the row's id, a UNIQUE
  // constraint): made with the table, SQLite's copy of its rows copies them whole as well.
  bool indicesPropios = false;
};

namespace {

bool esLetra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool esCifra(char c) { return c >= '0' && c <= '9'; }

// Letters, digits and underscores, not beginning with a digit.
bool esPalabraSql(std::string_view s) {
  if (s.empty() || !esLetra(s.front())) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return esLetra(c) || esCifra(c); });
}

// One or more SQL words separated by single blanks, then optionally "(n)" or "(n,m)".
bool esTipoSql(std::string_view s) {
  std::string_view palabras = s;
  const std::size_t parentesis = s.find('(');
  if (parentesis != std::string_view::npos) {
    palabras = s.substr(0, parentesis);
    std::string_view lista = s.substr(parentesis);
    if (lista.size() < 3 || lista.back() != ')') return false;
    lista = lista.substr(1, lista.size() - 2);
    const std::size_t coma = lista.find(',');
    const auto esNumero = [](std::string_view n) { return !n.empty() && std::all_of(n.begin(), n.end(), esCifra); };
    if (coma == std::string_view::npos) {
      if (!esNumero(lista)) return false;
    } else if (!esNumero(lista.substr(0, coma)) || !esNumero(lista.substr(coma + 1))) {
      return false;
    }
  }
  if (palabras.empty()) return false;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t blanco = palabras.find(' ', inicio);
    if (!esPalabraSql(palabras.substr(inicio, blanco == std::string_view::npos ? blanco : blanco - inicio))) return false;
    if (blanco == std::string_view::npos) return true;
    inicio = blanco + 1;
  }
}

std::string q(std::string_view nombre) { return orm::sql::identificador(nombre); }

// The values textoAlmacenado gives a text for, told without making it.
bool esValorSimple(const core::Json& v) {
  switch (v.type()) {
    case core::Json::value_t::string:
    case core::Json::value_t::number_integer:
    case core::Json::value_t::number_unsigned:
    case core::Json::value_t::number_float:
    case core::Json::value_t::boolean:
    case core::Json::value_t::null:
      return true;
    default:
      return false;
  }
}

void exigeTablaCatalogo(std::string_view nombre, std::string_view papel) {
  if (!esTablaCatalogo(nombre)) {
    throw core::InternalError("cargarDatosTabla: " + std::string(papel) + " «" + std::string(nombre) +
                              "» no es una tabla del catálogo");
  }
}

// The table names and relation columns, fixed by the caller.
void comprobarDestino(const CargaTabla& c) {
  exigeTablaCatalogo(c.nombreTabla, "nombreTabla");
  if (c.nombreTablaRelacion2 && !c.nombreTablaRelacion) {
    throw core::InternalError("cargarDatosTabla: la tabla «" + c.nombreTabla +
                              "» tiene una segunda relación sin la primera");
  }
  if (c.nombreTablaRelacion) {
    exigeTablaCatalogo(*c.nombreTablaRelacion, "nombreTablaRelacion");
    if (!esPalabraSql(c.nombreCampoRelacion)) {
      throw core::InternalError("cargarDatosTabla: el campo de relación «" + c.nombreCampoRelacion +
                                "» no es un nombre de columna válido");
    }
  }
  if (c.nombreTablaRelacion2) {
    exigeTablaCatalogo(*c.nombreTablaRelacion2, "nombreTablaRelacion2");
    if (!esPalabraSql(c.nombreCampoRelacion2)) {
      throw core::InternalError("cargarDatosTabla: el campo de relación «" + c.nombreCampoRelacion2 +
                                "» no es un nombre de columna válido");
    }
  }
  for (const std::string& campo : c.camposBuscados) {
    if (!esPalabraSql(campo)) {
      throw core::InternalError("cargarDatosTabla: el campo buscado «" + campo + "» no es un nombre de columna válido");
    }
  }
}

// Every record the statements will hold, checked before the first one runs.
void comprobarRegistros(const CargaTabla& c) {
  const std::string donde = "tabla " + c.nombreTabla;
  if (!c.listaCampos.is_array()) throw core::FileError("La lista de registros del catálogo no es una lista", donde);
  if (!c.tipoCampos.is_object()) throw core::FileError("Los tipos de los campos del catálogo no son un objeto", donde);
  for (std::size_t i = 0; i < c.listaCampos.size(); ++i) {
    const core::Json& registro = c.listaCampos[i];
    const std::string dondeRegistro = donde + ", registro " + std::to_string(i);
    if (!registro.is_object() || !registro.contains("pk") || !registro.contains("fields")) {
      throw core::FileError("Un registro del catálogo no tiene \"pk\" y \"fields\"", dondeRegistro);
    }
    if (!registro["pk"].is_number_integer()) {
      throw core::FileError("El \"pk\" de un registro del catálogo no es un entero", dondeRegistro);
    }
    const core::Json& campos = registro["fields"];
    if (!campos.is_object()) throw core::FileError("Los \"fields\" de un registro del catálogo no son un objeto", dondeRegistro);
    for (const auto& [nombre, valor] : campos.items()) {
      if (!esNombreCampo(nombre)) {
        throw core::FileError("El campo «" + nombre + "» del catálogo no es un nombre de columna válido", dondeRegistro);
      }
      if (!esValorSimple(valor)) {
        throw core::FileError("El campo «" + nombre + "» del catálogo tiene un valor que no es simple", dondeRegistro);
      }
    }
  }
}

// The types of the first record's fields, the ones a new table is made with.
void comprobarTipos(const CargaTabla& c, const FilasTabla& filas) {
  if (filas.registros.empty()) return;
  for (const std::string& nombre : filas.ordenes[filas.registros[0].orden]) {
    // A missing type matters only when the table is made (crearTabla).
    const auto tipo = filas.tipos.find(nombre);
    if (tipo == filas.tipos.end()) continue;
    if (!tipo->is_string() || !esTipoSql(tipo->get_ref<const std::string&>())) {
      throw core::FileError("El tipo del campo «" + nombre + "» del catálogo no es un tipo SQL válido: " + tipo->dump(),
                            "tabla " + c.nombreTabla);
    }
  }
}

// The records of checked JSON as rows.
FilasTabla filasDe(const CargaTabla& c) {
  FilasTabla filas{.tipos = c.tipoCampos};
  filas.registros.reserve(c.listaCampos.size());
  for (const core::Json& registro : c.listaCampos) {
    const core::Json& pk = registro["pk"];
    const core::Json& campos = registro["fields"];
    bool mismoOrden = !filas.ordenes.empty() && filas.ordenes.back().size() == campos.size();
    std::size_t k = 0;
    for (const auto& [nombre, valor] : campos.items()) {
      (void)valor;
      mismoOrden = mismoOrden && filas.ordenes.back()[k++] == nombre;
    }
    if (!mismoOrden) {
      std::vector<std::string> nombres;
      for (const auto& [nombre, valor] : campos.items()) {
        (void)valor;
        nombres.push_back(nombre);
      }
      filas.ordenes.push_back(std::move(nombres));
    }
    filas.registros.push_back({.pk = pk.get<std::int64_t>(),
                               .pkSinSigno = pk.is_number_unsigned() && pk.get<std::int64_t>() < 0,
                               .orden = filas.ordenes.size() - 1,
                               .primerValor = filas.finales.size()});
    for (const auto& [nombre, valor] : campos.items()) {
      (void)nombre;
      filas.anadeValor(*textoAlmacenado(valor));
    }
  }
  return filas;
}

// The pk as its record wrote it.
std::string textoPk(const FilasTabla::Registro& r) {
  return r.pkSinSigno ? std::to_string(static_cast<std::uint64_t>(r.pk)) : std::to_string(r.pk);
}

bool existeTabla(SQLite::Database& db, std::string_view tabla, std::string_view esquema = "main") {
  SQLite::Statement s(db, "SELECT 1 FROM " + std::string(esquema) + ".sqlite_master WHERE type='table' AND name=?");
  s.bind(1, std::string(tabla));
  return s.executeStep();
}

// The statement creating the index of a relation column; table and column are checked names.
std::string indiceRelacion(std::string_view tabla, std::string_view campo) {
  return "CREATE INDEX " + q(nombreIndiceRelacion(tabla, campo)) + " ON " + q(tabla) + " (" + q(campo) + ")";
}

// The columns a column type of the server's gives the table, checked as a statement adding the
// column to a table would check them: no key or unique column, none that must hold a value and has
// none to start with, no default of the time of the write.
void compruebaColumnasAnadidas(SQLite::Database& db, const CargaTabla& c) {
  SQLite::Statement indices(db, "SELECT count(*) FROM pragma_index_list(?)");
  indices.bind(1, c.nombreTabla);
  const auto falla = [&](const std::string& campo, const std::string& causa) {
    return core::FileError("El tipo del campo «" + campo + "» del catálogo " + causa, "tabla " + c.nombreTabla);
  };
  SQLite::Statement columnas(db, "SELECT name, \"notnull\", dflt_value, pk FROM pragma_table_xinfo(?) WHERE cid > 0");
  columnas.bind(1, c.nombreTabla);
  while (columnas.executeStep()) {
    const std::string campo = columnas.getColumn(0).getString();
    const std::string porDefecto =
        columnas.getColumn(2).isNull() ? "" : core::asciiLower(columnas.getColumn(2).getString());
    if (columnas.getColumn(3).getInt() != 0) throw falla(campo, "hace de su columna una clave");
    if (columnas.getColumn(1).getInt() != 0 && columnas.getColumn(2).isNull())
      throw falla(campo, "exige un valor a su columna sin darle ninguno");
    if (porDefecto.starts_with("current_")) throw falla(campo, "da a su columna el momento de la escritura");
  }
  indices.executeStep();
  if (indices.getColumn(0).getInt() != 0) {
    throw core::FileError("Los tipos de los campos del catálogo hacen única alguna columna", "tabla " + c.nombreTabla);
  }
}

// What a new table needs of its rows before it is made: a first record to take its columns from,
// each of its fields with a type. Returns those fields.
const std::vector<std::string>& camposDeTablaNueva(const CargaTabla& c, const FilasTabla& filas) {
  if (filas.registros.empty()) {
    throw core::FileError("No hay registros de los que tomar las columnas", "tabla " + c.nombreTabla);
  }
  const std::vector<std::string>& campos = filas.ordenes[filas.registros[0].orden];
  for (const std::string& nombre : campos) {
    if (!filas.tipos.contains(nombre)) {
      throw core::FileError("El campo «" + nombre + "» del catálogo no tiene tipo", "tabla " + c.nombreTabla);
    }
  }
  return campos;
}

void crearTabla(SQLite::Database& db, const CargaTabla& c, const FilasTabla& filas) {
  const std::string tabla = q(c.nombreTabla);
  const std::vector<std::string>& campos = camposDeTablaNueva(c, filas);
  // One statement: each statement that changes a table's columns reads the file's whole schema again.
  std::string sql = "CREATE TABLE " + tabla + " (" + q("ID") + " INTEGER PRIMARY KEY";
  if (c.nombreTablaRelacion) {
    sql += ", " + q(c.nombreCampoRelacion) + " INTEGER";
    if (c.nombreTablaRelacion2) sql += ", " + q(c.nombreCampoRelacion2) + " INTEGER";
  }
  const bool hayRelacion = c.nombreTablaRelacion.has_value();
  for (const std::string& nombre : campos) {
    if (hayRelacion &&
        (nombre == c.nombreCampoRelacion || (c.nombreTablaRelacion2 && nombre == c.nombreCampoRelacion2))) {
      continue;
    }
    sql += ", " + q(nombre) + " " + filas.tipos[nombre].get<std::string>();
  }
  if (c.nombreTablaRelacion) {
    sql += ", FOREIGN KEY(" + q(c.nombreCampoRelacion) + ") REFERENCES " + q(*c.nombreTablaRelacion) + "(" + q("ID") + ")";
    if (c.nombreTablaRelacion2) {
      sql += ", FOREIGN KEY(" + q(c.nombreCampoRelacion2) + ") REFERENCES " + q(*c.nombreTablaRelacion2) + "(" +
             q("ID") + ")";
    }
  }
  sql += ")";
  db.exec(sql);
  compruebaColumnasAnadidas(db, c);
}

// The readers select a table's rows by its relation columns and by the columns they search: each
// gets an index, made once the rows are in (one sort instead of one index update per row). Without
// one, each of those queries reads the whole table. A searched column the server's records do not
// give is left without one: the table is as the server sent it, and what reads it finds that out.
void crearIndices(SQLite::Database& db, const CargaTabla& c) {
  std::vector<std::string> campos;
  if (c.nombreTablaRelacion) {
    campos.push_back(c.nombreCampoRelacion);
    if (c.nombreTablaRelacion2) campos.push_back(c.nombreCampoRelacion2);
  }
  if (!c.camposBuscados.empty()) {
    std::vector<std::string> columnas;
    SQLite::Statement info(db, "SELECT name FROM pragma_table_info(?)");
    info.bind(1, c.nombreTabla);
    while (info.executeStep()) columnas.push_back(info.getColumn(0).getString());
    for (const std::string& campo : c.camposBuscados) {
      if (std::find(columnas.begin(), columnas.end(), campo) != columnas.end() &&
          std::find(campos.begin(), campos.end(), campo) == campos.end())
        campos.push_back(campo);
    }
  }
  for (const std::string& campo : campos) db.exec(indiceRelacion(c.nombreTabla, campo));
}

// The indexed columns of an index of the staged file ("nuevo"), quoted, with their collation and
// order. Only plain columns are taken: an expression or the rowid has no name to check.
std::string columnasIndice(SQLite::Database& db, const std::string& indice,
                           const std::function<core::FileError(const std::string&)>& falla) {
  SQLite::Statement s(
      db, "SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?, 'nuevo') WHERE key=1 ORDER BY seqno");
  s.bind(1, indice);
  std::string lista;
  while (s.executeStep()) {
    const std::string nombre = s.getColumn(1).isNull() ? "" : s.getColumn(1).getString();
    if (s.getColumn(0).getInt() < 0 || !esPalabraSql(nombre)) {
      throw falla("tiene el índice «" + indice + "» sobre algo que no es una columna");
    }
    std::string columna = q(nombre);
    const std::string coleccion = s.getColumn(3).isNull() ? "BINARY" : s.getColumn(3).getString();
    // SQLite's own collations; any other would be a function of the file's maker.
    if (coleccion == "NOCASE" || coleccion == "RTRIM") {
      columna += " COLLATE " + coleccion;
    } else if (coleccion != "BINARY") {
      throw falla("tiene el índice «" + indice + "» con la colación desconocida «" + coleccion + "»");
    }
    if (s.getColumn(2).getInt() != 0) columna += " DESC";
    lista += (lista.empty() ? "" : ", ") + columna;
  }
  if (lista.empty()) throw falla("tiene el índice «" + indice + "» sin columnas");
  return lista;
}

// What a reference does on update or delete, as SQLite reports it; the closed set of the grammar.
std::string accionReferencia(const std::string& accion,
                             const std::function<core::FileError(const std::string&)>& falla) {
  static constexpr std::string_view kAcciones[] = {"NO ACTION", "RESTRICT", "SET NULL", "SET DEFAULT", "CASCADE"};
  if (std::find(std::begin(kAcciones), std::end(kAcciones), accion) == std::end(kAcciones)) {
    throw falla("tiene una referencia con la acción desconocida «" + accion + "»");
  }
  return accion;
}

// Reads table `t` of the staged file attached as "nuevo" and writes its declaration. A table whose
// parts cannot be written as checked, quoted names (a name that is not a plain SQL word, a type that
// is not a plain SQL type, a default or computed value, an index on an expression or with a
// condition, a reference outside the catalogue) is a core::FileError naming the file.
Declaracion declaracionTabla(SQLite::Database& db, std::string_view t, const std::filesystem::path& origen) {
  const std::string tabla(t);
  const std::function<core::FileError(const std::string&)> falla = [&](const std::string& causa) {
    return core::FileError("La tabla «" + tabla + "» del catálogo nuevo " + causa, origen.string());
  };
  {
    SQLite::Statement existe(db, "SELECT 1 FROM nuevo.sqlite_master WHERE type='table' AND name=?");
    existe.bind(1, tabla);
    if (!existe.executeStep()) {
      throw core::FileError("El catálogo nuevo no tiene la tabla «" + tabla + "»", origen.string());
    }
  }
  Declaracion d{.tabla = tabla};
  std::vector<std::string> partes;
  std::vector<std::pair<int, std::string>> clave;
  SQLite::Statement columnas(
      db, "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?, 'nuevo') ORDER BY cid");
  columnas.bind(1, tabla);
  while (columnas.executeStep()) {
    const std::string nombre = columnas.getColumn(0).getString();
    const std::string tipo = columnas.getColumn(1).getString();
    if (!esPalabraSql(nombre)) throw falla("tiene la columna «" + nombre + "», que no es un nombre de columna válido");
    if (!tipo.empty() && !esTipoSql(tipo)) {
      throw falla("declara la columna «" + nombre + "» con el tipo «" + tipo + "», que no es un tipo SQL válido");
    }
    if (!columnas.getColumn(3).isNull()) throw falla("da un valor por defecto a la columna «" + nombre + "»");
    if (columnas.getColumn(5).getInt() != 0) throw falla("tiene la columna calculada u oculta «" + nombre + "»");
    std::string parte = q(nombre);
    if (!tipo.empty()) parte += " " + tipo;
    if (columnas.getColumn(2).getInt() != 0) parte += " NOT NULL";
    partes.push_back(std::move(parte));
    if (const int posicion = columnas.getColumn(4).getInt(); posicion > 0) clave.emplace_back(posicion, nombre);
  }
  if (partes.empty()) throw falla("no tiene columnas");
  if (!clave.empty()) {
    // An INTEGER column alone as the key stays the row's id, as in the declaration it came from.
    std::sort(clave.begin(), clave.end());
    std::string lista;
    for (const auto& [posicion, nombre] : clave) lista += (lista.empty() ? "" : ", ") + q(nombre);
    partes.push_back("PRIMARY KEY (" + lista + ")");
  }
  SQLite::Statement indices(
      db, "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?, 'nuevo') ORDER BY name");
  indices.bind(1, tabla);
  while (indices.executeStep()) {
    const std::string nombre = indices.getColumn(0).getString();
    const std::string procedencia = indices.getColumn(2).getString();
    if (procedencia == "pk") {  // the key above
      d.indicesPropios = true;
      continue;
    }
    if (indices.getColumn(3).getInt() != 0) throw falla("tiene el índice parcial «" + nombre + "»");
    const std::string lista = columnasIndice(db, nombre, falla);
    if (procedencia == "u") {
      partes.push_back("UNIQUE (" + lista + ")");
      d.indicesPropios = true;
      continue;
    }
    if (!esPalabraSql(nombre)) throw falla("tiene el índice «" + nombre + "», que no es un nombre válido");
    d.indices.push_back(
        std::string(indices.getColumn(1).getInt() != 0 ? "CREATE UNIQUE INDEX main." : "CREATE INDEX main.") +
        q(nombre) + " ON " + q(tabla) + " (" + lista + ")");
  }
  SQLite::Statement referencias(
      db,
      "SELECT id, \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(?, 'nuevo') "
      "ORDER BY id DESC, seq");
  referencias.bind(1, tabla);
  struct Referencia {
    std::string destino{}, desde{}, hacia{}, alActualizar{}, alBorrar{};
    bool conColumnas = true;
  };
  // SQLite numbers the references from the last declared: written from the highest, they keep
  // their numbers.
  std::vector<std::pair<int, Referencia>> porId;
  while (referencias.executeStep()) {
    const int id = referencias.getColumn(0).getInt();
    const std::string destino = referencias.getColumn(1).getString();
    const std::string desde = referencias.getColumn(2).getString();
    if (!esTablaCatalogo(destino)) throw falla("hace referencia a la tabla «" + destino + "», que no es del catálogo");
    if (!esPalabraSql(desde))
      throw falla("hace referencia desde «" + desde + "», que no es un nombre de columna válido");
    const bool conColumna = !referencias.getColumn(3).isNull();
    const std::string hacia = conColumna ? referencias.getColumn(3).getString() : "";
    if (conColumna && !esPalabraSql(hacia)) {
      throw falla("hace referencia a «" + hacia + "», que no es un nombre de columna válido");
    }
    if (porId.empty() || porId.back().first != id) {
      porId.emplace_back(id, Referencia{.destino = destino,
                                        .alActualizar = accionReferencia(referencias.getColumn(4).getString(), falla),
                                        .alBorrar = accionReferencia(referencias.getColumn(5).getString(), falla),
                                        .conColumnas = conColumna});
    }
    Referencia& r = porId.back().second;
    r.desde += (r.desde.empty() ? "" : ", ") + q(desde);
    if (conColumna) r.hacia += (r.hacia.empty() ? "" : ", ") + q(hacia);
  }
  for (const auto& [id, r] : porId) {
    std::string parte = "FOREIGN KEY (" + r.desde + ") REFERENCES " + q(r.destino);
    if (r.conColumnas) parte += "(" + r.hacia + ")";
    if (r.alActualizar != "NO ACTION") parte += " ON UPDATE " + r.alActualizar;
    if (r.alBorrar != "NO ACTION") parte += " ON DELETE " + r.alBorrar;
    partes.push_back(std::move(parte));
  }
  d.crear = "CREATE TABLE main." + q(tabla) + " (";
  for (std::size_t i = 0; i < partes.size(); ++i) d.crear += (i ? ", " : "") + partes[i];
  d.crear += ")";
  return d;
}

// An insert statement bound from texts it does not own, with their lengths: SQLiteCpp binds a
// text uncopied only up to its first NUL, and a row's texts lie in one block (FilasTabla). Its
// failures are SQLiteCpp's, with SQLite's messages.
class Insercion {
 public:
  Insercion(SQLite::Database& db, const std::string& sql) : db_(db.getHandle()) {
    const int resultado = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &sentencia_, nullptr);
    if (resultado != SQLITE_OK) {
      sqlite3_finalize(sentencia_);
      throw SQLite::Exception(db_, resultado);
    }
  }
  Insercion(const Insercion&) = delete;
  Insercion& operator=(const Insercion&) = delete;
  ~Insercion() { sqlite3_finalize(sentencia_); }

  void vinculaEntero(int posicion, std::int64_t valor) {
    comprueba(sqlite3_bind_int64(sentencia_, posicion, valor));
  }
  // The text must stay as it is until the statement runs.
  void vinculaTexto(int posicion, std::string_view texto) {
    if (texto.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
      throw SQLite::Exception("string or blob too big", SQLITE_TOOBIG);
    comprueba(sqlite3_bind_text(sentencia_, posicion, texto.data(), static_cast<int>(texto.size()), SQLITE_STATIC));
  }
  void ejecuta() {
    const int resultado = sqlite3_step(sentencia_);
    if (resultado == SQLITE_DONE) {
      sqlite3_reset(sentencia_);
      return;
    }
    // Made before the reset, which may put another message in its place.
    SQLite::Exception fallo(db_, resultado);
    sqlite3_reset(sentencia_);
    throw fallo;
  }

 private:
  void comprueba(int resultado) const {
    if (resultado != SQLITE_OK) throw SQLite::Exception(db_, resultado);
  }

  sqlite3* db_;
  sqlite3_stmt* sentencia_ = nullptr;
};

// Whether SQLite's quick check of the database `esquema` finds nothing: every page of the file
// belongs to one tree or to the free list, every tree and record is well formed, no NOT NULL
// column holds a null. It leaves out what the full check adds, whether each index holds its
// table's rows: the swap copies the staged tables' rows and builds the catalogue's indexes anew
// from them (but those a declaration makes, checked whole by integroTabla), and it leaves the
// host's tables as they are.
bool integro(SQLite::Database& db, std::string_view esquema) {
  SQLite::Statement comprobacion(db, "PRAGMA " + std::string(esquema) + ".quick_check(1)");
  return comprobacion.executeStep() && comprobacion.getColumn(0).getString() == "ok";
}

// Whether SQLite's full check of the table `tabla` of `esquema` and its indexes finds nothing.
bool integroTabla(SQLite::Database& db, std::string_view esquema, std::string_view tabla) {
  SQLite::Statement comprobacion(db, "PRAGMA " + std::string(esquema) + ".integrity_check(" + q(tabla) + ")");
  return comprobacion.executeStep() && comprobacion.getColumn(0).getString() == "ok";
}

// `unHilo`: the connection is used by one thread at a time, so SQLite need not lock it for every call.
SQLite::Database abrirEscritura(const std::filesystem::path& ruta, bool unHilo = false) {
  try {
    SQLite::Database db(ruta.string(),
                        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | (unHilo ? SQLite::OPEN_NOMUTEX : 0));
    db.setBusyTimeout(static_cast<int>(kEsperaBloqueo.count()));
    return db;
  } catch (const SQLite::Exception& e) {
    throw core::FileError("No se puede abrir la base de datos del catálogo: " + std::string(e.what()), ruta.string());
  }
}

}  // namespace

std::string nombreIndiceRelacion(std::string_view tabla, std::string_view campo) {
  return "indice_" + std::string(tabla) + "_" + std::string(campo);
}

std::optional<std::string> textoAlmacenado(const core::Json& v) {
  switch (v.type()) {
    case core::Json::value_t::string:
      return v.get<std::string>();
    case core::Json::value_t::number_integer:
      return std::to_string(v.get<std::int64_t>());
    case core::Json::value_t::number_unsigned:
      return std::to_string(v.get<std::uint64_t>());
    case core::Json::value_t::number_float:
      return core::num::textoHost(v.get<double>());
    case core::Json::value_t::boolean:
      return v.get<bool>() ? "True" : "False";
    case core::Json::value_t::null:
      return "None";
    default:
      return std::nullopt;
  }
}

bool esNombreCampo(std::string_view nombre) { return esPalabraSql(nombre) && nombre != "ID"; }

void cargarDatosTabla(const std::filesystem::path& ruta, const CargaTabla& c, bool provisional) {
  comprobarDestino(c);
  comprobarRegistros(c);
  cargarFilasTabla(ruta, c, filasDe(c), provisional);
}

namespace {

// What cargarFilasTabla checks before the file is opened.
void comprobarFilas(const CargaTabla& c, const FilasTabla& filas) {
  comprobarDestino(c);
  for (const std::vector<std::string>& orden : filas.ordenes) {
    for (const std::string& nombre : orden) {
      if (!esNombreCampo(nombre)) {
        throw core::InternalError("cargarFilasTabla: el campo «" + nombre + "» no se ha comprobado");
      }
    }
  }
  comprobarTipos(c, filas);
}

// A file that only stages tables: its writes are not synced, and its journal is kept in memory.
void comoProvisional(SQLite::Database& db) {
  db.exec("PRAGMA synchronous=OFF");
  db.exec("PRAGMA journal_mode=MEMORY");
}

// SQLite's failure, as the cause of a message: where the disk refused the file (full, failing, not
// writable) the system's reason in the user's words, SQLite's own text otherwise (what it refused of
// the records).
core::Mensaje motivoSqlite(const SQLite::Exception& e) {
  switch (e.getErrorCode()) {
    case SQLITE_FULL:
      return core::mensajeMotivoSistema(std::make_error_code(std::errc::no_space_on_device));
    case SQLITE_IOERR:
      return core::mensajeMotivoSistema(std::make_error_code(std::errc::io_error));
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return core::mensajeMotivoSistema(std::make_error_code(std::errc::permission_denied));
    default:
      return core::Mensaje(e.what());
  }
}

// The checked rows of `filas` into the table of `c` on the open file `ruta`, in one transaction. A
// failure names `nombrado` (empty: `ruta`).
void cargarEn(SQLite::Database& db, const std::filesystem::path& ruta, const CargaTabla& c, const FilasTabla& filas,
              const std::filesystem::path& nombrado = {}) {
  const std::string tabla = q(c.nombreTabla);
  try {
    SQLite::Transaction transaccion(db);
    const bool nueva = !existeTabla(db, c.nombreTabla);
    if (nueva) crearTabla(db, c, filas);
    // Records of one table mostly share their field order: one statement per run of equal orders.
    std::optional<Insercion> insercion;
    std::size_t ordenPrevio = 0;
    for (std::size_t i = 0; i < filas.registros.size(); ++i) {
      const FilasTabla::Registro& registro = filas.registros[i];
      const std::vector<std::string>& columnas = filas.ordenes[registro.orden];
      if (!insercion || registro.orden != ordenPrevio) {
        std::string sql = "INSERT INTO " + tabla + " (" + q("ID");
        for (const std::string& columna : columnas) sql += ", " + q(columna);
        sql += ") VALUES (?";
        for (std::size_t k = 0; k < columnas.size(); ++k) sql += ", ?";
        sql += ")";
        insercion.reset();
        try {
          insercion.emplace(db, sql);
        } catch (const SQLite::Exception& e) {
          throw core::FileError("El registro " + std::to_string(i) + " no cabe en la tabla: " + e.what(),
                                "tabla " + c.nombreTabla);
        }
        ordenPrevio = registro.orden;
      }
      insercion->vinculaEntero(1, registro.pk);
      for (std::size_t k = 0; k < columnas.size(); ++k)
        insercion->vinculaTexto(static_cast<int>(k) + 2, filas.valor(registro.primerValor + k));
      try {
        insercion->ejecuta();
      } catch (const SQLite::Exception& e) {
        throw core::FileError("No se puede guardar el registro de pk " + textoPk(registro) + ": " + e.what(),
                              "tabla " + c.nombreTabla);
      }
    }
    insercion.reset();
    if (nueva) crearIndices(db, c);
    transaccion.commit();
  } catch (const SQLite::Exception& e) {
    throw core::FileError(core::Mensaje(core::traducible("No se puede cargar la tabla «%s» del catálogo: %s"),
                                        {c.nombreTabla, motivoSqlite(e)}),
                          (nombrado.empty() ? ruta : nombrado).string());
  }
}

}  // namespace

void cargarFilasTabla(const std::filesystem::path& ruta, const CargaTabla& c, const FilasTabla& filas,
                      bool provisional) {
  comprobarFilas(c, filas);
  SQLite::Database db = abrirEscritura(ruta);
  if (provisional) comoProvisional(db);
  cargarEn(db, ruta, c, filas);
}

CargaProvisional::CargaProvisional(const std::filesystem::path& ruta, std::filesystem::path nombrado)
    : ruta_(ruta),
      nombrado_(std::move(nombrado)),
      db_(std::make_unique<SQLite::Database>(abrirEscritura(ruta, /*unHilo=*/true))) {
  try {
    comoProvisional(*db_);
  } catch (const SQLite::Exception& e) {
    throw core::FileError("No se puede abrir la base de datos del catálogo: " + std::string(e.what()), ruta.string());
  }
}

CargaProvisional::~CargaProvisional() = default;

void CargaProvisional::cargar(const CargaTabla& destino, const FilasTabla& filas) {
  comprobarFilas(destino, filas);
  cargarEn(*db_, ruta_, destino, filas, nombrado_);
}

bool CargaProvisional::pasaComprobaciones(const CargaTabla& destino, const FilasTabla& filas) const noexcept {
  try {
    comprobarFilas(destino, filas);
    camposDeTablaNueva(destino, filas);
    return true;
  } catch (...) {
    return false;
  }
}

namespace {

// The text encoding of a connection's main file, as SQLite names it: one of three words, put into
// statements as they are.
std::string codificacionDe(SQLite::Database& db) {
  std::string codificacion = db.execAndGet("PRAGMA main.encoding").getString();
  if (codificacion != "UTF-8" && codificacion != "UTF-16le" && codificacion != "UTF-16be") {
    throw core::InternalError("catalog::codificacionDe: SQLite da la codificación «" + codificacion + "»");
  }
  return codificacion;
}

using Sentencia = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
Sentencia prepara(SQLite::Database& db, const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  const int resultado = sqlite3_prepare_v2(db.getHandle(), sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
  Sentencia sentencia(s, &sqlite3_finalize);
  if (resultado != SQLITE_OK) throw SQLite::Exception(db.getHandle(), resultado);
  return sentencia;
}

// Writes the tables `tablas` of the SQLite file `origen` into the fresh file `copia`, in the text
// encoding `codificacion`: declared as the swap declares them (declaracionTabla), their rows copied
// value by value (each text put in that encoding), their indexes made, in one transaction. SQLite
// attaches to a connection only a file of the connection's encoding: a staged catalogue of another
// encoding than the live file's (a host may keep its database in UTF-16) is swapped in so.
void copiaEnCodificacion(const std::filesystem::path& origen, const std::filesystem::path& copia,
                         const std::string& codificacion, std::span<const std::string_view> tablas) {
  // The staged file read through a connection of its own encoding, as the swap reads it.
  SQLite::Database lectura(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
  {
    SQLite::Database solo(origen.string(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
    lectura.exec("PRAGMA encoding = '" + codificacionDe(solo) + "'");
  }
  SQLite::Statement adjuntar(lectura, "ATTACH DATABASE ? AS nuevo");
  adjuntar.bind(1, origen.string());
  adjuntar.exec();
  SQLite::Database escritura = abrirEscritura(copia, /*unHilo=*/true);
  comoProvisional(escritura);
  escritura.exec("PRAGMA encoding = '" + codificacion + "'");
  SQLite::Transaction transaccion(escritura);
  for (std::string_view t : tablas) {
    const Declaracion d = declaracionTabla(lectura, t, origen);
    escritura.exec(d.crear);
    const Sentencia filas = prepara(lectura, "SELECT * FROM nuevo." + q(d.tabla));
    const int columnas = sqlite3_column_count(filas.get());
    std::string marcas;
    for (int i = 0; i < columnas; ++i) marcas += i ? ", ?" : "?";
    const Sentencia insercion = prepara(escritura, "INSERT INTO main." + q(d.tabla) + " VALUES (" + marcas + ")");
    int paso = SQLITE_ROW;
    while ((paso = sqlite3_step(filas.get())) == SQLITE_ROW) {
      for (int i = 0; i < columnas; ++i) {
        const int vinculo = sqlite3_bind_value(insercion.get(), i + 1, sqlite3_column_value(filas.get(), i));
        if (vinculo != SQLITE_OK) throw SQLite::Exception(escritura.getHandle(), vinculo);
      }
      if (const int hecho = sqlite3_step(insercion.get()); hecho != SQLITE_DONE)
        throw SQLite::Exception(escritura.getHandle(), hecho);
      sqlite3_reset(insercion.get());
    }
    if (paso != SQLITE_DONE) throw SQLite::Exception(lectura.getHandle(), paso);
    for (const std::string& indice : d.indices) escritura.exec(indice);
  }
  transaccion.commit();
}

}  // namespace

// reemplazarTablas in its two sides: `compruebaOrigen` reads only the staged file (attached as
// "nuevo"): it writes each table's declaration and runs SQLite's check of the staged file;
// `escribe` makes the swap in the live file, in one transaction it checks and commits.
struct Sustitucion {
  std::filesystem::path destino, origen;
  std::vector<Declaracion> declaraciones{};
  // The staged file copied in the live file's text encoding, where it has another: the file
  // attached in its place.
  std::optional<ArchivoProvisional> copia{};
  // Set to stop the staged file's checks where they are (SQLite's progress handler).
  std::atomic<bool> parar = false;

  core::FileError falla(const SQLite::Exception& e) const {
    return core::FileError("No se puede sustituir el catálogo: " + std::string(e.what()), destino.string());
  }

  static void compruebaNombres(std::span<const std::string_view> tablas) {
    for (std::string_view t : tablas) {
      if (!esTablaCatalogo(t)) {
        throw core::InternalError("reemplazarTablas: «" + std::string(t) + "» no es una tabla del catálogo");
      }
    }
  }

  // `db` with the staged file attached as "nuevo".
  void adjunta(SQLite::Database& db) const {
    SQLite::Statement adjuntar(db, "ATTACH DATABASE ? AS nuevo");
    adjuntar.bind(1, (copia ? copia->ruta() : origen).string());
    adjuntar.exec();
  }

  // Every declaration is built and checked before the first statement touches the live file.
  void compruebaOrigen(SQLite::Database& db, std::span<const std::string_view> tablas) {
    try {
      declaraciones.clear();
      for (std::string_view t : tablas) declaraciones.push_back(declaracionTabla(db, t, origen));
      const auto integra = [&](const Declaracion& d) { return !d.indicesPropios || integroTabla(db, "nuevo", d.tabla); };
      if (!integro(db, "nuevo") || !std::all_of(declaraciones.begin(), declaraciones.end(), integra)) {
        throw core::FileError("El catálogo nuevo está dañado: no pasa la comprobación de integridad de SQLite",
                              origen.string());
      }
    } catch (const SQLite::Exception& e) {
      throw falla(e);
    }
  }

  // The live file opened for the swap, with the staged file attached: first copied, beside the live
  // file, in the live file's text encoding where it has another (the tables `tablas`). Written in
  // place by SQLite: a write-protected file is refused as the safe write refuses one.
  SQLite::Database abreDestino(std::span<const std::string_view> tablas) {
    core::compruebaReemplazable(destino);
    SQLite::Database db = abrirEscritura(destino, /*unHilo=*/true);
    try {
      const std::string codificacion = codificacionDe(db);
      if (!copia) {
        SQLite::Database provisional(origen.string(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
        if (codificacionDe(provisional) != codificacion) {
          copia.emplace(destino);
          copiaEnCodificacion(origen, copia->ruta(), codificacion, tablas);
        }
      }
      adjunta(db);
    } catch (const SQLite::Exception& e) {
      throw falla(e);
    }
    return db;
  }

  // The swap of the declared tables in the live file `db`: one transaction, checked before it is
  // committed.
  void escribe(SQLite::Database& db) {
    try {
      // The swap's pages stay in the connection's cache until the commit: spilled to the file
      // midway, they would take it for this connection alone from then on, and keep its readers out
      // for the rest of the swap, where they are kept out only for the commit.
      db.exec("PRAGMA cache_spill = OFF");
      SQLite::Transaction transaccion(db);
      for (const Declaracion& d : declaraciones) {
        const std::string tabla = q(d.tabla);
        db.exec("DROP TABLE IF EXISTS main." + tabla);
        db.exec(d.crear);
        // The new table has the staged one's columns in their order, so every column is copied
        // as it stands; written so, SQLite copies the stored rows whole instead of decoding and
        // encoding each value.
        db.exec("INSERT INTO main." + tabla + " SELECT * FROM nuevo." + tabla);
        // Made once the rows are in; dropping the old table dropped its own.
        for (const std::string& indice : d.indices) db.exec(indice);
        prueba::pasoCambio("tabla");
      }
      // Checked before it is kept: a file that fails (whatever made it so, the host's tables
      // included) is no updated catalogue, and the rollback leaves it as it was.
      if (!integro(db, "main")) {
        throw core::FileError(
            "El catálogo no pasa la comprobación de integridad de SQLite una vez cambiado: se deja como estaba",
            destino.string());
      }
      transaccion.commit();
    } catch (const SQLite::Exception& e) {
      throw falla(e);
    }
    // The new tables are kept: nothing after this may count as a failure of the swap.
    db.tryExec("DETACH DATABASE nuevo");
  }
};

void reemplazarTablas(const std::filesystem::path& destino, const std::filesystem::path& origen,
                      std::span<const std::string_view> tablas) {
  Sustitucion s{.destino = destino, .origen = origen};
  Sustitucion::compruebaNombres(tablas);
  SQLite::Database db = s.abreDestino(tablas);
  s.compruebaOrigen(db, tablas);
  s.escribe(db);
}

struct SustitucionPreparada::Datos : Sustitucion {
  bool comprobada = false;
  bool confirmada = false;
};

SustitucionPreparada::SustitucionPreparada(const std::filesystem::path& destino, const std::filesystem::path& origen,
                                           std::function<void()> alRechazar)
    : datos_(std::make_unique<Datos>()) {
  datos_->destino = destino;
  datos_->origen = origen;
  hecha_ = std::async(std::launch::async, [d = datos_.get(), alRechazar = std::move(alRechazar)] {
    try {
      Sustitucion::compruebaNombres(kTablasCatalogo);
      // A connection of its own that holds the staged file alone: the live one is not opened here.
      SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
      sqlite3_progress_handler(
          db.getHandle(), 1000, [](void* p) { return static_cast<std::atomic<bool>*>(p)->load() ? 1 : 0; }, &d->parar);
      try {
        d->adjunta(db);
      } catch (const SQLite::Exception& e) {
        throw d->falla(e);
      }
      d->compruebaOrigen(db, kTablasCatalogo);
    } catch (...) {
      if (!d->parar && alRechazar) alRechazar();
      throw;
    }
  });
}

SustitucionPreparada::~SustitucionPreparada() {
  if (hecha_.valid()) {
    datos_->parar = true;
    hecha_.wait();
  }
}

const std::filesystem::path& SustitucionPreparada::origen() const noexcept { return datos_->origen; }

void SustitucionPreparada::espera() {
  if (!hecha_.valid()) {
    if (datos_->comprobada) return;
    throw core::InternalError("catalog::SustitucionPreparada::espera: the swap of '" + datos_->origen.string() +
                              "' failed before");
  }
  hecha_.get();
  datos_->comprobada = true;
}

void SustitucionPreparada::confirma() {
  espera();
  if (datos_->confirmada) {
    throw core::InternalError("catalog::SustitucionPreparada::confirma: the swap of '" + datos_->origen.string() +
                              "' was kept before");
  }
  SQLite::Database db = datos_->abreDestino(kTablasCatalogo);
  datos_->escribe(db);
  datos_->confirmada = true;
}

std::vector<std::string> tablasAusentes(const std::filesystem::path& ruta, std::span<const std::string_view> tablas) {
  std::vector<std::string> ausentes;
  try {
    SQLite::Database db(ruta.string(), SQLite::OPEN_READONLY);
    for (std::string_view t : tablas) {
      if (!existeTabla(db, t)) ausentes.emplace_back(t);
    }
  } catch (const SQLite::Exception& e) {
    throw core::FileError("No se puede leer la base de datos del catálogo: " + std::string(e.what()), ruta.string());
  }
  return ausentes;
}

ArchivoProvisional::ArchivoProvisional(const std::filesystem::path& junto)
    : ruta_(core::temporal::creaArchivo(junto.parent_path(), junto.filename().string() + ".nuevo-")) {}

ArchivoProvisional::~ArchivoProvisional() {
  if (conservado_) return;
  std::error_code ec;
  std::filesystem::remove(ruta_, ec);
  for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path otro = ruta_;
    otro += sufijo;
    std::filesystem::remove(otro, ec);
  }
}

CargaTabla versionProvisional(const core::Value& idProveedor) {
  if (!idProveedor.isInt() || idProveedor.isBool()) {
    // The first download that fails finds no catalogue yet, and so no supplier to write it for.
    throw core::FileError(
        "No se puede poner la versión provisional del catálogo: el catálogo no tiene todavía "
        "ningún proveedor");
  }
  CargaTabla c{.nombreTabla = "Norvane_VersionActual",
               .nombreTablaRelacion = "Norvane_Proveedor",
               .nombreCampoRelacion = "proveedor"};
  c.listaCampos = core::Json::array({core::Json{
      {"pk", 1},
      {"fields", core::Json{{"descripcion", ""}, {"proveedor", idProveedor.asInt()}, {"version", 99999999}}},
      {"model", "libreriasNorvaneConCatalan.versionactual"}}});
  c.tipoCampos = core::Json{{"descripcion", "VARCHAR2(1000)"}, {"proveedor", "INTEGER"}, {"version", "NUMBER(5,5)"}};
  return c;
}

void ponVersionProvisional(const std::filesystem::path& catalogo, const core::Value& idProveedor) {
  const CargaTabla version = versionProvisional(idProveedor);
  const ArchivoProvisional provisional(catalogo);
  cargarDatosTabla(provisional.ruta(), version, /*provisional=*/true);
  static constexpr std::string_view kVersion[] = {"Norvane_VersionActual"};
  reemplazarTablas(catalogo, provisional.ruta(), kVersion);
}

}  // namespace catalog
