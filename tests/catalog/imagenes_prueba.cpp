// Pictures made for the picture check's tests with the JPEG library, and by hand.
#include "catalog/imagenes_prueba.hpp"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

// After <cstdio>: the JPEG library's header needs FILE declared.
#include <jpeglib.h>

namespace catalogtest {
namespace {

// Where each scan of a JPEG lies: from its start of scan marker to the marker after its coded data.
struct Tramo {
  // Offset of the FF of the start of scan marker, so the scan's own header belongs to the range.
  std::size_t inicio;
  // One past the last coded byte: the offset of the next marker. Tables written between two scans
  // fall outside both ranges.
  std::size_t fin;
};
// Walks the segments from offset 2, past the start of image marker, until the end marker. Bytes
// are read with at(), so a picture cut inside a segment or a scan throws std::out_of_range.
std::vector<Tramo> barridosDe(const std::string& jpeg) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(jpeg.at(i)); };
  std::vector<Tramo> r;
  std::size_t i = 2;
  while (i + 1 < jpeg.size()) {
    if (byte(i) != 0xFF) throw std::runtime_error("no marker where one belongs");
    const unsigned char marca = byte(i + 1);
    // An FF may be repeated as fill before a marker; stepping one byte makes the last FF the one
    // that counts.
    if (marca == 0xFF) {
      ++i;
      continue;
    }
    if (marca == 0xD9) break;
    const std::size_t inicio = i;
    // The length counts its own two bytes but not the marker's, hence the 2: a length of 00 11
    // moves i by 19.
    i += 2 + (static_cast<std::size_t>(byte(i + 2)) << 8 | byte(i + 3));
    if (marca != 0xDA) continue;
    // The coded data: a byte FF in them is followed by 00, or by a restart marker.
    while (!(byte(i) == 0xFF && byte(i + 1) != 0x00 && (byte(i + 1) < 0xD0 || byte(i + 1) > 0xD7))) ++i;
    r.push_back({inicio, i});
  }
  return r;
}

}  // namespace

std::string jpegDe(int ancho, int alto, int componentes, Barridos barridos, const Muestra& muestra, int calidad) {
  jpeg_compress_struct c{};
  jpeg_error_mgr errores{};
  c.err = jpeg_std_error(&errores);
  jpeg_create_compress(&c);
  unsigned char* bytes = nullptr;
  unsigned long largo = 0;
  // With a null buffer the library allocates one itself, which the caller must free.
  jpeg_mem_dest(&c, &bytes, &largo);
  c.image_width = static_cast<JDIMENSION>(ancho);
  c.image_height = static_cast<JDIMENSION>(alto);
  c.input_components = componentes;
  c.in_color_space = componentes == 1 ? JCS_GRAYSCALE : componentes == 3 ? JCS_RGB : componentes == 4 ? JCS_CMYK : JCS_UNKNOWN;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, calidad, TRUE);
  if (componentes == 4) jpeg_set_colorspace(&c, JCS_CMYK);
  if (componentes != 1 && componentes != 3 && componentes != 4) jpeg_set_colorspace(&c, JCS_UNKNOWN);
  // Done after the colour space is set, since that resets the factors: colour would otherwise have
  // its chroma subsampled.
  for (int i = 0; i < c.num_components; ++i) {
    c.comp_info[i].h_samp_factor = 1;
    c.comp_info[i].v_samp_factor = 1;
  }
  std::vector<jpeg_scan_info> guion;
  const auto barrido = [&](std::vector<int> cs, int ss, int se) {
    jpeg_scan_info s{};
    s.comps_in_scan = static_cast<int>(cs.size());
    for (std::size_t k = 0; k < cs.size(); ++k) s.component_index[k] = cs[k];
    s.Ss = ss;
    s.Se = se;
    guion.push_back(s);
  };
  switch (barridos) {
    case Barridos::Uno:
      break;
    case Barridos::Progresivos:
      jpeg_simple_progression(&c);
      break;
    case Barridos::UnoPorComponente:
      for (int i = 0; i < componentes; ++i) barrido({i}, 0, DCTSIZE2 - 1);
      break;
    // A progressive scan of the later coefficients may hold only one component, so just the first
    // coefficients share a scan, and they must come first.
    case Barridos::SinAproximaciones: {
      std::vector<int> todas;
      for (int i = 0; i < componentes; ++i) todas.push_back(i);
      barrido(todas, 0, 0);
      for (int i = 0; i < componentes; ++i) barrido({i}, 1, DCTSIZE2 - 1);
      break;
    }
  }
  // The library keeps this pointer, so guion must outlive the compression. Left empty, it keeps
  // the single scan or the progression already chosen.
  if (!guion.empty()) {
    c.scan_info = guion.data();
    c.num_scans = static_cast<int>(guion.size());
  }
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> fila(static_cast<std::size_t>(ancho) * static_cast<std::size_t>(componentes));
  // Pixel (30, 15) of component 2 gives 100 + 45 % 40 + 20 = 125.
  const Muestra degradado = [](int x, int y, int i) { return static_cast<unsigned char>(100 + (x + y) % 40 + 10 * i); };
  const Muestra& valor = muestra ? muestra : degradado;
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
  while (c.next_scanline < c.image_height) {
    const int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < ancho; ++x) {
      for (int i = 0; i < componentes; ++i) fila[static_cast<std::size_t>(x) * componentes + i] = valor(x, y, i);
    }
    JSAMPROW r = fila.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  // Only after this are bytes and largo final; destroying the compressor does not free the buffer.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string r(reinterpret_cast<const char*>(bytes), largo);
  std::free(bytes);
  return r;
}

