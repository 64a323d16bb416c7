// The host library database's functions on a small library in the host's table layouts: the
// database paths, loading server records, pruning, and the local store of single values.
#include "hostdb/hostdbutils.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/pickle.hpp"
#include "hostlib/schedules.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model_fixture.hpp"
#include "orm/sqlite.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace hostlib::hostdbutils {
namespace {

namespace fs = std::filesystem;
using core::Value;
using model::GrupoMaterial;
using model::Material;
using model::ProductoFendrel;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

Value b(const std::string& cp1252) { return Value::bytes(cp1252); }

std::string bytesDe(const fs::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

template <class Kind, class F>
std::string mensaje(F&& f) {
  try {
    f();
  } catch (const Kind& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("another error: ") + e.what();
  }
  return "no error";
}

// Every row of a library table as "NAME|GRUPO" (texts read as cp1252), for the tables this file
// prunes; the rows of the other tables as their NAME.
std::vector<std::string> filas(const fs::path& ruta, const std::string& tabla) {
  std::vector<std::string> out;
  SQLite::Database db(ruta.string(), SQLite::OPEN_READONLY);
  const bool conGrupo = tabla == "material";
  SQLite::Statement st(db, conGrupo ? "SELECT NAME, GRUPO FROM " + tabla : "SELECT NAME FROM " + tabla);
  while (st.executeStep()) {
    std::string fila = core::hostText(Value::bytes(st.getColumn(0).getString()));
    if (conGrupo)
      fila += "|" +
              (st.getColumn(1).isNull() ? std::string("-") : core::hostText(Value::bytes(st.getColumn(1).getString())));
    out.push_back(fila);
  }
  return out;
}

// The material rows of the small library, in order.
const std::vector<std::string> kMaterialesFixture{
    "Mortero de cemento|Morteros",
    "Ladrillo macizo|Fábricas de ladrillo",
    "Lana mineral|Aislantes",
    "Poliestireño extruido (Aislante)|Aislantes",
    "Mortero de cemento|Morteros",
    "Mortero de cemento|-",
    "Mortero de cal|-",
};

// A copy of the small library in a folder of its own, which is the fake host's documents folder.
class BibliotecaHost : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    carpeta_.emplace();
    ruta = carpeta_->ruta() / "bbdd.dat";
    tarvo::crearBaseDatosDesdeScript(ruta, fs::path(NV_HOSTDB_DATA) / "biblioteca.sql");
    host = &instalarHostFalso();
    host->cambiaDirectorioDocumentos(carpeta_->ruta().string());
  }
  void TearDown() override {
    for (const orm::ClassInfo* c : {&orm::info<Material>(), &orm::info<GrupoMaterial>(), &orm::info<ProductoFendrel>(),
                                    &orm::info<model::CerramientoBD>()})
      c->unassignSetting(orm::setting::rutaBaseDatos.name());
    carpeta_.reset();
    ModelTest::TearDown();
  }
  static void usar(const orm::ClassInfo& cls, const fs::path& archivo) {
    cls.assignSetting(orm::setting::rutaBaseDatos, archivo.string());
  }
  template <class T>
  static std::size_t enRegistro() {
    return orm::objects<T>().all()->size();
  }

  std::optional<modeltest::CarpetaTemporal> carpeta_;
  fs::path ruta;
  modeltest::HostFalso* host = nullptr;
};

// --- the database paths ---

TEST_F(BibliotecaHost, BothPathsNameTheFileInTheDocumentsFolder) {
  host->clearCalls();
  const RutasBBDD r = rutasBBDD(*host);
  EXPECT_THAT(host->calls(), ElementsAre("directorioDocumentos", "directorioDocumentos"));
  EXPECT_EQ(r.ruta, ruta);
  EXPECT_EQ(r.rutaBaseDatos, ruta);
  // One separator whatever the folder text ends with, and a bare file name for an empty folder.
  host->cambiaDirectorioDocumentos(carpeta_->ruta().string() + "/");
  EXPECT_EQ(rutasBBDD(*host).ruta.string(), ruta.string());
  host->cambiaDirectorioDocumentos("");
  EXPECT_EQ(rutasBBDD(*host).ruta, fs::path("bbdd.dat"));
  EXPECT_EQ(rutasBBDD(*host).rutaBaseDatos, fs::path("bbdd.dat"));
}

