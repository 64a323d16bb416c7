// Lighting, primary air, large tertiary equipment and energy contributions: declarations, lookup
// orders, registries, construction and the checks their field options give.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/tablas.hpp"
#include "tarvo/host.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";

using TerciarioTest = ModelTest;

const tarvo::Listados& host() { return tarvo::host().listados(); }

std::vector<std::string> texts(const Value& list) {
  std::vector<std::string> out;
  for (const Value& v : list.items()) out.push_back(v.text());
  return out;
}

std::vector<std::string> keys(const Value& dict) {
  std::vector<std::string> out;
  for (const auto& [k, v] : dict.dict()) out.push_back(k.text());
  return out;
}

// The family's classes, in the order they are declared.
const std::vector<std::string> kClases = {
    "Iluminacion",
    "IluminacionConocida",
    "IluminacionEstimada",
    "AirePrimario",
    "EquipoElectricoGranTerciario",
    "EquipoElectricoGranTerciarioConocido",
    "EquipoElectricoGranTerciarioEstimado",
    "EquipoElectricoGranTerciarioEstimadoPorEscalones",
    "EquipoElectricoGranTerciarioEstimadoPorCurva",
    "Ventilador",
    "VentiladorConocido",
    "VentiladorEstimado",
    "VentiladorEstimadoPorEscalones",
    "VentiladorEstimadoPorCurva",
    "Bomba",
    "BombaConocida",
    "BombaEstimada",
    "BombaEstimadaPorEscalones",
    "BombaEstimadaPorCurva",
    "TorreRefrigeracion",
    "TorreRefrigeracionConocida",
    "TorreRefrigeracionEstimada",
    "TorreRefrigeracionEstimadaPorEscalones",
    "TorreRefrigeracionEstimadaPorCurva",
    "ContribucionEnergetica",
};

// --- Declarations ---

