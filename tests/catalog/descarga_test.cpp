// Tests for the catalogue download against the loopback catalogue server.
#include "catalog/descarga.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "catalog/carga.hpp"
#include "catalog/descarga_fixture.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace catalog {
namespace {

using catalogtest::CapturaRegistro;
using catalogtest::Fallo;
using core::Json;

class Descarga : public catalogtest::DescargaPrueba {};

const std::vector<int> kProgresoCompleto{3,  7,  11, 15, 19, 23, 26, 30, 34, 38, 42, 46, 50,
                                         53, 57, 61, 65, 69, 73, 76, 80, 84, 88, 92, 100};

TEST_F(Descarga, EveryTableComesFromItsServerFunctionInTheFixedOrder) {
  EXPECT_EQ(actualizaBaseDeDatosTarvo(entorno()), std::nullopt);

  std::vector<std::string> rutas;
  for (const PasoDescarga& p : kPasosDescarga)
    rutas.push_back("/libreriasNorvane/" + std::string(p.funcionURL) + "/Norvane");
  EXPECT_EQ(servidor.peticiones(), rutas);
  ASSERT_EQ(avisos.dialogos.size(), 1u);
  EXPECT_EQ(avisos.dialogos[0].titulo, "Descargando...");
  EXPECT_EQ(avisos.dialogos[0].mensaje, "Descargando la base de datos de productos Norvane.\nPor favor, espere...");
  EXPECT_EQ(avisos.dialogos[0].valores, kProgresoCompleto);
  EXPECT_TRUE(avisos.dialogos[0].destruido);
  EXPECT_TRUE(avisos.mensajes.empty());

  // The tables hold what the server sent (the sample catalogue with its new version), and the
  // host's table is still there.
  std::filesystem::create_directories(carpeta.ruta() / "esperado");
  std::filesystem::copy_file(catalogoServidor(), carpeta.ruta() / "esperado" / "bbdd.dat");
  EXPECT_EQ(catalogtest::contenido(base), catalogtest::contenido(BaseCatalogo(carpeta.ruta() / "esperado")));
  EXPECT_EQ(base.consultaDatosTabla({.nombreTabla = "Norvane_VersionActual"})[0].at("version"), core::Value(20261205));
  EXPECT_EQ(filasTablaHost(), 2);
  // Nothing is left beside the catalogue file.
  EXPECT_EQ(catalogtest::archivosDe(documentos), std::set<std::string>{"bbdd.dat"});
}

// The loader looks up rows of three tables by a column that is none of their relations (a price's
// combinations, a glass's rules of each program), one query for each row of another table: the
// staged file indexes them as it indexes the relations, and the swap carries the indexes into the
// catalogue, as the sample catalogue has them.
TEST_F(Descarga, TheColumnsTheLoaderSearchesAreIndexedInTheStagedFileAndTheCatalogue) {
  const std::vector<std::pair<std::string, std::string>> buscadas = {
      {"Norvane_RelacionMaterialesEnvolvente", "precio"},
      {"Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial", "vidrio"},
      {"Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario", "vidrio"},
  };
  // The plan of the loader's query of a table by the column, in a file.
  const auto plan = [](const std::filesystem::path& ruta, const std::string& tabla, const std::string& columna) {
    SQLite::Database db(ruta.string());
    SQLite::Statement s(db, "EXPLAIN QUERY PLAN SELECT * FROM \"" + tabla + "\" WHERE \"" + columna + "\" = ?");
    return s.executeStep() ? s.getColumn(3).getString() : std::string();
  };
  // A catalogue an earlier download left: without those indexes.
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    for (const auto& [tabla, columna] : buscadas) db.exec("DROP INDEX \"" + nombreIndiceRelacion(tabla, columna) + "\"");
  }
  for (const auto& [tabla, columna] : buscadas)
    ASSERT_EQ(plan(base.ruta(), tabla, columna).find(" INDEX "), std::string::npos) << tabla;

