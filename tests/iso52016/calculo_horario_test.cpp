// The hourly engine's inputs from an engine project, the order of its calls, and the gross demands
// of both engines as the results take them.
#include "iso52016/calculo_horario.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "copias_fixture.hpp"
#include "core/errors.hpp"
#include "iso52016/reparto.hpp"
#include "motor_fake.hpp"

namespace iso52016test {
namespace {

using iso52016::ClaseHueco;
using iso52016::DatosProyectoISO52016;
using iso52016::ProyectoISO52016;
using model::ContactoCerramiento;
using model::TipoCerramiento;
using ::testing::ElementsAre;

// The defaults give round figures to check against: 100 m² by 2.5 m is 250 m³, and 500 W over 100
// m² is 5 W/m². An area of 0 is used by the failure cases.
DatosProyectoISO52016 datos(std::string tipoEdificio, double area = 100.0) {
  DatosProyectoISO52016 d;
  d.tipoEdificio = std::move(tipoEdificio);
  d.area = area;
  d.altura = 2.5;
  d.tasaVentilacion = 0.8;
  d.potenciaIluminacion = 500.0;
  d.zonaHE1PeninsularOExtrapeninsular = "C1_peninsular";
  return d;
}

// The building type text alone decides the schedule, the lighting and the internal capacity; the
// other inputs are the same in every case, so any difference between the rows comes from it.
TEST(CalculoHorarioTest, ConstructorArgumentsAndScalarsByBuildingType) {
  struct Caso {
    const char* tipo;
    const char* horas;
    // Empty for dwellings, whose schedule has no intensity.
    const char* intensidad;
    // Dwellings get 0 although the project carries 500 W; the other uses get 500 / 100 = 5.
    double iluminacionM2;  // W/m²
    // Scales with the floor area: 54000 J/K per m² for dwellings and 42000 for the other uses,
    // times 100 m².
    double C_int;          // J/K for 100 m²
  };
  const Caso casos[] = {
      {"Unifamiliar", "Residencial", "", 0.0, 5400000.0},
      {"Vivienda Individual", "Residencial", "", 0.0, 5400000.0},
      {"Intensidad Alta - 8h", "8h", "alta", 5.0, 4200000.0},
      {"Intensidad Baja - 24h", "24h", "baja", 5.0, 4200000.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    ProyectoISO52016 iso(datos(c.tipo));
    FabricaFake fabrica;
    auto motor = iso52016::calculoHorario(iso, fabrica, iso52016::sinCorreccionTransmisionSolar);
    const auto& a = fabrica.registro.argumentos;
    EXPECT_EQ(a.A_use, 100.0);
    EXPECT_EQ(a.volumen, 250.0);
    EXPECT_EQ(a.tasaVentilacion, 0.8);
    EXPECT_EQ(a.clima, "C1_peninsular");
    EXPECT_EQ(a.tipoCalendarioHoras, c.horas);
    EXPECT_EQ(a.tipoCalendarioIntensidad, c.intensidad);
    EXPECT_EQ(a.potenciaEspecificaIluminacion, c.iluminacionM2);
    // The constants below do not vary with the building type, so a change to one of them shows up
    // in all four cases.
    const auto& e = fabrica.registro.entradasAlCalcular;
    EXPECT_EQ(e.C_int, c.C_int);
    EXPECT_EQ(e.controlTermostato, "Temperatura ambiente");
    EXPECT_EQ(e.f_int_c, 0.4);
    EXPECT_EQ(e.f_sol_c, 0.8);
    EXPECT_EQ(e.Delta_Theta_er, 11.0);
    EXPECT_EQ(e.R_gr_ve, 1e-06);
    EXPECT_EQ(e.K_gr, 1000000.0);
    EXPECT_EQ(e.K_gr_vi, 0.0);
    EXPECT_EQ(e.Phi_H_nd_max, 15000.0);
    EXPECT_EQ(e.Phi_C_nd_max, -20000.0);
    EXPECT_EQ(e.tasaVentilacion, 0.8);
    EXPECT_THAT(e.Theta_gr_ve, ElementsAre(12.5));
    // No thermal bridges, no elements: empty arrays and no thresholds.
    EXPECT_EQ(e.H_tb, 0.0);
    EXPECT_EQ(e.elementos.size(), 0u);
    EXPECT_FALSE(e.umbralesActivacionProteccionSolar.has_value());
  }
}

// The calls have a fixed order: the engine is created first and calcula comes last, once the
// temperatures, the derived parameters and the radiation table have been asked for.
TEST(CalculoHorarioTest, TheEngineIsCalledInOrderAndHandedBack) {
  ProyectoISO52016 iso(datos("Bloque de Viviendas"));
  iso.agregaCerramiento(opaco("F1", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 200.0, 10.0));
  FabricaFake fabrica;
  auto motor = iso52016::calculoHorario(iso, fabrica, iso52016::sinCorreccionTransmisionSolar);
  EXPECT_THAT(fabrica.registro.llamadas, ElementsAre("crea", "getTemperaturasMedias", "inicializaParametrosCalculados",
                                                     "getTablaRadiacionIndidente", "calcula"));
  // One wall gives one radiation request, under the engine's own spelling of the orientation.
  EXPECT_THAT(fabrica.registro.orientacionesRadiacion, ElementsAre("NORTE"));
  ASSERT_EQ(motor->entradas.tablaRadiacionIncidente.size(), 1u);
  EXPECT_EQ(motor->entradas.tablaRadiacionIncidente[0].size(), 24u);
  // The caller owns the returned engine: it is alive while motor holds it and gone after the
  // reset, so nothing else keeps it.
  EXPECT_EQ(fabrica.registro.vivos, 1);
  motor.reset();
  EXPECT_EQ(fabrica.registro.vivos, 0);
}

// Six elements go in and five come out, because F1 and F2 share their keys and merge into one of
// 10 + 5 = 15 m². In every array positions 0 to 2 are the wall, the roof and the floor, and 3 and
// 4 the window and the roof light.
TEST(CalculoHorarioTest, ElementArraysOpaqueFirstThenOpenings) {
  ProyectoISO52016 iso(datos("Bloque de Viviendas"));
  iso.agregaCerramiento(opaco("F1", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 200.0, 10.0));
  iso.agregaCerramiento(opaco("F2", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 200.0, 5.0));
  iso.agregaCerramiento(opaco("C", TipoCerramiento::Cubierta, ContactoCerramiento::Aire, 0.0, 300.0, 8.0));
  iso.agregaCerramiento(opaco("S", TipoCerramiento::Suelo, ContactoCerramiento::Terreno, 0.4, 400.0, 50.0));
  auto ventana = hueco("V", 2.0, "Sur", ClaseHueco::Hueco, 2.0);
  ventana.gVidrioHost = 0.6;
  ventana.umbralActivacionProteccionSolar = 200.0;
  iso.agregaHueco(ventana);
  auto lucernario = hueco("L", 2.0, "Techo", ClaseHueco::Lucernario, 1.0);
  lucernario.gVidrioHost = 0.5;
  iso.agregaHueco(lucernario);
  FabricaFake fabrica;
  // Each opening's own correction: 0.5 for the window, 0.25 for the roof light.
  auto correccion = [](const iso52016::HuecoISO52016& h, const iso52016::TablaClima& t) {
    return std::vector<double>(t.size(), h.nombre == "V" ? 0.5 : 0.25);
  };
  iso52016::calculoHorario(iso, fabrica, correccion);
  // The record belongs to the factory, so it can still be read although the returned engine was
  // discarded at once.
  const auto& e = fabrica.registro.entradasAlCalcular;
  const auto& el = e.elementos;
  EXPECT_THAT(el.Name_eli, ElementsAre("F1-F2", "C", "S", "V", "L"));
  // Contact with the ground gives "GR" and contact with the air "OP"; openings are "W" whatever
  // their slope.
  EXPECT_THAT(el.TypeSub_eli, ElementsAre("OP", "OP", "GR", "W", "W"));
  EXPECT_THAT(el.TypeClass_eli, ElementsAre("D", "D", "D", "F", "F"));
  EXPECT_THAT(el.A_eli, ElementsAre(15.0, 8.0, 50.0, 2.0, 1.0));
  EXPECT_THAT(el.Or_eli, ElementsAre("NORTE", "TECHO", "Suelo", "SUR", "TECHO"));
  // The sky view follows the position: 0.5 for vertical elements, 1 for those facing up, 0 for the
  // floor on the ground.
  EXPECT_THAT(el.F_sk_eli, ElementsAre(0.5, 1.0, 0.0, 0.5, 1.0));
  // The mass per m² times 1200: 200 gives 240000, 300 gives 360000 and 400 gives 480000. Openings
  // store no heat.
  EXPECT_THAT(el.kappa_m_eli, ElementsAre(240000.0, 360000.0, 480000.0, 0.0, 0.0));
  // Absorptance and solar factor exclude each other: opaque elements have only the first, openings
  // only the second.
  EXPECT_THAT(el.a_sol_eli, ElementsAre(0.6, 0.6, 0.6, 0.0, 0.0));
  EXPECT_THAT(el.g_w_eli, ElementsAre(0.0, 0.0, 0.0, 0.6, 0.5));
  EXPECT_THAT(el.h_ri_eli, ElementsAre(5.13, 5.13, 5.13, 5.13, 5.13));
  EXPECT_THAT(el.h_re_eli, ElementsAre(4.14, 4.14, 4.14, 4.14, 4.14));
  // A roof of U 0 stands for no heat flow: 1e-06 without surface resistances.
  EXPECT_DOUBLE_EQ(el.R_c_eli[1], 1000000.0);
  // The core resistance is the total less both surface resistances: 2 − 0.17 = 1.83 for the wall
  // and 0.5 − 0.17 = 0.33 for the window. The comparison allows for rounding in the last digits.
  EXPECT_DOUBLE_EQ(el.R_c_eli[0], 1.0 / 0.5 - 0.13 - 0.04);
  EXPECT_DOUBLE_EQ(el.R_c_eli[3], 1.0 / 2.0 - 0.04 - 0.13);
  // The arrays run in parallel, one index being one element, so a single array of another length
  // would shift the data of those after it.
  for (const auto* v : {&el.TypeSub_eli, &el.TypeClass_eli, &el.Or_eli}) EXPECT_EQ(v->size(), 5u);
  for (const auto* v : {&el.R_c_eli, &el.kappa_m_eli, &el.A_eli, &el.a_sol_eli, &el.g_w_eli, &el.h_ci_eli, &el.h_ri_eli,
                        &el.h_ce_eli, &el.h_re_eli, &el.F_sk_eli})
    EXPECT_EQ(v->size(), 5u);
  ASSERT_EQ(e.modificacionTauSol.size(), 5u);
  // Opaque elements carry a neutral factor of 1 at each step, which keeps the openings' factors at
  // their own positions 3 and 4.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(e.modificacionTauSol[i], std::vector<double>(24, 1.0)) << i;
  EXPECT_EQ(e.modificacionTauSol[3], std::vector<double>(24, 0.5));
  EXPECT_EQ(e.modificacionTauSol[4], std::vector<double>(24, 0.25));
  ASSERT_TRUE(e.umbralesActivacionProteccionSolar);
  // Unlike the arrays above, this list covers the openings alone: its entry 0 is element 3. An
  // opening without a threshold keeps an empty place, so the positions still match.
  EXPECT_THAT(*e.umbralesActivacionProteccionSolar, ElementsAre(std::optional<double>(200.0), std::nullopt));
}

// With no opaque elements the first opening takes position 0, and an empty correction function is
// accepted.
TEST(CalculoHorarioTest, OpeningsWithoutOpaqueElementsAndBridges) {
  ProyectoISO52016 iso(datos("Intensidad Media - 12h"));
  auto v = hueco("V", 2.0, "Este");
  v.gVidrioHost = 0.6;
  iso.agregaHueco(v);
  FabricaFake fabrica;
  iso52016::calculoHorario(iso, fabrica, {});
  const auto& e = fabrica.registro.entradasAlCalcular;
  EXPECT_THAT(e.elementos.Name_eli, ElementsAre("V"));
  // Without a correction given, the transmittance stands as it is.
  ASSERT_EQ(e.modificacionTauSol.size(), 1u);
  EXPECT_EQ(e.modificacionTauSol[0], std::vector<double>(24, 1.0));
}

// A failing run leaves no engine behind and reports the element in the user's terms.
TEST(CalculoHorarioTest, FailuresLeaveNoEngine) {
  // Each row spoils one thing in an otherwise valid project: the building type, the area, the
  // opening's U or the engine's run.
  struct Caso {
    const char* que;
    std::string tipoEdificio;
    double area;
    // An opening of U 0 is refused by name, whereas an opaque roof of U 0 is given a tiny
    // transmittance instead.
    double uHueco;
    // Handed on through calculoHorario; in the last case it makes the fake engine throw.
    const char* barra;
    // A fragment the message must contain, not the whole text.
    const char* mensaje;
  };
  const Caso casos[] = {
      {"tipo sin perfil", "Local", 100.0, 2.0, "", "Local"},
      {"terciario sin área", "Intensidad Baja - 8h", 0.0, 2.0, "", "superficie útil"},
      {"hueco de U 0", "Unifamiliar", 100.0, 0.0, "", "V"},
      {"el motor falla", "Unifamiliar", 100.0, 2.0, "falla", "el motor falla"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ProyectoISO52016 iso(datos(c.tipoEdificio, c.area));
    auto v = hueco("V", c.uHueco, "Sur");
    v.gVidrioHost = 0.6;
    iso.agregaHueco(v);
    FabricaFake fabrica;
    try {
      iso52016::calculoHorario(iso, fabrica, {}, core::Value(std::string(c.barra)));
      ADD_FAILURE() << "sin error";
    } catch (const core::Error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.mensaje));
    }
    // Holds whether the failure came before the engine was created or during its run.
    EXPECT_EQ(fabrica.registro.vivos, 0);
  }
}

// The bridges' coefficient is the sum of ψ times length: 0.5 × 4 + 0.25 × 8 = 4 W/K.
TEST(CalculoHorarioTest, BridgesAddPsiTimesLength) {
  ProyectoISO52016 iso(datos("Unifamiliar"));
  // The wall goes in before the bridges are read, since they name it as the element they belong
  // to.
  iso52016::CerramientoISO52016& f =
      iso.agregaCerramiento(opaco("F1", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5));
  (void)f;
  FabricaFake fabrica;
  // Bridges come from the host's lists here: ψ 0.5 × 4 m + ψ 0.25 × 8 m, and one without ψ.
  core::List puentes;
  auto pt = [](double psi, double l) {
    auto o = std::make_shared<core::HostObject>("puenteTermico");
    o->set("nombre", "PT");
    o->set("transmitanciaTermicaLineal", psi);
    o->set("longitud", l);
    // Ties the bridge to the wall by its name; both bridges are found on that wall at the end of
    // the test.
    o->set("cerramientoAsociado", "F1");
    return core::Value(core::ObjectPtr(o));
  };
  puentes.push_back(pt(0.5, 4.0));
  puentes.push_back(pt(0.25, 8.0));
  auto ini = std::make_shared<core::HostObject>("datosIniciales");
  ini->set("listadoPT", core::Value::makeList(puentes));
  // Has to come before the calculation, which takes the bridges from the project.
  iso.creaDesdeDatosEdificio(core::Value(core::ObjectPtr(ini)));
  iso52016::calculoHorario(iso, fabrica, {});
  EXPECT_EQ(fabrica.registro.entradasAlCalcular.H_tb, 4.0);
  EXPECT_EQ(iso.cerramientosIso()[0]->puentesTermicosIso.size(), 2u);
}

// Dwellings count only part of the year, 9 months for heating and 4 for cooling, while other uses
// count all 12. Cooling arrives negative from the engine and leaves with its sign changed, so four
// months of −1 give 4.
TEST(RepartoResultadosTest, MonthlySplitByBuildingType) {
  using M = iso52016::Mensuales;
  M unos;
  unos.fill(1.0);
  M menosUnos;
  menosUnos.fill(-1.0);
  // The braces set the other months to 0, so the result shows whether this one month counts. Index
  // 0 is January, which makes 6 July, 4 May and 5 June.
  M soloJulio{};
  soloJulio[6] = 5.0;
  M soloMayo{};
  soloMayo[4] = -5.0;
  M soloJunio{};
  soloJunio[5] = 3.0;
  M junioFrio{};
  junioFrio[5] = -3.0;
  struct Caso {
    const char* que;
    M cal;
    M ref;
    // Chooses between the seasonal count and the whole year.
    bool residencial;
    double ddaBrutaCal;
    double ddaBrutaRef;
  };
  const Caso casos[] = {
      {"vivienda, todos 1", unos, menosUnos, true, 9.0, 4.0},
      {"otro uso, todos 1", unos, menosUnos, false, 12.0, 12.0},
      {"calefacción en julio no cuenta", soloJulio, M{}, true, 0.0, 0.0},
      {"refrigeración en mayo no cuenta", M{}, soloMayo, true, 0.0, 0.0},
      {"junio cuenta en ambas", soloJunio, junioFrio, true, 3.0, 3.0},
      {"otro uso cuenta julio y mayo", soloJulio, soloMayo, false, 5.0, 5.0},
      // A positive cooling value from the engine becomes a negative demand, unlimited.
      {"signo tal cual", M{}, unos, false, 0.0, -12.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    iso52016::ResultadoMensual r;
    r.repartoMensualDdaCal = c.cal;
    r.repartoMensualDdaRef = c.ref;
    const auto d = iso52016::repartoMensual(r, c.residencial);
    // Exact equality is fine here, as sums of small whole numbers have no rounding.
    EXPECT_EQ(d.ddaBrutaCal, c.ddaBrutaCal);
    EXPECT_EQ(d.ddaBrutaRef, c.ddaBrutaRef);
  }
}

// Both engines pass through the same results base; they differ in that only the hourly result
// carries its engine along.
TEST(RepartoResultadosTest, MonthlyAndHourlyResultsThroughTheResultsBase) {
  const core::Value iniciales("iniciales");
  ProyectoISO52016 iso(datos("Unifamiliar"));
  iso.datosGlobales = core::Value("globales");
  BaseResultadosFake base;

  MotorMensualFake mensual;
  // As a dwelling, 9 months of 2 give 18 for heating and 4 months of 1.5 give 6 for cooling.
  mensual.resultado.repartoMensualDdaCal.fill(2.0);
  mensual.resultado.repartoMensualDdaRef.fill(-1.5);
  auto m = iso52016::generaResultado(iso, mensual, base, iniciales);
  // The monthly engine is given this very project, not a copy of it.
  EXPECT_EQ(mensual.visto, &iso);
  EXPECT_EQ(m.demandas.ddaBrutaCal, 18.0);
  EXPECT_EQ(m.demandas.ddaBrutaRef, 6.0);
  EXPECT_EQ(m.instanciaCalculo, nullptr);
  // The base receives the initial data from the argument and the global data from the project.
  EXPECT_EQ(base.iniciales, iniciales);
  EXPECT_EQ(base.globales, core::Value("globales"));
  EXPECT_EQ(m.registro.object().get("ddaBrutaRef"), core::Value(6.0));

  FabricaFake fabrica;
  auto h = iso52016::generaResultadoHorario(iso, fabrica, {}, base, iniciales);
  EXPECT_EQ(h.demandas.ddaBrutaCal, 40.0);
  EXPECT_EQ(h.demandas.ddaBrutaRef, 12.5);
  ASSERT_NE(h.instanciaCalculo, nullptr);
  EXPECT_EQ(fabrica.registro.vivos, 1);
  // The result owns its engine, so overwriting it with an empty one destroys the engine. The count
  // must be back at 0 before the failing run below, which uses the same factory.
  h = {};
  EXPECT_EQ(fabrica.registro.vivos, 0);

  // A results base that fails gives no result and keeps no engine.
  base.falla = true;
  // The base is what fails here, yet the engine made for the run must be released as the exception
  // passes.
  EXPECT_THROW(iso52016::generaResultadoHorario(iso, fabrica, {}, base, iniciales), core::UserDataError);
  EXPECT_EQ(fabrica.registro.vivos, 0);
}

}  // namespace
}  // namespace iso52016test
