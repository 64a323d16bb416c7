// The solar factor of a glazing month by month, at the angles at which the sun strikes it: our own
// model of the host's `factorSolarCalculado`.
#pragma once

#include <vector>

namespace tarvo::standin {

// Latitude of the sky the months are taken under, degrees north: the middle of the mainland (the
// host's function is not told where the building is).
inline constexpr double kLatitudFactorSolar = 40.0;

// The glazing's share of its normal-incidence solar factor at incidence angle θ (radians):
// 1 − b0·(1/cos θ − 1), never below 0, with b0 = 0.1 for one pane (U ≥ 4.5 W/m²K) and 0.15 for
// more (their extra faces reflect more at grazing angles); 0 from 90° on.
double modificadorAngular(double U, double incidencia);

// For each month, January first: `Gvidrio` times the mean of the modifier over the 15th of the
// month, in quarter hours of solar time, weighted by the radiation the surface receives: the beam
// as the cosine of its incidence, and a diffuse part, 0.2 × sin(solar altitude) × (1 + cos tilt) / 2,
// taken at 60°. Azimuth from south (west positive) and tilt in radians. UserDataError for a U that
// is not positive or a solar factor outside 0 to 1.
std::vector<double> factorSolarCalculado(double U, double Gvidrio, double anguloOrientacion,
                                         double inclinacionSuperficie);

}  // namespace tarvo::standin
