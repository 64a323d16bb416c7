// The opaque-element family: its construction, the members that ask the class's entries, and the
// schemas, entries and checks of the element base and its three mode bases.
#include "model/envolvente/cerramiento.hpp"

#include <algorithm>
#include <unordered_map>

#include "core/numtext.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/declarations.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/cte2020.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {

using namespace orm;
using C = Cerramiento;

// Finds the first value with the handle's name and removes it from the list, so that what remains
// is what nobody asked for; exigeVacio relies on this. The optional is empty when the name was not
// given, which differs from a name given with a null value.
std::optional<Value> ArgumentosConstruccion::toma(const orm::Handle& h) {
  for (auto it = kw_.begin(); it != kw_.end(); ++it) {
    if (it->first != h.name()) continue;
    // The value is moved out before its entry is erased, and the function returns at once because
    // erase invalidates the iterator the loop runs on.
    Value v = std::move(it->second);
    kw_.erase(it);
    return v;
  }
  return std::nullopt;
}

// Meaningful only after every accepted name has been taken with toma. Only the first leftover is
// named in the message, even if there are several.
void ArgumentosConstruccion::exigeVacio(const orm::ClassInfo& cls) const {
  if (!kw_.empty())
    throw core::InternalError(cls.name() + " construction takes no named value '" + kw_.front().first + "'");
}

// The base receives the class and no named values: they are all handled here. The order is to take
// every value, refuse leftovers, set the common values and then run the classes' steps, so an
// unknown name throws before any of this constructor's sets.
Cerramiento::Cerramiento(orm::Init init) : Record(Init{init.cls, {}}) {
  ArgumentosConstruccion argumentos(std::move(init.kw));
  // A class's own named value is taken out first: the element's construction accepts only its four.
  const std::vector<const ModoCerramiento*>& n = niveles();
  // Runs parallel to the levels: propios[k] belongs to n[k]. The values wait here until the last
  // loop, because they must be taken before the leftovers are checked but set only after the
  // common values.
  std::vector<Value> propios(n.size());
  for (std::size_t k = 0; k < n.size(); ++k)
    if (n[k]->valorPropio) propios[k] = argumentos.toma(*n[k]->valorPropio).value_or(Value());
  // The host row defaults to an empty list where the other three default to null, so an element
  // built without a row still holds a list.
  const Value datosOriginalTarvo = argumentos.toma(Cerramiento::datosOriginalTarvo).value_or(Value::makeList());
  const Value proyecto = argumentos.toma(C::proyecto).value_or(Value());
  const Value superficie = argumentos.toma(C::superficie).value_or(Value());
  const Value nombre = argumentos.toma(C::nombre).value_or(Value());
  // Has to follow all the calls to toma; placed earlier it would refuse names that are valid.
  argumentos.exigeVacio(cls());
  set(Cerramiento::datosOriginalTarvo, datosOriginalTarvo);
  set(C::proyecto, proyecto);
  // A null area is treated like one that was not given: the field is not touched. The name follows
  // the same rule.
  if (!superficie.isNull()) set(C::superficie, superficie);
  if (!nombre.isNull()) set(C::nombre, nombre);
  // A field only of the known mode; on the other modes it is a plain attribute.
  set(C::definidoPorCapas, false);
  // The classes' steps from the back of the lookup order to the front, as levels of a class
  // hierarchy construct.
  for (std::size_t k = n.size(); k-- > 0;) {
    // The loop condition compares k and then decrements it, so three levels are visited as 2, 1, 0
    // and the unsigned index never goes below zero. The class's own value is set before its
    // construye step, which can therefore read it; a value that was not given is set to null.
    if (n[k]->valorPropio) set(*n[k]->valorPropio, std::move(propios[k]));
    // Because the most derived class comes last, its step can overwrite what the steps of its
    // bases have set.
    if (n[k]->construye) n[k]->construye(*this);
  }
}

