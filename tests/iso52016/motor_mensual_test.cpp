// Our monthly engine on a small house: signs, shares, refusals, and the direction of each change.
#include "iso52016/motor_mensual.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>

#include "clima_mensual_fixture.hpp"
#include "copias_fixture.hpp"
#include "core/errors.hpp"
#include "mensaje_fixture.hpp"

namespace {

using namespace iso52016;
using namespace iso52016::mensual;

struct Casa {
  double uFachada = 1.5;      // W/m²K
  double gVidrio = 0.75;      // solar factor of the glazing
  std::string orientacionVentana = "Sur";
};

FuncionU constante(double U) {
  return [U](double, double) { return U; };
}

CerramientoMensual opaco(std::string nombre, TipoElementoOpaco tipo, std::string orientacion, double superficie, double U) {
  return {std::move(nombre), tipo, std::move(orientacion), superficie, U,
          getAreaSolarEfectivaElementoOpaco(0.6, 0.0414, U, superficie), constante(U)};
}

// A 10 × 10 m single-storey house of 2.5 m: four facades, a roof to the air, a floor on the ground,
// 12 m² of windows (frame 20 %) and its thermal bridges.
EntradaMotorMensual casa(const Casa& c = {}) {
  EntradaMotorMensual e;
  e.cerramientos = {opaco("Fachada norte", TipoElementoOpaco::Fachada, "Norte", 25.0, c.uFachada),
                    opaco("Fachada sur", TipoElementoOpaco::Fachada, "Sur", 13.0, c.uFachada),
                    opaco("Fachada este", TipoElementoOpaco::Fachada, "Este", 25.0, c.uFachada),
                    opaco("Fachada oeste", TipoElementoOpaco::Fachada, "Oeste", 25.0, c.uFachada),
                    opaco("Cubierta", TipoElementoOpaco::Cubierta, "Cubierta", 100.0, 0.8),
                    opaco("Solera", TipoElementoOpaco::Suelo, "Suelo", 100.0, 0.6)};
  const double areaCaptadora = c.gVidrio * 0.8 * 12.0;
  e.huecos = {HuecoMensual{"Ventanas", ClaseHueco::Hueco, c.orientacionVentana, 12.0, 3.0,
                           Serie(12, areaCaptadora), constante(3.0)}};
  e.puentesTermicos = {{40.0, 0.5}};
  e.superficieUtil = 100.0;
  e.claseConstruccion = ClaseConstructiva::Medio;
  e.caudalVentilacion = 0.63 * 250.0 / 3600.0;
  e.potenciaIluminacion.fill(187.0);
  e.potenciaOcupacionSensible.fill(250.0);
  // Heating 17 °C from 23 h to 7 h, 20 °C by day; cooling 27 °C at night, 25 °C by day.
  for (std::size_t h = 0; h < 24; ++h) {
    const bool noche = h < 7 || h == 23;
    e.consignaCalefaccion[h] = noche ? 17.0 : 20.0;
    e.consignaRefrigeracion[h] = noche ? 27.0 : 25.0;
  }
  return e;
}

double anual(const Mensual& m) { return std::accumulate(m.begin(), m.end(), 0.0); }

TEST(MotorMensual, SignosRepartoYRegistro) {
  // A zone whose summer air is warmer than the cooling set-point: the transfer runs inwards.
  iso52016test::ZonaMensual calidaMutable = iso52016test::kA3;
  calidaMutable.clave = "A3 + 8 K";
  for (double& t : calidaMutable.temperatura) t += 8.0;
  const iso52016test::ZonaMensual& calida = calidaMutable;
  for (const auto* zona : {&iso52016test::kA3, &iso52016test::kE1, &iso52016test::kD3, &calida}) {
    SCOPED_TRACE(zona->clave);
    const ResultadoMotorMensual r = calculaDemandasISO52016(casa(), iso52016test::climaMensual(*zona));
    for (std::size_t m = 0; m < 12; ++m) {
      SCOPED_TRACE(m);
      EXPECT_GE(r.repartoMensualDdaCal[m], 0.0);
      EXPECT_LE(r.repartoMensualDdaRef[m], 0.0);
      EXPECT_FALSE(std::signbit(r.repartoMensualDdaRef[m]) && r.repartoMensualDdaRef[m] == 0.0) << "-0";
      // The shares of the elements, the bridges and the ventilation add up to the month's needs.
      double cal = 0, ref = 0;
      for (const RepartoElemento& e : r.repartoPorElemento) cal += e.calefaccion[m], ref += e.refrigeracion[m];
      EXPECT_NEAR(cal, r.repartoMensualDdaCal[m], 1e-9);
      EXPECT_NEAR(ref, r.repartoMensualDdaRef[m], 1e-9);
      EXPECT_GT(r.registro[m].constanteTiempo, 0.0);
    }
    ASSERT_EQ(r.repartoPorElemento.size(), 6u + 1u + 2u);
    EXPECT_EQ(r.repartoPorElemento.front().nombre, "Fachada norte");
    EXPECT_EQ(r.repartoPorElemento.back().nombre, "Ventilación");
    if (zona != &calida) {
      EXPECT_GT(anual(r.repartoMensualDdaCal), 0.0);
    }
    EXPECT_LT(anual(r.repartoMensualDdaRef), 0.0);
  }
  // The cold zone's winter is heating; its little cooling then (the method's light-building residue)
  // stays far below July's. The warm zone's summer needs no heating.
  const ResultadoMotorMensual e1 = calculaDemandasISO52016(casa(), iso52016test::climaMensual(iso52016test::kE1));
  EXPECT_GT(e1.repartoMensualDdaCal[0], 10 * -e1.repartoMensualDdaRef[0]);
  EXPECT_LT(e1.repartoMensualDdaRef[6], e1.repartoMensualDdaRef[0]);
  const ResultadoMotorMensual a3 = calculaDemandasISO52016(casa(), iso52016test::climaMensual(iso52016test::kA3));
  EXPECT_EQ(a3.repartoMensualDdaCal[7], 0.0);
  EXPECT_LT(a3.repartoMensualDdaRef[7], 0.0);
}

TEST(MotorMensual, CadaCambioMueveLasDemandasEnSuSentido) {
  const ClimaMensual d3 = iso52016test::climaMensual(iso52016test::kD3);
  const ResultadoMotorMensual base = calculaDemandasISO52016(casa(), d3);

  Casa aislada;
  aislada.uFachada = 0.35;
  EXPECT_LT(anual(calculaDemandasISO52016(casa(aislada), d3).repartoMensualDdaCal), anual(base.repartoMensualDdaCal));

  Casa bajoEmisivo;
  bajoEmisivo.gVidrio = 0.4;
  // Cooling is negative: less cooling is a sum nearer to 0.
  EXPECT_GT(anual(calculaDemandasISO52016(casa(bajoEmisivo), d3).repartoMensualDdaRef), anual(base.repartoMensualDdaRef));

  EXPECT_GT(anual(calculaDemandasISO52016(casa(), iso52016test::climaMensual(iso52016test::kE1)).repartoMensualDdaCal),
            anual(calculaDemandasISO52016(casa(), iso52016test::climaMensual(iso52016test::kA3)).repartoMensualDdaCal));

  Casa alNorte;
  alNorte.orientacionVentana = "Norte";
  const EntradaMotorMensual sur = casa(), norte = casa(alNorte);
  const Serie gananciaSur = getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(sur.huecos, d3);
  const Serie gananciaNorte = getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(norte.huecos, d3);
  EXPECT_GT(std::accumulate(gananciaSur.begin(), gananciaSur.end(), 0.0),
            std::accumulate(gananciaNorte.begin(), gananciaNorte.end(), 0.0));
  // So the house with its windows to the north needs more heating.
  EXPECT_GT(anual(calculaDemandasISO52016(norte, d3).repartoMensualDdaCal), anual(base.repartoMensualDdaCal));
}

TEST(MotorMensual, LaCalefaccionIntermitenteReduceLaDemanda) {
  // A very light, well-ventilated house: a time constant of about two hours, so that fourteen hours
  // at 10 °C are an intermittency period (longer than five time constants, more than 3 K away).
  EntradaMotorMensual continua = casa();
  continua.claseConstruccion = ClaseConstructiva::MuyLigero;
  continua.caudalVentilacion = 0.5;
  continua.consignaCalefaccion.fill(20.0);
  EntradaMotorMensual intermitente = continua;
  for (std::size_t h = 0; h < 24; ++h) intermitente.consignaCalefaccion[h] = h >= 8 && h < 18 ? 20.0 : 10.0;

  const ClimaMensual e1 = iso52016test::climaMensual(iso52016test::kE1);
  const ResultadoMotorMensual rc = calculaDemandasISO52016(continua, e1);
  const ResultadoMotorMensual ri = calculaDemandasISO52016(intermitente, e1);
  ASSERT_LT(ri.registro[0].constanteTiempo * 5.0, 14.0);
  // The hours off leave the set-point's mean and reduce the need through the intermittency factor.
  // Only the month's first and last nights, cut short by its ends, stay in the mean.
  EXPECT_NEAR(ri.registro[0].consignaCalefaccion, (310 * 20.0 + 14 * 10.0) / 324, 1e-12);
  EXPECT_LT(ri.registro[0].reduccionCalefaccion, 1.0);
  EXPECT_GE(ri.registro[0].reduccionCalefaccion, 10.0 / 24.0);
  EXPECT_EQ(rc.registro[0].reduccionCalefaccion, 1.0);
  EXPECT_LT(anual(ri.repartoMensualDdaCal), anual(rc.repartoMensualDdaCal));
}

TEST(MotorMensual, DatosQueNoSePuedenCalcular) {
  const ClimaMensual d3 = iso52016test::climaMensual(iso52016test::kD3);
  struct Caso {
    const char* nombre;
    void (*cambia)(EntradaMotorMensual&);
    const char* mensaje;
  } casos[] = {
      {"sin superficie", [](EntradaMotorMensual& e) { e.superficieUtil = 0.0; },
       "La superficie útil del edificio debe ser mayor que 0 para calcular sus demandas"},
      {"superficie NaN", [](EntradaMotorMensual& e) { e.superficieUtil = std::nan(""); },
       "Valor no válido (no es un número finito) en la superficie útil del edificio"},
      {"fachada sin orientación", [](EntradaMotorMensual& e) { e.cerramientos[0].orientacion = ""; },
       "El clima «D3» no tiene irradiancia para la orientación «»"},
      {"caudal infinito", [](EntradaMotorMensual& e) { e.caudalVentilacion = HUGE_VAL; },
       "Valor no válido (no es un número finito) en el caudal de ventilación"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntradaMotorMensual e = casa();
    c.cambia(e);
    try {
      calculaDemandasISO52016(e, d3);
      ADD_FAILURE() << "sin error";
    } catch (const core::UserDataError& err) {
      EXPECT_EQ(std::string(err.what()), c.mensaje);
    }
  }
  // A building without elements still has ventilation and internal gains: finite figures.
  EntradaMotorMensual vacia = casa();
  vacia.cerramientos.clear();
  vacia.huecos.clear();
  vacia.puentesTermicos.clear();
  const ResultadoMotorMensual r = calculaDemandasISO52016(vacia, d3);
  for (double v : r.repartoMensualDdaCal) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(r.repartoPorElemento.size(), 2u);
}

using iso52016test::mensajeUserData;

// Every figure of a run as its bits: a -0 where +0 was, or a last-place change, shows.
std::vector<std::uint64_t> bits(const ResultadoMotorMensual& r) {
  std::vector<std::uint64_t> b;
  const auto agrega = [&b](const auto& serie) {
    for (double v : serie) b.push_back(std::bit_cast<std::uint64_t>(v));
  };
  agrega(r.repartoMensualDdaCal);
  agrega(r.repartoMensualDdaRef);
  for (const RepartoElemento& x : r.repartoPorElemento) agrega(x.calefaccion), agrega(x.refrigeracion);
  for (const RegistroMes& g : r.registro)
    agrega(std::array{g.consignaCalefaccion, g.consignaRefrigeracion, g.constanteTiempo, g.transferenciaCalefaccion,
                      g.transferenciaRefrigeracion, g.gananciasSolares, g.gananciasInternas, g.utilizacionCalefaccion,
                      g.utilizacionRefrigeracion, g.reduccionCalefaccion, g.reduccionRefrigeracion});
  return b;
}

// MJ of a month's transmission and ventilation at an interior temperature, each U called at it.
double transferenciaALaConsigna(const EntradaMotorMensual& e, const ClimaMensual& clima, double interior,
                                std::size_t m) {
  const double exterior = clima.temperaturasExteriores()[m];
  double h = 1211.224 * e.caudalVentilacion;
  for (const CerramientoMensual& x : e.cerramientos) h += x.superficie * x.uCorregida(interior, exterior);
  for (const HuecoMensual& x : e.huecos) h += x.superficie * x.uCorregida(interior, exterior);
  for (const PuenteTermicoMensual& p : e.puentesTermicos) h += p.longitud * p.fi;
  return h * (interior - exterior) * diccPeridosTiempo().t[m];
}

TEST(MotorMensual, UnaUConstanteDaLasCifrasDeLlamarla) {
  // The project read from the copies holds its U as UConstante, read once per element; the same U
  // behind any other function is called at every month's temperatures. Both give the same bits, also
  // where one element's U follows the temperatures and the others' do not.
  const FuncionU sigue = [](double tI, double tE) { return 1.1 + 0.02 * (tI - tE); };
  const double nan = std::nan("");
  const struct Caso {
    const char* nombre;
    double uFachada;      // of the first facade
    bool fachadaSigue;    // its U follows the temperatures in both runs
    bool continuas;       // the same set-point at every hour
    const char* mensaje;  // the error of both runs, or none
  } casos[] = {
      {"reducción nocturna", 1.5, false, false, nullptr},
      {"consignas continuas", 1.5, false, true, nullptr},
      // The element's coefficient is 0 + A × U: +0 for a U of −0, and so are its shares.
      {"U de −0", -0.0, false, false, nullptr},
      {"una U que sigue las temperaturas", 1.5, true, false, nullptr},
      {"una U que sigue las temperaturas, consignas continuas", 1.5, true, true, nullptr},
      {"U que no es un número", nan, false, false,
       "Valor no válido (no es un número finito) en la transmitancia corregida del cerramiento «Fachada norte»"},
  };
  const ClimaMensual d3 = iso52016test::climaMensual(iso52016test::kD3);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntradaMotorMensual llamada = casa();
    if (c.continuas) {
      llamada.consignaCalefaccion.fill(20.0);
      llamada.consignaRefrigeracion.fill(25.0);
    }
    llamada.cerramientos[0].U = c.uFachada;
    llamada.cerramientos[0].uCorregida = c.fachadaSigue ? sigue : constante(c.uFachada);
    EntradaMotorMensual leida = llamada;
    for (CerramientoMensual& x : leida.cerramientos)
      if (!c.fachadaSigue || &x != &leida.cerramientos[0]) x.uCorregida = transmitanciaDe(x.U);
    for (HuecoMensual& x : leida.huecos) x.uCorregida = transmitanciaDe(x.U);
    ASSERT_NE(leida.huecos[0].uCorregida.target<UConstante>(), nullptr);
    ASSERT_EQ(llamada.huecos[0].uCorregida.target<UConstante>(), nullptr);
    if (c.mensaje) {
      EXPECT_EQ(mensajeUserData([&] { calculaDemandasISO52016(llamada, d3); }), c.mensaje);
      EXPECT_EQ(mensajeUserData([&] { calculaDemandasISO52016(leida, d3); }), c.mensaje);
      continue;
    }
    const ResultadoMotorMensual r = calculaDemandasISO52016(leida, d3);
    EXPECT_EQ(bits(r), bits(calculaDemandasISO52016(llamada, d3)));
    // Each transfer takes the transmittances at its own calculation set-point.
    for (std::size_t m = 0; m < 12; ++m) {
      SCOPED_TRACE(m);
      const double cal = transferenciaALaConsigna(leida, d3, r.registro[m].consignaCalefaccion, m);
      const double ref = transferenciaALaConsigna(leida, d3, r.registro[m].consignaRefrigeracion, m);
      EXPECT_NEAR(r.registro[m].transferenciaCalefaccion, cal, 1e-12 * std::fabs(cal));
      EXPECT_NEAR(r.registro[m].transferenciaRefrigeracion, ref, 1e-12 * std::fabs(ref));
    }
  }
}

}  // namespace

