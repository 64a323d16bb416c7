// The installations of a project or of an installations measure, by service and by kind, and the
// host installation arrays written from them.
#include <string>
#include <vector>

#include "model/contribuciones.hpp"
#include "model/equipos_terciario.hpp"
#include "model/iluminacion.hpp"
#include "model/instalaciones.hpp"
#include "model/medidas.hpp"
#include "model/proyecto.hpp"

namespace model {
namespace instalaciones_auxiliar {
namespace {

// The six service groups in host order (positions 0 to 5 of the host installation arrays), each
// holding the generators of one service code.
struct GrupoServicio {
  const orm::Computed<core::Value>* lista;
  ServiciosCubiertos servicios;
};
constexpr GrupoServicio kGruposServicio[] = {
    {&InstalacionesAuxiliarCampos::instalacionesSoloACS, serviciosDelCodigo("ACS")},
    {&InstalacionesAuxiliarCampos::instalacionesSoloCal, serviciosDelCodigo("calefaccion")},
    {&InstalacionesAuxiliarCampos::instalacionesSoloRef, serviciosDelCodigo("refrigeracion")},
    {&InstalacionesAuxiliarCampos::instalacionesClima, serviciosDelCodigo("climatizacion")},
    {&InstalacionesAuxiliarCampos::instalacionesMixto2, serviciosDelCodigo("mixto2")},
    {&InstalacionesAuxiliarCampos::instalacionesMixto3, serviciosDelCodigo("mixto3")}};

// The groups listed by class (positions 6 to 11), with the class each lists.
struct GrupoClase {
  Clase clase;
  const orm::Computed<core::Value>* lista;
  const orm::ClassInfo& (*info)();
};
constexpr GrupoClase kGruposClase[] = {
    {Clase::ContribucionEnergetica, &InstalacionesAuxiliarCampos::contribucionesEnergeticas,
     &orm::info<ContribucionEnergetica>},
    {Clase::Iluminacion, &InstalacionesAuxiliarCampos::instalacionesIluminacion, &orm::info<Iluminacion>},
    {Clase::AirePrimario, &InstalacionesAuxiliarCampos::instalacionesAirePrimario, &orm::info<AirePrimario>},
    {Clase::Ventilador, &InstalacionesAuxiliarCampos::ventiladores, &orm::info<Ventilador>},
    {Clase::Bomba, &InstalacionesAuxiliarCampos::bombas, &orm::info<Bomba>},
    {Clase::TorreRefrigeracion, &InstalacionesAuxiliarCampos::torresRefrigeracion, &orm::info<TorreRefrigeracion>}};

const orm::ClassInfo& claseDe(Clase clase) {
  for (const GrupoClase& g : kGruposClase)
    if (g.clase == clase) return g.info();
  throw core::InternalError("InstalacionesAuxiliar has no installation class numbered " +
                            std::to_string(static_cast<int>(clase)));
}

// Who owns the installations. A project writes its own and not those a measure brought in; a
// measure writes the ones that point to it.
enum class Dueno { proyecto, medida, ninguno };

Dueno duenoDe(const Model& owner) {
  if (owner.isA(orm::info<Proyecto>())) return Dueno::proyecto;
  if (owner.isA(orm::info<MedidaMejoraInstalaciones>())) return Dueno::medida;
  return Dueno::ninguno;
}

// The related list that holds the owner's installations: a project's gathers them through their
// link `proyecto`, a measure's through their link `medida`.
const orm::Related<FamiliaInstalacion>* listaDe(Dueno dueno) {
  switch (dueno) {
    case Dueno::proyecto:
      return &ProyectoCampos::instalaciones;
    case Dueno::medida:
      return &MedidaMejoraInstalacionesCampos::instalaciones;
    case Dueno::ninguno:
      break;
  }
  return nullptr;
}

// The owner's installations in the order they were linked; none when it has no list.
std::vector<Model*> instalacionesDe(const Model& owner) {
  std::vector<Model*> out;
  if (const orm::Related<FamiliaInstalacion>* lista = listaDe(duenoDe(owner)))
    for (FamiliaInstalacion* i : owner.related(*lista)) out.push_back(orm::recordOf(i));
  return out;
}

// Whether an installation of the owner's list is the owner's to list by service and to write.
bool esDelDueno(const Model& instalacion, Dueno dueno) {
  switch (dueno) {
    case Dueno::proyecto:
      return instalacion.parent(InstalacionCampos::proyecto) && !instalacion.parent(InstalacionCampos::medida);
    case Dueno::medida:
      return instalacion.parent(InstalacionCampos::medida) != nullptr;
    case Dueno::ninguno:
      break;
  }
  return false;
}

core::List comoLista(const std::vector<Model*>& registros) {
  core::List out;
  out.reserve(registros.size());
  for (Model* r : registros) out.push_back(Value(r));
  return out;
}

std::vector<Model*> generadoresPorServicio(const Model& owner, ServiciosCubiertos servicios) {
  const Dueno dueno = duenoDe(owner);
  std::vector<Model*> out;
  for (Model* r : instalacionesDe(owner)) {
    const auto* generador = orm::as<FamiliaGenerador>(r);
    if (!generador || generador->serviciosCubiertos() != servicios) continue;
    if (esDelDueno(*r, dueno)) out.push_back(r);
  }
  return out;
}

std::vector<Model*> generadoresTermicos(const Model& owner) {
  std::vector<Model*> out;
  for (const GrupoServicio& g : kGruposServicio)
    for (Model* r : generadoresPorServicio(owner, g.servicios)) out.push_back(r);
  return out;
}

// Every thermal generator adds its area, whatever services it covers; an area left empty adds
// nothing.
double sumaSuperficies(const Model& owner, const EquipoGeneracion::H::Real& superficie) {
  double total = 0.0;
  for (const Model* r : generadoresTermicos(owner)) total += r->getOr(superficie, 0.0);
  return total;
}

// The list where the owner's export problems go: the project's, or that of the project of the
// measure's set.
core::List& erroresExportacion(const Model& owner) {
  const Model* proyecto = &owner;
  if (duenoDe(owner) != Dueno::proyecto) {
    const Model& conjunto = owner.at(MedidaMejoraCampos::conjunto);
    proyecto = &conjunto.at(ConjuntoMedidaMejoraCampos::proyecto);
  }
  return proyecto->value(ProyectoCampos::erroresExportacion).list();
}

Model& registroDe(const Value& v, const Model& owner) {
  if (!v.isRecord())
    throw core::InternalError("the installations " + owner.cls().name() + " writes hold a value that is not a record");
  return *static_cast<Model*>(v.record());
}

}  // namespace

core::List porServicio(const Model& owner, bool acs, bool cal, bool ref) {
  return comoLista(generadoresPorServicio(owner, {.acs = acs, .cal = cal, .ref = ref}));
}

core::List termicas(const Model& owner) { return comoLista(generadoresTermicos(owner)); }

core::List porClase(const Model& owner, Clase clase) {
  const orm::ClassInfo& c = claseDe(clase);
  std::vector<Model*> out;
  for (Model* r : instalacionesDe(owner))
    if (r->isA(c)) out.push_back(r);
  return comoLista(out);
}

double supCal(const Model& owner) { return sumaSuperficies(owner, EquipoGeneracion::supCal); }

double supRef(const Model& owner) { return sumaSuperficies(owner, EquipoGeneracion::supRef); }

bool tieneInstalaciones(const Model& owner) {
  const orm::Related<FamiliaInstalacion>* lista = listaDe(duenoDe(owner));
  return lista && owner.holds(*lista);
}

core::List filasSegunTipo(Model& owner, const core::List& instalaciones) {
  core::List filas;
  const bool escribeLasDeMedidas = duenoDe(owner) == Dueno::medida;
  for (const Value& v : instalaciones) {
    Model& r = registroDe(v, owner);
    auto* instalacion = orm::as<FamiliaInstalacion>(&r);
    if (!instalacion)
      throw core::InternalError("the installations " + owner.cls().name() + " writes hold a " + r.cls().name() +
                                ", which is not an installation");
    const bool escribir = r.esCorrecto() && (!r.parent(InstalacionCampos::medida) || escribeLasDeMedidas);
    if (!escribir) {
      erroresExportacion(owner).push_back(v);
      continue;
    }
    filas.push_back(instalacion->exportarAAplicacionTarvo());
  }
  return filas;
}

Value filas(Model& owner) {
  core::List grupos;
  for (const GrupoServicio& g : kGruposServicio)
    grupos.push_back(Value::makeList(filasSegunTipo(owner, comoLista(generadoresPorServicio(owner, g.servicios)))));
  for (const GrupoClase& g : kGruposClase)
    grupos.push_back(Value::makeList(filasSegunTipo(owner, porClase(owner, g.clase))));
  // A generator whose services have no host code (hot water and cooling, or no service at all)
  // belongs to no group and would vanish from the host's building without a word: it is reported
  // instead.
  const Dueno dueno = duenoDe(owner);
  for (Model* r : instalacionesDe(owner)) {
    const auto* generador = orm::as<FamiliaGenerador>(r);
    if (!generador || !esDelDueno(*r, dueno)) continue;
    if (!generador->codigoServicio()) erroresExportacion(owner).push_back(Value(r));
  }
  return Value::makeList(std::move(grupos));
}

}  // namespace instalaciones_auxiliar

void InstalacionesAuxiliar::schema(orm::ClassBuilder& b) {
  namespace aux = instalaciones_auxiliar;
  b.computed(InstalacionesAuxiliarCampos::supCal, &aux::supCal)
      .computed(InstalacionesAuxiliarCampos::supRef, &aux::supRef)
      .computed(InstalacionesAuxiliarCampos::instalacionesTermicas, &aux::termicas);
  for (const aux::GrupoServicio& g : aux::kGruposServicio)
    b.computed(*g.lista,
               [s = g.servicios](const Model& owner) { return aux::porServicio(owner, s.acs, s.cal, s.ref); });
  for (const aux::GrupoClase& g : aux::kGruposClase)
    b.computed(*g.lista, [c = g.clase](const Model& owner) { return aux::porClase(owner, c); });
  b.computed(InstalacionesAuxiliarCampos::tieneInstalaciones, &aux::tieneInstalaciones)
      .operations({"getInstalacionesSgServicio", "getArrayAplicacionTarvoInstalaciones",
                   "getArrayAplicacionTarvoInstalacionesSegunTipo"});
}

}  // namespace model
