// Declarations of the installations base, the storage tanks and the constant-efficiency equipment.
#include "model/instalaciones.hpp"

#include <cctype>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "model/declarations.hpp"
#include "model/filas_tarvo.hpp"
#include "model/funciones.hpp"
#include "model/medidas.hpp"
#include "model/proyecto.hpp"
#include "model/zonas.hpp"

namespace model {
namespace {

using namespace orm;

// Generator types as the host spells them ("Maquina" without accent in the first chiller type).
Value tiposGenerador() {
  return Value::makeList({"Caldera Estándar", "Caldera Condensación", "Caldera Baja Temperatura", "Bomba de Calor",
                          "Bomba de Calor - Caudal Ref. Variable", "Efecto Joule", "Equipo de Rendimiento Constante",
                          "Maquina frigorífica", "Máquina frigorífica - Caudal Ref. Variable"});
}

Value tiposAislamientoDeposito() {
  return Value::makeList({"Poliuretano Rígido", "Espuma de Poliuretano", "Poliuretano Proyectado", "Resina de Melanina",
                          "Espuma de Polietileno", "Lana de Vidrio", "Poliestireno", "Lana Mineral",
                          "Espuma Elastomérica", "Silicato de Calcio"});
}

// Volume and multiplier of the estimated and default tanks: both modes size the tank from them.
void volumenYMultiplicador(ClassBuilder& b) {
  b.field(VolumenDepositoCampos::volumen,
          FloatField{.verbose_name = "Volumen (m3)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(VolumenDepositoCampos::multiplicador,
             FloatField{.verbose_name = "Multiplicador", .minNoPuedeSerIgual = 0.0, .required = true});
}

}  // namespace

Value filaLeidaSinEscritor(const Model& instalacion) { return instalacion.value(DatosTarvoCampos::datosOriginalTarvo); }

ServiciosCubiertos serviciosGenerador(const Model& generador) {
  return {generador.getOr(EquipoGeneracionCampos::servicioACS, false),
          generador.getOr(EquipoGeneracionCampos::servicioCal, false),
          generador.getOr(EquipoGeneracionCampos::servicioRef, false)};
}

void ponerServiciosGenerador(Model& generador, ServiciosCubiertos servicios) {
  generador.set(EquipoGeneracionCampos::servicioACS, servicios.acs);
  generador.set(EquipoGeneracionCampos::servicioCal, servicios.cal);
  generador.set(EquipoGeneracionCampos::servicioRef, servicios.ref);
}

std::optional<std::string_view> codigoDeServicios(ServiciosCubiertos servicios) {
  for (const CodigoServicio& c : kCodigosServicio)
    if (c.servicios == servicios) return c.codigo;
  return std::nullopt;
}

std::optional<ServiciosCubiertos> serviciosDeCodigo(const Value& codigo) {
  // The codes are plain ASCII, so a host byte text compares as it stands.
  const std::string* texto = codigo.isText() ? &codigo.text() : codigo.isBytes() ? &codigo.bytesData() : nullptr;
  if (!texto) return std::nullopt;
  for (const CodigoServicio& c : kCodigosServicio)
    if (c.codigo == *texto) return c.servicios;
  return std::nullopt;
}

Value celdaFilaTarvo(const Model& instalacion, std::size_t posicion) {
  const Value fila = instalacion.value(DatosTarvoCampos::datosOriginalTarvo);
  if (fila.isList() || fila.isTuple()) {
    const core::List& celdas = fila.items();
    if (posicion < celdas.size()) return celdas[posicion];
  }
  // The name as the user reads it (a host byte text decoded); a name of another kind tells nothing.
  const Value nombre = instalacion.value(InstalacionCampos::nombre);
  const std::string quien =
      nombre.isText() || nombre.isBytes() ? "«" + instalacion.at(InstalacionCampos::nombre) + "»" : "sin nombre";
  const std::string falta = fila.isList() || fila.isTuple()
                                ? "no tiene la posición " + std::to_string(posicion) + ": su longitud es " +
                                      std::to_string(fila.items().size())
                                : "no es una lista";
  throw core::FileError("El archivo de proyecto está dañado: la fila de Tarvo de la instalación " + quien + " (" +
                        instalacion.cls().name() + ") " + falta);
}

namespace {

// A host row being read, named as its messages name it ("la fila de Tarvo del generador «X»").
struct FilaLeida {
  const core::List& celdas;
  std::string nombre;
};

std::string comillas(const Value& v) {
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
  const Value& v = celdaDe(fila, posicion, que);
  if (!c.leer) return v;
  try {
    return c.leer(v);
  } catch (const core::Error&) {
    throw core::UserDataError("La posición " + std::to_string(posicion) + " (" + std::string(que) + ") de " +
                              fila.nombre + " no es un número: " + comillas(v));
  }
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
  const orm::Bool* flag;
  const orm::Real* sup;
  const orm::Real* rendConocido;
  const char* sufijo;
  const char* nombre;
};
constexpr PorServicio kPorServicio[] = {
    {&EquipoGeneracionCampos::servicioACS, &EquipoGeneracionCampos::supACS,
     &EquipoRendimientoConstanteCampos::rendACSConocido, "ACS", "ACS"},
    {&EquipoGeneracionCampos::servicioCal, &EquipoGeneracionCampos::supCal,
     &EquipoRendimientoConstanteCampos::rendCalConocido, "Cal", "calefacción"},
    {&EquipoGeneracionCampos::servicioRef, &EquipoGeneracionCampos::supRef,
     &EquipoRendimientoConstanteCampos::rendRefConocido, "Ref", "refrigeración"},
};
const PorServicio& de(Servicio s) { return kPorServicio[static_cast<std::size_t>(s)]; }

bool cubre(const Model& g, Servicio s) { return g.getOr(*de(s).flag, false); }

// The project an installation belongs to, without failing: its own, or that of its measure's set.
Model* proyectoDe(const Model& instalacion) {
  if (Model* p = orm::recordOf(instalacion.parent(InstalacionCampos::proyecto))) return p;
  if (const Model* conjunto = instalaciones::conjuntoMedida(instalacion))
    return &conjunto->at(ConjuntoMedidaMejoraCampos::proyecto);
  return nullptr;
}

// The area the covered shares are taken against, with its label for messages.
struct AreaReferencia {
  double valor;
  std::string etiqueta;
};

AreaReferencia areaReferencia(const Model& g) {
  if (const auto* zona = g.parent(InstalacionCampos::zona)) {
    const Model& z = *orm::recordOf(zona);
    return {z.at(ZonaCampos::superficie), z.label(ZonaCampos::superficie)};
  }
  const Model& p = instalaciones::padre(g);
  return {p.at(ProyectoCampos::superficie), p.label(ProyectoCampos::superficie)};
}

// A zero divisor taken from the user's data is refused with its label, never turned into inf.
double dividir(double a, double b, const std::string& etiqueta, const Model& g, std::string_view que) {
  if (b == 0.0)
    throw core::UserDataError("No se puede calcular " + std::string(que) + " de «" + nombreDe(g) + "»: el dato «" +
                              etiqueta + "» es 0");
  return a / b;
}

// The host row's fixed columns: name, service code, generator type and fuel.
const filas::Columna kFilaGenerador[] = {
    {0, &InstalacionCampos::nombre},
    {1, &EquipoGeneracionCampos::tipoInstalacion},
    {3, &EquipoGeneracionCampos::tipo},
    {4, &EquipoGeneracionCampos::combustible},
};
// What the generator's reader takes from those columns: name and fuel.
const filas::Columna kLecturaGenerador[] = {
    {0, &InstalacionCampos::nombre, kTexto},
    {4, &EquipoGeneracionCampos::combustible, kTexto},
};
constexpr std::size_t kPosicionRendimientos = 2, kPosicionCobertura = 5, kPosicionModo = 6, kPosicionCola = 7,
                      kPosicionDeposito = 8;

// The constant-efficiency tail: one efficiency per service, each read and written only for a
// covered service.
const filas::Columna kColaRendimientoConstante[] = {
    {0, &EquipoRendimientoConstanteCampos::rendACSConocido, filas::kNumero},
    {1, &EquipoRendimientoConstanteCampos::rendCalConocido, filas::kNumero},
    {2, &EquipoRendimientoConstanteCampos::rendRefConocido, filas::kNumero},
};

// The host keeps its texts as cp1252 byte texts: a row goes to it with every text so, at any depth.
Value enTextosHost(Value v) {
  if (v.isText()) return Value::bytes(core::encodeCp1252(v.text()));
  if (v.isList())
    for (Value& celda : v.list()) celda = enTextosHost(std::move(celda));
  return v;
}

Value sinDeposito() { return Value::makeList({false}); }
bool esSinDeposito(const Value& v) {
  return (v.isList() || v.isTuple()) && v.items().size() == 1 && v.items()[0].isBool() && !v.items()[0].truthy();
}

}  // namespace

namespace instalaciones {

std::pair<Init, Value> separarNombreZona(Init init) {
  Value nombre;
  for (auto it = init.kw.begin(); it != init.kw.end(); ++it) {
    if (it->first != InstalacionCampos::zona.name()) continue;
    if (it->second.isText() || it->second.isBytes()) {
      nombre = std::move(it->second);
      init.kw.erase(it);
    }
    break;
  }
  return {std::move(init), std::move(nombre)};
}

void resolverNombreZona(Model& instalacion, const Value& nombre) {
  Model* proyecto = proyectoDe(instalacion);
  if (!proyecto)
    throw core::InternalError(instalacion.cls().name() + "::zona given by name («" + core::hostText(nombre) +
                              "») on a record with neither proyecto nor medida to look it up in");
  instalacion.set(InstalacionCampos::zona, Value(static_cast<Proyecto*>(proyecto)->getZona(nombre)));
}

Model* conjuntoMedida(const Model& instalacion) {
  if (instalacion.parent(InstalacionCampos::proyecto)) return nullptr;
  const auto* medida = instalacion.parent(InstalacionCampos::medida);
  return medida ? &orm::recordOf(medida)->at(MedidaMejoraCampos::conjunto) : nullptr;
}

Model& padre(const Model& instalacion) {
  if (Model* p = proyectoDe(instalacion)) return *p;
  throw core::InternalError(instalacion.cls().name() + "::padre read on a record with neither proyecto nor medida");
}

Value resultados(const Model& instalacion) {
  if (const Proyecto* p = instalacion.parent(InstalacionCampos::proyecto)) return p->resultados();
  if (const Model* conjunto = conjuntoMedida(instalacion))
    return conjunto->value(ConjuntoMedidaMejoraCampos::resultados);
  throw core::InternalError(instalacion.cls().name() +
                            "::resultados read on a record with neither proyecto nor medida");
}

Value nombreZona(const Model& instalacion) {
  if (const auto* zona = instalacion.parent(InstalacionCampos::zona))
    return orm::recordOf(zona)->value(ZonaCampos::nombre);
  return Value("Edificio Objeto");
}

double consumoGenerador(const Model& instalacion, const FamiliaGenerador& generador, Servicio servicio) {
  if (!cubre(instalacion, servicio)) return 0.0;
  const PorServicio& s = de(servicio);
  const double porc = generador.porcCubierta(servicio);
  const Value r = resultados(instalacion);
  const std::string que = std::string("el consumo de ") + s.nombre;
  if (r.isNull())
    throw core::UserDataError("No se puede calcular " + que + " de «" + nombreDe(instalacion) +
                              "»: su conjunto de medidas de mejora aún no se ha calificado");
  const std::string demanda = std::string("ddaNeta") + s.sufijo;
  const double dda = flotante(miembroHost(r, demanda, "resultados de la calificación"));
  const std::string rend = std::string("rendEst") + s.sufijo;
  const Value rendimiento = generador.rendEst(servicio);
  if (!rendimiento.isNumber())
    throw core::UserDataError("No se puede calcular " + que + " de «" + nombreDe(instalacion) + "»: falta el dato «" +
                              rend + "»");
  return dividir(porc * dda, rendimiento.asReal(), rend, instalacion, que);
}

void sinConsumo(const Model& instalacion, Servicio servicio) {
  throw core::InternalError(instalacion.cls().name() + "::consumo" + de(servicio).sufijo +
                            " read on an installation that is not a generator");
}

void construirGenerador(Model& generador, const Kwargs& kw) {
  for (Servicio s : kServicios) {
    const Value* sup = findKwarg(kw, de(s).sup->name());
    if (sup && cubre(generador, s)) generador.set(*de(s).sup, flotante(*sup));
  }
}

void getSuperficiesCubiertas(Model& generador, const Value& arraySuperficies) {
  const double area = areaReferencia(generador).valor;
  const std::string nombre = "la cobertura del generador «" + nombreDe(generador) + "»";
  const core::List vacia;
  const FilaLeida fila{
      cubre(generador, Servicio::ACS) || cubre(generador, Servicio::Cal) || cubre(generador, Servicio::Ref)
          ? celdasDe(arraySuperficies, nombre)
          : vacia,
      nombre};
  for (Servicio s : kServicios) {
    if (!cubre(generador, s)) {
      generador.set(*de(s).sup, 0.0);
      continue;
    }
    const auto i = static_cast<std::size_t>(s);
    const std::string servicio = de(s).nombre;
    const std::string nombrePar = "la pareja de " + servicio + " de " + nombre;
    const FilaLeida par{celdasDe(celdaDe(fila, i, servicio), nombrePar), nombrePar};
    const double porc = core::num::pyRound(numeroEn(par, 1, "porcentaje cubierto"), 2);
    generador.set(*de(s).sup, core::num::pyRound(porc * area / 100.0, 2));
  }
}

double porcCubierta(const Model& generador, Servicio servicio) {
  const AreaReferencia area = areaReferencia(generador);
  const Value sup = generador.value(*de(servicio).sup);
  if (!sup.isReal()) return 0.0;
  return dividir(sup.asReal(), area.valor, area.etiqueta, generador, "el porcentaje cubierto") * 100.0;
}

double superficieTotal(const Model& generador) { return padre(generador).at(ProyectoCampos::superficie); }

double porcCubiertaGlobal(const Model& generador, Servicio servicio) {
  if (!generador.parent(InstalacionCampos::zona)) return porcCubierta(generador, servicio);
  const double sup = generador.at(*de(servicio).sup);
  const Model& p = padre(generador);
  return dividir(sup, p.at(ProyectoCampos::superficie), p.label(ProyectoCampos::superficie), generador,
                 "el porcentaje cubierto del edificio") *
         100.0;
}

Value arrayRendimientosEstacionales(const Model& generador, const FamiliaGenerador& g) {
  core::List out;
  for (Servicio s : kServicios) {
    if (!cubre(generador, s)) {
      out.emplace_back("");
      continue;
    }
    const Value r = g.rendEst(s);
    if (!r.isNumber())
      throw core::UserDataError("Falta el dato «rendEst" + std::string(de(s).sufijo) + "» del generador «" +
                                nombreDe(generador) + "»");
    out.emplace_back(core::num::pyRound(r.asReal(), 2));
  }
  return Value::makeList(std::move(out));
}

Value arrayCobertura(const Model& generador) {
  const auto* g = orm::as<FamiliaGenerador>(&generador);
  const auto codigo = g->codigoServicio();
  const ServiciosCubiertos servicios = codigo ? *serviciosDeCodigo(Value(std::string(*codigo))) : ServiciosCubiertos{};
  const bool cubiertos[] = {servicios.acs, servicios.cal, servicios.ref};
  core::List out;
  for (Servicio s : kServicios) {
    if (cubiertos[static_cast<std::size_t>(s)])
      out.push_back(
          Value::makeList({core::num::fixed(generador.at(*de(s).sup), 2), core::num::fixed(g->porcCubierta(s), 2)}));
    else
      out.push_back(Value::makeList({"", ""}));
  }
  return Value::makeList(std::move(out));
}

FamiliaDeposito* deposito(const Model& generador) {
  return generador.related(EquipoGeneracionCampos::depositoAcumulacion);
}

Value filaGenerador(Model& generador, FamiliaGenerador& g) {
  const bool acs = cubre(generador, Servicio::ACS);
  // The tank row first: a tank that fails its checks leaves the generator without tank for the
  // host, and is itself reported among the project's export problems.
  Value filaDeposito;
  if (acs) {
    FamiliaDeposito* d = g.deposito();
    filaDeposito = d ? d->exportarAAplicacionTarvo() : sinDeposito();
    if (d && esSinDeposito(filaDeposito))
      padre(generador).value(ProyectoCampos::erroresExportacion).list().push_back(Value(orm::recordOf(d)));
  }
  const std::size_t longitud = acs ? 10 : 9;
  Value fila = filas::escribir(generador, kFilaGenerador, longitud);
  core::List& celdas = fila.list();
  celdas[kPosicionRendimientos] = g.getArrayRendimientosEstacionales();
  celdas[kPosicionCobertura] = g.getArrayCobertura();
  celdas[kPosicionModo] = g.modoDefinicionTarvo();
  celdas[kPosicionCola] = g.getDatosConcretosParaExportarAAplicacionTarvo();
  if (acs) celdas[kPosicionDeposito] = filaDeposito;
  celdas[longitud - 1] = nombreZona(generador);
  return enTextosHost(std::move(fila));
}

void importarGenerador(Model& generador, FamiliaGenerador& g, const Value& fila) {
  if (!fila.isNull() && !((fila.isList() || fila.isTuple()) && fila.items().empty()))
    generador.set(DatosTarvoCampos::datosOriginalTarvo, fila);
  const Value guardada = generador.value(DatosTarvoCampos::datosOriginalTarvo);
  const std::string nombre = "la fila de Tarvo del generador «" + nombreDe(generador) + "»";
  const FilaLeida f{celdasDe(guardada, nombre), nombre};
  leerColumnas(generador, f, std::span(kLecturaGenerador).first(1));
  g.getServiciosCubiertosDesdeDatosOriginalTarvo(celdaDe(f, kPosicionServicioFilaGenerador, "tipo de instalación"));
  leerColumnas(generador, f, std::span(kLecturaGenerador).subspan(1));
  // The zone before the areas: they are taken against its area.
  const Value& nombreZona = celdaDe(f, f.celdas.empty() ? 0 : f.celdas.size() - 1, "nombre de la zona");
  generador.set(InstalacionCampos::zona, Value(static_cast<Proyecto&>(padre(generador)).getZona(nombreZona)));
  g.getSuperficiesCubiertasDesdeDatosOriginalTarvo(celdaDe(f, kPosicionCobertura, "cobertura"));
  g.importarDeTarvoDatosConcretos();
  if (!cubre(generador, Servicio::ACS)) return;
  const Value& filaDeposito = celdaDe(f, kPosicionDeposito, "depósito de acumulación");
  Model* nuevo = nullptr;
  if (!esSinDeposito(filaDeposito)) {
    const std::string nombreDeposito =
        "la fila de Tarvo del depósito de acumulación del generador «" + nombreDe(generador) + "»";
    const FilaLeida fd{celdasDe(filaDeposito, nombreDeposito), nombreDeposito};
    const Value& modo = celdaDe(fd, 5, "modo de definición");
    const orm::ClassInfo* clase = depositos::claseDelModo(modo);
    if (!clase)
      throw core::UserDataError("El modo de definición " + comillas(modo) +
                                " del depósito de acumulación del generador «" + nombreDe(generador) +
                                "» no es «Por defecto», «Estimado» ni «Conocido»");
    nuevo = clase->construct();
    // A tank whose row cannot be read is not kept.
    try {
      orm::as<FamiliaDeposito>(nuevo)->importarDeTarvo(filaDeposito);
    } catch (...) {
      nuevo->delete_();
      throw;
    }
  }
  // A new reading replaces the tank of the last one.
  if (FamiliaDeposito* viejo = g.deposito()) orm::recordOf(viejo)->delete_();
  if (nuevo) nuevo->set(DepositoAcumulacionCampos::equipoGeneracion, Value(&generador));
}

void sinPropio(const Model& generador, std::string_view que) {
  throw core::InternalError(generador.cls().name() + " has no " + std::string(que) + " of its own yet");
}

void construirRendimientoConstante(Model& equipo, const Kwargs& kw) {
  equipo.set(InstalacionCampos::modoDefinicion, "Conocido (Ensayado/justificado)");
  equipo.set(EquipoGeneracionCampos::tipo, "Equipo de Rendimiento Constante");
  for (Servicio s : kServicios) {
    const Value* rend = findKwarg(kw, de(s).rendConocido->name());
    if (rend && cubre(equipo, s)) equipo.set(*de(s).rendConocido, flotante(*rend));
  }
}

Value rendimientosConstantes(const Model& equipo) {
  core::List out;
  for (const filas::Columna& col : kColaRendimientoConstante) {
    const bool cubierto = cubre(equipo, kServicios[col.posicion]);
    out.push_back(cubierto ? textoS(equipo.value(*col.miembro)) : Value(""));
  }
  return Value::makeList(std::move(out));
}

void importarRendimientosConstantes(Model& equipo) {
  const std::string nombreFila = "la fila de Tarvo del generador «" + nombreDe(equipo) + "»";
  const FilaLeida fila{celdasDe(equipo.value(DatosTarvoCampos::datosOriginalTarvo), nombreFila), nombreFila};
  const std::string nombreCola = "la lista de la posición 7 de " + nombreFila;
  const FilaLeida cola{celdasDe(celdaDe(fila, kPosicionCola, "datos del equipo"), nombreCola), nombreCola};
  for (const filas::Columna& col : kColaRendimientoConstante)
    if (cubre(equipo, kServicios[col.posicion])) leerColumnas(equipo, cola, std::span(&col, 1));
}

namespace {

// The services whose efficiencies a known boiler's tail holds, in order, by service code.
std::vector<Servicio> serviciosDeCola(const Model& equipo) {
  const auto codigo = codigoDeServicios(serviciosGenerador(equipo));
  if (codigo == "ACS") return {Servicio::ACS};
  if (codigo == "calefaccion") return {Servicio::Cal};
  if (codigo == "mixto2") return {Servicio::ACS, Servicio::Cal};
  return {};
}

}  // namespace

Value colaPorCodigo(const Model& equipo) {
  const std::vector<Servicio> servicios = serviciosDeCola(equipo);
  if (servicios.empty()) return Value();
  core::List out;
  for (Servicio s : servicios) out.push_back(textoS(equipo.value(*de(s).rendConocido)));
  return Value::makeList(std::move(out));
}

void importarColaPorCodigo(Model& equipo) {
  const std::string nombreFila = "la fila de Tarvo del generador «" + nombreDe(equipo) + "»";
  const FilaLeida fila{celdasDe(equipo.value(DatosTarvoCampos::datosOriginalTarvo), nombreFila), nombreFila};
  equipo.set(EquipoGeneracionCampos::tipo, convertir(fila, 3, equipo.label(EquipoGeneracionCampos::tipo), kTexto));
  const std::vector<Servicio> servicios = serviciosDeCola(equipo);
  if (servicios.empty()) return;
  const std::string nombreCola = "la lista de la posición 7 de " + nombreFila;
  const FilaLeida cola{celdasDe(celdaDe(fila, kPosicionCola, "datos del equipo"), nombreCola), nombreCola};
  // Every efficiency the code calls for must be there and be a number: a heating efficiency that
  // is missing or unreadable is not taken as 0.0, which would rate the boiler as useless.
  for (std::size_t i = 0; i < servicios.size(); ++i) {
    const orm::Real& campo = *de(servicios[i]).rendConocido;
    equipo.set(campo, convertir(cola, i, equipo.label(campo), filas::kNumero));
  }
}

std::string textoRendimientoConstante(const Model& equipo) {
  return soloAscii(Value(equipo.cls().name() + ": " + core::hostText(equipo.value(InstalacionCampos::nombre))));
}

std::string nombreDe(const Model& instalacion) {
  const Value n = instalacion.value(InstalacionCampos::nombre);
  return n.isText() || n.isBytes() ? core::hostText(n) : core::toText(n);
}

}  // namespace instalaciones

// --- Storage tanks ---

// A mode of tank: the text its row carries at position 5, the row's length, the columns it reads
// and writes, and how it sizes its heat-loss coefficient.
struct ModoDeposito {
  const char* texto;
  const orm::ClassInfo& (*clase)();
  std::size_t longitud;
  std::span<const filas::Columna> lectura;
  std::span<const filas::Columna> escritura;
  double (*uA)(const Model&);
};

namespace {

using DA = DepositoAcumulacionCampos;
using DV = VolumenDepositoCampos;
using DE = DepositoAcumulacionEstimadoCampos;

// The tank as a closed cylinder 1 m across: both ends plus the side of the height that holds the
// volume (litres), times the multiplier.
double areaCilindro(const Model& d) {
  const double pi = std::numbers::pi;
  const double altura = (d.at(DV::volumen) / 1000.0) / (pi * 0.25);
  return (2 * pi * 0.25 + 2 * pi * 0.5 * altura) * d.at(DV::multiplicador);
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

double uAConocido(const Model& d) { return core::num::pyRound(d.at(DepositoAcumulacionConocidoCampos::uAConocida), 1); }

// A tank without thickness is refused before its insulation is looked up: with no thickness there
// is no insulation to name.
double uAEstimado(const Model& d) {
  const double espesor = d.at(DE::espesorAislamiento);
  if (espesor == 0.0)
    throw core::UserDataError("No se puede calcular el UA del depósito de acumulación: el dato «" +
                              d.label(DE::espesorAislamiento) + "» es 0");
  const std::string tipo = d.at(DE::tipoAislamiento);
  const Aislamiento* a = nullptr;
  for (const Aislamiento& x : kAislamientos)
    if (tipo == x.nombre) {
      a = &x;
      break;
    }
  if (!a)
    throw core::UserDataError("El dato «" + d.label(DE::tipoAislamiento) + "» no es un aislamiento conocido: «" + tipo +
                              "»");
  return core::num::pyRound((a->lambda / espesor) * areaCilindro(d), 1);
}

// 2.1875 W/(m²·K) of cylinder surface.
double uADefecto(const Model& d) { return core::num::pyRound(2.1875 * areaCilindro(d), 1); }

const filas::Columna kLecturaConocido[] = {
    {2, &DA::temperaturaAlta, filas::kNumero},
    {3, &DA::temperaturaBaja, filas::kNumero},
    {4, &DepositoAcumulacionConocidoCampos::uAConocida, filas::kNumero},
};
const filas::Columna kEscrituraConocido[] = {
    {2, &DA::temperaturaAlta, kTextoS},
    {3, &DA::temperaturaBaja, kTextoS},
    {4, &DA::uA, kTextoS},
};
const filas::Columna kLecturaEstimado[] = {
    {1, &DV::volumen, filas::kNumero},         {2, &DA::temperaturaAlta, filas::kNumero},
    {3, &DA::temperaturaBaja, filas::kNumero}, {6, &DE::espesorAislamiento, filas::kNumero},
    {7, &DE::tipoAislamiento, kTexto},         {8, &DV::multiplicador, filas::kNumero},
};
const filas::Columna kEscrituraEstimado[] = {
    {1, &DV::volumen, kTextoS},
    {2, &DA::temperaturaAlta, kTextoS},
    {3, &DA::temperaturaBaja, kTextoS},
    {4, &DA::uA, kTextoS},
    {6, &DE::espesorAislamiento, kTextoS},
    {7, &DE::tipoAislamiento},
    {8, &DV::multiplicador, kTextoS},
};
// Only the default tank rounds the volume it reads.
const filas::Columna kLecturaDefecto[] = {
    {1, &DV::volumen, kNumero2},
    {2, &DA::temperaturaAlta, filas::kNumero},
    {3, &DA::temperaturaBaja, filas::kNumero},
    {6, &DV::multiplicador, filas::kNumero},
};
const filas::Columna kEscrituraDefecto[] = {
    {1, &DV::volumen, kTextoS}, {2, &DA::temperaturaAlta, kTextoS}, {3, &DA::temperaturaBaja, kTextoS},
    {4, &DA::uA, kTextoS},      {6, &DV::multiplicador, kTextoS},
};

constexpr std::size_t kPosicionModoDeposito = 5;

const ModoDeposito& modoDe(const Model& d, const ModoDeposito* modo) {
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

namespace depositos {

double uA(const Model& deposito, const ModoDeposito* modo) { return modoDe(deposito, modo).uA(deposito); }

Value exportar(const Model& deposito, const ModoDeposito* modo) {
  const ModoDeposito& m = modoDe(deposito, modo);
  if (!deposito.getDiccErrores().empty()) return sinDeposito();
  Value fila = filas::escribir(deposito, m.escritura, m.longitud, Value(""));
  fila.list()[0] = true;
  fila.list()[kPosicionModoDeposito] = m.texto;
  return enTextosHost(std::move(fila));
}

void importar(Model& deposito, const ModoDeposito* modo, const Value& fila) {
  const ModoDeposito& m = modoDe(deposito, modo);
  if (!fila.isNull() && !((fila.isList() || fila.isTuple()) && fila.items().empty()))
    deposito.set(DatosTarvoCampos::datosOriginalTarvo, fila);
  const std::string nombre = std::string("la fila de Tarvo del depósito de acumulación «") + m.texto + "»";
  const FilaLeida f{celdasDe(deposito.value(DatosTarvoCampos::datosOriginalTarvo), nombre), nombre};
  leerColumnas(deposito, f, m.lectura);
}

const orm::ClassInfo* claseDelModo(const Value& texto) {
  if (!texto.isText() && !texto.isBytes()) return nullptr;
  const std::string t = core::hostText(texto);
  for (const ModoDeposito* m : {&kDepositoDefecto, &kDepositoEstimado, &kDepositoConocido})
    if (t == m->texto) return &m->clase();
  return nullptr;
}

// The high temperature's own checks, then the low one's, then the order of the two: a low
// temperature out of range is reported on its own field only.
orm::Messages validadorTemperaturaAlta(const Model& d) {
  orm::Messages propios = d.getListaErroresDeDescriptor(DA::temperaturaAlta.name());
  if (!propios.empty()) return propios;
  if (!d.getListaErroresDeDescriptor(DA::temperaturaBaja.name()).empty()) return {};
  if (d.at(DA::temperaturaAlta) <= d.at(DA::temperaturaBaja))
    return {"La temperatura alta (ºC) debe ser superior a la temperatura baja (ºC)"};
  return {};
}

}  // namespace depositos

namespace {

// A covered service's efficiency is required and checked; an uncovered one is not looked at. The
// requirement holds for this one check: the shared declaration stays as declared.
orm::Messages validadorRendimiento(const Model& equipo, Servicio s) {
  if (!cubre(equipo, s)) return {};
  return equipo.getListaErroresDeDescriptor(de(s).rendConocido->name(), {{"required", true}});
}

orm::Messages validadorTipoRendimientoConstante(const Model& equipo) {
  const Value tipo = equipo.value(EquipoGeneracionCampos::tipo);
  if (tipo == Value("Equipo de Rendimiento Constante")) return {};
  return {"El tipo de generador (" + core::hostText(tipo) + ") no está bien definido."};
}

}  // namespace

Value combustiblesEquipoGeneracion() {
  return Value::makeList({"Gas Natural", "Gasóleo-C", "Electricidad", "GLP", "Carbón", "Biocarburante",
                          "Biomasa/Renovable", "BiomasaDens"});
}

void Instalacion::schema(ClassBuilder& b) {
  b.registry()
      .link(InstalacionCampos::proyecto, ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::instalaciones})
      .link(InstalacionCampos::medida, ForeignKey{.model = "MedidaMejoraInstalaciones",
                                                  .related_name = MedidaMejoraInstalacionesCampos::instalaciones})
      .field(InstalacionCampos::nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .link(InstalacionCampos::zona, ForeignKey{.model = "Zona", .related_name = ZonaCampos::instalaciones})
      .field(DatosTarvoCampos::datosOriginalTarvo, ListField{.required = false})
      .computed(InstalacionCampos::padre, [](const Model& r) { return Value(&instalaciones::padre(r)); })
      .computed(InstalacionCampos::proyectoPadre, [](const Model& r) { return Value(&instalaciones::padre(r)); })
      .computed(InstalacionCampos::resultados, &instalaciones::resultados)
      .computed(InstalacionCampos::nombreZona, &instalaciones::nombreZona);
  const orm::Computed<double>* consumos[] = {&InstalacionCampos::consumoACS, &InstalacionCampos::consumoCal,
                                             &InstalacionCampos::consumoRef};
  for (Servicio s : kServicios)
    b.computed(*consumos[static_cast<std::size_t>(s)],
               [s](const Model& r) { return orm::as<FamiliaInstalacion>(&r)->consumo(s); });
  b.attribute(InstalacionCampos::modoDefinicion);
}

void EquipoGeneracion::schema(ClassBuilder& b) {
  b.registry()
      .field(EquipoGeneracionCampos::servicioACS,
             BooleanField{.val = false, .verbose_name = "Cubre el servicio de ACS"})
      .field(EquipoGeneracionCampos::servicioCal,
             BooleanField{.val = false, .verbose_name = "Cubre el servicio de Calefacción"})
      .field(EquipoGeneracionCampos::servicioRef,
             BooleanField{.val = false, .verbose_name = "Cubre el servicio de Refrigeración"})
      .field(EquipoGeneracionCampos::supACS,
             FloatField{.val = 0.0, .verbose_name = "Superficie cubierta de ACS [m²]", .min = 0.0, .required = false})
      .field(EquipoGeneracionCampos::supCal,
             FloatField{
                 .val = 0.0, .verbose_name = "Superficie cubierta de calefacción [m²]", .min = 0.0, .required = false})
      .field(
          EquipoGeneracionCampos::supRef,
          FloatField{
              .val = 0.0, .verbose_name = "Superficie cubierta de refrigeración [m²]", .min = 0.0, .required = false})
      .field(EquipoGeneracionCampos::combustible, ChoiceField{.val = "Gas Natural",
                                                              .verbose_name = "Combustible",
                                                              .choices = combustiblesEquipoGeneracion(),
                                                              .required = true})
      .field(EquipoGeneracionCampos::tipo,
             ChoiceField{.verbose_name = "Tipo de generador", .choices = tiposGenerador(), .required = true})
      .computed(EquipoGeneracionCampos::tipoInstalacion,
                [](const Model& r) {
                  const auto codigo = codigoDeServicios(serviciosGenerador(r));
                  return codigo ? Value(std::string(*codigo)) : Value();
                })
      .computed(EquipoGeneracionCampos::superficieTotal,
                [](const Model& r) { return orm::as<FamiliaGenerador>(&r)->superficieTotal(); })
      .operations({"getServiciosCubiertosDesdeDatosOriginalTarvo", "getSuperficiesCubiertasDesdeDatosOriginalTarvo",
                   "getArrayCobertura", "getArrayRendimientosEstacionales", "importarDeTarvo",
                   "exportarAAplicacionTarvo"});
  using EG = EquipoGeneracionCampos;
  const orm::Computed<double>* porcentajes[] = {&EG::porcCubiertaACS, &EG::porcCubiertaCal, &EG::porcCubiertaRef};
  const orm::Computed<double>* globales[] = {&EG::porcCubiertaGlobalACS, &EG::porcCubiertaGlobalCal,
                                             &EG::porcCubiertaGlobalRef};
  for (Servicio s : kServicios) {
    const auto i = static_cast<std::size_t>(s);
    b.computed(*porcentajes[i], [s](const Model& r) { return orm::as<FamiliaGenerador>(&r)->porcCubierta(s); });
    b.computed(*globales[i], [s](const Model& r) { return orm::as<FamiliaGenerador>(&r)->porcCubiertaGlobal(s); });
  }
  b.related(EquipoGeneracionCampos::depositoAcumulacion);
}

void DepositoAcumulacion::schema(ClassBuilder& b) {
  b.registry()
      .link(DepositoAcumulacionCampos::equipoGeneracion,
            OneToOneField{.model = "EquipoGeneracion", .related_name = EquipoGeneracionCampos::depositoAcumulacion})
      .field(DepositoAcumulacionCampos::temperaturaBaja,
             FloatField{.val = 60.0,
                        .verbose_name = "Temperatura baja (ºC) de funcionamiento del depósito",
                        .min = 0.0,
                        .max = 1000.0,
                        .required = true})
      .field(DepositoAcumulacionCampos::temperaturaAlta,
             FloatField{.val = 80.0,
                        .verbose_name = "Temperatura alta (ºC) de funcionamiento del depósito",
                        .min = 0.0,
                        .max = 1000.0,
                        .required = true})
      .hook(DepositoAcumulacionCampos::temperaturaAlta, &depositos::validadorTemperaturaAlta)
      .computed(DepositoAcumulacionCampos::uA, [](const Model& r) { return orm::as<FamiliaDeposito>(&r)->uA(); });
  b.attribute(DatosTarvoCampos::datosOriginalTarvo);
}

// The known mode re-declares both working temperatures with its own defaults, above 0 ºC and at
// most 100 ºC; they replace the base's for this mode only.
void DepositoAcumulacionConocido::schema(ClassBuilder& b) {
  b.bases<DepositoAcumulacion>()
      .field(DepositoAcumulacionConocidoCampos::uAConocida,
             FloatField{.verbose_name = "Transmitancia térmica de la superficie [W/m²K] por metros "
                                        "cuadrados de superficie de envolvente",
                        .max = 100.0,
                        .minNoPuedeSerIgual = 0.0,
                        .required = true})
      .field(DepositoAcumulacionCampos::temperaturaAlta, FloatField{.val = 62.0,
                                                                    .verbose_name = "Temperatura alta de acumulación",
                                                                    .max = 100.0,
                                                                    .minNoPuedeSerIgual = 0.0,
                                                                    .required = true})
      .field(DepositoAcumulacionCampos::temperaturaBaja, FloatField{.val = 58.0,
                                                                    .verbose_name = "Temperatura baja de acumulación",
                                                                    .max = 100.0,
                                                                    .minNoPuedeSerIgual = 0.0,
                                                                    .required = true});
}

void DepositoAcumulacionEstimado::schema(ClassBuilder& b) {
  b.bases<DepositoAcumulacion>();
  volumenYMultiplicador(b);
  b.field(DepositoAcumulacionEstimadoCampos::espesorAislamiento,
          FloatField{.verbose_name = "Espesor del aislamiento (m)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(
          DepositoAcumulacionEstimadoCampos::tipoAislamiento,
          ChoiceField{.verbose_name = "Tipo de aislamiento", .choices = tiposAislamientoDeposito(), .required = true});
}

void DepositoAcumulacionDefecto::schema(ClassBuilder& b) {
  b.bases<DepositoAcumulacion>();
  volumenYMultiplicador(b);
}

void EquipoRendimientoConstante::schema(ClassBuilder& b) {
  b.bases<Instalacion, EquipoGeneracion>()
      .registry()
      .field(EquipoRendimientoConstanteCampos::rendACSConocido,
             FloatField{.verbose_name = "rendACSConocido", .min = 0.0, .required = false})
      .field(EquipoRendimientoConstanteCampos::rendCalConocido,
             FloatField{.verbose_name = "rendCalConocido", .min = 0.0, .required = false})
      // The label is the host's, truncated as it stands.
      .field(EquipoRendimientoConstanteCampos::rendRefConocido,
             FloatField{.verbose_name = "rendRefConocid", .min = 0.0, .required = false})
      .hook(EquipoGeneracionCampos::tipo, &validadorTipoRendimientoConstante)
      .operations({"importarDeTarvoDatosConcretos", "getDatosConcretosParaExportarAAplicacionTarvo"});
  using ERC = EquipoRendimientoConstanteCampos;
  const orm::Computed<core::Value>* rendimientos[] = {&ERC::rendEstACS, &ERC::rendEstCal, &ERC::rendEstRef};
  for (Servicio s : kServicios) {
    b.hook(*de(s).rendConocido, [s](const Model& r) { return validadorRendimiento(r, s); });
    b.computed(*rendimientos[static_cast<std::size_t>(s)],
               [s](const Model& r) { return orm::as<FamiliaGenerador>(&r)->rendEst(s); });
  }
}

void declareInstalacionesBase(Module& m) {
  m.declare<Instalacion>();
  m.declare<EquipoGeneracion>();
  m.declare<DepositoAcumulacion>();
  m.declare<DepositoAcumulacionConocido>();
  m.declare<DepositoAcumulacionEstimado>();
  m.declare<DepositoAcumulacionDefecto>();
  m.declare<EquipoRendimientoConstante>();
}

}  // namespace model
