// The results record of a run: the host's pipeline in order on the engine's demands, the figures a
// small building gives by hand, and a failing step reaching the caller.
#include "iso52016/resultados.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/calificacion.hpp"
#include "tarvo/standin/muestra.hpp"

namespace iso52016test {
namespace {

using core::Value;
using iso52016::DatosEdificioResultadosISO52016;

// Returned as a shared pointer, so a test can keep the object and set further attributes on it
// between one record and the next.
core::ObjectPtr objeto(const char* clase, std::initializer_list<std::pair<const char*, Value>> attrs) {
  auto o = std::make_shared<core::HostObject>(clase);
  for (const auto& [n, v] : attrs) o->set(n, v);
  return o;
}

// 100 m² in D3 on the mainland using 100 l of hot water a day, no generators of its own.
core::ObjectPtr edificio() {
  // The 100 m² make figures per area easy to check: a contribution of 1000 has to show up as 10 in
  // the record.
  return objeto("datosIniciales", {{"area", 100.0},
                                   {"zonaHE1PeninsularOExtrapeninsular", "D3_peninsular"},
                                   {"consumoDiarioACS", 100.0},
                                   {"esExtrapeninsular", false}});
}

// The host's own calls, its pipeline's steps among them, leaving out the conversion factors.
std::vector<std::string> pasos(const modeltest::HostFalso& host) {
  // Keeps the order of the host's log. The prefix test lets through the constructor, logged with
  // or without "ventana" after its name, as well as the methods logged after a dot;
  // calculoDdaBrutaACS has to match whole.
  std::vector<std::string> out;
  for (const std::string& c : host.calls())
    if (c.starts_with("datosEdificioResultados") || c == "calculoDdaBrutaACS") out.push_back(c);
  return out;
}

// The host pointer is borrowed from the installed fake. Tests use it to script results or failures
// before a record is built and to read the log afterwards.
class ResultadosTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    host = &instalarHostFalso();
  }
  modeltest::HostFalso* host = nullptr;
};

// The record runs the whole pipeline in its constructor, so building one and reading the host's
// log is enough to check the order.
TEST_F(ResultadosTest, EveryStepRunsOnceInOrderAndEmptyListsSkipTheirs) {
  auto datos = edificio();
  // One system object serves all four lists, since the test looks at which steps run and not at
  // their figures.
  const Value sistema(objeto("sistema", {{"potencia", 1.0}, {"horasFuncionamiento", 1000.0}}));
  struct Caso {
    const char* que;
    bool sistemas;
    std::vector<std::string> esperados;
  };
  // These six steps run whatever equipment there is. Net demands come before the partial results,
  // which are taken for hot water, heating and cooling in that order.
  const std::vector<std::string> inicio{"datosEdificioResultados ventana", "calculoDdaBrutaACS",
                                        "datosEdificioResultados.calculoDdasNetas",
                                        "datosEdificioResultados.calculoResultadosParcialesEdificio ACS",
                                        "datosEdificioResultados.calculoResultadosParcialesEdificio Cal",
                                        "datosEdificioResultados.calculoResultadosParcialesEdificio Ref"};
  const std::vector<std::string> fin{"datosEdificioResultados.calculoContribuciones",
                                     "datosEdificioResultados.calculoResultadosGlobalesEdificio",
                                     "datosEdificioResultados.comprobacionConsumoEnergiaElectricaGenerada"};
  // The pass without systems has to come first: both passes share datos, and the lists set in the
  // second one stay on it.
  for (const bool sistemas : {false, true}) {
    SCOPED_TRACE(sistemas ? "with lighting and every kind of large equipment" : "without");
    if (sistemas)
      for (const char* lista : {"sistemasIluminacion", "sistemasVentiladores", "sistemasBombas",
                                "sistemasTorresRefrigeracion"})
        datos->set(lista, Value::makeList({sistema}));
    // Without this the second pass would also see the steps logged by the first.
    host->clearCalls();
    DatosEdificioResultadosISO52016(Value(datos), Value(), 50.0, 10.0);
    std::vector<std::string> esperados = inicio;
    if (sistemas)
      for (const char* s : {"Ilum", "Ventiladores", "Bombas", "TorresRef"}) {
        // Lighting has a calculation step of its own, while fans, pumps and cooling towers share
        // calculoEquiposGT and differ in the label passed to it.
        esperados.push_back(std::string(s) == "Ilum" ? "datosEdificioResultados.calculoIluminacion Ilum"
                                                     : std::string("datosEdificioResultados.calculoEquiposGT ") + s);
        // Each kind's partial result follows its own calculation directly, before the next kind
        // starts. Four kinds add eight steps, so the log grows from 9 entries to 17.
        esperados.push_back(std::string("datosEdificioResultados.calculoResultadosParcialesEdificio ") + s);
      }
    esperados.insert(esperados.end(), fin.begin(), fin.end());
    // Compares length and order too, so a step that is missing, repeated or moved fails the test.
    EXPECT_THAT(pasos(*host), ::testing::ElementsAreArray(esperados));
  }
}

