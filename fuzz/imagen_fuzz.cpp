// Fuzz target of the catalogue's picture check (catalog::compruebaImagen), on a picture named as its
// first bytes say (a JPEG's, a PNG's or a GIF's mark; an SVG's or a PDF's text; any other a PNG's),
// held whole and fed in pieces of a size the input's length gives: both give the one answer. A PNG
// or a JPEG it takes, the report reads (report::leeImagenOpcional) at the size it draws a product's
// picture, and at the picture's own: a picture that passes the check is one the report can show.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "carpetas.hpp"
#include "catalog/formato_imagen.hpp"
#include "check.hpp"
#include "report/flujo.hpp"

namespace {

const char* nombreDe(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xD8")) return "foto.jpg";
  if (bytes.starts_with("GIF")) return "foto.gif";
  if (bytes.starts_with("%PDF")) return "ficha.pdf";
  if (bytes.starts_with("<")) return "foto.svg";
  return "foto.png";
}

std::optional<std::string> entera(std::string_view nombre, std::string_view bytes) {
  std::optional<std::string> r;
  fuzz::reads([&] {
    try {
      catalog::compruebaImagen(nombre, bytes);
    } catch (const core::FileError& e) {
      r = e.what();
    }
  });
  return r;
}

std::optional<std::string> enTrozos(std::string_view nombre, std::string_view bytes, std::size_t trozo) {
  std::optional<std::string> r;
  fuzz::reads([&] {
    try {
      catalog::ComprobacionImagen comprobacion(nombre);
      for (std::size_t p = 0; p < bytes.size(); p += trozo) comprobacion.anade(bytes.substr(p, trozo));
      comprobacion.termina();
    } catch (const core::FileError& e) {
      r = e.what();
    }
  });
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const std::string nombre = nombreDe(bytes);
  const std::optional<std::string> todo = entera(nombre, bytes);
  const std::size_t trozo = 1 + size % 4099;
  const std::optional<std::string> trozos = enTrozos(nombre, bytes, trozo);
  fuzz::require(todo == trozos, "one answer whole and in pieces:",
                todo.value_or("taken") + " / " + trozos.value_or("taken") + " in pieces of " + std::to_string(trozo));
  if (todo || !(nombre.ends_with(".jpg") || nombre.ends_with(".png"))) return 0;
  const std::filesystem::path ruta = fuzz::carpetaVacia("imagen", "imagenes") / nombre;
  std::ofstream(ruta, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A product's picture, 2 cm high, and the picture a point a pixel.
  for (const report::TamanoDibujo dibujo : {report::TamanoDibujo{std::nullopt, 2 * report::kCm}, report::TamanoDibujo{}}) {
    const std::optional<report::Imagen> leida = report::leeImagenOpcional(ruta, dibujo);
    fuzz::require(leida.has_value(), "the report reads a picture the check takes:", nombre);
  }
  return 0;
}
