// A measure set's investment and the host's economic indicators of its measures.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "conjuntos/conjunto_calificado.hpp"
#include "core/diagnostics.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::MedidaMejora;
using model::PreciosEnergia;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using C = model::ConjuntoMedidaMejora;

// The warnings logged meanwhile.
class Avisos {
 public:
  Avisos() : anterior_(core::setDiagnosticHandler([this](const std::string& l) { lineas.push_back(l); })) {}
  ~Avisos() { core::setDiagnosticHandler(anterior_); }
  std::vector<std::string> lineas;

 private:
  core::DiagnosticHandler anterior_;
};

// A project that saves 300 € a year with the set (electricity 30 → 20 kWh/m² at 0.20 €/kWh over
// 150 m²), with a 1.5 % interest rate and a 5 % yearly rise of energy prices.
class AnalisisEconomicoTest : public ConjuntoTest {
 protected:
  void SetUp() override {
    ConjuntoTest::SetUp();
    precios().set(PreciosEnergia::precioElectricidad, 0.2);
    precios().set(PreciosEnergia::tipoInteres, 1.5);
    precios().set(PreciosEnergia::incrementoPrecioEnergia, 5.0);
    calificaProyecto(resultados({}, Value::makeDict({{"Electricidad", 30.0}})));
    calificaGrupo(resultados({}, Value::makeDict({{"Electricidad", 20.0}})));
  }
  MedidaMejora* medida(const char* nombre, Value inversion, Value mantenimiento, Value vida) {
    MedidaMejora* m = orm::make<model::MedidaMejoraAislamiento>();
    m->set(MedidaMejora::nombre, nombre);
    m->set(MedidaMejora::conjunto, conjunto);
    m->set(MedidaMejora::inversion, inversion);
    m->set(MedidaMejora::costeMantenimiento, mantenimiento);
    m->set(MedidaMejora::vidaUtil, vida);
    return m;
  }
  std::vector<std::string> nombres(const std::string& funcion) const {
    std::vector<std::string> out;
    for (const auto& a : host.argumentos(funcion)) out.push_back(a.first);
    return out;
  }
  Value argumento(const std::string& funcion, const std::string& clave) const {
    for (const auto& a : host.argumentos(funcion))
      if (a.first == clave) return a.second;
    return Value("(no está)");
  }
};

