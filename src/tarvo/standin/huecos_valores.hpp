// The stand-in's default-value table of estimated openings.
#pragma once

#include <string_view>

#include "tarvo/huecos_valores.hpp"

namespace tarvo::standin {

// The values for a glass type ("Simple", "Doble", "Doble bajo emisivo", or the empty text for a
// door, which has no glass: 0 and 0) and a frame type ("Metálico sin RPT", "Metálico con RPT",
// "PVC", "Madera"). UserDataError naming the type for any other text.
ValoresTablaHueco tablasValoresHueco(std::string_view tipoVidrio, std::string_view tipoMarco);

}  // namespace tarvo::standin