// --- loading server records ---

Value registro(Value pk, std::initializer_list<std::pair<Value, Value>> campos) {
  Value r = Value::makeDict({{"model", "biblioteca.productofendrel"}, {"fields", Value::makeDict(campos)}});
  if (!pk.isNull()) r.dict().set("pk", std::move(pk));
  return r;
}

TEST_F(BibliotecaHost, ServerRecordsBecomeRecordsAndRowsOfTheirClass) {
  // The product table is missing from this file: it is made with the class's host columns.
  usar(orm::info<ProductoFendrel>(), ruta);
  const Value lista = Value::makeList({
      registro(3, {{"NAME", "Panel"}, {"DENSIDAD", 35.0}, {"imagen", "C:\\imagenes\\panel.bmp"}, {"marca", "X"}}),
      registro(9, {{"NAME", "Manta"}, {"DENSIDAD", 12.0}}),
  });
  const ResultadoCarga r = cargarElementosBD(orm::info<ProductoFendrel>(), lista, {{"TYPE", "C"}});
  EXPECT_EQ(r.construidos, 2u);
  EXPECT_THAT(r.ignorados, ElementsAre("El registro 1 de la lista tiene el campo «imagen», que la clase "
                                       "ProductoFendrel no tiene; no se carga",
                                       "El registro 1 de la lista tiene el campo «marca», que la clase "
                                       "ProductoFendrel no tiene; no se carga"));
  std::vector<std::string> columnas;
  for (const orm::ColumnaSqlite& c : orm::informacionColumnasBaseDeDatos(orm::info<ProductoFendrel>()))
    columnas.push_back(c.nombre + " " + c.tipo);
  EXPECT_THAT(columnas, ElementsAre("NAME TEXT", "DESCRIPCION TEXT", "DENSIDAD REAL", "CONDUCTIVIDAD REAL",
                                    "ESPESOR REAL", "TYPE TEXT"));
  EXPECT_THAT(filas(ruta, "productosFendrel"), ElementsAre("Panel", "Manta"));
  // Keys as ids, the added values set.
  auto productos = orm::objects<ProductoFendrel>().all()->snapshot();
  ASSERT_EQ(productos.size(), 2u);
  EXPECT_EQ(productos[0]->id(), 3);
  EXPECT_EQ(productos[1]->id(), 9);
  EXPECT_EQ(productos[1]->value(ProductoFendrel::TYPE), Value("C"));
  EXPECT_FALSE(productos[0]->hasPlain("marca"));
  // The caller's records show what was set; what the class lacks stays in them as it came.
  const core::Dict& campos = lista.list()[0].dict().at("fields").dict();
  EXPECT_EQ(campos.at("id"), Value(3));
  EXPECT_EQ(campos.at("TYPE"), Value("C"));
  EXPECT_EQ(campos.at("marca"), Value("X"));
  EXPECT_EQ(campos.at("imagen"), Value("C:\\imagenes\\panel.bmp"));
}

TEST_F(BibliotecaHost, LibraryRecordsTakeTheRegistrysIdsAndJoinTheirTable) {
  usar(orm::info<Material>(), ruta);
  usar(orm::info<GrupoMaterial>(), ruta);
  orm::make<Material>();  // id 1
  const Value lista = Value::makeList({
      registro(Value(), {{"nombre", "Corcho"},
                         {"NAME", "Corcho"},
                         {"THICKNESS", 0.03},
                         {"IMAGE", "corcho.bmp"},
                         {"imagen", "imagenes/corcho.bmp"},
                         {"GRUPO", "Aislantes"},
                         {"TYPE", "C"}}),
      registro(Value(), {{"nombre", "Arcilla"}, {"NAME", "Arcilla"}, {"imagen", "D:arcilla.bmp"}}),
  });
  cargarElementosBD(orm::info<Material>(), lista);
  auto materiales = orm::objects<Material>().all()->snapshot();
  ASSERT_EQ(materiales.size(), 3u);
  EXPECT_EQ(materiales[1]->id(), 2);
  EXPECT_EQ(materiales[2]->id(), 3);
  EXPECT_EQ(materiales[1]->value(Material::imagen), Value("corcho.bmp"));
  EXPECT_EQ(materiales[2]->value(Material::imagen), Value("arcilla.bmp"));
  EXPECT_FALSE(lista.list()[0].dict().at("fields").dict().contains("id"));
  // The existing table keeps its rows; the new ones are added.
  // The whole registry is written: the material registered before the call too.
  EXPECT_THAT(filas(ruta, "material"), ::testing::ElementsAreArray([] {
                std::vector<std::string> v = kMaterialesFixture;
                v.insert(v.end(), {"Material|-", "Corcho|-", "Arcilla|-"});
                return v;
              }()));
}

