// The catalogue's check of a large JPEG (catalog::compruebaImagen) beside a plain decode of the same
// bytes by the JPEG library (its memory source, every row read) and beside gdk-pixbuf's loader, the
// check before the JPEG library's own: a baseline picture and its progressive copy, held whole (as
// the online update holds a picture) and fed in the archive's blocks of 64 KiB (as the archive
// update extracts one). Each time is the best of several runs. The aim: the check within 1.2 times
// the plain decode.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// After <cstdio>: the JPEG library's header needs FILE declared.
#include <jpeglib.h>

#include "bench_size.hpp"
#include "catalog/formato_imagen.hpp"
#include "catalog/imagenes_prueba.hpp"

namespace {

constexpr double kObjetivo = 1.2;

// A photograph-like picture: a gradient with noise, which compresses as a photograph does (about a
// byte a pixel at quality 95).
std::string jpeg(int ancho, int alto, bool progresiva) {
  const auto ruido = [](int x, int y, int c) {
    const unsigned h = (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
                        static_cast<unsigned>(c) * 83492791u) * 1103515245u + 12345u;
    return static_cast<unsigned char>((x + y) / 16 + ((h >> 16) & 31));
  };
  return catalogtest::jpegDe(ancho, alto, 3,
                             progresiva ? catalogtest::Barridos::Progresivos : catalogtest::Barridos::Uno, ruido, 95);
}

void decodificacionSimple(const std::string& bytes) {
  jpeg_decompress_struct d{};
  jpeg_error_mgr errores{};
  d.err = jpeg_std_error(&errores);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  std::vector<JSAMPLE> fila(static_cast<std::size_t>(d.output_width) * static_cast<std::size_t>(d.output_components));
  while (d.output_scanline < d.output_height) {
    JSAMPROW r = fila.data();
    jpeg_read_scanlines(&d, &r, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
}

void enBloques(const std::string& bytes) {
  catalog::ComprobacionImagen c("foto.jpg");
  const std::string_view todo(bytes);
  for (std::size_t p = 0; p < todo.size(); p += std::size_t{1} << 16) c.anade(todo.substr(p, std::size_t{1} << 16));
  c.termina();
}

void gdkPixbuf(const std::string& bytes) {
  GdkPixbufLoader* l = gdk_pixbuf_loader_new_with_type("jpeg", nullptr);
  gdk_pixbuf_loader_write(l, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
  gdk_pixbuf_loader_close(l, nullptr);
  g_object_unref(l);
}

double mejor(int veces, const std::function<void()>& f) {
  double r = 1e300;
  for (int i = 0; i < veces; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    r = std::min(r, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const bool pequeno = bench::smallest(argc, argv);
  const int ancho = pequeno ? 300 : 3600;
  const int alto = pequeno ? 200 : 2400;
  const int veces = pequeno ? 1 : 7;
  std::printf("JPEG check of a %d x %d picture, best of %d runs (aim: within %.1f times a plain decode)\n", ancho, alto,
              veces, kObjetivo);
  std::printf("%-12s %8s %10s %10s %10s %10s %8s %8s\n", "picture", "MB", "plain (s)", "whole (s)", "blocks (s)",
              "pixbuf (s)", "whole", "blocks");
  bool pasado = false;
  for (const bool progresiva : {false, true}) {
    const std::string bytes = jpeg(ancho, alto, progresiva);
    catalog::compruebaImagen("foto.jpg", bytes);
    enBloques(bytes);
    const double simple = mejor(veces, [&] { decodificacionSimple(bytes); });
    const double entera = mejor(veces, [&] { catalog::compruebaImagen("foto.jpg", bytes); });
    const double bloques = mejor(veces, [&] { enBloques(bytes); });
    const double pixbuf = mejor(veces, [&] { gdkPixbuf(bytes); });
    std::printf("%-12s %8.2f %10.4f %10.4f %10.4f %10.4f %8.2f %8.2f\n", progresiva ? "progressive" : "baseline",
                static_cast<double>(bytes.size()) / 1e6, simple, entera, bloques, pixbuf, entera / simple,
                bloques / simple);
    pasado = pasado || entera / simple > kObjetivo || bloques / simple > kObjetivo;
  }
  if (pasado && !pequeno) std::printf("PAST THE AIM\n");
  return 0;
}
