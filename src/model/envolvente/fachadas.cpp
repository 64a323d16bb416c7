// Exterior facades and walls against the ground: their behaviour, entries and schemas; and the
// declaration of facades, roofs and floors.
#include "model/envolvente/fachadas.hpp"

#include <map>
#include <set>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/declarations.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/funciones.hpp"
#include "tarvo/host.hpp"

namespace model {

using namespace orm;

namespace {

core::Value textoTarvo(const core::Value& v) { return convierteAUnicode(v); }
// A facade without orientation leaves the cell empty, as the shared row does.
core::Value cp1252(const core::Value& v) {
  if (v.isNull()) return Value("");
  return v.isText() ? Value::bytes(core::encodeCp1252(v.text())) : v;
}

const filas::Columna kColumnasFachadaExterior[] = {{5, &Cerramiento::orientacion, {&textoTarvo, &cp1252}}};

}  // namespace

namespace fachadas {
namespace {

using C = Cerramiento;

constexpr std::size_t kDatosConcretos = 9;
// The mode word of the host's estimated tables (not the stored mode name).
constexpr std::string_view kEstimado = "Estimado";

bool verdadero(const Cerramiento& r, const orm::Handle& h) { return r.Model::value(h).truthy(); }
Value oVacio(const Value& v) { return v.isNull() ? Value("") : v; }
// "%s" of a number, or the empty text when there is none.
Value textoNumero(const Value& v) {
  if (v.isNull()) return Value("");
  return v.isNumber() ? Value(core::num::pyStr(v.asReal())) : v;
}

// The insulation as the host's tables take it: by type, thickness and conductivity, or by its
// resistance.
Value aislamiento(const Cerramiento& r) {
  if (verdadero(r, Cerramiento::definidoPorTipoAislamiento))
    return Value::makeList({r.value(Cerramiento::tipoAislamiento), r.value(Cerramiento::espesorAislamiento),
                            r.value(Cerramiento::conductividadAislamiento)});
  return Value::makeList({r.value(Cerramiento::resistenciaAislamiento)});
}

// The class's own list of the element's stored host row, with at least `n` items: a shorter one is
// the user's project at fault, named by element and position.
const core::List& cola(const Cerramiento& r, const Value& fila, std::size_t n) {
  const std::string nombre = core::toText(r.value(C::nombre));
  const core::List* c = nullptr;
  if ((fila.isList() || fila.isTuple()) && fila.items().size() > kDatosConcretos) {
    const Value& v = fila.items()[kDatosConcretos];
    if (v.isList() || v.isTuple()) c = &v.items();
  }
  if (!c)
    throw core::UserDataError("La fila de Tarvo del elemento «" + nombre +
                              "» no tiene sus datos propios en la posición " + std::to_string(kDatosConcretos));
  if (c->size() < n)
    throw core::UserDataError("La fila de Tarvo del elemento «" + nombre + "» tiene " + std::to_string(c->size()) +
                              " datos propios y le falta la posición " + std::to_string(c->size()));
  return *c;
}

cerramientos::ValoresTablas valoresEstimados(const Cerramiento& r, const Value& datos) {
  return cerramientos::valoresTablas(
      tarvo::host().tablasValores(r.value(C::tipo), r.value(C::enContactoCon), datos, Value(kEstimado)));
}

}  // namespace

namespace {

orm::Messages validadorPosicionAislamiento(const Cerramiento& r) {
  if (verdadero(r, Cerramiento::tieneAislamiento) &&
      r.eleccion<TipoFachada>(Cerramiento::tipoFachada) == TipoFachada::UnaHoja) {
    if (r.value(Cerramiento::posicionAislamiento).isNull())
      return {"Si ha seleccionado una hoja y que existe aislamiento, debe indicar su posición."};
    return r.errores(Cerramiento::posicionAislamiento);
  }
  return {};
}

// Only a wall of two leaves has an air cavity, and only its U reads the cavity's type: the host
// leaves the type blank for any other wall, which is no fault of the wall.
orm::Messages validadorCamaraAire(const Cerramiento& r) {
  if (cerramientos::celdaVacia(r.value(Cerramiento::tipoCamaraAire)) &&
      r.eleccion<TipoFachada>(Cerramiento::tipoFachada) != TipoFachada::DobleHojaConCamara)
    return {};
  return r.errores(Cerramiento::tipoCamaraAire);
}

// The estimated data lists hold what the construction is and nothing of the project: no period and
// no climate zone, unlike the default mode's list. The host's estimated tables describe a
// construction seen on a visit, whose U does not depend on when or where it was built.
Value datosFachadaEstimada(const Cerramiento& r) {
  const Value tipo = r.value(Cerramiento::tipoFachada);
  Value segundo("");
  const std::optional<TipoFachada> tipoFachada = r.eleccion<TipoFachada>(Cerramiento::tipoFachada);
  if (tipoFachada == TipoFachada::DobleHojaConCamara) segundo = r.value(Cerramiento::tipoCamaraAire);
  if (tipoFachada == TipoFachada::UnaHoja) segundo = r.value(Cerramiento::composicionMuro);
  return Value::makeList({tipo, segundo, r.value(Cerramiento::tieneAislamiento), aislamiento(r)});
}

PropiedadesTermicas propiedadesFachadaEstimada(const Cerramiento& r) {
  const auto [UCerramiento, densidad] = valoresEstimados(r, datosFachadaEstimada(r));
  const std::optional<TipoFachada> tipo = r.eleccion<TipoFachada>(Cerramiento::tipoFachada);
  // Walls of one or two leaves take their surface resistances for horizontal heat flow; a
  // ventilated facade loses its outer leaf.
  if (tipo == TipoFachada::DobleHojaConCamara || tipo == TipoFachada::UnaHoja)
    return {tarvo::host().cerramientosExteriores(UCerramiento, "Vertical"), densidad};
  return {tarvo::host().fachadaVentilada(UCerramiento), densidad};
}

Value colaFachadaEstimada(const Cerramiento& r) {
  const bool conResistencia = !r.value(Cerramiento::resistenciaAislamiento).isNull() &&
                              verdadero(r, Cerramiento::tieneAislamiento) &&
                              !verdadero(r, Cerramiento::definidoPorTipoAislamiento);
  const Value posicion = r.value(Cerramiento::posicionAislamiento);
  return Value::makeList(
      {r.value(Cerramiento::tipoFachada), oVacio(r.value(Cerramiento::tipoCamaraAire)),
       oVacio(r.value(Cerramiento::tieneAislamiento)), r.value(Cerramiento::definidoPorTipoAislamiento),
       oVacio(r.value(Cerramiento::tipoAislamiento)), textoNumero(r.value(Cerramiento::espesorAislamiento)),
       conResistencia ? textoNumero(r.value(Cerramiento::resistenciaAislamiento)) : Value(""),
       textoNumero(r.value(Cerramiento::conductividadAislamiento)), oVacio(r.value(Cerramiento::composicionMuro)),
       posicion.isNull() ? Value("Por el exterior") : posicion});
}

void importarColaFachadaEstimada(Cerramiento& r, const Value& datosOriginalTarvo) {
  const core::List& t = cola(r, datosOriginalTarvo, 10);
  r.set(Cerramiento::tipoFachada, t[0]);
  r.set(Cerramiento::tipoCamaraAire, t[1]);
  r.set(Cerramiento::tieneAislamiento, t[2]);
  r.set(Cerramiento::definidoPorTipoAislamiento, t[3]);
  r.set(Cerramiento::tipoAislamiento, t[4]);
  if (verdadero(r, Cerramiento::tieneAislamiento) && verdadero(r, Cerramiento::definidoPorTipoAislamiento)) {
    r.set(Cerramiento::espesorAislamiento, flotante(t[5]));
    if (r.aislamiento() == TipoAislamiento::Otro) r.set(Cerramiento::conductividadAislamiento, flotante(t[7]));
  } else if (verdadero(r, Cerramiento::tieneAislamiento)) {
    r.set(Cerramiento::resistenciaAislamiento, flotante(t[6]));
  }
  // The host gives the wall composition in its code page ("1 pie de fábrica de ladrillo").
  r.set(Cerramiento::composicionMuro, filas::desdeTarvo(t[8]));
  r.set(Cerramiento::posicionAislamiento, t[9]);
}

Value datosMuroEstimado(const Cerramiento& r) {
  return Value::makeList({r.value(Cerramiento::tieneAislamiento), aislamiento(r)});
}

PropiedadesTermicas propiedadesMuroEstimado(const Cerramiento& r) {
  const auto [UCerramiento, densidad] = valoresEstimados(r, datosMuroEstimado(r));
  if (UCerramiento == 0.0)
    throw core::UserDataError("Las tablas de Tarvo dan una transmitancia nula a la construcción del muro «" +
                              core::toText(r.value(C::nombre)) + "»");
  const double profundidad = r.at(Cerramiento::profundidad);
  const double U = tarvo::host().murosEnContactoConElTerreno(1.0 / UCerramiento, profundidad);
  return {core::num::pyRound(U, 2), densidad};
}

Value colaMuroEstimado(const Cerramiento& r) {
  const Value profundidad = r.value(Cerramiento::profundidad);
  return Value::makeList({r.value(Cerramiento::tieneAislamiento),
                          profundidad.isNull() ? Value("") : Value(core::num::fixed(profundidad.asReal(), 2)),
                          r.value(Cerramiento::definidoPorTipoAislamiento),
                          oVacio(r.value(Cerramiento::tipoAislamiento)),
                          textoNumero(r.value(Cerramiento::espesorAislamiento)),
                          textoNumero(r.value(Cerramiento::conductividadAislamiento)),
                          textoNumero(r.value(Cerramiento::resistenciaAislamiento))});
}

void importarColaMuroEstimado(Cerramiento& r, const Value& datosOriginalTarvo) {
  const core::List& t = cola(r, datosOriginalTarvo, 7);
  r.set(Cerramiento::tieneAislamiento, t[0]);
  r.set(Cerramiento::profundidad, flotante(t[1]));
  r.set(Cerramiento::definidoPorTipoAislamiento, t[2]);
  r.set(Cerramiento::tipoAislamiento, t[3]);
  if (verdadero(r, Cerramiento::tieneAislamiento) && verdadero(r, Cerramiento::definidoPorTipoAislamiento)) {
    r.set(Cerramiento::espesorAislamiento, flotante(t[4]));
    if (r.aislamiento() == TipoAislamiento::Otro) r.set(Cerramiento::conductividadAislamiento, flotante(t[5]));
  } else if (verdadero(r, Cerramiento::tieneAislamiento)) {
    r.set(Cerramiento::resistenciaAislamiento, flotante(t[6]));
  }
}

using H = cerramientos::HijoRegistro;

// A thickness or resistance of 0 is written only as the value the insulation is given by: left out,
// the reading would take the insulation by the other and miss it; otherwise 0 is no value.
Value escritoSiDefine(const Cerramiento& r, const orm::Handle& campo, bool porTipo) {
  const Value v = r.value(campo);
  if (v.isNumber() && v.asReal() != 0.0) return v;
  const bool define = verdadero(r, Cerramiento::tieneAislamiento) &&
                      verdadero(r, Cerramiento::definidoPorTipoAislamiento) == porTipo;
  return define ? v : Value();
}
Value espesorEscrito(const Cerramiento& r) { return escritoSiDefine(r, Cerramiento::espesorAislamiento, true); }
Value resistenciaEscrita(const Cerramiento& r) { return escritoSiDefine(r, Cerramiento::resistenciaAislamiento, false); }

const H kRegistroFachadaEstimada[] = {
    {"ConstructionType", &Cerramiento::tipoFachada, H::Cuando::TieneValor, H::Forma::Texto},
    {"WallComposition", &Cerramiento::composicionMuro, H::Cuando::TieneValor, H::Forma::Texto},
    {"AirCavityType", &Cerramiento::tipoCamaraAire, H::Cuando::TieneValor, H::Forma::Texto},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, H::Cuando::TieneValor, H::Forma::True},
    {"InsulationPosition", &Cerramiento::posicionAislamiento, H::Cuando::TextoNoVacio, H::Forma::Texto},
    {"InsulationType", &Cerramiento::tipoAislamiento, H::Cuando::TextoNoVacio, H::Forma::Texto},
    {"Thickness", &Cerramiento::espesorAislamiento, H::Cuando::TieneValor, H::Forma::Numero, "Meters",
     &espesorEscrito},
    {"R-value", &Cerramiento::resistenciaAislamiento, H::Cuando::TieneValor, H::Forma::Numero, "SquareMeterKPerW",
     &resistenciaEscrita},
    // W/mK, of an insulation of another kind given by its thickness: its U needs it back.
    {"Conductivity", &Cerramiento::conductividadAislamiento, H::Cuando::Aislado, H::Forma::Numero, "WPerMeterK",
     nullptr, true},
};

const H kRegistroConocido[] = {
    {"Mass", &Cerramiento::masaM2Conocida, H::Cuando::TieneValor, H::Forma::Numero, "KgPerSquareMeter"},
};

// The wall declares no insulation position: it writes the one a reading of the exchange documents
// left on it, and only when insulated.
const H kRegistroMuroEstimado[] = {
    {"BurialDepth", &Cerramiento::profundidad, H::Cuando::TieneValor, H::Forma::Numero},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, H::Cuando::TieneValor, H::Forma::True},
    {"InsulationPosition", &Cerramiento::posicionAislamiento, H::Cuando::AisladoTexto, H::Forma::Texto},
    {"InsulationType", &Cerramiento::tipoAislamiento, H::Cuando::Aislado, H::Forma::Texto},
    {"Thickness", &Cerramiento::espesorAislamiento, H::Cuando::Aislado, H::Forma::Numero, "Meters"},
    {"R-value", &Cerramiento::resistenciaAislamiento, H::Cuando::Aislado, H::Forma::Numero, "SquareMeterKPerW"},
    // W/mK.
    {"Conductivity", &Cerramiento::conductividadAislamiento, H::Cuando::Aislado, H::Forma::Numero, "WPerMeterK",
     nullptr, true},
};
}  // namespace

