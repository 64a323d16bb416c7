// The stand-in's seasonal efficiency: simple physical estimates from the generator's own data and
// the mean outdoor temperature of its climate zone.
#include "tarvo/standin/rendimiento_estacional.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

const core::Value* argumento(const ArgumentosNombrados& a, std::string_view nombre) {
  for (const auto& [k, v] : a)
    if (k == nombre) return &v;
  return nullptr;
}

core::Value dato(const ArgumentosNombrados& a, std::string_view nombre) {
  const core::Value* v = argumento(a, nombre);
  return v ? *v : core::Value();
}

// A number, or a text of one (the curve coefficients travel as texts); nothing else.
double numero(const core::Value& v, std::string_view nombre) {
  if (v.isNumber()) return v.asReal();
  if (v.isText() || v.isBytes()) {
    const auto d = core::num::parseReal(v.isText() ? v.text() : core::hostText(v));
    if (d && std::isfinite(*d)) return *d;
  }
  if (v.isNull())
    throw core::ValueError("El rendimiento estacional no se puede calcular: falta el dato «" + std::string(nombre) + "»");
  throw core::ValueError("El rendimiento estacional no se puede calcular: el dato «" + std::string(nombre) + "» es '" +
                         core::hostText(v) + "'");
}
double numero(const ArgumentosNombrados& a, std::string_view nombre) { return numero(dato(a, nombre), nombre); }

std::string texto(const ArgumentosNombrados& a, std::string_view nombre) {
  const core::Value v = dato(a, nombre);
  return v.isText() || v.isBytes() ? core::hostText(v) : std::string();
}

// Per winter letter of the HE1 zone: the mean outdoor temperature of the heating season (°C) and
// how much the load leans to full load (0: evenly spread). Per summer digit: the mean outdoor
// temperature of the cooling season (°C). Round figures of the reference climates.
struct Invierno {
  std::string_view letra;
  double temperatura;
  double pesoCarga;
};
constexpr std::array<Invierno, 6> kInvierno{
    {{"alpha", 13.0, 0.0}, {"A", 10.5, 0.25}, {"B", 9.0, 0.5}, {"C", 7.0, 1.0}, {"D", 5.0, 1.5}, {"E", 3.0, 2.0}}};
constexpr std::array<double, 4> kVeranoPorDigito{22.0, 24.0, 26.0, 28.0};

struct Clima {
  Invierno invierno;
  double temperaturaVerano;
};

Clima clima(const ArgumentosNombrados& a) {
  const std::string zona = texto(a, "zonaHE1");
  for (const Invierno& i : kInvierno) {
    if (zona.size() != i.letra.size() + 1 || zona.compare(0, i.letra.size(), i.letra) != 0) continue;
    const char d = zona.back();
    if (d >= '1' && d <= '4') return {i, kVeranoPorDigito[static_cast<std::size_t>(d - '1')]};
  }
  throw core::ValueError("El rendimiento estacional no se puede calcular: la zona climática '" + zona +
                         "' no es ninguna de las del CTE");
}

double acotar(double x, double minimo, double maximo) { return std::clamp(x, minimo, maximo); }

// Boilers: 0 to 110 % (condensing boilers pass 100 % on the lower heating value).
constexpr double kMaxCaldera = 110.0;
// Heat pumps: 0 to 1000 % (a COP or EER of 10).
constexpr double kMaxBomba = 1000.0;

// Estimated boiler: the combustion efficiency lowered at part load by the standby losses of its
// insulation state (about 1, 3 and 6 % of the nominal power, in the order of the host's list).
double calderaEstimada(const ArgumentosNombrados& a) {
  const double rendimiento = numero(a, "rendCombCaldera");
  const double beta = acotar(numero(a, "cargaMediaCaldera"), 0.0, 1.0);
  static constexpr std::array<double, 3> kPerdidas{0.01, 0.03, 0.06};
  const std::string estado = texto(a, "aislanteCaldera");
  const auto& estados = host().listados().listadoOpcionesAislamientoCaldera.items();
  double p = kPerdidas.back();
  for (std::size_t i = 0; i < estados.size() && i < kPerdidas.size(); ++i)
    if (estados[i].items().front() == core::Value(estado)) p = kPerdidas[i];
  const double divisor = beta + (1.0 - beta) * p;
  return acotar(rendimiento * beta / divisor, 0.0, kMaxCaldera);
}

// A polynomial's mean over the part-load range, loads weighted towards full load the colder the
// winter: weight 1 + k·(f − fmin)/(fmax − fmin).
template <class F>
double mediaCarga(const ArgumentosNombrados& a, double k, F curva) {
  const double fmin = numero(a, "factorCargaMinimo");
  const double fmax = numero(a, "factorCargaMaximo");
  if (!(fmax > fmin)) return curva(fmin);
  constexpr int kPasos = 20;
  double suma = 0.0, pesos = 0.0;
  for (int i = 0; i <= kPasos; ++i) {
    const double t = static_cast<double>(i) / kPasos;
    const double peso = 1.0 + k * t;
    suma += peso * curva(fmin + t * (fmax - fmin));
    pesos += peso;
  }
  return suma / pesos;
}

// Curve boiler: the nominal efficiency times c1 + c2·f + c3·f² + c4·f³ over the part-load range.
double calderaCurva(const ArgumentosNombrados& a, const Clima& c) {
  const core::Value curva = dato(a, "curvaRendimiento");
  if (!curva.isList() || curva.items().size() != 4)
    throw core::ValueError(
        "El rendimiento estacional no se puede calcular: la curva de rendimiento no tiene cuatro "
        "coeficientes");
  std::array<double, 4> cf{};
  for (std::size_t i = 0; i < cf.size(); ++i) cf[i] = numero(curva.items()[i], "curvaRendimiento");
  const double nominal = numero(a, "rendNominalPG");
  const double factor =
      mediaCarga(a, c.invierno.pesoCarga, [&](double f) { return cf[0] + f * (cf[1] + f * (cf[2] + f * cf[3])); });
  return acotar(nominal * factor, 0.0, kMaxCaldera);
}

