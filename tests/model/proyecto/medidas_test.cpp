// Improvement-measure sets and measures: declarations, registries, construction, links, validation.
#include "model/proyecto/medidas.hpp"

#include <gmock/gmock.h>

#include <map>

#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::MedidaMejora;
using model::MedidaMejoraAislamiento;
using model::MedidaMejoraHueco;
using model::MedidaMejoraPT;
using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

const char* const kClasesMedidas[] = {"MedidaMejora",   "MedidaMejoraAislamiento",      "MedidaMejoraHueco",
                                      "MedidaMejoraPT", "MedidaMejoraEdificioCompleto", "MedidaMejoraInstalaciones"};
const char* const kClasesConjuntos[] = {"ConjuntoMedidaMejora", "ConjuntoMedidaMejoraEdificioCompleto"};

Value tiposPuenteTermico() {
  return Value::makeList({"Pilar integrado en fachada", "Pilar en Esquina", "Contorno de hueco", "Caja de Persiana",
                          "Encuentro de fachada con forjado", "Encuentro de fachada con voladizo",
                          "Encuentro de fachada con cubierta", "Encuentro de fachada con suelo en contacto con el aire",
                          "Encuentro de fachada con solera",
                          // The tag the host's own records of the kind carry.
                          "Mejora de Puentes Térmicos"});
}

class MedidasMemberTest : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(MedidasMemberTest, DeclaresMember) { expectMember(GetParam()); }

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

INSTANTIATE_TEST_SUITE_P(Medidas, MedidasMemberTest, ::testing::ValuesIn(kMiembrosMedidas));

using MedidasTest = ModelTest;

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
  std::vector<const char*> clases(std::begin(kClasesConjuntos), std::end(kClasesConjuntos));
  clases.insert(clases.end(), std::begin(kClasesMedidas), std::end(kClasesMedidas));
  std::map<std::string, std::vector<orm::Model*>> made;
  for (int round = 0; round < 2; ++round)
    for (const char* cls : clases) made[cls].push_back(modelClass(cls).construct());

  for (const char* cls : clases) {
    SCOPED_TRACE(cls);
    const auto& records = made[cls];
    EXPECT_EQ(records[0]->id(), 1);
    EXPECT_EQ(records[1]->id(), 2);
    EXPECT_EQ(modelClass(cls).objects().all()->snapshot(), records);
  }
}

TEST_F(MedidasTest, NewMeasureOfAnyKindHasZeroCostsAndFifteenYearLife) {
  for (const char* cls : kClasesMedidas) {
    SCOPED_TRACE(cls);
    orm::Model* m = modelClass(cls).construct();
    EXPECT_EQ(m->get(MedidaMejora::inversion), 0.0);
    EXPECT_EQ(m->get(MedidaMejora::vidaUtil), 15.0);
    EXPECT_EQ(m->get(MedidaMejora::costeMantenimiento), 0.0);
    EXPECT_TRUE(m->holds(MedidaMejora::datosOriginalTarvo));
    EXPECT_EQ(m->value(MedidaMejora::datosOriginalTarvo), Value::makeList());
  }
}

TEST_F(MedidasTest, NewOpeningMeasureHasItsDefaults) {
  auto* m = orm::make<MedidaMejoraHueco>();
  for (const MedidaMejora::H::Real* f :
       {&MedidaMejora::nuevaUvidrio, &MedidaMejora::nuevoFS, &MedidaMejora::nuevaUmarco})
    EXPECT_EQ(m->get(*f), 2.0) << f->name();
  EXPECT_EQ(m->get(MedidaMejora::permeabilidadAire), 100.0);
  EXPECT_EQ(m->get(MedidaMejora::porcentajeMarco), 20.0);
  // Every flag and every pick, by the names the class declares.
  for (const std::string& name : m->getNombresDescriptoresInstancia()) {
    if (name.ends_with("Check") || name.ends_with("Radio")) {
      EXPECT_EQ(m->value(name), Value(false)) << name;
    }
    if (name.ends_with("Choice")) {
      EXPECT_TRUE(m->value(name).isNull()) << name;
    }
  }
}

