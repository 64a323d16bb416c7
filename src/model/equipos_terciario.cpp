// The large tertiary equipment's behaviour: kind and mode entries, construction, consumptions, host
// rows both ways and checks.
#include "model/equipos_terciario.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/numtext.hpp"
#include "model/filas_tarvo.hpp"
#include "model/funciones.hpp"
#include "model/proyecto.hpp"
#include "tarvo/host.hpp"

namespace model {

using EEGT = EquipoElectricoGranTerciario;

const TipoEquipoTerciario kTipoVentilador{"ventiladores",
                                          "ventiladores",
                                          &tarvo::Listados::listadoOpcionesVentiladores,
                                          &tarvo::Listados::listadoOpcionesServicioVentiladores,
                                          "Ventilador de caudal constante",
                                          tarvo::ModeloEquipo::VentiladorEscalones,
                                          tarvo::ModeloEquipo::VentiladorCurva,
                                          false,
                                          "VentilationFan",
                                          "TypeOfFan",
                                          {&orm::info<VentiladorConocido>, &orm::info<VentiladorEstimado>,
                                           &orm::info<VentiladorEstimadoPorEscalones>,
                                           &orm::info<VentiladorEstimadoPorCurva>}};
const TipoEquipoTerciario kTipoBomba{"bombas",
                                     "bombas",
                                     &tarvo::Listados::listadoOpcionesBombas,
                                     &tarvo::Listados::listadoOpcionesServicioBombas,
                                     "Bomba de caudal constante",
                                     tarvo::ModeloEquipo::BombaEscalones,
                                     tarvo::ModeloEquipo::BombaCurva,
                                     false,
                                     "Pump",
                                     "TypeOfPump",
                                     {&orm::info<BombaConocida>, &orm::info<BombaEstimada>,
                                      &orm::info<BombaEstimadaPorEscalones>, &orm::info<BombaEstimadaPorCurva>}};
const TipoEquipoTerciario kTipoTorre{"torresRefrigeracion",
                                     "torres de refrigeración",
                                     &tarvo::Listados::listadoOpcionesTorreDeRefrigeracion,
                                     nullptr,
                                     "Torre de refrigeración: 1 velocidad",
                                     tarvo::ModeloEquipo::TorreEscalones,
                                     tarvo::ModeloEquipo::TorreCurva,
                                     true,
                                     "",
                                     "",
                                     {&orm::info<TorreRefrigeracionConocida>, &orm::info<TorreRefrigeracionEstimada>,
                                      &orm::info<TorreRefrigeracionEstimadaPorEscalones>,
                                      &orm::info<TorreRefrigeracionEstimadaPorCurva>}};

namespace {

// Positions of the host rows. Fans and pumps: twenty, the service at 12, the steps at 17, the zone
// last. Cooling towers: fourteen, no service, the steps at 12, the zone last.
constexpr std::size_t kLongitud = 20, kLongitudTorre = 14;
constexpr std::size_t kConsumo = 2, kTipo = 3, kModo = 6, kServicio = 12, kEscalones = 17, kEscalonesTorre = 12;
constexpr std::size_t kHorasACS = 13, kHorasCal = 14, kHorasRef = 15, kFraccion = 16, kSinDemanda = 18;

// "%s" of a number ("None" for an unset one); texts as they are.
Value textoS(const Value& v) { return v.isText() || v.isBytes() ? v : Value(core::toText(v)); }
const filas::Conversion kNumeroTexto{filas::kNumero.leer, &textoS};

const filas::Columna kNombre[] = {{0, &Instalacion::nombre}};
const filas::Columna kEstimado[] = {{4, &EEGT::potencia, kNumeroTexto}, {7, &EEGT::numeroHorasHayDemanda, kNumeroTexto}};
const filas::Columna kCurva[] = {{8, &EEGT::c1, kNumeroTexto},
                                 {9, &EEGT::c2, kNumeroTexto},
                                 {10, &EEGT::c3, kNumeroTexto},
                                 {11, &EEGT::c4, kNumeroTexto}};

// Where the season's hours go in a fan's or pump's row, by the service it covers; the other two of
// the three positions become empty texts. A service the host does not name leaves the three as
// they are.
struct HorasServicio {
  std::string_view servicio;
  std::size_t posicion;
};
constexpr HorasServicio kHorasServicio[] = {
    {"Calefacción", kHorasCal}, {"Refrigeración", kHorasRef}, {"ACS", kHorasACS}};

// The part-load fractions the demand profiles answer for, and the fans' and pumps' distribution for
// a service without profile: all the demand at 0.95.
constexpr double kFcpSistema[] = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95};
constexpr std::size_t kNumFcp = std::size(kFcpSistema);

std::string textoDe(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : std::string(); }

void rellenar(const Model& r, core::List& fila, std::span<const filas::Columna> tabla) {
  for (const filas::Columna& col : tabla) {
    const Value v = r.value(*col.miembro);
    fila.at(col.posicion) = col.conversion.escribir ? col.conversion.escribir(v) : v;
  }
}

// The position of a text among the first items of a host option list. A text the list does not
// hold has no place in the host's row: the record cannot be written.
std::int64_t posicion(const EEGT& r, const Value& lista, const orm::Handle& h, const std::string& texto) {
  const Value textos = firstItems(lista);
  for (std::size_t k = 0; k < textos.items().size(); ++k) {
    const Value& t = textos.items()[k];
    if ((t.isText() || t.isBytes()) && core::hostText(t) == texto) return static_cast<std::int64_t>(k);
  }
  throw core::UserDataError("No se puede escribir «" + textoDe(r.value(Instalacion::nombre)) +
                            "» en el proyecto de Tarvo: «" + texto + "» no está entre las opciones de «" +
                            r.label(h) + "»");
}

// The option at the position a host row holds. A position that is not a whole number comes from a
// damaged file; one outside the list is refused, never counted back from its end.
Value opcion(const EEGT& r, const TipoEquipoTerciario& t, const core::List& c, std::size_t pos, const Value& lista,
             const orm::Handle& h) {
  const Value& celda = filas::celda(c, pos, t.nombreFila, r.label(h));
  if (!celda.isInt())
    throw core::FileError("La fila de " + std::string(t.nombreFila) + " del proyecto de Tarvo tiene en la posición " +
                          std::to_string(pos) + " («" + r.label(h) + "») " + core::toRepr(celda) +
                          ", que no es un número entero");
  const Value textos = firstItems(lista);
  const std::int64_t n = celda.asInt();
  if (n < 0 || static_cast<std::size_t>(n) >= textos.items().size())
    throw core::UserDataError("La opción " + std::to_string(n) + " de «" + r.label(h) + "» de «" +
                              textoDe(r.value(Instalacion::nombre)) + "» no está entre las " +
                              std::to_string(textos.items().size()) + " opciones de Tarvo");
  return textos.items()[static_cast<std::size_t>(n)];
}

// The mode list of the record's type: the constant-flow type's, or the variable-flow one.
const Value& listaModos(const EEGT& r, const TipoEquipoTerciario& t) {
  const tarvo::Listados& l = tarvo::host().listados();
  return textoDe(r.value(EEGT::tipo)) == t.tipoCaudalConstante ? l.listadoOpcionesConsumoBombasOVentiladores
                                                                 : l.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable;
}

}  // namespace

