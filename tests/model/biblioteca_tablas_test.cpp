// The construction library in the host's database: column maps, loaders, construction from a row,
// create-or-update, deletes, the host material row and the wall composition.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "core/errors.hpp"
#include "model/biblioteca.hpp"
#include "model/proyecto.hpp"
#include "model/sistema_constructivo.hpp"
#include "model_fixture.hpp"
#include "orm/sqlite.hpp"
#include "tarvo/bbdd.hpp"

namespace modeltest {
namespace {

namespace fs = std::filesystem;
using model::CerramientoBD;
using model::Compone;
using model::GrupoMaterial;
using model::Material;
using orm::FilaSqlite;
using orm::make;

const fs::path kDatos = fs::path(__FILE__).parent_path() / "data";

Value b(const char* cp1252) { return Value::bytes(cp1252); }

core::List lista(std::initializer_list<orm::Model*> records) {
  core::List out;
  for (orm::Model* r : records) out.emplace_back(r);
  return out;
}

const char* const kClases[] = {"GrupoMaterial", "GrupoVidrio", "GrupoMarco",      "Compone", "CerramientoBD",
                               "Vidrio",        "Marco",       "ProductoFendrel", "Material"};

// A copy of the fixture database in a folder of its own, set as every library class's database.
class BibliotecaBBDD : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("nv_biblioteca_" + std::to_string(::getpid()) + "_" + t->test_suite_name() + "_" + t->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ruta_ = dir_ / "bbdd.dat";
    tarvo::crearBaseDatosDesdeScript(ruta_, kDatos / "bbdd_fixture.sql");
    usar(ruta_);
  }
  void TearDown() override {
    for (const char* c : kClases) modelClass(c).unassignSetting("rutaBaseDatos");
    fs::remove_all(dir_);
    ModelTest::TearDown();
  }
  static void usar(const fs::path& ruta) {
    for (const char* c : kClases) modelClass(c).assignSetting("rutaBaseDatos", ruta.string());
  }
  template <class T>
  static std::vector<FilaSqlite> filas() {
    return orm::leerTablaSqlite(orm::info<T>());
  }
  template <class T>
  static std::vector<orm::Model*> registro() {
    return orm::objects<T>().all()->snapshot();
  }