// Every kind of measure is made empty and filled afterwards through its handles: a named value
// given to its constructor is refused before the record is numbered or linked. The two that stand
// for a whole building or for new installations name themselves; the others start without a name.
TEST_F(MedidasTest, MeasuresOfEveryKindTakeNoNamedValues) {
  struct Row {
    const char* cls;
    Value nombre;
  };
  const Row rows[] = {
      {"MedidaMejoraAislamiento", Value()},
      {"MedidaMejoraHueco", Value()},
      {"MedidaMejoraPT", Value()},
      {"MedidaMejoraEdificioCompleto", "Edificio completo"},
      {"MedidaMejoraInstalaciones", "Nuevas Instalaciones"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    auto* conjunto = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Conjunto 1")});
    EXPECT_THAT(
        [&] { modelClass(row.cls).construct({orm::arg(MedidaMejora::conjunto, conjunto)}); },
        ThrowsMessage<core::TypeError>(std::string(row.cls) + " is constructed without named values; got 'conjunto'"));
    EXPECT_THAT(
        [&] { modelClass(row.cls).construct({orm::arg(MedidaMejora::nombre, "SATE")}); },
        ThrowsMessage<core::TypeError>(std::string(row.cls) + " is constructed without named values; got 'nombre'"));
    EXPECT_TRUE(modelClass(row.cls).objects().all()->empty());
    EXPECT_TRUE(conjunto->related(ConjuntoMedidaMejora::medidas).empty());

    orm::Model* m = modelClass(row.cls).construct();
    EXPECT_EQ(m->id(), 1);
    EXPECT_EQ(m->value(MedidaMejora::nombre), row.nombre);
    m->set(MedidaMejora::conjunto, conjunto);
    EXPECT_EQ(m->parent(MedidaMejora::conjunto), conjunto);
    // A self-named measure is whole once linked.
    if (!row.nombre.isNull()) {
      EXPECT_TRUE(m->esCorrecto());
    }
  }
}

TEST_F(MedidasTest, HostRecordsAreKeptAsGiven) {
  Value fila = Value::makeList({"Medida", "1200"});
  auto* m = orm::make<MedidaMejoraAislamiento>();
  m->set(MedidaMejora::datosOriginalTarvo, fila);
  EXPECT_EQ(m->value(MedidaMejora::datosOriginalTarvo).listPtr(), fila.listPtr());
  auto* conjunto = orm::make<ConjuntoMedidaMejora>();
  EXPECT_TRUE(conjunto->holds(ConjuntoMedidaMejora::conjuntoTarvo));
  EXPECT_TRUE(conjunto->value(ConjuntoMedidaMejora::conjuntoTarvo).isNull());
}

TEST_F(MedidasTest, SetsHangFromTheProjectAndMeasuresFromTheirSet) {
  auto* proyecto = orm::make<model::Proyecto>();
  auto* mejorado = orm::make<model::Proyecto>();
  auto* conjunto = orm::make<ConjuntoMedidaMejora>(
      {orm::arg(ConjuntoMedidaMejora::nombre, "Fachadas"), orm::arg(ConjuntoMedidaMejora::proyecto, proyecto)});
  EXPECT_EQ(conjunto->parent(ConjuntoMedidaMejora::proyectoMejorado), nullptr);
  EXPECT_FALSE(conjunto->getDiccErrores().find(ConjuntoMedidaMejora::proyectoMejorado.name()));

  auto* aislamiento = orm::make<MedidaMejoraAislamiento>();
  aislamiento->set(MedidaMejora::nombre, "SATE");
  aislamiento->set(MedidaMejora::conjunto, conjunto);
  auto* hueco = orm::make<MedidaMejoraHueco>();
  hueco->set(MedidaMejora::nombre, "Ventanas");
  hueco->set(MedidaMejora::conjunto, conjunto);
  conjunto->set(ConjuntoMedidaMejora::proyectoMejorado, mejorado);

  EXPECT_THAT(proyecto->related(model::Proyecto::conjuntos), ElementsAre(conjunto));
  EXPECT_THAT(conjunto->related(ConjuntoMedidaMejora::medidas), ElementsAre(aislamiento, hueco));
  EXPECT_EQ(mejorado->related(model::Proyecto::conjuntoMejora), conjunto);
  EXPECT_EQ(&aislamiento->at(MedidaMejora::conjunto), conjunto);
}

TEST_F(MedidasTest, SetNamesMayRepeat) {
  auto* a = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Conjunto")});
  auto* b = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Conjunto")});
  EXPECT_TRUE(a->esCorrecto());
  EXPECT_TRUE(b->esCorrecto());
}

// Each row builds a record of the class with no named values, writes the values, and expects the
// error dictionary to hold exactly the one entry (or none when `field` is empty).
struct ValidationRow {
  const char* caso;
  const char* cls;
  std::vector<std::pair<const orm::Handle*, Value>> valores;
  const orm::Handle* field = nullptr;
  orm::Messages messages = {};
  const char* label = "";
};

void PrintTo(const ValidationRow& row, std::ostream* os) { *os << row.caso; }

class MedidasValidationTest : public ModelTest, public ::testing::WithParamInterface<ValidationRow> {};

TEST_P(MedidasValidationTest, ReportsExactlyTheExpectedErrors) {
  const ValidationRow& row = GetParam();
  orm::Model* r = modelClass(row.cls).construct();
  for (const auto& [h, v] : row.valores) r->set(*h, v);
  orm::ErrorDict errors = r->getDiccErrores();
  if (!row.field) {
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(r->getListaErrores());
    return;
  }
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(r->getListaErrores());
  const orm::ErrorEntry* e = errors.find(row.field->name());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->error, row.messages);
  EXPECT_EQ(e->verbose_name, row.label);
}

