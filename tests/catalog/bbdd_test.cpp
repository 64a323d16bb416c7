// Tests for the catalogue database file: its place, table removal, the catalogue query and the
// recoding of stored values.
#include "catalog/bbdd.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <optional>
#include <span>
#include <thread>

#include "catalog/captura_registro.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace catalog {
namespace {

using catalogtest::CapturaRegistro;
using core::Value;

std::vector<std::string> tablas(const std::filesystem::path& ruta) {
  SQLite::Database db(ruta.string(), SQLite::OPEN_READONLY);
  SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
  std::vector<std::string> r;
  while (q.executeStep()) r.push_back(q.getColumn(0).getString());
  return r;
}

std::string crearTodas() {
  std::string sql;
  for (std::string_view t : kTablasCatalogo) sql += "CREATE TABLE \"" + std::string(t) + "\" (ID INTEGER);";
  return sql;
}

class BaseCatalogoTest : public ::testing::Test {
 protected:
  modeltest::CarpetaTemporal carpeta;
  BaseCatalogo base{carpeta.ruta()};
  CapturaRegistro captura;
};

TEST_F(BaseCatalogoTest, TheFileAndPictureFolderLieInTheDocumentsFolder) {
  EXPECT_EQ(base.DirectorioBD(), carpeta.ruta());
  EXPECT_EQ(base.ruta(), carpeta.ruta() / "bbdd.dat");
  EXPECT_EQ(base.directorioImagenes().string(), (carpeta.ruta() / "").string() + "Norvane//imagenes");
  EXPECT_EQ(std::filesystem::weakly_canonical(base.directorioImagenes()),
            std::filesystem::weakly_canonical(carpeta.ruta() / "Norvane" / "imagenes"));
}

TEST_F(BaseCatalogoTest, RemovalDropsTheNamedCatalogueTablesAndLogsEachFailure) {
  std::vector<std::string> todas(kTablasCatalogo.begin(), kTablasCatalogo.end());
  todas.push_back("TablaDelHost");
  std::sort(todas.begin(), todas.end());
  std::vector<std::string> sinVersion = todas;
  std::erase(sinVersion, "Norvane_VersionActual");
  const std::string_view soloVersion[] = {"Norvane_VersionActual"};
  const std::string_view delHost[] = {"TablaDelHost"};
  const std::string_view versionDosVeces[] = {"Norvane_VersionActual", "Norvane_VersionActual"};
  const struct {
    const char* name;
    bool conTablas;
    std::span<const std::string_view> lista;
    std::vector<std::string> quedan;
    std::size_t avisos;
  } casos[] = {
      {"all_by_default", true, kTablasCatalogo, {"TablaDelHost"}, 0},
      // The very first download: nothing to drop, one warning per table, and the file is made.
      {"all_on_an_empty_file", false, kTablasCatalogo, {}, 23},
      {"only_the_version", true, soloVersion, sinVersion, 0},
      {"empty_list", true, {}, todas, 0},
      // A host table is never sent to the database.
      {"outside_the_list", true, delHost, todas, 1},
      {"second_drop_fails_alone", true, versionDosVeces, sinVersion, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(base.ruta());
    if (c.conTablas) tarvo::ejecutarScriptSql(base.ruta(), crearTodas() + "CREATE TABLE TablaDelHost (x);");
    const std::size_t antes = captura.lineas().size();
    base.eliminarElementosTabla(c.lista);
    ASSERT_TRUE(std::filesystem::exists(base.ruta()));
    EXPECT_EQ(tablas(base.ruta()), c.quedan);
    ASSERT_EQ(captura.lineas().size() - antes, c.avisos);
    for (std::size_t i = antes; i < captura.lineas().size(); ++i)
      EXPECT_TRUE(captura.lineas()[i].starts_with("Exception"));
  }
}

// A small table under a catalogue table's name: the query reads whatever columns a table has.
class ConsultaTest : public BaseCatalogoTest {
 protected:
  void SetUp() override {
    tarvo::ejecutarScriptSql(base.ruta(),
                             "CREATE TABLE Norvane_Icono (ID INTEGER PRIMARY KEY, proveedor INTEGER, nombre TEXT, "
                             "codigo TEXT, tip);"
                             "INSERT INTO Norvane_Icono VALUES (1, 7, 'Térmico', '5', 'a'),"
                             "(2, 7, 'Acústico', '', 'b'), (3, 8, 'Fuego', '5', 'c'), (4, 7, '', 'x', 'd');");
  }
  std::vector<Value> ids(const std::vector<FilaCatalogo>& filas) {
    std::vector<Value> r;
    for (const auto& f : filas) r.push_back(f.at("ID"));
    return r;
  }
};

struct CasoFiltro {
  const char* name;
  Consulta consulta;
  std::vector<Value> ids;
};

std::span<const CasoFiltro> casosFiltro() {
  static const CasoFiltro casos[] = {
      {"whole_table", {.nombreTabla = "Norvane_Icono"}, {1, 2, 3, 4}},
      // The integer's digits, bound as text, compare numerically with an INTEGER column.
      {"integer_filter", {.nombreTabla = "Norvane_Icono", .nombreCampo1 = "proveedor", .valorCampo1 = 7}, {1, 2, 4}},
      // and as text with a TEXT column.
      {"integer_on_text_column", {.nombreTabla = "Norvane_Icono", .nombreCampo1 = "codigo", .valorCampo1 = 5}, {1, 3}},
      {"text_filter", {.nombreTabla = "Norvane_Icono", .nombreCampo1 = "nombre", .valorCampo1 = "Acústico"}, {2}},
      {"value_left_out_is_the_empty_text", {.nombreTabla = "Norvane_Icono", .nombreCampo1 = "codigo"}, {2}},
      {"second_filter_without_first_is_ignored",
       {.nombreTabla = "Norvane_Icono", .nombreCampo2 = "proveedor", .valorCampo2 = 8},
       {1, 2, 3, 4}},
      {"two_filters",
       {.nombreTabla = "Norvane_Icono",
        .nombreCampo1 = "proveedor",
        .valorCampo1 = 7,
        .nombreCampo2 = "codigo",
        .valorCampo2 = "5"},
       {1}},
      {"nothing_matches", {.nombreTabla = "Norvane_Icono", .nombreCampo1 = "proveedor", .valorCampo1 = 99}, {}},
  };
  return casos;
}

TEST_F(ConsultaTest, FiltersAreChosenByTheFilterColumnsAlone) {
  const auto casos = casosFiltro();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(base.consultaDatosTabla(c.consulta)), c.ids);
  }
}

