// An installations measure against its base project: copies of the base installations, the removal
// by services and the change lists group by group.
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "orm/copia.hpp"

namespace model {
namespace {

using M = MedidaMejoraInstalaciones;

// What a copy of an installation takes along: its tank and its zone, and through them nothing but
// each other and the zone's roots.
bool alcanceInstalacion(const orm::Model& r) { return r.cls().entry<CopiaConInstalacion>() != nullptr; }

std::string nombreDe(const orm::Model& r, const orm::Handle& h) {
  const Value n = r.value(h);
  return n.isNull() ? std::string("sin nombre") : core::hostText(n);
}

// A group of installations of an owner, as InstalacionesAuxiliar lists it.
using Grupo = std::vector<Instalacion*> (*)(const InstalacionesAuxiliar& a);

template <bool ACS, bool Cal, bool Ref>
std::vector<Instalacion*> deServicios(const InstalacionesAuxiliar& a) {
  const std::vector<EquipoGeneracion*> generadores = a.generadoresSgServicio(ACS, Cal, Ref);
  return {generadores.begin(), generadores.end()};
}
template <InstalacionesAuxiliar::Clase C>
std::vector<Instalacion*> deClase(const InstalacionesAuxiliar& a) {
  return a.deClase(C);
}
using Clase = InstalacionesAuxiliar::Clase;

// The groups one change list reads, in order: the base project's (each copied by an operation of
// its own) and the measure's.
struct GruposCambios {
  std::span<const Grupo> base;
  std::span<const Grupo> medida;
};

// The hot-water-and-heating list reads the three-service generators on the base side too: the
// measure's unchanged copy of one matches it instead of showing as a change of every building that
// has one.
constexpr std::array<Grupo, 4> kACSCalMixto2{&deServicios<true, false, false>, &deServicios<false, true, false>,
                                             &deServicios<true, true, false>, &deServicios<true, true, true>};
constexpr std::array<Grupo, 1> kSoloRef{&deServicios<false, false, true>};
constexpr std::array<Grupo, 1> kClima{&deServicios<false, true, true>};
constexpr std::array<Grupo, 1> kMixto3{&deServicios<true, true, true>};
constexpr std::array<Grupo, 1> kVentiladores{&deClase<Clase::Ventilador>};
constexpr std::array<Grupo, 1> kBombas{&deClase<Clase::Bomba>};
constexpr std::array<Grupo, 1> kTorres{&deClase<Clase::TorreRefrigeracion>};
constexpr std::array<Grupo, 1> kContribuciones{&deClase<Clase::ContribucionEnergetica>};

M::CambiosInstalaciones cambios(const M& medida, GruposCambios grupos) {
  // The base side: copies, so that the caller may keep and change the removed ones. A copy's row
  // cannot change within the call, so it is written once, when a scan first meets it.
  struct Copia {
    Instalacion* registro;
    std::optional<Value> fila;
  };
  std::vector<Copia> trabajo;
  M::CambiosInstalaciones out;
  for (Grupo g : grupos.base) {
    const std::vector<Instalacion*> base = g(medida.proyectoBase().instalacionesAuxiliar());
    const orm::Store::Mark antes = orm::Store::instance().mark();
    std::vector<Instalacion*> copias;
    try {
      copias = instalaciones::copiasProfundas(base);
    } catch (...) {
      out.copias.takeMadeSince(antes);
      throw;
    }
    // Their tanks' and zones' copies too: nothing outside the result holds them.
    out.copias.takeMadeSince(antes);
    for (Instalacion* c : copias) trabajo.push_back({c, std::nullopt});
  }

  const InstalacionesAuxiliar propias = medida.instalacionesAuxiliar();
  for (Grupo g : grupos.medida)
    for (Instalacion* i : g(propias)) {
      const Value fila = i->exportarAAplicacionTarvo();
      auto igual = std::find_if(trabajo.begin(), trabajo.end(), [&](Copia& c) {
        if (!c.fila) c.fila = c.registro->exportarAAplicacionTarvo();
        return core::mismoValorHost(*c.fila, fila);
      });
      if (igual == trabajo.end())
        out.anadidas.push_back(i);
      else
        trabajo.erase(igual);
    }
  for (const Copia& c : trabajo) out.quitadas.push_back(c.registro);
  return out;
}

}  // namespace

namespace instalaciones {

std::vector<Instalacion*> copiasProfundas(std::span<Instalacion* const> originales) {
  orm::CopiaAcotada operacion(&alcanceInstalacion);
  std::vector<Instalacion*> out;
  out.reserve(originales.size());
  for (const Instalacion* i : originales) out.push_back(&operacion.copia(*i));
  return out;
}

}  // namespace instalaciones

Proyecto& M::proyectoBase() const {
  const ConjuntoMedidaMejora* conjunto = parent(MedidaMejora::conjunto);
  if (!conjunto)
    throw core::UserDataError("La medida «" + nombreDe(*this, MedidaMejora::nombre) +
                              "» no pertenece a ningún conjunto de medidas de mejora");
  Proyecto* proyecto = conjunto->parent(ConjuntoMedidaMejora::proyecto);
  if (!proyecto)
    throw core::UserDataError("El conjunto de medidas de mejora «" + nombreDe(*conjunto, ConjuntoMedidaMejora::nombre) +
                              "» de la medida «" + nombreDe(*this, MedidaMejora::nombre) + "» no tiene proyecto");
  return *proyecto;
}

void M::cargarInstalacionesOriginales() {
  const Proyecto& base = proyectoBase();
  // Copies behind installations the user may have edited would double the building's equipment.
  if (!related(instalaciones).empty())
    throw core::UserDataError("La medida «" + nombreDe(*this, MedidaMejora::nombre) + "» ya tiene instalaciones");
  std::vector<Instalacion*> originales;
  for (Instalacion* i : base.related(Proyecto::instalaciones))
    if (!i->parent(Instalacion::medida)) originales.push_back(i);
  for (Instalacion* copia : instalaciones::copiasProfundas(originales)) {
    copia->set(Instalacion::proyecto, Value());
    copia->set(Instalacion::medida, Value(this));
  }
}

void M::eliminaTodasLasInstalacionesQueCubrenLosServicios(bool servicioACS, bool servicioCal, bool servicioRef) {
  instalacionesAuxiliar().eliminaTodasLasInstalacionesQueCubrenLosServicios(servicioACS, servicioCal, servicioRef);
}

M::CambiosInstalaciones M::get_cambios_medida_SoloACS_SoloCal_Mixto2() const {
  return cambios(*this, {kACSCalMixto2, kACSCalMixto2});
}
M::CambiosInstalaciones M::get_cambios_medida_SoloRef() const { return cambios(*this, {kSoloRef, kSoloRef}); }
M::CambiosInstalaciones M::get_cambios_medida_Clima() const { return cambios(*this, {kClima, kClima}); }
M::CambiosInstalaciones M::get_cambios_medida_Mixto3() const { return cambios(*this, {kMixto3, kMixto3}); }
M::CambiosInstalaciones M::get_cambios_medida_ventiladores() const {
  return cambios(*this, {kVentiladores, kVentiladores});
}
M::CambiosInstalaciones M::get_cambios_medida_bombas() const { return cambios(*this, {kBombas, kBombas}); }
M::CambiosInstalaciones M::get_cambios_medida_torresRefrigeracion() const { return cambios(*this, {kTorres, kTorres}); }
M::CambiosInstalaciones M::get_cambios_medida_ContribucionesEnergeticas() const {
  return cambios(*this, {kContribuciones, kContribuciones});
}

}  // namespace model
