// Cascading delete and deep duplication.
#include <gmock/gmock.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "orm/copia.hpp"
#include "orm/descarte.hpp"
#include "orm/retiradas.hpp"
#include "orm/snapshot.hpp"
#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace orm;

using LifecycleTest = OrmTest;

// A record that hangs from two records of one cascade, as a window hangs from its project and its
// wall: a works with its parts, and sheets of a part that the works lists too.
class Obra : public Model {
  ORM_SCHEMA(Obra)
 public:
  static constexpr Related<> partes{"partes"};
  static constexpr Related<> hojas{"hojas"};
  using Model::Model;
  static void schema(ClassBuilder& b) { b.registry().related(partes).related(hojas); }
};
class Parte : public Model {
  ORM_SCHEMA(Parte)
 public:
  static constexpr Link<Obra> obra{"obra"};
  static constexpr Related<> hojas{"hojas"};
  using Model::Model;
  static void schema(ClassBuilder& b) {
    b.registry().link(obra, ForeignKey{.model = info<Obra>(), .related_name = Obra::partes}).related(hojas);
  }
};
class Hoja : public Model {
  ORM_SCHEMA(Hoja)
 public:
  static constexpr Link<Obra> obra{"obra"};
  static constexpr Link<Parte> parte{"parte"};
  using Model::Model;
  static void schema(ClassBuilder& b) {
    b.registry()
        .link(obra, ForeignKey{.model = info<Obra>(), .related_name = Obra::hojas})
        .link(parte, ForeignKey{.model = info<Parte>(), .related_name = Parte::hojas});
  }
};

class CascadaTest : public OrmTest {
 protected:
  void SetUp() override {
    OrmTest::SetUp();
    static std::once_flag once;
    std::call_once(once, [] {
      Module& m = module("ormtest.cascada");
      m.declare<Obra>();
      m.declare<Parte>();
      m.declare<Hoja>();
    });
  }
};

// Deleting a part takes each of its sheets out of the list of a works that stays, as one removal
// after another would: the works' other sheets keep their order, and a sheet listed twice loses
// one place per deletion. Deleting a works reaches its sheets through its parts first and deletes
// each once.
TEST_F(CascadaTest, RecordsLeaveTheListsOfTheirOtherParentInOrder) {
  auto* obra = make<Obra>();
  auto* parte = make<Parte>({arg(Parte::obra, obra)});
  std::vector<Model*> quedan, hojasDeLaParte;
  for (int i = 0; i < 10; ++i) {
    quedan.push_back(make<Hoja>({arg(Hoja::obra, obra)}));
    hojasDeLaParte.push_back(make<Hoja>({arg(Hoja::obra, obra), arg(Hoja::parte, parte)}));
  }
  // Listed a second time by hand: one place goes with the sheet's deletion.
  obra->relatedList(Obra::hojas)->push_back(Value(hojasDeLaParte[3]));
  parte->delete_();
  EXPECT_THAT(recordsOf(obra->relatedList(Obra::hojas)), ::testing::ElementsAreArray([&] {
                std::vector<Model*> r = quedan;
                r.push_back(hojasDeLaParte[3]);
                return r;
              }()));
  EXPECT_THAT(recordsOf(objects<Hoja>().all()), ::testing::ElementsAreArray(quedan));

  auto* otra = make<Parte>({arg(Parte::obra, obra)});
  for (Model* h : quedan) h->set("parte", Value(otra));
  obra->delete_();
  EXPECT_THAT(recordsOf(objects<Hoja>().all()), IsEmpty());
  EXPECT_THAT(recordsOf(objects<Parte>().all()), IsEmpty());
  EXPECT_THAT(recordsOf(otra->relatedList(Parte::hojas)), IsEmpty());
  EXPECT_TRUE(diagnostics.empty());
}

// Every other sheet of a works, from the last, deleted with a twin appended to the works, as the
// conversions of a project's elements go; in a batch of deletes or not. `aMitad` gets the works'
// list as read halfway.
struct Paseo {
  Obra* obra = nullptr;
  std::vector<Model*> hechas;  // the sheets, then the twins, as they were made

