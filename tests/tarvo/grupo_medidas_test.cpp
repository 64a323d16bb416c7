// The set name a whole-building group's name stands for, read one way by the model's import and by
// the add-on's start-up.
#include "tarvo/grupo_medidas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(GrupoMedidasTest, TheSetNameOfAWholeBuildingGroupIsItsNameWithoutItsLastTarvo) {
  const std::pair<const char*, const char*> casos[] = {
      {"Fachadas.tarvo", "Fachadas"},
      // As the host may name a group: what follows the extension is not the set's.
      {"Fachadas.tarvo (2)", "Fachadas"},
      {"Fachadas", "Fachadas"},
      {"Fachadas.TARVO", "Fachadas.TARVO"},  // case counts
      // Dots of the set's own name stay: the group is the set's name followed by ".tarvo".
      {"Opción 1.5.tarvo", "Opción 1.5"},
      {"v.2.tarvo", "v.2"},
      {"a.tarvo.b.tarvo", "a.tarvo.b"},
      {"a.tarvo.tarvo", "a.tarvo"},
      {".oculta", ".oculta"},
      {".tarvo", ""},
      {"", ""},
  };
  for (const auto& [nombre, conjunto] : casos)
    EXPECT_EQ(tarvo::nombreConjuntoEdificioCompleto(nombre), conjunto) << nombre;
  // Whatever a set's name holds, its group's name gives it back.
  for (const char* conjunto : {"Opción 1.5", "x.1", "a.tarvo.b", "casa.tarvo", "...", ""})
    EXPECT_EQ(tarvo::nombreConjuntoEdificioCompleto(std::string(conjunto) + ".tarvo"), conjunto) << conjunto;
}

}  // namespace
