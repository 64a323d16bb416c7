// The municipality registry, the host root and the project's declarations.
#include "model/proyecto.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "model_fixture.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using namespace model;

using ProyectoSchemaTest = ModelTest;

std::filesystem::path writeLocations(const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / "nv-localizacion-test.csv";
  std::ofstream(path) << text;
  return path;
}

TEST_F(ProyectoSchemaTest, MunicipalitiesAreOnePerNameAndProvince) {
  tarvo::Localizacion loc(
      writeLocations("# provincia;municipio;HE1;NBE;HE4\n"
                     "Soria;Rebollar;E1;Z;III\n"
                     "Soria;Rebollar;D2;Y;II\n"  // the same name again in one province: the first row counts
                     "Cáceres;Rebollar;C4;X;V\n"
                     "Cáceres;Plasencia;C4;X;V\n"));
  LocalidadTarvo::create(loc);
  auto all = orm::objects<LocalidadTarvo>().all()->snapshot();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->get("provincia"), Value("Soria"));
  EXPECT_EQ(all[0]->get("HE1"), Value("E1"));
  EXPECT_EQ(all[0]->get("NBE"), Value("Z"));
  EXPECT_EQ(all[0]->get("HE4"), Value("III"));
  EXPECT_EQ(all[1]->get("provincia"), Value("Cáceres"));
  EXPECT_EQ(all[1]->get("nombre"), Value("Rebollar"));
  EXPECT_EQ(all[2]->id(), 3);
}

TEST_F(ProyectoSchemaTest, ShortRowEndsTheFill) {
  tarvo::Localizacion loc(writeLocations("Soria;Rebollar;E1;Z;III\n"));
  Value& row = const_cast<Value&>(loc.listadoGeneral()).list()[0].list()[1].list()[0];
  row.list().pop_back();
  EXPECT_THROW(LocalidadTarvo::create(loc), core::IndexError);
}

TEST_F(ProyectoSchemaTest, RealLocationListFillsEveryProvince) {
  LocalidadTarvo::create();
  auto& reg = orm::objects<LocalidadTarvo>();
  EXPECT_EQ(reg.all()->size(), 8131u);
  // Names shared by two provinces give two records.
  EXPECT_EQ(reg.filter({{"nombre", "Rebollar"}})->size(), 2u);
  Model* madrid = reg.get({{"nombre", "Madrid"}, {"provincia", "Madrid"}});
  ASSERT_NE(madrid, nullptr);
  EXPECT_EQ(madrid->get("HE1"), Value("D3"));
  EXPECT_EQ(madrid->get("HE4"), Value("IV"));
  Model* canarias = reg.filter({{"HE1", "alpha3"}})->front();
  EXPECT_TRUE(canarias->get("provincia") == Value("Las Palmas") ||
              canarias->get("provincia") == Value("Santa Cruz de Tenerife"));
  EXPECT_TRUE(madrid->getDiccErrores().find("NBE") != nullptr);  // no provincial NBE value is shipped
  // The first project still numbers from 1 in its own registry.
  EXPECT_EQ(orm::make<Proyecto>()->id(), 1);
}

TEST_F(ProyectoSchemaTest, DeclarationsFromTables) {
  const MemberRow rows[] = {
      {"LocalidadTarvo", "nombre", "CharField", Value(), Value(), {{"required", true}}},
      {"LocalidadTarvo",
       "HE4",
       "ChoiceField",
       Value(),
       "Zona HE4",
       {{"choices", Value::makeList({"I", "II", "III", "IV", "V"})}, {"required", true}}},
      {"Proyecto", "tarvo", "OneToOneField", Value(), Value(), {{"model", "Tarvo"}, {"related_name", "proyecto"}}},
      {"Proyecto",
       "superficie",
       "FloatField",
       Value(),
       "Superficie (m²)",
       {{"minNoPuedeSerIgual", 0.0}, {"min", Value()}, {"required", true}}},
      {"Proyecto", "consumoDiarioACS", "FloatField", Value(), "Consumo diario de ACS (l/día)", {{"min", 0.0}}},
      {"Proyecto",
       "CTE2020_tipoComprobacion",
       "ChoiceField",
       "edificioNuevo",
       "Definición del tipo de verificación del CTE 20202",
       {{"required", false}}},
      {"Proyecto", "idReporte", "CharField", Value(), "id reporte datos", {{"required", false}}},
      {"Proyecto", "CTE2020_HE0_enPrimNoRen", "FloatField", Value(), Value(), {}},
  };
  for (const auto& row : rows) expectMember(row);
  EXPECT_EQ(modelClass("Proyecto").lookup("provincia")->field->choices(),
            modelClass("LocalidadTarvo").lookup("provincia")->field->choices());
  EXPECT_EQ(modelClass("Proyecto").lookup("provincia")->field->choices().list().size(), 52u);
  EXPECT_EQ(modelClass("Proyecto").lookup("provincia")->field->choices().list()[0], Value("Araba/Álava"));
  EXPECT_THAT(lookupOrder("Proyecto"), ElementsAre("Proyecto", "InstalacionesAuxiliar", "Model"));
}

TEST_F(ProyectoSchemaTest, ProjectValidationMessages) {
  Proyecto* p = orm::make<Proyecto>();
  for (const auto& [name, v] : Kwargs{{"superficie", 0.0},
                                      {"consumoDiarioACS", 0.0},
                                      {"ventilacion", 0.0},
                                      {"umbralActivacionProteccionSolar", Value()},
                                      {"HE1", "F1"}})
    p->set(name, v);
  struct Case {
    const char* field;
    std::vector<std::string> messages;
  } cases[] = {
      {"superficie", {"El valor debe ser superior a 0.0"}},  // strictly above zero
      {"consumoDiarioACS", {}},                              // zero is accepted
      {"ventilacion", {}},
      {"umbralActivacionProteccionSolar", {}},  // null is one of its choices
      {"perfilDeUso", {}},                      // the empty text is one of its choices
      {"HE1", {"El campo no es válido"}},
      {"localidad", {"El campo es obligatorio"}},
      {"tipoEdificio", {"El campo es obligatorio"}},
  };
  for (const auto& c : cases) EXPECT_EQ(p->getErroresDelDescriptor(c.field), c.messages) << c.field;
  p->set("umbralActivacionProteccionSolar", 250.0);
  EXPECT_THAT(p->getErroresDelDescriptor("umbralActivacionProteccionSolar"), ElementsAre("El campo no es válido"));
}

TEST_F(ProyectoSchemaTest, InstallationsBaseHasNoRegistry) {
  EXPECT_EQ(modelClass("InstalacionesAuxiliar").registry(), nullptr);
  EXPECT_THROW(modelClass("InstalacionesAuxiliar").construct(), core::AttributeError);
  Model* t = orm::make<Tarvo>();
  Proyecto* p = orm::make<Proyecto>();
  p->set("tarvo", t);
  EXPECT_EQ(t->get("proyecto"), Value(p));
}

}  // namespace
}  // namespace modeltest
