// Links between records: parent slots, related lists and related records.
#include <gmock/gmock.h>

#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace orm;

using LinksTest = OrmTest;

TEST_F(LinksTest, FreshChildReadsNoParent) {
  EXPECT_EQ(make<Muro>()->parent("edificio"), nullptr);
  EXPECT_EQ(make<Ficha>()->parent("edificio"), nullptr);
  EXPECT_TRUE(make<Muro>()->value("edificio").isNull());
}

// The first write decides the place: a joins when it is made and b when its link is set, so
// writing a's link again leaves the order a, b and does not move a to the end.
TEST_F(LinksTest, ForeignKeyKeepsEachChildOnceInOrderOfFirstWrite) {
  auto* e = make<Edificio>();
  auto* a = make<Muro>({{"edificio", e}});
  auto* b = make<Ventana>();
  b->set("edificio", e);
  a->set("edificio", e);  // written again: still once
  EXPECT_EQ(a->parent("edificio"), e);
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), ElementsAre(a, b));
}

// One write of the link updates both sides: the old parent's list loses the child and the new one
// gains it, with no separate removal step.
TEST_F(LinksTest, MovingAChildTakesItOffTheOldParent) {
  auto* a = make<Edificio>();
  auto* b = make<Edificio>();
  auto* m = make<Muro>({{"edificio", a}});
  m->set("edificio", b);
  EXPECT_THAT(recordsOf(a->relatedList("elementos")), IsEmpty());
  EXPECT_THAT(recordsOf(b->relatedList("elementos")), ElementsAre(m));
  m->set("edificio", a);  // and back again
  EXPECT_THAT(recordsOf(a->relatedList("elementos")), ElementsAre(m));
  EXPECT_THAT(recordsOf(b->relatedList("elementos")), IsEmpty());
}

// A one-to-one parent holds its child as a single value and not in a list, so moving the child
// must reset that value to null on the old parent.
TEST_F(LinksTest, MovingAOneToOneChildTakesItOffTheOldParent) {
  auto* a = make<Edificio>();
  auto* b = make<Edificio>();
  auto* f = make<Ficha>({{"edificio", a}});
  EXPECT_EQ(a->value("ficha"), Value(f));
  f->set("edificio", b);
  EXPECT_TRUE(a->value("ficha").isNull());
  EXPECT_EQ(b->value("ficha"), Value(f));
}

TEST_F(LinksTest, WritingNullTakesTheChildOffItsParent) {
  auto* e = make<Edificio>();
  auto* m = make<Muro>({arg(Muro::edificio, e)});
  auto* f = make<Ficha>({arg(Ficha::edificio, e)});
  m->set(Muro::edificio, nullptr);
  f->set(Ficha::edificio, nullptr);
  EXPECT_EQ(m->parent(Muro::edificio), nullptr);
  EXPECT_THAT(e->related(Edificio::elementos), IsEmpty());
  EXPECT_EQ(e->related(Edificio::ficha), nullptr);
  // The null write took m out of the list, so the first of these writes appends it again; the
  // second finds it there and adds nothing.
  m->set(Muro::edificio, e);  // written again after null: once in the list
  m->set(Muro::edificio, e);
  EXPECT_THAT(e->related(Edificio::elementos), ElementsAre(m));
}

// Moving children through no parent to another: deleting the first parent leaves them alone.
TEST_F(LinksTest, AChildMovedThroughNoParentBelongsOnlyToTheLast) {
  auto* a = make<Edificio>();
  auto* b = make<Edificio>();
  auto* m = make<Muro>({arg(Muro::edificio, a)});
  auto* f = make<Ficha>({arg(Ficha::edificio, a)});
  m->set(Muro::edificio, nullptr);
  f->set(Ficha::edificio, nullptr);
  m->set(Muro::edificio, b);
  f->set(Ficha::edificio, b);
  EXPECT_THAT(a->related(Edificio::elementos), IsEmpty());
  EXPECT_EQ(a->related(Edificio::ficha), nullptr);
  // Deleting a parent also deletes the children in its related list, so m outlives this only if
  // its moves really took it off a.
  a->delete_();
  EXPECT_TRUE(objects<Muro>().all()->contains(m));
  EXPECT_THAT(b->related(Edificio::elementos), ElementsAre(m));
  EXPECT_EQ(b->related(Edificio::ficha), f);
  EXPECT_EQ(m->parent(Muro::edificio), b);
}

