// The installations base, storage tanks and constant-efficiency equipment: declarations and behaviour.
#include "model/instalaciones.hpp"

#include <gmock/gmock.h>

#include "model_fixture.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace model;

using InstalacionesTest = ModelTest;

// Complete message texts: the tests compare them whole, accents included, so a change of wording
// in the model shows up here.
const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";

// --- Declarations ---

class InstalacionesSchema : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

// Each row runs as a test of its own with a fresh fixture, so one wrong declaration doesn't hide
// the others.
TEST_P(InstalacionesSchema, DeclaresTheMember) { expectMember(GetParam()); }

// A row gives the class, the member, the kind of field, its default, its label and the attributes
// to compare; empty braces stand where a field has no default or label to expect. Several rows
// name a derived class for a member its base declares, which checks that the lookup reaches the
// base. In the known tank's row, an empty `min` beside `minNoPuedeSerIgual` 0.0 makes the lower
// limit exclusive: 0.0 itself is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, InstalacionesSchema,
    ::testing::Values(
        // the three owners share one related name
        MemberRow{"Instalacion",
                  "proyecto",
                  "ForeignKey",
                  {},
                  {},
                  {{"model", "Proyecto"}, {"related_name", "instalaciones"}}},
        MemberRow{"Instalacion",
                  "medida",
                  "ForeignKey",
                  {},
                  {},
                  {{"model", "MedidaMejoraInstalaciones"}, {"related_name", "instalaciones"}}},
        MemberRow{"Instalacion", "zona", "ForeignKey", {}, {}, {{"model", "Zona"}, {"related_name", "instalaciones"}}},
        MemberRow{"Instalacion", "nombre", "CharField", {}, "Nombre", {{"required", true}, {"unico", false}}},
        MemberRow{"Instalacion", "datosOriginalTarvo", "ListField", {}, {}, {{"required", false}}},
        MemberRow{"EquipoGeneracion",
                  "supRef",
                  "FloatField",
                  0.0,
                  "Superficie cubierta de refrigeración [m²]",
                  {{"min", 0.0}, {"required", false}}},
        MemberRow{"EquipoGeneracion", "servicioCal", "BooleanField", false, "Cubre el servicio de Calefacción"},
        MemberRow{"DepositoAcumulacion",
                  "equipoGeneracion",
                  "OneToOneField",
                  {},
                  {},
                  {{"model", "EquipoGeneracion"}, {"related_name", "depositoAcumulacion"}, {"required", false}}},
        // the estimated and default modes keep the base's working temperatures
        MemberRow{"DepositoAcumulacionDefecto",
                  "temperaturaBaja",
                  "FloatField",
                  60.0,
                  "Temperatura baja (ºC) de funcionamiento del depósito",
                  {{"min", 0.0}, {"max", 1000.0}, {"required", true}}},
        MemberRow{"DepositoAcumulacionConocido",
                  "temperaturaAlta",
                  "FloatField",
                  62.0,
                  "Temperatura alta de acumulación",
                  {{"min", Value()}, {"minNoPuedeSerIgual", 0.0}, {"max", 100.0}, {"required", true}}},
        MemberRow{
            "DepositoAcumulacionEstimado", "volumen", "FloatField", {}, "Volumen (m3)", {{"minNoPuedeSerIgual", 0.0}}},
        // the host's label, cut short as it stands
        MemberRow{"EquipoRendimientoConstante",
                  "rendRefConocido",
                  "FloatField",
                  {},
                  "rendRefConocid",
                  {{"min", 0.0}, {"required", false}}},
        // inherited through both bases
        MemberRow{"EquipoRendimientoConstante", "nombre", "CharField", {}, "Nombre"},
        MemberRow{"EquipoRendimientoConstante", "combustible", "ChoiceField", "Gas Natural", "Combustible"}));

