// The host rating stand-in on the bundled sample house and on variations of it.
#include "tarvo/standin/calificacion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "tarvo/standin/muestra.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

ArgumentosEdificio argumentosDe(const ArraysTarvo& a) {
  return {.datosGenerales = a.datosGen,
          .datosEnvolvente = a.datosEnvolvente,
          .datosInstalaciones = a.datosInstalaciones,
          .programa = Value::bytes("Residencial"),
          .subgrupos = a.datosEnvolvente.list()[3],
          .datosSombras = a.datosSombras,
          .escala = Value(escalaResidencial()),
          .esEdificioExistente = a.esEdificioExistente};
}

std::shared_ptr<DatosEdificio> calificar(const ArraysTarvo& a) {
  auto edificio = datosEdificio(argumentosDe(a));
  edificio->calificacion();
  return edificio;
}

const core::HostObject& resultados(const DatosEdificio& d) { return d.get("datosResultados").object(); }
double cifra(const DatosEdificio& d, const char* nombre) { return resultados(d).get(nombre).asReal(); }
std::string nota(const DatosEdificio& d, const char* nombre) { return resultados(d).get(nombre).text(); }

// Every opaque row of the sample whose type is `tipo` gets transmittance `U`.
void ponerU(ArraysTarvo& a, const std::string& tipo, double U) {
  for (const Value& fila : a.datosEnvolvente.list()[0].list())
    if (fila.list()[1].bytesData() == tipo) fila.list()[3] = U;
}

TEST(CalificacionTest, SampleHouseIsRatedLikeAnUninsulatedHouseOfItsTime) {
  auto d = calificar(viviendaMuestra());
  ASSERT_TRUE(d->get("casoValido").asBool()) << d->get("mensajeError");
  // A brick house of 1985 in Madrid: a large heating demand, little cooling, a poor class. The
  // sample holds an element of every envelope kind (cellar, garage, porch, partitions), far more
  // envelope than a house of its floor area, hence the wide upper bound.
  EXPECT_GT(cifra(*d, "ddaBrutaCal"), 60.0);
  EXPECT_LT(cifra(*d, "ddaBrutaCal"), 450.0);
  EXPECT_LT(cifra(*d, "ddaBrutaRef"), cifra(*d, "ddaBrutaCal"));
  // The joint demand is heating plus cooling; hot water is left out.
  EXPECT_EQ(cifra(*d, "demanda"), cifra(*d, "ddaBrutaCal") + cifra(*d, "ddaBrutaRef"));
  EXPECT_GT(cifra(*d, "ddaBrutaACS"), 0.0);
  for (const char* n : {"enPrimNoRen_nota", "emisiones_nota", "ddaBrutaCal_nota"})
    EXPECT_TRUE(nota(*d, n) >= "D" && nota(*d, n) <= "G") << n << " " << nota(*d, n);
  // Primary energy and emissions follow from final energy by the official factors.
  EXPECT_GT(cifra(*d, "enPrimNoRen"), cifra(*d, "enFinal"));
  const Value porCombustible =
      dynamic_cast<const DatosResultados&>(resultados(*d)).calculoConsumoEnFinalSegunCombustible();
  EXPECT_GT(porCombustible.dict().at("Gas Natural").asReal(), 0.0);
  // The class limits rise from A to G.
  double anterior = 0.0;
  for (const char* l : {"_limiteAB", "_limiteBC", "_limiteCD", "_limiteDE", "_limiteEF", "_limiteFG"}) {
    const double limite = cifra(*d, (std::string("enPrimNoRen") + l).c_str());
    EXPECT_GT(limite, anterior) << l;
    anterior = limite;
  }
}

// The figures the project, its measure sets and its reports read from a building's results and
// from the reference building's: numbers, and class letters for the two graded indicators.
TEST(CalificacionTest, BothResultsCarryEveryFigureTheirReadersUse) {
  const auto d = calificar(viviendaMuestra());
  std::vector<std::string> cifras{
      "superficie",  "demanda",        "ddaBrutaCal",    "ddaBrutaRef", "ddaBrutaACS",
      "ddaNetaCal",  "ddaNetaRef",     "ddaNetaACS",     "enFinal",     "enPrim",
      "enPrimNoRen", "enPrimNoRenCal", "enPrimNoRenRef", "emisiones",   "enFinalContrib_Electricidad"};
  for (const char* c :
       {"Gasoil", "GLP", "Electricidad", "Biocarburante", "BiomasaDens", "BiomasaNoDens", "Carbon", "GasNatural"})
    cifras.push_back(std::string("enFinalReal_") + c);
  for (const char* miembro : {"datosResultados", "datosResultadosEdifRef"}) {
    const core::HostObject& r = d->get(miembro).object();
    for (const std::string& c : cifras) {
      ASSERT_TRUE(r.has(c)) << miembro << "." << c;
      EXPECT_TRUE(r.get(c).isReal()) << miembro << "." << c << " = " << r.get(c);
    }
    for (const char* n : {"emisiones_nota", "enPrimNoRen_nota"}) {
      ASSERT_TRUE(r.has(n)) << miembro << "." << n;
      const std::string letra = r.get(n).text();
      EXPECT_TRUE(letra.size() == 1 && letra >= "A" && letra <= "G") << miembro << "." << n << " = " << letra;
    }
  }
}

