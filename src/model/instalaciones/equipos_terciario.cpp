// The large tertiary equipment's behaviour: construction by mode, consumptions and checks.
#include "model/instalaciones/equipos_terciario.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/numtext.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/host.hpp"

namespace model {

using EEGT = EquipoElectricoGranTerciario;

namespace {

// The part-load fractions the demand profiles answer for, and the fans' and pumps' distribution for
// a service without profile: all the demand at 0.95.
constexpr double kFcpSistema[] = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95};
constexpr std::size_t kNumFcp = std::size(kFcpSistema);

std::string textoDe(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : std::string(); }

// "%s" of a number, as the host row holds it.
std::string textoS(double v) { return core::toText(Value(v)); }

}  // namespace

// --- Construction ---

namespace {

// Without running when there is no demand, the season and its fraction do not count: given, they
// stay as given.
bool numeroSinUsoEquipo(const Model& equipo, const orm::Handle& miembro) {
  if (&miembro != &EEGT::numeroHorasTemporada && &miembro != &EEGT::fraccionPotenciaNoHayDemanda) return false;
  return !equipo.value(EEGT::funcionaCuandoNoHayDemanda).truthy();
}

}  // namespace

EEGT::EquipoElectricoGranTerciario(orm::Init init) : Record(init, &numeroSinUsoEquipo) {
  if (const auto* m = cls().entry<ModoEquipoTerciario>()) construir(*m);
}

void EEGT::construir(const ModoEquipoTerciario& m) {
  if (m.base) construir(*m.base);
  if (m.reemplazaTexto || !holds(Instalacion::modoDefinicion)) set(Instalacion::modoDefinicion, std::string(m.texto));
}

// --- Kind and mode ---

const TipoEquipoTerciario& EEGT::tipoEquipo() const {
  if (const auto* t = cls().entry<TipoEquipoTerciario>()) return *t;
  throw core::InternalError(cls().name() + " has no equipment kind (fan, pump or cooling tower)");
}

std::optional<ClaseInstalacion> EEGT::claseListada() const {
  if (const auto* t = cls().entry<TipoEquipoTerciario>()) return t->clase;
  return std::nullopt;
}

const ModoEquipoTerciario& EEGT::modo() const {
  if (const auto* m = cls().entry<ModoEquipoTerciario>()) return *m;
  throw core::InternalError(cls().name() + " has no definition mode");
}

bool EEGT::guardaConsumo() const { return cls().entry<ModoEquipoTerciario>() == &kConocido; }

bool EEGT::estimado() const {
  const auto* m = cls().entry<ModoEquipoTerciario>();
  return m && (m == &kEstimado || m->base == &kEstimado);
}

std::string EEGT::texto(const orm::Handle& h) const { return textoDe(Model::value(h)); }

std::optional<ServicioEquipo> EEGT::servicioCubierto() const { return orm::choiceOf<ServicioEquipo>(texto(servicio)); }

Value EEGT::tipoInstalacion() const { return Value(std::string(tipoEquipo().codigo)); }

// --- Consumptions ---

std::optional<double> EEGT::consumoKWh() const { return (this->*modo().consumoKWh)(); }

const EquipoElectricoGranTerciario* equipoGranTerciario(const Instalacion& instalacion) noexcept {
  if (!instalacion.cls().entry<TipoEquipoTerciario>()) return nullptr;
  return static_cast<const EquipoElectricoGranTerciario*>(&instalacion);
}

std::optional<double> EEGT::consumoConocidoKWh() const { return get(consumo); }

std::optional<double> EEGT::consumoEstimadoKWh() const {
  const double p = at(potencia);
  const double horas = at(numeroHorasHayDemanda);
  double e = p * horas;
  if (value(funcionaCuandoNoHayDemanda).truthy()) {
    const double sinDemanda = std::max(0.0, at(numeroHorasTemporada) - horas);
    e += sinDemanda * p * at(fraccionPotenciaNoHayDemanda);
  }
  return core::num::pyRound(e, 1);
}

