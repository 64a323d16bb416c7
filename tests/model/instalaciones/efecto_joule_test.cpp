// Joule-effect generators and electric boilers: type and service checks, seasonal efficiency from
// the host, the host-row tail both ways, their exchange records and the reading of them.
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/instalaciones/efecto_joule.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "instalaciones_fixture.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace modeltest {
namespace {

using namespace model;
using core::xml::Element;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EG = EquipoGeneracion;
using IC = Instalacion;
using EJ = EquipoGeneracion;
using ERC = EquipoGeneracion;

Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

const std::string kG = std::string(kNamespaceGbXML);
const std::string kD = std::string(kNamespaceQuenta);

// Gives every test a project with a known climate zone, programme and area plus one zone in it,
// and the builders that attach generators to that project. The host's arguments and the exported
// zone names checked below come from these values.
class EfectoJouleTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::HE1, "D3");
    proyecto->set(Proyecto::programa, "Residencial");
    // The empty profile of use is passed on as an empty building type, which the test of the
    // host's arguments expects.
    proyecto->set(Proyecto::perfilDeUso, "");
    proyecto->set(Proyecto::superficie, 200.0);
    zona = zonaDe(proyecto, "Planta baja", 100.0);
  }

  // Builds through the class information so that one helper serves the estimated and known modes
  // of both kinds. Extra arguments follow the common ones. A boiler's type is not passed here: the
  // constructor leaves it at "Efecto Joule", so the tests set it afterwards.
  template <class C>
  orm::made_t<C>* generador(ServiciosCubiertos s, orm::Kwargs mas = {}) {
    orm::Kwargs kw{orm::arg(IC::proyecto, proyecto), orm::arg(IC::nombre, "Termo"), orm::arg(EG::servicioACS, s.acs),
                   orm::arg(EG::servicioCal, s.cal), orm::arg(EG::servicioRef, s.ref)};
    kw.insert(kw.end(), mas.begin(), mas.end());
    // The cast holds because the object was built from the class information of C itself.
    return static_cast<orm::made_t<C>*>(orm::info<C>().construct(kw));
  }

  // The nominal efficiency is a percentage; tests that do not care about it get 95.
  EquipoGeneracion* estimado(ServiciosCubiertos s, double rendNominal = 95.0) {
    return generador<EfectoJouleEstimada>(s, {orm::arg(EJ::rendNominal, rendNominal)});
  }

  Proyecto* proyecto = nullptr;
  Zona* zona = nullptr;
};

// --- Checks ---

INSTANTIATE_TEST_SUITE_P(
    EfectoJoule, TipoGeneradorTest,
    ::testing::Values(TipoGeneradorRow{"EfectoJouleEstimada", "Efecto Joule", true},
                      TipoGeneradorRow{"EfectoJouleEstimada", "Bomba de Calor", false},
                      // the known mode's constant-efficiency type check is hidden by the kind's
                      TipoGeneradorRow{"EfectoJouleConocida", "Efecto Joule", true},
                      TipoGeneradorRow{"EfectoJouleConocida", "Equipo de Rendimiento Constante", false},
                      TipoGeneradorRow{"CalderaElectricaEstimada", "Caldera Condensación", true},
                      TipoGeneradorRow{"CalderaElectricaEstimada", "Caldera Baja Temperatura", true},
                      // the Joule type, a choice of the generic field, is no boiler type
                      TipoGeneradorRow{"CalderaElectricaEstimada", "Efecto Joule", false},
                      TipoGeneradorRow{"CalderaElectricaConocida", "Caldera Estándar", true},
                      TipoGeneradorRow{"CalderaElectricaConocida", "caldera estándar", false}));

// A type given to the constructor does not stick: the boiler starts as "Efecto Joule" whatever was
// asked for, and that type fails its own check. Code that creates electric boilers must set the
// type after construction.
TEST_F(EfectoJouleTest, AFreshElectricBoilerIsRefusedUntilItHasABoilerType) {
  auto* c = orm::make<CalderaElectricaEstimada>({orm::arg(EG::tipo, "Caldera Condensación")});
  EXPECT_EQ(c->get(EG::tipo), "Efecto Joule");
  EXPECT_EQ(c->get(EG::combustible), tarvo::Combustible::Electricidad);
  EXPECT_EQ(c->get(IC::modoDefinicion), "Estimado según Instalación");
  EXPECT_EQ(c->getErroresDelDescriptor(EG::tipo.name()),
            orm::Messages{"El tipo de generador (Efecto Joule) no está bien definido."});
}

TEST_F(EfectoJouleTest, NoJouleKindCoversCooling) {
  for (const char* cls :
       {"EfectoJouleEstimada", "EfectoJouleConocida", "CalderaElectricaEstimada", "CalderaElectricaConocida"}) {
    SCOPED_TRACE(cls);
    orm::Model* g = modelClass(cls).construct();
    EXPECT_THAT(g->getErroresDelDescriptor(EG::servicioRef.name()), IsEmpty());
    // With the flag at false there was no message, so the one expected next comes from the true
    // value alone.
    g->set(EG::servicioRef, true);
    EXPECT_EQ(g->getErroresDelDescriptor(EG::servicioRef.name()),
              orm::Messages{"Un equipo de efecto Joule no puede cubrir el servicio de refrigeración"});
    // the flag's own check still runs
    g->set(EG::servicioRef, "sí");
    EXPECT_EQ(g->getErroresDelDescriptor(EG::servicioRef.name()),
              orm::Messages{"El campo tiene que ser de tipo boolean"});
  }
}

