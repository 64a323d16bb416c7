// The municipality registry, the host root and the project's declarations.
#include "model/proyecto/proyecto.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "model_fixture.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using namespace model;

using ProyectoSchemaTest = ModelTest;

// The temporary stream is destroyed at the end of its statement, so the file is flushed and closed
// before the path is returned. The file name is fixed: each call overwrites the text of the one
// before.
std::filesystem::path writeLocations(const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / "nv-localizacion-test.csv";
  std::ofstream(path) << text;
  return path;
}

// Four data rows give three records, because the key is name plus province: "Rebollar" counts once
// in Soria and once more in Cáceres. The line starting with "#" gives no record.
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
  EXPECT_EQ(all[0]->at(LocalidadTarvo::provincia), "Soria");
  // E1 comes from the first Soria row; D2 here would mean that the repeated row had overwritten
  // it.
  EXPECT_EQ(all[0]->at(LocalidadTarvo::HE1), "E1");
  EXPECT_EQ(all[0]->at(LocalidadTarvo::NBE), "Z");
  EXPECT_EQ(all[0]->at(LocalidadTarvo::HE4), "III");
  EXPECT_EQ(all[1]->at(LocalidadTarvo::provincia), "Cáceres");
  EXPECT_EQ(all[1]->at(LocalidadTarvo::nombre), "Rebollar");
  // Records keep the order of the list, and the skipped row uses up no id, so the last one is 3.
  EXPECT_EQ(all[2]->id(), 3);
}

