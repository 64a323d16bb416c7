// The stand-in's zone objects and wall compositions, in the host's own classes, and its envelope
// default-value tables and appendix-E routine.
#include "tarvo/envolvente.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/host.hpp"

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

}  // namespace

core::ObjectPtr tablasValores(const Value& tipo, const Value& enContactoCon, const Value& datos,
                              const Value& /*modoDefinicionU*/) {
  const std::string clase = texto(tipo);
  if (clase == "Hueco") {
    // Openings (glass and frame by period and zone) are not in these tables yet.
    throw core::InternalError("tablasValores has no default values for openings yet");
  }
  if (!datos.isList() && !datos.isTuple())
    throw core::InternalError("tablasValores takes a data list, not " + core::toRepr(datos));
  const core::List& d = datos.items();
  if (d.size() < 3) throw core::InternalError("tablasValores takes a data list of at least 3 items");
  if (!d[0].isInt())
    throw core::InternalError("tablasValores takes the period's position first, not " + core::toRepr(d[0]));
  const std::string contacto = texto(enContactoCon);
  const Fila fila = filaDe(clase, contacto);
  auto valores = std::make_shared<core::HostObject>("tablasValores");
  // A partition's own U with its insulation flag (a fourth item) false is that of an uninsulated
  // wall whatever the period: the limits of each period assume the element is insulated.
  const bool particionSinAislar = clase == "Particion" && d.size() > 3 && !d[3].truthy();
  valores->set("UCerramiento", particionSinAislar
                                   ? kSinAislar[static_cast<std::size_t>(fila)]
                                   : UDe(fila, d[0].asInt(), texto(d[1]), d[2].isNull() ? std::string() : texto(d[2])));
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

double Host::camaraSanitaria(double dimensionCaracteristica, double resistencia) {
  return standin::camaraSanitaria(dimensionCaracteristica, resistencia);
}

double Host::particionesInterioresCaso2(double superficieParticion, double UParticion, double superficieCerramiento,
                                        int ventilacion, double volumen) {
  return standin::particionesInterioresCaso2(superficieParticion, UParticion, superficieCerramiento, ventilacion,
                                             volumen);
}

double Host::particionesInterioresCaso1(double superficieParticion, double superficieCerramiento,
                                        std::string_view aislamiento, int ventilacion) {
  return standin::particionesInterioresCaso1(superficieParticion, superficieCerramiento, aislamiento, ventilacion);
}

double Host::particionesInterioresResistencias(double UCapas, std::string_view direccionFlujo) {
  return standin::particionesInterioresResistencias(UCapas, direccionFlujo);
}

}  // namespace tarvo
