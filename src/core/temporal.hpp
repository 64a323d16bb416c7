// Temporary files and folders of fresh names: a prefix, 12 random lowercase letters and digits, a
// suffix, each made by the call that names it, so no two runs or threads ever share one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/cerrojo.hpp"

namespace core::temporal {

// How many random letters and digits a temporary name holds between its prefix and its suffix.
inline constexpr std::size_t kLetrasNombre = 12;

// The system's folder for temporary files ($TMPDIR, else /tmp); core::IoError naming it and the
// reason when it is missing or no folder.
std::filesystem::path carpetaDelSistema();

// A new folder `<dentroDe>/<prefijo><12 letters or digits>` (mode 0700: only its owner reads a
// temporary folder), made by this call: never one that was there. `prefijo` holds no path
// separator. On failure (a missing or unwritable `dentroDe`) `error` holds the system's reason,
// nothing is made and the path is empty.
std::filesystem::path creaCarpeta(const std::filesystem::path& dentroDe, std::string_view prefijo,
                                  std::error_code& error);
// The same, throwing core::IoError naming `dentroDe` and the reason.
std::filesystem::path creaCarpeta(const std::filesystem::path& dentroDe, std::string_view prefijo);

// A new empty file `<dentroDe>/<prefijo><12 letters or digits><sufijo>`, made by this call, with
// `modo` less the process's umask (0600 keeps a temporary file its owner's; 0666 gives what any new
// file gets, for one that is renamed into place). When `abierto` is given the file stays open for
// writing and *abierto is its descriptor, for the caller to close; the file is held by this run
// (core::cerrojo::sujeta) from before any other run can take it for a leftover until that
// descriptor is closed. Else it is closed. Neither `prefijo` nor `sufijo` holds a path separator.
// On failure `error` holds the system's reason, nothing is made and the path is empty.
std::filesystem::path creaArchivo(const std::filesystem::path& dentroDe, std::string_view prefijo,
                                  std::string_view sufijo, std::error_code& error, mode_t modo = 0600,
                                  int* abierto = nullptr);
// The same, closed, throwing core::IoError naming `dentroDe` and the reason.
std::filesystem::path creaArchivo(const std::filesystem::path& dentroDe, std::string_view prefijo,
                                  std::string_view sufijo = {}, mode_t modo = 0600);

// A temporary file or folder of this run (a working copy, a scratch database), held by it for its
// life and removed, with everything in it, when it goes. A run killed before that leaves it behind,
// and its hold goes with the run: the next one that makes one of the same name form removes first
// every such file or folder of this user that no live run holds. Another user's, a link, or one of
// another kind of the same name form is left alone.
class Propio {
 public:
  // A new folder (mode 0700) or file (mode 0600, empty) as creaCarpeta or creaArchivo make it, after
  // the abandoned ones of its name form in `dentroDe` are removed. Throws core::IoError as they do.
  static Propio carpeta(const std::filesystem::path& dentroDe, std::string_view prefijo);
  static Propio archivo(const std::filesystem::path& dentroDe, std::string_view prefijo, std::string_view sufijo = {});

  Propio() noexcept = default;
  Propio(Propio&& otro) noexcept;
  Propio& operator=(Propio&& otro) noexcept;
  Propio(const Propio&) = delete;
  Propio& operator=(const Propio&) = delete;
  ~Propio();

  const std::filesystem::path& ruta() const noexcept { return ruta_; }

 private:
  Propio(std::filesystem::path ruta, int fd, bool carpeta) noexcept;
  void retira() noexcept;

  std::filesystem::path ruta_;
  int fd_ = -1;
  bool carpeta_ = false;
};

// Removes every `<dentroDe>/<prefijo><12 letters or digits><sufijo>` that is a `clase` of this
// user no live run holds (core::cerrojo::retiraSiAbandonado).
void retiraAbandonados(const std::filesystem::path& dentroDe, std::string_view prefijo, std::string_view sufijo,
                       cerrojo::Clase clase) noexcept;

}  // namespace core::temporal
