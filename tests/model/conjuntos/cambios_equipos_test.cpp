// The hot-water and heating generators a set removes and adds, between its base project and its
// improved project.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "consultas_fixture.hpp"
#include "instalaciones_fixture.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/instalaciones/generadores.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Clave = ConjuntoMedidaMejora::ClaveEquipo;
using Claves = std::vector<Clave>;

// A generator as a row gives it: its class, name, fuel, type and the three services.
struct Gen {
  // A plain function pointer lets a table row choose the class of its record:
  // `&crea<CalderaEstimada>` and `&crea<BombaDeCalorConocida>` have the same type, and `anade`
  // calls whichever the row holds.
  Model* (*crea)();
  const char* nombre;
  const char* combustible;
  const char* tipo;
  // Only `ref` has a default, so a row that gives two flags is a generator without cooling; the
  // cooling rows write the third flag.
  bool acs, cal, ref = false;
};
// Widens the result to Model*, which gives each instantiation the one signature that Gen::crea
// accepts.
template <class T>
Model* crea() {
  return orm::make<T>();
}

// Fields are set through the handles of Instalacion and EquipoGeneracion, so boilers and heat
// pumps share this one path. Name, fuel and type end up in the keys compared, while the three
// service flags decide which comparisons the generator enters.
void anade(Proyecto* p, const Gen& g) {
  Model* r = g.crea();
  r->set(Instalacion::nombre, g.nombre);
  r->set(Instalacion::combustible, g.combustible);
  r->set(Instalacion::tipo, g.tipo);
  r->set(EquipoGeneracion::servicioACS, g.acs);
  r->set(EquipoGeneracion::servicioCal, g.cal);
  r->set(EquipoGeneracion::servicioRef, g.ref);
  r->set(Instalacion::proyecto, p);
}

// A group holding a measure list with a host object inside, as an exported group does.
Value grupoCon(Value mejoras) {
  auto grupo = std::make_shared<core::HostObject>("grupoMedidasMejora");
  grupo->set("nombre", "C");
  grupo->set("mejoras", std::move(mejoras));
  return Value(core::ObjectPtr(grupo));
}

// Three entries of different shape: a list with an empty list inside, an insulation measure named
// by the argument, and a host object. Code that walks the group's measures therefore meets both
// nested lists and an object.
Value mejorasDe(const char* medida) {
  auto hueco = std::make_shared<core::HostObject>("HuecoConocidas");
  hueco->set("descripcion", "V1");
  return Value::makeList({Value::makeList({"", Value::makeList(), false}),
                          Value::makeList({medida, "Adición de Aislamiento Térmico", Value::makeList({0.4})}),
                          Value(core::ObjectPtr(hueco))});
}

class CambiosEquiposTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    base = orm::make<Proyecto>();
    c = conjuntoDe(base);
    // The group has to be in place before a test calls `mejorado()`, which notes the improved
    // project against the measures held at that moment.
    c->set(ConjuntoMedidaMejora::conjuntoTarvo, grupoCon(mejorasDe("Fachadas")));
  }
  // Links a hand-made improved project, noted as built from the group's measures as they stand.
  Proyecto* mejorado() {
    Proyecto* q = orm::make<Proyecto>();
    c->set(ConjuntoMedidaMejora::proyectoMejorado, Value(q));
    // The note covers the measures of the group, not the generators, so a test may go on adding
    // generators to the returned project. KeysInOneProjectOnly checks afterwards that the
    // comparisons kept this same project.
    conjuntos::anotaMejorasDelProyectoMejorado(*c);
    return q;
  }
  Proyecto* base = nullptr;
  ConjuntoMedidaMejora* c = nullptr;
};

// Both services and no cooling, so this boiler takes part in all three comparisons; `kBomba` has
// the same services, which makes a swap of the two show in each of them.
const Gen kCaldera{&crea<CalderaEstimada>, "Caldera", "Gas Natural", "Caldera Estándar", true, true};
const Gen kBomba{&crea<BombaDeCalorConocida>, "Bomba", "Electricidad", "Bomba de Calor", true, true};

// Removed and added keys of the three comparisons, for base and improved generators.
struct CambiosRow {
  const char* nombre;
  std::vector<Gen> base, mejorado;
  // The order is removed then added, for hot water, for heating, and for both together. Keys of
  // the first two comparisons have three parts; those of the last have four, with the class name
  // in front.
  Claves quitadosACS, anadidosACS, quitadosCal, anadidosCal, quitadosACSCal, anadidosACSCal;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const CambiosRow& r, std::ostream* os) { *os << r.nombre; }

// WithParamInterface adds only the parameter, as the fixture already brings the test base class.
// SetUp runs anew for each row, so a row starts with a base project that has no generators.
class CambiosTablaTest : public CambiosEquiposTest, public ::testing::WithParamInterface<CambiosRow> {};

