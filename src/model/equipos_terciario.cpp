// The large tertiary equipment: host rows both ways, consumptions, checks and schemas, and the
// declaration of the whole family with lighting, primary air and the energy contributions.
#include "model/equipos_terciario.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/numtext.hpp"
#include "model/contribuciones.hpp"
#include "model/declarations.hpp"
#include "model/filas_tarvo.hpp"
#include "model/funciones.hpp"
#include "model/iluminacion.hpp"
#include "model/proyecto.hpp"
#include "tarvo/host.hpp"

namespace model {

const TipoEquipoTerciario kTipoVentilador{"ventiladores",
                                          "ventiladores",
                                          &tarvo::Listados::listadoOpcionesVentiladores,
                                          &tarvo::Listados::listadoOpcionesServicioVentiladores,
                                          "Ventilador de caudal constante",
                                          tarvo::ModeloEquipo::VentiladorEscalones,
                                          tarvo::ModeloEquipo::VentiladorCurva,
                                          false,
                                          "VentilationFan",
                                          "TypeOfFan"};
const TipoEquipoTerciario kTipoBomba{"bombas",
                                     "bombas",
                                     &tarvo::Listados::listadoOpcionesBombas,
                                     &tarvo::Listados::listadoOpcionesServicioBombas,
                                     "Bomba de caudal constante",
                                     tarvo::ModeloEquipo::BombaEscalones,
                                     tarvo::ModeloEquipo::BombaCurva,
                                     false,
                                     "Pump",
                                     "TypeOfPump"};
const TipoEquipoTerciario kTipoTorre{"torresRefrigeracion",
                                     "torres de refrigeración",
                                     &tarvo::Listados::listadoOpcionesTorreDeRefrigeracion,
                                     nullptr,
                                     "Torre de refrigeración: 1 velocidad",
                                     tarvo::ModeloEquipo::TorreEscalones,
                                     tarvo::ModeloEquipo::TorreCurva,
                                     true,
                                     "",
                                     ""};

namespace equipos {
namespace {

using EG = EquipoElectricoGranTerciarioCampos;
using ES = EquipoElectricoGranTerciarioEstimadoCampos;
using EP = EquipoElectricoGranTerciarioEstimadoPorEscalonesCampos;
using EC = EquipoElectricoGranTerciarioEstimadoPorCurvaCampos;

// Positions of the host rows. Fans and pumps: twenty, the service at 12, the steps at 17, the zone
// last. Cooling towers: fourteen, no service, the steps at 12, the zone last.
constexpr std::size_t kLongitud = 20, kLongitudTorre = 14;
constexpr std::size_t kConsumo = 2, kTipo = 3, kModo = 6, kServicio = 12, kEscalones = 17, kEscalonesTorre = 12;
constexpr std::size_t kHorasACS = 13, kHorasCal = 14, kHorasRef = 15, kFraccion = 16, kSinDemanda = 18;

// "%s" of a number ("None" for an unset one); texts as they are.
Value textoS(const Value& v) { return v.isText() || v.isBytes() ? v : Value(core::toText(v)); }
const filas::Conversion kNumeroTexto{filas::kNumero.leer, &textoS};

const filas::Columna kNombre[] = {{0, &InstalacionCampos::nombre}};
const filas::Columna kEstimado[] = {{4, &ES::potencia, kNumeroTexto}, {7, &ES::numeroHorasHayDemanda, kNumeroTexto}};
const filas::Columna kCurva[] = {
    {8, &EC::c1, kNumeroTexto}, {9, &EC::c2, kNumeroTexto}, {10, &EC::c3, kNumeroTexto}, {11, &EC::c4, kNumeroTexto}};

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

std::string nombreDe(const Model& r) {
  const Value n = r.value(InstalacionCampos::nombre);
  return n.isText() || n.isBytes() ? core::hostText(n) : std::string();
}

std::string textoDe(const Model& r, const orm::Handle& h) {
  const Value v = r.value(h);
  return v.isText() || v.isBytes() ? core::hostText(v) : std::string();
}

bool verdadero(const Value& v) { return v.truthy(); }

void rellenar(const Model& r, core::List& fila, std::span<const filas::Columna> tabla) {
  for (const filas::Columna& col : tabla) {
    const Value v = r.value(*col.miembro);
    fila.at(col.posicion) = col.conversion.escribir ? col.conversion.escribir(v) : v;
  }
}

// The position of the record's text among the first items of a host option list. A text the list
// does not hold has no place in the host's row: the record cannot be written.
std::int64_t posicion(const Model& r, const Value& lista, const orm::Handle& h, const std::string& texto) {
  const Value textos = firstItems(lista);
  for (std::size_t k = 0; k < textos.items().size(); ++k) {
    const Value& t = textos.items()[k];
    if ((t.isText() || t.isBytes()) && core::hostText(t) == texto) return static_cast<std::int64_t>(k);
  }
  throw core::UserDataError("No se puede escribir «" + nombreDe(r) + "» en el proyecto de Tarvo: «" + texto +
                            "» no está entre las opciones de «" + r.label(h) + "»");
}

// The option at the position a host row holds. A position that is not a whole number comes from a
// damaged file; one outside the list is refused, never counted back from its end.
Value opcion(const Model& r, const TipoEquipoTerciario& t, const core::List& c, std::size_t pos, const Value& lista,
             const orm::Handle& h) {
  const Value& celda = filas::celda(c, pos, t.nombreFila, r.label(h));
  if (!celda.isInt())
    throw core::FileError("La fila de " + std::string(t.nombreFila) + " del proyecto de Tarvo tiene en la posición " +
                          std::to_string(pos) + " («" + r.label(h) + "») " + core::toRepr(celda) +
                          ", que no es un número entero");
  const Value textos = firstItems(lista);
  const std::int64_t n = celda.asInt();
  if (n < 0 || static_cast<std::size_t>(n) >= textos.items().size())
    throw core::UserDataError("La opción " + std::to_string(n) + " de «" + r.label(h) + "» de «" + nombreDe(r) +
                              "» no está entre las " + std::to_string(textos.items().size()) + " opciones de Tarvo");
  return textos.items()[static_cast<std::size_t>(n)];
}

const core::List& filaGuardada(const Model& r, const TipoEquipoTerciario& t) {
  return filas::celdas(r.value(DatosTarvoCampos::datosOriginalTarvo), t.nombreFila);
}

// The part-load consumption: the season's demand shared over the part-load fractions, the model's
// power at each, their mean times the hours with demand; fans and pumps that run without demand add
// the rest of the season at the model's power for the no-demand fraction.
double consumoCargaParcial(const Model& r, const TipoEquipoTerciario& t, const tarvo::ModeloCargaParcial& modelo) {
  const Model& proyecto = instalaciones::padre(r);
  const Value programa = proyecto.value(ProyectoCampos::programa);
  const bool residencial = (programa.isText() || programa.isBytes()) && core::hostText(programa) == "Residencial";
  const Value uso = residencial ? Value("Residencial") : proyecto.value(ProyectoCampos::perfilDeUso);
  const Value zona = proyecto.value(ProyectoCampos::HE1);
  std::vector<double> reparto;
  const std::string servicio = textoDe(r, EG::servicio);
  if (t.torre || servicio == "Refrigeración")
    reparto = tarvo::host().perfilDemanda(true, zona, uso);
  else if (servicio == "Calefacción")
    reparto = tarvo::host().perfilDemanda(false, zona, uso);
  else
    reparto = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0};
  const std::string perfil = "el perfil de demanda de la zona «" + core::hostText(zona) + "» y el uso «" +
                             (uso.isText() || uso.isBytes() ? core::hostText(uso) : core::toText(uso)) + "»";
  if (reparto.size() < kNumFcp)
    throw core::UserDataError("No se puede calcular el consumo de «" + nombreDe(r) + "»: " + perfil + " tiene " +
                              std::to_string(reparto.size()) + " cargas y no diez");
  double total = 0.0;
  std::vector<double> tiempo(kNumFcp);
  for (std::size_t i = 0; i < kNumFcp; ++i) total += tiempo[i] = reparto[i] / kFcpSistema[i];
  if (!(total > 0.0) || !std::isfinite(total))
    throw core::UserDataError("No se puede calcular el consumo de «" + nombreDe(r) + "»: " + perfil +
                              " no reparte ninguna demanda");
  double media = 0.0;
  for (std::size_t i = 0; i < kNumFcp; ++i) media += tiempo[i] / total * tarvo::host().potFCP(modelo, kFcpSistema[i]);
  const double horas = r.at(ES::numeroHorasHayDemanda);
  double consumo = media * horas;
  if (!t.torre && verdadero(r.value(ES::funcionaCuandoNoHayDemanda))) {
    const double adicionales = std::max(0.0, r.at(ES::numeroHorasTemporada) - horas);
    consumo += adicionales * tarvo::host().potFCP(modelo, r.at(ES::fraccionPotenciaNoHayDemanda));
  }
  return core::num::pyRound(consumo, 1);
}

}  // namespace

const orm::ClassInfo* claseDeFila(const TipoEquipoTerciario& t, const Value& fila) {
  struct Clase {
    const TipoEquipoTerciario* tipo;
    std::string_view modo;
    const orm::ClassInfo& (*clase)();
  };
  static const Clase kClases[] = {
      {&kTipoVentilador, "Conocido (Ensayado/justificado)", &orm::info<VentiladorConocido>},
      {&kTipoVentilador, "Estimado", &orm::info<VentiladorEstimado>},
      {&kTipoVentilador, "Estimado por escalones", &orm::info<VentiladorEstimadoPorEscalones>},
      {&kTipoVentilador, "Estimado por curva", &orm::info<VentiladorEstimadoPorCurva>},
      {&kTipoBomba, "Conocido (Ensayado/justificado)", &orm::info<BombaConocida>},
      {&kTipoBomba, "Estimado", &orm::info<BombaEstimada>},
      {&kTipoBomba, "Estimado por escalones", &orm::info<BombaEstimadaPorEscalones>},
      {&kTipoBomba, "Estimado por curva", &orm::info<BombaEstimadaPorCurva>},
      {&kTipoTorre, "Conocido (Ensayado/justificado)", &orm::info<TorreRefrigeracionConocida>},
      {&kTipoTorre, "Estimado", &orm::info<TorreRefrigeracionEstimada>},
      {&kTipoTorre, "Estimado por escalones", &orm::info<TorreRefrigeracionEstimadaPorEscalones>},
      {&kTipoTorre, "Estimado por curva", &orm::info<TorreRefrigeracionEstimadaPorCurva>},
  };
  // The text at a position of a list, empty for a position the list lacks.
  const auto texto = [](const Value& lista, const Value& posicion) -> std::string {
    const Value textos = firstItems(lista);
    if (!posicion.isInt() || posicion.asInt() < 0 ||
        static_cast<std::size_t>(posicion.asInt()) >= textos.items().size())
      return {};
    const Value& v = textos.items()[static_cast<std::size_t>(posicion.asInt())];
    return v.isText() || v.isBytes() ? core::hostText(v) : std::string();
  };
  const core::List& c = filas::celdas(fila, t.nombreFila);
  if (c.size() <= kModo) return nullptr;
  const tarvo::Listados& l = tarvo::host().listados();
  const bool constante = texto(l.*t.tipos, c[kTipo]) == t.tipoCaudalConstante;
  const std::string modo = texto(constante ? l.listadoOpcionesConsumoBombasOVentiladores
                                           : l.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable,
                                 c[kModo]);
  for (const Clase& k : kClases)
    if (k.tipo == &t && k.modo == modo) return &k.clase();
  return nullptr;
}

[[noreturn]] void sinTipo(const Model& r) {
  throw core::InternalError(r.cls().name() + " has no equipment kind (fan, pump or cooling tower)");
}
[[noreturn]] void sinModo(const Model& r) { throw core::InternalError(r.cls().name() + " has no definition mode"); }

std::int64_t exportarAAplicacionTarvoTipo(const Model& r, const TipoEquipoTerciario& t) {
  return posicion(r, tarvo::host().listados().*t.tipos, EG::tipo, textoDe(r, EG::tipo));
}

std::int64_t exportarAAplicacionTarvoServicio(const Model& r, const TipoEquipoTerciario& t) {
  if (!t.servicios) throw core::InternalError(r.cls().name() + " covers no service: it has no service position");
  return posicion(r, tarvo::host().listados().*t.servicios, EG::servicio, textoDe(r, EG::servicio));
}

std::int64_t exportarAAplicacionTarvoModoDefinicion(const Model& r, const TipoEquipoTerciario& t) {
  const tarvo::Listados& l = tarvo::host().listados();
  const bool constante = textoDe(r, EG::tipo) == t.tipoCaudalConstante;
  return posicion(r,
                  constante ? l.listadoOpcionesConsumoBombasOVentiladores
                            : l.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable,
                  InstalacionCampos::modoDefinicion, textoDe(r, InstalacionCampos::modoDefinicion));
}

Value exportarAAplicacionTarvo(const Model& r, const FamiliaEquipoTerciario& f) {
  const TipoEquipoTerciario& t = f.tipoEquipo();
  const Value consumo = textoS(f.consumoEquipo());
  const std::int64_t tipo = exportarAAplicacionTarvoTipo(r, t);
  const std::int64_t modo = exportarAAplicacionTarvoModoDefinicion(r, t);
  const Value vacioBytes = Value::bytes("");
  core::List vacios(10, vacioBytes);
  Value fila = filas::escribir(r, kNombre, t.torre ? kLongitudTorre : kLongitud, Value(""));
  core::List& c = fila.list();
  c[1] = Value(std::string(t.codigo));
  c[kConsumo] = consumo;
  c[kTipo] = Value(tipo);
  c[5] = vacioBytes;
  c[kModo] = Value(modo);
  if (t.torre) {
    c[kEscalonesTorre] = Value::makeList(std::move(vacios));
  } else {
    c[kServicio] = Value(exportarAAplicacionTarvoServicio(r, t));
    for (std::size_t p = kHorasACS; p <= kFraccion; ++p) c[p] = vacioBytes;
    c[kEscalones] = Value::makeList(std::move(vacios));
    c[kSinDemanda] = Value(std::int64_t{1});
  }
  c.back() = instalaciones::nombreZona(r);
  f.escribirModo(c);
  return fila;
}

void importarDeTarvo(Model& r, FamiliaEquipoTerciario& f, const Value& fila) {
  const TipoEquipoTerciario& t = f.tipoEquipo();
  if ((fila.isList() || fila.isTuple()) && !fila.items().empty()) r.set(DatosTarvoCampos::datosOriginalTarvo, fila);
  const Value guardada = r.value(DatosTarvoCampos::datosOriginalTarvo);
  filas::leer(r, guardada, kNombre, t.nombreFila);
  const core::List& c = filas::celdas(guardada, t.nombreFila);
  const tarvo::Listados& l = tarvo::host().listados();
  r.set(EG::tipo, opcion(r, t, c, kTipo, l.*t.tipos, EG::tipo));
  if (t.servicios) r.set(EG::servicio, opcion(r, t, c, kServicio, l.*t.servicios, EG::servicio));
  instalaciones::resolverNombreZona(r, c.back());
  f.importarDeTarvoDatosConcretos();
}

void importarConocido(Model& r, const TipoEquipoTerciario& t) {
  const orm::Real& consumo = EquipoElectricoGranTerciarioConocidoCampos::consumo;
  r.set(consumo, Value(flotante(filas::celda(filaGuardada(r, t), kConsumo, t.nombreFila, r.label(consumo)))));
}

double consumoEstimado(const Model& r) {
  const double potencia = r.at(ES::potencia);
  const double horas = r.at(ES::numeroHorasHayDemanda);
  double e = potencia * horas;
  if (verdadero(r.value(ES::funcionaCuandoNoHayDemanda))) {
    const double sinDemanda = std::max(0.0, r.at(ES::numeroHorasTemporada) - horas);
    e += sinDemanda * potencia * r.at(ES::fraccionPotenciaNoHayDemanda);
  }
  return core::num::pyRound(e, 1);
}

void escribirEstimado(const Model& r, const TipoEquipoTerciario& t, core::List& c) {
  rellenar(r, c, kEstimado);
  if (t.torre) return;
  if (!verdadero(r.value(ES::funcionaCuandoNoHayDemanda))) {
    c.at(kSinDemanda) = Value(std::int64_t{1});
    return;
  }
  const std::string servicio = textoDe(r, EG::servicio);
  for (const HorasServicio& h : kHorasServicio) {
    if (h.servicio != servicio) continue;
    for (std::size_t p = kHorasACS; p <= kHorasRef; ++p) c.at(p) = Value("");
    c.at(h.posicion) = textoS(r.value(ES::numeroHorasTemporada));
  }
  c.at(kSinDemanda) = Value(std::int64_t{0});
  c.at(kFraccion) = textoS(r.value(ES::fraccionPotenciaNoHayDemanda));
}

void importarEstimado(Model& r, const TipoEquipoTerciario& t) {
  const Value guardada = r.value(DatosTarvoCampos::datosOriginalTarvo);
  filas::leer(r, guardada, kEstimado, t.nombreFila);
  if (t.torre) return;
  const core::List& c = filas::celdas(guardada, t.nombreFila);
  const bool sinDemanda =
      flotante(filas::celda(c, kSinDemanda, t.nombreFila, r.label(ES::funcionaCuandoNoHayDemanda))) == 0.0;
  r.set(ES::funcionaCuandoNoHayDemanda, sinDemanda);
  if (!sinDemanda) return;
  r.set(ES::fraccionPotenciaNoHayDemanda,
        Value(flotante(filas::celda(c, kFraccion, t.nombreFila, r.label(ES::fraccionPotenciaNoHayDemanda)))));
  const std::string servicio = textoDe(r, EG::servicio);
  for (const HorasServicio& h : kHorasServicio)
    if (h.servicio == servicio)
      r.set(ES::numeroHorasTemporada,
            Value(flotante(filas::celda(c, h.posicion, t.nombreFila, r.label(ES::numeroHorasTemporada)))));
}

Value arrayFraccionPotenciaEscalones(const Model& r) {
  core::List out;
  for (const orm::Real* h : EP::fraccionesPotenciaEscalon) out.push_back(textoS(r.value(*h)));
  return Value::makeList(std::move(out));
}

void escribirEscalones(const Model& r, const TipoEquipoTerciario& t, core::List& c) {
  c.at(t.torre ? kEscalonesTorre : kEscalones) = arrayFraccionPotenciaEscalones(r);
}

void importarEscalones(Model& r, const TipoEquipoTerciario& t) {
  const std::size_t pos = t.torre ? kEscalonesTorre : kEscalones;
  const core::List& c = filaGuardada(r, t);
  const Value lista = filas::celda(c, pos, t.nombreFila, "escalones de potencia");
  const core::List& pasos = filas::celdas(lista, t.nombreFila);
  // All ten are read before any is stored: a short list changes nothing.
  std::vector<double> valores;
  for (std::size_t k = 0; k < EP::fraccionesPotenciaEscalon.size(); ++k)
    valores.push_back(flotante(filas::celda(pasos, k, t.nombreFila, r.label(*EP::fraccionesPotenciaEscalon[k]))));
  for (std::size_t k = 0; k < valores.size(); ++k) r.set(*EP::fraccionesPotenciaEscalon[k], Value(valores[k]));
}

void escribirCurva(const Model& r, core::List& c) { rellenar(r, c, kCurva); }

void importarCurva(Model& r, const TipoEquipoTerciario& t) {
  filas::leer(r, r.value(DatosTarvoCampos::datosOriginalTarvo), kCurva, t.nombreFila);
}

double consumoEscalones(const Model& r, const TipoEquipoTerciario& t) {
  tarvo::ModeloCargaParcial m;
  m.modelo = t.modeloEscalones;
  for (std::size_t i = 0; i < EP::fraccionesPotenciaEscalon.size(); ++i) {
    const orm::Real& h = *EP::fraccionesPotenciaEscalon[i];
    m.fcp.push_back(static_cast<double>(i) / 10.0 + 0.1);
    // The step goes to the model as the host row holds it: its "%s" text read back.
    m.escalonesPotencia.push_back(flotante(textoS(Value(r.at(h)))));
  }
  m.potenciaElectricaNominal = r.at(ES::potencia);
  return consumoCargaParcial(r, t, m);
}

double consumoCurva(const Model& r, const TipoEquipoTerciario& t) {
  // Every coefficient is a number before the model takes it, whatever the kind.
  tarvo::ModeloCargaParcial m;
  m.modelo = t.modeloCurva;
  m.c1 = r.at(EC::c1);
  m.c2 = r.at(EC::c2);
  m.c3 = r.at(EC::c3);
  m.c4 = r.at(EC::c4);
  m.potenciaElectricaNominal = r.at(ES::potencia);
  return consumoCargaParcial(r, t, m);
}

void construirConocido(Model& r, const Kwargs& kw) {
  if (const Value* v = orm::findKwarg(kw, EquipoElectricoGranTerciarioConocidoCampos::consumo.name()))
    r.set(EquipoElectricoGranTerciarioConocidoCampos::consumo, Value(flotante(*v)));
}

void construirEstimado(Model& r, const Kwargs& kw) {
  for (const orm::Real* h : {&ES::potencia, &ES::numeroHorasHayDemanda})
    if (const Value* v = orm::findKwarg(kw, h->name())) r.set(*h, Value(flotante(*v)));
  // Without running when there is no demand, the season and its fraction stay as given.
  if (!verdadero(r.value(ES::funcionaCuandoNoHayDemanda))) return;
  for (const orm::Real* h : {&ES::numeroHorasTemporada, &ES::fraccionPotenciaNoHayDemanda})
    if (const Value* v = orm::findKwarg(kw, h->name())) r.set(*h, Value(flotante(*v)));
}

void construirEscalones(Model& r, const Kwargs& kw) {
  for (const orm::Real* h : EP::fraccionesPotenciaEscalon)
    if (const Value* v = orm::findKwarg(kw, h->name())) r.set(*h, Value(flotante(*v)));
}

void construirCurva(Model& r, const Kwargs& kw) {
  for (const orm::Real* h : EC::coeficientesCurva)
    if (const Value* v = orm::findKwarg(kw, h->name())) r.set(*h, Value(flotante(*v)));
}

}  // namespace equipos

