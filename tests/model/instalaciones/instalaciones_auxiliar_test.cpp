// Installations of a project or an installations measure by service and kind, and the host
// installation arrays written from them.
#include <gmock/gmock.h>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EG = EquipoGeneracion;
using Aux = InstalacionesAuxiliar::Calculado;

// A generator of class T linked to its owner through `link`, with its services, covered areas and
// a host row of its own.
template <class T>
Model* generador(Model* owner, const orm::Handle& link, bool acs, bool cal, bool ref, double supCal = 0.0,
                 double supRef = 0.0) {
  Model* g = orm::make<T>();
  g->set(Instalacion::nombre, "g");
  g->set(EG::servicioACS, acs);
  g->set(EG::servicioCal, cal);
  g->set(EG::servicioRef, ref);
  g->set(EG::supCal, supCal);
  g->set(EG::supRef, supRef);
  g->set(Instalacion::datosOriginalTarvo, Value::makeList({"fila", Value(g->id())}));
  g->set(link, Value(owner));
  return g;
}

const core::List& errores(const Proyecto* p) { return p->value(Proyecto::erroresExportacion).items(); }

using InstalacionesAuxiliarTest = ModelTest;

TEST_F(InstalacionesAuxiliarTest, OwnerWithoutInstallations) {
  Proyecto* p = orm::make<Proyecto>();
  EXPECT_FALSE(p->instalacionesAuxiliar().tieneInstalaciones());
  EXPECT_FALSE(p->get(Aux::tieneInstalaciones));
  EXPECT_THAT(p->instalacionesTermicas(), IsEmpty());
  EXPECT_THAT(p->instalacionesAuxiliar().instalacionesIluminacion(), IsEmpty());
  EXPECT_EQ(p->instalacionesAuxiliar().supCal(), 0.0);
  EXPECT_EQ(p->get(Aux::supRef), 0.0);
  Value vacio = Value::makeList();
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(p->getArrayAplicacionTarvoInstalaciones().list()[static_cast<std::size_t>(i)], vacio);
  }
  EXPECT_EQ(p->getArrayAplicacionTarvoInstalaciones().list().size(), 12u);

  // A list that exists but was emptied again.
  Model* g = generador<EquipoRendimientoConstante>(p, Instalacion::proyecto, true, false, false);
  g->set(Instalacion::proyecto, Value());
  EXPECT_TRUE(p->instalacionesAuxiliar().tieneInstalaciones());
  EXPECT_TRUE(p->get(Aux::tieneInstalaciones));
  EXPECT_THAT(p->instalacionesAuxiliar().instalacionesSoloACS(), IsEmpty());
  EXPECT_THAT(errores(p), IsEmpty());
}

TEST_F(InstalacionesAuxiliarTest, ServiceGroupsAreExactCombinations) {
  Proyecto* p = orm::make<Proyecto>();
  struct Row {
    const orm::Computed<Value>* group;
    bool acs, cal, ref;
  } rows[] = {{&Aux::instalacionesSoloACS, true, false, false}, {&Aux::instalacionesSoloCal, false, true, false},
              {&Aux::instalacionesSoloRef, false, false, true}, {&Aux::instalacionesClima, false, true, true},
              {&Aux::instalacionesMixto2, true, true, false},   {&Aux::instalacionesMixto3, true, true, true}};
  std::vector<Model*> made;
  for (const Row& r : rows) made.push_back(generador<CalderaEstimada>(p, Instalacion::proyecto, r.acs, r.cal, r.ref));
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_THAT(p->get(*rows[i].group).items(), ElementsAre(Value(made[i]))) << rows[i].group->name();
  EXPECT_THAT(p->getInstalacionesSgServicio(), IsEmpty());
}