// Lists the entries that apply to the element's class, from the most derived class to the most
// general. Nearly every member below answers from this list, mostly by taking the first level that
// gives something. The returned reference stays valid when other classes are added, since
// unordered_map does not move its elements.
const std::vector<const ModoCerramiento*>& Cerramiento::niveles() const {
  // One list per class, made on first use (records are read on one thread only: the worker
  // threads of the catalogue update touch none).
  static std::unordered_map<const orm::ClassInfo*, std::vector<const ModoCerramiento*>> porClase;
  // The flag, and not an empty list, marks the first use, so a class without entries is also
  // worked out just once.
  auto [it, nueva] = porClase.try_emplace(&cls());
  if (nueva) {
    for (const orm::ClassInfo* c : cls().mro()) {
      // The lookup also finds an inherited entry, so a result here does not yet mean that this
      // class declares one.
      const ModoCerramiento* e = c->entry<ModoCerramiento>();
      if (!e) continue;
      // A class without an entry of its own finds one of its bases'.
      bool propia = true;
      // If a base returns the very same entry, it was inherited. A class built on
      // CerramientoDefecto with no entry of its own finds kDefecto, as its base does, and is
      // skipped; kDefecto is then added once, when the walk reaches CerramientoDefecto. Without
      // this test the entry would be listed twice and its construye step run twice.
      for (const orm::ClassInfo* b : c->bases())
        if (b->entry<ModoCerramiento>() == e) propia = false;
      if (propia) it->second.push_back(e);
    }
  }
  return it->second;
}

// Always throws, so members that must return a value can end with this call when no level provides
// the operation. The message carries the element's actual class, which shows the family whose
// entry lacks the function.
void Cerramiento::sinOperacion(std::string_view operacion) const {
  throw core::InternalError(std::string(className()) + "::" + std::string(operacion) +
                            " is not given by the element's family");
}

// Turns the enumerators into the texts the fields store; those texts must be among the choices
// that the schema gives for the three fields.
void Cerramiento::fijaElemento(TipoCerramiento tipo, ContactoCerramiento enContactoCon,
                               ModoDefinicionU modoDefinicionU) {
  fijaElemento(orm::choiceText(tipo), orm::choiceText(enContactoCon), orm::choiceText(modoDefinicionU));
}

// Sets kind, contact and mode together, as the classes' checks and calculations read them in
// combination.
void Cerramiento::fijaElemento(std::string_view tipo, std::string_view enContactoCon,
                               std::string_view modoDefinicionU) {
  set(C::tipo, tipo);
  set(C::enContactoCon, enContactoCon);
  set(C::modoDefinicionU, modoDefinicionU);
}

// Gross area less the gross areas of the openings, in m²: a 20 m² element with openings of 2 and
// 1.5 m² gives 16.5. It is computed at each call, so it follows changes in the openings.
double Cerramiento::superficieNetaM2() const {
  const double superficie = at(C::superficie);
  // An element that holds no openings returns its gross area without asking for the related
  // records.
  if (!holds(C::huecos)) return superficie;
  double huecos = 0.0;
  for (const Hueco* h : related(C::huecos)) huecos += h->at(Hueco::superficie);
  return superficie - huecos;
}

std::optional<std::string> Cerramiento::orientacionTexto() const { return get(C::orientacion); }

// For callers that cannot go on without a number: a missing transmittance becomes an error for the
// user that names the element. A value of 0 is still a value and is returned; callers that can
// cope with a missing one use UWm2K.
double Cerramiento::UWm2KExigida() const {
  if (const std::optional<double> U = UWm2K()) return *U;
  throw core::UserDataError("Falta la transmitancia del cerramiento «" + nombreDe() + "»");
}

// The calculation belongs to the element's mode or family. Of the entries in this file, the
// default and known modes supply one; the estimated mode does not, so each estimated family has to
// give its own or this throws.
PropiedadesTermicas Cerramiento::calculoPropiedadesTermicas() const {
  if (auto f = primero(&ModoCerramiento::propiedades)) return f(*this);
  sinOperacion("calculoPropiedadesTermicas");
}

