// Zones, subzones, shading patterns and polygons: declarations, registries, related lists, limits.
#include "model/proyecto/zonas.hpp"

#include <gmock/gmock.h>

#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::PatronSombra;
using model::PoligonoSombra;
using model::Subzona;
using model::Zona;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The test is a single assertion, so the table below carries all the detail: a new member is
// covered by adding a row, not a test body.
class ZonasMembers : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(ZonasMembers, AreDeclaredAsTheSchemaGivesThem) { expectMember(GetParam()); }

// Each case is named from class and member, for example Subzona_zonaRaiz. GoogleTest rejects
// duplicate names within a suite, so a class and member pair can appear in one row only.
INSTANTIATE_TEST_SUITE_P(
    Zonas, ZonasMembers,
    ::testing::Values(
        MemberRow{"Zona", "nombre", "CharField", Value(), "Nombre", {{"required", true}, {"unico", false}}},
        // floor area with no label and no lower bound of its own
        MemberRow{
            "Zona", "superficie", "FloatField", Value(), "Superficie (m²)", {{"required", true}, {"min", Value()}}},
        MemberRow{
            "Zona", "proyecto", "ForeignKey", Value(), Value(), {{"model", "Proyecto"}, {"related_name", "zonas"}}},
        // inherited from Zona: subzones join the project's list of zones
        MemberRow{
            "Subzona", "proyecto", "ForeignKey", Value(), Value(), {{"model", "Proyecto"}, {"related_name", "zonas"}}},
        MemberRow{
            "Subzona", "zonaRaiz", "ForeignKey", Value(), Value(), {{"model", "Zona"}, {"related_name", "subzonas"}}},
        MemberRow{"PatronSombra",
                  "proyecto",
                  "ForeignKey",
                  Value(),
                  Value(),
                  {{"model", "Proyecto"}, {"related_name", "patronesSombra"}}},
        MemberRow{"PatronSombra", "nombre", "CharField", Value(), "Nombre", {{"required", true}, {"unico", false}}},
        MemberRow{"PatronSombra", "datosOriginalTarvo", "ListField", Value(), Value(), {{"required", false}}},
        MemberRow{"PoligonoSombra",
                  "patronSombra",
                  "ForeignKey",
                  Value(),
                  Value(),
                  {{"model", "PatronSombra"}, {"related_name", "poligonosSombra"}}},
        MemberRow{"PoligonoSombra",
                  "acimut1",
                  "FloatField",
                  Value(),
                  "Acimut1",
                  {{"min", -180.0}, {"max", 180.0}, {"minNoPuedeSerIgual", Value()}, {"required", true}}},
        MemberRow{"PoligonoSombra",
                  "elevacion4",
                  "FloatField",
                  Value(),
                  "Elevacion4",
                  {{"min", 0.0}, {"max", 90.0}, {"maxNoPuedeSerIgual", Value()}, {"required", true}}}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.name; });

using ZonasRegistry = ModelTest;

// The subzone is created between the two zones on purpose. With one counter for the family the ids
// would be 1, 2 and 3; with a counter per class they are 1 for z1, 1 for s1 and 2 for z2.
TEST_F(ZonasRegistry, SubzonesAreNumberedApartFromZones) {
  Zona* z1 = orm::make<Zona>({orm::arg(Zona::nombre, "Planta baja")});
  Subzona* s1 = orm::make<Subzona>({orm::arg(Subzona::nombre, "Aseo")});
  Zona* z2 = orm::make<Zona>({orm::arg(Zona::nombre, "Planta primera")});

  EXPECT_EQ(z1->id(), 1);
  EXPECT_EQ(s1->id(), 1);
  EXPECT_EQ(z2->id(), 2);
  // Although a subzone is a kind of zone, asking for all zones does not return it. Code that needs
  // both kinds has to query both registries or go through a project's zonas list.
  EXPECT_THAT(orm::objects<Zona>().all()->snapshot(), ElementsAre(z1, z2));
  EXPECT_THAT(orm::objects<Subzona>().all()->snapshot(), ElementsAre(s1));
}

