// Tests for the catalogue reader's glazing readers on the sample catalogue built from its SQL
// script: glass order, rules per program, frame solution lists, language and prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "addon/estado.hpp"
#include "captura_registro.hpp"
#include "catalog/lector.hpp"
#include "core/errors.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/paginas_fabricante.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace catalog {
namespace {

using core::Value;

// Checks what the catalogue reader returns for glasses, frames, selection rules, opening qualities
// and glazing prices, using a sample database built anew for each test. Tests change tables
// through sql, and those that look at a glass's icons or rules call cargaPrevios next, because
// glasses point to the records already held in estado. The glass reader is then called per
// program, and results are checked by position, which rests on the fixed reading order: solar
// factor for glasses, id for the rest. The supplier is taken from estado and not from the reader's
// arguments, so changing it there changes what is read.
class LectorHuecosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql");
    estado.idProveedor = 7;
  }
  void sql(const std::string& texto) { tarvo::ejecutarScriptSql(base.ruta(), texto); }
  // What the glass reader looks up: icons and both rule lists.
  void cargaPrevios() {
    estado.listadoIconos = lector.catalogreaderIconos();
    estado.listadoCaracteristicasSeleccionVidriosResidencial =
        lector.catalogreaderCaracteristicasSeleccionVidriosResidencial();
    estado.listadoCaracteristicasSeleccionVidriosTerciario =
        lector.catalogreaderCaracteristicasSeleccionVidriosTerciario();
  }

  // Members are built in this order and destroyed in reverse, so the folder outlives the base that
  // lies in it, and the base outlives the reader that uses it.
  modeltest::CarpetaTemporal carpeta;
  BaseCatalogo base{carpeta.ruta()};
  LectorCatalogo lector{base, "es"};
  addon::EstadoComplemento estado;
  addon::EstadoInstalado instalado{estado};
};

// Reduces a list of record pointers to their ids so that order and membership can be checked in
// one comparison. It dereferences each entry, so the list must hold no null.
template <class Lista>
std::vector<std::int64_t> ids(const Lista& lista) {
  std::vector<std::int64_t> r;
  for (const auto& p : lista) r.push_back(p->id.asInt());
  return r;
}

TEST_F(LectorHuecosTest, GlassesComeInAscendingSolarFactorThenId) {
  cargaPrevios();
  // The sample: FS 0.6, 0.35, 0.5, 0.7, 0.45.
  EXPECT_EQ(ids(lector.catalogreaderVidrios("Residencial")), (std::vector<std::int64_t>{2, 5, 3, 1, 4}));
  // Glasses 4 and 7 tie at 0.35, so the id decides between them, and 1 follows with 0.60. Glass 2
  // has the lowest factor, 0.1, and would come first if the other supplier's rows were not left
  // out.
  sql("DELETE FROM Norvane_Vidrio;"
      "INSERT INTO Norvane_Vidrio (ID, proveedor, nombre, U, FS) VALUES (1, 7, 'a', 1, 0.60), (7, 7, 'b', 1, 0.35),"
      " (4, 7, 'c', 1, 0.35), (2, 8, 'otro', 1, 0.1);");
  EXPECT_EQ(ids(lector.catalogreaderVidrios("Residencial")), (std::vector<std::int64_t>{4, 7, 1}));
  EXPECT_EQ(ids(lector.catalogreaderVidrios("Terciario")), (std::vector<std::int64_t>{4, 7, 1}));
}

