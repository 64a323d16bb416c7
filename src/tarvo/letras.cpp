// The class letters of the host's energy rating.
#include "tarvo/letras.hpp"

#include <cstddef>

namespace tarvo {

namespace {
constexpr std::array<std::string_view, kLetras.size()> kTextos{"A", "B", "C", "D", "E", "F", "G"};
}  // namespace

std::string_view texto(Letra l) noexcept { return kTextos[static_cast<std::size_t>(l)]; }

std::optional<Letra> letraDe(std::string_view t) noexcept {
  for (Letra l : kLetras)
    if (kTextos[static_cast<std::size_t>(l)] == t) return l;
  return std::nullopt;
}

}  // namespace tarvo
