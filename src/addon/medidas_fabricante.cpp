// The maker's measures: declarations, construction from a catalogue solution, copy, the glasses
// offered and the insulation's cost.
#include "addon/medidas_fabricante.hpp"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "addon/conjuntos_complemento.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/models.hpp"
#include "orm/copia.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;
using M = MedidaFabricante;

// What tells the two classes apart.
struct ClaseMedidaFabricante {
  // Read back by esAislamiento() from the class entry that each schema() registers; every choice
  // between walls and openings below rests on this flag.
  bool aislamiento;
};
constexpr ClaseMedidaFabricante kClaseAislamiento{true};
constexpr ClaseMedidaFabricante kClaseHueco{false};

// What both kinds declare alike, with the class's own handle of its elements. Members that hold
// catalogue records are fields, not plain attributes: a copy shares the records a field holds, while
// the records a plain attribute holds are the framework's own related records.
template <class E>
void declaraComunes(orm::ClassBuilder& b, const orm::RefList<E, MedidaFabricante>& elementos) {
  // The element handle comes in as a parameter because each class keeps its own list, of walls or
  // of openings, under a different member. Everything else named here goes under the same handles
  // in both classes.
  b.field(M::tipoSolucion, orm::ChoiceField{.verbose_name = "Tipo de solución"})
      .field(M::descripcion, orm::CharField{.verbose_name = "Descripción de la solución"})
      .field(M::imagen, orm::CharField{.verbose_name = "Imagen de la solución"})
      .field(M::url, orm::CharField{.verbose_name = "Página web de la solución"})
      .field(M::costeUnitario, orm::FloatField{.verbose_name = "Coste unitario de la solución"})
      .field(M::ventajas, orm::ListField{.verbose_name = "Ventajas de la solución"})
      .field(elementos, orm::ListField{.verbose_name = "Elementos de la medida"});
  // The snapshot that anotarComoLeida() takes and costesComoLeida() compares with: the choice as
  // it was read, and the three costs that came with it.
  b.attribute(M::eleccionLeida)
      .attribute(M::vidaUtilLeida)
      .attribute(M::inversionLeida)
      .attribute(M::mantenimientoLeido);
}

// The copy of a template reaches its measures and sets; the project is shared.
bool alcanceCopia(const orm::Model& r) {
  // Maker measures pass the first test through their base classes. Walls, openings and catalogue
  // products pass neither, so they lie outside the copy just as the project does.
  return orm::as<model::MedidaMejora>(&r) != nullptr || orm::as<model::ConjuntoMedidaMejora>(&r) != nullptr;
}

// No product gives a null id, so a combination without a board or a finish is looked up with null
// in that place instead of being refused.
Value idDe(const ProductoComun* p) { return p ? p->id : Value(); }

}  // namespace

// Declares the insulation class on top of the host's insulation measure. The registered entry is
// what later makes esAislamiento() true for its records, so leaving it out would send them down
// the window branches.
void MedidaMejoraAislamientoFabricante::schema(orm::ClassBuilder& b) {
  b.bases<model::MedidaMejoraAislamiento>().registry().entry(kClaseAislamiento);
  declaraComunes(b, M::elementos);
  // A maker's insulation adds its product's layer (thickness and conductivity): no new U unless one
  // is given.
  b.field(MedidaMejora::nuevaU, orm::FloatField{.val = Value(), .verbose_name = "nuevoU", .min = 0.0});
  // Declared for this class alone; nombreEnLaPagina() therefore asks for the class before it reads
  // the member.
  b.field(M::nombreMMFinal, orm::CharField{.verbose_name = "Nombre de la medida terminada"});
  // The three parts of an insulation choice. The insulation itself is the one the others depend
  // on: without it precioDeLaCombinacion() finds no price, whatever board or finish is chosen.
  b.field(M::productoSeleccionado, orm::ChoiceField{.verbose_name = "Aislamiento"})
      .field(M::placaSeleccionado, orm::ChoiceField{.verbose_name = "Placa"})
      .field(M::acabadoSeleccionado, orm::ChoiceField{.verbose_name = "Acabado"});
}