TEST_F(InstalacionesAuxiliarTest, ThermalListFollowsTheHostOrderAndSumsAreasOfAll) {
  Proyecto* p = orm::make<Proyecto>();
  const auto& enProyecto = Instalacion::proyecto;
  Model* caldera = generador<CalderaEstimada>(p, enProyecto, false, true, false, 80.0, 5.0);
  Model* bomba = generador<BombaDeCalorEstimada>(p, enProyecto, true, false, false, 20.0, 0.0);
  generador<BombaDeCalorEstimada>(p, enProyecto, true, false, true, 1000.0);  // in no group
  Model* ajena = generador<CalderaEstimada>(p, enProyecto, false, true, false, 500.0);
  ajena->set(Instalacion::medida, Value(orm::make<MedidaMejoraInstalaciones>()));  // belongs to a measure
  EXPECT_THAT(p->instalacionesTermicas(), ElementsAre(Value(bomba), Value(caldera)));
  EXPECT_THAT(p->get(Aux::instalacionesTermicas).items(), ElementsAre(Value(bomba), Value(caldera)));
  EXPECT_EQ(p->instalacionesAuxiliar().supCal(), 100.0);  // every thermal generator adds its area, whatever it covers
  EXPECT_EQ(p->get(Aux::supCal), 100.0);
  EXPECT_EQ(p->get(Aux::supRef), 5.0);

  Model* l1 = orm::make<IluminacionConocida>();
  Model* l2 = orm::make<IluminacionEstimada>();
  Model* v = orm::make<VentiladorConocido>();
  for (Model* r : {l1, l2, v}) r->set(enProyecto, Value(p));
  EXPECT_THAT(p->instalacionesAuxiliar().instalacionesIluminacion(), ElementsAre(Value(l1), Value(l2)));
  EXPECT_THAT(p->get(Aux::instalacionesIluminacion).items(), ElementsAre(Value(l1), Value(l2)));
  EXPECT_THAT(p->instalacionesAuxiliar().ventiladores(), ElementsAre(Value(v)));
  EXPECT_THAT(p->instalacionesAuxiliar().bombas(), IsEmpty());
}

// Each class list holds its kind in every mode and nothing else, read as the computed attribute or
// as the owner's own operation.
TEST_F(InstalacionesAuxiliarTest, ClassListsHoldTheirKindInEveryMode) {
  Proyecto* p = orm::make<Proyecto>();
  struct Row {
    const orm::Computed<Value>* lista;
    core::List (*operacion)(const Proyecto&);
    std::vector<const char*> clases;
  };
  const Row rows[] = {
      {&Aux::contribucionesEnergeticas,
       [](const Proyecto& o) { return o.instalacionesAuxiliar().contribucionesEnergeticas(); },
       {"ContribucionEnergetica"}},
      {&Aux::instalacionesIluminacion,
       [](const Proyecto& o) { return o.instalacionesAuxiliar().instalacionesIluminacion(); },
       {"IluminacionConocida", "IluminacionEstimada"}},
      {&Aux::instalacionesAirePrimario,
       [](const Proyecto& o) { return o.instalacionesAuxiliar().instalacionesAirePrimario(); },
       {"AirePrimario"}},
      {&Aux::ventiladores,
       [](const Proyecto& o) { return o.instalacionesAuxiliar().ventiladores(); },
       {"VentiladorConocido", "VentiladorEstimado", "VentiladorEstimadoPorEscalones", "VentiladorEstimadoPorCurva"}},
      {&Aux::bombas,
       [](const Proyecto& o) { return o.instalacionesAuxiliar().bombas(); },
       {"BombaConocida", "BombaEstimada", "BombaEstimadaPorEscalones", "BombaEstimadaPorCurva"}},
      {&Aux::torresRefrigeracion,
       [](const Proyecto& o) { return o.instalacionesAuxiliar().torresRefrigeracion(); },
       {"TorreRefrigeracionConocida", "TorreRefrigeracionEstimada", "TorreRefrigeracionEstimadaPorEscalones",
        "TorreRefrigeracionEstimadaPorCurva"}}};
  std::vector<std::vector<Value>> esperadas;
  for (const Row& row : rows) {
    esperadas.emplace_back();
    for (const char* cls : row.clases)
      esperadas.back().push_back(Value(modelClass(cls).construct({orm::arg(Instalacion::proyecto, p)})));
  }
  // a generator and a bare installation are in none of them
  generador<EquipoRendimientoConstante>(p, Instalacion::proyecto, false, true, false);
  orm::make<Instalacion>({orm::arg(Instalacion::proyecto, p)});
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].lista->name());
    EXPECT_THAT(p->get(*rows[i].lista).items(), ::testing::ElementsAreArray(esperadas[i]));
    EXPECT_THAT(rows[i].operacion(*p), ::testing::ElementsAreArray(esperadas[i]));
  }
}

// Every installation class of the model names the kind whose group lists it: the class the group
// stands for, whatever the mode; none for a generator, a mode alone or a bare installation.
TEST_F(InstalacionesAuxiliarTest, EveryInstallationClassNamesTheGroupOfItsKind) {
  using C = ClaseInstalacion;
  const std::pair<C, const orm::ClassInfo& (*)()> grupos[] = {
      {C::ContribucionEnergetica, &orm::info<ContribucionEnergetica>},
      {C::Iluminacion, &orm::info<Iluminacion>},
      {C::AirePrimario, &orm::info<AirePrimario>},
      {C::Ventilador, &orm::info<Ventilador>},
      {C::Bomba, &orm::info<Bomba>},
      {C::TorreRefrigeracion, &orm::info<TorreRefrigeracion>}};
  int instalaciones = 0, listadas = 0;
  for (const auto& cls : modelsModule().classes()) {
    if (!cls->canConstruct() || !cls->isSubclassOf(orm::info<Instalacion>())) continue;
    SCOPED_TRACE(cls->name());
    const auto* r = dynamic_cast<const Instalacion*>(cls->construct({}));
    ASSERT_NE(r, nullptr);
    std::optional<C> esperada;
    for (const auto& [clase, info] : grupos)
      if (cls->isSubclassOf(info())) esperada = clase;
    EXPECT_EQ(r->claseListada(), esperada);
    ++instalaciones;
    listadas += esperada.has_value();
  }
  // contribution, 2 lighting modes, primary air and the 12 modes of fans, pumps and towers at least
  EXPECT_GE(listadas, 16);
  EXPECT_GT(instalaciones, listadas);
}

