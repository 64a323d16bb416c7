// July solar irradiation on openings by HE1 climate zone and orientation, from the code's reference climates.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tarvo {

// HE1 zone ("C3", "alpha3"), then orientation ("Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste",
// "NO", and "Techo" for the horizontal), to the month's total irradiation, direct plus diffuse,
// in kWh/m².
using TablaIrradiacion = std::map<std::string, std::map<std::string, double, std::less<>>, std::less<>>;

// The table for a project in the province given, with the 20 HE1 zones. The code's reference
// climates of the Canary Islands differ from the mainland ones of the same name: a project in
// one of the two Canary provinces ("Las Palmas", "Santa Cruz de Tenerife") reads the islands'
// climates for every zone; elsewhere the mainland's, and the islands' for the zones only they have
// (alpha1 to alpha4, A1, A2, B1, B2). Read once from the bundled data file.
const TablaIrradiacion& diccionarioIrradiacionJulio(std::string_view provincia = {});

// The two-level look-up, zone first: UserDataError naming the zone, or the orientation, that the
// table does not hold.
double irradiacionJulio(std::string_view zona, std::string_view orientacion, std::string_view provincia = {});

// Both tables from a file of rows `zona,orientacion,mes,directa_kWh_m2,difusa_kWh_m2` (month 7
// only; zones as the reference climates name them, with a "c" suffix for the islands' ones).
// FileError for a malformed row.
struct TablasIrradiacion {
  TablaIrradiacion peninsula;
  TablaIrradiacion canarias;
};
TablasIrradiacion leeIrradiacionJulio(const std::filesystem::path& archivo);

}  // namespace tarvo
