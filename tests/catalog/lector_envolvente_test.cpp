// Tests for the catalogue reader's envelope combinations and prices on the sample catalogue built
// from its SQL script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/estado.hpp"
#include "catalog/lector.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace catalog {
namespace {

using core::Value;

// Runs the combination reader and the price reader against a sample database that SetUp builds in
// a temporary folder for each test. A test first changes the tables through sql, then calls a
// reader; the test that compares whole records also fills the product lists in estado in between.
// Results are matched by position with a table of expected rows, so order is checked along with
// content. The supplier is not passed to the readers: it is set in estado, and rows of other
// suppliers are expected to stay out of the prices.
class LectorEnvolventeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql");
    estado.idProveedor = 7;
  }
  void sql(const std::string& texto) { tarvo::ejecutarScriptSql(base.ruta(), texto); }
  // Has to run before the combination reader when records are compared: the expected pointers are
  // taken from these lists, and a product id found in none of them comes back as null.
  void cargaProductos() {
    estado.listadoIconos = lector.catalogreaderIconos();
    estado.listadoProductos = lector.catalogreaderAislamientos();
    estado.listadoPlacas = lector.catalogreaderPlacas();
    estado.listadoAcabados = lector.catalogreaderAcabados();
  }
  // Stands in for the templates: solutions 1, 2 and 5 are known.
  static Value plantilla(const Value& id) {
    if (id == Value(1)) return "plantilla 1";
    if (id == Value(2)) return "plantilla 2";
    if (id == Value(5)) return "plantilla 5";
    // An unknown id gives an empty Value instead of failing, which is how solution 8 of row 9 ends
    // up without a template.
    return {};
  }

  // Declaration order matters: the base takes its path from the folder and the reader takes the
  // base, so each must be built after the one it uses and destroyed before it.
  modeltest::CarpetaTemporal carpeta;
  BaseCatalogo base{carpeta.ruta()};
  LectorCatalogo lector{base, "es"};
  addon::EstadoComplemento estado;
  addon::EstadoInstalado instalado{estado};
};

TEST_F(LectorEnvolventeTest, CombinationsHoldTheLoadedRecordsThemselvesInAscendingId) {
  // Stored out of order; 9 names products nobody loaded and another supplier's solution, 8 names a
  // board without a finish.
  sql("INSERT INTO Norvane_RelacionMaterialesEnvolvente VALUES (9, 8, 99, 98, 97, NULL, 'False', 'Terciario'),"
      " (8, 2, 2, 3, NULL, NULL, 'True', NULL);");
  cargaProductos();
  const auto relaciones = lector.catalogreaderRelacionSolucionAislamientoPlacaAcabado(&plantilla);
  // Seven sample rows plus rows 8 and 9. The count is asserted first because the loop below uses
  // the same index for both lists.
  ASSERT_EQ(relaciones.size(), 9u);
  const auto& productos = estado.listadoProductos;
  const auto& placas = estado.listadoPlacas;
  const auto& placa = placas.at(0);
  const auto& acabados = estado.listadoAcabados;
  const auto& acabado = acabados.at(0);
  const struct {
    Value solucion;
    std::shared_ptr<addon::Producto> aislamiento;
    std::shared_ptr<addon::ProductoPlaca> placa;
    std::shared_ptr<addon::ProductoAcabado> acabado;
    Value esPremium;
    Value tipoEdificio;
  } esperadas[] = {
      {"plantilla 1", productos[0], nullptr, acabado, false, "Residencial"},
      {"plantilla 1", productos[0], placa, acabado, true, "Residencial"},
      {"plantilla 2", productos[1], nullptr, nullptr, false, "Terciario"},
      // The direct lining: one insulation on two boards, another without board and two finishes.
      {"plantilla 5", productos[2], placas.at(0), acabados.at(1), false, "Residencial"},
      {"plantilla 5", productos[2], placas.at(1), acabados.at(2), false, "Residencial"},
      {"plantilla 5", productos[3], nullptr, acabados.at(3), false, "Residencial"},
      {"plantilla 5", productos[3], nullptr, acabado, false, "Residencial"},
      {"plantilla 2", productos[1], placa, nullptr, true, Value()},  // row 8
      {Value(), nullptr, nullptr, nullptr, false, "Terciario"},      // row 9: kept, nothing found
  };
  for (std::size_t i = 0; i < relaciones.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& r = *relaciones[i];
    const auto& e = esperadas[i];
    EXPECT_EQ(r.solucion, e.solucion);
    // Shared pointers compare by address, so an equal copy of the product would fail here; the
    // reader must hand out the very record held in estado.
    EXPECT_EQ(r.aislamiento, e.aislamiento);
    EXPECT_EQ(r.placa, e.placa);
    EXPECT_EQ(r.acabado, e.acabado);
    EXPECT_EQ(r.esPremium, e.esPremium);
    EXPECT_EQ(r.tipoEdificio, e.tipoEdificio);
  }
}

