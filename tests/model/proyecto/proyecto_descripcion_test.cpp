// The description of a project and the roots of its exchange documents.
#include <gmock/gmock.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "core/encoding.hpp"
#include "core/json.hpp"
#include "core/xml.hpp"
#include "grupo_fixture.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

// Wraps the bytes of the literal as they stand, with no change of code page, so an expected
// "Agüimes" is compared as the same UTF-8 bytes the source holds.
Value u8(const std::string& s) { return Value::bytes(s); }

core::ObjectPtr resultados(double emisiones, const char* letra) {
  auto r = std::make_shared<core::HostObject>("datosResultados");
  r->set("emisiones", emisiones);
  r->set("emisiones_nota", letra);
  r->set("enPrimNoRen", emisiones * 4);
  r->set("enPrimNoRen_nota", letra);
  r->set("demanda", 3.5);
  r->set("enFinal", 99.5);
  return r;
}

// Gives each test a filled project with rated results and a fixed clock and zone. The time sources
// are shared beyond the fixture, so they are saved in SetUp and put back in TearDown; a test may
// replace them freely in between.
class DescripcionTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The copy must be taken before the two assignments below, or TearDown would put the fixed
    // clock back instead of the real one.
    guardadas = fuentesTiempoDescripcion();
    // 5 March 2025, 09:04:07 UTC.
    fuentesTiempoDescripcion().ahora = [] { return std::chrono::system_clock::from_time_t(1741165447); };
    fuentesTiempoDescripcion().zonaHoraria = [] { return std::string("Atlantic/Canary"); };
    p = orm::make<Proyecto>();
    p->set(Proyecto::programa, "Pequeño Terciario");
    p->set(Proyecto::tipoEdificio, "Local");
    p->set(Proyecto::perfilDeUso, "Intensidad Baja - 8h");
    p->set(Proyecto::provincia, "Las Palmas");
    p->set(Proyecto::localidad, "Agüimes");
    p->set(Proyecto::superficie, 150.0);
    p->set(Proyecto::numeroPlantas, 2.0);
    // A new project already has its related records, so they are filled in through the relation
    // and none is made here.
    DatosAdministrativos& a = *p->related(Proyecto::datosAdministrativos);
    a.set(DatosAdministrativos::nombre, "Nave Ñ");
    a.set(DatosAdministrativos::direccion, "C/ Real 1");
    a.set(DatosAdministrativos::codigoPostal, "35118");
    a.set(DatosAdministrativos::listadoReferenciasCatastrales, Value::makeList({"R1", "R2"}));
    p->related(Proyecto::datosGenerales)->set(DatosGenerales::anyoConstruccion, "1985");
    p->related(Proyecto::datosCertificador)->set(DatosCertificador::nombre, "Ana Núñez");
    // Changes the first position of the host list in place. The description takes normativaVigente
    // from it, not from the construction year set above.
    p->tarvo().value(Tarvo::datosGen).list()[0] = Value::bytes("Anterior");
    auto edificio = std::make_shared<core::HostObject>("datosEdificio");
    // The project gets 10.0 and "B" while its rated sets get 5.0 and "A", so an expected value
    // shows whose results were read.
    edificio->set("datosResultados", Value(resultados(10.0, "B")));
    p->tarvo().set(Tarvo::datosEdificio, Value(edificio));
  }
  void TearDown() override {
    // Undone before the base tear-down, the reverse of the order in SetUp.
    fuentesTiempoDescripcion() = guardadas;
    ModelTest::TearDown();
  }
  // With calificado false the set has no host group, and that is what makes it count as unrated.
  // The set joins the project through its own proyecto field.
  ConjuntoMedidaMejora* conjunto(const char* nombre, bool calificado = true) {
    auto* c = orm::make<ConjuntoMedidaMejora>();
    c->set(ConjuntoMedidaMejora::nombre, nombre);
    c->set(ConjuntoMedidaMejora::proyecto, p);
    if (calificado) c->set(ConjuntoMedidaMejora::conjuntoTarvo, grupoCalificado(Value(resultados(5.0, "A"))));
    return c;
  }
  FuentesTiempo guardadas;
  Proyecto* p = nullptr;
};

