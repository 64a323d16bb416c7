// The installation record and the generator part: owner, zone, results, consumption, covered
// shares, the host row both ways with its tank, and the constant-efficiency generator.
#include <gmock/gmock.h>

#include "grupo_fixture.hpp"
#include "instalaciones_fixture.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EG = EquipoGeneracion;
using IC = Instalacion;
using ERC = EquipoGeneracion;
using DA = DepositoAcumulacion;

Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

// Runs once per row of the table behind GetParam(): the row's class takes the row's type and only
// that field's messages are asked for. The whole list is compared, so a wrong type must give one
// message, quoting the type as it was set, and a right one none.
TEST_P(TipoGeneradorTest, EachKindTakesOnlyItsOwnTypesExactly) {
  const TipoGeneradorRow& row = GetParam();
  orm::Model* g = modelClass(row.cls).construct();
  g->set(EG::tipo, row.tipo);
  const orm::Messages esperado =
      row.valido ? orm::Messages{}
                 : orm::Messages{"El tipo de generador (" + std::string(row.tipo) + ") no está bien definido."};
  EXPECT_EQ(g->getErroresDelDescriptor(EG::tipo.name()), esperado);
}

// The rated base case of a project: its results carry the six demands.
void calificar(Proyecto* p, double ddaNetaACS, double ddaNetaCal, double ddaNetaRef) {
  // Builds the chain the results are read through: the project's host data, then datosEdificio,
  // then datosResultados. The gross demands are filled with 1.0 so that a calculation taking them
  // instead of the net ones shows: 100 × 1 / 60 is far from the 50.0 expected of 100 × 30 / 60.
  auto r = std::make_shared<core::HostObject>("datosResultados");
  r->set("ddaNetaACS", ddaNetaACS);
  r->set("ddaNetaCal", ddaNetaCal);
  r->set("ddaNetaRef", ddaNetaRef);
  for (const char* s : {"ddaBrutaACS", "ddaBrutaCal", "ddaBrutaRef"}) r->set(s, 1.0);
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosResultados", Value(core::ObjectPtr(r)));
  p->tarvo().set(Tarvo::datosEdificio, Value(core::ObjectPtr(edificio)));
}

// Holds one project of 200 m², the area behind the expected shares unless a test sets another. A
// test that needs results calls calificar itself, so a project starts unrated.
class GeneradorTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::superficie, 200.0);
  }

  Zona* zona(const char* nombre, double superficie) { return zonaDe(proyecto, nombre, superficie); }

  // A constant-efficiency generator of the project, covering the services given.
  EquipoGeneracion* equipo(ServiciosCubiertos s, const char* nombre = "G") {
    // Areas and efficiencies are left for the test to set. The default name «G» is part of the
    // messages expected further down, so changing it breaks them.
    auto* g = orm::make<EquipoRendimientoConstante>({orm::arg(IC::proyecto, proyecto), orm::arg(IC::nombre, nombre),
                                                     orm::arg(EG::servicioACS, s.acs), orm::arg(EG::servicioCal, s.cal),
                                                     orm::arg(EG::servicioRef, s.ref)});
    return g;
  }

  // A measure of a set of the project.
  MedidaMejoraInstalaciones* medida() {
    // Each call makes a new set, so two measures made here do not share results. The measure has
    // no direct link to the project: it reaches it through its set.
    auto* conjunto = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::proyecto, proyecto)});
    auto* m = orm::make<MedidaMejoraInstalaciones>();
    m->set(MedidaMejora::conjunto, Value(conjunto));
    return m;
  }

  Proyecto* proyecto = nullptr;
};

// --- Owner, zone and results ---

