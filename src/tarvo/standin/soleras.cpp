// The stand-in's U of a floor on the ground, and the host interface's default for it.
#include "tarvo/standin/soleras.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

// EN ISO 13370: ground of conductivity 2 W/mK (clay or silt, the standard's default), the surface
// resistances of a floor with heat going down, and a wall 0.3 m thick around the slab.
constexpr double kLambda = 2.0;
constexpr double kRsi = 0.17;
constexpr double kRse = 0.04;
constexpr double kMuro = 0.3;
constexpr double kPi = 3.14159265358979323846;
// The band from which the insulation counts as laid under the whole slab, m.
constexpr double kBandaContinua = 1.5;

void compruebaDato(double v, std::string_view que) {
  if (!(v >= 0.0) || !std::isfinite(v))
    throw core::UserDataError("El dato «" + std::string(que) + "» de la solera no es válido: " + core::num::pyStr(v));
}

// The floor's U for an equivalent thickness dt (m) of the whole floor: the smaller formula for a
// wide, well-insulated floor.
double uSuelo(double B, double dt) {
  if (dt < B) return 2.0 * kLambda / (kPi * B + dt) * std::log(kPi * B / dt + 1.0);
  return kLambda / (0.457 * B + dt);
}

}  // namespace

double sueloTerrenoCaso1(double anchoAislamiento, double resistencia, double dimensionCaracteristica) {
  compruebaDato(anchoAislamiento, "ancho del aislamiento");
  compruebaDato(resistencia, "resistencia del aislamiento");
  compruebaDato(dimensionCaracteristica, "dimensión característica");
  const double B = dimensionCaracteristica;
  if (anchoAislamiento >= kBandaContinua) return uSuelo(B, kMuro + kLambda * (kRsi + resistencia + kRse));
  const double dt = kMuro + kLambda * (kRsi + kRse);
  const double U0 = uSuelo(B, dt);
  if (anchoAislamiento == 0.0 || resistencia == 0.0 || B == 0.0) return U0;
  // The linear transmittance of a horizontal edge band, W/mK (negative: the band saves heat), on
  // both halves of the perimeter.
  const double dPrima = resistencia * kLambda;
  const double psi =
      -kLambda / kPi * (std::log(anchoAislamiento / dt + 1.0) - std::log(anchoAislamiento / (dt + dPrima) + 1.0));
  return U0 + 2.0 * psi / B;
}

double sueloTerrenoCaso2(double profundidad, double resistencia, double dimensionCaracteristica) {
  compruebaDato(profundidad, "profundidad bajo el terreno");
  compruebaDato(resistencia, "resistencia del forjado");
  compruebaDato(dimensionCaracteristica, "dimensión característica");
  const double dt = kMuro + kLambda * (kRsi + resistencia + kRse);
  // Half the depth counts as floor thickness: the ground above the slab's edge.
  return uSuelo(dimensionCaracteristica, dt + profundidad / 2.0);
}

}  // namespace tarvo::standin

namespace tarvo {

double standin::Host::sueloTerrenoCaso1(double anchoAislamiento, double resistencia, double dimensionCaracteristica) {
  return standin::sueloTerrenoCaso1(anchoAislamiento, resistencia, dimensionCaracteristica);
}

double standin::Host::sueloTerrenoCaso2(double profundidad, double resistencia, double dimensionCaracteristica) {
  return standin::sueloTerrenoCaso2(profundidad, resistencia, dimensionCaracteristica);
}

}  // namespace tarvo
