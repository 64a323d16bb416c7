// The host's shading functions of solar protections: their names, their named arguments and our stand-in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.hpp"

namespace tarvo {

// The eleven shading functions of the host's shading module. Each `...Calculos` twin takes the
// same named arguments as its single function and answers the pair (winter, summer).
enum class FuncionSombra {
  Voladizos,
  VoladizosCalculos,
  Retranqueo,
  RetranqueoCalculos,
  LamasHorizontales,
  LamasHorizontalesCalculos,
  LamasVerticales,
  LamasVerticalesCalculos,
  Lucernarios,
  ToldosA,
  ToldosB,
};
inline constexpr std::size_t kFuncionSombraCount = 11;

// The function's name in the host ("Factor_Sombra_Voladizos").
std::string_view nombre(FuncionSombra f);

// The named arguments of a call, in the order the caller gives them: the host's functions take
// named arguments only. Lengths are metres and angles degrees; `Orientacion` is an opening's
// orientation text.
using ArgumentosSombra = std::vector<std::pair<std::string, core::Value>>;

namespace standin {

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

}  // namespace standin

}  // namespace tarvo
