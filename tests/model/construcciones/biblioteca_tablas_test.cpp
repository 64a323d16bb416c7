// The construction library in the host's database: column maps, loaders, construction from a row,
// create-or-update, deletes, the host material row and the wall composition.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "core/errors.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"
#include "orm/sqlite.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace modeltest {
namespace {

namespace fs = std::filesystem;
using model::CerramientoBD;
using model::Compone;
using model::GrupoMaterial;
using model::Marco;
using model::Material;
using model::ProductoFendrel;
using model::SistemaConstructivo;
using model::Vidrio;
using orm::arg;
using orm::FilaSqlite;
using orm::make;
using ::testing::ElementsAre;

const fs::path kDatos = fs::path(NV_TEST_MODEL_DATA);

Value b(const char* cp1252) { return Value::bytes(cp1252); }

// The message of the library error `f` throws, with the kind it must be.
template <class Kind, class F>
std::string mensaje(F&& f) {
  try {
    f();
  } catch (const Kind& e) {
    return e.what();
  }
  return "no error";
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
    for (const char* c : kClases) modelClass(c).unassignSetting(orm::setting::rutaBaseDatos.name());
    fs::remove_all(dir_);
    ModelTest::TearDown();
  }
  static void usar(const fs::path& ruta) {
    for (const char* c : kClases) modelClass(c).assignSetting(orm::setting::rutaBaseDatos, ruta.string());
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
                 {arg(Marco::NAME, "PVC"), arg(Marco::GRUPO, "Sin grupo"), arg(Marco::ABSORTIVIDAD, 0.6),
                  arg(Marco::UMARCO, 2.2)},
                 {{"NAME", "PVC"}, {"GRUPO", "Sin grupo"}, {"ABSORTIVIDAD", 0.6}, {"UMARCO", 2.2}, {"TYPE", "C"}}},
        MapaCaso{
            "GrupoMarco", "GrupoMarco", {arg(model::GrupoMarco::NAME, "Madera")}, {{"NAME", "Madera"}, {"TYPE", "C"}}},
        // transmittance and weight stay whatever they were given, text or number
        MapaCaso{"CerramientoBD",
                 "CerramientoBD",
                 {arg(CerramientoBD::nombre, "Muro"), arg(CerramientoBD::transmitanciaTermica, "0,52"),
                  arg(CerramientoBD::peso, 245.0)},
                 {{"NAME", "Muro"}, {"TRANS_TERMICA", "0,52"}, {"PESOM2", 245.0}}},
        MapaCaso{"Compone",
                 "Compone",
                 {arg(Compone::name_cerr, "Muro"), arg(Compone::name_mat, "Yeso"), arg(Compone::orden, 2.0),
                  arg(Compone::espesor, 0.015)},
                 {{"NAME_CERR", "Muro"}, {"NAME_MAT", "Yeso"}, {"ORDEN", 2.0}, {"THICKNESS", 0.015}}},
        MapaCaso{"ProductoFendrel",
                 "ProductoFendrel",
                 {arg(ProductoFendrel::DENSIDAD, 35.0)},
                 {{"NAME", "Producto"},
                  {"DESCRIPCION", Value()},
                  {"DENSIDAD", 35.0},
                  {"CONDUCTIVIDAD", Value()},
                  {"ESPESOR", Value()},
                  {"TYPE", "C"}}},
        // no group: GRUPO is null; a type never given is "C"
        MapaCaso{"MaterialSinGrupo",
                 "Material",
                 {arg(Material::nombre, "Yeso"), arg(Material::espesor, 0.015), arg(Material::conductividad, 0.57),
                  arg(Material::densidad, 1150.0)},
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
  auto* g = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Morteros")});
  auto* m = make<Material>({arg(Material::grupo, g)});
  EXPECT_EQ(*orm::findKwarg(m->diccionarioTablaSqlite(), "GRUPO"), Value("Morteros"));
}

// --- construction from one map ---

TEST_F(ModelTest, AWholeRowFillsTheRecordAndAPartialOneTakesThePlaceOfTheNamedValues) {
  auto* g = model::construirDesdeMapa<GrupoMaterial>(
      {{"NAME", "Aislantes"}, {"IMAGE", "a.bmp"}, {"TYPE", "X"}, {"OTRA", 1}}, {arg(GrupoMaterial::tipo, "Z")});
  EXPECT_EQ(g->get(GrupoMaterial::nombre), "Aislantes");
  EXPECT_EQ(g->get(GrupoMaterial::imagen), "a.bmp");
  EXPECT_EQ(g->get(GrupoMaterial::tipo), "X");
  EXPECT_FALSE(g->has("OTRA"));

  // A partial row is column names, not field names: the fields keep their defaults and the named
  // value given beside it is lost.
  auto* parcial = model::construirDesdeMapa<GrupoMaterial>({{"NAME", "Aislantes"}}, {arg(GrupoMaterial::tipo, "Z")});
  EXPECT_EQ(parcial->get(GrupoMaterial::nombre), "Grupo");
  EXPECT_EQ(parcial->get(GrupoMaterial::tipo), "C");
  EXPECT_EQ(parcial->value(GrupoMaterial::NAME), Value("Aislantes"));

  auto* capa = model::construirDesdeMapa<Compone>(
      {{"NAME_CERR", "Muro de fábrica"}, {"NAME_MAT", "Hormigón"}, {"ORDEN", 2}, {"THICKNESS", 0.2}});
  EXPECT_EQ(capa->value(Compone::name_cerr), b("Muro de f\xe1"
                                               "brica"));
  EXPECT_EQ(capa->value(Compone::name_mat), b("Hormig\xf3n"));
  EXPECT_EQ(capa->value(Compone::orden), Value(2));
  EXPECT_EQ(capa->value(Compone::espesor), Value(0.2));

  // A wall name cp1252 cannot hold, or a name that is no text, fails before the record is
  // registered.
  EXPECT_EQ(mensaje<core::ValueError>([] {
              model::construirDesdeMapa<CerramientoBD>({{"NAME", "Muro Ω"}, {"TRANS_TERMICA", 1}, {"PESOM2", 2}});
            }),
            "cannot encode character 'Ω' (U+03A9) in cp1252");
  EXPECT_EQ(
      mensaje<core::FileError>([] {
        model::construirDesdeMapa<Compone>({{"NAME_CERR", "Muro"}, {"NAME_MAT", 7}, {"ORDEN", 1}, {"THICKNESS", 0.1}});
      }),
      "La columna NAME_MAT debe tener un texto y tiene 7 (tabla compone de la biblioteca)");
  EXPECT_EQ(orm::objects<CerramientoBD>().all()->size(), 0u);
  EXPECT_EQ(orm::objects<Compone>().all()->size(), 1u);
}

TEST_F(ModelTest, AMaterialFindsItsGroupByNameAndOnlyItsMapCounts) {
  auto* morteros = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Morteros")});
  auto* m = model::construirDesdeMapa<Material>({arg(Material::nombre, "Yeso"), arg(Material::grupo, "Morteros")},
                                                {arg(Material::tipo, "Z")});
  EXPECT_EQ(m->parent(Material::grupo), morteros);
  EXPECT_EQ(m->get(Material::tipo), "C");
  EXPECT_THAT(morteros->related(GrupoMaterial::materiales), ElementsAre(m));
  EXPECT_EQ(make<Material>({arg(Material::grupo, "Aislantes")})->parent(Material::grupo), nullptr);

  make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Morteros")});
  const std::size_t antes = orm::objects<Material>().all()->size();
  EXPECT_EQ(mensaje<core::InternalError>([] { make<Material>({arg(Material::grupo, "Morteros")}); }),
            "Se han encontrado múltiples objetos");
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
  EXPECT_EQ(hormigon->value(Material::nombre), b("Hormig\xf3n armado"));
  EXPECT_EQ(hormigon->value(Material::densidad), Value(2400));
  EXPECT_TRUE(hormigon->value(Material::densidad).isInt());
  EXPECT_EQ(hormigon->value(Material::espesor), Value(0.2));
  EXPECT_EQ(materiales[3]->get(Material::factorDifusionVaporAgua), std::nullopt);
  // The row's type is read like the other columns, so the material's column map finds its row.
  EXPECT_EQ(materiales[2]->value(Material::tipo), b("X"));

  auto grupos = registro<GrupoMaterial>();
  ASSERT_EQ(grupos.size(), 4u);
  EXPECT_EQ(grupos[0]->value(GrupoMaterial::nombre), b("Morteros"));
  EXPECT_EQ(grupos[1]->value(GrupoMaterial::nombre), b("F\xe1"
                                                       "bricas de ladrillo"));
  EXPECT_EQ(grupos[1]->get(GrupoMaterial::imagen), "defecto.bmp");
  EXPECT_THAT(grupos[0]->related(GrupoMaterial::materiales), ElementsAre(materiales[0], materiales[3], materiales[5]));
  EXPECT_TRUE(orm::leerTablaSqlite(orm::info<GrupoMaterial>()).size() == 3u) << "loading writes nothing";
}

TEST_F(BibliotecaBBDD, MaterialsLoadedAfterTheirGroupsPointToThem) {
  model::cargaTablaDesdeBBDD<GrupoMaterial>();
  // A group typed by hand is found by the same name as the table's bytes.
  make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Hormigones")});
  model::cargaTablaDesdeBBDD<Material>();
  auto grupos = registro<GrupoMaterial>();
  ASSERT_EQ(grupos.size(), 4u);
  EXPECT_EQ(grupos[0]->value(GrupoMaterial::imagen), b("ladrillo.bmp"));
  auto materiales = registro<Material>();
  EXPECT_EQ(materiales[1]->parent(Material::grupo), grupos[0]);
  EXPECT_EQ(materiales[4]->parent(Material::grupo), grupos[3]);
  EXPECT_THAT(grupos[1]->related(GrupoMaterial::materiales), ElementsAre(materiales[2]));
}

TEST_F(BibliotecaBBDD, EachLoaderReadsItsColumnsByPositionAndAddsToTheRegistry) {
  model::cargaTablaDesdeBBDD<Compone>();
  auto capas = registro<Compone>();
  ASSERT_EQ(capas.size(), 8u);
  EXPECT_EQ(capas[3]->value(Compone::name_cerr), b("Muro de f\xe1"
                                                   "brica con c\xe1"
                                                   "mara"));
  EXPECT_EQ(capas[3]->value(Compone::name_mat), b("Ladrillo perforado"));
  EXPECT_EQ(capas[3]->value(Compone::orden), Value(4));
  EXPECT_EQ(capas[3]->value(Compone::espesor), Value(0.07));

  // The glass table has one column more than the loader reads; a glass group need not exist.
  model::cargaTablaDesdeBBDD<Vidrio>();
  auto vidrios = registro<Vidrio>();
  ASSERT_EQ(vidrios.size(), 2u);
  EXPECT_EQ(vidrios[1]->diccionarioTablaSqlite(), (Kwargs{{"NAME", b("Simple 6 mm")},
                                                          {"GRUPO", b("Simples")},
                                                          {"FACTORSOLAR", 0.83},
                                                          {"UVIDRIO", 5.7},
                                                          {"TYPE", b("C")}}));

  model::cargaTablaDesdeBBDD<Marco>();
  EXPECT_EQ(registro<Marco>()[0]->get(Marco::UMARCO), 5.7);
  model::cargaTablaDesdeBBDD<CerramientoBD>();
  EXPECT_EQ(registro<CerramientoBD>()[1]->value(CerramientoBD::transmitanciaTermica), Value(1.951));

  // A second load adds every row again, with new ids.
  model::cargaTablaDesdeBBDD<Compone>();
  EXPECT_EQ(orm::objects<Compone>().all()->size(), 16u);
  EXPECT_EQ(orm::objects<Compone>().last()->id(), 16);
}

TEST_F(BibliotecaBBDD, ALoaderFailsWithoutADatabaseOrATableAndStopsAtAShortRow) {
  // The path set on the group class does not serve the material class.
  orm::info<Material>().unassignSetting(orm::setting::rutaBaseDatos.name());
  orm::info<GrupoMaterial>().assignSetting(orm::setting::rutaBaseDatos, ruta_.string());
  EXPECT_EQ(mensaje<core::UserDataError>([] { model::cargaTablaDesdeBBDD<Material>(); }),
            "No se ha indicado la ruta a la base de datos.");

  // A file that does not exist is not made by the table test.
  const fs::path ausente = dir_ / "ausente.dat";
  usar(ausente);
  EXPECT_EQ(mensaje<core::FileError>([] { model::cargaTablaDesdeBBDD<Compone>(); }),
            "No existe la tabla en la base de datos");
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
  EXPECT_EQ(mensaje<core::FileError>([] { model::cargaTablaDesdeBBDD<Compone>(); }),
            "La fila 1 tiene 3 columnas y la biblioteca lee 4 (tabla compone de la biblioteca)");
  ASSERT_EQ(orm::objects<Compone>().all()->size(), 1u);
  EXPECT_EQ(orm::objects<Compone>().first()->get(Compone::orden), 1.0);

  // A class without a loader of its table is a fault of the code that asks for one.
  EXPECT_EQ(mensaje<core::InternalError>([] { model::cargaTablaDesdeBBDD<model::GrupoVidrio>(); }),
            "class GrupoVidrio has no loader of its host table");
}

// --- the generic table layer on the host's tables ---

TEST_F(BibliotecaBBDD, RowsComeAsStoredAndRebuiltRecordsAreConvertedByDeclaredType) {
  EXPECT_TRUE(orm::existeTablaSqlite(orm::info<Material>()));
  const orm::ClassInfo& sinTabla = orm::info<model::SistemaConstructivo>();
  sinTabla.assignSetting(orm::setting::rutaBaseDatos, ruta_.string());
  EXPECT_FALSE(orm::existeTablaSqlite(sinTabla));
  sinTabla.unassignSetting(orm::setting::rutaBaseDatos.name());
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
  EXPECT_EQ(rehechos[0]->value(Material::NAME), Value("Mortero de cemento"));
  EXPECT_TRUE(rehechos[0]->value(Material::DENSITY).isReal());
  EXPECT_EQ(rehechos[0]->value(Material::DENSITY), Value(1900.0));
  orm::generarInstanciasDesdeLaBaseDeDatos(orm::info<GrupoMaterial>());
  EXPECT_EQ(registro<GrupoMaterial>()[0]->value(GrupoMaterial::nombre), Value("Fábricas de ladrillo"));

  // A whole host row builds the record through the class's construction from one row.
  orm::generarInstanciasDesdeLaBaseDeDatos(orm::info<CerramientoBD>());
  auto muros = registro<CerramientoBD>();
  ASSERT_EQ(muros.size(), 2u);
  EXPECT_EQ(muros[0]->value(CerramientoBD::nombre), b("Muro de f\xe1"
                                                      "brica con c\xe1"
                                                      "mara"));
  EXPECT_EQ(muros[0]->value(CerramientoBD::transmitanciaTermica), Value(0.503));

  // The add-on's own table keeps the records' ids; a stored text NULL reads as no value.
  orm::generarInstanciasDesdeLaBaseDeDatos(orm::info<ProductoFendrel>());
  auto productos = registro<ProductoFendrel>();
  ASSERT_EQ(productos.size(), 2u);
  EXPECT_EQ(productos[0]->id(), 3);
  EXPECT_EQ(productos[1]->id(), 7);
  EXPECT_EQ(productos[0]->get(ProductoFendrel::NAME), "Panel rígido de lana de vidrio");
  EXPECT_EQ(productos[1]->get(ProductoFendrel::DESCRIPCION), std::nullopt);
  EXPECT_EQ(productos[1]->get(ProductoFendrel::DENSIDAD), 12.0);

  // A typed name is bound in the class's encoding and finds the row stored as cp1252.
  auto* buscado = make<Material>({arg(Material::nombre, "Hormigón armado")});
  EXPECT_EQ(
      buscado->leerInstanciaEnTablaSqlite(orm::SqlArgs{std::nullopt, Kwargs{{"NAME", "Hormigón armado"}}, {}}).size(),
      1u);
}

// A layer order the host stored as a real beyond the whole numbers stops the rebuild at its row.
TEST_F(BibliotecaBBDD, ARebuildNamesTheLayerOrderNoWholeNumberHolds) {
  const fs::path rota = dir_ / "orden.dat";
  tarvo::ejecutarScriptSql(rota,
                           "CREATE TABLE compone (NAME_CERR VARCHAR2(80), NAME_MAT VARCHAR2(80), ORDEN INTEGER, "
                           "THICKNESS NUMBER(10,4));"
                           "INSERT INTO compone VALUES ('Muro', 'Yeso', 1, 0.01), ('Muro', 'Ladrillo', 9.3e18, 0.1);");
  usar(rota);
  EXPECT_EQ(mensaje<core::UserDataError>([] { orm::generarInstanciasDesdeLaBaseDeDatos(orm::info<Compone>()); }),
            "El valor 9.3e+18 de la columna «ORDEN» (fila 2 de la tabla «compone») no cabe en un número entero");
  ASSERT_EQ(registro<Compone>().size(), 1u);
  EXPECT_EQ(registro<Compone>()[0]->get(Compone::orden), 1.0);
}

// --- create-or-update ---

TEST_F(BibliotecaBBDD, CreateOrUpdateFindsTheRowByName) {
  auto* aislantes =
      make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Aislantes"), arg(GrupoMaterial::imagen, "nuevo.bmp")});
  aislantes->crearOActualizarInstanciaEnTablaSqlite();
  auto* nuevo = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Cámaras de aire")});
  nuevo->crearOActualizarInstanciaEnTablaSqlite();
  nuevo->set(GrupoMaterial::tipo, "D");
  nuevo->crearOActualizarInstanciaEnTablaSqlite();
  const std::vector<FilaSqlite> grupos = filas<GrupoMaterial>();
  ASSERT_EQ(grupos.size(), 4u);
  EXPECT_EQ(grupos[1], (FilaSqlite{b("Aislantes"), b("nuevo.bmp"), b("C")}));
  EXPECT_EQ(grupos[3], (FilaSqlite{b("C\xe1maras de aire"), b("defecto.bmp"), b("D")}));

  // Both rows named like the material are updated; a field without value leaves its column as it
  // was on an update and is NULL in an inserted row. A typed accented name finds its cp1252 row.
  make<Material>({arg(Material::nombre, "Mortero de cemento"), arg(Material::conductividad, 1.4)})
      ->crearOActualizarInstanciaEnTablaSqlite();
  make<Material>({arg(Material::nombre, "Hormigón armado"), arg(Material::densidad, 2500.0)})
      ->crearOActualizarInstanciaEnTablaSqlite();
  make<Material>({arg(Material::nombre, "Arena"), arg(Material::densidad, 1950.0)})
      ->crearOActualizarInstanciaEnTablaSqlite();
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
    make<Compone>({arg(Compone::espesor, 0.1)})->crearOActualizarInstanciaEnTablaSqlite();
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
  capa4->set(Compone::espesor, 0.09);
  capa4->crearOActualizarInstanciaEnTablaSqlite();
  make<Compone>({arg(Compone::name_cerr, "Muro de fábrica con cámara"), arg(Compone::name_mat, "Ladrillo perforado"),
                 arg(Compone::orden, 6.0), arg(Compone::espesor, 0.02)})
      ->crearOActualizarInstanciaEnTablaSqlite();
  const std::vector<FilaSqlite> capas = filas<Compone>();
  ASSERT_EQ(capas.size(), 9u);
  EXPECT_EQ(capas[1][3], Value(0.115));
  EXPECT_EQ(capas[3][3], Value(0.09));
  EXPECT_EQ(capas[8][2], Value(6));
}

// The frame and wall tables of the host's file have no id column: their rows are found by NAME, a
// loaded accented name (the table's bytes) and a typed one (bound as cp1252) alike.
TEST_F(BibliotecaBBDD, FramesAndWallsAreFoundByNameInTheHostsTables) {
  model::cargaTablaDesdeBBDD<Marco>();
  orm::Model* metalico = registro<Marco>()[0];
  metalico->set(Marco::UMARCO, 5.5);
  metalico->crearOActualizarInstanciaEnTablaSqlite();
  make<Marco>({arg(Marco::NAME, "PVC dos cámaras"), arg(Marco::GRUPO, "PVC"), arg(Marco::ABSORTIVIDAD, 0.65),
               arg(Marco::UMARCO, 2.05)})
      ->crearOActualizarInstanciaEnTablaSqlite();
  make<Marco>({arg(Marco::NAME, "Madera"), arg(Marco::GRUPO, "Maderas"), arg(Marco::ABSORTIVIDAD, 0.5),
               arg(Marco::UMARCO, 2.15)})
      ->crearOActualizarInstanciaEnTablaSqlite();
  const std::vector<FilaSqlite> marcos = filas<Marco>();
  ASSERT_EQ(marcos.size(), 3u);
  EXPECT_EQ(marcos[0][3], Value(5.5));
  EXPECT_EQ(marcos[1], (FilaSqlite{b("PVC dos c\xe1maras"), b("PVC"), 0.65, 2.05, b("C")}));
  EXPECT_EQ(marcos[2], (FilaSqlite{b("Madera"), b("Maderas"), 0.5, 2.15, b("C")}));

  model::cargaTablaDesdeBBDD<CerramientoBD>();
  orm::Model* muro = registro<CerramientoBD>()[0];
  muro->set(CerramientoBD::peso, "240.5");
  muro->crearOActualizarInstanciaEnTablaSqlite();
  make<CerramientoBD>({arg(CerramientoBD::nombre, "Tabique de ladrillo"),
                       arg(CerramientoBD::transmitanciaTermica, "2.05"), arg(CerramientoBD::peso, "110")})
      ->crearOActualizarInstanciaEnTablaSqlite();
  make<CerramientoBD>({arg(CerramientoBD::nombre, "Muro de hormigón"), arg(CerramientoBD::transmitanciaTermica, "3.1"),
                       arg(CerramientoBD::peso, "480")})
      ->crearOActualizarInstanciaEnTablaSqlite();
  const std::vector<FilaSqlite> muros = filas<CerramientoBD>();
  ASSERT_EQ(muros.size(), 3u);
  EXPECT_EQ(muros[0][2], Value(240.5));
  EXPECT_EQ(muros[1][1], Value(2.05));
  EXPECT_EQ(muros[1][2], Value(110));
  EXPECT_EQ(muros[2][0], b("Muro de hormig\xf3n"));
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
  auto* yeso = make<Material>(
      {arg(Material::nombre, "Enlucido de yeso"), arg(Material::espesor, 0.015), arg(Material::conductividad, 0.57)});
  yeso->borrarInstanciaEnTablaSqlite();
  EXPECT_EQ(filas<Material>().size(), 1u);
  // The loaded material's type is its row's "X", so its own row is found.
  materiales[2]->borrarInstanciaEnTablaSqlite();
  EXPECT_EQ(filas<Material>().size(), 0u);
  // A value that differs keeps the row.
  tarvo::ejecutarScriptSql(ruta_,
                           "INSERT INTO material VALUES ('Lana mineral', 0.05, 0.04, 40, 1000, 1, "
                           "'lana.bmp', 'C', 'Aislantes');");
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
  auto* yeso = make<Material>({arg(Material::nombre, "Enlucido de yeso"), arg(Material::factorDifusionVaporAgua, 6.0)});
  yeso->actualizarInstanciaEnTablaSqlite();
  EXPECT_EQ(filas<Material>()[3][5], Value(6));
  EXPECT_EQ(filas<Material>()[3][2], Value(0.57));
  // Columns to write but no row key: nothing is written.
  yeso->actualizarInstanciaEnTablaSqlite(orm::SqlArgs{Kwargs{{"DENSITY", 1.0}}, std::nullopt, {}});
  EXPECT_EQ(filas<Material>()[3][3], Value(1150));
}

// --- the host material row and the wall composition ---

TEST_F(ModelTest, TheHostMaterialRowTruncatesItsWholeNumbers) {
  auto* grupo = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Fábricas")});
  auto* m = make<Material>(
      {arg(Material::nombre, "Ladrillo cerámico"), arg(Material::grupo, grupo), arg(Material::espesor, 0.115),
       arg(Material::conductividad, 0.35), arg(Material::densidad, 1200.9), arg(Material::calorEspecifico, 1000.0),
       arg(Material::factorDifusionVaporAgua, 10.7), arg(Material::imagen, "l.bmp"), arg(Material::tipo, "X")});
  const Value fila = m->exportarAAplicacionTarvo();
  EXPECT_EQ(fila, Value::makeList({b("Ladrillo cer\xe1mico"), 0.115, 0.35, 1200, 1000, "l.bmp", b("C"),
                                   b("F\xe1"
                                     "bricas"),
                                   10}));
  EXPECT_TRUE(fila.items()[3].isInt());
  // A factor with no whole number falls back to 0.
  for (const Value& sinEntero : {Value(), Value(HUGE_VAL), Value(std::nan(""))}) {
    SCOPED_TRACE(core::toRepr(sinEntero));
    m->set(Material::factorDifusionVaporAgua, sinEntero);
    EXPECT_EQ(m->exportarAAplicacionTarvo().items()[8], Value(0));
  }

  // What the row cannot be written without: the kind and the message of each failure.
  struct Caso {
    const char* que;
    const orm::Handle* miembro;
    Value valor;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"no density", &Material::densidad, Value(), "Falta el dato «Densidad kg/m3»"},
      {"an infinite specific heat", &Material::calorEspecifico, HUGE_VAL,
       "El dato «Calor específico (J/kgK)» del material «Ladrillo cerámico» no es un número finito"},
      {"no group", &Material::grupo, Value(), "Falta el dato «grupo»"},
      // Finite reals the host's int() takes but whose whole part no 64-bit integer holds; the
      // factor falls back to 0 only when it has no whole number at all.
      {"a density of 1e39", &Material::densidad, 1e39,
       "El dato «Densidad kg/m3» del material «Ladrillo cerámico» vale 1e+39 y no cabe en un número entero"},
      {"a specific heat of -4.8e307", &Material::calorEspecifico, -4.8e307,
       "El dato «Calor específico (J/kgK)» del material «Ladrillo cerámico» vale -4.8e+307 y no cabe en un número "
       "entero"},
      {"a factor just past the largest integer", &Material::factorDifusionVaporAgua, 9.3e18,
       "El dato «Factor difusión vapor agua» del material «Ladrillo cerámico» vale 9.3e+18 y no cabe en un número "
       "entero"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* roto = make<Material>({arg(Material::nombre, "Ladrillo cerámico"), arg(Material::grupo, grupo),
                                 arg(Material::densidad, 1.0), arg(Material::calorEspecifico, 1.0)});
    roto->set(*c.miembro, c.valor);
    EXPECT_EQ(mensaje<core::UserDataError>([&] { roto->exportarAAplicacionTarvo(); }), c.mensaje);
  }
  // A name the host's code page cannot hold.
  m->set(Material::nombre, "Ladrillo Ω");
  EXPECT_EQ(mensaje<core::ValueError>([&] { m->exportarAAplicacionTarvo(); }),
            "cannot encode character 'Ω' (U+03A9) in cp1252");
}

TEST_F(ModelTest, AConstructionGoesToItsProjectsHostCompositionsOnce) {
  auto* proyecto = make<model::Proyecto>();
  auto* grupo = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Morteros")});
  auto* mortero = make<Material>({arg(Material::nombre, "Mortero"), arg(Material::grupo, grupo),
                                  arg(Material::espesor, 0.01), arg(Material::conductividad, 0.5),
                                  arg(Material::densidad, 1000.0), arg(Material::calorEspecifico, 1000.0)});
  auto* aislante = make<Material>({arg(Material::nombre, "Aislante"), arg(Material::grupo, grupo),
                                   arg(Material::espesor, 0.10), arg(Material::conductividad, 0.04),
                                   arg(Material::densidad, 30.0), arg(Material::calorEspecifico, 1000.0)});
  auto* s = make<SistemaConstructivo>();
  s->set(SistemaConstructivo::nombre, "Fachada €");
  s->incorporaMaterial(aislante);
  s->incorporaMaterialPorElPrincipio(mortero);
  s->set(SistemaConstructivo::espesorMaterial1, 0.02);

  const Value filas = s->exportarAAplicacionTarvoMateriales();
  ASSERT_EQ(filas.items().size(), 2u);
  EXPECT_EQ(filas.items()[0].items()[1], Value(0.02)) << "the layer's thickness, not the material's";
  EXPECT_EQ(filas.items()[1].items()[0], b("Aislante"));

  // Without its project there is nowhere to put it.
  EXPECT_EQ(mensaje<core::UserDataError>([&] { s->exportarAAplicacionTarvo(); }), "Falta el dato «proyecto»");

  s->set(SistemaConstructivo::proyecto, proyecto);
  s->exportarAAplicacionTarvo();
  s->exportarAAplicacionTarvo();
  const Value listado = proyecto->tarvo().value(model::Tarvo::listadoComposicionesCerramientos);
  ASSERT_EQ(listado.items().size(), 1u);
  const core::HostObject& c = listado.items()[0].object();
  EXPECT_EQ(c.get("nombre"), b("Fachada \x80")) << "cp1252, the host's code page, puts the euro sign at 0x80";
  EXPECT_NEAR(c.get("transmitancia").asReal(), 1.0 / (0.04 + 2.5), 1e-12);
  EXPECT_NEAR(c.get("peso").asReal(), 23.0, 1e-12);
  EXPECT_EQ(c.get("materiales"), filas);
}

TEST_F(ModelTest, APutAtTheHeadMovesEveryLayerDown) {
  auto* s = make<SistemaConstructivo>();
  auto* a = make<Material>({arg(Material::espesor, 0.1)});
  auto* b2 = make<Material>({arg(Material::espesor, 0.2)});
  s->incorporaMaterialPorElPrincipio(a);
  EXPECT_EQ(s->materiales(), Value::makeList({Value(a)}));
  s->set(SistemaConstructivo::espesorMaterial1, 0.15);
  s->incorporaMaterialPorElPrincipio(b2);
  EXPECT_EQ(s->materiales(), Value::makeList({Value(b2), Value(a)}));
  EXPECT_EQ(s->get(SistemaConstructivo::espesorMaterial2), 0.15);
  for (int i = 0; i < 12; ++i) s->incorporaMaterialPorElPrincipio(b2);
  EXPECT_EQ(s->value(SistemaConstructivo::material14), Value(a));
  // Full: the fourteenth layer is dropped.
  s->incorporaMaterialPorElPrincipio(b2);
  EXPECT_EQ(s->materiales().items().size(), 14u);
  EXPECT_EQ(s->value(SistemaConstructivo::material14), Value(b2));
}

// --- a library row of texts ---

struct FilaCaso {
  const char* nombre;
  Value datos;
  double espesor;
  double densidad;
  std::optional<double> factor;
};
void PrintTo(const FilaCaso& c, std::ostream* os) { *os << c.nombre << " " << core::toRepr(c.datos); }

class FilaDeBiblioteca : public ModelTest, public ::testing::WithParamInterface<FilaCaso> {};

TEST_P(FilaDeBiblioteca, FillsTheMaterialWithDecimalCommasOrPoints) {
  const FilaCaso& c = GetParam();
  auto* m = make<Material>();
  m->importarDatosBBDD(c.datos);
  EXPECT_NEAR(m->at(Material::espesor), c.espesor, 1e-12);
  EXPECT_NEAR(m->at(Material::densidad), c.densidad, 1e-12);
  EXPECT_EQ(m->get(Material::factorDifusionVaporAgua), c.factor);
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
                 0.015, 1150.0, std::nullopt},
        FilaCaso{"DiezPosiciones",
                 Value::makeList({"Yeso", "0,015", "0,57", "1150", "1000", "6", "y.bmp", "C", "Morteros", "x"}), 0.015,
                 1150.0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ModelTest, ALibraryRowNamesItsGroupInIso885915AndChangesNothingWhenItFails) {
  auto* camaras = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Cámaras de aire")});
  auto* m = make<Material>();
  m->importarDatosBBDD(
      Value::makeList({"Cámara", "0,05", "0,278", "1,2", "1008", "1", "c.bmp", "C", b("C\xe1maras de aire")}));
  EXPECT_EQ(m->parent(Material::grupo), camaras);

  // Each failure names what is wrong and leaves the material as it was (a good read before it), no
  // group made.
  struct Caso {
    const char* que;
    Value fila;
    core::ErrorKind tipo;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"not a row", Value("Yeso"), core::ErrorKind::File, "La fila de material de la biblioteca no es una lista"},
      {"an empty row", Value::makeList(), core::ErrorKind::File,
       "La fila de material de la biblioteca tiene 0 posiciones y le falta la 0 («Nombre»)"},
      {"no group name", Value::makeList({"Corto", "0,1", "0,2", "3"}), core::ErrorKind::File,
       "La fila de material de la biblioteca tiene 4 posiciones y le falta la 8 («grupo»)"},
      {"a number that is none",
       Value::makeList({"Yeso", "0,015", "0,5,7", "1150", "1000", "", "y.bmp", "C", "Grupo nuevo"}),
       core::ErrorKind::UserData,
       "El dato «Conductividad (W/mK)» de la fila de material de la biblioteca debe ser un número y es «0,5,7»"},
      {"a text where the factor goes, after a new group",
       Value::makeList({"Yeso", "0,015", "0,57", "1150", "1000", "seis", "y.bmp", "C", "Grupo nuevo"}),
       core::ErrorKind::UserData,
       "El dato «Factor difusión vapor agua» de la fila de material de la biblioteca debe ser un número y es «seis»"},
  };
  auto* roto = make<Material>();
  roto->importarDatosBBDD(
      Value::makeList({"Cámara", "0,05", "0,278", "1,2", "1008", "1", "c.bmp", "C", b("C\xe1maras de aire")}));
  const std::string antes = nvtest::estadoCompleto(*roto);
  const std::size_t grupos = orm::objects<GrupoMaterial>().all()->size();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    try {
      roto->importarDatosBBDD(c.fila);
      ADD_FAILURE() << "read";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), c.tipo);
      EXPECT_EQ(e.what(), c.mensaje);
    }
    EXPECT_EQ(nvtest::estadoCompleto(*roto), antes);
    EXPECT_EQ(orm::objects<GrupoMaterial>().all()->size(), grupos);
  }
}

