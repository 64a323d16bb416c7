// Energy contributions: classification, contribution per service, fuel check and host row.
#include "model/instalaciones/contribuciones.hpp"

#include <gmock/gmock.h>

#include <memory>

#include "error_esperado.hpp"
#include "grupo_fixture.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace model;
using C = ContribucionEnergetica;

using ContribucionesTest = ModelTest;

// Lets nested rows be written as braces that mix texts, booleans, numbers and other lists, each
// converted to a Value.
Value lista(std::initializer_list<Value> items) { return Value::makeList(items); }

// Gross demands, kWh/m², of a rating's results.
std::shared_ptr<core::HostObject> resultados(double acs, double cal, double ref) {
  // The attribute names are the ones the model looks up on the host's object; a different spelling
  // here would leave the contribution without its demand.
  auto r = std::make_shared<core::HostObject>("datosResultados");
  r->set("ddaBrutaACS", acs);
  r->set("ddaBrutaCal", cal);
  r->set("ddaBrutaRef", ref);
  return r;
}

// A project of that area whose base case has been rated with those results.
Proyecto* proyectoCalificado(Value superficie, std::shared_ptr<core::HostObject> datos) {
  // Builds the path the contribution follows to its demands: the project's tarvo record, its
  // datosEdificio object and the datosResultados inside it. The area is set apart from them,
  // because it divides the reclaimed energies.
  Proyecto* p = orm::make<Proyecto>();
  p->set(Proyecto::superficie, std::move(superficie));
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosResultados", Value(std::move(datos)));
  p->tarvo().set(Tarvo::datosEdificio, Value(edificio));
  return p;
}

C* contribucion(Kwargs kw = {}) {
  // The name goes in front of the caller's values, so callers leave it out. The tests below that
  // look for «Solar» in a message or a row rely on it.
  kw.insert(kw.begin(), orm::arg(C::nombre, "Solar"));
  return orm::make<C>(std::move(kw));
}

// --- Classification ---

struct ClasificacionRow {
  // The five inputs come first, then the three verdicts expected from them.
  double porcACS, porcCal, porcRef, energiaGenerada, frioRecuperado;
  bool renovable, generacion, solarACS;
};

TEST_F(ContribucionesTest, ClassificationBySharesAndEnergies) {
  // A nonzero share makes the contribution renewable and a nonzero energy makes it a generator,
  // independently of each other. Solar hot water asks for more: a hot-water share with no other
  // share and no energy. So {60, 0, 0} qualifies, while adding 1200 kWh generated or a heating
  // share of 20 takes it away.
  const ClasificacionRow rows[] = {
      {0, 0, 0, 0, 0, false, false, false},   {60, 0, 0, 0, 0, true, false, true},
      {60, 0, 0, 1200, 0, true, true, false}, {60, 20, 0, 0, 0, true, false, false},
      {0, 30, 0, 0, 0, true, false, false},   {0, 0, 5, 0, 0, true, false, false},
      {0, 0, 0, 0, 0.1, false, true, false},  {60, 0, 0, -1, 0, true, true, false},  // a negative energy counts
  };
  for (const ClasificacionRow& r : rows) {
    C* c =
        contribucion({orm::arg(C::porcACS, r.porcACS), orm::arg(C::porcCal, r.porcCal), orm::arg(C::porcRef, r.porcRef),
                      orm::arg(C::energiaGenerada, r.energiaGenerada), orm::arg(C::frioRecuperado, r.frioRecuperado)});
    SCOPED_TRACE(::testing::Message() << r.porcACS << " " << r.porcCal << " " << r.porcRef << " " << r.energiaGenerada
                                      << " " << r.frioRecuperado);
    EXPECT_EQ(c->get(C::checkRenovable), r.renovable);
    EXPECT_EQ(c->get(C::checkGeneracionElectricidad), r.generacion);
    EXPECT_EQ(c->get(C::esSolarTermicaACS), r.solarACS);
    // The installation code does not depend on the classification: it is \"renovable\" even for
    // the first row, where every input is zero and checkRenovable is false.
    EXPECT_EQ(c->get(model::Instalacion::codigoInstalacion), "renovable");
    EXPECT_EQ(orm::as<model::Instalacion>(c)->tipoInstalacion(), core::Value("renovable"));
  }
}

// --- Contribution per service ---

