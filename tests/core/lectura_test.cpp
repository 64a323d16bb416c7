// A whole file read at once: every byte of it, and the system's reason when it cannot be read.
#include "core/lectura.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "support/carpeta_temporal.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Lectura, ReadsEveryByteOrGivesTheSystemsReason) {
  const modeltest::CarpetaTemporal carpeta;
  // Bytes of every value, NUL among them, over more than one read of the reader's buffer.
  std::string grande;
  for (int i = 0; i < 200000; ++i) grande.push_back(static_cast<char>(i * 7 % 256));
  const struct {
    const char* nombre;
    std::string contenido;  // written first unless `escrito` is false
    bool escrito;
    fs::path ruta;
    int error;
  } casos[] = {
      {"a large file", grande, true, carpeta.ruta() / "grande", 0},
      {"an empty file", "", true, carpeta.ruta() / "vacio", 0},
      {"a missing file", "", false, carpeta.ruta() / "no-esta", ENOENT},
      {"a folder", "", false, carpeta.ruta(), EISDIR},
      {"under a file", "", false, carpeta.ruta() / "vacio" / "x", ENOTDIR},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (c.escrito) std::ofstream(c.ruta, std::ios::binary) << c.contenido;
    std::error_code error = std::make_error_code(std::errc::io_error);
    const std::string leido = core::leeArchivo(c.ruta, error);
    EXPECT_EQ(error.value(), c.error);
    EXPECT_EQ(leido, c.contenido);
  }
}

}  // namespace
