// The installations of a project or of an installations measure, by service and by kind, and the
// host installation arrays written from them.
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

namespace model {
namespace {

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

// The groups listed by class (positions 6 to 11), with the class each lists.
struct GrupoClase {
  Clase clase;
  const orm::Computed<core::Value>* lista;
  const orm::ClassInfo& (*info)();
};
constexpr GrupoClase kGruposClase[] = {
    {Clase::ContribucionEnergetica, &InstalacionesAuxiliar::Calculado::contribucionesEnergeticas,
     &orm::info<ContribucionEnergetica>},
    {Clase::Iluminacion, &InstalacionesAuxiliar::Calculado::instalacionesIluminacion, &orm::info<Iluminacion>},
    {Clase::AirePrimario, &InstalacionesAuxiliar::Calculado::instalacionesAirePrimario, &orm::info<AirePrimario>},
    {Clase::Ventilador, &InstalacionesAuxiliar::Calculado::ventiladores, &orm::info<Ventilador>},
    {Clase::Bomba, &InstalacionesAuxiliar::Calculado::bombas, &orm::info<Bomba>},
    {Clase::TorreRefrigeracion, &InstalacionesAuxiliar::Calculado::torresRefrigeracion,
     &orm::info<TorreRefrigeracion>}};

const orm::ClassInfo& claseDe(Clase clase) {
  for (const GrupoClase& g : kGruposClase)
    if (g.clase == clase) return g.info();
  throw core::InternalError("InstalacionesAuxiliar has no installation class numbered " +
                            std::to_string(static_cast<int>(clase)));
}

const DuenoInstalaciones& duenoDe(const Model& owner) {
  if (const DuenoInstalaciones* d = owner.cls().entry<DuenoInstalaciones>()) return *d;
  throw core::InternalError(owner.cls().name() + " is no owner of installations");
}

core::List comoLista(const std::vector<Model*>& registros) {
  core::List out;
  out.reserve(registros.size());
  for (Model* r : registros) out.push_back(Value(r));
  return out;
}

Model& registroDe(const Value& v, const Model& owner) {
  if (!v.isRecord())
    throw core::InternalError("the installations " + owner.cls().name() + " writes hold a value that is not a record");
  return *static_cast<Model*>(v.record());
}

}  // namespace

InstalacionesAuxiliar::InstalacionesAuxiliar(const Model& owner) : owner_(owner), dueno_(duenoDe(owner)) {}

// The owner's installations in the order they were linked; none when it has no list.
std::vector<Model*> InstalacionesAuxiliar::instalaciones() const {
  std::vector<Model*> out;
  const core::ListPtr lista = owner_.relatedList(*dueno_.lista);
  for (const Value& v : *lista) out.push_back(static_cast<Model*>(v.record()));
  return out;
}

std::vector<Model*> InstalacionesAuxiliar::generadoresPorServicio(ServiciosCubiertos servicios) const {
  std::vector<Model*> out;
  for (Model* r : instalaciones()) {
    const auto* generador = orm::as<EquipoGeneracion>(r);
    if (!generador || generador->serviciosCubiertos() != servicios) continue;
    if (dueno_.esPropia(*r)) out.push_back(r);
  }
  return out;
}

std::vector<Model*> InstalacionesAuxiliar::generadoresTermicos() const {
  std::vector<Model*> out;
  for (const GrupoServicio& g : kGruposServicio)
    for (Model* r : generadoresPorServicio(g.servicios)) out.push_back(r);
  return out;
}

core::List InstalacionesAuxiliar::getInstalacionesSgServicio(bool acs, bool cal, bool ref) const {
  return comoLista(generadoresPorServicio({.acs = acs, .cal = cal, .ref = ref}));
}

core::List InstalacionesAuxiliar::instalacionesTermicas() const { return comoLista(generadoresTermicos()); }

core::List InstalacionesAuxiliar::porClase(Clase clase) const {
  const orm::ClassInfo& c = claseDe(clase);
  std::vector<Model*> out;
  for (Model* r : instalaciones())
    if (r->isA(c)) out.push_back(r);
  return comoLista(out);
}

// Every thermal generator adds its area, whatever services it covers; an area left empty adds
// nothing.
double InstalacionesAuxiliar::supCal() const {
  double total = 0.0;
  for (const Model* r : generadoresTermicos()) total += r->getOr(EquipoGeneracion::supCal, 0.0);
  return total;
}

double InstalacionesAuxiliar::supRef() const {
  double total = 0.0;
  for (const Model* r : generadoresTermicos()) total += r->getOr(EquipoGeneracion::supRef, 0.0);
  return total;
}

bool InstalacionesAuxiliar::tieneInstalaciones() const { return owner_.holds(*dueno_.lista); }

core::List InstalacionesAuxiliar::getArrayAplicacionTarvoInstalacionesSegunTipo(const core::List& lista) const {
  core::List filas;
  for (const Value& v : lista) {
    Model& r = registroDe(v, owner_);
    auto* instalacion = orm::as<Instalacion>(&r);
    if (!instalacion)
      throw core::InternalError("the installations " + owner_.cls().name() + " writes hold a " + r.cls().name() +
                                ", which is not an installation");
    const bool escribir = r.esCorrecto() && (!r.parent(Instalacion::medida) || dueno_.escribeLasDeMedidas);
    if (!escribir) {
      dueno_.erroresExportacion(owner_).push_back(v);
      continue;
    }
    // A row that cannot be written from the user's data (a covered share without the area it is
    // taken against, say) is reported with the others, and the rest are still written.
    try {
      filas.push_back(instalacion->exportarAAplicacionTarvo());
    } catch (const core::UserDataError&) {
      dueno_.erroresExportacion(owner_).push_back(v);
    }
  }
  return filas;
}

Value InstalacionesAuxiliar::getArrayAplicacionTarvoInstalaciones() const {
  core::List grupos;
  for (const GrupoServicio& g : kGruposServicio)
    grupos.push_back(
        Value::makeList(getArrayAplicacionTarvoInstalacionesSegunTipo(comoLista(generadoresPorServicio(g.servicios)))));
  for (const GrupoClase& g : kGruposClase)
    grupos.push_back(Value::makeList(getArrayAplicacionTarvoInstalacionesSegunTipo(porClase(g.clase))));
  // A generator whose services have no host code (hot water and cooling, or no service at all)
  // belongs to no group and would vanish from the host's building without a word: it is reported
  // instead.
  for (Model* r : instalaciones()) {
    const auto* generador = orm::as<EquipoGeneracion>(r);
    if (!generador || !dueno_.esPropia(*r)) continue;
    if (!generador->codigoServicio()) dueno_.erroresExportacion(owner_).push_back(Value(r));
  }
  return Value::makeList(std::move(grupos));
}

void InstalacionesAuxiliar::eliminaTodasLasInstalacionesQueCubrenLosServicios(bool servicioACS, bool servicioCal,
                                                                             bool servicioRef) const {
  const ServiciosCubiertos pedidos{.acs = servicioACS, .cal = servicioCal, .ref = servicioRef};
  std::vector<EquipoGeneracion*> generadores;
  for (Model* r : instalaciones())
    if (auto* g = orm::as<EquipoGeneracion>(r)) generadores.push_back(g);

  // A generator goes when it serves exactly what is asked, or one single service that is asked.
  const auto seQuita = [&](ServiciosCubiertos s) {
    return s == pedidos || (pedidos.acs && s == ServiciosCubiertos{.acs = true}) ||
           (pedidos.cal && s == ServiciosCubiertos{.cal = true}) || (pedidos.ref && s == ServiciosCubiertos{.ref = true});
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
