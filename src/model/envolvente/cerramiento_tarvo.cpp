// The opaque element's host envelope row, both ways, and its replacement by a known-mode twin.
#include <algorithm>
#include <string>
#include <vector>

#include "core/diagnostics.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"

namespace model::cerramientos {
namespace {

using C = Cerramiento;

constexpr std::string_view kFila = filas::kFilaEnvolvente;
constexpr std::size_t kLongitudFila = 15;
constexpr std::size_t kDatosConcretos = 9;
constexpr std::size_t kPosicionU = 3;
constexpr std::size_t kPosicionMasa = 4;
constexpr std::size_t kPosicionSistema = 6;
constexpr std::string_view kSinPatron = "Sin patrón";
// The host composition's attributes, as the host names them.
constexpr std::string_view kNombreComposicion = "nombre";
constexpr std::string_view kTransmitanciaComposicion = "transmitancia";
// The two surface resistances together, m²K/W, whatever the element: what the host adds to a
// composition's U when it writes the element's.
constexpr double kResistenciasSuperficiales = 0.17;

Value cp1252(const Value& v) { return v.isText() ? Value::bytes(core::encodeCp1252(v.text())) : v; }
// "%0.2f".
Value dosDecimales(const Value& v) { return v.isNull() ? v : Value(core::num::fixed(v.asReal(), 2)); }
Value redondeo2(const Value& v) { return v.isNull() ? v : Value(core::num::pyRound(v.asReal(), 2)); }
// "%s" of a real, or the empty text when there is none.
Value textoOVacio(const Value& v) { return v.isNull() ? Value("") : Value(core::num::pyStr(v.asReal())); }
Value nombrePatron(const Value& v) {
  return v.isNull() ? Value(kSinPatron) : static_cast<const Model*>(v.record())->value(PatronSombra::nombre);
}

// The shared row, position by position; 5 and 6 are empty texts for the families, 9 is the class's
// own list.
const filas::Columna kFilaCerramiento[] = {
    {0, &C::nombre},
    {1, &C::tipo, {nullptr, &cp1252}},
    {2, &C::superficie, {nullptr, &dosDecimales}},
    {kPosicionU, &C::U, {nullptr, &redondeo2}},
    {kPosicionMasa, &C::masaM2},
    {7, &C::patronSombra, {nullptr, &nombrePatron}},
    {8, &C::modoDefinicionU},
    {10, &C::longitud, {nullptr, &textoOVacio}},
    {11, &C::altura, {nullptr, &textoOVacio}},
    {12, &C::multiplicador, {nullptr, &textoOVacio}},
    {13, &C::nombreZona},
    {14, &C::enContactoCon, {nullptr, &cp1252}},
};

// A host number, or no value for an empty text (a value the host row leaves blank).
Value numeroOVacio(const Value& v) {
  if (v.isNull() || ((v.isText() || v.isBytes()) && core::hostText(v).empty())) return Value();
  return flotante(v);
}

// The cell `n` places from the end (1 is the last).
const Value& desdeElFinal(const core::List& fila, std::size_t n, std::string_view que) {
  return filas::celdaDesdeElFinal(fila, n, kFila, que);
}

// U of a construction with its surface resistances; a zero U is the user's data at fault.
double conResistencias(double U, const Value& nombre) {
  if (U == 0.0)
    throw core::UserDataError("La transmitancia del sistema constructivo «" + core::hostText(nombre) + "» es nula");
  return 1.0 / (1.0 / U + kResistenciasSuperficiales);
}

// The element passes to given values: the U and mass of its row.
void aValoresDados(Cerramiento& r, const core::List& fila) {
  r.set(C::definidoPorCapas, false);
  r.set(Cerramiento::uConocida, numeroOVacio(filas::celda(fila, kPosicionU, kFila, r.label(Cerramiento::uConocida))));
  r.set(Cerramiento::masaM2Conocida,
        numeroOVacio(filas::celda(fila, kPosicionMasa, kFila, r.label(Cerramiento::masaM2Conocida))));
}

}  // namespace

void importarDeTarvo(Cerramiento& r, const Value& datosOriginalTarvo) {
  if (!filas::vacia(datosOriginalTarvo)) r.set(Cerramiento::datosOriginalTarvo, datosOriginalTarvo);
  const Value fila = r.value(Cerramiento::datosOriginalTarvo);
  const core::List& c = filas::celdas(fila, kFila);
  r.set(C::nombre, filas::celda(c, 0, kFila, r.label(C::nombre)));
  const Value superficie = filas::celda(c, 2, kFila, r.label(C::superficie));
  Proyecto* proyecto = r.parent(C::proyecto);
  const Value patron = convierteAUnicode(filas::celda(c, 7, kFila, r.label(C::patronSombra)));
  if (patron != Value(kSinPatron)) {
    Model* encontrado = orm::objects<PatronSombra>().get(
        {orm::arg(PatronSombra::nombre, patron), orm::arg(PatronSombra::proyecto, static_cast<Model*>(proyecto))});
    r.set(C::patronSombra, Value(encontrado));
  }
  // The dimensions are read after the class's part, which may make records (a construction and its
  // materials): their texts are checked first, so that an unreadable one leaves nothing made.
  r.compruebaDimensiones(desdeElFinal(c, 5, r.label(C::longitud)), desdeElFinal(c, 4, r.label(C::altura)),
                         desdeElFinal(c, 3, r.label(C::multiplicador)), superficie);
  r.importarDeTarvoDatosConcretos(fila);
  filas::leer(r, fila, r.columnasFilaTarvo(), kFila);
  r.importarDimensiones(desdeElFinal(c, 5, r.label(C::longitud)), desdeElFinal(c, 4, r.label(C::altura)),
                        desdeElFinal(c, 3, r.label(C::multiplicador)), superficie);
  const Value zona = convierteAUnicode(desdeElFinal(c, 2, r.label(C::zona)));
  // An element of an improvement set holds no project; the set's project is not reached from here.
  if (proyecto) r.set(C::zona, Value(proyecto->getZona(zona)));
}

void importarDeTarvoConocido(Cerramiento& r, const Value& datosOriginalTarvo, const ColaConocido& cola) {
  const core::List& c = filas::celdas(datosOriginalTarvo, kFila);
  const core::List& datos = filas::celdas(filas::celda(c, kDatosConcretos, kFila, "datosConcretos"), kFila);
  const std::size_t p = cola.posicionDados;
  const Value& dados = filas::celda(datos, p, kFila, "datosConcretos");
  const bool porCapas = !dados.truthy();
  r.set(C::definidoPorCapas, porCapas);
  if (!porCapas) {
    const std::size_t u = cola.posicionU;
    r.set(Cerramiento::uConocida, numeroOVacio(filas::celda(datos, u, kFila, r.label(Cerramiento::uConocida))));
    r.set(Cerramiento::masaM2Conocida,
          numeroOVacio(filas::celda(datos, u + 1, kFila, r.label(Cerramiento::masaM2Conocida))));
    return;
  }
  const Value nombre =
      convierteAUnicode(filas::celda(c, kPosicionSistema, kFila, r.label(Cerramiento::sistemaConstructivo)));
  Proyecto* proyecto = r.parent(C::proyecto);
  const Value& posicionU = filas::celda(c, kPosicionU, kFila, r.label(C::U));
  // An empty position 3 means the host gave no U to check the construction against.
  const bool conU = cola.compruebaU && !numeroOVacio(posicionU).isNull() && posicionU.truthy();
  Model* existente =
      orm::objects<SistemaConstructivo>().get({orm::arg(SistemaConstructivo::nombre, nombre),
                                               orm::arg(SistemaConstructivo::proyecto, static_cast<Model*>(proyecto))});
  if (auto* sistema = static_cast<SistemaConstructivo*>(existente)) {
    r.set(Cerramiento::sistemaConstructivo, Value(existente));
    if (!conU) return;
    const double Uc = conResistencias(sistema->U(), nombre);
    // The construction stands when both agree at 2 decimals.
    if (core::num::pyRound(Uc, 2) != core::num::pyRound(flotante(posicionU), 2)) {
      aValoresDados(r, c);
      r.set(Cerramiento::sistemaConstructivo, Value());
    }
    return;
  }
  const Value listado = proyecto ? proyecto->tarvo().value(Tarvo::listadoComposicionesCerramientos) : Value();
  for (const Value& composicion : listado.isList() ? listado.items() : core::List{}) {
    if (!composicion.isObject() || !composicion.object().has(kNombreComposicion)) continue;
    if (convierteAUnicode(composicion.object().get(kNombreComposicion)) != nombre) continue;
    if (conU) {
      // A composition matches at 1 decimal.
      const double Uc = conResistencias(flotante(composicion.object().get(kTransmitanciaComposicion)), nombre);
      if (core::num::pyRound(Uc, 1) != core::num::pyRound(flotante(posicionU), 1)) continue;
    }
    // Layers past the fourteenth cannot be held: the construction says so, and the import goes on.
    std::vector<std::string> avisos;
    SistemaConstructivo* sistema = construirDesdeTarvo(composicion, proyecto, avisos);
    for (const std::string& aviso : avisos) core::reportDiagnostic(aviso);
    r.set(Cerramiento::sistemaConstructivo, Value(static_cast<Model*>(sistema)));
    return;
  }
  aValoresDados(r, c);
}

Value exportarAAplicacionTarvo(const Cerramiento& r) {
  Value fila = filas::escribir(r, kFilaCerramiento, kLongitudFila, Value(""));
  fila.list()[kDatosConcretos] = r.getDatosConcretosParaExportarAAplicacionTarvo();
  // The family's own cells go over the shared ones.
  for (const filas::Columna& col : r.columnasFilaTarvo()) {
    const Value v = r.value(*col.miembro);
    fila.list().at(col.posicion) = col.conversion.escribir ? col.conversion.escribir(v) : v;
  }
  return fila;
}

Value exportarAAplicacionTarvoConocido(const Cerramiento& r) {
  Value fila = exportarAAplicacionTarvo(r);
  if (r.value(C::definidoPorCapas).truthy()) {
    const SistemaConstructivo& sistema = r.at(Cerramiento::sistemaConstructivo);
    fila.list()[kPosicionSistema] = sistema.value(SistemaConstructivo::nombre);
    sistema.exportarAAplicacionTarvo();
  }
  return fila;
}

Value datosConcretosConocido(const Cerramiento& r) {
  if (r.value(C::definidoPorCapas).truthy()) return Value::makeList({false, "", ""});
  // The mass the element reports: the fallback of its kind when none was given.
  const std::optional<double> masa = masaConocida(r);
  return Value::makeList(
      {true, textoOVacio(r.value(Cerramiento::uConocida)), textoOVacio(masa ? Value(*masa) : Value())});
}

}  // namespace model::cerramientos

