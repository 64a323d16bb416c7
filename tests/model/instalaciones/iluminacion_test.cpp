// Lighting installations and primary air: installed power, efficiency value, real power with
// daylight, equivalent flow, the host rows both ways and the checks.
#include "model/instalaciones/iluminacion.hpp"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/iluminacion_documentos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using L = Iluminacion;
using I = Instalacion;
using C = Iluminacion;
using E = Iluminacion;

// A host whose lamp table and daylight functions answer what the test sets, and which records the
// daylight calls it gets.
class HostLuz : public tarvo::standin::Host {
 public:
  // Two invented lamps give figures that are easy to check by hand: the estimated power divides by
  // the product of the pair, 80 × 0.5 = 40 lm/W for the first and 0 for the second, which must
  // raise an error. Other types go to the base host, so "LED" keeps its ordinary entry and an
  // unknown lamp such as "Vela" stays unknown.
  std::optional<std::vector<double>> luminaria(std::string_view tipo) override {
    if (tipo == "Lámpara de prueba") return std::vector<double>{80.0, 0.5};
    if (tipo == "Lámpara apagada") return std::vector<double>{80.0, 0.0};
    return tarvo::standin::Host::luminaria(tipo);
  }
  // The call is recorded before the fixed answer is given, so a test can check both how often
  // daylight was asked for and with which area and zone. The arguments have no effect on the
  // answer.
  double calculoRadiacionSolarHuecosParaIluminacion(const Value& huecos, double area, const Value& zona) override {
    llamadasRadiacion.push_back({area, core::toText(zona), huecos.items().size()});
    return radiacion;
  }
  // The factor is the same whatever the profile, illuminance or radiation. The expected real
  // powers therefore depend only on the regulated share of the area, and the arguments are checked
  // separately through the recorded call.
  double fraccionamientoConsumo(const Value& perfil, double iluminancia, double r) override {
    llamadasFraccion.push_back({core::toText(perfil), iluminancia, r});
    return factor;
  }
  struct Radiacion {
    double area;
    std::string zona;
    std::size_t huecos;
  };
  struct Fraccion {
    std::string perfil;
    double iluminancia, radiacion;
  };
  // The default radiation is above 0 because the model asks for the consumption factor only when
  // there is daylight; with 0.0 it keeps the full power and fraccionamientoConsumo is not called.
  double radiacion = 2.0, factor = 0.4;
  std::vector<Radiacion> llamadasRadiacion;
  std::vector<Fraccion> llamadasFraccion;
};

// GoogleTest builds a new fixture object for each test, so the recorded calls, the host's answers
// and the project start fresh every time. Within one test they are shared by all its rows, and a
// loop that counts calls has to clear the lists itself.
class IluminacionTest : public ModelTest {
 protected:
  // The base fixture comes up first, then the host is installed, then the project is made. The
  // project's values are what the tests look for later: 300 m² and the profile are passed to the
  // daylight functions, and "Gran Terciario" is a programme that allows regulated lighting.
  void SetUp() override {
    ModelTest::SetUp();
    guard_.emplace(luz);
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::superficie, 300.0);
    proyecto->set(Proyecto::perfilDeUso, "Intensidad Media - 12h");
    proyecto->set(Proyecto::programa, "Gran Terciario");
  }
  // Undoes SetUp in reverse: the host is withdrawn while the base fixture is still up, and only
  // then is the base torn down.
  void TearDown() override {
    guard_.reset();
    ModelTest::TearDown();
  }
  // The project is linked after construction, so the arguments of a row need not name it. Both
  // this and estimada return the common Iluminacion type, which lets one loop run the same
  // assertions on either mode.
  Iluminacion* conocida(Kwargs kw) {
    Iluminacion* r = orm::make<IluminacionConocida>(std::move(kw));
    r->set(I::proyecto, proyecto);
    return r;
  }
  Iluminacion* estimada(Kwargs kw) {
    Iluminacion* r = orm::make<IluminacionEstimada>(std::move(kw));
    r->set(I::proyecto, proyecto);
    return r;
  }
  // The zone has to belong to the project, because reading a host row looks up its zone by name
  // among the project's zones. A zone made here can be found that way by later imports in the same
  // test.
  Model* zona(const char* nombre, double superficie) {
    Model* z = orm::make<Zona>();
    z->set(Zona::nombre, nombre);
    z->set(Zona::superficie, superficie);
    z->set(Zona::proyecto, proyecto);
    return z;
  }

  // Declared before guard_ on purpose: members are destroyed in reverse order, so the guard that
  // refers to this host goes first even if TearDown did not reset it.
  HostLuz luz;
  Proyecto* proyecto = nullptr;

 private:
  // Optional so that the installation starts in SetUp and ends in TearDown at a chosen point, not
  // when the fixture object is built and destroyed.
  std::optional<tarvo::HostInstalado> guard_;
};

// --- installed power and efficiency value ---

