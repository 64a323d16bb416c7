// The solar factor of a glazing with its shutter lowered, after the simplified method of
// EN ISO 52022-1 for an external solar-protection device.
#pragma once

#include <optional>
#include <string_view>

#include "core/value.hpp"

namespace tarvo::standin {

// Solar transmittance τe,B and reflectance ρe,B of a roller shutter of a colour. A roller shutter is
// opaque (τe,B 0 for every colour); its reflectance is that of its outer face, by colour class:
// white 0.7, pastel 0.5, dark 0.3, black 0.1 (the colour classes of EN 14501 for opaque devices).
struct OpticaPersiana {
  double transmitancia;
  double reflectancia;
};
std::optional<OpticaPersiana> opticaPersiana(std::string_view color);

// gtot = τe,B·g + αe,B·G/G2 + τe,B·(1 − g)·G/G1, with G1 = 5, G2 = 10 W/m²K, G = 1/(1/U + 1/G1 +
// 1/G2) and αe,B = 1 − τe,B − ρe,B. The glazing's own g enters only through τe,B, which is 0 for
// every shutter of the table: gtot = αe,B·G/G2 depends on U and the colour alone. UserDataError for a colour outside the
// table or a U that is not positive.
double transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(double U, const core::Value& color);

}  // namespace tarvo::standin
