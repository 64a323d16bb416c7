// The savings sheets: their declarations, catalogue, construction and documents.
#include "caes/fichas.hpp"

#include <array>

#include "caes/actuacion.hpp"
#include "caes/calculos.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/proyecto.hpp"

namespace caes {

using core::Value;
using orm::CharField;
using orm::ChoiceField;
using orm::ClassBuilder;
using orm::FloatField;
using orm::ForeignKey;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// Actividad grows. Activities with equal hours share a return: Hospitales, Hoteles and Comercio
// all give 5000.
int horasDeUso(Actividad a) {
  switch (a) {
    case Actividad::Oficinas:
    case Actividad::Restaurantes:
      return 2500;
    case Actividad::EdificiosEducativos:
      return 2000;
    case Actividad::Hospitales:
    case Actividad::Hoteles:
    case Actividad::Comercio:
      return 5000;
    case Actividad::InstalacionesDeportivas:
    case Actividad::Industrias:
      return 4000;
  }
  // Reached when the argument holds a number that is none of the enumerators; without this line
  // such a call would run off the end of a non-void function.
  return 0;
}

namespace {

// Columns are the name, seGenera and seModifica, copied as they stand into each Documento. The
// order carries meaning: the rows common to all sheets come first and the two heat-pump rows last,
// because documentosDeFicha cuts the table by position.
constexpr std::array<FilaDocumento, 9> kDocumentos{{
    {"Declaración responsable", true, true},
    {"Convenio CAE", true, true},
    {"Ficha ahorros energéticos", true, false},
    {"Certificado de eficiencia energética_Estado final", true, true},
    {"Facturas justificativas de la inversión realizada", false, true},
    {"Informe fotográfico", false, true},
    {"Declaración responsable referida a la solicitud ayudas públicas", true, true},
    // The heat-pump sheets only.
    {"Certificado de instalación de la empresa instaladora", false, true},
    {"Copia de la comunicaicón de puesta en funcionamiento de la instalación térmica, no industrial.", false, true},
}};

}  // namespace

// The 7 counts the common rows at the head of kDocumentos, so a new common document goes above the
// heat-pump rows and raises this number with the array's size. The span points into a constant
// with static storage and stays valid after the return.
std::span<const FilaDocumento> documentosDeFicha() { return std::span(kDocumentos).first(7); }
std::span<const FilaDocumento> documentosDeFichaBombaDeCalor() { return kDocumentos; }

double redondea(double x, int decimales) { return core::num::pyRound(x, decimales); }

namespace {

// The official catalogue: code, name and duration in years of each sheet class.
constexpr CatalogoFicha kRes010{
    "RES010",
    "Rehabilitación de la envolvente térmica de edificios de viviendas con superficie afectada mayor del 25%", 50.0};
// The Canarias sheets have a code and name of their own but take their computation from the class
// they are built on, so a row here holds nothing about how the savings are worked out.
constexpr CatalogoFicha kRes011{
    "RES011",
    "Rehabilitación de la envolvente térmica de edificios de viviendas con superficie afectada mayor del 25% "
    "(Canarias)",
    50.0};
constexpr CatalogoFicha kRes020{"RES020",
                                "Rehabilitación de la parte opaca de la envolvente térmica de edificios de viviendas "
                                "con superficie afectada inferior o igual al 25% de la envolvente térmica final",
                                50.0};
constexpr CatalogoFicha kRes021{"RES021",
                                "Rehabilitación de la parte opaca de la envolvente térmica de edificios de viviendas "
                                "con superficie afectada inferior o igual al 25% de la envolvente térmica final "
                                "(Canarias)",
                                50.0};
constexpr CatalogoFicha kRes080{"RES080", "Rehabilitación profunda de un edificio de viviendas", 30.0};
constexpr CatalogoFicha kRes030{"RES030",
                                "Nueva implantación, sustitución o ampliación de instalación térmica en un edificio y "
                                "piscina con tecnología solar térmica",
                                15.0};
// Nine blanks between "de" and "calor", as the official name has them.
constexpr CatalogoFicha kRes060{"RES060",
                                "Sustitución de caldera de combustión por una bomba de         calor tipo aire-aire, "
                                "aire-agua, agua-agua o combinadas",
                                15.0};
constexpr CatalogoFicha kRes070{"RES070", "Renovación o sustitución de ventanas en edificios de viviendas", 30.0};
// The official code carries a trailing blank.
constexpr CatalogoFicha kRes071{"RES071 ", "Renovación o sustitución de ventanas en edificios de viviendas (Canarias)",
                                30.0};
constexpr CatalogoFicha kTer030{
    "TER030", "Sustitución del sistema iluminación por sistema con fuentes luminosas y/o luminarias tipo LED", 10.0};
constexpr CatalogoFicha kTer010{
    "TER010",
    "Rehabilitación de la envolvente térmica de edificios terciarios existentes con superficie afectada mayor del 25 %",
    50.0};
constexpr CatalogoFicha kTer011{"TER011",
                                "Rehabilitación de la envolvente térmica de edificios terciarios existentes con "
                                "superficie afectada mayor del 25 % (Canarias)",
                                50.0};
constexpr CatalogoFicha kTer020{"TER020",
                                "Rehabilitación de la parte opaca de la envolvente térmica de edificios terciarios con "
                                "superficie afectada inferior o igual del 25 % de la envolvente térmica final",
                                50.0};
constexpr CatalogoFicha kTer021{"TER021",
                                "Rehabilitación de la parte opaca de la envolvente térmica de edificios terciarios con "
                                "superficie afectada inferior o igual del 25 % de la envolvente térmica final "
                                "(Canarias)",
                                50.0};
constexpr CatalogoFicha kTer060{"TER060", "Renovación o sustitución de ventanas en edificios terciarios existentes",
                                30.0};
constexpr CatalogoFicha kTer061{
    "TER061", "Renovación o sustitución de ventanas en edificios terciarios existentes (Canarias)", 30.0};
constexpr CatalogoFicha kTer080{"TER080", "Rehabilitación profunda de un edificio existente del sector terciario.",
                                30.0};
// The duration belongs to the row and is not taken from the base class: TER100 is built on the
// RES060 class, yet its sheets store 30 years where RES060's store 15.
constexpr CatalogoFicha kTer100{
    "TER100", "Sustitución de caldera de combustión existente por bomba de calor de accionamiento eléctrico.", 30.0};

// Each CalculoFicha groups three functions: the one that fills the inputs, the one that builds the
// data to send and the one that lists the documents. The class that starts a family registers it
// once, and Ficha's methods find it through cls(), so no virtual methods are needed.
constexpr CalculoFicha kReformaMas25{calculos::reformaMas25, calculos::datosReformaMas25, documentosDeFicha};
constexpr CalculoFicha kReformaMenos25{calculos::reformaMenos25, calculos::datosReformaMenos25, documentosDeFicha};
constexpr CalculoFicha kRehabilitacionProfunda{calculos::rehabilitacionProfunda,
                                               calculos::datosRehabilitacionProfunda, documentosDeFicha};
constexpr CalculoFicha kSolarTermica{calculos::solarTermica, calculos::datosSolarTermica, documentosDeFicha};
// The one family that lists all nine documents; the others use the common seven.
constexpr CalculoFicha kBombaDeCalor{calculos::bombaDeCalor, calculos::datosBombaDeCalor,
                                     documentosDeFichaBombaDeCalor};
constexpr CalculoFicha kRenovacionHuecos{calculos::renovacionHuecos, calculos::datosRenovacionHuecos,
                                         documentosDeFicha};
constexpr CalculoFicha kLuminariasLED{calculos::luminariasLED, calculos::datosLuminariasLED, documentosDeFicha};

// Gives the table below a plain function pointer per class. The class info is then asked for when
// a row's clase is called, not while the constant table is being built, which lets kCatalogo be
// constexpr.
template <class T>
const orm::ClassInfo* claseDe() {
  return &T::classInfo();
}

// The rows follow the order of the ORM_CLASS declarations. The size is fixed at 18: one row too
// many does not compile, but one too few does, and leaves a last row with two null pointers. The
// catalogue constant named here has to be the one the class registers in its schema, since nothing
// compares the two.
constexpr std::array<FilaCatalogo, 18> kCatalogo{{
    {claseDe<Ficha_Res010_envolvente_reformaMas25>, &kRes010},
    {claseDe<Ficha_Res011_envolvente_reformaMas25>, &kRes011},
    {claseDe<Ficha_Res020_envolvente_reformaMenos25>, &kRes020},
    {claseDe<Ficha_Res021_envolvente_reformaMenos25>, &kRes021},
    {claseDe<Ficha_Res080_envolvente_rehabilitacionProfunda>, &kRes080},
    {claseDe<Ficha_Res030_instalacion_solarTermica>, &kRes030},
    {claseDe<Ficha_Res060_instalacion_bombaDeCalor>, &kRes060},
    {claseDe<Ficha_Res070_envolvente_renovacionHuecos>, &kRes070},
    {claseDe<Ficha_Res071_envolvente_renovacionHuecos>, &kRes071},
    {claseDe<Ficha_Ter030_instalacion_luminariasLED>, &kTer030},
    {claseDe<Ficha_Ter010_envolvente_reformaMas25>, &kTer010},
    {claseDe<Ficha_Ter011_envolvente_reformaMas25>, &kTer011},
    {claseDe<Ficha_Ter020_envolvente_reformaMenos25>, &kTer020},
    {claseDe<Ficha_Ter021_envolvente_reformaMenos25>, &kTer021},
    {claseDe<Ficha_Ter060_envolvente_renovacionHuecos>, &kTer060},
    {claseDe<Ficha_Ter061_envolvente_renovacionHuecos>, &kTer061},
    {claseDe<Ficha_Ter080_envolvente_rehabilitacionProfunda>, &kTer080},
    {claseDe<Ficha_Ter100_instalacion_bombaDeCalor>, &kTer100},
}};

// An official sheet class is built empty and filled by its construction.
orm::Init sinValoresNombrados(orm::Init init) {
  // The test is whether the class has a catalogue row, so the bare Ficha passes with its named
  // values, as does an init without a class. The message names just the first offending value. It
  // runs while the base's argument is evaluated, so a refused sheet is never partly built.
  if (init.cls && init.cls->entry<CatalogoFicha>() && !init.kw.empty())
    throw core::TypeError(init.cls->name() + " is constructed without named values; got '" + init.kw.front().first +
                          "'");
  return init;
}

// Our own approximation of the degree-hour coefficient G, by the winter letter of the HE1 zone:
// no official table is at hand, so colder winters get a larger coefficient on an even step.
struct CoeficienteG {
  // Matched as a case-sensitive prefix of the zone. No prefix here begins another ("alpha" and "A"
  // differ in case), so the order of the rows does not affect the result.
  std::string_view invierno;
  double G;
};
// The step is 0.2 from one winter to the next, from 0.5 for alpha to 1.5 for E.
constexpr std::array<CoeficienteG, 6> kCoeficienteGAproximado{{
    {"alpha", 0.5},
    {"A", 0.7},
    {"B", 0.9},
    {"C", 1.1},
    {"D", 1.3},
    {"E", 1.5},
}};

}  // namespace

std::span<const FilaCatalogo> catalogoDeFichas() { return kCatalogo; }

// One constructor serves the bare class and the official ones: what it stores depends on the class
// held by the record, not on the C++ type being built. Named values are checked before the base is
// constructed.
Ficha::Ficha(orm::Init init) : Record(sinValoresNombrados(std::move(init))) {
  const CatalogoFicha* c = catalogo();
  // A bare sheet keeps what its caller named and gets no documents here; a caller that wants them
  // calls getDocumentacion itself.
  if (!c) return;
  set(codigo, std::string(c->codigo));
  set(nombre, std::string(c->nombre));
  set(duracion, c->duracion);
  // This already adds the full set, so calling getDocumentacion again on an official sheet doubles
  // its documents.
  getDocumentacion();
}

// Does not look at the documents already linked. A RES010 sheet gains seven rows per call, a
// RES060 sheet nine.
void Ficha::getDocumentacion() {
  const CalculoFicha* calculo = cls().entry<CalculoFicha>();
  // A class without a CalculoFicha, such as the bare Ficha, falls back on the seven common
  // documents.
  for (const FilaDocumento& fila : calculo ? calculo->documentos() : documentosDeFicha()) {
    // Made empty and filled field by field, because Documento's constructor refuses named values.
    // The pointer is not deleted here.
    Documento* d = orm::make<Documento>();
    d->set(Documento::nombre, std::string(fila.nombre));
    d->set(Documento::tipo, std::string("pdf"));
    d->set(Documento::seGenera, fila.seGenera);
    d->set(Documento::seModifica, fila.seModifica);
    // This link ties the document to the sheet: Ficha::documentos is its other side, so without it
    // the new document would belong to no sheet.
    d->set(Documento::ficha, this);
  }
}

// A class without a computation is passed over silently, so callers can run this over mixed
// sheets; get_dict_datos throws in the same case.
void Ficha::get_parametros_calculo() {
  if (const CalculoFicha* calculo = cls().entry<CalculoFicha>()) calculo->parametros(*this);
}

Value Ficha::get_dict_datos() const {
  const CalculoFicha* calculo = cls().entry<CalculoFicha>();
  // An InternalError and not a UserDataError: the cause is the class the sheet was built with, not
  // something the user entered. Throwing also keeps an empty value from being taken for sheet
  // data.
  if (!calculo) throw core::InternalError("Ficha::get_dict_datos: class " + cls().name() + " sends no sheet data");
  return calculo->datos(*this);
}

// The method is const but hands out a mutable set, since the set belongs to the action and not to
// the sheet. Nothing is cached, so a sheet moved to another action sees that action's set at the
// next call.
model::ConjuntoMedidaMejora& Ficha::conjunto() const {
  const Actuacion* a = parent(actuacion);
  // The message identifies the sheet by its code, or by its class name when it has none.
  if (!a) throw core::UserDataError("La ficha " + getOr(codigo, cls().name()) + " no pertenece a ninguna actuación");
  return a->conjuntoDeMedidas();
}

model::Proyecto& Ficha::proyecto() const { return Actuacion::proyectoDe(conjunto()); }

// Splits the zone into a winter prefix and a numeric rest and looks up just the prefix; the summer
// digits do not change G.
double Ficha::coeficienteG() const {
  const model::Proyecto& p = proyecto();
  const std::string zona = p.getOr(model::Proyecto::HE1, "");
  // A row matches when the zone begins with its prefix and continues with at least one character,
  // all of them digits. "D3" gives 1.3 and "alpha3" gives 0.5; "D" alone is too short and "D3x"
  // has a letter after the digit, so both end in the error below.
  for (const CoeficienteG& c : kCoeficienteGAproximado)
    if (zona.size() > c.invierno.size() && zona.starts_with(c.invierno) &&
        zona.find_first_not_of("0123456789", c.invierno.size()) == std::string::npos)
      return c.G;
  throw core::UserDataError("La zona climática «" + zona + "» del proyecto no es una zona HE1 conocida");
}

// With 12000 kWh saved at 0.1 per kWh the result is 1200. A missing figure gives none and not 0,
// which keeps a sheet without an answer apart from one that saves nothing. A new sheet starts with
// both figures at 0.0, so it gives 0 until an answer or a refusal is kept.
std::optional<double> Ficha::ahorroEconomicoCalculado() const {
  const std::optional<double> ahorro = get(ahorroEnergetico);
  const std::optional<double> precio = get(preciokWh);
  if (!ahorro || !precio) return std::nullopt;
  return *ahorro * *precio;
}

// Stores the figures unchecked and replaces earlier ones, so the caller has to have validated the
// server's answer. Figures and state change together; setting one alone would break the rule that
// an accepted sheet holds both.
void Ficha::guardarRespuesta(double precioCAEkWh, double ahorro) {
  set(preciokWh, precioCAEkWh);
  set(ahorroEnergetico, ahorro);
  set(estadoEnvio, EstadoEnvio::Aceptada);
}

// Empty values, not zeros, so that ahorroEconomico becomes none. Clearing also drops the figures
// of an earlier accepted submission, which would otherwise survive beside the refusal.
void Ficha::guardarRechazo() {
  set(preciokWh, Value());
  set(ahorroEnergetico, Value());
  set(estadoEnvio, EstadoEnvio::Rechazada);
}

// Sets the same state a new sheet starts with, but empties the figures where a new sheet has 0.0.
// A resubmission that fails therefore also loses the figures accepted before.
void Ficha::guardarSinEnviar() {
  set(preciokWh, Value());
  set(ahorroEnergetico, Value());
  set(estadoEnvio, EstadoEnvio::SinEnviar);
}

// The field actividad is registered by the LED class and those built on it, so this is for their
// sheets.
std::int64_t Ficha::tiempoUtilizacion() const { return horasDeUso(at(actividad)); }

// What is registered here is shared by the official classes through bases. The default duration of
// 10 years matters for bare sheets, as the constructor overwrites it from the catalogue for the
// others.
void Ficha::schema(ClassBuilder& b) {
  b.registry()
      .field(nombre, CharField{.verbose_name = "Nombre de la medida de mejora", .required = true})
      .field(codigo, CharField{.verbose_name = "Código de la medida de mejora", .required = true})
      .link(actuacion, ForeignKey{.model = "Actuacion", .related_name = Actuacion::fichas})
      .field(preciokWh, FloatField{.val = 0.0, .verbose_name = "Precio kWh"})
      .field(ahorroEnergetico, FloatField{.val = 0.0, .verbose_name = "Ahorro energético"})
      .field(estadoEnvio, ChoiceField{.val = std::string(orm::choiceText(EstadoEnvio::SinEnviar)),
                                      .verbose_name = "Respuesta del servidor",
                                      .choices = orm::choiceList<EstadoEnvio>(),
                                      .required = true})
      .field(duracion, FloatField{.val = 10.0, .verbose_name = "Duración en años de la medida"})
      .field(version,
             CharField{.val = "0.0", .verbose_name = "Versión con la que se realiza el cálculo", .required = true})
      .field(Fp, FloatField{.val = 1.0, .verbose_name = "Factor de ponderación"})
      .field(avisoProcesado,
             CharField{.val = "", .verbose_name = "Avisos que se producen durante el procesado de la ficha"});
  // The reverse side of Documento::ficha, whose related_name is this same handle.
  b.related(documentos);
  b.computed(ahorroEconomico, &Ficha::ahorroEconomicoCalculado);
  // Reading G runs coeficienteG, so it can throw a UserDataError when the sheet has no action or
  // project, or when the zone is unknown.
  b.computed(G, &Ficha::coeficienteG);
  // Operations are given as text, so the compiler does not notice if a method is renamed and its
  // name here is not.
  b.operations({"getDocumentacion", "get_parametros_calculo"});
}

namespace {

FloatField realDe(const char* etiqueta, double val = 0.0) { return FloatField{.val = val, .verbose_name = etiqueta}; }

}  // namespace

// The pattern of a class that starts a family: it registers its catalogue row, its computation and
// the inputs that computation needs. The handles are declared in Ficha, but the fields exist just
// in the classes that register them.
void Ficha_Res010_envolvente_reformaMas25::schema(ClassBuilder& b) {
  b.bases<Ficha>()
      .registry()
      .entry(kRes010)
      .entry(kReformaMas25)
      .field(Ficha::K_casoBase, realDe("K_casoBase"))
      .field(Ficha::K_cM, realDe("K_cM: caso mejorado"))
      .field(Ficha::superficieEnvolvente, realDe("Superficie envolvente"));
  b.attribute(Ficha::K_casoBase_justificacion);
  b.attribute(Ficha::K_cM_justificacion);
  b.operations({"get_dict_datos"});
}
// A variant registers its own catalogue row and inherits the rest. The lookup by type has to find
// the row of the class itself before the base's, or these sheets would be stored as RES010.
void Ficha_Res011_envolvente_reformaMas25::schema(ClassBuilder& b) {
  b.bases<Ficha_Res010_envolvente_reformaMas25>().registry().entry(kRes011);
}
// This family is built on Ficha directly, so it registers superficieEnvolvente again instead of
// inheriting it from RES010.
void Ficha_Res020_envolvente_reformaMenos25::schema(ClassBuilder& b) {
  b.bases<Ficha>()
      .registry()
      .entry(kRes020)
      .entry(kReformaMenos25)
      .field(Ficha::u_casoBase, realDe("U antes [W/m²K]"))
      .field(Ficha::u_cM, realDe("U después [W/m²K]"))
      .field(Ficha::superficieEnvolvente, realDe("Superficie envolvente"));
  b.attribute(Ficha::u_casoBase_justificacion);
  b.attribute(Ficha::u_cM_justificacion);
  b.operations({"get_dict_datos"});
}
void Ficha_Res021_envolvente_reformaMenos25::schema(ClassBuilder& b) {
  b.bases<Ficha_Res020_envolvente_reformaMenos25>().registry().entry(kRes021);
}
void Ficha_Res080_envolvente_rehabilitacionProfunda::schema(ClassBuilder& b) {
  b.bases<Ficha>()
      .registry()
      .entry(kRes080)
      .entry(kRehabilitacionProfunda)
      .field(Ficha::enFinalAntesActuacion, realDe("enFinalAntesActuacion (kWh)"))
      .field(Ficha::enFinalDespuesActuacion, realDe("enFinalDespuesActuacion (kWh)"));
  b.operations({"justificacion", "get_dict_datos"});
}
void Ficha_Res030_instalacion_solarTermica::schema(ClassBuilder& b) {
  b.bases<Ficha>()
      .registry()
      .entry(kRes030)
      .entry(kSolarTermica)
      .field(Ficha::e_st_nueva, realDe("Energía solar térmica aportada por la instalación al año"))
      .field(Ficha::e_st_anterior, realDe("Energía solar térmica que aportaba la instalación anterior al año"));
  b.operations({"get_dict_datos"});
}
// The boiler efficiency starts at 0.92, while the other inputs start at 0 until they are filled.
void Ficha_Res060_instalacion_bombaDeCalor::schema(ClassBuilder& b) {
  b.bases<Ficha>()
      .registry()
      .entry(kRes060)
      .entry(kBombaDeCalor)
      .field(Ficha::demandaCalefaccion, realDe("ddaCal"))
      .field(Ficha::demandaACS, realDe("ddaACS"))
      .field(Ficha::superficie, realDe("superficie calificable"))
      .field(Ficha::rendimientoCaldera, realDe("rendimiento caldera fósil", 0.92))
      .field(Ficha::sCOPbdc, realDe("SCOP_Cal"))
      .field(Ficha::sCOPdhw, realDe("SCOP_ACS"));
  b.operations({"get_dict_datos", "getDocumentacion"});
}
// Registers no numeric inputs of its own: the figures lie in the rows of huecos, one record per
// opening, each linked back to its sheet.
void Ficha_Res070_envolvente_renovacionHuecos::schema(ClassBuilder& b) {
  b.bases<Ficha>().registry().entry(kRes070).entry(kRenovacionHuecos);
  b.related(Ficha::huecos);
  b.operations({"getJustificacion", "get_listado_huecos", "get_dict_datos"});
}
void Ficha_Res071_envolvente_renovacionHuecos::schema(ClassBuilder& b) {
  b.bases<Ficha_Res070_envolvente_renovacionHuecos>().registry().entry(kRes071);
}
// The default activity is Oficinas, so a new LED sheet counts 2500 hours until another is chosen.
void Ficha_Ter030_instalacion_luminariasLED::schema(ClassBuilder& b) {
  b.bases<Ficha>()
      .registry()
      .entry(kTer030)
      .entry(kLuminariasLED)
      .field(Ficha::potencia_nueva, realDe("Potencia nueva [kW]"))
      .field(Ficha::potencia_anterior, realDe("Potencia anterior [kW]"))
      .field(Ficha::actividad, ChoiceField{.val = std::string(orm::choiceText(Actividad::Oficinas)),
                                           .choices = orm::choiceList<Actividad>(),
                                           .required = true});
  // Computed on reading and not stored, so the hours follow a change of actividad.
  b.computed(Ficha::tiempo_utilizacion, &Ficha::tiempoUtilizacion);
  b.operations({"get_dict_datos"});
}
void Ficha_Ter010_envolvente_reformaMas25::schema(ClassBuilder& b) {
  b.bases<Ficha_Res010_envolvente_reformaMas25>().registry().entry(kTer010);
}
// Two steps away from the computation: TER011 is built on TER010, and that on RES010, where
// kReformaMas25 is registered. A change to RES010's fields or computation therefore reaches the
// tertiary sheets too.
void Ficha_Ter011_envolvente_reformaMas25::schema(ClassBuilder& b) {
  b.bases<Ficha_Ter010_envolvente_reformaMas25>().registry().entry(kTer011);
}
void Ficha_Ter020_envolvente_reformaMenos25::schema(ClassBuilder& b) {
  b.bases<Ficha_Res020_envolvente_reformaMenos25>().registry().entry(kTer020);
}
void Ficha_Ter021_envolvente_reformaMenos25::schema(ClassBuilder& b) {
  b.bases<Ficha_Ter020_envolvente_reformaMenos25>().registry().entry(kTer021);
}
// Built on the RES070 class, so its sheets also hold their openings in huecos, whose rows link to
// that class.
void Ficha_Ter060_envolvente_renovacionHuecos::schema(ClassBuilder& b) {
  b.bases<Ficha_Res070_envolvente_renovacionHuecos>().registry().entry(kTer060);
}
void Ficha_Ter061_envolvente_renovacionHuecos::schema(ClassBuilder& b) {
  b.bases<Ficha_Ter060_envolvente_renovacionHuecos>().registry().entry(kTer061);
}
void Ficha_Ter080_envolvente_rehabilitacionProfunda::schema(ClassBuilder& b) {
  b.bases<Ficha_Res080_envolvente_rehabilitacionProfunda>().registry().entry(kTer080);
}
// Inherits the nine-document list along with the heat-pump computation and inputs.
void Ficha_Ter100_instalacion_bombaDeCalor::schema(ClassBuilder& b) {
  b.bases<Ficha_Res060_instalacion_bombaDeCalor>().registry().entry(kTer100);
}

// The lambda is called at once so that the check comes before the base is built; a check in the
// constructor's body would come too late to keep the values out of the record. The init is then
// moved out, not copied.
Documento::Documento(orm::Init init) : Record([&] {
  if (!init.kw.empty())
    throw core::TypeError("Documento is constructed without named values; got '" + init.kw.front().first + "'");
  return std::move(init);
}()) {}

// The link names the general Ficha, so sheets of any class can own documents. Both flags default
// to false, and getDocumentacion sets them from the table.
void Documento::schema(ClassBuilder& b) {
  b.registry()
      .field(nombre, CharField{.verbose_name = "Nombre del documento", .required = true})
      .field(tipo, CharField{.verbose_name = "Tipo", .required = true})
      .field(seGenera, orm::BooleanField{.val = false, .verbose_name = "¿se genera la ficha?", .required = true})
      .field(seModifica,
             orm::BooleanField{.val = false, .verbose_name = "¿tiene que ser firmado o editado?", .required = true})
      .link(ficha, ForeignKey{.model = "Ficha", .related_name = Ficha::documentos});
}

// The handle's C++ type is a link to Ficha, but the schema narrows the target to the RES070 class,
// the one that registers huecos.
void Ficha_Res070_Hueco::schema(ClassBuilder& b) {
  b.registry()
      .link(ficha, ForeignKey{.model = "Ficha_Res070_envolvente_renovacionHuecos", .related_name = Ficha::huecos})
      .field(UhuecoExistente, realDe("UhuecoExistente"))
      .field(UhuecoMejorado, realDe("UhuecoMejorado"))
      .field(superficie, realDe("Superficie del hueco"));
  b.operations({"get_dict_datos"});
}

// Rounding applies to the copy that is returned; the record keeps its full precision. A
// transmittance of 1.234 is sent as 1.23.
Value Ficha_Res070_Hueco::get_dict_datos() const {
  Value d = Value::makeDict();
  // Each key is the name held by the handle itself, so keys and fields cannot drift apart. The
  // values go in as existing transmittance, improved transmittance, then area.
  for (const H::Real* h : {&UhuecoExistente, &UhuecoMejorado, &superficie})
    d.dict().set(std::string(h->name()), redondea(at(*h), 2));
  return d;
}

}  // namespace caes