// --- Seasonal efficiency ---

TEST_F(EfectoJouleTest, TheEstimatedModesHandTheHostTheirNominalEfficiency) {
  HostFalso& host = instalarHostFalso();
  // A fixed answer that is not a plain fraction of either nominal value, so a result of 93.1 can
  // have come from the host alone.
  host.respondeRendimiento(93.1);
  auto* joule = estimado({.acs = true, .cal = true}, 100.0);
  auto* caldera = generador<CalderaElectricaEstimada>({.cal = true}, {orm::arg(EJ::rendNominal, 99.0)});
  caldera->set(EG::tipo, "Caldera Condensación");
  struct Caso {
    orm::Model* g;
    // The service code the host is given: "mixto2" for hot water with heating, "calefaccion" for
    // heating alone.
    const char* codigo;
    const char* tipo;
    double nominal;
  };
  for (const Caso& c :
       {Caso{joule, "mixto2", "Efecto Joule", 100.0}, Caso{caldera, "calefaccion", "Caldera Condensación", 99.0}}) {
    SCOPED_TRACE(c.tipo);
    const auto* g = orm::as<EquipoGeneracion>(c.g);
    EXPECT_EQ(g->valorRendEst(Servicio::Cal), Value(93.1));
    // Names, values and order are all compared. The text of the mode is the class's own, and the
    // nominal efficiency goes as a number, not as text.
    const tarvo::ArgumentosNombrados esperados{{"zonaHE1", "D3"},
                                               {"programa", "Residencial"},
                                               {"tipoEdificio", ""},
                                               {"tipoInstalacion", c.codigo},
                                               {"modoDefinicion", "Estimado según Instalación"},
                                               {"tipoEquipo", c.tipo},
                                               {"combustible", "Electricidad"},
                                               {"rendNominal", c.nominal}};
    EXPECT_EQ(host.argumentosRendimiento(), esperados);
    // Cooling gives an empty text, not an error and not 0.
    EXPECT_EQ(g->valorRendEst(Servicio::Ref), Value(""));
  }
  // hot water where it is covered, the empty text where not, and no host call for either cooling
  host.clearCalls();
  EXPECT_EQ(joule->value(EJ::rendEstACS), Value(93.1));
  EXPECT_EQ(caldera->value(EJ::rendEstACS), Value(""));
  EXPECT_EQ(joule->value(EJ::rendEstRef), Value(""));
  EXPECT_EQ(host.calls().size(), 1u);
}

// A measure's generator takes the climate and use of the project of the measure's set.
TEST_F(EfectoJouleTest, AMeasuresGeneratorAsksWithItsSetsProject) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(90.0);
  // These three values differ from those of SetUp, so the arguments checked below cannot have come
  // from a default that happens to match.
  proyecto->set(Proyecto::HE1, "B4");
  proyecto->set(Proyecto::programa, "Gran Terciario");
  proyecto->set(Proyecto::perfilDeUso, "Intensidad Baja - 8h");
  auto* conjunto = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::proyecto, proyecto)});
  auto* medida = orm::make<MedidaMejoraInstalaciones>();
  medida->set(MedidaMejora::conjunto, Value(static_cast<orm::Model*>(conjunto)));
  auto* g = orm::make<EfectoJouleEstimada>({orm::arg(EG::servicioACS, true), orm::arg(EJ::rendNominal, 99.0)});
  g->set(IC::medida, Value(static_cast<orm::Model*>(medida)));
  EXPECT_EQ(g->valorRendEst(Servicio::ACS), Value(90.0));
  const auto& a = host.argumentosRendimiento();
  // Stops the test before the arguments are read by position; indexing a shorter list would be
  // undefined behaviour.
  ASSERT_GE(a.size(), 3u);
  EXPECT_EQ(a[0].second, Value("B4"));
  EXPECT_EQ(a[1].second, Value("Gran Terciario"));
  EXPECT_EQ(a[2].second, Value("Intensidad Baja - 8h"));
}

// No HostFalso is installed in this test, so the default host answers, and it gives 98 % of the
// nominal value: 100 gives 98.0 and 90 gives 88.2. Three zones, one of them "alpha1", give the
// same result.
TEST_F(EfectoJouleTest, TheStandInTakesASmallLossWhateverTheClimate) {
  auto* joule = estimado({.cal = true}, 100.0);
  auto* caldera = generador<CalderaElectricaEstimada>({.acs = true}, {orm::arg(EJ::rendNominal, 90.0)});
  caldera->set(EG::tipo, "Caldera Estándar");
  for (const char* zonaHE1 : {"alpha1", "D3", "E1"}) {
    SCOPED_TRACE(zonaHE1);
    proyecto->set(Proyecto::HE1, zonaHE1);
    // Compared with a small tolerance, because a product with a decimal fraction need not land on
    // the exact double of the literal.
    EXPECT_DOUBLE_EQ(joule->valorRendEst(Servicio::Cal).asReal(), 98.0);
    EXPECT_DOUBLE_EQ(caldera->valorRendEst(Servicio::ACS).asReal(), 88.2);
  }
  // without a nominal efficiency the host cannot answer
  joule->set(EJ::rendNominal, Value());
  EXPECT_THROW(joule->valorRendEst(Servicio::Cal), core::ValueError);
}

