// A whole file read at once, with the system's reason when it cannot be.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace core {

// The bytes of the file at `ruta`. When it cannot be read, `error` holds the system's reason (a
// folder is EISDIR, which its opening does not refuse) and the result is empty; motivoSistema says
// it in the user's words.
std::string leeArchivo(const std::filesystem::path& ruta, std::error_code& error);

}  // namespace core