TEST_F(IluminacionTest, PowerAndEfficiencyMatchHandCalculations) {
  struct Row {
    const char* caso;
    bool estimada;
    Kwargs kw;
    double potencia, veei;
  };
  // For an estimated record the efficiency value comes down to 100 divided by the lamp's lm/W,
  // since area and illuminance cancel out: 100 / 40 = 2.5 for the test lamp and 100 / 66 ≈ 1.515
  // for the LED.
  for (const Row& row : {
           Row{"known: the power entered; 1000 / 100 / 500 × 100",
               false,
               {orm::arg(C::potenciaInstalada, 1000.0), orm::arg(L::superficie, 100.0),
                orm::arg(L::iluminanciaMediaHorizontal, 500.0)},
               1000.0,
               2.0},
           // 500 lux × 100 m² ÷ (80 × 0.5) lm/W
           Row{"estimated from the lamp table",
               true,
               {orm::arg(E::tipoLampara, "Lámpara de prueba"), orm::arg(L::superficie, 100.0),
                orm::arg(L::iluminanciaMediaHorizontal, 500.0)},
               1250.0,
               2.5},
           // the stand-in's LED: 110 lm/W × 0.6; 300 lux × 66 m² ÷ 66 = 300 W
           Row{"estimated, the stand-in's LED",
               true,
               {orm::arg(E::tipoLampara, "LED"), orm::arg(L::superficie, 66.0),
                orm::arg(L::iluminanciaMediaHorizontal, 300.0)},
               300.0,
               300.0 / 66.0 / 300.0 * 100.0},
       }) {
    SCOPED_TRACE(row.caso);
    // The rows are const, so the arguments are copied into the record and the row stays intact.
    // The flag chooses the class to build; after that both modes are read through the same
    // attribute handles.
    Iluminacion* r = row.estimada ? estimada(row.kw) : conocida(row.kw);
    // The results come out of chained divisions and products, so they are compared with DoubleEq,
    // which tolerates a few units in the last place, instead of exact equality.
    EXPECT_THAT(r->get(L::potencia), DoubleEq(row.potencia));
    EXPECT_THAT(r->get(L::veei), DoubleEq(row.veei));
    // no regulation: the real power is the installed one and the daylight functions stay unasked
    EXPECT_THAT(r->get(L::potenciaReal), DoubleEq(row.potencia));
  }
  // Checked once after the loop: the list has gathered calls from every row and the real power was
  // read in each, so an empty list covers them all.
  EXPECT_THAT(luz.llamadasRadiacion, IsEmpty());
  EXPECT_EQ(conocida({})->get(L::codigoInstalacion), Value("iluminacion"));
}

// What cannot be worked out from the data is a user-data error naming what is missing, never a
// silent 0.0 or inf.
TEST_F(IluminacionTest, PowerFromUnusableDataIsAUserDataError) {
  // The attribute to read is held as a plain handle, which lets one table mix efficiency value,
  // real power and installed power. The message is compared as a whole, including the record's
  // name and the label of the field at fault.
  struct Row {
    const char* caso;
    bool estimada;
    Kwargs kw;
    const orm::Handle* que;
    std::string mensaje;
  };
  const Kwargs base = {orm::arg(I::nombre, "Planta 1"), orm::arg(L::iluminanciaMediaHorizontal, 500.0)};
  // Appends to a copy of the base arguments and does not replace anything, so an extra that
  // repeats a base field would leave it in the list twice. That is why the row with an illuminance
  // of 0 spells out its full list instead of using this helper.
  auto con = [&](Kwargs extra) {
    Kwargs kw = base;
    kw.insert(kw.end(), extra.begin(), extra.end());
    return kw;
  };
  // An error in the installed power comes through unchanged when the real power is read: the row
  // with the lamp "Vela" asks for potenciaReal, yet its message speaks of "la potencia". A missing
  // input gives "Falta el dato", while an input that is present but 0 gives "No se puede calcular"
  // with the reason.
  for (const Row& row : {
           Row{"veei, no lit area", false, con({orm::arg(C::potenciaInstalada, 10.0), orm::arg(L::superficie, 0.0)}),
               &L::veei, "No se puede calcular el VEEI de «Planta 1»: el dato «Superficie iluminada [m²]» es 0"},
           Row{"veei, no illuminance",
               false,
               {orm::arg(I::nombre, "Planta 1"), orm::arg(C::potenciaInstalada, 10.0), orm::arg(L::superficie, 5.0),
                orm::arg(L::iluminanciaMediaHorizontal, 0.0)},
               &L::veei,
               "No se puede calcular el VEEI de «Planta 1»: el dato «Iluminancia media horizontal [Lux]» es 0"},
           Row{"real power, no lit area", false,
               con({orm::arg(C::potenciaInstalada, 10.0), orm::arg(L::superficie, 0.0)}), &L::potenciaReal,
               "No se puede calcular la potencia real de «Planta 1»: el dato «Superficie iluminada [m²]» es 0"},
           Row{"real power, no installed power", false, con({orm::arg(L::superficie, 5.0)}), &L::potenciaReal,
               "Falta el dato «Potencia instalada [W]»"},
           Row{"real power, lamp missing from the table", true,
               con({orm::arg(E::tipoLampara, "Vela"), orm::arg(L::superficie, 5.0)}), &L::potenciaReal,
               "No se puede calcular la potencia de «Planta 1»: el tipo de lámpara «Vela» no está en la tabla de "
               "lámparas"},
           Row{"power, a lamp that gives no light", true,
               con({orm::arg(E::tipoLampara, "Lámpara apagada"), orm::arg(L::superficie, 5.0)}), &L::potencia,
               "No se puede calcular la potencia de «Planta 1»: el tipo de lámpara «Lámpara apagada» no da luz"},
           Row{"power, no lamp", true, con({orm::arg(L::superficie, 5.0)}), &L::potencia,
               "Falta el dato «Tipo de lámpara»"},
       }) {
    SCOPED_TRACE(row.caso);
    Iluminacion* r = row.estimada ? estimada(row.kw) : conocida(row.kw);
    // The cast is not checked at run time. It holds because each row points to veei, potenciaReal
    // or potencia, which are computed doubles; a new row must point to an attribute of that same
    // type or the read is undefined behaviour.
    expectError<core::UserDataError>([&] { r->get(static_cast<const orm::Computed<double>&>(*row.que)); }, row.mensaje);
  }
}

