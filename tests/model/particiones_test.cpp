// Party walls, partitions, thermal bridges and administrative data: declarations, registries,
// construction values and field checks.
#include "model/particiones.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/cerramiento.hpp"
#include "model/datos_administrativos.hpp"
#include "model/proyecto.hpp"
#include "model/puentes_termicos.hpp"
#include "model/sistema_constructivo.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using ParticionesTest = ModelTest;

// Taking an initializer list of Value lets one row mix types, as in {"PT1", "Jamba", 0.2, 3.5},
// and lista({}) gives an empty list, which is not the same as the null Value().
Value lista(std::initializer_list<Value> items) { return Value::makeList(items); }

// Builds a record from its class name, so that the tables below can hold classes as text. The
// named values go straight to the class's own construction, whose exceptions pass through to the
// caller; a name the model does not declare fails the test inside modelClass.
orm::Model* nuevo(std::string_view cls, Kwargs kw = {}) { return modelClass(cls).construct(std::move(kw)); }

// The snapshot is compared with vectors of pointers, so both the identity of the records and the
// order in which they were registered count.
std::vector<orm::Model*> registrados(const orm::Manager& m) { return m.all()->snapshot(); }

// Reads the parent's side of a link: the children recorded under relatedName, in list order, as
// pointers that can be compared with the records a test made.
std::vector<orm::Model*> relacionados(const orm::Model& padre, std::string_view relatedName) {
  std::vector<orm::Model*> out;
  // The list handle is kept in a named variable for the length of the loop. Dereferencing the
  // returned temporary directly in the range expression would drop the handle before the first
  // pass under the rules before C++23.
  const core::ListPtr lista_v = padre.related(relatedName);
  for (const Value& v : *lista_v) out.push_back(v.recordAs<orm::Model>());
  return out;
}

// The concrete elements that must share Cerramiento's registry. The mixin
// ParticionInteriorHorizontal is left out because it has no registry at all, which the registry
// test checks separately.
const char* const kElementos[] = {
    "Medianera",
    "ParticionInteriorVerticalConocida",
    "ParticionInteriorVerticalDefecto",
    "ParticionInteriorVerticalEstimada",
    "ParticionHorizontalSuperiorConocida",
    "ParticionHorizontalSuperiorDefecto",
    "ParticionHorizontalSuperiorEstimada",
    "ParticionHorizontalInferiorConocida",
    "ParticionHorizontalInferiorDefecto",
    "ParticionHorizontalInferiorEstimada",
};

