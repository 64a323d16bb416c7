// Writers and readers of the openings' elements in the gbXML and Quenta exchange documents.
#include "model/envolvente/huecos_documentos.hpp"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tablas.hpp"

namespace model::huecos_documentos {

using core::xml::Element;
using H = Hueco;

namespace {

// --- The opening's mode and name -------------------------------------------------------------

// The frame type of the estimated modes and the glass type of the estimated window; the known
// window declares neither.
const Hueco::H::TextChoice* campoTipoMarco(const Hueco& hueco) {
  const ModoHueco* modo = hueco.modo();
  return modo && !modo->conocido ? &H::tipoMarco : nullptr;
}

const Hueco::H::TextChoice* campoTipoVidrio(const Hueco& hueco) {
  const ModoHueco* modo = hueco.modo();
  return modo && !modo->conocido && !modo->puerta ? &H::tipoVidrio : nullptr;
}

bool esConocido(const Hueco& hueco) { return hueco.modo() && hueco.modo()->conocido; }

bool esPuerta(const Hueco& hueco) { return hueco.modo() && hueco.modo()->puerta; }

std::string textoId(const Model& r) { return std::to_string(r.id()); }

std::string nombreHueco(const Hueco& hueco) {
  const std::string nombre = hueco.getOr(H::nombre, std::string());
  return nombre.empty() ? textoId(hueco) : nombre;
}

// Runs the preparation of an opening's elements; a value it cannot read names the opening.
template <class F>
auto preparar(const Hueco& hueco, F&& f) {
  try {
    return std::forward<F>(f)();
  } catch (const core::UserDataError& e) {
    throw core::UserDataError("No se puede escribir el hueco «" + nombreHueco(hueco) + "»: " + e.what());
  }
}

// A second window in front adds the resistance of the air gap between them, 0.18 m²K/W.
double conDobleVentana(const Hueco& hueco, const Hueco::H::Real& campo, double u) {
  if (u == 0.0)
    throw core::UserDataError("El dato «" + hueco.label(campo) + "» es nulo y el hueco tiene doble ventana");
  return 1.0 / (1.0 / u + 0.18);
}

// --- The solar protections in the documents --------------------------------------------------

// One child of a Quenta `Blind` that a kind fills: a number field, or a text field written after
// a word ("Caso A") and read back only when it is the word and one of the field's choices.
struct HijoBlind {
  const char* nombre;
  const Proteccion::H::Real* numero;
  const orm::Handle* texto = nullptr;
  const char* palabra = nullptr;
  // The stored texts of the field's choices, and the field's text as it is written.
  std::vector<std::string_view> (*opciones)() = nullptr;
  std::string (*escribe)(const Proteccion& d) = nullptr;
};

// A choice as stored: a text outside the choices is written as it is. UserDataError naming the
// member when it holds none.
template <orm::ChoiceEnum E>
std::string textoElegido(const Proteccion& d, const Proteccion::H::Choice<E>& h) {
  const Value v = d.value(h);
  if (v.isText() || v.isBytes()) return core::hostText(v);
  return std::string(orm::choiceText(d.at(h)));
}

// One kind of protection that the documents carry, with the children it fills in the order its
// reader reads them.
struct TipoBlind {
  const TipoProteccion* tipo;
  const char* prefijo;
  const char* calculationType;
  std::vector<HijoBlind> hijos;
};

using P = Proteccion;

// The twelve children of every `Blind`, in their order; those a kind does not fill stay empty
// (the light-well ones always).
constexpr const char* kHijosBlind[] = {"OverhangDepth",      "OverhangHeight",   "BlindTilt",      "BlindAzimuth",
                                       "BlindTransmittance", "BlindReflectance", "AwningType",     "AwningTilt",
                                       "AwningFabric",       "SkylightWidth",    "SkylightLength", "SkylightDepth"};

// In the kinds' fixed order.
const std::vector<TipoBlind>& tiposBlind() {
  static const std::vector<TipoBlind> tipos = {
      {&kTipoVoladizo,
       "Overhang",
       "DA1Table12Overhang",
       {{"OverhangDepth", &P::longitud}, {"OverhangHeight", &P::distancia}}},
      {&kTipoLamasHorizontales,
       "HorizontalBlinds",
       "DA1Table14HorizontalBlinds",
       {{"BlindTilt", &P::angulo},
        {"BlindTransmittance", &P::transmisividad},
        {"BlindReflectance", &P::reflectividad}}},
      {&kTipoLamasVerticales,
       "VerticalBlinds",
       "DA1Table14VerticalBlinds",
       {{"BlindAzimuth", &P::angulo},
        {"BlindTransmittance", &P::transmisividad},
        {"BlindReflectance", &P::reflectividad}}},
      {&kTipoToldo,
       "Awning",
       "DA1Table15Awning",
       {{"AwningType", nullptr, &P::tipo, "Caso", orm::choiceTexts<CasoToldo>,
         [](const Proteccion& d) { return textoElegido(d, P::tipo); }},
        {"AwningTilt", &P::angulo},
        {"AwningFabric", nullptr, &P::tipoTejido, "Tejido", orm::choiceTexts<TejidoToldo>,
         [](const Proteccion& d) { return textoElegido(d, P::tipoTejido); }}}},
  };
  return tipos;
}

std::string idBlind(const TipoBlind& tipo, const Proteccion& d) { return std::string(tipo.prefijo) + "_" + textoId(d); }

const HijoBlind* hijoDe(const TipoBlind& tipo, std::string_view nombre) {
  for (const HijoBlind& h : tipo.hijos)
    if (nombre == h.nombre) return &h;
  return nullptr;
}

Element blindQuenta(const TipoBlind& tipo, const Proteccion& d) {
  Element blind("Blind", {{"id", idBlind(tipo, d)}, {"calculationType", tipo.calculationType}});
  for (const char* nombre : kHijosBlind) {
    Element& e = blind.append(nombre);
    const HijoBlind* h = hijoDe(tipo, nombre);
    if (!h) continue;
    if (h->numero)
      e.setText(numeroDocumento(d.at(*h->numero)));
    else
      e.setText(std::string(h->palabra) + " " + h->escribe(d));
  }
  return blind;
}

// --- The Quenta group ------------------------------------------------------------------------

// What the estimated modes write differently from the known window.
struct FormaQuenta {
  // The Quenta `WindowType` with the frame type, and the glass type where the mode has one.
  const Hueco::H::TextChoice* tipoMarco = nullptr;
  const Hueco::H::TextChoice* tipoVidrio = nullptr;
  // The mode text in lower case after "Valor".
  bool definicionEnMinusculas = false;
  // The frame's U-value unit and the absorptance's shutter colour.
  bool atributosMarco = true;
};

FormaQuenta formaQuenta(const Hueco& hueco) {
  if (const Hueco::H::TextChoice* marco = campoTipoMarco(hueco))
    return {.tipoMarco = marco,
            .tipoVidrio = campoTipoVidrio(hueco),
            .definicionEnMinusculas = true,
            .atributosMarco = false};
  return {};
}

std::string minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The area the documents give as both sides of a square, where the opening's own sides with
// its multiplier do not give the area the rule gives it (see ladosGbXML); none where they do.
std::optional<double> areaDelCuadrado(const Hueco& hueco) {
  const std::optional<double> m = hueco.get(H::multiplicador);
  return superficieDeCuadrado(hueco.get(H::longitud), hueco.get(H::altura), m, hueco.get(H::superficie),
                              m.value_or(1.0));
}

// The side of that square: with the opening's multiplier, its area.
std::optional<double> ladoDelCuadrado(const Hueco& hueco) {
  const std::optional<double> area = areaDelCuadrado(hueco);
  if (!area || *area < 0.0) return std::nullopt;
  return std::sqrt(*area / hueco.get(H::multiplicador).value_or(1.0));
}

// The opening's `Width` and `Height` under `geometria`, as both documents give them (the gbXML
// `Opening` and the Quenta record of an opening without one): both the side of the square of its
// area where its own sides would not give it (see ladosGbXML), for the document only, as the
// record keeps its own; else each side it holds, a 0 too, as left out it would read back as none.
// UserDataError for an area below 0 where a square is due.
void ponLados(const Hueco& hueco, Element& geometria) {
  if (const std::optional<double> area = areaDelCuadrado(hueco); area && *area < 0.0)
    throw core::UserDataError("la superficie es negativa");
  if (const std::optional<double> ladoCuadrado = ladoDelCuadrado(hueco)) {
    const std::string lado = numeroDocumento(*ladoCuadrado);
    geometria.append("Width").setText(lado);
    geometria.append("Height").setText(lado);
    return;
  }
  if (const std::optional<double> l = hueco.get(H::longitud)) geometria.append("Width").setText(numeroDocumento(*l));
  if (const std::optional<double> a = hueco.get(H::altura)) geometria.append("Height").setText(numeroDocumento(*a));
}

// Whether the opening's element writes a gbXML surface that holds no openings (a roof's): the
// opening then travels in a record of its own, which names that surface.
bool conRegistroPropio(const Hueco& hueco) {
  const Cerramiento* elemento = hueco.parent(H::cerramiento);
  const gbxml::FilaSuperficie* fila = elemento ? elemento->filaSuperficie() : nullptr;
  return fila && !fila->huecos;
}

std::string idTipoVentana(const Hueco& hueco);

// What the gbXML `Opening` would say of the opening, in the Quenta document: its id, window type
// and element's surface, its name, its sides as that `Opening` gives them and its reveal depth (m).
Element registroSinSuperficie(const Hueco& hueco) {
  std::vector<Element::Attribute> atributos{{"id", gbxml::idVentana(hueco.id())},
                                            {"windowTypeIdRef", idTipoVentana(hueco)}};
  if (const Cerramiento* elemento = hueco.parent(H::cerramiento))
    atributos.emplace_back("surfaceIdRef", gbxml::idSuperficie(elemento->id()));
  Element registro(std::string(kRegistroSinSuperficie), std::move(atributos));
  registro.append("Name").setText(hueco.getOr(H::nombre, std::string()));
  ponLados(hueco, registro.append("RectangularGeometry"));
  if (const Proteccion* retranqueo = hueco.proteccion(kTipoRetranqueo))
    registro.append("Setback").setText(numeroDocumento(retranqueo->at(P::profundidad)));
  return registro;
}

std::vector<Element> grupoQuenta(const Hueco& hueco, const FuenteVidrioMarco& valores) {
  const FormaQuenta forma = formaQuenta(hueco);
  const std::string idVentana = "Window_" + textoId(hueco);
  std::vector<Element> grupo;
  if (forma.tipoMarco) {
    Element& tipo = grupo.emplace_back("WindowType", std::vector<Element::Attribute>{{"id", idVentana}});
    // An unset type is written empty, which reads back as unset.
    if (forma.tipoVidrio) tipo.append("GlazeType").setText(hueco.getOr(*forma.tipoVidrio, std::string()));
    tipo.append("FrameType").setText(hueco.getOr(*forma.tipoMarco, std::string()));
  }
  Element& opening = grupo.emplace_back("Opening", std::vector<Element::Attribute>{{"id", idVentana}});
  opening.append("Multiplier").setText(numeroDocumento(hueco.at(H::multiplicador)));
  opening.append("Area", {{"unit", "SquareMeters"}}).setText(numeroDocumento(hueco.at(H::superficie)));
  opening.append("FrameRate", {{"unit", "Percent"}}).setText(numeroDocumento(hueco.at(H::porcMarco)));
  const std::string modo(orm::choiceText(hueco.at(H::tipo)));
  opening.append("WindowAirPermeabilityDefinition")
      .setText("Valor " + (forma.definicionEnMinusculas ? minusculas(modo) : modo));
  opening.append("WindowAirPermeability").setText(numeroDocumento(hueco.at(H::permeabilidad)));
  if (conRegistroPropio(hueco)) grupo.push_back(registroSinSuperficie(hueco));
  for (const TipoBlind& tipo : tiposBlind())
    if (const Proteccion* d = hueco.proteccion(*tipo.tipo)) grupo.push_back(blindQuenta(tipo, *d));
  Element& marco = grupo.emplace_back("Frame", std::vector<Element::Attribute>{{"id", "Frame_" + textoId(hueco)}});
  const std::optional<double> Umarco = valores(hueco).Umarco;
  if (!Umarco) throw core::UserDataError("Falta la transmitancia térmica del marco");
  std::vector<Element::Attribute> unidad;
  std::vector<Element::Attribute> color;
  if (forma.atributosMarco) {
    unidad = {{"unit", "WPerSquareMeterK"}};
    color = {{"colorType", hueco.at(H::colorPersiana)}};
  }
  marco.append("U-value", std::move(unidad)).setText(numeroDocumento(*Umarco));
  marco.append("Absortance", std::move(color)).setText(numeroDocumento(hueco.at(H::absortividad)));
  return grupo;
}

// --- The gbXML elements ----------------------------------------------------------------------

// The mode's name in the document; an opening without a mode is written as a window.
std::string idTipoVentana(const Hueco& hueco) {
  const ModoHueco* modo = hueco.modo();
  return std::string(modo ? modo->tipoGbXML : kModoHuecoConocido.tipoGbXML) + textoId(hueco);
}

// The frame kinds of gbXML for the four frame types.
constexpr std::pair<std::string_view, const char*> kTiposMarco[] = {
    {"Madera", "Wood"}, {"PVC", "Vinyl"}, {"Metálico sin RPT", "Aluminum"}, {"Metálico con RPT", "AluminumWithBreak"}};

// A known window's frame counts as insulated below 2.0 W/m²K.
constexpr double kUmarcoAislado = 2.0;

// The azimuth of the opening's orientation, degrees, or null for an orientation of no facade.
const Value* grados(const Hueco& hueco) {
  const std::optional<std::string> orientacion = hueco.orientacion();
  return orientacion ? tablas().diccAzimuth.dict().find(Value(*orientacion)) : nullptr;
}
std::string faltaAzimut(const Hueco& hueco) {
  return "la orientación «" + hueco.orientacion().value_or(std::string()) + "» no es la de una fachada";
}

std::string azimut(const Hueco& hueco) {
  const Value* g = grados(hueco);
  if (!g) throw core::UserDataError(faltaAzimut(hueco));
  return std::to_string(g->asInt());
}

// The gbXML frame kind of a frame type; empty for a type outside the four.
std::string claseMarco(std::string_view nombreMarco) {
  for (const auto& [marco, gbxml] : kTiposMarco)
    if (marco == nombreMarco) return gbxml;
  return {};
}
std::string faltaMarco(std::string_view nombreMarco) {
  return "el tipo de marco «" + std::string(nombreMarco) + "» no es válido";
}

Element openingGbXML(const Hueco& hueco, const std::vector<std::array<double, 3>>& vertices,
                     const OpcionesGbXML& opciones) {
  Element opening("Opening", {{"id", gbxml::idVentana(hueco.id())},
                              {"windowTypeIdRef", idTipoVentana(hueco)},
                              {"openingType", "OperableWindow"}});
  opening.append("Name").setText(hueco.getOr(H::nombre, std::string()));
  Element& geometria = opening.append("RectangularGeometry");
  geometria.append("Azimuth").setText(azimut(hueco));
  geometria.append("Tilt").setText("90");
  ponLados(hueco, geometria);
  if (const Proteccion* retranqueo = hueco.proteccion(kTipoRetranqueo))
    opening.append("Setback").setText(numeroDocumento(retranqueo->at(P::profundidad)));
  if (!opciones.ponCoordenadasAleatorias) return opening;
  // Its corners are drawn with the square root of its multiplier.
  if (const std::optional<double> m = hueco.get(H::multiplicador); m && *m < 0.0)
    throw core::UserDataError("el multiplicador es negativo: " + core::num::pyStr(*m));
  Element& punto = geometria.append("CartesianPoint");
  for (int i = 0; i < 3; ++i) punto.append("Coordinate").setText(numeroDocumento(opciones.aleatorio()));
  Element& poligono = opening.append("PlanarGeometry").append("PolyLoop");
  for (const auto& vertice : vertices) {
    Element& p = poligono.append("CartesianPoint");
    for (double c : vertice) p.append("Coordinate").setText(numeroDocumento(c));
  }
  return opening;
}

Element tipoVentanaGbXML(const Hueco& hueco, const FuenteVidrioMarco& valores) {
  Element tipo("WindowType", {{"id", idTipoVentana(hueco)}});
  const bool estimado = hueco.get(H::tipo) == DefinicionHueco::Estimado;
  tipo.append("Name").setText((estimado ? "DefaultDefinitionWindow " : "Window ") + textoId(hueco));
  // A door has no glass values; a decimal element cannot be empty, so a value the opening lacks
  // leaves its element out.
  if (!esPuerta(hueco)) {
    const VidrioMarco v = valores(hueco);
    if (v.Uvidrio) tipo.append("U-value", {{"unit", "WPerSquareMeterK"}}).setText(numeroDocumento(*v.Uvidrio));
    if (v.Gvidrio) tipo.append("SolarHeatGainCoeff", {{"unit", "Fraction"}}).setText(numeroDocumento(*v.Gvidrio));
  }
  for (const TipoBlind& t : tiposBlind())
    if (const Proteccion* d = hueco.proteccion(*t.tipo)) tipo.append("Blind", {{"id", idBlind(t, *d)}});
  std::string clase;
  std::string nombreMarco;
  if (const Hueco::H::TextChoice* campo = campoTipoMarco(hueco)) {
    nombreMarco = hueco.at(*campo);
    clase = claseMarco(nombreMarco);
    if (clase.empty()) throw core::UserDataError(faltaMarco(nombreMarco));
  } else {
    const std::optional<double> u = esConocido(hueco) ? hueco.get(H::UmarcoConocido) : std::nullopt;
    clase = !u || *u < kUmarcoAislado ? "Insulated" : "Aluminum";
  }
  Element& marco = tipo.append("Frame", {{"id", "Frame_" + textoId(hueco)}, {"type", clase}});
  Element& nombre = marco.append("Name");
  if (!nombreMarco.empty()) nombre.setText(nombreMarco);
  return tipo;
}

// --- Reading ---------------------------------------------------------------------------------

const Element* hijoG(const Element& e, std::string_view nombre) { return documentos::hijo(e, kNamespaceGbXML, nombre); }
const Element* hijoD(const Element& e, std::string_view nombre) {
  return documentos::hijo(e, kNamespaceQuenta, nombre);
}

std::string atributoObligatorio(const Element& e, std::string_view nombre) {
  if (auto v = e.attribute(nombre)) return *v;
  throw core::FileError("El elemento " + e.localName() + " no tiene el atributo " + std::string(nombre));
}

// The `Surface` that holds the opening of that id: the last one in document order.
const Element* superficieDe(const Element& raizGBXML, std::string_view idOpening) {
  const Element* superficie = nullptr;
  for (const Element* s : documentos::descendientes(raizGBXML, kNamespaceGbXML, "Surface"))
    for (const Element* o : s->children(kNamespaceGbXML, "Opening"))
      if (o->attribute("id") == idOpening) superficie = s;
  return superficie;
}

// The first `Opening` that names that window type, else the first Quenta record of an opening
// without one that does.
const Element* openingDe(const Element& raizGBXML, const Element& raizXML, std::string_view idTipoVentana) {
  for (const Element* o : documentos::descendientes(raizGBXML, kNamespaceGbXML, "Opening"))
    if (o->attribute("windowTypeIdRef") == idTipoVentana) return o;
  for (const Element* o : documentos::descendientes(raizXML, kNamespaceQuenta, kRegistroSinSuperficie))
    if (o->attribute("windowTypeIdRef") == idTipoVentana) return o;
  return nullptr;
}

// The lookups of one reading, through the context's indices when it has them.
class Busqueda {
 public:
  Busqueda(const Element& raizGBXML, const Element& raizXML, const ContextoLecturaHuecos& contexto)
      : g_(raizGBXML), q_(raizXML), indices_(contexto.indices) {
    if (indices_ && !indices_->de(raizGBXML, raizXML))
      throw core::InternalError("IndicesHuecos given for other documents than the ones read");
  }
  const Element* gbXML(std::string_view nombre, std::string_view id) const {
    return indices_ ? indices_->gbXML(nombre, id)
                    : documentos::buscarPorAtributo(g_, kNamespaceGbXML, nombre, "id", id);
  }
  const Element* xml(std::string_view nombre, std::string_view id) const {
    return indices_ ? indices_->xml(nombre, id) : documentos::buscarPorAtributo(q_, kNamespaceQuenta, nombre, "id", id);
  }
  const Element* superficie(std::string_view idOpening) const {
    return indices_ ? indices_->superficieDe(idOpening) : superficieDe(g_, idOpening);
  }
  const Element* opening(std::string_view idTipoVentana) const {
    return indices_ ? indices_->openingDe(idTipoVentana) : openingDe(g_, q_, idTipoVentana);
  }