// --- daylight ---

TEST_F(IluminacionTest, RegulatedPowerFollowsTheDaylightFactor) {
  struct Row {
    const char* caso;
    double regulada, radiacion, real;
    bool fraccion;  // whether the host's factor is asked
  };
  // The real power weighs the unregulated area at 1 and the regulated area at the host's factor.
  // With 50 of 100 m² regulated that is (50 + 50 × 0.4) / 100 = 0.7, so 1000 W become 700 W; with
  // the whole area regulated it is 0.4, so 400 W.
  for (const Row& row : {
           Row{"the whole area regulated: 0.4 of the power", 100.0, 2.0, 400.0, true},
           Row{"half regulated: (50 + 50 × 0.4) / 100", 50.0, 2.0, 700.0, true},
           Row{"no daylight: the full power", 100.0, 0.0, 1000.0, false},
       }) {
    SCOPED_TRACE(row.caso);
    // The host is shared by all rows, so both lists are emptied before each one; otherwise the
    // counts below would include the calls of earlier rows. The factor is left at its default of
    // 0.4 throughout.
    luz.llamadasRadiacion.clear();
    luz.llamadasFraccion.clear();
    luz.radiacion = row.radiacion;
    Iluminacion* r =
        conocida({orm::arg(C::potenciaInstalada, 1000.0), orm::arg(L::superficie, 100.0),
                  orm::arg(L::iluminanciaMediaHorizontal, 500.0), orm::arg(L::controlDeLaIluminacion, true),
                  orm::arg(L::superficieConControlIluminacion, row.regulada)});
    // This read is what triggers the daylight calls, so it has to come before the assertions on
    // the recorded lists.
    EXPECT_THAT(r->get(L::potenciaReal), DoubleEq(row.real));
    // ASSERT and not EXPECT: it leaves the test when the count is wrong, before the first element
    // is read from a list that may be empty. It also fixes that one read of the real power asks
    // for the radiation once.
    ASSERT_EQ(luz.llamadasRadiacion.size(), 1u);
    // without zone: the project's area and the building's name
    EXPECT_EQ(luz.llamadasRadiacion[0].area, 300.0);
    EXPECT_EQ(luz.llamadasRadiacion[0].zona, "Edificio Objeto");
    ASSERT_EQ(luz.llamadasFraccion.size(), row.fraccion ? 1u : 0u);
    // A recorded factor call exists only in these rows. The profile comes from the project, the
    // illuminance from the record, and the radiation is the host's own previous answer handed on.
    if (row.fraccion) {
      EXPECT_EQ(luz.llamadasFraccion[0].perfil, "Intensidad Media - 12h");
      EXPECT_EQ(luz.llamadasFraccion[0].iluminancia, 500.0);
      EXPECT_EQ(luz.llamadasFraccion[0].radiacion, row.radiacion);
    }
  }
  // in a zone: the zone's area and name
  luz.llamadasRadiacion.clear();
  // The zone's 80 m² differ from both the project's 300 and the record's lit area of 100, so the
  // recorded area shows which of the three was passed.
  Model* z = zona("Oficinas", 80.0);
  Iluminacion* r = conocida({orm::arg(C::potenciaInstalada, 1000.0), orm::arg(L::superficie, 100.0),
                             orm::arg(L::iluminanciaMediaHorizontal, 500.0), orm::arg(L::controlDeLaIluminacion, true),
                             orm::arg(L::superficieConControlIluminacion, 100.0)});
  r->set(I::zona, z);
  // The value is dropped; the read is made only for the call it records. The last row of the loop
  // left the radiation at 0.0, so the factor is not asked for here and only the radiation call is
  // examined.
  r->get(L::potenciaReal);
  ASSERT_EQ(luz.llamadasRadiacion.size(), 1u);
  EXPECT_EQ(luz.llamadasRadiacion[0].area, 80.0);
  EXPECT_EQ(luz.llamadasRadiacion[0].zona, "Oficinas");
}

