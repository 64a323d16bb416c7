// The whole-building set and its host whole-building group: the import that rates the renovated
// building's file and builds the improved project from it, the export that makes the group on first
// use, the set's cost rows, and what a failed import leaves.
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <system_error>

#include "core/encoding.hpp"
#include "error_esperado.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

namespace fs = std::filesystem;
using model::ConjuntoMedidaMejora;
using model::MedidaMejora;
using model::Proyecto;
using model::Tarvo;
using C = model::ConjuntoMedidaMejora;
using M = model::MedidaMejora;
using E = model::ConjuntoMedidaMejoraEdificioCompleto;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Value b(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }
std::string texto(const Value& v) { return v.isNull() ? std::string() : core::hostText(v); }

Value filaEdificio(const char* conjunto, const char* vida, const char* inversion) {
  return Value::makeList({b("Nuevo Edificio Definido por el Usuario"), b(conjunto), b("Definido por el Usuario"),
                          b(vida), b(inversion), b("")});
}

// The sample house rated as the base project, with the renovated house's file in a folder of the
// test's own; a recording host over the stand-in, whose ratings the tests count.
class EdificioCompletoTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    host = &instalarHostFalso();
    const tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
    const Value miembros = a.comoDict();
    auto* archivo = orm::make<Tarvo>();
    const Value rehabilitada = tarvo::viviendaRehabilitadaMuestra().comoDict();
    for (const auto& [nombre, valor] : rehabilitada.dict()) archivo->set(nombre.text(), valor);
    carpeta = fs::temp_directory_path() /
              ("nv_edificio_completo_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    ruta = (carpeta / "Obra.tarvo").string();
    archivo->saveTarvo(ruta);

    proyecto = orm::make<Proyecto>();
    Tarvo& t = proyecto->tarvo();
    for (const auto& [nombre, valor] : miembros.dict()) t.set(nombre.text(), valor);
    proyecto->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
    proyecto->importarDeTarvoDatosGenerales();
    proyecto->calculoCalificacion();
    host->clearCalls();
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(carpeta, error);
    ModelTest::TearDown();
  }

  ConjuntoMedidaMejora* conjunto(const char* nombre) {
    auto* c = orm::make<E>({orm::arg(C::nombre, nombre)});
    c->set(C::proyecto, proyecto);
    return c;
  }
  Value grupo(const Value& mejoras, const char* nombre = "Obra.tarvo") {
    return Value(tarvo::host().mejoraEdificioCompleto(b(nombre), Value(), mejoras, b("Rehabilitación integral"),
                                                      b("Obra de 2026")));
  }
  std::size_t llamadas(const std::string& cual) const {
    return static_cast<std::size_t>(std::count(host->calls().begin(), host->calls().end(), cual));
  }
  std::size_t calificaciones() const { return llamadas("grupoMedidasMejora.calificacion"); }

  HostFalso* host = nullptr;
  fs::path carpeta;
  std::string ruta;
  Proyecto* proyecto = nullptr;
};

