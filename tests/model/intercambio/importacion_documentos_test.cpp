// The project read from an exchange-document pair: the identification rows, the building-wide
// values, the refusals before anything changes, the zones, the class each surface calls for, the
// shading patterns linked through the documents' ids, all or nothing, and the pair of a project
// written by its writers read back into a fresh project.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "support/carpeta_temporal.hpp"
#include "core/errors.hpp"
#include "core/xml.hpp"
#include "error_esperado.hpp"
#include "core/numtext.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/huecos_documentos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/equipos_terciario_documentos.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/intercambio/importacion_documentos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/cifras.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::Proyecto;
using model::Zona;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;
using ::testing::IsEmpty;
namespace imp = model::importacion_documentos;

const std::string kG(model::kNamespaceGbXML);
const std::string kD(model::kNamespaceQuenta);

// A gbXML document with one building (its children given) and the certifier's person; `resto`
// goes after the campus.
std::string gbxml(const std::string& edificio = "<Name>Casa</Name><Area>120</Area>", const std::string& resto = "") {
  return "<gbXML xmlns=\"" + kG + "\" version=\"6.01\"><Campus id=\"Campus_1\"><Building id=\"Building1\">" + edificio +
         "</Building></Campus>" + resto +
         "<DocumentHistory><PersonInfo id=\"Person1\"><FirstName>Ana</FirstName></PersonInfo></DocumentHistory></gbXML>";
}
std::string quenta(const std::string& cuerpo = "") { return "<Quentaxml xmlns=\"" + kD + "\">" + cuerpo + "</Quentaxml>"; }

struct Par {
  Element g;
  Element q;
  Par(const std::string& textoGbXML, const std::string& textoXML)
      : g(core::xml::parse(textoGbXML)), q(core::xml::parse(textoXML)) {}
};

std::size_t cuantos(const orm::ClassInfo& clase) { return clase.objects().all()->size(); }

class ImportacionDocumentosTest : public ModelTest {
 protected:
  static Proyecto::InformeImportacion importa(Proyecto* p, const Par& par,
                                              const model::documentos::Prefijos& ns = model::documentos::prefijosPropios()) {
    return p->importarDesdeQuentaATarvo(&par.g, &par.q, ns);
  }
  // A project whose identification and building-wide fields all hold something.
  static Proyecto* proyectoConDatos() {
    auto* p = orm::make<Proyecto>();
    p->set(Proyecto::programa, model::Programa::PequenoTerciario);
    p->set(Proyecto::provincia, "Soria");
    p->set(Proyecto::localidad, "Soria");
    p->set(Proyecto::HE1, "B3");
    p->set(Proyecto::HE4, "II");
    p->set(Proyecto::NBE, "Y");
    p->set(Proyecto::tipoEdificio, "Local");
    p->set(Proyecto::perfilDeUso, "Intensidad Alta - 24h");
    for (const orm::Handle* h : {&Proyecto::superficie, &Proyecto::alturaMediaLibre, &Proyecto::numeroPlantas,
                                 &Proyecto::ventilacion, &Proyecto::consumoDiarioACS})
      p->set(*h, 1.0);
    return p;
  }
};

struct FilaCampo {
  const char* que;
  std::string gbXML;
  std::string quenta;
  const orm::Handle* campo;
  Value esperado;
};
void PrintTo(const FilaCampo& f, std::ostream* os) { *os << f.que; }

const std::vector<FilaCampo>& filasIdentificacion() {
  static const std::vector<FilaCampo> kFilas = {
      {"a program given", gbxml(), quenta("<ProgramType>Gran Terciario</ProgramType>"), &Proyecto::programa,
       Value("Gran Terciario")},
      {"no program: kept", gbxml(), quenta(), &Proyecto::programa, Value("Pequeño Terciario")},
      {"an empty State: no value", gbxml(), quenta("<State/>"), &Proyecto::provincia, Value()},
      {"no State: the empty text", gbxml(), quenta(), &Proyecto::provincia, Value("")},
      {"the first City, the client's", gbxml(),
       quenta("<CustomerData><City>Del cliente</City></CustomerData><City>Propia</City>"), &Proyecto::localidad,
       Value("Del cliente")},
      {"an empty City: no value", gbxml(), quenta("<City></City>"), &Proyecto::localidad, Value()},
      {"an HE1 zone given", gbxml(), quenta("<HE1ClimaticZone>D3</HE1ClimaticZone>"), &Proyecto::HE1, Value("D3")},
      {"no HE1 zone: kept", gbxml(), quenta(), &Proyecto::HE1, Value("B3")},
      {"an empty HE1 zone: kept", gbxml(), quenta("<HE1ClimaticZone/>"), &Proyecto::HE1, Value("B3")},
      {"an HE1 zone of one line feed: kept", gbxml(), quenta("<HE1ClimaticZone>\n</HE1ClimaticZone>"), &Proyecto::HE1,
       Value("B3")},
      // Choices are checked when the project is validated, not read.
      {"an HE4 zone of no choice: stored", gbxml(), quenta("<HE4ClimaticZone>VI</HE4ClimaticZone>"), &Proyecto::HE4,
       Value("VI")},
      // The NBE zone, in the add-on's own element: its text, the host's blank too; an older document
      // without it keeps the zone.
      {"an NBE zone given", gbxml(), quenta("<NBEClimaticZone>X</NBEClimaticZone>"), &Proyecto::NBE, Value("X")},
      {"an empty NBE zone: the blank", gbxml(), quenta("<NBEClimaticZone/>"), &Proyecto::NBE, Value("")},
      {"no NBE zone: kept", gbxml(), quenta("<HE1ClimaticZone>D3</HE1ClimaticZone>"), &Proyecto::NBE, Value("Y")},
      {"a typology of one line feed: the empty text", gbxml(), quenta("<Tipology>\n</Tipology>"),
       &Proyecto::tipoEdificio, Value("")},
      {"a typology with indentation: kept whole", gbxml(), quenta("<Tipology>\n  Unifamiliar</Tipology>"),
       &Proyecto::tipoEdificio, Value("\n  Unifamiliar")},
      {"no typology: the empty text", gbxml(), quenta(), &Proyecto::tipoEdificio, Value("")},
      {"a usage profile with blanks: kept", gbxml(), quenta("<UsageProfile> Intensidad Baja - 8h </UsageProfile>"),
       &Proyecto::perfilDeUso, Value(" Intensidad Baja - 8h ")},
      // Matched by namespace, whatever the prefix the document binds it to.
      {"a prefixed Quenta document", gbxml(),
       "<q:Quentaxml xmlns:q=\"" + kD + "\"><q:Tipology>Unifamiliar</q:Tipology></q:Quentaxml>", &Proyecto::tipoEdificio,
       Value("Unifamiliar")},
      // The building-wide values: a number, or no value.
      {"the area of the first building", gbxml("<Name>A</Name><Area>120</Area>",
                                               "<Campus id=\"C2\"><Building id=\"B2\"><Name>B</Name><Area>999</Area>"
                                               "</Building></Campus>"),
       quenta(), &Proyecto::superficie, Value(120.0)},
      {"no Area of the building's own: no value",
       gbxml("<Name>A</Name><Space id=\"S1\"><Name>Z</Name><Area>50</Area></Space>"), quenta(), &Proyecto::superficie,
       Value()},
      {"a whole number of storeys", gbxml(), quenta("<NumberOfStories>3</NumberOfStories>"), &Proyecto::numeroPlantas,
       Value(3.0)},
      {"a height with blanks around", gbxml(),
       quenta("<NominalFloorToCeilingHeight> 2.70 </NominalFloorToCeilingHeight>"), &Proyecto::alturaMediaLibre,
       Value(2.7)},
      {"a line feed and indentation before the number", gbxml(),
       quenta("<NominalFloorToCeilingHeight>\n  2.5</NominalFloorToCeilingHeight>"), &Proyecto::alturaMediaLibre,
       Value(2.5)},
      // What the Quenta writer writes for an unset quantity.
      {"None: no value", gbxml(), quenta("<NumberOfStories>None</NumberOfStories>"), &Proyecto::numeroPlantas,
       Value()},
      {"an empty demand: no value", gbxml(), quenta("<DHWDailyDemand/>"), &Proyecto::consumoDiarioACS, Value()},
      {"air changes of one line feed: no value", gbxml(), quenta("<AirChangesPerHou>\n</AirChangesPerHou>"),
       &Proyecto::ventilacion, Value()},
      {"air changes under any parent", gbxml(), quenta("<X><AirChangesPerHou>0.63</AirChangesPerHou></X>"),
       &Proyecto::ventilacion, Value(0.63)},
      {"the name with a final r is another element", gbxml(),
       quenta("<AirChangesPerHour>0.63</AirChangesPerHour>"), &Proyecto::ventilacion, Value()},
      {"a negative demand: stored as read", gbxml(), quenta("<DHWDailyDemand>-5</DHWDailyDemand>"),
       &Proyecto::consumoDiarioACS, Value(-5.0)},
  };
  return kFilas;
}

