// The large tertiary equipment in the host's rows: the kind's row, each mode's positions, the
// positions in the host's option lists, and the class a row calls for.
#include <cmath>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "tarvo/host.hpp"

namespace model {

using EEGT = EquipoElectricoGranTerciario;

namespace {

// Positions of the host rows. Fans and pumps: twenty, the service at 12, the steps at 17, the zone
// last. Cooling towers: fourteen, no service, the steps at 12, the zone last.
constexpr std::size_t kLongitud = 20, kLongitudTorre = 14;
constexpr std::size_t kConsumo = 2, kTipo = 3, kModo = 6, kServicio = 12, kPasos = 17, kPasosTorre = 12;
constexpr std::size_t kHorasACS = 13, kHorasCal = 14, kHorasRef = 15, kFraccion = 16, kSinDemanda = 18;

// "%s" of a number ("None" for an unset one); texts as they are.
Value textoS(const Value& v) { return v.isText() || v.isBytes() ? v : Value(core::toText(v)); }
// A number of the row, finite: a nan or an infinity (a number the host's float() takes from a text)
// has no "%s" text the row could take back.
Value numeroFinito(const Value& celda) {
  const Value v = filas::kNumero.leer(celda);
  if (!std::isfinite(v.asReal())) throw core::ValueError("El número " + core::toText(v) + " no es finito");
  return v;
}
const filas::Conversion kNumeroTexto{&numeroFinito, &textoS};

// A number at one position of the row (or of a list inside it, `nombreFila`), read as the table's
// columns are: what is written back is its "%s" text.
double numeroDeFila(const EEGT& r, const core::List& celdas, std::size_t posicion, const orm::Handle& miembro,
                    std::string_view nombreFila = {}) {
  const std::string_view tipoFila = r.tipoEquipo().nombreFila;
  const std::string que = r.label(miembro);
  const Value& v = filas::celda(celdas, posicion, tipoFila, que);
  const std::string nombre = nombreFila.empty() ? instalaciones::filaDe(r, tipoFila) : std::string(nombreFila);
  return instalaciones::celdaLeida(v, posicion, que, nombre, kNumeroTexto).asReal();
}

const filas::Columna kNombre[] = {{0, &Instalacion::nombre}};

// Where the season's hours go in a fan's or pump's row, by the service it covers; the other two of
// the three positions become empty texts. A service the host does not name leaves the three as
// they are.
constexpr std::size_t posicionHoras(ServicioEquipo s) {
  switch (s) {
    case ServicioEquipo::ACS:
      return kHorasACS;
    case ServicioEquipo::Calefaccion:
      return kHorasCal;
    case ServicioEquipo::Refrigeracion:
      return kHorasRef;
  }
  return kHorasACS;
}

std::string textoDe(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : std::string(); }

// The position of a text among the first items of a host option list. A text the list does not
// hold has no place in the host's row: the record cannot be written.
std::int64_t posicion(const EEGT& r, const Value& lista, const orm::Handle& h) {
  const std::string texto = textoDe(r.value(h));
  const Value textos = firstItems(lista);
  for (std::size_t k = 0; k < textos.items().size(); ++k) {
    const Value& t = textos.items()[k];
    if ((t.isText() || t.isBytes()) && core::hostText(t) == texto) return static_cast<std::int64_t>(k);
  }
  throw core::UserDataError("No se puede escribir «" + textoDe(r.value(Instalacion::nombre)) +
                            "» en el proyecto de Tarvo: «" + texto + "» no está entre las opciones de «" + r.label(h) +
                            "»");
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

// How the messages name a row's step list: "la lista de la posición 17 de la fila de Tarvo de ...".
std::string nombreListaEscalones(const EEGT& r) {
  const TipoEquipoTerciario& t = r.tipoEquipo();
  return "la lista de la posición " + std::to_string(t.torre ? kPasosTorre : kPasos) + " de " +
         instalaciones::filaDe(r, t.nombreFila);
}

// The host keeps the step list in the row of every mode; a mode without steps writes it back as
// empty texts. A cell there that is neither empty nor a finite number ('nan') would not come back
// as it was: it is refused, as a step mode refuses it, naming its place.
void compruebaListaEscalones(const EEGT& r) {
  const TipoEquipoTerciario& t = r.tipoEquipo();
  const core::List& fila = filas::celdas(r.value(Instalacion::datosOriginalTarvo), t.nombreFila);
  const core::List& pasos =
      filas::celdas(filas::celda(fila, t.torre ? kPasosTorre : kPasos, t.nombreFila, "escalones de potencia"),
                    t.nombreFila);
  const std::string nombre = nombreListaEscalones(r);
  for (std::size_t k = 0; k < pasos.size(); ++k) {
    const Value& v = pasos[k];
    if ((v.isText() || v.isBytes()) && core::hostText(v).empty()) continue;
    const orm::Handle* h = k < EEGT::fraccionesPotenciaEscalon.size() ? EEGT::fraccionesPotenciaEscalon[k] : nullptr;
    const std::string que =
        h && r.cls().declares(*h) ? r.label(*h) : "escalón de potencia " + std::to_string(k + 1);
    instalaciones::celdaLeida(v, k, que, nombre, kNumeroTexto);
  }
}

// The mode list of a type: the constant-flow type's, or the variable-flow one.
const Value& listaModos(const TipoEquipoTerciario& t, const std::string& tipo) {
  const tarvo::Listados& l = tarvo::host().listados();
  return tipo == t.tipoCaudalConstante ? l.listadoOpcionesConsumoBombasOVentiladores
                                       : l.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable;
}

}  // namespace

const filas::Columna EEGT::kColumnasEstimado[2] = {{4, &potencia, kNumeroTexto},
                                                   {7, &numeroHorasHayDemanda, kNumeroTexto}};
const filas::Columna EEGT::kColumnasCurva[4] = {
    {8, &c1, kNumeroTexto}, {9, &c2, kNumeroTexto}, {10, &c3, kNumeroTexto}, {11, &c4, kNumeroTexto}};

const core::List& EEGT::filaGuardada() const {
  return filas::celdas(value(Instalacion::datosOriginalTarvo), tipoEquipo().nombreFila);
}

std::int64_t EEGT::posicionTipo() const { return posicion(*this, tarvo::host().listados().*tipoEquipo().tipos, tipo); }

std::int64_t EEGT::posicionServicio() const {
  const TipoEquipoTerciario& t = tipoEquipo();
  if (!t.servicios) throw core::InternalError(cls().name() + " covers no service: it has no service position");
  return posicion(*this, tarvo::host().listados().*t.servicios, servicio);
}

std::int64_t EEGT::posicionModoDefinicion() const {
  return posicion(*this, listaModos(tipoEquipo(), texto(tipo)), Instalacion::modoDefinicion);
}

Value EEGT::arrayEscalones() const {
  core::List out;
  for (const H::Real* h : fraccionesPotenciaEscalon) out.push_back(textoS(value(*h)));
  return Value::makeList(std::move(out));
}

// --- The row ---

Value EEGT::exportarAAplicacionTarvo() {
  const TipoEquipoTerciario& t = tipoEquipo();
  const std::optional<double> consumoAnual = consumoKWh();
  const std::int64_t posTipo = posicionTipo();
  const std::int64_t posModo = posicionModoDefinicion();
  const Value vacioBytes = Value::bytes("");
  core::List vacios(10, vacioBytes);
  Value fila = filas::escribir(*this, kNombre, t.torre ? kLongitudTorre : kLongitud, Value(""));
  core::List& c = fila.list();
  c[1] = Value(std::string(t.codigo));
  c[kConsumo] = textoS(consumoAnual ? Value(*consumoAnual) : Value());
  c[kTipo] = Value(posTipo);
  c[5] = vacioBytes;
  c[kModo] = Value(posModo);
  if (t.torre) {
    c[kPasosTorre] = Value::makeList(std::move(vacios));
  } else {
    c[kServicio] = Value(posicionServicio());
    for (std::size_t p = kHorasACS; p <= kFraccion; ++p) c[p] = vacioBytes;
    c[kPasos] = Value::makeList(std::move(vacios));
    c[kSinDemanda] = Value(std::int64_t{1});
  }
  c.back() = instalaciones::nombreZona(*this);
  escribirModo(modo(), c);
  return fila;
}

void EEGT::escribirModo(const ModoEquipoTerciario& m, core::List& c) const {
  if (m.base) escribirModo(*m.base, c);
  for (const filas::Columna& col : m.columnas) {
    const Value v = value(*col.miembro);
    c.at(col.posicion) = col.conversion.escribir ? col.conversion.escribir(v) : v;
  }
  if (m.escribir) (this->*m.escribir)(c);
}

void EEGT::importarDeTarvo(const Value& fila) {
  filas::leerTodoONada(*this, [&] {
    const TipoEquipoTerciario& t = tipoEquipo();
    if ((fila.isList() || fila.isTuple()) && !fila.items().empty()) set(Instalacion::datosOriginalTarvo, fila);
    const Value guardada = value(Instalacion::datosOriginalTarvo);
    instalaciones::leerFila(*this, guardada, kNombre, t.nombreFila);
    const core::List& c = filas::celdas(guardada, t.nombreFila);
    const tarvo::Listados& l = tarvo::host().listados();
    set(tipo, opcion(*this, t, c, kTipo, l.*t.tipos, tipo));
    if (t.servicios) set(servicio, opcion(*this, t, c, kServicio, l.*t.servicios, servicio));
    // The zone is the row's last position: a row cut short has some other cell there.
    const std::size_t zona = (t.torre ? kLongitudTorre : kLongitud) - 1;
    instalaciones::resolverNombreZona(*this, filas::celda(c, zona, t.nombreFila, "nombre de la zona"));
    compruebaListaEscalones(*this);
    leerModo(modo());
  });
}

void EEGT::leerModo(const ModoEquipoTerciario& m) {
  if (m.base) leerModo(*m.base);
  instalaciones::leerFila(*this, value(Instalacion::datosOriginalTarvo), m.columnas, tipoEquipo().nombreFila);
  if (m.leer) (this->*m.leer)();
}

// --- Each mode's positions besides its table ---

void EEGT::leerConocido() {
  set(consumo, Value(numeroDeFila(*this, filaGuardada(), kConsumo, consumo)));
}

void EEGT::escribirEstimado(core::List& c) const {
  if (tipoEquipo().torre) return;
  if (!value(funcionaCuandoNoHayDemanda).truthy()) {
    c.at(kSinDemanda) = Value(std::int64_t{1});
    return;
  }
  if (const std::optional<ServicioEquipo> s = servicioCubierto()) {
    for (std::size_t p = kHorasACS; p <= kHorasRef; ++p) c.at(p) = Value("");
    c.at(posicionHoras(*s)) = textoS(value(numeroHorasTemporada));
  }
  c.at(kSinDemanda) = Value(std::int64_t{0});
  c.at(kFraccion) = textoS(value(fraccionPotenciaNoHayDemanda));
}

void EEGT::leerEstimado() {
  const TipoEquipoTerciario& t = tipoEquipo();
  if (t.torre) return;
  const core::List& c = filaGuardada();
  const bool sinDemanda = numeroDeFila(*this, c, kSinDemanda, funcionaCuandoNoHayDemanda) == 0.0;
  set(funcionaCuandoNoHayDemanda, sinDemanda);
  if (!sinDemanda) return;
  set(fraccionPotenciaNoHayDemanda, Value(numeroDeFila(*this, c, kFraccion, fraccionPotenciaNoHayDemanda)));
  if (const std::optional<ServicioEquipo> s = servicioCubierto())
    set(numeroHorasTemporada,
        Value(numeroDeFila(*this, c, posicionHoras(*s), numeroHorasTemporada)));
}

void EEGT::escribirEscalones(core::List& c) const {
  c.at(tipoEquipo().torre ? kPasosTorre : kPasos) = arrayEscalones();
}

void EEGT::leerEscalones() {
  const TipoEquipoTerciario& t = tipoEquipo();
  const Value lista =
      filas::celda(filaGuardada(), t.torre ? kPasosTorre : kPasos, t.nombreFila, "escalones de potencia");
  const core::List& pasos = filas::celdas(lista, t.nombreFila);
  // All ten are read before any is stored: a short list changes nothing.
  std::vector<double> valores;
  const std::string nombrePasos = nombreListaEscalones(*this);
  for (std::size_t k = 0; k < fraccionesPotenciaEscalon.size(); ++k)
    valores.push_back(numeroDeFila(*this, pasos, k, *fraccionesPotenciaEscalon[k], nombrePasos));
  for (std::size_t k = 0; k < valores.size(); ++k) set(*fraccionesPotenciaEscalon[k], Value(valores[k]));
}

}  // namespace model