// Runs the full calculation of the properties at each call; code that already has them can pass
// them to cerramientos::masaM2 and avoid the repetition.
std::optional<double> Cerramiento::masaKgM2() const {
  return cerramientos::masaM2(*this, calculoPropiedadesTermicas());
}

std::optional<double> cerramientos::masaM2(const Cerramiento& r, const PropiedadesTermicas& p) {
  if (!p.masaM2) return std::nullopt;
  // Known elements other than roofs give their mass to two decimals, so 123.456 becomes 123.46;
  // roofs and the other modes keep the full value. pyRound is used so that the figure is the one
  // Python's rounding gives.
  if (r.modoU() == ModoDefinicionU::Conocidas && r.tipoElemento() != TipoCerramiento::Cubierta)
    return core::num::pyRound(*p.masaM2, 2);
  return p.masaM2;
}

// In this file only the default mode's entry supplies this data; an element whose levels do not
// give it ends in an InternalError.
Value Cerramiento::getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const {
  if (auto f = primero(&ModoCerramiento::datosTablas)) return f(*this);
  sinOperacion("getDatosCerramientoParaCalculoPropiedadesTermicasTarvo");
}

// A family's own reader replaces the common one and is not run in addition to it, so it has to
// read the common columns as well. Both routes run inside the same leerTodoONada call.
void Cerramiento::importarDeTarvo(const Value& datosOriginalTarvo) {
  filas::leerTodoONada(*this, [&] {
    if (auto f = primero(&ModoCerramiento::importa)) return f(*this, datosOriginalTarvo);
    cerramientos::importarDeTarvo(*this, datosOriginalTarvo);
  });
}

void Cerramiento::importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) {
  filas::leerTodoONada(*this, [&] {
    // Here a missing function is not an error: a family with nothing particular to read leaves the
    // element as it is, unlike the export of the same part, which throws.
    if (auto f = primero(&ModoCerramiento::importaCola)) f(*this, datosOriginalTarvo);
  });
}

// An entry's fila writes the whole row in place of the common writer. The known mode uses this;
// the default and estimated entries in this file leave it to the common one unless a family's
// entry says otherwise.
Value Cerramiento::exportarAAplicacionTarvo() const {
  if (auto f = primero(&ModoCerramiento::fila)) return f(*this);
  return cerramientos::exportarAAplicacionTarvo(*this);
}

// A family without particular data must supply a function that returns an empty list, as the
// default mode does with colaVacia; supplying none is an error.
Value Cerramiento::getDatosConcretosParaExportarAAplicacionTarvo() const {
  if (auto f = primero(&ModoCerramiento::cola)) return f(*this);
  sinOperacion("getDatosConcretosParaExportarAAplicacionTarvo");
}

// The first level with columns decides, and its list is not merged with those of its bases. The
// span only views the entry's columns, and it is empty when no level has them.
std::span<const filas::Columna> Cerramiento::columnasFilaTarvo() const {
  for (const ModoCerramiento* n : niveles())
    if (!n->columnas.empty()) return n->columnas;
  return {};
}

// No warning text in any level means there is nothing to tell, given as an empty optional and not
// as an empty string.
std::optional<std::string> Cerramiento::avisoExportacionTarvo() const {
  if (const char* aviso = primero(&ModoCerramiento::avisoExportacionTarvo)) return std::string(aviso);
  return std::nullopt;
}

// The entry holds a function and not the class itself, so the class is looked up when asked for.
// Null means that the family names no known counterpart, and callers must test for it.
const orm::ClassInfo* Cerramiento::claseConocida() const {
  if (auto f = primero(&ModoCerramiento::gemeloConocido)) return &f();
  return nullptr;
}

// A family's function takes the place of the common copy, so it must also transfer the common data
// its known counterpart needs.
void Cerramiento::convertirACerramientoConocidoDatosConcretos(Cerramiento& nuevoCerramiento) const {
  if (auto f = primero(&ModoCerramiento::datosAlGemelo)) return f(*this, nuevoCerramiento);
  copiaDatosComunesAlGemelo(nuevoCerramiento);
}