// --- Host rows ---

struct ColaRow {
  const char* caso;
  ServiciosCubiertos servicios;
  double nominal;
  Value cola;
};
// googletest finds this by the type of its argument, so it has to stay in the namespace of
// ColaRow. Without it a failing case would be printed as raw bytes.
void PrintTo(const ColaRow& r, std::ostream* os) { *os << r.caso; }

// The base is already a test fixture, so the parameter is added through the interface class;
// TestWithParam would bring in a second Test base.
class ColaJouleTest : public EfectoJouleTest, public ::testing::WithParamInterface<ColaRow> {};

// The tail opens with three slots: hot water, heating and cooling. The single nominal efficiency
// is repeated in each covered slot and the others stay empty, so hot water with heating at 100
// gives "100.0", "100.0", "".
TEST_P(ColaJouleTest, TheTailGoesOutAndComesBack) {
  const ColaRow& row = GetParam();
  auto* g = estimado(row.servicios, row.nominal);
  EXPECT_EQ(g->getDatosConcretosParaExportarAAplicacionTarvo(), row.cola);
  auto* leido = orm::make<EfectoJouleEstimada>({orm::arg(IC::proyecto, proyecto)});
  // The services go in first. This reader handles the tail alone, and nothing else here would tell
  // the new generator what it covers.
  leido->ponerServiciosCubiertos(row.servicios);
  // The reader works from the kept row, so the row must be stored before the call. The tail sits
  // at position 7; position 1 holds a meaningless "x", which shows that the service code is not
  // needed at this step.
  leido->set(Instalacion::datosOriginalTarvo,
             L({"Termo", "x", L({}), "Efecto Joule", "Electricidad", L({}), "Estimado", row.cola, "Edificio Objeto"}));
  leido->importarDeTarvoDatosConcretos();
  EXPECT_EQ(leido->value(EJ::rendNominal), Value(row.nominal));
}

// The second part of every tail in these tests, the same whichever services are covered.
const Value kFlags = L({false, false, true});
// The third part follows the number of services: three values when one is covered, an empty list
// when both are.
INSTANTIATE_TEST_SUITE_P(
    Colas, ColaJouleTest,
    ::testing::Values(
        ColaRow{"hot water", {.acs = true}, 95.0, L({L({"95.0", "", ""}), kFlags, L({false, "1.0", "0.0"})})},
        ColaRow{
            "hot water and heating", {.acs = true, .cal = true}, 100.0, L({L({"100.0", "100.0", ""}), kFlags, L({})})},
        ColaRow{"heating", {.cal = true}, 87.5, L({L({"", "87.5", ""}), kFlags, L({false, "1.0", "0.0"})})}));

TEST_F(EfectoJouleTest, TheTailReaderTakesTheHotWaterSlotFirstAndRefusesNonNumbers) {
  // Starts at 1.0, a value that no row below contains, so a reading that did nothing would show.
  auto* g = estimado({.acs = true, .cal = true}, 1.0);
  // Wraps the slots in a full row, since the reader looks for them inside the tail at position 7.
  const auto fila = [](Value slots) {
    return L({"Termo", "mixto2", L({}), "Efecto Joule", "Electricidad", L({}), "Estimado",
              L({std::move(slots), kFlags, L({})}), "Edificio Objeto"});
  };
  g->set(Instalacion::datosOriginalTarvo, fila(L({"90", "80", ""})));
  g->importarDeTarvoDatosConcretos();
  EXPECT_EQ(g->value(EJ::rendNominal), Value(90.0));
  // A decimal comma is refused instead of being cut to 90, and the message quotes the text as it
  // came. Wrong content is a user-data error, whereas a missing slot, in the next case, is a file
  // error.
  g->set(Instalacion::datosOriginalTarvo, fila(L({"90,5", "80", ""})));
  expectError<core::UserDataError>(
      [&] { g->importarDeTarvoDatosConcretos(); },
      "El dato «rendNominal» del generador de efecto Joule «Termo» debe ser un número y es '90,5'");
  g->set(Instalacion::datosOriginalTarvo, fila(L({})));
  EXPECT_THROW(g->importarDeTarvoDatosConcretos(), core::FileError);
  // a covered service without nominal efficiency writes no "None" the reader could not take back
  g->set(EJ::rendNominal, Value());
  expectError<core::UserDataError>([&] { g->getDatosConcretosParaExportarAAplicacionTarvo(); },
                                   "Falta el dato «rendNominal»");
}

