// The savings sheets: catalogue, construction, documents, registries, figures and totals, and the
// data of the action, its owner and representative.
#include "caes/fichas.hpp"

#include <gmock/gmock.h>

#include "caes/actuacion.hpp"
#include "caes/calculos.hpp"
#include "caes/eleccion.hpp"
#include "caes/propietario.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using caes::Actuacion;
using caes::Documento;
using caes::Ficha;
using model::ConjuntoMedidaMejora;
using model::Proyecto;
using ::testing::ElementsAre;

// Builds savings sheets, actions and owners through the object model and checks what they store,
// derive and refuse. A sheet made from its class creates its documents at once; it is then linked
// to an action, which reaches the project and its administrative data through its set of measures
// and adds up the figures of its sheets. Many checks count objects or compare ids in the class
// registries, so they rely on each test starting with those empty. Invalid values are mostly
// stored first and reported when the errors or a derived figure are read.
class FichasTest : public ModelTest {
 protected:
  // Hides the base's static function, so the base's preparation has to be called by hand before
  // the action's classes are declared.
  static void SetUpTestSuite() {
    ModelTest::SetUpTestSuite();
    caes::declareActuacion();
  }
  // The cast is unchecked: `cls` must be Ficha or a class derived from it.
  static Ficha* ficha(const orm::ClassInfo& cls) { return static_cast<Ficha*>(cls.construct()); }
  // Looks a class up by the name a table row gives. An unknown name throws with that name in the
  // message, so a misspelt row fails by itself instead of through a null reference.
  static const orm::ClassInfo& clase(std::string_view nombre) {
    const orm::ClassInfo* c = orm::findModule(caes::kModulePath)->find(nombre);
    if (!c) throw std::runtime_error("no class " + std::string(nombre));
    return *c;
  }
};

struct FilaFicha {
  const char* clase;
  // The direct base alone. TER011 names TER010, which names RES010, which names Ficha.
  const char* base;
  const char* codigo;
  const char* nombre;
  double duracion;
  // Nine for the two heat pump sheets, RES060 and TER100, and seven for the others.
  std::size_t documentos;
};

