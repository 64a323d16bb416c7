// What a test sees of the files SQLite opens: the database files opened while a counter lives, and
// the process's open descriptors of a file.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace catalogtest {

// Puts a wrapper of SQLite's default file system layer in its place while the object lives; the
// wrapper notes each main database file opened and hands everything to the layer it wraps. One at a
// time.
class AperturasSqlite {
 public:
  AperturasSqlite() {
    original_ = sqlite3_vfs_find(nullptr);
    envoltura_ = *original_;
    envoltura_.zName = "aperturas_prueba";
    envoltura_.pNext = nullptr;
    envoltura_.xOpen = &abrir;
    activo() = this;
    sqlite3_vfs_register(&envoltura_, 1);
  }
  ~AperturasSqlite() {
    sqlite3_vfs_unregister(&envoltura_);
    sqlite3_vfs_register(original_, 1);
    activo() = nullptr;
  }
  AperturasSqlite(const AperturasSqlite&) = delete;
  AperturasSqlite& operator=(const AperturasSqlite&) = delete;

  // How many times the database file `ruta` was opened.
  long de(const std::filesystem::path& ruta) const {
    const std::filesystem::path buscada = std::filesystem::weakly_canonical(ruta);
    return std::count_if(abiertos_.begin(), abiertos_.end(),
                         [&](const std::filesystem::path& p) { return std::filesystem::weakly_canonical(p) == buscada; });
  }

 private:
  static AperturasSqlite*& activo() {
    static AperturasSqlite* a = nullptr;
    return a;
  }
  static int abrir(sqlite3_vfs*, const char* nombre, sqlite3_file* archivo, int flags, int* flagsSalida) {
    AperturasSqlite* self = activo();
    if (nombre && (flags & SQLITE_OPEN_MAIN_DB)) self->abiertos_.emplace_back(nombre);
    return self->original_->xOpen(self->original_, nombre, archivo, flags, flagsSalida);
  }

  sqlite3_vfs* original_ = nullptr;
  sqlite3_vfs envoltura_{};
  std::vector<std::filesystem::path> abiertos_;
};

// How many of the process's open file descriptors refer to `ruta`.
inline int descriptoresAbiertos(const std::filesystem::path& ruta) {
  const std::filesystem::path buscada = std::filesystem::weakly_canonical(ruta);
  int n = 0;
  for (const auto& entrada : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::filesystem::path destino = std::filesystem::read_symlink(entrada.path(), ec);
    if (!ec && destino == buscada) ++n;
  }
  return n;
}

}  // namespace catalogtest
