// The host's rating of a building, approximated by a monthly energy balance on the code's reference
// climates: envelope losses and solar and internal gains give the demands, the installations'
// seasonal efficiencies the final energy (with the electricity of a tertiary building's lighting,
// fans, pumps, cooling towers and primary air), the 2016 official conversion factors the primary
// energy and emissions, and a public rating scale the letters. It stands in for the host's own hourly calculation: its
// figures have the host's meaning and order of magnitude, not its values.
#include "tarvo/standin/calificacion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/standin/clima_mensual.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// ---------------------------------------------------------------------------------------------
// Constants of the approximation

// The three thermal services, in the order the host's installation rows give them.
enum Servicio { kACS = 0, kCal = 1, kRef = 2 };

// Energy carriers with the 2016 official conversion factors for Spain (final to non-renewable and
// total primary energy, kWh/kWh; emissions, kg CO2/kWh). The host has no factors of its own for
// biofuel; it is taken here as densified biomass.
struct Combustible {
  const char* nombre;  // the host's fuel name
  const char* codigo;  // the code the host's per-fuel results are named with
  double fpNoRen;
  double fpTotal;
  double co2;
};
constexpr std::array<Combustible, 8> kCombustibles{{
    {"Gas Natural", "GasNatural", 1.190, 1.195, 0.252},
    {"Gasóleo-C", "Gasoil", 1.179, 1.182, 0.311},
    {"Electricidad", "Electricidad", 1.954, 2.368, 0.331},
    {"GLP", "GLP", 1.201, 1.204, 0.254},
    {"Carbón", "Carbon", 1.082, 1.084, 0.472},
    {"Biocarburante", "Biocarburante", 0.085, 1.113, 0.018},
    {"Biomasa/Renovable", "BiomasaNoDens", 0.034, 1.037, 0.018},
    {"BiomasaDens", "BiomasaDens", 0.085, 1.113, 0.018},
}};
constexpr std::size_t kGasNatural = 0;
constexpr std::size_t kElectricidad = 2;
// Electricity generated off the peninsula (islands, Ceuta and Melilla) carries the 2016 factors of
// the non-peninsular systems taken together.
constexpr Combustible kElectricidadExtrapeninsular{"Electricidad", "Electricidad", 2.937, 3.012, 0.833};

// The services of the per-fuel final energy, as the host names them ("enFinal<servicio>_<codigo>").
constexpr std::array<const char*, 8> kServiciosFinal{"ACS",  "Cal",          "Ref",    "Contrib",
                                                     "Ilum", "Ventiladores", "Bombas", "TorresRef"};
enum ServicioFinal { kFinACS, kFinCal, kFinRef, kFinContrib, kFinIlum, kFinVentiladores, kFinBombas, kFinTorresRef };

