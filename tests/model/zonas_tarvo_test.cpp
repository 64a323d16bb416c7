// Zones and shading patterns in and out of the host's zone objects and pattern rows.
#include <gtest/gtest.h>

#include "core/errors.hpp"
#include "model/proyecto.hpp"
#include "model/tarvo.hpp"
#include "model/zonas.hpp"
#include "model_fixture.hpp"
#include "tarvo/envolvente.hpp"

namespace modeltest {
namespace {

// Takes zones, subzones and shading patterns from host values into model records and back again.
// SetUp gives each test a project with a Tarvo record linked to it. importarZonas stores the host
// zones in that Tarvo record and then imports them into the project, so a subzone can look up a
// root that has no record yet. That lookup needs the project link and the stored list in place
// before the import is called. The export and area tests build their zones directly and use no
// host list.
class ZonasTarvoTest : public ModelTest {
 protected:
  // Also called by hand in the broken-chain test, after the store is cleared, to give each case a
  // new project and Tarvo record.
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<model::Proyecto>();
    tarvo = orm::make<model::Tarvo>();
    proyecto->set("tarvo", Value(tarvo));
    proyecto->set("provincia", "Madrid");
  }

  // Name and root go in as byte texts, while the area is passed on as given. A test can therefore
  // supply a number, readable text such as "20.5" or text that must be refused such as "13,5".
  static Value zonaTarvo(const char* nombre, Value superficie, const char* raiz) {
    core::ObjectPtr o = tarvo::nuevaZonaTarvo();
    o->set("nombre", Value::bytes(nombre));
    o->set("superficie", superficie);
    o->set("raiz", Value::bytes(raiz));
    return Value(o);
  }

  // The project-level import: a zone or subzone per host zone whose name is not taken yet.
  void importarZonas(std::initializer_list<Value> lista) {
    // The complete list is stored before the first import, because a subzone may name a root that
    // comes later in it.
    tarvo->member("datosEnvolvente").list()[3] = Value::makeList(lista);
    for (const Value& z : lista) {
      const Value nombre = z.object().get("nombre");
      bool tomado = false;
      // Read again for every host zone, since the import of one subzone can add its roots to the
      // project. A list read once before the loop would miss them and import those zones twice.
      const core::ListPtr lista_r = proyecto->related("zonas");
      for (const Value& r : *lista_r) tomado = tomado || r.recordAs<orm::Model>()->get("nombre") == nombre;
      if (tomado) continue;
      // The fixed building text as root marks a top-level zone. Any other root is the name of
      // another zone and makes a subzone.
      if (z.object().get("raiz") == Value(tarvo::kEdificioObjeto)) {
        auto* zona = orm::make<model::Zona>();
        zona->set("proyecto", Value(proyecto));
        zona->importarDeTarvo(z);
      } else {
        auto* subzona = orm::make<model::Subzona>();
        // The link is set before the import, which reaches the stored host zones through the
        // project. It also puts the subzone in the project's list ahead of any root its import
        // creates.
        subzona->set("proyecto", Value(proyecto));
        subzona->importarDeTarvo(z);
      }
    }
  }

  // Joins class and name, in the order the records joined the project, so one comparison checks
  // kind, name and order.
  std::vector<std::string> nombres() const {
    std::vector<std::string> out;
    const core::ListPtr lista_r = proyecto->related("zonas");
    for (const Value& r : *lista_r)
      out.push_back(std::string(r.recordAs<orm::Model>()->className()) + " " +
                    r.recordAs<orm::Model>()->get("nombre").bytesData());
    return out;
  }

  model::Proyecto* proyecto = nullptr;
  model::Tarvo* tarvo = nullptr;
};

TEST_F(ZonasTarvoTest, SubzonesFindOrCreateTheirRootsWhateverTheOrder) {
  // Children come first here. Importing C creates B, and B in turn creates A, so the loop then
  // finds both names taken and skips them. The texts "20.5" and "100" end up as the numbers 20.5
  // and 100.0.
  importarZonas({zonaTarvo("C", "20.5", "B"), zonaTarvo("B", 50.0, "A"), zonaTarvo("A", "100", "Edificio Objeto")});
  EXPECT_EQ(nombres(), (std::vector<std::string>{"Subzona C", "Subzona B", "Zona A"}));
  auto* c = proyecto->related("zonas")->at(0).recordAs<orm::Model>();
  auto* b = c->parent("zonaRaiz");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->get("nombre"), Value::bytes("B"));
  EXPECT_EQ(b->parent("zonaRaiz")->get("nombre"), Value::bytes("A"));
  EXPECT_EQ(c->get("superficie"), Value(20.5));
  EXPECT_EQ(b->parent("zonaRaiz")->get("superficie"), Value(100.0));
}

