// Our monthly engine on a plain reference box in three reference climates, against the annual heating
// needs an independent hourly calculation (EN ISO 13790 5R1C) gives for the same box and climate files.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "copias_fixture.hpp"
#include "iso52016/motor_mensual.hpp"
#include "iso52016/motor_mensual_propio.hpp"
#include "iso52016/provisional/motores.hpp"

namespace {

using namespace iso52016;
using model::ContactoCerramiento;
using model::TipoCerramiento;

constexpr double kAbsortividad = 0.6;
constexpr double kRse = 0.04;  // m²K/W
constexpr double kG = 0.6;
constexpr double kFraccionMarco = 0.2;

// A single zone of 10 × 10 × 3 m: walls U 0.6 (net 25 m² N, 15 S, 30 E, 30 W), roof U 0.4, a floor of
// U 0.5 against the outdoor air, windows U 2.7 (15 m² S, 5 m² N); no shading and no thermal bridges.
void caja(ProyectoISO52016& p) {
  struct Muro {
    const char* orientacion;
    double superficie;
  };
  for (const Muro& m : {Muro{"Norte", 25.0}, Muro{"Sur", 15.0}, Muro{"Este", 30.0}, Muro{"Oeste", 30.0}})
    p.agregaCerramiento(iso52016test::opaco(std::string("Muro ") + m.orientacion, TipoCerramiento::Fachada,
                                            ContactoCerramiento::Aire, 0.6, 200.0, m.superficie, m.orientacion));
  p.agregaCerramiento(
      iso52016test::opaco("Cubierta", TipoCerramiento::Cubierta, ContactoCerramiento::Aire, 0.4, 200.0, 100.0));
  p.agregaCerramiento(
      iso52016test::opaco("Suelo", TipoCerramiento::Suelo, ContactoCerramiento::Aire, 0.5, 200.0, 100.0));
  p.agregaHueco(iso52016test::hueco("Ventana sur", 2.7, "Sur", ClaseHueco::Hueco, 15.0));
  p.agregaHueco(iso52016test::hueco("Ventana norte", 2.7, "Norte", ClaseHueco::Hueco, 5.0));
}

// The box's own collecting areas: α Rse U A of the opaque elements in the sun, g (1 − frame) A of the
// windows.
CaptacionCopias captacionDeLaCaja() {
  CaptacionCopias c;
  c.opaco = [](const CerramientoISO52016& x) {
    const std::string orientacion = x.tipo == TipoCerramiento::Cubierta ? "Cubierta"
                                    : x.tipo == TipoCerramiento::Suelo  ? "Suelo"
                                                                        : x.orientacion;
    return CaptacionCopias::Opaco{kAbsortividad * kRse * x.U * x.superficie(), orientacion};
  };
  c.hueco = [](const HuecoISO52016& h) { return mensual::Serie(12, kG * (1.0 - kFraccionMarco) * h.superficie); };
  return c;
}

// 0.6 air changes an hour, 20 °C heating and 25 °C cooling at every hour, 4 W/m² of internal gains at
// every hour, 165 kJ/m²K of floor.
EntradaMotorMensual entradaDeLaCaja() {
  ProyectoISO52016 p;
  caja(p);
  EntradaMotorMensual e;
  leeElementos(p, captacionDeLaCaja(), e);
  e.superficieUtil = 100.0;
  e.claseConstruccion = ClaseConstructiva::Medio;
  e.caudalVentilacion = 0.6 * 300.0 / 3600.0;
  e.potenciaIluminacion.fill(4.0 * 100.0);
  e.potenciaOcupacionSensible.fill(0.0);
  e.consignaCalefaccion.fill(20.0);
  e.consignaRefrigeracion.fill(25.0);
  return e;
}

double anual(const Mensual& m) { return std::accumulate(m.begin(), m.end(), 0.0); }

// The monthly method and the hourly one may part by some per cent (the monthly utilisation factors,
// the opaque elements' solar gains and sky radiation, which the 5R1C leaves out), not by the third or
// half that the transmission without the surfaces' radiation took off.
TEST(CajaDeReferencia, LaCalefaccionAnualQuedaCercaDeLaDeUnCalculoHorarioIndependiente) {
  struct Caso {
    const char* clima;
    double calefaccion;  // kWh/m² a year of the hourly calculation
  };
  const Caso casos[] = {
      {"D3_peninsula", 98.4},
      {"E1_peninsula", 133.7},
      {"B4_peninsula", 35.0},
  };
  const EntradaMotorMensual e = entradaDeLaCaja();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clima);
    const Clima* clima = climasProvisionales().get(c.clima);
    ASSERT_NE(clima, nullptr);
    const ResultadoMotorMensual r = calculaDemandasISO52016(e, climaMensual(*clima, c.clima));
    EXPECT_NEAR(anual(r.repartoMensualDdaCal), c.calefaccion, 0.15 * c.calefaccion);
  }
}

}  // namespace
