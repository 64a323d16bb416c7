// An installations measure against its base project: copies of the base installations, removal by
// services, and the change lists.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "error_esperado.hpp"
#include "medida_instalaciones_fixture.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/proyecto/filas_tarvo.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using EG = EquipoGeneracion;

// Compares row lists position by position with core::mismoValorHost, so order counts as well as
// content. The size check comes first because the loop indexes b with a's length. Two empty lists
// are equal. The tests use it on filasBase() taken before and after a call, to show that the base
// still writes the same rows.
bool mismasFilas(const std::vector<Value>& a, const std::vector<Value>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!core::mismoValorHost(a[k], b[k])) return false;
  return true;
}

// --- the measure's own texts ---

// Whatever its name, the measure writes the kind's texts into its cost row; the text form drops
// what is not ASCII.
TEST_F(MedidaInstalacionesTest, TheCostRowAndTheTextForm) {
  // The cost row holds bytes in all six columns, its amounts included, so even 15.0 is expected as
  // the bytes "15.0" and not as a number.
  const auto b = [](const char* t) { return Value::bytes(t); };
  struct Row {
    const char* caso;
    std::function<void(MedidaMejoraInstalaciones&)> prepara;
    std::vector<Value> fila;
    const char* texto;
  } rows[] = {
      {"a new measure",
       [](MedidaMejoraInstalaciones&) {},
       {b("Nuevas Instalaciones"), b("Mejoras"), b("Instalaciones"), b("15.0"), b("0.0"), b("0.0")},
       "MedidaMejoraInstalaciones: Nuevas Instalaciones"},
      {"renamed, with an accent",
       [](MedidaMejoraInstalaciones& m) { m.set(MedidaMejora::nombre, "Calefacción nueva"); },
       {b("Nuevas Instalaciones"), b("Mejoras"), b("Instalaciones"), b("15.0"), b("0.0"), b("0.0")},
       "MedidaMejoraInstalaciones: Calefaccin nueva"},
      {"no service life, an investment",
       [](MedidaMejoraInstalaciones& m) {
         // An empty Value for the service life is written as empty bytes, not as "0.0". The two
         // amounts keep their sign and one decimal: 12500.5 gives "12500.5" and -3.0 gives "-3.0".
         m.set(MedidaMejora::vidaUtil, Value());
         m.set(MedidaMejora::inversion, 12500.5);
         m.set(MedidaMejora::costeMantenimiento, -3.0);
       },
       {b("Nuevas Instalaciones"), b("Mejoras"), b("Instalaciones"), b(""), b("12500.5"), b("-3.0")},
       "MedidaMejoraInstalaciones: Nuevas Instalaciones"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    // Each row makes its own measure, so the edits of one row cannot reach the next, nor the
    // fixture's medida, which is exported after the loop.
    auto* m = orm::make<MedidaMejoraInstalaciones>();
    // A measure that was never given an installation does not hold the relation at all. The load
    // and removal tests check the same thing to show that a call with nothing to do leaves no
    // trace.
    EXPECT_FALSE(m->holds(M::instalaciones));
    m->set(MedidaMejora::conjunto, Value(conjunto));
    r.prepara(*m);
    EXPECT_THAT(m->exportarAAplicacionTarvoDatosAnalisisEconomico().list(), ElementsAreArray(r.fila));
    EXPECT_EQ(m->repr(), r.texto);
  }
  // Without installations the entry holds twelve empty lists.
  const Value entrada = medida->exportarAAplicacionTarvo();
  // An ASSERT and not an EXPECT: the next checks index the list up to position 2, so a shorter
  // entry must end the test here.
  ASSERT_EQ(entrada.list().size(), 3u);
  EXPECT_EQ(entrada.list()[0], Value::bytes(""));
  EXPECT_EQ(entrada.list()[1],
            Value::makeList({Value::makeList(), Value::makeList(), Value::makeList(), Value::makeList(),
                             Value::makeList(), Value::makeList(), Value::makeList(), Value::makeList(),
                             Value::makeList(), Value::makeList(), Value::makeList(), Value::makeList()}));
  EXPECT_EQ(entrada.list()[2], Value(true));
}

// --- copies of the base installations ---

TEST_F(MedidaInstalacionesTest, TheMeasureGetsCopiesThatJoinNoRegistryAndShareNothingWithTheBase) {
  // An installation of the base list that belongs to another measure is not the building's.
  Model* ajena = delProyecto("Ventilador de retorno")->duplicar();
  // The duplicate stays in the base project's list and gets a measure as well. A load that copied
  // the whole list without looking at the measure would bring it along.
  ajena->set(I::medida, Value(orm::make<MedidaMejoraInstalaciones>()));
  // The duplicate must be the last of the list, because pop_back() below takes it off originales.
  // Anywhere else, a real installation would be dropped and the pairing by index with the copies
  // would shift.
  ASSERT_EQ(base->related(Proyecto::instalaciones).back(), ajena);
  std::vector<I*> originales = base->related(Proyecto::instalaciones);
  originales.pop_back();
  // Counted after the duplicate and its measure exist, so that any difference later comes from the
  // load alone.
  const std::size_t antes = registros();
  const std::vector<Value> filas = filasBase();

  medida->cargarInstalacionesOriginales();
  const std::vector<I*> copias = medida->related(M::instalaciones);
  ASSERT_EQ(copias.size(), originales.size());
  // Copies and originals are paired by index, so the loop also fixes the order: the k-th copy
  // belongs to the k-th base installation. The object differs while class, id and written row
  // agree.
  for (std::size_t k = 0; k < copias.size(); ++k) {
    SCOPED_TRACE(core::hostText(originales[k]->value(I::nombre)));
    EXPECT_NE(copias[k], originales[k]);
    EXPECT_EQ(&copias[k]->cls(), &originales[k]->cls());
    // The copy keeps the id of its base record. The change-list tests below rely on this to tell
    // which of several equal base installations a removed copy stands for.
    EXPECT_EQ(copias[k]->id(), originales[k]->id());
    EXPECT_TRUE(core::mismoValorHost(copias[k]->exportarAAplicacionTarvo(), filas[k]));
    // The copy hangs from the measure only. With a project as parent it would appear among the
    // building's own installations.
    EXPECT_EQ(copias[k]->parent(I::proyecto), nullptr);
    EXPECT_EQ(copias[k]->parent(I::medida), medida);
  }
  EXPECT_EQ(registros(), antes);
  // The extra one is ajena, which was taken off originales but is still in the base list.
  EXPECT_EQ(base->related(Proyecto::instalaciones).size(), originales.size() + 1);

  // The generator with a tank has its own tank and its own zone, of the base zone's name.
  I* conDeposito = nullptr;
  // Picks the copy that has a zone, the last one if there were several. The checks below need that
  // same copy to be a generator with a tank, so the fixture's data must keep the two together.
  for (I* c : copias)
    if (c->parent(I::zona)) conDeposito = c;
  ASSERT_NE(conDeposito, nullptr);
  I* original = delProyecto(core::hostText(conDeposito->value(I::nombre)));
  auto* g = orm::as<EquipoGeneracion>(conDeposito);
  ASSERT_NE(g->deposito(), nullptr);
  // The tank is copied with its generator and points back to the copy. A shared tank would let an
  // edit in the measure change the base, which the temperature of 99.0 further down would bring
  // out.
  EXPECT_NE(g->deposito(), orm::as<EquipoGeneracion>(original)->deposito());
  EXPECT_EQ(g->deposito()->parent(DepositoAcumulacion::equipoGeneracion), g);
  Zona* suZona = conDeposito->parent(I::zona);
  EXPECT_NE(suZona, zona);
  EXPECT_EQ(suZona->value(Zona::nombre), Value("Planta baja"));
  // Each zone lists only its own side's installation: the copied zone holds just the copy, and the
  // base zone still holds just the original.
  EXPECT_THAT(suZona->related(Zona::instalaciones), ElementsAre(conDeposito));
  EXPECT_THAT(zona->related(Zona::instalaciones), ElementsAre(original));
  // The copied zone must not join the project's zones either, or the building would show two zones
  // called "Planta baja".
  const std::vector<Zona*> zonas = base->related(Proyecto::zonas);
  EXPECT_EQ(std::find(zonas.begin(), zonas.end(), suZona), zonas.end());

  // Changing the copies, their tank and their zone leaves the base as it was.
  for (I* c : copias) c->set(I::nombre, "cambiada");
  // The tank and the zone are edited besides the installations because each is a separate object
  // that could be shared by mistake even when the installation itself was copied.
  g->deposito()->set(DepositoAcumulacion::temperaturaAlta, 99.0);
  suZona->set(Zona::nombre, "Otra");
  EXPECT_TRUE(mismasFilas(filasBase(), filas));

  // A second load would double the building's equipment: it is refused and changes nothing.
  EXPECT_TRUE(fallaCon([&] { medida->cargarInstalacionesOriginales(); }, core::ErrorKind::UserData,
                       "La medida «Nuevas Instalaciones» ya tiene instalaciones"));
  // The refusal comes with nothing half done: the measure has as many installations as after the
  // first load and the registries count the same.
  EXPECT_EQ(medida->related(M::instalaciones).size(), copias.size());
  EXPECT_EQ(registros(), antes);
}

// Two outcomes share one table. With no building installation to copy the call returns quietly;
// with no way to reach a base project it fails with UserData. Either way the measure ends without
// installations and the registries do not grow.
TEST_F(MedidaInstalacionesTest, ALoadWithoutBaseInstallationsOrWithoutBaseProject) {
  struct Row {
    const char* caso;
    std::function<void(MedidaMejoraInstalaciones&)> prepara;
    const char* error;  // null: nothing happens
  } rows[] = {
      {"a project that never had installations",
       [](MedidaMejoraInstalaciones& m) {
         // The new project has never had an installation, while the next row adds a fan and
         // deletes it. Both are tried because a relation never used and one emptied later are
         // different states.
         m.at(MedidaMejora::conjunto).set(ConjuntoMedidaMejora::proyecto, Value(orm::make<Proyecto>()));
       },
       nullptr},
      {"a project whose list is empty",
       [](MedidaMejoraInstalaciones& m) {
         Proyecto* p = orm::make<Proyecto>();
         Model* v = orm::make<VentiladorConocido>();
         v->set(I::proyecto, Value(p));
         v->delete_();
         m.at(MedidaMejora::conjunto).set(ConjuntoMedidaMejora::proyecto, Value(p));
       },
       nullptr},
      {"a project whose installations all belong to measures",
       [](MedidaMejoraInstalaciones& m) {
         Proyecto* p = orm::make<Proyecto>();
         Model* v = orm::make<VentiladorConocido>();
         v->set(I::proyecto, Value(p));
         // The fan stays in the project's list but now belongs to a measure, so it does not count
         // as the building's and nothing is left to copy.
         v->set(I::medida, Value(orm::make<MedidaMejoraInstalaciones>()));
         m.at(MedidaMejora::conjunto).set(ConjuntoMedidaMejora::proyecto, Value(p));
       },
       nullptr},
      {"a measure of no set", [](MedidaMejoraInstalaciones& m) { m.set(MedidaMejora::conjunto, Value()); },
       "La medida «Nuevas Instalaciones» no pertenece a ningún conjunto de medidas de mejora"},
      {"a set of no project",
       [](MedidaMejoraInstalaciones& m) { m.at(MedidaMejora::conjunto).set(ConjuntoMedidaMejora::proyecto, Value()); },
       "El conjunto de medidas de mejora «Mejoras» de la medida «Nuevas Instalaciones» no tiene proyecto"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    auto* m = orm::make<MedidaMejoraInstalaciones>();
    // Each row has its own set because several rows change the set's project. On the fixture's
    // shared set that change would carry over to the following rows.
    m->set(MedidaMejora::conjunto,
           Value(orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Mejoras"),
                                                  orm::arg(ConjuntoMedidaMejora::proyecto, Value(base))})));
    r.prepara(*m);
    // Counted after prepara, which itself makes projects, fans and measures in some rows.
    const std::size_t antes = registros();
    if (r.error)
      EXPECT_TRUE(fallaCon([&] { m->cargarInstalacionesOriginales(); }, core::ErrorKind::UserData, r.error));
    else
      m->cargarInstalacionesOriginales();
    EXPECT_FALSE(m->holds(M::instalaciones));
    EXPECT_EQ(registros(), antes);
  }
}

