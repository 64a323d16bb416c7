// The condensation checks: climate and design conditions, the distributions through the layers,
// the month order, the condensed water, the verdicts and the surface check.
#include "model/construcciones/condensaciones.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "core/encoding.hpp"
#include "error_esperado.hpp"
#include "model/proyecto/envolvente_opaca_tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/localizacion.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using model::CerramientoCondInterst;
using model::CerramientoCondSuperf;
using ::testing::ElementsAre;
using model::Higrometria;
using Argumentos = CerramientoCondInterst::Argumentos;

// Text enters as Windows-1252 bytes, while a plain literal elsewhere makes a text value. The tests
// mix both forms, so the checks have to read either one.
Value b(const char* texto) { return Value::bytes(core::encodeCp1252(texto)); }

// A host material row: name, thickness, conductivity, density, specific heat, image, kind, group, μ.
Value capa(const char* nombre, Value espesor, Value conductividad, Value factor) {
  // The position in the row carries the meaning: thickness is at index 1, conductivity at 2 and μ
  // at 8. Density and specific heat stay at 1000 because no expectation here depends on them.
  // Thickness, conductivity and μ are passed as Values so that a test can put unreadable text in
  // them.
  return Value::makeList({b(nombre), espesor, conductividad, 1000, 1000, b(""), b("C"), b("Grupo"), factor});
}

// `tipo` as the element stores it.
Argumentos argumentos(const char* tipo, std::initializer_list<Value> capas, const char* localidad = "Madrid",
                      Higrometria higrometria = Higrometria::Clase3) {
  // The defaults describe an element at the height of a capital, so a test changes just the field
  // it is about. Passing no layers is allowed and is enough for the tests that ask only for the
  // climate.
  Argumentos a;
  a.nombre = b("Muro");
  a.tipo = orm::choiceOf<model::TipoCerramiento>(tipo);
  a.zonaClimaticaInvierno = "D3";
  a.higrometria = higrometria;
  a.localidad = localidad;
  a.provincia = "Madrid";
  a.desnivelSobreCapitalProvincia = 0.0;
  a.nombreListadoCapas = Value::makeList({b("Sistema")});
  a.listadoCapas = Value::makeList(capas);
  return a;
}

// The sizes are compared first so that the index stays in range for both vectors. The comparison
// is written as a negated "less or equal" so that a NaN fails the match: with a plain "greater
// than" a NaN would slip through as equal.
MATCHER_P2(ValoresCerca, esperados, tolerancia, "") {
  if (arg.size() != esperados.size()) return false;
  for (std::size_t i = 0; i < arg.size(); ++i)
    if (!(std::abs(arg[i] - esperados[i]) <= tolerancia)) return false;
  return true;
}

// Adds nothing to ModelTest. It groups the tests whose path goes through the exterior conditions
// or the full yearly calculation.
class CondensacionesTest : public ModelTest {};

// --- psychrometry ---

TEST(Condensaciones, SaturationAndVapourPressures) {
  // The vapour pressure is the relative humidity, as a fraction, times the saturation pressure:
  // 0.9 × 610.5 = 549.45 Pa and 0.55 × 2336.95 = 1285.32 Pa. At humidity 1.0 both columns must
  // agree.
  struct Caso {
    double temperatura, humedad, saturacion, vapor;
  } casos[] = {
      {0.0, 0.9, 610.5, 549.45},  // both formulae meet at 0 °C
      {20.0, 0.55, 2336.95, 1285.32}, {10.0, 0.5, 1227.31, 613.66},
      {-5.0, 1.0, 401.18, 401.18},  // below 0 the ice formula
      {-10.0, 1.0, 259.33, 259.33},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.temperatura);
    EXPECT_NEAR(CerramientoCondInterst::presionDeSaturacion(c.temperatura), c.saturacion, 0.01);
    EXPECT_NEAR(CerramientoCondInterst::presionDeVapor(c.temperatura, c.humedad), c.vapor, 0.01);
  }
  // With no arguments the saturation is that of 0 °C, and the vapour pressure is 0.55 of it: 610.5
  // × 0.55 = 335.775 Pa.
  EXPECT_DOUBLE_EQ(CerramientoCondInterst::presionDeSaturacion(), 610.5);
  EXPECT_DOUBLE_EQ(CerramientoCondInterst::presionDeVapor(), 335.775);
}

// --- climate and design conditions ---

TEST(Condensaciones, ClimateTableHoldsTheFiftyTwoCapitalsAndEveryProvinceReachesOne) {
  const auto tabla = model::datosClimaticosMensualesCondensaciones();
  EXPECT_EQ(tabla.size(), 52u);
  // A repeated capital would collapse in the set, so equal sizes of table and set show that the
  // keys are unique.
  std::set<std::string_view> claves;
  for (const model::ClimaCapital& c : tabla) claves.insert(c.capital);
  EXPECT_EQ(claves.size(), 52u);
  // The lookup gives a null pointer for an unknown key, so the assertion has to stop the test
  // before the pointer is read.
  const model::ClimaCapital* burgos = model::climaDeCapital("Burgos");
  ASSERT_NE(burgos, nullptr);
  EXPECT_EQ(burgos->T[0], 2.6);
  EXPECT_EQ(burgos->HR[11], 86);
  EXPECT_EQ(model::climaDeCapital("Zaragoza")->T[11], 6.5);
  EXPECT_EQ(model::climaDeCapital("Ávila"), nullptr);  // the key is written without accent

  // Every province the bundled list holds maps to a key, and every key is some province's capital.
  std::set<std::string_view> alcanzadas;
  const tarvo::Localizacion localizacion;
  const Value provincias = localizacion.getListadoProvincias();
  // A province listed but missing from the dictionary, or the reverse, would show up here as a
  // difference in counts, before the loop looks at the names.
  EXPECT_EQ(provincias.list().size(), localizacion.diccionarioCapitalesDeProvincia().size());
  for (const Value& p : provincias.list()) {
    const auto capital = localizacion.capitalDeProvincia(p.text());
    ASSERT_TRUE(capital) << p;
    EXPECT_NE(model::climaDeCapital(*capital), nullptr) << *capital;
    alcanzadas.insert(*capital);
  }
  // Equality of the sets covers both directions: no province leads outside the climate table, and
  // no row of the table is out of reach of the provinces.
  EXPECT_EQ(alcanzadas, claves);
  // The dictionary translates the accented or double province name into the unaccented key of the
  // climate table. An unknown province gives an empty result instead of an error, and it is the
  // caller that turns it into a message.
  EXPECT_EQ(localizacion.capitalDeProvincia("Araba/Álava"), "Vitoria");
  EXPECT_EQ(localizacion.capitalDeProvincia("Ávila"), "Avila");
  EXPECT_FALSE(localizacion.capitalDeProvincia("Atlántida"));
}