TEST_F(EdificioCompletoTest, ImportRatesTheFileTwiceAndBuildsTheImprovedProjectFromIt) {
  ConjuntoMedidaMejora* c = conjunto("Obra");
  const Value g = grupo(b(ruta));
  c->importarDeTarvo(g, Value::makeList({filaEdificio("Obra.tarvo", "50", "250000")}));

  // Once on its own, once more building the improved project.
  EXPECT_EQ(calificaciones(), 2u);
  EXPECT_EQ(c->value(C::conjuntoTarvo).objectPtr(), g.objectPtr());
  EXPECT_EQ(g.object().get("datosEdificioOriginal").objectPtr(), proyecto->datosEdificio().objectPtr());
  const Value nuevo = g.object().get("datosNuevoEdificio");
  ASSERT_TRUE(nuevo.isObject());
  EXPECT_TRUE(nuevo.object().get("datosGlobales").isObject());
  EXPECT_EQ(c->value(C::caracteristicas), Value("Rehabilitación integral"));
  EXPECT_EQ(c->value(C::otrosDatos), Value("Obra de 2026"));

  ASSERT_EQ(c->related(C::medidas).size(), 1u);
  const MedidaMejora* m = c->related(C::medidas)[0];
  EXPECT_EQ(m->className(), "MedidaMejoraEdificioCompleto");
  EXPECT_EQ(m->value(M::nombre), Value("Obra.tarvo"));
  EXPECT_EQ(m->exportarAAplicacionTarvo(), b(ruta));
  EXPECT_EQ(m->value(M::vidaUtil), Value(50.0));
  EXPECT_EQ(m->value(M::inversion), Value(250000.0));

  // The improved project is the file's building: its envelope and installations (the heat pump in
  // the boiler's place), not the base's records.
  auto nombresInstalaciones = [](const Proyecto& de) {
    std::vector<std::string> out;
    for (const auto* i : de.related(Proyecto::instalaciones)) out.push_back(texto(i->value(model::Instalacion::nombre)));
    return out;
  };
  Proyecto* mejorado = c->parent(C::proyectoMejorado);
  ASSERT_NE(mejorado, nullptr);
  EXPECT_NE(mejorado, proyecto);
  EXPECT_EQ(mejorado->related(Proyecto::cerramientos).size(), proyecto->related(Proyecto::cerramientos).size());
  EXPECT_EQ(mejorado->related(Proyecto::instalaciones).size(), proyecto->related(Proyecto::instalaciones).size());
  const auto propios = proyecto->related(Proyecto::cerramientos);
  for (const auto* r : mejorado->related(Proyecto::cerramientos))
    EXPECT_EQ(std::count(propios.begin(), propios.end(), r), 0);
  const std::vector<std::string> antes = nombresInstalaciones(*proyecto);
  const std::vector<std::string> despues = nombresInstalaciones(*mejorado);
  EXPECT_EQ(std::count(antes.begin(), antes.end(), "Bomba de calor aerotérmica"), 0);
  EXPECT_EQ(std::count(despues.begin(), despues.end(), "Bomba de calor aerotérmica"), 1);
}

// A second import replaces the set's whole-building measure: one measure and one cost row, never two.
TEST_F(EdificioCompletoTest, ASecondImportReplacesTheMeasure) {
  ConjuntoMedidaMejora* c = conjunto("Obra");
  const Value costes = Value::makeList({filaEdificio("Obra.tarvo", "50", "250000")});
  c->importarDeTarvo(grupo(b(ruta)), costes);
  const MedidaMejora* primera = c->related(C::medidas)[0];
  Proyecto* primerMejorado = c->parent(C::proyectoMejorado);
  c->importarDeTarvo(grupo(b(ruta)), costes);

  ASSERT_EQ(c->related(C::medidas).size(), 1u);
  EXPECT_NE(c->related(C::medidas)[0], primera);
  EXPECT_EQ(orm::info<model::MedidaMejoraEdificioCompleto>().objects().all()->size(), 1u);
  const Value filas = c->datosAnalisisEconomico();
  ASSERT_EQ(filas.list().size(), 1u);
  EXPECT_EQ(filas.list()[0], Value::makeList({b("Nuevo Edificio Definido por el Usuario"), b("Obra.tarvo"),
                                              b("Definido por el Usuario"), b("50.0"), b("250000.0"), b("")}));
  EXPECT_NE(c->parent(C::proyectoMejorado), primerMejorado);

  // Measures of other kinds have no row among the set's.
  auto* hueco = orm::make<model::MedidaMejoraHueco>();
  hueco->set(M::nombre, "Ventanas");
  hueco->set(M::conjunto, c);
  EXPECT_EQ(c->datosAnalisisEconomico(), filas);
}

