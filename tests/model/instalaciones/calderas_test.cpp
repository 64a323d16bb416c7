// Boilers: type and range checks, the curve boiler's construction, seasonal efficiencies from the
// host, host-row tails both ways, and the text form.
#include <gmock/gmock.h>

#include <algorithm>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/standin/rendimiento_estacional.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EG = EquipoGeneracion;
using IC = Instalacion;
using CE = EquipoGeneracion;
using CC = EquipoGeneracion;
using ERC = EquipoGeneracion;

// Keeps nested host rows readable as literals: L({"1.0", "0.0"}) is a two-element list value and
// L({}) an empty list, which is not the same as none.
Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

// A host row around a tail: the generator type at position 3, the tail at position 7.
Value filaCon(const char* tipo, Value cola) {
  // Position 1 holds the service code, here heating alone. Readers address the cells by index, so
  // a cell added or dropped before position 7 would shift the type or the tail.
  return L({"C", "calefaccion", L({}), tipo, "Gas Natural", L({}), "modo", std::move(cola), "Edificio Objeto"});
}

// Gives each test a fresh project and three builders. caldera() fills in what the boilers share,
// estimada() and curva() add the data of their mode, and the expected figures further down are
// worked out from those defaults, so changing one here changes results in many tests.
class CalderasTest : public ModelTest {
 protected:
  // The base set-up runs first, then the project is made, because caldera() passes its pointer to
  // the boilers it builds. "D3", "Residencial" and the empty text reappear as the zone, programme
  // and building type in the arguments expected by the host.
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::HE1, "D3");
    proyecto->set(Proyecto::programa, "Residencial");
    proyecto->set(Proyecto::perfilDeUso, "");
  }

  // C picks the boiler class and s its three service flags. The known boiler does not keep the
  // type given here; it reports "Equipo de Rendimiento Constante" until a host row is read.
  template <class C>
  orm::made_t<C>* caldera(ServiciosCubiertos s, orm::Kwargs mas = {}) {
    orm::Kwargs kw{orm::arg(IC::proyecto, proyecto),        orm::arg(IC::nombre, "Caldera 1"),
                   orm::arg(EG::servicioACS, s.acs),        orm::arg(EG::servicioCal, s.cal),
                   orm::arg(EG::servicioRef, s.ref),        orm::arg(EG::tipo, "Caldera Estándar"),
                   orm::arg(EG::combustible, "Gas Natural")};
    // The extra arguments go after the defaults because the last value given for a name wins: a
    // test passing the name "Caldera Nº1" gets that name and not "Caldera 1".
    kw.insert(kw.end(), mas.begin(), mas.end());
    // The cast is unchecked; it holds because the record was constructed from the class
    // information of the same C.
    return static_cast<orm::made_t<C>*>(orm::info<C>().construct(kw));
  }

  // With a combustion efficiency of 92, a mean load of 0.3 and good insulation, the computed
  // seasonal efficiency is 92·0.3/0.307, about 89.9.
  EquipoGeneracion* estimada(ServiciosCubiertos s) {
    return caldera<CalderaEstimada>(s, {orm::arg(CE::estadoCaldera, "Bien aislada"), orm::arg(CE::rendCombustion, 92.0),
                                        orm::arg(CE::Bcomb, 0.3), orm::arg(CE::potencia, 24.0)});
  }

  // Coefficients 1, 0, 0, 0 make a flat curve, so the load has no effect until a test changes
  // them. The three temperatures all differ (45, 80, 60), which lets a test tell which of them was
  // written and in what order.
  EquipoGeneracion* curva(ServiciosCubiertos s) {
    return caldera<CalderaEstimadaPorCurva>(
        s, {orm::arg(CC::potencia, 24.0), orm::arg(CC::rendNominal, 90.0), orm::arg(CC::factorCargaParcialMinimo, 0.2),
            orm::arg(CC::factorCargaParcialMaximo, 1.0), orm::arg(CC::temperaturaMinimaImpulsionAgua, 45.0),
            orm::arg(CC::temperaturaMaximaImpulsionAgua, 80.0), orm::arg(CC::temperaturaSalidaAgua, 60.0),
            orm::arg(CC::c1, 1.0), orm::arg(CC::c2, 0.0), orm::arg(CC::c3, 0.0), orm::arg(CC::c4, 0.0)});
  }

  // Shared by the boilers built through caldera(): a later change of its zone shows in their next
  // efficiency read. Boilers made directly with orm::make in these tests get no project.
  Proyecto* proyecto = nullptr;
};

