// The construction-library records: declarations, host tables, defaults, registries and bounds.
#include "model/construcciones/biblioteca.hpp"

#include <gmock/gmock.h>

#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::CerramientoBD;
using model::Compone;
using model::GrupoMarco;
using model::GrupoMaterial;
using model::GrupoVidrio;
using model::Marco;
using model::Material;
using model::ProductoFendrel;
using model::Vidrio;
using ::testing::ElementsAre;

// Checks nine model classes of the construction library through the fixture's class lookup: how
// fields are declared, which settings a class carries, how records are numbered and listed, what a
// new record reads, and which messages a value yields. Three parameterised suites run one table
// row per case, while the plain fixtures loop over the classes or build linked records. The
// default and bound rows name their class twice, as text for the lookup and within the field
// handle, so both must change together.
const char* const kBiblioteca[] = {"GrupoMaterial", "GrupoVidrio", "GrupoMarco",      "Compone", "CerramientoBD",
                                   "Vidrio",        "Marco",       "ProductoFendrel", "Material"};

// TEST_P needs a fixture that also carries the parameter interface; deriving from both keeps the
// ModelTest setup that the TEST_F cases here use.
class BibliotecaMembers : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(BibliotecaMembers, AreDeclaredAsTheSchemaGivesThem) { expectMember(GetParam()); }

// A row gives class, field, field kind, default, descriptive text and the options to check, with
// Value() where no value is expected. The closing lambda names each case from class and field,
// such as Material_tipo. GoogleTest requires unique names within a suite, so a second row for the
// same field would clash.
INSTANTIATE_TEST_SUITE_P(
    Biblioteca, BibliotecaMembers,
    ::testing::Values(
        MemberRow{"GrupoMaterial", "imagen", "CharField", "defecto.bmp", "Imagen del grupo", {{"required", true}}},
        MemberRow{"GrupoVidrio", "NAME", "CharField", "Grupo", "Grupo vidrio", {{"required", true}, {"unico", false}}},
        MemberRow{"GrupoMarco", "NAME", "CharField", "Grupo", "Grupo marco", {{"required", true}, {"unico", false}}},
        MemberRow{"Compone", "orden", "FloatField", Value(), "Posición que ocupa", {{"required", true}}},
        // held as the table gives it: text, with no range
        MemberRow{"CerramientoBD",
                  "transmitanciaTermica",
                  "CharField",
                  Value(),
                  "Transitancia térmica",
                  {{"required", true}}},
        MemberRow{"Vidrio", "GRUPO", "CharField", Value(), "GRUPO", {{"required", false}, {"unico", false}}},
        MemberRow{"Marco",
                  "UMARCO",
                  "FloatField",
                  Value(),
                  "u marco",
                  {{"required", true}, {"minNoPuedeSerIgual", 0.0}, {"min", Value()}, {"max", Value()}}},
        MemberRow{"ProductoFendrel", "DESCRIPCION", "CharField", Value(), "GRUPO", {{"unico", false}}},
        MemberRow{"Material",
                  "grupo",
                  "ForeignKey",
                  Value(),
                  Value(),
                  {{"model", "GrupoMaterial"}, {"related_name", "materiales"}}},
        MemberRow{"Material",
                  "espesor",
                  "FloatField",
                  Value(),
                  "Espesor por defecto para la creación del sistema constructivo(m)",
                  {{"required", true}, {"minNoPuedeSerIgual", 0.0}}},
        MemberRow{"Material", "tipo", "CharField", "C", "Tipo", {{"required", true}}}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.name; });

using BibliotecaClasses = ModelTest;

