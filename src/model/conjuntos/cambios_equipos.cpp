// The hot-water and heating generators a set removes from its project and adds to it, found by
// comparing the base project's generators with the improved project's.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {
namespace {

using Clave = ConjuntoMedidaMejora::ClaveEquipo;

// The name of the generator's own class ("CalderaConocida"), which leads the keys of the
// hot-water-and-heating comparison: the one place a generator's class is read as text.
std::string claseDelGenerador(const EquipoGeneracion& generador) { return generador.cls().name(); }

// A text of the key; the empty text when the generator holds none.
std::string textoDe(const EquipoGeneracion& generador, const orm::Handle& h) {
  const Value v = generador.value(h);
  return v.isNull() ? std::string() : core::hostText(v);
}

// Which generators a comparison looks at, and whether their keys lead with the class name.
struct Comparacion {
  bool (*cuenta)(const EquipoGeneracion&);
  bool conClase;
};
const Comparacion kACS{[](const EquipoGeneracion& g) { return g.getOr(EquipoGeneracion::servicioACS, false); },
                       false};
const Comparacion kCal{[](const EquipoGeneracion& g) { return g.getOr(EquipoGeneracion::servicioCal, false); },
                       false};
const Comparacion kACSCal{[](const EquipoGeneracion& g) {
                            return g.getOr(EquipoGeneracion::servicioACS, false) ||
                                   g.getOr(EquipoGeneracion::servicioCal, false);
                          },
                          true};

// The heating area a whole-building set's keys carry, as the shortest text that reads back as the
// same number, so that keys compare areas exactly; a value read from the host as text stays it.
std::string areaCalefactada(const EquipoGeneracion& generador) {
  const Value v = generador.value(EquipoGeneracion::supCal);
  if (v.isNull()) return core::num::pyRepr(0.0);
  if (v.isInt() || v.isLong() || v.isReal()) return core::num::pyRepr(v.asReal());
  return core::hostText(v);
}

// `conArea`: a whole-building set's hot-water-and-heating keys hold the heating area after the name.
std::vector<Clave> claves(const Proyecto& proyecto, const Comparacion& c, bool conArea) {
  std::vector<Clave> out;
  for (const EquipoGeneracion* g : proyecto.instalacionesAuxiliar().generadoresTermicos()) {
    if (!c.cuenta(*g)) continue;
    const EquipoGeneracion& generador = *g;
    Clave clave;
    if (c.conClase) clave.push_back(claseDelGenerador(generador));
    clave.push_back(textoDe(generador, Instalacion::nombre));
    if (c.conClase && conArea) clave.push_back(areaCalefactada(generador));
    clave.push_back(textoDe(generador, Instalacion::combustible));
    clave.push_back(textoDe(generador, Instalacion::tipo));
    out.push_back(std::move(clave));
  }
  return out;
}

// The keys of `de` that `en` does not hold, each as often as `de` holds it, in the order of `de`.
std::vector<Clave> ausentes(const std::vector<Clave>& de, const std::vector<Clave>& en) {
  std::vector<Clave> out;
  for (const Clave& clave : de)
    if (std::find(en.begin(), en.end(), clave) == en.end()) out.push_back(clave);
  return out;
}

// The improved project the set compares with: built when the set has none, and built again when
// the set's group holds other measures than those it was built from.
const Proyecto& proyectoMejoradoAlDiaOHecho(ConjuntoMedidaMejora& conjunto) {
  if (!conjuntos::proyectoMejoradoAlDia(conjunto)) {
    conjunto.convierteEnCasoBase();
    conjuntos::anotaMejorasDelProyectoMejorado(conjunto);
  }
  return conjunto.at(ConjuntoMedidaMejora::proyectoMejorado);
}

// A whole-building set compares the improved project it was given and never builds one.
ConjuntoMedidaMejora::CambiosEquipos equipos(ConjuntoMedidaMejora& conjunto, const Comparacion& c) {
  const bool porElementos = conjuntos::comparaPorElementos(conjunto);
  const Proyecto& mejorado =
      porElementos ? conjuntos::proyectoMejorado(conjunto) : proyectoMejoradoAlDiaOHecho(conjunto);
  const std::vector<Clave> mejoradas = claves(mejorado, c, porElementos);
  const std::vector<Clave> base = claves(conjunto.at(ConjuntoMedidaMejora::proyecto), c, porElementos);
  return {.quitados = ausentes(base, mejoradas), .anadidos = ausentes(mejoradas, base)};
}

// Whether any key leads with a class name the rule takes (generadores::esClaseCaldera, ...).
bool algunaDeClase(const std::vector<Clave>& claves, bool (*esDeClase)(std::string_view)) {
  for (const Clave& clave : claves)
    if (esDeClase(clave.front())) return true;
  return false;
}

}  // namespace

bool ConjuntoMedidaMejora::hay_cambio_caldera_por_BdC() {
  const CambiosEquipos c = get_cambios_equipos_ACS_Cal();
  const bool calderaQuitada = algunaDeClase(c.quitados, &generadores::esClaseCaldera);
  const bool bombaAnadida = algunaDeClase(c.anadidos, &generadores::esClaseBombaDeCalor);
  return calderaQuitada && bombaAnadida;
}

ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS() { return equipos(*this, kACS); }
ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_Cal() { return equipos(*this, kCal); }
ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS_Cal() {
  return equipos(*this, kACSCal);
}

}  // namespace model