// Each row names the class that is asked, not the one that declares the member, so inherited
// declarations are covered too: uConocida is asked of ParticionInteriorVerticalConocida but
// declared in ParticionInteriorConocida.
TEST_F(ParticionesTest, FieldsAsDeclared) {
  // Two separate gradoVentilacion declarations must offer this same list. They differ in their
  // default: null for the vertical estimated partition, "Ligeramente Ventilado" for the lower one.
  const Value ventilacion = lista({"Ligeramente Ventilado", "Ventilado"});
  const MemberRow rows[] = {
      {"Medianera", "masaDelMuro", "FloatField", Value(), "Masa del muro", {{"required", true}}},
      {"ParticionInteriorVerticalConocida",
       "uConocida",
       "FloatField",
       Value(),
       "Transmitancia térmica de la fachada [W/m²K]",
       {{"required", false}, {"min", 0.0}, {"max", 6.0}}},
      {"ParticionHorizontalInferiorConocida",
       "masaM2Conocida",
       "FloatField",
       Value(),
       "Masa por m2 de fachada [kg/m²]",
       {{"required", false}, {"min", 0.0}, {"max", 10000.0}}},
      {"ParticionInteriorVerticalEstimada",
       "gradoVentilacion",
       "ChoiceField",
       Value(),
       "Grado ventilación espacio no habitable",
       {{"required", false}, {"choices", ventilacion}}},
      // The label keeps the host's spelling.
      {"ParticionHorizontalSuperiorEstimada",
       "UparticionConocidaDefinidaPorTransmitanciaTermica",
       "BooleanField",
       false,
       "UparticionDefinidaPorTransmitaciaTermica",
       {{"required", true}}},
      {"ParticionHorizontalSuperiorEstimada",
       "tieneAislamientoLaParticion",
       "BooleanField",
       false,
       "¿Tiene aislamiento térmico la partición?",
       {{"required", true}}},
      {"ParticionHorizontalSuperiorEstimada",
       "sistemaConstructivoParticion",
       "ForeignKey",
       Value(),
       Value(),
       {{"model", "SistemaConstructivo"}, {"related_name", "particionInteriorVertical"}, {"required", false}}},
      {"ParticionHorizontalSuperiorConocida",
       "tipoEspacioNoHabitable",
       "ChoiceField",
       "Otro",
       "Tipo de espacio no habitable",
       {{"required", true}, {"choices", lista({"Otro", "Espacio bajo cubierta inclinada"})}}},
      {"ParticionHorizontalSuperiorEstimada",
       "tipoEspacioNoHabitable",
       "ChoiceField",
       "Espacio bajo cubierta inclinada",
       "Tipo de espacio no habitable",
       {{"required", true}, {"choices", lista({"Espacio bajo cubierta inclinada"})}}},
      {"ParticionHorizontalInferiorDefecto",
       "tipoEspacioNoHabitable",
       "ChoiceField",
       "Garaje/espacio enterrado",
       "Tipo de espacio no habitable",
       {{"required", true},
        {"choices", lista({"Cámara Sanitaria", "Garaje/espacio enterrado", "Local en superficie"})}}},
      {"ParticionHorizontalInferiorEstimada",
       "gradoVentilacion",
       "ChoiceField",
       "Ligeramente Ventilado",
       "Grado ventilación espacio no habitable",
       {{"required", false}, {"choices", ventilacion}}},
      {"ParticionHorizontalInferiorEstimada",
       "volumenEspacioNoHabitable",
       "FloatField",
       Value(),
       "Volumen del espacio no habitable (m3)",
       {{"required", false}}},
      {"ParticionHorizontalInferiorEstimada",
       "sistemaConstructivoParticion",
       "ForeignKey",
       Value(),
       Value(),
       {{"model", "SistemaConstructivo"}, {"related_name", "particionInteriorVertical"}}},
      {"PuenteTermico",
       "proyecto",
       "ForeignKey",
       Value(),
       Value(),
       {{"model", "Proyecto"}, {"related_name", "puentesTermicos"}}},
      {"PuenteTermico",
       "cerramiento",
       "ForeignKey",
       Value(),
       Value(),
       {{"model", "Cerramiento"}, {"related_name", "puentesTermicos"}}},
      {"PuenteTermico", "longitud", "FloatField", Value(), "Longitud", {{"required", true}, {"min", 0.0}}},
      {"DatosAdministrativos",
       "proyecto",
       "OneToOneField",
       Value(),
       Value(),
       {{"model", "Proyecto"}, {"related_name", "datosAdministrativos"}, {"required", false}}},
      {"DatosAdministrativos",
       "nombre",
       "CharField",
       Value(),
       "Nombre del edificio",
       {{"required", true}, {"unico", false}}},
      {"DatosAdministrativos",
       "listadoReferenciasCatastrales",
       "ListField",
       Value(),
       "Referencia catastral",
       {{"required", true}}},
  };
  for (const MemberRow& row : rows) expectMember(row);

  // The choices are read from the declaration itself, so no record is needed.
  const Value tipos = modelClass("PuenteTermico").lookup("tipo")->field->choices();
  // An ASSERT rather than an EXPECT, because front() and back() below need a list that is not
  // empty.
  ASSERT_EQ(tipos.items().size(), 14u);
  EXPECT_EQ(tipos.items().front(), Value("Pilar integrado en fachada"));
  EXPECT_EQ(tipos.items().back(), Value("Esquina hacia el interior"));
}

