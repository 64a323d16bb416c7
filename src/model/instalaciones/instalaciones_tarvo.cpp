// What the installations, generators and hot-water tanks do (zone step, owner and results, coverage, consumption, uA) and their host rows both ways, with the class a host installation row stands for.
#include <cctype>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/cifras.hpp"

namespace model {
namespace {
using namespace orm;
}  // namespace

Value filaLeidaSinEscritor(const Instalacion& instalacion) {
  return instalacion.value(Instalacion::datosOriginalTarvo);
}

ServiciosCubiertos EquipoGeneracion::serviciosCubiertos() const {
  return {getOr(servicioACS, false), getOr(servicioCal, false), getOr(servicioRef, false)};
}

void EquipoGeneracion::ponerServiciosCubiertos(ServiciosCubiertos servicios) {
  set(servicioACS, servicios.acs);
  set(servicioCal, servicios.cal);
  set(servicioRef, servicios.ref);
}

std::optional<CodigoServicio> codigoDeServicios(ServiciosCubiertos servicios) {
  for (const ServiciosDeCodigo& c : kCodigosServicio)
    if (c.servicios == servicios) return c.codigo;
  return std::nullopt;
}

std::optional<ServiciosCubiertos> serviciosDeCodigo(const Value& codigo) {
  // The codes are plain ASCII, so a host byte text compares as it stands.
  const std::string* texto = codigo.isText() ? &codigo.text() : codigo.isBytes() ? &codigo.bytesData() : nullptr;
  if (!texto) return std::nullopt;
  const std::optional<CodigoServicio> leido = orm::choiceOf<CodigoServicio>(*texto);
  for (const ServiciosDeCodigo& c : kCodigosServicio)
    if (c.codigo == leido) return c.servicios;
  return std::nullopt;
}

Value celdaFilaTarvo(const Instalacion& instalacion, std::size_t posicion) {
  const Value fila = instalacion.value(Instalacion::datosOriginalTarvo);
  if (fila.isList() || fila.isTuple()) {
    const core::List& celdas = fila.items();
    if (posicion < celdas.size()) return celdas[posicion];
  }
  // The name as the user reads it (a host byte text decoded); a name of another kind tells nothing.
  const Value nombre = instalacion.value(Instalacion::nombre);
  const std::string quien =
      nombre.isText() || nombre.isBytes() ? "«" + instalacion.at(Instalacion::nombre) + "»" : "sin nombre";
  const std::string falta = fila.isList() || fila.isTuple()
                                ? "no tiene la posición " + std::to_string(posicion) + ": su longitud es " +
                                      std::to_string(fila.items().size())
                                : "no es una lista";
  throw core::FileError("El archivo de proyecto está dañado: la fila de Tarvo de la instalación " + quien + " (" +
                        instalacion.cls().name() + ") " + falta);
}

namespace instalaciones {

Value celdaLeida(const Value& celda, std::size_t posicion, std::string_view que, std::string_view nombreFila,
                 const filas::Conversion& conversion) {
  if (!conversion.leer) return celda;
  try {
    return conversion.leer(celda);
  } catch (const core::Error&) {
    const std::string leida =
        celda.isText() || celda.isBytes() ? "«" + core::hostText(celda) + "»" : core::toRepr(celda);
    throw core::UserDataError("La posición " + std::to_string(posicion) + " (" + std::string(que) + ") de " +
                              std::string(nombreFila) + " no es un número: " + leida);
  }
}

std::string filaDe(const Instalacion& instalacion, std::string_view tipoFila) {
  return "la fila de Tarvo de " + std::string(tipoFila) + " «" + nombreDe(instalacion) + "»";
}

void leerFila(Instalacion& instalacion, const Value& fila, std::span<const filas::Columna> tabla,
              std::string_view tipoFila, std::string_view nombreFila) {
  const core::List& c = filas::celdas(fila, tipoFila);
  for (const filas::Columna& col : tabla) {
    const std::string que = instalacion.label(*col.miembro);
    const Value& v = filas::celda(c, col.posicion, tipoFila, que);
    // The row's name as it stands now: the name is its first column.
    const std::string nombre = nombreFila.empty() ? filaDe(instalacion, tipoFila) : std::string(nombreFila);
    instalacion.set(*col.miembro, celdaLeida(v, col.posicion, que, nombre, col.conversion));
  }
}

double numeroDeFila(const Instalacion& instalacion, const core::List& celdas, std::size_t posicion,
                    const orm::Handle& miembro, std::string_view tipoFila, std::string_view nombreFila) {
  const std::string que = instalacion.label(miembro);
  const Value& v = filas::celda(celdas, posicion, tipoFila, que);
  const std::string nombre = nombreFila.empty() ? filaDe(instalacion, tipoFila) : std::string(nombreFila);
  return celdaLeida(v, posicion, que, nombre, filas::kNumero).asReal();
}

}  // namespace instalaciones

namespace {

// A host row being read, named as its messages name it ("la fila de Tarvo del generador «X»").
struct FilaLeida {
  const core::List& celdas;
  std::string nombre;
};

// A cell as the user reads it: a text in quotes, an empty one as such, any other value as the host
// file writes it.
std::string comillas(const Value& v) {
  if (v.isNull()) return "vacío";
  return v.isText() || v.isBytes() ? "«" + core::hostText(v) + "»" : core::toRepr(v);
}

// A row that is no list, or lacks a position, is the user's project data gone wrong: the message
// names the row and the position.
const core::List& celdasDe(const Value& fila, const std::string& nombre) {
  if (!fila.isList() && !fila.isTuple()) {
    const std::string texto = nombre + " no es una lista";
    throw core::UserDataError(std::string(1, static_cast<char>(std::toupper(texto[0]))) + texto.substr(1));
  }
  return fila.items();
}

const Value& celdaDe(const FilaLeida& fila, std::size_t posicion, std::string_view que) {
  if (posicion >= fila.celdas.size())
    throw core::UserDataError("A " + fila.nombre + " le falta la posición " + std::to_string(posicion) + " (" +
                              std::string(que) + "): tiene " + std::to_string(fila.celdas.size()) + " posiciones");
  return fila.celdas[posicion];
}

Value convertir(const FilaLeida& fila, std::size_t posicion, std::string_view que, const filas::Conversion& c) {
  return instalaciones::celdaLeida(celdaDe(fila, posicion, que), posicion, que, fila.nombre, c);
}

double numeroEn(const FilaLeida& fila, std::size_t posicion, std::string_view que) {
  return convertir(fila, posicion, que, filas::kNumero).asReal();
}

// Reads each column of the table into its member, in the table's order.
void leerColumnas(Model& registro, const FilaLeida& fila, std::span<const filas::Columna> tabla) {
  for (const filas::Columna& col : tabla)
    registro.set(*col.miembro, convertir(fila, col.posicion, registro.label(*col.miembro), col.conversion));
}

// "%s": a number in the host's plain text form (92.5, 90.0), null as None; texts as they are.
Value textoS(const Value& v) { return v.isText() || v.isBytes() ? v : Value(core::toText(v)); }
Value numeroRedondeado2(const Value& celda) { return Value(core::num::pyRound(flotante(celda), 2)); }

const filas::Conversion kTextoS{nullptr, &textoS};
// A host text (a cp1252 byte text) as the text it stands for, so that it meets the declared
// choices; written back as it is held.
const filas::Conversion kTexto{&convierteAUnicode, nullptr};
// Read as a number rounded to two decimals, halves away from zero.
const filas::Conversion kNumero2{&numeroRedondeado2, nullptr};

using instalaciones::nombreDe;

// Per service: its flag, covered area, the names of its computed values and its demand in the
// rating results.
struct PorServicio {
  const EquipoGeneracion::H::Bool* flag;
  const EquipoGeneracion::H::Real* sup;
  const EquipoGeneracion::H::Real* rendConocido;
  const EquipoGeneracion::H::Real* rendNominal;
  const EquipoGeneracion::H::Computed<Value>* rendEst;
  const char* sufijo;
  const char* nombre;
  tarvo::Cifra demandaNeta;  // the results' net demand of the service, kWh/m²
};
constexpr PorServicio kPorServicio[] = {
    {&EquipoGeneracion::servicioACS, &EquipoGeneracion::supACS, &EquipoGeneracion::rendACSConocido,
     &EquipoGeneracion::rendNominalACS, &EquipoGeneracion::rendEstACS, "ACS", "ACS", tarvo::Cifra::ddaNetaACS},
    {&EquipoGeneracion::servicioCal, &EquipoGeneracion::supCal, &EquipoGeneracion::rendCalConocido,
     &EquipoGeneracion::rendNominalCal, &EquipoGeneracion::rendEstCal, "Cal", "calefacción", tarvo::Cifra::ddaNetaCal},
    {&EquipoGeneracion::servicioRef, &EquipoGeneracion::supRef, &EquipoGeneracion::rendRefConocido,
     &EquipoGeneracion::rendNominalRef, &EquipoGeneracion::rendEstRef, "Ref", "refrigeración",
     tarvo::Cifra::ddaNetaRef},
};
const PorServicio& de(Servicio s) { return kPorServicio[static_cast<std::size_t>(s)]; }

bool cubre(const Model& g, Servicio s) { return g.getOr(*de(s).flag, false); }

// The project an installation belongs to, without failing: its own, or that of its measure's set.
Model* proyectoDe(const Instalacion& instalacion) {
  if (Model* p = instalacion.parent(Instalacion::proyecto)) return p;
  if (const Model* conjunto = instalaciones::conjuntoMedida(instalacion))
    return &conjunto->at(ConjuntoMedidaMejora::proyecto);
  return nullptr;
}

// The area the covered shares are taken against, with its label for messages.
struct AreaReferencia {
  double valor;
  std::string etiqueta;
};

AreaReferencia areaReferencia(const Instalacion& g) {
  if (const auto* zona = g.parent(Instalacion::zona)) {
    const Model& z = *zona;
    return {z.at(Zona::superficie), z.label(Zona::superficie)};
  }
  const Model& p = instalaciones::padre(g);
  return {p.at(Proyecto::superficie), p.label(Proyecto::superficie)};
}

// A zero divisor taken from the user's data is refused with its label, never turned into inf.
double dividir(double a, double b, const std::string& etiqueta, const Instalacion& g, std::string_view que) {
  if (b == 0.0)
    throw core::UserDataError("No se puede calcular " + std::string(que) + " de «" + nombreDe(g) + "»: el dato «" +
                              etiqueta + "» es 0");
  return a / b;
}

// The host row's fixed columns: name, service code, generator type and fuel.
const filas::Columna kFilaGenerador[] = {
    {0, &Instalacion::nombre},
    {1, &Instalacion::codigoInstalacion},
    {3, &EquipoGeneracion::tipo},
    {4, &EquipoGeneracion::combustible},
};
// What the generator's reader takes from those columns: name and fuel.
const filas::Columna kLecturaGenerador[] = {
    {0, &Instalacion::nombre, kTexto},
    {4, &EquipoGeneracion::combustible, kTexto},
};
constexpr std::size_t kPosicionRendimientos = 2, kPosicionCobertura = 5, kPosicionModo = 6, kPosicionCola = 7,
                      kPosicionDeposito = 8;

// The constant-efficiency tail: one efficiency per service, each read and written only for a
// covered service.
const filas::Columna kColaRendimientoConstante[] = {
    {0, &EquipoGeneracion::rendACSConocido, filas::kNumero},
    {1, &EquipoGeneracion::rendCalConocido, filas::kNumero},
    {2, &EquipoGeneracion::rendRefConocido, filas::kNumero},
};

// The host keeps its texts as cp1252 byte texts: a row goes to it with every text so, at any depth.
Value enTextosHost(Value v) {
  if (v.isText()) return Value::bytes(core::encodeCp1252(v.text()));
  if (v.isList())
    for (Value& celda : v.list()) celda = enTextosHost(std::move(celda));
  return v;
}

// A generator row holds a tank cell when the generator covers hot water.
constexpr std::size_t longitudFila(bool acs) { return acs ? 10 : 9; }

Value sinDeposito() { return Value::makeList({false}); }
bool esSinDeposito(const Value& v) {
  return (v.isList() || v.isTuple()) && v.items().size() == 1 && v.items()[0].isBool() && !v.items()[0].truthy();
}

}  // namespace

namespace instalaciones {

std::pair<Init, Value> separarNombreZona(Init init) {
  Value nombre;
  for (auto it = init.kw.begin(); it != init.kw.end(); ++it) {
    if (it->first != Instalacion::zona.name()) continue;
    if (it->second.isText() || it->second.isBytes()) {
      nombre = std::move(it->second);
      init.kw.erase(it);
    }
    break;
  }
  return {std::move(init), std::move(nombre)};
}

void resolverNombreZona(Instalacion& instalacion, const Value& nombre) {
  Model* proyecto = proyectoDe(instalacion);
  if (!proyecto)
    throw core::InternalError(instalacion.cls().name() + "::zona given by name («" + core::hostText(nombre) +
                              "») on a record with neither proyecto nor medida to look it up in");
  instalacion.set(Instalacion::zona, Value(static_cast<Proyecto*>(proyecto)->getZona(nombre)));
}

Model* conjuntoMedida(const Instalacion& instalacion) {
  if (instalacion.parent(Instalacion::proyecto)) return nullptr;
  const auto* medida = instalacion.parent(Instalacion::medida);
  return medida ? &medida->at(MedidaMejora::conjunto) : nullptr;
}

Model& padre(const Instalacion& instalacion) {
  if (Model* p = proyectoDe(instalacion)) return *p;
  throw core::InternalError(instalacion.cls().name() + "::padre read on a record with neither proyecto nor medida");
}

Value resultados(const Instalacion& instalacion) {
  if (const Proyecto* p = instalacion.parent(Instalacion::proyecto)) return p->resultados();
  if (const Model* conjunto = conjuntoMedida(instalacion))
    return static_cast<const ConjuntoMedidaMejora*>(conjunto)->resultados();
  throw core::InternalError(instalacion.cls().name() +
                            "::resultados read on a record with neither proyecto nor medida");
}

Value nombreZona(const Instalacion& instalacion) {
  if (const auto* zona = instalacion.parent(Instalacion::zona)) return zona->value(Zona::nombre);
  return Value("Edificio Objeto");
}

void numerosDeConstruccion(Model& registro, const Kwargs& kw, NumeroSinUso sinUso) {
  for (const auto& [nombre, valor] : kw) {
    if (valor.isNull() || valor.isReal()) continue;
    const orm::Resolved* r = registro.cls().resolve(nombre);
    if (!r || r->member->kind != orm::Member::Kind::Field || r->member->field->kind() != orm::FieldKind::Float)
      continue;
    const orm::Handle* miembro = r->member->handle;
    if (sinUso && miembro && sinUso(registro, *miembro)) continue;
    try {
      registro.set(nombre, Value(flotante(valor)));
    } catch (const core::Error&) {
      const std::string dato = "El dato «" + (miembro ? registro.label(*miembro) : nombre) + "»";
      throw core::UserDataError(valor.isNull() ? dato + " no tiene valor"
                                               : dato + " debe ser un número y es '" + core::hostText(valor) + "'");
    }
  }
}

std::string nombreDe(const Instalacion& instalacion) {
  const Value n = instalacion.value(Instalacion::nombre);
  if (n.isNull()) return "sin nombre";
  return n.isText() || n.isBytes() ? core::hostText(n) : core::toText(n);
}

Value arrayRendimientosEstacionales(const EquipoGeneracion& generador,
                                    std::optional<double> (*rendEstPorcentaje)(const EquipoGeneracion&, Servicio)) {
  core::List out;
  for (Servicio s : kServicios) {
    if (!generador.cubre(s)) {
      out.emplace_back("");
      continue;
    }
    const std::optional<double> r = rendEstPorcentaje(generador, s);
    if (!r)
      throw core::UserDataError("Falta el dato «rendEst" + std::string(de(s).sufijo) + "» del generador «" +
                                nombreDe(generador) + "»");
    out.emplace_back(core::num::pyRound(*r, 2));
  }
  return Value::makeList(std::move(out));
}

void construirRendimientoConstante(EquipoGeneracion& equipo, const Kwargs&) {
  equipo.set(Instalacion::modoDefinicion, "Conocido (Ensayado/justificado)");
  equipo.set(EquipoGeneracion::tipo, textoDe(TipoGenerador::RendimientoConstante));
}

Value rendimientoConocido(const EquipoGeneracion& equipo, Servicio servicio) {
  return equipo.value(*de(servicio).rendConocido);
}

Value rendimientosConstantes(const EquipoGeneracion& equipo) {
  core::List out;
  for (const filas::Columna& col : kColaRendimientoConstante) {
    const bool cubierto = equipo.cubre(kServicios[col.posicion]);
    out.push_back(cubierto ? textoS(equipo.value(*col.miembro)) : Value(""));
  }
  return Value::makeList(std::move(out));
}

void importarRendimientosConstantes(EquipoGeneracion& equipo) {
  const std::string nombreFila = "la fila de Tarvo del generador «" + nombreDe(equipo) + "»";
  const FilaLeida fila{celdasDe(equipo.value(Instalacion::datosOriginalTarvo), nombreFila), nombreFila};
  const std::string nombreCola = "la lista de la posición 7 de " + nombreFila;
  const FilaLeida cola{celdasDe(celdaDe(fila, kPosicionCola, "datos del equipo"), nombreCola), nombreCola};
  for (const filas::Columna& col : kColaRendimientoConstante)
    if (equipo.cubre(kServicios[col.posicion])) leerColumnas(equipo, cola, std::span(&col, 1));
}

}  // namespace instalaciones

namespace {

// The services whose efficiencies a known boiler's tail holds, in order, by service code.
std::vector<Servicio> serviciosDeCola(const EquipoGeneracion& equipo) {
  const auto codigo = equipo.codigoServicio();
  if (codigo == CodigoServicio::ACS) return {Servicio::ACS};
  if (codigo == CodigoServicio::Calefaccion) return {Servicio::Cal};
  if (codigo == CodigoServicio::Mixto2) return {Servicio::ACS, Servicio::Cal};
  return {};
}

// A generator counts a service's area and efficiencies only when it covers the service: given for
// another, they stay as given. The generator's part is not built yet, so it reads the record as a
// plain record.
bool numeroSinUsoGenerador(const Model& generador, const orm::Handle& miembro) {
  for (Servicio s : kServicios) {
    const PorServicio& p = de(s);
    if (&miembro == p.sup || &miembro == p.rendConocido || &miembro == p.rendNominal) return !cubre(generador, s);
  }
  return false;
}

}  // namespace

namespace instalaciones {

Value colaPorCodigo(const EquipoGeneracion& equipo) {
  const std::vector<Servicio> servicios = serviciosDeCola(equipo);
  if (servicios.empty()) return Value();
  core::List out;
  for (Servicio s : servicios) out.push_back(textoS(equipo.value(*de(s).rendConocido)));
  return Value::makeList(std::move(out));
}

void importarColaPorCodigo(EquipoGeneracion& equipo) {
  const std::string nombreFila = "la fila de Tarvo del generador «" + nombreDe(equipo) + "»";
  const FilaLeida fila{celdasDe(equipo.value(Instalacion::datosOriginalTarvo), nombreFila), nombreFila};
  equipo.set(EquipoGeneracion::tipo, convertir(fila, 3, equipo.label(EquipoGeneracion::tipo), kTexto));
  const std::vector<Servicio> servicios = serviciosDeCola(equipo);
  if (servicios.empty()) return;
  const std::string nombreCola = "la lista de la posición 7 de " + nombreFila;
  const FilaLeida cola{celdasDe(celdaDe(fila, kPosicionCola, "datos del equipo"), nombreCola), nombreCola};
  // Every efficiency the code calls for must be there and be a number: a heating efficiency that
  // is missing or unreadable is not taken as 0.0, which would rate the boiler as useless.
  for (std::size_t i = 0; i < servicios.size(); ++i) {
    const auto& campo = *de(servicios[i]).rendConocido;
    equipo.set(campo, convertir(cola, i, equipo.label(campo), filas::kNumero));
  }
}

}  // namespace instalaciones

// --- Every installation ---

Instalacion::Instalacion(orm::Init init, instalaciones::NumeroSinUso sinUso)
    : Instalacion(instalaciones::separarNombreZona(std::move(init)), sinUso) {}

Instalacion::Instalacion(std::pair<Init, Value> separado, instalaciones::NumeroSinUso sinUso)
    : Record(separado.first) {
  instalaciones::numerosDeConstruccion(*this, separado.first.kw, sinUso);
  if (!separado.second.isNull()) instalaciones::resolverNombreZona(*this, separado.second);
}

double Instalacion::consumo(Servicio servicio) const {
  throw core::InternalError(cls().name() + "::consumo" + de(servicio).sufijo +
                            " read on an installation that is not a generator");
}

void Instalacion::importarDeTarvo(const Value&) {
  throw core::InternalError(cls().name() + "::importarDeTarvo: the class reads no host installation row");
}

void Instalacion::fijaServiciosCubiertos(const ServiciosCubiertos&) {
  throw core::InternalError(cls().name() + "::fijaServiciosCubiertos: an installation that is not a generator");
}

void EquipoGeneracion::fijaServiciosCubiertos(const ServiciosCubiertos& servicios) {
  set(servicioACS, servicios.acs);
  set(servicioCal, servicios.cal);
  set(servicioRef, servicios.ref);
}

// --- Every generator ---

EquipoGeneracion::EquipoGeneracion(orm::Init init) : Record(init, &numeroSinUsoGenerador) {
  if (const ModoGenerador* m = modo(); m && m->construir) m->construir(*this, init.kw);
}

const ModoGenerador* EquipoGeneracion::modo() const { return cls().entry<ModoGenerador>(); }

bool EquipoGeneracion::cubre(Servicio servicio) const { return getOr(*de(servicio).flag, false); }

std::optional<CodigoServicio> EquipoGeneracion::codigoServicio() const {
  return codigoDeServicios(serviciosCubiertos());
}

Value EquipoGeneracion::tipoInstalacion() const {
  const auto codigo = codigoServicio();
  return codigo ? Value(std::string(orm::choiceText(*codigo))) : Value();
}

void EquipoGeneracion::getServiciosCubiertosDesdeDatosOriginalTarvo(const Value& codigo) {
  if (const auto servicios = serviciosDeCodigo(codigo)) ponerServiciosCubiertos(*servicios);
}

void EquipoGeneracion::sinPropio(std::string_view que) const {
  throw core::InternalError(cls().name() + " has no " + std::string(que) + " of its own yet");
}

Value EquipoGeneracion::valorRendEst(Servicio servicio) const {
  const ModoGenerador* m = modo();
  if (!m || !m->rendEst) sinPropio("seasonal efficiencies");
  return m->rendEst(*this, servicio);
}

std::optional<double> EquipoGeneracion::rendEstPorcentaje(Servicio servicio) const {
  const Value v = valorRendEst(servicio);
  if (!v.isNumber()) return std::nullopt;
  return v.asReal();
}

Value EquipoGeneracion::getArrayRendimientosEstacionales() const {
  const ModoGenerador* m = modo();
  if (m && m->rendimientos) return m->rendimientos(*this);
  return instalaciones::arrayRendimientosEstacionales(
      *this, [](const EquipoGeneracion& g, Servicio s) { return g.rendEstPorcentaje(s); });
}

Value EquipoGeneracion::getDatosConcretosParaExportarAAplicacionTarvo() const {
  const ModoGenerador* m = modo();
  if (!m || !m->cola) sinPropio("host row tail");
  return m->cola(*this);
}

void EquipoGeneracion::importarDeTarvoDatosConcretos() {
  filas::leerTodoONada(*this, [&] { leerCola(); });
}

void EquipoGeneracion::leerCola() {
  const ModoGenerador* m = modo();
  if (!m || !m->importarCola) sinPropio("host row tail reader");
  m->importarCola(*this);
}

orm::Kwargs EquipoGeneracion::getDatosConcretosCalculoPropiedadesTermicas() const {
  const ModoGenerador* m = modo();
  if (!m || !m->datosCalculo) sinPropio("data for the seasonal efficiency");
  return m->datosCalculo(*this);
}

std::string EquipoGeneracion::repr() const {
  const ModoGenerador* m = modo();
  if (!m || !m->reprConNombre) return Record::repr();
  return soloAscii(Value(cls().name() + ": " + core::hostText(value(nombre))));
}

void EquipoGeneracion::getSuperficiesCubiertasDesdeDatosOriginalTarvo(const Value& arraySuperficies) {
  const double area = areaReferencia(*this).valor;
  const std::string nombreCobertura = "la cobertura del generador «" + nombreDe(*this) + "»";
  const core::List vacia;
  const FilaLeida fila{cubre(Servicio::ACS) || cubre(Servicio::Cal) || cubre(Servicio::Ref)
                           ? celdasDe(arraySuperficies, nombreCobertura)
                           : vacia,
                       nombreCobertura};
  for (Servicio s : kServicios) {
    if (!cubre(s)) {
      set(*de(s).sup, 0.0);
      continue;
    }
    const auto i = static_cast<std::size_t>(s);
    const std::string servicio = de(s).nombre;
    const std::string nombrePar = "la pareja de " + servicio + " de " + nombreCobertura;
    const FilaLeida par{celdasDe(celdaDe(fila, i, servicio), nombrePar), nombrePar};
    const double porc = core::num::pyRound(numeroEn(par, 1, "porcentaje cubierto"), 2);
    set(*de(s).sup, core::num::pyRound(porc * area / 100.0, 2));
  }
}

double EquipoGeneracion::porcCubierta(Servicio servicio) const {
  const AreaReferencia area = areaReferencia(*this);
  const Value sup = value(*de(servicio).sup);
  if (!sup.isReal()) return 0.0;
  return dividir(sup.asReal(), area.valor, area.etiqueta, *this, "el porcentaje cubierto") * 100.0;
}

double EquipoGeneracion::superficieTotalM2() const { return instalaciones::padre(*this).at(Proyecto::superficie); }

double EquipoGeneracion::porcCubiertaGlobal(Servicio servicio) const {
  if (!parent(zona)) return porcCubierta(servicio);
  const double sup = at(*de(servicio).sup);
  const Model& p = instalaciones::padre(*this);
  return dividir(sup, p.at(Proyecto::superficie), p.label(Proyecto::superficie), *this,
                 "el porcentaje cubierto del edificio") *
         100.0;
}

double EquipoGeneracion::consumo(Servicio servicio) const {
  if (!cubre(servicio)) return 0.0;
  const PorServicio& s = de(servicio);
  const double porc = porcCubierta(servicio);
  const Value r = instalaciones::resultados(*this);
  const std::string que = std::string("el consumo de ") + s.nombre;
  if (r.isNull())
    throw core::UserDataError("No se puede calcular " + que + " de «" + nombreDe(*this) +
                              "»: su conjunto de medidas de mejora aún no se ha calificado");
  const double dda = tarvo::leeCifras(r, "de la calificación").requerida(s.demandaNeta);
  const std::string rend = std::string("rendEst") + s.sufijo;
  const std::optional<double> rendimiento = rendEstPorcentaje(servicio);
  if (!rendimiento)
    throw core::UserDataError("No se puede calcular " + que + " de «" + nombreDe(*this) + "»: falta el dato «" +
                              rend + "»");
  return dividir(porc * dda, *rendimiento, rend, *this, que);
}

Value EquipoGeneracion::getArrayCobertura() const {
  const auto codigo = codigoServicio();
  const ServiciosCubiertos servicios = codigo ? serviciosCubiertos() : ServiciosCubiertos{};
  const bool cubiertos[] = {servicios.acs, servicios.cal, servicios.ref};
  core::List out;
  for (Servicio s : kServicios) {
    if (cubiertos[static_cast<std::size_t>(s)])
      out.push_back(Value::makeList({core::num::fixed(at(*de(s).sup), 2), core::num::fixed(porcCubierta(s), 2)}));
    else
      out.push_back(Value::makeList({"", ""}));
  }
  return Value::makeList(std::move(out));
}

DepositoAcumulacion* EquipoGeneracion::deposito() const { return related(depositoAcumulacion); }

bool EquipoGeneracion::delete_(const orm::ClassInfo* claseExclusionAscendente) {
  if (DepositoAcumulacion* d = deposito()) d->delete_();
  return Record::delete_(claseExclusionAscendente);
}

Value EquipoGeneracion::filaGenerador() {
  const bool acs = cubre(Servicio::ACS);
  // The tank row first: a tank that fails its checks leaves the generator without tank for the
  // host, and is itself reported among the project's export problems.
  Value filaDeposito;
  if (acs) {
    DepositoAcumulacion* d = deposito();
    filaDeposito = d ? d->exportarAAplicacionTarvo() : sinDeposito();
    if (d && esSinDeposito(filaDeposito))
      instalaciones::padre(*this).value(Proyecto::erroresExportacion).list().push_back(Value(d));
  }
  const std::size_t longitud = longitudFila(acs);
  Value fila = filas::escribir(*this, kFilaGenerador, longitud);
  core::List& celdas = fila.list();
  celdas[kPosicionRendimientos] = getArrayRendimientosEstacionales();
  celdas[kPosicionCobertura] = getArrayCobertura();
  celdas[kPosicionModo] = modoDefinicionTarvo();
  celdas[kPosicionCola] = getDatosConcretosParaExportarAAplicacionTarvo();
  if (acs) celdas[kPosicionDeposito] = filaDeposito;
  celdas[longitud - 1] = instalaciones::nombreZona(*this);
  return enTextosHost(std::move(fila));
}

void EquipoGeneracion::importarDeTarvo(const Value& fila) {
  filas::leerTodoONada(*this, [&] { leerFilaGenerador(fila); });
}

void EquipoGeneracion::leerFilaGenerador(const Value& filaDada) {
  if (!filas::vacia(filaDada)) set(datosOriginalTarvo, filaDada);
  const Value guardada = value(datosOriginalTarvo);
  // The row is named by the name it holds: the record keeps its own when the row is refused.
  const bool conNombre = (guardada.isList() || guardada.isTuple()) && !guardada.items().empty() &&
                         (guardada.items()[0].isText() || guardada.items()[0].isBytes());
  const std::string nombre = conNombre ? core::hostText(guardada.items()[0]) : nombreDe(*this);
  const std::string nombreFila = "la fila de Tarvo del generador «" + nombre + "»";
  const FilaLeida f{celdasDe(guardada, nombreFila), nombreFila};
  leerColumnas(*this, f, std::span(kLecturaGenerador).first(1));
  // A row without a service code the host defines says nothing of what the generator covers: its
  // efficiencies, areas and tank would be lost on writing it back.
  const Value& codigo = celdaDe(f, kPosicionServicioFilaGenerador, "tipo de instalación");
  if (!serviciosDeCodigo(codigo))
    throw core::UserDataError("La posición " + std::to_string(kPosicionServicioFilaGenerador) +
                              " (tipo de instalación) de " + nombreFila + " no es un servicio que Tarvo conozca: " +
                              comillas(codigo));
  getServiciosCubiertosDesdeDatosOriginalTarvo(codigo);
  leerColumnas(*this, f, std::span(kLecturaGenerador).subspan(1));
  const Value& cobertura = celdaDe(f, kPosicionCobertura, "cobertura");
  // The zone before the areas: they are taken against its area. It is the last position of a row
  // of the length the services give (the tank's cell but for hot water): a row cut short has some
  // other cell there.
  const Value& nombreDeZona = celdaDe(f, longitudFila(cubre(Servicio::ACS)) - 1, "nombre de la zona");
  set(zona, Value(static_cast<Proyecto&>(instalaciones::padre(*this)).getZona(nombreDeZona)));
  getSuperficiesCubiertasDesdeDatosOriginalTarvo(cobertura);
  leerCola();
  if (!cubre(Servicio::ACS)) return;
  const Value& filaDeposito = celdaDe(f, kPosicionDeposito, "depósito de acumulación");
  DepositoAcumulacion* nuevo = nullptr;
  if (!esSinDeposito(filaDeposito)) {
    const std::string nombreDeposito =
        "la fila de Tarvo del depósito de acumulación del generador «" + nombreDe(*this) + "»";
    const FilaLeida fd{celdasDe(filaDeposito, nombreDeposito), nombreDeposito};
    const Value& modoFila = celdaDe(fd, 5, "modo de definición");
    const orm::ClassInfo* clase = depositos::claseDelModo(modoFila);
    if (!clase)
      throw core::UserDataError("El modo de definición " + comillas(modoFila) +
                                " del depósito de acumulación del generador «" + nombreDe(*this) +
                                "» no es «Por defecto», «Estimado» ni «Conocido»");
    // Every tank mode is a record of the tank family. A tank whose row cannot be read is deleted
    // with the rest of what this reading made.
    nuevo = static_cast<DepositoAcumulacion*>(clase->construct());
    nuevo->importarDeTarvo(filaDeposito);
  }
  // A new reading replaces the tank of the last one.
  if (DepositoAcumulacion* viejo = deposito()) viejo->delete_();
  if (nuevo) nuevo->set(DepositoAcumulacion::equipoGeneracion, Value(static_cast<Model*>(this)));
}

// --- Storage tanks ---


namespace {

// The tank as a closed cylinder 1 m across: both ends plus the side of the height that holds the
// volume (litres), times the multiplier.
double areaCilindro(const DepositoAcumulacion& d) {
  const double pi = std::numbers::pi;
  const double altura = (d.at(DepositoAcumulacion::volumen) / 1000.0) / (pi * 0.25);
  return (2 * pi * 0.25 + 2 * pi * 0.5 * altura) * d.at(DepositoAcumulacion::multiplicador);
}

// Thermal conductivity of the insulations an estimated tank may have, W/(m·K).
struct Aislamiento {
  const char* nombre;
  double lambda;
};
constexpr Aislamiento kAislamientos[] = {
    {"Poliuretano Rígido", 0.02},  {"Espuma de Poliuretano", 0.024}, {"Poliuretano Proyectado", 0.024},
    {"Resina de Melanina", 0.034}, {"Espuma de Polietileno", 0.035}, {"Lana de Vidrio", 0.036},
    {"Poliestireno", 0.037},       {"Lana Mineral", 0.038},          {"Espuma Elastomérica", 0.042},
    {"Silicato de Calcio", 0.054},
};

double uAConocido(const DepositoAcumulacion& d) { return core::num::pyRound(d.at(DepositoAcumulacion::uAConocida), 1); }

// A tank without thickness is refused before its insulation is looked up: with no thickness there
// is no insulation to name.
double uAEstimado(const DepositoAcumulacion& d) {
  const double espesor = d.at(DepositoAcumulacion::espesorAislamiento);
  if (espesor == 0.0)
    throw core::UserDataError("No se puede calcular el UA del depósito de acumulación: el dato «" +
                              d.label(DepositoAcumulacion::espesorAislamiento) + "» es 0");
  const std::string tipo = d.at(DepositoAcumulacion::tipoAislamiento);
  const Aislamiento* a = nullptr;
  for (const Aislamiento& x : kAislamientos)
    if (tipo == x.nombre) {
      a = &x;
      break;
    }
  if (!a)
    throw core::UserDataError("El dato «" + d.label(DepositoAcumulacion::tipoAislamiento) +
                              "» no es un aislamiento conocido: «" + tipo + "»");
  return core::num::pyRound((a->lambda / espesor) * areaCilindro(d), 1);
}

// 2.1875 W/(m²·K) of cylinder surface.
double uADefecto(const DepositoAcumulacion& d) { return core::num::pyRound(2.1875 * areaCilindro(d), 1); }

const filas::Columna kLecturaConocido[] = {
    {2, &DepositoAcumulacion::temperaturaAlta, filas::kNumero},
    {3, &DepositoAcumulacion::temperaturaBaja, filas::kNumero},
    {4, &DepositoAcumulacion::uAConocida, filas::kNumero},
};
const filas::Columna kEscrituraConocido[] = {
    {2, &DepositoAcumulacion::temperaturaAlta, kTextoS},
    {3, &DepositoAcumulacion::temperaturaBaja, kTextoS},
    {4, &DepositoAcumulacion::uA, kTextoS},
};
const filas::Columna kLecturaEstimado[] = {
    {1, &DepositoAcumulacion::volumen, filas::kNumero},
    {2, &DepositoAcumulacion::temperaturaAlta, filas::kNumero},
    {3, &DepositoAcumulacion::temperaturaBaja, filas::kNumero},
    {6, &DepositoAcumulacion::espesorAislamiento, filas::kNumero},
    {7, &DepositoAcumulacion::tipoAislamiento, kTexto},
    {8, &DepositoAcumulacion::multiplicador, filas::kNumero},
};
const filas::Columna kEscrituraEstimado[] = {
    {1, &DepositoAcumulacion::volumen, kTextoS},
    {2, &DepositoAcumulacion::temperaturaAlta, kTextoS},
    {3, &DepositoAcumulacion::temperaturaBaja, kTextoS},
    {4, &DepositoAcumulacion::uA, kTextoS},
    {6, &DepositoAcumulacion::espesorAislamiento, kTextoS},
    {7, &DepositoAcumulacion::tipoAislamiento},
    {8, &DepositoAcumulacion::multiplicador, kTextoS},
};
// Only the default tank rounds the volume it reads.
const filas::Columna kLecturaDefecto[] = {
    {1, &DepositoAcumulacion::volumen, kNumero2},
    {2, &DepositoAcumulacion::temperaturaAlta, filas::kNumero},
    {3, &DepositoAcumulacion::temperaturaBaja, filas::kNumero},
    {6, &DepositoAcumulacion::multiplicador, filas::kNumero},
};
const filas::Columna kEscrituraDefecto[] = {
    {1, &DepositoAcumulacion::volumen, kTextoS},         {2, &DepositoAcumulacion::temperaturaAlta, kTextoS},
    {3, &DepositoAcumulacion::temperaturaBaja, kTextoS}, {4, &DepositoAcumulacion::uA, kTextoS},
    {6, &DepositoAcumulacion::multiplicador, kTextoS},
};

constexpr std::size_t kPosicionModoDeposito = 5;

const ModoDeposito& modoDe(const DepositoAcumulacion& d) {
  const ModoDeposito* modo = d.modo();
  if (!modo) throw core::InternalError(d.cls().name() + " has no definition mode: only its mode classes have a row");
  return *modo;
}

}  // namespace

const ModoDeposito kDepositoConocido{
    "Conocido", &orm::info<DepositoAcumulacionConocido>, 6, kLecturaConocido, kEscrituraConocido, &uAConocido};
const ModoDeposito kDepositoEstimado{
    "Estimado", &orm::info<DepositoAcumulacionEstimado>, 9, kLecturaEstimado, kEscrituraEstimado, &uAEstimado};
const ModoDeposito kDepositoDefecto{
    "Por defecto", &orm::info<DepositoAcumulacionDefecto>, 7, kLecturaDefecto, kEscrituraDefecto, &uADefecto};

DepositoAcumulacion::DepositoAcumulacion(orm::Init init) : Record(init) {
  instalaciones::numerosDeConstruccion(*this, init.kw);
  if (!holds(datosOriginalTarvo)) set(datosOriginalTarvo, Value::makeList());
}

const ModoDeposito* DepositoAcumulacion::modo() const { return cls().entry<ModoDeposito>(); }

double DepositoAcumulacion::uAWK() const { return modoDe(*this).uA(*this); }

Value DepositoAcumulacion::exportarAAplicacionTarvo() const {
  const ModoDeposito& m = modoDe(*this);
  if (!getDiccErrores().empty()) return sinDeposito();
  Value fila = filas::escribir(*this, m.escritura, m.longitud, Value(""));
  fila.list()[0] = true;
  fila.list()[kPosicionModoDeposito] = m.texto;
  return enTextosHost(std::move(fila));
}

void DepositoAcumulacion::importarDeTarvo(const Value& fila) {
  filas::leerTodoONada(*this, [&] {
    const ModoDeposito& m = modoDe(*this);
    if (!filas::vacia(fila)) set(datosOriginalTarvo, fila);
    const std::string nombre = std::string("la fila de Tarvo del depósito de acumulación «") + m.texto + "»";
    const FilaLeida f{celdasDe(value(datosOriginalTarvo), nombre), nombre};
    leerColumnas(*this, f, m.lectura);
  });
}

namespace depositos {

const orm::ClassInfo* claseDelModo(const Value& texto) {
  if (!texto.isText() && !texto.isBytes()) return nullptr;
  const std::string t = core::hostText(texto);
  for (const ModoDeposito* m : {&kDepositoDefecto, &kDepositoEstimado, &kDepositoConocido})
    if (t == m->texto) return &m->clase();
  return nullptr;
}

}  // namespace depositos

// --- The class of a host installation row ---

const orm::ClassInfo* claseDeFilaInstalacion(std::size_t grupo, const Value& fila) {
  return grupo < clasesFila::kListasInstalaciones.size() ? clasesFila::kListasInstalaciones[grupo].clase(fila)
                                                         : nullptr;
}

}  // namespace model
