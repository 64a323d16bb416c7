// Improvement-measure sets and measures: declarations, registries, construction, links, validation.
#include "model/medidas.hpp"

#include <gmock/gmock.h>

#include <map>

#include "model/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::MedidaMejoraAislamiento;
using model::MedidaMejoraCampos;
using model::MedidaMejoraHueco;
using model::MedidaMejoraPT;
using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

// Names are kept as strings because the tests fetch each class through modelClass. The base
// MedidaMejora stands in the list beside its five derived classes, so a loop over it checks the
// plain measure as well.
const char* const kClasesMedidas[] = {"MedidaMejora",   "MedidaMejoraAislamiento",      "MedidaMejoraHueco",
                                      "MedidaMejoraPT", "MedidaMejoraEdificioCompleto", "MedidaMejoraInstalaciones"};
const char* const kClasesConjuntos[] = {"ConjuntoMedidaMejora", "ConjuntoMedidaMejoraEdificioCompleto"};

// Upper and lower case count here: the list has "Pilar en Esquina", and a validation row further
// down expects "Pilar en esquina" to be refused. The texts go into the table as one list value,
// which expectMember compares whole with the declared choices.
Value tiposPuenteTermico() {
  return Value::makeList({"Pilar integrado en fachada", "Pilar en Esquina", "Contorno de hueco", "Caja de Persiana",
                          "Encuentro de fachada con forjado", "Encuentro de fachada con voladizo",
                          "Encuentro de fachada con cubierta", "Encuentro de fachada con suelo en contacto con el aire",
                          "Encuentro de fachada con solera"});
}

// ModelTest supplies the host, the loaded classes and an empty store; WithParamInterface supplies
// the row. Each row runs as a test of its own, so one wrong declaration does not hide the others.
class MedidasMemberTest : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(MedidasMemberTest, DeclaresMember) { expectMember(GetParam()); }

// The columns are class, member, kind, default, label and options. For a field the default is
// compared even when written as {}; for a link it is not looked at. Only the options listed are
// compared, so one left out of a row is not checked. The vidaUtil row, for example, expects a
// FloatField with default 15.0, its label, min 0.0 and required false. The table is built at
// start-up, before SetUpTestSuite loads the models, which is why it holds names and plain values
// instead of class records.
const MemberRow kMiembrosMedidas[] = {
    {"ConjuntoMedidaMejora", "proyecto", "ForeignKey", {}, {}, {{"model", "Proyecto"}, {"related_name", "conjuntos"}}},
    {"ConjuntoMedidaMejora",
     "proyectoMejorado",
     "OneToOneField",
     {},
     {},
     {{"model", "Proyecto"}, {"related_name", "conjuntoMejora"}, {"required", false}}},
    {"ConjuntoMedidaMejora",
     "nombre",
     "CharField",
     {},
     "Nombre del conjunto de medidas de mejora",
     {{"required", true}, {"unico", false}}},
    {"ConjuntoMedidaMejoraEdificioCompleto", "ruta", "CharField", {}, "Ruta del archivo cargado", {{"required", true}}},
    // Inherited from the plain set.
    {"ConjuntoMedidaMejoraEdificioCompleto",
     "caracteristicas",
     "CharField",
     {},
     "Características del conjunto de medidas de mejora",
     {{"required", false}}},
    {"MedidaMejora",
     "conjunto",
     "ForeignKey",
     {},
     {},
     {{"model", "ConjuntoMedidaMejora"}, {"related_name", "medidas"}}},
    {"MedidaMejora",
     "vidaUtil",
     "FloatField",
     15.0,
     "Vida útil de la medida de mejora",
     {{"min", 0.0}, {"required", false}}},
    {"MedidaMejoraAislamiento", "nuevaU", "FloatField", 0.0, "nuevoU", {{"min", 0.0}, {"required", false}}},
    {"MedidaMejoraAislamiento", "porExterior", "BooleanField", false, "¿porExterior?", {{"required", true}}},
    {"MedidaMejoraAislamiento", "nuevoPT7", "FloatField", 0.0, "nuevoPT7", {{"min", 0.0}, {"required", true}}},
    {"MedidaMejoraHueco", "huecosLucernariosCheck", "BooleanField", false, "¿Lucernario?", {{"required", true}}},
    {"MedidaMejoraHueco",
     "nuevoFS",
     "FloatField",
     2.0,
     "nuevoFS",
     {{"min", 0.0}, {"max", Value()}, {"required", true}}},
    {"MedidaMejoraHueco",
     "permeabilidadChoice",
     "ChoiceField",
     {},
     "Permeabilidad",
     {{"choices", Value::makeList({Value(), "Poco estanco", "Estanco", "Valor conocido"})}}},
    // A library pick has no fixed choice list.
    {"MedidaMejoraHueco",
     "tipoDobleVentanaChoice",
     "ChoiceField",
     {},
     "tipoDobleVentanaChoice",
     {{"choices", Value()}}},
    {"MedidaMejoraHueco", "porcentajeMarco", "FloatField", 20.0, "porcentajeMarco", {{"min", 0.0}, {"required", true}}},
    {"MedidaMejoraPT",
     "tipo",
     "ChoiceField",
     {},
     "Tipos de puente termico",
     {{"choices", tiposPuenteTermico()}, {"required", true}}},
    {"MedidaMejoraPT",
     "transmitanciaFachadaConSueloAire",
     "FloatField",
     {},
     "Encuentro de fachada con suelo en contacto con el aire",
     {{"min", 0.0}, {"required", false}}},
    {"MedidaMejoraInstalaciones",
     "costeMantenimiento",
     "FloatField",
     0.0,
     "Coste de mantenimiento de la medida de mejora",
     {{"min", 0.0}}},
};

