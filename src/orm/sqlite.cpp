// The SQLite side of the record framework: tables, row writes, reads and registry rebuilds.
#include "orm/sqlite.hpp"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <unordered_set>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "orm/model.hpp"

namespace orm {

using core::Value;

struct SqliteSession::State {
  std::string path;
  std::string key;
  std::optional<SQLite::Database> own;
  SQLite::Database* db = nullptr;
  std::optional<SQLite::Transaction> tx;
  State* previous = nullptr;
};

namespace {

thread_local SqliteSession::State* tActive = nullptr;

// A connection is an operation's or a session's, and sessions are each thread's own: no connection
// is ever used by two threads, and SQLite need not lock one around every call (three calls for
// each text cell a table read takes).
const int kAbrir = SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX;

constexpr int kBusyMs = 5000;
// The host program may hold its own database busy for a while during a row update.
constexpr int kBusyUpdateMs = 50000;

// Runs `work`, turning SQLiteCpp's exceptions into the framework's error with SQLite's codes.
template <class F>
auto guarded(F&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const SQLite::Exception& e) {
    throw SqliteError(e.getErrorCode(), e.getExtendedErrorCode(), e.what());
  }
}

std::string rutaDe(const ClassInfo& cls) {
  const Value& v = cls.setting("rutaBaseDatos");
  if (v.isText() && !v.text().empty()) return v.text();
  if (v.isBytes() && !v.bytesData().empty()) return v.bytesData();
  throw core::InternalError("no database file is set for class " + cls.name() + " (rutaBaseDatos)");
}

// --- texts in the class's encoding ---

enum class Codec { Cp1252, Latin9, Utf8 };

Codec codecOf(const ClassInfo& cls) {
  const Value& v = cls.setting("encoding");
  std::string name = core::asciiLower(v.isText() ? v.text() : v.isBytes() ? v.bytesData() : std::string());
  if (name == "cp1252" || name == "windows-1252") return Codec::Cp1252;
  if (name == "iso-8859-15" || name == "iso8859-15" || name == "latin9" || name == "latin-9") return Codec::Latin9;
  if (name == "utf-8" || name == "utf8") return Codec::Utf8;
  throw core::InternalError("class " + cls.name() + " names an unknown text encoding '" + name + "'");
}

std::string encodeText(Codec c, std::string_view utf8) {
  switch (c) {
    case Codec::Cp1252:
      return core::encodeCp1252(utf8, core::OnError::Strict);
    case Codec::Latin9:
      return core::encodeLatin9(utf8, core::OnError::Strict);
    case Codec::Utf8:
      return core::sanitizeUtf8(utf8, core::OnError::Strict);
  }
  return {};
}

std::string decodeText(Codec c, std::string_view bytes) {
  switch (c) {
    case Codec::Cp1252:
      return core::decodeCp1252(bytes, core::OnError::Strict);
    case Codec::Latin9:
      return core::decodeLatin9(bytes);
    case Codec::Utf8:
      return core::sanitizeUtf8(bytes, core::OnError::Strict);
  }
  return {};
}

// --- values as they are bound ---

// Where a value goes: a written column or update key, a search, or a delete condition. They differ
// only in the boolean: a search compares it with the text a boolean field is stored as.
enum class Use { Write, Search, Delete };

struct Bound {
  enum class Kind { Null, Int, Real, Text } kind = Kind::Null;
  std::int64_t i = 0;
  double d = 0;
  std::string s;
};

Bound bindForm(const Value& v, Use use, Codec c) {
  Bound b;
  switch (v.kind()) {
    case Value::Kind::Null:
      return b;
    case Value::Kind::Bool:
      if (use == Use::Search) {
        b.kind = Bound::Kind::Text;
        b.s = v.asBool() ? "1" : "0";
      } else {
        b.kind = Bound::Kind::Int;
        b.i = v.asBool() ? 1 : 0;
      }
      return b;
    case Value::Kind::Int:
      b.kind = Bound::Kind::Int;
      b.i = v.asInt();
      return b;
    case Value::Kind::Real:
      b.kind = Bound::Kind::Real;
      b.d = redondeoSqlite(v.asReal());
      return b;
    case Value::Kind::Text:
      b.kind = Bound::Kind::Text;
      b.s = encodeText(c, v.text());
      return b;
    case Value::Kind::Bytes:
      // Bytes are taken to be in the class's encoding already; they must read as such.
      b.kind = Bound::Kind::Text;
      b.s = encodeText(c, decodeText(c, v.bytesData()));
      return b;
    case Value::Kind::Date:
      // In the text form a date field reads, so that a stored date comes back.
      b.kind = Bound::Kind::Text;
      b.s = v.date().format();
      return b;
    default:
      b.kind = Bound::Kind::Text;
      b.s = encodeText(c, core::toText(v));
      return b;
  }
}

void bindAll(SQLite::Statement& st, const std::vector<Bound>& values) {
  int i = 1;
  for (const Bound& b : values) {
    switch (b.kind) {
      case Bound::Kind::Null:
        st.bind(i);
        break;
      case Bound::Kind::Int:
        st.bind(i, static_cast<std::int64_t>(b.i));
        break;
      case Bound::Kind::Real:
        st.bind(i, b.d);
        break;
      case Bound::Kind::Text:
        st.bindNoCopy(i, b.s);
        break;
    }
    ++i;
  }
}

// --- connections ---

enum class Open { Existing, Create };

// Sessions and operations meet on the same file whatever way its path is written.
std::string sameFileKey(const std::string& path) {
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(path, ec);
  return ec ? path : abs.lexically_normal().string();
}

SQLite::Database* sessionOn(const std::string& key) {
  for (SqliteSession::State* s = tActive; s; s = s->previous)
    if (s->db && s->key == key) return s->db;
  return nullptr;
}

// The connection of one operation: the live session's on the same file, or one of its own, closed
// when the operation ends. With Open::Existing a missing file is left missing and no connection is
// made (db() is null).
class Connection {
 public:
  Connection(const ClassInfo& cls, Open mode, int busyMs = kBusyMs) {
    std::string path = rutaDe(cls);
    if ((db_ = sessionOn(sameFileKey(path)))) return;
    if (mode == Open::Existing && !std::filesystem::exists(path)) return;
    int flags = kAbrir | (mode == Open::Create ? SQLite::OPEN_CREATE : 0);
    own_.emplace(path, flags, busyMs);
    db_ = &*own_;
  }
  SQLite::Database* db() const noexcept { return db_; }