// Whole host rows through the project's reader: the class the row calls for, its type and tail,
// and the row written back.
TEST_F(EfectoJouleTest, ElectricBoilerRowsComeBackWithTheirBoilerType) {
  const Value cola = L({L({"", "100.0", ""}), kFlags, L({false, "1.0", "0.0"})});
  const Value fila = L({"Caldera", "calefaccion", L({"", 98.0, ""}), "Caldera Condensación", "Electricidad",
                        L({L({"", ""}), L({"100.00", "100.00"}), L({"", ""})}), "Estimado", cola, "Planta baja"});
  auto* c = orm::make<CalderaElectricaEstimada>({orm::arg(IC::proyecto, proyecto)});
  c->importarDeTarvo(fila);
  // Unlike the constructor, the reader does set the boiler type, and the generator then passes its
  // checks.
  EXPECT_EQ(c->get(EG::tipo), "Caldera Condensación");
  EXPECT_EQ(c->value(EJ::rendNominal), Value(100.0));
  EXPECT_TRUE(c->esCorrecto()) << ::testing::PrintToString(c->getDiccErrores());
  const Value escrita = c->exportarAAplicacionTarvo();
  // The text is taken through hostText because the row is in the form the host uses, which need
  // not be plain text.
  EXPECT_EQ(core::hostText(escrita.items()[3]), "Caldera Condensación");
  // the mode is the class's, not the row's
  EXPECT_EQ(core::hostText(escrita.items()[6]), "Estimado según Instalación");
  EXPECT_EQ(escrita.items()[7], cola);

  // In the known mode position 7 holds the efficiencies themselves, in the order hot water,
  // heating, cooling, instead of the nested tail. The row also has one more element before the
  // zone name, ten in all against nine.
  const Value conocida = L({"Caldera", "mixto2", L({"91.0", "92.0", ""}), "Caldera Baja Temperatura", "Electricidad",
                            L({L({"100.00", "100.00"}), L({"100.00", "100.00"}), L({"", ""})}),
                            "Conocido (Ensayado/justificado)", L({"91.0", "92.0", ""}), L({false}), "Planta baja"});
  auto* k = orm::make<CalderaElectricaConocida>({orm::arg(IC::proyecto, proyecto)});
  k->importarDeTarvo(conocida);
  EXPECT_EQ(k->get(EG::tipo), "Caldera Baja Temperatura");
  EXPECT_EQ(k->get(ERC::rendACSConocido), 91.0);
  EXPECT_EQ(k->get(ERC::rendCalConocido), 92.0);
  // The uncovered cooling slot comes back as an empty text, so the written list equals the one
  // read.
  EXPECT_EQ(k->exportarAAplicacionTarvo().items()[7], L({"91.0", "92.0", ""}));
}

// The class the generators' table gives a row of these kinds: by type, fuel and mode.
TEST_F(EfectoJouleTest, TheRowChoosesTheKindAndMode) {
  // The row stops after the mode, as the choice needs nothing beyond position 6. The type is
  // encoded as cp1252 bytes, so its accents have to be decoded before it is compared.
  const auto fila = [](const char* tipo, const char* combustible, const char* modo) {
    return L({"G", "calefaccion", L({}), Value::bytes(core::encodeCp1252(tipo)), combustible, L({}), modo});
  };
  struct Caso {
    Value fila;
    // Null means that no class of this table fits the row.
    const char* clase;
  };
  // The mode splits in two: "Conocido (Ensayado/justificado)" leads to the known class, while both
  // texts that begin with "Estimado" lead to the estimated one. A boiler type needs electricity as
  // its fuel to become an electric boiler.
  const Caso casos[] = {
      {fila("Efecto Joule", "Electricidad", "Conocido (Ensayado/justificado)"), "EfectoJouleConocida"},
      {fila("Efecto Joule", "Electricidad", "Estimado"), "EfectoJouleEstimada"},
      // the fuel does not matter to the Joule type: its check refuses a wrong one
      {fila("Efecto Joule", "Gas Natural", "Estimado según curva de rendimiento"), "EfectoJouleEstimada"},
      {fila("Caldera Condensación", "Electricidad", "Estimado según curva de rendimiento"), "CalderaElectricaEstimada"},
      {fila("Caldera Baja Temperatura", "Electricidad", "Conocido (Ensayado/justificado)"), "CalderaElectricaConocida"},
      // a fuel boiler is no electric one
      {fila("Caldera Estándar", "Gas Natural", "Conocido (Ensayado/justificado)"), "CalderaConocida"},
      {fila("Bomba de Calor", "Electricidad", "Estimado"), nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(core::toRepr(c.fila));
    const orm::ClassInfo* clase = clasesFila::generador(c.fila);
    // Null is turned into "-" on both sides, so an unexpected class or a missing one shows up as a
    // readable difference and no null pointer is read.
    EXPECT_EQ(clase ? clase->name() : std::string("-"), c.clase ? std::string(c.clase) : std::string("-"));
  }
}

// --- Exchange documents ---

std::vector<std::string> hijos(const Element& e) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const Element& c = e.child(i);
    std::string unidad;
    for (const auto& [k, v] : c.attributes()) unidad += "[" + k + "=" + v + "]";
    out.push_back(c.tag() + unidad + "=" + c.text());
  }
  return out;
}

// Attaches an estimated tank to the generator by setting the tank's side of the link; the
// generator then finds it through related. The temperatures keep their defaults, which is where
// the 80.0 and 60.0 in the records come from.
DepositoAcumulacion* depositoEstimado(orm::Model& g) {
  using D = DepositoAcumulacion;
  auto* d = orm::make<DepositoAcumulacionEstimado>({orm::arg(D::volumen, 0.15), orm::arg(D::multiplicador, 1.0),
                          orm::arg(D::tipoAislamiento, "Lana Mineral"), orm::arg(D::espesorAislamiento, 0.05)});
  d->set(D::equipoGeneracion, Value(&g));
  return d;
}

