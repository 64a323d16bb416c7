// Our monthly engine on a small engine project: what it reads of the project, and the direction in
// which each change of the building or its climate moves the needs.
#include "iso52016/motor_mensual_propio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "clima_mensual_fixture.hpp"
#include "copias_fixture.hpp"
#include "core/errors.hpp"
#include "iso52016/captacion_solar.hpp"
#include "model_fixture.hpp"

namespace {

using namespace iso52016;
using model::ContactoCerramiento;
using model::TipoCerramiento;

// A climate record (kWh/m² under the records' surface names) of each test zone, under its key.
class ClimasDePrueba : public Climas {
 public:
  // Each key is the zone's own plus "_peninsula", the form the engine asks for: a house in zone D3
  // finds its months under "D3_peninsula".
  ClimasDePrueba() {
    constexpr const char* kNombres[] = {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Techo"};
    for (const auto* z : {&iso52016test::kA3, &iso52016test::kE1, &iso52016test::kD3}) {
      Clima& c = climas_[std::string(z->clave) + "_peninsula"];
      c.municipio = z->clave;
      for (std::size_t m = 0; m < 12; ++m) c.temperaturaExterior[m] = z->temperatura[m];
      // Row s of a zone's irradiation goes under the name at position s, so the names must keep
      // the row order of the fixture; a swap would put one facade's sun on another.
      for (std::size_t s = 0; s < 9; ++s)
        for (std::size_t m = 0; m < 12; ++m) c.irradiacion[kNombres[s]][m] = z->irradiacion[s][m];
    }
  }
  // Null for a key with no record. The pointer goes into the map, so it holds as long as this
  // object does.
  const Clima* get(std::string_view clave) const override {
    const auto it = climas_.find(clave);
    return it == climas_.end() ? nullptr : &it->second;
  }

 private:
  // The transparent comparison lets `get` look up a string_view without building a string.
  std::map<std::string, Clima, std::less<>> climas_;
};

// The defaults are the base house of the comparisons. `orientacionVentana` must be one of the four
// facade names, since `casa` looks the facade up with `at`, which throws for any other.
struct Casa {
  double uFachada = 1.5;  // W/m²K
  double gVidrio = 0.75;
  std::string orientacionVentana = "Sur";
  std::string zona = "D3";
};

// A 10 × 10 m single-family house of 2.5 m: four facades of 25 m², a roof to the air, a floor on the
// ground, a 12 m² window in one facade.
std::unique_ptr<ProyectoISO52016> casa(const Casa& c = {}) {
  DatosProyectoISO52016 d;
  d.tipoEdificio = "Unifamiliar";
  d.area = 100.0;
  d.altura = 2.5;
  d.tasaVentilacion = 0.63;
  d.zonaHE1 = c.zona;
  auto p = std::make_unique<ProyectoISO52016>(d);
  p->inicializaCalendarios();
  std::map<std::string, CerramientoISO52016*> fachadas;
  // The order of the additions fixes the positions the tests index: Sur is 1, and the roof and the
  // ground floor, added afterwards, are 4 and 5. The stored pointers are used after those
  // additions, so the project must keep earlier elements in place.
  for (const char* o : {"Norte", "Sur", "Este", "Oeste"})
    fachadas[o] = &p->agregaCerramiento(
        iso52016test::opaco(std::string("Fachada ") + o, TipoCerramiento::Fachada, ContactoCerramiento::Aire, c.uFachada, 200.0, 25.0, o));
  p->agregaCerramiento(iso52016test::opaco("Cubierta", TipoCerramiento::Cubierta, ContactoCerramiento::Aire, 0.8, 300.0, 100.0));
  p->agregaCerramiento(iso52016test::opaco("Solera", TipoCerramiento::Suelo, ContactoCerramiento::Terreno, 0.6, 300.0, 100.0));
  // The window is filled in before it is moved into the project. Linking it takes its area from
  // its facade: 25 − 12 = 13 m² of wall.
  HuecoISO52016 v = iso52016test::hueco("Ventana", 3.0, c.orientacionVentana, ClaseHueco::Hueco, 12.0);
  v.gVidrioHost = c.gVidrio;
  v.sombreamientoPorPesianasTarvo.fill(1.0);
  ProyectoISO52016::enlaza(p->agregaHueco(std::move(v)), *fachadas.at(c.orientacionVentana));
  return p;
}

// The seed is 0.0 and not 0, which would make the running sum an int and cut off the decimals of
// each month.
double anual(const Mensuales& m) { return std::accumulate(m.begin(), m.end(), 0.0); }

class MotorMensualPropioTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    instalarHostFalso();
  }
  // A new project for each call, so one variant leaves nothing behind in the next; the engine is
  // shared, and its last record is that of the latest call.
  ResultadoMensual calcula(const Casa& c = {}) {
    const auto p = casa(c);
    return motor.calculaDemandasISO52016(*p);
  }
  // Declared before the engine, which is built from it: members are initialised in this order.
  ClimasDePrueba climas;
  MotorMensualPropio motor{climas};
};