  // The works' list, each sheet as its place in `hechas`.
  std::vector<std::size_t> lista() const {
    std::vector<std::size_t> out;
    for (Model* r : recordsOf(obra->relatedList(Obra::hojas)))
      out.push_back(static_cast<std::size_t>(std::find(hechas.begin(), hechas.end(), r) - hechas.begin()));
    return out;
  }
};

Paseo pasea(bool enLote, std::vector<std::size_t>& aMitad) {
  Paseo p;
  p.obra = make<Obra>();
  for (int i = 0; i < 12; ++i) p.hechas.push_back(make<Hoja>({arg(Hoja::obra, p.obra)}));
  // Listed a second time by hand: its deletion takes out its first place only.
  p.obra->relatedList(Obra::hojas)->push_back(Value(p.hechas[4]));
  std::optional<DeleteBatch> lote;
  if (enLote) lote.emplace();
  for (std::size_t i = 12; i-- > 0;) {
    if (i % 2) continue;
    p.hechas.push_back(make<Hoja>({arg(Hoja::obra, p.obra)}));
    p.hechas[i]->delete_();
    if (i == 6) aMitad = p.lista();
  }
  return p;
}

// A batch makes the deletes' removals from a list together, once it ends or whenever the list is
// read, and the appends meanwhile do not make them: what is left is what one delete after another
// leaves, read halfway as at the end.
TEST_F(CascadaTest, ABatchOfDeletesLeavesWhatOneAfterAnotherLeaves) {
  std::vector<std::size_t> mitad, mitadEnLote;
  const Paseo uno = pasea(false, mitad);
  const Paseo lote = pasea(true, mitadEnLote);
  EXPECT_THAT(uno.lista(), ElementsAre(1, 3, 5, 7, 9, 11, 4, 12, 13, 14, 15, 16, 17));
  EXPECT_EQ(lote.lista(), uno.lista());
  EXPECT_THAT(mitad, ElementsAre(0, 1, 2, 3, 4, 5, 7, 9, 11, 4, 12, 13, 14));
  EXPECT_EQ(mitadEnLote, mitad);

  // Whether its works still lists a sheet: not once deleted, nor once given another works or none.
  EXPECT_FALSE(lote.hechas[0]->listed(Hoja::obra));
  EXPECT_TRUE(lote.hechas[1]->listed(Hoja::obra));
  EXPECT_TRUE(lote.hechas[12]->listed(Hoja::obra));
  lote.hechas[1]->set(Hoja::obra, nullptr);
  EXPECT_FALSE(lote.hechas[1]->listed(Hoja::obra));
  lote.hechas[3]->set(Hoja::obra, make<Obra>());
  EXPECT_TRUE(lote.hechas[3]->listed(Hoja::obra));
  EXPECT_THAT(lote.lista(), ElementsAre(5, 7, 9, 11, 4, 12, 13, 14, 15, 16, 17));
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(LifecycleTest, DeleteCascadesToChildren) {
  auto* e = make<Edificio>();
  auto* other = make<Edificio>();
  auto* a = make<Muro>({{"edificio", e}});
  auto* b = make<Ventana>({{"edificio", e}, {"edificioVecino", other}});
  auto* c = make<Muro>({{"edificio", e}});
  auto* survivor = make<Muro>({{"edificio", other}});
  core::ListPtr oldList = e->relatedList("elementos");
  EXPECT_TRUE(e->delete_());
  EXPECT_TRUE(objects<Edificio>().filter({{"id", e->id()}})->empty());
  EXPECT_THAT(recordsOf(objects<Elemento>().all()), ElementsAre(survivor));
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), IsEmpty());
  for (Model* child : {static_cast<Model*>(a), static_cast<Model*>(b), static_cast<Model*>(c)})
    EXPECT_EQ(child->parent("edificio"), e);  // children still read the deleted parent
  // A child's links to records of other classes are cleared normally... here the neighbour is an
  // Edificio too, the excluded class, so b stays in its list.
  EXPECT_THAT(recordsOf(other->relatedList("vecinos")), ElementsAre(b));
  EXPECT_EQ(oldList->size(), 3u);  // the walked list is replaced, not emptied
}

