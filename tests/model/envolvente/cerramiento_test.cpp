// The layered construction and the opaque-element base: declarations, construction, links, checks.
#include "model/envolvente/cerramiento.hpp"

#include <gmock/gmock.h>

#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::Cerramiento;
using model::CerramientoConocido;
using model::CerramientoDefecto;
using model::CerramientoEstimado;
using model::SistemaConstructivo;
using C = model::Cerramiento;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the element family three ways: member declarations against expected rows, records built
// and read back through their handles, and sweeps over the registered classes that compare each
// class's entries with what it declares. Most expected values are exact texts, so a changed label
// or message fails here. Tests rely on starting from empty registries, since several expect the
// first record to get id 1 or list every record in a registry. The sweeps pick up new element
// classes from the models module by themselves, while the table of concrete classes has to be
// extended by hand.
const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";

class CerramientoMembers : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

// The comparison itself is done by expectMember from the shared fixture; this suite only supplies
// the rows. A change to a declaration therefore needs its row changed here, not the test body.
TEST_P(CerramientoMembers, AreDeclaredAsTheSchemaGivesThem) { expectMember(GetParam()); }

// Each row gives class, member, field kind, default, label and the options to compare; an empty
// Value() stands for no default or no label. The two kinds of lower limit differ: min 0.0 lets
// zero through, while minNoPuedeSerIgual 0.0 refuses it. The closing lambda names a case from
// class and member, for example Cerramiento_tipo, and GoogleTest needs those names unique, so a
// second row for the same member of the same class would clash.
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

// Records of the base class and of the mode classes share one id sequence and one registry. A
// query through one mode class is not a filter by mode: it returns elements of the other modes as
// well.
TEST_F(CerramientoRegistry, EveryModeSharesTheElementRegistry) {
  orm::Model* a = orm::make<Cerramiento>();
  orm::Model* b = orm::make<CerramientoConocido>();
  orm::Model* c = orm::make<CerramientoDefecto>();
  orm::Model* d = orm::make<CerramientoEstimado>();
  SistemaConstructivo* s = orm::make<SistemaConstructivo>();

  // The ids follow creation order across the four classes, so the order of the make calls above is
  // part of the test.
  EXPECT_EQ(std::vector<std::int64_t>({a->id(), b->id(), c->id(), d->id()}), std::vector<std::int64_t>({1, 2, 3, 4}));
  EXPECT_THAT(orm::objects<CerramientoEstimado>().all()->snapshot(), ElementsAre(a, b, c, d));
  // The construction is the fifth record made, yet it gets id 1 because its class counts apart
  // from the elements.
  EXPECT_EQ(s->id(), 1);
  EXPECT_THAT(orm::objects<SistemaConstructivo>().all()->snapshot(), ElementsAre(s));
}

// The element's own construction: four optional values, nothing else.
using CerramientoConstruction = ModelTest;

TEST_F(CerramientoConstruction, WithNothingGivesAnEmptyHostRowAndNoLayers) {
  // The base class and the three mode classes go through the same checks, since none of them adds
  // values of its own to what the element construction leaves. The trace names the class, as the
  // loop would otherwise hide which one failed.
  for (const orm::ClassInfo* cls : {&Cerramiento::classInfo(), &CerramientoDefecto::classInfo(),
                                    &CerramientoEstimado::classInfo(), &CerramientoConocido::classInfo()}) {
    SCOPED_TRACE(cls->name());
    orm::Model* r = cls->construct();
    // The source row starts as an empty list rather than null, so a reader can walk it without
    // testing for null first.
    EXPECT_EQ(r->value(C::datosOriginalTarvo), Value::makeList());
    EXPECT_EQ(r->get(C::definidoPorCapas), false);
    EXPECT_EQ(r->parent(C::proyecto), nullptr);
    // null values are not written, so the fields keep reading their defaults
    EXPECT_FALSE(r->hasOwnAttr("_superficie"));
    // The stored value of a field sits under its name with a leading underscore. Its absence shows
    // that nothing was written, which reading through the handle could not tell apart from a
    // stored default.
    EXPECT_FALSE(r->hasOwnAttr("_nombre"));
  }
}

TEST_F(CerramientoConstruction, StoresTheGivenValues) {
  // The row holds the area as the text "25,5" while the area argument is the number 25.5. Both
  // come back unchanged: construction neither parses the row nor rewrites it from the other
  // arguments.
  Value fila = Value::makeList({"Fachada N", "FachadaExterior", "25,5"});
  orm::Model* r = orm::make<CerramientoDefecto>(
      {orm::arg(C::nombre, "Fachada N"), orm::arg(C::superficie, 25.5), orm::arg(C::datosOriginalTarvo, fila)});
  EXPECT_EQ(r->get(C::nombre), "Fachada N");
  EXPECT_EQ(r->get(C::superficie), 25.5);
  EXPECT_EQ(r->value(C::datosOriginalTarvo), fila);
  // the mode bases write no mode of their own
  EXPECT_EQ(r->get(C::modoDefinicionU), std::nullopt);
  EXPECT_EQ(r->get(C::tipo), std::nullopt);
  // an area of 0.0 is a value, and is written
  EXPECT_EQ(orm::make<CerramientoDefecto>({orm::arg(C::superficie, 0.0)})->get(C::superficie), 0.0);
}

