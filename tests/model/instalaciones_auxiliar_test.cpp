// Installations of a project or an installations measure by service and kind, and the host
// installation arrays written from them.
#include <gmock/gmock.h>

#include "model/contribuciones.hpp"
#include "model/equipos_terciario.hpp"
#include "model/generadores.hpp"
#include "model/iluminacion.hpp"
#include "model/medidas.hpp"
#include "model/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a generator of class T with the service flags and covered areas given and hangs it from
// `owner` through the field that `link` names. Whatever isn't passed, such as `supACS`, keeps the
// class's default.
template <class T>
Model* generador(Model* owner, std::string_view link, bool acs, bool cal, bool ref, double supCal = 0.0,
                 double supRef = 0.0) {
  Model* g = orm::make<T>();
  g->set("nombre", "g");
  g->set("servicioACS", acs);
  g->set("servicioCal", cal);
  g->set("servicioRef", ref);
  g->set("supCal", supCal);
  g->set("supRef", supRef);
  // The row carries the record's own id, so the rows of two generators of one class can be told
  // apart in the arrays.
  g->set("datosOriginalTarvo", Value::makeList({"fila", Value(g->id())}));
  g->set(link, owner);
  return g;
}

using InstalacionesAuxiliarTest = ModelTest;

TEST_F(InstalacionesAuxiliarTest, OwnerWithoutInstallations) {
  Proyecto* p = orm::make<Proyecto>();
  EXPECT_FALSE(p->tieneInstalaciones());
  EXPECT_THAT(p->instalacionesTermicas(), IsEmpty());
  EXPECT_THAT(p->instalacionesIluminacion(), IsEmpty());
  EXPECT_EQ(p->supCal(), 0.0);
  Value vacio = Value::makeList();
  for (int i = 0; i < 12; ++i) {
    // Each of the twelve places is an empty list, not a null value, so a reader can index the
    // result without asking first whether the owner has installations.
    EXPECT_EQ(p->getArrayAplicacionTarvoInstalaciones().list()[static_cast<std::size_t>(i)], vacio);
  }
  EXPECT_EQ(p->getArrayAplicacionTarvoInstalaciones().list().size(), 12u);

  // A list that exists but was emptied again.
  Model* g = generador<EquipoRendimientoConstante>(p, "proyecto", true, false, false);
  g->set("proyecto", Value());
  // `tieneInstalaciones` tells whether the owner's list has come to exist, not whether it holds
  // anything: false above, before the first link, and still true here after the one generator was
  // taken out.
  EXPECT_TRUE(p->tieneInstalaciones());
  EXPECT_THAT(p->instalacionesSoloACS(), IsEmpty());
  // The exports above ran before the generator was made, so this shows that exporting an owner
  // with nothing reports nothing.
  EXPECT_TRUE(p->get("erroresExportacion").list().empty());
}

// All six generators hang from one project, so each group has to reject the other five. The one
// with all three flags covers ACS too, yet must be missing from `instalacionesSoloACS` and stand
// in `instalacionesMixto3` alone. The two combinations left out, ACS with Ref and no service at
// all, are the subject of the last test.
TEST_F(InstalacionesAuxiliarTest, ServiceGroupsAreExactCombinations) {
  Proyecto* p = orm::make<Proyecto>();
  struct Row {
    const char* group;
    bool acs, cal, ref;
  } rows[] = {{"instalacionesSoloACS", true, false, false}, {"instalacionesSoloCal", false, true, false},
              {"instalacionesSoloRef", false, false, true}, {"instalacionesClima", false, true, true},
              {"instalacionesMixto2", true, true, false},   {"instalacionesMixto3", true, true, true}};
  std::vector<Model*> made;
  for (const Row& r : rows) made.push_back(generador<CalderaEstimada>(p, "proyecto", r.acs, r.cal, r.ref));
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_THAT(p->get(rows[i].group).list(), ElementsAre(Value(made[i]))) << rows[i].group;
  // Empty although every group above holds a generator, so this is not the union of the groups.
  EXPECT_THAT(p->getInstalacionesSgServicio(), IsEmpty());
}

TEST_F(InstalacionesAuxiliarTest, ThermalListFollowsTheHostOrderAndSumsAreasOfAll) {
  Proyecto* p = orm::make<Proyecto>();
  Model* caldera = generador<CalderaEstimada>(p, "proyecto", false, true, false, 80.0, 5.0);
  Model* bomba = generador<BombaDeCalorEstimada>(p, "proyecto", true, false, false, 20.0, 0.0);
  Model* raro = generador<BombaDeCalorEstimada>(p, "proyecto", true, false, true, 1000.0);  // in no group
  Model* ajena = generador<CalderaEstimada>(p, "proyecto", false, true, false, 500.0);
  // The generator still points to the project; having a measure as well is what keeps it out of
  // the project's thermal list.
  ajena->set("medida", orm::make<MedidaMejoraInstalaciones>());  // belongs to a measure
  // `bomba` was made after `caldera` and comes first, so the order is not that of creation.
  EXPECT_THAT(p->instalacionesTermicas(), ElementsAre(Value(bomba), Value(caldera)));
  // The sum is that of the two listed, 80.0 + 20.0 = 100.0. `bomba` adds its 20.0 with
  // `servicioCal` false, while the 1000.0 of `raro` and the 500.0 of `ajena`, neither of them
  // listed above, stay out.
  EXPECT_EQ(p->supCal(), 100.0);  // every thermal generator adds its area, whatever it covers
  EXPECT_EQ(p->supRef(), 5.0);
  (void)raro;

  Model* l1 = orm::make<IluminacionConocida>();
  Model* l2 = orm::make<IluminacionEstimada>();
  Model* v = orm::make<VentiladorConocido>();
  for (Model* r : {l1, l2, v}) r->set("proyecto", p);
  // Both lighting classes share one list, and the fan, linked to the same project, goes to its
  // own.
  EXPECT_THAT(p->instalacionesIluminacion(), ElementsAre(Value(l1), Value(l2)));
  EXPECT_THAT(p->ventiladores(), ElementsAre(Value(v)));
  EXPECT_THAT(p->bombas(), IsEmpty());
}

