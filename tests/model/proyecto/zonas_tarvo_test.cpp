// Zones and shading patterns in and out of the host's zone objects and pattern rows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/errors.hpp"
#include "error_esperado.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/envolvente.hpp"

namespace modeltest {
namespace {

using model::PatronSombra;
using model::PoligonoSombra;
using model::Subzona;
using model::Zona;

// Fixture for records that read and write host data. Each test starts from an empty-handed project
// linked to its own host arrays, and a subzone's import walks that link to find its root: project,
// then registroTarvo, then item 3 of datosEnvolvente. The helpers build host zone objects, place
// them in that item and import them, so a test can control separately what the host list holds and
// what the project already has.
class ZonasTarvoTest : public ModelTest {
 protected:
  // The base set-up runs first, before any record is made. The test of broken root chains also
  // calls this by hand after clearing the store, so it has to rebuild every record the tests reach
  // through the two pointers below.
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<model::Proyecto>();
    tarvo = orm::make<model::Tarvo>();
    proyecto->set(model::Proyecto::registroTarvo, tarvo);
    // Exporting a shading pattern calculates its percentages, and that needs the province.
    proyecto->set(model::Proyecto::provincia, "Madrid");
  }

  // Builds one host zone object. Name and root go in as byte texts, while the area is passed
  // through unchecked, so a test can give a number, a number text or something unreadable. The
  // returned Value refers to a shared object: a later change made through it is seen by a record
  // that kept it.
  static Value zonaTarvo(const char* nombre, Value superficie, const char* raiz) {
    core::ObjectPtr o = tarvo::host().nuevaZonaTarvo();
    o->set("nombre", Value::bytes(nombre));
    o->set("superficie", superficie);
    o->set("raiz", Value::bytes(raiz));
    return Value(o);
  }

  // The host zone list of the project's host arrays.
  void listaZonasTarvo(core::List lista) {
    // The zone list is replaced in place inside the host arrays; their other items stay as they
    // were.
    tarvo->value(model::Tarvo::datosEnvolvente).list()[3] = Value::makeList(std::move(lista));
  }

  // The project-level import: a zone or subzone per host zone whose name is not taken yet.
  void importarZonas(std::initializer_list<Value> lista) {
    // The complete list has to be in the host arrays before the first import, because a subzone
    // looks for its root there by name and the root may come later in the list.
    listaZonasTarvo(lista);
    for (const Value& z : lista) {
      const Value nombre = z.object().get("nombre");
      bool tomado = false;
      // The project's zones are read again for each host zone, since importing a subzone may
      // already have made zones further down the list as its roots. Without this check those would
      // be made twice.
      for (auto* r : proyecto->related(model::Proyecto::zonas)) tomado = tomado || r->value(Zona::nombre) == nombre;
      if (tomado) continue;
      // The root text decides the class: the building's own name gives a Zona, and the name of
      // another zone gives a Subzona. The cast gives both branches the common type Zona*.
      Zona* zona = z.object().get("raiz") == Value(tarvo::kEdificioObjeto)
                       ? static_cast<Zona*>(orm::make<Zona>({orm::arg(Zona::proyecto, proyecto)}))
                       : orm::make<Subzona>({orm::arg(Subzona::proyecto, proyecto)});
      // The record was linked to the project when it was made; a subzone's import fails with
      // «proyecto» as the absent datum otherwise.
      zona->importarDeTarvo(z);
    }
  }

  // Gives class and name in the order of the project's relation, for example "Subzona C", so one
  // comparison checks kinds, names and order of creation together.
  std::vector<std::string> nombres() const {
    std::vector<std::string> out;
    for (auto* r : proyecto->related(model::Proyecto::zonas))
      out.push_back(std::string(r->className()) + " " + r->at(Zona::nombre));
    return out;
  }