class FilasProyecto : public ImportacionDocumentosTest, public ::testing::WithParamInterface<FilaCampo> {};

TEST_P(FilasProyecto, EachRowTakesItsElementOrFallsBackAsItSays) {
  const FilaCampo& f = GetParam();
  Proyecto* p = proyectoConDatos();
  const Par par(f.gbXML, f.quenta);
  EXPECT_THAT(importa(p, par).problemas, IsEmpty());
  EXPECT_EQ(p->value(*f.campo), f.esperado);
}

INSTANTIATE_TEST_SUITE_P(Importacion, FilasProyecto, ::testing::ValuesIn(filasIdentificacion()));

// What the reading refuses, each before it changes anything: the project, its data records and the
// registries are as they were.
struct Rechazo {
  const char* que;
  std::function<Proyecto::InformeImportacion(Proyecto*, const Par&)> llamada;
  core::ErrorKind tipo;
  std::string mensaje;
};
void PrintTo(const Rechazo& r, std::ostream* os) { *os << r.que; }

model::documentos::Prefijos prefijos(std::map<std::string, std::string> m) { return {m.begin(), m.end()}; }

const std::vector<Rechazo>& rechazos() {
  static const std::vector<Rechazo> kRechazos = {
      {"no Quenta root",
       [](Proyecto* p, const Par& par) {
         return p->importarDesdeQuentaATarvo(&par.g, nullptr, model::documentos::prefijosPropios());
       },
       core::ErrorKind::Internal, "Proyecto::importarDesdeQuentaATarvo: falta la raíz del documento Quenta"},
      {"no gbXML root",
       [](Proyecto* p, const Par& par) {
         return p->importarDesdeQuentaATarvo(nullptr, &par.q, model::documentos::prefijosPropios());
       },
       core::ErrorKind::Internal, "Proyecto::importarDesdeQuentaATarvo: falta la raíz del documento gbXML"},
      {"a map without d",
       [](Proyecto* p, const Par& par) { return p->importarDesdeQuentaATarvo(&par.g, &par.q, prefijos({{"g", kG}})); },
       core::ErrorKind::Internal, "Proyecto::importarDesdeQuentaATarvo: el mapa de prefijos no tiene el prefijo «d»"},
      {"a map naming gb, not g",
       [](Proyecto* p, const Par& par) {
         return p->importarDesdeQuentaATarvo(&par.g, &par.q, prefijos({{"gb", kG}, {"d", kD}}));
       },
       core::ErrorKind::Internal, "Proyecto::importarDesdeQuentaATarvo: el mapa de prefijos no tiene el prefijo «g»"},
      {"a map binding d elsewhere",
       [](Proyecto* p, const Par& par) {
         return p->importarDesdeQuentaATarvo(&par.g, &par.q, prefijos({{"g", kG}, {"d", "urn:otro"}}));
       },
       core::ErrorKind::Internal,
       "Proyecto::importarDesdeQuentaATarvo: el mapa de prefijos da a «d» el espacio de nombres «urn:otro» y no "
       "«urn:norvane:quenta»"},
      {"the roots swapped",
       [](Proyecto* p, const Par& par) {
         return p->importarDesdeQuentaATarvo(&par.q, &par.g, model::documentos::prefijosPropios());
       },
       core::ErrorKind::File,
       "El documento gbXML no lo es: su raíz es «Quentaxml» en el espacio de nombres «urn:norvane:quenta»"},
  };
  return kRechazos;
}

class RechazosImportacion : public ImportacionDocumentosTest, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(RechazosImportacion, AreRefusedBeforeAnythingChanges) {
  const Rechazo& r = GetParam();
  Proyecto* p = proyectoConDatos();
  const Par par(gbxml("<Name>Casa</Name><Area>80</Area><Space id=\"S1\"><Name>Z</Name><Area>50</Area></Space>"),
                quenta("<ProgramType>Residencial</ProgramType><City>Otra</City>"));
  const std::string antes = nvtest::estadoCompleto(*p);
  const std::string datosAntes = nvtest::estadoCompleto(*p->related(Proyecto::datosAdministrativos));
  EXPECT_TRUE(fallaCon([&] { r.llamada(p, par); }, r.tipo, r.mensaje));
  EXPECT_EQ(nvtest::estadoCompleto(*p), antes);
  EXPECT_EQ(nvtest::estadoCompleto(*p->related(Proyecto::datosAdministrativos)), datosAntes);
  EXPECT_EQ(cuantos(Zona::classInfo()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Importacion, RechazosImportacion, ::testing::ValuesIn(rechazos()));

// An empty ProgramType (what a project without program writes) is read as no program and reported;
// the rest of the pair is read.
TEST_F(ImportacionDocumentosTest, AnEmptyProgramLeavesTheProgramUnsetAndIsReported) {
  Proyecto* p = proyectoConDatos();
  const Par par(gbxml(), quenta("<ProgramType/><City>Otra</City>"));
  const Proyecto::InformeImportacion informe = importa(p, par);
  EXPECT_TRUE(p->value(Proyecto::programa).isNull());
  EXPECT_EQ(p->value(Proyecto::localidad), Value("Otra"));
  EXPECT_THAT(informe.problemas,
              ElementsAre("El elemento ProgramType del documento Quenta está vacío: el proyecto queda sin programa"));
}

// A step that fails takes everything back: the fields of the project and of its data records, and
// every record made before it.
TEST_F(ImportacionDocumentosTest, AFailingStepLeavesTheProjectAndTheRegistriesAsTheyWere) {
  struct Caso {
    const char* que;
    std::string quenta;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"a height with a decimal comma",
       "<ProgramType>Residencial</ProgramType><City>Otra</City><CadastralReference>123</CadastralReference>"
       "<NominalFloorToCeilingHeight>2,70</NominalFloorToCeilingHeight>",
       "El dato «Altura media libre (m)» del documento (NominalFloorToCeilingHeight) no es un número con punto "
       "decimal: «2,70»"},
      {"a height of a line feed and indentation",
       "<City>Otra</City><NominalFloorToCeilingHeight>\n  </NominalFloorToCeilingHeight>",
       "El dato «Altura media libre (m)» del documento (NominalFloorToCeilingHeight) no es un número con punto "
       "decimal: «\n  »"},
      {"a program that is none", "<City>Otra</City><ProgramType>Vivienda</ProgramType>",
       "El documento Quenta da el programa «Vivienda» en ProgramType, que no es ninguno de «Residencial», «Pequeño "
       "Terciario» o «Gran Terciario»"},
      {"the last step failing: a pump whose power is no number",
       "<City>Otra</City><Pump id=\"Pump_1\" calculationType=\"Estimado\"><Name>B</Name><Power>mucha</Power></Pump>",
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Proyecto* p = proyectoConDatos();
    const Par par(gbxml("<Name>Casa</Name><Area>80</Area><Space id=\"S1\"><Name>Z</Name><Area>50</Area></Space>"),
                  quenta(c.quenta));
    std::vector<std::string> antes{nvtest::estadoCompleto(*p)};
    for (const orm::Model* d : std::initializer_list<const orm::Model*>{
             p->related(Proyecto::datosAdministrativos), p->related(Proyecto::datosCliente),
             p->related(Proyecto::datosCertificador), p->related(Proyecto::datosGenerales)})
      antes.push_back(nvtest::estadoCompleto(*d));
    const std::size_t zonas = cuantos(Zona::classInfo());
    try {
      importa(p, par);
      ADD_FAILURE() << "did not fail";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), core::ErrorKind::File) << e.what();
      if (!c.mensaje.empty()) {
        EXPECT_EQ(std::string(e.what()), c.mensaje);
      }
    }
    std::vector<std::string> despues{nvtest::estadoCompleto(*p)};
    for (const orm::Model* d : std::initializer_list<const orm::Model*>{
             p->related(Proyecto::datosAdministrativos), p->related(Proyecto::datosCliente),
             p->related(Proyecto::datosCertificador), p->related(Proyecto::datosGenerales)})
      despues.push_back(nvtest::estadoCompleto(*d));
    EXPECT_EQ(despues, antes);
    EXPECT_EQ(cuantos(Zona::classInfo()), zonas);
  }
}

