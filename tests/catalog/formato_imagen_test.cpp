// Tests for the check of a picture against the format its name gives.
#include "catalog/formato_imagen.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "catalog/descarga_fixture.hpp"
#include "catalog/imagenes_prueba.hpp"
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

// A picture the program's readers could not show is refused, whatever else it holds: one wider or
// taller than a cairo surface (the report draws each picture from one), or a JPEG of a number of
// components neither gdk-pixbuf's reader nor the toolkit's turns into colours. A header that says so
// is refused before a pixel is made.
TEST(CompruebaImagen, APictureTheReadersCannotShowIsRefused) {
  using catalogtest::jpegDe;
  const auto pngDe = [](int ancho, int alto) {
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, ancho, alto);
    gdk_pixbuf_fill(pb, 0x80808000);
    gchar* bytes = nullptr;
    gsize largo = 0;
    gdk_pixbuf_save_to_buffer(pb, &bytes, &largo, "png", nullptr, nullptr);
    std::string r(bytes, largo);
    g_free(bytes);
    g_object_unref(pb);
    return r;
  };
  const auto ancha = [](const char* nombre, const char* medida) {
    return std::string("La imagen «") + nombre + "» mide " + medida +
           " píxeles, y no se puede mostrar una imagen de más de 32767 píxeles de ancho o de alto";
  };
  const auto sinColor = [](int componentes) {
    return "La imagen «foto.jpg» es una imagen JPEG de " + std::to_string(componentes) +
           " componentes de color, que no se puede mostrar: se muestran las de 1 (grises), 3 (color) o 4 (CMYK)";
  };
  const struct {
    const char* name;
    const char* nombre;
    std::string bytes;
    std::optional<std::string> error;  // none: accepted
  } casos[] = {
      {"jpeg_as_wide_as_a_surface", "foto.jpg", jpegDe(32767, 8, 1), std::nullopt},
      {"jpeg_wider", "foto.jpg", jpegDe(32768, 8, 1), ancha("foto.jpg", "32768 × 8")},
      {"jpeg_taller", "foto.jpg", jpegDe(8, 32768, 1), ancha("foto.jpg", "8 × 32768")},
      {"png_wider", "lm032.png", pngDe(32768, 1), ancha("lm032.png", "32768 × 1")},
      {"svg_taller", "a.svg",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="40000"><rect width="1" height="1"/></svg>)",
       ancha("a.svg", "1 × 40000")},
      {"jpeg_grey", "foto.jpg", jpegDe(16, 16, 1), std::nullopt},
      {"jpeg_colour", "foto.jpg", jpegDe(16, 16, 3), std::nullopt},
      {"jpeg_cmyk", "foto.jpg", jpegDe(16, 16, 4), std::nullopt},
      {"jpeg_of_two_components", "foto.jpg", jpegDe(16, 16, 2), sinColor(2)},
      {"jpeg_of_five_components", "foto.jpg", jpegDe(16, 16, 5, catalogtest::Barridos::UnoPorComponente),
       sinColor(5)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fallo(c.nombre, c.bytes), c.error);
  }
}

// A JPEG whose scans stop before the picture is whole, its end marker put back, is read whole by
// its decoder, the coefficients it lacks taken for zeros, without a warning: a progressive one cut
// at a scan is read as a coarser picture, one of a scan per component lacks a component. It is cut
// as much as one cut short in its coded data.
TEST(CompruebaImagen, AJpegWhoseScansStopBeforeThePictureIsWholeIsCut) {
  using catalogtest::Barridos;
  using catalogtest::jpegDe;
  using catalogtest::jpegTrasBarridos;
  const std::string progresiva = jpegDe(64, 48, 3, Barridos::Progresivos);
  const std::string porComponente = jpegDe(64, 48, 3, Barridos::UnoPorComponente);
  const std::string gris = jpegDe(64, 48, 1, Barridos::Progresivos);
  const std::string cortada = "La imagen «foto.jpg» no es una imagen JPEG entera: se corta antes de su final";
  const struct {
    const char* name;
    std::string bytes;
    std::optional<std::string> error;
  } casos[] = {
      {"progressive", progresiva, std::nullopt},
      {"progressive_after_two_scans", jpegTrasBarridos(progresiva, 2), cortada},
      // Every coefficient has come, but not the last bits of all.
      {"progressive_before_its_last_scan", jpegTrasBarridos(progresiva, 9), cortada},
      {"grey_progressive_before_its_last_scan", jpegTrasBarridos(gris, 5), cortada},
      {"a_scan_per_component", porComponente, std::nullopt},
      {"a_scan_per_component_after_one", jpegTrasBarridos(porComponente, 1), cortada},
      {"a_scan_per_component_after_two", jpegTrasBarridos(porComponente, 2), cortada},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fallo("foto.jpg", c.bytes), c.error);
  }
}