TEST_F(InstalacionesAuxiliarTest, ProjectArraysHoldValidRowsAndReportTheRest) {
  Proyecto* p = orm::make<Proyecto>();
  p->set(Proyecto::superficie, 100.0);
  Model* caldera = generador<EquipoRendimientoConstante>(p, Instalacion::proyecto, false, true, false, 25.0);
  caldera->set(EquipoGeneracion::rendCalConocido, 92.0);
  Model* luz = orm::make<IluminacionConocida>();  // lacks its required values
  luz->set(Instalacion::proyecto, Value(p));
  Value arrays = p->getArrayAplicacionTarvoInstalaciones();
  ASSERT_EQ(arrays.list().size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    if (i == 1) {
      ASSERT_EQ(arrays.list()[i].list().size(), 1u);
      // The generator's own row, written from its values.
      EXPECT_EQ(arrays.list()[i].list()[0], orm::as<Instalacion>(caldera)->exportarAAplicacionTarvo());
      EXPECT_EQ(arrays.list()[i].list()[0].list()[5].list()[1], Value::makeList({"25.00", "25.00"}));
    } else {
      EXPECT_THAT(arrays.list()[i].list(), IsEmpty());
    }
  }
  EXPECT_THAT(errores(p), ElementsAre(Value(luz)));
  // The caller empties the list, not the export; built again, the rows list a record once.
  p->getArrayAplicacionTarvoInstalaciones();
  EXPECT_THAT(errores(p), ElementsAre(Value(luz)));
}

TEST_F(InstalacionesAuxiliarTest, AMeasuresInstallationIsWrittenOnlyByTheMeasure) {
  Proyecto* p = orm::make<Proyecto>();
  Model* conjunto = orm::make<ConjuntoMedidaMejora>();
  conjunto->set(ConjuntoMedidaMejora::proyecto, Value(p));
  auto* medida = orm::make<MedidaMejoraInstalaciones>();
  medida->set(MedidaMejora::conjunto, Value(conjunto));
  Model* aire = orm::make<AirePrimario>();
  aire->set(Instalacion::nombre, "a");
  aire->set(AirePrimario::caudal, 100.0);
  aire->set(Instalacion::medida, Value(medida));
  aire->set(Instalacion::proyecto, Value(p));
  EXPECT_THAT(medida->instalacionesAuxiliar().getArrayAplicacionTarvoInstalaciones().list()[8].list(),
              ElementsAre(Value::makeList({"a", "ventilacion", "100.0", false, std::int64_t{0}, "Edificio Objeto"})));
  EXPECT_THAT(p->getArrayAplicacionTarvoInstalaciones().list()[8].list(), IsEmpty());
  EXPECT_THAT(errores(p), ElementsAre(Value(aire)));

  // The measure's invalid installations go to the project of its set.
  Model* mala = orm::make<ContribucionEnergetica>();
  mala->set(Instalacion::medida, Value(medida));
  medida->instalacionesAuxiliar().getArrayAplicacionTarvoInstalaciones();
  EXPECT_THAT(errores(p), ElementsAre(Value(aire), Value(mala)));
  EXPECT_THAT(medida->instalacionesAuxiliar().getArrayAplicacionTarvoInstalacionesSegunTipo({}), IsEmpty());
}

// A measure's installation that cannot be written needs the project of the measure's set to be
// reported to.
TEST_F(InstalacionesAuxiliarTest, AMeasureOutsideAProjectCannotReportItsErrors) {
  auto* medida = orm::make<MedidaMejoraInstalaciones>();
  orm::make<ContribucionEnergetica>({orm::arg(Instalacion::medida, medida)});  // lacks its name
  expectError<core::UserDataError>([&] { medida->instalacionesAuxiliar().getArrayAplicacionTarvoInstalaciones(); },
                                   "Falta el dato «conjunto»");
  Model* conjunto = orm::make<ConjuntoMedidaMejora>();
  medida->set(MedidaMejora::conjunto, Value(conjunto));
  expectError<core::UserDataError>([&] { medida->instalacionesAuxiliar().getArrayAplicacionTarvoInstalaciones(); },
                                   "Falta el dato «proyecto»");
}