TEST_F(GeneradorTest, AZoneGivenByNameIsLookedUpInTheOwnersProject) {
  Zona* planta = zona("Planta baja", 80.0);
  auto* a = orm::make<Instalacion>({orm::arg(IC::proyecto, proyecto), orm::arg(IC::zona, "Planta baja")});
  // The project has no zone of this name. That is no error: the link stays null and the zone's
  // name reads as «Edificio Objeto», the whole building.
  auto* b = orm::make<Instalacion>({orm::arg(IC::proyecto, proyecto), orm::arg(IC::zona, "Sótano")});
  // a measure's installation looks the name up in its set's project
  auto* c = orm::make<Instalacion>({orm::arg(IC::medida, medida()), orm::arg(IC::zona, Value::bytes("Planta baja"))});
  EXPECT_EQ(a->parent(IC::zona), planta);
  EXPECT_EQ(b->parent(IC::zona), nullptr);
  EXPECT_EQ(c->parent(IC::zona), planta);
  // The zone lists the installations of both owners, while the project lists only those linked to
  // it directly: c hangs from the measure and is absent from the next list.
  EXPECT_THAT(planta->related(Zona::instalaciones), ElementsAre(a, c));
  EXPECT_THAT(proyecto->related(Proyecto::instalaciones), ElementsAre(a, b));
  EXPECT_EQ(a->get(IC::nombreZona), Value("Planta baja"));
  EXPECT_EQ(b->get(IC::nombreZona), Value("Edificio Objeto"));
  // with no owner there is nowhere to look the name up
  expectError<core::InternalError>(
      [] { orm::make<Instalacion>({orm::arg(IC::zona, "Planta baja")}); },
      "Instalacion::zona given by name («Planta baja») on a record with neither proyecto nor medida to look it up in");
  // Still a, b and c: the construction that failed left no record behind.
  EXPECT_THAT(*orm::objects<Instalacion>().all(), ::testing::SizeIs(3));
}

TEST_F(GeneradorTest, AMeasuresInstallationBelongsToTheSetsProjectButTakesTheSetsResults) {
  calificar(proyecto, 1.0, 2.0, 3.0);
  auto* m = medida();
  auto* propia = orm::make<Instalacion>({orm::arg(IC::proyecto, proyecto)});
  auto* deMedida = orm::make<Instalacion>({orm::arg(IC::medida, m)});
  // Both handles must lead to the project, also for the installation whose direct owner is a
  // measure.
  for (const auto* h : {&IC::padre, &IC::proyectoPadre}) {
    EXPECT_EQ(propia->get(*h), Value(proyecto)) << h->name();
    EXPECT_EQ(deMedida->get(*h), Value(proyecto)) << h->name();
  }
  EXPECT_EQ(propia->get(IC::resultados), proyecto->resultados());
  // the set is not rated yet
  EXPECT_EQ(deMedida->get(IC::resultados), Value());
  // Rating the set alone is enough for the measure's installation to see results. The object given
  // has no demands, unlike the project's, so the two cannot be taken for each other.
  Model& conjunto = m->at(MedidaMejora::conjunto);
  const Value mejorado = Value(core::ObjectPtr(std::make_shared<core::HostObject>("datosResultados")));
  static_cast<ConjuntoMedidaMejora&>(conjunto).set(ConjuntoMedidaMejora::conjuntoTarvo, grupoCalificado(mejorado));
  EXPECT_EQ(deMedida->get(IC::resultados), mejorado);
}

TEST_F(GeneradorTest, AnInstallationWithoutOwnerIsAFaultOfItsCreator) {
  auto* huerfana = orm::make<Instalacion>();
  // Whichever of the two handles is read, the message names padre.
  for (const auto* h : {&IC::padre, &IC::proyectoPadre})
    expectError<core::InternalError>([&] { huerfana->get(*h); },
                                     "Instalacion::padre read on a record with neither proyecto nor medida");
  expectError<core::InternalError>([&] { huerfana->get(IC::resultados); },
                                   "Instalacion::resultados read on a record with neither proyecto nor medida");
  // The record lacks an owner too, yet the message speaks of its kind: that it is no generator is
  // found out before any owner is looked for.
  expectError<core::InternalError>([&] { huerfana->get(IC::consumoCal); },
                                   "Instalacion::consumoCal read on an installation that is not a generator");
}

// --- Consumption ---