// Declares the window class on top of the host's openings measure: the shared members, the
// catalogue lists that the choice and its price are drawn from, and one group of choice fields per
// orientation.
void MedidaMejoraHuecoFabricante::schema(orm::ClassBuilder& b) {
  b.bases<model::MedidaMejoraHueco>().registry().entry(kClaseHueco);
  declaraComunes(b, M::elementosHuecos);
  b.field(M::descripcionResumen, orm::CharField{.verbose_name = "Descripción breve de la solución"});
  // getListadoVidrios() filters the glasses, and precioVidrioMarco() searches the prices. The
  // measure carries its own lists, so neither needs the catalogue at hand.
  b.field(M::listadoVidrios, orm::ListField{.verbose_name = "Vidrios"})
      .field(M::listadoMarcos, orm::ListField{.verbose_name = "Marcos"})
      .field(M::listadoPreciosSolucionesHuecos, orm::ListField{.verbose_name = "Precios de vidrios y marcos"});
  // Three fields for each of the ten entries, Lucernarios and Todas included, thirty in all. The
  // word goes into the label, so Norte gives "Vidrio (Norte)", "Marco (Norte)" and "Estanqueidad
  // (Norte)".
  for (const Orientacion o : kOrientaciones) {
    const std::string orientacion(orm::choiceText(o));
    const M::SeleccionOrientacion& s = M::seleccion(o);
    b.field(*s.vidrio, orm::ChoiceField{.verbose_name = "Vidrio (" + orientacion + ")"})
        .field(*s.marco, orm::ChoiceField{.verbose_name = "Marco (" + orientacion + ")"})
        .field(*s.estanqueidad, orm::ChoiceField{.verbose_name = "Estanqueidad (" + orientacion + ")"});
  }
}

// Declares both classes once, however often it is called: the work sits in the initializer of a
// function-local static, which also makes simultaneous first calls wait for one another. An
// exception leaves the static uninitialized, so the next call runs the initializer again.
void declareMedidasFabricante() {
  static const bool declared = [] {
    // The host's models come first, since both maker classes name one of them as their base.
    model::loadModels();
    orm::Module& m = orm::module(kModuloMedidas);
    m.declare<MedidaMejoraAislamientoFabricante>();
    m.declare<MedidaMejoraHuecoFabricante>();
    // Runs after both declarations, so that it sees the two classes together.
    orm::verifyDeclarations();
    return true;
  }();
  (void)declared;
}

namespace {

// A new measure of class T in `conjunto` with the catalogue solution's ID as its record id.
template <class T>
MedidaFabricante& nueva(model::ConjuntoMedidaMejora* conjunto) {
  // Done here so that a caller can build a measure without having declared the classes first.
  declareMedidasFabricante();
  MedidaFabricante& m = *orm::make<T>();
  // A null set is allowed and leaves the measure unlinked. The record id is not touched here: the
  // insulation constructor sets it afterwards, and the window constructor sets none.
  if (conjunto) m.set(MedidaMejora::conjunto, conjunto);
  return m;
}

}  // namespace

// Builds the measure from a catalogue solution, member by member. No product, board or finish is
// chosen yet, and no elements are given; those come later.
MedidaFabricante& nuevaMedidaMejoraAislamientoFabricante(const ArgumentosAislamientoFabricante& a) {
  // Checked before the record is made, so a bad catalogue entry throws without leaving a
  // half-filled measure in the set.
  if (!a.id.isInt())
    throw core::FileError("El «ID» de la solución de aislamiento «" + core::toText(a.nombre) +
                          "» del catálogo no es un número entero: «" + core::toText(a.id) + "»");
  MedidaFabricante& m = nueva<MedidaMejoraAislamientoFabricante>(a.conjunto);
  // The catalogue's ID has to become the record's id because precioDeLaCombinacion() passes id()
  // as the solution when it looks for a price. Any other id would make the lookup miss this
  // solution's prices.
  m.setId(a.id.asInt());
  m.set(MedidaMejora::nombre, a.nombre);
  m.set(M::nombreMMFinal, a.nombreMMFinal);
  m.set(M::tipoSolucion, a.tipoSolucion);
  m.set(M::descripcion, a.descripcion);
  m.set(M::ventajas, a.ventajas);
  m.set(M::costeUnitario, a.costeUnitario);
  m.set(MedidaMejora::vidaUtil, a.vidaUtil);
  m.set(M::imagen, a.imagen);
  m.set(MedidaMejora::porExterior, a.porExterior);
  m.set(M::url, a.url);
  // Values and members are paired by position, so the argument must keep the order of
  // MedidaMejora::nuevosPT and must not be longer than it.
  for (std::size_t i = 0; i < a.nuevosPT.size(); ++i) m.set(*MedidaMejora::nuevosPT[i], a.nuevosPT[i]);
  m.set(MedidaMejora::aislaFachada, a.aislaFachada);
  m.set(MedidaMejora::aislaCubierta, a.aislaCubierta);
  m.set(MedidaMejora::aislaSuelo, a.aislaSuelo);
  m.set(MedidaMejora::aislaVertical, a.aislaVertical);
  m.set(MedidaMejora::aislaHorizontalSuperior, a.aislaHorizontalSuperior);
  m.set(MedidaMejora::aislaHorizontalInferior, a.aislaHorizontalInferior);
  return m;
}

