// The stand-in's lamp table and daylight functions of lighting installations.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "tarvo/standin/host_standin.hpp"

namespace tarvo {
namespace {

using core::Value;

// Typical luminous efficacies (lm/W) of the lamp families, as the public lamp-efficiency
// literature gives them (from about 18 lm/W for halogen lamps to about 110 lm/W for LED), with a
// typical utilisation factor of the luminaire and room.
struct Luminaria {
  const char* tipo;
  double eficacia;
  double factorUtilizacion;
};
constexpr Luminaria kLuminarias[] = {
    {"Incandescentes halógenas", 18.0, 0.6},
    {"Fluorescencia lineal de 26 mm", 75.0, 0.5},
    {"Fluorescencia lineal de 16 mm", 90.0, 0.5},
    {"Fluorescencia compacta", 60.0, 0.5},
    {"Sodio Blanco", 50.0, 0.5},
    {"Vapor de Mercurio", 50.0, 0.5},
    {"Halogenuros metálicos", 85.0, 0.5},
    {"Inducción", 70.0, 0.5},
    {"LED", 110.0, 0.6},
};

// Mean daily daylight irradiation on a vertical opening by orientation (horizontal for "Techo"),
// kWh/m², of the order of a mid-latitude Spanish climate's yearly mean.
constexpr std::pair<const char*, double> kIrradiacion[] = {
    {"Norte", 1.2}, {"NE", 1.8},    {"Este", 2.6}, {"SE", 3.2},    {"Sur", 3.5},
    {"SO", 3.2},    {"Oeste", 2.6}, {"NO", 1.8},   {"Techo", 4.5},
};

double numero(const Value& v, double siNo) { return v.isNumber() ? v.asReal() : siNo; }

double atributo(const core::HostObject& o, std::string_view nombre, double siNo) {
  for (const auto& [n, v] : o.attributes())
    if (n == nombre) return numero(v, siNo);
  return siNo;
}

double irradiacion(const core::HostObject& o) {
  for (const auto& [n, v] : o.attributes()) {
    if (n != "orientacion") continue;
    if (!v.isText() && !v.isBytes()) return 0.0;
    const std::string orientacion = core::hostText(v);
    for (const auto& [nombre, valor] : kIrradiacion)
      if (orientacion == nombre) return valor;
  }
  return 0.0;
}

}  // namespace

std::optional<std::vector<double>> standin::Host::luminaria(std::string_view tipoLampara) {
  for (const Luminaria& l : kLuminarias)
    if (tipoLampara == l.tipo) return std::vector<double>{l.eficacia, l.factorUtilizacion};
  return std::nullopt;
}

// The glazed area of the openings times the daylight irradiation of their orientation, per m² of
// the installation's area. The stand-in's opening objects do not say their zone, so every opening
// of the project counts whatever the zone; an area of 0 or less, or no opening, gives 0.
double standin::Host::calculoRadiacionSolarHuecosParaIluminacion(const Value& listadoHuecos, double areaInst,
                                                                 const Value& /*zonaInst*/) {
  if (!(areaInst > 0.0) || (!listadoHuecos.isList() && !listadoHuecos.isTuple())) return 0.0;
  double total = 0.0;
  for (const Value& h : listadoHuecos.items()) {
    if (!h.isObject()) continue;
    const core::HostObject& o = h.object();
    total += atributo(o, "superficie", 0.0) * atributo(o, "multiplicador", 1.0) * irradiacion(o);
  }
  return std::isfinite(total) && total > 0.0 ? total / areaInst : 0.0;
}

// The share of the required illuminance daylight meets (100 lux per kWh/m² of daylight) saves up
// to 60 % of the regulated power during daylight hours; a use of 16 or 24 hours a day spends a
// smaller share of its hours in daylight. Always within (0, 1].
double standin::Host::fraccionamientoConsumo(const Value& perfilDeUso, double iluminancia, double radiacion) {
  const double cubierta = iluminancia > 0.0 ? std::clamp(100.0 * radiacion / iluminancia, 0.0, 1.0) : 1.0;
  const std::string perfil = perfilDeUso.isText() || perfilDeUso.isBytes() ? core::hostText(perfilDeUso) : "";
  const double horasDeDia =
      perfil.find("24h") != std::string::npos ? 0.5 : (perfil.find("16h") != std::string::npos ? 0.75 : 1.0);
  return 1.0 - 0.6 * cubierta * horasDeDia;
}

}  // namespace tarvo
