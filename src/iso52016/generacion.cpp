// The generation step of the ISO 52016 results: reference generator and per-generator accounting.
#include "iso52016/generacion.hpp"

#include <algorithm>

#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace iso52016 {
namespace {

constexpr std::array<std::string_view, 3> kTextoServicio{"ACS", "Cal", "Ref"};

// The generator that stands in for the uncovered area, by service.
struct Referencia {
  const char* combustible;
  double rendimiento;  // %
};
constexpr Referencia kReferenciaCalefaccion{"Gas Natural", 92.0};
constexpr Referencia kReferenciaRefrigeracion{"Electricidad", 260.0};

// The kind text that marks a heat pump, anywhere in the generator's kind.
constexpr std::string_view kBombaDeCalor = "Bomba de Calor";

void comprobarArea(double areaM2) {
  if (!(areaM2 > 0.0))
    throw core::UserDataError(
        "La superficie útil del edificio debe ser mayor que 0 para repartir la demanda entre sus generadores");
}

void anadir(PorCombustible& dicc, const std::string& combustible, double valor) { dicc[combustible] += valor; }

}  // namespace

std::string_view texto(Servicio servicio) { return kTextoServicio[static_cast<std::size_t>(servicio)]; }

ListadoEquipos instalacionConReferencia(Servicio tipo, const ListadoEquipos& instalacionEdificio, double areaM2) {
  comprobarArea(areaM2);
  ListadoEquipos copia = instalacionEdificio;
  const double p = copia.coberturaM2 / areaM2;
  if (!(p < 1.0)) return copia;
  const Referencia& r = tipo == Servicio::Cal ? kReferenciaCalefaccion : kReferenciaRefrigeracion;
  EquipoGeneracion g;
  g.tipo = std::string(kTipoReferencia);
  g.rendimiento = r.rendimiento;
  g.combustible = r.combustible;
  g.coberturaM2 = (1.0 - p) * areaM2;
  g.coberturaPorc = 1.0 - p;
  copia.listado.push_back(std::move(g));
  return copia;
}

ResultadosServicio calculoEquiposGeneracion(double dda, const ListadoEquipos& instalacion, Servicio servicio,
                                            double areaM2, const Ubicacion& ubicacion,
                                            const FactoresDePaso& factores) {
  comprobarArea(areaM2);
  const ListadoEquipos completa = servicio == Servicio::ACS
                                      ? instalacion
                                      : instalacionConReferencia(servicio, instalacion, areaM2);
  ResultadosServicio r;
  for (const EquipoGeneracion& g : completa.listado) {
    // A seasonal efficiency of 0 % would make its final energy a thousand times its demand.
    if (!(g.rendimiento > 0.0))
      throw core::UserDataError("El rendimiento estacional del generador «" + g.nombre + "» debe ser mayor que 0 (es " +
                                core::num::pyStr(g.rendimiento) + " %)");
    const double eta = g.rendimiento / 100.0;
    const double c = g.coberturaM2 / areaM2;
    const double emision = factores.emisiones(g.combustible, ubicacion);
    const std::array<double, 3> fp = factores.energiaPrimaria(g.combustible, ubicacion);
    const double E = (dda / eta) * c;
    // The heat a heat pump takes from its surroundings is renewable primary energy; below 100 % it
    // takes none (a negative term would remove renewable energy no source gave).
    double Q = 0.0;
    const bool bombaDeCalor = g.generador && g.generador->find(kBombaDeCalor) != std::string::npos;
    if (bombaDeCalor && servicio != Servicio::Ref) Q = std::max(0.0, (eta - 1.0) * E);
    anadir(r.enFinalReal, g.combustible, g.tipo != kTipoReferencia ? E : 0.0);
    anadir(r.enFinal, g.combustible, E);
    anadir(r.enFinalRen, g.combustible, E * 0.0);
    anadir(r.enFinalNoRen, g.combustible, E * 1.0);
    anadir(r.emisiones, g.combustible, E * emision);
    anadir(r.enPrim, g.combustible, E * fp[0] + Q);
    anadir(r.enPrimRen, g.combustible, E * fp[1] + Q);
    anadir(r.enPrimNoRen, g.combustible, E * fp[2]);
  }
  return r;
}

}  // namespace iso52016