// Scans count from 1: an n of 0 or past the last makes at() throw.
std::string jpegTrasBarridos(const std::string& jpeg, int n) {
  const std::vector<Tramo> tramos = barridosDe(jpeg);
  return jpeg.substr(0, tramos.at(static_cast<std::size_t>(n) - 1).fin) + "\xFF\xD9";
}

std::string jpegConPrimerBarrido(const std::string& jpeg, int veces) {
  const Tramo primero = barridosDe(jpeg).at(0);
  std::string r = jpeg.substr(0, primero.fin);
  // Starts at 1 because r already holds the scan once; with veces at 1 the picture comes back
  // unchanged.
  for (int i = 1; i < veces; ++i) r += jpeg.substr(primero.inicio, primero.fin - primero.inicio);
  return r + jpeg.substr(primero.fin);
}

std::string gifDe(int ancho, int alto, int fotogramas) {
  // Low byte first: 300 becomes 2C 01. Sizes must fit in 16 bits.
  const auto dos = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  // A table of four colours; each frame's codes: clear, colour 0, end.
  std::string r = "GIF89a" + dos(ancho) + dos(alto) + std::string("\xF1\x00\x00", 3) + std::string(12, '\x7F');
  for (int i = 0; i < fotogramas; ++i) {
    // The lengths are given because the literals hold NUL bytes, which would otherwise end them.
    r += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10) + std::string("\x02\x02\x44\x01\x00", 5);
  }
  return r + "\x3B";
}

std::string svgDeReferenciasRepetidas() {
  std::string r =
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="4" height="4">)"
      R"(<defs><rect id="a0" width="4" height="4"/>)";
  // Each group uses the one before twice, so a1 draws 2 squares, a2 draws 4 and a20 1,048,576,
  // while the text grows by one group a step.
  for (int i = 1; i <= 20; ++i) {
    const std::string antes = "#a" + std::to_string(i - 1);
    r += "<g id=\"a" + std::to_string(i) + "\"><use xlink:href=\"" + antes + "\"/><use xlink:href=\"" + antes +
         "\"/></g>";
  }
  // What lies in defs is drawn only when referenced, so this one use sets off the whole chain.
  return r + R"(</defs><use xlink:href="#a20"/></svg>)";
}

}  // namespace catalogtest
