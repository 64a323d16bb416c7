// The language of the toolkit's own texts (its buttons, GTK's save dialog) and of the C library,
// set to the host's, with numbers left as the program writes and reads them.
#pragma once

#include <string>
#include <string_view>

namespace programa::ventanas {

// A language of the host and the C library locale its texts are shown in.
struct LocaleIdioma {
  std::string codigo;  // "es", "ca": the host's language code
  std::string locale;  // "es_ES.UTF-8"
};

// The host's language as the toolkit takes it; Spanish for a code the host does not speak (the
// add-on's translation falls back to Spanish too).
LocaleIdioma localeDelIdioma(std::string_view idioma);

// What ponerIdiomaToolkit set.
struct IdiomaPuesto {
  // The C library locale the texts are in: the language's, or "C.UTF-8" when the machine lacks it.
  std::string locale;
  // Whether the toolkit found its own message catalogue for the language.
  bool catalogoToolkit = false;
};

// The toolkit's language: the C library's locale categories set to the language's locale (texts in
// UTF-8 either way), all but LC_NUMERIC, which stays "C": the program writes and reads numbers with
// a decimal point everywhere, through printf, strtod and the streams (whose global C++ locale is
// left as it is, "C"). LANGUAGE is set to the language's code, so GTK's gettext looks up its
// catalogues in that language whatever the desktop's language list says, and also on a machine
// without the language's locale, where C.UTF-8 takes its place: the texts stay in the language and
// nothing is logged or shown. The toolkit's own catalogue (its stock buttons) is loaded for the
// language; without it the toolkit's texts stay English, silently. Call once the toolkit has started
// and before any window shows.
IdiomaPuesto ponerIdiomaToolkit(const LocaleIdioma& idioma);

}  // namespace programa::ventanas