TEST_F(CondensacionesTest, ExteriorConditionsOfCapitalsAndTowns) {
  // A locality that is itself a key wins over both province and height: Zaragoza with province
  // Madrid and 250 m keeps Zaragoza's data. Otherwise the province's capital is used, less 1 °C
  // per 100 m above it, so 300 m over Madrid gives 6.2 − 3.0 = 3.2 °C. A town below its capital
  // gets no correction, an absent height counts as 0, and a height may come as text.
  struct Caso {
    const char* que;
    Value localidad, provincia, desnivel;
    double enero, hrEnero, julio, hrJulio;
  } casos[] = {
      {"a capital, trimmed", "  Zaragoza ", "Madrid", 250.0, 6.2, 0.76, 24.3, 0.48},
      // A capital ignores its height.
      {"a capital above its own", "Burgos", "Burgos", 500.0, 2.6, 0.86, 18.4, 0.61},
      // Not an exact key: the province route, at the capital's own temperature.
      {"lower case", "zaragoza", "Zaragoza", 0.0, 6.2, 0.76, 24.3, 0.48},
      {"Ávila with its accent", b("Ávila"), "Ávila", Value(), 3.1, 0.75, 19.9, 0.39},
      {"below the capital", "Rivas", "Madrid", -120.0, 6.2, 0.71, 24.4, 0.37},
      // 3.2 °C, 672.8 / 768.2 Pa; July 21.4 °C, the capital's 1130.2 Pa over 2547.3 Pa.
      {"300 m above Madrid", "Cercedilla", "Madrid", 300.0, 3.2, 0.8758, 21.4, 0.4437},
      // The quotient in January is about 1.51: capped; July's 1130.2 / 1639.7 Pa is not.
      {"1000 m above Madrid", "Navacerrada", "Madrid", "1000", -3.8, 0.999, 14.4, 0.6893},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // The element has no layers: the exterior conditions depend on the place alone.
    Argumentos a = argumentos("Fachada", {});
    a.localidad = c.localidad;
    a.provincia = c.provincia;
    a.desnivelSobreCapitalProvincia = c.desnivel;
    const auto [T, HR] = CerramientoCondInterst(a).condicionesExteriores();
    // Index 0 is January and index 6 is July. Temperatures are table values with at most a simple
    // subtraction, hence the tight tolerance. The humidities of towns are quotients of pressures
    // written here to four decimals, hence 5e-5.
    EXPECT_NEAR(T[0], c.enero, 1e-9);
    EXPECT_NEAR(HR[0], c.hrEnero, 5e-5);
    EXPECT_NEAR(T[6], c.julio, 1e-9);
    EXPECT_NEAR(HR[6], c.hrJulio, 5e-5);
    // The cap applies to all twelve months, not just to the two compared above. Above the capital
    // the vapour pressure is kept while the saturation pressure drops, so the quotient can pass 1.
    for (double h : HR) EXPECT_LE(h, 0.999);
  }
}

TEST_F(CondensacionesTest, ExteriorConditionsNameWhatIsWrong) {
  // The locality must not be a capital, or the lookup would end there and neither the province nor
  // the height would be read.
  Argumentos a = argumentos("Fachada", {});
  a.localidad = "Nueva Tabarca";
  a.provincia = "Atlántida";
  EXPECT_TRUE(fallaCon([&] { CerramientoCondInterst(a).condicionesExteriores(); }, core::ErrorKind::UserData,
                       "No se conoce la capital de la provincia «Atlántida»: no se pueden calcular las "
                       "condensaciones del cerramiento «Muro»"));
  // With the province valid again, the calculation gets as far as the height, so this second
  // failure belongs to the height alone.
  a.provincia = "Madrid";
  a.desnivelSobreCapitalProvincia = b("alto");
  EXPECT_TRUE(fallaCon([&] { CerramientoCondInterst(a).condicionesExteriores(); }, core::ErrorKind::UserData,
                       "El dato «Desnivel sobre capital de provincia (m)» debe ser un número y es «alto»: no se "
                       "pueden calcular las condensaciones del cerramiento «Muro»"));
  // The text "nan" can be parsed as a floating-point number, so it needs its own refusal. Let
  // through, it would turn the temperatures into NaN.
  a.desnivelSobreCapitalProvincia = "nan";
  EXPECT_THROW(CerramientoCondInterst(a).condicionesExteriores(), core::UserDataError);
}

