// The installations measure's own records from its host lists (the project's import with the
// measure as owner), and the measure written into a project as that project's installations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/encoding.hpp"
#include "error_esperado.hpp"
#include "instalaciones_fixture.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::EquipoGeneracion;
using model::Instalacion;
using model::MedidaMejora;
using model::MedidaMejoraInstalaciones;
using model::Proyecto;
using model::Tarvo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Value b(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

// Twelve host lists, empty but for the rows given (list, row), in the order given.
Value listas(const std::vector<std::pair<std::size_t, Value>>& filas) {
  core::List grupos(12);
  for (Value& g : grupos) g = Value::makeList();
  for (const auto& [g, fila] : filas) grupos[g].list().push_back(fila);
  return Value::makeList(std::move(grupos));
}

// A row of the sample house's or the office's host lists.
Value deLaMuestra(std::size_t g, std::size_t k) {
  return tarvo::viviendaMuestra().datosInstalaciones.list().at(g).list().at(k);
}
Value delTerciario(std::size_t g, std::size_t k) {
  return tarvo::terciarioMuestra().datosInstalaciones.list().at(g).list().at(k);
}

// A copy of a row with the cells given changed.
Value cambiada(const Value& fila, std::initializer_list<std::pair<std::size_t, Value>> cambios) {
  Value copia = core::deepCopy(fila);
  for (const auto& [k, v] : cambios) copia.list().at(k) = v;
  return copia;
}

template <class T>
std::vector<std::string> clases(const std::vector<T*>& registros) {
  std::vector<std::string> out;
  for (const T* r : registros) out.push_back(r->cls().name());
  return out;
}

// The records in the registries of the classes built on `base` (each record class keeps its own).
std::size_t registrosDe(const orm::ClassInfo& base) {
  std::set<const orm::Manager*> vistos;
  std::size_t n = 0;
  for (const orm::ClassInfo* c : orm::allClasses())
    if (c->isSubclassOf(base))
      if (const orm::Manager* m = c->registry(); m && vistos.insert(m).second) n += m->all()->size();
  return n;
}
// Every installation and tank in the registries.
std::size_t registros() {
  return registrosDe(orm::info<Instalacion>()) + registrosDe(orm::info<model::DepositoAcumulacion>());
}

// A tertiary project with its building zone, a set "Mejoras" of it and the set's installations
// measure, which holds no host lists until a test gives them.
class MedidaImportacionTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::superficie, 150.0);
    proyecto->set(Proyecto::HE1, "D3");
    proyecto->set(Proyecto::programa, "Gran Terciario");
    proyecto->set(Proyecto::perfilDeUso, "Intensidad Media - 12h");
    zona = zonaDe(proyecto, "Edificio Objeto", 150.0);
    conjunto = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Mejoras")});
    conjunto->set(ConjuntoMedidaMejora::proyecto, proyecto);
    medida = orm::make<MedidaMejoraInstalaciones>();
    medida->set(MedidaMejora::conjunto, conjunto);
  }
  void daListas(const Value& arrays) {
    medida->set(MedidaMejora::datosOriginalTarvo, Value::makeList({b(""), arrays, true}));
  }
  std::vector<Instalacion*> propias() const { return medida->related(MedidaMejoraInstalaciones::instalaciones); }

  Proyecto* proyecto = nullptr;
  model::Zona* zona = nullptr;
  ConjuntoMedidaMejora* conjunto = nullptr;
  MedidaMejoraInstalaciones* medida = nullptr;
};

// --- The measure's import ---

