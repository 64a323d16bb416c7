// The stand-in's zone objects and wall compositions, in the host's own classes, and its envelope
// default-value tables and appendix-E routine.
#include "tarvo/standin/envolvente.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {

core::ObjectPtr nuevaZonaTarvo() {
  auto zona = std::make_shared<core::pickle::PickledObject>("ventanaSubgrupo", "claseZona",
                                                            core::pickle::PickledObject::Form::OldStyle);
  for (const char* nombre : {"nombre", "superficie", "raiz"}) zona->set(nombre, core::Value::bytes(""));
  return zona;
}

core::ObjectPtr composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                       const core::Value& peso, const core::Value& materiales) {
  auto c = std::make_shared<core::pickle::PickledObject>("LibreriasTarvo.menuCerramientos", "composicionCerramiento",
                                                         core::pickle::PickledObject::Form::OldStyle);
  c->set("nombre", nombre);
  c->set("transmitancia", transmitancia);
  c->set("peso", peso);
  c->set("materiales", materiales);
  return c;
}

}  // namespace tarvo::standin

namespace tarvo::standin {
namespace {

using core::Value;

// The rows of the tables: what an opaque element is for the limits of each period.
enum class Fila { Muro, Cubierta, Suelo, Medianera };

// Winter letters of the HE1 zones, mildest first.
constexpr std::array<std::string_view, 6> kLetrasInvierno{"alpha", "A", "B", "C", "D", "E"};
// NBE-CT-79 climatic zones, mildest first.
constexpr std::array<std::string_view, 5> kZonasNBE{"V", "W", "X", "Y", "Z"};

// Before any thermal rule (period 0) constructions carried no insulation: our own figures for an
// uninsulated wall, roof, floor and party wall of the time, W/m²K.
constexpr std::array<double, 4> kSinAislar{1.80, 2.20, 2.00, 1.80};

// NBE-CT-79 (period 1): the maximum K of its Table 2 per element, W/m²K, its climatic columns
// taken by NBE zone from V (mildest) to Z. Rows in the order of Fila.
constexpr std::array<std::array<double, 5>, 4> kNBECT79{{
    {1.80, 1.80, 1.60, 1.40, 1.40},
    {1.40, 1.40, 1.20, 1.00, 1.00},
    {1.00, 1.00, 0.90, 0.80, 0.80},
    {2.00, 2.00, 2.00, 2.00, 2.00},
}};

// The 2006 DB-HE (period 2): Table 2.1, maximum U of the thermal envelope, W/m²K, by winter letter
// A to E; its columns had no "alpha" zone, which takes those of A. Rows in the order of Fila.
constexpr std::array<std::array<double, 6>, 4> kDBHE2006{{
    {1.22, 1.22, 1.07, 0.95, 0.86, 0.74},
    {0.65, 0.65, 0.59, 0.53, 0.49, 0.46},
    {0.69, 0.69, 0.68, 0.65, 0.64, 0.62},
    {1.22, 1.22, 1.07, 1.00, 1.00, 1.00},
}};

// The 2013 DB-HE (period 3): Table 2.3, maximum U of the thermal envelope, W/m²K, by winter letter
// alpha to E. Rows in the order of Fila.
constexpr std::array<std::array<double, 6>, 4> kDBHE2013{{
    {1.35, 1.25, 1.00, 0.75, 0.60, 0.55},
    {1.05, 0.80, 0.65, 0.50, 0.40, 0.35},
    {1.25, 0.80, 0.65, 0.50, 0.49, 0.48},
    {1.35, 1.25, 1.10, 0.95, 0.85, 0.70},
}};

// A roof against the ground is the period's roof under a layer of earth: our own typical cover of
// 0.30 m of soil at 2.0 W/mK (the default soil of EN ISO 13370), whose resistance adds to the roof's.
// The period's figure already holds the surface resistances of a roof, left as they are.
constexpr double kResistenciaTierraDefecto = 0.30 / 2.0;  // m²K/W

std::string texto(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : core::toText(v); }

Fila filaDe(const std::string& tipo, const std::string& contacto) {
  if (tipo == "Fachada" && (contacto == "aire" || contacto == "terreno")) return Fila::Muro;
  if (tipo == "Fachada" && contacto == "edificio") return Fila::Medianera;
  if (tipo == "Cubierta" && (contacto == "aire" || contacto == "terreno")) return Fila::Cubierta;
  if (tipo == "Suelo" && (contacto == "aire" || contacto == "terreno")) return Fila::Suelo;
  // Partitions towards unconditioned spaces take the limits of walls, roofs and floors by position.
  if (tipo == "Partición Interior" && contacto == "vertical") return Fila::Muro;
  // The partitions' own U (without the unconditioned space) is asked for as "Particion".
  if (tipo == "Particion" && contacto == "Vertical") return Fila::Muro;
  if (tipo == "Particion" && (contacto == "HorizontalSuperiorBajoCubierta" || contacto == "HorizontalSuperiorOtro"))
    return Fila::Cubierta;
  if (tipo == "Particion" && (contacto == "HorizontalInferior" || contacto == "CamaraSanitaria")) return Fila::Suelo;
  if (tipo == "Partición Interior" && contacto == "horizontal superior") return Fila::Cubierta;
  if (tipo == "Partición Interior" && contacto == "horizontal inferior") return Fila::Suelo;
  throw core::InternalError("tablasValores has no row for a '" + tipo + "' in contact with '" + contacto + "'");
}

// The mass per area of each kind, kg/m²: the host's figures for a typical construction, the same as
// the known mode's fallback masses.
double masaDe(Fila fila, const std::string& contacto) {
  switch (fila) {
    case Fila::Cubierta:
      return contacto == "terreno" ? 400.0 : 344.0;
    case Fila::Suelo:
      return contacto == "terreno" ? 750.0 : 333.0;
    case Fila::Muro:
    case Fila::Medianera:
      break;
  }
  return 200.0;
}

template <std::size_t N>
std::size_t columna(const std::array<std::string_view, N>& columnas, std::string_view clave, std::string_view que) {
  for (std::size_t k = 0; k < N; ++k)
    if (columnas[k] == clave) return k;
  throw core::InternalError("tablasValores has no column for the " + std::string(que) + " '" + std::string(clave) +
                            "'");
}

// The winter letter of an HE1 zone ("D3" gives "D", "alpha1" gives "alpha").
std::string letraInvierno(std::string zona) {
  while (!zona.empty() && zona.back() >= '0' && zona.back() <= '9') zona.pop_back();
  return zona;
}

double UDe(Fila fila, std::int64_t periodo, const std::string& zonaHE1, const std::string& zonaNBE) {
  const auto f = static_cast<std::size_t>(fila);
  switch (periodo) {
    case 0:
      return kSinAislar[f];
    case 1:
      // The Canary Islands have no NBE zone: the mildest column.
      return kNBECT79[f][zonaNBE.empty() ? 0 : columna(kZonasNBE, zonaNBE, "NBE zone")];
    case 2:
      return kDBHE2006[f][columna(kLetrasInvierno, letraInvierno(zonaHE1), "HE1 zone")];
    case 3:
      return kDBHE2013[f][columna(kLetrasInvierno, letraInvierno(zonaHE1), "HE1 zone")];
    default:
      throw core::InternalError("tablasValores has no building-code period at position " + std::to_string(periodo));
  }
}

// --- estimated elements: what the construction is, not when it was built ---
// Our own figures for typical Spanish constructions: the thermal resistance of the layers without
// insulation and surface resistances (m²K/W) and their mass per area (kg/m²).
struct Construccion {
  std::string_view nombre;
  double R;
  double masa;
};

// Single-leaf walls, by what the wall is made of.
constexpr Construccion kUnaHoja[] = {
    {"1/2 pie de fábrica de ladrillo", 0.30, 190.0},
    {"1 pie de fábrica de ladrillo", 0.45, 380.0},
    {"Fábrica de bloques de hormigón", 0.25, 250.0},
    {"Fábrica de bloques de picón", 0.40, 220.0},
    {"Muro de piedra", 0.20, 1000.0},
    {"Muro de adobe/tapial", 0.55, 750.0},
};
// Two brick leaves: their resistance and mass; the cavity adds the resistance of its air layer
// (EN ISO 6946: 0.17 unventilated, half of it slightly ventilated, none when ventilated or filled
// with the insulation, which is counted on its own).
constexpr Construccion kDobleHoja{"Doble hoja con cámara", 0.40, 260.0};
constexpr Construccion kCamaras[] = {
    {"No ventilada", 0.17, 0.0},
    {"Ligeramente ventilada", 0.09, 0.0},
    {"Ventilada", 0.0, 0.0},
    {"Rellena de Aislamiento", 0.0, 0.0},
};
// The inner leaf of a ventilated facade: the outer cladding counts for nothing.
constexpr Construccion kHojaInteriorVentilada{"Fachada ventilada", 0.45, 300.0};
// A buried concrete wall, 30 cm at 2.0 W/mK.
constexpr Construccion kMuroEnterrado{"Muro de hormigón", 0.15, 690.0};

// Conductivities of the insulation types, W/mK (CTE catalogue figures); "Otro" gives its own.
struct Aislante {
  std::string_view tipo;
  double conductividad;
};
constexpr Aislante kAislantes[] = {{"EPS", 0.037}, {"XPS", 0.034}, {"MW", 0.040}, {"PUR", 0.028}};

// A number the user gives for the insulation; none, or one that is not a number, is the user's
// data at fault.
double numeroDado(const Value& v, std::string_view que) {
  if (v.isNumber() && !v.isBool()) return v.asReal();
  throw core::UserDataError("Falta el dato «" + std::string(que) + "» del aislamiento");
}

template <std::size_t N>
const Construccion& construccionDe(const Construccion (&tabla)[N], const Value& clave, std::string_view que) {
  const std::string t = clave.isNull() ? std::string() : texto(clave);
  for (const Construccion& c : tabla)
    if (c.nombre == t) return c;
  throw core::UserDataError("Falta el dato «" + std::string(que) + "» o no es ninguno de los que conoce Tarvo");
}

// The resistance of the insulation: [resistance], or [type, thickness, conductivity].
double resistenciaAislamiento(const Value& tieneAislamiento, const Value& aislamiento) {
  if (!tieneAislamiento.truthy()) return 0.0;
  if (!aislamiento.isList() && !aislamiento.isTuple())
    throw core::InternalError("tablasValores takes an insulation list, not " + core::toRepr(aislamiento));
  const core::List& a = aislamiento.items();
  if (a.size() == 1) {
    const double R = numeroDado(a[0], "resistencia térmica");
    if (R < 0.0) throw core::UserDataError("La resistencia térmica del aislamiento es negativa");
    return R;
  }
  if (a.size() != 3) throw core::InternalError("tablasValores takes an insulation list of 1 or 3 items");
  const double espesor = numeroDado(a[1], "espesor");
  const std::string tipo = a[0].isNull() ? std::string() : texto(a[0]);
  double conductividad = 0.0;
  if (tipo == "Otro") {
    conductividad = numeroDado(a[2], "conductividad");
  } else {
    bool hallado = false;
    for (const Aislante& s : kAislantes)
      if (s.tipo == tipo) conductividad = s.conductividad, hallado = true;
    if (!hallado)
      throw core::UserDataError("Falta el dato «tipo» del aislamiento o no es ninguno de los que conoce Tarvo");
  }
  if (!(conductividad > 0.0)) throw core::UserDataError("La conductividad del aislamiento debe ser positiva");
  if (espesor < 0.0) throw core::UserDataError("El espesor del aislamiento es negativo");
  return espesor / conductividad;
}

core::ObjectPtr valoresEstimados(const std::string& contacto, const core::List& d) {
  double R = 0.0;
  double masa = 0.0;
  if (contacto == "aire") {
    if (d.size() < 4) throw core::InternalError("tablasValores takes an estimated facade's list of 4 items");
    const std::string tipoFachada = d[0].isNull() ? std::string() : texto(d[0]);
    const Construccion* c = &kHojaInteriorVentilada;
    if (tipoFachada == "Una hoja") c = &construccionDe(kUnaHoja, d[1], "Composición del muro");
    if (tipoFachada == "Doble hoja con cámara") c = &kDobleHoja;
    R = c->R + resistenciaAislamiento(d[2], d[3]);
    if (tipoFachada == "Doble hoja con cámara") R += construccionDe(kCamaras, d[1], "Tipos de cámara de aire").R;
    masa = c->masa;
  } else if (contacto == "terreno") {
    if (d.size() < 2) throw core::InternalError("tablasValores takes an estimated buried wall's list of 2 items");
    R = kMuroEnterrado.R + resistenciaAislamiento(d[0], d[1]);
    masa = kMuroEnterrado.masa;
  } else {
    throw core::InternalError("tablasValores has no estimated values for an element in contact with '" + contacto +
                              "'");
  }
  auto valores = std::make_shared<core::HostObject>("tablasValores");
  valores->set("UCerramiento", 1.0 / R);
  valores->set("densidadCerramiento", masa);
  return valores;
}

// --- estimated roofs: our own figures for typical Spanish constructions, not tables of a code ---

struct Par {
  std::string_view clave;
  double valor;
};

template <std::size_t N>
double busca(const Par (&tabla)[N], const Value& clave, std::string_view que) {
  const std::string k = clave.isNull() ? std::string() : texto(clave);
  for (const Par& p : tabla)
    if (p.clave == k) return p.valor;
  throw core::UserDataError("Las tablas de valores estimados no conocen el " + std::string(que) + " «" + k + "»");
}

// U of an uninsulated roof's layers without surface resistances, W/m²K, by roof kind: a flat roof
// with its finishes, less for a ventilated one (the outer leaf shelters it), less again under the
// soil of a garden roof.
constexpr Par kUCubiertaSinAislar[] = {{"Cubierta plana", 2.00},
                                       {"Cubierta plana ventilada", 1.80},
                                       {"Cubierta ajardinada", 1.50},
                                       {"Cubierta inclinada", 2.40},
                                       {"Cubierta inclinada ventilada", 2.10}};
// The slab's thermal resistance, m²K/W, and its mass per area, kg/m²: hollow-block and waffle slabs
// hold air, a solid slab holds mass, a board deck holds neither.
constexpr Par kRForjado[] = {{"Unidireccional", 0.20},
                             {"Reticular", 0.18},
                             {"Casetones recuperables", 0.15},
                             {"Losa", 0.10},
                             {"Tablero soporte", 0.05}};
constexpr Par kMasaForjado[] = {{"Unidireccional", 300.0},
                                {"Reticular", 350.0},
                                {"Casetones recuperables", 320.0},
                                {"Losa", 450.0},
                                {"Tablero soporte", 120.0}};
// EN ISO 6946: a slightly ventilated air layer counts half an unventilated one (about 0.18 m²K/W);
// a ventilated one counts nothing (the outer leaf is left out as well).
constexpr Par kRCamara[] = {{"Ligeramente ventilada", 0.09}, {"Ventilada", 0.0}};
// Design conductivities of the insulation types, W/mK (typical declared values); an unknown
// insulation takes the least favourable of them.
constexpr Par kConductividadAislante[] = {
    {"EPS", 0.037}, {"XPS", 0.034}, {"MW", 0.040}, {"PUR", 0.028}, {"Desconocido", 0.040}};
// The soil of a garden roof, kg/m².
constexpr double kMasaTierraAjardinada = 150.0;
// A roof against the ground: a solid slab with its waterproofing, layers' U and mass.
constexpr double kUCubiertaTerrenoSinAislar = 2.50;
constexpr double kMasaCubiertaTerreno = 450.0;

double numeroDe(const Value& v, std::string_view que) {
  if (v.isNumber()) return v.asReal();
  if (v.isText() || v.isBytes())
    if (auto d = core::num::parseDecimal(core::hostText(v)); d && std::isfinite(*d)) return *d;
  throw core::UserDataError("Las tablas de valores estimados no tienen " + std::string(que) + ": " + core::toRepr(v));
}

// The insulation's resistance, m²K/W, from an insulation list: [type, thickness, conductivity] or
// [resistance]. The conductivity is used only for the type "Otro".
double resistenciaAislamiento(const Value& aislamiento) {
  if (!aislamiento.isList() && !aislamiento.isTuple())
    throw core::InternalError("tablasValores takes an insulation list, not " + core::toRepr(aislamiento));
  const core::List& a = aislamiento.items();
  if (a.size() == 1) return numeroDe(a[0], "la resistencia del aislamiento");
  if (a.size() != 3) throw core::InternalError("tablasValores takes an insulation list of 1 or 3 items");
  const double espesor = numeroDe(a[1], "el espesor del aislamiento");
  const double conductividad = !a[0].isNull() && texto(a[0]) == "Otro"
                                   ? numeroDe(a[2], "la conductividad del aislamiento")
                                   : busca(kConductividadAislante, a[0], "tipo de aislamiento");
  if (!(conductividad > 0.0)) throw core::UserDataError("La conductividad del aislamiento debe ser positiva");
  return espesor / conductividad;
}

core::ObjectPtr valores(double U, double masa) {
  auto v = std::make_shared<core::HostObject>("tablasValores");
  v->set("UCerramiento", U);
  v->set("densidadCerramiento", masa);
  return v;
}

// Roofs to outside air take [roof kind, slab, air chamber, insulated, insulation list]; roofs
// against the ground take [insulation list] (the insulation is counted whenever it is given).
core::ObjectPtr cubiertaEstimada(const std::string& contacto, const core::List& d) {
  if (contacto == "terreno") {
    if (d.size() != 1) throw core::InternalError("tablasValores takes [insulation] for an estimated ground roof");
    const bool sinAislar = (d[0].isList() || d[0].isTuple()) && d[0].items().size() == 1 && d[0].items()[0].isText() &&
                           d[0].items()[0].text() == "SinAislamiento";
    const double R = sinAislar ? 0.0 : resistenciaAislamiento(d[0]);
    return valores(1.0 / (1.0 / kUCubiertaTerrenoSinAislar + R), kMasaCubiertaTerreno);
  }
  if (contacto != "aire") throw core::InternalError("tablasValores has no estimated roof against '" + contacto + "'");
  if (d.size() != 5) throw core::InternalError("tablasValores takes 5 items for an estimated exterior roof");
  double R = 1.0 / busca(kUCubiertaSinAislar, d[0], "tipo de cubierta") + busca(kRForjado, d[1], "tipo de forjado") +
             busca(kRCamara, d[2], "tipo de cámara de aire");
  if (d[3].truthy()) R += resistenciaAislamiento(d[4]);
  double masa = busca(kMasaForjado, d[1], "tipo de forjado");
  if (!d[0].isNull() && texto(d[0]) == "Cubierta ajardinada") masa += kMasaTierraAjardinada;
  return valores(1.0 / R, masa);
}

// --- estimated floors over outside air: our own figures, as for roofs ---

// U of the uninsulated slab's layers without surface resistances, W/m²K, by slab type, and the
// resistance the infill blocks add, m²K/W: hollow ceramic blocks hold air, concrete ones less,
// recoverable moulds leave the ribs open.
constexpr Par kUSueloSinAislar[] = {{"Unidireccional", 2.30}, {"Reticular", 2.40}, {"Losa", 2.90}, {"De Madera", 1.80}};
constexpr Par kREntrevigado[] = {{"Cerámicas", 0.10}, {"De Hormigón", 0.06}, {"Recuperables", 0.0}};
constexpr Par kMasaSuelo[] = {{"Unidireccional", 330.0}, {"Reticular", 360.0}, {"Losa", 480.0}, {"De Madera", 60.0}};

// [slab, infill blocks, insulated, insulation list].
core::ObjectPtr sueloExteriorEstimado(const core::List& d) {
  if (d.size() != 4) throw core::InternalError("tablasValores takes 4 items for an estimated exterior floor");
  double R = 1.0 / busca(kUSueloSinAislar, d[0], "tipo de forjado") + busca(kREntrevigado, d[1], "tipo de entrevigado");
  if (d[2].truthy()) R += resistenciaAislamiento(d[3]);
  return valores(1.0 / R, busca(kMasaSuelo, d[0], "tipo de forjado"));
}

}  // namespace

core::ObjectPtr tablasValores(const Value& tipo, const Value& enContactoCon, const Value& datos,
                              const Value& modoDefinicionU) {
  const std::string clase = texto(tipo);
  if (!modoDefinicionU.isNull() && texto(modoDefinicionU) == "Estimado" && clase == "Cubierta") {
    if (!datos.isList() && !datos.isTuple())
      throw core::InternalError("tablasValores takes a data list, not " + core::toRepr(datos));
    return cubiertaEstimada(texto(enContactoCon), datos.items());
  }
  if (!modoDefinicionU.isNull() && texto(modoDefinicionU) == "Estimado" && clase == "Suelo" &&
      texto(enContactoCon) == "aire") {
    if (!datos.isList() && !datos.isTuple())
      throw core::InternalError("tablasValores takes a data list, not " + core::toRepr(datos));
    return sueloExteriorEstimado(datos.items());
  }
  if (clase == "Hueco") {
    // Openings (glass and frame by period and zone) are not in these tables yet.
    throw core::InternalError("tablasValores has no default values for openings yet");
  }
  if (!datos.isList() && !datos.isTuple())
    throw core::InternalError("tablasValores takes a data list, not " + core::toRepr(datos));
  const core::List& d = datos.items();
  // Estimated partitions read the period's tables like the default ones (their own U, before the
  // unconditioned space); the other estimated elements are estimated from what they are.
  if (texto(modoDefinicionU) == "Estimado" && clase != "Particion") {
    if (clase != "Fachada") throw core::InternalError("tablasValores has no estimated values for a '" + clase + "'");
    return valoresEstimados(texto(enContactoCon), d);
  }
  if (d.size() < 3) throw core::InternalError("tablasValores takes a data list of at least 3 items");
  if (!d[0].isInt())
    throw core::InternalError("tablasValores takes the period's position first, not " + core::toRepr(d[0]));
  const std::string contacto = texto(enContactoCon);
  const Fila fila = filaDe(clase, contacto);
  auto valores = std::make_shared<core::HostObject>("tablasValores");
  const std::string banda = d[2].isNull() ? std::string() : texto(d[2]);
  if (clase == "Suelo" && contacto == "terreno" && (banda == "-0.5" || banda == "+0.5")) {
    // A floor on the ground is looked up by its depth band instead of the NBE zone: NBE-CT-79 takes
    // its mildest column, and a floor buried deeper than 0.5 m loses heat through more ground (our
    // own factor of 0.75, after the drop EN ISO 13370 gives for a basement floor).
    valores->set("UCerramiento", UDe(fila, d[0].asInt(), texto(d[1]), "") * (banda == "+0.5" ? 0.75 : 1.0));
    valores->set("densidadCerramiento", masaDe(fila, contacto));
    return valores;
  }
  // A partition's own U with its insulation flag (a fourth item) false is that of an uninsulated
  // wall whatever the period: the limits of each period assume the element is insulated.
  const bool particionSinAislar = clase == "Particion" && d.size() > 3 && !d[3].truthy();
  double U = particionSinAislar ? kSinAislar[static_cast<std::size_t>(fila)]
                                : UDe(fila, d[0].asInt(), texto(d[1]), d[2].isNull() ? std::string() : texto(d[2]));
  if (clase == "Cubierta" && contacto == "terreno") U = 1.0 / (1.0 / U + kResistenciaTierraDefecto);
  valores->set("UCerramiento", U);
  valores->set("densidadCerramiento", masaDe(fila, contacto));
  return valores;
}

double cerramientosExteriores(double UCapas, std::string_view direccionFlujo) {
  // EN ISO 6946 surface resistances, m²K/W: inside by heat-flow direction, outside always 0.04.
  struct Resistencias {
    std::string_view direccion;
    double Rsi;
  };
  static constexpr Resistencias kRsi[] = {
      {"Vertical", 0.13},                    // horizontal flow through a wall
      {"HorizontalFlujoAscendente", 0.10},   // upward flow through a roof
      {"HorizontalFlujoDescendente", 0.17},  // downward flow through a floor
  };
  constexpr double kRse = 0.04;
  if (!(UCapas > 0.0) || !std::isfinite(UCapas))
    throw core::InternalError("cerramientosExteriores takes a positive U of the layers, not " +
                              core::num::pyStr(UCapas));
  for (const Resistencias& r : kRsi)
    if (r.direccion == direccionFlujo) return 1.0 / (1.0 / UCapas + r.Rsi + kRse);
  throw core::InternalError("cerramientosExteriores has no heat-flow direction '" + std::string(direccionFlujo) + "'");
}

double fachadaVentilada(double UCerramiento) {
  constexpr double kRsi = 0.13;
  if (!(UCerramiento > 0.0) || !std::isfinite(UCerramiento))
    throw core::InternalError("fachadaVentilada takes a positive U, not " + core::num::pyStr(UCerramiento));
  return 1.0 / (1.0 / UCerramiento + 2.0 * kRsi);
}

double murosEnContactoConElTerreno(double resistencia, double profundidad) {
  // EN ISO 13370, walls of a basement: ground conductivity (W/mK) and surface resistances (m²K/W).
  constexpr double kLambda = 2.0;
  constexpr double kRsi = 0.13;
  constexpr double kRse = 0.04;
  constexpr double kPi = 3.14159265358979323846;
  if (!(resistencia >= 0.0) || !std::isfinite(resistencia))
    throw core::UserDataError("La resistencia térmica del muro en contacto con el terreno no es válida: " +
                              core::num::pyStr(resistencia));
  if (!(profundidad >= 0.0) || !std::isfinite(profundidad))
    throw core::UserDataError("La profundidad de la parte enterrada no es válida: " + core::num::pyStr(profundidad));
  // Equivalent thickness of the wall, m, taken also for the floor beside it.
  const double dw = kLambda * (kRsi + resistencia + kRse);
  // At no depth the limit of the formula: 2λ/(π·dw) with the floor factor 1.5.
  if (profundidad == 0.0) return 3.0 * kLambda / (kPi * dw);
  const double z = profundidad;
  return 2.0 * kLambda / (kPi * z) * (1.0 + 0.5 * dw / (dw + z)) * std::log(z / dw + 1.0);
}

double cubiertaTerreno(double UCapas, double espesorTierra) {
  constexpr double kRsi = 0.10, kRse = 0.04;  // upward flow
  constexpr double kLambdaTierra = 2.0;       // W/mK
  if (!(UCapas > 0.0) || !std::isfinite(UCapas))
    throw core::UserDataError("La transmitancia de las capas de la cubierta enterrada debe ser positiva y es " +
                              core::num::pyStr(UCapas));
  if (!(espesorTierra >= 0.0) || !std::isfinite(espesorTierra))
    throw core::UserDataError("El espesor de la capa de protección de tierra no puede ser negativo y es " +
                              core::num::pyStr(espesorTierra));
  return 1.0 / (1.0 / UCapas + kRsi + espesorTierra / kLambdaTierra + kRse);
}

namespace {

// Reduction factor b of an unconditioned space, after the shape of CTE DA DB-HE/1 Table 7 (values
// recalled approximately): rows by the ratio of partition area to enclosure area, columns by where
// the insulation lies, for a slightly ventilated space (case 1) and a ventilated one (case 2). b
// falls as the enclosure of the space is better insulated and as the partition grows against it.
constexpr std::array<double, 8> kLimitesRazon{0.25, 0.50, 0.75, 1.00, 1.25, 2.00, 2.50, 3.00};
constexpr std::array<std::string_view, 4> kCasosAislamiento{"AisladoParticion", "Ninguno", "AisladoCerramiento",
                                                            "Ambos"};
constexpr std::array<std::array<std::array<double, 4>, 9>, 2> kFactorB{{
    {{{0.99, 0.97, 0.96, 0.98},
      {0.97, 0.92, 0.87, 0.94},
      {0.96, 0.88, 0.79, 0.90},
      {0.94, 0.84, 0.73, 0.87},
      {0.92, 0.80, 0.67, 0.84},
      {0.89, 0.75, 0.59, 0.79},
      {0.86, 0.70, 0.53, 0.76},
      {0.85, 0.67, 0.48, 0.73},
      {0.83, 0.62, 0.42, 0.68}}},
    {{{1.00, 0.99, 0.98, 0.99},
      {0.99, 0.97, 0.95, 0.97},
      {0.98, 0.96, 0.92, 0.95},
      {0.97, 0.94, 0.89, 0.93},
      {0.96, 0.92, 0.86, 0.91},
      {0.95, 0.89, 0.81, 0.88},
      {0.93, 0.86, 0.77, 0.85},
      {0.92, 0.85, 0.74, 0.83},
      {0.91, 0.82, 0.70, 0.80}}},
}};

}  // namespace

double particionesInterioresCaso1(double superficieParticion, double superficieCerramiento,
                                  std::string_view aislamiento, int ventilacion) {
  if (!(superficieParticion > 0.0) || !(superficieCerramiento > 0.0))
    throw core::InternalError("particionesInterioresCaso1 takes positive areas, not " +
                              core::num::pyStr(superficieParticion) + " and " +
                              core::num::pyStr(superficieCerramiento));
  if (ventilacion != 0 && ventilacion != 1)
    throw core::InternalError("particionesInterioresCaso1 takes a ventilation of 0 or 1, not " +
                              std::to_string(ventilacion));
  const std::size_t caso = columna(kCasosAislamiento, aislamiento, "insulation case");
  const double razon = superficieParticion / superficieCerramiento;
  std::size_t banda = 0;
  while (banda < kLimitesRazon.size() && razon >= kLimitesRazon[banda]) ++banda;
  return kFactorB[static_cast<std::size_t>(ventilacion)][banda][caso];
}

double particionesInterioresResistencias(double UCapas, std::string_view direccionFlujo) {
  // EN ISO 6946 interior surface resistance on both faces, m²K/W, by heat-flow direction.
  struct Resistencias {
    std::string_view direccion;
    double Rsi;
  };
  static constexpr Resistencias kRsi[] = {
      {"Vertical", 0.13},
      {"HorizontalFlujoAscendente", 0.10},
      {"HorizontalFlujoDescendente", 0.17},
      // The partitions' own words: a ceiling's heat goes up, a floor's down.
      {"HorizontalSuperior", 0.10},
      {"HorizontalInferior", 0.17},
  };
  if (!(UCapas > 0.0) || !std::isfinite(UCapas))
    throw core::InternalError("particionesInterioresResistencias takes a positive U of the layers, not " +
                              core::num::pyStr(UCapas));
  for (const Resistencias& r : kRsi)
    if (r.direccion == direccionFlujo) return 1.0 / (1.0 / UCapas + 2.0 * r.Rsi);
  throw core::InternalError("particionesInterioresResistencias has no heat-flow direction '" +
                            std::string(direccionFlujo) + "'");
}

double camaraSanitaria(double dimensionCaracteristica, double resistencia) {
  // After the trend of CTE DA DB-HE/1 Table 5 (crawl spaces up to 0.5 m deep): U falls as the floor's
  // resistance grows and as the floor grows against its perimeter; ours is a smooth approximation.
  constexpr double kResistenciasSuperficiales = 0.34;  // 0.17 m²K/W on each face, heat going down
  constexpr double kResistenciaCamara = 0.4;           // the crawl space and its ground, m²K/W
  constexpr double kPorMetro = 0.04;                   // ground resistance per metre of B', m²K/W
  constexpr double kDimensionMaxima = 20.0;            // the table's last row, m
  if (!(dimensionCaracteristica > 0.0) || !(resistencia > 0.0))
    throw core::InternalError("camaraSanitaria takes a positive dimension and resistance, not " +
                              core::num::pyStr(dimensionCaracteristica) + " and " + core::num::pyStr(resistencia));
  const double B = std::min(dimensionCaracteristica, kDimensionMaxima);
  return 1.0 / (resistencia + kResistenciasSuperficiales + kResistenciaCamara + kPorMetro * B);
}

double particionesInterioresCaso2(double superficieParticion, double UParticion, double superficieCerramiento,
                                  int ventilacion, double volumen) {
  // EN ISO 13789: b = Hue / (Hiu + Hue), Hiu through the floor, Hue through the space's enclosure
  // (an uninsulated buried enclosure, 1.0 W/m²K) and its air renewal (0.34 Wh/m³K times 0.5 air
  // changes an hour slightly ventilated, 3 ventilated).
  constexpr double kUEnvolvente = 1.0;
  constexpr double kCapacidadAire = 0.34;
  constexpr std::array<double, 2> kRenovaciones{0.5, 3.0};
  if (!(superficieParticion > 0.0) || !(UParticion > 0.0) || !(superficieCerramiento > 0.0) || !(volumen >= 0.0))
    throw core::InternalError("particionesInterioresCaso2 takes positive areas and U and a volume, not " +
                              core::num::pyStr(superficieParticion) + ", " + core::num::pyStr(UParticion) + ", " +
                              core::num::pyStr(superficieCerramiento) + " and " + core::num::pyStr(volumen));
  if (ventilacion != 0 && ventilacion != 1)
    throw core::InternalError("particionesInterioresCaso2 takes a ventilation of 0 or 1, not " +
                              std::to_string(ventilacion));
  const double Hiu = superficieParticion * UParticion;
  const double Hue = superficieCerramiento * kUEnvolvente +
                     kCapacidadAire * kRenovaciones[static_cast<std::size_t>(ventilacion)] * volumen;
  return Hue / (Hiu + Hue);
}

}  // namespace tarvo::standin

namespace tarvo {

double standin::Host::fachadaVentilada(double UCerramiento) { return standin::fachadaVentilada(UCerramiento); }

double standin::Host::murosEnContactoConElTerreno(double resistencia, double profundidad) {
  return standin::murosEnContactoConElTerreno(resistencia, profundidad);
}

double standin::Host::camaraSanitaria(double dimensionCaracteristica, double resistencia) {
  return standin::camaraSanitaria(dimensionCaracteristica, resistencia);
}

double standin::Host::particionesInterioresCaso2(double superficieParticion, double UParticion,
                                                 double superficieCerramiento, int ventilacion, double volumen) {
  return standin::particionesInterioresCaso2(superficieParticion, UParticion, superficieCerramiento, ventilacion,
                                             volumen);
}

double standin::Host::particionesInterioresCaso1(double superficieParticion, double superficieCerramiento,
                                                 std::string_view aislamiento, int ventilacion) {
  return standin::particionesInterioresCaso1(superficieParticion, superficieCerramiento, aislamiento, ventilacion);
}

double standin::Host::particionesInterioresResistencias(double UCapas, std::string_view direccionFlujo) {
  return standin::particionesInterioresResistencias(UCapas, direccionFlujo);
}

}  // namespace tarvo