// Unlike the insulation constructor, this one takes no ID and has nothing to reject: window prices
// are found in the measure's own list by glass and frame, not by solution.
MedidaFabricante& nuevaMedidaMejoraHuecoFabricante(const ArgumentosHuecoFabricante& a) {
  MedidaFabricante& m = nueva<MedidaMejoraHuecoFabricante>(a.conjunto);
  m.set(MedidaMejora::nombre, a.nombre);
  m.set(M::descripcion, a.descripcion);
  m.set(M::descripcionResumen, a.descripcionResumen);
  m.set(M::tipoSolucion, a.tipoSolucion);
  m.set(M::ventajas, a.ventajas);
  m.set(M::costeUnitario, a.costeUnitario);
  m.set(MedidaMejora::vidaUtil, a.vidaUtil);
  m.set(M::imagen, a.imagen);
  m.set(M::url, a.url);
  // The lists as they are, unchecked: each was checked when it was made.
  const auto poner = [&](const orm::Handle& h, const auto& lista) { m.orm::Model::set(h, lista.valor()); };
  // precioVidrioMarco() takes the first match in the price list, so the order in which the
  // catalogue gives the prices is significant.
  poner(M::listadoVidrios, a.listadoVidrios);
  poner(M::listadoMarcos, a.listadoMarcos);
  poner(M::listadoPreciosSolucionesHuecos, a.listadoPreciosSolucionesHuecos);
  return m;
}

// The copy operation lives for this one call, so two calls give two independent copies.
MedidaFabricante& MedidaFabricante::copia() const {
  orm::CopiaAcotada operacion(&alcanceCopia);
  return operacion.copia(*this);
}

// Copies the set first and then its measures, all through one operation. With an operation for
// each measure, the copies would not be tied to the set returned here.
model::ConjuntoMedidaMejora& copiaConjunto(const model::ConjuntoMedidaMejora& conjunto) {
  orm::CopiaAcotada operacion(&alcanceCopia);
  model::ConjuntoMedidaMejora& copia = operacion.copia(conjunto);
  // A copied set lists only the copies that link to it in the same operation.
  for (const model::MedidaMejora* medida : conjunto.related(model::ConjuntoMedidaMejora::medidas))
    operacion.copia(*medida);
  return copia;
}

// Returns the glasses that meet both conditions, in the order of the measure's list. The pointers
// are the list's own records, not copies. variablesSeleccion is handed on as a modifiable
// dictionary to the glass's own test.
std::vector<ProductoVidrio*> MedidaFabricante::getListadoVidrios(core::Dict& variablesSeleccion,
                                                                 const core::Dict& variablesVidrio) const {
  std::vector<ProductoVidrio*> vidrios;
  for (ProductoVidrio* vidrio : get(listadoVidrios)) {
    if (!vidrio->cumpleCaracteristicas(variablesSeleccion)) continue;
    // Each pair names an attribute and the exact value it must have; one difference drops the
    // glass. An empty dictionary lets through all that passed the first test.
    const bool cumple = std::all_of(variablesVidrio.begin(), variablesVidrio.end(), [&](const core::Dict::Item& e) {
      return vidrio->atributo(core::toText(e.first)) == e.second;
    });
    if (cumple) vidrios.push_back(vidrio);
  }
  return vidrios;
}