TEST_F(DescripcionTest, DefaultDescribesTheSets) {
  conjunto("Fachada");
  Value d = p->getDiccParaJson();
  const core::Dict& m = d.dict();
  std::vector<std::string> claves;
  // Keys may be bytes or text, so both are brought to plain strings. They are collected in the
  // dictionary's own order, and ElementsAre then checks that order as well as the names.
  for (const auto& [k, v] : m) claves.push_back(k.isBytes() ? k.bytesData() : k.text());
  EXPECT_THAT(claves, ElementsAre("versionComplemento", "zonaHoraria", "modificado", "idReporte", "nombreEdificio",
                                  "nuevoORehabilitacion", "usoEdificio", "tipoEdificio", "perfilUso", "direccion",
                                  "provincia", "localidad", "codigoPostal", "anyoConstruccion", "superficie",
                                  "numeroPlantas", "normativaVigente", "referenciaCatastral", "nombreYApellidosTecnico",
                                  "nifTecnico", "razonSocialTecnico", "cifTecnico", "direccionTecnico",
                                  "provinciaTecnico", "localidadTecnico", "codigoPostalTecnico", "telefonoTecnico",
                                  "emailTecnico", "titulacionTecnico", "conjuntos"));
  EXPECT_EQ(m.at("versionComplemento"), u8(""));
  EXPECT_EQ(m.at("zonaHoraria"), u8("Atlantic/Canary"));
  // The parts are written without leading zeros: 09:04:07 on 5 March becomes "2025-3-5 9:4:7".
  EXPECT_EQ(m.at("modificado"), u8("2025-3-5 9:4:7"));
  // A value the project does not have stays in the description as a null under its key; the key is
  // not left out.
  EXPECT_EQ(m.at("idReporte"), Value());
  EXPECT_EQ(m.at("nuevoORehabilitacion"), u8("Rehabilitación"));
  EXPECT_EQ(m.at("usoEdificio"), u8("Pequeño Terciario"));
  EXPECT_EQ(m.at("perfilUso"), u8("Intensidad Baja - 8h"));
  EXPECT_EQ(m.at("superficie"), Value(150.0));
  EXPECT_EQ(m.at("normativaVigente"), Value::bytes("Anterior"));
  EXPECT_EQ(m.at("referenciaCatastral"), Value::makeList({"R1", "R2"}));
  EXPECT_EQ(m.at("nombreYApellidosTecnico"), u8("Ana Núñez"));
  EXPECT_EQ(m.at("nifTecnico"), Value());
  // A set's entry keeps the host's names for the letters, such as emisiones_nota, where the base
  // case uses letraEmisiones. It also has no demanda or enFinal, although the group's results hold
  // both.
  EXPECT_EQ(m.at("conjuntos"), Value::makeList({Value::makeDict({{"nombre", "Fachada"},
                                                                 {"esCasoBase", false},
                                                                 {"emisiones", 5.0},
                                                                 {"emisiones_nota", "A"},
                                                                 {"enPrimNoRen", 20.0},
                                                                 {"enPrimNoRen_nota", "A"}})}));
}

TEST_F(DescripcionTest, BaseCaseCarriesTheProjectResults) {
  // An unrated set makes a description with results fail, so the call below can only succeed if
  // the sets are not read at all.
  conjunto("sin calificar", false);  // sets are not described with the base case
  // The second argument asks for the base case, the third for cerramientos and the fourth for
  // instalaciones. Both lists are present even when the project has no such records.
  Value d = p->getDiccParaJson("1.2", true, true, true);
  const core::Dict& m = d.dict();
  EXPECT_FALSE(m.contains("conjuntos"));
  EXPECT_EQ(m.at("versionComplemento"), u8("1.2"));
  EXPECT_EQ(m.at("nuevoORehabilitacion"), u8("Nuevo"));
  EXPECT_EQ(m.at("esCasoBase"), Value(true));
  EXPECT_EQ(m.at("cerramientos"), Value::makeList());
  EXPECT_EQ(m.at("instalaciones"), Value::makeList());
  EXPECT_EQ(m.at("letraEmisiones"), Value("B"));
  // Four times the project's 10.0, as resultados() builds it.
  EXPECT_EQ(m.at("enPrimNoRen"), Value(40.0));
  EXPECT_EQ(m.at("demanda"), Value(3.5));
  EXPECT_EQ(m.at("enFinal"), Value(99.5));
}

