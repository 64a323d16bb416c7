// The toolkit's language and the C library locale of the window program.
#include "programa/ventanas/idioma.hpp"

#include <wx/translation.h>

#include <array>
#include <clocale>
#include <cstdlib>

namespace programa::ventanas {
namespace {

// The host's languages; the first is the default.
const std::array<LocaleIdioma, 2>& idiomas() {
  static const std::array<LocaleIdioma, 2> tabla{{{"es", "es_ES.UTF-8"}, {"ca", "ca_ES.UTF-8"}}};
  return tabla;
}

}  // namespace

LocaleIdioma localeDelIdioma(std::string_view idioma) {
  for (const LocaleIdioma& l : idiomas())
    if (l.codigo == idioma) return l;
  return idiomas().front();
}

IdiomaPuesto ponerIdiomaToolkit(const LocaleIdioma& idioma) {
  IdiomaPuesto puesto;
  // setlocale changes nothing when it fails, so each attempt starts from a known state.
  if (std::setlocale(LC_ALL, idioma.locale.c_str()) != nullptr) {
    puesto.locale = idioma.locale;
  } else {
    std::setlocale(LC_ALL, "C");
    std::setlocale(LC_ALL, "C.UTF-8");
    puesto.locale = "C.UTF-8";
  }
  std::setlocale(LC_NUMERIC, "C");
  // gettext honours LANGUAGE under any locale but plain "C", C.UTF-8 included.
  ::setenv("LANGUAGE", idioma.codigo.c_str(), 1);

  // The toolkit's catalogues are read by path, whatever locales the machine holds. Its wxLocale
  // would also set the C library's locale, and warn in a box when it is not installed.
  auto* traducciones = new wxTranslations();
  traducciones->SetLanguage(wxString::FromUTF8(idioma.codigo));
  puesto.catalogoToolkit = traducciones->AddStdCatalog();
  wxTranslations::Set(traducciones);
  return puesto;
}

}  // namespace programa::ventanas