namespace {
void registroFachadaEstimada(const Cerramiento& r, core::xml::Element& elementoPadre) {
  cerramientos::exportarRegistroAXML(r, elementoPadre, "FachadaExteriorEstimada", kRegistroFachadaEstimada);
}

}  // namespace

void registroConocido(const Cerramiento& r, core::xml::Element& elementoPadre) {
  // The mass travels only here, whatever gives the U (a value, layers, none): its reader takes it
  // from the record. Without a mass the element is read from its gbXML surface alone.
  if (r.value(Cerramiento::masaM2Conocida).isNull()) return;
  cerramientos::exportarRegistroAXML(r, elementoPadre, "CerramientoConocido", kRegistroConocido);
}

namespace {
void registroMuroEstimado(const Cerramiento& r, core::xml::Element& elementoPadre) {
  cerramientos::exportarRegistroAXML(r, elementoPadre, "FachadaEnterradaEstimada", kRegistroMuroEstimado);
}
}  // namespace

std::vector<Model*> importarDesdeQuentaATarvo(ContextoImportacion& ctx) {
  std::set<std::string> enQuenta;
  for (const core::xml::Element* c : documentos::descendientes(ctx.raizXML(), kNamespaceQuenta, "Construction"))
    if (auto id = c->attribute("id")) enQuenta.insert(*id);
  // The surfaces by the construction they name, each list in document order.
  std::map<std::string, std::vector<const core::xml::Element*>, std::less<>> superficies;
  for (const core::xml::Element* s : documentos::descendientes(ctx.raizGbXML(), kNamespaceGbXML, "Surface"))
    if (auto id = s->attribute("constructionIdRef")) superficies[*id].push_back(s);
  return ctx.todoONada([&] {
    std::vector<Model*> leidos;
    for (const core::xml::Element* c : documentos::descendientes(ctx.raizGbXML(), kNamespaceGbXML, "Construction")) {
      const std::optional<std::string> id = c->attribute("id");
      if (!id) continue;
      auto it = superficies.find(*id);
      if (it == superficies.end()) continue;
      for (const core::xml::Element* s : it->second) {
        if (const orm::ClassInfo* clase = claseDeSuperficie(*s, *id))
          leidos.push_back(&cerramientos::leeCerramiento(ctx, *clase, *s, enQuenta.contains(*id)));
      }
    }
    return leidos;
  });
}

