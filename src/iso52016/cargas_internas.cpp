// The engine project's thermal-mass class and its monthly lighting and equipment gains.
#include "iso52016/cargas_internas.hpp"

#include <string>
#include <utility>

#include "core/errors.hpp"
#include "iso52016/perfiles.hpp"

namespace iso52016 {
namespace {

// Upper bound of each class's capacity, J/(m²·K); above the last one the building is "Muy pesado".
constexpr std::array<std::pair<double, ClaseConstructiva>, 4> kLimitesClase{{
    {80000.0, ClaseConstructiva::MuyLigero},
    {110000.0, ClaseConstructiva::Ligero},
    {165000.0, ClaseConstructiva::Medio},
    {260000.0, ClaseConstructiva::Pesado},
}};
constexpr std::array<std::string_view, 5> kTextoClase{"Muy ligero", "Ligero", "Medio", "Pesado", "Muy pesado"};
// Specific heat the building's mass is counted with, J/(kg·K).
constexpr double kCalorEspecifico = 800.0;

// Residential lighting and equipment, W/m² of floor.
constexpr double kResidencialWm2 = 1.87;
// The share of the day's use each hour mark stands for, searched in this order.
constexpr std::array<std::pair<std::string_view, double>, 4> kFraccionHoras{
    {{"8h", 0.29}, {"12h", 0.4}, {"16h", 0.52}, {"24h", 0.76}}};
// Equipment power by intensity mark, W/m², searched in this order.
constexpr std::array<std::pair<std::string_view, double>, 3> kEquiposIntensidad{
    {{"Baja", 2.0}, {"Media", 6.0}, {"Alta", 10.0}}};

template <std::size_t N>
const double* primeraMarca(std::string_view tipoEdificio, const std::array<std::pair<std::string_view, double>, N>& t) {
  for (const auto& fila : t)
    if (tipoEdificio.find(fila.first) != std::string_view::npos) return &fila.second;
  return nullptr;
}

[[noreturn]] void sinPerfil(std::string_view tipoEdificio) {
  throw core::UserDataError("El tipo de edificio «" + std::string(tipoEdificio) +
                            "» no es residencial ni uno de los perfiles de uso terciario");
}

Mensual doceVeces(double v) {
  Mensual m;
  m.fill(v);
  return m;
}

}  // namespace

std::string_view texto(ClaseConstructiva clase) { return kTextoClase[static_cast<std::size_t>(clase)]; }

ClaseConstructiva tipoConstruccion(double pesoEdificioKg, double areaM2) {
  if (!(areaM2 > 0.0))
    throw core::UserDataError("La superficie útil del edificio debe ser mayor que 0 para calcular su clase de inercia");
  const double capacidad = pesoEdificioKg / areaM2 * kCalorEspecifico;
  for (const auto& [limite, clase] : kLimitesClase)
    if (capacidad <= limite) return clase;
  return ClaseConstructiva::MuyPesado;
}

Mensual potenciaMediaMensualIluminacion(std::string_view tipoEdificio, double areaM2, double potenciaIluminacionW) {
  if (esResidencial(tipoEdificio)) return doceVeces(kResidencialWm2 * areaM2);
  const double* fraccion = primeraMarca(tipoEdificio, kFraccionHoras);
  if (!fraccion) sinPerfil(tipoEdificio);
  return doceVeces(*fraccion * potenciaIluminacionW);
}

Mensual potenciaMediaMensualEquiposDefecto(std::string_view tipoEdificio, double areaM2) {
  if (esResidencial(tipoEdificio)) return doceVeces(kResidencialWm2 * areaM2);
  const double* base = primeraMarca(tipoEdificio, kEquiposIntensidad);
  const double* fraccion = primeraMarca(tipoEdificio, kFraccionHoras);
  if (!base || !fraccion) sinPerfil(tipoEdificio);
  return doceVeces(*base * *fraccion * areaM2);
}

std::vector<double> potenciaMediaMensualEquipos(double areaM2, const std::vector<double>* valoresMediosMensuales) {
  if (!valoresMediosMensuales) return std::vector<double>(12, 0.0);
  std::vector<double> out;
  out.reserve(valoresMediosMensuales->size());
  for (double v : *valoresMediosMensuales) out.push_back(areaM2 * v);
  return out;
}

}  // namespace iso52016
