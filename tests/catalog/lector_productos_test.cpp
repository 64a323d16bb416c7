// Tests for the catalogue reader's icon, insulation, board and finish readers on the sample
// catalogue built from its SQL script: thickness conversion, icon slots, row order and language.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "addon/estado.hpp"
#include "captura_registro.hpp"
#include "catalog/lector.hpp"
#include "core/errors.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/paginas_fabricante.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace catalog {
namespace {

using core::Value;

// Runs the icon, insulation, board, finish and thickness readers against a fresh SQLite catalogue
// that each test builds from the sample script in its own temporary folder. The readers take the
// supplier from the installed state, which SetUp sets to 7. Products point at the icon records
// held in that state, so a test that checks icon slots loads the icons first and reads the
// products afterwards. Tests change the catalogue by running SQL on the same file between reads.
// Members are declared in dependency order: the folder before the database, the database before
// the reader, the state before its installation.
class LectorProductosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql");
    estado.idProveedor = 7;
  }
  void sql(const std::string& texto) { tarvo::ejecutarScriptSql(base.ruta(), texto); }
  // Fills the state's icon list, whose records the products then share. It has to run again after
  // any SQL that adds icons a product should show.
  void cargaIconos() { estado.listadoIconos = lector.catalogreaderIconos(); }

  modeltest::CarpetaTemporal carpeta;
  BaseCatalogo base{carpeta.ruta()};
  LectorCatalogo lector{base, "es"};
  addon::EstadoComplemento estado;
  addon::EstadoInstalado instalado{estado};
};

// The IDs of the icons in the five slots; 0 for an empty one.
std::vector<std::int64_t> idsIconos(const std::array<addon::IconoPtr, 5>& iconos) {
  // Writing 0 for an empty slot means an icon whose ID is 0 could not be told apart from a gap, so
  // this helper suits only slots whose icons have other IDs.
  std::vector<std::int64_t> ids;
  for (const auto& i : iconos) ids.push_back(i ? i->id.asInt() : 0);
  return ids;
}

