// The engines' stand-ins: the 32 climates, a calendar for every name the profiles give, and the
// hourly stand-in's climate table, gains and demands.
#include "iso52016/provisional/motores.hpp"

#include <gmock/gmock.h>

#include <string>

#include "core/errors.hpp"
#include "iso52016/calculo_horario.hpp"
#include "iso52016/horas.hpp"
#include "iso52016/provincias.hpp"
#include "tarvo/standin/clima_mensual.hpp"

namespace iso52016test {
namespace {

using namespace iso52016;

// Zone keys and climate keys are different texts: zone "D3_peninsular" leads to climate
// "D3_peninsula". Each zone key is translated first and then looked up, so an entry missing on
// either side is reported with the key it belongs to.
TEST(ClimasProvisionalesTest, EveryZoneKeyHasItsClimate) {
  const ClimasProvisionales& c = climasProvisionales();
  EXPECT_EQ(c.todos().size(), 32u);
  for (std::string_view z : zonasHE1PeninsularOExtrapeninsular) {
    const auto clave = claveClimaDeZona(z);
    // The translation returns an optional, which must hold a key before it is dereferenced for the
    // lookup.
    ASSERT_TRUE(clave) << z;
    const Clima* clima = c.get(*clave);
    ASSERT_NE(clima, nullptr) << *clave;
    EXPECT_EQ(clima->irradiacion.size(), 9u) << *clave;
  }
  // Rows of the bundled files: D3 in January, and the islands' own D3 ("D3c").
  const Clima* d3 = c.get("D3_peninsula");
  ASSERT_NE(d3, nullptr);
  EXPECT_EQ(d3->temperaturaExterior, tarvo::standin::climaMensual("D3", "Madrid").temperatura);
  EXPECT_NE(c.get("D3_canarias")->temperaturaExterior, d3->temperaturaExterior);
  EXPECT_EQ(d3->temperaturaExterior[0], 4.9);
  EXPECT_EQ(d3->humedadRelativa[0], 74.5);
  EXPECT_EQ(d3->humedadRelativa[11], 73.4);
  EXPECT_EQ(c.get("D3_canarias")->humedadRelativa[0], 67.0);
  // A bare zone does not say which territory it belongs to, so it has no climate key.
  EXPECT_EQ(claveClimaDeZona("D3"), std::nullopt);
}

// The hourly series of a key come from its own reference file and agree with its monthly means.
TEST(ClimasProvisionalesTest, HourlySeriesOfAKey) {
  for (const char* clave : {"D3_peninsula", "alpha3_canarias"}) {
    const tarvo::standin::ClimaHorario& h = climaHorarioProvisional(clave);
    // 8760 is 365 days of 24 hours. The check has to stop the test, since the loop below reads the
    // first 744 values.
    ASSERT_EQ(h.temperaturaSeca.size(), 8760u) << clave;
    double enero = 0.0;
    for (std::size_t i = 0; i < 744; ++i) enero += h.temperaturaSeca[i];
    // January is the first 31 × 24 = 744 hours. A tolerance of 0.05 is half a step of a value with
    // one decimal, so a monthly mean of 4.9 accepts hourly means from about 4.85 to 4.95.
    EXPECT_NEAR(enero / 744.0, climasProvisionales().get(clave)->temperaturaExterior[0], 0.05) << clave;
  }
  // The addresses are compared, not the contents: a second call for the same key must hand back
  // the same object.
  EXPECT_EQ(&climaHorarioProvisional("D3_peninsula"), &climaHorarioProvisional("D3_peninsula"));
  // A zone key is not accepted in place of a climate key; the extra "r" is enough to throw.
  EXPECT_THROW(climaHorarioProvisional("D3_peninsular"), core::UserDataError);
}

TEST(CalendariosProvisionalesTest, EveryProfileFindsEveryCalendar) {
  std::vector<std::string> tipos{"Unifamiliar", "Bloque de Viviendas", "Vivienda Individual"};
  for (const char* i : {"Baja", "Media", "Alta"})
    for (const char* h : {"8h", "12h", "16h", "24h"}) tipos.push_back(std::string("Intensidad ") + i + " - " + h);
  for (const std::string& t : tipos)
    for (TipoCalendario k : {TipoCalendario::Calefaccion, TipoCalendario::Refrigeracion, TipoCalendario::Ventilacion,
                             TipoCalendario::OcupacionSensible, TipoCalendario::Iluminacion, TipoCalendario::Equipos}) {
      const Calendario* c = calendariosProvisionales().get(nombreCalendario(t, k));
      ASSERT_NE(c, nullptr) << t << " " << texto(k);
      EXPECT_EQ(c->valores.size(), 8760u);
    }
  // An unknown name gives a null pointer, not an exception.
  EXPECT_EQ(calendariosProvisionales().get("Ninguno"), nullptr);
}

TEST(CalendariosProvisionalesTest, MonthlyMeansOfHourlyShapes) {
  // 8 h from Monday to Friday: January 2007 has 23 weekdays (the year starts on a Monday).
  const Calendario* ocho = calendariosProvisionales().get("Ocupación sensible 8h Baja");
  ASSERT_NE(ocho, nullptr);
  const Mensuales m = ocho->getValoresMediosMensuales();
  // 23 weekdays × 8 hours = 184 hours at 1 out of 744, a mean of about 0.247.
  EXPECT_DOUBLE_EQ(m[0], 23.0 * 8.0 / 744.0);
  const Calendario* veinticuatro = calendariosProvisionales().get("Equipos 24h Media");
  // The 24 h calendar also rests at weekends: February has 20 weekdays, so 480 of its 672 hours
  // count, about 0.714.
  EXPECT_DOUBLE_EQ(veinticuatro->getValoresMediosMensuales()[1], 20.0 * 24.0 / 672.0);
  // A calendar shorter than the year gives 0 for months it does not reach.
  const Calendario corto{"corto", std::vector<double>(744, 0.5)};
  EXPECT_THAT(corto.getValoresMediosMensuales(), ::testing::ElementsAre(0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

// The simulated year begins with a December placed before January, so the table is longer than
// 8760 hours and an hour's index is not its hour of the calendar year.
TEST(MotorHorarioProvisionalTest, ClimateTableOfTheSimulatedYear) {
  FabricaMotorHorarioProvisional fabrica;
  auto motor = fabrica.crea({.A_use = 100.0,
                             .volumen = 250.0,
                             .tasaVentilacion = 0.6,
                             .clima = "D3_peninsular",
                             .tipoCalendarioHoras = "Residencial",
                             .tipoCalendarioIntensidad = "",
                             .potenciaEspecificaIluminacion = 0.0});
  const TablaClima& t = motor->tablaClimData();
  // The size is asserted first because the cases below index the table directly, up to hour 9503.
  ASSERT_EQ(t.size(), horasSimuladas);
  EXPECT_EQ(motor->numeroPasos(), horasSimuladas);
  const Clima& d3 = *climasProvisionales().get("D3_peninsula");
  struct Caso {
    std::size_t hora;
    int mes;
  };
  // The cases sit on month boundaries. Hours 0 to 743 are the leading December, 744 opens January,
  // 1488 = 2 × 744 opens February, and 8759 closes November. December then comes a second time,
  // from 8760 to 9503.
  for (const Caso& c : {Caso{0, 12}, {743, 12}, {744, 1}, {1488, 2}, {8759, 11}, {8760, 12}, {9503, 12}}) {
    EXPECT_EQ(t[c.hora].mes, c.mes) << c.hora;
    // Months count from 1 and the climate's arrays from 0, so December, month 12, reads element
    // 11.
    EXPECT_EQ(t[c.hora].temperaturaExterior, d3.temperaturaExterior[c.mes - 1]) << c.hora;
  }
  // January on the south: its kWh/m² spread over its 744 hours, W/m².
  EXPECT_DOUBLE_EQ(t[744].radiacion[*columnaRadiacion("SUR")], d3.irradiacion.at("Sur")[0] * 1000.0 / 744.0);
}

TEST(MotorHorarioProvisionalTest, DemandsOfAWinterAndASummerClimate) {
  // Everything but the zone is fixed: one element of 100 m² with U 0.6, no openings, and a floor
  // area of 100. A difference between two results therefore comes from the climate.
  auto corre = [](const char* zona) {
    iso52016::DatosProyectoISO52016 d;
    d.tipoEdificio = "Unifamiliar";
    d.area = 100.0;
    d.altura = 2.5;
    d.tasaVentilacion = 0.6;
    d.zonaHE1PeninsularOExtrapeninsular = zona;
    iso52016::ProyectoISO52016 iso(d);
    iso52016::CerramientoISO52016 c;
    c.nombre = "F";
    c.U = 0.6;
    c.masaM2 = 200.0;
    c.superficieBruta = 100.0;
    iso.agregaCerramiento(c);
    FabricaMotorHorarioProvisional fabrica;
    return calculoHorario(iso, fabrica, sinCorreccionTransmisionSolar);
  };
  auto frio = corre("E1_peninsular");
  auto calido = corre("A4_peninsular");
  // Heating demand is zero or positive and cooling demand zero or negative. The warm climate's
  // larger cooling demand is thus the smaller number, which is why the last comparison uses "less
  // or equal".
  EXPECT_GT(frio->ddaBrutaCal(), calido->ddaBrutaCal());
  EXPECT_GE(frio->ddaBrutaCal(), 0.0);
  EXPECT_LE(calido->ddaBrutaRef(), 0.0);
  EXPECT_LE(calido->ddaBrutaRef(), frio->ddaBrutaRef());
  EXPECT_THROW(FabricaMotorHorarioProvisional().crea({.A_use = 100.0, .clima = "Z9_peninsular"}), core::UserDataError);
  // Climate and hour key are ones the table test accepts; the value under test here is the zero
  // area.
  EXPECT_THROW(FabricaMotorHorarioProvisional().crea(
                   {.A_use = 0.0, .clima = "D3_peninsular", .tipoCalendarioHoras = "Residencial"}),
               core::UserDataError);
}

}  // namespace
}  // namespace iso52016test