// A class comes before its bases, and bases stand in the order they are declared. With two bases,
// `Model` appears once, at the end, although both lead to it.
TEST_F(InstalacionesTest, EveryClassOfTheFamilyFollowsItsLookupOrder) {
  EXPECT_THAT(lookupOrder("Instalacion"), ElementsAre("Instalacion", "Model"));
  EXPECT_THAT(lookupOrder("EquipoGeneracion"), ElementsAre("EquipoGeneracion", "Model"));
  EXPECT_THAT(lookupOrder("DepositoAcumulacionEstimado"),
              ElementsAre("DepositoAcumulacionEstimado", "DepositoAcumulacion", "Model"));
  EXPECT_THAT(lookupOrder("EquipoRendimientoConstante"),
              ElementsAre("EquipoRendimientoConstante", "Instalacion", "EquipoGeneracion", "Model"));
}

// The lists are compared as whole values, so the order of the choices counts as much as their
// spelling, and adding a choice means changing the list here too.
TEST_F(InstalacionesTest, GeneratorChoiceListsAreWrittenOutInFull) {
  const orm::FieldDecl& combustible = *modelClass("EquipoGeneracion").lookup("combustible")->field;
  EXPECT_EQ(combustible.choices(), Value::makeList({"Gas Natural", "Gasóleo-C", "Electricidad", "GLP", "Carbón",
                                                    "Biocarburante", "Biomasa/Renovable", "BiomasaDens"}));
  const orm::FieldDecl& tipo = *modelClass("EquipoGeneracion").lookup("tipo")->field;
  EXPECT_EQ(tipo.choices(),
            Value::makeList({"Caldera Estándar", "Caldera Condensación", "Caldera Baja Temperatura", "Bomba de Calor",
                             "Bomba de Calor - Caudal Ref. Variable", "Efecto Joule", "Equipo de Rendimiento Constante",
                             "Maquina frigorífica", "Máquina frigorífica - Caudal Ref. Variable"}));
  // The type has no default and is required, so a new generator fails its checks until a type is
  // written. The test of a new generator's errors further down rests on this pair.
  EXPECT_EQ(tipo.val(), Value());
  EXPECT_EQ(tipo.required(), Value(true));
  // Just the number of insulation kinds is fixed here; the check rows below try one accepted and
  // one refused spelling.
  EXPECT_EQ(modelClass("DepositoAcumulacionEstimado").lookup("tipoAislamiento")->field->choices().items().size(), 10u);
}

// --- Registries ---

TEST_F(InstalacionesTest, TheThreeTankModesNumberTheirRecordsInOneSequence) {
  auto* conocido = orm::make<DepositoAcumulacionConocido>();
  auto* estimado = orm::make<DepositoAcumulacionEstimado>();
  auto* defecto = orm::make<DepositoAcumulacionDefecto>();
  // The ids count from 1 because the test starts with no tanks recorded, and they run on across
  // the three classes: a tank's id is unique among all modes, not within its own.
  EXPECT_EQ(conocido->id(), 1);
  EXPECT_EQ(estimado->id(), 2);
  EXPECT_EQ(defecto->id(), 3);
  // The addresses are compared: the modes use the very registry of the base, so a search through
  // any of them can meet tanks of the others.
  EXPECT_EQ(&orm::objects<DepositoAcumulacionConocido>(), &orm::objects<DepositoAcumulacion>());
  EXPECT_EQ(orm::objects<DepositoAcumulacion>().all()->size(), 3u);
}

TEST_F(InstalacionesTest, InstallationGeneratorAndConstantEfficiencyRegistriesAreSeparate) {
  orm::make<Instalacion>();
  orm::make<EquipoGeneracion>();
  orm::make<EquipoGeneracion>();
  auto* equipo = orm::make<EquipoRendimientoConstante>();
  // The equipment derives from both classes made above, yet its id starts again at 1 after one
  // installation and two generators. Unlike the tanks, it has its own registry, and the counts
  // below stay at 1 and 2. Code that walks a base's registry won't meet it there, and an id alone
  // doesn't identify a record across these classes.
  EXPECT_EQ(equipo->id(), 1);
  EXPECT_EQ(orm::objects<Instalacion>().all()->size(), 1u);
  EXPECT_EQ(orm::objects<EquipoGeneracion>().all()->size(), 2u);
  EXPECT_EQ(orm::objects<EquipoRendimientoConstante>().all()->size(), 1u);
}