// An element whose levels give no record writer adds nothing to the parent and raises no error.
void Cerramiento::exportarAXML(core::xml::Element& elementoPadre) const {
  if (auto f = primero(&ModoCerramiento::registro)) f(*this, elementoPadre);
}

// Ninguna stands for a level that says nothing, so the search goes on to the bases. A class
// therefore cannot switch off the reading of its base by giving Ninguna.
LecturaDocumentos Cerramiento::lecturaDocumentos() const {
  for (const ModoCerramiento* n : niveles())
    if (n->lectura != LecturaDocumentos::Ninguna) return n->lectura;
  return LecturaDocumentos::Ninguna;
}

// Null when no level has a reader of its own; the caller has to test it before calling.
Cerramiento::LectorDocumentos Cerramiento::lectorPropio() const { return primero(&ModoCerramiento::lee); }

// Adds up the lists of all levels: a field given by a base counts for the classes built on it. The
// comparison is by the handle's address and not its name, so the lists must point at the same
// static handles that callers pass.
bool Cerramiento::registroDa(const orm::Handle& campo) const {
  for (const ModoCerramiento* n : niveles())
    if (std::find(n->camposRegistro.begin(), n->camposRegistro.end(), &campo) != n->camposRegistro.end()) return true;
  return false;
}

// Unlike registroDa, the first level with a list decides alone, and a derived class's list
// replaces its base's. With the estimated mode's list, tipoAislamiento gives true and
// tieneAislamiento false, as the latter is recorded with or without insulation.
bool Cerramiento::registroDaSoloAislado(const orm::Handle& campo) const {
  for (const ModoCerramiento* n : niveles())
    if (!n->camposSoloAislado.empty())
      return std::find(n->camposSoloAislado.begin(), n->camposSoloAislado.end(), &campo) != n->camposSoloAislado.end();
  return false;
}

// An empty description passes the question on to the base, so a family has to fill it in only
// where it differs from its mode.
std::string_view Cerramiento::descripcionModo() const {
  for (const ModoCerramiento* n : niveles())
    if (!n->descripcion.empty()) return n->descripcion;
  return "Known";
}

// Gives the entry only if the element's own class declares it, by the same comparison with the
// bases that niveles uses. A class that merely inherits one gets null, which keeps tipoSuperficie
// and filaSuperficie from answering with the values of a base.
const ModoCerramiento* Cerramiento::entradaPropia() const {
  const ModoCerramiento* e = cls().entry<ModoCerramiento>();
  if (!e) return nullptr;
  for (const orm::ClassInfo* b : cls().bases())
    if (b->entry<ModoCerramiento>() == e) return nullptr;
  return e;
}

std::optional<std::string> Cerramiento::tipoSuperficie() const {
  // Only the class that gives it: a class built on it writes its surface its own way.
  const ModoCerramiento* propia = entradaPropia();
  // An entry may exist without a surface type; the empty text then gives an empty optional, as
  // having no entry does.
  if (propia && !propia->tipoSuperficie.empty()) return std::string(propia->tipoSuperficie);
  return std::nullopt;
}

// Null in two cases: the class has no entry of its own, or its entry has no surface row.
const gbxml::FilaSuperficie* Cerramiento::filaSuperficie() const {
  const ModoCerramiento* propia = entradaPropia();
  return propia ? propia->superficie : nullptr;
}

