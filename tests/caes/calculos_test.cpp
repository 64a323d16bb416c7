// The savings sheets' inputs, data and justifications against figures worked out by hand from small
// projects: the envelope, heat-pump, deep-renovation, solar-thermal, lighting and window sheets.
#include "caes/calculos.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "caes/actuacion.hpp"
#include "caes/fichas.hpp"
#include "conjuntos/conjunto_calificado.hpp"
#include "conjuntos/justificacion_fixture.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"

namespace modeltest {
namespace {

using caes::Actuacion;
using caes::Ficha;
using model::ConjuntoMedidaMejora;
using model::Proyecto;
using ::testing::ElementsAre;
using ::testing::EndsWith;
namespace calculos = caes::calculos;

const std::string kPartida = std::string(caes::kSituacionDePartida);
const std::string kTras = std::string(caes::kTrasLaActuacion);

std::vector<std::string> claves(const Value& d) {
  std::vector<std::string> out;
  for (const auto& [k, v] : d.dict()) out.push_back(k.text());
  return out;
}

// A base project and its set with an action; the improved project is made by hand, as the set's
// conversion leaves it, and noted as built from the set's group as it stands.
class CalculosTest : public ConjuntoJustificacionTest {
 protected:
  static void SetUpTestSuite() {
    ConjuntoJustificacionTest::SetUpTestSuite();
    caes::declareActuacion();
  }
  void SetUp() override {
    ConjuntoJustificacionTest::SetUp();
    actuacion = orm::make<Actuacion>({orm::arg(Actuacion::conjunto, conjunto)});
  }
  // A new sheet of the class, linked to the action, its inputs not yet computed.
  Ficha* ficha(const orm::ClassInfo& cls) {
    auto* f = static_cast<Ficha*>(cls.construct());
    f->set(Ficha::actuacion, actuacion);
    return f;
  }
  Proyecto* mejoradoAlDia() {
    Proyecto* p = proyectoMejorado();
    model::conjuntos::anotaMejorasDelProyectoMejorado(*conjunto);
    return p;
  }
  // The base project rated with `base`, the set's group rated with `mejorados`.
  void califica(const Value& base, const Value& mejorados) {
    if (!base.isNull()) this->base->tarvo().set(model::Tarvo::datosEdificio, edificioCon(base));
    auto grupo = std::make_shared<core::HostObject>("grupoMedidasMejora");
    if (!mejorados.isNull()) grupo->set("datosNuevoEdificio", edificioCon(mejorados));
    conjunto->set(ConjuntoMedidaMejora::conjuntoTarvo, Value(core::ObjectPtr(grupo)));
  }