// Every official sheet with its base, code (RES071's trailing blank, RES060's nine blanks exactly as
// the official catalogue writes them), name, duration and number of documents.
const FilaFicha kFichas[] = {
    {"Ficha_Res010_envolvente_reformaMas25", "Ficha", "RES010",
     "Rehabilitación de la envolvente térmica de edificios de viviendas con superficie afectada mayor del 25%", 50.0, 7},
    {"Ficha_Res011_envolvente_reformaMas25", "Ficha_Res010_envolvente_reformaMas25", "RES011",
     "Rehabilitación de la envolvente térmica de edificios de viviendas con superficie afectada mayor del 25% (Canarias)",
     50.0, 7},
    {"Ficha_Res020_envolvente_reformaMenos25", "Ficha", "RES020",
     "Rehabilitación de la parte opaca de la envolvente térmica de edificios de viviendas con superficie afectada "
     "inferior o igual al 25% de la envolvente térmica final",
     50.0, 7},
    {"Ficha_Res021_envolvente_reformaMenos25", "Ficha_Res020_envolvente_reformaMenos25", "RES021",
     "Rehabilitación de la parte opaca de la envolvente térmica de edificios de viviendas con superficie afectada "
     "inferior o igual al 25% de la envolvente térmica final (Canarias)",
     50.0, 7},
    {"Ficha_Res080_envolvente_rehabilitacionProfunda", "Ficha", "RES080",
     "Rehabilitación profunda de un edificio de viviendas", 30.0, 7},
    {"Ficha_Res030_instalacion_solarTermica", "Ficha", "RES030",
     "Nueva implantación, sustitución o ampliación de instalación térmica en un edificio y piscina con tecnología "
     "solar térmica",
     15.0, 7},
    {"Ficha_Res060_instalacion_bombaDeCalor", "Ficha", "RES060",
     "Sustitución de caldera de combustión por una bomba de         calor tipo aire-aire, aire-agua, agua-agua o "
     "combinadas",
     15.0, 9},
    {"Ficha_Res070_envolvente_renovacionHuecos", "Ficha", "RES070",
     "Renovación o sustitución de ventanas en edificios de viviendas", 30.0, 7},
    {"Ficha_Res071_envolvente_renovacionHuecos", "Ficha_Res070_envolvente_renovacionHuecos", "RES071 ",
     "Renovación o sustitución de ventanas en edificios de viviendas (Canarias)", 30.0, 7},
    {"Ficha_Ter030_instalacion_luminariasLED", "Ficha", "TER030",
     "Sustitución del sistema iluminación por sistema con fuentes luminosas y/o luminarias tipo LED", 10.0, 7},
    {"Ficha_Ter010_envolvente_reformaMas25", "Ficha_Res010_envolvente_reformaMas25", "TER010",
     "Rehabilitación de la envolvente térmica de edificios terciarios existentes con superficie afectada mayor del 25 %",
     50.0, 7},
    {"Ficha_Ter011_envolvente_reformaMas25", "Ficha_Ter010_envolvente_reformaMas25", "TER011",
     "Rehabilitación de la envolvente térmica de edificios terciarios existentes con superficie afectada mayor del 25 % "
     "(Canarias)",
     50.0, 7},
    {"Ficha_Ter020_envolvente_reformaMenos25", "Ficha_Res020_envolvente_reformaMenos25", "TER020",
     "Rehabilitación de la parte opaca de la envolvente térmica de edificios terciarios con superficie afectada "
     "inferior o igual del 25 % de la envolvente térmica final",
     50.0, 7},
    {"Ficha_Ter021_envolvente_reformaMenos25", "Ficha_Ter020_envolvente_reformaMenos25", "TER021",
     "Rehabilitación de la parte opaca de la envolvente térmica de edificios terciarios con superficie afectada "
     "inferior o igual del 25 % de la envolvente térmica final (Canarias)",
     50.0, 7},
    {"Ficha_Ter060_envolvente_renovacionHuecos", "Ficha_Res070_envolvente_renovacionHuecos", "TER060",
     "Renovación o sustitución de ventanas en edificios terciarios existentes", 30.0, 7},
    {"Ficha_Ter061_envolvente_renovacionHuecos", "Ficha_Ter060_envolvente_renovacionHuecos", "TER061",
     "Renovación o sustitución de ventanas en edificios terciarios existentes (Canarias)", 30.0, 7},
    {"Ficha_Ter080_envolvente_rehabilitacionProfunda", "Ficha_Res080_envolvente_rehabilitacionProfunda", "TER080",
     "Rehabilitación profunda de un edificio existente del sector terciario.", 30.0, 7},
    {"Ficha_Ter100_instalacion_bombaDeCalor", "Ficha_Res060_instalacion_bombaDeCalor", "TER100",
     "Sustitución de caldera de combustión existente por bomba de calor de accionamiento eléctrico.", 30.0, 9},
};

// Goes through the whole catalogue in one test, so the sheets and documents of earlier rows are
// still stored when a later row runs.
TEST_F(FichasTest, EachSheetStoresItsOwnCatalogueRowAndOneSetOfDocuments) {
  for (const FilaFicha& fila : kFichas) {
    SCOPED_TRACE(fila.clase);
    const orm::ClassInfo& cls = clase(fila.clase);
    // Must stop the test here, because front() on an empty list of bases is undefined.
    ASSERT_EQ(cls.bases().size(), 1u);
    EXPECT_EQ(cls.bases().front()->name(), fila.base);
    // Taken before the sheet is made, since documents pile up from row to row: 0 for the first
    // sheet, 7 for the second.
    const std::size_t antes = Documento::classInfo().objects().all()->size();
    Ficha* f = ficha(cls);
    // Ids count per class. Each sheet here is the first of its own class and gets 1, even when a
    // sheet of its base class already has 1.
    EXPECT_EQ(f->id(), 1);
    EXPECT_EQ(f->at(Ficha::codigo), fila.codigo);
    EXPECT_EQ(f->at(Ficha::nombre), fila.nombre);
    EXPECT_DOUBLE_EQ(f->at(Ficha::duracion), fila.duracion);
    EXPECT_EQ(f->parent(Ficha::actuacion), nullptr);
    // A new sheet gives zero, while a refused one gives null; the totals test checks the other
    // half.
    EXPECT_EQ(f->get(Ficha::ahorroEconomico), core::Value(0.0));
    const std::vector<Documento*> docs = f->related(Ficha::documentos);
    ASSERT_EQ(docs.size(), fila.documentos);
    // The documents must be made once for the whole chain of bases. Were each level to add its own
    // set, TER011 would bring 21 documents in place of 7.
    EXPECT_EQ(Documento::classInfo().objects().all()->size(), antes + fila.documentos);
    // Listed only in its own class's registry, never in its bases'.
    EXPECT_EQ(cls.objects().all()->size(), 1u);
  }
  // All the sheets derive from Ficha, so if they also entered their bases' registries there would
  // be 18 here.
  EXPECT_EQ(Ficha::classInfo().objects().all()->size(), 0u);
  // A sheet added to the catalogue without a row in the table fails here.
  EXPECT_EQ(caes::catalogoDeFichas().size(), std::size(kFichas));
}