// Reading definidoPorCapas gives false in either mode, but the storage differs: a declared field
// in the known class, kept under the underscore name, and a plain attribute under the bare name in
// the estimated one. Code that looks at the storage directly, rather than through the handle, has
// to allow for both.
TEST_F(CerramientoConstruction, KeepsLayersAsAFieldOnlyInTheKnownMode) {
  orm::Model* conocido = orm::make<CerramientoConocido>();
  orm::Model* estimado = orm::make<CerramientoEstimado>();
  EXPECT_TRUE(conocido->hasOwnAttr("_definidoPorCapas"));
  EXPECT_FALSE(conocido->hasPlain(C::definidoPorCapas.name()));
  EXPECT_TRUE(estimado->hasPlain(C::definidoPorCapas.name()));
}

TEST_F(CerramientoConstruction, RejectsAnyOtherValueAndRegistersNothing) {
  // a concrete element's fixed values are set by its own construction, never passed in
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{&C::tipo, &C::modoDefinicionU, &C::zona,
                                                                        &model::Cerramiento::uConocida}) {
    // Four rejections run in one loop, so the trace names the value being refused.
    SCOPED_TRACE(h->name());
    EXPECT_TRUE(fallaCon(
        [&] {
          // The name is an accepted argument and comes first, so the error must be due to the
          // second one. That one is passed as null and is still refused: being named is enough,
          // whatever value it carries.
          orm::make<CerramientoConocido>({orm::arg(C::nombre, "Cubierta"), orm::arg(*h, Value())});
        },
        core::ErrorKind::Internal,
        "CerramientoConocido construction takes no named value '" + std::string(h->name()) + "'"));
    // Checked after each failure, so a rejected construction must not leave a half-built element
    // that queries would later find.
    EXPECT_THAT(orm::objects<Cerramiento>().all()->snapshot(), IsEmpty());
  }
  // After four failed constructions the next element still gets id 1, so a rejected call uses up
  // no id either.
  EXPECT_EQ(orm::make<Cerramiento>()->id(), 1);
}

// Passing the project as an argument must fill both sides of the link: the child's parent and the
// project's list of children. Elements and layered constructions go to separate lists of the same
// project.
TEST_F(CerramientoConstruction, LinksTheGivenProject) {
  auto* proyecto = orm::make<model::Proyecto>();

  orm::Model* a = orm::make<CerramientoDefecto>({orm::arg(C::proyecto, proyecto)});
  orm::Model* b = orm::make<CerramientoConocido>({orm::arg(C::proyecto, proyecto)});
  SistemaConstructivo* s = orm::make<SistemaConstructivo>({orm::arg(SistemaConstructivo::proyecto, proyecto)});
  EXPECT_EQ(a->parent(C::proyecto), proyecto);
  // The list holds elements of different mode classes together, in the order they were linked. The
  // casts are needed because a and b are kept as plain model pointers, while the relation gives
  // elements.
  EXPECT_THAT(proyecto->related(model::Proyecto::cerramientos),
              ElementsAre(orm::as<model::Cerramiento>(a), orm::as<model::Cerramiento>(b)));
  EXPECT_THAT(proyecto->related(model::Proyecto::sistemasConstructivos), ElementsAre(s));
}

using CerramientoLinks = ModelTest;

// Here the links are set after construction, through handles of the family, and each parent's list
// must follow without further calls. The second element shares only the zone, which shows that the
// links do not depend on one another.
TEST_F(CerramientoLinks, AnElementIsListedByEachOfItsParents) {
  auto* zona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Vivienda")});
  auto* patron = orm::make<model::PatronSombra>({orm::arg(model::PatronSombra::nombre, "Arbolado")});
  SistemaConstructivo* sistema = orm::make<SistemaConstructivo>();
  auto* muro = orm::make<CerramientoConocido>();
  muro->set(C::zona, zona);
  muro->set(C::patronSombra, patron);
  muro->set(model::Cerramiento::sistemaConstructivo, sistema);
  auto* suelo = orm::make<CerramientoDefecto>();
  suelo->set(C::zona, zona);

  // Both elements appear in the order their zone was set, so this also fixes the order of the
  // list.
  EXPECT_THAT(zona->related(model::Zona::cerramientos), ElementsAre(muro, suelo));
  EXPECT_THAT(patron->related(model::PatronSombra::cerramientos), ElementsAre(muro));
  EXPECT_THAT(sistema->related(SistemaConstructivo::cerramientos), ElementsAre(muro));
  EXPECT_EQ(muro->parent(model::Cerramiento::sistemaConstructivo), sistema);
}

