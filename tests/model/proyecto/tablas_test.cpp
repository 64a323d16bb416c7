// The module tables, the load time and the free functions of the building model.
#include "model/proyecto/tablas.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using namespace model;

// Each row makes a round trip: `word` looked up in `there` must give `document`, and `document`
// looked up in `back` must give `returned`. The trip may end on another word where several share
// one document word: Biocarburante goes out as Biogas and comes back as BiomasaDens.
TEST(TablasTest, DocumentWordsGoBothWays) {
  const Tablas& t = tablas();
  struct Case {
    const char* name;
    const Value& there;
    const Value& back;
    Value word;
    Value document;
    Value returned;
  } cases[] = {
      {"fuel", t.diccionarioConversionCombustibleAGbgxml, t.diccionarioConversionCombustibleATarvo, "Carbón",
       "FuelOil1", "Carbón"},
      // the three biomass fuels share one word; the last of them comes back
      {"biofuel", t.diccionarioConversionCombustibleAGbgxml, t.diccionarioConversionCombustibleATarvo, "Biocarburante",
       "Biogas", "BiomasaDens"},
      {"lamp", t.diccionarioConversionTipoLamaparaAGbxml, t.diccionarioConversionTipoLamaparaATarvo, "Inducción",
       "induction", "Inducción"},
      {"activity", t.diccionarioConversionActividadAGbxml, t.diccionarioConversionActividadATarvo,
       "Almacenes, archivos, salas técnicas y cocinas", "Warehouses, Archives, Technical Rooms, and Kitchens",
       "Almacenes, archivos, salas técnicas y cocinas"},
      {"orientation", t.diccAzimuth, t.diccOrientacion, "SO", 225, "SO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.there.dict().at(c.word), c.document);
    EXPECT_EQ(c.back.dict().at(c.document), c.returned);
  }
  // The sizes catch an entry added to or lost from a reverse table even when no row above names
  // it.
  EXPECT_EQ(t.diccionarioConversionCombustibleATarvo.dict().size(), 6u);
  EXPECT_EQ(t.diccionarioConversionTipoLamaparaATarvo.dict().size(), 9u);
  EXPECT_EQ(t.diccOrientacion.dict().size(), 8u);
  // The azimuth is matched exactly, without rounding to a neighbour: 225 gives SO, while 200 finds
  // nothing and yields a null pointer.
  EXPECT_EQ(t.diccOrientacion.dict().find(200), nullptr);  // only the eight whole azimuths
  EXPECT_EQ(t.diccionarioConversionTipoEdificio.dict().at("Vivienda Individual"), Value("Unknown"));
  EXPECT_EQ(t.diccionarioConversionTipoEdificio.dict().at("Local"), Value("Unknown"));
  EXPECT_EQ(t.diccionarioTipoEquipo.dict().at("mixto3"), Value("Equipo mixto de calefacción, refrigeración y ACS"));
  EXPECT_TRUE(t.ponCoordenadasAleatorias);
}

TEST(TablasTest, LoadTimeIsIsoInMadrid) {
  const std::string& ahora = tablas().ahora;
  // The fraction of a second may be absent, but when present it has six digits. The offset must be
  // +01:00 or +02:00, Madrid's winter and summer time.
  EXPECT_TRUE(std::regex_match(ahora, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{6})?\+0[12]:00)"))) << ahora;
  EXPECT_EQ(tablas().ahora, ahora);  // taken once
}

using TablasModelTest = ModelTest;

TEST_F(TablasModelTest, EveryBuildingTypeHasADocumentWord) {
  const orm::Resolved& tipoEdificio = orm::info<Proyecto>().resolve(Proyecto::tipoEdificio);
  // The types come from the field's own choices, so a building type added there without an entry
  // in the table fails here.
  for (const Value& tipo : tipoEdificio.member->field->choices().items())
    EXPECT_TRUE(tablas().diccionarioConversionTipoEdificio.dict().contains(tipo)) << tipo;
}

TEST(FuncionesTest, WordsForTheDocuments) {
  // A piece of the class name decides the word, wherever it stands: Defecto gives Default,
  // Estimado gives Estimated, and a name with neither gives Known.
  EXPECT_EQ(tipoFormateado("FachadaExteriorDefecto"), "Default");
  EXPECT_EQ(tipoFormateado("CalderaEstimadoPorCurva"), "Estimated");
  EXPECT_EQ(tipoFormateado("HuecoEstimada"), "Known");  // only the masculine form counts
  EXPECT_EQ(getLoopType("ACS"), "DomesticHotWater");
  EXPECT_EQ(getLoopType("calefaccion"), "HotWater");
  EXPECT_EQ(getLoopType("mixto2"), "CoolWater");
  EXPECT_EQ(getTipoHueco("HuecoEstimado"), "EstimatedWindow");
  // Here, unlike in tipoFormateado, the feminine ending counts as estimated.
  EXPECT_EQ(getTipoHueco("PuertaEstimada"), "EstimatedDoor");
  EXPECT_EQ(getTipoHueco("HuecoConocido"), "Window");
}

TEST(FuncionesTest, HostTextsAndNumbers) {
  // Byte 0xf3 is ó in cp1252, while 0x81 is undefined there and is dropped without an error. A
  // value that is not text, like the 3 below, comes back unchanged.
  EXPECT_EQ(convierteAUnicode(Value::bytes("Le\xf3n\x81")), Value("León"));
  EXPECT_EQ(convierteAUnicode(3), Value(3));
  struct Case {
    const char* text;
    Value expected;
  } cases[] = {{"1,5", 1.5}, {" 2.25 ", 2.25}, {"3", 3.0}, {"", ""}, {"abc", ""}, {"1,2,3", ""}};
  // A comma is taken as the decimal point and outer blanks are ignored. Text that still is no
  // number gives an empty text instead of an exception, as with 1,2,3, which has two separators.
  for (const auto& c : cases) EXPECT_EQ(procesadoValoresFlotantes(c.text), c.expected) << c.text;
  // The kind is checked apart from the amount: whole-number text must still give a real.
  EXPECT_TRUE(procesadoValoresFlotantes("3").isReal());
}

// The host's float() as the readers of host data use it.
TEST(FuncionesTest, HostNumbersAndWhatIsNoNumber) {
  EXPECT_EQ(flotante(Value::bytes(" 2.5 ")), 2.5);
  EXPECT_EQ(flotante(3), 3.0);
  struct Case {
    const char* name;
    Value value;
    // The kind tells whose data is wrong: text that gives no finite number is UserData, while an
    // absent value or one of another type is File.
    core::ErrorKind kind;
    const char* message;
  } cases[] = {
      // a decimal comma is not the host's
      {"comma", "13,5", core::ErrorKind::UserData, "El texto «13,5» no es un número"},
      // no quantity is ever non-finite, though the host's float() reads these
      {"nan", "nan", core::ErrorKind::UserData, "El texto «nan» no es un número"},
      {"infinity", Value::bytes(" -Infinity "), core::ErrorKind::UserData, "El texto « -Infinity » no es un número"},
      {"beyond the reals", "1e999", core::ErrorKind::UserData, "El texto «1e999» no es un número"},
      {"none", Value(), core::ErrorKind::File, "Falta un número en los datos de Tarvo"},
      {"list", Value::makeList({1}), core::ErrorKind::File, "Se esperaba un número en los datos de Tarvo y hay [1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      flotante(c.value);
      ADD_FAILURE() << "read as a number";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(FuncionesTest, ImageBase64) {
  auto path = std::filesystem::temp_directory_path() / "nv-base64-test.bin";
  // The length 6 is explicit because the text holds a zero byte, at which a plain literal would
  // end after four. The temporary stream closes at the end of the statement, so the bytes are on
  // disk before they are read. Six bytes make eight base64 characters with no padding.
  std::ofstream(path, std::ios::binary) << std::string("\x89PNG\0\xff", 6);
  EXPECT_EQ(codificar_imagen_base64(path), "iVBORwD/");
  EXPECT_THROW(codificar_imagen_base64(path.string() + ".missing"), core::IoError);
}

}  // namespace
}  // namespace modeltest
