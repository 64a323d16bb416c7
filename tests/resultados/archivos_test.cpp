// The condensation chart's caption: the element, then the project file's name as the user reads it
// whatever its bytes, so that a name that is not UTF-8 never takes the caption (and the chart) with it.
#include "resultados/archivos.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace resultados {
namespace {

TEST(RotuloGraficaCondensacion, NamesTheElementAndTheFileAsTheUserReadsIt) {
  const struct {
    const char* name;
    std::filesystem::path archivo;
    const char* rotulo;
  } casos[] = {
      {"plain name", "/proyectos/casa.tarvo", "Cerramiento «Muro norte» de casa.tarvo"},
      {"accented name", "/proyectos/Cañada.tarvo", "Cerramiento «Muro norte» de Cañada.tarvo"},
      {"a byte of another code page",
       "/proyectos/ca\xF1"
       "ada.tarvo",
       "Cerramiento «Muro norte» de ca\\xF1ada.tarvo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rotuloGraficaCondensacion("Muro norte", c.archivo), c.rotulo);
  }
}

}  // namespace
}  // namespace resultados