// The records come in the lists' order whatever the order of the rows given, each linked to the
// measure and not to the project, and each finds its zone in the project of the measure's set:
// the link to the measure is there before the record reads its row.
TEST_F(MedidaImportacionTest, RecordsComeInTheListsOrderLinkedToTheMeasureWithTheSetsZones) {
  daListas(listas({}));
  medida->importarDeTarvoInstalaciones();
  EXPECT_THAT(propias(), IsEmpty());

  // a chiller estimated by installation in the heating-and-cooling list, two lighting rows and a
  // pump, given pump first
  const Value frigorifica = deLaMuestra(2, 0);
  daListas(listas({{10, delTerciario(10, 0)},
                   {7, delTerciario(7, 0)},
                   {7, delTerciario(7, 1)},
                   {3, frigorifica},
                   {6, deLaMuestra(6, 0)}}));
  const std::size_t delProyecto = proyecto->related(Proyecto::instalaciones).size();
  medida->importarDeTarvoInstalaciones();
  const std::vector<Instalacion*> hechas = propias();
  EXPECT_THAT(clases(hechas), ElementsAre("BombaDeCalorEstimada", "ContribucionEnergetica", "IluminacionEstimada",
                                          "IluminacionConocida", "BombaConocida"));
  for (const Instalacion* i : hechas) {
    SCOPED_TRACE(i->cls().name());
    EXPECT_EQ(i->parent(Instalacion::medida), medida);
    EXPECT_EQ(i->parent(Instalacion::proyecto), nullptr);
    // a contribution has no zone
    if (i != hechas[1]) { EXPECT_EQ(i->parent(Instalacion::zona), zona); }
  }
  EXPECT_TRUE(core::mismoValorHost(hechas[0]->value(Instalacion::datosOriginalTarvo), frigorifica));
  EXPECT_EQ(proyecto->related(Proyecto::instalaciones).size(), delProyecto);

  // a second import only adds
  medida->importarDeTarvoInstalaciones();
  EXPECT_EQ(propias().size(), 2 * hechas.size());
}

// One generator list at a time, with the services named by the call, each record the measure's.
TEST_F(MedidaImportacionTest, OneGeneratorListAtATimeGoesToTheMeasure) {
  const Value lista = Value::makeList({deLaMuestra(4, 0), deLaMuestra(0, 0)});
  medida->importarDeTarvoInstalacionesSegunServicioCubierto(lista, true, true);
  EXPECT_THAT(clases(propias()), ElementsAre("CalderaConocida", "EquipoRendimientoConstante"));
  for (const Instalacion* i : propias()) EXPECT_EQ(i->parent(Instalacion::medida), medida);
  EXPECT_THAT(proyecto->related(Proyecto::instalaciones), IsEmpty());

  // the list the services stand for names the row; services no list stands for, plain generators
  const Value lena = Value::makeList({cambiada(deLaMuestra(4, 0), {{0, b("Caldera de leña")}, {3, b("Leña")}})});
  EXPECT_TRUE(fallaCon([&] { medida->importarDeTarvoInstalacionesSegunServicioCubierto(lena, false, true, true); },
                       core::ErrorKind::File,
                       "El tipo de generador «Leña» no es ninguno de los de Tarvo (instalación 1 «Caldera de leña» de "
                       "la lista de generadores de calefacción y refrigeración de la medida «Nuevas Instalaciones» del "
                       "conjunto de medidas de mejora «Mejoras» de Tarvo)"));
  EXPECT_TRUE(fallaCon([&] { medida->importarDeTarvoInstalacionesSegunServicioCubierto(lena, true, false, true); },
                       core::ErrorKind::File,
                       "El tipo de generador «Leña» no es ninguno de los de Tarvo (instalación 1 «Caldera de leña» de "
                       "la lista de generadores de la medida «Nuevas Instalaciones» del conjunto de medidas de mejora "
                       "«Mejoras» de Tarvo)"));
  EXPECT_EQ(propias().size(), 2u);
}

