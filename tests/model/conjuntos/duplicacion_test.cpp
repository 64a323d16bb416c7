// A measure set's copy, rebuilt through a copy of its host measure group.
#include <gmock/gmock.h>

#include <string>

#include "conjuntos/conjunto_calificado.hpp"
#include "error_esperado.hpp"
#include "support/estado_registro.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::MedidaMejora;
using model::Proyecto;
using model::Tarvo;
using C = model::ConjuntoMedidaMejora;

// The source set has one measure and its project the host's economic-analysis data, whose
// position 2 is the cost table.
class DuplicacionTest : public ConjuntoTest {
 protected:
  // The base class runs first because the lines after it use its members `proyecto` and
  // `conjunto`.
  void SetUp() override {
    ConjuntoTest::SetUp();
    calificaProyecto(resultados({}));
    costes = Value::makeList({Value::makeList({Value::bytes("Fachada"), Value::bytes("Envolvente"),
                                               Value::bytes("Adición de Aislamiento Térmico"), Value::bytes("20.0"),
                                               Value::bytes("1000.0"), Value::bytes("0.0")})});
    // Places count from zero: 0 and 1 are empty lists, 2 holds `costes` and 3 is null.
    proyecto->tarvo().set(Tarvo::datosAnalisis, Value::makeList({Value::makeList(), Value::makeList(), costes, Value()}));
    medida = orm::make<model::MedidaMejoraAislamiento>();
    medida->set(MedidaMejora::nombre, "Fachada");
    medida->set(MedidaMejora::conjunto, conjunto);
  }
  // Adds up plain and whole-building sets, so a copy left behind as either class changes the
  // total.
  std::size_t numeroConjuntos() const {
    return orm::objects<ConjuntoMedidaMejora>().all()->size() +
           orm::objects<model::ConjuntoMedidaMejoraEdificioCompleto>().all()->size();
  }

  Value costes;
  MedidaMejora* medida = nullptr;
};

// The copy is a new set of the project with its own group under the new name; the source set and
// its group stay as they were.
TEST_F(DuplicacionTest, CopyHasAGroupOfItsOwn) {
  // Taken before the copy is made, since the check further down compares the source's whole state
  // against it as text.
  const std::string antes = nvtest::estadoCompleto(*conjunto);
  const Value mejoras = grupo->get("mejoras");
  ConjuntoMedidaMejora& copia = conjunto->duplicar(nullptr);

  EXPECT_NE(&copia, conjunto);
  EXPECT_EQ(copia.cls().name(), "ConjuntoMedidaMejora");
  // A null project argument puts the copy in the source's own project.
  EXPECT_EQ(copia.parent(C::proyecto), proyecto);
  EXPECT_THAT(proyecto->related(Proyecto::conjuntos), ::testing::ElementsAre(conjunto, &copia));
  // With no name argument the copy's name is an empty text, not the source's name, and its group
  // gets the same.
  EXPECT_EQ(copia.value(C::nombre), Value(""));
  EXPECT_EQ(copia.parent(C::proyectoMejorado), nullptr);
  const Value suyo = copia.value(C::conjuntoTarvo);
  ASSERT_TRUE(suyo.isObject());
  EXPECT_NE(&suyo.object(), grupo.get());
  EXPECT_EQ(suyo.object().get("nombre"), Value(""));
  EXPECT_EQ(suyo.object().get("mejoras"), mejoras);
  // Equal contents at a different address show a deep copy: changing the list in one group cannot
  // alter the other.
  EXPECT_NE(&suyo.object().get("mejoras").list(), &mejoras.list());

  EXPECT_EQ(nvtest::estadoCompleto(*conjunto), antes);
  EXPECT_EQ(&conjunto->value(C::conjuntoTarvo).object(), grupo.get());
  EXPECT_EQ(grupo->get("nombre"), Value::bytes("Envolvente"));
  // Equal state would also hold for a list rebuilt with the same contents, so the address shows
  // that the source group still holds the very same list.
  EXPECT_EQ(&grupo->get("mejoras").list(), &mejoras.list());
  EXPECT_FALSE(grupo->has("datosNuevoEdificio"));
  // The measure still hangs from the source; duplicating does not move it to the copy.
  EXPECT_EQ(medida->parent(MedidaMejora::conjunto), conjunto);
}

