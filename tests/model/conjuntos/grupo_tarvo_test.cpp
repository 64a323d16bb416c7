// A measure set and its host measure group: the record's text form, zone and results, the import
// that rebuilds the set from its rated group, the export that writes it back, and the cost rows.
#include "model/conjuntos/grupo_tarvo.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/encoding.hpp"
#include "error_esperado.hpp"
#include "grupo_fixture.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::MedidaMejora;
using model::Proyecto;
using model::Tarvo;
using C = model::ConjuntoMedidaMejora;
using M = model::MedidaMejora;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A host text: cp1252 bytes of the UTF-8 given.
Value b(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

const char* const kAislamiento = "Adición de Aislamiento Térmico";
const char* const kHueco = "Sustitución/mejora de Huecos";
const char* const kPT = "Mejora de Puentes Térmicos";

// A data list laid out as the kind's records lay theirs (of a kind unknown, two odd values).
Value datosDe(const std::string& tipo) {
  using L = Value;
  if (tipo == "Adición de Aislamiento Térmico")
    return L::makeList({true, false, false, true, false, false, b("0.35"), b(""), b(""), b(""), false,
                        L::makeList({b("0.0"), b("0.0"), b("0.0"), b("0.0"), b("0.0"), b("0.0"), b("0.0")}),
                        L::makeList({false, false, false, false})});
  if (tipo == "Sustitución/mejora de Huecos")
    return L::makeList({L::makeList({false, false, false, true, false, false, false, false, false}),
                        true,
                        true,
                        b("1.4"),
                        b("0.65"),
                        Value(),
                        false,
                        false,
                        Value(),
                        Value(),
                        100.0,
                        false,
                        b("20.0"),
                        false,
                        false,
                        b("2.0"),
                        Value(),
                        false,
                        Value(),
                        false});
  if (tipo == "Mejora de Puentes Térmicos") {
    core::List d;
    for (int k = 0; k < 9; ++k) {
      d.push_back(k == 4);
      d.push_back(b(k == 4 ? "0.3" : "None"));
    }
    d.push_back(false);
    d.push_back(b(""));
    return Value::makeList(std::move(d));
  }
  return L::makeList({1.5, b("x")});
}

// A host measure record: name, kind text, data list.
Value registro(const char* nombre, const char* tipo) { return Value::makeList({b(nombre), b(tipo), datosDe(tipo)}); }
Value sinInstalaciones(Value arrays = Value::makeList()) { return Value::makeList({b(""), std::move(arrays), false}); }
Value fila(const char* medida, const char* conjunto, const char* vida, const char* inversion,
           const char* mantenimiento) {
  return Value::makeList({b(medida), b(conjunto), b("tipo"), b(vida), b(inversion), b(mantenimiento)});
}

std::vector<std::string> clases(const ConjuntoMedidaMejora& c) {
  std::vector<std::string> out;
  for (const MedidaMejora* m : c.related(C::medidas)) out.emplace_back(m->className());
  return out;
}

// A rated project (its building's results an object of its own) whose host makes and rates groups.
class GrupoTest : public ModelTest {
 public:
  void SetUp() override {
    ModelTest::SetUp();
    tarvo::setHost(&host);
    p = orm::make<Proyecto>();
    p->set(Proyecto::HE1, "D3");
    base = edificioCalificado(Value(std::make_shared<core::HostObject>("datosResultados")));
    p->tarvo().set(Tarvo::datosEdificio, base);
  }

  ConjuntoMedidaMejora* conjunto(const char* nombre, Proyecto* de = nullptr) {
    auto* c = orm::make<ConjuntoMedidaMejora>({orm::arg(C::nombre, nombre)});
    c->set(C::proyecto, de ? de : p);
    return c;
  }
  template <class Clase>
  MedidaMejora* medida(ConjuntoMedidaMejora* c, const char* nombre = nullptr) {
    MedidaMejora* m = orm::make<Clase>();
    if (nombre) m->set(M::nombre, nombre);
    // A new insulation measure's U of 0 would be refused at export.
    if constexpr (std::is_same_v<Clase, model::MedidaMejoraAislamiento>) m->set(M::nuevaU, 0.35);
    m->set(M::conjunto, c);
    return m;
  }
  static Value grupo(std::vector<Value> registros, Value entrada = sinInstalaciones()) {
    auto g = std::make_shared<core::HostObject>("grupoMedidasMejora");
    g->set("nombre", b("Grupo"));
    g->set("mejoras", Value::makeList({Value::makeList(core::List(registros.begin(), registros.end())), entrada}));
    return Value(core::ObjectPtr(g));
  }
  // Host opening objects as the host writes them: a known window and an estimated door (all frame).
  void huecosMejorados() {
    auto* fachada = orm::make<model::FachadaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::nombre, "Fachada Sur")});
    fachada->set(model::Cerramiento::orientacion, "Sur");
    const Kwargs comunes = {orm::arg(model::Hueco::proyecto, p),        orm::arg(model::Hueco::cerramiento, fachada),
                            orm::arg(model::Hueco::longitud, 1.5),      orm::arg(model::Hueco::altura, 1.2),
                            orm::arg(model::Hueco::permeabilidad, 9.0), orm::arg(model::Hueco::absortividad, 0.6)};
    Kwargs kw = comunes;
    kw.push_back(orm::arg(model::Hueco::nombre, "Ventana sur"));
    kw.push_back(orm::arg(model::Hueco::porcMarco, 25.0));
    kw.push_back(orm::arg(model::Hueco::UvidrioConocido, 1.4));
    kw.push_back(orm::arg(model::Hueco::GvidrioConocido, 0.5));
    kw.push_back(orm::arg(model::Hueco::UmarcoConocido, 2.0));
    model::Hueco* ventana = orm::make<model::HuecoConocido>(kw);
    kw = comunes;
    kw.push_back(orm::arg(model::Hueco::nombre, "Puerta de entrada"));
    kw.push_back(orm::arg(model::Hueco::porcMarco, 100.0));
    kw.push_back(orm::arg(model::Hueco::tipoMarco, "Madera"));
    model::Hueco* puerta = orm::make<model::PuertaEstimada>(kw);
    const core::ObjectPtr conocido = model::exportarAAplicacionTarvo(*ventana);
    const core::ObjectPtr estimado = model::exportarAAplicacionTarvo(*puerta);
    // The project's own import would make a door of it; an improved opening is a window.
    estimado->set("porcMarco", b("100"));
    host.huecosMejorados = {Value(estimado), Value(conocido)};
  }

  HostGrupos host;
  Proyecto* p = nullptr;
  Value base;
};

