// The choice of the savings sheets that fit an action's measure set.
#include "caes/eleccion.hpp"

#include "caes/actuacion.hpp"
#include "caes/fichas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace caes {

using model::ConjuntoMedidaMejora;
using model::MedidaMejora;
using model::Proyecto;

// Gathers the flags by one of two routes: a whole-building set is asked directly and returns
// early, while any other set starts with the flags false and is read measure by measure.
// calculaArbol passes the result to fichasQueCorresponden, which picks sheet classes from these
// flags and the envelope percentage alone. A set without measures keeps its change flags false.
Indicadores indicadores(ConjuntoMedidaMejora& c) {
  Indicadores i;
  i.estaEnCanarias = Actuacion::proyectoDe(c).estaEnCanarias();
  if (&c.cls() == &model::ConjuntoMedidaMejoraEdificioCompleto::classInfo()) {
    i.aislamiento = c.esMejoraAislamiento();
    i.huecos = c.esMejoraHuecos();
    const bool termicas = c.esMejoraInstalacionesTermicas();
    i.termicasOIluminacion = termicas;
    i.calderaPorBombaDeCalor = c.hay_cambio_caldera_por_BdC();
    i.solarTermicaACS = c.hay_cambios_instalaciones_SolarTermicaACS();
    i.iluminacion = c.hay_cambios_instalaciones_iluminacion();
    // Derived here because no single question covers it: a building that changes only its lighting
    // has termicas false, yet must still take the installations branch.
    i.instalaciones = termicas || i.calderaPorBombaDeCalor || i.solarTermicaACS || i.iluminacion;
    return i;
  }
  for (MedidaMejora* m : c.related(ConjuntoMedidaMejora::medidas)) {
    const orm::ClassInfo& clase = m->cls();
    if (&clase == &model::MedidaMejoraAislamiento::classInfo()) i.aislamiento = true;
    if (&clase == &model::MedidaMejoraHueco::classInfo()) i.huecos = true;
    // The exact class match is what makes the unchecked static_cast below valid.
    if (&clase == &model::MedidaMejoraInstalaciones::classInfo()) {
      const auto& mi = static_cast<const model::MedidaMejoraInstalaciones&>(*m);
      // Set by the measure's presence alone, whatever its four answers are.
      i.instalaciones = true;
      // The call stands left of ||, so each measure is asked even when an earlier one has already
      // set the flag.
      i.termicasOIluminacion = mi.hay_cambios_instalacionesTermicas_o_iluminacion() || i.termicasOIluminacion;
      i.calderaPorBombaDeCalor = mi.hay_cambio_caldera_por_BdC() || i.calderaPorBombaDeCalor;
      i.solarTermicaACS = mi.hay_cambios_instalaciones_SolarTermicaACS() || i.solarTermicaACS;
      i.iluminacion = mi.hay_cambios_instalaciones_iluminacion() || i.iluminacion;
    }
  }
  return i;
}