TEST(CalificacionTest, BetterEnvelopeAndGeneratorLowerTheFigures) {
  const auto base = calificar(viviendaMuestra());
  ArraysTarvo aislada = viviendaMuestra();
  ponerU(aislada, "Fachada", 0.3);
  ponerU(aislada, "Cubierta", 0.25);
  const auto d = calificar(aislada);
  EXPECT_LT(cifra(*d, "ddaBrutaCal"), 0.6 * cifra(*base, "ddaBrutaCal"));
  EXPECT_LT(cifra(*d, "enPrimNoRen"), cifra(*base, "enPrimNoRen"));
  EXPECT_LE(nota(*d, "enPrimNoRen_nota"), nota(*base, "enPrimNoRen_nota"));

  ArraysTarvo condensacion = viviendaMuestra();
  const Value caldera = condensacion.datosInstalaciones.list()[4].list()[0];
  caldera.list()[2] = Value::makeList({104.0, 104.0, Value::bytes("")});
  const auto c = calificar(condensacion);
  EXPECT_DOUBLE_EQ(cifra(*c, "ddaBrutaCal"), cifra(*base, "ddaBrutaCal"));
  EXPECT_LT(cifra(*c, "enFinalCal"), cifra(*base, "enFinalCal"));
}

TEST(CalificacionTest, AnUnrateableBuildingSaysWhyAndHasNoFigures) {
  ArraysTarvo a = viviendaMuestra();
  a.datosGen.list()[4] = Value::bytes("Z9");
  a.datosGen.list()[6] = Value::bytes("");
  a.datosEnvolvente.list()[0].list()[1].list()[2] = Value::bytes("mucho");
  auto d = calificar(a);
  EXPECT_FALSE(d->get("casoValido").asBool());
  const std::string mensaje = d->get("mensajeError").text();
  for (const char* parte : {"La zona climática HE1 («Z9») no es válida.", "Falta la superficie útil del edificio.",
                            "El cerramiento 2 («Fachada Sur») no tiene una superficie válida."})
    EXPECT_NE(mensaje.find(parte), std::string::npos) << parte << "\n" << mensaje;
  // The same figures as a rated building's, every one null.
  const auto valido = calificar(viviendaMuestra());
  for (const char* miembro : {"datosResultados", "datosResultadosEdifRef"}) {
    const core::HostObject& nulos = d->get(miembro).object();
    for (const auto& [nombre, valor] : valido->get(miembro).object().attributes()) {
      if (nombre == "diccNombresCombustibles") continue;
      ASSERT_TRUE(nulos.has(nombre)) << miembro << "." << nombre;
      EXPECT_TRUE(nulos.get(nombre).isNull()) << miembro << "." << nombre;
    }
    EXPECT_EQ(nulos.attributes().size(), valido->get(miembro).object().attributes().size()) << miembro;
  }
  EXPECT_TRUE(
      dynamic_cast<const DatosResultados&>(resultados(*d)).calculoConsumoEnFinalSegunCombustible().dict().empty());
}

TEST(CalificacionTest, TheBuildingKeepsItsValuesAndNeedsAScaleToBeRated) {
  const ArraysTarvo a = viviendaMuestra();
  ArgumentosEdificio argumentos = argumentosDe(a);
  const auto d = datosEdificio(argumentos);
  EXPECT_EQ(d->className(), "datosEdificio");
  EXPECT_EQ(d->get("datosGenerales").listPtr(), a.datosGen.listPtr());
  EXPECT_EQ(d->get("subgrupos").listPtr(), a.datosEnvolvente.list()[3].listPtr());
  EXPECT_EQ(d->get("programa"), Value::bytes("Residencial"));
  argumentos.escala = Value();
  try {
    datosEdificio(argumentos)->calificacion();
    ADD_FAILURE() << "no error";
  } catch (const core::InternalError& e) {
    EXPECT_STREQ(e.what(), "the building has no rating scale to rate it on");
  }
}

TEST(CalificacionTest, ATertiaryBuildingWithoutLightingIsNotValid) {
  ArraysTarvo a = viviendaMuestra();
  a.datosGen.list()[1] = Value::bytes("Intensidad Media - 12h");
  a.datosGen.list()[20] = Value::bytes("Oficinas");
  // the house's own lighting taken out
  a.datosInstalaciones.list()[7] = Value::makeList();
  ArgumentosEdificio argumentos = argumentosDe(a);
  argumentos.programa = Value::bytes(core::encodeCp1252("PequeñoTerciario"));
  argumentos.escala = Value(escalaTerciario());
  auto d = datosEdificioTerciario(argumentos);
  d->calificacion();
  EXPECT_FALSE(d->get("casoValido").asBool());
  EXPECT_EQ(d->get("mensajeAviso"), Value("Falta definir la instalación de iluminación del edificio."));
  EXPECT_GT(cifra(*d, "ddaBrutaCal"), 0.0);
}

// --- Fans, pumps, cooling towers and primary air of a tertiary building ---