TEST_F(FichasTest, DocumentsAreTheFixedListInOrder) {
  // A heat pump sheet, because it carries the longer list, with nine documents.
  Ficha* bomba = ficha(caes::Ficha_Res060_instalacion_bombaDeCalor::classInfo());
  struct Doc {
    const char* nombre;
    bool seGenera, seModifica;
  };
  // The names are compared character by character, so an entry changes here only together with the
  // name the sheet stores.
  const Doc esperados[] = {
      {"Declaración responsable", true, true},
      {"Convenio CAE", true, true},
      {"Ficha ahorros energéticos", true, false},
      {"Certificado de eficiencia energética_Estado final", true, true},
      {"Facturas justificativas de la inversión realizada", false, true},
      {"Informe fotográfico", false, true},
      {"Declaración responsable referida a la solicitud ayudas públicas", true, true},
      {"Certificado de instalación de la empresa instaladora", false, true},
      {"Copia de la comunicaicón de puesta en funcionamiento de la instalación térmica, no industrial.", false, true},
  };
  const std::vector<Documento*> docs = bomba->related(Ficha::documentos);
  // Ends the test on a different count; otherwise the loop could read past the end of the expected
  // list.
  ASSERT_EQ(docs.size(), std::size(esperados));
  for (std::size_t i = 0; i < docs.size(); ++i) {
    SCOPED_TRACE(esperados[i].nombre);
    // The ids follow the order of the list from 1, so the first document is 1 and the ninth is 9.
    EXPECT_EQ(docs[i]->id(), static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(docs[i]->at(Documento::nombre), esperados[i].nombre);
    EXPECT_EQ(docs[i]->at(Documento::tipo), "pdf");
    EXPECT_EQ(docs[i]->at(Documento::seGenera), esperados[i].seGenera);
    EXPECT_EQ(docs[i]->at(Documento::seModifica), esperados[i].seModifica);
    EXPECT_EQ(docs[i]->parent(Documento::ficha), bomba);
  }
  // A further call adds one more complete set.
  Ficha* envolvente = ficha(caes::Ficha_Ter011_envolvente_reformaMas25::classInfo());
  // Construction already made seven documents, and the call does not look for them: 7 + 7 = 14.
  // Code that calls it on a sheet that has its documents doubles them.
  envolvente->getDocumentacion();
  EXPECT_EQ(envolvente->related(Ficha::documentos).size(), 14u);
}

TEST_F(FichasTest, SheetsAndDocumentsTakeNoNamedValues) {
  // The values are refused whatever the field: `codigo` does exist in Ficha, as the bare sheet
  // below shows.
  EXPECT_THROW(caes::Ficha_Res010_envolvente_reformaMas25::classInfo().construct({{"codigo", "X"}}), core::TypeError);
  EXPECT_THROW(Documento::classInfo().construct({{"nombre", "X"}}), core::TypeError);
  // The refused construction must leave no half-made sheet in the registry.
  EXPECT_EQ(caes::Ficha_Res010_envolvente_reformaMas25::classInfo().objects().all()->size(), 0u);
  // The bare sheet and the window row take them.
  Ficha* f = orm::make<Ficha>({orm::arg(Ficha::codigo, "X")});
  EXPECT_EQ(f->at(Ficha::codigo), "X");
  // Documents come with the official sheets; the bare one starts without them.
  EXPECT_TRUE(f->related(Ficha::documentos).empty());
  // The result is dropped: the check is that the bare sheet answers the call without throwing.
  f->get_parametros_calculo();
  // Rows hang from the window-renewal sheets, derived ones included.
  Ficha* ventanas = ficha(caes::Ficha_Ter061_envolvente_renovacionHuecos::classInfo());
  auto* fila = orm::make<caes::Ficha_Res070_Hueco>({orm::arg(caes::Ficha_Res070_Hueco::ficha, core::Value(ventanas)),
                                                    orm::arg(caes::Ficha_Res070_Hueco::UhuecoExistente, 5.678),
                                                    orm::arg(caes::Ficha_Res070_Hueco::UhuecoMejorado, 1.005),
                                                    orm::arg(caes::Ficha_Res070_Hueco::superficie, 2.125)});
  EXPECT_EQ(ventanas->related(Ficha::huecos), std::vector<caes::Ficha_Res070_Hueco*>{fila});
  const core::Value d = fila->get_dict_datos();
  // The figures go out rounded to two decimals: 5.678 gives 5.68.
  EXPECT_DOUBLE_EQ(d.dict().at("UhuecoExistente").asReal(), 5.68);
  // 1.005 is held just below the half, 2.125 exactly on it.
  EXPECT_DOUBLE_EQ(d.dict().at("UhuecoMejorado").asReal(), 1.0);
  // An exact half goes up, away from zero. Rounding halves to the even digit would give 2.12.
  EXPECT_DOUBLE_EQ(d.dict().at("superficie").asReal(), 2.13);
}

TEST_F(FichasTest, LightingActivityGivesHoursAndIsValidated) {
  Ficha* f = ficha(caes::Ficha_Ter030_instalacion_luminariasLED::classInfo());
  // The hours a new sheet has before any activity is set, the same as for "Oficinas".
  EXPECT_EQ(f->get(Ficha::tiempo_utilizacion), 2500);
  const std::pair<const char*, std::int64_t> horas[] = {
      {"Oficinas", 2500},  {"Edificios educativos", 2000},           {"Hospitales", 5000},
      {"Hoteles", 5000},   {"Restaurantes", 2500},                   {"Instalaciones deportivas", 4000},
      {"Comercio mayorista y minorista", 5000}, {"Industrias de fabricación", 4000},
  };
  for (const auto& [actividad, h] : horas) {
    SCOPED_TRACE(actividad);
    // Set by the field's name, which takes the text as it comes; whether it is a listed activity
    // is checked when the errors are read.
    f->set(Ficha::actividad.name(), actividad);
    // The same sheet goes through all the activities, so the hours must follow the latest one:
    // 2000 for "Edificios educativos", then 5000 for "Hospitales".
    EXPECT_EQ(f->get(Ficha::tiempo_utilizacion), h);
    EXPECT_TRUE(f->errores(Ficha::actividad).empty());
  }
  // One letter short of a listed activity. Setting it does not throw; the error appears when asked
  // for.
  f->set(Ficha::actividad.name(), "Oficina");
  EXPECT_THAT(f->errores(Ficha::actividad), ElementsAre("El campo no es válido"));
}

TEST_F(FichasTest, TotalsSkipRefusedFigures) {
  struct Caso {
    const char* nombre;
    // Each sheet's answer: savings and price, or none for a sheet the server refused.
    std::vector<std::optional<std::pair<double, double>>> fichas;
    // Expected totals. Savings add up, and each sheet's price multiplies its own savings before
    // adding: 1200 × 0.015 + 100 × 0.02 = 18 + 2 = 20, with 1300 saved.
    double energia, economia;
  };
  const Caso casos[] = {
      {"one sheet refused", {std::nullopt}, 0.0, 0.0},
      {"a figure and a refusal", {std::pair{1200.5, 0.0}, std::nullopt}, 1200.5, 0.0},
      {"price times savings", {std::pair{1200.0, 0.015}, std::nullopt, std::pair{100.0, 0.02}}, 1300.0,
       1200.0 * 0.015 + 100.0 * 0.02},
      {"a refusal first", {std::nullopt, std::pair{1200.0, 0.015}}, 1200.0, 1200.0 * 0.015},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new action for each row: the sheets of earlier rows stay stored but hang from other
    // actions, so they do not enter this total.
    auto* a = orm::make<Actuacion>();
    for (const auto& respuesta : c.fichas) {
      Ficha* f = ficha(caes::Ficha_Res010_envolvente_reformaMas25::classInfo());
      // guardarRespuesta takes the price first, while the pair holds the savings first. Both are
      // doubles, so swapped arguments would compile and fail only in the totals.
      if (respuesta)
        f->guardarRespuesta(respuesta->second, respuesta->first);
      else
        f->guardarRechazo();
      f->set(Ficha::actuacion, a);
    }
    EXPECT_DOUBLE_EQ(a->get(Actuacion::ahorroEnergetico), c.energia);
    EXPECT_DOUBLE_EQ(a->get(Actuacion::ahorroEconomico), c.economia);
  }
  // A figure is a number: a text in its place (no submission stores one) is not skipped as a
  // refusal, and reading the totals names the field.
  {
    auto* a = orm::make<Actuacion>();
    Ficha* f = ficha(caes::Ficha_Res010_envolvente_reformaMas25::classInfo());
    // The text reads as a number and is still refused. Setting it succeeds; the error comes when
    // the action adds up.
    f->set(Ficha::ahorroEnergetico, "1200.5");
    f->set(Ficha::preciokWh, 0.015);
    f->set(Ficha::actuacion, a);
    EXPECT_THROW((void)a->get(Actuacion::ahorroEnergetico), core::UserDataError);
  }
  // A refused sheet holds a status and no figures, so no economic savings either; a new sheet is
  // not sent yet; an action without sheets totals 0.0.
  Ficha* rechazada = ficha(caes::Ficha_Res010_envolvente_reformaMas25::classInfo());
  EXPECT_EQ(rechazada->get(Ficha::estadoEnvio), caes::EstadoEnvio::SinEnviar);
  rechazada->guardarRechazo();
  EXPECT_EQ(rechazada->get(Ficha::estadoEnvio), caes::EstadoEnvio::Rechazada);
  // Empty rather than zero, so that a refusal cannot be taken for a sheet that saves nothing.
  EXPECT_EQ(rechazada->get(Ficha::ahorroEnergetico), std::nullopt);
  EXPECT_EQ(rechazada->get(Ficha::preciokWh), std::nullopt);
  EXPECT_TRUE(rechazada->get(Ficha::ahorroEconomico).isNull());
  auto* vacia = orm::make<Actuacion>();
  // With no sheets the field itself counts as empty, yet both totals must be 0.0 and not null.
  EXPECT_FALSE(vacia->holds(Actuacion::fichas));
  EXPECT_EQ(vacia->get(Actuacion::ahorroEnergetico), 0.0);
  EXPECT_EQ(vacia->get(Actuacion::ahorroEconomico), 0.0);
}

// A project with administrative data, a set and an action on it.
struct Edificio {
  Proyecto* proyecto;
  ConjuntoMedidaMejora* conjunto;
  Actuacion* actuacion;
};
// Links the objects as the action needs them: action to set, set to project, and administrative
// data to project. A test varies the cadastral references and the climate zone; the rest is fixed,
// and the expected values in the tests repeat it.
Edificio edificio(core::Value referencias, const char* zona = "D3") {
  auto* p = orm::make<Proyecto>();
  // The zone is kept in HE1 and comes out as "zonaClimatica" in the action's data.
  p->set(Proyecto::HE1, zona);
  p->set(Proyecto::provincia, "Valladolid");
  auto* admin = orm::make<model::DatosAdministrativos>();
  admin->set(model::DatosAdministrativos::nombre, "Edificio Sol");
  admin->set(model::DatosAdministrativos::direccion, "Calle Real 3");
  // Moved from, so `referencias` must not be read after this line.
  admin->set(model::DatosAdministrativos::listadoReferenciasCatastrales, std::move(referencias));
  admin->set(model::DatosAdministrativos::proyecto, p);
  auto* c = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Envolvente")});
  c->set(ConjuntoMedidaMejora::proyecto, p);
  auto* a = orm::make<Actuacion>({orm::arg(Actuacion::conjunto, c)});
  return {p, c, a};
}

TEST_F(FichasTest, BuildingDataOfTheAction) {
  // Two references, to show that the first one alone goes into the data.
  const Edificio e = edificio(core::Value::makeList({"A", "B"}));
  // The end date comes out under the key "fecha", with midnight as its time because a date has
  // none; there is no "fechaFin" key.
  e.actuacion->set(Actuacion::fechaFin, core::Date::make(2025, 3, 1));
  const core::Value d = e.actuacion->get_dict_datos();
  EXPECT_EQ(d.dict().at("nombre"), core::Value("Edificio Sol"));
  EXPECT_EQ(d.dict().at("referenciaCatastral"), core::Value("A"));
  EXPECT_EQ(d.dict().at("direccion"), core::Value("Calle Real 3"));
  EXPECT_EQ(d.dict().at("provincia"), core::Value("Valladolid"));
  // The building is given no coordinates, so these are the values the data carries by itself.
  EXPECT_EQ(d.dict().at("utmX"), core::Value(1));
  EXPECT_EQ(d.dict().at("utmY"), core::Value(1));
  EXPECT_EQ(d.dict().at("utmUso"), core::Value(30));
  EXPECT_EQ(d.dict().at("zonaClimatica"), core::Value("D3"));
  EXPECT_EQ(d.dict().at("fecha"), core::Value("2025-03-01 00:00:00"));
  EXPECT_FALSE(d.dict().contains("fechaFin"));
  // An unset date is the action's creation time.
  EXPECT_THAT(d.dict().at("fechaInicio").text(), ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
  // Compared with the moment the action stored, not with the clock, so a second that passes
  // meanwhile does not matter.
  EXPECT_EQ(d.dict().at("fechaInicio").text(), e.actuacion->at(Actuacion::momentoCreacion));

  // With an empty list there is no first reference to take, and the whole dictionary is refused
  // instead of going out without it.
  const Edificio sin = edificio(core::Value::makeList());
  EXPECT_THROW(sin.actuacion->get_dict_datos(), core::UserDataError);
}

TEST_F(FichasTest, JsonTextIsIndentedAscii) {
  // Four blanks for each level, and no line break after the closing brace.
  EXPECT_EQ(caes::textoJson(core::Value::makeDict({{"codigo", "RES010"}})), "{\n    \"codigo\": \"RES010\"\n}");
  EXPECT_EQ(caes::textoJson(core::Value::makeDict({{"a", 1}, {"b", "Dirección"}})),
            "{\n    \"a\": 1,\n    \"b\": \"Direcci\\u00f3n\"\n}");
}

TEST_F(FichasTest, OwnerAndRepresentative) {
  const Edificio e = edificio(core::Value::makeList({"A"}));
  auto* owner = orm::make<caes::PropietarioAhorro>({orm::arg(caes::PropietarioAhorro::proyecto, e.proyecto),
                                                     orm::arg(caes::PropietarioAhorro::direccion, "Calle Real 3"),
                                                     orm::arg(caes::PropietarioAhorro::codigoPostal, "47001"),
                                                     orm::arg(caes::PropietarioAhorro::localidad, ""),
                                                     orm::arg(caes::PropietarioAhorro::provincia, "Valladolid"),
                                                     orm::arg(caes::PropietarioAhorro::Iban, "ES00")});
  // The project's side of the link gives one owner, not a list.
  EXPECT_EQ(e.proyecto->related(Proyecto::propietarioAhorro), owner);
  // The empty town is not left out: its comma stays, and two blanks come before the province.
  EXPECT_EQ(owner->get(caes::PropietarioAhorro::direccionCompleta), "Calle Real 3, 47001,  (Valladolid)");
  const core::Value d = owner->get_dict_datos();
  std::vector<std::string> claves;
  // Collected in the dictionary's own order, which the next check compares along with the names.
  for (const auto& [k, v] : d.dict()) claves.push_back(k.text());
  EXPECT_THAT(claves, ElementsAre("nombreYApellidos", "nif", "direccion", "telefono", "email"));
  // The account number was set above but must not reach the owner's data.
  EXPECT_EQ(caes::textoJson(d).find("ES00"), std::string::npos);

  struct Caso {
    const char* campo;
    core::Value valor;
    std::vector<std::string> propietario, representante;
  };
  // The lengths sit on each side of the limits: 9 and 10 characters for the tax number, and 201
  // and 251 for the email, which the owner limits to 200 and the representative to 250. So 201
  // fails for the owner alone.
  const Caso casos[] = {
      {"nif", "123456789", {}, {}},
      {"nif", "1234567890", {"El campo no puede tener más de 9 caracteres"}, {}},
      {"email", std::string(201, 'a'), {"El campo no puede tener más de 200 caracteres"}, {}},
      {"email", std::string(251, 'a'), {"El campo no puede tener más de 200 caracteres"},
       {"El campo no puede tener más de 250 caracteres"}},
      {"provincia", "", {"El campo es obligatorio"}, {}},
  };
  for (const Caso& c : casos) {
    // The trace gives the value's length, as the two long emails would differ only in that.
    SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.valor.text().size()));
    // The object is made even with a bad value; the errors are worked out when asked for.
    auto* p = orm::make<caes::PropietarioAhorro>({{c.campo, c.valor}});
    EXPECT_EQ(p->getErroresDelDescriptor(c.campo), c.propietario);
    // The representative is not asked about the province, so that row's empty list for it is not
    // compared.
    if (std::string_view(c.campo) == "provincia") continue;
    auto* r = orm::make<caes::RepresentanteAhorro>({{c.campo, c.valor}});
    EXPECT_EQ(r->getErroresDelDescriptor(c.campo), c.representante);
  }
  auto* vacio = orm::make<caes::PropietarioAhorro>();
  const orm::ErrorDict errores = vacio->getDiccErrores();
  // An owner with nothing filled in reports ten fields, while an empty representative reports
  // none.
  EXPECT_EQ(errores.size(), 10u);
  // The province carries its own label.
  EXPECT_EQ(errores.at("provincia").verbose_name, "Provincia");
  EXPECT_TRUE(orm::make<caes::RepresentanteAhorro>()->getDiccErrores().empty());

  auto* rep = orm::make<caes::RepresentanteAhorro>({orm::arg(caes::RepresentanteAhorro::propietarioAhorro, owner),
                                                     orm::arg(caes::RepresentanteAhorro::direccion, "Plaza 1")});
  // Making the representative is enough to fill the owner's side of the link.
  EXPECT_EQ(owner->related(caes::PropietarioAhorro::representante), rep);
  EXPECT_EQ(rep->get_dict_datos().dict().at("direccion"), core::Value("Plaza 1"));
  rep->delete_();
  // After the deletion the owner must give null and not the old pointer; `rep` itself is not used
  // again.
  EXPECT_EQ(owner->related(caes::PropietarioAhorro::representante), nullptr);
}

TEST_F(FichasTest, GFollowsTheBaseProjectZone) {
  const Edificio frio = edificio(core::Value::makeList({"A"}), "E1");
  const Edificio templado = edificio(core::Value::makeList({"A"}), "alpha3");
  Ficha* f = ficha(caes::Ficha_Res010_envolvente_reformaMas25::classInfo());
  // Without an action there is no project to take a zone from, and the read throws instead of
  // falling back on a default.
  EXPECT_THROW((void)f->get(Ficha::G), core::UserDataError);
  f->set(Ficha::actuacion, frio.actuacion);
  // Kept before the sheet moves to the other action, because a later read gives the value for the
  // new zone.
  const double gFrio = f->get(Ficha::G);
  f->set(Ficha::actuacion, templado.actuacion);
  // Checks the order of the two values, E1 above alpha3, and not their figures.
  EXPECT_GT(gFrio, f->get(Ficha::G));
}

}  // namespace
}  // namespace modeltest