 private:
  const Element& g_;
  const Element& q_;
  const IndicesHuecos* indices_;
};

// The envelope element read from the `Surface` that holds the opening of that id.
Cerramiento* propietario(const Busqueda& busqueda, std::string_view idOpening, const ContextoLecturaHuecos& contexto) {
  const Element* superficie = busqueda.superficie(idOpening);
  if (!superficie) return nullptr;
  const std::optional<std::string> id = superficie->attribute("id");
  return id && contexto.cerramientoDeSuperficie ? contexto.cerramientoDeSuperficie(*id) : nullptr;
}

// A record this reading made: deleted again if the reading fails, and told to the import.
void anotar(const ContextoLecturaHuecos& contexto, std::vector<Model*>& creados, Model* registro) {
  creados.push_back(registro);
  if (contexto.anota) contexto.anota(registro);
}

void borrar(std::vector<Model*>& creados) {
  for (auto it = creados.rbegin(); it != creados.rend(); ++it) (*it)->delete_();
  creados.clear();
}

void leer(Hueco& hueco, const Element& raizGBXML, const Element& raizXML, const Element& elemento,
          const ContextoLecturaHuecos& contexto, std::vector<Model*>& creados) {
  const Busqueda busqueda(raizGBXML, raizXML, contexto);
  const std::string idOpening = atributoObligatorio(elemento, "id");
  // The gbXML `Opening`, or the Quenta record of an opening that has none: the same children.
  const std::string_view ns = elemento.namespaceUri();
  const auto hijo = [ns](const Element& e, std::string_view nombre) { return documentos::hijo(e, ns, nombre); };
  hueco.set(H::nombre, documentos::hijoObligatorio(elemento, ns, "Name").text());
  if (const Element* geometria = hijo(elemento, "RectangularGeometry")) {
    if (const Element* w = hijo(*geometria, "Width"); documentos::tieneValor(w))
      hueco.set(H::longitud, documentos::numero(*w));
    if (const Element* h = hijo(*geometria, "Height"); documentos::tieneValor(h))
      hueco.set(H::altura, documentos::numero(*h));
  }
  if (const std::optional<std::string> ref = elemento.attribute("surfaceIdRef")) {
    if (Cerramiento* cerramiento = contexto.cerramientoDeSuperficie ? contexto.cerramientoDeSuperficie(*ref) : nullptr)
      hueco.set(H::cerramiento, Value(cerramiento));
  } else if (Cerramiento* cerramiento = propietario(busqueda, idOpening, contexto)) {
    hueco.set(H::cerramiento, Value(cerramiento));
  }
  if (const Element* q = busqueda.xml("Opening", idOpening)) {
    const std::pair<const char*, const Hueco::H::Real*> campos[] = {{"Multiplier", &H::multiplicador},
                                                                    {"Area", &H::superficie},
                                                                    {"FrameRate", &H::porcMarco},
                                                                    {"WindowAirPermeability", &H::permeabilidad}};
    for (const auto& [nombre, campo] : campos)
      hueco.set(*campo, documentos::numero(documentos::hijoObligatorio(*q, kNamespaceQuenta, nombre)));
  }
  // The sides the writers give an opening whose own do not give its area, as their text gives them,
  // the reading gives it too, from either document: read again, it is the same opening.
  if (const std::optional<double> ladoCuadrado = ladoDelCuadrado(hueco)) {
    const std::optional<double> lado = core::num::parseReal(numeroDocumento(*ladoCuadrado));
    hueco.set(H::longitud, lado.value());
    hueco.set(H::altura, lado.value());
  }
  if (const Element* setback = hijo(elemento, "Setback"); documentos::tieneValor(setback)) {
    const double profundidad = documentos::numero(*setback);
    Proteccion* retranqueo = orm::make<Retranqueo>();
    anotar(contexto, creados, retranqueo);
    retranqueo->set(P::profundidad, profundidad);
    retranqueo->set(P::altura, hueco.value(H::altura));
    retranqueo->set(P::anchura, hueco.value(H::longitud));
    retranqueo->set(P::hueco, &hueco);
  }
  const std::string idTipo = atributoObligatorio(elemento, "windowTypeIdRef");
  const Element* w = busqueda.gbXML("WindowType", idTipo);
  if (!w) throw core::FileError("No hay ningún WindowType «" + idTipo + "» para el hueco «" + idOpening + "»");
  if (esConocido(hueco)) {
    // The writer leaves out a value the opening does not have: it stays without one.
    const Element* g = hijoG(*w, "SolarHeatGainCoeff");
    const Element* u = hijoG(*w, "U-value");
    const std::optional<double> G = g ? std::optional(documentos::numero(*g)) : std::nullopt;
    const std::optional<double> U = u ? std::optional(documentos::numero(*u)) : std::nullopt;
    // A frame over the whole opening leaves no glass: its writer writes 0.0 for both, whatever the
    // opening held, as the host's rows keep none.
    const bool todoMarco = hueco.at(H::porcMarco) >= 100.0;
    if (G || todoMarco) hueco.set(H::GvidrioConocido, todoMarco ? 0.0 : *G);
    if (U || todoMarco) hueco.set(H::UvidrioConocido, todoMarco ? 0.0 : *U);
  }
  if (const Hueco::H::TextChoice* vidrio = campoTipoVidrio(hueco); vidrio && !hueco.get(*vidrio)) {
    const Element* t = busqueda.xml("WindowType", idOpening);
    const Element* glaze = t ? hijoD(*t, "GlazeType") : nullptr;
    // A frame over the whole opening leaves no glass.
    const bool conVidrio = hueco.at(H::porcMarco) < 100.0 && documentos::tieneValor(glaze);
    hueco.set(*vidrio, conVidrio ? glaze->text() : std::string());
  }
  // What no frame of the documents gives, the opening does not have (not its class's default): its
  // writers then refuse it, and so does this reading.
  bool conUmarco = false;
  bool conAbsortividad = false;
  for (const Element* frame : w->children(kNamespaceGbXML, "Frame")) {
    const std::optional<std::string> idMarco = frame->attribute("id");
    const Element* f = idMarco ? busqueda.xml("Frame", *idMarco) : nullptr;
    // A known window declares no frame type: the document's name for it is not kept.
    if (const Element* nombre = hijoG(*frame, "Name"); documentos::tieneValor(nombre))
      if (const Hueco::H::TextChoice* campo = campoTipoMarco(hueco)) hueco.set(*campo, nombre->text());
    if (const Element* u = f ? hijoD(*f, "U-value") : nullptr; documentos::tieneValor(u) && esConocido(hueco)) {
      hueco.set(H::UmarcoConocido, documentos::numero(*u));
      conUmarco = true;
    }
    if (const Element* a = f ? hijoD(*f, "Absortance") : nullptr; documentos::tieneValor(a)) {
      hueco.set(H::absortividad, documentos::numero(*a));
      conAbsortividad = true;
    }
  }
  if (esConocido(hueco) && !conUmarco) hueco.set(H::UmarcoConocido, Value());
  if (!conAbsortividad) hueco.set(H::absortividad, Value());
  ContextoImportacion::exigeEscribible("el hueco «" + nombreHueco(hueco) + "»", idOpening, faltasEscritura(hueco));
}

}  // namespace

std::vector<std::string> faltasEscritura(const Hueco& hueco) {
  std::vector<std::string> faltas;
  // The opening is written inside the surface of its element, and takes its azimuth from it.
  if (!hueco.parent(H::cerramiento))
    faltas.emplace_back("no pertenece a ningún cerramiento");
  else if (!conRegistroPropio(hueco) && !grados(hueco))
    faltas.push_back(faltaAzimut(hueco));
  if (const Hueco::H::TextChoice* campo = campoTipoMarco(hueco)) {
    const std::string nombreMarco = hueco.getOr(*campo, std::string());
    if (claseMarco(nombreMarco).empty()) faltas.push_back(faltaMarco(nombreMarco));
  }
  return faltas;
}

std::vector<std::string> faltasEscrituraEnProyecto(const Hueco& hueco) {
  std::vector<std::string> faltas = faltasEscritura(hueco);
  if (!faltas.empty()) return faltas;
  // Whatever else the writers need (an area, the glass of its mode) shows when it is written aside.
  try {
    core::xml::Element aparte("gbXML");
    exportarTipoVentanaAGbXML(hueco, aparte);
    exportarAXML(hueco, aparte);
    // One in its own record is not written inside its element's surface.
    if (!conRegistroPropio(hueco)) exportarOpeningAGbXML(hueco, aparte, {}, OpcionesGbXML(false, {}));
  } catch (const core::UserDataError& e) {
    faltas.emplace_back(e.what());
  }
  return faltas;
}

VidrioMarco vidrioMarco(const Hueco& hueco) {
  if (!esConocido(hueco)) {
    // The host's window table through the opening's own rules; a door's glass is none of it, and
    // is left out.
    VidrioMarco v;
    v.Umarco = hueco.Umarco();
    if (esPuerta(hueco)) return v;
    const ValoresModo modo = hueco.vidrioDelModo();
    const bool todoMarco = hueco.at(H::porcMarco) >= 100.0;
    if (todoMarco || modo.Uvidrio) v.Uvidrio = hueco.Uvidrio();
    if (todoMarco || modo.Gvidrio) v.Gvidrio = hueco.Gvidrio();
    return v;
  }
  using C = Hueco;
  const bool doble = hueco.getOr(H::tieneDobleVentana, false);
  const bool todoMarco = hueco.at(H::porcMarco) >= 100.0;
  VidrioMarco v;
  v.Uvidrio = todoMarco ? std::optional(0.0) : hueco.get(C::UvidrioConocido);
  if (v.Uvidrio && !todoMarco && doble) v.Uvidrio = conDobleVentana(hueco, C::UvidrioConocido, *v.Uvidrio);
  v.Gvidrio = todoMarco ? std::optional(0.0) : hueco.get(C::GvidrioConocido);
  if (v.Gvidrio && !todoMarco && doble) *v.Gvidrio *= 0.82;
  v.Umarco = hueco.get(C::UmarcoConocido);
  if (v.Umarco && doble) v.Umarco = conDobleVentana(hueco, C::UmarcoConocido, *v.Umarco);
  return v;
}

std::string numeroDocumento(double x) {
  if (auto texto = core::num::pyStrDecimal(x)) return *texto;
  throw core::UserDataError("el valor «" + core::num::pyStr(x) + "» no es un número");
}

void exportarAXML(const Hueco& hueco, Element& elementoPadre, const FuenteVidrioMarco& valores) {
  std::vector<Element> grupo = preparar(hueco, [&] { return grupoQuenta(hueco, valores); });
  for (Element& e : grupo) elementoPadre.append(std::move(e));
}

void importarProteccionDesdeQuentaATarvo(Proteccion& proteccion, const Element& elemento) {
  for (const TipoBlind& tipo : tiposBlind()) {
    if (tipo.tipo != &proteccion.tipoProteccion()) continue;
    for (const HijoBlind& h : tipo.hijos) {
      const Element& e = documentos::hijoObligatorio(elemento, kNamespaceQuenta, h.nombre);
      if (h.numero) {
        proteccion.set(*h.numero, documentos::numero(e));
        continue;
      }
      // Only the word and one of the choices, exactly; any other text leaves the field as it was.
      for (std::string_view opcion : h.opciones())
        if (e.text() == std::string(h.palabra) + " " + std::string(opcion))
          proteccion.set(*h.texto, Value(std::string(opcion)));
    }
    return;
  }
  throw core::InternalError(std::string(proteccion.className()) + " has no Quenta Blind element");
}

OpcionesGbXML::OpcionesGbXML() : OpcionesGbXML(tablas().ponCoordenadasAleatorias, gbxml::aleatorioPorDefecto) {}

OpcionesGbXML::OpcionesGbXML(bool ponCoordenadasAleatorias, std::function<double()> aleatorio)
    : ponCoordenadasAleatorias(ponCoordenadasAleatorias), aleatorio(std::move(aleatorio)) {}

std::pair<std::optional<double>, std::optional<double>> ladosGbXML(const Hueco& hueco) {
  if (const std::optional<double> lado = ladoDelCuadrado(hueco)) return {lado, lado};
  return {hueco.get(H::longitud), hueco.get(H::altura)};
}

void exportarOpeningAGbXML(const Hueco& hueco, Element& superficie, const std::vector<std::array<double, 3>>& vertices,
                           const OpcionesGbXML& opciones) {
  superficie.append(preparar(hueco, [&] { return openingGbXML(hueco, vertices, opciones); }));
}

void exportarTipoVentanaAGbXML(const Hueco& hueco, Element& raiz, const FuenteVidrioMarco& valores) {
  raiz.append(preparar(hueco, [&] { return tipoVentanaGbXML(hueco, valores); }));
}

struct IndicesHuecos::Datos {
  const Element* raizGBXML;
  const Element* raizXML;
  // The id indices this one made, or none when it borrows the import's.
  std::optional<documentos::IndicePorId> gbXMLPropio;
  std::optional<documentos::IndicePorId> xmlPropio;
  const documentos::IndicePorId* gbXML = nullptr;
  const documentos::IndicePorId* xml = nullptr;
  std::unordered_map<std::string, const Element*> superficies;
  std::unordered_map<std::string, const Element*> openings;
};

IndicesHuecos::IndicesHuecos(const Element& raizGBXML, const Element& raizXML) : d_(std::make_unique<Datos>()) {
  d_->gbXMLPropio.emplace(raizGBXML);
  d_->xmlPropio.emplace(raizXML);
  indexa(raizGBXML, raizXML, *d_->gbXMLPropio, *d_->xmlPropio);
}

IndicesHuecos::IndicesHuecos(const Element& raizGBXML, const Element& raizXML, const documentos::IndicePorId& gbXML,
                             const documentos::IndicePorId& xml)
    : d_(std::make_unique<Datos>()) {
  indexa(raizGBXML, raizXML, gbXML, xml);
}

void IndicesHuecos::indexa(const Element& raizGBXML, const Element& raizXML, const documentos::IndicePorId& gbXML,
                           const documentos::IndicePorId& xml) {
  d_->raizGBXML = &raizGBXML;
  d_->raizXML = &raizXML;
  d_->gbXML = &gbXML;
  d_->xml = &xml;
  for (const Element* s : documentos::descendientes(raizGBXML, kNamespaceGbXML, "Surface"))
    for (const Element* o : s->children(kNamespaceGbXML, "Opening"))
      if (auto id = o->attribute("id")) d_->superficies.insert_or_assign(*id, s);
  // An opening's id names its Quenta records and the surface that holds it: two openings of one id
  // would both take one opening's.
  std::unordered_map<std::string, const Element*> porId;
  const auto unico = [&](const Element& o) {
    const std::optional<std::string> id = o.attribute("id");
    if (!id) return;
    const auto [otro, nuevo] = porId.try_emplace(*id, &o);
    if (nuevo) return;
    if (otro->second->localNameView() == o.localNameView())
      throw core::FileError(documentos::textoIdRepetido(o.namespaceUri(), o.localName(), *id));
    throw core::FileError("El documento Quenta tiene un elemento " + std::string(kRegistroSinSuperficie) +
                          " con el id «" + *id + "» de un elemento Opening del documento gbXML");
  };
  for (const Element* o : documentos::descendientes(raizGBXML, kNamespaceGbXML, "Opening")) {
    unico(*o);
    if (auto tipo = o->attribute("windowTypeIdRef")) d_->openings.try_emplace(*tipo, o);
  }
  for (const Element* o : documentos::descendientes(raizXML, kNamespaceQuenta, kRegistroSinSuperficie)) {
    unico(*o);
    if (auto tipo = o->attribute("windowTypeIdRef")) d_->openings.try_emplace(*tipo, o);
  }
}

IndicesHuecos::~IndicesHuecos() = default;

bool IndicesHuecos::de(const Element& raizGBXML, const Element& raizXML) const noexcept {
  return d_->raizGBXML == &raizGBXML && d_->raizXML == &raizXML;
}

const Element* IndicesHuecos::gbXML(std::string_view nombre, std::string_view id) const {
  return d_->gbXML->buscar(kNamespaceGbXML, nombre, id);
}

const Element* IndicesHuecos::xml(std::string_view nombre, std::string_view id) const {
  return d_->xml->buscar(kNamespaceQuenta, nombre, id);
}

const Element* IndicesHuecos::superficieDe(std::string_view idOpening) const {
  auto it = d_->superficies.find(std::string(idOpening));
  return it == d_->superficies.end() ? nullptr : it->second;
}

const Element* IndicesHuecos::openingDe(std::string_view idTipoVentana) const {
  auto it = d_->openings.find(std::string(idTipoVentana));
  return it == d_->openings.end() ? nullptr : it->second;
}

void importarDesdeQuentaATarvo(Hueco& hueco, const Element& raizGBXML, const Element& raizXML, const Element& elemento,
                               const ContextoLecturaHuecos& contexto) {
  std::vector<Model*> creados;
  try {
    leer(hueco, raizGBXML, raizXML, elemento, contexto, creados);
  } catch (...) {
    borrar(creados);
    throw;
  }
}

Hueco* leerHueco(const Element& raizGBXML, const Element& raizXML, const Element& tipoVentana, Proyecto& proyecto,
                 const ContextoLecturaHuecos& contexto) {
  const std::string idTipo = atributoObligatorio(tipoVentana, "id");
  const Busqueda busqueda(raizGBXML, raizXML, contexto);
  const Element* opening = busqueda.opening(idTipo);
  if (!opening) return nullptr;
  const std::optional<std::string> idOpening = opening->attribute("id");
  if (!idOpening) return nullptr;
  if (!busqueda.xml("Opening", *idOpening) && !busqueda.xml("WindowType", *idOpening)) return nullptr;
  std::vector<Model*> creados;
  try {
    // The estimated modes by their names in the id; any other is a known window.
    const ModoHueco* modo = &kModoHuecoConocido;
    for (const ModoHueco* estimado : {&kModoHuecoEstimado, &kModoPuertaEstimada})
      if (idTipo.find(estimado->tipoGbXML) != std::string::npos) {
        modo = estimado;
        break;
      }
    auto* hueco = static_cast<Hueco*>(modo->clase().construct());
    anotar(contexto, creados, hueco);
    hueco->set(H::proyecto, &proyecto);
    leer(*hueco, raizGBXML, raizXML, *opening, contexto, creados);
    for (const Element* blind : tipoVentana.children(kNamespaceGbXML, "Blind")) {
      const std::optional<std::string> idBlind = blind->attribute("id");
      const Element* q = idBlind ? busqueda.xml("Blind", *idBlind) : nullptr;
      if (!q) continue;
      for (const TipoBlind& tipo : tiposBlind()) {
        if (idBlind->find(tipo.prefijo) == std::string::npos) continue;
        auto* d = static_cast<Proteccion*>(tipo.tipo->clase().construct());
        anotar(contexto, creados, d);
        d->set(P::hueco, hueco);
        importarProteccionDesdeQuentaATarvo(*d, *q);
        // The document does not carry the overhang's height: it is the opening's.
        if (tipo.tipo == &kTipoVoladizo) d->set(P::altura, hueco->value(H::altura));
        break;
      }
    }
    return hueco;
  } catch (...) {
    borrar(creados);
    throw;
  }
}

}  // namespace model::huecos_documentos

namespace model {

// The reading context's view for the openings' reader, defined with that reader: the context sits
// beneath the envelope and knows no opaque element.
huecos_documentos::ContextoLecturaHuecos ContextoImportacion::lecturaHuecos(
    const huecos_documentos::IndicesHuecos* indices) {
  return {.cerramientoDeSuperficie = [this](std::string_view id) -> Cerramiento* {
            return orm::as<Cerramiento>(registroDe(id));
          },
          .anota = [this](Model* registro) { anota(registro); },
          .indices = indices};
}

}  // namespace model
