// Shading by obstacle polygons drawn on the sky, from the sun's path at the province's latitude.
#include "tarvo/standin/sombras.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Latitude of each province's capital, degrees north.
constexpr std::array<std::pair<std::string_view, double>, 52> kLatitudes{{
    {"A Coruña", 43.37},
    {"Alacant/Alicante", 38.35},
    {"Albacete", 38.99},
    {"Almería", 36.84},
    {"Araba/Álava", 42.85},
    {"Asturias", 43.36},
    {"Badajoz", 38.88},
    {"Barcelona", 41.39},
    {"Bizkaia", 43.26},
    {"Burgos", 42.34},
    {"Cantabria", 43.46},
    {"Castelló/Castellón", 39.99},
    {"Ceuta", 35.89},
    {"Ciudad Real", 38.99},
    {"Cuenca", 40.07},
    {"Cáceres", 39.47},
    {"Cádiz", 36.53},
    {"Córdoba", 37.89},
    {"Gipuzkoa", 43.32},
    {"Girona", 41.98},
    {"Granada", 37.18},
    {"Guadalajara", 40.63},
    {"Huelva", 37.26},
    {"Huesca", 42.14},
    {"Illes Balears", 39.57},
    {"Jaén", 37.77},
    {"La Rioja", 42.47},
    {"Las Palmas", 28.10},
    {"León", 42.60},
    {"Lleida", 41.62},
    {"Lugo", 43.01},
    {"Madrid", 40.42},
    {"Melilla", 35.29},
    {"Murcia", 37.99},
    {"Málaga", 36.72},
    {"Navarra", 42.82},
    {"Ourense", 42.34},
    {"Palencia", 42.01},
    {"Pontevedra", 42.43},
    {"Salamanca", 40.97},
    {"Santa Cruz de Tenerife", 28.47},
    {"Segovia", 40.95},
    {"Sevilla", 37.39},
    {"Soria", 41.76},
    {"Tarragona", 41.12},
    {"Teruel", 40.34},
    {"Toledo", 39.86},
    {"Valladolid", 41.65},
    {"València/Valencia", 39.47},
    {"Zamora", 41.50},
    {"Zaragoza", 41.65},
    {"Ávila", 40.66},
}};

// Day of the year of the 15th of each month.
constexpr std::array<int, 12> kDiaMedio{15, 46, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349};

// Steps of the sun's path: every quarter of an hour of solar time.
constexpr int kPasosPorHora = 4;

// Radians per degree. The sun's path is worked out in radians, while the polygons and the inside
// test stay in degrees.
constexpr double kGrado = std::numbers::pi / 180.0;

// Both values are in degrees, for polygon corners and for the sun, so `dentro` compares them
// without conversion.
struct Punto {
  double acimut;
  double elevacion;
};

// The name has to match the table's spelling exactly, accents and double names included:
// "Alicante" alone is not found, "Alacant/Alicante" gives 38.35.
double latitud(const Value& provincia) {
  const std::string nombre = core::hostText(provincia);
  for (const auto& [p, lat] : kLatitudes)
    if (p == nombre) return lat;
  throw core::ValueError("La provincia «" + nombre + "» no está en la lista de provincias de Tarvo");
}

// Coordinate `i` of polygon `n` (both counted from 1, for the message).
double numero(const Value& v, std::size_t n, std::size_t i) {
  // A boolean is shut out here and, not being text either, ends in the ValueError below.
  if (v.isNumber() && !v.isBool()) return v.asReal();
  if (v.isText() || v.isBytes()) {
    if (auto x = core::num::parseReal(v.isText() ? v.text() : v.bytesData())) return *x;
  }
  throw core::ValueError("La coordenada " + std::to_string(i) + " del polígono de sombras " + std::to_string(n) +
                         " no es un número: «" + core::hostText(v) + "»");
}

