// The one way the programs write a file: whole or not at all.
#pragma once

#include <filesystem>
#include <string_view>

namespace core {

// Writes `datos` as the file at `ruta` so that the file holds either its old contents or all of the
// new ones, even after a crash or a full disk: a temporary file of a name no other file has, in the
// same folder (a rename never crosses file systems), flushed to disk with the permissions of the
// file it replaces (or those a new file gets), renamed over it, then the folder flushed so that the
// rename itself is kept. Any failure removes the temporary file, leaves the old file as it was and
// throws core::IoError "No se ha podido guardar «ruta»: <motivo>". What a write of the same file
// killed before its rename left beside it is removed first.
void escribeArchivoSeguro(const std::filesystem::path& ruta, std::string_view datos);

}  // namespace core
