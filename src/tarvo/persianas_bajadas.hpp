// The host's table of the time an opening's shutters spend lowered, by orientation, activation
// threshold and climate zone.
#pragma once

#include <array>
#include <string>

namespace tarvo {

// One row of the table (`listadoInstanciasPersianasBajadas`).
struct PersianasBajadas {
  // "Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO" or "Techo".
  std::string orientacion;
  // W/m²: the radiation incident on the opening above which the shutters are lowered.
  double umbralActivacionProteccionSolar = 0.0;
  // HE1 zone, "D3", "alpha2".
  std::string zonaClimatica;
  // `enero` ... `diciembre`: the share of each month's time with the shutters down, 0 to 1.
  std::array<double, 12> fraccion{};
};

}  // namespace tarvo