  // Plain pointers to records made through the orm; SetUp assigns both again whenever the store
  // has been cleared.
  model::Proyecto* proyecto = nullptr;
  model::Tarvo* tarvo = nullptr;
};

TEST_F(ZonasTarvoTest, SubzonesFindOrCreateTheirRootsWhateverTheOrder) {
  // The list runs from leaf to top. Importing C needs B, which is made from the list and in turn
  // needs A, so the project ends with C, B, A. When the loop reaches B and A their names are taken
  // and it skips them.
  importarZonas({zonaTarvo("C", "20.5", "B"), zonaTarvo("B", 50.0, "A"), zonaTarvo("A", "100", "Edificio Objeto")});
  EXPECT_EQ(nombres(), (std::vector<std::string>{"Subzona C", "Subzona B", "Zona A"}));
  // Position 0 is C, as the order checked above guarantees. The root links are then followed
  // upwards, and each cast confirms the class on the way.
  auto* c = dynamic_cast<Subzona*>(proyecto->related(model::Proyecto::zonas).at(0));
  ASSERT_NE(c, nullptr);
  auto* b = dynamic_cast<Subzona*>(c->parent(Subzona::zonaRaiz));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->value(Subzona::nombre), Value::bytes("B"));
  auto* a = dynamic_cast<Zona*>(b->parent(Subzona::zonaRaiz));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->value(Zona::nombre), Value::bytes("A"));
  // Areas given as texts are read into numbers: "20.5" becomes 20.5 and "100" becomes 100.0.
  EXPECT_EQ(c->get(Subzona::superficie), 20.5);
  EXPECT_EQ(a->get(Zona::superficie), 100.0);
}

TEST_F(ZonasTarvoTest, DuplicateNamesAreImportedOnceAndNamesCompareExactly) {
  // The second A is skipped by the name check in importarZonas, so its area of 7.0 is not read.
  importarZonas({zonaTarvo("A", 100.0, "Edificio Objeto"), zonaTarvo("A", 7.0, "Edificio Objeto")});
  EXPECT_EQ(nombres(), (std::vector<std::string>{"Zona A"}));
  EXPECT_TRUE(fallaCon(
      [&] {
        // "planta" and "Planta" differ in one capital letter, which is enough for the root not to
        // be found. Planta itself is imported before S fails.
        importarZonas({zonaTarvo("Planta", 1.0, "Edificio Objeto"), zonaTarvo("S", 1.0, "planta")});
      },
      core::ErrorKind::UserData, "No se encuentra la zona raíz «planta» de la subzona «S»"));
}

