// Generators read back from the exchange-document pair: the class a pair makes, the shared steps
// (name, fuel, services, zone, type, areas, tank), the kinds' own children, and failed readings.
#include "model/instalaciones/generadores_documentos.hpp"

#include <gmock/gmock.h>

#include <string>

#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "instalaciones_fixture.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace modeltest {
namespace {

using namespace model;
using core::xml::Element;

using EG = EquipoGeneracion;
using IC = Instalacion;
using CE = EquipoGeneracion;
using BE = EquipoGeneracion;
using ERC = EquipoGeneracion;

// One equipment pair: the gbXML equipment's children and the Quenta element's attributes and
// children, both with the id "E1".
struct Par {
  // Default equipment for rows that vary only the Quenta side: named G1, 24 kW, natural gas. A row
  // that sets this string replaces the whole list of children, so it has to bring its own Name and
  // Power unless their absence is the point.
  std::string gbxml = "<Name>G1</Name><Power unit=\"Kilowatt\" powerType=\"NaturalGas\">24</Power>";
  // Pasted into the opening tag after the id, so the text is ready-made attributes with their
  // quotes. Left empty, the element has neither mode nor equipment type.
  std::string atributos = {};
  // Children of the Quenta element as XML text. GeneratorType belongs here, and since the class is
  // chosen from it, several tests append it to what a row gives.
  std::string quenta = {};
};

// Holds one project with three zones and the last pair read. A test hands leer a Par, which
// becomes two parsed documents; the import runs on the one equipment they share and gives the
// generator, or null for a skipped pair. leer can be called again in the same test: the documents
// are replaced, while the project and the generators already read stay.
class GeneradoresDocumentosTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    // Two zones share the name P1, with areas 100 and 150, so a reading by name has to settle on
    // one of them. P2, with 120, is unambiguous and lends its area in the hot-water test. The
    // first pair is spelled out because it fixes the type of the braced ones.
    for (auto [nombre, superficie] : {std::pair{"P1", 100.0}, {"P2", 120.0}, {"P1", 150.0}})
      zonaDe(proyecto, nombre, superficie);
  }

  // Reads the pair's generator; the documents live in the fixture, as the import needs them.
  EquipoGeneracion* leer(const Par& par) {
    // The equipment sits two levels below the root, loop first, which is the path
    // child(0).child(0) used further down. The namespace declared on the root covers the children
    // taken from the row.
    gbxml = core::xml::parse("<gbXML xmlns=\"" + std::string(kNamespaceGbXML) +
                             "\"><HydronicLoop><HydronicLoopEquipment id=\"E1\">" + par.gbxml +
                             "</HydronicLoopEquipment></HydronicLoop></gbXML>");
    // The id E1, equal in both documents, ties this element to the gbXML one. Attributes and
    // children go in unescaped, so a row must write well-formed XML.
    quenta = core::xml::parse("<Quentaxml xmlns=\"" + std::string(kNamespaceQuenta) + "\"><Tarvo>" +
                              "<HydronicLoopEquipment id=\"E1\" " + par.atributos + ">" + par.quenta +
                              "</HydronicLoopEquipment></Tarvo></Quentaxml>");
    ContextoImportacion ctx(gbxml, quenta, proyecto);
    EquipoGeneracion* r = generadores_documentos::importarGenerador(ctx, gbxml.child(0).child(0));
    // Reached whenever the import returns, also with null. A FileError thrown by the import leaves
    // before this line and the context ends unconfirmed; AFailedReadingLeavesNothing then expects
    // to find no records.
    ctx.confirmar();
    return r;
  }

  Proyecto* proyecto = nullptr;
  // Bare roots until the first leer, which overwrites both. A test may open a second context on
  // them afterwards, as the row without a mode does.
  Element gbxml{"gbXML"}, quenta{"Quentaxml"};
};

// The mixed equipment type stands for hot water and heating without cooling, so a boiler read with
// these attributes covers acs and cal.
constexpr const char* kEstimadaCaldera =
    "calculationType=\"Estimado según Instalación\" equipmentType=\"Equipo mixto de calefacción y ACS\"";
// Differs from the estimated set in the mode alone, which for a boiler type leads to
// CalderaConocida instead of CalderaEstimada.
constexpr const char* kConocidaCaldera =
    "calculationType=\"Conocido (Ensayado/justificado)\" equipmentType=\"Equipo mixto de calefacción y ACS\"";

