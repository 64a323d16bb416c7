// Tests for the check of a picture against the format its name gives.
#include "catalog/formato_imagen.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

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

// `jpeg` with `miniatura` held in a segment of its own (APP1, where a camera keeps its thumbnail)
// after its start marker; `enSegmento`, when given, is set to where the segment ends.
std::string conMiniatura(const std::string& jpeg, const std::string& miniatura, std::size_t* enSegmento = nullptr) {
  const std::size_t largo = miniatura.size() + 2;
  std::string r = jpeg.substr(0, 2) + "\xFF\xE1" + static_cast<char>(largo >> 8) + static_cast<char>(largo & 0xFF) +
                  miniatura;
  if (enSegmento) *enSegmento = r.size();
  return r + jpeg.substr(2);
}

TEST(CompruebaImagen, APictureMustDecodeAsTheFormatOfItsName) {
  const std::string png = catalogtest::imagenDePrueba("png");
  const std::string grande = catalogtest::imagenDePrueba("png", 40);
  const std::string jpeg = catalogtest::imagenDePrueba("jpeg");
  const std::string jpegGrande = catalogtest::imagenDePrueba("jpeg", 40);
  const std::string jpegMayor = catalogtest::imagenDePrueba("jpeg", 200);
  std::size_t trasMiniatura = 0;
  const std::string foto = conMiniatura(jpegGrande, jpeg, &trasMiniatura);
  const char* const jpegCortada = "La imagen «foto.jpg» no es una imagen JPEG entera: se corta antes de su final";
  const char* const jpegDanada = "La imagen «foto.jpg» no es una imagen JPEG sana: tiene datos dañados";
  const std::string logo = catalogtest::logoJpeg();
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
      // Its decoder takes a PNG cut within its pixel data, or before its end chunk, for a picture
      // whose missing rows are blank.
      {"png_cut_in_its_pixels", "lm032.png", grande.substr(0, grande.size() / 2),
       "La imagen «lm032.png» no es una imagen PNG entera: se corta antes de su final"},
      {"png_without_its_end_chunk", "lm032.png", grande.substr(0, grande.size() - 12),
       "La imagen «lm032.png» no es una imagen PNG entera: se corta antes de su final"},
      {"png_with_bytes_after_its_end", "lm032.png", grande + "resto", nullptr},
      // Its decoder takes a JPEG cut within its coded data, or before its end marker, for a picture
      // whose missing blocks are grey; the end marker of a thumbnail in a segment is none of its own.
      {"jpeg_cut_in_its_data", "foto.jpg", jpegGrande.substr(0, jpegGrande.size() / 2), jpegCortada},
      {"jpeg_cut_to_a_tenth", "foto.jpg", jpegMayor.substr(0, jpegMayor.size() / 10), jpegCortada},
      {"jpeg_without_its_end_marker", "foto.jpg", jpegGrande.substr(0, jpegGrande.size() - 2), jpegCortada},
      {"jpeg_with_a_thumbnail", "foto.jpg", foto, nullptr},
      {"jpeg_cut_after_its_thumbnail", "foto.jpg", foto.substr(0, trasMiniatura + (foto.size() - trasMiniatura) / 2),
       jpegCortada},
      {"jpeg_with_bytes_after_its_end", "foto.jpg", jpegGrande + "resto", nullptr},
      // Its decoder reads a JPEG cut short with its end marker put back after the cut, or one whose
      // coded data hold a code no table has, as a whole picture, filling what it misses, and says
      // so only in its warnings.
      {"shipped_logo", "logoNorvane.jpg", logo, nullptr},
      {"logo_cut_with_its_end_marker_put_back", "foto.jpg", catalogtest::jpegCortadaConFin(logo), jpegCortada},
      {"logo_with_damaged_coded_data", "foto.jpg", catalogtest::jpegDanada(logo), jpegDanada},
      {"larger_jpeg_cut_with_its_end_marker_put_back", "foto.jpg", catalogtest::jpegCortadaConFin(jpegMayor),
       jpegCortada},
      {"larger_jpeg_with_damaged_coded_data", "foto.jpg", catalogtest::jpegDanada(jpegMayor), jpegDanada},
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

// What the check says of `bytes` fed in pieces of `trozo` bytes.
std::optional<std::string> falloEnTrozos(const std::string& nombre, std::string_view bytes, std::size_t trozo) {
  try {
    ComprobacionImagen comprobacion(nombre);
    for (std::size_t p = 0; p < bytes.size(); p += trozo) comprobacion.anade(bytes.substr(p, trozo));
    comprobacion.termina();
  } catch (const core::FileError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// A picture has one answer, whatever the pieces its bytes arrive in (an archive's blocks, a
// transfer's): the answer it has fed whole.
TEST(CompruebaImagen, APictureFedInPiecesIsReadAsAWhole) {
  const std::string png = catalogtest::imagenDePrueba("png", 40);
  const std::string jpeg = catalogtest::imagenDePrueba("jpeg", 40);
  // Larger than a block the decoder is handed.
  const std::string jpegGrande = catalogtest::imagenDePrueba("jpeg", 300);
  // Found by fuzzing: a 1 x 1 GIF with stray bytes after its colour table and a frame 2049 rows
  // high, which the GIF decoder took or refused by the size of the pieces it was given.
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x2a\x71\x74\x69\x00\x80\x00\x2a\x71\x74\x69\x00\x00\x00\x21\x00\x00"
      "\x21\xf9\x04\x01\x01\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x08\x00\x02\x02\x44\x01\x00\x3b",
      53);
  const struct {
    const char* name;
    const char* nombre;
    std::string bytes;
    std::optional<bool> tomada;  // none: only one answer is asked of it
  } casos[] = {
      {"png", "a.png", png, true},
      {"jpeg", "a.jpg", jpeg, true},
      {"png_cut_in_its_header", "a.png", png.substr(0, 20), false},
      {"jpeg_cut_in_its_header", "a.jpg", jpeg.substr(0, 20), false},
      {"png_cut_in_its_pixels", "a.png", png.substr(0, png.size() - 100), false},
      {"jpeg_cut_in_its_data", "a.jpg", jpeg.substr(0, jpeg.size() / 2), false},
      {"jpeg_with_a_thumbnail", "a.jpg", conMiniatura(jpeg, catalogtest::imagenDePrueba("jpeg")), true},
      {"larger_jpeg", "a.jpg", jpegGrande, true},
      {"larger_jpeg_cut_with_its_end_marker_put_back", "a.jpg", catalogtest::jpegCortadaConFin(jpegGrande), false},
      {"larger_jpeg_with_damaged_coded_data", "a.jpg", catalogtest::jpegDanada(jpegGrande), false},
      {"damaged_gif", "a.gif", gif, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> entera = fallo(c.nombre, c.bytes);
    if (c.tomada) {
      EXPECT_EQ(!entera.has_value(), *c.tomada) << entera.value_or("");
    }
    for (std::size_t trozo : {1, 3, 7, 64, 4096}) {
      SCOPED_TRACE(trozo);
      EXPECT_EQ(falloEnTrozos(c.nombre, c.bytes, trozo), entera);
    }
  }
}

}  // namespace
}  // namespace catalog
