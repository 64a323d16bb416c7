// The host's library database "bbdd.dat", built from an SQL script (tests and the sample library).
#pragma once

#include <filesystem>
#include <string_view>

namespace tarvo {

// Runs the statements of `sql` on the database file `baseDatos`, made when missing, in one
// transaction: either the whole script applies or nothing does. Throws core::IoError with SQLite's
// message when a statement fails.
void ejecutarScriptSql(const std::filesystem::path& baseDatos, std::string_view sql);

// The same with the script read from a file; throws core::IoError when it cannot be read.
void crearBaseDatosDesdeScript(const std::filesystem::path& baseDatos, const std::filesystem::path& script);

}  // namespace tarvo
