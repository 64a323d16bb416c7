// What each family of savings sheets computes from its action's set and sends to the server.
#include "caes/calculos.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "caes/actuacion.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/conjuntos/justificacion.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/cifras.hpp"

namespace caes::calculos {

using core::Value;
using model::ConjuntoMedidaMejora;
using model::Proyecto;
using tarvo::Cifra;

// The two headings are written even around empty texts; the solar, heat-pump and lighting sheets
// pass "" twice and send the headings alone.
std::string justificacion(const std::string& antes, const std::string& despues) {
  return std::string(kSituacionDePartida) + antes + std::string(kTrasLaActuacion) + despues;
}

namespace {

// A justification text the computation has set; UserDataError naming the sheet before that.
std::string textoCalculado(const Ficha& f, const Ficha::H::Text& h) {
  // Tested before `at`, so that asking for the data of a sheet not yet computed gives the user an
  // error with the sheet's code.
  if (!f.holds(h))
    throw core::UserDataError("La ficha " + f.getOr(Ficha::codigo, "") +
                              " aún no tiene calculados sus datos de entrada");
  return f.at(h);
}

Value dicc(std::initializer_list<std::pair<Value, Value>> entradas) { return Value::makeDict(entradas); }

// The figures of the set's improved building: UserDataError "... aún no se ha calificado" while the
// set is unrated.
tarvo::CifrasCalificacion cifrasMejoradasCalificadas(const ConjuntoMedidaMejora& c) {
  return tarvo::leeCifras(model::conjuntos::resultadosMejoradosCalificados(c), model::conjuntos::delConjunto(c));
}

}  // namespace

// The conversion must come first, because the second step reads the project and the set as the
// conversion leaves them. A caller that has already converted the set enters at
// reformaMas25TrasConversion.
void reformaMas25(Ficha& f) {
  f.conjunto().convierteEnCasoBase();
  reformaMas25TrasConversion(f);
}

void reformaMas25TrasConversion(Ficha& f) {
  const Proyecto& base = f.proyecto();
  // The coefficient is rounded to three decimals when stored, so datosReformaMas25 sends it as it
  // is.
  f.set(Ficha::K_casoBase, redondea(base.getCTE2020_HE1_K(), 3));
  f.set(Ficha::K_casoBase_justificacion, base.getCTE2020_HE1_K_justificacion());
  const Proyecto* mejorado = f.conjunto().parent(ConjuntoMedidaMejora::proyectoMejorado);
  // Without an improved project only the base figures are stored. On a fresh sheet
  // K_cM_justificacion then stays unset, and datosReformaMas25 refuses the sheet with a
  // UserDataError.
  if (!mejorado) return;
  f.set(Ficha::K_cM, redondea(mejorado->getCTE2020_HE1_K(), 3));
  f.set(Ficha::K_cM_justificacion, mejorado->getCTE2020_HE1_K_justificacion() + "\n" +
                                       f.conjunto().get_listado_elementos_envolvente_rehabilitados_justificacion());
  // The area is that of the base project, although it is stored only once an improved project
  // exists.
  f.set(Ficha::superficieEnvolvente, base.superficieEnvolvente());
}

Value datosReformaMas25(const Ficha& f) {
  // Built before the dictionary, so a sheet lacking either text stops here and no partial data
  // goes out.
  const std::string texto =
      justificacion(textoCalculado(f, Ficha::K_casoBase_justificacion), textoCalculado(f, Ficha::K_cM_justificacion));
  return dicc({{"codigo", f.value(Ficha::codigo)},
               {"duracion", f.value(Ficha::duracion)},
               {"K_casoBase", f.value(Ficha::K_casoBase)},
               {"K_cM", f.value(Ficha::K_cM)},
               {"superficieEnvolvente", f.value(Ficha::superficieEnvolvente)},
               {"justificacion", texto}});
}

// Same two steps as reformaMas25: convert the set, then compute from it.
void reformaMenos25(Ficha& f) {
  f.conjunto().convierteEnCasoBase();
  reformaMenos25TrasConversion(f);
}

void reformaMenos25TrasConversion(Ficha& f) {
  const ConjuntoMedidaMejora& c = f.conjunto();
  f.set(Ficha::u_casoBase, redondea(c.get_UcasoBase(), 3));
  f.set(Ficha::u_casoBase_justificacion, c.get_UcasoBase_justificacion());
  // Read once, because the improved mean U and the area it refers to come from the same result.
  // Unlike the reform of more than 25 %, this path needs no improved project of its own here: it
  // asks the set for everything.
  const ConjuntoMedidaMejora::TransmitanciaMedia mejorada = c.get_UcasoMejorado();
  f.set(Ficha::u_cM, redondea(mejorada.U, 3));
  f.set(Ficha::superficieEnvolvente, mejorada.superficie);
  f.set(Ficha::u_cM_justificacion, c.get_UcasoMejorado_justificacion());
}

Value datosReformaMenos25(const Ficha& f) {
  const std::string texto =
      justificacion(textoCalculado(f, Ficha::u_casoBase_justificacion), textoCalculado(f, Ficha::u_cM_justificacion));
  // The area is stored unrounded and brought to one decimal only for sending, while both U values
  // were already rounded to three decimals when stored.
  return dicc({{"codigo", f.value(Ficha::codigo)},
               {"duracion", f.value(Ficha::duracion)},
               {"u_casoBase", f.value(Ficha::u_casoBase)},
               {"u_cM", f.value(Ficha::u_cM)},
               {"superficieEnvolvente", redondea(f.at(Ficha::superficieEnvolvente), 1)},
               {"justificacion", texto}});
}

namespace {

// The base project's area; a sheet that multiplies figures per m² by it needs one above zero.
double superficieProyecto(const Ficha& f) {
  // Takes the area from the base project, and the callers use it for the improved state too, so
  // both sides of a saving refer to the same surface.
  const Proyecto& p = f.proyecto();
  const std::optional<double> s = p.get(Proyecto::superficie);
  // Written as "not greater than zero" so that a NaN is refused along with zero, a negative area
  // and a missing one.
  if (!s || !(*s > 0.0))
    throw core::UserDataError("La ficha " + f.getOr(Ficha::codigo, "") + " necesita el dato «" +
                              p.label(Proyecto::superficie) + "» del proyecto mayor que 0");
  return *s;
}

}  // namespace

// Turns final energy per m² into yearly totals for the whole building. The area and both sets of
// figures are read before the first field is stored, so an unrated set leaves the sheet untouched.
void rehabilitacionProfunda(Ficha& f) {
  const ConjuntoMedidaMejora& c = f.conjunto();
  const Proyecto& p = f.proyecto();
  const double s = superficieProyecto(f);
  const tarvo::CifrasCalificacion base = model::conjuntos::cifrasDelProyecto(p);
  const tarvo::CifrasCalificacion mejorado = cifrasMejoradasCalificadas(c);
  const double antes = base.requerida(Cifra::enFinal);
  const double despues = mejorado.requerida(Cifra::enFinal);
  f.set(Ficha::enFinalAntesActuacion, redondea(antes * s, 1));
  double total = despues * s;
  const Cifra contribucionElectrica = tarvo::enFinal(tarvo::Servicio::Contrib, tarvo::Combustible::Electricidad);
  // The fall of the electric contribution figure from base to improved, for the whole area. With
  // 100 m², a base of 0 and an improved figure of −10 it is (0 − (−10)) × 100 = 1000.
  const double contribucion = (base.requerida(contribucionElectrica) - mejorado.requerida(contribucionElectrica)) * s;
  // Only a positive difference is added to the consumption after the works: an improved final
  // energy of 60 per m² over 100 m² gives 6000, and the 1000 above make it 7000. When the
  // difference is zero or negative the total stays at 6000.
  if (contribucion > 0.0) total += contribucion;
  f.set(Ficha::enFinalDespuesActuacion, redondea(total, 1));
}

namespace {

// Expects a number, bytes or text; a null has to be dealt with by the caller, as areaDeGenerador
// does.
std::string textoEquipo(const Value& x) {
  if (x.isReal()) return core::num::pyStr(x.asReal());
  if (x.isInt()) return core::num::pyStr(x.asInt());
  return x.isBytes() ? core::hostText(x) : x.text();
}

// The final energy of rated results by fuel and service, the fuels in their own table's order.
std::string consumos(const tarvo::CifrasCalificacion& resultados, double superficie) {
  struct Servicio {
    tarvo::Servicio servicio;
    const char* linea;
  };
  // The order of this table is the order of the lines within each fuel. A service missing from it
  // would not be printed, although its energy would still be in the total that the justification
  // writes from Cifra::enFinal.
  static constexpr Servicio kServicios[] = {
      {tarvo::Servicio::ACS, "<br/>ACS: Consumo de energía final de "},
      {tarvo::Servicio::Cal, "<br/>CALEFACCIÓN: Consumo de energía final de "},
      {tarvo::Servicio::Ref, "<br/>REFRIGERACIÓN: Consumo de energía final de "},
      {tarvo::Servicio::Contrib, "<br/>CONTRIBUCIONES ENERGÉTICAS: Consumo de energía final de "},
      {tarvo::Servicio::Ilum, "<br/>ILUMINACIÓN: Consumo de energía final de "},
      {tarvo::Servicio::Ventiladores, "<br/>VENTILADORES: Consumo de energía final de "},
      {tarvo::Servicio::Bombas, "<br/>BOMBEO: Consumo de energía final de "},
      {tarvo::Servicio::TorresRef, "<br/>TORRES DE REFRIGERACIÓN: Consumo de energía final de "},
  };
  std::string texto;
  // Fuels are the outer loop, so the lines come grouped by fuel and then by service.
  for (tarvo::Combustible combustible : resultados.tablaCombustibles()) {
    for (const Servicio& s : kServicios) {
      const double v = resultados.requerida(tarvo::enFinal(s.servicio, combustible));
      // Only an exact zero is left out; a negative figure gets its line too. A figure of 12.34
      // over 100 m² is written as "1234 kWh de" and the fuel's name.
      if (v != 0.0)
        texto += s.linea + core::num::fixed(v * superficie, 0) + " kWh de " +
                 model::conjuntos::justificacion::nombre(tarvo::codigo(combustible));
    }
  }
  return texto;
}

// The covered heating area of the generator a changed-equipment key names in the project, as the
// justification writes a number ("120.0", "85.25"; a whole number as its digits). A plain set's key
// (class, name, fuel, type) carries no area; a whole-building set's (class, name, area, fuel, type)
// carries it as the comparison's text, which also picks the generator among same-named ones. "-"
// when no generator of the project answers the key.
std::string areaDeGenerador(const Proyecto& p, const ConjuntoMedidaMejora::ClaveEquipo& clave) {
  using model::EquipoGeneracion;
  // The length tells the two kinds of key apart. The area of a whole-building key sits at index 2
  // and pushes the fuel to index 3; the type is last in both, which is why it is read with
  // `back()`.
  const bool conArea = clave.size() >= 5;
  const std::string& combustible = conArea ? clave[3] : clave[2];
  for (model::Instalacion* i : p.related(Proyecto::instalaciones)) {
    const auto* g = dynamic_cast<const EquipoGeneracion*>(i);
    if (!g || g->cls().name() != clave[0]) continue;
    // Generators that serve neither hot water nor heating are passed over, in line with the ACS
    // and heating change list the keys come from.
    if (!g->getOr(EquipoGeneracion::servicioACS, false) && !g->getOr(EquipoGeneracion::servicioCal, false)) continue;
    // A missing name, fuel or type reads as the empty text, so it matches an empty part of the
    // key. The qualified call reaches the base class's `value`, which takes a handle of any type.
    const auto texto = [g](const orm::Handle& h) {
      const Value v = g->orm::Model::value(h);
      return v.isNull() ? std::string() : core::hostText(v);
    };
    if (texto(model::Instalacion::nombre) != clave[1] || texto(model::Instalacion::combustible) != combustible ||
        texto(model::Instalacion::tipo) != clave.back())
      continue;
    const Value area = g->value(EquipoGeneracion::supCal);
    if (conArea) {
      const std::optional<double> enClave = core::num::parseReal(clave[2]);
      // A numeric area is compared as a number, so a key with "120" finds a generator of 120.0; a
      // key text that is no number then matches nothing. An area held as text must equal the key
      // character by character, and a missing one does not match.
      const bool mismaArea = area.isNumber() && !area.isBool() ? enClave && *enClave == area.asReal()
                                                                : !area.isNull() && core::hostText(area) == clave[2];
      if (!mismaArea) continue;
    }
    // A missing area can get here only with a key that carries none, and is written "0.0".
    return area.isNull() ? std::string("0.0") : textoEquipo(area);
  }
  // When no generator answers, a key with an area still prints the area it carries; only a key
  // without one gives "-".
  return conArea ? clave[2] : "-";
}

// One line per changed generator: its type, name, covered heating area and fuel, the generator
// being read in `p` for its area.
std::string lineasEquipos(const std::vector<ConjuntoMedidaMejora::ClaveEquipo>& lista, const Proyecto& p) {
  namespace j = model::conjuntos::justificacion;
  std::string texto;
  for (const ConjuntoMedidaMejora::ClaveEquipo& e : lista) {
    // Four values are the shortest layout: class, name, fuel, type. The check protects the fixed
    // indexes used here and in areaDeGenerador.
    if (e.size() < 4) throw core::InternalError("Ficha_Res080: an equipment entry holds fewer than four values");
    const std::string& combustible = e.size() >= 5 ? e[3] : e[2];
    texto += "<br/>" + j::nombre(e.back()) + ":  Nombre: " + j::nombre(e[1]) + " -  Superficie cubierta: " +
             j::nombre(areaDeGenerador(p, e)) + " - Combustible: " + j::nombre(combustible);
  }
  return texto;
}

}  // namespace

// Computed afresh at each call from the project and the set, not from the stored fields. The set
// must therefore still be rated when the data are sent, not only when the sheet was calculated.
std::string justificacionRehabilitacionProfunda(const Ficha& f) {
  namespace j = model::conjuntos::justificacion;
  ConjuntoMedidaMejora& c = f.conjunto();
  const double s = superficieProyecto(f);
  const tarvo::CifrasCalificacion base = model::conjuntos::cifrasDelProyecto(f.proyecto());
  const tarvo::CifrasCalificacion mejorado = cifrasMejoradasCalificadas(c);
  const ConjuntoMedidaMejora::CambiosEquipos cambios = c.get_cambios_equipos_ACS_Cal();
  std::string texto =
      "<br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA SITUACION DE PARTIDA<br/></strong></font>";
  // Removed equipment is looked up in the base project and added equipment, below, in the improved
  // one. Swapping the projects would lose the areas, since each generator exists only on its own
  // side.
  texto += lineasEquipos(cambios.quitados, f.proyecto());
  texto +=
      "<br/><br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA REHABILITACION<br/></strong></font>";
  texto += lineasEquipos(cambios.anadidos, model::conjuntos::proyectoMejorado(c));
  texto +=
      "<br/><br/><br/><font size='14'><strong>CONSUMOS DE ENERGÍA FINAL DESGLOSADOS POR SERVICIO Y "
      "COMBUSTIBLE<br/></strong></font><br/>";
  texto += kSituacionDePartida;
  texto += consumos(base, s);
  texto += "<br/>TOTAL CONSUMOS: " + core::num::fixed(base.requerida(Cifra::enFinal) * s, 0) + " kWh";
  texto += kTrasLaActuacion;
  texto += consumos(mejorado, s);
  // This total is the improved final energy alone. The stored enFinalDespuesActuacion may be
  // higher, because rehabilitacionProfunda adds the electric contribution difference to it.
  texto += "<br/>TOTAL CONSUMOS: " + core::num::fixed(mejorado.requerida(Cifra::enFinal) * s, 0) + " kWh";
  return texto;
}

Value datosRehabilitacionProfunda(const Ficha& f) {
  // The two energy keys are taken from the field handles, so renaming one of those fields also
  // changes what is sent.
  return dicc({{"codigo", f.value(Ficha::codigo)},
               {Ficha::enFinalAntesActuacion.name(), f.value(Ficha::enFinalAntesActuacion)},
               {Ficha::enFinalDespuesActuacion.name(), f.value(Ficha::enFinalDespuesActuacion)},
               {"duracion", f.value(Ficha::duracion)},
               {"justificacion", justificacionRehabilitacionProfunda(f)}});
}

namespace {

// The yearly solar-thermal energy of a project's solar hot-water contributions over the demands per
// m² of `resultados`: a hot-water, a heating and a cooling sum, added and rounded to one decimal.
// The results are read only for a contribution that counts, so a project without one gives 0.0
// whether or not it was rated.
double energiaSolar(const Proyecto& p, const std::function<tarvo::CifrasCalificacion()>& resultados,
                    double superficie) {
  using model::ContribucionEnergetica;
  double acs = 0.0, cal = 0.0, ref = 0.0;
  std::optional<tarvo::CifrasCalificacion> r;
  for (model::Instalacion* i : p.related(Proyecto::instalaciones)) {
    const auto* contribucion = dynamic_cast<const ContribucionEnergetica*>(i);
    // Heating and cooling shares count only for a contribution that is flagged as solar thermal
    // for hot water; any other contribution is skipped whole.
    if (!contribucion || !contribucion->get(ContribucionEnergetica::esSolarTermicaACS)) continue;
    // The results are fetched at the first contribution that counts and reused for the rest, so
    // `resultados` is called at most once and its error for an unrated set appears only when the
    // figures are needed.
    if (!r) r = resultados();
    // A share of 60 % of a demand of 20 per m² over 100 m² adds 60 × 20 / 100 × 100 = 1200. A
    // missing share counts as 0.
    acs += contribucion->getOr(ContribucionEnergetica::porcACS, 0.0) * r->requerida(Cifra::ddaBrutaACS) / 100.0 *
           superficie;
    cal += contribucion->getOr(ContribucionEnergetica::porcCal, 0.0) * r->requerida(Cifra::ddaBrutaCal) / 100.0 *
           superficie;
    ref += contribucion->getOr(ContribucionEnergetica::porcRef, 0.0) * r->requerida(Cifra::ddaBrutaRef) / 100.0 *
           superficie;
  }
  // Rounded once, after adding the three sums, so that partial roundings do not pile up.
  return redondea(acs + cal + ref, 1);
}

}  // namespace

// The set is converted before anything is read, as in the envelope sheets.
void solarTermica(Ficha& f) {
  f.conjunto().convierteEnCasoBase();
  solarTermicaTrasConversion(f);
}

void solarTermicaTrasConversion(Ficha& f) {
  const ConjuntoMedidaMejora& c = f.conjunto();
  // Obtained first, so a set for which no improved project can be had fails before any energy is
  // worked out.
  const Proyecto& mejorado = model::conjuntos::proyectoMejorado(c);
  const Proyecto& p = f.proyecto();
  const double s = superficieProyecto(f);
  // Both before either is stored: a set whose results are needed and missing leaves the sheet as it was.
  const double anterior = energiaSolar(
      p, [&p] { return model::conjuntos::cifrasDelProyecto(p); }, s);
  const double nueva = energiaSolar(
      mejorado, [&c] { return cifrasMejoradasCalificadas(c); }, s);
  f.set(Ficha::e_st_anterior, anterior);
  f.set(Ficha::e_st_nueva, nueva);
}

Value datosSolarTermica(const Ficha& f) {
  return dicc({{"codigo", f.value(Ficha::codigo)},
               {"e_st_anterior", f.value(Ficha::e_st_anterior)},
               {"e_st_nueva", f.value(Ficha::e_st_nueva)},
               {"justificacion", justificacion("", "")}});
}

namespace {

// The heat pumps a change list may count: the known, estimated and curve-defined ones.
bool esBombaDeCalor(const model::Instalacion& i) {
  // The exact class name is compared, so a class derived from one of these does not count, and a
  // new kind of heat pump must be added here to enter the sheet.
  const std::string& clase = i.cls().name();
  return clase == "BombaDeCalorConocida" || clase == "BombaDeCalorEstimada" || clase == "BombaDeCalorEstimadaPorCurva";
}

// The first generator of the improved project with the entry's name and type that covers the
// service, or null.
const model::EquipoGeneracion* generadorDe(const Proyecto& mejorado, const ConjuntoMedidaMejora::ClaveEquipo& clave,
                                           const model::EquipoGeneracion::H::Bool& servicio) {
  // These keys have the name at index 0 and the type at index 2, unlike the class-first keys read
  // by areaDeGenerador. A key of fewer than three values finds nothing, and among generators alike
  // in name, type and service the first in the project wins.
  for (model::Instalacion* i : mejorado.related(Proyecto::instalaciones)) {
    const auto* g = dynamic_cast<const model::EquipoGeneracion*>(i);
    if (!g || clave.size() < 3) continue;
    if (g->getOr(model::Instalacion::nombre, "") != clave[0]) continue;
    if (g->getOr(model::Instalacion::tipo, "") != clave[2]) continue;
    if (!g->getOr(servicio, false)) continue;
    return g;
  }
  return nullptr;
}

// A heat pump without its seasonal performance stops the calculation with its name. Counting it as
// 0 would quietly lower the weighted mean of all the pumps.
double numeroDe(const Value& v, const model::EquipoGeneracion& g, std::string_view que) {
  if (v.isNumber() && !v.isBool()) return v.asReal();
  throw core::UserDataError("La bomba de calor «" + g.getOr(model::Instalacion::nombre, "") + "» no tiene " +
                            std::string(que));
}

}  // namespace

// Needs a rated set and a base area above zero, and checks both before the first field is stored.
// Added generators that are no heat pumps, or that the improved project does not hold for the
// service, are skipped without a message.
void bombaDeCalor(Ficha& f) {
  using model::EquipoGeneracion;
  ConjuntoMedidaMejora& c = f.conjunto();
  const tarvo::CifrasCalificacion resultados = cifrasMejoradasCalificadas(c);
  const double s = superficieProyecto(f);
  // The heating demand stays per m², while the hot-water demand on the next line is for the whole
  // building.
  f.set(Ficha::demandaCalefaccion, redondea(resultados.requerida(Cifra::ddaNetaCal), 2));
  const double demandaNetaACS = redondea(resultados.requerida(Cifra::ddaNetaACS) * s, 1);

  double superficieACS = 0.0, copPorSupACS = 0.0, demandaACS = 0.0;
  const ConjuntoMedidaMejora::CambiosEquipos acs = c.get_cambios_equipos_ACS();
  const Proyecto& mejorado = model::conjuntos::proyectoMejorado(c);
  for (const ConjuntoMedidaMejora::ClaveEquipo& clave : acs.anadidos) {
    const EquipoGeneracion* g = generadorDe(mejorado, clave, EquipoGeneracion::servicioACS);
    if (!g || !esBombaDeCalor(*g)) continue;
    const double sup = g->getOr(EquipoGeneracion::supACS, 0.0);
    // Accumulates performance times covered area, to be divided by the total area further down.
    // Pumps of 60 m² at 3.0 and 40 m² at 4.0 give (180 + 160) / 100 = 3.4.
    copPorSupACS += numeroDe(g->get(EquipoGeneracion::copACS), *g, "rendimiento estacional de ACS") * sup;
    superficieACS += sup;
    // Each pump takes its covered share of the building's hot-water demand: 50 % of 2000 adds
    // 1000.
    demandaACS += demandaNetaACS * g->get(EquipoGeneracion::porcCubiertaACS) / 100.0;
  }
  double superficieCal = 0.0, copPorSupCal = 0.0;
  const ConjuntoMedidaMejora::CambiosEquipos cal = c.get_cambios_equipos_Cal();
  for (const ConjuntoMedidaMejora::ClaveEquipo& clave : cal.anadidos) {
    const EquipoGeneracion* g = generadorDe(mejorado, clave, EquipoGeneracion::servicioCal);
    if (!g || !esBombaDeCalor(*g)) continue;
    const double sup = g->getOr(EquipoGeneracion::supCal, 0.0);
    copPorSupCal += numeroDe(g->get(EquipoGeneracion::copCal), *g, "rendimiento estacional de calefacción") * sup;
    superficieCal += sup;
  }
  // The test keeps the weighted mean from dividing by zero when no heat pump counted for heating
  // or none of them has an area. The hot-water line below does the same with its own area.
  f.set(Ficha::sCOPbdc, redondea(superficieCal != 0.0 ? copPorSupCal / superficieCal : 0.000001, 2));
  f.set(Ficha::sCOPdhw, redondea(superficieACS != 0.0 ? copPorSupACS / superficieACS : 0.000001, 2));
  f.set(Ficha::demandaACS, redondea(demandaACS, 3));
  // Only the area covered for heating is stored; the hot-water area serves just to weigh the
  // hot-water performance.
  f.set(Ficha::superficie, redondea(superficieCal, 1));
}

Value datosBombaDeCalor(const Ficha& f) {
  return dicc({{"codigo", f.value(Ficha::codigo)},
               {"demandaCalefaccion", f.value(Ficha::demandaCalefaccion)},
               {"demandaACS", f.value(Ficha::demandaACS)},
               {"superficie", f.value(Ficha::superficie)},
               {"rendimientoCaldera", f.value(Ficha::rendimientoCaldera)},
               {"sCOPbdc", f.value(Ficha::sCOPbdc)},
               {"sCOPdhw", f.value(Ficha::sCOPdhw)},
               {"justificacion", justificacion("", "")}});
}

namespace {

// The openings the set renovates, each with its counterpart in the improved project, as what the
// set changes says (ConjuntoMedidaMejora::cambios).
struct ParHuecos {
  // Plain pointers to openings of the two projects: they are borrowed, so a pair must not be kept
  // once either project changes.
  model::Hueco* base;
  model::Hueco* mejorado;
};
// Openings without a counterpart drop out here, since there is nothing to compare them with;
// renovacionHuecosTrasConversion names them in its warning. The rows and the justification both
// use this list, so they cover the same openings in the same order.
std::vector<ParHuecos> huecosRenovados(const model::conjuntos::CambiosConjunto& cambios) {
  std::vector<ParHuecos> pares;
  for (const model::conjuntos::CambioHueco& c : cambios.huecos())
    if (c.rehabilitado && c.homologo) pares.push_back({c.elemento, c.homologo});
  return pares;
}

// The separator goes between names only: "V1" and "V2" with " ," give "V1 ,V2", and an empty list
// gives an empty text.
std::string unidos(const std::vector<std::string>& nombres, std::string_view separador) {
  std::string texto;
  for (std::size_t i = 0; i < nombres.size(); ++i) texto += (i ? std::string(separador) : "") + nombres[i];
  return texto;
}

}  // namespace

// Conversion first, then the comparison, since the pairs are made between the converted base case
// and the improved project.
void renovacionHuecos(Ficha& f) {
  f.conjunto().convierteEnCasoBase();
  renovacionHuecosTrasConversion(f);
}

void renovacionHuecosTrasConversion(Ficha& f) {
  (void)model::conjuntos::proyectoMejorado(f.conjunto());
  // The shared pointer is held for the whole function because `repetidos` is a reference into this
  // record.
  const std::shared_ptr<const model::conjuntos::CambiosConjunto> cambios = f.conjunto().cambios();
  const std::vector<std::string>& repetidos = cambios->ambiguos();
  std::vector<std::string> perdidos, peores;
  for (const model::conjuntos::CambioHueco& c : cambios->huecos()) {
    // Looks at all the openings, renovated or not, so an opening that has lost its counterpart is
    // reported even when no measure was meant to touch it.
    if (c.homologo) continue;
    // One of several of its name the positions do not tell apart is named among those.
    const std::string nombre = c.elemento->getOr(model::Hueco::nombre, "");
    // Names already listed as ambiguous get their own message below, so the user is not told twice
    // about the same opening with two different causes.
    if (std::find(repetidos.begin(), repetidos.end(), nombre) == repetidos.end()) perdidos.push_back(nombre);
  }
  for (const ParHuecos& par : huecosRenovados(*cambios)) {
    const double antes = par.base->get(model::Hueco::Calculados::Uhueco);
    const double despues = par.mejorado->get(model::Hueco::Calculados::Uhueco);
    // An equal U counts as not lowered, and so would a NaN. The opening is only noted for the
    // warning: its row is still created and sent.
    if (!(despues < antes))
      peores.push_back(par.base->getOr(model::Hueco::nombre, "") + " (" + core::num::fixed(antes, 2) + " -> " +
                       core::num::fixed(despues, 2) + " W/m²K)");
    // One row per renovated opening. Setting its `ficha` link ties it to the sheet, and it is
    // through that link that datosRenovacionHuecos finds the rows.
    auto* fila = orm::make<Ficha_Res070_Hueco>();
    fila->set(Ficha_Res070_Hueco::UhuecoExistente, redondea(antes, 3));
    fila->set(Ficha_Res070_Hueco::UhuecoMejorado, redondea(despues, 3));
    fila->set(Ficha_Res070_Hueco::superficie, redondea(par.base->getOr(model::Hueco::superficie, 0.0), 3));
    fila->set(Ficha_Res070_Hueco::ficha, &f);
  }
  // New warnings are added after the text the sheet already holds, so messages from earlier steps
  // are not lost.
  std::string aviso = f.getOr(Ficha::avisoProcesado, "");
  if (perdidos.size() == 1)
    aviso += "El hueco " + perdidos.front() +
             " no se ha encontrado en el estado reformado. Es necesario que los huecos se llamen igual en el caso "
             "base y en el mejorado\n";
  else if (perdidos.size() > 1)
    aviso += "Los huecos " + unidos(perdidos, " ,") +
             " no se han encontrado en el estado reformado. Es necesario que los huecos se llamen igual en el caso "
             "base y en el mejorado\n";
  // Openings of one name out of their places cannot be told apart: they are the user's to rename.
  for (const std::string& nombre : repetidos)
    aviso += "Hay varios huecos llamados " + nombre +
             " que no están en el mismo orden en el caso base y en el estado reformado: no se comparan. Es "
             "necesario que los huecos tengan nombres distintos\n";
  // A renewal the measures make without lowering the opening's U is sent, as the set renovates it,
  // and said.
  for (const std::string& hueco : peores)
    aviso += "El hueco " + hueco + " no baja su transmitancia en el estado reformado\n";
  f.set(Ficha::avisoProcesado, aviso);
}

// Writes the U calculation of each renovated opening, then the sums of U × A and of A, and last
// the mean U before and after. The text carries the mark-up of the report, so names go through
// `j::nombre` before they enter it.
std::string justificacionRenovacionHuecos(const Ficha& f) {
  namespace j = model::conjuntos::justificacion;
  using model::Hueco;
  const auto n = [](double x, int d) { return core::num::fixed(x, d); };
  const std::string w = "W/m<sup size=6 rise=3>2</sup>K";
  const std::string m2 = "m<sup size=6 rise=3>2</sup>";
  std::vector<std::string> lineas{
      "U<sub size=6 rise=3>H</sub> = (1 - fm) · U<sub size=6 rise=3>v</sub> +  fm · U<sub size=6 rise=3>M</sub><br/>"
      "\n        <greek>S</greek>UA = <greek>S</greek>UA<sub size=6 rise=3>H</sub><br/>"
      "\n        <greek>S</greek>A =<greek>S</greek>A<sub size=6 rise=3>H</sub> + <greek>S</greek>A<sub size=6 "
      "rise=3>H</sub><br/>        \n        <br/><u>Listado huecos que han cambiado:</u> <br/>"};
  // The three written sums gather their terms as text while `uae`, `uam` and `a` add the same
  // products as numbers. Each term has to be added to both, or the written sum would not match its
  // result.
  j::SumaEscrita te("<br/><greek>S</greek>UA<sub size=6 rise=3>H_existentes</sub>=");
  j::SumaEscrita tm("<br/><greek>S</greek>UA<sub size=6 rise=3>H_mejoraddos</sub>=");
  j::SumaEscrita ta("<br/><greek>S</greek>A<sub size=6 rise=3>H</sub>=");
  double uae = 0.0, uam = 0.0, a = 0.0;
  (void)model::conjuntos::proyectoMejorado(f.conjunto());
  for (const ParHuecos& par : huecosRenovados(*f.conjunto().cambios())) {
    const Hueco& b = *par.base;
    const Hueco& m = *par.mejorado;
    const double ub = b.get(Hueco::Calculados::Uhueco), um = m.get(Hueco::Calculados::Uhueco);
    // The frame share is stored in percent and used as a fraction. With 25 %, a glass of 2.8 and a
    // frame of 4.0 the line reads (1 − 0.25) · 2.8 + 0.25 · 4.0 = 3.1.
    const double fb = b.getOr(Hueco::porcMarco, 0.0) / 100.0, fmj = m.getOr(Hueco::porcMarco, 0.0) / 100.0;
    const double sb = b.getOr(Hueco::superficie, 0.0), sm = m.getOr(Hueco::superficie, 0.0);
    // The figure after the equals sign is the opening's own Uhueco from the model, not the written
    // formula evaluated here, so rounding to two decimals may leave a small gap between the two.
    lineas.push_back(j::nombre(b.getOr(Hueco::nombre, "")) + ": (1 - " + n(fb, 2) + ") · " +
                     n(b.get(Hueco::Calculados::Uvidrio), 2) + w + " + " + n(fb, 2) + " · " +
                     n(b.get(Hueco::Calculados::Umarco), 2) + w + " = " + n(ub, 2) + w + " ->  (1 - " + n(fmj, 2) +
                     ") · " + n(m.get(Hueco::Calculados::Uvidrio), 2) + w + " + " + n(fmj, 2) + " · " +
                     n(m.get(Hueco::Calculados::Umarco), 2) + w + " = " + n(um, 2) + w + " <br/>");
    te.anade(n(ub, 2) + w + " · " + n(sb, 1) + m2);
    tm.anade(n(um, 2) + w + " · " + n(sm, 1) + m2);
    ta.anade(n(sb, 1) + m2);
    // Unrounded values are added, while the written terms show two decimals for U and one for the
    // area.
    uae += ub * sb;
    uam += um * sm;
    // Adds the areas of the base openings, which are also the ones written in `ta` and stored in
    // the rows.
    a += sb;
  }
  std::string r;
  for (const std::string& l : lineas) r += l + "\n";
  r += te.cerrada() + " = " + n(uae, 1) + "W/K <br/>";
  r += tm.cerrada() + " = " + n(uam, 1) + "W/K <br/>";
  r += ta.cerrada() + " = " + n(a, 1) + m2 + " <br/>";
  // With no renovated openings, or none with an area, the means are left out to avoid dividing by
  // zero; the three sums are still written, with 0.0 as their results. For instance, 26.2 W/K over
  // 6.0 m² gives a mean of 4.37.
  if (a != 0.0) {
    r += "<br/>U<sub size=6 rise=3>H_existentes</sub> = " + n(uae, 1) + "W/K   /  " + n(a, 1) + m2 + " = " +
         n(uae / a, 2) + w;
    r += "<br/>U<sub size=6 rise=3>H_mejorados</sub> = " + n(uam, 1) + "W/K /  " + n(a, 1) + m2 + " = " +
         n(uam / a, 2) + w;
  }
  return r;
}

Value datosRenovacionHuecos(const Ficha& f) {
  // The text is worked out now from the set, while the rows below are those stored when the sheet
  // was calculated. If the set changes in between, the sheet must be calculated again for both to
  // agree.
  const std::string texto = justificacionRenovacionHuecos(f);
  core::List filas;
  for (const Ficha_Res070_Hueco* fila : f.related(Ficha::huecos)) filas.push_back(fila->get_dict_datos());
  return dicc({{"codigo", f.value(Ficha::codigo)},
               {"duracion", f.value(Ficha::duracion)},
               {"huecos", Value::makeList(std::move(filas))},
               {"justificacion", texto}});
}

// Works without a rating, since it reads installed power and not results. Both powers are divided
// by 1000 and kept to three decimals: 4500 becomes 4.5.
void luminariasLED(Ficha& f) {
  const ConjuntoMedidaMejora& c = f.conjunto();
  f.set(Ficha::potencia_anterior, redondea(f.proyecto().potenciaInstaladaIluminacion() / 1000.0, 3));
  const Proyecto* mejorado = c.parent(ConjuntoMedidaMejora::proyectoMejorado);
  // A set without an improved project answers with its own installed lighting power, so the sheet
  // can be filled in either case.
  const double nueva = mejorado ? mejorado->potenciaInstaladaIluminacion() : c.potenciaInstaladaIluminacion();
  f.set(Ficha::potencia_nueva, redondea(nueva / 1000.0, 3));
}

Value datosLuminariasLED(const Ficha& f) {
  return dicc({{"codigo", f.value(Ficha::codigo)},
               {"potencia_anterior", f.value(Ficha::potencia_anterior)},
               {"potencia_nueva", f.value(Ficha::potencia_nueva)},
               {"tiempo_utilizacion", f.get(Ficha::tiempo_utilizacion)},
               {"justificacion", justificacion("", "")}});
}

}  // namespace caes::calculos