TEST_F(LectorProductosTest, ThicknessesAreReadInMetresAndListedInTenthsOfACentimetreAscending) {
  // Metres go in and centimetres rounded to one decimal come out: 0.1234 m is 12.34 cm and reads
  // as 12.3. Sorting is by value and keeps duplicates, so 0.05, 0.03, 0.05 gives 3, 5, 5.
  const struct {
    const char* name;
    std::vector<double> metros;
    std::vector<double> centimetros;
  } casos[] = {
      {"one_decimal", {0.045}, {4.5}},
      {"rounded_to_a_tenth", {0.1234}, {12.3}},
      // 0.035 * 100 is 3.5000000000000004 in binary: still 3.5.
      {"binary_noise", {0.035}, {3.5}},
      {"sorted", {0.1, 0.04, 0.06}, {4.0, 6.0, 10.0}},
      {"repeats_kept", {0.05, 0.03, 0.05}, {3.0, 5.0, 5.0}},
      {"none", {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's rows, since the whole loop shares one database. Material 50 is
    // none of the sample's insulation products, so product 1's thicknesses, read after the loop,
    // stay as the script left them.
    sql("DELETE FROM Norvane_EspesorMaterial WHERE material = 50;");
    for (double m : c.metros) {
      // std::to_string writes six decimals, enough for these inputs to reach the table unrounded:
      // 0.1234 is inserted as 0.123400.
      sql("INSERT INTO Norvane_EspesorMaterial (material, espesor) VALUES (50, " + std::to_string(m) + ");");
    }
    const std::vector<double> leidos = lector.catalogreaderEspesoresMaterial(50);
    // Stops the test on a size mismatch, because the next loop indexes both lists with the same
    // counter.
    ASSERT_EQ(leidos.size(), c.centimetros.size());
    for (std::size_t i = 0; i < leidos.size(); ++i) EXPECT_DOUBLE_EQ(leidos[i], c.centimetros[i]) << i;
  }
  // Without argument: product 1's thicknesses.
  EXPECT_EQ(lector.catalogreaderEspesoresMaterial(), (std::vector<double>{6.0, 8.0, 10.0, 12.0}));
}

TEST_F(LectorProductosTest, TheSampleProductsAreReadWhole) {
  cargaIconos();
  ASSERT_EQ(estado.listadoIconos.size(), 4u);
  // Index 1 is the second icon in list order, whose ID is 2; position and ID are different things
  // here.
  EXPECT_EQ(estado.listadoIconos[1]->nombre, "Acústico");
  EXPECT_EQ(estado.listadoIconos[1]->imagen, "icono_acustico.png");
  EXPECT_EQ(estado.listadoIconos[1]->tip, "Mejora el aislamiento acústico");
  EXPECT_EQ(estado.listadoIconos[1]->id, Value(2));

  const auto aislamientos = lector.catalogreaderAislamientos();
  ASSERT_EQ(aislamientos.size(), 4u);
  const addon::Producto& p = *aislamientos[0];
  EXPECT_EQ(p.nombre, "Panel LM 035");
  EXPECT_EQ(p.memoria, "Panel rígido de lana mineral para fachadas.");
  EXPECT_EQ(p.caracteristicas, "Conductividad 0,035 W/mK; reacción al fuego A1");
  EXPECT_EQ(p.url, modeltest::paginaDelFabricante("/lm035/"));
  EXPECT_EQ(p.imagen, "lm035.png");
  EXPECT_DOUBLE_EQ(p.conductividad, 0.035);
  // The maximum is in centimetres, the same unit as the thickness list: 20 cm for this product.
  EXPECT_DOUBLE_EQ(p.espesorMaximo, 20.0);
  // The reader gives the available thicknesses in the list and leaves the single thickness at 0
  // and the solutions empty.
  EXPECT_DOUBLE_EQ(p.espesor, 0.0);
  EXPECT_EQ(p.listaEspesores, (std::vector<double>{6.0, 8.0, 10.0, 12.0}));
  EXPECT_TRUE(p.soluciones.empty());
  EXPECT_EQ(p.id, Value(1));
  EXPECT_EQ(idsIconos(p.iconos), (std::vector<std::int64_t>{1, 3, 0, 0, 0}));
  // The icon is the state's record itself, shared with the other products showing it.
  EXPECT_EQ(p.iconos[0], estado.listadoIconos[0]);
  // Comparing the pointers, not the icons' contents, proves that both products hold the one record
  // from the state's list.
  EXPECT_EQ(aislamientos[1]->iconos[0], estado.listadoIconos[0]);
  // Each insulation's thicknesses (cm, ascending) and maximum; 200 lets the user type one.
  const struct {
    std::int64_t id;
    std::vector<double> espesores;
    double maximo;
    std::vector<std::int64_t> iconos;
  } casos[] = {
      {1, {6.0, 8.0, 10.0, 12.0}, 20.0, {1, 3, 0, 0, 0}},
      {2, {5.0, 7.0}, 10.0, {1, 2, 0, 0, 0}},
      {5, {4.0, 5.0}, 6.0, {1, 2, 0, 0, 0}},  // stored 5 then 4 cm
      {6, {10.0, 15.0}, 200.0, {1, 0, 0, 0, 0}},
  };
  // The earlier check that four products were read keeps casos[i] within its four rows.
  for (std::size_t i = 0; i < aislamientos.size(); ++i) {
    SCOPED_TRACE(casos[i].id);
    EXPECT_EQ(aislamientos[i]->id, Value(casos[i].id));
    EXPECT_EQ(aislamientos[i]->listaEspesores, casos[i].espesores);
    EXPECT_DOUBLE_EQ(aislamientos[i]->espesorMaximo, casos[i].maximo);
    EXPECT_EQ(idsIconos(aislamientos[i]->iconos), casos[i].iconos);
  }
  EXPECT_EQ(aislamientos[3]->nombre, "Panel EPS grafito 031");
  EXPECT_EQ(aislamientos[3]->imagen, "eps031.png");

  const auto placas = lector.catalogreaderPlacas();
  ASSERT_EQ(placas.size(), 2u);
  EXPECT_EQ(placas[0]->nombre, "Placa de yeso 15");
  EXPECT_EQ(placas[0]->caracteristicas, "Resistente a la humedad");
  EXPECT_DOUBLE_EQ(placas[0]->conductividad, 0.25);
  // Unlike the insulation products, this board comes with an empty thickness list.
  EXPECT_TRUE(placas[0]->listaEspesores.empty());
  EXPECT_EQ(placas[0]->id, Value(3));
  EXPECT_EQ(idsIconos(placas[0]->iconos), (std::vector<std::int64_t>{2, 0, 0, 0, 0}));
  EXPECT_EQ(placas[1]->nombre, "Placa hidrófuga 13");
  EXPECT_EQ(placas[1]->id, Value(7));
  EXPECT_EQ(idsIconos(placas[1]->iconos), (std::vector<std::int64_t>{2, 0, 0, 0, 0}));

  const auto acabados = lector.catalogreaderAcabados();
  ASSERT_EQ(acabados.size(), 4u);
  EXPECT_EQ(acabados[0]->nombre, "Mortero acrílico");
  EXPECT_EQ(acabados[0]->nombreCompleto, "Revestimiento de mortero acrílico");
  EXPECT_EQ(acabados[0]->nombreAcabado1, "Acrílico");
  EXPECT_EQ(acabados[0]->nombreAcabado2, "Blanco");
  EXPECT_EQ(acabados[0]->memoria, "Acabado fino de mortero acrílico.");
  EXPECT_EQ(acabados[0]->imagen, "acabado.png");
  EXPECT_DOUBLE_EQ(acabados[0]->conductividad, 0.7);
  // A product without icon rows still has five slots, all of them empty.
  EXPECT_EQ(idsIconos(acabados[0]->iconos), (std::vector<std::int64_t>{0, 0, 0, 0, 0}));
  // The names follow the ascending IDs of the sample's finishes: 4, 8, 9 and 10.
  std::vector<std::string> nombres;
  for (const auto& a : acabados) nombres.push_back(a->nombre);
  EXPECT_EQ(nombres,
            (std::vector<std::string>{"Mortero acrílico", "Pintura plástica", "Alicatado cerámico", "Revoco de cal"}));
}

// Walks product 1's icon rows in order. Each row naming a known icon of the supplier takes the
// next position; if that icon is already shown, the position is used up but left empty. Rows 1, 1,
// 2 therefore give 1, empty, 2. Rows with an unknown icon use no position, and whatever comes
// after the fifth is dropped.
TEST_F(LectorProductosTest, IconRowsFillTheFiveSlotsByFirstOccurrence) {
  // With the sample's icons 1 to 4, these make seven of supplier 7's, two more than the slots can
  // hold. Icon 8 exists but belongs to supplier 8.
  sql("INSERT INTO Norvane_Icono (ID, proveedor, nombre) VALUES (5, 7, 'e'), (6, 7, 'f'), (7, 7, 'g'), (8, 8, "
      "'otro');");
  // Loaded after the insertion so that the state's list includes 5, 6 and 7. Once is enough,
  // because the cases change only the rows that link icons to the product.
  cargaIconos();
  const struct {
    const char* name;
    std::vector<int> filas;  // the icon IDs of product 1's rows, in row order
    std::vector<std::int64_t> slots;
  } casos[] = {
      {"repeat_after_another", {1, 2, 1}, {1, 2, 0, 0, 0}},
      // The repetition's slot stays empty and the next icon takes the third.
      {"repeat_in_a_row", {1, 1, 2}, {1, 0, 2, 0, 0}},
      {"seven_distinct", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
      // 99 is no icon; 8 is another supplier's: neither takes a position.
      {"unknown_icons_leave_no_gap", {1, 99, 8, 2}, {1, 2, 0, 0, 0}},
      {"repeat_of_the_sixth_dropped", {1, 2, 3, 4, 5, 6, 6}, {1, 2, 3, 4, 5}},
      {"none", {}, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM Norvane_Relacion_IconoMaterial WHERE material = 1;");
    for (int i : c.filas) {
      sql("INSERT INTO Norvane_Relacion_IconoMaterial (material, icono) VALUES (1, " + std::to_string(i) + ");");
    }
    // Position 0 is product 1, the lowest ID of the supplier's insulation products.
    EXPECT_EQ(idsIconos(lector.catalogreaderAislamientos().at(0)->iconos), c.slots);
  }
}

TEST_F(LectorProductosTest, ProductsComeInAscendingIdOfTheSuppliersRows) {
  // The IDs are inserted out of order to show that the readers sort them, and as numbers: 12 comes
  // after 7, where sorting as text would put it before 2. Insulation 4 belongs to supplier 8 and
  // must not appear.
  sql("INSERT INTO Norvane_MaterialAislamiento (ID, proveedor, nombre, conductividad, espesorMaximo) VALUES"
      " (12, 7, 'doce', 0.03, 10), (3, 7, 'tres', 0.03, 10), (7, 7, 'siete', 0.03, 10), (4, 8, 'otro', 0.03, 10);"
      "INSERT INTO Norvane_MaterialPlaca (ID, proveedor, nombre, conductividad) VALUES"
      " (9, 7, 'nueve', 0.2), (2, 7, 'dos', 0.2);"
      "INSERT INTO Norvane_MaterialAcabado (ID, proveedor, nombre, conductividad) VALUES"
      " (12, 7, 'doce', 0.5), (1, 7, 'uno', 0.5);");
  cargaIconos();
  // Generic so that one helper serves the three product lists, whatever record their pointers lead
  // to.
  const auto ids = [](const auto& lista) {
    std::vector<std::int64_t> r;
    for (const auto& p : lista) r.push_back(p->id.asInt());
    return r;
  };
  EXPECT_EQ(ids(lector.catalogreaderAislamientos()), (std::vector<std::int64_t>{1, 2, 3, 5, 6, 7, 12}));
  EXPECT_EQ(ids(lector.catalogreaderPlacas()), (std::vector<std::int64_t>{2, 3, 7, 9}));
  EXPECT_EQ(ids(lector.catalogreaderAcabados()), (std::vector<std::int64_t>{1, 4, 8, 9, 10, 12}));
  // Icons keep the query's order.
  sql("INSERT INTO Norvane_Icono (ID, proveedor, nombre) VALUES (0, 7, 'cero');");
  // Reads the icons directly, leaving the state's list alone. Icon 0 was inserted last and comes
  // out first.
  std::vector<std::int64_t> iconos;
  for (const auto& i : lector.catalogreaderIconos()) iconos.push_back(i->id.asInt());
  EXPECT_EQ(iconos, (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
}

TEST_F(LectorProductosTest, OnlyTheLanguageCodeCaReadsTheCatalanTwins) {
  // The code is compared exactly: neither another case, "CA", nor a regional form, "ca_ES",
  // selects Catalan, and an empty code reads the Spanish texts.
  const struct {
    const char* idioma;
    bool catalan;
  } casos[] = {{"ca", true}, {"es", false}, {"CA", false}, {"ca_ES", false}, {"", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    // The sample's texts are all of the host's code page: none is cut, in either language.
    catalogtest::CapturaRegistro captura;
    const LectorCatalogo enIdioma{base, c.idioma};
    // The icons are reloaded with this reader because their tips are chosen by language as they
    // are read.
    estado.listadoIconos = enIdioma.catalogreaderIconos();
    EXPECT_EQ(estado.listadoIconos[0]->tip, c.catalan ? "Millora l'aïllament tèrmic" : "Mejora el aislamiento térmico");
    EXPECT_EQ(estado.listadoIconos[0]->nombre, "Térmico");
    const auto p = enIdioma.catalogreaderAislamientos().at(0);
    EXPECT_EQ(p->nombre, c.catalan ? "Panell LM 035" : "Panel LM 035");
    EXPECT_EQ(p->memoria, c.catalan ? "Panell rígid de llana mineral per a façanes."
                                    : "Panel rígido de lana mineral para fachadas.");
    EXPECT_EQ(p->caracteristicas, c.catalan ? "Conductivitat 0,035 W/mK; reacció al foc A1"
                                            : "Conductividad 0,035 W/mK; reacción al fuego A1");
    // The address, picture and conductivity are the same under every language code, as are the
    // icon's name above and the finish's two short names below.
    EXPECT_EQ(p->url, modeltest::paginaDelFabricante("/lm035/"));
    EXPECT_EQ(p->imagen, "lm035.png");
    EXPECT_DOUBLE_EQ(p->conductividad, 0.035);
    EXPECT_EQ(enIdioma.catalogreaderPlacas().at(0)->nombre, c.catalan ? "Placa de guix 15" : "Placa de yeso 15");
    const auto a = enIdioma.catalogreaderAcabados().at(0);
    EXPECT_EQ(a->nombreCompleto, c.catalan ? "Revestiment de morter acrílic" : "Revestimiento de mortero acrílico");
    EXPECT_EQ(a->nombreAcabado1, "Acrílico");
    EXPECT_EQ(a->nombreAcabado2, "Blanco");
    EXPECT_EQ(captura.lineas(), std::vector<std::string>{});
  }
  // The twin is taken even when empty.
  sql("UPDATE Norvane_MaterialAislamiento SET nombreCatalan = '' WHERE ID = 1;");
  // The empty Catalan name is returned as it is, with no return to the Spanish "Panel LM 035".
  EXPECT_EQ(LectorCatalogo(base, "ca").catalogreaderAislamientos().at(0)->nombre, "");
}

TEST_F(LectorProductosTest, ATableWithoutTheSuppliersRowsGivesAnEmptyListAndABadRowStopsTheReader) {
  // The reader was built before this change, yet it follows it: the supplier is looked up in the
  // state at each read, not kept from construction.
  estado.idProveedor = 8;
  EXPECT_TRUE(lector.catalogreaderIconos().empty());
  EXPECT_TRUE(lector.catalogreaderAislamientos().empty());
  EXPECT_TRUE(lector.catalogreaderPlacas().empty());
  EXPECT_TRUE(lector.catalogreaderAcabados().empty());
  estado.idProveedor = 7;

  // Each change breaks one thing the insulation reader needs: a column, a number in product 2's
  // row, and a thickness. The ID in the last one is the thickness row's own key, not a product's.
  const struct {
    const char* name;
    const char* sql;
    const char* mensaje;
  } casos[] = {
      {"missing_column", "ALTER TABLE Norvane_MaterialAislamiento DROP COLUMN espesorMaximo;",
       "La tabla «Norvane_MaterialAislamiento» del catálogo no tiene la columna «espesorMaximo»"},
      {"text_for_a_number", "UPDATE Norvane_MaterialAislamiento SET conductividad = 'mucha' WHERE ID = 2;",
       "La columna «conductividad» de la tabla «Norvane_MaterialAislamiento» del catálogo no guarda un número: "
       "«mucha»"},
      {"bad_thickness", "UPDATE Norvane_EspesorMaterial SET espesor = NULL WHERE ID = 6;",
       "La columna «espesor» de la tabla «Norvane_EspesorMaterial» del catálogo está vacía y debe guardar un número"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // Deletes the changed file before SetUp runs the script again, so no case inherits the damage
    // of the one before.
    std::filesystem::remove(base.ruta());
    SetUp();
    sql(c.sql);
    // Only core::FileError is caught; another exception would leave the body and fail the test.
    // Reaching the line after the read means nothing was thrown, which is recorded as a failure.
    try {
      lector.catalogreaderAislamientos();
      ADD_FAILURE() << "the products were read";
    } catch (const core::FileError& e) {
      // Only the start of the message is compared, so it may carry further detail after that.
      EXPECT_TRUE(std::string(e.what()).starts_with(c.mensaje)) << e.what();
    }
  }
}

}  // namespace
}  // namespace catalog
