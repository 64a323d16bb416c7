// What the monthly functions share inside: the checks that keep NaN, inf and divisions by zero out of
// their results.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/errors.hpp"
#include "iso52016/mensual.hpp"

namespace iso52016::mensual::detalle {

// `magnitud` names the quantity in the user's terms ("la temperatura exterior").
inline double finito(double v, std::string_view magnitud) {
  if (!std::isfinite(v))
    throw core::UserDataError("Valor no válido (no es un número finito) en " + std::string(magnitud));
  return v;
}

// The same where the quantity's name has to be built (an element's name in it): only on failure.
template <class Nombre>
  requires std::is_invocable_r_v<std::string, Nombre>
inline double finito(double v, Nombre&& magnitud) {
  if (!std::isfinite(v)) return finito(v, std::string_view(magnitud()));
  return v;
}

template <class Nombre>
  requires std::is_invocable_r_v<std::string, Nombre>
inline void finitos(std::span<const double> vs, Nombre&& magnitud) {
  for (double v : vs)
    if (!std::isfinite(v)) finito(v, std::string_view(magnitud()));
}

inline void finitos(std::span<const double> vs, std::string_view magnitud) {
  for (double v : vs) finito(v, magnitud);
}

// a / b where the method gives no limit form for b = 0.
inline double divide(double a, double b, std::string_view magnitud) {
  if (b == 0.0) throw core::UserDataError("No se puede calcular " + std::string(magnitud) + ": división por cero");
  return finito(a / b, magnitud);
}

inline std::size_t menor(std::size_t a, std::size_t b) { return std::min(a, b); }

// W/K of each element on its own in each month at twelve months' interior and exterior temperatures,
// opaque elements first, then openings, in their order: the figures, checks and messages that
// getCoeficientesTransferenciaCalorPorTransmisionCerramientos (of the element's own kind) and
// ...Huecos give for a list of that one element, without a list and two series made per element.
// Whether any element's transmittance is not a UConstante: where none is, the figures are the same at
// any temperatures.
bool coeficientesPorElemento(std::span<const CerramientoMensual> cerramientos, std::span<const HuecoMensual> huecos,
                             std::span<const double> temperaturasInteriores,
                             std::span<const double> temperaturasExteriores, std::vector<std::array<double, 12>>& h);
// The checks coeficientesPorElemento makes of its temperatures before any element (none without
// elements).
void compruebaTemperaturasPorElemento(std::span<const CerramientoMensual> cerramientos,
                                      std::span<const HuecoMensual> huecos,
                                      std::span<const double> temperaturasInteriores,
                                      std::span<const double> temperaturasExteriores);

// A month's heating calculation set-point (determinacionConsignaCalefaccionCalculo) and the share of
// its hours that no intermittency period takes (those left after filters B and A at the continuous
// set-point), from one pass of the set-point rules. `horasComprobadas`: the caller has checked that the
// list is not empty and holds only numbers (every other check stays).
struct ConsignaCalefaccionMes {
  double consigna = 0.0;                  // °C
  double fraccionSinIntermitencia = 0.0;  // of the month's hours
};
ConsignaCalefaccionMes consignaCalefaccionMes(std::span<const double> listaValoresMensualesConsigna,
                                              double constanteTiempoEdificio, double temperaturaExteriorMedia,
                                              bool horasComprobadas = false);

// The same for cooling: determinacionConsignaRefrigeracionCalculo and
// determinacionFraccionDiasEnConsignaRefrigeracion of the month's hours.
struct ConsignaRefrigeracionMes {
  double consigna = 0.0;      // °C
  double fraccionDias = 0.0;  // of the month's days
};
ConsignaRefrigeracionMes consignaRefrigeracionMes(std::span<const double> listaValoresMensualesConsigna,
                                                  double constanteTiempoEdificio, double temperaturaExteriorMedia,
                                                  bool horasComprobadas = false);

}  // namespace iso52016::mensual::detalle
