// Intermittent operation in the monthly method: the reduced set-point chain of ISO 52016-1 (eq. 142
// to 152) and the intermittency factors of EN 13790 13.2.2.
#include <algorithm>
#include <cmath>

#include "core/errors.hpp"
#include "iso52016/mensual.hpp"
#include "iso52016/mensual_detalle.hpp"

namespace iso52016::mensual {
namespace {

using detalle::divide;
using detalle::finito;
using detalle::finitos;

constexpr double kHorasSemana = 168;
// Cooling reduction of a weekend switch-off (eq. 152).
constexpr double kBCRed = 0.3;
// EN 13790 13.2.2: b_red and τ_0 of heating and cooling.
constexpr double kBRed = 3.0;
constexpr double kTau0 = 15.0;

// The length all the input series cover: a longer series has its extra months ignored, and an
// empty one makes the result empty. The list of lengths itself must not be empty, as std::min
// needs at least one value.
std::size_t menor(std::initializer_list<std::size_t> ns) { return std::min(ns); }

// Works out 1 - (15 / time constant) * 3 * gamma * (1 - fraccion), held between fraccion and 1.
// With a time constant of 45, gamma 0.5 and fraccion 0.7 that is 1 - 1 * 0.5 * 0.3 = 0.85; with
// gamma 2 it would be 0.4, so 0.7 is returned. A time constant of zero throws in divide.
double factorIntermitente(double constanteDeTiempo, double gamma, double fraccion, std::string_view que) {
  finito(constanteDeTiempo, "la constante de tiempo");
  finito(gamma, que);
  finito(fraccion, que);
  double a = 1 - divide(kTau0, constanteDeTiempo, "la constante de tiempo de " + std::string(que)) * kBRed * gamma *
                     (1 - fraccion);
  if (a <= fraccion) a = fraccion;
  // A negative gamma pushes the factor above 1. This cap comes after the lower bound, so it also
  // wins over a fraccion greater than 1.
  if (a > 1.0) a = 1.0;
  return a;
}

}  // namespace

Serie reduccionDelSaltoTermicoAdimensionalConsignaReducida(std::span<const double> temperaturasConsigna,
                                                           std::span<const double> temperaturasReducida,
                                                           std::span<const double> temperaturasExteriores) {
  finitos(temperaturasConsigna, "la temperatura de consigna");
  finitos(temperaturasReducida, "la temperatura de consigna reducida");
  finitos(temperaturasExteriores, "la temperatura exterior");
  const std::size_t n = menor({temperaturasConsigna.size(), temperaturasReducida.size(), temperaturasExteriores.size()});
  Serie r(n);
  for (std::size_t m = 0; m < n; ++m) {
    const double tC = temperaturasConsigna[m];
    const double tR = temperaturasReducida[m];
    const double tE = temperaturasExteriores[m];
    // Without this branch equal temperatures would divide by zero and a warmer exterior would turn
    // the ratio's sign round. Otherwise, with 20 °C, 16 °C reduced and 10 °C outside, the result
    // is 6 / 10 = 0.6.
    if (tC <= tE)
      r[m] = tR <= tE ? 0.0 : 1.0;
    else
      r[m] = (tR - tE) / (tC - tE);
  }
  return r;
}

Serie reduccionDelSaltoTermicoAdimensionalLibreOscilacion(std::span<const double> temperaturasConsigna,
                                                          std::span<const double> gammasModoContinuo,
                                                          std::span<const double> temperaturasExteriores) {
  finitos(temperaturasConsigna, "la temperatura de consigna");
  finitos(gammasModoContinuo, "la relación ganancias/pérdidas");
  finitos(temperaturasExteriores, "la temperatura exterior");
  const std::size_t n = menor({temperaturasConsigna.size(), gammasModoContinuo.size(), temperaturasExteriores.size()});
  Serie r(n);
  for (std::size_t m = 0; m < n; ++m) {
    // With no drop towards the exterior the value is 1, whatever the gains ratio. The clamp below
    // keeps the series within 0 to 1, which the logarithm of the next step in the chain relies on.
    const double deltaT = temperaturasConsigna[m] <= temperaturasExteriores[m] ? 1.0 : gammasModoContinuo[m];
    r[m] = std::clamp(deltaT, 0.0, 1.0);
  }
  return r;
}

// Solves reduced = free + (1 - free) * exp(-t / time constant) for t and gives t as a multiple of
// the reduced period, so 1 or more means the reduced level is not reached before the period ends.
// Reduced 0.6, free 0.2, a time constant of 50 h and a 10 h period give 50 * ln 2 = 34.7 h, or
// 3.47.
Serie tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(std::span<const double> deltaTSetpointReducido,
                                                                 std::span<const double> deltaTLibreOscilacion,
                                                                 std::span<const double> constanteDeTiempo,
                                                                 double tiempoConsignaReducida) {
  constexpr std::string_view kQue = "el tiempo hasta alcanzar la temperatura reducida";
  finito(tiempoConsignaReducida, "la duración de la consigna reducida");
  // Leaves before the division by the duration, with twelve months whatever the lengths of the
  // inputs, which are not checked here.
  if (tiempoConsignaReducida <= 0.0) return Serie(12, 0.0);
  finitos(deltaTSetpointReducido, kQue);
  finitos(deltaTLibreOscilacion, kQue);
  finitos(constanteDeTiempo, "la constante de tiempo");
  const std::size_t n = menor({deltaTSetpointReducido.size(), deltaTLibreOscilacion.size(), constanteDeTiempo.size()});
  Serie r(n);
  for (std::size_t m = 0; m < n; ++m) {
    const double dTSPR = deltaTSetpointReducido[m];
    const double dTLO = deltaTLibreOscilacion[m];
    // Free decay never falls below its own limit, so the logarithm has no solution here and the
    // whole period counts as decay. A limit of exactly 1, which the clamp above can return, means
    // no decay at all and gives 0.
    if (dTSPR <= dTLO) {
      r[m] = dTLO == 1.0 ? 0.0 : 1.0;
      continue;
    }
    const double cociente = divide(dTSPR - dTLO, 1 - dTLO, kQue);
    // The numerator is positive at this point, so a negative quotient comes from a free-floating
    // value above 1.
    if (cociente <= 0)
      throw core::UserDataError("No se puede calcular " + std::string(kQue) +
                                ": la diferencia en libre oscilación es mayor que 1");
    const double tiempoLibreOscilacion = -constanteDeTiempo[m] * std::log(cociente);
    r[m] = tiempoLibreOscilacion / tiempoConsignaReducida;
  }
  return r;
}

// Averages the decay curve over the reduced period. The two reduction series come in the opposite
// order to the previous function's, and as all are spans of double a swap would still compile.
Serie reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(std::span<const double> fHRedLow,
                                                                   std::span<const double> deltaTLibreOscilacion,
                                                                   std::span<const double> deltaTSetpointReducido,
                                                                   double tiempoConsignaReducida,
                                                                   std::span<const double> constanteDeTiempo) {
  constexpr std::string_view kQue = "la reducción media durante el periodo reducido";
  finito(tiempoConsignaReducida, "la duración de la consigna reducida");
  // A mean of 1 makes factorReductor return 1 for these months, that is, no reduction.
  if (tiempoConsignaReducida <= 0.0) return Serie(12, 1.0);
  finitos(fHRedLow, kQue);
  finitos(deltaTLibreOscilacion, kQue);
  finitos(deltaTSetpointReducido, kQue);
  finitos(constanteDeTiempo, "la constante de tiempo");
  const std::size_t n =
      menor({fHRedLow.size(), deltaTLibreOscilacion.size(), deltaTSetpointReducido.size(), constanteDeTiempo.size()});
  Serie r(n);
  for (std::size_t m = 0; m < n; ++m) {
    const double fH = fHRedLow[m];
    const double dTLO = deltaTLibreOscilacion[m];
    const double dTSR = deltaTSetpointReducido[m];
    const double cT = constanteDeTiempo[m];
    const double rr = divide(tiempoConsignaReducida, cT, "la constante de tiempo de " + std::string(kQue));
    // First case: decay lasts the whole period, so its exponential is averaged over it (free 0.2,
    // 10 h, time constant 50 h: 0.2 + 4 * 0.181 = 0.925). Second case: decay takes the share fH
    // and the reduced level is held for the rest; the exponential at that moment is already known
    // from the reduced level, which leaves (1 - dTSR) / rr.
    if (fH >= 1)
      r[m] = dTLO + ((1 - dTLO) / rr) * (1 - std::exp(-tiempoConsignaReducida / cT));
    else
      r[m] = (1 - dTSR) / rr + fH * dTLO + (1 - fH) * dTSR;
    finito(r[m], kQue);
  }
  return r;
}

Serie factorReductor(std::span<const double> duracionPeriodoReducido, std::span<const double> numeroVecesSeRepiteALaSemana,
                     std::span<const double> deltaTPeriodoTemperaturaReducida) {
  finitos(duracionPeriodoReducido, "la duración del periodo reducido");
  finitos(numeroVecesSeRepiteALaSemana, "las veces por semana del periodo reducido");
  finitos(deltaTPeriodoTemperaturaReducida, "la reducción media durante el periodo reducido");
  const std::size_t n = menor(
      {duracionPeriodoReducido.size(), numeroVecesSeRepiteALaSemana.size(), deltaTPeriodoTemperaturaReducida.size()});
  Serie r(n);
  for (std::size_t m = 0; m < n; ++m) {
    // Hours per week over 168: 10 h on 7 days give 0.417, and with a mean of 0.925 in those hours
    // the factor is 0.583 + 0.385 = 0.969.
    const double fHRed = (duracionPeriodoReducido[m] * numeroVecesSeRepiteALaSemana[m]) / kHorasSemana;
    const double aH = (1 - fHRed) + fHRed * deltaTPeriodoTemperaturaReducida[m];
    r[m] = std::min(aH, 1.0);
  }
  return r;
}

double coeficienteReductorFrioIntermitencia(double duracionReduccionFinDesemana, double numeroVecesSeRepiteALaSemana) {
  finito(duracionReduccionFinDesemana, "la duración de la reducción de fin de semana");
  finito(numeroVecesSeRepiteALaSemana, "las veces por semana de la reducción de fin de semana");
  // Share of the week switched off: 48 h once a week is 2/7, so the factor is 5/7 + 2/7 * 0.3 =
  // 0.8.
  const double fCRedWknd = (duracionReduccionFinDesemana * numeroVecesSeRepiteALaSemana) / 24 / 7;
  return (1 - fCRedWknd) + fCRedWknd * kBCRed;
}

double factorReductorCalefaccionIntermitente(double constanteDeTiempo, double gammaH, double fraccionHoras) {
  return factorIntermitente(constanteDeTiempo, gammaH, fraccionHoras, "el factor de intermitencia de calefacción");
}

double factorReductorRefrigeracionIntermitente(double constanteDeTiempo, double gammaC, double fraccionDias) {
  return factorIntermitente(constanteDeTiempo, gammaC, fraccionDias, "el factor de intermitencia de refrigeración");
}

}  // namespace iso52016::mensual