// --- Checks ---

// Only the three boiler types pass, exactly as written.
INSTANTIATE_TEST_SUITE_P(Calderas, TipoGeneradorTest,
                         ::testing::Values(TipoGeneradorRow{"CalderaEstimada", "Caldera Estándar", true},
                                           TipoGeneradorRow{"CalderaEstimada", "caldera estándar", false},
                                           TipoGeneradorRow{"CalderaEstimadaPorCurva", "Caldera Condensación", true},
                                           TipoGeneradorRow{"CalderaEstimadaPorCurva", "Bomba de Calor", false},
                                           TipoGeneradorRow{"CalderaConocida", "Caldera Baja Temperatura", true},
                                           TipoGeneradorRow{"CalderaConocida", "Equipo de Rendimiento Constante",
                                                            false}));

TEST_F(CalderasTest, AKnownBoilerIsOfNoBoilerTypeUntilItsRowIsRead) {
  auto* c = caldera<CalderaConocida>({.cal = true}, {orm::arg(EG::tipo, "Caldera Condensación")});
  EXPECT_THAT(c->getErroresDelDescriptor(EG::tipo.name()),
              ElementsAre("El tipo de generador (Equipo de Rendimiento Constante) no está bien definido."));
  // The type comes from position 3 of the row, and the one-element tail carries the heating
  // efficiency as text, "92.5", which is stored as the number 92.5.
  c->set(Instalacion::datosOriginalTarvo, filaCon("Caldera Condensación", L({"92.5"})));
  c->importarDeTarvoDatosConcretos();
  EXPECT_THAT(c->getErroresDelDescriptor(EG::tipo.name()), IsEmpty());
  EXPECT_EQ(c->get(ERC::rendCalConocido), 92.5);
}