TEST_F(BibliotecaHost, AMissingLibraryTableIsMadeWithItsHostColumns) {
  tarvo::ejecutarScriptSql(ruta, "DROP TABLE IF EXISTS compone;");
  usar(orm::info<model::Compone>(), ruta);
  const Value lista = Value::makeList({
      registro(Value(), {{"name_cerr", "Muro"}, {"name_mat", "Ladrillo"}, {"orden", 1.0}, {"espesor", 0.115}}),
      registro(Value(), {{"name_cerr", "Muro"}, {"name_mat", "Enlucido"}, {"orden", 2.0}, {"espesor", 0.015}}),
  });
  cargarElementosBD(orm::info<model::Compone>(), lista);
  std::vector<std::string> columnas;
  for (const orm::ColumnaSqlite& c : orm::informacionColumnasBaseDeDatos(orm::info<model::Compone>()))
    columnas.push_back(c.nombre + " " + c.tipo);
  EXPECT_THAT(columnas, ElementsAre("NAME_CERR TEXT", "NAME_MAT TEXT", "ORDEN REAL", "THICKNESS REAL"));
  // The rows read back through the class's own loader.
  orm::info<model::Compone>().reset();
  model::cargaTablaDesdeBBDD<model::Compone>();
  auto capas = orm::objects<model::Compone>().all()->snapshot();
  ASSERT_EQ(capas.size(), 2u);
  EXPECT_EQ(core::hostText(capas[1]->value(model::Compone::name_mat)), "Enlucido");
  EXPECT_EQ(capas[1]->value(model::Compone::espesor), Value(0.015));
  orm::info<model::Compone>().unassignSetting(orm::setting::rutaBaseDatos.name());
}

struct RechazoRow {
  const char* nombre;
  const orm::ClassInfo* cls;
  Value lista;
  orm::Kwargs kwargs;
  std::string mensaje;
};