// The net area: the gross area less the openings set in the element.
TEST_F(CerramientoLinks, NetAreaTakesOffTheOpeningsOfTheElement) {
  auto* muro = orm::make<CerramientoEstimado>({orm::arg(C::superficie, 20.0)});
  // The const reference makes the test call the method as read-only code would; computing the net
  // area must not need a writable element.
  const model::Cerramiento& elemento = *muro;
  // No opening was ever linked: the gross area.
  EXPECT_EQ(elemento.superficieNetaM2(), 20.0);
  auto* ventana = orm::make<model::HuecoConocido>({orm::arg(model::Hueco::superficie, 2.0)});
  auto* puerta = orm::make<model::PuertaEstimada>({orm::arg(model::Hueco::superficie, 1.5)});
  ventana->set(model::Hueco::cerramiento, muro);
  puerta->set(model::Hueco::cerramiento, muro);
  // 20.0 gross less 2.0 for the window and 1.5 for the door leaves 16.5. A door counts as an
  // opening just as a window does.
  EXPECT_DOUBLE_EQ(elemento.superficieNetaM2(), 16.5);
  // The computed attribute reads the same, for every element class.
  EXPECT_DOUBLE_EQ(muro->get(C::superficieNeta), 16.5);
  // Another element's openings are not this one's.
  auto* otro = orm::make<model::FachadaExteriorDefecto>({orm::arg(C::superficie, 8.0)});
  // This opening gets its element as a construction argument instead of by set, and must count in
  // the same way: 8.0 less 3.0 gives 5.0, while the first element stays at 16.5.
  orm::make<model::HuecoConocido>(
      {orm::arg(model::Hueco::superficie, 3.0), orm::arg(model::Hueco::cerramiento, otro)});
  EXPECT_DOUBLE_EQ(orm::as<model::Cerramiento>(otro)->superficieNetaM2(), 5.0);
  EXPECT_DOUBLE_EQ(elemento.superficieNetaM2(), 16.5);
}

// A missing area is a user data error and is not taken as zero, which would give a plausible but
// wrong result. The message quotes the label of the missing field, and the labels differ between
// element and opening, so the two failures can be told apart.
TEST_F(CerramientoLinks, NetAreaNeedsEveryArea) {
  auto* muro = orm::make<CerramientoDefecto>();
  EXPECT_TRUE(
      fallaCon([&] { muro->superficieNetaM2(); }, core::ErrorKind::UserData, "Falta el dato «Superficie bruta [m²]»"));
  // With the gross area present the calculation gets past the first error and reaches the opening,
  // which has no area of its own. The second failure is read through the computed attribute, so
  // that route must pass the error on rather than return an empty value.
  muro->set(C::superficie, 10.0);
  orm::make<model::HuecoEstimado>({orm::arg(model::Hueco::cerramiento, muro)});
  EXPECT_TRUE(
      fallaCon([&] { muro->get(C::superficieNeta); }, core::ErrorKind::UserData, "Falta el dato «Superficie [m²]»"));
}

// The checks of one field of a new element holding the given value (hooks aside).
struct CheckCase {
  // The class goes by name and is looked up when the case runs, so the table can mix base and mode
  // classes in one column.
  const char* cls;
  const orm::Handle* field;
  Value value;
  // An empty list means that the value is accepted. Otherwise the whole list must match, so an
  // extra message fails the case too.
  orm::Messages expected;
};
// GoogleTest finds this overload by argument lookup and uses it to print the parameter. Without it
// a failing case would show as raw bytes instead of, say, the class, the field and the value it
// held.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.cls << "." << c.field->name() << " = " << core::toRepr(c.value);
}

class CerramientoChecks : public ModelTest, public ::testing::WithParamInterface<CheckCase> {};

// Setting and checking are separate steps: set takes a value that breaks the rules, such as a
// multiplier of -1.0, and only the later call reports it. Each case builds a new record, so no
// value is left over from another case.
TEST_P(CerramientoChecks, GiveTheExactMessages) {
  const CheckCase& c = GetParam();
  orm::Model* r = modelClass(c.cls).construct();
  r->set(*c.field, c.value);
  EXPECT_EQ(r->getListaErroresDeDescriptor(c.field->name()), c.expected);
}

constexpr const char* kCerramiento = "Cerramiento";
constexpr const char* kDefecto = "CerramientoDefecto";
constexpr const char* kEstimado = "CerramientoEstimado";
constexpr const char* kConocido = "CerramientoConocido";

