// The set result on the sample house's three sets as the add-on's start-up rebuilds them on the host
// stand-in: a premium set, a plain one and a whole-building one; and of a set whose rating did not
// end.
#include "resultados/resultado_mm.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>

#include "addon/conjuntos_complemento.hpp"
#include "core/errors.hpp"
#include "resultados/texto.hpp"
#include "support/muestra_complemento_fixture.hpp"

namespace resultados {
namespace {

using core::Value;

using ResultadoMuestraTest = modeltest::MuestraComplementoTest;

// The sample as the host stand-in rates it, per m² and year, over its 150 m², with the project's
// prices (€/kWh: natural gas 0.07, gas oil 0.09, electricity 0.21; interest 4 %, energy price rise
// 3 % a year). The building before the measures: heating 333.883166483927 kWh, cooling
// 15.147403647401074 kWh, emissions 110.58764292214508 kg CO2 (E); final energy: gas
// 254.9385470508465, gas oil 58.404367251310106, electricity 85.13405090687108 kWh, so its energy
// costs 150 × (254.939 × 0.07 + 58.404 × 0.09 + 85.134 × 0.21) = 6147.036305493014 € a year.
constexpr double kArea = 150.0;
constexpr double kPrecioGas = 0.07, kPrecioGasoleo = 0.09, kPrecioElectricidad = 0.21;
constexpr double kCalAntes = 333.883166483927, kRefAntes = 15.147403647401074, kEmisionesAntes = 110.58764292214508;
double coste(double gas, double gasoleo, double electricidad) {
  return kArea * (gas * kPrecioGas + gasoleo * kPrecioGasoleo + electricidad * kPrecioElectricidad);
}
const double kCosteAntes = coste(254.9385470508465, 58.404367251310106, 85.13405090687108);

// The net present value the way the host's economic sheet takes it: the investment now, then each
// year of the longest service life the saving (rising with the energy price) less the maintenance,
// discounted at the interest rate.
double van(double inversion, double mantenimiento, int anos, double ahorro) {
  double v = -inversion;
  for (int t = 1; t <= anos; ++t) v += (ahorro * std::pow(1.03, t - 1) - mantenimiento) / std::pow(1.04, t);
  return v;
}

// Per cent of the figure before, rounded to 2 decimals as the model rounds its reductions.
double reduccion(double antes, double despues) { return std::round((antes - despues) * 100.0 / antes * 100.0) / 100.0; }

struct CasoConjunto {
  const char* nombre;
  ClaseConjunto clase;
  bool fabricante;
  // The improved building as rated.
  double cal, ref, emisiones;
  tarvo::Letra nota;
  double gas, gasoleo, electricidad;
  // The investment (€), maintenance (€/year) and whole service life (years) the set is priced by: its
  // measures' (their sums and the longest life), or the host's own cost row of the set where it is
  // not theirs; no investment for a premium set, whose measures the host holds.
  std::optional<double> inversion;
  double mantenimiento;
  int anos;
  // What the measures give where the host's row is not that (ResultadoMM::costesTarvo).
  std::optional<addon::CostesFila> deLasMedidas{};
};

void PrintTo(const CasoConjunto& c, std::ostream* os) { *os << c.nombre; }

TEST_F(ResultadoMuestraTest, EachSetsResultIsWhatItsRatedFiguresGiveByHand) {
  const CasoConjunto casos[] = {
      // The envelope: heating (333.88317 − 167.83822) × 100 / 333.88317 = 49.73 %, cooling
      // (15.14740 − 17.14458) × 100 / 15.14740 = −13.18 % (it rises).
      {"Envolvente", ClaseConjunto::Premium, false, 167.83821904249814, 17.144577292707304, 58.77059491133741,
       tarvo::Letra::D, 138.0349099525774, 29.35902725193478, 44.879577425789094, std::nullopt, 0.0, 0},
      // The installations leave the demands as they were; one measure of 9000 € over 20 years
      // with 150 € of maintenance a year.
      {"Instalaciones", ClaseConjunto::Normal, false, kCalAntes, kRefAntes, 78.08160093422015, tarvo::Letra::D,
       53.77579668920356, 58.404367251310106, 140.07958294073535, 9000.0, 150.0, 20},
      // The renovated building (its facades against the air insulated, its north, south and west
      // windows renewed): heating 29.50 %, cooling 7.48 %. The host prices it by its cost row, 41000 €
      // over 30 years with 150 € a year; its three measures give 14500 + 9800 + 9000 = 33300 €,
      // the façade's 40 years the longest, the installations' 150 € a year.
      {"muestra-rehabilitada", ClaseConjunto::EdificioCompleto, true, 235.38577354226368, 14.014919700303107,
       56.64006325072338, tarvo::Letra::C, 37.911637279710035, 41.174753757338287, 103.56792216829076, 41000.0, 150.0,
       30, addon::CostesFila{40.0, 33300.0, 150.0}},
  };
  for (const CasoConjunto& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c));
    const addon::ConjuntoComplemento& conjunto = this->conjunto(c.nombre);
    const ResultadoMM r = resultadoMM(conjunto, estado.proyectoAuxiliar);
    EXPECT_FALSE(r.vacio);
    EXPECT_EQ(r.clase, c.clase);
    EXPECT_EQ(r.hayMedidasFabricante, c.fabricante);
    EXPECT_EQ(r.notaEmisGlobales, c.nota);
    EXPECT_DOUBLE_EQ(r.emisiones.value_or(-1), c.emisiones);
    EXPECT_EQ(r.notaEmisionesAntes, tarvo::Letra::E);
    EXPECT_DOUBLE_EQ(r.emisionesAntes.value_or(-1), kEmisionesAntes);
    EXPECT_DOUBLE_EQ(r.porcAhorroDdaCal.valor.value_or(-1), reduccion(kCalAntes, c.cal));
    EXPECT_DOUBLE_EQ(r.porcAhorroDdaRef.valor.value_or(-1), reduccion(kRefAntes, c.ref));
    const double costeDespues = coste(c.gas, c.gasoleo, c.electricidad);
    EXPECT_NEAR(r.costeEnergeticoAnual.valor.value_or(-1), costeDespues, 1e-9);
    const double ahorro = kCosteAntes - costeDespues;
    EXPECT_NEAR(r.ahorroEconomicoAnualTeorico.valor.value_or(-1), ahorro, 1e-9);
    EXPECT_EQ(r.costesTarvo.has_value(), c.deLasMedidas.has_value());
    if (r.costesTarvo && c.deLasMedidas) {
      EXPECT_EQ(r.costesTarvo->deLasMedidas, *c.deLasMedidas);
      EXPECT_EQ(r.costesTarvo->delHost, (addon::CostesFila{double(c.anos), *c.inversion, c.mantenimiento}));
    }
    if (!c.inversion) {
      EXPECT_FALSE(r.inversion.valor);
      EXPECT_FALSE(r.vanTeorico.valor);
      EXPECT_FALSE(r.payBack.valor);
      continue;
    }
    EXPECT_EQ(r.inversion.valor, c.inversion);
    EXPECT_NEAR(r.vanTeorico.valor.value_or(-1), van(*c.inversion, c.mantenimiento, c.anos, ahorro), 1e-6);
    // Repaid within the longest life, or never.
    const double retorno = *c.inversion / (ahorro - c.mantenimiento);
    if (retorno <= c.anos)
      EXPECT_NEAR(r.payBack.valor.value_or(-1), retorno, 1e-9);
    else
      EXPECT_FALSE(r.payBack.valor);
  }
}