// A list that leads back to a record being deleted (the record itself, or a child listing its
// parent) is walked once: the delete ends, and every record of the cycle leaves the store's registry.
TEST_F(LifecycleTest, DeleteEndsOnListsThatLeadBackToTheRecord) {
  auto* e = make<Edificio>();
  auto* a = make<Muro>({{"edificio", e}});
  auto* otro = make<Edificio>();
  e->setPlain("elementos", Value::makeList({Value(a), Value(e), Value(otro)}));
  otro->setPlain("elementos", Value::makeList({Value(e)}));
  EXPECT_TRUE(e->delete_());
  EXPECT_THAT(recordsOf(objects<Edificio>().all()), IsEmpty());
  EXPECT_THAT(recordsOf(objects<Elemento>().all()), IsEmpty());
}

TEST_F(LifecycleTest, DeletingAChildLeavesItsParentsList) {
  auto* e = make<Edificio>();
  auto* a = make<Muro>({{"edificio", e}});
  auto* b = make<Muro>({{"edificio", e}});
  a->delete_();
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), ElementsAre(b));
  EXPECT_EQ(a->parent("edificio"), e);
  EXPECT_THAT(recordsOf(objects<Elemento>().all()), ElementsAre(b));
  a->delete_();  // twice: nothing more changes
  EXPECT_THAT(recordsOf(objects<Elemento>().all()), ElementsAre(b));
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), ElementsAre(b));
}

TEST_F(LifecycleTest, ClassKeepingDescendantsKeepsThemOnDelete) {
  auto* g = make<Grupo>();
  auto* m = make<Miembro>({{"grupo", g}});
  g->delete_();
  EXPECT_THAT(recordsOf(objects<Miembro>().all()), ElementsAre(m));
  EXPECT_THAT(recordsOf(g->relatedList("miembros")), ElementsAre(m));
}

TEST_F(LifecycleTest, OneToOneChildIsNotDeletedWithItsParent) {
  auto* e = make<Edificio>();
  auto* f = make<Ficha>({{"edificio", e}});
  e->delete_();
  EXPECT_THAT(recordsOf(objects<Ficha>().all()), ElementsAre(f));
  EXPECT_EQ(f->parent("edificio"), e);
}

// What a failed step made goes, as made: a building made by the step that shares its list of
// elements with one made before takes none of that list's earlier elements with it, as a cascading
// delete would; what the step linked to earlier records leaves their lists and related records.
TEST_F(LifecycleTest, DiscardingWhatAStepMadeLeavesWhatItFound) {
  auto* antiguo = make<Edificio>();
  auto* muro = make<Muro>({{"edificio", antiguo}});
  const Store::Mark antes = Store::instance().mark();

  auto* nuevo = make<Edificio>();
  nuevo->setPlain("elementos", Value(antiguo->relatedList("elementos")));
  auto* ventana = make<Ventana>({{"edificio", nuevo}, {"edificioVecino", antiguo}});
  auto* ficha = make<Ficha>({{"edificio", antiguo}});
  auto* borrado = make<Muro>({{"edificio", antiguo}});
  borrado->delete_();
  ASSERT_THAT(recordsOf(antiguo->relatedList("elementos")), ElementsAre(muro, ventana));
  discardMadeSince(antes);

  EXPECT_THAT(recordsOf(objects<Edificio>().all()), ElementsAre(antiguo));
  EXPECT_THAT(recordsOf(objects<Elemento>().all()), ElementsAre(muro));
  EXPECT_THAT(recordsOf(objects<Ficha>().all()), IsEmpty());
  EXPECT_THAT(recordsOf(antiguo->relatedList("elementos")), ElementsAre(muro));
  EXPECT_THAT(recordsOf(antiguo->relatedList("vecinos")), IsEmpty());
  EXPECT_TRUE(antiguo->value(Edificio::ficha).isNull());
  EXPECT_EQ(muro->parent("edificio"), antiguo);
  EXPECT_EQ(ficha->parent("edificio"), nullptr);
  EXPECT_TRUE(diagnostics.empty());
}