namespace {

using iso52016::CaptacionCopias;
using iso52016::CerramientoISO52016;
using iso52016::HuecoISO52016;
using iso52016::ProyectoISO52016;

CaptacionCopias captacionDePrueba() {
  CaptacionCopias c;
  c.opaco = [](const CerramientoISO52016& x) {
    return CaptacionCopias::Opaco{0.6 * 0.0414 * x.U * x.superficie(),
                                  x.tipo == model::TipoCerramiento::Cubierta ? "Cubierta" : x.orientacion};
  };
  c.hueco = [](const HuecoISO52016& h) { return Serie(12, 0.6 * h.superficie); };
  return c;
}

TEST(MotorMensual, LeeLasCopiasDelProyectoUnaVez) {
  ProyectoISO52016 p;
  using model::ContactoCerramiento;
  using model::TipoCerramiento;
  CerramientoISO52016& muro =
      p.agregaCerramiento(iso52016test::opaco("Muro sur", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 1.2, 200, 20.0, "Sur"));
  p.agregaCerramiento(iso52016test::opaco("Cubierta", TipoCerramiento::Cubierta, ContactoCerramiento::Aire, 0.5, 200, 50.0));
  HuecoISO52016& ventana = p.agregaHueco(iso52016test::hueco("Ventana", 2.8, "Sur", ClaseHueco::Hueco, 4.0));
  ProyectoISO52016::enlaza(ventana, muro);

  EntradaMotorMensual e = casa();
  leeElementos(p, captacionDePrueba(), e);
  ASSERT_EQ(e.cerramientos.size(), 2u);
  ASSERT_EQ(e.huecos.size(), 1u);
  EXPECT_TRUE(e.puentesTermicos.empty());
  const CerramientoMensual& m = e.cerramientos[0];
  EXPECT_EQ(m.tipo, TipoElementoOpaco::Fachada);
  EXPECT_EQ(m.orientacion, "Sur");
  EXPECT_DOUBLE_EQ(m.superficie, 16.0);  // the window's area left out
  // The balance takes the copy's U, surface films whole, at any temperatures: not the convection-only
  // correction, which is well below it.
  EXPECT_DOUBLE_EQ(m.uCorregida(20, 5), 1.2);
  EXPECT_DOUBLE_EQ(m.uCorregida(25, 30), 1.2);
  EXPECT_LT(muro.uCorregida(20, 5), 1.1);
  EXPECT_EQ(e.cerramientos[1].orientacion, "Cubierta");
  EXPECT_EQ(e.cerramientos[1].tipo, TipoElementoOpaco::Cubierta);
  EXPECT_DOUBLE_EQ(e.huecos[0].uCorregida(20, 5), 2.8);
  EXPECT_LT(ventana.uCorregida(20, 5), 2.0);
  EXPECT_DOUBLE_EQ(e.huecos[0].U, 2.8);
  EXPECT_EQ(e.huecos[0].areasCaptadoras, Serie(12, 2.4));

  const ResultadoMotorMensual r = calculaDemandasISO52016(e, iso52016test::climaMensual(iso52016test::kD3));
  EXPECT_GT(anual(r.repartoMensualDdaCal), 0.0);
  EXPECT_EQ(r.repartoPorElemento[0].nombre, "Muro sur");

  // A copy of a kind outside the model's set: refused by name, the arrays left as they were.
  ProyectoISO52016 raro;
  raro.agregaCerramiento(iso52016test::opaco("Elemento raro", std::nullopt, ContactoCerramiento::Aire, 1.0));
  try {
    leeElementos(raro, captacionDePrueba(), e);
    ADD_FAILURE() << "sin error";
  } catch (const core::UserDataError& err) {
    EXPECT_EQ(std::string(err.what()), "El cerramiento «Elemento raro» no tiene un tipo que el cálculo mensual conozca");
  }
  EXPECT_EQ(e.cerramientos.size(), 2u);
}

}  // namespace