TEST(Condensaciones, InteriorConditionsByHygrometry) {
  struct Caso {
    Higrometria clase;
    double humedad;
  } casos[] = {
      {Higrometria::Clase5, 0.70},
      {Higrometria::Clase4, 0.62},  // what the element passes for a tertiary building
      {Higrometria::Clase3, 0.55},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.clase));
    // A default set of arguments is enough, since the interior conditions depend only on the
    // hygrometry class: the temperature is 20 °C in all three and just the humidity changes.
    Argumentos a;
    a.higrometria = c.clase;
    const auto [t, h] = CerramientoCondInterst(a).condicionesInteriores();
    EXPECT_EQ(t, 20.0);
    EXPECT_EQ(h, c.humedad);
  }
  // An element for which nobody sets a class is calculated with the 0.55 humidity of class 3.
  EXPECT_EQ(Argumentos().higrometria, Higrometria::Clase3);

  // A class given as text: the element's spelling and the checks' name one class, nothing else does.
  struct Texto {
    const char* texto;
    std::optional<Higrometria> clase;
  } textos[] = {
      {"higrometria5", Higrometria::Clase5}, {"higrometria 5", Higrometria::Clase5},
      {"higrometria4", Higrometria::Clase4}, {"higrometria 4", Higrometria::Clase4},
      {"higrometria3", Higrometria::Clase3}, {"higrometria 3", Higrometria::Clase3},
      {"", std::nullopt},                    {"Higrometria4", std::nullopt},
  };
  // The match is exact and sensitive to case. Empty or unknown text gives no class at all, and
  // does not fall back to the default class 3.
  for (const Texto& t : textos) EXPECT_EQ(model::higrometriaDe(t.texto), t.clase) << t.texto;
}

// --- layers and distributions ---

TEST(Condensaciones, LayerOrderResistanceAndEquivalentThickness) {
  // Layers are handled from the exterior face inwards. A "Suelo" is stored the other way round, so
  // its list is reversed, and the other kinds keep the stored order. Getting this wrong would swap
  // the cold and the warm side in the distributions.
  const Value A = capa("A", 0.1, 0.5, 10), B = capa("B", 0.2, 0.5, 10), C = capa("C", 0.3, 0.5, 10);
  for (const char* tipo : {"Suelo", "Cubierta", "Fachada", "Partición Interior"}) {
    std::vector<std::string> nombres;
    for (const auto& c : CerramientoCondInterst(argumentos(tipo, {A, B, C})).getListaMaterialesOrdenada())
      nombres.push_back(c.nombre);
    EXPECT_THAT(nombres, std::string(tipo) == "Suelo" ? ElementsAre("C", "B", "A") : ElementsAre("A", "B", "C"))
        << tipo;
  }
  const CerramientoCondInterst muro(argumentos("Fachada", {}));
  EXPECT_EQ(muro.calculoR(), 0.0);
  const std::vector<CerramientoCondInterst::Capa> una{{"A", 0.10, 0.50, 10}};
  // The two surface resistances are added to thickness over conductivity: 0.04 + 0.13 + 0.10/0.50
  // = 0.37 m²K/W.
  EXPECT_NEAR(muro.calculoR(0.04, 0.13, una), 0.37, 1e-12);

  // Below a μ of 10^6 the equivalent thickness is μ times thickness, even when the product exceeds
  // the fixed barrier value: 2.0 × 999999 = 1999998 m. From 10^6 on the thickness drops out, so a
  // 2 mm sheet counts as 10^6 m and not as 2000 m.
  struct Caso {
    double espesor, mu, S;
  } casos[] = {
      {0.002, 1000000, 1000000},  // at 10^6 the layer counts 10^6 m, whatever its thickness
      {0.10, 10, 1.0},
      {2.0, 999999, 1999998},
  };
  for (const Caso& c : casos) {
    const std::vector<CerramientoCondInterst::Capa> capas{{"X", c.espesor, 1.0, c.mu}};
    EXPECT_NEAR(CerramientoCondInterst::calculoS(capas), c.S, 1e-9) << c.mu;
  }
  EXPECT_EQ(CerramientoCondInterst::calculoS(), 0.0);
}

TEST(Condensaciones, TemperatureDistributionByKindOfElement) {
  // Resistances 0.10 and 1.00 m²K/W, the first stored first.
  const Value exterior = capa("Exterior", 0.1, 1.0, 50), interior = capa("Interior", 1.0, 1.0, 0.5);
  // With 20 °C inside and 0 °C outside, each point takes the share of the total resistance that
  // lies outside it. For "Fachada" the total is 0.04 + 0.10 + 1.00 + 0.13 = 1.27, so the points
  // are 20 × 0.04/1.27 = 0.630 and 20 × 0.14/1.27 = 2.205. The last point is given the interior
  // air temperature itself, without the drop across the inner surface resistance.
  struct Caso {
    const char* tipo;
    std::vector<double> temperaturas;
  } casos[] = {
      {"Fachada", {0.630, 2.205, 20.0}},   // total 1.27
      {"Cubierta", {0.645, 2.258, 20.0}},  // total 1.24
      {"Suelo", {0.611, 15.878, 20.0}},    // reversed, total 1.31
  };
  for (const Caso& c : casos) {
    const CerramientoCondInterst e(argumentos(c.tipo, {exterior, interior}));
    EXPECT_THAT(e.calculoDistribucionTemperaturas(20.0, 0.0), ValoresCerca(c.temperaturas, 0.001)) << c.tipo;
  }
  // The distribution has one point more than there are layers, so an element without layers still
  // yields one, at the default interior temperature.
  EXPECT_THAT(CerramientoCondInterst(argumentos("Fachada", {})).calculoDistribucionTemperaturas(), ElementsAre(20.0));
  // The interface positions of a "Suelo" run from its exterior face: the last stored layer first.
  EXPECT_THAT(CerramientoCondInterst(argumentos("Suelo", {capa("A", 0.2, 1.0, 1), capa("B", 0.05, 1.0, 1)}))
                  .posicionesInterfaces(),
              ValoresCerca(std::vector<double>{0.0, 0.05, 0.25}, 1e-12));
}

