// The monthly method's set-point rules (ISO 52016-1 13.2.1.2): a month's hourly set-points cut into
// runs, filtered (modes B and A, heating or cooling off) and averaged into the set-point the month is
// calculated with.
#include <algorithm>
#include <cmath>
#include <optional>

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

// A run of a month's hours: where it starts and how many hours it holds. The rules below work on
// runs as ranges of one buffer; the lists of runs of the functions further down are the same runs
// copied out, one vector each, which a month's 744 hours make too costly for every calculation.
struct Tramo {
  std::size_t inicio = 0;
  std::size_t horas = 0;
};

// The cut of devuelveRachas, on values already checked.
void corta(std::span<const double> v, double T, std::vector<Tramo>& tramos) {
  tramos.clear();
  std::size_t inicio = 0;
  for (std::size_t p = 1; p < v.size(); ++p)
    if (v[p] != v[p - 1] && (v[p] == T || v[p - 1] == T)) {
      tramos.push_back({inicio, p - inicio});
      inicio = p;
    }
  tramos.push_back({inicio, v.size() - inicio});
}

// A run's mean as media gives it; `comprobadas` where every hour is known to be a number already (the
// sum and its check are media's, without checking each hour again).
double mediaDe(const Serie& horas, Tramo t, bool comprobadas) {
  const std::span<const double> v = std::span(horas).subspan(t.inicio, t.horas);
  if (!comprobadas) return media(v, kConsignas);
  double suma = 0;
  for (double x : v) suma += x;
  return finito(suma / static_cast<double>(v.size()), kConsignas);
}

// A run that stays after filter A, with its mean where filter A already worked it out.
struct Queda {
  Tramo tramo;
  std::optional<double> media;
};

// The month's hours after filters B and A at `consigna`, with the runs that stay: the checks, values
// and order of devuelveRachas, filtroModoB and filtroModoA one after the other. `comprobadas`: the
// caller has checked that the list is not empty and holds only numbers, so it is not checked again.
struct TrasFiltrosBA {
  Serie horas;  // the month's hours, the short runs held at the set-point
  std::vector<Queda> quedan;
  bool comprobadas = false;  // every hour a number: the held ones are the set-point, checked here
};
TrasFiltrosBA filtrosBA(std::span<const double> listaValoresMensuales, double consigna, double constanteTiempoEdificio,
                        bool comprobadas) {
  if (!comprobadas) compruebaNoVacia(listaValoresMensuales);
  finito(consigna, "la temperatura de consigna");
  finito(constanteTiempoEdificio, "la constante de tiempo del edificio");
  TrasFiltrosBA f{Serie(listaValoresMensuales.begin(), listaValoresMensuales.end()), {}, comprobadas};
  std::vector<Tramo> tramos;
  corta(f.horas, consigna, tramos);
  const double nHorasParaConsideraRachaBreve = constanteTiempoEdificio / kDivisorRachaBreve;
  bool sostenidas = false;
  for (const Tramo& t : tramos)
    if (static_cast<double>(t.horas) < nHorasParaConsideraRachaBreve) {
      std::fill_n(f.horas.begin() + static_cast<std::ptrdiff_t>(t.inicio), t.horas, consigna);
      sostenidas = true;
    }
  // With no run held the hours are as they were, and so is their cut.
  if (sostenidas) corta(f.horas, consigna, tramos);
  const double nHorasParaConsiderIntermitencia = constanteTiempoEdificio * kFactorIntermitencia;
  for (const Tramo& t : tramos) {
    if (static_cast<double>(t.horas) <= nHorasParaConsiderIntermitencia) {
      f.quedan.push_back({t, std::nullopt});
      continue;
    }
    const double m = mediaDe(f.horas, t, f.comprobadas);
    if (std::fabs(consigna - m) <= kDiferenciaIntermitencia) f.quedan.push_back({t, m});
  }
  return f;
}

// The mean of the hours that also pass the mode filter, or the month's fallback when none does: the
// values summed in the order of the serialised runs, as media sums them.
double consignaCalculo(const TrasFiltrosBA& f, double temperaturaExteriorMedia, bool calefaccion) {
  finito(temperaturaExteriorMedia, "la temperatura exterior media");
  double suma = 0;
  std::size_t n = 0;
  for (const Queda& q : f.quedan) {
    const double m = q.media ? *q.media : mediaDe(f.horas, q.tramo, f.comprobadas);
    if (!(calefaccion ? m > temperaturaExteriorMedia : m < temperaturaExteriorMedia + kMargenRefrigeracion)) continue;
    for (std::size_t h = q.tramo.inicio; h < q.tramo.inicio + q.tramo.horas; ++h) suma += f.horas[h];
    n += q.tramo.horas;
  }
  if (n == 0) return calefaccion ? kConsignaCalefaccionApagada : kConsignaRefrigeracionApagada;
  return finito(suma / static_cast<double>(n), kConsignas);
}