std::shared_ptr<DatosEdificio> calificarTerciario(const ArraysTarvo& a) {
  ArgumentosEdificio argumentos = argumentosDe(a);
  argumentos.programa = Value::bytes("GranTerciario");
  argumentos.escala = Value(escalaTerciario());
  auto edificio = datosEdificioTerciario(argumentos);
  edificio->calificacion();
  return edificio;
}

core::List& grupo(ArraysTarvo& a, std::size_t g) { return a.datosInstalaciones.list()[g].list(); }

// The tertiary sample: 400 m², 12 hours a day five days a week (3120 h a year).
constexpr double kArea = 400.0;
// Its fans (1850 + 3450 + 1129.2 + 315.9 kWh), pumps (920 + 1460 + 900.4 + 693.5 kWh) and cooling
// towers (2100 + 3600 + 2075.6 + 1575.8 kWh), a year.
constexpr double kVentiladores = 6745.1, kBombas = 3973.9, kTorres = 9351.4;
// Its primary air, 2400 m³/h with heat recovery: 1500 + 300 W per m³/s over 3120 h.
constexpr double kAirePrimario = 2400.0 * 1800.0 / 3600.0 * 3120.0 / 1000.0;  // 3744 kWh
// Electricity, 2016 official factors: non-renewable primary energy and emissions per kWh.
constexpr double kFpNoRen = 1.954, kCo2 = 0.331;

TEST(CalificacionEquiposTest, TheTertiarySampleCountsItsEquipmentAsElectricity) {
  const auto d = calificarTerciario(terciarioMuestra());
  ASSERT_TRUE(d->get("casoValido").asBool()) << d->get("mensajeError") << d->get("mensajeAviso");
  struct Servicio {
    const char* nombre;
    double kWh;
  };
  for (const Servicio& s : {Servicio{"Ventiladores", kVentiladores + kAirePrimario}, Servicio{"Bombas", kBombas},
                            Servicio{"TorresRef", kTorres}}) {
    const std::string n = s.nombre;
    EXPECT_NEAR(cifra(*d, ("enFinal" + n).c_str()), s.kWh / kArea, 1e-9) << n;
    EXPECT_NEAR(cifra(*d, ("enFinal" + n + "_Electricidad").c_str()), s.kWh / kArea, 1e-9) << n;
    EXPECT_NEAR(cifra(*d, ("enFinal" + n + "_GasNatural").c_str()), 0.0, 1e-12) << n;
    EXPECT_NEAR(cifra(*d, ("enPrimNoRen" + n).c_str()), s.kWh / kArea * kFpNoRen, 1e-9) << n;
    EXPECT_NEAR(cifra(*d, ("emisiones" + n).c_str()), s.kWh / kArea * kCo2, 1e-9) << n;
    // The reference building has none of them.
    EXPECT_EQ(d->get("datosResultadosEdifRef").object().get("enFinal" + n).asReal(), 0.0) << n;
  }
}

struct CasoEquipos {
  const char* que;
  std::function<void(ArraysTarvo&)> cambio;
  const char* figura;  // the final energy of the service that changes
  double kWh;          // by how much, a year
  bool cambiaDemanda;  // primary air's heat recovery changes the heating demand
};
void PrintTo(const CasoEquipos& c, std::ostream* os) { *os << c.que; }

class CalificacionEquipos : public ::testing::TestWithParam<CasoEquipos> {};

