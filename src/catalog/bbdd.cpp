// The catalogue database file: table removal, the catalogue query and the recoding of its values.
#include "catalog/bbdd.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "catalog/registro.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "orm/sqlite.hpp"

namespace catalog {
namespace {

// Whether a text holds only ASCII and the two-byte UTF-8 forms of U+00A0 to U+00FF: valid UTF-8
// that cp1252 holds whole (the accented letters of Spanish and Catalan), which needs no recoding.
bool esLatinoValido(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) continue;
    if (i + 1 >= s.size()) return false;
    const auto siguiente = static_cast<unsigned char>(s[i + 1]);
    const bool latino = (c == 0xC2 && siguiente >= 0xA0 && siguiente <= 0xBF) ||
                        (c == 0xC3 && siguiente >= 0x80 && siguiente <= 0xBF);
    if (!latino) return false;
    ++i;
  }
  return true;
}

// A catalogue table name as a quoted identifier; only names of the list ever get here.
std::string tablaSql(std::string_view tabla) { return orm::sql::identificador(tabla); }

SQLite::Database abrir(const std::filesystem::path& ruta) {
  try {
    // Each connection is used by one thread at a time: SQLite need not lock it for every call.
    SQLite::Database db(ruta.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
    db.setBusyTimeout(static_cast<int>(kEsperaBloqueo.count()));
    return db;
  } catch (const SQLite::Exception& e) {
    throw core::FileError("No se puede abrir la base de datos del catálogo: " + std::string(e.what()), ruta.string());
  }
}

std::vector<std::string> separarColumnas(std::string_view lista) {
  std::vector<std::string> nombres;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t coma = lista.find(',', inicio);
    std::string_view parte = lista.substr(inicio, coma == std::string_view::npos ? std::string_view::npos : coma - inicio);
    while (!parte.empty() && parte.front() == ' ') parte.remove_prefix(1);
    while (!parte.empty() && parte.back() == ' ') parte.remove_suffix(1);
    nombres.emplace_back(parte);
    if (coma == std::string_view::npos) break;
    inicio = coma + 1;
  }
  return nombres;
}

// decodeEncodeDato in place: a value it leaves as it is is not copied.
void recodificar(core::Value& dato, bool* recortado) {
  if (!dato.isText()) return;
  const std::string_view texto = dato.text();
  if (texto == std::string_view("True")) {
    dato = core::Value(true);
  } else if (texto == std::string_view("False")) {
    dato = core::Value(false);
  } else if (texto == std::string_view("None")) {
    dato = core::Value();
  } else if (!esLatinoValido(texto)) {
    bool perdido = false;
    std::string representable = core::keepCp1252(texto, &perdido);
    if (recortado && perdido) *recortado = true;
    dato = core::Value(std::move(representable));
  }
}

// The text form a filter value is bound in.
std::string textoFiltro(const Consulta& c, const core::Value& v, std::string_view argumento) {
  if (v.isText()) return v.text();
  if (v.isInt() && !v.isBool()) return std::to_string(v.asInt());
  throw core::InternalError("consultaDatosTabla: " + std::string(argumento) + " de la tabla «" + c.nombreTabla +
                            "» no es un texto ni un entero: " + core::toRepr(v));
}

}  // namespace

bool esTablaCatalogo(std::string_view nombre) noexcept {
  return std::find(kTablasCatalogo.begin(), kTablasCatalogo.end(), nombre) != kTablasCatalogo.end();
}

void TextosRecortados::registrar() const {
  if (columnas_.empty()) return;
  std::string lista;
  for (const auto& [tabla, columna] : columnas_) {
    if (!lista.empty()) lista += ", ";
    lista += tabla + "." + columna;
  }
  registro().warn("Textos del catálogo con caracteres que no se pueden representar en cp1252, omitidos: {}", lista);
}

struct ConexionCatalogo::Datos {
  std::filesystem::path ruta;
  SQLite::Database db;
  bool unaLectura = false;
  // A table's columns as table_info gives them (none: the file lacks the table).
  std::map<std::string, std::vector<std::string>, std::less<>> columnas{};
  // A prepared query and the columns of its rows, which all its rows share. Declared after the
  // connection: finalized before it closes.
  struct Preparada {
    std::unique_ptr<SQLite::Statement> sentencia;
    std::shared_ptr<const ColumnasCatalogo> columnas;
    // A lookup of one column by whole numbers run again and again (a relation table read per
    // record) is answered from the table read once, its rows grouped by the number each is found
    // by: only in one read transaction, where the file does not change between the lookups.
    int veces = 0;
    bool agrupada = false;
    std::unordered_map<std::int64_t, std::vector<std::vector<core::Value>>> grupos{};
  };
  std::map<std::string, Preparada, std::less<>> sentencias{};