// --- The modes ---

// The modes' steps, with access to the family's own helpers.
struct ModosEquipo {
  static void construirConocido(EEGT& r, const orm::Kwargs& kw) {
    if (const Value* v = orm::findKwarg(kw, EEGT::consumo.name())) r.set(EEGT::consumo, Value(flotante(*v)));
  }
  static void construirEstimado(EEGT& r, const orm::Kwargs& kw) {
    for (const orm::Handle* h : {&EEGT::potencia, &EEGT::numeroHorasHayDemanda})
      if (const Value* v = orm::findKwarg(kw, h->name())) r.set(*h, Value(flotante(*v)));
    // Without running when there is no demand, the season and its fraction stay as given.
    if (!r.value(EEGT::funcionaCuandoNoHayDemanda).truthy()) return;
    for (const orm::Handle* h : {&EEGT::numeroHorasTemporada, &EEGT::fraccionPotenciaNoHayDemanda})
      if (const Value* v = orm::findKwarg(kw, h->name())) r.set(*h, Value(flotante(*v)));
  }
  static void construirEscalones(EEGT& r, const orm::Kwargs& kw) {
    for (const EEGT::H::Real* h : EEGT::fraccionesPotenciaEscalon)
      if (const Value* v = orm::findKwarg(kw, h->name())) r.set(*h, Value(flotante(*v)));
  }
  static void construirCurva(EEGT& r, const orm::Kwargs& kw) {
    for (const EEGT::H::Real* h : EEGT::coeficientesCurva)
      if (const Value* v = orm::findKwarg(kw, h->name())) r.set(*h, Value(flotante(*v)));
  }