TEST_F(DuplicacionTest, CopyGoesToTheProjectAndNameGiven) {
  Proyecto* otro = orm::make<Proyecto>();
  // This project is given building data but no economic-analysis data; the cost table set up by
  // the fixture belongs to the source's project.
  otro->tarvo().set(Tarvo::datosEdificio, edificioCon(resultados({})));
  ConjuntoMedidaMejora& copia = conjunto->duplicar(otro, "Envolvente bis");
  EXPECT_EQ(copia.parent(C::proyecto), otro);
  EXPECT_THAT(otro->related(Proyecto::conjuntos), ::testing::ElementsAre(&copia));
  EXPECT_THAT(proyecto->related(Proyecto::conjuntos), ::testing::ElementsAre(conjunto));
  EXPECT_EQ(copia.value(C::nombre), Value("Envolvente bis"));
  EXPECT_EQ(copia.value(C::conjuntoTarvo).object().get("nombre"), Value("Envolvente bis"));

}

TEST_F(DuplicacionTest, WholeBuildingSetGivesAPlainSet) {
  auto* completo = orm::make<model::ConjuntoMedidaMejoraEdificioCompleto>(
      {orm::arg(C::nombre, "Edificio nuevo"), orm::arg(C::ruta, "C:\\nuevo.tarvo")});
  completo->set(C::proyecto, proyecto);
  // A deep copy of the group keeps this set from sharing one group object with `conjunto`.
  completo->set(C::conjuntoTarvo, core::deepCopy(Value(core::ObjectPtr(grupo))));
  ConjuntoMedidaMejora& copia = completo->duplicar(nullptr, "Copia");
  EXPECT_EQ(copia.cls().name(), "ConjuntoMedidaMejora");
  // The one left is `completo` itself, so the copy did not add a second set of that class.
  EXPECT_EQ(orm::objects<model::ConjuntoMedidaMejoraEdificioCompleto>().all()->size(), 1u);
}

// A failure leaves no copy behind and the source as it was.
TEST_F(DuplicacionTest, AFailureLeavesNoCopy) {
  enum class Falla { SinGrupo, SinTablaCostes, ImportacionFallida };
  struct Row {
    const char* caso;
    Falla falla;
    core::ErrorKind tipo;
    const char* mensaje;
  };
  const Row rows[] = {
      {"sin grupo", Falla::SinGrupo, core::ErrorKind::UserData,
       "El conjunto de medidas de mejora «Envolvente» no tiene aún grupo de medidas de Tarvo: hay que calificarlo "
       "antes de duplicarlo"},
      {"sin tabla de costes", Falla::SinTablaCostes, core::ErrorKind::File,
       "La lista «datosAnalisis» del proyecto de Tarvo tiene 1 posición y le falta la 2"},
      // The import fails once the copy is made and linked.
      {"importación fallida", Falla::ImportacionFallida, core::ErrorKind::File,
       "El grupo de medidas de Tarvo del conjunto «Envolvente» da «Características del conjunto de medidas de "
       "mejora» como 5, que no es un texto"},
  };
  // Kept so that each row can put the analysis data back after replacing it.
  const Value analisis = proyecto->tarvo().value(Tarvo::datosAnalisis);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    // Each row breaks one thing and leaves the rest in order, so the expected message can only
    // come from that fault.
    switch (row.falla) {
      case Falla::SinGrupo:
        conjunto->set(C::conjuntoTarvo, Value());
        break;
      case Falla::SinTablaCostes:
        // One entry means that only place 0 exists, hence the message's "tiene 1 posición y le
        // falta la 2".
        proyecto->tarvo().set(Tarvo::datosAnalisis, Value::makeList({Value::makeList()}));
        break;
      case Falla::ImportacionFallida:
        grupo->set("caracteristicas", 5);
        break;
    }
    // Taken after the fault is put in: the state to keep is the broken one, so an earlier snapshot
    // would differ even if duplicating changed nothing.
    const std::string antes = nvtest::estadoCompleto(*conjunto);
    const std::size_t conjuntos = numeroConjuntos();
    EXPECT_TRUE(fallaCon([&] { (void)conjunto->duplicar(nullptr, "Copia"); }, row.tipo, row.mensaje));
    EXPECT_EQ(numeroConjuntos(), conjuntos);
    // The count alone would miss a link left in the project, so its list of sets is checked too.
    EXPECT_THAT(proyecto->related(Proyecto::conjuntos), ::testing::ElementsAre(conjunto));
    EXPECT_EQ(nvtest::estadoCompleto(*conjunto), antes);
    // All three are put back whichever was broken. Otherwise the second row would still find no
    // group and fail with the first row's message.
    conjunto->set(C::conjuntoTarvo, Value(core::ObjectPtr(grupo)));
    proyecto->tarvo().set(Tarvo::datosAnalisis, analisis);
    grupo->set("caracteristicas", Value());
  }
}

}  // namespace
}  // namespace modeltest
