// The hourly correction of an opening's solar transmittance: summer and winter rows, the shutters'
// threshold by building type, the table's length and what a table that lacks a column reports.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "iso52016/horas.hpp"
#include "model/envolvente/protecciones.hpp"
#include "solar_fixture.hpp"
#include "tarvo/standin/persianas.hpp"

namespace iso52016test {
namespace {

using Columnas = std::map<std::string, std::size_t, std::less<>>;

const Columnas kColumnas{{"SUR", 3}, {"TECHO", 4}};

// `filas` rows of the run's layout: hour, 0, month 1-12, radiation on the south and on the roof
// (W/m²), all radiation 0.
std::vector<std::vector<double>> clima(std::size_t filas = iso52016::horasSimuladas) {
  std::vector<std::vector<double>> t(filas);
  for (std::size_t i = 0; i < filas; ++i)
    t[i] = {static_cast<double>(i), 0.0, static_cast<double>(iso52016::mesDeHora(i % 9504) + 1), 0.0, 0.0};
  return t;
}

// Rows of the run: 1000 a January hour, 5100 and 5101 July hours, 4367 May's last and 4368 June's
// first, 7295 September's last and 7296 October's first.
constexpr std::size_t kEnero = 1000, kJulio = 5100, kJulio2 = 5101;

TEST_F(SolarTest, WithoutThresholdSummerRowsOfHomesTakeTheSeventyPerCent) {
  struct Caso {
    const char* tipoEdificio;
    double verano;
  };
  const Caso casos[] = {{"Vivienda Individual", 0.7}, {"Local", 1.0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipoEdificio);
    const iso52016::HuecoISO52016& v = copia(ventana(fachada, "V", 2.0), c.tipoEdificio);
    const std::vector<double> m = v.modificadorGPorAnguloDeIndicidencia();
    const std::vector<double> corr = v.correccionHorariaTransmisionSolar(clima(), kColumnas);
    ASSERT_EQ(corr.size(), 9504u);
    for (const std::size_t i : {std::size_t{0}, kEnero, std::size_t{4367}, std::size_t{7296}, std::size_t{9503}})
      EXPECT_EQ(corr[i], m[i]) << i;
    for (const std::size_t i : {std::size_t{4368}, kJulio, std::size_t{7295}}) EXPECT_EQ(corr[i], m[i] * c.verano) << i;
  }
}

TEST_F(SolarTest, AtTheThresholdTheShutterIsLowered) {
  const double g = 0.6;
  const double gS = tarvo::standin::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(2.5, "blanco");
  struct Caso {
    const char* que;
    const char* tipoEdificio;
    double umbral;
    std::size_t fila;
    double radiacion;
    double corrector;  // of the row, times the modifier
  };
  const Caso casos[] = {
      {"a home's winter row is never shaded", "Unifamiliar", 300.0, kEnero, 800.0, 1.0},
      {"a home's summer row at the threshold", "Unifamiliar", 300.0, kJulio, 300.0, 0.7 * gS / g},
      {"a home's summer row just under it", "Unifamiliar", 300.0, kJulio, 299.9, 0.7},
      {"another building's winter row above it", "Local", 500.0, kEnero, 600.0, gS / g},
      {"another building's winter row under it", "Local", 500.0, kEnero, 499.0, 1.0},
      {"another building's summer row above it", "Edificio completo", 200.0, kJulio, 250.0, gS / g},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const iso52016::HuecoISO52016& v = copia(ventana(fachada, "V", 2.0), c.tipoEdificio, c.umbral);
    std::vector<std::vector<double>> t = clima();
    t[c.fila][3] = c.radiacion;
    // The roof's radiation is not the south facade's.
    t[kJulio2][4] = 1000.0;
    const std::vector<double> m = v.modificadorGPorAnguloDeIndicidencia();
    const std::vector<double> corr = v.correccionHorariaTransmisionSolar(t, kColumnas);
    EXPECT_DOUBLE_EQ(corr[c.fila], m[c.fila] * c.corrector);
    const double julio2 = std::string(c.tipoEdificio) == "Unifamiliar" ? 0.7 : 1.0;
    EXPECT_EQ(corr[kJulio2], m[kJulio2] * julio2);
  }
}

// The opening's fixed protections: their summer corrector in June to September (with the 0.7 of
// homes, and the shutter on top when lowered), their winter one in the other months.
TEST_F(SolarTest, FixedProtectionsCorrectSummerAndWinterRowsApart) {
  const double g = 0.6;
  const double gS = tarvo::standin::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(2.5, "blanco");
  struct Caso {
    const char* tipoEdificio;
    std::optional<double> umbral;
    double enero, julio, julioBajada;  // correctors of a January row, a July row, a July row at 400 W/m²
  };
  const Caso casos[] = {
      {"Local", std::nullopt, 0.9, 0.5, 0.5},
      {"Unifamiliar", std::nullopt, 0.9, 0.7 * 0.5, 0.7 * 0.5},
      {"Unifamiliar", 300.0, 0.9, 0.7 * 0.5, 0.7 * 0.5 * gS / g},
      {"Local", 300.0, 0.9, 0.5, 0.5 * gS / g},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipoEdificio) + (c.umbral ? " con umbral" : ""));
    model::Hueco* h = ventana(fachada, "V", 2.0);
    auto* otro = orm::make<model::OtroElementoCorrectorSolar>();
    otro->set(model::Proteccion::Dados::correctorFactorSolarInvierno, 0.9);
    otro->set(model::Proteccion::Dados::correctorFactorSolarVerano, 0.5);
    otro->set(model::Proteccion::hueco, h);
    const iso52016::HuecoISO52016& v = copia(h, c.tipoEdificio, c.umbral);
    std::vector<std::vector<double>> t = clima();
    t[kJulio2][3] = 400.0;
    const std::vector<double> m = v.modificadorGPorAnguloDeIndicidencia();
    const std::vector<double> corr = v.correccionHorariaTransmisionSolar(t, kColumnas);
    EXPECT_DOUBLE_EQ(corr[kEnero], m[kEnero] * c.enero);
    EXPECT_DOUBLE_EQ(corr[kJulio], m[kJulio] * c.julio);
    EXPECT_DOUBLE_EQ(corr[kJulio2], m[kJulio2] * c.julioBajada);
  }
}