namespace {

template <class T>
const orm::ClassInfo* clase() {
  return &T::classInfo();
}

// The envelope sheet for the Canary Islands or elsewhere.
template <class Canarias, class Otra>
const orm::ClassInfo* variante(const Indicadores& i) {
  // The Canary Islands class is the first template argument; swapped arguments would still compile
  // and pick the wrong sheet.
  return i.estaEnCanarias ? clase<Canarias>() : clase<Otra>();
}

std::vector<const orm::ClassInfo*> residencial(const Indicadores& i, const std::function<double()>& porcentaje) {
  if (i.instalaciones) {
    // The deep renovation sheet replaces the single-installation ones: insulation plus a boiler
    // change with termicasOIluminacion set gives Res080 alone, not Res080 and Res060.
    if ((i.aislamiento || i.huecos) && i.termicasOIluminacion)
      return {clase<Ficha_Res080_envolvente_rehabilitacionProfunda>()};
    std::vector<const orm::ClassInfo*> fichas;
    if (i.calderaPorBombaDeCalor) fichas.push_back(clase<Ficha_Res060_instalacion_bombaDeCalor>());
    if (i.solarTermicaACS) fichas.push_back(clase<Ficha_Res030_instalacion_solarTermica>());
    // There is no residential lighting sheet: the tertiary one serves.
    if (i.iluminacion) fichas.push_back(clase<Ficha_Ter030_instalacion_luminariasLED>());
    return fichas;
  }
  const double p = porcentaje();
  // Exactly 25.0 belongs to this lower band.
  if (p <= 25.0) {
    // Insulation wins over openings, so a set with both gets one sheet here, whereas the tertiary
    // tree gives one for each.
    if (i.aislamiento)
      return {variante<Ficha_Res021_envolvente_reformaMenos25, Ficha_Res020_envolvente_reformaMenos25>(i)};
    if (i.huecos)
      return {variante<Ficha_Res071_envolvente_renovacionHuecos, Ficha_Res070_envolvente_renovacionHuecos>(i)};
    return {};
  }
  // Not redundant after the test above: a NaN percentage fails both comparisons and ends with no
  // sheet.
  if (p > 25.0) return {variante<Ficha_Res011_envolvente_reformaMas25, Ficha_Res010_envolvente_reformaMas25>(i)};
  return {};
}

std::vector<const orm::ClassInfo*> terciario(const Indicadores& i, const std::function<double()>& porcentaje) {
  if (i.instalaciones) {
    if (i.aislamiento || i.huecos) return {clase<Ficha_Ter080_envolvente_rehabilitacionProfunda>()};
    // Without envelope work only lighting has a sheet in this tree; a boiler or solar change alone
    // gives an empty list.
    if (i.iluminacion) return {clase<Ficha_Ter030_instalacion_luminariasLED>()};
    return {};
  }
  const double p = porcentaje();
  if (p <= 25.0) {
    // Both sheets can apply: at 10 per cent with openings and insulation, outside the Canary
    // Islands, the list is Ter060, then Ter020.
    std::vector<const orm::ClassInfo*> fichas;
    if (i.huecos)
      fichas.push_back(variante<Ficha_Ter061_envolvente_renovacionHuecos, Ficha_Ter060_envolvente_renovacionHuecos>(i));
    if (i.aislamiento)
      fichas.push_back(variante<Ficha_Ter021_envolvente_reformaMenos25, Ficha_Ter020_envolvente_reformaMenos25>(i));
    return fichas;
  }
  if (p > 25.0) return {variante<Ficha_Ter011_envolvente_reformaMas25, Ficha_Ter010_envolvente_reformaMas25>(i)};
  return {};
}

// The one sheet factory: the class's construction (catalogue row, then its documents), the link to
// the action, then the sheet's inputs.
void creaFicha(Actuacion& a, const orm::ClassInfo& cls) {
  // The cast is unchecked, so cls must be a class derived from Ficha.
  auto* f = static_cast<Ficha*>(cls.construct());
  f->set(Ficha::actuacion, &a);
  f->get_parametros_calculo();
}

}  // namespace

std::vector<const orm::ClassInfo*> fichasQueCorresponden(Arbol arbol, const Indicadores& i,
                                                         const std::function<double()>& porcentaje) {
  return arbol == Arbol::Residencial ? residencial(i, porcentaje) : terciario(i, porcentaje);
}

namespace {

void calculaArbol(Actuacion& a, Arbol arbol) {
  ConjuntoMedidaMejora& c = a.conjuntoDeMedidas();
  const Indicadores i = indicadores(c);
  // The choice is complete before any old sheet is deleted, so an exception while reading the set
  // or its percentage leaves the earlier sheets in place.
  const std::vector<const orm::ClassInfo*> fichas =
      fichasQueCorresponden(arbol, i, [&c] { return c.porcentaje_envolvente_rehabilitada(); });
  // A run replaces the sheets of an earlier one, with their documents and rows.
  for (Ficha* anterior : a.listaFichas()) anterior->delete_();
  // An empty choice leaves the action without sheets.
  for (const orm::ClassInfo* cls : fichas) creaFicha(a, *cls);
}

}  // namespace

void Actuacion::calculo() {
  const std::optional<model::Programa> programa = proyectoDe(conjuntoDeMedidas()).get(Proyecto::programa);
  // A project with no programa set compares unequal to Residencial and so takes the tertiary tree.
  calculaArbol(*this, programa == model::Programa::Residencial ? Arbol::Residencial : Arbol::Terciario);
}

// These two fix the tree without consulting the project's programa.
void Actuacion::calculoResidencial() { calculaArbol(*this, Arbol::Residencial); }
void Actuacion::calculoTerciario() { calculaArbol(*this, Arbol::Terciario); }

}  // namespace caes