  const std::vector<std::string>& columnasDe(const std::string& tabla) {
    auto it = columnas.find(tabla);
    if (it != columnas.end()) return it->second;
    std::vector<std::string> nombres;
    SQLite::Statement info(db, "PRAGMA table_info(" + tablaSql(tabla) + ")");
    while (info.executeStep()) nombres.push_back(info.getColumn(1).getString());
    return columnas.emplace(tabla, std::move(nombres)).first->second;
  }

  // The prepared statement of a query, unbound and at its start, with the columns of its rows. Its
  // table and columns are checked the first time (a core::FileError naming what the file lacks),
  // and the statement kept by the query's table and names, so that a query run again is neither
  // checked nor written again.
  Preparada& preparada(const Consulta& c) {
    std::string clave;
    clave.reserve(c.nombreTabla.size() + c.nombreCampoFiltro1.size() + c.nombreCampo1.size() + c.nombreCampo2.size() +
                  32);
    for (const std::string* parte : {&c.nombreTabla, &c.nombreCampoFiltro1, &c.nombreCampo1, &c.nombreCampo2}) {
      clave += std::to_string(parte->size());
      clave += ':';
      clave += *parte;
    }
    if (const auto it = sentencias.find(clave); it != sentencias.end()) {
      it->second.sentencia->tryReset();
      it->second.sentencia->clearBindings();
      return it->second;
    }
    const std::vector<std::string>& columnasTabla = columnasDe(c.nombreTabla);
    if (columnasTabla.empty()) {
      throw core::FileError("La base de datos del catálogo no tiene la tabla «" + c.nombreTabla + "»", ruta.string());
    }
    const auto exigeColumna = [&](const std::string& columna) {
      if (std::find(columnasTabla.begin(), columnasTabla.end(), columna) == columnasTabla.end()) {
        throw core::FileError("La tabla «" + c.nombreTabla + "» del catálogo no tiene la columna «" + columna + "»",
                              ruta.string());
      }
    };
    if (!c.nombreCampo1.empty()) exigeColumna(c.nombreCampo1);
    if (!c.nombreCampo2.empty()) exigeColumna(c.nombreCampo2);
    std::vector<std::string> seleccion;
    if (c.nombreCampoFiltro1 == "*") {
      seleccion = columnasTabla;
    } else {
      seleccion = separarColumnas(c.nombreCampoFiltro1);
      for (const std::string& columna : seleccion) exigeColumna(columna);
    }
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < seleccion.size(); ++i) sql += (i ? ", " : "") + orm::sql::identificador(seleccion[i]);
    sql += " FROM " + tablaSql(c.nombreTabla);
    if (!c.nombreCampo1.empty()) {
      sql += " WHERE " + orm::sql::identificador(c.nombreCampo1) + " = ?";
      if (!c.nombreCampo2.empty()) sql += " AND " + orm::sql::identificador(c.nombreCampo2) + " = ?";
    }
    Preparada p{.sentencia = std::make_unique<SQLite::Statement>(db, sql),
                .columnas = std::make_shared<const ColumnasCatalogo>(c.nombreTabla, std::move(seleccion))};
    return sentencias.emplace(std::move(clave), std::move(p)).first->second;
  }

  // Whether the rows one table read yields in rowid order are, for each number, those a lookup of
  // `columna` finds and in its order: a table with rowids, no column that hides the rowid's names,
  // and no index holding the column but one of it alone (a lookup through such an index yields its
  // rows in rowid order, as a read of the whole table does).
  bool agrupable(const std::string& tabla, const std::string& columna) {
    SQLite::Statement tipo(db, "SELECT type, wr FROM pragma_table_list(?) WHERE schema = 'main'");
    tipo.bind(1, tabla);
    if (!tipo.executeStep() || tipo.getColumn(0).getString() != "table" || tipo.getColumn(1).getInt() != 0)
      return false;
    for (const std::string& nombre : columnasDe(tabla)) {
      const std::string n = core::asciiLower(nombre);
      if (n == "rowid" || n == "_rowid_" || n == "oid") return false;
    }
    const std::string buscada = core::asciiLower(columna);
    SQLite::Statement indices(db, "SELECT name FROM pragma_index_list(?)");
    indices.bind(1, tabla);
    while (indices.executeStep()) {
      SQLite::Statement claves(db, "SELECT cid, name FROM pragma_index_xinfo(?) WHERE key = 1");
      claves.bind(1, indices.getColumn(0).getString());
      int total = 0;
      bool conColumna = false;
      while (claves.executeStep()) {
        if (claves.getColumn(0).getInt() < 0 || claves.getColumn(1).isNull()) return false;
        ++total;
        conColumna = conColumna || core::asciiLower(claves.getColumn(1).getString()) == buscada;
      }
      if (conColumna && total != 1) return false;
    }
    return true;
  }

  // The rows of the query's table grouped by the whole number a lookup of its column finds each by.
  // SQLite itself tells which number that is: a row holds number n for a lookup exactly when its
  // column equals the text of n compared as the bound text is (the column's affinity and
  // collation), and no other number's text can then equal it. Returns whether it was done; a
  // failure leaves the lookups to their query, as before.
  bool agrupar(Preparada& p, const Consulta& c) {
    try {
      if (!agrupable(c.nombreTabla, c.nombreCampo1)) return false;
      const std::string k = orm::sql::identificador(c.nombreCampo1);
      std::string sql =
          "SELECT CASE WHEN " + k + " = (CAST(" + k + " AS INTEGER) || '') THEN CAST(" + k + " AS INTEGER) END";
      for (const std::string& columna : p.columnas->nombres) sql += ", " + orm::sql::identificador(columna);
      sql += " FROM " + tablaSql(c.nombreTabla) + " ORDER BY rowid";
      SQLite::Statement q(db, sql);
      const int n = static_cast<int>(p.columnas->nombres.size());
      std::unordered_map<std::int64_t, std::vector<std::vector<core::Value>>> grupos;
      while (q.executeStep()) {
        if (q.getColumn(0).isNull()) continue;
        std::vector<core::Value> fila;
        fila.reserve(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) fila.push_back(orm::valorCelda(q.getColumn(i), orm::TextoCelda::Utf8));
        grupos[q.getColumn(0).getInt64()].push_back(std::move(fila));
      }
      p.grupos = std::move(grupos);
      p.agrupada = true;
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
};

ConexionCatalogo::ConexionCatalogo(const BaseCatalogo& base, bool unaLectura)
    : datos_(std::make_unique<Datos>(Datos{.ruta = base.ruta(), .db = abrir(base.ruta()), .unaLectura = unaLectura})) {
  if (!unaLectura) return;
  try {
    // Deferred: the first query takes the read lock, which the transaction keeps.
    datos_->db.exec("BEGIN");
  } catch (const SQLite::Exception& e) {
    throw core::FileError("No se puede leer la base de datos del catálogo: " + std::string(e.what()), base.ruta().string());
  }
}

ConexionCatalogo::~ConexionCatalogo() {
  datos_->sentencias.clear();
  // Nothing was written: ending the read transaction (when there is one) only releases its lock.
  if (sqlite3_get_autocommit(datos_->db.getHandle()) == 0) datos_->db.tryExec("ROLLBACK");
}

const std::filesystem::path& ConexionCatalogo::ruta() const noexcept { return datos_->ruta; }

BaseCatalogo::BaseCatalogo(std::filesystem::path directorioDoc, std::string_view fabricante)
    : DirectorioBD_(std::move(directorioDoc)),
      ruta_(DirectorioBD_ / "bbdd.dat"),
      directorioImagenes_(DirectorioBD_ / (std::string(fabricante) + "//imagenes")) {}

BaseCatalogo BaseCatalogo::deArchivo(const std::filesystem::path& archivo, std::string_view fabricante) {
  BaseCatalogo base(archivo.parent_path(), fabricante);
  base.ruta_ = archivo;
  return base;
}

void BaseCatalogo::eliminarElementosTabla(std::span<const std::string_view> listaTablas) const {
  SQLite::Database db = abrir(ruta_);
  for (std::string_view nombre : listaTablas) {
    try {
      if (!esTablaCatalogo(nombre)) {
        throw core::InternalError("«" + std::string(nombre) + "» no es una tabla del catálogo");
      }
      db.exec("DROP TABLE " + tablaSql(nombre));
    } catch (const std::exception& e) {
      registro().warn("Exception: {}", e.what());
    }
  }
  // Each drop commits on its own (no transaction is open); a failure to close reaches the caller.
}

std::vector<FilaCatalogo> BaseCatalogo::consultaDatosTabla(const Consulta& c, TextosRecortados* recortados,
                                                         ConexionCatalogo* conexion) const {
  if (!esTablaCatalogo(c.nombreTabla)) {
    throw core::InternalError("consultaDatosTabla: «" + c.nombreTabla + "» no es una tabla del catálogo");
  }
  const std::string bind1 = c.nombreCampo1.empty() ? std::string() : textoFiltro(c, c.valorCampo1, "valorCampo1");
  const std::string bind2 =
      c.nombreCampo1.empty() || c.nombreCampo2.empty() ? std::string() : textoFiltro(c, c.valorCampo2, "valorCampo2");

  std::optional<ConexionCatalogo> propia;
  if (!conexion) {
    conexion = &propia.emplace(*this);
  } else if (conexion->ruta() != ruta_) {
    throw core::InternalError("consultaDatosTabla: la conexión es de otro archivo (" + conexion->ruta().string() +
                              ") que el del catálogo (" + ruta_.string() + ")");
  }
  ConexionCatalogo::Datos& d = *conexion->datos_;
  std::shared_ptr<const ColumnasCatalogo> columnas;
  std::vector<std::vector<core::Value>> filas;
  try {
    ConexionCatalogo::Datos::Preparada& preparada = d.preparada(c);
    columnas = preparada.columnas;
    const bool porNumero = d.unaLectura && !c.nombreCampo1.empty() && c.nombreCampo2.empty() && c.valorCampo1.isInt() &&
                           !c.valorCampo1.isBool();
    // The first lookup runs its query; the next finds the table read once.
    if (porNumero && !preparada.agrupada && ++preparada.veces == 2) d.agrupar(preparada, c);
    // A number no row holds has no group.
    bool respondida = false;
    if (porNumero && preparada.agrupada) {
      if (const auto it = preparada.grupos.find(c.valorCampo1.asInt()); it != preparada.grupos.end())
        filas = it->second;
      respondida = true;
    }
    if (!respondida) {
      SQLite::Statement& q = *preparada.sentencia;
      // Reset when done, whatever happens, so that the reused statement holds no read lock.
      const struct Reinicio {
        SQLite::Statement& s;
        ~Reinicio() { s.tryReset(); }
      } reinicio{q};
      if (!c.nombreCampo1.empty()) {
        q.bind(1, bind1);
        if (!c.nombreCampo2.empty()) q.bind(2, bind2);
      }
      while (q.executeStep()) {
        std::vector<core::Value> fila;
        fila.reserve(columnas->nombres.size());
        for (int i = 0; i < static_cast<int>(columnas->nombres.size()); ++i)
          fila.push_back(orm::valorCelda(q.getColumn(i), orm::TextoCelda::Utf8));
        filas.push_back(std::move(fila));
      }
    }
  } catch (const SQLite::Exception& e) {
    throw core::FileError("No se puede leer la tabla «" + c.nombreTabla + "» del catálogo: " + e.what(), ruta_.string());
  }

  TextosRecortados propios;
  TextosRecortados& anotados = recortados ? *recortados : propios;
  std::vector<FilaCatalogo> resultado;
  resultado.reserve(filas.size());
  for (auto& fila : filas) {
    for (std::size_t i = 0; i < fila.size(); ++i) {
      bool recortado = false;
      try {
        recodificar(fila[i], &recortado);
      } catch (const core::ValueError&) {
        throw core::UserDataError("La columna «" + columnas->nombres[i] + "» de la tabla «" + c.nombreTabla +
                                  "» del catálogo guarda un texto que no es UTF-8 válido");
      }
      if (recortado) anotados.anota(c.nombreTabla, columnas->nombres[i]);
    }
    resultado.emplace_back(columnas, std::move(fila));
  }
  if (!recortados) propios.registrar();
  return resultado;
}

core::Value decodeEncodeDato(const core::Value& dato, bool* recortado) {
  core::Value v = dato;
  recodificar(v, recortado);
  return v;
}

}  // namespace catalog
