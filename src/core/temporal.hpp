// Temporary files and folders of fresh names: a prefix, 12 random lowercase letters and digits, a
// suffix, each made by the call that names it, so no two runs or threads ever share one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace core::temporal {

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
// writing and *abierto is its descriptor, for the caller to close; else it is closed. Neither
// `prefijo` nor `sufijo` holds a path separator. On failure `error` holds the system's reason,
// nothing is made and the path is empty.
std::filesystem::path creaArchivo(const std::filesystem::path& dentroDe, std::string_view prefijo,
                                  std::string_view sufijo, std::error_code& error, mode_t modo = 0600,
                                  int* abierto = nullptr);
// The same, closed, throwing core::IoError naming `dentroDe` and the reason.
std::filesystem::path creaArchivo(const std::filesystem::path& dentroDe, std::string_view prefijo,
                                  std::string_view sufijo = {}, mode_t modo = 0600);

}  // namespace core::temporal
