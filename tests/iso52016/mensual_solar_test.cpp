// Solar gains of opaque and glazed elements against the climate's irradiance, and the one table of
// orientation words to climate surfaces.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "iso52016/clima_mensual.hpp"
#include "iso52016/mensual.hpp"

namespace {

using namespace iso52016::mensual;
using iso52016::ClaseHueco;
using iso52016::ClimaMensual;
using iso52016::SuperficieClima;

// January's length: 31 × 24 × 3600 s = 2,678,400 s, in millions of seconds. Mean watts times this
// give megajoules, the unit of the expected gains below.
constexpr double kEnero = 2.6784;  // Ms

// A climate with the same irradiance series on every surface but the ones given.
ClimaMensual clima(std::map<SuperficieClima, std::vector<double>> irradiancia, std::string clave = "prueba") {
  // The map and the key are taken by value and moved on, so each call builds an independent
  // climate. The twelve tens fill the third constructor argument and no expectation below depends
  // on them.
  return ClimaMensual(std::move(clave), std::move(irradiancia), std::vector<double>(12, 10.0));
}

// A series with sun in the first month and zeros after it, so month 0 shows gain minus sky
// radiation and a later month shows the sky radiation by itself. The first value is written
// unconditionally, so meses must be at least 1.
std::vector<double> enero(double v, std::size_t meses = 12) {
  std::vector<double> s(meses, 0.0);
  s[0] = v;
  return s;
}

// An opaque element whose id is built from its orientation. The default collecting area fits the
// other defaults: 0.6 × 0.0414 × 0.5 × 10 = 0.1242. It is passed in ready made, so a test that
// changes superficie or U has to change areaCaptadora as well to stay consistent. The last member,
// the temperature-dependent U, is left empty because the solar gains expected here follow from the
// plain U.
CerramientoMensual opaco(std::string orientacion, TipoElementoOpaco tipo, double areaCaptadora = 0.1242,
                         double superficie = 10.0, double U = 0.5) {
  return CerramientoMensual{"E-" + orientacion, tipo, orientacion, superficie, U, areaCaptadora, {}};
}

TEST(OrientacionClima, PalabrasDelModeloASuperficiesDelClima) {
  struct Caso {
    const char* orientacion;
    // An empty optional means that the word belongs to no climate surface, as with "Suelo".
    // Matching is case-sensitive: "Norte" maps to N while "norte" maps to nothing.
    std::optional<SuperficieClima> superficie;
  } casos[] = {
      {"Norte", SuperficieClima::N}, {"NE", SuperficieClima::NE}, {"Este", SuperficieClima::E},
      {"SE", SuperficieClima::SE},   {"Sur", SuperficieClima::S}, {"SO", SuperficieClima::SW},
      {"Oeste", SuperficieClima::W}, {"NO", SuperficieClima::NW}, {"Cubierta", SuperficieClima::HZ},
      // A roof light's orientation: the horizontal too.
      {"Techo", SuperficieClima::HZ},
      {"", std::nullopt},            {"Suelo", std::nullopt},    {"norte", std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orientacion);
    EXPECT_EQ(iso52016::superficieClima(c.orientacion), c.superficie);
  }
  // Only the south has a series here, so "Sur" can be read while "Norte" and "Techo", both valid
  // words, have nothing behind them.
  const ClimaMensual soloSur = clima({{SuperficieClima::S, enero(100)}}, "D3_peninsula");
  EXPECT_EQ(soloSur.radiacionPorOrientacion("Sur")[0], 100);
  // An orientation the climate lacks names the orientation and the climate key.
  for (const char* o : {"Norte", "Techo"}) {
    // A try block instead of EXPECT_THROW, because the whole text has to be compared. ADD_FAILURE
    // catches the case where nothing is thrown. The message quotes the word that was asked for:
    // "Techo" appears as such, not as the horizontal surface it maps to.
    try {
      soloSur.radiacionPorOrientacion(o);
      ADD_FAILURE() << o;
    } catch (const core::UserDataError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("El clima «D3_peninsula» no tiene irradiancia para la orientación «") + o + "»");
    }
  }
  // A month's kWh become mean watts through the hours of that month, counted from 1: 74.4 kWh over
  // 744 h in January is 100 W, and 67.2 kWh over 672 h in February is 100 W too.
  EXPECT_NEAR(ClimaMensual::irradianciaDesdeKWh(74.4, 1), 100.0, 1e-12);
  EXPECT_NEAR(ClimaMensual::irradianciaDesdeKWh(67.2, 2), 100.0, 1e-12);
  // The constructor itself throws here, so this input is refused before any gain is calculated.
  EXPECT_THROW(ClimaMensual("x", {{SuperficieClima::S, {std::nan("")}}}, {}), core::UserDataError);
}

