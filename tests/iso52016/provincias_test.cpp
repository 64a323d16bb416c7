// The engine project's fixed lists and the defaults its copies read.
#include <gtest/gtest.h>

#include <algorithm>

#include "iso52016/copias.hpp"
#include "iso52016/provincias.hpp"

namespace iso52016test {
namespace {

// The order is checked at both ends and at one inner pair, so sorting the list alphabetically
// would break the test.
TEST(ProvinciasTest, TheHostsOrderOfProvinces) {
  const auto& t = iso52016::tablaProvinciasTarvo;
  EXPECT_EQ(t.front(), "A Coruña");
  EXPECT_EQ(t.back(), "Zaragoza");
  // The host's order, not the alphabet's: "Lugo" stands before "Lleida".
  const auto lugo = std::find(t.begin(), t.end(), "Lugo");
  // The search must have found the entry before its neighbour is read through the iterator.
  ASSERT_NE(lugo, t.end());
  EXPECT_EQ(*(lugo + 1), "Lleida");
  EXPECT_NE(std::find(t.begin(), t.end(), "Santa Cruz de Tenerife"), t.end());
  // Each pair is compared once; a province entered twice fails with both of its positions.
  for (std::size_t i = 0; i < t.size(); ++i)
    for (std::size_t j = i + 1; j < t.size(); ++j) EXPECT_NE(t[i], t[j]) << i << " " << j;
  EXPECT_EQ(iso52016::zonasHE1.front(), "alpha1");
  EXPECT_EQ(iso52016::zonasHE1.back(), "E1");
  // The list changes from peninsular to extrapeninsular keys between positions 11 and 12, so an
  // entry inserted earlier shifts both.
  EXPECT_EQ(iso52016::zonasHE1PeninsularOExtrapeninsular[11], "E1_peninsular");
  EXPECT_EQ(iso52016::zonasHE1PeninsularOExtrapeninsular[12], "A1_extrapeninsular");
}

TEST(ProvinciasTest, AnUnassignedEngineProjectReadsItsDefaults) {
  const iso52016::DatosProyectoISO52016 d;
  EXPECT_EQ(d.provincia, "Madrid");
  EXPECT_EQ(d.localidad, "Madrid");
  EXPECT_EQ(d.zonaHE1, "D3");
  EXPECT_EQ(d.zonaHE1PeninsularOExtrapeninsular, "D3_peninsular");
  EXPECT_EQ(d.tasaVentilacion, 0.63);
  EXPECT_EQ(d.umbralActivacionProteccionSolar, 300.0);
  EXPECT_EQ(d.colorPersiana, "blanco");
  EXPECT_EQ(d.tipoEdificio, "Bloque de Viviendas");
  const char* residenciales[] = {"Unifamiliar", "Bloque de Viviendas", "Vivienda Individual"};
  for (const char* t : residenciales) EXPECT_TRUE(iso52016::esResidencial(t)) << t;
  // The comparison is exact: "unifamiliar" in lower case is not residential, although
  // "Unifamiliar" is.
  for (const char* t : {"Edificio completo", "Local", "unifamiliar", ""}) EXPECT_FALSE(iso52016::esResidencial(t)) << t;
}

}  // namespace
}  // namespace iso52016test