  static Value consumoConocido(const EEGT& r) { return r.value(EEGT::consumo); }
  static Value consumoEstimado(const EEGT& r) { return Value(r.consumoEstimadoKWh()); }
  static Value consumoEscalones(const EEGT& r) { return Value(r.consumoEscalonesKWh()); }
  static Value consumoCurva(const EEGT& r) { return Value(r.consumoCurvaKWh()); }

  static void leerConocido(EEGT& r) {
    r.set(EEGT::consumo, Value(flotante(filas::celda(r.filaGuardada(), kConsumo, r.tipoEquipo().nombreFila,
                                                     r.label(EEGT::consumo)))));
  }

  static void escribirEstimado(const EEGT& r, core::List& c) {
    rellenar(r, c, kEstimado);
    if (r.tipoEquipo().torre) return;
    if (!r.value(EEGT::funcionaCuandoNoHayDemanda).truthy()) {
      c.at(kSinDemanda) = Value(std::int64_t{1});
      return;
    }
    const std::string servicio = r.texto(EEGT::servicio);
    for (const HorasServicio& h : kHorasServicio) {
      if (h.servicio != servicio) continue;
      for (std::size_t p = kHorasACS; p <= kHorasRef; ++p) c.at(p) = Value("");
      c.at(h.posicion) = textoS(r.value(EEGT::numeroHorasTemporada));
    }
    c.at(kSinDemanda) = Value(std::int64_t{0});
    c.at(kFraccion) = textoS(r.value(EEGT::fraccionPotenciaNoHayDemanda));
  }

  static void leerEstimado(EEGT& r) {
    const TipoEquipoTerciario& t = r.tipoEquipo();
    const Value guardada = r.value(Instalacion::datosOriginalTarvo);
    filas::leer(r, guardada, kEstimado, t.nombreFila);
    if (t.torre) return;
    const core::List& c = filas::celdas(guardada, t.nombreFila);
    const bool sinDemanda =
        flotante(filas::celda(c, kSinDemanda, t.nombreFila, r.label(EEGT::funcionaCuandoNoHayDemanda))) == 0.0;
    r.set(EEGT::funcionaCuandoNoHayDemanda, sinDemanda);
    if (!sinDemanda) return;
    r.set(EEGT::fraccionPotenciaNoHayDemanda,
          Value(flotante(filas::celda(c, kFraccion, t.nombreFila, r.label(EEGT::fraccionPotenciaNoHayDemanda)))));
    const std::string servicio = r.texto(EEGT::servicio);
    for (const HorasServicio& h : kHorasServicio)
      if (h.servicio == servicio)
        r.set(EEGT::numeroHorasTemporada,
              Value(flotante(filas::celda(c, h.posicion, t.nombreFila, r.label(EEGT::numeroHorasTemporada)))));
  }

  static void escribirEscalones(const EEGT& r, core::List& c) {
    c.at(r.tipoEquipo().torre ? kEscalonesTorre : kEscalones) = r.arrayEscalones();
  }