TEST_F(MotorMensualPropioTest, LeeElProyectoEnLasEntradas) {
  const auto p = casa();
  const EntradaMotorMensual e = entradaMotorMensual(*p, captacionDeLasCopias());
  ASSERT_EQ(e.cerramientos.size(), 6u);
  ASSERT_EQ(e.huecos.size(), 1u);
  EXPECT_EQ(e.superficieUtil, 100.0);
  // The volume is 100 m² × 2.5 m = 250 m³, and 0.63 changes an hour give 0.04375 m³/s.
  EXPECT_DOUBLE_EQ(e.caudalVentilacion, 0.63 * 250.0 / 3600.0);
  // The collecting areas are the copies' own: the roof takes the horizontal, the window its months.
  EXPECT_EQ(e.cerramientos[4].orientacion, "Cubierta");
  EXPECT_EQ(e.cerramientos[5].orientacion, "Suelo");
  EXPECT_DOUBLE_EQ(e.cerramientos[1].areaCaptadora, 0.6 * 0.0414 * 1.5 * 13.0);  // the window left out
  EXPECT_EQ(e.huecos[0].areasCaptadoras, p->huecosIso()[0]->areaCaptadoraSolarEfectiva().aSol);
  // A home: 1.87 W/m² of lighting and of equipment; 17 °C and cooling off at night.
  EXPECT_DOUBLE_EQ(e.potenciaIluminacion[0], 187.0);
  EXPECT_DOUBLE_EQ(e.potenciaOcupacionSensible[6], 187.0);
  // Hours 3 and 12 sample the night and the day. Cooling that is off is held as a set-point of 100
  // °C, not as a missing value.
  EXPECT_EQ(e.consignaCalefaccion[3], 17.0);
  EXPECT_EQ(e.consignaCalefaccion[12], 20.0);
  EXPECT_EQ(e.consignaRefrigeracion[3], 100.0);
  EXPECT_EQ(e.consignaRefrigeracion[12], 26.0);
}

TEST_F(MotorMensualPropioTest, SignosYRepartoPorElemento) {
  const ResultadoMensual r = calcula();
  EXPECT_GT(anual(r.repartoMensualDdaCal), 0.0);
  EXPECT_LT(anual(r.repartoMensualDdaRef), 0.0);
  // Six opaque elements, one window, and two shares that belong to no element: thermal bridges and
  // ventilation.
  ASSERT_EQ(r.diccRepartoDdaCalEltos.size(), 6u + 1u + 2u);
  ASSERT_TRUE(r.diccRepartoDdaCalEltos.count("Ventana"));
  for (std::size_t m = 0; m < 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_GE(r.repartoMensualDdaCal[m], 0.0);
    EXPECT_LE(r.repartoMensualDdaRef[m], 0.0);
    double cal = 0, ref = 0;
    for (const auto& [nombre, meses] : r.diccRepartoDdaCalEltos) cal += meses[m];
    for (const auto& [nombre, meses] : r.diccRepartoDdaRefEltos) ref += meses[m];
    // A tolerance, as adding up the shares rounds differently from the month's own figure.
    EXPECT_NEAR(cal, r.repartoMensualDdaCal[m], 1e-9);
    EXPECT_NEAR(ref, r.repartoMensualDdaRef[m], 1e-9);
  }
  // The engine keeps the whole run: the months it gave are those of its record.
  EXPECT_EQ(motor.ultimoCalculo().repartoMensualDdaCal, r.repartoMensualDdaCal);
}

TEST_F(MotorMensualPropioTest, CadaCambioMueveLasDemandasEnSuSentido) {
  const ResultadoMensual base = calcula();
  Casa aislada;
  // Over 88 m² of opaque facade, 1.5 − 0.35 W/m²K takes away about 101 W/K of losses. The walls
  // also collect less sun, as their collecting area is proportional to U, but the saving must
  // outweigh it.
  aislada.uFachada = 0.35;
  EXPECT_LT(anual(calcula(aislada).repartoMensualDdaCal), anual(base.repartoMensualDdaCal));
  Casa bajoEmisivo;
  bajoEmisivo.gVidrio = 0.4;
  // Cooling is negative: less cooling is a sum nearer to 0.
  EXPECT_GT(anual(calcula(bajoEmisivo).repartoMensualDdaRef), anual(base.repartoMensualDdaRef));
  Casa e1, a3;
  e1.zona = "E1";
  a3.zona = "A3";
  EXPECT_GT(anual(calcula(e1).repartoMensualDdaCal), anual(calcula(a3).repartoMensualDdaCal));
  // The north wall drops to 13 m² and the south one goes back to 25 m². With one U for all facades
  // the total transmission is unchanged, so the difference comes from the sun.
  Casa alNorte;
  alNorte.orientacionVentana = "Norte";
  const ResultadoMensual norte = calcula(alNorte);
  EXPECT_GT(anual(norte.repartoMensualDdaCal), anual(base.repartoMensualDdaCal));
  EXPECT_GT(anual(norte.repartoMensualDdaRef), anual(base.repartoMensualDdaRef));
}