TEST_F(ImportacionDocumentosTest, EverySpaceButTheWholeBuildingsIsAZoneInDocumentOrder) {
  auto* p = orm::make<Proyecto>();
  const Par par(gbxml("<Name>Casa</Name><Area>80</Area>"
                      "<Space id=\"Edificio objeto\"><Name>Todo</Name><Area>80</Area></Space>"
                      "<Space id=\"edificio objeto\"><Name>Minúsculas</Name><Area>10</Area></Space>"
                      "<Space id=\"Edificio objeto \"><Name>Con blanco</Name><Area>11</Area></Space>"
                      "<BuildingStorey id=\"P1\"><Space id=\"Anidada\"><Name>Ático/Bajo</Name><Area>12.5</Area>"
                      "</Space></BuildingStorey>"),
                quenta());
  importa(p, par);
  std::vector<std::pair<Value, Value>> zonas;
  for (const Zona* z : p->related(Proyecto::zonas)) zonas.emplace_back(z->value(Zona::nombre), z->value(Zona::superficie));
  EXPECT_THAT(zonas, ElementsAre(std::pair{Value("Minúsculas"), Value(10.0)}, std::pair{Value("Con blanco"), Value(11.0)},
                                 std::pair{Value("Ático/Bajo"), Value(12.5)}));
  EXPECT_EQ(cuantos(Zona::classInfo()), 3u);
}

// The class a surface calls for, by family (surface type, sun, tilt text) and the mode word of its
// construction's id.
struct FilaSuperficie {
  const char* surfaceType;
  const char* sol;   // null: no exposedToSun
  const char* tilt;  // null: no Tilt element
  const char* idConstruccion;
  const char* clase;  // null: no family fits
};
void PrintTo(const FilaSuperficie& f, std::ostream* os) {
  *os << f.surfaceType << " sol=" << (f.sol ? f.sol : "-") << " tilt=" << (f.tilt ? f.tilt : "-") << " "
      << f.idConstruccion;
}

const FilaSuperficie kFilasSuperficie[] = {
    {"ExteriorWall", "true", "90", "FachadaExteriorEstimada_3", "FachadaExteriorEstimada"},
    {"ExteriorWall", "true", "90", "FachadaExteriorConocida_3", "FachadaExteriorConocida"},
    {"ExteriorWall", "true", "90", "Fachada_3", "FachadaExteriorDefecto"},
    // Both words: the estimated class; lower case or the masculine word name no mode here.
    {"ExteriorWall", "true", "90", "EstimadaConocida_3", "FachadaExteriorEstimada"},
    {"ExteriorWall", "true", "90", "fachadaexteriorestimada_3", "FachadaExteriorDefecto"},
    {"ExteriorWall", "true", "90", "FachadaExteriorEstimado_3", "FachadaExteriorDefecto"},
    {"ExteriorWall", nullptr, "90", "FachadaExteriorEstimada_3", nullptr},
    {"ExteriorWall", "true", "90.0", "FachadaExteriorEstimada_3", nullptr},
    {"ExteriorWall", "true", nullptr, "FachadaExteriorEstimada_3", nullptr},
    {"ExteriorWall", "true", "", "FachadaExteriorEstimada_3", nullptr},
    {"Roof", "true", "0", "CubiertaExteriorConocida_4", "CubiertaExteriorConocida"},
    {"Roof", "true", "0", "Cubierta_4", "CubiertaExteriorDefecto"},
    {"Roof", nullptr, "0", "CubiertaTerrenoEstimada_5", "CubiertaTerrenoEstimada"},
    {"Roof", "", "0", "CubiertaTerrenoConocida_5", "CubiertaTerrenoConocida"},
    {"Roof", "false", "0", "CubiertaTerrenoEstimada_5", nullptr},
    {"Roof", "TRUE", "0", "CubiertaExteriorEstimada_5", nullptr},
    {"Roof", " true", "0", "CubiertaExteriorEstimada_5", nullptr},
    {"UndergroundWall", nullptr, "90", "FachadaTerrenoDefecto_6", "FachadaTerrenoDefecto"},
    {"UndergroundWall", nullptr, "90", "FachadaTerrenoEstimada_6", "FachadaTerrenoEstimada"},
    {"ExposedFloor", nullptr, "180", "SueloExteriorEstimada_7", "SueloExteriorEstimada"},
    {"ExposedFloor", nullptr, "180", "SueloExteriorConocida_7", "SueloExteriorConocida"},
    {"ExposedFloor", nullptr, "0", "SueloExteriorConocida_7", nullptr},
    {"SlabOnGrade", nullptr, "0", "SueloTerrenoEstimado_8", "SueloTerrenoEstimado"},
    // The known class's own name reads back as the known class.
    {"SlabOnGrade", nullptr, "0", "SueloTerrenoConocido_8", "SueloTerrenoConocido"},
    {"SlabOnGrade", nullptr, "0", "SueloTerrenoDefecto_8", "SueloTerrenoDefecto"},
    {"SlabOnGrade", "false", "0", "SueloTerrenoEstimado_8", nullptr},
    {"InteriorWall", nullptr, "90", "ParticionInteriorVerticalEstimada_9", "ParticionInteriorVerticalEstimada"},
    {"InteriorWall", nullptr, "90", "Particion_Estimado_9", "ParticionInteriorVerticalEstimada"},
    {"InteriorWall", nullptr, "90", "ParticionInteriorVerticalConocida_9", "ParticionInteriorVerticalConocida"},
    {"InteriorWall", nullptr, "90", "Particion_9", "ParticionInteriorVerticalDefecto"},
    {"InteriorWall", nullptr, "90.0", "Particion_9", nullptr},
    {"Ceiling", nullptr, "90", "ParticionHorizontalSuperiorEstimada_10", "ParticionHorizontalSuperiorEstimada"},
    {"Ceiling", nullptr, "0", "ParticionHorizontalSuperiorEstimada_10", nullptr},
    {"InteriorFloor", nullptr, "90", "ParticionHorizontalInferiorConocida_11", "ParticionHorizontalInferiorConocida"},
    {"InteriorFloor", nullptr, "180", "ParticionHorizontalInferiorConocida_11", nullptr},
    {"Shade", nullptr, "90", "Sombra_12", nullptr},
};

class ClasesSuperficie : public ImportacionDocumentosTest, public ::testing::WithParamInterface<FilaSuperficie> {};

TEST_P(ClasesSuperficie, FollowTheFamilyTableAndTheModeWord) {
  const FilaSuperficie& f = GetParam();
  Element surface("Surface", {{"xmlns", kG}, {"surfaceType", f.surfaceType}});
  if (f.sol) surface.setAttribute("exposedToSun", f.sol);
  Element& geometria = surface.append("RectangularGeometry");
  if (f.tilt) geometria.append("Tilt").setText(f.tilt);
  const Element leida = core::xml::parse(core::xml::serialize(surface));
  const orm::ClassInfo* clase = imp::claseDeSuperficie(leida, f.idConstruccion);
  if (!f.clase) {
    EXPECT_EQ(clase, nullptr) << (clase ? clase->name() : "");
  } else {
    ASSERT_NE(clase, nullptr);
    EXPECT_EQ(clase->name(), f.clase);
  }
}

INSTANTIATE_TEST_SUITE_P(Importacion, ClasesSuperficie, ::testing::ValuesIn(kFilasSuperficie));