// The winter letters of the HE1 zone, as the reference climates name them.
constexpr std::array<const char*, 6> kLetrasInvierno{"alpha", "A", "B", "C", "D", "E"};
// Mains-water temperature by winter letter (°C), a yearly mean: rounded figures of the Spanish
// climates. The reference climates carry the air's temperature only.
constexpr std::array<double, 6> kTemperaturaRed{18.0, 16.0, 15.0, 13.0, 12.0, 10.0};
// Days of each month of the reference climates' year (2007, not a leap year).
constexpr std::array<double, 12> kDiasMes{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double kConsignaCalefaccion = 20.0;    // °C
constexpr double kConsignaRefrigeracion = 25.0;  // °C
constexpr double kTemperaturaACS = 60.0;         // °C
// Internal heat capacity per m² of useful floor by the inertia of the interior partitions, Wh/m²K:
// ISO 13790's light, medium and heavy classes (110 000, 165 000 and 260 000 J/m²K).
constexpr double kCapacidadLigera = 110000.0 / 3600.0;
constexpr double kCapacidadMedia = 165000.0 / 3600.0;
constexpr double kCapacidadPesada = 260000.0 / 3600.0;
// The utilisation factor's parameter a = a0 + τ/τ0 of ISO 13790's monthly method (τ in hours).
constexpr double kA0 = 1.0;
constexpr double kTau0 = 15.0;

// Transmittances of the reference building by winter letter (W/m²K): the 2006 building code's limit
// values for facades, roofs and floors and a window of the period.
struct ReferenciaU {
  double fachada;
  double cubierta;
  double suelo;
  double hueco;
};
constexpr std::array<ReferenciaU, 6> kReferenciaU{{
    {0.94, 0.50, 0.53, 5.7},
    {0.94, 0.50, 0.53, 5.7},
    {0.82, 0.45, 0.52, 5.7},
    {0.73, 0.41, 0.50, 4.4},
    {0.66, 0.38, 0.49, 3.5},
    {0.57, 0.35, 0.48, 3.1},
}};
// Glass solar factor and frame share of the reference windows.
constexpr double kReferenciaG = 0.65;
constexpr double kReferenciaMarco = 0.25;
// Lighting power density of the reference tertiary building (W/m²).
constexpr double kReferenciaIluminacion = 10.0;

// Systems assumed for a demand no installation covers (and the reference building's systems): a
// natural-gas boiler for heating and hot water, an electric chiller for cooling. Efficiencies in %.
constexpr double kRendimientoDefectoCalor = 92.0;
constexpr double kRendimientoDefectoFrio = 260.0;

// Mean internal gains of a dwelling (W/m², all hours) and of a tertiary use during its working hours
// by intensity (W/m², occupants and equipment; lighting comes from the lighting installations).
constexpr double kCargaInternaResidencial = 4.4;
constexpr double kCargaInternaBaja = 6.0;
constexpr double kCargaInternaMedia = 11.0;
constexpr double kCargaInternaAlta = 16.0;

// Water: litres per person and day, and persons per m² of a dwelling, when the general data give no
// daily hot-water consumption.
constexpr double kLitrosPersona = 28.0;
constexpr double kM2Persona = 30.0;

// Heat capacity of air (Wh/m³K) and of water (kWh/litre·K).
constexpr double kCapacidadAire = 0.34;
constexpr double kCapacidadAgua = 4.18 / 3600.0;

// Specific power of a primary-air unit's fans, supply and extract together, W per m³/h of its flow:
// 1500 W per m³/s, a usual figure within the fan-power classes of EN 13779 (recalled, not looked
// up), and 300 W per m³/s more for a unit with heat recovery, the allowance that standard gives for
// the recovery section's pressure drop.
constexpr double kPotenciaEspecificaAire = 1500.0 / 3600.0;
constexpr double kPotenciaEspecificaRecuperador = 300.0 / 3600.0;

// ---------------------------------------------------------------------------------------------
// Reading host values: numbers travel as texts (point or comma) or as numbers, texts as cp1252 bytes
// or decoded texts.

std::string texto(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : std::string(); }

std::optional<double> numero(const Value& v) {
  std::optional<double> d;
  if (v.isInt() || v.isReal())
    d = v.asReal();
  else if (v.isText() || v.isBytes())
    d = core::num::parseDecimal(texto(v));
  if (d && !std::isfinite(*d)) return std::nullopt;
  return d;
}

const Value* item(const Value& seq, std::size_t i) {
  if (!seq.isList() && !seq.isTuple()) return nullptr;
  const core::List& items = seq.items();
  return i < items.size() ? &items[i] : nullptr;
}

std::optional<double> numeroEn(const Value& seq, std::size_t i) {
  const Value* v = item(seq, i);
  return v ? numero(*v) : std::nullopt;
}

std::string textoEn(const Value& seq, std::size_t i) {
  const Value* v = item(seq, i);
  return v ? texto(*v) : std::string();
}

const Value& atributo(const core::HostObject& o, std::string_view name) {
  static const Value nulo;
  return o.has(name) ? o.get(name) : nulo;
}

// ---------------------------------------------------------------------------------------------
// Data read within a range: a value the rating cannot take is a user-data error naming the row and
// the datum, never replaced by a default nor counted as zero.

// The values a datum may take: above `minimo` (or from it, when `minimoIncluido`) up to `maximo`.
struct Rango {
  double minimo;
  bool minimoIncluido;
  double maximo = std::numeric_limits<double>::infinity();
};

// A seasonal efficiency, %: above 0 and at most 1000, a seasonal performance factor of 10, beyond
// what any heat pump or chiller reaches over a season (about 5 heating and 8 to 9 cooling at best,
// figures recalled, not looked up). The bundled samples give 85 to 448 %.
constexpr Rango kRangoRendimiento{.minimo = 0.0, .minimoIncluido = false, .maximo = 1000.0};
// A hot-water tank's working temperatures, °C: liquid water in a vented tank, above freezing and at
// most boiling, as the model's known tanks take them. The bundled samples give 45 to 80 °C.
constexpr Rango kRangoTemperaturaDeposito{.minimo = 0.0, .minimoIncluido = false, .maximo = 100.0};
// A tank's UA, W/K (every tank of its multiplier): a tank loses heat or, at 0, none; never gains it.
// The bundled samples give 1.5 to 4.7 W/K.
constexpr Rango kRangoUADeposito{.minimo = 0.0, .minimoIncluido = true};
// The share of the extracted air's heat a recovery gives back, %.
constexpr Rango kRangoRecuperador{.minimo = 0.0, .minimoIncluido = true, .maximo = 100.0};

std::string cifraLimite(double x) { return x == std::floor(x) ? core::num::fixed(x, 0) : core::num::pyStr(x); }

std::string requisito(const Rango& r) {
  std::string t =
      "debe ser un número mayor " + std::string(r.minimoIncluido ? "o igual " : "") + "que " + cifraLimite(r.minimo);
  if (std::isfinite(r.maximo)) t += " y no mayor que " + cifraLimite(r.maximo);
  return t;
}

// A host value that holds no datum: none, an empty text, or the "None" a value never given is
// written as.
bool ausente(const Value& v) {
  if (v.isNull()) return true;
  if (!v.isText() && !v.isBytes()) return false;
  const std::string t = texto(v);
  return t.find_first_not_of(" \t") == std::string::npos || t == "None";
}

// The number `v` gives for the datum `etiqueta` of `deQuien` ("del generador «Caldera»"), or
// nullopt when it gives none (no cell, or an absent value). Anything else must be a finite number
// within `rango`: otherwise a user-data error naming the row and the datum.
std::optional<double> datoEnRango(const Value* v, const Rango& rango, const std::string& etiqueta,
                                  const std::string& deQuien) {
  if (!v || ausente(*v)) return std::nullopt;
  std::optional<double> d;
  std::string escrito;
  if (v->isNumber()) {
    d = v->asReal();
    escrito = v->isReal() ? core::num::pyStr(*d) : core::num::pyStr(v->asInt());
  } else if (v->isText() || v->isBytes()) {
    escrito = "«" + texto(*v) + "»";
    d = core::num::parseDecimal(texto(*v));
  } else {
    escrito = "un valor que no es un número";
  }
  if (d && std::isfinite(*d) && (rango.minimoIncluido ? *d >= rango.minimo : *d > rango.minimo) && *d <= rango.maximo)
    return d;
  throw core::UserDataError("El dato «" + etiqueta + "» " + deQuien + " es " + escrito + " y " + requisito(rango) +
                            ".");
}

// ---------------------------------------------------------------------------------------------
// The building as the calculation sees it

struct Opaco {
  std::string nombre;
  std::string tipo;
  std::string orientacion;
  std::string contacto;
  double superficie = 0.0;  // gross, m²
  double superficieNeta = 0.0;
  double U = 0.0;
  // Share of the indoor-outdoor temperature difference across the element: none against another
  // heated building, half towards unheated spaces. Ground floors carry an equivalent U already.
  double b = 1.0;
};

struct Hueco {
  std::string nombre;
  std::string orientacion;
  std::string cerramiento;
  double superficie = 0.0;
  double U = 0.0;
  double gVidrio = 0.0;
  double fraccionMarco = 0.0;
  double fsInvierno = 1.0;
  double fsVerano = 1.0;
};

struct Puente {
  std::string nombre;
  std::string tipo;
  std::string cerramiento;
  double psi = 0.0;
  double longitud = 0.0;
};

struct Generador {
  std::string nombre;
  std::array<bool, 3> cubre{};
  std::array<std::optional<double>, 3> cobertura{};  // share of the service, 0-1, when the row gives one
  std::array<double, 3> rendimiento{};               // seasonal efficiency, %
  std::size_t combustible = kGasNatural;
  double perdidasDeposito = 0.0;  // kWh/year
};

struct Contribucion {
  std::array<double, 3> porcentaje{};       // renewable share of each service's demand, %
  std::array<double, 3> calorRecuperado{};  // kWh/year
  double electricidadGenerada = 0.0;        // kWh/year
  double consumo = 0.0;                     // kWh/year of its own fuel
  std::size_t combustible = kElectricidad;
};

struct Iluminacion {
  double potencia = 0.0;  // W
  double fraccionRegulada = 0.0;
};

struct AirePrimario {
  double caudal = 0.0;  // m³/h
  bool tieneRecuperador = false;
  double rendimientoRecuperador = 0.0;  // share of the heat of the extracted air given back, 0-1
};

struct Edificio {
  bool terciario = false;
  std::string programa;
  std::string tipoEdificio;
  std::string perfilDeUso;
  std::string provincia;
  std::string zonaHE1;
  std::string zonaHE4;
  std::string inercia;
  std::size_t invierno = 4;
  std::size_t verano = 2;
  bool extrapeninsular = false;
  const ClimaMensual* clima = nullptr;  // the zone's reference climate, read once for the program's life
  bool existente = true;
  double superficie = 0.0;
  double altura = 2.7;
  double plantas = 1.0;
  double litrosACS = 0.0;
  double renovaciones = 0.63;
  double horasUso = 8760.0;  // hours per year the building is in use
  double cargaInterna = kCargaInternaResidencial;
  std::vector<Opaco> opacos;
  std::vector<Hueco> huecos;
  std::vector<Puente> puentes;
  std::vector<Generador> generadores;
  std::vector<Contribucion> contribuciones;
  std::vector<Iluminacion> iluminacion;
  std::vector<AirePrimario> airePrimario;
  // Yearly electricity of the fans, pumps and cooling towers, kWh, by the service of the final
  // energy it is counted in.
  std::array<double, kServiciosFinal.size()> consumoAuxiliar{};
};

struct Lectura {
  Edificio edificio;
  std::vector<std::string> problemas;  // each makes the building unrateable
};

std::optional<std::size_t> indiceCombustible(const std::string& nombre) {
  for (std::size_t i = 0; i < kCombustibles.size(); ++i)
    if (nombre == kCombustibles[i].nombre || nombre == kCombustibles[i].codigo) return i;
  return std::nullopt;
}

// "D3", "alpha2", "α1": the winter letter and the summer digit.
bool leerZona(const std::string& zona, Edificio& e) {
  std::string_view z = zona;
  std::size_t letra;
  if (z.starts_with("alpha")) {
    letra = 0;
    z.remove_prefix(5);
  } else if (z.starts_with("α")) {
    letra = 0;
    z.remove_prefix(std::string_view("α").size());
  } else if (!z.empty() && z[0] >= 'A' && z[0] <= 'E') {
    letra = static_cast<std::size_t>(z[0] - 'A') + 1;
    z.remove_prefix(1);
  } else {
    return false;
  }
  if (z.size() != 1 || z[0] < '1' || z[0] > '4') return false;
  e.invierno = letra;
  e.verano = static_cast<std::size_t>(z[0] - '1');
  return true;
}

// "Intensidad Media - 12h": the intensity sets the internal gains, the hours the yearly use (five
// days a week, every day for round-the-clock uses).
void leerPerfil(const std::string& perfil, Edificio& e) {
  e.cargaInterna = kCargaInternaMedia;
  if (perfil.find("Baja") != std::string::npos) e.cargaInterna = kCargaInternaBaja;
  if (perfil.find("Alta") != std::string::npos) e.cargaInterna = kCargaInternaAlta;
  double horasDia = 12.0;
  for (int h : {24, 16, 12, 8}) {
    if (perfil.find(std::to_string(h) + "h") != std::string::npos) {
      horasDia = h;
      break;
    }
  }
  e.horasUso = horasDia >= 24.0 ? 8760.0 : horasDia * 260.0;
}

void leerDatosGenerales(const Value& dg, Lectura& l) {
  Edificio& e = l.edificio;
  if (!dg.isList() && !dg.isTuple()) {
    l.problemas.push_back("Faltan los datos generales del edificio.");
    return;
  }
  e.provincia = textoEn(dg, 2);
  e.zonaHE1 = textoEn(dg, 4);
  e.zonaHE4 = textoEn(dg, 5);
  if (!leerZona(e.zonaHE1, e)) {
    l.problemas.push_back("La zona climática HE1 («" + e.zonaHE1 + "») no es válida.");
  } else {
    // A zone the data hold no climate for cannot be rated: no other zone's climate stands in for it.
    // A project in Las Palmas or Santa Cruz de Tenerife reads the Canary Islands' climate of its zone.
    try {
      e.clima = &climaMensual(std::string(kLetrasInvierno[e.invierno]) + std::to_string(e.verano + 1), e.provincia);
    } catch (const core::UserDataError& error) {
      l.problemas.push_back(std::string(error.what()) + ".");
    }
  }
  auto superficie = numeroEn(dg, 6);
  if (!superficie || *superficie <= 0.0)
    l.problemas.push_back("Falta la superficie útil del edificio.");
  else
    e.superficie = *superficie;
  if (auto h = numeroEn(dg, 7); h && *h > 0.0) e.altura = *h;
  if (auto p = numeroEn(dg, 8); p && *p > 0.0) e.plantas = *p;
  e.inercia = textoEn(dg, 10);
  if (const Value* ext = item(dg, 11)) e.extrapeninsular = ext->truthy();
  if (e.terciario) {
    e.perfilDeUso = textoEn(dg, 1);
    e.tipoEdificio = textoEn(dg, 20);
    leerPerfil(e.perfilDeUso, e);
    e.renovaciones = 0.8;
  } else {
    e.tipoEdificio = textoEn(dg, 1);
  }
  if (auto n = numeroEn(dg, 16); n && *n >= 0.0) e.renovaciones = *n;
  if (auto litros = numeroEn(dg, 9); litros && *litros >= 0.0)
    e.litrosACS = *litros;
  else if (!e.terciario)
    e.litrosACS = kLitrosPersona * std::clamp(e.superficie / kM2Persona, 1.5, 6.0);
}

void leerCerramientos(const Value& filas, Lectura& l) {
  if (!filas.isList() && !filas.isTuple()) return;
  std::size_t n = 0;
  for (const Value& fila : filas.items()) {
    ++n;
    const std::string donde = "El cerramiento " + std::to_string(n);
    if (!fila.isList() && !fila.isTuple()) {
      l.problemas.push_back(donde + " no es una fila de cerramiento.");
      continue;
    }
    Opaco o;
    o.nombre = textoEn(fila, 0);
    o.tipo = textoEn(fila, 1);
    o.orientacion = textoEn(fila, 5);
    o.contacto = fila.items().empty() ? std::string() : texto(fila.items().back());
    const std::string quien = donde + (o.nombre.empty() ? "" : " («" + o.nombre + "»)");
    if (o.contacto == "edificio")
      o.b = 0.0;
    else if (o.tipo == "Partición Interior")
      o.b = 0.5;
    auto superficie = numeroEn(fila, 2);
    if (!superficie || *superficie < 0.0) {
      l.problemas.push_back(quien + " no tiene una superficie válida.");
      continue;
    }
    o.superficie = o.superficieNeta = *superficie;
    auto U = numeroEn(fila, 3);
    if (o.b > 0.0 && (!U || *U < 0.0)) {
      l.problemas.push_back(quien + " no tiene una transmitancia válida.");
      continue;
    }
    o.U = U.value_or(0.0);
    if (o.orientacion.empty() && o.tipo == "Cubierta") o.orientacion = "Techo";
    l.edificio.opacos.push_back(std::move(o));
  }
}

void leerHuecos(const Value& objetos, Lectura& l) {
  if (!objetos.isList() && !objetos.isTuple()) return;
  std::size_t n = 0;
  for (const Value& v : objetos.items()) {
    ++n;
    std::string quien = "El hueco " + std::to_string(n);
    if (!v.isObject()) {
      l.problemas.push_back(quien + " no es un hueco.");
      continue;
    }
    const core::HostObject& o = v.object();
    Hueco h;
    h.nombre = texto(atributo(o, "descripcion"));
    if (!h.nombre.empty()) quien += " («" + h.nombre + "»)";
    h.orientacion = texto(atributo(o, "orientacion"));
    h.cerramiento = texto(atributo(o, "cerramientoAsociado"));
    auto superficie = numero(atributo(o, "superficie"));
    auto marco = numero(atributo(o, "porcMarco"));
    if (!superficie || *superficie < 0.0 || !marco || *marco < 0.0) {
      l.problemas.push_back(quien + " no tiene superficie o porcentaje de marco válidos.");
      continue;
    }
    h.superficie = *superficie;
    h.fraccionMarco = std::min(*marco, 100.0) / 100.0;
    auto uVidrio = numero(atributo(o, "Uvidrio"));
    auto gVidrio = numero(atributo(o, "Gvidrio"));
    if (!uVidrio) uVidrio = numero(atributo(o, "UvidrioConocido"));
    if (!gVidrio) gVidrio = numero(atributo(o, "GvidrioConocido"));
    auto uMarco = numero(atributo(o, "Umarco"));
    if (!uMarco) uMarco = numero(atributo(o, "UmarcoConocido"));
    const bool hayVidrio = h.fraccionMarco < 1.0;
    if ((hayVidrio && (!uVidrio || !gVidrio)) || (h.fraccionMarco > 0.0 && !uMarco)) {
      l.problemas.push_back(quien + " no tiene transmitancias o factor solar válidos.");
      continue;
    }
    const double uv = hayVidrio ? *uVidrio : 0.0;
    const double um = h.fraccionMarco > 0.0 ? *uMarco : 0.0;
    h.U = (1.0 - h.fraccionMarco) * uv + h.fraccionMarco * um;
    h.gVidrio = hayVidrio ? std::clamp(*gVidrio, 0.0, 1.0) : 0.0;
    h.fsInvierno = numero(atributo(o, "correctorFSInvierno")).value_or(1.0);
    h.fsVerano = numero(atributo(o, "correctorFSVerano")).value_or(1.0);
    l.edificio.huecos.push_back(std::move(h));
  }
}

void leerPuentes(const Value& filas, Lectura& l) {
  if (!filas.isList() && !filas.isTuple()) return;
  std::size_t n = 0;
  for (const Value& fila : filas.items()) {
    ++n;
    Puente p;
    p.nombre = textoEn(fila, 0);
    p.tipo = textoEn(fila, 2);
    p.cerramiento = textoEn(fila, 7);
    auto psi = numeroEn(fila, 3);
    auto longitud = numeroEn(fila, 4);
    if (!psi || !longitud || *longitud < 0.0) {
      l.problemas.push_back("El puente térmico " + std::to_string(n) +
                            (p.nombre.empty() ? "" : " («" + p.nombre + "»)") +
                            " no tiene transmitancia lineal o longitud válidas.");
      continue;
    }
    p.psi = *psi;
    p.longitud = *longitud;
    l.edificio.puentes.push_back(std::move(p));
  }
}

// The labels of a generator's seasonal efficiencies, by service.
constexpr std::array<const char*, 3> kEtiquetaRendimiento{"Rendimiento estacional de ACS (%)",
                                                          "Rendimiento estacional de calefacción (%)",
                                                          "Rendimiento estacional de refrigeración (%)"};

// Efficiency (%) of a generator whose row gives none for a service it covers.
double rendimientoDefecto(const std::string& tipo, std::size_t combustible, Servicio s) {
  const bool variable = tipo.find("Variable") != std::string::npos;
  if (tipo.starts_with("Bomba de Calor")) return s == kRef ? (variable ? 270.0 : 220.0) : (variable ? 300.0 : 250.0);
  if (tipo.starts_with("Maquina") || tipo.starts_with("Máquina")) return variable ? 270.0 : 220.0;
  if (tipo == "Caldera Condensación") return 95.0;
  if (tipo == "Caldera Baja Temperatura") return 90.0;
  if (tipo == "Caldera Estándar") return 85.0;
  if (combustible == kElectricidad) return s == kRef ? kRendimientoDefectoFrio : 100.0;
  return 85.0;
}

// Standing losses of a hot-water tank (kWh/year) from its row: its uA (W/K, every tank of the
// multiplier included) at position 4, at the mean of its two working temperatures (positions 2 and
// 3), all year. A tank without one of the three loses nothing; one out of its range is a user-data
// error naming the tank `deQuien`.
double perdidasDeposito(const Value& deposito, const std::string& deQuien) {
  if (!deposito.isList() || deposito.items().size() < 5 || !deposito.items()[0].truthy()) return 0.0;
  auto alta =
      datoEnRango(item(deposito, 2), kRangoTemperaturaDeposito, "Temperatura alta de acumulación (ºC)", deQuien);
  auto baja =
      datoEnRango(item(deposito, 3), kRangoTemperaturaDeposito, "Temperatura baja de acumulación (ºC)", deQuien);
  auto uA = datoEnRango(item(deposito, 4), kRangoUADeposito, "UA del depósito (W/K)", deQuien);
  if (!alta || !baja || !uA) return 0.0;
  return std::max(0.0, *uA * ((*alta + *baja) / 2.0 - kConsignaCalefaccion)) * 8760.0 / 1000.0;
}

// The six generator groups and the services each covers.
constexpr std::array<std::array<bool, 3>, 6> kServiciosGrupo{{
    {true, false, false},
    {false, true, false},
    {false, false, true},
    {false, true, true},
    {true, true, false},
    {true, true, true},
}};

// The installation groups of a tertiary building read beyond generators, contributions and lighting,
// and the few positions of their rows the rating needs. The model's row tables write these rows,
// but the host side is built beneath the model and cannot reach them: the positions are kept here.
// Fans, pumps and cooling towers give their yearly consumption (kWh, a text) at position 2; primary
// air its flow (m³/h, a text) at 2, whether it recovers heat at 3 and the recovery's efficiency (%)
// at 4.
constexpr std::size_t kGrupoAirePrimario = 8;
constexpr std::size_t kPosicionConsumoEquipo = 2;
constexpr std::size_t kPosicionCaudal = 2, kPosicionTieneRecuperador = 3, kPosicionRendimientoRecuperador = 4;
struct GrupoEquipos {
  std::size_t grupo;
  ServicioFinal servicio;
  const char* quien;  // how a message names one of them
};
constexpr std::array<GrupoEquipos, 3> kGruposEquipos{{
    {9, kFinVentiladores, "El ventilador"},
    {10, kFinBombas, "La bomba"},
    {11, kFinTorresRef, "La torre de refrigeración"},
}};

// Fans, pumps and cooling towers: their yearly consumption goes whole to its service.
void leerEquipos(const core::List& g, Lectura& l) {
  for (const GrupoEquipos& grupo : kGruposEquipos) {
    if (g.size() <= grupo.grupo || (!g[grupo.grupo].isList() && !g[grupo.grupo].isTuple())) continue;
    for (const Value& fila : g[grupo.grupo].items()) {
      auto consumo = numeroEn(fila, kPosicionConsumoEquipo);
      if (!consumo || *consumo < 0.0) {
        l.problemas.push_back(std::string(grupo.quien) + " «" + textoEn(fila, 0) +
                              "» no tiene un consumo anual válido.");
        continue;
      }
      l.edificio.consumoAuxiliar[grupo.servicio] += *consumo;
    }
  }
}

void leerAirePrimario(const core::List& g, Lectura& l) {
  if (g.size() <= kGrupoAirePrimario || (!g[kGrupoAirePrimario].isList() && !g[kGrupoAirePrimario].isTuple())) return;
  for (const Value& fila : g[kGrupoAirePrimario].items()) {
    const std::string nombre = textoEn(fila, 0);
    const std::string quien = "El aire primario «" + nombre + "»";
    AirePrimario a;
    auto caudal = numeroEn(fila, kPosicionCaudal);
    if (!caudal || *caudal < 0.0) {
      l.problemas.push_back(quien + " no tiene un caudal válido.");
      continue;
    }
    a.caudal = *caudal;
    if (const Value* recupera = item(fila, kPosicionTieneRecuperador); recupera && recupera->truthy()) {
      std::optional<double> rendimiento;
      try {
        rendimiento = datoEnRango(item(fila, kPosicionRendimientoRecuperador), kRangoRecuperador,
                                  "Rendimiento estacional del recuperador (%)", "del aire primario «" + nombre + "»");
      } catch (const core::UserDataError& error) {
        l.problemas.push_back(error.what());
        continue;
      }
      if (!rendimiento) {
        l.problemas.push_back(quien + " no tiene un rendimiento del recuperador válido.");
        continue;
      }
      a.tieneRecuperador = true;
      a.rendimientoRecuperador = *rendimiento / 100.0;
    }
    l.edificio.airePrimario.push_back(a);
  }
}

void leerInstalaciones(const Value& grupos, Lectura& l) {
  if (!grupos.isList() && !grupos.isTuple()) return;
  const core::List& g = grupos.items();
  for (std::size_t grupo = 0; grupo < std::min<std::size_t>(6, g.size()); ++grupo) {
    if (!g[grupo].isList() && !g[grupo].isTuple()) continue;
    for (const Value& fila : g[grupo].items()) {
      Generador gen;
      gen.nombre = textoEn(fila, 0);
      gen.cubre = kServiciosGrupo[grupo];
      const std::string quien = "El generador «" + gen.nombre + "»";
      const std::string nombreCombustible = textoEn(fila, 4);
      auto combustible = indiceCombustible(nombreCombustible);
      if (!combustible) {
        l.problemas.push_back(quien + " usa un combustible desconocido («" + nombreCombustible + "»).");
        continue;
      }
      gen.combustible = *combustible;
      const std::string tipo = textoEn(fila, 3);
      const Value* rendimientos = item(fila, 2);
      const Value* coberturas = item(fila, 5);
      const std::string deQuien = "del generador «" + gen.nombre + "»";
      try {
        for (Servicio s : {kACS, kCal, kRef}) {
          if (!gen.cubre[s]) continue;
          // A row that gives no efficiency for a service it covers is rated with its type's usual one.
          auto r = datoEnRango(rendimientos ? item(*rendimientos, s) : nullptr, kRangoRendimiento,
                               kEtiquetaRendimiento[s], deQuien);
          gen.rendimiento[s] = r ? *r : rendimientoDefecto(tipo, gen.combustible, s);
          if (const Value* entrada = coberturas ? item(*coberturas, s) : nullptr) {
            if (auto p = numeroEn(*entrada, 1); p && *p > 0.0) gen.cobertura[s] = std::min(*p, 100.0) / 100.0;
          }
        }
        if (gen.cubre[kACS]) {
          if (const Value* deposito = item(fila, 8); deposito && fila.items().size() >= 10)
            gen.perdidasDeposito = perdidasDeposito(*deposito, "del depósito " + deQuien);
        }
      } catch (const core::UserDataError& error) {
        l.problemas.push_back(error.what());
        continue;
      }
      l.edificio.generadores.push_back(std::move(gen));
    }
  }
  if (g.size() > 6 && (g[6].isList() || g[6].isTuple())) {
    for (const Value& fila : g[6].items()) {
      Contribucion c;
      const Value* flags = item(fila, 4);
      const bool renovable = flags && item(*flags, 0) && item(*flags, 0)->truthy();
      const bool electrica = flags && item(*flags, 1) && item(*flags, 1)->truthy();
      if (const Value* porc = item(fila, 2); porc && renovable)
        for (Servicio s : {kACS, kCal, kRef}) c.porcentaje[s] = std::max(0.0, numeroEn(*porc, s).value_or(0.0));
      if (const Value* energia = item(fila, 3); energia && electrica) {
        c.electricidadGenerada = std::max(0.0, numeroEn(*energia, 0).value_or(0.0));
        c.calorRecuperado[kACS] = std::max(0.0, numeroEn(*energia, 1).value_or(0.0));
        c.calorRecuperado[kCal] = std::max(0.0, numeroEn(*energia, 2).value_or(0.0));
        c.calorRecuperado[kRef] = std::max(0.0, numeroEn(*energia, 3).value_or(0.0));
        c.consumo = std::max(0.0, numeroEn(*energia, 4).value_or(0.0));
        const std::string nombre = textoEn(*energia, 5);
        if (auto i = indiceCombustible(nombre))
          c.combustible = *i;
        else if (c.consumo > 0.0)
          l.problemas.push_back("Una contribución energética consume un combustible desconocido («" + nombre + "»).");
      }
      l.edificio.contribuciones.push_back(c);
    }
  }
  if (g.size() > 7 && (g[7].isList() || g[7].isTuple())) {
    for (const Value& fila : g[7].items()) {
      Iluminacion i;
      i.potencia = std::max(0.0, numeroEn(fila, 2).value_or(0.0));
      const double superficie = numeroEn(fila, 5).value_or(0.0);
      if (const Value* regulacion = item(fila, 10);
          regulacion && item(*regulacion, 0) && item(*regulacion, 0)->truthy()) {
        const double regulada = numeroEn(*regulacion, 1).value_or(0.0);
        if (superficie > 0.0) i.fraccionRegulada = std::clamp(regulada / superficie, 0.0, 1.0);
      }
      l.edificio.iluminacion.push_back(i);
    }
  }
  // Dwellings are rated without auxiliary equipment: the host has none for them.
  if (l.edificio.terciario) {
    leerAirePrimario(g, l);
    leerEquipos(g, l);
  }
}

Lectura leer(const core::HostObject& d) {
  Lectura l;
  Edificio& e = l.edificio;
  e.programa = texto(atributo(d, "programa"));
  e.existente = atributo(d, "esEdificioExistente").truthy();
  e.terciario = d.className() == "datosEdificioTerciario";
  leerDatosGenerales(atributo(d, "datosGenerales"), l);
  const Value& env = atributo(d, "datosEnvolvente");
  if (const Value* opacos = item(env, 0)) leerCerramientos(*opacos, l);
  if (const Value* huecos = item(env, 1)) leerHuecos(*huecos, l);
  if (const Value* puentes = item(env, 2)) leerPuentes(*puentes, l);
  leerInstalaciones(atributo(d, "datosInstalaciones"), l);

  double exterior = 0.0;
  for (const Opaco& o : e.opacos) exterior += o.b * o.superficie;
  if (exterior <= 0.0) l.problemas.push_back("El edificio no tiene envolvente térmica.");
  // Each element's openings in the list's order: subtracted one by one, as the element's net area
  // has always been reached, so that the figures keep their last digit.
  std::unordered_map<std::string_view, std::vector<double>> huecosPorCerramiento;
  for (const Hueco& h : e.huecos)
    if (!h.cerramiento.empty()) huecosPorCerramiento[h.cerramiento].push_back(h.superficie);
  for (Opaco& o : e.opacos) {
    if (auto it = huecosPorCerramiento.find(o.nombre); it != huecosPorCerramiento.end())
      for (const double superficie : it->second) o.superficieNeta -= superficie;
    if (o.superficieNeta < -0.005)
      l.problemas.push_back("Los huecos de «" + o.nombre + "» miden más que el propio cerramiento.");
    o.superficieNeta = std::max(0.0, o.superficieNeta);
  }
  return l;
}

// ---------------------------------------------------------------------------------------------
// The calculation

// Utilisation of a month's gains (the monthly method of ISO 13790), x being gains over losses (for
// cooling, the losses' utilisation with x the losses over gains); `a` grows with the building's time
// constant. Past x = 1 the same ratio is taken with x's negative powers, which do not overflow when
// the month's losses are next to nothing.
double utilizacion(double x, double a) {
  if (x <= 0.0) return 1.0;
  if (std::abs(x - 1.0) < 1e-9) return a / (a + 1.0);
  if (x < 1.0) return (1.0 - std::pow(x, a)) / (1.0 - std::pow(x, a + 1.0));
  return (std::pow(x, -(a + 1.0)) - 1.0 / x) / (std::pow(x, -(a + 1.0)) - 1.0);
}

// The month-by-month irradiation on a surface of the climate.
const std::array<double, 12>& irradiacion(const ClimaMensual& clima, const std::string& orientacion) {
  auto i = clima.irradiacion.find(orientacion);
  // An opening of unknown orientation gains as a north one.
  return i != clima.irradiacion.end() ? i->second : clima.irradiacion.at("Norte");
}

// A heating (or cooling) month: its need from its losses and gains (kWh), the gains' (or losses')
// share that is of use weighed by `a`.
double necesidadCalefaccion(double perdidas, double ganancias, double a) {
  if (perdidas <= 0.0) return 0.0;
  return std::max(0.0, perdidas - utilizacion(ganancias / perdidas, a) * ganancias);
}
double necesidadRefrigeracion(double perdidas, double ganancias, double a) {
  if (perdidas <= 0.0) return ganancias - perdidas;
  if (ganancias <= 0.0) return 0.0;
  return std::max(0.0, ganancias - utilizacion(perdidas / ganancias, a) * perdidas);
}

struct Energia {
  std::array<std::array<double, kCombustibles.size()>, kServiciosFinal.size()> final{};  // kWh/year
  double electricidadGenerada = 0.0;
};

struct Resultado {
  std::array<double, 3> demandaBruta{};  // kWh/year
  std::array<double, 3> demandaNeta{};
  Energia energia;
  double Htr = 0.0, Hve = 0.0, UAopaco = 0.0, UAhuecos = 0.0, UApuentes = 0.0;
};

const Combustible& factores(std::size_t combustible, const Edificio& e) {
  if (combustible == kElectricidad && e.extrapeninsular) return kElectricidadExtrapeninsular;
  return kCombustibles[combustible];
}

Resultado calcular(const Edificio& e) {
  Resultado r;
  if (!e.clima) throw core::InternalError("a building is rated without its reference climate");
  const ClimaMensual& clima = *e.clima;
  const double volumen = e.superficie * e.altura;

  for (const Opaco& o : e.opacos) r.UAopaco += o.b * o.U * o.superficieNeta;
  for (const Hueco& h : e.huecos) r.UAhuecos += h.U * h.superficie;
  for (const Puente& p : e.puentes) r.UApuentes += p.psi * p.longitud;
  r.Htr = r.UAopaco + r.UAhuecos + r.UApuentes;
  r.Hve = kCapacidadAire * e.renovaciones * volumen;

  // Solar gains of each month through the glass (kWh), with the openings' winter shading factors for
  // the heating balance and their summer ones for the cooling balance.
  std::array<double, 12> solarCalefaccion{}, solarRefrigeracion{};
  for (const Hueco& h : e.huecos) {
    const double captacion = h.superficie * (1.0 - h.fraccionMarco) * h.gVidrio;
    const std::array<double, 12>& i = irradiacion(clima, h.orientacion);
    for (std::size_t m = 0; m < 12; ++m) {
      solarCalefaccion[m] += captacion * h.fsInvierno * i[m];
      solarRefrigeracion[m] += captacion * h.fsVerano * i[m];
    }
  }
  // An intermittently used building is heated and cooled only part of the time; the losses of the
  // hours out of use count in part, as the setback temperature drifts towards outdoors.
  const double fraccionUso = e.horasUso / 8760.0;
  const double factorIntermitencia = e.terciario ? 0.6 + 0.4 * fraccionUso : 1.0;
  double potenciaIluminacion = 0.0;
  for (const Iluminacion& i : e.iluminacion) potenciaIluminacion += i.potencia * (1.0 - 0.2 * i.fraccionRegulada);
  if (!e.terciario) potenciaIluminacion = 0.0;  // dwellings are rated without their lighting
  const double cargaMedia =
      e.terciario ? (e.cargaInterna * e.superficie + potenciaIluminacion) * fraccionUso : e.cargaInterna * e.superficie;
  const double H = r.Htr + r.Hve;
  // The building's time constant (h): its internal heat capacity over its heat transfer.
  const double capacidad = e.inercia == "Ligera"   ? kCapacidadLigera
                           : e.inercia == "Pesada" ? kCapacidadPesada
                                                   : kCapacidadMedia;
  const double tau = H > 0.0 ? capacidad * e.superficie / H : 0.0;
  const double a = kA0 + tau / kTau0;

  // Primary air runs while the building is in use. The heat its units recover from the extracted
  // air takes its part off the winter ventilation losses: the share of the building's ventilation
  // air that goes through them times their flow-weighted efficiency. In summer the recovery is
  // taken as bypassed.
  double caudalAire = 0.0, caudalRecuperado = 0.0, potenciaAire = 0.0;
  for (const AirePrimario& ap : e.airePrimario) {
    caudalAire += ap.caudal;
    caudalRecuperado += ap.caudal * ap.rendimientoRecuperador;
    potenciaAire +=
        ap.caudal * (kPotenciaEspecificaAire + (ap.tieneRecuperador ? kPotenciaEspecificaRecuperador : 0.0));
  }
  const double caudalVentilacion = e.renovaciones * volumen;  // m³/h
  const double fraccionRecuperada = caudalAire > 0.0 && caudalVentilacion > 0.0
                                        ? std::min(1.0, caudalAire / caudalVentilacion) * caudalRecuperado / caudalAire
                                        : 0.0;
  const double HInvierno = r.Htr + r.Hve * (1.0 - fraccionRecuperada);

  // Each month is balanced on its own, heating against the heating set point and cooling against the
  // cooling one, both over the whole month; the year's demands are the months' sums (kWh).
  for (std::size_t m = 0; m < 12; ++m) {
    const double horas = kDiasMes[m] * 24.0;
    const double exterior = clima.temperatura[m];
    const double internas = cargaMedia * horas / 1000.0;
    const double perdidasCalefaccion =
        HInvierno * (kConsignaCalefaccion - exterior) * horas / 1000.0 * factorIntermitencia;
    r.demandaBruta[kCal] += necesidadCalefaccion(perdidasCalefaccion, solarCalefaccion[m] + internas, a);
    const double perdidasRefrigeracion = H * (kConsignaRefrigeracion - exterior) * horas / 1000.0 * factorIntermitencia;
    r.demandaBruta[kRef] += necesidadRefrigeracion(perdidasRefrigeracion, solarRefrigeracion[m] + internas, a);
  }

  r.demandaBruta[kACS] = e.litrosACS * 365.0 * kCapacidadAgua * (kTemperaturaACS - kTemperaturaRed[e.invierno]);

  // Renewable shares and recovered heat take their part of each demand off the generators.
  std::array<double, 3> porcentaje{}, recuperado{};
  for (const Contribucion& c : e.contribuciones) {
    for (Servicio s : {kACS, kCal, kRef}) {
      porcentaje[s] += c.porcentaje[s];
      recuperado[s] += c.calorRecuperado[s];
    }
    r.energia.final[kFinContrib][c.combustible] += c.consumo;
    r.energia.electricidadGenerada += c.electricidadGenerada;
  }
  for (Servicio s : {kACS, kCal, kRef})
    r.demandaNeta[s] =
        std::max(0.0, r.demandaBruta[s] * (1.0 - std::min(porcentaje[s], 100.0) / 100.0) - recuperado[s]);

  // Each service's net demand goes to its generators by their covered shares; generators that give
  // no share split what is left, and what no generator covers goes to the default systems.
  for (Servicio s : {kACS, kCal, kRef}) {
    std::vector<std::pair<const Generador*, double>> reparto;
    double asignado = 0.0;
    std::size_t sinCobertura = 0;
    for (const Generador& g : e.generadores) {
      if (!g.cubre[s]) continue;
      if (g.cobertura[s])
        asignado += *g.cobertura[s];
      else
        ++sinCobertura;
    }
    const double escala = asignado > 1.0 ? 1.0 / asignado : 1.0;
    const double resto = std::max(0.0, 1.0 - asignado * escala);
    double cubierto = 0.0;
    for (const Generador& g : e.generadores) {
      if (!g.cubre[s]) continue;
      const double parte = g.cobertura[s] ? *g.cobertura[s] * escala : resto / static_cast<double>(sinCobertura);
      reparto.emplace_back(&g, parte);
      cubierto += parte;
    }
    const ServicioFinal fin = s == kACS ? kFinACS : s == kCal ? kFinCal : kFinRef;
    for (const auto& [g, parte] : reparto) {
      double carga = r.demandaNeta[s] * parte;
      if (s == kACS) carga += g->perdidasDeposito;
      r.energia.final[fin][g->combustible] += carga / (g->rendimiento[s] / 100.0);
    }
    const double descubierto = std::max(0.0, 1.0 - cubierto) * r.demandaNeta[s];
    if (s == kRef)
      r.energia.final[fin][kElectricidad] += descubierto / (kRendimientoDefectoFrio / 100.0);
    else
      r.energia.final[fin][kGasNatural] += descubierto / (kRendimientoDefectoCalor / 100.0);
  }
  r.energia.final[kFinIlum][kElectricidad] += potenciaIluminacion * e.horasUso / 1000.0;
  r.energia.final[kFinVentiladores][kElectricidad] += potenciaAire * e.horasUso / 1000.0;
  for (std::size_t s = 0; s < kServiciosFinal.size(); ++s) r.energia.final[s][kElectricidad] += e.consumoAuxiliar[s];
  return r;
}

// The reference building: the same geometry, climate and use with the reference envelope and the
// default systems, without renewable contributions.
Edificio referencia(const Edificio& e) {
  Edificio ref = e;
  const ReferenciaU& u = kReferenciaU[e.invierno];
  for (Opaco& o : ref.opacos) {
    if (o.tipo == "Cubierta")
      o.U = u.cubierta;
    else if (o.tipo == "Suelo")
      o.U = u.suelo;
    else
      o.U = u.fachada;
  }
  for (Hueco& h : ref.huecos) {
    h.U = u.hueco;
    h.gVidrio = kReferenciaG;
    h.fraccionMarco = kReferenciaMarco;
  }
  ref.generadores.clear();
  ref.contribuciones.clear();
  ref.iluminacion.clear();
  ref.airePrimario.clear();
  ref.consumoAuxiliar = {};
  if (e.terciario) ref.iluminacion.push_back({kReferenciaIluminacion * e.superficie, 0.0});
  return ref;
}

// Per-service and total figures of one rated building, per m².
struct Indicadores {
  std::array<double, kServiciosFinal.size()> final{}, primNoRen{}, prim{}, emisiones{};
  std::array<double, kCombustibles.size()> porCombustible{};
  double finalTotal = 0.0, primNoRenTotal = 0.0, primTotal = 0.0, emisionesTotal = 0.0;
  double generada = 0.0;
};

Indicadores indicadores(const Resultado& r, const Edificio& e) {
  Indicadores ind;
  const double area = e.superficie;
  double electricidad = 0.0;
  for (std::size_t s = 0; s < kServiciosFinal.size(); ++s) {
    for (std::size_t c = 0; c < kCombustibles.size(); ++c) {
      const double kwh = r.energia.final[s][c] / area;
      const Combustible& f = factores(c, e);
      ind.final[s] += kwh;
      ind.primNoRen[s] += kwh * f.fpNoRen;
      ind.prim[s] += kwh * f.fpTotal;
      ind.emisiones[s] += kwh * f.co2;
      ind.porCombustible[c] += kwh;
      if (c == kElectricidad) electricidad += kwh;
    }
    ind.finalTotal += ind.final[s];
    ind.primNoRenTotal += ind.primNoRen[s];
    ind.primTotal += ind.prim[s];
    ind.emisionesTotal += ind.emisiones[s];
  }
  // Electricity generated on site offsets the building's own use, never more.
  ind.generada = std::min(r.energia.electricidadGenerada / area, electricidad);
  const Combustible& fe = factores(kElectricidad, e);
  ind.finalTotal -= ind.generada;
  ind.porCombustible[kElectricidad] -= ind.generada;
  ind.primNoRenTotal -= ind.generada * fe.fpNoRen;
  ind.primTotal -= ind.generada * fe.fpTotal;
  ind.emisionesTotal -= ind.generada * fe.co2;
  return ind;
}

// ---------------------------------------------------------------------------------------------
// The rating scales

constexpr std::array<const char*, 7> kClases{"A", "B", "C", "D", "E", "F", "G"};

// The six class limits of a figure whose reference building gives `ref`, or none when the reference
// is zero (a service the reference building does not have). Residential scale: the index
// C1 = ((I/Ir)·R − 1) / (2·(R − 1)) + 0.6 against its limits; tertiary: C = I/Ir.
std::optional<std::array<double, 6>> limites(const core::HostObject& escala, double ref) {
  if (!(ref > 0.0)) return std::nullopt;
  const Value& indices = atributo(escala, "limitesIndice");
  const std::string indice = texto(atributo(escala, "indice"));
  std::array<double, 6> out{};
  for (std::size_t i = 0; i < 6; ++i) {
    auto t = numeroEn(indices, i);
    if (!t) throw core::InternalError("the rating scale '" + escala.className() + "' has no class limits");
    double ratio = *t;
    if (indice == "C1") {
      auto R = numero(atributo(escala, "R"));
      if (!R || *R <= 1.0) throw core::InternalError("the rating scale '" + escala.className() + "' has no ratio R");
      ratio = (1.0 + 2.0 * (*R - 1.0) * (*t - 0.6)) / *R;
    }
    out[i] = ratio * ref;
  }
  return out;
}

Value letra(double valor, const std::optional<std::array<double, 6>>& lim) {
  if (!lim) return valor > 0.0 ? Value(kClases[6]) : Value();
  for (std::size_t i = 0; i < 6; ++i)
    if (valor < (*lim)[i]) return Value(kClases[i]);
  return Value(kClases[6]);
}

Value escalaObjeto(const char* clase, const char* indice, std::initializer_list<Value> indices, double R) {
  auto o = std::make_shared<core::HostObject>(clase);
  o->set("indice", indice);
  o->set("limitesIndice", Value::makeTuple(indices));
  if (R > 0.0) o->set("R", R);
  o->set("clases", Value::makeTuple({"A", "B", "C", "D", "E", "F", "G"}));
  return Value(core::ObjectPtr(o));
}

// ---------------------------------------------------------------------------------------------
// Writing the results

void escribir(DatosResultados& d, tarvo::Cifra cifra, double valor) { d.set(tarvo::nombre(cifra), valor); }

// The seam's service and fuel at a position of kServiciosFinal and kCombustibles, which follow the
// seam's orders.
tarvo::Servicio servicioFinal(std::size_t s) { return tarvo::kServicios[s]; }
tarvo::Combustible combustible(std::size_t c) { return tarvo::kCombustibles[c]; }

// The indicators in the order the results are written.
constexpr std::array<tarvo::Indicador, 4> kIndicadoresEscritos{tarvo::Indicador::enFinal, tarvo::Indicador::enPrimNoRen,
                                                               tarvo::Indicador::enPrim, tarvo::Indicador::emisiones};

// Every figure, null: the results of a building that cannot be rated.
void escribirNulos(DatosResultados& d) {
  using tarvo::Cifra;
  d.set(tarvo::nombre(Cifra::superficie), Value());
  for (auto demanda : {&tarvo::ddaBruta, &tarvo::ddaNeta})
    for (tarvo::Servicio s : tarvo::kServiciosDemanda) d.set(tarvo::nombre(*demanda(s)), Value());
  d.set(tarvo::nombre(Cifra::demanda), Value());
  for (tarvo::Indicador i : kIndicadoresEscritos) {
    d.set(tarvo::nombre(tarvo::cifra(i)), Value());
    for (tarvo::Servicio s : tarvo::kServicios) d.set(tarvo::nombre(tarvo::cifra(i, s)), Value());
  }
  for (tarvo::Servicio s : tarvo::kServicios)
    for (tarvo::Combustible c : tarvo::kCombustibles) d.set(tarvo::nombre(tarvo::enFinal(s, c)), Value());
  for (tarvo::Combustible c : tarvo::kCombustibles) d.set(tarvo::nombre(tarvo::enFinalReal(c)), Value());
  d.set(tarvo::nombre(Cifra::enFinalGeneradaElectricidad), Value());
  for (tarvo::Graduada g : tarvo::kGraduadas) {
    d.set(tarvo::nombreNota(g), Value());
    for (tarvo::Limite l : tarvo::kLimites) d.set(tarvo::nombre(tarvo::limite(g, l)), Value());
  }
}

void escribirResultados(DatosResultados& d, const Resultado& r, const Indicadores& ind, const Edificio& e,
                        const Resultado& rRef, const Indicadores& iRef, const core::HostObject& escala) {
  using tarvo::Cifra;
  using tarvo::Indicador;
  const double area = e.superficie;
  d.set(tarvo::nombre(Cifra::superficie), area);
  for (Servicio s : {kACS, kCal, kRef}) {
    escribir(d, *tarvo::ddaBruta(servicioFinal(s)), r.demandaBruta[s] / area);
    escribir(d, *tarvo::ddaNeta(servicioFinal(s)), r.demandaNeta[s] / area);
  }
  // The building's joint demand: the gross heating and cooling demands that the envelope alone
  // sets (hot water is a need of the users, not of the envelope).
  escribir(d, Cifra::demanda, r.demandaBruta[kCal] / area + r.demandaBruta[kRef] / area);
  escribir(d, Cifra::enFinal, ind.finalTotal);
  escribir(d, Cifra::enPrimNoRen, ind.primNoRenTotal);
  escribir(d, Cifra::enPrim, ind.primTotal);
  escribir(d, Cifra::emisiones, ind.emisionesTotal);
  for (std::size_t s = 0; s < kServiciosFinal.size(); ++s) {
    const tarvo::Servicio servicio = servicioFinal(s);
    escribir(d, tarvo::cifra(Indicador::enFinal, servicio), ind.final[s]);
    escribir(d, tarvo::cifra(Indicador::enPrimNoRen, servicio), ind.primNoRen[s]);
    escribir(d, tarvo::cifra(Indicador::enPrim, servicio), ind.prim[s]);
    escribir(d, tarvo::cifra(Indicador::emisiones, servicio), ind.emisiones[s]);
    for (std::size_t c = 0; c < kCombustibles.size(); ++c)
      escribir(d, tarvo::enFinal(servicio, combustible(c)), r.energia.final[s][c] / area);
  }
  // The consumption of each fuel as the building really meets it: after its own generation.
  for (std::size_t c = 0; c < kCombustibles.size(); ++c)
    escribir(d, tarvo::enFinalReal(combustible(c)), ind.porCombustible[c]);
  escribir(d, Cifra::enFinalGeneradaElectricidad, ind.generada);

  auto graduar = [&](tarvo::Graduada g, double valor, double ref) {
    const auto lim = limites(escala, ref);
    d.set(tarvo::nombreNota(g), letra(valor, lim));
    for (tarvo::Limite l : tarvo::kLimites)
      d.set(tarvo::nombre(tarvo::limite(g, l)), lim ? Value((*lim)[static_cast<std::size_t>(l)]) : Value());
  };
  using tarvo::Graduada;
  graduar(Graduada::ddaBrutaCal, r.demandaBruta[kCal] / area, rRef.demandaBruta[kCal] / area);
  graduar(Graduada::ddaBrutaRef, r.demandaBruta[kRef] / area, rRef.demandaBruta[kRef] / area);
  graduar(Graduada::enPrimNoRen, ind.primNoRenTotal, iRef.primNoRenTotal);
  graduar(Graduada::emisiones, ind.emisionesTotal, iRef.emisionesTotal);
  struct PorServicio {
    ServicioFinal servicio;
    Graduada enPrimNoRen;
    Graduada emisiones;
  };
  for (const PorServicio& p : {PorServicio{kFinCal, Graduada::enPrimNoRenCal, Graduada::emisionesCal},
                               PorServicio{kFinRef, Graduada::enPrimNoRenRef, Graduada::emisionesRef},
                               PorServicio{kFinACS, Graduada::enPrimNoRenACS, Graduada::emisionesACS},
                               PorServicio{kFinIlum, Graduada::enPrimNoRenIlum, Graduada::emisionesIlum}}) {
    graduar(p.enPrimNoRen, ind.primNoRen[p.servicio], iRef.primNoRen[p.servicio]);
    graduar(p.emisiones, ind.emisiones[p.servicio], iRef.emisiones[p.servicio]);
  }
}

void escribirDiccionarioCombustibles(DatosResultados& d) {
  Value dicc = Value::makeDict();
  for (const Combustible& c : kCombustibles) dicc.dict().set(c.nombre, c.codigo);
  d.set(tarvo::kTablaCombustibles, dicc);
}

core::ObjectPtr objeto(const char* clase, std::initializer_list<std::pair<const char*, Value>> attrs) {
  auto o = std::make_shared<core::HostObject>(clase);
  // Held by every rating, one per element of the building: no room beyond its attributes.
  o->attributes().reserve(attrs.size());
  for (const auto& [n, v] : attrs) o->set(n, v);
  return o;
}

// The mass of the interior partitions, kg, as the initial data give it: our own figures per m² of
// floor for the partitions' class (light 50, medium 150, heavy 300 kg/m²).
double masaParticionesInteriores(const Edificio& e) {
  const double porM2 = e.inercia == "Ligera" ? 50.0 : e.inercia == "Pesada" ? 300.0 : 150.0;
  return porM2 * e.superficie;
}

Value datosIniciales(const Edificio& e) {
  Value cerramientos = Value::makeList();
  for (const Opaco& o : e.opacos)
    cerramientos.list().push_back(objeto("cerramiento", {{"nombre", o.nombre},
                                                         {"tipo", o.tipo},
                                                         {"orientacion", o.orientacion},
                                                         {"enContactoCon", o.contacto},
                                                         {"superficieBruta", o.superficie},
                                                         {"superficieNeta", o.superficieNeta},
                                                         {"U", o.U}}));
  Value huecos = Value::makeList();
  for (const Hueco& h : e.huecos)
    huecos.list().push_back(objeto("hueco", {{"nombre", h.nombre},
                                             {"orientacion", h.orientacion},
                                             {"cerramientoAsociado", h.cerramiento},
                                             {"superficie", h.superficie},
                                             {"U", h.U},
                                             {"Gvidrio", h.gVidrio},
                                             {"porcMarco", h.fraccionMarco * 100.0}}));
  Value puentes = Value::makeList();
  for (const Puente& p : e.puentes)
    puentes.list().push_back(objeto("puenteTermico", {{"nombre", p.nombre},
                                                      {"tipo", p.tipo},
                                                      {"transmitanciaTermicaLineal", p.psi},
                                                      {"longitud", p.longitud},
                                                      {"cerramientoAsociado", p.cerramiento}}));
  const std::string zona = e.zonaHE1 + (e.extrapeninsular ? "_extrapeninsular" : "_peninsular");
  return Value(objeto("datosIniciales", {{"programa", e.programa},
                                         // A tertiary building is typed by its use profile ("Intensidad Media - 12h"), as the
                                         // ISO 52016 calculation reads it.
                                         {"tipoEdificio", e.terciario ? e.perfilDeUso : e.tipoEdificio},
                                         {"perfilDeUso", e.perfilDeUso},
                                         {"area", e.superficie},
                                         {"altura", e.altura},
                                         {"numeroPlantas", e.plantas},
                                         {"inerciaParticionesInteriores", masaParticionesInteriores(e)},
                                         {"zonaHE1", e.zonaHE1},
                                         {"zonaHE4", e.zonaHE4},
                                         {"zonaHE1PeninsularOExtrapeninsular", zona},
                                         {"esExtrapeninsular", e.extrapeninsular},
                                         {"esEdificioExistente", e.existente},
                                         {"consumoDiarioACS", e.litrosACS},
                                         {"ventilacion", e.renovaciones},
                                         {"listadoCerramientos", cerramientos},
                                         {"listadoHuecos", huecos},
                                         {"listadoPT", puentes}}));
}

Value datosGlobales(const Edificio& e, const Resultado& r) {
  double envolvente = 0.0;
  for (const Opaco& o : e.opacos)
    if (o.b > 0.0) envolvente += o.superficie;
  const double volumen = e.superficie * e.altura;
  return Value(
      objeto("datosEdificioGlobales", {{"UA_cerr", r.UAopaco},
                                       {"UA_huecos", r.UAhuecos},
                                       {"UA_PT", r.UApuentes},
                                       {"H_tr", r.Htr},
                                       {"H_ve", r.Hve},
                                       // Ventilation as m³/h per m² of floor: air changes times the free height.
                                       {"renh", e.renovaciones * e.altura},
                                       {"volumen", volumen},
                                       {"superficieEnvolvente", envolvente},
                                       {"compacidad", envolvente > 0.0 ? Value(volumen / envolvente) : Value()}}));
}

std::shared_ptr<DatosEdificio> construir(const char* clase, const ArgumentosEdificio& a) {
  auto d = std::make_shared<DatosEdificio>(clase);
  d->set("datosGenerales", a.datosGenerales);
  d->set("datosEnvolvente", a.datosEnvolvente);
  d->set("datosInstalaciones", a.datosInstalaciones);
  d->set("programa", a.programa);
  d->set("subgrupos", a.subgrupos);
  d->set("datosSombras", a.datosSombras);
  d->set("escala", a.escala);
  d->set("esEdificioExistente", a.esEdificioExistente);
  return d;
}

}  // namespace

