// Tests for the catalogue reader's solution types, advantages and thermal-bridge values on the
// sample catalogue built from its SQL script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/estado.hpp"
#include "captura_registro.hpp"
#include "catalog/lector.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace catalog {
namespace {

using core::Value;

// Checks how solution types, advantages and thermal-bridge values are read from a fresh copy of
// the sample catalogue, for supplier 7 in the installed state. The solution types are stored in
// the state before the lookup by text is tried. The thermal-bridge reader instead receives a
// solution's row, which the fixture fetches by ID from the same database. Tests alter that
// database with SQL before reading, so the order of change and read matters.
class LectorSolucionesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql");
    estado.idProveedor = 7;
  }
  void sql(const std::string& texto) { tarvo::ejecutarScriptSql(base.ruta(), texto); }
  // Queries the current file at each call, so it sees columns and rows changed just before. An ID
  // without a row makes at(0) throw instead of giving an empty row.
  FilaCatalogo solucion(int id) const {
    return base
        .consultaDatosTabla({.nombreTabla = "Norvane_SolucionAislamiento", .nombreCampo1 = "ID", .valorCampo1 = id})
        .at(0);
  }

  modeltest::CarpetaTemporal carpeta;
  BaseCatalogo base{carpeta.ruta()};
  LectorCatalogo lector{base, "es"};
  addon::EstadoComplemento estado;
  addon::EstadoInstalado instalado{estado};
};

TEST_F(LectorSolucionesTest, SolutionTypesAreKeyedByIdAndFoundByTheirTypeText) {
  // Type 99 belongs to supplier 8. It must neither raise the count of 12 nor be found by its text.
  sql("INSERT INTO Norvane_TipoSolucion VALUES (99, 8, 'Otro', 'Altre', 'otro.png', 'CubiertaVerde');");
  // Stored in the state before the lookups below, which are given only a text and no list.
  estado.listadoTipoSoluciones = lector.catalogreaderTipoSolucion();
  ASSERT_EQ(estado.listadoTipoSoluciones.size(), 12u);
  EXPECT_EQ(estado.listadoTipoSoluciones.at(1),
            (addon::FilaTipoSolucion{"Aislamiento por el exterior", "tipo_sate.png", addon::TipoSolucion::Sate}));
  EXPECT_EQ(estado.listadoTipoSoluciones.at(4).tipo, addon::TipoSolucion::VidrioYMarcoTerciario);
  // The Catalan reader changes the display name alone; the picture and the type stay the same.
  EXPECT_EQ(LectorCatalogo(base, "ca").catalogreaderTipoSolucion().at(1),
            (addon::FilaTipoSolucion{"Aïllament per l'exterior", "tipo_sate.png", addon::TipoSolucion::Sate}));

  // The lookup matches the stored type text exactly, including case: "Sate" gives 1 and "sate"
  // gives nothing. No match is an empty optional, not an ID of 0.
  const struct {
    const char* texto;
    std::optional<std::int64_t> id;
  } casos[] = {
      {"Sate", 1},
      {"VidrioYMarcoTerciario", 4},
      {"Aislamiento por el exterior", std::nullopt},  // a display name is no type text
      {"sate", std::nullopt},
      {"SueloExterior", 10},
      {"CubiertaVerde", std::nullopt},  // another supplier's type
      {"", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(getIDTipoSolucionSegunNombre(c.texto), c.id);
  }
}

TEST_F(LectorSolucionesTest, AdvantagesComeInRowOrderInTheReadersLanguage) {
  EXPECT_EQ(
      lector.catalogreaderVentajasSolucion(1),
      (std::vector<std::string>{"Corrige los puentes térmicos de frentes de forjado", "No reduce la superficie útil"}));
  EXPECT_EQ(LectorCatalogo(base, "ca").catalogreaderVentajasSolucion(3),
            (std::vector<std::string>{"Menys condensacions al vidre"}));
  // A solution without advantages gives an empty list, not an error.
  EXPECT_TRUE(lector.catalogreaderVentajasSolucion(4).empty());
}

TEST_F(LectorSolucionesTest, OnlyAnOutsideSolutionTakesItsFirstThermalBridgeRow) {
  const std::array<Value, 7> vacios{"", "", "", "", "", "", ""};
  // The seven figures of solution 1's row in the sample, in the order the reader returns them.
  const std::array<Value, 7> primera{0.15, 0.1, 0.05, 0.3, 0.25, 0.2, 0.1};
  // In the case of the stored 1, the flag column is replaced by an integer one, so solution 2
  // counts as outside through a plain 1 and its own row, 1 to 7, is returned.
  const struct {
    const char* name;
    const char* sql;
    int solucion;
    std::array<Value, 7> valores;
    bool registrado;
  } casos[] = {
      {"outside", "", 1, primera, false},
      // A later row of the same solution does not count.
      {"first_row_wins", "INSERT INTO Norvane_PuenteTermico VALUES (2, 1, 9, 9, 9, 9, 9, 9, 9);", 1, primera, false},
      // Solution 2 is not outside: empty texts, never 0, even with a row of its own.
      {"not_outside", "INSERT INTO Norvane_PuenteTermico VALUES (3, 2, 9, 9, 9, 9, 9, 9, 9);", 2, vacios, false},
      {"stored_one_is_true",
       "ALTER TABLE Norvane_SolucionAislamiento RENAME COLUMN porExterior TO antes;"
       "ALTER TABLE Norvane_SolucionAislamiento ADD COLUMN porExterior INTEGER;"
       "UPDATE Norvane_SolucionAislamiento SET porExterior = 1 WHERE ID = 2;"
       "INSERT INTO Norvane_PuenteTermico VALUES (3, 2, 1, 2, 3, 4, 5, 6, 7);",
       2,
       {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0},
       false},
      // Outside without a row: empty values, a warning, and the load goes on.
      {"outside_without_row", "DELETE FROM Norvane_PuenteTermico;", 1, vacios, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // Rebuilds the catalogue for each case, since some delete every thermal-bridge row or replace
    // a column.
    std::filesystem::remove(base.ruta());
    SetUp();
    sql(c.sql);
    // Begins capturing after the rebuild and the SQL, so the lines compared below come from the
    // read alone.
    catalogtest::CapturaRegistro captura;
    const std::array<Value, 7> valores = lector.nuevosPuentesTermicos(solucion(c.solucion));
    EXPECT_EQ(valores, c.valores);
    if (c.registrado) {
      EXPECT_EQ(
          captura.lineas(),
          (std::vector<std::string>{"La solución 1 del catálogo aísla por el exterior pero no tiene puentes térmicos: "
                                    "quedan vacíos"}));
    } else {
      EXPECT_TRUE(captura.lineas().empty());
    }
  }
}

}  // namespace
}  // namespace catalog