// Whatever stops the import, every record it made goes: the measure, its list and the registries
// are as before, and the message names the list and the row.
TEST_F(MedidaImportacionTest, AFailingRowLeavesTheMeasureAsItWas) {
  // the measure holds a record from an earlier import, which stays
  daListas(listas({{7, delTerciario(7, 0)}}));
  medida->importarDeTarvoInstalaciones();
  const std::string deLaMedida =
      " de la medida «Nuevas Instalaciones» del conjunto de medidas de mejora «Mejoras» de Tarvo)";
  const Value buenas = deLaMuestra(0, 0);
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::size_t, Value>> filas;
    std::string mensaje;
  } casos[] = {
      // only the host's four heat-pump and chiller types make a heat pump
      {"a generator type outside the host's list",
       {{0, buenas}, {4, cambiada(deLaMuestra(4, 0), {{3, b("Bomba de calor geotérmica")}})}},
       "El tipo de generador «Bomba de calor geotérmica» no es ninguno de los de Tarvo (instalación 1 «Caldera de "
       "gas natural» de la lista de generadores de ACS y calefacción" +
           deLaMedida},
      {"a type that is no text",
       {{1, cambiada(deLaMuestra(1, 0), {{3, Value(std::int64_t{3})}})}},
       "El tipo de generador «3» no es ninguno de los de Tarvo (instalación 1 «Caldera de apoyo» de la lista de "
       "generadores de calefacción" +
           deLaMedida},
      {"a fuel boiler of a mode no boiler has",
       {{0, buenas}, {1, cambiada(deLaMuestra(1, 0), {{6, b("Estimado")}})}},
       "Ninguna clase de instalación lee la fila (instalación 1 «Caldera de apoyo» de la lista de generadores de "
       "calefacción" +
           deLaMedida},
      {"a generator row too short for its type",
       {{0, buenas}, {2, Value::makeList({b("Corta"), b("refrigeracion"), Value::makeList()})}},
       "La fila de generador del proyecto de Tarvo tiene 3 posiciones y le falta la 3 («tipo») (instalación 1 "
       "«Corta» de la lista de generadores de refrigeración" +
           deLaMedida},
      {"the generators' known mode on a lighting row, after every generator",
       {{0, buenas}, {7, cambiada(delTerciario(7, 1), {{8, b("Conocido (Ensayado/justificado)")}})}},
       "Ninguna clase de instalación lee la fila (instalación 1 «Alumbrado de pasillos» de la lista de iluminación" +
           deLaMedida},
      {"a primary-air row its record cannot read, last of all",
       {{0, buenas}, {7, delTerciario(7, 0)}, {11, delTerciario(11, 0)}, {8, Value::makeList({b("Aire")})}},
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    daListas(listas(c.filas));
    const std::string antes = nvtest::estadoCompleto(*medida);
    const std::size_t cuantos = registros();
    try {
      medida->importarDeTarvoInstalaciones();
      ADD_FAILURE() << "no error";
    } catch (const core::FileError& e) {
      if (!c.mensaje.empty()) { EXPECT_EQ(std::string(e.what()), c.mensaje); }
      EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(deLaMedida));
    }
    EXPECT_EQ(nvtest::estadoCompleto(*medida), antes);
    EXPECT_EQ(registros(), cuantos);
    EXPECT_THAT(clases(propias()), ElementsAre("IluminacionEstimada"));
  }
}

// --- The measure as a project's installations ---

// A tertiary project of three installations (a boiler with its tank, a lighting row, a fan) and a
// measure of two rows.
class CasoBaseInstalacionesTest : public MedidaImportacionTest {
 protected:
  void SetUp() override {
    MedidaImportacionTest::SetUp();
    proyecto->tarvo().set(Tarvo::datosInstalaciones,
                          listas({{4, deLaMuestra(4, 0)}, {7, delTerciario(7, 0)}, {9, delTerciario(9, 0)}}));
    proyecto->importarDeTarvoInstalaciones();
    daListas(listas({{9, delTerciario(9, 3)}, {0, deLaMuestra(0, 0)}}));
  }
};

