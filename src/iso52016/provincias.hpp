// The engine project's fixed choice lists: the host's provinces, the HE1 zones and the zone and
// territory keys of the climates.
#pragma once

#include <array>
#include <string_view>

namespace iso52016 {

// The 52 provinces in the host's order ("Lugo" stands before "Lleida"): the choices of the engine
// project's `provincia`.
extern const std::array<std::string_view, 52> tablaProvinciasTarvo;
// The HE1 climate zones, the choices of `zonaHE1`.
extern const std::array<std::string_view, 20> zonasHE1;
// The 32 zone and territory keys, the choices of `zonaHE1PeninsularOExtrapeninsular`.
extern const std::array<std::string_view, 32> zonasHE1PeninsularOExtrapeninsular;

}  // namespace iso52016
