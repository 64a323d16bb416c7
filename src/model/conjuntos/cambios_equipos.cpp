// The hot-water and heating generators a set removes from its project and adds to it, found by
// comparing the base project's generators with the improved project's.
#include <algorithm>
#include <string>
#include <vector>

#include "model/conjuntos/conjuntos.hpp"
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

std::vector<Clave> claves(const Proyecto& proyecto, const Comparacion& c) {
  std::vector<Clave> out;
  for (const Value& v : proyecto.instalacionesTermicas()) {
    const auto* g = orm::as<EquipoGeneracion>(static_cast<Model*>(v.record()));
    if (!g || !c.cuenta(*g)) continue;
    const EquipoGeneracion& generador = *g;
    Clave clave;
    if (c.conClase) clave.push_back(claseDelGenerador(generador));
    for (const orm::Handle* h : {static_cast<const orm::Handle*>(&Instalacion::nombre),
                                 static_cast<const orm::Handle*>(&Instalacion::combustible),
                                 static_cast<const orm::Handle*>(&Instalacion::tipo)})
      clave.push_back(textoDe(generador, *h));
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

ConjuntoMedidaMejora::CambiosEquipos cambios(ConjuntoMedidaMejora& conjunto, const Comparacion& c) {
  const std::vector<Clave> mejoradas = claves(proyectoMejoradoAlDiaOHecho(conjunto), c);
  const std::vector<Clave> base = claves(conjunto.at(ConjuntoMedidaMejora::proyecto), c);
  return {.quitados = ausentes(base, mejoradas), .anadidos = ausentes(mejoradas, base)};
}

}  // namespace

ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS() { return cambios(*this, kACS); }
ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_Cal() { return cambios(*this, kCal); }
ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS_Cal() {
  return cambios(*this, kACSCal);
}

}  // namespace model