  Actuacion* actuacion = nullptr;
};

// --- envelope reform: RES010/011, TER010/011 (K) and RES020/021, TER020/021 (mean U) ---
//
// Base project:
//   Fachada norte  40 m², U 0.50, opening V1 10 m² U 1.60 (net 30 m²), bridge PT1 0.25 W/mK × 5 m
//   Fachada sur    20.25 m², U 0.65
//   Cubierta       60 m², U 0.40
//   Medianera      25 m² against another building, U 0: in neither K nor the envelope area, but of
//                  the facade family the insulation measure acts on
// Improved project: both facades at U 0.25, the rest as in the base.
// One insulation measure acts on facades.
class FichaEnvolventeTest : public CalculosTest {
 protected:
  void SetUp() override {
    CalculosTest::SetUp();
    construye(base, 0.5, 0.65);
    construye(mejoradoAlDia(), 0.25, 0.25);
    aislamiento({&model::MedidaMejora::aislaFachada});
  }
  void construye(Proyecto* p, double uNorte, double uSur) {
    model::Cerramiento* norte = cerramiento<model::FachadaExteriorConocida>(p, "Fachada norte", 40.0, uNorte);
    hueco(p, norte, "V1", 10.0, 1.6);
    auto* pt = orm::make<model::PuenteTermico>({orm::arg(model::PuenteTermico::cerramiento, norte)});
    pt->set(model::PuenteTermico::nombre, "PT1");
    pt->set(model::PuenteTermico::transmitanciaTermicaLineal, 0.25);
    pt->set(model::PuenteTermico::longitud, 5.0);
    cerramiento<model::FachadaExteriorConocida>(p, "Fachada sur", 20.25, uSur);
    cerramiento<model::CubiertaExteriorConocida>(p, "Cubierta", 60.0, 0.4);
    cerramiento<model::Medianera>(p, "Medianera", 25.0, std::nullopt);
  }
};

const char* const kMas25[] = {"Ficha_Res010_envolvente_reformaMas25", "Ficha_Res011_envolvente_reformaMas25",
                              "Ficha_Ter010_envolvente_reformaMas25", "Ficha_Ter011_envolvente_reformaMas25"};
const char* const kMenos25[] = {"Ficha_Res020_envolvente_reformaMenos25", "Ficha_Res021_envolvente_reformaMenos25",
                                "Ficha_Ter020_envolvente_reformaMenos25", "Ficha_Ter021_envolvente_reformaMenos25"};

const orm::ClassInfo& clase(std::string_view nombre) { return *orm::findModule(caes::kModulePath)->find(nombre); }

// K = ΣUA / ΣA, ΣA the gross area of the opaque elements against air or ground (40 + 20.25 + 60 =
// 120.25 m²):
//   base:     ΣUA = 0.50·30 + 0.25·5 + 0.65·20.25 + 0.40·60 + 1.60·10
//                 = 15 + 1.25 + 13.1625 + 24 + 16 = 69.4125 -> K = 0.577234… -> 0.577
//   improved: ΣUA = 0.25·30 + 1.25 + 0.25·20.25 + 24 + 16 = 53.8125 -> K = 0.447505… -> 0.448
// The envelope area is the base project's 120.25 m², sent unrounded.
TEST_F(FichaEnvolventeTest, EveryClassOfTheOver25FamilyTakesKBeforeAndAfterAndTheBaseEnvelope) {
  for (const char* nombre : kMas25) {
    SCOPED_TRACE(nombre);
    Ficha* f = ficha(clase(nombre));
    calculos::reformaMas25TrasConversion(*f);
    EXPECT_DOUBLE_EQ(f->at(Ficha::K_casoBase), 0.577);
    EXPECT_DOUBLE_EQ(f->at(Ficha::K_cM), 0.448);
    EXPECT_DOUBLE_EQ(f->at(Ficha::superficieEnvolvente), 120.25);
    // The base justification is the project's own; its last line shows K with two decimals.
    EXPECT_EQ(f->at(Ficha::K_casoBase_justificacion), base->getCTE2020_HE1_K_justificacion());
    EXPECT_THAT(f->at(Ficha::K_casoBase_justificacion),
                EndsWith("K = <b><greek>S</greek>UA / <greek>S</greek>A  = 0.58</b>"));
    // The improved one, a plain line feed, then the renovated elements.
    const Proyecto& mejorado = conjunto->at(ConjuntoMedidaMejora::proyectoMejorado);
    const std::string justificacionMejorada =
        mejorado.getCTE2020_HE1_K_justificacion() + "\n" +
        conjunto->get_listado_elementos_envolvente_rehabilitados_justificacion();
    EXPECT_EQ(f->at(Ficha::K_cM_justificacion), justificacionMejorada);
    EXPECT_THAT(mejorado.getCTE2020_HE1_K_justificacion(),
                EndsWith("K = <b><greek>S</greek>UA / <greek>S</greek>A  = 0.45</b>"));

    const Value d = f->get_dict_datos();
    EXPECT_THAT(claves(d), ElementsAre("codigo", "duracion", "K_casoBase", "K_cM", "superficieEnvolvente",
                                       "justificacion"));
    EXPECT_EQ(d.dict().at("codigo"), Value(f->at(Ficha::codigo)));
    EXPECT_EQ(d.dict().at("duracion"), Value(50.0));
    EXPECT_EQ(d.dict().at("K_casoBase"), Value(0.577));
    EXPECT_EQ(d.dict().at("K_cM"), Value(0.448));
    EXPECT_EQ(d.dict().at("superficieEnvolvente"), Value(120.25));
    EXPECT_EQ(d.dict().at("justificacion"),
              Value(kPartida + base->getCTE2020_HE1_K_justificacion() + kTras + justificacionMejorada));
  }
}

// Mean U over the facades the measure insulates, each element by its net area; the party wall,
// which loses no heat, is not one of them (30 + 20.25 = 50.25 m²):
//   base:     (0.50·30 + 0.65·20.25) / 50.25 = 28.1625 / 50.25 = 0.560447… -> 0.56
//   improved: (0.25·30 + 0.25·20.25) / 50.25 = 12.5625 / 50.25 = 0.25, over 50.25 m²
// The area travels with one decimal: 50.25 is a half held exactly and goes away from zero, 50.3.
TEST_F(FichaEnvolventeTest, EveryClassOfTheUpTo25FamilyTakesTheMeanUOfTheInsulatedElements) {
  for (const char* nombre : kMenos25) {
    SCOPED_TRACE(nombre);
    Ficha* f = ficha(clase(nombre));
    calculos::reformaMenos25TrasConversion(*f);
    EXPECT_DOUBLE_EQ(f->at(Ficha::u_casoBase), 0.56);
    EXPECT_DOUBLE_EQ(f->at(Ficha::u_cM), 0.25);
    EXPECT_DOUBLE_EQ(f->at(Ficha::superficieEnvolvente), 50.25);
    EXPECT_EQ(f->at(Ficha::u_casoBase_justificacion), conjunto->get_UcasoBase_justificacion());
    EXPECT_EQ(f->at(Ficha::u_cM_justificacion), conjunto->get_UcasoMejorado_justificacion());
    EXPECT_THAT(f->at(Ficha::u_casoBase_justificacion),
                EndsWith("<b><greek>S</greek>UA / <greek>S</greek>A  = 0.56</b>"));

    const Value d = f->get_dict_datos();
    EXPECT_THAT(claves(d),
                ElementsAre("codigo", "duracion", "u_casoBase", "u_cM", "superficieEnvolvente", "justificacion"));
    EXPECT_EQ(d.dict().at("codigo"), Value(f->at(Ficha::codigo)));
    EXPECT_EQ(d.dict().at("duracion"), Value(50.0));
    EXPECT_EQ(d.dict().at("u_casoBase"), Value(0.56));
    EXPECT_EQ(d.dict().at("u_cM"), Value(0.25));
    EXPECT_EQ(d.dict().at("superficieEnvolvente"), Value(50.3));
    EXPECT_EQ(d.dict().at("justificacion"),
              Value(kPartida + conjunto->get_UcasoBase_justificacion() + kTras +
                    conjunto->get_UcasoMejorado_justificacion()));
  }
}

// A set left without an improved project: only the base values are stored, and the sheet has
// nothing to send for the improved case.
TEST_F(FichaEnvolventeTest, WithoutAnImprovedProjectOnlyTheBaseIsStored) {
  conjunto->set(ConjuntoMedidaMejora::proyectoMejorado, nullptr);
  Ficha* f = ficha(caes::Ficha_Res010_envolvente_reformaMas25::classInfo());
  calculos::reformaMas25TrasConversion(*f);
  EXPECT_DOUBLE_EQ(f->at(Ficha::K_casoBase), 0.577);
  EXPECT_EQ(f->at(Ficha::K_cM), 0.0);
  EXPECT_EQ(f->at(Ficha::superficieEnvolvente), 0.0);
  EXPECT_FALSE(f->holds(Ficha::K_cM_justificacion));
  EXPECT_THROW(f->get_dict_datos(), core::UserDataError);
}

// Before its calculation an envelope sheet has no justification to send.
TEST_F(FichaEnvolventeTest, DataBeforeTheCalculationIsAUserDataError) {
  for (const char* nombre : {kMas25[0], kMenos25[3]}) {
    SCOPED_TRACE(nombre);
    EXPECT_THROW(ficha(clase(nombre))->get_dict_datos(), core::UserDataError);
  }
}

// The converting sheets rate the set before anything else: a failed rating stores nothing.
class ConversionTest : public ConjuntoTest {
 protected:
  static void SetUpTestSuite() {
    ConjuntoTest::SetUpTestSuite();
    caes::declareActuacion();
  }
};

TEST_F(ConversionTest, TheConvertingSheetsRateTheSetFirst) {
  host.fallo = "la calificación falla";
  auto* a = orm::make<Actuacion>({orm::arg(Actuacion::conjunto, conjunto)});
  const char* const convierten[] = {kMas25[0], kMas25[3], kMenos25[0], kMenos25[3],
                                    "Ficha_Res030_instalacion_solarTermica",
                                    "Ficha_Res070_envolvente_renovacionHuecos",
                                    "Ficha_Ter061_envolvente_renovacionHuecos"};
  for (const char* nombre : convierten) {
    SCOPED_TRACE(nombre);
    auto* f = static_cast<Ficha*>(clase(nombre).construct());
    f->set(Ficha::actuacion, a);
    const std::size_t antes = host.calificados.size();
    const std::string sinCalcular = f->serializarInstanciaJson();
    EXPECT_THROW(f->get_parametros_calculo(), core::InternalError);
    EXPECT_EQ(host.calificados.size(), antes + 1);
    EXPECT_EQ(f->serializarInstanciaJson(), sinCalcular);
  }
  EXPECT_EQ(caes::Ficha_Res070_Hueco::classInfo().objects().all()->size(), 0u);
}

// --- heat pump: RES060, TER100 ---
//
// Base project, 150 m²: a boiler for hot water and heating.
// Improved project, 150 m²:
//   "Bomba 1"     known heat pump, hot water and heating, 90 m² each, efficiencies 250 % and 320 %
//   "Bomba 2"     known heat pump, heating only, 60 m², efficiency 400 %
//   "Caldera"     a new boiler for hot water: found, not a heat pump, not counted
//   "Bomba 1"     a second one of that name and type that serves no hot water, listed before the
//                 first: the hot-water lookup passes it by
// Results of the set: ddaNetaCal 45.678, ddaNetaACS 12.34 (per m²).
struct Generador {
  model::Model* (*crea)();
  const char* nombre;
  const char* combustible;
  const char* tipo;
  bool acs, cal;
  double supACS, supCal, rendACS, rendCal;
};
template <class T>
model::Model* crea() {
  return orm::make<T>();
}
void anade(Proyecto* p, const Generador& g) {
  using model::EquipoGeneracion;
  model::Model* r = g.crea();
  r->set(model::Instalacion::nombre, g.nombre);
  r->set(model::Instalacion::combustible, g.combustible);
  r->set(model::Instalacion::tipo, g.tipo);
  r->set(EquipoGeneracion::servicioACS, g.acs);
  r->set(EquipoGeneracion::servicioCal, g.cal);
  r->set(EquipoGeneracion::supACS, g.supACS);
  r->set(EquipoGeneracion::supCal, g.supCal);
  r->set(EquipoGeneracion::rendACSConocido, g.rendACS);
  r->set(EquipoGeneracion::rendCalConocido, g.rendCal);
  r->set(model::Instalacion::proyecto, p);
}

const Generador kCaldera{&crea<model::CalderaConocida>, "Caldera", "Gas Natural", "Caldera Estándar", true, true,
                         150.0, 150.0, 90.0, 90.0};

class BombaDeCalorTest : public CalculosTest {
 protected:
  void SetUp() override {
    CalculosTest::SetUp();
    base->set(Proyecto::superficie, 150.0);
    anade(base, kCaldera);
    califica(Value(), resultados({{"ddaNetaCal", 45.678}, {"ddaNetaACS", 12.34}}));
    mejorado = mejoradoAlDia();
    mejorado->set(Proyecto::superficie, 150.0);
  }
  Proyecto* mejorado = nullptr;
};

const Generador kBomba1{&crea<model::BombaDeCalorConocida>, "Bomba 1", "Electricidad", "Bomba de Calor", true, true,
                        90.0, 90.0, 250.0, 320.0};
const Generador kBomba1SinACS{&crea<model::BombaDeCalorConocida>, "Bomba 1", "Electricidad", "Bomba de Calor", false,
                              true, 0.0, 90.0, 0.0, 100.0};
const Generador kBomba2{&crea<model::BombaDeCalorConocida>, "Bomba 2", "Electricidad", "Bomba de Calor", false, true,
                        0.0, 60.0, 0.0, 400.0};
const Generador kCalderaNueva{&crea<model::CalderaConocida>, "Caldera", "Gas Natural", "Caldera Condensación", true,
                              false, 150.0, 0.0, 95.0, 0.0};

struct CasoBomba {
  const char* nombre;
  std::vector<Generador> mejorados;
  double demandaACS, superficie, sCOPbdc, sCOPdhw;
};

// demandaCalefaccion = 45.678 -> 45.68 in every case.
// The hot-water demand of the building: 12.34 · 150 = 1851.0 kWh (one decimal).
const CasoBomba kCasosBomba[] = {
    // Hot water: Bomba 1 alone (the boilers are no heat pumps; the same-named heating-only pump is
    //   passed by): COP 2.5·90 / 90 = 2.5; it covers 90 / 150 = 60 % -> 1851.0 · 60 / 100 = 1110.6.
    // Heating: both "Bomba 1" give the same added entry, twice; each resolves to the first of that
    //   name and type, the heating-only one (COP 1.0 on 90 m²), which so counts twice; Bomba 2
    //   4.0 on 60 m² -> (1.0·90 + 1.0·90 + 4.0·60) / 240 = 420 / 240 = 1.75 over 240 m².
    {"pumps with a boiler and a same-named pump", {kBomba1SinACS, kBomba1, kBomba2, kCalderaNueva}, 1110.6, 240.0,
     1.75, 2.5},
    // Bomba 1 alone for both services: (3.2·90 + 4.0·60) / 150 = 528 / 150 = 3.52.
    {"two pumps for heating", {kBomba1, kBomba2}, 1110.6, 150.0, 3.52, 2.5},
    // No new heat pump: nothing counted, the quotients take 0.000001 and show 0.0.
    {"a new boiler only", {kCalderaNueva}, 0.0, 0.0, 0.0, 0.0},
};

TEST_F(BombaDeCalorTest, DemandsAreaAndSeasonalPerformanceOfTheNewHeatPumps) {
  for (const CasoBomba& c : kCasosBomba) {
    for (const char* nombre : {"Ficha_Res060_instalacion_bombaDeCalor", "Ficha_Ter100_instalacion_bombaDeCalor"}) {
      SCOPED_TRACE(std::string(c.nombre) + " " + nombre);
      for (model::Instalacion* i : mejorado->related(Proyecto::instalaciones)) i->delete_();
      for (const Generador& g : c.mejorados) anade(mejorado, g);
      Ficha* f = ficha(clase(nombre));
      f->get_parametros_calculo();
      EXPECT_DOUBLE_EQ(f->at(Ficha::demandaCalefaccion), 45.68);
      EXPECT_DOUBLE_EQ(f->at(Ficha::demandaACS), c.demandaACS);
      EXPECT_DOUBLE_EQ(f->at(Ficha::superficie), c.superficie);
      EXPECT_DOUBLE_EQ(f->at(Ficha::sCOPbdc), c.sCOPbdc);
      EXPECT_DOUBLE_EQ(f->at(Ficha::sCOPdhw), c.sCOPdhw);
      EXPECT_DOUBLE_EQ(f->at(Ficha::rendimientoCaldera), 0.92);

      const Value d = f->get_dict_datos();
      EXPECT_THAT(claves(d), ElementsAre("codigo", "demandaCalefaccion", "demandaACS", "superficie",
                                         "rendimientoCaldera", "sCOPbdc", "sCOPdhw", "justificacion"));
      EXPECT_EQ(d.dict().at("codigo"), Value(f->at(Ficha::codigo)));
      EXPECT_EQ(d.dict().at("demandaCalefaccion"), Value(45.68));
      EXPECT_EQ(d.dict().at("sCOPbdc"), Value(c.sCOPbdc));
      EXPECT_EQ(d.dict().at("rendimientoCaldera"), Value(0.92));
      EXPECT_EQ(d.dict().at("justificacion"), Value(kPartida + kTras));
    }
  }
}

// A set not rated yet stops the sheet before anything is stored.
TEST_F(BombaDeCalorTest, AnUnratedSetStoresNothing) {
  califica(Value(), Value());
  Ficha* f = ficha(caes::Ficha_Res060_instalacion_bombaDeCalor::classInfo());
  EXPECT_THROW(f->get_parametros_calculo(), core::UserDataError);
  EXPECT_EQ(f->at(Ficha::demandaCalefaccion), 0.0);
}

// --- deep renovation: RES080, TER080 ---

// A host results object with the figures given and, for each fuel code, the eight final-energy
// figures by service (0.0 unless given).
Value resultadosFinales(const std::vector<std::pair<std::string, Value>>& figuras,
                        const std::vector<std::pair<std::string, std::vector<std::pair<std::string, Value>>>>& porCombustible = {}) {
  std::vector<std::pair<std::string, Value>> todas = figuras;
  Value tabla = Value::makeDict();
  for (const auto& [codigo, valores] : porCombustible) {
    tabla.dict().set(Value(codigo == "GasNatural" ? "Gas Natural" : codigo), Value(codigo));
    for (const char* servicio : {"ACS", "Cal", "Ref", "Contrib", "Ilum", "Ventiladores", "Bombas", "TorresRef"}) {
      Value v = 0.0;
      for (const auto& [s, x] : valores)
        if (s == servicio) v = x;
      todas.emplace_back("enFinal" + std::string(servicio) + "_" + codigo, v);
    }
  }
  todas.emplace_back("diccNombresCombustibles", tabla);
  return resultados(todas);
}

using RehabilitacionProfundaTest = CalculosTest;

struct CasoProfunda {
  const char* nombre;
  double S, enFinalBase, contribBase, enFinalConjunto, contribConjunto;
  double antes, despues;
};

// antes = RB.enFinal · S, one decimal; después = RM.enFinal · S, plus (RB − RM electricity
// contribution) · S when that loss is above zero, rounded once after the addition.
const CasoProfunda kCasosProfunda[] = {
    // 100 · 120.5 = 12050.0; 60 · 120.5 = 7230.0.
    {"equal contributions", 120.5, 100.0, 3.0, 60.0, 3.0, 12050.0, 7230.0},
    // Loss (5 − 2) · 120.5 = 361.5: 7230.0 + 361.5 = 7591.5.
    {"a lost contribution is added", 120.5, 100.0, 5.0, 60.0, 2.0, 12050.0, 7591.5},
    // (2 − 5) · 120.5 < 0 adds nothing.
    {"a gained contribution adds nothing", 120.5, 100.0, 2.0, 60.0, 5.0, 12050.0, 7230.0},
    // 1234.25 is a half held exactly: away from zero. 100.04 + 0.04 = 100.08 -> 100.1 (rounding each
    // first would give 100.0).
    {"halves away from zero, one rounding after the addition", 1.0, 1234.25, 0.04, 100.04, 0.0, 1234.3, 100.1},
    {"a negative half", 1.0, -1234.25, 0.0, 0.0, 0.0, -1234.3, 0.0},
};

TEST_F(RehabilitacionProfundaTest, FinalEnergyBeforeAndAfter) {
  for (const CasoProfunda& c : kCasosProfunda) {
    for (const char* nombre : {"Ficha_Res080_envolvente_rehabilitacionProfunda",
                               "Ficha_Ter080_envolvente_rehabilitacionProfunda"}) {
      SCOPED_TRACE(std::string(c.nombre) + " " + nombre);
      base->set(Proyecto::superficie, c.S);
      califica(resultadosFinales({{"enFinal", c.enFinalBase}, {"enFinalContrib_Electricidad", c.contribBase}}),
               resultadosFinales({{"enFinal", c.enFinalConjunto}, {"enFinalContrib_Electricidad", c.contribConjunto}}));
      Ficha* f = ficha(clase(nombre));
      f->get_parametros_calculo();
      EXPECT_DOUBLE_EQ(f->at(Ficha::enFinalAntesActuacion), c.antes);
      EXPECT_DOUBLE_EQ(f->at(Ficha::enFinalDespuesActuacion), c.despues);
    }
  }
}

// An unrated set, or a project without area, stops the sheet before anything is stored.
TEST_F(RehabilitacionProfundaTest, AnUnratedSetOrAProjectWithoutAreaStoresNothing) {
  base->set(Proyecto::superficie, 100.0);
  califica(resultadosFinales({{"enFinal", 100.0}, {"enFinalContrib_Electricidad", 0.0}}), Value());
  Ficha* f = ficha(caes::Ficha_Res080_envolvente_rehabilitacionProfunda::classInfo());
  EXPECT_THROW(f->get_parametros_calculo(), core::UserDataError);
  EXPECT_EQ(f->at(Ficha::enFinalAntesActuacion), 0.0);
  base->set(Proyecto::superficie, 0.0);
  califica(resultadosFinales({{"enFinal", 100.0}, {"enFinalContrib_Electricidad", 0.0}}),
           resultadosFinales({{"enFinal", 60.0}, {"enFinalContrib_Electricidad", 0.0}}));
  EXPECT_THROW(f->get_parametros_calculo(), core::UserDataError);
  EXPECT_EQ(f->at(Ficha::enFinalAntesActuacion), 0.0);
}

// S = 100 m². A boiler (150 m² heated) replaced by a heat pump (85.25 m²).
// Before: GasNatural hot water 30 and heating 120 per m² -> 3000 and 12000 kWh; total 150 · 100.
// After: GasNatural heating "12.5" as text -> 1250; Electricidad hot water 4 -> 400 and lighting
//   −0.004 -> −0.4, written "-0"; total 20.125 · 100 = 2012.5, a half held exactly, to even: 2012.
TEST_F(RehabilitacionProfundaTest, JustificationListsTheChangedEquipmentAndTheConsumptionByFuel) {
  base->set(Proyecto::superficie, 100.0);
  anade(base, kCaldera);
  califica(resultadosFinales({{"enFinal", 150.0}}, {{"GasNatural", {{"ACS", 30.0}, {"Cal", 120.0}}}}),
           resultadosFinales({{"enFinal", 20.125}},
                             {{"GasNatural", {{"Cal", Value::bytes("12.5")}}},
                              {"Electricidad", {{"ACS", 4.0}, {"Ilum", -0.004}}}}));
  anade(mejoradoAlDia(), {&crea<model::BombaDeCalorConocida>, "Bomba", "Electricidad", "Bomba de Calor", true, true,
                          85.25, 85.25, 250.0, 300.0});
  const std::string esperada =
      "<br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA SITUACION DE PARTIDA<br/></strong>"
      "</font>"
      "<br/>Caldera Estándar:  Nombre: Caldera -  Superficie cubierta: 150.0 - Combustible: Gas Natural"
      "<br/><br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA REHABILITACION<br/></strong>"
      "</font>"
      "<br/>Bomba de Calor:  Nombre: Bomba -  Superficie cubierta: 85.25 - Combustible: Electricidad"
      "<br/><br/><br/><font size='14'><strong>CONSUMOS DE ENERGÍA FINAL DESGLOSADOS POR SERVICIO Y COMBUSTIBLE<br/>"
      "</strong></font><br/>" +
      kPartida +
      "<br/>ACS: Consumo de energía final de 3000 kWh de GasNatural"
      "<br/>CALEFACCIÓN: Consumo de energía final de 12000 kWh de GasNatural"
      "<br/>TOTAL CONSUMOS: 15000 kWh" +
      kTras +
      "<br/>CALEFACCIÓN: Consumo de energía final de 1250 kWh de GasNatural"
      "<br/>ACS: Consumo de energía final de 400 kWh de Electricidad"
      "<br/>ILUMINACIÓN: Consumo de energía final de -0 kWh de Electricidad"
      "<br/>TOTAL CONSUMOS: 2012 kWh";
  Ficha* f = ficha(caes::Ficha_Ter080_envolvente_rehabilitacionProfunda::classInfo());
  EXPECT_EQ(calculos::justificacionRehabilitacionProfunda(*f), esperada);
  const Value d = f->get_dict_datos();
  EXPECT_THAT(claves(d),
              ElementsAre("codigo", "enFinalAntesActuacion", "enFinalDespuesActuacion", "duracion", "justificacion"));
  EXPECT_EQ(d.dict().at("codigo"), Value("TER080"));
  EXPECT_EQ(d.dict().at("duracion"), Value(30.0));
  EXPECT_EQ(d.dict().at("justificacion"), Value(esperada));
}

// A whole-building set's keys carry the heating area as the comparison's text; the line writes the
// generator's own area as a number is written, 12 significant digits: 1/3 m² shows 0.333333333333.
TEST_F(RehabilitacionProfundaTest, AWholeBuildingSetShowsTheAreasOfItsGenerators) {
  base->set(Proyecto::superficie, 100.0);
  anade(base, kCaldera);
  auto* completo = orm::make<model::ConjuntoMedidaMejoraEdificioCompleto>(
      {orm::arg(ConjuntoMedidaMejora::nombre, "Edificio"), orm::arg(ConjuntoMedidaMejora::proyecto, base)});
  auto* mejorado = orm::make<Proyecto>();
  completo->set(ConjuntoMedidaMejora::proyectoMejorado, mejorado);
  anade(mejorado, {&crea<model::BombaDeCalorConocida>, "Bomba", "Electricidad", "Bomba de Calor", true, true,
                   1.0 / 3.0, 1.0 / 3.0, 250.0, 300.0});
  anade(mejorado, {&crea<model::BombaDeCalorConocida>, "Bomba", "Electricidad", "Bomba de Calor", true, true, 60.5,
                   60.5, 250.0, 300.0});
  auto* a = orm::make<Actuacion>({orm::arg(Actuacion::conjunto, completo)});
  base->tarvo().set(model::Tarvo::datosEdificio, edificioCon(resultadosFinales({{"enFinal", 1.0}})));
  auto grupo = std::make_shared<core::HostObject>("grupoMedidasMejora");
  grupo->set("datosNuevoEdificio", edificioCon(resultadosFinales({{"enFinal", 1.0}})));
  completo->set(ConjuntoMedidaMejora::conjuntoTarvo, Value(core::ObjectPtr(grupo)));
  auto* f = static_cast<Ficha*>(caes::Ficha_Res080_envolvente_rehabilitacionProfunda::classInfo().construct());
  f->set(Ficha::actuacion, a);
  EXPECT_THAT(calculos::justificacionRehabilitacionProfunda(*f),
              ::testing::StartsWith(
                  "<br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA SITUACION DE PARTIDA<br/>"
                  "</strong></font>"
                  "<br/>Caldera Estándar:  Nombre: Caldera -  Superficie cubierta: 150.0 - Combustible: Gas Natural"
                  "<br/><br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA REHABILITACION<br/>"
                  "</strong></font>"
                  "<br/>Bomba de Calor:  Nombre: Bomba -  Superficie cubierta: 0.333333333333 - Combustible: "
                  "Electricidad"
                  "<br/>Bomba de Calor:  Nombre: Bomba -  Superficie cubierta: 60.5 - Combustible: Electricidad"
                  "<br/><br/><br/>"));
}

// --- solar thermal: RES030 ---
//
// Base project, 100 m²: "Solar" covers 60 % of the hot water; "Mixta" also heats and "Fotovoltaica"
// generates electricity: neither is a solar hot-water contribution.
// Improved project: "Solar" 30 % and "Solar 2" 20 %.
// Gross demands per m²: base hot water 20, heating 50, cooling 5; the set's hot water 18.
struct Contribucion {
  const char* nombre;
  double porcACS, porcCal, energiaGenerada;
};
void anade(Proyecto* p, const Contribucion& c) {
  using model::ContribucionEnergetica;
  auto* r = orm::make<ContribucionEnergetica>(
      {orm::arg(model::Instalacion::proyecto, p), orm::arg(model::Instalacion::nombre, c.nombre)});
  r->set(ContribucionEnergetica::porcACS, c.porcACS);
  r->set(ContribucionEnergetica::porcCal, c.porcCal);
  r->set(ContribucionEnergetica::energiaGenerada, c.energiaGenerada);
}

struct CasoSolar {
  const char* nombre;
  bool baseConSolar, baseCalificada, conjuntoCalificado;
  double anterior, nueva;
  bool falla;
};

const CasoSolar kCasosSolar[] = {
    // Without solar contributions the base project's results are not needed.
    {"an unrated base project without solar contributions", false, false, true, 0.0, 900.0, false},
    // Before: 60 · 20 / 100 · 100 = 1200.0. After: 30 · 18 / 100 · 100 + 20 · 18 / 100 · 100 = 540 + 360.
    {"both rated", true, true, true, 1200.0, 900.0, false},
    // The improved project holds solar contributions: the set's results are needed, and without
    // them nothing is stored.
    {"an unrated set", true, true, false, 0.0, 0.0, true},
};

TEST_F(CalculosTest, SolarThermalEnergyBeforeAndAfter) {
  base->set(Proyecto::superficie, 100.0);
  anade(base, Contribucion{"Mixta", 50.0, 10.0, 0.0});
  anade(base, Contribucion{"Fotovoltaica", 20.0, 0.0, 1000.0});
  Proyecto* mejorado = mejoradoAlDia();
  anade(mejorado, Contribucion{"Solar", 30.0, 0.0, 0.0});
  anade(mejorado, Contribucion{"Solar 2", 20.0, 0.0, 0.0});
  for (const CasoSolar& c : kCasosSolar) {
    SCOPED_TRACE(c.nombre);
    // The cases run in order: "Solar" joins the base project once.
    if (c.baseConSolar && base->related(Proyecto::instalaciones).size() == 2)
      anade(base, Contribucion{"Solar", 60.0, 0.0, 0.0});
    base->tarvo().set(model::Tarvo::datosEdificio, Value());
    califica(c.baseCalificada ? resultados({{"ddaBrutaACS", 20.0}, {"ddaBrutaCal", 50.0}, {"ddaBrutaRef", 5.0}})
                              : Value(),
             c.conjuntoCalificado ? resultados({{"ddaBrutaACS", 18.0}, {"ddaBrutaCal", 40.0}, {"ddaBrutaRef", 4.0}})
                                  : Value());
    Ficha* f = ficha(caes::Ficha_Res030_instalacion_solarTermica::classInfo());
    if (c.falla)
      EXPECT_THROW(calculos::solarTermicaTrasConversion(*f), core::UserDataError);
    else
      calculos::solarTermicaTrasConversion(*f);
    EXPECT_DOUBLE_EQ(f->at(Ficha::e_st_anterior), c.anterior);
    EXPECT_DOUBLE_EQ(f->at(Ficha::e_st_nueva), c.nueva);
    const Value d = f->get_dict_datos();
    EXPECT_THAT(claves(d), ElementsAre("codigo", "e_st_anterior", "e_st_nueva", "justificacion"));
    EXPECT_EQ(d.dict().at("e_st_anterior"), Value(c.anterior));
    EXPECT_EQ(d.dict().at("justificacion"), Value(kPartida + kTras));
  }
}

// --- LED lighting: TER030 ---

struct CasoLuz {
  const char* nombre;
  std::vector<double> mejorado;  // the improved project's lights in W; none: no improved project
  bool conMejorado;
  double anterior, nueva;
};

// The base project's lights: 12000 + 345.6 = 12345.6 W -> 12.3456 kW -> 12.346.
const CasoLuz kCasosLuz[] = {
    // 1234.5 / 1000 is held just below 1.2345: 1.234.
    {"an improved project", {1000.0, 234.5}, true, 12.346, 1.234},
    {"an improved project of 500 W", {500.0}, true, 12.346, 0.5},
    // Without an improved project nor an installations measure, the set's power is the base's.
    {"no improved project", {}, false, 12.346, 12.346},
};

TEST_F(CalculosTest, LightingPowerBeforeAndAfter) {
  for (double w : {12000.0, 345.6})
    orm::make<model::IluminacionConocida>(
        {orm::arg(model::Instalacion::proyecto, base), orm::arg(model::Iluminacion::potenciaInstalada, w)});
  for (const CasoLuz& c : kCasosLuz) {
    SCOPED_TRACE(c.nombre);
    if (Proyecto* anterior = conjunto->parent(ConjuntoMedidaMejora::proyectoMejorado)) {
      conjunto->set(ConjuntoMedidaMejora::proyectoMejorado, nullptr);
      anterior->delete_();
    }
    if (c.conMejorado) {
      Proyecto* mejorado = proyectoMejorado();
      for (double w : c.mejorado)
        orm::make<model::IluminacionConocida>(
            {orm::arg(model::Instalacion::proyecto, mejorado), orm::arg(model::Iluminacion::potenciaInstalada, w)});
    }
    Ficha* f = ficha(caes::Ficha_Ter030_instalacion_luminariasLED::classInfo());
    f->get_parametros_calculo();
    EXPECT_DOUBLE_EQ(f->at(Ficha::potencia_anterior), c.anterior);
    EXPECT_DOUBLE_EQ(f->at(Ficha::potencia_nueva), c.nueva);
    f->set(Ficha::actividad, caes::Actividad::Hoteles);
    const Value d = f->get_dict_datos();
    EXPECT_THAT(claves(d),
                ElementsAre("codigo", "potencia_anterior", "potencia_nueva", "tiempo_utilizacion", "justificacion"));
    EXPECT_EQ(d.dict().at("potencia_nueva"), Value(c.nueva));
    EXPECT_EQ(d.dict().at("tiempo_utilizacion"), Value(5000));
    EXPECT_EQ(d.dict().at("justificacion"), Value(kPartida + kTras));
  }
}

// --- window renewal: RES070, RES071, TER060, TER061 ---
//
// Base openings, in a facade, in this order (frame %, glass U, frame U, area):
//   V1 30 %, 5.7, 5.7, 2.0 m²   -> U 5.70     improved: 20 %, 1.1, 1.6, 2.0 m² -> U 0.8·1.1 + 0.2·1.6 = 1.20
//   V2  0 %, 3.0, 3.0, 1.5 m²   -> U 3.00     improved: the same U on 1.8 m²: no row
//   V3, V4                                    missing from the improved project: one warning
//   V6  0 %, 2.0, 2.0, 1.5 m²   -> U 2.00     improved: U 1.00 on 1.6 m²
// V5 exists only in the improved project.
class RenovacionHuecosTest : public CalculosTest {
 protected:
  void SetUp() override {
    CalculosTest::SetUp();
    mejorado = mejoradoAlDia();
    model::Cerramiento* fb = cerramiento<model::FachadaExteriorConocida>(base, "Fachada", 40.0, 0.5);
    model::Cerramiento* fm = cerramiento<model::FachadaExteriorConocida>(mejorado, "Fachada", 40.0, 0.5);
    ventana(base, fb, "V1", 2.0, 30.0, 5.7, 5.7);
    ventana(base, fb, "V2", 1.5, 0.0, 3.0, 3.0);
    ventana(base, fb, "V3", 1.0, 0.0, 3.0, 3.0);
    ventana(base, fb, "V4", 1.0, 0.0, 3.0, 3.0);
    ventana(base, fb, "V6", 1.5, 0.0, 2.0, 2.0);
    ventana(mejorado, fm, "V5", 1.0, 0.0, 1.0, 1.0);
    ventana(mejorado, fm, "V1", 2.0, 20.0, 1.1, 1.6);
    ventana(mejorado, fm, "V2", 1.8, 0.0, 3.0, 3.0);
    ventana(mejorado, fm, "V6", 1.6, 0.0, 1.0, 1.0);
  }
  void ventana(Proyecto* p, model::Cerramiento* en, const std::string& nombre, double superficie, double porcMarco,
               double Uvidrio, double Umarco) {
    model::Hueco* h = hueco(p, en, nombre, superficie, Uvidrio);
    h->set(model::Hueco::porcMarco, porcMarco);
    h->set(model::Hueco::UmarcoConocido, Umarco);
  }
  Proyecto* mejorado = nullptr;
};

const std::string kW = "W/m<sup size=6 rise=3>2</sup>K";
const std::string kM2 = "m<sup size=6 rise=3>2</sup>";

TEST_F(RenovacionHuecosTest, RowsWarningAndJustificationOfTheChangedOpenings) {
  // The header: 377 characters.
  const std::string H =
      "U<sub size=6 rise=3>H</sub> = (1 - fm) · U<sub size=6 rise=3>v</sub> +  fm · U<sub size=6 rise=3>M</sub><br/>"
      "\n        "
      "<greek>S</greek>UA = <greek>S</greek>UA<sub size=6 rise=3>H</sub><br/>"
      "\n        "
      "<greek>S</greek>A =<greek>S</greek>A<sub size=6 rise=3>H</sub> + <greek>S</greek>A<sub size=6 rise=3>H</sub>"
      "<br/>"
      "        \n        "
      "<br/><u>Listado huecos que han cambiado:</u> <br/>";
  ASSERT_EQ(std::count_if(H.begin(), H.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }),
            377);
  // Sums: UAe = 5.7·2.0 + 2.0·1.5 = 14.4; UAm = 1.2·2.0 + 1.0·1.6 = 4.0 (the improved areas);
  // A = 2.0 + 1.5 = 3.5 (the base areas). Means over A: 14.4 / 3.5 = 4.114… and 4.0 / 3.5 = 1.142….
  const std::string esperada =
      H + "\n" +
      "V1: (1 - 0.30) · 5.70" + kW + " + 0.30 · 5.70" + kW + " = 5.70" + kW + " ->  (1 - 0.20) · 1.10" + kW +
      " + 0.20 · 1.60" + kW + " = 1.20" + kW + " <br/>\n" +
      "V6: (1 - 0.00) · 2.00" + kW + " + 0.00 · 2.00" + kW + " = 2.00" + kW + " ->  (1 - 0.00) · 1.00" + kW +
      " + 0.00 · 1.00" + kW + " = 1.00" + kW + " <br/>\n" +
      "<br/><greek>S</greek>UA<sub size=6 rise=3>H_existentes</sub>=5.70" + kW + " · 2.0" + kM2 + " +2.00" + kW +
      " · 1.5" + kM2 + " = 14.4W/K <br/>" +
      "<br/><greek>S</greek>UA<sub size=6 rise=3>H_mejoraddos</sub>=1.20" + kW + " · 2.0" + kM2 + " +1.00" + kW +
      " · 1.6" + kM2 + " = 4.0W/K <br/>" +
      "<br/><greek>S</greek>A<sub size=6 rise=3>H</sub>=2.0" + kM2 + " +1.5" + kM2 + " = 3.5" + kM2 + " <br/>" +
      "<br/>U<sub size=6 rise=3>H_existentes</sub> = 14.4W/K   /  3.5" + kM2 + " = 4.11" + kW +
      "<br/>U<sub size=6 rise=3>H_mejorados</sub> = 4.0W/K /  3.5" + kM2 + " = 1.14" + kW;
  for (const char* nombre : {"Ficha_Res070_envolvente_renovacionHuecos", "Ficha_Res071_envolvente_renovacionHuecos",
                             "Ficha_Ter060_envolvente_renovacionHuecos", "Ficha_Ter061_envolvente_renovacionHuecos"}) {
    SCOPED_TRACE(nombre);
    Ficha* f = ficha(clase(nombre));
    calculos::renovacionHuecosTrasConversion(*f);
    EXPECT_EQ(f->at(Ficha::avisoProcesado),
              "Los huecos V3 ,V4 no se han encontrado en el estado reformado. Es necesario que los huecos se llamen "
              "igual en el caso base y en el mejorado\n");
    const std::vector<caes::Ficha_Res070_Hueco*> filas = f->related(Ficha::huecos);
    ASSERT_EQ(filas.size(), 2u);
    const double esperadas[2][3] = {{5.7, 1.2, 2.0}, {2.0, 1.0, 1.5}};
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_DOUBLE_EQ(filas[i]->at(caes::Ficha_Res070_Hueco::UhuecoExistente), esperadas[i][0]);
      EXPECT_DOUBLE_EQ(filas[i]->at(caes::Ficha_Res070_Hueco::UhuecoMejorado), esperadas[i][1]);
      EXPECT_DOUBLE_EQ(filas[i]->at(caes::Ficha_Res070_Hueco::superficie), esperadas[i][2]);
    }
    EXPECT_EQ(calculos::justificacionRenovacionHuecos(*f), esperada);
    const Value d = f->get_dict_datos();
    EXPECT_THAT(claves(d), ElementsAre("codigo", "duracion", "huecos", "justificacion"));
    EXPECT_EQ(d.dict().at("duracion"), Value(30.0));
    EXPECT_EQ(d.dict().at("huecos"),
              Value::makeList({Value::makeDict({{"UhuecoExistente", 5.7}, {"UhuecoMejorado", 1.2}, {"superficie", 2.0}}),
                               Value::makeDict({{"UhuecoExistente", 2.0}, {"UhuecoMejorado", 1.0}, {"superficie", 1.5}})}));
    EXPECT_EQ(d.dict().at("justificacion"), Value(esperada));
  }
}

