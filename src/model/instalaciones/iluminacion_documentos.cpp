// Lighting installations and primary air in the exchange document pair.
#include "model/instalaciones/iluminacion_documentos.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tablas.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {
namespace {

using core::xml::Element;
using L = Iluminacion;
using A = AirePrimario;

std::string tipoEquipo() { return core::hostText(tablas().diccionarioTipoEquipo.dict().at(Value("iluminacion"))); }

// The exchange word of a value of the installation; a value the table lacks is the user's to fix.
std::string traducir(const Value& tabla, const Value& valor, std::string_view que) {
  if (const Value* v = tabla.dict().find(valor)) return core::hostText(*v);
  throw core::UserDataError("No se puede escribir " + std::string(que) + " «" + core::hostText(valor) +
                            "» en el documento de intercambio");
}

// What the writers work out rather than copy, each by one step the writers and the check of what
// they would refuse share. A value missing is said with its label and the installation's name.
std::string conNombre(const Iluminacion& r, std::string_view que) {
  return "No se puede escribir la iluminación «" + instalaciones::nombreDe(r) + "»: " + std::string(que);
}

// The estimated lighting's lamp word.
std::string palabraLampara(const Iluminacion& r) {
  const Value lampara = r.value(L::tipoLampara);
  if (lampara.isNull()) throw core::UserDataError(conNombre(r, "Falta el dato «" + r.label(L::tipoLampara) + "»"));
  return traducir(tablas().diccionarioConversionTipoLamaparaAGbxml, lampara, "el tipo de lámpara");
}

// The power as gbXML takes it: the estimated lighting's from its lamp, illuminance and area, the
// known one's as given.
std::string textoPotencia(const Iluminacion& r) {
  double potencia = 0.0;
  try {
    potencia = r.potenciaW();
  } catch (const core::UserDataError& e) {
    throw core::UserDataError(conNombre(r, e.what()));
  }
  return gbxml::numero(
      potencia, "la potencia de la iluminación «" + core::hostText(r.value(Instalacion::nombre)) + "»");
}

// The activity's exchange word; none without activity.
std::optional<std::string> palabraActividad(const Iluminacion& r) {
  const Value a = r.value(L::actividad);
  if (a.isNull() || core::hostText(a).empty()) return std::nullopt;
  return traducir(tablas().diccionarioConversionActividadAGbxml, a, "la actividad");
}

// The value a document word stands for; a word outside the table is no document of ours.
Value leerTabla(const Value& tabla, const std::string& palabra, std::string_view que) {
  if (const Value* v = tabla.dict().find(Value(palabra))) return *v;
  throw core::FileError("El documento de intercambio da " + std::string(que) + " «" + palabra +
                        "», que no es ninguno de los que se leen");
}

std::string textoZona(const orm::Model& r) {
  if (const auto* z = r.parent(Instalacion::zona)) return core::hostText(z->value(Zona::nombre));
  return {};
}

// An unset value leaves its element empty; a text or number as the documents write it.
std::string textoOVacio(const Value& v) {
  if (v.isNull()) return {};
  return v.isNumber() ? core::num::pyStr(v.asReal()) : core::hostText(v);
}

// The text of a child that has a value (neither empty nor a lone line feed), or none.
std::optional<std::string> valor(const Element& e, std::string_view ns, std::string_view nombre) {
  const Element* c = documentos::hijo(e, ns, nombre);
  if (!documentos::tieneValor(c)) return std::nullopt;
  return c->text();
}

std::optional<double> numero(const Element& e, std::string_view ns, std::string_view nombre) {
  const Element* c = documentos::hijo(e, ns, nombre);
  if (!documentos::tieneValor(c)) return std::nullopt;
  return documentos::numero(*c);
}

// What a reader has checked and is about to store, in order.
using Valores = std::vector<std::pair<const orm::Handle*, Value>>;
void guardar(orm::Model& r, const Valores& valores) {
  for (const auto& [campo, v] : valores) r.set(*campo, v);
}

bool tieneHijos(const Element& e) { return e.childCount() > 0; }

}  // namespace

std::vector<std::string> faltasEscrituraIluminacion(const Iluminacion& r) {
  std::vector<std::string> faltas;
  const auto paso = [&](auto&& pieza) {
    try {
      (void)pieza(r);
    } catch (const core::UserDataError& e) {
      faltas.emplace_back(e.what());
    }
  };
  // Without a lamp the estimated power cannot be worked out either: the lamp is said once.
  if (r.modo() == &Iluminacion::kEstimada) paso(palabraLampara);
  if (faltas.empty()) paso(textoPotencia);
  paso(palabraActividad);
  return faltas;
}

