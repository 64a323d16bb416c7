// What an opening derives from its data: dimensions, glass and frame values, transmittance, solar
// factor, angles, the combined correctors of its solar protections and its CTE 2020 HE1 checks.
#include <array>
#include <cmath>
#include <numbers>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/cerramiento.hpp"
#include "model/funciones.hpp"
#include "model/huecos.hpp"
#include "model/protecciones.hpp"
#include "model/proyecto.hpp"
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
  // A boolean is turned away by name, so true is never stored as a length of 1. Null is no number
  // either, which is how an unset field reaches the callers as "gives none".
  if (v.isBool() || !(v.isNumber() || v.isText() || v.isBytes())) return std::nullopt;
  if (v.isNumber()) return v.asReal();
  const std::string texto = v.isText() ? v.text() : v.bytesData();
  const auto d = comaDecimal ? core::num::parseDecimal(texto) : core::num::parseReal(texto);
  // A text that parses to an infinity or a NaN counts as unreadable; stored as a dimension it
  // would spoil the area product.
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return d;
}

// An unnamed opening gives an empty text, so the error messages below can still be put together.
std::string nombreHueco(const Model& hueco) { return hueco.getOr(HuecoCampos::nombre, std::string()); }

// 1/(1/U + R): the transmittance with the double window's resistance added.
double conDobleVentana(const Model& hueco, double U, const char* que) {
  // U is tested for zero before the division. Example: U = 5.7 gives 1/5.7 + 0.18 = 0.355 m²K/W,
  // so the result is about 2.81. The second test below catches a negative U whose inverse cancels
  // the added resistance exactly.
  const double inversa = U == 0.0 ? 0.0 : 1.0 / U + kResistenciaDobleVentana;
  if (U == 0.0 || inversa == 0.0)
    throw core::UserDataError("No se puede calcular la doble ventana del hueco «" + nombreHueco(hueco) + "»: la " +
                              que + " es nula");
  return 1.0 / inversa;
}

// porcMarco is a percentage, not a fraction. The glass functions ask this before they ask the
// mode, so an opening that is all frame needs no glass values.
bool sinVidrio(const Model& hueco) { return hueco.at(HuecoCampos::porcMarco) >= 100.0; }

// Crosses from the record to the interface the opening classes implement. The result is
// dereferenced without a test, so the record passed must be an opening.
const FamiliaHueco& familia(const Model& hueco) { return *orm::as<FamiliaHueco>(&hueco); }

// The protection a kind's link holds, as its family interface; null when absent.
struct TipoProteccion {
  // The opening's link for this kind. It points at a static member of HuecoCampos, so it stays
  // valid for the whole run.
  const orm::Handle* enHueco;
  // Whether the kind takes part in the 2013 factor and, in the next field, in the winter one.
  // There is no summer flag because every kind takes part in that corrector.
  bool entraEnCte;
  bool entraEnInvierno;
};
// The kinds in their one fixed order.
constexpr std::array<TipoProteccion, 7> kTiposProteccion = {{
    {&HuecoCampos::voladizo, true, true},
    {&HuecoCampos::retranqueo, true, true},
    {&HuecoCampos::lamasHorizontales, true, true},
    {&HuecoCampos::lamasVerticales, true, true},
    {&HuecoCampos::toldo, true, false},
    {&HuecoCampos::lucernario, true, true},
    {&HuecoCampos::otroElementoControlSolar, false, true},
}};

// Null stands for "kind absent" both when the opening does not hold the link and when the link's
// value is not a record; the callers make no difference between the two.
Model* proteccionDe(const Model& hueco, const orm::Handle& enHueco) {
  if (!hueco.holds(enHueco)) return nullptr;
  const Value v = hueco.value(enHueco);
  return v.isRecord() ? v.recordAs<Model>() : nullptr;
}

// The project's winter zone letter, or nullopt.
std::optional<std::string> inviernoProyecto(const Model& hueco) {
  const Proyecto& proyecto = hueco.at(HuecoCampos::proyecto);
  const Value letra = proyecto.HE1invierno();
  // The two limit functions treat a missing letter differently: the transmittance limit raises an
  // error, the permeability limit returns nullopt.
  if (letra.isNull()) return std::nullopt;
  return letra.text();
}