TEST_F(ZonasTarvoTest, BrokenRootChainsFailWithAClearMessage) {
  struct Caso {
    const char* que;
    std::vector<Value> lista;
    const char* mensaje;
  };
  // The first zone of each list is the one imported. A cycle is reported as the path walked from
  // it up to the repeated name: A has root B, B has root A, so the text reads A → B → A.
  const Caso casos[] = {
      {"a zone naming itself", {zonaTarvo("A", 1.0, "A")}, "Las zonas raíz de las subzonas forman un ciclo: A → A"},
      {"two zones naming each other",
       {zonaTarvo("A", 1.0, "B"), zonaTarvo("B", 1.0, "A")},
       "Las zonas raíz de las subzonas forman un ciclo: A → B → A"},
      {"a root nobody has",
       {zonaTarvo("A", 1.0, "Fantasma")},
       "No se encuentra la zona raíz «Fantasma» de la subzona «A»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Records left by the previous case could be found as roots by name, so each case starts from
    // a cleared store. SetUp must follow at once, because the project and host arrays have to be
    // made again for it.
    orm::Store::instance().clear();
    SetUp();
    listaZonasTarvo(core::List(c.lista.begin(), c.lista.end()));
    auto* s = orm::make<Subzona>({orm::arg(Subzona::proyecto, proyecto)});
    EXPECT_TRUE(fallaCon([&] { s->importarDeTarvo(c.lista.front()); }, core::ErrorKind::UserData, c.mensaje));
  }
}

TEST_F(ZonasTarvoTest, ImportRereadsTheStoredObject) {
  // No project is given: a plain zone, unlike a subzone, has no root to look up and imports
  // without one.
  auto* z = orm::make<Zona>();
  const Value original = zonaTarvo("A", "12.5", "Edificio Objeto");
  z->importarDeTarvo(original);
  // The change is made on the host object after the first import. The record is expected to see
  // it, which holds because it keeps the object itself and not a copy of its values.
  original.object().set("superficie", "13.5");
  // An empty list counts as no host data, just like the call without an argument further down, so
  // the stored object is read again and the area goes from 12.5 to 13.5.
  z->importarDeTarvo(Value::makeList());
  EXPECT_EQ(z->get(Zona::superficie), 13.5);
  z->importarDeTarvo();
  EXPECT_EQ(z->value(Zona::nombre), Value::bytes("A"));
}

// What the import of a zone cannot work with: the host data, the project the subzone needs, or the
// host zone list.
TEST_F(ZonasTarvoTest, ImportFailuresNameWhatIsMissing) {
  // The object is put together by hand so that «superficie» is left out while name and root are
  // good; the error can then concern nothing but the area.
  auto sinSuperficie = std::make_shared<core::HostObject>("claseZona");
  sinSuperficie->set("nombre", Value::bytes("A"));
  sinSuperficie->set("raiz", Value::bytes("Edificio Objeto"));
  struct Caso {
    const char* que;
    // A callable, so that the records of a case are made when it runs and not while the table is
    // being built.
    std::function<void()> importa;
    core::ErrorKind kind;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"a zone that keeps no host object, imported without one", [] { orm::make<Zona>()->importarDeTarvo(); },
       core::ErrorKind::Internal, "Zona::importarDeTarvo called without host data on a record that keeps none"},
      {"a host zone that is no object",
       [] { orm::make<Zona>()->importarDeTarvo(Value::makeList({Value::bytes("A")})); }, core::ErrorKind::File,
       "Una zona del proyecto de Tarvo no es un objeto de zona: ['A']"},
      {"a host zone object without its area",
       [&] { orm::make<Zona>()->importarDeTarvo(Value(core::ObjectPtr(sinSuperficie))); }, core::ErrorKind::File,
       "Una zona del proyecto de Tarvo no tiene el atributo «superficie»"},
      {"a subzone without a project", [] { orm::make<Subzona>()->importarDeTarvo(zonaTarvo("S", 1.0, "A")); },
       core::ErrorKind::UserData, "Falta el dato «proyecto»"},
      {"a subzone whose project has no host arrays",
       [] {
         auto* otro = orm::make<model::Proyecto>();
         // The link is emptied explicitly. The subzone does have a project here, so the failure
         // moves one step along, from «proyecto» to «tarvo».
         otro->set(model::Proyecto::registroTarvo, Value());
         orm::make<Subzona>({orm::arg(Subzona::proyecto, otro)})->importarDeTarvo(zonaTarvo("S", 1.0, "A"));
       },
       core::ErrorKind::UserData, "Falta el dato «tarvo»"},
      {"a host zone list that is no list",
       [&] {
         // This overwrites the zone list shared by the whole test. What follows imports a plain
         // zone, which does not consult that list.
         tarvo->value(model::Tarvo::datosEnvolvente).list()[3] = Value::bytes("zonas");
         orm::make<Subzona>({orm::arg(Subzona::proyecto, proyecto)})->importarDeTarvo(zonaTarvo("S", 1.0, "A"));
       },
       core::ErrorKind::File, "La lista de zonas del proyecto de Tarvo no es una lista: 'zonas'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_TRUE(fallaCon(c.importa, c.kind, c.mensaje));
  }
  // An area the host's number reading refuses fails as that reading does.
  try {
    // A decimal comma is a UserData error, whereas the wrongly shaped objects above are File
    // errors. Just the kind is checked, since the wording belongs to the number reading.
    orm::make<Zona>()->importarDeTarvo(zonaTarvo("A", "13,5", "Edificio Objeto"));
    ADD_FAILURE() << "imported";
  } catch (const core::Error& e) {
    EXPECT_EQ(e.kind(), core::ErrorKind::UserData) << e.what();
  }
}

TEST_F(ZonasTarvoTest, ExportWritesAreaAsNumberTextAndTheRoot) {
  // The area goes out as text with its decimal part: 100.0 is written "100.0" and 87.25 is written
  // "87.25".
  auto* a = orm::make<Zona>({orm::arg(Zona::nombre, "A"), orm::arg(Zona::superficie, 100.0)});
  auto* b = orm::make<Subzona>({orm::arg(Subzona::nombre, "B"), orm::arg(Subzona::superficie, 87.25)});
  b->set(Subzona::zonaRaiz, a);
  const core::ObjectPtr oa = a->exportarAAplicacionTarvo();
  EXPECT_EQ(oa->get("superficie"), Value("100.0"));
  // A zone has no root link, so it writes the fixed building name that importing recognises as the
  // mark of a plain zone.
  EXPECT_EQ(oa->get("raiz"), Value("Edificio Objeto"));
  const core::ObjectPtr ob = b->exportarAAplicacionTarvo();
  EXPECT_EQ(ob->get("superficie"), Value("87.25"));
  EXPECT_EQ(ob->get("raiz"), Value("A"));
  // Each export gives a new object, so changing one that was handed out earlier does not alter the
  // next.
  EXPECT_NE(a->exportarAAplicacionTarvo(), oa);

  // A subzone must have a root to be exported; emptying the link is an error and does not turn it
  // into a zone of the building.
  b->set(Subzona::zonaRaiz, Value());
  EXPECT_TRUE(fallaCon([&] { b->exportarAAplicacionTarvo(); }, core::ErrorKind::UserData, "Falta el dato «zonaRaiz»"));
}

// An element's zone may be a zone or a subzone: what the element reaches through its link answers
// as its own class does.
TEST_F(ZonasTarvoTest, ZonesAndSubzonesAnswerThroughTheFamilyInterface) {
  auto* planta = orm::make<Zona>(
      {orm::arg(Zona::nombre, "Planta"), orm::arg(Zona::superficie, 100.0), orm::arg(Zona::proyecto, proyecto)});
  auto* cocina = orm::make<Subzona>(
      {orm::arg(Subzona::nombre, "Cocina"), orm::arg(Subzona::superficie, 12.0), orm::arg(Subzona::zonaRaiz, planta)});
  struct Caso {
    orm::Model* zona;
    const char* raiz;
  };
  for (const Caso& c : {Caso{planta, "Edificio Objeto"}, Caso{cocina, "Planta"}}) {
    SCOPED_TRACE(c.zona->className());
    auto* muro = orm::make<model::FachadaExteriorDefecto>();
    // The link is declared for Zona, so a Subzona is set through its base class.
    muro->set(model::Cerramiento::zona, orm::as<Zona>(c.zona));
    Zona& zona = muro->at(model::Cerramiento::zona);
    // The link reaches the very record that was set. The export called on it through a Zona
    // reference therefore gives the subzone's answer, "Planta", and not the building name.
    EXPECT_EQ(&zona, c.zona);
    EXPECT_EQ(zona.exportarAAplicacionTarvo()->get("raiz"), Value(c.raiz));
  }

  // Importing through the interface runs the subzone's own import, which finds its root.
  listaZonasTarvo({zonaTarvo("Planta", 100.0, "Edificio Objeto")});
  // Held as Zona* on purpose, so that the import is called through the base class.
  Zona* despensa = orm::make<Subzona>({orm::arg(Subzona::proyecto, proyecto)});
  despensa->importarDeTarvo(zonaTarvo("Despensa", 4.0, "Planta"));
  // The root must be the same record as planta. It already belongs to the project, so it is found
  // by name there, and no second Planta is made from the host list.
  EXPECT_EQ(dynamic_cast<Subzona*>(despensa)->parent(Subzona::zonaRaiz), planta);
}

TEST_F(ZonasTarvoTest, AreaCheckAgainstTheDirectSubzones) {
  auto* a = orm::make<Zona>({orm::arg(Zona::nombre, "Planta"), orm::arg(Zona::superficie, 100.0)});
  auto* s1 = orm::make<Subzona>({orm::arg(Subzona::nombre, "S1"), orm::arg(Subzona::superficie, 60.0)});
  auto* s2 = orm::make<Subzona>({orm::arg(Subzona::nombre, "S2"), orm::arg(Subzona::superficie, 40.0)});
  const std::string_view superficie = Zona::superficie.name();
  // No subzone is linked yet, so there is no sum to compare.
  EXPECT_TRUE(a->getErroresDelDescriptor(superficie).empty());
  s1->set(Subzona::zonaRaiz, a);
  s2->set(Subzona::zonaRaiz, a);
  // 60 + 40 equals the zone's 100 exactly, and that is allowed; an error needs the sum to be
  // greater.
  EXPECT_TRUE(a->getErroresDelDescriptor(superficie).empty());
  // The sum becomes 60 + 40.5 = 100.5, just over 100.
  s2->set(Subzona::superficie, 40.5);
  EXPECT_EQ(a->getErroresDelDescriptor(superficie),
            orm::Messages{"La suma de las superficies de las subzonas supera la superficie de la zona Planta"});
  // One subzone without an area makes the sum impossible to calculate. That gets its own message
  // instead of counting the area as zero.
  s2->set(Subzona::superficie, Value());
  EXPECT_EQ(a->getErroresDelDescriptor(superficie),
            orm::Messages{"No se puede calcular la suma de superficies de las subzonas pertenecientes a Planta"});
  // A subzone checks its own subzones the same way.
  auto* s3 = orm::make<Subzona>({orm::arg(Subzona::nombre, "S3"), orm::arg(Subzona::superficie, 61.0)});
  // S3 hangs from S1, whose own area is 60, so its 61 is too much for S1.
  s3->set(Subzona::zonaRaiz, s1);
  EXPECT_EQ(s1->getErroresDelDescriptor(superficie),
            orm::Messages{"La suma de las superficies de las subzonas supera la superficie de la zona S1"});
  // With its own area empty the zone reports the obligatory field alone, although S2 still has no
  // area either: the sum is not looked at in that case.
  a->set(Zona::superficie, Value());
  EXPECT_EQ(a->getErroresDelDescriptor(superficie), orm::Messages{"El campo es obligatorio"});
  EXPECT_FALSE(a->esCorrecto());
}

TEST_F(ZonasTarvoTest, PatternsAndPolygonsTravelAsHostRows) {
  auto* p = orm::make<PatronSombra>({orm::arg(PatronSombra::proyecto, proyecto)});
  // A pattern row holds the name, the polygons and the percentages. A polygon is a flat row of
  // eight coordinates, here a mix of number texts and reals, and its position 2 is the second
  // azimuth, read below as 60.0.
  const Value fila = Value::makeList(
      {Value::bytes("Patio"), Value::makeList({Value::makeList({"-60", "0", "60.0", "0", 60.0, 30.0, -60.0, 30.0})}),
       Value::makeList()});
  p->importarDeTarvo(fila);
  EXPECT_EQ(p->value(PatronSombra::nombre), Value::bytes("Patio"));
  ASSERT_EQ(p->related(PatronSombra::poligonosSombra).size(), 1u);
  EXPECT_EQ(p->related(PatronSombra::poligonosSombra)[0]->get(PoligonoSombra::acimut2), 60.0);
  const Value exportada = p->exportarAAplicacionTarvo();
  EXPECT_EQ(exportada.list()[0], Value::bytes("Patio"));
  EXPECT_EQ(exportada.list()[1], Value::makeList({Value::makeList({-60.0, 0.0, 60.0, 0.0, 60.0, 30.0, -60.0, 30.0})}));
  // The kind of every coordinate is checked on its own, so that the texts of the imported row are
  // known to leave as reals.
  for (const Value& x : exportada.list()[1].list()[0].list()) EXPECT_TRUE(x.isReal());
  // The imported row carried an empty list in this position, so the twelve values come from the
  // calculation on the polygons and not from the host.
  ASSERT_EQ(exportada.list()[2].list().size(), 12u);
  EXPECT_GT(exportada.list()[2].list()[11].asReal(), exportada.list()[2].list()[5].asReal());
  // The exported list and the calculated field must agree, as one comes from the other's values.
  EXPECT_EQ(p->get(model::PatronSombra::Calculado::arrayPorcentajesSombra), exportada.list()[2]);

  // Importing again without a row reads the stored one and adds its polygons once more.
  p->importarDeTarvo();
  EXPECT_EQ(p->related(PatronSombra::poligonosSombra).size(), 2u);

  auto* vacio = orm::make<PatronSombra>({orm::arg(PatronSombra::proyecto, proyecto)});
  // A row of two positions is enough to import: the percentages may be absent, and a pattern with
  // no polygons is accepted.
  vacio->importarDeTarvo(Value::makeList({Value::bytes("Nada"), Value::makeList()}));
  EXPECT_EQ(vacio->get(model::PatronSombra::Calculado::listadoCoordenadasPoligonos), Value::makeList());

  // The percentages need the project's province.
  auto* suelto = orm::make<PatronSombra>();
  // This pattern has no project, so the province cannot be reached and the export stops there.
  EXPECT_TRUE(
      fallaCon([&] { suelto->exportarAAplicacionTarvo(); }, core::ErrorKind::UserData, "Falta el dato «proyecto»"));
}

// Malformed host rows are file errors that say which row and which position.
TEST_F(ZonasTarvoTest, MalformedPatternRowsAreFileErrors) {
  struct Caso {
    const char* que;
    Value fila;
    core::ErrorKind kind;
    const char* mensaje;
  };
  const Value b = Value::bytes("Patio");
  // Positions in the messages count from 0. A row holding just the name has 1 position and lacks
  // number 1; a polygon of three coordinates has 0 to 2 and lacks number 3, «Elevacion2».
  const Caso casos[] = {
      {"a row that is no list", Value::bytes("Patio"), core::ErrorKind::File,
       "La fila de patrón de sombra del proyecto de Tarvo no es una lista"},
      {"a row without its polygons", Value::makeList({b}), core::ErrorKind::File,
       "La fila de patrón de sombra del proyecto de Tarvo tiene 1 posiciones y le falta la 1 (sus polígonos)"},
      {"polygons that are no list", Value::makeList({b, 5}), core::ErrorKind::File,
       "Los polígonos de la fila de patrón de sombra del proyecto de Tarvo no son una lista: 5"},
      {"a polygon row that is no list", Value::makeList({b, Value::makeList({"0"})}), core::ErrorKind::File,
       "La fila de polígono de sombra del proyecto de Tarvo no es una lista"},
      {"an empty polygon row", Value::makeList({b, Value::makeList({Value::makeList()})}), core::ErrorKind::File,
       "La fila de polígono de sombra del proyecto de Tarvo tiene 0 posiciones y le falta la 0 («Acimut1»)"},
      {"a short polygon row", Value::makeList({b, Value::makeList({Value::makeList({1.0, 2.0, 3.0})})}),
       core::ErrorKind::File,
       "La fila de polígono de sombra del proyecto de Tarvo tiene 3 posiciones y le falta la 3 («Elevacion2»)"},
      {"no row given nor kept", Value(), core::ErrorKind::Internal,
       "PatronSombra::importarDeTarvo called without host data on a record that keeps none"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // A new pattern for each case, so that the last one really has no stored row to fall back on.
    auto* p = orm::make<PatronSombra>({orm::arg(PatronSombra::proyecto, proyecto)});
    EXPECT_TRUE(fallaCon([&] { p->importarDeTarvo(c.fila); }, c.kind, c.mensaje));
  }
  // A coordinate the host's number reading refuses fails as that reading does.
  auto* coma = orm::make<PatronSombra>({orm::arg(PatronSombra::proyecto, proyecto)});
  try {
    // The row has its full eight coordinates, so the decimal comma in the first is the one thing
    // that can fail.
    coma->importarDeTarvo(Value::makeList({b, Value::makeList({Value::makeList({"1,5", 0, 0, 0, 0, 0, 0, 0})})}));
    ADD_FAILURE() << "imported";
  } catch (const core::Error& e) {
    EXPECT_EQ(e.kind(), core::ErrorKind::UserData) << e.what();
  }
}

// --- a host zone, pattern or polygon that cannot be read changes nothing ---

std::size_t cuantos(const orm::ClassInfo& c) { return c.objects().all()->size(); }

// A zone and a subzone that hold a good read, then damaged host zone objects: refused, the record
// as it was and no root zone made on the way.
TEST_F(ZonasTarvoTest, ADamagedHostZoneLeavesTheZoneAsItWas) {
  // Planta will be in the project after the first import, while Ala stays in the host list alone.
  // A damaged subzone that names Ala must therefore make it as a root before failing, which is
  // what shows whether the failure undoes it.
  listaZonasTarvo({zonaTarvo("Planta", 100.0, "Edificio Objeto"), zonaTarvo("Ala", 50.0, "Edificio Objeto")});
  auto* zona = orm::make<Zona>({orm::arg(Zona::proyecto, proyecto)});
  zona->importarDeTarvo(zonaTarvo("Planta", 100.0, "Edificio Objeto"));
  auto* sub = orm::make<Subzona>({orm::arg(Subzona::proyecto, proyecto)});
  // Planta is found in the project, so this good import makes no root zone.
  sub->importarDeTarvo(zonaTarvo("Cocina", 12.0, "Planta"));
  struct Caso {
    const char* que;
    std::function<Value()> objeto;
  };
  const Caso casos[] = {
      {"'tres' as the area", [] { return zonaTarvo("Otra", "tres", "Ala"); }},
      {"a decimal comma in the area", [] { return zonaTarvo("Otra", "13,5", "Ala"); }},
      {"a list as the area", [] { return zonaTarvo("Otra", Value::makeList({1.0}), "Ala"); }},
      {"no object",
       [] {
         return Value::makeList({Value::bytes("Otra"), 12.0});
       }},
      {"a root nobody has", [] { return zonaTarvo("Otra", 12.0, "Fantasma"); }},
      {"no name",
       [] {
         // Area and root are good here, leaving the absent name as the one cause of failure.
         auto z = std::make_shared<core::HostObject>("claseZona");
         z->set("superficie", 12.0);
         z->set("raiz", Value::bytes("Ala"));
         return Value(core::ObjectPtr(z));
       }},
  };
  for (Zona* z : {zona, static_cast<Zona*>(sub)}) {
    // State and counts are taken after the good imports and once per record. All the cases are
    // compared with the same starting point, so a change left by one case would also show in the
    // next.
    const std::string antes = nvtest::estadoCompleto(*z);
    const std::size_t zonas = cuantos(orm::info<Zona>());
    const std::size_t delProyecto = proyecto->related(model::Proyecto::zonas).size();
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(z->className()) + ": " + c.que);
      const Value objeto = c.objeto();
      // A zone has no root to look for: a root nobody has is no fault of its own.
      if (z == zona && std::string_view(c.que) == "a root nobody has") continue;
      EXPECT_THROW(z->importarDeTarvo(objeto), core::Error);
      EXPECT_EQ(nvtest::estadoCompleto(*z), antes);
      // "Ala" is made as the root before the subzone's own area is read, and goes with the failure.
      EXPECT_EQ(cuantos(orm::info<Zona>()), zonas);
      // A root zone made on the way must vanish from the project's relation as well as from the
      // class's records.
      EXPECT_EQ(proyecto->related(model::Proyecto::zonas).size(), delProyecto);
    }
  }
}