TEST_F(MotorMensualPropioTest, UnClimaSinRegistroSeNombra) {
  Casa c;
  // No test climate has this zone, so `get` answers null and the engine must turn that into an
  // error that names the full key.
  c.zona = "B4";
  try {
    calcula(c);
    ADD_FAILURE() << "sin error";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(e.what(), "No hay datos del clima «B4_peninsula» para el cálculo mensual");
  }
}

TEST(ClimaMensualDeUnRegistro, PasaLaIrradiacionAIrradianciaPorSuperficie) {
  const ClimasDePrueba climas;
  const ClimaMensual c = climaMensual(*climas.get("D3_peninsula"), "D3_peninsula");
  EXPECT_EQ(c.clave(), "D3_peninsula");
  // kWh/m² in a month become mean W/m² over its hours: 87.21 × 1000 / 744 ≈ 117.2 for the 31 days
  // of January. February has 28 days, 672 h, and the record's "Techo" is read as "Cubierta".
  EXPECT_DOUBLE_EQ(c.radiacionPorOrientacion("Sur")[0], 87.21 * 1000.0 / 744.0);
  EXPECT_DOUBLE_EQ(c.radiacionPorOrientacion("Cubierta")[1], 73.86 * 1000.0 / 672.0);
  EXPECT_DOUBLE_EQ(c.radiacionPorOrientacion("SO")[6], 116.32 * 1000.0 / 744.0);
  EXPECT_EQ(c.temperaturasExteriores()[6], 24.3);
}

TEST(ConsignasDelDia, CadaRegistroDaSusHoras) {
  struct Caso {
    const char* nombre;
    CalendarioConsigna registro;
    // Hours of the day at the reduced temperature, in any order, as they are only searched; the
    // remaining hours must hold the normal set-point.
    std::vector<int> horasReducidas;
  };
  // The night ends at 7 h and is counted backwards: 8 h start at 23, 10 h at 21. In the 12 h case,
  // use runs from 7 to 20, and its two middle hours, 13 and 14, leave six on each side. 7.6 h
  // reduce the same hours as 8, and 30 h stop at the whole day.
  const Caso casos[] = {
      {"sin reducción", {}, {}},
      {"vivienda: 8 h de noche", {20, 17, 8, 7, 0, 0}, {23, 0, 1, 2, 3, 4, 5, 6}},
      {"noche que no se repite", {20, 17, 8, 0, 0, 0}, {}},
      // 10 h of night and 2 h in the middle of the 14 h of use.
      {"terciario de 12 h", {20, 0, 10, 7, 2, 27}, {21, 22, 23, 0, 1, 2, 3, 4, 5, 6, 13, 14}},
      {"horas con decimales", {20, 0, 7.6, 7, 0, 0}, {23, 0, 1, 2, 3, 4, 5, 6}},
      {"más horas que el día", {20, 0, 30, 7, 5, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::array<double, 24> dia = consignasDelDia(c.registro);
    for (int h = 0; h < 24; ++h) {
      const bool reducida = std::find(c.horasReducidas.begin(), c.horasReducidas.end(), h) != c.horasReducidas.end();
      EXPECT_EQ(dia[static_cast<std::size_t>(h)], reducida ? c.registro.temperaturaReducida : c.registro.temperaturaConsigna) << h;
    }
  }
  // Seven nights a week put the night reduction in force, as a night repeated 0 times reduces
  // nothing. The NaN length must then be refused with a message that names the field, not turned
  // into a count of hours.
  CalendarioConsigna roto;
  roto.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = 7;
  roto.numeroHorasDiariosReduccionDuranteLaNoche = std::nan("");
  try {
    consignasDelDia(roto);
    ADD_FAILURE() << "sin error";
  } catch (const core::UserDataError& e) {
    EXPECT_STREQ(e.what(),
                 "Valor no válido (no es un número finito) en el número de horas diarias de reducción durante la noche");
  }
}

}  // namespace