// A roof light reads the roof's column.
TEST_F(SolarTest, ARoofLightsShutterFollowsTheRoofsRadiation) {
  const double gS = tarvo::standin::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(2.5, "blanco");
  const iso52016::HuecoISO52016& v = copia(ventana(cubierta, "Claraboya", 1.0), "Local", 300.0);
  std::vector<std::vector<double>> t = clima();
  t[kEnero][4] = 600.0;
  t[kJulio][3] = 600.0;
  const std::vector<double> m = v.modificadorGPorAnguloDeIndicidencia();
  const std::vector<double> corr = v.correccionHorariaTransmisionSolar(t, kColumnas);
  EXPECT_DOUBLE_EQ(corr[kEnero], m[kEnero] * gS / 0.6);
  EXPECT_EQ(corr[kJulio], m[kJulio]);
}

// The shutter's transmittance is the same for every lowered hour of a call: asked once.
TEST_F(SolarTest, TheShuttersTransmittanceIsAskedOncePerCall) {
  const iso52016::HuecoISO52016& v = copia(ventana(fachada, "V", 2.0), "Local", 200.0);
  std::vector<std::vector<double>> t = clima();
  for (auto& fila : t) fila[3] = 900.0;
  host->clearCalls();
  v.correccionHorariaTransmisionSolar(t, kColumnas);
  EXPECT_EQ(std::count(host->calls().begin(), host->calls().end(),
                       "transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas"),
            1);
}

TEST_F(SolarTest, TheCorrectionIsAsLongAsTheShorterOfTableAndHours) {
  const iso52016::HuecoISO52016& v = copia(ventana(fachada, "V", 2.0), "Local");
  EXPECT_EQ(v.correccionHorariaTransmisionSolar(clima(100), kColumnas).size(), 100u);
  EXPECT_EQ(v.correccionHorariaTransmisionSolar(clima(9600), kColumnas).size(), 9504u);
  // A glazing without solar factor reads no table at all.
  const iso52016::HuecoISO52016& opaca = copia(ventana(fachada, "Opaca", 2.0, 0.0), "Unifamiliar", 300.0);
  const std::vector<double> ceros = opaca.correccionHorariaTransmisionSolar({}, {});
  EXPECT_EQ(ceros.size(), 9504u);
  EXPECT_TRUE(std::all_of(ceros.begin(), ceros.end(), [](double x) { return x == 0.0; }));
}

// The table belongs to the engine: a column it lacks is a fault of the program, not of the user.
TEST_F(SolarTest, ATableWithoutTheOpeningsColumnIsAnInternalError) {
  struct Caso {
    const char* que;
    Columnas columnas;
    std::size_t largoFila;
    std::optional<double> umbral;
  };
  const Caso casos[] = {
      {"no column for the orientation", {{"NORTE", 3}}, 5, 300.0},
      {"a row without the radiation", kColumnas, 3, 300.0},
      {"a row without the month", kColumnas, 2, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const iso52016::HuecoISO52016& v = copia(ventana(fachada, "V", 2.0), "Local", c.umbral);
    std::vector<std::vector<double>> t = clima();
    for (auto& fila : t) fila.resize(c.largoFila);
    try {
      v.correccionHorariaTransmisionSolar(t, c.columnas);
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), core::ErrorKind::Internal);
      EXPECT_THAT(e.what(), ::testing::StartsWith("HuecoISO52016.correccionHorariaTransmisionSolar: "));
    }
  }
}

}  // namespace
}  // namespace iso52016test