// The table names follow no single rule (GrupoMaterial is kept in "grupo", ProductoFendrel in the
// plural "productosFendrel"), so every pair is spelled out instead of being derived from the class
// name.
TEST_F(BibliotecaClasses, NameTheirHostTablesAndKeepTheOtherStorageSettings) {
  const std::pair<const char*, const char*> tablas[] = {
      {"GrupoMaterial", "grupo"}, {"GrupoVidrio", "grupoVidrio"},          {"GrupoMarco", "grupoMarco"},
      {"Compone", "compone"},     {"CerramientoBD", "cerramiento"},        {"Vidrio", "vidrio"},
      {"Marco", "marco"},         {"ProductoFendrel", "productosFendrel"}, {"Material", "material"}};
  for (const auto& [cls, tabla] : tablas) {
    // EXPECT failures do not stop the loop, so the trace is what tells which class a failure
    // belongs to.
    SCOPED_TRACE(cls);
    const orm::ClassInfo& c = modelClass(cls);
    EXPECT_EQ(c.setting(orm::setting::nombreTabla), Value(tabla));
    // The path is expected as a Value holding nothing, whereas the list setting below is expected
    // as a list with no elements.
    EXPECT_EQ(c.setting(orm::setting::rutaBaseDatos), Value());
    EXPECT_EQ(c.setting(orm::setting::encoding), Value("cp1252"));
    EXPECT_EQ(c.setting(orm::setting::listaAtributosObligatorios), Value::makeList());
  }
}

// All nine classes get a record within one test, so a shared counter would show: GrupoMaterial
// would take 1 and GrupoVidrio 2, failing the id check. Every class must start with an empty
// registry for this to hold.
TEST_F(BibliotecaClasses, EachKeepsARegistryOfItsOwn) {
  for (const char* cls : kBiblioteca) {
    SCOPED_TRACE(cls);
    orm::Model* r = modelClass(cls).construct();
    EXPECT_EQ(r->id(), 1);
    // No save call comes between construct and this query, so building a record is enough to
    // register it. The listing must hold that very pointer and nothing else.
    EXPECT_THAT(modelClass(cls).objects().all()->snapshot(), ElementsAre(r));
  }
}

// What a record made with nothing reads before anything is written.
struct DefaultCase {
  const char* cls;
  // Held by address, so the row refers to the class's own handle, which is dereferenced only when
  // the case runs or is printed.
  const orm::Handle* field;
  Value expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// otherwise failures would show the row as raw bytes.
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.cls << "." << c.field->name(); }

class BibliotecaDefaults : public ModelTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(BibliotecaDefaults, OfANewRecord) {
  const DefaultCase& c = GetParam();
  EXPECT_EQ(modelClass(c.cls).construct()->value(*c.field), c.expected);
}

// Without a name generator the cases are numbered from 0 in row order, so inserting a row shifts
// the names of those after it.
INSTANTIATE_TEST_SUITE_P(Biblioteca, BibliotecaDefaults,
                         ::testing::Values(DefaultCase{"GrupoMaterial", &GrupoMaterial::nombre, "Grupo"},
                                           DefaultCase{"GrupoMaterial", &GrupoMaterial::imagen, "defecto.bmp"},
                                           DefaultCase{"GrupoMaterial", &GrupoMaterial::tipo, "C"},
                                           DefaultCase{"GrupoVidrio", &GrupoVidrio::NAME, "Grupo"},
                                           DefaultCase{"GrupoMarco", &GrupoMarco::TYPE, "C"},
                                           // glasses and frames are named like materials, products otherwise
                                           DefaultCase{"Vidrio", &Vidrio::NAME, "Material"},
                                           DefaultCase{"Marco", &Marco::NAME, "Material"},
                                           DefaultCase{"ProductoFendrel", &ProductoFendrel::NAME, "Producto"},
                                           DefaultCase{"Material", &Material::nombre, "Material"},
                                           DefaultCase{"Material", &Material::tipo, "C"},
                                           DefaultCase{"Vidrio", &Vidrio::GRUPO, Value()},
                                           DefaultCase{"Vidrio", &Vidrio::FACTORSOLAR, Value()},
                                           DefaultCase{"Material", &Material::imagen, Value()},
                                           DefaultCase{"Material", &Material::grupo, Value()},
                                           DefaultCase{"CerramientoBD", &CerramientoBD::peso, Value()},
                                           DefaultCase{"Compone", &Compone::name_mat, Value()}));

// The library's quantities have strict lower limits and no upper one.
struct BoundCase {
  const char* cls;
  const orm::Handle* field;
  Value value;
  // The complete list of messages for the field; an empty list means the value is accepted.
  orm::Messages expected;
};
void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << c.cls << "." << c.field->name() << " = " << core::toRepr(c.value);
}