// Known and estimated partitions do not stand on the mode bases of the other elements, and the
// lower estimated partition does not stand on the estimated-partition base.
TEST_F(ParticionesTest, WhichClassDeclaresAName) {
  struct Row {
    const char* cls;
    const char* name;
    const char* declaredBy;  // null: no class in the lookup order declares it
  };
  const Row rows[] = {
      {"ParticionInteriorVerticalConocida", "uConocida", "ParticionInteriorConocida"},
      {"ParticionInteriorVerticalConocida", "definidoPorCapas", nullptr},
      {"ParticionHorizontalSuperiorConocida", "sistemaConstructivo", nullptr},
      {"ParticionInteriorVerticalEstimada", "tipoAislamiento", nullptr},
      {"ParticionHorizontalSuperiorEstimada", "tieneAislamientoElCerramiento", "ParticionInteriorEstimada"},
      {"ParticionHorizontalSuperiorEstimada", "gradoVentilacion", "ParticionInteriorEstimada"},
      {"ParticionHorizontalInferiorEstimada", "gradoVentilacion", "ParticionHorizontalInferiorEstimada"},
      {"ParticionHorizontalInferiorEstimada", "tieneAislamiento", nullptr},
      {"ParticionHorizontalInferiorEstimada", "tieneAislamientoLaParticion", nullptr},
      {"ParticionInteriorVerticalDefecto", "tipoEspacioNoHabitable", nullptr},
      {"Medianera", "superficie", "Cerramiento"},
      {"PuenteTermico", "superficie", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + "." + row.name);
    const orm::ClassInfo* owner = modelClass(row.cls).declaringClass(row.name);
    // EXPECT_STREQ counts two null pointers as equal and null against text as different, so the
    // undeclared names need no branch of their own. PuenteTermico.superficie passes because both
    // sides are null.
    EXPECT_STREQ(owner ? owner->name().c_str() : nullptr, row.declaredBy);
  }
}

// The order decides which declaration wins when a name appears in more than one class, and which
// names a class has at all. Whole sequences are compared, so a base that is missing, added or
// moved fails. ParticionHorizontalInferiorEstimada has no ParticionInteriorEstimada in its order,
// which is why tieneAislamientoLaParticion resolves to nothing there.
TEST_F(ParticionesTest, LookupOrders) {
  using V = std::vector<std::string>;
  struct Row {
    const char* cls;
    V order;
  };
  const Row rows[] = {
      {"Medianera", V{"Medianera", "Cerramiento", "Model"}},
      {"ParticionInteriorVerticalConocida",
       V{"ParticionInteriorVerticalConocida", "ParticionInteriorConocida", "Cerramiento", "Model"}},
      {"ParticionInteriorVerticalDefecto",
       V{"ParticionInteriorVerticalDefecto", "CerramientoDefecto", "Cerramiento", "Model"}},
      // The mixin comes right after the class, before the base it shares with the element.
      {"ParticionHorizontalSuperiorConocida", V{"ParticionHorizontalSuperiorConocida", "ParticionInteriorHorizontal",
                                                "ParticionInteriorConocida", "Cerramiento", "Model"}},
      {"ParticionHorizontalSuperiorDefecto", V{"ParticionHorizontalSuperiorDefecto", "ParticionInteriorHorizontal",
                                               "CerramientoDefecto", "Cerramiento", "Model"}},
      {"ParticionHorizontalSuperiorEstimada", V{"ParticionHorizontalSuperiorEstimada", "ParticionInteriorHorizontal",
                                                "ParticionInteriorEstimada", "Cerramiento", "Model"}},
      {"ParticionHorizontalInferiorConocida", V{"ParticionHorizontalInferiorConocida", "ParticionInteriorHorizontal",
                                                "ParticionInteriorConocida", "Cerramiento", "Model"}},
      {"ParticionHorizontalInferiorDefecto", V{"ParticionHorizontalInferiorDefecto", "ParticionInteriorHorizontal",
                                               "CerramientoDefecto", "Cerramiento", "Model"}},
      {"ParticionHorizontalInferiorEstimada",
       V{"ParticionHorizontalInferiorEstimada", "ParticionInteriorHorizontal", "Cerramiento", "Model"}},
      {"PuenteTermico", V{"PuenteTermico", "Model"}},
  };
  for (const Row& row : rows) EXPECT_EQ(lookupOrder(row.cls), row.order) << row.cls;
}

