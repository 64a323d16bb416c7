// The openings' incidence modifier over the run's hours, their monthly effective solar factor with
// shutters, and the solar collecting areas of openings and opaque elements.
#include "iso52016/captacion_solar.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>

#include "copias_fixture.hpp"
#include "core/errors.hpp"
#include "iso52016/horas.hpp"
#include "solar_fixture.hpp"
#include "tarvo/standin/persianas.hpp"

namespace iso52016test {
namespace {

using iso52016::ClaseHueco;
using model::ContactoCerramiento;
using model::TipoCerramiento;

bool llamado(const modeltest::HostFalso& host, const std::string& nombre) {
  return std::find(host.calls().begin(), host.calls().end(), nombre) != host.calls().end();
}

// Each block of hours takes its month's ratio: the lead-in December's, then January to December.
TEST_F(SolarTest, TheModifierHoldsEachMonthsRatioOverItsHours) {
  const std::vector<double> m = copia(ventana(fachada, "V", 2.0), "Local").modificadorGPorAnguloDeIndicidencia();
  ASSERT_EQ(m.size(), 9504u);
  struct Caso {
    std::size_t hora;
    std::size_t mes;  // 1 January ... 12 December
  };
  const Caso casos[] = {
      {0, 12},    {743, 12},  {744, 1},   {1487, 1},  {1488, 2},  {2159, 2},  {2160, 3},  {2903, 3},  {2904, 4},
      {3623, 4},  {3624, 5},  {4367, 5},  {4368, 6},  {5087, 6},  {5088, 7},  {5831, 7},  {5832, 8},  {6575, 8},
      {6576, 9},  {7295, 9},  {7296, 10}, {8039, 10}, {8040, 11}, {8759, 11}, {8760, 12}, {9503, 12},
  };
  const std::vector<double> g = factorSolarPorMes();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hora);
    EXPECT_EQ(iso52016::mesDeHora(c.hora), c.mes - 1);
    EXPECT_EQ(m[c.hora], g[c.mes - 1] / 0.6);
  }
}

TEST_F(SolarTest, AGlazingWithoutSolarFactorHasNoModifierAndTheHostIsNotAsked) {
  const std::vector<double> m = copia(ventana(fachada, "Opaca", 2.0, 0.0), "Local").modificadorGPorAnguloDeIndicidencia();
  EXPECT_EQ(m.size(), 9504u);
  EXPECT_TRUE(std::all_of(m.begin(), m.end(), [](double v) { return v == 0.0; }));
  EXPECT_FALSE(llamado(*host, "factorSolarCalculado"));
}

// Fewer than twelve months from the host cannot fill the year; the monthly factor keeps what pairs.
TEST_F(SolarTest, AShortMonthlyFactorFailsTheModifierOnly) {
  host->fijaFactorSolarCalculado(std::vector<double>(11, 0.5));
  iso52016::HuecoISO52016& v = copia(ventana(fachada, "V", 2.0), "Unifamiliar");
  EXPECT_THROW(v.modificadorGPorAnguloDeIndicidencia(), core::InternalError);
  EXPECT_EQ(v.gEfectiva().size(), 11u);
}