TEST_F(ConsultaTest, QueriesOnOneConnectionGiveWhatQueriesOfTheirOwnGive) {
  // Indexed filter columns, as the catalogue's relation columns are: rows keep the table's order.
  tarvo::ejecutarScriptSql(base.ruta(),
                           "CREATE INDEX i_proveedor ON Norvane_Icono (proveedor);"
                           "CREATE INDEX i_codigo ON Norvane_Icono (codigo);");
  ConexionCatalogo conexion(base);
  // Twice over: the second round reuses each statement with other values bound before it.
  for (int ronda = 0; ronda < 2; ++ronda) {
    for (const auto& c : casosFiltro()) {
      SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(ronda));
      EXPECT_EQ(ids(base.consultaDatosTabla(c.consulta, nullptr, &conexion)), c.ids);
    }
  }
  // A failed query leaves the connection usable.
  EXPECT_THROW(base.consultaDatosTabla({.nombreTabla = "Norvane_Marco"}, nullptr, &conexion), core::FileError);
  EXPECT_THROW(base.consultaDatosTabla({.nombreTabla = "Norvane_Icono", .nombreCampo1 = "precio"}, nullptr, &conexion),
               core::FileError);
  EXPECT_EQ(ids(base.consultaDatosTabla({.nombreTabla = "Norvane_Icono", .nombreCampo1 = "proveedor", .valorCampo1 = 8},
                                        nullptr, &conexion)),
            std::vector<Value>{3});
  // Between queries the connection holds no lock: another connection writes at once.
  SQLite::Database otra(base.ruta().string(), SQLite::OPEN_READWRITE);
  EXPECT_NO_THROW(otra.exec("INSERT INTO Norvane_Icono VALUES (5, 8, 'Agua', '', 'e')"));
  EXPECT_EQ(ids(base.consultaDatosTabla({.nombreTabla = "Norvane_Icono", .nombreCampo1 = "proveedor", .valorCampo1 = 8},
                                        nullptr, &conexion)),
            (std::vector<Value>{3, 5}));
  // A connection to another catalogue file is a programming fault.
  std::filesystem::create_directories(carpeta.ruta() / "otro");
  const BaseCatalogo otroCatalogo(carpeta.ruta() / "otro");
  EXPECT_THROW(otroCatalogo.consultaDatosTabla({.nombreTabla = "Norvane_Icono"}, nullptr, &conexion),
               core::InternalError);
}