  const ArchivoProvisional provisional(base.ruta());
  ASSERT_EQ(descargaTablas(entorno(), provisional.ruta()), std::nullopt);
  for (const auto& [tabla, columna] : buscadas) {
    SCOPED_TRACE(tabla);
    EXPECT_NE(plan(provisional.ruta(), tabla, columna).find(" INDEX " + nombreIndiceRelacion(tabla, columna)),
              std::string::npos)
        << plan(provisional.ruta(), tabla, columna);
  }
  reemplazarTablas(base.ruta(), provisional.ruta());
  for (const auto& [tabla, columna] : buscadas) {
    SCOPED_TRACE(tabla);
    EXPECT_NE(plan(base.ruta(), tabla, columna).find(" INDEX " + nombreIndiceRelacion(tabla, columna)),
              std::string::npos)
        << plan(base.ruta(), tabla, columna);
  }
  // Nothing else of the host's file changed: its own table has no index of ours.
  SQLite::Database db(base.ruta().string());
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Proyectos'").getInt(),
            0);
  EXPECT_EQ(filasTablaHost(), 2);
}

TEST_F(Descarga, ServerValuesReachTheQueryInTheirStoredForms) {
  // One table of the catalogue sent with every kind of value: extra answer elements are ignored.
  servidor.respuestas["descargaCalidadHueco"] = Json::array({
      Json::array({{{"pk", 1},
                    {"fields",
                     {{"proveedor", 7},
                      {"nombre", "Calidad ó € ł"},
                      {"activa", true},
                      {"nota", nullptr},
                      {"factor", 2.0},
                      {"minimo", 1e-05},
                      {"texto", 2.0},
                      // What the add-on reads of the table, so that the new catalogue loads.
                      {"calidad", "Clase 2"},
                      {"permeabilidad", 27}}},
                    {"model", "libreriasNorvaneConCatalan.calidadhueco"}}}),
      {{"proveedor", "INTEGER"},
       {"nombre", "VARCHAR2(1000)"},
       {"activa", "INTEGER"},
       {"nota", "VARCHAR2(1000)"},
       {"factor", "NUMBER(5,5)"},
       {"minimo", "NUMBER(5,5)"},
       {"texto", "VARCHAR2(1000)"},
       {"calidad", "VARCHAR2(1000)"},
       {"permeabilidad", "NUMBER(5,5)"}},
      "otro elemento",
  });
  ASSERT_EQ(actualizaBaseDeDatosTarvo(entorno()), std::nullopt);
  const auto filas = base.consultaDatosTabla({.nombreTabla = "Norvane_CalidadHueco"});
  ASSERT_EQ(filas.size(), 1u);
  const FilaCatalogo& f = filas[0];
  // ó and € have cp1252 bytes; ł has none and is dropped.
  EXPECT_EQ(core::encodeCp1252(f.at("nombre").text()), "Calidad \xF3 \x80 ");
  EXPECT_EQ(f.at("activa"), core::Value(true));
  EXPECT_TRUE(f.at("nota").isNull());
  EXPECT_EQ(f.at("factor"), core::Value(2));
  EXPECT_EQ(f.at("minimo"), core::Value(1e-05));
  EXPECT_EQ(f.at("texto"), core::Value("2.0"));
  EXPECT_EQ(f.at("proveedor"), core::Value(7));
}

