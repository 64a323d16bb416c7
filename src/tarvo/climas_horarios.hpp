// The hourly reference climates as the host names them: the 32 climate-zone keys and the folder of
// their files under the interface library's data folder.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace tarvo {

// The HE1 climate zone joined with the territory, as the host rating object's initial data give it
// (`zonaHE1PeninsularOExtrapeninsular`): one hourly climate file for each.
inline constexpr std::array<std::string_view, 32> kZonasClimaHorario{
    "A3_peninsular",          "A4_peninsular",          "B3_peninsular",          "B4_peninsular",
    "C1_peninsular",          "C2_peninsular",          "C3_peninsular",          "C4_peninsular",
    "D1_peninsular",          "D2_peninsular",          "D3_peninsular",          "E1_peninsular",
    "A1_extrapeninsular",     "A2_extrapeninsular",     "A3_extrapeninsular",     "A4_extrapeninsular",
    "B1_extrapeninsular",     "B2_extrapeninsular",     "B3_extrapeninsular",     "B4_extrapeninsular",
    "C1_extrapeninsular",     "C2_extrapeninsular",     "C3_extrapeninsular",     "C4_extrapeninsular",
    "D1_extrapeninsular",     "D2_extrapeninsular",     "D3_extrapeninsular",     "E1_extrapeninsular",
    "alpha1_extrapeninsular", "alpha2_extrapeninsular", "alpha3_extrapeninsular", "alpha4_extrapeninsular",
};

// Exactly one of the keys above (compared whole: no other text, case or padding).
bool esZonaClimaHorario(std::string_view clave);

// The folder of the hourly climate files under the host's `directorioActual`: "ISO52016/climas".
// Each is named its key followed by ".json".
std::filesystem::path carpetaClimasHorarios(const std::filesystem::path& directorioActual);

}  // namespace tarvo