 private:
  std::optional<SQLite::Database> own_;
  SQLite::Database* db_ = nullptr;
};

// A write: its own transaction, unless the connection is already inside one (a session's), which
// it then joins. Rolled back when left without commit().
class Write {
 public:
  explicit Write(SQLite::Database& db) {
    if (sqlite3_get_autocommit(db.getHandle())) tx_.emplace(db, SQLite::TransactionBehavior::IMMEDIATE);
  }
  void commit() {
    if (tx_) tx_->commit();
  }

 private:
  std::optional<SQLite::Transaction> tx_;
};

bool tableExists(SQLite::Database& db, const std::string& table) {
  SQLite::Statement st(db, std::string(sql::kExisteTabla));
  st.bind(1, table);
  return st.executeStep();
}

std::vector<FilaSqlite> fetchAll(SQLite::Statement& st) {
  std::vector<FilaSqlite> rows;
  const int n = st.getColumnCount();
  while (st.executeStep()) {
    FilaSqlite row;
    row.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(valorCelda(st.getColumn(i)));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<ColumnaSqlite> columnsOf(SQLite::Database& db, const std::string& table) {
  SQLite::Statement st(db, sql::informacionColumnas(table));
  std::vector<ColumnaSqlite> out;
  while (st.executeStep()) {
    ColumnaSqlite c;
    c.posicion = st.getColumn(0).getInt64();
    c.nombre = st.getColumn(1).getString();
    c.tipo = st.getColumn(2).getString();
    c.noNulo = st.getColumn(3).getInt() != 0;
    c.porDefecto = valorCelda(st.getColumn(4));
    if (c.porDefecto.isBytes()) c.porDefecto = Value(c.porDefecto.bytesData());
    c.clave = st.getColumn(5).getInt64();
    out.push_back(std::move(c));
  }
  return out;
}

// --- names ---

// The field and link names of a class, each once, most derived class first.
std::vector<std::string> fieldNames(const ClassInfo& cls) {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const std::string& n : cls.declaredNames())
    if (seen.insert(n).second) out.push_back(n);
  return out;
}

// Refuses, before any statement runs, a column name the record's class does not know: known are
// "id", its fields and links, and the columns of its column map.
class KnownColumns {
 public:
  explicit KnownColumns(const Model& r) : r_(r) {}
  void check(const Kwargs& pairs) {
    for (const auto& [name, v] : pairs) {
      if (name == "id" || r_.cls().isDeclaredName(name)) continue;
      if (!mapped_) {
        mapped_.emplace();
        for (auto& [col, value] : r_.diccionarioTablaSqlite()) mapped_->insert(col);
      }
      if (!mapped_->count(name))
        throw core::KeyError("unknown column '" + name + "' for table '" + r_.nombreTablaSqlite() + "' of class " +
                             r_.cls().name());
    }
  }

 private:
  const Model& r_;
  std::optional<std::unordered_set<std::string>> mapped_;
};

std::vector<std::string> namesOf(const Kwargs& pairs) {
  std::vector<std::string> out;
  out.reserve(pairs.size());
  for (const auto& [n, v] : pairs) out.push_back(n);
  return out;
}

void appendBound(std::vector<Bound>& out, const Kwargs& pairs, Use use, Codec c) {
  for (const auto& [n, v] : pairs) out.push_back(bindForm(v, use, c));
}

// Conditions without a value play no part; a condition of 0, false or "" does.
Kwargs withValues(const Kwargs& pairs) {
  Kwargs out;
  for (const auto& p : pairs)
    if (!p.second.isNull()) out.push_back(p);
  return out;
}

[[noreturn]] void noCondition(const Model& r, std::string_view what) {
  throw core::UserDataError(std::string(what) + " on table '" + r.nombreTablaSqlite() + "' of class " + r.cls().name() +
                            " has no condition with a value");
}

// Classes whose rows are known by name: an update without a key writes nothing for them.
bool keyedByName(const ClassInfo& cls) { return cls.rowsKeyedByName(); }

// The record the class operations take the column map from: the first registered one, or a
// temporary one, deleted again when the operation ends.
class SampleRecord {
 public:
  explicit SampleRecord(const ClassInfo& cls) {
    r_ = cls.objects().first();
    if (!r_) {
      r_ = cls.construct();
      temporary_ = true;
    }
  }
  ~SampleRecord() {
    if (temporary_) r_->delete_();
  }
  SampleRecord(const SampleRecord&) = delete;
  SampleRecord& operator=(const SampleRecord&) = delete;
  Model& operator*() const { return *r_; }
  Model* operator->() const { return r_; }

 private:
  Model* r_ = nullptr;
  bool temporary_ = false;
};

std::string_view alterType(const Member* m) {
  if (!m || m->kind != Member::Kind::Field) return {};
  switch (m->field->kind()) {
    case FieldKind::Float:
    case FieldKind::Integer:
      return "REAL";
    default:
      return "TEXT";
  }
}

// --- rebuilding records from rows ---

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

[[noreturn]] void conversionError(const ClassInfo& cls, const ColumnaSqlite& col, const Value& v, const char* what) {
  throw core::ValueError("column '" + col.nombre + "' of table '" + nombreTablaSqlite(cls) + "': " + core::toRepr(v) +
                         " is not " + what);
}

// A real cut toward zero, when a 64-bit integer holds its whole part: the host's tables may hold
// any real in an integer column, and a cast of one beyond the range is undefined.
std::optional<std::int64_t> wholePart(double d) {
  constexpr double kTwoTo63 = 9223372036854775808.0;           // exact as a double
  if (!(d >= -kTwoTo63 && d < kTwoTo63)) return std::nullopt;  // also nan
  return static_cast<std::int64_t>(std::trunc(d));
}

// A real the integer column cannot take is the user's data, named by where it is stored.
[[noreturn]] void outOfRange(const ClassInfo& cls, const ColumnaSqlite& col, std::size_t row, const Value& v) {
  throw core::ValueError("El valor " + core::toRepr(v) + " de la columna «" + col.nombre + "» (fila " +
                         std::to_string(row) + " de la tabla «" + nombreTablaSqlite(cls) +
                         "») no cabe en un número entero");
}

// `row` counts the table's rows from 1, in reading order.
Value toInteger(const ClassInfo& cls, const ColumnaSqlite& col, std::size_t row, const Value& v, Codec c) {
  if (v.isInt()) return v;
  if (v.isReal()) {
    if (auto n = wholePart(v.asReal())) return Value(*n);
    outOfRange(cls, col, row, v);
  }
  if (v.isBytes())
    if (auto n = core::num::parseInt(decodeText(c, v.bytesData()))) return Value(*n);
  conversionError(cls, col, v, "a whole number");
}

Value toReal(const ClassInfo& cls, const ColumnaSqlite& col, const Value& v, Codec c) {
  if (v.isInt() || v.isReal()) return Value(v.asReal());
  if (v.isBytes())
    if (auto d = core::num::parseReal(decodeText(c, v.bytesData()))) return Value(*d);
  conversionError(cls, col, v, "a number");
}

// How a rebuild converts a column, from its declared type (decided once per table).
enum class Conversion { Integer, Real, Text, Varchar2, LeftOut };

Conversion conversionOf(const std::string& declared) {
  const std::string type = upper(declared);
  if (type == "INTEGER") return Conversion::Integer;
  if (type == "REAL") return Conversion::Real;
  if (type == "TEXT") return Conversion::Text;
  // These two are matched in capitals only, as the host's own tables declare them.
  if (declared.find("NUMBER") != std::string::npos) return Conversion::Real;
  if (declared.find("VARCHAR2") != std::string::npos) return Conversion::Varchar2;
  return Conversion::LeftOut;
}

// The value a stored cell gives a rebuilt record; the text NULL gives no value. Texts are decoded
// straight from the statement's buffer.
Value convertCell(const ClassInfo& cls, const ColumnaSqlite& col, std::size_t row, Conversion how,
                  const SQLite::Column& cell, Codec c) {
  const int type = cell.getType();
  if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
    std::string_view bytes(static_cast<const char*>(cell.getBlob()), static_cast<std::size_t>(cell.getBytes()));
    if (bytes == "NULL") return Value();
    if (how == Conversion::Text || how == Conversion::Varchar2) return Value(decodeText(c, bytes));
  }
  Value v = valorCelda(cell);
  switch (how) {
    case Conversion::Integer:
      return toInteger(cls, col, row, v, c);
    case Conversion::Real:
      return toReal(cls, col, v, c);
    case Conversion::Varchar2:
      if (v.isNull()) conversionError(cls, col, v, "a text");
      return v;
    default:
      return v;
  }
}

}  // namespace

