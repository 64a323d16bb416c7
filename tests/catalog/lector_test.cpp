// Tests for the catalogue reader's supplier, version and default-price readers on the sample
// catalogue built from its SQL script.
#include "catalog/lector.hpp"

#include <gtest/gtest.h>

#include "addon/estado.hpp"
#include "core/errors.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/host_fake.hpp"
#include "support/paginas_fabricante.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace catalog {
namespace {

using core::Value;

// Reads the maker's own row, the catalogue version, the default energy prices and the add-on's
// language from the sample catalogue. SetUp builds the database but sets no supplier: reading the
// supplier row is what puts its ID in the installed state, and the version and price readers then
// select their rows by that ID. A test therefore reads the supplier first or sets the ID by hand.
// The failure cases rely on the state keeping its values while the database is rebuilt.
class LectorTest : public ::testing::Test {
 protected:
  void SetUp() override { tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql"); }
  void sql(const std::string& texto) { tarvo::ejecutarScriptSql(base.ruta(), texto); }

  modeltest::CarpetaTemporal carpeta;
  BaseCatalogo base{carpeta.ruta()};
  LectorCatalogo lector{base, "es"};
  addon::EstadoComplemento estado;
  addon::EstadoInstalado instalado{estado};
};

TEST_F(LectorTest, TheSupplierRowFillsTheThirteenSupplierMembers) {
  lector.catalogreaderProveedor();
  EXPECT_EQ(estado.logo, "logo_norvane.png");
  EXPECT_EQ(estado.url_Web, modeltest::paginaDelFabricante("/"));
  EXPECT_EQ(estado.url_Web2, modeltest::paginaDelFabricante("/soluciones/"));
  // The ID comes from the catalogue's row, as this fixture has set none beforehand.
  EXPECT_EQ(estado.idProveedor, Value(7));
  EXPECT_EQ(estado.url_Contacto1, modeltest::paginaDelFabricante("/contacto/"));
  EXPECT_EQ(estado.url_Contacto2, "mailto:asistencia@norvane.example");
  EXPECT_EQ(estado.url_Contacto3, "tel:+34900000000");
  // An address the catalogue leaves blank arrives as an empty text, and its member is still
  // filled.
  EXPECT_EQ(estado.url_Contacto4, "");
  EXPECT_EQ(estado.url_1, modeltest::paginaDelFabricante("/aislamiento/"));
  EXPECT_EQ(estado.url_2, modeltest::paginaDelFabricante("/ventanas/"));
  EXPECT_EQ(estado.url_3, "");
  EXPECT_EQ(estado.url_4, "");
  // Stored as the text "True": a flag, not the text.
  EXPECT_TRUE(estado.mostrarImagenAsistenciaTecnica.isBool());
  EXPECT_EQ(estado.mostrarImagenAsistenciaTecnica, Value(true));
}

TEST_F(LectorTest, TheVersionAndDefaultPricesAreTheSuppliersFirstRows) {
  // Rows of another supplier and a second row of ours come later; the first of ours wins.
  sql("INSERT INTO Norvane_VersionActual VALUES (2, 8, 1, ''), (3, 7, 2, '');"
      "INSERT INTO Norvane_PreciosEnergia VALUES (2, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);");
  // Sets supplier 7 in the state, which the two reads below depend on.
  lector.catalogreaderProveedor();
  const Value version = lector.catalogreaderVersionActual();
  EXPECT_TRUE(version.isInt());
  EXPECT_EQ(version, Value(20261104));
  EXPECT_EQ(lector.catalogreaderPreciosEnergia(),
            (std::vector<Value>{0.085, 0.11, 0.21, 0.12, 0.06, 0.13, 0.045, 0.065, 2.0, 3.5}));
}

TEST_F(LectorTest, ASecondSupplierRowOfTheMakerLosesToTheFirst) {
  // The supplier is found by its name, so this row matches too. Being the later one, ID 9 with its
  // other logo must be ignored.
  sql("INSERT INTO Norvane_Proveedor (ID, nombre, logo) VALUES (9, 'Norvane', 'otro.png');");
  lector.catalogreaderProveedor();
  EXPECT_EQ(estado.logo, "logo_norvane.png");
  EXPECT_EQ(estado.idProveedor, Value(7));
}

TEST_F(LectorTest, AFailedSupplierReadSetsNoMember) {
  // Recognisable values put in before the failures. SetUp, called again for each case, does not
  // touch the state, so they can be compared after every failed read.
  estado.logo = "antes.png";
  estado.idProveedor = 1;
  // The supplier is read whole or not at all: with url_4 missing, the logo and the ID could still
  // be read, yet neither may reach the state.
  const struct {
    const char* name;
    const char* sql;
    const char* mensaje;
  } casos[] = {
      {"no_supplier_row", "DELETE FROM Norvane_Proveedor;",
       "La tabla «Norvane_Proveedor» del catálogo no tiene ninguna fila cuyo «nombre» sea Norvane"},
      // The column is read after others: those must not be set either.
      {"missing_column", "ALTER TABLE Norvane_Proveedor DROP COLUMN url_4;",
       "La tabla «Norvane_Proveedor» del catálogo no tiene la columna «url_4»"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // Starts again from the full sample, so that the second case does not meet the empty supplier
    // table left by the first.
    std::filesystem::remove(base.ruta());
    SetUp();
    sql(c.sql);
    try {
      lector.catalogreaderProveedor();
      ADD_FAILURE() << "the supplier was read";
    } catch (const core::FileError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(c.mensaje)) << e.what();
    }
    // Checked after the exception has been handled, in both cases: the earlier logo and ID are
    // still there.
    EXPECT_EQ(estado.logo, "antes.png");
    EXPECT_EQ(estado.idProveedor, Value(1));
  }
}

TEST_F(LectorTest, VersionAndPricesOfASupplierWithoutRowsFail) {
  // Supplier 8 has no rows in the sample. A missing version or price row is an error, reported
  // with the same exception type as a missing catalogue file.
  estado.idProveedor = 8;
  EXPECT_THROW(lector.catalogreaderVersionActual(), core::FileError);
  EXPECT_THROW(lector.catalogreaderPreciosEnergia(), core::FileError);
  // No catalogue downloaded yet.
  std::filesystem::remove(base.ruta());
  EXPECT_THROW(lector.catalogreaderVersionActual(), core::FileError);
}

TEST_F(LectorTest, TheLanguageComesFromTheHostOnceAndChoosesTheTwins) {
  modeltest::HostFalso host;
  // The fake host has to be installed before the reader is made, because that is when the language
  // is asked for.
  tarvo::HostInstalado conHost(host);
  host.fijaIdioma("ca");
  // Gives the test's folder as the environment's, so the reader made from it opens the same
  // database file as the fixture.
  addon::fixeddata::EntornoTarvo entorno{"/opt/tarvo", carpeta.ruta(), false};
  const LectorCatalogo catalan = LectorCatalogo::delComplemento(addon::fixeddata::construir(entorno));
  // Changed after the reader exists: it must go on answering "ca", and the host's call list must
  // show a single request for the language.
  host.fijaIdioma("es");
  EXPECT_EQ(catalan.idioma(), "ca");
  EXPECT_EQ(catalan.base().ruta(), base.ruta());
  EXPECT_EQ(std::count(host.calls().begin(), host.calls().end(), "idioma"), 1);

  // One row holds both languages' texts, and the reader picks the column when asked: the same row
  // gives the Catalan tip to one reader and the Spanish tip to the other.
  const auto iconos = base.consultaDatosTabla({.nombreTabla = "Norvane_Icono"});
  EXPECT_EQ(catalan.texto(iconos[0], "tip"), Value("Millora l'aïllament tèrmic"));
  EXPECT_EQ(lector.texto(iconos[0], "tip"), Value("Mejora el aislamiento térmico"));
}

}  // namespace
}  // namespace catalog
