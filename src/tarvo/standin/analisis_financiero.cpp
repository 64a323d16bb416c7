// The host's financial functions: textbook cash flows of a measure group's investments, yearly
// saving and maintenance.
#include "tarvo/standin/analisis_financiero.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// The lowest rate the return is looked for from, and the highest the search may widen to.
constexpr double kTasaMinima = -0.9;
// The upper end of the search starts at 1 and grows tenfold, so this is the last rate tried, after
// six widenings.
constexpr double kTasaMaxima = 1.0e6;

const Value& argumento(const ArgumentosNombrados& a, std::string_view funcion, std::string_view nombre) {
  for (const auto& [n, v] : a)
    if (n == nombre) return v;
  throw core::InternalError("tarvo::standin::" + std::string(funcion) + ": the named argument '" + std::string(nombre) +
                            "' is missing");
}

// Infinities and NaN are rejected with the same message as a text, so none enters the cash flows
// from the arguments.
double numero(const Value& v, std::string_view funcion, std::string_view nombre) {
  if ((v.isInt() || v.isReal()) && std::isfinite(v.asReal())) return v.asReal();
  throw core::InternalError("tarvo::standin::" + std::string(funcion) + ": the argument '" + std::string(nombre) +
                            "' is " + core::toRepr(v) + ", not a number");
}

double real(const ArgumentosNombrados& a, std::string_view funcion, std::string_view nombre) {
  return numero(argumento(a, funcion, nombre), funcion, nombre);
}

std::vector<double> lista(const ArgumentosNombrados& a, std::string_view funcion, std::string_view nombre) {
  const Value& v = argumento(a, funcion, nombre);
  if (!v.isList() && !v.isTuple())
    throw core::InternalError("tarvo::standin::" + std::string(funcion) + ": the argument '" + std::string(nombre) +
                              "' is " + core::toRepr(v) + ", not a list");
  std::vector<double> out;
  for (const Value& x : v.items()) out.push_back(numero(x, funcion, nombre));
  return out;
}

// `tir` indexes the maintenance costs by positions of the lives, so this must run before its flows
// are built.
void mismaLongitud(std::string_view funcion, const std::vector<const std::vector<double>*>& listas) {
  for (const auto* l : listas)
    if (l->size() != listas.front()->size())
      throw core::InternalError("tarvo::standin::" + std::string(funcion) +
                                ": the lists of the measures are of different lengths");
}

double suma(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

// The whole years of the longest life.
int anos(const std::vector<double>& vidas) {
  // Starting from zero makes an empty list, or lives under one year, give 0. Lives of 7.9 and 12.5
  // give 12.
  double n = 0.0;
  for (double v : vidas) n = std::max(n, std::floor(v));
  return static_cast<int>(n);
}

// Years count from 1, so the first carries no increase: a saving of 100 at 0.05 gives 100 in year
// 1 and 110.25 in year 3.
double ahorroDelAno(double ahorro, double incremento, int t) { return ahorro * std::pow(1.0 + incremento, t - 1); }

// The index is the year, so the flow at 0 is not discounted. The rate must stay above -1, where
// the divisor becomes zero.
double valorActual(const std::vector<double>& flujos, double tasa) {
  double v = 0.0;
  for (std::size_t t = 0; t < flujos.size(); ++t) v += flujos[t] / std::pow(1.0 + tasa, static_cast<double>(t));
  return v;
}

}  // namespace