// The stand-in's daylight factor stays within (0, 1], falls as daylight meets more of the
// illuminance asked for, and saves less for a use of 24 hours.
TEST_F(IluminacionTest, StandInDaylightFactorIsPlausible) {
  // A plain base host called directly, not the one the fixture installed, so the fixed answers of
  // HostLuz play no part in this test.
  tarvo::standin::Host h;
  const Value doce("Intensidad Media - 12h"), veinticuatro("Intensidad Alta - 24h");
  // Starting from 1.0 gives the first factor its upper limit; each later factor is then held to
  // the one before it. Equal neighbours are accepted, so the factor may level off but not rise.
  double anterior = 1.0;
  for (double r : {0.5, 1.0, 2.0, 5.0, 50.0}) {
    const double f = h.fraccionamientoConsumo(doce, 500.0, r);
    EXPECT_GT(f, 0.0);
    EXPECT_LE(f, anterior);
    anterior = f;
    // The factor multiplies the regulated power, so a larger factor means a smaller saving. The
    // comparison is strict at each radiation tried, including the highest.
    EXPECT_GT(h.fraccionamientoConsumo(veinticuatro, 500.0, r), f);
  }
  // Without any openings no daylight enters. A radiation of 0.0 is the case in which the model
  // keeps the full installed power.
  EXPECT_EQ(h.calculoRadiacionSolarHuecosParaIluminacion(Value::makeList(), 100.0, Value("Z")), 0.0);
  // every lamp type the host lists has an entry of positive efficacy
  const Value tipos = firstItems(h.listados().listaTipoEquipo);
  for (const Value& tipo : tipos.items()) {
    const auto e = h.luminaria(tipo.text());
    // The entry is dereferenced on the next line, so a type without one must end the test here.
    // The text in the message tells which lamp of the list it was.
    ASSERT_TRUE(e.has_value()) << tipo.text();
    // The product is the divisor of the estimated power, and a product of 0 raises the "no da luz"
    // error. A positive one means that a record with any listed lamp can be estimated.
    EXPECT_GT((*e)[0] * (*e)[1], 0.0);
  }
}

// --- the host row ---

TEST_F(IluminacionTest, RowHasTwelvePositions) {
  Iluminacion* r =
      conocida({orm::arg(I::nombre, "Sala"), orm::arg(C::potenciaInstalada, 1000.0), orm::arg(L::superficie, 100.0),
                orm::arg(L::iluminanciaMediaHorizontal, 500.0), orm::arg(L::actividad, "Zonas comunes")});
  const Value fila = orm::as<Instalacion>(r)->exportarAAplicacionTarvo();
  // The order and the kind of each value both matter. Power and efficiency value travel as numbers
  // (1000 / 100 / 500 × 100 = 2.0), while the areas, the illuminance and the entered power inside
  // the nested lists are text with a decimal, such as "100.0". A record without zone gives the
  // building's name in the last position.
  EXPECT_THAT(fila.items(),
              ElementsAre(Value("Sala"), Value("iluminacion"), Value(1000.0), Value(2.0), Value::bytes(""),
                          Value("100.0"), Value(false), Value("Zonas comunes"), Value("Conocido(ensayado/justificado)"),
                          Value::makeList({Value("1000.0"), Value("500.0")}),
                          Value::makeList({Value(false), Value("0.0")}), Value("Edificio Objeto")));
  Iluminacion* e = estimada(
      {orm::arg(E::tipoLampara, "LED"), orm::arg(L::superficie, 66.0), orm::arg(L::iluminanciaMediaHorizontal, 300.0)});
  const Value filaE = orm::as<Instalacion>(e)->exportarAAplicacionTarvo();
  // Counting from 0, position 8 names the mode and position 9 pairs that mode's own input with the
  // illuminance: the lamp type here, the entered power in the known mode.
  EXPECT_EQ(filaE.items()[8], Value("Estimado"));
  EXPECT_EQ(filaE.items()[9], Value::makeList({Value("LED"), Value("300.0")}));
}

TEST_F(IluminacionTest, RowRoundTripsIntoANewRecord) {
  Model* z = zona("Oficinas", 80.0);
  for (bool esEstimada : {false, true}) {
    SCOPED_TRACE(esEstimada ? "estimated" : "known");
    // Regulation is switched on because the regulated area is read back only then; with it off,
    // the 25.0 would come back as 0.0 and the comparison would fail.
    Kwargs kw = {orm::arg(I::nombre, "Sala"),
                 orm::arg(L::superficie, 100.0),
                 orm::arg(L::iluminanciaMediaHorizontal, 500.0),
                 orm::arg(L::esZonaRepresentacion, true),
                 orm::arg(L::actividad, "Otros"),
                 orm::arg(L::controlDeLaIluminacion, true),
                 orm::arg(L::superficieConControlIluminacion, 25.0)};
    // The single input in which the modes differ: the lamp type from which the power is estimated,
    // or the power itself.
    kw.push_back(esEstimada ? orm::arg(E::tipoLampara, "LED") : orm::arg(C::potenciaInstalada, 1000.0));
    Iluminacion* r = esEstimada ? estimada(kw) : conocida(kw);
    r->set(I::zona, z);
    const Value fila = orm::as<Instalacion>(r)->exportarAAplicacionTarvo();
    // The record that reads the row starts with nothing but its project, so whatever it holds
    // afterwards came from the row. It must be of the same mode as the one written, since position
    // 9 is read according to the mode.
    Iluminacion* leida = esEstimada ? estimada({}) : conocida({});
    leida->importarDeTarvo(fila);
    // The fields are compared through plain handles and generic values because their types differ:
    // text, numbers and flags. The cast in the last entry gives both branches of the conditional
    // one common pointer type.
    for (const orm::Handle* h : std::vector<const orm::Handle*>{
             &I::nombre, &L::superficie, &L::iluminanciaMediaHorizontal, &L::esZonaRepresentacion, &L::actividad,
             &L::controlDeLaIluminacion, &L::superficieConControlIluminacion,
             esEstimada ? static_cast<const orm::Handle*>(&E::tipoLampara) : &C::potenciaInstalada})
      EXPECT_EQ(leida->value(*h), r->value(*h)) << h->name();
    // Compares the records themselves, not their names: the import links to the project's existing
    // zone and does not create another with the same name.
    EXPECT_EQ(leida->parent(I::zona), r->parent(I::zona));
    // The import also keeps the row it was given, which is what a later call without argument
    // reads.
    EXPECT_EQ(leida->value(I::datosOriginalTarvo), fila);
  }
}