namespace model {

using C = Cerramiento;

Cerramiento* Cerramiento::convertirACerramientoConocido() {
  Cerramiento& r = *this;
  const orm::ClassInfo* clase = claseConocida();
  if (!clase) return nullptr;
  Model* gemelo = clase->construct();
  try {
    // Every class the entries name as a twin is of the family.
    Cerramiento* nuevo = static_cast<Cerramiento*>(gemelo);
    convertirACerramientoConocidoDatosConcretos(*nuevo);
    gemelo->set(C::proyecto, r.value(C::proyecto));
    // The openings are copied first, and their solar protections handed over and the originals
    // removed only once every copy is made.
    std::vector<Hueco*> huecos;
    if (r.holds(C::huecos))
      for (Hueco* h : r.related(C::huecos)) huecos.push_back(h);
    // A copy of an opening is an opening.
    std::vector<Hueco*> copias;
    for (Hueco* hueco : huecos)
      copias.push_back(static_cast<Hueco*>(hueco->duplicar({orm::arg(Hueco::cerramiento, gemelo)})));
    for (std::size_t k = 0; k < huecos.size(); ++k) huecos[k]->pasaProtecciones(*copias[k]);
    for (Hueco* hueco : huecos) hueco->delete_();
    r.delete_();
    return nuevo;
  } catch (...) {
    // Everything the conversion made hangs on the twin: deleting it removes the copies too.
    gemelo->delete_();
    throw;
  }
}

void Cerramiento::copiaDatosComunesAlGemelo(Cerramiento& nuevo) const {
  const Cerramiento& r = *this;
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{
           &C::nombre, &C::superficie, &C::patronSombra, &C::longitud, &C::altura, &C::multiplicador, &C::zona})
    nuevo.set(*h, r.value(*h));
  const PropiedadesTermicas p = calculoPropiedadesTermicas();
  nuevo.set(C::uConocida, p.U ? Value(core::num::pyRound(*p.U, 2)) : Value());
  nuevo.set(C::masaM2Conocida, p.masaM2 ? Value(core::num::pyRound(*p.masaM2, 2)) : Value());
  if (r.holds(C::orientacion)) nuevo.set(C::orientacion, r.value(C::orientacion));
  if (r.holds(C::puentesTermicos)) {
    Value proyecto = r.value(C::proyecto);
    for (PuenteTermico* puente : r.related(C::puentesTermicos))
      puente->duplicar({orm::arg(PuenteTermico::cerramiento, &nuevo), orm::arg(PuenteTermico::proyecto, proyecto)});
  }
}

}  // namespace model