Value valorCelda(const SQLite::Column& celda, TextoCelda texto) {
  switch (celda.getType()) {
    case SQLITE_INTEGER:
      return Value(static_cast<std::int64_t>(celda.getInt64()));
    case SQLITE_FLOAT:
      return Value(celda.getDouble());
    case SQLITE_NULL:
      return Value();
    case SQLITE_TEXT:
      // SQLite turns the text into UTF-8 when its length is asked first, and hands the stored bytes
      // when they are asked first.
      if (texto == TextoCelda::Utf8) return Value(celda.getString());
      [[fallthrough]];
    default: {
      const auto* p = static_cast<const char*>(celda.getBlob());
      const int n = celda.getBytes();
      return Value::bytes(p ? std::string(p, static_cast<std::size_t>(n)) : std::string());
    }
  }
}

// --- sessions ---

SqliteSession::SqliteSession(const ClassInfo& cls, Transaction tx, std::chrono::milliseconds busyTimeout)
    : state_(std::make_unique<State>()) {
  state_->path = rutaDe(cls);
  state_->key = sameFileKey(state_->path);
  guarded([&] {
    state_->db = sessionOn(state_->key);
    // A session that only groups operations does not make a missing file: the operations then
    // run as they would without it (reads find nothing, a write makes the file itself).
    if (!state_->db && tx == Transaction::None && !std::filesystem::exists(state_->path)) return;
    if (!state_->db) {
      state_->own.emplace(state_->path, kAbrir | SQLite::OPEN_CREATE,
                          static_cast<int>(busyTimeout.count()));
      state_->db = &*state_->own;
    }
    if (tx == Transaction::Immediate && state_->db && sqlite3_get_autocommit(state_->db->getHandle()))
      state_->tx.emplace(*state_->db, SQLite::TransactionBehavior::IMMEDIATE);
  });
  state_->previous = tActive;
  tActive = state_.get();
}