// Adds up three registries because each class keeps its own; these are the classes that
// ThePairChoosesTheClass expects from a pair. The count does not go through a project, so a
// generator left behind without a link shows up too.
std::size_t generadores() {
  return orm::objects<CalderaEstimada>().all()->size() + orm::objects<CalderaConocida>().all()->size() +
         orm::objects<BombaDeCalorEstimada>().all()->size();
}

// Mode and generator type do most of the choosing, and the fuel matters in part: an estimated
// standard boiler on electricity is skipped, while a known condensing boiler on electricity is
// still read as CalderaConocida.
TEST_F(GeneradoresDocumentosTest, ThePairChoosesTheClass) {
  struct Row {
    // Mode and type are written on the Quenta side and powerType on the gbXML side, so the choice
    // depends on both documents.
    const char* modo;
    const char* tipo;
    const char* powerType;
    const char* clase;  // null: the pair is skipped
  } rows[] = {
      {"Estimado según Instalación", "Caldera Estándar", "NaturalGas", "CalderaEstimada"},
      {"Estimado según Instalación", "Caldera Estándar", "Electricity", nullptr},
      {"Conocido (Ensayado/justificado)", "Caldera Condensación", "Electricity", "CalderaConocida"},
      {"Estimado según Instalación", "Maquina frigorífica", "Electricity", "BombaDeCalorEstimada"},
      {"Estimado según Instalación", "Bomba de Calor - Caudal Ref. Variable", "Electricity", "BombaDeCalorEstimada"},
      // accented: not the exact text the documents carry for a chiller
      {"Estimado según Instalación", "Máquina frigorífica", "Electricity", nullptr},
      {"Estimado según Instalación", "Efecto Joule", "Electricity", nullptr},
      // known and curve heat pumps are never read back
      {"Conocido (Ensayado/justificado)", "Bomba de Calor", "Electricity", nullptr},
      {"Estimado según curva de rendimiento", "Caldera Estándar", "NaturalGas", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.modo) + " / " + r.tipo + " / " + r.powerType);
    // Power carries no number here, which does not stop a pair from being read. The equipment type
    // is heating only, hence the servicioCal check below.
    Par par{.gbxml = std::string("<Name>G1</Name><Power powerType=\"") + r.powerType + "\"/>",
            .atributos = std::string("calculationType=\"") + r.modo + "\" equipmentType=\"Equipo sólo calefacción\"",
            .quenta = std::string("<GeneratorType>") + r.tipo + "</GeneratorType>"};
    orm::Model* g = leer(par);
    // A pair that fits no class is answered with null, not with a FileError.
    if (!r.clase) {
      EXPECT_EQ(g, nullptr);
      continue;
    }
    ASSERT_NE(g, nullptr);
    // The static type is EquipoGeneracion for boilers and heat pumps alike, so the class is asked
    // of the record itself.
    EXPECT_EQ(g->cls().name(), r.clase);
    EXPECT_EQ(g->parent(IC::proyecto), proyecto);
    EXPECT_EQ(g->value(IC::nombre), Value("G1"));
    EXPECT_EQ(g->value(EG::servicioCal), Value(true));
  }
  // no Quenta element of that id: skipped
  Par sinPar{.atributos = kEstimadaCaldera, .quenta = "<GeneratorType>Caldera Estándar</GeneratorType>"};
  // The one document fills both places of the context, so nothing in the Quenta namespace carries
  // the id E2. The equipment has no Name either, yet null is expected and not the missing-name
  // error: the partner is looked for before the name is required.
  gbxml = core::xml::parse("<gbXML xmlns=\"" + std::string(kNamespaceGbXML) +
                           "\"><HydronicLoop><HydronicLoopEquipment id=\"E2\"/></HydronicLoop></gbXML>");
  ContextoImportacion ctx(gbxml, gbxml, proyecto);
  EXPECT_EQ(generadores_documentos::importarGenerador(ctx, gbxml.child(0).child(0)), nullptr);
}