class TerciarioSchema : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(TerciarioSchema, DeclaresTheMember) { expectMember(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Rows, TerciarioSchema,
    ::testing::Values(MemberRow{"Iluminacion",
                                "controlDeLaIluminacion",
                                "BooleanField",
                                false,
                                "¿Existe regulación de la iluminación por luz natural?",
                                {{"required", true}}},
                      // the lit area and its regulated part carry one label
                      MemberRow{"Iluminacion",
                                "superficie",
                                "FloatField",
                                {},
                                "Superficie iluminada [m²]",
                                {{"required", true}, {"min", 0.0}, {"max", Value()}}},
                      MemberRow{"Iluminacion",
                                "superficieConControlIluminacion",
                                "FloatField",
                                0.0,
                                "Superficie iluminada [m²]",
                                {{"required", false}, {"min", 0.0}, {"max", Value()}}},
                      // inherited by the modes, with the host's activities
                      MemberRow{"IluminacionConocida",
                                "actividad",
                                "ChoiceField",
                                {},
                                "Actividad",
                                {{"required", true}, {"choices", firstItems(host().tablaZona1)}}},
                      MemberRow{"IluminacionEstimada",
                                "tipoLampara",
                                "ChoiceField",
                                {},
                                "Tipo de lámpara",
                                {{"required", true}, {"choices", firstItems(host().listaTipoEquipo)}}},
                      MemberRow{"AirePrimario",
                                "rendEstRecuperador",
                                "FloatField",
                                {},
                                "Rendimiento estacional Recuperador (%)",
                                {{"required", false}, {"min", 0.0}, {"max", 100.0}}},
                      MemberRow{"AirePrimario",
                                "tieneRecuperadorDeCalor",
                                "BooleanField",
                                false,
                                "Tiene recuperador de calor",
                                {{"required", true}}},
                      // no choices below the kinds
                      MemberRow{"EquipoElectricoGranTerciarioConocido",
                                "servicio",
                                "ChoiceField",
                                {},
                                "Servicio cubierto",
                                {{"required", true}, {"choices", Value::makeList()}}},
                      MemberRow{"VentiladorEstimadoPorEscalones",
                                "numeroHorasTemporada",
                                "FloatField",
                                {},
                                "Duración de la temporada (horas)",
                                {{"required", false}, {"min", 0.0}, {"max", 8760.0}}},
                      MemberRow{"BombaEstimada",
                                "funcionaCuandoNoHayDemanda",
                                "BooleanField",
                                false,
                                "¿Funciona cuando no hay demanda?",
                                {{"required", true}}},
                      MemberRow{"TorreRefrigeracionEstimadaPorEscalones",
                                "fraccionPotenciaEscalon100Porc",
                                "FloatField",
                                {},
                                "Fracción de potencia del escalón al 100%",
                                {{"required", true}, {"min", 0.0}, {"max", 1.0}}},
                      // curve coefficients are unbounded
                      MemberRow{"BombaEstimadaPorCurva",
                                "c4",
                                "FloatField",
                                {},
                                "Coeficiente curva 4",
                                {{"required", true}, {"min", Value()}, {"max", Value()}}},
                      MemberRow{"ContribucionEnergetica",
                                "frioRecuperado",
                                "FloatField",
                                0.0,
                                "Energía recuperada para refrigeración [kWh]",
                                {{"required", false}, {"min", 0.0}}},
                      MemberRow{"ContribucionEnergetica",
                                "combustible",
                                "ChoiceField",
                                {},
                                "Combustible",
                                {{"required", false}, {"choices", firstItems(host().listadoCombustibles)}}},
                      // inherited from the installation
                      MemberRow{"ContribucionEnergetica", "nombre", "CharField", {}, "Nombre", {{"required", true}}}));

TEST_F(TerciarioTest, EveryClassIsDeclaredInOrderWithItsOwnRegistry) {
  std::vector<std::string> declared;
  for (const auto& c : model::modelsModule().classes())
    if (std::find(kClases.begin(), kClases.end(), c->name()) != kClases.end()) declared.push_back(c->name());
  EXPECT_EQ(declared, kClases);

  for (const std::string& name : kClases) {
    SCOPED_TRACE(name);
    const orm::ClassInfo& cls = modelClass(name);
    const orm::Member* own = cls.ownMember("objects");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->kind, orm::Member::Kind::Registry);
    for (const orm::ClassInfo* base : cls.mro()) {
      if (base == &cls) continue;
      EXPECT_NE(base->registry(), cls.registry()) << "shares with " << base->name();
    }
  }
}