// Prices come in ascending id, and the rows of one price in ascending row id. Price 0 was inserted
// after 14 but leads with rows 10, 11 and 12; with the seven sample records that makes ten. Prices
// 14 and 15 and rows 13 and 14 add nothing.
TEST_F(LectorEnvolventeTest, EachCombinationRowOfASupplierPriceGivesOnePriceRecord) {
  // Price 0 of the supplier, stored last, is pointed to by three rows; price 14 by none; price 15 is
  // another supplier's; row 13 has no price.
  sql("INSERT INTO Norvane_Precio VALUES (14, 7, 1.0, 1.0, 1.0), (0, 7, 30.0, 2.0, 4.0), (15, 8, 9.0, 9.0, 9.0);"
      "INSERT INTO Norvane_RelacionMaterialesEnvolvente VALUES (10, 1, 1, 3, NULL, 0, 'False', NULL),"
      " (11, 2, 2, NULL, 4, 0, 'False', NULL), (12, 1, 2, NULL, NULL, 0, 'False', NULL),"
      " (13, 1, 1, 3, 4, NULL, 'False', NULL), (14, 2, 1, NULL, NULL, 15, 'False', NULL);");
  // A price record carries the plain ids of its row, not templates or product records, so nothing
  // has to be loaded beforehand. Value() stands for a NULL board or finish.
  const struct {
    Value solucion, aislamiento, placa, acabado;
    double costeUnitario, costeVariable, limite;
  } esperados[] = {
      {1, 1, 3, Value(), 30.0, 2.0, 4.0},  // price 0
      {2, 2, Value(), 4, 30.0, 2.0, 4.0},
      {1, 2, Value(), Value(), 30.0, 2.0, 4.0},
      {1, 1, Value(), 4, 55.0, 1.2, 6.0},        // price 1
      {2, 2, Value(), Value(), 15.0, 0.8, 5.0},  // price 2
      {1, 1, 3, 4, 60.0, 1.3, 6.0},              // price 3
      {5, 5, 3, 8, 30.0, 1.0, 5.0},              // price 4
      {5, 5, 7, 9, 36.0, 1.1, 5.0},              // price 5
      {5, 6, Value(), 10, 40.0, 0.9, 10.0},      // price 6, twice
      {5, 6, Value(), 4, 40.0, 0.9, 10.0},
  };
  const auto precios = lector.leerPreciosSolucionEnvolvente();
  ASSERT_EQ(precios.size(), std::size(esperados));
  for (std::size_t i = 0; i < precios.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& p = *precios[i];
    const auto& e = esperados[i];
    EXPECT_EQ(p.idSolucion, e.solucion);
    EXPECT_EQ(p.idAislamiento, e.aislamiento);
    EXPECT_EQ(p.idPlaca, e.placa);
    EXPECT_EQ(p.idAcabado, e.acabado);
    EXPECT_DOUBLE_EQ(p.costeUnitario, e.costeUnitario);
    EXPECT_DOUBLE_EQ(p.costeVariable, e.costeVariable);
    EXPECT_DOUBLE_EQ(p.limiteCosteUnitarioCosteVariable, e.limite);
  }
}

TEST_F(LectorEnvolventeTest, EmptyTablesGiveEmptyLists) {
  sql("DELETE FROM Norvane_RelacionMaterialesEnvolvente; DELETE FROM Norvane_Precio;");
  // The product lists are left unloaded on purpose of the case: with no rows there is no id to
  // look up.
  EXPECT_TRUE(lector.catalogreaderRelacionSolucionAislamientoPlacaAcabado(&plantilla).empty());
  EXPECT_TRUE(lector.leerPreciosSolucionEnvolvente().empty());
}

}  // namespace
}  // namespace catalog
