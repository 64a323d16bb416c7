// The municipality registry and the project record: construction, duplication, reset of the
// registries, host-derived properties, rating and report paths.
#include "model/proyecto/proyecto.hpp"

#include <algorithm>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "core/winpath.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/declarations.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using namespace orm;

// The same three zone lists feed LocalidadTarvo and Proyecto, so a zone that a municipality may
// hold is also one that a project may hold. A zone added or renamed here changes the choices of
// both classes at once.
Value he1Zones() {
  return Value::makeList({"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
                          "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"});
}
Value he4Zones() { return Value::makeList({"I", "II", "III", "IV", "V"}); }
Value nbeZones() { return Value::makeList({"V", "W", "X", "Y", "Z"}); }

// The stored texts of a closed choice set, as a field's choices.
template <class E>
Value textosDe() {
  // The texts come from the enum's own table, the one choiceText() also draws on for a field's
  // default. That keeps a default such as the text of Programa::Residencial among the choices, and
  // a value added to that table appears here without an edit.
  Value out = Value::makeList();
  for (std::string_view t : orm::choiceTexts<E>()) out.list().push_back(std::string(t));
  return out;
}
// The host's province names, taken once when a class is declared.
Value provincias() { return firstItems(instanciaClaseLocalizacionTarvo().getListadoProvincias()); }

// A computed attribute or a validation hook of the project: one of its own operations. Only
// Proyecto (and C++ subclasses of it) resolves these members.
template <auto operacion>
auto delProyecto(const Model& m) {
  // The operation is a template argument, so each use yields a plain function with no state, which
  // is what computed() and hook() receive. The cast is not checked at run time: registering one of
  // these functions on a class that is not a Proyecto would be undefined behaviour.
  return (static_cast<const Proyecto&>(m).*operacion)();
}

// A project lists and writes the installations that point to it, except those a measure brought in;
// its export problems are its own. The installation's links are read by name: the installations'
// family sits in a layer above the project.
const DuenoInstalaciones kDuenoProyecto{
    .lista = &Proyecto::instalaciones,
    .esPropia = [](const Model& i) { return i.parent("proyecto") && !i.parent("medida"); },
    .escribeLasDeMedidas = false,
    .erroresExportacion = [](const Model& p) -> core::List& { return p.value(Proyecto::erroresExportacion).list(); },
    .motivosExportacion = [](const Model& p) -> core::List& { return p.value(Proyecto::motivosExportacion).list(); },
};

}  // namespace

// The province choices are read from the current host while this schema runs, so the host has to
// be set before the class is declared. A host set later does not alter choices already taken.
void LocalidadTarvo::schema(ClassBuilder& b) {
  b.registry()
      .field(LocalidadTarvo::nombre, CharField{.required = true})
      .field(LocalidadTarvo::HE1, ChoiceField{.verbose_name = "Zona HE1", .choices = he1Zones(), .required = true})
      .field(LocalidadTarvo::HE4, ChoiceField{.verbose_name = "Zona HE4", .choices = he4Zones(), .required = true})
      .field(LocalidadTarvo::NBE, ChoiceField{.verbose_name = "Zona NBE", .choices = nbeZones(), .required = true})
      .field(LocalidadTarvo::provincia,
             ChoiceField{.verbose_name = "Provincia", .choices = provincias(), .required = true});
}

namespace {

// The elements of a list or tuple of the host's location list, or null for any other value.
const core::List* elementos(const Value& v) { return v.isList() || v.isTuple() ? &v.items() : nullptr; }

}  // namespace