// --- layered constructions from library walls ---

// A library wall as a layered construction: its layer rows in order, each material by name.
SistemaConstructivo* desdeBiblioteca(const Value& nombreMuro) {
  std::map<double, orm::Model*> porOrden;
  for (orm::Model* c : *orm::objects<Compone>().all())
    if (c->value(Compone::name_cerr) == nombreMuro) porOrden[c->at(Compone::orden)] = c;
  auto* s = make<SistemaConstructivo>();
  std::size_t k = 0;
  for (const auto& [orden, capa] : porOrden) {
    orm::Model* material = nullptr;
    for (orm::Model* m : *orm::objects<Material>().all())
      if (m->value(Material::nombre) == capa->value(Compone::name_mat)) material = m;
    if (!material) throw core::KeyError("no material " + core::toRepr(capa->value(Compone::name_mat)));
    s->incorporaMaterial(material);
    s->set(*SistemaConstructivo::espesoresMaterial[k++], capa->value(Compone::espesor));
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
    SCOPED_TRACE(core::toRepr(muro->value(CerramientoBD::nombre)));
    auto* s = desdeBiblioteca(muro->value(CerramientoBD::nombre));
    ASSERT_FALSE(s->materiales().items().empty());
    // The table holds the figures as numbers although the fields are texts.
    EXPECT_NEAR(1.0 / (1.0 / s->U() + 0.17), muro->value(CerramientoBD::transmitanciaTermica).asReal(), 0.0006);
    EXPECT_NEAR(s->masaM2(), muro->value(CerramientoBD::peso).asReal(), 0.006);
  }
}

}  // namespace
}  // namespace modeltest
