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

namespace standin {

// The values for a glass type ("Simple", "Doble", "Doble bajo emisivo", or the empty text for a
// door, which has no glass: 0 and 0) and a frame type ("Metálico sin RPT", "Metálico con RPT",
// "PVC", "Madera"). UserDataError naming the type for any other text.
ValoresTablaHueco tablasValoresHueco(std::string_view tipoVidrio, std::string_view tipoMarco);

}  // namespace standin

}  // namespace tarvo