// --- removal by services ---

// One generator of each combination of flags (none and hot water with cooling included), one with
// a tank, and a fan, in a measure; every area at 100 m².
class EliminaMedidaTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    medida = orm::make<MedidaMejoraInstalaciones>();
  }
  // All three areas start at 100, also those of services the generator does not give. A cleared
  // area then shows as 0, and clearing one that should be left alone shows too.
  Model* generador(const char* nombre, bool acs, bool cal, bool ref) {
    Model* g = orm::make<CalderaEstimada>();
    g->set(I::nombre, nombre);
    g->set(EG::servicioACS, acs);
    g->set(EG::servicioCal, cal);
    g->set(EG::servicioRef, ref);
    for (const auto* h : {&EG::supACS, &EG::supCal, &EG::supRef}) g->set(*h, 100.0);
    g->set(I::medida, Value(medida));
    return g;
  }
  // The cast drops the decimals, so 100.0 reads "100" and a cleared area "0". A value such as 99.6
  // would read "99".
  static std::string entero(const Value& v) { return std::to_string(static_cast<int>(v.asReal())); }
  // "<name> <supACS> <supCal> <supRef>" of the measure's generators; the fan by its name.
  std::vector<std::string> quedan() const {
    std::vector<std::string> out;
    for (const I* i : medida->related(M::instalaciones)) {
      std::string t = i->value(I::nombre).text();
      // The cast gives null for whatever is not a generator, so fans and energy contributions are
      // listed by name alone and no area is asked of them.
      if (const auto* g = dynamic_cast<const EquipoGeneracion*>(i))
        t += " " + entero(g->value(EG::supACS)) + " " + entero(g->value(EG::supCal)) + " " +
             entero(g->value(EG::supRef));
      out.push_back(t);
    }
    return out;
  }
  using I = Instalacion;
  using M = MedidaMejoraInstalaciones;
  MedidaMejoraInstalaciones* medida = nullptr;
};