TEST_F(Descarga, AnyFaultAtAnyStepLeavesTheCatalogueAsItWas) {
  const struct {
    const char* name;
    Fallo fallo;
    std::string_view resultado;
  } casos[] = {
      {"refused", Fallo::Rechazada, kErrorUrl},
      {"status_404", Fallo::NoEncontrada, kErrorUrl},
      {"closed_mid_body", Fallo::CorteEnCuerpo, kErrorUrl},
      {"stalled", Fallo::Lenta, kErrorUrl},
      // An error page with status 200 parses as an empty array.
      {"not_json", Fallo::NoJson, kErrorBD},
      {"empty_array", Fallo::ListaVacia, kErrorBD},
      // The table would be made with no record to take its columns from.
      {"no_records", Fallo::SinRegistros, kErrorBD},
  };
  const std::string antes = catalogtest::bytesDe(base.ruta());
  for (const auto& c : casos) {
    for (std::size_t paso = 0; paso < kPasosDescarga.size(); ++paso) {
      SCOPED_TRACE(std::string(c.name) + " at step " + std::to_string(paso + 1));
      servidor.fallos = {{std::string(kPasosDescarga[paso].funcionURL), c.fallo}};
      avisos.dialogos.clear();
      const std::size_t peticiones = servidor.peticiones().size();
      const std::size_t avisosAntes = captura.lineas().size();
      EXPECT_EQ(actualizaBaseDeDatosTarvo(entorno()), std::string(c.resultado));
      EXPECT_EQ(servidor.peticiones().size() - peticiones, paso + 1);
      ASSERT_EQ(avisos.dialogos.size(), 1u);
      std::vector<int> valores(kProgresoCompleto.begin(), kProgresoCompleto.begin() + static_cast<long>(paso) + 1);
      valores.push_back(100);
      EXPECT_EQ(avisos.dialogos[0].valores, valores);
      EXPECT_TRUE(avisos.dialogos[0].destruido);
      // One warning for the failure, beside the one on plain http.
      std::vector<std::string> excepciones;
      for (std::size_t i = avisosAntes; i < captura.lineas().size(); ++i) {
        if (captura.lineas()[i].starts_with("Exception: ")) excepciones.push_back(captura.lineas()[i]);
      }
      EXPECT_EQ(excepciones.size(), 1u);
      ASSERT_EQ(catalogtest::bytesDe(base.ruta()), antes);
      EXPECT_EQ(catalogtest::archivosDe(documentos), std::set<std::string>{"bbdd.dat"});
    }
  }
  EXPECT_EQ(filasTablaHost(), 2);
}

// The one warning a failed download logs, or "" when there is none or more than one.
std::string excepcionUnica(const CapturaRegistro& captura, std::size_t desde) {
  std::vector<std::string> excepciones;
  for (std::size_t i = desde; i < captura.lineas().size(); ++i) {
    if (captura.lineas()[i].starts_with("Exception: ")) excepciones.push_back(captura.lineas()[i]);
  }
  return excepciones.size() == 1 ? excepciones[0] : "";
}

// A table SQLite itself refuses (a key twice) is found only as it is staged, while the next tables
// are fetched: at most the next two have been asked for, however long its staging takes, and the
// catalogue stays as it was.
TEST_F(Descarga, ATableSQLiteRefusesLeavesAtMostTheNextTwoAskedFor) {
  const std::string antes = catalogtest::bytesDe(base.ruta());
  const std::size_t n = kPasosDescarga.size();
  for (const std::size_t paso : {std::size_t{0}, std::size_t{6}, n - 2, n - 1}) {
    const PasoDescarga& p = kPasosDescarga[paso];
    SCOPED_TRACE(p.funcionURL);
    core::Json& registros = servidor.respuestas.at(std::string(p.funcionURL))[0];
    ASSERT_FALSE(registros.empty());
    const core::Json original = registros;
    // Long to stage, its last record the first one's key again.
    std::int64_t pk = 0;
    for (const core::Json& r : registros) pk = std::max(pk, r["pk"].get<std::int64_t>());
    for (int k = 0; k < 5000; ++k) {
      core::Json copia = registros[0];
      copia["pk"] = ++pk;
      registros.push_back(std::move(copia));
    }
    registros.push_back(registros[0]);
    const std::size_t peticiones = servidor.peticiones().size();
    const std::size_t lineas = captura.lineas().size();
    // Time enough for the long answer, however slow the build.
    EntornoDescarga e = entorno();
    e.opciones.total = std::chrono::seconds(60);
    EXPECT_EQ(actualizaBaseDeDatosTarvo(e), std::string(kErrorBD));
    const std::size_t pedidas = servidor.peticiones().size() - peticiones;
    EXPECT_GE(pedidas, paso + 1);
    EXPECT_LE(pedidas, std::min(paso + 3, n));
    EXPECT_NE(excepcionUnica(captura, lineas).find(std::string(p.tabla)), std::string::npos);
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), antes);
    EXPECT_EQ(catalogtest::archivosDe(documentos), std::set<std::string>{"bbdd.dat"});
    registros = original;
  }
}