namespace {
// Walls against the ground have no orientation: position 5 is an empty byte text on the way out
// and is not read on the way in (the element keeps its empty byte text, whatever the cell holds).
Value bytesVacio(const Value& /*orientacion*/) { return Value::bytes(""); }
Value sinOrientacion(const Value& /*celda*/) { return Value::bytes(""); }
const filas::Columna kColumnasMuroTerreno[] = {{5, &Cerramiento::orientacion, {&sinOrientacion, &bytesVacio}}};
// The default wall also writes position 6, which names no construction, as an empty byte text.
const filas::Columna kColumnasMuroTerrenoDefecto[] = {{5, &Cerramiento::orientacion, {&sinOrientacion, &bytesVacio}},
                                                      {6, &Cerramiento::orientacion, {&sinOrientacion, &bytesVacio}}};
}  // namespace

}  // namespace fachadas

namespace {

using namespace fachadas;
using C = Cerramiento;

const orm::ClassInfo& claseFachadaExteriorConocida() { return orm::info<FachadaExteriorConocida>(); }
const orm::ClassInfo& claseFachadaTerrenoConocida() { return orm::info<FachadaTerrenoConocida>(); }

// The walls against the ground keep an empty host byte text as their orientation.
void sinOrientacionPropia(Cerramiento& r) { r.set(C::orientacion, Value::bytes("")); }

using gbxml::Acimut;
using gbxml::FilaSuperficie;
using gbxml::Poligono;
// The facades' gbXML surfaces; a known one draws its shape only from both dimensions.
constexpr FilaSuperficie kSuperficieFachada{"ExteriorWall", true, Acimut::DeOrientacion, "",
                                            "90",           true, Poligono::Fachada};
constexpr FilaSuperficie kSuperficieFachadaConocida{
    "ExteriorWall", true, Acimut::DeOrientacion, "", "90", true, Poligono::Fachada, false, true};
// Every wall against the ground, whatever its mode, in the estimated wall's form. Its azimuth is a
// fixed text: read back, the wall keeps its own empty orientation.
constexpr FilaSuperficie kSuperficieMuroTerreno{"UndergroundWall",         false, Acimut::Fijo, "0",  "90", false,
                                                Poligono::VerticalAcimut0, false, false,        false};

const ModoCerramiento kFachadaExteriorDefecto{.construye =
                                                  [](Cerramiento& r) {
                                                    r.fijaElemento(TipoCerramiento::Fachada, ContactoCerramiento::Aire,
                                                                   ModoDefinicionU::PorDefecto);
                                                  },
                                              .columnas = kColumnasFachadaExterior,
                                              .gemeloConocido = &claseFachadaExteriorConocida,
                                              .dimensionesObligatorias = true,
                                              .superficie = &kSuperficieFachada,
                                              .tipoSuperficie = "ExteriorWall",
                                              .guardaUConocida = UConocidaGuardada::ComoAtributo};
// The kind of facade, its cavity, its wall and where the insulation is.
constexpr const orm::Handle* kCamposFachadaExteriorEstimada[] = {&C::tipoFachada, &C::tipoCamaraAire,
                                                                 &C::composicionMuro, &C::posicionAislamiento};
// Its record gives the insulation whatever the facade, but for an insulation's conductivity.
constexpr const orm::Handle* kCamposFachadaExteriorEstimadaSoloAislada[] = {&C::conductividadAislamiento};
// The estimated classes of feminine name are "Known" in the described constructions (see kEstimado).
const ModoCerramiento kFachadaExteriorEstimada{.construye =
                                                   [](Cerramiento& r) {
                                                     r.fijaElemento(TipoCerramiento::Fachada, ContactoCerramiento::Aire,
                                                                    ModoDefinicionU::Estimadas);
                                                   },
                                               .propiedades = &propiedadesFachadaEstimada,
                                               .datosTablas = &datosFachadaEstimada,
                                               .importaCola = &importarColaFachadaEstimada,
                                               .cola = &colaFachadaEstimada,
                                               .columnas = kColumnasFachadaExterior,
                                               .gemeloConocido = &claseFachadaExteriorConocida,
                                               .registro = &registroFachadaEstimada,
                                               .superficie = &kSuperficieFachada,
                                               .descripcion = "Known",
                                               .camposRegistro = kCamposFachadaExteriorEstimada,
                                               .camposSoloAislado = kCamposFachadaExteriorEstimadaSoloAislada};
const ModoCerramiento kFachadaExteriorConocida{.construye =
                                                   [](Cerramiento& r) {
                                                     r.fijaElemento(TipoCerramiento::Fachada, ContactoCerramiento::Aire,
                                                                    ModoDefinicionU::Conocidas);
                                                   },
                                               .columnas = kColumnasFachadaExterior,
                                               .registro = &registroConocido,
                                               .superficie = &kSuperficieFachadaConocida};
const ModoCerramiento kFachadaTerrenoDefecto{
    .construye =
        [](Cerramiento& r) {
          r.fijaElemento(TipoCerramiento::Fachada, ContactoCerramiento::Terreno, ModoDefinicionU::PorDefecto);
          sinOrientacionPropia(r);
        },
    .columnas = kColumnasMuroTerrenoDefecto,
    .gemeloConocido = &claseFachadaTerrenoConocida,
    .superficie = &kSuperficieMuroTerreno};
const ModoCerramiento kFachadaTerrenoConocida{
    .construye =
        [](Cerramiento& r) {
          r.fijaElemento(TipoCerramiento::Fachada, ContactoCerramiento::Terreno, ModoDefinicionU::Conocidas);
          sinOrientacionPropia(r);
          r.set(C::definidoPorCapas, false);
        },
    .registro = &registroConocido,
    .superficie = &kSuperficieMuroTerreno};
// The depth of the buried part.
constexpr const orm::Handle* kCamposFachadaTerrenoEstimada[] = {&C::profundidad};
const ModoCerramiento kFachadaTerrenoEstimada{
    .construye =
        [](Cerramiento& r) {
          r.fijaElemento(TipoCerramiento::Fachada, ContactoCerramiento::Terreno, ModoDefinicionU::Estimadas);
          sinOrientacionPropia(r);
        },
    .propiedades = &propiedadesMuroEstimado,
    .datosTablas = &datosMuroEstimado,
    .importaCola = &importarColaMuroEstimado,
    .cola = &colaMuroEstimado,
    .columnas = kColumnasMuroTerreno,
    .gemeloConocido = &claseFachadaTerrenoConocida,
    .registro = &registroMuroEstimado,
    .superficie = &kSuperficieMuroTerreno,
    .descripcion = "Known",
    .camposRegistro = kCamposFachadaTerrenoEstimada};

}  // namespace