TEST_F(ContribucionesTest, EachServiceAddsReclaimedEnergyPerAreaToItsShareOfTheGrossDemand) {
  Proyecto* p = proyectoCalificado(100.0, resultados(20.0, 80.0, 10.0));
  C* c = contribucion({orm::arg(C::porcACS, 50.0), orm::arg(C::calorRecuperadoACS, 300.0), orm::arg(C::porcCal, 10.0),
                       orm::arg(C::frioRecuperado, 50.0)});
  // The project must be linked before the contributions are read, since both the area and the
  // gross demands come from it.
  c->set(C::proyecto, p);
  // 300 kWh reclaimed over 100 m² give 3.0 kWh/m², and 50 % of the gross demand of 20 gives 10.0.
  EXPECT_DOUBLE_EQ(c->get(C::consumoACS), 3.0 + 10.0);
  // No heat is reclaimed for heating, so only the share counts: 10 % of 80 is 8.0.
  EXPECT_DOUBLE_EQ(c->get(C::consumoCal), 0.0 + 8.0);
  // The opposite case: 50 kWh of reclaimed cold over 100 m² give 0.5, and with no cooling share
  // the demand of 10 adds nothing.
  EXPECT_DOUBLE_EQ(c->get(C::consumoRef), 0.5 + 0.0);
}

// A measure's contribution reads the results of its rated set and the area of the set's project.
TEST_F(ContribucionesTest, AMeasuresContributionReadsItsRatedSet) {
  // The project has results of its own, with a hot-water demand of 1.0. Were they used in place of
  // the set's, the last expectation would get 2.0 + 0.5 and fail.
  Proyecto* p = proyectoCalificado(200.0, resultados(1.0, 1.0, 1.0));
  Model* conjunto = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Mejoras")});
  conjunto->set(ConjuntoMedidaMejora::proyecto, p);
  auto* medida = orm::make<MedidaMejoraInstalaciones>();
  medida->set(MedidaMejoraInstalaciones::conjunto, Value(conjunto));
  C* c = contribucion({orm::arg(C::porcACS, 50.0), orm::arg(C::calorRecuperadoACS, 400.0)});
  c->set(C::medida, medida);
  // Read before the set has results: the project's rating is not taken as a substitute, and the
  // user is told which set still has to be rated.
  EXPECT_TRUE(fallaCon([&] { c->get(C::consumoACS); }, core::ErrorKind::UserData,
                       "El conjunto de medidas de mejora «Mejoras» aún no se ha calificado"));
  conjunto->set(ConjuntoMedidaMejora::conjuntoTarvo, grupoCalificado(Value(resultados(30.0, 0.0, 0.0))));
  // 400 kWh over the project's 200 m² give 2.0, and 50 % of the set's demand of 30 gives 15.0.
  EXPECT_DOUBLE_EQ(c->get(C::consumoACS), 2.0 + 15.0);
}

TEST_F(ContribucionesTest, ContributionFailuresNameTheirCause) {
  // With neither parent there is nowhere to read an area or a demand from. This is an internal
  // error and not a user one, because no value the user typed leads to it.
  C* huerfana = contribucion();
  EXPECT_TRUE(fallaCon([&] { huerfana->get(C::consumoACS); }, core::ErrorKind::Internal,
                       "ContribucionEnergetica::padre read on a record with neither proyecto nor medida"));
  C* c = contribucion();
  // The area is a divisor, so 0 is refused with the field's label, even though this contribution
  // has no reclaimed energy to divide.
  c->set(C::proyecto, proyectoCalificado(0.0, resultados(1.0, 1.0, 1.0)));
  EXPECT_TRUE(fallaCon([&] { c->get(C::consumoCal); }, core::ErrorKind::UserData,
                       "No se puede calcular la contribución de la instalación «Solar»: el dato «Superficie (m²)» "
                       "del proyecto es nulo"));
  // A building the host could not rate has null figures.
  C* sinCifras = contribucion();
  // The attribute exists but holds none. The figure is required even though the contribution has
  // no cooling share, so a null demand is never counted as 0.
  auto nulos = std::make_shared<core::HostObject>("datosResultados");
  nulos->set("ddaBrutaRef", Value());
  sinCifras->set(C::proyecto, proyectoCalificado(100.0, nulos));
  EXPECT_TRUE(fallaCon([&] { sinCifras->get(C::consumoRef); }, core::ErrorKind::UserData,
                       "La calificación no da la demanda «ddaBrutaRef» que necesita la instalación «Solar»"));
}

