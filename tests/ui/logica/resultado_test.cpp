// The result panel's letter and figures as texts.
#include "ui/logica/resultado.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace ui {
namespace {

using resultados::Cifra;

Cifra cifra(double x) { return Cifra::de(x); }
Cifra sinValor() { return Cifra::sinValor("sin calcular"); }

struct CasoCifra {
  const char* nombre;
  Cifra valor;
  const char* ahorro;
  const char* incremento;
};

// The saving must round to more than zero; the value increase is refused only below zero, before
// rounding.
TEST(TextosResultado, SavingAndValueIncreaseFollowTheirOwnRules) {
  const double inf = std::numeric_limits<double>::infinity();
  const CasoCifra casos[] = {
      {"a half, held exactly, goes away from zero", cifra(950.25), "950.3", "950.3"},
      {"0.05 rounds up to a tenth", cifra(0.05), "0.1", "0.1"},
      {"0.15 is held just below the half", cifra(0.15), "0.1", "0.1"},
      {"0.04 rounds to zero", cifra(0.04), "-", "0.0"},
      {"zero", cifra(0), "-", "0.0"},
      {"just below zero", cifra(-0.04), "-", "-"},
      {"negative", cifra(-120.5), "-", "-"},
      {"a whole number keeps its point", cifra(500), "500.0", "500.0"},
      {"876.54", cifra(876.54), "876.5", "876.5"},
      {"twelve digits, then the exponent form", cifra(123456789012.3), "123456789012.0", "123456789012.0"},
      {"beyond twelve digits", cifra(1.5e13), "1.5e+13", "1.5e+13"},
      {"no value", sinValor(), "-", "-"},
      {"not a number", cifra(std::numeric_limits<double>::quiet_NaN()), "-", "-"},
      {"infinite", cifra(inf), "-", "-"},
  };
  for (const CasoCifra& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(textoAhorro(c.valor), c.ahorro);
    EXPECT_EQ(textoIncremento(c.valor), c.incremento);
  }
}

TEST(TextosResultado, TheLetterIsTheImprovedBuildingsAndNoneWithoutOne) {
  resultados::ResultadoMM r;
  r.ahorroEconomicoAnualTeorico = cifra(87.5);
  r.vanTeorico = cifra(0);
  r.notaEmisGlobales = tarvo::Letra::B;
  EXPECT_EQ(textosResultado(r), (TextosResultado{tarvo::Letra::B, "87.5", "0.0"}));
  // No letter is shown for a set that has none: not a G the building never had.
  r.notaEmisGlobales = std::nullopt;
  EXPECT_EQ(textosResultado(r), (TextosResultado{std::nullopt, "87.5", "0.0"}));
  // An unrated set: no letter and no figure.
  EXPECT_EQ(textosResultado(resultados::ResultadoMM{}), (TextosResultado{std::nullopt, "-", "-"}));
  // One the host could not rate says why, in the host's words.
  resultados::ResultadoMM sinCalificar;
  sinCalificar.sinCalificacionDeTarvo = core::Mensaje(
      core::traducible("Tarvo no puede calificar el edificio mejorado de este conjunto: %s"),
      {"El edificio no se puede calificar:\n- Falta la superficie útil del edificio."});
  EXPECT_EQ(textosResultado(sinCalificar).letra, std::nullopt);
  EXPECT_EQ(textosResultado(sinCalificar).avisoCalificacion,
            "Tarvo no puede calificar el edificio mejorado de este conjunto: El edificio no se puede calificar:\n- "
            "Falta la superficie útil del edificio.");
  EXPECT_EQ(imagenNota(tarvo::Letra::A), "notas/A.png");
  EXPECT_EQ(imagenNota(tarvo::Letra::G), "notas/G.png");
}

}  // namespace
}  // namespace ui