// A malformed location list ends the fill with a file error saying where; the municipalities read
// before it stay.
TEST_F(ProyectoSchemaTest, MalformedLocationListEndsTheFill) {
  struct Row {
    const char* caso;
    // Damages the parsed list in place. The indexes read as province, then its municipality list
    // (item 1 of the province row), then the municipality. Messages count from 1, so index 1 is
    // reported as "fila 2".
    std::function<void(core::List& provincias)> estropear;
    const char* mensaje;
    // Municipalities left after the failure: 1 when the second row is bad, 2 when the bad entry is
    // a province added after the complete one.
    std::size_t quedan;
  } rows[] = {
      {"short municipality row", [](core::List& pr) { pr[0].list()[1].list()[1].list().pop_back(); },
       "La fila de municipio tiene 3 datos y se esperan 4 (lista de localidades, provincia «Soria», fila 2)", 1},
      {"municipality row that is no list", [](core::List& pr) { pr[0].list()[1].list()[1] = Value("Rebollar"); },
       "La fila de municipio tiene 0 datos y se esperan 4 (lista de localidades, provincia «Soria», fila 2)", 1},
      {"province row without municipalities", [](core::List& pr) { pr.push_back(Value::makeList({"Teruel"})); },
       "La fila de provincia no tiene nombre y lista de municipios (lista de localidades, provincia 2)", 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    // Records left by the previous case would spoil the count, so each case starts from an empty
    // store.
    orm::Store::instance().clear();
    tarvo::Localizacion loc(writeLocations("Soria;Almazán;E1;Z;III\nSoria;Rebollar;E1;Z;III\n"));
    // The accessor is const, and the cast lets the case alter the parsed data. The file itself is
    // well formed, so the error has to come from create and not from reading the file.
    r.estropear(const_cast<Value&>(loc.listadoGeneral()).list());
    try {
      LocalidadTarvo::create(loc);
      // Reached only if create returns normally. It records the failure and goes on, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const core::FileError& e) {
      EXPECT_STREQ(e.what(), r.mensaje);
    }
    // ASSERT rather than EXPECT, because the next line dereferences the first record.
    ASSERT_EQ(orm::objects<LocalidadTarvo>().all()->size(), r.quedan);
    EXPECT_EQ(orm::objects<LocalidadTarvo>().first()->at(LocalidadTarvo::nombre), "Almazán");
  }
}

// Runs on the installed location list instead of a written one, so the totals below change
// whenever that list does.
TEST_F(ProyectoSchemaTest, RealLocationListFillsEveryProvince) {
  LocalidadTarvo::create();
  auto& reg = orm::objects<LocalidadTarvo>();
  EXPECT_EQ(reg.all()->size(), 8131u);
  // Names shared by two provinces give two records.
  EXPECT_EQ(reg.filter({orm::arg(LocalidadTarvo::nombre, "Rebollar")})->size(), 2u);
  // Both name and province are given, since a name alone can match more than one record.
  Model* madrid = reg.get({orm::arg(LocalidadTarvo::nombre, "Madrid"), orm::arg(LocalidadTarvo::provincia, "Madrid")});
  ASSERT_NE(madrid, nullptr);
  EXPECT_EQ(madrid->at(LocalidadTarvo::HE1), "D3");
  EXPECT_EQ(madrid->at(LocalidadTarvo::HE4), "IV");
  // Filtering by this zone must lead to one of the two Canary provinces; only the first match is
  // looked at.
  Model* canarias = reg.filter({orm::arg(LocalidadTarvo::HE1, "alpha3")})->front();
  EXPECT_THAT(canarias->at(LocalidadTarvo::provincia), ::testing::AnyOf("Las Palmas", "Santa Cruz de Tenerife"));
  // No provincial NBE value is shipped.
  EXPECT_TRUE(madrid->getDiccErrores().find(LocalidadTarvo::NBE.name()) != nullptr);
  // The first project still numbers from 1 in its own registry.
  EXPECT_EQ(orm::make<Proyecto>()->id(), 1);
}

TEST_F(ProyectoSchemaTest, DeclarationsFromTables) {
  // Each row gives class, member, field type, default, label and options. For superficie the limit
  // is exclusive and min is null, while consumoDiarioACS has a plain min of 0.0; the validation
  // test shows the difference at zero.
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
  // The project and the municipality registry must offer the same provinces, or a project could
  // hold one that matches no municipality.
  EXPECT_EQ(modelClass("Proyecto").lookup("provincia")->field->choices(),
            modelClass("LocalidadTarvo").lookup("provincia")->field->choices());
  EXPECT_EQ(modelClass("Proyecto").lookup("provincia")->field->choices().list().size(), 52u);
  EXPECT_EQ(modelClass("Proyecto").lookup("provincia")->field->choices().list()[0], Value("Araba/Álava"));
  // Members are searched in this order, so a declaration in Proyecto comes before one of the same
  // name in its bases.
  EXPECT_THAT(lookupOrder("Proyecto"), ElementsAre("Proyecto", "InstalacionesAuxiliar", "Model"));
}

// The values sit on the limits: 0.0 is refused for superficie but accepted for consumoDiarioACS
// and ventilacion. localidad and tipoEdificio are never set, which is what brings out the required
// message.
TEST_F(ProyectoSchemaTest, ProjectValidationMessages) {
  Proyecto* p = orm::make<Proyecto>();
  p->set(Proyecto::superficie, 0.0);
  p->set(Proyecto::consumoDiarioACS, 0.0);
  p->set(Proyecto::ventilacion, 0.0);
  p->set(Proyecto::umbralActivacionProteccionSolar, Value());
  p->set(Proyecto::HE1, "F1");
  struct Case {
    const orm::Handle& field;
    // An empty list means that the field is valid; otherwise the messages must match exactly and
    // in order.
    std::vector<std::string> messages;
  } cases[] = {
      {Proyecto::superficie, {"El valor debe ser superior a 0.0"}},  // strictly above zero
      {Proyecto::consumoDiarioACS, {}},                              // zero is accepted
      {Proyecto::ventilacion, {}},
      {Proyecto::umbralActivacionProteccionSolar, {}},  // null is one of its choices
      {Proyecto::perfilDeUso, {}},                      // the empty text is one of its choices
      {Proyecto::HE1, {"El campo no es válido"}},
      {Proyecto::localidad, {"El campo es obligatorio"}},
      {Proyecto::tipoEdificio, {"El campo es obligatorio"}},
  };
  for (const auto& c : cases) EXPECT_EQ(p->getErroresDelDescriptor(c.field.name()), c.messages) << c.field.name();
  // Being a number is not enough here: the field takes only its listed choices, so 250.0 is
  // refused although null passed above.
  p->set(Proyecto::umbralActivacionProteccionSolar, 250.0);
  EXPECT_THAT(p->getErroresDelDescriptor(Proyecto::umbralActivacionProteccionSolar.name()),
              ElementsAre("El campo no es válido"));
}

// The shared base has no registry and cannot be constructed by itself; its members are reached
// through Proyecto.
TEST_F(ProyectoSchemaTest, InstallationsBaseHasNoRegistry) {
  EXPECT_EQ(modelClass("InstalacionesAuxiliar").registry(), nullptr);
  EXPECT_THROW(modelClass("InstalacionesAuxiliar").construct(), core::AttributeError);
  Tarvo* t = orm::make<Tarvo>();
  Proyecto* p = orm::make<Proyecto>();
  // The project already has arrays of its own from construction. Setting the member replaces them,
  // and the link must follow on both sides: t leads to p, and tarvo() returns t.
  p->set(Proyecto::registroTarvo, t);
  EXPECT_EQ(t->related(Tarvo::proyecto), p);
  EXPECT_EQ(&p->tarvo(), t);
}

}  // namespace
}  // namespace modeltest