// The group is made and rated on first use from the set's own data; after that the export hands the
// same group over, unrated, with the set's name, texts and path written into it every time.
TEST_F(EdificioCompletoTest, ExportMakesTheGroupOnceAndWritesNameTextsAndPathEveryTime) {
  ConjuntoMedidaMejora* c = conjunto("Obra");
  c->set(C::ruta, ruta);
  c->set(C::caracteristicas, "SATE");

  const Value g = c->exportarAAplicacionTarvo();
  EXPECT_EQ(llamadas("mejoraEdificioCompleto"), 1u);
  EXPECT_EQ(calificaciones(), 1u);
  ASSERT_TRUE(g.isObject());
  EXPECT_EQ(c->value(C::conjuntoTarvo).objectPtr(), g.objectPtr());
  EXPECT_EQ(g.object().get("nombre"), b("Obra.tarvo"));
  EXPECT_EQ(g.object().get("mejoras"), b(ruta));
  EXPECT_EQ(g.object().get("caracteristicas"), b("SATE"));
  EXPECT_EQ(g.object().get("otrosDatos"), b(""));
  EXPECT_TRUE(g.object().get("datosNuevoEdificio").isObject());

  // Renamed, its texts changed: the same group takes them, and is not rated again.
  c->set(C::nombre, "Fase única");
  c->set(C::otrosDatos, "Ampliada");
  const Value otra = c->exportarAAplicacionTarvo();
  EXPECT_EQ(otra.objectPtr(), g.objectPtr());
  EXPECT_EQ(llamadas("mejoraEdificioCompleto"), 1u);
  EXPECT_EQ(calificaciones(), 1u);
  EXPECT_EQ(g.object().get("nombre"), b("Fase única.tarvo"));
  EXPECT_EQ(g.object().get("otrosDatos"), b("Ampliada"));

  // The group's name is the one its cost rows are written under: a set imported from the group
  // finds them again.
  ConjuntoMedidaMejora* releido = conjunto("Fase única");
  releido->importarDeTarvo(g, Value::makeList({filaEdificio("Fase única.tarvo", "40", "1000")}));
  EXPECT_EQ(releido->related(C::medidas)[0]->value(M::inversion), Value(1000.0));
  EXPECT_EQ(releido->datosAnalisisEconomico().list()[0].list()[1], b("Fase única.tarvo"));
  // After an import the path written is the one the group gave, not the set's `ruta`.
  releido->set(C::ruta, "Otra.tarvo");
  EXPECT_EQ(releido->exportarAAplicacionTarvo().object().get("mejoras"), b(ruta));
}

TEST_F(EdificioCompletoTest, AGroupThatCannotBeRatedIsNotKept) {
  ConjuntoMedidaMejora* c = conjunto("Obra");
  const std::string perdida = (carpeta / "Perdida.tarvo").string();
  c->set(C::ruta, perdida);
  EXPECT_TRUE(fallaCon([&] { c->exportarAAplicacionTarvo(); }, core::ErrorKind::File,
                       "El archivo «" + perdida +
                           "» del edificio rehabilitado del grupo de medidas de Tarvo «Obra.tarvo» no existe o no se "
                           "puede abrir"));
  EXPECT_TRUE(c->value(C::conjuntoTarvo).isNull());
}

