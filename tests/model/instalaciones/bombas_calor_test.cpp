// Heat pumps: the data each estimated mode hands the host and how its answer is split by service.
#include <gmock/gmock.h>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/proyecto/proyecto.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::IsEmpty;

using EG = EquipoGeneracion;
using IC = Instalacion;
using BE = EquipoGeneracion;
using BC = EquipoGeneracion;

// Shortens Value::makeList so that nested host lists can be written inline, as in L({L({"",
// "250.0", ""}), L({})}).
Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

// Each test gets a fresh residential project in zone C2. Tests that depend on the climate zone or
// the programme change them on this shared project before reading the pump.
class BombasCalorTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::HE1, "C2");
    proyecto->set(Proyecto::programa, "Residencial");
    proyecto->set(Proyecto::perfilDeUso, "");
  }

  // Makes a pump of the mode B with the services given and the plain heat pump type. No
  // efficiency, age or kind is set here, so a test sees the class's own initial values until it
  // sets something. The name "BdC" is the one quoted in the expected error texts.
  template <class B>
  orm::made_t<B>* bomba(ServiciosCubiertos s) {
    return orm::make<B>({orm::arg(IC::proyecto, proyecto), orm::arg(IC::nombre, "BdC"),
                         orm::arg(EG::servicioACS, s.acs), orm::arg(EG::servicioCal, s.cal),
                         orm::arg(EG::servicioRef, s.ref), orm::arg(EG::tipo, "Bomba de Calor")});
  }

  Proyecto* proyecto = nullptr;
};

// The host's answer for each service combination and the efficiency each service reads from it.
struct RepartoRow {
  ServiciosCubiertos servicios;
  Value respuesta;
  // The efficiency expected for each service; a null Value stands for a service the pump does not
  // cover.
  Value acs, cal, ref;
};

TEST_F(BombasCalorTest, TheEstimatedAnswerIsSplitByTheServicesCovered) {
  HostFalso& host = instalarHostFalso();
  // The answer holds items for covered services only, in the order hot water, heating, cooling. So
  // cooling is item 0 alone, item 1 beside heating and item 2 when all three are covered. The hot
  // water row gives a bare number, not a list.
  const RepartoRow casos[] = {
      {{.acs = true}, 250.0, 250.0, Value(), Value()},
      {{.cal = true}, L({300.0}), Value(), 300.0, Value()},
      {{.ref = true}, L({280.0}), Value(), Value(), 280.0},
      {{.acs = true, .cal = true}, L({250.0, 300.0}), 250.0, 300.0, Value()},
      // heating and cooling: items 0 and 1, not 1 and 2
      {{.cal = true, .ref = true}, L({300.0, 280.0}), Value(), 300.0, 280.0},
      {{.acs = true, .cal = true, .ref = true}, L({250.0, 300.0, 280.0}), 250.0, 300.0, 280.0},
  };
  for (const RepartoRow& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.respuesta));
    host.respondeRendimiento(c.respuesta);
    // All three services are read from the same pump, so a value given to the wrong service shows
    // up as a number where null is expected.
    const auto* g = orm::as<EquipoGeneracion>(bomba<BombaDeCalorEstimada>(c.servicios));
    EXPECT_EQ(g->valorRendEst(Servicio::ACS), c.acs);
    EXPECT_EQ(g->valorRendEst(Servicio::Cal), c.cal);
    EXPECT_EQ(g->valorRendEst(Servicio::Ref), c.ref);
  }
  // no service: nothing, and the host is not asked
  host.clearCalls();
  // The rows above filled the log, which is why it was cleared first; the empty log then shows
  // that a pump without services never reaches the host.
  EXPECT_EQ(bomba<BombaDeCalorEstimada>({})->get(BE::rendEstCal), Value());
  EXPECT_THAT(host.calls(), IsEmpty());
}

