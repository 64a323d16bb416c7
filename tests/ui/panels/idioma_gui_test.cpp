// The window program's language set-up on the toolkit: the toolkit's own texts (the question box's
// buttons, the save dialog's buttons and GTK's texts) in the host's language, with or without the
// language's locale on the machine, and numbers still written and read with a decimal point.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <langinfo.h>
#include <libintl.h>
#include <wx/log.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "contestador.hpp"
#include "core/numtext.hpp"
#include "programa/ventanas/idioma.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "ui/widgets/mensajes.hpp"

namespace programa::ventanas {
namespace {

using ui::prueba::Contestador;

std::string etiqueta(wxWindowID id) { return wxGetStockLabel(id, wxSTOCK_WITH_MNEMONIC).utf8_string(); }
// What GTK's save dialog shows for a text of its own.
std::string gtk(const char* texto) { return dgettext("gtk30", texto); }

// What the toolkit logs, kept as it comes (a warning would be a box in the program).
class Registro : public wxLog {
 public:
  std::string texto;

 protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& mensaje) override { texto += mensaje.utf8_string() + "\n"; }
};

// The process's locale, LANGUAGE and the toolkit's translations, put back after each case: the
// other window tests run in English under C.UTF-8.
class IdiomaToolkitTest : public testing::Test {
 protected:
  void SetUp() override {
    locale_ = std::setlocale(LC_ALL, nullptr);
    if (const char* l = std::getenv("LANGUAGE")) language_ = l;
    anterior_ = wxLog::SetActiveTarget(&registro_);
  }
  void TearDown() override {
    wxLog::SetActiveTarget(anterior_);
    wxTranslations::Set(nullptr);
    std::setlocale(LC_ALL, locale_.c_str());
    if (language_)
      ::setenv("LANGUAGE", language_->c_str(), 1);
    else
      ::unsetenv("LANGUAGE");
  }
  // What the toolkit logged since the case began.
  std::string registrado() const { return registro_.texto; }
  static bool instalado(const char* locale) {
    locale_t l = newlocale(LC_ALL_MASK, locale, nullptr);
    if (l == nullptr) return false;
    freelocale(l);
    return true;
  }

 private:
  std::string locale_;
  std::optional<std::string> language_;
  Registro registro_;
  wxLog* anterior_ = nullptr;
};

struct TextosToolkit {
  const char* idioma;
  const char* si;
  const char* no;
  const char* cancelar;  // the save dialog's buttons
  const char* guardar;
  const char* nombre;  // GTK's own texts in it
  const char* otrosLugares;
};

const TextosToolkit kTextos[] = {
    {"es", "&Sí", "&No", "&Cancelar", "&Guardar", "_Nombre:", "Otras ubicaciones"},
    {"ca", "&Sí", "&No", "&Cancel·la", "De&sa", "_Nom:", "Altres ubicacions"},
};

// The host's language, as the program reads it from the host, gives the toolkit's texts; a machine
// without the language's locale (a name no machine has stands for it) still shows them, silently,
// with texts in UTF-8.
TEST_F(IdiomaToolkitTest, TheToolkitsTextsFollowTheHostsLanguageWithOrWithoutItsLocale) {
  std::string faltan;
  for (const TextosToolkit& t : kTextos) {
    tarvo::standin::Host anfitrion;
    anfitrion.fijaIdioma(t.idioma);
    tarvo::HostInstalado conHost(anfitrion);
    const LocaleIdioma idioma = localeDelIdioma(tarvo::host().idioma());
    ASSERT_EQ(idioma.codigo, t.idioma);
    for (const LocaleIdioma& caso : {LocaleIdioma{idioma.codigo, "xx_XX.UTF-8"}, idioma}) {
      SCOPED_TRACE(caso.codigo + " " + caso.locale);
      if (caso.locale != "xx_XX.UTF-8" && !instalado(caso.locale.c_str())) {
        faltan += caso.locale + " ";
        continue;
      }
      const IdiomaPuesto puesto = ponerIdiomaToolkit(caso);
      EXPECT_EQ(puesto.locale, caso.locale == "xx_XX.UTF-8" ? "C.UTF-8" : caso.locale);
      EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
      EXPECT_TRUE(puesto.catalogoToolkit);
      EXPECT_EQ(etiqueta(wxID_YES), t.si);
      EXPECT_EQ(etiqueta(wxID_NO), t.no);
      EXPECT_EQ(etiqueta(wxID_CANCEL), t.cancelar);
      EXPECT_EQ(etiqueta(wxID_SAVE), t.guardar);
      EXPECT_EQ(gtk("_Name:"), t.nombre);
      EXPECT_EQ(gtk("Other Locations"), t.otrosLugares);
      EXPECT_EQ(registrado(), "");
    }
  }
  // A language the host does not speak is Spanish, as the add-on's translation is.
  EXPECT_EQ(localeDelIdioma("fr").codigo, "es");
  if (!faltan.empty()) GTEST_SKIP() << "not installed (scripts/install-deps generates them): " << faltan;
}

// The add-on's question box, as the measure's delete button asks it, answers "Sí" and "No".
TEST_F(IdiomaToolkitTest, TheAddOnsQuestionAnswersSiOrNo) {
  ponerIdiomaToolkit(localeDelIdioma("es"));
  Contestador contestador({wxID_NO});
  EXPECT_FALSE(ui::preguntar("¿Desea eliminar la medida?", "Aviso"));
  ASSERT_EQ(contestador.vistas.size(), 1U);
  EXPECT_THAT(contestador.vistas[0].botones, testing::UnorderedElementsAre("Sí", "No"));
}

// Under the program's language set-up the texts are in the language's locale while numbers keep
// their decimal point through the C library, the streams, the toolkit and our own number text.
TEST_F(IdiomaToolkitTest, NumbersKeepTheirDecimalPointUnderTheLanguagesLocale) {
  for (const char* codigo : {"es", "ca"}) {
    SCOPED_TRACE(codigo);
    const LocaleIdioma idioma = localeDelIdioma(codigo);
    if (!instalado(idioma.locale.c_str())) GTEST_SKIP() << idioma.locale << " is not installed";
    ponerIdiomaToolkit(idioma);
    EXPECT_EQ(std::string(std::setlocale(LC_MESSAGES, nullptr)), idioma.locale);
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
    // The language's locale itself has a decimal comma: without the set-up it would leak.
    locale_t propio = newlocale(LC_ALL_MASK, idioma.locale.c_str(), nullptr);
    ASSERT_NE(propio, nullptr);
    EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, propio), ",");
    freelocale(propio);

    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f %g", 1234.5, 0.25);
    EXPECT_STREQ(texto, "1234.50 0.25");
    char* fin = nullptr;
    EXPECT_EQ(std::strtod("2.5", &fin), 2.5);
    EXPECT_EQ(*fin, '\0');
    EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), '.');
    std::ostringstream salida;
    salida << 1.5;
    EXPECT_EQ(salida.str(), "1.5");
    double leido = 0;
    std::istringstream("3.75") >> leido;
    EXPECT_EQ(leido, 3.75);
    EXPECT_EQ(wxString::Format("%.1f", 1.5).utf8_string(), "1.5");
    EXPECT_TRUE(wxString("4.5").ToDouble(&leido));
    EXPECT_EQ(leido, 4.5);
    EXPECT_EQ(core::num::fixed(0.5, 2), "0.50");
    EXPECT_EQ(core::num::parseReal("6.25"), std::optional<double>(6.25));
  }
}

}  // namespace
}  // namespace programa::ventanas