TEST_F(GeneradoresDocumentosTest, AnEstimatedBoilerReadsItsChildren) {
  auto* c = static_cast<EquipoGeneracion*>(
      leer({.atributos = kEstimadaCaldera,
            .quenta = "<Zone>P1</Zone><HeatingCoverage unit=\"SquareM\">90</HeatingCoverage>"
                      "<DHWCoverage unit=\"SquareM\">80.5</DHWCoverage><GeneratorType>Caldera Estándar</GeneratorType>"
                      "<CombustionLoadFactor>0.3</CombustionLoadFactor><CombustionEficiency>92</CombustionEficiency>"
                      "<InsulationBoiler>Bien aislada</InsulationBoiler>"}));
  ASSERT_NE(c, nullptr);
  // The powerType word NaturalGas is translated to the model's own name for the fuel.
  EXPECT_EQ(c->value(EG::combustible), Value("Gas Natural"));
  EXPECT_EQ(c->value(CE::potencia), Value(24.0));
  EXPECT_EQ(c->value(IC::modoDefinicion), Value("Estimado según Instalación"));
  // The services come from the equipment type, "Equipo mixto de calefacción y ACS". Cooling, left
  // out of the braces, has to be false.
  EXPECT_EQ(orm::as<EquipoGeneracion>(c)->serviciosCubiertos(), (ServiciosCubiertos{.acs = true, .cal = true}));
  // two zones of that name: the later one
  EXPECT_EQ(c->parent(IC::zona)->value(Zona::superficie), Value(150.0));
  EXPECT_EQ(c->value(EG::supCal), Value(90.0));
  // A stated coverage stands as it is: the zone found has 150 and does not replace the 80.5.
  EXPECT_EQ(c->value(EG::supACS), Value(80.5));
  EXPECT_EQ(c->value(EG::tipo), Value("Caldera Estándar"));
  EXPECT_EQ(c->value(CE::Bcomb), Value(0.3));
  // Taken as the percentage it is written as, 92 to 92.0, unlike the gbXML Efficiency of a known
  // boiler, where 0.92 becomes 92.
  EXPECT_EQ(c->value(CE::rendCombustion), Value(92.0));
  EXPECT_EQ(c->value(CE::estadoCaldera), Value("Bien aislada"));
  // what no child reaches keeps its construction value
  EXPECT_EQ(c->value(CE::fraccionPotenciaTotalAportada), Value(1.0));
  // Covering hot water is not enough for a tank; without DHWTankPresent none is made.
  EXPECT_EQ(c->related(EG::depositoAcumulacion), nullptr);
}

// Apart from the fuel row, the source is missing, empty or names nothing known, and the field ends
// as an empty Value instead of a zero or an error. Text that is there but is no number, such as a
// power of "24,5", is refused, as AFailedReadingLeavesNothing shows.
TEST_F(GeneradoresDocumentosTest, ValuesOnlyComeFromChildrenThatHoldOne) {
  struct Row {
    const char* nombre;
    Par par;
    // Points at the field to check, so that one loop can compare different fields; the handles are
    // static members and outlive the row.
    const orm::Handle* campo;
    Value esperado;
  } rows[] = {
      {"a lone line feed is no power",
       {.gbxml = "<Name>G1</Name><Power powerType=\"NaturalGas\">\n</Power>", .atributos = kEstimadaCaldera},
       &CE::potencia,
       Value()},
      {"three fuels share one word: the last one stands",
       {.gbxml = "<Name>G1</Name><Power powerType=\"Biogas\"/>", .atributos = kEstimadaCaldera},
       &EG::combustible,
       Value("BiomasaDens")},
      {"an empty child",
       {.atributos = kEstimadaCaldera, .quenta = "<CombustionEficiency/>"},
       &CE::rendCombustion,
       Value()},
      {"a zone no zone is named as", {.atributos = kEstimadaCaldera, .quenta = "<Zone>p1</Zone>"}, &IC::zona, Value()},
      {"no mode attribute", {.atributos = "equipmentType=\"Equipo ACS\""}, &IC::modoDefinicion, Value()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nombre);
    Par par = r.par;
    // The class choice needs a generator type and these rows are about other things. The search
    // keeps a row that names its own from getting a second one.
    if (par.quenta.find("GeneratorType") == std::string::npos)
      par.quenta += "<GeneratorType>Caldera Estándar</GeneratorType>";
    // without a mode attribute no class fits: read the boiler directly
    EquipoGeneracion* g = nullptr;
    if (par.atributos.find("calculationType") == std::string::npos) {
      // Called for its side effect: it parses the pair into gbxml and quenta, which the second
      // context then reads. What it returns is not used.
      leer(par);
      ContextoImportacion ctx(gbxml, quenta, proyecto);
      // Construction stores "Estimado según Instalación" as the mode, so the empty Value this row
      // expects shows that the reading writes the mode even when the attribute is missing.
      g = orm::make<CalderaEstimada>({orm::arg(IC::proyecto, proyecto)});
      generadores_documentos::importarCalderaEstimada(ctx, *g, gbxml.child(0).child(0));
    } else {
      g = leer(par);
    }
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->value(*r.campo), r.esperado);
  }
}