namespace {

using orm::BooleanField;
using orm::ChoiceField;
using orm::FloatField;

using EEGT = EquipoElectricoGranTerciario;
using ES = EquipoElectricoGranTerciarioEstimadoCampos;
using EP = EquipoElectricoGranTerciarioEstimadoPorEscalonesCampos;

ChoiceField requiredChoice(const char* label, Value choices) {
  return ChoiceField{.verbose_name = label, .choices = std::move(choices), .required = true};
}

// The type an estimated kind-and-mode class stands for: its only admissible choice.
void tipoUnico(orm::ClassBuilder& b, const char* tipo, const char* label) {
  b.field(EquipoElectricoGranTerciarioCampos::tipo, requiredChoice(label, Value::makeList({tipo})));
}

// The season and its fraction are asked for only of equipment that runs when there is no demand;
// then the season lasts at least the hours with demand. The options hold for this one check.
orm::Messages validadorNumeroHorasTemporada(const Model& r) {
  if (!r.value(ES::funcionaCuandoNoHayDemanda).truthy()) return {};
  const Value horas = r.value(ES::numeroHorasHayDemanda);
  return r.getListaErroresDeDescriptor(ES::numeroHorasTemporada.name(),
                                       {{"required", true}, {"min", horas.isNumber() ? horas : Value()}});
}

orm::Messages validadorFraccionPotenciaNoHayDemanda(const Model& r) {
  if (!r.value(ES::funcionaCuandoNoHayDemanda).truthy()) return {};
  return r.getListaErroresDeDescriptor(ES::fraccionPotenciaNoHayDemanda.name(), {{"required", true}});
}

// A step draws at least the power of the step before it; without that step there is no bound.
orm::Messages validadorEscalon(const Model& r, std::size_t k) {
  const Value anterior = r.value(*EP::fraccionesPotenciaEscalon[k - 1]);
  return r.getListaErroresDeDescriptor(EP::fraccionesPotenciaEscalon[k]->name(),
                                       {{"min", anterior.isNumber() ? anterior : Value()}});
}

// A cooling tower only runs while there is demand; an empty flag says nothing.
orm::Messages validadorTorreFunciona(const Model& r) {
  const Value v = r.value(ES::funcionaCuandoNoHayDemanda);
  if (v.isBool() && v.asBool()) return {"Solo funciona cuando hay demanda"};
  return {};
}

// A record whose texts the host's current lists lack has no place in the host's row: the
// validation says so (under its definition mode), so that the project's export files it among its
// errors instead of failing. A type or service outside the field's own choices is left to the
// field's check.
orm::Messages validadorOpcionesTarvo(const Model& r, const TipoEquipoTerciario& t) {
  using EG = EquipoElectricoGranTerciarioCampos;
  if (!r.getErroresDelDescriptor(EG::tipo.name()).empty()) return {};
  try {
    equipos::exportarAAplicacionTarvoTipo(r, t);
    equipos::exportarAAplicacionTarvoModoDefinicion(r, t);
    if (t.servicios && r.getErroresDelDescriptor(EG::servicio.name()).empty())
      equipos::exportarAAplicacionTarvoServicio(r, t);
  } catch (const core::UserDataError& e) {
    return {e.what()};
  }
  return {};
}

}  // namespace