TEST_F(LinksTest, ClearingKeepsTheSlotAndLeavesTheParentsSide) {
  auto* e = make<Edificio>();
  auto* m = make<Muro>({{"edificio", e}});
  auto* f = make<Ficha>({{"edificio", e}});
  m->delete_();
  f->delete_();
  EXPECT_EQ(m->parent("edificio"), e);
  EXPECT_EQ(f->parent("edificio"), e);
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), IsEmpty());
  EXPECT_TRUE(e->value("ficha").isNull());
  // The slot still holds e after the delete, so this write changes nothing in the slot, yet it
  // must put m back into e's list. A write skipped because the parent is unchanged would leave m
  // out.
  m->set("edificio", e);  // a cleared child written again rejoins the list
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), ElementsAre(m));
}

TEST_F(LinksTest, TwoLinksToOneParentClassKeepSeparateSlots) {
  auto* a = make<Edificio>();
  auto* b = make<Edificio>();
  auto* m = make<Muro>({{"edificio", a}, {"edificioVecino", b}});
  EXPECT_EQ(m->parent("edificio"), a);
  EXPECT_EQ(m->parent("edificioVecino"), b);
  EXPECT_THAT(recordsOf(b->relatedList("vecinos")), ElementsAre(m));
}

TEST_F(LinksTest, OneToOneWithoutRelatedNameUsesTheChildsClassName) {
  auto* e = make<Edificio>();
  // With no related name, the parent's key is the child's class name in lower case, and deleting
  // the child empties that key.
  auto* n = make<NotaUrgente>({{"edificio", e}});
  EXPECT_EQ(e->value("notaurgente"), Value(n));
  EXPECT_FALSE(e->has("nota"));
  n->delete_();
  EXPECT_TRUE(e->value("notaurgente").isNull());
}

TEST_F(LinksTest, ALinkHoldsRecordsOnly) {
  auto* m = make<Muro>();
  // The refused write throws without touching the slot, which still reads as no parent afterwards.
  EXPECT_THROW(m->set("edificio", 3), core::TypeError);
  EXPECT_THROW(m->set("edificio", "x"), core::TypeError);
  EXPECT_EQ(m->parent("edificio"), nullptr);
}

TEST_F(LinksTest, AnyRecordIsAcceptedAsParent) {
  auto* g = make<Grupo>();
  // The parent's list is found by the link's related name, so a Grupo gets an elementos list too.
  auto* m = make<Muro>({{"edificio", g}});
  EXPECT_EQ(m->parent("edificio"), g);
  EXPECT_THAT(recordsOf(g->relatedList("elementos")), ElementsAre(m));
}

TEST_F(LinksTest, LinkNumbersFollowDeclarationOrder) {
  const Member* first = info<Elemento>().lookup("edificio");
  const Member* second = info<Elemento>().lookup("edificioVecino");
  EXPECT_EQ(second->link->id(), first->link->id() + 1);
  // A many-to-one slot key ends in the link's number, for example instanciaPadreEdificio_7 for
  // number 7, while the one-to-one link of Ficha has a key without a number.
  EXPECT_EQ(first->link->slotKey(), "instanciaPadreEdificio_" + std::to_string(first->link->id()));
  EXPECT_EQ(info<Ficha>().lookup("edificio")->link->slotKey(), "instanciaPadreEdificio");
}

}  // namespace
}  // namespace ormtest