TEST_F(IluminacionTest, RowReadingOfRegulationZoneAndStoredRow) {
  // Builds a complete row of the estimated mode in which only the regulation pair (position 10)
  // and the zone name (position 11) vary. The remaining positions are fixed, so the assertions on
  // lamp, illuminance and area are the same for every case.
  auto fila = [](Value regulacion, const char* zona) {
    return Value::makeList({Value("Sala"), Value("iluminacion"), Value(1.0), Value(1.0), Value::bytes(""),
                            Value("100.0"), Value(false), Value("Otros"), Value("Estimado"),
                            Value::makeList({Value("LED"), Value("300.0")}), std::move(regulacion), Value(zona)});
  };
  // Only the zone's presence in the project matters, so the pointer is not kept; the rows refer to
  // it by name.
  zona("Oficinas", 80.0);
  struct Row {
    const char* caso;
    Value regulacion;
    const char* zona;
    double regulada;
    bool conZona;
  };
  for (const Row& row : {
           Row{"not regulated: the regulated area is not read", Value::makeList({Value(false), Value("25.0")}),
               "Oficinas", 0.0, true},
           Row{"regulated", Value::makeList({Value(true), Value("25.0")}), "Oficinas", 25.0, true},
           Row{"a zone the project lacks", Value::makeList({Value(false), Value("0.0")}), "Edificio Objeto", 0.0,
               false},
       }) {
    SCOPED_TRACE(row.caso);
    // the row given at construction is the one read when none is passed
    auto* r = orm::make<IluminacionEstimada>({orm::arg(I::datosOriginalTarvo, fila(row.regulacion, row.zona))});
    // The project has to be set before the import, because that is where the zone name is looked
    // up. A name with no match, such as "Edificio Objeto", leaves the record without zone and
    // raises no error.
    r->set(I::proyecto, proyecto);
    r->importarDeTarvo();
    EXPECT_EQ(r->get(L::superficieConControlIluminacion), row.regulada);
    EXPECT_EQ(r->parent(I::zona) != nullptr, row.conZona);
    EXPECT_EQ(r->get(E::tipoLampara), "LED");
    EXPECT_EQ(r->get(L::iluminanciaMediaHorizontal), 300.0);
    EXPECT_EQ(r->get(L::superficie), 100.0);
  }
  // Positions are counted from 0 in the message: a row of one value has only position 0, the name.
  // The lit area at 5 is the first one reported, although 1 to 4 are absent too.
  auto* corta = orm::make<IluminacionConocida>();
  expectError<core::FileError>(
      [&] { corta->importarDeTarvo(Value::makeList({Value("Sala")})); },
      "La fila de iluminación del proyecto de Tarvo tiene 1 posiciones y le falta la 5 («Superficie iluminada [m²]»)");
}

// --- checks ---