TEST_F(LectorHuecosTest, FramesRulesQualitiesAndPricesComeInAscendingId) {
  // Each table gets a high id before a low one, so insertion order would fail the checks. Where
  // the low id is 0 the row must still be read: 0 is an ordinary id, not a missing one. The rows
  // of supplier 8, frame 4 and price 16, must not appear.
  sql("INSERT INTO Norvane_Marco (ID, proveedor, nombre, U, porcentaje, solucion) VALUES (9, 7, 'n', 1, 20, '[3]'),"
      " (5, 7, 'c', 1, 20, '[3]'), (4, 8, 'otro', 1, 20, '[3]');"
      "INSERT INTO Norvane_CalidadHueco VALUES (9, 7, 'Clase 9', '', 1.0), (0, 7, 'Clase 0', '', 50.0);"
      "INSERT INTO Norvane_Relacion_PrecioVidrioMarco VALUES (19, 7, 3, 2, 1.0), (0, 7, 3, 1, 1.0), (16, 8, 1, 1, 1.0);"
      "INSERT INTO Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial (ID, proveedor, vidrio, superficieMin,"
      " superficieMax) VALUES (19, 7, 1, 0, 1), (0, 7, 1, 0, 1);"
      "INSERT INTO Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario (ID, proveedor, vidrio, porcentajeMin,"
      " porcentajeMax) VALUES (19, 7, 1, 0, 1), (0, 7, 1, 0, 1);");
  EXPECT_EQ(ids(lector.catalogreaderMarcos()), (std::vector<std::int64_t>{1, 2, 5, 9}));
  EXPECT_EQ(ids(lector.catalogreaderCaracteristicasSeleccionVidriosResidencial()),
            (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19}));
  EXPECT_EQ(ids(lector.catalogreaderCaracteristicasSeleccionVidriosTerciario()),
            (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 19}));
  std::vector<std::string> calidades;
  for (const auto& c : lector.catalogreaderCalidadHuecos()) calidades.push_back(c->nombre);
  EXPECT_EQ(calidades, (std::vector<std::string>{"Clase 0", "Clase 2", "Clase 3", "Clase 4", "Clase 9"}));
  std::vector<double> costes;
  for (const auto& p : lector.leerPreciosSolucionHueco()) costes.push_back(p->costeUnitario);
  // Prices are recognised by their cost: 1.0 at the front is price 0, 1.0 at the end is price 19,
  // and the nine sample prices lie between. Price 16 also costs 1.0, so its presence would show as
  // a twelfth entry.
  EXPECT_EQ(costes, (std::vector<double>{1.0, 310.0, 360.0, 340.0, 390.0, 420.0, 280.0, 330.0, 350.0, 400.0, 1.0}));
}

TEST_F(LectorHuecosTest, EachProgramAttachesItsOwnSharedRulesToEveryGlass) {
  // A rule of another supplier names glass 1: it is in no shared list, so it is not attached.
  sql("INSERT INTO Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial VALUES"
      " (20, 8, 1, 'D3', 'Este', 0.0, 1.0, 'False');"
      "INSERT INTO Norvane_Vidrio (ID, proveedor, nombre, U, FS) VALUES (9, 7, 'sin reglas', 1, 0.9);");
  cargaPrevios();
  const auto& res = estado.listadoCaracteristicasSeleccionVidriosResidencial;
  const auto& ter = estado.listadoCaracteristicasSeleccionVidriosTerciario;
  // The lists hold the sample's rules alone, in ascending id from 1, so rule n sits at index n -
  // 1. Rule 20 of supplier 8 is missing, which is why the count stays at 10.
  ASSERT_EQ(res.size(), 10u);
  ASSERT_EQ(ter.size(), 5u);

  const auto residenciales = lector.catalogreaderVidrios("Residencial");
  const auto terciarios = lector.catalogreaderVidrios("Terciario");
  const auto otro = lector.catalogreaderVidrios();  // any text but "Residencial" is tertiary
  ASSERT_EQ(ids(residenciales), (std::vector<std::int64_t>{2, 5, 3, 1, 4, 9}));
  ASSERT_EQ(ids(terciarios), ids(residenciales));
  // In the sample, glass n owns residential rules 2n - 1 and 2n and tertiary rule n. Glass 3
  // therefore expects res[4] and res[5], and ter[2]. The position is the place in solar factor
  // order, not the glass id: glass 3 is at 2, and glass 9, with 0.9, comes last.
  const struct {
    std::size_t posicion;
    std::vector<addon::ReglaVidrioPtr> residencial;
    std::vector<addon::ReglaVidrioPtr> terciario;
  } casos[] = {
      {0, {res[2], res[3]}, {ter[1]}},  // glass 2
      {1, {res[8], res[9]}, {ter[4]}},  // glass 5
      {2, {res[4], res[5]}, {ter[2]}},  // glass 3
      {3, {res[0], res[1]}, {ter[0]}},  // glass 1, without the other supplier's rule
      {4, {res[6], res[7]}, {ter[3]}},  // glass 4
      {5, {}, {}},                      // glass 9: no rules, still offered to both readings
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.posicion);
    // The shared records themselves.
    EXPECT_EQ(residenciales[c.posicion]->listadoSeleccionSegunCaracteristicas, c.residencial);
    EXPECT_EQ(terciarios[c.posicion]->listadoSeleccionSegunCaracteristicas, c.terciario);
    EXPECT_EQ(otro[c.posicion]->listadoSeleccionSegunCaracteristicas, c.terciario);
  }
  // Each reading makes its own glass records.
  EXPECT_NE(residenciales[0], terciarios[0]);
}