// --- Fuel check ---

struct CombustibleRow {
  double consumida;
  Value combustible;
  // An empty list means that the fuel gives no message and also that the whole record is correct.
  orm::Messages expected;
};

TEST_F(ContribucionesTest, TheFuelIsRequiredAndCheckedOnlyWhenEnergyIsConsumed) {
  // The consumed energy decides whether the fuel is looked at: with 0 kWh even the unknown
  // \"Leña\" passes. With 10 kWh, none is reported as missing, while an empty text counts as a
  // value given and is reported as not valid.
  const CombustibleRow rows[] = {
      {0.0, Value(), {}},
      {10.0, Value(), {"El campo es obligatorio"}},
      {10.0, "Gas Natural", {}},
      {10.0, "Leña", {"El campo no es válido"}},
      {10.0, "", {"El campo no es válido"}},
      {0.0, "Leña", {}},
  };
  for (const CombustibleRow& r : rows) {
    C* c = contribucion({orm::arg(C::energiaConsumida, r.consumida), orm::arg(C::combustible, r.combustible)});
    SCOPED_TRACE(::testing::Message() << r.consumida << " " << r.combustible);
    EXPECT_EQ(c->getErroresDelDescriptor(C::combustible.name()), r.expected);
    // The name is already filled in by the helper, so the fuel is the one thing that can make
    // these records incorrect.
    EXPECT_EQ(c->esCorrecto(), r.expected.empty());
  }
}

// The check makes the fuel required for one check only: the shared declaration stays optional, so
// a record checked after another keeps its own verdict.
TEST_F(ContribucionesTest, TheFuelCheckLeavesTheSharedDeclarationAlone) {
  // The consuming record is checked first on purpose: a requirement left behind on the shared
  // field would then show up as an error on the second record, which has no fuel either.
  C* consume = contribucion({orm::arg(C::energiaConsumida, 10.0)});
  C* noConsume = contribucion();
  EXPECT_FALSE(consume->esCorrecto());
  EXPECT_THAT(noConsume->getListaErroresDeDescriptor(C::combustible.name()), IsEmpty());
  // Read through the very record whose check has just failed for lack of fuel, where a lasting
  // change would be seen first.
  EXPECT_EQ(consume->getInstanciaDescriptor(C::combustible.name())->field->required(), Value(false));
}

// --- Host row ---

struct FilaRow {
  const char* caso;
  Kwargs valores;
  Value fila;
};

TEST_F(ContribucionesTest, WritesTheSixPositionRow) {
  // The energies position when nothing is set: an energy of 0 is written as an empty text, and so
  // is a missing fuel.
  const Value sinEnergias = lista({"", "", "", "", "", ""});
  // Positions are name, code, shares, energies, flags and zone. The flags repeat the renewable and
  // generation verdicts, and a fuel alone raises neither. Whether a place is left empty is decided
  // before rounding, so 0.04 gives \"0.0\" and not \"\". Of the two halves, 0.25 is exact in
  // binary and goes to the even \"0.2\", while 0.35 is stored slightly below its decimal value and
  // gives \"0.3\".
  const FilaRow rows[] = {
      {"share of hot water",
       {orm::arg(C::porcACS, 50.0)},
       lista({"Solar", "renovable", lista({"50.0", "", "", false}), sinEnergias, lista({true, false}),
              "Edificio Objeto"})},
      {"twelve digits for shares",
       {orm::arg(C::porcACS, 100.0 / 3), orm::arg(C::porcRef, 12.5)},
       lista({"Solar", "renovable", lista({"33.3333333333", "", "12.5", false}), sinEnergias, lista({true, false}),
              "Edificio Objeto"})},
      {"one decimal for energies",
       {orm::arg(C::energiaGenerada, 1234.56), orm::arg(C::energiaConsumida, 0.04),
        orm::arg(C::combustible, "Gas Natural")},
       lista({"Solar", "renovable", lista({"", "", "", false}), lista({"1234.6", "", "", "", "0.0", "Gas Natural"}),
              lista({false, true}), "Edificio Objeto"})},
      {"an exact tie to the even digit",
       {orm::arg(C::calorRecuperadoCal, 0.25), orm::arg(C::frioRecuperado, 0.35), orm::arg(C::combustible, "GLP")},
       lista({"Solar", "renovable", lista({"", "", "", false}), lista({"", "", "0.2", "0.3", "", "GLP"}),
              lista({false, true}), "Edificio Objeto"})},
      // Generated electricity needs no fuel: it is written with the fuel position empty.
      {"energy without fuel",
       {orm::arg(C::energiaGenerada, 500.0)},
       lista({"Solar", "renovable", lista({"", "", "", false}), lista({"500.0", "", "", "", "", ""}),
              lista({false, true}), "Edificio Objeto"})},
      {"a fuel without energy",
       {orm::arg(C::combustible, "Biomasa/Renovable")},
       lista({"Solar", "renovable", lista({"", "", "", false}), lista({"", "", "", "", "", "Biomasa/Renovable"}),
              lista({false, false}), "Edificio Objeto"})},
  };
  for (const FilaRow& r : rows) {
    C* c = contribucion(r.valores);
    EXPECT_EQ(c->exportarAAplicacionTarvo(), r.fila) << r.caso;
  }
}