// Without a name generator gtest numbers these tests by row position, so a row inserted in the
// middle renumbers those after it. PrintTo for MemberRow shows which member a number stands for.
INSTANTIATE_TEST_SUITE_P(Medidas, MedidasMemberTest, ::testing::ValuesIn(kMiembrosMedidas));

using MedidasTest = ModelTest;

// ElementsAre checks content and order together. The installations measure is the one with two
// bases here: MedidaMejora has to come before InstalacionesAuxiliar, and Model closes the order
// once, after both.
TEST_F(MedidasTest, LookupOrdersFollowDeclaredBases) {
  EXPECT_THAT(lookupOrder("MedidaMejoraInstalaciones"),
              ElementsAre("MedidaMejoraInstalaciones", "MedidaMejora", "InstalacionesAuxiliar", "Model"));
  EXPECT_THAT(lookupOrder("ConjuntoMedidaMejoraEdificioCompleto"),
              ElementsAre("ConjuntoMedidaMejoraEdificioCompleto", "ConjuntoMedidaMejora", "Model"));
  EXPECT_THAT(lookupOrder("MedidaMejoraHueco"), ElementsAre("MedidaMejoraHueco", "MedidaMejora", "Model"));
}

// Every class keeps its own registry: records made in turns are numbered 1, 2 within their own
// class and never listed by a base's registry.
TEST_F(MedidasTest, EveryClassNumbersItsOwnRecords) {
  // The two set classes and the six measure classes make eight, each of which gets two records.
  std::vector<const char*> clases(std::begin(kClasesConjuntos), std::end(kClasesConjuntos));
  clases.insert(clases.end(), std::begin(kClasesMedidas), std::end(kClasesMedidas));
  std::map<std::string, std::vector<orm::Model*>> made;
  // The rounds are the outer loop on purpose. If a derived class shared its base's numbering,
  // ConjuntoMedidaMejora would take 1 and ConjuntoMedidaMejoraEdificioCompleto 2 in the first
  // round, and the checks below would fail. Making both records of a class in a row would show
  // such sharing less directly.
  for (int round = 0; round < 2; ++round)
    for (const char* cls : clases) made[cls].push_back(modelClass(cls).construct());

  for (const char* cls : clases) {
    SCOPED_TRACE(cls);
    const auto& records = made[cls];
    EXPECT_EQ(records[0]->id(), 1);
    EXPECT_EQ(records[1]->id(), 2);
    // The comparison is by pointer and in order of creation. It needs the empty store that SetUp
    // leaves, and a derived record listed by its base's registry would appear as an extra element
    // and fail it.
    EXPECT_EQ(modelClass(cls).objects().all()->snapshot(), records);
  }
}