// Which installations are an owner's is its class's entry: a record of a class without one owns none
// and is no place to list them from, whatever related lists it holds.
TEST_F(InstalacionesAuxiliarTest, OnlyOwnerClassesListInstallations) {
  Model* zona = orm::make<Zona>();
  orm::make<ContribucionEnergetica>({orm::arg(Instalacion::zona, zona)});
  expectError<core::InternalError>([&] { InstalacionesAuxiliar{*zona}; }, "Zona is no owner of installations");
  expectError<core::InternalError>([&] { zona->value(InstalacionesAuxiliar::Calculado::supCal); },
                                   "InstalacionesAuxiliar::supCal is not a member of Zona");
  // A measure's own list is the one its entry names, not the project's.
  Proyecto* p = orm::make<Proyecto>();
  auto* medida = orm::make<MedidaMejoraInstalaciones>();
  Model* delProyecto = orm::make<ContribucionEnergetica>({orm::arg(Instalacion::proyecto, p)});
  Model* deLaMedida = orm::make<ContribucionEnergetica>({orm::arg(Instalacion::medida, medida)});
  EXPECT_THAT(p->get(InstalacionesAuxiliar::Calculado::contribucionesEnergeticas).items(),
              ElementsAre(Value(delProyecto)));
  EXPECT_THAT(medida->get(InstalacionesAuxiliar::Calculado::contribucionesEnergeticas).items(),
              ElementsAre(Value(deLaMedida)));
}

TEST_F(InstalacionesAuxiliarTest, ACoveredAreaThatIsNoNumberIsTheUsersToFix) {
  Proyecto* p = orm::make<Proyecto>();
  Model* g = generador<CalderaEstimada>(p, Instalacion::proyecto, false, true, false);
  g->set(EG::supCal, "mucha");
  expectError<core::UserDataError>([&] { p->instalacionesAuxiliar().supCal(); },
                                   "El dato «Superficie cubierta de calefacción [m²]» debe ser un número y es «mucha»");
}

TEST_F(InstalacionesAuxiliarTest, GeneratorNoGroupCanHoldIsReported) {
  Proyecto* p = orm::make<Proyecto>();
  Model* acsRef = generador<EquipoRendimientoConstante>(p, Instalacion::proyecto, true, false, true);
  Model* ninguno = generador<EquipoRendimientoConstante>(p, Instalacion::proyecto, false, false, false);
  generador<EquipoRendimientoConstante>(p, Instalacion::proyecto, true, false, false)
      ->set(EquipoGeneracion::rendACSConocido, 90.0);
  p->set(Proyecto::superficie, 100.0);
  Value arrays = p->getArrayAplicacionTarvoInstalaciones();
  EXPECT_EQ(arrays.list()[0].list().size(), 1u);
  EXPECT_THAT(errores(p), ElementsAre(Value(acsRef), Value(ninguno)));
}

// A generator whose row the user's data cannot give (its covered share with no project area to
// take it against) is reported, and the generators after it are still written.
TEST_F(InstalacionesAuxiliarTest, AGeneratorWhoseShareCannotBeComputedIsReportedAndTheRestWritten) {
  Proyecto* p = orm::make<Proyecto>();  // no area
  Model* sinArea = generador<EquipoRendimientoConstante>(p, Instalacion::proyecto, false, true, false, 25.0);
  sinArea->set(EquipoGeneracion::rendCalConocido, 92.0);
  Model* enZona = generador<EquipoRendimientoConstante>(p, Instalacion::proyecto, false, true, false, 10.0);
  enZona->set(EquipoGeneracion::rendCalConocido, 90.0);
  enZona->set(Instalacion::zona, Value(zonaDe(p, "Planta", 40.0)));
  expectError<core::UserDataError>([&] { orm::as<Instalacion>(sinArea)->exportarAAplicacionTarvo(); },
                                   "Falta el dato «Superficie (m²)»");
  const Value arrays = p->getArrayAplicacionTarvoInstalaciones();
  ASSERT_EQ(arrays.list()[1].list().size(), 1u);
  EXPECT_EQ(arrays.list()[1].list()[0], orm::as<Instalacion>(enZona)->exportarAAplicacionTarvo());
  EXPECT_EQ(arrays.list()[1].list()[0].list()[5].list()[1], Value::makeList({"10.00", "25.00"}));
  EXPECT_THAT(errores(p), ElementsAre(Value(sinArea)));
}

}  // namespace
}  // namespace modeltest