// The heating coverage was never set, so its element is written without text. The zone goes out by
// name, which is also what the reader uses to find it again.
TEST_F(EfectoJouleTest, TheQuentaRecordOfAHotWaterGenerator) {
  auto* g = estimado({.acs = true}, 95.0);
  g->set(IC::zona, Value(static_cast<orm::Model*>(zona)));
  g->set(EG::supACS, 120.0);
  depositoEstimado(*g);
  Element padre("TARVO");
  g->exportarAXML(padre);
  ASSERT_EQ(padre.childCount(), 1u);
  const Element& e = padre.child(0);
  // The spelling of the prefix is part of the format these tests pin down; the gbXML side uses the
  // same id for its equipment.
  EXPECT_EQ(e.attribute("id"), "JouleDHWEquiment_1");
  EXPECT_EQ(e.attribute("equipmentType"), "Equipo ACS");
  EXPECT_EQ(e.attribute("calculationType"), "Estimado según Instalación");
  // The coefficient is taken from the tank itself, so this test checks that it is passed on, and
  // the tank tests check its value.
  EXPECT_THAT(hijos(e),
              ElementsAre("Zone=Planta baja", "HeatingCoverage[unit=SquareM]=", "DHWCoverage[unit=SquareM]=120.0",
                          "GeneratorType=Efecto Joule", "NominalEfficiency[units=Percent]=95.0", "DHWTankPresent=True",
                          "DHWUA=" + core::num::pyStr(
                                         orm::as<DepositoAcumulacion>(g->related(EG::depositoAcumulacion))->uAWK()),
                          "Multiplier=1.0", "UACalculationType=Estimada", "HighTemperature[unit=C]=80.0",
                          "LowerTemperature[unit=C]=60.0", "TankVolume[unit=CubicMeters]=0.15",
                          "InsulationType=Lana Mineral", "Thickness=0.05"));
}

TEST_F(EfectoJouleTest, AHeatingGeneratorSaysItHasATankButWritesNoneOfItsValues) {
  // A nominal efficiency of 0 is still a value and is written as "0.0"; it must not be treated as
  // missing.
  auto* g = estimado({.cal = true}, 0.0);
  // The heating efficiency adds an element of its own, which the hot-water record above does not
  // have because it was not set there.
  g->set(EJ::rendNominalCal, 97.0);
  depositoEstimado(*g);
  Element padre("TARVO");
  g->exportarAXML(padre);
  EXPECT_THAT(
      hijos(padre.child(0)),
      ElementsAre("Zone=", "HeatingCoverage[unit=SquareM]=", "DHWCoverage[unit=SquareM]=", "GeneratorType=Efecto Joule",
                  "NominalEfficiency[units=Percent]=0.0", "NominalEfficiencyCal[units=Percent]=97.0",
                  "DHWTankPresent=True", "DHWUA=", "Multiplier=", "UACalculationType=", "HighTemperature[unit=C]=",
                  "LowerTemperature[unit=C]=", "TankVolume[unit=CubicMeters]=", "InsulationType=", "Thickness="));
  // services the host has no code for write nothing at all
  g->set(EG::servicioCal, false);
  expectError<core::UserDataError>([&] { g->exportarAXML(padre); },
                                   "El generador «Termo» no cubre ninguna combinación de servicios que Tarvo conozca");
  EXPECT_EQ(padre.childCount(), 1u);
}

// Hot water alone makes a DomesticHotWater loop with a HotWaterHeater; as soon as heating is
// covered it is a HotWater loop with a Boiler. The HSPF efficiency is present in the two cases
// that cover hot water and missing from the one with heating alone.
TEST_F(EfectoJouleTest, TheGbXMLLoopByServiceCode) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(93.1);
  struct Caso {
    ServiciosCubiertos s;
    // The loop's id and type, followed by the equipment's id and type.
    std::vector<std::string> lazo;
    std::vector<std::string> equipo;
  };
  const Caso casos[] = {
      {{.acs = true},
       {"JouleDHW_1", "DomesticHotWater", "JouleDHWEquiment_1", "HotWaterHeater"},
       {"Name=Termo", "Power[unit=Kilowatt][powerType=Electricity][useType=Other]=0.0",
        "Efficiency[efficiencyType=HSPF]=93.1", "Efficiency[efficiencyType=EnergyFactor]=1"}},
      {{.cal = true},
       {"Joule_2", "HotWater", "JouleDHWEquiment_2", "Boiler"},
       {"Name=Termo", "Power[unit=Kilowatt][powerType=Electricity][useType=Other]=0.0",
        "Efficiency[efficiencyType=EnergyFactor]=1"}},
      {{.acs = true, .cal = true},
       {"Joule_3", "HotWater", "JouleDHWEquiment_3", "Boiler"},
       {"Name=Termo", "Power[unit=Kilowatt][powerType=Electricity][useType=Other]=0.0",
        "Efficiency[efficiencyType=HSPF]=93.1", "Efficiency[efficiencyType=EnergyFactor]=1"}},
  };
  for (const Caso& c : casos) {
    // A new generator on each turn, and none is removed, so the numbers in the ids run 1, 2, 3.
    // Reordering the table means renumbering its ids.
    auto* g = estimado(c.s);
    SCOPED_TRACE(c.lazo[0]);
    Element padre("gbXML");
    g->exportarAGbXML(padre);
    const Element& lazo = padre.child(0);
    const Element& equipo = lazo.child(0);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{*lazo.attribute("id"), *lazo.attribute("loopType"), *equipo.attribute("id"),
                                        *equipo.attribute("equipmentType")}),
              c.lazo);
    EXPECT_EQ(lazo.attribute("fluidType"), "Water");
    EXPECT_EQ(hijos(equipo), c.equipo);
  }
  // a seasonal efficiency of 0 is none
  host.respondeRendimiento(0.0);
  Element padre("gbXML");
  estimado({.acs = true})->exportarAGbXML(padre);
  // Name, Power and the EnergyFactor element remain; the HSPF one is left out.
  EXPECT_EQ(padre.child(0).child(0).childCount(), 3u);
}

