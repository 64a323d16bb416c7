// The interface library's listing tables: the full name of each fuel of the building model.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace hostlib::hostlists {

// The eight fuel keys the model stores (the `combustible` choices of the generation equipment, and
// the keys of the energy-price and gbXML fuel tables) with their names written out, in the table's
// order. Only the two biomass keys differ from their names.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 8> diccCombustibles{{
    {"Gas Natural", "Gas Natural"},
    {"Gasóleo-C", "Gasóleo-C"},
    {"Electricidad", "Electricidad"},
    {"GLP", "GLP"},
    {"Carbón", "Carbón"},
    {"Biocarburante", "Biocarburante"},
    {"Biomasa/Renovable", "Biomasa no densificada"},
    {"BiomasaDens", "Biomasa densificada (pelets)"},
}};

// The full name of a fuel key, compared exactly; nullopt for any other text.
std::optional<std::string_view> nombreCombustible(std::string_view clave);

}  // namespace hostlib::hostlists