  fs::path dir_;
  fs::path ruta_;
};

// --- column maps ---

struct MapaCaso {
  const char* nombre;
  const char* clase;
  Kwargs valores;
  Kwargs mapa;
};
void PrintTo(const MapaCaso& c, std::ostream* os) { *os << c.nombre; }

class MapasDeColumnas : public ModelTest, public ::testing::WithParamInterface<MapaCaso> {};

TEST_P(MapasDeColumnas, GiveTheHostColumnsWithTheValuesAsHeld) {
  const MapaCaso& c = GetParam();
  orm::Model* r = modelClass(c.clase).construct(c.valores);
  EXPECT_EQ(r->diccionarioTablaSqlite(), c.mapa);
}

INSTANTIATE_TEST_SUITE_P(
    Biblioteca, MapasDeColumnas,
    ::testing::Values(
        MapaCaso{"GrupoMaterialPorDefecto",
                 "GrupoMaterial",
                 {},
                 {{"NAME", "Grupo"}, {"IMAGE", "defecto.bmp"}, {"TYPE", "C"}}},
        MapaCaso{
            "VidrioPorDefecto",
            "Vidrio",
            {},
            {{"NAME", "Material"}, {"GRUPO", Value()}, {"FACTORSOLAR", Value()}, {"UVIDRIO", Value()}, {"TYPE", "C"}}},
        MapaCaso{"Marco",
                 "Marco",
                 {{"NAME", "PVC"}, {"GRUPO", "Sin grupo"}, {"ABSORTIVIDAD", 0.6}, {"UMARCO", 2.2}},
                 {{"NAME", "PVC"}, {"GRUPO", "Sin grupo"}, {"ABSORTIVIDAD", 0.6}, {"UMARCO", 2.2}, {"TYPE", "C"}}},
        MapaCaso{"GrupoMarco", "GrupoMarco", {{"NAME", "Madera"}}, {{"NAME", "Madera"}, {"TYPE", "C"}}},
        // transmittance and weight stay whatever they were given, text or number
        MapaCaso{"CerramientoBD",
                 "CerramientoBD",
                 {{"nombre", "Muro"}, {"transmitanciaTermica", "0,52"}, {"peso", 245.0}},
                 {{"NAME", "Muro"}, {"TRANS_TERMICA", "0,52"}, {"PESOM2", 245.0}}},
        MapaCaso{"Compone",
                 "Compone",
                 {{"name_cerr", "Muro"}, {"name_mat", "Yeso"}, {"orden", 2.0}, {"espesor", 0.015}},
                 {{"NAME_CERR", "Muro"}, {"NAME_MAT", "Yeso"}, {"ORDEN", 2.0}, {"THICKNESS", 0.015}}},
        MapaCaso{"ProductoFendrel",
                 "ProductoFendrel",
                 {{"DENSIDAD", 35.0}},
                 {{"NAME", "Producto"},
                  {"DESCRIPCION", Value()},
                  {"DENSIDAD", 35.0},
                  {"CONDUCTIVIDAD", Value()},
                  {"ESPESOR", Value()},
                  {"TYPE", "C"}}},
        // no group: GRUPO is null; a type never given is "C"
        MapaCaso{"MaterialSinGrupo",
                 "Material",
                 {{"nombre", "Yeso"}, {"espesor", 0.015}, {"conductividad", 0.57}, {"densidad", 1150.0}},
                 {{"NAME", "Yeso"},
                  {"THICKNESS", 0.015},
                  {"CONDUCTIVITY", 0.57},
                  {"DENSITY", 1150.0},
                  {"SPECIFIC_HEAT", Value()},
                  {"VAPOUR_DF", Value()},
                  {"IMAGE", Value()},
                  {"TYPE", "C"},
                  {"GRUPO", Value()}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ModelTest, AMaterialsGroupColumnIsItsGroupsName) {
  auto* g = make<GrupoMaterial>({{"nombre", "Morteros"}});
  auto* m = make<Material>({{"grupo", Value(g)}});
  EXPECT_EQ(*orm::findKwarg(m->diccionarioTablaSqlite(), "GRUPO"), Value("Morteros"));
}

// --- construction from one map ---

TEST_F(ModelTest, AWholeRowFillsTheRecordAndAPartialOneTakesThePlaceOfTheNamedValues) {
  auto* g = model::construirDesdeMapa<GrupoMaterial>(
      {{"NAME", "Aislantes"}, {"IMAGE", "a.bmp"}, {"TYPE", "X"}, {"OTRA", 1}}, {{"tipo", "Z"}});
  EXPECT_EQ(g->get("nombre"), Value("Aislantes"));
  EXPECT_EQ(g->get("imagen"), Value("a.bmp"));
  EXPECT_EQ(g->get("tipo"), Value("X"));
  EXPECT_FALSE(g->has("OTRA"));

  // A partial row is column names, not field names: the fields keep their defaults and the named
  // value given beside it is lost.
  auto* parcial = model::construirDesdeMapa<GrupoMaterial>({{"NAME", "Aislantes"}}, {{"tipo", "Z"}});
  EXPECT_EQ(parcial->get("nombre"), Value("Grupo"));
  EXPECT_EQ(parcial->get("tipo"), Value("C"));
  EXPECT_EQ(parcial->get("NAME"), Value("Aislantes"));

  auto* capa = model::construirDesdeMapa<Compone>(
      {{"NAME_CERR", "Muro de fábrica"}, {"NAME_MAT", "Hormigón"}, {"ORDEN", 2}, {"THICKNESS", 0.2}});
  EXPECT_EQ(capa->get("name_cerr"), b("Muro de f\xe1"
                                      "brica"));
  EXPECT_EQ(capa->get("name_mat"), b("Hormig\xf3n"));
  EXPECT_EQ(capa->get("orden"), Value(2));
  EXPECT_EQ(capa->get("espesor"), Value(0.2));

  // A wall name cp1252 cannot hold fails before the record is registered.
  EXPECT_THROW(model::construirDesdeMapa<CerramientoBD>({{"NAME", "Muro Ω"}, {"TRANS_TERMICA", 1}, {"PESOM2", 2}}),
               core::ValueError);
  EXPECT_EQ(orm::objects<CerramientoBD>().all()->size(), 0u);
}

TEST_F(ModelTest, AMaterialFindsItsGroupByNameAndOnlyItsMapCounts) {
  auto* morteros = make<GrupoMaterial>({{"nombre", "Morteros"}});
  auto* m = model::construirDesdeMapa<Material>({{"nombre", "Yeso"}, {"grupo", "Morteros"}}, {{"tipo", "Z"}});
  EXPECT_EQ(m->parent("grupo"), morteros);
  EXPECT_EQ(m->get("tipo"), Value("C"));
  EXPECT_EQ(*morteros->related("materiales"), lista({m}));
  EXPECT_EQ(make<Material>({{"grupo", "Aislantes"}})->parent("grupo"), nullptr);

  make<GrupoMaterial>({{"nombre", "Morteros"}});
  const std::size_t antes = orm::objects<Material>().all()->size();
  try {
    make<Material>({{"grupo", "Morteros"}});
    FAIL() << "two groups of one name";
  } catch (const core::InternalError& e) {
    EXPECT_STREQ(e.what(), "Se han encontrado múltiples objetos");
  }
  EXPECT_EQ(orm::objects<Material>().all()->size(), antes);
}

// --- loaders ---

TEST_F(BibliotecaBBDD, MaterialsLoadedBeforeTheirGroupsMakeOneGroupPerName) {
  model::cargaTablaDesdeBBDD<Material>();
  auto materiales = registro<Material>();
  ASSERT_EQ(materiales.size(), 6u);
  for (std::size_t i = 0; i < materiales.size(); ++i) EXPECT_EQ(materiales[i]->id(), static_cast<std::int64_t>(i + 1));
  orm::Model* hormigon = materiales[4];
  // Values as stored: the name's cp1252 bytes, whole numbers as whole numbers.
  EXPECT_EQ(hormigon->get("nombre"), b("Hormig\xf3n armado"));
  EXPECT_EQ(hormigon->get("densidad"), Value(2400));
  EXPECT_TRUE(hormigon->get("densidad").isInt());
  EXPECT_EQ(hormigon->get("espesor"), Value(0.2));
  EXPECT_EQ(materiales[3]->get("factorDifusionVaporAgua"), Value());
  EXPECT_EQ(materiales[2]->get("tipo"), Value("C"));  // the row's type "X" is not read

  auto grupos = registro<GrupoMaterial>();
  ASSERT_EQ(grupos.size(), 4u);
  EXPECT_EQ(grupos[0]->get("nombre"), b("Morteros"));
  EXPECT_EQ(grupos[1]->get("nombre"), b("F\xe1"
                                        "bricas de ladrillo"));
  EXPECT_EQ(grupos[1]->get("imagen"), Value("defecto.bmp"));
  EXPECT_EQ(*grupos[0]->related("materiales"), lista({materiales[0], materiales[3], materiales[5]}));
  EXPECT_TRUE(orm::leerTablaSqlite(orm::info<GrupoMaterial>()).size() == 3u) << "loading writes nothing";
}

TEST_F(BibliotecaBBDD, MaterialsLoadedAfterTheirGroupsPointToThem) {
  model::cargaTablaDesdeBBDD<GrupoMaterial>();
  // A group typed by hand is found by the same name as the table's bytes.
  make<GrupoMaterial>({{"nombre", "Hormigones"}});
  model::cargaTablaDesdeBBDD<Material>();
  auto grupos = registro<GrupoMaterial>();
  ASSERT_EQ(grupos.size(), 4u);
  EXPECT_EQ(grupos[0]->get("imagen"), b("ladrillo.bmp"));
  auto materiales = registro<Material>();
  EXPECT_EQ(materiales[1]->parent("grupo"), grupos[0]);
  EXPECT_EQ(materiales[4]->parent("grupo"), grupos[3]);
  EXPECT_EQ(*grupos[1]->related("materiales"), lista({materiales[2]}));
}

TEST_F(BibliotecaBBDD, EachLoaderReadsItsColumnsByPositionAndAddsToTheRegistry) {
  model::cargaTablaDesdeBBDD<Compone>();
  auto capas = registro<Compone>();
  ASSERT_EQ(capas.size(), 8u);
  EXPECT_EQ(capas[3]->get("name_cerr"), b("Muro de f\xe1"
                                          "brica con c\xe1"
                                          "mara"));
  EXPECT_EQ(capas[3]->get("name_mat"), b("Ladrillo perforado"));
  EXPECT_EQ(capas[3]->get("orden"), Value(4));
  EXPECT_EQ(capas[3]->get("espesor"), Value(0.07));

  // The glass table has one column more than the loader reads; a glass group need not exist.
  model::cargaTablaDesdeBBDD<model::Vidrio>();
  auto vidrios = registro<model::Vidrio>();
  ASSERT_EQ(vidrios.size(), 2u);
  EXPECT_EQ(vidrios[1]->diccionarioTablaSqlite(), (Kwargs{{"NAME", b("Simple 6 mm")},
                                                          {"GRUPO", b("Simples")},
                                                          {"FACTORSOLAR", 0.83},
                                                          {"UVIDRIO", 5.7},
                                                          {"TYPE", b("C")}}));

  model::cargaTablaDesdeBBDD<model::Marco>();
  EXPECT_EQ(registro<model::Marco>()[0]->get("UMARCO"), Value(5.7));
  model::cargaTablaDesdeBBDD<CerramientoBD>();
  EXPECT_EQ(registro<CerramientoBD>()[1]->get("transmitanciaTermica"), Value(1.951));

  // A second load adds every row again, with new ids.
  model::cargaTablaDesdeBBDD<Compone>();
  EXPECT_EQ(orm::objects<Compone>().all()->size(), 16u);
  EXPECT_EQ(orm::objects<Compone>().last()->id(), 16);
}

TEST_F(BibliotecaBBDD, ALoaderFailsWithoutADatabaseOrATableAndStopsAtAShortRow) {
  auto mensaje = [](auto&& f) {
    try {
      f();
    } catch (const core::Error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The path set on the group class does not serve the material class.
  modelClass("Material").unassignSetting("rutaBaseDatos");
  modelClass("GrupoMaterial").assignSetting("rutaBaseDatos", ruta_.string());
  EXPECT_EQ(mensaje([] { model::cargaTablaDesdeBBDD<Material>(); }), "No se ha indicado la ruta a la base de datos.");

  // A file that does not exist is not made by the table test.
  const fs::path ausente = dir_ / "ausente.dat";
  usar(ausente);
  EXPECT_EQ(mensaje([] { model::cargaTablaDesdeBBDD<Compone>(); }), "No existe la tabla en la base de datos");
  EXPECT_FALSE(fs::exists(ausente));
  EXPECT_EQ(orm::objects<Compone>().all()->size(), 0u);

  // An empty table adds nothing; a row shorter than the loader reads stops it there, the records of
  // the rows before it kept.
  const fs::path corta = dir_ / "corta.dat";
  tarvo::ejecutarScriptSql(corta,
                           "CREATE TABLE compone (NAME_CERR TEXT, NAME_MAT TEXT, ORDEN INTEGER);"
                           "CREATE TABLE cerramiento (NAME TEXT, TRANS_TERMICA TEXT, PESOM2 TEXT);"
                           "INSERT INTO compone VALUES ('Muro', 'Yeso', 1);");
  usar(corta);
  EXPECT_NO_THROW(model::cargaTablaDesdeBBDD<CerramientoBD>());
  EXPECT_EQ(orm::objects<CerramientoBD>().all()->size(), 0u);
  EXPECT_THROW(model::cargaTablaDesdeBBDD<Compone>(), core::FileError);
  ASSERT_EQ(orm::objects<Compone>().all()->size(), 1u);
  EXPECT_EQ(orm::objects<Compone>().first()->get("orden"), Value(1));
}

// --- the generic table layer on the host's tables ---

TEST_F(BibliotecaBBDD, RowsComeAsStoredAndRebuiltRecordsAreConvertedByDeclaredType) {
  EXPECT_TRUE(orm::existeTablaSqlite(orm::info<Material>()));
  const orm::ClassInfo& sinTabla = orm::info<model::SistemaConstructivo>();
  sinTabla.assignSetting("rutaBaseDatos", ruta_.string());
  EXPECT_FALSE(orm::existeTablaSqlite(sinTabla));
  sinTabla.unassignSetting("rutaBaseDatos");
  const std::vector<FilaSqlite> materiales = filas<Material>();
  ASSERT_EQ(materiales.size(), 6u);
  EXPECT_EQ(materiales[3], (FilaSqlite{b("Enlucido de yeso"), 0.015, 0.57, 1150, 1000, Value(), b("yeso.bmp"), b("C"),
                                       b("Morteros")}));
  EXPECT_TRUE(materiales[3][3].isInt());

  // The host declares VARCHAR2 and NUMBER columns: texts are decoded from cp1252 and numbers become
  // reals. A material row is not its fields, so its columns become plain attributes; the SQL NULL in
  // a NUMBER column stops the rebuild at its row, the rows before it rebuilt.
  try {
    orm::generarInstanciasDesdeLaBaseDeDatos(orm::info<Material>());
    FAIL() << "a NULL in a NUMBER column";
  } catch (const core::ValueError& e) {
    EXPECT_STREQ(e.what(), "column 'VAPOUR_DF' of table 'material': None is not a number");
  }
  auto rehechos = registro<Material>();
  ASSERT_EQ(rehechos.size(), 3u);
  EXPECT_EQ(rehechos[0]->get("NAME"), Value("Mortero de cemento"));
  EXPECT_TRUE(rehechos[0]->get("DENSITY").isReal());
  EXPECT_EQ(rehechos[0]->get("DENSITY"), Value(1900.0));
  orm::generarInstanciasDesdeLaBaseDeDatos(orm::info<GrupoMaterial>());
  EXPECT_EQ(registro<GrupoMaterial>()[0]->get("nombre"), Value("Fábricas de ladrillo"));

  // A whole host row builds the record through the class's construction from one row.
  orm::generarInstanciasDesdeLaBaseDeDatos(orm::info<CerramientoBD>());
  auto muros = registro<CerramientoBD>();
  ASSERT_EQ(muros.size(), 2u);
  EXPECT_EQ(muros[0]->get("nombre"), b("Muro de f\xe1"
                                       "brica con c\xe1"
                                       "mara"));
  EXPECT_EQ(muros[0]->get("transmitanciaTermica"), Value(0.503));

  // The add-on's own table keeps the records' ids; a stored text NULL reads as no value.
  orm::generarInstanciasDesdeLaBaseDeDatos(orm::info<model::ProductoFendrel>());
  auto productos = registro<model::ProductoFendrel>();
  ASSERT_EQ(productos.size(), 2u);
  EXPECT_EQ(productos[0]->id(), 3);
  EXPECT_EQ(productos[1]->id(), 7);
  EXPECT_EQ(productos[0]->get("NAME"), Value("Panel rígido de lana de vidrio"));
  EXPECT_EQ(productos[1]->get("DESCRIPCION"), Value());
  EXPECT_EQ(productos[1]->get("DENSIDAD"), Value(12.0));

  // A typed name is bound in the class's encoding and finds the row stored as cp1252.
  auto* buscado = make<Material>({{"nombre", "Hormigón armado"}});
  EXPECT_EQ(
      buscado->leerInstanciaEnTablaSqlite(orm::SqlArgs{std::nullopt, Kwargs{{"NAME", "Hormigón armado"}}, {}}).size(),
      1u);
}

// --- create-or-update ---

TEST_F(BibliotecaBBDD, CreateOrUpdateFindsTheRowByName) {
  auto* aislantes = make<GrupoMaterial>({{"nombre", "Aislantes"}, {"imagen", "nuevo.bmp"}});
  aislantes->crearOActualizarInstanciaEnTablaSqlite();
  auto* nuevo = make<GrupoMaterial>({{"nombre", "Cámaras de aire"}});
  nuevo->crearOActualizarInstanciaEnTablaSqlite();
  nuevo->set("tipo", "D");
  nuevo->crearOActualizarInstanciaEnTablaSqlite();
  const std::vector<FilaSqlite> grupos = filas<GrupoMaterial>();
  ASSERT_EQ(grupos.size(), 4u);
  EXPECT_EQ(grupos[1], (FilaSqlite{b("Aislantes"), b("nuevo.bmp"), b("C")}));
  EXPECT_EQ(grupos[3], (FilaSqlite{b("C\xe1maras de aire"), b("defecto.bmp"), b("D")}));

  // Both rows named like the material are updated; a field without value leaves its column as it
  // was on an update and is NULL in an inserted row. A typed accented name finds its cp1252 row.
  make<Material>({{"nombre", "Mortero de cemento"}, {"conductividad", 1.4}})->crearOActualizarInstanciaEnTablaSqlite();
  make<Material>({{"nombre", "Hormigón armado"}, {"densidad", 2500.0}})->crearOActualizarInstanciaEnTablaSqlite();
  make<Material>({{"nombre", "Arena"}, {"densidad", 1950.0}})->crearOActualizarInstanciaEnTablaSqlite();
  const std::vector<FilaSqlite> materiales = filas<Material>();
  ASSERT_EQ(materiales.size(), 7u);
  for (std::size_t i : {0u, 5u}) {
    EXPECT_EQ(materiales[i][2], Value(1.4));
    EXPECT_EQ(materiales[i][5], Value(10)) << "a column without value is left as it was";
  }
  EXPECT_EQ(materiales[4][3], Value(2500));
  EXPECT_EQ(materiales[6],
            (FilaSqlite{b("Arena"), Value(), Value(), 1950, Value(), Value(), Value(), b("C"), Value()}));

  // Without a name there is nothing to find the row by: refused, and nothing is written.
  try {
    make<Compone>({{"espesor", 0.1}})->crearOActualizarInstanciaEnTablaSqlite();
    FAIL() << "no row key";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(e.what(), "a search on table 'compone' of class Compone has no condition with a value");
  }
  EXPECT_EQ(filas<Compone>().size(), 8u);
}

TEST_F(BibliotecaBBDD, ALayerRowIsKeyedByWallMaterialAndOrder) {
  // The wall holds "Ladrillo perforado" in layers 2 and 4: writing layer 4 leaves layer 2 alone.
  model::cargaTablaDesdeBBDD<Compone>();
  orm::Model* capa4 = registro<Compone>()[3];
  capa4->set("espesor", 0.09);
  capa4->crearOActualizarInstanciaEnTablaSqlite();
  make<Compone>({{"name_cerr", "Muro de fábrica con cámara"},
                 {"name_mat", "Ladrillo perforado"},
                 {"orden", 6.0},
                 {"espesor", 0.02}})
      ->crearOActualizarInstanciaEnTablaSqlite();
  const std::vector<FilaSqlite> capas = filas<Compone>();
  ASSERT_EQ(capas.size(), 9u);
  EXPECT_EQ(capas[1][3], Value(0.115));
  EXPECT_EQ(capas[3][3], Value(0.09));
  EXPECT_EQ(capas[8][2], Value(6));
}

// --- deletes and the material update ---

TEST_F(BibliotecaBBDD, ARecordDeletesTheRowsEqualToItsValues) {
  model::cargaTablaDesdeBBDD<Material>();
  auto materiales = registro<Material>();
  // Duplicate rows go together; the record stays in its registry.
  materiales[0]->borrarInstanciaEnTablaSqlite();
  EXPECT_EQ(filas<Material>().size(), 4u);
  EXPECT_TRUE(orm::objects<Material>().all()->contains(materiales[0]));
  // A loaded accented group name (the table's bytes) and a typed accented name (bound as cp1252)
  // both find their row.
  materiales[1]->borrarInstanciaEnTablaSqlite();
  EXPECT_EQ(filas<Material>().size(), 3u);
  make<Material>()->borrarInstanciaEnTablaSqlite({{"NAME", "Hormigón armado"}});
  EXPECT_EQ(filas<Material>().size(), 2u);
  // A material without group leaves the group column out of its conditions.
  auto* yeso = make<Material>({{"nombre", "Enlucido de yeso"}, {"espesor", 0.015}, {"conductividad", 0.57}});
  yeso->borrarInstanciaEnTablaSqlite();
  EXPECT_EQ(filas<Material>().size(), 1u);
  // A value that differs keeps the row: the loaded material's type is "C", the row's "X".
  materiales[2]->borrarInstanciaEnTablaSqlite();
  EXPECT_EQ(filas<Material>().size(), 1u);

  // Every condition without value: refused, nothing deleted.
  try {
    materiales[1]->borrarInstanciaEnTablaSqlite({{"NAME", Value()}});
    FAIL() << "no condition";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(e.what(), "a delete on table 'material' of class Material has no condition with a value");
  }
  EXPECT_EQ(filas<Material>().size(), 1u);
}

TEST_F(BibliotecaBBDD, LayerRowsAreDeletedByWallAndAZeroOrderIsACondition) {
  auto* capa = make<Compone>();
  // 0 is a value like any other: no layer has the order 0.
  capa->borrarInstanciaEnTablaSqlite({{"NAME_CERR", "Tabique de ladrillo"}, {"ORDEN", 0}});
  EXPECT_EQ(filas<Compone>().size(), 8u);
  capa->borrarInstanciaEnTablaSqlite({{"NAME_CERR", "Tabique de ladrillo"}});
  EXPECT_EQ(filas<Compone>().size(), 5u);
  capa->borrarInstanciaEnTablaSqlite({{"NAME_CERR", "Muro de fábrica con cámara"}, {"ORDEN", 4}});
  EXPECT_EQ(filas<Compone>().size(), 4u);
  // An unknown column is refused before any statement runs.
  EXPECT_THROW(capa->borrarInstanciaEnTablaSqlite({{"NAME_CERR) OR (1", "x"}}), core::KeyError);

  // A table the file lacks: nothing happens; a missing file is not made.
  const fs::path sinTablas = dir_ / "sin_tablas.dat";
  tarvo::ejecutarScriptSql(sinTablas, "CREATE TABLE otra (x);");
  usar(sinTablas);
  EXPECT_NO_THROW(capa->borrarInstanciaEnTablaSqlite({{"NAME_CERR", "Muro"}}));
  usar(dir_ / "ausente.dat");
  EXPECT_NO_THROW(capa->borrarInstanciaEnTablaSqlite({{"NAME_CERR", "Muro"}}));
  EXPECT_FALSE(fs::exists(dir_ / "ausente.dat"));
}

TEST_F(BibliotecaBBDD, AMaterialUpdatesTheRowsOfItsName) {
  auto* yeso = make<Material>({{"nombre", "Enlucido de yeso"}, {"factorDifusionVaporAgua", 6.0}});
  yeso->actualizarInstanciaEnTablaSqlite();
  EXPECT_EQ(filas<Material>()[3][5], Value(6));
  EXPECT_EQ(filas<Material>()[3][2], Value(0.57));
  // Columns to write but no row key: nothing is written.
  yeso->actualizarInstanciaEnTablaSqlite(orm::SqlArgs{Kwargs{{"DENSITY", 1.0}}, std::nullopt, {}});
  EXPECT_EQ(filas<Material>()[3][3], Value(1150));
}

// --- the host material row and the wall composition ---

TEST_F(ModelTest, TheHostMaterialRowTruncatesItsWholeNumbers) {
  auto* grupo = make<GrupoMaterial>({{"nombre", "Fábricas"}});
  auto* m = make<Material>({{"nombre", "Ladrillo cerámico"},
                            {"grupo", Value(grupo)},
                            {"espesor", 0.115},
                            {"conductividad", 0.35},
                            {"densidad", 1200.9},
                            {"calorEspecifico", 1000.0},
                            {"factorDifusionVaporAgua", 10.7},
                            {"imagen", "l.bmp"},
                            {"tipo", "X"}});
  const Value fila = m->exportarAAplicacionTarvo();
  EXPECT_EQ(fila, Value::makeList({b("Ladrillo cer\xe1mico"), 0.115, 0.35, 1200, 1000, "l.bmp", b("C"),
                                   b("F\xe1"
                                     "bricas"),
                                   10}));
  EXPECT_TRUE(fila.items()[3].isInt());
  m->set("factorDifusionVaporAgua", Value());
  EXPECT_EQ(m->exportarAAplicacionTarvo().items()[8], Value(0));

  m->set("densidad", Value());
  EXPECT_THROW(m->exportarAAplicacionTarvo(), core::ValueError);
  m->set("densidad", 1200.0);
  m->set("nombre", "Ladrillo Ω");
  EXPECT_THROW(m->exportarAAplicacionTarvo(), core::ValueError);
  EXPECT_THROW(make<Material>({{"densidad", 1.0}, {"calorEspecifico", 1.0}})->exportarAAplicacionTarvo(),
               core::AttributeError);
}

TEST_F(ModelTest, AConstructionGoesToItsProjectsHostCompositionsOnce) {
  auto* proyecto = make<model::Proyecto>();
  auto* grupo = make<GrupoMaterial>({{"nombre", "Morteros"}});
  auto* mortero = make<Material>({{"nombre", "Mortero"},
                                  {"grupo", Value(grupo)},
                                  {"espesor", 0.01},
                                  {"conductividad", 0.5},
                                  {"densidad", 1000.0},
                                  {"calorEspecifico", 1000.0}});
  auto* aislante = make<Material>({{"nombre", "Aislante"},
                                   {"grupo", Value(grupo)},
                                   {"espesor", 0.10},
                                   {"conductividad", 0.04},
                                   {"densidad", 30.0},
                                   {"calorEspecifico", 1000.0}});
  auto* s = make<model::SistemaConstructivo>({{"nombre", "Fachada €"}});
  s->set("proyecto", Value(proyecto));
  s->incorporaMaterial(aislante);
  s->incorporaMaterialPorElPrincipio(mortero);
  s->set("espesorMaterial1", 0.02);

  const Value filas = s->exportarAAplicacionTarvoMateriales();
  ASSERT_EQ(filas.items().size(), 2u);
  EXPECT_EQ(filas.items()[0].items()[1], Value(0.02)) << "the layer's thickness, not the material's";
  EXPECT_EQ(filas.items()[1].items()[0], b("Aislante"));

  s->exportarAAplicacionTarvo();
  s->exportarAAplicacionTarvo();
  const Value listado = proyecto->tarvo().get("listadoComposicionesCerramientos");
  ASSERT_EQ(listado.items().size(), 1u);
  const core::HostObject& c = listado.items()[0].object();
  EXPECT_EQ(c.get("nombre"), b("Fachada \xa4")) << "ISO-8859-15 puts the euro sign at 0xA4";
  EXPECT_NEAR(c.get("transmitancia").asReal(), 1.0 / (0.04 + 2.5), 1e-12);
  EXPECT_NEAR(c.get("peso").asReal(), 23.0, 1e-12);
  EXPECT_EQ(c.get("materiales"), filas);
}

TEST_F(ModelTest, APutAtTheHeadMovesEveryLayerDown) {
  auto* s = make<model::SistemaConstructivo>();
  auto* a = make<Material>({{"espesor", 0.1}});
  auto* b2 = make<Material>({{"espesor", 0.2}});
  s->incorporaMaterialPorElPrincipio(a);
  EXPECT_EQ(s->materiales(), Value::makeList({Value(a)}));
  s->set("espesorMaterial1", 0.15);
  s->incorporaMaterialPorElPrincipio(b2);
  EXPECT_EQ(s->materiales(), Value::makeList({Value(b2), Value(a)}));
  EXPECT_EQ(s->get("espesorMaterial2"), Value(0.15));
  for (int i = 0; i < 12; ++i) s->incorporaMaterialPorElPrincipio(b2);
  EXPECT_EQ(s->get("material14"), Value(a));
  // Full: the fourteenth layer is dropped.
  s->incorporaMaterialPorElPrincipio(b2);
  EXPECT_EQ(s->materiales().items().size(), 14u);
  EXPECT_EQ(s->get("material14"), Value(b2));
}

// --- a library row of texts ---

struct FilaCaso {
  const char* nombre;
  Value datos;
  double espesor;
  double densidad;
  Value factor;
};
void PrintTo(const FilaCaso& c, std::ostream* os) { *os << c.nombre << " " << core::toRepr(c.datos); }

class FilaDeBiblioteca : public ModelTest, public ::testing::WithParamInterface<FilaCaso> {};

TEST_P(FilaDeBiblioteca, FillsTheMaterialWithDecimalCommasOrPoints) {
  const FilaCaso& c = GetParam();
  auto* m = make<Material>();
  m->importarDatosBBDD(c.datos);
  EXPECT_NEAR(m->real("espesor"), c.espesor, 1e-12);
  EXPECT_NEAR(m->real("densidad"), c.densidad, 1e-12);
  EXPECT_EQ(m->get("factorDifusionVaporAgua"), c.factor);
}

INSTANTIATE_TEST_SUITE_P(
    Biblioteca, FilaDeBiblioteca,
    ::testing::Values(
        FilaCaso{"Coma", Value::makeList({"Lana", "0,035", "0,04", "40", "1000", "1", "l.bmp", "C", "Aislantes"}),
                 0.035, 40.0, 1.0},
        FilaCaso{"Punto", Value::makeList({"Lana", "0.035", "0.04", "40", "1000", "1", "l.bmp", "C", "Aislantes"}),
                 0.035, 40.0, 1.0},
        FilaCaso{
            "CamaraDeAire",
            Value::makeList({"Cámara", "0,05", "0,278", "1,2", "1008", "1", "c.bmp", "C", b("C\xe1maras de aire")}),
            0.05, 1.2, 1.0},
        // an empty factor, or a tenth position, leaves the factor as it was
        FilaCaso{"SinFactor", Value::makeList({"Yeso", "0,015", "0,57", "1150", "1000", "", "y.bmp", "C", "Morteros"}),
                 0.015, 1150.0, Value()},
        FilaCaso{"DiezPosiciones",
                 Value::makeList({"Yeso", "0,015", "0,57", "1150", "1000", "6", "y.bmp", "C", "Morteros", "x"}), 0.015,
                 1150.0, Value()}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ModelTest, ALibraryRowNamesItsGroupInIso885915AndStopsWhereItFails) {
  auto* camaras = make<GrupoMaterial>({{"nombre", "Cámaras de aire"}});
  auto* m = make<Material>();
  m->importarDatosBBDD(
      Value::makeList({"Cámara", "0,05", "0,278", "1,2", "1008", "1", "c.bmp", "C", b("C\xe1maras de aire")}));
  EXPECT_EQ(m->parent("grupo"), camaras);
  auto* corto = make<Material>();
  EXPECT_THROW(corto->importarDatosBBDD(Value::makeList({"Corto", "0,1", "0,2", "3"})), core::IndexError);
  EXPECT_EQ(corto->get("nombre"), Value("Corto"));
  EXPECT_EQ(corto->get("conductividad"), Value(0.2));
  EXPECT_EQ(corto->get("densidad"), Value());
}

// --- layered constructions from library walls ---

// A library wall as a layered construction: its layer rows in order, each material by name.
model::SistemaConstructivo* desdeBiblioteca(const Value& nombreMuro) {
  std::map<double, orm::Model*> porOrden;
  for (orm::Model* c : *orm::objects<Compone>().all())
    if (c->get("name_cerr") == nombreMuro) porOrden[c->real("orden")] = c;
  auto* s = make<model::SistemaConstructivo>();
  int n = 0;
  for (const auto& [orden, capa] : porOrden) {
    orm::Model* material = nullptr;
    for (orm::Model* m : *orm::objects<Material>().all())
      if (m->get("nombre") == capa->get("name_mat")) material = m;
    if (!material) throw core::KeyError("no material " + core::toRepr(capa->get("name_mat")));
    s->incorporaMaterial(material);
    s->set("espesorMaterial" + std::to_string(++n), capa->get("espesor"));
  }
  return s;
}

TEST_F(BibliotecaBBDD, AWallOfTheLibraryGivesTheHandCalculatedTransmittanceAndMass) {
  model::cargaTablaDesdeBBDD<Material>();
  model::cargaTablaDesdeBBDD<Compone>();
  auto* muro =
      desdeBiblioteca(b("Muro de f\xe1"
                        "brica con c\xe1"
                        "mara"));
  // mortar, brick, mineral wool, brick again (the same material in layers 2 and 4), plaster
  const double R = 0.015 / 1.3 + 0.115 / 0.35 + 0.05 / 0.04 + 0.07 / 0.35 + 0.015 / 0.57;
  EXPECT_NEAR(muro->U(), 1.0 / R, 1e-12);
  EXPECT_NEAR(muro->masaM2(), 0.015 * 1900 + 0.115 * 1020 + 0.05 * 40 + 0.07 * 1020 + 0.015 * 1150, 1e-9);
  auto* tabique = desdeBiblioteca(b("Tabique de ladrillo"));
  EXPECT_NEAR(tabique->U(), 1.0 / (0.015 / 0.57 + 0.07 / 0.35 + 0.015 / 0.57), 1e-12);
  EXPECT_NEAR(tabique->masaM2(), 105.9, 1e-9);
}

// The shipped library: every wall's stored transmittance (with the surface resistances of a
// vertical wall to outside air, 0.13 + 0.04) and weight agree with its layers.
TEST_F(BibliotecaBBDD, TheShippedLibraryWallsAgreeWithTheirLayers) {
  const fs::path ruta = dir_ / "biblioteca.dat";
  tarvo::crearBaseDatosDesdeScript(ruta, fs::path(NV_DATA_DIR) / "biblioteca.sql");
  usar(ruta);
  model::cargaTablaDesdeBBDD<GrupoMaterial>();
  model::cargaTablaDesdeBBDD<Material>();
  model::cargaTablaDesdeBBDD<Compone>();
  model::cargaTablaDesdeBBDD<CerramientoBD>();
  EXPECT_EQ(orm::objects<GrupoMaterial>().all()->size(), filas<GrupoMaterial>().size()) << "every group has its row";
  ASSERT_GE(orm::objects<CerramientoBD>().all()->size(), 3u);
  for (orm::Model* muro : *orm::objects<CerramientoBD>().all()) {
    SCOPED_TRACE(core::toRepr(muro->get("nombre")));
    auto* s = desdeBiblioteca(muro->get("nombre"));
    ASSERT_FALSE(s->materiales().items().empty());
    EXPECT_NEAR(1.0 / (1.0 / s->U() + 0.17), muro->real("transmitanciaTermica"), 0.0006);
    EXPECT_NEAR(s->masaM2(), muro->real("peso"), 0.006);
  }
}

}  // namespace
}  // namespace modeltest
