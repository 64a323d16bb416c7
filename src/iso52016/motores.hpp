// What the engine project hands to and takes from the modules outside it: the hourly and monthly
// engines, the climate records, the use and set-point calendars, the host's building data and its
// results base. One interface per module; the stand-ins are in provisional/motores.hpp.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"
#include "iso52016/perfiles.hpp"

namespace iso52016 {

class ProyectoISO52016;
// The gross demands of one run, kWh/m², both 0 or positive: what the results record
// (`DatosEdificioResultadosISO52016`) is built from.
struct DemandasBrutasISO52016 {
  double ddaBrutaCal = 0.0;
  double ddaBrutaRef = 0.0;
};

using Mensuales = std::array<double, 12>;

// --- climate records (`Clima`) ---

// One reference climate, month by month (January first), under its key: the HE1 zone, "_" and
// "peninsula" or "canarias" ("D3_peninsula", "A2_canarias").
struct Clima {
  std::string municipio{};
  Mensuales temperaturaExterior{};  // mean outdoor dry-bulb temperature, °C
  Mensuales humedadRelativa{};      // mean relative humidity, %
  // kWh/m² in the month on each surface: "Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO" and
  // "Techo" (horizontal).
  std::map<std::string, Mensuales, std::less<>> irradiacion{};
};

// The climate records, looked up by key; null for a key none bears.
class Climas {
 public:
  virtual ~Climas() = default;
  virtual const Clima* get(std::string_view municipio) const = 0;
};

// --- use calendars (`Calendario`) and set-point records (`CalendarioConsigna`) ---

// A named use calendar: one fraction (0 to 1) per hour of a year of 8760 hours from hour 0 of
// 1 January.
struct Calendario {
  std::string nombre;
  std::vector<double> valores;
  // The mean of each month's hours, January first.
  Mensuales getValoresMediosMensuales() const;
};

// The use calendars, looked up by name; null for a name none bears.
class Calendarios {
 public:
  virtual ~Calendarios() = default;
  virtual const Calendario* get(std::string_view nombre) const = 0;
};

// A set-point record: °C, hours a day and times a week. A new record holds no reduction at 20 °C;
// the fields a profile's row does not write keep these values.
struct CalendarioConsigna {
  double temperaturaConsigna = 20.0;
  double temperaturaReducida = 20.0;
  double numeroHorasDiariosReduccionDuranteLaNoche = 0.0;
  double numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = 0.0;
  double numeroHorasDiariosReduccionDuranteElDia = 0.0;
  double numeroHorasSemanalesReduccionDuranteElFinDeSemana = 0.0;

  // Writes the fields the row gives, in the row's order.
  void escribe(const Consigna& fila);
};

// --- the hourly engine (`CalculoISO52016h`) ---

// One simulated hour of the engine's climate table: its month (1 to 12), the outdoor air
// temperature (°C) and the solar radiation (W/m²) incident on each hourly orientation tag, in the
// order of `kColumnasRadiacion`.
inline constexpr std::array<std::string_view, 9> kColumnasRadiacion{"NORTE", "NE",    "ESTE", "SE",   "SUR",
                                                                    "SO",    "OESTE", "NO",   "TECHO"};
struct FilaClima {
  int mes = 1;
  double temperaturaExterior = 0.0;
  std::array<double, kColumnasRadiacion.size()> radiacion{};
};
using TablaClima = std::vector<FilaClima>;
// The radiation column of an hourly orientation tag; none for the tags that see no sun ("Suelo",
// "Medianera", "Partición Interior").
std::optional<std::size_t> columnaRadiacion(std::string_view orientacionHoraria);

// The constructor's seven arguments.
struct ArgumentosMotorHorario {
  double A_use = 0.0;            // m²
  double volumen = 0.0;          // m³
  double tasaVentilacion = 0.0;  // h⁻¹
  std::string clima{};           // "D3_peninsular"
  std::string tipoCalendarioHoras{};
  std::string tipoCalendarioIntensidad{};
  double potenciaEspecificaIluminacion = 0.0;  // W/m²
};

// The 14 parallel element arrays: opaque aggregates first, then openings.
struct ElementosMotorHorario {
  std::vector<std::string> Name_eli;
  std::vector<std::string> TypeSub_eli;
  std::vector<std::string> TypeClass_eli;
  std::vector<double> R_c_eli;      // m²K/W
  std::vector<double> kappa_m_eli;  // J/(m²K)
  std::vector<double> A_eli;        // m²
  std::vector<double> a_sol_eli;
  std::vector<double> g_w_eli;
  std::vector<std::string> Or_eli;
  std::vector<double> h_ci_eli;  // W/(m²K)
  std::vector<double> h_ri_eli;
  std::vector<double> h_ce_eli;
  std::vector<double> h_re_eli;
  std::vector<double> F_sk_eli;
  std::size_t size() const { return Name_eli.size(); }
};

// Every input the engine project sets on the engine after constructing it.
struct EntradasMotorHorario {
  std::string controlTermostato;
  double f_int_c = 0.0;
  double f_sol_c = 0.0;
  double f_HC_c = 0.0;
  double f_H_c = 0.0;
  double f_C_c = 0.0;
  double Delta_Theta_er = 0.0;  // K
  double H_tb = 0.0;            // W/K
  // Per element, one multiplier of the solar transmittance per time step.
  std::vector<std::vector<double>> modificacionTauSol;
  ElementosMotorHorario elementos;
  // Per opening aggregate (W/m²); none when the project has no openings.
  std::optional<std::vector<std::optional<double>>> umbralesActivacionProteccionSolar;
  double R_gr_ve = 0.0;
  double R_gr = 0.0;
  double K_gr = 0.0;
  double K_gr_vi = 0.0;
  double C_int = 0.0;  // J/K
  double tasaVentilacion = 0.0;
  std::vector<double> Theta_gr_ve;  // °C, as the engine's getTemperaturasMedias gives it
  double Phi_H_nd_max = 0.0;        // W
  double Phi_C_nd_max = 0.0;        // W, negative
  // Per element, per time step, W/m².
  std::vector<std::vector<double>> tablaRadiacionIncidente;
};

// One hourly engine object: constructed by its factory, filled through `entradas`, then run by
// the four calls in the order getTemperaturasMedias, inicializaParametrosCalculados,
// getTablaRadiacionIndidente, calcula; then it holds the gross demands.
class MotorHorario {
 public:
  virtual ~MotorHorario() = default;
  EntradasMotorHorario entradas;