// A mark is a place in the order records are made, not a count: a record made before it and
// discarded since does not hide from a later undo the first record the step made.
TEST_F(LifecycleTest, AMarkOutlivesTheDiscardOfEarlierRecords) {
  auto* antiguo = make<Edificio>();
  auto* temporal = make<Muro>({{"edificio", antiguo}});
  const Store::Mark antes = Store::instance().mark();
  discard(std::vector{Store::instance().held(*temporal)});
  auto* nuevo = make<Muro>({{"edificio", antiguo}});
  discardMadeSince(antes);
  EXPECT_THAT(recordsOf(objects<Elemento>().all()), IsEmpty());
  EXPECT_THAT(recordsOf(antiguo->relatedList("elementos")), IsEmpty());
  EXPECT_EQ(nuevo->parent("edificio"), nullptr);
}

// Discarded records leave the store, their registries and the lists and related records of the
// parents that stay; children that stay lose them as parent. A record given twice, or one the store
// no longer holds (discarded before, or gone with a clear), is passed over.
TEST_F(LifecycleTest, DiscardedRecordsLeaveNothingPointingAtThem) {
  auto* queda = make<Edificio>();
  auto* muroQueda = make<Muro>({{"edificio", queda}});
  const std::size_t antes = Store::instance().size();

  auto* va = make<Edificio>();
  auto* muroVa = make<Muro>({{"edificio", queda}, {"edificioVecino", va}});
  auto* hijoQueda = make<Muro>({{"edificio", va}});
  auto* ficha = make<Ficha>({{"edificio", queda}});
  const std::vector<Store::Held> van{Store::instance().held(*va), Store::instance().held(*muroVa),
                                     Store::instance().held(*ficha), Store::instance().held(*va)};
  discard(van);

  EXPECT_EQ(Store::instance().size(), antes + 1);
  EXPECT_THAT(recordsOf(objects<Edificio>().all()), ElementsAre(queda));
  EXPECT_THAT(recordsOf(objects<Elemento>().all()), ElementsAre(muroQueda, hijoQueda));
  EXPECT_THAT(recordsOf(objects<Ficha>().all()), IsEmpty());
  EXPECT_THAT(recordsOf(queda->relatedList("elementos")), ElementsAre(muroQueda));
  EXPECT_TRUE(queda->value(Edificio::ficha).isNull());
  EXPECT_EQ(hijoQueda->parent("edificio"), nullptr);
  for (const Store::Held& h : van) EXPECT_FALSE(Store::instance().holds(h));

  // Given again, and after a clear that made way for new records: nothing happens.
  discard(van);
  EXPECT_EQ(Store::instance().size(), antes + 1);
  const Store::Held deAntes = Store::instance().held(*muroQueda);
  Store::instance().clear();
  auto* otro = make<Muro>();
  discard(std::vector{deAntes});
  EXPECT_THAT(recordsOf(objects<Elemento>().all()), ElementsAre(otro));
  EXPECT_EQ(Store::instance().size(), 1u);
}