// Type, contact and mode are never passed in: each class must set them itself during construction.
// The three groups of partitions differ by contact (vertical, upper, lower) and, within a group,
// by mode.
TEST_F(ParticionesTest, ConstructionFixesTypeContactAndMode) {
  struct Row {
    const char* cls;
    const char* tipo;
    const char* enContactoCon;
    const char* modoDefinicionU;
  };
  const Row rows[] = {
      {"Medianera", "Fachada", "edificio", "Conocidas"},
      {"ParticionInteriorVerticalConocida", "Partición Interior", "vertical", "Conocidas"},
      {"ParticionInteriorVerticalDefecto", "Partición Interior", "vertical", "Por defecto"},
      {"ParticionInteriorVerticalEstimada", "Partición Interior", "vertical", "Estimadas"},
      {"ParticionHorizontalSuperiorConocida", "Partición Interior", "horizontal superior", "Conocidas"},
      {"ParticionHorizontalSuperiorDefecto", "Partición Interior", "horizontal superior", "Por defecto"},
      {"ParticionHorizontalSuperiorEstimada", "Partición Interior", "horizontal superior", "Estimadas"},
      {"ParticionHorizontalInferiorConocida", "Partición Interior", "horizontal inferior", "Conocidas"},
      {"ParticionHorizontalInferiorDefecto", "Partición Interior", "horizontal inferior", "Por defecto"},
      {"ParticionHorizontalInferiorEstimada", "Partición Interior", "horizontal inferior", "Estimadas"},
  };
  // One project serves all the rows, so that the count after the loop can check that each element
  // joined it.
  auto* proyecto = orm::make<model::Proyecto>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    orm::Model* r = nuevo(row.cls, {{"nombre", "P1"}, {"superficie", 12.5}, {"proyecto", Value(proyecto)}});
    EXPECT_EQ(r->get("tipo"), Value(row.tipo));
    EXPECT_EQ(r->get("enContactoCon"), Value(row.enContactoCon));
    EXPECT_EQ(r->get("modoDefinicionU"), Value(row.modoDefinicionU));
    // A plain attribute on every one of them, outside the declarations.
    ASSERT_TRUE(r->hasPlain("orientacion"));
    // Dereferenced without a check of its own, which is why hasPlain is asserted first. A failed
    // ASSERT leaves the whole test, so the remaining rows and the final count are then not run.
    EXPECT_EQ(*r->findPlain("orientacion"), Value(""));
    // The element's own named values still reach it.
    EXPECT_EQ(r->get("nombre"), Value("P1"));
    EXPECT_EQ(r->get("superficie"), Value(12.5));
    EXPECT_EQ(r->get("proyecto"), Value(proyecto));
    // The fixed values are among the element's choices.
    for (const char* campo : {"tipo", "enContactoCon", "modoDefinicionU"})
      EXPECT_TRUE(r->getErroresDelDescriptor(campo).empty()) << campo;
  }
  // Passing the project at construction also fills the project's side of the link. The ten rows
  // must give ten entries in the one "cerramientos" list, whatever the concrete class.
  EXPECT_EQ(relacionados(*proyecto, "cerramientos").size(), std::size(rows));
}

TEST_F(ParticionesTest, MedianeraTakesItsOwnMasaDelMuro) {
  // The wall mass is the party wall's own named value, and taking it must not stop the shared
  // ones, here nombre, from reaching the element construction.
  orm::Model* conMasa = nuevo("Medianera", {{"masaDelMuro", 350.0}, {"nombre", "M1"}});
  EXPECT_EQ(conMasa->get("masaDelMuro"), Value(350.0));
  EXPECT_EQ(conMasa->get("nombre"), Value("M1"));
  // A null result from find means that the field has no entry, so 350.0 is accepted.
  EXPECT_EQ(conMasa->getDiccErrores().find("masaDelMuro"), nullptr);

  // Leaving out a required value does not make construction fail. The field stays null and is only
  // reported when the errors are asked for.
  orm::Model* sinMasa = nuevo("Medianera");
  EXPECT_EQ(sinMasa->get("masaDelMuro"), Value());
  // The dictionary is kept in a local because the entry pointer taken next points into it and is
  // still read in the last two checks.
  const orm::ErrorDict errores = sinMasa->getDiccErrores();
  const orm::ErrorEntry* e = errores.find("masaDelMuro");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->error, orm::Messages{"El campo es obligatorio"});
  EXPECT_EQ(e->verbose_name, "Masa del muro");
}

