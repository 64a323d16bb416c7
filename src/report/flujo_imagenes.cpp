// The flow engine's pictures: PNG and JPEG files read once while a story holds them, and drawn
// scaled into their boxes.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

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

Superficie desdePixbuf(GdkPixbuf* pb) {
  const int w = gdk_pixbuf_get_width(pb);
  const int h = gdk_pixbuf_get_height(pb);
  const int canales = gdk_pixbuf_get_n_channels(pb);
  const int paso = gdk_pixbuf_get_rowstride(pb);
  const guchar* px = gdk_pixbuf_read_pixels(pb);
  Superficie s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_surface_flush(s.get());
  unsigned char* dst = cairo_image_surface_get_data(s.get());
  const int pasoDst = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const guchar* p = px + y * paso + x * canales;
      const unsigned a = canales == 4 ? p[3] : 255;
      auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
      const std::uint32_t v = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
      std::memcpy(dst + y * pasoDst + x * 4, &v, 4);
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

Superficie leeJpeg(const fs::path& ruta) {
  GError* error = nullptr;
  GdkPixbuf* pb = gdk_pixbuf_new_from_file(ruta.c_str(), &error);
  if (!pb) {
    if (error) g_error_free(error);
    throw core::FileError("No se puede leer la imagen «" + ruta.string() + "»: no es un archivo JPEG legible.");
  }
  Superficie s = desdePixbuf(pb);
  g_object_unref(pb);
  return s;
}

}  // namespace

namespace {

// Pictures read while a story that holds them lives are read once: the same surface is drawn at
// each place, and the PDF holds it once. A file changed since is read again.
struct ClaveImagen {
  std::string ruta;
  fs::file_time_type cambio;
  std::uintmax_t tamano;
  auto operator<=>(const ClaveImagen&) const = default;
};
std::map<ClaveImagen, std::weak_ptr<cairo_surface_t>>& imagenesLeidas() {
  static std::map<ClaveImagen, std::weak_ptr<cairo_surface_t>> m;
  return m;
}

}  // namespace

Imagen::Imagen(const fs::path& ruta) : ruta_(ruta) {
  std::error_code ec1, ec2;
  const ClaveImagen clave{ruta.string(), fs::last_write_time(ruta, ec1), fs::file_size(ruta, ec2)};
  if (!ec1 && !ec2) {
    auto& leidas = imagenesLeidas();
    if (const auto it = leidas.find(clave); it != leidas.end())
      if ((superficie_ = it->second.lock())) return;
    std::erase_if(leidas, [](const auto& e) { return e.second.expired(); });
  }
  lee();
  if (!ec1 && !ec2) imagenesLeidas()[clave] = superficie_;
}

void Imagen::lee() {
  const fs::path& ruta = ruta_;
  std::ifstream f(ruta, std::ios::binary);
  unsigned char cabeza[4] = {0, 0, 0, 0};
  if (!f || !f.read(reinterpret_cast<char*>(cabeza), 4))
    throw core::FileError("No se puede leer la imagen «" + ruta.string() + "»: no existe o está vacía.");
  Superficie s = cabeza[0] == 0xFF && cabeza[1] == 0xD8 ? leeJpeg(ruta) : graficas::leePng(ruta.string());
  superficie_ = std::shared_ptr<cairo_surface_t>(s.release(), graficas::BorraSuperficie{});
}

int Imagen::ancho() const noexcept { return cairo_image_surface_get_width(superficie_.get()); }
int Imagen::alto() const noexcept { return cairo_image_surface_get_height(superficie_.get()); }

std::optional<Imagen> leeImagenOpcional(const fs::path& ruta) {
  try {
    return Imagen(ruta);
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
