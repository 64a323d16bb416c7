// The flow engine's pictures: PNG and JPEG files read once while a story holds them, at the size
// they are drawn at, and drawn scaled into their boxes.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "catalog/formato_imagen.hpp"
#include "core/errors.hpp"
#include "report/flujo_interno.hpp"

namespace report {

using namespace detalle;

namespace {

namespace fs = std::filesystem;
using graficas::Superficie;

}  // namespace

// ------------------------------------------------------------------------------------------------
// Pictures

namespace {

core::FileError noLegible(const fs::path& ruta, const std::string& causa) {
  return core::FileError("No se puede leer la imagen «" + ruta.string() + "»: " + causa + ".");
}

// The pixels a picture of `w` × `h` is read with, drawn at `dibujo`: no more than kPixelesPorPunto a
// point of its drawing nor than it has, and no more than a surface holds nor than kMaxPixelesLeidos
// in all, in its proportions.
struct Leido {
  int ancho = 0;
  int alto = 0;
};
Leido tamanoLeido(int w, int h, const TamanoDibujo& dibujo) {
  const double anchoPt = dibujo.ancho ? *dibujo.ancho : dibujo.alto ? *dibujo.alto * w / h : w;
  const double altoPt = dibujo.alto ? *dibujo.alto : dibujo.ancho ? *dibujo.ancho * h / w : h;
  const auto lado = [](double puntos, int natural) {
    const double pixeles = std::ceil(puntos * kPixelesPorPunto);
    return pixeles >= 1.0 ? static_cast<int>(std::min<double>(pixeles, natural)) : 1;
  };
  Leido r{lado(anchoPt, w), lado(altoPt, h)};
  const double lados = static_cast<double>(catalog::kMaxLadoImagen);
  const double f = std::min({1.0, lados / r.ancho, lados / r.alto,
                             std::sqrt(static_cast<double>(kMaxPixelesLeidos) / r.ancho / r.alto)});
  if (f < 1.0) {
    r.ancho = std::max(1, static_cast<int>(r.ancho * f));
    r.alto = std::max(1, static_cast<int>(r.alto * f));
  }
  // A pixel read is the sum of no more than 4096 × 4096 of the picture's, which 32 bits hold.
  r.ancho = std::max(r.ancho, (w + 4095) / 4096);
  r.alto = std::max(r.alto, (h + 4095) / 4096);
  return r;
}

// An image surface of cairo's, checked before anything is written into it.
Superficie superficie(cairo_format_t formato, int w, int h, const fs::path& ruta) {
  Superficie s(cairo_image_surface_create(formato, w, h));
  const cairo_status_t estado = cairo_surface_status(s.get());
  if (estado == CAIRO_STATUS_NO_MEMORY) {
    throw noLegible(ruta, "no hay memoria para sus " + std::to_string(w) + " × " + std::to_string(h) + " píxeles");
  }
  if (estado != CAIRO_STATUS_SUCCESS) {
    throw noLegible(ruta, "no se puede dibujar una imagen de " + std::to_string(w) + " × " + std::to_string(h) +
                              " píxeles");
  }
  cairo_surface_flush(s.get());
  return s;
}

std::uint32_t premultiplica(unsigned r, unsigned g, unsigned b, unsigned a) {
  const auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
  return (a << 24) | (pre(r) << 16) | (pre(g) << 8) | pre(b);
}

// A picture's pixels as they come, in rows or in the sparser rows of an interlaced PNG's passes,
// made into the pixels it is read with: each the mean of those of the picture it covers, its
// colours premultiplied by their opacity, as cairo keeps them. Rows that come in order are summed
// one read row at a time.
class Reduccion {
 public:
  Reduccion(int w, int h, Leido leido, bool opaca, bool enOrden, const fs::path& ruta)
      : w_(w), h_(h), leido_(leido), enOrden_(enOrden),
        superficie_(superficie(opaca ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, leido.ancho, leido.alto, ruta)),
        datos_(cairo_image_surface_get_data(superficie_.get())),
        paso_(cairo_image_surface_get_stride(superficie_.get())),
        directa_(leido.ancho == w && leido.alto == h) {
    if (directa_) return;
    columna_.resize(static_cast<std::size_t>(w));
    cuentaColumnas_.assign(static_cast<std::size_t>(leido.ancho), 0);
    for (int x = 0; x < w; ++x) {
      columna_[x] = static_cast<int>(std::int64_t{x} * leido.ancho / w);
      ++cuentaColumnas_[columna_[x]];
    }
    cuentaFilas_.assign(static_cast<std::size_t>(leido.alto), 0);
    for (int y = 0; y < h; ++y) ++cuentaFilas_[filaLeida(y)];
    sumas_.assign(static_cast<std::size_t>(leido.ancho) * 4 * (enOrden ? 1 : leido.alto), 0);
  }