// Named values reach the element construction, which takes only its four.
TEST_F(ParticionesTest, ElementsRejectOtherNamedValues) {
  struct Row {
    const char* cls;
    const char* name;
  };
  // Being a known attribute is not enough to be accepted at construction. tipoEspacioNoHabitable
  // is a declared field of its class and orientacion a plain attribute that each element gets, yet
  // both must be refused as named values.
  const Row rows[] = {
      {"Medianera", "orientacion"},
      {"ParticionInteriorVerticalEstimada", "masaDelMuro"},  // only the party wall takes it
      {"ParticionHorizontalInferiorEstimada", "perimetro"},
      {"ParticionHorizontalSuperiorConocida", "tipoEspacioNoHabitable"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + " with " + row.name);
    // Each record is built with a single named value, so the TypeError can be put down to that
    // name.
    EXPECT_THROW(nuevo(row.cls, {{row.name, 1.0}}), core::TypeError);
  }
  // A construction that failed leaves nothing registered.
  EXPECT_TRUE(registrados(orm::objects<model::Cerramiento>()).empty());
}

TEST_F(ParticionesTest, ElementsShareTheElementRegistry) {
  orm::Model* medianera = nuevo("Medianera");
  orm::Model* vertical = nuevo("ParticionInteriorVerticalDefecto");
  orm::Model* inferior = nuevo("ParticionHorizontalInferiorEstimada");
  // The numbers start at 1 because the fixture empties the registries before each test. Three
  // different classes getting 1, 2 and 3 shows that they draw on one count; building another
  // element earlier in this test would shift them.
  EXPECT_EQ(medianera->id(), 1);
  EXPECT_EQ(vertical->id(), 2);
  EXPECT_EQ(inferior->id(), 3);
  // The registry pointers are compared, so each class must point at the very same registry and not
  // at an equal one.
  for (const char* cls : kElementos) EXPECT_EQ(modelClass(cls).registry(), modelClass("Cerramiento").registry()) << cls;
  EXPECT_EQ(registrados(orm::objects<model::Cerramiento>()), (std::vector<orm::Model*>{medianera, vertical, inferior}));

  // Thermal bridges and administrative data are numbered apart.
  EXPECT_EQ(orm::make<model::PuenteTermico>()->id(), 1);
  EXPECT_EQ(orm::make<model::DatosAdministrativos>()->id(), 1);
  // The second bridge gets 2 although an administrative record was made in between, so the two
  // counts do not affect each other.
  EXPECT_EQ(orm::make<model::PuenteTermico>()->id(), 2);
  EXPECT_NE(modelClass("PuenteTermico").registry(), modelClass("Cerramiento").registry());
  EXPECT_NE(modelClass("DatosAdministrativos").registry(), modelClass("PuenteTermico").registry());
  // The mixin only lends declarations to the horizontal partitions, so it has neither a registry
  // of its own nor the elements' shared one.
  EXPECT_EQ(modelClass("ParticionInteriorHorizontal").registry(), nullptr);
}

// A default has to satisfy its own field's check, otherwise a record nobody has touched would
// already report an error. The rows with a null default pass because gradoVentilacion is not
// required there.
TEST_F(ParticionesTest, DefaultsOfNewPartitionsPassTheirChecks) {
  struct Row {
    const char* cls;
    const char* field;
    Value expected;
  };
  const Row rows[] = {
      {"ParticionInteriorVerticalEstimada", "gradoVentilacion", Value()},
      {"ParticionHorizontalSuperiorEstimada", "gradoVentilacion", Value()},
      {"ParticionHorizontalInferiorEstimada", "gradoVentilacion", "Ligeramente Ventilado"},
      {"ParticionHorizontalSuperiorConocida", "tipoEspacioNoHabitable", "Otro"},
      {"ParticionHorizontalSuperiorDefecto", "tipoEspacioNoHabitable", "Otro"},
      // Its only choice, so that a new record is valid.
      {"ParticionHorizontalSuperiorEstimada", "tipoEspacioNoHabitable", "Espacio bajo cubierta inclinada"},
      {"ParticionHorizontalInferiorConocida", "tipoEspacioNoHabitable", "Garaje/espacio enterrado"},
      {"ParticionHorizontalInferiorDefecto", "tipoEspacioNoHabitable", "Garaje/espacio enterrado"},
      {"ParticionHorizontalInferiorEstimada", "tipoEspacioNoHabitable", "Garaje/espacio enterrado"},
      {"ParticionInteriorVerticalEstimada", "tieneAislamiento", false},
      {"ParticionHorizontalInferiorEstimada", "UparticionConocidaDefinidaPorTransmitanciaTermica", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + "." + row.field);
    orm::Model* r = nuevo(row.cls);
    EXPECT_EQ(r->get(row.field), row.expected);
    EXPECT_TRUE(r->getErroresDelDescriptor(row.field).empty());
  }
}

