// Our stand-in of the host's shading functions of solar protections.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.hpp"
#include "tarvo/factores_sombra.hpp"

namespace tarvo::standin {

// Our own shading functions, deterministic. Named arguments, each function's own:
//   Voladizos, VoladizosCalculos: L (projection), H (opening height), D (distance above the
//     lintel), Orientacion;
//   Retranqueo, RetranqueoCalculos: R (depth), H (height), W (width), Orientacion;
//   LamasHorizontales(Calculos), LamasVerticales(Calculos): Beta (slat angle), Orientacion;
//   Lucernarios: x, y (plan of the well), z (its depth);
//   ToldosA, ToldosB: tipo_tejido ("Opaco" or "Translucido"), Orientacion, angulo.
// A single function answers a real in [0, 1]; a `Calculos` twin a list of two such reals, winter
// then summer. A missing, unknown or valueless argument, a dimension that is negative (or zero
// where it divides), an orientation outside the eight of a facade ("Techo" too, but for awnings)
// and a fabric outside the two are ValueErrors naming the function and the argument.
core::Value factorSombra(FuncionSombra f, const ArgumentosSombra& argumentos);

}  // namespace tarvo::standin