INSTANTIATE_TEST_SUITE_P(
    Cerramiento, CerramientoChecks,
    ::testing::Values(
        CheckCase{kCerramiento, &C::tipo, "Partición Interior", {}},
        // accents and case count
        CheckCase{kCerramiento, &C::tipo, "Particion Interior", {kNoValido}},
        CheckCase{kCerramiento, &C::tipo, Value(), {kObligatorio}},
        CheckCase{kDefecto, &C::modoDefinicionU, "Por defecto", {}},
        CheckCase{kDefecto, &C::modoDefinicionU, "Conocida", {kNoValido}},
        CheckCase{kEstimado, &C::enContactoCon, "horizontal inferior", {}},
        CheckCase{kEstimado, &C::enContactoCon, "Aire", {kNoValido}},
        // the empty text is a choice like any other, never a missing value
        CheckCase{kEstimado, &C::enContactoCon, "", {kNoValido}},
        CheckCase{kEstimado, &model::Cerramiento::tipoAislamiento, "Otro", {}},
        CheckCase{kEstimado, &model::Cerramiento::tipoAislamiento, "Desconocido", {kNoValido}},
        CheckCase{kEstimado, &model::Cerramiento::tipoAislamiento, Value(), {}},
        // inclusive lower limits: zero is a valid area, length, height and multiplier
        CheckCase{kCerramiento, &C::multiplicador, 0.0, {}},
        CheckCase{kCerramiento, &C::multiplicador, -1.0, {"El valor debe ser superior o igual a 0.0"}},
        CheckCase{kCerramiento, &C::superficie, 0.0, {}}, CheckCase{kCerramiento, &C::longitud, 0.0, {}},
        CheckCase{kCerramiento, &C::altura, -0.5, {"El valor debe ser superior o igual a 0.0"}},
        CheckCase{kCerramiento, &C::altura, Value(), {}}, CheckCase{kConocido, &model::Cerramiento::uConocida, 6.0, {}},
        CheckCase{kConocido, &model::Cerramiento::uConocida, 6.01, {"El valor debe ser inferior o igual a 6.0"}},
        CheckCase{kConocido, &model::Cerramiento::masaM2Conocida, 10000.0, {}},
        CheckCase{
            kConocido, &model::Cerramiento::masaM2Conocida, 10000.5, {"El valor debe ser inferior o igual a 10000.0"}},
        CheckCase{kConocido, &C::definidoPorCapas, Value(), {kObligatorio}},
        CheckCase{kEstimado, &model::Cerramiento::tieneAislamiento, 1, {"El campo tiene que ser de tipo boolean"}}));

using CerramientoDefaults = ModelTest;

TEST_F(CerramientoDefaults, OnlyTheTransmittanceCheckStartsMarked) {
  auto* r = orm::make<CerramientoEstimado>();
  EXPECT_EQ(r->get(C::CTE2020_HE1_modificado), true);
  // This result and the two like it start empty rather than false, so callers must handle a third
  // state besides passed and failed.
  EXPECT_EQ(r->get(C::CTE2020_cumpleHE1_ULimite), std::nullopt);
  EXPECT_EQ(r->get(C::CTE2020_HE1_ULimite), std::nullopt);
  EXPECT_EQ(r->get(C::CTE2020_cumpleHS1_condensacionesIntersticiales), std::nullopt);
  EXPECT_EQ(r->get(C::multiplicador), 1.0);
  EXPECT_EQ(r->get(model::Cerramiento::tieneAislamiento), false);
  EXPECT_EQ(r->get(model::Cerramiento::definidoPorTipoAislamiento), true);
}

// Layered constructions.
using SistemaConstructivoTest = ModelTest;

// Materials given as arguments are accepted without an error but dropped, while a thickness given
// in the same call is kept. Code that builds a layered construction has to set its materials
// afterwards, as the duplication test below does.
TEST_F(SistemaConstructivoTest, StartsWithNoLayerWhateverItWasGiven) {
  model::Material* ladrillo = orm::make<model::Material>({orm::arg(model::Material::nombre, "Ladrillo")});
  SistemaConstructivo* s = orm::make<SistemaConstructivo>({orm::arg(SistemaConstructivo::material1, ladrillo),
                                                           orm::arg(SistemaConstructivo::material14, ladrillo),
                                                           orm::arg(SistemaConstructivo::espesorMaterial1, 0.115)});
  for (const auto* material : SistemaConstructivo::materialesCapa) {
    SCOPED_TRACE(material->name());
    // The slot must exist and hold null; a missing attribute would be a different state. The
    // assertion stops the test here because reading the value below makes sense only when the slot
    // is there.
    ASSERT_TRUE(s->holds(*material));
    EXPECT_EQ(s->value(*material), Value());
  }
  // The layer slots stop at 14, so code that numbers layers must not go past that.
  EXPECT_FALSE(s->hasPlain("material15"));
  EXPECT_EQ(s->get(SistemaConstructivo::espesorMaterial1), 0.115);
  // No name was passed, so this reads the declared default, spelled exactly as the schema row
  // above gives it.
  EXPECT_EQ(s->get(SistemaConstructivo::nombre), "Sistema Construtivo");
}