TEST_F(BibliotecaHost, RefusedLoadsLeaveFileRegistryAndRecordsAsTheyWere) {
  usar(orm::info<ProductoFendrel>(), ruta);
  orm::make<ProductoFendrel>({orm::arg(ProductoFendrel::NAME, "Ya")});  // id 1
  const orm::ClassInfo& producto = orm::info<ProductoFendrel>();
  const orm::ClassInfo& material = orm::info<Material>();
  usar(material, ruta);
  const Value bueno = registro(5, {{"NAME", "Bueno"}});
  const RechazoRow filasRechazo[] = {
      {"NoLista", &producto, Value::makeDict(), {}, "La lista de registros no es una lista"},
      {"NoDiccionario", &producto, Value::makeList({bueno, 7}), {}, "El registro 2 de la lista no es un diccionario"},
      {"SinCampos",
       &producto,
       Value::makeList({Value::makeDict({{"pk", 6}})}),
       {},
       "El registro 1 de la lista no tiene el diccionario «fields»"},
      {"SinClave",
       &producto,
       Value::makeList({bueno, registro(Value(), {{"NAME", "x"}})}),
       {},
       "El registro 2 de la lista no tiene clave («pk»)"},
      {"ClaveCero",
       &producto,
       Value::makeList({registro(0, {})}),
       {},
       "El registro 1 de la lista tiene la clave «0», que no es un número entero positivo"},
      {"ClaveTexto",
       &producto,
       Value::makeList({registro("6", {})}),
       {},
       "El registro 1 de la lista tiene la clave «6», que no es un número entero positivo"},
      {"ClaveRepetida",
       &producto,
       Value::makeList({bueno, registro(5, {})}),
       {},
       "El registro 2 de la lista tiene la clave «5», que ya tiene otro registro de la clase ProductoFendrel"},
      // The id of a record the registry holds already.
      {"ClaveDelRegistro",
       &producto,
       Value::makeList({registro(1, {})}),
       {},
       "El registro 1 de la lista tiene la clave «1», que ya tiene otro registro de la clase ProductoFendrel"},
      // One id for every record.
      {"IdEnKwargs",
       &producto,
       Value::makeList({bueno, registro(6, {})}),
       {{"id", 8}},
       "El registro 2 de la lista tiene la clave «8», que ya tiene otro registro de la clase ProductoFendrel"},
      {"ImagenQueSube",
       &material,
       Value::makeList({registro(6, {{"imagen", "a.bmp"}}), registro(6, {{"imagen", "imagenes\\.."}})}),
       {},
       "El registro 2 de la lista tiene una imagen «imagenes\\..» que no es un nombre de archivo"},
      {"ImagenEnKwargs",
       &material,
       Value::makeList({registro(Value(), {})}),
       {{"imagen", ".."}},
       "El registro 1 de la lista tiene una imagen «..» que no es un nombre de archivo"},
      {"ImagenNoTexto",
       &material,
       Value::makeList({registro(6, {{"imagen", 3}})}),
       {},
       "El registro 1 de la lista tiene una imagen que no es un texto: «3»"},
  };
  const std::string antes = bytesDe(ruta);
  for (const RechazoRow& r : filasRechazo) {
    SCOPED_TRACE(r.nombre);
    const std::string registros = core::toRepr(r.lista);
    EXPECT_EQ(mensaje<core::UserDataError>([&] { cargarElementosBD(*r.cls, r.lista, r.kwargs); }), r.mensaje);
    EXPECT_EQ(bytesDe(ruta), antes);
    EXPECT_EQ(enRegistro<ProductoFendrel>(), 1u);
    EXPECT_EQ(enRegistro<Material>(), 0u);
    EXPECT_EQ(core::toRepr(r.lista), registros);
  }
  // A missing database file is not made.
  usar(orm::info<ProductoFendrel>(), carpeta_->ruta() / "otra.dat");
  EXPECT_THAT(
      mensaje<core::FileError>([&] { cargarElementosBD(orm::info<ProductoFendrel>(), Value::makeList({bueno})); }),
      ::testing::StartsWith("No existe el archivo de la base de datos de Tarvo"));
  EXPECT_FALSE(fs::exists(carpeta_->ruta() / "otra.dat"));
}

TEST_F(BibliotecaHost, AFailureWhileBuildingTakesEverythingBack) {
  // The material table is missing, so the load makes it; the second record names a group that two
  // records share, so its construction fails: no table, no material, no row remain.
  tarvo::ejecutarScriptSql(ruta, "DROP TABLE material;");
  usar(orm::info<Material>(), ruta);
  orm::make<GrupoMaterial>({orm::arg(GrupoMaterial::nombre, "Doble")});
  orm::make<GrupoMaterial>({orm::arg(GrupoMaterial::nombre, "Doble")});
  const std::string antes = bytesDe(ruta);
  const Value lista = Value::makeList({registro(Value(), {{"nombre", "Uno"}, {"NAME", "Uno"}}),
                                       registro(Value(), {{"nombre", "Dos"}, {"grupo", "Doble"}})});
  EXPECT_THROW(cargarElementosBD(orm::info<Material>(), lista), core::Error);
  EXPECT_EQ(enRegistro<Material>(), 0u);
  EXPECT_EQ(enRegistro<GrupoMaterial>(), 2u);
  EXPECT_FALSE(orm::existeTablaSqlite(orm::info<Material>()));
  EXPECT_EQ(bytesDe(ruta), antes);
  EXPECT_FALSE(lista.list()[0].dict().at("fields").dict().contains("id"));
}