  virtual const TablaClima& tablaClimData() const = 0;
  // The number of time steps (the length of the engine's `cargasInternas`).
  virtual std::size_t numeroPasos() const = 0;
  virtual std::vector<double> getTemperaturasMedias() = 0;
  virtual void inicializaParametrosCalculados() = 0;
  virtual std::vector<std::vector<double>> getTablaRadiacionIndidente(const TablaClima& tabla,
                                                                      const std::vector<std::string>& Or_eli) = 0;
  virtual void calcula(const core::Value& barraProgreso) = 0;
  // kWh/m² after calcula: heating 0 or positive, cooling 0 or negative.
  virtual double ddaBrutaCal() const = 0;
  virtual double ddaBrutaRef() const = 0;
};

class FabricaMotorHorario {
 public:
  virtual ~FabricaMotorHorario() = default;
  virtual std::unique_ptr<MotorHorario> crea(const ArgumentosMotorHorario& argumentos) = 0;
};

// --- the monthly engine (`CalculoISO52016`) ---

// The monthly demands, kWh/m², January first: heating 0 or positive, cooling 0 or negative, and
// each element's share by name.
struct ResultadoMensual {
  Mensuales repartoMensualDdaCal{};
  Mensuales repartoMensualDdaRef{};
  std::map<std::string, Mensuales, std::less<>> diccRepartoDdaCalEltos;
  std::map<std::string, Mensuales, std::less<>> diccRepartoDdaRefEltos;
};

// The monthly engine reads the engine project (its values, copies, calendars and tables).
class MotorMensual {
 public:
  virtual ~MotorMensual() = default;
  virtual ResultadoMensual calculaDemandasISO52016(const ProyectoISO52016& proyecto) = 0;
};

// --- the host's building data and results base (`datosEdificio`) ---

// What the engine project reads of the host's initial building data (`datosIniciales`).
struct DatosIniciales {
  std::string tipoEdificio;
  double altura = 0.0;                        // m
  double area = 0.0;                          // m²
  double inerciaParticionesInteriores = 0.0;  // kg
  std::string zonaHE1;
  std::string zonaHE1PeninsularOExtrapeninsular;
};
// From the host object; core::FileError naming the member that is missing or of another kind.
// Numbers may come as numeric texts (decimal comma taken).
DatosIniciales leeDatosIniciales(const core::Value& datosIniciales);

// The host's results base: builds the results record of a run from the host's initial and global
// data and the run's gross demands, its indicators complete (`DatosEdificioResultadosISO52016`).
class BaseResultados {
 public:
  virtual ~BaseResultados() = default;
  virtual core::Value construye(const core::Value& datosIniciales, const core::Value& datosGlobales,
                                const DemandasBrutasISO52016& demandas) = 0;
};

}  // namespace iso52016