TEST_P(CalificacionEquipos, MoveTheFiguresTheirWay) {
  const CasoEquipos& c = GetParam();
  const auto base = calificarTerciario(terciarioMuestra());
  ArraysTarvo a = terciarioMuestra();
  c.cambio(a);
  const auto d = calificarTerciario(a);
  ASSERT_TRUE(d->get("casoValido").asBool()) << d->get("mensajeError");
  const auto delta = [&](const char* n) { return cifra(*d, n) - cifra(*base, n); };
  const double kWh = c.kWh / kArea;
  EXPECT_NEAR(delta(c.figura), kWh, 1e-9);
  if (c.cambiaDemanda) {
    // Less heat recovered: more heating demand, more gas.
    EXPECT_GT(delta("ddaBrutaCal"), 0.0);
    EXPECT_GT(delta("enFinalCal"), 0.0);
  } else {
    EXPECT_EQ(delta("ddaBrutaCal"), 0.0);
    EXPECT_NEAR(delta("enFinal"), kWh, 1e-9);
    EXPECT_NEAR(delta("enPrimNoRen"), kWh * kFpNoRen, 1e-9);
    EXPECT_NEAR(delta("emisiones"), kWh * kCo2, 1e-9);
  }
  // The reference building, and so the class limits, stay.
  const core::HostObject& ref = d->get("datosResultadosEdifRef").object();
  const core::HostObject& refBase = base->get("datosResultadosEdifRef").object();
  for (const char* n : {"enPrimNoRen", "emisiones", "enPrimNoRen_limiteAB"}) EXPECT_EQ(ref.get(n), refBase.get(n)) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Terciario, CalificacionEquipos,
    ::testing::Values(
        CasoEquipos{"no fans", [](ArraysTarvo& a) { grupo(a, 9).clear(); }, "enFinalVentiladores", -kVentiladores,
                    false},
        CasoEquipos{"no pumps", [](ArraysTarvo& a) { grupo(a, 10).clear(); }, "enFinalBombas", -kBombas, false},
        CasoEquipos{"no cooling towers", [](ArraysTarvo& a) { grupo(a, 11).clear(); }, "enFinalTorresRef", -kTorres,
                    false},
        CasoEquipos{"a pump more, its consumption a number",
                    [](ArraysTarvo& a) {
                      Value otra = core::deepCopy(grupo(a, 10)[0]);
                      otra.list()[2] = 1000.0;
                      grupo(a, 10).push_back(otra);
                    },
                    "enFinalBombas", 1000.0, false},
        CasoEquipos{"a known fan's consumption doubled",
                    [](ArraysTarvo& a) { grupo(a, 9)[0].list()[2] = Value("3700.0"); }, "enFinalVentiladores", 1850.0,
                    false},
        // 1500 W per m³/s of 2400 m³/h over 3120 h: 3120 kWh; half the air now goes unrecovered
        CasoEquipos{"a second primary-air unit without heat recovery",
                    [](ArraysTarvo& a) {
                      grupo(a, 8).push_back(
                          Value::makeList({Value::bytes("Climatizadora 2"), Value("ventilacion"), Value("2400.0"),
                                           false, std::int64_t{0}, Value::bytes("Edificio Objeto")}));
                    },
                    "enFinalVentiladores", 3120.0, true},
        CasoEquipos{"no primary air", [](ArraysTarvo& a) { grupo(a, 8).clear(); }, "enFinalVentiladores",
                    -kAirePrimario, true},
        // the recovery's 300 W per m³/s of 2400 m³/h over 3120 h: 624 kWh
        CasoEquipos{"primary air without heat recovery",
                    [](ArraysTarvo& a) {
                      grupo(a, 8)[0].list()[3] = false;
                      grupo(a, 8)[0].list()[4] = std::int64_t{0};
                    },
                    "enFinalVentiladores", -624.0, true},
        CasoEquipos{"primary air recovering less", [](ArraysTarvo& a) { grupo(a, 8)[0].list()[4] = Value("30.0"); },
                    "enFinalVentiladores", 0.0, true}));

struct CasoFilaMala {
  const char* que;
  std::function<void(ArraysTarvo&)> cambio;
  const char* problema;
};
void PrintTo(const CasoFilaMala& c, std::ostream* os) { *os << c.que; }

class CalificacionEquiposMalos : public ::testing::TestWithParam<CasoFilaMala> {};