// Finds the price for this solution with the chosen insulation, board and finish; null when no
// insulation is chosen or no price fits. The pointer belongs to an entry of `precios`, so it must
// not outlive that entry.
const PrecioSolucionAislamiento* MedidaFabricante::precioDeLaCombinacion(
    const std::vector<std::shared_ptr<PrecioSolucionAislamiento>>& precios) const {
  const Producto* producto = aislamientoElegido();
  if (!producto) return nullptr;
  const Value idPlaca = idDe(placaElegida());
  const Value idAcabado = idDe(acabadoElegido());
  const Value idSolucion(id());
  // Null entries are skipped, and the first match wins if several prices fit.
  for (const auto& p : precios)
    if (p && p->esDe(idSolucion, producto->id, idPlaca, idAcabado)) return p.get();
  return nullptr;
}

// Works out the unit cost of the chosen combination and stores it in costeUnitario, where
// calcularInversionAislamiento() picks it up.
std::optional<double> MedidaFabricante::OnCalcularCosteMedida(
    const std::vector<std::shared_ptr<PrecioSolucionAislamiento>>& listadoPreciosSolucionesAislamiento) {
  const PrecioSolucionAislamiento* p = precioDeLaCombinacion(listadoPreciosSolucionesAislamiento);
  // Without a price costeUnitario keeps its former value, which is why
  // porQueNoEsPrecioDelCatalogo() can still quote a price in that case.
  if (!p) return std::nullopt;
  // A price that was found implies a chosen insulation, so the pointer is not tested again.
  // Thickness up to the limit adds nothing: with limit 0.05, 0.04 gives an excess of 0, and 0.08
  // gives 0.03.
  const double exceso = std::max(0.0, aislamientoElegido()->espesor - p->limiteCosteUnitarioCosteVariable);
  // With a unit cost of 20, a variable cost of 300 and an excess of 0.03, the result is 20 + 300 ×
  // 0.03 = 29.
  const double coste = p->costeUnitario + p->costeVariable * exceso;
  set(costeUnitario, coste);
  return coste;
}

namespace {

// Names joined as the user reads a list: «a», «b» y «c».
core::Mensaje enumeracion(const std::vector<std::string>& nombres) {
  // Builds a pattern with one placeholder per name and keeps the names apart as its fillers, so a
  // name never becomes part of the pattern text.
  std::string palabras;
  std::vector<core::Mensaje::Relleno> rellenos;
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    // The first position is tested before the last, so a single name gets no "y". Two names give
    // "«%s» y «%s»", three give "«%s», «%s» y «%s»", and an empty list gives an empty pattern.
    palabras += i == 0 ? "«%s»" : i + 1 == nombres.size() ? traducible(" y «%s»") : ", «%s»";
    rellenos.emplace_back(nombres[i]);
  }
  return {palabras, std::move(rellenos)};
}

}  // namespace

