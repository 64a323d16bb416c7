// The installations of a project or of an installations measure, by service and by kind, and the
// host installation arrays written from them.
#include "model/instalaciones.hpp"
#include "model/proyecto.hpp"

namespace model::instalaciones_auxiliar {
namespace {

const orm::ClassInfo& clase(std::string_view nombre) {
  const orm::ClassInfo* c = modelsModule().find(nombre);
  if (!c) throw core::InternalError("class " + std::string(nombre) + " is not declared");
  return *c;
}

// The generator classes the selection by service recognises, in the order they are tested.
constexpr std::string_view kGeneradores[] = {
    "CalderaConocida",          "CalderaEstimada",           "CalderaEstimadaPorCurva",
    "BombaDeCalorConocida",     "BombaDeCalorEstimada",      "BombaDeCalorEstimadaPorCurva",
    "EfectoJouleConocida",      "EfectoJouleEstimada",       "CalderaElectricaConocida",
    "CalderaElectricaEstimada", "EquipoRendimientoConstante"};

bool esGenerador(const Model& r) {
  for (std::string_view n : kGeneradores)
    if (r.isA(clase(n))) return true;
  return false;
}

const core::List* lista(const Model& owner) {
  const Value* v = owner.findPlain("instalaciones");
  return v ? &v->items() : nullptr;
}

bool esProyecto(const Model& owner) { return owner.isA(clase("Proyecto")); }
bool esMedida(const Model& owner) { return owner.isA(clase("MedidaMejoraInstalaciones")); }

// The list where the owner's export problems go: the project's, or that of the project of the
// measure's set.
core::List& erroresExportacion(const Model& owner) {
  if (esProyecto(owner)) return owner.get("erroresExportacion").list();
  const Model* conjunto = owner.parent("conjunto");
  if (!conjunto) throw core::AttributeError("'NoneType' object has no attribute 'proyecto'");
  const Model* proyecto = conjunto->parent("proyecto");
  if (!proyecto) throw core::AttributeError("'NoneType' object has no attribute 'erroresExportacion'");
  return proyecto->get("erroresExportacion").list();
}

// The six service groups in host order, with the flags each holds.
struct Grupo {
  const char* nombre;
  bool acs, cal, ref;
};
constexpr Grupo kGruposServicio[] = {
    {"instalacionesSoloACS", true, false, false}, {"instalacionesSoloCal", false, true, false},
    {"instalacionesSoloRef", false, false, true}, {"instalacionesClima", false, true, true},
    {"instalacionesMixto2", true, true, false},   {"instalacionesMixto3", true, true, true}};

// The groups 6 to 11 and the class each lists.
struct GrupoClase {
  const char* nombre;
  const char* clase;
};
constexpr GrupoClase kGruposClase[] = {{"contribucionesEnergeticas", "ContribucionEnergetica"},
                                       {"instalacionesIluminacion", "Iluminacion"},
                                       {"instalacionesAirePrimario", "AirePrimario"},
                                       {"ventiladores", "Ventilador"},
                                       {"bombas", "Bomba"},
                                       {"torresRefrigeracion", "TorreRefrigeracion"}};

}  // namespace

core::List porServicio(const Model& owner, bool acs, bool cal, bool ref) {
  core::List out;
  const core::List* todas = lista(owner);
  if (!todas) return out;
  bool proyecto = esProyecto(owner), medida = !proyecto && esMedida(owner);
  for (const Value& v : *todas) {
    const Model& r = *static_cast<const Model*>(v.record());
    if (!esGenerador(r)) continue;
    if (r.get("servicioACS").truthy() != acs || r.get("servicioCal").truthy() != cal ||
        r.get("servicioRef").truthy() != ref)
      continue;
    bool seleccionada = proyecto ? r.parent("proyecto") && !r.parent("medida") : medida && r.parent("medida");
    if (seleccionada) out.push_back(v);
  }
  return out;
}

core::List termicas(const Model& owner) {
  core::List out;
  for (const Grupo& g : kGruposServicio)
    for (Value& v : porServicio(owner, g.acs, g.cal, g.ref)) out.push_back(std::move(v));
  return out;
}

core::List porClase(const Model& owner, std::string_view nombreClase) {
  core::List out;
  const core::List* todas = lista(owner);
  if (!todas) return out;
  const orm::ClassInfo& c = clase(nombreClase);
  for (const Value& v : *todas)
    if (static_cast<const Model*>(v.record())->isA(c)) out.push_back(v);
  return out;
}

double sumaSuperficies(const Model& owner, std::string_view campo) {
  double total = 0.0;
  for (const Value& v : termicas(owner)) {
    // An area left empty covers nothing.
    Value s = static_cast<const Model*>(v.record())->get(campo);
    if (!s.isNull()) total += s.asReal();
  }
  return total;
}

core::List filasSegunTipo(Model& owner, const core::List& instalaciones) {
  core::List filas;
  bool medida = !esProyecto(owner) && esMedida(owner);
  for (const Value& v : instalaciones) {
    Model& r = *static_cast<Model*>(v.record());
    bool escribir = r.esCorrecto() && (!r.parent("medida") || medida);
    if (!escribir) {
      erroresExportacion(owner).push_back(v);
      continue;
    }
    auto* fila = dynamic_cast<FilaInstalacionTarvo*>(&r);
    if (!fila) throw core::AttributeError("'" + std::string(r.className()) + "' has no host installation row");
    filas.push_back(fila->exportarAAplicacionTarvo());
  }
  return filas;
}

Value filas(Model& owner) {
  core::List grupos;
  for (const Grupo& g : kGruposServicio)
    grupos.push_back(Value::makeList(filasSegunTipo(owner, porServicio(owner, g.acs, g.cal, g.ref))));
  for (const GrupoClase& g : kGruposClase)
    grupos.push_back(Value::makeList(filasSegunTipo(owner, porClase(owner, g.clase))));
  // A generator whose services no group holds (hot water and cooling, or no service at all)
  // would vanish from the host's building without a word: it is reported instead.
  if (const core::List* todas = lista(owner)) {
    bool proyecto = esProyecto(owner);
    for (const Value& v : *todas) {
      const Model& r = *static_cast<const Model*>(v.record());
      if (!esGenerador(r)) continue;
      if (proyecto && (!r.parent("proyecto") || r.parent("medida"))) continue;
      if (!proyecto && !r.parent("medida")) continue;
      bool acs = r.get("servicioACS").truthy(), cal = r.get("servicioCal").truthy(),
           ref = r.get("servicioRef").truthy();
      bool sinGrupo = !cal && (acs == ref);  // no service, or hot water and cooling without heating
      if (sinGrupo) erroresExportacion(owner).push_back(v);
    }
  }
  return Value::makeList(std::move(grupos));
}

std::optional<Value> computed(const Model& owner, std::string_view name) {
  auto comoValor = [](core::List l) { return Value::makeList(std::move(l)); };
  for (const Grupo& g : kGruposServicio)
    if (name == g.nombre) return comoValor(porServicio(owner, g.acs, g.cal, g.ref));
  for (const GrupoClase& g : kGruposClase)
    if (name == g.nombre) return comoValor(porClase(owner, g.clase));
  if (name == "instalacionesTermicas") return comoValor(termicas(owner));
  if (name == "supCal") return sumaSuperficies(owner, "supCal");
  if (name == "supRef") return sumaSuperficies(owner, "supRef");
  if (name == "tieneInstalaciones") return owner.hasPlain("instalaciones");
  return std::nullopt;
}

}  // namespace model::instalaciones_auxiliar