// --- Construction ---

TEST_F(InstalacionesTest, ATankKeepsItsHostRowAsAPlainAttribute) {
  // `Instalacion` declares this name as a list field, as a row above shows. A tank holds it
  // outside its declared fields, so construction has to set it, to an empty list when no value is
  // given.
  auto* nuevo = orm::make<DepositoAcumulacionDefecto>();
  auto* otro = orm::make<DepositoAcumulacionEstimado>();
  auto* importado = orm::make<DepositoAcumulacionConocido>({{"datosOriginalTarvo", Value::makeList({"0.5", 1})}});
  ASSERT_TRUE(nuevo->hasPlain("datosOriginalTarvo"));
  EXPECT_EQ(nuevo->get("datosOriginalTarvo"), Value::makeList());
  EXPECT_EQ(importado->get("datosOriginalTarvo"), Value::makeList({"0.5", 1}));
  // each tank gets its own empty row
  nuevo->get("datosOriginalTarvo").list().push_back(3);
  // `list()` gives access to the stored list itself, so the 3 pushed above changes `nuevo`. If the
  // tanks shared one default list, it would show up here as well.
  EXPECT_EQ(otro->get("datosOriginalTarvo"), Value::makeList());
}

TEST_F(InstalacionesTest, ConstantEfficiencyEquipmentOverwritesTheTypeItWasGiven) {
  // The type passed is a valid choice, so what replaces it is the class's construction and not a
  // failed check.
  auto* equipo = orm::make<EquipoRendimientoConstante>(
      {{"tipo", "Caldera Estándar"}, {"nombre", "Caldera sótano"}, {"servicioACS", true}, {"rendACSConocido", 92.5}});
  EXPECT_EQ(equipo->get("tipo"), Value("Equipo de Rendimiento Constante"));
  // The definition mode is also set by construction, as a plain attribute; the caller passed none.
  EXPECT_TRUE(equipo->hasPlain("modoDefinicion"));
  EXPECT_EQ(equipo->get("modoDefinicion"), Value("Conocido (Ensayado/justificado)"));
  // the other named values are written as given
  EXPECT_EQ(equipo->get("nombre"), Value("Caldera sótano"));
  EXPECT_EQ(equipo->get("servicioACS"), Value(true));
  EXPECT_EQ(equipo->get("rendACSConocido"), Value(92.5));
}

// `a` has a project and a zone, `b` a measure and the same zone. Setting the link on the
// installation is enough: each owner's list fills by itself, and the shared related name does not
// mix the lists of different owners.
TEST_F(InstalacionesTest, EachOwnerListsItsInstallationsUnderOneName) {
  orm::Model* proyecto = modelClass("Proyecto").construct();
  orm::Model* medida = modelClass("MedidaMejoraInstalaciones").construct();
  orm::Model* zona = modelClass("Zona").construct();
  auto* a = orm::make<EquipoRendimientoConstante>({{"proyecto", proyecto}, {"zona", zona}});
  auto* b = orm::make<Instalacion>({{"medida", medida}, {"zona", zona}});
  EXPECT_EQ(proyecto->related("instalaciones")->size(), 1u);
  EXPECT_EQ(medida->related("instalaciones")->size(), 1u);
  // Stops the test here if the count is wrong, since the next lines index both places. The zone
  // lists records of two classes with separate registries together, in the order they were linked.
  ASSERT_EQ(zona->related("instalaciones")->size(), 2u);
  EXPECT_EQ(zona->related("instalaciones")->at(0), Value(a));
  EXPECT_EQ(zona->related("instalaciones")->at(1), Value(b));
  // Belonging to a measure does not fill in the project, so code that needs one must get it by way
  // of the measure.
  EXPECT_EQ(b->get("proyecto"), Value());
}