// Patterns link through the import's id map: the document's reference is looked up, never decoded.
// A pattern that fails is removed and reported with its id; what it had linked goes back, and the
// elements it named stay.
TEST_F(ImportacionDocumentosTest, ShadingPatternsLinkWhatTheImportReadAndAFailedOneTakesNothingWithIt) {
  using model::Cerramiento;
  using model::Hueco;
  using model::PatronSombra;
  auto* p = orm::make<Proyecto>();
  auto* a = orm::make<model::FachadaExteriorConocida>({orm::arg(Cerramiento::proyecto, p)});
  auto* b = orm::make<model::FachadaExteriorConocida>({orm::arg(Cerramiento::proyecto, p)});
  auto* h = orm::make<model::HuecoConocido>({orm::arg(Hueco::proyecto, p)});
  auto* previo = orm::make<PatronSombra>({orm::arg(PatronSombra::proyecto, p), orm::arg(PatronSombra::nombre, "Previo")});
  b->set(Cerramiento::patronSombra, previo);
  // Another project's element under a reference of the pair is not this project's to link.
  auto* otro = orm::make<Proyecto>();
  auto* ajeno = orm::make<model::FachadaExteriorConocida>({orm::arg(Cerramiento::proyecto, otro)});
  const std::string poligono =
      "<ShadowPolygon><Acimut1>10</Acimut1><Elevacion1>5</Elevacion1><Acimut2>20</Acimut2><Elevacion2>5</Elevacion2>"
      "<Acimut3>20</Acimut3><Elevacion3>15</Elevacion3><Acimut4>10</Acimut4><Elevacion4>15</Elevacion4></ShadowPolygon>";
  const Par par(gbxml(), quenta("<ShadowPattern id=\"ShadowPattern1\"><Name>Patio</Name>"
                                "<AdjacentSurfaceId surfaceIdRef=\"Sup &quot;]a\"/>"
                                "<AdjacentSurfaceId surfaceIdRef=\"Surface_77\"/>"
                                "<AdjacentSurfaceId surfaceIdRef=\"Surface_ajena\"/>"
                                "<AdjacentWindowId windowIdRef=\"Ventana 3\"/>" +
                                poligono +
                                "</ShadowPattern>"
                                "<ShadowPattern id=\"ShadowPattern2\"><Name>Arbolado</Name>"
                                "<AdjacentSurfaceId surfaceIdRef=\"Sup &quot;]a\"/></ShadowPattern>"
                                "<ShadowPattern id=\"ShadowPattern3\"><Name>Sin referencia</Name>"
                                "<AdjacentSurfaceId surfaceIdRef=\"Surface_b\"/><AdjacentSurfaceId/></ShadowPattern>"
                                "<ShadowPattern id=\"ShadowPattern4\"><AdjacentSurfaceId surfaceIdRef=\"Surface_b\"/>"
                                "<AdjacentWindowId windowIdRef=\"Ventana 3\"/>" +
                                poligono + "</ShadowPattern>"));
  model::ContextoImportacion ctx(par.g, par.q, p);
  ctx.asocia("Sup \"]a", a);
  ctx.asocia("Surface_b", b);
  ctx.asocia("Ventana 3", h);
  ctx.asocia("Surface_ajena", ajeno);
  const std::size_t poligonos = cuantos(model::PoligonoSombra::classInfo());
  imp::importarPatronesSombra(ctx);
  ctx.confirmar();

  const std::string prefijo = "Error no se ha podido crear el patron sombra. ShadowPattern ";
  EXPECT_THAT(ctx.problemas(),
              ElementsAre(prefijo + "«ShadowPattern3»: su AdjacentSurfaceId no tiene el atributo surfaceIdRef",
                          prefijo + "«ShadowPattern4»: El elemento ShadowPattern «ShadowPattern4» no tiene el "
                                    "elemento Name"));
  std::vector<Value> nombres;
  for (const PatronSombra* s : p->related(Proyecto::patronesSombra)) nombres.push_back(s->value(PatronSombra::nombre));
  EXPECT_THAT(nombres, ElementsAre(Value("Previo"), Value("Patio"), Value("Arbolado")));
  EXPECT_EQ(cuantos(PatronSombra::classInfo()), 3u);
  const PatronSombra* patio = p->related(Proyecto::patronesSombra)[1];
  // The element named by both patterns ends with the second; the window with the first.
  EXPECT_EQ(a->parent(Cerramiento::patronSombra), p->related(Proyecto::patronesSombra)[2]);
  EXPECT_EQ(h->parent(Hueco::patronSombra), patio);
  EXPECT_EQ(patio->related(PatronSombra::poligonosSombra).size(), 1u);
  EXPECT_EQ(cuantos(model::PoligonoSombra::classInfo()), poligonos + 1);
  // The failed patterns took back their links and removed nothing they had named.
  EXPECT_EQ(b->parent(Cerramiento::patronSombra), previo);
  EXPECT_EQ(previo->related(PatronSombra::cerramientos).size(), 1u);
  EXPECT_EQ(p->related(Proyecto::cerramientos).size(), 2u);
  EXPECT_EQ(p->related(Proyecto::huecos).size(), 1u);
  EXPECT_EQ(ajeno->parent(Cerramiento::patronSombra), nullptr);
}

// The id map names a record by the latest id that still holds it (the final check's messages),
// and a failed step's entries, once taken back, are no longer seen.
TEST_F(ImportacionDocumentosTest, TheIdMapNamesARecordByTheLatestIdStillHoldingIt) {
  using model::Cerramiento;
  auto* p = orm::make<Proyecto>();
  auto* a = orm::make<model::FachadaExteriorConocida>({orm::arg(Cerramiento::proyecto, p)});
  auto* b = orm::make<model::FachadaExteriorConocida>({orm::arg(Cerramiento::proyecto, p)});
  auto* c = orm::make<model::FachadaExteriorConocida>({orm::arg(Cerramiento::proyecto, p)});
  const Par par(gbxml(), quenta(""));
  model::ContextoImportacion ctx(par.g, par.q, p);
  ctx.asocia("Surface_1", a);
  ctx.asocia("Surface_2", a);
  ctx.asocia("Surface_3", b);
  EXPECT_EQ(ctx.idDe(a), "Surface_2");
  EXPECT_EQ(ctx.idDe(b), "Surface_3");
  EXPECT_EQ(ctx.idDe(c), "");
  // Surface_2 now names b: a keeps the earlier id that still names it.
  ctx.asocia("Surface_2", b);
  EXPECT_EQ(ctx.idDe(a), "Surface_1");
  EXPECT_EQ(ctx.idDe(b), "Surface_2");
  EXPECT_THROW(ctx.todoONada([&] {
    ctx.asocia("Surface_1", b);
    ctx.asocia("Surface_4", c);
    EXPECT_EQ(ctx.idDe(a), "");
    EXPECT_EQ(ctx.idDe(b), "Surface_1");
    EXPECT_EQ(ctx.idDe(c), "Surface_4");
    throw core::FileError("falla el paso");
  }),
               core::FileError);
  EXPECT_EQ(ctx.idDe(a), "Surface_1");
  EXPECT_EQ(ctx.idDe(b), "Surface_2");
  EXPECT_EQ(ctx.idDe(c), "");
}

// A hostile pair: ids holding `"]`, a picture named with `../`, declared entities. Nothing outside
// the Quenta file's folder is read, and a pair that fails keeps no project.
TEST_F(ImportacionDocumentosTest, AHostilePairReadsNoFileOutsideItsFolder) {
  CarpetaTemporal carpeta;
  const fs::path datos = fs::path(NV_TEST_MODEL_DATA) / "documentos";
  const fs::path obra = carpeta.ruta() / "obra";
  fs::create_directories(obra);
  // What the pair points to, beside its folder.
  std::ofstream(carpeta.ruta() / "secreto.png", std::ios::binary) << "secreto";
  for (const char* archivo : {"hostil.gbxml", "hostil.xml", "hostil-entidades.gbxml"})
    fs::copy_file(datos / archivo, obra / archivo);
  const std::size_t proyectos = cuantos(Proyecto::classInfo());
  const std::size_t registrosDatos = cuantos(model::DatosAdministrativos::classInfo());

  try {
    imp::importarArchivosEnProyectoNuevo(obra / "hostil.gbxml", obra / "hostil.xml");
    ADD_FAILURE() << "the picture outside the folder was read";
  } catch (const core::FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr("«../secreto.png»"));
  }
  EXPECT_EQ(cuantos(Proyecto::classInfo()), proyectos);
  EXPECT_EQ(cuantos(model::DatosAdministrativos::classInfo()), registrosDatos);
  EXPECT_EQ(cuantos(Zona::classInfo()), 0u);
  EXPECT_TRUE(fallaCon([&] { imp::importarArchivosEnProyectoNuevo(obra / "hostil-entidades.gbxml", obra / "hostil.xml"); },
                       core::ErrorKind::File,
                       "El documento gbXML declara un DTD; los documentos de intercambio no llevan ninguno"));
  EXPECT_EQ(cuantos(Proyecto::classInfo()), proyectos);

  // Without the picture: the ids holding `"]` are only compared. The zone is read; the bridge and
  // the pattern name nothing this import read.
  std::ifstream in(datos / "hostil.xml");
  std::string texto((std::istreambuf_iterator<char>(in)), {});
  texto.erase(texto.find("  <LocationImage>"), std::string("  <LocationImage>../secreto.png</LocationImage>\n").size());
  std::ofstream(obra / "sin-imagen.xml") << texto;
  const imp::ProyectoImportado leido = imp::importarArchivosEnProyectoNuevo(obra / "hostil.gbxml", obra / "sin-imagen.xml");
  EXPECT_THAT(leido.informe.problemas, IsEmpty());
  const Proyecto& p = *leido.proyecto;
  EXPECT_EQ(p.value(Proyecto::rutaSource), Value(fs::absolute(obra).string()));
  ASSERT_EQ(p.related(Proyecto::zonas).size(), 1u);
  EXPECT_EQ(p.related(Proyecto::zonas)[0]->value(Zona::nombre), Value("Planta 1"));
  EXPECT_FALSE(p.holds(Proyecto::puentesTermicos) && !p.related(Proyecto::puentesTermicos).empty());
  ASSERT_EQ(p.related(Proyecto::patronesSombra).size(), 1u);
  EXPECT_FALSE(p.related(Proyecto::patronesSombra)[0]->holds(model::PatronSombra::cerramientos) &&
               !p.related(Proyecto::patronesSombra)[0]->related(model::PatronSombra::cerramientos).empty());
  EXPECT_EQ(cuantos(Proyecto::classInfo()), proyectos + 1);
}

