// Writes a picture's SVG source with its words in another language of the add-on's catalogues, for
// the pictures the windows show in that language (the buttons' words among them).
// Usage: nv-svg-traducido CARPETA_TARVO CARPETA_PLUGINS IDIOMA ENTRADA.svg SALIDA.svg
// Each <text> element's words are looked up whole in the catalogue of IDIOMA under the host program
// folder CARPETA_TARVO; words the catalogue lacks (a brand) stay as they are.
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>

#include "addon/traduccion.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/lectura.hpp"
#include "core/proceso.hpp"
#include "core/xml.hpp"

namespace {

// The words of each <text> element below `e` that holds no element of its own, translated.
void traduce(core::xml::Element& e, const addon::Traduccion& traduccion) {
  if (e.localNameView() == "text" && e.childCount() == 0) {
    e.setText(traduccion(e.text()));
    return;
  }
  for (std::size_t i = 0; i < e.childCount(); ++i) traduce(e.child(i), traduccion);
}

}  // namespace

int main(int argc, char** argv) {
  core::preparaPrograma();
  if (argc != 6) {
    std::fprintf(stderr, "uso: nv-svg-traducido CARPETA_TARVO CARPETA_PLUGINS IDIOMA ENTRADA.svg SALIDA.svg\n");
    return 2;
  }
  try {
    const addon::Traduccion traduccion = addon::Traduccion::cargar(argv[1], argv[2], argv[3]);
    if (traduccion.idiomaCatalogo() != argv[3])
      throw core::FileError(std::string("No hay catálogo de traducciones del idioma «") + argv[3] + "»", argv[1]);
    std::error_code error;
    const std::string svg = core::leeArchivo(argv[4], error);
    if (error)
      throw core::IoError(std::string("No se puede leer «") + core::escapeInvalidUtf8(argv[4]) +
                          "»: " + core::motivoSistema(error));
    core::xml::Element raiz = core::xml::parse(svg);
    traduce(raiz, traduccion);
    core::escribeArchivoSeguro(argv[5], core::xml::serialize(raiz));
  } catch (const std::exception&) {
    std::fprintf(stderr, "nv-svg-traducido: %s\n", core::textoDelError(std::current_exception()).c_str());
    return 1;
  }
  return 0;
}