TEST_F(BombasCalorTest, AnEstimatedHeatPumpTheHostCannotSplitIsAnError) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(L({300.0}));
  // The combination is refused although the host has an answer ready, so the error comes from the
  // services and not from the list's length.
  auto* sinCalefaccion = bomba<BombaDeCalorEstimada>({.acs = true, .ref = true});
  expectError<core::UserDataError>([&] { sinCalefaccion->get(BE::rendEstACS); },
                                   "La bomba de calor «BdC» da servicio de ACS y refrigeración sin calefacción, "
                                   "una combinación que Tarvo no admite");
  // a short answer is the host's fault, not the user's
  auto* climatizacion = bomba<BombaDeCalorEstimada>({.cal = true, .ref = true});
  // With heating and cooling covered, cooling reads item 1, but the list has just item 0. Falling
  // back to item 0 would pass off the heating efficiency as the cooling one.
  expectError<core::InternalError>([&] { climatizacion->get(BE::rendEstRef); },
                                   "the host's seasonal efficiency for BombaDeCalorEstimada has no item 1: [300.0]");
}

TEST_F(BombasCalorTest, StagingCountsOnlyForASingleService) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(L({300.0, 300.0}));
  auto* b = bomba<BombaDeCalorEstimada>({.acs = true, .cal = true});
  // The staging data is filled in although the pump covers two services, so the neutral values
  // expected below (false, 1.0 and 0.0) must come from the rule and not from empty fields.
  b->set(BE::existenVariosGeneradores, true);
  b->set(BE::fraccionPotenciaAportada, 0.4);
  b->set(BE::fraccionPotenciaEntra, 0.6);
  // A null kind is handed over as an empty string, as the last expected pair shows.
  b->set(BE::tipoBombaDeCalor, Value());
  const auto datos = b->getDatosConcretosCalculoPropiedadesTermicas();
  // The order of the pairs is part of what is compared, and the checks by position further down
  // rely on it.
  EXPECT_EQ(datos, (orm::Kwargs{{"rendNominalACS", Value()},
                                {"rendNominalCal", Value()},
                                {"rendNominalRef", Value()},
                                {"variosGeneradoresCheck", false},
                                {"fraccionPotencia", 1.0},
                                {"fraccionPotenciaEntrada", 0.0},
                                {"tipoBdC", ""}}));
  // Dropping hot water leaves heating alone, and the same stored staging data now goes out.
  b->set(EG::servicioACS, false);
  const auto soloCalor = b->getDatosConcretosCalculoPropiedadesTermicas();
  // Positions 3, 4 and 5 are the staging flag, the fraction supplied and the entry fraction in the
  // list above.
  EXPECT_EQ(soloCalor[3].second, Value(true));
  EXPECT_EQ(soloCalor[4].second, Value(0.4));
  EXPECT_EQ(soloCalor[5].second, Value(0.6));
}

TEST_F(BombasCalorTest, TheCurveHeatPumpGivesOneValueForEveryService) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(320.0);
  auto* b = bomba<BombaDeCalorEstimadaPorCurva>({.cal = true, .ref = true});
  b->set(BC::a0, 1.0);
  b->set(BC::a1, 0.25);
  b->set(BC::a2, -3.5);
  // The ten coefficients go out as text, a0 to a3 and then b0 to b5. Three are set, so seven
  // "None" follow; an unset coefficient keeps its place, and leaving it out would shift those
  // after it.
  EXPECT_EQ(generadores::curvaBomba(*b),
            L({"1.0", "0.25", "-3.5", "None", "None", "None", "None", "None", "None", "None"}));
  // The answer here is a bare number, so there is nothing to split: heating and cooling both read
  // 320.0, and hot water, not covered, stays null.
  EXPECT_EQ(b->get(BC::rendEstCal), Value(320.0));
  EXPECT_EQ(b->get(BC::rendEstRef), Value(320.0));
  EXPECT_EQ(b->get(BC::rendEstACS), Value());
  // the kind of heat pump goes to the host only for a heat pump that cools only
  auto tieneTipo = [&] {
    // Looks for the key itself, whatever its value: the kind is left out altogether when it does
    // not apply, not sent empty as the estimated pump does.
    for (const auto& [k, v] : b->getDatosConcretosCalculoPropiedadesTermicas())
      if (k == "tipoBdC") return true;
    return false;
  };
  EXPECT_FALSE(tieneTipo());
  // Without heating the pump covers cooling alone, which is the case that sends the kind.
  b->set(EG::servicioCal, false);
  EXPECT_TRUE(tieneTipo());
}

