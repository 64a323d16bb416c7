// The fuel-name table.
#include "hostlib/hostlists.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hostlib::hostlists {
namespace {

// Rows are compared by position, so reordering the table fails as surely as changing a text.
TEST(DiccCombustibles, TheEightFuelsExactly) {
  struct Row {
    std::string_view clave, nombre;
  };
  const Row esperadas[] = {
      {"Gas Natural", "Gas Natural"},
      {"Gasóleo-C", "Gasóleo-C"},
      {"Electricidad", "Electricidad"},
      {"GLP", "GLP"},
      {"Carbón", "Carbón"},
      {"Biocarburante", "Biocarburante"},
      {"Biomasa/Renovable", "Biomasa no densificada"},
      {"BiomasaDens", "Biomasa densificada (pelets)"},
  };
  // Stops the test on a mismatch, because the loop uses one index for both tables.
  ASSERT_EQ(diccCombustibles.size(), std::size(esperadas));
  for (std::size_t i = 0; i < diccCombustibles.size(); ++i) {
    SCOPED_TRACE(esperadas[i].clave);
    EXPECT_EQ(diccCombustibles[i].first, esperadas[i].clave);
    EXPECT_EQ(diccCombustibles[i].second, esperadas[i].nombre);
    EXPECT_EQ(nombreCombustible(esperadas[i].clave), esperadas[i].nombre);
  }
  std::set<std::string_view> claves;
  // A repeated key would collapse in the set and leave it smaller than the table.
  for (const auto& [k, v] : diccCombustibles) claves.insert(k);
  EXPECT_EQ(claves.size(), diccCombustibles.size());
}

// Lookup ignores neither case nor accents and does not work backwards from name to key: "Biomasa
// no densificada" is the name under "Biomasa/Renovable", yet yields nullopt. The empty text is
// simply another unknown key.
TEST(DiccCombustibles, OnlyTheExactKeysAreFound) {
  // Without accents or the blank, and the full names in place of the keys.
  for (std::string_view texto : {"Gasoleo-C", "Carbon", "GasNatural", "gas natural", "Biomasa no densificada",
                                 "Biomasa densificada (pelets)", ""}) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(nombreCombustible(texto), std::nullopt);
  }
}

}  // namespace
}  // namespace hostlib::hostlists
