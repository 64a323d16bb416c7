// Records and class registries: numbering, sharing, queries, reset and construction order.
#include <gmock/gmock.h>

#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using namespace orm;

using RegistryTest = OrmTest;

// The two ends differ when nothing is registered: first() and get() answer null, while last()
// throws, so a caller needs a null check for one and a handler for the other.
TEST_F(RegistryTest, EmptyRegistryAnswersWithoutRecords) {
  Manager& reg = objects<Edificio>();
  EXPECT_TRUE(reg.all()->empty());
  EXPECT_TRUE(reg.filter({{"nombre", "x"}})->empty());
  EXPECT_EQ(reg.first(), nullptr);
  EXPECT_EQ(reg.get({{"nombre", "x"}}), nullptr);
  EXPECT_THROW(reg.last(), core::IndexError);
  EXPECT_EQ(make<Edificio>()->id(), 1);
}

TEST_F(RegistryTest, IdsAreOneAboveTheHighestPresent) {
  auto* a = make<Edificio>();
  auto* b = make<Edificio>();
  auto* c = make<Edificio>();
  EXPECT_THAT(std::vector<std::int64_t>({a->id(), b->id(), c->id()}), ElementsAre(1, 2, 3));
  c->delete_();
  EXPECT_EQ(make<Edificio>()->id(), 3);  // the id of the deleted last record comes back
  b->delete_();
  EXPECT_EQ(make<Edificio>()->id(), 4);  // a gap below the highest is not filled
  // Emptying the registry leaves no highest id to count from, so numbering starts again at 1.
  info<Edificio>().reset();
  EXPECT_EQ(make<Edificio>()->id(), 1);
}

TEST_F(RegistryTest, NamedIdReplacesTheAssignedOneAndRaisesTheNext) {
  make<Edificio>();
  auto* ten = make<Edificio>({{"id", 10}});
  EXPECT_EQ(ten->id(), 10);
  EXPECT_EQ(make<Edificio>()->id(), 11);
  // The record made above already holds 11, so moving this one from 10 to 4 leaves 1, 4 and 11,
  // and the next id is still 12.
  ten->setId(4);  // an id below the highest changes nothing
  EXPECT_EQ(make<Edificio>()->id(), 12);
  EXPECT_EQ(make<Edificio>()->id(), 13);
}

TEST_F(RegistryTest, LoweringTheHighestIdIsSeenByTheNextConstruction) {
  make<Edificio>();
  auto* top = make<Edificio>({{"id", 10}});
  // Here the record being lowered is itself the highest: 1 and 10 become 1 and 2, so the next id
  // is 3. A remembered maximum would give 11.
  top->setId(2);
  EXPECT_EQ(make<Edificio>()->id(), 3);
}

TEST_F(RegistryTest, SiblingsShareOneRegistryAndOneSequence) {
  auto* a = make<Muro>();
  auto* b = make<Ventana>();
  auto* c = make<Muro>();
  EXPECT_EQ(a->id(), 1);
  EXPECT_EQ(b->id(), 2);
  EXPECT_EQ(c->id(), 3);
  EXPECT_EQ(&objects<Muro>(), &objects<Elemento>());
  // Asking through Ventana returns the two Muro records as well: objects<T>() picks the shared
  // registry and does not filter by class.
  EXPECT_THAT(recordsOf(objects<Ventana>().all()), ElementsAre(a, b, c));
}

TEST_F(RegistryTest, ConstructionRunAgainRenumbersWithoutRegisteringTwice) {
  auto* a = make<Edificio>();
  auto* b = make<Edificio>();
  make<Edificio>();
  // The ids present are 1, 2 and 3, so the second run gives this record 4 instead of its old 2. It
  // keeps its single entry, which is why the size stays at 3.
  b->runConstruction({});
  EXPECT_EQ(b->id(), 4);
  EXPECT_EQ(objects<Edificio>().all()->size(), 3u);
  EXPECT_EQ(make<Edificio>()->id(), 5);
  EXPECT_EQ(a->id(), 1);
}

TEST_F(RegistryTest, FilterWithoutNamesIsTheRegistrysOwnList) {
  make<Edificio>();
  Records all = objects<Edificio>().all();
  EXPECT_EQ(objects<Edificio>().filter({}), all);
  all->remove(all->front());  // the list handed out is the registry itself
  EXPECT_TRUE(objects<Edificio>().all()->empty());
}

