// The monthly method's plain functions against hand calculations from their formulas.
#include "iso52016/mensual.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "mensaje_fixture.hpp"

namespace {

using namespace iso52016::mensual;
using iso52016::ClaseHueco;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Non-finite inputs for the checks that a bad value is refused with a message instead of spreading
// through the sums.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Twelve equal months, the usual length of a result. Comparing with it checks the length as well
// as the values.
Serie doceDe(double v) { return Serie(12, v); }

using iso52016test::mensajeUserData;

TEST(TablaPeriodos, LongitudesCalculadasBitABit) {
  const TablaPeriodos& t = diccPeridosTiempo();
  // One unit in the last place below the plain decimals, as made from megaSeg.
  EXPECT_EQ(megaSeg, 5.9999999999999995e-05);
  // Exact comparison is intended from here on: the lengths have to come from multiplying by
  // megaSeg. January lands on the plain decimal while February and April fall just below it, which
  // the EXPECT_NE further down pins for February.
  EXPECT_EQ(t.t[0], 2.6784);
  EXPECT_EQ(t.t[1], 2.4191999999999996);
  EXPECT_EQ(t.t[3], 2.5919999999999996);
  EXPECT_EQ(t.t[12], 31.535999999999998);
  EXPECT_NE(t.t[1], 2.4192);
  // Rows 0 to 11 are the months and row 12 is the year, so the months' days and hours have to add
  // up to that last row.
  int dias = 0, horas = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    SCOPED_TRACE(t.periodo[m]);
    dias += t.dias[m];
    horas += t.horas[m];
    EXPECT_EQ(t.horas[m], 24 * t.dias[m]);
    // Only three month lengths exist, 31, 30 and 28 days. There is no leap February.
    EXPECT_EQ(t.t[m], t.dias[m] == 31 ? 2.6784 : t.dias[m] == 30 ? 2.5919999999999996 : 2.4191999999999996);
  }
  EXPECT_EQ(dias, t.dias[12]);
  EXPECT_EQ(horas, t.horas[12]);
  EXPECT_EQ(t.periodo[12], "Anno");
  EXPECT_EQ(t.periodo[0], "Enero");
}

