// The product data sheet's content and more-info destination.
#include "ui/logica/ficha_producto.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "addon/traduccion.hpp"
#include "ui/logica/enlaces.hpp"
#include "ui/logica/huecos.hpp"

namespace ui {
namespace {

// Builds the content of a product's sheet and decides where its more-info link leads: the browser,
// a local document or a notice. The three fichaProducto overloads differ only in the heading they
// pass to ficha, which copies the common fields and expands the paragraph marks of the
// description. `prefijo` must be in lower case, because only the text's letters are lowered.
bool empiezaSinMayusculas(std::string_view texto, std::string_view prefijo) {
  if (texto.size() < prefijo.size()) return false;
  return std::equal(prefijo.begin(), prefijo.end(), texto.begin(),
                    [](char p, char t) { return p == std::tolower(static_cast<unsigned char>(t)); });
}

// A file name with no folder part: what a catalogue's document link may name.
bool nombreSimple(std::string_view nombre) {
  if (nombre.empty() || nombre == "." || nombre == "..") return false;
  // Separators of both kinds and the colon are refused, so the name joined to the documents folder
  // cannot step out of it or name a drive.
  return std::none_of(nombre.begin(), nombre.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

FichaProducto ficha(const addon::ProductoComun& p, const std::string& cabecera) {
  return {.nombre = p.nombre,
          .nombreCabecera = cabecera,
          .memoria = memoriaConParrafos(p.memoria),
          .url = p.url,
          .imagen = p.imagen};
}

}  // namespace

FichaProducto fichaProducto(const addon::ProductoComun& producto) { return ficha(producto, producto.nombre); }
FichaProducto fichaProducto(const addon::ProductoVidrio& producto) { return ficha(producto, producto.nombreCompleto); }
FichaProducto fichaProducto(const addon::ProductoAcabado& producto) { return ficha(producto, producto.nombreCompleto); }

std::string memoriaConParrafos(std::string_view memoria) {
  static constexpr std::string_view kMarca = "<saltoLinea>";
  std::string r;
  for (std::size_t i = 0; i < memoria.size();) {
    // Near the end substr yields fewer characters than the mark, so the comparison fails and the
    // rest is copied as it is. "a<saltoLinea>b" becomes "a", two line breaks and "b".
    if (memoria.substr(i, kMarca.size()) == kMarca) {
      r += "\n\n";
      i += kMarca.size();
    } else {
      r += memoria[i++];
    }
  }
  return r;
}

MasInfo masInfo(std::string_view url, const std::filesystem::path& carpetaDocumentos) {
  if (empiezaSinMayusculas(url, "http://") || empiezaSinMayusculas(url, "https://")) {
    if (direccionWebValida(url)) return {DestinoMasInfo::Navegador, std::string(url), ""};
    return {DestinoMasInfo::Aviso, "", addon::traducir(kEnlaceFallido)};
  }
  if (nombreSimple(url)) {
    const std::filesystem::path ruta = carpetaDocumentos / std::string(url);
    std::error_code error;
    // With the error code, a path that cannot be examined counts as no file and falls to the
    // notice instead of throwing.
    if (std::filesystem::is_regular_file(ruta, error)) return {DestinoMasInfo::Documento, ruta.string(), ""};
  }
  return {DestinoMasInfo::Aviso, "", addon::traducir(core::Mensaje(kDocumentoNoDisponible, {url}))};
}

}  // namespace ui
