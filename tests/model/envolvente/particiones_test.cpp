// Party walls, partitions, thermal bridges and administrative data: declarations, registries,
// construction values and field checks.
#include "model/envolvente/particiones.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "error_esperado.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using ParticionesTest = ModelTest;
using C = model::Cerramiento;

Value lista(std::initializer_list<Value> items) { return Value::makeList(items); }

orm::Model* nuevo(std::string_view cls, Kwargs kw = {}) { return modelClass(cls).construct(std::move(kw)); }

std::vector<orm::Model*> registrados(const orm::Manager& m) { return m.all()->snapshot(); }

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

TEST_F(ParticionesTest, FieldsAsDeclared) {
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

  const Value tipos = model::PuenteTermico::classInfo().lookup(model::PuenteTermico::tipo.name())->field->choices();
  ASSERT_EQ(tipos.items().size(), 14u);
  EXPECT_EQ(tipos.items().front(), Value("Pilar integrado en fachada"));
  EXPECT_EQ(tipos.items().back(), Value("Esquina hacia el interior"));
}

// Known and estimated partitions do not stand on the mode bases of the other elements, and the
// lower estimated partition does not stand on the estimated-partition base.
TEST_F(ParticionesTest, WhichClassDeclaresAName) {
  using Estimada = model::Cerramiento;
  using InferiorEstimada = model::Cerramiento;
  struct Row {
    const char* cls;
    const orm::Handle* member;
    const char* declaredBy;  // null: no class in the lookup order declares it
  };
  const Row rows[] = {
      {"ParticionInteriorVerticalConocida", &model::Cerramiento::uConocida, "ParticionInteriorConocida"},
      {"ParticionInteriorVerticalConocida", &C::definidoPorCapas, nullptr},
      {"ParticionHorizontalSuperiorConocida", &model::Cerramiento::sistemaConstructivo, nullptr},
      {"ParticionInteriorVerticalEstimada", &model::Cerramiento::tipoAislamiento, nullptr},
      {"ParticionHorizontalSuperiorEstimada", &Estimada::tieneAislamientoElCerramiento, "ParticionInteriorEstimada"},
      {"ParticionHorizontalSuperiorEstimada", &Estimada::gradoVentilacion, "ParticionInteriorEstimada"},
      {"ParticionHorizontalInferiorEstimada", &InferiorEstimada::gradoVentilacion,
       "ParticionHorizontalInferiorEstimada"},
      {"ParticionHorizontalInferiorEstimada", &Estimada::tieneAislamiento, nullptr},
      {"ParticionHorizontalInferiorEstimada", &Estimada::tieneAislamientoLaParticion, nullptr},
      {"ParticionInteriorVerticalDefecto", &model::Cerramiento::tipoEspacioNoHabitable, nullptr},
      {"Medianera", &C::superficie, "Cerramiento"},
      {"PuenteTermico", &C::superficie, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + "." + std::string(row.member->name()));
    const orm::ClassInfo* owner = modelClass(row.cls).declaringClass(row.member->name());
    EXPECT_STREQ(owner ? owner->name().c_str() : nullptr, row.declaredBy);
  }
}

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
  auto* proyecto = orm::make<model::Proyecto>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    orm::Model* r =
        nuevo(row.cls, {orm::arg(C::nombre, "P1"), orm::arg(C::superficie, 12.5), orm::arg(C::proyecto, proyecto)});
    EXPECT_EQ(r->get(C::tipo), row.tipo);
    EXPECT_EQ(r->get(C::enContactoCon), row.enContactoCon);
    EXPECT_EQ(r->get(C::modoDefinicionU), row.modoDefinicionU);
    // A plain attribute on every one of them, outside the declarations.
    ASSERT_TRUE(r->hasPlain(C::orientacion.name()));
    EXPECT_EQ(r->get(C::orientacion), "");
    EXPECT_EQ(orm::as<model::Cerramiento>(r)->orientacionTexto(), "");
    // The element's own named values still reach it.
    EXPECT_EQ(r->get(C::nombre), "P1");
    EXPECT_EQ(r->get(C::superficie), 12.5);
    EXPECT_EQ(r->parent(C::proyecto), proyecto);
    // The fixed values are among the element's choices.
    for (const orm::Handle* campo : {&C::tipo, &C::enContactoCon, &C::modoDefinicionU})
      EXPECT_TRUE(r->getErroresDelDescriptor(campo->name()).empty()) << campo->name();
  }
  EXPECT_EQ(proyecto->related(model::Proyecto::cerramientos).size(), std::size(rows));
}