TEST(UnidadesYMedias, ConversionMediaYAgrupaciones) {
  // Megajoules to kWh, 3.6 MJ each. The sign is kept, so a loss stays a loss.
  EXPECT_DOUBLE_EQ(tokWh(3.6), 1.0);
  EXPECT_DOUBLE_EQ(tokWh(-7.2), -2.0);
  EXPECT_DOUBLE_EQ(media(std::vector<double>{1, 2}), 1.5);
  // An empty mean would divide by zero. It is refused instead, and the caller's description goes
  // into the message to say which data were missing.
  EXPECT_EQ(mensajeUserData([] { media({}, "la temperatura del mes"); }),
            "No se puede calcular la media de la temperatura del mes: no tiene valores");

  // Each hour holds its own index, so a mean shows which hours went into it: 0 to 23 give 276 / 24
  // = 11.5. A last day that is not full is divided by the hours it has, not by 24.
  std::vector<double> horas(8760);
  for (std::size_t i = 0; i < horas.size(); ++i) horas[i] = static_cast<double>(i);
  const Serie dias = agrupaValoresHorariosEnDias(horas);
  ASSERT_EQ(dias.size(), 365u);
  EXPECT_DOUBLE_EQ(dias[0], 11.5);
  // 25 hours: the second day is the 25th value alone.
  EXPECT_THAT(agrupaValoresHorariosEnDias(std::span<const double>(horas).first(25)), ElementsAre(11.5, 24.0));
  EXPECT_TRUE(agrupaValoresHorariosEnDias({}).empty());

  // One value more than the 365 days of the table, each equal to its index, so the first and last
  // value of a month show where it was cut: February runs from 31 to 58.
  std::vector<double> anno(366);
  for (std::size_t i = 0; i < anno.size(); ++i) anno[i] = static_cast<double>(i);
  const std::vector<Serie> meses = agrupaValoresDiariosEnMeses(anno);
  ASSERT_EQ(meses.size(), 12u);
  const std::size_t largos[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (std::size_t m = 0; m < 12; ++m) EXPECT_EQ(meses[m].size(), largos[m]) << m;
  EXPECT_EQ(meses[1].front(), 31);
  EXPECT_EQ(meses[1].back(), 58);
  EXPECT_EQ(meses[11].back(), 364);  // the 366th value is never used
  // Forty days fill January with 31 and leave 9 for February. The later months are still there but
  // empty, so the result can be indexed by month whatever the input length.
  const std::vector<Serie> corto = agrupaValoresDiariosEnMeses(std::span<const double>(anno).first(40));
  EXPECT_EQ(corto[0].size(), 31u);
  EXPECT_EQ(corto[1].size(), 9u);
  for (std::size_t m = 2; m < 12; ++m) EXPECT_TRUE(corto[m].empty());
}

TEST(CapacidadYUtilizacion, CapacidadPorClaseYConstanteDeTiempo) {
  // The capacity is floor area × a value per m² chosen by class: 2 m² of "Muy ligero" give 2 ×
  // 80000 = 160000. An unknown class raises no error but takes the value of "Medio", so a misspelt
  // one goes unnoticed in the result.
  struct Caso {
    double superficie;
    const char* clase;
    double esperado;
  } casos[] = {
      {100.0, "Medio", 100.0 * 165000.0}, {1, "Muy pesado", 370000.0}, {2, "Muy ligero", 160000.0},
      {1, "Ligero", 110000.0},            {1, "Pesado", 260000.0},
      {1, "medio", 165000.0},  // not exactly a class: counts as "Medio"
      {1, "Otra", 165000.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    EXPECT_DOUBLE_EQ(getCapacidadCalorificaInterna(c.superficie, c.clase), c.esperado);
  }
  // The defaults are equivalent to 100 m² of class "Medio".
  EXPECT_DOUBLE_EQ(getCapacidadCalorificaInterna(), 16500000.0);

  // Time constant in hours: capacity / 3600 / (sum of both coefficients). The first month gives 1
  // / (0.5 + 0.5) = 1. Only the sum matters, so 2 and −1 give 1 as well. A sum of zero would
  // divide by zero and yields 8760, the hours of a year.
  EXPECT_THAT(getConstanteTiempoEdificio(3600, std::vector<double>{0.5, 0, 2}, std::vector<double>{0.5, 0, -1}),
              ElementsAre(1.0, 8760, 1.0));
  EXPECT_EQ(getConstanteTiempoEdificio(3600, doceDe(1), Serie(11, 1)).size(), 11u);
  // Both exponents are 1 + τ / 15: 7.5 h give 1.5 and 30 h give 3.
  EXPECT_THAT(getAlfaH(std::vector<double>{0, 15, 30, 7.5}), ElementsAre(1.0, 2.0, 3.0, 1.5));
  EXPECT_THAT(getAlfaC(std::vector<double>{0, 15, 30, 7.5}), ElementsAre(1.0, 2.0, 3.0, 1.5));
}

TEST(CapacidadYUtilizacion, RelacionGananciasPerdidasYFactoresDeUtilizacion) {
  // Gains over losses, 50 / 100 = 0.5. With zero or negative losses the ratio is set to 0 for
  // heating and cooling alike, while negative gains keep their sign.
  struct Gamma {
    double gn, ht, esperado;
  } gammas[] = {{50, 100, 0.5}, {50, 0, 0}, {50, -10, 0}, {-20, 100, -0.2}};
  for (const Gamma& g : gammas) {
    EXPECT_DOUBLE_EQ(getGammaHCalefaccion(g.gn, g.ht), g.esperado);
    EXPECT_DOUBLE_EQ(getGammaCRefrigeracion(g.gn, g.ht), g.esperado);
  }
  // For a positive γ other than 1, heating is (1 − γ^a) / (1 − γ^(a+1)), so γ 0.5 and a 2 give
  // 0.75 / 0.875 = 6/7. Cooling is γ times that, 3/7. For a negative γ heating turns into 1/γ, so
  // −0.5 gives −2, and cooling stays at 1.
  struct Utilizacion {
    double gamma, alfa, calefaccion, refrigeracion;
  } casos[] = {
      {1.0, 1.0, 0.5, 0.5},  // the limit a/(a+1) where the formula divides by zero
      {1.0, 3.0, 0.75, 0.75},
      {0.5, 1.0, 2.0 / 3.0, 1.0 / 3.0},
      {0.5, 2.0, 6.0 / 7.0, 3.0 / 7.0},
      {2.0, 1.0, 1.0 / 3.0, 2.0 / 3.0},
      {0.0, 2.0, 1.0, 1.0},  // heating by the formula, cooling by its own row
      {-0.5, 2.0, -2.0, 1.0},
      {-1.0, 1.0, -1.0, 1.0},
  };
  for (const Utilizacion& c : casos) {
    SCOPED_TRACE(testing::Message() << "gamma " << c.gamma << " alfa " << c.alfa);
    EXPECT_NEAR(factorUtilizacionGanaciasCalefaccion(c.gamma, c.alfa), c.calefaccion, 1e-12);
    EXPECT_NEAR(factorUtilizacionGanaciasRefrigeracion(c.gamma, c.alfa), c.refrigeracion, 1e-12);
  }
  EXPECT_DOUBLE_EQ(factorUtilizacionGanaciasCalefaccion(), 0.5);
  // α = −1 has no limit form: refused, never inf.
  EXPECT_THAT(mensajeUserData([] { factorUtilizacionGanaciasCalefaccion(1.0, -1.0); }), HasSubstr("división por cero"));
  // With α = −1 the exponent α + 1 is 0 and any power becomes 1, so the denominator 1 − 1 vanishes
  // for γ = 2 too, not only at γ = 1.
  EXPECT_THAT(mensajeUserData([] { factorUtilizacionGanaciasRefrigeracion(2.0, -1.0); }), HasSubstr("división por cero"));
  EXPECT_THAT(mensajeUserData([] { factorUtilizacionGanaciasCalefaccion(0.0, -1.0); }), HasSubstr("división por cero"));
  // NaN compares false with everything and could slip past the case distinctions on γ, hence a
  // refusal of its own.
  EXPECT_THAT(mensajeUserData([] { factorUtilizacionGanaciasCalefaccion(kNaN, 1.0); }), HasSubstr("no es un número finito"));
}

TEST(Transmision, SumaDeAreaPorTransmitancia) {
  EXPECT_EQ(getHx(), doceDe(0.0));
  // Each month sums area × U: 2 × 1 + 3 × 2 = 8. The optional third argument scales the whole sum,
  // so 0.5 gives 4.
  const std::vector<double> areas{2.0, 3.0};
  const std::vector<Serie> us{doceDe(1.0), doceDe(2.0)};
  EXPECT_EQ(getHx(areas, us), doceDe(8.0));
  EXPECT_EQ(getHx(areas, us, 0.5), doceDe(4.0));
  // A shorter U series shortens the result; a missing second U leaves the second area out.
  EXPECT_THAT(getHx(std::vector<double>{2.0}, std::vector<Serie>{{1.0, 2.0, 3.0}}), ElementsAre(2.0, 4.0, 6.0));
  EXPECT_EQ(getHx(std::vector<double>{1.0, 2.0}, std::vector<Serie>{doceDe(1.0)}), doceDe(1.0));
  // The message has to say which input was not finite, here the area.
  EXPECT_THAT(mensajeUserData([&] { getHx(std::vector<double>{kInf}, us); }), HasSubstr("superficie"));
}

TEST(Transmision, CoeficientesPorTipoDeCerramientoHuecosYPuentes) {
  // U corrected by the month's temperatures: here the interior temperature over 40, so each month's
  // pair shows in the result.
  const FuncionU porTemperatura = [](double tI, double) { return tI / 40.0; };
  const FuncionU constante05 = [](double, double) { return 0.5; };
  const FuncionU constante1 = [](double, double) { return 1.0; };
  // The last member gives the U that counts. C1 has a plain U of 1.0, but porTemperatura returns
  // 20 / 40 = 0.5, so the roof comes to 4 × 0.5 = 2 and not 4. The facades come to 10 × 0.5 + 20 ×
  // 1 = 25.
  const std::vector<CerramientoMensual> elementos{
      {"F1", TipoElementoOpaco::Fachada, "Sur", 10.0, 0.5, 0.0, constante05},
      {"F2", TipoElementoOpaco::Fachada, "Norte", 20.0, 1.0, 0.0, constante1},
      {"C1", TipoElementoOpaco::Cubierta, "Cubierta", 4.0, 1.0, 0.0, porTemperatura},
  };
  const Serie tI = doceDe(20.0), tE = doceDe(5.0);
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorTransmisionCerramientos(elementos, TipoElementoOpaco::Fachada, tI, tE),
            doceDe(25.0));
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorTransmisionCerramientos(elementos, TipoElementoOpaco::Cubierta, tI, tE),
            doceDe(2.0));
  // No element of the kind: twelve zeros whatever the temperatures; elements but no temperatures:
  // no month at all.
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorTransmisionCerramientos(elementos, TipoElementoOpaco::Suelo), doceDe(0.0));
  EXPECT_TRUE(getCoeficientesTransferenciaCalorPorTransmisionCerramientos(elementos, TipoElementoOpaco::Fachada).empty());
  // Thirteen pairs give twelve months; five exterior temperatures give five.
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorTransmisionCerramientos(elementos, TipoElementoOpaco::Fachada, Serie(13, 20),
                                                                        Serie(13, 5))
                .size(),
            12u);
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorTransmisionCerramientos(elementos, TipoElementoOpaco::Fachada, tI, Serie(5, 5))
                .size(),
            5u);

  // Openings are not filtered by class: window and roof light go into one sum, 1.5 × 1 + 2.0 × 0.5
  // = 2.5. The plain U of 2.0 plays no part here.
  const std::vector<HuecoMensual> huecos{{"V1", ClaseHueco::Hueco, "Sur", 1.5, 2.0, {}, constante1},
                                         {"V2", ClaseHueco::Lucernario, "Cubierta", 2.0, 2.0, {}, porTemperatura}};
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorTransmisionHuecos(huecos, tI, tE), doceDe(2.5));
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorTransmisionHuecos({}, tI, tE), doceDe(0.0));
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorTransmisionHuecos(huecos, tI, Serie(13, 5)).size(), 12u);
  // As with the opaque elements, openings without temperatures give no months, whereas no openings
  // give twelve zeros.
  EXPECT_TRUE(getCoeficientesTransferenciaCalorPorTransmisionHuecos(huecos).empty());

  // Thermal bridges need no temperatures, so each month is the same: 10 × 0.5 + 4 × 0.25 = 6.
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorPuentesTermicos(std::vector<PuenteTermicoMensual>{{10, 0.5}, {4, 0.25}}),
            doceDe(6.0));
  EXPECT_EQ(getCoeficientesTransferenciaCalorPorPuentesTermicos(), doceDe(0.0));

  // A transmittance that comes out as NaN names the element.
  const std::vector<CerramientoMensual> roto{
      {"Muro roto", TipoElementoOpaco::Fachada, "Sur", 1.0, 1.0, 0.0, [](double, double) { return kNaN; }}};
  EXPECT_THAT(mensajeUserData([&] {
                getCoeficientesTransferenciaCalorPorTransmisionCerramientos(roto, TipoElementoOpaco::Fachada, tI, tE);
              }),
              HasSubstr("«Muro roto»"));
}