  static void leerEscalones(EEGT& r) {
    const TipoEquipoTerciario& t = r.tipoEquipo();
    const std::size_t pos = t.torre ? kEscalonesTorre : kEscalones;
    const Value lista = filas::celda(r.filaGuardada(), pos, t.nombreFila, "escalones de potencia");
    const core::List& pasos = filas::celdas(lista, t.nombreFila);
    // All ten are read before any is stored: a short list changes nothing.
    std::vector<double> valores;
    for (std::size_t k = 0; k < EEGT::fraccionesPotenciaEscalon.size(); ++k)
      valores.push_back(
          flotante(filas::celda(pasos, k, t.nombreFila, r.label(*EEGT::fraccionesPotenciaEscalon[k]))));
    for (std::size_t k = 0; k < valores.size(); ++k) r.set(*EEGT::fraccionesPotenciaEscalon[k], Value(valores[k]));
  }

  static void escribirCurva(const EEGT& r, core::List& c) { rellenar(r, c, kCurva); }
  static void leerCurva(EEGT& r) {
    filas::leer(r, r.value(Instalacion::datosOriginalTarvo), kCurva, r.tipoEquipo().nombreFila);
  }
};

const ModoEquipoTerciario kEquipoConocido{"Conocido (Ensayado/justificado)", false, nullptr,
                                          &ModosEquipo::construirConocido, &ModosEquipo::consumoConocido,
                                          nullptr, &ModosEquipo::leerConocido};
const ModoEquipoTerciario kEquipoEstimado{"Estimado",
                                          false,
                                          nullptr,
                                          &ModosEquipo::construirEstimado,
                                          &ModosEquipo::consumoEstimado,
                                          &ModosEquipo::escribirEstimado,
                                          &ModosEquipo::leerEstimado};
const ModoEquipoTerciario kEquipoEscalones{"Estimado por escalones",
                                           true,
                                           &kEquipoEstimado,
                                           &ModosEquipo::construirEscalones,
                                           &ModosEquipo::consumoEscalones,
                                           &ModosEquipo::escribirEscalones,
                                           &ModosEquipo::leerEscalones};
const ModoEquipoTerciario kEquipoCurva{"Estimado por curva",
                                       true,
                                       &kEquipoEstimado,
                                       &ModosEquipo::construirCurva,
                                       &ModosEquipo::consumoCurva,
                                       &ModosEquipo::escribirCurva,
                                       &ModosEquipo::leerCurva};

// --- The family ---

EEGT::EquipoElectricoGranTerciario(orm::Init init) : Record(init) {
  if (const auto* m = cls().entry<ModoEquipoTerciario>()) construir(*m, init.kw);
}

void EEGT::construir(const ModoEquipoTerciario& m, const orm::Kwargs& kw) {
  if (m.base) construir(*m.base, kw);
  if (m.reemplazaTexto || !holds(Instalacion::modoDefinicion)) set(Instalacion::modoDefinicion, std::string(m.texto));
  m.construir(*this, kw);
}

const TipoEquipoTerciario& EEGT::tipoEquipo() const {
  if (const auto* t = cls().entry<TipoEquipoTerciario>()) return *t;
  throw core::InternalError(cls().name() + " has no equipment kind (fan, pump or cooling tower)");
}

const ModoEquipoTerciario& EEGT::modo() const {
  if (const auto* m = cls().entry<ModoEquipoTerciario>()) return *m;
  throw core::InternalError(cls().name() + " has no definition mode");
}

bool EEGT::guardaConsumo() const { return cls().entry<ModoEquipoTerciario>() == &kEquipoConocido; }

bool EEGT::estimado() const {
  const auto* m = cls().entry<ModoEquipoTerciario>();
  return m && (m == &kEquipoEstimado || m->base == &kEquipoEstimado);
}

std::string EEGT::nombreTexto() const { return textoDe(value(Instalacion::nombre)); }
std::string EEGT::texto(const orm::Handle& h) const { return textoDe(Model::value(h)); }

const core::List& EEGT::filaGuardada() const {
  return filas::celdas(value(Instalacion::datosOriginalTarvo), tipoEquipo().nombreFila);
}

Value EEGT::consumoEquipo() const { return modo().consumo(*this); }