// What the panel and the report show of them, on the figures above: the envelope saves
// 6147.036 − 3259.420 = 2887.616 €; the installations' net present value is negative; the renovated
// building saves 6147.036 − 4216.321 = 1930.715 € a year, and its net present value over the host's
// row (41000 € over 30 years) is 4988.72 €.
TEST_F(ResultadoMuestraTest, ThePanelAndTheReportShowTheirTexts) {
  const ResultadoMM envolvente = resultadoMM(conjunto("Envolvente"), estado.proyectoAuxiliar);
  EXPECT_EQ(letra(envolvente.notaEmisGlobales), "D");
  EXPECT_EQ(ahorroPanel(envolvente.ahorroEconomicoAnualTeorico.valor), "2887.6");
  EXPECT_EQ(incrementoValorPanel(envolvente.vanTeorico.valor), "-");
  EXPECT_EQ(porcentaje(envolvente.porcAhorroDdaCal.valor), "49.7 %");
  EXPECT_EQ(porcentaje(envolvente.porcAhorroDdaRef.valor), "-");
  const ResultadoMM instalaciones = resultadoMM(conjunto("Instalaciones"), estado.proyectoAuxiliar);
  EXPECT_EQ(ahorroPanel(instalaciones.ahorroEconomicoAnualTeorico.valor), "381.4");
  EXPECT_EQ(incrementoValorPanel(instalaciones.vanTeorico.valor), "-");
  EXPECT_EQ(cifraInforme(instalaciones.vanTeorico.valor), "-");
  EXPECT_EQ(porcentaje(instalaciones.porcAhorroDdaCal.valor), "-");
  const ResultadoMM rehabilitada = resultadoMM(conjunto("muestra-rehabilitada"), estado.proyectoAuxiliar);
  EXPECT_EQ(letra(rehabilitada.notaEmisGlobales), "C");
  EXPECT_EQ(incrementoValorPanel(rehabilitada.vanTeorico.valor), "4988.7");
  EXPECT_EQ(cifraInforme(rehabilitada.ahorroEconomicoAnualTeorico.valor), "1930.7 (€)");
  EXPECT_EQ(porcentaje(rehabilitada.porcAhorroDdaCal.valor), "29.5 %");
}

