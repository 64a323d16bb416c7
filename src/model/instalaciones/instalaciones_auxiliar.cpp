// The installations of a project or of an installations measure, by service and by kind, and the
// host installation arrays written from them.
#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/declarations.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {
namespace {

// Lists an installation that cannot be written; the groups are built more than once in one export
// (a set's installations measure builds its own), and a record stands once in the list.
void anotarError(core::List& errores, const Value& registro) {
  if (std::find(errores.begin(), errores.end(), registro) == errores.end()) errores.push_back(registro);
}

// The six service groups in host order (positions 0 to 5 of the host installation arrays), each
// holding the generators of one service code.
struct GrupoServicio {
  const orm::Computed<core::Value>* lista;
  ServiciosCubiertos servicios;
};
constexpr GrupoServicio kGruposServicio[] = {
    {&InstalacionesAuxiliar::Calculado::instalacionesSoloACS, serviciosDelCodigo("ACS")},
    {&InstalacionesAuxiliar::Calculado::instalacionesSoloCal, serviciosDelCodigo("calefaccion")},
    {&InstalacionesAuxiliar::Calculado::instalacionesSoloRef, serviciosDelCodigo("refrigeracion")},
    {&InstalacionesAuxiliar::Calculado::instalacionesClima, serviciosDelCodigo("climatizacion")},
    {&InstalacionesAuxiliar::Calculado::instalacionesMixto2, serviciosDelCodigo("mixto2")},
    {&InstalacionesAuxiliar::Calculado::instalacionesMixto3, serviciosDelCodigo("mixto3")}};

using Clase = InstalacionesAuxiliar::Clase;

// The groups listed by class (positions 6 to 11), with the kind each lists; each installation
// names its kind itself (Instalacion::claseListada).
struct GrupoClase {
  Clase clase;
  const orm::Computed<core::Value>* lista;
};
constexpr GrupoClase kGruposClase[] = {
    {Clase::ContribucionEnergetica, &InstalacionesAuxiliar::Calculado::contribucionesEnergeticas},
    {Clase::Iluminacion, &InstalacionesAuxiliar::Calculado::instalacionesIluminacion},
    {Clase::AirePrimario, &InstalacionesAuxiliar::Calculado::instalacionesAirePrimario},
    {Clase::Ventilador, &InstalacionesAuxiliar::Calculado::ventiladores},
    {Clase::Bomba, &InstalacionesAuxiliar::Calculado::bombas},
    {Clase::TorreRefrigeracion, &InstalacionesAuxiliar::Calculado::torresRefrigeracion}};

const DuenoInstalaciones& duenoDe(const Model& owner) {
  if (const DuenoInstalaciones* d = owner.cls().entry<DuenoInstalaciones>()) return *d;
  throw core::InternalError(owner.cls().name() + " is no owner of installations");
}

template <class T>
core::List comoLista(const std::vector<T*>& registros) {
  core::List out;
  out.reserve(registros.size());
  for (T* r : registros) out.push_back(Value(r));
  return out;
}

InstalacionesPorTipo porTipo(const std::vector<Instalacion*>& instalaciones) {
  InstalacionesPorTipo tipos;
  for (Instalacion* i : instalaciones) i->anadeA(tipos);
  return tipos;
}

}  // namespace

InstalacionesAuxiliar::InstalacionesAuxiliar(const Model& owner) : owner_(owner), dueno_(duenoDe(owner)) {}

// The owner's installations in the order they were linked; none when it has no list.
std::vector<Instalacion*> InstalacionesAuxiliar::instalaciones() const { return owner_.related(*dueno_.lista); }

std::vector<EquipoGeneracion*> InstalacionesAuxiliar::generadoresPorServicio(ServiciosCubiertos servicios) const {
  std::vector<EquipoGeneracion*> out;
  for (EquipoGeneracion* g : porTipo(instalaciones()).generadores)
    if (g->serviciosCubiertos() == servicios && dueno_.esPropia(*g)) out.push_back(g);
  return out;
}

std::vector<EquipoGeneracion*> InstalacionesAuxiliar::generadoresSgServicio(bool acs, bool cal, bool ref) const {
  return generadoresPorServicio({.acs = acs, .cal = cal, .ref = ref});
}

std::vector<EquipoGeneracion*> InstalacionesAuxiliar::generadoresTermicos() const {
  std::vector<EquipoGeneracion*> out;
  for (const GrupoServicio& g : kGruposServicio)
    for (EquipoGeneracion* r : generadoresPorServicio(g.servicios)) out.push_back(r);
  return out;
}

std::vector<Instalacion*> InstalacionesAuxiliar::deClase(Clase clase) const {
  std::vector<Instalacion*> out;
  for (Instalacion* r : instalaciones())
    if (r->claseListada() == clase) out.push_back(r);
  return out;
}

std::vector<ContribucionEnergetica*> InstalacionesAuxiliar::contribuciones() const {
  return porTipo(instalaciones()).contribuciones;
}

core::List InstalacionesAuxiliar::getInstalacionesSgServicio(bool acs, bool cal, bool ref) const {
  return comoLista(generadoresSgServicio(acs, cal, ref));
}

core::List InstalacionesAuxiliar::instalacionesTermicas() const { return comoLista(generadoresTermicos()); }

core::List InstalacionesAuxiliar::porClase(Clase clase) const { return comoLista(deClase(clase)); }

// Every thermal generator adds its area, whatever services it covers; an area left empty adds
// nothing.
double InstalacionesAuxiliar::supCal() const {
  double total = 0.0;
  for (const EquipoGeneracion* g : generadoresTermicos()) total += g->getOr(EquipoGeneracion::supCal, 0.0);
  return total;
}