Value EEGT::tipoInstalacion() const { return Value(std::string(tipoEquipo().codigo)); }

std::int64_t EEGT::posicionTipo() const {
  return posicion(*this, tarvo::host().listados().*tipoEquipo().tipos, tipo, texto(tipo));
}

std::int64_t EEGT::posicionServicio() const {
  const TipoEquipoTerciario& t = tipoEquipo();
  if (!t.servicios) throw core::InternalError(cls().name() + " covers no service: it has no service position");
  return posicion(*this, tarvo::host().listados().*t.servicios, servicio, texto(servicio));
}

std::int64_t EEGT::posicionModoDefinicion() const {
  return posicion(*this, listaModos(*this, tipoEquipo()), Instalacion::modoDefinicion,
                  texto(Instalacion::modoDefinicion));
}

Value EEGT::arrayEscalones() const {
  core::List out;
  for (const H::Real* h : fraccionesPotenciaEscalon) out.push_back(textoS(value(*h)));
  return Value::makeList(std::move(out));
}

Value EEGT::exportarAAplicacionTarvo() {
  const TipoEquipoTerciario& t = tipoEquipo();
  const Value consumoFila = textoS(consumoEquipo());
  const std::int64_t posTipo = posicionTipo();
  const std::int64_t posModo = posicionModoDefinicion();
  const Value vacioBytes = Value::bytes("");
  core::List vacios(10, vacioBytes);
  Value fila = filas::escribir(*this, kNombre, t.torre ? kLongitudTorre : kLongitud, Value(""));
  core::List& c = fila.list();
  c[1] = Value(std::string(t.codigo));
  c[kConsumo] = consumoFila;
  c[kTipo] = Value(posTipo);
  c[5] = vacioBytes;
  c[kModo] = Value(posModo);
  if (t.torre) {
    c[kEscalonesTorre] = Value::makeList(std::move(vacios));
  } else {
    c[kServicio] = Value(posicionServicio());
    for (std::size_t p = kHorasACS; p <= kFraccion; ++p) c[p] = vacioBytes;
    c[kEscalones] = Value::makeList(std::move(vacios));
    c[kSinDemanda] = Value(std::int64_t{1});
  }
  c.back() = instalaciones::nombreZona(*this);
  // The mode's positions, the mode it builds on first.
  const ModoEquipoTerciario& m = modo();
  if (m.base && m.base->escribir) m.base->escribir(*this, c);
  if (m.escribir) m.escribir(*this, c);
  return fila;
}

void EEGT::importarDeTarvo(const Value& fila) {
  const TipoEquipoTerciario& t = tipoEquipo();
  if ((fila.isList() || fila.isTuple()) && !fila.items().empty()) set(Instalacion::datosOriginalTarvo, fila);
  const Value guardada = value(Instalacion::datosOriginalTarvo);
  filas::leer(*this, guardada, kNombre, t.nombreFila);
  const core::List& c = filas::celdas(guardada, t.nombreFila);
  const tarvo::Listados& l = tarvo::host().listados();
  set(tipo, opcion(*this, t, c, kTipo, l.*t.tipos, tipo));
  if (t.servicios) set(servicio, opcion(*this, t, c, kServicio, l.*t.servicios, servicio));
  instalaciones::resolverNombreZona(*this, c.back());
  const ModoEquipoTerciario& m = modo();
  if (m.base) m.base->leer(*this);
  m.leer(*this);
}

// --- Consumptions ---

