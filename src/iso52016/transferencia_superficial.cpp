// Surface heat transfer of the element copies: convective coefficients at the surfaces, the
// transmittance without its standard surface resistances and the transmittance corrected with the
// convective coefficients of given temperatures.
#include <cmath>
#include <string>

#include "core/errors.hpp"
#include "iso52016/copias.hpp"

namespace iso52016 {
namespace {

using model::ContactoCerramiento;
using model::TipoCerramiento;

// m²K/W: standard interior resistances by heat-flow direction, and the exterior one.
constexpr double kRsiHorizontal = 0.13;
constexpr double kRsiAscendente = 0.10;
constexpr double kRsiDescendente = 0.17;
constexpr double kRse = 0.04;
// Written as the calculation has always written one third; never a cube root, which rounds apart.
constexpr double kUnTercio = 0.3333333333333333;
// The floor's divisor as the calculation holds it: one unit in the last place below the double
// nearest to 2.382.
constexpr double kDivisorSuelo = 2.3819999999999997;
// Squares of the forced-convection parts a × vz^b at the fixed wind speed vz = 2.849 m/s.
constexpr double kForzadaOpacoAlCuadrado = 36.51795707203159;        // 2.38 × vz^0.89
constexpr double kForzadaBarloventoAlCuadrado = 68.5153309403861;    // 3.26 × vz^0.89
constexpr double kForzadaSotaventoAlCuadrado = 45.871948547245765;  // 3.55 × vz^0.617
// W/m²K given where no correlation applies (a surface held at the air's temperature).
constexpr double kSinCorrelacion = 1000.0;
// An opaque element without transmittance: the U its convection is worked with, and its result.
constexpr double kUMinimaConveccion = 0.001;
constexpr double kUOpacoNula = 0.000001;
// An opening whose remaining resistance is exactly 0.
constexpr double kUSinResistenciaNula = 1000000.0;

// The interior resistance of the element's kind; none for a kind without one.
std::optional<double> rSi(const CerramientoISO52016& c) {
  if (c.tipo == TipoCerramiento::Fachada) return kRsiHorizontal;
  if (c.tipo == TipoCerramiento::Cubierta) return kRsiAscendente;
  if (c.tipo == TipoCerramiento::Suelo) return kRsiDescendente;
  return std::nullopt;
}

bool alAire(const CerramientoISO52016& c) { return c.enContactoCon == ContactoCerramiento::Aire; }

// The temperature drop across the surface film of resistance R, for an element of total resistance
// 1/U: R over the total (in this order), times the air temperature difference.
double saltoSuperficial(double R, double U, double temperaturaInterior, double temperaturaExterior) {
  const double rTotal = 1.0 / U;
  return std::fabs((R / rTotal) * (temperaturaInterior - temperaturaExterior));
}

// The reciprocal of a convective coefficient that the corrected transmittance puts in place of a
// standard resistance: 0 when the air temperatures are equal, which is the user's input.
double inversa(double h, std::string_view clase, const std::string& nombre) {
  if (h == 0.0)
    throw core::UserDataError("No se puede corregir la transmitancia del " + std::string(clase) + " «" + nombre +
                              "» con la temperatura interior igual a la exterior");
  return 1.0 / h;
}

void compruebaUHueco(const HuecoISO52016& h, double U) {
  if (U == 0.0) throw core::UserDataError("La transmitancia térmica (U) del hueco «" + h.nombre + "» es 0");
}

}  // namespace

double CerramientoISO52016::coeficienteConveccionInterior(double temperaturaInterior,
                                                          double temperaturaExterior) const {
  const double u = U == 0.0 ? kUMinimaConveccion : U;
  const std::optional<double> r = rSi(*this);
  if (!r) return kSinCorrelacion;
  const double deltaT = saltoSuperficial(*r, u, temperaturaInterior, temperaturaExterior);
  if (tipo == TipoCerramiento::Fachada) return 2.07 * std::pow(deltaT, 0.23);
  if (tipo == TipoCerramiento::Cubierta) return 3.1 * std::pow(deltaT, 0.17);
  return (1.81 * std::pow(deltaT, kUnTercio)) / kDivisorSuelo;
}

double CerramientoISO52016::coeficienteConveccionExterior(double temperaturaInterior,
                                                          double temperaturaExterior) const {
  const double u = U == 0.0 ? kUMinimaConveccion : U;
  const double deltaT = saltoSuperficial(kRse, u, temperaturaInterior, temperaturaExterior);
  if (!alAire(*this)) return kSinCorrelacion;
  const double natural = 0.84 * std::pow(deltaT, kUnTercio);
  return std::sqrt(std::pow(natural, 2) + kForzadaOpacoAlCuadrado);
}

double CerramientoISO52016::uSinResistenciasSuperficiales() const {
  if (U == 0.0) return kUOpacoNula;
  double r = 1.0 / U;
  if (const std::optional<double> ri = rSi(*this)) r -= *ri;
  if (alAire(*this)) r -= kRse;
  // The layers between the surfaces would have no resistance at all: the given U cannot be.
  if (r == 0.0)
    throw core::UserDataError("La transmitancia térmica (U) del cerramiento «" + nombre +
                              "» no deja resistencia a sus capas: la suma de sus resistencias es 0");
  return 1.0 / r;
}

double CerramientoISO52016::uCorregida(double temperaturaInterior, double temperaturaExterior) const {
  if (U == 0.0) return kUOpacoNula;
  double r = 1.0 / U;
  const double hInt = coeficienteConveccionInterior(temperaturaInterior, temperaturaExterior);
  if (const std::optional<double> ri = rSi(*this)) r = (r - *ri) + inversa(hInt, "cerramiento", nombre);
  if (alAire(*this)) {
    const double hExt = coeficienteConveccionExterior(temperaturaInterior, temperaturaExterior);
    r = (r - kRse) + inversa(hExt, "cerramiento", nombre);
  }
  return 1.0 / r;
}

double HuecoISO52016::coeficienteConveccionInterior(double temperaturaInterior, double temperaturaExterior) const {
  const double u = U();
  compruebaUHueco(*this, u);
  return 1.31 * std::pow(saltoSuperficial(kRsiHorizontal, u, temperaturaInterior, temperaturaExterior), kUnTercio);
}

double HuecoISO52016::coeficienteConveccionExterior(double temperaturaInterior, double temperaturaExterior) const {
  const double u = U();
  compruebaUHueco(*this, u);
  const double hn = 1.31 * std::pow(saltoSuperficial(kRse, u, temperaturaInterior, temperaturaExterior), kUnTercio);
  const double hBarlovento = std::sqrt(std::pow(hn, 2) + kForzadaBarloventoAlCuadrado);
  const double hSotavento = std::sqrt(std::pow(hn, 2) + kForzadaSotaventoAlCuadrado);
  return (hBarlovento + hSotavento) / 2.0;
}

double HuecoISO52016::uSinResistenciasSuperficiales() const {
  const double u = U();
  compruebaUHueco(*this, u);
  const double r = 1.0 / u - kRse - kRsiHorizontal;
  return r != 0.0 ? 1.0 / r : kUSinResistenciaNula;
}

double HuecoISO52016::uCorregida(double temperaturaInterior, double temperaturaExterior) const {
  const double u = U();
  compruebaUHueco(*this, u);
  double r = 1.0 / u;
  r = (r - kRsiHorizontal) + inversa(coeficienteConveccionInterior(temperaturaInterior, temperaturaExterior),
                                     "hueco", nombre);
  r = (r - kRse) + inversa(coeficienteConveccionExterior(temperaturaInterior, temperaturaExterior), "hueco", nombre);
  return 1.0 / r;
}

}  // namespace iso52016