TEST_F(ContribucionesTest, TheRowNamesTheZoneAndKeepsHostTextsAsTheyAre) {
  // The names and the fuel are single-byte host texts, not valid UTF-8. They must reach the row
  // byte for byte, since a conversion on the way would make them differ from the host's own.
  Zona* zona = orm::make<Zona>({orm::arg(Zona::nombre, Value::bytes("Planta \xf1"))});
  C* c = orm::make<C>({orm::arg(C::nombre, Value::bytes("Captaci\xf3n")), orm::arg(C::energiaConsumida, 2.0),
                       orm::arg(C::combustible, Value::bytes("Carb\xf3n"))});
  c->set(C::zona, zona);
  const Value fila = c->exportarAAplicacionTarvo();
  EXPECT_EQ(fila.items()[0], Value::bytes("Captaci\xf3n"));
  EXPECT_EQ(fila.items()[3].items()[5], Value::bytes("Carb\xf3n"));
  // With a zone linked, the last position carries its name in place of \"Edificio Objeto\".
  EXPECT_EQ(fila.items()[5], Value::bytes("Planta \xf1"));
}

struct LecturaRow {
  const char* caso;
  Value fila;
  // The values expected after the reading; a group whose flag is off is expected as 0.0 whatever
  // its texts say.
  double porcACS, porcCal, energiaGenerada, energiaConsumida;
  Value combustible;
};

TEST_F(ContribucionesTest, ReadsTheRowUnderItsFlags) {
  const Value cero = lista({"", "", "", false});
  // Flag 4.0 opens the shares and flag 4.1 the energies. In the first row the \"9\" in the
  // energies is ignored, and in the second the \"40\" in the shares. Flags are taken by truth
  // value, so 0 and 1 work and an empty list is false. The last row puts a four-place list where
  // the energies go, which does no harm because its flag is off. Spaces around a number are
  // dropped, as in \" 7 \".
  const LecturaRow rows[] = {
      {"shares under flag 4.0",
       lista({"A", "renovable", lista({"", "12.5", "", false}), lista({"9", "", "", "", "", ""}), lista({true, false}),
              "Z"}),
       0.0, 12.5, 0.0, 0.0, Value()},
      {"energies under flag 4.1",
       lista({"A", "renovable", lista({"40", "", "", false}), lista({"1.5", "", "", "", " 7 ", "Gas Natural"}),
              lista({false, true}), "Z"}),
       0.0, 0.0, 1.5, 7.0, "Gas Natural"},
      // An empty fuel text is no fuel.
      {"no fuel", lista({"A", "renovable", cero, lista({"500.0", "", "", "", "", ""}), lista({0, 1}), "Z"}), 0.0, 0.0,
       500.0, 0.0, Value()},
      {"host byte texts",
       lista({"A", "renovable", lista({Value::bytes("60.0"), "", "", false}), cero, lista({true, Value::makeList()}),
              "Z"}),
       60.0, 0.0, 0.0, 0.0, Value()},
  };
  for (const LecturaRow& r : rows) {
    C* c = orm::make<C>();
    c->importarDeTarvo(r.fila);
    SCOPED_TRACE(r.caso);
    EXPECT_EQ(c->value(C::nombre), Value("A"));
    EXPECT_EQ(c->value(C::porcACS), Value(r.porcACS));
    EXPECT_EQ(c->value(C::porcCal), Value(r.porcCal));
    EXPECT_EQ(c->value(C::energiaGenerada), Value(r.energiaGenerada));
    EXPECT_EQ(c->value(C::energiaConsumida), Value(r.energiaConsumida));
    EXPECT_EQ(c->value(C::combustible), r.combustible);
    // The row is kept as it came, ignored groups included, so that it can be read again later.
    EXPECT_EQ(c->value(C::datosOriginalTarvo), r.fila);
    // The row's zone is just a name; reading it does not link the record to a zone.
    EXPECT_EQ(c->parent(C::zona), nullptr);
  }
}

