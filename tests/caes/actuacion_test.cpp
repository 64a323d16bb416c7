// The savings action record: its own module and registry, and its one-to-one link to a measure set.
#include "caes/actuacion.hpp"

#include <gmock/gmock.h>

#include "model/proyecto/medidas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using caes::Actuacion;
using model::ConjuntoMedidaMejora;
using ::testing::ElementsAre;

class ActuacionTest : public ModelTest {
 protected:
  static void SetUpTestSuite() {
    ModelTest::SetUpTestSuite();
    caes::declareActuacion();
  }
};

TEST_F(ActuacionTest, IsDeclaredOnceInTheSavingsCertificatesModule) {
  caes::declareActuacion();
  const orm::Module* savings = orm::findModule(caes::kModulePath);
  ASSERT_NE(savings, nullptr);
  // The owner, the representative, the action, then the sheets with their documents and rows.
  ASSERT_EQ(savings->classes().size(), 24u);
  const orm::ClassInfo& cls = *savings->classes()[2];
  EXPECT_EQ(&cls, &Actuacion::classInfo());
  EXPECT_EQ(cls.moduleName(), caes::kModulePath);
  EXPECT_EQ(model::modelsModule().find("Actuacion"), nullptr);

  std::vector<std::string> order;
  for (const orm::ClassInfo* c : cls.mro()) order.push_back(c->name());
  EXPECT_THAT(order, ElementsAre("Actuacion", "Model"));
  EXPECT_NE(cls.ownMember("objects"), nullptr);
}

TEST_F(ActuacionTest, LinkDeclaration) {
  const orm::Member* m = Actuacion::classInfo().lookup(Actuacion::conjunto.name());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kindName(), "OneToOneField");
  EXPECT_EQ(m->link->model(), &ConjuntoMedidaMejora::classInfo());
  EXPECT_EQ(m->link->related_name(), Value("actuacion"));
}

TEST_F(ActuacionTest, GivesItsSetOneRelatedAction) {
  auto* conjunto = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Conjunto 1")});
  auto* otro = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Conjunto 2")});
  auto* primera = orm::make<Actuacion>({orm::arg(Actuacion::conjunto, conjunto)});
  auto* segunda = orm::make<Actuacion>();
  EXPECT_EQ(segunda->id(), 2);
  EXPECT_EQ(segunda->parent(Actuacion::conjunto), nullptr);
  EXPECT_EQ(primera->parent(Actuacion::conjunto), conjunto);
  EXPECT_EQ(conjunto->related(ConjuntoMedidaMejora::actuacion), primera);

  // A set holds one action, not a list: a later action takes its place.
  segunda->set(Actuacion::conjunto, conjunto);
  EXPECT_EQ(conjunto->related(ConjuntoMedidaMejora::actuacion), segunda);
  EXPECT_FALSE(otro->holds(ConjuntoMedidaMejora::actuacion));

  // A whole-building set is a measure set too.
  auto* completo = orm::make<model::ConjuntoMedidaMejoraEdificioCompleto>();
  primera->set(Actuacion::conjunto, completo);
  EXPECT_EQ(primera->parent(Actuacion::conjunto), completo);
  EXPECT_EQ(completo->related(ConjuntoMedidaMejora::actuacion), primera);
}

}  // namespace
}  // namespace modeltest