double EEGT::consumoEstimadoKWh() const {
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
// the rest of the season at the model's power for the no-demand fraction.
double EEGT::consumoCargaParcial(const tarvo::ModeloCargaParcial& modelo) const {
  const TipoEquipoTerciario& t = tipoEquipo();
  const Model& proyecto = instalaciones::padre(*this);
  const Value programa = proyecto.value(ProyectoCampos::programa);
  const bool residencial = (programa.isText() || programa.isBytes()) && core::hostText(programa) == "Residencial";
  const Value uso = residencial ? Value("Residencial") : proyecto.value(ProyectoCampos::perfilDeUso);
  const Value zona = proyecto.value(ProyectoCampos::HE1);
  std::vector<double> reparto;
  const std::string servicioCubierto = texto(servicio);
  if (t.torre || servicioCubierto == "Refrigeración")
    reparto = tarvo::host().perfilDemanda(true, zona, uso);
  else if (servicioCubierto == "Calefacción")
    reparto = tarvo::host().perfilDemanda(false, zona, uso);
  else
    reparto = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0};
  const std::string perfil = "el perfil de demanda de la zona «" + core::hostText(zona) + "» y el uso «" +
                             (uso.isText() || uso.isBytes() ? core::hostText(uso) : core::toText(uso)) + "»";
  if (reparto.size() < kNumFcp)
    throw core::UserDataError("No se puede calcular el consumo de «" + nombreTexto() + "»: " + perfil + " tiene " +
                              std::to_string(reparto.size()) + " cargas y no diez");
  double total = 0.0;
  std::vector<double> tiempo(kNumFcp);
  for (std::size_t i = 0; i < kNumFcp; ++i) total += tiempo[i] = reparto[i] / kFcpSistema[i];
  if (!(total > 0.0) || !std::isfinite(total))
    throw core::UserDataError("No se puede calcular el consumo de «" + nombreTexto() + "»: " + perfil +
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

double EEGT::consumoEscalonesKWh() const {
  tarvo::ModeloCargaParcial m;
  m.modelo = tipoEquipo().modeloEscalones;
  for (std::size_t i = 0; i < fraccionesPotenciaEscalon.size(); ++i) {
    m.fcp.push_back(static_cast<double>(i) / 10.0 + 0.1);
    // The step goes to the model as the host row holds it: its "%s" text read back.
    m.escalonesPotencia.push_back(flotante(textoS(Value(at(*fraccionesPotenciaEscalon[i])))));
  }
  m.potenciaElectricaNominal = at(potencia);
  return consumoCargaParcial(m);
}

double EEGT::consumoCurvaKWh() const {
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

namespace equipos {

const orm::ClassInfo* claseDeFila(const TipoEquipoTerciario& t, const Value& fila) {
  // The text at a position of a list, empty for a position the list lacks.
  const auto texto = [](const Value& lista, const Value& posicion) -> std::string {
    const Value textos = firstItems(lista);
    if (!posicion.isInt() || posicion.asInt() < 0 ||
        static_cast<std::size_t>(posicion.asInt()) >= textos.items().size())
      return {};
    return textoDe(textos.items()[static_cast<std::size_t>(posicion.asInt())]);
  };
  const core::List& c = filas::celdas(fila, t.nombreFila);
  if (c.size() <= kModo) return nullptr;
  const tarvo::Listados& l = tarvo::host().listados();
  const bool constante = texto(l.*t.tipos, c[kTipo]) == t.tipoCaudalConstante;
  const std::string modo = texto(constante ? l.listadoOpcionesConsumoBombasOVentiladores
                                           : l.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable,
                                 c[kModo]);
  for (std::size_t k = 0; k < kModosEquipoTerciario.size(); ++k)
    if (kModosEquipoTerciario[k]->texto == modo) return &t.clases[k]();
  return nullptr;
}

}  // namespace equipos

// --- Checks ---

// The season and its fraction are asked for only of equipment that runs when there is no demand;
// then the season lasts at least the hours with demand. Without demand hours the season has no
// lower bound at all, its declared one included: a check's typed options can set a bound but not
// lift one, so that case names the option.
orm::Messages EEGT::validarTemporada() const {
  if (!value(funcionaCuandoNoHayDemanda).truthy()) return {};
  const Value horas = value(numeroHorasHayDemanda);
  if (horas.isNumber()) return errores(numeroHorasTemporada, {.required = true, .min = horas.asReal()});
  return getListaErroresDeDescriptor(numeroHorasTemporada.name(), {{"required", true}, {"min", Value()}});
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
  return getListaErroresDeDescriptor(fraccionesPotenciaEscalon[k]->name(), {{"min", Value()}});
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
