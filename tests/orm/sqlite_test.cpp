// The SQLite side of the framework: names, statements, column maps, tables, row writes and reads.
#include "orm/sqlite.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <sstream>

#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace orm;

Value B(std::string bytes) { return Value::bytes(std::move(bytes)); }

// Every test gets a database file of its own in a fresh folder; the classes point at it.
class SqliteTest : public OrmTest {
 protected:
  void SetUp() override {
    OrmTest::SetUp();
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() / ("orm_sqlite_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(dir_);
    path_ = (dir_ / "bbdd.dat").string();
    for (const ClassInfo* c : classes()) c->assignSetting("rutaBaseDatos", path_);
  }
  void TearDown() override {
    for (const ClassInfo* c : classes()) {
      c->unassignSetting("rutaBaseDatos");
      c->unassignSetting("nombreTabla");
    }
    fs::remove_all(dir_);
    OrmTest::TearDown();
  }
  static std::vector<const ClassInfo*> classes() {
    return {&info<Capa>(), &info<Compone>(), &info<Edificio>(), &info<Elemento>(), &info<Muro>()};
  }

  // The test's own connection, apart from the layer's.
  void exec(const std::string& sql) {
    SQLite::Database db(path_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(sql);
  }
  std::vector<FilaSqlite> query(const std::string& sql) {
    SQLite::Database db(path_, SQLite::OPEN_READONLY);
    SQLite::Statement st(db, sql);
    std::vector<FilaSqlite> rows;
    while (st.executeStep()) {
      FilaSqlite row;
      for (int i = 0; i < st.getColumnCount(); ++i) {
        SQLite::Column c = st.getColumn(i);
        if (c.isNull())
          row.emplace_back();
        else if (c.isInteger())
          row.emplace_back(static_cast<std::int64_t>(c.getInt64()));
        else if (c.isFloat())
          row.emplace_back(c.getDouble());
        else
          row.push_back(B(c.getString()));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  bool fileExists() const { return fs::exists(path_); }
  // A compone table in the host's layout, as the host creates it.
  void hostComponeTable() { exec("CREATE TABLE compone (NAME_CERR TEXT, NAME_MAT TEXT, ORDEN REAL, THICKNESS REAL)"); }

  fs::path dir_;
  std::string path_;
};

// --- names and statement texts ---

TEST_F(SqliteTest, TableNames) {
  EXPECT_EQ(nombreTablaSqlite(info<Capa>()), "capa");
  EXPECT_EQ(nombreTablaSqlite(info<Edificio>()), "tests_orm_Edificio");
  // Same class name, other module.
  EXPECT_EQ(nombreTablaSqlite(info<Zona>()), "tests_orm_Zona");
  EXPECT_EQ(nombreTablaSqlite(info<otro::Zona>()), "tests_otro_Zona");
  // A subclass gets its own formed name...
  EXPECT_EQ(nombreTablaSqlite(info<Muro>()), "tests_orm_Muro");
  // ...unless a base names the table; a name assigned at run time counts as the class's own.
  info<Elemento>().assignSetting("nombreTabla", "elementos");
  EXPECT_EQ(nombreTablaSqlite(info<Muro>()), "elementos");
  EXPECT_EQ(make<Muro>()->nombreTablaSqlite(), "elementos");
  // An empty name is no name.
  info<Capa>().assignSetting("nombreTabla", "");
  EXPECT_EQ(nombreTablaSqlite(info<Capa>()), "tests_orm_Capa");
}

TEST(SqliteStatements, Texts) {
  struct Case {
    const char* name;
    std::string got, want;
  } cases[] = {
      {"insert", sql::insertar("t", {"a", "b"}), R"(INSERT INTO "t" ("a", "b")VALUES (?, ?))"},
      {"update", sql::actualizar("t", {"a", "b"}, {"id"}), R"(UPDATE "t" SET "a" = ? , "b" = ?  WHERE "id" = ? )"},
      {"delete", sql::borrar("t", {"a", "b"}), R"(DELETE FROM "t" WHERE "a" = ?  AND "b" = ? )"},
      {"search", sql::leerFilas("t", {"a"}), R"(SELECT * FROM "t" WHERE "a" = ? )"},
      {"read all", sql::leerTabla("t"), R"(SELECT * FROM "t";)"},
      {"create", sql::crearTabla("t", {{"id", "INTEGER PRIMARY KEY"}, {"e", "REAL"}, {"n", "TEXT"}}),
       R"(CREATE TABLE if not exists "t" ("id" INTEGER PRIMARY KEY, "e" REAL, "n" TEXT);)"},
      {"add typed column", sql::anadirColumna("t", "c", "REAL"), R"(ALTER TABLE "t" ADD COLUMN "c" REAL;)"},
      // A column that is no field is added with no declared type.
      {"add bare column", sql::anadirColumna("t", "c", ""), R"(ALTER TABLE "t" ADD COLUMN "c")"},
      {"drop", sql::eliminarTabla("t"), R"(DROP TABLE if exists "t";)"},
      {"empty", sql::limpiarTabla("t"), R"(DELETE FROM "t";)"},
      {"columns", sql::informacionColumnas("t"), R"(PRAGMA table_info("t"))"},
      // A quote inside a name stays inside the identifier.
      {"quoted name", sql::leerTabla(R"(x" WHERE 1; --)"), R"(SELECT * FROM "x"" WHERE 1; --";)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// One cell of a result row as a value, in databases of each text encoding: numbers, null and blobs
// come back alike; a text as the bytes the database holds (UTF-16 in a UTF-16 database) or as UTF-8.
TEST(SqliteCelda, EachKindOfCellInEachTextEncoding) {
  struct Caso {
    const char* literal;
    // The stored bytes in a UTF-8, a UTF-16le and a UTF-16be database.
    Value bytes[3];
    Value utf8;
  };
  const std::string kTexto16le("a\0\xf1\0\xac\x20", 6), kTexto16be("\0a\0\xf1\x20\xac", 6);
  const Caso casos[] = {
      {"2.5", {Value(2.5), Value(2.5), Value(2.5)}, Value(2.5)},
      {"7", {Value(7), Value(7), Value(7)}, Value(7)},
      // Beyond a double's whole numbers: read as a whole number, not through a real.
      {"-9007199254740993", {Value(-9007199254740993LL), Value(-9007199254740993LL), Value(-9007199254740993LL)},
       Value(-9007199254740993LL)},
      {"NULL", {Value(), Value(), Value()}, Value()},
      {"x'00ff41'", {B(std::string("\0\xff" "A", 3)), B(std::string("\0\xff" "A", 3)), B(std::string("\0\xff" "A", 3))},
       B(std::string("\0\xff" "A", 3))},
      {"x''", {B(""), B(""), B("")}, B("")},
      {"'añ€'", {B("añ€"), B(kTexto16le), B(kTexto16be)}, Value("añ€")},
      {"''", {B(""), B(""), B("")}, Value("")},
  };
  const char* kCodificaciones[] = {"UTF-8", "UTF-16le", "UTF-16be"};
  for (int k = 0; k < 3; ++k) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(std::string("PRAGMA encoding = '") + kCodificaciones[k] + "'");
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(kCodificaciones[k]) + " " + c.literal);
      for (TextoCelda texto : {TextoCelda::Bytes, TextoCelda::Utf8}) {
        SQLite::Statement st(db, std::string("SELECT ") + c.literal);
        ASSERT_TRUE(st.executeStep());
        const Value v = valorCelda(st.getColumn(0), texto);
        const Value& esperado = texto == TextoCelda::Bytes ? c.bytes[k] : c.utf8;
        EXPECT_EQ(v, esperado) << core::toRepr(v);
        EXPECT_EQ(v.kind(), esperado.kind());
      }
    }
  }
}

TEST(SqliteRounding, TwelveSignificantDigits) {
  EXPECT_EQ(redondeoSqlite(0.1 + 0.2), 0.3);
  EXPECT_EQ(redondeoSqlite(1.23456789012345), 1.23456789012);
  EXPECT_EQ(redondeoSqlite(123456789012345.0), 123456789012000.0);
  EXPECT_EQ(redondeoSqlite(-2.5e-7), -2.5e-7);
  EXPECT_EQ(redondeoSqlite(0.0), 0.0);
}

// --- column maps ---

TEST_F(SqliteTest, DefaultColumnMap) {
  auto* g = make<Grupo>();
  auto* c = make<Capa>({{"espesor", 0.0}, {"nombre", ""}, {"grupo", g}, {"ficha", g}});
  // Links have no entry; 0 stays 0; no value and the empty text become the text NULL.
  EXPECT_EQ(c->getDiccionarioValoresDescriptores(), (Kwargs{{"espesor", 0.0}, {"nombre", ""}, {"activo", Value()}}));
  EXPECT_EQ(c->diccionarioTablaSqlite(), (Kwargs{{"espesor", 0.0}, {"nombre", "NULL"}, {"activo", "NULL"}}));

  struct Case {
    const char* name;
    Value nombre, activo;
    Value wantNombre, wantActivo;
  } cases[] = {
      {"blank stays", " ", true, " ", "1"},
      {"false is 0", "a", false, "a", "0"},
      // Raw cp1252 bytes are decoded with the class's encoding.
      {"cp1252 bytes", B("C\xe1mara"), Value(), "Cámara", "NULL"},
  };
  for (const Case& k : cases) {
    c->set("nombre", k.nombre);
    c->set("activo", k.activo);
    EXPECT_EQ(c->diccionarioTablaSqlite(),
              (Kwargs{{"espesor", 0.0}, {"nombre", k.wantNombre}, {"activo", k.wantActivo}}))
        << k.name;
  }
}

// --- table lifecycle ---

TEST_F(SqliteTest, CreateTableFromTheDeclaration) {
  crearTablaSqlite(info<Capa>());
  EXPECT_THAT(
      query("SELECT sql FROM sqlite_master WHERE name = 'capa'"),
      ElementsAre(ElementsAre(B(
          R"(CREATE TABLE "capa" ("id" INTEGER PRIMARY KEY, "espesor" REAL, "nombre" TEXT, "activo" TEXT, "grupo" TEXT))"))));
  std::vector<ColumnaSqlite> columns = informacionColumnasBaseDeDatos(info<Capa>());
  ASSERT_EQ(columns.size(), 5u);
  EXPECT_EQ(columns[0], (ColumnaSqlite{0, "id", "INTEGER", false, Value(), 1}));
  // No record was left behind in the registry.
  EXPECT_TRUE(objects<Capa>().all()->empty());
  EXPECT_EQ(make<Capa>()->id(), 1);
  // A second creation leaves the table as it is.
  crearTablaSqlite(info<Capa>());
  EXPECT_EQ(informacionColumnasBaseDeDatos(info<Capa>()).size(), 5u);
}

TEST_F(SqliteTest, CreateTableOfAClassThatDeclaresAFieldAgain) {
  // Muro declares `superficie` again over Elemento's: one column, not two.
  crearTablaSqlite(info<Muro>());
  std::vector<std::string> names;
  for (const ColumnaSqlite& c : informacionColumnasBaseDeDatos(info<Muro>())) names.push_back(c.nombre);
  EXPECT_THAT(names, ElementsAre("id", "superficie", "edificio", "edificioVecino", "nombre"));
}

TEST_F(SqliteTest, AddMissingColumns) {
  exec(R"(CREATE TABLE "tests_orm_Edificio" (id INTEGER PRIMARY KEY, nombre TEXT))");
  EXPECT_TRUE(crearColumnasTablaSqlite(info<Edificio>(), {"id"}));
  std::vector<std::pair<std::string, std::string>> got;
  for (const ColumnaSqlite& c : informacionColumnasBaseDeDatos(info<Edificio>())) got.emplace_back(c.nombre, c.tipo);
  using P = std::pair<std::string, std::string>;
  EXPECT_THAT(got, ::testing::UnorderedElementsAre(P{"id", "INTEGER"}, P{"nombre", "TEXT"}, P{"superficie", "REAL"},
                                                   P{"plantas", "REAL"}, P{"activo", "TEXT"}, P{"etiquetas", "TEXT"},
                                                   P{"tipo", "TEXT"}, P{"fecha", "TEXT"}, P{"codigo", "TEXT"}));
  EXPECT_FALSE(crearColumnasTablaSqlite(info<Edificio>(), {"id"}));
  EXPECT_TRUE(objects<Edificio>().all()->empty());  // the sample record is gone again
}

TEST_F(SqliteTest, AddColumnsToAMissingTableFails) {
  try {
    crearColumnasTablaSqlite(info<Edificio>(), {"id"});
    FAIL() << "no error";
  } catch (const SqliteError& e) {
    EXPECT_EQ(e.code(), 1);
    EXPECT_EQ(e.kind(), core::ErrorKind::Io);
  }
}

TEST_F(SqliteTest, TableExistenceMatchesTheExactNameAsABoundValue) {
  EXPECT_FALSE(existeTablaSqlite(info<Capa>()));
  exec("CREATE TABLE CAPA (x)");
  EXPECT_FALSE(existeTablaSqlite(info<Capa>()));  // letter case counts
  exec("DROP TABLE CAPA");
  exec("CREATE TABLE capa (x)");
  EXPECT_TRUE(existeTablaSqlite(info<Capa>()));
  // A name that would widen a spliced-in condition is only a name.
  info<Capa>().assignSetting("nombreTabla", "nada' OR '1'='1");
  EXPECT_FALSE(existeTablaSqlite(info<Capa>()));
}

TEST_F(SqliteTest, EmptyAndDropTable) {
  limpiarTablaSqlite(info<Capa>());  // missing table: nothing happens
  eliminarTablaSqlite(info<Capa>());
  make<Capa>({{"nombre", "a"}})->crearInstanciaEnTablaSqlite();
  limpiarTablaSqlite(info<Capa>());
  EXPECT_TRUE(existeTablaSqlite(info<Capa>()));
  EXPECT_THAT(leerTablaSqlite(info<Capa>()), IsEmpty());
  EXPECT_EQ(informacionColumnasBaseDeDatos(info<Capa>()).size(), 5u);
  eliminarTablaSqlite(info<Capa>());
  EXPECT_FALSE(existeTablaSqlite(info<Capa>()));
}

TEST_F(SqliteTest, ReadingOrTestingAMissingFileDoesNotCreateIt) {
  auto* c = make<Capa>({{"nombre", "a"}});
  SqliteSession grouping(info<Capa>());
  EXPECT_FALSE(existeTablaSqlite(info<Capa>()));
  EXPECT_THAT(informacionColumnasBaseDeDatos(info<Capa>()), IsEmpty());
  EXPECT_THAT(leerTablaSqlite(info<Capa>()), IsEmpty());
  EXPECT_THAT(c->leerInstanciaEnTablaSqlite({.pares = {{"nombre", "a"}}}), IsEmpty());
  EXPECT_FALSE(c->existeInstanciaEnTablaSqlite());
  c->borrarInstanciaEnTablaSqlite();
  limpiarTablaSqlite(info<Capa>());
  eliminarTablaSqlite(info<Capa>());
  generarInstanciasDesdeLaBaseDeDatos(info<Capa>());
  EXPECT_TRUE(objects<Capa>().all()->empty());
  EXPECT_FALSE(fileExists());
}

TEST_F(SqliteTest, NoDatabaseFileSet) {
  info<Capa>().unassignSetting("rutaBaseDatos");
  EXPECT_THROW(existeTablaSqlite(info<Capa>()), core::InternalError);
  EXPECT_THROW(make<Capa>()->crearInstanciaEnTablaSqlite(), core::InternalError);
}

// --- writing rows ---

TEST_F(SqliteTest, InsertCreatesTheTableAndTheDatabaseNumbersTheRow) {
  auto* c = make<Capa>({{"id", 5}, {"espesor", 0.1 + 0.2}, {"nombre", "Cámara d'aire \"A\""}, {"activo", true}});
  c->crearInstanciaEnTablaSqlite();
  // The map's boolean is the text "1"; texts are stored as cp1252 bytes; reals rounded to 12 digits.
  EXPECT_THAT(query("SELECT id, espesor, nombre, activo, typeof(activo), grupo FROM capa"),
              ElementsAre(ElementsAre(Value(1), Value(0.3), B("C\xe1mara d'aire \"A\""), B("1"), B("text"), Value())));
  EXPECT_EQ(c->id(), 5);
}

TEST_F(SqliteTest, InsertBindsEachKindOfValue) {
  crearTablaSqlite(info<Capa>());
  auto* c = make<Capa>();
  c->crearInstanciaEnTablaSqlite({.pares = {{"espesor", 1.23456789012345}, {"nombre", Value()}, {"activo", true}}});
  c->crearInstanciaEnTablaSqlite();  // through the map: absent values as the text NULL
  EXPECT_THAT(query("SELECT espesor, nombre, typeof(nombre), activo, typeof(activo) FROM capa"),
              // The boolean is bound as 1; the column's TEXT affinity keeps it as the text "1".
              ElementsAre(ElementsAre(Value(1.23456789012), Value(), B("null"), B("1"), B("text")),
                          ElementsAre(B("NULL"), B("NULL"), B("text"), B("NULL"), B("text"))));
}

TEST_F(SqliteTest, UnknownColumnIsRefusedBeforeAnyStatement) {
  auto* c = make<Capa>();
  auto unknown = [](auto&& op) {
    try {
      op();
      return std::string("no error");
    } catch (const core::KeyError& e) {
      return std::string(e.what());
    }
  };
  const std::string want = "unknown column 'nombre\" = nombre OR \"1' for table 'capa' of class Capa";
  const Kwargs bad{{"nombre\" = nombre OR \"1", 1}};
  EXPECT_EQ(unknown([&] { c->crearInstanciaEnTablaSqlite({.pares = bad}); }), want);
  EXPECT_EQ(unknown([&] { c->leerInstanciaEnTablaSqlite({.pares = bad}); }), want);
  EXPECT_EQ(unknown([&] { c->borrarInstanciaEnTablaSqlite(bad); }), want);
  EXPECT_EQ(unknown([&] { c->actualizarInstanciaEnTablaSqlite({.diccAtributoABuscar = bad}); }), want);
  EXPECT_FALSE(fileExists());
  // Links and the id are known names, as are a class's own columns.
  hostComponeTable();
  make<Compone>()->borrarInstanciaEnTablaSqlite({{"NAME_CERR", "x"}});
  EXPECT_THAT(c->leerInstanciaEnTablaSqlite({.pares = {{"id", 1}, {"grupo", "g"}}}), IsEmpty());
}

TEST_F(SqliteTest, NothingToWriteOrNoConditionIsAClearError) {
  auto* c = make<Capa>();
  c->crearInstanciaEnTablaSqlite();
  struct Case {
    const char* name;
    std::function<void()> op;
    std::string message;
  } cases[] = {
      {"search without pairs", [&] { c->leerInstanciaEnTablaSqlite({.pares = {}}); },
       "a search on table 'capa' of class Capa has no condition with a value"},
      {"search on absent values only",
       [&] {
         c->leerInstanciaEnTablaSqlite({.pares = {{"nombre", Value()}}});
       },
       "a search on table 'capa' of class Capa has no condition with a value"},
      {"delete on absent values only",
       [&] {
         c->borrarInstanciaEnTablaSqlite({{"espesor", Value()}});
       },
       "a delete on table 'capa' of class Capa has no condition with a value"},
      {"insert of nothing", [&] { c->crearInstanciaEnTablaSqlite({.diccionario = Kwargs{}}); },
       "an insert into table 'capa' has no column to write"},
      {"update of absent values",
       [&] {
         c->actualizarInstanciaEnTablaSqlite({.diccionario = Kwargs{{"nombre", Value()}}});
       },
       "an update of table 'capa' has no column to write"},
  };
  for (const Case& k : cases) {
    try {
      k.op();
      ADD_FAILURE() << k.name << ": no error";
    } catch (const core::UserDataError& e) {
      EXPECT_EQ(e.what(), k.message) << k.name;
    }
  }
  EXPECT_EQ(query("SELECT count(*) FROM capa")[0][0], Value(1));
}

TEST_F(SqliteTest, UpdateByIdWritesTheColumnsWithValues) {
  auto* c = make<Capa>({{"nombre", "a"}, {"espesor", 1.0}});
  c->crearInstanciaEnTablaSqlite();
  c->set("nombre", "b");
  c->set("espesor", 2.0);
  // Plain pairs are not read by the update: the whole map is written to the row of the record's id.
  c->actualizarInstanciaEnTablaSqlite({.pares = {{"nombre", "z"}}});
  EXPECT_THAT(query("SELECT nombre, espesor FROM capa"), ElementsAre(ElementsAre(B("b"), Value(2.0))));
  // A column without value keeps its stored value.
  c->actualizarInstanciaEnTablaSqlite({.diccionario = Kwargs{{"nombre", "c"}, {"espesor", Value()}}});
  EXPECT_THAT(query("SELECT nombre, espesor FROM capa"), ElementsAre(ElementsAre(B("c"), Value(2.0))));
  // No row of that id: nothing changes, no error.
  make<Capa>({{"nombre", "otro"}})->actualizarInstanciaEnTablaSqlite();
  EXPECT_THAT(query("SELECT nombre FROM capa"), ElementsAre(ElementsAre(B("c"))));
}

TEST_F(SqliteTest, UpdateOfALibraryClassWithoutKeyWritesNothing) {
  hostComponeTable();
  exec("INSERT INTO compone VALUES ('Muro', 'Ladrillo', 1, 0.1)");
  auto* c = make<Compone>({{"name_cerr", "Muro"}, {"name_mat", "Ladrillo"}, {"espesor", 0.2}});
  c->actualizarInstanciaEnTablaSqlite({.diccionario = c->diccionarioTablaSqlite()});
  EXPECT_THAT(query("SELECT THICKNESS FROM compone"), ElementsAre(ElementsAre(Value(0.1))));
  c->actualizarInstanciaEnTablaSqlite(
      {.diccionario = c->diccionarioTablaSqlite(), .diccAtributoABuscar = Kwargs{{"NAME_CERR", "Muro"}}});
  EXPECT_THAT(query("SELECT ORDEN, THICKNESS FROM compone"), ElementsAre(ElementsAre(Value(1.0), Value(0.2))));
}

TEST_F(SqliteTest, UpdateOfAMissingTableKeepsSqlitesCode) {
  exec("CREATE TABLE otra (x)");
  try {
    make<Capa>()->actualizarInstanciaEnTablaSqlite();
    FAIL() << "no error";
  } catch (const SqliteError& e) {
    EXPECT_EQ(e.code(), 1);
    EXPECT_THAT(e.what(), ::testing::HasSubstr("no such table: capa"));
  }
}

TEST_F(SqliteTest, CreateOrUpdateFindsTheRowByIdOrInserts) {
  auto* c = make<Capa>({{"nombre", "a"}});
  EXPECT_FALSE(c->existeInstanciaEnTablaSqlite());
  c->crearOActualizarInstanciaEnTablaSqlite();
  EXPECT_TRUE(c->existeInstanciaEnTablaSqlite());
  c->set("nombre", "b");
  c->crearOActualizarInstanciaEnTablaSqlite();
  EXPECT_THAT(query("SELECT id, nombre FROM capa"), ElementsAre(ElementsAre(Value(1), B("b"))));
}

TEST_F(SqliteTest, CreateOrUpdateTakesTheWriteLockBeforeItsTest) {
  auto* c = make<Capa>({{"nombre", "a"}});
  c->crearInstanciaEnTablaSqlite();
  // Another connection holds the write lock: the operation waits for it before it tests, so no row
  // can come in between its test and its write. (A session lends its short wait to the operation.)
  SQLite::Database other(path_, SQLite::OPEN_READWRITE);
  other.exec("BEGIN IMMEDIATE");
  SqliteSession session(info<Capa>(), SqliteSession::Transaction::None, std::chrono::milliseconds(50));
  try {
    c->crearOActualizarInstanciaEnTablaSqlite();
    FAIL() << "no error";
  } catch (const SqliteError& e) {
    EXPECT_EQ(e.code(), kSqliteBusy);
  }
  other.exec("ROLLBACK");
  c->crearOActualizarInstanciaEnTablaSqlite();
  EXPECT_THAT(query("SELECT count(*) FROM capa"), ElementsAre(ElementsAre(Value(1))));
}

TEST_F(SqliteTest, SessionWritesAreRolledBackWithoutCommit) {
  crearTablaSqlite(info<Capa>());
  {
    SqliteSession session(info<Capa>(), SqliteSession::Transaction::Immediate);
    make<Capa>({{"nombre", "a"}})->crearOActualizarInstanciaEnTablaSqlite();
    make<Capa>({{"nombre", "b"}})->crearInstanciaEnTablaSqlite();
    EXPECT_EQ(leerTablaSqlite(info<Capa>()).size(), 2u);  // seen inside the session
  }
  EXPECT_THAT(leerTablaSqlite(info<Capa>()), IsEmpty());
  {
    SqliteSession session(info<Capa>(), SqliteSession::Transaction::Immediate);
    make<Capa>({{"nombre", "c"}})->crearInstanciaEnTablaSqlite();
    session.commit();
  }
  EXPECT_EQ(leerTablaSqlite(info<Capa>()).size(), 1u);
}

TEST_F(SqliteTest, SessionJoinsClassesOnTheSameFileHoweverItsPathIsWritten) {
  crearTablaSqlite(info<Capa>());
  hostComponeTable();
  info<Compone>().assignSetting("rutaBaseDatos", (dir_ / "." / "bbdd.dat").string());
  {
    SqliteSession session(info<Capa>(), SqliteSession::Transaction::Immediate);
    make<Capa>()->crearInstanciaEnTablaSqlite();
    make<Compone>({{"name_cerr", "Muro"}})->crearInstanciaEnTablaSqlite();
  }
  EXPECT_THAT(leerTablaSqlite(info<Capa>()), IsEmpty());
  EXPECT_THAT(leerTablaSqlite(info<Compone>()), IsEmpty());
}

// --- searches and deletes ---

// Rows: 1 (a, 0.0, "0"), 2 (Cámara, 0.1, "1"), 3 ("", 0.3 stored from 0.1 + 0.2, "1"), 4 (a, 2.0, "0").
class SqliteRowsTest : public SqliteTest {
 protected:
  void SetUp() override {
    SqliteTest::SetUp();
    crearTablaSqlite(info<Capa>());
    r = make<Capa>();
    r->crearInstanciaEnTablaSqlite({.pares = {{"nombre", "a"}, {"espesor", 0.0}, {"activo", "0"}}});
    r->crearInstanciaEnTablaSqlite({.pares = {{"nombre", "Cámara"}, {"espesor", 0.1}, {"activo", "1"}}});
    r->crearInstanciaEnTablaSqlite({.pares = {{"nombre", ""}, {"espesor", 0.1 + 0.2}, {"activo", "1"}}});
    r->crearInstanciaEnTablaSqlite({.pares = {{"nombre", "a"}, {"espesor", 2.0}, {"activo", "0"}}});
  }
  std::vector<std::int64_t> ids(const std::vector<FilaSqlite>& rows) {
    std::vector<std::int64_t> out;
    for (const FilaSqlite& row : rows) out.push_back(row[0].asInt());
    return out;
  }
  Capa* r = nullptr;
};

TEST_F(SqliteRowsTest, Search) {
  struct Case {
    const char* name;
    SqlArgs args;
    std::vector<std::int64_t> want;
  } cases[] = {
      {"by id", {.pares = {{"id", 2}}}, {2}},
      {"two pairs must both match", {.pares = {{"nombre", "a"}, {"espesor", 2.0}}}, {4}},
      {"the key map alone is used", {.diccAtributoABuscar = Kwargs{{"id", 3}}, .pares = {{"id", 1}}}, {3}},
      // Zero, false and the empty text are conditions like any other.
      {"zero", {.pares = {{"espesor", 0}}}, {1}},
      {"false against the stored 0", {.pares = {{"activo", false}}}, {1, 4}},
      {"true against the stored 1", {.pares = {{"activo", true}}}, {2, 3}},
      {"empty text", {.pares = {{"nombre", ""}}}, {3}},
      {"absent values play no part", {.pares = {{"nombre", "a"}, {"activo", Value()}}}, {1, 4}},
      {"accented text", {.pares = {{"nombre", "Cámara"}}}, {2}},
      {"accented cp1252 bytes", {.pares = {{"nombre", B("C\xe1mara")}}}, {2}},
      {"real", {.pares = {{"espesor", 0.1}}}, {2}},
      {"real rounded as stored", {.pares = {{"espesor", 0.1 + 0.2}}}, {3}},
      {"a quote is only a value", {.pares = {{"nombre", "a' OR '1'='1"}}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(r->leerInstanciaEnTablaSqlite(c.args)), c.want) << c.name;
}

TEST_F(SqliteRowsTest, DeleteKeepsZeroAndEmptyConditions) {
  // An empty text and 0 are matched, not dropped: only row 3 holds "", only row 1 holds 0.
  r->borrarInstanciaEnTablaSqlite({{"nombre", ""}});
  r->borrarInstanciaEnTablaSqlite({{"nombre", "a"}, {"espesor", 0}});
  EXPECT_EQ(ids(leerTablaSqlite(info<Capa>())), (std::vector<std::int64_t>{2, 4}));
  // Inserted and deleted in the same encoding: the accented row is found.
  r->borrarInstanciaEnTablaSqlite({{"nombre", "Cámara"}, {"activo", true}, {"grupo", Value()}});
  EXPECT_EQ(ids(leerTablaSqlite(info<Capa>())), (std::vector<std::int64_t>{4}));
}

TEST_F(SqliteRowsTest, DeleteByTheColumnMapTakesDuplicatesAlong) {
  auto* c = make<Capa>({{"nombre", "dup"}, {"espesor", 1.5}});
  c->crearInstanciaEnTablaSqlite();
  c->crearInstanciaEnTablaSqlite();
  make<Capa>({{"nombre", "dup"}, {"espesor", 1.6}})->crearInstanciaEnTablaSqlite();
  c->borrarInstanciaEnTablaSqlite();
  EXPECT_EQ(ids(leerTablaSqlite(info<Capa>())), (std::vector<std::int64_t>{1, 2, 3, 4, 7}));
  EXPECT_TRUE(objects<Capa>().all()->contains(c));  // the record stays registered
}

TEST_F(SqliteRowsTest, LibraryLayerRowsKeyedWithTheirOrder) {
  hostComponeTable();
  // One material in two layers of one wall: the order tells the rows apart.
  auto* first = make<Compone>({{"name_cerr", "Muro"}, {"name_mat", "Ladrillo"}, {"orden", 0.0}, {"espesor", 0.1}});
  auto* second = make<Compone>({{"name_cerr", "Muro"}, {"name_mat", "Ladrillo"}, {"orden", 2.0}, {"espesor", 0.2}});
  for (Compone* c : {first, second}) {
    Kwargs key{{"NAME_CERR", c->value("name_cerr")}, {"NAME_MAT", c->value("name_mat")}, {"ORDEN", c->value("orden")}};
    c->crearOActualizarInstanciaEnTablaSqlite({.diccionario = c->diccionarioTablaSqlite(), .diccAtributoABuscar = key});
  }
  first->set("espesor", 0.15);
  first->crearOActualizarInstanciaEnTablaSqlite(
      {.diccionario = first->diccionarioTablaSqlite(),
       .diccAtributoABuscar = Kwargs{{"NAME_CERR", "Muro"}, {"NAME_MAT", "Ladrillo"}, {"ORDEN", 0.0}}});
  EXPECT_THAT(query("SELECT ORDEN, THICKNESS FROM compone ORDER BY ORDEN"),
              ElementsAre(ElementsAre(Value(0.0), Value(0.15)), ElementsAre(Value(2.0), Value(0.2))));
  second->borrarInstanciaEnTablaSqlite();
  EXPECT_THAT(query("SELECT ORDEN FROM compone"), ElementsAre(ElementsAre(Value(0.0))));
}

// --- reading tables and rebuilding registries ---

TEST_F(SqliteTest, ReadTableLeavesTheRegistryAsItWas) {
  exec("CREATE TABLE capa (id INTEGER PRIMARY KEY, nombre TEXT)");
  exec("INSERT INTO capa VALUES (3, CAST(X'43E1' AS TEXT))");
  EXPECT_THAT(leerTablaSqlite(info<Capa>()), ElementsAre(ElementsAre(Value(3), B("C\xe1"))));
  EXPECT_TRUE(objects<Capa>().all()->empty());
  EXPECT_EQ(make<Capa>()->id(), 1);
}

TEST_F(SqliteTest, RebuildRows) {
  exec("CREATE TABLE capa (id integer, espesor REAL, nombre VARCHAR2(50), activo TEXT, precio number(10), extra)");
  exec("INSERT INTO capa VALUES (7, 1.5, CAST(X'43E1' AS TEXT), '1', 10, 'x')");
  exec("INSERT INTO capa VALUES ('8', '2.5', 'b', 'NULL', 11, 'y')");
  exec("INSERT INTO capa VALUES (9.7, 3, 'c', '', 12, 'z')");
  auto* old = make<Capa>();
  generarInstanciasDesdeLaBaseDeDatos(info<Capa>());
  std::vector<Model*> got = recordsOf(objects<Capa>().all());
  ASSERT_EQ(got.size(), 3u);
  EXPECT_FALSE(objects<Capa>().all()->contains(old));
  EXPECT_EQ(got[0]->id(), 7);
  EXPECT_EQ(got[0]->value("espesor"), Value(1.5));
  EXPECT_EQ(got[0]->value("nombre"), Value("Cá"));  // VARCHAR2 decoded from cp1252
  EXPECT_EQ(got[0]->value("activo"), Value("1"));   // a boolean comes back as its text
  EXPECT_FALSE(got[0]->hasPlain("precio"));       // number(10) in small letters is left out
  EXPECT_FALSE(got[0]->hasPlain("extra"));        // so is a column with no type
  EXPECT_EQ(got[1]->id(), 8);
  EXPECT_EQ(got[1]->value("espesor"), Value(2.5));
  EXPECT_TRUE(got[1]->value("activo").isNull());  // the stored text NULL is no value
  EXPECT_EQ(got[2]->id(), 9);                   // a real in an integer column is cut
  EXPECT_EQ(got[2]->value("activo"), Value(""));  // an empty text stays empty
}

// A stored record comes back as it was written: a date in the text form the date field reads, the
// columns written after the construction steps.
TEST_F(SqliteTest, AWrittenRecordIsRebuiltAsItWas) {
  auto* e = make<Edificio>({arg(Edificio::nombre, "Añón"), arg(Edificio::fecha, "29/02/2024"),
                            arg(Edificio::plantas, 3), arg(Edificio::activo, true)});
  e->crearInstanciaEnTablaSqlite();
  EXPECT_EQ(query("SELECT fecha FROM \"" + e->nombreTablaSqlite() + "\"")[0][0], Value::bytes("29/02/2024"));
  generarInstanciasDesdeLaBaseDeDatos(info<Edificio>());
  ASSERT_EQ(objects<Edificio>().all()->size(), 1u);
  Model* back = objects<Edificio>().first();
  EXPECT_EQ(back->get(Edificio::fecha), (core::Date{2024, 2, 29}));
  EXPECT_EQ(back->get(Edificio::nombre), "Añón");
  EXPECT_EQ(back->get(Edificio::plantas), 3);
  EXPECT_EQ(back->id(), e->id());
}

TEST_F(SqliteTest, RebuildStopsAtAValueItCannotConvert) {
  exec("CREATE TABLE capa (id INTEGER PRIMARY KEY, espesor REAL)");
  exec("INSERT INTO capa VALUES (1, 1.0), (2, 2.0), (3, NULL), (4, 4.0)");
  try {
    generarInstanciasDesdeLaBaseDeDatos(info<Capa>());
    FAIL() << "no error";
  } catch (const core::ValueError& e) {
    EXPECT_STREQ(e.what(), "column 'espesor' of table 'capa': None is not a number");
  }
  EXPECT_EQ(objects<Capa>().all()->size(), 2u);
}

// The host's tables may hold any real in an integer column: one whose whole part no integer holds
// stops the rebuild at its row, named with its table, row and column.
TEST_F(SqliteTest, RebuildRefusesARealNoWholeNumberHolds) {
  struct Caso {
    const char* sql;  // the value as stored: SQLite keeps these as reals in an INTEGER column
    const char* mensaje;
  };
  const Caso casos[] = {
      {"1e39", "El valor 1e+39 de la columna «orden» (fila 2 de la tabla «capa») no cabe en un número entero"},
      {"-4.8e307", "El valor -4.8e+307 de la columna «orden» (fila 2 de la tabla «capa») no cabe en un número entero"},
      // Just past the largest 64-bit integer, 9223372036854775807.
      {"9.3e18", "El valor 9.3e+18 de la columna «orden» (fila 2 de la tabla «capa») no cabe en un número entero"},
      {"1e999", "El valor inf de la columna «orden» (fila 2 de la tabla «capa») no cabe en un número entero"},
      {"-1e999", "El valor -inf de la columna «orden» (fila 2 de la tabla «capa») no cabe en un número entero"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    exec("DROP TABLE IF EXISTS capa");
    exec("CREATE TABLE capa (id INTEGER, orden INTEGER)");
    exec(std::string("INSERT INTO capa VALUES (1, -9.2e18), (2, ") + c.sql + "), (3, 3)");
    try {
      generarInstanciasDesdeLaBaseDeDatos(info<Capa>());
      ADD_FAILURE() << "no error";
    } catch (const core::UserDataError& e) {
      EXPECT_STREQ(e.what(), c.mensaje);
    }
    ASSERT_EQ(objects<Capa>().all()->size(), 1u);
    EXPECT_EQ(objects<Capa>().first()->value("orden"), Value(std::int64_t{-9200000000000000000}));
  }
}

TEST_F(SqliteTest, RebuildUsesTheClassConstructionFromARow) {
  hostComponeTable();
  exec("INSERT INTO compone VALUES ('Muro', 'Ladrillo', 1, 0.1), ('Muro', 'Yeso', 2, 0.02)");
  generarInstanciasDesdeLaBaseDeDatos(info<Compone>());
  std::vector<Model*> got = recordsOf(objects<Compone>().all());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(got[1]->has("desdeFila"));
  EXPECT_EQ(got[1]->value("name_mat"), Value("Yeso"));
  EXPECT_EQ(got[1]->value("espesor"), Value(0.02));

  // A table without all four columns: the class's construction refuses the row, and the record is
  // built from the row's pairs instead.
  exec("DROP TABLE compone");
  exec("CREATE TABLE compone (NAME_CERR TEXT, NAME_MAT TEXT)");
  exec("INSERT INTO compone VALUES ('Muro', 'Yeso')");
  generarInstanciasDesdeLaBaseDeDatos(info<Compone>());
  got = recordsOf(objects<Compone>().all());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FALSE(got[0]->has("desdeFila"));
  EXPECT_EQ(got[0]->value("NAME_MAT"), Value("Yeso"));
}

// --- filling and listing ---

TEST_F(SqliteTest, FillWritesEveryRecord) {
  rellenarTablaSqlite(info<Capa>());  // empty registry: nothing, not even a file
  EXPECT_FALSE(fileExists());
  make<Capa>({{"nombre", "a"}, {"espesor", 1.0}})->crearInstanciaEnTablaSqlite();
  make<Capa>({{"nombre", "b"}, {"espesor", 2.0}});
  rellenarTablaSqlite(info<Capa>());
  // The first is found by its columns (and written again by its id); the second is inserted.
  EXPECT_THAT(query("SELECT id, nombre, espesor FROM capa"),
              ElementsAre(ElementsAre(Value(1), B("a"), Value(1.0)), ElementsAre(Value(2), B("b"), Value(2.0))));
  limpiarTablaSqlite(info<Capa>());
  rellenarTablaSqlite(info<Capa>(), {"nombre"});
  EXPECT_THAT(query("SELECT nombre, espesor FROM capa"),
              ElementsAre(ElementsAre(B("a"), Value()), ElementsAre(B("b"), Value())));
  EXPECT_THROW(rellenarTablaSqlite(info<Capa>(), {"noExiste"}), core::AttributeError);
}

TEST_F(SqliteTest, ListRecords) {
  std::ostringstream empty;
  imprimeInstanciasClase(info<Capa>(), empty);
  EXPECT_EQ(empty.str(), "Capa: Tabla vacía\n");

  auto* a = make<Capa>({{"nombre", "a"}, {"espesor", 1.5}});
  make<Capa>({{"nombre", "b"}});
  a->setPlain("nota", "x");
  std::ostringstream out;
  imprimeInstanciasClase(info<Capa>(), out, ",");
  // The second record has no thickness and no note of its own: its line is shorter.
  EXPECT_EQ(out.str(), "_espesor,_nombre,nota\n1.5,a,x\nb\n");
}

}  // namespace
}  // namespace ormtest