// A row the rating cannot count makes the building unrateable, never a silent zero.
TEST_P(CalificacionEquiposMalos, MakeTheBuildingUnrateable) {
  ArraysTarvo a = terciarioMuestra();
  GetParam().cambio(a);
  const auto d = calificarTerciario(a);
  EXPECT_FALSE(d->get("casoValido").asBool());
  const std::string mensaje = d->get("mensajeError").text();
  EXPECT_NE(mensaje.find(std::string("\n- ") + GetParam().problema), std::string::npos) << mensaje;
  EXPECT_TRUE(d->get("datosResultados").object().get("enFinalVentiladores").isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Terciario, CalificacionEquiposMalos,
    ::testing::Values(
        CasoFilaMala{"unset consumption", [](ArraysTarvo& a) { grupo(a, 9)[0].list()[2] = Value("None"); },
                     "El ventilador «Ventilador de retorno» no tiene un consumo anual válido."},
        CasoFilaMala{"negative consumption", [](ArraysTarvo& a) { grupo(a, 10)[1].list()[2] = Value("-5.0"); },
                     "La bomba «Bomba de ACS» no tiene un consumo anual válido."},
        CasoFilaMala{"empty consumption", [](ArraysTarvo& a) { grupo(a, 11)[0].list()[2] = Value::bytes(""); },
                     "La torre de refrigeración «Torre 1» no tiene un consumo anual válido."},
        CasoFilaMala{"infinite consumption", [](ArraysTarvo& a) { grupo(a, 9)[1].list()[2] = Value("inf"); },
                     "El ventilador «Ventilador de impulsión» no tiene un consumo anual válido."},
        CasoFilaMala{"no flow", [](ArraysTarvo& a) { grupo(a, 8)[0].list()[2] = Value("None"); },
                     "El aire primario «Climatizadora de aire primario» no tiene un caudal válido."},
        CasoFilaMala{"recovery over 100 %", [](ArraysTarvo& a) { grupo(a, 8)[0].list()[4] = Value("120.0"); },
                     "El dato «Rendimiento estacional del recuperador (%)» del aire primario «Climatizadora de aire "
                     "primario» es «120.0» y debe ser un número mayor o igual que 0 y no mayor que 100."},
        CasoFilaMala{"no recovery efficiency", [](ArraysTarvo& a) { grupo(a, 8)[0].list()[4] = Value(""); },
                     "El aire primario «Climatizadora de aire primario» no tiene un rendimiento del recuperador "
                     "válido."}));

// --- The generators' efficiencies and tanks ---

// The generator row of the sample house named `nombre`, of any of the six generator groups.
Value& generador(ArraysTarvo& a, const char* nombre) {
  for (std::size_t g = 0; g < 6; ++g)
    for (Value& fila : grupo(a, g))
      if (fila.list()[0].bytesData() == core::encodeCp1252(nombre)) return fila;
  throw std::logic_error(std::string("the sample house has no generator ") + nombre);
}
Value& rendimiento(ArraysTarvo& a, const char* nombre, std::size_t servicio) {
  return generador(a, nombre).list()[2].list()[servicio];
}
Value& deposito(ArraysTarvo& a, const char* nombre, std::size_t posicion) {
  return generador(a, nombre).list()[8].list()[posicion];
}

class CalificacionGeneradoresMalos : public ::testing::TestWithParam<CasoFilaMala> {};

// An efficiency or a tank datum out of its range makes the building unrateable with a message
// naming the generator and the datum: never a rating moved by it, never a default in its place.
TEST_P(CalificacionGeneradoresMalos, MakeTheBuildingUnrateable) {
  ArraysTarvo a = viviendaMuestra();
  GetParam().cambio(a);
  const auto d = calificar(a);
  EXPECT_FALSE(d->get("casoValido").asBool());
  const std::string mensaje = d->get("mensajeError").text();
  EXPECT_EQ(mensaje, std::string("El edificio no se puede calificar:\n- ") + GetParam().problema);
  for (const char* miembro : {"datosResultados", "datosResultadosEdifRef"})
    EXPECT_TRUE(d->get(miembro).object().get("enPrimNoRen").isNull()) << miembro;
}

INSTANTIATE_TEST_SUITE_P(
    Vivienda, CalificacionGeneradoresMalos,
    ::testing::Values(
        CasoFilaMala{"huge efficiency", [](ArraysTarvo& a) { rendimiento(a, "Caldera de apoyo", 1) = 1e308; },
                     "El dato «Rendimiento estacional de calefacción (%)» del generador «Caldera de apoyo» es "
                     "1e+308 y debe ser un número mayor que 0 y no mayor que 1000."},
        CasoFilaMala{"NaN efficiency", [](ArraysTarvo& a) { rendimiento(a, "Caldera de apoyo", 1) = std::nan(""); },
                     "El dato «Rendimiento estacional de calefacción (%)» del generador «Caldera de apoyo» es "
                     "nan y debe ser un número mayor que 0 y no mayor que 1000."},
        CasoFilaMala{"NaN efficiency as text",
                     [](ArraysTarvo& a) { rendimiento(a, "Bomba de calor estudio", 2) = Value::bytes("nan"); },
                     "El dato «Rendimiento estacional de refrigeración (%)» del generador «Bomba de calor estudio» "
                     "es «nan» y debe ser un número mayor que 0 y no mayor que 1000."},
        CasoFilaMala{"zero efficiency", [](ArraysTarvo& a) { rendimiento(a, "Bomba de calor salón", 2) = 0.0; },
                     "El dato «Rendimiento estacional de refrigeración (%)» del generador «Bomba de calor salón» es "
                     "0.0 y debe ser un número mayor que 0 y no mayor que 1000."},
        CasoFilaMala{"negative efficiency",
                     [](ArraysTarvo& a) { rendimiento(a, "Caldera de gas natural", 0) = Value::bytes("-85.0"); },
                     "El dato «Rendimiento estacional de ACS (%)» del generador «Caldera de gas natural» es «-85.0» "
                     "y debe ser un número mayor que 0 y no mayor que 1000."},
        // a seasonal performance factor of 10.5: no heat pump reaches it
        CasoFilaMala{"efficiency just past the bound",
                     [](ArraysTarvo& a) { rendimiento(a, "Bomba de calor de ACS", 0) = Value::bytes("1050.0"); },
                     "El dato «Rendimiento estacional de ACS (%)» del generador «Bomba de calor de ACS» es "
                     "«1050.0» y debe ser un número mayor que 0 y no mayor que 1000."},
        CasoFilaMala{"efficiency not a number",
                     [](ArraysTarvo& a) { rendimiento(a, "Caldera de apoyo", 1) = Value::bytes("alto"); },
                     "El dato «Rendimiento estacional de calefacción (%)» del generador «Caldera de apoyo» es "
                     "«alto» y debe ser un número mayor que 0 y no mayor que 1000."},
        CasoFilaMala{"negative tank temperature",
                     [](ArraysTarvo& a) { deposito(a, "Termo eléctrico", 2) = Value::bytes("-62.0"); },
                     "El dato «Temperatura alta de acumulación (ºC)» del depósito del generador «Termo eléctrico» es "
                     "«-62.0» y debe ser un número mayor que 0 y no mayor que 100."},
        CasoFilaMala{"tank above boiling",
                     [](ArraysTarvo& a) { deposito(a, "Caldera de gas natural", 3) = Value::bytes("160.0"); },
                     "El dato «Temperatura baja de acumulación (ºC)» del depósito del generador «Caldera de gas "
                     "natural» es «160.0» y debe ser un número mayor que 0 y no mayor que 100."},
        CasoFilaMala{"negative UA", [](ArraysTarvo& a) { deposito(a, "Termo eléctrico", 4) = Value::bytes("-1.5"); },
                     "El dato «UA del depósito (W/K)» del depósito del generador «Termo eléctrico» es «-1.5» y debe "
                     "ser un número mayor o igual que 0."},
        CasoFilaMala{"infinite UA", [](ArraysTarvo& a) { deposito(a, "Bomba de calor de ACS", 4) = Value("inf"); },
                     "El dato «UA del depósito (W/K)» del depósito del generador «Bomba de calor de ACS» es «inf» y "
                     "debe ser un número mayor o igual que 0."}));

// Two bad rows: each is named, the rating stops at neither.
TEST(CalificacionGeneradoresTest, EveryBadRowIsNamed) {
  ArraysTarvo a = viviendaMuestra();
  rendimiento(a, "Caldera de apoyo", 1) = 1e308;
  deposito(a, "Termo eléctrico", 4) = Value::bytes("-1.5");
  const std::string mensaje = calificar(a)->get("mensajeError").text();
  for (const char* parte : {"\n- El dato «Rendimiento estacional de calefacción (%)» del generador «Caldera de apoyo»",
                            "\n- El dato «UA del depósito (W/K)» del depósito del generador «Termo eléctrico»"})
    EXPECT_NE(mensaje.find(parte), std::string::npos) << parte << "\n" << mensaje;
}

// A row that gives no efficiency for a service it covers is rated with its type's usual one (a
// standard boiler's 85 %), and a tank without a datum loses nothing; the bounds themselves are taken.
TEST(CalificacionGeneradoresTest, AbsentValuesTakeTheirDefaultsAndTheBoundsAreTaken) {
  ArraysTarvo habitual = viviendaMuestra();
  rendimiento(habitual, "Caldera de apoyo", 1) = Value::bytes("85.0");
  const auto conHabitual = calificar(habitual);
  ASSERT_TRUE(conHabitual->get("casoValido").asBool()) << conHabitual->get("mensajeError");
  for (const Value& ausente : {Value(), Value::bytes(""), Value::bytes("None")}) {
    SCOPED_TRACE(core::toRepr(ausente));
    ArraysTarvo a = viviendaMuestra();
    rendimiento(a, "Caldera de apoyo", 1) = ausente;
    const auto d = calificar(a);
    ASSERT_TRUE(d->get("casoValido").asBool()) << d->get("mensajeError");
    EXPECT_EQ(cifra(*d, "enFinalCal"), cifra(*conHabitual, "enFinalCal"));
  }

  const auto base = calificar(viviendaMuestra());
  ArraysTarvo sinPerdidas = viviendaMuestra();
  deposito(sinPerdidas, "Termo eléctrico", 4) = Value::bytes("0.0");
  const auto conUACero = calificar(sinPerdidas);
  ASSERT_TRUE(conUACero->get("casoValido").asBool()) << conUACero->get("mensajeError");
  EXPECT_LT(cifra(*conUACero, "enFinalACS"), cifra(*base, "enFinalACS"));
  ArraysTarvo sinUA = viviendaMuestra();
  deposito(sinUA, "Termo eléctrico", 4) = Value::bytes("");
  EXPECT_EQ(cifra(*calificar(sinUA), "enFinalACS"), cifra(*conUACero, "enFinalACS"));

  ArraysTarvo limites = viviendaMuestra();
  rendimiento(limites, "Bomba de calor salón", 2) = 1000.0;
  deposito(limites, "Termo eléctrico", 2) = Value::bytes("100.0");
  const auto d = calificar(limites);
  ASSERT_TRUE(d->get("casoValido").asBool()) << d->get("mensajeError");
  EXPECT_LT(cifra(*d, "enFinalRef"), cifra(*base, "enFinalRef"));
  EXPECT_GT(cifra(*d, "enFinalACS"), cifra(*base, "enFinalACS"));
}

// Dwellings are rated without auxiliary equipment: the same rows change nothing, even unreadable.
TEST(CalificacionEquiposTest, ADwellingIgnoresEquipmentRows) {
  const auto base = calificar(viviendaMuestra());
  ArraysTarvo a = viviendaMuestra();
  const ArraysTarvo terciario = terciarioMuestra();
  for (std::size_t g = 8; g <= 11; ++g) a.datosInstalaciones.list()[g] = terciario.datosInstalaciones.list()[g];
  grupo(a, 9)[0].list()[2] = Value("None");
  const auto d = calificar(a);
  ASSERT_TRUE(d->get("casoValido").asBool()) << d->get("mensajeError");
  for (const char* miembro : {"datosResultados", "datosResultadosEdifRef"})
    for (const auto& [nombre, valor] : base->get(miembro).object().attributes())
      EXPECT_EQ(d->get(miembro).object().get(nombre), valor) << miembro << "." << nombre;
}

// --- The monthly balance on the reference climates ---

Value texto(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

// A one-zone box cut from the sample house, 150 m²: its four facades, flat roof and slab, one south
// and one north window, no thermal bridges; in the HE1 zone and province given.
ArraysTarvo caja(const char* zona = "D3", const char* provincia = "Madrid") {
  ArraysTarvo a = viviendaMuestra();
  core::List opacos, huecos;
  for (const Value& fila : a.datosEnvolvente.list()[0].list())
    for (const char* n : {"Fachada Norte", "Fachada Sur", "Fachada Este", "Fachada Oeste", "Cubierta plana", "Solera"})
      if (fila.list()[0].bytesData() == n) opacos.push_back(fila);
  for (const Value& h : a.datosEnvolvente.list()[1].list())
    for (const char* n : {"Ventana Sur 1", "Ventana Norte"})
      if (h.object().get("descripcion").bytesData() == n) huecos.push_back(h);
  a.datosEnvolvente.list()[0] = Value::makeList(std::move(opacos));
  a.datosEnvolvente.list()[1] = Value::makeList(std::move(huecos));
  a.datosEnvolvente.list()[2] = Value::makeList();
  a.datosGen.list()[2] = texto(provincia);
  a.datosGen.list()[4] = texto(zona);
  return a;
}

// The box's heating and cooling demands, kWh/m²·year.
struct Demandas {
  double calefaccion;
  double refrigeracion;
};
Demandas demandas(const ArraysTarvo& a) {
  const auto d = calificar(a);
  EXPECT_TRUE(d->get("casoValido").asBool()) << d->get("mensajeError");
  return {cifra(*d, "ddaBrutaCal"), cifra(*d, "ddaBrutaRef")};
}

Value& hueco(ArraysTarvo& a, const char* nombre) {
  for (Value& h : a.datosEnvolvente.list()[1].list())
    if (h.object().get("descripcion").bytesData() == nombre) return h;
  throw std::logic_error(std::string("the box has no opening ") + nombre);
}

TEST(CalificacionClimaTest, AColderWinterGivesMoreHeating) {
  // Zones by their winter letter, mildest first, each on the mainland's climate but alpha3, which
  // only the islands have.
  double anterior = -1.0;
  for (const char* zona : {"alpha3", "A3", "B3", "C3", "D3", "E1"}) {
    const Demandas d = demandas(caja(zona));
    EXPECT_GT(d.calefaccion, anterior) << zona;
    anterior = d.calefaccion;
  }
}

TEST(CalificacionClimaTest, AWarmerSummerGivesMoreCooling) {
  // The same winter letter: the summer digit alone changes.
  double anterior = -1.0;
  for (const char* zona : {"C1", "C2", "C3", "C4"}) {
    const Demandas d = demandas(caja(zona));
    EXPECT_GT(d.refrigeracion, anterior) << zona;
    anterior = d.refrigeracion;
  }
  EXPECT_GT(anterior, 0.0);
}

TEST(CalificacionClimaTest, LessInsulationGivesMoreHeating) {
  for (const char* tipo : {"Fachada", "Cubierta"}) {
    double anterior = -1.0;
    // W/m²K, from well insulated to none
    for (double U : {0.25, 0.6, 1.35, 2.5}) {
      ArraysTarvo a = caja();
      ponerU(a, tipo, U);
      const Demandas d = demandas(a);
      EXPECT_GT(d.calefaccion, anterior) << tipo << " U = " << U;
      anterior = d.calefaccion;
    }
  }
}

// Glass gains the winter sun facing south and loses more than the wall it replaces: a larger south
// window lowers the heating demand, the same window facing north raises it.
TEST(CalificacionClimaTest, MoreGlazingToTheSouthGivesLessHeating) {
  for (const char* zona : {"C3", "D3", "E1"}) {
    SCOPED_TRACE(zona);
    const Demandas base = demandas(caja(zona));
    ArraysTarvo sur = caja(zona);
    hueco(sur, "Ventana Sur 1").object().set("superficie", texto("9.00"));
    EXPECT_LT(demandas(sur).calefaccion, base.calefaccion);

    ArraysTarvo norte = caja(zona);
    hueco(norte, "Ventana Norte").object().set("superficie", texto("9.00"));
    EXPECT_GT(demandas(norte).calefaccion, base.calefaccion);
  }
}

TEST(CalificacionClimaTest, ACanaryProvinceReadsTheIslandsClimate) {
  // The islands' D3 shares the mainland's monthly temperatures but not its sun.
  const Demandas peninsula = demandas(caja("D3", "Madrid"));
  const Demandas palmas = demandas(caja("D3", "Las Palmas"));
  const Demandas tenerife = demandas(caja("D3", "Santa Cruz de Tenerife"));
  EXPECT_NE(palmas.calefaccion, peninsula.calefaccion);
  EXPECT_EQ(palmas.calefaccion, tenerife.calefaccion);
  EXPECT_EQ(palmas.refrigeracion, tenerife.refrigeracion);
  // A zone only the islands have is theirs wherever the project says it is.
  const Demandas alpha = demandas(caja("alpha3", "Madrid"));
  EXPECT_EQ(alpha.calefaccion, demandas(caja("alpha3", "Las Palmas")).calefaccion);
  EXPECT_LT(alpha.calefaccion, palmas.calefaccion);
}

TEST(CalificacionClimaTest, AZoneWithoutAReferenceClimateIsNotRated) {
  // Well-formed zones that no reference climate covers: the building is not rated on another's.
  for (const char* zona : {"D4", "E3"}) {
    const auto d = calificar(caja(zona));
    EXPECT_FALSE(d->get("casoValido").asBool()) << zona;
    const std::string mensaje = d->get("mensajeError").text();
    const std::string problema = std::string("\n- No hay clima de referencia para la zona climática «") + zona + "».";
    EXPECT_NE(mensaje.find(problema), std::string::npos) << mensaje;
    EXPECT_TRUE(resultados(*d).get("ddaBrutaCal").isNull()) << zona;
  }
}

// --- The openings taken off their elements' areas ---

Value& opaco(ArraysTarvo& a, const char* nombre) {
  for (Value& fila : a.datosEnvolvente.list()[0].list())
    if (fila.list()[0].bytesData() == nombre) return fila;
  throw std::logic_error(std::string("the box has no element ") + nombre);
}

void ponerHueco(ArraysTarvo& a, const char* nombre, const char* cerramiento, const char* superficie) {
  core::HostObject& h = hueco(a, nombre).object();
  h.set("cerramientoAsociado", texto(cerramiento));
  h.set("superficie", texto(superficie));
}

struct CasoNetas {
  const char* nombre;
  std::function<void(ArraysTarvo&)> cambio;
  // The box's elements in their order: north, south, east, west facades, roof, slab (m²).
  std::vector<double> netas;
  // The problem the rating names, or none.
  const char* problema;
};

TEST(CalificacionSuperficiesTest, EachElementLosesTheOpeningsOnItByName) {
  const CasoNetas casos[] = {
      {"one opening on each of two elements",
       [](ArraysTarvo& a) {
         ponerHueco(a, "Ventana Sur 1", "Fachada Sur", "2.5");
         ponerHueco(a, "Ventana Norte", "Fachada Norte", "1.5");
       },
       {54.0 - 1.5, 54.0 - 2.5, 40.5, 40.5, 75.0, 75.0},
       nullptr},
      // Two elements of one name: each loses every opening that names it.
      {"two elements of one name",
       [](ArraysTarvo& a) {
         opaco(a, "Fachada Este").list()[0] = texto("Fachada Sur");
         ponerHueco(a, "Ventana Sur 1", "Fachada Sur", "2.5");
         ponerHueco(a, "Ventana Norte", "Fachada Norte", "1.5");
       },
       {54.0 - 1.5, 54.0 - 2.5, 40.5 - 2.5, 40.5, 75.0, 75.0},
       nullptr},
      {"openings larger than the smaller of two elements of one name",
       [](ArraysTarvo& a) {
         opaco(a, "Fachada Este").list()[0] = texto("Fachada Sur");
         ponerHueco(a, "Ventana Sur 1", "Fachada Sur", "45");
       },
       {54.0 - 1.2, 54.0 - 45.0, 0.0, 40.5, 75.0, 75.0},
       "\n- Los huecos de «Fachada Sur» miden más que el propio cerramiento."},
      // Taken off one at a time in the openings' order, not as their sum: the net area keeps the
      // last digit it has always had (0.2 then 0.1 off 54 is not 0.3 off it).
      {"two openings on one element",
       [](ArraysTarvo& a) {
         ponerHueco(a, "Ventana Sur 1", "Fachada Sur", "0.2");
         ponerHueco(a, "Ventana Norte", "Fachada Sur", "0.1");
       },
       {54.0, 54.0 - 0.2 - 0.1, 40.5, 40.5, 75.0, 75.0},
       nullptr},
      // An opening whose element is missing, or which names none, is rated as glass and takes off
      // nothing, not even from an element without a name.
      {"an opening on an element the building lacks",
       [](ArraysTarvo& a) { ponerHueco(a, "Ventana Norte", "Fachada desaparecida", "1.5"); },
       {54.0, 54.0 - 1.8, 40.5, 40.5, 75.0, 75.0},
       nullptr},
      {"an opening naming no element beside an element without a name",
       [](ArraysTarvo& a) {
         opaco(a, "Solera").list()[0] = texto("");
         ponerHueco(a, "Ventana Norte", "", "1.5");
       },
       {54.0, 54.0 - 1.8, 40.5, 40.5, 75.0, 75.0},
       nullptr},
  };
  for (const CasoNetas& c : casos) {
    SCOPED_TRACE(c.nombre);
    ArraysTarvo a = caja();
    c.cambio(a);
    const auto d = calificar(a);
    const core::List& cerramientos = d->get("datosIniciales").object().get("listadoCerramientos").list();
    ASSERT_EQ(cerramientos.size(), c.netas.size());
    for (std::size_t i = 0; i < c.netas.size(); ++i)
      EXPECT_EQ(cerramientos[i].object().get("superficieNeta").asReal(), c.netas[i]) << "element " << i;
    const std::string mensaje = d->get("mensajeError").text();
    if (c.problema) {
      EXPECT_FALSE(d->get("casoValido").asBool());
      EXPECT_NE(mensaje.find(c.problema), std::string::npos) << mensaje;
    } else {
      EXPECT_TRUE(d->get("casoValido").asBool()) << mensaje;
      // Every opening is rated as glass, whether or not its element was found.
      EXPECT_EQ(d->get("datosIniciales").object().get("listadoHuecos").list().size(), 2u);
    }
  }
}

}  // namespace
}  // namespace tarvo::standin