// The pattern and its first polygon both get id 1, so an id identifies a record only together with
// its class.
TEST_F(ZonasRegistry, PatternsAndPolygonsKeepRegistriesOfTheirOwn) {
  PatronSombra* p = orm::make<PatronSombra>({orm::arg(PatronSombra::nombre, "Edificio enfrente")});
  PoligonoSombra* a = orm::make<PoligonoSombra>({orm::arg(PoligonoSombra::patronSombra, p)});
  PoligonoSombra* b = orm::make<PoligonoSombra>({orm::arg(PoligonoSombra::patronSombra, p)});

  EXPECT_EQ(p->id(), 1);
  EXPECT_EQ(a->id(), 1);
  EXPECT_EQ(b->id(), 2);
  // Nothing is ever added to the pattern directly: passing it as patronSombra when the polygon is
  // made is what fills this list. ElementsAre also fixes the order, which is that of creation.
  EXPECT_THAT(p->related(PatronSombra::poligonosSombra), ElementsAre(a, b));
}

using ZonasLinks = ModelTest;

// The link is set from the child's side alone, then read from both ends: related() on the root and
// parent() on the subzone.
TEST_F(ZonasLinks, ARootZoneListsItsSubzones) {
  Zona* raiz = orm::make<Zona>({orm::arg(Zona::nombre, "Vivienda")});
  Subzona* cocina = orm::make<Subzona>({orm::arg(Subzona::nombre, "Cocina"), orm::arg(Subzona::zonaRaiz, raiz)});
  Subzona* salon = orm::make<Subzona>({orm::arg(Subzona::nombre, "Salón"), orm::arg(Subzona::zonaRaiz, raiz)});

  EXPECT_THAT(raiz->related(Zona::subzonas), ElementsAre(cocina, salon));
  EXPECT_EQ(cocina->parent(Subzona::zonaRaiz), raiz);
  // The list belongs to the record, not to the class: cocina appears in its root's list but has no
  // subzones until one names it as zonaRaiz.
  EXPECT_THAT(cocina->related(Subzona::subzonas), IsEmpty());

  // A subzone may be the root of another: the root link holds any zone of the family.
  Subzona* despensa = orm::make<Subzona>({orm::arg(Subzona::nombre, "Despensa"), orm::arg(Subzona::zonaRaiz, cocina)});
  // The link holds the direct root given, cocina, and does not climb to raiz, the root of cocina.
  EXPECT_EQ(despensa->parent(Subzona::zonaRaiz), cocina);
  EXPECT_THAT(cocina->related(Subzona::subzonas), ElementsAre(despensa));
}

// The subzone gets both links, proyecto and zonaRaiz, and each feeds its own list. The project's
// list mixes zones and subzones, unlike the registries, which keep them apart.
TEST_F(ZonasLinks, ASubzoneOfAProjectIsListedBesideItsZones) {
  auto* proyecto = orm::make<model::Proyecto>();

  Zona* zona = orm::make<Zona>({orm::arg(Zona::nombre, "Vivienda"), orm::arg(Zona::proyecto, proyecto)});
  Subzona* sub = orm::make<Subzona>(
      {orm::arg(Subzona::nombre, "Cocina"), orm::arg(Subzona::proyecto, proyecto), orm::arg(Subzona::zonaRaiz, zona)});
  PatronSombra* patron =
      orm::make<PatronSombra>({orm::arg(PatronSombra::nombre, "Arbolado"), orm::arg(PatronSombra::proyecto, proyecto)});

  EXPECT_THAT(proyecto->related(model::Proyecto::zonas), ElementsAre(zona, sub));
  EXPECT_THAT(proyecto->related(model::Proyecto::patronesSombra), ElementsAre(patron));
  EXPECT_EQ(sub->parent(Subzona::proyecto), proyecto);
}

// The corner limits are inclusive: the bounds themselves pass.
struct LimitCase {
  // Points at the class's own static field description, so a row picks a corner without repeating
  // its name as text. The name for the error lookup and for the printout is read from it.
  const PoligonoSombra::H::Real* field;
  Value value;
  // An empty list means the value is accepted. The whole list is compared, so an extra message
  // fails the case as much as a wrong one.
  orm::Messages expected;
};
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of LimitCase. The suite gives its cases no names, only indexes, and this text is what tells
// which field and value failed.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.field->name() << " = " << core::toRepr(c.value); }

class ZonasPolygonLimits : public ModelTest, public ::testing::WithParamInterface<LimitCase> {};

// Only one corner is filled, so the other required ones are in error too. Asking for the errors of
// that single field keeps them out of the comparison. Making the record does not reject a bad
// value; it is reported when the errors are asked for.
TEST_P(ZonasPolygonLimits, GiveTheExactMessages) {
  const LimitCase& c = GetParam();
  PoligonoSombra* p = orm::make<PoligonoSombra>({orm::arg(*c.field, c.value)});
  EXPECT_EQ(p->getListaErroresDeDescriptor(c.field->name()), c.expected);
}