// A good answer of the quality table with `extra` as a third element.
std::string respuestaCon(const std::string& extra) {
  return R"([[{"pk": 1, "fields": {"nombre": "a"}}], {"nombre": "TEXT"}, )" + extra + "]";
}

TEST_F(Descarga, DamagedAnswersAreRefusedNamingTheirFault) {
  const auto excesoDe = [](const std::string& porque) {
    return "La respuesta del servidor del catálogo " + porque +
           " (respuesta de descargaCalidadHueco, tabla Norvane_CalidadHueco)";
  };
  const std::string forma =
      "La respuesta del servidor del catálogo no es una lista de registros y tipos (respuesta de descargaCalidadHueco)";
  const std::string sinPk =
      "Un registro de la respuesta no tiene \"pk\" y \"fields\" (respuesta de descargaCalidadHueco)";
  const struct {
    const char* name;
    std::string cuerpo;
    std::string causa;
  } casos[] = {
      {"cut", R"([[{"pk": 1, "fields": {"nombre": "a"}}], {"nombre": "TEXT"})", forma},
      {"text_after_the_answer", R"([[{"pk": 1, "fields": {"nombre": "a"}}], {"nombre": "TEXT"}] x)", forma},
      {"not_a_list", R"({"registros": [], "tipos": {}})", forma},
      {"one_element", R"([[{"pk": 1, "fields": {"nombre": "a"}}]])", forma},
      {"lone_surrogate", R"([[{"pk": 1, "fields": {"nombre": "a\ud800"}}], {"nombre": "TEXT"}])", forma},
      {"nul_inside", std::string(R"([[{"pk": 1, "fields": {"nombre": "a"}}], )") + '\0' + R"({"nombre": "TEXT"}])",
       forma},
      // Damage anywhere in the text outweighs a fault of a record before it.
      {"damaged_after_a_bad_record", R"([[{"pk": "1", "fields": {"nombre": [1]}}], {"nombre": "TEXT"}, tru])", forma},
      {"records_not_a_list", R"([{"pk": 1, "fields": {}}, {"nombre": "TEXT"}])",
       "Los registros de la respuesta no son una lista (respuesta de descargaCalidadHueco)"},
      // Every record's shape is checked before any record's values: the second's missing "pk"
      // outweighs the first's list value.
      {"record_without_pk",
       R"([[{"pk": 1, "fields": {"nombre": [1]}}, {"fields": {"nombre": "b"}}], {"nombre": "TEXT"}])", sinPk},
      {"record_not_an_object", R"([[{"pk": 1, "fields": {"nombre": "a"}}, 5], {"nombre": "TEXT"}])", sinPk},
      {"fields_not_an_object", R"([[{"pk": 1, "fields": ["nombre", "a"]}], {"nombre": "TEXT"}])", sinPk},
      {"types_not_an_object", R"([[{"pk": 1, "fields": {"nombre": "a"}}], ["TEXT"]])",
       "Los tipos de la respuesta no son un objeto (respuesta de descargaCalidadHueco)"},
      // Records in their order; within one the pk first, wherever the answer writes it.
      {"pk_a_text",
       R"([[{"pk": 1, "fields": {"nombre": "a"}}, {"fields": {"nombre": [2]}, "pk": "2"}], {"nombre": "TEXT"}])",
       "El \"pk\" de un registro del catálogo no es un entero (tabla Norvane_CalidadHueco, registro 1)"},
      {"pk_a_real", R"([[{"pk": 1.0, "fields": {"nombre": "a"}}], {"nombre": "TEXT"}])",
       "El \"pk\" de un registro del catálogo no es un entero (tabla Norvane_CalidadHueco, registro 0)"},
      {"field_name_not_a_word",
       R"([[{"pk": 1, "fields": {"nombre": "a", "dos palabras": 1, "nota": [1]}}], {"nombre": "TEXT"}])",
       "El campo «dos palabras» del catálogo no es un nombre de columna válido (tabla Norvane_CalidadHueco, registro "
       "0)"},
      {"field_named_like_the_key", R"([[{"pk": 1, "fields": {"ID": 1}}], {"ID": "INTEGER"}])",
       "El campo «ID» del catálogo no es un nombre de columna válido (tabla Norvane_CalidadHueco, registro 0)"},
      {"field_value_an_object", R"([[{"pk": 1, "fields": {"nombre": {"es": "a"}}}], {"nombre": "TEXT"}])",
       "El campo «nombre» del catálogo tiene un valor que no es simple (tabla Norvane_CalidadHueco, registro 0)"},
      {"type_not_a_text", R"([[{"pk": 1, "fields": {"nombre": "a"}}], {"nombre": 5}])",
       "El tipo del campo «nombre» del catálogo no es un tipo SQL válido: 5 (tabla Norvane_CalidadHueco)"},
      {"type_with_a_statement", R"([[{"pk": 1, "fields": {"nombre": "a"}}], {"nombre": "TEXT); DROP TABLE x; --"}])",
       "El tipo del campo «nombre» del catálogo no es un tipo SQL válido: \"TEXT); DROP TABLE x; --\" (tabla "
       "Norvane_CalidadHueco)"},
      {"type_missing", R"([[{"pk": 1, "fields": {"nombre": "a", "nota": null}}], {"nombre": "TEXT"}])",
       "El campo «nota» del catálogo no tiene tipo (tabla Norvane_CalidadHueco)"},
      {"pk_repeated",
       R"([[{"pk": 1, "fields": {"nombre": "a"}}, {"pk": 1, "fields": {"nombre": "b"}}], {"nombre": "TEXT"}])",
       "No se puede guardar el registro de pk 1: UNIQUE constraint failed: Norvane_CalidadHueco.ID (tabla "
       "Norvane_CalidadHueco)"},
      {"field_without_a_column",
       R"([[{"pk": 1, "fields": {"nombre": "a"}}, {"pk": 2, "fields": {"otro": "b"}}], {"nombre": "TEXT", "otro": "TEXT"}])",
       "El registro 1 no cabe en la tabla: table Norvane_CalidadHueco has no column named otro (tabla "
       "Norvane_CalidadHueco)"},
      // A column type that asks what a column added to a table cannot have.
      {"type_unique", R"([[{"pk": 1, "fields": {"nombre": "a"}}], {"nombre": "TEXT UNIQUE"}])",
       "Los tipos de los campos del catálogo hacen única alguna columna (tabla Norvane_CalidadHueco)"},
      {"type_not_null_without_default", R"([[{"pk": 1, "fields": {"nombre": "a"}}], {"nombre": "TEXT NOT NULL"}])",
       "El tipo del campo «nombre» del catálogo exige un valor a su columna sin darle ninguno (tabla "
       "Norvane_CalidadHueco)"},
      {"type_default_the_time", R"([[{"pk": 1, "fields": {"nombre": "a"}}], {"nombre": "TEXT DEFAULT CURRENT_TIME"}])",
       "El tipo del campo «nombre» del catálogo da a su columna el momento de la escritura (tabla "
       "Norvane_CalidadHueco)"},
      // What the program's other readers of outside JSON refuse, refused before any other fault:
      // an integer past the signed 64 bits (of the fast parser's unsigned kind, past 64 bits, below
      // them) and nesting past 1000 levels, the answer's own list the first.
      {"integer_past_the_signed_64_bits",
       R"([[{"pk": 1, "fields": {"nombre": "a", "orden": 9223372036854775808}}], {"nombre": "TEXT", "orden": "TEXT"}])",
       excesoDe("tiene el número entero 9223372036854775808, que no cabe en 64 bits")},
      {"integer_past_64_bits",
       R"([[{"pk": 1, "fields": {"nombre": "a", "orden": 12345678901234567890123}}], {"nombre": "TEXT", "orden": "TEXT"}])",
       excesoDe("tiene el número entero 12345678901234567890123, que no cabe en 64 bits")},
      {"integer_below_64_bits",
       R"([[{"pk": 1, "fields": {"nombre": "a", "orden": -9223372036854775809}}], {"nombre": "TEXT", "orden": "TEXT"}])",
       excesoDe("tiene el número entero -9223372036854775809, que no cabe en 64 bits")},
      {"pk_past_the_signed_64_bits", R"([[{"pk": 18446744073709551615, "fields": {"nombre": "a"}}], {"nombre": "TEXT"}])",
       excesoDe("tiene el número entero 18446744073709551615, que no cabe en 64 bits")},
      {"a_damaged_text_with_a_long_integer", R"([[{"pk": 1, "fields": {"nombre": 99999999999999999999}}], tru])",
       excesoDe("tiene el número entero 99999999999999999999, que no cabe en 64 bits")},
      {"nested_1001_levels", respuestaCon(std::string(1000, '[') + std::string(1000, ']')),
       excesoDe("anida listas y objetos a más de 1000 niveles")},
      {"nested_1025_levels", respuestaCon(std::string(1024, '[') + std::string(1024, ']')),
       excesoDe("anida listas y objetos a más de 1000 niveles")},
  };
  const std::string antes = catalogtest::bytesDe(base.ruta());
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.cuerpo);
    servidor.cuerpos = {{"descargaCalidadHueco", c.cuerpo}};
    const std::size_t avisosAntes = captura.lineas().size();
    EXPECT_EQ(actualizaBaseDeDatosTarvo(entorno()), std::string(kErrorBD));
    EXPECT_EQ(excepcionUnica(captura, avisosAntes), "Exception: " + c.causa);
    ASSERT_EQ(catalogtest::bytesDe(base.ruta()), antes);
  }
}