TEST_F(InstalacionesAuxiliarTest, ProjectArraysHoldValidRowsAndReportTheRest) {
  Proyecto* p = orm::make<Proyecto>();
  Model* caldera = generador<EquipoRendimientoConstante>(p, "proyecto", false, true, false);
  Model* luz = orm::make<IluminacionConocida>();  // lacks its required values
  luz->set("proyecto", p);
  Value arrays = p->getArrayAplicacionTarvoInstalaciones();
  ASSERT_EQ(arrays.list().size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // Place 1 takes the generators that cover heating alone; the last test finds those of ACS
    // alone at place 0.
    if (i == 1) {
      ASSERT_EQ(arrays.list()[i].list().size(), 1u);
      // The row is the installation's own, not a copy.
      EXPECT_EQ(arrays.list()[i].list()[0].listPtr(), caldera->get("datosOriginalTarvo").listPtr());
    } else {
      EXPECT_THAT(arrays.list()[i].list(), IsEmpty());
    }
  }
  // An installation that fails its checks leaves no row and no gap in the arrays; it is told of
  // here instead.
  EXPECT_THAT(p->get("erroresExportacion").list(), ElementsAre(Value(luz)));
  p->getArrayAplicacionTarvoInstalaciones();  // the caller empties the list, not the export
  // The second export appends `luz` again without looking for it in the list: 1 + 1 = 2.
  EXPECT_EQ(p->get("erroresExportacion").list().size(), 2u);
}

TEST_F(InstalacionesAuxiliarTest, AMeasuresInstallationIsWrittenOnlyByTheMeasure) {
  Proyecto* p = orm::make<Proyecto>();
  Model* conjunto = orm::make<ConjuntoMedidaMejora>();
  conjunto->set("proyecto", p);
  auto* medida = orm::make<MedidaMejoraInstalaciones>();
  medida->set("conjunto", conjunto);
  Model* aire = orm::make<AirePrimario>();
  aire->set("nombre", "a");
  aire->set("datosOriginalTarvo", Value::makeList({"aire"}));
  aire->set("medida", medida);
  // Linked to the measure and to the project at once, which is the case where one row could be
  // written twice.
  aire->set("proyecto", p);
  EXPECT_THAT(medida->getArrayAplicacionTarvoInstalaciones().list()[8].list(), ElementsAre(Value::makeList({"aire"})));
  EXPECT_THAT(p->getArrayAplicacionTarvoInstalaciones().list()[8].list(), IsEmpty());
  // Two exports ran and left one entry, the installation whose row the project did not write.
  EXPECT_THAT(p->get("erroresExportacion").list(), ElementsAre(Value(aire)));

  // The measure's invalid installations go to the project of its set.
  Model* mala = orm::make<ContribucionEnergetica>();
  mala->set("medida", medida);
  medida->getArrayAplicacionTarvoInstalaciones();
  // The measure reaches the list through its set's project. Exporting again adds `mala` after
  // `aire` and does not repeat `aire`, whose row the measure can write.
  EXPECT_THAT(p->get("erroresExportacion").list(), ElementsAre(Value(aire), Value(mala)));
  EXPECT_THAT(medida->getArrayAplicacionTarvoInstalacionesSegunTipo(), IsEmpty());
}

TEST_F(InstalacionesAuxiliarTest, GeneratorNoGroupCanHoldIsReported) {
  Proyecto* p = orm::make<Proyecto>();
  Model* acsRef = generador<EquipoRendimientoConstante>(p, "proyecto", true, false, true);
  Model* ninguno = generador<EquipoRendimientoConstante>(p, "proyecto", false, false, false);
  generador<EquipoRendimientoConstante>(p, "proyecto", true, false, false);
  Value arrays = p->getArrayAplicacionTarvoInstalaciones();
  // One row, from the generator of ACS alone: `acsRef` covers ACS too but must not slip into this
  // place.
  EXPECT_EQ(arrays.list()[0].list().size(), 1u);
  EXPECT_THAT(p->get("erroresExportacion").list(), ElementsAre(Value(acsRef), Value(ninguno)));
}

}  // namespace
}  // namespace modeltest
