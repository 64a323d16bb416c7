// Heat pumps: the data each estimated mode hands the host and how its answer is split by service.
#include <gmock/gmock.h>

#include "instalaciones_fixture.hpp"
#include "model/generadores.hpp"
#include "model/proyecto.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::IsEmpty;

using EG = EquipoGeneracionCampos;
using IC = InstalacionCampos;
using BE = BombaDeCalorEstimadaCampos;
using BC = BombaDeCalorEstimadaPorCurvaCampos;

Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

class BombasCalorTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(ProyectoCampos::HE1, "C2");
    proyecto->set(ProyectoCampos::programa, "Residencial");
    proyecto->set(ProyectoCampos::perfilDeUso, "");
  }

  template <class B>
  B* bomba(ServiciosCubiertos s) {
    return orm::make<B>({orm::arg(IC::proyecto, proyecto), orm::arg(IC::nombre, "BdC"),
                         orm::arg(EG::servicioACS, s.acs), orm::arg(EG::servicioCal, s.cal),
                         orm::arg(EG::servicioRef, s.ref), orm::arg(EG::tipo, "Bomba de Calor")});
  }

  Proyecto* proyecto = nullptr;
};

// The host's answer for each service combination and the efficiency each service reads from it.
struct RepartoRow {
  ServiciosCubiertos servicios;
  Value respuesta;
  Value acs, cal, ref;
};

TEST_F(BombasCalorTest, TheEstimatedAnswerIsSplitByTheServicesCovered) {
  HostFalso& host = instalarHostFalso();
  const RepartoRow casos[] = {
      {{.acs = true}, 250.0, 250.0, Value(), Value()},
      {{.cal = true}, L({300.0}), Value(), 300.0, Value()},
      {{.ref = true}, L({280.0}), Value(), Value(), 280.0},
      {{.acs = true, .cal = true}, L({250.0, 300.0}), 250.0, 300.0, Value()},
      // heating and cooling: items 0 and 1, not 1 and 2
      {{.cal = true, .ref = true}, L({300.0, 280.0}), Value(), 300.0, 280.0},
      {{.acs = true, .cal = true, .ref = true}, L({250.0, 300.0, 280.0}), 250.0, 300.0, 280.0},
  };
  for (const RepartoRow& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.respuesta));
    host.respondeRendimiento(c.respuesta);
    const auto* g = orm::as<FamiliaGenerador>(bomba<BombaDeCalorEstimada>(c.servicios));
    EXPECT_EQ(g->rendEst(Servicio::ACS), c.acs);
    EXPECT_EQ(g->rendEst(Servicio::Cal), c.cal);
    EXPECT_EQ(g->rendEst(Servicio::Ref), c.ref);
  }
  // no service: nothing, and the host is not asked
  host.clearCalls();
  EXPECT_EQ(bomba<BombaDeCalorEstimada>({})->get(BE::rendEstCal), Value());
  EXPECT_THAT(host.calls(), IsEmpty());
}

TEST_F(BombasCalorTest, AnEstimatedHeatPumpTheHostCannotSplitIsAnError) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(L({300.0}));
  auto* sinCalefaccion = bomba<BombaDeCalorEstimada>({.acs = true, .ref = true});
  expectError<core::UserDataError>([&] { sinCalefaccion->get(BE::rendEstACS); },
                                   "La bomba de calor «BdC» da servicio de ACS y refrigeración sin calefacción, "
                                   "una combinación que Tarvo no admite");
  // a short answer is the host's fault, not the user's
  auto* climatizacion = bomba<BombaDeCalorEstimada>({.cal = true, .ref = true});
  expectError<core::InternalError>([&] { climatizacion->get(BE::rendEstRef); },
                                   "the host's seasonal efficiency for BombaDeCalorEstimada has no item 1: [300.0]");
}

