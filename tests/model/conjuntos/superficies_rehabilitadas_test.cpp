// The envelope a set renovates: each measure's renovated area, the set's areas and their shares.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "consultas_fixture.hpp"
#include "instalaciones_fixture.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::DoubleEq;

using M = MedidaMejora;

template <class T>
Model* elemento(Proyecto* p, const char* nombre, double superficie) {
  return orm::make<T>({orm::arg(Cerramiento::proyecto, p), orm::arg(Cerramiento::superficie, superficie),
                       orm::arg(Cerramiento::nombre, nombre)});
}

Model* hueco(Proyecto* p, Model* en, double superficie) {
  return orm::make<HuecoConocido>(
      {orm::arg(Hueco::proyecto, p), orm::arg(Hueco::cerramiento, en), orm::arg(Hueco::superficie, superficie)});
}

// A project of 400 m² of envelope: a south facade of 180 m² with a window of 30 m² (net 150 m²), a
// roof of 100 m², a floor on the ground of 100 m² and an interior vertical partition of 20 m².
class SuperficiesTest : public ModelTest {
 protected:
  static void SetUpTestSuite() {
    ModelTest::SetUpTestSuite();
    declaraMedidasDerivadas();
  }
  void SetUp() override {
    ModelTest::SetUp();
    p = orm::make<Proyecto>();
    fachada = elemento<FachadaExteriorConocida>(p, "Fachada sur", 180.0);
    fachada->set(Cerramiento::orientacion, "Sur");
    ventana = hueco(p, fachada, 30.0);
    elemento<CubiertaExteriorConocida>(p, "Cubierta", 100.0);
    elemento<SueloTerrenoConocido>(p, "Solera", 100.0);
    elemento<ParticionInteriorVerticalConocida>(p, "Tabique", 20.0);
    c = conjuntoDe(p);
  }
  MedidaMejora* huecos(std::vector<const M::H::Bool*> checks) {
    MedidaMejora* m = medidaDe<MedidaMejoraHueco>(c);
    for (const auto* check : checks) m->set(*check, true);
    return m;
  }
  Proyecto* p = nullptr;
  Model *fachada = nullptr, *ventana = nullptr;
  ConjuntoMedidaMejora* c = nullptr;
};

// The measures a row links to the set, in order.
enum class Tipo { Aislamiento, Huecos, PT, Instalaciones, EdificioCompleto, AislamientoDerivado };
struct MedidaRow {
  Tipo tipo;
  std::vector<const M::H::Bool*> flags = {};
};
struct AreasRow {
  const char* nombre;
  std::vector<MedidaRow> medidas;
  double superficie, opaca, porcentaje, porcentajeOpaca;
};
void PrintTo(const AreasRow& r, std::ostream* os) { *os << r.nombre; }

class AreasTest : public SuperficiesTest, public ::testing::WithParamInterface<AreasRow> {};

TEST_P(AreasTest, RenovatedAreasAndShares) {
  const AreasRow& row = GetParam();
  for (const MedidaRow& m : row.medidas) {
    switch (m.tipo) {
      case Tipo::Aislamiento:
        aislamiento(c, m.flags);
        break;
      case Tipo::Huecos:
        huecos(m.flags);
        break;
      case Tipo::PT:
        medidaDe<MedidaMejoraPT>(c);
        break;
      case Tipo::Instalaciones:
        medidaDe<MedidaMejoraInstalaciones>(c);
        break;
      case Tipo::EdificioCompleto:
        medidaDe<MedidaMejoraEdificioCompleto>(c);
        break;
      case Tipo::AislamientoDerivado:
        for (const auto* f : m.flags) medidaDe<AislamientoDerivado>(c)->set(*f, true);
        break;
    }
  }
  EXPECT_EQ(p->superficie_envolvente(), 400.0);
  EXPECT_THAT(c->superficie_envolvente_rehabilitada(), DoubleEq(row.superficie));
  EXPECT_THAT(c->superficie_envolvente_opaca_rehabilitada(), DoubleEq(row.opaca));
  EXPECT_THAT(c->porcentaje_envolvente_rehabilitada(), DoubleEq(row.porcentaje));
  EXPECT_THAT(c->porcentaje_envolvente_opaca_rehabilitada(), DoubleEq(row.porcentajeOpaca));
}