// The maximum of each range is bounded below by the record's minimum, for that record only.
struct RangoRow {
  // The descriptors are static members of the generator class, so a row can hold their addresses
  // and the test can use them on whichever record it makes.
  const EquipoGeneracion::H::Real* minimo;
  const EquipoGeneracion::H::Real* maximo;
  Value vMin, vMax;
  // The complete list of messages expected from the check; an empty list means the pair is
  // accepted.
  orm::Messages esperados;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangoRow. Without it a failing row would be shown as raw bytes.
void PrintTo(const RangoRow& r, std::ostream* os) {
  *os << r.maximo->name() << " " << ::testing::PrintToString(r.vMin) << " " << ::testing::PrintToString(r.vMax);
}

// The bound follows this prefix as text and keeps its decimal: "0.3", "45.0", "100.0".
const std::string kSuperior = "El valor debe ser superior o igual a ";

// ModelTest already brings in the GoogleTest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring that base in a second time.
class CalderasRango : public ModelTest, public ::testing::WithParamInterface<RangoRow> {};

TEST_P(CalderasRango, TheMaximumMayNotFallBelowTheMinimum) {
  const RangoRow& row = GetParam();
  auto* c = orm::make<CalderaEstimadaPorCurva>();
  // Setting does not validate: a maximum of 0.2 under a minimum of 0.3 is stored, and is reported
  // when the errors of the maximum's descriptor are asked for.
  c->set(*row.minimo, row.vMin);
  c->set(*row.maximo, row.vMax);
  EXPECT_EQ(c->getErroresDelDescriptor(row.maximo->name()), row.esperados);
  // another curve boiler is bounded by its own minimum, not by the last one checked
  auto* otra = orm::make<CalderaEstimadaPorCurva>();
  // 100 and 99 lie above the bounds in the rows. If the bound 0.3 of the first boiler were still
  // in force, 99 would pass and the list would be empty.
  otra->set(*row.minimo, 100.0);
  otra->set(*row.maximo, 99.0);
  EXPECT_THAT(otra->getErroresDelDescriptor(row.maximo->name()), ElementsAre(kSuperior + "100.0"));
}

INSTANTIATE_TEST_SUITE_P(
    Rangos, CalderasRango,
    ::testing::Values(
        RangoRow{&CC::factorCargaParcialMinimo, &CC::factorCargaParcialMaximo, 0.3, 0.2, {kSuperior + "0.3"}},
        RangoRow{&CC::factorCargaParcialMinimo, &CC::factorCargaParcialMaximo, 0.3, 0.3, {}},
        // without a minimum there is no lower bound at all
        RangoRow{&CC::factorCargaParcialMinimo, &CC::factorCargaParcialMaximo, Value(), -2.0, {}},
        RangoRow{
            &CC::temperaturaMinimaImpulsionAgua, &CC::temperaturaMaximaImpulsionAgua, 45.0, 40.0, {kSuperior + "45.0"}},
        RangoRow{&CC::temperaturaMinimaImpulsionAgua, &CC::temperaturaMaximaImpulsionAgua, 45.0, 80.0, {}}));

// --- Construction of the curve boiler ---

TEST_F(CalderasTest, TheCurveBoilerReadsItsNumericValuesAsNumbers) {
  // Text with spaces around it and an integer both end up as reals: " 24 " is read as 24.0 and 1
  // as 1.0. The mode passed in is replaced by the class's own full wording.
  auto* c = orm::make<CalderaEstimadaPorCurva>(
      {orm::arg(CC::potencia, " 24 "), orm::arg(CC::c1, 1), orm::arg(IC::modoDefinicion, "Estimado")});
  EXPECT_EQ(c->value(CC::potencia), Value(24.0));
  EXPECT_EQ(c->value(CC::c1), Value(1.0));
  EXPECT_EQ(c->get(IC::modoDefinicion), "Estimado según curva de rendimiento");
  // the estimated boiler reads it as a number too
  auto* e = orm::make<CalderaEstimada>({orm::arg(CE::potencia, "24")});
  EXPECT_EQ(e->value(CE::potencia), Value(24.0));
}

TEST_F(CalderasTest, ACurveBoilerWhoseValueIsNoNumberIsNotKept) {
  // A decimal comma, a word, and a list whose single element would be a number by itself: the list
  // is not unwrapped.
  for (const Value& malo : {Value("55,5"), Value("calor"), Value::makeList({"55"})}) {
    SCOPED_TRACE(::testing::PrintToString(malo));
    expectError<core::UserDataError>(
        [&] { orm::make<CalderaEstimadaPorCurva>({orm::arg(CC::temperaturaSalidaAgua, malo)}); },
        "El dato «Temperatura salida del agua» debe ser un número y es '" + core::hostText(malo) + "'");
    // Construction that throws must not leave a half-built record among the stored ones. The check
    // runs in each round, and before sinValor is made, since that one is kept and would be
    // counted.
    EXPECT_THAT(*orm::objects<CalderaEstimadaPorCurva>().all(), IsEmpty());
  }
  // none is no value, as for any other member: its own check asks for it
  auto* sinValor = orm::make<CalderaEstimadaPorCurva>({orm::arg(CC::temperaturaSalidaAgua, Value())});
  EXPECT_EQ(sinValor->value(CC::temperaturaSalidaAgua), Value());
}

// --- Seasonal efficiencies ---

TEST_F(CalderasTest, EachModeHandsTheHostItsData) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(87.5);
  // In order: zone, programme, building type and installation type. "mixto2" is the service code
  // for hot water plus heating, the two flags both boilers are built with.
  const Value comunes[] = {"D3", "Residencial", "", "mixto2"};
  struct Caso {
    orm::Model* caldera;
    const char* modo;
    tarvo::ArgumentosNombrados datos;
  };
  const Caso casos[] = {
      {estimada({.acs = true, .cal = true}),
       "Estimado según Instalación",
       {{"aislanteCaldera", "Bien aislada"},
        {"rendCombCaldera", 92.0},
        {"potenciaCaldera", 24.0},
        {"cargaMediaCaldera", 0.3}}},
      {curva({.acs = true, .cal = true}),
       "Estimado según curva de rendimiento",
       {{"curvaRendimiento", L({1.0, 0.0, 0.0, 0.0})},
        {"rendNominalPG", 90.0},
        {"factorCargaMinimo", 0.2},
        {"factorCargaMaximo", 1.0},
        {"potNominal", 24.0},
        // the minimum flow temperature twice; the outlet temperature (60) is not handed over
        {"temperaturas", L({45.0, 80.0, 45.0})}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.modo);
    // The call count below is per boiler; without clearing, the second case would also count the
    // calls of the first.
    host.clearCalls();
    const auto* g = orm::as<EquipoGeneracion>(caso.caldera);
    EXPECT_EQ(g->valorRendEst(Servicio::ACS), Value(87.5));
    tarvo::ArgumentosNombrados esperados{{"zonaHE1", comunes[0]},       {"programa", comunes[1]},
                                         {"tipoEdificio", comunes[2]},  {"tipoInstalacion", comunes[3]},
                                         {"modoDefinicion", caso.modo}, {"tipoEquipo", "Caldera Estándar"},
                                         {"combustible", "Gas Natural"}};
    // The seven arguments common to both modes come first, followed by those of the mode.
    esperados.insert(esperados.end(), caso.datos.begin(), caso.datos.end());
    EXPECT_EQ(host.argumentosRendimiento(), esperados);
    // the same value for both services, asked again each time; none for cooling
    EXPECT_EQ(g->valorRendEst(Servicio::Cal), Value(87.5));
    EXPECT_EQ(g->valorRendEst(Servicio::Ref), Value(""));
    // The two calls are for hot water and heating. The cooling read returned the empty text
    // without reaching the host.
    EXPECT_EQ(host.calls().size(), 2u);
    // as a quantity: the empty text is no efficiency at all
    EXPECT_EQ(g->rendEstPorcentaje(Servicio::Ref), std::nullopt);
    EXPECT_EQ(g->rendEstPorcentaje(Servicio::Cal), 87.5);
  }
}

TEST_F(CalderasTest, AServiceNotCoveredHasAnEmptyEfficiencyAndAsksNothing) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(80.0);
  // Hot water with cooling is a pair without a service code, yet the hot-water efficiency can
  // still be read. Cooling is empty although its flag is set, because this boiler has no
  // efficiency for it.
  auto* c = estimada({.acs = true, .ref = true});
  EXPECT_EQ(c->get(CE::rendEstCal), Value(""));
  EXPECT_EQ(c->get(CE::rendEstRef), Value(""));
  // Checked before the hot-water read, which does call the host.
  EXPECT_THAT(host.calls(), IsEmpty());
  EXPECT_EQ(c->get(CE::rendEstACS), Value(80.0));
}