TEST(Transmision, TransferenciaTotalDeTransmisionYVentilacion) {
  // Coefficient × temperature difference × month length: 100 × (20 − 5) × 2.6784 = 4017.6 MJ in
  // January. February and April differ only through their shorter length.
  const Serie q = getTransferenciaTotalDeCalorPorTransmision(doceDe(100.0), doceDe(20.0), doceDe(5.0));
  ASSERT_EQ(q.size(), 12u);
  EXPECT_NEAR(q[0], 4017.6, 1e-9);
  EXPECT_NEAR(q[1], 3628.8, 1e-9);
  EXPECT_NEAR(q[3], 3888.0, 1e-9);
  // Ventilation uses the same calculation as transmission, so the results are compared exactly.
  EXPECT_EQ(getTransferenciaTotalDeCalorPorVentilacion(doceDe(100.0), doceDe(20.0), doceDe(5.0)), q);
  // A thirteenth value is dropped here, so the year row of the period table is not used. The
  // internal gains at the end of this test set do use it.
  EXPECT_EQ(getTransferenciaTotalDeCalorPorTransmision(Serie(13, 1), Serie(13, 1), Serie(13, 0)).size(), 12u);
  // Warmer outside than inside turns the sign: heat enters.
  EXPECT_LT(getTransferenciaTotalDeCalorPorTransmision(doceDe(1), doceDe(20.0), doceDe(25.0))[0], 0.0);
  EXPECT_TRUE(getTransferenciaTotalDeCalorPorVentilacion().empty());
  EXPECT_EQ(getTransferenciaTotalDeCalorPorVentilacion(Serie(6, 1), Serie(6, 1), Serie(6, 0)).size(), 6u);

  EXPECT_EQ(getHve(), 0.0);
  // The flows are weighted by their factors before the conversion: (0.05 × 1 + 0.02 × 0.5) ×
  // 1211.224 = 72.67344. A flow without a factor is left out, not counted in full, so the next
  // case keeps only 0.05 × 1211.224 = 60.5612.
  EXPECT_NEAR(getHve(std::vector<double>{0.05, 0.02}, std::vector<double>{1.0, 0.5}), 72.67344, 1e-12);
  EXPECT_NEAR(getHve(std::vector<double>{0.05, 0.02}, std::vector<double>{1.0}), 60.5612, 1e-12);
  EXPECT_DOUBLE_EQ(getHve(std::vector<double>{1.0}, std::vector<double>{1.0}), 1211.224);
  EXPECT_THAT(mensajeUserData([] { getTransferenciaTotalDeCalorPorTransmision(doceDe(kNaN), doceDe(20), doceDe(5)); }),
              HasSubstr("coeficiente de transferencia"));
}