// Checking one picture has a bound. A JPEG's decoder goes over the picture at each of its scans,
// and a GIF's at each of its frames: a few kilobytes may hold thousands. A picture may have as many
// as its pixels admit (32 at the pixel cap, more in proportion for a smaller one, up to 1000), and
// the one past them is not read. An SVG is read whole, its size known, but never drawn: a few
// hundred bytes may repeat one element through its references, filtered or not, past any bound its
// size sets (and no reader of the program draws one).
TEST(CompruebaImagen, CheckingAPictureHasABound) {
  using catalogtest::Barridos;
  using catalogtest::gifDe;
  using catalogtest::jpegConPrimerBarrido;
  using catalogtest::jpegDe;
  const std::string pequena = jpegDe(8, 8, 1, Barridos::SinAproximaciones);
  const std::string grande = jpegDe(2048, 2048, 1, Barridos::SinAproximaciones);
  const struct {
    const char* name;
    const char* nombre;
    std::string bytes;
    std::optional<std::string> error;
  } casos[] = {
      // A scan repeated reads the same, without a warning. With the scan of the other coefficients,
      // 1000 and 1001 scans.
      {"small_jpeg_of_the_most_scans", "foto.jpg", jpegConPrimerBarrido(pequena, 999), std::nullopt},
      {"small_jpeg_of_more", "foto.jpg", jpegConPrimerBarrido(pequena, 1000),
       "La imagen «foto.jpg» tiene más de 1000 barridos, los que se admiten en una imagen JPEG de 8 × 8 píxeles"},
      {"larger_jpeg_of_more", "foto.jpg", jpegConPrimerBarrido(grande, 400),
       "La imagen «foto.jpg» tiene más de 400 barridos, los que se admiten en una imagen JPEG de 2048 × 2048 "
       "píxeles"},
      {"small_gif_of_the_most_frames", "a.gif", gifDe(8, 8, 1000), std::nullopt},
      {"small_gif_of_more", "a.gif", gifDe(8, 8, 1001),
       "La imagen «a.gif» tiene más de 1000 fotogramas, los que se admiten en una imagen GIF de 8 × 8 píxeles"},
      {"larger_gif_of_more", "a.gif", gifDe(2048, 1024, 801),
       "La imagen «a.gif» tiene más de 800 fotogramas, los que se admiten en una imagen GIF de 2048 × 1024 "
       "píxeles"},
      // Its drawing library would stop drawing it, past its own bound.
      {"svg_repeating_an_element", "a.svg", catalogtest::svgDeReferenciasRepetidas(), std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fallo(c.nombre, c.bytes), c.error);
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
  const std::string progresiva = catalogtest::jpegDe(300, 200, 3, catalogtest::Barridos::Progresivos);
  const std::string pequena = catalogtest::jpegDe(8, 8, 1, catalogtest::Barridos::SinAproximaciones);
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
      {"jpeg_wider_than_a_surface", "a.jpg", catalogtest::jpegDe(32768, 8, 1), false},
      {"jpeg_of_two_components", "a.jpg", catalogtest::jpegDe(16, 16, 2), false},
      {"progressive_jpeg", "a.jpg", progresiva, true},
      {"progressive_jpeg_cut_after_a_scan", "a.jpg", catalogtest::jpegTrasBarridos(progresiva, 2), false},
      {"jpeg_of_too_many_scans", "a.jpg", catalogtest::jpegConPrimerBarrido(pequena, 1000), false},
      {"gif_of_too_many_frames", "a.gif", catalogtest::gifDe(8, 8, 1001), false},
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