TEST_F(Descarga, AnAnswerIsReadWhateverTheOrderOfItsKeys) {
  // Keys in any order, repeated keys (the last value counts, in the place of the first), records
  // of different field orders, the largest signed 64-bit integer, escapes, extra answer elements.
  servidor.cuerpos["descargaCalidadHueco"] = R"json([
    [{"model": {"app": "x", "n": [1, {"a": null}]}, "pk": "viejo",
      "fields": {"proveedor": 7, "nombre": "uno", "orden": -3, "nombre": "Calidad \u00f3", "calidad": "", "permeabilidad": 1}, "pk": 1},
     {"pk": 2, "fields": {"orden": 9223372036854775807, "nombre": "dos", "proveedor": 7, "calidad": "", "permeabilidad": 1}},
     {"pk": 3, "fields": {"proveedor": 7, "nombre": "tres", "orden": 2.5e-3}, "fields": {"proveedor": 7, "nombre": "tres", "orden": 0.5, "calidad": "", "permeabilidad": 1}}],
    {"proveedor": "INTEGER", "nombre": "VARCHAR2(1000)", "orden": "INTEGER", "orden": "VARCHAR2(1000)", "calidad": "VARCHAR2(1000)", "permeabilidad": "INTEGER"},
    {"extra": [1, 2]}])json";
  ASSERT_EQ(actualizaBaseDeDatosTarvo(entorno()), std::nullopt);
  const auto filas = base.consultaDatosTabla({.nombreTabla = "Norvane_CalidadHueco"});
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(core::encodeCp1252(filas[0].at("nombre").text()), "Calidad \xF3");
  EXPECT_EQ(filas[0].at("orden"), core::Value("-3"));
  EXPECT_EQ(filas[1].at("nombre"), core::Value("dos"));
  EXPECT_EQ(filas[1].at("orden"), core::Value("9223372036854775807"));
  EXPECT_EQ(filas[2].at("orden"), core::Value("0.5"));
  for (const FilaCatalogo& f : filas) EXPECT_EQ(f.at("proveedor"), core::Value(7));
}

