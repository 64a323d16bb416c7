// Reading generators back from the exchange-document pair: shared steps, kinds' children, class choice.
#include "model/instalaciones/generadores_documentos.hpp"

#include <optional>
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/instalaciones/depositos_documentos.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion_documentos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tablas.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {
namespace generadores_documentos {

using core::xml::Element;

namespace {

using IC = Instalacion;

// The namespace is fixed here so that callers cannot mix up the pair: both documents use element
// names such as "HydronicLoopEquipment". The result can be null, so each caller tests it or passes
// it through documentos::tieneValor before reading its text.
const Element* hijoQuenta(const Element& e, std::string_view nombre) {
  return documentos::hijo(e, kNamespaceQuenta, nombre);
}

const Element* hijoGbXML(const Element& e, std::string_view nombre) {
  return documentos::hijo(e, kNamespaceGbXML, nombre);
}

// Where a missing element or a bad value of the pair stands, for the messages.
std::string enEquipo(const Element& equipo) {
  return "el equipo «" + equipo.attribute("id").value_or("") + "» del documento gbXML";
}

// Numero and Superficie convert alike; they differ in leerHijos, which skips an area of 0. Verdad
// takes the exact text "True" as true, so "true" or "1" reads as false.
Value convertir(const Element& e, Conversion c) {
  switch (c) {
    case Conversion::Numero:
    case Conversion::Superficie:
      return Value(documentos::numero(e));
    case Conversion::Verdad:
      return Value(e.text() == "True");
    case Conversion::Texto:
      break;
  }
  return Value(e.text());
}

// The services the equipment-type text of the Quenta element stands for; none for another text.
std::optional<ServiciosCubiertos> serviciosDe(const Element& quenta) {
  // The table runs from service code to text, so the search goes backwards: each known code is
  // looked up and its text compared with the attribute. A code without an entry is passed over,
  // and the first equal text decides.
  const auto texto = quenta.attribute("equipmentType");
  if (!texto) return std::nullopt;
  for (const ServiciosDeCodigo& c : kCodigosServicio) {
    const Value* t = tablas().diccionarioTipoEquipo.dict().find(Value(std::string(orm::choiceText(c.codigo))));
    if (t && *t == Value(*texto)) return c.servicios;
  }
  return std::nullopt;
}

// The project's zones carry names, not ids, in the Quenta element: the last zone of that name
// wins, as the host's own reader leaves it.
void leerZona(EquipoGeneracion& generador, const Element& quenta) {
  const Element* z = hijoQuenta(quenta, "Zone");
  if (!documentos::tieneValor(z)) return;
  // The zones are reached through the generator's project, which must therefore be set before the
  // pair is read, as importarGenerador does. Without a project, or with no zone of that name, the
  // generator keeps the zone it had.
  Proyecto* p = generador.parent(IC::proyecto);
  if (!p) return;
  const Value nombre(z->text());
  for (Zona* zona : p->related(Proyecto::zonas))
    if (zona->value(Zona::nombre) == nombre) generador.set(IC::zona, zona);
}

// An absent or empty child leaves the member as it was, so a default set at construction survives.
// The generators' own records differ here: their reader stores a null for such a child.
void leerHijos(EquipoGeneracion& generador, const Element& quenta, std::span<const HijoQuenta> hijos) {
  for (const HijoQuenta& h : hijos) {
    const Element* c = hijoQuenta(quenta, h.nombre);
    if (!documentos::tieneValor(c)) continue;
    Value v = convertir(*c, h.conversion);
    // An area of 0 counts as not given: "0" in HeatingCoverage leaves supCal untouched. A plain
    // number of 0, such as a CombustionLoadFactor, is stored.
    if (h.conversion == Conversion::Superficie && v == Value(0.0)) continue;
    generador.set(*h.miembro, std::move(v));
  }
}

// leerPar reads these areas for every kind of pair, before the children that belong to one kind.
const HijoQuenta kSuperficies[] = {{"HeatingCoverage", &EquipoGeneracion::supCal, Conversion::Superficie},
                                   {"CoolingCoverage", &EquipoGeneracion::supRef, Conversion::Superficie},
                                   {"DHWCoverage", &EquipoGeneracion::supACS, Conversion::Superficie}};

// The known efficiencies by service, in the order of the services.
constexpr const EquipoGeneracion::H::Real* kConocidos[] = {
    &EquipoGeneracion::rendACSConocido, &EquipoGeneracion::rendCalConocido, &EquipoGeneracion::rendRefConocido};

}  // namespace

// Gives the id itself when it is free and otherwise the first free suffix from 2 up: reserving "K"
// three times gives "K", "K_2" and "K_3". The suffix is put on the original id each time, so
// suffixes do not pile up. The id returned is taken from then on.
std::string IdsDocumentos::reserva(std::string_view id) {
  std::string elegido(id);
  for (int n = 2; usados_.contains(elegido); ++n) elegido = std::string(id) + "_" + std::to_string(n);
  usados_.insert(elegido);
  return elegido;
}

// The check comes before the writer runs, so a generator with a known lack throws while
// elementoPadre is still untouched. The id is used as it comes, with no reservation, since a
// single generator is written.
void exportarQuentaSolo(const EquipoGeneracion& generador, const DocumentosGenerador& documentos,
                        Element& elementoPadre) {
  refusaSiFalta(generador);
  documentos.escribirQuenta(generador, elementoPadre, documentos.idDocumentos(generador));
}

void exportarGbXMLSolo(const EquipoGeneracion& generador, const DocumentosGenerador& documentos,
                       Element& elementoPadre) {
  refusaSiFalta(generador);
  // The set starts empty, so ids are kept distinct among those this one generator reserves, the
  // writer's own included. Across several generators it is exportarGeneradores that carries the
  // set along.
  IdsDocumentos ids;
  const std::string id = ids.reserva(documentos.idDocumentos(generador));
  // A mode may have no gbXML writer; nothing is then written, though the check above has still
  // been made.
  if (documentos.escribirGbXML) documentos.escribirGbXML(generador, elementoPadre, id, ids);
}

// The fuel's word for the gbXML powerType. The table is asked first, and the two messages tell a
// generator without fuel from one whose fuel has no word. Both are UserDataError, the type that
// faltasEscritura turns into an entry of its list.
std::string palabraCombustible(const EquipoGeneracion& generador) {
  const Value combustible = generador.value(EquipoGeneracion::combustible);
  if (const Value* palabra = tablas().diccionarioConversionCombustibleAGbgxml.dict().find(combustible))
    return core::hostText(*palabra);
  if (combustible.isNull())
    throw core::UserDataError("El generador «" + instalaciones::nombreDe(generador) + "» no tiene combustible");
  throw core::UserDataError("El combustible «" + core::hostText(combustible) + "» del generador «" +
                            instalaciones::nombreDe(generador) + "» no tiene equivalente en gbXML");
}

// Gathers every lack instead of stopping at the first, so that the user sees them together; an
// empty list means that none of these checks objects. The exports use it before writing and the
// imports after reading, so both sides apply the same conditions.
std::vector<std::string> faltasEscritura(const EquipoGeneracion& generador) {
  std::vector<std::string> faltas;
  const std::string nombre = instalaciones::nombreDe(generador);
  if (!generador.codigoServicio())
    faltas.push_back("El generador «" + nombre + "» no cubre ninguna combinación de servicios que Tarvo conozca");
  // The insulation is asked of a tank in the estimated mode alone, told by the address of its mode
  // entry. A generator without a tank, or with a tank in another mode, passes. A thickness that is
  // no number is treated like 0.
  if (const DepositoAcumulacion* d = generador.deposito(); d && d->modo() == &kDepositoEstimado) {
    const Value espesor = d->value(DepositoAcumulacion::espesorAislamiento);
    if (!espesor.isNumber() || espesor.asReal() == 0.0)
      faltas.push_back("El aislamiento del depósito del generador «" + nombre + "» no tiene espesor");
  }
  // The word itself is dropped; the call is made for the exception it may throw, so the fuel rule
  // stays in one place. Exceptions of other types pass through to the caller.
  try {
    (void)palabraCombustible(generador);
  } catch (const core::UserDataError& e) {
    faltas.emplace_back(e.what());
  }
  return faltas;
}

// Turns the list into one exception, its entries joined by "; ": lacks A and B give "A; B".
// Nothing is thrown for an empty list.
void refusaSiFalta(const EquipoGeneracion& generador) {
  const std::vector<std::string> faltas = faltasEscritura(generador);
  if (faltas.empty()) return;
  std::string texto;
  for (std::size_t i = 0; i < faltas.size(); ++i) texto += (i ? "; " : "") + faltas[i];
  throw core::UserDataError(texto);
}

std::string descripcion(const EquipoGeneracion& generador) {
  return "el generador «" + instalaciones::nombreDe(generador) + "»";
}

// The way back from palabraCombustible, through a separate table. It throws FileError, not
// UserDataError, because what is wrong lies in the document read and not in the project's data.
// Power must be present even for kinds that do not take their power value from it.
Value combustibleDePotencia(const Element& equipoGbXML) {
  const std::string id = equipoGbXML.attribute("id").value_or("");
  const Element* potencia = hijoGbXML(equipoGbXML, "Power");
  if (!potencia) throw core::FileError("Falta la potencia del equipo «" + id + "» del documento gbXML");
  const auto palabra = potencia->attribute("powerType");
  // An absent attribute, an empty one and one holding a lone newline are all treated as no fuel
  // given.
  if (!palabra || palabra->empty() || *palabra == "\n")
    throw core::FileError("La potencia del equipo «" + id + "» del documento gbXML no da su combustible (powerType)");
  if (const Value* c = tablas().diccionarioConversionCombustibleATarvo.dict().find(Value(*palabra))) return *c;
  throw core::FileError("El combustible «" + *palabra + "» del equipo «" + id +
                        "» del documento gbXML no es ninguno de los que se leen");
}

// One generator that cannot be written does not stop the others: it is entered in the project's
// erroresExportacion and the loop goes on. Generators keep the order of the project's
// installations in both documents.
void exportarGeneradores(Proyecto& proyecto, Element& tarvo, Element& raizGbXML, IdsDocumentos& ids) {
  // A list already there is added to and not emptied here, so entries made before this call stay.
  // Any other value, null included, is replaced with a new list first.
  Value lista = proyecto.value(Proyecto::erroresExportacion);
  if (!lista.isList()) {
    lista = Value::makeList();
    proyecto.set(Proyecto::erroresExportacion, lista);
  }
  core::List& errores = lista.list();
  for (Instalacion* r : proyecto.related(Proyecto::instalaciones)) {
    // Only the generator modes written by the shared export have documents in their entry.
    const ModoGenerador* modo = r->cls().entry<ModoGenerador>();
    const DocumentosGenerador* d = modo ? modo->documentos : nullptr;
    if (!d) continue;
    // The cast rests on the mode entry found above: a class that carries a ModoGenerador is taken
    // to be an EquipoGeneracion.
    const auto& g = static_cast<const EquipoGeneracion&>(*r);
    // The lacks known in advance are caught here; the try below catches a UserDataError that
    // appears only while writing. Either way the generator is entered once, as both paths continue
    // with the next one.
    if (!faltasEscritura(g).empty()) {
      errores.emplace_back(r);
      continue;
    }
    // Both elements are made apart and attached once both are whole.
    Element quenta("Tarvo"), gbxml("gbXML");
    // Ids are reserved in a copy, which replaces the shared set only after both writers succeed. A
    // generator that fails halfway thus uses up no ids, and the next one may take the same id
    // without a suffix.
    IdsDocumentos propios = ids;
    try {
      const std::string id = propios.reserva(d->idDocumentos(g));
      d->escribirQuenta(g, quenta, id);
      if (d->escribirGbXML) d->escribirGbXML(g, gbxml, id, propios);
    } catch (const core::UserDataError&) {
      // Other exception types are not held back: they leave the function, with the generators
      // already attached still in both documents.
      errores.emplace_back(r);
      continue;
    }
    ids = std::move(propios);
    // The two outer elements are mere holders for this generator's output; their children are what
    // goes into the real documents, in the order written.
    for (std::size_t k = 0; k < quenta.childCount(); ++k) tarvo.append(quenta.child(k));
    for (std::size_t k = 0; k < gbxml.childCount(); ++k) raizGbXML.append(gbxml.child(k));
  }
}

// Builds the element's attributes and its Zone. The Zone is appended even when the generator has
// none, and must stay the first child: exportarRendimientoConstanteAXML takes it by position, as
// child 0.
Element elementoQuenta(const EquipoGeneracion& generador, std::string id) {
  const Value codigo = generador.tipoInstalacion();
  // A null code is kept away from the table, so no services and an unknown combination end in the
  // same error.
  const Value* tipo = codigo.isNull() ? nullptr : tablas().diccionarioTipoEquipo.dict().find(codigo);
  if (!tipo) throw core::UserDataError("El generador no cubre ninguna combinación de servicios que Tarvo conozca");
  Element e("HydronicLoopEquipment", {{"id", std::move(id)},
                                      {"equipmentType", core::hostText(*tipo)},
                                      {"calculationType", core::hostText(generador.value(IC::modoDefinicion))}});
  Element& zona = e.append("Zone");
  if (const orm::Model* z = generador.parent(IC::zona)) zona.setText(core::hostText(z->value(Zona::nombre)));
  return e;
}

// Hot water alone and heating alone have words of their own. Every other code, and an absent one,
// reaches the last return, because an empty optional equals neither code.
std::string_view tipoLazo(std::optional<CodigoServicio> codigo) {
  if (codigo == CodigoServicio::ACS) return "DomesticHotWater";
  if (codigo == CodigoServicio::Calefaccion) return "HotWater";
  // gbXML 6.01 has no "CoolWater" loop: chilled water is its word for a cooling loop.
  return "PrimaryChilledWater";
}

// The loop is built in a local element and attached on the last line. palabraCombustible may throw
// on the way, and elementoPadre then remains as it was.
void exportarLazoAGbXML(const EquipoGeneracion& generador, Element& elementoPadre, const LazoGbXML& lazo) {
  const std::string nombre = core::hostText(generador.value(IC::nombre));
  Element l("HydronicLoop", {{"id", lazo.idLazo}, {"loopType", std::string(lazo.loopType)}, {"fluidType", "Water"}});
  Element& equipo =
      l.append("HydronicLoopEquipment", {{"id", lazo.idEquipo}, {"equipmentType", std::string(lazo.equipmentType)}});
  equipo.append("Name").setText(nombre);
  // Electricity changes two things below: the power's useType becomes "Other", and a second
  // efficiency, an EnergyFactor of 1, is added after the first.
  const bool electrico = generador.choice(EquipoGeneracion::combustible) == tarvo::Combustible::Electricidad;
  Element& potencia = equipo.append("Power", {{"unit", "Kilowatt"},
                                              {"powerType", palabraCombustible(generador)},
                                              {"useType", electrico ? "Other" : "Heating"}});
  // gbXML's power and efficiency are numbers: an empty one would make the document invalid, so a
  // generator without a value writes 0.
  potencia.setText("0");
  // The 0 stays when the loop names no power member, when holds() is false for it, or when its
  // value is no number.
  if (lazo.potencia && generador.holds(*lazo.potencia)) {
    const Value v = generador.value(*lazo.potencia);
    if (v.isNumber()) potencia.setText(core::toText(v));
  }
  Element& eficiencia = equipo.append("Efficiency", {{"efficiencyType", "HSPF"}});
  eficiencia.setText("0");
  // Services are tried in the order of kServicios, and the percentage is written as a ratio: 75
  // becomes 0.75. One figure thus stands for the whole generator, whichever services it covers.
  for (Servicio s : kServicios) {
    // The first efficiency given: a number other than 0 (none, an empty text and 0 are not).
    const std::optional<double> r = generador.rendEstPorcentaje(s);
    if (r && *r != 0.0) {
      eficiencia.setText(core::toText(Value(*r / 100.0)));
      break;
    }
  }
  if (electrico) equipo.append("Efficiency", {{"efficiencyType", "EnergyFactor"}}).setText("1");
  elementoPadre.append(std::move(l));
}

// Fills a generator from its two elements, matched by id. The order matters: the services come
// before whatever depends on them (known efficiencies, age, hot-water area), the zone before the
// area taken from it, and the kind's own children after the gbXML values, so that they have the
// last word.
void leerPar(ContextoImportacion& ctx, EquipoGeneracion& generador, const Element& equipoGbXML,
             const LecturaPropia& propia) {
  const std::string id = equipoGbXML.attribute("id").value_or("");
  const Element* quenta = ctx.buscaXML("HydronicLoopEquipment", id);
  if (!quenta) throw core::FileError("El documento Quenta no tiene ningún equipo «" + id + "»");

  const Element* nombre = hijoGbXML(equipoGbXML, "Name");
  if (!nombre) throw core::FileError("Falta el nombre de " + enEquipo(equipoGbXML));
  generador.set(IC::nombre, nombre->text());
  // For a known boiler this is a first value: a filled "Fuel" child in the Quenta element replaces
  // it further down.
  generador.set(EquipoGeneracion::combustible, combustibleDePotencia(equipoGbXML));
  const Element* potencia = hijoGbXML(equipoGbXML, "Power");
  // A kind that names no power member does not read the number at all. For the others, an empty
  // Power keeps the power the generator had.
  if (propia.potencia && documentos::tieneValor(potencia))
    generador.set(*propia.potencia, documentos::numero(*potencia));

  const auto modo = quenta->attribute("calculationType");
  generador.set(IC::modoDefinicion, modo ? Value(*modo) : Value());
  if (const auto s = serviciosDe(*quenta)) {
    const ServiciosCubiertos antes = generador.serviciosCubiertos();
    // Services are added to those already covered and none is taken away: a generator that covers
    // heating and reads a hot-water text ends with both. The reader of the generators' own records
    // replaces them instead.
    generador.ponerServiciosCubiertos({antes.acs || s->acs, antes.cal || s->cal, antes.ref || s->ref});
  }
  if (propia.rendimientosConocidos) {
    const Element* eficiencia = hijoGbXML(equipoGbXML, "Efficiency");
    if (documentos::tieneValor(eficiencia)) {
      // The document holds a ratio, the record a percentage.
      const double r = documentos::numero(*eficiencia) * 100.0;
      const ServiciosCubiertos s = generador.serviciosCubiertos();
      // The order must match that of kConocidos, since one index serves both. A ratio of 0.75 is
      // stored as 75 for each covered service, and a service that is not covered keeps its value.
      const bool cubre[] = {s.acs, s.cal, s.ref};
      for (std::size_t i = 0; i < 3; ++i)
        if (cubre[i]) generador.set(*kConocidos[i], r);
    }
  }
  leerZona(generador, *quenta);
  if (const Element* t = hijoQuenta(*quenta, "GeneratorType"); documentos::tieneValor(t))
    generador.set(EquipoGeneracion::tipo, t->text());
  leerHijos(generador, *quenta, kSuperficies);
  // These run after the common fields. For a known boiler, KnownEfficiencyACS and
  // KnownEfficiencyCal therefore overwrite the percentage taken from gbXML; cooling has no such
  // child and keeps it.
  leerHijos(generador, *quenta, propia.hijos);
  if (propia.despues) propia.despues(generador, *quenta);

  // A hot-water-only generator with neither a heating nor a hot-water area is given the whole area
  // of its zone: in a zone of 80, supACS becomes 80. An area read above, a second service or a
  // missing zone rules this out.
  if (propia.superficieACSDeZona && generador.getOr(EquipoGeneracion::supCal, 0.0) == 0.0 &&
      generador.getOr(EquipoGeneracion::supACS, 0.0) == 0.0 && generador.codigoServicio() == CodigoServicio::ACS) {
    if (const orm::Model* z = generador.parent(IC::zona))
      generador.set(EquipoGeneracion::supACS, z->value(Zona::superficie));
  }
  importarDepositoDesdeQuenta(ctx, generador, *quenta);
  // The id is tied to the generator last, so a pair whose reading throws is not registered by this
  // call.
  ctx.asocia(id, &generador);
}

namespace {

const HijoQuenta kHijosCalderaEstimada[] = {
    {"CombustionLoadFactor", &EquipoGeneracion::Bcomb, Conversion::Numero},
    {"CombustionEficiency", &EquipoGeneracion::rendCombustion, Conversion::Numero},
    {"InsulationBoiler", &EquipoGeneracion::estadoCaldera, Conversion::Texto}};

// The known boiler's own efficiencies and fuel, which its writer adds: exact where the gbXML loop
// is not.
const HijoQuenta kHijosCalderaConocida[] = {
    {"KnownEfficiencyACS", &EquipoGeneracion::rendACSConocido, Conversion::Numero},
    {"KnownEfficiencyCal", &EquipoGeneracion::rendCalConocido, Conversion::Numero},
    {"Fuel", &EquipoGeneracion::combustible, Conversion::Texto}};

const HijoQuenta kHijosBombaEstimada[] = {
    {"HeatPumpType", &EquipoGeneracion::tipoBombaDeCalor, Conversion::Texto},
    {"MultipleGeneratorsExistElement", &EquipoGeneracion::existenVariosGeneradores, Conversion::Verdad},
    {"FractionPowerSupplied", &EquipoGeneracion::fraccionPotenciaAportada, Conversion::Numero},
    {"FractionPowerInput", &EquipoGeneracion::fraccionPotenciaEntra, Conversion::Numero},
    {"NominalEfficiencyCal", &EquipoGeneracion::rendNominalCal, Conversion::Numero},
    {"NominalEfficiencyACS", &EquipoGeneracion::rendNominalACS, Conversion::Numero},
    {"NominalEfficiencyRef", &EquipoGeneracion::rendNominalRef, Conversion::Numero}};

// The heat pump's age, written as a period of manufacture; the heating side, read last, decides
// for a heat pump of both services. A period outside the table leaves the age as it was.
void leerAntiguedad(EquipoGeneracion& bomba, const Element& quenta) {
  // The document's text must equal a period exactly; for example, "Entre 1994 y 2013" gives
  // Entre5y10.
  static constexpr std::pair<std::string_view, Antiguedad> kPeriodos[] = {
      {"Anterior a 1994", Antiguedad::MasDe10},
      {"Entre 1994 y 2013", Antiguedad::Entre5y10},
      {"Posterior a 2013", Antiguedad::MenosDe5}};
  const std::pair<const EquipoGeneracion::H::Bool*, std::string_view> lados[] = {
      {&EquipoGeneracion::servicioRef, "refrigerationMachineAntiquity"},
      {&EquipoGeneracion::servicioCal, "AgeOfHeatPump"}};
  for (const auto& [servicio, nombre] : lados) {
    const Element* e = hijoQuenta(quenta, nombre);
    // The service flags decide which side is read, so this must run after leerPar has set the
    // services, as the despues step does. With both covered, a cooling text "Posterior a 2013"
    // followed by a heating text "Anterior a 1994" ends as MasDe10.
    if (!bomba.getOr(*servicio, false) || !documentos::tieneValor(e)) continue;
    for (const auto& [periodo, antiguedad] : kPeriodos)
      if (e->text() == periodo) bomba.set(EquipoGeneracion::antiguedad, textoDe(antiguedad));
  }
}

}  // namespace

// Power and efficiencies are first taken from gbXML, and the exact values of the Quenta children
// are then laid over them.
void importarCalderaConocida(ContextoImportacion& ctx, EquipoGeneracion& caldera, const Element& equipoGbXML) {
  leerPar(ctx, caldera, equipoGbXML,
          {.hijos = kHijosCalderaConocida,
           .potencia = &EquipoGeneracion::potencia,
           .rendimientosConocidos = true,
           .superficieACSDeZona = true});
}

// The efficiencies of the gbXML loop are not asked for here: this mode reads the data its estimate
// starts from, such as the combustion efficiency.
void importarCalderaEstimada(ContextoImportacion& ctx, EquipoGeneracion& caldera, const Element& equipoGbXML) {
  leerPar(ctx, caldera, equipoGbXML,
          {.hijos = kHijosCalderaEstimada, .potencia = &EquipoGeneracion::potencia, .superficieACSDeZona = true});
}

// No power member is named, so the number in the gbXML Power is not read, although its fuel still
// is. The age waits for the final step because it depends on the services.
void importarBombaDeCalorEstimada(ContextoImportacion& ctx, EquipoGeneracion& bomba, const Element& equipoGbXML) {
  leerPar(ctx, bomba, equipoGbXML, {.hijos = kHijosBombaEstimada, .despues = &leerAntiguedad});
}

namespace {

// The class of a pair, by the Quenta element's mode and generator-type text and, for boilers,
// whether the gbXML power is electric. The first row that fits decides; a row without class is a
// kind not read back here (its pair is skipped).
struct ClasePar {
  std::string_view modo;
  // The generator type equals this text, or holds it.
  std::string_view tipo;
  // True makes the test a search inside the text, with case respected, so that longer names
  // holding the words fit too; false asks for equality.
  bool contiene;
  // Null: any fuel; otherwise whether the gbXML `powerType` must be "Electricity".
  std::optional<bool> electrico;
  // Null: a pair not read here. The class's mode entry holds its reader.
  const orm::ClassInfo& (*clase)();
};

constexpr std::string_view kEstimado = "Estimado según Instalación";
constexpr std::string_view kConocido = "Conocido (Ensayado/justificado)";

// An estimated boiler meets the second row when its power is not electric and the third when it
// is; the third has no class, so that pair is skipped. A known boiler is taken with any fuel.
// Since the first fit wins, a text holding both "Caldera" and "Bomba de Calor" counts as a boiler.
const ClasePar kClases[] = {
    {kEstimado, "Efecto Joule", false, std::nullopt, nullptr},
    {kEstimado, "Caldera", true, false, &orm::info<CalderaEstimada>},
    {kEstimado, "Caldera", true, true, nullptr},
    {kConocido, "Caldera", true, std::nullopt, &orm::info<CalderaConocida>},
    {kEstimado, "Maquina frigorífica", false, std::nullopt, &orm::info<BombaDeCalorEstimada>},
    {kEstimado, "Bomba de Calor", true, std::nullopt, &orm::info<BombaDeCalorEstimada>},
};

}  // namespace

// Null means that the pair is not read here: it has no id, no Quenta element with that id, or no
// class in the table. Data that is wrong in a pair that is read raises an exception instead.
EquipoGeneracion* importarGenerador(ContextoImportacion& ctx, const Element& equipoGbXML) {
  const auto id = equipoGbXML.attribute("id");
  if (!id) return nullptr;
  const Element* quenta = ctx.buscaXML("HydronicLoopEquipment", *id);
  if (!quenta) return nullptr;
  const std::string modo = quenta->attribute("calculationType").value_or("");
  const Element* t = hijoQuenta(*quenta, "GeneratorType");
  const std::string tipo = t ? t->text() : "";
  for (const ClasePar& c : kClases) {
    if (modo != c.modo) continue;
    if (c.contiene ? tipo.find(c.tipo) == std::string::npos : tipo != c.tipo) continue;
    if (c.electrico) {
      const Element* potencia = hijoGbXML(equipoGbXML, "Power");
      if (!potencia) throw core::FileError("Falta la potencia de " + enEquipo(equipoGbXML));
      // A Power without powerType counts as not electric, so an estimated boiler goes on to its
      // reader, where combustibleDePotencia reports the missing fuel.
      if ((potencia->attribute("powerType") == std::optional<std::string>("Electricity")) != *c.electrico) continue;
    }
    // A kind that is not read leaves before any record is created.
    if (!c.clase) return nullptr;
    return ctx.todoONada([&] {
      // Every class of the table is a generator mode with a reader in its entry.
      auto* r = static_cast<EquipoGeneracion*>(ctx.crea(c.clase()));
      // The project has to be in place before the reading, since leerZona looks for the zone among
      // that project's zones.
      if (ctx.proyecto()) r->set(IC::proyecto, ctx.proyecto());
      r->importarDesdeQuentaATarvo(ctx, equipoGbXML);
      // The generator just read is held to the export's own conditions, such as a known
      // combination of services and a fuel that gbXML has a word for.
      ctx.exigeEscribible(descripcion(*r), *id, faltasEscritura(*r));
      return r;
    });
  }
  return nullptr;
}

// The gbXML document leads: a Quenta element without a counterpart there is not visited. The
// result is ignored, so skipped pairs leave no trace, while an exception ends the whole walk.
void importarGeneradores(ContextoImportacion& ctx) {
  for (const Element* lazo : documentos::descendientes(ctx.raizGbXML(), kNamespaceGbXML, "HydronicLoop"))
    for (const Element* equipo : lazo->children(kNamespaceGbXML, "HydronicLoopEquipment"))
      importarGenerador(ctx, *equipo);
}

// --- The generators' own records ---

namespace {

// These are compared letter by letter with the calculationType attribute, so a change here would
// make existing documents unreadable.
constexpr std::string_view kModoConocido = "Conocido (Ensayado/justificado)";
constexpr std::string_view kModoCurva = "Estimado según curva de rendimiento";

// A record's children after the zone and name, each with its member, in the record's order; the
// numbers carry their unit where they have one (areas, efficiencies in per cent, temperatures).
struct HijoRegistro {
  const char* nombre;
  const orm::Handle* miembro;
  // Used in reading alone; the writer goes by the type of the value it finds.
  Conversion conversion;
  // Both pointers are given or neither: the writer tests atributo and then uses unidad without a
  // test. The attribute is called "unit" for areas, powers and temperatures but "units" for
  // percentages.
  const char* atributo = nullptr;
  const char* unidad = nullptr;
};
// The order here is the order written, while reading goes by name. Areas are plain numbers in
// these tables, so a 0 is stored as 0 and not skipped as in the pairs.
const HijoRegistro kHijosRendimientoConstante[] = {
    {"HeatingCoverage", &EquipoGeneracion::supCal, Conversion::Numero, "unit", "SquareM"},
    {"CoolingCoverage", &EquipoGeneracion::supRef, Conversion::Numero, "unit", "SquareM"},
    {"DHWCoverage", &EquipoGeneracion::supACS, Conversion::Numero, "unit", "SquareM"},
    {"GeneratorType", &EquipoGeneracion::tipo, Conversion::Texto},
    {"Fuel", &EquipoGeneracion::combustible, Conversion::Texto},
    {"KnownEfficiencyACS", &EquipoGeneracion::rendACSConocido, Conversion::Numero, "units", "Percent"},
    {"KnownEfficiencyCal", &EquipoGeneracion::rendCalConocido, Conversion::Numero, "units", "Percent"},
    {"KnownEfficiencyRef", &EquipoGeneracion::rendRefConocido, Conversion::Numero, "units", "Percent"},
};
// The curve modes: the areas, type and fuel as above, the power, the nominal efficiency and the
// part-load range, then the curve's own temperatures and coefficients.
const HijoRegistro kHijosCalderaCurva[] = {
    {"HeatingCoverage", &EquipoGeneracion::supCal, Conversion::Numero, "unit", "SquareM"},
    {"CoolingCoverage", &EquipoGeneracion::supRef, Conversion::Numero, "unit", "SquareM"},
    {"DHWCoverage", &EquipoGeneracion::supACS, Conversion::Numero, "unit", "SquareM"},
    {"GeneratorType", &EquipoGeneracion::tipo, Conversion::Texto},
    {"Fuel", &EquipoGeneracion::combustible, Conversion::Texto},
    {"Power", &EquipoGeneracion::potencia, Conversion::Numero, "unit", "Kilowatt"},
    {"NominalEfficiency", &EquipoGeneracion::rendNominal, Conversion::Numero, "units", "Percent"},
    {"MinimumPartLoadFactor", &EquipoGeneracion::factorCargaParcialMinimo, Conversion::Numero},
    {"MaximumPartLoadFactor", &EquipoGeneracion::factorCargaParcialMaximo, Conversion::Numero},
    {"MinimumSupplyWaterTemperature", &EquipoGeneracion::temperaturaMinimaImpulsionAgua, Conversion::Numero, "unit",
     "C"},
    {"MaximumSupplyWaterTemperature", &EquipoGeneracion::temperaturaMaximaImpulsionAgua, Conversion::Numero, "unit",
     "C"},
    {"OutletWaterTemperature", &EquipoGeneracion::temperaturaSalidaAgua, Conversion::Numero, "unit", "C"},
    {"CurveCoefficient1", &EquipoGeneracion::c1, Conversion::Numero},
    {"CurveCoefficient2", &EquipoGeneracion::c2, Conversion::Numero},
    {"CurveCoefficient3", &EquipoGeneracion::c3, Conversion::Numero},
    {"CurveCoefficient4", &EquipoGeneracion::c4, Conversion::Numero},
};
const HijoRegistro kHijosBombaCurva[] = {
    {"HeatingCoverage", &EquipoGeneracion::supCal, Conversion::Numero, "unit", "SquareM"},
    {"CoolingCoverage", &EquipoGeneracion::supRef, Conversion::Numero, "unit", "SquareM"},
    {"DHWCoverage", &EquipoGeneracion::supACS, Conversion::Numero, "unit", "SquareM"},
    {"GeneratorType", &EquipoGeneracion::tipo, Conversion::Texto},
    {"Fuel", &EquipoGeneracion::combustible, Conversion::Texto},
    {"HeatPumpType", &EquipoGeneracion::tipoBombaDeCalor, Conversion::Texto},
    {"Power", &EquipoGeneracion::potencia, Conversion::Numero, "unit", "Kilowatt"},
    {"NominalEfficiency", &EquipoGeneracion::rendNominal, Conversion::Numero, "units", "Percent"},
    {"ReferenceTemperature", &EquipoGeneracion::temperatura, Conversion::Numero, "unit", "C"},
    {"MinimumPartLoadFactor", &EquipoGeneracion::factorCargaParcialMinimo, Conversion::Numero},
    {"MaximumPartLoadFactor", &EquipoGeneracion::factorCargaParcialMaximo, Conversion::Numero},
    {"CurveCoefficientA0", &EquipoGeneracion::a0, Conversion::Numero},
    {"CurveCoefficientA1", &EquipoGeneracion::a1, Conversion::Numero},
    {"CurveCoefficientA2", &EquipoGeneracion::a2, Conversion::Numero},
    {"CurveCoefficientA3", &EquipoGeneracion::a3, Conversion::Numero},
    {"CurveCoefficientB0", &EquipoGeneracion::b0, Conversion::Numero},
    {"CurveCoefficientB1", &EquipoGeneracion::b1, Conversion::Numero},
    {"CurveCoefficientB2", &EquipoGeneracion::b2, Conversion::Numero},
    {"CurveCoefficientB3", &EquipoGeneracion::b3, Conversion::Numero},
    {"CurveCoefficientB4", &EquipoGeneracion::b4, Conversion::Numero},
    {"CurveCoefficientB5", &EquipoGeneracion::b5, Conversion::Numero},
};

// The classes a record stands for, by the type it gives: the record's id prefix and children.
struct ClaseRegistro {
  // Reading picks a row by tipo, writing picks one by clase.
  TipoGenerador tipo;
  const orm::ClassInfo& (*clase)();
  const char* prefijoId;
  std::span<const HijoRegistro> hijos;
};
// Several types lead to one class. registroDe takes the first row of a class whatever type the
// generator has, so all rows of a class must carry the same prefix and children.
const ClaseRegistro kClasesRendimientoConstante[] = {
    {TipoGenerador::EfectoJoule, &orm::info<EfectoJouleConocida>, "KnownJouleEquipment_", kHijosRendimientoConstante},
    {TipoGenerador::CalderaEstandar, &orm::info<CalderaElectricaConocida>, "KnownElectricBoilerEquipment_",
     kHijosRendimientoConstante},
    {TipoGenerador::CalderaCondensacion, &orm::info<CalderaElectricaConocida>, "KnownElectricBoilerEquipment_",
     kHijosRendimientoConstante},
    {TipoGenerador::CalderaBajaTemperatura, &orm::info<CalderaElectricaConocida>, "KnownElectricBoilerEquipment_",
     kHijosRendimientoConstante},
    {TipoGenerador::RendimientoConstante, &orm::info<EquipoRendimientoConstante>, "ConstantEfficiencyEquipment_",
     kHijosRendimientoConstante},
    {TipoGenerador::BombaDeCalor, &orm::info<BombaDeCalorConocida>, "KnownHeatPumpEquipment_",
     kHijosRendimientoConstante},
    {TipoGenerador::BombaDeCalorCaudalVariable, &orm::info<BombaDeCalorConocida>, "KnownHeatPumpEquipment_",
     kHijosRendimientoConstante},
    {TipoGenerador::MaquinaFrigorifica, &orm::info<BombaDeCalorConocida>, "KnownHeatPumpEquipment_",
     kHijosRendimientoConstante},
    {TipoGenerador::MaquinaFrigorificaCaudalVariable, &orm::info<BombaDeCalorConocida>, "KnownHeatPumpEquipment_",
     kHijosRendimientoConstante},
};
// The types repeat those of the table above but lead to other classes, so a type means nothing
// without its element and mode. No class stands in both tables, which keeps the search by class
// unambiguous.
const ClaseRegistro kClasesCurva[] = {
    {TipoGenerador::CalderaEstandar, &orm::info<CalderaEstimadaPorCurva>, "CurveBoilerEquipment_", kHijosCalderaCurva},
    {TipoGenerador::CalderaCondensacion, &orm::info<CalderaEstimadaPorCurva>, "CurveBoilerEquipment_",
     kHijosCalderaCurva},
    {TipoGenerador::CalderaBajaTemperatura, &orm::info<CalderaEstimadaPorCurva>, "CurveBoilerEquipment_",
     kHijosCalderaCurva},
    {TipoGenerador::BombaDeCalor, &orm::info<BombaDeCalorEstimadaPorCurva>, "CurveHeatPumpEquipment_",
     kHijosBombaCurva},
    {TipoGenerador::BombaDeCalorCaudalVariable, &orm::info<BombaDeCalorEstimadaPorCurva>, "CurveHeatPumpEquipment_",
     kHijosBombaCurva},
    {TipoGenerador::MaquinaFrigorifica, &orm::info<BombaDeCalorEstimadaPorCurva>, "CurveHeatPumpEquipment_",
     kHijosBombaCurva},
    {TipoGenerador::MaquinaFrigorificaCaudalVariable, &orm::info<BombaDeCalorEstimadaPorCurva>,
     "CurveHeatPumpEquipment_", kHijosBombaCurva},
};

// The two records: each element name, the mode its records give, and its classes.
struct TipoRegistro {
  std::string_view elemento;
  std::string_view modo;
  std::span<const ClaseRegistro> clases;
};
const TipoRegistro kRegistros[] = {
    {kElementoRendimientoConstante, kModoConocido, kClasesRendimientoConstante},
    {kElementoCurva, kModoCurva, kClasesCurva},
};

// Both pointers are set or both are null. They point into the constant tables, so they stay valid
// for the life of the program.
struct RegistroDeClase {
  const TipoRegistro* registro = nullptr;
  const ClaseRegistro* clase = nullptr;
};
// The record and row of a generator's class; none for a class without record of its own.
RegistroDeClase registroDe(const orm::ClassInfo& cls) {
  // Classes are compared by the address of their description, so a class derived from one in the
  // tables does not match.
  for (const TipoRegistro& r : kRegistros)
    for (const ClaseRegistro& c : r.clases)
      if (&cls == &c.clase()) return {&r, &c};
  return {};
}

// For callers that cannot go on without a row. A class outside the tables is a mistake in the
// program and not in the user's data, hence InternalError; after the call both pointers can be
// used without a test.
RegistroDeClase registroObligatorio(const EquipoGeneracion& g) {
  const RegistroDeClase r = registroDe(g.cls());
  if (!r.registro) throw core::InternalError(g.cls().name() + " has no record of its own in the Quenta document");
  return r;
}

// Null for a different or missing calculationType and for a type without a row in this record's
// table. A missing GeneratorType is looked up as an empty text.
const orm::ClassInfo* claseDelRegistro(const TipoRegistro& registro, const Element& elemento) {
  if (elemento.attribute("calculationType") != std::string(registro.modo)) return nullptr;
  const Element* t = hijoQuenta(elemento, "GeneratorType");
  const std::optional<TipoGenerador> tipo = orm::choiceOf<TipoGenerador>(t ? t->text() : std::string());
  for (const ClaseRegistro& c : registro.clases)
    if (tipo == c.tipo) return &c.clase();
  return nullptr;
}

}  // namespace

// Joins the class's prefix and the record's number: a known heat pump with id 7 gives
// "KnownHeatPumpEquipment_7". A class without a row gets the constant-efficiency prefix and no
// exception.
std::string idRendimientoConstante(const EquipoGeneracion& generador) {
  if (const RegistroDeClase r = registroDe(generador.cls()); r.clase)
    return r.clase->prefijoId + std::to_string(generador.id());
  return "ConstantEfficiencyEquipment_" + std::to_string(generador.id());
}

void exportarRendimientoConstanteAXML(const EquipoGeneracion& g, Element& elementoPadre) {
  refusaSiFalta(g);
  const RegistroDeClase r = registroObligatorio(g);
  // Built whole, appended once complete: a failure leaves the document as it was.
  // The generators' element (its attributes and zone) under the record's own name.
  const Element generico = elementoQuenta(g, idRendimientoConstante(g));
  Element e(std::string(r.registro->elemento), generico.attributes());
  // Child 0 is the Zone that elementoQuenta appends first.
  e.append(generico.child(0));
  Element& nombre = e.append("Name");
  if (const Value n = g.value(IC::nombre); !n.isNull()) nombre.setText(core::hostText(n));
  // Every child of the table is written, even without a value. The empty child is how a null
  // reaches the reader, which turns it back into a null.
  for (const HijoRegistro& h : r.clase->hijos) {
    std::vector<Element::Attribute> unidad;
    if (h.atributo) unidad.push_back({h.atributo, h.unidad});
    Element& c = e.append(h.nombre, std::move(unidad));
    if (const Value v = g.value(*h.miembro); v.isNumber())
      c.setText(core::num::pyStr(v.asReal()));
    else if (!v.isNull())
      c.setText(core::hostText(v));
  }
  escribirBloqueDeposito(e, g);
  elementoPadre.append(std::move(e));
}

// For callers that hold an element and need the class to create; the element's name selects the
// table. Null means that the element is neither of the two records or fits no row.
const orm::ClassInfo* claseRendimientoConstanteDesdeQuenta(const Element& elemento) {
  for (const TipoRegistro& r : kRegistros)
    if (elemento.localName() == r.elemento) return claseDelRegistro(r, elemento);
  return nullptr;
}

void importarRendimientoConstanteDesdeQuenta(ContextoImportacion& ctx, EquipoGeneracion& g, const Element& elemento) {
  // The generator must already be of the class the element stands for, since the children to read
  // come from its class and not from the element.
  const RegistroDeClase r = registroObligatorio(g);
  // Everything is read and checked first; nothing is stored until all of it is sound.
  const Element& nombre = documentos::hijoObligatorio(elemento, kNamespaceQuenta, "Name");
  Zona* zona = nullptr;
  if (const Element* z = hijoQuenta(elemento, "Zone"); documentos::tieneValor(z))
    zona = ultimaZonaDeNombre(ctx, z->text());
  // Conversions may throw on a bad number, so the values wait here, each with its member, before
  // the first one is set.
  std::vector<std::pair<const orm::Handle*, Value>> valores;
  for (const HijoRegistro& h : r.clase->hijos) {
    const Element* c = hijoQuenta(elemento, h.nombre);
    // The writer leaves a child empty for a member without value: it comes back without one, not
    // with the class's default (an empty fuel is no fuel, which no writer takes); so does a child
    // the record leaves out, which the writer would write with the default the document never gave.
    valores.emplace_back(h.miembro, documentos::tieneValor(c) ? convertir(*c, h.conversion) : Value());
  }

  // The Name element is compulsory but may be empty, and the generator then keeps its name. An
  // unknown zone likewise leaves the zone unset by this reader.
  if (documentos::tieneValor(&nombre)) g.set(IC::nombre, nombre.text());
  if (zona) g.set(IC::zona, Value(static_cast<orm::Model*>(zona)));
  // The record's services replace those the class began with. An unknown equipmentType leaves them
  // as they were.
  if (const auto s = serviciosDe(elemento)) g.ponerServiciosCubiertos(*s);
  const auto modo = elemento.attribute("calculationType");
  g.set(IC::modoDefinicion, modo ? Value(*modo) : Value());
  // Nulls are set as well, and thereby clear the defaults that the class gave at construction.
  for (const auto& [miembro, v] : valores) g.set(*miembro, v);
  importarDepositoDesdeQuenta(ctx, g, elemento);
}

std::vector<EquipoGeneracion*> importarRendimientosConstantes(ContextoImportacion& ctx) {
  return ctx.todoONada([&] {
    std::vector<EquipoGeneracion*> out;
    for (const TipoRegistro& r : kRegistros) {
      for (const Element* e : documentos::descendientes(ctx.raizXML(), kNamespaceQuenta, r.elemento)) {
        const orm::ClassInfo* clase = claseDelRegistro(r, *e);
        if (!clase) continue;
        // Every class of the tables is a generator.
        auto* g = static_cast<EquipoGeneracion*>(ctx.crea(*clase));
        if (ctx.proyecto()) g->set(IC::proyecto, ctx.proyecto());
        importarRendimientoConstanteDesdeQuenta(ctx, *g, *e);
        const std::string id = e->attribute("id").value_or("");
        // The check precedes the registration, so the id is tied to the generator, and the
        // generator added to the result, only if exigeEscribible returns.
        ctx.exigeEscribible(descripcion(*g), id, faltasEscritura(*g));
        ctx.asocia(id, g);
        out.push_back(g);
      }
    }
    return out;
  });
}

}  // namespace generadores_documentos

// --- The generators' own documents ---

void EquipoGeneracion::exportarAXML(core::xml::Element& elementoPadre) const {
  // The shared documents have precedence over a mode's own writer, which is used only when the
  // mode has none. With neither, nothing is written and no error is raised.
  const ModoGenerador* m = modo();
  if (m && m->documentos)
    generadores_documentos::exportarQuentaSolo(*this, *m->documentos, elementoPadre);
  else if (m && m->exportarAXML)
    m->exportarAXML(*this, elementoPadre);
}

void EquipoGeneracion::exportarAGbXML(core::xml::Element& elementoPadre) const {
  // The same choice as for the Quenta document. The check for lacks belongs to the shared path; a
  // mode's own writer is called directly.
  const ModoGenerador* m = modo();
  if (m && m->documentos)
    generadores_documentos::exportarGbXMLSolo(*this, *m->documentos, elementoPadre);
  else if (m && m->exportarAGbXML)
    m->exportarAGbXML(*this, elementoPadre);
}

void EquipoGeneracion::importarDesdeQuentaATarvo(ContextoImportacion& ctx, const core::xml::Element& elemento) {
  const ModoGenerador* m = modo();
  // Unlike the two writers, a missing reader is not passed over in silence. The next line uses the
  // mode without a test, so it relies on sinPropio not returning.
  if (!m || !m->importarQuenta) sinPropio("reader of the exchange documents");
  m->importarQuenta(ctx, *this, elemento);
}

}  // namespace model