TEST_F(IluminacionTest, RegulationAndActivityChecks) {
  // Each row looks at one field, named by campo; an empty list of expected messages means that the
  // field passes.
  struct Row {
    const char* caso;
    const char* programa;
    Kwargs kw;
    const orm::Handle* campo;
    orm::Messages esperado;
  };
  const std::string noGran = "No puede haber control de la iluminación por no ser un gran terciario";
  // The upper limit of the regulated area is the record's own lit area, hence the 100.0 in the
  // message. The limit and the obligation to fill the field in apply only while regulation is on:
  // without it even -5.0 is accepted.
  for (const Row& row : {
           Row{"regulated in a small tertiary building",
               "Pequeño Terciario",
               {orm::arg(L::controlDeLaIluminacion, true)},
               &L::controlDeLaIluminacion,
               {noGran}},
           Row{"regulated in dwellings",
               "Residencial",
               {orm::arg(L::controlDeLaIluminacion, true)},
               &L::controlDeLaIluminacion,
               {noGran}},
           Row{"not regulated in dwellings",
               "Residencial",
               {orm::arg(L::controlDeLaIluminacion, false)},
               &L::controlDeLaIluminacion,
               {}},
           Row{"regulated in a large tertiary building",
               "Gran Terciario",
               {orm::arg(L::controlDeLaIluminacion, true)},
               &L::controlDeLaIluminacion,
               {}},
           Row{"regulated area above the lit area",
               "Gran Terciario",
               {orm::arg(L::controlDeLaIluminacion, true), orm::arg(L::superficie, 100.0),
                orm::arg(L::superficieConControlIluminacion, 120.0)},
               &L::superficieConControlIluminacion,
               {"El valor debe ser inferior o igual a 100.0"}},
           Row{"regulated area missing",
               "Gran Terciario",
               {orm::arg(L::controlDeLaIluminacion, true), orm::arg(L::superficie, 100.0),
                orm::arg(L::superficieConControlIluminacion, Value())},
               &L::superficieConControlIluminacion,
               {"El campo es obligatorio"}},
           Row{"not regulated: any regulated area",
               "Gran Terciario",
               {orm::arg(L::superficie, 100.0), orm::arg(L::superficieConControlIluminacion, -5.0)},
               &L::superficieConControlIluminacion,
               {}},
           Row{"representation zone, an activity only the general table has",
               "Gran Terciario",
               {orm::arg(L::esZonaRepresentacion, true), orm::arg(L::actividad, "Salas de diagnóstico")},
               &L::actividad,
               {"El campo no es válido"}},
           Row{"ordinary zone, the same activity",
               "Gran Terciario",
               {orm::arg(L::esZonaRepresentacion, false), orm::arg(L::actividad, "Salas de diagnóstico")},
               &L::actividad,
               {}},
           Row{"no activity", "Gran Terciario", {}, &L::actividad, {"El campo es obligatorio"}},
       }) {
    SCOPED_TRACE(row.caso);
    // The programme belongs to the project that all rows share, so it is set anew in each row
    // before the check reads it.
    proyecto->set(Proyecto::programa, row.programa);
    Iluminacion* r = conocida(row.kw);
    // Asks for the messages of a single field, so the other required values that these records
    // lack do not appear in the result.
    EXPECT_EQ(r->getErroresDelDescriptor(row.campo->name()), row.esperado);
  }
  // the options a check sets hold for that check only: a representation zone's check leaves the
  // general table to the next record
  Iluminacion* rep =
      conocida({orm::arg(L::esZonaRepresentacion, true), orm::arg(L::actividad, "Salas de diagnóstico")});
  // The messages are dropped; the check is run for its effect on the activity options. It has to
  // run before the check of the general record, or the test would not show that nothing is carried
  // over.
  rep->getErroresDelDescriptor(L::actividad.name());
  Iluminacion* general = conocida({orm::arg(L::actividad, "Salas de diagnóstico")});
  EXPECT_THAT(general->getErroresDelDescriptor(L::actividad.name()), IsEmpty());
}

// --- primary air ---

using A = AirePrimario;

TEST_F(IluminacionTest, PrimaryAirEquivalentFlow) {
  struct Row {
    const char* caso;
    Kwargs kw;
    double equivalente;
  };
  // The equivalent flow is the flow times (1 − efficiency / 100) when there is recovery, and the
  // flow itself when there is none. The two ends are covered as well: 0 % leaves 1000 and 100 %
  // gives exactly 0.
  for (const Row& row : {
           Row{"recovery of 75 %: 1000 × 0.25",
               {orm::arg(A::caudal, 1000.0), orm::arg(A::tieneRecuperadorDeCalor, true),
                orm::arg(A::rendEstRecuperador, 75.0)},
               250.0},
           Row{"no recovery, whatever the efficiency",
               {orm::arg(A::caudal, 1000.0), orm::arg(A::tieneRecuperadorDeCalor, false),
                orm::arg(A::rendEstRecuperador, 75.0)},
               1000.0},
           Row{"recovery of 0 %",
               {orm::arg(A::caudal, 1000.0), orm::arg(A::tieneRecuperadorDeCalor, true),
                orm::arg(A::rendEstRecuperador, 0.0)},
               1000.0},
           Row{"recovery of 100 %",
               {orm::arg(A::caudal, 1000.0), orm::arg(A::tieneRecuperadorDeCalor, true),
                orm::arg(A::rendEstRecuperador, 100.0)},
               0.0},
       }) {
    SCOPED_TRACE(row.caso);
    EXPECT_THAT(orm::make<AirePrimario>(row.kw)->get(A::caudalEquivalente), DoubleEq(row.equivalente));
  }
  // With recovery switched on the efficiency becomes necessary: its absence is an error and does
  // not count as 0 %, which would have given the full flow.
  auto* sinRendimiento =
      orm::make<AirePrimario>({orm::arg(A::caudal, 1000.0), orm::arg(A::tieneRecuperadorDeCalor, true)});
  expectError<core::UserDataError>([&] { sinRendimiento->get(A::caudalEquivalente); },
                                   "Falta el dato «Rendimiento estacional Recuperador (%)»");
  auto* sinCaudal = orm::make<AirePrimario>();
  expectError<core::UserDataError>([&] { sinCaudal->get(A::caudalEquivalente); },
                                   "Falta el dato «Caudal ventilación (m3/h)»");
}

TEST_F(IluminacionTest, PrimaryAirRecoveryCheck) {
  struct Row {
    const char* caso;
    bool recuperador;
    Value rendimiento;
    orm::Messages esperado;
  };
  // The efficiency is required and limited to 100, with 100 itself allowed, only while the
  // recovery flag is on. Without recovery the same 120 passes.
  for (const Row& row : {
           Row{"with recovery, none given", true, Value(), {"El campo es obligatorio"}},
           Row{"with recovery, above 100", true, Value(120.0), {"El valor debe ser inferior o igual a 100.0"}},
           Row{"with recovery, 100", true, Value(100.0), {}},
           Row{"without recovery, above 100", false, Value(120.0), {}},
       }) {
    SCOPED_TRACE(row.caso);
    auto* r = orm::make<AirePrimario>(
        {orm::arg(A::tieneRecuperadorDeCalor, row.recuperador), orm::arg(A::rendEstRecuperador, row.rendimiento)});
    EXPECT_EQ(r->getErroresDelDescriptor(A::rendEstRecuperador.name()), row.esperado);
  }
}

