// Typed access through member handles: reads of each kind, the errors of bad data and of misused
// handles, links and related lists, attributes, and the declarations checked at load.
#include <gmock/gmock.h>

#include <cmath>

#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace orm;

using HandlesTest = OrmTest;

// The message of the exception `f` throws, which must be of kind E.
template <class E, class F>
std::string messageOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("other kind: ") + e.what();
  }
  return "no exception";
}

TEST_F(HandlesTest, ValuesReadAsTheirHandlesType) {
  auto* e = make<Edificio>();
  EXPECT_EQ(e->get(Edificio::plantas), 1);  // the declared default
  EXPECT_EQ(e->get(Edificio::activo), false);
  EXPECT_EQ(e->get(Edificio::superficie), std::nullopt);
  EXPECT_EQ(e->get(Edificio::tipo), "A");

  e->set(Edificio::superficie, 7);  // an integer is a number
  EXPECT_EQ(e->get(Edificio::superficie), 7.0);
  e->set(Edificio::plantas, 3.0);  // a whole real is a whole number
  EXPECT_EQ(e->get(Edificio::plantas), 3);
  e->set(Edificio::nombre, Value::bytes("Pe\xF1"
                                        "a"));  // host byte texts are cp1252
  EXPECT_EQ(e->get(Edificio::nombre), "Peña");
  EXPECT_EQ(e->value(Edificio::nombre), Value::bytes("Pe\xF1"
                                                     "a"));  // the raw value keeps its kind
  e->set(Edificio::fecha, "05/03/2021");
  EXPECT_EQ(e->get(Edificio::fecha), (core::Date{2021, 3, 5}));
  e->set(Edificio::etiquetas, Value::makeList({1}));
  EXPECT_EQ(e->get(Edificio::etiquetas), Value::makeList({1}));

  e->set(Edificio::superficie, nullptr);
  EXPECT_EQ(e->get(Edificio::superficie), std::nullopt);
  EXPECT_EQ(e->getOr(Edificio::superficie, -1.0), -1.0);
}