TEST(GananciasSolaresOpacos, TotalYPorTipo) {
  // All three surfaces get the same 100 W in January, so the roof and the wall below differ only
  // in how much sky they see.
  const ClimaMensual c = clima({{SuperficieClima::HZ, enero(100)}, {SuperficieClima::S, enero(100)},
                                {SuperficieClima::N, enero(100)}});
  // Sky radiation grows with sky factor × U × area, here 0.5 × 10 = 5 W/K. The roof counts all of
  // it, 10.540854 W, and the facade half, 5.270427 W.
  const std::vector<CerramientoMensual> cubierta{opaco("Cubierta", TipoElementoOpaco::Cubierta)};
  const std::vector<CerramientoMensual> sur{opaco("Sur", TipoElementoOpaco::Fachada)};
  // The worked figures: (0.1242 × 100 − 10.540854) W and (0.1242 × 100 − 5.270427) W in January.
  EXPECT_NEAR(getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(cubierta, c)[0], 1.879146 * kEnero, 1e-6);
  EXPECT_NEAR(getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(sur, c)[0], 7.149573 * kEnero, 1e-6);
  // Without sun the sky radiation still leaves: a negative month.
  EXPECT_NEAR(getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(sur, c)[1], -5.270427 * 2.4191999999999996, 1e-6);

  // Kind and orientation are varied separately: the fourth and fifth elements share the
  // orientation "Suelo" but differ in kind, and the sixth is a facade whose orientation is
  // "Medianera". Only the first three should contribute.
  const std::vector<CerramientoMensual> todos{opaco("Cubierta", TipoElementoOpaco::Cubierta),
                                              opaco("Sur", TipoElementoOpaco::Fachada),
                                              opaco("Norte", TipoElementoOpaco::Fachada),
                                              opaco("Suelo", TipoElementoOpaco::Suelo),
                                              opaco("Suelo", TipoElementoOpaco::Fachada),  // a wall against the ground
                                              opaco("Medianera", TipoElementoOpaco::Fachada),
                                              opaco("Partición Interior", TipoElementoOpaco::ParticionInterior)};
  const Serie total = getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(todos, c);
  const auto porTipo = getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos(todos, c);
  // All five kinds have an entry even when no element has that kind, as with Medianera here, so
  // callers can use at() without an out_of_range exception.
  ASSERT_EQ(porTipo.size(), 5u);
  EXPECT_NEAR(porTipo.at(TipoElementoOpaco::Cubierta)[0], 1.879146 * kEnero, 1e-6);
  // Four elements are of kind Fachada, but only south and north add their 7.149573 W each. The
  // ones oriented to "Suelo" and "Medianera" add neither sun nor sky loss.
  EXPECT_NEAR(porTipo.at(TipoElementoOpaco::Fachada)[0], 2 * 7.149573 * kEnero, 1e-6);
  for (TipoElementoOpaco t : {TipoElementoOpaco::Suelo, TipoElementoOpaco::ParticionInterior, TipoElementoOpaco::Medianera})
    EXPECT_EQ(porTipo.at(t), Serie(12, 0.0)) << texto(t);
  // One rule decides what counts: the kinds add up to the total.
  ASSERT_EQ(total.size(), 12u);
  // The comparison covers the eleven sunless months too, where both kinds are negative.
  for (std::size_t m = 0; m < 12; ++m)
    EXPECT_NEAR(porTipo.at(TipoElementoOpaco::Fachada)[m] + porTipo.at(TipoElementoOpaco::Cubierta)[m], total[m], 1e-9) << m;

  // Elements that take no sun never ask the climate: an empty climate serves.
  const ClimaMensual vacio = clima({});
  const std::vector<CerramientoMensual> sinSol{opaco("Suelo", TipoElementoOpaco::Suelo),
                                               opaco("Medianera", TipoElementoOpaco::Fachada)};
  EXPECT_EQ(getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(sinSol, vacio), Serie(12, 0.0));
  EXPECT_EQ(getTransferenciaDeCalorPorGananciasSolaresElementosOpacos({}, vacio), Serie(12, 0.0));
  // A facade that does face the sun needs its series: a missing one is an error, not a gain of
  // zero.
  EXPECT_THROW(getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(sur, vacio), core::UserDataError);
}