// Only the two renovation kinds let an unmodified opening off the checks.
bool esReforma(const Model& hueco) {
  const Proyecto& proyecto = hueco.at(HuecoCampos::proyecto);
  const auto tipo = proyecto.get(ProyectoCampos::CTE2020_tipoComprobacion);
  // A project with no check type matches neither text, so its openings are checked in full whether
  // or not they are marked as modified.
  return tipo == "reformaMas25Envolvente" || tipo == "reformaMenos25Envolvente";
}

}  // namespace

// --- the record ---

const Value* argumento(const Kwargs& kw, const orm::Handle& h) {
  // Names are compared as text and the first match wins. The pointer refers into `kw` and must not
  // outlive it. A value given as null still returns a pointer, which keeps "given as null" apart
  // from "not given".
  for (const auto& [nombre, v] : kw)
    if (nombre == h.name()) return &v;
  return nullptr;
}

double numeroConstruccion(const Model& hueco, const orm::Handle& h, const Value& v) {
  // Texts are read with a decimal point only. An explicit null gives no number and ends in the
  // error below, so a caller without a value must leave the name out.
  if (auto d = leeNumero(v, false)) return *d;
  throw core::UserDataError("El dato «" + hueco.label(h) + "» debe ser un número y es '" + textoDe(v) + "'");
}

// Runs inside the HuecoMix constructor, before the body of any mode's constructor. Virtual calls
// still resolve to the HuecoMix level here, where the mode functions throw, so nothing in this
// function may ask for glass or frame values.
void construyeHueco(Model& hueco, const Kwargs& kw) {
  using H = HuecoCampos;
  const orm::Handle* const tomados[] = {
      &H::datosOriginalTarvo, &H::proyecto,     &H::cerramiento,  &H::conjunto,         &H::nombre,
      &H::superficie,         &H::longitud,     &H::altura,       &H::multiplicador,    &H::porcMarco,
      &H::permeabilidad,      &H::absortividad, &H::patronSombra, &H::tieneDobleVentana};
  const orm::Handle* const numericos[] = {&H::superficie, &H::longitud,      &H::altura,      &H::multiplicador,
                                          &H::porcMarco,  &H::permeabilidad, &H::absortividad};
  for (const orm::Handle* h : tomados) {
    const Value* v = argumento(kw, *h);
    if (!v) continue;
    // Comparing addresses is enough, because both lists point at the same static members.
    const bool numerico = std::find(std::begin(numericos), std::end(numericos), h) != std::end(numericos);
    hueco.set(*h, numerico ? Value(numeroConstruccion(hueco, *h, *v)) : *v);
  }
  // Has to follow the loop, since it reads back what the loop stored. A given area is only the
  // fallback: 10 m² given together with 2 × 1.5 × 3 ends as 9 m².
  importarDimensiones(hueco, hueco.value(H::longitud), hueco.value(H::altura), hueco.value(H::multiplicador),
                      hueco.value(H::superficie));
  // Only a copy carries a shutter threshold over from another opening.
  hueco.set(H::umbralActivacionProteccionSolar, Value());
}

[[noreturn]] void sinModo(const Model& hueco, std::string_view que) {
  // An internal error and not a user one: no data the user types leads here, only a call on an
  // opening built without one of the mode classes.
  throw core::InternalError(std::string(hueco.className()) + "::" + std::string(que) +
                            " called on an opening without a definition mode");
}

