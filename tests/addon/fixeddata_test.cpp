// Tests for the add-on's fixed data and its font faces.
#include "addon/fixeddata.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "addon/fuentes.hpp"
#include "core/errors.hpp"

namespace addon::fixeddata {
namespace {

// The two folders are fixed so that each expected path below can be written out in full; only the
// developer flag varies, and an empty optional stands for a host that gives no flag.
EntornoTarvo entorno(std::optional<bool> modo) { return {"/opt/tarvo", "/home/u/Documentos/Tarvo", modo}; }

// Each row builds the data from one flag value and checks the mode, the folder name and the image
// path that follows from it: with false the path is /opt/tarvo/Plugins/Norvane/imagenes.
TEST(FixedData, TheDeveloperFlagChoosesThePluginFolder) {
  const struct {
    const char* name;
    // Three states, not two: a missing flag is not the same as false, and gives developer mode
    // just as true does.
    std::optional<bool> flag;
    bool modo;
    const char* carpeta;
  } casos[] = {
      {"released", false, false, "Plugins"},
      {"developer", true, true, "Plugins_Norvane_Productos"},
      {"host_gives_none", std::nullopt, true, "Plugins_Norvane_Productos"},
  };
  for (const auto& c : casos) {
    const DatosFijos d = construir(entorno(c.flag));
    EXPECT_EQ(d.modoDesarrollador, c.modo) << c.name;
    EXPECT_EQ(d.nombreCarpetaPlugins, c.carpeta) << c.name;
    EXPECT_EQ(d.DirectorioImagenes, std::filesystem::path("/opt/tarvo") / c.carpeta / "Norvane" / "imagenes") << c.name;
  }
  // The documents side does not depend on the plugin folder: its image path goes straight from the
  // documents folder to Norvane/imagenes.
  const DatosFijos d = construir(entorno(false));
  EXPECT_EQ(d.Directorio, "/opt/tarvo");
  EXPECT_EQ(d.DirectorioDoc, "/home/u/Documentos/Tarvo");
  EXPECT_EQ(d.DirectorioImagenesDoc, "/home/u/Documentos/Tarvo/Norvane/imagenes");
}

TEST(FixedData, NamesAndTexts) {
  const DatosFijos d = construir(entorno(false));
  EXPECT_EQ(d.textoFabricante, "Norvane");
  EXPECT_EQ(d.fabricante, "Norvane");
  EXPECT_EQ(d.fabricanteVersionComplemento, "Norvane");
  EXPECT_EQ(d.nombreComplemento, "Soluciones NORVANE");
  EXPECT_EQ(d.nombreCarpeta, "Norvane");
  EXPECT_EQ(d.tipoLetra, "Verdana");
  // Two line breaks make three lines; the last one, "declinan", has no break after it, as the
  // ends_with check below confirms.
  EXPECT_EQ(std::count(d.variableLegalPDF.begin(), d.variableLegalPDF.end(), '\n'), 2);
  // The text is cut just before its first line break, so the space that ends the first line is
  // part of what is compared.
  EXPECT_EQ(d.variableLegalPDF.substr(0, d.variableLegalPDF.find('\n')),
            "por ello NORVANE LUNBREK IBÉRICA S.L. así como ");
  EXPECT_TRUE(d.variableLegalPDF.ends_with("aquella,\ndeclinan"));
}

TEST(FixedData, ServerAddressesAreBuiltOnTheHostSettings) {
  Ajustes ajustes;
  ajustes.hostAplicaciones = "127.0.0.1:8080";
  ajustes.hostWeb = "127.0.0.1:8081";
  const DatosFijos d = construir(entorno(false), ajustes);
  EXPECT_EQ(d.server, "https://127.0.0.1:8080/libreriasNorvane");  // no trailing slash
  EXPECT_EQ(d.serverImagenes, "https://127.0.0.1:8080/");          // a trailing slash
  // This one is the bare host and port, with no scheme and no slash, unlike the two addresses
  // above.
  EXPECT_EQ(d.serverCMV, "127.0.0.1:8080");
  EXPECT_EQ(d.url_Web_SinBD, "https://127.0.0.1:8081/");
  EXPECT_EQ(d.url_Web2_SinBD, d.url_Web_SinBD);
  // Plain http only when the setting says so.
  ajustes.esquemaAplicaciones = "http";
  // The data is built again because the new scheme reaches only what is built after it was set.
  const DatosFijos h = construir(entorno(false), ajustes);
  EXPECT_EQ(h.server, "http://127.0.0.1:8080/libreriasNorvane");
  EXPECT_EQ(h.serverImagenes, "http://127.0.0.1:8080/");
}

// The environment belongs to the whole process, so the variable is cleared first to see the
// default and again at the end to keep it from later tests.
TEST(FixedData, TheApplicationHostsSchemeIsHttpOrHttps) {
  ::unsetenv("NV_ESQUEMA_APLICACIONES");
  EXPECT_EQ(Ajustes::desdeEntorno().esquemaAplicaciones, "https");
  ::setenv("NV_ESQUEMA_APLICACIONES", "http", 1);
  EXPECT_EQ(Ajustes::desdeEntorno().esquemaAplicaciones, "http");
  ::setenv("NV_ESQUEMA_APLICACIONES", "ftp", 1);
  try {
    Ajustes::desdeEntorno();
    // Reached only when nothing was thrown; the try block is used instead of EXPECT_THROW so that
    // the message's exact text can be compared.
    ADD_FAILURE() << "another scheme was taken";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(e.what(), "El ajuste NV_ESQUEMA_APLICACIONES no es http ni https: ftp");
  }
  ::unsetenv("NV_ESQUEMA_APLICACIONES");
}

TEST(FixedData, HostSettingsComeFromTheEnvironmentAndMustBeBareHosts) {
  ::unsetenv("NV_HOST_WEB");
  ::setenv("NV_HOST_APLICACIONES", "127.0.0.1:8082", 1);
  EXPECT_EQ(Ajustes::desdeEntorno().hostAplicaciones, "127.0.0.1:8082");
  // An unset variable gives the member's default, compared with a fresh Ajustes so that the test
  // does not repeat the default host.
  EXPECT_EQ(Ajustes::desdeEntorno().hostWeb, Ajustes{}.hostWeb);
  ::setenv("NV_HOST_APLICACIONES", "", 1);
  // An empty value counts as unset and is not refused as a bad host name.
  EXPECT_EQ(Ajustes::desdeEntorno().hostAplicaciones, Ajustes{}.hostAplicaciones);
  ::setenv("NV_HOST_APLICACIONES", "evil.example/x?y=", 1);
  try {
    Ajustes::desdeEntorno();
    ADD_FAILURE() << "a host with a path was taken";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(e.what(), "El ajuste NV_HOST_APLICACIONES no es un nombre de servidor: evil.example/x?y=");
  }
  ::unsetenv("NV_HOST_APLICACIONES");
}

// A refused host setting is shown so that the reader sees why, but never with the password it
// carries.
TEST(FixedData, ARefusedHostSettingIsShownWithoutItsCredentials) {
  const struct {
    const char* name;
    const char* valor;
    // Everything before the last "@" becomes "***", while the host and whatever follows it stay
    // readable.
    const char* mostrado;
  } casos[] = {
      {"user_and_password", "ana:s3creta@127.0.0.1:8082", "***@127.0.0.1:8082"},
      // The user part ends at the last "@": a password may hold one.
      {"at_in_password", "ana:s3c@reta@127.0.0.1", "***@127.0.0.1"},
      {"address_with_path", "ana:s3creta@127.0.0.1/x", "***@127.0.0.1/x"},
      {"token_alone", "s3creta@127.0.0.1", "***@127.0.0.1"},
  };
  // Each as it is and after a scheme, which is shown as it is.
  for (const auto& c : casos)
    for (const std::string esquema : {"", "http://"}) {
      SCOPED_TRACE(std::string(c.name) + " " + esquema);
      ::setenv("NV_HOST_WEB", (esquema + c.valor).c_str(), 1);
      try {
        Ajustes::desdeEntorno();
        ADD_FAILURE() << "a host with credentials was taken";
      } catch (const core::UserDataError& e) {
        EXPECT_EQ(std::string(e.what()), "El ajuste NV_HOST_WEB no es un nombre de servidor: " + esquema + c.mostrado);
        EXPECT_EQ(std::string(e.what()).find("reta"), std::string::npos);
      }
    }
  ::unsetenv("NV_HOST_WEB");
}

// The loaded data is shared by the whole process, so the first check holds only if nothing has
// called cargar before this test.
TEST(FixedData, IsLoadedOnceAndReadAfterwards) {
  EXPECT_THROW(datos(), core::InternalError);
  const DatosFijos& cargados = cargar(entorno(false));
  // Comparing addresses shows that datos hands out the very object cargar returned, not an equal
  // copy.
  EXPECT_EQ(&datos(), &cargados);
  EXPECT_EQ(datos().nombreCarpetaPlugins, "Plugins");
  // The second load asks for the other mode, so if it had replaced the data the folder name
  // checked next would differ.
  EXPECT_THROW(cargar(entorno(true)), core::InternalError);
  EXPECT_EQ(datos().nombreCarpetaPlugins, "Plugins") << "a second load changed nothing";
}

TEST(Fuentes, TheFacesTheAddOnNamesHaveFreeStandIns) {
  EXPECT_EQ(caraInstalada("Verdana"), "Veranda");
  EXPECT_EQ(caraInstalada("Arial"), "Liberation Sans");
  // A face that needs no substitute comes back under its own name.
  EXPECT_EQ(caraInstalada("DejaVu Sans"), "DejaVu Sans");
}

}  // namespace
}  // namespace addon::fixeddata
