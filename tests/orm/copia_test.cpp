// Deep copies that join no registry, as far as their caller's reach.
#include <gmock/gmock.h>

#include "orm/copia.hpp"
#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using namespace orm;

using CopiaTest = OrmTest;

bool soloElementos(const Model& r) { return r.isA(info<Elemento>()); }
bool conEdificiosYFichas(const Model& r) {
  return r.isA(info<Elemento>()) || r.isA(info<Edificio>()) || r.isA(info<Ficha>());
}
bool soloFichas(const Model& r) { return r.isA(info<Ficha>()); }

Model* relacionado(const Model& r, std::string_view nombre) {
  const Value* v = r.findPlain(nombre);
  return v && v->isRecord() ? static_cast<Model*>(v->record()) : nullptr;
}

TEST_F(CopiaTest, ACopyKeepsClassValuesAndIdJoinsNoRegistryAndPointsOutOfReachOneWay) {
  auto* e = make<Edificio>({{"nombre", "E"}});
  make<Muro>({{"edificio", e}});
  auto* v = make<Ventana>({{"edificio", e}, {"nombre", "v1"}, {"superficie", 2.5}, {"vidrio", "doble"}});
  CopiaAcotada op(&soloElementos);
  Model& c = op.copia(*v);
  ASSERT_NE(&c, v);
  EXPECT_EQ(&c.cls(), &info<Ventana>());
  EXPECT_EQ(c.id(), v->id());
  EXPECT_EQ(c.value("nombre"), Value("v1"));
  EXPECT_EQ(c.value("superficie"), Value(2.5));
  EXPECT_EQ(c.value("vidrio"), Value("doble"));
  EXPECT_EQ(objects<Elemento>().all()->size(), 2u);
  // The building is out of reach: the copy reads it, the building does not list the copy.
  EXPECT_EQ(c.parent("edificio"), e);
  EXPECT_EQ(e->relatedList("elementos")->size(), 2u);
  // Once per operation; another operation makes another copy.
  EXPECT_EQ(&op.copia(*v), &c);
  CopiaAcotada otra(&soloElementos);
  EXPECT_NE(&otra.copia(*v), &c);

  // A copy changed or deleted leaves the original, its parent and the registry as they were.
  c.set("nombre", "cambiado");
  c.set("edificio", Value());
  c.delete_();
  EXPECT_EQ(v->value("nombre"), Value("v1"));
  EXPECT_EQ(v->parent("edificio"), e);
  EXPECT_EQ(e->relatedList("elementos")->size(), 2u);
  EXPECT_EQ(objects<Elemento>().all()->size(), 2u);
}

TEST_F(CopiaTest, ParentsWithinReachAreCopiedOnceAndListOnlyTheCopiesLinkedToThem) {
  auto* e = make<Edificio>({{"nombre", "E"}, {"etiquetas", Value::makeList({"a"})}});
  auto* f = make<Ficha>({{"edificio", e}});
  auto* a = make<Muro>({{"edificio", e}, {"nombre", "a"}});
  auto* b = make<Muro>({{"edificio", e}, {"nombre", "b"}});
  auto* otro = make<Muro>({{"edificio", e}, {"nombre", "otro"}});
  CopiaAcotada op(&conEdificiosYFichas);
  Model& ca = op.copia(*a);
  Model& cb = op.copia(*b);
  Model* ce = ca.parent("edificio");
  ASSERT_NE(ce, nullptr);
  EXPECT_NE(ce, e);
  EXPECT_EQ(cb.parent("edificio"), ce);
  EXPECT_EQ(ce->id(), e->id());
  EXPECT_EQ(ce->value("nombre"), Value("E"));
  EXPECT_THAT(recordsOf(ce->relatedList("elementos")), ElementsAre(&ca, &cb));
  // The building's one-to-one record is copied with it and points to the building's copy.
  Model* cf = relacionado(*ce, "ficha");
  ASSERT_NE(cf, nullptr);
  EXPECT_NE(cf, f);
  EXPECT_EQ(cf->parent("edificio"), ce);
  // Nothing of the originals changed, no registry gained a record.
  ce->value("etiquetas").list().push_back(Value("b"));
  EXPECT_EQ(e->value("etiquetas"), Value::makeList({"a"}));
  EXPECT_EQ(relacionado(*e, "ficha"), f);
  EXPECT_EQ(f->parent("edificio"), e);
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), ElementsAre(a, b, otro));
  EXPECT_EQ(objects<Edificio>().all()->size(), 1u);
  EXPECT_EQ(objects<Elemento>().all()->size(), 3u);
  EXPECT_EQ(objects<Ficha>().all()->size(), 1u);
}

TEST_F(CopiaTest, AOneToOneParentOutOfReachIsNotPointedTo) {
  auto* e = make<Edificio>();
  auto* f = make<Ficha>({{"edificio", e}});
  CopiaAcotada op(&soloFichas);
  Model& cf = op.copia(*f);
  EXPECT_EQ(cf.parent("edificio"), nullptr);
  cf.delete_();
  EXPECT_EQ(relacionado(*e, "ficha"), f);
  // A related record out of reach is not carried by the copy of its parent either.
  CopiaAcotada soloEdificio([](const Model& r) { return r.isA(info<Edificio>()); });
  EXPECT_EQ(relacionado(soloEdificio.copia(*e), "ficha"), nullptr);
}

TEST_F(CopiaTest, TheClassConstructionStepsDoNotOverwriteTheCopiedValues) {
  auto* m = make<MuroAislado>();
  m->set(MuroAislado::capas, 5);
  m->set(Aislado::tipo, "otro");
  CopiaAcotada op(&soloElementos);
  Model& c = op.copia(*m);
  EXPECT_EQ(c.value("capas"), Value(5));
  EXPECT_EQ(c.value("tipo"), Value("otro"));
  EXPECT_EQ(c.id(), m->id());
  EXPECT_EQ(objects<Elemento>().all()->size(), 1u);
  // The next record made is numbered and registered as ever.
  auto* siguiente = make<Muro>();
  EXPECT_EQ(siguiente->id(), m->id() + 1);
  EXPECT_EQ(objects<Elemento>().all()->size(), 2u);
}

}  // namespace
}  // namespace ormtest