double maximaDelMes(std::span<const double> lista) { return *std::max_element(lista.begin(), lista.end()); }
double minimaDelMes(std::span<const double> lista) { return *std::min_element(lista.begin(), lista.end()); }

// The share of the days that hold `consigna` at least one hour.
double fraccionDiasEnConsigna(std::span<const double> listaValoresMensualesConsigna, double consigna) {
  const double nDiasTotales = static_cast<double>(listaValoresMensualesConsigna.size()) / 24.0;
  double nDias = 0;
  for (std::size_t i = 0; i < listaValoresMensualesConsigna.size(); i += 24) {
    const auto dia =
        listaValoresMensualesConsigna.subspan(i, std::min<std::size_t>(24, listaValoresMensualesConsigna.size() - i));
    if (std::find(dia.begin(), dia.end(), consigna) != dia.end()) nDias += 1.0;
  }
  // A shorter last day counts whole but only as part of a day in the total: never more than all days.
  return std::min(nDias / nDiasTotales, 1.0);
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
  return maximaDelMes(listaValoresMensualesConsigna);
}

double determinacionConsignaRefrigeracionContinua(std::span<const double> listaValoresMensualesConsigna) {
  compruebaNoVacia(listaValoresMensualesConsigna);
  return minimaDelMes(listaValoresMensualesConsigna);
}

double determinacionFraccionHorasEnConsignaCalefaccion(std::span<const double> listaValoresMensualesConsigna) {
  const double consigna = determinacionConsignaCalefaccionContinua(listaValoresMensualesConsigna);
  const auto nHoras = std::count(listaValoresMensualesConsigna.begin(), listaValoresMensualesConsigna.end(), consigna);
  return static_cast<double>(nHoras) / static_cast<double>(listaValoresMensualesConsigna.size());
}

double determinacionFraccionDiasEnConsignaRefrigeracion(std::span<const double> listaValoresMensualesConsigna) {
  return fraccionDiasEnConsigna(listaValoresMensualesConsigna,
                                determinacionConsignaRefrigeracionContinua(listaValoresMensualesConsigna));
}

double determinacionConsignaCalefaccionCalculo(std::span<const double> listaValoresMensualesConsigna,
                                               double constanteTiempoEdificio, double temperaturaExteriorMedia) {
  const double consigna = determinacionConsignaCalefaccionContinua(listaValoresMensualesConsigna);
  return consignaCalculo(filtrosBA(listaValoresMensualesConsigna, consigna, constanteTiempoEdificio, false),
                         temperaturaExteriorMedia, true);
}

double determinacionConsignaRefrigeracionCalculo(std::span<const double> listaValoresMensualesConsigna,
                                                 double constanteTiempoEdificio, double temperaturaExteriorMedia) {
  const double consigna = determinacionConsignaRefrigeracionContinua(listaValoresMensualesConsigna);
  return consignaCalculo(filtrosBA(listaValoresMensualesConsigna, consigna, constanteTiempoEdificio, false),
                         temperaturaExteriorMedia, false);
}

namespace detalle {

ConsignaCalefaccionMes consignaCalefaccionMes(std::span<const double> listaValoresMensualesConsigna,
                                              double constanteTiempoEdificio, double temperaturaExteriorMedia,
                                              bool horasComprobadas) {
  const double consigna = horasComprobadas ? maximaDelMes(listaValoresMensualesConsigna)
                                           : determinacionConsignaCalefaccionContinua(listaValoresMensualesConsigna);
  const TrasFiltrosBA f = filtrosBA(listaValoresMensualesConsigna, consigna, constanteTiempoEdificio, horasComprobadas);
  std::size_t quedan = 0;
  for (const Queda& q : f.quedan) quedan += q.tramo.horas;
  return {consignaCalculo(f, temperaturaExteriorMedia, true),
          static_cast<double>(quedan) / static_cast<double>(listaValoresMensualesConsigna.size())};
}

ConsignaRefrigeracionMes consignaRefrigeracionMes(std::span<const double> listaValoresMensualesConsigna,
                                                  double constanteTiempoEdificio, double temperaturaExteriorMedia,
                                                  bool horasComprobadas) {
  const double consigna = horasComprobadas ? minimaDelMes(listaValoresMensualesConsigna)
                                           : determinacionConsignaRefrigeracionContinua(listaValoresMensualesConsigna);
  const TrasFiltrosBA f = filtrosBA(listaValoresMensualesConsigna, consigna, constanteTiempoEdificio, horasComprobadas);
  return {consignaCalculo(f, temperaturaExteriorMedia, false),
          fraccionDiasEnConsigna(listaValoresMensualesConsigna, consigna)};
}

}  // namespace detalle

}  // namespace iso52016::mensual
