// The engine project's fixed choice lists.
#include "iso52016/provincias.hpp"

namespace iso52016 {

// The extent is written here and in the header and must match. A list with too many names does not
// compile, while one with too few compiles and ends in empty texts. The order is not strictly
// alphabetical, so a binary search would miss entries.
const std::array<std::string_view, 52> tablaProvinciasTarvo = {
    "A Coruña",    "Álava",       "Albacete",     "Alicante",  "Almería",
    "Asturias",    "Ávila",       "Badajoz",      "Barcelona", "Burgos",
    "Cáceres",     "Cádiz",       "Cantabria",    "Castellón", "Ceuta",
    "Ciudad Real", "Córdoba",     "Cuenca",       "Girona",    "Granada",
    "Guadalajara", "Guipúzcoa",   "Huelva",       "Huesca",    "Illes Balears",
    "Jaén",        "La Rioja",    "Las Palmas",   "León",      "Lugo",
    "Lleida",      "Madrid",      "Málaga",       "Melilla",   "Murcia",
    "Navarra",     "Ourense",     "Palencia",     "Pontevedra", "Salamanca",
    "Santa Cruz de Tenerife",     "Segovia",      "Sevilla",   "Soria",
    "Tarragona",   "Teruel",      "Toledo",       "Valencia",  "Valladolid",
    "Vizcaya",     "Zamora",      "Zaragoza"};

// Zones without territory. Each one appears below with "_extrapeninsular", but only twelve also
// with "_peninsular", so not every zone and territory pair is a valid key.
const std::array<std::string_view, 20> zonasHE1 = {"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3",
                                                   "A4",     "B1",     "B2",     "B3",     "B4", "C1", "C2",
                                                   "C3",     "C4",     "D1",     "D2",     "D3", "E1"};

// Each key must be a zone, an underscore and one of the two territory words. The
// ClimasProvisionales constructor walks this list, takes claveClimaDeZona's answer without
// checking it, and needs climate data for every entry.
const std::array<std::string_view, 32> zonasHE1PeninsularOExtrapeninsular = {
    "A3_peninsular",          "A4_peninsular",          "B3_peninsular",          "B4_peninsular",
    "C1_peninsular",          "C2_peninsular",          "C3_peninsular",          "C4_peninsular",
    "D1_peninsular",          "D2_peninsular",          "D3_peninsular",          "E1_peninsular",
    "A1_extrapeninsular",     "A2_extrapeninsular",     "A3_extrapeninsular",     "A4_extrapeninsular",
    "B1_extrapeninsular",     "B2_extrapeninsular",     "B3_extrapeninsular",     "B4_extrapeninsular",
    "C1_extrapeninsular",     "C2_extrapeninsular",     "C3_extrapeninsular",     "C4_extrapeninsular",
    "D1_extrapeninsular",     "D2_extrapeninsular",     "D3_extrapeninsular",     "E1_extrapeninsular",
    "alpha1_extrapeninsular", "alpha2_extrapeninsular", "alpha3_extrapeninsular", "alpha4_extrapeninsular"};

}  // namespace iso52016