TEST_F(CalderasTest, AHostFailureReachesTheReader) {
  HostFalso& host = instalarHostFalso();
  host.failOn("calculoRendimientoMedioEstacional", "sin datos");
  auto* c = estimada({.cal = true});
  // The efficiency is worked out when the field is read, so the failure appears here and not when
  // the boiler is built.
  expectError<core::InternalError>([&] { c->get(CE::rendEstCal); }, "sin datos");
}

// The stand-in: the estimated boiler loses efficiency as its mean load falls and its insulation
// worsens; the curve boiler follows its curve, weighted towards full load in colder winters.
TEST_F(CalderasTest, TheStandInIsPlausible) {
  auto* c = estimada({.cal = true});
  // Starts above any efficiency the boiler can reach, so the first comparison passes and each
  // later one is against the previous load.
  double anterior = 1000.0;
  for (double carga : {1.0, 0.6, 0.3, 0.1}) {
    c->set(CE::Bcomb, carga);
    const double r = c->get(CE::rendEstCal).asReal();
    EXPECT_LT(r, anterior) << carga;
    anterior = r;
  }
  c->set(CE::Bcomb, 1.0);
  // At full load the loss term disappears, since its factor is one minus the load (0.7 for a load
  // of 0.3). The combustion efficiency is left as it is.
  EXPECT_DOUBLE_EQ(c->get(CE::rendEstCal).asReal(), 92.0);
  // η = 92·0.3 / (0.3 + 0.7·0.01)
  c->set(CE::Bcomb, 0.3);
  EXPECT_NEAR(c->get(CE::rendEstCal).asReal(), 92.0 * 0.3 / 0.307, 1e-9);
  c->set(CE::estadoCaldera, "Sin aislamiento");
  // Only the insulation term changes, from 0.01 to 0.06: 27.6/0.342 gives about 80.7, against 89.9
  // when well insulated.
  EXPECT_NEAR(c->get(CE::rendEstCal).asReal(), 92.0 * 0.3 / (0.3 + 0.7 * 0.06), 1e-9);

  // a curve that gains with the load: colder zones weigh full load more
  auto* k = curva({.cal = true});
  // The curve is now 0.8 + 0.2·load: 0.84 at the minimum load of 0.2 and 1.0 at full load. With
  // the flat default each zone would give the same figure and the order would prove nothing.
  k->set(CC::c1, 0.8);
  k->set(CC::c2, 0.2);
  std::vector<double> porZona;
  for (const char* zona : {"alpha3", "A3", "B3", "C3", "D3", "E1"}) {
    proyecto->set(Proyecto::HE1, zona);
    porZona.push_back(k->get(CC::rendEstCal).asReal());
  }
  // The zones are listed from mild to cold winters. is_sorted accepts equal neighbours, so two
  // zones may share a weighting.
  EXPECT_TRUE(std::is_sorted(porZona.begin(), porZona.end()));
  // evenly weighted (alpha): the curve's mean over 0.2..1.0 is 0.8 + 0.2·0.6
  EXPECT_NEAR(porZona.front(), 90.0 * (0.8 + 0.2 * 0.6), 1e-9);
  // An unknown zone is accepted by the project and fails when the efficiency is read.
  proyecto->set(Proyecto::HE1, "Z9");
  EXPECT_THROW(k->get(CC::rendEstCal), core::ValueError);
}

