// The host's fuels: one closed set, with the name the host's rows, prices and option lists give
// each fuel and the code its per-fuel results are named with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvo {

// In the order of the host's fuel list.
enum class Combustible : std::uint8_t {
  GasNatural,
  GasoleoC,
  Electricidad,
  GLP,
  Carbon,
  Biocarburante,
  BiomasaNoDensificada,
  BiomasaDensificada,
};

inline constexpr std::array<Combustible, 8> kCombustibles{
    Combustible::GasNatural, Combustible::GasoleoC,      Combustible::Electricidad,         Combustible::GLP,
    Combustible::Carbon,     Combustible::Biocarburante, Combustible::BiomasaNoDensificada, Combustible::BiomasaDensificada,
};

// The host's name of the fuel, as UTF-8 ("Gasóleo-C", "Biomasa/Renovable", "BiomasaDens").
std::string_view nombre(Combustible c) noexcept;
// The code the host's per-fuel results carry after their figure's name ("Gasoil" in
// "enFinalReal_Gasoil").
std::string_view codigo(Combustible c) noexcept;
// The fuel the host names so (the exact UTF-8 text); none for any other text.
std::optional<Combustible> combustibleDeNombre(std::string_view nombreHost) noexcept;
// The fuel whose results code this is; none for any other text.
std::optional<Combustible> combustibleDeCodigo(std::string_view codigoHost) noexcept;

}  // namespace tarvo