namespace {

// Turns a missing number into a null value, so a computed field shows that it is unknown and not
// 0.
Value opcional(const std::optional<double>& x) { return x ? Value(*x) : Value(); }

PropiedadesTermicas propiedadesDefecto(const Cerramiento& r) { return cerramientos::propiedadesDefecto(r); }
// Says that the default mode has no particular data. Without it
// getDatosConcretosParaExportarAAplicacionTarvo would throw for these elements.
Value colaVacia(const Cerramiento&) { return Value::makeList(); }

// What the exchange-document reader reads of an element of each mode base; the estimated mode's
// classes of feminine name are named "Known" in the described constructions, as the documents
// written so far name them (see the families' entries).
const ModoCerramiento kCerramiento{.descripcion = "Known", .guardaSistemaConstructivo = false};
// The functions here serve every default-mode family unless the family's own entry, which comes
// earlier in the lookup order, gives another.
const ModoCerramiento kDefecto{.propiedades = &propiedadesDefecto,
                               .datosTablas = &cerramientos::datosTablasDefecto,
                               .cola = &colaVacia,
                               .lectura = LecturaDocumentos::Defecto,
                               .descripcion = "Default",
                               .guardaSistemaConstructivo = true};
// The insulation every estimated element's record gives.
constexpr const orm::Handle* kCamposEstimado[] = {&C::tieneAislamiento,       &C::tipoAislamiento,
                                                  &C::espesorAislamiento,     &C::conductividadAislamiento,
                                                  &C::resistenciaAislamiento, &C::posicionAislamiento};
// What of it the estimated families' records give only for an insulated element.
constexpr const orm::Handle* kCamposEstimadoSoloAislado[] = {&C::tipoAislamiento, &C::espesorAislamiento,
                                                             &C::conductividadAislamiento, &C::resistenciaAislamiento,
                                                             &C::posicionAislamiento};
// Holds no calculation functions: propiedades, datosTablas and cola have to come from the entries
// of the estimated families. The U-value is kept as an attribute because this mode's schema
// declares uConocida as one and not as a field.
const ModoCerramiento kEstimado{.lectura = LecturaDocumentos::Estimado,
                                .descripcion = "Estimated",
                                .guardaSistemaConstructivo = true,
                                .guardaUConocida = UConocidaGuardada::ComoAtributo,
                                .camposRegistro = kCamposEstimado,
                                .camposSoloAislado = kCamposEstimadoSoloAislado};
// The last three settings go with the schema of CerramientoConocido, where the construction is a
// link and uConocida a field; in the other two modes both, where declared, are plain attributes. A
// change in one place needs the matching change in the other.
const ModoCerramiento kConocido{
    .propiedades = &cerramientos::propiedadesConocido,
    .importaCola = [](Cerramiento& r, const Value& fila) { cerramientos::importarDeTarvoConocido(r, fila); },
    .fila = &cerramientos::exportarAAplicacionTarvoConocido,
    .cola = &cerramientos::datosConcretosConocido,
    .lectura = LecturaDocumentos::Conocido,
    .sistemaEnlazado = true,
    .guardaSistemaConstructivo = true,
    .guardaUConocida = UConocidaGuardada::ComoCampo};

// The estimated mode's insulation checks.
orm::Messages validadorTipoAislamiento(const Cerramiento& r) {
  // Insulation is described in one of two ways, chosen by definidoPorTipoAislamiento, which starts
  // as true: by type and thickness, or directly by its resistance. The type is demanded only for
  // an insulated element described the first way.
  if (r.value(C::tieneAislamiento).truthy() && r.value(C::definidoPorTipoAislamiento).truthy())
    return cerramientos::obligatorio(r, C::tipoAislamiento);
  return {};
}
orm::Messages validadorEspesorAislamiento(const Cerramiento& r) {
  // Thickness goes with the type: both are demanded under the same two conditions.
  if (r.value(C::tieneAislamiento).truthy() && r.value(C::definidoPorTipoAislamiento).truthy())
    return cerramientos::obligatorio(r, C::espesorAislamiento);
  return {};
}
orm::Messages validadorConductividadAislamiento(const Cerramiento& r) {
  // Needed only for the type "Otro"; with a listed type such as "EPS" the conductivity may stay
  // empty.
  if (r.value(C::tieneAislamiento).truthy() && r.aislamiento() == TipoAislamiento::Otro &&
      r.value(C::definidoPorTipoAislamiento).truthy())
    return cerramientos::obligatorio(r, C::conductividadAislamiento);
  return {};
}
orm::Messages validadorResistenciaAislamiento(const Cerramiento& r) {
  // The opposite case to the type and thickness checks, so an insulated element is never asked for
  // both descriptions. Without insulation none of the four checks demands anything.
  if (r.value(C::tieneAislamiento).truthy() && !r.value(C::definidoPorTipoAislamiento).truthy())
    return cerramientos::obligatorio(r, C::resistenciaAislamiento);
  return {};
}
// The known mode's checks: the given values, or the construction of a layered element.
orm::Messages validadorUConocida(const Cerramiento& r) {
  // A layered element needs no given U-value; validadorSistemaConstructivo asks for its
  // construction instead.
  return r.value(C::definidoPorCapas).truthy() ? orm::Messages{} : cerramientos::obligatorio(r, C::uConocida);
}
// An element of a kind with a fallback mass has a mass without one given.
orm::Messages validadorMasaM2Conocida(const Cerramiento& r) {
  // Either condition is enough: the element is defined by layers, or its kind has a fallback mass.
  if (r.value(C::definidoPorCapas).truthy() || cerramientos::masaDeReserva(r)) return {};
  return cerramientos::obligatorio(r, C::masaM2Conocida);
}
orm::Messages validadorSistemaConstructivo(const Cerramiento& r) {
  // The counterpart of the U-value check: with layers the construction is compulsory, without them
  // it may be absent. It tests for a linked record and not for a stored value.
  if (r.value(C::definidoPorCapas).truthy() && !r.parent(C::sistemaConstructivo)) return {"El campo es obligatorio"};
  return {};
}
// The gross area's check, in force only when the area is not derived from the three dimensions.
orm::Messages validadorSuperficieBruta(const Cerramiento& r) {
  // All three dimensions must be present. With longitud 5, altura 3 and multiplicador 1.0 the
  // gross area is not demanded here; with altura null it is. As multiplicador starts at 1.0,
  // length and height usually decide.
  const bool derivada =
      !r.value(C::longitud).isNull() && !r.value(C::altura).isNull() && !r.value(C::multiplicador).isNull();
  return derivada ? orm::Messages{} : cerramientos::obligatorio(r, C::superficie);
}

// The HS1 verdict may also hold the text "faltanDatos" (layer data missing), which the boolean
// field's own check refuses: an export would then drop the element.
orm::Messages validadorCondensaciones(const Cerramiento& r) {
  const auto& veredicto = C::CTE2020_cumpleHS1_condensacionesIntersticiales;
  // Only this one state is let through; any other content goes on to the boolean field's ordinary
  // check.
  if (cumplimiento(r, veredicto) == Cumplimiento::FaltanDatos) return {};
  return r.getListaErroresDeDescriptor(veredicto.name());
}

// These small functions all take the element as their only argument, which lets the schema pass
// them to delElemento as template arguments for its computed fields.
double netaDe(const Cerramiento& r) { return r.superficieNetaM2(); }
Value transmitanciaDe(const Cerramiento& r) { return opcional(r.UWm2K()); }
Value masaDe(const Cerramiento& r) { return opcional(r.masaKgM2()); }
std::string zonaDe(const Cerramiento& r) { return r.textoZona(); }
std::string paraTablaDe(const Cerramiento& r) { return r.textoParaTabla(); }
// Tells whether the conductivity has to be entered by hand, the same condition that
// validadorConductividadAislamiento tests.
bool otroTipoDe(const Cerramiento& r) { return r.aislamiento() == TipoAislamiento::Otro; }

using cerramientos::delElemento;

}  // namespace