void EquipoElectricoGranTerciario::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  // No choices at this level: only the kinds have types and services to offer.
  b.field(EquipoElectricoGranTerciarioCampos::tipo, requiredChoice("Tipo", Value::makeList()));
  b.field(EquipoElectricoGranTerciarioCampos::servicio, requiredChoice("Servicio cubierto", Value::makeList()));
  b.computed(EquipoElectricoGranTerciarioCampos::tipoInstalacion,
             [](const Model& r) { return orm::as<FamiliaInstalacion>(&r)->tipoInstalacion(); });
}

void EquipoElectricoGranTerciarioConocido::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  // kWh per year.
  b.field(EquipoElectricoGranTerciarioConocidoCampos::consumo,
          FloatField{.verbose_name = "Consumo [kWh]", .min = 0.0, .required = true});
}

void EquipoElectricoGranTerciarioEstimado::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  // Power in kW; hours per year, at most the 8760 of a year; the fraction is a part of one.
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::potencia,
          FloatField{.verbose_name = "Potencia (kW)", .min = 0.0, .required = true});
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::numeroHorasHayDemanda,
          FloatField{
              .verbose_name = "Número de horas en las que hay demanda", .min = 0.0, .max = 8760.0, .required = true});
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::funcionaCuandoNoHayDemanda,
          BooleanField{.val = false, .verbose_name = "¿Funciona cuando no hay demanda?", .required = true});
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::numeroHorasTemporada,
          FloatField{.verbose_name = "Duración de la temporada (horas)", .min = 0.0, .max = 8760.0, .required = false});
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::fraccionPotenciaNoHayDemanda,
          FloatField{
              .verbose_name = "Fracción de potencia cuando no hay demanda", .min = 0.0, .max = 1.0, .required = false});
  b.computed(ES::consumo, [](const Model& r) { return orm::as<FamiliaEquipoTerciario>(&r)->consumoEquipo(); });
  b.hook(ES::numeroHorasTemporada, validadorNumeroHorasTemporada);
  b.hook(ES::fraccionPotenciaNoHayDemanda, validadorFraccionPotenciaNoHayDemanda);
}

