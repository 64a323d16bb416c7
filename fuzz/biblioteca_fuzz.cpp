// Fuzz target of the library rows from the host's database: a material row, the rows that build
// groups, library walls and wall layers, and the loader of whole tables from a database file. A failed read throws only
// the system's error kinds; a row read builds records whose column maps build the same records again, and a material
// read writes its host row with the values it read.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "check.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model_setup.hpp"
#include "orm/sqlite.hpp"

namespace {

using core::Value;

// The cells of a row, decoded from the input: a kind byte, a length byte and that many bytes.
class Celdas {
 public:
  Celdas(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool quedan() const { return pos_ < size_; }
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  Value siguiente() {
    const std::uint8_t tipo = byte();
    const std::size_t n = std::min<std::size_t>(byte(), size_ - pos_);
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    switch (tipo % 7) {
      case 0:
        return Value();
      case 1:
        return Value(s);
      case 2:
        return Value::bytes(s);
      case 3: {
        std::int64_t i = 0;
        std::memcpy(&i, s.data(), std::min(s.size(), sizeof i));
        return Value(i);
      }
      case 4: {
        double d = 0;
        std::memcpy(&d, s.data(), std::min(s.size(), sizeof d));
        return Value(d);
      }
      case 5:
        return Value(!s.empty() && s[0] & 1);
      default:
        // A number written as text, the way the library holds most of them.
        return Value(std::to_string(static_cast<int>(tipo)) + "," + s);
    }
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A record built from a host row gives back a column map that builds the same record again.
template <class T>
void construyeDeNuevo(Celdas& celdas) {
  const model::bbdd::Tabla& tabla = model::tablaBBDD<T>();
  model::Kwargs fila;
  for (const auto& c : tabla.columnas) fila.emplace_back(std::string(c.columna), celdas.siguiente());
  T* r = nullptr;
  if (!fuzz::reads([&] { r = model::construirDesdeMapa<T>(fila); })) return;
  model::Kwargs escrita;
  fuzz::require(fuzz::reads([&] { escrita = model::bbdd::columnas(*r, tabla); }), "a row read gives its column map");
  T* otra = nullptr;
  fuzz::require(fuzz::reads([&] { otra = model::construirDesdeMapa<T>(escrita); }),
                "a column map written builds a record again");
  const model::Kwargs deNuevo = model::bbdd::columnas(*otra, tabla);
  for (std::size_t i = 0; i < escrita.size(); ++i)
    fuzz::require(fuzz::mismo(escrita[i].second, deNuevo[i].second), "a column reads back the same:",
                  escrita[i].first + " " + core::toRepr(escrita[i].second) + " " + core::toRepr(deNuevo[i].second));
}

void material(Celdas& celdas) {
  core::List fila;
  const std::size_t n = celdas.byte() % 12;
  for (std::size_t i = 0; i < n; ++i) fila.push_back(celdas.siguiente());
  auto* m = orm::make<model::Material>();
  if (!fuzz::reads([&] { m->importarDatosBBDD(Value::makeList(fila)); })) return;
  fuzz::require(m->parent(model::Material::grupo) != nullptr, "a material read has a group");
  Value host;
  if (!fuzz::reads([&] { host = m->exportarAAplicacionTarvo(); })) return;
  const core::List& h = host.list();
  fuzz::require(h.size() == 9, "the host row of a material has nine positions");
  fuzz::require(fuzz::mismo(h[model::bbdd::kEspesorFilaTarvo], m->value(model::Material::espesor)),
                "the host row holds the thickness read", core::toRepr(host));
  fuzz::require(fuzz::mismo(h[2], m->value(model::Material::conductividad)), "the host row holds the conductivity read",
                core::toRepr(host));
}

// Binds a cell as the database holds it: texts as TEXT, bytes as BLOB.
void enlazar(sqlite3_stmt* st, int i, const Value& v) {
  if (v.isNull())
    sqlite3_bind_null(st, i);
  else if (v.isBool() || v.isInt())
    sqlite3_bind_int64(st, i, v.asInt());
  else if (v.isReal())
    sqlite3_bind_double(st, i, v.asReal());
  else if (v.isText())
    sqlite3_bind_text(st, i, v.text().data(), static_cast<int>(v.text().size()), SQLITE_TRANSIENT);
  else
    sqlite3_bind_blob(st, i, v.bytesData().data(), static_cast<int>(v.bytesData().size()), SQLITE_TRANSIENT);
}

// The loader reads a table of the host's library file: a table of fuzzed rows, written to a file of
// this process, with the class's first columns (none: no table) and up to four rows.
template <class T>
void cargaTabla(Celdas& celdas) {
  // In memory-backed storage where the machine has it, and written without syncs: the file lives
  // for one input only, and a disk sync per input would make the runs crawl.
  static const std::string ruta =
      ((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                  : std::filesystem::temp_directory_path()) /
       ("nv_biblioteca_fuzz_" + std::to_string(::getpid()) + ".dat"))
          .string();
  const orm::ClassInfo& cls = orm::info<T>();
  const model::bbdd::Tabla& tabla = model::tablaBBDD<T>();
  const std::size_t columnas = celdas.byte() % (tabla.columnas.size() + 1);
  const std::size_t filas = celdas.byte() % 5;
  std::remove(ruta.c_str());
  sqlite3* db = nullptr;
  fuzz::require(sqlite3_open(ruta.c_str(), &db) == SQLITE_OK, "a temporary database opens");
  sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  if (columnas > 0) {
    std::string crear = "CREATE TABLE " + orm::nombreTablaSqlite(cls) + " (";
    std::string insertar = "INSERT INTO " + orm::nombreTablaSqlite(cls) + " VALUES (";
    for (std::size_t i = 0; i < columnas; ++i) {
      crear += (i ? ", " : "") + std::string(tabla.columnas[i].columna);
      insertar += i ? ", ?" : "?";
    }
    fuzz::require(sqlite3_exec(db, (crear + ")").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, "a table is made");
    sqlite3_stmt* st = nullptr;
    fuzz::require(sqlite3_prepare_v2(db, (insertar + ")").c_str(), -1, &st, nullptr) == SQLITE_OK, "rows are written");
    for (std::size_t f = 0; f < filas; ++f) {
      for (std::size_t i = 0; i < columnas; ++i) enlazar(st, static_cast<int>(i + 1), celdas.siguiente());
      fuzz::require(sqlite3_step(st) == SQLITE_DONE, "a row is written");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  cls.assignSetting(orm::setting::rutaBaseDatos, ruta);
  const bool leida = fuzz::reads([] { model::cargaTablaDesdeBBDD<T>(); });
  std::remove(ruta.c_str());
  if (!leida) return;
  fuzz::require(columnas > 0, "a library without the table is refused");
  const auto registros = orm::objects<T>().all()->snapshot();
  fuzz::require(registros.size() == filas, "the loader makes one record per row");
  if (tabla.grupoPorNombre)
    for (orm::Model* r : registros)
      fuzz::require(r->parent(model::Material::grupo) != nullptr, "a material loaded has its group");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::modeloVacio();
  Celdas celdas(data, size);
  switch (celdas.byte() % 7) {
    case 0:
      material(celdas);
      break;
    case 1:
      construyeDeNuevo<model::GrupoMaterial>(celdas);
      break;
    case 2:
      construyeDeNuevo<model::CerramientoBD>(celdas);
      break;
    case 3:
      construyeDeNuevo<model::Compone>(celdas);
      break;
    case 4:
      cargaTabla<model::Material>(celdas);
      break;
    case 5:
      cargaTabla<model::Compone>(celdas);
      break;
    default:
      cargaTabla<model::Vidrio>(celdas);
      break;
  }
  orm::Store::instance().clear();
  return 0;
}