SqliteSession::~SqliteSession() {
  // Sessions end in the reverse order of their start (they are scoped objects).
  tActive = state_->previous;
  state_->tx.reset();  // rolls back unless committed
}

void SqliteSession::commit() {
  guarded([&] {
    if (state_->tx) state_->tx->commit();
  });
}

// --- names and statement texts ---

std::string nombreTablaSqlite(const ClassInfo& cls) {
  const Value& n = cls.setting("nombreTabla");
  if (n.isText() && !n.text().empty()) return n.text();
  if (n.isBytes() && !n.bytesData().empty()) return n.bytesData();
  std::string module = cls.moduleName();
  std::replace(module.begin(), module.end(), '.', '_');
  return module + "_" + cls.name();
}

double redondeoSqlite(double x) {
  if (!std::isfinite(x) || x == 0.0) return x;
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 12);
  double out = x;
  std::from_chars(buf, r.ptr, out);
  return out;
}

namespace sql {

std::string identificador(std::string_view nombre) {
  std::string out = "\"";
  for (char c : nombre) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string crearTabla(std::string_view tabla, const std::vector<std::pair<std::string, std::string>>& columnas) {
  std::string s = "CREATE TABLE if not exists " + identificador(tabla) + " (";
  for (const auto& [name, type] : columnas) s += identificador(name) + (type.empty() ? "" : " " + type) + ", ";
  if (!columnas.empty()) s.resize(s.size() - 2);
  return s + ");";
}

std::string anadirColumna(std::string_view tabla, std::string_view columna, std::string_view tipo) {
  std::string s = "ALTER TABLE " + identificador(tabla) + " ADD COLUMN " + identificador(columna);
  if (!tipo.empty()) s += " " + std::string(tipo) + ";";
  return s;
}

std::string eliminarTabla(std::string_view tabla) { return "DROP TABLE if exists " + identificador(tabla) + ";"; }

std::string limpiarTabla(std::string_view tabla) { return "DELETE FROM " + identificador(tabla) + ";"; }

std::string informacionColumnas(std::string_view tabla) { return "PRAGMA table_info(" + identificador(tabla) + ")"; }

namespace {
std::string conditions(const std::vector<std::string>& cols, std::string_view joint) {
  std::string s;
  for (std::size_t i = 0; i < cols.size(); ++i) s += (i ? std::string(joint) : "") + identificador(cols[i]) + " = ? ";
  return s;
}
}  // namespace

std::string insertar(std::string_view tabla, const std::vector<std::string>& columnas) {
  std::string names, marks;
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    names += (i ? ", " : "") + identificador(columnas[i]);
    marks += i ? ", ?" : "?";
  }
  return "INSERT INTO " + identificador(tabla) + " (" + names + ")VALUES (" + marks + ")";
}

std::string actualizar(std::string_view tabla, const std::vector<std::string>& columnas,
                       const std::vector<std::string>& clave) {
  return "UPDATE " + identificador(tabla) + " SET " + conditions(columnas, ", ") + " WHERE " +
         conditions(clave, " AND ");
}

std::string borrar(std::string_view tabla, const std::vector<std::string>& condiciones) {
  return "DELETE FROM " + identificador(tabla) + " WHERE " + conditions(condiciones, " AND ");
}

std::string leerTabla(std::string_view tabla) { return "SELECT * FROM " + identificador(tabla) + ";"; }

std::string leerFilas(std::string_view tabla, const std::vector<std::string>& condiciones) {
  return "SELECT * FROM " + identificador(tabla) + " WHERE " + conditions(condiciones, " AND ");
}

}  // namespace sql