void importarDimensiones(Model& hueco, const Value& longitud, const Value& altura, const Value& multiplicador,
                         const Value& superficie, bool comaDecimal) {
  using H = HuecoCampos;
  const std::pair<const orm::Handle*, const Value*> dimensiones[] = {
      {&H::longitud, &longitud}, {&H::altura, &altura}, {&H::multiplicador, &multiplicador}};
  for (const auto& [h, v] : dimensiones)
    if (auto d = leeNumero(*v, comaDecimal)) hueco.set(*h, *d);
  // The dimensions are read back from the record and not from the arguments, so a value kept from
  // before joins the product. With a stored height of 2, an unreadable new height, length 3 and
  // multiplier 1, the area becomes 6.
  const auto l = hueco.get(H::longitud);
  const auto a = hueco.get(H::altura);
  const auto m = hueco.get(H::multiplicador);
  // This tests for presence, not for a value above zero: a length of 0 counts as a number and
  // gives an area of 0.
  if (l && a && m) {
    hueco.set(H::superficie, *l * *a * *m);
  } else if (auto s = leeNumero(superficie, comaDecimal)) {
    // Used when at least one dimension is missing. If the given area does not read as a number
    // either, the field keeps its earlier value.
    hueco.set(H::superficie, *s);
  }
}

orm::Messages validadorSuperficie(const Model& hueco) {
  using H = HuecoCampos;
  for (const orm::Handle* h :
       {static_cast<const orm::Handle*>(&H::longitud), static_cast<const orm::Handle*>(&H::altura),
        static_cast<const orm::Handle*>(&H::multiplicador)})
    if (hueco.value(*h).isNull()) return hueco.getListaErroresDeDescriptor(H::superficie.name(), {{"required", true}});
  // With all three dimensions present, importarDimensiones has the area from their product, so
  // there is nothing to ask of the field itself. The dimensions' own values are not judged here.
  return {};
}

Model& duplicarHueco(const Model& hueco, Model& nuevoHueco) {
  using H = HuecoCampos;
  // proyecto, cerramiento and tipo are not in the list, nor are the links to the solar
  // protections. The caller decides where the copy hangs, and the copy keeps the mode text of its
  // own class. A new shared field that a copy should carry must be added here.
  const orm::Handle* const copiados[] = {&H::datosOriginalTarvo,
                                         &H::conjunto,
                                         &H::nombre,
                                         &H::superficie,
                                         &H::longitud,
                                         &H::altura,
                                         &H::multiplicador,
                                         &H::porcMarco,
                                         &H::permeabilidad,
                                         &H::absortividad,
                                         &H::patronSombra,
                                         &H::tieneDobleVentana,
                                         &H::CTE2020_cumpleHE1_ULimite,
                                         &H::CTE2020_HE1_ULimite,
                                         &H::CTE2020_HE1_modificado,
                                         &H::CTE2020_HE1_modificadoPermeabilidad,
                                         &H::CTE2020_cumpleHE1_permeabilidadAire,
                                         &H::CTE2020_HE1_permeabilidadAireLimite,
                                         &H::CTE2020_cumpleHE1_relacionCambioAire,
                                         &H::umbralActivacionProteccionSolar,
                                         &H::colorPersiana};
  // Nulls are copied too and replace whatever `nuevoHueco` held. The area goes across as stored,
  // without being worked out again from the dimensions.
  for (const orm::Handle* h : copiados) nuevoHueco.set(*h, hueco.value(*h));
  return nuevoHueco;
}

std::string textoHueco(const Model& hueco) {
  const Value nombre = hueco.value(HuecoCampos::nombre);
  // The ASCII reduction is applied to the finished text, so it also covers accents in the name. An
  // opening of class HuecoConocido named V1 with id 12 reads "HuecoConocido: V1 (12)".
  return soloAscii(Value(std::string(hueco.className()) + ": " + (nombre.isNull() ? "None" : textoDe(nombre)) + " (" +
                         core::num::pyStr(std::int64_t{hueco.id()}) + ")"));
}

// --- glass, frame and whole opening ---

double UvidrioHueco(const Model& hueco) {
  if (sinVidrio(hueco)) return 0.0;
  // The mode returns an optional, so a missing value turns into an error here, where the opening's
  // name can be given.
  const auto U = familia(hueco).vidrioDelModo().Uvidrio;
  if (!U) throw core::UserDataError("Falta la transmitancia del vidrio del hueco «" + nombreHueco(hueco) + "»");
  return hueco.getOr(HuecoCampos::tieneDobleVentana, false) ? conDobleVentana(hueco, *U, "transmitancia del vidrio")
                                                            : *U;
}