TEST_F(IluminacionTest, PrimaryAirRowBothWays) {
  Model* z = zona("Planta baja", 50.0);
  // The last two members are what the row must hold in positions 4 and 5, counted from 0: the
  // efficiency as text, or the integer 0 without recovery, and then the zone's name or the
  // building's.
  struct Row {
    const char* caso;
    bool recuperador;
    bool conZona;
    Value posicion4, posicion5;
  };
  for (const Row& row : {
           Row{"with recovery, in a zone", true, true, Value("60.0"), Value("Planta baja")},
           Row{"without recovery", false, true, Value(std::int64_t{0}), Value("Planta baja")},
           Row{"without zone", true, false, Value("60.0"), Value("Edificio Objeto")},
       }) {
    SCOPED_TRACE(row.caso);
    // The efficiency of 60 is given in every case, also without recovery. The integer 0 expected
    // there shows that the export decides by the flag and not by whether a value is present.
    auto* r = orm::make<AirePrimario>({orm::arg(I::nombre, "UTA-1"), orm::arg(A::caudal, 1500.0),
                                       orm::arg(A::tieneRecuperadorDeCalor, row.recuperador),
                                       orm::arg(A::rendEstRecuperador, 60.0)});
    r->set(I::proyecto, proyecto);
    if (row.conZona) r->set(I::zona, z);
    const Value fila = orm::as<Instalacion>(r)->exportarAAplicacionTarvo();
    EXPECT_THAT(fila.items(), ElementsAre(Value("UTA-1"), Value("ventilacion"), Value("1500.0"), Value(row.recuperador),
                                          row.posicion4, row.posicion5));
    // A new record receives the row, with only the project set so that the zone can be looked up.
    auto* leido = orm::make<AirePrimario>();
    leido->set(I::proyecto, proyecto);
    leido->importarDeTarvo(fila);
    EXPECT_EQ(leido->value(I::nombre), Value("UTA-1"));
    EXPECT_EQ(leido->get(A::caudal), 1500.0);
    EXPECT_EQ(leido->get(A::tieneRecuperadorDeCalor), row.recuperador);
    // without recovery the efficiency is not read
    EXPECT_EQ(leido->value(A::rendEstRecuperador), row.recuperador ? Value(60.0) : Value());
    EXPECT_EQ(leido->parent(I::zona) != nullptr, row.conZona);
    // without argument the stored row is read again
    leido->set(A::caudal, 1.0);
    // The flow has just been changed to 1.0, so getting 1500.0 back proves that the values come
    // again from the row kept by the previous import.
    leido->importarDeTarvo();
    EXPECT_EQ(leido->get(A::caudal), 1500.0);
  }
  // Four values fill positions 0 to 3. Position 4 is absent as well, but with the recovery flag
  // false the efficiency is not read, so the error names 5, the zone.
  auto* corto = orm::make<AirePrimario>();
  expectError<core::FileError>(
      [&] {
        corto->importarDeTarvo(Value::makeList({Value("UTA"), Value("ventilacion"), Value("1.0"), Value(false)}));
      },
      "La fila de aire primario del proyecto de Tarvo tiene 4 posiciones y le falta la 5 («nombre de la zona»)");
  // This row has all six positions, so its length is accepted; what fails is "12,5", as a decimal
  // comma is not read as a number. That is an error in the data and not in the shape of the file,
  // hence the different error type.
  auto* malo = orm::make<AirePrimario>();
  EXPECT_THROW(malo->importarDeTarvo(Value::makeList({Value("UTA"), Value("ventilacion"), Value("12,5"), Value(false),
                                                      Value(std::int64_t{0}), Value("Edificio Objeto")})),
               core::UserDataError);
}

// --- exchange documents ---

// Each child as "Tag=text", in order.
std::vector<std::string> hijos(const core::xml::Element& e) {
  // An element without text gives "Tag=" with nothing after the sign, which is how the tests tell
  // an empty element from one that was not written at all.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < e.childCount(); ++i) out.push_back(e.child(i).tag() + "=" + e.child(i).text());
  return out;
}

