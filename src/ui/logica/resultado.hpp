// What the result panel shows of a rated measure set: the letter, the yearly saving and the
// increase of the property's value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "resultados/cifra.hpp"
#include "resultados/resultado_mm.hpp"
#include "tarvo/letras.hpp"

namespace ui {

// Shown where a figure has nothing sensible to show.
inline constexpr std::string_view kSinValor = "-";

struct TextosResultado {
  // The improved building's emissions letter; none when the set has none (not rated, or a building
  // the host could not rate), where the panel shows kSinValor as the list does.
  std::optional<tarvo::Letra> letra;
  std::string ahorro;
  std::string incremento;
  // For a set the host prices by a cost row of its own, that its figures are the row's and its
  // measures' costs others (resultados::avisoCostesTarvo), in the user's language; empty otherwise.
  std::string avisoCostes{};
  // Why the value increase is "-" for a set whose service life gives no year to analyse
  // (resultados::ResultadoMM::sinAnalisisEconomico), in the user's language; empty otherwise.
  std::string avisoAnalisis{};
  // Why the improved building has no letter when the host could not rate it, with the host's own
  // reason (resultados::ResultadoMM::sinCalificacionDeTarvo), in the user's language; empty otherwise.
  std::string avisoCalificacion{};
  friend bool operator==(const TextosResultado&, const TextosResultado&) = default;
};

// The saving (€/year) by the read side's rule (resultados::ahorroPanel): rounded to one decimal,
// halves away from zero on the exact binary value, written as the host writes numbers; "-" when it
// rounds to zero or less, has no value, is not finite or cannot be rounded.
std::string textoAhorro(const resultados::Cifra& ahorro);
// The value increase (€) by resultados::incrementoValorPanel: "-" when below zero (tested before
// rounding, so -0.04 is "-" and 0.04 is "0.0"), without a value or not finite; otherwise as the saving.
std::string textoIncremento(const resultados::Cifra& incremento);

TextosResultado textosResultado(const resultados::ResultadoMM& resultado);

// The letter's picture under the add-on's picture folder ("notas/A.png").
std::string imagenNota(tarvo::Letra letra);

}  // namespace ui
