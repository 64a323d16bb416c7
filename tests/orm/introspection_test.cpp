// Introspection of fields, links, settings and plain attributes.
#include <gmock/gmock.h>

#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using namespace orm;

using IntrospectionTest = OrmTest;

TEST_F(IntrospectionTest, DeclaredNamesGoMostDerivedFirstWithRepeats) {
  auto* m = make<MuroAislado>();
  // `superficie` comes twice, first from the redeclaration nearer the record's class, then from
  // Elemento. Repeats are kept, so a caller that needs distinct names must drop them itself.
  EXPECT_THAT(m->getNombresDescriptoresInstancia(),
              ElementsAre("espesor", "superficie", "edificio", "edificioVecino", "superficie", "nombre"));
}

TEST_F(IntrospectionTest, LinksOfTheOwnClassOnly) {
  // Muro inherits two links from Elemento, yet the result is empty because inherited links are
  // left out.
  EXPECT_THAT(make<Muro>()->getCamposDescriptores(), IsEmpty());
  auto links = make<Elemento>()->getCamposDescriptores();
  // This must stop the test on failure, because the next line indexes the first link.
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0]->modelName(), "Edificio");
}

TEST_F(IntrospectionTest, PlainAttributesHoldSlotsRelatedListsAndExtras) {
  auto* e = make<Edificio>({{"nombre", "x"}, {"extra", 1}});
  make<Muro>({{"edificio", e}});
  make<Ficha>({{"edificio", e}});
  // Only `nombre` and `extra` were written on `e`. The entries `elementos` and `ficha` appear
  // because a Muro and a Ficha were linked to it.
  EXPECT_THAT(e->getNombresAtributosInstancia(), UnorderedElementsAre("_nombre", "extra", "elementos", "ficha"));
  auto* m = make<Muro>({{"edificio", e}});
  auto names = m->getNombresAtributosInstancia();
  EXPECT_THAT(names, IsEmpty());  // never id, a parent slot or a declared name
}

TEST_F(IntrospectionTest, RelatedListUnderTheEmptyNameIsNotAnAttribute) {
  auto* g = make<Grupo>();
  auto* m = make<Miembro>({{"grupo", g}});
  // The match is exact, so a list kept under the empty name would fail it if it were reported.
  EXPECT_THAT(g->getNombresAtributosInstancia(), ElementsAre("miembros"));
  EXPECT_THAT(recordsOf(g->relatedList("miembros")), ElementsAre(m));
}

TEST_F(IntrospectionTest, DescriptorLookupAndKindNames) {
  auto* m = make<Muro>();
  struct Case {
    const char* name;
    const char* kind;
    const char* declaredBy;
  } cases[] = {
      {"superficie", "FloatField", "Muro"},       {"nombre", "CharField", "Elemento"},
      {"edificio", "ForeignKey", "Elemento"},     {"encoding", "unicode", "Model"},
      {"duplicarDescendientes", "bool", "Model"}, {"objects", "Manager", "Elemento"},
      {"delete", "instancemethod", "Model"},      {"inexistente", "", nullptr},
  };
  // The declaring class is the nearest one: `superficie` resolves to Muro, which redeclares it,
  // and `nombre` to Elemento. An unknown name gives an empty kind and a null class, hence the
  // branch before `owner` is dereferenced.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m->getNombreInstanciaDescriptor(c.name), c.kind);
    const ClassInfo* owner = info<Muro>().declaringClass(c.name);
    if (c.declaredBy)
      EXPECT_EQ(owner->name(), c.declaredBy);
    else
      EXPECT_EQ(owner, nullptr);
  }
  // Callers must test this pointer before reading its `field`.
  EXPECT_EQ(m->getInstanciaDescriptor("inexistente"), nullptr);
  EXPECT_EQ(make<Ficha>()->getNombreInstanciaDescriptor("edificio"), "OneToOneField");
  // Grupo declares the setting again, so it is the owner here, whereas Muro's lookup above ends at
  // Model.
  EXPECT_EQ(info<Grupo>().declaringClass("duplicarDescendientes")->name(), "Grupo");
}

TEST_F(IntrospectionTest, LinkDescriptionsOfTheHierarchy) {
  using D = ClassInfo::LinkDescription;
  // Unlike `getCamposDescriptores`, this includes inherited links: Muro declares none itself but
  // reports both of Elemento's. Each entry gives the link's name, its kind and the class it points
  // to.
  EXPECT_THAT(info<Muro>().listaDescriptoresClase(),
              ElementsAre(D{"edificio", "ForeignKey", "Edificio"}, D{"edificioVecino", "ForeignKey", "Edificio"}));
  EXPECT_THAT(info<Ficha>().listaDescriptoresClase(), ElementsAre(D{"edificio", "OneToOneField", "Edificio"}));
}

}  // namespace
}  // namespace ormtest