TEST_F(LectorHuecosTest, TheSampleGlassAndItsRulesAreReadWhole) {
  cargaPrevios();
  // Index 4 is rule 5, as the list starts at id 1.
  const auto& r = *estado.listadoCaracteristicasSeleccionVidriosResidencial[4];
  EXPECT_EQ(r.id, Value(5));
  EXPECT_EQ(r.zonaClimatica, Value("D3"));
  EXPECT_EQ(r.orientacion, Value("Norte"));
  EXPECT_DOUBLE_EQ(r.superficieMinima, 0.0);
  EXPECT_DOUBLE_EQ(r.superficieMaxima, 1000.0);
  EXPECT_EQ(r.esPremium, Value(true));  // stored as the text "True"
  // The kind is checked as well as the value: the reader has to turn the stored text into a real
  // boolean.
  EXPECT_TRUE(r.esPremium.isBool());
  const auto& t = *estado.listadoCaracteristicasSeleccionVidriosTerciario[1];
  EXPECT_DOUBLE_EQ(t.porcentajeMinimo, 30.0);
  EXPECT_DOUBLE_EQ(t.porcentajeMaximo, 100.0);
  EXPECT_EQ(t.orientacion, Value("Sur"));
  EXPECT_EQ(t.esPremium, Value(false));

  const auto vidrios = lector.catalogreaderVidrios("Residencial");
  // Glass 2 comes first because its solar factor, 0.35, is the lowest of the sample.
  const addon::ProductoVidrio& v = *vidrios[0];
  EXPECT_EQ(v.nombre, "Control solar");
  EXPECT_EQ(v.nombreCompleto, "Doble acristalamiento de control solar 6/16/4");
  EXPECT_EQ(v.memoria, "Vidrio doble con capa de control solar.");
  EXPECT_EQ(v.aspecto, "Reflectante");
  EXPECT_EQ(v.url, modeltest::paginaDelFabricante("/vidrio-cs/"));
  EXPECT_DOUBLE_EQ(v.U, 1.0);
  EXPECT_DOUBLE_EQ(v.FS, 0.35);
  EXPECT_EQ(v.imagen, "vidrio_cs.png");
  EXPECT_EQ(v.id, Value(2));
  // Its icon rows name icons 4 then 1: the shared icon records in that order.
  EXPECT_EQ(v.iconos[0], estado.listadoIconos[3]);
  EXPECT_EQ(v.iconos[1], estado.listadoIconos[0]);
  // Slots beyond the glass's icon rows stay null, so whoever reads them must test for it.
  EXPECT_EQ(v.iconos[2], nullptr);
}