TEST_F(ZonasTarvoTest, DuplicateNamesAreImportedOnceAndNamesCompareExactly) {
  importarZonas({zonaTarvo("A", 100.0, "Edificio Objeto"), zonaTarvo("A", 7.0, "Edificio Objeto")});
  EXPECT_EQ(nombres(), (std::vector<std::string>{"Zona A"}));
  // "planta" does not match "Planta", so the root of S is not found and the import throws.
  EXPECT_THROW(importarZonas({zonaTarvo("Planta", 1.0, "Edificio Objeto"), zonaTarvo("S", 1.0, "planta")}),
               core::ValueError);
}

TEST_F(ZonasTarvoTest, BrokenRootChainsFailWithAClearMessage) {
  // One broken chain: a label for the failure trace, the stored host zones with the one to import
  // first, and a fragment the message must contain.
  struct Caso {
    const char* que;
    std::vector<Value> lista;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"a zone naming itself", {zonaTarvo("A", 1.0, "A")}, "forman un ciclo: A → A"},
      {"two zones naming each other",
       {zonaTarvo("A", 1.0, "B"), zonaTarvo("B", 1.0, "A")},
       "forman un ciclo: A → B → A"},
      {"a root nobody has", {zonaTarvo("A", 1.0, "Fantasma")}, "No se encuentra la zona raíz «Fantasma» de la subzona «A»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    orm::Store::instance().clear();
    SetUp();
    tarvo->member("datosEnvolvente").list()[3] = Value::makeList(core::List(c.lista.begin(), c.lista.end()));
    auto* s = orm::make<model::Subzona>();
    s->set("proyecto", Value(proyecto));
    try {
      // Only the first zone is imported, and the others are reached by following roots. From A to
      // B and back to A, the chain closes at the first repeated name, which gives "A → B → A".
      s->importarDeTarvo(c.lista.front());
      ADD_FAILURE() << "imported";
    } catch (const core::ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
    }
  }
}

TEST_F(ZonasTarvoTest, ImportRereadsTheStoredObjectAndRejectsBadAreas) {
  auto* z = orm::make<model::Zona>();
  // Nothing has been imported yet, so there is no stored object to fall back on.
  EXPECT_THROW(z->importarDeTarvo(), core::AttributeError);
  const Value original = zonaTarvo("A", "12.5", "Edificio Objeto");
  z->importarDeTarvo(original);
  // The zone keeps the host object itself, not a copy of its values, so this change shows up in
  // the next import.
  original.object().set("superficie", "13.5");
  // An empty list counts as no argument: the stored object is read again and yields 13.5.
  z->importarDeTarvo(Value::makeList());
  EXPECT_EQ(z->get("superficie"), Value(13.5));
  EXPECT_THROW(z->importarDeTarvo(zonaTarvo("A", "13,5", "Edificio Objeto")), core::ValueError);
}

TEST_F(ZonasTarvoTest, ExportWritesAreaAsNumberTextAndTheRoot) {
  auto* a = orm::make<model::Zona>({{"nombre", "A"}, {"superficie", 100.0}});
  auto* b = orm::make<model::Subzona>({{"nombre", "B"}, {"superficie", 87.25}});
  b->set("zonaRaiz", Value(a));
  const core::ObjectPtr oa = a->exportarAAplicacionTarvo();
  // A whole number keeps its decimal part in the text: "100.0", not "100".
  EXPECT_EQ(oa->get("superficie"), Value("100.0"));
  EXPECT_EQ(oa->get("raiz"), Value("Edificio Objeto"));
  const core::ObjectPtr ob = b->exportarAAplicacionTarvo();
  EXPECT_EQ(ob->get("superficie"), Value("87.25"));
  EXPECT_EQ(ob->get("raiz"), Value("A"));
  // A second export builds a new object, so changing one exported object leaves the other alone.
  EXPECT_NE(a->exportarAAplicacionTarvo(), oa);
}