// By hand: hot water 100 l × 365 × 4.18/3600 × (60 − 12) / 100 m²; heating by the reference gas
// boiler at 92 %, cooling by the reference electric machine at 260 %, on the official factors.
TEST_F(ResultadosTest, TheFiguresOfASmallBuildingByHand) {
  // The last two arguments are the gross heating and cooling demands, 50 and 10 per m².
  const DatosEdificioResultadosISO52016 r(Value(edificio()), Value(), 50.0, 10.0);
  // Comes to about 20.34 per m²; the 48 is the rise from 12 to 60 °C.
  const double acs = 100.0 * 365.0 * 4.18 / 3600.0 * 48.0 / 100.0;
  const auto gas = tarvo::standin::factoresDePaso("Gas Natural", false);
  const auto elec = tarvo::standin::factoresDePaso("Electricidad", false);
  // Demand divided by efficiency gives the final energy: about 54.35 of gas and 3.85 of
  // electricity.
  const double cal = 50.0 / 0.92, ref = 10.0 / 2.6;
  // Exact comparison, because the demands must be held as handed in, with no arithmetic on them.
  EXPECT_EQ(r.ddaBrutaCal(), 50.0);
  EXPECT_EQ(r.ddaBrutaRef(), 10.0);
  EXPECT_NEAR(r.base().get("ddaBrutaACS").asReal(), acs, 1e-12);
  // With no contributions set on the building, the net heating demand equals the gross one.
  EXPECT_NEAR(r.base().get("ddaNetaCal").asReal(), 50.0, 1e-12);
  // The expected total has a heating and a cooling term only; the hot water demand checked above
  // adds nothing to it in this building.
  EXPECT_NEAR(r.enPrim(), cal * gas.total + ref * elec.total, 1e-9);
  EXPECT_NEAR(r.enPrimNoRen(), cal * gas.noRenovable + ref * elec.noRenovable, 1e-9);
  // The renewable share of each carrier is its total factor less its non-renewable one.
  EXPECT_NEAR(r.enPrimRen(), cal * (gas.total - gas.noRenovable) + ref * (elec.total - elec.noRenovable), 1e-9);
  // The project's calls read the figures off the pipeline object.
  EXPECT_EQ(r.valor().object().get("enPrim").asReal(), r.enPrim());
}

// The building's own boiler covers it all: no reference generator.
TEST_F(ResultadosTest, TheBuildingsOwnGeneratorsServeItsDemand) {
  auto datos = edificio();
  // The efficiency is a percentage, so 90.0 divides the demand by 0.9. The coverage of 100 m²
  // equals the building's area, which leaves no part of the demand to a reference generator.
  const Value caldera(objeto("equipo", {{"nombre", "Caldera"},
                                        {"tipo", "caldera"},
                                        {"rendimiento", 90.0},
                                        {"combustible", "Gasóleo-C"},
                                        {"coberturaM2", 100.0}}));
  datos->set("calefaccion", Value(objeto("grupo", {{"listado", Value::makeList({caldera})}, {"coberturaM2", 100.0}})));
  // With a cooling demand of 0, heating alone makes up the total, and both checks below can expect
  // the same figure, 50 / 0.9 times the fuel's factor.
  const DatosEdificioResultadosISO52016 r(Value(datos), Value(), 50.0, 0.0);
  const auto gasoleo = tarvo::standin::factoresDePaso("Gasóleo-C", false);
  EXPECT_NEAR(r.base().get("enPrimCal").asReal(), 50.0 / 0.9 * gasoleo.total, 1e-9);
  EXPECT_NEAR(r.enPrim(), 50.0 / 0.9 * gasoleo.total, 1e-9);
}

