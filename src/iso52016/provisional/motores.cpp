// The stand-ins of the engines' module: climates, calendars and the hourly steady balance.
#include "iso52016/provisional/motores.hpp"

#include <algorithm>
#include <fstream>
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "iso52016/horas.hpp"
#include "iso52016/provincias.hpp"
#include "tarvo/localizacion.hpp"
#include "tarvo/standin/clima_mensual.hpp"

namespace iso52016 {
namespace {

// The leading underscore matters: "D3_extrapeninsular" ends in "peninsular" but not in
// "_peninsular", so the two suffixes can't be confused.
constexpr std::string_view kPeninsular = "_peninsular";
constexpr std::string_view kExtrapeninsular = "_extrapeninsular";

// The monthly data's own zone names: "D3", "D3c" for the islands', "Alfa1c".
std::string zonaDelArchivo(const std::string& zona, bool canarias) {
  // Five letters of "alpha" are replaced: "alpha1" becomes "Alfa1", and "Alfa1c" for the islands.
  // Other zones keep their text.
  std::string z = zona.starts_with("alpha") ? "Alfa" + zona.substr(5) : zona;
  return canarias ? z + "c" : z;
}

// zone → monthly mean relative humidity, %, from the temperature file's fourth column.
std::map<std::string, Mensuales, std::less<>> humedades() {
  std::map<std::string, Mensuales, std::less<>> h;
  const auto archivo = tarvo::dataDirectory() / "temperatura-mensual-cte.csv";
  std::ifstream in(archivo);
  if (!in) throw core::IoError("cannot read the climate data " + archivo.string());
  std::string linea;
  std::size_t n = 0;
  while (std::getline(in, linea)) {
    // The heading and blank lines are skipped but still counted, so the number in an error is the
    // file's real line.
    if (++n == 1 || linea.empty()) continue;
    // getline removes only the line feed. With CRLF endings the carriage return would stay on the
    // last field, the humidity read below.
    if (linea.back() == '\r') linea.pop_back();
    const auto f = tarvo::standin::campos(linea);
    // The size test guards the indexing: a row without exactly four fields gives no value and
    // falls into the same error as an unreadable number.
    const auto mes = f.size() == 4 ? core::num::parseInt(f[1]) : std::nullopt;
    const auto valor = f.size() == 4 ? core::num::parseReal(f[3]) : std::nullopt;
    if (!mes || *mes < 1 || *mes > 12 || !valor)
      throw core::FileError("a temperature row is zone, month 1-12, a temperature and a humidity",
                            archivo.string() + ":" + std::to_string(n));
    // Months 1-12 go to indices 0-11. A repeated zone and month overwrites the earlier value.
    h[f[0]][static_cast<std::size_t>(*mes - 1)] = *valor;
  }
  return h;
}

// Residential shapes by hour of day (0 = 0:00 to 1:00).
constexpr std::array<double, 24> kOcupacionResidencial{
    1, 1, 1, 1, 1, 1, 1, 0.5, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.5, 0.5, 0.5, 0.5, 0.75, 1, 1, 1, 1, 1};
// Fractions of the installed lighting power: 0.5 from 7:00 to 8:00, full power from 19:00 to
// 22:00.
constexpr std::array<double, 24> kIluminacionResidencial{0.1,  0.1, 0.1,  0.1, 0.1, 0.1, 0.1, 0.5,
                                                         0.25, 0.1, 0.1,  0.1, 0.1, 0.1, 0.1, 0.1,
                                                         0.25, 0.5, 0.75, 1,   1,   1,   0.5, 0.25};
// Equipment never drops below a quarter: at night 0.25 × 4 W/m² leaves 1 W/m².
constexpr std::array<double, 24> kEquiposResidencial{0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.5,
                                                     0.5,  0.5,  0.5,  0.5,  0.75, 0.75, 0.75, 0.5,
                                                     0.5,  0.5,  0.75, 1,    1,    1,    0.75, 0.5};

// The series covers the year without the warm-up; the engine's constructor maps warm-up hours onto
// it. Hour 25 takes dia[1].
std::vector<double> porHoraDelDia(const std::array<double, 24>& dia) {
  std::vector<double> v(horasSimuladas - horasCalentamiento);
  for (std::size_t h = 0; h < v.size(); ++h) v[h] = dia[h % 24];
  return v;
}

// On during `horas` hours from 8:00 (all day for 24) from Monday to Friday; the year starts on a
// Monday.
std::vector<double> terciario(std::size_t horas) {
  std::vector<double> v(horasSimuladas - horasCalentamiento, 0.0);
  for (std::size_t h = 0; h < v.size(); ++h) {
    const std::size_t dia = h / 24;
    const std::size_t hora = h % 24;
    // Days 5 and 6 of each week stay at zero, even in the 24-hour profile: hour 120 is day 5, a
    // Saturday.
    if (dia % 7 >= 5) continue;
    // With 12 the hours in use are 8 to 19. With 16 they are 8 to 23, which just reaches midnight,
    // so no shorter profile has to wrap into the next day.
    const bool enUso = horas >= 24 || (hora >= 8 && hora < 8 + horas);
    v[h] = enUso ? 1.0 : 0.0;
  }
  return v;
}

// The hours key only separates residential from tertiary; a tertiary shape comes from the mark in
// the name. "Iluminación 12h Baja" asked for with h8 therefore runs 12 hours.
std::vector<double> formaDe(std::string_view nombre, Horas horas, TipoCalendario tipo) {
  switch (horas) {
    case Horas::Residencial:
      if (tipo == TipoCalendario::Iluminacion) return porHoraDelDia(kIluminacionResidencial);
      if (tipo == TipoCalendario::Equipos) return porHoraDelDia(kEquiposResidencial);
      if (tipo == TipoCalendario::OcupacionSensible) return porHoraDelDia(kOcupacionResidencial);
      // Residential heating, cooling and ventilation calendars are flat at 1.
      return std::vector<double>(horasSimuladas - horasCalentamiento, 1.0);
    case Horas::h8:
      break;
    case Horas::h12:
      break;
    case Horas::h16:
      break;
    case Horas::h24:
      break;
  }
  // A name shared by several marks (the 12 h calendars the 8 h profiles use) keeps its own mark.
  for (const auto& [marca, n] : {std::pair{" 8h", 8u}, {" 12h", 12u}, {" 16h", 16u}, {" 24h", 24u}})
    if (nombre.find(marca) != std::string_view::npos) return terciario(n);
  // Reached only by a tertiary name without a mark; the names in perfiles.cpp's tertiary rows all
  // carry one.
  return terciario(8);
}

// Stand-in internal gains per m² of floor at full use, W: equipment and sensible occupancy.
constexpr double kEquiposM2 = 4.0;
constexpr double kOcupacionM2 = 3.0;
// Air's volumetric heat capacity, Wh/(m³K).
constexpr double kRhoCpAire = 1.204 * 1006.0 / 3600.0;
// The hourly balance holds this pair in every hour and for every building, without night or
// weekend reductions. Heating must stay below cooling, or one hour could demand both.
constexpr double kConsignaCalefaccion = 20.0;
constexpr double kConsignaRefrigeracion = 25.0;

}  // namespace

// "C2_extrapeninsular" becomes "C2_canarias" and "C2_peninsular" becomes "C2_peninsula". Only the
// suffix is checked; an unknown zone is caught when the key is looked up.
std::optional<std::string> claveClimaDeZona(std::string_view z) {
  if (z.ends_with(kExtrapeninsular)) return std::string(z.substr(0, z.size() - kExtrapeninsular.size())) + "_canarias";
  if (z.ends_with(kPeninsular)) return std::string(z.substr(0, z.size() - kPeninsular.size())) + "_peninsula";
  return std::nullopt;
}

// Loads every climate at once, so one missing zone or humidity makes the whole construction fail.
ClimasProvisionales::ClimasProvisionales() {
  const auto humedad = humedades();
  for (std::string_view zonaRegion : zonasHE1PeninsularOExtrapeninsular) {
    const std::string clave = *claveClimaDeZona(zonaRegion);
    const bool canarias = clave.ends_with("_canarias");
    const std::string zona = clave.substr(0, clave.find('_'));
    // The lookup takes a province, so one province stands for each territory.
    const tarvo::standin::ClimaMensual& m =
        tarvo::standin::climaMensual(zona, canarias ? "Santa Cruz de Tenerife" : "Madrid");
    Clima c;
    c.municipio = clave;
    c.temperaturaExterior = m.temperatura;
    for (const auto& [orientacion, valores] : m.irradiacion) c.irradiacion[orientacion] = valores;
    const auto h = humedad.find(zonaDelArchivo(zona, canarias));
    if (h == humedad.end())
      throw core::FileError("the climate " + clave + " has no humidity", "temperatura-mensual-cte.csv");
    c.humedadRelativa = h->second;
    climas_.emplace(clave, std::move(c));
  }
}

// The pointer refers into this object and is null for an unknown key. The hourly engine keeps it,
// so the climates must outlive the engine.
const Clima* ClimasProvisionales::get(std::string_view municipio) const {
  const auto it = climas_.find(municipio);
  return it == climas_.end() ? nullptr : &it->second;
}

const ClimasProvisionales& climasProvisionales() {
  // Built at the first call. If construction throws, the static stays unset and the next call
  // tries again.
  static const ClimasProvisionales c;
  return c;
}

const tarvo::standin::ClimaHorario& climaHorarioProvisional(std::string_view municipio) {
  static std::map<std::string, tarvo::standin::ClimaHorario, std::less<>> leidos;
  if (const auto it = leidos.find(municipio); it != leidos.end()) return it->second;
  // Checked before the path is built, so an unknown key is reported as a user data error and never
  // becomes a file name.
  if (!climasProvisionales().get(municipio))
    throw core::UserDataError("No hay clima de referencia horario para «" + std::string(municipio) + "»");
  const auto archivo = tarvo::dataDirectory() / "climas" / (std::string(municipio) + ".epw");
  // Map nodes don't move, so references handed out earlier stay valid as more files are read. If
  // reading throws, nothing is stored.
  return leidos.emplace(std::string(municipio), tarvo::standin::leeEpw(archivo)).first->second;
}

CalendariosProvisionales::CalendariosProvisionales() {
  // These texts must match the fifteen building types letter for letter, since perfilDeUso throws
  // for any other.
  std::vector<std::string> tipos{"Unifamiliar", "Bloque de Viviendas", "Vivienda Individual"};
  for (const char* i : {"Baja", "Media", "Alta"})
    for (const char* h : {"8h", "12h", "16h", "24h"}) tipos.push_back(std::string("Intensidad ") + i + " - " + h);
  for (const std::string& tipo : tipos) {
    const Horas horas = perfilDeUso(tipo).horas;
    for (TipoCalendario k : {TipoCalendario::Calefaccion, TipoCalendario::Refrigeracion, TipoCalendario::Ventilacion,
                             TipoCalendario::OcupacionSensible, TipoCalendario::Iluminacion, TipoCalendario::Equipos}) {
      const std::string nombre(nombreCalendario(tipo, k));
      // Several profiles and kinds share a name, and the first to arrive builds it. For tertiary
      // names the order makes no difference, because the shape follows the name.
      if (calendarios_.contains(nombre)) continue;
      calendarios_.emplace(nombre, Calendario{nombre, formaDe(nombre, horas, k)});
    }
  }
}

const Calendario* CalendariosProvisionales::get(std::string_view nombre) const {
  const auto it = calendarios_.find(nombre);
  return it == calendarios_.end() ? nullptr : &it->second;
}

const CalendariosProvisionales& calendariosProvisionales() {
  static const CalendariosProvisionales c;
  return c;
}

// Prepares all that depends only on the arguments: the hourly climate table and the internal
// loads. `entradas` is used later, first by inicializaParametrosCalculados for H_ and then by
// calcula.
MotorHorarioProvisional::MotorHorarioProvisional(const ArgumentosMotorHorario& argumentos, const Climas& climas,
                                                 const Calendarios& calendarios)
    : argumentos_(argumentos), clima_(nullptr) {
  const std::optional<std::string> clave = claveClimaDeZona(argumentos.clima);
  clima_ = clave ? climas.get(*clave) : nullptr;
  if (!clima_)
    throw core::UserDataError("No hay clima de referencia para la zona climática «" + argumentos.clima + "»");
  // Written as a negation so that NaN is refused too; calcula divides by this area.
  if (!(argumentos.A_use > 0.0))
    throw core::UserDataError("La superficie útil del edificio debe ser mayor que 0 para el cálculo horario");

  tabla_.resize(horasSimuladas);
  for (std::size_t h = 0; h < horasSimuladas; ++h) {
    const std::size_t mes = mesDeHora(h);
    FilaClima& f = tabla_[h];
    f.mes = static_cast<int>(mes) + 1;
    // Each hour takes its month's mean, so the table has no day and night swing.
    f.temperaturaExterior = clima_->temperaturaExterior[mes];
    // The names below are matched to the radiation columns by position, so both lists must keep
    // the same order and length.
    for (std::size_t c = 0; c < kColumnasRadiacion.size(); ++c) {
      // The model's surface names in the order of the hourly tags.
      static constexpr std::string_view kSuperficie[] = {"Norte", "NE",    "Este", "SE",   "Sur",
                                                         "SO",    "Oeste", "NO",   "Techo"};
      // A surface the climate lacks gets zero. In a 744-hour month, 74.4 kWh/m² becomes 100 W/m².
      const auto it = clima_->irradiacion.find(kSuperficie[c]);
      // kWh/m² in the month to its mean irradiance, W/m².
      f.radiacion[c] = it == clima_->irradiacion.end() ? 0.0 : it->second[mes] * 1000.0 / horasMes[mes];
    }
  }

  // Rebuilds a building type's text from the keys: "12h" and "alta" give "Intensidad Alta - 12h".
  // An intensity other than "baja" or "alta" counts as medium, and any residential type would do,
  // as all three share their calendars.
  const std::string tipo = argumentos.tipoCalendarioHoras == "Residencial"
                               ? std::string("Bloque de Viviendas")
                               : "Intensidad " +
                                     std::string(argumentos.tipoCalendarioIntensidad == "baja"   ? "Baja"
                                                 : argumentos.tipoCalendarioIntensidad == "alta" ? "Alta"
                                                                                                 : "Media") +
                                     " - " + argumentos.tipoCalendarioHoras;
  // Tested here so that an unknown hours key gets its own message; nombreCalendario below would
  // throw for the same text.
  const std::optional<Perfil> perfil = tryPerfilDeUso(tipo);
  if (!perfil) throw core::UserDataError("No hay calendarios para el perfil «" + argumentos.tipoCalendarioHoras + "»");
  auto valores = [&](TipoCalendario k) -> const std::vector<double>* {
    const Calendario* c = calendarios.get(nombreCalendario(tipo, k));
    return c ? &c->valores : nullptr;
  };
  const auto* ilum = valores(TipoCalendario::Iluminacion);
  const auto* equipos = valores(TipoCalendario::Equipos);
  const auto* ocupacion = valores(TipoCalendario::OcupacionSensible);
  // A missing calendar or an hour past its end counts as no load.
  auto en = [](const std::vector<double>* v, std::size_t hora) { return v && hora < v->size() ? (*v)[hora] : 0.0; };
  cargasInternas_.resize(horasSimuladas);
  for (std::size_t h = 0; h < horasSimuladas; ++h) {
    // The warm-up month repeats December's last days of the year.
    const std::size_t hora = h < horasCalentamiento ? h + 8760 - horasCalentamiento : h - horasCalentamiento;
    // In W: 100 m² with 10 W/m² of lighting, everything at full use, gives 100 × (10 + 4 + 3) =
    // 1700 W.
    cargasInternas_[h] = argumentos.A_use * (argumentos.potenciaEspecificaIluminacion * en(ilum, hora) +
                                             kEquiposM2 * en(equipos, hora) + kOcupacionM2 * en(ocupacion, hora));
  }
}

std::vector<double> MotorHorarioProvisional::getTemperaturasMedias() {
  return std::vector<double>(clima_->temperaturaExterior.begin(), clima_->temperaturaExterior.end());
}

void MotorHorarioProvisional::inicializaParametrosCalculados() {
  const ElementosMotorHorario& e = entradas.elementos;
  // Assigned, not added, so a repeated call starts afresh. At 0.5 air changes an hour, 250 m³ add
  // about 0.336 × 0.5 × 250 = 42 W/K.
  H_ = entradas.H_tb + kRhoCpAire * entradas.tasaVentilacion * argumentos_.volumen;
  for (std::size_t i = 0; i < e.size(); ++i) {
    // Elements against another building or inside see no outdoor air.
    if (e.TypeSub_eli[i] == "AD" || e.Or_eli[i] == "Partición Interior") continue;
    // Inner film, construction and outer film in series: 1/8 + 2 + 1/25 = 2.165 m²K/W, so 10 m²
    // lose about 4.6 W/K.
    const double R = e.R_c_eli[i] + 1.0 / (e.h_ci_eli[i] + e.h_ri_eli[i]) + 1.0 / (e.h_ce_eli[i] + e.h_re_eli[i]);
    if (R > 0.0) H_ += e.A_eli[i] / R;
  }
}

// One row per element, in the order of Or_eli, which calcula relies on when it indexes rows by
// element. An orientation without a radiation column keeps a row of zeros.
std::vector<std::vector<double>> MotorHorarioProvisional::getTablaRadiacionIndidente(
    const TablaClima& tabla, const std::vector<std::string>& Or_eli) {
  std::vector<std::vector<double>> r;
  r.reserve(Or_eli.size());
  for (const std::string& o : Or_eli) {
    std::vector<double>& fila = r.emplace_back(tabla.size(), 0.0);
    if (const auto c = columnaRadiacion(o))
      for (std::size_t h = 0; h < tabla.size(); ++h) fila[h] = tabla[h].radiacion[*c];
  }
  return r;
}

// A steady balance: each hour stands alone and no heat is stored between hours. H_ must have been
// computed before.
void MotorHorarioProvisional::calcula(const core::Value&) {
  const ElementosMotorHorario& e = entradas.elementos;
  double calefaccionWh = 0.0;
  double refrigeracionWh = 0.0;
  // Warm-up hours are left out, so the sums cover the year only.
  for (std::size_t h = horasCalentamiento; h < tabla_.size(); ++h) {
    double solar = 0.0;
    for (std::size_t i = 0; i < e.size(); ++i) {
      const double I = i < entradas.tablaRadiacionIncidente.size() && h < entradas.tablaRadiacionIncidente[i].size()
                           ? entradas.tablaRadiacionIncidente[i][h]
                           : 0.0;
      if (I == 0.0) continue;
      // Without a factor for this element and hour the sun passes unreduced. Only class "F" uses
      // it.
      const double tau = i < entradas.modificacionTauSol.size() && h < entradas.modificacionTauSol[i].size()
                             ? entradas.modificacionTauSol[i][h]
                             : 1.0;
      if (e.TypeClass_eli[i] == "F") {
        solar += e.A_eli[i] * e.g_w_eli[i] * tau * I;
      } else {
        // The absorbed share that reaches inside through the element's resistance.
        const double R = e.R_c_eli[i] + 1.0 / (e.h_ci_eli[i] + e.h_ri_eli[i]) + 1.0 / (e.h_ce_eli[i] + e.h_re_eli[i]);
        // With 10 m², absorptance 0.6, 500 W/m², an outer film of 25 and R = 2.165, about 55 W
        // reach inside.
        solar += e.A_eli[i] * e.a_sol_eli[i] * I / (e.h_ce_eli[i] + e.h_re_eli[i]) / R;
      }
    }
    const double ganancias = cargasInternas_[h] + solar;
    const double te = tabla_[h].temperaturaExterior;
    // With H_ = 200 W/K, 10 °C outside and 500 W of gains, heating needs 200 × 10 - 500 = 1500 W,
    // while the cooling figure is -2500 W and adds nothing.
    const double calor = H_ * (kConsignaCalefaccion - te) - ganancias;
    const double frio = ganancias - H_ * (kConsignaRefrigeracion - te);
    // Steps last one hour, so watts add up directly as Wh.
    if (calor > 0.0) calefaccionWh += std::min(calor, entradas.Phi_H_nd_max);
    // The cooling limit is given as a negative power: -5000 caps the hour at 5000 W.
    if (frio > 0.0) refrigeracionWh += std::min(frio, -entradas.Phi_C_nd_max);
  }
  ddaBrutaCal_ = calefaccionWh / 1000.0 / argumentos_.A_use;
  // Cooling is reported with a negative sign, in kWh/m²: 2,000,000 Wh over 100 m² gives -20.
  ddaBrutaRef_ = -refrigeracionWh / 1000.0 / argumentos_.A_use;
}

std::unique_ptr<MotorHorario> FabricaMotorHorarioProvisional::crea(const ArgumentosMotorHorario& argumentos) {
  // Each call makes a new engine over climates and calendars that live until the program ends, so
  // its pointers stay valid. The first call also builds them and can fail on climate data.
  return std::make_unique<MotorHorarioProvisional>(argumentos, climasProvisionales(), calendariosProvisionales());
}

}  // namespace iso52016