// Walks a nested list in which a province is (name, rows) and a row is (name, HE1, NBE, HE4), and
// makes one record per distinct name within a province. With one province "P" and rows named "a",
// "a" and "b", two records result, both with provincia "P"; the second "a" is skipped. Any entry
// of another shape stops the load with a FileError that gives its position counted from 1.
void LocalidadTarvo::create(const tarvo::Localizacion& localizacion) {
  const core::List* provincias = elementos(localizacion.listadoGeneral());
  if (!provincias) throw core::FileError("La lista de localidades no es una lista de provincias");
  for (std::size_t i = 0; i < provincias->size(); ++i) {
    const core::List* province = elementos((*provincias)[i]);
    // The size is tested before index 1 is read, and a missing province, a short one and one whose
    // second item is not a list all end as null. The single check below therefore covers the three
    // cases, and the code after it may read both items of the province.
    const core::List* municipios = province && province->size() >= 2 ? elementos((*province)[1]) : nullptr;
    if (!municipios)
      throw core::FileError("La fila de provincia no tiene nombre y lista de municipios",
                            "lista de localidades, provincia " + std::to_string(i + 1));
    // A name repeated within one province gives one record; the same name in two provinces, two.
    std::vector<Value> taken;
    for (std::size_t j = 0; j < municipios->size(); ++j) {
      // A row that is not a list gives null and is reported as having 0 items. Rows with more than
      // four items are accepted and the extra ones ignored.
      const core::List* r = elementos((*municipios)[j]);
      // Name, HE1, NBE and HE4, in this order.
      if (!r || r->size() < 4)
        throw core::FileError(
            "La fila de municipio tiene " + std::to_string(r ? r->size() : 0) + " datos y se esperan 4",
            "lista de localidades, provincia «" + core::hostText((*province)[0]) + "», fila " + std::to_string(j + 1));
      // The first row with a name wins, and later ones are dropped even when their zones differ.
      // The shape check comes earlier, so a malformed repeated row is still reported.
      if (std::find(taken.begin(), taken.end(), (*r)[0]) != taken.end()) continue;
      LocalidadTarvo* l = make<LocalidadTarvo>();
      l->set(provincia, (*province)[0]);
      l->set(nombre, (*r)[0]);
      l->set(HE1, (*r)[1]);
      // The row order differs from the order of the fields in the schema: NBE is item 2 and HE4 is
      // item 3. A row ("a", "D3", "Y", "IV") gives HE1 "D3", NBE "Y" and HE4 "IV"; swapping the
      // two indexes would put each zone in a field whose choices do not contain it.
      l->set(NBE, (*r)[2]);
      l->set(HE4, (*r)[3]);
      taken.push_back((*r)[0]);
    }
  }
}

// Gives an ASCII text by dropping every byte from 0x80 up, so in UTF-8 "Ávila" becomes "Municipio:
// vila". The cast to unsigned char matters: where char is signed, those bytes are negative and
// would pass the comparison. A name that is neither text nor bytes goes through core::toText
// unfiltered.
std::string LocalidadTarvo::repr() const {
  Value nombre = value(LocalidadTarvo::nombre);
  std::string ascii;
  if (nombre.isText() || nombre.isBytes())
    for (char c : nombre.isText() ? nombre.text() : nombre.bytesData())
      if (static_cast<unsigned char>(c) < 0x80) ascii += c;
  return "Municipio: " + (nombre.isText() || nombre.isBytes() ? ascii : core::toText(nombre));
}