// The sample's glasses as the glazing panel shows them: U and g in the "%s" text of what their REAL
// cells hold (glass 4's U, written 1, is held as 1.0), the aspect as stored (empty or accented), and
// the icons and rules of each.
TEST_F(LectorHuecosTest, TheSampleGlassesShowTheirNumbersAsTheirRealCellsHoldThem) {
  cargaPrevios();
  // Rows are in the order the reader returns, by rising solar factor, because the loop pairs them
  // by index.
  const struct {
    std::int64_t id;
    const char* nombre;
    const char* aspecto;
    const char* U;
    const char* FS;
    std::vector<std::int64_t> iconos;  // 0 for an empty slot
    std::size_t residenciales, terciarias;
  } casos[] = {
      {2, "Control solar", "Reflectante", "1.0", "0.35", {4, 1, 0}, 2, 1},
      {5, "Mate al ácido", "Ácido", "1.4", "0.45", {1, 4, 0}, 2, 1},
      {3, "Triple", "Neutro", "0.7", "0.5", {1, 2, 0}, 2, 1},
      {1, "Doble bajo emisivo", "Neutro", "1.1", "0.6", {1, 0, 0}, 2, 1},
      {4, "Doble incoloro", "", "1.0", "0.7", {1, 0, 0}, 2, 1},
  };
  const auto vidrios = lector.catalogreaderVidrios("Residencial");
  const auto terciarios = lector.catalogreaderVidrios("Terciario");
  ASSERT_EQ(vidrios.size(), std::size(casos));
  for (std::size_t i = 0; i < vidrios.size(); ++i) {
    const auto& c = casos[i];
    const addon::ProductoVidrio& v = *vidrios[i];
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(v.id, Value(c.id));
    EXPECT_EQ(v.nombre, c.nombre);
    EXPECT_EQ(v.aspecto, c.aspecto);
    EXPECT_EQ(v.U.texto(), c.U);
    EXPECT_EQ(v.FS.texto(), c.FS);
    // Guards the difference the text shows: a number held as whole would print as 1 instead of
    // 1.0.
    EXPECT_FALSE(v.U.esEntero());
    std::vector<std::int64_t> iconos;
    // Empty slots are turned into 0 so that a gap keeps its place in the comparison. The first
    // three slots are looked at, as many as the expected list has.
    for (std::size_t k = 0; k < c.iconos.size(); ++k) iconos.push_back(v.iconos[k] ? v.iconos[k]->id.asInt() : 0);
    EXPECT_EQ(iconos, c.iconos);
    EXPECT_EQ(v.listadoSeleccionSegunCaracteristicas.size(), c.residenciales);
    // Indexing the tertiary list with the same i works because both readings sort the same glasses
    // the same way.
    EXPECT_EQ(terciarios.at(i)->listadoSeleccionSegunCaracteristicas.size(), c.terciarias);
  }
}

// Icon 99 is in no list and takes no place, which leaves 1, 1, 2. The repeated 1 goes to the slot
// of its first occurrence, slot 0, so slot 1 stays empty; icon 2 is third and lands in slot 2. A
// gap can therefore come before a filled slot.
TEST_F(LectorHuecosTest, AGlassFillsItsIconSlotsByFirstOccurrence) {
  // The sample's own rows for glass 2 go first, or icons 4 and 1 would occupy the leading slots.
  sql("DELETE FROM Norvane_Relacion_IconoVidrio WHERE vidrio = 2;"
      "INSERT INTO Norvane_Relacion_IconoVidrio (vidrio, icono) VALUES (2, 1), (2, 1), (2, 99), (2, 2);");
  cargaPrevios();
  const auto v = lector.catalogreaderVidrios("Residencial").at(0);
  EXPECT_EQ(v->iconos[0], estado.listadoIconos[0]);
  EXPECT_EQ(v->iconos[1], nullptr);
  EXPECT_EQ(v->iconos[2], estado.listadoIconos[1]);
  EXPECT_EQ(v->iconos[3], nullptr);
}