TEST_F(RegistryTest, FilterComparesByValueAcrossKinds) {
  auto* a = make<Edificio>({{"nombre", "Añón"}, {"superficie", 3.0}, {"plantas", 2}});
  auto* b = make<Edificio>({{"nombre", "Añón"}, {"superficie", 4.0}, {"plantas", 2}});
  // Leaves plantas and activo unset so that the cases below can match on defaults; a and b hold 2
  // in plantas and so fall out of the case that looks for true.
  auto* c3 = make<Edificio>({{"nombre", "otro"}, {"superficie", 3.0}});
  struct Case {
    const char* name;
    Kwargs kw;
    std::vector<Model*> expected;
  } cases[] = {
      {"text", {{"nombre", "Añón"}}, {a, b}},
      {"integer matches real", {{"superficie", 3}}, {a, c3}},
      {"both names", {{"nombre", "Añón"}, {"superficie", 3}}, {a}},
      // cp1252 bytes of the text; 0x81 is undefined in cp1252 and is dropped before comparing
      {"byte text", {{"nombre", Value::bytes("A\xf1\x81\xf3n")}}, {a, b}},
      {"true equals one (the default)", {{"plantas", true}}, {c3}},
      {"unset field reads its default", {{"activo", false}}, {a, b, c3}},
      {"case counts", {{"nombre", "añón"}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(recordsOf(objects<Edificio>().filter(c.kw)), c.expected);
  }
}

// A missing attribute is an error, not a mismatch. Names are tested in the order given: in the
// second search superficie rules out the Muro first, so it is never asked for vidrio and only the
// Ventana is returned.
TEST_F(RegistryTest, FilterFailsOnARecordLackingTheAttribute) {
  make<Ventana>({{"vidrio", "doble"}});
  make<Muro>();
  EXPECT_THROW(objects<Elemento>().filter({{"vidrio", "doble"}}), core::AttributeError);
  // A record already ruled out by an earlier name is not looked at again.
  EXPECT_EQ(objects<Elemento>().filter({{"superficie", 0.0}, {"vidrio", "doble"}})->size(), 1u);
}

// The record with id 9 is created first, yet the one with id 2 comes out first: order follows the
// id, not the creation.
TEST_F(RegistryTest, FilterReturnsAscendingIds) {
  auto* late = make<Edificio>({{"id", 9}, {"tipo", "B"}});
  auto* early = make<Edificio>({{"id", 2}, {"tipo", "B"}});
  EXPECT_THAT(recordsOf(objects<Edificio>().filter({{"tipo", "B"}})), ElementsAre(early, late));
}

TEST_F(RegistryTest, GetAndGetOrCreate) {
  auto* a = make<Edificio>({{"nombre", "uno"}});
  make<Edificio>({{"nombre", "dos"}});
  make<Edificio>({{"nombre", "dos"}});
  EXPECT_EQ(objects<Edificio>().get({{"nombre", "uno"}}), a);
  EXPECT_EQ(objects<Edificio>().get({{"nombre", "tres"}}), nullptr);
  try {
    objects<Edificio>().get({{"nombre", "dos"}});
    // By default FAIL() returns from the test instead of throwing, so the handler below cannot
    // swallow it.
    FAIL();
  } catch (const core::Error& e) {
    EXPECT_STREQ(e.what(), "Se han encontrado múltiples objetos");
  }
  try {
    info<Edificio>().getOrCreate({{"nombre", "dos"}});
    FAIL();
  } catch (const core::Error& e) {
    EXPECT_STREQ(e.what(), "Multiples intancias encontradas.");
  }
  EXPECT_EQ(info<Edificio>().getOrCreate({{"nombre", "uno"}}), a);
  // No record matches, so the search values become the values of a new record, which takes id 4
  // after the three above.
  Model* made = info<Edificio>().getOrCreate({{"nombre", "tres"}, {"plantas", 4}});
  EXPECT_EQ(made->id(), 4);
  EXPECT_EQ(made->value("plantas"), Value(4));
  EXPECT_EQ(objects<Edificio>().all()->back(), made);
}

// The search covers the whole shared registry, so the result may not be of the class asked; check
// it with isA before casting it down.
TEST_F(RegistryTest, GetOrCreateOnASharedRegistryMayReturnASibling) {
  auto* v = make<Ventana>({{"nombre", "v"}});
  EXPECT_EQ(info<Muro>().getOrCreate({{"nombre", "v"}}), v);
}

TEST_F(RegistryTest, ResetGivesANewListAndKeepsOldOnes) {
  auto* a = make<Muro>();
  Records before = objects<Elemento>().all();
  // Reset swaps in a new list instead of clearing the old one, so lists already handed out keep
  // their records. Ids are then unique only within the current list: a and the new Ventana both
  // have 1.
  info<Muro>().reset();  // the registry is shared: the base's registry is emptied too
  EXPECT_TRUE(objects<Elemento>().all()->empty());
  EXPECT_THAT(recordsOf(before), ElementsAre(a));
  EXPECT_EQ(a->id(), 1);
  EXPECT_EQ(make<Ventana>()->id(), 1);
}

TEST_F(RegistryTest, ClassWithoutRegistryCannotConstruct) {
  EXPECT_THROW(make<SinRegistro>(), core::AttributeError);
  EXPECT_THROW(info<Aislado>().construct(), core::AttributeError);
  EXPECT_EQ(orm::Store::instance().size(), 0u);
}

TEST_F(RegistryTest, FailedConstructionLeavesNothingBehind) {
  auto* e = make<Edificio>();
  // Both links must be undone along with the registration: the entry in the fragiles list and the
  // single fichaFragil on the other side. The failed attempt uses up no id either.
  EXPECT_THROW(make<Fragil>({{"edificio", e}, {"ficha", e}, {"romper", true}}), core::UserDataError);
  EXPECT_TRUE(objects<Fragil>().all()->empty());
  EXPECT_TRUE(e->relatedList("fragiles")->empty());
  EXPECT_TRUE(e->value("fichaFragil").isNull());
  EXPECT_EQ(make<Fragil>({{"edificio", e}})->id(), 1);
}

TEST_F(RegistryTest, AFailedNamedValueEndsConstructionUnregistered) {
  EXPECT_THROW(make<Edificio>({{"fecha", "2021-03-05"}}), core::ValueError);
  EXPECT_TRUE(objects<Edificio>().all()->empty());
}

TEST_F(RegistryTest, ConstructionRunsAlongTheLookupOrder) {
  auto* m = make<MuroAislado>({{"tipo", "dado"}, {"superficie", 3.0}});
  EXPECT_THAT(m->cls().mro().size(), 5u);
  std::vector<std::string> order;
  for (const ClassInfo* c : m->cls().mro()) order.push_back(c->name());
  EXPECT_THAT(order, ElementsAre("MuroAislado", "Aislado", "Muro", "Elemento", "Model"));
  EXPECT_EQ(m->value("tipo"), Value("aislado"));  // the mixin stores after the named values
  EXPECT_EQ(m->value("capas"), Value(2));
  EXPECT_EQ(m->value("superficie"), Value(3.0));
  EXPECT_EQ(m->value("espesor"), Value(0.05));  // a field carried by the mixin
  // The mixin has no registry of its own, so the one used here is reached through Muro.
  EXPECT_EQ(&objects<MuroAislado>(), &objects<Elemento>());
  EXPECT_TRUE(m->isA(info<Aislado>()));
  EXPECT_FALSE(m->isA(info<Ventana>()));
}

TEST_F(RegistryTest, DeletedRecordsStayUsable) {
  auto* e = make<Edificio>({{"nombre", "viejo"}});
  e->delete_();
  EXPECT_EQ(e->value("nombre"), Value("viejo"));
  EXPECT_TRUE(objects<Edificio>().all()->empty());
}

TEST_F(RegistryTest, RegistryStaysOrderedThroughManyDeletes) {
  // Deleting from the front of a large registry must not shift the whole list each time.
  std::vector<Edificio*> all;
  for (int i = 0; i < 5000; ++i) all.push_back(make<Edificio>());
  for (int i = 0; i < 4000; ++i) all[static_cast<std::size_t>(i)]->delete_();
  Records list = objects<Edificio>().all();
  // Fatal on purpose, since the checks below read the front and index 999. With ids 1 to 4000
  // gone, 4001 to 5000 remain.
  ASSERT_EQ(list->size(), 1000u);
  EXPECT_EQ(list->front(), all[4000]);
  EXPECT_EQ((*list)[999], all[4999]);
  EXPECT_EQ(make<Edificio>()->id(), 5001);
}

}  // namespace
}  // namespace ormtest