// The pair of a project as the project's writers write it, with each zone's space given an id
// that is not the one the writer gives it and holds what a lookup built from it would break on:
// the surfaces must find their zones through the document.
Par escribePar(const Proyecto& p) {
  CarpetaTemporal imagenes;
  const model::documentosIntercambio::Textos textos =
      model::documentosIntercambio::escribir(p, imagenes.ruta(), std::string("2026-01-01"));
  Par par(textos.gbxml, textos.quenta);
  std::map<std::string, std::string> espacios;
  const std::function<void(Element&)> renombra = [&](Element& e) {
    if (e.localName() == "Space" && *e.attribute("id") != model::gbxml::idEspacioEdificioObjeto()) {
      const std::string nuevo = "Espacio_" + std::to_string(espacios.size() + 1) + "\"] | //*[@id=\"";
      espacios[*e.attribute("id")] = nuevo;
      e.setAttribute("id", nuevo);
    }
    for (std::size_t k = 0; k < e.childCount(); ++k) renombra(e.child(k));
  };
  const std::function<void(Element&)> refiere = [&](Element& e) {
    if (e.localName() == "AdjacentSpaceId") e.setAttribute("spaceIdRef", espacios.at(*e.attribute("spaceIdRef")));
    for (std::size_t k = 0; k < e.childCount(); ++k) refiere(e.child(k));
  };
  renombra(par.g);
  refiere(par.g);
  return par;
}

// A project's records by class, with their names and links: what must come back from the pair.
std::multiset<std::string> registros(const Proyecto& p) {
  std::multiset<std::string> out;
  const auto anota = [&](const orm::Model& r, const char* que) {
    std::string nombre;
    if (r.cls().isDeclaredName("nombre")) nombre = core::hostText(r.value("nombre"));
    out.insert(std::string(que) + " " + std::string(r.className()) + " «" + nombre + "»");
  };
  for (const Zona* z : p.related(Proyecto::zonas)) anota(*z, "zona");
  if (p.holds(Proyecto::cerramientos))
    for (const model::Cerramiento* c : p.related(Proyecto::cerramientos)) {
      anota(*c, "cerramiento");
      if (const Zona* z = c->parent(model::Cerramiento::zona)) out.insert("  en zona " + core::hostText(z->value(Zona::nombre)));
      if (const model::PatronSombra* s = c->parent(model::Cerramiento::patronSombra))
        out.insert("  sombra " + core::hostText(s->value(model::PatronSombra::nombre)));
    }
  if (p.holds(Proyecto::huecos))
    for (const model::Hueco* h : p.related(Proyecto::huecos)) {
      anota(*h, "hueco");
      if (const model::Cerramiento* c = h->parent(model::Hueco::cerramiento))
        out.insert("  hueco en " + core::hostText(c->value(model::Cerramiento::nombre)));
      if (const model::PatronSombra* s = h->parent(model::Hueco::patronSombra))
        out.insert("  sombra de hueco " + core::hostText(s->value(model::PatronSombra::nombre)));
    }
  if (p.holds(Proyecto::puentesTermicos))
    for (const model::PuenteTermico* t : p.related(Proyecto::puentesTermicos)) {
      anota(*t, "puente");
      if (const model::Cerramiento* c = t->parent(model::PuenteTermico::cerramiento))
        out.insert("  puente en " + core::hostText(c->value(model::Cerramiento::nombre)));
    }
  if (p.holds(Proyecto::patronesSombra))
    for (const model::PatronSombra* s : p.related(Proyecto::patronesSombra)) anota(*s, "patron");
  if (p.holds(Proyecto::instalaciones))
    for (const model::Instalacion* i : p.related(Proyecto::instalaciones)) {
      anota(*i, "instalacion");
      if (const Zona* z = i->parent(model::Instalacion::zona))
        out.insert("  instalacion en zona " + core::hostText(z->value(Zona::nombre)));
    }
  return out;
}

// An installation added to the sample house: its class, its values, whether it serves the test's
// zone, and the generator type it is given once made (the class's construction sets its own).
struct Anadida {
  const orm::ClassInfo& (*clase)();
  orm::Kwargs (*datos)();
  bool enLaZona;
  const char* tipo = nullptr;
};
template <class T>
const orm::ClassInfo& de() {
  return orm::info<T>();
}
using EG = model::EquipoGeneracion;
using IC = model::Instalacion;
using L = model::Iluminacion;
using EEGT = model::EquipoElectricoGranTerciario;
const Anadida kAnadidas[] = {
    {&de<model::EfectoJouleEstimada>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "Termo"), orm::arg(EG::servicioACS, true), orm::arg(EG::rendNominal, 95.0),
                          orm::arg(EG::supACS, 100.0)};
     },
     false},
    {&de<model::CalderaElectricaEstimada>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "Caldera eléctrica"), orm::arg(EG::servicioCal, true),
                          orm::arg(EG::rendNominal, 99.0), orm::arg(EG::supCal, 50.0)};
     },
     false, "Caldera Estándar"},
    {&de<model::IluminacionConocida>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "Sala"), orm::arg(L::potenciaInstalada, 1000.0),
                          orm::arg(L::superficie, 100.0), orm::arg(L::iluminanciaMediaHorizontal, 500.0),
                          orm::arg(L::actividad, "Otros"), orm::arg(L::esZonaRepresentacion, true)};
     },
     true},
    {&de<model::IluminacionEstimada>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "Pasillo"), orm::arg(L::tipoLampara, "Inducción"),
                          orm::arg(L::superficie, 40.0), orm::arg(L::iluminanciaMediaHorizontal, 200.0),
                          orm::arg(L::actividad, "Zonas comunes")};
     },
     false},
    {&de<model::AirePrimario>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "UTA-1"), orm::arg(model::AirePrimario::caudal, 1500.0),
                          orm::arg(model::AirePrimario::tieneRecuperadorDeCalor, true),
                          orm::arg(model::AirePrimario::rendEstRecuperador, 75.0)};
     },
     true},
    // Fans, pumps and towers travel in the Quenta document alone.
    {&de<model::VentiladorConocido>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "V"), orm::arg(EEGT::tipo, "Ventilador de varias velocidades"),
                          orm::arg(EEGT::servicio, "Calefacción"), orm::arg(EEGT::consumo, 1500.0)};
     },
     true},
    {&de<model::VentiladorEstimado>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "VE"), orm::arg(EEGT::tipo, "Ventilador de caudal constante"),
                          orm::arg(EEGT::servicio, "Refrigeración"), orm::arg(EEGT::potencia, 1.5),
                          orm::arg(EEGT::numeroHorasHayDemanda, 1200.0)};
     },
     false},
    {&de<model::BombaConocida>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "BC"), orm::arg(EEGT::tipo, "Bomba de caudal constante"),
                          orm::arg(EEGT::servicio, "Calefacción"), orm::arg(EEGT::consumo, 700.0)};
     },
     true},
    {&de<model::BombaEstimada>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "B"), orm::arg(EEGT::tipo, "Bomba de caudal constante"),
                          orm::arg(EEGT::servicio, "ACS"), orm::arg(EEGT::potencia, 2.5),
                          orm::arg(EEGT::numeroHorasHayDemanda, 2000.0),
                          orm::arg(EEGT::funcionaCuandoNoHayDemanda, true),
                          orm::arg(EEGT::numeroHorasTemporada, 3000.0),
                          orm::arg(EEGT::fraccionPotenciaNoHayDemanda, 0.3)};
     },
     false},
    {&de<model::TorreRefrigeracionConocida>,
     [] {
       return orm::Kwargs{orm::arg(IC::nombre, "Torre"), orm::arg(EEGT::tipo, "Torre de refrigeración: 1 velocidad"),
                          orm::arg(EEGT::consumo, 800.0)};
     },
     false},
};