TEST(RadiacionAlCielo, AreaSolarOpacaYPotenciaAlCielo) {
  EXPECT_NEAR(getAreaSolarEfectivaElementoOpaco(), 0.2484, 1e-15);
  // A plain product of the four arguments: 0.9 × 0.0414 × 0.5 × 20 = 0.3726.
  EXPECT_NEAR(getAreaSolarEfectivaElementoOpaco(0.9, 0.0414, 0.5, 20.0), 0.3726, 1e-15);
  EXPECT_EQ(getAreaSolarEfectivaElementoOpaco(0.6, 0.0414, 1.0, 0), 0.0);
  EXPECT_NEAR(potenciaPorRadiacionTermicaAlCielo(), 18.97353720, 1e-7);
  // The power is proportional to sky factor × U × area. Here 0.5 × 0.4 × 25 = 5 gives 10.540854 W,
  // and the 3 of the roof case below gives 6.3245124 W.
  EXPECT_NEAR(potenciaPorRadiacionTermicaAlCielo(0.5, 0.4, 25.0), 10.540854, 1e-6);
  EXPECT_EQ(potenciaPorRadiacionTermicaAlCielo(0, 0.4, 25.0), 0.0);
  // Sky factors: half of the sky for a facade or wall opening, all of it for a roof.
  EXPECT_NEAR(potenciaPorRadiacionTermicaAlCielo(0.5, 2.0, 1.5), 3.1622562, 1e-7);
  EXPECT_NEAR(potenciaPorRadiacionTermicaAlCielo(1.0, 2.0, 1.5), 6.3245124, 1e-7);
}

