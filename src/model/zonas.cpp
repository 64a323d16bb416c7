// Zones, subzones, shading patterns and shading polygons: declarations and their exchange with the
// host's zone objects and pattern rows.
#include "model/zonas.hpp"

#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/declarations.hpp"
#include "model/documentos_intercambio.hpp"
#include "model/funciones.hpp"
#include "model/proyecto.hpp"
#include "model/tarvo.hpp"
#include "tarvo/envolvente.hpp"
#include "tarvo/sombras.hpp"

namespace model {

using namespace orm;

void Zona::schema(ClassBuilder& b) {
  // `superficie` is the zone's floor area, m²; it is checked against its subzones' areas.
  b.registry()
      .field(ZonaCampos::nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .field(ZonaCampos::superficie, FloatField{.verbose_name = "Superficie (m²)", .required = true})
      .link(ZonaCampos::proyecto, ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::zonas})
      .hooks({"superficie"});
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
      .computed({"listadoCoordenadasPoligonos", "arrayPorcentajesSombra"});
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

bool ausente(const Value& v) { return v.isNull() || ((v.isList() || v.isTuple()) && v.items().empty()); }

// Keeps a new host zone object as the zone's source, or gives back the one kept before.
Value zonaOriginal(Model& zona, const Value& datosOriginalTarvo) {
  if (!ausente(datosOriginalTarvo)) zona.setPlain("datosOriginalTarvo", datosOriginalTarvo);
  const Value* guardada = zona.findPlain("datosOriginalTarvo");
  if (!guardada)
    throw core::AttributeError("'" + std::string(zona.className()) + "' object has no attribute 'datosOriginalTarvo'");
  if (!guardada->isObject())
    throw core::AttributeError("'" + guardada->typeName() + "' object has no attribute 'superficie'");
  return *guardada;
}

void nombreYSuperficie(Model& zona, const core::HostObject& original) {
  zona.set("superficie", flotante(original.get("superficie")));
  zona.set("nombre", original.get("nombre"));
}

// The first zone or subzone of the project with that name.
Model* getZona(const Model& proyecto, const Value& nombre) {
  const core::ListPtr lista_z = proyecto.related("zonas");
  for (const Value& z : *lista_z) {
    Model* zona = z.recordAs<Model>();
    if (zona->get("nombre") == nombre) return zona;
  }
  return nullptr;
}

Model& proyectoDe(const Model& zona) {
  Model* proyecto = zona.parent("proyecto");
  if (!proyecto) throw core::AttributeError("'NoneType' object has no attribute 'getZona'");
  return *proyecto;
}

// `cadena` holds the names of the subzones whose roots are being looked for, the first one first:
// a root among them means the host list's roots go round in a circle.
void importarSubzona(Model& subzona, const Value& datosOriginalTarvo, std::vector<Value>& cadena) {
  const Value original = zonaOriginal(subzona, datosOriginalTarvo);
  const core::HostObject& o = original.object();
  const Value raiz = o.get("raiz");
  Model& proyecto = proyectoDe(subzona);
  Model* zonaRaiz = getZona(proyecto, raiz);
  if (!zonaRaiz) {
    cadena.push_back(o.get("nombre"));
    for (const Value& nombre : cadena) {
      if (nombre == raiz) {
        std::string ciclo;
        for (const Value& n : cadena) ciclo += core::hostText(n) + " → ";
        throw core::ValueError("Las zonas raíz de las subzonas forman un ciclo: " + ciclo + core::hostText(raiz));
      }
    }
    Value raizTarvo;
    Tarvo* tarvo = proyecto.parentAs<Tarvo>("tarvo");
    if (!tarvo) throw core::AttributeError("'NoneType' object has no attribute 'listadoZonas'");
    const Value listado = tarvo->listadoZonas();
    for (const Value& z : listado.items()) {
      if (z.isObject() && z.object().get("nombre") == raiz) {
        raizTarvo = z;
        break;
      }
    }
    if (raizTarvo.isNull())
      throw core::ValueError("No se encuentra la zona raíz «" + core::hostText(raiz) + "» de la subzona «" +
                             core::hostText(o.get("nombre")) + "»");
    if (raizTarvo.object().get("raiz") == Value(tarvo::kEdificioObjeto)) {
      auto* zona = orm::make<Zona>();
      zona->set("proyecto", Value(&proyecto));
      zona->importarDeTarvo(raizTarvo);
      zonaRaiz = zona;
    } else {
      auto* sub = orm::make<Subzona>();
      sub->set("proyecto", Value(&proyecto));
      importarSubzona(*sub, raizTarvo, cadena);
      zonaRaiz = sub;
    }
    cadena.pop_back();
  }
  nombreYSuperficie(subzona, o);
  subzona.set("zonaRaiz", Value(zonaRaiz));
}

Value filaOriginal(Model& registro, const Value& datosOriginalTarvo) {
  if (!ausente(datosOriginalTarvo)) registro.set("datosOriginalTarvo", datosOriginalTarvo);
  const Value fila = registro.get("datosOriginalTarvo");
  if (!fila.isList() && !fila.isTuple())
    throw core::TypeError("'" + fila.typeName() + "' object has no attribute '__getitem__'");
  return fila;
}

const Value& posicion(const Value& fila, std::size_t i) {
  if (i >= fila.items().size()) throw core::IndexError("list index out of range");
  return fila.items()[i];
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
  core::ObjectPtr o = tarvo::nuevaZonaTarvo();
  o->set("nombre", zona.get("nombre"));
  const Value superficie = zona.get("superficie");
  o->set("superficie", superficie.isNumber() && !superficie.isBool() ? Value(core::num::pyStr(superficie.asReal()))
                                                                     : Value(core::toText(superficie)));
  o->set("raiz", raiz);
  return o;
}

std::optional<Messages> validador(const Model& zona, std::string_view name) {
  if (name != "superficie") return std::nullopt;
  Messages propios = zona.getListaErroresDeDescriptor("superficie", {{"required", true}});
  if (!propios.empty()) return propios;
  const core::ListPtr subzonas = zona.related("subzonas");
  if (subzonas->empty()) return Messages{};
  double suma = 0.0;
  for (const Value& s : *subzonas) {
    const Value superficie = s.recordAs<Model>()->get("superficie");
    if (!superficie.isNumber())
      return Messages{"No se puede calcular la suma de superficies de las subzonas pertenecientes a " +
                      core::hostText(zona.get("nombre"))};
    suma += superficie.asReal();
  }
  if (suma > zona.get("superficie").asReal())
    return Messages{"La suma de las superficies de las subzonas supera la superficie de la zona " +
                    core::hostText(zona.get("nombre"))};
  return Messages{};
}

void importarPatron(Model& patron, const Value& datosOriginalTarvo) {
  const Value fila = filaOriginal(patron, datosOriginalTarvo);
  patron.set("nombre", posicion(fila, 0));
  const Value& poligonos = posicion(fila, 1);
  if (!poligonos.isList() && !poligonos.isTuple())
    throw core::TypeError("'" + poligonos.typeName() + "' object is not iterable");
  for (const Value& entrada : poligonos.items()) {
    auto* poligono = orm::make<PoligonoSombra>();
    poligono->set("patronSombra", Value(&patron));
    poligono->importarDeTarvo(entrada);
  }
}

Value listadoCoordenadasPoligonos(const Model& patron) {
  Value out = Value::makeList();
  const core::ListPtr lista_p = patron.related("poligonosSombra");
  for (const Value& p : *lista_p) out.list().push_back(exportarPoligono(*p.recordAs<Model>()));
  return out;
}

Value arrayPorcentajesSombra(const Model& patron) {
  Model* proyecto = patron.parent("proyecto");
  if (!proyecto) throw core::AttributeError("'NoneType' object has no attribute 'provincia'");
  return tarvo::calculoPorcentajesSombras(listadoCoordenadasPoligonos(patron), proyecto->get("provincia"));
}

Value exportarPatron(const Model& patron) {
  return Value::makeList({patron.get("nombre"), listadoCoordenadasPoligonos(patron), arrayPorcentajesSombra(patron)});
}

namespace {
constexpr const char* kCoordenadas[] = {"acimut1", "elevacion1", "acimut2", "elevacion2",
                                        "acimut3", "elevacion3", "acimut4", "elevacion4"};
}

void importarPoligono(Model& poligono, const Value& datosOriginalTarvo) {
  const Value fila = filaOriginal(poligono, datosOriginalTarvo);
  for (std::size_t i = 0; i < 8; ++i) poligono.set(kCoordenadas[i], flotante(posicion(fila, i)));
}

Value exportarPoligono(const Model& poligono) {
  Value out = Value::makeList();
  for (const char* c : kCoordenadas) out.list().push_back(poligono.get(c));
  return out;
}

namespace {

using core::xml::Element;

// A value as document text: host byte texts are cp1252, numbers take the general number form.
std::string textoDocumento(const Value& v) {
  if (v.isInt()) return core::num::pyStr(v.asReal());
  return core::hostText(v);
}

double multiplicando(const Value& v) {
  if (v.isNumber()) return v.asReal();
  throw core::TypeError("unsupported operand type(s) for *: '" + v.typeName() + "' and 'float'");
}

// No design temperature is kept for a zone: the heating set point of the rating is written.
constexpr const char* kTemperaturaDisenoCalefaccion = "20.0";

constexpr const char* kCoordenadasXML[] = {"Acimut1", "Elevacion1", "Acimut2", "Elevacion2",
                                           "Acimut3", "Elevacion3", "Acimut4", "Elevacion4"};

}  // namespace

void exportarZonaAGbXML(const Model& zona, Element& elementoPadre, bool interno) {
  const std::string idZona = "Tz__Floor" + std::to_string(zona.id());
  const std::string nombre = textoDocumento(zona.get("nombre"));
  if (!interno) {
    Element& z = elementoPadre.append("Zone", {{"id", idZona}});
    z.append("Name").setText("TZ: " + nombre);
    z.append("DesignHeatT", {{"unit", "C"}}).setText(kTemperaturaDisenoCalefaccion);
    return;
  }
  const double superficie = multiplicando(zona.get("superficie"));
  Model* proyecto = zona.parent("proyecto");
  if (!proyecto) throw core::AttributeError("'NoneType' object has no attribute 'alturaMediaLibre'");
  const double volumen = superficie * multiplicando(proyecto->get("alturaMediaLibre"));
  Element& space = elementoPadre.append("Space", {{"id", nombre}, {"zoneIdRef", idZona}});
  space.append("Name").setText(nombre);
  space.append("Area").setText(core::num::pyStr(superficie));
  space.append("Volume").setText(core::num::pyStr(volumen));
}

void importarZonaDesdeQuentaATarvo(Model& zona, const Element& elemento) {
  const auto ns = kNamespaceGbXML;
  zona.set("nombre", documentos::hijoObligatorio(elemento, ns, "Name").text());
  zona.set("superficie", documentos::numero(documentos::hijoObligatorio(elemento, ns, "Area")));
}

void exportarPatronAXML(const Model& patron, Element& elementoPadre) {
  Element& e = elementoPadre.append("ShadowPattern", {{"id", "ShadowPattern" + std::to_string(patron.id())}});
  e.append("Name").setText(textoDocumento(patron.get("nombre")));
  const core::ListPtr cerramientos = patron.related("cerramientos");
  for (const Value& c : *cerramientos)
    e.append("AdjacentSurfaceId", {{"surfaceIdRef", "Surface_" + std::to_string(c.recordAs<Model>()->id())}});
  const core::ListPtr huecos = patron.related("huecos");
  for (const Value& h : *huecos)
    e.append("AdjacentWindowId", {{"windowIdRef", "Window_" + std::to_string(h.recordAs<Model>()->id())}});
  const core::ListPtr poligonos = patron.related("poligonosSombra");
  for (const Value& p : *poligonos) exportarPoligonoAXML(*p.recordAs<Model>(), e);
}

void exportarPoligonoAXML(const Model& poligono, Element& elementoPadre) {
  Element& e = elementoPadre.append("ShadowPolygon");
  for (std::size_t i = 0; i < 8; ++i) {
    Element& c = e.append(kCoordenadasXML[i]);
    // An unset coordinate is written empty, which reads back as unset.
    const Value v = poligono.get(kCoordenadas[i]);
    if (!v.isNull()) c.setText(textoDocumento(v));
  }
}

void importarPatronDesdeQuentaATarvo(Model& patron, const Element& elemento) {
  const auto ns = kNamespaceQuenta;
  patron.set("nombre", documentos::hijoObligatorio(elemento, ns, "Name").text());
  for (std::size_t i = 0; i < elemento.childCount(); ++i) {
    const Element& e = elemento.child(i);
    if (e.namespaceUri() != ns || e.localName() != "ShadowPolygon") continue;
    auto* poligono = orm::make<PoligonoSombra>();
    poligono->set("patronSombra", Value(&patron));
    for (std::size_t k = 0; k < 8; ++k) {
      const Element& c = documentos::hijoObligatorio(e, ns, kCoordenadasXML[k]);
      if (documentos::tieneValor(&c)) poligono->set(kCoordenadas[k], documentos::numero(c));
    }
  }
}

}  // namespace zonas
}  // namespace model