  // `n` pixels of 4 bytes each (red, green, blue, opacity), the i-th at column x0 + i × paso of row y.
  void pixeles(int y, int x0, int paso, const unsigned char* rgba, int n) {
    if (directa_) {
      unsigned char* fila = datos_ + static_cast<std::ptrdiff_t>(y) * paso_;
      for (int i = 0; i < n; ++i, rgba += 4) {
        const std::uint32_t v = premultiplica(rgba[0], rgba[1], rgba[2], rgba[3]);
        std::memcpy(fila + static_cast<std::ptrdiff_t>(x0 + i * paso) * 4, &v, 4);
      }
      return;
    }
    const int j = filaLeida(y);
    if (enOrden_ && j != filaEnCurso_) {
      if (filaEnCurso_ >= 0) vuelca(filaEnCurso_);
      filaEnCurso_ = j;
    }
    std::uint32_t* fila = sumas_.data() + static_cast<std::size_t>(enOrden_ ? 0 : j) * leido_.ancho * 4;
    for (int i = 0; i < n; ++i, rgba += 4) {
      const unsigned a = rgba[3];
      const auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
      std::uint32_t* s = fila + static_cast<std::size_t>(columna_[x0 + i * paso]) * 4;
      s[0] += pre(rgba[0]);
      s[1] += pre(rgba[1]);
      s[2] += pre(rgba[2]);
      s[3] += a;
    }
  }

  Superficie termina() {
    if (!directa_) {
      if (enOrden_) {
        if (filaEnCurso_ >= 0) vuelca(filaEnCurso_);
      } else {
        for (int j = 0; j < leido_.alto; ++j) vuelca(j);
      }
    }
    cairo_surface_mark_dirty(superficie_.get());
    return std::move(superficie_);
  }

 private:
  int filaLeida(int y) const { return static_cast<int>(std::int64_t{y} * leido_.alto / h_); }
  // The read row `j` from its sums.
  void vuelca(int j) {
    std::uint32_t* fila = sumas_.data() + static_cast<std::size_t>(enOrden_ ? 0 : j) * leido_.ancho * 4;
    unsigned char* destino = datos_ + static_cast<std::ptrdiff_t>(j) * paso_;
    for (int i = 0; i < leido_.ancho; ++i) {
      std::uint32_t* s = fila + static_cast<std::size_t>(i) * 4;
      const std::uint64_t n = std::uint64_t{cuentaColumnas_[i]} * cuentaFilas_[j];
      const auto media = [n](std::uint32_t suma) { return static_cast<std::uint32_t>((suma + n / 2) / n); };
      const std::uint32_t v = (media(s[3]) << 24) | (media(s[0]) << 16) | (media(s[1]) << 8) | media(s[2]);
      std::memcpy(destino + static_cast<std::ptrdiff_t>(i) * 4, &v, 4);
      std::fill(s, s + 4, 0u);
    }
  }

  int w_;
  int h_;
  Leido leido_;
  bool enOrden_;
  Superficie superficie_;
  unsigned char* datos_;
  int paso_;
  bool directa_;
  std::vector<int> columna_;  // the read column of each of the picture's
  std::vector<std::uint32_t> cuentaColumnas_;
  std::vector<std::uint32_t> cuentaFilas_;
  std::vector<std::uint32_t> sumas_;  // red, green, blue and opacity of each read pixel summed
  int filaEnCurso_ = -1;
};

void noMayorQueUnaDelCatalogo(int w, int h, const fs::path& ruta) {
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) <= catalog::kMaxPixelesImagen) return;
  throw noLegible(ruta, "mide " + std::to_string(w) + " × " + std::to_string(h) + " píxeles, más de los " +
                            std::to_string(catalog::kMaxPixelesImagen) + " que se leen");
}

// libpng's reading of a file, its failures leaving through its jump buffer, its warnings unheard.
struct LecturaPng {
  LecturaPng() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &alFallar, [](png_structp, png_const_charp) {});
    if (png != nullptr) info = png_create_info_struct(png);
  }
  ~LecturaPng() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
  LecturaPng(const LecturaPng&) = delete;
  LecturaPng& operator=(const LecturaPng&) = delete;
  [[noreturn]] static void alFallar(png_structp p, png_const_charp) { png_longjmp(p, 1); }

  png_structp png = nullptr;
  png_infop info = nullptr;
};

