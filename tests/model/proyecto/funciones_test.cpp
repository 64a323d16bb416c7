#include "model/proyecto/funciones.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The justifications' markup read back as the terminal and the plain-text readers show it.
TEST(TextoPlanoDeMarcadoTest, ReadsTheJustificationsMarkup) {
  struct Caso {
    const char* marcado;
    const char* plano;
  };
  const Caso casos[] = {
      {"K = <greek>S</greek> U<sub>i</sub>·A<sub>i</sub> + <greek>SY</greek>", "K = Σ U_i·A_i + ΣΨ\n"},
      {"A = 12.50 m<super>2</super>", "A = 12.50 m²\n"},
      {"m<super>3</super>", "m3\n"},  // only the square has a sign of its own
      {"<b>Uno</b><br/>dos<br/><br/>  tres   cuatro  ", "Uno\ndos\ntres cuatro\n"},
      {"Muro &lt;norte&gt; &amp; sur &quot;A&quot; &#39;B&#39; &nbsp;", "Muro <norte> & sur \"A\" 'B' &nbsp;\n"},
      {"S y Y fuera de <greek>S</greek>", "S y Y fuera de Σ\n"},
      {"línea\npartida", "línea partida\n"},
      {"sin cierre <b", "sin cierre\n"},
      {"", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(model::textoPlanoDeMarcado(c.marcado), c.plano) << c.marcado;
}

// Escaped names come back as they were written.
TEST(TextoPlanoDeMarcadoTest, UndoesTheEscapingOfNames) {
  const std::string nombre = "Fachada <Sur> & \"patio\"";
  EXPECT_EQ(model::textoPlanoDeMarcado(model::escapaMarcado(nombre)), nombre + "\n");
}

}  // namespace
