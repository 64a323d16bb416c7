// The class letters of the host's energy rating.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvo {

// A to G, best first.
enum class Letra : std::uint8_t { A, B, C, D, E, F, G };

inline constexpr std::array<Letra, 7> kLetras{Letra::A, Letra::B, Letra::C, Letra::D, Letra::E, Letra::F, Letra::G};

// "A" to "G".
std::string_view texto(Letra l) noexcept;
// The letter a text is, compared exactly (one capital letter, nothing around it); none for any other
// text, the empty one included.
std::optional<Letra> letraDe(std::string_view texto) noexcept;

}  // namespace tarvo
