// The system's refusals in the user's words: the causes a write meets that a test run as root cannot
// bring about for real (a read-only or full disk, a quota), and any other in the system's own text.
#include "core/errors.hpp"

#include <gtest/gtest.h>

#include <cerrno>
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
  // A cause outside the list keeps the system's text rather than none.
  const std::error_code ocupado(EBUSY, std::generic_category());
  EXPECT_EQ(core::motivoSistema(ocupado), ocupado.message());
}

}  // namespace