double InstalacionesAuxiliar::supRef() const {
  double total = 0.0;
  for (const EquipoGeneracion* g : generadoresTermicos()) total += g->getOr(EquipoGeneracion::supRef, 0.0);
  return total;
}

bool InstalacionesAuxiliar::tieneInstalaciones() const { return owner_.holds(*dueno_.lista); }

core::List InstalacionesAuxiliar::getArrayAplicacionTarvoInstalacionesSegunTipo(
    const std::vector<Instalacion*>& instalaciones) const {
  core::List filas;
  for (Instalacion* instalacion : instalaciones) {
    const Value v(instalacion);
    const bool escribir =
        instalacion->esCorrecto() && (!instalacion->parent(Instalacion::medida) || dueno_.escribeLasDeMedidas);
    if (!escribir) {
      anotarError(dueno_.erroresExportacion(owner_), v);
      continue;
    }
    // The zones are written before the installations: one whose zone the export left out would
    // name what the saved file does not hold, and goes with it.
    core::List& errores = dueno_.erroresExportacion(owner_);
    if (Model* zona = instalacion->parent(Instalacion::zona);
        zona && std::find(errores.begin(), errores.end(), Value(zona)) != errores.end()) {
      anotarError(errores, v);
      anotaMotivoExportacion(dueno_.motivosExportacion(owner_), v, Value(zona), Value());
      continue;
    }
    // A row that cannot be written from the user's data (a covered share without the area it is
    // taken against, say) is reported with the others, and the rest are still written.
    try {
      filas.push_back(instalacion->exportarAAplicacionTarvo());
    } catch (const core::UserDataError& e) {
      anotarError(errores, v);
      anotaMotivoExportacion(dueno_.motivosExportacion(owner_), v, Value(), Value(std::string(e.what())));
    }
  }
  return filas;
}

Value InstalacionesAuxiliar::getArrayAplicacionTarvoInstalaciones() const {
  core::List grupos;
  for (const GrupoServicio& g : kGruposServicio) {
    const std::vector<EquipoGeneracion*> generadores = generadoresPorServicio(g.servicios);
    grupos.push_back(Value::makeList(getArrayAplicacionTarvoInstalacionesSegunTipo({generadores.begin(), generadores.end()})));
  }
  for (const GrupoClase& g : kGruposClase)
    grupos.push_back(Value::makeList(getArrayAplicacionTarvoInstalacionesSegunTipo(deClase(g.clase))));
  // A generator whose services have no host code (hot water and cooling, or no service at all)
  // belongs to no group and would vanish from the host's building without a word: it is reported
  // instead.
  for (EquipoGeneracion* generador : porTipo(instalaciones()).generadores)
    if (dueno_.esPropia(*generador) && !generador->codigoServicio())
      anotarError(dueno_.erroresExportacion(owner_), Value(generador));
  return Value::makeList(std::move(grupos));
}

void InstalacionesAuxiliar::eliminaTodasLasInstalacionesQueCubrenLosServicios(bool servicioACS, bool servicioCal,
                                                                              bool servicioRef) const {
  const ServiciosCubiertos pedidos{.acs = servicioACS, .cal = servicioCal, .ref = servicioRef};
  const std::vector<EquipoGeneracion*> generadores = porTipo(instalaciones()).generadores;

  // A generator goes when it serves exactly what is asked, or one single service that is asked.
  const auto seQuita = [&](ServiciosCubiertos s) {
    return s == pedidos || (pedidos.acs && s == ServiciosCubiertos{.acs = true}) ||
           (pedidos.cal && s == ServiciosCubiertos{.cal = true}) ||
           (pedidos.ref && s == ServiciosCubiertos{.ref = true});
  };
  std::vector<EquipoGeneracion*> quitados;
  for (EquipoGeneracion* g : generadores) {
    const ServiciosCubiertos s = g->serviciosCubiertos();
    if (seQuita(s)) quitados.push_back(g);
    if (pedidos.acs && s.acs) g->set(EquipoGeneracion::supACS, 0.0);
    if (pedidos.cal && s.cal) g->set(EquipoGeneracion::supCal, 0.0);
    if (pedidos.ref && s.ref) g->set(EquipoGeneracion::supRef, 0.0);
  }
  // Deleting takes a generator out of the owner's and its zone's lists; its tank, which a deletion
  // does not follow, goes first.
  for (auto it = quitados.rbegin(); it != quitados.rend(); ++it) {
    if (DepositoAcumulacion* deposito = (*it)->deposito()) deposito->delete_();
    (*it)->delete_();
  }
}

void InstalacionesAuxiliar::schema(orm::ClassBuilder& b) {
  using A = InstalacionesAuxiliar;
  b.computed(Calculado::supCal, [](const Model& o) { return A(o).supCal(); })
      .computed(Calculado::supRef, [](const Model& o) { return A(o).supRef(); })
      .computed(Calculado::instalacionesTermicas, [](const Model& o) { return A(o).instalacionesTermicas(); });
  for (const GrupoServicio& g : kGruposServicio)
    b.computed(*g.lista,
               [s = g.servicios](const Model& o) { return A(o).getInstalacionesSgServicio(s.acs, s.cal, s.ref); });
  for (const GrupoClase& g : kGruposClase)
    b.computed(*g.lista, [c = g.clase](const Model& o) { return A(o).porClase(c); });
  b.computed(Calculado::tieneInstalaciones, [](const Model& o) { return A(o).tieneInstalaciones(); })
      .operations({"getInstalacionesSgServicio", "getArrayAplicacionTarvoInstalaciones",
                   "getArrayAplicacionTarvoInstalacionesSegunTipo"});
}

void declareInstalacionesAuxiliar(orm::Module& m) { m.declare<InstalacionesAuxiliar>(); }

}  // namespace model