// Each bound is tried from both sides: 180.0 passes and 180.5 fails, 0.0 passes and -0.1 fails. An
// unset value gives the required message alone, with no range message beside it.
INSTANTIATE_TEST_SUITE_P(
    Zonas, ZonasPolygonLimits,
    ::testing::Values(LimitCase{&PoligonoSombra::acimut1, -180.0, {}}, LimitCase{&PoligonoSombra::acimut2, 180.0, {}},
                      LimitCase{&PoligonoSombra::acimut3, 180.5, {"El valor debe ser inferior o igual a 180.0"}},
                      LimitCase{&PoligonoSombra::acimut4, -180.5, {"El valor debe ser superior o igual a -180.0"}},
                      LimitCase{&PoligonoSombra::elevacion1, 0.0, {}}, LimitCase{&PoligonoSombra::elevacion2, 90.0, {}},
                      LimitCase{&PoligonoSombra::elevacion3, -0.1, {"El valor debe ser superior o igual a 0.0"}},
                      LimitCase{&PoligonoSombra::elevacion4, 90.5, {"El valor debe ser inferior o igual a 90.0"}},
                      LimitCase{&PoligonoSombra::elevacion4, Value(), {"El campo es obligatorio"}}));

using ZonasValidation = ModelTest;

TEST_F(ZonasValidation, ACompletePolygonIsCorrect) {
  PatronSombra* patron = orm::make<PatronSombra>({orm::arg(PatronSombra::nombre, "Edificio enfrente")});
  // Values are matched to coordenadas by position, so this array needs exactly as many entries as
  // that list. The -30.0 entries must fall on azimuths, since an elevation below 0.0 would be an
  // error.
  const double esquinas[] = {-30.0, 0.0, -30.0, 45.0, 30.0, 45.0, 30.0, 0.0};
  Kwargs valores{orm::arg(PoligonoSombra::patronSombra, patron)};
  for (std::size_t i = 0; i < PoligonoSombra::coordenadas.size(); ++i)
    valores.push_back(orm::arg(*PoligonoSombra::coordenadas[i], esquinas[i]));
  PoligonoSombra* p = orm::make<PoligonoSombra>(valores);
  EXPECT_THAT(p->getListaErrores(), IsEmpty());
}

// The polygon has no pattern either, yet the keys must be exactly the corner fields, so a polygon
// without patronSombra is not reported as an error.
TEST_F(ZonasValidation, ANewPolygonMissesEveryCorner) {
  PoligonoSombra* p = orm::make<PoligonoSombra>();
  orm::ErrorDict errores = p->getDiccErrores();
  std::vector<std::string> keys, esperadas;
  for (const auto& [key, entry] : errores) keys.push_back(key);
  for (const PoligonoSombra::H::Real* c : PoligonoSombra::coordenadas) esperadas.emplace_back(c->name());
  // The expected names come from coordenadas, so a corner added there is covered without touching
  // this test. The order of the keys is left open.
  EXPECT_THAT(keys, ::testing::UnorderedElementsAreArray(esperadas));
  // An entry pairs the messages with the field's label, while the dictionary key is the field's
  // name.
  EXPECT_EQ(errores.at(PoligonoSombra::elevacion3.name()),
            (orm::ErrorEntry{{"El campo es obligatorio"}, "Elevacion3"}));
}

// An empty name and one never set both count as missing. The two calls differ in form: the list
// for one field holds the bare message, while the list for the record adds the label in front and
// a full stop and space behind.
TEST_F(ZonasValidation, ANamelessZoneOrPatternIsReportedUnderItsLabel) {
  Zona* zona = orm::make<Zona>({orm::arg(Zona::nombre, ""), orm::arg(Zona::superficie, 20.0)});
  PatronSombra* patron = orm::make<PatronSombra>();
  EXPECT_THAT(zona->getListaErroresDeDescriptor(Zona::nombre.name()), ElementsAre("El campo es obligatorio"));
  EXPECT_THAT(zona->getListaErroresDeDescriptor(Zona::superficie.name()), IsEmpty());
  EXPECT_THAT(patron->getListaErrores(), ElementsAre("Nombre: El campo es obligatorio. "));
}

}  // namespace
}  // namespace modeltest