// The zone's area is borrowed when four things hold together: hot water alone, a zone that is
// found, no DHWCoverage and no HeatingCoverage. P2 then gives 120. A DHWCoverage of 80 wins over
// it, and a HeatingCoverage of 5 is enough to stop the borrowing and leave 0.
TEST_F(GeneradoresDocumentosTest, AHotWaterOnlyBoilerTakesItsZonesArea) {
  struct Row {
    const char* equipo;
    const char* hijos;
    // Where nothing is given or borrowed the field holds 0.0 and not an empty Value.
    double supACS;
  } rows[] = {
      {"Equipo ACS", "<Zone>P2</Zone>", 120.0},
      {"Equipo ACS", "<Zone>P2</Zone><DHWCoverage>80</DHWCoverage>", 80.0},
      {"Equipo ACS", "<Zone>P2</Zone><HeatingCoverage>5</HeatingCoverage>", 0.0},
      {"Equipo ACS", "<Zone>nadie</Zone>", 0.0},
      {"Equipo mixto de calefacción y ACS", "<Zone>P2</Zone>", 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.equipo) + r.hijos);
    orm::Model* g = leer({.atributos = std::string("calculationType=\"Conocido (Ensayado/justificado)\" "
                                                   "equipmentType=\"") +
                                       r.equipo + "\"",
                          .quenta = std::string(r.hijos) + "<GeneratorType>Caldera Estándar</GeneratorType>"});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->value(EG::supACS), Value(r.supACS));
  }
}

// One HSPF figure serves both services covered: 0.92 is read as a fraction, and times 100 it gives
// 92 for hot water and 92 for heating. The EnergyFactor of 1 reaches neither, where it would have
// shown as 100.
TEST_F(GeneradoresDocumentosTest, AKnownBoilerTakesItsEfficiencyForEachCoveredService) {
  auto* k = leer({.gbxml = "<Name>K</Name><Power powerType=\"Diesel\">30</Power>"
                           "<Efficiency efficiencyType=\"HSPF\">0.92</Efficiency>"
                           "<Efficiency efficiencyType=\"EnergyFactor\">1</Efficiency>",
                  .atributos = kConocidaCaldera,
                  .quenta = "<GeneratorType>Caldera Condensación</GeneratorType>"});
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->value(ERC::rendACSConocido), Value(92.0));
  EXPECT_EQ(k->value(ERC::rendCalConocido), Value(92.0));
  // Cooling is not among the services of the mixed equipment type, so its efficiency stays empty.
  EXPECT_EQ(k->value(ERC::rendRefConocido), Value());
  EXPECT_EQ(k->value(EquipoGeneracion::potencia), Value(30.0));
  EXPECT_EQ(k->value(EG::combustible), Value("Gasóleo-C"));
  // A known boiler is constructed with the type "Equipo de Rendimiento Constante"; the reading has
  // to store the document's type after that.
  EXPECT_EQ(k->value(EG::tipo), Value("Caldera Condensación"));
}

