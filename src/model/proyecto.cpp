// The municipality registry and the project record: construction, duplication, reset of the
// registries, host-derived properties, rating and report paths.
#include "model/proyecto.hpp"

#include <algorithm>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "core/winpath.hpp"
#include "model/datos.hpp"
#include "model/datos_administrativos.hpp"
#include "model/declarations.hpp"
#include "model/tarvo.hpp"
#include "tarvo/directorios.hpp"

namespace model {
namespace {

using namespace orm;

// The three zone lists below are used by both schemas, so a zone a LocalidadTarvo record holds is
// also an accepted choice for the same field of a Proyecto. A zone added to one schema alone would
// break that match.
Value he1Zones() {
  return Value::makeList({"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
                          "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"});
}
// "V" is a valid zone both here, as the fifth numeral, and in the NBE list, as its first letter. A
// mix-up of the two fields can therefore pass the choice check, so keep them apart by field and
// not by value.
Value he4Zones() { return Value::makeList({"I", "II", "III", "IV", "V"}); }
Value nbeZones() { return Value::makeList({"V", "W", "X", "Y", "Z"}); }
// The host's province names, taken once when a class is declared.
Value provincias() { return firstItems(instanciaClaseLocalizacionTarvo().getListadoProvincias()); }

}  // namespace

// The province choices are computed while this schema runs, so the host's location object has to
// be usable by the time the class is declared. Provinces it learns of later do not reach the
// choices.
void LocalidadTarvo::schema(ClassBuilder& b) {
  b.registry()
      .field(LocalidadTarvoCampos::nombre, CharField{.required = true})
      .field(LocalidadTarvoCampos::HE1,
             ChoiceField{.verbose_name = "Zona HE1", .choices = he1Zones(), .required = true})
      .field(LocalidadTarvoCampos::HE4,
             ChoiceField{.verbose_name = "Zona HE4", .choices = he4Zones(), .required = true})
      .field(LocalidadTarvoCampos::NBE,
             ChoiceField{.verbose_name = "Zona NBE", .choices = nbeZones(), .required = true})
      .field(LocalidadTarvoCampos::provincia,
             ChoiceField{.verbose_name = "Provincia", .choices = provincias(), .required = true});
}

// The host list is nested: each entry is a pair of province and rows, and each row starts with
// name, HE1, NBE and HE4. An entry ("P", [["a", "D1", "W", "IV"]]) gives one record named "a" in
// province "P". Nothing here looks at records that already exist, so a second call would add every
// municipality again.
void LocalidadTarvo::create(const tarvo::Localizacion& localizacion) {
  for (const Value& entry : localizacion.listadoGeneral().items()) {
    const core::List& province = entry.items();
    // A name repeated within one province gives one record; the same name in two provinces, two.
    std::vector<Value> taken;
    for (const Value& row : province.at(1).items()) {
      const core::List& r = row.items();
      // The length is tested before the repeat check, so a short row stops the fill even when its
      // name was already taken. Positions after the fourth are ignored.
      if (r.size() < 4) throw core::IndexError("list index out of range");
      // The first row of a name wins: if "a" comes twice in a province, with D1 and then with E1,
      // the record keeps D1. The search is linear, which makes the cost grow with the square of
      // the number of names in a province.
      if (std::find(taken.begin(), taken.end(), r[0]) != taken.end()) continue;
      LocalidadTarvo* l = make<LocalidadTarvo>();
      l->set("provincia", province.at(0));
      l->set("nombre", r[0]);
      l->set("HE1", r[1]);
      // The host row has NBE before HE4, unlike the order of the fields in the schema. Swapping
      // these two positions would go unnoticed for a row that has "V" in both.
      l->set("NBE", r[2]);
      l->set("HE4", r[3]);
      // The list is created anew for each province, which is what lets the same name appear again
      // under another one.
      taken.push_back(r[0]);
    }
  }
}

// Filtering by byte works for both kinds of text. In UTF-8 each byte of a non-ASCII character is
// 0x80 or above, so the whole character goes and no broken half is left; in a single-byte code
// page its one byte goes. "Ávila" gives "Municipio: vila" either way.
std::string LocalidadTarvo::repr() const {
  Value nombre = get("nombre");
  std::string ascii;
  if (nombre.isText() || nombre.isBytes())
    for (char c : nombre.isText() ? nombre.text() : nombre.bytesData())
      if (static_cast<unsigned char>(c) < 0x80) ascii += c;
  // A name that is neither text nor bytes, such as a null one, has left `ascii` empty, so its
  // general text form is shown in its place.
  return "Municipio: " + (nombre.isText() || nombre.isBytes() ? ascii : core::toText(nombre));
}

// Several names here have a counterpart further down and must change together with it. Each entry
// of `computed` has its branch in Proyecto::computed, the three `hooks` have theirs in
// Proyecto::validador, and the three `programa` choices are the texts version() compares with. A
// fourth programme added only here would be accepted by the field and give a null version.
void Proyecto::schema(ClassBuilder& b) {
  b.bases<InstalacionesAuxiliar>()
      .registry()
      .link(ProyectoCampos::tarvo, OneToOneField{.model = "Tarvo", .related_name = TarvoCampos::proyecto})
      .field(ProyectoCampos::localidad, CharField{.verbose_name = "Localidad", .required = true})
      .field(ProyectoCampos::programa,
             ChoiceField{.val = "Residencial",
                         .verbose_name = "Tipo de edificio: Residencial, pequeño terciario o gran terciario",
                         .choices = Value::makeList({"Residencial", "Pequeño Terciario", "Gran Terciario"}),
                         .required = true})
      .field(ProyectoCampos::numeroVersion,
             FloatField{.val = 2.3, .verbose_name = "Número versión Tarvo", .required = true})
      .field(ProyectoCampos::tipoEdificio,
             ChoiceField{.verbose_name = "Tipo de edificio",
                         .choices = Value::makeList({"Unifamiliar", "Bloque de Viviendas", "Vivienda Individual",
                                                     "Edificio completo", "Local"}),
                         .required = true})
      .field(ProyectoCampos::perfilDeUso,
             ChoiceField{.val = "",
                         .verbose_name = "Perfil de uso",
                         .choices = Value::makeList(
                             {"Intensidad Baja - 8h", "Intensidad Media - 8h", "Intensidad Alta - 8h",
                              "Intensidad Baja - 12h", "Intensidad Media - 12h", "Intensidad Alta - 12h",
                              "Intensidad Baja - 16h", "Intensidad Media - 16h", "Intensidad Alta - 16h",
                              "Intensidad Baja - 24h", "Intensidad Media - 24h", "Intensidad Alta - 24h", ""}),
                         .required = true})
      .field(ProyectoCampos::provincia,
             ChoiceField{.verbose_name = "Provincia", .choices = provincias(), .required = true})
      .field(ProyectoCampos::superficie,
             FloatField{.verbose_name = "Superficie (m²)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(ProyectoCampos::HE1, ChoiceField{.verbose_name = "Zona HE1", .choices = he1Zones(), .required = true})
      .field(ProyectoCampos::HE4, ChoiceField{.verbose_name = "Zona HE4", .choices = he4Zones(), .required = true})
      .field(ProyectoCampos::NBE, ChoiceField{.verbose_name = "Zona NBE", .choices = nbeZones(), .required = true})
      .field(ProyectoCampos::alturaMediaLibre,
             FloatField{.verbose_name = "Altura media libre (m)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(ProyectoCampos::numeroPlantas,
             FloatField{.verbose_name = "Número de plantas", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(ProyectoCampos::consumoDiarioACS,
             FloatField{.verbose_name = "Consumo diario de ACS (l/día)", .min = 0.0, .required = true})
      .field(ProyectoCampos::ventilacion,
             FloatField{.verbose_name = "Ventilación del inmueble (ren/h)", .min = 0.0, .required = true})
      .field(
          ProyectoCampos::CTE2020_tipoComprobacion,
          ChoiceField{.val = "edificioNuevo",
                      .verbose_name = "Definición del tipo de verificación del CTE 20202",
                      .choices = Value::makeList({"edificioNuevo", "ampliacionMas10", "ampliacionMenos10", "cambioUso",
                                                  "reformaMas25Envolvente", "reformaMenos25Envolvente"})})
      .field(ProyectoCampos::CTE2020_seHanReformadoLasInstalacionesTermicas,
             BooleanField{.val = false, .verbose_name = "¿Se han reformado las instalaciones térmicas?"})
      .field(ProyectoCampos::CTE2020_cumple, BooleanField{.verbose_name = "Cumple CTE 2020"})
      .field(ProyectoCampos::CTE2020_cumpleHE0, BooleanField{.verbose_name = "Cumple HE0"})
      .field(ProyectoCampos::CTE2020_cumpleHE1, BooleanField{.verbose_name = "Cumple HE1"})
      .field(ProyectoCampos::CTE2020_cumpleHE0_enPrimNoRen,
             BooleanField{.verbose_name = "Cumple HE0 - consumo energía primaria no renovable"})
      .field(ProyectoCampos::CTE2020_HE0_enPrimNoRen, FloatField{})
      .field(ProyectoCampos::CTE2020_HE0_enPrimNoRenLimite, FloatField{})
      .field(ProyectoCampos::CTE2020_cumpleHE0_enPrimTotal,
             BooleanField{.verbose_name = "Cumple HE0 - consumo energía primaria total"})
      .field(ProyectoCampos::CTE2020_HE0_enPrimTotal, FloatField{})
      .field(ProyectoCampos::CTE2020_HE0_enPrimTotalLimite, FloatField{})
      .field(ProyectoCampos::CTE2020_cumpleHE1_ULimite, BooleanField{.verbose_name = "Cumple HE1 - U límite"})
      .field(ProyectoCampos::CTE2020_cumpleHE1_KLimite, BooleanField{.verbose_name = "Cumple HE1 - K límite"})
      .field(ProyectoCampos::CTE2020_HE1_K, FloatField{.verbose_name = "Coeficiente global de transmisión de calor"})
      .field(ProyectoCampos::CTE2020_HE1_KLimite,
             FloatField{.verbose_name = "Coeficiente global de transmisión de calor límite"})
      .field(ProyectoCampos::CTE2020_cumpleHE1_controlSolar, BooleanField{.verbose_name = "Cumple HE1 - control solar"})
      .field(ProyectoCampos::CTE2020_HE1_controlSolar, FloatField{.verbose_name = "Coeficiente control solar"})
      .field(ProyectoCampos::CTE2020_HE1_controlSolarLimite,
             FloatField{.verbose_name = "Coeficiente control solar límite"})
      .field(ProyectoCampos::CTE2020_cumpleHE1_permeabilidadAire,
             BooleanField{.verbose_name = "Cumple HE1 - permeabilidad aire límite"})
      .field(ProyectoCampos::CTE2020_cumpleHE1_relacionCambioAire,
             BooleanField{.verbose_name = "Cumple HE1 - relación cambio aire"})
      .field(ProyectoCampos::CTE2020_HE1_relacionCambioAire, FloatField{.verbose_name = "Relación cambio aire"})
      .field(ProyectoCampos::CTE2020_HE1_relacionCambioAireLimite,
             FloatField{.verbose_name = "Relación cambio aire límite"})
      .field(ProyectoCampos::CTE2020_cumpleHS1_condensacionesIntersticiales,
             BooleanField{.verbose_name = "Condensaciones intersticiales"})
      .field(ProyectoCampos::umbralActivacionProteccionSolar,
             ChoiceField{.val = 300.0,
                         .verbose_name =
                             "Valor para el proyecto del umbral de radiación incidente sobre el hueco para que "
                             "se bajen las persinas (W/m²)",
                         .choices = Value::makeList({Value(), 200.0, 300.0, 500.0})})
      .field(ProyectoCampos::colorPersiana,
             ChoiceField{.val = "blanco",
                         .verbose_name = "Color de las persianas del proyecto",
                         .choices = Value::makeList({"blanco", "pastel", "oscuro", "negro"})})
      .field(ProyectoCampos::desnivelSobreCapitalProvincia,
             FloatField{.val = 0.0, .verbose_name = "Desnivel sobre capital de provincia (m)", .required = false})
      .field(ProyectoCampos::tasaRenovacionEstimadaMedida,
             FloatField{.verbose_name = "Tasa de renovación estimada o medida", .required = false})
      .field(ProyectoCampos::idReporte, CharField{.verbose_name = "id reporte datos", .required = false})
      .hooks({"HE1", "HE4", "NBE"})
      .computed({"version",
                 "normativaVigente",
                 "casoValido",
                 "rutaArchivo",
                 "rutaInformeCertificacion",
                 "datosEdificio",
                 "resultados",
                 "resultadosEdifRef",
                 "listadoFachadas",
                 "superficieBrutaFachadas",
                 "superficieNetaFachadas",
                 "listadoCubiertas",
                 "superficieBrutaCubiertas",
                 "superficieNetaCubiertas",
                 "listadoSuelos",
                 "superficieSuelos",
                 "listadoSuelosTerreno",
                 "superficieSuelosTerreno",
                 "listadoSuelosAire",
                 "superficieSuelosAire",
                 "listadoParticionesInterioresVerticales",
                 "superficieParticionesInterioresVerticales",
                 "listadoParticionesInterioresHorizontalesSuperiores",
                 "superficieParticionesInterioresHorizontalesSuperiores",
                 "listadoParticionesInterioresHorizontalesInferiores",
                 "superficieParticionesInterioresHorizontalesInferiores",
                 "listadoParticionesInterioresHorizontales",
                 "superficieEnvolvente",
                 "superficieEnvolventeEnContactoConAire",
                 "superficieNetaEnvolvente",
                 "superficieNetaEnvolventeAire",
                 "superficie_envolvente",
                 "superficieHuecos",
                 "permeabilidadMediaHuecos",
                 "volumen",
                 "compacidad",
                 "potenciaIluminacion",
                 "potenciaInstaladaIluminacion",
                 "cargaInterna",
                 "ccaa",
                 "estaEnCanarias",
                 "esExtrapeninsular",
                 "HE1invierno",
                 "mensajeAvisoDatosEdificio",
                 "casoValidoAFaltaInstalaciones"})
      .operations({"duplicar", "annadirConjunto", "resetTodosObjetos", "rutaInforme", "calculoCalificacion",
                   "exportarYCalculoCalificacion", "listadoHuecosSegunOrientacion", "getZona",
                   "comprobarDatosParaCertificar", "comprobarDatosGenerales", "comprobarDatosCliente",
                   "comprobarDatosAdministrativos", "comprobarDatosTecnicoCertificador",
                   "comprobarDatosParaInformeCertificacion", "getDiccParaJson", "getRootGbXML", "getRootXML"});
  // These names are the far ends of links that other records hold. The constructor, for example,
  // sets `proyecto` on a new DatosAdministrativos and never sets `datosAdministrativos` on the
  // project, yet repr() and the satellite lookups find it under that name.
  b.related(ProyectoCampos::zonas);
  b.related(ProyectoCampos::patronesSombra);
  b.related(ProyectoCampos::sistemasConstructivos);
  b.related(ProyectoCampos::cerramientos);
  b.related(ProyectoCampos::puentesTermicos);
  b.related(ProyectoCampos::datosAdministrativos);
  b.related(ProyectoCampos::conjuntos);
  b.related(ProyectoCampos::conjuntoMejora);
  b.related(ProyectoCampos::huecos);
  b.related(ProyectoCampos::instalaciones);
  b.related(ProyectoCampos::preciosEnergia);
  b.related(ProyectoCampos::datosCertificador);
  b.related(ProyectoCampos::datosGenerales);
  b.related(ProyectoCampos::datosCliente);
  b.related(ProyectoCampos::datosInforme);
  b.related(ProyectoCampos::informacionExtra);
  // These two are plain attributes without a field type, default or choices. Their starting
  // values, an empty list and null, come from the constructor.
  b.attribute(ProyectoCampos::erroresExportacion).attribute(ProyectoCampos::resultadoIso52016Horario);
}

// --- the record ---

Proyecto::Proyecto(Init init) : Base(Init{init.cls, {}}) {
  // The base was built with the class alone and an empty set of named values, so anything passed
  // by name would be lost without a trace. It is refused instead; a new project starts from the
  // schema defaults and is filled with set() afterwards.
  if (!init.kw.empty()) throw core::TypeError("__init__() takes exactly 1 argument");
  set("tarvo", Value(make<Tarvo>()));
  // For these records the link field sits on the satellite, so it is set there with this project
  // as its target. The `tarvo` link above is a field of the project and is set the other way
  // round. Inside the constructor this lambda hides the member function of the same name.
  auto satelite = [this](Model* r) { r->set("proyecto", Value(this)); };
  satelite(make<PreciosEnergia>());
  satelite(make<DatosInforme>());
  satelite(make<DatosCliente>());
  satelite(make<DatosCertificador>());
  satelite(make<DatosAdministrativos>());
  satelite(make<DatosGenerales>());
  set("erroresExportacion", Value::makeList());
  set("conjuntos", Value::makeList());
  set("resultadoIso52016Horario", Value());
}

// findPlain gives a pointer, so a project without its administrative record can be told apart and
// still be described, by its id. The record test also covers a name that holds null or some other
// value, and it is what makes the cast below valid.
std::string Proyecto::repr() const {
  const Value* admin = findPlain("datosAdministrativos");
  if (!admin || !admin->isRecord()) return "Proyecto sin datosAdministrativos: " + std::to_string(id());
  std::string text = "Proyecto: " + core::toText(static_cast<const Model*>(admin->record())->get("nombre"));
  std::string ascii;
  // The filter runs over the whole line, but the prefix is plain ASCII and stays intact: a
  // building named "Casa Peña" gives "Proyecto: Casa Pea".
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x80) ascii += c;
  return ascii;
}

// The one place where a cleared link is caught: callers use the reference without testing it and
// let the exception pass. The Tarvo comes back modifiable even from a const project. The reference
// belongs to the record linked now, so one kept across a new set("tarvo", ...) would still point
// to the earlier record.
Tarvo& Proyecto::tarvo() const {
  auto* t = parentAs<Tarvo>("tarvo");
  if (!t) throw core::AttributeError("'NoneType' object has no attribute 'tarvo'");
  return *t;
}

namespace {

// A new Tarvo whose members are deep copies of those of `origen`, taken in one pass so that
// members sharing a list still share their copy.
Tarvo* copiaProfunda(const Tarvo& origen) {
  // Names and values are two parallel lists joined by index. Both are appended to after the skip,
  // so members a, proyecto, b give two names and two values, and index 1 means b in both.
  std::vector<std::string> nombres;
  core::List valores;
  for (const std::string& nombre : origen.getNombresAtributosInstancia()) {
    if (nombre == "proyecto") continue;  // the link back belongs to the project, not to the arrays
    nombres.push_back(nombre);
    valores.push_back(origen.get(nombre));
  }
  // Copying member by member would split what is shared: two members holding one list would get
  // two copies, and a row added through one would no longer show in the other. The copy is also
  // finished before the new Tarvo is made, so a failure here leaves no half-filled record.
  Value copia = core::deepCopy(Value::makeList(std::move(valores)));
  Tarvo* nuevo = make<Tarvo>();
  for (std::size_t i = 0; i < nombres.size(); ++i) nuevo->set(nombres[i], copia.list()[i]);
  return nuevo;
}

}  // namespace

// The copy starts from the host arrays and not from the records. Edits made to zones, elements or
// other records since the last export are therefore absent from the duplicate, unless the caller
// exports first.
Proyecto* Proyecto::duplicar(const Kwargs& kw) {
  if (!kw.empty()) throw core::TypeError("duplicar() takes exactly 1 argument");
  Proyecto* nuevo = make<Proyecto>();
  // This replaces the Tarvo the constructor has just made and must come before the import, which
  // reads the new project's own `tarvo`. In the other order the import would read freshly made
  // arrays.
  nuevo->set("tarvo", Value(copiaProfunda(tarvo())));
  nuevo->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
  return nuevo;
}

// The append reaches the Tarvo because the value returned by get() shares its list with the
// record; copying the list out first would add the group to the copy only. The project's own
// `conjuntos` is not touched. Called without an argument, it appends a null.
void Proyecto::annadirConjunto(const Value& objetoTarvo) {
  tarvo().get("listadoConjuntosMMUsuario").list().push_back(objetoTarvo);
}

// This acts on the module's classes and not on one project: with two projects loaded, the records
// of both leave the registries. The two exceptions are matched by class name, so a renamed class
// has to be renamed here too, or the municipalities filled at load would be emptied.
void Proyecto::resetTodosObjetos() {
  for (const auto& c : modelsModule().classes()) {
    if (c->name() == "Proyecto" || c->name() == "LocalidadTarvo") continue;
    // The try sits inside the loop so that a class that cannot be reset is skipped and the ones
    // after it are still emptied.
    try {
      c->reset();
    } catch (const core::Error&) {
      // A base or mixin without a registry has nothing to empty.
    }
  }
}

// --- host-derived properties, rating and report paths ---

Value Proyecto::version() const {
  // The programme becomes a single word, with its inner space removed: "Pequeño Terciario" and 2.3
  // give "Tarvov2.3 PequeñoTerciario". Another programme leaves with null before the number is
  // read.
  Value programa = get("programa");
  std::string palabra;
  if (programa == Value("Residencial"))
    palabra = "Residencial";
  else if (programa == Value("Pequeño Terciario"))
    palabra = "PequeñoTerciario";
  else if (programa == Value("Gran Terciario"))
    palabra = "GranTerciario";
  else
    return Value();
  Value numero = get("numeroVersion");
  std::string texto = numero.isNumber() ? core::num::pyStr(numero.asReal()) : core::toText(numero);
  // The result is bytes and not text: in cp1252 the "ñ" is the single byte 0xF1, where UTF-8 would
  // use two. Code that compares or prints it has to allow for that encoding.
  return Value::bytes(core::encodeCp1252("Tarvov" + texto + " " + palabra));
}

// These read through the link at each call and keep nothing, so a Tarvo put in place later, as
// duplicar() does, shows at once.
Value Proyecto::normativaVigente() const { return tarvo().getNormativaVigente(); }
bool Proyecto::casoValido() const { return tarvo().getCasoValido(); }
Value Proyecto::rutaArchivo() const { return tarvo().get("filename"); }

namespace {

// A path text as the host holds it (its own byte text or text) in UTF-8.
std::optional<std::string> textoRuta(const Value& ruta) {
  // Only a value of another kind, such as null, gives no result. An empty text comes back as a
  // present but empty string, which is why rutaInformeCertificacion() tests for both.
  if (ruta.isText() || ruta.isBytes()) return core::hostText(ruta);
  return std::nullopt;
}

}  // namespace

// With the project at "C:\obras\casa.xyz" and the maker "Norte", the result is
// "C:\obras\casa_Norte.pdf". The maker part keeps it apart from the certification report, which
// uses the bare stem. The path is only composed; nothing is written.
std::string Proyecto::rutaInforme(const Value& fabricante) const {
  auto ruta = textoRuta(rutaArchivo());
  if (!ruta) throw core::TypeError("the project has no file path");
  auto [carpeta, nombre] = core::winpath::split(*ruta);
  // The extension is cut from the file name after the split, so a dot in a folder name is never
  // taken for the start of an extension.
  std::string raiz = core::winpath::splitext(nombre).first;
  std::string marca = core::hostText(fabricante);
  // Only the maker's name needs cleaning, as the stem comes from a path already in use. A
  // separator left in it would make the joined path point into another folder.
  return core::winpath::join(carpeta, raiz + "_" + core::winpath::nombreSeguro(marca) + ".pdf");
}

// The result depends on the project path alone, so each report of one project has the same name,
// and all projects without a file name share one path in the documents folder.
std::string Proyecto::rutaInformeCertificacion() const {
  auto ruta = textoRuta(rutaArchivo());
  // A project without a file name gets the report in the documents folder, never a file named
  // ".pdf" in the working folder.
  if (!ruta || ruta->empty())
    return core::winpath::join(tarvo::BuscaDirectorios().DirectorioDoc(), "informeCalificacion.pdf");
  auto [carpeta, nombre] = core::winpath::split(*ruta);
  return core::winpath::join(carpeta, core::winpath::splitext(nombre).first + ".pdf");
}

// The source for resultados() and resultadosEdifRef(), which pick two members of this one object.
Value Proyecto::datosEdificio() const { return tarvo().get("datosEdificio"); }

namespace {

// The kind is checked before object() is called, so a value that is no object ends in an error
// naming its type and the wanted member.
Value miembro(const Value& objeto, std::string_view nombre) {
  if (!objeto.isObject())
    throw core::AttributeError("'" + objeto.typeName() + "' object has no attribute '" + std::string(nombre) + "'");
  return objeto.object().get(nombre);
}

}  // namespace

// Neither of these starts a rating; they read what is stored in the rating object.
Value Proyecto::resultados() const { return miembro(datosEdificio(), "datosResultados"); }
Value Proyecto::resultadosEdifRef() const { return miembro(datosEdificio(), "datosResultadosEdifRef"); }

// Rates the host arrays as they stand. Changes to the project's records since the last export do
// not count; exportarYCalculoCalificacion() brings them in.
void Proyecto::calculoCalificacion() { tarvo().calculoCalificacion(); }

void Proyecto::exportarYCalculoCalificacion() {
  // The export has to come first, since the rating reads only the arrays. Records it cannot write
  // end up in `erroresExportacion` and do not stop the rating, so a caller should look at that
  // list before relying on the result.
  exportarAAplicacionTarvo();
  tarvo().calculoCalificacion();
}

// The lookup by name, for callers without a typed handle. The cast is valid only after the record
// test, and the error carries the requested name.
Model& Proyecto::satelite(std::string_view nombre) const {
  Value v = get(nombre);
  if (!v.isRecord()) throw core::AttributeError("'Proyecto' object has no attribute '" + std::string(nombre) + "'");
  return *static_cast<Model*>(v.record());
}

// --- by name ---

std::optional<Value> Proyecto::computed(std::string_view n) const {
  // The listing methods return a plain list, and this wraps it as a value without copying it a
  // second time.
  auto lista = [](core::List l) { return Value::makeList(std::move(l)); };
  if (n == "version") return version();
  if (n == "normativaVigente") return normativaVigente();
  if (n == "casoValido") return casoValido();
  if (n == "rutaArchivo") return rutaArchivo();
  if (n == "rutaInformeCertificacion") return rutaInformeCertificacion();
  if (n == "datosEdificio") return datosEdificio();
  if (n == "resultados") return resultados();
  if (n == "resultadosEdifRef") return resultadosEdifRef();
  if (n == "listadoFachadas") return lista(listadoFachadas());
  if (n == "superficieBrutaFachadas") return superficieBrutaFachadas();
  if (n == "superficieNetaFachadas") return superficieNetaFachadas();
  if (n == "listadoCubiertas") return lista(listadoCubiertas());
  if (n == "superficieBrutaCubiertas") return superficieBrutaCubiertas();
  if (n == "superficieNetaCubiertas") return superficieNetaCubiertas();
  if (n == "listadoSuelos") return lista(listadoSuelos());
  if (n == "superficieSuelos") return superficieSuelos();
  if (n == "listadoSuelosTerreno") return lista(listadoSuelosTerreno());
  if (n == "superficieSuelosTerreno") return superficieSuelosTerreno();
  if (n == "listadoSuelosAire") return lista(listadoSuelosAire());
  if (n == "superficieSuelosAire") return superficieSuelosAire();
  if (n == "listadoParticionesInterioresVerticales") return lista(listadoParticionesInterioresVerticales());
  if (n == "superficieParticionesInterioresVerticales") return superficieParticionesInterioresVerticales();
  if (n == "listadoParticionesInterioresHorizontalesSuperiores")
    return lista(listadoParticionesInterioresHorizontalesSuperiores());
  if (n == "superficieParticionesInterioresHorizontalesSuperiores")
    return superficieParticionesInterioresHorizontalesSuperiores();
  if (n == "listadoParticionesInterioresHorizontalesInferiores")
    return lista(listadoParticionesInterioresHorizontalesInferiores());
  if (n == "superficieParticionesInterioresHorizontalesInferiores")
    return superficieParticionesInterioresHorizontalesInferiores();
  if (n == "listadoParticionesInterioresHorizontales") return lista(listadoParticionesInterioresHorizontales());
  if (n == "superficieEnvolvente") return superficieEnvolvente();
  if (n == "superficieEnvolventeEnContactoConAire") return superficieEnvolventeEnContactoConAire();
  if (n == "superficieNetaEnvolvente") return superficieNetaEnvolvente();
  if (n == "superficieNetaEnvolventeAire") return superficieNetaEnvolventeAire();
  // Not a second spelling of `superficieEnvolvente`: the two names lead to separate methods, and
  // this one counts every element but party walls. Merging the branches would change results.
  if (n == "superficie_envolvente") return superficie_envolvente();
  if (n == "superficieHuecos") return superficieHuecos();
  if (n == "permeabilidadMediaHuecos") return permeabilidadMediaHuecos();
  if (n == "volumen") return volumen();
  if (n == "compacidad") return compacidad();
  if (n == "potenciaIluminacion") return potenciaIluminacion();
  if (n == "potenciaInstaladaIluminacion") return potenciaInstaladaIluminacion();
  if (n == "cargaInterna") return cargaInterna();
  if (n == "ccaa") return ccaa();
  if (n == "estaEnCanarias") return estaEnCanarias();
  if (n == "esExtrapeninsular") return esExtrapeninsular();
  if (n == "HE1invierno") return HE1invierno();
  if (n == "mensajeAvisoDatosEdificio") return mensajeAvisoDatosEdificio();
  if (n == "casoValidoAFaltaInstalaciones") return casoValidoAFaltaInstalaciones();
  // Names this class does not know go on to the base; those of the installations part, such as
  // `supCal`, take this way.
  return Base::computed(n);
}

// Called with a field name from the `hooks` of the schema. The three zone checks take no
// arguments, so `kw` matters only to the base, which handles every other name.
std::optional<orm::Messages> Proyecto::validador(std::string_view name, const Kwargs& kw) const {
  if (name == "HE1") return validador_HE1();
  if (name == "HE4") return validador_HE4();
  if (name == "NBE") return validador_NBE();
  return Base::validador(name, kw);
}

// Declaring the class makes it known but creates no municipality; LocalidadTarvo::create() does
// that as a separate step.
void declareLocalidadTarvo(Module& m) { m.declare<LocalidadTarvo>(); }

// Proyecto goes last because its schema names InstalacionesAuxiliar as its base and links to
// Tarvo.
void declareProyecto(Module& m) {
  m.declare<InstalacionesAuxiliar>();
  m.declare<Tarvo>();
  m.declare<Proyecto>();
}

}  // namespace model