TEST_F(CasoBaseInstalacionesTest, TheProjectIsLeftWithExactlyTheMeasuresInstallations) {
  const std::vector<Instalacion*> antiguas = proyecto->related(Proyecto::instalaciones);
  ASSERT_THAT(clases(antiguas), ElementsAre("CalderaConocida", "IluminacionEstimada", "VentiladorConocido"));
  ASSERT_EQ(registrosDe(orm::info<Instalacion>()), 3u);
  ASSERT_EQ(registrosDe(orm::info<model::DepositoAcumulacion>()), 1u);
  const std::string medidaAntes = nvtest::estadoCompleto(*medida);
  const Value listasDeLaMedida = medida->value(MedidaMejora::datosOriginalTarvo).list()[1];

  // called as any measure: the installations measure writes its installations
  static_cast<const MedidaMejora*>(medida)->exportarComoCasoBase(*proyecto);

  const std::vector<Instalacion*> nuevas = proyecto->related(Proyecto::instalaciones);
  EXPECT_THAT(clases(nuevas), ElementsAre("EquipoRendimientoConstante", "VentiladorEstimadoPorCurva"));
  for (const Instalacion* i : nuevas) {
    EXPECT_EQ(i->parent(Instalacion::proyecto), proyecto);
    EXPECT_EQ(i->parent(Instalacion::medida), nullptr);
    EXPECT_THAT(antiguas, ::testing::Not(::testing::Contains(i)));
  }
  // the former records are gone from the registries, the boiler's tank with them: the one tank
  // left is the new hot-water generator's
  EXPECT_EQ(registrosDe(orm::info<Instalacion>()), 2u);
  EXPECT_EQ(registrosDe(orm::info<model::DepositoAcumulacion>()), 1u);
  // the project's host lists hold the measure's rows, in lists of their own
  const Value delProyecto = proyecto->tarvo().value(Tarvo::datosInstalaciones);
  EXPECT_TRUE(core::mismoValorHost(delProyecto, listasDeLaMedida));
  EXPECT_NE(delProyecto.listPtr(), listasDeLaMedida.listPtr());
  delProyecto.list()[9].list().clear();
  EXPECT_EQ(listasDeLaMedida.list()[9].list().size(), 1u);
  EXPECT_EQ(nvtest::estadoCompleto(*medida), medidaAntes);
}

// A measure whose lists are missing or damaged, or a row the project's import cannot read, leaves
// the project, its host lists and the registries as they were.
TEST_F(CasoBaseInstalacionesTest, AFailureLeavesTheProjectAsItWas) {
  core::List once(11, Value::makeList());
  struct Caso {
    const char* nombre;
    Value entrada;  // the measure's host record
    std::string mensaje;
  } casos[] = {
      {"no lists", Value::makeList({b("")}),
       "La entrada de instalaciones de la medida «Nuevas Instalaciones» del conjunto de medidas de mejora «Mejoras» "
       "de Tarvo no tiene sus instalaciones (mejoras)"},
      {"eleven lists", Value::makeList({b(""), Value::makeList(once), true}),
       "Las instalaciones de la medida «Nuevas Instalaciones» del conjunto de medidas de mejora «Mejoras» de Tarvo "
       "tienen 11 listas de las 12 que deben tener (mejoras)"},
      {"a list that is none", Value::makeList({b(""), cambiada(listas({}), {{10, b("bombas")}}), true}),
       "La lista de bombas de las instalaciones de la medida «Nuevas Instalaciones» del conjunto de medidas de "
       "mejora «Mejoras» de Tarvo no es una lista (mejoras)"},
      // read by the project's own import, after a good row
      {"a lighting row of no mode, last",
       Value::makeList(
           {b(""), listas({{0, deLaMuestra(0, 0)}, {7, cambiada(delTerciario(7, 0), {{8, b("Por defecto")}})}}), true}),
       "Ninguna clase de instalación lee la fila (instalación 1 «Alumbrado de oficinas» de la lista de iluminación del "
       "proyecto de Tarvo)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    medida->set(MedidaMejora::datosOriginalTarvo, c.entrada);
    const std::string proyectoAntes = nvtest::estadoCompleto(*proyecto);
    const std::string tarvoAntes = nvtest::estadoCompleto(proyecto->tarvo());
    const Value listasAntes = proyecto->tarvo().value(Tarvo::datosInstalaciones);
    const std::size_t cuantos = registros();
    EXPECT_TRUE(fallaCon([&] { medida->exportarComoCasoBase(*proyecto); }, core::ErrorKind::File, c.mensaje));
    EXPECT_EQ(nvtest::estadoCompleto(*proyecto), proyectoAntes);
    EXPECT_EQ(nvtest::estadoCompleto(proyecto->tarvo()), tarvoAntes);
    EXPECT_EQ(proyecto->tarvo().value(Tarvo::datosInstalaciones).listPtr(), listasAntes.listPtr());
    EXPECT_EQ(registros(), cuantos);
    EXPECT_THAT(clases(proyecto->related(Proyecto::instalaciones)),
                ElementsAre("CalderaConocida", "IluminacionEstimada", "VentiladorConocido"));
  }
}

}  // namespace
}  // namespace modeltest