double GvidrioHueco(const Model& hueco) {
  if (sinVidrio(hueco)) return 0.0;
  const auto g = familia(hueco).vidrioDelModo().Gvidrio;
  if (!g) throw core::UserDataError("Falta el factor solar del vidrio del hueco «" + nombreHueco(hueco) + "»");
  // A solar factor of 0.75 becomes 0.615 behind a double window.
  return hueco.getOr(HuecoCampos::tieneDobleVentana, false) ? *g * kFactorSolarDobleVentana : *g;
}

double UmarcoHueco(const Model& hueco) {
  // Unlike the glass, the frame has no test of its share: its value is asked for even when
  // porcMarco is 0.
  const double U = familia(hueco).marcoDelModo();
  return hueco.getOr(HuecoCampos::tieneDobleVentana, false) ? conDobleVentana(hueco, U, "transmitancia del marco") : U;
}

double Uhueco(const Model& hueco) {
  const FamiliaHueco& f = familia(hueco);
  // Both values come through the interface with the double window already applied, so it must not
  // be added again here. Glass 3.3, frame 5.7 and a 20 % frame give 2.64 + 1.14 = 3.78 W/m²K.
  const double vidrio = f.Uvidrio() * (100.0 - hueco.at(HuecoCampos::porcMarco)) / 100.0;
  const double marco = f.Umarco() * hueco.at(HuecoCampos::porcMarco) / 100.0;
  return vidrio + marco;
}

double factorSolarHuecoVerano(const Model& hueco) {
  const double corrector = correctorFactorSolarVerano(hueco);
  const FamiliaHueco& f = familia(hueco);
  // A fraction from here on. With FM = 0.2, glass factor 0.75, frame U 5.7, absorptivity 0.75 and
  // no protections, the result is 0.6 + 0.0342 = 0.6342.
  const double FM = hueco.at(HuecoCampos::porcMarco) / 100.0;
  const double vidrio = (1 - FM) * f.Gvidrio();
  const double marco = ((FM * kTerminoMarco) * f.Umarco()) * hueco.at(HuecoCampos::absortividad);
  return corrector * (vidrio + marco);
}

double anguloOrientacion(const Model& hueco) {
  // East and west at ±60°, south-east and south-west at ±30°, as the host's solar model has them.
  static constexpr std::pair<const char*, double> kGrados[] = {{"Norte", 180.0}, {"Sur", 0.0},  {"Este", -60.0},
                                                               {"Oeste", 60.0},  {"SO", 30.0},  {"SE", -30.0},
                                                               {"NO", 135.0},    {"NE", -135.0}};
  const auto orientacion = familia(hueco).orientacion();
  for (const auto& [nombre, grados] : kGrados)
    if (orientacion == nombre) return grados * std::numbers::pi / 180.0;
  // Also the answer for an opening with no orientation. It equals the angle of "Sur", so a caller
  // cannot tell the cases apart from the angle alone.
  return 0.0;
}

double anguloInclinacion(const Model&) { return 90.0 * std::numbers::pi / 180.0; }

double irradiacionSolarMesJulio(const Model& hueco) {
  const Proyecto& proyecto = hueco.at(HuecoCampos::proyecto);
  const std::string zona = proyecto.at(ProyectoCampos::HE1);
  // A missing orientation does not stop the calculation here: it goes to the host's table as an
  // empty text, as a missing province does below.
  const std::string orientacion = familia(hueco).orientacion().value_or(std::string());
  return tarvo::host().irradiacionJulio(zona, orientacion, proyecto.getOr(ProyectoCampos::provincia, std::string()));
}

// --- solar protections seen from the opening ---

std::vector<Model*> elementosProteccionSolar(const Model& hueco) {
  std::vector<Model*> out;
  for (const TipoProteccion& t : kTiposProteccion)
    if (Model* p = proteccionDe(hueco, *t.enHueco)) out.push_back(p);
  return out;
}

bool tieneElementosProteccionSolar(const Model& hueco) { return !elementosProteccionSolar(hueco).empty(); }