// --- class operations ---

std::vector<ColumnaSqlite> informacionColumnasBaseDeDatos(const ClassInfo& cls) {
  return guarded([&] {
    Connection c(cls, Open::Existing);
    if (!c.db()) return std::vector<ColumnaSqlite>{};
    return columnsOf(*c.db(), nombreTablaSqlite(cls));
  });
}

namespace {
void createTable(SQLite::Database& db, const ClassInfo& cls) {
  std::vector<std::pair<std::string, std::string>> columns{{"id", "INTEGER PRIMARY KEY"}};
  for (const std::string& name : fieldNames(cls)) {
    const Member* m = cls.lookup(name);
    if (!m) continue;
    if (m->kind == Member::Kind::Field)
      columns.emplace_back(name, std::string(alterType(m)));
    else if (m->kind == Member::Kind::Link && m->link->kind() == LinkKind::ForeignKey)
      columns.emplace_back(name, "TEXT");
  }
  db.exec(sql::crearTabla(nombreTablaSqlite(cls), columns));
}
}  // namespace

void crearTablaSqlite(const ClassInfo& cls) {
  guarded([&] {
    Connection c(cls, Open::Create);
    createTable(*c.db(), cls);
  });
}

void crearTablaSqlite(const ClassInfo& cls, const std::vector<std::pair<std::string, std::string>>& columnas) {
  guarded([&] {
    Connection c(cls, Open::Create);
    c.db()->exec(sql::crearTabla(nombreTablaSqlite(cls), columnas));
  });
}

