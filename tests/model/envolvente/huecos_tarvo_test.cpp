// Openings and the host: the host opening objects both ways, their solar-protection lists, copies
// as known windows and the conversion of estimated openings.
#include "tarvo/standin/huecos_tarvo.hpp"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/mensaje.hpp"
#include "core/pickle.hpp"
#include "error_esperado.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/irradiacion_julio.hpp"

namespace modeltest {
namespace {

using H = model::Hueco;
using K = model::Hueco;

// Host texts are bytes in code page 1252, so every expected host text goes through here. «Sin
// patrón» takes one byte for its ó in that code page, where UTF-8 takes two, so the plain literal
// would not have the same bytes.
Value b(const char* s) { return Value::bytes(core::encodeCp1252(s)); }

// Each test starts from one project with a south wall and a roof. The builders hang openings and
// protections from them through the model's own links, and the tests follow those links back. The
// pointers are plain ones that the fixture never frees.
class HuecosTarvoTest : public ModelTest {
 protected:
  // The base set-up runs first, before any record is made. The project comes before the elements
  // because elemento() passes proyecto_ to each one it builds. The zone "D3" is what the July
  // irradiation of an opening is later compared against.
  void SetUp() override {
    ModelTest::SetUp();
    proyecto_ = orm::make<model::Proyecto>();
    proyecto_->set(model::Proyecto::HE1, "D3");
    fachada_ = elemento<model::FachadaExteriorConocida>("Fachada Sur", "Sur");
    // The roof has an empty orientation of its own, yet the tests expect its openings to go out,
    // and to be accepted back, as facing "Techo".
    cubierta_ = elemento<model::CubiertaExteriorConocida>("Cubierta", "");
  }
  template <class T>
  orm::Model* elemento(const char* nombre, const char* orientacion) {
    // Project and name go in at construction and the orientation is set afterwards. A name already
    // in use is accepted: several tests make a second "Fachada Sur" this way to get a lookup that
    // finds two.
    auto* e =
        orm::make<T>({orm::arg(model::Cerramiento::proyecto, proyecto_), orm::arg(model::Cerramiento::nombre, nombre)});
    e->set(model::Cerramiento::orientacion, orientacion);
    return e;
  }
  // Arguments shared by the three modes of opening. The area is not among them: it comes from
  // length and height, here 1.5 x 1.2 = 1.8. A test that needs another area changes the measures,
  // or clears the height and sets the area.
  Kwargs comunes(orm::Model* cerramiento, const char* nombre = "Ventana") {
    return {orm::arg(H::proyecto, proyecto_), orm::arg(H::cerramiento, cerramiento),
            orm::arg(H::nombre, nombre),      orm::arg(H::longitud, 1.5),
            orm::arg(H::altura, 1.2),         orm::arg(H::porcMarco, 25.0),
            orm::arg(H::permeabilidad, 9.0),  orm::arg(H::absortividad, 0.6)};
  }
  // A window with typed thermal values. With the frame at 25 % its U is 2.0 x 0.75 + 3.2 x 0.25 =
  // 1.5 + 0.8 = 2.3, which is what the host object must show too.
  model::Hueco* conocido(orm::Model* cerramiento, const char* nombre = "Ventana") {
    Kwargs kw = comunes(cerramiento, nombre);
    kw.push_back(orm::arg(K::UvidrioConocido, 2.0));
    kw.push_back(orm::arg(K::GvidrioConocido, 0.6));
    kw.push_back(orm::arg(K::UmarcoConocido, 3.2));
    return orm::make<model::HuecoConocido>(kw);
  }
  // An opening that names its glass and frame instead of giving their values. The numbers are
  // worked out from those names: the PVC frame is expected to reach the host with a U of 2.2.
  model::Hueco* estimado(orm::Model* cerramiento, const char* nombre = "Ventana") {
    Kwargs kw = comunes(cerramiento, nombre);
    kw.push_back(orm::arg(model::Hueco::tipoVidrio, "Doble bajo emisivo"));
    kw.push_back(orm::arg(model::Hueco::tipoMarco, "PVC"));
    return orm::make<model::HuecoEstimado>(kw);
  }
  // A door is an estimated opening that is all frame. The 25 % that comunes() put in the arguments
  // is replaced by 100 once the record exists, and no glass type is given, so its glass counts as
  // 0.0.
  model::Hueco* puerta(orm::Model* cerramiento) {
    Kwargs kw = comunes(cerramiento, "Puerta");
    kw.push_back(orm::arg(model::Hueco::tipoMarco, "Madera"));
    auto* p = orm::make<model::PuertaEstimada>(kw);
    p->set(H::porcMarco, 100.0);
    return p;
  }
  // Makes a protection of kind T and ties it to the opening. The link is what makes the opening
  // find it through related(). The values stay as the class leaves them, so a test that exports
  // the protection sets those it depends on first.
  template <class T>
  model::Proteccion* proteccion(model::Hueco* hueco, const decltype(model::Proteccion::hueco)& link) {
    model::Proteccion* p = orm::make<T>();
    p->set(link, hueco);
    return p;
  }