TEST_P(CambiosTablaTest, KeysInOneProjectOnly) {
  const CambiosRow& row = GetParam();
  Proyecto* q = mejorado();
  // Both projects are filled before the first comparison is asked for, since the answers describe
  // the generators present at the time of the call.
  for (const Gen& g : row.base) anade(base, g);
  for (const Gen& g : row.mejorado) anade(q, g);
  const auto acs = c->get_cambios_equipos_ACS();
  const auto cal = c->get_cambios_equipos_Cal();
  const auto ambos = c->get_cambios_equipos_ACS_Cal();
  // Vectors are compared whole, so the order and the repetitions of keys matter here: a boiler
  // held twice in the base and absent from the improved project is expected as two equal removed
  // keys.
  EXPECT_EQ(acs.quitados, row.quitadosACS);
  EXPECT_EQ(acs.anadidos, row.anadidosACS);
  EXPECT_EQ(cal.quitados, row.quitadosCal);
  EXPECT_EQ(cal.anadidos, row.anadidosCal);
  EXPECT_EQ(ambos.quitados, row.quitadosACSCal);
  EXPECT_EQ(ambos.anadidos, row.anadidosACSCal);
  // the project linked is used as it is
  EXPECT_EQ(c->parent(ConjuntoMedidaMejora::proyectoMejorado), q);
}

const Clave kClaveCaldera{"Caldera", "Gas Natural", "Caldera Estándar"};
const Clave kClaveBomba{"Bomba", "Electricidad", "Bomba de Calor"};
// The same boiler as `kClaveCaldera`, with its class in front. That part is what separates an
// estimated boiler from a known one with equal name, fuel and type.
const Clave kClaveCalderaConClase{"CalderaEstimada", "Caldera", "Gas Natural", "Caldera Estándar"};

// The lambda at the end turns each row's name into part of a test name, so names must be unique
// and hold only letters, digits and underscores. In "same_generators" the two projects list their
// generators in opposite order and no key is expected, so position does not count. In
// "hot_water_added_to_heating" the boiler goes from heating only to both services: the hot-water
// comparison gains a key, while the combined one already had it on both sides and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Conjunto, CambiosTablaTest,
    ::testing::Values(
        CambiosRow{"same_generators", {kCaldera, kBomba}, {kBomba, kCaldera}, {}, {}, {}, {}, {}, {}},
        // A boiler replaced by a heat pump under another name.
        CambiosRow{"boiler_to_heat_pump",
                   {kCaldera},
                   {kBomba},
                   {kClaveCaldera},
                   {kClaveBomba},
                   {kClaveCaldera},
                   {kClaveBomba},
                   {kClaveCalderaConClase},
                   {{"BombaDeCalorConocida", "Bomba", "Electricidad", "Bomba de Calor"}}},
        CambiosRow{"fuel_changed",
                   {{&crea<CalderaEstimada>, "Caldera", "Gasóleo-C", "Caldera Estándar", false, true}},
                   {{&crea<CalderaEstimada>, "Caldera", "Gas Natural", "Caldera Estándar", false, true}},
                   {},
                   {},
                   {{"Caldera", "Gasóleo-C", "Caldera Estándar"}},
                   {kClaveCaldera},
                   {{"CalderaEstimada", "Caldera", "Gasóleo-C", "Caldera Estándar"}},
                   {kClaveCalderaConClase}},
        CambiosRow{"name_changed",
                   {kCaldera},
                   {{&crea<CalderaEstimada>, "Caldera nueva", "Gas Natural", "Caldera Estándar", true, true}},
                   {kClaveCaldera},
                   {{"Caldera nueva", "Gas Natural", "Caldera Estándar"}},
                   {kClaveCaldera},
                   {{"Caldera nueva", "Gas Natural", "Caldera Estándar"}},
                   {kClaveCalderaConClase},
                   {{"CalderaEstimada", "Caldera nueva", "Gas Natural", "Caldera Estándar"}}},
        // Only the hot-water-and-heating comparison sees the class.
        CambiosRow{"estimated_to_known",
                   {kCaldera},
                   {{&crea<CalderaConocida>, "Caldera", "Gas Natural", "Caldera Estándar", true, true}},
                   {},
                   {},
                   {},
                   {},
                   {kClaveCalderaConClase},
                   {{"CalderaConocida", "Caldera", "Gas Natural", "Caldera Estándar"}}},
        // Heating only, then hot water and heating: new to the hot-water comparison only.
        CambiosRow{"hot_water_added_to_heating",
                   {{&crea<CalderaEstimada>, "Caldera", "Gas Natural", "Caldera Estándar", false, true}},
                   {kCaldera},
                   {},
                   {kClaveCaldera},
                   {},
                   {},
                   {},
                   {}},
        // Cooling only, and hot water with cooling, are in no generator group.
        CambiosRow{"cooling_never_counts",
                   {{&crea<BombaDeCalorConocida>, "Enfriadora", "Electricidad", "Bomba de Calor", false, false, true},
                    {&crea<BombaDeCalorConocida>, "Mixta", "Electricidad", "Bomba de Calor", true, false, true}},
                   {},
                   {},
                   {},
                   {},
                   {},
                   {},
                   {}},
        // Membership, not counts.
        CambiosRow{"twice_in_base_once_improved", {kCaldera, kCaldera}, {kCaldera}, {}, {}, {}, {}, {}, {}},
        CambiosRow{"twice_in_base_none_improved",
                   {kCaldera, kCaldera},
                   {},
                   {kClaveCaldera, kClaveCaldera},
                   {},
                   {kClaveCaldera, kClaveCaldera},
                   {},
                   {kClaveCalderaConClase, kClaveCalderaConClase},
                   {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace modeltest