// Everything made since a mark goes as any records given one by one go: a record made before it
// and moved since under a new parent loses that parent, and an older parent loses its new children.
TEST_F(LifecycleTest, WhatWasMadeSinceAMarkGoesAsRecordsGivenOneByOne) {
  for (const bool porMarca : {true, false}) {
    SCOPED_TRACE(porMarca ? "since_a_mark" : "one_by_one");
    Store::instance().clear();
    auto* queda = make<Edificio>();
    auto* muroQueda = make<Muro>({{"edificio", queda}});
    const Store::Mark antes = Store::instance().mark();
    auto* va = make<Edificio>();
    muroQueda->set("edificio", va);
    auto* muroVa = make<Muro>({{"edificio", queda}, {"edificioVecino", va}});
    auto* ficha = make<Ficha>({{"edificio", queda}});
    if (porMarca) {
      discard(Store::instance().madeSince(antes));
    } else {
      // The same records, not in the order they were made: no longer the store's last ones.
      discard(std::vector{Store::instance().held(*ficha), Store::instance().held(*va),
                          Store::instance().held(*muroVa)});
    }
    EXPECT_EQ(Store::instance().size(), 2u);
    EXPECT_THAT(recordsOf(objects<Edificio>().all()), ElementsAre(queda));
    EXPECT_THAT(recordsOf(objects<Elemento>().all()), ElementsAre(muroQueda));
    EXPECT_THAT(recordsOf(objects<Ficha>().all()), IsEmpty());
    EXPECT_EQ(muroQueda->parent("edificio"), nullptr);
    EXPECT_THAT(recordsOf(queda->relatedList("elementos")), IsEmpty());
    EXPECT_TRUE(queda->value(Edificio::ficha).isNull());
  }
}

// A copy pointing one way at a parent that stays takes nothing of the parent with it: the
// original keeps its place in the parent's list.
TEST_F(LifecycleTest, TemporaryCopiesGoWithTheirHolderAndLeaveTheOriginals) {
  auto* e = make<Edificio>();
  auto* v = make<Ventana>({{"edificio", e}, {"nombre", "v"}});
  const std::size_t antes = Store::instance().size();
  {
    TemporaryRecords copias;
    const Store::Mark m = Store::instance().mark();
    CopiaAcotada op([](const Model& r) { return r.isA(info<Elemento>()); });
    Model& c = op.copia(*v);
    copias.takeMadeSince(m);
    EXPECT_EQ(copias.size(), 1u);
    EXPECT_EQ(c.parent("edificio"), e);
    TemporaryRecords movidas = std::move(copias);
    EXPECT_EQ(Store::instance().size(), antes + 1);
  }
  EXPECT_EQ(Store::instance().size(), antes);
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), ElementsAre(v));
  EXPECT_EQ(v->parent("edificio"), e);
}

TEST_F(LifecycleTest, DuplicateWithNewParents) {
  auto* a = make<Edificio>();
  auto* b = make<Edificio>();
  auto* na = make<Edificio>();
  auto* nb = make<Edificio>();
  auto* v = make<Ventana>({{"edificio", a}, {"edificioVecino", b}, {"nombre", "v1"}, {"superficie", 2.5}});
  Model* copy = v->duplicar({{"edificio", na}, {"edificioVecino", nb}});
  EXPECT_NE(copy, v);
  EXPECT_EQ(&copy->cls(), &info<Ventana>());
  EXPECT_EQ(copy->id(), 2);  // numbered in the registry it shares with its base
  EXPECT_EQ(copy->value("nombre"), Value("v1"));
  EXPECT_EQ(copy->value("superficie"), Value(2.5));
  EXPECT_THAT(recordsOf(na->relatedList("elementos")), ElementsAre(copy));
  EXPECT_THAT(recordsOf(nb->relatedList("vecinos")), ElementsAre(copy));
  EXPECT_THAT(recordsOf(a->relatedList("elementos")), ElementsAre(v));
  EXPECT_EQ(v->parent("edificio"), a);
}

TEST_F(LifecycleTest, UnnamedLinksKeepTheOriginalParent) {
  auto* a = make<Edificio>();
  auto* f = make<Ficha>({{"edificio", a}});
  auto* v = make<Ventana>({{"edificio", a}});
  Model* vc = v->duplicar();
  EXPECT_EQ(vc->parent("edificio"), a);
  EXPECT_THAT(recordsOf(a->relatedList("elementos")), ElementsAre(v, vc));
  Model* fc = f->duplicar();
  EXPECT_EQ(fc->parent("edificio"), a);
  EXPECT_EQ(a->value("ficha"), Value(f));  // a one-to-one parent keeps its one related record
}