TEST_F(BombasCalorTest, CopAndEerAreTheEfficienciesAsRatios) {
  struct Caso {
    ServiciosCubiertos servicios;
    Value copACS, copCal, eerRef;
  };
  // A ratio is the percentage divided by 100, so 320.0 gives 3.2. The second row also shows that
  // cooling's ratio is kept in a field of its own, `eerRef`.
  const Caso casos[] = {
      {{.cal = true}, Value(), 3.2, Value()},
      {{.acs = true, .cal = true, .ref = true}, 2.5, 3.2, 2.8},
      {{}, Value(), Value(), Value()},
  };
  for (const Caso& c : casos) {
    auto* b = bomba<BombaDeCalorConocida>(c.servicios);
    // All three efficiencies are set in each row, so a null ratio can only come from the service
    // not being covered.
    b->set(EquipoGeneracion::rendACSConocido, 250.0);
    b->set(EquipoGeneracion::rendCalConocido, 320.0);
    b->set(EquipoGeneracion::rendRefConocido, 280.0);
    EXPECT_EQ(b->get(EquipoGeneracion::copACS), c.copACS);
    EXPECT_EQ(b->get(EquipoGeneracion::copCal), c.copCal);
    EXPECT_EQ(b->get(EquipoGeneracion::eerRef), c.eerRef);
  }
  // Here heating is covered but its efficiency was never given. That is an error, not a null, and
  // it names `rendEstCal`, the value the ratio is computed from, and not the ratio that was asked
  // for.
  auto* sinDato = bomba<BombaDeCalorConocida>({.cal = true});
  expectError<core::UserDataError>([&] { sinDato->get(EquipoGeneracion::copCal); },
                                   "Falta el dato «rendEstCal» de la bomba de calor «BdC»");
}

// The stand-in: the colder the winter, the lower the heating COP.
TEST_F(BombasCalorTest, TheStandInsCopFallsInColderZones) {
  auto* b = bomba<BombaDeCalorEstimada>({.cal = true});
  b->set(BE::rendNominalCal, 300.0);
  // Starts far above any real efficiency so that the first zone passes the comparison.
  double anterior = 1e9;
  // Ordered from the mildest winter to the coldest. The order matters, because each result is
  // compared with the one before it.
  for (const char* zona : {"alpha3", "A3", "B3", "C3", "D3", "E1"}) {
    // The same pump is read again after the project's zone changes, so its efficiency has to
    // follow the project; a result held from the first read would fail the strict comparison.
    proyecto->set(Proyecto::HE1, zona);
    const double r = b->get(BE::rendEstCal).asReal();
    EXPECT_LT(r, anterior) << zona;
    anterior = r;
  }
}

// --- Construction ---

TEST_F(BombasCalorTest, ConstructionReadsNumbersWhereTheModeCountsThem) {
  // Numbers arrive as text and as an integer, and both must be stored as reals. The mode passed in
  // is replaced by the class's own, so a caller cannot label an estimated pump otherwise.
  auto* cubierta = orm::make<BombaDeCalorEstimada>(
      {orm::arg(EG::servicioCal, true), orm::arg(BE::rendNominalCal, "250"),
       orm::arg(BE::fraccionPotenciaEntra, std::int64_t{1}), orm::arg(IC::modoDefinicion, "Otro")});
  EXPECT_EQ(cubierta->value(BE::rendNominalCal), Value(250.0));
  EXPECT_EQ(cubierta->value(BE::fraccionPotenciaEntra), Value(1.0));
  EXPECT_EQ(cubierta->value(IC::modoDefinicion), Value("Estimado según Instalación"));
  // a service not covered keeps what was given, as given
  auto* libre = orm::make<BombaDeCalorEstimada>({orm::arg(BE::rendNominalCal, "250")});
  // No service was given, so the nominal heating efficiency does not count and the text "250"
  // stays text.
  EXPECT_EQ(libre->value(BE::rendNominalCal), Value("250"));
  // The curve's coefficients are converted without any service being given, unlike the nominal
  // efficiency of the estimated pump above.
  auto* curva = orm::make<BombaDeCalorEstimadaPorCurva>({orm::arg(BC::a0, "0.5"), orm::arg(BC::b5, std::int64_t{2})});
  EXPECT_EQ(curva->value(BC::a0), Value(0.5));
  EXPECT_EQ(curva->value(BC::b5), Value(2.0));
  // The temperature was not passed, so this is the value construction gives it.
  EXPECT_EQ(curva->value(BC::temperatura), Value(20.0));
  // A decimal comma is refused at construction, not read as 3 or 32. The message quotes the
  // field's label, not its name in the code.
  expectError<core::UserDataError>([] { orm::make<BombaDeCalorEstimadaPorCurva>({orm::arg(BC::rendNominal, "3,2")}); },
                                   "El dato «Rendimiento nominal a plena carga» debe ser un número y es '3,2'");
}

