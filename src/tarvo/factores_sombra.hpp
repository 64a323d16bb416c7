// The host's shading functions of solar protections: their names and their named arguments.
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

}  // namespace tarvo