const orm::ClassInfo* fachadas::claseDeSuperficie(const core::xml::Element& surface, std::string_view idConstruccion) {
  const bool estimada = idConstruccion.find("Estimada") != std::string_view::npos;
  const bool conocida = idConstruccion.find("Conocida") != std::string_view::npos;
  // The surfaces in the forms their writers give them (the known facade's differs only in drawing).
  if (gbxml::esDeLaFila(surface, kSuperficieFachada)) {
    if (estimada) return &orm::info<FachadaExteriorEstimada>();
    return conocida ? &orm::info<FachadaExteriorConocida>() : &orm::info<FachadaExteriorDefecto>();
  }
  if (gbxml::esDeLaFila(surface, kSuperficieMuroTerreno)) {
    if (estimada) return &orm::info<FachadaTerrenoEstimada>();
    return conocida ? &orm::info<FachadaTerrenoConocida>() : &orm::info<FachadaTerrenoDefecto>();
  }
  return nullptr;
}

void FachadaExterior::schema(ClassBuilder& b) {
  b.field(C::orientacion,
          ChoiceField{.verbose_name = "Orientación",
                      .choices = Value::makeList({"Norte", "Sur", "Este", "Oeste", "SO", "SE", "NO", "NE"}),
                      .required = true});
}

void FachadaExteriorDefecto::schema(ClassBuilder& b) {
  // The exchange-document reader keeps the U its construction gives, besides the default mode's
  // values.
  b.bases<CerramientoDefecto, FachadaExterior>().entry(kFachadaExteriorDefecto).attribute(C::uConocida);
}