// A lock another connection holds for a moment (an update's swap, the host writing its own tables)
// is waited for, by a query of its own and by one on an open connection, rather than failing at once.
TEST_F(ConsultaTest, AQueryWaitsForALockHeldForAMoment) {
  const Consulta proveedor8{.nombreTabla = "Norvane_Icono", .nombreCampo1 = "proveedor", .valorCampo1 = 8};
  for (const bool abierta : {false, true}) {
    SCOPED_TRACE(abierta ? "on an open connection" : "on a connection of its own");
    std::optional<ConexionCatalogo> conexion;
    if (abierta) conexion.emplace(base);
    SQLite::Database otra(base.ruta().string(), SQLite::OPEN_READWRITE);
    otra.exec("BEGIN EXCLUSIVE");
    otra.exec("INSERT INTO Norvane_Icono VALUES (" + std::to_string(abierta ? 6 : 5) + ", 8, 'Agua', '', 'e')");
    const std::future<void> fin = std::async(std::launch::async, [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      otra.exec("COMMIT");
    });
    const std::vector<Value> esperados = abierta ? std::vector<Value>{3, 5, 6} : std::vector<Value>{3, 5};
    EXPECT_EQ(ids(base.consultaDatosTabla(proveedor8, nullptr, conexion ? &*conexion : nullptr)), esperados);
    fin.wait();
  }
}

// A connection of one read (a staged catalogue's load) reads one state of the file: after its first
// query no other connection writes the file until it goes, and its queries give what they gave on a
// connection of their own.
TEST_F(ConsultaTest, AConnectionOfOneReadHoldsTheFileUntilItGoes) {
  const Consulta proveedor8{.nombreTabla = "Norvane_Icono", .nombreCampo1 = "proveedor", .valorCampo1 = 8};
  SQLite::Database otra(base.ruta().string(), SQLite::OPEN_READWRITE);
  {
    ConexionCatalogo conexion(base, /*unaLectura=*/true);
    // Nothing is held before the first query.
    EXPECT_NO_THROW(otra.exec("INSERT INTO Norvane_Icono VALUES (5, 8, 'Agua', '', 'e')"));
    for (const auto& c : casosFiltro()) {
      SCOPED_TRACE(c.name);
      const auto ids8 = ids(base.consultaDatosTabla(c.consulta));
      EXPECT_EQ(ids(base.consultaDatosTabla(c.consulta, nullptr, &conexion)), ids8);
    }
    EXPECT_THROW(otra.exec("INSERT INTO Norvane_Icono VALUES (6, 8, 'Fuego', '', 'f')"), SQLite::Exception);
    // A failed query leaves it usable, still holding the file.
    EXPECT_THROW(base.consultaDatosTabla({.nombreTabla = "Norvane_Marco"}, nullptr, &conexion), core::FileError);
    EXPECT_EQ(ids(base.consultaDatosTabla(proveedor8, nullptr, &conexion)), (std::vector<Value>{3, 5}));
    EXPECT_THROW(otra.exec("INSERT INTO Norvane_Icono VALUES (6, 8, 'Fuego', '', 'f')"), SQLite::Exception);
  }
  EXPECT_NO_THROW(otra.exec("INSERT INTO Norvane_Icono VALUES (6, 8, 'Fuego', '', 'f')"));
  EXPECT_EQ(ids(base.consultaDatosTabla(proveedor8)), (std::vector<Value>{3, 5, 6}));
}