TEST_F(ZonasTarvoTest, AreaCheckAgainstTheDirectSubzones) {
  auto* a = orm::make<model::Zona>({{"nombre", "Planta"}, {"superficie", 100.0}});
  auto* s1 = orm::make<model::Subzona>({{"nombre", "S1"}, {"superficie", 60.0}});
  auto* s2 = orm::make<model::Subzona>({{"nombre", "S2"}, {"superficie", 40.0}});
  EXPECT_TRUE(a->getErroresDelDescriptor("superficie").empty());
  s1->set("zonaRaiz", Value(a));
  s2->set("zonaRaiz", Value(a));
  // 60 + 40 equals the zone's 100 exactly, and equality is accepted.
  EXPECT_TRUE(a->getErroresDelDescriptor("superficie").empty());
  // 60 + 40.5 = 100.5, which is more than 100.
  s2->set("superficie", 40.5);
  EXPECT_EQ(a->getErroresDelDescriptor("superficie"),
            orm::Messages{"La suma de las superficies de las subzonas supera la superficie de la zona Planta"});
  // A subzone without an area is not counted as zero: the sum is reported as impossible to
  // calculate.
  s2->set("superficie", Value());
  EXPECT_EQ(a->getErroresDelDescriptor("superficie"),
            orm::Messages{"No se puede calcular la suma de superficies de las subzonas pertenecientes a Planta"});
  // With its own area missing, the zone reports only that, although S2 still has no area either.
  a->set("superficie", Value());
  EXPECT_EQ(a->getErroresDelDescriptor("superficie"), orm::Messages{"El campo es obligatorio"});
  EXPECT_FALSE(a->esCorrecto());
}

TEST_F(ZonasTarvoTest, PatternsAndPolygonsTravelAsHostRows) {
  auto* p = orm::make<model::PatronSombra>();
  p->set("proyecto", Value(proyecto));
  // A pattern row holds a name, a list of polygons and a third list. A polygon is eight numbers,
  // an azimuth and an elevation for each of four corners, given here partly as text.
  const Value fila = Value::makeList(
      {Value::bytes("Patio"),
       Value::makeList({Value::makeList({"-60", "0", "60.0", "0", 60.0, 30.0, -60.0, 30.0})}),
       Value::makeList()});
  p->importarDeTarvo(fila);
  EXPECT_EQ(p->get("nombre"), Value::bytes("Patio"));
  ASSERT_EQ(p->related("poligonosSombra")->size(), 1u);
  const Value exportada = p->exportarAAplicacionTarvo();
  EXPECT_EQ(exportada.list()[0], Value::bytes("Patio"));
  EXPECT_EQ(exportada.list()[1],
            Value::makeList({Value::makeList({-60.0, 0.0, 60.0, 0.0, 60.0, 30.0, -60.0, 30.0})}));
  // Checks the type of each number apart from its value, since the row went in with texts among
  // its coordinates.
  for (const Value& x : exportada.list()[1].list()[0].list()) EXPECT_TRUE(x.isReal());
  // The third list was empty on import and is filled on export. Only its length and one ordering
  // are checked, not its values.
  ASSERT_EQ(exportada.list()[2].list().size(), 12u);
  EXPECT_GT(exportada.list()[2].list()[11].asReal(), exportada.list()[2].list()[5].asReal());

  // Importing again without a row reads the stored one and adds its polygons once more.
  p->importarDeTarvo();
  EXPECT_EQ(p->related("poligonosSombra")->size(), 2u);

  auto* vacio = orm::make<model::PatronSombra>();
  vacio->set("proyecto", Value(proyecto));
  // A row without the third element is accepted, and an empty polygon list gives an empty
  // coordinate list.
  vacio->importarDeTarvo(Value::makeList({Value::bytes("Nada"), Value::makeList()}));
  EXPECT_EQ(vacio->listadoCoordenadasPoligonos(), Value::makeList());

  auto* coma = orm::make<model::PatronSombra>();
  coma->set("proyecto", Value(proyecto));
  EXPECT_THROW(coma->importarDeTarvo(Value::makeList(
                   {Value::bytes("Coma"), Value::makeList({Value::makeList({"1,5", 0, 0, 0, 0, 0, 0, 0})})})),
               core::ValueError);
  // The polygon list, unlike the third element, is required: a row with only a name fails on the
  // missing position.
  EXPECT_THROW(coma->importarDeTarvo(Value::makeList({Value::bytes("Corta")})), core::IndexError);
}

}  // namespace
}  // namespace modeltest