// Brackets are optional, blanks around numbers are ignored and a sign is accepted: "[-2,+4]" gives
// -2 and 4. A text with no number in it, or NULL, gives an empty list and one log line instead of
// an error.
TEST_F(LectorHuecosTest, AFramesSolutionTextIsAListOfWholeNumbers) {
  const struct {
    const char* name;
    const char* texto;
    std::vector<Value> soluciones;
    bool registrado;  // the frame in no solution is logged
  } casos[] = {
      {"list", "[1,2,3]", {1, 2, 3}, false},
      {"blanks", "[ 7 ]", {7}, false},
      {"blank_after_comma", "[3, 12]", {3, 12}, false},
      {"bare_number", "5", {5}, false},
      {"signed", "[-2,+4]", {-2, 4}, false},
      // A frame in no solution is kept with an empty list: the load goes on.
      {"empty_list", "[]", {}, true},
      {"empty_text", "", {}, true},
      {"blank_list", "[ ]", {}, true},
      {"null", nullptr, {}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // A new capture per case starts with no lines, so the count below belongs to this case alone.
    // It must exist before the frames are read.
    catalogtest::CapturaRegistro captura;
    // NULL needs its own statement: a null pointer cannot be joined to a string, and quoting it
    // would store a text.
    sql(c.texto ? std::string("UPDATE Norvane_Marco SET solucion = '") + c.texto + "' WHERE ID = 2;"
                : std::string("UPDATE Norvane_Marco SET solucion = NULL WHERE ID = 2;"));
    const auto marcos = lector.catalogreaderMarcos();
    ASSERT_EQ(marcos.size(), 2u);
    EXPECT_EQ(marcos[1]->soluciones, c.soluciones);
    if (c.registrado) {
      // One line for the whole reading: frame 1 has solutions and logs nothing. The message quotes
      // the text as stored, blanks included, and shows NULL as an empty text, so both of those
      // cases log the same line.
      ASSERT_EQ(captura.lineas().size(), 1u);
      EXPECT_EQ(captura.lineas()[0],
                std::string("El marco 2 del catálogo no figura en ninguna solución (su «solucion» es «") +
                    (c.texto ? c.texto : "") + "»)");
    } else {
      EXPECT_TRUE(captura.lineas().empty());
    }
  }
}

// The glazing panel shows a glass's U and g as the catalogue holds them: 1 and 1.0 apart.
TEST_F(LectorHuecosTest, GlassAndFrameNumbersKeepTheKindTheirCellHoldsAndAFrameMayLackItsShare) {
  cargaPrevios();
  // Columns without a declared type keep what is stored; a REAL column holds 2 as 2.0.
  sql("DROP TABLE Norvane_Vidrio;"
      "CREATE TABLE Norvane_Vidrio (ID INTEGER PRIMARY KEY, proveedor INTEGER, nombre TEXT, nombreCatalan TEXT,"
      " nombreCompleto TEXT, nombreCompletoCatalan TEXT, descripcion TEXT, descripcionCatalan TEXT, aspecto TEXT,"
      " aspectoCatalan TEXT, url TEXT, U, FS, imagen TEXT);"
      "INSERT INTO Norvane_Vidrio (ID, proveedor, nombre, U, FS)"
      " VALUES (1, 7, 'entero', 1, 0.5), (2, 7, 'real', 1.0, 1);"
      "UPDATE Norvane_Marco SET U = 2, porcentaje = NULL WHERE ID = 2;");
  const auto vidrios = lector.catalogreaderVidrios("Residencial");
  ASSERT_EQ(vidrios.size(), 2u);
  // The glass is picked by name, so this test does not depend on the reading order that others
  // check.
  const addon::ProductoVidrio& entero = vidrios[0]->nombre == "entero" ? *vidrios[0] : *vidrios[1];
  const addon::ProductoVidrio& real = vidrios[0]->nombre == "entero" ? *vidrios[1] : *vidrios[0];
  EXPECT_EQ(entero.U.texto(), "1");
  EXPECT_EQ(entero.FS.texto(), "0.5");
  EXPECT_EQ(real.U.texto(), "1.0");
  EXPECT_EQ(real.FS.texto(), "1");
  EXPECT_EQ(entero.atributo("U"), Value(1));
  // Reading the number by attribute name must keep the kind too: a whole 1 and a real 1.0 stay
  // distinguishable.
  EXPECT_TRUE(entero.atributo("U").isInt());
  EXPECT_TRUE(real.atributo("U").isReal());

  const auto marcos = lector.catalogreaderMarcos();
  const auto sinPorcentaje =
      std::find_if(marcos.begin(), marcos.end(), [](const auto& m) { return m->id == Value(2); });
  // Asserted because the iterator is dereferenced next; going on with end() would be undefined.
  ASSERT_NE(sinPorcentaje, marcos.end());
  // A NULL share is kept as absent, not as 0, and comes out as a null Value by attribute name. The
  // U of the same frame was written as 2 into a REAL column and so reads 2.0.
  EXPECT_EQ((*sinPorcentaje)->porcentaje, std::nullopt);
  EXPECT_EQ((*sinPorcentaje)->U.texto(), "2.0");
  EXPECT_TRUE((*sinPorcentaje)->atributo("porcentaje").isNull());
}

// Unlike an empty list, which is tolerated, a bad piece ends the reading with a FileError: "[]" is
// accepted, but "[1,]" has an empty piece after the comma and is refused, and so is "[1.5]". One
// bad frame stops the whole list, frame 1 included.
TEST_F(LectorHuecosTest, AFramesSolutionTextWithAPieceThatIsNoWholeNumberStopsTheReader) {
  const struct {
    const char* name;
    const char* sql;
    const char* mensaje;
  } casos[] = {
      {"empty_piece", "UPDATE Norvane_Marco SET solucion = '[1,,2]' WHERE ID = 2;",
       "La lista de soluciones «[1,,2]» del marco 2 de la tabla «Norvane_Marco» del catálogo no es una lista de "
       "números"},
      {"trailing_comma", "UPDATE Norvane_Marco SET solucion = '[1,]' WHERE ID = 2;",
       "La lista de soluciones «[1,]» del marco 2"},
      {"decimal", "UPDATE Norvane_Marco SET solucion = '[1.5]' WHERE ID = 2;",
       "La lista de soluciones «[1.5]» del marco 2"},
      {"word", "UPDATE Norvane_Marco SET solucion = '[a]' WHERE ID = 2;", "La lista de soluciones «[a]» del marco 2"},
      {"not_a_text", "UPDATE Norvane_Marco SET solucion = X'34' WHERE ID = 2;",
       "La columna «solucion» de la tabla «Norvane_Marco» del catálogo no guarda un texto"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // The database file is deleted and SetUp is called by hand to build it again, so each case
    // starts from the sample with one altered cell.
    std::filesystem::remove(base.ruta());
    SetUp();
    sql(c.sql);
    try {
      lector.catalogreaderMarcos();
      // Reached when nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "the frames were read";
    } catch (const core::FileError& e) {
      // Compared as a prefix: the first case spells out the long wording and the others stop after
      // naming the frame.
      EXPECT_TRUE(std::string(e.what()).starts_with(c.mensaje)) << e.what();
    }
  }
}

TEST_F(LectorHuecosTest, TheSampleFramesQualitiesAndPricesAreReadWhole) {
  const auto marcos = lector.catalogreaderMarcos();
  ASSERT_EQ(marcos.size(), 2u);
  const addon::ProductoMarco& m = *marcos[0];
  EXPECT_EQ(m.nombre, "PVC 5 cámaras");
  EXPECT_EQ(m.memoria, "Perfil de PVC de cinco cámaras.");
  EXPECT_EQ(m.url, modeltest::paginaDelFabricante("/marco-pvc/"));
  EXPECT_DOUBLE_EQ(m.U, 1.3);
  // The share is optional, so this also fails if the value is absent.
  EXPECT_EQ(m.porcentaje, 25.0);
  EXPECT_EQ(m.imagen, "marco_pvc.png");
  EXPECT_EQ(m.soluciones, (std::vector<Value>{3, 4}));
  EXPECT_EQ(m.id, Value(1));
  for (const auto& i : m.iconos) EXPECT_EQ(i, nullptr);  // frames get no icons

  const auto calidades = lector.catalogreaderCalidadHuecos();
  ASSERT_EQ(calidades.size(), 3u);
  EXPECT_EQ(calidades[2]->nombre, "Clase 4");
  EXPECT_DOUBLE_EQ(calidades[2]->permeabilidad, 3.0);

  const auto precios = lector.leerPreciosSolucionHueco();
  ASSERT_EQ(precios.size(), 9u);
  // Index 3 is the fourth price by id, the one that costs 390.0.
  EXPECT_EQ(precios[3]->idVidrio, Value(2));
  EXPECT_EQ(precios[3]->idMarco, Value(2));
  EXPECT_DOUBLE_EQ(precios[3]->costeUnitario, 390.0);
}

// The code is matched exactly: "CA" and an empty code read the Spanish columns like "es" does.
// Names, long names, descriptions and aspects have a Catalan twin, while address, image and
// numbers are the same in both languages.
TEST_F(LectorHuecosTest, OnlyTheLanguageCodeCaReadsTheCatalanTwins) {
  const struct {
    const char* idioma;
    bool catalan;
  } casos[] = {{"ca", true}, {"es", false}, {"CA", false}, {"", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    // A second reader on the same base as the fixture's. The language is given at construction, so
    // each case needs its own. Icons and rules are not loaded, as the texts do not depend on them.
    const LectorCatalogo enIdioma{base, c.idioma};
    const auto vidrios = enIdioma.catalogreaderVidrios("Residencial");
    const auto v = vidrios.at(3);  // glass 1
    EXPECT_EQ(v->nombre, c.catalan ? "Doble baix emissiu" : "Doble bajo emisivo");
    EXPECT_EQ(v->nombreCompleto,
              c.catalan ? "Doble vidre baix emissiu 4/16/4" : "Doble acristalamiento bajo emisivo 4/16/4");
    EXPECT_EQ(v->memoria, c.catalan ? "Vidre doble amb capa baix emissiva i cambra d'argó."
                                    : "Vidrio doble con capa bajo emisiva y cámara de argón.");
    EXPECT_EQ(v->aspecto, c.catalan ? "Neutre" : "Neutro");
    EXPECT_EQ(v->url, modeltest::paginaDelFabricante("/vidrio-be/"));
    EXPECT_DOUBLE_EQ(v->U, 1.1);
    EXPECT_DOUBLE_EQ(v->FS, 0.6);
    EXPECT_EQ(v->imagen, "vidrio_be.png");
    // An accented aspect has its twin; an empty one stays empty.
    EXPECT_EQ(vidrios.at(1)->aspecto, c.catalan ? "Àcid" : "Ácido");
    EXPECT_EQ(vidrios.at(4)->aspecto, "");
    const auto m = enIdioma.catalogreaderMarcos().at(1);
    EXPECT_EQ(m->nombre, c.catalan ? "Alumini amb trencament" : "Aluminio con rotura");
    EXPECT_EQ(m->memoria, c.catalan ? "Perfil d'alumini amb trencament de pont tèrmic."
                                    : "Perfil de aluminio con rotura de puente térmico.");
    EXPECT_EQ(enIdioma.catalogreaderCalidadHuecos().at(0)->nombre, c.catalan ? "Classe 2" : "Clase 2");
  }
}

TEST_F(LectorHuecosTest, ASupplierWithoutRowsGetsEmptyLists) {
  // Set before any list is read, since the readers filter by the supplier found in estado at the
  // time of the call. No matching rows is a normal result here, with empty lists and no exception.
  estado.idProveedor = 8;
  cargaPrevios();
  EXPECT_TRUE(estado.listadoCaracteristicasSeleccionVidriosResidencial.empty());
  EXPECT_TRUE(estado.listadoCaracteristicasSeleccionVidriosTerciario.empty());
  EXPECT_TRUE(lector.catalogreaderVidrios("Residencial").empty());
  EXPECT_TRUE(lector.catalogreaderMarcos().empty());
  EXPECT_TRUE(lector.catalogreaderCalidadHuecos().empty());
  EXPECT_TRUE(lector.leerPreciosSolucionHueco().empty());
}

}  // namespace
}  // namespace catalog