TEST_F(LifecycleTest, DuplicateCopiesChildrenUnderTheCopy) {
  auto* e = make<Edificio>({{"nombre", "orig"}, {"notas", Value::makeList({1.5, Value::makeList({2})})}});
  auto* m = make<Muro>({{"edificio", e}, {"nombre", "m"}});
  auto* f = make<Ficha>({{"edificio", e}});
  Model* copy = e->duplicar();
  auto children = recordsOf(copy->relatedList("elementos"));
  ASSERT_EQ(children.size(), 1u);
  EXPECT_NE(children[0], m);
  EXPECT_EQ(children[0]->value("nombre"), Value("m"));
  EXPECT_EQ(children[0]->parent("edificio"), copy);
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), ElementsAre(m));
  Model* fcopy = copy->value("ficha").recordAs<Model>();
  ASSERT_NE(fcopy, nullptr);
  EXPECT_NE(fcopy, f);
  EXPECT_EQ(fcopy->parent("edificio"), copy);
  EXPECT_EQ(e->value("ficha"), Value(f));
  // Plain lists are copied deep: the copy's nested list is its own.
  Value notes = copy->value("notas");
  EXPECT_EQ(notes, e->value("notas"));
  notes.list()[1].list().push_back(3);
  EXPECT_EQ(e->value("notas"), Value::makeList({1.5, Value::makeList({2})}));
}

TEST_F(LifecycleTest, ListFieldValuesAreCopiedNotShared) {
  auto* e = make<Edificio>({{"etiquetas", Value::makeList({"a"})}});
  Model* copy = e->duplicar();
  copy->value("etiquetas").list().push_back("b");
  EXPECT_EQ(e->value("etiquetas"), Value::makeList({"a"}));
}

TEST_F(LifecycleTest, ClassKeepingDescendantsSharesHeldRecordsOnDuplicate) {
  auto* g = make<Grupo>({{"nombre", "g"}});
  auto* m = make<Miembro>({{"grupo", g}, {"ficha", g}});
  Model* copy = g->duplicar();
  EXPECT_EQ(copy->value("ficha"), Value(m));  // the very same child record
  EXPECT_THAT(recordsOf(copy->relatedList("miembros")), IsEmpty());
  EXPECT_THAT(recordsOf(objects<Miembro>().all()), ElementsAre(m));
}

TEST_F(LifecycleTest, AChildThatCannotBeDuplicatedIsReportedAndSkipped) {
  auto* e = make<Edificio>();
  make<Muro>({{"edificio", e}});
  // A child whose date slot holds text (written past its declaration) cannot be copied: writing
  // that text through the declaration fails.
  auto* bad = make<Edificio>();
  bad->setOwnAttr("_fecha", "no es una fecha");
  e->relatedList("elementos")->insert(e->relatedList("elementos")->begin(), Value(bad));
  Model* copy = e->duplicar();
  EXPECT_THAT(diagnostics, ElementsAre("Problemas aplicando el método duplicar a:  Edificio"));
  EXPECT_EQ(copy->relatedList("elementos")->size(), 1u);
}