  // Filled by SetUp. The test framework builds a new fixture object for each test, so nothing
  // carries over from one test to the next through these.
  model::Proyecto* proyecto_ = nullptr;
  orm::Model* fachada_ = nullptr;
  orm::Model* cubierta_ = nullptr;
};

// Uses the free export function, which makes a host object on every call, unlike the member
// function of the same name, which can reuse the one recorded in the opening.
TEST_F(HuecosTarvoTest, ANewHostObjectTakesTheOpeningsValuesInTheHostsForms) {
  HostFalso& host = instalarHostFalso();
  // `creado` is the first line the host must log for the export, the class of the object it was
  // asked to make. `datos` lists just the attributes that matter to the row, so an attribute
  // missing from it is not checked.
  struct Row {
    const char* que;
    model::Hueco* hueco;
    const char* creado;
    std::vector<std::pair<const char*, Value>> datos;
  };
  auto* ventana = conocido(fachada_);
  // 2.5 x 5.0 gives an area of 12.5, which must go out as "12.50" with two decimals, while the
  // length and the height keep the short forms "2.5" and "5.0".
  ventana->set(H::longitud, 2.5);
  ventana->set(H::altura, 5.0);
  auto* lucernario = estimado(cubierta_, "Lucernario");
  // Without a height the area cannot come from length times height, so it is given directly. The
  // null height must reach the host as an empty text and the area of 1.0 as "1.00".
  lucernario->set(H::altura, Value());
  lucernario->set(H::superficie, 1.0);
  // The expected types matter as much as the values: typed numbers travel as texts, flags as
  // booleans, and the summer corrector and the thermal results as real numbers.
  const Row rows[] = {
      {"a known window",
       ventana,
       "HuecoConocidas",
       {{"__tipo__", b("HuecoConocidas")},
        {"descripcion", b("Ventana")},
        {"tipo", b("Hueco")},
        {"superficie", b("12.50")},
        {"longitud", b("2.5")},
        {"altura", b("5.0")},
        {"multiplicador", b("1.0")},
        {"porcMarco", b("25.0")},
        {"permeabilidadChoice", b("Valor conocido")},
        {"permeabilidadValor", b("9.0")},
        {"absortividadValor", b("0.6")},
        {"patronSombras", b("Sin patrón")},
        {"subgrupo", b("Edificio Objeto")},
        {"cerramientoAsociado", b("Fachada Sur")},
        {"orientacion", b("Sur")},
        {"dobleVentana", false},
        {"tieneProteccionSolar", false},
        {"correctorFSVerano", 1.0},
        {"UvidrioConocido", b("2.0")},
        {"GvidrioConocido", b("0.6")},
        {"UmarcoConocido", b("3.2")},
        // The host object's own thermal values, from its typed texts.
        {"Uhueco", 2.0 * 0.75 + 3.2 * 0.25}}},
      {"an estimated skylight without height",
       lucernario,
       "HuecoEstimadas",
       {{"__tipo__", b("HuecoEstimadas")},
        {"tipo", b("Lucernario")},
        {"orientacion", b("Techo")},
        {"superficie", b("1.00")},
        {"altura", b("")},
        {"tipoVidrio", b("Doble bajo emisivo")},
        {"tipoMarco", b("PVC")},
        {"Umarco", 2.2}}},
      // The door's frame share as the host writes it, the text that reads it back as a door.
      {"an estimated door",
       puerta(fachada_),
       "HuecoEstimadas",
       {{"porcMarco", b("100")}, {"tipoVidrio", b("")}, {"tipoMarco", b("Madera")}, {"Uvidrio", 0.0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    // The log is emptied for each row, otherwise front() would still show the object made for the
    // first row.
    host.clearCalls();
    const core::ObjectPtr o = model::exportarAAplicacionTarvo(*row.hueco);
    EXPECT_EQ(host.calls().front(), row.creado);
    for (const auto& [nombre, valor] : row.datos) EXPECT_EQ(o->get(nombre), valor) << nombre;
    // A new object is not recorded: a second export makes another.
    EXPECT_NE(model::exportarAAplicacionTarvo(*row.hueco), o);
  }
}

// Exports through the member function, with one ExportacionHuecos shared by the three openings,
// all of which hold the same host object.
TEST_F(HuecosTarvoTest, OneHostObjectPerOpeningPerExport) {
  auto* original = estimado(fachada_, "Original");
  const core::ObjectPtr objeto = original->exportarAAplicacionTarvo();
  // The object is recorded by hand, so that the test decides which openings share it.
  original->set(H::datosOriginalTarvo, Value(objeto));
  // A copy keeps the source's host object.
  auto* copia = estimado(fachada_, "Copia");
  copia->set(H::datosOriginalTarvo, Value(objeto));
  // A known window holding an estimated-mode object gets an object of its own mode.
  auto* otroModo = conocido(fachada_, "Conocida");
  otroModo->set(H::datosOriginalTarvo, Value(objeto));

  // Keeps track of the host objects already given out in this export. Without it the copy, holding
  // the same object as the original, would be written over it and the host would be left with one
  // opening for two.
  model::ExportacionHuecos exportacion;
  // The order counts: the first opening to export takes the shared object. The copy comes second
  // and must get another, and the known window cannot use an object of the estimated class
  // whatever its turn.
  const core::ObjectPtr a = original->exportarAAplicacionTarvo(&exportacion);
  const core::ObjectPtr c = copia->exportarAAplicacionTarvo(&exportacion);
  const core::ObjectPtr k = otroModo->exportarAAplicacionTarvo(&exportacion);
  EXPECT_EQ(a, objeto);
  EXPECT_NE(c, objeto);
  EXPECT_EQ(objeto->get("descripcion"), b("Original"));
  EXPECT_EQ(c->get("descripcion"), b("Copia"));
  EXPECT_TRUE(tarvo::esHuecoTarvo(Value(k), tarvo::kHuecoConocidas));
  EXPECT_EQ(objeto->get("descripcion"), b("Original"));
}

// The opening reaches the host's opening functions only through the current host: each told to
// fail in turn makes the model's step fail with the host's error. A step still calling the
// stand-in's own function would not fail.
TEST_F(HuecosTarvoTest, OpeningStepsReachTheHostsOpeningFunctionsThroughTheCurrentHost) {
  HostFalso& host = instalarHostFalso();
  auto* estimada = estimado(fachada_, "Estimada");
  auto* conocida = conocido(fachada_, "Conocida");
  // The step is a closure, so building the table touches nothing in the host. It runs only once
  // the failure for its row has been armed.
  struct Row {
    const char* llamada;
    std::function<void()> paso;
  };
  const Row rows[] = {
      {"esHuecoTarvo", [&] { model::exportarAAplicacionTarvo(*estimada); }},
      {"datosHuecoNuevo", [&] { model::exportarAAplicacionTarvo(*estimada); }},
      {"proteccionesVaciasTarvo", [&] { model::exportarAAplicacionTarvo(*estimada); }},
      {"calculoPropiedadesTermicas", [&] { model::exportarAAplicacionTarvo(*conocida); }},
      {"irradiacionJulio", [&] { (void)conocida->get(H::Calculados::irradiacionSolarMesJulio); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.llamada);
    // Failures and log are both cleared for each row. A failure left armed from the row before
    // could stop the step earlier, and old log lines would hide whether this step reached the host
    // at all.
    host.clearFailures();
    host.clearCalls();
    host.failOn(row.llamada, "fallo dentro de Tarvo");
    EXPECT_TRUE(fallaCon(row.paso, core::ErrorKind::Internal, "fallo dentro de Tarvo"));
    // Must hold before back() is called, which is undefined on an empty list. The failing function
    // has to be the last line: nothing more is asked of the host once it has failed.
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls().back(), row.llamada);
  }
  // Not told to fail, they answer as the stand-in does and leave no line.
  host.clearFailures();
  host.clearCalls();
  // The opening is given neither zone nor orientation here: "D3" has to come from its project and
  // "Sur" from its wall for the two figures to agree.
  EXPECT_NEAR(conocida->get(H::Calculados::irradiacionSolarMesJulio), tarvo::irradiacionJulio("D3", "Sur"), 1e-12);
  EXPECT_TRUE(host.calls().empty());
}

// Writes an opening of each mode, reads the host object into an empty record of the same class and
// compares the two.
TEST_F(HuecosTarvoTest, EveryModeRoundTripsThroughItsHostObject) {
  auto* patron = orm::make<model::PatronSombra>();
  // The host object carries the pattern as a name only. The pattern has to belong to the same
  // project, since reading looks for that name there and would otherwise leave the opening without
  // one.
  patron->set(model::PatronSombra::nombre, "Patrón 1");
  patron->set(model::PatronSombra::proyecto, proyecto_);
  // `propios` holds the fields that only this mode fills; the fields common to the three modes are
  // in `comunes` below. A new field that travels to the host belongs in one of the two lists, or a
  // loss on the way goes unseen.
  struct Row {
    const char* cls;
    model::Hueco* hueco;
    std::vector<const orm::Handle*> propios;
  };
  auto* ventana = conocido(fachada_);
  ventana->set(H::patronSombra, patron);
  ventana->set(H::tieneDobleVentana, true);
  // Frame types the host holds in its code page come back as the same texts.
  model::Hueco* estimada = estimado(cubierta_);
  estimada->set(model::Hueco::tipoMarco, "Metálico con RPT");
  model::Hueco* conMarco = puerta(fachada_);
  conMarco->set(model::Hueco::tipoMarco, "Metálico sin RPT");
  const Row rows[] = {
      {"HuecoConocido", ventana, {&K::UvidrioConocido, &K::GvidrioConocido, &K::UmarcoConocido}},
      {"HuecoEstimado", estimada, {&model::Hueco::tipoVidrio, &model::Hueco::tipoMarco}},
      {"PuertaEstimada", conMarco, {&model::Hueco::tipoMarco}},
  };
  const orm::Handle* const comunes[] = {&H::nombre,       &H::cerramiento,   &H::superficie,       &H::longitud,
                                        &H::altura,       &H::multiplicador, &H::porcMarco,        &H::permeabilidad,
                                        &H::absortividad, &H::patronSombra,  &H::tieneDobleVentana};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    const core::ObjectPtr o = model::exportarAAplicacionTarvo(*row.hueco);
    // The class is chosen by name, so construct() returns a general record. The cast is valid
    // because the three classes named in the table are openings. Only the project is given,
    // because the lookups need it; every other value compared has to come from the host object.
    auto* leido = static_cast<model::Hueco*>(modelClass(row.cls).construct({orm::arg(H::proyecto, proyecto_)}));
    leido->importarDeTarvo(Value(o));
    // Reading also records the object in the opening, which is what lets a later import without an
    // argument read it again.
    EXPECT_EQ(leido->value(H::datosOriginalTarvo), Value(o));
    // The shared fields are compared by their texts, which also gives null values and links to
    // other records a form that can be compared and printed.
    for (const orm::Handle* h : comunes)
      EXPECT_EQ(core::toText(leido->value(*h)), core::toText(row.hueco->value(*h))) << h->name();
    for (const orm::Handle* h : row.propios) EXPECT_EQ(leido->value(*h), row.hueco->value(*h)) << h->name();
    // A result worked out from several of the fields just read, so it shows that they also fit
    // together. The comparison allows for the last bits of a double.
    EXPECT_DOUBLE_EQ(leido->Uhueco(), row.hueco->Uhueco());
  }
}

// Covers both lookups by name, for the element and for the shadow pattern. The same host object is
// edited in place and read repeatedly by one opening.
TEST_F(HuecosTarvoTest, ImportFindsElementAndPatternWithinTheOpeningsProject) {
  auto* patron = orm::make<model::PatronSombra>();
  patron->set(model::PatronSombra::nombre, "Patrón 1");
  patron->set(model::PatronSombra::proyecto, proyecto_);
  const core::ObjectPtr o = model::exportarAAplicacionTarvo(*conocido(fachada_));
  auto* leido = orm::make<model::HuecoConocido>({orm::arg(H::proyecto, proyecto_)});
  leido->importarDeTarvo(Value(o));
  EXPECT_EQ(leido->parent(H::cerramiento), fachada_);

  // The last two pointers are what the opening must hold after the read, null where the link must
  // end up unset.
  struct Row {
    const char* que;
    const char* cerramientoAsociado;
    const char* orientacion;  // the element's, which the opening faces too
    const char* patronSombras;
    orm::Model* cerramiento;
    orm::Model* patron;
  };
  // The pattern is set before the first row so that the row can tell "keep" from "clear". The rows
  // then build on each other: the last one starts with the roof and the pattern in place, and both
  // have to go.
  leido->set(H::patronSombra, patron);
  const Row rows[] = {
      {"no pattern keeps the one it has", "Fachada Sur", "Sur", "Sin patrón", fachada_, patron},
      {"a pattern of the project", "Cubierta", "Techo", "Patrón 1", cubierta_, patron},
      {"names found nowhere leave both unset", "Fachada Norte", "Norte", "Patrón 2", nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    o->set("cerramientoAsociado", b(row.cerramientoAsociado));
    o->set("orientacion", b(row.orientacion));
    o->set("patronSombras", b(row.patronSombras));
    // No argument: the recorded object is read again.
    leido->importarDeTarvo();
    EXPECT_EQ(leido->parent(H::cerramiento), row.cerramiento);
    EXPECT_EQ(leido->parent(H::patronSombra), row.patron);
  }
  // Two elements of one name in the project: the lookup cannot choose.
  elemento<model::FachadaExteriorConocida>("Fachada Sur", "Sur");
  // The second wall of this name is added only after the loop, because the first row needs
  // "Fachada Sur" to be unique. An ambiguous name is an error, unlike an unknown one, which just
  // leaves the link unset.
  o->set("cerramientoAsociado", b("Fachada Sur"));
  EXPECT_TRUE(
      fallaCon([&] { leido->importarDeTarvo(); }, core::ErrorKind::UserData, "Se han encontrado múltiples objetos"));
  // This opening has no recorded object to fall back on, and a list is not a host opening. The
  // error names the opening by its own name, as there is no record to take one from.
  auto* sinObjeto = orm::make<model::HuecoConocido>({orm::arg(H::nombre, "Suelto")});
  EXPECT_TRUE(fallaCon([&] { sinObjeto->importarDeTarvo(Value::makeList()); }, core::ErrorKind::File,
                       "El hueco «Suelto» no tiene un hueco de Tarvo del que leer"));
}

// An opening faces where its element faces: the host's record of it holding another orientation is
// refused by name, and the opening stays as it was. The host's measures and rating read the
// record's own orientation, the add-on its element's.
TEST_F(HuecosTarvoTest, AnOpeningWhoseRecordFacesOtherwiseThanItsElementIsRefused) {
  // "Sud" is not an orientation of the host. The wall is made up front so that the last case can
  // find it by name.
  orm::Model* invalida = elemento<model::FachadaExteriorConocida>("Fachada Sud", "Sud");
  const core::ObjectPtr o = model::exportarAAplicacionTarvo(*conocido(fachada_));
  auto* leido = orm::make<model::HuecoConocido>({orm::arg(H::proyecto, proyecto_)});
  leido->importarDeTarvo(Value(o));
  // The three gaps take, in order, the opening's orientation, the element's name and the element's
  // orientation. The opening's name is fixed in the text because every case reads the same record,
  // whose name is "Ventana".
  const std::string refusal =
      "El hueco «Ventana» tiene la orientación %s y su cerramiento «%s» la orientación %s: un hueco mira hacia donde "
      "mira su cerramiento. Dé al hueco la orientación de su cerramiento, o asócielo al cerramiento hacia el que mira";
  const auto rechazo = [&](const char* propia, const char* cerramiento, const char* suya) {
    return core::Mensaje(refusal, {propia, cerramiento, suya}).texto();
  };
  // `mensaje` chooses the branch: empty means the read must succeed and leave `cerramiento` as the
  // element, a text means it must be refused with exactly those words.
  struct Caso {
    const char* que;
    const char* cerramientoAsociado;
    std::optional<const char*> orientacion;  // none: the record holds none
    orm::Model* cerramiento;                 // the opening's element once read; null when refused
    std::string mensaje;                     // the refusal; empty when it reads
  } casos[] = {
      {"facing as its wall", "Fachada Sur", "Sur", fachada_, ""},
      {"facing otherwise than its wall", "Fachada Sur", "Este", nullptr, rechazo("Este", "Fachada Sur", "Sur")},
      {"a skylight", "Cubierta", "Techo", cubierta_, ""},
      {"a skylight facing south", "Cubierta", "Sur", nullptr, rechazo("Sur", "Cubierta", "Techo")},
      {"a record without an orientation", "Fachada Sur", std::nullopt, fachada_, ""},
      {"an empty orientation", "Fachada Sur", "", fachada_, ""},
      // The wall's own orientation is no name of the host's: its own fault, told with the wall.
      {"a wall of an orientation the host has not", "Fachada Sud", "Sur", invalida, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    // Puts the opening back on the south wall before each case. The refused cases need a known
    // element to be left with, and the roof cases show a real change when they read.
    leido->set(H::cerramiento, fachada_);
    o->set("cerramientoAsociado", b(caso.cerramientoAsociado));
    // The attribute is removed altogether, not emptied: a record without an orientation and one
    // with an empty text are two separate cases. It is put back only when the case has a value for
    // it.
    std::erase_if(o->attributes(), [](const auto& a) { return a.first == tarvo::atributosHueco::kOrientacion; });
    if (caso.orientacion) o->set(tarvo::atributosHueco::kOrientacion, b(*caso.orientacion));
    if (caso.mensaje.empty()) {
      leido->importarDeTarvo();
      EXPECT_EQ(leido->parent(H::cerramiento), caso.cerramiento);
    } else {
      EXPECT_TRUE(fallaCon([&] { leido->importarDeTarvo(); }, core::ErrorKind::UserData, caso.mensaje));
      EXPECT_EQ(leido->parent(H::cerramiento), fachada_) << "the opening as it was";
    }
  }
}

// Reads lists built by hand, to fix which kinds of protection come out of them and how many
// problems are reported.
TEST_F(HuecosTarvoTest, ProtectionListImportCases) {
  // `posiciones` are written over the host's empty list, which is then cut to `largo`. The three
  // awning values are null when no awning must appear.
  struct Row {
    const char* que;
    std::vector<std::pair<std::size_t, Value>> posiciones;
    std::size_t largo;
    Value tipoToldo, tejido, angulo;  // of the awning, null when none
    bool hayLamas;
    std::size_t problemas;
  };
  const Value vacio = b("");
  // Positions used: 6 holds the horizontal slats and 19 their flag. 8 to 10 hold angle, opaque and
  // translucent for awning type A, 11 to 13 the same for type B, and 21 is the awning flag. 23 is
  // the flag of the other corrector, whose values are at 24. So "15" at 8 and "20" at 11, each
  // with a fabric flag, read as type B at 20.0.
  const Row rows[] = {
      {"awning of type A, type B empty", {{8, b("15")}, {9, true}, {21, true}}, 25, "A", "opaco", 15.0, false, 0},
      {"both triplets: type B wins",
       {{8, b("15")}, {9, true}, {11, b("20")}, {13, true}, {21, true}},
       25,
       "B",
       "translúcido",
       20.0,
       false,
       0},
      {"both fabric flags: opaque",
       {{11, b("20")}, {12, true}, {13, true}, {21, true}},
       25,
       "B",
       "opaco",
       20.0,
       false,
       0},
      {"no fabric flag: no awning", {{8, b("15")}, {21, true}}, 25, Value(), Value(), Value(), false, 1},
      {"slats flagged on an empty list", {{6, Value::makeList()}, {19, true}}, 25, Value(), Value(), Value(), false, 1},
      {"slats with whole numbers",
       {{6, Value::makeList({b("30"), 0, 0})}, {19, true}},
       25,
       Value(),
       Value(),
       Value(),
       true,
       0},
      {"24 positions: the other corrector cannot be read", {{23, true}}, 24, Value(), Value(), Value(), false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    Value lista = tarvo::proteccionesVaciasTarvo();
    // The values go in before the list is cut, while all the positions exist. In the 24-position
    // row this leaves the flag at 23 standing and takes away the values at 24 that it announces.
    for (const auto& [i, v] : row.posiciones) lista.list()[i] = v;
    lista.list().resize(row.largo);
    // A new window for each row, because reading never removes a protection and one from an
    // earlier row would still be there.
    auto* ventana = conocido(fachada_);
    std::vector<std::string> problemas;
    // With a list to write to, a step that fails adds a text to it and the reading goes on, so the
    // rows can count the faults instead of expecting an error.
    ventana->importarDeTarvoElementosProteccionSolar(lista, &problemas);
    EXPECT_EQ(problemas.size(), row.problemas);
    orm::Model* toldo = ventana->related(H::toldo);
    // Where there is no awning both sides are null, so one comparison serves for the rows with an
    // awning and for those without.
    EXPECT_EQ(toldo ? toldo->value(model::Proteccion::tipo) : Value(), row.tipoToldo);
    EXPECT_EQ(toldo ? toldo->value(model::Proteccion::tipoTejido) : Value(), row.tejido);
    EXPECT_EQ(toldo ? toldo->value(model::Proteccion::angulo) : Value(), row.angulo);
    EXPECT_EQ(ventana->related(H::lamasHorizontales) != nullptr, row.hayLamas);
    // Holds for every row, also for the one that raises the flag at 23: a corrector that cannot be
    // read must not leave an empty protection behind.
    EXPECT_EQ(ventana->related(H::otroElementoControlSolar), nullptr);
  }
  // An overhang already there keeps its identity and takes the new values; an unset flag never
  // removes a protection.
  auto* ventana = conocido(fachada_);
  auto* voladizo = proteccion<model::Voladizo>(ventana, model::Proteccion::hueco);
  auto* toldo = proteccion<model::Toldo>(ventana, model::Proteccion::hueco);
  Value lista = tarvo::proteccionesVaciasTarvo();
  lista.list()[0] = b("1200");
  lista.list()[1] = b("0.2");
  lista.list()[2] = b("1.5");
  lista.list()[17] = true;
  ventana->importarDeTarvoElementosProteccionSolar(lista);
  EXPECT_EQ(ventana->related(H::voladizo), voladizo);
  EXPECT_EQ(voladizo->value(model::Proteccion::longitud), Value(1200.0));
  EXPECT_EQ(ventana->related(H::toldo), toldo);
}

// A host object that cannot be read leaves the opening as a good read left it: its members, the
// object it keeps, its element and pattern, the protections it holds (as they were, none added).
TEST_F(HuecosTarvoTest, ADamagedObjectLeavesTheOpeningAndItsProtectionsAsTheyWere) {
  // The overhang gets valid values so that it is written to the good object. The opening under
  // test then owns an overhang made by reading, not by the fixture.
  auto* ventana = conocido(fachada_);
  auto* v = proteccion<model::Voladizo>(ventana, model::Proteccion::hueco);
  v->set(model::Proteccion::longitud, 0.8);
  v->set(model::Proteccion::distancia, 0.2);
  v->set(model::Proteccion::altura, 1.2);
  const core::ObjectPtr bueno = model::exportarAAplicacionTarvo(*ventana);
  auto* leido = static_cast<model::Hueco*>(orm::make<model::HuecoConocido>({orm::arg(H::proyecto, proyecto_)}));
  leido->importarDeTarvo(Value(bueno));
  model::Proteccion* voladizo = leido->proteccion(model::kTipoVoladizo);
  ASSERT_NE(voladizo, nullptr);
  // Snapshots of the full state of the opening and its overhang, taken after the good read. Each
  // damaged read is held against them, so no single field has to be named.
  const std::string antes = nvtest::estadoCompleto(*leido);
  const std::string voladizoAntes = nvtest::estadoCompleto(*voladizo);
  // Counts the protections of every kind in the store, not just those linked to this opening. A
  // record made by a half-finished read and then left without a link would be missed by the
  // opening's own accessors but not by this total.
  auto cuantasProtecciones = [] {
    std::size_t n = 0;
    for (const model::TipoProteccion* t : model::tiposProteccion()) n += t->clase().objects().all()->size();
    return n;
  };
  const std::size_t protecciones = cuantasProtecciones();

  // A list whose overhang has other values and which adds slats: both are read before the fault.
  Value lista = core::deepCopy(bueno->get("elementosProteccionSolar"));
  // 2.5 replaces the 0.8 the overhang holds, and the slats are a kind the opening does not have,
  // so both an early update and an early creation would be noticed. The list is a deep copy
  // because the opening still records the good object.
  lista.list()[0] = b("2.5");
  lista.list()[6] = Value::makeList({b("30"), b("0.5"), b("0.5")});
  lista.list()[19] = true;
  struct Row {
    const char* que;
    std::vector<std::pair<const char*, Value>> datos;
  };
  const Row rows[] = {
      {"'abc' as the permeability", {{"permeabilidadValor", b("abc")}}},
      {"'tres' as the frame share", {{"porcMarco", b("tres")}}},
      {"a list as the absorptivity", {{"absortividadValor", Value::makeList()}}},
      {"'1,2,3' as the frame's U", {{"UmarcoConocido", b("1,2,3")}}},
      {"a protection list of ten positions", {{"elementosProteccionSolar", Value::makeList(core::List(10, b("")))}}},
      {"a protection list that is a text", {{"elementosProteccionSolar", b("Voladizo")}}},
      {"an element two of the project bear", {{"cerramientoAsociado", b("Fachada Sur")}}},
  };
  // Added only now: with two walls of this name in the project, the good read above could not have
  // found its element.
  elemento<model::FachadaExteriorConocida>("Fachada Sur", "Sur");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    // Each row damages its own deep copy, so the good object, and with it the state recorded in
    // the opening, stays untouched.
    Value malo = core::deepCopy(Value(bueno));
    malo.object().set("tieneProteccionSolar", true);
    malo.object().set("elementosProteccionSolar", lista);
    malo.object().set("cerramientoAsociado", b("Cubierta"));
    malo.object().set("descripcion", b("Otra ventana"));
    // The row's values go in last because two rows replace the protection list and one the element
    // name, both set just above.
    for (const auto& [nombre, valor] : row.datos) malo.object().set(nombre, valor);
    EXPECT_THROW(leido->importarDeTarvo(malo), core::Error);
    EXPECT_EQ(nvtest::estadoCompleto(*leido), antes);
    // Compares the pointer as well as the contents: deleting the overhang and making an equal one
    // would also be a change.
    EXPECT_EQ(leido->proteccion(model::kTipoVoladizo), voladizo);
    EXPECT_EQ(nvtest::estadoCompleto(*voladizo), voladizoAntes);
    EXPECT_EQ(leido->proteccion(model::kTipoLamasHorizontales), nullptr);
    EXPECT_EQ(cuantasProtecciones(), protecciones);
  }
}

// Edits the texts of an exported object to the decimal comma and reads them back as numbers.
TEST_F(HuecosTarvoTest, HostNumberTextsTakeADecimalComma) {
  const core::ObjectPtr o = model::exportarAAplicacionTarvo(*conocido(fachada_));
  o->set("porcMarco", b("30,5"));
  o->set("permeabilidadValor", b("12,5"));
  o->set("UvidrioConocido", b("1,6"));
  o->set("longitud", b("1,25"));
  auto* leido = orm::make<model::HuecoConocido>({orm::arg(H::proyecto, proyecto_)});
  leido->importarDeTarvo(Value(o));
  EXPECT_EQ(leido->value(H::porcMarco), Value(30.5));
  EXPECT_EQ(leido->value(H::permeabilidad), Value(12.5));
  EXPECT_EQ(leido->value(K::UvidrioConocido), Value(1.6));
  // The object still carries the area written for the old length, 1.5 x 1.2 as "1.80". The opening
  // must show 1.25 x 1.2 = 1.5 instead, so the measures prevail over the area text.
  EXPECT_DOUBLE_EQ(leido->at(H::superficie), 1.25 * 1.2);

  o->set("GvidrioConocido", b("alto"));
  EXPECT_TRUE(fallaCon([&] { leido->importarDeTarvo(Value(o)); }, core::ErrorKind::UserData,
                       "El dato «Factor solar del vidrio» del hueco «Ventana» no es un número: 'alto'"));
  // An empty glass text is an opening without glass.
  o->set("UvidrioConocido", b(""));
  // Also replaces the "alto" set above, which would make the next read fail again.
  o->set("GvidrioConocido", b(""));
  // A null argument reads the recorded object. The opening holds the object itself, not a copy, so
  // the texts changed after the first read are seen.
  leido->importarDeTarvo(Value());
  EXPECT_EQ(leido->value(K::GvidrioConocido), Value(0.0));
}

TEST_F(HuecosTarvoTest, EveryProtectionKindRoundTripsThroughTheHostList) {
  auto* ventana = conocido(fachada_);
  auto* v = proteccion<model::Voladizo>(ventana, model::Proteccion::hueco);
  v->set(model::Proteccion::longitud, 0.8);
  v->set(model::Proteccion::distancia, 0.2);
  v->set(model::Proteccion::altura, 1.2);
  auto* r = proteccion<model::Retranqueo>(ventana, model::Proteccion::hueco);
  r->set(model::Proteccion::altura, 1.2);
  r->set(model::Proteccion::anchura, 1.5);
  r->set(model::Proteccion::profundidad, 0.15);
  auto* lh = proteccion<model::LamasHorizontales>(ventana, model::Proteccion::hueco);
  // Transmissivity and reflectivity are left alone on purpose: the list must carry the class's own
  // values for them, expected below as "0.5" each.
  lh->set(model::Proteccion::angulo, 30.0);
  auto* lv = proteccion<model::LamasVerticales>(ventana, model::Proteccion::hueco);
  lv->set(model::Proteccion::angulo, 90.0);
  lv->set(model::Proteccion::transmisividad, 0.1);
  lv->set(model::Proteccion::reflectividad, 0.2);
  auto* t = proteccion<model::Toldo>(ventana, model::Proteccion::hueco);
  // Type B sends the awning to positions 11 to 13, and position 8, the angle of type A, must stay
  // empty. The next test covers type A.
  t->set(model::Proteccion::tipo, "B");
  t->set(model::Proteccion::tipoTejido, "translúcido");
  t->set(model::Proteccion::angulo, 45.0);
  auto* l = proteccion<model::Lucernario>(ventana, model::Proteccion::hueco);
  l->set(model::Proteccion::altura, 2.0);
  l->set(model::Proteccion::anchura, 1.0);
  l->set(model::Proteccion::profundidad, 0.5);
  auto* o = proteccion<model::OtroElementoCorrectorSolar>(ventana, model::Proteccion::hueco);
  o->set(model::Proteccion::Dados::correctorFactorSolarInvierno, 0.5);
  o->set(model::Proteccion::Dados::correctorFactorSolarVerano, 0.85);

  std::vector<std::string> problemas;
  const Value lista = ventana->exportarAAplicacionTarvoElementosProteccionSolar(&problemas);
  EXPECT_EQ(problemas, std::vector<std::string>{});
  const core::List& p = lista.list();
  // Stops the test if the length is wrong, since the lines below index up to 24.
  ASSERT_EQ(p.size(), 25u);
  EXPECT_EQ(p[0], b("0.8"));
  EXPECT_EQ(p[6], Value::makeList({b("30.0"), b("0.5"), b("0.5")}));
  EXPECT_EQ(p[8], b(""));
  EXPECT_EQ(p[11], b("45.0"));
  EXPECT_EQ(p[12], false);
  EXPECT_EQ(p[13], true);
  // The well's `altura` at 14 and `anchura` at 15, both ways.
  EXPECT_EQ(p[14], b("2.0"));
  EXPECT_EQ(p[15], b("1.0"));
  EXPECT_EQ(p[24], Value::makeList({b("0.5"), b("0.85")}));
  // The flags run from 17 to 23, one for each of the seven kinds, and all are up because the
  // window has one of each.
  for (std::size_t k = 17; k <= 23; ++k) EXPECT_EQ(p[k], true) << k;

  auto* leido = conocido(fachada_, "Leída");
  // Read into a window with no protections, so all seven have to be created from the list.
  // `problemas` is passed on from the export and must still be empty.
  leido->importarDeTarvoElementosProteccionSolar(lista, &problemas);
  EXPECT_EQ(problemas, std::vector<std::string>{});
  const std::vector<model::Proteccion*> antes = ventana->elementosProteccionSolar();
  const std::vector<model::Proteccion*> despues = leido->elementosProteccionSolar();
  // Both vectors list the kinds in the same order, which lets the loop pair them by index. The
  // size is asserted first so that the index stays in range.
  ASSERT_EQ(despues.size(), 7u);
  for (std::size_t k = 0; k < 7; ++k) {
    SCOPED_TRACE(antes[k]->className());
    EXPECT_EQ(despues[k]->className(), antes[k]->className());
    // Every field read back as it was written.
    for (const auto& [nombre, valor] : antes[k]->getDiccionarioValoresDescriptores())
      if (nombre != "id") {
        // The id is skipped because the read made new records, which have ids of their own.
        EXPECT_EQ(core::toText(despues[k]->value(nombre)), core::toText(valor)) << nombre;
      }
  }
  auto* lucernarioLeido = leido->related(H::lucernario);
  EXPECT_EQ(lucernarioLeido->value(model::Proteccion::altura), Value(2.0));
  EXPECT_EQ(lucernarioLeido->value(model::Proteccion::anchura), Value(1.0));
  auto* toldoLeido = leido->related(H::toldo);
  EXPECT_EQ(toldoLeido->value(model::Proteccion::tipo), Value("B"));
  EXPECT_EQ(toldoLeido->value(model::Proteccion::tipoTejido), Value("translúcido"));
  EXPECT_EQ(leido->related(H::lamasVerticales)->value(model::Proteccion::reflectividad), Value(0.2));
}

// Every value of every kind lands at its own position of the 25, with distinct values so that two
// members swapped in the list's table show; what no kind writes keeps the host's empty form.
TEST_F(HuecosTarvoTest, TheHostListPlacesEachKindsValuesAtTheirPositions) {
  // The measures and angles run from 1.0 to 12.0 and the factors from 0.1 to 0.7 without
  // repeating, so a value found out of place tells which field it came from.
  auto* ventana = conocido(fachada_);
  auto* v = proteccion<model::Voladizo>(ventana, model::Proteccion::hueco);
  v->set(model::Proteccion::longitud, 1.0);
  v->set(model::Proteccion::distancia, 2.0);
  v->set(model::Proteccion::altura, 3.0);
  auto* r = proteccion<model::Retranqueo>(ventana, model::Proteccion::hueco);
  r->set(model::Proteccion::altura, 4.0);
  r->set(model::Proteccion::anchura, 5.0);
  r->set(model::Proteccion::profundidad, 6.0);
  auto* lh = proteccion<model::LamasHorizontales>(ventana, model::Proteccion::hueco);
  lh->set(model::Proteccion::angulo, 7.0);
  lh->set(model::Proteccion::transmisividad, 0.1);
  lh->set(model::Proteccion::reflectividad, 0.2);
  auto* lv = proteccion<model::LamasVerticales>(ventana, model::Proteccion::hueco);
  lv->set(model::Proteccion::angulo, 8.0);
  lv->set(model::Proteccion::transmisividad, 0.3);
  lv->set(model::Proteccion::reflectividad, 0.4);
  auto* t = proteccion<model::Toldo>(ventana, model::Proteccion::hueco);
  // As type A, the awning fills positions 8 to 10 and leaves 11 to 13 in their empty form, the
  // opposite of the round trip above.
  t->set(model::Proteccion::tipo, "A");
  t->set(model::Proteccion::tipoTejido, "opaco");
  t->set(model::Proteccion::angulo, 9.0);
  auto* l = proteccion<model::Lucernario>(ventana, model::Proteccion::hueco);
  l->set(model::Proteccion::altura, 10.0);
  l->set(model::Proteccion::anchura, 11.0);
  l->set(model::Proteccion::profundidad, 12.0);
  auto* o = proteccion<model::OtroElementoCorrectorSolar>(ventana, model::Proteccion::hueco);
  o->set(model::Proteccion::Dados::correctorFactorSolarInvierno, 0.6);
  o->set(model::Proteccion::Dados::correctorFactorSolarVerano, 0.7);

  // The list is compared whole, so a value too many, or one in a position that should be empty,
  // fails as surely as one missing.
  const Value lista = ventana->exportarAAplicacionTarvoElementosProteccionSolar();
  // clang-format off
  const Value esperada = Value::makeList({
      b("1.0"), b("2.0"), b("3.0"),                     // overhang: length, distance, height
      b("4.0"), b("5.0"), b("6.0"),                     // reveal: height, width, depth
      Value::makeList({b("7.0"), b("0.1"), b("0.2")}),  // horizontal slats
      Value::makeList({b("8.0"), b("0.3"), b("0.4")}),  // vertical slats
      b("9.0"), true, false,                            // awning, case A: angle, opaque, translucent
      b(""), false, false,                              // case B left in its empty form
      b("10.0"), b("11.0"), b("12.0"),                  // light well: X, Y, Z
      true, true, true, true, true, true, true,         // one flag per kind
      Value::makeList({b("0.6"), b("0.7")}),            // other corrector: winter, summer
  });
  // clang-format on
  EXPECT_EQ(lista, esperada);
}

TEST_F(HuecosTarvoTest, ProtectionsLeftOutOrUnreadAreReported) {
  // The opening hangs from the roof, which is what rules out the overhang. The overhang's own
  // values are good, so nothing about it is to be reported.
  auto* lucernario = conocido(cubierta_, "Lucernario");
  // A facade device on a roof opening is never written; an invalid one is left out and reported.
  auto* v = proteccion<model::Voladizo>(lucernario, model::Proteccion::hueco);
  v->set(model::Proteccion::longitud, 1.0);
  v->set(model::Proteccion::distancia, 0.2);
  v->set(model::Proteccion::altura, 1.0);
  auto* t = proteccion<model::Toldo>(lucernario, model::Proteccion::hueco);
  t->set(model::Proteccion::tipo, "A");
  t->set(model::Proteccion::tipoTejido, "opaco");
  // The angle is the value that spoils this awning: its type and fabric are accepted in the other
  // tests. An awning is allowed on a roof opening, so leaving it out is worth a message.
  t->set(model::Proteccion::angulo, 1200.0);
  std::vector<std::string> problemas;
  const Value lista = lucernario->exportarAAplicacionTarvoElementosProteccionSolar(&problemas);
  // A protection that is not written must not leave its flag up, or the host would announce one
  // without values.
  EXPECT_EQ(lista.list()[17], false);
  EXPECT_EQ(lista.list()[21], false);
  // One message for two protections left out: the overhang is dropped silently because it does not
  // apply there, the awning is reported because its data are wrong.
  EXPECT_EQ(problemas,
            std::vector<std::string>{"No se exporta el toldo del hueco «Lucernario»: sus datos no son correctos"});

  // A failing step ends alone and is reported; the next step runs.
  Value entrada = tarvo::proteccionesVaciasTarvo();
  // A reference into `entrada`, so the writes below, and the later shortening, change the list
  // that is handed to the import.
  core::List& e = entrada.list();
  e[0] = b("abc");
  e[17] = true;
  // The winter factor uses a decimal comma, which must be read inside a nested list too: "0,6"
  // becomes 0.6.
  e[24] = Value::makeList({b("0,6"), b("0.7")});
  e[23] = true;
  problemas.clear();
  auto* ventana = conocido(fachada_);
  // The overhang at position 0 fails first and the other corrector is read after it. The message
  // gives the position and the text found there, so the fault can be located in the host's list.
  ventana->importarDeTarvoElementosProteccionSolar(entrada, &problemas);
  EXPECT_EQ(ventana->related(H::voladizo), nullptr);
  // Asserted, not just expected, because the next check goes through the pointer.
  ASSERT_NE(ventana->related(H::otroElementoControlSolar), nullptr);
  EXPECT_EQ(
      ventana->related(H::otroElementoControlSolar)->value(model::Proteccion::Dados::correctorFactorSolarInvierno),
      Value(0.6));
  EXPECT_EQ(problemas, std::vector<std::string>{"No se ha podido leer el voladizo del hueco «Ventana»: el valor 'abc' "
                                                "de la posición 0 no es un número"});

  // A list too short fails before anything changes.
  e.resize(23);
  // 23 positions end at index 22, so the last flag, at 23, is gone. 24 are enough to start
  // reading, as the list import cases show, even though the values at 24 are then missing. The
  // length is checked before the text "abc" at 0 is reached, so that text is not what the error is
  // about.
  EXPECT_TRUE(fallaCon([&] { ventana->importarDeTarvoElementosProteccionSolar(entrada); }, core::ErrorKind::File,
                       "La lista de protecciones solares del hueco «Ventana» tiene 23 posiciones y necesita 24"));
}

// Takes a host object through the pickle form and back, then uses the result as the recorded
// object of an opening.
TEST_F(HuecosTarvoTest, HostObjectsSurviveTheProjectFile) {
  auto* ventana = conocido(fachada_);
  const core::ObjectPtr o = ventana->exportarAAplicacionTarvo();
  const std::string datos = core::pickle::dump(Value(o));
  std::size_t pos = 0;
  // load() is given the host's table of classes for project files, which it needs to rebuild the
  // object as a host opening. It reads from `pos`, so the text is read from its start.
  const Value leido = core::pickle::load(datos, pos, tarvo::host().clasesDelArchivoDeProyecto());
  ASSERT_TRUE(tarvo::esHuecoTarvo(leido, tarvo::kHuecoConocidas));
  // Writing the loaded object again must give the same bytes, which covers every attribute and
  // their order without listing them.
  EXPECT_EQ(core::pickle::dump(leido), datos);
  // An object read back is reused by the opening of its mode and keeps its own thermal values.
  ventana->set(H::datosOriginalTarvo, leido);
  // Changes the frame's U from 3.2 after the object was written. The reused object must come out
  // with 1.8 in its computed value, so reuse means updating it, not handing it back as it was.
  ventana->set(K::UmarcoConocido, 1.8);
  EXPECT_EQ(ventana->exportarAAplicacionTarvo(), leido.objectPtr());
  EXPECT_EQ(leido.object().get("Umarco"), Value(1.8));
}

// Conversion replaces the estimated record with a new known one. The protections are moved across,
// not copied.
TEST_F(HuecosTarvoTest, ConversionKeepsValuesToTheRoundingAndProtectionsByIdentity) {
  // Neighbours are made before and after the opening, so that its place in the wall's list can be
  // told from that of its replacement.
  auto* antes = conocido(fachada_, "A");
  auto* ventana = estimado(fachada_, "Ventana baño");
  ventana->set(model::Hueco::tipoVidrio, "Doble");
  ventana->set(model::Hueco::tipoMarco, "Metálico sin RPT");
  ventana->set(H::tieneDobleVentana, true);
  auto* despues = conocido(fachada_, "C");
  auto* voladizo = proteccion<model::Voladizo>(ventana, model::Proteccion::hueco);
  auto* toldo = proteccion<model::Toldo>(ventana, model::Proteccion::hueco);
  // Read beforehand, because the conversion removes this record and it must not be used
  // afterwards.
  const double U = ventana->Uhueco();
  // The last opening made so far has the highest id. An id above it shows that the replacement is
  // a new record.
  const std::int64_t idMaximo = despues->id();

  model::Hueco& nuevo = ventana->convertirAHuecoConocido();
  EXPECT_GT(nuevo.id(), idMaximo);
  EXPECT_EQ(nuevo.value(H::nombre), Value("Ventana baño"));
  EXPECT_EQ(nuevo.value(K::UmarcoConocido), Value(2.81343));
  EXPECT_EQ(nuevo.value(K::UvidrioConocido), Value(2.07026));
  // The second window is already counted in the two U values above. Leaving the flag on would
  // count it twice, and the total would no longer match the one before.
  EXPECT_EQ(nuevo.value(H::tieneDobleVentana), Value(false));
  EXPECT_EQ(nuevo.value(H::datosOriginalTarvo), Value());
  // The values are kept to five decimals, so each is off by 0.000005 at most. Their mix by frame
  // share cannot be further off than that, which stays within the tolerance.
  EXPECT_NEAR(nuevo.Uhueco(), U, 1e-5);
  // The same protections, now hanging from the new window.
  EXPECT_EQ(nuevo.related(H::voladizo), voladizo);
  EXPECT_EQ(nuevo.related(H::toldo), toldo);
  EXPECT_EQ(orm::as<model::Proteccion>(voladizo)->huecoProtegido(), orm::as<model::Hueco>(&nuevo));
  // One overhang in the whole store: the link was moved, and no copy was left behind.
  EXPECT_EQ(orm::objects<model::Voladizo>().all()->size(), 1u);
  // The estimated opening is gone; its replacement stands last.
  const core::ListPtr enFachada = fachada_->relatedList(model::Cerramiento::huecos);
  // The size is asserted before indexing. Three openings remain because one went and one came.
  ASSERT_EQ(enFachada->size(), 3u);
  EXPECT_EQ(enFachada->at(0).recordAs<orm::Model>(), antes);
  EXPECT_EQ(enFachada->at(1).recordAs<orm::Model>(), despues);
  EXPECT_EQ(enFachada->at(2).recordAs<orm::Model>(), &nuevo);

  // A door becomes a known window with no glass.
  orm::Model& dePuerta = puerta(fachada_)->convertirAHuecoConocido();
  EXPECT_EQ(dePuerta.value(K::UvidrioConocido), Value(0.0));
  EXPECT_EQ(dePuerta.value(K::UmarcoConocido), Value(2.2));

  // A window that is already known cannot be converted. This is an internal error, not a fault in
  // the user's data, so callers have to check the mode first.
  EXPECT_TRUE(fallaCon([&] { antes->convertirAHuecoConocido(); }, core::ErrorKind::Internal,
                       "HuecoConocido::convertirAHuecoConocido: not an estimated opening"));
}

TEST_F(HuecosTarvoTest, DeletingAnOpeningDeletesTheProtectionsStillLinkedToIt) {
  auto* ventana = conocido(fachada_);
  auto* otra = conocido(fachada_, "Otra");
  proteccion<model::Voladizo>(ventana, model::Proteccion::hueco);
  auto* toldo = proteccion<model::Toldo>(ventana, model::Proteccion::hueco);
  // Moved to another opening: it stays with that one.
  toldo->set(model::Proteccion::hueco, orm::as<model::Hueco>(otra));
  // Deletion goes by the links as they stand now. The overhang still hangs from this window and
  // goes with it, while the awning was moved a line earlier and survives.
  ventana->delete_();
  EXPECT_EQ(orm::objects<model::Voladizo>().all()->size(), 0u);
  EXPECT_EQ(orm::objects<model::Toldo>().all()->size(), 1u);
  EXPECT_EQ(otra->related(H::toldo), toldo);
}

TEST_F(HuecosTarvoTest, CopiesAreKnownWindows) {
  auto* otroElemento = elemento<model::FachadaExteriorConocida>("Fachada Norte", "Norte");
  auto* p = puerta(fachada_);
  p->set(H::tieneDobleVentana, true);
  // The null project leaves the copy in the project of its source, and the element given replaces
  // the source's wall. The copy is a known window even though the source is a door.
  orm::Model& copia = p->duplicarComoHuecoConocido(nullptr, orm::as<model::Cerramiento>(otroElemento));
  EXPECT_EQ(copia.className(), "HuecoConocido");
  EXPECT_EQ(copia.value(H::tieneDobleVentana), Value(false));
  // The door had a double window and its copy has the flag off, yet the frame's U is the same: the
  // effect of the second window has passed into the typed value.
  EXPECT_DOUBLE_EQ(orm::as<model::Hueco>(&copia)->Umarco(), orm::as<model::Hueco>(p)->Umarco());
  EXPECT_EQ(copia.parent(H::proyecto), proyecto_);
  EXPECT_EQ(copia.parent(H::cerramiento), otroElemento);
  EXPECT_EQ(copia.value(H::nombre), Value("Puerta"));

  // Through the records' own copy: a known window keeps its typed values and the source's links.
  auto* ventana = conocido(fachada_);
  ventana->set(H::tieneDobleVentana, true);
  // Unlike the copy made as a known window, this one carries the fields over as they are, so the
  // double window flag stays on alongside the unchanged 2.0 of the glass.
  orm::Model* otra = ventana->duplicar();
  EXPECT_NE(otra, ventana);
  EXPECT_EQ(otra->value(K::UvidrioConocido), Value(2.0));
  EXPECT_EQ(otra->value(H::tieneDobleVentana), Value(true));
  EXPECT_EQ(otra->parent(H::cerramiento), fachada_);
  EXPECT_EQ(otra->related(H::voladizo), nullptr);
  // An argument takes the place of the source's value, so here the copy goes to the north wall
  // instead of staying with the door on the south one.
  orm::Model* dePuerta = p->duplicar({orm::arg(H::cerramiento, otroElemento)});
  EXPECT_EQ(dePuerta->parent(H::cerramiento), otroElemento);
}

}  // namespace
}  // namespace modeltest