// Reads and checks every row before anything is calculated. An empty list is accepted and leads to
// twelve zeros.
std::vector<std::array<Punto, 4>> leerPoligonos(const Value& poligonos) {
  if (!poligonos.isList() && !poligonos.isTuple())
    throw core::InternalError("the shading polygons are handed over as " + poligonos.typeName() + ", not as a list");
  std::vector<std::array<Punto, 4>> out;
  for (const Value& fila : poligonos.items()) {
    const std::size_t n = out.size() + 1;
    if ((!fila.isList() && !fila.isTuple()) || fila.items().size() != 8)
      throw core::ValueError("El polígono de sombras " + std::to_string(n) +
                             " no tiene las ocho coordenadas de sus cuatro vértices");
    const core::List& c = fila.items();
    std::array<Punto, 4> p{};
    // Azimuths sit at the even indices, each followed by its elevation: for i = 2 the corner takes
    // c[4] and c[5], which an error message calls coordinates 5 and 6.
    for (std::size_t i = 0; i < 4; ++i) p[i] = {numero(c[2 * i], n, 2 * i + 1), numero(c[2 * i + 1], n, 2 * i + 2)};
    out.push_back(p);
  }
  return out;
}

// Even-odd test of a point against a four-corner outline in the azimuth-elevation plane.
bool dentro(const Punto& s, const std::array<Punto, 4>& p) {
  bool in = false;
  // `j` trails `i` by one corner and starts at 3, so the edge that closes the outline, from the
  // last corner to the first, is tested too.
  for (std::size_t i = 0, j = 3; i < 4; j = i++) {
    // Only an edge whose ends lie on different sides of the sun's elevation counts. This drops
    // horizontal edges, which would make the divisor below zero.
    if ((p[i].elevacion > s.elevacion) != (p[j].elevacion > s.elevacion)) {
      const double corte = p[j].acimut + (s.elevacion - p[j].elevacion) * (p[i].acimut - p[j].acimut) /
                                             (p[i].elevacion - p[j].elevacion);
      // Counts the crossings at a greater azimuth than the sun's; an odd count means inside. For a
      // rectangle from -10 to 10 in azimuth and 0 to 30 in elevation, a sun at (0, 15) passes only
      // the edge at 10 and is inside; at (20, 15) it passes none.
      if (s.acimut < corte) in = !in;
    }
  }
  return in;
}

}  // namespace

core::Value calculoPorcentajesSombras(const core::Value& poligonos, const core::Value& provincia) {
  const auto obstaculos = leerPoligonos(poligonos);
  const double phi = latitud(provincia) * kGrado;
  Value resultado = Value::makeList();
  for (int dia : kDiaMedio) {
    // Solar declination in radians: about -21.3° for day 15 and about 23.3° for day 166.
    const double delta = 23.45 * kGrado * std::sin(2.0 * std::numbers::pi * (284 + dia) / 365.0);
    double total = 0.0;
    double sombreado = 0.0;
    // Runs from midnight to midnight around solar noon, with step 0 at noon; step 4 is one hour
    // later, or 15°.
    for (int paso = -12 * kPasosPorHora; paso <= 12 * kPasosPorHora; ++paso) {
      const double omega = 15.0 * kGrado * paso / kPasosPorHora;  // hour angle, positive in the afternoon
      const double senoAltura = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(omega);
      // With the sun on or below the horizon a step adds to neither sum, so night does not dilute
      // the share.
      if (senoAltura <= 0.0) continue;
      const double altura = std::asin(senoAltura);
      double cosAcimut = (senoAltura * std::sin(phi) - std::sin(delta)) / (std::cos(altura) * std::cos(phi));
      // At noon the quotient is 1 in theory; rounding may push it just above, and `acos` would
      // then return NaN.
      cosAcimut = std::clamp(cosAcimut, -1.0, 1.0);
      // `acos` gives only the size of the angle. The hour angle supplies the sign: negative (east)
      // in the morning, positive (west) after noon.
      const double acimut = (omega < 0.0 ? -1.0 : 1.0) * std::acos(cosAcimut);
      const Punto sol{acimut / kGrado, altura / kGrado};
      total += senoAltura;
      for (const auto& p : obstaculos) {
        if (dentro(sol, p)) {
          sombreado += senoAltura;
          // One hit is enough: where polygons overlap, the step must not be counted twice, or the
          // share could exceed 100.
          break;
        }
      }
    }
    resultado.list().push_back(total > 0.0 ? core::num::pyRound(100.0 * sombreado / total, 2) : 0.0);
  }
  return resultado;
}

}  // namespace tarvo::standin