// A connection of one read answers the lookups of a column by whole numbers it is asked again and
// again (a relation table read per record) from the table read once: each lookup gives the rows and
// the order its own query gives, whatever the column's type, collation and indexes, its values'
// kinds, and numbers asked once, twice or never held.
TEST_F(ConsultaTest, LookupsByNumberOnAConnectionOfOneReadGiveWhatTheirQueryGives) {
  const std::string crear = "CREATE TABLE Norvane_Relacion_IconoMaterial ";
  const std::string filas =
      "INSERT INTO Norvane_Relacion_IconoMaterial (ID, material, nota) VALUES (1, 5, 'a'), (2, 5.0, 'z'), (3, 5.5, "
      "'b'), "
      "(4, '5', 'y'), (5, 'abc', 'c'), (6, NULL, 'x'), (7, -0.0, 'd'), (8, 7, 'w'), (9, '05', 'e'), (10, ' 5', 'v'), "
      "(11, '5 ', 'f'), (12, '+5', 'u'), (13, x'35', 'g'), (14, '9223372036854775808', 't'), (15, 5, 'h'), "
      "(16, 9223372036854775807, 's');";
  const struct {
    const char* name;
    std::string sql;
  } casos[] = {
      {"integer_column_indexed",
       crear +
           "(ID INTEGER PRIMARY KEY, material INTEGER, nota TEXT); CREATE INDEX i ON Norvane_Relacion_IconoMaterial "
           "(material);" +
           filas},
      {"integer_column_unindexed", crear + "(ID INTEGER PRIMARY KEY, material INTEGER, nota TEXT);" + filas},
      {"text_column", crear + "(ID INTEGER PRIMARY KEY, material VARCHAR2(10), nota TEXT);" + filas},
      {"untyped_column", crear + "(ID INTEGER PRIMARY KEY, material, nota TEXT);" + filas},
      {"rtrim_collation", crear +
                              "(ID INTEGER PRIMARY KEY, material TEXT COLLATE RTRIM, nota TEXT); CREATE INDEX i ON "
                              "Norvane_Relacion_IconoMaterial (material);" +
                              filas},
      {"nocase_index_on_a_binary_column",
       crear +
           "(ID INTEGER PRIMARY KEY, material TEXT, nota TEXT); CREATE INDEX i ON Norvane_Relacion_IconoMaterial "
           "(material COLLATE NOCASE);" +
           filas},
      // Through an index of two columns a lookup gives the rows in the order of the second.
      {"index_of_two_columns",
       crear +
           "(ID INTEGER PRIMARY KEY, material INTEGER, nota TEXT); CREATE INDEX i ON Norvane_Relacion_IconoMaterial "
           "(material, nota);" +
           filas},
      {"index_of_another_column_first",
       crear +
           "(ID INTEGER PRIMARY KEY, material INTEGER, nota TEXT); CREATE INDEX i ON Norvane_Relacion_IconoMaterial "
           "(nota, material); ANALYZE;" +
           filas},
      {"without_rowid",
       crear + "(ID INTEGER, material INTEGER, nota TEXT, PRIMARY KEY (nota, ID)) WITHOUT ROWID;" + filas},
      // A column of the rowid's name hides it from the statements.
      {"column_named_rowid", crear + "(ID INTEGER, material INTEGER, nota TEXT, RowID INTEGER);" + filas +
                                 "UPDATE Norvane_Relacion_IconoMaterial SET RowID = 100 - ID;"},
      {"view",
       crear + "(ID INTEGER PRIMARY KEY, material INTEGER, nota TEXT);" + filas +
           "ALTER TABLE Norvane_Relacion_IconoMaterial RENAME TO t; CREATE VIEW Norvane_Relacion_IconoMaterial AS "
           "SELECT * FROM t ORDER BY nota;"},
  };
  const std::int64_t numeros[] = {5, 0, 7, 5, 9, 0, -1, 5, std::numeric_limits<std::int64_t>::max(), 7};
  const auto valores = [](const std::vector<FilaCatalogo>& filas) {
    std::vector<std::vector<Value>> r;
    for (const auto& f : filas) r.push_back(f.valores());
    return r;
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(base.ruta());
    tarvo::ejecutarScriptSql(base.ruta(), c.sql);
    for (const char* seleccion : {"*", "nota, ID"}) {
      SCOPED_TRACE(seleccion);
      ConexionCatalogo conexion(base, /*unaLectura=*/true);
      for (const std::int64_t n : numeros) {
        SCOPED_TRACE(n);
        const Consulta consulta{.nombreTabla = "Norvane_Relacion_IconoMaterial",
                                .nombreCampo1 = "material",
                                .valorCampo1 = Value(n),
                                .nombreCampoFiltro1 = seleccion};
        EXPECT_EQ(valores(base.consultaDatosTabla(consulta, nullptr, &conexion)),
                  valores(base.consultaDatosTabla(consulta)));
      }
    }
  }
}

