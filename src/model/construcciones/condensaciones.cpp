// The condensation checks: the monthly climate, the temperature and pressure distributions through
// an element's layers, the month-by-month condensed water and the verdicts.
#include "model/construcciones/condensaciones.hpp"

#include <algorithm>
#include <cmath>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/cte2020.hpp"
#include "model/proyecto/models.hpp"
#include "tarvo/localizacion.hpp"

namespace model {
namespace {

using core::Value;

// Positions of a host material row that the checks read.
constexpr std::size_t kNombre = 0;
constexpr std::size_t kEspesor = 1;
constexpr std::size_t kConductividad = 2;
// This is the highest position read, so a usable row holds at least nine cells; faltanDatos tests
// the row length against it before indexing.
constexpr std::size_t kFactorDifusion = 8;

// A layer of μ at or above this counts as this many metres of still air, whatever its thickness.
constexpr double kSMaximo = 1000000.0;

// One capital a row: T (°C) and HR (%) from January to December.
// clang-format off
constexpr ClimaCapital kClima[] = {
    {"Albacete", {5.0, 6.3, 8.5, 10.9, 15.3, 20.0, 24.0, 23.7, 20.0, 14.1, 8.5, 5.3}, {78, 70, 62, 60, 54, 50, 44, 50, 58, 70, 77, 79}},
    {"Alicante", {11.6, 12.4, 13.8, 15.7, 18.6, 22.2, 25.0, 25.5, 23.2, 19.1, 15.0, 12.1}, {67, 65, 63, 65, 65, 65, 64, 68, 69, 70, 69, 68}},
    {"Almería", {12.4, 13.0, 14.4, 16.1, 18.7, 22.3, 25.5, 26.0, 24.1, 20.1, 16.2, 13.3}, {70, 68, 66, 65, 67, 65, 64, 66, 66, 69, 70, 69}},
    {"Avila", {3.1, 4.0, 5.6, 7.6, 11.5, 16.0, 19.9, 19.4, 16.5, 11.2, 6.0, 3.4}, {75, 70, 62, 61, 55, 50, 39, 40, 50, 65, 73, 77}},
    {"Badajoz", {8.7, 10.1, 12.0, 14.2, 17.9, 22.3, 25.3, 25.0, 22.6, 17.4, 12.1, 9.0}, {80, 76, 69, 66, 60, 55, 50, 50, 57, 68, 77, 82}},
    {"Barcelona", {8.8, 9.5, 11.1, 12.8, 16.0, 19.7, 22.9, 23.0, 21.0, 17.1, 12.5, 9.6}, {73, 70, 70, 70, 72, 70, 69, 72, 74, 74, 74, 71}},
    {"Bilbao", {8.9, 9.6, 10.4, 11.8, 14.6, 17.4, 19.7, 19.8, 18.8, 16.0, 11.8, 9.5}, {73, 70, 70, 72, 71, 72, 73, 75, 74, 74, 74, 74}},
    {"Burgos", {2.6, 3.9, 5.7, 7.6, 11.2, 15.0, 18.4, 18.3, 15.8, 11.1, 5.8, 3.2}, {86, 80, 73, 72, 69, 67, 61, 62, 67, 76, 83, 86}},
    {"Cáceres", {7.8, 9.3, 11.7, 13.0, 16.6, 22.3, 26.1, 25.4, 23.6, 17.4, 12.0, 8.8}, {78, 73, 63, 60, 55, 44, 37, 39, 49, 65, 76, 80}},
    {"Cádiz", {12.8, 13.5, 14.7, 16.2, 18.7, 21.5, 24.0, 24.5, 23.5, 20.1, 16.1, 13.3}, {77, 75, 70, 71, 71, 70, 69, 69, 70, 73, 76, 77}},
    {"Castellón de la Plana", {10.1, 11.1, 12.7, 14.2, 17.2, 21.3, 24.1, 24.5, 22.3, 18.3, 13.5, 11.2}, {68, 66, 64, 66, 67, 66, 66, 69, 71, 71, 73, 69}},
    {"Ceuta", {11.5, 11.6, 12.6, 13.9, 16.3, 18.8, 21.7, 22.2, 20.2, 17.7, 14.1, 12.1}, {87, 87, 88, 87, 87, 87, 87, 87, 89, 89, 88, 88}},
    {"Ciudad Real", {5.7, 7.2, 9.6, 11.9, 16.0, 20.8, 25.0, 24.7, 21.0, 14.8, 9.1, 5.9}, {80, 74, 66, 65, 59, 54, 47, 48, 57, 68, 78, 82}},
    {"Córdoba", {9.5, 10.9, 13.1, 15.2, 19.2, 23.1, 26.9, 26.7, 23.7, 18.4, 12.9, 9.7}, {80, 75, 67, 65, 58, 53, 46, 49, 55, 67, 76, 80}},
    {"A Coruña", {10.2, 10.5, 11.3, 12.1, 14.1, 16.4, 18.4, 18.9, 18.1, 15.7, 12.7, 10.9}, {77, 76, 74, 76, 78, 79, 79, 79, 79, 79, 79, 78}},
    {"Cuenca", {4.2, 5.2, 7.4, 9.6, 13.6, 18.2, 22.4, 22.1, 18.6, 12.9, 7.6, 4.8}, {78, 73, 64, 62, 58, 54, 44, 46, 56, 68, 76, 79}},
    {"Girona", {6.8, 7.9, 9.8, 11.6, 15.4, 19.4, 22.8, 22.4, 19.9, 15.2, 10.2, 7.7}, {77, 73, 71, 71, 70, 67, 62, 68, 72, 76, 77, 75}},
    {"Granada", {6.5, 8.4, 10.5, 12.4, 16.3, 21.1, 24.3, 24.1, 21.1, 15.4, 10.6, 7.4}, {76, 71, 64, 61, 56, 49, 42, 42, 53, 62, 73, 77}},
    {"Guadalajara", {5.5, 6.8, 8.8, 11.6, 15.3, 19.8, 23.5, 22.8, 19.5, 14.1, 9.0, 5.9}, {80, 76, 69, 68, 67, 62, 53, 54, 61, 72, 79, 81}},
    {"Huelva", {12.2, 12.8, 14.4, 16.5, 19.2, 22.2, 25.3, 25.7, 23.7, 20.0, 15.4, 12.5}, {76, 72, 66, 63, 60, 59, 54, 54, 60, 67, 72, 75}},
    {"Huesca", {4.7, 6.7, 9.0, 11.3, 15.3, 19.5, 23.3, 22.7, 19.7, 14.6, 8.7, 5.3}, {80, 73, 64, 63, 60, 56, 48, 53, 61, 70, 78, 81}},
    {"Jaén", {8.7, 9.9, 12.0, 14.3, 18.5, 23.1, 27.2, 27.1, 23.6, 17.6, 12.2, 8.7}, {77, 72, 67, 64, 59, 53, 44, 45, 55, 67, 75, 77}},
    {"León", {3.1, 4.4, 6.6, 8.6, 12.1, 16.4, 19.7, 19.1, 16.7, 11.7, 6.8, 3.8}, {81, 75, 66, 63, 60, 57, 52, 53, 60, 72, 78, 81}},
    {"Lérida", {5.5, 7.8, 10.3, 13.0, 17.1, 21.2, 24.6, 24.0, 21.1, 15.7, 9.2, 5.8}, {81, 69, 61, 56, 55, 54, 47, 54, 62, 70, 77, 82}},
    {"Logroño", {5.8, 7.3, 9.4, 11.5, 15.1, 19.0, 22.2, 21.8, 19.2, 14.4, 9.1, 6.3}, {75, 68, 62, 61, 59, 56, 55, 56, 61, 69, 73, 76}},
    {"Lugo", {5.8, 6.5, 7.8, 9.5, 11.7, 14.9, 17.2, 17.5, 16.0, 12.5, 8.6, 6.3}, {85, 81, 77, 77, 76, 76, 75, 75, 77, 82, 84, 85}},
    {"Madrid", {6.2, 7.4, 9.9, 12.2, 16.0, 20.7, 24.4, 23.9, 20.5, 14.7, 9.4, 6.4}, {71, 66, 56, 55, 51, 46, 37, 39, 50, 63, 70, 73}},
    {"Málaga", {12.2, 12.8, 14.0, 15.8, 18.7, 22.1, 24.7, 25.3, 23.1, 19.1, 15.1, 12.6}, {71, 70, 66, 65, 61, 59, 60, 63, 65, 70, 72, 72}},
    {"Melilla", {13.2, 13.8, 14.6, 15.9, 18.3, 21.5, 24.4, 25.3, 23.5, 20.0, 16.6, 14.1}, {72, 72, 71, 70, 69, 68, 67, 68, 72, 75, 74, 73}},
    {"Murcia", {10.6, 11.4, 12.6, 14.5, 17.4, 21.0, 23.9, 24.6, 22.5, 18.7, 14.3, 11.3}, {72, 69, 69, 68, 70, 71, 72, 74, 73, 73, 73, 73}},
    {"Ourense", {7.4, 9.3, 10.7, 12.4, 15.3, 19.3, 21.9, 21.7, 19.8, 15.0, 10.6, 8.2}, {83, 75, 69, 70, 67, 64, 61, 62, 64, 73, 83, 84}},
    {"Oviedo", {7.5, 8.5, 9.5, 10.3, 12.8, 15.8, 18.0, 18.3, 17.4, 14.0, 10.4, 8.7}, {77, 75, 74, 77, 79, 80, 80, 80, 78, 78, 78, 76}},
    {"Palencia", {4.1, 5.6, 7.5, 9.5, 13.0, 17.2, 20.7, 20.3, 17.9, 13.0, 7.6, 4.4}, {84, 77, 71, 70, 67, 64, 58, 59, 63, 73, 80, 85}},
    {"Palma de Mallorca", {11.6, 11.8, 12.9, 14.7, 17.6, 21.8, 24.6, 25.3, 23.5, 20.0, 15.6, 13.0}, {71, 69, 68, 67, 69, 69, 67, 71, 73, 72, 72, 71}},
    {"Las Palmas de Gran Canaria", {17.5, 17.6, 18.3, 18.7, 19.9, 21.4, 23.2, 24.0, 23.9, 22.5, 20.4, 18.3}, {68, 67, 65, 66, 65, 67, 66, 67, 69, 70, 70, 68}},
    {"Pamplona", {4.5, 6.5, 8.0, 9.9, 13.3, 17.3, 20.5, 20.3, 18.2, 13.7, 8.3, 5.7}, {80, 73, 68, 66, 66, 62, 58, 61, 61, 68, 76, 79}},
    {"Pontevedra", {9.9, 10.7, 11.9, 13.6, 15.4, 18.8, 20.7, 20.5, 19.1, 16.1, 12.6, 10.3}, {74, 73, 69, 67, 68, 66, 65, 65, 69, 72, 73, 74}},
    {"San Sebastián", {7.9, 8.5, 9.4, 10.7, 13.5, 16.1, 18.4, 18.7, 18.0, 15.2, 10.9, 8.6}, {76, 74, 74, 79, 79, 82, 82, 83, 79, 76, 76, 76}},
    {"Salamanca", {3.7, 5.3, 7.3, 9.6, 13.4, 17.8, 21.0, 20.3, 17.5, 12.3, 7.0, 4.1}, {85, 78, 69, 66, 62, 58, 50, 53, 62, 74, 82, 86}},
    {"Santa Cruz de Tenerife", {17.9, 18.0, 18.6, 19.1, 20.5, 22.2, 24.6, 25.1, 24.4, 22.4, 20.7, 18.8}, {66, 66, 62, 61, 60, 59, 56, 58, 63, 65, 67, 66}},
    {"Santander", {9.7, 10.3, 10.8, 11.9, 14.3, 17.0, 19.3, 19.5, 18.5, 16.1, 12.5, 10.5}, {71, 71, 71, 74, 75, 77, 77, 78, 77, 75, 73, 72}},
    {"Segovia", {4.1, 5.2, 7.1, 9.1, 13.1, 17.7, 21.6, 21.2, 17.9, 12.6, 7.3, 4.3}, {75, 71, 65, 65, 61, 55, 47, 49, 55, 65, 73, 78}},
    {"Sevilla", {10.7, 11.9, 14.0, 16.0, 19.6, 23.4, 26.8, 26.8, 24.4, 19.5, 14.3, 11.1}, {79, 75, 68, 65, 59, 56, 51, 52, 58, 67, 76, 79}},
    {"Soria", {2.9, 4.0, 5.8, 8.0, 11.8, 16.1, 19.9, 19.5, 16.5, 11.3, 6.1, 3.4}, {77, 73, 68, 67, 64, 60, 53, 54, 60, 70, 76, 78}},
    {"Tarragona", {10.0, 11.3, 13.1, 15.3, 18.4, 22.2, 25.3, 25.3, 22.7, 18.4, 13.5, 10.7}, {66, 63, 59, 59, 61, 60, 59, 62, 67, 70, 68, 66}},
    {"Teruel", {3.8, 4.8, 6.8, 9.3, 12.6, 17.5, 21.3, 20.6, 17.9, 12.1, 7.0, 4.5}, {72, 67, 60, 60, 60, 55, 50, 54, 59, 66, 71, 76}},
    {"Toledo", {6.1, 8.1, 10.9, 12.8, 16.8, 22.5, 26.5, 25.7, 22.6, 16.2, 10.7, 7.1}, {78, 72, 59, 62, 55, 47, 43, 45, 54, 68, 77, 81}},
    {"Valencia", {10.4, 11.4, 12.6, 14.5, 17.4, 21.1, 24.0, 24.5, 22.3, 18.3, 13.7, 10.9}, {63, 61, 60, 62, 64, 66, 67, 69, 68, 67, 66, 64}},
    {"Valladolid", {4.1, 6.1, 8.1, 9.9, 13.3, 18.0, 21.5, 21.3, 18.6, 12.9, 7.6, 4.8}, {82, 72, 62, 61, 57, 52, 44, 46, 53, 67, 77, 83}},
    {"Vitoria", {4.6, 6.0, 7.2, 9.2, 12.4, 15.6, 18.3, 18.5, 16.5, 12.7, 7.5, 5.0}, {83, 78, 72, 71, 71, 71, 69, 70, 70, 74, 81, 83}},
    {"Zamora", {4.3, 6.3, 8.3, 10.5, 14.0, 18.5, 21.8, 21.3, 18.7, 13.4, 8.1, 4.9}, {83, 75, 65, 63, 59, 54, 47, 50, 58, 70, 79, 83}},
    {"Zaragoza", {6.2, 8.0, 10.3, 12.8, 16.8, 21.0, 24.3, 23.8, 20.7, 15.4, 9.7, 6.5}, {76, 69, 60, 59, 55, 52, 48, 54, 61, 70, 75, 77}},
};
// clang-format on

// The text a host value holds (byte texts are cp1252); the empty text for anything else.
std::string textoDe(const Value& v) {
  if (v.isText() || v.isBytes()) return core::hostText(v);
  return {};
}

// Strips blanks from both ends, so "  Lugo " gives inicio 2, fin 5 and the four characters "Lugo".
// A text made up of blanks alone gives the empty text.
std::string recortado(std::string s) {
  constexpr std::string_view kBlancos = " \t\n\r\f\v";
  const std::size_t inicio = s.find_first_not_of(kBlancos);
  if (inicio == std::string::npos) return {};
  const std::size_t fin = s.find_last_not_of(kBlancos);
  return s.substr(inicio, fin - inicio + 1);
}

// The host may hand rows over as lists or tuples. Calls to items() in these checks come after this
// test.
bool esFila(const Value& v) { return v.isList() || v.isTuple(); }

// Layer data the check cannot run without: no rows, a row too short to hold its diffusion factor,
// or a factor that is not a number.
bool faltanDatos(const Value& capas) {
  if (!esFila(capas) || capas.items().empty()) return true;
  // Thickness and conductivity are not tested here. A bad diffusion factor ends in the
  // "faltanDatos" verdict, while a bad value in either of those two reaches leeCapa and raises a
  // UserDataError that names the layer.
  for (const Value& fila : capas.items()) {
    if (!esFila(fila)) return true;
    if (fila.items().size() <= kFactorDifusion || !numeroDeCapa(fila.items()[kFactorDifusion])) return true;
  }
  return false;
}

// Empty lists count as finite. Both infinities and NaN are rejected, which matters because a NaN
// pressure makes the >= comparisons false and would pass for a dry point.
bool todoFinito(const std::vector<std::vector<double>>& listas) {
  for (const auto& l : listas)
    for (double x : l)
      if (!std::isfinite(x)) return false;
  return true;
}

// The f_Rsi,min table by hygrometry class (3, 4, 5) and winter zone (ZonaInvierno's order).
constexpr std::array<std::array<double, 6>, 3> kFRsiMin{{
    {0.42, 0.50, 0.52, 0.56, 0.61, 0.64},  // higrometria3
    {0.56, 0.66, 0.66, 0.69, 0.75, 0.78},  // higrometria4
    {0.70, 0.80, 0.80, 0.80, 0.90, 0.90},  // higrometria5
}};

}  // namespace

// The match is exact: the six spellings below are accepted, and a different case or surrounding
// blanks give nullopt, which calculoCumpleCondSuperf turns into a user error.
std::optional<Higrometria> higrometriaDe(std::string_view texto) {
  static constexpr std::pair<std::string_view, Higrometria> kTextos[] = {
      {"higrometria 3", Higrometria::Clase3}, {"higrometria3", Higrometria::Clase3},
      {"higrometria 4", Higrometria::Clase4}, {"higrometria4", Higrometria::Clase4},
      {"higrometria 5", Higrometria::Clase5}, {"higrometria5", Higrometria::Clase5}};
  for (const auto& [t, clase] : kTextos)
    if (t == texto) return clase;
  return std::nullopt;
}

// Reads a host cell as a finite number. Integers, reals and numeric texts are accepted; null,
// other types, unparsable texts, infinities and NaN give nullopt, so callers need a single test to
// reject them all.
std::optional<double> numeroDeCapa(const Value& v) {
  if (v.isInt() || v.isReal()) {
    const double d = v.asReal();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
  }
  if (!v.isText() && !v.isBytes()) return std::nullopt;
  const std::optional<double> d = core::num::parseReal(v.isText() ? v.text() : v.bytesData());
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return d;
}

// The span views a constant table with static storage, so it stays valid for the whole run and
// needs no copy.
std::span<const ClimaCapital> datosClimaticosMensualesCondensaciones() { return kClima; }

// Compares names byte for byte, accents and capitals included. The pointer returned points into
// the constant table, so the caller must not free it; nullptr means that the name has no row.
const ClimaCapital* climaDeCapital(std::string_view capital) {
  for (const ClimaCapital& c : kClima)
    if (c.capital == capital) return &c;
  return nullptr;
}

// --- the interstitial check ---

std::string CerramientoCondInterst::nombreCerramiento() const { return textoDe(a_.nombre); }

// Fills the pressure distributions and then draws the verdict from them. The early exits run from
// the cheapest test to the most detailed one, and no pressure is computed unless all of them are
// passed.
void CerramientoCondInterst::calculoCumpleCondInterst() {
  // A vapour barrier settles the verdict before the layers are looked at, so such an element
  // complies even with missing layer data, and this call leaves the distributions untouched.
  if (a_.tieneBarreraVapor) {
    cumple_ = true;
    return;
  }
  // An absent or empty list is handled apart from faltanDatos because it also replaces the list's
  // displayed name with "-". A list with faulty rows keeps its name.
  if (!esFila(a_.listadoCapas) || a_.listadoCapas.items().empty()) {
    a_.nombreListadoCapas = "-";
    cumple_ = "faltanDatos";
    return;
  }
  if (faltanDatos(a_.listadoCapas)) {
    cumple_ = "faltanDatos";
    return;
  }
  calculoPresionesDeVapor();
  calculoCumpleDesdePresiones();
}

// Needs both pressure distributions filled with twelve months. It rotates them and pins vapour
// pressures in place, so afterwards they no longer start in January when some month condenses.
void CerramientoCondInterst::calculoCumpleDesdePresiones() {
  // The rotation has to come before the balance: calculoCantidadCondensada carries water from one
  // month to the next, so its result depends on which month is first.
  const bool condensa = ordenaMeses();
  // The balance also runs when nothing condenses, which leaves a row of zeros for each month in
  // the quantities and the accumulated water.
  distribucionCondensaciones = calculoCantidadCondensada();
  // Inputs such as a height of tens of kilometres or layers whose resistances cancel give no
  // finite pressures: no verdict is drawn from them.
  if (!todoFinito(distribucionPresionesSaturacion) || !todoFinito(distribucionPresionesVapor) ||
      !todoFinito(distribucionCondensaciones) || !todoFinito(distribucionCondensadoAcumulado))
    throw core::UserDataError("Los datos del cerramiento «" + nombreCerramiento() +
                              "» dan temperaturas o presiones que no son números finitos: no se pueden calcular "
                              "sus condensaciones");
  // ordenaMeses found no point at saturation in the twelve months, so the element complies without
  // adding up any water.
  if (!condensa) {
    cumple_ = true;
    return;
  }
  // The last accumulated row is the water left after twelve months counted from the first wet one.
  // An element may therefore condense in winter and still comply, provided that it dries before
  // the cycle closes. ordenaMeses has already required twelve months, so that row exists.
  double suma = 0.0;
  for (double x : distribucionCondensadoAcumulado.back()) suma += x;
  // Quantities are rounded to 5 decimals: a sum left by the doubles' own error below that step is
  // no water (0.1 + 0.2 − 0.3 complies).
  cumple_ = core::num::pyRound(suma, 5) == 0.0;
}

// Appends twelve entries to each pressure distribution without clearing them, so both are expected
// to be empty on entry. Entry 0 is January, following the climate table, and each entry holds one
// value per point from the exterior to the interior.
void CerramientoCondInterst::calculoPresionesDeVapor() {
  const auto [temperaturas, humedades] = condicionesExteriores();
  const auto [tInterior, hrInterior] = condicionesInteriores();
  for (std::size_t mes = 0; mes < 12; ++mes) {
    const std::vector<double> t = calculoDistribucionTemperaturas(tInterior, temperaturas[mes]);
    std::vector<double> saturacion = calculoDistribucionPresionesSaturacion(t);
    const double pVInterior = presionDeVapor(tInterior, hrInterior);
    const double pVExterior = presionDeVapor(temperaturas[mes], humedades[mes]);
    // The saturation curve must be ready first because it caps the vapour line. It is moved into
    // its member below, after this last use.
    std::vector<double> vapor = calculoDistribucionPresionVapor(pVInterior, pVExterior, saturacion);
    distribucionPresionesSaturacion.push_back(std::move(saturacion));
    distribucionPresionesVapor.push_back(std::move(vapor));
  }
}

// Gives twelve outdoor temperatures in °C and relative humidities as fractions from 0 to 1,
// January first. A locality with its own row in the table uses it as it stands; any other takes
// its provincial capital's climate, corrected for height.
std::pair<std::array<double, 12>, std::array<double, 12>> CerramientoCondInterst::condicionesExteriores() const {
  std::array<double, 12> T{};
  std::array<double, 12> HR{};
  // The locality is trimmed before the lookup. When it matches, the height difference is not read
  // at all, so an invalid value there raises no error.
  if (const ClimaCapital* propia = climaDeCapital(recortado(textoDe(a_.localidad)))) {
    for (std::size_t m = 0; m < 12; ++m) {
      T[m] = propia->T[m];
      HR[m] = propia->HR[m] / 100.0;
    }
    return {T, HR};
  }
  const std::string provincia = textoDe(a_.provincia);
  const std::optional<std::string_view> capital = instanciaClaseLocalizacionTarvo().capitalDeProvincia(provincia);
  if (!capital)
    throw core::UserDataError("No se conoce la capital de la provincia «" + provincia +
                              "»: no se pueden calcular las condensaciones del cerramiento «" + nombreCerramiento() +
                              "»");
  // Each name that capitalDeProvincia returns must have a row spelt identically in kClima. A miss
  // is a mismatch between two internal tables and not bad user data, hence the InternalError.
  const ClimaCapital* clima = climaDeCapital(*capital);
  if (!clima)
    throw core::InternalError("tarvo::Localizacion::capitalDeProvincia gives «" + std::string(*capital) +
                              "», which the monthly climate table lacks");
  // Null leaves the difference at 0, and so does a negative number: a town below its capital gets
  // the capital's temperatures unchanged. A value that is present but not numeric is an error.
  double desnivel = 0.0;
  if (!a_.desnivelSobreCapitalProvincia.isNull()) {
    const std::optional<double> d = numeroDeCapa(a_.desnivelSobreCapitalProvincia);
    if (!d)
      throw core::UserDataError("El dato «" + a_.etiquetaDesnivel + "» debe ser un número y es «" +
                                core::hostText(a_.desnivelSobreCapitalProvincia) +
                                "»: no se pueden calcular las condensaciones del cerramiento «" + nombreCerramiento() +
                                "»");
    if (*d >= 0.0) desnivel = *d;
  }
  for (std::size_t m = 0; m < 12; ++m) {
    const double tCapital = clima->T[m];
    const double hrCapital = clima->HR[m] / 100.0;
    // The temperature falls 1 °C per 100 m. With a difference of 300 m, Burgos in January goes
    // from 2.6 °C to -0.4 °C.
    const double t = tCapital - desnivel / 100.0;
    // The town keeps its capital's vapour pressure; its humidity is taken again at its own temperature.
    const double pVaporCapital = presionDeVapor(tCapital, hrCapital);
    const double pVaporSaturacionLocalidad = presionDeSaturacion(t);
    double hr = pVaporCapital / pVaporSaturacionLocalidad;
    // Cooling can push the ratio above 1. In the Burgos example the capital's vapour pressure is
    // about 633 Pa and saturation at -0.4 °C about 591 Pa, a ratio near 1.07, so the humidity is
    // held just under saturation.
    if (hr > 0.999) hr = 0.999;
    T[m] = t;
    HR[m] = hr;
  }
  return {T, HR};
}

// The interior is held at 20 °C all year and the hygrometry class changes the humidity alone.
// Class 3 leaves the switch and shares the final return, which also covers any value outside the
// enumerators.
std::pair<double, double> CerramientoCondInterst::condicionesInteriores() const {
  switch (a_.higrometria) {
    case Higrometria::Clase5:
      return {20.0, 0.70};
    case Higrometria::Clase4:
      return {20.0, 0.62};
    case Higrometria::Clase3:
      break;
  }
  return {20.0, 0.55};
}

// Finds the month in which the yearly balance starts and rotates the month names and both pressure
// distributions to put it first. Returns false, with nothing moved, when no point reaches
// saturation in any month.
bool CerramientoCondInterst::ordenaMeses() {
  if (distribucionPresionesSaturacion.size() < 12 || distribucionPresionesVapor.size() < 12 || meses.size() < 12)
    throw core::InternalError("CerramientoCondInterst::ordenaMeses needs twelve months of both pressure distributions");
  // The search starts in August and ends in July, so it meets the onset of the cold season before
  // midwinter. If November is the first wet month found, the lists then run from November to
  // October, and the water gathered in winter meets the following summer.
  constexpr std::array<std::size_t, 12> kOrdenBusqueda{7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6};
  std::optional<std::size_t> mesDePartida;
  for (std::size_t indice : kOrdenBusqueda) {
    const std::vector<double>& sat = distribucionPresionesSaturacion[indice];
    const std::vector<double>& vap = distribucionPresionesVapor[indice];
    // The vapour curve was capped at saturation, so a condensing point shows up as equality. That
    // is why the test below uses >= and not >.
    const std::size_t puntos = std::min(sat.size(), vap.size());
    for (std::size_t i = 0; i < puntos && !mesDePartida; ++i)
      if (vap[i] >= sat[i]) mesDePartida = indice;
    if (mesDePartida) break;
  }
  if (!mesDePartida) return false;
  // The three lists share their month index, so they must turn by the same amount or names and
  // pressures would no longer correspond.
  const auto rota = [inicio = *mesDePartida](auto& lista) {
    std::rotate(lista.begin(), lista.begin() + static_cast<std::ptrdiff_t>(inicio), lista.begin() + 12);
  };
  rota(meses);
  rota(distribucionPresionesSaturacion);
  rota(distribucionPresionesVapor);
  return true;
}

// Runs the monthly water balance and returns the quantity gained or lost at each point per month.
// Along the way it sets distribucionS and sTotal, appends a row per month to
// distribucionCondensadoAcumulado, adds notes, and raises presionVapor to saturation in the member
// wherever water is held.
std::vector<std::vector<double>> CerramientoCondInterst::calculoCantidadCondensada() {
  const std::vector<Capa> capas = getListaMaterialesOrdenada();
  const std::size_t n = capas.size();
  std::tie(distribucionS, sTotal) = getDistribucionS(capas);
  // getDistribucionS begins with the empty prefix, so this is 0, and front() is valid even with no
  // layers.
  const double sExterior = distribucionS.front();
  std::vector<std::vector<double>> resultado;
  // Carried across months, unlike condensacionEnCadaCapa, which starts from zero each time. It has
  // n entries for n + 1 points because the interior face is refused below and needs no slot.
  std::vector<double> cantidadAcumulada(n, 0.0);
  const std::size_t nMeses = std::min(distribucionPresionesVapor.size(), distribucionPresionesSaturacion.size());
  for (std::size_t mes = 0; mes < nMeses; ++mes) {
    std::vector<double>& presionVapor = distribucionPresionesVapor[mes];
    const std::vector<double>& presionSaturacion = distribucionPresionesSaturacion[mes];
    const std::string nombreMes = mes < meses.size() ? meses[mes] : std::to_string(mes + 1);
    // n layers have n + 1 points, both faces included. A different length would make the indexing
    // below run past a list or pair a pressure with the wrong point.
    if (presionVapor.size() != n + 1 || presionSaturacion.size() != n + 1)
      throw core::InternalError("CerramientoCondInterst::calculoCantidadCondensada: the month " + nombreMes +
                                " does not hold one pressure per point of the layers");
    std::vector<double> condensacionEnCadaCapa(n, 0.0);
    const double pVInterior = presionVapor.back();
    const double pVExterior = presionVapor.front();
    // Water held at a point keeps it at saturation for the month.
    for (std::size_t i = 0; i < n; ++i)
      if (cantidadAcumulada[i] > 0.0) presionVapor[i] = presionSaturacion[i];
    // Collected after the pinning above, so it includes points that are condensing now and points
    // still wet from earlier months. The latter need a balance too, since that is how they dry.
    std::vector<std::size_t> puntos;
    for (std::size_t i = 0; i <= n; ++i)
      if (presionVapor[i] >= presionSaturacion[i]) puntos.push_back(i);
    if (!puntos.empty() && puntos.back() == n)
      throw core::UserDataError("El cerramiento «" + nombreCerramiento() + "» condensa en " + nombreMes +
                                " en su cara interior: no se puede calcular la cantidad condensada");
    std::vector<std::pair<std::size_t, double>> condensacion;
    // With no vapour resistance at all the balance would divide by zero, so each saturated point
    // gets a fixed quantity instead.
    if (sTotal == 0.0) {
      for (std::size_t i : puntos) condensacion.emplace_back(i, kCantidadSinResistencia);
    } else {
      // The balance runs over vapour planes: points with no vapour resistance between them share
      // one pressure line, and a plane at the exterior face's S is the face itself, which takes no
      // interstitial balance.
      std::vector<std::size_t> planos;
      bool caraExterior = false;
      for (std::size_t i : puntos) {
        if (distribucionS[i] == sExterior) {
          caraExterior = true;
          continue;
        }
        // Points are visited from the exterior inwards, so points with the same S follow one
        // another. The first stands for the whole plane and receives all of its water.
        if (!planos.empty() && distribucionS[planos.back()] == distribucionS[i]) continue;
        planos.push_back(i);
      }
      if (caraExterior)
        notas.push_back(nombreMes + ": el vapor alcanza la saturación en la cara exterior del cerramiento «" +
                        nombreCerramiento() + "», que no cuenta como condensación intersticial");
      // P and S run in parallel: exterior face, condensation planes, interior face. With no planes
      // they hold just the two faces and the loop below does nothing.
      std::vector<double> P{pVExterior};
      std::vector<double> S{sExterior};
      for (std::size_t i : planos) {
        P.push_back(presionVapor[i]);
        S.push_back(distribucionS[i]);
      }
      P.push_back(pVInterior);
      S.push_back(distribucionS.back());
      // Each inner index j is a plane, and its point is planos[j - 1] because position 0 belongs
      // to the exterior face.
      for (std::size_t j = 1; j + 1 < P.size(); ++j) {
        const double deltaSSiguiente = S[j + 1] - S[j];
        const double deltaSAnterior = S[j] - S[j - 1];
        // Planes at the exterior's S were skipped and repeated ones merged, so a zero arises when
        // the last plane has the same S as the interior face. Dividing by it would give an
        // infinite flow.
        if (deltaSSiguiente == 0.0 || deltaSAnterior == 0.0)
          throw core::UserDataError("El cerramiento «" + nombreCerramiento() + "» condensa en " + nombreMes +
                                    " sin resistencia al vapor entre la condensación y su cara interior: no se "
                                    "puede calcular la cantidad condensada");
        const double deltaPSiguiente = P[j + 1] - P[j];
        const double deltaPAnterior = P[j] - P[j - 1];
        // Inflow from the warm side minus outflow to the cold side, over one month. With P = 400,
        // 800, 1400 and S = 0, 2, 3 the slopes are 600 and 200, so the plane gains 400 × 2e-10 ×
        // kSegundosMes. A steeper outer slope gives a negative result, which is drying.
        const double bruto =
            kSegundosMes * 2 * 1e-10 * (deltaPSiguiente / deltaSSiguiente - deltaPAnterior / deltaSAnterior);
        condensacion.emplace_back(planos[j - 1], core::num::pyRound(bruto, 5));
      }
    }
    for (const auto& [i, q] : condensacion) {
      // The monthly figure keeps its sign and full size, while the stock stops at zero: with 0.02
      // held and a balance of -0.05, the month records -0.05 and the stock becomes 0, since a
      // point cannot give up more water than it holds.
      condensacionEnCadaCapa[i] = q;
      cantidadAcumulada[i] += q;
      if (cantidadAcumulada[i] < 0.0) cantidadAcumulada[i] = 0.0;
    }
    resultado.push_back(std::move(condensacionEnCadaCapa));
    // Stores a copy of the stock at the end of this month; the working vector goes on into the
    // next one.
    distribucionCondensadoAcumulado.push_back(cantidadAcumulada);
  }
  return resultado;
}

// Saturation pressure in Pa for a temperature in °C, with separate coefficients over water and
// over ice. Both branches give 610.5 at 0 °C, so the curve has no jump there; 20 °C gives about
// 2337 Pa.
double CerramientoCondInterst::presionDeSaturacion(double temperatura) {
  if (temperatura >= 0.0) return 610.5 * std::exp(17.269 * temperatura / (237.3 + temperatura));
  return 610.5 * std::exp(21.875 * temperatura / (265.5 + temperatura));
}

// The humidity is a fraction, not a percentage: 20 °C at 0.55 gives about 1285 Pa.
double CerramientoCondInterst::presionDeVapor(double temperatura, double humedadRelativa) {
  return presionDeSaturacion(temperatura) * humedadRelativa;
}

// Sums thickness over conductivity plus the two surface resistances, so 0.10 m at 0.5 W/m·K adds
// 0.2. An empty span gives just the surface terms, which is how the exterior face gets its value.
double CerramientoCondInterst::calculoR(double Rse, double Rsi, std::span<const Capa> listaCapas) const {
  double r = 0.0;
  for (const Capa& c : listaCapas) {
    if (c.conductividad == 0.0)
      throw core::UserDataError("El dato «Conductividad térmica» de la capa «" + c.nombre + "» del cerramiento «" +
                                nombreCerramiento() + "» no puede ser 0");
    r += c.espesor / c.conductividad;
  }
  r += Rse;
  r += Rsi;
  return r;
}

// Equivalent air thickness in metres: 0.02 m with a factor of 50 adds 1 m. An empty span gives 0.
double CerramientoCondInterst::calculoS(std::span<const Capa> listaCapas) {
  double s = 0.0;
  for (const Capa& c : listaCapas) s += c.factorDifusion < kSMaximo ? c.espesor * c.factorDifusion : kSMaximo;
  return s;
}

// Returns n + 1 temperatures, ordered from the exterior. Each one lies between the two air
// temperatures in proportion to the resistance accumulated up to that point.
std::vector<double> CerramientoCondInterst::calculoDistribucionTemperaturas(double tinterior, double texterior) const {
  const std::vector<Capa> capas = getListaMaterialesOrdenada();
  // m²·K/W: heat flowing up through a roof, down through a floor, across anything else.
  const double Rsi = a_.tipo == TipoCerramiento::Cubierta ? 0.10 : a_.tipo == TipoCerramiento::Suelo ? 0.17 : 0.13;
  std::vector<double> resistencias;
  const std::span<const Capa> todas(capas);
  // Point k has the first k layers outside it, so the prefix of that length gives its resistance.
  // Rsi is left at 0 here and enters with the total.
  for (std::size_t posicion = 0; posicion < capas.size(); ++posicion)
    resistencias.push_back(calculoR(kRse, 0.0, todas.first(posicion)));
  const double resistenciaTotal = calculoR(kRse, Rsi, todas);
  if (resistenciaTotal == 0.0)
    throw core::UserDataError("La resistencia térmica total del cerramiento «" + nombreCerramiento() +
                              "» es 0: no se pueden calcular sus temperaturas");
  resistencias.push_back(resistenciaTotal);
  std::vector<double> temperaturas;
  // A point with a quarter of the total resistance, between 4 °C outside and 20 °C inside, is at 8
  // °C. The last ratio is 1, so the final point takes the interior temperature itself.
  for (double r : resistencias) temperaturas.push_back(texterior + (r / resistenciaTotal) * (tinterior - texterior));
  return temperaturas;
}

std::vector<double> CerramientoCondInterst::calculoDistribucionPresionesSaturacion(
    std::span<const double> distribucionTemperaturas) {
  std::vector<double> presiones;
  for (double t : distribucionTemperaturas) presiones.push_back(presionDeSaturacion(t));
  return presiones;
}

// Gives the accumulated vapour resistance at each of the n + 1 points, and the total again as
// second member. Layers worth 1 m and 2 m give {0, 1, 3} and 3.
std::pair<std::vector<double>, double> CerramientoCondInterst::getDistribucionS(
    std::span<const Capa> listaMaterialesOrdenada) {
  std::vector<double> distribucion;
  for (std::size_t posicion = 0; posicion < listaMaterialesOrdenada.size(); ++posicion)
    distribucion.push_back(calculoS(listaMaterialesOrdenada.first(posicion)));
  const double total = calculoS(listaMaterialesOrdenada);
  distribucion.push_back(total);
  return {std::move(distribucion), total};
}

// Draws the vapour pressure as a straight line over accumulated S, not over thickness, and cuts it
// at the saturation curve.
std::vector<double> CerramientoCondInterst::calculoDistribucionPresionVapor(
    double pVInterior, double pVExterior, std::span<const double> presionesDeSaturacion) const {
  const auto [distribucion, total] = getDistribucionS(getListaMaterialesOrdenada());
  std::vector<double> resultado;
  const std::size_t puntos = std::min(distribucion.size(), presionesDeSaturacion.size());
  for (std::size_t i = 0; i < puntos; ++i) {
    // With 700 Pa outside, 1300 Pa inside and a total of 3, the point at S = 1 gets 900 Pa; a
    // saturation of 850 Pa there lowers it to 850. When the total is 0 there is no line to draw
    // and every point takes the interior pressure.
    const double recta = total != 0.0 ? pVExterior + (distribucion[i] / total) * (pVInterior - pVExterior) : pVInterior;
    resultado.push_back(recta >= presionesDeSaturacion[i] ? presionesDeSaturacion[i] : recta);
  }
  return resultado;
}

// Marks the points where vapour has reached saturation, equality included. The parameters share
// the names of the members but are single-month curves; if their lengths differ, the extra points
// are dropped.
std::vector<bool> CerramientoCondInterst::comparaPresiones(std::span<const double> distribucionPresionesSaturacion,
                                                           std::span<const double> distribucionPresionesVapor) {
  std::vector<bool> respuesta;
  const std::size_t puntos = std::min(distribucionPresionesSaturacion.size(), distribucionPresionesVapor.size());
  for (std::size_t i = 0; i < puntos; ++i)
    respuesta.push_back(distribucionPresionesSaturacion[i] <= distribucionPresionesVapor[i]);
  return respuesta;
}

// Turns a host row into a Capa or throws a UserDataError that says which datum of which layer is
// absent or not numeric.
CerramientoCondInterst::Capa CerramientoCondInterst::leeCapa(const Value& fila) const {
  Capa capa;
  if (!esFila(fila))
    throw core::UserDataError("Una capa del cerramiento «" + nombreCerramiento() + "» no tiene fila de material");
  const core::List& datos = fila.items();
  // The name is read before the numbers because the lambda below quotes it in its errors.
  capa.nombre = datos.empty() ? std::string() : textoDe(datos[kNombre]);
  const auto lee = [&](std::size_t posicion, const char* dato) {
    if (posicion >= datos.size())
      throw core::UserDataError("Falta el dato «" + std::string(dato) + "» de la capa «" + capa.nombre +
                                "» del cerramiento «" + nombreCerramiento() + "»");
    const std::optional<double> x = numeroDeCapa(datos[posicion]);
    if (!x)
      throw core::UserDataError("El dato «" + std::string(dato) + "» de la capa «" + capa.nombre +
                                "» del cerramiento «" + nombreCerramiento() + "» debe ser un número y es «" +
                                core::hostText(datos[posicion]) + "»");
    return *x;
  };
  capa.espesor = lee(kEspesor, "Espesor");
  capa.conductividad = lee(kConductividad, "Conductividad térmica");
  capa.factorDifusion = lee(kFactorDifusion, "Factor de difusión del vapor de agua");
  return capa;
}

// Returns the layers from the exterior to the interior, the order that the temperature, resistance
// and pressure calculations assume. The rows are parsed again on each call, so a faulty one throws
// here.
std::vector<CerramientoCondInterst::Capa> CerramientoCondInterst::getListaMaterialesOrdenada() const {
  std::vector<Capa> capas;
  if (esFila(a_.listadoCapas))
    for (const Value& fila : a_.listadoCapas.items()) capas.push_back(leeCapa(fila));
  // Floor rows arrive in the opposite order to the other elements, so they are turned round;
  // otherwise the exterior climate would be applied to the indoor side.
  if (a_.tipo == TipoCerramiento::Suelo) std::reverse(capas.begin(), capas.end());
  return capas;
}

// Distances in metres from the exterior face, one per point, so they line up with the entries of
// the distributions. Layers of 0.10 m and 0.05 m give 0, 0.10 and 0.15.
std::vector<double> CerramientoCondInterst::posicionesInterfaces() const {
  std::vector<double> posiciones{0.0};
  double total = 0.0;
  for (const Capa& c : getListaMaterialesOrdenada()) {
    total += c.espesor;
    posiciones.push_back(total);
  }
  return posiciones;
}

// --- the surface check ---

CerramientoCondSuperf::CerramientoCondSuperf(core::ObjectPtr cerramientoTarvo, std::string zona, std::string clase)
    : zonaClimaticaInvierno(std::move(zona)),
      higrometria(std::move(clase)),
      cerramientoTarvo_(std::move(cerramientoTarvo)),
      nombre_(cerramientoTarvo_ ? cerramientoTarvo_->get("nombre")
                                : throw core::InternalError("CerramientoCondSuperf: no host element")) {}

// Checks class, zone and U in turn, throwing at the first that is not usable. The results are
// assigned at the end, so a failed call leaves the previous factors and verdict as they were.
void CerramientoCondSuperf::calculoCumpleCondSuperf() {
  const std::string nombre = textoDe(nombre_);
  const std::optional<Higrometria> clase = higrometriaDe(higrometria);
  if (!clase)
    throw core::UserDataError("La higrometría «" + higrometria + "» del cerramiento «" + nombre +
                              "» no es «higrometria3», «higrometria4» ni «higrometria5»");
  const std::optional<ZonaInvierno> zona = orm::choiceOf<ZonaInvierno>(zonaClimaticaInvierno);
  if (!zona)
    throw core::UserDataError("La zona climática de invierno «" + zonaClimaticaInvierno + "» del cerramiento «" +
                              nombre + "» no es alpha, A, B, C, D ni E");
  // Both enumerations index the table directly: their values must start at 0 and follow its row
  // and column order, so reordering either one changes the limits without any error.
  const double fMin =
      kFRsiMin[static_cast<std::size_t>(*clase)][static_cast<std::size_t>(*zona)];
  // An absent U and one that is not a finite number both lead to the error below, which shows an
  // empty value for the absent one.
  const std::optional<double> U =
      cerramientoTarvo_->has("U") ? numeroDeCapa(cerramientoTarvo_->get("U")) : std::nullopt;
  if (!U)
    throw core::UserDataError("La transmitancia térmica U del cerramiento «" + nombre + "» debe ser un número y es «" +
                              (cerramientoTarvo_->has("U") ? core::hostText(cerramientoTarvo_->get("U")) : "") + "»");
  f_RSI_min_ = fMin;
  // The factor falls as U rises: U = 0.6 gives 0.85, which complies where the minimum is 0.61 and
  // fails where it is 0.90. The comparison is strict, so a factor equal to the minimum does not
  // comply.
  f_RSI_ = 1.0 - 0.25 * *U;
  cumple_ = f_RSI_ > f_RSI_min_;
}

}  // namespace model