// Materials and thicknesses are checked through different calls, getErroresDelAtributo for the
// first and getListaErroresDeDescriptor for the second, so a full check of a layer needs both.
// Only layer 1 is required; layer 2 stands for the optional ones.
TEST_F(SistemaConstructivoTest, RequiresTheFirstLayerThroughItsMaterialAndThickness) {
  SistemaConstructivo* s = orm::make<SistemaConstructivo>();
  EXPECT_THAT(s->getErroresDelAtributo(SistemaConstructivo::material1.name()), ElementsAre(kObligatorio));
  EXPECT_THAT(s->getErroresDelAtributo(SistemaConstructivo::material2.name()), IsEmpty());
  EXPECT_THAT(s->getListaErroresDeDescriptor(SistemaConstructivo::espesorMaterial1.name()), ElementsAre(kObligatorio));
  EXPECT_THAT(s->getListaErroresDeDescriptor(SistemaConstructivo::espesorMaterial2.name()), IsEmpty());

  // A material built with no data at all is enough to clear the error: the check asks only whether
  // the slot is filled, not whether the material is complete.
  s->set(SistemaConstructivo::material1, orm::make<model::Material>());
  s->set(SistemaConstructivo::espesorMaterial1, 0.0);
  // Layer 7 may be left empty, but once it has a thickness the exclusive limit applies to it as it
  // does to layer 1, so 0.0 cannot be used to mean no layer.
  s->set(SistemaConstructivo::espesorMaterial7, 0.0);
  EXPECT_THAT(s->getErroresDelAtributo(SistemaConstructivo::material1.name()), IsEmpty());
  EXPECT_THAT(s->getListaErroresDeDescriptor(SistemaConstructivo::espesorMaterial1.name()),
              ElementsAre("El valor debe ser superior a 0.0"));
  EXPECT_THAT(s->getListaErroresDeDescriptor(SistemaConstructivo::espesorMaterial7.name()),
              ElementsAre("El valor debe ser superior a 0.0"));
}

TEST_F(SistemaConstructivoTest, DuplicatesAloneWithoutTheElementsThatUseIt) {
  model::Material* ladrillo = orm::make<model::Material>({orm::arg(model::Material::nombre, "Ladrillo")});
  SistemaConstructivo* s = orm::make<SistemaConstructivo>({orm::arg(SistemaConstructivo::nombre, "Fachada ladrillo"),
                                                           orm::arg(SistemaConstructivo::espesorMaterial1, 0.115)});
  // The material is set after construction because one passed as an argument would be cleared,
  // leaving nothing for the copy to share.
  s->set(SistemaConstructivo::material1, ladrillo);
  auto* muro = orm::make<CerramientoConocido>();
  muro->set(model::Cerramiento::sistemaConstructivo, s);

  orm::Model* copia = s->duplicar();

  EXPECT_NE(copia, s);
  EXPECT_EQ(copia->get(SistemaConstructivo::nombre), "Fachada ladrillo");
  EXPECT_EQ(copia->get(SistemaConstructivo::espesorMaterial1), 0.115);
  // the layer material is shared, not copied
  EXPECT_EQ(copia->value(SistemaConstructivo::material1).recordAs<orm::Model>(), ladrillo);
  EXPECT_THAT(orm::objects<model::Material>().all()->snapshot(), ElementsAre(ladrillo));
  // The copy starts unused: the element that pointed to the original is neither duplicated nor
  // moved over, as the next two checks confirm. Changing the copy therefore leaves existing
  // elements as they are.
  EXPECT_THAT(copia->related(SistemaConstructivo::cerramientos), IsEmpty());
  EXPECT_THAT(orm::objects<Cerramiento>().all()->snapshot(), ElementsAre(muro));
  EXPECT_EQ(muro->parent(model::Cerramiento::sistemaConstructivo), s);
}

// What each element class's entry gives, read through the family: what construction fixes (by the
// entries from the back of the lookup order to the front), the known twin, the word a described
// construction names the mode with and the gbXML type only the default facade reports. A fault in
// one class's row, or an entry found in the wrong place of the lookup order, shows here.
struct FilaClase {
  // A function pointer lets one plain array list classes of different types; the test calls it to
  // get the class information.
  const orm::ClassInfo& (*clase)();
  const char* tipo;
  const char* contacto;
  const char* modo;
  Value orientacion;        // what construction leaves; null for a facade, which is given one
  const char* gemelo;       // nullptr: not replaced by a known twin
  const char* descripcion;  // the estimated classes of feminine name are "Known", as documents say
};

// Wraps the class lookup so that its address has exactly the type the clase column needs, one
// function per element class.
template <class T>
const orm::ClassInfo& de() {
  return orm::info<T>();
}

using CerramientoEntradas = ModelTest;