// A step that fails halfway: it changed values, moved the record to another parent, gave it a
// child and a plain attribute, made a record of its own; all of it is undone.
TEST_F(LifecycleTest, AllOrNothingPutsTheRecordBackAndDeletesWhatTheStepMade) {
  auto* casa = make<Edificio>({{"nombre", "Casa"}});
  auto* otra = make<Edificio>({{"nombre", "Otra"}});
  auto* muro = make<Muro>({{"edificio", casa}, {"nombre", "Norte"}, {"superficie", 12.5}});
  auto* hermano = make<Muro>({{"edificio", casa}});
  auto* ficha = make<Ficha>({{"edificio", casa}});
  const std::string antes = casa->serializarInstanciaJson() + muro->serializarInstanciaJson();
  EXPECT_THROW(allOrNothing(*muro,
                            [&] {
                              muro->set("nombre", "Sur");
                              muro->set("superficie", Value());
                              muro->set("edificio", otra);
                              muro->set("edificio", casa);
                              muro->setPlain("anotacion", Value("x"));
                              make<Muro>({{"edificio", casa}});
                              make<Ficha>({{"edificio", otra}});
                              throw core::UserDataError("fila mala");
                            }),
               core::UserDataError);
  EXPECT_EQ(muro->value("nombre"), Value("Norte"));
  EXPECT_EQ(muro->value("superficie"), Value(12.5));
  EXPECT_EQ(muro->parent("edificio"), casa);
  EXPECT_FALSE(muro->hasPlain("anotacion"));
  EXPECT_THAT(recordsOf(objects<Elemento>().all()), ElementsAre(muro, hermano));
  EXPECT_THAT(recordsOf(casa->relatedList("elementos")), ElementsAre(muro, hermano));
  EXPECT_THAT(recordsOf(objects<Ficha>().all()), ElementsAre(ficha));
  EXPECT_THAT(recordsOf(otra->relatedList("elementos")), IsEmpty());
  EXPECT_EQ(casa->serializarInstanciaJson() + muro->serializarInstanciaJson(), antes);
}

// A step that changes the record's lists in place (its related list reordered and cut, a plain
// list of records and other values rewritten) and fails: each list holds again what it held, item
// by item, whether it held records only or not.
TEST_F(LifecycleTest, AllOrNothingPutsTheRecordsListsBackInPlace) {
  auto* casa = make<Edificio>();
  auto* norte = make<Muro>({{"edificio", casa}});
  auto* sur = make<Muro>({{"edificio", casa}});
  auto* este = make<Muro>({{"edificio", casa}});
  casa->setPlain("mezcla", Value::makeList({Value(sur), Value("texto"), Value(2.5), Value(norte)}));
  casa->setPlain("vacia", Value::makeList());
  const core::ListPtr elementos = casa->relatedList("elementos");
  EXPECT_THROW(allOrNothing(*casa,
                            [&] {
                              std::reverse(elementos->begin(), elementos->end());
                              elementos->pop_back();
                              core::List& mezcla = casa->findPlain("mezcla")->list();
                              mezcla[0] = Value(este);
                              mezcla[1] = Value(norte);
                              mezcla.push_back(Value(casa));
                              casa->findPlain("vacia")->list().push_back(Value(sur));
                              throw core::UserDataError("fila mala");
                            }),
               core::UserDataError);
  EXPECT_THAT(recordsOf(casa->relatedList("elementos")), ElementsAre(norte, sur, este));
  EXPECT_EQ(casa->relatedList("elementos"), elementos);
  const core::List& mezcla = casa->findPlain("mezcla")->list();
  ASSERT_EQ(mezcla.size(), 4u);
  EXPECT_EQ(mezcla[0].record(), sur);
  EXPECT_EQ(mezcla[1], Value("texto"));
  EXPECT_EQ(mezcla[2], Value(2.5));
  EXPECT_EQ(mezcla[3].record(), norte);
  EXPECT_TRUE(casa->findPlain("vacia")->list().empty());
}

TEST_F(LifecycleTest, AllOrNothingKeepsWhatASuccessfulStepDid) {
  auto* casa = make<Edificio>();
  auto* muro = make<Muro>({{"edificio", casa}});
  const int leido = allOrNothing(*muro, [&] {
    muro->set("nombre", "Este");
    make<Muro>({{"edificio", casa}});
    return 7;
  });
  EXPECT_EQ(leido, 7);
  EXPECT_EQ(muro->value("nombre"), Value("Este"));
  EXPECT_EQ(casa->relatedList("elementos")->size(), 2u);
}

}  // namespace
}  // namespace ormtest