Value tir(const ArgumentosNombrados& a) {
  constexpr std::string_view f = "tir";
  const std::vector<double> inversiones = lista(a, f, "arrayInversionInicial");
  const double ahorro = real(a, f, "ahorroEconomicoAnual");
  const double incremento = real(a, f, "tasaIncrementoPrecioEnergia");
  const std::vector<double> mantenimientos = lista(a, f, "arrayCostesMantenimientoAnual");
  const std::vector<double> vidas = lista(a, f, "arrayVidaUtil");
  mismaLongitud(f, {&inversiones, &mantenimientos, &vidas});

  const int n = anos(vidas);
  std::vector<double> flujos{-suma(inversiones)};
  for (int t = 1; t <= n; ++t) {
    double flujo = ahorroDelAno(ahorro, incremento, t);
    // A measure with a life of 2.5 is charged in years 1 and 2 but not in 3, while the saving runs
    // on to the longest life.
    for (std::size_t i = 0; i < vidas.size(); ++i)
      if (vidas[i] >= t) flujo -= mantenimientos[i];
    flujos.push_back(flujo);
  }
  // With only the investment left, the value is the same at every rate and there is no root to
  // look for.
  if (n == 0) return Value();
  // A root between the lowest rate and a higher one, widened until the value changes sign.
  double bajo = kTasaMinima, alto = 1.0;
  const double vBajo = valorActual(flujos, bajo);
  double vAlto = valorActual(flujos, alto);
  while ((vBajo > 0.0) == (vAlto > 0.0) && alto < kTasaMaxima) {
    alto *= 10.0;
    vAlto = valorActual(flujos, alto);
  }
  // This goes before the sign test, which counts zero with the negatives and could turn a root at
  // the lowest rate into null.
  if (vBajo == 0.0) return Value(bajo);
  if ((vBajo > 0.0) == (vAlto > 0.0)) return Value();
  // The tolerance is absolute up to a rate of 1 and relative above it.
  for (int i = 0; i < 400 && alto - bajo > 1e-14 * std::max(1.0, std::abs(alto)); ++i) {
    const double medio = 0.5 * (bajo + alto);
    // `bajo` keeps the sign of `vBajo`, so the root stays between the ends. Investing 100 to save
    // 110 in one year gives 1000 at -0.9 and -45 at 1; the middle, 0.05, gives about 4.76, so
    // `bajo` moves there and the search closes on 0.1.
    if ((valorActual(flujos, medio) > 0.0) == (vBajo > 0.0))
      bajo = medio;
    else
      alto = medio;
  }
  return Value(0.5 * (bajo + alto));
}

// Maintenance is one yearly sum here, charged through the longest life, whereas `tir` drops each
// measure's share when its own life ends.
Value van(const ArgumentosNombrados& a) {
  constexpr std::string_view f = "van";
  const std::vector<double> inversiones = lista(a, f, "inversionInicial");
  const double mantenimiento = real(a, f, "costesMantenimientoAnual");
  const std::vector<double> vidas = lista(a, f, "vidaUtil");
  const double ahorro = real(a, f, "ahorroEconomicoAnual");
  const double interes = real(a, f, "tasaRetornoInversion");
  const double incremento = real(a, f, "tasaIncrementoPrecioEnergia");
  mismaLongitud(f, {&inversiones, &vidas});
  if (interes <= -1.0)
    throw core::InternalError("tarvo::standin::van: the return rate " + core::toRepr(Value(interes)) +
                              " is not above -1");
  // An empty list passes on and ends with a value of zero; a single life of 0.5 gives null.
  if (!vidas.empty() && anos(vidas) == 0) return Value();
  double valor = -suma(inversiones);
  for (int t = 1; t <= anos(vidas); ++t)
    valor += (ahorroDelAno(ahorro, incremento, t) - mantenimiento) / std::pow(1.0 + interes, t);
  return Value(valor);
}

Value payBack(const ArgumentosNombrados& a) {
  constexpr std::string_view f = "payBack";
  const std::vector<double> inversiones = lista(a, f, "inversionInicial");
  const double mantenimiento = real(a, f, "costesMantenimientoAnual");
  const std::vector<double> vidas = lista(a, f, "vidaUtil");
  const double ahorro = real(a, f, "ahorroEconomicoAnual");
  mismaLongitud(f, {&inversiones, &vidas});
  // Tested before the investment, so a free measure with a life of 0.5 gives "-" and not 0.0.
  if (!vidas.empty() && anos(vidas) == 0) return Value("-");
  const double inversion = suma(inversiones);
  if (inversion <= 0.0) return Value(0.0);
  const double neto = ahorro - mantenimiento;
  if (neto <= 0.0) return Value("-");
  const double periodo = inversion / neto;
  // The limit is in whole years: 750 over a net 100 is 7.5, which a life of 7.9 does not cover, as
  // it counts as 7.
  if (periodo > anos(vidas)) return Value("-");
  return Value(periodo);
}

// The qualifier is needed: a bare `tir` would find this method first and call itself without end.
Value Host::tir(const ArgumentosNombrados& argumentos) { return standin::tir(argumentos); }
Value Host::van(const ArgumentosNombrados& argumentos) { return standin::van(argumentos); }
Value Host::payBack(const ArgumentosNombrados& argumentos) { return standin::payBack(argumentos); }

}  // namespace tarvo::standin