// --- the record ---

TEST_F(GrupoTest, TextFormIsTheOwnClassAndTheNameInAscii) {
  struct Row {
    const char* que;
    bool edificioCompleto;
    Value nombre;
    const char* texto;
  };
  const Row rows[] = {
      {"plain", false, "Fachadas", "ConjuntoMedidaMejora: Fachadas"},
      // Each letter outside ASCII is dropped, not replaced.
      {"accents", false, "Rehabilitación ñ", "ConjuntoMedidaMejora: Rehabilitacin "},
      {"wholeBuilding", true, "Obra", "ConjuntoMedidaMejoraEdificioCompleto: Obra"},
      {"noName", false, Value(), "ConjuntoMedidaMejora: None"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    orm::Model* c = row.edificioCompleto ? orm::make<model::ConjuntoMedidaMejoraEdificioCompleto>()
                                         : orm::make<ConjuntoMedidaMejora>();
    c->set(C::nombre, row.nombre);
    EXPECT_EQ(c->repr(), row.texto);
  }
}

TEST_F(GrupoTest, AGroupGivenToTheConstructorDoesNotSurviveIt) {
  for (const orm::ClassInfo* clase :
       {&orm::info<ConjuntoMedidaMejora>(), &orm::info<model::ConjuntoMedidaMejoraEdificioCompleto>()}) {
    SCOPED_TRACE(clase->name());
    orm::Model* c = clase->construct({orm::arg(C::conjuntoTarvo, grupoCalificado(Value(5.0)))});
    EXPECT_TRUE(c->value(C::conjuntoTarvo.name()).isNull());
  }
}

TEST_F(GrupoTest, ZoneOfTheSetsProjectByName) {
  ConjuntoMedidaMejora* sinProyecto = orm::make<ConjuntoMedidaMejora>();
  ConjuntoMedidaMejora* c = conjunto("Fachadas");
  EXPECT_EQ(sinProyecto->getZona("A"), nullptr);
  // A project without zones.
  EXPECT_EQ(c->getZona("A"), nullptr);
  EXPECT_EQ(c->getZona(), nullptr);
  auto zona = [&](const char* nombre) {
    return orm::make<model::Zona>({orm::arg(model::Zona::nombre, nombre), orm::arg(model::Zona::proyecto, p)});
  };
  orm::Model* a1 = zona("A");
  zona("A");
  orm::Model* vacia = zona("");
  EXPECT_EQ(c->getZona("A"), a1);
  EXPECT_EQ(c->getZona(), vacia);
  EXPECT_EQ(c->getZona("a"), nullptr);
}

TEST_F(GrupoTest, ResultsAreThoseOfTheRatedGroupsImprovedBuilding) {
  ConjuntoMedidaMejora* c = conjunto("Fachadas");
  EXPECT_TRUE(c->resultados().isNull());
  EXPECT_TRUE(fallaCon([&] { c->getDiccParaJson_datosResultados(); }, core::ErrorKind::UserData,
                       "El conjunto de medidas de mejora «Fachadas» aún no se ha calificado"));
  // Bound to a group not rated yet.
  c->set(C::conjuntoTarvo, grupo({}));
  EXPECT_TRUE(c->resultados().isNull());

  auto resultados = std::make_shared<core::HostObject>("datosResultados");
  resultados->set("emisiones", 12.345);
  resultados->set("emisiones_nota", b("C"));
  resultados->set("enPrimNoRen", 67.0);
  resultados->set("enPrimNoRen_nota", b("D"));
  resultados->set("ddaBrutaCal", 1.0);
  c->set(C::conjuntoTarvo, grupoCalificado(Value(resultados)));
  EXPECT_EQ(c->resultados().objectPtr(), resultados);
  EXPECT_EQ(
      c->getDiccParaJson_datosResultados(),
      Value::makeDict(
          {{"emisiones", 12.345}, {"emisiones_nota", b("C")}, {"enPrimNoRen", 67.0}, {"enPrimNoRen_nota", b("D")}}));
  // The pieces a project description takes of a set's envelope and installations: a new empty list
  // each time.
  const Value una = c->getDiccParaJson_datosEnvolvente(), otra = c->getDiccParaJson_datosEnvolvente();
  EXPECT_EQ(una, Value::makeList());
  EXPECT_NE(una.listPtr(), otra.listPtr());

  // An improved building that is no rated building is the host's fault.
  c->set(C::conjuntoTarvo, grupoCalificado(Value()));
  c->value(C::conjuntoTarvo).object().set("datosNuevoEdificio", Value(7));
  EXPECT_TRUE(fallaCon([&] { c->resultados(); }, core::ErrorKind::File,
                       "El edificio mejorado del grupo de medidas de Tarvo del conjunto «Fachadas» no es un edificio "
                       "calificado: es 7"));
}

// --- the import ---

TEST_F(GrupoTest, ImportRatesTheGroupAndMakesItsMeasuresOpeningsAndTexts) {
  huecosMejorados();
  const Value pt = registro("Frentes de forjado", kPT);
  const Value sate = registro("Aislamiento térmico", kAislamiento);
  const Value ventanas = registro("Ventanas", kHueco);
  // The installations' arrays are not read while the entry says there are none.
  const Value g = grupo({pt, sate, ventanas}, sinInstalaciones(Value::makeList({Value::makeList({5})})));
  g.object().set("caracteristicas", b("SATE de 8 cm"));
  g.object().set("otrosDatos", Value());
  const Value costes = Value::makeList({
      fila("Aislamiento térmico", "Otro conjunto", "1", "1", "1"),
      // A decimal comma, and the empty text, are no numbers.
      fila("Aislamiento térmico", "Fase 1", "20", "1200,50", ""),
      fila("Frentes de forjado", "Fase 1", "30.0", "100.5", "2"),
      // Only the first row of a measure counts.
      fila("Frentes de forjado", "Fase 1", "99", "99", "99"),
  });
  ConjuntoMedidaMejora* c = conjunto("Fase 1");
  c->set(C::otrosDatos, "antes");

  c->importarDeTarvo(g, costes);
  EXPECT_EQ(c->value(C::conjuntoTarvo).objectPtr(), g.objectPtr());
  // Rated once, against the project's rated building.
  EXPECT_EQ(host.calificaciones, 1u);
  EXPECT_EQ(g.object().get("datosEdificioOriginal").objectPtr(), base.objectPtr());
  EXPECT_EQ(host.edificiosCalificados.at(0).objectPtr(), base.objectPtr());
  EXPECT_FALSE(c->resultados().isNull());

  // One measure per record, in the records' order, each holding its record.
  EXPECT_THAT(clases(*c), ElementsAre("MedidaMejoraPT", "MedidaMejoraAislamiento", "MedidaMejoraHueco"));
  const std::vector<MedidaMejora*> medidas = c->related(C::medidas);
  EXPECT_EQ(medidas[0]->value(M::nombre), Value("Frentes de forjado"));
  EXPECT_EQ(medidas[1]->value(M::nombre), Value("Aislamiento térmico"));
  EXPECT_EQ(medidas[0]->value(M::datosOriginalTarvo).listPtr(), pt.listPtr());
  EXPECT_EQ(medidas[2]->value(M::datosOriginalTarvo).listPtr(), ventanas.listPtr());
  EXPECT_EQ(medidas[0]->value(M::tipo), Value(kPT));
  EXPECT_EQ(medidas[0]->value(M::vidaUtil), Value(30.0));
  EXPECT_EQ(medidas[0]->value(M::inversion), Value(100.5));
  EXPECT_EQ(medidas[0]->value(M::costeMantenimiento), Value(2.0));
  EXPECT_EQ(medidas[1]->value(M::vidaUtil), Value(20.0));
  // The host reads a cost as float() does: a decimal comma is no number (and is reported); the
  // empty text is no cost.
  EXPECT_EQ(medidas[1]->value(M::inversion), Value());
  EXPECT_EQ(medidas[1]->value(M::costeMantenimiento), Value());
  // No row of its own: the costs stay, the default service life too.
  EXPECT_EQ(medidas[2]->value(M::vidaUtil), Value(15.0));

  // The improved openings: an estimated object all frame is a window, not a door; each hangs from
  // the set alone.
  const std::vector<model::Hueco*> huecos = c->related(C::huecos);
  ASSERT_EQ(huecos.size(), 2u);
  EXPECT_EQ(huecos[0]->className(), "HuecoEstimado");
  EXPECT_EQ(huecos[1]->className(), "HuecoConocido");
  EXPECT_EQ(huecos[0]->value(model::Hueco::nombre), Value("Puerta de entrada"));
  EXPECT_EQ(huecos[1]->value(model::Hueco::UvidrioConocido), Value(1.4));
  for (const model::Hueco* h : huecos) {
    EXPECT_EQ(h->parent(model::Hueco::proyecto), nullptr);
    EXPECT_EQ(h->parent(model::Hueco::cerramiento), nullptr);
    EXPECT_TRUE(h->value(model::Hueco::datosOriginalTarvo).isObject());
  }

  EXPECT_EQ(c->value(C::caracteristicas), Value("SATE de 8 cm"));
  EXPECT_EQ(c->value(C::otrosDatos), Value());
  EXPECT_EQ(c->value(C::nombre), Value("Fase 1"));
  EXPECT_THAT(
      p->problemasDeImportacion(),
      ElementsAre("El dato «Inversión de la medida de mejora» de la medida de mejora «Aislamiento térmico» del "
                  "conjunto de medidas de mejora «Fase 1» en la tabla de costes de Tarvo no es un número; queda "
                  "sin valor"));
}

TEST_F(GrupoTest, ImportingAgainLeavesOneOfEachAndUnknownKindsAreReported) {
  huecosMejorados();
  const Value g = grupo({registro("SATE", kAislamiento), registro("Lamas", "Protección solar"),
                         registro("Cubierta", "Adición de aislamiento térmico"), registro("Ventanas", kHueco)});
  ConjuntoMedidaMejora* c = conjunto("Fase 1");
  c->importarDeTarvo(g, Value::makeList());
  c->importarDeTarvo(g, Value::makeList());
  // Whole and exact texts only: the others are left out, each named with its kind.
  EXPECT_THAT(clases(*c), ElementsAre("MedidaMejoraAislamiento", "MedidaMejoraHueco"));
  EXPECT_EQ(c->related(C::huecos).size(), 2u);
  EXPECT_EQ(orm::objects<model::MedidaMejoraAislamiento>().all()->size(), 1u);
  // The project's two openings and the set's two: those of the first import are gone.
  EXPECT_EQ(orm::objects<model::Hueco>().all()->size(), 4u);
  EXPECT_EQ(host.calificaciones, 2u);
  const std::string lamas =
      "No se ha importado la medida de mejora «Lamas» del conjunto de medidas de mejora «Fase 1»: su tipo, «Protección "
      "solar», no es ninguno de los que se conocen";
  const std::string cubierta =
      "No se ha importado la medida de mejora «Cubierta» del conjunto de medidas de mejora «Fase 1»: su tipo, "
      "«Adición de aislamiento térmico», no es ninguno de los que se conocen";
  EXPECT_THAT(p->problemasDeImportacion(), ElementsAre(lamas, cubierta, lamas, cubierta));
}

// What keeps the import from starting leaves the set as it was: its measures, its openings, its
// group and its texts.
TEST_F(GrupoTest, AnImportThatCannotStartChangesNothing) {
  struct Row {
    const char* que;
    std::function<Value(GrupoTest&)> grupo;
    core::ErrorKind kind;
    const char* message;
  };
  const Row rows[] = {
      {"noObject", [](GrupoTest&) { return Value(b("Grupo")); }, core::ErrorKind::File,
       "El conjunto de medidas de mejora «Fase 1» no recibe de Tarvo un grupo de medidas, sino 'Grupo'"},
      {"noMeasureList",
       [](GrupoTest&) {
         Value g = grupo({});
         g.object().set("mejoras", Value::makeList({Value::makeList()}));
         return g;
       },
       core::ErrorKind::File,
       "El grupo de medidas de Tarvo del conjunto «Fase 1» no tiene su lista de medidas y su entrada de "
       "instalaciones (mejoras)"},
      {"shortRecord",
       [](GrupoTest&) {
         return grupo({registro("SATE", kAislamiento), Value::makeList({b("X")})});
       },
       core::ErrorKind::File,
       "El grupo de medidas de Tarvo del conjunto «Fase 1»: la medida 2 no da su nombre y su tipo (mejoras)"},
      {"shortEntry",
       [](GrupoTest&) {
         return grupo({}, Value::makeList({b(""), Value::makeList()}));
       },
       core::ErrorKind::File,
       "El grupo de medidas de Tarvo del conjunto «Fase 1» no tiene una entrada de instalaciones de tres datos "
       "(mejoras)"},
      {"textNoText",
       [](GrupoTest&) {
         Value g = grupo({});
         g.object().set("caracteristicas", Value(3));
         return g;
       },
       core::ErrorKind::File,
       "El grupo de medidas de Tarvo del conjunto «Fase 1» da «Características del conjunto de medidas de mejora» "
       "como 3, que no es un texto"},
      {"projectNotRated",
       [](GrupoTest& t) {
         t.p->tarvo().set(Tarvo::datosEdificio, Value());
         return grupo({});
       },
       core::ErrorKind::UserData, "El proyecto aún no se ha calificado"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    p->tarvo().set(Tarvo::datosEdificio, base);
    ConjuntoMedidaMejora* c = conjunto("Fase 1");
    const Value antes = grupoCalificado(Value(5.0));
    c->set(C::conjuntoTarvo, antes);
    c->set(C::caracteristicas, "antes");
    MedidaMejora* m = medida<model::MedidaMejoraPT>(c, "Pilares");
    const Value g = row.grupo(*this);
    EXPECT_TRUE(fallaCon([&] { c->importarDeTarvo(g, Value::makeList()); }, row.kind, row.message));
    EXPECT_THAT(c->related(C::medidas), ElementsAre(m));
    EXPECT_EQ(c->value(C::conjuntoTarvo).objectPtr(), antes.objectPtr());
    EXPECT_EQ(c->value(C::caracteristicas), Value("antes"));
  }
  EXPECT_EQ(host.calificaciones, 0u);
  // A set without project.
  ConjuntoMedidaMejora* suelto = orm::make<ConjuntoMedidaMejora>({orm::arg(C::nombre, "Suelto")});
  EXPECT_TRUE(fallaCon([&] { suelto->importarDeTarvo(grupo({}), Value::makeList()); }, core::ErrorKind::UserData,
                       "Falta el dato «proyecto»"));
  EXPECT_TRUE(suelto->value(C::conjuntoTarvo).isNull());
}

// A failure once the group is bound ends the import there, the set bound to its group with what
// was made so far, for its caller to remove: the steps after it do not take place.
TEST_F(GrupoTest, AFailureAfterTheRatingEndsTheImportThere) {
  ConjuntoMedidaMejora* c = conjunto("Fase 1");
  c->set(C::caracteristicas, "antes");
  const Value g = grupo({registro("SATE", kAislamiento)});
  g.object().set("caracteristicas", b("después"));
  host.fallaCalificacion = true;
  EXPECT_TRUE(fallaCon([&] { c->importarDeTarvo(g, Value::makeList()); }, core::ErrorKind::Internal,
                       "error raised inside the host"));
  EXPECT_EQ(c->value(C::conjuntoTarvo).objectPtr(), g.objectPtr());
  EXPECT_THAT(c->related(C::medidas), IsEmpty());
  EXPECT_EQ(c->value(C::caracteristicas), Value("antes"));

  // A measure whose costs cannot be read ends it: that measure stays, the next record and the texts
  // are not taken.
  host.fallaCalificacion = false;
  const Value otro = grupo({registro("SATE", kAislamiento), registro("Ventanas", kHueco)});
  otro.object().set("caracteristicas", b("después"));
  EXPECT_TRUE(fallaCon(
      [&] {
        c->importarDeTarvo(otro,
                           Value::makeList({fila("Ventanas", "Fase 1", "1", "1", "1"), Value::makeList({b("SATE")})}));
      },
      core::ErrorKind::File,
      "La fila 2 de la tabla de costes de Tarvo no tiene el nombre de su medida y de su conjunto"));
  EXPECT_THAT(clases(*c), ElementsAre("MedidaMejoraAislamiento"));
  EXPECT_EQ(c->value(C::caracteristicas), Value("antes"));
}

// The measure's costs from the host cost table.
TEST_F(GrupoTest, AMeasureFindsItsCostRowByItsNameAndItsSets) {
  struct Row {
    const char* que;
    Value tabla;
    Value vida, inversion, mantenimiento;
  };
  const Row rows[] = {
      // Without a row of its own the measure keeps its costs (a new one's defaults).
      {"none", Value::makeList(), 15.0, 0.0, 0.0},
      {"otherSet", Value::makeList({fila("SATE", "Fase 2", "1", "2", "3")}), 15.0, 0.0, 0.0},
      {"first", Value::makeList({fila("SATE", "Fase 1", "25", "1e3", "0"), fila("SATE", "Fase 1", "1", "1", "1")}),
       25.0, 1000.0, 0.0},
      // Numbers the host gives as numbers are taken; a text that is no number, or one that is not
      // finite, is none.
      {"kinds", Value::makeList({Value::makeList({b("SATE"), b("Fase 1"), b("t"), 12, b("nan"), b("abc")})}), 12.0,
       Value(), Value()},
  };
  ConjuntoMedidaMejora* c = conjunto("Fase 1");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    MedidaMejora* m = medida<model::MedidaMejoraHueco>(c, "SATE");
    m->importarDeTarvo(row.tabla);
    EXPECT_EQ(m->value(M::vidaUtil), row.vida);
    EXPECT_EQ(m->value(M::inversion), row.inversion);
    EXPECT_EQ(m->value(M::costeMantenimiento), row.mantenimiento);
  }

  // A whole-building measure is found by its set column alone, against its own name.
  MedidaMejora* completo = medida<model::MedidaMejoraEdificioCompleto>(c, "Obra.tarvo");
  completo->importarDeTarvo(Value::makeList({fila("Fase 1", "Obra.tarvo", "50", "1", "2")}));
  EXPECT_EQ(completo->value(M::vidaUtil), Value(50.0));

  // A table or a row that cannot be read leaves the values as they were.
  struct Fallo {
    const char* que;
    Value tabla;
    const char* message;
    // The measure's own row cut short is the user's cost table at fault.
    core::ErrorKind tipo = core::ErrorKind::File;
  };
  const Fallo fallos[] = {
      {"noList", Value(), "La tabla de costes de Tarvo no es una lista, sino None"},
      {"shortRow", Value::makeList({fila("X", "Y", "1", "1", "1"), Value::makeList({b("SATE")})}),
       "La fila 2 de la tabla de costes de Tarvo no tiene el nombre de su medida y de su conjunto"},
      {"shortCandidate", Value::makeList({Value::makeList({b("SATE"), b("Fase 1"), b("t"), b("1")})}),
       "La fila de la medida de mejora «SATE» en la tabla de costes de Tarvo tiene 4 datos de los 6 que debe tener",
       core::ErrorKind::UserData},
  };
  MedidaMejora* m = medida<model::MedidaMejoraHueco>(c, "SATE");
  m->set(M::inversion, 7.0);
  for (const Fallo& f : fallos) {
    SCOPED_TRACE(f.que);
    EXPECT_TRUE(fallaCon([&] { m->importarDeTarvo(f.tabla); }, f.tipo, f.message));
    EXPECT_EQ(m->value(M::inversion), Value(7.0));
    EXPECT_EQ(m->value(M::vidaUtil), Value(15.0));
  }
  MedidaMejora* suelta = orm::make<model::MedidaMejoraHueco>();
  EXPECT_TRUE(fallaCon([&] { suelta->importarDeTarvo(); }, core::ErrorKind::UserData, "Falta el dato «conjunto»"));
}

// --- the export ---

TEST_F(GrupoTest, TheFirstExportMakesTheGroupAndEveryExportRefillsIt) {
  ConjuntoMedidaMejora* c = conjunto("Fase 1");
  const Value g = c->exportarAAplicacionTarvo();
  ASSERT_TRUE(g.isObject());
  EXPECT_EQ(host.gruposHechos, 1u);
  EXPECT_EQ(c->value(C::conjuntoTarvo).objectPtr(), g.objectPtr());
  const core::HostObject& o = g.object();
  EXPECT_EQ(o.get("nombre"), b("Fase 1"));
  EXPECT_EQ(o.get("datosEdificioOriginal").objectPtr(), base.objectPtr());
  EXPECT_EQ(o.get("mejoras"), Value::makeList({Value::makeList(), sinInstalaciones()}));
  EXPECT_EQ(o.get("caracteristicas"), b(""));
  EXPECT_EQ(o.get("otrosDatos"), b(""));
  // The export does not rate.
  EXPECT_EQ(host.calificaciones, 0u);

  // Again: the same group; the group's name follows the set's, and what the set leaves as it was
  // stays the very value the group holds.
  const Value primera = o.get("mejoras");
  c->set(C::nombre, "Fase 1 bis");
  c->set(C::caracteristicas, "Fachadas");
  EXPECT_EQ(c->exportarAAplicacionTarvo().objectPtr(), g.objectPtr());
  EXPECT_EQ(host.gruposHechos, 1u);
  EXPECT_EQ(o.get("mejoras").listPtr(), primera.listPtr());
  EXPECT_EQ(o.get("nombre"), b("Fase 1 bis"));
  EXPECT_EQ(o.get("caracteristicas"), b("Fachadas"));
  EXPECT_EQ(o.get("datosEdificioOriginal").objectPtr(), base.objectPtr());

  // A measure added: a new list of the set's records.
  medida<model::MedidaMejoraAislamiento>(c, "Fachada del salón");
  c->exportarAAplicacionTarvo();
  const Value segunda = o.get("mejoras");
  ASSERT_NE(segunda.listPtr(), primera.listPtr());
  ASSERT_EQ(segunda.list()[0].list().size(), 1u);
  EXPECT_EQ(segunda.list()[0].list()[0].list()[0], b("Fachada del salón"));

  // The group as the host holds it after a read, which the set's export gives back alike: the
  // record's name decoded where the set writes the host's bytes, the entry without installations
  // with a text and a number where the set writes bytes and false. The export leaves the host's
  // value, which its writer writes again as it read it; the export had put the set's copy in its
  // place, its texts and sharing the set's.
  core::List registro = segunda.list()[0].list()[0].list();
  registro[0] = Value("Fachada del salón");
  const Value delHost = Value::makeList(
      {Value::makeList({Value::makeList(std::move(registro))}), Value::makeList({Value(""), Value::makeList(), 0})});
  g.object().set("mejoras", delHost);
  c->exportarAAplicacionTarvo();
  EXPECT_EQ(o.get("mejoras").listPtr(), delHost.listPtr());
  // A list where the set writes a tuple is another value for the host's writer.
  core::List comoTupla = delHost.list();
  comoTupla[1] = Value::makeTuple(comoTupla[1].list());
  g.object().set("mejoras", Value::makeList(std::move(comoTupla)));
  c->exportarAAplicacionTarvo();
  EXPECT_TRUE(o.get("mejoras").list()[1].isList());
  EXPECT_EQ(o.get("mejoras"), segunda);
}

TEST_F(GrupoTest, RecordsComeKindByKindAndCostRowsInEachKindsRegistryOrder) {
  ConjuntoMedidaMejora* c = conjunto("Fase 1");
  ConjuntoMedidaMejora* otro = conjunto("Fase 2");
  // Linked opening first: the records and the cost rows still come insulation first.
  medida<model::MedidaMejoraHueco>(c, "Ventanas");
  MedidaMejora* pt = medida<model::MedidaMejoraPT>(c, "Pilares");
  pt->set(M::tipo, "Pilar en Esquina");
  medida<model::MedidaMejoraInstalaciones>(c);
  medida<model::MedidaMejoraAislamiento>(otro, "Otra");
  medida<model::MedidaMejoraAislamiento>(c, "SATE");
  medida<model::MedidaMejoraAislamiento>(c, "Cubierta");
  MedidaMejora* segunda = medida<model::MedidaMejoraInstalaciones>(c);
  segunda->set(M::inversion, 3000.0);
  // Neither a record nor a cost row of a plain set.
  medida<model::MedidaMejoraEdificioCompleto>(c);

  const Value g = c->exportarAAplicacionTarvo();
  const core::List& mejoras = g.object().get("mejoras").list();
  std::vector<Value> cabeceras;
  for (const Value& r : mejoras[0].list()) cabeceras.push_back(Value::makeList({r.list()[0], r.list()[1]}));
  EXPECT_THAT(cabeceras, ElementsAre(Value::makeList({b("SATE"), b(kAislamiento)}),
                                     Value::makeList({b("Cubierta"), b(kAislamiento)}),
                                     Value::makeList({b("Ventanas"), b(kHueco)}),
                                     // A thermal-bridge measure writes its own type.
                                     Value::makeList({b("Pilares"), b("Pilar en Esquina")})));
  // Every record carries its kind's data list, written from the measure's members.
  EXPECT_EQ(mejoras[0].list()[0].list().at(2).list().size(), 13u);
  EXPECT_EQ(mejoras[0].list()[2].list().at(2).list().size(), 21u);
  EXPECT_EQ(mejoras[0].list()[3].list().at(2).list().size(), 20u);
  // The installations entry of the measure linked first.
  ASSERT_EQ(mejoras[1].list().size(), 3u);
  EXPECT_EQ(mejoras[1].list()[0], b(""));
  EXPECT_EQ(mejoras[1].list()[2], Value(true));
  EXPECT_EQ(mejoras[1].list()[1].list().size(), 12u);

  std::vector<Value> filas;
  const Value costes = c->datosAnalisisEconomico();
  for (const Value& f : costes.list()) filas.push_back(Value::makeList({f.list()[0], f.list()[2], f.list()[4]}));
  EXPECT_THAT(filas, ElementsAre(Value::makeList({b("SATE"), b(kAislamiento), b("0.0")}),
                                 Value::makeList({b("Cubierta"), b(kAislamiento), b("0.0")}),
                                 Value::makeList({b("Ventanas"), b(kHueco), b("0.0")}),
                                 Value::makeList({b("Pilares"), b(kPT), b("0.0")}),
                                 Value::makeList({b("Nuevas Instalaciones"), b("Instalaciones"), b("0.0")}),
                                 Value::makeList({b("Nuevas Instalaciones"), b("Instalaciones"), b("3000.0")})));
  EXPECT_NE(c->datosAnalisisEconomico().listPtr(), c->datosAnalisisEconomico().listPtr());
}

TEST_F(GrupoTest, AFailingExportLeavesTheGroupAsTheLastExportLeftIt) {
  ConjuntoMedidaMejora* c = conjunto("Fase 1");
  // Before the project is rated no group can be made.
  p->tarvo().set(Tarvo::datosEdificio, Value());
  EXPECT_TRUE(fallaCon([&] { c->exportarAAplicacionTarvo(); }, core::ErrorKind::UserData,
                       "El proyecto aún no se ha calificado"));
  EXPECT_TRUE(c->value(C::conjuntoTarvo).isNull());
  p->tarvo().set(Tarvo::datosEdificio, base);

  medida<model::MedidaMejoraAislamiento>(c, "SATE");
  c->set(C::otrosDatos, "Primera");
  const Value g = c->exportarAAplicacionTarvo();
  const Value mejoras = g.object().get("mejoras");

  struct Row {
    const char* que;
    std::function<void(GrupoTest&, ConjuntoMedidaMejora*)> cambia;
    const char* message;
  };
  const Row rows[] = {
      {"bridgeWithoutType",
       [](GrupoTest& t, ConjuntoMedidaMejora* c) { t.medida<model::MedidaMejoraPT>(c, "Pilares"); },
       "Falta el dato «Tipos de puente termico»"},
      {"nameOutsideCp1252",
       [](GrupoTest& t, ConjuntoMedidaMejora* c) { t.medida<model::MedidaMejoraHueco>(c, "Ventanas ②"); },
       "El dato «Nombre de la medida de mejora» de la medida de mejora «Ventanas ②» tiene caracteres que Tarvo no "
       "puede guardar"},
      {"textOutsideCp1252", [](GrupoTest&, ConjuntoMedidaMejora* c) { c->set(C::caracteristicas, "Fase ①"); },
       "El dato «Características del conjunto de medidas de mejora» del conjunto de medidas de mejora «Fase 1» tiene "
       "caracteres que Tarvo no puede guardar"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    for (MedidaMejora* m : c->related(C::medidas))
      if (m->className() != "MedidaMejoraAislamiento") m->delete_();
    c->set(C::caracteristicas, Value());
    row.cambia(*this, c);
    c->set(C::otrosDatos, "Segunda");
    c->set(C::nombre, "Fase 1");
    EXPECT_TRUE(fallaCon([&] { c->exportarAAplicacionTarvo(); }, core::ErrorKind::UserData, row.message));
    EXPECT_EQ(g.object().get("mejoras").listPtr(), mejoras.listPtr());
    EXPECT_EQ(g.object().get("otrosDatos"), b("Primera"));
  }
}

// A set exported, read back into a new set of its name and exported again gives the same records
// and cost rows; a renamed set keeps its cost rows because its group carries the new name.
TEST_F(GrupoTest, ExportAndImportGiveBackTheSameRecordsAndCostRows) {
  huecosMejorados();
  ConjuntoMedidaMejora* a = conjunto("Rehabilitación");
  a->set(C::caracteristicas, "SATE y ventanas");
  MedidaMejora* sate = medida<model::MedidaMejoraAislamiento>(a, "Aislamiento por el exterior");
  sate->set(M::datosOriginalTarvo, registro("Aislamiento por el exterior", kAislamiento));
  sate->set(M::inversion, 12000.5);
  sate->set(M::costeMantenimiento, Value());
  MedidaMejora* ventanas = medida<model::MedidaMejoraHueco>(a, "Ventanas");
  ventanas->set(M::vidaUtil, 30.0);
  MedidaMejora* pt = medida<model::MedidaMejoraPT>(a, "Frentes");
  pt->set(M::datosOriginalTarvo, registro("Frentes", kPT));
  pt->set(M::tipo, kPT);

  const Value g = a->exportarAAplicacionTarvo();
  const Value mejoras = core::deepCopy(g.object().get("mejoras"));
  const Value costes = a->datosAnalisisEconomico();

  ConjuntoMedidaMejora* b2 = conjunto("Rehabilitación");
  b2->importarDeTarvo(core::deepCopy(g), costes);
  const Value g2 = b2->exportarAAplicacionTarvo();
  EXPECT_EQ(g2.object().get("mejoras"), mejoras);
  EXPECT_EQ(b2->datosAnalisisEconomico(), costes);
  EXPECT_EQ(g2.object().get("caracteristicas"), b("SATE y ventanas"));
  EXPECT_EQ(b2->related(C::huecos).size(), 2u);

  // Renamed and exported: the host's table takes rows under the group's new name, and a set read
  // from the group finds them.
  b2->set(C::nombre, "Fase única");
  const Value g3 = b2->exportarAAplicacionTarvo();
  EXPECT_EQ(g3.object().get("nombre"), b("Fase única"));
  ConjuntoMedidaMejora* c = conjunto("Fase única");
  c->importarDeTarvo(g3, b2->datosAnalisisEconomico());
  EXPECT_EQ(c->datosAnalisisEconomico(), b2->datosAnalisisEconomico());
}

// A thermal-bridge measure writes its own `tipo` at index 1 of its record: the host's tag or one of
// the nine kinds of bridge it may hold. Read back, its record is a thermal-bridge record whichever
// of them it carries, and the measure it makes writes the same record; a text that is none of them
// exactly is still reported and left out.
TEST_F(GrupoTest, ABridgeMeasureComesBackWhicheverOfItsTypesItWrote) {
  struct Row {
    const char* tipo;
    bool vuelve;
  };
  const Row rows[] = {
      {kPT, true},
      {"Pilar en Esquina", true},
      {"Encuentro de fachada con suelo en contacto con el aire", true},
      {"Encuentro de fachada con solera", true},
      // Case counts, as for the tags.
      {"Pilar en esquina", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tipo);
    ConjuntoMedidaMejora* a = conjunto("Puentes");
    MedidaMejora* pt = medida<model::MedidaMejoraPT>(a, "Pilares");
    pt->set(M::tipo, row.tipo);
    pt->set(M::transmitanciaPilarEnEsquina, 0.45);
    pt->set(M::inversion, 800.0);
    const Value g = a->exportarAAplicacionTarvo();
    const Value registros = core::deepCopy(g.object().get("mejoras").list()[0]);
    const Value costes = a->datosAnalisisEconomico();

    ConjuntoMedidaMejora* b2 = conjunto("Puentes");
    b2->importarDeTarvo(core::deepCopy(g), costes);
    if (!row.vuelve) {
      EXPECT_THAT(clases(*b2), IsEmpty());
      EXPECT_THAT(p->problemasDeImportacion(),
                  ElementsAre(std::string("No se ha importado la medida de mejora «Pilares» del conjunto de medidas "
                                          "de mejora «Puentes»: su tipo, «") +
                              row.tipo + "», no es ninguno de los que se conocen"));
      continue;
    }
    ASSERT_THAT(clases(*b2), ElementsAre("MedidaMejoraPT"));
    const MedidaMejora* leida = b2->related(C::medidas)[0];
    EXPECT_EQ(leida->value(M::tipo), Value(row.tipo));
    EXPECT_EQ(leida->get(M::transmitanciaPilarEnEsquina), 0.45);
    EXPECT_EQ(leida->get(M::inversion), 800.0);
    EXPECT_EQ(b2->exportarAAplicacionTarvo().object().get("mejoras").list()[0], registros);
    EXPECT_EQ(b2->datosAnalisisEconomico(), costes);
    EXPECT_THAT(p->problemasDeImportacion(), IsEmpty());
  }
}

// The installations measure: made from the group's installations entry when it says there are
// some, its installations linked to it, and its entry written back from them.
TEST_F(GrupoTest, TheInstallationsEntryGoesBothWays) {
  Proyecto* muestra = orm::make<Proyecto>();
  muestra->importarDeArchivoTarvo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  const Value arrays = core::deepCopy(muestra->tarvo().value(Tarvo::datosInstalaciones));
  // The sample's lighting is regulated by daylight, which a dwelling cannot write back.
  const std::size_t luces = arrays.list().at(7).list().size();
  arrays.list().at(7) = Value::makeList();
  const std::size_t propias = muestra->related(Proyecto::instalaciones).size();
  ASSERT_GT(propias, 0u);

  const Value entrada = Value::makeList({b(""), arrays, true});
  ConjuntoMedidaMejora* c = conjunto("Caldera nueva", muestra);
  c->importarDeTarvo(grupo({}, entrada),
                     Value::makeList({fila("Nuevas Instalaciones", "Caldera nueva", "20", "3000", "")}));
  ASSERT_THAT(clases(*c), ElementsAre("MedidaMejoraInstalaciones"));
  auto* medida = orm::as<model::MedidaMejoraInstalaciones>(c->related(C::medidas)[0]);
  EXPECT_EQ(medida->value(M::nombre), Value("Nuevas Instalaciones"));
  EXPECT_EQ(medida->value(M::datosOriginalTarvo).listPtr(), entrada.listPtr());
  EXPECT_EQ(medida->value(M::vidaUtil), Value(20.0));
  EXPECT_EQ(medida->value(M::inversion), Value(3000.0));
  EXPECT_EQ(medida->related(model::MedidaMejoraInstalaciones::instalaciones).size(), propias - luces);
  for (const model::Instalacion* i : medida->related(model::MedidaMejoraInstalaciones::instalaciones))
    EXPECT_EQ(i->parent(model::Instalacion::proyecto), nullptr);
  // The project's own installations are not the measure's.
  EXPECT_EQ(muestra->related(Proyecto::instalaciones).size(), propias);

  const Value g = c->exportarAAplicacionTarvo();
  EXPECT_EQ(g.object().get("mejoras").list()[1], Value::makeList({b(""), arrays, true}));

  // Arrays the measure cannot read leave it without installations, naming the list.
  ConjuntoMedidaMejora* mal = conjunto("Mal", muestra);
  EXPECT_TRUE(fallaCon(
      [&] {
        mal->importarDeTarvo(grupo({}, Value::makeList({b(""), Value::makeList({1}), true})), Value::makeList());
      },
      core::ErrorKind::File,
      "Las instalaciones de la medida «Nuevas Instalaciones» del conjunto de medidas de mejora «Mal» de Tarvo tienen "
      "1 listas de las 12 que deben tener (mejoras)"));
  ASSERT_EQ(mal->related(C::medidas).size(), 1u);
  EXPECT_THAT(orm::as<model::MedidaMejoraInstalaciones>(mal->related(C::medidas)[0])
                  ->related(model::MedidaMejoraInstalaciones::instalaciones),
              IsEmpty());
}

}  // namespace
}  // namespace modeltest