TEST_F(SolarTest, TheEffectiveSolarFactorLowersShuttersByBuildingAndThreshold) {
  const double gS = tarvo::standin::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(2.5, "blanco");
  // The scripted table: at 300 W/m² month m (1-12) has its shutters down 0.01·m of the time, at
  // 500 W/m² 0.02·m.
  enum class Persianas { Ninguna, FijasVerano, Umbral };
  struct Caso {
    const char* tipoEdificio;
    std::optional<double> umbral;
    Persianas persianas;
    double fraccionVerano, fraccionInvierno;  // per month number
  };
  const Caso casos[] = {
      {"Bloque de Viviendas", std::nullopt, Persianas::FijasVerano, 0.0, 0.0},
      {"Local", std::nullopt, Persianas::Ninguna, 0.0, 0.0},
      {"Edificio completo", std::nullopt, Persianas::Ninguna, 0.0, 0.0},
      // Homes: shutters in summer only; winter months keep the glazing's value exactly.
      {"Unifamiliar", 300.0, Persianas::Umbral, 0.01, 0.0},
      // Other buildings: the winter months from the 500 W/m² row whatever the threshold.
      {"Local", 300.0, Persianas::Umbral, 0.01, 0.02},
      {"Edificio completo", 500.0, Persianas::Umbral, 0.02, 0.02},
  };
  const std::vector<double> g = factorSolarPorMes();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipoEdificio) + (c.umbral ? " con umbral" : ""));
    host->clearCalls();
    const std::vector<double> gEf = copia(ventana(fachada, "V", 2.0), c.tipoEdificio, c.umbral).gEfectiva();
    ASSERT_EQ(gEf.size(), 12u);
    for (std::size_t m = 0; m < 12; ++m) {
      SCOPED_TRACE(m + 1);
      const bool verano = m >= 5 && m <= 8;
      const double f = (verano ? c.fraccionVerano : c.fraccionInvierno) * static_cast<double>(m + 1);
      switch (c.persianas) {
        case Persianas::Ninguna: EXPECT_EQ(gEf[m], g[m]); break;
        case Persianas::FijasVerano: EXPECT_DOUBLE_EQ(gEf[m], verano ? g[m] * 0.7 : g[m]); break;
        case Persianas::Umbral:
          if (f == 0.0)
            EXPECT_EQ(gEf[m], g[m]);
          else
            EXPECT_DOUBLE_EQ(gEf[m], f * gS + (1.0 - f) * g[m]);
          break;
      }
    }
    // Without a threshold neither the shutter's transmittance nor the table is consulted.
    EXPECT_EQ(llamado(*host, "listadoInstanciasPersianasBajadas"), c.umbral.has_value());
    EXPECT_EQ(llamado(*host, "transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas"), c.umbral.has_value());
  }
}

// No row for the opening's orientation, threshold and zone: no fallback, even for a home.
TEST_F(SolarTest, AThresholdTheTableLacksIsUserData) {
  struct Caso {
    const char* tipoEdificio;
    double umbral;
    const char* zona;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"Unifamiliar", 200.0, "D3",
       "No hay datos del tiempo con las persianas bajadas del hueco «V»: orientación Sur, umbral 200.0 W/m², zona D3"},
      {"Local", 300.0, "C2",
       "No hay datos del tiempo con las persianas bajadas del hueco «V»: orientación Sur, umbral 300.0 W/m², zona C2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    iso52016::DatosProyectoISO52016 datos;
    datos.tipoEdificio = c.tipoEdificio;
    datos.zonaHE1 = c.zona;
    iso52016::ProyectoISO52016 proyecto(datos);
    iso52016::HuecoISO52016& v = proyecto.creaHuecoIso(*ventana(fachada, "V", 2.0));
    v.umbralActivacionProteccionSolar = c.umbral;
    try {
      v.gEfectiva();
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), core::ErrorKind::UserData);
      EXPECT_STREQ(e.what(), c.mensaje);
    }
  }
}

TEST_F(SolarTest, AnOpeningsCollectingAreaLeavesItsFrameOut) {
  host->fijaFactorSolarCalculado(std::vector<double>(12, 0.5));
  struct Caso {
    double porcMarco;
    double aSol;
  };
  const Caso casos[] = {{20.0, 0.8}, {100.0, 0.0}, {0.0, 1.0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.porcMarco);
    const iso52016::AreaCaptadoraHueco a =
        copia(ventana(fachada, "V", 2.0, 0.6, c.porcMarco), "Local").areaCaptadoraSolarEfectiva();
    ASSERT_EQ(a.aSol.size(), 12u);
    for (const double v : a.aSol) EXPECT_DOUBLE_EQ(v, c.aSol);
    EXPECT_EQ(a.orientacion, "Sur");
    EXPECT_EQ(a.tipo, ClaseHueco::Hueco);
    EXPECT_DOUBLE_EQ(a.U, 2.5);
    EXPECT_EQ(a.superficie, 2.0);
  }
  // An opening in a roof sees the whole sky.
  const iso52016::AreaCaptadoraHueco techo =
      copia(ventana(cubierta, "Claraboya", 1.0), "Local").areaCaptadoraSolarEfectiva();
  EXPECT_EQ(techo.orientacion, "Techo");
  EXPECT_EQ(techo.tipo, ClaseHueco::Lucernario);
}