TEST_F(ParticionesTest, MedianeraTakesItsOwnMasaDelMuro) {
  auto* conMasa =
      orm::make<model::Medianera>({orm::arg(model::Cerramiento::masaDelMuro, 350.0), orm::arg(C::nombre, "M1")});
  EXPECT_EQ(conMasa->get(model::Cerramiento::masaDelMuro), 350.0);
  EXPECT_EQ(conMasa->get(C::nombre), "M1");
  EXPECT_EQ(conMasa->getDiccErrores().find(model::Cerramiento::masaDelMuro.name()), nullptr);

  auto* sinMasa = orm::make<model::Medianera>();
  EXPECT_EQ(sinMasa->get(model::Cerramiento::masaDelMuro), std::nullopt);
  const orm::ErrorDict errores = sinMasa->getDiccErrores();
  const orm::ErrorEntry* e = errores.find(model::Cerramiento::masaDelMuro.name());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->error, orm::Messages{"El campo es obligatorio"});
  EXPECT_EQ(e->verbose_name, "Masa del muro");
}

// Named values reach the element construction, which takes only its four: another one is a fault
// of the caller, named with the class.
TEST_F(ParticionesTest, ElementsRejectOtherNamedValues) {
  struct Row {
    const char* cls;
    const orm::Handle* member;
  };
  const Row rows[] = {
      {"Medianera", &C::orientacion},
      {"ParticionInteriorVerticalEstimada", &model::Cerramiento::masaDelMuro},  // only the party wall takes it
      {"ParticionHorizontalInferiorEstimada", &model::Cerramiento::perimetro},
      {"ParticionHorizontalSuperiorConocida", &model::Cerramiento::tipoEspacioNoHabitable},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + " with " + std::string(row.member->name()));
    EXPECT_TRUE(fallaCon(
        [&] { nuevo(row.cls, {orm::arg(*row.member, 1.0)}); }, core::ErrorKind::Internal,
        std::string(row.cls) + " construction takes no named value '" + std::string(row.member->name()) + "'"));
  }
  // A construction that failed leaves nothing registered.
  EXPECT_TRUE(registrados(orm::objects<model::Cerramiento>()).empty());
}

TEST_F(ParticionesTest, ElementsShareTheElementRegistry) {
  orm::Model* medianera = nuevo("Medianera");
  orm::Model* vertical = nuevo("ParticionInteriorVerticalDefecto");
  orm::Model* inferior = nuevo("ParticionHorizontalInferiorEstimada");
  EXPECT_EQ(medianera->id(), 1);
  EXPECT_EQ(vertical->id(), 2);
  EXPECT_EQ(inferior->id(), 3);
  for (const char* cls : kElementos) EXPECT_EQ(modelClass(cls).registry(), modelClass("Cerramiento").registry()) << cls;
  EXPECT_EQ(registrados(orm::objects<model::Cerramiento>()), (std::vector<orm::Model*>{medianera, vertical, inferior}));

  // Thermal bridges and administrative data are numbered apart.
  EXPECT_EQ(orm::make<model::PuenteTermico>()->id(), 1);
  EXPECT_EQ(orm::make<model::DatosAdministrativos>()->id(), 1);
  EXPECT_EQ(orm::make<model::PuenteTermico>()->id(), 2);
  EXPECT_NE(modelClass("PuenteTermico").registry(), modelClass("Cerramiento").registry());
  EXPECT_NE(modelClass("DatosAdministrativos").registry(), modelClass("PuenteTermico").registry());
  EXPECT_EQ(modelClass("ParticionInteriorHorizontal").registry(), nullptr);
}