Zona* ultimaZonaDeNombre(const ContextoImportacion& contexto, const std::string& nombre) {
  Zona* zona = nullptr;
  if (Proyecto* p = contexto.proyecto())
    for (Zona* candidata : p->related(Proyecto::zonas))
      if (candidata->value(Zona::nombre) == Value(nombre)) zona = candidata;
  return zona;
}

std::string idIluminacion(const Iluminacion& r) {
  const std::string n = std::to_string(r.id());
  const orm::Model* proyecto = r.parent(Instalacion::proyecto);
  if (!proyecto || r.modo() != &Iluminacion::kEstimada) return "LightingSystem_" + n;
  for (const Instalacion* i : proyecto->related(Proyecto::instalaciones)) {
    const orm::Model* otra = i;
    if (otra->cls().entry<ModoIluminacion>() == &Iluminacion::kConocida && otra->id() == r.id())
      return "LightingSystem_E" + n;
  }
  return "LightingSystem_" + n;
}

void exportarIluminacionAXML(Element& elementoPadre, const Iluminacion& r) {
  // Built whole, appended once complete: a failure leaves the document as it was.
  Element e("LightingSystem", {{"id", idIluminacion(r)},
                               {"equipmentType", tipoEquipo()},
                               {"calculationType", core::hostText(r.value(Instalacion::modoDefinicion))}});
  e.append("Zone").setText(textoZona(r));
  // The area and illuminance whenever given: the estimated power is worked out from both.
  Element& superficie = e.append("LightingCoverage");
  if (const auto s = r.get(L::superficie)) superficie.setText(core::num::pyStr(*s));
  e.append("RepresentationZone").setText(r.getOr(L::esZonaRepresentacion, false) ? "True" : "False");
  Element& actividad = e.append("Activity");
  if (const auto a = palabraActividad(r)) actividad.setText(*a);
  Element& iluminancia = e.append("HorizontalAverageIlluminance", {{"unit", "lux"}});
  if (const auto i = r.get(L::iluminanciaMediaHorizontal)) iluminancia.setText(core::num::pyStr(*i));
  // The gbXML lighting system has no name: it travels here.
  e.append("Name").setText(textoOVacio(r.value(Instalacion::nombre)));
  elementoPadre.append(std::move(e));
}

void exportarIluminacionAGbXML(Element& elementoPadre, const Iluminacion& r) {
  Element e("LightingSystem", {{"id", idIluminacion(r)}});
  if (r.modo() == &Iluminacion::kEstimada) e.append("Lamp").setText(palabraLampara(r));
  e.append("InputWatts", {{"unit", "Watt"}}).setText(textoPotencia(r));
  elementoPadre.append(std::move(e));
}

const orm::ClassInfo* claseIluminacionDesdeQuenta(const Element& quenta) {
  if (!tieneHijos(quenta)) return nullptr;
  const auto modo = quenta.attribute("calculationType");
  for (const ModoIluminacion* m : {&Iluminacion::kConocida, &Iluminacion::kEstimada})
    if (modo == m->texto) return &m->clase();
  return nullptr;
}

void importarIluminacionDesdeQuenta(ContextoImportacion& contexto, Iluminacion& r, const Element& elementoGbXML) {
  const std::string id = elementoGbXML.attribute("id").value_or("");
  const Element* quenta = contexto.buscaXML("LightingSystem", id);
  if (!quenta) throw core::FileError("El documento Quenta no tiene ningún LightingSystem con el id «" + id + "»");
  const auto g = kNamespaceGbXML;
  const auto d = kNamespaceQuenta;
  Valores valores;
  // The name: the Quenta record's, or, in a document written before it moved there, the gbXML one.
  const Element* nombre = documentos::hijo(*quenta, d, "Name");
  if (!nombre) nombre = documentos::hijo(elementoGbXML, g, "Name");
  if (!nombre) throw core::FileError("El LightingSystem «" + id + "» no tiene el elemento Name");
  valores.emplace_back(&Instalacion::nombre, Value(nombre->text()));
  if (r.modo() == &Iluminacion::kConocida) {
    if (const auto p = numero(elementoGbXML, g, "InputWatts")) valores.emplace_back(&L::potenciaInstalada, Value(*p));
  } else if (r.modo() == &Iluminacion::kEstimada) {
    if (const auto lampara = valor(elementoGbXML, g, "Lamp"))
      valores.emplace_back(&L::tipoLampara,
                           leerTabla(tablas().diccionarioConversionTipoLamaparaATarvo, *lampara, "la lámpara"));
  }
  const auto modo = quenta->attribute("calculationType");
  valores.emplace_back(&Instalacion::modoDefinicion, modo ? Value(*modo) : Value());
  if (const auto z = valor(*quenta, d, "Zone"))
    if (Zona* zona = ultimaZonaDeNombre(contexto, *z)) valores.emplace_back(&Instalacion::zona, Value(zona));
  if (const auto s = numero(*quenta, d, "LightingCoverage")) valores.emplace_back(&L::superficie, Value(*s));
  if (const auto rz = valor(*quenta, d, "RepresentationZone"))
    valores.emplace_back(&L::esZonaRepresentacion, Value(*rz == "True"));
  if (const auto a = valor(*quenta, d, "Activity"))
    valores.emplace_back(&L::actividad, leerTabla(tablas().diccionarioConversionActividadATarvo, *a, "la actividad"));
  if (const auto i = numero(*quenta, d, "HorizontalAverageIlluminance"))
    valores.emplace_back(&L::iluminanciaMediaHorizontal, Value(*i));
  guardar(r, valores);
  contexto.exigeEscribible("el LightingSystem «" + nombre->text() + "»", id, faltasEscrituraIluminacion(r));
}