TEST_F(EfectoJouleTest, KnownModesWriteTheirOwnQuentaRecordAndNoLoop) {
  auto* j = generador<EfectoJouleConocida>({.acs = true}, {orm::arg(ERC::rendACSConocido, 92.0)});
  j->set(IC::zona, Value(static_cast<orm::Model*>(zona)));
  auto* c = generador<CalderaElectricaConocida>({.cal = true}, {orm::arg(ERC::rendCalConocido, 99.5)});
  c->set(EG::tipo, "Caldera Estándar");
  Element quenta("TARVO"), gbxml("gbXML");
  // The casts give both pointers one type, without which the braced list could not be deduced.
  for (EquipoGeneracion* g : {static_cast<EquipoGeneracion*>(j), static_cast<EquipoGeneracion*>(c)}) {
    g->exportarAXML(quenta);
    g->exportarAGbXML(gbxml);
  }
  // The call on a known generator is allowed and simply writes nothing, so a caller need not ask
  // for the mode first.
  EXPECT_EQ(gbxml.childCount(), 0u);
  ASSERT_EQ(quenta.childCount(), 2u);
  const Element& e = quenta.child(0);
  EXPECT_EQ(e.tag(), "ConstantEfficiencyEquipment");
  // one number, two records: the prefix keeps them apart
  ASSERT_EQ(j->id(), c->id());
  EXPECT_EQ(e.attribute("id"), "KnownJouleEquipment_" + std::to_string(j->id()));
  EXPECT_EQ(quenta.child(1).attribute("id"), "KnownElectricBoilerEquipment_" + std::to_string(c->id()));
  EXPECT_EQ(e.attribute("equipmentType"), "Equipo ACS");
  EXPECT_EQ(e.attribute("calculationType"), "Conocido (Ensayado/justificado)");
  const std::vector<std::string> h = hijos(e);
  // Guards the iterator range below. The first eleven children are compared; what follows them is
  // not checked here.
  ASSERT_GE(h.size(), 11u);
  EXPECT_THAT(std::vector<std::string>(h.begin(), h.begin() + 11),
              ElementsAre("Zone=Planta baja", "Name=Termo", "HeatingCoverage[unit=SquareM]=0.0",
                          "CoolingCoverage[unit=SquareM]=0.0", "DHWCoverage[unit=SquareM]=0.0",
                          "GeneratorType=Efecto Joule", "Fuel=Electricidad", "KnownEfficiencyACS[units=Percent]=92.0",
                          "KnownEfficiencyCal[units=Percent]=", "KnownEfficiencyRef[units=Percent]=",
                          "DHWTankPresent=False"));
  // services the host has no code for: refused, nothing written
  auto* sinCodigo = generador<EfectoJouleConocida>({});
  EXPECT_TRUE(fallaCon([&] { sinCodigo->exportarAXML(quenta); }, core::ErrorKind::UserData,
                       "El generador «Termo» no cubre ninguna combinación de servicios que Tarvo conozca"));
  EXPECT_EQ(quenta.childCount(), 2u);
}

// The smallest gbXML document the schema accepts around the installations' loops.
Element documentoGbXML() {
  Element raiz = raizGbXML();
  anadeCampusGbXML(raiz, "Campus1", "SingleFamily", "150.0");
  return raiz;
}

// The namespace is declared as the default one, so once the text is parsed again the elements
// belong to it and the reader can look them up by it.
Element documentoQuenta() { return Element("Quentaxml", {{"xmlns", kD}}); }

// The three service combinations go into one document, and the boiler has the same number as the
// first Joule generator, so their ids have to get along as well.
TEST_F(EfectoJouleTest, TheLoopsAreValidGbXML) {
  Element doc = documentoGbXML();
  estimado({.acs = true})->exportarAGbXML(doc);
  estimado({.cal = true})->exportarAGbXML(doc);
  auto* caldera = generador<CalderaElectricaEstimada>({.acs = true, .cal = true}, {orm::arg(EJ::rendNominal, 99.0)});
  caldera->set(EG::tipo, "Caldera Estándar");
  caldera->exportarAGbXML(doc);
  const std::string texto = core::xml::serialize(doc);
  // Compared with an empty list instead of asking for its size, so a failure prints the schema's
  // messages along with the document.
  EXPECT_EQ(erroresEsquemaGbXML(texto), std::vector<std::string>{}) << texto;
}

// --- Reading ---

struct Par {
  Element gbxml;
  Element quenta;
};

// Both records of the generators, written and read back as documents.
Par escribir(std::initializer_list<EquipoGeneracion*> generadores) {
  Element g = documentoGbXML();
  Element q = documentoQuenta();
  for (EquipoGeneracion* gen : generadores) {
    efectoJoule::exportarAGbXML(*gen, g);
    efectoJoule::exportarAXML(*gen, q);
  }
  return {core::xml::parse(core::xml::serialize(g)), core::xml::parse(core::xml::serialize(q))};
}