// The mode text alone does not tell a known element from an estimated one: SueloTerrenoConocido is
// built with "Estimadas" yet described as "Known" and has no twin. The description does not settle
// it either, since most estimated classes also say "Known". Code that needs the difference should
// ask for the twin or the class.
TEST_F(CerramientoEntradas, EachClassRowGivesItsConstructionTwinAndWords) {
  const char* F = "Fachada";
  const char* Cu = "Cubierta";
  const char* S = "Suelo";
  const char* P = "Partición Interior";
  const Value nada;
  // The empty text and null are different expectations. Null is what the exterior facades leave,
  // while ground facades, the party wall and the partitions hold the empty text. Roofs and floors
  // get "Techo" and "Suelo".
  const Value techo("Techo"), suelo("Suelo"), vacio("");
  const FilaClase filas[] = {
      {&de<model::FachadaExteriorDefecto>, F, "aire", "Por defecto", nada, "FachadaExteriorConocida", "Default"},
      {&de<model::FachadaExteriorEstimada>, F, "aire", "Estimadas", nada, "FachadaExteriorConocida", "Known"},
      {&de<model::FachadaExteriorConocida>, F, "aire", "Conocidas", nada, nullptr, "Known"},
      {&de<model::FachadaTerrenoDefecto>, F, "terreno", "Por defecto", vacio, "FachadaTerrenoConocida", "Default"},
      {&de<model::FachadaTerrenoConocida>, F, "terreno", "Conocidas", vacio, nullptr, "Known"},
      {&de<model::FachadaTerrenoEstimada>, F, "terreno", "Estimadas", vacio, "FachadaTerrenoConocida", "Known"},
      {&de<model::CubiertaExteriorDefecto>, Cu, "aire", "Por defecto", techo, "CubiertaExteriorConocida", "Default"},
      {&de<model::CubiertaExteriorEstimada>, Cu, "aire", "Estimadas", techo, "CubiertaExteriorConocida", "Known"},
      {&de<model::CubiertaExteriorConocida>, Cu, "aire", "Conocidas", techo, nullptr, "Known"},
      {&de<model::CubiertaTerrenoDefecto>, Cu, "terreno", "Por defecto", techo, "CubiertaTerrenoConocida", "Default"},
      {&de<model::CubiertaTerrenoConocida>, Cu, "terreno", "Conocidas", techo, nullptr, "Known"},
      {&de<model::CubiertaTerrenoEstimada>, Cu, "terreno", "Estimadas", techo, "CubiertaTerrenoConocida", "Known"},
      {&de<model::SueloExteriorDefecto>, S, "aire", "Por defecto", suelo, "SueloExteriorConocida", "Default"},
      {&de<model::SueloExteriorConocida>, S, "aire", "Conocidas", suelo, nullptr, "Known"},
      {&de<model::SueloExteriorEstimada>, S, "aire", "Estimadas", suelo, "SueloExteriorConocida", "Known"},
      // The known ground floor is handed to the host as an estimated slab.
      {&de<model::SueloTerrenoConocido>, S, "terreno", "Estimadas", suelo, nullptr, "Known"},
      {&de<model::SueloTerrenoDefecto>, S, "terreno", "Por defecto", suelo, "SueloTerrenoConocido", "Default"},
      {&de<model::SueloTerrenoEstimado>, S, "terreno", "Estimadas", suelo, "SueloTerrenoConocido", "Estimated"},
      {&de<model::Medianera>, F, "edificio", "Conocidas", vacio, nullptr, "Known"},
      {&de<model::ParticionInteriorVerticalConocida>, P, "vertical", "Conocidas", vacio, nullptr, "Known"},
      {&de<model::ParticionInteriorVerticalDefecto>, P, "vertical", "Por defecto", vacio,
       "ParticionInteriorVerticalConocida", "Default"},
      {&de<model::ParticionInteriorVerticalEstimada>, P, "vertical", "Estimadas", vacio,
       "ParticionInteriorVerticalConocida", "Known"},
      {&de<model::ParticionHorizontalSuperiorConocida>, P, "horizontal superior", "Conocidas", vacio, nullptr, "Known"},
      {&de<model::ParticionHorizontalSuperiorDefecto>, P, "horizontal superior", "Por defecto", vacio,
       "ParticionHorizontalSuperiorConocida", "Default"},
      {&de<model::ParticionHorizontalSuperiorEstimada>, P, "horizontal superior", "Estimadas", vacio,
       "ParticionHorizontalSuperiorConocida", "Known"},
      {&de<model::ParticionHorizontalInferiorConocida>, P, "horizontal inferior", "Conocidas", vacio, nullptr, "Known"},
      {&de<model::ParticionHorizontalInferiorDefecto>, P, "horizontal inferior", "Por defecto", vacio,
       "ParticionHorizontalInferiorConocida", "Default"},
      {&de<model::ParticionHorizontalInferiorEstimada>, P, "horizontal inferior", "Estimadas", vacio,
       "ParticionHorizontalInferiorConocida", "Known"},
  };
  for (const FilaClase& f : filas) {
    const orm::ClassInfo& clase = f.clase();
    SCOPED_TRACE(clase.name());
    // The static cast holds because each class in the table derives from Cerramiento; a row for
    // any other class would break it without an error.
    auto* r = static_cast<Cerramiento*>(clase.construct());
    EXPECT_EQ(r->value(C::tipo), Value(f.tipo));
    EXPECT_EQ(r->value(C::enContactoCon), Value(f.contacto));
    EXPECT_EQ(r->value(C::modoDefinicionU), Value(f.modo));
    EXPECT_EQ(r->value(C::orientacion), f.orientacion);
    const orm::ClassInfo* gemelo = r->claseConocida();
    // A dash replaces a missing twin on both sides, so the comparison never reads a null pointer
    // and a failure prints names rather than addresses.
    EXPECT_EQ(gemelo ? gemelo->name() : std::string("-"), f.gemelo ? std::string(f.gemelo) : std::string("-"));
    EXPECT_EQ(r->descripcionModo(), f.descripcion);
    // The row's class is recognised by the address of its class information, which works because a
    // class has a single such object. Every other class must give an empty optional, not an empty
    // text.
    EXPECT_EQ(r->tipoSuperficie(), &clase == &orm::info<model::FachadaExteriorDefecto>()
                                       ? std::optional<std::string>("ExteriorWall")
                                       : std::nullopt);
    // The enums read what the texts say.
    EXPECT_EQ(orm::choiceText(*r->tipoElemento()), f.tipo);
    EXPECT_EQ(orm::choiceText(*r->contacto()), f.contacto);
    EXPECT_EQ(orm::choiceText(*r->modoU()), f.modo);
  }
}