// The field asks for an `EquipoGeneracion`, which this equipment is through its second base.
TEST_F(InstalacionesTest, ATankHangsFromAnyGeneratorOneToOne) {
  auto* equipo = orm::make<EquipoRendimientoConstante>();
  auto* deposito = orm::make<DepositoAcumulacionEstimado>({{"equipoGeneracion", equipo}});
  // The tank alone was given the link. The generator's side answers with the single record, not
  // with a list as the installations' owners do.
  EXPECT_EQ(equipo->get("depositoAcumulacion"), Value(deposito));
  EXPECT_EQ(deposito->parent("equipoGeneracion"), equipo);
}

// --- Defaults and checks ---

TEST_F(InstalacionesTest, ANewGeneratorCoversNothingAndBurnsNaturalGas) {
  auto* g = orm::make<EquipoGeneracion>();
  // Streaming the name into the check tells which flag failed, as the loop shares one line.
  for (const char* flag : {"servicioACS", "servicioCal", "servicioRef"}) EXPECT_EQ(g->get(flag), Value(false)) << flag;
  for (const char* area : {"supACS", "supCal", "supRef"}) EXPECT_EQ(g->get(area), Value(0.0)) << area;
  EXPECT_EQ(g->get("combustible"), Value("Gas Natural"));
  // only the generator type is missing
  orm::ErrorDict d = g->getDiccErrores();
  ASSERT_EQ(d.size(), 1u);
  // An entry pairs the field's messages with its label, while the dictionary's key is the field's
  // own name.
  EXPECT_EQ(d.at("tipo"), (orm::ErrorEntry{{kObligatorio}, "Tipo de generador"}));
}

// A required field without a default is missing until written. The known mode asks for
// `uAConocida` and for neither volume nor insulation; the default mode asks for two of the four
// that the estimated one needs.
TEST_F(InstalacionesTest, ANewTankOfEachModeMissesExactlyItsUndefaultedFields) {
  struct Row {
    const char* cls;
    std::vector<std::string> missing;
  };
  for (const Row& row :
       {Row{"DepositoAcumulacionConocido", {"uAConocida"}},
        Row{"DepositoAcumulacionEstimado", {"volumen", "multiplicador", "espesorAislamiento", "tipoAislamiento"}},
        Row{"DepositoAcumulacionDefecto", {"volumen", "multiplicador"}}}) {
    SCOPED_TRACE(row.cls);
    orm::Model* t = modelClass(row.cls).construct();
    std::vector<std::string> keys;
    for (const auto& [key, entry] : t->getDiccErrores()) {
      keys.push_back(key);
      // An empty required field gives this one message and no complaint about its range on top.
      EXPECT_THAT(entry.error, ElementsAre(kObligatorio)) << key;
    }
    // The comparison ignores order, so the rows above need not follow that of the dictionary.
    EXPECT_THAT(keys, ::testing::UnorderedElementsAreArray(row.missing));
  }
}

// Gives the single-value checks a suite of their own, apart from the declarations.
class InstalacionesCheck : public ModelTest, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(InstalacionesCheck, GivesTheExactMessages) {
  const CheckRow& row = GetParam();
  orm::Model* r = modelClass(row.cls).construct();
  // Writing a value outside the limits is accepted without an error; the messages come when they
  // are asked for on the next line. A caller that skips the check keeps the bad value.
  r->set(row.field, row.value);
  EXPECT_EQ(r->getErroresDelDescriptor(row.field), row.expected);
}

