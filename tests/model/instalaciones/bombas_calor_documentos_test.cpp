// Heat pumps in the exchange documents: the Quenta element of each mode, the estimated heat pump's
// gbXML loop (valid against the schema), and the estimated heat pump back from the pair.
#include "model/instalaciones/bombas_calor_documentos.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "esquema_gbxml.hpp"
#include "instalaciones_fixture.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/generadores_documentos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace modeltest {
namespace {

using namespace model;
using core::xml::Element;
using ::testing::ElementsAre;

using EG = EquipoGeneracion;
using IC = Instalacion;
using BE = EquipoGeneracion;
using ERC = EquipoGeneracion;

// Each child as "Tag[unit]=text" ("Tag=" when it has no text), in document order.
std::vector<std::string> hijos(const Element& e) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const Element& c = e.child(i);
    // Some elements carry `unit` and others `units`; the second is looked up when the first is
    // absent, and either shows the same way in the result.
    auto unidad = c.attribute("unit");
    if (!unidad) unidad = c.attribute("units");
    // The text is kept exactly as written, so number formatting is tested too: a coverage of 80.0
    // in SquareM gives "HeatingCoverage[SquareM]=80.0" and would not match "80".
    out.push_back(c.tag() + (unidad ? "[" + *unidad + "]" : "") + "=" + c.text());
  }
  return out;
}

// Puts an element's tag, attributes and text on one line for comparison. Text appears in quotes
// after the attributes and is left out when empty, so an efficiency reads "Efficiency
// efficiencyType=HSPF '3.0'". Children are not shown; tests pass them in one by one.
std::string atributos(const Element& e) {
  std::string out = e.tag();
  for (const auto& [k, v] : e.attributes()) out += " " + k + "=" + v;
  return out + (e.text().empty() ? "" : " '" + e.text() + "'");
}

// Each test starts from a residential project in zone C2 with one zone, "Planta". The pumps made
// by the helpers belong to that project but to no zone until a test sets one.
class BombasCalorDocumentosTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::HE1, "C2");
    proyecto->set(Proyecto::programa, "Residencial");
    proyecto->set(Proyecto::perfilDeUso, "");
    zona = zonaDe(proyecto, "Planta", 90.0);
  }

  // Makes a pump of the mode B with the services given. The type is a heat pump's whatever the
  // services are, so a test of a cooling machine has to set the type itself.
  template <class B>
  orm::made_t<B>* bomba(ServiciosCubiertos s) {
    return orm::make<B>({orm::arg(IC::proyecto, proyecto), orm::arg(IC::nombre, "BdC"),
                         orm::arg(EG::servicioACS, s.acs), orm::arg(EG::servicioCal, s.cal),
                         orm::arg(EG::servicioRef, s.ref), orm::arg(EG::tipo, "Bomba de Calor")});
  }

  // Adds the data an estimated pump writes to its element. The zero efficiency and zero fraction
  // are deliberate inputs: they check that 0 is written as "0.0" and not taken for an empty field.
  // The hot water efficiency is left unset.
  EquipoGeneracion* estimada(ServiciosCubiertos s) {
    auto* b = bomba<BombaDeCalorEstimada>(s);
    b->set(BE::antiguedad, "Más de 10 años");
    b->set(BE::rendNominalCal, 250.0);
    b->set(BE::rendNominalRef, 0.0);
    b->set(BE::fraccionPotenciaAportada, 0.0);
    return b;
  }

  Proyecto* proyecto = nullptr;
  Zona* zona = nullptr;
};