// Texts read as JSON reads them whatever their form, within the program's rule for outside JSON: a
// leading byte-order mark, the 64-bit integers at either end, a real past them, nesting 1000 levels
// deep (the answer's own list the first) in an element after the second, with the mark too (which
// the fast parser refuses), a negative zero of either kind.
TEST_F(Descarga, AnswersOfEveryFormJsonTakesAreRead) {
  const auto respuesta = [](const std::string& orden, const std::string& extra) {
    return R"j([[{"pk": 1, "fields": {"proveedor": 7, "nombre": "uno", "orden": )j" + orden +
           R"j(, "calidad": "", "permeabilidad": 1}}], {"proveedor": "INTEGER", "nombre": "VARCHAR2(1000)", )j"
           R"j("orden": "VARCHAR2(1000)", "calidad": "VARCHAR2(1000)", "permeabilidad": "INTEGER"})j" +
           extra + "]";
  };
  const std::string hondo = std::string(999, '[') + std::string(999, ']');
  const struct {
    const char* name;
    std::string cuerpo;
    const char* orden;  // as stored
  } casos[] = {
      {"byte_order_mark", "\xEF\xBB\xBF" + respuesta("12", ""), "12"},
      {"largest_64_bit_integer", respuesta("9223372036854775807", ""), "9223372036854775807"},
      {"smallest_64_bit_integer", respuesta("-9223372036854775808", ""), "-9223372036854775808"},
      {"real_past_64_bits", respuesta("18446744073709551616.0", ""), "1.84467440737e+19"},
      {"deep_extra_element", respuesta("12", ", " + hondo), "12"},
      {"deep_extra_element_after_a_mark", "\xEF\xBB\xBF" + respuesta("12", ", " + hondo), "12"},
      {"negative_integer_zero", respuesta("-0", ""), "0"},
      {"negative_real_zero", respuesta("-0.0", ""), "-0.0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    servidor.cuerpos["descargaCalidadHueco"] = c.cuerpo;
    ASSERT_EQ(actualizaBaseDeDatosTarvo(entorno()), std::nullopt);
    const auto filas = base.consultaDatosTabla({.nombreTabla = "Norvane_CalidadHueco"});
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].at("nombre"), core::Value("uno"));
    EXPECT_EQ(filas[0].at("orden"), core::Value(c.orden));
  }
}