// A base opening is paired with the improved opening of its name at its own place in the list, as
// the host rates copies of the project's lists in their order; where the places do not pair them
// and several improved openings bear its name, none is compared and the sheet names them.
struct CasoHuecosDeUnNombre {
  const char* caso;
  std::vector<const char*> anadidas;  // improved openings appended after the fixture's
  std::vector<double> mejoradas;      // the improved U of each row
  const char* aviso;                  // after the warning of V3 and V4
};
class HuecosDeUnNombreTest : public RenovacionHuecosTest, public ::testing::WithParamInterface<CasoHuecosDeUnNombre> {};

TEST_P(HuecosDeUnNombreTest, ArePairedByTheirPlaceOrNotAtAll) {
  const CasoHuecosDeUnNombre& c = GetParam();
  Ficha* f = ficha(caes::Ficha_Ter060_envolvente_renovacionHuecos::classInfo());
  for (const char* nombre : c.anadidas)
    ventana(mejorado, mejorado->related(Proyecto::cerramientos).front(), nombre, 1.6, 0.0, 0.5, 0.5);
  calculos::renovacionHuecosTrasConversion(*f);
  std::vector<double> mejoradas;
  for (const caes::Ficha_Res070_Hueco* fila : f->related(Ficha::huecos))
    mejoradas.push_back(fila->at(caes::Ficha_Res070_Hueco::UhuecoMejorado));
  EXPECT_EQ(mejoradas, c.mejoradas);
  EXPECT_EQ(f->at(Ficha::avisoProcesado),
            std::string("Los huecos V3 ,V4 no se han encontrado en el estado reformado. Es necesario que los huecos "
                        "se llamen igual en el caso base y en el mejorado\n") +
                c.aviso);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, HuecosDeUnNombreTest,
    ::testing::Values(CasoHuecosDeUnNombre{"otro_V6_en_su_lugar", {"V6"}, {1.2, 0.5}, ""},
                      CasoHuecosDeUnNombre{
                          "ningun_V6_en_su_lugar",
                          {"V8", "V6"},
                          {1.2},
                          "Hay varios huecos llamados V6 que no están en el mismo orden en el caso base y en el "
                          "estado reformado: no se comparan. Es necesario que los huecos tengan nombres distintos\n"}),
    [](const auto& info) { return std::string(info.param.caso); });