TEST_F(BombasCalorDocumentosTest, TheEstimatedHeatPumpsElement) {
  auto* b = estimada({.cal = true, .ref = true});
  b->set(IC::zona, zona);
  // The heating area alone is set, so in the expected list HeatingCoverage has a number while
  // CoolingCoverage and DHWCoverage are written empty.
  b->set(EG::supCal, 80.0);
  Element raiz("Tarvo");
  b->exportarAXML(raiz);
  ASSERT_EQ(raiz.childCount(), 1u);
  EXPECT_EQ(atributos(raiz.child(0)),
            "HydronicLoopEquipment id=HydronicLoopEquiment_1 equipmentType=Equipo de calefacción y refrigeración "
            "calculationType=Estimado según Instalación");
  // An efficiency of 0, as a fraction, is one its field takes: written, where an area of 0 is left
  // out.
  EXPECT_THAT(hijos(raiz.child(0)),
              ElementsAre("Zone=Planta", "HeatingCoverage[SquareM]=80.0",
                          "CoolingCoverage[SquareM]=", "DHWCoverage[SquareM]=", "GeneratorType=Bomba de Calor",
                          "refrigerationMachineAntiquity=Anterior a 1994", "AgeOfHeatPump=Anterior a 1994",
                          "HeatPumpType=Aire-Aire", "MultipleGeneratorsExistElement=False", "FractionPowerSupplied=0.0",
                          "NominalEfficiencyCal[Percent]=250.0", "NominalEfficiencyRef[Percent]=0.0",
                          "CombustionLoadFactor=", "CombustionEfficiency[Percent]=", "BoilerInsulationLevel[SquareM]=",
                          "DHWTankPresent=False", "DHWUA=", "Multiplier=", "UACalculationType=", "HighTemperature[C]=",
                          "LowerTemperature[C]=", "TankVolume[CubicMeters]=", "InsulationType=", "Thickness="));
  // a heat pump whose services have no code writes nothing at all
  auto* sinCodigo = estimada({.acs = true, .ref = true});
  // Hot water with cooling but no heating is the combination without a code. The error must come
  // before anything is appended, which the unchanged child count confirms; otherwise a
  // half-written element would stay in the document.
  EXPECT_THROW(sinCodigo->exportarAXML(raiz), core::UserDataError);
  EXPECT_EQ(raiz.childCount(), 1u);
}

TEST_F(BombasCalorDocumentosTest, TheAgeIsWrittenAsAPeriodForEachServiceSide) {
  // The cooling side writes `refrigerationMachineAntiquity` and the heating side `AgeOfHeatPump`;
  // a pump for hot water alone writes neither. An empty age still writes its element, without
  // text, so the last row expects "AgeOfHeatPump=" and not an empty list.
  struct Row {
    ServiciosCubiertos servicios;
    Value antiguedad;
    std::vector<std::string> edades;
  } rows[] = {
      {{.acs = true}, "Más de 10 años", {}},
      {{.ref = true}, "Entre 5 y 10 años", {"refrigerationMachineAntiquity=Entre 1994 y 2013"}},
      {{.cal = true}, "Menos de 5 años", {"AgeOfHeatPump=Posterior a 2013"}},
      {{.cal = true}, "", {"AgeOfHeatPump="}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.antiguedad));
    auto* b = estimada(r.servicios);
    b->set(BE::antiguedad, r.antiguedad);
    Element raiz("Tarvo");
    b->exportarAXML(raiz);
    // Keeps just the two age elements, in document order, so this table does not depend on the
    // rest of the element, which the test above checks in full.
    std::vector<std::string> edades;
    for (const std::string& h : hijos(raiz.child(0)))
      if (h.starts_with("refrigerationMachineAntiquity") || h.starts_with("AgeOfHeatPump")) edades.push_back(h);
    EXPECT_EQ(edades, r.edades);
  }
}

TEST_F(BombasCalorDocumentosTest, KnownAndCurveHeatPumpsWriteTheirCop) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(350.0);
  auto* k = bomba<BombaDeCalorConocida>({.acs = true, .cal = true});
  k->set(EG::tipo, "Bomba de Calor");
  // 300 percent is written as the ratio 3.0, under `CombustionLoadFactor`. The pump also covers
  // hot water at 250 percent, but the expected list holds no 2.5: with both services the heating
  // figure is the one written there.
  k->set(ERC::rendCalConocido, 300.0);
  k->set(ERC::rendACSConocido, 250.0);
  k->set(EG::supACS, 60.0);
  auto* c = bomba<BombaDeCalorEstimadaPorCurva>({.ref = true});
  c->set(EG::tipo, "Maquina frigorífica");
  Element raiz("Tarvo");
  k->exportarAXML(raiz);
  c->exportarAXML(raiz);
  EXPECT_EQ(atributos(raiz.child(0)),
            "HydronicLoopEquipment id=HydronicLoopEquiment equipmentType=Equipo mixto de calefacción y ACS "
            "calculationType=Conocido (Ensayado/justificado)");
  EXPECT_THAT(hijos(raiz.child(0)),
              ElementsAre("Zone=", "HeatingCoverage[SquareM]=0.0", "DHWCoverage[SquareM]=60.0",
                          "GeneratorType=Bomba de Calor", "CombustionLoadFactor=3.0",
                          "CombustionEfficiency[Percent]=60.0", "BoilerInsulationLevel[SquareM]=60.0",
                          "DHWTankPresent=False", "DHWUA=", "Multiplier=", "UACalculationType=", "HighTemperature[C]=",
                          "LowerTemperature[C]=", "TankVolume[CubicMeters]=", "InsulationType=", "Thickness="));
  // each element the host reads is followed by the heat pump's own record
  ASSERT_EQ(raiz.childCount(), 4u);
  // Each export appends two children, so the known pump takes positions 0 and 1 and the curve pump
  // 2 and 3. The later checks index the root by these positions.
  EXPECT_EQ(raiz.child(1).tag(), "ConstantEfficiencyEquipment");
  EXPECT_EQ(raiz.child(1).attribute("id"), "KnownHeatPumpEquipment_" + std::to_string(k->id()));
  EXPECT_EQ(raiz.child(3).tag(), "CurveEfficiencyEquipment");
  // The curve pump's element comes after both children of the known pump, hence position 2.
  EXPECT_EQ(raiz.child(2).attribute("calculationType"), "Estimado según curva de rendimiento");
  // cooling alone: no COP
  EXPECT_EQ(hijos(raiz.child(2))[4], "CombustionLoadFactor=");
  // with a tank, the block carries it
  auto* d = orm::make<DepositoAcumulacionDefecto>(
      {orm::arg(DepositoAcumulacion::volumen, 0.2), orm::arg(DepositoAcumulacion::multiplicador, 1.0)});
  // The tank is attached after the first export, so the pump is exported again and its new element
  // lands at position 4. Items 7 and 10 of that element are DHWTankPresent and UACalculationType,
  // counted as in the full list above.
  d->set(DepositoAcumulacion::equipoGeneracion, k);
  k->exportarAXML(raiz);
  EXPECT_EQ(hijos(raiz.child(4))[7], "DHWTankPresent=True");
  EXPECT_EQ(hijos(raiz.child(4))[10], "UACalculationType=Por defecto");
}

