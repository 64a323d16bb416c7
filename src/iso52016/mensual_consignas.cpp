// The monthly method's set-point rules (ISO 52016-1 13.2.1.2): a month's hourly set-points cut into
// runs, filtered (modes B and A, heating or cooling off) and averaged into the set-point the month is
// calculated with.
#include <algorithm>
#include <cmath>

#include "core/errors.hpp"
#include "iso52016/mensual.hpp"
#include "iso52016/mensual_detalle.hpp"

namespace iso52016::mensual {
namespace {

using detalle::finito;
using detalle::finitos;

constexpr std::string_view kConsignas = "las temperaturas de consigna horarias";
// Intermittency: a run longer than five time constants whose mean lies more than 3 K away.
constexpr double kFactorIntermitencia = 5.0;
constexpr double kDiferenciaIntermitencia = 3;
// A run shorter than a third of the time constant is held at the set-point.
constexpr double kDivisorRachaBreve = 3.0;
// Cooling counts as off in a run whose mean lies 30 K or more above the outdoor mean.
constexpr double kMargenRefrigeracion = 30;

void compruebaNoVacia(std::span<const double> lista) {
  if (lista.empty()) throw core::UserDataError("La lista de temperaturas de consigna horarias del mes está vacía");
  finitos(lista, kConsignas);
}

template <class Filtro>
Rachas filtra(const Rachas& listaEnRachas, Filtro seQueda) {
  Rachas r;
  for (const Serie& racha : listaEnRachas)
    if (seQueda(racha)) r.push_back(racha);
  return r;
}

// The mean of the surviving hours, or the month's fallback when none survives.
double consignaCalculo(Rachas rachas, double constanteTiempoEdificio, double temperaturaExteriorMedia,
                       double consigna, bool calefaccion) {
  rachas = filtroModoB(rachas, consigna, constanteTiempoEdificio);
  rachas = filtroModoA(rachas, consigna, constanteTiempoEdificio);
  rachas = calefaccion ? filtroModoCalefaccion(rachas, temperaturaExteriorMedia)
                       : filtroModoRefrigeracion(rachas, temperaturaExteriorMedia);
  const Serie horas = serializaListaRachas(rachas);
  if (horas.empty()) return calefaccion ? kConsignaCalefaccionApagada : kConsignaRefrigeracionApagada;
  return media(horas, kConsignas);
}

}  // namespace

Rachas devuelveRachas(std::span<const double> listaValoresMensuales, double temperaturaConsignaCalefaccion) {
  compruebaNoVacia(listaValoresMensuales);
  finito(temperaturaConsignaCalefaccion, "la temperatura de consigna");
  const double T = temperaturaConsignaCalefaccion;
  Rachas rachas;
  Serie actual{listaValoresMensuales[0]};
  for (std::size_t p = 1; p < listaValoresMensuales.size(); ++p) {
    const double v = listaValoresMensuales[p];
    const double anterior = listaValoresMensuales[p - 1];
    if (v != anterior && (v == T || anterior == T)) {
      rachas.push_back(std::move(actual));
      actual = Serie{};
    }
    actual.push_back(v);
  }
  rachas.push_back(std::move(actual));
  return rachas;
}

Serie serializaListaRachas(const Rachas& listaEnRachas) {
  Serie valores;
  for (const Serie& racha : listaEnRachas) valores.insert(valores.end(), racha.begin(), racha.end());
  return valores;
}

Rachas filtroModoB(const Rachas& listaEnRachas, double temperaturaConsigna, double constanteTiempoEdificio) {
  finito(constanteTiempoEdificio, "la constante de tiempo del edificio");
  const double nHorasParaConsideraRachaBreve = constanteTiempoEdificio / kDivisorRachaBreve;
  Rachas sostenidas;
  for (const Serie& racha : listaEnRachas) {
    if (static_cast<double>(racha.size()) < nHorasParaConsideraRachaBreve)
      sostenidas.emplace_back(racha.size(), temperaturaConsigna);
    else
      sostenidas.push_back(racha);
  }
  return devuelveRachas(serializaListaRachas(sostenidas), temperaturaConsigna);
}

Rachas filtroModoA(const Rachas& listaEnRachas, double temperaturaConsigna, double constanteTiempoEdificio) {
  finito(constanteTiempoEdificio, "la constante de tiempo del edificio");
  finito(temperaturaConsigna, "la temperatura de consigna");
  const double nHorasParaConsiderIntermitencia = constanteTiempoEdificio * kFactorIntermitencia;
  return filtra(listaEnRachas, [&](const Serie& racha) {
    if (static_cast<double>(racha.size()) <= nHorasParaConsiderIntermitencia) return true;
    return std::fabs(temperaturaConsigna - media(racha, kConsignas)) <= kDiferenciaIntermitencia;
  });
}

Rachas filtroModoCalefaccion(const Rachas& listaEnRachas, double temperaturaExteriorMedia) {
  finito(temperaturaExteriorMedia, "la temperatura exterior media");
  return filtra(listaEnRachas, [&](const Serie& racha) { return media(racha, kConsignas) > temperaturaExteriorMedia; });
}

Rachas filtroModoRefrigeracion(const Rachas& listaEnRachas, double temperaturaExteriorMedia) {
  finito(temperaturaExteriorMedia, "la temperatura exterior media");
  return filtra(listaEnRachas, [&](const Serie& racha) {
    return media(racha, kConsignas) < temperaturaExteriorMedia + kMargenRefrigeracion;
  });
}

double determinacionConsignaCalefaccionContinua(std::span<const double> listaValoresMensualesConsigna) {
  compruebaNoVacia(listaValoresMensualesConsigna);
  return *std::max_element(listaValoresMensualesConsigna.begin(), listaValoresMensualesConsigna.end());
}

double determinacionConsignaRefrigeracionContinua(std::span<const double> listaValoresMensualesConsigna) {
  compruebaNoVacia(listaValoresMensualesConsigna);
  return *std::min_element(listaValoresMensualesConsigna.begin(), listaValoresMensualesConsigna.end());
}

double determinacionFraccionHorasEnConsignaCalefaccion(std::span<const double> listaValoresMensualesConsigna) {
  const double consigna = determinacionConsignaCalefaccionContinua(listaValoresMensualesConsigna);
  const auto nHoras = std::count(listaValoresMensualesConsigna.begin(), listaValoresMensualesConsigna.end(), consigna);
  return static_cast<double>(nHoras) / static_cast<double>(listaValoresMensualesConsigna.size());
}

double determinacionFraccionDiasEnConsignaRefrigeracion(std::span<const double> listaValoresMensualesConsigna) {
  const double consigna = determinacionConsignaRefrigeracionContinua(listaValoresMensualesConsigna);
  const double nDiasTotales = static_cast<double>(listaValoresMensualesConsigna.size()) / 24.0;
  double nDias = 0;
  for (std::size_t i = 0; i < listaValoresMensualesConsigna.size(); i += 24) {
    const auto dia = listaValoresMensualesConsigna.subspan(i, std::min<std::size_t>(24, listaValoresMensualesConsigna.size() - i));
    if (std::find(dia.begin(), dia.end(), consigna) != dia.end()) nDias += 1.0;
  }
  // A shorter last day counts whole but only as part of a day in the total: never more than all days.
  return std::min(nDias / nDiasTotales, 1.0);
}

double determinacionConsignaCalefaccionCalculo(std::span<const double> listaValoresMensualesConsigna,
                                               double constanteTiempoEdificio, double temperaturaExteriorMedia) {
  const double consigna = determinacionConsignaCalefaccionContinua(listaValoresMensualesConsigna);
  return consignaCalculo(devuelveRachas(listaValoresMensualesConsigna, consigna), constanteTiempoEdificio,
                         temperaturaExteriorMedia, consigna, true);
}

double determinacionConsignaRefrigeracionCalculo(std::span<const double> listaValoresMensualesConsigna,
                                                 double constanteTiempoEdificio, double temperaturaExteriorMedia) {
  const double consigna = determinacionConsignaRefrigeracionContinua(listaValoresMensualesConsigna);
  return consignaCalculo(devuelveRachas(listaValoresMensualesConsigna, consigna), constanteTiempoEdificio,
                         temperaturaExteriorMedia, consigna, false);
}

}  // namespace iso52016::mensual