// Holds what the three modes have in common; each mode's schema names this class as its base and
// adds its own fields. The computed fields are worked out by the functions above, so net area,
// transmittance and mass follow the current data and are not stored.
void Cerramiento::schema(ClassBuilder& b) {
  // One registry for every opaque element: ids are unique across facades, roofs, floors and
  // partitions.
  b.registry()
      .entry(kCerramiento)
      .link(C::proyecto, ForeignKey{.model = "Proyecto", .related_name = Proyecto::cerramientos})
      .field(C::nombre, CharField{.verbose_name = "Nombre", .required = true})
      .field(C::superficie, FloatField{.verbose_name = "Superficie bruta [m²]", .min = 0.0, .required = true})
      .field(Cerramiento::datosOriginalTarvo, ListField{.required = false})
      .field(C::tipo, ChoiceField{.verbose_name = "Fachada, cubierta, ...",
                                  .choices = Value::makeList({"Fachada", "Cubierta", "Suelo", "Partición Interior"}),
                                  .required = true})
      .link(C::patronSombra, ForeignKey{.model = "PatronSombra", .related_name = PatronSombra::cerramientos})
      .field(C::modoDefinicionU, ChoiceField{.verbose_name = "Modo definición de la U",
                                             .choices = Value::makeList({"Conocidas", "Estimadas", "Por defecto"}),
                                             .required = true})
      .field(C::longitud, FloatField{.verbose_name = "Longitud [m]", .min = 0.0, .required = false})
      .field(C::altura, FloatField{.verbose_name = "Altura [m]", .min = 0.0, .required = false})
      // The host's own label for the multiplier.
      .field(C::multiplicador, FloatField{.val = 1.0, .verbose_name = "Superficie", .min = 0.0, .required = true})
      .link(C::zona, ForeignKey{.model = "Zona", .related_name = Zona::cerramientos})
      .field(C::enContactoCon,
             ChoiceField{.verbose_name = "En contacto con",
                         .choices = Value::makeList(
                             {"aire", "terreno", "vertical", "horizontal superior", "horizontal inferior", "edificio"}),
                         .required = true})
      // Stored results of the CTE 2020 checks (HE1 U limit, HS1 interstitial condensation).
      .field(C::CTE2020_cumpleHE1_ULimite, BooleanField{.verbose_name = "Cumple HE1 - Ulímite"})
      .field(C::CTE2020_HE1_ULimite, FloatField{.verbose_name = "U límite"})
      .field(C::CTE2020_HE1_modificado,
             BooleanField{.val = true,
                          .verbose_name = "¿El cerramiento ha sido modificado en la comprobación de la transmitancia?"})
      .field(C::CTE2020_cumpleHS1_condensacionesIntersticiales,
             BooleanField{.verbose_name = "Cumple HS1 - Condensaciones Intersticiales"})
      .computed(C::superficieNeta, delElemento<&netaDe>)
      .computed(C::U, delElemento<&transmitanciaDe>)
      .computed(C::masaM2, delElemento<&masaDe>)
      .computed(C::nombreZona, delElemento<&zonaDe>)
      .computed(C::nombreParaTabla, delElemento<&paraTablaDe>)
      .hook(C::superficie, delElemento<&validadorSuperficieBruta>)
      .hook(C::CTE2020_cumpleHS1_condensacionesIntersticiales, delElemento<&validadorCondensaciones>)
      .operations({"importarDimensiones", "importarDeTarvo", "importarDeTarvoDatosConcretos",
                   "exportarAAplicacionTarvo", "calculoCumple_CTE2020_HE1_Ulimite",
                   "calculoCumple_CTE2020_HS1_condensacionesIntersticiales",
                   "getCTE2020_HS1_condensacionesIntersticiales", "getCTE2020_HE1_ULimite",
                   "convertirACerramientoConocidoDatosConcretos", "convertirACerramientoConocido"});
  // The two collections are filled from the other side, by thermal bridges and openings that refer
  // to the element; superficieNetaM2 reads the second.
  b.related(C::puentesTermicos);
  b.related(C::huecos);
  // Declared for all modes because the constructor sets it on each element; CerramientoConocido
  // declares the same name again as a field, so that it is validated there.
  b.attribute(C::definidoPorCapas);
  b.attribute(C::orientacion);
}

