// The add-on's message catalogues, read with Boost.Locale's gettext loader by path, whatever the
// process locale.
#include "addon/traduccion.hpp"

#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "tarvo/host.hpp"

namespace addon {
namespace {

// A language code names a folder: letters, digits and "_@.-", never a path of its own.
bool esCodigoIdioma(const std::string& idioma) {
  if (idioma.empty() || idioma == "." || idioma == ".." || idioma.find("..") != std::string::npos) return false;
  // Read as unsigned char, so the bytes of a non-ASCII letter fall above every range and are
  // refused. "pt_BR" and "ca@valencia" pass; "es/x" fails at the slash.
  for (unsigned char c : idioma) {
    const bool valido = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '@' || c == '.' || c == '-';
    if (!valido) return false;
  }
  return true;
}

std::vector<char> leerArchivo(const std::filesystem::path& ruta) {
  // Binary mode keeps the bytes as stored; a line-end conversion on Windows would shift the
  // offsets the MO header gives.
  std::ifstream in(ruta, std::ios::binary);
  if (!in) throw core::FileError("No se puede leer el catálogo de traducciones", ruta.string());
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw core::FileError("No se puede leer el catálogo de traducciones", ruta.string());
  return bytes;
}

// The MO header: the magic number in either byte order, then offsets that lie inside the file.
void compruebaMo(const std::vector<char>& bytes, const std::filesystem::path& ruta) {
  // Builds the word by shifts, so the result does not depend on the machine's byte order. The
  // bytes DE 12 04 95 give 0x950412de with `inverso` false, and 95 04 12 DE give it with `inverso`
  // true. It checks no bounds itself.
  const auto palabra = [&](std::size_t i, bool inverso) {
    std::uint32_t w = 0;
    for (int k = 0; k < 4; ++k) {
      const auto b = static_cast<std::uint8_t>(bytes[i + k]);
      w |= static_cast<std::uint32_t>(b) << (8 * (inverso ? 3 - k : k));
    }
    return w;
  };
  // Must precede any call of palabra: the last word read below ends at byte 20, within these 28.
  if (bytes.size() < 28) throw core::FileError("El catálogo de traducciones no es un archivo MO", ruta.string());
  bool inverso = false;
  if (palabra(0, false) != 0x950412de) {
    inverso = true;
    if (palabra(0, true) != 0x950412de) {
      throw core::FileError("El catálogo de traducciones no es un archivo MO", ruta.string());
    }
  }
  // Held in 64 bits so that n * 8 cannot wrap: 2^29 entries would come to 0 in 32 bits and pass
  // the test. Each table takes 8 bytes per entry, so 100 entries from offset 28 need a file of at
  // least 828 bytes.
  const std::uint64_t n = palabra(8, inverso);
  const std::uint64_t originales = palabra(12, inverso);
  const std::uint64_t traducciones = palabra(16, inverso);
  if (originales + n * 8 > bytes.size() || traducciones + n * 8 > bytes.size()) {
    throw core::FileError("El catálogo de traducciones está truncado", ruta.string());
  }
}

// Holds the one translation of the process, null until cargarTraduccion fills it; the functions
// below read that null as "not loaded yet".
std::unique_ptr<const Traduccion>& cargada() {
  static std::unique_ptr<const Traduccion> t;
  return t;
}

}  // namespace

Traduccion Traduccion::cargar(const std::filesystem::path& Directorio, const std::string& nombreCarpetaPlugins,
                              const std::string& idioma) {
  Traduccion t;
  // This keeps the language asked for; idiomaCatalogo_ gets the one really loaded, which is "es"
  // after a fallback.
  t.idioma_ = idioma;
  t.directorio_ = Directorio / nombreCarpetaPlugins / "Norvane" / "Locale";
  t.dominio_ = nombreCarpetaPlugins + ".Norvane";

  const auto intenta = [&t](const std::string& lengua) {
    // Tested before the code becomes part of a path, so a text with separators never reaches the
    // file system.
    if (!esCodigoIdioma(lengua)) {
      throw core::FileError("El idioma «" + lengua + "» no nombra un catálogo de traducciones");
    }
    const std::filesystem::path archivo = t.directorio_ / lengua / "LC_MESSAGES" / (t.dominio_ + ".mo");
    std::vector<char> bytes = leerArchivo(archivo);
    compruebaMo(bytes, archivo);
    boost::locale::gnu_gettext::messages_info info;
    info.language = lengua;
    info.encoding = "UTF-8";
    info.domains.emplace_back(t.dominio_);
    info.paths.push_back(t.directorio_.string());
    // The file already read and checked is the one given to the loader, whatever name it asks for.
    info.callback = [bytes](const std::string&, const std::string&) { return bytes; };
    try {
      auto* facet = boost::locale::gnu_gettext::create_messages_facet<char>(info);
      if (!facet) throw core::FileError("No se puede cargar el catálogo de traducciones", archivo.string());
      // The locale takes ownership of the facet, which stays alive as long as catalogo_ does; that
      // is why it can still be asked for its domain on the next line.
      t.catalogo_ = std::locale(std::locale::classic(), facet);
      t.idDominio_ = facet->domain(t.dominio_);
    } catch (const core::Error&) {
      throw;
    } catch (const std::exception& e) {
      // The fallback below catches core::Error alone, so a loader exception is converted here;
      // left as it was, it would skip the attempt in Spanish.
      throw core::FileError("El catálogo de traducciones no se puede leer: " + std::string(e.what()), archivo.string());
    }
    // Set only once everything above has succeeded, so a failed attempt leaves no language
    // recorded.
    t.idiomaCatalogo_ = lengua;
  };

  try {
    intenta(idioma);
  } catch (const core::Error&) {
    try {
      // Any core::Error of the first attempt leads here, a refused language code included, and
      // that first error is dropped. When the language asked for is already "es", the same
      // catalogue is tried twice.
      intenta("es");
    } catch (const core::Error& e) {
      throw core::FileError("No se puede cargar el catálogo de traducciones en español, sin el que el complemento no "
                            "puede arrancar: " + std::string(e.what()));
    }
  }
  return t;
}

std::string Traduccion::operator()(std::string_view texto) const {
  // The empty message id is the catalogue's header, never a text to show.
  if (texto.empty()) return {};
  // The lookup needs a null-terminated text, which a string_view does not promise.
  const std::string id(texto);
  const auto& facet = std::use_facet<boost::locale::message_format<char>>(catalogo_);
  const char* traducido = facet.get(idDominio_, nullptr, id.c_str());
  // A text without a translation comes back as it was given, in the code's own words.
  return traducido ? std::string(traducido) : id;
}

const Traduccion& cargarTraduccion(const fixeddata::DatosFijos& fijos) {
  auto& actual = cargada();
  if (actual) throw core::InternalError("La traducción del complemento ya está cargada");
  const std::string idioma = tarvo::host().idioma();
  // The holder is assigned only after cargar returns, so a failed load leaves it null and a later
  // call may try again. Once set it is not replaced, so the returned reference stays valid.
  actual = std::make_unique<const Traduccion>(Traduccion::cargar(fijos.Directorio, fijos.nombreCarpetaPlugins, idioma));
  return *actual;
}

std::string traducir(std::string_view texto) {
  const auto& actual = cargada();
  if (!actual) throw core::InternalError("La traducción del complemento no está cargada");
  return (*actual)(texto);
}

std::string idiomaTraduccion() {
  const auto& actual = cargada();
  // Before loading this gives the empty text, where traducir throws; enSuIdioma relies on that to
  // return its path unchanged.
  return actual ? actual->idiomaCatalogo() : std::string();
}

std::filesystem::path enSuIdioma(const std::filesystem::path& ruta) {
  const std::string idioma = idiomaTraduccion();
  if (idioma.empty() || idioma == "es") return ruta;
  // With "ca", "docs/guia.html" becomes "docs/ca/guia.html", used only if it is a regular file. A
  // failed file check counts as no translation and gives the original path.
  const std::filesystem::path traducida = ruta.parent_path() / idioma / ruta.filename();
  std::error_code error;
  return std::filesystem::is_regular_file(traducida, error) ? traducida : ruta;
}

std::string traducir(const core::Mensaje& mensaje) {
  // The lambda calls the string_view overload, which throws while no translation is loaded;
  // traducirFallo therefore tests cargada() before coming here.
  return mensaje.texto([](std::string_view palabras) { return traducir(palabras); });
}

std::string traducirFallo(std::exception_ptr fallo) {
  const core::Mensaje mensaje = core::mensajeDelError(std::move(fallo));
  // A failure before the translation is loaded (the add-on's start-up) is told in the code's words.
  return cargada() ? traducir(mensaje) : mensaje.texto();
}

// The host supplies this text and the add-on's catalogue plays no part, so it does not depend on
// cargarTraduccion.
std::string nombreOrientacion(std::string_view clave) { return tarvo::host().traduccion(clave); }

}  // namespace addon