// The twelve kind-and-mode classes: the kind before every mode base, the plain estimated kind
// class before the kind in the step and curve modes.
TEST_F(TerciarioTest, KindAndModeClassesFollowTheirLookupOrder) {
  struct Kind {
    std::string base, conocido, estimado, escalones, curva;
  };
  const std::string eegt = "EquipoElectricoGranTerciario";
  const std::vector<std::string> tail = {eegt, "Instalacion", "Model"};
  auto concat = [&](std::vector<std::string> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  for (const Kind& k :
       {Kind{"Ventilador", "VentiladorConocido", "VentiladorEstimado", "VentiladorEstimadoPorEscalones",
             "VentiladorEstimadoPorCurva"},
        Kind{"Bomba", "BombaConocida", "BombaEstimada", "BombaEstimadaPorEscalones", "BombaEstimadaPorCurva"},
        Kind{"TorreRefrigeracion", "TorreRefrigeracionConocida", "TorreRefrigeracionEstimada",
             "TorreRefrigeracionEstimadaPorEscalones", "TorreRefrigeracionEstimadaPorCurva"}}) {
    EXPECT_EQ(lookupOrder(k.base), concat({k.base}));
    EXPECT_EQ(lookupOrder(k.conocido), concat({k.conocido, k.base, eegt + "Conocido"}));
    EXPECT_EQ(lookupOrder(k.estimado), concat({k.estimado, k.base, eegt + "Estimado"}));
    EXPECT_EQ(lookupOrder(k.escalones),
              concat({k.escalones, k.estimado, k.base, eegt + "EstimadoPorEscalones", eegt + "Estimado"}));
    EXPECT_EQ(lookupOrder(k.curva),
              concat({k.curva, k.estimado, k.base, eegt + "EstimadoPorCurva", eegt + "Estimado"}));
  }
  EXPECT_THAT(lookupOrder("IluminacionEstimada"),
              ElementsAre("IluminacionEstimada", "Iluminacion", "Instalacion", "Model"));
}

// What each concrete class ends with for `tipo` and `servicio`, and where it comes from.
struct TipoRow {
  const char* cls;
  Value tipoChoices;
  const char* tipoLabel;
  const char* tipoFrom;
  const char* servicioFrom;
  bool servicioRequired;
};
void PrintTo(const TipoRow& row, std::ostream* os) { *os << row.cls; }

class TerciarioTipo : public ModelTest, public ::testing::WithParamInterface<TipoRow> {};

TEST_P(TerciarioTipo, ResolvesTipoAndServicio) {
  const TipoRow& row = GetParam();
  const orm::ClassInfo& cls = modelClass(row.cls);
  const orm::Resolved& tipo = cls.resolve(EquipoElectricoGranTerciario::tipo);
  const orm::Resolved& servicio = cls.resolve(EquipoElectricoGranTerciario::servicio);
  EXPECT_EQ(tipo.member->field->choices(), row.tipoChoices);
  EXPECT_EQ(tipo.member->field->verbose_name(), Value(row.tipoLabel));
  EXPECT_EQ(tipo.member->field->required(), Value(true));
  EXPECT_EQ(tipo.member->field->val(), Value());
  EXPECT_EQ(tipo.owner->name(), row.tipoFrom);
  EXPECT_EQ(servicio.owner->name(), row.servicioFrom);
  EXPECT_EQ(servicio.member->field->required(), Value(row.servicioRequired));
}

Value one(const char* text) { return Value::makeList({text}); }

INSTANTIATE_TEST_SUITE_P(
    Rows, TerciarioTipo,
    ::testing::Values(
        TipoRow{"VentiladorConocido", firstItems(host().listadoOpcionesVentiladores), "Tipo", "Ventilador",
                "Ventilador", true},
        TipoRow{"VentiladorEstimado", one("Ventilador de caudal constante"), "Tipo de ventilador", "VentiladorEstimado",
                "Ventilador", true},
        TipoRow{"VentiladorEstimadoPorEscalones", one("Ventilador de varias velocidades"), "Tipo de ventilador",
                "VentiladorEstimadoPorEscalones", "Ventilador", true},
        TipoRow{"VentiladorEstimadoPorCurva", one("Ventilador de varias velocidades"), "Tipo de ventilador",
                "VentiladorEstimadoPorCurva", "Ventilador", true},
        TipoRow{"BombaConocida", firstItems(host().listadoOpcionesBombas), "Tipo", "Bomba", "Bomba", true},
        // "de la bomba" in the plain estimated mode only
        TipoRow{"BombaEstimada", one("Bomba de caudal constante"), "Tipo de la bomba", "BombaEstimada", "Bomba", true},
        TipoRow{"BombaEstimadaPorEscalones", one("Bomba de varias velocidades"), "Tipo de bomba",
                "BombaEstimadaPorEscalones", "Bomba", true},
        TipoRow{"BombaEstimadaPorCurva", one("Bomba de varias velocidades"), "Tipo de bomba", "BombaEstimadaPorCurva",
                "Bomba", true},
        TipoRow{"TorreRefrigeracionConocida", firstItems(host().listadoOpcionesTorreDeRefrigeracion), "Tipo",
                "TorreRefrigeracion", "TorreRefrigeracion", false},
        // three wordings: "de la", a capital R, a lower-case r
        TipoRow{"TorreRefrigeracionEstimada", one("Torre de refrigeración: 1 velocidad"),
                "Tipo de la torre de refrigeración", "TorreRefrigeracionEstimada", "TorreRefrigeracion", false},
        TipoRow{"TorreRefrigeracionEstimadaPorEscalones", one("Torre de refrigeración: velocidad variable"),
                "Tipo de torre de Refrigeración", "TorreRefrigeracionEstimadaPorEscalones", "TorreRefrigeracion",
                false},
        TipoRow{"TorreRefrigeracionEstimadaPorCurva", one("Torre de refrigeración: velocidad variable"),
                "Tipo de torre de refrigeración", "TorreRefrigeracionEstimadaPorCurva", "TorreRefrigeracion", false},
        // no kind: nothing to choose from
        TipoRow{"EquipoElectricoGranTerciarioEstimado", Value::makeList(), "Tipo", "EquipoElectricoGranTerciario",
                "EquipoElectricoGranTerciario", true}));

TEST_F(TerciarioTest, ModeFieldsComeFromTheModeBases) {
  using Escalones = EquipoElectricoGranTerciario;
  using Estimado = EquipoElectricoGranTerciario;
  const orm::ClassInfo& escalones = orm::info<VentiladorEstimadoPorEscalones>();
  EXPECT_EQ(escalones.resolve(Escalones::fraccionPotenciaEscalon10Porc).owner->name(),
            "EquipoElectricoGranTerciarioEstimadoPorEscalones");
  EXPECT_EQ(escalones.resolve(Estimado::potencia).owner->name(), "EquipoElectricoGranTerciarioEstimado");
  EXPECT_EQ(orm::info<BombaEstimadaPorCurva>().resolve(EquipoElectricoGranTerciario::c1).owner->name(),
            "EquipoElectricoGranTerciarioEstimadoPorCurva");
  EXPECT_EQ(orm::info<TorreRefrigeracionConocida>().resolve(EquipoElectricoGranTerciario::consumo).owner->name(),
            "EquipoElectricoGranTerciarioConocido");
  EXPECT_FALSE(orm::info<VentiladorConocido>().declares(Estimado::potencia));
  EXPECT_FALSE(orm::info<VentiladorEstimadoPorCurva>().declares(Escalones::fraccionPotenciaEscalon10Porc));
}

// --- Host lists the classes rely on ---

TEST_F(TerciarioTest, LightingChoicesHaveTheirExchangeWords) {
  const model::Tablas& t = model::tablas();
  const std::vector<std::string> actividades = texts(firstItems(host().tablaZona1));
  const std::vector<std::string> representacion = texts(firstItems(host().tablaZona2));
  EXPECT_THAT(keys(t.diccionarioConversionActividadAGbxml), IsSupersetOf(actividades));
  // representation zones admit part of the general activities, so one can be refused there
  EXPECT_THAT(actividades, IsSupersetOf(representacion));
  EXPECT_LT(representacion.size(), actividades.size());
  EXPECT_FALSE(representacion.empty());

  const std::vector<std::string> lamparas = texts(firstItems(host().listaTipoEquipo));
  const std::vector<std::string> documento = keys(t.diccionarioConversionTipoLamaparaAGbxml);
  EXPECT_EQ(std::set<std::string>(lamparas.begin(), lamparas.end()),
            std::set<std::string>(documento.begin(), documento.end()));
}

// The host rows store a record's type and mode as positions in the host lists, so every fixed
// type and every mode text the classes carry must be found there.
TEST_F(TerciarioTest, FixedTypesAndModesAreInTheHostLists) {
  struct Row {
    const char* cls;
    const Value& tipos;
    const Value& modos;
  };
  const tarvo::Listados& l = host();
  const Value& constante = l.listadoOpcionesConsumoBombasOVentiladores;
  const Value& variable = l.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable;
  for (const Row& row : {Row{"VentiladorEstimado", l.listadoOpcionesVentiladores, constante},
                         Row{"VentiladorEstimadoPorEscalones", l.listadoOpcionesVentiladores, variable},
                         Row{"VentiladorEstimadoPorCurva", l.listadoOpcionesVentiladores, variable},
                         Row{"BombaEstimada", l.listadoOpcionesBombas, constante},
                         Row{"BombaEstimadaPorEscalones", l.listadoOpcionesBombas, variable},
                         Row{"BombaEstimadaPorCurva", l.listadoOpcionesBombas, variable},
                         Row{"TorreRefrigeracionEstimada", l.listadoOpcionesTorreDeRefrigeracion, constante},
                         Row{"TorreRefrigeracionEstimadaPorEscalones", l.listadoOpcionesTorreDeRefrigeracion, variable},
                         Row{"TorreRefrigeracionEstimadaPorCurva", l.listadoOpcionesTorreDeRefrigeracion, variable}}) {
    SCOPED_TRACE(row.cls);
    const orm::ClassInfo& cls = modelClass(row.cls);
    EXPECT_THAT(texts(firstItems(row.tipos)),
                IsSupersetOf(texts(cls.resolve(EquipoElectricoGranTerciario::tipo).member->field->choices())));
    EXPECT_THAT(texts(firstItems(row.modos)), ::testing::Contains(cls.construct()->at(Instalacion::modoDefinicion)));
  }
  // a known record may be of either type, so its mode is in both lists
  const std::string conocido = orm::make<BombaConocida>()->at(Instalacion::modoDefinicion);
  EXPECT_THAT(texts(firstItems(constante)), ::testing::Contains(conocido));
  EXPECT_THAT(texts(firstItems(variable)), ::testing::Contains(conocido));
}

// --- Records ---

TEST_F(TerciarioTest, EachClassNumbersItsOwnRecords) {
  auto make = [](const char* cls) { return modelClass(cls).construct({orm::arg(Instalacion::nombre, "Equipo")}); };
  EXPECT_EQ(make("VentiladorConocido")->id(), 1);
  EXPECT_EQ(make("VentiladorConocido")->id(), 2);
  EXPECT_EQ(make("BombaEstimada")->id(), 1);
  EXPECT_EQ(make("BombaEstimadaPorCurva")->id(), 1);
  EXPECT_EQ(make("IluminacionConocida")->id(), 1);
  EXPECT_EQ(make("IluminacionEstimada")->id(), 1);

  // the kinds, the mode bases and the installation keep nothing of them, nor does the plain
  // estimated pump keep the curve pump built on it
  for (const char* base : {"Ventilador", "Bomba", "EquipoElectricoGranTerciario",
                           "EquipoElectricoGranTerciarioConocido", "EquipoElectricoGranTerciarioEstimado",
                           "EquipoElectricoGranTerciarioEstimadoPorCurva", "Iluminacion", "Instalacion"}) {
    SCOPED_TRACE(base);
    EXPECT_TRUE(modelClass(base).objects().all()->empty());
  }
  EXPECT_EQ(modelClass("BombaEstimada").objects().all()->size(), 1u);
}

// The mode text each construction stores. The known and plain estimated modes store theirs before
// the named values are applied, the step and curve modes after them.
struct ModoRow {
  const char* cls;
  Kwargs kw;
  Value modo;  // null: the record has no mode text
};
void PrintTo(const ModoRow& row, std::ostream* os) { *os << row.cls << (row.kw.empty() ? "" : " with a named mode"); }

class TerciarioModo : public ModelTest, public ::testing::WithParamInterface<ModoRow> {};

TEST_P(TerciarioModo, StoresTheModeText) {
  const ModoRow& row = GetParam();
  orm::Model* r = modelClass(row.cls).construct(row.kw);
  const auto& modo = Instalacion::modoDefinicion;
  EXPECT_EQ(r->cls().resolve(modo).member->kind, orm::Member::Kind::Attribute) << "a plain attribute, never a field";
  if (row.modo.isNull()) {
    EXPECT_FALSE(r->holds(modo));
    return;
  }
  EXPECT_EQ(r->value(modo), row.modo);
}

const Kwargs kModoDado = {orm::arg(Instalacion::modoDefinicion, "Dado")};

INSTANTIATE_TEST_SUITE_P(Rows, TerciarioModo,
                         ::testing::Values(
                             // lighting spells its known mode without the blank and in lower case
                             ModoRow{"IluminacionConocida", {}, "Conocido(ensayado/justificado)"},
                             ModoRow{"IluminacionEstimada", {}, "Estimado"},
                             ModoRow{"IluminacionEstimada", kModoDado, "Dado"},
                             ModoRow{"VentiladorConocido", {}, "Conocido (Ensayado/justificado)"},
                             ModoRow{"BombaConocida", kModoDado, "Dado"},
                             ModoRow{"EquipoElectricoGranTerciarioConocido", {}, "Conocido (Ensayado/justificado)"},
                             ModoRow{"TorreRefrigeracionEstimada", {}, "Estimado"},
                             ModoRow{"BombaEstimada", kModoDado, "Dado"},
                             // the step and curve texts replace the estimated mode's, and a named one
                             ModoRow{"VentiladorEstimadoPorEscalones", {}, "Estimado por escalones"},
                             ModoRow{"TorreRefrigeracionEstimadaPorCurva", {}, "Estimado por curva"},
                             ModoRow{"EquipoElectricoGranTerciarioEstimadoPorCurva", {}, "Estimado por curva"},
                             ModoRow{"BombaEstimadaPorEscalones", kModoDado, "Estimado por escalones"},
                             ModoRow{"BombaEstimadaPorCurva", kModoDado, "Estimado por curva"},
                             // no mode at all
                             ModoRow{"Iluminacion", {}, {}}, ModoRow{"AirePrimario", {}, {}}, ModoRow{"Bomba", {}, {}},
                             ModoRow{"ContribucionEnergetica", {}, {}}));

// A record made with only its name misses exactly the required fields without a default.
TEST_F(TerciarioTest, NewRecordsMissOnlyTheirRequiredFields) {
  struct Row {
    const char* cls;
    std::set<std::string> missing;
  };
  const std::set<std::string> estimado = {"tipo", "servicio", "potencia", "numeroHorasHayDemanda"};
  std::set<std::string> escalones = estimado;
  for (int step = 10; step <= 100; step += 10)
    escalones.insert("fraccionPotenciaEscalon" + std::to_string(step) + "Porc");
  std::set<std::string> curva = estimado;
  curva.insert({"c1", "c2", "c3", "c4"});

  for (const Row& row : {
           Row{"IluminacionConocida", {"iluminanciaMediaHorizontal", "superficie", "actividad", "potenciaInstalada"}},
           Row{"IluminacionEstimada", {"iluminanciaMediaHorizontal", "superficie", "actividad", "tipoLampara"}},
           // a unit without flow has no row to write
           Row{"AirePrimario", {"caudal"}},
           Row{"ContribucionEnergetica", {}},
           Row{"VentiladorConocido", {"tipo", "servicio", "consumo"}},
           // a tower covers no service
           Row{"TorreRefrigeracionConocida", {"tipo", "consumo"}},
           Row{"BombaEstimada", estimado},
           Row{"EquipoElectricoGranTerciarioEstimadoPorEscalones", escalones},
           Row{"VentiladorEstimadoPorCurva", curva},
       }) {
    SCOPED_TRACE(row.cls);
    orm::Model* r = modelClass(row.cls).construct({orm::arg(Instalacion::nombre, "Equipo")});
    std::set<std::string> missing;
    for (const auto& [name, entry] : r->getDiccErrores()) {
      EXPECT_THAT(entry.error, ElementsAre(kObligatorio)) << name;
      missing.insert(name);
    }
    EXPECT_EQ(missing, row.missing);
  }
}

// One field value against the field's own checks.
class TerciarioCheck : public ModelTest, public ::testing::WithParamInterface<CampoRow> {};

TEST_P(TerciarioCheck, GivesTheMessages) {
  const CampoRow& row = GetParam();
  orm::Model* r = modelClass(row.cls).construct({orm::arg(*row.campo, row.value)});
  EXPECT_THAT(r->getErroresDelDescriptor(row.campo->name()), ElementsAreArray(row.expected));
}

using EEGT = EquipoElectricoGranTerciario;
using Estimado = EquipoElectricoGranTerciario;

INSTANTIATE_TEST_SUITE_P(
    Choices, TerciarioCheck,
    ::testing::Values(
        // each estimated class admits its one type only; the known class takes the kind's list
        CampoRow{"VentiladorEstimado", &EEGT::tipo, "Ventilador de varias velocidades", {kNoValido}},
        CampoRow{"VentiladorEstimado", &EEGT::tipo, "Ventilador de caudal constante", {}},
        CampoRow{"VentiladorEstimadoPorEscalones", &EEGT::tipo, "Ventilador de varias velocidades", {}},
        CampoRow{"VentiladorEstimadoPorCurva", &EEGT::tipo, "Ventilador de varias velocidades", {}},
        CampoRow{"VentiladorConocido", &EEGT::tipo, "Ventilador de varias velocidades", {}},
        CampoRow{"TorreRefrigeracionEstimada", &EEGT::tipo, "Torre de refrigeración: velocidad variable", {kNoValido}},
        CampoRow{"BombaConocida", &EEGT::tipo, Value(), {kObligatorio}},
        // texts compare exactly
        CampoRow{"BombaConocida", &EEGT::servicio, "Refrigeración", {}},
        CampoRow{"BombaConocida", &EEGT::servicio, "Refrigeracion", {kNoValido}},
        CampoRow{"VentiladorEstimado", &EEGT::servicio, Value(), {kObligatorio}},
        // a tower's service must stay empty
        CampoRow{"TorreRefrigeracionConocida", &EEGT::servicio, Value(), {}},
        CampoRow{"TorreRefrigeracionEstimadaPorCurva", &EEGT::servicio, "Refrigeración", {kNoValido}},
        // without a kind there is nothing to choose
        CampoRow{"EquipoElectricoGranTerciarioConocido", &EEGT::tipo, "Bomba de caudal constante", {kNoValido}},
        CampoRow{"EquipoElectricoGranTerciarioConocido", &EEGT::servicio, Value(), {kObligatorio}},
        CampoRow{"IluminacionConocida", &Iluminacion::actividad, "Otros", {}},
        CampoRow{"IluminacionConocida", &Iluminacion::actividad, "Oficinas", {kNoValido}},
        CampoRow{"IluminacionEstimada", &Iluminacion::tipoLampara, "Inducción", {}},
        CampoRow{"IluminacionEstimada", &Iluminacion::tipoLampara, "Led", {kNoValido}},
        CampoRow{"ContribucionEnergetica", &ContribucionEnergetica::combustible, "BiomasaDens", {}},
        CampoRow{"ContribucionEnergetica", &ContribucionEnergetica::combustible, Value(), {}},
        // the fuel is checked only when energy is consumed, and a new contribution consumes none
        CampoRow{"ContribucionEnergetica", &ContribucionEnergetica::combustible, "Hidrógeno", {}}));

INSTANTIATE_TEST_SUITE_P(
    Bounds, TerciarioCheck,
    ::testing::Values(
        // hours within a year
        CampoRow{"VentiladorEstimado", &Estimado::numeroHorasHayDemanda, 8760.0, {}},
        CampoRow{"VentiladorEstimado",
                 &Estimado::numeroHorasHayDemanda,
                 8760.5,
                 {"El valor debe ser inferior o igual a 8760.0"}},
        // the season and its fraction are checked only for equipment that runs without demand, which
        // a new record does not
        CampoRow{"BombaEstimadaPorCurva", &Estimado::numeroHorasTemporada, -1.0, {}},
        CampoRow{"BombaEstimada", &Estimado::fraccionPotenciaNoHayDemanda, 1.5, {}},
        CampoRow{"TorreRefrigeracionEstimadaPorEscalones",
                 &EquipoElectricoGranTerciario::fraccionPotenciaEscalon10Porc,
                 -0.1,
                 {"El valor debe ser superior o igual a 0.0"}},
        CampoRow{"TorreRefrigeracionEstimadaPorEscalones",
                 &EquipoElectricoGranTerciario::fraccionPotenciaEscalon10Porc,
                 1.0,
                 {}},
        CampoRow{"VentiladorEstimadoPorCurva", &EquipoElectricoGranTerciario::c2, -1500.0, {}},
        CampoRow{"BombaConocida",
                 &EquipoElectricoGranTerciario::consumo,
                 -0.5,
                 {"El valor debe ser superior o igual a 0.0"}},
        CampoRow{
            "IluminacionConocida", &Iluminacion::potenciaInstalada, -1.0, {"El valor debe ser superior o igual a 0.0"}},
        CampoRow{"AirePrimario", &AirePrimario::caudal, -10.0, {"El valor debe ser superior o igual a 0.0"}},
        // a unit without flow has no row to write
        CampoRow{"AirePrimario", &AirePrimario::caudal, Value(), {kObligatorio}},
        CampoRow{"ContribucionEnergetica",
                 &ContribucionEnergetica::porcACS,
                 -5.0,
                 {"El valor debe ser superior o igual a 0.0"}},
        // no upper bound on a share
        CampoRow{"ContribucionEnergetica", &ContribucionEnergetica::porcRef, 150.0, {}},
        CampoRow{"ContribucionEnergetica", &ContribucionEnergetica::energiaConsumida, Value(), {}}));

// A fan in the step mode with every field filled is correct: nothing it inherits asks for more.
TEST_F(TerciarioTest, ACompleteStepFanIsCorrect) {
  Kwargs kw = {orm::arg(Instalacion::nombre, "Impulsión planta 1"),
               orm::arg(EquipoElectricoGranTerciario::tipo, "Ventilador de varias velocidades"),
               orm::arg(EquipoElectricoGranTerciario::servicio, "Calefacción"), orm::arg(Estimado::potencia, 4.0),
               orm::arg(Estimado::numeroHorasHayDemanda, 2000.0)};
  const auto& escalones = EquipoElectricoGranTerciario::fraccionesPotenciaEscalon;
  for (std::size_t k = 0; k < escalones.size(); ++k)
    kw.push_back(orm::arg(*escalones[k], static_cast<double>(k + 1) / 10.0));
  auto* r = orm::make<VentiladorEstimadoPorEscalones>(kw);
  EXPECT_THAT(r->getListaErrores(), IsEmpty());
  EXPECT_EQ(r->get(Estimado::funcionaCuandoNoHayDemanda), false);
}

// --- Lighting power ---

// Without daylight regulation the real power is the installed power.
TEST_F(TerciarioTest, RealLightingPowerWithoutRegulation) {
  using L = Iluminacion;
  struct Row {
    const char* caso;
    const orm::ClassInfo& cls;
    Kwargs kw;
    double real;
  };
  const auto& instalada = Iluminacion::potenciaInstalada;
  for (const Row& row : {
           Row{"known",
               orm::info<IluminacionConocida>(),
               {orm::arg(instalada, 1000.0), orm::arg(L::superficie, 100.0)},
               1000.0},
           // a regulated part without regulation is lit at full power
           Row{"known, part marked regulated",
               orm::info<IluminacionConocida>(),
               {orm::arg(instalada, 1000.0), orm::arg(L::superficie, 100.0),
                orm::arg(L::superficieConControlIluminacion, 40.0)},
               1000.0},
       }) {
    SCOPED_TRACE(row.caso);
    orm::Model* r = row.cls.construct(row.kw);
    EXPECT_DOUBLE_EQ(r->get(L::potenciaReal), row.real);
  }
  auto* conocida = orm::make<IluminacionConocida>({orm::arg(instalada, 750.0)});
  EXPECT_EQ(conocida->get(Iluminacion::potencia), 750.0);
}

TEST_F(TerciarioTest, LightingPowerErrors) {
  auto* sinSuperficie = orm::make<IluminacionConocida>({orm::arg(Iluminacion::potenciaInstalada, 500.0)});
  expectError<core::UserDataError>([&] { sinSuperficie->get(Iluminacion::potenciaReal); },
                                   "Falta el dato «Superficie iluminada [m²]»");
  auto* sinPotencia = orm::make<IluminacionConocida>();
  expectError<core::UserDataError>([&] { sinPotencia->get(Iluminacion::potencia); },
                                   "Falta el dato «Potencia instalada [W]»");
}

}  // namespace
}  // namespace modeltest