using T = Tipo;
INSTANTIATE_TEST_SUITE_P(
    Conjunto, AreasTest,
    ::testing::Values(
        AreasRow{"no_measure", {}, 0.0, 0.0, 0.0, 0.0},
        // Facades and roofs insulated and the south windows changed.
        AreasRow{"facade_roof_and_windows",
                 {{T::Aislamiento, {&M::aislaFachada, &M::aislaCubierta}}, {T::Huecos, {&M::huecosSurCheck}}},
                 280.0,
                 250.0,
                 70.0,
                 62.5},
        // A partition is renovated envelope, not opaque envelope.
        AreasRow{"vertical_partition_only", {{T::Aislamiento, {&M::aislaVertical}}}, 20.0, 0.0, 5.0, 0.0},
        AreasRow{"insulation_without_flags", {{T::Aislamiento, {}}}, 0.0, 0.0, 0.0, 0.0},
        AreasRow{"bridges_and_installations", {{T::PT}, {T::Instalaciones}}, 0.0, 0.0, 0.0, 0.0},
        // An element two measures insulate is renovated once.
        AreasRow{"facades_twice",
                 {{T::Aislamiento, {&M::aislaFachada}}, {T::Aislamiento, {&M::aislaFachada}}},
                 150.0,
                 150.0,
                 37.5,
                 37.5},
        // Exactly a quarter.
        AreasRow{"floor_a_quarter", {{T::Aislamiento, {&M::aislaSuelo}}}, 100.0, 100.0, 25.0, 25.0},
        // North has no window; the skylight check finds no skylight.
        AreasRow{"windows_north_and_skylights",
                 {{T::Huecos, {&M::huecosNorteCheck, &M::huecosLucernariosCheck}}},
                 0.0,
                 0.0,
                 0.0,
                 0.0},
        // Each square metre once: the whole envelope but the window, never more than the whole.
        AreasRow{"every_family_twice_counts_each_once",
                 {{T::Aislamiento, {&M::aislaFachada, &M::aislaCubierta, &M::aislaSuelo, &M::aislaVertical}},
                  {T::Aislamiento, {&M::aislaFachada, &M::aislaCubierta, &M::aislaSuelo, &M::aislaVertical}}},
                 370.0,
                 350.0,
                 92.5,
                 87.5},
        // A whole-building measure renovates no area here; an insulation of a class derived from
        // the insulation measure renovates as one.
        AreasRow{"whole_building_and_derived_insulation",
                 {{T::EdificioCompleto}, {T::AislamientoDerivado, {&M::aislaFachada}}},
                 150.0,
                 150.0,
                 37.5,
                 37.5}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The share is the area over the envelope, then times 100, with no decimals cut: 30.1 / 400 * 100
// is 7.5249999999999995, where 30.1 * 100 / 400 gives 7.525.
TEST_F(SuperficiesTest, ShareIsDividedFirstAtFullPrecision) {
  ventana->set(Hueco::superficie, 30.1);
  huecos({&M::huecosSurCheck});
  EXPECT_EQ(c->porcentaje_envolvente_rehabilitada(), 30.1 / 400.0 * 100.0);
  EXPECT_NE(c->porcentaje_envolvente_rehabilitada(), 7.525);
  // A hair over a quarter stays over a quarter.
  ventana->set(Hueco::superficie, 100.000001);
  EXPECT_GT(c->porcentaje_envolvente_rehabilitada(), 25.0);
}

// A party wall is outside the envelope the share divides by, and a facade insulation leaves it as
// it is (it loses no heat): its area is no part of what the measure renovates.
TEST_F(SuperficiesTest, APartyWallIsNeitherInTheEnvelopeNorRenovated) {
  elemento<Medianera>(p, "Medianera", 50.0);
  aislamiento(c, {&M::aislaFachada});
  EXPECT_EQ(p->superficie_envolvente(), 400.0);
  EXPECT_THAT(c->superficie_envolvente_rehabilitada(), DoubleEq(150.0));
  EXPECT_THAT(c->porcentaje_envolvente_opaca_rehabilitada(), DoubleEq(37.5));
}

TEST_F(SuperficiesTest, EachMeasureRenovatesItsFamiliesAndOrientations) {
  Model* cubierta = p->listadoCubiertas().front().recordAs<Model>();
  hueco(p, cubierta, 2.0);
  Model* norte = elemento<FachadaExteriorConocida>(p, "Fachada norte", 40.0);
  norte->set(Cerramiento::orientacion, "Norte");
  hueco(p, norte, 4.0);
  struct Row {
    const char* nombre;
    std::vector<const M::H::Bool*> checks;
    double superficie;
  } rows[] = {
      {"south", {&M::huecosSurCheck}, 30.0},
      {"north_and_skylight", {&M::huecosNorteCheck, &M::huecosLucernariosCheck}, 6.0},
      {"every_orientation",
       {&M::huecosNorteCheck, &M::huecosNOCheck, &M::huecosNECheck, &M::huecosSurCheck, &M::huecosSOCheck,
        &M::huecosSECheck, &M::huecosOesteCheck, &M::huecosEsteCheck, &M::huecosLucernariosCheck},
       36.0},
      {"east_and_west", {&M::huecosEsteCheck, &M::huecosOesteCheck}, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nombre);
    EXPECT_THAT(huecos(r.checks)->superficie_rehabilitada(), DoubleEq(r.superficie));
  }
  // The skylight sits in the roof: a roof insulation renovates the roof's net area.
  EXPECT_THAT(aislamiento(c, {&M::aislaCubierta})->superficie_rehabilitada(), DoubleEq(98.0));
  EXPECT_THAT(aislamiento(c, {&M::aislaHorizontalSuperior, &M::aislaHorizontalInferior})->superficie_rehabilitada(),
              DoubleEq(0.0));
}

TEST_F(SuperficiesTest, FailuresNameWhatIsWrong) {
  // An envelope of zero area: no share, never an infinite or not-a-number value.
  Proyecto* vacio = orm::make<Proyecto>();
  ConjuntoMedidaMejora* otro = conjuntoDe(vacio);
  EXPECT_EQ(otro->superficie_envolvente_rehabilitada(), 0.0);
  expectError<core::UserDataError>(
      [&] { otro->porcentaje_envolvente_rehabilitada(); },
      "No se puede calcular el porcentaje de envolvente rehabilitada del conjunto de medidas de mejora «C»: la "
      "superficie de la envolvente del proyecto es 0 m²");
  expectError<core::UserDataError>(
      [&] { otro->porcentaje_envolvente_opaca_rehabilitada(); },
      "No se puede calcular el porcentaje de envolvente opaca rehabilitada del conjunto de medidas de mejora «C»: la "
      "superficie de la envolvente del proyecto es 0 m²");

  // A window without area ends the sum with the field's label.
  huecos({&M::huecosSurCheck});
  ventana->set(Hueco::superficie, Value());
  expectError<core::UserDataError>([&] { c->superficie_envolvente_rehabilitada(); }, "Falta el dato «Superficie [m²]»");

  // Only insulation and opening measures renovate an area.
  expectError<core::InternalError>(
      [&] { medidaDe<MedidaMejoraPT>(c)->superficie_rehabilitada(); },
      "MedidaMejoraPT::superficie_rehabilitada: only insulation and opening measures renovate an area");
}

}  // namespace
}  // namespace modeltest
