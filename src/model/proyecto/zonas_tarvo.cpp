// Zones, subzones, shading patterns and shading polygons in and out of the host's zone objects and
// pattern and polygon rows.
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/envolvente.hpp"
#include "tarvo/host.hpp"

namespace model {

namespace {

constexpr std::string_view kPatron = "patrón de sombra";
constexpr std::string_view kPoligono = "polígono de sombra";

// The host pattern row: its name; position 1 holds the polygon rows and position 2 the shading
// percentages, which are computed anew on export.
const filas::Columna kFilaPatron[] = {{0, &PatronSombra::nombre}};
constexpr std::size_t kPosicionPoligonos = 1;
constexpr std::size_t kPosicionPorcentajes = 2;
constexpr std::size_t kLongitudFilaPatron = 3;

// The host polygon row: the four corners in order, each its azimuth and then its elevation, as
// real numbers.
const filas::Columna kFilaPoligono[] = {
    {0, &PoligonoSombra::acimut1, filas::kNumero}, {1, &PoligonoSombra::elevacion1, filas::kNumero},
    {2, &PoligonoSombra::acimut2, filas::kNumero}, {3, &PoligonoSombra::elevacion2, filas::kNumero},
    {4, &PoligonoSombra::acimut3, filas::kNumero}, {5, &PoligonoSombra::elevacion3, filas::kNumero},
    {6, &PoligonoSombra::acimut4, filas::kNumero}, {7, &PoligonoSombra::elevacion4, filas::kNumero},
};
constexpr std::size_t kLongitudFilaPoligono = 8;

// A host row or object not given: null, or an empty list.
bool ausente(const Value& v) { return v.isNull() || ((v.isList() || v.isTuple()) && v.items().empty()); }

// The host data an import reads: a new row or object given is kept as the record's source,
// otherwise the one kept before is read again. Zones, shadow patterns and their polygons each keep it.
template <class R>
Value datosOriginales(R& registro, const Value& datosOriginalTarvo) {
  if (!ausente(datosOriginalTarvo)) registro.set(R::datosOriginalTarvo, datosOriginalTarvo);
  Value guardados = registro.value(R::datosOriginalTarvo);
  if (guardados.isNull())
    throw core::InternalError(std::string(registro.className()) +
                              "::importarDeTarvo called without host data on a record that keeps none");
  return guardados;
}

// One of the three attributes the model reads of a host zone object.
const Value& atributoZona(const core::HostObject& zona, std::string_view atributo) {
  if (!zona.has(atributo))
    throw core::FileError("Una zona del proyecto de Tarvo no tiene el atributo «" + std::string(atributo) + "»");
  return zona.get(atributo);
}

// The first zone or subzone of the project with that name, compared as the characters the texts
// stand for: the project's import decodes the names of the zones it makes, while a root is named
// as the host gives it.
Zona* zonaDeNombre(const Proyecto& proyecto, const Value& nombre) {
  for (Zona* zona : proyecto.related(Proyecto::zonas))
    if (core::mismoValorHost(zona->value(Zona::nombre), nombre)) return zona;
  return nullptr;
}

// The host zone object of that name in the host zone list of the project's host arrays, or null.
Value zonaTarvoDeNombre(const Proyecto& proyecto, const Value& nombre) {
  const Value listado = proyecto.tarvo().listadoZonas();
  if (!listado.isList() && !listado.isTuple())
    throw core::FileError("La lista de zonas del proyecto de Tarvo no es una lista: " + core::toRepr(listado));
  for (const Value& z : listado.items())
    if (z.isObject() && z.object().has("nombre") && z.object().get("nombre") == nombre) return z;
  return Value();
}

}  // namespace

Value Zona::zonaOriginal(const Value& datosOriginalTarvo) {
  Value original = datosOriginales(*this, datosOriginalTarvo);
  if (!original.isObject())
    throw core::FileError("Una zona del proyecto de Tarvo no es un objeto de zona: " + core::toRepr(original));
  return original;
}

void Zona::nombreYSuperficie(const core::HostObject& original) {
  set(superficie, flotante(atributoZona(original, "superficie")));
  set(nombre, atributoZona(original, "nombre"));
}

void Zona::importarDeTarvo(const Value& datosOriginalTarvo) {
  filas::leerTodoONada(*this, [&] {
    const Value original = zonaOriginal(datosOriginalTarvo);
    nombreYSuperficie(original.object());
  });
}

core::ObjectPtr Zona::exportarAAplicacionTarvo() const { return exportarConRaiz(tarvo::kEdificioObjeto); }

core::ObjectPtr Zona::exportarConRaiz(const Value& raiz) const {
  core::ObjectPtr o = tarvo::host().nuevaZonaTarvo();
  o->set("nombre", value(nombre));
  const Value area = value(superficie);
  o->set("superficie",
         area.isNumber() && !area.isBool() ? Value(core::num::pyStr(area.asReal())) : Value(core::toText(area)));
  o->set("raiz", raiz);
  return o;
}

void Subzona::importarDeTarvo(const Value& datosOriginalTarvo) {
  // The roots made on the way go with the rest when the reading fails.
  filas::leerTodoONada(*this, [&] {
    std::vector<Value> cadena;
    importarDeTarvo(datosOriginalTarvo, cadena);
  });
}

void Subzona::importarDeTarvo(const Value& datosOriginalTarvo, std::vector<Value>& cadena) {
  const Value original = zonaOriginal(datosOriginalTarvo);
  const core::HostObject& o = original.object();
  const Value raiz = atributoZona(o, "raiz");
  Proyecto& delProyecto = at(proyecto);
  Zona* laRaiz = zonaDeNombre(delProyecto, raiz);
  if (!laRaiz) {
    cadena.push_back(atributoZona(o, "nombre"));
    for (const Value& n : cadena) {
      if (n == raiz) {
        std::string ciclo;
        for (const Value& c : cadena) ciclo += core::hostText(c) + " → ";
        throw core::ValueError("Las zonas raíz de las subzonas forman un ciclo: " + ciclo + core::hostText(raiz));
      }
    }
    const Value raizTarvo = zonaTarvoDeNombre(delProyecto, raiz);
    if (raizTarvo.isNull())
      throw core::ValueError("No se encuentra la zona raíz «" + core::hostText(raiz) + "» de la subzona «" +
                             core::hostText(cadena.back()) + "»");
    if (atributoZona(raizTarvo.object(), "raiz") == Value(tarvo::kEdificioObjeto)) {
      Zona* zona = orm::make<Zona>();
      zona->set(proyecto, &delProyecto);
      zona->importarDeTarvo(raizTarvo);
      laRaiz = zona;
    } else {
      Subzona* sub = orm::make<Subzona>();
      sub->set(proyecto, &delProyecto);
      sub->importarDeTarvo(raizTarvo, cadena);
      laRaiz = sub;
    }
    cadena.pop_back();
  }
  nombreYSuperficie(o);
  set(zonaRaiz, laRaiz);
}

core::ObjectPtr Subzona::exportarAAplicacionTarvo() const { return exportarConRaiz(at(zonaRaiz).value(nombre)); }

void PatronSombra::importarDeTarvo(const Value& datosOriginalTarvo) {
  // The polygons made go with the rest when the reading fails.
  filas::leerTodoONada(*this, [&] {
    const Value fila = datosOriginales(*this, datosOriginalTarvo);
    filas::leer(*this, fila, kFilaPatron, kPatron);
    const core::List& celdas = filas::celdas(fila, kPatron);
    if (celdas.size() <= kPosicionPoligonos)
      throw core::FileError("La fila de " + std::string(kPatron) + " del proyecto de Tarvo tiene " +
                            std::to_string(celdas.size()) + " posiciones y le falta la " +
                            std::to_string(kPosicionPoligonos) + " (sus polígonos)");
    const Value& poligonos = celdas[kPosicionPoligonos];
    if (!poligonos.isList() && !poligonos.isTuple())
      throw core::FileError("Los polígonos de la fila de " + std::string(kPatron) +
                            " del proyecto de Tarvo no son una lista: " + core::toRepr(poligonos));
    for (const Value& entrada : poligonos.items()) {
      PoligonoSombra* poligono = orm::make<PoligonoSombra>();
      poligono->set(PoligonoSombra::patronSombra, this);
      // An empty entry is a polygon row without positions, not a call without a row.
      if (ausente(entrada))
        filas::leer(*poligono, entrada, kFilaPoligono, kPoligono);
      else
        poligono->importarDeTarvo(entrada);
    }
  });
}

Value PatronSombra::listadoCoordenadasPoligonos() const {
  Value out = Value::makeList();
  for (const PoligonoSombra* p : related(poligonosSombra)) out.list().push_back(p->exportarAAplicacionTarvo());
  return out;
}

Value PatronSombra::arrayPorcentajesSombra() const {
  return tarvo::host().calculoPorcentajesSombras(listadoCoordenadasPoligonos(),
                                                 at(proyecto).value(Proyecto::provincia));
}

Value PatronSombra::exportarAAplicacionTarvo() const {
  Value fila = filas::escribir(*this, kFilaPatron, kLongitudFilaPatron);
  fila.list()[kPosicionPoligonos] = listadoCoordenadasPoligonos();
  fila.list()[kPosicionPorcentajes] = arrayPorcentajesSombra();
  return fila;
}

void PoligonoSombra::importarDeTarvo(const Value& datosOriginalTarvo) {
  filas::leerTodoONada(
      *this, [&] { filas::leer(*this, datosOriginales(*this, datosOriginalTarvo), kFilaPoligono, kPoligono); });
}

Value PoligonoSombra::exportarAAplicacionTarvo() const {
  return filas::escribir(*this, kFilaPoligono, kLongitudFilaPoligono);
}

}  // namespace model