TEST_F(ImportacionDocumentosTest, TheSampleHouseComesBackFromItsPairWithItsClassesAndLinks) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
  // Pictures are saved beside the project's file when written: none here.
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::imagen, Value());
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::plano, Value());
  // A zone whose name has blanks, accents and a slash, which no id may hold, with an element in it.
  auto* zona = orm::make<Zona>({orm::arg(Zona::nombre, "Planta 1/Ático ñ"), orm::arg(Zona::superficie, 50.0)});
  zona->set(Zona::proyecto, p);
  p->related(Proyecto::cerramientos).front()->set(model::Cerramiento::zona, zona);
  // The installations of the kinds the sample lacks, in every mode the reader takes.
  for (const Anadida& a : kAnadidas) {
    orm::Kwargs kw = a.datos();
    kw.push_back(orm::arg(model::Instalacion::proyecto, p));
    orm::Model* r = a.clase().construct(std::move(kw));
    if (a.enLaZona) r->set(model::Instalacion::zona, Value(static_cast<orm::Model*>(zona)));
    if (a.tipo) r->set(model::Instalacion::tipo, a.tipo);
  }
  // A shading pattern over a facade and one of its openings.
  auto* patio = orm::make<model::PatronSombra>(
      {orm::arg(model::PatronSombra::proyecto, p), orm::arg(model::PatronSombra::nombre, "Patio")});
  model::Hueco* ventana = p->related(Proyecto::huecos).front();
  ventana->set(model::Hueco::patronSombra, patio);
  ventana->parent(model::Hueco::cerramiento)->set(model::Cerramiento::patronSombra, patio);
  const Par par = escribePar(*p);

  const std::multiset<std::string> original = registros(*p);
  EXPECT_GT(original.size(), 40u);
  EXPECT_TRUE(original.contains("  sombra de hueco Patio") && original.contains("  sombra Patio"));
  for (const Anadida& a : kAnadidas)
    EXPECT_GE(std::count_if(original.begin(), original.end(),
                            [&](const std::string& r) {
                              return r.starts_with("instalacion " + std::string(a.clase().name()) + " ");
                            }),
              1)
        << a.clase().name();
  // Read twice: the second time the registries already hold every record of the first, so that no
  // registry number is the one the documents' ids carry.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    auto* leido = orm::make<Proyecto>();
    const Proyecto::InformeImportacion informe = importa(leido, par);
    EXPECT_THAT(informe.problemas, IsEmpty());
    const std::multiset<std::string> releidos = registros(*leido);
    std::vector<std::string> faltan, sobran;
    std::set_difference(original.begin(), original.end(), releidos.begin(), releidos.end(),
                        std::back_inserter(faltan));
    std::set_difference(releidos.begin(), releidos.end(), original.begin(), original.end(),
                        std::back_inserter(sobran));
    EXPECT_THAT(faltan, IsEmpty());
    EXPECT_THAT(sobran, IsEmpty());
    for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{
             &Proyecto::programa, &Proyecto::provincia, &Proyecto::localidad, &Proyecto::HE1,
             &Proyecto::tipoEdificio, &Proyecto::superficie})
      EXPECT_EQ(leido->value(*h), p->value(*h)) << h->name();
  }
}

// Records by class over every list of the project, as the main program tallies a pair read back.
std::map<std::string, std::size_t> porClase(const Proyecto& p) {
  std::map<std::string, std::size_t> n;
  const auto cuenta = [&](const auto& lista) {
    if (p.holds(lista))
      for (const orm::Model* r : p.related(lista)) ++n[std::string(r->className())];
  };
  cuenta(Proyecto::zonas);
  cuenta(Proyecto::patronesSombra);
  cuenta(Proyecto::sistemasConstructivos);
  cuenta(Proyecto::cerramientos);
  cuenta(Proyecto::huecos);
  cuenta(Proyecto::puentesTermicos);
  cuenta(Proyecto::instalaciones);
  cuenta(Proyecto::conjuntos);
  cuenta(Proyecto::informacionExtra);
  return n;
}

std::string texto(const Value& v) {
  if (v.isNumber()) return core::num::pyStr(core::num::pyRound(v.asReal(), 6));
  if (const auto* r = v.recordAs<orm::Model>()) return "→" + core::hostText(r->value("nombre"));
  return v.isNull() ? "-" : core::hostText(v);
}

// The records the pair carries in records of the add-on's own, each with the values that must come
// back (reals to six decimals; a link by the name of the record it names).
struct Propio {
  const char* que;
  bool (*es)(const orm::Model& r);
  std::vector<std::string_view> campos;
};
const Propio kPropios[] = {
    {"party wall", [](const orm::Model& r) { return r.className() == "Medianera"; },
     {"nombre", "longitud", "altura", "multiplicador", "superficie", "masaDelMuro", "zona"}},
    {"opening in a roof",
     [](const orm::Model& r) {
       const auto* h = orm::as<model::Hueco>(&r);
       return h && h->enTecho();
     },
     {"nombre", "longitud", "altura", "multiplicador", "superficie", "porcMarco", "cerramiento"}},
    {"energy contribution", [](const orm::Model& r) { return r.className() == "ContribucionEnergetica"; },
     {"nombre", "zona", "combustible", "porcACS", "porcCal", "porcRef", "energiaGenerada", "calorRecuperadoACS",
      "calorRecuperadoCal", "frioRecuperado", "energiaConsumida"}},
    {"extra information", [](const orm::Model& r) { return r.className() == "InformacionExtra"; },
     {"nombre", "informacion"}},
};

std::multiset<std::string> propios(const Proyecto& p) {
  std::multiset<std::string> out;
  const auto anota = [&](const auto& lista) {
    if (!p.holds(lista)) return;
    for (const orm::Model* r : p.related(lista))
      for (const Propio& k : kPropios) {
        if (!k.es(*r)) continue;
        std::string linea = k.que;
        for (std::string_view c : k.campos) linea += " " + std::string(c) + "=" + texto(r->value(std::string(c)));
        out.insert(linea);
      }
  };
  anota(Proyecto::cerramientos);
  anota(Proyecto::huecos);
  anota(Proyecto::instalaciones);
  anota(Proyecto::informacionExtra);
  return out;
}

// A project's measure sets with what the host keeps of each (its group's row and its cost rows, host
// values in their text form) and its measures' costs.
std::multiset<std::string> conjuntos(const Proyecto& p) {
  std::multiset<std::string> out;
  for (const model::ConjuntoMedidaMejora* c : p.related(Proyecto::conjuntos)) {
    using C = model::ConjuntoMedidaMejora;
    const model::FilaGrupoTarvo fila = c->filaGrupoTarvo();
    std::string linea = std::string(c->className()) + " " + texto(c->value(C::nombre)) + " | " +
                        texto(c->value(C::caracteristicas)) + " | " + texto(c->value(C::otrosDatos)) + " | " +
                        core::toRepr(fila.nombre) + " " + core::toRepr(fila.mejoras) + " | " +
                        core::toRepr(c->exportarAAplicacionTarvoDatosAnalisisEconomico());
    for (const model::MedidaMejora* m : c->related(C::medidas))
      linea += " | " + std::string(m->className()) + " " + texto(m->value(model::MedidaMejora::nombre)) + " " +
               texto(m->value(model::MedidaMejora::inversion)) + " " + texto(m->value(model::MedidaMejora::vidaUtil)) +
               " " + texto(m->value(model::MedidaMejora::costeMantenimiento));
    out.insert(linea);
  }
  return out;
}

// The project's rated non-renewable primary energy and what each set's rated improved building
// saves of it, kWh/m²·year, by the set's name.
std::map<std::string, double> ahorros(const Proyecto& p) {
  std::map<std::string, double> a{
      {"", tarvo::leeCifras(p.resultados(), "del proyecto").requerida(tarvo::Cifra::enPrimNoRen)}};
  for (const model::ConjuntoMedidaMejora* c : p.related(Proyecto::conjuntos))
    a[texto(c->value(model::ConjuntoMedidaMejora::nombre))] = c->ahorroEnPrimNoRen();
  return a;
}

struct Muestra {
  const char* archivo;
  // The kinds of kPropios the sample holds records of.
  std::vector<std::string_view> propios;
  std::size_t conjuntos;
};
void PrintTo(const Muestra& m, std::ostream* os) { *os << m.archivo; }

class MuestraPorPar : public ImportacionDocumentosTest, public ::testing::WithParamInterface<Muestra> {};

