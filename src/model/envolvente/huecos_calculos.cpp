// What an opening derives from its data: dimensions, glass and frame values, transmittance, solar
// factor, angles, the combined correctors of its solar protections and its CTE 2020 HE1 checks.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/host.hpp"
#include "tarvo/huecos_valores.hpp"

namespace model {

namespace {

// A double window in front of the opening adds this thermal resistance, m²K/W.
constexpr double kResistenciaDobleVentana = 0.18;
// The solar factor of glass behind a double window is multiplied by this.
constexpr double kFactorSolarDobleVentana = 0.82;
// Share of the frame's absorbed solar radiation that reaches the room, per unit of U·α (the
// building code's frame term of the solar factor).
constexpr double kTerminoMarco = 0.04;

// The text of a value, for messages.
std::string textoDe(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : core::toText(v); }

// A number as it is; a text (or host byte text) read as a decimal number with a point, or also
// with a comma for host texts; nullopt when it gives none.
std::optional<double> leeNumero(const Value& v, bool comaDecimal) {
  if (v.isBool() || !(v.isNumber() || v.isText() || v.isBytes())) return std::nullopt;
  if (v.isNumber()) return v.asReal();
  const std::string texto = v.isText() ? v.text() : v.bytesData();
  const auto d = comaDecimal ? core::num::parseDecimal(texto) : core::num::parseReal(texto);
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return d;
}

std::string nombreHueco(const Hueco& hueco) { return hueco.getOr(Hueco::nombre, std::string()); }

// 1/(1/U + R): the transmittance with the double window's resistance added.
double conDobleVentana(const Hueco& hueco, double U, const char* que) {
  const double inversa = U == 0.0 ? 0.0 : 1.0 / U + kResistenciaDobleVentana;
  if (U == 0.0 || inversa == 0.0)
    throw core::UserDataError("No se puede calcular la doble ventana del hueco «" + nombreHueco(hueco) + "»: la " +
                              que + " es nula");
  return 1.0 / inversa;
}

bool sinVidrio(const Hueco& hueco) { return hueco.at(Hueco::porcMarco) >= 100.0; }

// The project's winter zone letter, or nullopt.
std::optional<std::string> inviernoProyecto(const Hueco& hueco) {
  const Proyecto& proyecto = hueco.at(Hueco::proyecto);
  const Value letra = proyecto.HE1invierno();
  if (letra.isNull()) return std::nullopt;
  return letra.text();
}

// Only the two renovation kinds let an unmodified opening off the checks.
bool esReforma(const Hueco& hueco) { return hueco.at(Hueco::proyecto).comprobacionDeReforma(); }

}  // namespace

// --- the record ---

namespace huecos {

const Value* argumento(const Kwargs& kw, const orm::Handle& h) {
  for (const auto& [nombre, v] : kw)
    if (nombre == h.name()) return &v;
  return nullptr;
}

double numeroConstruccion(const Hueco& hueco, const orm::Handle& h, const Value& v) {
  if (auto d = leeNumero(v, false)) return *d;
  if (v.isNull()) throw core::UserDataError("Falta el dato «" + hueco.label(h) + "»");
  throw core::UserDataError("El dato «" + hueco.label(h) + "» debe ser un número y es '" + textoDe(v) + "'");
}

}  // namespace huecos

Hueco::Hueco(orm::Init init) : Record(orm::Init{init.cls, {}}) {
  const Kwargs& kw = init.kw;
  const orm::Handle* const tomados[] = {
      &datosOriginalTarvo, &proyecto,     &cerramiento,  &conjunto,         &nombre,
      &superficie,         &longitud,     &altura,       &multiplicador,    &porcMarco,
      &permeabilidad,      &absortividad, &patronSombra, &tieneDobleVentana};
  const orm::Handle* const numericos[] = {&superficie, &longitud,      &altura,      &multiplicador,
                                          &porcMarco,  &permeabilidad, &absortividad};
  for (const orm::Handle* h : tomados) {
    const Value* v = huecos::argumento(kw, *h);
    if (!v) continue;
    const bool numerico = std::find(std::begin(numericos), std::end(numericos), h) != std::end(numericos);
    set(*h, numerico ? Value(huecos::numeroConstruccion(*this, *h, *v)) : *v);
  }
  importarDimensiones(value(longitud), value(altura), value(multiplicador), value(superficie));
  // Only a copy carries a shutter threshold over from another opening.
  set(umbralActivacionProteccionSolar, Value());
  if (const ModoHueco* m = modo()) m->construye(*this, kw);
}

const ModoHueco& Hueco::modoPara(std::string_view que) const {
  if (const ModoHueco* m = modo()) return *m;
  throw core::InternalError(std::string(className()) + "::" + std::string(que) +
                            " called on an opening without a definition mode");
}

void Hueco::importarDimensiones(const Value& l, const Value& a, const Value& m, const Value& s, bool comaDecimal) {
  const std::pair<const H::Real*, const Value*> dimensiones[] = {{&longitud, &l}, {&altura, &a}, {&multiplicador, &m}};
  for (const auto& [h, v] : dimensiones)
    if (auto d = leeNumero(*v, comaDecimal)) set(*h, *d);
  if (const auto area = superficieDeDimensiones(get(longitud), get(altura), get(multiplicador), leeNumero(s, comaDecimal)))
    set(superficie, *area);
}

orm::Messages Hueco::validadorSuperficie() const {
  for (const H::Real* h : {&longitud, &altura, &multiplicador})
    if (value(*h).isNull()) return errores(superficie, {.required = true});
  return {};
}

Hueco& Hueco::duplicarHueco(Hueco& nuevoHueco) const {
  const orm::Handle* const copiados[] = {&datosOriginalTarvo,
                                         &conjunto,
                                         &nombre,
                                         &superficie,
                                         &longitud,
                                         &altura,
                                         &multiplicador,
                                         &porcMarco,
                                         &permeabilidad,
                                         &absortividad,
                                         &patronSombra,
                                         &tieneDobleVentana,
                                         &CTE2020_cumpleHE1_ULimite,
                                         &CTE2020_HE1_ULimite,
                                         &CTE2020_HE1_modificado,
                                         &CTE2020_HE1_modificadoPermeabilidad,
                                         &CTE2020_cumpleHE1_permeabilidadAire,
                                         &CTE2020_HE1_permeabilidadAireLimite,
                                         &CTE2020_cumpleHE1_relacionCambioAire,
                                         &umbralActivacionProteccionSolar,
                                         &colorPersiana};
  for (const orm::Handle* h : copiados) nuevoHueco.set(*h, value(*h));
  return nuevoHueco;
}

std::string Hueco::repr() const {
  const Value n = value(nombre);
  return soloAscii(Value(std::string(className()) + ": " + (n.isNull() ? "None" : textoDe(n)) + " (" +
                         core::num::pyStr(std::int64_t{id()}) + ")"));
}

// --- glass, frame and whole opening ---

ValoresModo Hueco::vidrioDelModo() const { return modoPara("vidrioDelModo").vidrio(*this); }
double Hueco::marcoDelModo() const { return modoPara("marcoDelModo").marco(*this); }

double Hueco::Uvidrio() const {
  if (sinVidrio(*this)) return 0.0;
  const auto U = vidrioDelModo().Uvidrio;
  if (!U) throw core::UserDataError("Falta la transmitancia del vidrio del hueco «" + nombreHueco(*this) + "»");
  return getOr(tieneDobleVentana, false) ? conDobleVentana(*this, *U, "transmitancia del vidrio") : *U;
}

double Hueco::Gvidrio() const {
  if (sinVidrio(*this)) return 0.0;
  const auto g = vidrioDelModo().Gvidrio;
  if (!g) throw core::UserDataError("Falta el factor solar del vidrio del hueco «" + nombreHueco(*this) + "»");
  return getOr(tieneDobleVentana, false) ? *g * kFactorSolarDobleVentana : *g;
}

double Hueco::Umarco() const {
  const double U = marcoDelModo();
  return getOr(tieneDobleVentana, false) ? conDobleVentana(*this, U, "transmitancia del marco") : U;
}

double transmitanciaHueco(double Uvidrio, double Umarco, double porcMarco) {
  return Uvidrio * (100.0 - porcMarco) / 100.0 + Umarco * porcMarco / 100.0;
}

double Hueco::Uhueco() const {
  // Read in this order, so that a missing datum is named as before: glass, frame share, frame.
  const double vidrio = Uvidrio();
  const double porcentaje = at(porcMarco);
  return transmitanciaHueco(vidrio, Umarco(), porcentaje);
}

double Hueco::factorSolarHuecoVerano() const {
  const double corrector = correctorFactorSolarVerano();
  const double FM = at(porcMarco) / 100.0;
  const double vidrio = (1 - FM) * Gvidrio();
  const double marco = ((FM * kTerminoMarco) * Umarco()) * at(absortividad);
  return corrector * (vidrio + marco);
}

double Hueco::anguloOrientacion() const {
  // East and west at ±60°, south-east and south-west at ±30°, as the host's solar model has them.
  static constexpr std::pair<const char*, double> kGrados[] = {{"Norte", 180.0}, {"Sur", 0.0},  {"Este", -60.0},
                                                               {"Oeste", 60.0},  {"SO", 30.0},  {"SE", -30.0},
                                                               {"NO", 135.0},    {"NE", -135.0}};
  const auto o = orientacion();
  for (const auto& [n, grados] : kGrados)
    if (o == n) return grados * std::numbers::pi / 180.0;
  return 0.0;
}

double Hueco::anguloInclinacion() const { return 90.0 * std::numbers::pi / 180.0; }

double Hueco::irradiacionSolarMesJulio() const {
  const Proyecto& proyecto = at(Hueco::proyecto);
  const std::string zona = proyecto.at(Proyecto::HE1);
  const std::string orientacion = this->orientacion().value_or(std::string());
  return tarvo::host().irradiacionJulio(zona, orientacion, proyecto.getOr(Proyecto::provincia, std::string()));
}

// --- solar protections seen from the opening ---

Proteccion* Hueco::proteccion(const TipoProteccion& t) const {
  if (!holds(*t.enHueco)) return nullptr;
  const Value v = value(*t.enHueco);
  return v.isRecord() ? v.recordAs<Proteccion>() : nullptr;
}

std::vector<Proteccion*> Hueco::elementosProteccionSolar() const {
  std::vector<Proteccion*> out;
  for (const TipoProteccion* t : tiposProteccion())
    if (Proteccion* p = proteccion(*t)) out.push_back(p);
  return out;
}

bool Hueco::tieneElementosProteccionSolar() const { return !elementosProteccionSolar().empty(); }

bool Hueco::tieneElementosProteccionSolarParaExportacionAAplicacionTarvo() const {
  if (!enTecho()) return tieneElementosProteccionSolar();
  for (const TipoProteccion* t : tiposProteccion())
    if (t->enTecho && proteccion(*t)) return true;
  return false;
}

CorrectoresCombinados combinaCorrectores(const std::vector<CorrectoresProteccion>& porTipo) {
  CorrectoresCombinados c;
  bool primero = true;
  for (const CorrectoresProteccion& p : porTipo) {
    c.cte *= p.cte.value_or(1.0);
    c.invierno *= p.invierno.value_or(1.0);
    // The smallest value; among equal ones the earlier stays.
    const double verano = p.verano.value_or(1.0);
    if (primero || verano < c.verano) c.verano = verano;
    primero = false;
  }
  return c;
}

namespace {

// Each present kind's correctors, read through the protection family; `que` picks which. The
// element given by its own correctors takes no part in the 2013 factor.
enum class Corrector { Cte, Invierno, Verano };
double combinado(const Hueco& hueco, Corrector que) {
  if (!hueco.tieneElementosProteccionSolar()) return 1.0;
  std::vector<CorrectoresProteccion> porTipo;
  for (const TipoProteccion* t : tiposProteccion()) {
    CorrectoresProteccion c;
    if (const Proteccion* p = hueco.proteccion(*t)) {
      if (que == Corrector::Cte && p->tieneCorrectorFactorSolar()) c.cte = p->correctorFactorSolar();
      if (que == Corrector::Invierno) c.invierno = p->correctorFactorSolarInvierno();
      if (que == Corrector::Verano) c.verano = p->correctorFactorSolarVerano();
    }
    porTipo.push_back(c);
  }
  const CorrectoresCombinados c = combinaCorrectores(porTipo);
  return que == Corrector::Cte ? c.cte : que == Corrector::Invierno ? c.invierno : c.verano;
}

}  // namespace

double Hueco::correctorFactorSolar() const { return combinado(*this, Corrector::Cte); }
double Hueco::correctorFactorSolarInvierno() const { return combinado(*this, Corrector::Invierno); }
double Hueco::correctorFactorSolarVerano() const { return combinado(*this, Corrector::Verano); }

// --- CTE 2020 HE1 checks ---

double Hueco::getCTE2020_HE1_ULimite() const {
  // W/m²K by winter zone letter (CTE DB-HE 2019, table 3.1.1.a); a mostly-frame opening (a door)
  // has the lax 5.7 everywhere.
  static constexpr std::pair<const char*, double> kLimites[] = {{"alpha", 3.2}, {"A", 2.7}, {"B", 2.3},
                                                                {"C", 2.1},     {"D", 1.8}, {"E", 1.8}};
  const auto marco = get(porcMarco);
  if (marco && *marco > 50.0) return 5.7;
  const auto letra = inviernoProyecto(*this);
  if (letra)
    for (const auto& [n, limite] : kLimites)
      if (*letra == n) return limite;
  throw core::UserDataError("No hay transmitancia límite para el hueco «" + nombreHueco(*this) +
                            "»: el proyecto no tiene zona climática de invierno");
}

std::optional<double> Hueco::getCTE2020_HE1_permeabilidadAireLimite() const {
  // m³/h·m² at 100 Pa (CTE DB-HE 2019, table 3.1.3.a).
  static constexpr std::pair<const char*, double> kLimites[] = {{"alpha", 27.0}, {"A", 27.0}, {"B", 27.0},
                                                                {"C", 9.0},      {"D", 9.0},  {"E", 9.0}};
  if (const auto letra = inviernoProyecto(*this))
    for (const auto& [n, limite] : kLimites)
      if (*letra == n) return limite;
  return std::nullopt;
}

void Hueco::calculoCumple_CTE2020_HE1_Ulimite() {
  // Applicability first: an opening the works leave alone is exempt and needs no limit, so a
  // project without a winter letter never fails it.
  if (esReforma(*this) && !getOr(CTE2020_HE1_modificado, false)) {
    set(CTE2020_HE1_ULimite, Value());
    set(CTE2020_cumpleHE1_ULimite, Value());
    return;
  }
  const double limite = getCTE2020_HE1_ULimite();
  set(CTE2020_HE1_ULimite, limite);
  set(CTE2020_cumpleHE1_ULimite, Uhueco() <= limite);
}

void Hueco::calculoCumple_CTE2020_HE1_permeabilidadAire() {
  const auto limite = getCTE2020_HE1_permeabilidadAireLimite();
  set(CTE2020_HE1_permeabilidadAireLimite, limite ? Value(*limite) : Value());
  if (esReforma(*this) && !getOr(CTE2020_HE1_modificadoPermeabilidad, false)) {
    set(CTE2020_cumpleHE1_permeabilidadAire, Value());
    set(CTE2020_HE1_permeabilidadAireLimite, Value());
    return;
  }
  // A limit with no value is never met.
  set(CTE2020_cumpleHE1_permeabilidadAire, limite && at(permeabilidad) <= *limite);
}

// --- the modes' values ---

namespace huecos {

ValoresModo vidrioEstimado(std::string_view tipoVidrio, std::string_view tipoMarco) {
  const tarvo::ValoresTablaHueco v = tarvo::host().tablasValoresHueco(tipoVidrio, tipoMarco);
  return {v.UCerramiento, v.FSHueco};
}

double marcoEstimado(std::string_view tipoVidrio, std::string_view tipoMarco) {
  return tarvo::host().tablasValoresHueco(tipoVidrio, tipoMarco).UMarco;
}

ValoresModo vidrioConocido(const Hueco& hueco) {
  return {hueco.get(Hueco::UvidrioConocido), hueco.get(Hueco::GvidrioConocido)};
}

double marcoConocido(const Hueco& hueco) { return hueco.at(Hueco::UmarcoConocido); }

}  // namespace huecos

}  // namespace model