void EquipoElectricoGranTerciarioEstimadoPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<EquipoElectricoGranTerciarioEstimado>().registry();
  // The fraction of the power drawn at 10 %, 20 %, ... 100 % of the load.
  for (std::size_t k = 0; k < fraccionesPotenciaEscalon.size(); ++k) {
    const std::string pct = std::to_string(10 * (k + 1));
    b.field(*fraccionesPotenciaEscalon[k],
            FloatField{.verbose_name = "Fracción de potencia del escalón al " + pct + "%",
                       .min = 0.0,
                       .max = 1.0,
                       .required = true});
  }
  // The 10 % step keeps its declared checks; each later one is bounded by the step before it.
  for (std::size_t k = 1; k < fraccionesPotenciaEscalon.size(); ++k)
    b.hook(*fraccionesPotenciaEscalon[k], [k](const Model& r) { return validadorEscalon(r, k); });
  b.computed(arrayFraccionPotenciaEscalones, equipos::arrayFraccionPotenciaEscalones);
}

void EquipoElectricoGranTerciarioEstimadoPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<EquipoElectricoGranTerciarioEstimado>().registry();
  // Coefficients of the part-load curve: any real number.
  for (std::size_t k = 0; k < coeficientesCurva.size(); ++k)
    b.field(*coeficientesCurva[k],
            FloatField{.verbose_name = "Coeficiente curva " + std::to_string(k + 1), .required = true});
}