// The pointers lead into the document passed in, so that document must outlive them; a temporary
// would leave them dangling. They come in document order, which the tests below use to tell the
// generators apart.
std::vector<const Element*> equipos(const Element& gbxml) {
  return documentos::descendientes(gbxml, kNamespaceGbXML, "HydronicLoopEquipment");
}

TEST_F(EfectoJouleTest, WhatIsWrittenComesBack) {
  auto* g = estimado({.acs = true, .cal = true}, 95.0);
  g->set(IC::zona, Value(static_cast<orm::Model*>(zona)));
  g->set(EG::supACS, 120.0);
  g->set(EG::supCal, 80.5);
  // Set apart from the general 95, so a reader that mixed up the two efficiencies would be caught.
  // The heating one stays unset and must come back unset, not as 0.
  g->set(EJ::rendNominalACS, 96.0);
  depositoEstimado(*g);
  auto* caldera = generador<CalderaElectricaEstimada>({.cal = true}, {orm::arg(EJ::rendNominal, 99.0)});
  caldera->set(EG::tipo, "Caldera Condensación");
  const Par par = escribir({g, caldera});

  // Reading into a fresh project shows that the zone is looked up in the destination and not in
  // the project the documents were written from.
  auto* destino = orm::make<Proyecto>();
  orm::make<Zona>({orm::arg(Zona::nombre, "Planta baja"), orm::arg(Zona::proyecto, destino)});
  // A second zone with the same name, to settle which one wins.
  auto* otra = orm::make<Zona>({orm::arg(Zona::nombre, "Planta baja"), orm::arg(Zona::proyecto, destino)});
  ContextoImportacion ctx(par.gbxml, par.quenta, destino);
  std::vector<orm::Model*> leidos;
  for (const Element* e : equipos(par.gbxml)) leidos.push_back(efectoJoule::importarGenerador(ctx, *e));
  // Called once, after all the equipment has been read and before the results are examined.
  ctx.confirmar();
  ASSERT_EQ(leidos.size(), 2u);
  // Checked at run time because the reader returns the general model type; a wrong class gives
  // null and stops the test at the next line.
  auto* j = dynamic_cast<EquipoGeneracion*>(leidos[0]);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->get(IC::nombre), "Termo");
  EXPECT_EQ(j->parent(IC::proyecto), destino);
  // the last zone of that name
  EXPECT_EQ(j->parent(IC::zona), otra);
  EXPECT_EQ(orm::as<EquipoGeneracion>(j)->serviciosCubiertos(), (ServiciosCubiertos{.acs = true, .cal = true}));
  EXPECT_EQ(j->get(EJ::rendNominal), 95.0);
  EXPECT_EQ(j->get(EJ::rendNominalACS), 96.0);
  EXPECT_FALSE(j->holds(EJ::rendNominalCal));
  EXPECT_EQ(j->get(EG::supACS), 120.0);
  EXPECT_EQ(j->get(EG::supCal), 80.5);
  EXPECT_EQ(j->get(EG::combustible), tarvo::Combustible::Electricidad);
  EXPECT_EQ(j->get(IC::modoDefinicion), "Estimado según Instalación");
  const auto* d = j->related(EG::depositoAcumulacion);
  ASSERT_NE(d, nullptr);
  // The tank comes back in the estimated class, not merely with the same values.
  EXPECT_TRUE(d->isA(orm::info<DepositoAcumulacionEstimado>()));
  EXPECT_EQ(d->get(DepositoAcumulacion::tipoAislamiento), "Lana Mineral");

  auto* c = leidos[1];
  EXPECT_TRUE(c->isA(orm::info<CalderaElectricaEstimada>()));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->get(EG::tipo), "Caldera Condensación");
  EXPECT_EQ(c->get(EJ::rendNominal), 99.0);
  // The boiler was written without a zone, and the empty element must not be matched with any.
  EXPECT_EQ(c->parent(IC::zona), nullptr);
}

// Both kinds count from 1, so the Joule generator and the boiler would claim the same id. The
// boiler takes an "E" in front of its number when a Joule generator of its project already has it.
TEST_F(EfectoJouleTest, AnElectricBoilerAndAJouleGeneratorOfOneNumberKeepTheirOwnRecords) {
  auto* j = estimado({.cal = true}, 95.0);
  auto* c = generador<CalderaElectricaEstimada>({.cal = true}, {orm::arg(EJ::rendNominal, 99.0)});
  c->set(EG::tipo, "Caldera Estándar");
  ASSERT_EQ(j->id(), c->id());
  EXPECT_EQ(efectoJoule::numeroId(*j), "1");
  EXPECT_EQ(efectoJoule::numeroId(*c), "E1");
  // alone in its project, the boiler keeps the plain number
  auto* sola = generador<CalderaElectricaEstimada>({.cal = true}, {orm::arg(EJ::rendNominal, 99.0)});
  // Moved to an empty project, the boiler no longer clashes with anything. It is the second one
  // created in this test, hence "2".
  sola->set(IC::proyecto, Value(static_cast<orm::Model*>(orm::make<Proyecto>())));
  EXPECT_EQ(efectoJoule::numeroId(*sola), "2");

  const Par par = escribir({j, c});
  ContextoImportacion ctx(par.gbxml, par.quenta, proyecto);
  std::vector<double> nominales;
  for (const Element* e : equipos(par.gbxml))
    nominales.push_back(efectoJoule::importarGenerador(ctx, *e)->value(EJ::rendNominal).asReal());
  // If the ids collided, both loops would find the same Quenta record and one of the two values
  // would appear twice.
  EXPECT_THAT(nominales, ElementsAre(95.0, 99.0));
}