// --- Checks ---

TEST_F(BombasCalorTest, TheTypeFollowsTheServiceCode) {
  // Cooling alone calls for a cooling machine, and heating for a heat pump. Spelling is matched
  // exactly: the plain machine is written without an accent and the variable refrigerant one with
  // it, so the accented plain form is an error. A pump without services raises no complaint, and a
  // null type is reported as "None".
  struct Row {
    ServiciosCubiertos servicios;
    Value tipo;
    orm::Messages esperado;
  } rows[] = {
      {{.ref = true}, "Maquina frigorífica", {}},
      {{.ref = true}, "Máquina frigorífica - Caudal Ref. Variable", {}},
      {{.ref = true}, "Máquina frigorífica", {"El tipo de generador (Máquina frigorífica) no está bien definido."}},
      {{.ref = true}, "Bomba de Calor", {"El tipo de generador (Bomba de Calor) no está bien definido."}},
      {{.cal = true, .ref = true}, "Bomba de Calor - Caudal Ref. Variable", {}},
      {{.cal = true, .ref = true},
       "Máquina frigorífica - Caudal Ref. Variable",
       {"El tipo de generador (Máquina frigorífica - Caudal Ref. Variable) no está bien definido."}},
      {{}, "Bomba de Calor", {}},
      {{.cal = true}, Value(), {"El tipo de generador (None) no está bien definido."}},
      // no type makes this combination right: it is said here, before any efficiency is asked for
      {{.acs = true, .ref = true},
       "Bomba de Calor",
       {"La bomba de calor da servicio de ACS y refrigeración sin calefacción, una combinación que Tarvo no admite"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.tipo));
    // The rule does not depend on the mode, so the three classes must give identical messages.
    for (orm::Model* b : std::initializer_list<orm::Model*>{bomba<BombaDeCalorEstimada>(r.servicios),
                                                            bomba<BombaDeCalorEstimadaPorCurva>(r.servicios),
                                                            bomba<BombaDeCalorConocida>(r.servicios)}) {
      // Replaces the type that bomba set, including with null in the row that tests it.
      b->set(EG::tipo, r.tipo);
      EXPECT_EQ(b->getErroresDelDescriptor(EG::tipo.name()), r.esperado) << b->cls().name();
    }
  }
  // the known heat pump's constructor leaves the constant-efficiency type, which a heat pump is not
  EXPECT_EQ(orm::make<BombaDeCalorConocida>()->getErroresDelDescriptor(EG::tipo.name()),
            orm::Messages{"El tipo de generador (Equipo de Rendimiento Constante) no está bien definido."});
}

TEST_F(BombasCalorTest, SomeFieldsAreRequiredOnlyForWhatTheHeatPumpDoes) {
  struct Row {
    // `campo` is the field checked and `condicion` the flag that makes it count. With `cumple`
    // false, values outside the range, such as -1.0 or 7.0, raise nothing.
    const orm::Handle* campo;
    const orm::Handle* condicion;
    bool cumple;
    Value valor;
    orm::Messages esperado;
  } rows[] = {
      {&BE::rendNominalACS, &EG::servicioACS, true, Value(), {"El campo es obligatorio"}},
      {&BE::rendNominalACS, &EG::servicioACS, true, 0.0, {}},
      {&BE::rendNominalCal, &EG::servicioCal, true, -1.0, {"El valor debe ser superior o igual a 0.0"}},
      {&BE::rendNominalRef, &EG::servicioRef, false, -1.0, {}},
      {&BE::fraccionPotenciaEntra,
       &BE::existenVariosGeneradores,
       true,
       1.5,
       {"El valor debe ser inferior o igual a 1.0"}},
      {&BE::fraccionPotenciaAportada, &BE::existenVariosGeneradores, true, Value(), {"El campo es obligatorio"}},
      {&BE::fraccionPotenciaAportada, &BE::existenVariosGeneradores, false, 7.0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.campo->name()) + (r.cumple ? " required" : " free"));
    // Made without services, so the flag set on the next line alone decides whether an efficiency
    // is required.
    auto* b = bomba<BombaDeCalorEstimada>({});
    b->set(*r.condicion, r.cumple);
    b->set(*r.campo, r.valor);
    EXPECT_EQ(b->getErroresDelDescriptor(r.campo->name()), r.esperado);
    // the option held for that one check: the declaration shared by every record is as it was
    auto* otra = bomba<BombaDeCalorEstimada>({});
    EXPECT_EQ(otra->getListaErroresDeDescriptor(r.campo->name()), orm::Messages{});
  }
}