// A class's own named value is taken out before the element's construction sees the rest; any
// other is the caller's fault, named with the class.
TEST_F(CerramientoEntradas, ConstructionTakesTheClassesOwnNamedValueOnly) {
  auto* medianera = orm::make<model::Medianera>({orm::arg(C::masaDelMuro, 250.0), orm::arg(C::nombre, "M")});
  EXPECT_EQ(medianera->get(C::masaDelMuro), 250.0);
  // The wall's mass and the mass used in the thermal properties are separate figures: 250.0 is
  // stored as given, but the calculation reports 200.0. One cannot be read in place of the other.
  EXPECT_EQ(medianera->calculoPropiedadesTermicas().masaM2, 200.0);
  EXPECT_TRUE(fallaCon([] { orm::make<model::FachadaExteriorDefecto>({orm::arg(C::masaDelMuro, 250.0)}); },
                       core::ErrorKind::Internal,
                       "FachadaExteriorDefecto construction takes no named value 'masaDelMuro'"));
}


// Every element class's entries say whether it keeps a layered construction under the family's
// `sistemaConstructivo` exactly when its class has that member (the known modes' link, the plain
// attribute of the others); the exchange documents' writer reads it there, and a record holding a
// construction there gives it back.
using CerramientoEntradasTest = ModelTest;

TEST_F(CerramientoEntradasTest, TheEntriesSayWhichClassesKeepALayeredConstruction) {
  int conSistema = 0, sinSistema = 0;
  auto* sistema = orm::make<SistemaConstructivo>();
  for (const auto& cls : model::modelsModule().classes()) {
    // Classes that cannot be built and models outside the element family are passed over. The base
    // and mode classes stay in, since they can be constructed too.
    if (!cls->canConstruct() || !cls->isSubclassOf(orm::info<Cerramiento>())) continue;
    SCOPED_TRACE(cls->name());
    auto* r = dynamic_cast<Cerramiento*>(cls->construct({}));
    ASSERT_NE(r, nullptr);
    const bool declara = cls->declares(C::sistemaConstructivo);
    // A class whose entries say nothing counts as not keeping a construction, which is why the
    // missing answer is turned into false before comparing.
    EXPECT_EQ(r->primero(&model::ModoCerramiento::guardaSistemaConstructivo).value_or(false), declara);
    // Asked before anything is set, and of classes without the member as well: the reader must
    // answer null there, not fail.
    EXPECT_EQ(model::cerramientos::sistemaConstructivoDe(*r), nullptr);
    if (!declara) {
      ++sinSistema;
      continue;
    }
    ++conSistema;
    // The same call stores the construction whether the class has a link or a plain attribute, and
    // the reader below must find it in both. One construction is reused for every class, as
    // several elements may share it.
    r->set(C::sistemaConstructivo, Value(static_cast<orm::Model*>(sistema)));
    EXPECT_EQ(model::cerramientos::sistemaConstructivoDe(*r), sistema);
  }
  // the bare class, the party wall and the four known partitions have none
  EXPECT_EQ(sinSistema, 6);
  // Only a floor, so a new class that keeps a construction needs no change here, while one without
  // it must be added to the exact count above. The floor also fails the test if the sweep finds
  // too few classes to prove anything.
  EXPECT_GT(conSistema, 20);
}