void FachadaExteriorEstimada::schema(ClassBuilder& b) {
  b.bases<FachadaExterior, CerramientoEstimado>()
      .entry(kFachadaExteriorEstimada)
      .field(C::tipoFachada,
             ChoiceField{.verbose_name = "Tipos de fachada estimada",
                         .choices = Value::makeList({"Doble hoja con cámara", "Una hoja", "Fachada ventilada"}),
                         .required = true})
      .field(C::tipoCamaraAire, ChoiceField{.verbose_name = "Tipos de cámara de aire",
                                            .choices = Value::makeList({"No ventilada", "Ligeramente ventilada",
                                                                        "Ventilada", "Rellena de Aislamiento"}),
                                            .required = true})
      .hook(C::tipoCamaraAire, cerramientos::delElemento<&validadorCamaraAire>)
      .field(C::composicionMuro,
             ChoiceField{.verbose_name = "Composición del muro de la fachada estimada",
                         .choices = Value::makeList({"1/2 pie de fábrica de ladrillo", "1 pie de fábrica de ladrillo",
                                                     "Fábrica de bloques de hormigón", "Fábrica de bloques de picón",
                                                     "Muro de piedra", "Muro de adobe/tapial"}),
                         .required = true})
      .field(C::posicionAislamiento, ChoiceField{.verbose_name = "Posición del aislamiento",
                                                 .choices = Value::makeList({"Por el exterior", "Por el interior"}),
                                                 .required = false})
      .hook(C::posicionAislamiento, cerramientos::delElemento<&validadorPosicionAislamiento>);
}