TEST_F(ConsultaTest, KeysAreTheTablesColumnsOrTheChosenOnes) {
  const auto todas = base.consultaDatosTabla({.nombreTabla = "Norvane_Icono"});
  ASSERT_EQ(todas.size(), 4u);
  EXPECT_EQ(todas[0].nombres(), (std::vector<std::string>{"ID", "proveedor", "nombre", "codigo", "tip"}));
  EXPECT_EQ(todas[0].tabla(), "Norvane_Icono");
  const auto dos = base.consultaDatosTabla({.nombreTabla = "Norvane_Icono", .nombreCampoFiltro1 = "tip,ID"});
  EXPECT_EQ(dos[2].nombres(), (std::vector<std::string>{"tip", "ID"}));
  EXPECT_EQ(dos[2].at("tip"), Value("c"));
  EXPECT_EQ(dos[2].at("ID"), Value(3));
}

TEST_F(ConsultaTest, NamesOutsideTheListOrTheTableFailBeforeAnyRowIsRead) {
  std::filesystem::remove(base.ruta());
  // A table outside the list fails before the file is even opened.
  EXPECT_THROW(base.consultaDatosTabla({.nombreTabla = "sqlite_master"}), core::InternalError);
  EXPECT_FALSE(std::filesystem::exists(base.ruta()));
  // A table of the list the file lacks (a fresh file is made empty).
  try {
    base.consultaDatosTabla({.nombreTabla = "Norvane_Marco"});
    ADD_FAILURE() << "a missing table was read";
  } catch (const core::FileError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("La base de datos del catálogo no tiene la tabla «Norvane_Marco»"))
        << e.what();
  }
  SetUp();
  const struct {
    const char* name;
    Consulta consulta;
  } casos[] = {
      {"first_filter", {.nombreTabla = "Norvane_Icono", .nombreCampo1 = "precio", .valorCampo1 = 1}},
      {"second_filter",
       {.nombreTabla = "Norvane_Icono", .nombreCampo1 = "ID", .valorCampo1 = 1, .nombreCampo2 = "precio"}},
      {"quoted_name", {.nombreTabla = "Norvane_Icono", .nombreCampo1 = "ID\" OR 1=1 --", .valorCampo1 = 1}},
      {"selected_column", {.nombreTabla = "Norvane_Icono", .nombreCampoFiltro1 = "ID,precio"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(base.consultaDatosTabla(c.consulta), core::FileError);
  }
}

TEST_F(BaseCatalogoTest, StoredValuesComeBackAsTheCatalogueHoldsThem) {
  // Each row holds one stored value; the expected value (texts are UTF-8 inside, limited to what
  // cp1252 can hold).
  const struct {
    const char* name;
    const char* sql;
    Value esperado;
  } casos[] = {
      {"integer", "5", Value(5)},
      {"real", "2.5", Value(2.5)},
      {"null", "NULL", Value()},
      {"true", "'True'", Value(true)},
      {"false", "'False'", Value(false)},
      {"none", "'None'", Value()},
      {"lower_case_true_stays_text", "'true'", Value("true")},
      {"blank_before_true_stays_text", "' True'", Value(" True")},
      {"empty", "''", Value("")},
      {"accent", "'camión'", Value("camión")},
      {"euro", "'10 €'", Value("10 €")},
      {"outside_cp1252_dropped", "'Łódź'", Value("ód")},
      {"undefined_cp1252_position_dropped", "'a' || char(129) || 'b'", Value("ab")},
  };
  std::string sql = "CREATE TABLE Norvane_Icono (ID INTEGER PRIMARY KEY, v);";
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    sql += "INSERT INTO Norvane_Icono VALUES (" + std::to_string(i) + ", " + casos[i].sql + ");";
  }
  tarvo::ejecutarScriptSql(base.ruta(), sql);
  TextosRecortados recortados;
  const auto filas = base.consultaDatosTabla({.nombreTabla = "Norvane_Icono"}, &recortados);
  ASSERT_EQ(filas.size(), std::size(casos));
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].name);
    const Value& v = filas[i].at("v");
    EXPECT_EQ(v.kind(), casos[i].esperado.kind());
    EXPECT_EQ(v, casos[i].esperado);
  }
  EXPECT_EQ(core::encodeCp1252(filas[9].at("v").text()), "cami\xF3n");
  EXPECT_EQ(core::encodeCp1252(filas[10].at("v").text()), "10 \x80");
  // The load that gathers the dropped characters reports them; this call logged nothing.
  EXPECT_EQ(recortados.columnas(), (std::set<std::pair<std::string, std::string>>{{"Norvane_Icono", "v"}}));
  EXPECT_TRUE(captura.lineas().empty());
  // Without a gatherer the call reports them itself, once.
  base.consultaDatosTabla({.nombreTabla = "Norvane_Icono"});
  ASSERT_EQ(captura.lineas().size(), 1u);
  EXPECT_NE(captura.lineas()[0].find("Norvane_Icono.v"), std::string::npos);
}