// Data of the wrong kind or missing is the user's: the message names the member by its label.
TEST_F(HandlesTest, BadOrMissingDataIsAUserDataErrorWithTheLabel) {
  struct Row {
    const char* name;
    const Handle* campo;
    Value value;
    std::function<void(const Edificio&)> read;
    const char* message;
  };
  const Row rows[] = {
      {"text for a number", &Edificio::superficie, "abc", [](const Edificio& e) { e.get(Edificio::superficie); },
       "El dato «Superficie» debe ser un número y es «abc»"},
      {"fraction for a whole number", &Edificio::plantas, 2.5, [](const Edificio& e) { e.get(Edificio::plantas); },
       "El dato «Plantas» debe ser un número entero y es «2.5»"},
      {"number for a text", &Edificio::nombre, 3, [](const Edificio& e) { e.get(Edificio::nombre); },
       "El dato «Nombre» debe ser un texto y es «3»"},
      // A flag is no number, as validation says of it.
      {"flag for a number", &Edificio::superficie, true, [](const Edificio& e) { e.get(Edificio::superficie); },
       "El dato «Superficie» debe ser un número y es «True»"},
      {"flag for a whole number", &Edificio::plantas, false, [](const Edificio& e) { e.get(Edificio::plantas); },
       "El dato «Plantas» debe ser un número entero y es «False»"},
      // Reals no 64-bit whole number holds are refused before any conversion.
      {"huge real for a whole number", &Edificio::plantas, 1e300, [](const Edificio& e) { e.get(Edificio::plantas); },
       "El dato «Plantas» debe ser un número entero y es «1e+300»"},
      {"2^63 for a whole number", &Edificio::plantas, 9223372036854775808.0,
       [](const Edificio& e) { e.get(Edificio::plantas); },
       "El dato «Plantas» debe ser un número entero y es «9.22337203685e+18»"},
      {"NaN for a whole number", &Edificio::plantas, std::nan(""), [](const Edificio& e) { e.get(Edificio::plantas); },
       "El dato «Plantas» debe ser un número entero y es «nan»"},
      {"text for a flag", &Edificio::activo, "sí", [](const Edificio& e) { e.get(Edificio::activo); },
       "El dato «Activo» debe ser sí o no y es «sí»"},
      {"missing value that must be there", &Edificio::superficie, Value(),
       [](const Edificio& e) { e.at(Edificio::superficie); }, "Falta el dato «Superficie»"},
      // A member without a label is named by its name.
      {"missing value without a label", &Edificio::codigo, Value(), [](const Edificio& e) { e.at(Edificio::codigo); },
       "Falta el dato «codigo»"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* e = make<Edificio>();
    e->set(*row.campo, row.value);
    EXPECT_EQ(messageOf<core::UserDataError>([&] { row.read(*e); }), row.message);
  }
}

// A subclass record is read through its base's handle; a redeclared field keeps the subclass's
// declaration.
TEST_F(HandlesTest, HandlesWorkOnEverySubclass) {
  auto* m = make<Muro>();
  auto* v = make<Ventana>();
  EXPECT_EQ(m->get(Elemento::superficie), 10.0);  // Muro's own default
  EXPECT_EQ(v->get(Elemento::superficie), 0.0);
  EXPECT_EQ(m->label(Elemento::superficie), "Superficie del muro");
  auto* a = make<MuroAislado>();
  EXPECT_EQ(a->get(Aislado::espesor), 0.05);  // a mixin's handle
  EXPECT_EQ(a->get(MuroAislado::capas), 2);
}

// An element with a real number of its own, which takes the slot an Elemento keeps its surface in.
class ElementoConOtra : public Elemento {
  ORM_SCHEMA(ElementoConOtra)
 public:
  static constexpr Real otra{"otra"};
  using Elemento::Elemento;
  static void schema(ClassBuilder& b) { b.bases<Elemento>().field(otra, FloatField{.val = 0.3}); }
};

// A loop reads one handle over records of several classes: each read is the record's own value or
// its class's default, however the classes lay out their slots and in whatever order they come.
TEST_F(HandlesTest, OneHandleReadsEachRecordsOwnSlotAcrossClasses) {
  static const bool declarada = [] {
    module("ormtest.handles").declare<ElementoConOtra>();
    return true;
  }();
  (void)declarada;
  auto* e = make<Elemento>();
  auto* d = make<ElementoConOtra>();
  auto* a = make<MuroAislado>();
  auto* m = make<Muro>();  // holds no value: its class's default
  e->set(Elemento::superficie, 1.0);
  d->set(Elemento::superficie, 2.0);
  a->set(Elemento::superficie, 3.0);
  // Every slot a misplaced read could land on holds a real number of another value.
  d->set(ElementoConOtra::otra, 0.5);
  a->set(Aislado::espesor, 0.07);
  const std::vector<std::pair<Elemento*, double>> lecturas = {{e, 1.0}, {d, 2.0}, {d, 2.0}, {a, 3.0}, {m, 10.0},
                                                              {e, 1.0}, {m, 10.0}, {d, 2.0}, {a, 3.0}, {e, 1.0}};
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (std::size_t i = 0; i < lecturas.size(); ++i) {
      SCOPED_TRACE(std::string(lecturas[i].first->className()) + " at " + std::to_string(i));
      EXPECT_EQ(lecturas[i].first->get(Elemento::superficie), lecturas[i].second);
    }
  EXPECT_EQ(d->get(ElementoConOtra::otra), 0.5);
  EXPECT_EQ(a->get(Aislado::espesor), 0.07);
}

// Misusing a handle is the program's fault, named precisely.
TEST_F(HandlesTest, AHandleOfAnotherClassIsAnInternalErrorNamingBoth) {
  auto* f = make<Ficha>();
  EXPECT_EQ(messageOf<core::InternalError>([&] { f->get(Edificio::nombre); }),
            "Edificio::nombre is not a member of Ficha");
  EXPECT_EQ(messageOf<core::InternalError>([&] { f->set(Elemento::superficie, 1.0); }),
            "Elemento::superficie is not a member of Ficha");
  static constexpr Real nunca{"nunca"};  // declared by no class
  EXPECT_EQ(messageOf<core::InternalError>([&] { f->get(nunca); }),
            "the member 'nunca' is declared by no class (used on Ficha)");
  // A base record does not have what only a subclass declares.
  EXPECT_EQ(messageOf<core::InternalError>([&] { make<Elemento>()->get(Ventana::vidrio); }),
            "Ventana::vidrio is not a member of Elemento");
}

TEST_F(HandlesTest, UndeclaredNamesAreRefusedEvenAtConstruction) {
  auto* e = make<Edificio>();
  EXPECT_EQ(messageOf<core::AttributeError>([&] { e->set("superfice", 70.0); }),
            "Edificio declares no member 'superfice'");
  EXPECT_FALSE(e->has("superfice"));
  const std::size_t before = objects<Edificio>().all()->size();
  EXPECT_EQ(messageOf<core::AttributeError>([&] {
              make<Edificio>({{"nombre", "x"}, {"plantaz", 2}});
            }),
            "Edificio declares no member 'plantaz'");
  EXPECT_EQ(objects<Edificio>().all()->size(), before);      // nothing half-made is left registered
  EXPECT_NO_THROW(e->set("listaAtributosObligatorios", 1));  // a record may shadow a class setting
}

TEST_F(HandlesTest, LinksReadTheirParentTypedAndOneThatMustBeThereSaysSo) {
  auto* e = make<Edificio>();
  auto* m = make<Muro>();
  EXPECT_EQ(m->parent(Elemento::edificio), nullptr);
  EXPECT_EQ(messageOf<core::UserDataError>([&] { m->at(Elemento::edificio); }), "Falta el dato «Edificio»");
  m->set(Elemento::edificio, e);
  Edificio* padre = m->parent(Elemento::edificio);
  EXPECT_EQ(padre, e);
  EXPECT_EQ(&m->at(Elemento::edificio), e);
  auto* v = make<Ventana>({arg(Elemento::edificio, e)});
  EXPECT_THAT(e->related(Edificio::elementos), ElementsAre(m, v));
  EXPECT_EQ(e->relatedList(Edificio::elementos)->size(), 2u);
  m->set(Elemento::edificio, nullptr);
  EXPECT_EQ(m->parent(Elemento::edificio), nullptr);

  auto* f = make<Ficha>({arg(Ficha::edificio, e)});
  EXPECT_EQ(e->related(Edificio::ficha), f);
  EXPECT_THAT(make<Edificio>()->related(Edificio::elementos), IsEmpty());

  // A link holding a record of another kind than its handle reads is a fault of the program.
  auto* g = make<Grupo>();
  m->set("edificio", g);
  EXPECT_EQ(messageOf<core::InternalError>([&] { m->parent(Elemento::edificio); }),
            "Muro::edificio holds a Grupo, not a record of the kind its handle reads");
}

TEST_F(HandlesTest, AttributesAreHeldOrNotAndNeverHideAFieldBelow) {
  auto* e = make<Edificio>();
  EXPECT_FALSE(e->holds(Edificio::extra));
  EXPECT_EQ(e->get(Edificio::extra), std::nullopt);
  e->set(Edificio::extra, 4);
  EXPECT_TRUE(e->holds(Edificio::extra));
  EXPECT_EQ(e->value("extra"), Value(4));  // by name, for the generic machinery
  EXPECT_TRUE(e->remove(Edificio::extra));
  EXPECT_FALSE(e->has("extra"));

  // Puerta admits `superficie` as an attribute, but Elemento's field is what records hold.
  auto* p = make<Puerta>({{"superficie", 3.0}});
  EXPECT_EQ(p->get(Elemento::superficie), 3.0);
  EXPECT_FALSE(p->hasPlain("superficie"));
  EXPECT_THAT(p->getNombresAtributosInstancia(), ElementsAre("_superficie"));
}

TEST_F(HandlesTest, ClassSettingsAssignedAtRunTimeEndWithTheStore) {
  const ClassInfo& capa = info<Capa>();
  capa.assignSetting(setting::rutaBaseDatos, "/tmp/una.db");
  EXPECT_EQ(capa.setting(setting::rutaBaseDatos), Value("/tmp/una.db"));
  Store::instance().clear();
  EXPECT_TRUE(capa.setting(setting::rutaBaseDatos).isNull());
  EXPECT_EQ(capa.setting(setting::nombreTabla), Value("capa"));  // declared values stay
}

TEST_F(HandlesTest, HostDataNeverEntersTheJsonForm) {
  auto* e = make<Edificio>();
  e->set(Edificio::datosOriginalTarvo, Value::makeList({1, 2}));
  EXPECT_EQ(e->serializarInstanciaJson().find("datosOriginalTarvo"), std::string::npos);
}

// Declarations that name what a class does not have are refused when the classes are loaded.
struct ConGanchoAjeno : Model {
  ORM_SCHEMA(ConGanchoAjeno)
  using Model::Model;
  static void schema(ClassBuilder& b) {
    b.registry().hook(Edificio::nombre, [](const Model&) { return Messages{}; });
  }
};
struct HijoSinLista : Model {
  ORM_SCHEMA(HijoSinLista)
  static constexpr Link<Edificio> edificio{"edificio"};
  using Model::Model;
  static void schema(ClassBuilder& b) {
    // Grupo declares no list `elementos`: the parent class would be given an undeclared list.
    b.registry().link(edificio, ForeignKey{.model = info<Grupo>(), .related_name = Edificio::elementos});
  }
};

TEST_F(HandlesTest, HooksAndRelatedListsMustNameDeclaredMembers) {
  EXPECT_EQ(messageOf<core::InternalError>([] { module("tests.orm.mal1").declare<ConGanchoAjeno>(); }),
            "class ConGanchoAjeno declares the hook validador_nombre on 'nombre', which it does not have");
  module("tests.orm.mal2").declare<HijoSinLista>();
  EXPECT_EQ(messageOf<core::InternalError>([] { verifyDeclarations(); }),
            "the link HijoSinLista::edificio keeps its children under Edificio::elementos, which Grupo does not "
            "declare");
}

TEST_F(HandlesTest, ComputedValuesAndHooksRunTheirFunctions) {
  auto* z = make<Zona>({arg(Zona::tipo, "A")});
  // The hook makes the area required for type A only.
  EXPECT_THAT(z->getErroresDelDescriptor("superficie"), ElementsAre("El campo es obligatorio"));
  z->set(Zona::tipo, "B");
  EXPECT_THAT(z->getErroresDelDescriptor("superficie"), IsEmpty());

  EXPECT_EQ(z->get(Zona::doble), 0.0);
  z->set(Zona::superficie, 2.5);
  EXPECT_EQ(z->get(Zona::doble), 5.0);
  EXPECT_EQ(z->value("doble"), Value(5.0));  // by name, for the generic machinery
  EXPECT_THROW(z->set("doble", 1.0), core::AttributeError);
}

}  // namespace
}  // namespace ormtest
