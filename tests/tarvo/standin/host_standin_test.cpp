// The stand-in's translation: Spanish, its own language, unchanged; in Catalan, the host's words the
// add-on hands it (the orientations) in Catalan and any other text unchanged.
#include "tarvo/standin/host_standin.hpp"

#include <gtest/gtest.h>

namespace {

TEST(HostStandinTraduccion, TranslatesTheOrientationsInCatalanAndNothingElse) {
  struct Caso {
    const char* idioma;
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"es", "Norte", "Norte"}, {"es", "Lucernarios", "Lucernarios"}, {"ca", "Norte", "Nord"},
      {"ca", "Oeste", "Oest"},  {"ca", "Lucernarios", "Lluernes"},    {"ca", "NE", "NE"},
      {"ca", "norte", "norte"}, {"ca", "Norte ", "Norte "},           {"ca", "Todas", "Todas"},
      {"ca", "", ""},
  };
  for (const Caso& c : casos) {
    tarvo::standin::Host host;
    host.fijaIdioma(c.idioma);
    EXPECT_EQ(host.traduccion(c.texto), c.esperado) << c.idioma << " «" << c.texto << "»";
  }
}

}  // namespace
