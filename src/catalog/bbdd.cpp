// The catalogue database file: table removal, the catalogue query and the recoding of its values.
#include "catalog/bbdd.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "catalog/registro.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "orm/sqlite.hpp"

namespace catalog {
namespace {

bool esAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A catalogue table name as a quoted identifier; only names of the list ever get here.
std::string tablaSql(std::string_view tabla) { return orm::sql::identificador(tabla); }

SQLite::Database abrir(const std::filesystem::path& ruta) {
  try {
    return SQLite::Database(ruta.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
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
  // A table's columns as table_info gives them (none: the file lacks the table).
  std::map<std::string, std::vector<std::string>, std::less<>> columnas{};
  // Declared after the connection: finalized before it closes.
  std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> sentencias{};

  const std::vector<std::string>& columnasDe(const std::string& tabla) {
    auto it = columnas.find(tabla);
    if (it != columnas.end()) return it->second;
    std::vector<std::string> nombres;
    SQLite::Statement info(db, "PRAGMA table_info(" + tablaSql(tabla) + ")");
    while (info.executeStep()) nombres.push_back(info.getColumn(1).getString());
    return columnas.emplace(tabla, std::move(nombres)).first->second;
  }

  // The prepared statement of a text, unbound and at its start.
  SQLite::Statement& sentencia(const std::string& sql) {
    std::unique_ptr<SQLite::Statement>& s = sentencias[sql];
    if (!s) {
      s = std::make_unique<SQLite::Statement>(db, sql);
    } else {
      s->tryReset();
      s->clearBindings();
    }
    return *s;
  }
};

ConexionCatalogo::ConexionCatalogo(const BaseCatalogo& base)
    : datos_(std::make_unique<Datos>(Datos{.ruta = base.ruta(), .db = abrir(base.ruta())})) {}

ConexionCatalogo::~ConexionCatalogo() = default;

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
  std::vector<std::string> seleccion;
  std::vector<std::vector<core::Value>> filas;
  try {
    const std::vector<std::string>& columnasTabla = d.columnasDe(c.nombreTabla);
    if (columnasTabla.empty()) {
      throw core::FileError("La base de datos del catálogo no tiene la tabla «" + c.nombreTabla + "»", ruta_.string());
    }
    const auto exigeColumna = [&](const std::string& columna) {
      if (std::find(columnasTabla.begin(), columnasTabla.end(), columna) == columnasTabla.end()) {
        throw core::FileError("La tabla «" + c.nombreTabla + "» del catálogo no tiene la columna «" + columna + "»",
                              ruta_.string());
      }
    };
    if (!c.nombreCampo1.empty()) exigeColumna(c.nombreCampo1);
    if (!c.nombreCampo2.empty()) exigeColumna(c.nombreCampo2);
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
    // Reset when done, whatever happens, so that the reused statement holds no read lock.
    SQLite::Statement& q = d.sentencia(sql);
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
      fila.reserve(seleccion.size());
      for (int i = 0; i < static_cast<int>(seleccion.size()); ++i)
        fila.push_back(orm::valorCelda(q.getColumn(i), orm::TextoCelda::Utf8));
      filas.push_back(std::move(fila));
    }
  } catch (const SQLite::Exception& e) {
    throw core::FileError("No se puede leer la tabla «" + c.nombreTabla + "» del catálogo: " + e.what(), ruta_.string());
  }

  TextosRecortados propios;
  TextosRecortados& anotados = recortados ? *recortados : propios;
  auto columnas = std::make_shared<const ColumnasCatalogo>(c.nombreTabla, seleccion);
  std::vector<FilaCatalogo> resultado;
  resultado.reserve(filas.size());
  for (auto& fila : filas) {
    for (std::size_t i = 0; i < fila.size(); ++i) {
      bool recortado = false;
      try {
        fila[i] = decodeEncodeDato(fila[i], &recortado);
      } catch (const core::ValueError&) {
        throw core::UserDataError("La columna «" + seleccion[i] + "» de la tabla «" + c.nombreTabla +
                                  "» del catálogo guarda un texto que no es UTF-8 válido");
      }
      if (recortado) anotados.anota(c.nombreTabla, seleccion[i]);
    }
    resultado.emplace_back(columnas, std::move(fila));
  }
  if (!recortados) propios.registrar();
  return resultado;
}

core::Value decodeEncodeDato(const core::Value& dato, bool* recortado) {
  if (!dato.isText()) return dato;
  const std::string& texto = dato.text();
  if (texto == "True") return core::Value(true);
  if (texto == "False") return core::Value(false);
  if (texto == "None") return core::Value();
  if (esAscii(texto)) return dato;
  bool perdido = false;
  std::string representable = core::keepCp1252(texto, &perdido);
  if (recortado && perdido) *recortado = true;
  return core::Value(std::move(representable));
}

}  // namespace catalog