TEST_F(ContribucionesTest, RowsComeBackAsTheyWereWritten) {
  const Kwargs casos[] = {
      {orm::arg(C::porcACS, 100.0 / 3), orm::arg(C::porcCal, 12.5)},
      {orm::arg(C::energiaGenerada, 500.0)},
      {orm::arg(C::porcRef, 5.0), orm::arg(C::calorRecuperadoACS, 10.5), orm::arg(C::frioRecuperado, 3.0),
       orm::arg(C::energiaConsumida, 250.0), orm::arg(C::combustible, "Electricidad")},
  };
  for (const Kwargs& caso : casos) {
    // Rows are compared, not records: 100 / 3 is written with twelve digits, so the value read
    // back differs slightly from the original, yet it must write the same text again.
    const Value fila = contribucion(caso)->exportarAAplicacionTarvo();
    C* leida = orm::make<C>();
    leida->importarDeTarvo(fila);
    EXPECT_EQ(leida->exportarAAplicacionTarvo(), fila);
  }
}

TEST_F(ContribucionesTest, AnImportWithoutARowReadsTheStoredOneAgain) {
  C* c = orm::make<C>();
  const Value fila = lista(
      {"A", "renovable", lista({"40", "", "", false}), lista({"", "", "", "", "", ""}), lista({true, false}), "Z"});
  c->importarDeTarvo(fila);
  // The edit makes the second reading visible: if the import did nothing, the share would stay at
  // 1.0.
  c->set(C::porcACS, 1.0);
  // An empty list counts as no row, the same as leaving the argument out below. Both go back to
  // the stored row and overwrite what was edited since.
  c->importarDeTarvo(Value::makeList());
  EXPECT_EQ(c->value(C::porcACS), Value(40.0));
  c->set(C::porcACS, 1.0);
  c->importarDeTarvo();
  EXPECT_EQ(c->value(C::porcACS), Value(40.0));
}

// Through the installation interface, a contribution writes its own values: a read row edited
// afterwards is not handed back as it was read.
TEST_F(ContribucionesTest, TheInstallationInterfaceWritesTheEditedValuesNotTheRowRead) {
  C* c = orm::make<C>();
  c->importarDeTarvo(lista(
      {"A", "renovable", lista({"40", "", "", false}), lista({"", "", "", "", "", ""}), lista({true, false}), "Z"}));
  c->set(C::porcACS, 25.0);
  // The new energy also has to turn on the second flag, which was false in the row read: the flags
  // are worked out from the present values. The zone \"Z\" does not come back either, since no
  // zone record is linked.
  c->set(C::energiaGenerada, 100.0);
  EXPECT_EQ(orm::as<Instalacion>(c)->exportarAAplicacionTarvo(),
            lista({"A", "renovable", lista({"25.0", "", "", false}), lista({"100.0", "", "", "", "", ""}),
                   lista({true, true}), "Edificio Objeto"}));
}

// The sample house's contributions: one solar thermal system for hot water, one generating
// electricity; both come back unchanged.
TEST_F(ContribucionesTest, TheSampleHousesContributionsRoundTrip) {
  // Position 6 of the sample's installations holds the contribution rows, in the order the checks
  // below rely on.
  const Value filas = tarvo::viviendaMuestra().datosInstalaciones.items()[6];
  // Stops the test here if the count differs, because the checks at the end index the first two
  // records directly.
  ASSERT_EQ(filas.items().size(), 2u);
  std::vector<C*> leidas;
  for (const Value& fila : filas.items()) {
    C* c = orm::make<C>();
    c->importarDeTarvo(fila);
    EXPECT_EQ(c->exportarAAplicacionTarvo(), fila);
    leidas.push_back(c);
  }
  EXPECT_TRUE(leidas[0]->get(C::esSolarTermicaACS));
  EXPECT_FALSE(leidas[1]->get(C::esSolarTermicaACS));
  EXPECT_TRUE(leidas[1]->get(C::checkGeneracionElectricidad));
  EXPECT_EQ(leidas[1]->value(C::energiaGenerada), Value(1500.0));
}