TEST_F(GeneradorTest, ConsumptionIsCoveredShareTimesNetDemandOverEfficiency) {
  // With 100 m² and no zone, a covered area in m² is the same number as its percentage of the
  // building, which keeps the products below easy to follow.
  proyecto->set(Proyecto::superficie, 100.0);
  calificar(proyecto, 30.0, 80.0, 20.0);
  auto* g = equipo({.acs = true, .cal = true, .ref = true});
  g->set(EG::supACS, 100.0);
  g->set(EG::supCal, 50.0);
  g->set(EG::supRef, 25.0);
  g->set(ERC::rendACSConocido, 60.0);
  g->set(ERC::rendCalConocido, 80.0);
  g->set(ERC::rendRefConocido, 250.0);
  EXPECT_DOUBLE_EQ(g->get(IC::consumoACS), 50.0);  // 100 × 30 / 60
  EXPECT_DOUBLE_EQ(g->get(IC::consumoCal), 50.0);  // 50 × 80 / 80
  EXPECT_DOUBLE_EQ(g->get(IC::consumoRef), 2.0);   // 25 × 20 / 250
  // a service not covered is 0.0 whatever its efficiency
  g->set(EG::servicioACS, false);
  // An efficiency of 0 would be refused for a covered service. The 0.0 shows that the service flag
  // is looked at before anything is divided.
  g->set(ERC::rendACSConocido, 0.0);
  EXPECT_EQ(g->get(IC::consumoACS), 0.0);
}

TEST_F(GeneradorTest, ConsumptionRefusesWhatItCannotDivideBy) {
  proyecto->set(Proyecto::superficie, 100.0);
  calificar(proyecto, 30.0, 80.0, 20.0);
  auto* g = equipo({.cal = true});
  g->set(EG::supCal, 50.0);
  g->set(ERC::rendCalConocido, 0.0);
  // The datum named is the seasonal efficiency, rendEstCal, though the field set is
  // rendCalConocido: for this kind the one comes from the other. Zero and empty are told apart, as
  // the next case shows.
  expectError<core::UserDataError>([&] { g->get(IC::consumoCal); },
                                   "No se puede calcular el consumo de calefacción de «G»: el dato «rendEstCal» es 0");
  g->set(ERC::rendCalConocido, Value());
  expectError<core::UserDataError>([&] { g->get(IC::consumoCal); },
                                   "No se puede calcular el consumo de calefacción de «G»: falta el dato «rendEstCal»");
  // a measure's generator before its set is rated
  auto* h = orm::make<EquipoRendimientoConstante>({orm::arg(IC::medida, medida()), orm::arg(IC::nombre, "H"),
                                                   orm::arg(EG::servicioCal, true), orm::arg(EG::supCal, 10.0),
                                                   orm::arg(ERC::rendCalConocido, 90.0)});
  expectError<core::UserDataError>([&] { h->get(IC::consumoCal); },
                                   "No se puede calcular el consumo de calefacción de «H»: su conjunto de medidas de "
                                   "mejora aún no se ha calificado");
  // The same unrated generator answers for hot water, which it does not cover: the demand is not
  // needed for a service left out.
  EXPECT_EQ(h->get(IC::consumoACS), 0.0);
}

// --- Covered shares ---

