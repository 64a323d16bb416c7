// The host's default values of an estimated opening, by glass type and frame type.
#pragma once

#include <string_view>

namespace tarvo {

// What the host's default-value table gives for an opening ("Hueco"): the glass transmittance
// (W/m²K), the glass solar factor and the frame transmittance (W/m²K).
struct ValoresTablaHueco {
  double UCerramiento = 0.0;
  double FSHueco = 0.0;
  double UMarco = 0.0;
};

}  // namespace tarvo