TEST_F(ParticionesTest, DefaultsOfNewPartitionsPassTheirChecks) {
  using Estimada = model::Cerramiento;
  using InferiorEstimada = model::Cerramiento;
  struct Row {
    const char* cls;
    const orm::Handle* field;
    Value expected;
  };
  const Row rows[] = {
      {"ParticionInteriorVerticalEstimada", &Estimada::gradoVentilacion, Value()},
      {"ParticionHorizontalSuperiorEstimada", &Estimada::gradoVentilacion, Value()},
      {"ParticionHorizontalInferiorEstimada", &InferiorEstimada::gradoVentilacion, "Ligeramente Ventilado"},
      {"ParticionHorizontalSuperiorConocida", &model::Cerramiento::tipoEspacioNoHabitable, "Otro"},
      {"ParticionHorizontalSuperiorDefecto", &model::Cerramiento::tipoEspacioNoHabitable, "Otro"},
      // Its only choice, so that a new record is valid.
      {"ParticionHorizontalSuperiorEstimada", &model::Cerramiento::tipoEspacioNoHabitable,
       "Espacio bajo cubierta inclinada"},
      {"ParticionHorizontalInferiorConocida", &model::Cerramiento::tipoEspacioNoHabitable, "Garaje/espacio enterrado"},
      {"ParticionHorizontalInferiorDefecto", &model::Cerramiento::tipoEspacioNoHabitable, "Garaje/espacio enterrado"},
      {"ParticionHorizontalInferiorEstimada", &InferiorEstimada::tipoEspacioNoHabitable, "Garaje/espacio enterrado"},
      {"ParticionInteriorVerticalEstimada", &Estimada::tieneAislamiento, false},
      {"ParticionHorizontalInferiorEstimada", &InferiorEstimada::UparticionConocidaDefinidaPorTransmitanciaTermica,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + "." + std::string(row.field->name()));
    orm::Model* r = nuevo(row.cls);
    EXPECT_EQ(r->value(*row.field), row.expected);
    EXPECT_TRUE(r->getErroresDelDescriptor(row.field->name()).empty());
  }
}