TEST(Condensaciones, VapourPressureIsStraightInSAndCutAtSaturation) {
  // These are the saturation pressures at the "Fachada" temperatures of the previous test: 0.630,
  // 2.205 and 20 °C.
  const std::vector<double> saturacion{639.06, 715.69, 2336.95};
  // In the first case S is 0.1 × 50 = 5.0 and 1.0 × 0.5 = 0.5. The straight line at the interface
  // gives 549.45 + 735.87 × 5.0/5.5 = 1218.4 Pa, above saturation, so it is cut to 715.69. In the
  // second the share is 0.5/2.5 and 696.62 stays below. With a total S of 0 there is no line to
  // draw: each point takes the interior pressure, cut at its own saturation.
  struct Caso {
    const char* que;
    double mu1, mu2;
    std::vector<double> vapor;
    std::vector<bool> condensa;
  } casos[] = {
      {"S 5.0 and 0.5", 50, 0.5, {549.45, 715.69, 1285.32}, {false, true, false}},
      {"S 0.5 and 2.0", 5, 2, {549.45, 696.62, 1285.32}, {false, false, false}},
      {"no vapour resistance", 0, 0, {639.06, 715.69, 1285.32}, {true, true, false}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const CerramientoCondInterst e(argumentos("Fachada", {capa("E", 0.1, 1.0, c.mu1), capa("I", 1.0, 1.0, c.mu2)}));
    const std::vector<double> vapor = e.calculoDistribucionPresionVapor(1285.32, 549.45, saturacion);
    EXPECT_THAT(vapor, ValoresCerca(c.vapor, 0.01));
    // The cut makes a condensing point exactly equal to its saturation, so the comparison has to
    // count equality as condensing. A strict one would find no condensation after the cut.
    EXPECT_EQ(CerramientoCondInterst::comparaPresiones(saturacion, vapor), c.condensa);
  }
  const CerramientoCondInterst e(argumentos("Fachada", {capa("E", 0.1, 1.0, 50)}));
  // Without a list of saturation pressures there are no points to cut, and the result is empty.
  EXPECT_TRUE(e.calculoDistribucionPresionVapor().empty());
  // An element without layers: one point, the smaller of the interior and the saturation pressure.
  EXPECT_THAT(CerramientoCondInterst(argumentos("Fachada", {}))
                  .calculoDistribucionPresionVapor(1285.32, 549.45, std::vector{900.0}),
              ElementsAre(900.0));
}

TEST(Condensaciones, LayerDataThatCannotBeUsedNamesTheLayerAndTheElement) {
  // A decimal comma and "inf" are refused as non-numbers. A conductivity of 0 is a number but gets
  // its own message, because the resistance divides by it.
  struct Caso {
    Value fila;
    const char* mensaje;
  } casos[] = {
      {capa("Ladrillo", b("abc"), 0.5, 10),
       "El dato «Espesor» de la capa «Ladrillo» del cerramiento «Muro» debe ser un número y es «abc»"},
      {capa("Ladrillo", 0.1, b("0,5"), 10),
       "El dato «Conductividad térmica» de la capa «Ladrillo» del cerramiento «Muro» debe ser un número y es «0,5»"},
      {capa("Ladrillo", 0.1, b("inf"), 10),
       "El dato «Conductividad térmica» de la capa «Ladrillo» del cerramiento «Muro» debe ser un número y es «inf»"},
      {capa("Ladrillo", 0.1, 0, 10),
       "El dato «Conductividad térmica» de la capa «Ladrillo» del cerramiento «Muro» no puede ser 0"},
  };
  for (const Caso& c : casos) {
    // Building the element with a bad row does not fail. The row's numbers are checked when a
    // calculation needs them, which is why the construction stands outside the expected failure.
    const CerramientoCondInterst e(argumentos("Fachada", {c.fila}));
    EXPECT_TRUE(fallaCon([&] { e.calculoDistribucionTemperaturas(); }, core::ErrorKind::UserData, c.mensaje));
  }
}

// --- month order and condensed water ---

// Twelve months of a one-layer element (two points) whose point 1 condenses in the months given.
void mesesSinteticos(CerramientoCondInterst& e, std::set<int> condensan) {
  // Point 0 stays at 500 of 1000 Pa in all months, so the condensation of point 1 alone decides
  // the order. The lists are filled directly, which skips climate and layers.
  for (int m = 0; m < 12; ++m) {
    e.distribucionPresionesSaturacion.push_back({1000.0, 1000.0});
    // Equal to saturation counts as condensing.
    e.distribucionPresionesVapor.push_back({500.0, condensan.count(m) ? 1000.0 : 500.0});
  }
}

TEST(Condensaciones, MonthsStartWithTheFirstCondensingMonthFromAugust) {
  // The search runs from August to December and then goes on from January. With {10, 2} it meets
  // November before March, so the cycle starts in "Noviembre". With {0, 1} nothing is found until
  // January.
  struct Caso {
    const char* que;
    std::set<int> condensan;
    bool rota;
    const char* primero;
  } casos[] = {
      {"none", {}, false, "Enero"},
      {"November and March", {10, 2}, true, "Noviembre"},
      {"January, nothing from August", {0, 1}, true, "Enero"},
      {"August and all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true, "Agosto"},
      {"February only", {1}, true, "Febrero"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    CerramientoCondInterst e(argumentos("Fachada", {capa("A", 0.1, 1.0, 10)}));
    mesesSinteticos(e, c.condensan);
    // The result tells whether some month condenses, not whether the order changed: with {0, 1} it
    // is true although January was already first.
    EXPECT_EQ(e.ordenaMeses(), c.rota);
    EXPECT_EQ(e.meses.front(), c.primero);
    // The months and both distributions turn together.
    static const std::vector<std::string> kMeses{"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                                 "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // Each month's name is traced back to its calendar index, and the pressures now at that place
    // must be the ones filled in for that month. Turning the names without the pressures, or the
    // reverse, would fail here.
    for (std::size_t p = 0; p < 12; ++p) {
      const auto mes = std::find(kMeses.begin(), kMeses.end(), e.meses[p]) - kMeses.begin();
      EXPECT_EQ(e.distribucionPresionesVapor[p][1] == 1000.0, c.condensan.count(static_cast<int>(mes)) == 1) << p;
    }
    // The last month has to be the one before the first, which shows a rotation and not a sort:
    // from "Noviembre", (10 + 11) % 12 = 9 is "Octubre".
    if (c.rota) {
      EXPECT_EQ(e.meses[11], kMeses[(std::find(kMeses.begin(), kMeses.end(), c.primero) - kMeses.begin() + 11) % 12]);
    }
  }
}

// An element of layers of conductivity 1 and μ 1, whose equivalent thicknesses are the thicknesses.
CerramientoCondInterst elementoDeS(std::initializer_list<double> espesores) {
  // With μ 1 the equivalent thickness equals the thickness, so a test can choose its S values
  // directly: {4.0, 1.0} gives interfaces at 0, 4.0 and 5.0.
  Argumentos a = argumentos("Fachada", {});
  for (double s : espesores) a.listadoCapas.list().push_back(capa("Capa", s, 1.0, 1));
  return CerramientoCondInterst(a);
}

TEST(Condensaciones, CondensedWaterOfTheWorkedExample) {
  // distribucionS 0, 4.0, 5.0.
  CerramientoCondInterst e = elementoDeS({4.0, 1.0});
  // Point 1 condenses in the first month. Inflow less outflow is (1200 − 800)/1 − (800 − 500)/4 =
  // 325, and 325 × 2592000 × 2 × 10⁻¹⁰ = 0.16848 kg/m². In the second month it is below saturation
  // but still holds water, so it is calculated at 1000 Pa: (900 − 1000)/1 − (1000 − 700)/4 = −175,
  // or −0.09072.
  e.distribucionPresionesVapor = {{500.0, 800.0, 1200.0}, {700.0, 860.0, 900.0}, {600.0, 760.0, 800.0}};
  e.distribucionPresionesSaturacion = {{600.0, 800.0, 2300.0}, {900.0, 1000.0, 2300.0}, {900.0, 1000.0, 2300.0}};
  const auto condensado = e.calculoCantidadCondensada();
  // There is one row per month, with an entry for each point except the interior face. Entry 0 is
  // the exterior face.
  ASSERT_EQ(condensado.size(), 3u);
  EXPECT_THAT(condensado[0], ElementsAre(0.0, 0.16848));
  EXPECT_THAT(condensado[1], ElementsAre(0.0, -0.09072));
  EXPECT_THAT(condensado[2], ElementsAre(0.0, -0.15552));
  ASSERT_EQ(e.distribucionCondensadoAcumulado.size(), 3u);
  EXPECT_THAT(e.distribucionCondensadoAcumulado[0], ElementsAre(0.0, 0.16848));
  // 0.16848 − 0.09072 = 0.07776 remains. The third month could dry 0.15552, more than is left, so
  // the accumulated water stops at 0 while the monthly quantity keeps its full negative value.
  EXPECT_NEAR(e.distribucionCondensadoAcumulado[1][1], 0.07776, 1e-15);
  EXPECT_THAT(e.distribucionCondensadoAcumulado[2], ElementsAre(0.0, 0.0));
  // The held water keeps its point at saturation, in the stored lists the chart reads.
  EXPECT_EQ(e.distribucionPresionesVapor[1][1], 1000.0);
  EXPECT_EQ(e.distribucionPresionesVapor[2][1], 1000.0);
  EXPECT_THAT(e.distribucionS, ElementsAre(0.0, 4.0, 5.0));
  EXPECT_EQ(e.sTotal, 5.0);
}

// distribucionS 0, 1, 2 and saturation 0 at point 1: a month whose interior pressure is d gives
// point 1 the raw quantity 2592000 × 2 × 10⁻¹⁰ × d.
std::vector<double> cantidadesDe(std::initializer_list<double> interiores) {
  // Point 1 sits at 0 Pa with saturation 0, so it condenses in each month, and the exterior at 0
  // Pa adds no outflow. What remains is (d − 0)/1, which makes the quantity proportional to d.
  CerramientoCondInterst e = elementoDeS({1.0, 1.0});
  for (double d : interiores) {
    e.distribucionPresionesVapor.push_back({0.0, 0.0, d});
    e.distribucionPresionesSaturacion.push_back({100.0, 0.0, 1e4});
  }
  std::vector<double> q;
  for (const auto& mes : e.calculoCantidadCondensada()) q.push_back(mes[1]);
  return q;
}

TEST(Condensaciones, MonthlyQuantitiesRoundHalvesAwayFromZero) {
  // 0.0005184 × 30.14081790123457 is exactly 0.015625.
  EXPECT_THAT(cantidadesDe({30.14081790123457}), ElementsAre(0.01563));
  // Quantities are kept to five decimals. A tie such as 0.015625 goes to 0.01563 where rounding to
  // even would give 0.01562, and the negative tie mirrors it.
  EXPECT_THAT(cantidadesDe({-30.14081790123457}), ElementsAre(-0.01563));
}

TEST(Condensaciones, WithoutVapourResistanceEveryCondensationPointTakes99) {
  // The total S is 0, so no slope can be taken and the fixed quantity 99 stands in for the
  // balance. Here the exterior face does count, as it reaches its saturation of 500 Pa. The
  // quantities add up like any other: 3 × 99 = 297.
  CerramientoCondInterst e = elementoDeS({0.0});
  for (int m = 0; m < 3; ++m) {
    e.distribucionPresionesVapor.push_back({500.0, 1000.0});
    e.distribucionPresionesSaturacion.push_back({500.0, 2000.0});
  }
  const auto condensado = e.calculoCantidadCondensada();
  EXPECT_EQ(e.sTotal, 0.0);
  EXPECT_THAT(condensado, ElementsAre(ElementsAre(99.0), ElementsAre(99.0), ElementsAre(99.0)));
  EXPECT_THAT(e.distribucionCondensadoAcumulado.back(), ElementsAre(297.0));
}

TEST(Condensaciones, PointsWithoutInterstitialBalance) {
  // The exterior face at saturation: no balance there and a note; nothing divides by zero.
  {
    CerramientoCondInterst e = elementoDeS({1.0, 1.0});
    e.distribucionPresionesVapor = {{100.0, 500.0, 800.0}};
    e.distribucionPresionesSaturacion = {{100.0, 1000.0, 1e4}};
    EXPECT_THAT(e.calculoCantidadCondensada(), ElementsAre(ElementsAre(0.0, 0.0)));
    EXPECT_THAT(e.notas, ElementsAre("Enero: el vapor alcanza la saturación en la cara exterior del cerramiento "
                                     "«Muro», que no cuenta como condensación intersticial"));
  }
  // Outer layers without vapour resistance put the exterior face's plane inside the element.
  {
    // S runs 0, 0, 1, so point 1 lies at the same S as the exterior face and its outward slope
    // would divide by zero. Points 0 and 1 both reach saturation, yet the month gets a single
    // note.
    CerramientoCondInterst e = elementoDeS({0.0, 1.0});
    e.distribucionPresionesVapor = {{100.0, 100.0, 800.0}};
    e.distribucionPresionesSaturacion = {{90.0, 100.0, 1e4}};
    EXPECT_THAT(e.calculoCantidadCondensada(), ElementsAre(ElementsAre(0.0, 0.0)));
    EXPECT_EQ(e.notas.size(), 1u);
  }
  // Two condensation points with no vapour resistance between them are one plane: its quantity
  // goes to the outer one. distribucionS 0, 1, 1, 2; (800 − 0)/1 − (0 − 0)/1 = 800.
  {
    // Treated apart, points 1 and 2 would divide by the zero S between them. Joined, the inflow is
    // measured from the pressure of the outer point, 0 and not 10 Pa: 800 × 0.0005184 = 0.41472.
    CerramientoCondInterst e = elementoDeS({1.0, 0.0, 1.0});
    e.distribucionPresionesVapor = {{0.0, 0.0, 10.0, 800.0}};
    e.distribucionPresionesSaturacion = {{100.0, 0.0, 10.0, 1e4}};
    EXPECT_THAT(e.calculoCantidadCondensada(), ElementsAre(ElementsAre(0.0, 0.41472, 0.0)));
  }
  // No vapour resistance between a condensation point and the interior: no slope to take.
  {
    // S runs 0, 1, 1: the condensing point 1 and the interior face share the same S. Unlike the
    // exterior cases, which end in a note, this one is an error that names the month.
    CerramientoCondInterst e = elementoDeS({1.0, 0.0});
    e.distribucionPresionesVapor = {{0.0, 800.0, 800.0}};
    e.distribucionPresionesSaturacion = {{100.0, 800.0, 1e4}};
    EXPECT_TRUE(fallaCon([&] { e.calculoCantidadCondensada(); }, core::ErrorKind::UserData,
                         "El cerramiento «Muro» condensa en Enero sin resistencia al vapor entre la condensación y "
                         "su cara interior: no se puede calcular la cantidad condensada"));
  }
}

// --- verdicts ---

// Twelve months in calendar order, condensing in January at point 1 only, with the given interior
// pressures (distribucionS 0, 1, 2: a pressure d gives the raw quantity 0.0005184 × d).
void mesesConInteriores(CerramientoCondInterst& e, std::vector<double> interiores) {
  // From February on, point 1 has −1 Pa against a saturation of 0, so it does not condense by
  // itself and takes part only while it holds water. January is then the one condensing month, and
  // the cycle keeps its calendar order. Months beyond the given list have d = 0 and leave the
  // water as it is.
  for (std::size_t m = 0; m < 12; ++m) {
    const double d = m < interiores.size() ? interiores[m] : 0.0;
    e.distribucionPresionesVapor.push_back({0.0, m == 0 ? 0.0 : -1.0, d});
    e.distribucionPresionesSaturacion.push_back({100.0, 0.0, 1e4});
  }
}

TEST(Condensaciones, VerdictFromTheWaterLeftAtTheEndOfTheCycle) {
  // Dividing by q turns a wanted quantity in kg/m² into the interior pressure that produces it.
  const double q = 0.0005184;
  // The verdict looks at what is left after twelve months, with a margin for floating-point
  // residue. The margin has to stay below one step of the five-decimal quantities: 0.3 − 0.1 −
  // 0.19999 leaves 0.00001 and must fail.
  struct Caso {
    const char* que;
    std::vector<double> interiores;
    bool cumple;
  } casos[] = {
      // 0.1 + 0.2 − 0.3 leaves about 5.6 × 10⁻¹⁷ kg/m²: below the quantities' own step.
      {"0.1, 0.2, -0.3", {0.1 / q, 0.2 / q, -0.3 / q}, true},
      {"0.3, -0.1, -0.2", {0.3 / q, -0.1 / q, -0.2 / q}, true},
      {"0.3, -0.1, -0.19999", {0.3 / q, -0.1 / q, -0.19999 / q}, false},
      {"only condensing", {0.3 / q, 0.1 / q}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    CerramientoCondInterst e = elementoDeS({1.0, 1.0});
    mesesConInteriores(e, c.interiores);
    e.calculoCumpleDesdePresiones();
    EXPECT_EQ(e.cumpleCondInterst(), Value(c.cumple));
    EXPECT_EQ(e.distribucionCondensaciones.size(), 12u);
  }
}

TEST_F(CondensacionesTest, VerdictsOfTheMonthlyCalculation) {
  const Value ladrillo = capa("Ladrillo macizo", 0.24, 0.85, 10);
  const Value lana = capa("Lana mineral", 0.05, 0.04, 1);
  const Value yeso = capa("Placa de yeso", 0.015, 0.25, 4);
  // An element may condense and still pass, provided that the water dries within the cycle. The
  // sheet of the steel deck has μ 10^6 and so counts as 10^6 m, which all but closes the way out
  // for the vapour. An element that never condenses keeps "Enero" as its first month.
  struct Caso {
    const char* que;
    Argumentos a;
    bool cumple;
    const char* primerMes;
    double aguaFinal;
  } casos[] = {
      {"insulated outside", argumentos("Fachada", {ladrillo, capa("EPS", 0.05, 0.037, 20), yeso}), true, "Enero", 0.0},
      // Condenses behind the insulation from December and has dried by May.
      {"insulated inside", argumentos("Fachada", {ladrillo, lana, yeso}), true, "Diciembre", 0.0},
      {"insulated inside, tertiary", argumentos("Fachada", {ladrillo, lana, yeso}, "Madrid", Higrometria::Clase4), true,
       "Noviembre", 0.0},
      // A steel deck: water under the sheet is still there at the end of October.
      {"steel deck",
       argumentos("Cubierta", {capa("Chapa de acero", 0.001, 50, 1000000), capa("Cámara de aire", 0.05, 0.3, 1),
                               capa("Tablero de madera", 0.025, 0.13, 50), capa("Lana mineral", 0.06, 0.04, 1),
                               capa("Placa de yeso laminado", 0.015, 0.25, 4)}),
       false, "Noviembre", 0.79792},
      {"steel deck in a town", argumentos("Cubierta", {}), false, "", 0.0},
  };
  // The town case reuses the layers of the capital's case, so a difference in its result could
  // come only from the climate route through the province.
  casos[4].a = casos[3].a;
  casos[4].a.localidad = "Pozuelo";
  casos[4].a.desnivelSobreCapitalProvincia = 0.0;
  casos[4].primerMes = "Noviembre";
  casos[4].aguaFinal = 0.79792;  // at the capital's own height a town has its capital's climate
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    CerramientoCondInterst e(c.a);
    e.calculoCumpleCondInterst();
    EXPECT_EQ(e.cumpleCondInterst(), Value(c.cumple));
    ASSERT_EQ(e.distribucionPresionesSaturacion.size(), 12u);
    ASSERT_EQ(e.distribucionPresionesVapor.size(), 12u);
    ASSERT_EQ(e.distribucionCondensadoAcumulado.size(), 12u);
    EXPECT_EQ(e.meses.front(), c.primerMes);
    // The final water is the sum over the points in the last month of the turned cycle, which need
    // not be December.
    double agua = 0.0;
    for (double x : e.distribucionCondensadoAcumulado.back()) agua += x;
    EXPECT_NEAR(agua, c.aguaFinal, 1e-9);
  }
}

TEST_F(CondensacionesTest, VerdictsWithoutCalculationAndFailures) {
  const Value fila = capa("Ladrillo", 0.1, 0.5, 10);
  Value corta = capa("Ladrillo", 0.1, 0.5, 10);
  // Dropping the last value removes μ and leaves a row of eight.
  corta.list().pop_back();
  // A vapour barrier passes before the layers are looked at, even when there are none. Without it,
  // missing layers or a μ that cannot be read give the verdict "faltanDatos" and not an error,
  // unlike a bad thickness or conductivity. Text that reads as a number, such as "25", is
  // calculated normally.
  struct Caso {
    const char* que;
    Value capas;
    bool barrera;
    Value cumple;
  } casos[] = {
      {"barrier", Value::makeList({fila}), true, true},
      {"barrier without layers", Value::makeList(), true, true},
      {"no layers", Value::makeList(), false, "faltanDatos"},
      {"eight values", Value::makeList({fila, corta}), false, "faltanDatos"},
      {"empty factor", Value::makeList({capa("Ladrillo", 0.1, 0.5, b(""))}), false, "faltanDatos"},
      {"decimal comma", Value::makeList({capa("Ladrillo", 0.1, 0.5, b("0,5"))}), false, "faltanDatos"},
      {"factor nan", Value::makeList({capa("Ladrillo", 0.1, 0.5, b("nan"))}), false, "faltanDatos"},
      {"factor as text", Value::makeList({capa("Ladrillo", 0.1, 0.5, b("25"))}), false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Argumentos a = argumentos("Fachada", {});
    a.listadoCapas = c.capas;
    a.tieneBarreraVapor = c.barrera;
    CerramientoCondInterst e(a);
    // Until a calculation has finished the verdict has no value, which keeps "not calculated"
    // distinct from a failed check.
    EXPECT_EQ(e.cumpleCondInterst(), Value());
    e.calculoCumpleCondInterst();
    EXPECT_EQ(e.cumpleCondInterst(), c.cumple);
    // Only the case with neither layers nor barrier rewrites the element's own copy of the
    // arguments, setting the list of layer names to "-". A short row or a bad μ leaves the names
    // alone.
    const bool sinCapas = c.capas.list().empty() && !c.barrera;
    EXPECT_EQ(e.argumentos().nombreListadoCapas, sinCapas ? Value("-") : Value::makeList({b("Sistema")}));
    // The pressure lists stay empty whenever the verdict was reached without the monthly
    // calculation, so code that reads them must expect that.
    if (c.cumple != Value(true) || c.barrera) { EXPECT_TRUE(e.distribucionPresionesVapor.empty()); }
  }

  // Failures leave the verdict without value.
  struct Fallo {
    const char* que;
    Argumentos a;
    const char* mensaje;
  } fallos[] = {
      {"conductivity 0", argumentos("Fachada", {capa("Ladrillo", 0.1, 0, 10)}),
       "El dato «Conductividad térmica» de la capa «Ladrillo» del cerramiento «Muro» no puede ser 0"},
      {"thickness not a number", argumentos("Fachada", {capa("Ladrillo", b("x"), 0.5, 10)}),
       "El dato «Espesor» de la capa «Ladrillo» del cerramiento «Muro» debe ser un número y es «x»"},
      // Tens of kilometres above the capital: temperatures below the saturation formula's pole.
      {"absurd height", argumentos("Fachada", {fila}, "Navacerrada"),
       "Los datos del cerramiento «Muro» dan temperaturas o presiones que no son números finitos: no se pueden "
       "calcular sus condensaciones"},
  };
  // 27500 m takes 275 °C off the capital's temperature, so January becomes 6.2 − 275 = −268.8 °C.
  // The height is itself a valid finite number, so the refusal has to come from checking the
  // calculated values.
  fallos[2].a.desnivelSobreCapitalProvincia = 27500.0;
  for (const Fallo& f : fallos) {
    SCOPED_TRACE(f.que);
    CerramientoCondInterst e(f.a);
    EXPECT_TRUE(fallaCon([&] { e.calculoCumpleCondInterst(); }, core::ErrorKind::UserData, f.mensaje));
    EXPECT_EQ(e.cumpleCondInterst(), Value());
  }
}

// --- surface check ---

core::ObjectPtr elementoTarvo(Value U) {
  // The surface check needs just a name and U from its element, so a bare host object with these
  // two attributes is enough.
  auto o = std::make_shared<core::HostObject>("Cerramiento");
  o->set("nombre", b("Fachada Sur"));
  o->set("U", U);
  return o;
}

TEST(Condensaciones, SurfaceCheckComparesTheTemperatureFactorStrictly) {
  // The factor is 1 − 0.25 × U, so U 1.0 gives 0.75 and U 2.0 gives 0.50. The minimum depends on
  // winter zone and class together. U was chosen to land exactly on two of the minimums, where a
  // "greater or equal" would wrongly pass.
  struct Caso {
    double U;
    const char* higrometria;
    const char* zona;
    double fMin;
    bool cumple;
  } casos[] = {
      {1.0, "higrometria3", "D", 0.61, true},     {1.0, "higrometria5", "A", 0.80, false},
      {1.0, "higrometria4", "D", 0.75, false},                                               // equal fails
      {2.0, "higrometria3", "A", 0.50, false},                                               // equal fails
      {2.0, "higrometria3", "alpha", 0.42, true}, {1.0, "higrometria 4", "E", 0.78, false},  // the element's spelling
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.higrometria) + " " + c.zona);
    CerramientoCondSuperf s(elementoTarvo(c.U), c.zona, c.higrometria);
    // Unlike the interstitial verdict, this one starts as false and not as a missing value, so
    // before the calculation it looks the same as a failed check.
    EXPECT_FALSE(s.cumpleCondSuperf());
    EXPECT_EQ(s.nombre(), b("Fachada Sur"));
    s.calculoCumpleCondSuperf();
    EXPECT_EQ(s.f_RSI_min(), c.fMin);
    EXPECT_DOUBLE_EQ(s.f_RSI(), 1.0 - 0.25 * c.U);
    EXPECT_EQ(s.cumpleCondSuperf(), c.cumple);
  }
}

// The host element the check reads is the envelope row's view: the sample's north facade, U 1.35.
TEST(Condensaciones, SurfaceCheckOfAHostEnvelopeRow) {
  const Value fila = tarvo::viviendaMuestra().datosEnvolvente.list().at(0).list().at(0);
  CerramientoCondSuperf s(std::make_shared<model::EnvolventeOpacaTarvo>(fila), "D", "higrometria 3");
  EXPECT_EQ(s.nombre(), b("Fachada Norte"));
  s.calculoCumpleCondSuperf();
  EXPECT_DOUBLE_EQ(s.f_RSI(), 1.0 - 0.25 * 1.35);
  EXPECT_EQ(s.cumpleCondSuperf(), true);  // 0.6625 > 0.61
  // Zone and class are read again at each calculation, so the same object can be checked for other
  // conditions without being rebuilt.
  s.zonaClimaticaInvierno = "E";
  s.higrometria = "higrometria5";
  s.calculoCumpleCondSuperf();
  EXPECT_EQ(s.cumpleCondSuperf(), false);  // 0.6625 < 0.90
}

TEST(Condensaciones, SurfaceCheckFailuresLeaveTheResultsAsTheyWere) {
  // The winter zone must match exactly: neither the Greek letter nor capitals stand for "alpha".
  struct Caso {
    const char* zona;
    const char* higrometria;
    Value U;
    const char* mensaje;
  } casos[] = {
      {"D", "", 1.0,
       "La higrometría «» del cerramiento «Fachada Sur» no es «higrometria3», «higrometria4» ni «higrometria5»"},
      {"α", "higrometria3", 1.0,
       "La zona climática de invierno «α» del cerramiento «Fachada Sur» no es alpha, A, B, C, D ni E"},
      {"ALPHA", "higrometria3", 1.0,
       "La zona climática de invierno «ALPHA» del cerramiento «Fachada Sur» no es alpha, A, B, C, D ni E"},
      {"E", "higrometria5", b("alta"),
       "La transmitancia térmica U del cerramiento «Fachada Sur» debe ser un número y es «alta»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    const core::ObjectPtr elemento = elementoTarvo(0.8);
    CerramientoCondSuperf s(elemento, "D", "higrometria3");
    // A first successful run leaves known results, 1 − 0.25 × 0.8 = 0.8 against 0.61, which the
    // failing run must not touch.
    s.calculoCumpleCondSuperf();
    s.zonaClimaticaInvierno = c.zona;
    s.higrometria = c.higrometria;
    // The check shares the element through a pointer and reads U when it calculates, so a change
    // made after construction counts.
    elemento->set("U", c.U);
    EXPECT_TRUE(fallaCon([&] { s.calculoCumpleCondSuperf(); }, core::ErrorKind::UserData, c.mensaje));
    // A partial update would show here. In the last case zone and class are valid and have a
    // different minimum, so 0.61 survives only if nothing is stored until U has been read as well.
    EXPECT_EQ(s.f_RSI_min(), 0.61);
    EXPECT_DOUBLE_EQ(s.f_RSI(), 0.8);
    EXPECT_EQ(s.cumpleCondSuperf(), true);
  }
  // Built without a class, it cannot be checked: nothing is set.
  CerramientoCondSuperf sinClase(elementoTarvo(1.0), "D");
  // The class may be left out at construction, and the error comes with the calculation. The
  // factor then keeps its initial 0.0 and the verdict its initial false.
  EXPECT_THROW(sinClase.calculoCumpleCondSuperf(), core::UserDataError);
  EXPECT_EQ(sinClase.f_RSI(), 0.0);
  EXPECT_FALSE(sinClase.cumpleCondSuperf());
}

}  // namespace
}  // namespace modeltest