bool crearColumnasTablaSqlite(const ClassInfo& cls, const std::vector<std::string>& excluir) {
  SampleRecord sample(cls);
  const std::string table = nombreTablaSqlite(cls);
  return guarded([&] {
    Connection c(cls, Open::Existing);
    if (!c.db()) throw SqliteError(SQLITE_ERROR, SQLITE_ERROR, "no such table: " + table);
    std::vector<std::string> existing;
    for (const ColumnaSqlite& col : columnsOf(*c.db(), table)) existing.push_back(col.nombre);
    Kwargs map = sample->diccionarioTablaSqlite();
    for (const std::string& name : excluir)
      if (auto it = std::find(existing.begin(), existing.end(), name); it != existing.end()) existing.erase(it);
    if (map.size() == existing.size()) return false;
    bool added = false;
    for (const auto& [name, v] : map) {
      if (std::find(existing.begin(), existing.end(), name) != existing.end()) continue;
      c.db()->exec(sql::anadirColumna(table, name, alterType(cls.lookup(name))));
      existing.push_back(name);
      added = true;
    }
    return added;
  });
}

bool existeTablaSqlite(const ClassInfo& cls) {
  return guarded([&] {
    Connection c(cls, Open::Existing);
    return c.db() && tableExists(*c.db(), nombreTablaSqlite(cls));
  });
}

void eliminarTablaSqlite(const ClassInfo& cls) {
  guarded([&] {
    Connection c(cls, Open::Existing);
    if (!c.db()) return;
    Write w(*c.db());
    c.db()->exec(sql::eliminarTabla(nombreTablaSqlite(cls)));
    w.commit();
  });
}

void limpiarTablaSqlite(const ClassInfo& cls) {
  guarded([&] {
    Connection c(cls, Open::Existing);
    const std::string table = nombreTablaSqlite(cls);
    if (!c.db() || !tableExists(*c.db(), table)) return;
    Write w(*c.db());
    c.db()->exec(sql::limpiarTabla(table));
    w.commit();
  });
}

std::vector<FilaSqlite> leerTablaSqlite(const ClassInfo& cls) {
  return guarded([&] {
    Connection c(cls, Open::Existing);
    const std::string table = nombreTablaSqlite(cls);
    if (!c.db() || !tableExists(*c.db(), table)) return std::vector<FilaSqlite>{};
    SQLite::Statement st(*c.db(), sql::leerTabla(table));
    return fetchAll(st);
  });
}

namespace {
void constructFromMap(const ClassInfo& cls, Kwargs map) {
  if (cls.hasRowConstructor()) {
    try {
      cls.constructFromRow(map);
      return;
    } catch (...) {
      // A row the class's own construction cannot take is built from its pairs instead.
    }
  }
  // A stored row is the record's state: its columns are written once the construction steps have
  // run (a class whose construction takes only some named values is rebuilt all the same), the
  // ones the class declares through their declarations, the others kept as they were stored.
  Model* r = cls.construct();
  for (auto& [name, v] : map) {
    if (name == "id" || cls.resolve(name))
      r->set(name, std::move(v));
    else
      r->setPlain(name, std::move(v));
  }
}
}  // namespace

