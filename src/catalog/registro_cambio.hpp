// The change's record: written whole by the update before it puts anything in, read as a stream by
// the next start that finishes it, and everything it names examined before that start swaps
// anything. What the stages of the change (cambio.cpp) use of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/bbdd.hpp"
#include "catalog/cambio.hpp"

namespace catalog {

// The prefix of an archive's extraction folder, beside the catalogue.
inline constexpr std::string_view kCarpetaExtraccion = ".norvane-archivo-";

// The record's text naming `cambio`: {"catalogo": staged catalogue, "archivos": [[staged, place], …]},
// every path below the documents folder. A name that is not UTF-8 is a core::FileError naming the
// record.
std::string textoRegistro(const BaseCatalogo& base, const Cambio& cambio);

// What a record's examination gives: the change to finish, or the first reason it is none; and
// either way the staged files it names that have the update's form, beside their places through
// real folders, which go with a record that is removed (never another file).
struct Examen {
  Cambio cambio{};
  std::optional<std::string> causa{};
  std::vector<std::filesystem::path> preparados{};
  std::optional<std::filesystem::path> carpetaExtraccion{};
  bool archivosLeidos = false;  // the record read as far as the staged files it names
  // The places that can no longer take their files, which keep what they hold, and the staged files
  // of theirs that go once the change is finished.
  std::vector<Conservado> conservados{};
  std::vector<std::filesystem::path> sobrantes{};

  void falla(std::string texto) {
    if (!causa) causa = std::move(texto);
  }
};

// Reads the record and checks everything it names, up to and with the add-on's loader on the
// staged catalogue.
Examen examinaRegistro(const BaseCatalogo& base, const std::filesystem::path& registro, const std::string& idioma,
                       const std::string& fabricante);

// Removes the staged files of `preparados` whose whole path is of the staged form; returns those
// that went, below the documents folder.
std::vector<std::filesystem::path> retiraPreparados(const BaseCatalogo& base,
                                                    const std::vector<std::filesystem::path>& preparados);

// Removes a record that is none to finish, and the staged files it names (with a staged
// catalogue's SQLite files and an extraction folder left empty). The record goes whatever it is;
// a folder in its place goes with what it holds, links inside removed as links. Returns the staged
// files that went.
std::vector<std::filesystem::path> retiraExaminado(const BaseCatalogo& base, const std::filesystem::path& registro,
                                                   const Examen& x);

// A name for a message (cita): a control character in it written as the record's JSON text writes
// it, a long one cut to its head.
std::string citado(const std::filesystem::path& ruta);

}  // namespace catalog
