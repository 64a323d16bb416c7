// The layered construction and the opaque-element base: declarations, construction, links, checks.
#include "model/cerramiento.hpp"

#include <gmock/gmock.h>

#include "model/biblioteca.hpp"
#include "model/sistema_constructivo.hpp"
#include "model/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::Cerramiento;
using model::CerramientoConocido;
using model::CerramientoDefecto;
using model::CerramientoEstimado;
using model::SistemaConstructivo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<orm::Model*> recordsIn(const core::ListPtr& list) {
  std::vector<orm::Model*> out;
  for (const Value& v : *list) out.push_back(v.recordAs<orm::Model>());
  return out;
}

const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";

class CerramientoMembers : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(CerramientoMembers, AreDeclaredAsTheSchemaGivesThem) { expectMember(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cerramiento, CerramientoMembers,
    ::testing::Values(
        MemberRow{"SistemaConstructivo",
                  "nombre",
                  "CharField",
                  "Sistema Construtivo",
                  "Nombre",
                  {{"required", true}, {"unico", false}}},
        MemberRow{"SistemaConstructivo",
                  "proyecto",
                  "ForeignKey",
                  Value(),
                  Value(),
                  {{"model", "Proyecto"}, {"related_name", "sistemasConstructivos"}}},
        MemberRow{"SistemaConstructivo",
                  "espesorMaterial1",
                  "FloatField",
                  Value(),
                  "Espesor Material 1(m)",
                  {{"required", true}, {"minNoPuedeSerIgual", 0.0}, {"min", Value()}}},
        MemberRow{"SistemaConstructivo",
                  "espesorMaterial14",
                  "FloatField",
                  Value(),
                  "Espesor Material 14(m)",
                  {{"required", false}, {"minNoPuedeSerIgual", 0.0}}},
        MemberRow{"Cerramiento",
                  "superficie",
                  "FloatField",
                  Value(),
                  "Superficie bruta [m²]",
                  {{"required", true}, {"min", 0.0}}},
        MemberRow{
            "Cerramiento",
            "tipo",
            "ChoiceField",
            Value(),
            "Fachada, cubierta, ...",
            {{"required", true}, {"choices", Value::makeList({"Fachada", "Cubierta", "Suelo", "Partición Interior"})}}},
        // the host labels the multiplier as an area
        MemberRow{"Cerramiento", "multiplicador", "FloatField", 1.0, "Superficie", {{"required", true}, {"min", 0.0}}},
        MemberRow{"Cerramiento",
                  "CTE2020_HE1_modificado",
                  "BooleanField",
                  true,
                  "¿El cerramiento ha sido modificado en la comprobación de la transmitancia?",
                  {{"required", false}}},
        MemberRow{"Cerramiento",
                  "patronSombra",
                  "ForeignKey",
                  Value(),
                  Value(),
                  {{"model", "PatronSombra"}, {"related_name", "cerramientos"}}},
        // inherited: every mode base reaches the element's own declarations
        MemberRow{"CerramientoDefecto",
                  "zona",
                  "ForeignKey",
                  Value(),
                  Value(),
                  {{"model", "Zona"}, {"related_name", "cerramientos"}}},
        MemberRow{"CerramientoEstimado",
                  "definidoPorTipoAislamiento",
                  "BooleanField",
                  true,
                  "Aislamiento definido por tipo y espesor",
                  {{"required", false}}},
        MemberRow{"CerramientoEstimado",
                  "conductividadAislamiento",
                  "FloatField",
                  Value(),
                  "Conductividad aislamiento [λ/mK]",
                  {{"required", false}}},
        MemberRow{"CerramientoConocido",
                  "uConocida",
                  "FloatField",
                  Value(),
                  "Transmitancia térmica de la fachada [W/m²K]",
                  {{"min", 0.0}, {"max", 6.0}}},
        MemberRow{"CerramientoConocido",
                  "sistemaConstructivo",
                  "ForeignKey",
                  Value(),
                  Value(),
                  {{"model", "SistemaConstructivo"}, {"related_name", "cerramientos"}}}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.name; });

using CerramientoRegistry = ModelTest;

TEST_F(CerramientoRegistry, EveryModeSharesTheElementRegistry) {
  orm::Model* a = orm::make<Cerramiento>();
  orm::Model* b = orm::make<CerramientoConocido>();
  orm::Model* c = orm::make<CerramientoDefecto>();
  orm::Model* d = orm::make<CerramientoEstimado>();
  SistemaConstructivo* s = orm::make<SistemaConstructivo>();

  EXPECT_EQ(std::vector<std::int64_t>({a->id(), b->id(), c->id(), d->id()}), std::vector<std::int64_t>({1, 2, 3, 4}));
  EXPECT_THAT(orm::objects<CerramientoEstimado>().all()->snapshot(), ElementsAre(a, b, c, d));
  EXPECT_EQ(s->id(), 1);
  EXPECT_THAT(orm::objects<SistemaConstructivo>().all()->snapshot(), ElementsAre(s));
}

// The element's own construction: four optional values, nothing else.
using CerramientoConstruction = ModelTest;

TEST_F(CerramientoConstruction, WithNothingGivesAnEmptyHostRowAndNoLayers) {
  for (const orm::ClassInfo* cls : {&modelClass("Cerramiento"), &modelClass("CerramientoDefecto"),
                                    &modelClass("CerramientoEstimado"), &modelClass("CerramientoConocido")}) {
    SCOPED_TRACE(cls->name());
    orm::Model* r = cls->construct();
    EXPECT_EQ(r->get("datosOriginalTarvo"), Value::makeList());
    EXPECT_EQ(r->get("definidoPorCapas"), Value(false));
    EXPECT_EQ(r->get("proyecto"), Value());
    // null values are not written, so the fields keep reading their defaults
    EXPECT_FALSE(r->hasOwnAttr("_superficie"));
    EXPECT_FALSE(r->hasOwnAttr("_nombre"));
  }
}

TEST_F(CerramientoConstruction, StoresTheGivenValues) {
  Value fila = Value::makeList({"Fachada N", "FachadaExterior", "25,5"});
  orm::Model* r =
      orm::make<CerramientoDefecto>({{"nombre", "Fachada N"}, {"superficie", 25.5}, {"datosOriginalTarvo", fila}});
  EXPECT_EQ(r->get("nombre"), Value("Fachada N"));
  EXPECT_EQ(r->get("superficie"), Value(25.5));
  EXPECT_EQ(r->get("datosOriginalTarvo"), fila);
  // the mode bases write no mode of their own
  EXPECT_EQ(r->get("modoDefinicionU"), Value());
  EXPECT_EQ(r->get("tipo"), Value());
}

TEST_F(CerramientoConstruction, KeepsLayersAsAFieldOnlyInTheKnownMode) {
  orm::Model* conocido = orm::make<CerramientoConocido>();
  orm::Model* estimado = orm::make<CerramientoEstimado>();
  EXPECT_TRUE(conocido->hasOwnAttr("_definidoPorCapas"));
  EXPECT_FALSE(conocido->hasPlain("definidoPorCapas"));
  EXPECT_TRUE(estimado->hasPlain("definidoPorCapas"));
}

TEST_F(CerramientoConstruction, RejectsAnyOtherValueAndRegistersNothing) {
  // a concrete element's fixed values are set by its own construction, never passed in
  for (const char* name : {"tipo", "modoDefinicionU", "zona", "uConocida"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(orm::make<CerramientoConocido>({{"nombre", "Cubierta"}, {name, Value()}}), core::TypeError);
    EXPECT_THAT(orm::objects<Cerramiento>().all()->snapshot(), IsEmpty());
  }
  EXPECT_EQ(orm::make<Cerramiento>()->id(), 1);
}

TEST_F(CerramientoConstruction, LinksTheGivenProject) {
  const orm::ClassInfo* proyectoClass = model::modelsModule().find("Proyecto");
  if (!proyectoClass || !proyectoClass->canConstruct()) GTEST_SKIP() << "Proyecto is not declared";
  orm::Model* proyecto = proyectoClass->construct();

  orm::Model* a = orm::make<CerramientoDefecto>({{"proyecto", proyecto}});
  orm::Model* b = orm::make<CerramientoConocido>({{"proyecto", proyecto}});
  SistemaConstructivo* s = orm::make<SistemaConstructivo>({{"proyecto", proyecto}});
  EXPECT_EQ(a->parent("proyecto"), proyecto);
  EXPECT_THAT(recordsIn(proyecto->related("cerramientos")), ElementsAre(a, b));
  EXPECT_THAT(recordsIn(proyecto->related("sistemasConstructivos")), ElementsAre(s));
}

using CerramientoLinks = ModelTest;

TEST_F(CerramientoLinks, AnElementIsListedByEachOfItsParents) {
  orm::Model* zona = orm::make<model::Zona>({{"nombre", "Vivienda"}});
  orm::Model* patron = orm::make<model::PatronSombra>({{"nombre", "Arbolado"}});
  SistemaConstructivo* sistema = orm::make<SistemaConstructivo>();
  orm::Model* muro = orm::make<CerramientoConocido>();
  muro->set("zona", zona);
  muro->set("patronSombra", patron);
  muro->set("sistemaConstructivo", sistema);
  orm::Model* suelo = orm::make<CerramientoDefecto>();
  suelo->set("zona", zona);

  EXPECT_THAT(recordsIn(zona->related("cerramientos")), ElementsAre(muro, suelo));
  EXPECT_THAT(recordsIn(patron->related("cerramientos")), ElementsAre(muro));
  EXPECT_THAT(recordsIn(sistema->related("cerramientos")), ElementsAre(muro));
}

// The checks of one field of a new element holding the given value (hooks aside).
struct CheckCase {
  const char* cls;
  const char* field;
  Value value;
  orm::Messages expected;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.cls << "." << c.field << " = " << core::toRepr(c.value); }

class CerramientoChecks : public ModelTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CerramientoChecks, GiveTheExactMessages) {
  const CheckCase& c = GetParam();
  orm::Model* r = modelClass(c.cls).construct();
  r->set(c.field, c.value);
  EXPECT_EQ(r->getListaErroresDeDescriptor(c.field), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cerramiento, CerramientoChecks,
    ::testing::Values(
        CheckCase{"Cerramiento", "tipo", "Partición Interior", {}},
        // accents and case count
        CheckCase{"Cerramiento", "tipo", "Particion Interior", {kNoValido}},
        CheckCase{"Cerramiento", "tipo", Value(), {kObligatorio}},
        CheckCase{"CerramientoDefecto", "modoDefinicionU", "Por defecto", {}},
        CheckCase{"CerramientoDefecto", "modoDefinicionU", "Conocida", {kNoValido}},
        CheckCase{"CerramientoEstimado", "enContactoCon", "horizontal inferior", {}},
        CheckCase{"CerramientoEstimado", "enContactoCon", "Aire", {kNoValido}},
        // the empty text is a choice like any other, never a missing value
        CheckCase{"CerramientoEstimado", "enContactoCon", "", {kNoValido}},
        CheckCase{"CerramientoEstimado", "tipoAislamiento", "Otro", {}},
        CheckCase{"CerramientoEstimado", "tipoAislamiento", "Desconocido", {kNoValido}},
        CheckCase{"CerramientoEstimado", "tipoAislamiento", Value(), {}},
        // inclusive lower limits: zero is a valid area, length, height and multiplier
        CheckCase{"Cerramiento", "multiplicador", 0.0, {}},
        CheckCase{"Cerramiento", "multiplicador", -1.0, {"El valor debe ser superior o igual a 0.0"}},
        CheckCase{"Cerramiento", "superficie", 0.0, {}}, CheckCase{"Cerramiento", "longitud", 0.0, {}},
        CheckCase{"Cerramiento", "altura", -0.5, {"El valor debe ser superior o igual a 0.0"}},
        CheckCase{"Cerramiento", "altura", Value(), {}}, CheckCase{"CerramientoConocido", "uConocida", 6.0, {}},
        CheckCase{"CerramientoConocido", "uConocida", 6.01, {"El valor debe ser inferior o igual a 6.0"}},
        CheckCase{"CerramientoConocido", "masaM2Conocida", 10000.0, {}},
        CheckCase{"CerramientoConocido", "masaM2Conocida", 10000.5, {"El valor debe ser inferior o igual a 10000.0"}},
        CheckCase{"CerramientoConocido", "definidoPorCapas", Value(), {kObligatorio}},
        CheckCase{"CerramientoEstimado", "tieneAislamiento", 1, {"El campo tiene que ser de tipo boolean"}}));

using CerramientoDefaults = ModelTest;

TEST_F(CerramientoDefaults, OnlyTheTransmittanceCheckStartsMarked) {
  orm::Model* r = orm::make<CerramientoEstimado>();
  EXPECT_EQ(r->get("CTE2020_HE1_modificado"), Value(true));
  EXPECT_EQ(r->get("CTE2020_cumpleHE1_ULimite"), Value());
  EXPECT_EQ(r->get("CTE2020_HE1_ULimite"), Value());
  EXPECT_EQ(r->get("CTE2020_cumpleHS1_condensacionesIntersticiales"), Value());
  EXPECT_EQ(r->get("multiplicador"), Value(1.0));
  EXPECT_EQ(r->get("tieneAislamiento"), Value(false));
  EXPECT_EQ(r->get("definidoPorTipoAislamiento"), Value(true));
}

// Layered constructions.
using SistemaConstructivoTest = ModelTest;

TEST_F(SistemaConstructivoTest, StartsWithNoLayerWhateverItWasGiven) {
  model::Material* ladrillo = orm::make<model::Material>({{"nombre", "Ladrillo"}});
  SistemaConstructivo* s =
      orm::make<SistemaConstructivo>({{"material1", ladrillo}, {"material14", ladrillo}, {"espesorMaterial1", 0.115}});
  for (int n = 1; n <= model::kCapasSistemaConstructivo; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(s->hasPlain("material" + std::to_string(n)));
    EXPECT_EQ(s->get("material" + std::to_string(n)), Value());
  }
  EXPECT_FALSE(s->hasPlain("material15"));
  EXPECT_EQ(s->get("espesorMaterial1"), Value(0.115));
  EXPECT_EQ(s->get("nombre"), Value("Sistema Construtivo"));
}

TEST_F(SistemaConstructivoTest, RequiresTheFirstLayerThroughItsMaterialAndThickness) {
  SistemaConstructivo* s = orm::make<SistemaConstructivo>();
  EXPECT_THAT(s->getErroresDelAtributo("material1"), ElementsAre(kObligatorio));
  EXPECT_THAT(s->getErroresDelAtributo("material2"), IsEmpty());
  EXPECT_THAT(s->getListaErroresDeDescriptor("espesorMaterial1"), ElementsAre(kObligatorio));
  EXPECT_THAT(s->getListaErroresDeDescriptor("espesorMaterial2"), IsEmpty());

  s->set("material1", orm::make<model::Material>());
  s->set("espesorMaterial1", 0.0);
  s->set("espesorMaterial7", 0.0);
  EXPECT_THAT(s->getErroresDelAtributo("material1"), IsEmpty());
  EXPECT_THAT(s->getListaErroresDeDescriptor("espesorMaterial1"), ElementsAre("El valor debe ser superior a 0.0"));
  EXPECT_THAT(s->getListaErroresDeDescriptor("espesorMaterial7"), ElementsAre("El valor debe ser superior a 0.0"));
}

TEST_F(SistemaConstructivoTest, DuplicatesAloneWithoutTheElementsThatUseIt) {
  model::Material* ladrillo = orm::make<model::Material>({{"nombre", "Ladrillo"}});
  SistemaConstructivo* s =
      orm::make<SistemaConstructivo>({{"nombre", "Fachada ladrillo"}, {"espesorMaterial1", 0.115}});
  s->set("material1", ladrillo);
  orm::Model* muro = orm::make<CerramientoConocido>();
  muro->set("sistemaConstructivo", s);

  orm::Model* copia = s->duplicar();

  EXPECT_NE(copia, s);
  EXPECT_EQ(copia->get("nombre"), Value("Fachada ladrillo"));
  EXPECT_EQ(copia->get("espesorMaterial1"), Value(0.115));
  // the layer material is shared, not copied
  EXPECT_EQ(copia->get("material1").recordAs<orm::Model>(), ladrillo);
  EXPECT_THAT(orm::objects<model::Material>().all()->snapshot(), ElementsAre(ladrillo));
  EXPECT_THAT(*copia->related("cerramientos"), IsEmpty());
  EXPECT_THAT(orm::objects<Cerramiento>().all()->snapshot(), ElementsAre(muro));
  EXPECT_EQ(muro->parent("sistemaConstructivo"), s);
}

}  // namespace
}  // namespace modeltest