TEST_F(EliminaMedidaTest, WhatEachRequestRemovesWithItsTankAndWhichAreasItClears) {
  // The rows follow one rule. A generator of one service goes whenever that service is asked; one
  // of two services only when exactly those two are asked; one of three only when all three are;
  // one of none only when nothing is asked. A generator that stays loses the areas of the asked
  // services it gives. So with all three asked, "mixto2" stays as 0 0 100 and "mixto3" goes.
  struct Row {
    const char* caso;
    bool acs, cal, ref;
    std::vector<std::string> quedan;
  } rows[] = {
      // No service asked: only the generators that serve nothing go, and no area changes.
      {"none",
       false,
       false,
       false,
       {"acs 100 100 100", "cal 100 100 100", "ventilador", "ref 100 100 100", "mixto2 100 100 100",
        "clima 100 100 100", "mixto3 100 100 100", "acsRef 100 100 100", "acs2 100 100 100"}},
      // A generator serving hot water with another service stays, its hot-water area cleared.
      {"hot water",
       true,
       false,
       false,
       {"ninguno 100 100 100", "cal 100 100 100", "ventilador", "ref 100 100 100", "mixto2 0 100 100",
        "clima 100 100 100", "mixto3 0 100 100", "acsRef 0 100 100"}},
      {"heating",
       false,
       true,
       false,
       {"ninguno 100 100 100", "acs 100 100 100", "ventilador", "ref 100 100 100", "mixto2 100 0 100",
        "clima 100 0 100", "mixto3 100 0 100", "acsRef 100 100 100", "acs2 100 100 100"}},
      {"cooling",
       false,
       false,
       true,
       {"ninguno 100 100 100", "acs 100 100 100", "cal 100 100 100", "ventilador", "mixto2 100 100 100",
        "clima 100 100 0", "mixto3 100 100 0", "acsRef 100 100 0", "acs2 100 100 100"}},
      // The three-service generator stays, with its cooling area.
      {"hot water and heating",
       true,
       true,
       false,
       {"ninguno 100 100 100", "ventilador", "ref 100 100 100", "clima 100 0 100", "mixto3 0 0 100",
        "acsRef 0 100 100"}},
      {"heating and cooling",
       false,
       true,
       true,
       {"ninguno 100 100 100", "acs 100 100 100", "ventilador", "mixto2 100 0 100", "mixto3 100 0 0",
        "acsRef 100 100 0", "acs2 100 100 100"}},
      // Hot water with cooling goes only when asked exactly.
      {"hot water and cooling",
       true,
       false,
       true,
       {"ninguno 100 100 100", "cal 100 100 100", "ventilador", "mixto2 0 100 100", "clima 100 100 0",
        "mixto3 0 100 0"}},
      {"all three",
       true,
       true,
       true,
       {"ninguno 100 100 100", "ventilador", "mixto2 0 0 100", "clima 100 0 0", "acsRef 0 100 0"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    // Clears what the previous row left, so that each row begins with the same nine generators and
    // one fan.
    for (I* i : medida->related(M::instalaciones)) i->delete_();
    // The order of creation is the order quedan() reports, and the expected lists depend on it:
    // the fan is made between "cal" and "ref" to show that removing its neighbours does not
    // disturb it.
    generador("ninguno", false, false, false);
    auto* acs = orm::as<EquipoGeneracion>(generador("acs", true, false, false));
    Model* deposito = orm::make<DepositoAcumulacionDefecto>();
    // Only "acs" gets a tank, so the tank count below depends on whether that one generator
    // survives.
    deposito->set(DepositoAcumulacion::equipoGeneracion, Value(acs));
    generador("cal", false, true, false);
    Model* ventilador = orm::make<VentiladorConocido>();
    ventilador->set(I::nombre, "ventilador");
    ventilador->set(I::medida, Value(medida));
    generador("ref", false, false, true);
    generador("mixto2", true, true, false);
    generador("clima", false, true, true);
    generador("mixto3", true, true, true);
    generador("acsRef", true, false, true);
    // Two generators of the same services go together.
    generador("acs2", true, false, false);
    // The count is taken before the call and compared as a difference, so the check does not
    // depend on how many tanks exist at this point.
    const std::size_t depositos = orm::objects<DepositoAcumulacionDefecto>().all()->size();

    medida->eliminaTodasLasInstalacionesQueCubrenLosServicios(r.acs, r.cal, r.ref);
    EXPECT_EQ(quedan(), r.quedan);
    // The removed generators are deleted, and so is the tank of the one that had it.
    EXPECT_EQ(orm::objects<CalderaEstimada>().all()->size(), r.quedan.size() - 1);
    // A one-service generator either goes or stays with its areas untouched, so finding this exact
    // text is enough to know that "acs" and its tank are still there. When it is gone, one tank
    // fewer is expected.
    const bool conDeposito = std::find(r.quedan.begin(), r.quedan.end(), "acs 100 100 100") != r.quedan.end();
    EXPECT_EQ(orm::objects<DepositoAcumulacionDefecto>().all()->size(), depositos - (conDeposito ? 0 : 1));
    EXPECT_EQ(ventilador->parent(I::medida), medida);
    // A second call removes nothing more.
    medida->eliminaTodasLasInstalacionesQueCubrenLosServicios(r.acs, r.cal, r.ref);
    // Mixed generators already left with a cleared area are still there after the repeat: an area
    // of 0 alone is no ground for removal.
    EXPECT_EQ(quedan(), r.quedan);
  }
}

TEST_F(EliminaMedidaTest, AMeasureWithoutGeneratorsOrWithoutInstallationsIsLeftAsItIs) {
  medida->eliminaTodasLasInstalacionesQueCubrenLosServicios(true, true, true);
  // The request must not create the relation on a measure that never had one.
  EXPECT_FALSE(medida->holds(M::instalaciones));
  Model* ventilador = orm::make<VentiladorConocido>();
  ventilador->set(I::nombre, "ventilador");
  ventilador->set(I::medida, Value(medida));
  Model* contribucion = orm::make<ContribucionEnergetica>();
  contribucion->set(I::nombre, "placas");
  contribucion->set(I::medida, Value(medida));
  medida->eliminaTodasLasInstalacionesQueCubrenLosServicios(true, true, true);
  // Neither gives services as a generator does, so asking for all three removes nothing and both
  // stay in the order they joined.
  EXPECT_EQ(quedan(), (std::vector<std::string>{"ventilador", "placas"}));
}

// --- change lists ---

// Every list of the measure, by name: (removed names, added names).
struct Cambios {
  // Equality is memberwise over the two vectors, so the order of the names counts and not only
  // which names are present.
  std::vector<std::string> quitadas, anadidas;
  friend bool operator==(const Cambios&, const Cambios&) = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it for the entries of a map as well,
// so a failed comparison shows names and not raw bytes.
void PrintTo(const Cambios& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.quitadas) << " / " << ::testing::PrintToString(c.anadidas);
}

// Tests compare the result of every list at once and not just the one they touch. A change that
// leaks into a second list then fails as surely as one that is missed.
class CambiosMedidaTest : public MedidaInstalacionesTest {
 protected:
  // Calls each list through the member pointer in kListasCambios. The names are taken out as text
  // while c is alive, because the copies in quitadas go with the result.
  std::map<std::string, Cambios> todas() const {
    std::map<std::string, Cambios> out;
    for (const ListaCambios& l : kListasCambios) {
      const M::CambiosInstalaciones c = (medida->*l.cambios)();
      out[l.nombre] = {nombres(c.quitadas), nombres(c.anadidas)};
    }
    return out;
  }
  // Every list empty but those given.
  static std::map<std::string, Cambios> soloCon(const std::map<std::string, Cambios>& algunas) {
    std::map<std::string, Cambios> out;
    // Every name gets an empty entry first and the given ones replace theirs. A name that is not
    // in the table would add an extra key and make the comparison fail.
    for (const ListaCambios& l : kListasCambios) out[l.nombre] = {};
    for (const auto& [n, c] : algunas) out[n] = c;
    return out;
  }
};

// Nor the store: the copies a call compares with go with its result, and a question keeps none.
TEST_F(CambiosMedidaTest, UnchangedCopiesChangeNothingAndNoCallChangesTheBaseOrTheRegistries) {
  medida->cargarInstalacionesOriginales();
  const std::size_t antes = registros();
  // The copies join no registry, so registros() alone would not notice any that a call left
  // behind. The size of the store does.
  const std::size_t enElAlmacen = orm::Store::instance().size();
  const std::vector<Value> filas = filasBase();
  const std::vector<I*> propias = medida->related(M::instalaciones);
  // The three-service generator matches its copy too.
  EXPECT_EQ(todas(), soloCon({}));
  EXPECT_FALSE(medida->hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario());
  EXPECT_FALSE(medida->hay_cambio_caldera_por_BdC());
  EXPECT_EQ(orm::Store::instance().size(), enElAlmacen);
  EXPECT_EQ(registros(), antes);
  EXPECT_TRUE(mismasFilas(filasBase(), filas));
  EXPECT_EQ(medida->related(M::instalaciones), propias);
}

// Installations are matched by their written row, so an edit is not reported as such: it appears
// as the base's version removed and the measure's version added, even where the name is the same
// on both sides.
TEST_F(CambiosMedidaTest, EditingMovingDeletingOrAddingMovesExactlyThatInstallation) {
  struct Row {
    const char* caso;
    std::function<void()> cambia;
    std::map<std::string, Cambios> esperadas;
  } rows[] = {
      {"a fan renamed",
       [this] { deLaMedida("Ventilador de retorno")->set(I::nombre, "Ventilador nuevo"); },
       {{"ventiladores", {{"Ventilador de retorno"}, {"Ventilador nuevo"}}}}},
      {"a pump moved to a zone of another name",
       [this] { deLaMedida("Bomba de primario")->set(I::zona, Value(zona)); },
       {{"bombas", {{"Bomba de primario"}, {"Bomba de primario"}}}}},
      {"a cooling tower deleted",
       [this] { deLaMedida("Torre 2")->delete_(); },
       {{"torresRefrigeracion", {{"Torre 2"}, {}}}}},
      {"an energy contribution added",
       [this] {
         I* nueva = instalaciones::copiasProfundas(std::vector<I*>{deLaMedida("Captadores solares")})[0];
         nueva->set(I::nombre, "Captadores nuevos");
         // The lists read the measure's installations, so the copy has to be given its measure to
         // be seen. Renaming it first makes sure that it matches no base row.
         nueva->set(I::medida, Value(medida));
       },
       {{"ContribucionesEnergeticas", {{}, {"Captadores nuevos"}}}}},
      {"a hot-water generator's covered area edited",
       [this] { pon(deLaMedida("Termo de resistencia"), EG::supACS, 20.0); },
       {{"SoloACS_SoloCal_Mixto2", {{"Termo de resistencia"}, {"Termo de resistencia"}}}}},
      // A change of services takes the generator from one list to another.
      {"a cooling generator that now heats",
       [this] {
         I* g = deLaMedida("Enfriadora");
         // Cooling stays on, so the generator now heats and cools: it leaves "SoloRef" as removed
         // and enters "Clima" as added, which makes two lists change for one edit.
         pon(g, EG::servicioCal, true);
         pon(g, EG::rendCalConocido, 300.0);
         pon(g, EG::supCal, 50.0);
       },
       {{"SoloRef", {{"Enfriadora"}, {}}}, {"Clima", {{}, {"Enfriadora"}}}}},
      // The three-service generator is compared on the first list and on its own.
      {"the three-service generator renamed",
       [this] { deLaMedida("Bomba de tres servicios")->set(I::nombre, "Bomba nueva"); },
       {{"SoloACS_SoloCal_Mixto2", {{"Bomba de tres servicios"}, {"Bomba nueva"}}},
        {"Mixto3", {{"Bomba de tres servicios"}, {"Bomba nueva"}}}}},
      // Hot water with cooling has no group: no list shows it on either side.
      {"a hot-water generator that now cools too",
       [this] {
         I* g = deLaMedida("Termo de resistencia");
         pon(g, EG::servicioRef, true);
       },
       {{"SoloACS_SoloCal_Mixto2", {{"Termo de resistencia"}, {}}}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    // The measure has to be emptied before each load, since a load is refused while it has
    // installations. This also undoes the previous row's edit.
    for (I* i : medida->related(M::instalaciones)) i->delete_();
    medida->cargarInstalacionesOriginales();
    r.cambia();
    // The counts come after the edit, which may itself add or delete records; only the calls that
    // follow must leave them alone.
    const std::size_t antes = registros();
    const std::size_t enElAlmacen = orm::Store::instance().size();
    const std::vector<Value> filas = filasBase();
    const std::vector<I*> propias = medida->related(M::instalaciones);
    EXPECT_EQ(todas(), soloCon(r.esperadas));
    (void)medida->hay_cambio_caldera_por_BdC();
    // The boiler question just above is called for its side effects only, so its answer is not
    // checked in this test.
    EXPECT_EQ(orm::Store::instance().size(), enElAlmacen);
    EXPECT_EQ(registros(), antes);
    EXPECT_TRUE(mismasFilas(filasBase(), filas));
    EXPECT_EQ(medida->related(M::instalaciones), propias);
  }
}

TEST_F(CambiosMedidaTest, DuplicatesMatchOneForOneTheEarliestFirst) {
  // Two equal fans in the base, one in the measure: the first copy is consumed, the second removed.
  I* primero = delProyecto("Ventilador de retorno");
  Model* segundo = primero->duplicar();
  ASSERT_EQ(segundo->parent(I::proyecto), base);
  medida->cargarInstalacionesOriginales();
  // The copies keep the base's order and the duplicate is the base's last, so the one deleted here
  // is the copy of segundo.
  medida->related(M::instalaciones).back()->delete_();
  M::CambiosInstalaciones c = medida->get_cambios_medida_ventiladores();
  ASSERT_EQ(c.quitadas.size(), 1u);
  // Both fans write the same row, so the name could not tell them apart. The id shows that the
  // measure's fan was paired with the first and the second was left over.
  EXPECT_EQ(c.quitadas[0]->id(), segundo->id());
  EXPECT_THAT(c.anadidas, IsEmpty());

  // One in the base, two in the measure: the second of the measure's is added.
  segundo->delete_();
  I* otro = instalaciones::copiasProfundas(std::vector<I*>{deLaMedida("Ventilador de retorno")})[0];
  otro->set(I::medida, Value(medida));
  c = medida->get_cambios_medida_ventiladores();
  EXPECT_THAT(c.quitadas, IsEmpty());
  // Compared by pointer: added entries are the measure's own objects, while removed ones are
  // copies of base records.
  EXPECT_THAT(c.anadidas, ElementsAre(otro));
}

// Equal installations on both sides pair off in order, whatever their numbers: the base's last
// copies are left removed, the measure's last ones added. The hot-water generator's list reads
// three base groups into one working list.
TEST_F(CambiosMedidaTest, DuplicatesPairOffInOrderOnEitherSide) {
  struct Row {
    const char* caso;
    const char* nombre;  // of an installation of the base and of the measure's copies
    // The rows pick their list by position in kListasCambios, 0 or 4. Reordering that table would
    // make them read another list without any compile error.
    ListaCambios lista;
    std::size_t enBase, enMedida;
  } rows[] = {
      {"three fans in the base, one in the measure", "Ventilador de retorno", kListasCambios[4], 3, 1},
      {"one fan in the base, three in the measure", "Ventilador de retorno", kListasCambios[4], 1, 3},
      {"two and two fans", "Ventilador de retorno", kListasCambios[4], 2, 2},
      {"two hot-water generators in the base, none in the measure", "Termo de resistencia", kListasCambios[0], 2, 0},
      {"three hot-water generators in the base, two in the measure", "Termo de resistencia", kListasCambios[0], 3, 2},
      {"one hot-water generator in the base, three in the measure", "Termo de resistencia", kListasCambios[0], 1, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    for (I* i : medida->related(M::instalaciones)) i->delete_();
    I* original = delProyecto(r.nombre);
    // Deletes the duplicates that an earlier row left in the base, so that exactly one
    // installation of this name remains to start from.
    for (I* i : base->related(Proyecto::instalaciones))
      if (i != original && core::hostText(i->value(I::nombre)) == r.nombre) i->delete_();
    // Loaded before the base is duplicated, so the measure gets a single copy whatever enBase is.
    // Each side is then brought to its own count separately.
    medida->cargarInstalacionesOriginales();
    // The base's equal installations in its order, and the measure's.
    std::vector<I*> iguales{original};
    while (iguales.size() < r.enBase) iguales.push_back(orm::as<I>(original->duplicar()));
    I* propia = deLaMedida(r.nombre);
    std::vector<I*> propias{propia};
    while (propias.size() < r.enMedida) {
      propias.push_back(instalaciones::copiasProfundas(std::vector<I*>{propia})[0]);
      propias.back()->set(I::medida, Value(medida));
    }
    // The load has already made one copy, and the loop above can only add. A row that wants none
    // in the measure must delete it here.
    if (r.enMedida == 0) {
      propia->delete_();
      propias.clear();
    }
    const std::size_t antes = registros();
    const std::vector<Value> filas = filasBase();

    const M::CambiosInstalaciones c = (medida->*r.lista.cambios)();
    // As many pairs match as the shorter side has. With 3 in the base and 2 in the measure, two
    // pair off and iguales[2] is expected as removed, with nothing added. With 1 and 3, nothing is
    // removed and propias[1] and propias[2] are added.
    const std::size_t pares = std::min(r.enBase, r.enMedida);
    // Removed entries are compared by id because they are copies and their addresses would never
    // equal those of the base.
    std::vector<decltype(original->id())> quitadas, esperadas;
    for (const I* q : c.quitadas) quitadas.push_back(q->id());
    for (std::size_t k = pares; k < r.enBase; ++k) esperadas.push_back(iguales[k]->id());
    EXPECT_EQ(quitadas, esperadas);
    EXPECT_EQ(c.anadidas, std::vector<I*>(propias.begin() + static_cast<std::ptrdiff_t>(pares), propias.end()));
    EXPECT_EQ(registros(), antes);
    EXPECT_TRUE(mismasFilas(filasBase(), filas));
  }
}

TEST_F(CambiosMedidaTest, EmptySidesListEverythingOfTheOtherSide) {
  // No installation in the measure: copies of every base installation of each group are removed.
  const std::map<std::string, Cambios> sinMedida = todas();
  // The measure is still empty, so the whole group is listed as removed, in a fixed order that the
  // comparison also checks.
  EXPECT_EQ(
      sinMedida.at("ventiladores"),
      (Cambios{{"Ventilador de retorno", "Ventilador de impulsión", "Ventilador de extracción", "Ventilador de aulas"},
               {}}));
  EXPECT_EQ(sinMedida.at("SoloRef"), (Cambios{{"Enfriadora"}, {}}));
  EXPECT_EQ(sinMedida.at("ContribucionesEnergeticas"), (Cambios{{"Captadores solares", "Paneles fotovoltaicos"}, {}}));
  // The removed entries are copies of the base records, the caller's to change.
  const M::CambiosInstalaciones c = medida->get_cambios_medida_torresRefrigeracion();
  const std::vector<I*> propias = base->related(Proyecto::instalaciones);
  const std::vector<Value> filas = filasBase();
  ASSERT_EQ(c.quitadas.size(), 4u);
  for (I* q : c.quitadas) {
    EXPECT_EQ(std::find(propias.begin(), propias.end(), q), propias.end());
    // The original is looked up by the copy's name, so this must come before the copy is renamed
    // at the end of the loop.
    const I* original = delProyecto(core::hostText(q->value(I::nombre)));
    EXPECT_EQ(&q->cls(), &original->cls());
    EXPECT_EQ(q->id(), original->id());
    q->set(I::nombre, "cambiada");
  }
  EXPECT_TRUE(mismasFilas(filasBase(), filas));

  // No base installation of a group: every installation of the measure's group is added.
  medida->cargarInstalacionesOriginales();
  // Deleted from the base only after the load. The measure's copies do not depend on their
  // originals, so they remain and have nothing left to match.
  for (const char* n :
       {"Bomba de primario", "Bomba de ACS", "Bomba de secundario", "Bomba de condensación", "Bomba de tres servicios"})
    delProyecto(n)->delete_();
  const std::map<std::string, Cambios> sinBase = todas();
  EXPECT_EQ(sinBase.at("bombas"),
            (Cambios{{}, {"Bomba de primario", "Bomba de ACS", "Bomba de secundario", "Bomba de condensación"}}));
  EXPECT_EQ(sinBase.at("Mixto3"), (Cambios{{}, {"Bomba de tres servicios"}}));
}

// What decides is the written row, not the stored value: 1500.04 is written as 1500.0 and is no
// change, whereas 1500.06 would be written as 1500.1 and count as one.
TEST_F(CambiosMedidaTest, RowsAreComparedAsTheHostWritesThem) {
  medida->cargarInstalacionesOriginales();
  // Energy amounts written with one decimal: 1500.04 reads as the base's 1500.0.
  pon(deLaMedida("Paneles fotovoltaicos"), ContribucionEnergetica::energiaGenerada, 1500.04);
  // No zone is written as "Edificio Objeto": a zone of that name is no change.
  Zona* edificio = orm::make<Zona>({orm::arg(Zona::nombre, "Edificio Objeto"), orm::arg(Zona::superficie, 150.0),
                                    orm::arg(Zona::proyecto, Value(base))});
  // The pump's zone really changes here, from none to one, yet its row stays the same. Moving a
  // pump to a zone of another name, as in the table of edits above, does show.
  deLaMedida("Bomba de ACS")->set(I::zona, Value(edificio));
  EXPECT_EQ(todas(), soloCon({}));
}

TEST_F(CambiosMedidaTest, ANewThreeServiceHeatPumpInTheBoilersPlaceIsFoundOnTheFirstList) {
  medida->cargarInstalacionesOriginales();
  I* caldera = nullptr;
  for (I* i : medida->related(M::instalaciones))
    if (orm::as<EquipoGeneracion>(i) && orm::as<EquipoGeneracion>(i)->deposito()) caldera = i;
  ASSERT_NE(caldera, nullptr);
  // The name is copied out now because the boiler is deleted two lines below, and the checks at
  // the end still need it.
  const std::string nombreCaldera = core::hostText(caldera->value(I::nombre));
  orm::as<EquipoGeneracion>(caldera)->deposito()->delete_();
  caldera->delete_();
  // The new heat pump is a renamed copy, so the measure keeps its original three-service pump,
  // which still matches the base and stays out of the result.
  I* bomba = instalaciones::copiasProfundas(std::vector<I*>{deLaMedida("Bomba de tres servicios")})[0];
  bomba->set(I::nombre, "Bomba de calor nueva");
  bomba->set(I::medida, Value(medida));
  const M::CambiosInstalaciones c = medida->get_cambios_medida_SoloACS_SoloCal_Mixto2();
  EXPECT_EQ(nombres(c.quitadas), std::vector<std::string>{nombreCaldera});
  EXPECT_THAT(c.anadidas, ElementsAre(bomba));
  // The removed entry keeps the concrete class of the base record, so a caller can still tell what
  // kind of generator was replaced.
  EXPECT_EQ(&c.quitadas[0]->cls(), &delProyecto(nombreCaldera)->cls());
}

TEST_F(CambiosMedidaTest, AMeasureWithoutBaseProjectHasNoChangeLists) {
  // Without a set there is no path to the base project. Each list must then fail with the same
  // message as the load and not return empty results, which would read as "no changes".
  medida->set(MedidaMejora::conjunto, Value());
  for (const ListaCambios& l : kListasCambios) {
    SCOPED_TRACE(l.nombre);
    EXPECT_TRUE(fallaCon([&] { (medida->*l.cambios)(); }, core::ErrorKind::UserData,
                         "La medida «Nuevas Instalaciones» no pertenece a ningún conjunto de medidas de mejora"));
  }
}

}  // namespace
}  // namespace modeltest