TEST_F(BombasCalorDocumentosTest, TheEstimatedHeatPumpsLoopIsValidGbXML) {
  HostFalso& host = instalarHostFalso();
  // The services choose the loop and equipment types: heating gives HotWater and Boiler, hot water
  // gives DomesticHotWater and HotWaterHeater, and the two together give PrimaryChilledWater and
  // Chiller. The fuel chooses `powerType` and, in the electric row, adds the EnergyFactor line.
  struct Row {
    ServiciosCubiertos servicios;
    const char* combustible;
    Value respuesta;
    std::vector<std::string> lazo;
  } rows[] = {
      {{.cal = true},
       "Electricidad",
       Value::makeList({300.0}),
       {"HydronicLoop id=HydronicLoopEquiment_1_2 loopType=HotWater fluidType=Water",
        "HydronicLoopEquipment id=HydronicLoopEquiment_1 equipmentType=Boiler", "Name 'BdC'",
        "Power unit=Kilowatt powerType=Electricity useType=Other '0'", "Efficiency efficiencyType=HSPF '3.0'",
        "Efficiency efficiencyType=EnergyFactor '1'"}},
      {{.acs = true},
       "Gas Natural",
       180.0,
       {"HydronicLoop id=HydronicLoopEquiment_2_2 loopType=DomesticHotWater fluidType=Water",
        "HydronicLoopEquipment id=HydronicLoopEquiment_2 equipmentType=HotWaterHeater", "Name 'BdC'",
        "Power unit=Kilowatt powerType=NaturalGas useType=Heating '0'", "Efficiency efficiencyType=HSPF '1.8'"}},
      // an efficiency of 0 is none: the heating one is the first given
      {{.acs = true, .cal = true},
       "BiomasaDens",
       Value::makeList({0.0, 250.0}),
       {"HydronicLoop id=HydronicLoopEquiment_3_2 loopType=PrimaryChilledWater fluidType=Water",
        "HydronicLoopEquipment id=HydronicLoopEquiment_3 equipmentType=Chiller", "Name 'BdC'",
        "Power unit=Kilowatt powerType=Biogas useType=Heating '0'", "Efficiency efficiencyType=HSPF '2.5'"}},
  };
  // All three loops go into one document, so the schema check after the loop also covers them side
  // by side, where a repeated id would show.
  Element doc = raizGbXML();
  for (const Row& r : rows) {
    // Must precede the export, which writes the host's answer divided by 100: 180.0 becomes '1.8',
    // and in the list {0.0, 250.0} the zero is passed over and 250.0 becomes '2.5'.
    host.respondeRendimiento(r.respuesta);
    auto* b = estimada(r.servicios);
    b->set(EG::combustible, r.combustible);
    b->exportarAGbXML(doc);
    // The export appends at the end, so the last child is the loop of the pump just made.
    const Element& l = doc.child(doc.childCount() - 1);
    // The loop's line comes first, then its equipment's, then one line for each child of the
    // equipment, matching the layout of `lazo`.
    std::vector<std::string> lineas{atributos(l), atributos(l.child(0))};
    for (std::size_t i = 0; i < l.child(0).childCount(); ++i) lineas.push_back(atributos(l.child(0).child(i)));
    EXPECT_EQ(lineas, r.lazo);
  }
  // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
  // schema's messages.
  EXPECT_EQ(erroresEsquemaGbXML(core::xml::serialize(doc)), std::vector<std::string>{});
  // the known and curve heat pumps have no loop
  bomba<BombaDeCalorConocida>({.cal = true})->exportarAGbXML(doc);
  // The count stays at the three loops written above, so these two calls added nothing.
  bomba<BombaDeCalorEstimadaPorCurva>({.cal = true})->exportarAGbXML(doc);
  EXPECT_EQ(doc.childCount(), 3u);
}

