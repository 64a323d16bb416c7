// Writes a picture's SVG source with its words in another language of the add-on's catalogues, for
// the pictures the windows show in that language (the buttons' words among them).
// Usage: nv-svg-traducido CARPETA_TARVO CARPETA_PLUGINS IDIOMA ENTRADA.svg SALIDA.svg
// Each <text> element's words are looked up whole in the catalogue of IDIOMA under the host program
// folder CARPETA_TARVO; words the catalogue lacks (a brand) stay as they are.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/proceso.hpp"

namespace {

// The five entities XML gives a text, in both directions; the sources hold no others.
constexpr std::pair<std::string_view, char> kEntidades[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

std::string descifra(std::string_view t) {
  std::string r;
  for (std::size_t i = 0; i < t.size();) {
    bool hecho = false;
    for (const auto& [entidad, c] : kEntidades)
      if (t.substr(i, entidad.size()) == entidad) {
        r += c;
        i += entidad.size();
        hecho = true;
        break;
      }
    if (!hecho) r += t[i++];
  }
  return r;
}

std::string cifra(std::string_view t) {
  std::string r;
  for (const char c : t) {
    bool hecho = false;
    for (const auto& [entidad, caracter] : kEntidades)
      if (c == caracter) {
        r += entidad;
        hecho = true;
        break;
      }
    if (!hecho) r += c;
  }
  return r;
}

// `svg` with the words of each <text>…</text> that holds no element of its own translated.
std::string traducido(const std::string& svg, const addon::Traduccion& traduccion) {
  std::string r;
  std::size_t desde = 0;
  for (std::size_t inicio; (inicio = svg.find("<text", desde)) != std::string::npos;) {
    const std::size_t abre = svg.find('>', inicio);
    const std::size_t cierra = abre == std::string::npos ? abre : svg.find("</text>", abre);
    if (cierra == std::string::npos) break;
    const std::string_view palabras(svg.data() + abre + 1, cierra - abre - 1);
    r.append(svg, desde, abre + 1 - desde);
    if (palabras.find('<') == std::string_view::npos)
      r += cifra(traduccion(descifra(palabras)));
    else
      r += palabras;
    desde = cierra;
  }
  return r.append(svg, desde);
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
    std::ifstream entrada(argv[4], std::ios::binary);
    if (!entrada) throw core::IoError(std::string("No se puede leer «") + argv[4] + "»");
    const std::string svg((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    core::escribeArchivoSeguro(argv[5], traducido(svg, traduccion));
  } catch (const std::exception&) {
    std::fprintf(stderr, "nv-svg-traducido: %s\n", core::textoDelError(std::current_exception()).c_str());
    return 1;
  }
  return 0;
}