void generarInstanciasDesdeLaBaseDeDatos(const ClassInfo& cls) {
  cls.reset();
  const Codec codec = codecOf(cls);
  guarded([&] {
    Connection c(cls, Open::Existing);
    const std::string table = nombreTablaSqlite(cls);
    if (!c.db() || !tableExists(*c.db(), table)) return;
    const std::vector<ColumnaSqlite> columns = columnsOf(*c.db(), table);
    std::vector<Conversion> conversions;
    for (const ColumnaSqlite& col : columns) conversions.push_back(conversionOf(col.tipo));
    SQLite::Statement st(*c.db(), sql::leerTabla(table));
    const auto n = static_cast<std::size_t>(st.getColumnCount());
    // Each row becomes a record as soon as it is read: a value that cannot be converted stops the
    // rebuild with the records of the rows before it made; a failing read leaves none.
    try {
      std::size_t row = 0;
      while (st.executeStep()) {
        ++row;
        Kwargs map;
        map.reserve(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
          auto pos = static_cast<std::size_t>(columns[i].posicion);
          if (conversions[i] == Conversion::LeftOut || pos >= n) continue;
          map.emplace_back(columns[i].nombre, convertCell(cls, columns[i], row, conversions[i],
                                                          st.getColumn(static_cast<int>(pos)), codec));
        }
        constructFromMap(cls, std::move(map));
      }
    } catch (const SQLite::Exception&) {
      cls.reset();
      throw;
    }
  });
}

void rellenarTablaSqlite(const ClassInfo& cls, const std::vector<std::string>& nombres) {
  std::vector<Model*> records = cls.objects().all()->snapshot();
  if (records.empty()) return;
  // The fill writes, so its file is made first and then shared by every record's write.
  guarded([&] { Connection made(cls, Open::Create); });
  SqliteSession session(cls);
  for (Model* r : records) {
    SqlArgs args;
    if (nombres.empty()) {
      args.pares = r->diccionarioTablaSqlite();
    } else {
      for (const std::string& n : nombres) args.pares.emplace_back(n, r->value(n));
    }
    r->crearOActualizarInstanciaEnTablaSqlite(args);
  }
}

void imprimeInstanciasClase(const ClassInfo& cls, std::ostream& out, std::string_view separador) {
  Model* first = cls.objects().first();
  if (!first) {
    out << cls.name() << ": Tabla vacía\n";
    return;
  }
  const std::vector<std::string> names = first->getNombresAtributosInstancia();
  for (std::size_t i = 0; i < names.size(); ++i) out << (i ? separador : "") << names[i];
  out << '\n';
  for (Model* r : *cls.objects().all()) {
    bool any = false;
    for (const std::string& n : names) {
      if (n.empty() || !r->hasOwnAttr(n)) continue;
      out << (any ? separador : "") << core::toText(r->ownAttr(n));
      any = true;
    }
    out << '\n';
  }
}

// --- record operations ---

Kwargs Model::getDiccionarioValoresDescriptores() const {
  Kwargs out;
  for (const std::string& name : fieldNames(*cls_)) {
    const Member* m = cls_->lookup(name);
    if (!m || m->kind != Member::Kind::Field) continue;
    Value v = value(name);
    if (m->field->kind() == FieldKind::Boolean) {
      if (v == Value(true))
        v = Value("1");
      else if (v == Value(false))
        v = Value("0");
    }
    out.emplace_back(name, std::move(v));
  }
  return out;
}

Kwargs Model::diccionarioTablaSqlite() const {
  Kwargs map = getDiccionarioValoresDescriptores();
  const Codec codec = codecOf(*cls_);
  for (auto& [name, v] : map) {
    if (v.isBytes()) v = Value(decodeText(codec, v.bytesData()));
    if (v.isNull() || v == Value("")) v = Value("NULL");
  }
  return map;
}

void Model::crearInstanciaEnTablaSqlite(const SqlArgs& args) {
  const Kwargs map = args.empty() ? diccionarioTablaSqlite() : args.diccionario ? *args.diccionario : args.pares;
  const std::string table = nombreTablaSqlite();
  if (map.empty()) throw core::UserDataError("an insert into table '" + table + "' has no column to write");
  KnownColumns(*this).check(map);
  std::vector<Bound> values;
  appendBound(values, map, Use::Write, codecOf(*cls_));
  guarded([&] {
    Connection c(*cls_, Open::Create);
    Write w(*c.db());
    if (!tableExists(*c.db(), table)) createTable(*c.db(), *cls_);
    SQLite::Statement st(*c.db(), sql::insertar(table, namesOf(map)));
    bindAll(st, values);
    st.exec();
    w.commit();
  });
}

