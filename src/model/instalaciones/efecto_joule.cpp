// Joule-effect generators and electric boilers: what their two modes add to the generator base.
#include "model/instalaciones/efecto_joule.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/instalaciones/depositos_documentos.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion_documentos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tablas.hpp"
#include "model/proyecto/zonas.hpp"

namespace model::efectoJoule {
namespace {

using core::xml::Element;

using instalaciones::nombreDe;

std::string texto(const Value& v) { return core::hostText(v); }

// A flag that holds no value counts as a service not covered, so the callers have only two cases
// to handle.
bool cubre(const Model& g, const EquipoGeneracion::H::Bool& flag) { return g.getOr(flag, false); }

// Cell indexes in the host row. Both readers below take cells by these numbers, and the value
// `cola` returns is what `importarCola` expects to find at kPosicionCola.
constexpr std::size_t kPosicionTipo = 3;
constexpr std::size_t kPosicionCola = 7;

// The slots of the tail's first list, by the service that fills them.
struct Hueco {
  std::size_t posicion;
  const EquipoGeneracion::H::Bool* servicio;
};
// The order matters to `importarCola`, which stops at the first covered entry: hot water goes
// before heating. `cola` fills a list of three from these two entries, so its third slot keeps the
// empty text.
constexpr Hueco kHuecos[] = {{0, &EquipoGeneracion::servicioACS}, {1, &EquipoGeneracion::servicioCal}};

std::string tipoFila(const EquipoGeneracion& g) { return "generador de efecto Joule «" + nombreDe(g) + "»"; }

// A covered area as the exchange documents write it: above 0 only, a 0 being what its reader takes
// for none (the area's default).
std::optional<double> positivo(const EquipoGeneracion& r, const EquipoGeneracion::H::Real& h) {
  // A null or other non-number ends up as nullopt, just like 0 or a negative area, and the caller
  // then leaves the element without text.
  const Value v = r.value(h);
  if (v.isNumber() && v.asReal() > 0.0) return v.asReal();
  return std::nullopt;
}

using documentos::hijoConUnidad;

std::string tipoEquipo(const EquipoGeneracion& g) {
  // A null code skips the dictionary lookup and leaves `t` null, so a generator without a code and
  // one whose code is not in the dictionary meet the same error below.
  const Value codigo = g.tipoInstalacion();
  const Value* t = codigo.isNull() ? nullptr : tablas().diccionarioTipoEquipo.dict().find(codigo);
  if (!t)
    throw core::UserDataError("El generador «" + nombreDe(g) +
                              "» no cubre ninguna combinación de servicios que Tarvo conozca");
  return texto(*t);
}

// True for the hot-water code alone. A generator that covers hot water and heating gives false,
// and `exportarAGbXML` then writes it as a heating loop.
bool soloACS(const EquipoGeneracion& g) { return g.codigoServicio() == CodigoServicio::ACS; }

}  // namespace

orm::Messages validadorServicioRef(const EquipoGeneracion& generador) {
  orm::Messages out = generador.errores(EquipoGeneracion::servicioRef);
  // The cooling message is added only when the field's own check found nothing, so a flag that
  // already has errors is not reported twice.
  if (out.empty() && cubre(generador, EquipoGeneracion::servicioRef))
    out.emplace_back("Un equipo de efecto Joule no puede cubrir el servicio de refrigeración");
  return out;
}

orm::Kwargs datosCalculo(const EquipoGeneracion& generador) {
  // The key is the name of the field itself, so renaming the field also changes the argument name.
  // `rendEst` hands this function over by address instead of calling it.
  return {{std::string(EquipoGeneracion::rendNominal.name()), generador.value(EquipoGeneracion::rendNominal)}};
}

Value rendEst(const EquipoGeneracion& generador, Servicio servicio) {
  return generadores::rendEstCaldera(generador, servicio, &datosCalculo);
}

Value cola(const EquipoGeneracion& generador) {
  // One slot per position in kHuecos plus one that stays empty. With heating alone covered the
  // list is empty text, efficiency, empty text; with both services covered the same efficiency
  // fills the first two slots.
  core::List rendimientos{Value(""), Value(""), Value("")};
  for (const Hueco& h : kHuecos)
    if (cubre(generador, *h.servicio))
      rendimientos[h.posicion] = Value(core::num::pyStr(generador.at(EquipoGeneracion::rendNominal)));
  // What the host keeps for a generator with a single service; the Joule mode writes it as given.
  const auto codigo = generador.codigoServicio();
  // True for exactly one service, cooling included. A combined code gives false, and the third
  // part of the tail is then an empty list instead of the three fixed values.
  const bool unico = codigo == CodigoServicio::ACS || codigo == CodigoServicio::Calefaccion ||
                     codigo == CodigoServicio::Refrigeracion;
  // Three parts in fixed order: efficiencies, flags, single-service block. `importarCola` reads
  // back only the first, by its index 0, so that part has to stay in front.
  return Value::makeList({Value::makeList(std::move(rendimientos)), Value::makeList({false, false, true}),
                          unico ? Value::makeList({false, "1.0", "0.0"}) : Value::makeList()});
}

void importarCola(EquipoGeneracion& generador) {
  const std::string fila = tipoFila(generador);
  const core::List& celdas = filas::celdas(generador.value(Instalacion::datosOriginalTarvo), fila);
  // The efficiency lies three levels down: the tail cell of the row, the first list inside it,
  // then the slot of the service. Each level gets its own name, so that an error can tell which
  // part of the row was wrong.
  const Value& colaFila = filas::celda(celdas, kPosicionCola, fila, "datos del equipo");
  const std::string nombreCola = "datos del " + fila;
  const Value& huecos = filas::celda(filas::celdas(colaFila, nombreCola), 0, nombreCola, "rendimientos nominales");
  // The service flags must be set before this runs, since they choose the slot. With both covered,
  // slot 0 is read and slot 1 is not looked at; with neither covered, the loop ends and the
  // efficiency stays as it was.
  for (const Hueco& h : kHuecos) {
    if (!cubre(generador, *h.servicio)) continue;
    const std::string nombreHuecos = "rendimientos nominales del " + fila;
    const Value& v = filas::celda(filas::celdas(huecos, nombreHuecos), h.posicion, nombreHuecos,
                                  generador.label(EquipoGeneracion::rendNominal));
    // The conversion and the store are both inside the try, so a text that is no number and a
    // value the field refuses end in the same kind of message, naming the field and the generator.
    // A null cell gets its own wording.
    try {
      generador.set(EquipoGeneracion::rendNominal, flotante(v));
    } catch (const core::Error&) {
      const std::string dato = "El dato «" + generador.label(EquipoGeneracion::rendNominal) + "» del " + fila;
      throw core::UserDataError(v.isNull() ? dato + " no tiene valor"
                                           : dato + " debe ser un número y es '" + core::hostText(v) + "'");
    }
    // One covered slot is enough: `cola` writes the same nominal efficiency in each slot it fills.
    return;
  }
}

void importarTipoDeFila(EquipoGeneracion& caldera) {
  const std::string fila = "caldera eléctrica «" + nombreDe(caldera) + "»";
  // Like `importarCola`, this works on the row kept in datosOriginalTarvo, which must therefore be
  // stored on the generator first.
  const core::List& celdas = filas::celdas(caldera.value(Instalacion::datosOriginalTarvo), fila);
  caldera.set(EquipoGeneracion::tipo,
              convierteAUnicode(filas::celda(celdas, kPosicionTipo, fila, caldera.label(EquipoGeneracion::tipo))));
}

std::string numeroId(const EquipoGeneracion& generador) {
  const std::string n = std::to_string(generador.id());
  // Modes are told apart by address. Only the estimated electric boiler can take the prefix; any
  // other generator returns its plain number here, without looking at the project.
  if (generador.modo() != &kModoCalderaElectricaEstimada) return n;
  const Proyecto* proyecto = generador.parent(Instalacion::proyecto);
  if (!proyecto) return n;
  // Example: a project with an estimated Joule-effect generator 4 and an estimated electric boiler
  // 4 gives "4" for the first and "E4" for the second. The result depends on what the project
  // holds at the time, so both documents must be written from the same project state for their ids
  // to match.
  for (const Instalacion* otro : proyecto->related(Proyecto::instalaciones))
    if (otro->cls().entry<ModoGenerador>() == &kModoEfectoJouleEstimada && otro->id() == generador.id())
      return "E" + n;
  return n;
}

void exportarAXML(const EquipoGeneracion& g, Element& elementoPadre) {
  // The refusal comes before anything is built. `tipoEquipo` can still throw while the attributes
  // are made, but by then `e` is only a local element.
  generadores_documentos::refusaSiFalta(g);
  // Built whole, appended once complete: a failure leaves the document as it was.
  Element e("HydronicLoopEquipment", {{"id", "JouleDHWEquiment_" + numeroId(g)},
                                      {"equipmentType", tipoEquipo(g)},
                                      {"calculationType", texto(g.value(Instalacion::modoDefinicion))}});
  // The element is there even when the generator has no zone; it is then left without text, which
  // `textoCon` takes as no zone when the record is read.
  Element& zona = hijoConUnidad(e, "Zone");
  if (const Model* z = g.parent(Instalacion::zona)) zona.setText(texto(z->value(Zona::nombre)));
  Element& calefaccion = hijoConUnidad(e, "HeatingCoverage", "SquareM");
  if (const auto s = positivo(g, EquipoGeneracion::supCal)) calefaccion.setText(core::num::pyStr(*s));
  Element& acs = hijoConUnidad(e, "DHWCoverage", "SquareM");
  if (const auto s = positivo(g, EquipoGeneracion::supACS)) acs.setText(core::num::pyStr(*s));
  hijoConUnidad(e, "GeneratorType").setText(texto(g.value(EquipoGeneracion::tipo)));
  const std::pair<const char*, const EquipoGeneracion::H::Real*> nominales[] = {
      {"NominalEfficiency", &EquipoGeneracion::rendNominal},
      {"NominalEfficiencyCal", &EquipoGeneracion::rendNominalCal},
      {"NominalEfficiencyRef", &EquipoGeneracion::rendNominalRef},
      {"NominalEfficiencyACS", &EquipoGeneracion::rendNominalACS}};
  // Unlike the coverages above, an efficiency that is missing or fails the check leaves no element
  // at all, not an empty one.
  for (const auto& [tag, campo] : nominales)
    if (const Value v = g.value(*campo); documentos::noNegativo(v))
      e.append(tag, {{"units", "Percent"}}).setText(core::num::pyStr(v.asReal()));
  if (cubre(g, EquipoGeneracion::servicioACS)) {
    escribirBloqueDeposito(e, g);
  } else {
    // Without hot water the tank's values stay out of the record; only its presence is said.
    const bool deposito = g.related(EquipoGeneracion::depositoAcumulacion) != nullptr;
    hijoConUnidad(e, "DHWTankPresent").setText(deposito ? "True" : "False");
    // The same children in the same order as `escribirBloqueDeposito` writes them, so that a
    // record has the same shape with or without hot water. A change to that block has to be
    // repeated here.
    const std::pair<const char*, const char*> vacios[] = {
        {"DHWUA", nullptr},          {"Multiplier", nullptr},   {"UACalculationType", nullptr},
        {"HighTemperature", "C"},    {"LowerTemperature", "C"}, {"TankVolume", "CubicMeters"},
        {"InsulationType", nullptr}, {"Thickness", nullptr}};
    for (const auto& [tag, unidad] : vacios) hijoConUnidad(e, tag, unidad);
  }
  elementoPadre.append(std::move(e));
}

void exportarAGbXML(const EquipoGeneracion& g, Element& elementoPadre) {
  // This one flag decides the prefix of the loop's id, the loop type and the equipment type, so
  // the three agree. Mixed generators take the heating side of each.
  const bool acs = soloACS(g);
  const std::string n = numeroId(g);
  generadores_documentos::refusaSiFalta(g);
  const std::string palabra = generadores_documentos::palabraCombustible(g);
  Element lazo("HydronicLoop", {{"id", (acs ? "JouleDHW_" : "Joule_") + n},
                                {"loopType", acs ? "DomesticHotWater" : "HotWater"},
                                {"fluidType", "Water"}});
  // The equipment id must be spelled exactly as in `exportarAXML`: `registroQuenta` finds the
  // Quenta record by this id, and a difference in a single letter would leave the equipment
  // without its record.
  Element& equipo = lazo.append(
      "HydronicLoopEquipment", {{"id", "JouleDHWEquiment_" + n}, {"equipmentType", acs ? "HotWaterHeater" : "Boiler"}});
  equipo.append("Name").setText(texto(g.value(Instalacion::nombre)));
  const bool electrico = g.choice(EquipoGeneracion::combustible) == tarvo::Combustible::Electricidad;
  // These generators hold no power; the schema takes no empty power, so it reads 0.0 (readers
  // take only its fuel word).
  equipo
      .append("Power",
              {{"unit", "Kilowatt"}, {"powerType", palabra}, {"useType", electrico ? "Other" : "Heating"}})
      .setText("0.0");
  // Hot water is the service asked for even when the loop is a heating one. With no value, or a
  // value of 0, the HSPF element is left out.
  const std::optional<double> r = g.rendEstPorcentaje(Servicio::ACS);
  if (r && *r != 0.0)
    equipo.append("Efficiency", {{"efficiencyType", "HSPF"}})
        .setText(gbxml::numero(*r,
                                         "el rendimiento estacional de ACS del generador «" + nombreDe(g) + "»"));
  // A fixed 1, written for electricity only and independent of the seasonal efficiency above.
  if (electrico) equipo.append("Efficiency", {{"efficiencyType", "EnergyFactor"}}).setText("1");
  elementoPadre.append(std::move(lazo));
}

namespace {

// Compared whole with the record's calculationType, which `exportarAXML` fills from
// modoDefinicion; any difference in the text, accents included, makes `claseDesdeQuenta` return
// null.
constexpr std::string_view kModoEstimado = "Estimado según Instalación";

// The Quenta record of the equipment's id (through the document's id index), or null.
const Element* registroQuenta(const ContextoImportacion& contexto, const Element& elementoGbXML) {
  // An element without an id gives null, the same as an id with no record. `importarGenerador`
  // takes that null as not its kind, while `importarDesdeQuentaATarvo` takes it as an error.
  const auto id = elementoGbXML.attribute("id");
  return id ? contexto.buscaXML("HydronicLoopEquipment", *id) : nullptr;
}

// An absent child and one without a value both give nullopt, so the caller leaves the field alone
// in either case.
std::optional<std::string> textoCon(const Element& e, std::string_view ns, std::string_view nombre) {
  const Element* c = documentos::hijo(e, ns, nombre);
  if (!documentos::tieneValor(c)) return std::nullopt;
  return c->text();
}

std::optional<double> numeroCon(const Element& e, std::string_view nombre) {
  const Element* c = documentos::hijo(e, kNamespaceQuenta, nombre);
  if (!documentos::tieneValor(c)) return std::nullopt;
  // Throws when the text is not a valid number, which is why the import calls it before it stores
  // anything.
  return documentos::numero(*c);
}

// The services the Quenta equipment type sets; the rest stay as they are.
struct ServiciosLeidos {
  // False means that the type says nothing about the service, not that the service is off: the
  // import only ever sets flags to true.
  bool acs = false, cal = false;
};
constexpr std::pair<std::string_view, ServiciosLeidos> kServiciosDeTipo[] = {
    {"Equipo ACS", {.acs = true}},
    {"Equipo sólo calefacción", {.cal = true}},
    {"Equipo mixto de calefacción y ACS", {.acs = true, .cal = true}},
};
ServiciosLeidos serviciosDeTipo(const std::optional<std::string>& tipo) {
  if (!tipo) return {};
  for (const auto& [texto, servicios] : kServiciosDeTipo)
    if (*tipo == texto) return servicios;
  return {};
}

}  // namespace

const orm::ClassInfo* claseDesdeQuenta(const Element& elementoGbXML, const Element& quenta) {
  // A record without the attribute compares unequal too, so it is also turned away here.
  if (quenta.attribute("calculationType") != std::string(kModoEstimado)) return nullptr;
  const Element* tipo = documentos::hijo(quenta, kNamespaceQuenta, "GeneratorType");
  const std::string t = tipo ? tipo->text() : std::string();
  // The Joule-effect type settles the class by itself; the fuel is not looked at.
  if (orm::choiceOf<TipoGenerador>(t) == TipoGenerador::EfectoJoule) return &orm::info<EfectoJouleEstimada>();
  // For a boiler the type only has to contain the word, in this exact case, and the gbXML power
  // must also be electric. A boiler type whose powerType is another fuel ends in null.
  if (t.find("Caldera") == std::string::npos) return nullptr;
  const Element* potencia = documentos::hijo(elementoGbXML, kNamespaceGbXML, "Power");
  if (potencia && potencia->attribute("powerType") == std::string("Electricity"))
    return &orm::info<CalderaElectricaEstimada>();
  return nullptr;
}

void importarDesdeQuentaATarvo(ContextoImportacion& contexto, EquipoGeneracion& g, const Element& elementoGbXML) {
  const Element* quenta = registroQuenta(contexto, elementoGbXML);
  const std::string id = elementoGbXML.attribute("id").value_or("");
  if (!quenta)
    throw core::FileError("El documento Quenta no tiene ningún HydronicLoopEquipment con el id «" + id + "»");
  // Everything is read and checked first; nothing is stored until all of it is sound.
  const Element& nombre = documentos::hijoObligatorio(elementoGbXML, kNamespaceGbXML, "Name");
  const Value combustible = generadores_documentos::combustibleDePotencia(elementoGbXML);
  // Stays null when the record names no zone, and the generator's zone is then not touched.
  Zona* zona = nullptr;
  if (const auto z = textoCon(*quenta, kNamespaceQuenta, "Zone")) zona = ultimaZonaDeNombre(contexto, *z);
  const ServiciosLeidos servicios = serviciosDeTipo(quenta->attribute("equipmentType"));
  const std::pair<const char*, const EquipoGeneracion::H::Real*> nominales[] = {
      {"NominalEfficiency", &EquipoGeneracion::rendNominal},
      {"NominalEfficiencyCal", &EquipoGeneracion::rendNominalCal},
      {"NominalEfficiencyACS", &EquipoGeneracion::rendNominalACS},
      {"NominalEfficiencyRef", &EquipoGeneracion::rendNominalRef}};
  // Field and number pairs wait here until every text has been converted. A bad coverage therefore
  // cannot leave the efficiencies already stored.
  std::vector<std::pair<const EquipoGeneracion::H::Real*, double>> valores;
  for (const auto& [tag, campo] : nominales)
    if (const auto v = numeroCon(*quenta, tag)) valores.emplace_back(campo, *v);
  const auto tipo = textoCon(*quenta, kNamespaceQuenta, "GeneratorType");
  const std::pair<const char*, const EquipoGeneracion::H::Real*> coberturas[] = {
      {"HeatingCoverage", &EquipoGeneracion::supCal}, {"DHWCoverage", &EquipoGeneracion::supACS}};
  // An area of 0 is what the writer leaves out: the area keeps its default, 0.0.
  for (const auto& [tag, campo] : coberturas)
    if (const auto v = numeroCon(*quenta, tag); v && *v != 0.0) valores.emplace_back(campo, *v);

  // Storing starts here. Fields for which the record had no text are skipped, while name, fuel and
  // mode are always set, the mode to null when its attribute is missing.
  g.set(Instalacion::nombre, nombre.text());
  g.set(EquipoGeneracion::combustible, combustible);
  if (zona) g.set(Instalacion::zona, Value(zona));
  if (servicios.acs) g.set(EquipoGeneracion::servicioACS, true);
  if (servicios.cal) g.set(EquipoGeneracion::servicioCal, true);
  const auto modo = quenta->attribute("calculationType");
  g.set(Instalacion::modoDefinicion, modo ? Value(*modo) : Value());
  if (tipo) g.set(EquipoGeneracion::tipo, *tipo);
  for (const auto& [campo, v] : valores) g.set(*campo, v);
  importarDepositoDesdeQuenta(contexto, g, *quenta);
}

Model* importarGenerador(ContextoImportacion& contexto, const Element& elementoGbXML) {
  const Element* quenta = registroQuenta(contexto, elementoGbXML);
  if (!quenta) return nullptr;
  const orm::ClassInfo* clase = claseDesdeQuenta(elementoGbXML, *quenta);
  // Both null returns come before anything is created, so an element of another kind leaves no
  // trace in the context.
  if (!clase) return nullptr;
  // Creation, project link, filling and the final check form one step: an exception from any of
  // them also undoes the new record.
  return contexto.todoONada([&] {
    // Both classes it makes are generators.
    auto* g = static_cast<EquipoGeneracion*>(contexto.crea(*clase));
    if (contexto.proyecto()) g->set(Instalacion::proyecto, Value(static_cast<Model*>(contexto.proyecto())));
    importarDesdeQuentaATarvo(contexto, *g, elementoGbXML);
    // The check needs the filled generator, so it comes after the reading, but still inside the
    // step: a generator that the writers would refuse is not kept.
    contexto.exigeEscribible(generadores_documentos::descripcion(*g), elementoGbXML.attribute("id").value_or(""),
                             generadores_documentos::faltasEscritura(*g));
    return g;
  });
}

}  // namespace model::efectoJoule