// Explains to the user why the measure's price is not one the catalogue gives for its choice; none
// when there is nothing to explain. Insulation is judged on its one combination, windows on every
// affected orientation.
std::optional<core::Mensaje> MedidaFabricante::porQueNoEsPrecioDelCatalogo(
    const std::vector<std::shared_ptr<PrecioSolucionAislamiento>>& precios) const {
  const std::string medida = nombreEnLaPagina();
  if (esAislamiento()) {
    const Producto* aislamiento = aislamientoElegido();
    // With no insulation chosen there is no combination to speak of yet, and with a price found
    // there is nothing to report.
    if (!aislamiento || precioDeLaCombinacion(precios)) return std::nullopt;
    std::vector<std::string> productos{aislamiento->nombre};
    if (const ProductoPlaca* placa = placaElegida()) productos.push_back(placa->nombre);
    if (const ProductoAcabado* acabado = acabadoElegido()) productos.push_back(acabado->nombre);
    // A unit cost that is no number is shown as "-" instead of suppressing the message.
    const std::optional<NumeroCatalogo> unitario = costeUnitarioCatalogo();
    return core::Mensaje(
        traducible("El precio de la medida «%s» es el de su solución por defecto, %s €/m²: el catálogo no da "
                   "ningún precio para la combinación de %s."),
        {medida, unitario ? core::num::textoHost(static_cast<double>(*unitario)) : std::string("-"),
         enumeracion(productos)});
  }
  // The glass and frame of each orientation the measure acts on that no price of the catalogue is
  // for, each pair once, in the stored order of the orientations.
  std::vector<std::pair<const ProductoVidrio*, const ProductoMarco*>> sinPrecio;
  // The common choice and the separate ones exclude each other: with this check set only Todas is
  // looked at, otherwise only the other nine.
  const bool todas = huecosTodasCheck();
  for (const Orientacion o : kOrientaciones) {
    const bool afecta = todas ? o == Orientacion::Todas
                              : o != Orientacion::Todas && vidrioElegido(o) != nullptr;
    // The optional is tested, not the number, so a price of 0 counts as a price. A glass without a
    // frame has no price by definition and is reported as "sin marco".
    if (!afecta || precioVidrioMarco(vidrioElegido(o), marcoElegido(o))) continue;
    const std::pair<const ProductoVidrio*, const ProductoMarco*> par{vidrioElegido(o), marcoElegido(o)};
    // Pairs are compared by record, not by name. If Norte and Sur share one glass and one frame,
    // the pair is told once.
    if (std::find(sinPrecio.begin(), sinPrecio.end(), par) == sinPrecio.end()) sinPrecio.push_back(par);
  }
  if (sinPrecio.empty()) return std::nullopt;
  std::string palabras;
  std::vector<core::Mensaje::Relleno> pares;
  // Each pair becomes a message of its own nested in the outer one, so its wording is translated
  // separately from the "; " that joins the pairs.
  for (const auto& [vidrio, marco] : sinPrecio) {
    palabras += palabras.empty() ? "%s" : "; %s";
    pares.emplace_back(marco ? core::Mensaje(traducible("el vidrio «%s» con el marco «%s»"), {vidrio->nombre, marco->nombre})
                             : core::Mensaje(traducible("el vidrio «%s» sin marco"), {vidrio->nombre}));
  }
  return core::Mensaje(traducible("La medida «%s» no tiene precio del catálogo: el catálogo no da ningún precio para %s."),
                       {medida, core::Mensaje(palabras, std::move(pares))});
}

// A class without an entry answers false and is thus handled as a window measure.
bool MedidaFabricante::esAislamiento() const {
  const ClaseMedidaFabricante* clase = cls().entry<ClaseMedidaFabricante>();
  return clase && clase->aislamiento;
}

std::string MedidaFabricante::nombreEnLaPagina() const {
  // Only an insulation measure finishes into another: the windows' declare no such name.
  const std::string final = esAislamiento() ? getOr(nombreMMFinal, std::string()) : std::string();
  // An empty final name counts as none given, so the page falls back on the measure's ordinary
  // name, and on an empty text if that is missing too.
  return final.empty() ? getOr(MedidaMejora::nombre, std::string()) : final;
}

MedidaFabricante::Eleccion MedidaFabricante::eleccion(Orientacion o) const {
  const SeleccionOrientacion& s = seleccion(o);
  // The stored record may hold an airtightness that is no text; it stays in the measure as it came
  // (the record writes it back), but chooses no class.
  return {.vidrio = get(*s.vidrio),
          .marco = get(*s.marco),
          .estanqueidad = orm::ValueAs<std::string>::from(value(*s.estanqueidad))};
}

// Replaces the whole choice of one orientation; a part missing from `e` clears what was stored.
// Writing back the result of eleccion() therefore turns an airtightness that is no text into null.
void MedidaFabricante::elegir(Orientacion o, const Eleccion& e) {
  const SeleccionOrientacion& s = seleccion(o);
  set(*s.vidrio, e.vidrio);
  set(*s.marco, e.marco);
  if (e.estanqueidad)
    set(*s.estanqueidad, *e.estanqueidad);
  else
    set(*s.estanqueidad, Value());
}

// Reads the raw stored value, and a value that does not convert to a number comes back as none,
// which callers take as "no unit cost".
std::optional<NumeroCatalogo> MedidaFabricante::costeUnitarioCatalogo() const {
  return orm::ValueAs<NumeroCatalogo>::from(value(costeUnitario));
}

