// The installations of the building as a set leaves it, and their installed lighting power.
#include <gmock/gmock.h>

#include <vector>

#include "consultas_fixture.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Links an installation to its owner (a project or an installations measure) through `link`.
Model* enlaza(Model* instalacion, const orm::Handle& link, Model* owner) {
  instalacion->set(Instalacion::nombre, "i");
  instalacion->set(link, Value(owner));
  return instalacion;
}

Model* luz(const orm::Handle& link, Model* owner, double w) {
  Model* l = enlaza(orm::make<IluminacionConocida>(), link, owner);
  l->set(Iluminacion::potenciaInstalada, w);
  return l;
}

Model* caldera(const orm::Handle& link, Model* owner) {
  Model* g = enlaza(orm::make<CalderaConocida>(), link, owner);
  g->set(EquipoGeneracion::servicioCal, true);
  return g;
}

std::vector<Value> valores(const std::vector<Model*>& registros) { return {registros.begin(), registros.end()}; }

// A project with a boiler, two energy contributions and three lighting installations (300, 200
// and 100 W).
class InstalacionesConjuntoTest : public ModelTest {
 protected:
  static void SetUpTestSuite() {
    ModelTest::SetUpTestSuite();
    declaraMedidasDerivadas();
  }
  void SetUp() override {
    ModelTest::SetUp();
    p = orm::make<Proyecto>();
    const auto& enProyecto = Instalacion::proyecto;
    generadores = {caldera(enProyecto, p)};
    contribuciones = {enlaza(orm::make<ContribucionEnergetica>(), enProyecto, p),
                      enlaza(orm::make<ContribucionEnergetica>(), enProyecto, p)};
    for (double w : {300.0, 200.0, 100.0}) luces.push_back(luz(enProyecto, p, w));
    c = conjuntoDe(p);
  }
  // The set sees the project's installations, whatever other measures it holds.
  void expectLasDelProyecto() {
    EXPECT_EQ(c->instalaciones(), p->relatedList(Proyecto::instalaciones));  // the list itself
    EXPECT_THAT(c->instalacionesTermicas(), ElementsAreArray(valores(generadores)));
    EXPECT_THAT(c->contribucionesEnergeticas(), ElementsAreArray(valores(contribuciones)));
    EXPECT_THAT(c->instalacionesIluminacion(), ElementsAreArray(valores(luces)));
    EXPECT_THAT(c->potenciaInstaladaIluminacion(), DoubleEq(p->potenciaInstaladaIluminacion()));
    EXPECT_THAT(c->potenciaInstaladaIluminacion(), DoubleEq(600.0));
  }
  Proyecto* p = nullptr;
  ConjuntoMedidaMejora* c = nullptr;
  std::vector<Model*> generadores, contribuciones, luces;
};

TEST_F(InstalacionesConjuntoTest, WithoutInstallationsMeasureTheProjectsAreSeen) {
  expectLasDelProyecto();
  for (MedidaMejora* m : {aislamiento(c, {&MedidaMejora::aislaFachada}), medidaDe<MedidaMejoraHueco>(c),
                          medidaDe<MedidaMejoraPT>(c), medidaDe<MedidaMejoraEdificioCompleto>(c)})
    ASSERT_NE(m, nullptr);
  expectLasDelProyecto();
  // A measure derived from the installations measure under another name is one: its inventory
  // replaces the project's.
  MedidaMejora* derivada = medidaDe<InstalacionesDerivada>(c);
  Model* propia = luz(Instalacion::medida, derivada, 5000.0);
  EXPECT_THAT(c->instalacionesIluminacion(), ElementsAre(Value(propia)));
  EXPECT_THAT(c->potenciaInstaladaIluminacion(), DoubleEq(5000.0));
}

TEST_F(InstalacionesConjuntoTest, TheInstallationsMeasureReplacesTheWholeInventory) {
  MedidaMejora* medida = medidaDe<MedidaMejoraInstalaciones>(c);
  // No installation linked to the measure yet: nothing of the project shows through.
  EXPECT_THAT(*c->instalaciones(), IsEmpty());
  EXPECT_THAT(c->instalacionesTermicas(), IsEmpty());
  EXPECT_THAT(c->instalacionesIluminacion(), IsEmpty());
  EXPECT_THAT(c->contribucionesEnergeticas(), IsEmpty());
  EXPECT_EQ(c->potenciaInstaladaIluminacion(), 0.0);

  const auto& enMedida = Instalacion::medida;
  Model* bomba = enlaza(orm::make<BombaDeCalorConocida>(), enMedida, medida);
  bomba->set(EquipoGeneracion::servicioACS, true);
  Model* a = luz(enMedida, medida, 1200.0);
  Model* b = luz(enMedida, medida, 800.0);
  EXPECT_THAT(*c->instalaciones(), ElementsAre(Value(bomba), Value(a), Value(b)));
  EXPECT_EQ(c->instalaciones(), orm::as<MedidaMejoraInstalaciones>(static_cast<Model*>(medida))
                                    ->relatedList(MedidaMejoraInstalaciones::instalaciones));
  EXPECT_THAT(c->instalacionesTermicas(), ElementsAre(Value(bomba)));
  EXPECT_THAT(c->instalacionesIluminacion(), ElementsAre(Value(a), Value(b)));
  EXPECT_THAT(c->contribucionesEnergeticas(), IsEmpty());
  EXPECT_THAT(c->potenciaInstaladaIluminacion(), DoubleEq(2000.0));

  // Of two installations measures, the one linked first answers.
  luz(enMedida, medidaDe<MedidaMejoraInstalaciones>(c), 7.0);
  EXPECT_THAT(c->potenciaInstaladaIluminacion(), DoubleEq(2000.0));
  // Unlinked, it leaves the set to the project again.
  medida->set(MedidaMejora::conjunto, Value());
  EXPECT_THAT(c->potenciaInstaladaIluminacion(), DoubleEq(7.0));
}

TEST_F(InstalacionesConjuntoTest, ProjectWithoutInstallations) {
  ConjuntoMedidaMejora* vacio = conjuntoDe(orm::make<Proyecto>());
  EXPECT_THAT(*vacio->instalaciones(), IsEmpty());
  EXPECT_THAT(vacio->instalacionesTermicas(), IsEmpty());
  EXPECT_THAT(vacio->instalacionesIluminacion(), IsEmpty());
  EXPECT_THAT(vacio->contribucionesEnergeticas(), IsEmpty());
  EXPECT_EQ(vacio->potenciaInstaladaIluminacion(), 0.0);
}

// A whole-building set inherits the queries unchanged.
TEST_F(InstalacionesConjuntoTest, WholeBuildingSetAnswersAlike) {
  auto* completo = orm::make<ConjuntoMedidaMejoraEdificioCompleto>(
      {orm::arg(ConjuntoMedidaMejora::nombre, "E"), orm::arg(ConjuntoMedidaMejora::proyecto, p)});
  EXPECT_THAT(completo->potenciaInstaladaIluminacion(), DoubleEq(600.0));
  MedidaMejora* medida = orm::make<MedidaMejoraInstalaciones>();
  medida->set(MedidaMejora::conjunto, completo);
  luz(Instalacion::medida, medida, 40.0);
  EXPECT_THAT(completo->potenciaInstaladaIluminacion(), DoubleEq(40.0));
  EXPECT_THAT(completo->contribucionesEnergeticas(), IsEmpty());
}

}  // namespace
}  // namespace modeltest