TEST_F(BombasCalorDocumentosTest, AnEstimatedHeatPumpComesBackFromThePair) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(Value::makeList({300.0, 280.0}));
  auto* b = estimada({.cal = true, .ref = true});
  b->set(IC::zona, zona);
  // Paired fields get different values on purpose (areas 80 and 70, fractions 0.4 and 0.2), so an
  // import that swapped two of them would fail the comparison at the end.
  b->set(EG::supCal, 80.0);
  b->set(EG::supRef, 70.0);
  b->set(EG::tipo, "Bomba de Calor - Caudal Ref. Variable");
  b->set(EG::combustible, "Gas Natural");
  b->set(BE::antiguedad, "Entre 5 y 10 años");
  b->set(BE::tipoBombaDeCalor, "Agua-Agua");
  b->set(BE::existenVariosGeneradores, true);
  b->set(BE::fraccionPotenciaAportada, 0.4);
  b->set(BE::fraccionPotenciaEntra, 0.2);
  b->set(BE::rendNominalRef, 320.0);
  // An estimated tank carries insulation data of its own; the thickness 0.05 is followed through
  // the documents to the last check.
  auto* d = orm::make<DepositoAcumulacionEstimado>(
      {orm::arg(DepositoAcumulacion::volumen, 0.2), orm::arg(DepositoAcumulacion::multiplicador, 1.0),
       orm::arg(DepositoAcumulacion::tipoAislamiento, "Lana Mineral"),
       orm::arg(DepositoAcumulacion::espesorAislamiento, 0.05)});
  d->set(DepositoAcumulacion::equipoGeneracion, b);

  Element gbxml = raizGbXML();
  b->exportarAGbXML(gbxml);
  // The pump's element goes under a `Tarvo` child of a root that declares the Quenta namespace,
  // not directly under the root.
  Element quenta("Quentaxml", {{"xmlns", std::string(kNamespaceQuenta)}});
  b->exportarAXML(quenta.append("Tarvo"));
  // Both documents pass through text before the import, so it works on what a reader of the files
  // would get, escaping and namespace included, and not on the trees built in memory.
  const Element g = core::xml::parse(core::xml::serialize(gbxml));
  const Element q = core::xml::parse(core::xml::serialize(quenta));
  // The import gets the same project as the exported pump, which is what lets the zone read back
  // be compared with the exported one as the same record.
  ContextoImportacion ctx(g, q, proyecto);
  generadores_documentos::importarGeneradores(ctx);
  ctx.confirmar();

  const auto leidas = orm::objects<BombaDeCalorEstimada>().all();
  // The exported pump is still stored, so a successful import leaves two records. The last one is
  // taken as the imported one.
  ASSERT_EQ(leidas->size(), 2u);
  const orm::Model* l = leidas->back();
  // Guards the loop below: comparing the exported pump with itself would succeed for each field
  // and prove nothing.
  ASSERT_NE(l, b);
  // The hot water area and efficiency were never set on the exported pump, so their comparison
  // checks that unset values come back unset as well.
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{
           &IC::nombre, &EG::combustible, &EG::servicioACS, &EG::servicioCal, &EG::servicioRef, &EG::supCal,
           &EG::supRef, &EG::supACS, &EG::tipo, &IC::modoDefinicion, &BE::antiguedad, &BE::tipoBombaDeCalor,
           &BE::existenVariosGeneradores, &BE::fraccionPotenciaAportada, &BE::fraccionPotenciaEntra,
           &BE::rendNominalCal, &BE::rendNominalRef, &BE::rendNominalACS})
    EXPECT_EQ(l->value(*h), b->value(*h)) << h->name();
  EXPECT_EQ(l->parent(IC::zona), b->parent(IC::zona));
  const orm::Model* t = l->related(EG::depositoAcumulacion);
  // Stops the test here when no tank came back, since the lines below go through this pointer.
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->cls().name(), "DepositoAcumulacionEstimado");
  EXPECT_EQ(t->value(DepositoAcumulacion::espesorAislamiento), Value(0.05));
}

}  // namespace
}  // namespace modeltest
