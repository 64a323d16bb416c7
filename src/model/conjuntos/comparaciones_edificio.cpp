// What a whole-building set answers by comparing its project with its improved project: whether it
// insulates, changes openings, thermal installations or lighting, and which energy contributions it
// removes and adds.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace model {
namespace {

// --- envelope ---

// A figure of a rated building's global data (`datosGlobales`) of the set's host group, rounded to
// 4 decimals with halves away from zero, as the host's figures are compared.
double figuraGlobal(const ConjuntoMedidaMejora& conjunto, std::string_view edificio, const char* que,
                    std::string_view figura) {
  const Value grupo = conjunto.value(ConjuntoMedidaMejora::conjuntoTarvo);
  const Value datos = grupo.isObject() && grupo.object().has(edificio) ? grupo.object().get(edificio) : Value();
  if (!datos.isObject())
    throw core::UserDataError("No hay datos del edificio " + std::string(que) + " " + conjuntos::delConjunto(conjunto) +
                              ": hay que calificarlo antes");
  using tarvo::atributosGrupo::kDatosGlobales;
  const Value globales = datos.object().has(kDatosGlobales) ? datos.object().get(kDatosGlobales) : Value();
  if (!globales.isObject())
    throw core::FileError("El edificio " + std::string(que) + " " + conjuntos::delConjunto(conjunto) +
                          " no tiene datos globales («datosGlobales»)");
  return core::num::pyRound(
      conjuntos::campoResultado(globales, figura, "globales del edificio " + std::string(que)), 4);
}

// --- thermal installations ---

// The three services with the flag that takes a generator in, the area it covers for the service
// and the service's position among its seasonal efficiencies.
struct ServicioComparado {
  const EquipoGeneracion::H::Bool* servicio;
  const EquipoGeneracion::H::Real* superficie;
  std::size_t rendimiento;
};
constexpr ServicioComparado kServiciosComparados[] = {
    {&EquipoGeneracion::servicioACS, &EquipoGeneracion::supACS, 0},
    {&EquipoGeneracion::servicioCal, &EquipoGeneracion::supCal, 1},
    {&EquipoGeneracion::servicioRef, &EquipoGeneracion::supRef, 2},
};

// A generator as one service sees it: name, area, fuel, type and the seasonal efficiency as
// getArrayRendimientosEstacionales gives it (a number rounded to 2 decimals, or a text for
// constant-efficiency equipment), each value as the record holds it.
using EntradaServicio = std::vector<Value>;

std::vector<EntradaServicio> entradas(const Proyecto& proyecto, const ServicioComparado& s) {
  std::vector<EntradaServicio> out;
  for (const EquipoGeneracion* g : proyecto.instalacionesAuxiliar().generadoresTermicos()) {
    if (!g->getOr(*s.servicio, false)) continue;
    const Value rendimientos = g->getArrayRendimientosEstacionales();
    out.push_back({g->value(Instalacion::nombre), g->value(*s.superficie), g->value(Instalacion::combustible),
                   g->value(Instalacion::tipo), rendimientos.items().at(s.rendimiento)});
  }
  return out;
}

// Whether both lists hold the same entries as often: each entry of `a` consumes one equal entry of
// `b`. Entries mix numbers and texts, which have no order to sort them by.
bool mismasEntradas(const std::vector<EntradaServicio>& a, std::vector<EntradaServicio> b) {
  if (a.size() != b.size()) return false;
  for (const EntradaServicio& e : a) {
    std::size_t i = 0;
    while (i < b.size() && b[i] != e) ++i;
    if (i == b.size()) return false;
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return true;
}

// --- energy contributions ---

std::vector<ContribucionEnergetica*> contribuciones(const Proyecto& proyecto) {
  return proyecto.instalacionesAuxiliar().contribuciones();
}

}  // namespace

bool ConjuntoMedidaMejora::esMejoraAislamiento() const {
  // All four are read before either comparison, so that a building lacking one fails the test.
  const double cerrBase = figuraGlobal(*this, tarvo::atributosGrupo::kDatosEdificioOriginal, "original", "UA_cerr");
  const double cerrMejorado = figuraGlobal(*this, tarvo::atributosGrupo::kDatosNuevoEdificio, "mejorado", "UA_cerr");
  const double ptBase = figuraGlobal(*this, tarvo::atributosGrupo::kDatosEdificioOriginal, "original", "UA_PT");
  const double ptMejorado = figuraGlobal(*this, tarvo::atributosGrupo::kDatosNuevoEdificio, "mejorado", "UA_PT");
  return cerrBase > cerrMejorado || ptBase > ptMejorado;
}

bool ConjuntoMedidaMejora::esMejoraHuecos() const {
  // An opening the set renovates, as every figure of the set reads it: its counterpart's U is lower.
  const std::shared_ptr<const conjuntos::CambiosConjunto> c = cambios();
  conjuntos::exigeRehabilitadosConocidos(*c, *this);
  return !c->huecosRehabilitados().empty();
}

bool ConjuntoMedidaMejora::esMejoraInstalacionesTermicas() const {
  const Proyecto& mejorado = conjuntos::proyectoMejorado(*this);
  const Proyecto& base = at(proyecto);
  bool cambia = false;
  // Every service is compared, also once one has changed: a failure in any reaches the caller.
  for (const ServicioComparado& s : kServiciosComparados)
    if (!mismasEntradas(entradas(mejorado, s), entradas(base, s))) cambia = true;
  return cambia || esMejoraDeIluminacion();
}

bool ConjuntoMedidaMejora::esMejoraDeIluminacion() const {
  const Proyecto& mejorado = conjuntos::proyectoMejorado(*this);
  return mejorado.potenciaInstaladaIluminacion() != at(proyecto).potenciaInstaladaIluminacion();
}

ConjuntoMedidaMejora::CambiosContribuciones ConjuntoMedidaMejora::get_cambios_medida_ContribucionesEnergeticas()
    const {
  const Proyecto& mejorado = conjuntos::proyectoMejorado(*this);
  CambiosContribuciones out;
  out.quitadas = contribuciones(at(proyecto));
  std::vector<Value> filasQuitadas;
  for (ContribucionEnergetica* c : out.quitadas) filasQuitadas.push_back(c->exportarAAplicacionTarvo());
  // One to one: a base contribution matched once is consumed, so contributions are counted.
  for (ContribucionEnergetica* c : contribuciones(mejorado)) {
    const Value fila = c->exportarAAplicacionTarvo();
    std::size_t i = 0;
    while (i < filasQuitadas.size() && !core::mismoValorHost(filasQuitadas[i], fila)) ++i;
    if (i == filasQuitadas.size()) {
      out.anadidas.push_back(c);
      continue;
    }
    filasQuitadas.erase(filasQuitadas.begin() + static_cast<std::ptrdiff_t>(i));
    out.quitadas.erase(out.quitadas.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return out;
}

bool ConjuntoMedidaMejora::hay_cambios_instalaciones_contribucionesEnergeticas() const {
  return !get_cambios_medida_ContribucionesEnergeticas().anadidas.empty();
}

bool ConjuntoMedidaMejora::hay_cambios_instalaciones_SolarTermicaACS() const {
  for (const ContribucionEnergetica* c : get_cambios_medida_ContribucionesEnergeticas().anadidas)
    if (c->get(ContribucionEnergetica::esSolarTermicaACS)) return true;
  return false;
}

}  // namespace model