TEST_F(Descarga, OneRequestAddressAndAnswer) {
  servidor.respuestas[""] = Json::array({1, 2, 3});
  servidor.respuestas["descargaVidrios"] = Json::object({{"a", 1}});
  servidor.fallos["descargaMarcos"] = Fallo::NoJson;
  // Both defaults: the empty function gives two slashes before the maker word.
  EXPECT_EQ(descargaDatosDelServidor(servidor.server(), "", "Norvane"), Json::array({1, 2, 3}));
  // Any JSON comes back as it is; a body that is not JSON as an empty array.
  EXPECT_EQ(descargaDatosDelServidor(servidor.server(), "descargaVidrios", "Norvane"), Json::object({{"a", 1}}));
  EXPECT_EQ(descargaDatosDelServidor(servidor.server(), "descargaMarcos", "Norvane"), Json::array());
  EXPECT_THROW(descargaDatosDelServidor(servidor.server(), "noExiste", "Norvane"), core::NetworkError);
  EXPECT_EQ(
      servidor.peticiones(),
      (std::vector<std::string>{"/libreriasNorvane//Norvane", "/libreriasNorvane/descargaVidrios/Norvane",
                                "/libreriasNorvane/descargaMarcos/Norvane", "/libreriasNorvane/noExiste/Norvane"}));
}

TEST_F(Descarga, PlainHttpIsLoggedAndOtherSchemesRefused) {
  avisarEsquema("https://127.0.0.1:8080/libreriasNorvane");
  EXPECT_TRUE(captura.lineas().empty());
  avisarEsquema("http://127.0.0.1:8080/libreriasNorvane");
  ASSERT_EQ(captura.lineas().size(), 1u);
  EXPECT_NE(captura.lineas()[0].find("sin cifrar"), std::string::npos);
  EXPECT_THROW(avisarEsquema("ftp://127.0.0.1:8080/"), core::InternalError);
  EXPECT_THROW(descargaDatosDelServidor("file:///etc", "x", "Norvane"), core::InternalError);
}

}  // namespace
}  // namespace catalog