TEST(GananciasSolaresOpacos, SeriesDelClimaMasCortasOMasLargas) {
  // Two elements on different surfaces, so that their series can have different lengths.
  const std::vector<CerramientoMensual> dos{opaco("Sur", TipoElementoOpaco::Fachada), opaco("Cubierta", TipoElementoOpaco::Cubierta)};
  const ClimaMensual trece = clima({{SuperficieClima::S, std::vector<double>(13, 50)}, {SuperficieClima::HZ, std::vector<double>(13, 50)}});
  EXPECT_EQ(getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(dos, trece).size(), 12u);
  // The total can only cover months that every contributing element has: 10 for the south and 12
  // for the horizontal give 10. By kind, each entry is cut only by its own elements, so the roof
  // keeps its 12 months.
  const ClimaMensual diez = clima({{SuperficieClima::S, std::vector<double>(10, 50)}, {SuperficieClima::HZ, std::vector<double>(12, 50)}});
  EXPECT_EQ(getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(dos, diez).size(), 10u);
  const auto porTipo = getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos(dos, diez);
  EXPECT_EQ(porTipo.at(TipoElementoOpaco::Fachada).size(), 10u);
  EXPECT_EQ(porTipo.at(TipoElementoOpaco::Cubierta).size(), 12u);
}

TEST(GananciasSolaresHuecos, FactorDeCieloPorClaseDeHueco) {
  const ClimaMensual c = clima({{SuperficieClima::S, enero(100)}, {SuperficieClima::N, enero(40)}, {SuperficieClima::HZ, enero(100)}});
  struct Caso {
    const char* nombre;
    ClaseHueco clase;
    const char* orientacion;
    double cieloW;  // the sky radiation taken away
    double irradiancia;
  } casos[] = {
      {"ventana en fachada: la mitad del cielo", ClaseHueco::Hueco, "Sur", 3.1622562, 100},
      {"lucernario: todo el cielo", ClaseHueco::Lucernario, "Cubierta", 6.3245124, 100},
      {"ventana al norte", ClaseHueco::Hueco, "Norte", 3.1622562, 40},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    // The collecting area is 1.0 in January, so the solar watts equal the irradiance. The sky loss
    // uses 1.5 × 2.0 = 3 W/K, halved for a Hueco and whole for a Lucernario.
    const std::vector<HuecoMensual> h{{"V", k.clase, k.orientacion, 1.5, 2.0, enero(1.0), {}}};
    const Serie q = getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(h, c);
    ASSERT_EQ(q.size(), 12u);
    EXPECT_NEAR(q[0], (k.irradiancia - k.cieloW) * kEnero, 1e-6);
  }
  const std::vector<HuecoMensual> ventana{{"V", ClaseHueco::Hueco, "Sur", 1.5, 2.0, enero(1.0), {}}};
  // The same window as a literal: (100 − 3.1622562) × 2.6784 = 259.370213 MJ. It does not go
  // through kEnero, so a wrong constant there would show up.
  EXPECT_NEAR(getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(ventana, c)[0], 259.370213, 1e-6);
  // Without openings twelve zeros, the climate untouched; two openings add up.
  EXPECT_EQ(getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados({}, clima({})), Serie(12, 0.0));
  const std::vector<HuecoMensual> dos{ventana[0], ventana[0]};
  EXPECT_NEAR(getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(dos, c)[0], 2 * 259.370213, 1e-6);
  // A shorter series of areas shortens the result.
  const std::vector<HuecoMensual> corto{{"V", ClaseHueco::Hueco, "Sur", 1.5, 2.0, {1.0, 1.0, 1.0}, {}}};
  // Three months of areas against twelve of irradiance give three months, with no padding by
  // zeros.
  EXPECT_EQ(getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(corto, c).size(), 3u);
}

}  // namespace