namespace {

// The surface figures the engine's corrected transmittances are made of, to the last bit where they
// are written with all their digits.
TEST(MotorMensual, ConveccionDeLasCopiasBitABit) {
  using model::ContactoCerramiento;
  using model::TipoCerramiento;
  const iso52016::CerramientoISO52016 suelo =
      iso52016test::opaco("Solera", TipoCerramiento::Suelo, ContactoCerramiento::Terreno, 0.6);
  const double deltaT = std::fabs((0.17 / (1.0 / 0.6)) * (20.0 - 5.0));
  EXPECT_EQ(suelo.coeficienteConveccionInterior(20.0, 5.0), (1.81 * std::pow(deltaT, 0.3333333333333333)) / 2.3819999999999997);
  EXPECT_NE(2.3819999999999997, 2.382);

  struct Caso {
    const char* nombre;
    TipoCerramiento tipo;
    ContactoCerramiento contacto;
    double U, uSinResistencias;
  } casos[] = {
      {"fachada: rSi 0.13 y rSe 0.04", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 1.0 / ((2.0 - 0.13) - 0.04)},
      {"cubierta: rSi 0.10 y rSe 0.04", TipoCerramiento::Cubierta, ContactoCerramiento::Aire, 0.4, 1.0 / ((2.5 - 0.10) - 0.04)},
      {"suelo al terreno: rSi 0.17", TipoCerramiento::Suelo, ContactoCerramiento::Terreno, 0.6, 1.0 / (1.0 / 0.6 - 0.17)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(iso52016test::opaco("E", c.tipo, c.contacto, c.U).uSinResistenciasSuperficiales(), c.uSinResistencias);
  }
  // At equal temperatures only the forced parts are left: their squares' roots.
  const iso52016::CerramientoISO52016 fachada =
      iso52016test::opaco("Fachada", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5);
  EXPECT_EQ(fachada.coeficienteConveccionExterior(20.0, 20.0), 6.043008941912265);
  EXPECT_EQ(fachada.coeficienteConveccionExterior(20.0, 20.0), std::sqrt(36.51795707203159));
  const iso52016::HuecoISO52016 ventana = iso52016test::hueco("Ventana", 2.5);
  EXPECT_EQ(ventana.coeficienteConveccionExterior(20.0, 20.0), 7.525141064380293);
  EXPECT_EQ(ventana.coeficienteConveccionExterior(20.0, 20.0),
            (std::sqrt(68.5153309403861) + std::sqrt(45.871948547245765)) / 2.0);
}

}  // namespace
