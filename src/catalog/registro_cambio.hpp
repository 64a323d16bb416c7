// The change's record: written by the update before it puts anything in, read as a stream by the
// next start that finishes it, and everything it names examined before that start swaps anything.
// What the stages of the change (cambio.cpp) use of it.
#pragma once

#include <array>
#include <cstdint>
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

// Writes the record naming `cambio` with the project's safe write, whole or not at all: {"catalogo":
// staged catalogue, "archivos": [[staged, place], …]}, every path below the documents folder, each
// pair written as it is taken, never the whole text held. A name that is not UTF-8 is a
// core::FileError naming the record; a failure of the write its core::IoError.
void escribeRegistro(const BaseCatalogo& base, const Cambio& cambio);

// The SHA-256 digest of a text.
using Huella = std::array<std::uint8_t, 32>;

// What the examination found of one pair of the record, kept for the readings after it: the pair's
// digest, which the record must give again at the same place, and what becomes of its files.
struct ParExaminado {
  enum class Destino : std::uint8_t {
    Ninguno,     // nothing: refused, or put in by an earlier run (its staged file or its folder gone)
    Poner,       // its staged file renamed over its place
    SinCarpeta,  // a folder on its way is no real one now: its place keeps what it holds
    Carpeta,     // its place is a folder now: kept, and its staged file removed
    NoArchivo,   // its place is no file that can be replaced now: the same
  };
  Huella huella{};
  Destino destino = Destino::Ninguno;
  // Its staged file has the update's form beside its place, through real folders: it goes with a
  // record that is removed.
  bool retirable = false;
};

// What a record's examination gives: the change to finish, or the first reason it is none; and,
// for the readings that put it in or remove it, what it found of the staged catalogue and of each
// pair, so that they touch only what it examined (never another file).
struct Examen {
  std::filesystem::path catalogo{};  // the staged catalogue
  std::optional<std::string> causa{};
  bool catalogoPreparado = false;  // the staged catalogue is there, which goes with a record removed
  std::optional<std::filesystem::path> carpetaExtraccion{};
  bool archivosLeidos = false;  // the record read as far as the staged files it names
  std::vector<ParExaminado> pares{};

  void falla(std::string texto) {
    if (!causa) causa = std::move(texto);
  }
};

// Reads the record as a stream and checks everything it names as it reads it, up to and with the
// add-on's loader on the staged catalogue.
Examen examinaRegistro(const BaseCatalogo& base, const std::filesystem::path& registro, const std::string& idioma,
                       const std::string& fabricante);

// Puts in, as the record is read again, each pair its examination found to go in, through
// `puesta`; a place it found kept is kept there, its staged file removed where its place is none to
// take it. The record must give the pairs the examination read, in its order: one that gives others
// now, or cannot be read again, is a core::FileError naming it, after the pairs before.
void colocaRegistro(const BaseCatalogo& base, const std::filesystem::path& registro, const Examen& x,
                    PuestaEnSitio& puesta);

// Removes a record that is none to finish, and the staged files it names (with a staged
// catalogue's SQLite files and an extraction folder left empty), read again for them. The record
// goes whatever it is; a folder in its place goes with what it holds, links inside removed as links.
// Returns the staged files that went.
PrimeroYNumero<std::filesystem::path> retiraExaminado(const BaseCatalogo& base, const std::filesystem::path& registro,
                                                      const Examen& x);

// Removes the staged catalogue of a change once its tables are in and its record gone, with SQLite's
// files beside it and its archive's extraction folder once empty.
void retiraCatalogoPreparado(const BaseCatalogo& base, const Examen& x) noexcept;

// A name for a message (cita): a control character in it written as the record's JSON text writes
// it, a long one cut to its head.
std::string citado(const std::filesystem::path& ruta);

}  // namespace catalog