TEST_F(ParticionesTest, ChoiceChecks) {
  using M = orm::Messages;
  const M noValido{"El campo no es válido"};
  struct Row {
    const char* cls;
    const orm::Handle* field;
    Value value;
    M expected;
  };
  const Row rows[] = {
      {"ParticionHorizontalInferiorConocida", &model::Cerramiento::tipoEspacioNoHabitable, "Local en superficie", {}},
      {"ParticionHorizontalInferiorDefecto", &model::Cerramiento::tipoEspacioNoHabitable, "Local en superficie", {}},
      {"ParticionHorizontalInferiorEstimada", &model::Cerramiento::tipoEspacioNoHabitable, "Local en superficie",
       noValido},
      {"ParticionHorizontalInferiorEstimada", &model::Cerramiento::tipoEspacioNoHabitable, "Cámara Sanitaria", {}},
      {"ParticionHorizontalSuperiorEstimada", &model::Cerramiento::tipoEspacioNoHabitable, "Otro", noValido},
      {"ParticionHorizontalSuperiorDefecto",
       &model::Cerramiento::tipoEspacioNoHabitable,
       "Espacio bajo cubierta inclinada",
       {}},
      {"ParticionHorizontalSuperiorConocida", &model::Cerramiento::tipoEspacioNoHabitable, Value(),
       M{"El campo es obligatorio"}},
      {"ParticionInteriorVerticalEstimada", &model::Cerramiento::gradoVentilacion, "Ventilado", {}},
      {"ParticionInteriorVerticalEstimada", &model::Cerramiento::gradoVentilacion, "ventilado", noValido},
      {"ParticionHorizontalSuperiorEstimada", &model::Cerramiento::modoDefinicionUparticion, "Por defecto", {}},
      {"ParticionHorizontalInferiorEstimada", &model::Cerramiento::modoDefinicionUparticion, "Conocidas", noValido},
      {"ParticionInteriorVerticalConocida", &model::Cerramiento::uConocida, 6.0, {}},
      {"ParticionInteriorVerticalConocida", &model::Cerramiento::uConocida, 6.01,
       M{"El valor debe ser inferior o igual a 6.0"}},
      {"ParticionHorizontalInferiorConocida", &model::Cerramiento::masaM2Conocida, -1.0,
       M{"El valor debe ser superior o igual a 0.0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + "." + std::string(row.field->name()) + " = " + core::toText(row.value));
    orm::Model* r = nuevo(row.cls);
    r->set(*row.field, row.value);
    EXPECT_EQ(r->getErroresDelDescriptor(row.field->name()), row.expected);
  }
}

TEST_F(ParticionesTest, EstimatedPartitionsShareOneRelatedListOnTheConstructiveSystem) {
  auto* sistema = orm::make<model::SistemaConstructivo>();
  auto* vertical = orm::make<model::ParticionInteriorVerticalEstimada>();
  auto* superior = orm::make<model::ParticionHorizontalSuperiorEstimada>();
  auto* inferior = orm::make<model::ParticionHorizontalInferiorEstimada>();
  vertical->set(model::Cerramiento::sistemaConstructivoParticion, sistema);
  superior->set(model::Cerramiento::sistemaConstructivoParticion, sistema);
  inferior->set(model::Cerramiento::sistemaConstructivoParticion, sistema);
  EXPECT_EQ(sistema->related(model::SistemaConstructivo::particionInteriorVertical),
            (std::vector<model::Cerramiento*>{vertical, superior, inferior}));
  EXPECT_EQ(superior->parent(model::Cerramiento::sistemaConstructivoParticion), sistema);
}

TEST_F(ParticionesTest, PuenteTermicoConstruction) {
  using model::PuenteTermico;
  auto* proyecto = orm::make<model::Proyecto>();
  auto* muro = orm::make<model::Medianera>({orm::arg(C::proyecto, proyecto)});
  const Value fila = lista({"PT1", "Jamba", 0.2, 3.5});

  auto* puente = orm::make<PuenteTermico>(
      {orm::arg(PuenteTermico::cerramiento, muro), orm::arg(PuenteTermico::datosOriginalTarvo, fila)});
  EXPECT_EQ(puente->parent(PuenteTermico::cerramiento), muro);
  EXPECT_EQ(puente->parent(PuenteTermico::proyecto), proyecto);
  EXPECT_EQ(puente->value(PuenteTermico::datosOriginalTarvo), fila);
  EXPECT_EQ(proyecto->related(model::Proyecto::puentesTermicos), std::vector<PuenteTermico*>{puente});
  EXPECT_EQ(muro->related(C::puentesTermicos), std::vector<PuenteTermico*>{puente});

  // An element with no project leaves the bridge without one.
  auto* suelto = orm::make<PuenteTermico>(
      {orm::arg(PuenteTermico::cerramiento, orm::make<model::ParticionInteriorVerticalDefecto>())});
  EXPECT_EQ(suelto->parent(PuenteTermico::proyecto), nullptr);

  auto* vacio = orm::make<PuenteTermico>();
  EXPECT_EQ(vacio->parent(PuenteTermico::cerramiento), nullptr);
  EXPECT_EQ(vacio->parent(PuenteTermico::proyecto), nullptr);
  EXPECT_EQ(vacio->value(PuenteTermico::datosOriginalTarvo), lista({}));

  // Its fields and its project are set afterwards, never at construction.
  EXPECT_TRUE(fallaCon([] { orm::make<PuenteTermico>({orm::arg(PuenteTermico::nombre, "PT")}); },
                       core::ErrorKind::Internal, "PuenteTermico construction takes no named value 'nombre'"));
  EXPECT_TRUE(fallaCon([&] { orm::make<PuenteTermico>({orm::arg(PuenteTermico::proyecto, proyecto)}); },
                       core::ErrorKind::Internal, "PuenteTermico construction takes no named value 'proyecto'"));
  EXPECT_EQ(proyecto->related(model::Proyecto::puentesTermicos), std::vector<PuenteTermico*>{puente});
}

TEST_F(ParticionesTest, PuenteTermicoChecks) {
  using model::PuenteTermico;
  auto* puente = orm::make<PuenteTermico>();
  // Required fields; its many-to-one links are never reported.
  std::vector<std::string> keys;
  for (const auto& [key, entry] : puente->getDiccErrores()) {
    keys.push_back(key);
    EXPECT_EQ(entry.error, orm::Messages{"El campo es obligatorio"}) << key;
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"longitud", "nombre", "tipo", "transmitanciaTermicaLineal"}));

  using M = orm::Messages;
  struct Row {
    const orm::Handle* field;
    Value value;
    M expected;
  };
  const Row rows[] = {
      {&PuenteTermico::longitud, 0.0, {}},
      {&PuenteTermico::longitud, -0.5, M{"El valor debe ser superior o igual a 0.0"}},
      {&PuenteTermico::longitud, "3", M{"El campo tiene que ser un número decimal"}},
      {&PuenteTermico::tipo, "Encuentro de fachada con suelo en contacto con el aire", {}},
      {&PuenteTermico::tipo, "Pilar en esquina", M{"El campo no es válido"}},  // case counts
      {&PuenteTermico::transmitanciaTermicaLineal, -0.1, {}},                  // no bounds
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field->name()) + " = " + core::toText(row.value));
    puente->set(*row.field, row.value);
    EXPECT_EQ(puente->getErroresDelDescriptor(row.field->name()), row.expected);
  }
}

