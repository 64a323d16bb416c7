// Tests for building a catalogue table from the server's records and for swapping built tables into
// the live catalogue file.
#include "catalog/carga.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>

#include "catalog/cambio.hpp"
#include "core/errors.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace catalog {
namespace {

using core::Json;

std::string bytesDe(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Column name and declared type, in table order.
std::vector<std::pair<std::string, std::string>> columnas(const std::filesystem::path& ruta, const std::string& tabla) {
  SQLite::Database db(ruta.string());
  SQLite::Statement s(db, "PRAGMA table_info(\"" + tabla + "\")");
  std::vector<std::pair<std::string, std::string>> r;
  while (s.executeStep()) r.emplace_back(s.getColumn(1).getString(), s.getColumn(2).getString());
  return r;
}

// typeof() and the text of one cell.
std::pair<std::string, std::string> celda(const std::filesystem::path& ruta, const std::string& tabla, int id,
                                          const std::string& columna) {
  SQLite::Database db(ruta.string());
  SQLite::Statement s(db, "SELECT typeof(\"" + columna + "\"), \"" + columna + "\" FROM \"" + tabla + "\" WHERE ID=?");
  s.bind(1, id);
  if (!s.executeStep()) return {"no row", ""};
  return {s.getColumn(0).getString(), s.getColumn(1).isNull() ? "" : s.getColumn(1).getString()};
}

int filas(const std::filesystem::path& ruta, const std::string& tabla) {
  SQLite::Database db(ruta.string());
  return db.execAndGet("SELECT count(*) FROM \"" + tabla + "\"").getInt();
}

// Each index of a table with its columns ("nombre(col1,col2)"), by name.
std::vector<std::string> indices(const std::filesystem::path& ruta, const std::string& tabla) {
  SQLite::Database db(ruta.string());
  SQLite::Statement s(db, "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? ORDER BY name");
  s.bind(1, tabla);
  std::vector<std::string> r;
  while (s.executeStep()) {
    std::string indice = s.getColumn(0).getString() + "(";
    SQLite::Statement info(db, "PRAGMA index_info(\"" + s.getColumn(0).getString() + "\")");
    for (bool primera = true; info.executeStep(); primera = false)
      indice += (primera ? "" : ",") + info.getColumn(2).getString();
    r.push_back(indice + ")");
  }
  return r;
}

bool existe(const std::filesystem::path& ruta, const std::string& tabla) {
  SQLite::Database db(ruta.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  return db.tableExists(tabla);
}

Json registro(int pk, Json campos) { return {{"pk", pk}, {"fields", std::move(campos)}, {"model", "app.modelo"}}; }

// Glasses of one supplier: every stored form in one table.
CargaTabla vidrios() {
  CargaTabla c{.nombreTabla = "Norvane_Vidrio", .nombreTablaRelacion = "Norvane_Proveedor"};
  c.listaCampos = Json::array({
      registro(1, {{"proveedor", 7},
                   {"nombre", "Vidrio bajo emisivo"},
                   {"U", 2.0},
                   {"FS", 0.035},
                   {"factor", 1e-05},
                   {"activo", true},
                   {"texto", 2.0},
                   {"nota", nullptr},
                   {"orden", -3}}),
      registro(2, {{"nombre", "Vidrio ó €"},
                   {"proveedor", 7},
                   {"U", 1.1},
                   {"FS", 0.5},
                   {"factor", 3},
                   {"activo", false},
                   {"texto", "2.0"},
                   {"nota", "x"},
                   {"orden", 4}}),
  });
  c.tipoCampos = {{"proveedor", "VARCHAR2(10)"}, {"nombre", "VARCHAR2(1000)"}, {"U", "NUMBER(5,5)"},
                  {"FS", "NUMBER(5,5)"},         {"factor", "NUMBER(5,5)"},    {"activo", "INTEGER"},
                  {"texto", "VARCHAR2(1000)"},   {"nota", "VARCHAR2(1000)"},   {"orden", "INTEGER"}};
  return c;
}

TEST(TextoAlmacenado, EachJsonKindHasOneStoredText) {
  const struct {
    const char* name;
    Json valor;
    std::optional<std::string> texto;
  } casos[] = {
      {"text", "Lana mineral", "Lana mineral"},
      {"integer", 42, "42"},
      {"negative", -7, "-7"},
      {"whole_real_gets_point_zero", 2.0, "2.0"},
      {"real", 0.035, "0.035"},
      {"small_real_exponent", 1e-05, "1e-05"},
      {"twelve_digits", 1.0 / 3.0, "0.333333333333"},
      {"large_whole_real", 1e12, "1e+12"},
      {"true", true, "True"},
      {"false", false, "False"},
      {"null", nullptr, "None"},
      // Lists and objects are not catalogue values.
      {"list", Json::array({1}), std::nullopt},
      {"object", Json::object(), std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(textoAlmacenado(c.valor), c.texto);
  }
}

class Carga : public ::testing::Test {
 protected:
  modeltest::CarpetaTemporal carpeta;
  std::filesystem::path ruta() const { return carpeta.ruta() / "bbdd.dat"; }
};

TEST_F(Carga, ANewTableTakesItsColumnsFromTheFirstRecordAndItsRelations) {
  cargarDatosTabla(ruta(), vidrios());
  const auto cols = columnas(ruta(), "Norvane_Vidrio");
  ASSERT_GE(cols.size(), 2u);
  EXPECT_EQ(cols[0], (std::pair<std::string, std::string>{"ID", "INTEGER"}));
  // The relation column keeps INTEGER whatever the type map says.
  EXPECT_EQ(cols[1], (std::pair<std::string, std::string>{"proveedor", "INTEGER"}));
  std::map<std::string, std::string> tipos(cols.begin(), cols.end());
  EXPECT_EQ(tipos.size(), 10u);
  EXPECT_EQ(tipos["U"], "NUMBER(5,5)");
  EXPECT_EQ(tipos["nombre"], "VARCHAR2(1000)");
  SQLite::Database db(ruta().string());
  SQLite::Statement fk(db, "PRAGMA foreign_key_list(\"Norvane_Vidrio\")");
  ASSERT_TRUE(fk.executeStep());
  EXPECT_EQ(fk.getColumn(2).getString(), "Norvane_Proveedor");
  EXPECT_EQ(fk.getColumn(3).getString(), "proveedor");
  EXPECT_EQ(fk.getColumn(4).getString(), "ID");
}

TEST_F(Carga, StoredValuesFollowTheColumnsDeclaredType) {
  cargarDatosTabla(ruta(), vidrios());
  const struct {
    const char* name;
    int id;
    const char* columna;
    const char* tipo;
    const char* texto;
  } casos[] = {
      {"relation_value", 1, "proveedor", "integer", "7"},
      // A number column keeps a whole real as an integer (SQLite's numeric affinity).
      {"whole_real_in_number_column", 1, "U", "integer", "2"},
      {"real_in_number_column", 1, "FS", "real", "0.035"},
      {"exponent_in_number_column", 1, "factor", "real", "1.0e-05"},
      {"integer_in_number_column", 2, "factor", "integer", "3"},
      // The flags stay texts even in an INTEGER column: the query turns them back.
      {"true_in_integer_column", 1, "activo", "text", "True"},
      {"false_in_integer_column", 2, "activo", "text", "False"},
      {"whole_real_in_text_column", 1, "texto", "text", "2.0"},
      {"null_is_the_text_None", 1, "nota", "text", "None"},
      {"negative_integer", 1, "orden", "integer", "-3"},
      {"utf8_text", 2, "nombre", "text", "Vidrio ó €"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(celda(ruta(), "Norvane_Vidrio", c.id, c.columna), (std::pair<std::string, std::string>{c.tipo, c.texto}));
  }
}

TEST_F(Carga, AFailedCallLeavesTheFileAsItWas) {
  // A table already loaded, and the file's bytes before each failing call.
  cargarDatosTabla(ruta(), vidrios());
  CargaTabla masTarde = vidrios();
  masTarde.listaCampos[0]["pk"] = 10;
  masTarde.listaCampos[1]["pk"] = 11;
  masTarde.listaCampos.push_back(registro(12, {{"proveedor", 7}, {"nombre", "x"}, {"sobra", 1}}));

  CargaTabla nuevaConSobra{.nombreTabla = "Norvane_Marco"};
  nuevaConSobra.listaCampos =
      Json::array({registro(1, {{"nombre", "a"}}), registro(2, {{"nombre", "b"}, {"sobra", 1}})});
  nuevaConSobra.tipoCampos = {{"nombre", "TEXT"}, {"sobra", "INTEGER"}};

  CargaTabla sinRegistros{.nombreTabla = "Norvane_Icono"};

  const struct {
    const char* name;
    CargaTabla carga;
  } casos[] = {
      {"repeated_pk", vidrios()},
      {"later_record_with_a_field_the_table_lacks", masTarde},
      // The table did not exist: it is not left behind half-made.
      {"new_table_later_record_with_extra_field", nuevaConSobra},
      {"new_table_without_records", sinRegistros},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const std::string antes = bytesDe(ruta());
    EXPECT_THROW(cargarDatosTabla(ruta(), c.carga), core::FileError);
    EXPECT_EQ(bytesDe(ruta()), antes);
  }
  EXPECT_EQ(filas(ruta(), "Norvane_Vidrio"), 2);
  EXPECT_FALSE(existe(ruta(), "Norvane_Marco"));
  EXPECT_FALSE(existe(ruta(), "Norvane_Icono"));
}

TEST_F(Carga, AnExistingTableIsUsedAsItIs) {
  cargarDatosTabla(ruta(), vidrios());
  CargaTabla mas{.nombreTabla = "Norvane_Vidrio", .nombreTablaRelacion = "Norvane_Proveedor"};
  // A record lacking fields of the first leaves those cells empty (SQL NULL, not "None").
  mas.listaCampos = Json::array({registro(3, {{"proveedor", 8}, {"nombre", "Otro"}})});
  cargarDatosTabla(ruta(), mas);
  EXPECT_EQ(filas(ruta(), "Norvane_Vidrio"), 3);
  EXPECT_EQ(celda(ruta(), "Norvane_Vidrio", 3, "U"), (std::pair<std::string, std::string>{"null", ""}));
  // No records for a table that exists: nothing to do.
  EXPECT_NO_THROW(cargarDatosTabla(ruta(), {.nombreTabla = "Norvane_Vidrio"}));
  EXPECT_EQ(filas(ruta(), "Norvane_Vidrio"), 3);
}

TEST_F(Carga, TwoRelationsMakeTwoIntegerColumns) {
  CargaTabla c{.nombreTabla = "Norvane_Relacion_IconoVidrio",
               .nombreTablaRelacion = "Norvane_Vidrio",
               .nombreCampoRelacion = "vidrio",
               .nombreTablaRelacion2 = "Norvane_Icono",
               .nombreCampoRelacion2 = "icono"};
  c.listaCampos = Json::array({registro(1, {{"icono", 4}, {"vidrio", 2}, {"orden", 1}})});
  c.tipoCampos = {{"icono", "VARCHAR2(5)"}, {"vidrio", "VARCHAR2(5)"}, {"orden", "INTEGER"}};
  cargarDatosTabla(ruta(), c);
  EXPECT_EQ(columnas(ruta(), "Norvane_Relacion_IconoVidrio"),
            (std::vector<std::pair<std::string, std::string>>{
                {"ID", "INTEGER"}, {"vidrio", "INTEGER"}, {"icono", "INTEGER"}, {"orden", "INTEGER"}}));
  EXPECT_EQ(celda(ruta(), "Norvane_Relacion_IconoVidrio", 1, "icono"),
            (std::pair<std::string, std::string>{"integer", "4"}));
}

TEST_F(Carga, ACreatedTableGetsAnIndexPerRelationColumnAllOrNothing) {
  CargaTabla dos{.nombreTabla = "Norvane_Relacion_IconoMaterial",
                 .nombreTablaRelacion = "Norvane_MaterialAislamiento",
                 .nombreCampoRelacion = "material",
                 .nombreTablaRelacion2 = "Norvane_Icono",
                 .nombreCampoRelacion2 = "icono"};
  dos.listaCampos =
      Json::array({registro(1, {{"material", 3}, {"icono", 4}}), registro(2, {{"material", 5}, {"icono", 4}})});
  dos.tipoCampos = {{"material", "INTEGER"}, {"icono", "INTEGER"}};
  CargaTabla ninguna{.nombreTabla = "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial"};
  ninguna.listaCampos = Json::array({registro(1, {{"vidrio", 2}})});
  ninguna.tipoCampos = {{"vidrio", "INTEGER"}};
  // The column the loader looks a glass's rules up by, which is no relation of the table.
  CargaTabla buscada = ninguna;
  buscada.nombreTabla = "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario";
  buscada.camposBuscados = {"vidrio"};
  // A searched column the records do not give: the table loads as sent, without that index.
  CargaTabla sinColumna = ninguna;
  sinColumna.nombreTabla = "Norvane_RelacionMaterialesEnvolvente";
  sinColumna.camposBuscados = {"precio"};
  // A searched column that is a relation column too: one index.
  CargaTabla tambienRelacion = vidrios();
  tambienRelacion.nombreTabla = "Norvane_Marco";
  tambienRelacion.camposBuscados = {"proveedor", "nombre"};
  const struct {
    const char* name;
    CargaTabla carga;
    std::vector<std::string> indices;
  } casos[] = {
      {"one_relation", vidrios(), {"indice_Norvane_Vidrio_proveedor(proveedor)"}},
      {"two_relations",
       dos,
       {"indice_Norvane_Relacion_IconoMaterial_icono(icono)",
        "indice_Norvane_Relacion_IconoMaterial_material(material)"}},
      {"no_relation", ninguna, {}},
      {"searched_column",
       buscada,
       {"indice_Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario_vidrio(vidrio)"}},
      {"searched_column_not_sent", sinColumna, {}},
      {"searched_relation_column",
       tambienRelacion,
       {"indice_Norvane_Marco_nombre(nombre)", "indice_Norvane_Marco_proveedor(proveedor)"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    cargarDatosTabla(ruta(), c.carga);
    EXPECT_EQ(filas(ruta(), c.carga.nombreTabla), static_cast<int>(c.carga.listaCampos.size()));
    EXPECT_EQ(indices(ruta(), c.carga.nombreTabla), c.indices);
    EXPECT_EQ(nombreIndiceRelacion(c.carga.nombreTabla, c.carga.nombreCampoRelacion),
              "indice_" + c.carga.nombreTabla + "_" + c.carga.nombreCampoRelacion);
    // The reader's selection by each indexed column goes through its index.
    for (const std::string& indice : c.indices) {
      const std::string columna = indice.substr(indice.find('(') + 1, indice.find(')') - indice.find('(') - 1);
      SQLite::Database db(ruta().string());
      SQLite::Statement plan(
          db, "EXPLAIN QUERY PLAN SELECT * FROM \"" + c.carga.nombreTabla + "\" WHERE \"" + columna + "\" = ?");
      ASSERT_TRUE(plan.executeStep());
      EXPECT_NE(plan.getColumn(3).getString().find(" INDEX " + indice.substr(0, indice.find('('))), std::string::npos)
          << plan.getColumn(3).getString();
    }
  }

  // A new table with relations whose later record fails: neither table nor index is left.
  CargaTabla rota{.nombreTabla = "Norvane_Relacion_IconoVidrio",
                  .nombreTablaRelacion = "Norvane_Vidrio",
                  .nombreCampoRelacion = "vidrio",
                  .nombreTablaRelacion2 = "Norvane_Icono",
                  .nombreCampoRelacion2 = "icono"};
  rota.listaCampos =
      Json::array({registro(1, {{"vidrio", 3}, {"icono", 4}}), registro(2, {{"vidrio", 6}, {"sobra", 1}})});
  rota.tipoCampos = {{"vidrio", "INTEGER"}, {"icono", "INTEGER"}, {"sobra", "INTEGER"}};
  const std::string antes = bytesDe(ruta());
  EXPECT_THROW(cargarDatosTabla(ruta(), rota), core::FileError);
  EXPECT_EQ(bytesDe(ruta()), antes);
  EXPECT_FALSE(existe(ruta(), rota.nombreTabla));
  EXPECT_EQ(indices(ruta(), rota.nombreTabla), std::vector<std::string>{});
}

TEST_F(Carga, NamesAreCheckedBeforeAnyStatement) {
  const auto con = [](std::string campo, Json tipo) {
    CargaTabla c{.nombreTabla = "Norvane_Marco"};
    c.listaCampos = Json::array({registro(1, {{campo, "v"}})});
    c.tipoCampos = {{campo, std::move(tipo)}};
    return c;
  };
  CargaTabla sinPk = con("nombre", "TEXT");
  sinPk.listaCampos[0].erase("pk");
  CargaTabla sinCampos = con("nombre", "TEXT");
  sinCampos.listaCampos[0].erase("fields");
  CargaTabla sinTipo = con("nombre", "TEXT");
  sinTipo.tipoCampos = Json::object();
  CargaTabla lista = con("nombre", "TEXT");
  lista.listaCampos[0]["fields"]["nombre"] = Json::array({1, 2});
  CargaTabla otraTabla = con("nombre", "TEXT");
  otraTabla.nombreTabla = "sqlite_master";
  CargaTabla relacionAjena = con("nombre", "TEXT");
  relacionAjena.nombreTablaRelacion = "Proyectos";
  CargaTabla buscadaRara = con("nombre", "TEXT");
  buscadaRara.camposBuscados = {"nombre\" DESC, x"};

  const struct {
    const char* name;
    CargaTabla carga;
    core::ErrorKind tipo;
  } casos[] = {
      {"field_with_blank", con("mi campo", "TEXT"), core::ErrorKind::File},
      {"field_with_quote", con("a\"b", "TEXT"), core::ErrorKind::File},
      {"field_starting_with_digit", con("1a", "TEXT"), core::ErrorKind::File},
      {"type_with_statement", con("nombre", "TEXT); DROP TABLE x; --"), core::ErrorKind::File},
      {"type_with_three_numbers", con("nombre", "NUMBER(1,2,3)"), core::ErrorKind::File},
      {"type_with_two_blanks", con("nombre", "DOUBLE  PRECISION"), core::ErrorKind::File},
      {"type_not_text", con("nombre", 5), core::ErrorKind::File},
      {"record_without_pk", sinPk, core::ErrorKind::File},
      {"record_without_fields", sinCampos, core::ErrorKind::File},
      // Only a table that must be made needs the types.
      {"field_without_type", sinTipo, core::ErrorKind::File},
      {"list_value", lista, core::ErrorKind::File},
      {"table_outside_the_list", otraTabla, core::ErrorKind::Internal},
      {"relation_outside_the_list", relacionAjena, core::ErrorKind::Internal},
      {"searched_column_not_a_word", buscadaRara, core::ErrorKind::Internal},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    try {
      cargarDatosTabla(ruta(), c.carga);
      ADD_FAILURE() << "loaded";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), c.tipo) << e.what();
    }
    // No table was made; the names' checks come before the file is even opened.
    if (c.tipo == core::ErrorKind::Internal || std::string_view(c.name) != "field_without_type") {
      EXPECT_FALSE(std::filesystem::exists(ruta()));
    } else {
      EXPECT_FALSE(existe(ruta(), "Norvane_Marco"));
    }
    std::filesystem::remove(ruta());
  }
  // Plain types with words and numbers pass.
  EXPECT_NO_THROW(cargarDatosTabla(ruta(), con("nombre", "DOUBLE PRECISION(10,2)")));
}

TEST_F(Carga, SwappedTablesReplaceTheCatalogueAndLeaveTheHostsTables) {
  {
    SQLite::Database db(ruta().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT)");
    db.exec("INSERT INTO Proyectos VALUES (1, 'Casa')");
    db.exec("CREATE TABLE \"Norvane_Vidrio\" (ID INTEGER PRIMARY KEY, viejo TEXT)");
    db.exec("INSERT INTO \"Norvane_Vidrio\" VALUES (99, 'antiguo')");
  }
  const std::filesystem::path nuevo = carpeta.ruta() / "nuevo.dat";
  cargarDatosTabla(nuevo, vidrios());
  static constexpr std::string_view kVidrio[] = {"Norvane_Vidrio"};
  reemplazarTablas(ruta(), nuevo, kVidrio);
  EXPECT_EQ(filas(ruta(), "Norvane_Vidrio"), 2);
  EXPECT_EQ(columnas(ruta(), "Norvane_Vidrio"), columnas(nuevo, "Norvane_Vidrio"));
  EXPECT_EQ(celda(ruta(), "Norvane_Vidrio", 1, "FS"), (std::pair<std::string, std::string>{"real", "0.035"}));
  EXPECT_EQ(filas(ruta(), "Proyectos"), 1);
  // The new table's indexes come along; a second swap replaces them without a clash.
  const std::vector<std::string> indiceVidrio{"indice_Norvane_Vidrio_proveedor(proveedor)"};
  EXPECT_EQ(indices(ruta(), "Norvane_Vidrio"), indiceVidrio);
  reemplazarTablas(ruta(), nuevo, kVidrio);
  EXPECT_EQ(indices(ruta(), "Norvane_Vidrio"), indiceVidrio);
  EXPECT_EQ(filas(ruta(), "Norvane_Vidrio"), 2);

  // A table the new file lacks: nothing changes, not even the tables before it in the list.
  static constexpr std::string_view kDos[] = {"Norvane_Vidrio", "Norvane_Marco"};
  const std::string antes = bytesDe(ruta());
  EXPECT_THROW(reemplazarTablas(ruta(), nuevo, kDos), core::FileError);
  EXPECT_EQ(bytesDe(ruta()), antes);
  EXPECT_EQ(tablasAusentes(nuevo, kDos), std::vector<std::string>{"Norvane_Marco"});
}

// What SQLite reports of a table's declaration: columns (name, type, NOT NULL, key position), its
// indexes (name, unique, origin, columns) and references (table, from, to).
std::vector<std::string> declaracion(const std::filesystem::path& ruta, const std::string& tabla) {
  SQLite::Database db(ruta.string());
  std::vector<std::string> r;
  SQLite::Statement c(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid");
  c.bind(1, tabla);
  while (c.executeStep()) {
    r.push_back("columna " + c.getColumn(0).getString() + " " + c.getColumn(1).getString() + " " +
                c.getColumn(2).getString() + " " + c.getColumn(3).getString());
  }
  SQLite::Statement i(db, "SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY name");
  i.bind(1, tabla);
  while (i.executeStep()) {
    std::string indice = "indice " +
                         (i.getColumn(2).getString() == "c" ? i.getColumn(0).getString() : std::string("auto")) + " " +
                         i.getColumn(1).getString() + " " + i.getColumn(2).getString() + " (";
    SQLite::Statement x(db, "SELECT name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key=1 ORDER BY seqno");
    x.bind(1, i.getColumn(0).getString());
    while (x.executeStep()) {
      indice += x.getColumn(0).getString() + " " + x.getColumn(1).getString() + " " + x.getColumn(2).getString() + ";";
    }
    r.push_back(indice + ")");
  }
  SQLite::Statement f(db,
                      "SELECT \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list(?) ORDER BY id, seq");
  f.bind(1, tabla);
  while (f.executeStep()) {
    r.push_back("referencia " + f.getColumn(0).getString() + " " + f.getColumn(1).getString() + " " +
                (f.getColumn(2).isNull() ? "-" : f.getColumn(2).getString()) + " " + f.getColumn(3).getString());
  }
  return r;
}

// The staged file's declaration texts are never run: the swap writes each table from what SQLite
// reports of it, so a file whose stored text for a table carries more statements (written into
// sqlite_master by hand, as no SQLite statement would) swaps in the table alone.
TEST_F(Carga, TheStagedFilesDeclarationTextIsNeverRun) {
  {
    SQLite::Database db(ruta().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT)");
    db.exec("INSERT INTO Proyectos VALUES (1, 'Casa')");
  }
  const std::filesystem::path nuevo = carpeta.ruta() / "nuevo.dat";
  cargarDatosTabla(nuevo, vidrios());
  {
    SQLite::Database db(nuevo.string(), SQLite::OPEN_READWRITE);
    db.exec("PRAGMA writable_schema=ON");
    db.exec(
        "UPDATE sqlite_master SET sql = sql || '; DROP TABLE main.\"Proyectos\"; CREATE TABLE main.inyectado(x)' "
        "WHERE name = 'Norvane_Vidrio'");
  }
  static constexpr std::string_view kVidrio[] = {"Norvane_Vidrio"};
  reemplazarTablas(ruta(), nuevo, kVidrio);
  EXPECT_EQ(filas(ruta(), "Proyectos"), 1);
  EXPECT_FALSE(existe(ruta(), "inyectado"));
  EXPECT_EQ(filas(ruta(), "Norvane_Vidrio"), 2);
  EXPECT_EQ(declaracion(ruta(), "Norvane_Vidrio"), declaracion(nuevo, "Norvane_Vidrio"));
}

// Each declaration, written as SQLite reports it, gives the live table the same columns, key,
// constraints, references and indexes; the INTEGER key stays the row's id.
TEST_F(Carga, ASwappedTableKeepsWhatItsDeclarationHolds) {
  const std::filesystem::path nuevo = carpeta.ruta() / "nuevo.dat";
  {
    SQLite::Database db(nuevo.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE \"Norvane_Proveedor\" (ID INTEGER PRIMARY KEY, nombre TEXT)");
    db.exec(
        "CREATE TABLE \"Norvane_Vidrio\" (\"ID\" INTEGER, proveedor INTEGER NOT NULL, nombre VARCHAR2(1000), "
        "codigo TEXT, U NUMBER(5,5), sinTipo, PRIMARY KEY (\"ID\"), UNIQUE (codigo COLLATE NOCASE, U), "
        "FOREIGN KEY (proveedor) REFERENCES \"Norvane_Proveedor\"(ID) ON DELETE CASCADE, "
        "FOREIGN KEY (U) REFERENCES \"Norvane_Marco\")");
    db.exec("CREATE INDEX indice_nombre ON \"Norvane_Vidrio\" (nombre DESC, proveedor)");
    db.exec("CREATE UNIQUE INDEX indice_codigo ON \"Norvane_Vidrio\" (codigo COLLATE RTRIM)");
    db.exec("INSERT INTO \"Norvane_Vidrio\" VALUES (5, 7, 'Bajo emisivo', 'BE', 1.1, x'00')");
  }
  static constexpr std::string_view kVidrio[] = {"Norvane_Vidrio"};
  reemplazarTablas(ruta(), nuevo, kVidrio);
  EXPECT_EQ(declaracion(ruta(), "Norvane_Vidrio"), declaracion(nuevo, "Norvane_Vidrio"));
  SQLite::Database db(ruta().string());
  EXPECT_EQ(db.execAndGet("SELECT rowid FROM \"Norvane_Vidrio\"").getInt(), 5);
  EXPECT_EQ(db.execAndGet("SELECT typeof(sinTipo) || typeof(U) FROM \"Norvane_Vidrio\"").getString(), "blobreal");
}

// A staged table with a part that cannot be written as checked, quoted names refuses the whole swap
// before anything of the live file changes.
TEST_F(Carga, AStagedTableThatCannotBeWrittenSoChangesNothing) {
  const struct {
    const char* name;
    const char* tabla;   // the staged Norvane_Vidrio's declaration
    const char* indice;  // an index on it, or null
    const char* causa;   // in the message
  } casos[] = {
      {"type_that_is_no_plain_type", "(ID INTEGER PRIMARY KEY, x 'TEXT); DROP TABLE Proyectos; --')", nullptr,
       "con el tipo «TEXT); DROP TABLE Proyectos; --»"},
      {"column_name_that_is_no_word", "(ID INTEGER PRIMARY KEY, \"a\"\"b\" TEXT)", nullptr, "la columna «a\"b»"},
      {"default_value", "(ID INTEGER PRIMARY KEY, x TEXT DEFAULT (lower('A')))", nullptr, "valor por defecto"},
      {"computed_column", "(ID INTEGER PRIMARY KEY, x TEXT, y AS (upper(x)))", nullptr, "calculada"},
      {"index_on_an_expression", "(ID INTEGER PRIMARY KEY, x TEXT)", "CREATE INDEX i ON \"Norvane_Vidrio\" (lower(x))",
       "sobre algo que no es una columna"},
      {"partial_index", "(ID INTEGER PRIMARY KEY, x TEXT)", "CREATE INDEX i ON \"Norvane_Vidrio\" (x) WHERE x > ''",
       "índice parcial"},
      {"index_name_that_is_no_word", "(ID INTEGER PRIMARY KEY, x TEXT)",
       "CREATE INDEX \"i; x\" ON \"Norvane_Vidrio\" (x)", "el índice «i; x»"},
      {"reference_to_a_host_table", "(ID INTEGER PRIMARY KEY, x INTEGER REFERENCES Proyectos(id))", nullptr,
       "la tabla «Proyectos», que no es del catálogo"},
  };
  {
    SQLite::Database db(ruta().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT)");
    db.exec("CREATE TABLE \"Norvane_Vidrio\" (ID INTEGER PRIMARY KEY, viejo TEXT)");
    db.exec("INSERT INTO \"Norvane_Vidrio\" VALUES (99, 'antiguo')");
  }
  const std::string antes = bytesDe(ruta());
  // With a good table before it in the list: it is not swapped either.
  static constexpr std::string_view kDos[] = {"Norvane_Marco", "Norvane_Vidrio"};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path nuevo = carpeta.ruta() / (std::string(c.name) + ".dat");
    {
      SQLite::Database db(nuevo.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      db.exec("CREATE TABLE \"Norvane_Marco\" (ID INTEGER PRIMARY KEY, nombre TEXT)");
      db.exec(std::string("CREATE TABLE \"Norvane_Vidrio\" ") + c.tabla);
      if (c.indice) db.exec(c.indice);
    }
    try {
      reemplazarTablas(ruta(), nuevo, kDos);
      ADD_FAILURE() << "the staged table was swapped in";
    } catch (const core::FileError& e) {
      EXPECT_NE(std::string(e.what()).find("La tabla «Norvane_Vidrio» del catálogo nuevo"), std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find(c.causa), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytesDe(ruta()), antes);
  }
}

// A swap made beside other work counts only once confirmed: until then the live file is not even
// held (another connection takes it for writing) and reads as before and, dropped, is left byte for
// byte as it was, whether the staged file was checked or still being checked, without a word of
// refusal. One the staged file refuses says so at once, is thrown when waited for, and leaves the
// live file as it was.
TEST_F(Carga, APreparedSwapCountsOnlyOnceConfirmed) {
  namespace fs = std::filesystem;
  const fs::path nuevo = carpeta.ruta() / "nuevo.dat";
  tarvo::crearBaseDatosDesdeScript(nuevo, NV_DATA_DIR "/catalogo.sql");
  {
    SQLite::Database db(nuevo.string(), SQLite::OPEN_READWRITE);
    db.exec("DELETE FROM \"Norvane_Vidrio\" WHERE ID <> (SELECT min(ID) FROM \"Norvane_Vidrio\")");
  }
  const fs::path sinMarcos = carpeta.ruta() / "sin-marcos.dat";
  fs::copy_file(nuevo, sinMarcos);
  {
    SQLite::Database db(sinMarcos.string(), SQLite::OPEN_READWRITE);
    db.exec("DROP TABLE \"Norvane_Marco\"");
  }
  tarvo::crearBaseDatosDesdeScript(ruta(), NV_DATA_DIR "/catalogo.sql");
  {
    SQLite::Database db(ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT); INSERT INTO Proyectos VALUES (1, 'Casa')");
  }
  const int vidrios = filas(ruta(), "Norvane_Vidrio");
  ASSERT_GT(vidrios, 1);
  const std::string vivo = bytesDe(ruta());
  // Whether another connection can take the live file for writing at once.
  const auto libre = [&] {
    SQLite::Database db(ruta().string(), SQLite::OPEN_READWRITE);
    if (db.tryExec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
    db.exec("ROLLBACK");
    return true;
  };

  enum class Final { Confirmada, Hecha, Dejada };
  const struct {
    const char* name;
    Final final;
  } casos[] = {
      {"confirmed", Final::Confirmada}, {"dropped_once_made", Final::Hecha}, {"dropped_while_made", Final::Dejada}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    std::ofstream(ruta(), std::ios::binary | std::ios::trunc) << vivo;
    bool rechazada = false;
    {
      SustitucionPreparada s(ruta(), nuevo, [&] { rechazada = true; });
      EXPECT_EQ(s.origen(), nuevo);
      if (c.final != Final::Dejada) {
        s.espera();
        EXPECT_TRUE(libre());
        EXPECT_EQ(filas(ruta(), "Norvane_Vidrio"), vidrios);
      }
      if (c.final == Final::Confirmada) s.confirma();
    }
    EXPECT_FALSE(rechazada);
    EXPECT_TRUE(libre());
    EXPECT_EQ(filas(ruta(), "Proyectos"), 1);
    if (c.final == Final::Confirmada) {
      EXPECT_EQ(filas(ruta(), "Norvane_Vidrio"), 1);
    } else {
      EXPECT_EQ(bytesDe(ruta()), vivo);
    }
  }

  std::ofstream(ruta(), std::ios::binary | std::ios::trunc) << vivo;
  std::promise<void> rechazo;
  SustitucionPreparada s(ruta(), sinMarcos, [&] { rechazo.set_value(); });
  EXPECT_EQ(rechazo.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  try {
    s.espera();
    ADD_FAILURE() << "a staged file without a table was swapped in";
  } catch (const core::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("El catálogo nuevo no tiene la tabla «Norvane_Marco»"), std::string::npos)
        << e.what();
    EXPECT_EQ(e.where(), sinMarcos.string());
  }
  EXPECT_TRUE(libre());
  EXPECT_EQ(bytesDe(ruta()), vivo);
  EXPECT_THROW(s.confirma(), core::InternalError);
}

// However large the new tables, the swap keeps its pages off the live file until its commit (written
// there midway, they would take the file for the swap alone): another connection that waits for no
// lock reads the live file's old rows and the host's table at every table the swap copies.
TEST_F(Carga, AReaderOfTheLiveFileIsKeptOutOnlyForTheSwapsCommit) {
  namespace fs = std::filesystem;
  {
    SQLite::Database db(ruta().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT); INSERT INTO Proyectos VALUES (1, 'Casa')");
    db.exec("CREATE TABLE \"Norvane_Vidrio\" (ID INTEGER PRIMARY KEY, viejo TEXT)");
    db.exec("INSERT INTO \"Norvane_Vidrio\" VALUES (99, 'antiguo')");
  }
  // Some 6 MB of new tables, where SQLite's default page cache holds 2000 KiB.
  const fs::path nuevo = carpeta.ruta() / "nuevo.dat";
  {
    SQLite::Database db(nuevo.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const char* tabla : {"Norvane_Vidrio", "Norvane_Marco"}) {
      db.exec(std::string("CREATE TABLE \"") + tabla + "\" (ID INTEGER PRIMARY KEY, texto TEXT)");
      db.exec(std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) ") +
              "INSERT INTO \"" + tabla + "\" SELECT i, printf('%.1000c', 'x') FROM n");
    }
  }
  static const fs::path* vivo = nullptr;
  static std::vector<std::string>* lecturas = nullptr;
  std::vector<std::string> leidas;
  const fs::path live = ruta();
  vivo = &live;
  lecturas = &leidas;
  const prueba::PasoCambio anterior = prueba::fijaPasoCambio([](std::string_view paso) {
    if (paso != "tabla") return;
    try {
      // No busy timeout: a lock held on the file fails the read at once.
      SQLite::Database db(vivo->string(), SQLite::OPEN_READONLY);
      lecturas->push_back(std::to_string(db.execAndGet("SELECT count(*) FROM Proyectos").getInt64()) + " " +
                          db.execAndGet("SELECT viejo FROM \"Norvane_Vidrio\"").getString());
    } catch (const std::exception& e) {
      lecturas->push_back(e.what());
    }
  });
  static constexpr std::string_view kDos[] = {"Norvane_Vidrio", "Norvane_Marco"};
  reemplazarTablas(ruta(), nuevo, kDos);
  prueba::fijaPasoCambio(anterior);
  EXPECT_EQ(leidas, (std::vector<std::string>{"1 antiguo", "1 antiguo"}));
  EXPECT_EQ(filas(ruta(), "Norvane_Vidrio"), 3000);
  EXPECT_EQ(filas(ruta(), "Norvane_Marco"), 3000);
  EXPECT_EQ(filas(ruta(), "Proyectos"), 1);
}

}  // namespace
}  // namespace catalog