// --- pruning ---

std::vector<std::string> sin(std::initializer_list<std::size_t> quitar) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < kMaterialesFixture.size(); ++i)
    if (std::find(quitar.begin(), quitar.end(), i) == quitar.end()) out.push_back(kMaterialesFixture[i]);
  return out;
}

struct PodaRow {
  const char* nombre;
  bool porGrupo;
  std::string texto;  // the group's name or the word
  std::vector<std::string> quedan;
  std::size_t eliminados;
};
void PrintTo(const PodaRow& r, std::ostream* os) { *os << r.nombre; }

class Poda : public BibliotecaHost, public ::testing::WithParamInterface<PodaRow> {};

TEST_P(Poda, RemovesTheChosenEntriesRowsAndRecordsOnly) {
  const PodaRow& r = GetParam();
  const std::vector<std::string> grupos = filas(ruta, "grupo");
  // Another file named before the call is named again after it.
  usar(orm::info<Material>(), carpeta_->ruta() / "otra.dat");
  const ResultadoPoda p =
      r.porGrupo ? eliminarTodosElementosDeGrupo(ruta, r.texto, orm::info<GrupoMaterial>(), orm::info<Material>())
                 : eliminarTodosElementosConPalabra(ruta, r.texto, orm::info<Material>(), "nombre");
  EXPECT_EQ(filas(ruta, "material"), r.quedan);
  EXPECT_EQ(filas(ruta, "grupo"), grupos);
  EXPECT_EQ(p.eliminados.size(), r.eliminados);
  EXPECT_EQ(p.filas, kMaterialesFixture.size() - r.quedan.size());
  EXPECT_EQ(enRegistro<Material>(), kMaterialesFixture.size() - r.eliminados);
  EXPECT_EQ(orm::info<Material>().setting(orm::setting::rutaBaseDatos),
            Value((carpeta_->ruta() / "otra.dat").string()));
  // The entries left the registry with their rows: writing the registry back restores none, and a
  // second pruning finds nothing more.
  usar(orm::info<Material>(), ruta);
  usar(orm::info<GrupoMaterial>(), ruta);
  orm::rellenarTablaSqlite(orm::info<Material>());
  EXPECT_EQ(filas(ruta, "material"), r.quedan);
  const ResultadoPoda otra =
      r.porGrupo ? eliminarTodosElementosDeGrupo(ruta, r.texto, orm::info<GrupoMaterial>(), orm::info<Material>())
                 : eliminarTodosElementosConPalabra(ruta, r.texto, orm::info<Material>(), "nombre");
  EXPECT_EQ(otra.filas, 0u);
  EXPECT_EQ(filas(ruta, "material"), r.quedan);
}