void Ventilador::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  b.hook(InstalacionCampos::modoDefinicion, [](const Model& r) { return validadorOpcionesTarvo(r, kTipoVentilador); });
  const tarvo::Listados& host = tarvo::host().listados();
  b.field(EquipoElectricoGranTerciarioCampos::tipo,
          requiredChoice("Tipo", firstItems(host.listadoOpcionesVentiladores)));
  b.field(EquipoElectricoGranTerciarioCampos::servicio,
          requiredChoice("Servicio cubierto", firstItems(host.listadoOpcionesServicioVentiladores)));
}

void VentiladorConocido::schema(orm::ClassBuilder& b) {
  b.bases<Ventilador, EquipoElectricoGranTerciarioConocido>().registry();
}

void VentiladorEstimado::schema(orm::ClassBuilder& b) {
  b.bases<Ventilador, EquipoElectricoGranTerciarioEstimado>().registry();
  tipoUnico(b, "Ventilador de caudal constante", "Tipo de ventilador");
}

void VentiladorEstimadoPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<VentiladorEstimado, EquipoElectricoGranTerciarioEstimadoPorEscalones>().registry();
  tipoUnico(b, "Ventilador de varias velocidades", "Tipo de ventilador");
}

void VentiladorEstimadoPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<VentiladorEstimado, EquipoElectricoGranTerciarioEstimadoPorCurva>().registry();
  tipoUnico(b, "Ventilador de varias velocidades", "Tipo de ventilador");
}