std::vector<Iluminacion*> importarIluminaciones(ContextoImportacion& contexto) {
  return contexto.todoONada([&] {
    std::vector<Iluminacion*> out;
    for (const Element* e : documentos::descendientes(contexto.raizGbXML(), kNamespaceGbXML, "LightingSystem")) {
      const Element* quenta = contexto.buscaXML("LightingSystem", e->attribute("id").value_or(""));
      const orm::ClassInfo* clase = quenta ? claseIluminacionDesdeQuenta(*quenta) : nullptr;
      if (!clase) continue;
      // Both classes the Quenta record may call for are lighting modes.
      auto* r = static_cast<Iluminacion*>(contexto.crea(*clase));
      if (contexto.proyecto()) r->set(Instalacion::proyecto, Value(static_cast<orm::Model*>(contexto.proyecto())));
      importarIluminacionDesdeQuenta(contexto, *r, *e);
      out.push_back(r);
    }
    return out;
  });
}

void exportarAirePrimarioAXML(Element& elementoPadre, const AirePrimario& r) {
  const std::string tipo =
      core::hostText(tablas().diccionarioTipoEquipo.dict().at(Value(std::string(AirePrimario::kCodigo))));
  Element e("AirPrimaryEquipment", {{"id", "AirPrimaryEquipment_" + std::to_string(r.id())}, {"equipmentType", tipo}});
  e.append("Zone").setText(textoZona(r));
  e.append("Name").setText(textoOVacio(r.value(Instalacion::nombre)));
  e.append("Airflow").setText(textoOVacio(r.value(A::caudal)));
  e.append("HasHeatRecoveryUnit").setText(r.getOr(A::tieneRecuperadorDeCalor, false) ? "True" : "False");
  Element& rendimiento = e.append("SeasonalPerformance");
  if (const auto v = r.get(A::rendEstRecuperador)) rendimiento.setText(core::num::pyStr(*v));
  elementoPadre.append(std::move(e));
}

void importarAirePrimarioDesdeQuenta(ContextoImportacion& contexto, AirePrimario& r, const Element& elementoQuenta) {
  const auto d = kNamespaceQuenta;
  Valores valores;
  if (const auto z = valor(elementoQuenta, d, "Zone"))
    if (Zona* zona = ultimaZonaDeNombre(contexto, *z)) valores.emplace_back(&Instalacion::zona, Value(zona));
  if (const auto n = valor(elementoQuenta, d, "Name")) valores.emplace_back(&Instalacion::nombre, Value(*n));
  if (const auto c = numero(elementoQuenta, d, "Airflow")) valores.emplace_back(&A::caudal, Value(*c));
  if (const auto t = valor(elementoQuenta, d, "HasHeatRecoveryUnit"))
    valores.emplace_back(&A::tieneRecuperadorDeCalor, Value(*t == "True"));
  if (const auto s = numero(elementoQuenta, d, "SeasonalPerformance"))
    valores.emplace_back(&A::rendEstRecuperador, Value(*s));
  guardar(r, valores);
}

std::vector<AirePrimario*> importarAiresPrimarios(ContextoImportacion& contexto) {
  return contexto.todoONada([&] {
    std::vector<AirePrimario*> out;
    for (const Element* e : documentos::descendientes(contexto.raizXML(), kNamespaceQuenta, "AirPrimaryEquipment")) {
      AirePrimario* r = contexto.crea<AirePrimario>();
      if (contexto.proyecto()) r->set(Instalacion::proyecto, Value(static_cast<orm::Model*>(contexto.proyecto())));
      importarAirePrimarioDesdeQuenta(contexto, *r, *e);
      out.push_back(r);
    }
    return out;
  });
}

}  // namespace model
