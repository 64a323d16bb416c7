// The one way the programs write a file: whole or not at all.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "core/cerrojo.hpp"
#include "core/mensaje.hpp"
#include "core/temporal.hpp"

namespace core {

// The bytes a file name may hold, on the file systems the programs write to as on the host's.
inline constexpr std::size_t kLargoMaximoNombreArchivo = 255;
// The longest name a write can give its file: the temporary file it writes first beside it, a dot,
// the name, a dot and the letters of a temporary name (esTemporalDeEscritura), must fit as well.
inline constexpr std::size_t kLargoMaximoNombreEscrito = kLargoMaximoNombreArchivo - 2 - temporal::kLetrasNombre;

// A file written beside its place and put in by a later call, so that the file at `ruta` holds
// either its old contents or all of the new ones, even after a crash or a full disk. It lets a
// caller write a file piece by piece, or write several and put them all in or none (each one
// written first, then each put in).
//
// The contents go to a temporary file of a name no other file has, in the same folder (a rename
// never crosses file systems), private to its owner until it takes the permissions of the file it
// replaces (or those a new file gets). termina() flushes it to disk; coloca() renames it over
// `ruta`, then flushes the folder so that the rename itself is kept. Any failure removes the
// temporary file, leaves `ruta` as it was and throws core::IoError "No se ha podido guardar «ruta»:
// <motivo>"; the write is then spent. A write-protected file at `ruta` is never replaced
// (compruebaReemplazable). One that is never put in is removed when it goes. What a write
// of the same file killed before its rename left beside it is removed when the write begins.
//
// The write holds its temporary file (core::cerrojo::sujeta) from its making until it is renamed
// or removed, keeping one descriptor open all that time: other writes and readers of the same file,
// in this run or another, remove only the temporary files no live write holds.
class EscrituraPreparada {
 public:
  // An empty temporary file beside `ruta`, for escribe().
  explicit EscrituraPreparada(std::filesystem::path ruta);
  // The whole of `datos` written and flushed: what is left is to put it in.
  EscrituraPreparada(std::filesystem::path ruta, std::string_view datos);
  EscrituraPreparada(EscrituraPreparada&& otra) noexcept;
  EscrituraPreparada& operator=(EscrituraPreparada&&) = delete;
  EscrituraPreparada(const EscrituraPreparada&) = delete;
  EscrituraPreparada& operator=(const EscrituraPreparada&) = delete;
  ~EscrituraPreparada();

  // Appends `datos` to the temporary file.
  void escribe(std::string_view datos);
  // Flushes the temporary file to disk; nothing more is written. Once is enough.
  void termina();
  // Puts the file in its place (termina() first when not done).
  void coloca();

  const std::filesystem::path& ruta() const noexcept { return ruta_; }

 private:
  enum class Estado { Abierta, Terminada, Colocada, Gastada };
  [[noreturn]] void abandona(int codigo);
  void exige(Estado estado, const char* que) const;

  std::filesystem::path ruta_;
  std::filesystem::path temporal_;
  int fd_ = -1;
  Estado estado_ = Estado::Gastada;
};

// Throws the core::IoError a write of `ruta` would throw for what stands at `ruta` now: a folder
// ("es una carpeta"), or a file write-protected, that no one may write or this user may not ("no
// hay permiso"). Nothing at `ruta`, or a file that may be written, passes. Every write checks it
// before it begins; a caller that has work to do before its write checks it first.
void compruebaReemplazable(const std::filesystem::path& ruta);

// The words of a file that could not be written: "No se ha podido guardar «ruta»: <motivo>".
Mensaje mensajeNoSeGuarda(const std::filesystem::path& ruta, Mensaje motivo);

// Flushes a folder's list of names to disk, so that a rename or removal in it is kept after a crash;
// a folder that cannot be flushed only weakens that guarantee, and nothing is thrown.
void sincronizaCarpeta(const std::filesystem::path& carpeta) noexcept;

// Writes `datos` as the file at `ruta`, whole or not at all: an EscrituraPreparada put in at once.
void escribeArchivoSeguro(const std::filesystem::path& ruta, std::string_view datos);

// Held by a save that puts in several files beside `destino` (a project and what goes with it) from
// before the first is written until the last is in: another such save of a file of the same folder,
// in this run or another, waits until this one is done, so the files are all one save's. It is the
// folder's lock (CerrojoDeCarpeta), never the file's: the file is replaced by each save, and a lock
// on it would be on the file it was. A folder that cannot be locked is saved into unlocked; a write
// of one file alone never needs it, being whole by itself.
class GuardadoExclusivo {
 public:
  explicit GuardadoExclusivo(const std::filesystem::path& destino);
  bool tomado() const noexcept { return cerrojo_.tomado(); }

 private:
  CerrojoDeCarpeta cerrojo_;
};

// Removes what a write of `ruta` killed before its rename left beside it: a file of this user of the
// name esTemporalDeEscritura gives that no live write holds (core::cerrojo::retiraSiAbandonado); a
// folder or a link of such a name is no leftover of ours and stays, and so does the temporary file
// of a write still going on, in this run or another. Every write does it before it begins; a
// program that opens a file does it too, so that a kill leaves nothing behind the next run that
// opens or saves the file. What cannot be removed is left as it is.
void retiraRestosDeEscritura(const std::filesystem::path& ruta) noexcept;

// Whether `nombre` is the name of the temporary file a write of a file named `de` makes beside it,
// ".<de>." and 12 lowercase letters or digits: what a write killed before its rename leaves. An
// empty `de` stands for any name.
bool esTemporalDeEscritura(std::string_view nombre, std::string_view de = {});

}  // namespace core