namespace model::cerramientos {

const core::List& colaFilaTarvo(const Value& fila) {
  constexpr std::string_view kFila = filas::kFilaEnvolvente;
  constexpr std::size_t kDatosConcretos = 9;
  const core::List& c = filas::celdas(fila, kFila);
  return filas::celdas(filas::celda(c, kDatosConcretos, kFila, "datosConcretos"), kFila);
}

bool celdaVacia(const Value& v) { return v.isNull() || ((v.isText() || v.isBytes()) && core::hostText(v).empty()); }

Value oNulo(const Value& v) { return celdaVacia(v) ? Value() : v; }

Value textoNumero(const Value& v) {
  if (v.isNull()) return Value("");
  if (v.isInt()) return Value(core::num::pyStr(v.asInt()));
  if (v.isNumber()) return Value(core::num::pyStr(v.asReal()));
  return v;
}

}  // namespace model::cerramientos

namespace model {

IndiceCerramientos::IndiceCerramientos(Model* proyecto) : proyecto_(proyecto) {
  const orm::Records elementos = orm::objects<Cerramiento>().filter({orm::arg(Cerramiento::proyecto, Value(proyecto))});
  todos_.assign(elementos->begin(), elementos->end());
  for (Model* r : *elementos) {
    const Value nombre = r->value(Cerramiento::nombre);
    if (nombre.isText())
      porNombre_[nombre.text()].push_back(r);
    else
      otros_.push_back(r);
  }
}

Model* IndiceCerramientos::get(const Value& nombre) const {
  // The registry's own comparison: byte texts are the host's code page, the records hold text.
  const Value buscado =
      nombre.isBytes() ? Value(core::decodeCp1252(nombre.bytesData(), core::OnError::Ignore)) : nombre;
  if (!buscado.isText())
    return orm::objects<Cerramiento>().get(
        {orm::arg(Cerramiento::proyecto, Value(proyecto_)), orm::arg(Cerramiento::nombre, buscado)});
  std::vector<Model*> hallados;
  if (auto it = porNombre_.find(buscado.text()); it != porNombre_.end()) hallados = it->second;
  for (Model* r : otros_)
    if (r->value(Cerramiento::nombre) == buscado) hallados.push_back(r);
  if (hallados.size() > 1) throw variosDeUnNombre(core::hostText(buscado), hallados);
  return hallados.empty() ? nullptr : hallados.front();
}

core::UserDataError IndiceCerramientos::variosDeUnNombre(const std::string& nombre,
                                                         const std::vector<Model*>& hallados) const {
  // Each told by its place in the project's list of opaque elements, as the host lists them, and
  // its kind: their name is what they share.
  std::string cuales;
  for (std::size_t i = 0; i < hallados.size(); ++i) {
    const auto donde = std::find(todos_.begin(), todos_.end(), hallados[i]);
    const Value tipo = hallados[i]->value(Cerramiento::tipo);
    cuales += (i == 0                     ? "el "
               : i + 1 == hallados.size() ? " y el "
                                          : ", el ") +
              std::to_string(donde - todos_.begin() + 1) + ".º" +
              (tipo.isText() || tipo.isBytes() ? " (" + core::hostText(tipo) + ")" : std::string());
  }
  return core::UserDataError("Se han encontrado múltiples objetos: el nombre «" + nombre + "» lo llevan " +
                             std::to_string(hallados.size()) + " cerramientos del proyecto, " + cuales +
                             " de su lista, y no se sabe de cuál se habla; dé a cada cerramiento un nombre distinto");
}

}  // namespace model