TEST_F(BombasCalorTest, OnlyALargeTertiaryChillerMustSayItsKind) {
  // Two things must hold before the kind is required: the programme is "Gran Terciario" and the
  // pump covers cooling alone. Adding heating or changing the programme lifts the requirement. A
  // kind outside the accepted ones is reported with a different message from an empty one.
  struct Row {
    const char* programa;
    ServiciosCubiertos servicios;
    Value tipo;
    orm::Messages esperado;
  } rows[] = {
      {"Gran Terciario", {.ref = true}, Value(), {"El campo es obligatorio"}},
      {"Gran Terciario", {.ref = true}, "Aire-Aire", {}},
      {"Gran Terciario", {.ref = true}, "Aire-Tierra", {"El campo no es válido"}},
      {"Gran Terciario", {.cal = true, .ref = true}, Value(), {}},
      {"Pequeño Terciario", {.ref = true}, Value(), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.programa) + " " + ::testing::PrintToString(r.tipo));
    // Both pumps below belong to this project, so the programme has to be set before they are
    // checked.
    proyecto->set(Proyecto::programa, r.programa);
    auto* e = bomba<BombaDeCalorEstimada>(r.servicios);
    e->set(BE::tipoBombaDeCalor, r.tipo);
    EXPECT_EQ(e->getErroresDelDescriptor(BE::tipoBombaDeCalor.name()), r.esperado);
    // The curve pump follows the same rule as the estimated one and is held to the same messages.
    auto* c = bomba<BombaDeCalorEstimadaPorCurva>(r.servicios);
    c->set(BC::tipoBombaDeCalor, r.tipo);
    EXPECT_EQ(c->getErroresDelDescriptor(BC::tipoBombaDeCalor.name()), r.esperado);
  }
  // a heat pump of no project has no programme to require it
  auto* suelta = orm::make<BombaDeCalorEstimada>({orm::arg(EG::servicioRef, true)});
  // Covers cooling alone with a null kind, which would be an error under "Gran Terciario"; with no
  // project to ask, the check must pass without failing.
  suelta->set(BE::tipoBombaDeCalor, Value());
  EXPECT_EQ(suelta->getErroresDelDescriptor(BE::tipoBombaDeCalor.name()), orm::Messages{});
}

// --- Host-row tails ---

// A host row around a tail: the generator type at position 3, the tail at position 7.
Value filaCon(const char* tipo, Value cola) {
  // Positions 3 and 7 are the ones the tests vary; the other items are there to keep those two in
  // place.
  return L({"B", "calefaccion", L({}), tipo, "Electricidad", L({}), "modo", std::move(cola), "Edificio Objeto"});
}

// Writes the record's tail, reads it into a new record of the class with the same services, and
// gives the new record.
template <class B>
orm::made_t<B>* idaYVuelta(BombasCalorTest* t, B* origen, const char* tipo = "Bomba de Calor") {
  // A new record of the class of the one given.
  auto* destino = static_cast<EquipoGeneracion*>(
      origen->cls().construct({orm::arg(EG::servicioACS, origen->value(EG::servicioACS)),
                               orm::arg(EG::servicioCal, origen->value(EG::servicioCal)),
                               orm::arg(EG::servicioRef, origen->value(EG::servicioRef))}));
  // The services were given at construction because the tail does not name them, while its length
  // and meaning depend on them. The row has to be stored before the import, which takes no
  // argument.
  destino->set(Instalacion::datosOriginalTarvo, filaCon(tipo, origen->getDatosConcretosParaExportarAAplicacionTarvo()));
  destino->importarDeTarvoDatosConcretos();
  (void)t;
  return destino;
}

