// The monthly reference climates by HE1 zone: mean outdoor temperature and solar irradiation on each surface.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::standin {

// One reference climate, month by month (January first).
struct ClimaMensual {
  std::array<double, 12> temperatura{};  // mean outdoor dry-bulb temperature, °C
  // Orientation ("Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", and "Techo" for the
  // horizontal) to the month's irradiation, direct plus diffuse, kWh/m².
  std::map<std::string, std::array<double, 12>, std::less<>> irradiacion;
};

using TablaClimas = std::map<std::string, ClimaMensual, std::less<>>;

// The code's reference climates of the Canary Islands differ from the mainland ones of the same
// name (A3, A4, B3, B4, C1 to C4, D1 to D3, E1): the islands' are for a project in one of their two
// provinces, the mainland's elsewhere. Zones only the islands have (alpha1 to alpha4, A1, A2, B1,
// B2) read theirs wherever the project is.
struct TablasClimas {
  TablaClimas peninsula;
  TablaClimas canarias;
};

bool esProvinciaCanaria(std::string_view provincia);

// The climate of HE1 zone `zona` ("D3", "alpha2") for a project in `provincia`, from the bundled data
// files, read once. UserDataError naming the zone when the data hold no climate for it.
const ClimaMensual& climaMensual(std::string_view zona, std::string_view provincia);

// Both tables from the two data files: rows `zona,mes,temperatura_seca_media_C,humedad_relativa_media_pct`
// and `zona,orientacion,mes,directa_kWh_m2,difusa_kWh_m2`, zones as the reference climates name them
// ("D3", "D3c" for the islands', "Alfa1c"). FileError for a malformed row or a zone that lacks a
// month or a surface; IoError for a file that cannot be read.
TablasClimas leeClimasMensuales(const std::filesystem::path& temperaturas, const std::filesystem::path& radiacion);

// The comma-separated fields of one row of the reference-climate data files.
std::vector<std::string> campos(const std::string& linea);
// The model's orientation name ("Norte", "Techo", ...) of the surface whose figures a data row holds,
// from the row's compass point ("N", "HZ", ...); none for any other text. The rows' east and west
// names are mirrored: "E" holds the west's figures ("Oeste"), "NE" the north-west's, "SE" the
// south-west's, and the other way round.
std::optional<std::string> orientacionDe(std::string_view s);

}  // namespace tarvo::standin
