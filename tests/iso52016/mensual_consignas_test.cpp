// The monthly method's set-point rules and intermittency factors against hand calculations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "iso52016/mensual.hpp"
#include "iso52016/mensual_detalle.hpp"
#include "mensaje_fixture.hpp"

namespace {

using namespace iso52016::mensual;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Twelve equal months. The parentheses matter: with braces this would be a list of two values, 12
// and v.
Serie doceDe(double v) { return Serie(12, v); }

using iso52016test::mensajeUserData;

// A month of `dias` days repeating one day's 24 hourly set-points.
Serie mes(int dias, const std::vector<std::pair<int, double>>& tramos) {
  // Each pair gives the hour at which a stretch ends, not included, and its value, so the pairs
  // must come in rising order and reach 24; hours after the last end would stay at 0. {8, 17},
  // {22, 21}, {24, 17} gives 17 in hours 0 to 7, 21 in 8 to 21 and 17 in 22 and 23. Over 31 days
  // that is 434 hours at 21 and 310 at 17.
  Serie dia(24);
  int desde = 0;
  for (const auto& [hasta, valor] : tramos) {
    for (int h = desde; h < hasta; ++h) dia[static_cast<std::size_t>(h)] = valor;
    desde = hasta;
  }
  Serie r;
  for (int d = 0; d < dias; ++d) r.insert(r.end(), dia.begin(), dia.end());
  return r;
}

// Runs are cut where the hours change between being at the set-point and not being there, so 18
// and 17 side by side stay in one run. The serialised runs must give back the original hours in
// order, otherwise the means taken later would be over other data.
TEST(Rachas, CorteEnRachasYFiltroB) {
  struct Caso {
    const char* nombre;
    Serie valores;
    double consigna;
    Rachas esperado;
  } casos[] = {
      {"ida y vuelta", {20, 20, 17, 17, 17, 20, 20}, 20, {{20, 20}, {17, 17, 17}, {20, 20}}},
      {"reducidas distintas en una racha", {20, 18, 17, 20}, 20, {{20}, {18, 17}, {20}}},
      {"sin la consigna", {17, 18, 16}, 20, {{17, 18, 16}}},
      {"refrigeración", {25, 25, 27, 27, 25}, 25, {{25, 25}, {27, 27}, {25}}},
      {"un valor", {21}, 21, {{21}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const Rachas r = devuelveRachas(c.valores, c.consigna);
    EXPECT_EQ(r, c.esperado);
    EXPECT_EQ(serializaListaRachas(r), c.valores);
  }
  // An empty list has no first value to open a run with and is refused, whereas the filters in the
  // next test accept an empty list of runs.
  EXPECT_THAT(mensajeUserData([] { devuelveRachas({}, 20); }), HasSubstr("vacía"));

  // The 3-hour reduction sits between two set-point runs of 2, so holding it has to give a single
  // run of 2 + 3 + 2 = 7 values and not three runs in a row at 20.
  const Rachas base{{20, 20}, {17, 17, 17}, {20, 20}};
  struct Filtro {
    double tau;
    Rachas esperado;
  } filtros[] = {
      {12, {{20, 20, 20, 20, 20, 20, 20}}},  // threshold 4.0: the 3-hour run is held
      {9, base},                             // threshold 3.0: 3 is not below it
      {3, base},                             // threshold 1.0: no run is brief
      {0, base},
      {-6, base},
  };
  // The limit is a third of τ and the comparison is strict: 12 / 3 = 4 holds the 3-hour run, 9 / 3
  // = 3 does not. Zero and negative τ give a limit that no run can be under, so the runs come back
  // unchanged.
  for (const Filtro& f : filtros) {
    SCOPED_TRACE(f.tau);
    EXPECT_EQ(filtroModoB(base, 20, f.tau), f.esperado);
  }
  // A brief reduced run at the start merges with the set-point run after it; single pass only.
  EXPECT_EQ(filtroModoB(Rachas{{17}, {20, 20, 20, 20}, {16, 16, 16, 16, 16}}, 20, 6),
            (Rachas{{20, 20, 20, 20, 20}, {16, 16, 16, 16, 16}}));
}

// Filter A drops a reduced run when two things hold together: it is longer than 5τ, here 5 × 15 =
// 75 h, and its mean lies more than 3 K from the set-point. The three runs each sit at one edge:
// 75 values at 10 are not long enough, 76 at 17 are exactly 3 K away, and 76 at 16.5 are 3.5 K
// away and go.
TEST(Rachas, FiltrosAYDeModo) {
  const Rachas largas{Serie(75, 10.0), Serie(76, 17.0), Serie(76, 16.5)};
  // Threshold 75 h with τ 15: 75 values stay whatever their mean; 76 at exactly 3 K stay; more than 3 K go.
  EXPECT_EQ(filtroModoA(largas, 20, 15), (Rachas{Serie(75, 10.0), Serie(76, 17.0)}));
  // τ 0: every run is long.
  EXPECT_EQ(filtroModoA(Rachas{{20}, {10}}, 20, 0), (Rachas{{20}}));

  // Heating keeps runs strictly above the outdoor temperature, so 10 against 10 goes and 10.5
  // stays.
  EXPECT_EQ(filtroModoCalefaccion(Rachas{{10, 10}, {10.5}, {21}}, 10), (Rachas{{10.5}, {21}}));
  // Cooling keeps runs strictly below the outdoor temperature plus 30: with 20 outdoors the limit
  // is 50, so 49.9 stays and 50 goes.
  EXPECT_EQ(filtroModoRefrigeracion(Rachas{{49.9}, {50}, {10}}, 20), (Rachas{{49.9}, {10}}));
  EXPECT_TRUE(filtroModoA({}, 20, 15).empty());
  EXPECT_TRUE(serializaListaRachas({}).empty());
}

// Follows the set-point from the raw hours to the calculation value. The cases put a schedule on
// each side of the limits τ / 3, 5τ and the outdoor temperature, so a changed comparison shows as
// another mean.
TEST(Consignas, ConsignaContinuaFraccionesYConsignaDeCalculo) {
  const Serie constante = Serie(744, 20);
  EXPECT_EQ(determinacionConsignaCalefaccionContinua(constante), 20);
  EXPECT_EQ(determinacionFraccionHorasEnConsignaCalefaccion(constante), 1.0);
  EXPECT_EQ(determinacionFraccionDiasEnConsignaRefrigeracion(constante), 1.0);

  const Serie calefaccion = mes(31, {{8, 17}, {22, 21}, {24, 17}});
  // A 60-hour drop of 10 K. With τ 10 it exceeds 5τ = 50 h and leaves the mean, which stays at 20;
  // with τ 15 the limit is 75 h and the drop counts: (684 × 20 + 60 × 10) / 744 = 14280 / 744.
  const Serie conSalto = [] {
    Serie s(744, 20);
    for (std::size_t h = 100; h < 160; ++h) s[h] = 10;
    return s;
  }();
  // A reduction to 18 of chosen length, for the limit τ / 3 = 5 h: 4 hours are held at 20 and 5
  // hours keep their 18.
  auto conTramo = [](std::size_t horas) {
    Serie s(744, 20);
    for (std::size_t h = 300; h < 300 + horas; ++h) s[h] = 18;
    return s;
  };
  // The night schedule's 14392 is not the plain sum 434 × 21 + 310 × 17 = 14384. The month ends in
  // a run of 2 reduced hours, below the 5 h limit, which are raised to 21 and add 2 × 4 = 8. In
  // the cooling schedule the last 4 hours drop from 30 to 25 in the same way: 19800 − 20 = 19780.
  struct Caso {
    const char* nombre;
    Serie valores;
    double tau, exterior;
    bool calefaccion;
    double esperado;
  } casos[] = {
      {"constante", constante, 15, 10, true, 20.0},
      {"calefacción apagada: la consigna no supera el exterior", constante, 15, 25, true, 0},
      {"refrigeración constante", constante, 15, 10, false, 20.0},
      {"refrigeración apagada: 20 no baja de -10 + 30", constante, 15, -10, false, 100.0},
      {"horario con reducción nocturna", calefaccion, 15, 10, true, 14392.0 / 744},
      {"las horas reducidas por debajo del exterior fuera", calefaccion, 15, 18, true, 21.0},
      {"intermitencia de 60 h con τ 10", conSalto, 10, 5, true, 20.0},
      {"reducción de 60 h con τ 15", conSalto, 15, 5, true, 14280.0 / 744},
      {"tramo de 4 h sostenido", conTramo(4), 15, 5, true, 20.0},
      {"tramo de 5 h no es breve", conTramo(5), 15, 5, true, (739 * 20 + 5 * 18) / 744.0},
      {"refrigeración con horario", mes(30, {{8, 30}, {20, 25}, {24, 30}}), 15, 22, false, 19780.0 / 720},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // When no hour is left the functions return the value that stands for off, 0 for heating and
    // 100 for cooling, rather than the mean of an empty list.
    const double r = c.calefaccion ? determinacionConsignaCalefaccionCalculo(c.valores, c.tau, c.exterior)
                                   : determinacionConsignaRefrigeracionCalculo(c.valores, c.tau, c.exterior);
    EXPECT_NEAR(r, c.esperado, 1e-12);
  }
  // Counted on the raw hours: 14 × 31 = 434. The two hours at the month's end that the calculation
  // set-point holds at 21 are not among them.
  EXPECT_NEAR(determinacionFraccionHorasEnConsignaCalefaccion(calefaccion), 434.0 / 744, 1e-15);
  // A day counts as soon as one of its hours is at the set-point, so a schedule with 12 cooling
  // hours a day gives 1.
  EXPECT_EQ(determinacionFraccionDiasEnConsignaRefrigeracion(mes(30, {{8, 30}, {20, 25}, {24, 30}})), 1.0);
  // 30 values: the short second day counts whole, 2 / 1.25 days; the fraction is capped at 1.
  EXPECT_EQ(determinacionFraccionDiasEnConsignaRefrigeracion(Serie(30, 24)), 1.0);
  EXPECT_EQ(determinacionFraccionDiasEnConsignaRefrigeracion(mes(2, {{12, 26}, {24, 24}})), 1.0);
  // Hour 30 is the one hour at 24, the month's set-point, and falls on the second day: 1 day of 2
  // gives 0.5.
  EXPECT_EQ(determinacionFraccionDiasEnConsignaRefrigeracion([] {
              Serie s = Serie(48, 26);
              s[30] = 24;
              return s;
            }()),
            0.5);
  EXPECT_THAT(mensajeUserData([] { determinacionConsignaCalefaccionCalculo({}); }), HasSubstr("vacía"));
  // A NaN would otherwise spread silently into the mean, so it has to be refused before any run is
  // formed.
  EXPECT_THAT(mensajeUserData([] { determinacionConsignaCalefaccionCalculo(Serie{20, std::nan("")}); }),
              HasSubstr("no es un número finito"));
}

// The continuous set-points are the month's extremes, wherever in the month they fall: cooling the
// smallest hour, heating the largest, both from the same list.
// The calculation set-point and the hours without intermittency as the list functions give them one
// after the other: the month's rules work on the hours in place, and must keep every value and the
// order the means add in.
double consignaPorListas(const Serie& horas, double tau, double exterior, bool calefaccion) {
  // The set-point is fixed once, from the raw hours, and serves all the filters. The order is
  // split, hold brief runs, drop long ones, drop those ruled out by the outdoor temperature, and
  // average what remains.
  const double consigna = calefaccion ? determinacionConsignaCalefaccionContinua(horas)
                                      : determinacionConsignaRefrigeracionContinua(horas);
  const Rachas ba = filtroModoA(filtroModoB(devuelveRachas(horas, consigna), consigna, tau), consigna, tau);
  const Serie quedan = serializaListaRachas(calefaccion ? filtroModoCalefaccion(ba, exterior)
                                                        : filtroModoRefrigeracion(ba, exterior));
  if (quedan.empty()) return calefaccion ? kConsignaCalefaccionApagada : kConsignaRefrigeracionApagada;
  return media(quedan);
}
double fraccionPorListas(const Serie& horas, double tau) {
  const double consigna = determinacionConsignaCalefaccionContinua(horas);
  const Rachas ba = filtroModoA(filtroModoB(devuelveRachas(horas, consigna), consigna, tau), consigna, tau);
  // The outdoor temperature plays no part here, unlike in the set-point above, and the divisor is
  // the original number of hours. A month of 744 hours that loses one 60-hour run gives 684 / 744.
  return static_cast<double>(serializaListaRachas(ba).size()) / static_cast<double>(horas.size());
}

TEST(Consignas, LaConsignaDelMesEsLaDeLasListasDeRachas) {
  // Values with no short decimal form, so that a sum in another order shows in the last bits.
  const Serie irregular = [] {
    // The night values follow h % 5, and 24 is not a multiple of 5, so each night starts at
    // another point of the cycle and the runs do not repeat from one day to the next.
    Serie s(720);
    for (std::size_t h = 0; h < s.size(); ++h) s[h] = h % 24 < 7 ? 16.1 + 0.37 * static_cast<double>(h % 5) : 20.3;
    return s;
  }();
  // The same night schedule takes three routes. With τ 15 the 10-hour nights stay. With τ 40 the
  // brief limit is 13.3 h and they are held at 21. With τ 1.2 they exceed 5τ = 6 h by length and 3
  // K by depth and are dropped, though the last 2 hours of the month are too short for that and
  // remain.
  const struct Caso {
    const char* nombre;
    Serie valores;
    double tau, exterior;
  } casos[] = {
      {"constante", Serie(744, 20), 15, 10},
      {"reducción nocturna", mes(31, {{8, 17}, {22, 21}, {24, 17}}), 15, 10},
      {"reducción nocturna, τ largo: las noches sostenidas", mes(31, {{8, 17}, {22, 21}, {24, 17}}), 40, 10},
      {"reducción nocturna, τ corto: las noches por intermitencia", mes(31, {{8, 17}, {22, 21}, {24, 17}}), 1.2, 10},
      {"apagada de noche", mes(28, {{7, 0}, {23, 21.5}, {24, 0}}), 3, 5},
      {"jornada con un valle a mediodía", mes(30, {{8, 12}, {12, 21}, {13, 19.5}, {18, 21}, {24, 12}}), 2, 8},
      {"valores irregulares", irregular, 4, 12},
      {"una hora", Serie{19.0}, 15, 5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // From here to the end of the loop body `mes` is this result and hides the helper that builds
    // schedules.
    const detalle::ConsignaCalefaccionMes mes = detalle::consignaCalefaccionMes(c.valores, c.tau, c.exterior);
    // Bit for bit: the figures of the calculation must not move.
    EXPECT_EQ(mes.consigna, consignaPorListas(c.valores, c.tau, c.exterior, true));
    EXPECT_EQ(mes.consigna, determinacionConsignaCalefaccionCalculo(c.valores, c.tau, c.exterior));
    // This can differ from what the set-point's mean is taken over. In the case that is off at
    // night, the 8-hour nights at 0 are within 5τ = 15 h and count in the fraction, but are
    // dropped from the mean for lying below the outdoor 5.
    EXPECT_EQ(mes.fraccionSinIntermitencia, fraccionPorListas(c.valores, c.tau));
    // The same schedule raised by 6 K, with the outdoor temperature raised by 10. As cooling takes
    // the smallest hour as set-point, the roles swap: nights at 23 become the set-point and days
    // at 27 the departure from it.
    const Serie frio = [&] {
      Serie s = c.valores;
      for (double& v : s) v += 6;
      return s;
    }();
    EXPECT_EQ(determinacionConsignaRefrigeracionCalculo(frio, c.tau, c.exterior + 10),
              consignaPorListas(frio, c.tau, c.exterior + 10, false));
    // The engine's path, its hours checked once by the caller for the whole month: the same figures.
    for (bool comprobadas : {false, true}) {
      // Both values of the flag must give identical figures, as it may skip a check but must not
      // choose another calculation.
      SCOPED_TRACE(comprobadas ? "horas comprobadas" : "horas por comprobar");
      const detalle::ConsignaCalefaccionMes cal =
          detalle::consignaCalefaccionMes(c.valores, c.tau, c.exterior, comprobadas);
      EXPECT_EQ(cal.consigna, mes.consigna);
      EXPECT_EQ(cal.fraccionSinIntermitencia, mes.fraccionSinIntermitencia);
      const detalle::ConsignaRefrigeracionMes ref =
          detalle::consignaRefrigeracionMes(frio, c.tau, c.exterior + 10, comprobadas);
      EXPECT_EQ(ref.consigna, consignaPorListas(frio, c.tau, c.exterior + 10, false));
      // The fraction of days comes from the raw hours, so neither τ nor the outdoor temperature
      // enters into the comparison.
      EXPECT_EQ(ref.fraccionDias, determinacionFraccionDiasEnConsignaRefrigeracion(frio));
    }
  }
  EXPECT_THAT(mensajeUserData([] { detalle::consignaCalefaccionMes(Serie{20, 18}, std::nan(""), 5); }),
              HasSubstr("la constante de tiempo del edificio"));
  EXPECT_THAT(mensajeUserData([] { detalle::consignaCalefaccionMes(Serie{20, 18}, 15, std::nan("")); }),
              HasSubstr("la temperatura exterior media"));
  // Checked hours skip only the check of the hours: the rest stays.
  EXPECT_THAT(mensajeUserData([] {
                detalle::consignaRefrigeracionMes(Serie{25, 27}, std::nan(""), 5, true);
              }),
              HasSubstr("la constante de tiempo del edificio"));
  EXPECT_THAT(mensajeUserData([] {
                detalle::consignaRefrigeracionMes(Serie{25, 27}, 15, std::nan(""), true);
              }),
              HasSubstr("la temperatura exterior media"));
  EXPECT_THAT(mensajeUserData([] {
                // With the flag left out the hours are checked, so the NaN among them is found and
                // the message names the hours, not τ or the outdoor temperature.
                detalle::consignaRefrigeracionMes(Serie{25, std::nan("")}, 15, 5);
              }),
              HasSubstr("las temperaturas de consigna horarias"));
}

TEST(Consignas, ConsignasContinuasSonLosExtremosDelMes) {
  // A month at 22 with a single different hour. Placing it first, last or in the middle shows a
  // search that skips an end of the list.
  const auto conHora = [](std::size_t hora, double valor) {
    Serie s(744, 22);
    s[hora] = valor;
    return s;
  };
  // The two expected columns are the minimum and the maximum of the same hours. One isolated hour
  // is enough to set either, as no run filter acts at this point: 27 at hour 400 gives 22 for
  // cooling and 27 for heating.
  struct Caso {
    const char* nombre;
    Serie valores;
    double refrigeracion, calefaccion;
  } casos[] = {
      {"una sola hora", Serie{26}, 26, 26},
      {"constante", Serie(744, 20), 20, 20},
      {"horario de refrigeración", mes(30, {{8, 30}, {20, 25}, {24, 30}}), 25, 30},
      {"mínimo en la primera hora", conHora(0, 19.5), 19.5, 22},
      {"mínimo en la última hora", conHora(743, 19.5), 19.5, 22},
      {"máximo aislado", conHora(400, 27), 22, 27},
      {"bajo cero", Serie{-2.5, 3, -7.25, 0}, -7.25, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(determinacionConsignaRefrigeracionContinua(c.valores), c.refrigeracion);
    EXPECT_EQ(determinacionConsignaCalefaccionContinua(c.valores), c.calefaccion);
  }
  // A month without hours has no set-point, nor one with an hour that is no number.
  EXPECT_THAT(mensajeUserData([] { determinacionConsignaRefrigeracionContinua({}); }), HasSubstr("vacía"));
  // The NaN stands between two good values on purpose: comparisons with NaN are false, so a plain
  // search for the minimum could step over it and return 18.
  EXPECT_THAT(mensajeUserData([] { determinacionConsignaRefrigeracionContinua(Serie{20, std::nan(""), 18}); }),
              HasSubstr("no es un número finito"));
  EXPECT_THAT(
      mensajeUserData([] { determinacionConsignaRefrigeracionContinua(Serie{20, -std::numeric_limits<double>::infinity()}); }),
      HasSubstr("no es un número finito"));
}

TEST(Intermitencia, CadenaDeConsignaReducidaConValoresPorDefecto) {
  EXPECT_EQ(reduccionDelSaltoTermicoAdimensionalConsignaReducida(), doceDe(0.5));
  EXPECT_EQ(reduccionDelSaltoTermicoAdimensionalLibreOscilacion(), doceDe(0.5));
  EXPECT_EQ(tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(), doceDe(1.0));
  EXPECT_EQ(reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(), doceDe(1.4375));
  // The reduced hours are weighed against the 168 hours of a week: 8 / 168 of the time at 0.5 and
  // the rest at 1, about 0.9762.
  for (double a : factorReductor()) EXPECT_NEAR(a, 1 - 8.0 / 168 + 8.0 / 168 * 0.5, 1e-15);
  EXPECT_NEAR(coeficienteReductorFrioIntermitencia(), 0.8, 1e-15);
  // With the default arguments both factors land on the values used as `f` in the table of the
  // next test, which are also the lower bounds there.
  EXPECT_DOUBLE_EQ(factorReductorCalefaccionIntermitente(), 0.42);
  EXPECT_DOUBLE_EQ(factorReductorRefrigeracionIntermitente(), 0.71);
}

TEST(Intermitencia, CasosDeLaCadenaYFactores) {
  // Relative set-point reduction: (tR − tE)/(tC − tE), with the branches at tC ≤ tE.
  EXPECT_THAT(reduccionDelSaltoTermicoAdimensionalConsignaReducida(Serie{20, 10, 10, 20}, Serie{16, 12, 10, 22},
                                                                   Serie{4, 10, 10, 10}),
              ElementsAre(0.75, 1.0, 0.0, 1.2));
  // The second list is limited to 0 to 1, so −0.2 gives 0 and 1.3 gives 1. In the last month
  // set-point and outdoor temperature are both 10, there is no difference to divide by, and the
  // result is 1 whatever the 0.3 says.
  EXPECT_THAT(reduccionDelSaltoTermicoAdimensionalLibreOscilacion(Serie{20, 20, 20, 20, 10}, Serie{-0.2, 1.3, 0.0, 1.0, 0.3},
                                                                  Serie{0, 0, 0, 0, 10}),
              ElementsAre(0.0, 1.0, 0.0, 1.0, 1.0));
  // The value is −τ · ln((0.8 − 0.5) / (1 − 0.5)) / 8, with the quotient at 0.6. The next check
  // repeats it as a plain number, so that an error made alike in formula and test would still
  // show.
  EXPECT_NEAR(tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(Serie{0.8}, Serie{0.5}, Serie{15}, 8)[0],
              -15 * std::log(0.6) / 8, 1e-15);
  EXPECT_NEAR(tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(Serie{0.8}, Serie{0.5}, Serie{15}, 8)[0],
              0.957798, 1e-6);
  // Here the first value does not exceed the second, and the answer is 0 before any division, even
  // though 1 − 1.0 would be the divisor.
  EXPECT_EQ(tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(Serie{0.5}, Serie{1.0}, Serie{15}, 8), Serie{0.0});
  // Without reduced hours the result is twelve zeros, although the lists hold three months: this
  // shortcut does not take its length from them. A negative number of hours is treated alike.
  EXPECT_EQ(tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(Serie(3, 0.5), Serie(3, 0.5), Serie(3, 1), 0),
            doceDe(0.0));
  EXPECT_EQ(tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(Serie(3, 0.5), Serie(3, 0.5), Serie(3, 1), -1),
            doceDe(0.0));
  // dTLO exactly 1 under a dTSPR above 1 divides by zero; a dTLO above 1 has no logarithm.
  EXPECT_THAT(mensajeUserData([] {
                tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(Serie{1.2}, Serie{1.0}, Serie{15}, 8);
              }),
              HasSubstr("división por cero"));
  EXPECT_THAT(mensajeUserData([] {
                tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(Serie{1.5}, Serie{1.2}, Serie{15}, 8);
              }),
              HasSubstr("mayor que 1"));

  // Expected value 0.5 + 0.5 · (15 / 8) · (1 − e^(−8/15)), about 0.8875: a constant part plus the
  // mean of an exponential decay over the 8 reduced hours with τ 15.
  EXPECT_NEAR(reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(Serie{1.0}, Serie{0.5}, Serie{0.5}, 8.0,
                                                                           Serie{15.0})[0],
              0.5 + (0.5 / (8.0 / 15)) * (1 - std::exp(-8.0 / 15)), 1e-15);
  EXPECT_NEAR(reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(Serie{1.0}, Serie{0.5}, Serie{0.5}, 8.0,
                                                                           Serie{15.0})[0],
              0.887519, 1e-6);
  // No reduced hours means no reduction: twelve ones, again whatever the length of the lists.
  EXPECT_EQ(reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(Serie{0.5}, Serie{0.5}, Serie{0.5}, 0, Serie{15}),
            doceDe(1.0));
  EXPECT_THAT(mensajeUserData([] {
                // With 8 reduced hours a τ of 0 would be a divisor in 8 / τ, so it is refused by
                // name of the fault instead of giving an infinite exponent.
                reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(Serie{0.5}, Serie{0.5}, Serie{0.5}, 8, Serie{0});
              }),
              HasSubstr("división por cero"));

  // With 168 hours the whole week is reduced and the factor is the 0.7 itself. In the third month
  // 1 − 8/168 + 8/168 × 1.5 comes to about 1.024 and is capped at 1.
  EXPECT_THAT(factorReductor(Serie{0, 168, 8, 0}, Serie{1, 1, 1, 0}, Serie{0.5, 0.7, 1.5, 0.5}),
              ElementsAre(1.0, 0.7, 1.0, 1.0));
  // Lists of 12, 11 and 12 months give 11 results: the shortest one sets the length.
  EXPECT_EQ(factorReductor(doceDe(8), Serie(11, 1), doceDe(0.5)).size(), 11u);

  struct Frio {
    double horas, esperado;
  } frios[] = {{0, 1.0}, {24, 0.9}, {168, 0.3}, {336, -0.4}};
  for (const Frio& f : frios) EXPECT_NEAR(coeficienteReductorFrioIntermitencia(f.horas, 1), f.esperado, 1e-15) << f.horas;

  // The factor is 1 − 3 · (15 / τ) · γ · (1 − f), kept between f and 1. With τ 60, γ 1 and f 0.42
  // it is 1 − 0.75 × 0.58 = 0.565; with τ 15 it would be −0.74 and f takes over; a negative γ
  // pushes it above 1 and it is capped. The cap comes after the lower bound, which is why f 1.2
  // still gives 1.
  struct En13790 {
    double tau, gamma, f, calefaccion, refrigeracion;
  } factores[] = {
      {60, 1.0, 0.42, 0.565, 0.565},
      {60, 1.0, 0.71, 0.7825, 0.7825},
      {15, 1.0, 1.0, 1.0, 1.0},
      {15, 1.0, 1.2, 1.0, 1.0},  // an f above 1 is capped too
      {60, -1.0, 0.71, 1.0, 1.0},
      {15, 1.0, 0.42, 0.42, 0.42},  // below f: f
  };
  for (const En13790& c : factores) {
    SCOPED_TRACE(testing::Message() << c.tau << " " << c.gamma << " " << c.f);
    // Heating and cooling share the formula, so each row is run through both and a change made to
    // one of them alone shows up here.
    EXPECT_NEAR(factorReductorCalefaccionIntermitente(c.tau, c.gamma, c.f), c.calefaccion, 1e-12);
    EXPECT_NEAR(factorReductorRefrigeracionIntermitente(c.tau, c.gamma, c.f), c.refrigeracion, 1e-12);
  }
  EXPECT_THAT(mensajeUserData([] { factorReductorCalefaccionIntermitente(0, 1, 0.42); }), HasSubstr("división por cero"));
}

}  // namespace