// The entries say which classes hold the layered construction, the known U and the known mass as
// fields of their own, and which hold a U only as the reader's attribute, exactly as the schema
// declares them: the exchange documents read and write by the entries, and a class whose entry
// disagrees would have a U set on a record that cannot hold it, or its user's U written rounded.
TEST_F(CerramientoEntradasTest, TheEntriesSayWhichClassesHoldTheirKnownDataAsFields) {
  // True only for members stored as a field or a link. A plain attribute gives false although the
  // class declares it, and so does a name the class does not know, which is the distinction the
  // checks below depend on.
  const auto esCampo = [](const orm::ClassInfo& cls, const orm::Handle& h) {
    const orm::Resolved* r = cls.resolve(h.name());
    return r && (r->member->kind == orm::Member::Kind::Field || r->member->kind == orm::Member::Kind::Link);
  };
  int conUPropia = 0, conUAtributo = 0;
  for (const auto& cls : model::modelsModule().classes()) {
    if (!cls->canConstruct() || !cls->isSubclassOf(orm::info<Cerramiento>())) continue;
    SCOPED_TRACE(cls->name());
    auto* r = dynamic_cast<Cerramiento*>(cls->construct({}));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->primero(&model::ModoCerramiento::sistemaEnlazado), esCampo(*cls, C::sistemaConstructivo));
    const std::optional<model::UConocidaGuardada> u = r->primero(&model::ModoCerramiento::guardaUConocida);
    // There are three cases: no known U, a U kept as a plain attribute, and a U kept as a field.
    // An answer must be present exactly when the class declares the member in either form.
    EXPECT_EQ(u.has_value(), cls->declares(C::uConocida));
    // Comparing an empty optional with a value gives false, so classes without a U need no
    // separate test.
    const bool propia = u == model::UConocidaGuardada::ComoCampo;
    EXPECT_EQ(propia, esCampo(*cls, C::uConocida));
    // One answer speaks for both U and mass, so a class that declares one as a field without the
    // other would fail here and would need the entries to tell them apart.
    EXPECT_EQ(propia, esCampo(*cls, C::masaM2Conocida));
    if (propia)
      ++conUPropia;
    else if (u)
      ++conUAtributo;
  }
  // Both kinds must really occur; otherwise the comparisons above could pass with one branch never
  // reached.
  EXPECT_GT(conUPropia, 5);
  EXPECT_GT(conUAtributo, 5);
}

// The entries name, of the members an element's Quenta construction record gives, exactly those its
// class declares (as a field or as the reader's plain attribute): the reader takes a row of the
// record, and requires its child, by the entries.
TEST_F(CerramientoEntradasTest, TheEntriesNameTheRecordsMembersTheClassDeclares) {
  // The members are listed by hand, so one newly added to the record is not covered until its
  // handle is put here.
  const orm::Handle* const delRegistro[] = {&C::tipoFachada,
                                            &C::tipoCubierta,
                                            &C::composicionMuro,
                                            &C::tipoCamaraAire,
                                            &C::tipoForjado,
                                            &C::profundidad,
                                            &C::piezasDeEntrevigado,
                                            &C::espesorCapaProteccionTierra,
                                            &C::tieneAislamiento,
                                            &C::posicionAislamiento,
                                            &C::tipoAislamiento,
                                            &C::espesorAislamiento,
                                            &C::resistenciaAislamiento,
                                            &C::conductividadAislamiento,
                                            &C::tipoEspacioNoHabitable,
                                            &C::perimetro,
                                            &C::tipoInstalacionAislamiento,
                                            &C::modoDefinirResistencia,
                                            &C::definidoPorEspesorAislamiento,
                                            &C::resistenciaForjado};
  int clases = 0, nombrados = 0;
  for (const auto& cls : model::modelsModule().classes()) {
    if (!cls->canConstruct() || !cls->isSubclassOf(orm::info<Cerramiento>())) continue;
    SCOPED_TRACE(cls->name());
    ++clases;
    auto* r = dynamic_cast<Cerramiento*>(cls->construct({}));
    ASSERT_NE(r, nullptr);
    for (const orm::Handle* h : delRegistro) {
      // The comparison works both ways: a member named by the entries but not declared fails, and
      // so does a declared one the entries leave out. The trace gives only the class, so the
      // member's name is added to the message.
      EXPECT_EQ(r->registroDa(*h), cls->declares(*h)) << h->name();
      nombrados += r->registroDa(*h) ? 1 : 0;
    }
  }
  EXPECT_GT(clases, 25);
  // If the entries named nothing and the classes declared nothing, every comparison above would
  // still pass. The count of named members rules that out.
  EXPECT_GT(nombrados, 50);
  // The elements that travel in their record alone: the record holds their surface's data too.
  const orm::Handle* const soloRegistro[] = {&C::nombre,         &C::longitud,    &C::altura,
                                             &C::multiplicador,  &C::superficie,  &C::uConocida,
                                             &C::masaM2Conocida, &C::masaDelMuro, &C::perimetro};
  // Only these two classes are held to the longer list. Name, lengths, area, known U and masses
  // are compared for them alone, and each may still lack some: a member its class does not declare
  // must not be named.
  for (const orm::ClassInfo* cls : {&orm::info<model::SueloTerrenoConocido>(), &orm::info<model::Medianera>()}) {
    SCOPED_TRACE(cls->name());
    auto* r = dynamic_cast<Cerramiento*>(cls->construct({}));
    ASSERT_NE(r, nullptr);
    for (const orm::Handle* h : soloRegistro) EXPECT_EQ(r->registroDa(*h), cls->declares(*h)) << h->name();
  }
}

}  // namespace
}  // namespace modeltest