TEST_F(MedidasTest, NewMeasureOfAnyKindHasZeroCostsAndFifteenYearLife) {
  for (const char* cls : kClasesMedidas) {
    SCOPED_TRACE(cls);
    // Built without arguments because two of the classes in the list refuse named values. The
    // members are then read through the handles of MedidaMejoraCampos, which serve for every kind
    // of measure.
    orm::Model* m = modelClass(cls).construct();
    EXPECT_EQ(m->get(MedidaMejoraCampos::inversion), 0.0);
    EXPECT_EQ(m->get(MedidaMejoraCampos::vidaUtil), 15.0);
    EXPECT_EQ(m->get(MedidaMejoraCampos::costeMantenimiento), 0.0);
    // Two separate facts: the new record already holds an entry for the host's data, and the value
    // of that entry is null.
    EXPECT_TRUE(m->holds(MedidaMejoraCampos::datosOriginalTarvo));
    EXPECT_TRUE(m->value(MedidaMejoraCampos::datosOriginalTarvo).isNull());
  }
}

TEST_F(MedidasTest, NewOpeningMeasureHasItsDefaults) {
  auto* m = orm::make<MedidaMejoraHueco>();
  // The handles are taken by address, and the name is added to the message so that a failure tells
  // which of the three differs.
  for (const orm::Real* f :
       {&MedidaMejoraHueco::nuevaUvidrio, &MedidaMejoraHueco::nuevoFS, &MedidaMejoraHueco::nuevaUmarco})
    EXPECT_EQ(m->get(*f), 2.0) << f->name();
  EXPECT_EQ(m->get(MedidaMejoraHueco::permeabilidadAire), 100.0);
  EXPECT_EQ(m->get(MedidaMejoraHueco::porcentajeMarco), 20.0);
  // Every flag and every pick, by the names the class declares.
  for (const std::string& name : m->getNombresDescriptoresInstancia()) {
    // Members are picked by the ending of their name, so a new flag or pick with one of these
    // endings is covered without touching the test. One named otherwise is passed over in silence.
    if (name.ends_with("Check") || name.ends_with("Radio")) {
      EXPECT_EQ(m->get(name), Value(false)) << name;
    }
    if (name.ends_with("Choice")) {
      // A pick starts as null, which is different from the flags above: those must already hold
      // false, because a required flag that is null is reported as missing.
      EXPECT_TRUE(m->get(name).isNull()) << name;
    }
  }
}