// The part-load consumption: the season's demand shared over the part-load fractions, the model's
// power at each, their mean times the hours with demand; fans and pumps that run without demand add
// the rest of the season at the model's power for the no-demand fraction. Cooling towers always
// follow the cooling demand; a service without profile has all its demand at the last fraction.
double EEGT::consumoCargaParcial(const tarvo::ModeloCargaParcial& modelo) const {
  const TipoEquipoTerciario& t = tipoEquipo();
  const Model& proyecto = instalaciones::padre(*this);
  const Value programa = proyecto.value(Proyecto::programa);
  const bool residencial = orm::ValueAs<Programa>::from(programa) == Programa::Residencial;
  const Value uso = residencial ? Value("Residencial") : proyecto.value(Proyecto::perfilDeUso);
  const Value zona = proyecto.value(Proyecto::HE1);
  const std::optional<ServicioEquipo> s = t.torre ? ServicioEquipo::Refrigeracion : servicioCubierto();
  std::vector<double> reparto;
  if (s == ServicioEquipo::Refrigeracion || s == ServicioEquipo::Calefaccion)
    reparto = tarvo::host().perfilDemanda(s == ServicioEquipo::Refrigeracion, zona, uso);
  else
    reparto = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0};
  const std::string perfil = "el perfil de demanda de la zona «" + core::hostText(zona) + "» y el uso «" +
                             (uso.isText() || uso.isBytes() ? core::hostText(uso) : core::toText(uso)) + "»";
  const std::string nombre = texto(Instalacion::nombre);
  if (reparto.size() < kNumFcp)
    throw core::UserDataError("No se puede calcular el consumo de «" + nombre + "»: " + perfil + " tiene " +
                              std::to_string(reparto.size()) + " cargas y no diez");
  double total = 0.0;
  std::vector<double> tiempo(kNumFcp);
  for (std::size_t i = 0; i < kNumFcp; ++i) total += tiempo[i] = reparto[i] / kFcpSistema[i];
  if (!(total > 0.0) || !std::isfinite(total))
    throw core::UserDataError("No se puede calcular el consumo de «" + nombre + "»: " + perfil +
                              " no reparte ninguna demanda");
  double media = 0.0;
  for (std::size_t i = 0; i < kNumFcp; ++i) media += tiempo[i] / total * tarvo::host().potFCP(modelo, kFcpSistema[i]);
  const double horas = at(numeroHorasHayDemanda);
  double e = media * horas;
  if (!t.torre && value(funcionaCuandoNoHayDemanda).truthy()) {
    const double adicionales = std::max(0.0, at(numeroHorasTemporada) - horas);
    e += adicionales * tarvo::host().potFCP(modelo, at(fraccionPotenciaNoHayDemanda));
  }
  return core::num::pyRound(e, 1);
}

std::optional<double> EEGT::consumoEscalonesKWh() const {
  tarvo::ModeloCargaParcial m;
  m.modelo = tipoEquipo().modeloEscalones;
  for (std::size_t i = 0; i < fraccionesPotenciaEscalon.size(); ++i) {
    m.fcp.push_back(static_cast<double>(i) / 10.0 + 0.1);
    // The step goes to the model as the host row holds it: its "%s" text read back.
    m.escalonesPotencia.push_back(flotante(Value(textoS(at(*fraccionesPotenciaEscalon[i])))));
  }
  m.potenciaElectricaNominal = at(potencia);
  return consumoCargaParcial(m);
}

std::optional<double> EEGT::consumoCurvaKWh() const {
  // Every coefficient is a number before the model takes it, whatever the kind.
  tarvo::ModeloCargaParcial m;
  m.modelo = tipoEquipo().modeloCurva;
  m.c1 = at(c1);
  m.c2 = at(c2);
  m.c3 = at(c3);
  m.c4 = at(c4);
  m.potenciaElectricaNominal = at(potencia);
  return consumoCargaParcial(m);
}

// --- Checks ---

// The season and its fraction are asked for only of equipment that runs when there is no demand;
// then the season lasts at least the hours with demand. Without demand hours the season has no
// lower bound at all, its declared one included.
orm::Messages EEGT::validarTemporada() const {
  if (!value(funcionaCuandoNoHayDemanda).truthy()) return {};
  const Value horas = value(numeroHorasHayDemanda);
  if (horas.isNumber()) return errores(numeroHorasTemporada, {.required = true, .min = horas.asReal()});
  return errores(numeroHorasTemporada, {.required = true, .noMin = true});
}

orm::Messages EEGT::validarFraccionSinDemanda() const {
  if (!value(funcionaCuandoNoHayDemanda).truthy()) return {};
  return errores(fraccionPotenciaNoHayDemanda, {.required = true});
}

// A step draws at least the power of the step before it; without that step there is no bound (as
// above, the declared one lifted too).
orm::Messages EEGT::validarEscalon(std::size_t k) const {
  const Value anterior = value(*fraccionesPotenciaEscalon[k - 1]);
  if (anterior.isNumber()) return errores(*fraccionesPotenciaEscalon[k], {.min = anterior.asReal()});
  return errores(*fraccionesPotenciaEscalon[k], {.noMin = true});
}

// A cooling tower only runs while there is demand; an empty flag says nothing.
orm::Messages EEGT::validarTorreFunciona() const {
  const Value v = value(funcionaCuandoNoHayDemanda);
  if (v.isBool() && v.asBool()) return {"Solo funciona cuando hay demanda"};
  return {};
}

// A record whose texts the host's current lists lack has no place in the host's row: the
// validation says so (under its definition mode), so that the project's export files it among its
// errors instead of failing. A type or service outside the field's own choices is left to the
// field's check.
orm::Messages EEGT::validarOpcionesTarvo() const {
  if (!getErroresDelDescriptor(tipo).empty()) return {};
  try {
    posicionTipo();
    posicionModoDefinicion();
    if (tipoEquipo().servicios && getErroresDelDescriptor(servicio).empty()) posicionServicio();
  } catch (const core::UserDataError& e) {
    return {e.what()};
  }
  return {};
}

}  // namespace model