TEST(AreaCaptadoraOpacoTest, TheOpaqueAreaIsAbsorptanceTimesRseTimesUTimesArea) {
  EXPECT_NEAR(iso52016::getAreaSolarEfectivaElementoOpaco(), 0.2484, 1e-15);
  EXPECT_NEAR(iso52016::getAreaSolarEfectivaElementoOpaco(0.9, 0.0414, 0.5, 20.0), 0.3726, 1e-15);
  EXPECT_EQ(iso52016::getAreaSolarEfectivaElementoOpaco(0.6, 0.0414, 0.5, 0.0), 0.0);
}

TEST(AreaCaptadoraOpacoTest, TheOrientationClassFollowsKindAndContact) {
  struct Caso {
    std::optional<TipoCerramiento> tipo;
    std::optional<ContactoCerramiento> contacto;
    const char* clase;  // null: no class
  };
  const Caso casos[] = {
      {TipoCerramiento::Fachada, ContactoCerramiento::Aire, "NE"},
      {TipoCerramiento::Fachada, ContactoCerramiento::Terreno, "Suelo"},
      {TipoCerramiento::Fachada, ContactoCerramiento::Edificio, "Medianera"},
      {TipoCerramiento::Cubierta, ContactoCerramiento::Aire, "Cubierta"},
      {TipoCerramiento::Cubierta, ContactoCerramiento::Terreno, "Suelo"},
      {TipoCerramiento::Suelo, ContactoCerramiento::Aire, "Suelo"},
      {TipoCerramiento::Suelo, ContactoCerramiento::Terreno, "Suelo"},
      {TipoCerramiento::ParticionInterior, ContactoCerramiento::Vertical, "Partición Interior"},
      {TipoCerramiento::ParticionInterior, ContactoCerramiento::HorizontalSuperior, "Partición Interior"},
      // A facade onto a courtyard partition, a roof against a building, a kind outside the set.
      {TipoCerramiento::Fachada, ContactoCerramiento::Vertical, nullptr},
      {TipoCerramiento::Cubierta, ContactoCerramiento::Edificio, nullptr},
      {std::nullopt, ContactoCerramiento::Aire, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase ? c.clase : "ninguna");
    const iso52016::CerramientoISO52016 e = opaco("E", c.tipo, c.contacto, 0.5, 200.0, 10.0, "NE");
    if (!c.clase) {
      try {
        e.areaCaptadoraSolarEfectiva();
        ADD_FAILURE() << "no error";
      } catch (const core::Error& err) {
        EXPECT_EQ(err.kind(), core::ErrorKind::UserData);
        EXPECT_STREQ(err.what(), "No ha sido posible determinar la orientación del elemento: E");
      }
      continue;
    }
    const iso52016::AreaCaptadoraOpaco a = e.areaCaptadoraSolarEfectiva();
    EXPECT_EQ(a.orientacion, c.clase);
    EXPECT_DOUBLE_EQ(a.aSol, 0.6 * 0.0414 * 0.5 * 10.0);
    EXPECT_EQ(a.superficie, 10.0);
    EXPECT_EQ(a.U, 0.5);
  }
}

// The wall's openings are left out of its area once, in the collecting area as in the area given.
TEST(AreaCaptadoraOpacoTest, AWallsAreaIsNetOfItsOpenings) {
  iso52016::ProyectoISO52016 proyecto;
  iso52016::CerramientoISO52016& muro = proyecto.agregaCerramiento(
      opaco("F", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 200.0, 20.0, "Sur"));
  iso52016::ProyectoISO52016::enlaza(proyecto.agregaHueco(hueco("V1", 2.5, "Sur", ClaseHueco::Hueco, 1.5)), muro);
  iso52016::ProyectoISO52016::enlaza(proyecto.agregaHueco(hueco("V2", 2.5, "Sur", ClaseHueco::Hueco, 2.0)), muro);
  const iso52016::AreaCaptadoraOpaco a = muro.areaCaptadoraSolarEfectiva();
  EXPECT_EQ(a.superficie, 16.5);
  EXPECT_DOUBLE_EQ(a.aSol, 0.6 * 0.0414 * 0.5 * 16.5);
}

}  // namespace
}  // namespace iso52016test