// The rows sit on both sides of the limits: for the known tank 100.0 passes and 100.5 fails. The
// wording follows the kind of limit, «superior o igual a» where the bound itself is allowed and
// «superior a» where it isn't. Emptying `combustible` gives the required message although the
// field has a default, because the default is written at construction and doesn't come back;
// emptying `rendRefConocido`, which is optional, gives none.
INSTANTIATE_TEST_SUITE_P(
    Fields, InstalacionesCheck,
    ::testing::Values(
        CheckRow{"EquipoGeneracion", "supACS", -0.5, {"El valor debe ser superior o igual a 0.0"}},
        CheckRow{"EquipoGeneracion", "combustible", "Electricidad", {}},
        CheckRow{"EquipoGeneracion", "combustible", "Leña", {kNoValido}},
        CheckRow{"EquipoGeneracion", "combustible", Value(), {kObligatorio}},
        CheckRow{"EquipoGeneracion", "tipo", "Maquina frigorífica", {}},
        // the accent matters: only the variable-flow chiller is written with it
        CheckRow{"EquipoGeneracion", "tipo", "Máquina frigorífica", {kNoValido}},
        CheckRow{"EquipoGeneracion", "tipo", "Efecto Joule", {}},
        // the known tank's own limits: 0.0 excluded, at most 100.0
        CheckRow{"DepositoAcumulacionConocido", "temperaturaAlta", 0.0, {"El valor debe ser superior a 0.0"}},
        CheckRow{"DepositoAcumulacionConocido", "temperaturaBaja", 100.0, {}},
        CheckRow{
            "DepositoAcumulacionConocido", "temperaturaAlta", 100.5, {"El valor debe ser inferior o igual a 100.0"}},
        CheckRow{"DepositoAcumulacionConocido", "uAConocida", 0.0, {"El valor debe ser superior a 0.0"}},
        // the other modes keep the base's range, 0.0 to 1000.0
        CheckRow{"DepositoAcumulacionEstimado", "temperaturaBaja", 0.0, {}},
        CheckRow{"DepositoAcumulacionDefecto", "temperaturaAlta", 150.0, {}},
        CheckRow{
            "DepositoAcumulacionDefecto", "temperaturaAlta", 1000.5, {"El valor debe ser inferior o igual a 1000.0"}},
        CheckRow{"DepositoAcumulacionEstimado", "espesorAislamiento", 0.0, {"El valor debe ser superior a 0.0"}},
        CheckRow{"DepositoAcumulacionDefecto", "multiplicador", 0.0, {"El valor debe ser superior a 0.0"}},
        CheckRow{"DepositoAcumulacionEstimado", "tipoAislamiento", "Silicato de Calcio", {}},
        CheckRow{"DepositoAcumulacionEstimado", "tipoAislamiento", "Poliuretano rígido", {kNoValido}},
        CheckRow{"EquipoRendimientoConstante", "rendCalConocido", -1.0, {"El valor debe ser superior o igual a 0.0"}},
        CheckRow{"EquipoRendimientoConstante", "rendRefConocido", Value(), {}}));

// The known mode replaces the base's pair of temperatures, 80.0 and 60.0, by its own, 62.0 and
// 58.0; the other two inherit the base's.
TEST_F(InstalacionesTest, TankDefaultsFollowTheMode) {
  struct Row {
    const char* cls;
    double alta, baja;
  };
  for (const Row& row : {Row{"DepositoAcumulacionConocido", 62.0, 58.0}, Row{"DepositoAcumulacionEstimado", 80.0, 60.0},
                         Row{"DepositoAcumulacionDefecto", 80.0, 60.0}}) {
    SCOPED_TRACE(row.cls);
    orm::Model* t = modelClass(row.cls).construct();
    EXPECT_EQ(t->get("temperaturaAlta"), Value(row.alta));
    EXPECT_EQ(t->get("temperaturaBaja"), Value(row.baja));
    // A default has to pass its own mode's limits, or a new tank would start with an error: 62.0
    // lies under the known mode's 100.0, and 80.0 under the 1000.0 of the others.
    EXPECT_THAT(t->getErroresDelDescriptor("temperaturaAlta"), IsEmpty());
  }
}

}  // namespace
}  // namespace modeltest
