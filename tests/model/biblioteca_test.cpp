// The construction-library records: declarations, host tables, defaults, registries and bounds.
#include "model/biblioteca.hpp"

#include <gmock/gmock.h>

#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::GrupoMaterial;
using model::Material;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const kBiblioteca[] = {"GrupoMaterial", "GrupoVidrio", "GrupoMarco",      "Compone", "CerramientoBD",
                                   "Vidrio",        "Marco",       "ProductoFendrel", "Material"};

class BibliotecaMembers : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(BibliotecaMembers, AreDeclaredAsTheSchemaGivesThem) { expectMember(GetParam()); }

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

TEST_F(BibliotecaClasses, NameTheirHostTablesAndKeepTheOtherStorageSettings) {
  const std::pair<const char*, const char*> tablas[] = {
      {"GrupoMaterial", "grupo"}, {"GrupoVidrio", "grupoVidrio"},          {"GrupoMarco", "grupoMarco"},
      {"Compone", "compone"},     {"CerramientoBD", "cerramiento"},        {"Vidrio", "vidrio"},
      {"Marco", "marco"},         {"ProductoFendrel", "productosFendrel"}, {"Material", "material"}};
  for (const auto& [cls, tabla] : tablas) {
    SCOPED_TRACE(cls);
    const orm::ClassInfo& c = modelClass(cls);
    EXPECT_EQ(c.setting("nombreTabla"), Value(tabla));
    EXPECT_EQ(c.setting("rutaBaseDatos"), Value());
    EXPECT_EQ(c.setting("encoding"), Value("cp1252"));
    EXPECT_EQ(c.setting("listaAtributosObligatorios"), Value::makeList());
  }
}

TEST_F(BibliotecaClasses, EachKeepsARegistryOfItsOwn) {
  for (const char* cls : kBiblioteca) {
    SCOPED_TRACE(cls);
    orm::Model* r = modelClass(cls).construct();
    EXPECT_EQ(r->id(), 1);
    EXPECT_THAT(modelClass(cls).objects().all()->snapshot(), ElementsAre(r));
  }
}

// What a record made with nothing reads before anything is written.
struct DefaultCase {
  const char* cls;
  const char* field;
  Value expected;
};
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.cls << "." << c.field; }

class BibliotecaDefaults : public ModelTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(BibliotecaDefaults, OfANewRecord) {
  const DefaultCase& c = GetParam();
  EXPECT_EQ(modelClass(c.cls).construct()->get(c.field), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Biblioteca, BibliotecaDefaults,
    ::testing::Values(DefaultCase{"GrupoMaterial", "nombre", "Grupo"},
                      DefaultCase{"GrupoMaterial", "imagen", "defecto.bmp"}, DefaultCase{"GrupoMaterial", "tipo", "C"},
                      DefaultCase{"GrupoVidrio", "NAME", "Grupo"}, DefaultCase{"GrupoMarco", "TYPE", "C"},
                      // glasses and frames are named like materials, products otherwise
                      DefaultCase{"Vidrio", "NAME", "Material"}, DefaultCase{"Marco", "NAME", "Material"},
                      DefaultCase{"ProductoFendrel", "NAME", "Producto"}, DefaultCase{"Material", "nombre", "Material"},
                      DefaultCase{"Material", "tipo", "C"}, DefaultCase{"Vidrio", "GRUPO", Value()},
                      DefaultCase{"Vidrio", "FACTORSOLAR", Value()}, DefaultCase{"Material", "imagen", Value()},
                      DefaultCase{"Material", "grupo", Value()}, DefaultCase{"CerramientoBD", "peso", Value()},
                      DefaultCase{"Compone", "name_mat", Value()}));

// The library's quantities have strict lower limits and no upper one.
struct BoundCase {
  const char* cls;
  const char* field;
  Value value;
  orm::Messages expected;
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.cls << "." << c.field << " = " << core::toRepr(c.value); }

class BibliotecaBounds : public ModelTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BibliotecaBounds, GiveTheExactMessages) {
  const BoundCase& c = GetParam();
  orm::Model* r = modelClass(c.cls).construct({{c.field, c.value}});
  EXPECT_EQ(r->getErroresDelDescriptor(c.field), c.expected);
}

const std::string kSuperiorACero = "El valor debe ser superior a 0.0";

INSTANTIATE_TEST_SUITE_P(
    Biblioteca, BibliotecaBounds,
    ::testing::Values(BoundCase{"Vidrio", "FACTORSOLAR", 0.0, {kSuperiorACero}},
                      BoundCase{"Vidrio", "UVIDRIO", 0.001, {}},
                      BoundCase{"Marco", "ABSORTIVIDAD", 0.0, {kSuperiorACero}}, BoundCase{"Marco", "UMARCO", 1e6, {}},
                      BoundCase{"ProductoFendrel", "DENSIDAD", -1.0, {kSuperiorACero}},
                      BoundCase{"ProductoFendrel", "ESPESOR", 0.04, {}},
                      BoundCase{"Material", "conductividad", 0.0, {kSuperiorACero}},
                      BoundCase{"Material", "factorDifusionVaporAgua", 1.0, {}},
                      BoundCase{"Material", "calorEspecifico", Value(), {"El campo es obligatorio"}},
                      // a layer row has no bound on its position or thickness
                      BoundCase{"Compone", "espesor", 0.0, {}},
                      // a wall type's figures are text: a number is the wrong kind, a text has no range
                      BoundCase{"CerramientoBD", "transmitanciaTermica", 0.45, {"El campo tiene que ser unicode"}},
                      BoundCase{"CerramientoBD", "peso", "-1", {}},
                      // only the material's type is required
                      BoundCase{"Material", "tipo", "", {"El campo es obligatorio"}},
                      BoundCase{"Vidrio", "TYPE", "", {}}, BoundCase{"ProductoFendrel", "TYPE", Value(), {}}));

using BibliotecaLinks = ModelTest;

TEST_F(BibliotecaLinks, AGroupListsItsMaterials) {
  GrupoMaterial* aislantes = orm::make<GrupoMaterial>({{"nombre", "Aislantes"}});
  GrupoMaterial* fabricas = orm::make<GrupoMaterial>({{"nombre", "Fábricas"}});
  Material* eps = orm::make<Material>({{"nombre", "EPS"}, {"grupo", aislantes}});
  Material* mw = orm::make<Material>({{"nombre", "MW"}, {"grupo", aislantes}});
  orm::make<Material>({{"nombre", "Ladrillo perforado"}, {"grupo", fabricas}});

  std::vector<orm::Model*> materiales;
  const core::ListPtr lista_v = aislantes->related("materiales");
  for (const Value& v : *lista_v) materiales.push_back(v.recordAs<orm::Model>());
  EXPECT_THAT(materiales, ElementsAre(eps, mw));
  EXPECT_EQ(mw->parent("grupo"), aislantes);
}

}  // namespace
}  // namespace modeltest