// The two measures that stand for a whole building or for new installations name themselves and
// take no named values: the link to their set is written afterwards.
TEST_F(MedidasTest, SelfNamedMeasuresTakeNoNamedValues) {
  struct Row {
    const char* cls;
    const char* nombre;
  };
  for (const Row& row : {Row{"MedidaMejoraEdificioCompleto", "Edificio completo"},
                         Row{"MedidaMejoraInstalaciones", "Nuevas Instalaciones"}}) {
    SCOPED_TRACE(row.cls);
    auto* conjunto = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Conjunto 1")});
    // ThrowsMessage needs something it can call, hence the lambda: the construction runs inside
    // the matcher. The text must match in full, for example "MedidaMejoraInstalaciones is
    // constructed without named values; got 'conjunto'".
    EXPECT_THAT(
        [&] { modelClass(row.cls).construct({orm::arg(MedidaMejoraCampos::conjunto, conjunto)}); },
        ThrowsMessage<core::TypeError>(std::string(row.cls) + " is constructed without named values; got 'conjunto'"));
    // A refused construction must leave no trace: no record in the class's registry, and no
    // measure hanging from the set that was passed.
    EXPECT_TRUE(modelClass(row.cls).objects().all()->empty());
    EXPECT_TRUE(conjunto->related(ConjuntoMedidaMejora::medidas).empty());

    orm::Model* m = modelClass(row.cls).construct();
    EXPECT_EQ(m->get(MedidaMejoraCampos::nombre), row.nombre);
    m->set(MedidaMejoraCampos::conjunto, conjunto);
    EXPECT_EQ(m->parent(MedidaMejoraCampos::conjunto), conjunto);
    // The record is valid with nothing but the link written, since the required name was filled in
    // by the construction itself.
    EXPECT_TRUE(m->esCorrecto());
  }
}

TEST_F(MedidasTest, HostRecordsAreKeptFromNamedValues) {
  // A list of texts stands for a host row. It must come back equal to what was passed, with "1200"
  // still a text.
  Value fila = Value::makeList({"Medida", "1200"});
  auto* m = orm::make<MedidaMejoraAislamiento>(
      {orm::arg(MedidaMejoraAislamiento::datosOriginalTarvo, fila), orm::arg(MedidaMejoraAislamiento::nombre, "SATE")});
  EXPECT_EQ(m->value(MedidaMejoraAislamiento::datosOriginalTarvo), fila);
  auto* conjunto = orm::make<ConjuntoMedidaMejora>();
  EXPECT_TRUE(conjunto->holds(ConjuntoMedidaMejora::conjuntoTarvo));
  EXPECT_TRUE(conjunto->value(ConjuntoMedidaMejora::conjuntoTarvo).isNull());
}

TEST_F(MedidasTest, SetsHangFromTheProjectAndMeasuresFromTheirSet) {
  auto* proyecto = orm::make<model::Proyecto>();
  auto* mejorado = orm::make<model::Proyecto>();
  auto* conjunto = orm::make<ConjuntoMedidaMejora>(
      {orm::arg(ConjuntoMedidaMejora::nombre, "Fachadas"), orm::arg(ConjuntoMedidaMejora::proyecto, proyecto)});
  // The improved project is optional. While it is unset, parent gives a null pointer, and the
  // error dictionary has no entry for it.
  EXPECT_EQ(conjunto->parent(ConjuntoMedidaMejora::proyectoMejorado), nullptr);
  EXPECT_FALSE(conjunto->getDiccErrores().find(ConjuntoMedidaMejora::proyectoMejorado.name()));

  auto* aislamiento = orm::make<MedidaMejoraAislamiento>(
      {orm::arg(MedidaMejoraCampos::nombre, "SATE"), orm::arg(MedidaMejoraCampos::conjunto, conjunto)});
  auto* hueco = orm::make<MedidaMejoraHueco>(
      {orm::arg(MedidaMejoraCampos::nombre, "Ventanas"), orm::arg(MedidaMejoraCampos::conjunto, conjunto)});
  // Written only now, because the checks above need the link still unset.
  conjunto->set(ConjuntoMedidaMejora::proyectoMejorado, mejorado);

  // From here the links are read from the other end. A ForeignKey gives back a list, with the
  // measures in the order they were made, while the OneToOneField gives back the single record.
  // The last check compares addresses because at returns a reference where parent returns a
  // pointer.
  EXPECT_THAT(proyecto->related(model::Proyecto::conjuntos), ElementsAre(conjunto));
  EXPECT_THAT(conjunto->related(ConjuntoMedidaMejora::medidas), ElementsAre(aislamiento, hueco));
  EXPECT_EQ(mejorado->related(model::Proyecto::conjuntoMejora), conjunto);
  EXPECT_EQ(&aislamiento->at(MedidaMejoraCampos::conjunto), conjunto);
}

