// A project's runs joined end to end: the results record built by the host's pipeline after the
// engine ran, each opening's own hourly correction handed to the engine by the tag's column, the
// project's hourly call through the seam keeping one record per rate and nothing else, its monthly
// call split by months, and the calculation the programs install at start.
#include "iso52016/calculo_proyecto.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "error_esperado.hpp"
#include "iso52016/motor_mensual_propio.hpp"
#include "iso52016/provisional/calculo_instalado.hpp"
#include "iso52016/provisional/motores.hpp"
#include "iso52016/reparto.hpp"
#include "iso52016/resultados.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "motor_fake.hpp"
#include "solar_fixture.hpp"
#include "tarvo/standin/persianas.hpp"

namespace iso52016test {
namespace {

using core::Value;

// The host's initial data of a 100 m² home in D3 on the mainland: what the engine project and the
// results pipeline read of it.
Value iniciales(const char* tipoEdificio = "Unifamiliar") {
  auto o = std::make_shared<core::HostObject>("datosIniciales");
  o->set("tipoEdificio", tipoEdificio);
  o->set("altura", 2.5);
  o->set("area", 100.0);
  o->set("inerciaParticionesInteriores", 0.0);
  o->set("zonaHE1", "D3");
  o->set("zonaHE1PeninsularOExtrapeninsular", "D3_peninsular");
  o->set("consumoDiarioACS", 100.0);
  o->set("esExtrapeninsular", false);
  return Value(core::ObjectPtr(o));
}

// The host's global data: 1.5 air changes an hour over the whole height.
const Value& globales() {
  static const Value g = [] {
    auto o = std::make_shared<core::HostObject>("datosEdificioGlobales");
    o->set("renh", 1.5);
    return Value(core::ObjectPtr(o));
  }();
  return g;
}

// The host's pipeline steps in the log, in order.
std::vector<std::string> pasos(const modeltest::HostFalso& host) {
  std::vector<std::string> out;
  for (const std::string& c : host.calls())
    if (c.starts_with("datosEdificioResultados")) out.push_back(c);
  return out;
}

double cifra(const Value& registro, const char* nombre) { return registro.object().get(nombre).asReal(); }

using UnionTest = SolarTest;

TEST_F(UnionTest, TheHourlyRunHandsTheRecordThePipelineBuiltAfterTheEngine) {
  iso52016::DatosProyectoISO52016 datos;
  datos.tipoEdificio = "Unifamiliar";
  datos.area = 100.0;
  datos.altura = 2.5;
  iso52016::ProyectoISO52016 motor(datos);
  FabricaFake fabrica;  // heating 40.0, cooling -12.5
  std::size_t pasosAlCalcular = 99;
  fabrica.registro.alCalcular = [&] { pasosAlCalcular = pasos(*host).size(); };
  iso52016::BaseResultadosTarvo base;
  host->clearCalls();

  const auto r = iso52016::generaResultadoHorario(motor, fabrica, {}, base, iniciales());
  EXPECT_EQ(pasosAlCalcular, 0u) << "the pipeline ran before the engine";
  const std::vector<std::string> hechos = pasos(*host);
  ASSERT_FALSE(hechos.empty());
  EXPECT_EQ(hechos.front(), "datosEdificioResultados ventana");
  EXPECT_EQ(hechos.back(), "datosEdificioResultados.comprobacionConsumoEnergiaElectricaGenerada");
  EXPECT_EQ(cifra(r.registro, "ddaBrutaCal"), 40.0);
  EXPECT_EQ(cifra(r.registro, "ddaBrutaRef"), 12.5);
  // The record is the results record of the run's demands, cooling positive; swapped, it differs.
  const iso52016::DatosEdificioResultadosISO52016 esperado(iniciales(), Value(), 40.0, 12.5);
  const iso52016::DatosEdificioResultadosISO52016 cambiado(iniciales(), Value(), 12.5, 40.0);
  EXPECT_GT(esperado.enPrim(), 0.0);
  EXPECT_EQ(cifra(r.registro, "enPrim"), esperado.enPrim());
  EXPECT_EQ(cifra(r.registro, "enPrimNoRen"), esperado.enPrimNoRen());
  EXPECT_NE(cifra(r.registro, "enPrim"), cambiado.enPrim());
}

TEST_F(UnionTest, AFailingPipelineStepReachesTheCallerAndKeepsNoEngine) {
  iso52016::DatosProyectoISO52016 datos;
  datos.tipoEdificio = "Unifamiliar";
  datos.area = 100.0;
  iso52016::ProyectoISO52016 motor(datos);
  FabricaFake fabrica;
  iso52016::BaseResultadosTarvo base;
  for (const char* paso : {"datosEdificioResultados", "datosEdificioResultados.calculoDdasNetas",
                           "datosEdificioResultados.calculoResultadosGlobalesEdificio"}) {
    SCOPED_TRACE(paso);
    host->clearFailures();
    host->failOn(paso, std::string("falla ") + paso);
    try {
      iso52016::generaResultadoHorario(motor, fabrica, {}, base, iniciales());
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("falla ") + paso);
    }
    EXPECT_EQ(fabrica.registro.vivos, 0);
  }
}

// Rows of a small climate table: the month and the radiation on two tags, the rest 0.
iso52016::FilaClima fila(int mes, std::string_view tag, double w, std::string_view otroTag = "NORTE",
                         double otro = 0.0) {
  iso52016::FilaClima f;
  f.mes = mes;
  f.temperaturaExterior = 5.0;
  f.radiacion[*iso52016::columnaRadiacion(otroTag)] = otro;
  f.radiacion[*iso52016::columnaRadiacion(tag)] = w;
  return f;
}

TEST_F(UnionTest, TheOpeningsCorrectionReadsTheMonthAndItsOwnTagsRadiation) {
  const double g = 0.6;
  const double gS = tarvo::standin::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(2.5, "blanco");
  // A building of another use lowers shutters in any month; a home, in summer only.
  const iso52016::TablaClima tabla{
      fila(1, "SUR", 300.0),                 // 0: south at the threshold
      fila(1, "SUR", 299.9, "NORTE", 1000),  // 1: under it on the south, far above on the north
      fila(7, "TECHO", 500.0),               // 2: July, only the roof lit
      fila(8, "SUR", 800.0, "TECHO", 0.0),   // 3: August, the south lit
  };
  struct Caso {
    const char* que;
    const char* tipoEdificio;
    bool lucernario;
    std::vector<double> corrector;  // per row, times the modifier of the row's hour
  };
  const double r = gS / g;
  const Caso casos[] = {
      {"south window, another use", "Local", false, {r, 1.0, 1.0, r}},
      {"south window, a home", "Unifamiliar", false, {1.0, 1.0, 0.7, 0.7 * r}},
      {"roof light, another use", "Local", true, {1.0, 1.0, r, 1.0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const iso52016::HuecoISO52016& h =
        copia(ventana(c.lucernario ? cubierta : fachada, c.lucernario ? "L" : "V", 2.0, g), c.tipoEdificio, 300.0);
    const std::vector<double> m = h.modificadorGPorAnguloDeIndicidencia();
    const std::vector<double> corr = iso52016::correccionHorariaDelHueco(h, tabla);
    ASSERT_EQ(corr.size(), tabla.size());
    for (std::size_t i = 0; i < tabla.size(); ++i) EXPECT_DOUBLE_EQ(corr[i], m[i] * c.corrector[i]) << "row " << i;
  }
}

// The seam's hourly run on a rated project with one south window, the calculation set for the test.
class UnionSeamTest : public SolarTest {
 protected:
  void SetUp() override {
    SolarTest::SetUp();
    ventanaSur = ventana(fachada, "V", 2.0);
    auto edificio = std::make_shared<core::HostObject>("datosEdificio");
    edificio->set("datosIniciales", iniciales());
    edificio->set("datosGlobales", globales());
    p->tarvo().set(model::Tarvo::datosEdificio, Value(core::ObjectPtr(edificio)));
    anterior = model::setCalculoIso52016(&calculo);
  }
  void TearDown() override {
    model::setCalculoIso52016(anterior);
    SolarTest::TearDown();
  }
  model::Hueco* ventanaSur = nullptr;
  FabricaFake fabrica;
  iso52016::BaseResultadosTarvo base;
  MotorMensualFake mensual;
  iso52016::CalculoIso52016Proyecto calculo{fabrica, base, mensual};
  model::CalculoIso52016* anterior = nullptr;
};

TEST_F(UnionSeamTest, TheProjectsHourlyCallRunsTheEngineProjectOncePerRate) {
  const Value primero = p->calculoISO52016Horario(Value("barra"), 0.5);
  EXPECT_EQ(fabrica.registro.vivos, 0) << "the engine outlived the run";
  EXPECT_EQ(fabrica.registro.argumentos.tasaVentilacion, 0.5);
  EXPECT_EQ(fabrica.registro.argumentos.clima, "D3_peninsular");
  EXPECT_EQ(fabrica.registro.argumentos.A_use, 100.0);
  EXPECT_EQ(cifra(primero, "ddaBrutaRef"), 12.5);
  const iso52016::DatosEdificioResultadosISO52016 esperado(iniciales(), globales(), 40.0, 12.5);
  EXPECT_EQ(cifra(primero, "enPrim"), esperado.enPrim());

  // The window's entry is its own correction over the engine's table, not a row of 1.0.
  const iso52016::EntradasMotorHorario& e = fabrica.registro.entradasAlCalcular;
  ASSERT_EQ(e.elementos.Name_eli.back(), "V");
  iso52016::TablaClima tabla(fabrica.pasos);
  for (std::size_t i = 0; i < tabla.size(); ++i) tabla[i].mes = static_cast<int>(i % 12) + 1;
  const std::vector<double> esperada = iso52016::correccionHorariaDelHueco(copia(ventanaSur, "Unifamiliar"), tabla);
  EXPECT_EQ(e.modificacionTauSol.back(), esperada);
  EXPECT_NE(e.modificacionTauSol.back(), std::vector<double>(fabrica.pasos, 1.0));

  // The same rate answers from the record kept; another one runs again.
  EXPECT_EQ(p->calculoISO52016Horario(Value(), 0.5), primero);
  EXPECT_EQ(std::count(fabrica.registro.llamadas.begin(), fabrica.registro.llamadas.end(), "crea"), 1);
  p->calculoISO52016Horario(Value(), 0.7);
  EXPECT_EQ(std::count(fabrica.registro.llamadas.begin(), fabrica.registro.llamadas.end(), "crea"), 2);
}

TEST_F(UnionSeamTest, AFailedRunKeepsNoRecordAndTheNextCallRunsAgain) {
  host->failOn("datosEdificioResultados.calculoContribuciones", "falla la cadena");
  EXPECT_THROW(p->calculoISO52016Horario(Value(), std::nullopt), core::InternalError);
  EXPECT_TRUE(p->value(model::Proyecto::resultadoIso52016Horario).isNull());
  EXPECT_EQ(fabrica.registro.vivos, 0);
  host->clearFailures();
  const Value r = p->calculoISO52016Horario(Value(), std::nullopt);
  EXPECT_EQ(p->value(model::Proyecto::resultadoIso52016Horario), r);
  // No rate given: the host's air changes over the height.
  EXPECT_DOUBLE_EQ(fabrica.registro.argumentos.tasaVentilacion, 1.5 / 2.5);
  EXPECT_EQ(std::count(fabrica.registro.llamadas.begin(), fabrica.registro.llamadas.end(), "crea"), 2);
}

TEST_F(UnionSeamTest, TheProjectsMonthlyCallSplitsTheMonthlyEnginesMonthsAndKeepsNothing) {
  // Every month 1.0 of heating and -1.0 of cooling: a home counts nine months and four.
  mensual.resultado.repartoMensualDdaCal.fill(1.0);
  mensual.resultado.repartoMensualDdaRef.fill(-1.0);
  const Value r = p->calculoISO52016();
  EXPECT_NE(mensual.visto, nullptr) << "the monthly engine did not run";
  EXPECT_EQ(cifra(r, "ddaBrutaCal"), 9.0);
  EXPECT_EQ(cifra(r, "ddaBrutaRef"), 4.0);
  const iso52016::DatosEdificioResultadosISO52016 esperado(iniciales(), globales(), 9.0, 4.0);
  EXPECT_EQ(cifra(r, "enPrim"), esperado.enPrim());
  EXPECT_EQ(cifra(r, "enPrimNoRen"), esperado.enPrimNoRen());
  EXPECT_EQ(std::count(fabrica.registro.llamadas.begin(), fabrica.registro.llamadas.end(), "crea"), 0);
  // Each call runs again and nothing is kept on the project.
  mensual.resultado.repartoMensualDdaCal.fill(2.0);
  EXPECT_EQ(cifra(p->calculoISO52016(), "ddaBrutaCal"), 18.0);
  EXPECT_TRUE(p->value(model::Proyecto::resultadoIso52016Horario).isNull());
}

TEST_F(UnionSeamTest, AFailingMonthlyEngineReachesTheCaller) {
  struct MotorMensualQueFalla : iso52016::MotorMensual {
    iso52016::ResultadoMensual calculaDemandasISO52016(const iso52016::ProyectoISO52016&) override {
      throw core::UserDataError("falla el motor mensual");
    }
  } falla;
  iso52016::CalculoIso52016Proyecto conFallo{fabrica, base, falla};
  model::setCalculoIso52016(&conFallo);
  host->clearCalls();
  EXPECT_TRUE(modeltest::fallaCon([&] { p->calculoISO52016(); }, core::ErrorKind::UserData, "falla el motor mensual"));
  EXPECT_TRUE(pasos(*host).empty()) << "the results pipeline ran on no demands";
}

// What the library's start-up installed before `main` (nothing in this program installs a
// calculation before this test's last lines): the seam on the engine project, the monthly run on
// our monthly engine over the bundled climates, the hourly run on the hourly stand-in, both records
// from the host's results pipeline; the same figures as those parts put together by hand.
TEST_F(UnionSeamTest, TheStartUpInstalledOurMonthlyEngineAndTheHourlyStandIn) {
  ASSERT_NE(anterior, nullptr) << "no calculation was installed at start";
  EXPECT_NE(dynamic_cast<iso52016::CalculoIso52016Proyecto*>(anterior), nullptr);
  model::setCalculoIso52016(anterior);

  const auto motor = iso52016::ProyectoISO52016::desdeProyecto(*p, iniciales(), globales());
  iso52016::MotorMensualPropio propio(iso52016::climasProvisionales());
  iso52016::FabricaMotorHorarioProvisional provisional;
  const Value mensualEsperado = iso52016::generaResultado(*motor, propio, base, iniciales()).registro;
  const Value horarioEsperado =
      iso52016::generaResultadoHorario(*motor, provisional, iso52016::correccionHorariaDelHueco, base, iniciales())
          .registro;
  ASSERT_GT(cifra(mensualEsperado, "ddaBrutaCal"), 0.0);
  ASSERT_GT(cifra(horarioEsperado, "ddaBrutaCal"), 0.0);
  ASSERT_NE(cifra(mensualEsperado, "ddaBrutaCal"), cifra(horarioEsperado, "ddaBrutaCal"));

  const Value mensualDado = p->calculoISO52016();
  const Value horarioDado = p->calculoISO52016Horario();
  for (const char* nombre : {"ddaBrutaCal", "ddaBrutaRef", "enPrim", "enPrimNoRen"}) {
    SCOPED_TRACE(nombre);
    EXPECT_EQ(cifra(mensualDado, nombre), cifra(mensualEsperado, nombre));
    EXPECT_EQ(cifra(horarioDado, nombre), cifra(horarioEsperado, nombre));
  }

  // Installed again over another one, it is the same calculation.
  model::setCalculoIso52016(&calculo);
  EXPECT_EQ(&iso52016::instalaCalculoIso52016(), anterior);
  EXPECT_EQ(&model::calculoIso52016(), anterior);
}

}  // namespace
}  // namespace iso52016test