// No changed opening: each sum keeps its whole starting text and shows 0.0; no means; the rows an
// empty list.
TEST_F(CalculosTest, NoChangedOpening) {
  Proyecto* mejorado = mejoradoAlDia();
  model::Cerramiento* fb = cerramiento<model::FachadaExteriorConocida>(base, "Fachada", 40.0, 0.5);
  model::Cerramiento* fm = cerramiento<model::FachadaExteriorConocida>(mejorado, "Fachada", 40.0, 0.5);
  hueco(base, fb, "V1", 2.0, 3.0);
  hueco(mejorado, fm, "V1", 2.5, 3.0);
  Ficha* f = ficha(caes::Ficha_Res070_envolvente_renovacionHuecos::classInfo());
  calculos::renovacionHuecosTrasConversion(*f);
  EXPECT_EQ(f->at(Ficha::avisoProcesado), "");
  EXPECT_THAT(calculos::justificacionRenovacionHuecos(*f),
              EndsWith("</u> <br/>\n<br/><greek>S</greek>UA<sub size=6 rise=3>H_existentes</sub>= = 0.0W/K <br/>"
                       "<br/><greek>S</greek>UA<sub size=6 rise=3>H_mejoraddos</sub>= = 0.0W/K <br/>"
                       "<br/><greek>S</greek>A<sub size=6 rise=3>H</sub>= = 0.0" + kM2 + " <br/>"));
  EXPECT_EQ(f->get_dict_datos().dict().at("huecos"), Value::makeList());
}

}  // namespace
}  // namespace modeltest