std::vector<orm::Model*> MedidaFabricante::registrosElementos() const {
  std::vector<orm::Model*> r;
  if (esAislamiento())
    for (model::Cerramiento* c : get(elementos)) r.push_back(c);
  else
    for (model::Hueco* h : get(elementosHuecos)) r.push_back(h);
  return r;
}

namespace {

// The elements as records of class E, for the measure's element member `h`.
template <class E>
std::vector<E*> elementosComo(const MedidaFabricante& m, const orm::RefList<E, MedidaFabricante>& h,
                              std::span<orm::Model* const> elementos) {
  // The conversion stops with an exception at the first record of another class, before the caller
  // has stored anything, so the measure keeps its former elements.
  std::vector<E*> r;
  r.reserve(elementos.size());
  for (orm::Model* e : elementos) {
    E* como = orm::as<E>(e);
    if (!como)
      throw core::InternalError(std::string(m.className()) + "::" + std::string(h.name()) + ": " +
                                (e ? std::string(e->className()) : std::string("null")) +
                                " is no element this measure acts on");
    r.push_back(como);
  }
  return r;
}

// Whether the measure leaves an element its record reaches: a window measure an opening it would
// not improve.
bool dejado(const MedidaFabricante&, model::Cerramiento&) { return false; }
// The two overloads let propios() serve both classes with one body: walls are never left out,
// openings are when huecoQueDeja() gives a value.
bool dejado(const MedidaFabricante& m, model::Hueco& h) { return m.huecoQueDeja(h).has_value(); }

// Those of `lista` (records of class E) the measure's host record changes and the measure does not
// leave, each once, in order.
template <class E>
std::vector<E*> propios(const MedidaFabricante& m, std::span<E* const> lista) {
  // Elements are told apart by pointer, so two walls with the same name both stay while one wall
  // listed twice is returned once.
  std::vector<E*> r;
  std::unordered_set<const E*> vistos;
  for (E* e : lista)
    if (model::conjuntos::registroActuaSobre(m, *e) && !dejado(m, *e) && vistos.insert(e).second) r.push_back(e);
  return r;
}

template <class E>
std::vector<E*> propios(const MedidaFabricante& m, const orm::RefList<E, MedidaFabricante>& h,
                        std::span<orm::Model* const> lista) {
  // Converts the whole list before filtering, so a record of the wrong class throws even if the
  // filter would have dropped it.
  const std::vector<E*> elementos = elementosComo(m, h, lista);
  return propios(m, std::span<E* const>(elementos));
}

template <class E>
std::vector<orm::Model*> comoRegistros(const std::vector<E*>& elementos) {
  return std::vector<orm::Model*>(elementos.begin(), elementos.end());
}

}  // namespace

// Takes records of no stated class and trusts the caller to offer the measure's own kind: a wall
// offered to a window measure throws instead of being skipped.
std::vector<orm::Model*> MedidaFabricante::elementosSobreLosQueActua(std::span<orm::Model* const> ofrecidos) const {
  if (esAislamiento()) return comoRegistros(propios(*this, elementos, ofrecidos));
  return comoRegistros(propios(*this, elementosHuecos, ofrecidos));
}

std::vector<model::Cerramiento*> MedidaFabricante::elementosSobreLosQueActua(
    std::span<model::Cerramiento* const> ofrecidos) const {
  // The typed overloads are lenient where the untyped one throws: offered the other kind's
  // elements, the measure simply acts on none.
  if (!esAislamiento()) return {};
  return propios(*this, ofrecidos);
}

std::vector<model::Hueco*> MedidaFabricante::elementosSobreLosQueActua(std::span<model::Hueco* const> ofrecidos) const {
  if (esAislamiento()) return {};
  return propios(*this, ofrecidos);
}

// Replaces the list exactly as given. Elements the measure would not act on and repeated ones are
// kept; a caller who wants them out passes the list through elementosSobreLosQueActua() first.
void MedidaFabricante::ponerElementos(std::span<orm::Model* const> lista) {
  if (esAislamiento())
    set(elementos, elementosComo(*this, elementos, lista));
  else
    set(elementosHuecos, elementosComo(*this, elementosHuecos, lista));
}

void MedidaFabricante::calcularInversion() {
  if (esAislamiento())
    calcularInversionAislamiento();
  else
    calcularInversionHuecos();
  // Has to come last: while the choice is still the one that was read, the costs read with it
  // replace the investment just calculated.
  costesComoLeida();
}

