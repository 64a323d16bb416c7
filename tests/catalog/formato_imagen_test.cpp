// Tests for the check of a picture against the format its name gives.
#include "catalog/formato_imagen.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "catalog/descarga_fixture.hpp"
#include "core/errors.hpp"

namespace catalog {
namespace {

std::optional<std::string> fallo(const std::string& nombre, const std::string& bytes) {
  try {
    compruebaImagen(nombre, bytes);
  } catch (const core::FileError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

TEST(CompruebaImagen, APictureMustDecodeAsTheFormatOfItsName) {
  const std::string png = catalogtest::imagenDePrueba("png");
  const std::string jpeg = catalogtest::imagenDePrueba("jpeg");
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
  const std::string html = "<html><body>Error</body></html>";
  const std::string elf = std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(57, '\0');
  const struct {
    const char* name;
    std::string nombre;
    std::string bytes;
    const char* error;  // null: accepted
  } casos[] = {
      {"png", "lm032.png", png, nullptr},
      {"jpeg_as_jpg_any_case", "foto.JPG", jpeg, nullptr},
      {"jpeg_as_jpeg", "foto.jpeg", jpeg, nullptr},
      {"svg", "icono.svg", svg, nullptr},
      {"pdf_header", "ficha.pdf", "%PDF-1.7\n...", nullptr},
      {"other_names_unchecked", "notas.txt", html, nullptr},
      {"empty", "lm032.png", "", "La imagen «lm032.png» está vacía"},
      {"html_page", "lm032.png", html, "La imagen «lm032.png» no es una imagen PNG que se pueda leer"},
      {"executable", "ejecutable.png", elf, "La imagen «ejecutable.png» no es una imagen PNG que se pueda leer"},
      {"cut_short", "lm032.png", png.substr(0, png.size() / 2),
       "La imagen «lm032.png» no es una imagen PNG que se pueda leer"},
      {"png_named_jpeg", "foto.jpg", png, "La imagen «foto.jpg» no es una imagen JPEG que se pueda leer"},
      {"html_as_gif", "a.gif", html, "La imagen «a.gif» no es una imagen GIF que se pueda leer"},
      {"html_as_svg", "a.svg", html, "La imagen «a.svg» no es una imagen SVG que se pueda leer"},
      {"html_as_pdf", "ficha.pdf", html, "La imagen «ficha.pdf» no es un documento PDF"},
      // Declared sizes are refused before any pixel is made.
      {"too_many_pixels", "a.svg",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"><rect width="4" height="4"/></svg>)",
       "La imagen «a.svg» mide 100000 × 100000 píxeles, más de los 52428800 que se admiten"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> error = fallo(c.nombre, c.bytes);
    if (c.error == nullptr) {
      EXPECT_EQ(error, std::nullopt);
    } else {
      EXPECT_EQ(error, std::string(c.error));
    }
  }
}

// The archive's entries arrive in blocks: a picture fed a byte at a time reads as one fed whole, and
// one that stops within its header does not. (A picture cut later in its pixel data is still taken:
// the decoders read what came; a body cut short on its way is refused by the transfer's length or
// the archive's CRC.)
TEST(CompruebaImagen, APictureFedInPiecesIsReadAsAWhole) {
  for (const char* tipo : {"png", "jpeg"}) {
    SCOPED_TRACE(tipo);
    const std::string bytes = catalogtest::imagenDePrueba(tipo, 40);
    ComprobacionImagen entera(std::string("a.") + tipo);
    for (char c : bytes) entera.anade(std::string_view(&c, 1));
    EXPECT_NO_THROW(entera.termina());
    ComprobacionImagen cortada(std::string("a.") + tipo);
    for (char c : bytes.substr(0, 20)) cortada.anade(std::string_view(&c, 1));
    EXPECT_THROW(cortada.termina(), core::FileError);
  }
}

}  // namespace
}  // namespace catalog