// A premium set is compared with the project it is given: without one its rating still shows, its
// reductions and costs say why they have no value.
TEST_F(ResultadoMuestraTest, APremiumSetWithoutTheProjectBeforeItHasNoComparison) {
  const ResultadoMM r = resultadoMM(conjunto("Envolvente"), nullptr);
  EXPECT_EQ(r.notaEmisGlobales, tarvo::Letra::D);
  EXPECT_FALSE(r.emisionesAntes);
  for (const Cifra* c : {&r.porcAhorroDdaCal, &r.porcReduccionEnPrimNoRen, &r.ahorroEconomicoAnualTeorico}) {
    EXPECT_FALSE(c->valor);
    EXPECT_EQ(
        c->motivo,
        "No hay proyecto calificado con el que comparar los resultados del conjunto de medidas de mejora «Envolvente»");
  }
}

// A set of each kind whose rating the host fails on the way is not rated: no letter, and every
// figure of a rating none, saying so, whatever its group or premium results still hold; the
// project's own rating and the measures' investment stay. The next rating that ends rates it.
TEST_F(ResultadoMuestraTest, ASetWhoseRatingDidNotEndIsNotRated) {
  struct Caso {
    const char* conjunto;
    bool conFachada;  // given a maker's facade measure: rated from its renovated building
  };
  for (const Caso& caso : {Caso{"Envolvente", false}, Caso{"Instalaciones", false}, Caso{"Instalaciones", true}}) {
    SCOPED_TRACE(std::string(caso.conjunto) + (caso.conFachada ? " con fachada" : ""));
    addon::ConjuntoComplemento& c = caso.conFachada ? instalacionesConFachada() : conjunto(caso.conjunto);
    c.calificarPaso0(estado);
    ASSERT_FALSE(resultadoMM(c, estado.proyectoAuxiliar).sinCalificar);
    host.failOn("grupoMedidasMejora.calificacion");
    EXPECT_THROW(c.calificarPaso0(estado), core::InternalError);
    host.clearFailures();
    const ResultadoMM r = resultadoMM(c, estado.proyectoAuxiliar);
    EXPECT_TRUE(r.sinCalificar);
    EXPECT_FALSE(r.vacio);
    EXPECT_FALSE(r.notaEmisGlobales);
    EXPECT_FALSE(r.emisiones);
    EXPECT_EQ(letra(r.notaEmisGlobales), "-");
    const std::string motivo = "El conjunto de medidas de mejora «" + std::string(caso.conjunto) +
                               "» no está calificado: su calificación no ha terminado";
    for (const Cifra* f : {&r.porcAhorroDdaCal, &r.porcReduccionEnPrimNoRen, &r.ahorroEconomicoAnualTeorico,
                           &r.vanTeorico, &r.tir, &r.payBack, &r.superficieEnvolventeRehabilitada}) {
      EXPECT_FALSE(f->valor);
      EXPECT_EQ(f->motivo, motivo);
    }
    EXPECT_EQ(r.emisionesAntes, kEmisionesAntes);
    EXPECT_EQ(r.inversion.valor.has_value(), !c.premium());
    c.calificarPaso0(estado);
    const ResultadoMM otra = resultadoMM(c, estado.proyectoAuxiliar);
    EXPECT_FALSE(otra.sinCalificar);
    EXPECT_TRUE(otra.notaEmisGlobales);
    EXPECT_TRUE(otra.ahorroEconomicoAnualTeorico.valor);
  }
}

// A set without measures gets the empty result: its kind, no figure, "-" everywhere.
TEST_F(ResultadoMuestraTest, TheEmptyResultHasNoFigure) {
  const ResultadoMM r = resultadoVacio(conjunto("Envolvente"));
  EXPECT_TRUE(r.vacio);
  EXPECT_EQ(r.clase, ClaseConjunto::Premium);
  EXPECT_FALSE(r.notaEmisGlobales);
  EXPECT_FALSE(r.porcAhorroDdaCal.valor);
  EXPECT_FALSE(r.vanTeorico.valor);
  EXPECT_EQ(ahorroPanel(r.ahorroEconomicoAnualTeorico.valor), "-");
  EXPECT_EQ(incrementoValorPanel(r.vanTeorico.valor), "-");
  EXPECT_EQ(letra(r.notaEmisGlobales), "-");
}

}  // namespace
}  // namespace resultados
