// The lighting and primary-air families' behaviour: construction, powers, flows and checks.
#include "model/instalaciones/iluminacion.hpp"

#include <string>

#include "model/envolvente/huecos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

std::string nombreDe(const Instalacion& r) {
  const Value n = r.value(Instalacion::nombre);
  return n.isText() || n.isBytes() ? core::hostText(n) : std::string();
}

// The host opening objects of the project, as the host's daylight function reads them. An
// opening that cannot be written is left out; nothing is reported from here.
Value huecosTarvo(Model& proyecto) {
  Value lista = Value::makeList();
  ExportacionHuecos exportacion;
  for (Hueco* h : proyecto.related(Proyecto::huecos)) {
    try {
      lista.list().push_back(Value(model::exportarAAplicacionTarvo(*h, &exportacion)));
    } catch (const core::UserDataError&) {
    }
  }
  return lista;
}

// The project the record hangs from, or null for a record without owner.
const Model* proyectoDe(const Instalacion& r) {
  try {
    return &instalaciones::padre(r);
  } catch (const core::InternalError&) {
    return nullptr;
  }
}

bool verdadero(const Value& v) { return v.isBool() && v.asBool(); }

}  // namespace

// --- Lighting ---

// The host stores the mode before it stores the named values, so a named value `modoDefinicion`
// given at construction is the one that stays.
Iluminacion::Iluminacion(orm::Init init) : Record(std::move(init)) {
  if (const ModoIluminacion* m = modo(); m && !holds(Instalacion::modoDefinicion))
    set(Instalacion::modoDefinicion, std::string(m->texto));
}

const ModoIluminacion& Iluminacion::modoONada() const {
  if (const ModoIluminacion* m = modo()) return *m;
  throw core::InternalError(cls().name() + " has no definition mode");
}

double Iluminacion::potenciaW() const { return (this->*modoONada().potenciaW)(); }

double Iluminacion::potenciaConocidaW() const { return at(potenciaInstalada); }

// The estimated power from the host's lamp table.
double Iluminacion::potenciaEstimadaW() const {
  const std::string tipo = at(tipoLampara);
  const auto entrada = tarvo::host().luminaria(tipo);
  if (!entrada || entrada->size() < 2)
    throw core::UserDataError("No se puede calcular la potencia de «" + nombreDe(*this) + "»: el tipo de lámpara «" +
                              tipo + "» no está en la tabla de lámparas");
  const double producto = (*entrada)[0] * (*entrada)[1];
  if (producto == 0.0)
    throw core::UserDataError("No se puede calcular la potencia de «" + nombreDe(*this) + "»: el tipo de lámpara «" +
                              tipo + "» no da luz");
  return at(iluminanciaMediaHorizontal) * at(superficie) / producto;
}

// A divisor taken from the user's data: 0 is refused with its label, never turned into inf.
double Iluminacion::divisor(const H::Real& h, std::string_view que) const {
  const double v = at(h);
  if (v == 0.0)
    throw core::UserDataError("No se puede calcular " + std::string(que) + " de «" + nombreDe(*this) + "»: el dato «" +
                              label(h) + "» es 0");
  return v;
}

double Iluminacion::veeiW() const {
  const double p = potenciaW();
  return p / divisor(superficie, "el VEEI") / divisor(iluminanciaMediaHorizontal, "el VEEI") * 100.0;
}

double Iluminacion::potenciaRealW() const {
  double factor = 1.0;
  // The reference area and the host's daylight functions only matter to regulated lighting.
  if (getOr(controlDeLaIluminacion, false)) {
    Model& proyecto = instalaciones::padre(*this);
    const auto* zona = parent(Instalacion::zona);
    const double area = zona ? zona->at(Zona::superficie) : proyecto.at(Proyecto::superficie);
    const double radiacion = tarvo::host().calculoRadiacionSolarHuecosParaIluminacion(huecosTarvo(proyecto), area,
                                                                                      instalaciones::nombreZona(*this));
    if (radiacion != 0.0)
      factor = tarvo::host().fraccionamientoConsumo(proyecto.value(Proyecto::perfilDeUso),
                                                    at(iluminanciaMediaHorizontal), radiacion);
  }
  const double iluminada = divisor(superficie, "la potencia real");
  const double regulada = getOr(superficieConControlIluminacion, 0.0);
  return potenciaW() * ((iluminada - regulada) + regulada * factor) / iluminada;
}

orm::Messages Iluminacion::validarActividad() const {
  const auto& listados = tarvo::host().listados();
  return errores(actividad, {.choices = firstItems(getOr(esZonaRepresentacion, false) ? listados.tablaZona2
                                                                                      : listados.tablaZona1)});
}

orm::Messages Iluminacion::validarControl() const {
  const Model* p = proyectoDe(*this);
  if (!p || orm::ValueAs<Programa>::from(p->value(Proyecto::programa)) != Programa::GranTerciario) {
    if (verdadero(value(controlDeLaIluminacion)))
      return {"No puede haber control de la iluminación por no ser un gran terciario"};
    return {};
  }
  return errores(controlDeLaIluminacion);
}

orm::Messages Iluminacion::validarSuperficieControl() const {
  if (!verdadero(value(controlDeLaIluminacion))) return {};
  const Value s = value(superficie);
  return errores(superficieConControlIluminacion,
                 {.required = true, .max = s.isNumber() ? std::optional<double>(s.asReal()) : std::nullopt});
}

// --- Primary air ---

double AirePrimario::caudalEquivalenteM3h() const {
  const double q = at(caudal);
  if (!getOr(tieneRecuperadorDeCalor, false)) return q;
  return q * (1.0 - at(rendEstRecuperador) / 100.0);
}

// A unit without flow has nothing to write in its row: the flow is asked for.
orm::Messages AirePrimario::validarCaudal() const { return errores(caudal, {.required = true}); }

orm::Messages AirePrimario::validarRendimiento() const {
  if (!verdadero(value(tieneRecuperadorDeCalor))) return {};
  return errores(rendEstRecuperador, {.required = true});
}

}  // namespace model