TEST_F(DescripcionTest, BaseCaseOfARealRatingCarriesItsFigures) {
  // The imported file replaces the hand-made results of SetUp, so the figures compared below come
  // from the calculation.
  p->tarvo().importarDeArchivo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  p->calculoCalificacion();
  ASSERT_TRUE(p->casoValido());
  const core::HostObject& r = p->resultados().object();
  const Value d = p->getDiccParaJson("", true);
  const core::Dict& m = d.dict();
  // Each key with the results' figure it holds unchanged: four numbers and two class letters.
  const std::vector<std::pair<const char*, const char*>> figuras{
      {"emisiones", "emisiones"},     {"letraEmisiones", "emisiones_nota"},
      {"enPrimNoRen", "enPrimNoRen"}, {"letraEnPrimNoRen", "enPrimNoRen_nota"},
      {"demanda", "demanda"},         {"enFinal", "enFinal"}};
  for (const auto& [clave, figura] : figuras) {
    // Stops at a missing key and names it, before the lookup on the next line needs it.
    ASSERT_TRUE(m.contains(clave)) << clave;
    EXPECT_EQ(m.at(clave), r.get(figura)) << clave;
  }
  // Equality alone would also hold if both sides were zero, so the figures must be positive too.
  for (const char* clave : {"emisiones", "enPrimNoRen", "demanda", "enFinal"})
    EXPECT_GT(m.at(clave).asReal(), 0.0) << clave;
  for (const char* clave : {"letraEmisiones", "letraEnPrimNoRen"})
    EXPECT_THAT(m.at(clave).text(), ::testing::MatchesRegex("[A-G]")) << clave;
  // The JSON text carries them as numbers and letters.
  const Value json = core::parseJson(textoDescripcionJson(*p, "", true));
  // The comparison is exact, so the number has to survive being written as text and read back
  // without losing digits.
  EXPECT_EQ(json.dict().at("demanda"), m.at("demanda"));
  EXPECT_EQ(json.dict().at("letraEmisiones"), m.at("letraEmisiones"));
}

TEST_F(DescripcionTest, WithoutResultsNoResultKeyAnywhere) {
  conjunto("sin calificar", false);
  // The last argument leaves the results out, which lets an unrated set be described. Only the
  // third is true, so its entry has cerramientos and no instalaciones.
  Value sets = p->getDiccParaJson("", false, true, false, false).dict().at("conjuntos");
  EXPECT_EQ(sets, Value::makeList({Value::makeDict(
                      {{"nombre", "sin calificar"}, {"esCasoBase", false}, {"cerramientos", Value::makeList()}})}));
  // The project is rated here, so the keys are absent because results were not asked for, not
  // because there are none.
  Value base = p->getDiccParaJson("", true, false, false, false);
  EXPECT_FALSE(base.dict().contains("emisiones"));
  EXPECT_FALSE(base.dict().contains("demanda"));
  // An unrated set with results asked for fails the whole description.
  EXPECT_THAT(
      [&] { p->getDiccParaJson(); },
      ThrowsMessage<core::UserDataError>("El conjunto de medidas de mejora «sin calificar» aún no se ha calificado"));
}

TEST_F(DescripcionTest, WhatTheDescriptionCannotDoWithout) {
  // The project not rated: its results are missing, while the sets alone can be described.
  p->tarvo().remove(Tarvo::datosEdificio);
  // No set was made in this test, so the list is empty, and the missing project results do not
  // matter without the base case.
  EXPECT_EQ(p->getDiccParaJson().dict().at("conjuntos"), Value::makeList());
  EXPECT_THAT([&] { p->getDiccParaJson("", true); },
              ThrowsMessage<core::UserDataError>("El proyecto aún no se ha calificado"));
  // A host results object with a value that is no figure.
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  auto danados = std::make_shared<core::HostObject>("datosResultados");
  // A valid first figure, so that the error can only come from demanda.
  danados->set("emisiones", 3.0);
  danados->set("demanda", Value::makeList({1.0, 2.0}));
  // The project holds the same object that danados points to. Changing it later therefore changes
  // the project's results without storing them again.
  edificio->set("datosResultados", Value(danados));
  p->tarvo().set(Tarvo::datosEdificio, Value(edificio));
  EXPECT_THAT([&] { p->getDiccParaJson("", true); },
              ThrowsMessage<core::FileError>("«demanda» no es un número en los resultados del proyecto: [1.0, 2.0]"));
  // One without some of its values, as for a building the host could not rate: those are null.
  danados->set("demanda", Value());
  const Value incompleta = p->getDiccParaJson("", true);
  // A usable figure is kept beside the missing ones. Those never set and the one set to null come
  // out alike, as keys holding null.
  EXPECT_EQ(incompleta.dict().at("emisiones"), Value(3.0));
  for (const char* clave : {"letraEmisiones", "enPrimNoRen", "letraEnPrimNoRen", "demanda", "enFinal"})
    EXPECT_TRUE(incompleta.dict().at(clave).isNull()) << clave;
  // A satellite taken off the project.
  p->set(Proyecto::datosCertificador, Value());
  // One missing related record fails the whole description, and the message names the field that
  // is empty.
  EXPECT_THAT([&] { p->getDiccParaJson(); }, ThrowsMessage<core::UserDataError>("Falta el dato «datosCertificador»"));
}

