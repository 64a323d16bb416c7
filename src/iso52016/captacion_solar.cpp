// The solar figures of the element copies: the openings' incidence modifier, effective solar
// factor and hourly transmission correction, and the collecting areas of openings and opaque
// elements.
#include "iso52016/captacion_solar.hpp"

#include <algorithm>
#include <array>

#include "core/errors.hpp"
#include "core/value.hpp"
#include "iso52016/horas.hpp"
#include "tarvo/host.hpp"

namespace iso52016 {
namespace {

using model::ContactoCerramiento;
using model::TipoCerramiento;

// m²K/W: the exterior surface resistance of the opaque collecting area.
constexpr double kRse = 0.0414;
// The summer shutters of homes let 0.7 of the sun through in the hourly method.
constexpr double kPersianasVeranoResidencial = 0.7;
// W/m². It is compared for exact equality with the thresholds of the host's shutter table, so a
// value without a row there makes `gEfectiva` fail for a non-residential opening with a threshold.
constexpr double kUmbralInvierno = 500.0;

// June to September.
constexpr bool esVerano(std::size_t mes) { return mes >= 5 && mes <= 8; }

// Gives the project behind an opening copy, and turns an unset pointer into an error naming the
// opening instead of a null dereference.
const ProyectoISO52016& proyectoDe(const HuecoISO52016& h) {
  if (!h.proyecto)
    throw core::InternalError("HuecoISO52016.proyecto: la copia del hueco «" + h.nombre +
                              "» no pertenece a ningún proyecto");
  return *h.proyecto;
}

// Finds the lowered-shutter record by three exact matches: orientation, threshold and climate
// zone. The first match wins, with no nearest threshold or interpolation, so a missing combination
// is a user-data error.
const tarvo::PersianasBajadas& persianasBajadas(const HuecoISO52016& h, double umbral, const ProyectoISO52016& p) {
  const std::string& zona = p.datos().zonaHE1;
  for (const tarvo::PersianasBajadas& r : tarvo::host().listadoInstanciasPersianasBajadas(p.datos().provincia))
    if (r.orientacion == h.orientacion && r.umbralActivacionProteccionSolar == umbral && r.zonaClimatica == zona)
      return r;
  throw core::UserDataError("No hay datos del tiempo con las persianas bajadas del hueco «" + h.nombre +
                            "»: orientación " + h.orientacion + ", umbral " + core::toText(core::Value(umbral)) +
                            " W/m², zona " + zona);
}

}  // namespace

// With the declared defaults, 0.6 × 0.0414 × 1.0 × 10.0 gives 0.2484 m².
double getAreaSolarEfectivaElementoOpaco(double absortividadSolar, double rSe, double Uc, double Ac) {
  return absortividadSolar * rSe * Uc * Ac;
}

// A copy with no `instancia` gets 1.0, which leaves the products it enters unchanged. The winter
// corrector follows the same rule.
double HuecoISO52016::correctorFactorSolarVerano() const {
  return instancia ? instancia->correctorFactorSolarVerano() : 1.0;
}

double HuecoISO52016::correctorFactorSolarInvierno() const {
  return instancia ? instancia->correctorFactorSolarInvierno() : 1.0;
}

// Divides the host's solar factor of each month by the glass's own and repeats the ratio over that
// month's hours. With g = 0.6 and a monthly factor of 0.54, each hour of that month gets 0.9.
std::vector<double> HuecoISO52016::modificadorGPorAnguloDeIndicidencia() const {
  const double g = Gvidrio();
  std::array<double, 12> ratios{};
  // A zero g skips the division and leaves the twelve ratios, and so the hourly values, at 0.
  if (g != 0.0) {
    const std::vector<double> meses =
        tarvo::host().factorSolarCalculado(U(), g, anguloOrientacion(), anguloInclinacion());
    if (meses.size() < 12)
      throw core::InternalError("HuecoISO52016.modificadorGPorAnguloDeIndicidencia: factorSolarCalculado da " +
                                std::to_string(meses.size()) + " valores en vez de 12");
    for (std::size_t m = 0; m < 12; ++m) ratios[m] = meses[m] / g;
  }
  std::vector<double> horas(horasSimuladas);
  // `mesDeHora` must yield 0 to 11 here, as it indexes the twelve ratios directly.
  for (std::size_t h = 0; h < horas.size(); ++h) horas[h] = ratios[mesDeHora(h)];
  return horas;
}

// Takes one of three paths. Without a threshold, a non-residential opening keeps the host's
// monthly factors and a home multiplies them by its monthly shading. With a threshold, each month
// blends the factors with and without shutters by the fraction of time they are lowered.
std::vector<double> HuecoISO52016::gEfectiva() const {
  const double u = U();
  std::vector<double> gSinPersianas =
      tarvo::host().factorSolarCalculado(u, Gvidrio(), anguloOrientacion(), anguloInclinacion());
  const ProyectoISO52016& p = proyectoDe(*this);
  const bool residencial = p.esResidencial();
  // Caps the months at 12 because the fractions below hold twelve entries, and a shorter host
  // answer shortens the result instead of being read past its end.
  const std::size_t n = std::min<std::size_t>(gSinPersianas.size(), 12);
  if (!umbralActivacionProteccionSolar) {
    if (!residencial) return gSinPersianas;
    std::vector<double> g(n);
    for (std::size_t m = 0; m < n; ++m) g[m] = gSinPersianas[m] * sombreamientoPorPesianasTarvo[m];
    return g;
  }
  const double gS =
      tarvo::host().transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(u, core::Value(colorPersiana));
  const tarvo::PersianasBajadas& verano = persianasBajadas(*this, *umbralActivacionProteccionSolar, p);
  // Homes lower their shutters in summer only; other buildings also in winter, at 500 W/m².
  std::array<double, 12> fraccion{};
  // The winter record is looked up only for non-residential buildings, so a home doesn't fail when
  // the table lacks that row. Summer uses the opening's own threshold instead.
  const tarvo::PersianasBajadas* invierno = residencial ? nullptr : &persianasBajadas(*this, kUmbralInvierno, p);
  // A home's months outside summer keep fraction 0, so the blend below returns the factor without
  // shutters.
  for (std::size_t m = 0; m < 12; ++m) {
    if (esVerano(m))
      fraccion[m] = verano.fraccion[m];
    else if (invierno)
      fraccion[m] = invierno->fraccion[m];
  }
  std::vector<double> g(n);
  // With shutters lowered 0.6 of the time, gS = 0.1 and 0.5 without them, the month gets 0.06 +
  // 0.2 = 0.26.
  for (std::size_t m = 0; m < n; ++m) g[m] = fraccion[m] * gS + (1.0 - fraccion[m]) * gSinPersianas[m];
  return g;
}

// Each monthly factor is scaled by the corrector and the glazed part of the opening. A factor of
// 0.5, a 20 % frame, 2 m² and a corrector of 1 give 0.5 × 80 × 2 / 100 = 0.8 m².
AreaCaptadoraHueco HuecoISO52016::areaCaptadoraSolarEfectiva() const {
  AreaCaptadoraHueco a{.aSol = {}, .orientacion = orientacion, .tipo = tipo, .U = 0.0, .superficie = superficie};
  for (const double gEf : gEfectiva())
    a.aSol.push_back(correctorFSCTE * gEf * (100.0 - porcMarco) * superficie / 100.0);
  a.U = U();
  return a;
}

// Builds each row's multiplier, relative to the glass's g, from the incidence ratio, the seasonal
// corrector and, while shutters are lowered, the ratio of the shuttered factor to g.
std::vector<double> HuecoISO52016::correccionHorariaTransmisionSolar(
    std::span<const std::vector<double>> tablaClimaData,
    const std::map<std::string, std::size_t, std::less<>>& diccionarioColumnas) const {
  std::vector<double> modificadores = modificadorGPorAnguloDeIndicidencia();
  const double g = Gvidrio();
  // With g = 0 the modifiers are already all zero, and returning here avoids the division by g
  // further down.
  if (g == 0.0) return modificadores;
  const double correctorVerano = correctorFactorSolarVerano();
  const double correctorInvierno = correctorFactorSolarInvierno();
  const bool residencial = proyectoDe(*this).esResidencial();
  std::size_t columna = 0;
  // The radiation column is resolved only when there is a threshold, so an opening without one
  // doesn't need its orientation in the dictionary.
  if (umbralActivacionProteccionSolar) {
    const std::string clave = orientacionISO52016Horario();
    const auto it = diccionarioColumnas.find(clave);
    if (it == diccionarioColumnas.end())
      throw core::KeyError("HuecoISO52016.correccionHorariaTransmisionSolar: el clima horario no tiene la radiación de " +
                           clave);
    columna = it->second;
  }
  const auto celda = [&](std::size_t fila, std::size_t posicion) {
    if (posicion >= tablaClimaData[fila].size())
      throw core::IndexError("HuecoISO52016.correccionHorariaTransmisionSolar: la fila " + std::to_string(fila) +
                             " del clima horario no tiene la posición " + std::to_string(posicion));
    return tablaClimaData[fila][posicion];
  };
  // The same for every lowered hour of the call: asked once, when the first one comes.
  std::optional<double> gPersianaBajada;
  // Stops at the shorter of the two series, so neither the modifiers nor the table is read past
  // its end.
  const std::size_t n = std::min(modificadores.size(), tablaClimaData.size());
  std::vector<double> correccion(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Position 2 of a row holds the month counted from 1, so June is 6 here but 5 in `esVerano`,
    // which takes a zero-based index.
    const double mes = celda(i, 2);
    const bool verano = mes == 6.0 || mes == 7.0 || mes == 8.0 || mes == 9.0;
    double c = verano ? (residencial ? kPersianasVeranoResidencial * correctorVerano : correctorVerano)
                      : correctorInvierno;
    // Order matters: the radiation is read only once a threshold is known to exist, since
    // `columna` is otherwise just its initial 0. Homes are left out of season, and radiation equal
    // to the threshold already lowers the shutters.
    if (umbralActivacionProteccionSolar && (verano || !residencial) &&
        celda(i, columna) >= *umbralActivacionProteccionSolar) {
      if (!gPersianaBajada)
        gPersianaBajada = tarvo::host().transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(
            U(), core::Value(colorPersiana));
      // With g = 0.6, a shuttered factor of 0.12 and a corrector of 1, c becomes 0.2; in a home's
      // summer it starts at 0.7 and becomes 0.14.
      c = c * *gPersianaBajada / g;
    }
    correccion[i] = modificadores[i] * c;
  }
  return correccion;
}

// Computes the area and then classifies the element by type and contact. Floors and interior
// partitions ignore the contact, while a facade or roof with a contact not listed, such as a roof
// against a building, raises the error.
AreaCaptadoraOpaco CerramientoISO52016::areaCaptadoraSolarEfectiva() const {
  const double absortividad = getAbsortividadExterior();
  const double area = superficie();
  AreaCaptadoraOpaco a{.aSol = getAreaSolarEfectivaElementoOpaco(absortividad, kRse, U, area),
                       .orientacion = {},
                       .superficie = area,
                       .U = U};
  // Only facades to the air keep their own orientation text. Of the fixed classes below,
  // "Cubierta" has a climate surface, but "Suelo", "Medianera" and "Partición Interior" have none,
  // so `radiacionPorOrientacion` would throw for them.
  if (tipo == TipoCerramiento::Fachada && enContactoCon == ContactoCerramiento::Aire)
    a.orientacion = orientacion;
  else if (tipo == TipoCerramiento::Fachada && enContactoCon == ContactoCerramiento::Terreno)
    a.orientacion = "Suelo";
  else if (tipo == TipoCerramiento::Fachada && enContactoCon == ContactoCerramiento::Edificio)
    a.orientacion = "Medianera";
  else if (tipo == TipoCerramiento::Cubierta && enContactoCon == ContactoCerramiento::Aire)
    a.orientacion = "Cubierta";
  else if (tipo == TipoCerramiento::Cubierta && enContactoCon == ContactoCerramiento::Terreno)
    a.orientacion = "Suelo";
  else if (tipo == TipoCerramiento::Suelo)
    a.orientacion = "Suelo";
  else if (tipo == TipoCerramiento::ParticionInterior)
    a.orientacion = "Partición Interior";
  else
    throw core::UserDataError("No ha sido posible determinar la orientación del elemento: " + nombre);
  return a;
}

}  // namespace iso52016
