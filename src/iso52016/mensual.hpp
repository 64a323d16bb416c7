// The formula steps of the ISO 52016-1 monthly method (with the EN 13790 clauses it borrows) as plain
// functions on monthly series and numbers: the period table, heat transfer by transmission and
// ventilation, solar and internal gains, gain utilisation, set-point determination and intermittency.
//
// Monthly series are January first. Functions that take several series walk them in step and stop at
// the end of the shortest. Every input that must be a number is checked: NaN or an infinite value is
// a user-data error naming the quantity, and so is a division by zero that the method gives no limit
// form for; no result ever holds inf or NaN.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "iso52016/clima_mensual.hpp"
#include "iso52016/copias.hpp"

namespace iso52016::mensual {

using Serie = std::vector<double>;
using Rachas = std::vector<Serie>;

// ---------------------------------------------------------------------------------------------------
// Period table

inline constexpr int minut = 60;
// Megaseconds per minute, the double-precision product 60 × 0.000001 (5.9999999999999995e-05): the
// period lengths are made from it, so the 28-day, 30-day and whole-year lengths fall one unit in the
// last place below the plain decimals.
inline constexpr double megaSeg = 60 * 0.000001;

// Thirteen periods: January to December, then the whole year ("Anno").
struct TablaPeriodos {
  std::array<std::string_view, 13> periodo;
  std::array<int, 13> dias;
  std::array<int, 13> horas;
  // Ms: (hours × minut) × megaSeg.
  std::array<double, 13> t;
};
const TablaPeriodos& diccPeridosTiempo();

// Twelve equal values: the monthly defaults of the reduced set-point chain.
template <class T>
constexpr std::array<T, 12> doce(T v) {
  std::array<T, 12> a{};
  a.fill(v);
  return a;
}

namespace defecto {
inline constexpr std::array<double, 12> k20 = doce(20.0);
inline constexpr std::array<double, 12> k10 = doce(10.0);
inline constexpr std::array<double, 12> k0 = doce(0.0);
inline constexpr std::array<double, 12> k05 = doce(0.5);
inline constexpr std::array<double, 12> k08 = doce(0.8);
inline constexpr std::array<double, 12> k15 = doce(15.0);
inline constexpr std::array<double, 12> k8 = doce(8.0);
inline constexpr std::array<double, 12> k1 = doce(1.0);
}  // namespace defecto

// ---------------------------------------------------------------------------------------------------
// Units, means and grouping

// MJ to kWh.
double tokWh(double megaJulio);
// The arithmetic mean; an empty series is a user-data error naming `magnitud`.
double media(std::span<const double> lista, std::string_view magnitud = "la serie de valores");
// One mean per started day of 24 hourly values (the last day may be shorter).
Serie agrupaValoresHorariosEnDias(std::span<const double> valoresHorarios);
// Twelve lists of a year's daily values, 31, 28, 31, ... days; values past day 365 are not used, and a
// shorter input gives shorter or empty months.
std::vector<Serie> agrupaValoresDiariosEnMeses(std::span<const double> valoresDiarios);

// ---------------------------------------------------------------------------------------------------
// Heat capacity, time constant and gain utilisation (EN 13790)

// J/K: the area times the class's capacity per m²; an unknown class counts as "Medio".
double getCapacidadCalorificaInterna(double superficie = 100.0, std::string_view clase = "Medio");
// h, one per pair of adjusted coefficients: (cm / 3600) / (hT + hV), or 8760 where the sum is 0.
Serie getConstanteTiempoEdificio(double cm = 0.0, std::span<const double> hTradj = {},
                                 std::span<const double> hVeadj = {});
Serie getAlfaH(std::span<const double> constanteDeTiempo = {});
Serie getAlfaC(std::span<const double> constanteDeTiempo = {});
// Gains over heat transfer; 0 where the transfer is 0 or below.
double getGammaHCalefaccion(double qHgn, double qHht);
double getGammaCRefrigeracion(double qCgn, double qCht);
// At γ = 1 both take the limit α / (α + 1).
double factorUtilizacionGanaciasCalefaccion(double gammaH = 1.0, double alfaH = 1.0);
double factorUtilizacionGanaciasRefrigeracion(double gammaC = 1.0, double alfaC = 1.0);

// ---------------------------------------------------------------------------------------------------
// Heat transfer by transmission and ventilation

// An opaque element's kind, as the monthly functions select by it.
enum class TipoElementoOpaco : std::uint8_t { Fachada, Cubierta, Suelo, ParticionInterior, Medianera };
std::string_view texto(TipoElementoOpaco t);

// W/m²K at an interior and an exterior temperature (°C).
using FuncionU = std::function<double(double temperaturaInterior, double temperaturaExterior)>;

// A transmittance that is the same at every temperature. Held in a FuncionU it is read once per element
// instead of once per month and set-point: the figures are those of calling it.
struct UConstante {
  double U = 0.0;  // W/m²K
  double operator()(double, double) const { return U; }
};

// One opaque element as the monthly functions read it: its kind, its net area, its corrected
// transmittance, and its collecting-area record (effective area, orientation text of the record,
// area and U).
struct CerramientoMensual {
  std::string nombre;
  TipoElementoOpaco tipo = TipoElementoOpaco::Fachada;
  // The record's orientation: a compass name for a facade to the air, "Cubierta" for a roof to the
  // air, "Suelo", "Medianera" or "Partición Interior" for the elements that take no sun.
  std::string orientacion;
  double superficie = 0.0;  // m²
  double U = 0.0;           // W/m²K
  double areaCaptadora = 0.0;  // m²
  FuncionU uCorregida;
};

// One opening: its kind, orientation, area, U, monthly collecting areas and corrected transmittance.
struct HuecoMensual {
  std::string nombre;
  ClaseHueco tipo = ClaseHueco::Hueco;
  std::string orientacion;
  double superficie = 0.0;  // m²
  double U = 0.0;           // W/m²K
  Serie areasCaptadoras;    // m², January first
  FuncionU uCorregida;
};

struct PuenteTermicoMensual {
  double longitud = 0.0;  // m
  double fi = 0.0;        // ψ, W/(m·K)
};

// W/K per month: btrx × Σ A_k × U_k[m]; at most twelve months, fewer when a U series is shorter.
Serie getHx(std::span<const double> listSuperficies = {}, std::span<const Serie> listUCerramientos = {},
            double btrx = 1.0);
// W/K per month of the opaque elements of one kind, U corrected at each month's pair of temperatures;
// twelve zeros when no element is of that kind.
Serie getCoeficientesTransferenciaCalorPorTransmisionCerramientos(std::span<const CerramientoMensual> cerramientos,
                                                                  TipoElementoOpaco tipoCerramiento,
                                                                  std::span<const double> temperaturasInteriores = {},
                                                                  std::span<const double> temperaturasExteriores = {});
// W/K per month of all openings; twelve zeros without openings.
Serie getCoeficientesTransferenciaCalorPorTransmisionHuecos(std::span<const HuecoMensual> huecos,
                                                            std::span<const double> temperaturasInteriores = {},
                                                            std::span<const double> temperaturasExteriores = {});
// W/K, twelve equal values Σ length × ψ.
Serie getCoeficientesTransferenciaCalorPorPuentesTermicos(std::span<const PuenteTermicoMensual> puentes = {});
// MJ per month: (H × (θint − θe)) × t.
Serie getTransferenciaTotalDeCalorPorTransmision(std::span<const double> htr = {}, std::span<const double> thetaIntSet = {},
                                                 std::span<const double> thetaExt = {});
// W/K: 1211.224 J/(m³K) × Σ flow × factor.
double getHve(std::span<const double> listadoCaudalesVentilacion = {}, std::span<const double> listadoFactoresAjuste = {});
Serie getTransferenciaTotalDeCalorPorVentilacion(std::span<const double> hVe = {}, std::span<const double> thetaIntSet = {},
                                                 std::span<const double> thetaExt = {});

// ---------------------------------------------------------------------------------------------------
// Solar gains, sky radiation and internal gains

// m²: α × R_se × U × A.
double getAreaSolarEfectivaElementoOpaco(double absortividadSolar = 0.6, double rSe = 0.0414, double Uc = 1.0,
                                         double Ac = 10);
// W: F_sky × 0.0414 × U × A × 4.14 × 12.3.
double potenciaPorRadiacionTermicaAlCielo(double FSky = 1.0, double Uc = 0.9, double Ac = 10.0);

// MJ per month of the opaque elements that take sun (facades and roofs to the air), sky radiation
// taken away every month.
Serie getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(std::span<const CerramientoMensual> cerramientos,
                                                                const ClimaMensual& clima);
// The same gains by kind: "Fachada" and "Cubierta" filled, the other three kinds twelve zeros. The
// elements counted are those of the total above, so the kinds add up to it.
std::map<TipoElementoOpaco, Serie> getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos(
    std::span<const CerramientoMensual> cerramientos, const ClimaMensual& clima);
// MJ per month of the openings; sky factor 0.5 for a wall opening, 1.0 for a roof light.
Serie getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(std::span<const HuecoMensual> huecos,
                                                                      const ClimaMensual& clima);
// MJ per month of a mean power in W; up to thirteen values, the thirteenth the whole year.
Serie getTransferenciaDeCalorPorIluminacion(std::span<const double> potenciaMediaMensual = {});
Serie getTransferenciaDeCalorPorOcupacionSensible(std::span<const double> potenciaMediaMensual = {});

// ---------------------------------------------------------------------------------------------------
// Set-point runs, filters and the calculation set-point

// Runs at and off the set-point; an empty list is a user-data error.
Rachas devuelveRachas(std::span<const double> listaValoresMensuales, double temperaturaConsignaCalefaccion);
Serie serializaListaRachas(const Rachas& listaEnRachas);
// Runs shorter than τ/3 are held at the set-point, then the list is cut again.
Rachas filtroModoB(const Rachas& listaEnRachas, double temperaturaConsigna, double constanteTiempoEdificio);
// Runs longer than 5τ whose mean lies more than 3 K from the set-point are dropped.
Rachas filtroModoA(const Rachas& listaEnRachas, double temperaturaConsigna, double constanteTiempoEdificio);
Rachas filtroModoCalefaccion(const Rachas& listaEnRachas, double temperaturaExteriorMedia);
Rachas filtroModoRefrigeracion(const Rachas& listaEnRachas, double temperaturaExteriorMedia);

// The calculation set-points of a month in which every run was dropped: the service is off.
inline constexpr double kConsignaCalefaccionApagada = 0;
inline constexpr double kConsignaRefrigeracionApagada = 100.0;

double determinacionConsignaCalefaccionContinua(std::span<const double> listaValoresMensualesConsigna);
double determinacionConsignaRefrigeracionContinua(std::span<const double> listaValoresMensualesConsigna);
double determinacionFraccionHorasEnConsignaCalefaccion(std::span<const double> listaValoresMensualesConsigna);
// Capped at 1: a shorter last day counts as one day.
double determinacionFraccionDiasEnConsignaRefrigeracion(std::span<const double> listaValoresMensualesConsigna);
// °C; 0 when no hour survives the filters (heating off all month).
double determinacionConsignaCalefaccionCalculo(std::span<const double> listaValoresMensualesConsigna,
                                               double constanteTiempoEdificio = 15, double temperaturaExteriorMedia = 0.0);
// °C; 100.0 when no hour survives the filters (cooling off all month).
double determinacionConsignaRefrigeracionCalculo(std::span<const double> listaValoresMensualesConsigna,
                                                 double constanteTiempoEdificio = 15,
                                                 double temperaturaExteriorMedia = 0.0);

// ---------------------------------------------------------------------------------------------------
// Reduced set-point (ISO 52016-1 eq. 142 to 152) and intermittency (EN 13790 13.2.2)

Serie reduccionDelSaltoTermicoAdimensionalConsignaReducida(std::span<const double> temperaturasConsigna = defecto::k20,
                                                           std::span<const double> temperaturasReducida = defecto::k10,
                                                           std::span<const double> temperaturasExteriores = defecto::k0);
Serie reduccionDelSaltoTermicoAdimensionalLibreOscilacion(std::span<const double> temperaturasConsigna = defecto::k20,
                                                          std::span<const double> gammasModoContinuo = defecto::k05,
                                                          std::span<const double> temperaturasExteriores = defecto::k0);
Serie tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(
    std::span<const double> deltaTSetpointReducido = defecto::k05,
    std::span<const double> deltaTLibreOscilacion = defecto::k08,
    std::span<const double> constanteDeTiempo = defecto::k15, double tiempoConsignaReducida = 8.0);
Serie reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(
    std::span<const double> fHRedLow = defecto::k05, std::span<const double> deltaTLibreOscilacion = defecto::k05,
    std::span<const double> deltaTSetpointReducido = defecto::k05, double tiempoConsignaReducida = 8.0,
    std::span<const double> constanteDeTiempo = defecto::k15);
Serie factorReductor(std::span<const double> duracionPeriodoReducido = defecto::k8,
                     std::span<const double> numeroVecesSeRepiteALaSemana = defecto::k1,
                     std::span<const double> deltaTPeriodoTemperaturaReducida = defecto::k05);
double coeficienteReductorFrioIntermitencia(double duracionReduccionFinDesemana = 48,
                                            double numeroVecesSeRepiteALaSemana = 1);
double factorReductorCalefaccionIntermitente(double constanteDeTiempo = 15.0, double gammaH = 1.0,
                                             double fraccionHoras = 0.42);
double factorReductorRefrigeracionIntermitente(double constanteDeTiempo = 15.0, double gammaC = 1.0,
                                               double fraccionDias = 0.71);

}  // namespace iso52016::mensual