core::Value DatosResultados::calculoConsumoEnFinalSegunCombustible() const {
  Value out = Value::makeDict();
  for (std::size_t c = 0; c < kCombustibles.size(); ++c) {
    const std::string_view nombre = tarvo::nombre(tarvo::enFinalReal(combustible(c)));
    if (!has(nombre) || get(nombre).isNull()) return Value::makeDict();
    out.dict().set(kCombustibles[c].nombre, get(nombre));
  }
  return out;
}

void DatosEdificio::calificacion() {
  const core::Value& escalaValor = has("escala") ? get("escala") : core::Value();
  if (!escalaValor.isObject()) throw core::InternalError("the building has no rating scale to rate it on");
  const core::HostObject& escala = escalaValor.object();

  Lectura l = leer(*this);
  const Edificio& e = l.edificio;
  auto resultados = std::make_shared<DatosResultados>();
  auto resultadosRef = std::make_shared<DatosResultados>();
  escribirDiccionarioCombustibles(*resultados);
  escribirDiccionarioCombustibles(*resultadosRef);
  set("datosIniciales", datosIniciales(e));

  if (!l.problemas.empty()) {
    std::string mensaje = "El edificio no se puede calificar:";
    for (const std::string& p : l.problemas) mensaje += "\n- " + p;
    escribirNulos(*resultados);
    escribirNulos(*resultadosRef);
    set("datosGlobales", core::Value());
    set("datosResultados", core::Value(core::ObjectPtr(resultados)));
    set("datosResultadosEdifRef", core::Value(core::ObjectPtr(resultadosRef)));
    set("casoValido", false);
    // The warning is kept for a building that lacks only its installations; these data are missing.
    set("mensajeAviso", "");
    set("mensajeError", mensaje);
    return;
  }

  const Edificio ref = referencia(e);
  const Resultado r = calcular(e);
  const Resultado rRef = calcular(ref);
  const Indicadores ind = indicadores(r, e);
  const Indicadores iRef = indicadores(rRef, ref);
  escribirResultados(*resultados, r, ind, e, rRef, iRef, escala);
  escribirResultados(*resultadosRef, rRef, iRef, ref, rRef, iRef, escala);
  set("datosGlobales", datosGlobales(e, r));
  set("datosResultados", core::Value(core::ObjectPtr(resultados)));
  set("datosResultadosEdifRef", core::Value(core::ObjectPtr(resultadosRef)));
  set("mensajeError", "");
  // A tertiary building is rated with its lighting; without any it has every datum but an
  // installation, which is what the warning tells.
  if (e.terciario && e.iluminacion.empty()) {
    set("casoValido", false);
    set("mensajeAviso", "Falta definir la instalación de iluminación del edificio.");
    return;
  }
  set("casoValido", true);
  set("mensajeAviso", "");
}