// --- Host-row tails ---

TEST_F(CalderasTest, TheEstimatedTailRoundTrips) {
  auto* c = estimada({.cal = true});
  const Value cola = c->getDatosConcretosParaExportarAAplicacionTarvo();
  // Numbers leave as text and flags as booleans. The order is insulation, combustion efficiency,
  // mean load, power, the seven flags and the pair of fractions; the fractions were not set here,
  // so "1.0" and "0.0" are their defaults.
  EXPECT_EQ(cola, L({"Bien aislada", "92.0", "0.3", "24.0", L({true, false, false, false, false, true, false}),
                     L({"1.0", "0.0"})}));
  auto* leida = orm::make<CalderaEstimada>();
  // the seven flags are not read
  Value otra = cola;
  otra.list()[4] = L({});
  leida->set(Instalacion::datosOriginalTarvo, filaCon("Caldera Condensación", otra));
  leida->importarDeTarvoDatosConcretos();
  // The exporting boiler was a "Caldera Estándar"; the type is taken from the row around the tail,
  // not from the tail.
  EXPECT_EQ(leida->get(EG::tipo), "Caldera Condensación");
  EXPECT_EQ(leida->value(CE::estadoCaldera), Value("Bien aislada"));
  EXPECT_EQ(leida->value(CE::rendCombustion), Value(92.0));
  EXPECT_EQ(leida->value(CE::Bcomb), Value(0.3));
  EXPECT_EQ(leida->value(CE::potencia), Value(24.0));
  EXPECT_EQ(leida->value(CE::fraccionPotenciaTotalAportada), Value(1.0));
  EXPECT_EQ(leida->value(CE::fraccionPotenciaEntra), Value(0.0));
}