// Two decisions follow each other. The flag must be exactly "True", as "true" makes no tank; then
// insulation type and thickness together give the estimated tank, and the insulation type without
// a thickness gives the default one.
TEST_F(GeneradoresDocumentosTest, ATankFlagMakesTheTankOfItsMode) {
  struct Row {
    const char* hijos;
    const char* clase;  // null: no tank
  } rows[] = {
      {"<DHWTankPresent>True</DHWTankPresent><InsulationType>Espuma</InsulationType><Thickness>0.04</Thickness>",
       "DepositoAcumulacionEstimado"},
      {"<DHWTankPresent>True</DHWTankPresent><InsulationType>Espuma</InsulationType>", "DepositoAcumulacionDefecto"},
      {"<DHWTankPresent>true</DHWTankPresent>", nullptr},
      {"<DHWTankPresent>False</DHWTankPresent>", nullptr},
      {"", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.hijos);
    orm::Model* g = leer({.atributos = kEstimadaCaldera,
                          .quenta = std::string(r.hijos) + "<GeneratorType>Caldera Estándar</GeneratorType>"});
    ASSERT_NE(g, nullptr);
    // Asked from the generator's side, so the check covers the link and not just the creation of a
    // tank.
    const orm::Model* d = g->related(EG::depositoAcumulacion);
    if (!r.clase) {
      EXPECT_EQ(d, nullptr);
      continue;
    }
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cls().name(), r.clase);
  }
}

// A reading that fails leaves neither the generator nor its tank behind.
TEST_F(GeneradoresDocumentosTest, AFailedReadingLeavesNothing) {
  // The rows break the reading at different points: name, fuel, power, an area, the tank's volume
  // and, last, a generator whose data can be read but not written again.
  struct Row {
    Par par;
    // Null asks for a FileError without comparing its text.
    const char* mensaje;
  } rows[] = {
      {{.gbxml = "<Power powerType=\"NaturalGas\"/>"}, "Falta el nombre de el equipo «E1» del documento gbXML"},
      {{.gbxml = "<Name>G1</Name><Power powerType=\"Coal\"/>"},
       "El combustible «Coal» del equipo «E1» del documento gbXML no es ninguno de los que se leen"},
      // the fuel is required: without it a generator would take its class's default
      {{.gbxml = "<Name>G1</Name><Power/>"},
       "La potencia del equipo «E1» del documento gbXML no da su combustible (powerType)"},
      {{.gbxml = "<Name>G1</Name><Power powerType=\"&#10;\"/>"},
       "La potencia del equipo «E1» del documento gbXML no da su combustible (powerType)"},
      {{.gbxml = "<Name>G1</Name><Power powerType=\"NaturalGas\">24,5</Power>"},
       "El elemento Power no contiene un número: «24,5»"},
      {{.quenta = "<HeatingCoverage>nan</HeatingCoverage>"},
       "El elemento HeatingCoverage no contiene un número: «nan»"},
      {{.quenta = "<DHWTankPresent>True</DHWTankPresent><TankVolume>x</TankVolume>"}, nullptr},
      // an equipment type of no service: read, no writer would take the boiler back
      {{.atributos = "calculationType=\"Estimado según Instalación\" equipmentType=\"equipo acs\""},
       "El documento de intercambio da el generador «G1» (id «E1»), que no se podría volver a escribir: El generador "
       "«G1» no cubre ninguna combinación de servicios que Tarvo conozca"},
  };
  for (const Row& r : rows) {
    Par par = r.par;
    // Rows without attributes become the estimated boiler, so that the row's own defect is what
    // fails. With no mode the pair would fit no class.
    if (par.atributos.empty()) par.atributos = kEstimadaCaldera;
    par.quenta += "<GeneratorType>Caldera Estándar</GeneratorType>";
    SCOPED_TRACE(par.gbxml + par.quenta);
    try {
      leer(par);
      // Reached if leer returns, so a reading that succeeds or skips the pair fails the row. An
      // exception of another type is not caught here and fails the test.
      ADD_FAILURE() << "no error";
    } catch (const core::FileError& e) {
      if (r.mensaje) {
        EXPECT_EQ(std::string(e.what()), r.mensaje);
      }
    }
    // The rows share one project and one model, so a leftover of one row would also spoil the
    // counts of the next.
    EXPECT_EQ(generadores(), 0u);
    EXPECT_EQ(orm::objects<DepositoAcumulacion>().all()->size(), 0u);
    EXPECT_TRUE(proyecto->related(Proyecto::instalaciones).empty());
  }
}

// --- The project's export and its reading back ---

