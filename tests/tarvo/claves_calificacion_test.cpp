// The rating's closed sets: class letters and fuels, read from the host's texts exactly.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tarvo/combustibles.hpp"
#include "tarvo/letras.hpp"

namespace {

TEST(LetrasTest, OnlyTheExactCapitalIsALetter) {
  struct Caso {
    std::string texto;
    std::optional<tarvo::Letra> letra;
  };
  const Caso casos[] = {
      {"A", tarvo::Letra::A}, {"D", tarvo::Letra::D}, {"G", tarvo::Letra::G},
      // Nothing is trimmed or folded: these are no letter.
      {"a", std::nullopt},    {"A ", std::nullopt},   {" A", std::nullopt}, {"", std::nullopt}, {"H", std::nullopt},
      {"AB", std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("«" + c.texto + "»");
    EXPECT_EQ(tarvo::letraDe(c.texto), c.letra);
    if (c.letra) { EXPECT_EQ(tarvo::texto(*c.letra), c.texto); }
  }
}

TEST(CombustiblesTest, NamesAndCodesReadBackAsTheirFuelAndNothingElseDoes) {
  for (tarvo::Combustible c : tarvo::kCombustibles) {
    SCOPED_TRACE(std::string(tarvo::nombre(c)));
    EXPECT_EQ(tarvo::combustibleDeNombre(tarvo::nombre(c)), c);
    EXPECT_EQ(tarvo::combustibleDeCodigo(tarvo::codigo(c)), c);
  }
  // The host's own spellings, accents included; a code is not a name, nor the other way round.
  EXPECT_EQ(tarvo::combustibleDeNombre("Gasóleo-C"), tarvo::Combustible::GasoleoC);
  EXPECT_EQ(tarvo::combustibleDeNombre("Biomasa/Renovable"), tarvo::Combustible::BiomasaNoDensificada);
  EXPECT_EQ(tarvo::combustibleDeCodigo("BiomasaNoDens"), tarvo::Combustible::BiomasaNoDensificada);
  EXPECT_EQ(tarvo::combustibleDeNombre("Gasoil"), std::nullopt);
  EXPECT_EQ(tarvo::combustibleDeCodigo("Gasóleo-C"), std::nullopt);
  EXPECT_EQ(tarvo::combustibleDeNombre("Gasoleo-C"), std::nullopt);
  EXPECT_EQ(tarvo::combustibleDeNombre("gas natural"), std::nullopt);
}

}  // namespace