// Each sample saved as a pair and read back, as the main program does: every class comes back with
// as many records as the project had, and the records only the add-on's own Quenta records carry
// come back with their values; each measure set with its group's row, its cost rows, its measures'
// costs and the saving of its rated improved building.
TEST_P(MuestraPorPar, ComesBackWithEveryClass) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(fs::path(NV_DATA_DIR) / GetParam().archivo);
  CarpetaTemporal carpeta;
  const model::documentosIntercambio::Archivos pareja = model::documentosIntercambio::guardar(*p, carpeta.ruta(), "par");
  const imp::ProyectoImportado leido = imp::importarArchivosEnProyectoNuevo(pareja.gbxml, pareja.quenta);
  EXPECT_THAT(leido.informe.problemas, IsEmpty());

  EXPECT_EQ(porClase(*leido.proyecto), porClase(*p));
  const std::multiset<std::string> sets = conjuntos(*p);
  EXPECT_EQ(sets.size(), GetParam().conjuntos);
  EXPECT_EQ(conjuntos(*leido.proyecto), sets);
  // Each set is rated again against the project as read, whose figures the documents' decimals may
  // move a little.
  if (!sets.empty()) {
    const std::map<std::string, double> esperados = ahorros(*p);
    const std::map<std::string, double> leidos = ahorros(*leido.proyecto);
    ASSERT_EQ(leidos.size(), esperados.size());
    for (const auto& [nombre, valor] : esperados) {
      ASSERT_TRUE(leidos.contains(nombre)) << nombre;
      EXPECT_NEAR(leidos.at(nombre), valor, 0.005 * valor) << nombre;
    }
  }
  const std::multiset<std::string> original = propios(*p);
  for (std::string_view que : GetParam().propios)
    EXPECT_TRUE(std::any_of(original.begin(), original.end(), [&](const std::string& l) { return l.starts_with(que); }))
        << "the sample has no " << que;
  EXPECT_EQ(propios(*leido.proyecto), original);
  // The rating the sets were rebuilt against leaves no export problems behind (a project holding
  // itself there could not be deleted).
  EXPECT_THAT(leido.proyecto->related(Proyecto::erroresExportacion), IsEmpty());
  // The NBE zone, which only the add-on's own element carries, comes back (the sample's is the
  // blank the host writes), so the project read passes its own check and its export refuses
  // nothing; the project read then goes whole.
  EXPECT_EQ(leido.proyecto->value(Proyecto::NBE), p->value(Proyecto::NBE));
  EXPECT_THAT(leido.proyecto->validador_NBE(), IsEmpty());
  leido.proyecto->exportarAAplicacionTarvo();
  for (const model::ErrorExportacion& e : leido.proyecto->getErroresExportacion())
    ADD_FAILURE() << "the export refuses " << e.clase->name() << " " << e.registro->nombreEnListados();
  EXPECT_TRUE(leido.proyecto->delete_());
}

INSTANTIATE_TEST_SUITE_P(
    Importacion, MuestraPorPar,
    ::testing::Values(Muestra{"muestra.tarvo",
                              {"party wall", "opening in a roof", "energy contribution", "extra information"},
                              3},
                      Muestra{"terciario.tarvo", {"party wall", "opening in a roof", "extra information"}, 0}));

// The records every registry of the store holds, class by class.
std::map<std::string, std::size_t> enElAlmacen() {
  std::map<std::string, std::size_t> n;
  std::set<const orm::Manager*> vistos;
  for (const orm::ClassInfo* c : orm::allClasses()) {
    if (!c->registry() || !vistos.insert(c->registry()).second) continue;
    for (const orm::Model* m : *c->registry()->all()) ++n[std::string(m->className())];
  }
  return n;
}

// The set records of a Quenta document, in document order.
std::vector<Element*> registrosDeConjunto(Element& e) {
  std::vector<Element*> out;
  if (e.localName() == "MeasureSet") out.push_back(&e);
  for (std::size_t i = 0; i < e.childCount(); ++i)
    for (Element* r : registrosDeConjunto(e.child(i))) out.push_back(r);
  return out;
}

class ConjuntosPorParTest : public ImportacionDocumentosTest {
 protected:
  void SetUp() override {
    ImportacionDocumentosTest::SetUp();
    muestra_ = orm::make<Proyecto>();
    muestra_->importarDeArchivoTarvo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
    muestra_->related(Proyecto::datosGenerales)->set(model::DatosGenerales::imagen, Value());
    muestra_->related(Proyecto::datosGenerales)->set(model::DatosGenerales::plano, Value());
  }
  Proyecto* muestra_ = nullptr;
};

// Writing the pair only reads the sets: no record is made or changed, no group is made, written or
// rated again, and the project keeps its rated building.
TEST_F(ConjuntosPorParTest, WritingThePairChangesNothing) {
  using C = model::ConjuntoMedidaMejora;
  const std::vector<C*> sets = muestra_->related(Proyecto::conjuntos);
  ASSERT_EQ(sets.size(), 3u);
  const auto estado = [&] {
    std::vector<std::string> e{nvtest::estadoCompleto(*muestra_)};
    for (const C* c : sets) {
      e.push_back(nvtest::estadoCompleto(*c));
      const core::HostObject& grupo = c->value(C::conjuntoTarvo).object();
      for (const auto& [nombre, valor] : grupo.attributes()) {
        // The rating objects by identity: a new rating makes new ones.
        e.push_back(nombre.str() + " " + (valor.isObject() ? std::to_string(reinterpret_cast<std::uintptr_t>(valor.objectPtr().get()))
                                                     : core::toRepr(valor)));
      }
    }
    e.push_back(std::to_string(reinterpret_cast<std::uintptr_t>(muestra_->datosEdificio().objectPtr().get())));
    return e;
  };
  const std::map<std::string, std::size_t> almacen = enElAlmacen();
  const std::vector<std::string> antes = estado();
  Par par = escribePar(*muestra_);
  EXPECT_EQ(registrosDeConjunto(par.q).size(), 3u);
  EXPECT_EQ(enElAlmacen(), almacen);
  EXPECT_EQ(estado(), antes);
}

// The ids of every element of a Quenta document, as many times as they occur.
void anotaIds(const Element& e, std::multiset<std::string>& ids) {
  if (const std::optional<std::string> id = e.attribute("id")) ids.insert(*id);
  for (std::size_t i = 0; i < e.childCount(); ++i) anotaIds(e.child(i), ids);
}

// The sample's premium set «Envolvente», plain set «Instalaciones» and whole-building set are
// records of two classes, each numbering its records from one; a pair read back finds each set's
// record by its id, so no other element of the document carries the id of a set's record.
TEST_F(ConjuntosPorParTest, EachSetRecordHasAnIdOfItsOwn) {
  std::multiset<std::string> clases;
  for (const model::ConjuntoMedidaMejora* c : muestra_->related(Proyecto::conjuntos))
    clases.insert(std::string(c->className()));
  ASSERT_EQ(clases, (std::multiset<std::string>{"ConjuntoMedidaMejora", "ConjuntoMedidaMejora",
                                                "ConjuntoMedidaMejoraEdificioCompleto"}));
  Par par = escribePar(*muestra_);
  std::multiset<std::string> ids;
  anotaIds(par.q, ids);
  const std::vector<Element*> registros = registrosDeConjunto(par.q);
  ASSERT_EQ(registros.size(), 3u);
  for (const Element* r : registros) {
    const std::string id = r->attribute("id").value_or("");
    EXPECT_EQ(ids.count(id), 1u) << id;
  }
}

// The reading lets the documents go once it has read them whole, before the sets they hold are
// rated: their owner frees them there, and the sets come back all the same from what was read. The
// context refuses the documents from then on.
TEST_F(ConjuntosPorParTest, TheDocumentsGoBeforeTheSetsAreRated) {
  const Par escrito = escribePar(*muestra_);
  const std::string textoG = core::xml::serialize(escrito.g), textoQ = core::xml::serialize(escrito.q);
  auto* conservados = orm::make<Proyecto>();
  EXPECT_THAT(importa(conservados, Par(textoG, textoQ)).problemas, IsEmpty());

  auto par = std::make_unique<Par>(textoG, textoQ);
  auto* leido = orm::make<Proyecto>();
  int llamadas = 0;
  const Proyecto::InformeImportacion informe =
      leido->importarDesdeQuentaATarvo(&par->g, &par->q, model::documentos::prefijosPropios(), [&] {
        ++llamadas;
        EXPECT_FALSE(leido->holds(Proyecto::conjuntos) && !leido->related(Proyecto::conjuntos).empty());
        par.reset();
      });
  EXPECT_EQ(llamadas, 1);
  EXPECT_THAT(informe.problemas, IsEmpty());
  EXPECT_EQ(conjuntos(*leido), conjuntos(*conservados));
  EXPECT_EQ(conjuntos(*leido).size(), 3u);
  EXPECT_EQ(registros(*leido), registros(*conservados));

  const Par otro(gbxml(), quenta());
  model::ContextoImportacion ctx(otro.g, otro.q, nullptr);
  ctx.sueltaDocumentos();
  ctx.sueltaDocumentos();
  EXPECT_THROW(ctx.raizXML(), core::InternalError);
  EXPECT_THROW(ctx.buscaGbXML("Surface", "S1"), core::InternalError);
}