TEST_F(GeneradoresDocumentosTest, TheExportChecksFirstAndSharesItsIds) {
  // Seven generators are set up below: four are written, three are reported as errors, and of the
  // four written two are read back.
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(Value::makeList({300.0}));
  proyecto->set(Proyecto::HE1, "C2");
  proyecto->set(Proyecto::programa, "Residencial");
  proyecto->set(Proyecto::perfilDeUso, "");
  // Builds a generator of the given class under the project. They share the name "G", so the ids
  // checked below cannot owe their differences to it.
  auto con = [&](const orm::ClassInfo& clase, ServiciosCubiertos s, const char* tipo) {
    orm::Model* g =
        clase.construct({orm::arg(IC::proyecto, proyecto), orm::arg(IC::nombre, "G"), orm::arg(EG::servicioACS, s.acs),
                         orm::arg(EG::servicioCal, s.cal), orm::arg(EG::servicioRef, s.ref)});
    // Set after construction because a known class overwrites a type passed as an argument with
    // the constant-efficiency one.
    g->set(EG::tipo, tipo);
    return g;
  };
  // A known boiler for hot water and heating, with its tank.
  orm::Model* caldera = con(orm::info<CalderaConocida>(), {.acs = true, .cal = true}, "Caldera Condensación");
  // Hot water gets 90 and heating 92, so a reading that gave one figure to both services, as a
  // lone HSPF does, would be noticed.
  caldera->set(ERC::rendACSConocido, 90.0);
  // The gbXML word for this fuel also serves two others and by itself reads back as "BiomasaDens",
  // so the fuel check at the end fails unless the pair carries the exact name as well.
  caldera->set(EG::combustible, "Biocarburante");
  caldera->set(ERC::rendCalConocido, 92.0);
  caldera->set(EG::supCal, 100.0);
  caldera->set(EG::supACS, 100.0);
  auto* tanque = orm::make<DepositoAcumulacionEstimado>(
      {orm::arg(DepositoAcumulacion::volumen, 0.15), orm::arg(DepositoAcumulacion::multiplicador, 1.0),
       orm::arg(DepositoAcumulacion::tipoAislamiento, "Lana Mineral"),
       orm::arg(DepositoAcumulacion::espesorAislamiento, 0.04)});
  tanque->set(DepositoAcumulacion::equipoGeneracion, caldera);
  // An estimated heat pump for heating with a default tank.
  orm::Model* bomba = con(orm::info<BombaDeCalorEstimada>(), {.cal = true}, "Bomba de Calor");
  bomba->set(BE::antiguedad, "Menos de 5 años");
  bomba->set(BE::rendNominalCal, 350.0);
  auto* otroTanque = orm::make<DepositoAcumulacionDefecto>(
      {orm::arg(DepositoAcumulacion::volumen, 0.1), orm::arg(DepositoAcumulacion::multiplicador, 1.0)});
  otroTanque->set(DepositoAcumulacion::equipoGeneracion, bomba);
  // Two known heat pumps ask for one id.
  con(orm::info<BombaDeCalorConocida>(), {.cal = true}, "Bomba de Calor")->set(ERC::rendCalConocido, 300.0);
  con(orm::info<BombaDeCalorConocida>(), {.ref = true}, "Maquina frigorífica")->set(ERC::rendRefConocido, 280.0);
  // What cannot be written: services without code, a tank insulation without thickness, a fuel
  // gbXML has no word for.
  orm::Model* sinCodigo = con(orm::info<BombaDeCalorEstimada>(), {.acs = true, .ref = true}, "Bomba de Calor");
  orm::Model* sinEspesor = con(orm::info<CalderaConocida>(), {.acs = true}, "Caldera Estándar");
  // A thickness of 0.0 counts as none. The defect lies in the tank, but the record reported is its
  // generator.
  auto* delgado =
      orm::make<DepositoAcumulacionEstimado>({orm::arg(DepositoAcumulacion::tipoAislamiento, "Lana Mineral"),
                                              orm::arg(DepositoAcumulacion::espesorAislamiento, 0.0)});
  delgado->set(DepositoAcumulacion::equipoGeneracion, sinEspesor);
  orm::Model* sinPalabra = con(orm::info<CalderaConocida>(), {.cal = true}, "Caldera Estándar");
  // Cleared by hand, as a new known boiler reads "Gas Natural" by default and that fuel has a
  // gbXML word.
  sinPalabra->set(EG::combustible, Value());

  Element gbxml = raizGbXML();
  Element quenta("Quentaxml", {{"xmlns", std::string(kNamespaceQuenta)}});
  Element& tarvo = quenta.append("Tarvo");
  generadores_documentos::IdsDocumentos ids;
  generadores_documentos::exportarGeneradores(*proyecto, tarvo, gbxml, ids);

  // The list holds the records themselves, in the order they were made. A generator that cannot be
  // written does not stop the others.
  EXPECT_EQ(proyecto->value(Proyecto::erroresExportacion),
            Value::makeList({Value(sinCodigo), Value(sinEspesor), Value(sinPalabra)}));
  std::vector<std::string> idsQuenta, idsGbXML;
  for (std::size_t i = 0; i < tarvo.childCount(); ++i) idsQuenta.push_back(*tarvo.child(i).attribute("id"));
  // Each child of the root is a loop with its equipment as first child, so the ids are gathered in
  // twos, loop then equipment. The known heat pumps add none here.
  for (std::size_t i = 0; i < gbxml.childCount(); ++i) {
    idsGbXML.push_back(*gbxml.child(i).attribute("id"));
    idsGbXML.push_back(*gbxml.child(i).child(0).attribute("id"));
  }
  // Each known heat pump's element is followed by its own record, under an id of its own.
  EXPECT_THAT(idsQuenta,
              ::testing::ElementsAre("KnownBoilerEquipment_1", "HydronicLoopEquiment_1", "HydronicLoopEquiment",
                                     "KnownHeatPumpEquipment_1", "HydronicLoopEquiment_2", "KnownHeatPumpEquipment_2"));
  EXPECT_THAT(idsGbXML, ::testing::ElementsAre("KnownBoiler_1", "KnownBoilerEquipment_1", "HydronicLoopEquiment_1_2",
                                               "HydronicLoopEquiment_1"));
  EXPECT_EQ(erroresEsquemaGbXML(core::xml::serialize(gbxml)), std::vector<std::string>{});

  // Both generators with tanks come back from the pair, into a project of their own.
  const Element g = core::xml::parse(core::xml::serialize(gbxml));
  const Element q = core::xml::parse(core::xml::serialize(quenta));
  auto* otro = orm::make<Proyecto>();
  ContextoImportacion ctx(g, q, otro);
  generadores_documentos::importarGeneradores(ctx);
  ctx.confirmar();
  const auto leidos = otro->related(Proyecto::instalaciones);
  // Of the four generators written, the two known heat pumps are not read back. The size is
  // asserted because the list is indexed next.
  ASSERT_EQ(leidos.size(), 2u);
  const orm::Model* k = leidos[0];
  EXPECT_EQ(k->cls().name(), "CalderaConocida");
  // Compared with the boiler exported and not with literals, so these checks follow the set-up
  // when its values change.
  const orm::Handle* campos[] = {&EG::tipo,        &EG::supACS,      &EG::supCal,
                                 &EG::servicioACS, &EG::servicioCal, &ERC::rendCalConocido};
  for (const orm::Handle* h : campos) EXPECT_EQ(k->value(*h), caldera->value(*h)) << h->name();
  // both efficiencies travel, and the exact fuel where three share one gbXML word
  EXPECT_EQ(k->value(ERC::rendACSConocido), Value(90.0));
  EXPECT_EQ(k->value(EG::combustible), Value("Biocarburante"));
  const orm::Model* kt = k->related(EG::depositoAcumulacion);
  ASSERT_NE(kt, nullptr);
  EXPECT_EQ(kt->cls().name(), "DepositoAcumulacionEstimado");
  EXPECT_EQ(kt->value(DepositoAcumulacion::volumen), Value(0.15));
  const orm::Model* b = leidos[1];
  EXPECT_EQ(b->cls().name(), "BombaDeCalorEstimada");
  EXPECT_EQ(b->value(BE::rendNominalCal), Value(350.0));
  const orm::Model* bt = b->related(EG::depositoAcumulacion);
  ASSERT_NE(bt, nullptr);
  EXPECT_EQ(bt->cls().name(), "DepositoAcumulacionDefecto");
  EXPECT_EQ(bt->value(DepositoAcumulacion::volumen), Value(0.1));
}

}  // namespace
}  // namespace modeltest
