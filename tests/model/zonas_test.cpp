// Zones, subzones, shading patterns and polygons: declarations, registries, related lists, limits.
#include "model/zonas.hpp"

#include <gmock/gmock.h>

#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::PatronSombra;
using model::PoligonoSombra;
using model::Subzona;
using model::Zona;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how the zone and shading classes are declared, numbered, linked and validated. One table
// compares declared members with the schema and another tries corner values at and just past their
// bounds, each row running as a test of its own. The remaining tests build records and look at the
// registries, related lists and error reports. recordsIn turns a related list into record
// pointers, so that the link tests compare identity and order in one step.
std::vector<orm::Model*> recordsIn(const core::ListPtr& list) {
  std::vector<orm::Model*> out;
  for (const Value& v : *list) out.push_back(v.recordAs<orm::Model>());
  return out;
}

class ZonasMembers : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(ZonasMembers, AreDeclaredAsTheSchemaGivesThem) { expectMember(GetParam()); }

// Each row gives class, member, field kind, label and the options to compare. An option paired
// with an empty Value is expected to be unset, as with the lower bound of "superficie". Two corner
// fields represent the polygon here, and the limit cases further down cover the other corners. The
// test name joins class and member, so a pair may appear only once in the table.
INSTANTIATE_TEST_SUITE_P(
    Zonas, ZonasMembers,
    ::testing::Values(
        MemberRow{"Zona", "nombre", "CharField", Value(), "Nombre", {{"required", true}, {"unico", false}}},
        // floor area with no label and no lower bound of its own
        MemberRow{"Zona", "superficie", "FloatField", Value(), "Superficie (m²)", {{"required", true}, {"min", Value()}}},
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

TEST_F(ZonasRegistry, SubzonesAreNumberedApartFromZones) {
  Zona* z1 = orm::make<Zona>({{"nombre", "Planta baja"}});
  Subzona* s1 = orm::make<Subzona>({{"nombre", "Aseo"}});
  Zona* z2 = orm::make<Zona>({{"nombre", "Planta primera"}});

  EXPECT_EQ(z1->id(), 1);
  // The subzone is made between the two zones, yet it takes number 1 of its own sequence and z2
  // still gets 2. An id therefore identifies a zone only together with its class.
  EXPECT_EQ(s1->id(), 1);
  EXPECT_EQ(z2->id(), 2);
  // Subzona inherits from Zona, but the registry of Zona does not list subzones. Code that wants
  // both kinds has to read both registries or go through a project's "zonas".
  EXPECT_THAT(orm::objects<Zona>().all()->snapshot(), ElementsAre(z1, z2));
  EXPECT_THAT(orm::objects<Subzona>().all()->snapshot(), ElementsAre(s1));
}

TEST_F(ZonasRegistry, PatternsAndPolygonsKeepRegistriesOfTheirOwn) {
  PatronSombra* p = orm::make<PatronSombra>({{"nombre", "Edificio enfrente"}});
  // Giving the parent at construction is enough to enter the polygon in the pattern's list, in the
  // order the polygons are made.
  PoligonoSombra* a = orm::make<PoligonoSombra>({{"patronSombra", p}});
  PoligonoSombra* b = orm::make<PoligonoSombra>({{"patronSombra", p}});

  EXPECT_EQ(p->id(), 1);
  EXPECT_EQ(a->id(), 1);
  EXPECT_EQ(b->id(), 2);
  EXPECT_THAT(recordsIn(p->related("poligonosSombra")), ElementsAre(a, b));
}

using ZonasLinks = ModelTest;

TEST_F(ZonasLinks, ARootZoneListsItsSubzones) {
  Zona* raiz = orm::make<Zona>({{"nombre", "Vivienda"}});
  Subzona* cocina = orm::make<Subzona>({{"nombre", "Cocina"}, {"zonaRaiz", raiz}});
  Subzona* salon = orm::make<Subzona>({{"nombre", "Salón"}, {"zonaRaiz", raiz}});

  EXPECT_THAT(recordsIn(raiz->related("subzonas")), ElementsAre(cocina, salon));
  EXPECT_EQ(cocina->parent("zonaRaiz"), raiz);
  // A subzone has a "subzonas" list of its own, empty here, because it can in turn be the root of
  // others.
  EXPECT_THAT(*cocina->related("subzonas"), IsEmpty());
}

TEST_F(ZonasLinks, ASubzoneOfAProjectIsListedBesideItsZones) {
  // The project class is looked up by name at run time, so the test is skipped instead of failing
  // where that class is not declared or cannot be constructed.
  const orm::ClassInfo* proyectoClass = model::modelsModule().find("Proyecto");
  if (!proyectoClass || !proyectoClass->canConstruct()) GTEST_SKIP() << "Proyecto is not declared";
  orm::Model* proyecto = proyectoClass->construct();

  Zona* zona = orm::make<Zona>({{"nombre", "Vivienda"}, {"proyecto", proyecto}});
  // Belongs to the project and to a root zone at once. Having a root does not take it out of the
  // project's list.
  Subzona* sub = orm::make<Subzona>({{"nombre", "Cocina"}, {"proyecto", proyecto}, {"zonaRaiz", zona}});
  PatronSombra* patron = orm::make<PatronSombra>({{"nombre", "Arbolado"}, {"proyecto", proyecto}});

  EXPECT_THAT(recordsIn(proyecto->related("zonas")), ElementsAre(zona, sub));
  EXPECT_THAT(recordsIn(proyecto->related("patronesSombra")), ElementsAre(patron));
}

// The corner limits are inclusive: the bounds themselves pass.
struct LimitCase {
  const char* field;
  Value value;
  // Empty when the value must pass.
  orm::Messages expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints a failing case as field
// and value. Without it the parameter would appear as raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.field << " = " << core::toRepr(c.value); }

class ZonasPolygonLimits : public ModelTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ZonasPolygonLimits, GiveTheExactMessages) {
  const LimitCase& c = GetParam();
  // Only the field under test is set. The other corners stay missing, which does no harm because
  // the check below asks about this field alone.
  PoligonoSombra* p = orm::make<PoligonoSombra>({{c.field, c.value}});
  EXPECT_EQ(p->getListaErroresDeDescriptor(c.field), c.expected);
}

// Azimuths run from -180 to 180 and elevations from 0 to 90. The bounds themselves give no
// message, while values just outside, such as 180.5 or -0.1, name the bound they break. A missing
// value gives the required-field message and no range message. The texts are compared in full, so
// the bound has to appear with its decimal, as "180.0".
INSTANTIATE_TEST_SUITE_P(Zonas, ZonasPolygonLimits,
                         ::testing::Values(LimitCase{"acimut1", -180.0, {}}, LimitCase{"acimut2", 180.0, {}},
                                           LimitCase{"acimut3", 180.5, {"El valor debe ser inferior o igual a 180.0"}},
                                           LimitCase{
                                               "acimut4", -180.5, {"El valor debe ser superior o igual a -180.0"}},
                                           LimitCase{"elevacion1", 0.0, {}}, LimitCase{"elevacion2", 90.0, {}},
                                           LimitCase{"elevacion3", -0.1, {"El valor debe ser superior o igual a 0.0"}},
                                           LimitCase{"elevacion4", 90.5, {"El valor debe ser inferior o igual a 90.0"}},
                                           LimitCase{"elevacion4", Value(), {"El campo es obligatorio"}}));

using ZonasValidation = ModelTest;

TEST_F(ZonasValidation, ACompletePolygonIsCorrect) {
  PatronSombra* patron = orm::make<PatronSombra>({{"nombre", "Edificio enfrente"}});
  // Two corners have elevation 0.0, which is a given value and must not be taken for a missing
  // one. All eight fields are needed for the empty error list, since each is required.
  PoligonoSombra* p = orm::make<PoligonoSombra>({{"patronSombra", patron},
                                                 {"acimut1", -30.0},
                                                 {"elevacion1", 0.0},
                                                 {"acimut2", -30.0},
                                                 {"elevacion2", 45.0},
                                                 {"acimut3", 30.0},
                                                 {"elevacion3", 45.0},
                                                 {"acimut4", 30.0},
                                                 {"elevacion4", 0.0}});
  EXPECT_THAT(p->getListaErrores(), IsEmpty());
}

TEST_F(ZonasValidation, ANewPolygonMissesEveryCorner) {
  PoligonoSombra* p = orm::make<PoligonoSombra>();
  orm::ErrorDict errores = p->getDiccErrores();
  std::vector<std::string> keys;
  for (const auto& [key, entry] : errores) keys.push_back(key);
  // Compared without order, so the test does not depend on how the dictionary arranges its keys.
  // The missing link to a pattern is not among them: a polygon with no parent is not an error in
  // this check.
  EXPECT_THAT(keys, ::testing::UnorderedElementsAre("acimut1", "elevacion1", "acimut2", "elevacion2", "acimut3",
                                                    "elevacion3", "acimut4", "elevacion4"));
  // An entry pairs the messages with the field's label, here "Elevacion3", while the key is the
  // member's name.
  EXPECT_EQ(errores.at("elevacion3"), (orm::ErrorEntry{{"El campo es obligatorio"}, "Elevacion3"}));
}

TEST_F(ZonasValidation, ANamelessZoneOrPatternIsReportedUnderItsLabel) {
  Zona* zona = orm::make<Zona>({{"nombre", ""}, {"superficie", 20.0}});
  PatronSombra* patron = orm::make<PatronSombra>();
  EXPECT_THAT(zona->getListaErroresDeDescriptor("nombre"), ElementsAre("El campo es obligatorio"));
  EXPECT_THAT(zona->getListaErroresDeDescriptor("superficie"), IsEmpty());
  // The list for a whole record puts the label before the message and a full stop and a space
  // after it, whereas the list for one field holds the bare message. The pattern's missing project
  // is not reported.
  EXPECT_THAT(patron->getListaErrores(), ElementsAre("Nombre: El campo es obligatorio. "));
}

}  // namespace
}  // namespace modeltest