void Bomba::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  b.hook(InstalacionCampos::modoDefinicion, [](const Model& r) { return validadorOpcionesTarvo(r, kTipoBomba); });
  const tarvo::Listados& host = tarvo::host().listados();
  b.field(EquipoElectricoGranTerciarioCampos::tipo, requiredChoice("Tipo", firstItems(host.listadoOpcionesBombas)));
  b.field(EquipoElectricoGranTerciarioCampos::servicio,
          requiredChoice("Servicio cubierto", firstItems(host.listadoOpcionesServicioBombas)));
}

void BombaConocida::schema(orm::ClassBuilder& b) { b.bases<Bomba, EquipoElectricoGranTerciarioConocido>().registry(); }

void BombaEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Bomba, EquipoElectricoGranTerciarioEstimado>().registry();
  tipoUnico(b, "Bomba de caudal constante", "Tipo de la bomba");
}

void BombaEstimadaPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<BombaEstimada, EquipoElectricoGranTerciarioEstimadoPorEscalones>().registry();
  tipoUnico(b, "Bomba de varias velocidades", "Tipo de bomba");
}

void BombaEstimadaPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<BombaEstimada, EquipoElectricoGranTerciarioEstimadoPorCurva>().registry();
  tipoUnico(b, "Bomba de varias velocidades", "Tipo de bomba");
}