TEST_F(ResultadosTest, WithoutDemandsTheRecordHoldsZeroAndStillRunsThePipeline) {
  // The braces matter: with parentheses and just these two arguments, the line would be read as
  // the declaration of a function.
  const DatosEdificioResultadosISO52016 r{Value(edificio()), Value()};
  EXPECT_EQ(r.ddaBrutaCal(), 0.0);
  EXPECT_EQ(r.ddaBrutaRef(), 0.0);
  EXPECT_EQ(r.enPrim(), 0.0);
  // Zero demands must not cut the pipeline short; the global results still have to be worked out
  // by the host.
  EXPECT_THAT(pasos(*host), ::testing::Contains("datosEdificioResultados.calculoResultadosGlobalesEdificio"));
}

// Contributions add their net yield to total and renewable primary energy alike, never to the
// non-renewable; one that cannot be read is reported, not counted as 0.
TEST_F(ResultadosTest, ContributionsRaiseTotalAndRenewableOnly) {
  // The same building and demands without contributions, as the baseline for the differences
  // below.
  const DatosEdificioResultadosISO52016 sin(Value(edificio()), Value(), 50.0, 10.0);
  auto datos = edificio();
  // 1000 of generated electricity over 100 m² gives the 10 expected in the total and in the
  // renewable part.
  const Value contribucion(objeto("contribucion", {{"electricidadGen", 1000.0}}));
  datos->set("contribuciones",
             Value(objeto("ListadoContribucionesEnergeticas", {{"listado", Value::makeList({contribucion})}})));
  const DatosEdificioResultadosISO52016 con(Value(datos), Value(), 50.0, 10.0);
  EXPECT_NEAR(con.enPrim(), sin.enPrim() + 10.0, 1e-9);
  EXPECT_NEAR(con.enPrimRen(), sin.enPrimRen() + 10.0, 1e-9);
  // Exact, unlike the two checks above: the contribution must not enter this sum at all.
  EXPECT_EQ(con.enPrimNoRen(), sin.enPrimNoRen());

  // A text that is no number, put in place of the readable contribution on the same building.
  const Value ilegible(objeto("contribucion", {{"electricidadGen", "mucha"}}));
  datos->set("contribuciones",
             Value(objeto("ListadoContribucionesEnergeticas", {{"listado", Value::makeList({ilegible})}})));
  try {
    DatosEdificioResultadosISO52016(Value(datos), Value(), 50.0, 10.0);
    ADD_FAILURE() << "no error";
  } catch (const core::Error& e) {
    // The contribution comes from the user's project, so the error is of the user data kind and
    // not an internal one.
    EXPECT_EQ(e.kind(), core::ErrorKind::UserData);
    EXPECT_THAT(e.what(), ::testing::StartsWith("No se pueden leer las contribuciones energéticas del edificio:\n- "));
    // The message has to quote the value that could not be read, so that the user can find it.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("mucha"));
  }
}

// No record is made when a step fails: the caller gets the step's error, never figures it left
// stale. With a main window the host's constructor is not tried again without it.
TEST_F(ResultadosTest, AFailingStepReachesTheCallerWithItsMessage) {
  // Names as failOn takes them, without the labels the log adds. The partial results step
  // therefore fails at its first call, the one for hot water.
  const char* const pasosQueFallan[] = {
      "datosEdificioResultados",
      "calculoDdaBrutaACS",
      "datosEdificioResultados.calculoDdasNetas",
      "datosEdificioResultados.calculoResultadosParcialesEdificio",
      "datosEdificioResultados.calculoContribuciones",
      "datosEdificioResultados.calculoResultadosGlobalesEdificio",
      "datosEdificioResultados.comprobacionConsumoEnergiaElectricaGenerada",
  };
  for (const char* paso : pasosQueFallan) {
    SCOPED_TRACE(paso);
    // The failure of the previous round has to go first, or that earlier step would stop the
    // pipeline before the one under test.
    host->clearFailures();
    host->clearCalls();
    host->failOn(paso, std::string("falla ") + paso);
    try {
      DatosEdificioResultadosISO52016(Value(edificio()), Value(), 50.0, 10.0);
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      // Compared whole: the host's message must arrive with nothing put before or after it.
      EXPECT_EQ(std::string(e.what()), std::string("falla ") + paso);
    }
    // The constructor is logged even when it is the step that fails, so the count is one in every
    // round, including the first.
    EXPECT_EQ(std::count(host->calls().begin(), host->calls().end(), "datosEdificioResultados ventana"), 1);
  }
}

