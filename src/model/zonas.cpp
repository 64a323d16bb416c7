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
  // The floor area is checked against the subzones' areas.
  b.registry()
      .field(nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .field(superficie, FloatField{.verbose_name = "Superficie (m²)", .required = true})
      .link(proyecto, ForeignKey{.model = "Proyecto", .related_name = Proyecto::zonas})
      .hook(superficie, [](const Model& m) { return static_cast<const Zona&>(m).validadorSuperficie(); });
  b.related(subzonas);
  b.related(cerramientos);
  b.related(instalaciones);
  b.attribute(datosOriginalTarvo);
}

void Subzona::schema(ClassBuilder& b) {
  b.bases<Zona>().registry().link(zonaRaiz, ForeignKey{.model = "Zona", .related_name = Zona::subzonas});
}

void PatronSombra::schema(ClassBuilder& b) {
  b.registry()
      .link(proyecto, ForeignKey{.model = "Proyecto", .related_name = Proyecto::patronesSombra, .required = true})
      .field(nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .field(datosOriginalTarvo, ListField{.required = false})
      .computed(Calculado::listadoCoordenadasPoligonos,
                [](const Model& m) { return static_cast<const PatronSombra&>(m).listadoCoordenadasPoligonos(); })
      .computed(Calculado::arrayPorcentajesSombra,
                [](const Model& m) { return static_cast<const PatronSombra&>(m).arrayPorcentajesSombra(); });
  b.related(poligonosSombra);
  b.related(cerramientos);
  b.related(huecos);
}

void PoligonoSombra::schema(ClassBuilder& b) {
  b.registry()
      .link(patronSombra,
            ForeignKey{.model = "PatronSombra", .related_name = PatronSombra::poligonosSombra, .required = true})
      .field(datosOriginalTarvo, ListField{.required = false});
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

namespace {

using core::xml::Element;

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
// otherwise the one kept before is read again.
Value datosOriginales(Model& registro, const Value& datosOriginalTarvo) {
  if (!ausente(datosOriginalTarvo)) registro.set(DatosTarvoCampos::datosOriginalTarvo, datosOriginalTarvo);
  Value guardados = registro.value(DatosTarvoCampos::datosOriginalTarvo);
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

// The first zone or subzone of the project with that name, compared exactly.
Zona* zonaDeNombre(const Proyecto& proyecto, const Value& nombre) {
  for (Zona* zona : proyecto.related(Proyecto::zonas))
    if (zona->value(Zona::nombre) == nombre) return zona;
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

// --- zones ---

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
  const Value original = zonaOriginal(datosOriginalTarvo);
  nombreYSuperficie(original.object());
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

Messages Zona::validadorSuperficie() const {
  Messages propios = errores(superficie, {.required = true});
  if (!propios.empty()) return propios;
  const std::vector<Subzona*> hijas = related(subzonas);
  if (hijas.empty()) return Messages{};
  const std::string nombreZona = core::hostText(value(nombre));
  double suma = 0.0;
  for (const Subzona* s : hijas) {
    const Value area = s->value(superficie);
    if (!area.isNumber())
      return Messages{"No se puede calcular la suma de superficies de las subzonas pertenecientes a " + nombreZona};
    suma += area.asReal();
  }
  if (suma > at(superficie))
    return Messages{"La suma de las superficies de las subzonas supera la superficie de la zona " + nombreZona};
  return Messages{};
}

std::string Zona::idEspacioGbXML() const { return textoDocumento(value(nombre)); }

void Zona::exportarAGbXML(Element& elementoPadre, bool interno) const {
  const std::string idZona = "Tz__Floor" + std::to_string(id());
  const std::string texto = textoDocumento(value(nombre));
  if (!interno) {
    Element& z = elementoPadre.append("Zone", {{"id", idZona}});
    z.append("Name").setText("TZ: " + texto);
    z.append("DesignHeatT", {{"unit", "C"}}).setText(kTemperaturaDisenoCalefaccion);
    return;
  }
  // m² times m: the volume in m³.
  const double area = at(superficie);
  const double volumen = area * at(proyecto).at(Proyecto::alturaMediaLibre);
  Element& space = elementoPadre.append("Space", {{"id", idEspacioGbXML()}, {"zoneIdRef", idZona}});
  space.append("Name").setText(texto);
  space.append("Area").setText(core::num::pyStr(area));
  space.append("Volume").setText(core::num::pyStr(volumen));
}

void Zona::importarDesdeQuentaATarvo(const Element& /*raizGBXML*/, const Element& /*raizXML*/,
                                     const Element& elemento) {
  const auto ns = kNamespaceGbXML;
  set(nombre, documentos::hijoObligatorio(elemento, ns, "Name").text());
  set(superficie, documentos::numero(documentos::hijoObligatorio(elemento, ns, "Area")));
}

// --- subzones ---

void Subzona::importarDeTarvo(const Value& datosOriginalTarvo) {
  std::vector<Value> cadena;
  importarDeTarvo(datosOriginalTarvo, cadena);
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

// --- shading patterns ---

void PatronSombra::importarDeTarvo(const Value& datosOriginalTarvo) {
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

void PatronSombra::exportarAXML(Element& elementoPadre) const {
  Element& e = elementoPadre.append("ShadowPattern", {{"id", "ShadowPattern" + std::to_string(id())}});
  e.append("Name").setText(textoDocumento(value(nombre)));
  for (const FamiliaCerramiento* c : related(cerramientos))
    e.append("AdjacentSurfaceId", {{"surfaceIdRef", "Surface_" + std::to_string(orm::recordOf(c)->id())}});
  for (const FamiliaHueco* h : related(huecos))
    e.append("AdjacentWindowId", {{"windowIdRef", "Window_" + std::to_string(orm::recordOf(h)->id())}});
  for (const PoligonoSombra* p : related(poligonosSombra)) p->exportarAXML(e);
}

void PatronSombra::importarDesdeQuentaATarvo(const Element& /*raizGBXML*/, const Element& /*raizXML*/,
                                             const Element& elemento) {
  const auto ns = kNamespaceQuenta;
  set(nombre, documentos::hijoObligatorio(elemento, ns, "Name").text());
  for (std::size_t i = 0; i < elemento.childCount(); ++i) {
    const Element& e = elemento.child(i);
    if (e.namespaceUri() != ns || e.localName() != "ShadowPolygon") continue;
    PoligonoSombra* poligono = orm::make<PoligonoSombra>();
    poligono->set(PoligonoSombra::patronSombra, this);
    for (std::size_t k = 0; k < PoligonoSombra::coordenadas.size(); ++k) {
      const Element& c = documentos::hijoObligatorio(e, ns, kCoordenadasXML[k]);
      if (documentos::tieneValor(&c)) poligono->set(*PoligonoSombra::coordenadas[k], documentos::numero(c));
    }
  }
}

// --- shading polygons ---

void PoligonoSombra::importarDeTarvo(const Value& datosOriginalTarvo) {
  filas::leer(*this, datosOriginales(*this, datosOriginalTarvo), kFilaPoligono, kPoligono);
}

Value PoligonoSombra::exportarAAplicacionTarvo() const {
  return filas::escribir(*this, kFilaPoligono, kLongitudFilaPoligono);
}

void PoligonoSombra::exportarAXML(Element& elementoPadre) const {
  Element& e = elementoPadre.append("ShadowPolygon");
  for (std::size_t i = 0; i < coordenadas.size(); ++i) {
    Element& c = e.append(kCoordenadasXML[i]);
    // An unset coordinate is written empty, which reads back as unset.
    const Value v = value(*coordenadas[i]);
    if (!v.isNull()) c.setText(textoDocumento(v));
  }
}

}  // namespace model