bool tieneElementosProteccionSolarParaExportacionAAplicacionTarvo(const Model& hueco) {
  // An opening without an orientation differs from "Techo" and so counts every kind. A roof
  // opening with just an overhang gives false here, while tieneElementosProteccionSolar gives
  // true.
  if (familia(hueco).orientacion() != "Techo") return tieneElementosProteccionSolar(hueco);
  for (const orm::Handle* h :
       {static_cast<const orm::Handle*>(&HuecoCampos::toldo), static_cast<const orm::Handle*>(&HuecoCampos::lucernario),
        static_cast<const orm::Handle*>(&HuecoCampos::otroElementoControlSolar)})
    if (proteccionDe(hueco, *h)) return true;
  return false;
}

CorrectoresCombinados combinaCorrectores(const std::vector<CorrectoresProteccion>& porTipo) {
  CorrectoresCombinados c;
  // Lets the first kind set the summer value even when it is above 1.0; without it the starting
  // 1.0 would act as a ceiling. A list holding one value of 1.2 gives 1.2, but adding an absent
  // kind brings it down to 1.0.
  bool primero = true;
  for (const CorrectoresProteccion& p : porTipo) {
    // Example with two kinds, (0.8, 0.9, 0.7) and (0.5, null, 0.6) as 2013, winter and summer
    // values: the products are 0.4 and 0.9, and the smallest summer value is 0.6.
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

// Each present kind's correctors, read through the protection family; `que` picks which.
enum class Corrector { Cte, Invierno, Verano };
double combinado(const Model& hueco, Corrector que) {
  if (!tieneElementosProteccionSolar(hueco)) return 1.0;
  std::vector<CorrectoresProteccion> porTipo;
  for (const TipoProteccion& t : kTiposProteccion) {
    CorrectoresProteccion c;
    if (Model* p = proteccionDe(hueco, *t.enHueco)) {
      const FamiliaProteccion& f = *orm::as<FamiliaProteccion>(p);
      // Just the requested corrector is computed, so data needed by one of the others cannot make
      // this one fail. A kind that is present but whose flag is off leaves its entry null and
      // counts 1.0: the awning in winter, the other corrector in the 2013 factor.
      if (que == Corrector::Cte && t.entraEnCte) c.cte = f.correctorFactorSolar();
      if (que == Corrector::Invierno && t.entraEnInvierno) c.invierno = f.correctorFactorSolarInvierno();
      if (que == Corrector::Verano) c.verano = f.correctorFactorSolarVerano();
    }
    // Absent kinds are added as well, as empty entries. Each counts 1.0 in the summer minimum, so
    // the summer result can exceed 1.0 only when all seven kinds are present.
    porTipo.push_back(c);
  }
  const CorrectoresCombinados c = combinaCorrectores(porTipo);
  return que == Corrector::Cte ? c.cte : que == Corrector::Invierno ? c.invierno : c.verano;
}

}  // namespace

double correctorFactorSolar(const Model& hueco) { return combinado(hueco, Corrector::Cte); }
double correctorFactorSolarInvierno(const Model& hueco) { return combinado(hueco, Corrector::Invierno); }
double correctorFactorSolarVerano(const Model& hueco) { return combinado(hueco, Corrector::Verano); }

// --- CTE 2020 HE1 checks ---

double getCTE2020_HE1_ULimite(const Model& hueco) {
  // W/m²K by winter zone letter (CTE DB-HE 2019, table 3.1.1.a); a mostly-frame opening (a door)
  // has the lax 5.7 everywhere.
  static constexpr std::pair<const char*, double> kLimites[] = {{"alpha", 3.2}, {"A", 2.7}, {"B", 2.3},
                                                                {"C", 2.1},     {"D", 1.8}, {"E", 1.8}};
  const auto porcMarco = hueco.get(HuecoCampos::porcMarco);
  // Decided before the zone is looked up, so a mostly-frame opening gets its limit even in a
  // project without a winter zone. The comparison is strict: exactly 50 %, or no frame share at
  // all, goes on to the zone table.
  if (porcMarco && *porcMarco > 50.0) return 5.7;
  const auto letra = inviernoProyecto(hueco);
  if (letra)
    for (const auto& [nombre, limite] : kLimites)
      if (*letra == nombre) return limite;
  throw core::UserDataError("No hay transmitancia límite para el hueco «" + nombreHueco(hueco) +
                            "»: el proyecto no tiene zona climática de invierno");
}

std::optional<double> getCTE2020_HE1_permeabilidadAireLimite(const Model& hueco) {
  // m³/h·m² at 100 Pa (CTE DB-HE 2019, table 3.1.3.a).
  const auto letra = inviernoProyecto(hueco);
  if (letra == "alpha" || letra == "A" || letra == "B") return 27.0;
  if (letra == "C" || letra == "D" || letra == "E") return 9.0;
  // No letter, or one outside both groups, gives no limit; the caller records that as a failed
  // check unless the opening is exempt.
  return std::nullopt;
}

void calculoCumple_CTE2020_HE1_Ulimite(Model& hueco) {
  using H = HuecoCampos;
  // Applicability first: an opening the works leave alone is exempt and needs no limit, so a
  // project without a winter letter never fails it.
  if (esReforma(hueco) && !hueco.getOr(H::CTE2020_HE1_modificado, false)) {
    // Both fields are cleared, so a limit and verdict from an earlier calculation do not outlive a
    // change that makes the opening exempt.
    hueco.set(H::CTE2020_HE1_ULimite, Value());
    hueco.set(H::CTE2020_cumpleHE1_ULimite, Value());
    return;
  }
  const double limite = getCTE2020_HE1_ULimite(hueco);
  hueco.set(H::CTE2020_HE1_ULimite, limite);
  // Meeting the limit exactly passes. An opening at 3.78 W/m²K in zone D, limit 1.8, is stored as
  // false.
  hueco.set(H::CTE2020_cumpleHE1_ULimite, Uhueco(hueco) <= limite);
}

void calculoCumple_CTE2020_HE1_permeabilidadAire(Model& hueco) {
  using H = HuecoCampos;
  // Can be worked out before the exemption test because it returns nullopt instead of raising an
  // error when the project has no winter letter. The exempt branch below then clears the limit
  // again.
  const auto limite = getCTE2020_HE1_permeabilidadAireLimite(hueco);
  hueco.set(H::CTE2020_HE1_permeabilidadAireLimite, limite ? Value(*limite) : Value());
  if (esReforma(hueco) && !hueco.getOr(H::CTE2020_HE1_modificadoPermeabilidad, false)) {
    hueco.set(H::CTE2020_cumpleHE1_permeabilidadAire, Value());
    hueco.set(H::CTE2020_HE1_permeabilidadAireLimite, Value());
    return;
  }
  // A limit with no value is never met.
  hueco.set(H::CTE2020_cumpleHE1_permeabilidadAire, limite && hueco.at(H::permeabilidad) <= *limite);
}

// --- the modes' values ---

ValoresModo vidrioEstimado(const Model&, std::string_view tipoVidrio, std::string_view tipoMarco) {
  // One lookup by glass and frame type gives both glass values: UCerramiento serves as the
  // transmittance and FSHueco as the solar factor. marcoEstimado takes the frame's value from the
  // same table.
  const tarvo::ValoresTablaHueco v = tarvo::host().tablasValoresHueco(tipoVidrio, tipoMarco);
  return {v.UCerramiento, v.FSHueco};
}

double marcoEstimado(const Model&, std::string_view tipoVidrio, std::string_view tipoMarco) {
  return tarvo::host().tablasValoresHueco(tipoVidrio, tipoMarco).UMarco;
}

ValoresModo vidrioConocido(const Model& hueco) {
  // A value not typed in stays nullopt here; UvidrioHueco and GvidrioHueco raise the error, each
  // for just the value it needs.
  return {hueco.get(HuecoConocidoCampos::UvidrioConocido), hueco.get(HuecoConocidoCampos::GvidrioConocido)};
}

double marcoConocido(const Model& hueco) { return hueco.at(HuecoConocidoCampos::UmarcoConocido); }

}  // namespace model