void Model::actualizarInstanciaEnTablaSqlite(const SqlArgs& args) {
  Kwargs key = args.diccAtributoABuscar ? *args.diccAtributoABuscar : Kwargs{};
  const Kwargs columns = withValues(args.diccionario ? *args.diccionario : diccionarioTablaSqlite());
  if (key.empty() && !keyedByName(*cls_)) key.emplace_back("id", Value(id_));
  if (key.empty()) return;
  const std::string table = nombreTablaSqlite();
  if (columns.empty()) throw core::UserDataError("an update of table '" + table + "' has no column to write");
  KnownColumns known(*this);
  known.check(columns);
  known.check(key);
  // An absent key value is bound as SQL NULL, which no row equals: such a key updates nothing.
  const Codec codec = codecOf(*cls_);
  std::vector<Bound> values;
  appendBound(values, columns, Use::Write, codec);
  appendBound(values, key, Use::Write, codec);
  guarded([&] {
    Connection c(*cls_, Open::Existing, kBusyUpdateMs);
    if (!c.db()) throw SqliteError(SQLITE_ERROR, SQLITE_ERROR, "no such table: " + table);
    Write w(*c.db());
    SQLite::Statement st(*c.db(), sql::actualizar(table, namesOf(columns), namesOf(key)));
    bindAll(st, values);
    st.exec();
    w.commit();
  });
}

void Model::crearOActualizarEnTransaccion(const SqlArgs& buscar, const SqlArgs& insertar) {
  SqliteSession session(*cls_, SqliteSession::Transaction::Immediate, std::chrono::milliseconds(kBusyUpdateMs));
  if (existeInstanciaEnTablaSqlite(buscar))
    actualizarInstanciaEnTablaSqlite(buscar);
  else
    crearInstanciaEnTablaSqlite(insertar);
  session.commit();
}

void Model::crearOActualizarInstanciaEnTablaSqlite(const SqlArgs& args) {
  if (!args.empty()) return crearOActualizarEnTransaccion(args, args);
  Kwargs map = diccionarioTablaSqlite();
  SqlArgs buscar{map, Kwargs{{"id", Value(id_)}}, {}};
  SqlArgs insertar{std::nullopt, std::nullopt, std::move(map)};
  crearOActualizarEnTransaccion(buscar, insertar);
}

bool Model::existeInstanciaEnTablaSqlite(const SqlArgs& args) const {
  if (args.empty()) return !leerInstanciaEnTablaSqlite(SqlArgs{std::nullopt, Kwargs{{"id", Value(id_)}}, {}}).empty();
  return !leerInstanciaEnTablaSqlite(args).empty();
}

std::vector<FilaSqlite> Model::leerInstanciaEnTablaSqlite(const SqlArgs& args) const {
  const Kwargs search = withValues(args.diccAtributoABuscar ? *args.diccAtributoABuscar : args.pares);
  if (search.empty()) noCondition(*this, "a search");
  KnownColumns(*this).check(search);
  std::vector<Bound> values;
  appendBound(values, search, Use::Search, codecOf(*cls_));
  const std::string table = nombreTablaSqlite();
  return guarded([&] {
    Connection c(*cls_, Open::Existing);
    if (!c.db() || !tableExists(*c.db(), table)) return std::vector<FilaSqlite>{};
    SQLite::Statement st(*c.db(), sql::leerFilas(table, namesOf(search)));
    bindAll(st, values);
    return fetchAll(st);
  });
}

void Model::borrarInstanciaEnTablaSqlite(const Kwargs& condiciones) {
  const Kwargs conds = withValues(condiciones.empty() ? diccionarioTablaSqlite() : condiciones);
  if (conds.empty()) noCondition(*this, "a delete");
  KnownColumns(*this).check(conds);
  std::vector<Bound> values;
  appendBound(values, conds, Use::Delete, codecOf(*cls_));
  const std::string table = nombreTablaSqlite();
  guarded([&] {
    Connection c(*cls_, Open::Existing);
    if (!c.db() || !tableExists(*c.db(), table)) return;
    Write w(*c.db());
    SQLite::Statement st(*c.db(), sql::borrar(table, namesOf(conds)));
    bindAll(st, values);
    st.exec();
    w.commit();
  });
}

}  // namespace orm