TEST_F(ParticionesTest, ChoiceChecks) {
  using M = orm::Messages;
  // The message for a value outside the choices. A null in a required choice field gets the
  // "obligatorio" message instead, as the row with Value() shows.
  const M noValido{"El campo no es válido"};
  struct Row {
    const char* cls;
    const char* field;
    Value value;
    M expected;
  };
  // An empty expected list means the value is accepted. The same field has different choices by
  // class: "Local en superficie" passes for the known and default lower partitions but not for the
  // estimated one. Bounds are inclusive, so 6.0 passes and 6.01 is reported, and the limit is
  // written as "6.0" in the message.
  const Row rows[] = {
      {"ParticionHorizontalInferiorConocida", "tipoEspacioNoHabitable", "Local en superficie", {}},
      {"ParticionHorizontalInferiorDefecto", "tipoEspacioNoHabitable", "Local en superficie", {}},
      {"ParticionHorizontalInferiorEstimada", "tipoEspacioNoHabitable", "Local en superficie", noValido},
      {"ParticionHorizontalInferiorEstimada", "tipoEspacioNoHabitable", "Cámara Sanitaria", {}},
      {"ParticionHorizontalSuperiorEstimada", "tipoEspacioNoHabitable", "Otro", noValido},
      {"ParticionHorizontalSuperiorDefecto", "tipoEspacioNoHabitable", "Espacio bajo cubierta inclinada", {}},
      {"ParticionHorizontalSuperiorConocida", "tipoEspacioNoHabitable", Value(), M{"El campo es obligatorio"}},
      {"ParticionInteriorVerticalEstimada", "gradoVentilacion", "Ventilado", {}},
      {"ParticionInteriorVerticalEstimada", "gradoVentilacion", "ventilado", noValido},
      {"ParticionHorizontalSuperiorEstimada", "modoDefinicionUparticion", "Por defecto", {}},
      {"ParticionHorizontalInferiorEstimada", "modoDefinicionUparticion", "Conocidas", noValido},
      {"ParticionInteriorVerticalConocida", "uConocida", 6.0, {}},
      {"ParticionInteriorVerticalConocida", "uConocida", 6.01, M{"El valor debe ser inferior o igual a 6.0"}},
      {"ParticionHorizontalInferiorConocida", "masaM2Conocida", -1.0, M{"El valor debe ser superior o igual a 0.0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + "." + row.field + " = " + core::toText(row.value));
    orm::Model* r = nuevo(row.cls);
    // Setting a value does not check it: a wrong one is stored without an exception, and the
    // messages appear only when the field's check is run on the next line.
    r->set(row.field, row.value);
    EXPECT_EQ(r->getErroresDelDescriptor(row.field), row.expected);
  }
}

// The lower partition does not inherit from ParticionInteriorEstimada, but its link uses the same
// related_name, so all three classes must meet in one list on the system.
TEST_F(ParticionesTest, EstimatedPartitionsShareOneRelatedListOnTheConstructiveSystem) {
  auto* sistema = orm::make<model::SistemaConstructivo>();
  orm::Model* vertical = nuevo("ParticionInteriorVerticalEstimada");
  orm::Model* superior = nuevo("ParticionHorizontalSuperiorEstimada");
  orm::Model* inferior = nuevo("ParticionHorizontalInferiorEstimada");
  // The links are set after construction, and the order of this loop is the order expected in the
  // related list.
  for (orm::Model* r : {vertical, superior, inferior}) r->set("sistemaConstructivoParticion", Value(sistema));
  EXPECT_EQ(relacionados(*sistema, "particionInteriorVertical"),
            (std::vector<orm::Model*>{vertical, superior, inferior}));
  // The link is many-to-one: adding the lower partition afterwards must not take the system away
  // from the upper one.
  EXPECT_EQ(superior->get("sistemaConstructivoParticion"), Value(sistema));
}

TEST_F(ParticionesTest, PuenteTermicoConstruction) {
  auto* proyecto = orm::make<model::Proyecto>();
  orm::Model* muro = nuevo("Medianera", {{"proyecto", Value(proyecto)}});
  const Value fila = lista({"PT1", "Jamba", 0.2, 3.5});

  // No project is named here. The bridge takes it from its element, so muro must already have its
  // project when the bridge is built.
  auto* puente = orm::make<model::PuenteTermico>({{"cerramiento", Value(muro)}, {"datosOriginalTarvo", fila}});
  EXPECT_EQ(puente->get("cerramiento"), Value(muro));
  EXPECT_EQ(puente->get("proyecto"), Value(proyecto));
  EXPECT_EQ(puente->get("datosOriginalTarvo"), fila);
  // One bridge must appear exactly once on each side, in the project's list and in the element's.
  EXPECT_EQ(relacionados(*proyecto, "puentesTermicos"), std::vector<orm::Model*>{puente});
  EXPECT_EQ(relacionados(*muro, "puentesTermicos"), std::vector<orm::Model*>{puente});

  // An element with no project leaves the bridge without one.
  auto* suelto = orm::make<model::PuenteTermico>({{"cerramiento", Value(nuevo("ParticionInteriorVerticalDefecto"))}});
  EXPECT_EQ(suelto->get("proyecto"), Value());

  auto* vacio = orm::make<model::PuenteTermico>();
  EXPECT_EQ(vacio->get("cerramiento"), Value());
  EXPECT_EQ(vacio->get("proyecto"), Value());
  // With no row given, the original data is an empty list and not null, so it can be read as a
  // list without a check.
  EXPECT_EQ(vacio->get("datosOriginalTarvo"), lista({}));

  // Its fields and its project are set afterwards, never at construction.
  EXPECT_THROW(orm::make<model::PuenteTermico>({{"nombre", "PT"}}), core::TypeError);
  // The project is refused even though it is a declared link, since at construction it comes from
  // the element alone.
  EXPECT_THROW(orm::make<model::PuenteTermico>({{"proyecto", Value(proyecto)}}), core::TypeError);
  // Neither the refused constructions nor the two bridges without a project may have added
  // anything to the project's list.
  EXPECT_EQ(relacionados(*proyecto, "puentesTermicos"), std::vector<orm::Model*>{puente});
}

TEST_F(ParticionesTest, PuenteTermicoChecks) {
  auto* puente = orm::make<model::PuenteTermico>();
  // Required fields; its many-to-one links are never reported.
  std::vector<std::string> keys;
  for (const auto& [key, entry] : puente->getDiccErrores()) {
    keys.push_back(key);
    EXPECT_EQ(entry.error, orm::Messages{"El campo es obligatorio"}) << key;
  }
  // Sorted so that the comparison depends on which fields are reported and not on the order in
  // which the dictionary gives them.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"longitud", "nombre", "tipo", "transmitanciaTermicaLineal"}));

  using M = orm::Messages;
  struct Row {
    const char* field;
    Value value;
    M expected;
  };
  // The lower bound of longitud is inclusive, so 0.0 passes. Text is not converted to a number:
  // "3" is refused for its type, before any question of range.
  const Row rows[] = {
      {"longitud", 0.0, {}},
      {"longitud", -0.5, M{"El valor debe ser superior o igual a 0.0"}},
      {"longitud", "3", M{"El campo tiene que ser un número decimal"}},
      {"tipo", "Encuentro de fachada con suelo en contacto con el aire", {}},
      {"tipo", "Pilar en esquina", M{"El campo no es válido"}},  // case counts
      {"transmitanciaTermicaLineal", -0.1, {}},                  // no bounds
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " = " + core::toText(row.value));
    // One bridge serves all the rows. Values left by earlier rows do no harm, because the check
    // that follows looks at a single field.
    puente->set(row.field, row.value);
    EXPECT_EQ(puente->getErroresDelDescriptor(row.field), row.expected);
  }
}

TEST_F(ParticionesTest, DatosAdministrativosConstruction) {
  auto* datos = orm::make<model::DatosAdministrativos>();
  const Value fila = datos->get("datosOriginalTarvo");
  ASSERT_TRUE(fila.isList());
  // The size is asserted before the entries are walked: a new record starts with 26 entries, empty
  // texts except for the one at index 15, which is an empty list.
  ASSERT_EQ(fila.list().size(), 26u);
  for (std::size_t i = 0; i < fila.list().size(); ++i)
    EXPECT_EQ(fila.list()[i], i == 15 ? lista({}) : Value("")) << "entry " << i;
  // Each record gets its own row.
  EXPECT_NE(orm::make<model::DatosAdministrativos>()->get("datosOriginalTarvo").listPtr(), fila.listPtr());

  const Value dada = lista({"Edificio", "Calle Mayor 1"});
  // A row that is given is kept as it is: these two entries are not filled up to the 26 of the
  // default row.
  EXPECT_EQ(orm::make<model::DatosAdministrativos>({{"datosOriginalTarvo", dada}})->get("datosOriginalTarvo"), dada);
  EXPECT_THROW(orm::make<model::DatosAdministrativos>({{"nombre", "Edificio"}}), core::TypeError);

  auto* proyecto = orm::make<model::Proyecto>();
  // A one-to-one link leaves the record itself on the project as a plain attribute, where the
  // many-to-one links of the bridges are read as a list.
  datos->set("proyecto", Value(proyecto));
  ASSERT_TRUE(proyecto->hasPlain("datosAdministrativos"));
  EXPECT_EQ(*proyecto->findPlain("datosAdministrativos"), Value(datos));
}

TEST_F(ParticionesTest, DatosAdministrativosChecks) {
  auto* datos = orm::make<model::DatosAdministrativos>();
  std::vector<std::string> keys;
  for (const auto& [key, entry] : datos->getDiccErrores()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  // The fields a new record must still be given. The empty project link is not among them, as it
  // is declared not required.
  EXPECT_EQ(keys, (std::vector<std::string>{"codigoPostal", "direccion", "listadoReferenciasCatastrales", "nombre"}));

  using M = orm::Messages;
  struct Row {
    const char* field;
    Value value;
    M expected;
  };
  // For a required field, empty text and an empty list count as missing, just as null does. The
  // order of the rows matters beyond the loop: the last value set for each field stays in the
  // record and is used by the final check.
  const Row rows[] = {
      {"codigoPostal", "28001", {}},
      // Five characters at most: a longer postal code is reported.
      {"codigoPostal", "280011", M{"El campo no puede tener más de 5 caracteres"}},
      {"codigoPostal", "", M{"El campo es obligatorio"}},
      {"listadoReferenciasCatastrales", lista({}), M{"El campo es obligatorio"}},
      {"listadoReferenciasCatastrales", lista({"9872023VH5797S0001WX", "9872023VH5797S0002EM"}), {}},
      {"nombre", "Edificio", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " = " + core::toText(row.value));
    datos->set(row.field, row.value);
    EXPECT_EQ(datos->getErroresDelDescriptor(row.field), row.expected);
  }

  // The loop has left valid values in nombre and listadoReferenciasCatastrales. With the address
  // set as well, the overlong postal code is the only error that remains.
  datos->set("codigoPostal", "280011");
  datos->set("direccion", "Calle Mayor 1");
  // Each entry joins the field's label, a colon, the message and a closing full stop with a blank
  // after it. That trailing blank is part of the expected text.
  EXPECT_EQ(datos->getListaErrores(),
            std::vector<std::string>{"Código postal: El campo no puede tener más de 5 caracteres. "});
}

}  // namespace
}  // namespace modeltest