TEST_F(BombasCalorTest, StagingCountsOnlyForASingleService) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(L({300.0, 300.0}));
  auto* b = bomba<BombaDeCalorEstimada>({.acs = true, .cal = true});
  b->set(BE::existenVariosGeneradores, true);
  b->set(BE::fraccionPotenciaAportada, 0.4);
  b->set(BE::fraccionPotenciaEntra, 0.6);
  b->set(BE::tipoBombaDeCalor, Value());
  const auto datos = b->getDatosConcretosCalculoPropiedadesTermicas();
  EXPECT_EQ(datos, (orm::Kwargs{{"rendNominalACS", Value()},
                                {"rendNominalCal", Value()},
                                {"rendNominalRef", Value()},
                                {"variosGeneradoresCheck", false},
                                {"fraccionPotencia", 1.0},
                                {"fraccionPotenciaEntrada", 0.0},
                                {"tipoBdC", ""}}));
  b->set(EG::servicioACS, false);
  const auto soloCalor = b->getDatosConcretosCalculoPropiedadesTermicas();
  EXPECT_EQ(soloCalor[3].second, Value(true));
  EXPECT_EQ(soloCalor[4].second, Value(0.4));
  EXPECT_EQ(soloCalor[5].second, Value(0.6));
}

TEST_F(BombasCalorTest, TheCurveHeatPumpGivesOneValueForEveryService) {
  HostFalso& host = instalarHostFalso();
  host.respondeRendimiento(320.0);
  auto* b = bomba<BombaDeCalorEstimadaPorCurva>({.cal = true, .ref = true});
  b->set(BC::a0, 1.0);
  b->set(BC::a1, 0.25);
  b->set(BC::a2, -3.5);
  EXPECT_EQ(b->getArrayCurvaRendimiento(),
            L({"1.0", "0.25", "-3.5", "None", "None", "None", "None", "None", "None", "None"}));
  EXPECT_EQ(b->get(BC::rendEstCal), Value(320.0));
  EXPECT_EQ(b->get(BC::rendEstRef), Value(320.0));
  EXPECT_EQ(b->get(BC::rendEstACS), Value());
  // the kind of heat pump goes to the host only for a heat pump that cools only
  auto tieneTipo = [&] {
    for (const auto& [k, v] : b->getDatosConcretosCalculoPropiedadesTermicas())
      if (k == "tipoBdC") return true;
    return false;
  };
  EXPECT_FALSE(tieneTipo());
  b->set(EG::servicioCal, false);
  EXPECT_TRUE(tieneTipo());
}

TEST_F(BombasCalorTest, CopAndEerAreTheEfficienciesAsRatios) {
  struct Caso {
    ServiciosCubiertos servicios;
    Value copACS, copCal, eerRef;
  };
  const Caso casos[] = {
      {{.cal = true}, Value(), 3.2, Value()},
      {{.acs = true, .cal = true, .ref = true}, 2.5, 3.2, 2.8},
      {{}, Value(), Value(), Value()},
  };
  for (const Caso& c : casos) {
    auto* b = bomba<BombaDeCalorConocida>(c.servicios);
    b->set(EquipoRendimientoConstanteCampos::rendACSConocido, 250.0);
    b->set(EquipoRendimientoConstanteCampos::rendCalConocido, 320.0);
    b->set(EquipoRendimientoConstanteCampos::rendRefConocido, 280.0);
    EXPECT_EQ(b->get(BombaDeCalorCampos::copACS), c.copACS);
    EXPECT_EQ(b->get(BombaDeCalorCampos::copCal), c.copCal);
    EXPECT_EQ(b->get(BombaDeCalorCampos::eerRef), c.eerRef);
  }
  auto* sinDato = bomba<BombaDeCalorConocida>({.cal = true});
  expectError<core::UserDataError>([&] { sinDato->get(BombaDeCalorCampos::copCal); },
                                   "Falta el dato «rendEstCal» de la bomba de calor «BdC»");
}

// The stand-in: the colder the winter, the lower the heating COP.
TEST_F(BombasCalorTest, TheStandInsCopFallsInColderZones) {
  auto* b = bomba<BombaDeCalorEstimada>({.cal = true});
  b->set(BE::rendNominalCal, 300.0);
  double anterior = 1e9;
  for (const char* zona : {"alpha3", "A3", "B3", "C3", "D3", "E1"}) {
    proyecto->set(ProyectoCampos::HE1, zona);
    const double r = b->get(BE::rendEstCal).asReal();
    EXPECT_LT(r, anterior) << zona;
    anterior = r;
  }
}

}  // namespace
}  // namespace modeltest