// A pattern that holds a good read and its polygon, then damaged rows: refused, the pattern and its
// polygon as they were and no polygon added, even when good polygons come before the bad one.
TEST_F(ZonasTarvoTest, ADamagedPatternRowLeavesThePatternAndItsPolygonsAsTheyWere) {
  const Value bueno = Value::makeList({0.0, 0.0, 60.0, 0.0, 60.0, 30.0, 0.0, 30.0});
  auto* p = orm::make<PatronSombra>({orm::arg(PatronSombra::proyecto, proyecto)});
  p->importarDeTarvo(Value::makeList({Value::bytes("Patio"), Value::makeList({bueno}), Value::makeList()}));
  // The polygon made by the good import is kept at hand, to check later that this same record was
  // neither altered nor replaced.
  PoligonoSombra* poligono = p->related(PatronSombra::poligonosSombra)[0];
  const std::string antes = nvtest::estadoCompleto(*p);
  const std::string poligonoAntes = nvtest::estadoCompleto(*poligono);
  const std::size_t poligonos = cuantos(orm::info<PoligonoSombra>());
  // The name differs from the stored "Patio", so a name written before the polygons fail would
  // show in the compared state.
  const Value otroNombre = Value::bytes("Otro patio");
  // Puts the bad polygon third, after two good ones. An import that made records as it read would
  // leave two extra polygons behind, and the count would give it away.
  auto conPoligonos = [&](Value malo) {
    return Value::makeList({otroNombre, Value::makeList({bueno, bueno, std::move(malo)}), Value::makeList()});
  };
  struct Caso {
    const char* que;
    Value fila;
  };
  const Caso casos[] = {
      {"a row of one position", Value::makeList({otroNombre})},
      {"polygons that are a text", Value::makeList({otroNombre, Value::bytes("ninguno")})},
      {"a short polygon after two good ones", conPoligonos(Value::makeList({1.0, 2.0, 3.0}))},
      {"'abc' as a coordinate", conPoligonos(Value::makeList({"abc", 0, 0, 0, 0, 0, 0, 0}))},
      {"a decimal comma in a coordinate", conPoligonos(Value::makeList({"1,5", 0, 0, 0, 0, 0, 0, 0}))},
      {"a list as a coordinate", conPoligonos(Value::makeList({0, 0, 0, Value::makeList(), 0, 0, 0, 0}))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_THROW(p->importarDeTarvo(c.fila), core::Error);
    EXPECT_EQ(nvtest::estadoCompleto(*p), antes);
    EXPECT_EQ(nvtest::estadoCompleto(*poligono), poligonoAntes);
    // The total of polygon records is compared, which also catches any that were made but not
    // linked to the pattern.
    EXPECT_EQ(cuantos(orm::info<PoligonoSombra>()), poligonos);
  }
  // A polygon read alone.
  for (const Caso& c : {Caso{"'abc' as a coordinate", Value::makeList({0, 0, 0, 0, 0, 0, "abc", 0})},
                        Caso{"a short polygon", Value::makeList({5.0, 5.0})}}) {
    SCOPED_TRACE(std::string("polygon: ") + c.que);
    EXPECT_THROW(poligono->importarDeTarvo(c.fila), core::Error);
    EXPECT_EQ(nvtest::estadoCompleto(*poligono), poligonoAntes);
  }
}

}  // namespace
}  // namespace modeltest