// A failed import leaves the set as it was: never imported, or as its last import left it; the
// group gets back the building it was rated against.
TEST_F(EdificioCompletoTest, AFailedImportLeavesTheSetAsItWas) {
  const std::string danado = (carpeta / "Danado.tarvo").string();
  std::ofstream(danado, std::ios::binary) << "no es un proyecto";
  const std::string perdida = (carpeta / "Perdida.tarvo").string();
  struct Row {
    const char* caso;
    Value mejoras;
    const char* fallo;  // the call told to fail, or null
    core::ErrorKind kind;
    std::string mensaje;
  };
  const Row rows[] = {
      {"archivo que no existe", b(perdida), nullptr, core::ErrorKind::File,
       "El archivo «" + perdida +
           "» del edificio rehabilitado del grupo de medidas de Tarvo «Obra.tarvo» no existe o no se puede abrir"},
      {"archivo que no es un proyecto", b(danado), nullptr, core::ErrorKind::File,
       "El archivo «" + danado +
           "» del edificio rehabilitado del grupo de medidas de Tarvo «Obra.tarvo» no es un proyecto de Tarvo: su "
           "registro 1 no se lee"},
      // The file is read, and the host fails on the way.
      {"calificación que falla", b(ruta), "grupoMedidasMejora.calificacion", core::ErrorKind::Internal,
       "la calificación falla"},
      {"sin ruta", Value(), nullptr, core::ErrorKind::File,
       "El grupo de medidas de edificio completo de Tarvo «Obra.tarvo» no da la ruta del archivo del edificio "
       "rehabilitado («mejoras»)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    ConjuntoMedidaMejora* nuevo = conjunto("Nuevo");
    ConjuntoMedidaMejora* importado = conjunto("Obra");
    const Value anterior = grupo(b(ruta));
    importado->importarDeTarvo(anterior, Value::makeList({filaEdificio("Obra.tarvo", "50", "250000")}));
    const MedidaMejora* medida = importado->related(C::medidas)[0];
    Proyecto* mejorado = importado->parent(C::proyectoMejorado);
    const std::size_t medidas = orm::info<model::MedidaMejoraEdificioCompleto>().objects().all()->size();
    const std::size_t proyectos = orm::info<Proyecto>().objects().all()->size();
    if (row.fallo) host->failOn(row.fallo, "la calificación falla");

    for (ConjuntoMedidaMejora* c : {nuevo, importado}) {
      const Value g = grupo(row.mejoras);
      EXPECT_TRUE(fallaCon([&] { c->importarDeTarvo(g, Value::makeList()); }, row.kind, row.mensaje));
      EXPECT_FALSE(g.object().has("datosEdificioOriginal") && g.object().get("datosEdificioOriginal").isObject());
    }
    host->clearFailures();
    EXPECT_TRUE(nuevo->value(C::conjuntoTarvo).isNull());
    EXPECT_THAT(nuevo->related(C::medidas), IsEmpty());
    EXPECT_EQ(nuevo->parent(C::proyectoMejorado), nullptr);
    EXPECT_TRUE(nuevo->value(C::caracteristicas).isNull());
    EXPECT_EQ(importado->value(C::conjuntoTarvo).objectPtr(), anterior.objectPtr());
    EXPECT_THAT(importado->related(C::medidas), ElementsAre(medida));
    EXPECT_EQ(importado->parent(C::proyectoMejorado), mejorado);
    EXPECT_EQ(orm::info<model::MedidaMejoraEdificioCompleto>().objects().all()->size(), medidas);
    EXPECT_EQ(orm::info<Proyecto>().objects().all()->size(), proyectos);
  }
}

// The bundled renovated house is the stand-in's sample as nv-escribir-muestra writes it.
TEST_F(EdificioCompletoTest, TheBundledRenovatedHouseIsTheSample) {
  auto contenido = [](const fs::path& archivo) {
    std::ifstream in(archivo, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string escrito = contenido(ruta);
  ASSERT_FALSE(escrito.empty());
  EXPECT_EQ(contenido(fs::path(NV_DATA_DIR) / "muestra-rehabilitada.tarvo"), escrito)
      << "write it again with nv-escribir-muestra data/muestra.tarvo data/terciario.tarvo";
}

// The project's import of its groups reports a whole-building group whose file is no project and
// keeps no set of it; the others are imported.
TEST_F(EdificioCompletoTest, TheProjectsImportReportsAFailedWholeBuildingSetAndKeepsNoneOfIt) {
  const std::string danado = (carpeta / "Danado.tarvo").string();
  std::ofstream(danado, std::ios::binary) << "no es un proyecto";
  proyecto->tarvo().set(Tarvo::listadoConjuntosMMUsuario,
                        Value::makeList({grupo(b(danado), "Danado.tarvo"), grupo(b(ruta))}));
  proyecto->tarvo().set(Tarvo::datosAnalisis, Value::makeList({Value::makeList(), Value::makeList(),
                                                               Value::makeList({filaEdificio("Obra.tarvo", "50", "9")})}));
  EXPECT_THAT(proyecto->importarDeTarvoConjuntosMM(),
              ElementsAre("No se ha podido importar el conjunto de medidas de mejora «Danado»: El archivo «" + danado +
                          "» del edificio rehabilitado del grupo de medidas de Tarvo «Danado.tarvo» no es un proyecto "
                          "de Tarvo: su registro 1 no se lee"));
  const auto conjuntos = proyecto->related(Proyecto::conjuntos);
  ASSERT_EQ(conjuntos.size(), 1u);
  EXPECT_EQ(conjuntos[0]->value(C::nombre), Value("Obra"));
  EXPECT_EQ(conjuntos[0]->value(C::ruta), Value("Obra.tarvo"));
  EXPECT_EQ(conjuntos[0]->related(C::medidas)[0]->value(M::inversion), Value(9.0));
  EXPECT_NE(conjuntos[0]->parent(C::proyectoMejorado), nullptr);
  EXPECT_EQ(orm::info<model::MedidaMejoraEdificioCompleto>().objects().all()->size(), 1u);
}

}  // namespace
}  // namespace modeltest