const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";
const std::string kMinimoCero = "El valor debe ser superior o igual a 0.0";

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
                      &model::ConjuntoMedidaMejora::ruta,
                      {kObligatorio},
                      "Ruta del archivo cargado"},
        ValidationRow{"NegativeInvestment",
                      "MedidaMejora",
                      {{&MedidaMejora::nombre, "M"}, {&MedidaMejora::inversion, -5.0}},
                      &MedidaMejora::inversion,
                      {kMinimoCero},
                      "Inversión de la medida de mejora"},
        ValidationRow{"NewInsulationMeasureIsValid", "MedidaMejoraAislamiento", {{&MedidaMejora::nombre, "M"}}},
        ValidationRow{"NegativeThermalBridge",
                      "MedidaMejoraAislamiento",
                      {{&MedidaMejora::nombre, "M"}, {&MedidaMejora::nuevoPT3, -1.0}},
                      &MedidaMejora::nuevoPT3,
                      {kMinimoCero},
                      "nuevoPT3"},
        ValidationRow{"ClearedFlag",
                      "MedidaMejoraAislamiento",
                      {{&MedidaMejora::nombre, "M"}, {&MedidaMejora::aislaSuelo, Value()}},
                      &MedidaMejora::aislaSuelo,
                      {kObligatorio},
                      "¿aislaSuelo?"},
        // Library picks are texts the host offers; none of them is refused.
        ValidationRow{"OpeningMeasureWithLibraryPicks",
                      "MedidaMejoraHueco",
                      {{&MedidaMejora::nombre, "M"},
                       {&MedidaMejora::libreriaVidriosChoice, "Doble 4-12-4"},
                       {&MedidaMejora::claseVentanasChoice, "Clase 3"},
                       {&MedidaMejora::libreriaMarcosChoice, "PVC dos cámaras"},
                       {&MedidaMejora::tipoDobleVentanaChoice, "Corredera"},
                       {&MedidaMejora::permeabilidadChoice, "Estanco"}}},
        ValidationRow{"UnknownAirtightness",
                      "MedidaMejoraHueco",
                      {{&MedidaMejora::nombre, "M"}, {&MedidaMejora::permeabilidadChoice, "Muy estanco"}},
                      &MedidaMejora::permeabilidadChoice,
                      {kNoValido},
                      "Permeabilidad"},
        ValidationRow{"ClearedGlassU",
                      "MedidaMejoraHueco",
                      {{&MedidaMejora::nombre, "M"}, {&MedidaMejora::nuevaUvidrio, Value()}},
                      &MedidaMejora::nuevaUvidrio,
                      {kObligatorio},
                      "nuevaUvidrio"},
        ValidationRow{"ThermalBridgeWithoutKind",
                      "MedidaMejoraPT",
                      {{&MedidaMejora::nombre, "M"}},
                      &MedidaMejora::tipo,
                      {kObligatorio},
                      "Tipos de puente termico"},
        ValidationRow{"ThermalBridgeKindIsCaseSensitive",
                      "MedidaMejoraPT",
                      {{&MedidaMejora::nombre, "M"}, {&MedidaMejora::tipo, "Pilar en esquina"}},
                      &MedidaMejora::tipo,
                      {kNoValido},
                      "Tipos de puente termico"},
        ValidationRow{"ThermalBridgeWithUnsetTransmittances",
                      "MedidaMejoraPT",
                      {{&MedidaMejora::nombre, "M"}, {&MedidaMejora::tipo, "Encuentro de fachada con solera"}}},
        ValidationRow{"NegativeTransmittance",
                      "MedidaMejoraPT",
                      {{&MedidaMejora::nombre, "M"},
                       {&MedidaMejora::tipo, "Contorno de hueco"},
                       {&MedidaMejora::transmitanciaContornoDeHueco, -0.1}},
                      &MedidaMejora::transmitanciaContornoDeHueco,
                      {kMinimoCero},
                      "Contorno de hueco"},
        ValidationRow{"InstallationsMeasureWithoutName",
                      "MedidaMejoraInstalaciones",
                      {{&MedidaMejora::nombre, ""}},
                      &MedidaMejora::nombre,
                      {kObligatorio},
                      "Nombre de la medida de mejora"}),
    [](const ::testing::TestParamInfo<ValidationRow>& info) { return std::string(info.param.caso); });

}  // namespace
}  // namespace modeltest
