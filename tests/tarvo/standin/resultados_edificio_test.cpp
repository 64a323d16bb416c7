// Our results pipeline: the building data it completes, the hot-water demand by zone, the
// electricity of systems and the check of generated electricity.
#include "tarvo/standin/resultados_edificio.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"
#include "tarvo/standin/calificacion.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Builds a host object of class `clase` with the given attributes. Wrapped in a Value, the result
// can itself be an attribute or list item of another object, as the nested data below need.
core::ObjectPtr objeto(const char* clase, std::initializer_list<std::pair<const char*, Value>> attrs) {
  auto o = std::make_shared<core::HostObject>(clase);
  for (const auto& [n, v] : attrs) o->set(n, v);
  return o;
}

TEST(ResultadosEdificioTest, TheHotWaterDemandFollowsTheZonesMainsWater) {
  struct Caso {
    const char* zona;
    double salto;  // K: 60 °C less the mains water of the winter letter
  };
  // The rise implies the mains water temperature: 42 K means 18 °C for alpha, and 50 K means 10 °C
  // for E.
  const Caso casos[] = {{"alpha3_extrapeninsular", 42.0}, {"A4_peninsular", 44.0}, {"B3_peninsular", 45.0},
                        {"C2_extrapeninsular", 47.0},     {"D3_peninsular", 48.0}, {"E1_peninsular", 50.0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.zona);
    const Value r = calculoDdaBrutaACS(
        {{"Q_ACS", 200.0}, {"instalacionACS", Value()}, {"zonaHE1PeninsularOExtrapeninsular", c.zona}, {"area", 80.0}});
    // Fatal, because the three items are indexed right after.
    ASSERT_EQ(r.items().size(), 3u);
    // A year of daily demand at 4.18 kJ per litre and kelvin, divided by 3600 for kWh and then by
    // the area. For D3: 200 × 365 × 4.18 / 3600 × 48 / 80 ≈ 50.86 kWh/m².
    const double esperada = 200.0 * 365.0 * 4.18 / 3600.0 * c.salto / 80.0;
    EXPECT_NEAR(r.items()[0].asReal(), esperada, 1e-12);
    EXPECT_NEAR(r.items()[1].asReal(), esperada, 1e-12);
    // With instalacionACS as None, the first two figures are the same full demand and the third is
    // exactly zero.
    EXPECT_EQ(r.items()[2].asReal(), 0.0);
  }
  // The demand is divided by the area, so a zero area is refused as the user's data instead of
  // yielding infinity.
  EXPECT_THROW(calculoDdaBrutaACS({{"Q_ACS", 200.0},
                                   {"instalacionACS", Value()},
                                   {"zonaHE1PeninsularOExtrapeninsular", "D3_peninsular"},
                                   {"area", 0.0}}),
               core::UserDataError);
  // Z9 has no known winter letter, so there is no temperature rise to apply.
  EXPECT_THROW(calculoDdaBrutaACS({{"Q_ACS", 200.0},
                                   {"instalacionACS", Value()},
                                   {"zonaHE1PeninsularOExtrapeninsular", "Z9"},
                                   {"area", 80.0}}),
               core::UserDataError);
}

TEST(ResultadosEdificioTest, TheBuildingDataAreCompletedFromTheRatingsData) {
  const Value iniciales(objeto("datosIniciales", {{"area", 100.0}, {"consumoDiarioACS", 120.0}, {"esExtrapeninsular", true}}));
  const DatosEdificioResultados r(iniciales, Value());
  const core::HostObject& dI = r.dI();
  // consumoDiarioACS and esExtrapeninsular are read back under other names, Q_ACS and
  // extrapeninsular. Lists the rating data lack come out present but empty, so code that walks
  // them needs no test for a missing attribute.
  EXPECT_EQ(dI.get("Q_ACS").asReal(), 120.0);
  EXPECT_TRUE(dI.get("extrapeninsular").asBool());
  EXPECT_TRUE(dI.get("calefaccion").object().get("listado").items().empty());
  EXPECT_TRUE(dI.get("sistemasBombas").items().empty());
  EXPECT_TRUE(dI.get("contribuciones").object().get("listado").items().empty());
  EXPECT_THROW(DatosEdificioResultados(Value(3.0), Value()), core::FileError);
}

// One kW for 2000 h over 100 m² is 20 kWh/m² of electricity; 30 kWh/m² generated leaves 10 over.
TEST(ResultadosEdificioTest, SystemsDrawElectricityAndTheSurplusIsChecked) {
  const Value sistema(objeto("sistema", {{"potencia", 1.0}, {"horasFuncionamiento", 2000.0}}));
  const Value contribucion(objeto("contribucion", {{"electricidadGen", 3000.0}}));
  const Value iniciales(objeto(
      "datosIniciales",
      {{"area", 100.0},
       {"sistemasIluminacion", Value::makeList({sistema})},
       {"contribuciones",
        Value(objeto("ListadoContribucionesEnergeticas", {{"listado", Value::makeList({contribucion})}}))}}));
  DatosEdificioResultados r(iniciales, Value());
  // The draw and the generation are both worked out before the last call compares them, since the
  // surplus needs the two figures.
  r.calculoIluminacion("Ilum");
  r.calculoContribuciones();
  r.calculoResultadosGlobalesEdificio();
  r.comprobacionConsumoEnergiaElectricaGenerada();
  // The factors are looked up, not written as numbers, so the checks below cover the
  // multiplication and not the factors' values. Primary energy is expected on the full 20 kWh/m²,
  // without taking off what is generated.
  const FactoresDePaso f = factoresDePaso("Electricidad", false);
  EXPECT_NEAR(r.get("enFinalIlum").asReal(), 20.0, 1e-12);
  EXPECT_NEAR(r.get("enPrim").asReal(), 20.0 * f.total, 1e-12);
  EXPECT_NEAR(r.get("enPrimNoRen").asReal(), 20.0 * f.noRenovable, 1e-12);
  EXPECT_NEAR(r.get("enFinalGeneradaElectricidad").asReal(), 30.0, 1e-12);
  EXPECT_NEAR(r.get("electricidadGeneradaExcedente").asReal(), 10.0, 1e-12);
  // A service is named by the host's code, as its figures are.
  EXPECT_THROW(r.calculoIluminacion("Iluminacion"), core::InternalError);
  // The refused call must leave no figure behind under the wrong name.
  EXPECT_FALSE(r.has("enFinalIluminacion"));
}

TEST(ResultadosEdificioTest, GlobalDataGiveTheOutdoorAirPerSquareMetre) {
  const Value g = datosEdificioGlobales(Value(objeto("datosIniciales", {{"ventilacion", 0.63}, {"altura", 2.5}})));
  // The height turns the ventilation rate into a flow per square metre of floor: 0.63 × 2.5 =
  // 1.575.
  EXPECT_NEAR(g.object().get("renh").asReal(), 0.63 * 2.5, 1e-15);
  // Here ventilacion is absent, which counts as bad file data and not as zero ventilation.
  EXPECT_THROW(datosEdificioGlobales(Value(objeto("datosIniciales", {{"altura", 2.5}}))), core::FileError);
  // Each list is a new one: filling one leaves the next empty.
  Value a = listadoContribucionesEnergeticas();
  // If the function handed out one shared object, this entry would turn up in the next caller's
  // list.
  a.object().get("listado").list().push_back(1.0);
  EXPECT_TRUE(listadoContribucionesEnergeticas().object().get("listado").items().empty());
}

}  // namespace
}  // namespace tarvo::standin