// Investment is the unit cost times the net surface of the walls acted on: at 29 €/m², walls of 40
// and 60 m² give 2900. Without a numeric unit cost or an add-on set, the former investment stays.
void MedidaFabricante::calcularInversionAislamiento() {
  const std::optional<NumeroCatalogo> unitario = costeUnitarioCatalogo();
  if (!unitario) return;
  const model::ConjuntoMedidaMejora* conjunto = parent(MedidaMejora::conjunto);
  if (!comoConjuntoComplemento(conjunto)) return;
  // The walls, roofs or floors of its set's project the measure changes, each once, as what the set
  // changes says: the steps may have given it the working project's elements or those of a set's
  // improved building, which are the same elements. Two elements of one name are two elements.
  double superficie = 0.0;
  // The surface is summed over what the set's changes attribute to this measure, not over the
  // measure's own element list, which may hold repeats or the same walls from another building.
  for (const model::Cerramiento* c : conjunto->cambios()->cerramientosDe(*this)) superficie += c->superficieNetaM2();
  set(MedidaMejora::inversion, static_cast<double>(*unitario) * superficie);
}

// Condenses the choice into one comparable value: solution type, chosen products, element names
// and the records the measure writes. Products go in by name, so equal choices compare equal even
// when their product records are different objects. An insulation gives 7 items, a window measure
// 13, ten of them orientations.
Value MedidaFabricante::eleccionHecha() const {
  const auto nombre = [](const ProductoComun* p) { return p ? Value(p->nombre) : Value(); };
  Value r = Value::makeList({value(tipoSolucion)});
  // A reference into `r`, so everything pushed below lands in the returned value.
  core::List& l = r.list();
  if (esAislamiento()) {
    const Producto* producto = aislamientoElegido();
    l.push_back(nombre(producto));
    l.push_back(producto ? Value(producto->espesor) : Value());
    l.push_back(nombre(placaElegida()));
    l.push_back(nombre(acabadoElegido()));
  } else {
    for (const Orientacion o : kOrientaciones) {
      const Eleccion e = eleccion(o);
      // An empty class is none chosen, as the step leaves an orientation it does not tick.
      const bool clase = e.estanqueidad && !e.estanqueidad->empty();
      // Pushed for every orientation, chosen or not, so each keeps its fixed place and moving a
      // glass from Norte to Sur counts as a change.
      l.push_back(Value::makeList({nombre(e.vidrio), nombre(e.marco), clase ? Value(*e.estanqueidad) : Value()}));
    }
  }
  // The names keep the order of the list, so the same elements in another order compare as a
  // different choice.
  const std::vector<std::string> nombres = nombresElementos();
  l.push_back(Value::makeList(core::List(nombres.begin(), nombres.end())));
  try {
    l.push_back(Value::makeList(registrosTarvo()));
  } catch (const core::Error&) {
    // A measure that cannot write its records is told by the rest.
    l.push_back(Value());
  }
  return r;
}

namespace {

// Copies a cost member `de` to `a`, none where `de` holds none.
template <class De, class A>
void pasarCoste(MedidaFabricante& m, const De& de, const A& a) {
  // Removing the target matters as much as setting it: otherwise a cost that was none at the
  // source would leave the target's older number standing.
  if (const std::optional<double> v = m.get(de))
    m.set(a, *v);
  else
    m.remove(a);
}

}  // namespace

// Takes the snapshot of a measure just read. It must run after the choice, the elements and the
// three costs are in place, since whatever is set later counts as a change or is missing from the
// kept costs.
void MedidaFabricante::anotarComoLeida() {
  set(eleccionLeida, eleccionHecha());
  pasarCoste(*this, MedidaMejora::vidaUtil, vidaUtilLeida);
  pasarCoste(*this, MedidaMejora::inversion, inversionLeida);
  pasarCoste(*this, MedidaMejora::costeMantenimiento, mantenimientoLeido);
}