TEST_F(ParticionesTest, DatosAdministrativosConstruction) {
  using model::DatosAdministrativos;
  auto* datos = orm::make<DatosAdministrativos>();
  const Value fila = datos->value(DatosAdministrativos::datosOriginalTarvo);
  ASSERT_TRUE(fila.isList());
  ASSERT_EQ(fila.list().size(), 26u);
  for (std::size_t i = 0; i < fila.list().size(); ++i)
    EXPECT_EQ(fila.list()[i], i == 15 ? lista({}) : Value("")) << "entry " << i;
  // Each record gets its own row.
  EXPECT_NE(orm::make<DatosAdministrativos>()->value(DatosAdministrativos::datosOriginalTarvo).listPtr(),
            fila.listPtr());

  const Value dada = lista({"Edificio", "Calle Mayor 1"});
  EXPECT_EQ(orm::make<DatosAdministrativos>({orm::arg(DatosAdministrativos::datosOriginalTarvo, dada)})
                ->value(DatosAdministrativos::datosOriginalTarvo),
            dada);
  EXPECT_THROW(orm::make<DatosAdministrativos>({orm::arg(DatosAdministrativos::nombre, "Edificio")}),
               core::InternalError);

  auto* proyecto = orm::make<model::Proyecto>();
  datos->set(DatosAdministrativos::proyecto, proyecto);
  EXPECT_EQ(proyecto->value(model::Proyecto::datosAdministrativos), Value(datos));
}

TEST_F(ParticionesTest, DatosAdministrativosChecks) {
  using model::DatosAdministrativos;
  auto* datos = orm::make<DatosAdministrativos>();
  std::vector<std::string> keys;
  for (const auto& [key, entry] : datos->getDiccErrores()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"codigoPostal", "direccion", "listadoReferenciasCatastrales", "nombre"}));

  using M = orm::Messages;
  struct Row {
    const orm::Handle* field;
    Value value;
    M expected;
  };
  const Row rows[] = {
      {&DatosAdministrativos::codigoPostal, "28001", {}},
      // Five characters at most: a longer postal code is reported.
      {&DatosAdministrativos::codigoPostal, "280011", M{"El campo no puede tener más de 5 caracteres"}},
      {&DatosAdministrativos::codigoPostal, "", M{"El campo es obligatorio"}},
      {&DatosAdministrativos::listadoReferenciasCatastrales, lista({}), M{"El campo es obligatorio"}},
      {&DatosAdministrativos::listadoReferenciasCatastrales,
       lista({"9872023VH5797S0001WX", "9872023VH5797S0002EM"}),
       {}},
      {&DatosAdministrativos::nombre, "Edificio", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field->name()) + " = " + core::toText(row.value));
    datos->set(*row.field, row.value);
    EXPECT_EQ(datos->getErroresDelDescriptor(row.field->name()), row.expected);
  }

  datos->set(DatosAdministrativos::codigoPostal, "280011");
  datos->set(DatosAdministrativos::direccion, "Calle Mayor 1");
  EXPECT_EQ(datos->getListaErrores(),
            std::vector<std::string>{"Código postal: El campo no puede tener más de 5 caracteres. "});
}

}  // namespace
}  // namespace modeltest