struct FilaErroneaRow {
  Value fila;
  const char* mensaje;
};

// A bad row is refused whole: the record keeps its values and its row.
TEST_F(ContribucionesTest, ABadRowNamesItsPositionAndChangesNothing) {
  // Valid shares and energies, so that each row below fails for the one position it spoils.
  const Value vacia = lista({"", "", "", false});
  const Value energias = lista({"", "", "", "", "", ""});
  // Positions count from 0 and a dot enters a nested list, so 2.2 is the third share. An empty
  // text reads as zero, but none in its place is an error, and \"nan\" is refused although it
  // parses as a floating-point value. In the last case the row is a text, so there is no name to
  // quote.
  const FilaErroneaRow rows[] = {
      {lista({"A", "renovable", vacia, energias}),
       "La fila de Tarvo de la contribución energética «A» no tiene la posición 4"},
      {lista({"A", "renovable", vacia, energias, lista({true})}),
       "La fila de Tarvo de la contribución energética «A» no tiene la posición 4.1"},
      {lista({"A", "renovable", lista({"1", ""}), energias, lista({true, false})}),
       "La fila de Tarvo de la contribución energética «A» no tiene la posición 2.2 («Porcentaje renovable de "
       "refrigeración [%]»)"},
      {lista({"A", "renovable", vacia, lista({"", "", "", "", ""}), lista({false, true})}),
       "La fila de Tarvo de la contribución energética «A» no tiene la posición 3.5 («Combustible»)"},
      {lista({"A", "renovable", lista({"1,5", "", "", false}), energias, lista({true, false})}),
       "La fila de Tarvo de la contribución energética «A» tiene en la posición 2.0 («Porcentaje renovable de ACS "
       "[%]») «1,5», que no es un número"},
      {lista({"A", "renovable", vacia, lista({"", "", "", "nan", "", ""}), lista({false, true})}),
       "La fila de Tarvo de la contribución energética «A» tiene en la posición 3.3 («Energía recuperada para "
       "refrigeración [kWh]») «nan», que no es un número"},
      {lista({"A", "renovable", vacia, lista({"", "", "", "", Value(), ""}), lista({false, true})}),
       "La fila de Tarvo de la contribución energética «A» no tiene valor en la posición 3.4 («Energía consumida "
       "[kWh]»)"},
      {lista({"A", "renovable", "50", energias, lista({true, false})}),
       "La fila de Tarvo de la contribución energética «A» tiene en la posición 2 «50» y no una lista"},
      {Value("A"), "La fila de Tarvo de la contribución energética sin nombre no es una lista"},
  };
  for (const FilaErroneaRow& r : rows) {
    // The values to be kept differ from those in the rows, named \"A\". In several rows the fault
    // comes after places that read well, such as the share \"1\" before the missing 2.2, so
    // assigning while reading would leave the record half changed.
    C* c = contribucion({orm::arg(C::porcACS, 7.0)});
    EXPECT_TRUE(fallaCon([&] { c->importarDeTarvo(r.fila); }, core::ErrorKind::UserData, r.mensaje));
    EXPECT_EQ(c->value(C::nombre), Value("Solar"));
    EXPECT_EQ(c->value(C::porcACS), Value(7.0));
    // The refused row is not stored either, so a later import without arguments cannot pick it up.
    EXPECT_EQ(c->value(C::datosOriginalTarvo), Value());
  }
  // Without an argument and without a stored row there is nothing to fall back on. The message
  // uses the record's own name, as there is no row to take one from.
  C* sinFila = contribucion();
  EXPECT_TRUE(fallaCon([&] { sinFila->importarDeTarvo(); }, core::ErrorKind::UserData,
                       "La contribución energética «Solar» no tiene fila de Tarvo que leer"));
}

}  // namespace
}  // namespace modeltest