void TorreRefrigeracion::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  b.hook(InstalacionCampos::modoDefinicion, [](const Model& r) { return validadorOpcionesTarvo(r, kTipoTorre); });
  b.field(EquipoElectricoGranTerciarioCampos::tipo,
          requiredChoice("Tipo", firstItems(tarvo::host().listados().listadoOpcionesTorreDeRefrigeracion)));
  // A cooling tower covers no service: the field must stay empty.
  b.field(EquipoElectricoGranTerciarioCampos::servicio,
          ChoiceField{.verbose_name = "Servicio cubierto", .choices = Value::makeList(), .required = false});
}

void TorreRefrigeracionConocida::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracion, EquipoElectricoGranTerciarioConocido>().registry();
}

// The three labels of the estimated towers differ in wording and capitals; the host shows them as
// they are.
void TorreRefrigeracionEstimada::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracion, EquipoElectricoGranTerciarioEstimado>().registry();
  tipoUnico(b, "Torre de refrigeración: 1 velocidad", "Tipo de la torre de refrigeración");
  b.hook(ES::funcionaCuandoNoHayDemanda, validadorTorreFunciona);
}

void TorreRefrigeracionEstimadaPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracionEstimada, EquipoElectricoGranTerciarioEstimadoPorEscalones>().registry();
  tipoUnico(b, "Torre de refrigeración: velocidad variable", "Tipo de torre de Refrigeración");
}

void TorreRefrigeracionEstimadaPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracionEstimada, EquipoElectricoGranTerciarioEstimadoPorCurva>().registry();
  tipoUnico(b, "Torre de refrigeración: velocidad variable", "Tipo de torre de refrigeración");
}

void declareEquiposTerciario(orm::Module& m) {
  declareIluminacionAirePrimario(m);
  m.declare<EquipoElectricoGranTerciario>();
  m.declare<EquipoElectricoGranTerciarioConocido>();
  m.declare<EquipoElectricoGranTerciarioEstimado>();
  m.declare<EquipoElectricoGranTerciarioEstimadoPorEscalones>();
  m.declare<EquipoElectricoGranTerciarioEstimadoPorCurva>();
  m.declare<Ventilador>();
  m.declare<VentiladorConocido>();
  m.declare<VentiladorEstimado>();
  m.declare<VentiladorEstimadoPorEscalones>();
  m.declare<VentiladorEstimadoPorCurva>();
  m.declare<Bomba>();
  m.declare<BombaConocida>();
  m.declare<BombaEstimada>();
  m.declare<BombaEstimadaPorEscalones>();
  m.declare<BombaEstimadaPorCurva>();
  m.declare<TorreRefrigeracion>();
  m.declare<TorreRefrigeracionConocida>();
  m.declare<TorreRefrigeracionEstimada>();
  m.declare<TorreRefrigeracionEstimadaPorEscalones>();
  m.declare<TorreRefrigeracionEstimadaPorCurva>();
  declareContribuciones(m);
}

}  // namespace model