TEST_F(BombasCalorTest, TheEstimatedTailFollowsTheServices) {
  // A tail holds the nominal efficiencies by service, the age as three flags, the staging data
  // and, for cooling alone, the index of the kind. Services not covered leave "". Two services
  // leave the staging list empty, and hot water alone gets the neutral {false, "1.0", "0.0"}. The
  // age "Entre 5 y 10 años" sets the middle flag.
  struct Row {
    ServiciosCubiertos servicios;
    Value cola;
  } rows[] = {
      {{.ref = true}, L({L({"", "", "320.0"}), L({false, true, false}), L({true, "0.4", "0.6"}), std::int64_t{2}})},
      {{.cal = true}, L({L({"", "250.0", ""}), L({false, true, false}), L({true, "0.4", "0.6"})})},
      {{.acs = true}, L({L({"200.0", "", ""}), L({false, true, false}), L({false, "1.0", "0.0"})})},
      {{.cal = true, .ref = true}, L({L({"", "250.0", "320.0"}), L({false, true, false}), L({})})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.cola));
    auto* b = bomba<BombaDeCalorEstimada>(r.servicios);
    // Every field is filled in whatever the services are, so a gap in the expected tail shows the
    // services at work and not a field left unset.
    b->set(BE::rendNominalACS, 200.0);
    b->set(BE::rendNominalCal, 250.0);
    b->set(BE::rendNominalRef, 320.0);
    b->set(BE::antiguedad, "Entre 5 y 10 años");
    b->set(BE::existenVariosGeneradores, true);
    b->set(BE::fraccionPotenciaAportada, 0.4);
    b->set(BE::fraccionPotenciaEntra, 0.6);
    b->set(BE::tipoBombaDeCalor, "Agua-Aire");
    EXPECT_EQ(b->getDatosConcretosParaExportarAAplicacionTarvo(), r.cola);
    // The type comes from the row and not from the tail, so the value passed here is the one read
    // back, even for a pump that heats.
    auto* leida = idaYVuelta(this, b, "Maquina frigorífica");
    EXPECT_EQ(leida->value(EG::tipo), Value("Maquina frigorífica"));
    EXPECT_EQ(leida->value(BE::antiguedad), Value("Entre 5 y 10 años"));
    EXPECT_EQ(leida->value(BE::rendNominalCal), r.servicios.cal ? Value(250.0) : Value());
    EXPECT_EQ(leida->value(BE::rendNominalACS), r.servicios.acs ? Value(200.0) : Value());
    // Staging survives for heating alone or cooling alone, the two cases where exactly one of
    // those flags is set and hot water is not. In the others the flag reads back false and the
    // fraction 1.0, although 0.4 was stored on the source pump.
    const bool escalonada = !r.servicios.acs && r.servicios.cal != r.servicios.ref;
    EXPECT_EQ(leida->value(BE::existenVariosGeneradores), Value(escalonada));
    EXPECT_EQ(leida->value(BE::fraccionPotenciaAportada), escalonada ? Value(0.4) : Value(1.0));
    // The index 2 stands for "Agua-Aire" in the tail. It is written for cooling alone, so the
    // other rows read back null.
    EXPECT_EQ(leida->value(BE::tipoBombaDeCalor),
              r.servicios == ServiciosCubiertos{.ref = true} ? Value("Agua-Aire") : Value());
  }
}

