// The stand-in's demand profiles and part-load models of fans, pumps and cooling towers.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/errors.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo {
namespace {

// The part-load fractions the profiles answer for.
constexpr double kFcp[] = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95};

// How severe the season is, 0 (mildest) to 1 (harshest): the winter letter of the HE1 zone (α, A to
// E) for heating, its summer digit (1 to 4) for cooling. An unknown zone counts as a middle one.
double severidad(bool refrigeracion, const std::string& zona) {
  if (refrigeracion) {
    const std::size_t d = zona.find_last_of("1234");
    return d == std::string::npos ? 0.5 : (zona[d] - '1') / 3.0;
  }
  for (std::size_t k = 0; k < zona.size(); ++k) {
    const char c = zona[k];
    if (c >= 'A' && c <= 'E') return 0.2 + 0.2 * (c - 'A');
  }
  // "α" (two bytes in UTF-8) and anything else: the mildest winters.
  return zona.empty() ? 0.5 : 0.0;
}

}  // namespace

// An approximation of the tertiary demand profiles: the season's demand energy spreads over the
// part-load fractions as a bell around a mean load that grows from about 0.3 in the mildest
// seasons to about 0.75 in the harshest (colder winters and hotter summers keep the equipment
// nearer full load); buildings used round the clock spend more of it at low loads at night.
// Every share is positive.
std::vector<double> standin::Host::perfilDemanda(bool refrigeracion, const core::Value& zonaHE1,
                                                 const core::Value& uso) {
  const std::string zona = zonaHE1.isText() || zonaHE1.isBytes() ? core::hostText(zonaHE1) : std::string();
  const std::string usoTexto = uso.isText() || uso.isBytes() ? core::hostText(uso) : std::string();
  double media = 0.3 + 0.45 * severidad(refrigeracion, zona);
  if (usoTexto.find("24h") != std::string::npos) media -= 0.05;
  constexpr double kAnchura = 0.22;
  std::vector<double> reparto;
  for (double f : kFcp) {
    const double z = (f - media) / kAnchura;
    reparto.push_back(100.0 * (0.01 + std::exp(-0.5 * z * z)));
  }
  return reparto;
}

// An approximation of the host's part-load models. Step models interpolate the power fraction
// linearly between their load points (the first step's fraction below the first point, the last
// one's above the last); curve models give P·(c1 + c2·f + c3·f² + c4·f³), never below 0, which for
// the usual coefficients follows the near-cube law of fans and pumps.
double standin::Host::potFCP(const ModeloCargaParcial& m, double f) {
  const double p = m.potenciaElectricaNominal;
  switch (m.modelo) {
    case ModeloEquipo::VentiladorCurva:
    case ModeloEquipo::BombaCurva:
    case ModeloEquipo::TorreCurva:
      return std::max(0.0, p * (m.c1 + m.c2 * f + m.c3 * f * f + m.c4 * f * f * f));
    case ModeloEquipo::VentiladorEscalones:
    case ModeloEquipo::BombaEscalones:
    case ModeloEquipo::TorreEscalones:
      break;
  }
  if (m.fcp.empty() || m.fcp.size() != m.escalonesPotencia.size())
    throw core::InternalError("a part-load step model needs as many load points as power steps, at least one");
  if (f <= m.fcp.front()) return p * m.escalonesPotencia.front();
  for (std::size_t k = 1; k < m.fcp.size(); ++k) {
    if (f > m.fcp[k]) continue;
    const double x0 = m.fcp[k - 1], x1 = m.fcp[k];
    const double y0 = m.escalonesPotencia[k - 1], y1 = m.escalonesPotencia[k];
    return p * (x1 == x0 ? y1 : y0 + (y1 - y0) * (f - x0) / (x1 - x0));
  }
  return p * m.escalonesPotencia.back();
}

}  // namespace tarvo
