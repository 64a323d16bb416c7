// The figures of a rated building this library reads, from the host's results object.
#pragma once

#include <optional>

#include "core/value.hpp"
#include "tarvo/letras.hpp"

namespace resultados {

// A rated building's figures, per m² of its area and year; none where the results lack one (or
// hold no number, or no letter).
struct FigurasEdificio {
  std::optional<double> ddaBrutaCal;  // kWh
  std::optional<double> ddaBrutaRef;
  std::optional<double> ddaNetaCal;
  std::optional<double> ddaNetaRef;
  std::optional<double> enFinal;
  std::optional<double> enPrim;
  std::optional<double> enPrimRen;
  std::optional<double> enPrimNoRen;
  std::optional<double> enPrimNoRenCal;
  std::optional<double> enPrimNoRenRef;
  std::optional<double> emisiones;  // kg CO2
  std::optional<tarvo::Letra> notaDdaBrutaCal;
  std::optional<tarvo::Letra> notaDdaBrutaRef;
  std::optional<tarvo::Letra> notaEnPrimNoRen;
  std::optional<tarvo::Letra> notaEmisiones;
};

// The figures of a host results object (`datosResultados`); all none for anything else.
FigurasEdificio figurasDe(const core::Value& resultados);

}  // namespace resultados