TEST_F(MedidasTest, SetNamesMayRepeat) {
  auto* a = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Conjunto")});
  auto* b = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Conjunto")});
  // Both sets are checked after both exist, so a uniqueness rule on the name would show in at
  // least one of them.
  EXPECT_TRUE(a->esCorrecto());
  EXPECT_TRUE(b->esCorrecto());
}

// Each row builds a record of the class with no named values, writes the values, and expects the
// error dictionary to hold exactly the one entry (or none when `field` is empty).
struct ValidationRow {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as gtest requires.
  const char* caso;
  const char* cls;
  // Handles are held by address, and the pairs are written to the record in the order given.
  std::vector<std::pair<const orm::Handle*, Value>> valores;
  // Null means the record must be valid; messages and label are then not looked at, so such rows
  // can stop after their values.
  const orm::Handle* field = nullptr;
  orm::Messages messages = {};
  const char* label = "";
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValidationRow.
void PrintTo(const ValidationRow& row, std::ostream* os) { *os << row.caso; }

class MedidasValidationTest : public ModelTest, public ::testing::WithParamInterface<ValidationRow> {};

TEST_P(MedidasValidationTest, ReportsExactlyTheExpectedErrors) {
  const ValidationRow& row = GetParam();
  orm::Model* r = modelClass(row.cls).construct();
  // Writing a bad value is expected to succeed; the complaint has to come from getDiccErrores
  // afterwards.
  for (const auto& [h, v] : row.valores) r->set(*h, v);
  orm::ErrorDict errors = r->getDiccErrores();
  if (!row.field) {
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(r->getListaErrores());
    return;
  }
  // Asserting the size first means a second, unexpected error fails the test with the whole list
  // printed. The next assertion guards the pointer that is dereferenced after it.
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(r->getListaErrores());
  const orm::ErrorEntry* e = errors.find(row.field->name());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->error, row.messages);
  EXPECT_EQ(e->verbose_name, row.label);
}

const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";
// The limit itself is allowed: a new insulation measure has costs and nuevaU at 0.0, and its row
// expects no errors.
const std::string kMinimoCero = "El valor debe ser superior o igual a 0.0";