// In this mode the mass and the construction are plain attributes: they can be kept on the
// element, but no check demands or limits them and they are no link between records.
void CerramientoDefecto::schema(ClassBuilder& b) {
  // What the exchange-document reader keeps on the element besides its fields.
  b.bases<Cerramiento>()
      .entry(kDefecto)
      .attribute(C::masaM2Conocida)
      .attribute(C::sistemaConstructivo)
      .operations({"getDatosCerramientoParaCalculoPropiedadesTermicasTarvo",
                   "getDatosConcretosParaExportarAAplicacionTarvo", "calculoPropiedadesTermicas"});
}

// Only tieneAislamiento is required outright. The other insulation fields are optional by
// themselves, and their hooks make them compulsory according to the insulation flag and the way it
// is described. Elements start without insulation, so a new one passes these four hooks.
void CerramientoEstimado::schema(ClassBuilder& b) {
  b.bases<Cerramiento>()
      .entry(kEstimado)
      .field(C::tieneAislamiento,
             BooleanField{.val = false, .verbose_name = "¿Tiene aislamiento térmico?", .required = true})
      .field(C::definidoPorTipoAislamiento,
             BooleanField{.val = true, .verbose_name = "Aislamiento definido por tipo y espesor", .required = false})
      .field(C::tipoAislamiento, ChoiceField{.verbose_name = "Tipo de aislamiento",
                                             .choices = Value::makeList({"EPS", "XPS", "MW", "PUR", "Otro"}),
                                             .required = false})
      .field(C::espesorAislamiento, FloatField{.verbose_name = "Espesor aislamiento [m]", .required = false})
      .field(C::conductividadAislamiento,
             FloatField{.verbose_name = "Conductividad aislamiento [λ/mK]", .required = false})
      .field(C::resistenciaAislamiento,
             FloatField{.verbose_name = "Resistencia aislamiento [m²K/W]", .required = false})
      .computed(C::otroTipoAislamiento, delElemento<&otroTipoDe>)
      .hook(C::tipoAislamiento, delElemento<&validadorTipoAislamiento>)
      .hook(C::espesorAislamiento, delElemento<&validadorEspesorAislamiento>)
      .hook(C::conductividadAislamiento, delElemento<&validadorConductividadAislamiento>)
      .hook(C::resistenciaAislamiento, delElemento<&validadorResistenciaAislamiento>)
      // What the exchange-document reader keeps on the element besides its fields.
      .attribute(C::uConocida)
      .attribute(C::masaM2Conocida)
      .attribute(C::sistemaConstructivo)
      .attribute(C::posicionAislamiento);
}

