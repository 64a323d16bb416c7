// The add-on's translation of its own texts (Spanish in the code) into the host's language, from
// the add-on's gettext message catalogues.
#pragma once

#include <exception>
#include <filesystem>
#include <locale>
#include <string>
#include <string_view>

#include "addon/fixeddata.hpp"
#include "core/mensaje.hpp"

namespace addon {

// One loaded message catalogue. The catalogues lie under the plug-in folder:
// Directorio/<plug-in folder>/Norvane/Locale/<language>/LC_MESSAGES/<plug-in folder>.Norvane.mo.
class Traduccion {
 public:
  // The catalogue of `idioma`, or the Spanish one when that cannot be loaded (no file, an unreadable
  // or malformed one, a language code that names no folder). Neither loading is a core::FileError
  // naming the Spanish catalogue's path: the add-on cannot start without it.
  static Traduccion cargar(const std::filesystem::path& Directorio, const std::string& nombreCarpetaPlugins,
                           const std::string& idioma);

  // The language the host asked for and the one whose catalogue was loaded.
  const std::string& idioma() const noexcept { return idioma_; }
  const std::string& idiomaCatalogo() const noexcept { return idiomaCatalogo_; }
  // The catalogue folder and the message domain.
  const std::filesystem::path& DirectorioTraduccionPlugins() const noexcept { return directorio_; }
  const std::string& dominio() const noexcept { return dominio_; }

  // The catalogue's translation of `texto`, or `texto` unchanged when the catalogue lacks it (the
  // empty text stays empty). UTF-8 in and out, whatever character set the catalogue declares.
  std::string operator()(std::string_view texto) const;

 private:
  Traduccion() = default;
  std::string idioma_;
  std::string idiomaCatalogo_;
  std::filesystem::path directorio_;
  std::string dominio_;
  std::locale catalogo_;
  int idDominio_ = 0;
};

// Loads the add-on's translation once, for the language the host reads (tarvo::host().idioma()),
// from the folders of the fixed data. A second call is a core::InternalError, as is `traducir`
// before the first.
const Traduccion& cargarTraduccion(const fixeddata::DatosFijos& fijos);
// The add-on's translation function: every text the user sees passes through it. A "{0}" (the
// maker's display name, a fixed text of the add-on) is filled before the lookup, so the catalogue
// holds the text with the name; a "%s" filled at run time (a number, a name) is filled after it,
// in the translated text.
std::string traducir(std::string_view texto);
// The language whose catalogue the add-on's translation loaded (Traduccion::idiomaCatalogo); empty
// before it is loaded.
std::string idiomaTraduccion();
// A picture of the add-on in the language of the add-on's translation, as the windows and the report
// show it: a picture with words has a twin with them in that language in its folder's folder of the
// language ("ca/botonAceptar.png"), which is taken when there is one; otherwise the picture itself.
std::filesystem::path enSuIdioma(const std::filesystem::path& ruta);
// A message of the system (a failure's, core::Error::mensaje) with its words and those of its causes
// translated, its names and paths as they are.
std::string traducir(const core::Mensaje& mensaje);
// What a window tells of a failure caught (`std::current_exception()`): core::mensajeDelError,
// translated; in Spanish while no translation is loaded.
std::string traducirFallo(std::exception_ptr fallo);

// An orientation (the host's key: "Norte", "Lucernarios", …) as the host names it in its language:
// orientations are the host's words, translated by the host, not by the add-on's catalogue.
std::string nombreOrientacion(std::string_view clave);

using core::traducible;

}  // namespace addon