// Most rows first write the name "M", because an unset name would add a second error and break the
// exact count. With it, an investment of -5.0 leaves one entry, under inversion, with the minimum
// message. The last row goes the other way: its class names itself, so the name is overwritten
// with an empty text, which must count as missing. The closing lambda names each test after its
// caso.
INSTANTIATE_TEST_SUITE_P(
    Medidas, MedidasValidationTest,
    ::testing::Values(
        ValidationRow{"SetWithoutName",
                      "ConjuntoMedidaMejora",
                      {},
                      &ConjuntoMedidaMejora::nombre,
                      {kObligatorio},
                      "Nombre del conjunto de medidas de mejora"},
        ValidationRow{"WholeBuildingSetWithoutPath",
                      "ConjuntoMedidaMejoraEdificioCompleto",
                      {{&ConjuntoMedidaMejora::nombre, "Otro"}},
                      &model::ConjuntoMedidaMejoraEdificioCompleto::ruta,
                      {kObligatorio},
                      "Ruta del archivo cargado"},
        ValidationRow{"NegativeInvestment",
                      "MedidaMejora",
                      {{&MedidaMejoraCampos::nombre, "M"}, {&MedidaMejoraCampos::inversion, -5.0}},
                      &MedidaMejoraCampos::inversion,
                      {kMinimoCero},
                      "Inversión de la medida de mejora"},
        ValidationRow{"NewInsulationMeasureIsValid", "MedidaMejoraAislamiento", {{&MedidaMejoraCampos::nombre, "M"}}},
        ValidationRow{"NegativeThermalBridge",
                      "MedidaMejoraAislamiento",
                      {{&MedidaMejoraCampos::nombre, "M"}, {&MedidaMejoraAislamiento::nuevoPT3, -1.0}},
                      &MedidaMejoraAislamiento::nuevoPT3,
                      {kMinimoCero},
                      "nuevoPT3"},
        ValidationRow{"ClearedFlag",
                      "MedidaMejoraAislamiento",
                      {{&MedidaMejoraCampos::nombre, "M"}, {&MedidaMejoraAislamiento::aislaSuelo, Value()}},
                      &MedidaMejoraAislamiento::aislaSuelo,
                      {kObligatorio},
                      "¿aislaSuelo?"},
        // Library picks are texts the host offers; none of them is refused.
        ValidationRow{"OpeningMeasureWithLibraryPicks",
                      "MedidaMejoraHueco",
                      {{&MedidaMejoraCampos::nombre, "M"},
                       {&MedidaMejoraHueco::libreriaVidriosChoice, "Doble 4-12-4"},
                       {&MedidaMejoraHueco::claseVentanasChoice, "Clase 3"},
                       {&MedidaMejoraHueco::libreriaMarcosChoice, "PVC dos cámaras"},
                       {&MedidaMejoraHueco::tipoDobleVentanaChoice, "Corredera"},
                       {&MedidaMejoraHueco::permeabilidadChoice, "Estanco"}}},
        ValidationRow{"UnknownAirtightness",
                      "MedidaMejoraHueco",
                      {{&MedidaMejoraCampos::nombre, "M"}, {&MedidaMejoraHueco::permeabilidadChoice, "Muy estanco"}},
                      &MedidaMejoraHueco::permeabilidadChoice,
                      {kNoValido},
                      "Permeabilidad"},
        ValidationRow{"ClearedGlassU",
                      "MedidaMejoraHueco",
                      {{&MedidaMejoraCampos::nombre, "M"}, {&MedidaMejoraHueco::nuevaUvidrio, Value()}},
                      &MedidaMejoraHueco::nuevaUvidrio,
                      {kObligatorio},
                      "nuevaUvidrio"},
        ValidationRow{"ThermalBridgeWithoutKind",
                      "MedidaMejoraPT",
                      {{&MedidaMejoraCampos::nombre, "M"}},
                      &MedidaMejoraPT::tipo,
                      {kObligatorio},
                      "Tipos de puente termico"},
        ValidationRow{"ThermalBridgeKindIsCaseSensitive",
                      "MedidaMejoraPT",
                      {{&MedidaMejoraCampos::nombre, "M"}, {&MedidaMejoraPT::tipo, "Pilar en esquina"}},
                      &MedidaMejoraPT::tipo,
                      {kNoValido},
                      "Tipos de puente termico"},
        ValidationRow{"ThermalBridgeWithUnsetTransmittances",
                      "MedidaMejoraPT",
                      {{&MedidaMejoraCampos::nombre, "M"}, {&MedidaMejoraPT::tipo, "Encuentro de fachada con solera"}}},
        ValidationRow{"NegativeTransmittance",
                      "MedidaMejoraPT",
                      {{&MedidaMejoraCampos::nombre, "M"},
                       {&MedidaMejoraPT::tipo, "Contorno de hueco"},
                       {&MedidaMejoraPT::transmitanciaContornoDeHueco, -0.1}},
                      &MedidaMejoraPT::transmitanciaContornoDeHueco,
                      {kMinimoCero},
                      "Contorno de hueco"},
        ValidationRow{"InstallationsMeasureWithoutName",
                      "MedidaMejoraInstalaciones",
                      {{&MedidaMejoraCampos::nombre, ""}},
                      &MedidaMejoraCampos::nombre,
                      {kObligatorio},
                      "Nombre de la medida de mejora"}),
    [](const ::testing::TestParamInfo<ValidationRow>& info) { return std::string(info.param.caso); });

}  // namespace
}  // namespace modeltest