TEST_F(CalderasTest, FractionsThatAreNoNumbersComeBackAsTheyWere) {
  auto* c = orm::make<CalderaEstimada>();
  c->set(Instalacion::datosOriginalTarvo,
         filaCon("Caldera Estándar", L({"Bien aislada", "92", "0.3", "24", L({}), L({"", ""})})));
  c->importarDeTarvoDatosConcretos();
  // Empty text is kept as it is, neither turned into 0 nor into none, so that the export gives the
  // host back the same pair.
  EXPECT_EQ(c->value(CE::fraccionPotenciaTotalAportada), Value(""));
  EXPECT_EQ(c->getDatosConcretosParaExportarAAplicacionTarvo().items()[5], L({"", ""}));
  // a pair short of an element fails, and leaves the first fraction as it was
  c->set(Instalacion::datosOriginalTarvo,
         filaCon("Caldera Estándar", L({"Bien aislada", "92", "0.3", "24", L({}), L({"0.5"})})));
  EXPECT_THROW(c->importarDeTarvoDatosConcretos(), core::FileError);
  // "0.5" was readable, yet it is not stored: both elements have to be fetched before either
  // fraction is written.
  EXPECT_EQ(c->value(CE::fraccionPotenciaTotalAportada), Value(""));
}

TEST_F(CalderasTest, TheCurveTailRoundTripsAndABadOneChangesNothing) {
  auto* c = curva({.cal = true});
  const Value cola = c->getDatosConcretosParaExportarAAplicacionTarvo();
  // Here the temperatures are minimum, maximum and outlet (45, 80, 60), whereas the efficiency
  // call sends the minimum twice and leaves the outlet out. Position 4 is an empty text.
  EXPECT_EQ(cola, L({"24.0", "90.0", "0.2", "1.0", "", L({"45.0", "80.0", "60.0"}), L({"1.0", "0.0", "0.0", "0.0"})}));
  auto* leida = orm::make<CalderaEstimadaPorCurva>();
  leida->set(Instalacion::datosOriginalTarvo, filaCon("Caldera Baja Temperatura", cola));
  leida->importarDeTarvoDatosConcretos();
  EXPECT_EQ(leida->get(EG::tipo), "Caldera Baja Temperatura");
  EXPECT_EQ(leida->getDatosConcretosParaExportarAAplicacionTarvo(), cola);

  Value corta = cola;
  corta.list()[6] = L({"2.0", "3.0", "4.0"});
  leida->set(Instalacion::datosOriginalTarvo, filaCon("Caldera Estándar", corta));
  EXPECT_THROW(leida->importarDeTarvoDatosConcretos(), core::FileError);
  // The short list offered 2, 3 and 4. c1 and c3 keep 1 and 0, and the type keeps the value of the
  // earlier row, so nothing may be written until all four coefficients are in hand.
  EXPECT_EQ(leida->value(CC::c1), Value(1.0));
  EXPECT_EQ(leida->value(CC::c3), Value(0.0));
  EXPECT_EQ(leida->get(EG::tipo), "Caldera Baja Temperatura");

  Value mala = cola;
  mala.list()[1] = "90,0";
  leida->set(Instalacion::datosOriginalTarvo, filaCon("Caldera Estándar", mala));
  // A decimal comma is a malformed number and gives a ValueError, while a missing element gives a
  // FileError.
  EXPECT_THROW(leida->importarDeTarvoDatosConcretos(), core::ValueError);
}

// --- Quenta elements ---

// Each child as tag[unit]=text, in order.
std::vector<std::string> hijos(const core::xml::Element& e) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const auto& c = e.child(i);
    // A child without a unit gets no brackets: "Zone=Planta 1" beside
    // "HeatingCoverage[SquareM]=120.0".
    const auto unidad = c.attribute("unit");
    out.push_back(c.tag() + (unidad ? "[" + *unidad + "]" : "") + "=" + c.text());
  }
  return out;
}