TEST_F(IluminacionTest, DocumentRecordsOfBothModes) {
  Model* z = zona("Oficinas", 80.0);
  Iluminacion* k = conocida({orm::arg(I::nombre, "Sala"), orm::arg(C::potenciaInstalada, 1000.0),
                             orm::arg(L::superficie, 100.0), orm::arg(L::iluminanciaMediaHorizontal, 500.0),
                             orm::arg(L::actividad, "Otros"), orm::arg(L::esZonaRepresentacion, true)});
  k->set(I::zona, z);
  // Area and illuminance are given as 0, not left out: the estimated power is then 0 lux × 0 m²
  // divided by the lamp's efficacy, which is 0.0 W and not an error.
  Iluminacion* e = estimada({orm::arg(E::tipoLampara, "Inducción"), orm::arg(L::superficie, 0.0),
                             orm::arg(L::iluminanciaMediaHorizontal, 0.0)});
  core::xml::Element quenta("TARVO"), gbxml("gbXML");
  // Both exporters append to the parent they are given, so in each document child 0 is the known
  // record and child 1 the estimated one.
  for (Iluminacion* r : {k, e}) {
    exportarIluminacionAXML(quenta, *r);
    exportarIluminacionAGbXML(gbxml, *r);
  }
  ASSERT_EQ(quenta.childCount(), 2u);
  ASSERT_EQ(gbxml.childCount(), 2u);
  const auto& qk = quenta.child(0);
  // The same record carries the same id in both documents, which is what ties its lighting data in
  // one to its power in the other.
  EXPECT_EQ(qk.attribute("id"), gbxml.child(0).attribute("id"));
  EXPECT_EQ(qk.attribute("equipmentType"), "Equipos de iluminación");
  EXPECT_EQ(qk.attribute("calculationType"), "Conocido(ensayado/justificado)");
  // The order of the children is part of what is checked. The activity is written as its
  // counterpart in the document, "Others" for "Otros", and flags are written as "True" or "False".
  EXPECT_THAT(hijos(qk), ElementsAre("Zone=Oficinas", "LightingCoverage=100.0", "RepresentationZone=True",
                                     "Activity=Others", "HorizontalAverageIlluminance=500.0", "Name=Sala"));
  // the gbXML lighting system holds no name nor equipment type: its schema has no place for them
  EXPECT_THAT(hijos(gbxml.child(0)), ElementsAre("InputWatts=1000.0"));
  EXPECT_FALSE(gbxml.child(0).attribute("equipmentType").has_value());
  // no zone, no activity, no name: elements without text; an area and illuminance of 0 are written,
  // for the estimated power read back is worked out from both
  EXPECT_EQ(quenta.child(1).attribute("calculationType"), "Estimado");
  EXPECT_THAT(hijos(quenta.child(1)), ElementsAre("Zone=", "LightingCoverage=0.0", "RepresentationZone=False",
                                                  "Activity=", "HorizontalAverageIlluminance=0.0", "Name="));
  // Child 4 is the illuminance, going by the order checked just above.
  EXPECT_EQ(quenta.child(1).child(4).attribute("unit"), "lux");
  // the estimated power of no area is 0
  EXPECT_THAT(hijos(gbxml.child(1)), ElementsAre("Lamp=induction", "InputWatts=0.0"));

  // An activity with no counterpart in the document cannot be translated, so the export raises an
  // error that names it. Having no activity at all is different: that gives an empty element.
  Iluminacion* mala = conocida({orm::arg(L::actividad, "Cocina de leña")});
  expectError<core::UserDataError>([&] { exportarIluminacionAXML(quenta, *mala); },
                                   "No se puede escribir la actividad «Cocina de leña» en el documento de intercambio");
}

TEST_F(IluminacionTest, PrimaryAirQuentaRecord) {
  Model* z = zona("Planta baja", 50.0);
  // The member hijos holds the expected list and shares its name with the function above; outside
  // the struct the two do not clash, as the member is reached through row.
  struct Row {
    const char* caso;
    Kwargs kw;
    bool conZona;
    std::vector<std::string> hijos;
  };
  for (const Row& row : {
           Row{"with recovery, in a zone",
               {orm::arg(I::nombre, "UTA-1"), orm::arg(A::caudal, 1500.0), orm::arg(A::tieneRecuperadorDeCalor, true),
                orm::arg(A::rendEstRecuperador, 60.0)},
               true,
               {"Zone=Planta baja", "Name=UTA-1", "Airflow=1500.0", "HasHeatRecoveryUnit=True",
                "SeasonalPerformance=60.0"}},
           // the efficiency is written whatever the flag says
           Row{"without recovery, without zone",
               {orm::arg(I::nombre, "UTA-2"), orm::arg(A::caudal, 800.0), orm::arg(A::rendEstRecuperador, 40.0)},
               false,
               {"Zone=", "Name=UTA-2", "Airflow=800.0", "HasHeatRecoveryUnit=False", "SeasonalPerformance=40.0"}},
           Row{"no efficiency",
               {orm::arg(I::nombre, "UTA-3"), orm::arg(A::caudal, 1.0)},
               false,
               {"Zone=", "Name=UTA-3", "Airflow=1.0", "HasHeatRecoveryUnit=False", "SeasonalPerformance="}},
       }) {
    SCOPED_TRACE(row.caso);
    auto* r = orm::make<AirePrimario>(row.kw);
    if (row.conZona) r->set(I::zona, z);
    // A new parent for each row, so the exported element is its only child and can be read at
    // index 0.
    core::xml::Element padre("TARVO");
    exportarAirePrimarioAXML(padre, *r);
    ASSERT_EQ(padre.childCount(), 1u);
    EXPECT_EQ(padre.child(0).tag(), "AirPrimaryEquipment");
    EXPECT_EQ(padre.child(0).attribute("id"), "AirPrimaryEquipment_" + std::to_string(r->id()));
    EXPECT_EQ(padre.child(0).attribute("equipmentType"), "Equipos de aire primario");
    // Lighting records carry a calculation type because they come in two modes; primary air has no
    // such attribute in its element.
    EXPECT_FALSE(padre.child(0).attribute("calculationType").has_value());
    EXPECT_EQ(hijos(padre.child(0)), row.hijos);
  }
}

}  // namespace
}  // namespace modeltest