// The U-value and the mass are limited to 0 to 6 and 0 to 10000 but not marked as required, since
// a layered element takes them from its construction. The three hooks decide which of the values
// and the construction is compulsory, depending on definidoPorCapas.
void CerramientoConocido::schema(ClassBuilder& b) {
  b.bases<Cerramiento>()
      .entry(kConocido)
      .field(
          C::uConocida,
          FloatField{
              .verbose_name = "Transmitancia térmica de la fachada [W/m²K]", .min = 0.0, .max = 6.0, .required = false})
      .field(
          C::masaM2Conocida,
          FloatField{.verbose_name = "Masa por m2 de fachada [kg/m²]", .min = 0.0, .max = 10000.0, .required = false})
      .field(C::definidoPorCapas,
             BooleanField{.val = false, .verbose_name = "Cerramiento definido por capas", .required = true})
      .link(C::sistemaConstructivo,
            ForeignKey{
                .model = "SistemaConstructivo", .related_name = SistemaConstructivo::cerramientos, .required = false})
      .hook(C::uConocida, delElemento<&validadorUConocida>)
      .hook(C::masaM2Conocida, delElemento<&validadorMasaM2Conocida>)
      .hook(C::sistemaConstructivo, delElemento<&validadorSistemaConstructivo>)
      .operations({"calculoPropiedadesTermicas", "importarDeTarvoDatosConcretos", "exportarAAplicacionTarvo"});
}

// The order matters: Cerramiento is the base of the three modes and is declared before them, and
// SistemaConstructivo, the target of the known mode's link, comes first of all. A family built on
// one of the modes has to be declared after this function has run.
void declareCerramientoBase(Module& m) {
  m.declare<SistemaConstructivo>();
  m.declare<Cerramiento>();
  m.declare<CerramientoDefecto>();
  m.declare<CerramientoEstimado>();
  m.declare<CerramientoConocido>();
}

}  // namespace model
