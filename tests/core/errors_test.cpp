// The system's refusals in the user's words: the causes a write meets that a test run as root cannot
// bring about for real (a read-only or full disk, a quota), and any other by its number.
#include "core/errors.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

TEST(MotivoSistema, TheCausesOfAFailedWriteReadInSpanish) {
  const struct {
    int codigo;
    const char* motivo;
  } casos[] = {
      {EROFS, "el disco es de solo lectura"},
      {ENOSPC, "no queda espacio en el disco"},
      {EDQUOT, "se ha superado la cuota del disco"},
      {EACCES, "no hay permiso"},
      {ENOTDIR, "una parte de la ruta no es una carpeta"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(core::motivoSistema(std::error_code(c.codigo, std::generic_category())), c.motivo);
    // The same code as the file system library reports it.
    EXPECT_EQ(core::motivoSistema(std::error_code(c.codigo, std::system_category())), c.motivo);
  }
  // A cause outside the list is named by its number, not by the system's English text.
  EXPECT_EQ(core::motivoSistema(std::error_code(ENOEXEC, std::generic_category())),
            "error " + std::to_string(ENOEXEC) + " del sistema");
}

// What reaches a program's last catch: a file-system error of the standard library names its paths
// and the reason in Spanish, with none of the library's own words.
TEST(TextoDelError, AFileSystemErrorReadsAsThePathAndTheReason) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    fs::filesystem_error error;
    std::string texto;
  } casos[] = {
      {"one path", fs::filesystem_error("cannot create directories", "/d/Documents", std::make_error_code(std::errc::read_only_file_system)),
       "No se puede usar «/d/Documents»: el disco es de solo lectura"},
      {"two paths",
       fs::filesystem_error("cannot copy file", "/a/x.tarvo", "/t/x.tarvo", std::make_error_code(std::errc::no_such_file_or_directory)),
       "No se puede usar «/a/x.tarvo» y «/t/x.tarvo»: no existe el archivo o la carpeta"},
      {"no path", fs::filesystem_error("temp_directory_path", std::make_error_code(std::errc::not_a_directory)),
       "No se puede usar un archivo: una parte de la ruta no es una carpeta"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::textoDelError(std::make_exception_ptr(c.error)), c.texto);
  }
  // The system's own errors keep their text.
  EXPECT_EQ(core::textoDelError(std::make_exception_ptr(core::IoError("No se ha podido guardar «/p»: no hay permiso"))),
            "No se ha podido guardar «/p»: no hay permiso");
}

}  // namespace