core::ObjectPtr escalaResidencial() {
  // The scale for existing dwellings: seven classes on the index C1, with the ratio R between the
  // mean and the better-decile figures of the housing stock.
  return escalaObjeto("escalaResidencial", "C1", {0.15, 0.50, 1.00, 1.75, 2.50, 3.50}, 1.7).objectPtr();
}

core::ObjectPtr escalaTerciario() {
  return escalaObjeto("escalaTerciario", "C", {0.40, 0.65, 1.00, 1.30, 1.60, 2.00}, 0.0).objectPtr();
}

std::shared_ptr<DatosEdificio> datosEdificio(const ArgumentosEdificio& argumentos) {
  return construir("datosEdificio", argumentos);
}

std::shared_ptr<DatosEdificio> datosEdificioTerciario(const ArgumentosEdificio& argumentos) {
  return construir("datosEdificioTerciario", argumentos);
}

FactoresDePaso factoresDePaso(std::string_view combustible, bool extrapeninsular) {
  for (const Combustible& c : kCombustibles) {
    if (c.nombre != combustible) continue;
    const Combustible& f = (&c == &kCombustibles[kElectricidad] && extrapeninsular) ? kElectricidadExtrapeninsular : c;
    return {f.fpTotal, f.fpNoRen, f.co2};
  }
  throw core::UserDataError("El combustible «" + std::string(combustible) + "» no es uno de los combustibles de Tarvo");
}

}  // namespace tarvo::standin
