// A set's measures by kind and, among its insulation measures, by the element family they insulate.
#include <gmock/gmock.h>

#include <array>
#include <vector>

#include "consultas_fixture.hpp"
#include "model/proyecto/medidas.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using M = MedidaMejora;
using C = ConjuntoMedidaMejora;

// The six element families: the flag an insulation measure sets, and the set's test and getter.
struct Familia {
  const char* nombre;
  const M::H::Bool* flag;
  bool (C::*tiene)() const;
  MedidaMejora* (C::*get)() const;
};
const std::array<Familia, 6> kFamilias{{
    {"fachada", &M::aislaFachada, &C::tiene_medidaMejora_aislamiento_fachada, &C::get_medidaMejora_aislamiento_fachada},
    {"cubierta", &M::aislaCubierta, &C::tiene_medidaMejora_aislamiento_cubierta,
     &C::get_medidaMejora_aislamiento_cubierta},
    {"suelo", &M::aislaSuelo, &C::tiene_medidaMejora_aislamiento_suelo, &C::get_medidaMejora_aislamiento_suelo},
    {"vertical", &M::aislaVertical, &C::tiene_medidaMejora_aislamiento_particionInterior_vertical,
     &C::get_medidaMejora_aislamiento_particionInterior_vertical},
    {"horizontalSuperior", &M::aislaHorizontalSuperior,
     &C::tiene_medidaMejora_aislamiento_particionInterior_horizontalSuperior,
     &C::get_medidaMejora_aislamiento_particionInterior_horizontalSuperior},
    {"horizontalInferior", &M::aislaHorizontalInferior,
     &C::tiene_medidaMejora_aislamiento_particionInterior_horizontalInferior,
     &C::get_medidaMejora_aislamiento_particionInterior_horizontalInferior},
}};

// What every query answers for a set that holds no measure of any of the four kinds.
void expectSinMedidas(const ConjuntoMedidaMejora& c) {
  EXPECT_THAT(c.listado_medidasMejora_aislamiento(), IsEmpty());
  EXPECT_THAT(c.listado_medidasMejora_Hueco(), IsEmpty());
  EXPECT_THAT(c.listado_medidasMejora_PT(), IsEmpty());
  EXPECT_FALSE(c.tiene_medida_aislamiento());
  EXPECT_FALSE(c.tiene_medidaMejora_aislamiento());
  EXPECT_FALSE(c.tiene_medidaMejora_huecos());
  EXPECT_FALSE(c.tiene_medidaMejora_PT());
  EXPECT_FALSE(c.tiene_medidaMejora_instalaciones());
  EXPECT_EQ(c.get_medidaMejora_instalaciones(), nullptr);
  for (const Familia& f : kFamilias) {
    EXPECT_FALSE((c.*f.tiene)()) << f.nombre;
    EXPECT_EQ((c.*f.get)(), nullptr) << f.nombre;
  }
}

class ConsultasMedidasTest : public ModelTest {
 protected:
  static void SetUpTestSuite() {
    ModelTest::SetUpTestSuite();
    declaraMedidasDerivadas();
  }
  void SetUp() override {
    ModelTest::SetUp();
    c = conjuntoDe(orm::make<Proyecto>());
  }
  ConjuntoMedidaMejora* c = nullptr;
};

TEST_F(ConsultasMedidasTest, SetWithoutMeasures) {
  ASSERT_FALSE(c->holds(C::medidas));  // never had a measure: no list at all
  expectSinMedidas(*c);
  // A list that exists but was emptied again answers alike.
  medidaDe<MedidaMejoraPT>(c)->delete_();
  ASSERT_TRUE(c->holds(C::medidas));
  expectSinMedidas(*c);
}

// A measure of no kind is in no list and makes no test true; one of a class derived from a kind
// under another name is of its kind, whatever the name.
TEST_F(ConsultasMedidasTest, AClassDerivedFromAKindIsOfThatKind) {
  medidaDe<MedidaMejoraEdificioCompleto>(c);
  expectSinMedidas(*c);
  MedidaMejora* derivada = medidaDe<AislamientoDerivado>(c);
  for (const Familia& f : kFamilias) derivada->set(*f.flag, true);
  MedidaMejora* instalaciones = medidaDe<InstalacionesDerivada>(c);
  EXPECT_THAT(c->listado_medidasMejora_aislamiento(), ElementsAre(derivada));
  EXPECT_TRUE(c->tiene_medida_aislamiento());
  for (const Familia& f : kFamilias) EXPECT_EQ((c->*f.get)(), derivada) << f.nombre;
  EXPECT_THAT(c->listado_medidasMejora_Hueco(), IsEmpty());
  EXPECT_EQ(c->get_medidaMejora_instalaciones(), instalaciones);
  ASSERT_EQ(c->listado_medidasMejora_instalaciones().size(), 1u);
}

