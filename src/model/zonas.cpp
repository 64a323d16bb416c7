// Zones, subzones, shading patterns and shading polygons: declarations and their exchange with the
// host's zone objects and pattern rows.
#include "model/zonas.hpp"

#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/cerramiento.hpp"
#include "model/declarations.hpp"
#include "model/documentos_intercambio.hpp"
#include "model/filas_tarvo.hpp"
#include "model/funciones.hpp"
#include "model/huecos.hpp"
#include "model/proyecto.hpp"
#include "model/tarvo.hpp"
#include "tarvo/envolvente.hpp"
#include "tarvo/host.hpp"

namespace model {

using namespace orm;

void Zona::schema(ClassBuilder& b) {
  // `superficie` is the zone's floor area, m²; it is checked against its subzones' areas.
  b.registry()
      .field(ZonaCampos::nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .field(ZonaCampos::superficie, FloatField{.verbose_name = "Superficie (m²)", .required = true})
      .link(ZonaCampos::proyecto, ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::zonas})
      .hook(ZonaCampos::superficie, zonas::validadorSuperficie);
  b.related(ZonaCampos::subzonas);
  b.related(ZonaCampos::cerramientos);
  b.related(ZonaCampos::instalaciones);
  b.attribute(DatosTarvoCampos::datosOriginalTarvo);
}

void Subzona::schema(ClassBuilder& b) {
  b.bases<Zona>().registry().link(SubzonaCampos::zonaRaiz,
                                  ForeignKey{.model = "Zona", .related_name = ZonaCampos::subzonas});
}

void PatronSombra::schema(ClassBuilder& b) {
  b.registry()
      .link(PatronSombraCampos::proyecto,
            ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::patronesSombra, .required = true})
      .field(PatronSombraCampos::nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .field(DatosTarvoCampos::datosOriginalTarvo, ListField{.required = false})
      .computed(PatronSombraCampos::listadoCoordenadasPoligonos, zonas::listadoCoordenadasPoligonos)
      .computed(PatronSombraCampos::arrayPorcentajesSombra, zonas::arrayPorcentajesSombra);
  b.related(PatronSombraCampos::poligonosSombra);
  b.related(PatronSombraCampos::cerramientos);
  b.related(PatronSombraCampos::huecos);
}

void PoligonoSombra::schema(ClassBuilder& b) {
  b.registry()
      .link(PoligonoSombraCampos::patronSombra,
            ForeignKey{.model = "PatronSombra", .related_name = PatronSombraCampos::poligonosSombra, .required = true})
      .field(DatosTarvoCampos::datosOriginalTarvo, ListField{.required = false});
  // Corners in degrees: azimuth from -180 to 180, elevation above the horizon from 0 to 90, bounds
  // included.
  for (int n = 1; n <= 4; ++n) {
    const std::string i = std::to_string(n);
    const auto k = static_cast<std::size_t>(n - 1);
    b.field(*acimuts[k], FloatField{.verbose_name = "Acimut" + i, .min = -180.0, .max = 180.0, .required = true});
    b.field(*elevaciones[k], FloatField{.verbose_name = "Elevacion" + i, .min = 0.0, .max = 90.0, .required = true});
  }
}

void declareZonas(Module& m) {
  m.declare<Zona>();
  m.declare<Subzona>();
  m.declare<PatronSombra>();
  m.declare<PoligonoSombra>();
}

namespace zonas {
namespace {

using core::xml::Element;

constexpr std::string_view kPatron = "patrón de sombra";
constexpr std::string_view kPoligono = "polígono de sombra";

// The host pattern row: its name; position 1 holds the polygon rows and position 2 the shading
// percentages, which are computed anew on export.
const filas::Columna kFilaPatron[] = {{0, &PatronSombraCampos::nombre}};
constexpr std::size_t kPosicionPoligonos = 1;
constexpr std::size_t kPosicionPorcentajes = 2;
constexpr std::size_t kLongitudFilaPatron = 3;

// The host polygon row: the four corners in order, each its azimuth and then its elevation, as
// real numbers.
const filas::Columna kFilaPoligono[] = {
    {0, &PoligonoSombraCampos::acimut1, filas::kNumero}, {1, &PoligonoSombraCampos::elevacion1, filas::kNumero},
    {2, &PoligonoSombraCampos::acimut2, filas::kNumero}, {3, &PoligonoSombraCampos::elevacion2, filas::kNumero},
    {4, &PoligonoSombraCampos::acimut3, filas::kNumero}, {5, &PoligonoSombraCampos::elevacion3, filas::kNumero},
    {6, &PoligonoSombraCampos::acimut4, filas::kNumero}, {7, &PoligonoSombraCampos::elevacion4, filas::kNumero},
};
constexpr std::size_t kLongitudFilaPoligono = 8;

// A host row or object not given: null, or an empty list.
bool ausente(const Value& v) { return v.isNull() || ((v.isList() || v.isTuple()) && v.items().empty()); }

// The host data an import reads: a new row or object given is kept as the record's source,
// otherwise the one kept before is read again.
Value datosOriginales(Model& registro, const Value& datosOriginalTarvo) {
  if (!ausente(datosOriginalTarvo)) registro.set(DatosTarvoCampos::datosOriginalTarvo, datosOriginalTarvo);
  Value guardados = registro.value(DatosTarvoCampos::datosOriginalTarvo);
  if (guardados.isNull())
    throw core::InternalError(std::string(registro.className()) +
                              "::importarDeTarvo called without host data on a record that keeps none");
  return guardados;
}

// The host zone object a zone is imported from.
Value zonaOriginal(Model& zona, const Value& datosOriginalTarvo) {
  Value original = datosOriginales(zona, datosOriginalTarvo);
  if (!original.isObject())
    throw core::FileError("Una zona del proyecto de Tarvo no es un objeto de zona: " + core::toRepr(original));
  return original;
}

// One of the three attributes the model reads of a host zone object.
const Value& atributoZona(const core::HostObject& zona, std::string_view atributo) {
  if (!zona.has(atributo))
    throw core::FileError("Una zona del proyecto de Tarvo no tiene el atributo «" + std::string(atributo) + "»");
  return zona.get(atributo);
}

void nombreYSuperficie(Model& zona, const core::HostObject& original) {
  zona.set(ZonaCampos::superficie, flotante(atributoZona(original, "superficie")));
  zona.set(ZonaCampos::nombre, atributoZona(original, "nombre"));
}

// The first zone or subzone of the project with that name, compared exactly.
Model* zonaDeNombre(const Proyecto& proyecto, const Value& nombre) {
  for (auto* z : proyecto.related(ProyectoCampos::zonas)) {
    Model* zona = orm::recordOf(z);
    if (zona->value(ZonaCampos::nombre) == nombre) return zona;
  }
  return nullptr;
}

// The host zone object of that name in the host zone list of the project's host arrays, or null.
Value zonaTarvoDeNombre(const Proyecto& proyecto, const Value& nombre) {
  const Model& registroTarvo = proyecto.at(ProyectoCampos::tarvo);
  const Value listado = dynamic_cast<const Tarvo&>(registroTarvo).listadoZonas();
  if (!listado.isList() && !listado.isTuple())
    throw core::FileError("La lista de zonas del proyecto de Tarvo no es una lista: " + core::toRepr(listado));
  for (const Value& z : listado.items())
    if (z.isObject() && z.object().has("nombre") && z.object().get("nombre") == nombre) return z;
  return Value();
}

// `cadena` holds the names of the subzones whose roots are being looked for, the first one first:
// a root among them means the host list's roots go round in a circle.
void importarSubzona(Model& subzona, const Value& datosOriginalTarvo, std::vector<Value>& cadena) {
  const Value original = zonaOriginal(subzona, datosOriginalTarvo);
  const core::HostObject& o = original.object();
  const Value raiz = atributoZona(o, "raiz");
  Proyecto& proyecto = subzona.at(ZonaCampos::proyecto);
  Model* zonaRaiz = zonaDeNombre(proyecto, raiz);
  if (!zonaRaiz) {
    cadena.push_back(atributoZona(o, "nombre"));
    for (const Value& nombre : cadena) {
      if (nombre == raiz) {
        std::string ciclo;
        for (const Value& n : cadena) ciclo += core::hostText(n) + " → ";
        throw core::ValueError("Las zonas raíz de las subzonas forman un ciclo: " + ciclo + core::hostText(raiz));
      }
    }
    const Value raizTarvo = zonaTarvoDeNombre(proyecto, raiz);
    if (raizTarvo.isNull())
      throw core::ValueError("No se encuentra la zona raíz «" + core::hostText(raiz) + "» de la subzona «" +
                             core::hostText(cadena.back()) + "»");
    if (atributoZona(raizTarvo.object(), "raiz") == Value(tarvo::kEdificioObjeto)) {
      auto* zona = orm::make<Zona>();
      zona->set(ZonaCampos::proyecto, &proyecto);
      zona->importarDeTarvo(raizTarvo);
      zonaRaiz = zona;
    } else {
      auto* sub = orm::make<Subzona>();
      sub->set(ZonaCampos::proyecto, &proyecto);
      importarSubzona(*sub, raizTarvo, cadena);
      zonaRaiz = sub;
    }
    cadena.pop_back();
  }
  nombreYSuperficie(subzona, o);
  subzona.set(SubzonaCampos::zonaRaiz, Value(zonaRaiz));
}

}  // namespace

void importarZona(Model& zona, const Value& datosOriginalTarvo) {
  const Value original = zonaOriginal(zona, datosOriginalTarvo);
  nombreYSuperficie(zona, original.object());
}

void importarSubzona(Model& subzona, const Value& datosOriginalTarvo) {
  std::vector<Value> cadena;
  importarSubzona(subzona, datosOriginalTarvo, cadena);
}

core::ObjectPtr exportarZona(const Model& zona, const Value& raiz) {
  core::ObjectPtr o = tarvo::host().nuevaZonaTarvo();
  o->set("nombre", zona.value(ZonaCampos::nombre));
  const Value superficie = zona.value(ZonaCampos::superficie);
  o->set("superficie", superficie.isNumber() && !superficie.isBool() ? Value(core::num::pyStr(superficie.asReal()))
                                                                     : Value(core::toText(superficie)));
  o->set("raiz", raiz);
  return o;
}

Messages validadorSuperficie(const Model& zona) {
  Messages propios = zona.getListaErroresDeDescriptor(ZonaCampos::superficie.name(), {{"required", true}});
  if (!propios.empty()) return propios;
  const std::vector<Subzona*> subzonas = zona.related(ZonaCampos::subzonas);
  if (subzonas.empty()) return Messages{};
  const std::string nombreZona = core::hostText(zona.value(ZonaCampos::nombre));
  double suma = 0.0;
  for (const Subzona* s : subzonas) {
    const Value superficie = s->value(ZonaCampos::superficie);
    if (!superficie.isNumber())
      return Messages{"No se puede calcular la suma de superficies de las subzonas pertenecientes a " + nombreZona};
    suma += superficie.asReal();
  }
  if (suma > zona.at(ZonaCampos::superficie))
    return Messages{"La suma de las superficies de las subzonas supera la superficie de la zona " + nombreZona};
  return Messages{};
}

void importarPatron(Model& patron, const Value& datosOriginalTarvo) {
  const Value fila = datosOriginales(patron, datosOriginalTarvo);
  filas::leer(patron, fila, kFilaPatron, kPatron);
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
    auto* poligono = orm::make<PoligonoSombra>();
    poligono->set(PoligonoSombraCampos::patronSombra, Value(&patron));
    // An empty entry is a polygon row without positions, not a call without a row.
    if (ausente(entrada))
      filas::leer(*poligono, entrada, kFilaPoligono, kPoligono);
    else
      poligono->importarDeTarvo(entrada);
  }
}

Value listadoCoordenadasPoligonos(const Model& patron) {
  Value out = Value::makeList();
  for (const PoligonoSombra* p : patron.related(PatronSombraCampos::poligonosSombra))
    out.list().push_back(exportarPoligono(*p));
  return out;
}

Value arrayPorcentajesSombra(const Model& patron) {
  const Proyecto& proyecto = patron.at(PatronSombraCampos::proyecto);
  return tarvo::host().calculoPorcentajesSombras(listadoCoordenadasPoligonos(patron),
                                                 proyecto.value(ProyectoCampos::provincia));
}

Value exportarPatron(const Model& patron) {
  Value fila = filas::escribir(patron, kFilaPatron, kLongitudFilaPatron);
  fila.list()[kPosicionPoligonos] = listadoCoordenadasPoligonos(patron);
  fila.list()[kPosicionPorcentajes] = arrayPorcentajesSombra(patron);
  return fila;
}

void importarPoligono(Model& poligono, const Value& datosOriginalTarvo) {
  filas::leer(poligono, datosOriginales(poligono, datosOriginalTarvo), kFilaPoligono, kPoligono);
}

Value exportarPoligono(const Model& poligono) {
  return filas::escribir(poligono, kFilaPoligono, kLongitudFilaPoligono);
}

namespace {

// A value as document text: host byte texts are cp1252, numbers take the general number form.
std::string textoDocumento(const Value& v) {
  if (v.isInt()) return core::num::pyStr(v.asReal());
  return core::hostText(v);
}

// No design temperature is kept for a zone: the heating set point of the rating is written.
constexpr const char* kTemperaturaDisenoCalefaccion = "20.0";

// The children of a `ShadowPolygon`, in the order of the polygon's coordinates.
constexpr const char* kCoordenadasXML[] = {"Acimut1", "Elevacion1", "Acimut2", "Elevacion2",
                                           "Acimut3", "Elevacion3", "Acimut4", "Elevacion4"};

}  // namespace

std::string idEspacioGbXML(const Model& zona) { return textoDocumento(zona.value(ZonaCampos::nombre)); }

void exportarZonaAGbXML(const Model& zona, Element& elementoPadre, bool interno) {
  const std::string idZona = "Tz__Floor" + std::to_string(zona.id());
  const std::string nombre = textoDocumento(zona.value(ZonaCampos::nombre));
  if (!interno) {
    Element& z = elementoPadre.append("Zone", {{"id", idZona}});
    z.append("Name").setText("TZ: " + nombre);
    z.append("DesignHeatT", {{"unit", "C"}}).setText(kTemperaturaDisenoCalefaccion);
    return;
  }
  // m² times m: the volume in m³.
  const double superficie = zona.at(ZonaCampos::superficie);
  const double volumen = superficie * zona.at(ZonaCampos::proyecto).at(ProyectoCampos::alturaMediaLibre);
  Element& space = elementoPadre.append("Space", {{"id", idEspacioGbXML(zona)}, {"zoneIdRef", idZona}});
  space.append("Name").setText(nombre);
  space.append("Area").setText(core::num::pyStr(superficie));
  space.append("Volume").setText(core::num::pyStr(volumen));
}

void importarZonaDesdeQuentaATarvo(Model& zona, const Element& elemento) {
  const auto ns = kNamespaceGbXML;
  zona.set(ZonaCampos::nombre, documentos::hijoObligatorio(elemento, ns, "Name").text());
  zona.set(ZonaCampos::superficie, documentos::numero(documentos::hijoObligatorio(elemento, ns, "Area")));
}

void exportarPatronAXML(const Model& patron, Element& elementoPadre) {
  Element& e = elementoPadre.append("ShadowPattern", {{"id", "ShadowPattern" + std::to_string(patron.id())}});
  e.append("Name").setText(textoDocumento(patron.value(PatronSombraCampos::nombre)));
  for (const FamiliaCerramiento* c : patron.related(PatronSombraCampos::cerramientos))
    e.append("AdjacentSurfaceId", {{"surfaceIdRef", "Surface_" + std::to_string(orm::recordOf(c)->id())}});
  for (const FamiliaHueco* h : patron.related(PatronSombraCampos::huecos))
    e.append("AdjacentWindowId", {{"windowIdRef", "Window_" + std::to_string(orm::recordOf(h)->id())}});
  for (const PoligonoSombra* p : patron.related(PatronSombraCampos::poligonosSombra)) exportarPoligonoAXML(*p, e);
}

void exportarPoligonoAXML(const Model& poligono, Element& elementoPadre) {
  Element& e = elementoPadre.append("ShadowPolygon");
  for (std::size_t i = 0; i < PoligonoSombraCampos::coordenadas.size(); ++i) {
    Element& c = e.append(kCoordenadasXML[i]);
    // An unset coordinate is written empty, which reads back as unset.
    const Value v = poligono.value(*PoligonoSombraCampos::coordenadas[i]);
    if (!v.isNull()) c.setText(textoDocumento(v));
  }
}

void importarPatronDesdeQuentaATarvo(Model& patron, const Element& elemento) {
  const auto ns = kNamespaceQuenta;
  patron.set(PatronSombraCampos::nombre, documentos::hijoObligatorio(elemento, ns, "Name").text());
  for (std::size_t i = 0; i < elemento.childCount(); ++i) {
    const Element& e = elemento.child(i);
    if (e.namespaceUri() != ns || e.localName() != "ShadowPolygon") continue;
    auto* poligono = orm::make<PoligonoSombra>();
    poligono->set(PoligonoSombraCampos::patronSombra, Value(&patron));
    for (std::size_t k = 0; k < PoligonoSombraCampos::coordenadas.size(); ++k) {
      const Element& c = documentos::hijoObligatorio(e, ns, kCoordenadasXML[k]);
      if (documentos::tieneValor(&c)) poligono->set(*PoligonoSombraCampos::coordenadas[k], documentos::numero(c));
    }
  }
}

}  // namespace zonas
}  // namespace model