TEST_F(BombasCalorTest, TheCurveAndKnownTailsComeBack) {
  auto* c = bomba<BombaDeCalorEstimadaPorCurva>({.ref = true});
  const EquipoGeneracion::H::Real* numeros[] = {&BC::potencia,
                                &BC::rendNominal,
                                &BC::factorCargaParcialMinimo,
                                &BC::factorCargaParcialMaximo,
                                &BC::temperatura,
                                &BC::a0,
                                &BC::a1,
                                &BC::a2,
                                &BC::a3,
                                &BC::b0,
                                &BC::b1,
                                &BC::b2,
                                &BC::b3,
                                &BC::b4,
                                &BC::b5};
  double v = 0.5;
  // `v` grows before each use, so the fifteen fields get 1.5, 2.5 and so on up to 15.5. No two are
  // equal, and a field written or read in the wrong place shows up.
  for (const EquipoGeneracion::H::Real* h : numeros) c->set(*h, v += 1.0);
  c->set(BC::tipoBombaDeCalor, "Agua-Agua");
  const Value cola = c->getDatosConcretosParaExportarAAplicacionTarvo();
  // The first five numbers stand at the top level, followed by an empty list, then the ten
  // coefficients in a list of their own and last the kind's index, 3 for "Agua-Agua".
  EXPECT_EQ(cola,
            L({"1.5", "2.5", "3.5", "4.5", "5.5", L({}),
               L({"6.5", "7.5", "8.5", "9.5", "10.5", "11.5", "12.5", "13.5", "14.5", "15.5"}), std::int64_t{3}}));
  auto* leida = idaYVuelta(this, c);
  // Compares reals after a trip through text; the values end in .5 and so are exact in both forms.
  for (const EquipoGeneracion::H::Real* h : numeros) EXPECT_EQ(leida->value(*h), c->value(*h)) << h->name();
  EXPECT_EQ(leida->value(BC::tipoBombaDeCalor), Value("Agua-Agua"));

  auto* k = bomba<BombaDeCalorConocida>({.cal = true, .ref = true});
  k->set(EquipoGeneracion::rendCalConocido, 320.0);
  k->set(EquipoGeneracion::rendRefConocido, 280.0);
  auto* kl = idaYVuelta(this, k, "Bomba de Calor - Caudal Ref. Variable");
  EXPECT_EQ(kl->value(EG::tipo), Value("Bomba de Calor - Caudal Ref. Variable"));
  EXPECT_EQ(kl->value(EquipoGeneracion::rendCalConocido), Value(320.0));
  EXPECT_EQ(kl->value(EquipoGeneracion::rendRefConocido), Value(280.0));
  // Hot water was neither covered nor given, so its efficiency must come back null and not as a
  // zero or an empty text.
  EXPECT_EQ(kl->value(EquipoGeneracion::rendACSConocido), Value());
}

TEST_F(BombasCalorTest, ABadTailIsRefused) {
  // A malformed number typed as data ("3,2") is a user error, while a bad structure is a damaged
  // file. The kind's index must be an integer from 0 to 3: 4 is out of range, and the text "1" is
  // refused for its type although the message prints it like a number.
  struct Row {
    ServiciosCubiertos servicios;
    Value cola;
    core::ErrorKind kind;
    const char* mensaje;
  } rows[] = {
      {{.ref = true},
       L({L({"", "", "3,2"}), L({true, false, false}), L({false, "", ""}), std::int64_t{0}}),
       core::ErrorKind::UserData,
       nullptr},
      {{.ref = true},
       L({L({"", "", "3.2"}), L({true, false, false}), L({false, "", ""}), std::int64_t{4}}),
       core::ErrorKind::File,
       "El archivo de proyecto está dañado: el tipo de bomba de calor (4) de la bomba de calor «B» no es ninguno de "
       "los 4"},
      {{.ref = true},
       L({L({"", "", "3.2"}), L({true, false, false}), L({false, "", ""}), "1"}),
       core::ErrorKind::File,
       "El archivo de proyecto está dañado: el tipo de bomba de calor (1) de la bomba de calor «B» no es ninguno de "
       "los 4"},
      // the staging list must be there even where it is not read
      {{.acs = true}, L({L({"200", "", ""}), L({true, false, false})}), core::ErrorKind::File, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.cola));
    // Built without a project, so the refusals come from the row alone.
    auto* b = orm::make<BombaDeCalorEstimada>({orm::arg(IC::nombre, "B"), orm::arg(EG::servicioACS, r.servicios.acs),
                                               orm::arg(EG::servicioRef, r.servicios.ref)});
    b->set(Instalacion::datosOriginalTarvo, filaCon("Maquina frigorífica", r.cola));
    try {
      b->importarDeTarvoDatosConcretos();
      // Reports a tail that was accepted; without it such a row would pass without a check.
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), r.kind);
      // A null message means that the row fixes the kind of error and leaves its wording open.
      if (r.mensaje) {
        EXPECT_EQ(std::string(e.what()), r.mensaje);
      }
    }
  }
  // an age outside the three gives no tail
  auto* b = bomba<BombaDeCalorEstimada>({.cal = true});
  // The age is written as three flags, one for each accepted period. "Nueva" matches none, and
  // writing three false flags would lose the value silently, so the export stops with an error
  // that quotes it.
  b->set(BE::antiguedad, "Nueva");
  expectError<core::UserDataError>(
      [&] { b->getDatosConcretosParaExportarAAplicacionTarvo(); },
      "El dato «Antiguedad de la bomba de calor» de la bomba de calor «BdC» no es válido: 'Nueva'");
}

}  // namespace
}  // namespace modeltest