// A set record the reading cannot take is an import problem naming the record; the reading goes on
// and the other sets come back.
struct ConjuntoDanado {
  const char* que;
  // Damages the second set record of the sample's pair.
  void (*dana)(Element& registro);
  std::string mensaje;
};
void PrintTo(const ConjuntoDanado& d, std::ostream* os) { *os << d.que; }

Element& hijoDe(Element& e, std::string_view nombre) {
  for (std::size_t i = 0; i < e.childCount(); ++i)
    if (e.child(i).localName() == nombre) return e.child(i);
  throw std::logic_error("no child " + std::string(nombre));
}

const ConjuntoDanado kConjuntosDanados[] = {
    {"a kind of set no one writes", [](Element& r) { r.setAttribute("kind", "Parcial"); },
     "su tipo «Parcial» no es ninguno de «Medidas» o «EdificioCompleto»"},
    {"a group without its name",
     [](Element& r) {
       Element sin(r.tag(), r.attributes());
       for (std::size_t i = 0; i < r.childCount(); ++i)
         if (r.child(i).localName() != "Name") sin.append(r.child(i));
       r = sin;
     },
     "no tiene el elemento Name"},
    {"a real that is no number",
     [](Element& r) {
       Element& inversion = hijoDe(hijoDe(r, "CostRow"), "Investment");
       inversion.setAttribute("type", "real");
       inversion.setText("mucho");
     },
     "Investment del documento Quenta no da un valor «real»"},
    {"a value of no kind", [](Element& r) { hijoDe(r, "Characteristics").setAttribute("type", "dict"); },
     "El elemento Characteristics del documento Quenta no da el tipo de su valor sino «dict»"},
    // Read whole, refused by the set's own import.
    {"a measure list the host does not lay out so",
     [](Element& r) {
       Element& mejoras = hijoDe(r, "Improvements");
       mejoras = Element(mejoras.tag(), {{"type", "list"}});
     },
     "no tiene su lista de medidas y su entrada de instalaciones"},
};

class ConjuntosDanados : public ConjuntosPorParTest, public ::testing::WithParamInterface<ConjuntoDanado> {};

TEST_P(ConjuntosDanados, AreAnImportProblemNamingTheRecord) {
  Par par = escribePar(*muestra_);
  const std::vector<Element*> registros = registrosDeConjunto(par.q);
  ASSERT_EQ(registros.size(), 3u);
  const std::string id = *registros[1]->attribute("id");
  GetParam().dana(*registros[1]);
  // Parsed again: the reader meets the damaged record as a document gives it.
  const Par danado(core::xml::serialize(par.g), core::xml::serialize(par.q));

  auto* leido = orm::make<Proyecto>();
  const Proyecto::InformeImportacion informe = importa(leido, danado);
  ASSERT_EQ(informe.problemas.size(), 1u) << ::testing::PrintToString(informe.problemas);
  EXPECT_THAT(informe.problemas[0], HasSubstr("MeasureSet «" + id + "» del documento Quenta"));
  EXPECT_THAT(informe.problemas[0], HasSubstr(GetParam().mensaje));
  std::multiset<std::string> esperados = conjuntos(*muestra_);
  const std::multiset<std::string> leidos = conjuntos(*leido);
  EXPECT_EQ(leidos.size(), 2u);
  for (const std::string& l : leidos) EXPECT_TRUE(esperados.contains(l)) << l;
  // A record read whole whose set's import refuses it is kept as a host file keeps such a group,
  // in the host's list with the sets' groups; one that cannot be read is not.
  EXPECT_EQ(leido->tarvo().value(model::Tarvo::listadoConjuntosMMUsuario).items().size(),
            2u + leido->nombresGruposSinLeer().size());
}

INSTANTIATE_TEST_SUITE_P(Importacion, ConjuntosDanados, ::testing::ValuesIn(kConjuntosDanados));

// The add-on's own Quenta records that cannot be read fail the whole reading, naming the datum;
// nothing read stays.
struct RegistroMalo {
  const char* que;
  std::string cuerpo;
  std::string mensaje;
};
void PrintTo(const RegistroMalo& r, std::ostream* os) { *os << r.que; }
const RegistroMalo kRegistrosMalos[] = {
    {"a contribution's share that is no number",
     "<EnergyContribution id=\"E1\"><Name>Solar</Name><DHWRenewablePercentage>mucho</DHWRenewablePercentage>"
     "</EnergyContribution>",
     "en DHWRenewablePercentage del EnergyContribution «E1»"},
    {"a contribution in a zone the project lacks",
     "<EnergyContribution id=\"E1\"><Zone>Sótano</Zone><Name>Solar</Name></EnergyContribution>",
     "La zona «Sótano» del EnergyContribution «E1» no es ninguna zona del proyecto"},
    {"extra information without its name",
     "<ExtraInformation id=\"X1\"><Information>t</Information></ExtraInformation>",
     "El elemento ExtraInformation «X1» del documento Quenta no tiene Name"},
    {"a party wall's mass that is no number",
     "<Construction id=\"Medianera_1\" calculationType=\"Medianera\"><Name>M</Name><Area>10</Area>"
     "<Mass>pesada</Mass></Construction>",
     "pesada"},
};

class RegistrosMalos : public ImportacionDocumentosTest, public ::testing::WithParamInterface<RegistroMalo> {};

TEST_P(RegistrosMalos, FailTheReadingAndLeaveNothing) {
  const RegistroMalo& r = GetParam();
  Proyecto* p = proyectoConDatos();
  // A good record of each kind before the bad one: it goes with the failure.
  const Par par(gbxml(), quenta("<ProgramType>Residencial</ProgramType>"
                                "<EnergyContribution id=\"E0\"><Name>Buena</Name></EnergyContribution>"
                                "<ExtraInformation id=\"X0\"><Name>a</Name><Information>b</Information>"
                                "</ExtraInformation>"
                                "<Construction id=\"Medianera_0\" calculationType=\"Medianera\"><Name>M0</Name>"
                                "<Area>5</Area><Mass>250</Mass></Construction>" +
                                r.cuerpo));
  const std::size_t elementos = cuantos(model::Cerramiento::classInfo());
  const std::size_t instalaciones = cuantos(model::Instalacion::classInfo());
  const std::size_t extra = cuantos(model::InformacionExtra::classInfo());
  try {
    importa(p, par);
    ADD_FAILURE() << "read";
  } catch (const core::FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr(r.mensaje));
  }
  EXPECT_EQ(cuantos(model::Cerramiento::classInfo()), elementos);
  EXPECT_EQ(cuantos(model::Instalacion::classInfo()), instalaciones);
  EXPECT_EQ(cuantos(model::InformacionExtra::classInfo()), extra);
}

INSTANTIATE_TEST_SUITE_P(Importacion, RegistrosMalos, ::testing::ValuesIn(kRegistrosMalos));

// A whole pair whose last record cannot be read, into a project that already holds a whole
// building: the project and every registry are as they were.
TEST_F(ImportacionDocumentosTest, AWholePairThatFailsAtItsLastRecordLeavesAFullProjectAsItWas) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::imagen, Value());
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::plano, Value());
  Par par = escribePar(*p);
  auto* destino = orm::make<Proyecto>();
  importa(destino, par);
  const Element bomba = core::xml::parse("<Pump xmlns=\"" + kD +
                                         "\" id=\"Pump_9\" calculationType=\"Estimado\"><Name>B</Name>"
                                         "<Power>mucha</Power></Pump>");
  par.q.append(bomba);

  const orm::ClassInfo* clases[] = {&model::Cerramiento::classInfo(), &model::Hueco::classInfo(),
                                    &Zona::classInfo(),
                                    &model::PuenteTermico::classInfo(),
                                    &model::PatronSombra::classInfo(),
                                    &model::SistemaConstructivo::classInfo(),
                                    &model::Instalacion::classInfo()};
  std::vector<std::size_t> antes;
  for (const orm::ClassInfo* c : clases) antes.push_back(cuantos(*c));
  const std::string estado = nvtest::estadoCompleto(*destino);
  try {
    importa(destino, par);
    ADD_FAILURE() << "read";
  } catch (const core::FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr("mucha"));
  }
  std::vector<std::size_t> despues;
  for (const orm::ClassInfo* c : clases) despues.push_back(cuantos(*c));
  EXPECT_EQ(despues, antes);
  EXPECT_EQ(nvtest::estadoCompleto(*destino), estado);
}

}  // namespace
}  // namespace modeltest