TEST_F(DescripcionTest, ClockAndZoneEdges) {
  // A failing zone lookup does not stop the description: the zone falls back to "Europe/Paris".
  fuentesTiempoDescripcion().zonaHoraria = []() -> std::string { throw std::runtime_error("no tz database"); };
  fuentesTiempoDescripcion().ahora = [] { return std::chrono::system_clock::from_time_t(1735732800); };
  Value d = p->getDiccParaJson();
  EXPECT_EQ(d.dict().at("zonaHoraria"), u8("Europe/Paris"));
  // The instant is 12:00 UTC, which is 13:00 in Paris in January, so the time is written in UTC
  // and not in the zone reported beside it.
  EXPECT_EQ(d.dict().at("modificado"), u8("2025-1-1 12:0:0"));
  EXPECT_EQ(d.dict().at("conjuntos"), Value::makeList());
  p->related(Proyecto::datosAdministrativos)
      ->set(DatosAdministrativos::listadoReferenciasCatastrales, Value::makeList());
  // An emptied list stays an empty list and does not become null.
  EXPECT_EQ(p->getDiccParaJson().dict().at("referenciaCatastral"), Value::makeList());
}

TEST_F(DescripcionTest, JsonTextReadsHostTextsInTheirCodePage) {
  // The literal is split because a hex escape takes every hex digit that follows: "\xb479" would
  // be read as one escape, not as the byte 0xB4 and the text "79".
  p->tarvo().value(Tarvo::datosGen).list()[0] = Value::bytes(
      "Anterior a 1979 (\xb4"
      "79)");
  Value back = core::parseJson(textoDescripcionJson(*p));
  // Byte 0xB4 is the acute accent in cp1252. Alone it is not valid UTF-8, so it must be decoded
  // before it goes into the JSON text.
  EXPECT_EQ(back.dict().at("normativaVigente"), Value("Anterior a 1979 (´79)"));
  EXPECT_EQ(back.dict().at("nombreEdificio"), Value("Nave Ñ"));
  EXPECT_EQ(back.dict().at("superficie"), Value(150.0));
}

TEST_F(ModelTest, DocumentRootsCarryNamespacesAndUnits) {
  Proyecto* p = orm::make<Proyecto>();
  core::xml::Element gb = p->getRootGbXML();
  // Each call builds a root of its own: the child appended to this one must not appear in the
  // first, nor change the attributes of a later one.
  core::xml::Element otro = p->getRootGbXML();
  otro.append("Campus");
  EXPECT_EQ(gb.childCount(), 0u);
  EXPECT_EQ(gb.tag(), "gbXML");
  EXPECT_EQ(gb.attributes().size(), 13u);
  EXPECT_EQ(gb.attributes(), p->getRootGbXML().attributes());
  for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{{"temperatureUnit", "C"},
                                                                             {"lengthUnit", "Meters"},
                                                                             {"areaUnit", "SquareMeters"},
                                                                             {"volumeUnit", "CubicMeters"},
                                                                             {"useSIUnitsForResults", "true"},
                                                                             {"version", "6.01"},
                                                                             {"SurfaceReferenceLocation", "Centerline"},
                                                                             {"xmlns:other", "other"}})
    EXPECT_EQ(gb.attribute(k), v) << k;

  // Writing and parsing again shows what a reader of the file would get: "Campus" was appended
  // without a namespace and takes the root's default one.
  core::xml::Element leido = core::xml::parse(core::xml::serialize(otro));
  EXPECT_EQ(leido.namespaceUri(), kNamespaceGbXML);
  EXPECT_EQ(leido.children(kNamespaceGbXML, "Campus").size(), 1u);
  EXPECT_THAT(*leido.attribute("xsi:schemaLocation"), ::testing::EndsWith("GreenBuildingXML_Ver6.01.xsd"));

  core::xml::Element q = p->getRootXML();
  EXPECT_EQ(q.tag(), "Quentaxml");
  // Two fewer than the 13 of the gbXML root: SurfaceReferenceLocation and xmlns:other are left
  // out.
  EXPECT_EQ(q.attributes().size(), 11u);
  EXPECT_FALSE(q.attribute("SurfaceReferenceLocation"));
  EXPECT_FALSE(q.attribute("xmlns:other"));
  core::xml::Element qLeido = core::xml::parse(core::xml::serialize(q));
  EXPECT_EQ(qLeido.namespaceUri(), kNamespaceQuenta);
  EXPECT_EQ(qLeido.attribute("version"), "6.01");
  // This root has its own default namespace but gives the same schema location as the gbXML root.
  EXPECT_EQ(qLeido.attribute("xsi:schemaLocation"), gb.attribute("xsi:schemaLocation"));
}

}  // namespace
}  // namespace modeltest