void FachadaExteriorConocida::schema(ClassBuilder& b) {
  b.bases<CerramientoConocido, FachadaExterior>().entry(kFachadaExteriorConocida);
}

void FachadaTerrenoDefecto::schema(ClassBuilder& b) { b.bases<CerramientoDefecto>().entry(kFachadaTerrenoDefecto); }

void FachadaTerrenoConocida::schema(ClassBuilder& b) { b.bases<CerramientoConocido>().entry(kFachadaTerrenoConocida); }

void FachadaTerrenoEstimada::schema(ClassBuilder& b) {
  b.bases<CerramientoEstimado>()
      .entry(kFachadaTerrenoEstimada)
      .field(C::profundidad,
             FloatField{.verbose_name = "Profundidad de la parte enterrada", .min = 0.0, .required = true});
}

void declareFachadas(Module& m) {
  m.declareMixin<FachadaExterior>();
  m.declare<FachadaExteriorDefecto>();
  m.declare<FachadaExteriorEstimada>();
  m.declare<FachadaExteriorConocida>();
  m.declare<FachadaTerrenoDefecto>();
  m.declare<FachadaTerrenoConocida>();
  m.declare<FachadaTerrenoEstimada>();
}

void declareFachadasCubiertasSuelos(Module& m) {
  declareFachadas(m);
  declareCubiertas(m);
  declareSuelos(m);
}

}  // namespace model