TEST(GananciasInternas, PotenciaPorDuracionDelMes) {
  // Lighting and occupancy have to behave the same, so one body runs on both. The list only
  // compiles while the two functions share a signature. Default arguments do not apply through a
  // pointer, hence the explicit empty series.
  for (auto* f : {&getTransferenciaDeCalorPorIluminacion, &getTransferenciaDeCalorPorOcupacionSensible}) {
    // No data counts as no gain, twelve zeros, while the ventilation function above returns an
    // empty series when it gets nothing.
    EXPECT_EQ(f({}), doceDe(0.0));
    // Watts × month length: 100 × 2.6784 = 267.84 MJ in January.
    const Serie doce = f(doceDe(100));
    ASSERT_EQ(doce.size(), 12u);
    EXPECT_NEAR(doce[0], 267.84, 1e-9);
    const Serie trece = f(Serie(14, 1.0));
    ASSERT_EQ(trece.size(), 13u);  // the thirteenth uses the year; the fourteenth is ignored
    EXPECT_EQ(trece[12], 31.535999999999998);
    // A short series is not padded: three months in, three months out.
    EXPECT_EQ(f(Serie(3, 1.0)).size(), 3u);
    EXPECT_EQ(f(doceDe(0.0)), doceDe(0.0));
  }
}

}  // namespace