TEST_F(AnalisisEconomicoTest, InvestmentAndWhetherTheAnalysisCanBeMade) {
  // Which value of a second measure is unset; 0 counts as given.
  struct Row {
    const char* caso;
    const MedidaMejora::H::Real* sinValor;
    std::optional<double> inversion;
    bool sePuede;
  };
  const Row rows[] = {
      {"completas", nullptr, 1500.0, true},
      {"sin vida útil", &MedidaMejora::vidaUtil, 1500.0, false},
      {"sin mantenimiento", &MedidaMejora::costeMantenimiento, 1500.0, false},
      {"sin inversión", &MedidaMejora::inversion, std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    for (MedidaMejora* m : conjunto->related(C::medidas)) m->delete_();
    medida("Fachada", 1000.0, 0.0, 0.0);
    MedidaMejora* segunda = medida("Cubierta", 500.0, 50.0, 20.0);
    if (row.sinValor) segunda->set(*row.sinValor, Value());
    EXPECT_EQ(conjunto->inversion(), row.inversion);
    EXPECT_EQ(conjunto->sePuedeCalcularAnalisisEconomico(), row.sePuede);
  }
}

// A set that never had a measure and one whose measures were all deleted are told apart.
TEST_F(AnalisisEconomicoTest, NoMeasureListIsNotAnEmptyList) {
  host.respondeFinanciera("tir", 0.07);
  Avisos avisos;
  EXPECT_EQ(conjunto->inversion(), std::nullopt);
  EXPECT_FALSE(conjunto->sePuedeCalcularAnalisisEconomico());
  EXPECT_TRUE(conjunto->tir().isNull());
  EXPECT_THAT(host.argumentos("tir"), IsEmpty());
  EXPECT_THAT(avisos.lineas, ElementsAre("No se puede sumar la inversión del conjunto de medidas de mejora "
                                         "«Envolvente»: nunca ha tenido medidas"));

  medida("Fachada", 1000.0, 10.0, 20.0)->delete_();
  EXPECT_EQ(conjunto->inversion(), 0.0);
  EXPECT_TRUE(conjunto->sePuedeCalcularAnalisisEconomico());
  EXPECT_EQ(conjunto->tir(), Value(0.07));
  EXPECT_EQ(argumento("tir", "arrayInversionInicial"), Value::makeList());
  (void)conjunto->van();
  EXPECT_EQ(argumento("van", "costesMantenimientoAnual"), Value(0.0));
}

// Each function gets its own named inputs, in its order: lists measure by measure, or the
// maintenance as one total, and the rates as fractions.
TEST_F(AnalisisEconomicoTest, EachFunctionIsHandedItsInputs) {
  medida("Fachada", 1000.0, 100.0, 20.0);
  medida("Cubierta", 500.0, 50.0, 10.0);
  host.respondeFinanciera("tir", 0.07);
  host.respondeFinanciera("van", 1234.5);
  host.respondeFinanciera("payBack", 6);
  EXPECT_EQ(conjunto->tir(), Value(0.07));
  EXPECT_EQ(conjunto->van(), Value(1234.5));
  EXPECT_EQ(conjunto->payBack(), Value(6));

  const Value inversiones = Value::makeList({1000.0, 500.0});
  const Value vidas = Value::makeList({20.0, 10.0});
  EXPECT_THAT(nombres("tir"), ElementsAre("arrayInversionInicial", "ahorroEconomicoAnual", "tasaIncrementoPrecioEnergia",
                                          "arrayCostesMantenimientoAnual", "arrayVidaUtil"));
  EXPECT_EQ(argumento("tir", "arrayInversionInicial"), inversiones);
  EXPECT_EQ(argumento("tir", "ahorroEconomicoAnual"), Value(300.0));
  EXPECT_EQ(argumento("tir", "tasaIncrementoPrecioEnergia"), Value(0.05));
  EXPECT_EQ(argumento("tir", "arrayCostesMantenimientoAnual"), Value::makeList({100.0, 50.0}));
  EXPECT_EQ(argumento("tir", "arrayVidaUtil"), vidas);

  EXPECT_THAT(nombres("van"), ElementsAre("inversionInicial", "costesMantenimientoAnual", "vidaUtil",
                                          "ahorroEconomicoAnual", "tasaRetornoInversion", "tasaIncrementoPrecioEnergia"));
  EXPECT_EQ(argumento("van", "inversionInicial"), inversiones);
  EXPECT_EQ(argumento("van", "costesMantenimientoAnual"), Value(150.0));
  EXPECT_EQ(argumento("van", "vidaUtil"), vidas);
  EXPECT_EQ(argumento("van", "ahorroEconomicoAnual"), Value(300.0));
  EXPECT_EQ(argumento("van", "tasaRetornoInversion"), Value(0.015));
  EXPECT_EQ(argumento("van", "tasaIncrementoPrecioEnergia"), Value(0.05));

  EXPECT_THAT(nombres("payBack"),
              ElementsAre("inversionInicial", "costesMantenimientoAnual", "vidaUtil", "ahorroEconomicoAnual"));
  EXPECT_EQ(argumento("payBack", "costesMantenimientoAnual"), Value(150.0));
}

TEST_F(AnalisisEconomicoTest, PaybackDashMeansNeverRepaid) {
  medida("Fachada", 1000.0, 100.0, 20.0);
  struct Row {
    const char* caso;
    Value respuesta;
    Value payBack;
  };
  const Row rows[] = {
      {"guion", "-", Value()},
      {"guion del host", Value::bytes("-"), Value()},
      {"número", 12.5, 12.5},
      {"otro texto", "> 30", "> 30"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    host.respondeFinanciera("payBack", row.respuesta);
    EXPECT_EQ(conjunto->payBack(), row.payBack);
  }
}

// A longest service life under a year leaves the host's cash flows no year: the three indicators
// are none, the host is not asked (its net present value would be the investment alone), and the
// set says why with that life. A year or more asks the host, whose answers stand; so do costs given
// in place of the measures' (a set the host prices by its own row).
TEST_F(AnalisisEconomicoTest, NoYearOfServiceLifeGivesNoIndicatorAndSaysWhy) {
  host.respondeFinanciera("tir", 0.07);
  host.respondeFinanciera("van", -1000.0);
  host.respondeFinanciera("payBack", 6);
  const auto motivo = [](const std::string& vida) {
    return "El conjunto de medidas de mejora «Envolvente» no tiene análisis económico: su vida útil, " + vida +
           " años, no llega a un año, y la TIR, el VAN y el plazo de retorno se calculan año a año.";
  };
  const auto preguntado = [&] {
    for (const std::string& llamada : host.calls())
      for (const char* f : {"tir", "van", "payBack"})
        if (llamada.starts_with(f)) return true;
    return false;
  };
  struct Row {
    const char* caso;
    std::vector<double> vidas;
    std::optional<std::string> vida;  // the life the reason names; none: the host answers
  };
  const Row rows[] = {
      {"una medida de 0 años", {0.0}, "0.0"},
      {"dos medidas sin un año", {0.0, 0.5}, "0.5"},
      // The longest life is the span: the measure of 0 years only adds its costs.
      {"una de 0 años y otra de 20", {0.0, 20.0}, std::nullopt},
      {"un año justo", {1.0}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    for (MedidaMejora* m : conjunto->related(C::medidas)) m->delete_();
    for (double vida : row.vidas) medida("Fachada", 1000.0, 10.0, vida);
    host.clearCalls();
    const std::vector<Value> indicadores = {conjunto->tir(), conjunto->van(), conjunto->payBack()};
    EXPECT_EQ(preguntado(), !row.vida);
    const std::vector<Value> delHost = {0.07, -1000.0, 6};
    EXPECT_EQ(indicadores, row.vida ? std::vector<Value>(3) : delHost);
    const std::optional<core::Mensaje> sinAnos = conjunto->sinAnosDeAnalisis();
    ASSERT_EQ(sinAnos.has_value(), row.vida.has_value());
    if (sinAnos) {
      EXPECT_EQ(sinAnos->texto(), motivo(*row.vida));
    }
  }

  const std::vector<C::CostesAnalisis> sinVida = {{0.0, 30000.0, 0.0}};
  const std::vector<C::CostesAnalisis> deCuarenta = {{40.0, 30000.0, 0.0}};
  host.clearCalls();
  EXPECT_TRUE(conjunto->vanConCostes(sinVida).isNull());
  EXPECT_TRUE(conjunto->tirConCostes(sinVida).isNull());
  EXPECT_TRUE(conjunto->payBackConCostes(sinVida).isNull());
  EXPECT_FALSE(preguntado());
  ASSERT_TRUE(conjunto->sinAnosDeAnalisisConCostes(sinVida));
  EXPECT_EQ(conjunto->sinAnosDeAnalisisConCostes(sinVida)->texto(), motivo("0.0"));
  EXPECT_EQ(conjunto->vanConCostes(deCuarenta), Value(-1000.0));
  EXPECT_EQ(argumento("van", "vidaUtil"), Value::makeList({40.0}));
  EXPECT_FALSE(conjunto->sinAnosDeAnalisisConCostes(deCuarenta));
  // A cost not given is no reason of this kind: the indicators are none for that.
  EXPECT_FALSE(conjunto->sinAnosDeAnalisisConCostes({{0.0, std::nullopt, 0.0}}));
}

// A failure on the way makes the indicator none, never an error, and is logged with the set's name.
TEST_F(AnalisisEconomicoTest, FailuresGiveNoneAndAreLogged) {
  medida("Fachada", 1000.0, 100.0, 20.0);
  host.respondeFinanciera("tir", 0.07);
  host.respondeFinanciera("van", 1234.5);
  host.respondeFinanciera("payBack", 6);
  struct Row {
    const char* caso;
    const PreciosEnergia::H::Real* tasaSinValor;
    bool tir, van, payBack;  // computed
  };
  const Row rows[] = {
      {"sin tipo de interés", &PreciosEnergia::tipoInteres, true, false, true},
      {"sin incremento de precio", &PreciosEnergia::incrementoPrecioEnergia, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    precios().set(PreciosEnergia::tipoInteres, 1.5);
    precios().set(PreciosEnergia::incrementoPrecioEnergia, 5.0);
    precios().set(*row.tasaSinValor, Value());
    Avisos avisos;
    EXPECT_EQ(conjunto->tir().isNull(), !row.tir);
    EXPECT_EQ(conjunto->van().isNull(), !row.van);
    EXPECT_EQ(conjunto->payBack().isNull(), !row.payBack);
    const std::string falta = "Falta el dato «" + precios().label(*row.tasaSinValor) + "»";
    EXPECT_THAT(avisos.lineas, ::testing::Contains("No se puede calcular «van» del conjunto de medidas de mejora "
                                                   "«Envolvente»: " + falta));
  }

  // Unrated: the saving cannot be priced, so the host's functions are not called.
  precios().set(PreciosEnergia::incrementoPrecioEnergia, 5.0);
  grupo->set("datosNuevoEdificio", Value());
  host.clearCalls();
  Avisos avisos;
  for (auto indicador : {&C::tir, &C::van, &C::payBack}) EXPECT_TRUE((conjunto->*indicador)().isNull());
  for (const std::string& llamada : host.calls()) EXPECT_THAT(llamada, ::testing::StartsWith("calculoPrecio"));
  ASSERT_EQ(avisos.lineas.size(), 3u);
  EXPECT_EQ(avisos.lineas[0], "No se puede calcular «tir» del conjunto de medidas de mejora «Envolvente»: El "
                              "conjunto de medidas de mejora «Envolvente» aún no se ha calificado");
  EXPECT_THAT(avisos.lineas[2], HasSubstr("«payBack»"));

  // The host's own failure.
  calificaGrupo(resultados({}, Value::makeDict({{"Electricidad", 20.0}})));
  host.failOn("tir", "la TIR no converge");
  avisos.lineas.clear();
  EXPECT_TRUE(conjunto->tir().isNull());
  EXPECT_THAT(avisos.lineas, ElementsAre(HasSubstr("«tir» del conjunto de medidas de mejora «Envolvente»: la TIR "
                                                   "no converge")));
}

}  // namespace
}  // namespace modeltest
