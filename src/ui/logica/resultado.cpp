// The result panel's texts.
#include "ui/logica/resultado.hpp"

#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "resultados/texto.hpp"

namespace ui {
namespace {

// The read side's rules; a rounding that fails (a value too large to round) shows no figure either.
std::string texto(std::string (*regla)(const std::optional<double>&), const resultados::Cifra& cifra) {
  // Both figures pass through here, with the rule given as a function pointer, so a failed
  // rounding is handled alike for each. Only core::Error becomes the "-" text; any other exception
  // goes on to the caller.
  try {
    return regla(cifra.valor);
  } catch (const core::Error&) {
    return std::string(kSinValor);
  }
}

}  // namespace

std::string textoAhorro(const resultados::Cifra& ahorro) { return texto(&resultados::ahorroPanel, ahorro); }

std::string textoIncremento(const resultados::Cifra& incremento) {
  return texto(&resultados::incrementoValorPanel, incremento);
}

// The increase is taken from vanTeorico and the saving from ahorroEconomicoAnualTeorico. Each
// notice is translated only when its optional holds a value, so an empty string tells the panel
// there is nothing to say.
TextosResultado textosResultado(const resultados::ResultadoMM& resultado) {
  return {.letra = resultado.notaEmisGlobales,
          .ahorro = textoAhorro(resultado.ahorroEconomicoAnualTeorico),
          .incremento = textoIncremento(resultado.vanTeorico),
          .avisoCostes = resultado.costesTarvo
                             ? addon::traducir(resultados::avisoCostesTarvo(*resultado.costesTarvo))
                             : std::string(),
          .avisoAnalisis = resultado.sinAnalisisEconomico ? addon::traducir(*resultado.sinAnalisisEconomico)
                                                          : std::string(),
          .avisoCalificacion = resultado.sinCalificacionDeTarvo ? addon::traducir(*resultado.sinCalificacionDeTarvo)
                                                                : std::string()};
}

// The letter's text is used unchanged as the file name, so the pictures must be named exactly as
// tarvo::texto writes the letters.
std::string imagenNota(tarvo::Letra letra) { return "notas/" + std::string(tarvo::texto(letra)) + ".png"; }

}  // namespace ui