INSTANTIATE_TEST_SUITE_P(Biblioteca, Poda,
                         ::testing::Values(
                             // Both rows of the grouped duplicate; the ungrouped material of the same values stays.
                             PodaRow{"Grupo", true, "Morteros", sin({0, 4}), 2},
                             // A group name stored as cp1252 bytes.
                             PodaRow{"GrupoCp1252", true, "Fábricas de ladrillo", sin({1}), 1},
                             // Types other than "C" are read, so the rows are found.
                             PodaRow{"TipoNoC", true, "Aislantes", sin({2, 3}), 2},
                             PodaRow{"GrupoSinEntradas", true, "Vacío", kMaterialesFixture, 0},
                             // Every material whose name holds the word, grouped or not.
                             PodaRow{"Palabra", false, "Mortero", sin({0, 4, 5, 6}), 4},
                             PodaRow{"PalabraCp1252", false, "ireño", sin({3}), 1},
                             // The word is compared exactly.
                             PodaRow{"PalabraEnMinusculas", false, "mortero de", kMaterialesFixture, 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(BibliotecaHost, RefusedPruningsDeleteNothing) {
  const std::string antes = bytesDe(ruta);
  struct Row {
    const char* nombre;
    std::function<void()> llamada;
    std::string mensaje;
  };
  const orm::ClassInfo& grupo = orm::info<GrupoMaterial>();
  const orm::ClassInfo& material = orm::info<Material>();
  const Row filasRechazo[] = {
      {"SinGrupo", [&] { eliminarTodosElementosDeGrupo(ruta, "", grupo, material); },
       "No se ha indicado el grupo de la biblioteca cuyas entradas se eliminan"},
      // The name compares exactly: another case finds no group.
      {"GrupoQueNoEsta", [&] { eliminarTodosElementosDeGrupo(ruta, "morteros", grupo, material); },
       "La biblioteca no tiene el grupo «morteros»; no se elimina nada"},
      {"SinPalabra", [&] { eliminarTodosElementosConPalabra(ruta, "", material, "nombre"); },
       "No se ha indicado la palabra de las entradas que se eliminan"},
      {"DatoQueNoEsta", [&] { eliminarTodosElementosConPalabra(ruta, "a", material, "color"); },
       "La clase Material no tiene el dato «color»; no se elimina nada"},
      {"DatoQueNoEsTexto", [&] { eliminarTodosElementosConPalabra(ruta, "1", material, "espesor"); },
       "El dato «espesor» de la entrada «Mortero de cemento» no es un texto, sino 0.015; no se elimina nada"},
  };
  for (const Row& r : filasRechazo) {
    SCOPED_TRACE(r.nombre);
    EXPECT_EQ(mensaje<core::UserDataError>(r.llamada), r.mensaje);
    EXPECT_EQ(bytesDe(ruta), antes);
  }
  EXPECT_THROW(eliminarTodosElementosDeGrupo(carpeta_->ruta() / "otra.dat", "Morteros", grupo, material),
               core::FileError);
  // The registry read above outlives its table.
  tarvo::ejecutarScriptSql(ruta, "ALTER TABLE material RENAME TO materiales;");
  const std::string sinTabla = bytesDe(ruta);
  EXPECT_EQ(mensaje<core::FileError>([&] { eliminarTodosElementosConPalabra(ruta, "cal", material, "nombre"); }),
            "No existe la tabla en la base de datos (tabla material de " + ruta.string() + ")");
  EXPECT_EQ(bytesDe(ruta), sinTabla);
  EXPECT_FALSE(fs::exists(carpeta_->ruta() / "otra.dat"));
}

TEST_F(BibliotecaHost, AnEntryWithNothingToFindItsRowByIsRefusedFirst) {
  // Chosen by a plain attribute that is no column, with every column empty: on its values alone it
  // would match any row. The first entry is a whole one; nothing is deleted for it either.
  auto* entero = orm::make<Material>({orm::arg(Material::nombre, "Mortero de cemento")});
  entero->set(Material::IMAGE, "mortero.bmp");
  auto* vacio = orm::make<Material>({orm::arg(Material::nombre, "")});
  vacio->set(Material::tipo, Value());
  vacio->set(Material::IMAGE, "vacio.bmp");
  const std::string antes = bytesDe(ruta);
  EXPECT_EQ(mensaje<core::UserDataError>(
                [&] { eliminarTodosElementosConPalabra(ruta, ".bmp", orm::info<Material>(), "IMAGE"); }),
            "La entrada «» de la clase Material no tiene ningún dato con el que encontrar su fila; no se elimina nada");
  EXPECT_EQ(bytesDe(ruta), antes);
  EXPECT_EQ(enRegistro<Material>(), 2u);
}

// --- the local store ---

TEST_F(BibliotecaHost, StoredValuesComeBackEqual) {
  const fs::path dir = carpeta_->ruta() / "complemento";
  const Value valores[] = {
      Value::makeList(),
      Value::makeDict({{"versión", 3}, {b("clave"), Value::makeList({1.5, Value(), true})}}),
      Value::makeTuple({"[{\"json\": 1}]", b("Hormig\xf3n"), Value::makeLong(12345678901234)}),
  };
  for (const Value& v : valores) {
    SCOPED_TRACE(core::toRepr(v));
    guardaInformacionJsonDB(dir, "datos", v);
    EXPECT_EQ(extraeInformacionJsonDB(dir, "datos"), v);
  }
  // Without a value: an empty list. Writing again replaces the whole file.
  guardaInformacionJsonDB(dir, "vacio");
  EXPECT_EQ(extraeInformacionJsonDB(dir, "vacio"), Value::makeList());
  EXPECT_EQ(bytesDe(dir / "bd" / "vacio"), "(lp0\n.");
  EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(dir / "bd"), {}), ::testing::SizeIs(2));
}

TEST_F(BibliotecaHost, StoreFilesOfTheHostReadBack) {
  const fs::path dir = carpeta_->ruta();
  fs::create_directories(dir / "bd");
  const struct {
    const char* nombre;
    std::string bytes;
    Value valor;
  } casos[] = {
      // The host's text-mode line ends, and what follows the record unread.
      {"crlf", "(lp0\r\nI1\r\naVdos\r\np1\r\na.", Value::makeList({1, "dos"})},
      {"resto", "I7\n.I8\n.basura", Value(7)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::ofstream(dir / "bd" / c.nombre, std::ios::binary) << c.bytes;
    EXPECT_EQ(extraeInformacionJsonDB(dir, c.nombre), c.valor);
  }
  // A class instance is never built.
  std::ofstream(dir / "bd" / "clase", std::ios::binary) << "(i__main__\nCosa\np0\n(dp1\nb.";
  EXPECT_THROW(extraeInformacionJsonDB(dir, "clase"), core::FileError);
  std::ofstream(dir / "bd" / "cortado", std::ios::binary) << "(lp0\nI1\n";
  EXPECT_THROW(extraeInformacionJsonDB(dir, "cortado"), core::FileError);
}

TEST_F(BibliotecaHost, RefusedStoreCallsTouchNothing) {
  const fs::path dir = carpeta_->ruta() / "complemento";
  for (const char* nombre : {"", ".", "..", "a/b", "..\\datos", "sub\\datos"}) {
    SCOPED_TRACE(nombre);
    EXPECT_THROW(guardaInformacionJsonDB(dir, nombre, Value(1)), core::UserDataError);
    EXPECT_THROW(extraeInformacionJsonDB(dir, nombre), core::UserDataError);
    EXPECT_FALSE(fs::exists(dir));
  }
  // Reading a name never written creates nothing.
  EXPECT_THROW(extraeInformacionJsonDB(dir, "nunca"), core::IoError);
  EXPECT_FALSE(fs::exists(dir));
  // A value the format cannot hold leaves the former value whole.
  guardaInformacionJsonDB(dir, "datos", Value("antes"));
  const std::string antes = bytesDe(dir / "bd" / "datos");
  auto* registroSinFormato = orm::make<Material>();
  EXPECT_THROW(guardaInformacionJsonDB(dir, "datos", Value(registroSinFormato)), core::Error);
  EXPECT_EQ(bytesDe(dir / "bd" / "datos"), antes);
  EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(dir / "bd"), {}), ::testing::SizeIs(1));
  // A plain file where the store folder belongs: nothing is made in its place.
  const fs::path otro = carpeta_->ruta() / "otro";
  fs::create_directories(otro);
  std::ofstream(otro / "bd") << "x";
  EXPECT_THROW(guardaInformacionJsonDB(otro, "datos", Value(1)), core::IoError);
  EXPECT_EQ(bytesDe(otro / "bd"), "x");
}

// --- the schedule data, once per process ---

TEST_F(BibliotecaHost, ScheduleDataIsReadOnceFromTheHostsFolder) {
  host->cambiaRutaActual(NV_DATA_DIR);
  host->clearCalls();
  const schedules::Datos& primera = schedules::datos();
  const schedules::Datos& segunda = schedules::datos();
  EXPECT_EQ(&primera, &segunda);
  EXPECT_THAT(host->calls(), ElementsAre("rutaActual"));
  EXPECT_EQ(primera.calendarios, schedules::leer(schedules::rutaArchivo(NV_DATA_DIR)).calendarios);
}

}  // namespace
}  // namespace hostlib::hostdbutils