TEST_F(CalderasTest, EachModeWritesItsElement) {
  auto* zona = orm::make<Zona>({orm::arg(Zona::nombre, "Planta 1")});
  auto* e = estimada({.cal = true});
  e->set(IC::zona, Value(static_cast<orm::Model*>(zona)));
  e->set(EG::supCal, 120.0);
  auto* k = caldera<CalderaConocida>({.cal = true});
  k->set(EG::supCal, 0.0);
  auto* c = curva({.cal = true});
  // A type of none is written as the word "None" in GeneratorType, not as an empty element.
  c->set(EG::tipo, Value());
  core::xml::Element raiz("Tarvo");
  e->exportarAXML(raiz);
  k->exportarAXML(raiz);
  c->exportarAXML(raiz);
  // The curve boiler's element, then its own record.
  ASSERT_EQ(raiz.childCount(), 4u);
  EXPECT_EQ(raiz.child(3).tag(), "CurveEfficiencyEquipment");
  EXPECT_EQ(raiz.child(0).attributes(),
            (std::vector<core::xml::Element::Attribute>{{"id", "ApproximatedBoilerEquipment_1"},
                                                        {"equipmentType", "Equipo sólo calefacción"},
                                                        {"calculationType", "Estimado según Instalación"}}));
  EXPECT_THAT(hijos(raiz.child(0)),
              ElementsAre("Zone=Planta 1", "HeatingCoverage[SquareM]=120.0", "GeneratorType=Caldera Estándar",
                          "CombustionLoadFactor=0.3", "CombustionEficiency=92.0", "InsulationBoiler=Bien aislada"));
  EXPECT_EQ(raiz.child(1).attribute("id"), "KnownBoilerEquipment_1");
  EXPECT_EQ(raiz.child(1).attribute("calculationType"), "Conocido (Ensayado/justificado)");
  // the known and the curve boiler write their heating area even when 0; the known one also its
  // hot-water area and tank block, which its reader takes back
  EXPECT_THAT(hijos(raiz.child(1)),
              ElementsAre("Zone=", "HeatingCoverage[SquareM]=0.0", "DHWCoverage[SquareM]=",
                          "GeneratorType=Equipo de Rendimiento Constante", "DHWTankPresent=False",
                          "DHWUA=", "Multiplier=", "UACalculationType=", "HighTemperature[C]=", "LowerTemperature[C]=",
                          "TankVolume[CubicMeters]=", "InsulationType=", "Thickness=", "Fuel=Gas Natural"));
  // Unlike the other two ids, this one is the boiler's name with the number 1 joined on directly:
  // "Caldera 1" and "1".
  EXPECT_EQ(raiz.child(2).attribute("id"), "Caldera 11");
  EXPECT_THAT(hijos(raiz.child(2)), ElementsAre("Zone=", "HeatingCoverage[SquareM]=0.0", "GeneratorType=None"));
}

TEST_F(CalderasTest, AnEstimatedBoilerForHotWaterAndHeatingWritesItsTank) {
  auto* e = estimada({.acs = true, .cal = true});
  e->set(EG::supACS, 80.0);
  // An empty mean load drops the CombustionLoadFactor element altogether, where other missing
  // values leave an empty element.
  e->set(CE::Bcomb, Value(""));
  core::xml::Element raiz("Tarvo");
  e->exportarAXML(raiz);
  EXPECT_THAT(hijos(raiz.child(0)),
              ElementsAre("Zone=", "HeatingCoverage[SquareM]=", "DHWCoverage[SquareM]=80.0",
                          "GeneratorType=Caldera Estándar", "CombustionEficiency=92.0", "InsulationBoiler=Bien aislada",
                          "DHWTankPresent=False", "DHWUA=", "Multiplier=", "UACalculationType=", "HighTemperature[C]=",
                          "LowerTemperature[C]=", "TankVolume[CubicMeters]=", "InsulationType=", "Thickness="));
  auto* d = orm::make<DepositoAcumulacionDefecto>(
      {orm::arg(DepositoAcumulacion::volumen, 0.2), orm::arg(DepositoAcumulacion::multiplicador, 2.0)});
  // The link is set on the tank's side; the boiler finds its tank through that relation when it is
  // exported again.
  d->set(DepositoAcumulacion::equipoGeneracion, Value(static_cast<orm::Model*>(e)));
  e->exportarAXML(raiz);
  const auto con = hijos(raiz.child(1));
  // Positions count from zero in the list checked above: 6 is the tank flag and 9 the calculation
  // type.
  EXPECT_EQ(con[6], "DHWTankPresent=True");
  EXPECT_EQ(con[9], "UACalculationType=Por defecto");
  // a boiler whose services the host has no code for writes nothing at all
  auto* sinCodigo = estimada({.acs = true, .ref = true});
  EXPECT_THROW(sinCodigo->exportarAXML(raiz), core::UserDataError);
  // Still the two elements from before: the service code has to be resolved before anything is
  // appended to the root.
  EXPECT_EQ(raiz.childCount(), 2u);
}