// A pair around one generator whose Quenta record has these children.
Par parCon(const std::string& nombre, const std::string& powerType, const std::string& hijosQuenta,
           const std::string& tipo = "Efecto Joule") {
  return {core::xml::parse("<gbXML xmlns=\"" + kG + "\"><HydronicLoop><HydronicLoopEquipment id=\"J_1\">" + nombre +
                           "<Power " + powerType + "/></HydronicLoopEquipment></HydronicLoop></gbXML>"),
          core::xml::parse("<Quentaxml xmlns=\"" + kD +
                           "\"><HydronicLoopEquipment id=\"J_1\" equipmentType=\"Equipo sólo calefacción\" "
                           "calculationType=\"Estimado según Instalación\"><GeneratorType>" +
                           tipo + "</GeneratorType>" + hijosQuenta + "</HydronicLoopEquipment></Quentaxml>")};
}

TEST_F(EfectoJouleTest, WhatTheReaderRefusesLeavesNoRecord) {
  struct Caso {
    const char* que;
    Par par;
    // Left empty where the kind of error is what matters and the wording is not pinned down.
    std::string mensaje;
  };
  const Caso casos[] = {
      {"no name", parCon("", "powerType=\"Electricity\"", ""),
       "El elemento HydronicLoopEquipment «J_1» no tiene el elemento Name"},
      {"a fuel word outside the table", parCon("<Name>T</Name>", "powerType=\"Hydrogen\"", ""),
       "El combustible «Hydrogen» del equipo «J_1» del documento gbXML no es ninguno de los que se leen"},
      {"a decimal comma",
       parCon("<Name>T</Name>", "powerType=\"Electricity\"", "<HeatingCoverage>12,5</HeatingCoverage>"), ""},
      {"nan", parCon("<Name>T</Name>", "powerType=\"Electricity\"", "<NominalEfficiency>nan</NominalEfficiency>"), ""},
      {"a broken tank",
       parCon("<Name>T</Name>", "powerType=\"Electricity\"",
              "<DHWTankPresent>True</DHWTankPresent><TankVolume>mucho</TankVolume>"),
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ContextoImportacion ctx(c.par.gbxml, c.par.quenta, proyecto);
    // The list returned here is gone after this line, but the element belongs to the case's
    // document, so the reference stays valid.
    const Element& e = *equipos(c.par.gbxml).front();
    try {
      efectoJoule::importarGenerador(ctx, e);
      // Reached when nothing was thrown. The failure is recorded without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "read";
    } catch (const core::FileError& error) {
      if (!c.mensaje.empty()) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(c.mensaje));
      }
    }
    // Looked up among all stored objects, not just those of the project. In the last case the
    // generator's own data are fine and it is the tank's volume that fails, so the generator must
    // not be left behind either.
    EXPECT_THAT(*orm::objects<EfectoJouleEstimada>().all(), IsEmpty());
    EXPECT_THAT(*orm::objects<DepositoAcumulacionDefecto>().all(), IsEmpty());
  }
}

TEST_F(EfectoJouleTest, TheReaderTakesWhatHasAValueAndNothingElse) {
  // a name without text reads empty; a lone line feed is no value; blanks around a number are
  const Par par = parCon("<Name/>", "powerType=\"Electricity\"",
                         "<Zone>Sótano</Zone><HeatingCoverage> 12.5 </HeatingCoverage><DHWCoverage>\n</DHWCoverage>"
                         "<DHWTankPresent>true</DHWTankPresent>");
  ContextoImportacion ctx(par.gbxml, par.quenta, proyecto);
  orm::Model* g = efectoJoule::importarGenerador(ctx, *equipos(par.gbxml).front());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->get(IC::nombre), "");
  EXPECT_EQ(g->parent(IC::zona), nullptr);
  EXPECT_EQ(g->get(EG::supCal), 12.5);
  // The lone line feed leaves the field at 0.0, its value when nothing is read.
  EXPECT_EQ(g->get(EG::supACS), 0.0);
  EXPECT_FALSE(g->get(EJ::rendNominal));
  EXPECT_EQ(g->related(EG::depositoAcumulacion), nullptr);
  EXPECT_EQ(orm::as<EquipoGeneracion>(g)->serviciosCubiertos(), (ServiciosCubiertos{.cal = true}));

  // other generator kinds are not these readers'
  for (const auto& [tipo, power] : {std::pair{"Caldera Estándar", "powerType=\"NaturalGas\""},
                                    std::pair{"Bomba de Calor", "powerType=\"Electricity\""}}) {
    const Par otro = parCon("<Name>X</Name>", power, "", tipo);
    ContextoImportacion c2(otro.gbxml, otro.quenta, proyecto);
    EXPECT_EQ(efectoJoule::importarGenerador(c2, *equipos(otro.gbxml).front()), nullptr) << tipo;
  }
}

}  // namespace
}  // namespace modeltest