TEST_F(BaseCatalogoTest, AStoredTextThatIsNotUtf8FailsTheWholeQueryNamingTableAndColumn) {
  tarvo::ejecutarScriptSql(base.ruta(),
                           "CREATE TABLE Norvane_Marco (ID INTEGER, nombre TEXT);"
                           "INSERT INTO Norvane_Marco VALUES (1, 'bien'), (2, CAST(X'6361C3' AS TEXT));");
  try {
    base.consultaDatosTabla({.nombreTabla = "Norvane_Marco"});
    ADD_FAILURE() << "an invalid text was read";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(e.what(),
                 "La columna «nombre» de la tabla «Norvane_Marco» del catálogo guarda un texto que no es "
                 "UTF-8 válido");
  }
}

TEST(DecodeEncodeDato, RecodesOneValue) {
  const struct {
    const char* name;
    Value dato;
    Value esperado;
    bool recortado = false;
  } casos[] = {
      {"default", Value(""), Value("")},
      {"integer", Value(3), Value(3)},
      {"bytes_unchanged", Value::bytes("\xFF"), Value::bytes("\xFF")},
      {"True", Value("True"), Value(true)},
      {"TRUE_stays", Value("TRUE"), Value("TRUE")},
      {"None", Value("None"), Value()},
      {"greek_dropped", Value("αβ y ñ"), Value(" y ñ"), true},
      // The letters of Spanish and Catalan, and the rest of U+00A0 to U+00FF, stay as they are.
      {"latin_letters", Value("Façana aïllada · ¿Qué? ñ ÿ \u00A0"), Value("Façana aïllada · ¿Qué? ñ ÿ \u00A0")},
      // cp1252 holds these outside that range too.
      {"euro_and_quotes", Value("10 € “así”"), Value("10 € “así”")},
      // Of U+0080 to U+009F, whose UTF-8 shares its first byte with U+00A0 to U+00BF, cp1252 holds none.
      {"c1_control_dropped", Value("a\u0085b"), Value("ab"), true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    bool recortado = false;
    EXPECT_EQ(decodeEncodeDato(c.dato, &recortado), c.esperado);
    EXPECT_EQ(recortado, c.recortado);
  }
  EXPECT_EQ(decodeEncodeDato(), Value(""));
  // Invalid UTF-8: a first byte alone, at the end or before another that cannot follow it; a
  // following byte alone.
  for (const char* invalido : {"\xC3", "a\xC3(", "\xC2\xA0\xBF", "\xC0\x80"})
    EXPECT_THROW(decodeEncodeDato(Value(invalido)), core::ValueError) << invalido;
}

}  // namespace
}  // namespace catalog