TEST_F(ConsultasMedidasTest, ListsKeepTheOrderOfLinking) {
  MedidaMejora* a = aislamiento(c, {});
  MedidaMejora* w = medidaDe<MedidaMejoraHueco>(c);
  MedidaMejora* b = aislamiento(c, {});
  MedidaMejora* t = medidaDe<MedidaMejoraPT>(c);
  EXPECT_THAT(c->listado_medidasMejora_aislamiento(), ElementsAre(a, b));
  EXPECT_THAT(c->listado_medidasMejora_Hueco(), ElementsAre(w));
  EXPECT_THAT(c->listado_medidasMejora_PT(), ElementsAre(t));
  EXPECT_TRUE(c->tiene_medida_aislamiento());
  EXPECT_TRUE(c->tiene_medidaMejora_aislamiento());
  EXPECT_TRUE(c->tiene_medidaMejora_huecos());
  EXPECT_TRUE(c->tiene_medidaMejora_PT());
  EXPECT_FALSE(c->tiene_medidaMejora_instalaciones());
  EXPECT_EQ(c->get_medidaMejora_instalaciones(), nullptr);
  // An insulation measure without flags insulates no family.
  for (const Familia& f : kFamilias) EXPECT_FALSE((c->*f.tiene)()) << f.nombre;

  // A measure unlinked leaves the lists; linked again, it comes last.
  a->set(M::conjunto, Value());
  EXPECT_THAT(c->listado_medidasMejora_aislamiento(), ElementsAre(b));
  a->set(M::conjunto, c);
  EXPECT_THAT(c->listado_medidasMejora_aislamiento(), ElementsAre(b, a));
}

TEST_F(ConsultasMedidasTest, TheInstallationsMeasureIsTheOneLinkedFirst) {
  medidaDe<MedidaMejoraEdificioCompleto>(c);
  MedidaMejora* primera = medidaDe<InstalacionesDerivada>(c);
  medidaDe<MedidaMejoraInstalaciones>(c);
  EXPECT_TRUE(c->tiene_medidaMejora_instalaciones());
  EXPECT_EQ(c->get_medidaMejora_instalaciones(), primera);
}

// Which insulation measure each family's getter answers: the first in link order whose flag for
// that family is set. `esperada` holds, per family in kFamilias order, the index of the measure
// (-1: none).
struct FamiliasRow {
  const char* nombre;
  std::vector<std::vector<const M::H::Bool*>> medidas;
  std::array<int, 6> esperada;
};
void PrintTo(const FamiliasRow& r, std::ostream* os) { *os << r.nombre; }

class FamiliasTest : public ConsultasMedidasTest, public ::testing::WithParamInterface<FamiliasRow> {};

TEST_P(FamiliasTest, FirstInsulationMeasureOfEachFamily) {
  const FamiliasRow& row = GetParam();
  // Measures of other kinds in between never answer for a family.
  medidaDe<MedidaMejoraHueco>(c);
  std::vector<MedidaMejora*> hechas;
  for (const auto& flags : row.medidas) {
    hechas.push_back(aislamiento(c, flags));
    medidaDe<MedidaMejoraPT>(c);
  }
  for (std::size_t i = 0; i < kFamilias.size(); ++i) {
    const Familia& f = kFamilias[i];
    MedidaMejora* esperada = row.esperada[i] < 0 ? nullptr : hechas[static_cast<std::size_t>(row.esperada[i])];
    EXPECT_EQ((c->*f.get)(), esperada) << f.nombre;
    EXPECT_EQ((c->*f.tiene)(), esperada != nullptr) << f.nombre;
  }
  EXPECT_EQ(c->tiene_medida_aislamiento(), !row.medidas.empty());
  EXPECT_EQ(c->tiene_medidaMejora_aislamiento(), c->tiene_medida_aislamiento());
}

INSTANTIATE_TEST_SUITE_P(
    Conjunto, FamiliasTest,
    ::testing::Values(
        FamiliasRow{"none", {}, {-1, -1, -1, -1, -1, -1}}, FamiliasRow{"no_flag", {{}}, {-1, -1, -1, -1, -1, -1}},
        // One measure on facades and roofs answers for both, and for nothing else.
        FamiliasRow{"facade_and_roof", {{&M::aislaFachada, &M::aislaCubierta}}, {0, 0, -1, -1, -1, -1}},
        // Two measures on the facades: the one linked first.
        FamiliasRow{"two_on_facades", {{&M::aislaFachada}, {&M::aislaFachada, &M::aislaSuelo}}, {0, -1, 1, -1, -1, -1}},
        FamiliasRow{"partitions",
                    {{&M::aislaVertical}, {&M::aislaHorizontalSuperior, &M::aislaHorizontalInferior}},
                    {-1, -1, -1, 0, 1, 1}},
        FamiliasRow{"every_flag_on_the_second",
                    {{},
                     {&M::aislaFachada, &M::aislaCubierta, &M::aislaSuelo, &M::aislaVertical,
                      &M::aislaHorizontalSuperior, &M::aislaHorizontalInferior}},
                    {1, 1, 1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace modeltest