constexpr double kKelvin = 273.15;

// The Carnot COP at the season's mean outdoor temperature against the rating point (7 °C
// outdoors), with water at 45 °C for heating and 55 °C for hot water.
double escalaCalor(double exterior, double impulsion) {
  const double th = impulsion + kKelvin;
  const auto cop = [&](double tc) { return th / std::max(th - (tc + kKelvin), 1.0); };
  return cop(exterior) / cop(7.0);
}

// The Carnot EER at the season's mean outdoor temperature against the rating point (35 °C
// outdoors), with water or air chilled to 7 °C.
double escalaFrio(double exterior) {
  const double tc = 7.0 + kKelvin;
  const auto eer = [&](double th) { return tc / std::max(th + kKelvin - tc, 1.0); };
  return eer(exterior) / eer(35.0);
}

// A staged heat pump that only comes in for part of the load runs less at its rating point.
double escalonamiento(const ArgumentosNombrados& a) {
  const core::Value varios = dato(a, "variosGeneradoresCheck");
  if (!(varios.isBool() && varios.asBool())) return 1.0;
  const double aportada = acotar(numero(a, "fraccionPotencia"), 0.0, 1.0);
  return 0.9 + 0.1 * aportada;
}

// Estimated heat pump: each covered service's nominal efficiency scaled by the Carnot ratio.
core::Value bombaEstimada(const ArgumentosNombrados& a, const Clima& c) {
  const std::string codigo = texto(a, "tipoInstalacion");
  const bool acs = codigo == "ACS" || codigo == "mixto2" || codigo == "mixto3";
  const bool cal = codigo == "calefaccion" || codigo == "mixto2" || codigo == "climatizacion" || codigo == "mixto3";
  const bool ref = codigo == "refrigeracion" || codigo == "climatizacion" || codigo == "mixto3";
  const double e = escalonamiento(a);
  core::List out;
  if (acs)
    out.emplace_back(acotar(numero(a, "rendNominalACS") * escalaCalor(c.invierno.temperatura, 55.0), 0.0, kMaxBomba));
  if (cal)
    out.emplace_back(
        acotar(numero(a, "rendNominalCal") * escalaCalor(c.invierno.temperatura, 45.0) * e, 0.0, kMaxBomba));
  if (ref) out.emplace_back(acotar(numero(a, "rendNominalRef") * escalaFrio(c.temperaturaVerano) * e, 0.0, kMaxBomba));
  if (codigo == "ACS") return out.front();
  return core::Value::makeList(std::move(out));
}

// Curve heat pump: the nominal efficiency times the part-load curve a0..a3 and the temperature
// curve b0 + b1·Ti + b2·Ti² + b3·Te + b4·Te² + b5·Ti·Te at the season's mean outdoor temperature.
double bombaCurva(const ArgumentosNombrados& a, const Clima& c) {
  const core::Value curva = dato(a, "curvaRendimiento");
  if (!curva.isList() || curva.items().size() != 10)
    throw core::ValueError(
        "El rendimiento estacional no se puede calcular: la curva de rendimiento no tiene diez "
        "coeficientes");
  std::array<double, 10> k{};
  for (std::size_t i = 0; i < k.size(); ++i) k[i] = numero(curva.items()[i], "curvaRendimiento");
  const double ti = numero(a, "temperaturaAmbienteInt");
  const double te = texto(a, "tipoInstalacion") == "refrigeracion" ? c.temperaturaVerano : c.invierno.temperatura;
  const double carga =
      mediaCarga(a, c.invierno.pesoCarga, [&](double f) { return k[0] + f * (k[1] + f * (k[2] + f * k[3])); });
  const double temperatura = k[4] + k[5] * ti + k[6] * ti * ti + k[7] * te + k[8] * te * te + k[9] * ti * te;
  return acotar(numero(a, "rendNominalPG") * carga * temperatura, 0.0, kMaxBomba);
}

// Joule-effect generators and electric boilers: the resistances turn all the electricity into heat
// at any load; what is lost is the casing's and connections' standing loss, taken as 2 % of the
// nominal efficiency (our round figure, not a published one).
constexpr double kPerdidaJoule = 0.02;
double joule(const ArgumentosNombrados& a) {
  return acotar(numero(a, "rendNominal") * (1.0 - kPerdidaJoule), 0.0, kMaxCaldera);
}

}  // namespace

core::Value calculoRendimientoMedioEstacional(const ArgumentosNombrados& argumentos) {
  const Clima c = clima(argumentos);
  const bool curva = texto(argumentos, "modoDefinicion") == "Estimado según curva de rendimiento";
  const bool caldera = texto(argumentos, "tipoEquipo").starts_with("Caldera");
  const bool electrico = texto(argumentos, "combustible") == "Electricidad";
  if (argumento(argumentos, "rendNominal") &&
      (texto(argumentos, "tipoEquipo") == "Efecto Joule" || (caldera && electrico)))
    return core::Value(joule(argumentos));
  if (caldera) return core::Value(curva ? calderaCurva(argumentos, c) : calderaEstimada(argumentos));
  return curva ? core::Value(bombaCurva(argumentos, c)) : bombaEstimada(argumentos, c);
}

}  // namespace tarvo::standin

namespace tarvo {

core::Value standin::Host::calculoRendimientoMedioEstacional(const ArgumentosNombrados& argumentos) {
  return standin::calculoRendimientoMedioEstacional(argumentos);
}

}  // namespace tarvo