void MedidaFabricante::costesComoLeida() {
  // A measure without a snapshot keeps its calculated costs, and so does one whose choice has
  // changed. The snapshot itself is not cleared: changing the choice and then changing it back
  // brings the read costs in again.
  if (!holds(eleccionLeida) || !(value(eleccionLeida) == eleccionHecha())) return;
  // All three costs go back, not just the investment, so values entered since the reading give way
  // as long as the choice is the same.
  pasarCoste(*this, vidaUtilLeida, MedidaMejora::vidaUtil);
  pasarCoste(*this, inversionLeida, MedidaMejora::inversion);
  pasarCoste(*this, mantenimientoLeido, MedidaMejora::costeMantenimiento);
}

std::vector<std::string> MedidaFabricante::nombresElementos() const {
  std::vector<std::string> r;
  // An element without a name adds an empty text instead of being skipped, so the names stay in
  // step with registrosElementos().
  const auto nombre = [&r](const model::RegistroModelo* e) { r.push_back(e->nombreRegistro().value_or("")); };
  if (esAislamiento())
    for (const model::Cerramiento* c : get(elementos)) nombre(c);
  else
    for (const model::Hueco* h : get(elementosHuecos)) nombre(h);
  return r;
}

std::optional<std::vector<model::Cerramiento*>> MedidaFabricante::cerramientosNombrados() const {
  // A window measure answers with an empty list, not with none: it is known to name no walls.
  if (!esAislamiento()) return std::vector<model::Cerramiento*>{};
  return get(elementos);
}

std::optional<std::vector<model::Hueco*>> MedidaFabricante::huecosNombrados() const {
  if (esAislamiento()) return std::vector<model::Hueco*>{};
  return get(elementosHuecos);
}

std::optional<double> MedidaFabricante::precioVidrioMarco(const ProductoVidrio* vidrio,
                                                          const ProductoMarco* marco) const {
  // A price belongs to a pair, so either half missing means no price.
  if (!vidrio || !marco) return std::nullopt;
  // The first entry with both ids wins; later ones for the same pair are not looked at.
  for (const PrecioSolucionHueco* r : get(listadoPreciosSolucionesHuecos))
    if (r->idVidrio == vidrio->id && r->idMarco == marco->id) return r->costeUnitario;
  return std::nullopt;
}

// Turns the chosen insulation into the layer the host's measure works with: thickness and
// conductivity, with any earlier U cleared so that it does not stand beside the new layer. With no
// insulation chosen, all three stay as they were.
void MedidaFabricante::ponerCapaDelAislamiento() {
  const Producto* aislamiento = aislamientoElegido();
  if (!aislamiento) return;
  set(nuevaU, Value());
  set(nuevoEspesor, aislamiento->espesor);
  set(conductividadAislamiento, aislamiento->conductividad);
}

const MedidaFabricante* comoMedidaFabricante(const model::MedidaMejora* medida) noexcept {
  return medida ? orm::as<MedidaFabricante>(medida) : nullptr;
}

MedidaFabricante* comoMedidaFabricante(model::MedidaMejora* medida) noexcept {
  return medida ? orm::as<MedidaFabricante>(medida) : nullptr;
}

// Accepts any record, not just measures; null gives false.
bool esMedidaFabricante(const orm::Model* medida) noexcept {
  return medida && orm::as<MedidaFabricante>(medida) != nullptr;
}

// Lists the distinct orientations of the openings in the set's project, in order of first
// appearance, not in the stored order: openings Sur, Techo, Sur, Norte give Sur, Lucernarios,
// Norte. A set without a project gives an empty list.
std::vector<std::string> getListadoOrientacionesHuecosEdificio(const model::ConjuntoMedidaMejora& conjunto) {
  std::vector<std::string> orientaciones;
  const model::Proyecto* proyecto = conjunto.parent(model::ConjuntoMedidaMejora::proyecto);
  if (!proyecto) return orientaciones;
  for (const model::Hueco* hueco : proyecto->related(model::Proyecto::huecos)) {
    std::optional<std::string> o = hueco->orientacion();
    if (!o) continue;
    // Roof openings go under the word the window measures use. The change comes before the search
    // for duplicates, which compares the words as they are returned.
    if (*o == "Techo") o = "Lucernarios";
    if (std::find(orientaciones.begin(), orientaciones.end(), *o) == orientaciones.end()) orientaciones.push_back(*o);
  }
  return orientaciones;
}

}  // namespace addon