TEST_F(ResultadosTest, OutsideTheHostThePipelineIsBuiltWithoutWindow) {
  // Has to come before the record is built, as the constructor decides there how to make the
  // pipeline object.
  host->fueraDelHost();
  const DatosEdificioResultadosISO52016 r(Value(edificio()), Value(), 50.0, 10.0);
  EXPECT_GT(r.enPrim(), 0.0);
  EXPECT_THAT(pasos(*host), ::testing::Contains("datosEdificioResultados sin ventana"));
  // Needed beside the check above, which would also pass if a try with a window had been logged
  // before the one without.
  EXPECT_THAT(pasos(*host), ::testing::Not(::testing::Contains("datosEdificioResultados ventana")));
}

TEST_F(ResultadosTest, AHotWaterDemandOfOtherThanThreeValuesIsAProgramFault) {
  // Too few values, too many, and something that is no sequence at all.
  for (const Value& v : {Value::makeTuple({1.0, 2.0}), Value::makeList({1.0, 2.0, 3.0, 4.0}), Value(5.0)}) {
    SCOPED_TRACE(core::hostText(v));
    host->fijaDdaBrutaACS(v);
    try {
      DatosEdificioResultadosISO52016(Value(edificio()), Value(), 50.0, 10.0);
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      // The value comes from the host's function and not from the user's project, hence an
      // internal error.
      EXPECT_EQ(e.kind(), core::ErrorKind::Internal);
      EXPECT_THAT(e.what(), ::testing::StartsWith("DatosEdificioResultadosISO52016.calculoIndicadoresEnergeticos: "
                                                  "calculoDdaBrutaACS no ha dado tres valores"));
    }
  }
}

// The rating's own data of the sample house feed the record as they are; the global data built
// from them give the rating's outdoor air.
TEST_F(ResultadosTest, TheSampleHousesRatingDataFeedTheRecord) {
  const tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
  auto edificio = tarvo::standin::datosEdificio({.datosGenerales = a.datosGen,
                                                 .datosEnvolvente = a.datosEnvolvente,
                                                 .datosInstalaciones = a.datosInstalaciones,
                                                 .programa = Value::bytes("Residencial"),
                                                 .subgrupos = a.datosEnvolvente.list()[3],
                                                 .datosSombras = a.datosSombras,
                                                 .escala = Value(tarvo::standin::escalaResidencial()),
                                                 .esEdificioExistente = a.esEdificioExistente});
  // The rating runs before its initial and global data are read, and the record is then built from
  // those two objects.
  edificio->calificacion();
  const Value iniciales = edificio->get("datosIniciales");
  const Value globales = edificio->get("datosGlobales");
  const DatosEdificioResultadosISO52016 r(iniciales, globales, 80.0, 5.0);
  EXPECT_GT(r.base().get("ddaBrutaACS").asReal(), 0.0);
  // Strictly greater, so the sample house must have some renewable primary energy.
  EXPECT_GT(r.enPrim(), r.enPrimNoRen());
  // Builds the global data afresh from the same initial data and expects the outdoor air figure
  // the rating holds.
  EXPECT_DOUBLE_EQ(host->datosEdificioGlobales(iniciales).object().get("renh").asReal(),
                   globales.object().get("renh").asReal());
}

TEST_F(ResultadosTest, TheHostsGrossDemandStepsAreNotToBeCalled) {
  // Built completely before the loop, so the errors below can only come from the methods called on
  // it.
  const DatosEdificioResultadosISO52016 r(Value(edificio()), Value(), 50.0, 10.0);
  struct Caso {
    void (DatosEdificioResultadosISO52016::*paso)() const;
    const char* mensaje;
  };
  // Each method is paired with the message that names it, so one method raising another's error
  // shows. The record offers them, but calling them is a fault in the program.
  const Caso casos[] = {
      {&DatosEdificioResultadosISO52016::calculoDdasBrutas, "Se ha llamado al método calculoDdasBrutas"},
      {&DatosEdificioResultadosISO52016::calculoDdasBrutasPorVentilacion,
       "Se ha llamado al método calculoDdasBrutasPorVentilacion"},
      {&DatosEdificioResultadosISO52016::calculoExperimentoFinal, "Se ha llamado al método calculoExperimentoFinal"},
  };
  for (const Caso& c : casos) {
    try {
      (r.*c.paso)();
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), core::ErrorKind::Internal);
      EXPECT_STREQ(e.what(), c.mensaje);
    }
  }
}

}  // namespace
}  // namespace iso52016test