// --- gbXML loops ---

std::string atributos(const core::xml::Element& e) {
  std::string out = e.tag();
  for (const auto& [k, v] : e.attributes()) out += " " + k + "=" + v;
  return out + (e.text().empty() ? "" : " '" + e.text() + "'");
}

// The loop and its equipment's children, one line each.
std::vector<std::string> lazo(const core::xml::Element& l) {
  // The equipment is taken to be the loop's first child, so a loop without children cannot be
  // passed here.
  std::vector<std::string> out{atributos(l), atributos(l.child(0))};
  for (std::size_t i = 0; i < l.child(0).childCount(); ++i) out.push_back(atributos(l.child(0).child(i)));
  return out;
}

TEST_F(CalderasTest, EachBoilerWritesOneLoop) {
  HostFalso& host = instalarHostFalso();
  // Efficiencies are percentages in the model and fractions in gbXML: 95.7 is written as 0.957.
  host.respondeRendimiento(95.7);
  core::xml::Element raiz("gbXML");
  estimada({.acs = true})->exportarAGbXML(raiz);
  EXPECT_THAT(lazo(raiz.child(0)),
              ElementsAre("HydronicLoop id=ApproximatedBoilerDHW_1 loopType=DomesticHotWater fluidType=Water",
                          "HydronicLoopEquipment id=ApproximatedBoilerEquipment_1 equipmentType=HotWaterHeater",
                          "Name 'Caldera 1'", "Power unit=Kilowatt powerType=NaturalGas useType=Heating '24.0'",
                          "Efficiency efficiencyType=HSPF '0.957'"));
  // a known boiler: 0 is no efficiency, the cooling one is taken; no power of its own
  auto* k =
      caldera<CalderaConocida>({.acs = true, .cal = true, .ref = true}, {orm::arg(EG::combustible, "Electricidad")});
  // A heating efficiency of 0 counts as missing, so the search goes on to cooling and 80 is
  // written as 0.8.
  k->set(ERC::rendCalConocido, 0.0);
  k->set(ERC::rendRefConocido, 80.0);
  k->exportarAGbXML(raiz);
  EXPECT_THAT(lazo(raiz.child(1)),
              ElementsAre("HydronicLoop id=KnownBoiler_1 loopType=HotWater fluidType=Water",
                          "HydronicLoopEquipment id=KnownBoilerEquipment_1 equipmentType=Boiler", "Name 'Caldera 1'",
                          "Power unit=Kilowatt powerType=Electricity useType=Other '0'",
                          "Efficiency efficiencyType=HSPF '0.8'", "Efficiency efficiencyType=EnergyFactor '1'"));
  // the curve boiler writes nothing; a fuel without gbXML word writes nothing either
  curva({.cal = true})->exportarAGbXML(raiz);
  auto* sinCombustible = estimada({.cal = true});
  sinCombustible->set(EG::combustible, Value());
  expectError<core::UserDataError>([&] { sinCombustible->exportarAGbXML(raiz); },
                                   "El generador «Caldera 1» no tiene combustible");
  // The two loops are those of the first estimated boiler and the known one; the failed export
  // left no partial loop behind.
  EXPECT_EQ(raiz.childCount(), 2u);
}

TEST_F(CalderasTest, ABoilerPrintsAsItsClassAndNameInAscii) {
  auto* c = caldera<CalderaEstimada>({.cal = true}, {orm::arg(IC::nombre, "Caldera Nº1")});
  EXPECT_EQ(c->repr(), "CalderaEstimada: Caldera N1");
  // Characters outside ASCII are dropped, not replaced by a similar letter: "Nº1" becomes "N1",
  // and a name of just "Ñ" leaves nothing after the colon and space.
  EXPECT_EQ(orm::make<CalderaEstimadaPorCurva>({orm::arg(IC::nombre, "Ñ")})->repr(), "CalderaEstimadaPorCurva: ");
}

}  // namespace
}  // namespace modeltest