class BibliotecaBounds : public ModelTest, public ::testing::WithParamInterface<BoundCase> {};

// The value goes in through the constructor, even when it is out of range or of the wrong kind;
// the messages are asked for afterwards. Comparing whole lists makes an additional message fail as
// well as a missing one.
TEST_P(BibliotecaBounds, GiveTheExactMessages) {
  const BoundCase& c = GetParam();
  orm::Model* r = modelClass(c.cls).construct({orm::arg(*c.field, c.value)});
  EXPECT_EQ(r->getErroresDelDescriptor(c.field->name()), c.expected);
}

// The limit is part of the compared text, so it must read "0.0", not "0".
const std::string kSuperiorACero = "El valor debe ser superior a 0.0";

// Zero itself is refused where the limit is strict, while 0.001 passes and 1e6 shows there is no
// ceiling. An empty text counts as missing on the required Material::tipo, yet the same "" gives
// no message on Vidrio::TYPE.
INSTANTIATE_TEST_SUITE_P(
    Biblioteca, BibliotecaBounds,
    ::testing::Values(
        BoundCase{"Vidrio", &Vidrio::FACTORSOLAR, 0.0, {kSuperiorACero}},
        BoundCase{"Vidrio", &Vidrio::UVIDRIO, 0.001, {}},
        BoundCase{"Marco", &Marco::ABSORTIVIDAD, 0.0, {kSuperiorACero}}, BoundCase{"Marco", &Marco::UMARCO, 1e6, {}},
        BoundCase{"ProductoFendrel", &ProductoFendrel::DENSIDAD, -1.0, {kSuperiorACero}},
        BoundCase{"ProductoFendrel", &ProductoFendrel::ESPESOR, 0.04, {}},
        BoundCase{"Material", &Material::conductividad, 0.0, {kSuperiorACero}},
        BoundCase{"Material", &Material::factorDifusionVaporAgua, 1.0, {}},
        BoundCase{"Material", &Material::calorEspecifico, Value(), {"El campo es obligatorio"}},
        // a layer row has no bound on its position or thickness
        BoundCase{"Compone", &Compone::espesor, 0.0, {}},
        // a wall type's figures are text: a number is the wrong kind, a text has no range
        BoundCase{"CerramientoBD", &CerramientoBD::transmitanciaTermica, 0.45, {"El campo tiene que ser unicode"}},
        BoundCase{"CerramientoBD", &CerramientoBD::peso, "-1", {}},
        // only the material's type is required
        BoundCase{"Material", &Material::tipo, "", {"El campo es obligatorio"}},
        BoundCase{"Vidrio", &Vidrio::TYPE, "", {}}, BoundCase{"ProductoFendrel", &ProductoFendrel::TYPE, Value(), {}}));

using BibliotecaLinks = ModelTest;

TEST_F(BibliotecaLinks, AGroupListsItsMaterials) {
  GrupoMaterial* aislantes = orm::make<GrupoMaterial>({orm::arg(GrupoMaterial::nombre, "Aislantes")});
  GrupoMaterial* fabricas = orm::make<GrupoMaterial>({orm::arg(GrupoMaterial::nombre, "Fábricas")});
  Material* eps = orm::make<Material>({orm::arg(Material::nombre, "EPS"), orm::arg(Material::grupo, aislantes)});
  Material* mw = orm::make<Material>({orm::arg(Material::nombre, "MW"), orm::arg(Material::grupo, aislantes)});
  // Belongs to the other group and is there to be left out: a listing that ignored the link would
  // return three materials for aislantes.
  orm::make<Material>({orm::arg(Material::nombre, "Ladrillo perforado"), orm::arg(Material::grupo, fabricas)});

  // ElementsAre also checks order, so the materials must come back as created, eps before mw. The
  // reverse name is the related_name declared for Material's grupo.
  EXPECT_THAT(aislantes->related(GrupoMaterial::materiales), ElementsAre(eps, mw));
  // The link is followed back from the material and must give the same object, not an equal copy.
  EXPECT_EQ(mw->parent(Material::grupo), aislantes);
}

}  // namespace
}  // namespace modeltest