TEST_F(GeneradorTest, CoveredSharesAreTakenAgainstTheZoneAndAgainstTheBuilding) {
  // porc is the share of the zone, or of the project when there is none; global is the share of
  // the project in both cases. For 25 m² in a zone of 50 m² they are 25 / 50 = 50 % and 25 / 200 =
  // 12.5 %.
  struct Caso {
    const char* que;
    double zona;  // 0: no zone
    double supCal;
    double porc, global;
  };
  const Caso casos[] = {
      {"in a zone of 50 m² of a 200 m² project", 50.0, 25.0, 50.0, 12.5},
      {"without zone", 0.0, 25.0, 12.5, 12.5},
      {"nothing covered", 50.0, 0.0, 0.0, 0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* g = equipo({.cal = true});
    // The zone is linked as a record, not by name, so it does not matter that two cases each add a
    // zone «Z» to the same project.
    if (c.zona > 0) g->set(IC::zona, Value(zona("Z", c.zona)));
    g->set(EG::supCal, c.supCal);
    EXPECT_DOUBLE_EQ(g->get(EG::porcCubiertaCal), c.porc);
    EXPECT_DOUBLE_EQ(g->get(EG::porcCubiertaGlobalCal), c.global);
    EXPECT_EQ(g->get(EG::superficieTotal), 200.0);
  }
}

TEST_F(GeneradorTest, AMeasuresGeneratorTakesTheAreaOfItsSetsProject) {
  auto* g = orm::make<EquipoRendimientoConstante>(
      {orm::arg(IC::medida, medida()), orm::arg(EG::servicioRef, true), orm::arg(EG::supRef, 50.0)});
  // 50 of the 200 m² of the project, reached through the measure's set as the generator has no
  // project of its own.
  EXPECT_DOUBLE_EQ(g->get(EG::porcCubiertaRef), 25.0);
  EXPECT_DOUBLE_EQ(g->get(EG::superficieTotal), 200.0);
}

TEST_F(GeneradorTest, ACoveredAreaThatIsNoRealCoversNothing) {
  auto* g = equipo({.cal = true});
  // The literal matters: 25 makes a whole-number value, which counts as nothing covered, where
  // 25.0 would give 25 / 200 = 12.5 %.
  g->set(EG::supCal, 25);  // a whole number
  EXPECT_EQ(g->get(EG::porcCubiertaCal), 0.0);
  g->set(EG::supCal, Value());
  EXPECT_EQ(g->get(EG::porcCubiertaCal), 0.0);
  // against the building it must be there
  g->set(IC::zona, Value(zona("Z", 50.0)));
  expectError<core::UserDataError>([&] { g->get(EG::porcCubiertaGlobalCal); },
                                   "Falta el dato «Superficie cubierta de calefacción [m²]»");
}

TEST_F(GeneradorTest, AZeroAreaIsTheUsersToFixNeverAnInfiniteShare) {
  auto* g = equipo({.cal = true});
  g->set(EG::supCal, 25.0);
  Zona* z = zona("Z", 0.0);
  g->set(IC::zona, Value(z));
  expectError<core::UserDataError>(
      [&] { g->get(EG::porcCubiertaCal); },
      "No se puede calcular el porcentaje cubierto de «G»: el dato «Superficie (m²)» es 0");
  // The zone is mended before the project's area is set to 0, so the next error can only come from
  // the building's share.
  z->set(Zona::superficie, 50.0);
  proyecto->set(Proyecto::superficie, 0.0);
  expectError<core::UserDataError>(
      [&] { g->get(EG::porcCubiertaGlobalCal); },
      "No se puede calcular el porcentaje cubierto del edificio de «G»: el dato «Superficie (m²)» es 0");
  // Without a zone the plain share falls back on the project's area, which is still 0, and fails
  // with the same message as the empty zone did.
  g->set(IC::zona, Value());
  expectError<core::UserDataError>(
      [&] { g->get(EG::porcCubiertaCal); },
      "No se puede calcular el porcentaje cubierto de «G»: el dato «Superficie (m²)» es 0");
}

TEST_F(GeneradorTest, CoveredAreasComeFromTheRowsPercentagesAndTheReferenceArea) {
  struct Caso {
    const char* que;
    bool conZona;
    const char* porcentaje;
    double supCal;
  };
  // The area is the rounded percentage of the reference area: 25 % of 200 is 50 and of 400 is 100.
  // Without the rounding, 25.004 % of 200 would give 50.008.
  const Caso casos[] = {
      {"a zone of 200 m²", true, "25", 50.0},
      {"a project of 400 m²", false, "25", 100.0},
      // the percentage is rounded to two decimals first
      {"a percentage of 25.004", true, "25.004", 50.0},
      {"blanks around the number", true, " 12.5 ", 25.0},
  };
  proyecto->set(Proyecto::superficie, 400.0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* g = equipo({.cal = true});
    if (c.conZona) g->set(IC::zona, Value(zona("Z", 200.0)));
    // A leftover value for a service not covered: the reading must set it to 0.0, not leave it.
    g->set(EG::supACS, 7.0);
    // the other entries are never read, whatever they hold
    g->getSuperficiesCubiertasDesdeDatosOriginalTarvo(L({L({"x", "mucho"}), L({"999", c.porcentaje}), L({})}));
    EXPECT_EQ(g->get(EG::supCal), c.supCal);
    EXPECT_EQ(g->get(EG::supACS), 0.0);
    EXPECT_EQ(g->get(EG::supRef), 0.0);
  }
}

TEST_F(GeneradorTest, ACoverageArrayThatCannotBeReadNamesWhere) {
  auto* g = equipo({.acs = true, .cal = true});
  expectError<core::UserDataError>(
      [&] {
        // Services are read in turn and written as they are read: 10 % of 200 m² gives the 20.0
        // checked below before the heating pair fails. This method alone is therefore not
        // all-or-nothing; importarDeTarvo is what keeps the record whole.
        g->getSuperficiesCubiertasDesdeDatosOriginalTarvo(L({L({"", "10"}), L({"", "25,5"}), L({"", ""})}));
      },
      "La posición 1 (porcentaje cubierto) de la pareja de calefacción de la cobertura del generador «G» no es "
      "un número: «25,5»");
  // the hot-water area was set before the failure
  EXPECT_EQ(g->get(EG::supACS), 20.0);
  expectError<core::UserDataError>(
      [&] {
        // Positions count from 0, so a list with only the hot-water pair lacks position 1.
        g->getSuperficiesCubiertasDesdeDatosOriginalTarvo(L({L({"", "10"})}));
      },
      "A la cobertura del generador «G» le falta la posición 1 (calefacción): tiene 1 posiciones");
}

TEST_F(GeneradorTest, AnAreaGivenAtConstructionIsANumberForACoveredServiceOnly) {
  // The same text goes to a covered and an uncovered service: the first is turned into the number
  // 12.5, the second is kept as text, unchecked.
  auto* a = orm::make<EquipoRendimientoConstante>(
      {orm::arg(EG::servicioACS, true), orm::arg(EG::supACS, "12.5"), orm::arg(EG::supCal, "12.5")});
  EXPECT_EQ(a->value(EG::supACS), Value(12.5));
  EXPECT_EQ(a->value(EG::supCal), Value("12.5"));
  expectError<core::UserDataError>(
      [] {
        orm::make<EquipoRendimientoConstante>({orm::arg(EG::servicioCal, true), orm::arg(EG::supCal, "mucho")});
      },
      "El dato «Superficie cubierta de calefacción [m²]» debe ser un número y es 'mucho'");
  // Only the first generator exists: the one refused for «mucho» left no record.
  EXPECT_THAT(*orm::objects<EquipoRendimientoConstante>().all(), ::testing::SizeIs(1));
}

// Only the efficiencies come from the kind: the generic list rounds them to two decimals, as
// numbers, and leaves the services not covered empty.
TEST_F(GeneradorTest, TheGenericEfficiencyListRoundsToTwoDecimals) {
  auto* g = equipo({.cal = true});
  using Rendimientos = std::optional<double> (*)(const EquipoGeneracion&, Servicio);
  // The 1.0 for the other services would show in the list if they were asked for and not left
  // empty.
  const Rendimientos a = [](const EquipoGeneracion&, Servicio s) -> std::optional<double> {
    return s == Servicio::Cal ? 87.456 : 1.0;
  };
  // 0.125 is exact in binary, so this is a true tie: it must round up to 0.13, where rounding half
  // to even would give 0.12.
  const Rendimientos b = [](const EquipoGeneracion&, Servicio s) -> std::optional<double> {
    return s == Servicio::Cal ? 0.125 : 1.0;
  };
  // A covered service with no efficiency is an error, not an empty cell, since an empty cell
  // stands for a service not covered.
  const Rendimientos ninguno = [](const EquipoGeneracion&, Servicio s) -> std::optional<double> {
    if (s == Servicio::Cal) return std::nullopt;
    return 1.0;
  };
  EXPECT_EQ(instalaciones::arrayRendimientosEstacionales(*g, a), L({"", 87.46, ""}));
  EXPECT_EQ(instalaciones::arrayRendimientosEstacionales(*g, b), L({"", 0.13, ""}));
  expectError<core::UserDataError>([&] { instalaciones::arrayRendimientosEstacionales(*g, ninguno); },
                                   "Falta el dato «rendEstCal» del generador «G»");
}

TEST_F(GeneradorTest, AKindWithoutItsOwnPiecesIsAFaultNotARowOfAnotherKind) {
  // The generator level alone stands for a kind that brings nothing of its own.
  auto* g = orm::make<EquipoGeneracion>({orm::arg(EG::servicioCal, true)});
  // A kind has to bring three pieces: its seasonal efficiencies, the tail of its host row and the
  // reader of that tail. Lacking one is an InternalError, a fault of the program, and not a
  // UserDataError the user could put right.
  expectError<core::InternalError>([&] { g->valorRendEst(Servicio::Cal); },
                                   "EquipoGeneracion has no seasonal efficiencies of its own yet");
  expectError<core::InternalError>([&] { g->getDatosConcretosParaExportarAAplicacionTarvo(); },
                                   "EquipoGeneracion has no host row tail of its own yet");
  expectError<core::InternalError>([&] { g->importarDeTarvoDatosConcretos(); },
                                   "EquipoGeneracion has no host row tail reader of its own yet");
}

}  // namespace
}  // namespace modeltest
