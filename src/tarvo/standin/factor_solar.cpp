// The monthly solar factor of a glazing at the sun's angles (our model of the host's function).
#include "tarvo/standin/factor_solar.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "core/errors.hpp"
#include "core/value.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

constexpr double kGrado = std::numbers::pi / 180.0;
// Day of the year of the 15th of each month.
constexpr std::array<int, 12> kDiaRepresentativo{15, 46, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349};
// In hours. A quarter is exact in binary, so adding it repeatedly in the loop below gathers no
// rounding drift.
constexpr double kPasoHorario = 0.25;
constexpr double kPesoDifusa = 0.2;
constexpr double kIncidenciaDifusa = 60.0 * kGrado;

// Solar declination (radians) on day n of the year.
double declinacion(int dia) { return 23.45 * kGrado * std::sin(2.0 * std::numbers::pi * (284.0 + dia) / 365.0); }

}  // namespace

double modificadorAngular(double U, double incidencia) {
  const double cosI = std::cos(incidencia);
  // Leaves before the division below can meet a zero or negative cosine.
  if (cosI <= 0.0) return 0.0;
  const double b0 = U >= 4.5 ? 0.1 : 0.15;
  const double m = 1.0 - b0 * (1.0 / cosI - 1.0);
  // The line crosses zero before 90°: with b0 = 0.15 at about 82.5°, with b0 = 0.1 at about 84.8°.
  // At 60°, 1/cos − 1 is 1, which gives 0.85 and 0.9.
  return m > 0.0 ? m : 0.0;
}

std::vector<double> factorSolarCalculado(double U, double Gvidrio, double anguloOrientacion,
                                         double inclinacionSuperficie) {
  // The negated comparison also rejects NaN, which would pass a plain `U <= 0.0`; infinity needs
  // the second test.
  if (!(U > 0.0) || !std::isfinite(U))
    throw core::UserDataError("La transmitancia del hueco debe ser positiva y es " + core::toText(core::Value(U)));
  if (!(Gvidrio >= 0.0 && Gvidrio <= 1.0))
    throw core::UserDataError("El factor solar del vidrio debe estar entre 0 y 1 y es " +
                              core::toText(core::Value(Gvidrio)));
  const double phi = kLatitudFactorSolar * kGrado;
  const double beta = inclinacionSuperficie;
  const double gamma = anguloOrientacion;
  // Depends on U alone, so one value serves all twelve months.
  const double difusa = modificadorAngular(U, kIncidenciaDifusa);
  std::vector<double> meses;
  meses.reserve(12);
  for (const int dia : kDiaRepresentativo) {
    const double delta = declinacion(dia);
    double suma = 0.0;
    double peso = 0.0;
    // Samples sit mid-interval, from −11.875 to 11.875 h: 96 of them, symmetric about solar noon.
    for (double hora = -12.0 + kPasoHorario / 2.0; hora < 12.0; hora += kPasoHorario) {
      const double omega = hora * 15.0 * kGrado;
      const double senoAltura =
          std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(omega);
      // With the sun at or below the horizon, neither sum changes, so night does not dilute the
      // mean.
      if (senoAltura <= 0.0) continue;
      // Incidence on a surface of tilt β and azimuth γ (from south, west positive), ω positive after noon.
      const double cosI = std::sin(delta) * std::sin(phi) * std::cos(beta) -
                          std::sin(delta) * std::cos(phi) * std::sin(beta) * std::cos(gamma) +
                          std::cos(delta) * std::cos(phi) * std::cos(beta) * std::cos(omega) +
                          std::cos(delta) * std::sin(phi) * std::sin(beta) * std::cos(gamma) * std::cos(omega) +
                          std::cos(delta) * std::sin(beta) * std::sin(gamma) * std::sin(omega);
      // For a vertical surface and the sun at 30°, this is 0.2 × 0.5 × 1/2 = 0.05.
      const double d = kPesoDifusa * senoAltura * (1.0 + std::cos(beta)) / 2.0;
      suma += d * difusa;
      peso += d;
      // With the sun behind the surface, only the diffuse part counts for this sample.
      if (cosI > 0.0) {
        suma += cosI * modificadorAngular(U, std::acos(cosI));
        peso += cosI;
      }
    }
    // A surface facing straight down gathers no weight at all; the fallback then avoids 0/0.
    meses.push_back(peso > 0.0 ? Gvidrio * (suma / peso) : Gvidrio * difusa);
  }
  return meses;
}

std::vector<double> Host::factorSolarCalculado(double U, double Gvidrio, double anguloOrientacion,
                                               double inclinacionSuperficie) {
  // The qualifier is needed: unqualified, the name would find this member first and call itself
  // without end.
  return standin::factorSolarCalculado(U, Gvidrio, anguloOrientacion, inclinacionSuperficie);
}

}  // namespace tarvo::standin