struct CierraArchivo {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// A PNG read row by row with the transformations cairo's own reader makes (every kind of pixel to
// 8-bit red, green, blue and opacity; no gamma), an interlaced one pass by pass.
Superficie leePng(const fs::path& ruta, const TamanoDibujo& dibujo, int& ancho, int& alto) {
  const std::unique_ptr<std::FILE, CierraArchivo> archivo(std::fopen(ruta.c_str(), "rb"));
  if (!archivo) throw noLegible(ruta, "no existe o no se puede abrir");
  LecturaPng l;
  if (l.info == nullptr) throw noLegible(ruta, "no hay memoria para leerla");
  // Made before the jump buffer is set: a failure inside libpng jumps over no destructor.
  std::optional<Reduccion> reduccion;
  std::vector<unsigned char> fila;
  if (setjmp(png_jmpbuf(l.png)) != 0) throw noLegible(ruta, "no es un archivo PNG legible");
  png_init_io(l.png, archivo.get());
  png_read_info(l.png, l.info);
  const auto w = static_cast<int>(png_get_image_width(l.png, l.info));
  const auto h = static_cast<int>(png_get_image_height(l.png, l.info));
  noMayorQueUnaDelCatalogo(w, h, ruta);
  const int tipo = png_get_color_type(l.png, l.info);
  const int bits = png_get_bit_depth(l.png, l.info);
  const bool entrelazada = png_get_interlace_type(l.png, l.info) != PNG_INTERLACE_NONE;
  if (tipo == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(l.png);
  if (tipo == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(l.png);
  if (png_get_valid(l.png, l.info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(l.png);
  if (bits == 16) png_set_strip_16(l.png);
  if (bits < 8) png_set_packing(l.png);
  if (tipo == PNG_COLOR_TYPE_GRAY || tipo == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(l.png);
  png_set_filler(l.png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(l.png, l.info);
  const bool opaca = (png_get_color_type(l.png, l.info) & PNG_COLOR_MASK_ALPHA) == 0;
  reduccion.emplace(w, h, tamanoLeido(w, h, dibujo), opaca, !entrelazada, ruta);
  fila.resize(static_cast<std::size_t>(w) * 4);
  for (int pasada = 0; pasada < (entrelazada ? 7 : 1); ++pasada) {
    const int filas = entrelazada ? static_cast<int>(PNG_PASS_ROWS(h, pasada)) : h;
    const int columnas = entrelazada ? static_cast<int>(PNG_PASS_COLS(w, pasada)) : w;
    // libpng passes over a pass with no pixel.
    if (filas == 0 || columnas == 0) continue;
    const int y0 = entrelazada ? PNG_PASS_START_ROW(pasada) : 0;
    const int dy = entrelazada ? 1 << PNG_PASS_ROW_SHIFT(pasada) : 1;
    const int x0 = entrelazada ? PNG_PASS_START_COL(pasada) : 0;
    const int dx = entrelazada ? 1 << PNG_PASS_COL_SHIFT(pasada) : 1;
    for (int j = 0; j < filas; ++j) {
      png_read_row(l.png, fila.data(), nullptr);
      reduccion->pixeles(y0 + j * dy, x0, dx, fila.data(), columnas);
    }
  }
  png_read_end(l.png, nullptr);
  ancho = w;
  alto = h;
  return reduccion->termina();
}

Superficie desdePixbuf(GdkPixbuf* pb, const fs::path& ruta) {
  const int w = gdk_pixbuf_get_width(pb);
  const int h = gdk_pixbuf_get_height(pb);
  const int canales = gdk_pixbuf_get_n_channels(pb);
  const int paso = gdk_pixbuf_get_rowstride(pb);
  const guchar* px = gdk_pixbuf_read_pixels(pb);
  Superficie s = superficie(CAIRO_FORMAT_ARGB32, w, h, ruta);
  unsigned char* dst = cairo_image_surface_get_data(s.get());
  const int pasoDst = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const guchar* p = px + static_cast<std::ptrdiff_t>(y) * paso + static_cast<std::ptrdiff_t>(x) * canales;
      const std::uint32_t v = premultiplica(p[0], p[1], p[2], canales == 4 ? p[3] : 255);
      std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * pasoDst + static_cast<std::ptrdiff_t>(x) * 4, &v, 4);
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

// A JPEG read by gdk-pixbuf's JPEG loader, named: gdk-pixbuf would otherwise guess the format of the
// file by its first kilobyte, and take a JPEG whose tables or comment hold "%PDF-" for a PDF file. Told
// the size the picture is read at once it knows the picture's, the loader asks the JPEG library for
// the least of its eighths no smaller, and scales that.
struct LecturaJpeg {
  const TamanoDibujo* dibujo;
  int ancho = 0;
  int alto = 0;
  bool grande = false;
  static void alConocerTamano(GdkPixbufLoader* cargador, gint w, gint h, gpointer datos) {
    auto* l = static_cast<LecturaJpeg*>(datos);
    l->ancho = w;
    l->alto = h;
    l->grande = w <= 0 || h <= 0 ||
                static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > catalog::kMaxPixelesImagen;
    // A zero size tells the loader to stop there.
    const Leido leido = l->grande ? Leido{} : tamanoLeido(w, h, *l->dibujo);
    gdk_pixbuf_loader_set_size(cargador, leido.ancho, leido.alto);
  }
};

Superficie leeJpeg(const fs::path& ruta, const TamanoDibujo& dibujo, int& ancho, int& alto) {
  const std::unique_ptr<GdkPixbufLoader, graficas::BorraObjeto> cargador(gdk_pixbuf_loader_new_with_type("jpeg", nullptr));
  if (!cargador) throw noLegible(ruta, "falta el lector de imágenes JPEG");
  LecturaJpeg lectura{&dibujo};
  g_signal_connect(cargador.get(), "size-prepared", G_CALLBACK(&LecturaJpeg::alConocerTamano), &lectura);
  std::ifstream f(ruta, std::ios::binary);
  std::vector<char> bloque(std::size_t{1} << 16);
  bool escrita = static_cast<bool>(f);
  while (escrita && f.read(bloque.data(), static_cast<std::streamsize>(bloque.size())).gcount() > 0) {
    escrita = gdk_pixbuf_loader_write(cargador.get(), reinterpret_cast<const guchar*>(bloque.data()),
                                      static_cast<gsize>(f.gcount()), nullptr) != FALSE;
  }
  // The loader is always closed before it is let go: gdk-pixbuf warns on the terminal otherwise.
  const bool cerrada = gdk_pixbuf_loader_close(cargador.get(), nullptr) != FALSE;
  if (lectura.grande && lectura.ancho > 0 && lectura.alto > 0) noMayorQueUnaDelCatalogo(lectura.ancho, lectura.alto, ruta);
  GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(cargador.get());
  if (!escrita || !cerrada || pb == nullptr) throw noLegible(ruta, "no es un archivo JPEG legible");
  ancho = lectura.ancho;
  alto = lectura.alto;
  return desdePixbuf(pb, ruta);
}

// Pictures read while a story that holds them lives are read once: the same surface is drawn at
// each place, and the PDF holds it once. A file changed since is read again.
struct ClaveImagen {
  std::string ruta;
  fs::file_time_type cambio;
  std::uintmax_t tamano;
  TamanoDibujo dibujo;
  auto operator<=>(const ClaveImagen&) const = default;
};
struct ImagenLeida {
  std::weak_ptr<cairo_surface_t> superficie;
  int ancho = 0;
  int alto = 0;
};
std::map<ClaveImagen, ImagenLeida>& imagenesLeidas() {
  static std::map<ClaveImagen, ImagenLeida> m;
  return m;
}

}  // namespace

Imagen::Imagen(const fs::path& ruta, TamanoDibujo dibujo) : ruta_(ruta) {
  std::error_code ec1, ec2;
  const ClaveImagen clave{ruta.string(), fs::last_write_time(ruta, ec1), fs::file_size(ruta, ec2), dibujo};
  if (!ec1 && !ec2) {
    auto& leidas = imagenesLeidas();
    if (const auto it = leidas.find(clave); it != leidas.end()) {
      if ((superficie_ = it->second.superficie.lock())) {
        ancho_ = it->second.ancho;
        alto_ = it->second.alto;
        return;
      }
    }
    std::erase_if(leidas, [](const auto& e) { return e.second.superficie.expired(); });
  }
  std::ifstream f(ruta, std::ios::binary);
  unsigned char cabeza[4] = {0, 0, 0, 0};
  if (!f || !f.read(reinterpret_cast<char*>(cabeza), 4)) throw noLegible(ruta, "no existe o está vacía");
  f.close();
  Superficie s = cabeza[0] == 0xFF && cabeza[1] == 0xD8 ? leeJpeg(ruta, dibujo, ancho_, alto_)
                                                        : leePng(ruta, dibujo, ancho_, alto_);
  superficie_ = std::shared_ptr<cairo_surface_t>(s.release(), graficas::BorraSuperficie{});
  if (!ec1 && !ec2) imagenesLeidas()[clave] = {superficie_, ancho_, alto_};
}

std::optional<Imagen> leeImagenOpcional(const fs::path& ruta, TamanoDibujo dibujo) {
  try {
    return Imagen(ruta, dibujo);
  } catch (const core::FileError&) {
    return std::nullopt;
  }
}

namespace detalle {

void pintaImagen(cairo_t* cr, cairo_surface_t* s, double x, double yArriba, double ancho, double alto) {
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  if (w <= 0 || h <= 0 || ancho == 0.0 || alto == 0.0) return;
  cairo_save(cr);
  cairo_translate(cr, x, yArriba);
  cairo_scale(cr, ancho / w, alto / h);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace detalle

}  // namespace report
