// The product data sheet: what it shows of a catalogue product and where its more-info button leads.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "addon/productos.hpp"
#include "addon/traduccion.hpp"

namespace ui {

inline constexpr std::string_view kCaracteristicas = addon::traducible("Características %s");
inline constexpr std::string_view kDescripcion = addon::traducible("Descripción");
// Shown (translated, then the document's name in place of "%s") when the more-info document cannot
// be opened.
inline constexpr std::string_view kDocumentoNoDisponible = addon::traducible("No se ha podido abrir el documento %s");

// What the sheet shows of a product: the window title's name, the heading's (a glass's and a
// finish's full name), the description with each paragraph mark "<saltoLinea>" as an empty line, the
// more-info link and the picture's file name (both empty for none).
struct FichaProducto {
  std::string nombre;
  std::string nombreCabecera;
  std::string memoria;
  std::string url;
  std::string imagen;
};
FichaProducto fichaProducto(const addon::ProductoComun& producto);
FichaProducto fichaProducto(const addon::ProductoVidrio& producto);
FichaProducto fichaProducto(const addon::ProductoAcabado& producto);

// The description as the sheet shows it: every "<saltoLinea>" (exactly so written) made two line
// feeds.
std::string memoriaConParrafos(std::string_view memoria);

// Where the more-info button leads. A text beginning "http://" or "https://" (the scheme in any case)
// is a web address: the browser, when it is well formed (direccionWebValida), else the link-failure
// notice. Any other text must be the bare name of an existing file of `carpetaDocumentos` (no folder
// part, no "." or ".."): that file, opened by its own application without a shell; else the
// document notice naming it.
enum class DestinoMasInfo { Navegador, Documento, Aviso };
struct MasInfo {
  DestinoMasInfo destino;
  std::string direccion;  // the web address or the document's path
  std::string aviso;      // the notice's text, translated
};
MasInfo masInfo(std::string_view url, const std::filesystem::path& carpetaDocumentos);

}  // namespace ui
