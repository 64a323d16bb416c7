// The solar factor of a glazing behind a lowered shutter (EN ISO 52022-1, simplified method).
#include "tarvo/standin/persianas.hpp"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/errors.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

// Opaque, every one: the terms of the method in τe,B are left out below.
constexpr std::array<std::pair<std::string_view, OpticaPersiana>, 4> kPersianas{{
    {"blanco", {0.0, 0.7}},
    {"pastel", {0.0, 0.5}},
    {"oscuro", {0.0, 0.3}},
    {"negro", {0.0, 0.1}},
}};

// W/m²K: the method's conventional heat-transfer coefficients of the outer and inner side.
constexpr double kG1 = 5.0;
constexpr double kG2 = 10.0;

constexpr bool todasOpacas() {
  for (const auto& p : kPersianas)
    if (p.second.transmitancia != 0.0) return false;
  return true;
}
static_assert(todasOpacas());

}  // namespace

std::optional<OpticaPersiana> opticaPersiana(std::string_view color) {
  for (const auto& [nombre, optica] : kPersianas)
    if (nombre == color) return optica;
  return std::nullopt;
}

double transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(double U, const core::Value& color) {
  const std::optional<OpticaPersiana> optica =
      color.isText() ? opticaPersiana(color.text()) : std::optional<OpticaPersiana>();
  if (!optica)
    throw core::UserDataError("El color de la persiana debe ser blanco, pastel, oscuro o negro y es «" +
                              core::toText(color) + "»");
  if (!(U > 0.0) || !std::isfinite(U))
    throw core::UserDataError("La transmitancia del hueco con persiana debe ser positiva y es " +
                              core::toText(core::Value(U)));
  const double G = 1.0 / (1.0 / U + 1.0 / kG1 + 1.0 / kG2);
  const double absortancia = 1.0 - optica->transmitancia - optica->reflectancia;
  // The terms in τe,B (the only ones that hold the glazing's g) are 0 for an opaque shutter.
  return absortancia * G / kG2;
}

double Host::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(double U, const core::Value& color) {
  return standin::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(U, color);
}

}  // namespace tarvo::standin
