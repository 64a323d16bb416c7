// Tests for the add-on's translation: which catalogue is loaded for the host's language, the
// fallback to Spanish, and the lookup.
#include "addon/traduccion.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "core/errors.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/host_fake.hpp"

namespace addon {
namespace {

namespace fs = std::filesystem;

// The catalogues msgfmt compiled into the build tree's developer plug-in folder.
const fs::path kLocaleConstruido = fs::path(NV_TARVO_DIR) / "Plugins_Norvane_Productos" / "Norvane" / "Locale";

class TraduccionTest : public ::testing::Test {
 protected:
  // Puts the catalogue of `lengua` (a copy of a built one, or the bytes given) where the host folder's
  // plug-in folder `carpetaPlugins` keeps it.
  void instala(const std::string& carpetaPlugins, const std::string& lengua, const fs::path& origen) {
    const fs::path destino = archivo(carpetaPlugins, lengua);
    fs::create_directories(destino.parent_path());
    fs::copy_file(origen, destino, fs::copy_options::overwrite_existing);
  }
  void escribe(const std::string& carpetaPlugins, const std::string& lengua, const std::string& bytes) {
    const fs::path destino = archivo(carpetaPlugins, lengua);
    fs::create_directories(destino.parent_path());
    std::ofstream(destino, std::ios::binary) << bytes;
  }
  fs::path archivo(const std::string& carpetaPlugins, const std::string& lengua) const {
    return carpeta.ruta() / carpetaPlugins / "Norvane" / "Locale" / lengua / "LC_MESSAGES" /
           (carpetaPlugins + ".Norvane.mo");
  }
  static fs::path construido(const std::string& lengua) {
    return kLocaleConstruido / lengua / "LC_MESSAGES" / "Plugins_Norvane_Productos.Norvane.mo";
  }

  modeltest::CarpetaTemporal carpeta;
};

TEST_F(TraduccionTest, TheHostsLanguageOrSpanish) {
  for (const char* plugins : {"Plugins", "Plugins_Norvane_Productos"}) {
    instala(plugins, "es", construido("es"));
    instala(plugins, "ca", construido("ca"));
  }
  escribe("Plugins", "fr", "esto no es un catálogo");
  const struct {
    const char* name;
    const char* plugins;
    const char* idioma;
    const char* catalogo;
    const char* electricidad;
  } casos[] = {
      {"catalan_released", "Plugins", "ca", "ca", "Electricitat"},
      {"catalan_developer", "Plugins_Norvane_Productos", "ca", "ca", "Electricitat"},
      {"spanish", "Plugins", "es", "es", "Electricidad"},
      // No catalogue for the language: Spanish, with no message.
      {"no_catalogue", "Plugins", "de", "es", "Electricidad"},
      {"malformed_catalogue", "Plugins", "fr", "es", "Electricidad"},
      {"empty_code", "Plugins", "", "es", "Electricidad"},
      {"code_naming_another_folder", "Plugins", "../Locale/ca", "es", "Electricidad"},
      {"only_the_bare_code", "Plugins", "ca_ES", "es", "Electricidad"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const Traduccion t = Traduccion::cargar(carpeta.ruta(), c.plugins, c.idioma);
    EXPECT_EQ(t.idioma(), c.idioma);
    EXPECT_EQ(t.idiomaCatalogo(), c.catalogo);
    EXPECT_EQ(t.dominio(), std::string(c.plugins) + ".Norvane");
    EXPECT_EQ(t.DirectorioTraduccionPlugins(), carpeta.ruta() / c.plugins / "Norvane" / "Locale");
    EXPECT_EQ(t("Electricidad"), c.electricidad);
  }
}

TEST_F(TraduccionTest, TextsTheCatalogueLacksComeBackUnchanged) {
  instala("Plugins", "es", construido("es"));
  instala("Plugins", "ca", construido("ca"));
  const Traduccion t = Traduccion::cargar(carpeta.ruta(), "Plugins", "ca");
  EXPECT_EQ(t("Tipo de interés o coste de oportunidad"), "Tipus d'interès o cost d'oportunitat");
  EXPECT_EQ(t("Texto que no está"), "Texto que no está");
  // A filled text is looked up as filled: only its unfilled form is in the catalogue.
  EXPECT_EQ(t("Gas Natural 2"), "Gas Natural 2");
  EXPECT_EQ(t(""), "");
}

TEST_F(TraduccionTest, TheCataloguesCharacterSetIsHonoured) {
  instala("Plugins", "es", construido("es"));
  instala("Plugins", "ca", NV_TEST_LOCALE "/latin1.mo");
  EXPECT_EQ(Traduccion::cargar(carpeta.ruta(), "Plugins", "ca")("Electricidad"), "Electricitat à la catàlana");
}

TEST_F(TraduccionTest, WithoutASpanishCatalogueTheAddOnCannotStart) {
  const struct {
    const char* name;
    const char* idioma;
    const char* espanol;  // bytes of the Spanish file, or null for none
  } casos[] = {
      {"neither", "ca", nullptr},
      {"spanish_asked_missing", "es", nullptr},
      {"spanish_malformed", "de", "\xde\x12\x04\x95 truncated"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    fs::remove_all(carpeta.ruta() / "Plugins");
    if (c.espanol) escribe("Plugins", "es", c.espanol);
    try {
      Traduccion::cargar(carpeta.ruta(), "Plugins", c.idioma);
      ADD_FAILURE() << "a translation loaded";
    } catch (const core::FileError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("No se puede cargar el catálogo de traducciones en español"))
          << e.what();
      EXPECT_NE(std::string(e.what()).find(archivo("Plugins", "es").string()), std::string::npos) << e.what();
    }
  }
}

// The add-on's own translation is loaded once per process: one test does it all.
TEST(TraduccionDelComplemento, LoadsOnceForTheHostsLanguage) {
  EXPECT_THROW(traducir("Electricidad"), core::InternalError);
  modeltest::HostFalso host;
  tarvo::HostInstalado conHost(host);
  host.fijaIdioma("ca");
  const auto fijos = fixeddata::construir({NV_TARVO_DIR, "/tmp", std::nullopt});
  const Traduccion& t = cargarTraduccion(fijos);
  EXPECT_EQ(t.idiomaCatalogo(), "ca");
  EXPECT_EQ(traducir("Electricidad"), "Electricitat");
  EXPECT_EQ(std::count(host.calls().begin(), host.calls().end(), "idioma"), 1);
  EXPECT_THROW(cargarTraduccion(fijos), core::InternalError);
}

}  // namespace
}  // namespace addon