// Declares the project in a fixed sequence: the link to its Tarvo, the stored fields, the zone
// hooks, the computed members, the named operations and last the related names and plain
// attributes. Default values of choice fields must be among their own choices, which is why
// perfilDeUso lists the empty text and umbralActivacionProteccionSolar lists 300.0.
void Proyecto::schema(ClassBuilder& b) {
  b.bases<InstalacionesAuxiliar>()
      .entry(kDuenoProyecto)
      .registry()
      .link(Proyecto::registroTarvo, OneToOneField{.model = "Tarvo", .related_name = Tarvo::proyecto})
      .field(Proyecto::localidad, CharField{.verbose_name = "Localidad", .required = true})
      .field(Proyecto::programa,
             ChoiceField{.val = std::string(orm::choiceText(Programa::Residencial)),
                         .verbose_name = "Tipo de edificio: Residencial, pequeño terciario o gran terciario",
                         .choices = textosDe<Programa>(),
                         .required = true})
      .field(Proyecto::numeroVersion, FloatField{.val = 2.3, .verbose_name = "Número versión Tarvo", .required = true})
      .field(Proyecto::tipoEdificio,
             ChoiceField{.verbose_name = "Tipo de edificio",
                         .choices = Value::makeList({"Unifamiliar", "Bloque de Viviendas", "Vivienda Individual",
                                                     "Edificio completo", "Local"}),
                         .required = true})
      .field(Proyecto::perfilDeUso,
             ChoiceField{.val = "",
                         .verbose_name = "Perfil de uso",
                         .choices = Value::makeList(
                             {"Intensidad Baja - 8h", "Intensidad Media - 8h", "Intensidad Alta - 8h",
                              "Intensidad Baja - 12h", "Intensidad Media - 12h", "Intensidad Alta - 12h",
                              "Intensidad Baja - 16h", "Intensidad Media - 16h", "Intensidad Alta - 16h",
                              "Intensidad Baja - 24h", "Intensidad Media - 24h", "Intensidad Alta - 24h", ""}),
                         .required = true})
      .field(Proyecto::provincia, ChoiceField{.verbose_name = "Provincia", .choices = provincias(), .required = true})
      .field(Proyecto::superficie,
             FloatField{.verbose_name = "Superficie (m²)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Proyecto::HE1, ChoiceField{.verbose_name = "Zona HE1", .choices = he1Zones(), .required = true})
      .field(Proyecto::HE4, ChoiceField{.verbose_name = "Zona HE4", .choices = he4Zones(), .required = true})
      .field(Proyecto::NBE, ChoiceField{.verbose_name = "Zona NBE", .choices = nbeZones(), .required = true})
      .field(Proyecto::alturaMediaLibre,
             FloatField{.verbose_name = "Altura media libre (m)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Proyecto::numeroPlantas,
             FloatField{.verbose_name = "Número de plantas", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Proyecto::consumoDiarioACS,
             FloatField{.verbose_name = "Consumo diario de ACS (l/día)", .min = 0.0, .required = true})
      .field(Proyecto::ventilacion,
             FloatField{.verbose_name = "Ventilación del inmueble (ren/h)", .min = 0.0, .required = true})
      .field(
          Proyecto::CTE2020_tipoComprobacion,
          ChoiceField{.val = std::string(orm::choiceText(TipoComprobacion::EdificioNuevo)),
                      .verbose_name = "Definición del tipo de verificación del CTE 20202",
                      .choices = orm::choiceList<TipoComprobacion>()})
      .field(Proyecto::CTE2020_seHanReformadoLasInstalacionesTermicas,
             BooleanField{.val = false, .verbose_name = "¿Se han reformado las instalaciones térmicas?"})
      .field(Proyecto::CTE2020_cumple, BooleanField{.verbose_name = "Cumple CTE 2020"})
      .field(Proyecto::CTE2020_cumpleHE0, BooleanField{.verbose_name = "Cumple HE0"})
      .field(Proyecto::CTE2020_cumpleHE1, BooleanField{.verbose_name = "Cumple HE1"})
      .field(Proyecto::CTE2020_cumpleHE0_enPrimNoRen,
             BooleanField{.verbose_name = "Cumple HE0 - consumo energía primaria no renovable"})
      .field(Proyecto::CTE2020_HE0_enPrimNoRen, FloatField{})
      .field(Proyecto::CTE2020_HE0_enPrimNoRenLimite, FloatField{})
      .field(Proyecto::CTE2020_cumpleHE0_enPrimTotal,
             BooleanField{.verbose_name = "Cumple HE0 - consumo energía primaria total"})
      .field(Proyecto::CTE2020_HE0_enPrimTotal, FloatField{})
      .field(Proyecto::CTE2020_HE0_enPrimTotalLimite, FloatField{})
      .field(Proyecto::CTE2020_cumpleHE1_ULimite, BooleanField{.verbose_name = "Cumple HE1 - U límite"})
      .field(Proyecto::CTE2020_cumpleHE1_KLimite, BooleanField{.verbose_name = "Cumple HE1 - K límite"})
      .field(Proyecto::CTE2020_HE1_K, FloatField{.verbose_name = "Coeficiente global de transmisión de calor"})
      .field(Proyecto::CTE2020_HE1_KLimite,
             FloatField{.verbose_name = "Coeficiente global de transmisión de calor límite"})
      .field(Proyecto::CTE2020_cumpleHE1_controlSolar, BooleanField{.verbose_name = "Cumple HE1 - control solar"})
      .field(Proyecto::CTE2020_HE1_controlSolar, FloatField{.verbose_name = "Coeficiente control solar"})
      .field(Proyecto::CTE2020_HE1_controlSolarLimite, FloatField{.verbose_name = "Coeficiente control solar límite"})
      .field(Proyecto::CTE2020_cumpleHE1_permeabilidadAire,
             BooleanField{.verbose_name = "Cumple HE1 - permeabilidad aire límite"})
      .field(Proyecto::CTE2020_cumpleHE1_relacionCambioAire,
             BooleanField{.verbose_name = "Cumple HE1 - relación cambio aire"})
      .field(Proyecto::CTE2020_HE1_relacionCambioAire, FloatField{.verbose_name = "Relación cambio aire"})
      .field(Proyecto::CTE2020_HE1_relacionCambioAireLimite, FloatField{.verbose_name = "Relación cambio aire límite"})
      .field(Proyecto::CTE2020_cumpleHS1_condensacionesIntersticiales,
             BooleanField{.verbose_name = "Condensaciones intersticiales"})
      .field(Proyecto::umbralActivacionProteccionSolar,
             ChoiceField{.val = 300.0,
                         .verbose_name =
                             "Valor para el proyecto del umbral de radiación incidente sobre el hueco para que "
                             "se bajen las persinas (W/m²)",
                         .choices = Value::makeList({Value(), 200.0, 300.0, 500.0})})
      .field(Proyecto::colorPersiana, ChoiceField{.val = "blanco",
                                                  .verbose_name = "Color de las persianas del proyecto",
                                                  .choices = Value::makeList({"blanco", "pastel", "oscuro", "negro"})})
      .field(Proyecto::desnivelSobreCapitalProvincia,
             FloatField{.val = 0.0, .verbose_name = "Desnivel sobre capital de provincia (m)", .required = false})
      .field(Proyecto::tasaRenovacionEstimadaMedida,
             FloatField{.verbose_name = "Tasa de renovación estimada o medida", .required = false})
      .field(Proyecto::idReporte, CharField{.verbose_name = "id reporte datos", .required = false})
      .hook(Proyecto::HE1, delProyecto<&Proyecto::validador_HE1>)
      .hook(Proyecto::HE4, delProyecto<&Proyecto::validador_HE4>)
      .hook(Proyecto::NBE, delProyecto<&Proyecto::validador_NBE>)
      .computed(Proyecto::Calculado::version, delProyecto<&Proyecto::version>)
      .computed(Proyecto::Calculado::normativaVigente, delProyecto<&Proyecto::normativaVigente>)
      .computed(Proyecto::Calculado::casoValido, delProyecto<&Proyecto::casoValido>)
      .computed(Proyecto::Calculado::rutaArchivo, delProyecto<&Proyecto::rutaArchivo>)
      .computed(Proyecto::Calculado::rutaInformeCertificacion, delProyecto<&Proyecto::rutaInformeCertificacion>)
      .computed(Proyecto::Calculado::datosEdificio, delProyecto<&Proyecto::datosEdificio>)
      .computed(Proyecto::Calculado::resultados, delProyecto<&Proyecto::resultados>)
      .computed(Proyecto::Calculado::resultadosEdifRef, delProyecto<&Proyecto::resultadosEdifRef>);
  // The project's envelope and lighting figures, which only the layers above the project know.
  if (esquemaProyectoDeArriba) esquemaProyectoDeArriba(b);
  // The chain is broken off and resumed so that the members added by the upper layers land between
  // resultadosEdifRef and ccaa. When esquemaProyectoDeArriba is not set at declaration time, the
  // class is declared without them, so it has to be filled in before declareProyecto() runs.
  b.computed(Proyecto::Calculado::ccaa, delProyecto<&Proyecto::ccaa>)
      .computed(Proyecto::Calculado::estaEnCanarias, delProyecto<&Proyecto::estaEnCanarias>)
      .computed(Proyecto::Calculado::esExtrapeninsular, delProyecto<&Proyecto::esExtrapeninsular>)
      .computed(Proyecto::Calculado::HE1invierno, delProyecto<&Proyecto::HE1invierno>)
      .computed(Proyecto::Calculado::mensajeAvisoDatosEdificio, delProyecto<&Proyecto::mensajeAvisoDatosEdificio>)
      .computed(Proyecto::Calculado::casoValidoAFaltaInstalaciones,
                delProyecto<&Proyecto::casoValidoAFaltaInstalaciones>)
      .operations({"duplicar", "annadirConjunto", "resetTodosObjetos", "rutaInforme", "calculoCalificacion",
                   "exportarYCalculoCalificacion", "listadoHuecosSegunOrientacion", "getZona",
                   "comprobarDatosParaCertificar", "comprobarDatosGenerales", "comprobarDatosCliente",
                   "comprobarDatosAdministrativos", "comprobarDatosTecnicoCertificador",
                   "comprobarDatosParaInformeCertificacion", "getDiccParaJson", "getRootGbXML", "getRootXML",
                   "inicializacionVariables_CTE2020", "calculoCumple_CTE2020", "calculoISO52016Horario",
                   "calculoCumple_CTE2020_HE0", "calculoCumple_CTE2020_HE0_enPrimNoRen",
                   "calculoCumple_CTE2020_HE0_enPrimTotal", "getCTE2020_HE0_enPrimNoRenLimite",
                   "getCTE2020_HE0_enPrimTotalLimite", "calculoCumple_CTE2020_HE1", "calculoCumple_CTE2020_HE1_ULimite",
                   "getCTE2020_HE1_K", "getCTE2020_HE1_KLimite", "calculoCumple_CTE2020_HE1_KLimite",
                   "getCTE2020_HE1_K_justificacion", "calculoCumple_CTE2020_HE1_controlSolarLimite",
                   "getCTE2020_HE1_controlSolar", "getCTE2020_HE1_controlSolarLimite",
                   "calculoCumple_CTE2020_HE1_permeabilidadAire", "calculoCumple_CTE2020_HE1_relacionCambioAire",
                   "getCTE2020_HE1_relacionCambioAire", "getCTE2020_HE1_relacionCambioAireLimite",
                   "calculoCumple_CTE2020_HS1_condensacionesIntersticiales",
                   "getCTE2020_HS1_condensacionesIntersticiales", "temperaturasAguaDeRed",
                   "valoresMensualesDemandaACS", "convertirACerramientosConocidos",
                   "eliminaTodasLasInstalacionesQueCubrenLosServicios", "calculoISO52016",
                   "getValoresClimaHorarios"});
  // These names are how a project reaches the records that point to it. The constructor links
  // DatosAdministrativos through its own proyecto field, for instance, and repr() then finds it
  // with related(Proyecto::datosAdministrativos).
  b.related(Proyecto::zonas);
  b.related(Proyecto::patronesSombra);
  b.related(Proyecto::sistemasConstructivos);
  b.related(Proyecto::cerramientos);
  b.related(Proyecto::puentesTermicos);
  b.related(Proyecto::datosAdministrativos);
  b.related(Proyecto::conjuntos);
  b.related(Proyecto::propietarioAhorro);
  b.related(Proyecto::conjuntoMejora);
  b.related(Proyecto::huecos);
  b.related(Proyecto::instalaciones);
  b.related(Proyecto::preciosEnergia);
  b.related(Proyecto::datosCertificador);
  b.related(Proyecto::datosGenerales);
  b.related(Proyecto::datosCliente);
  b.related(Proyecto::datosInforme);
  b.related(Proyecto::informacionExtra);
  b.related(Proyecto::erroresExportacion);
  b.related(Proyecto::avisosExportacion);
  b.attribute(Proyecto::motivosExportacion);
  // Attributes carry no default here, so a starting value has to come from the constructor. It
  // gives problemasImportacion, motivosExportacion, gruposSinLeer, filasSinMedida and
  // filasRepetidas an empty list and the two Iso52016 values a null, while proyectoPadre, nombre
  // and rutaSource are not set there.
  b.attribute(Proyecto::problemasImportacion).attribute(Proyecto::proyectoPadre).attribute(Proyecto::resultadoIso52016Horario);
  b.attribute(Proyecto::tasaVentilacionIso52016Horario);
  b.attribute(Proyecto::gruposSinLeer);
  b.attribute(Proyecto::filasSinMedida);
  b.attribute(Proyecto::filasRepetidas);
  // The name an improved project is given by the set it improves ("<building> -MM: <set>"); a base
  // project has none (its building's name is in its administrative data).
  b.attribute(Proyecto::nombre);
  b.attribute(Proyecto::rutaSource);
}

// --- export problems ---

void anotaMotivoExportacion(core::List& motivos, const Value& registro, const Value& nombrado, const Value& mensaje) {
  // Item 0 of an entry is the record and acts as its key: the first reason noted for a record
  // stays and later ones are ignored. Noting "x" and then "y" for the same record leaves one
  // entry, with "x". Entries of another shape are passed over in the search.
  for (const Value& m : motivos)
    if (m.isList() && !m.list().empty() && m.list()[0] == registro) return;
  // The order of the three items is part of the contract, because the search above compares item 0
  // with the record.
  motivos.push_back(Value::makeList({registro, nombrado, mensaje}));
}

// --- import problems ---

void Proyecto::anotaProblemaImportacion(std::string texto) {
  // Adds one text to the project's list and creates that list if the attribute does not hold one.
  // The new list is stored before the text is added, and the text still reaches the project
  // because a Value holding a list refers to shared contents; if copies were independent, the push
  // below would be lost.
  Value lista = value(Proyecto::problemasImportacion);
  if (!lista.isList()) {
    lista = Value::makeList();
    set(Proyecto::problemasImportacion, lista);
  }
  lista.list().push_back(Value(std::move(texto)));
}

// --- the record ---

namespace {

// Each satellite is made without named values, then linked to its project.
template <class T>
void enlazarSatelite(Proyecto* proyecto) {
  // The link is set from the satellite's side, through its own proyecto member. A class used with
  // this template therefore needs such a member and must be constructible without named values.
  make<T>()->set(T::proyecto, proyecto);
}

}  // namespace

// The base receives the class but an empty set of named values, so it never applies values that
// the body is about to reject. Passing init.cls on keeps the real class of the record when a
// subclass is being built.
Proyecto::Proyecto(Init init) : Record(Init{init.cls, {}}) {
  if (!init.kw.empty())
    throw core::TypeError("Proyecto is constructed without named values; got '" + init.kw.front().first + "'");
  set(Proyecto::registroTarvo, make<Tarvo>());
  // The six satellites exist from construction on, so code that reads a new project finds them
  // already linked. They follow the Tarvo record, which is linked first.
  enlazarSatelite<PreciosEnergia>(this);
  enlazarSatelite<DatosInforme>(this);
  enlazarSatelite<DatosCliente>(this);
  enlazarSatelite<DatosCertificador>(this);
  enlazarSatelite<DatosAdministrativos>(this);
  enlazarSatelite<DatosGenerales>(this);
  set(Proyecto::erroresExportacion, Value::makeList());
  set(Proyecto::avisosExportacion, Value::makeList());
  set(Proyecto::motivosExportacion, Value::makeList());
  set(Proyecto::problemasImportacion, Value::makeList());
  set(Proyecto::gruposSinLeer, Value::makeList());
  set(Proyecto::filasSinMedida, Value::makeList());
  set(Proyecto::filasRepetidas, Value::makeList());
  set(Proyecto::conjuntos, Value::makeList());
  set(Proyecto::resultadoIso52016Horario, Value());
  set(Proyecto::tasaVentilacionIso52016Horario, Value());
}

// Names the project after its administrative data. A project without that record is identified by
// its id instead, which avoids reading through a null pointer. The finished text loses its
// non-ASCII bytes, so a building called "Peñón" shows as "Proyecto: Pen".
std::string Proyecto::repr() const {
  const DatosAdministrativos* admin = related(Proyecto::datosAdministrativos);
  if (!admin) return "Proyecto sin datosAdministrativos: " + std::to_string(id());
  std::string text = "Proyecto: " + core::toText(admin->value(DatosAdministrativos::nombre));
  std::string ascii;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x80) ascii += c;
  return ascii;
}

// The methods below reach the host data through this accessor. It relies on the registroTarvo
// link, which the constructor sets and duplicar() replaces with a copy.
Tarvo& Proyecto::tarvo() const { return at(Proyecto::registroTarvo); }

namespace {

// A new Tarvo whose members are deep copies of those of `origen`, taken in one pass so that
// members sharing a list still share their copy. Every member is copied by its name, whatever it is.
Tarvo* copiaProfunda(const Tarvo& origen) {
  // Two parallel lists: the name at index i belongs to the value at index i, and this must still
  // hold after the copy. Both pushes therefore come after the test that skips the link back.
  std::vector<std::string> nombres;
  core::List valores;
  for (const std::string& nombre : origen.getNombresAtributosInstancia()) {
    // The link back belongs to the project, not to the arrays.
    if (nombre == Tarvo::proyecto.name()) continue;
    nombres.push_back(nombre);
    valores.push_back(origen.value(nombre));
  }
  // All the values travel in one list through one deepCopy call, because that is what preserves
  // sharing between members. If two members hold the same list, the copy's two members hold one
  // new list, and a change through either is seen in both; one call per member would split them.
  Value copia = core::deepCopy(Value::makeList(std::move(valores)));
  Tarvo* nuevo = make<Tarvo>();
  // The link back is left out of these names. The new Tarvo is tied to its project when duplicar()
  // stores it in registroTarvo, whose related name is Tarvo::proyecto.
  for (std::size_t i = 0; i < nombres.size(); ++i) nuevo->set(nombres[i], copia.list()[i]);
  return nuevo;
}

}  // namespace

// Copies the Tarvo data and not the project's own fields: the new project starts from its defaults
// and is filled from the copied data by the import that the upper layers supply. A change held in
// the original's fields but not in its Tarvo is not carried over by the code here.
Proyecto* Proyecto::duplicar(const Kwargs& kw) {
  if (!kw.empty()) throw core::TypeError("Proyecto::duplicar takes no named values; got '" + kw.front().first + "'");
  Proyecto* nuevo = make<Proyecto>();
  // Replaces the empty Tarvo made by the constructor. This has to come before the import, which is
  // handed the new project alone and would otherwise find the empty one.
  nuevo->set(Proyecto::registroTarvo, copiaProfunda(tarvo()));
  if (!importacionCalculoDeArriba)
    throw core::InternalError("Proyecto::duplicar: the model is not loaded (no import of the calculation data)");
  importacionCalculoDeArriba(*nuevo);
  return nuevo;
}

// Splits the host version into a number and a program word and stores them as numeroVersion and
// programa. It is the reverse of version(): the number 2.3 with the word "Residencial" gives
// numeroVersion 2.3 and Programa::Residencial.
void Proyecto::importarDeTarvoVersion() {
  const auto [numero, palabra] = tarvo().getVersion();
  double version = 0.0;
  try {
    // A conversion failure is turned into a FileError that quotes the text and names the Tarvo
    // member it came from. Other kinds of exception pass through unchanged.
    version = flotante(numero);
  } catch (const core::UserDataError&) {
    throw core::FileError("El número de versión «" + core::hostText(numero) + "» del proyecto de Tarvo no es un número",
                          std::string(Tarvo::version.name()));
  }
  set(Proyecto::numeroVersion, version);
  std::string programa;
  if (!palabra.isBytes()) {
    programa = palabra.text();
  } else {
    try {
      // Byte words must be decoded before the lookup, because the table holds ordinary program
      // text: in cp1252 the ñ of "PequeñoTerciario" is the single byte 0xF1. Decoding is strict so
      // that an undecodable byte is reported; the message decodes again with replacement, since
      // the strict form cannot produce a text to quote.
      programa = core::decodeCp1252(palabra.bytesData(), core::OnError::Strict);
    } catch (const core::ValueError&) {
      throw core::FileError("La palabra de programa «" +
                                core::decodeCp1252(palabra.bytesData(), core::OnError::Replace) +
                                "» del proyecto de Tarvo tiene bytes que no son texto de Windows (cp1252)",
                            std::string(Tarvo::version.name()));
    }
  }
  // An unknown word is an error and leaves programa as it was, so no default program is assumed
  // for it.
  const std::optional<Programa> elegido = programaDeVersion(programa);
  if (!elegido)
    throw core::UserDataError("El programa «" + programa +
                              "» del proyecto de Tarvo no es ninguno de los que se conocen: Residencial, "
                              "PequeñoTerciario o GranTerciario");
  set(Proyecto::programa, *elegido);
}

void Proyecto::importarDeTarvoCasoBaseDatosMinimosGenerarArchivo() {
  importarDeTarvoDatosAdmin();
  importarDeTarvoDatosCertificador();
  importarDeTarvoDatosCliente();
}

// Starts with the same three imports, in the same order, as the minimal set above and then adds
// the extra information, the energy prices and the report data. Neither set reads the version;
// importarDeTarvoVersion() is a separate step.
void Proyecto::importarDeTarvoCasoBaseDatosAdicionales() {
  importarDeTarvoDatosAdmin();
  importarDeTarvoDatosCertificador();
  importarDeTarvoDatosCliente();
  importarDeTarvoInformacionExtra();
  importarDeTarvoPreciosEnergia();
  importarDeTarvoDatosInforme();
}

// Adds the set to the list held by the Tarvo record and makes no model record for it. The local
// Value shares that list, so there is no need to store it back.
void Proyecto::annadirConjunto(const Value& objetoTarvo) {
  Value grupos = tarvo().value(Tarvo::listadoConjuntosMMUsuario);
  if (!grupos.isList())
    throw core::FileError("Los conjuntos de medidas de mejora de Tarvo no son una lista",
                          std::string(Tarvo::listadoConjuntosMMUsuario.name()));
  grupos.list().push_back(objetoTarvo);
}

// Empties the registries of the module's classes but keeps the projects and the municipalities.
// The municipality registry is filled once, when the model loads, and later loads do nothing, so
// emptying it here would leave it empty.
void Proyecto::resetTodosObjetos() {
  for (const auto& c : modelsModule().classes()) {
    if (c.get() == &Proyecto::classInfo() || c.get() == &LocalidadTarvo::classInfo()) continue;
    try {
      c->reset();
    } catch (const core::Error&) {
      // A base or mixin without a registry has nothing to empty.
    }
  }
}

// --- host-derived properties, rating and report paths ---

namespace {

struct PalabraVersion {
  Programa programa;
  std::string_view palabra;
};
// One table serves both directions: palabraVersion() goes from program to word and
// programaDeVersion() from word to program. A new Programa value needs a row here, or version()
// would throw an InternalError for projects that use it.
constexpr PalabraVersion kPalabrasVersion[] = {{Programa::Residencial, "Residencial"},
                                               {Programa::PequenoTerciario, "PequeñoTerciario"},
                                               {Programa::GranTerciario, "GranTerciario"}};

}  // namespace

std::string_view palabraVersion(Programa programa) {
  for (const PalabraVersion& p : kPalabrasVersion)
    if (p.programa == programa) return p.palabra;
  throw core::InternalError("a program without a host version word");
}

// Exact words are tried first. After that, any word beginning with "Peque" counts as
// PequenoTerciario, so a word whose ñ was damaged on the way, such as "Peque?oTerciario", is still
// recognised. Anything else gives no value and the caller decides what to do.
std::optional<Programa> programaDeVersion(std::string_view palabra) {
  for (const PalabraVersion& p : kPalabrasVersion)
    if (p.palabra == palabra) return p.programa;
  if (palabra.starts_with("Peque")) return Programa::PequenoTerciario;
  return std::nullopt;
}

std::optional<Programa> Proyecto::programaElegido() const { return orm::ValueAs<Programa>::from(value(programa)); }

// Builds the host's version text as cp1252 bytes: with the defaults 2.3 and Residencial it is
// "Tarvov2.3 Residencial". A numeric version is written by pyStr and any other value by toText.
// Without a recognised program the result is null instead of a text with no word.
Value Proyecto::version() const {
  const std::optional<Programa> elegido = programaElegido();
  if (!elegido) return Value();
  Value numero = value(Proyecto::numeroVersion);
  std::string texto = numero.isNumber() ? core::num::pyStr(numero.asReal()) : core::toText(numero);
  return Value::bytes(core::encodeCp1252("Tarvov" + texto + " " + std::string(palabraVersion(*elegido))));
}

Value Proyecto::normativaVigente() const { return tarvo().getNormativaVigente(); }

// The result of datosEdificio() is discarded on purpose: the call is there for the UserDataError
// it throws when there is no rating. It must stay ahead of getCasoValido().
bool Proyecto::casoValido() const {
  datosEdificio();  // a project not yet rated has no verdict to give
  return tarvo().getCasoValido();
}

Value Proyecto::rutaArchivo() const { return tarvo().value(Tarvo::filename); }

namespace {

// A path text as the host holds it (its own byte text or text) in UTF-8.
std::optional<std::string> textoRuta(const Value& ruta) {
  // Null and other non-text values give no path, while an empty text gives an empty path. Callers
  // that need a file name have to consider both cases.
  if (ruta.isText() || ruta.isBytes()) return core::hostText(ruta);
  return std::nullopt;
}

}  // namespace

// Puts the report beside the project file and adds the maker's name to the file's root: a project
// file "casa" with any extension and the name "Marca" give "casa_Marca.pdf" in the same folder.
// The name goes through nombreSeguro because it becomes part of a file name.
std::string Proyecto::rutaInforme(const Value& fabricante) const {
  auto ruta = textoRuta(rutaArchivo());
  if (!ruta) throw core::UserDataError("El proyecto no tiene archivo: no hay carpeta donde guardar el informe");
  auto [carpeta, nombre] = core::winpath::split(*ruta);
  std::string raiz = core::winpath::splitext(nombre).first;
  std::string marca = core::hostText(fabricante);
  return core::winpath::join(carpeta, raiz + "_" + core::winpath::nombreSeguro(marca) + ".pdf");
}

std::string Proyecto::rutaInformeCertificacion() const {
  auto ruta = textoRuta(rutaArchivo());
  // A project without a file name gets the report in the documents folder, never a file named
  // ".pdf" in the working folder.
  if (!ruta || ruta->empty())
    return core::winpath::join(tarvo::host().directorioDocumentos(), "informeCalificacion.pdf");
  // The report takes the project file's folder and root and replaces its extension with ".pdf".
  // Unlike rutaInforme() it adds no suffix, so a project has one path for this report and a new
  // one is given the same name.
  auto [carpeta, nombre] = core::winpath::split(*ruta);
  return core::winpath::join(carpeta, core::winpath::splitext(nombre).first + ".pdf");
}

Value Proyecto::datosEdificio() const {
  Value edificio = tarvo().value(Tarvo::datosEdificio);
  // The host rating object exists only once the project has been rated (or imported from one).
  if (edificio.isNull()) throw core::UserDataError("El proyecto aún no se ha calificado");
  return edificio;
}

// Reads a member of a host object by name, and a missing member or a value that is not an object
// becomes a FileError naming the member and the place. The object test must come first, as has()
// needs an object. The reference points into the host object, so it must not be kept longer than
// that object lives.
const Value& miembroHost(const Value& objeto, std::string_view nombre, std::string_view donde) {
  if (!objeto.isObject() || !objeto.object().has(nombre))
    throw core::FileError("Falta «" + std::string(nombre) + "» en los datos de Tarvo", std::string(donde));
  return objeto.object().get(nombre);
}

// Returns a Value and not the reference it gets from miembroHost(): the argument is a temporary
// that ends with this statement. Before a rating exists, the UserDataError of datosEdificio()
// comes out of here as well.
Value Proyecto::resultados() const {
  return miembroHost(datosEdificio(), "datosResultados", Tarvo::datosEdificio.name());
}
Value Proyecto::resultadosEdifRef() const {
  return miembroHost(datosEdificio(), "datosResultadosEdifRef", Tarvo::datosEdificio.name());
}

void Proyecto::calculoCalificacion() { tarvo().calculoCalificacion(); }

// Declares the class and makes no records; those come from LocalidadTarvo::create().
void declareLocalidadTarvo(Module& m) { m.declare<LocalidadTarvo>(); }

// Tarvo goes first because the project's schema links to it by the model name "Tarvo" and uses
// Tarvo::proyecto as the related name.
void declareProyecto(Module& m) {
  m.declare<Tarvo>();
  m.declare<Proyecto>();
}

}  // namespace model
