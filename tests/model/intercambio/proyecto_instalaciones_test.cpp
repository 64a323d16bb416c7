// The project's installation import from its host lists: the class of each row, the order and links
// of the records, the sample projects, and a failing row leaving the project as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "error_esperado.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using model::EquipoGeneracion;
using model::Instalacion;
using model::Proyecto;
using model::Tarvo;
namespace clasesFila = model::clasesFila;

Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

// The class names of the project's installations, in the order of its list.
std::vector<std::string> clases(const Proyecto& p) {
  std::vector<std::string> out;
  for (const Instalacion* i : p.related(Proyecto::instalaciones)) out.push_back(i->cls().name());
  return out;
}

// Every installation and tank in the registries (each record class keeps its own).
std::size_t registros() {
  std::set<const orm::Manager*> vistos;
  std::size_t n = 0;
  for (const orm::ClassInfo* c : orm::allClasses())
    if (c->isSubclassOf(orm::info<Instalacion>()) || c->isSubclassOf(orm::info<model::DepositoAcumulacion>()))
      if (const orm::Manager* m = c->registry(); m && vistos.insert(m).second) n += m->all()->size();
  return n;
}

class ProyectoInstalacionesTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
  }
  // Twelve host lists, empty but those given.
  void listas(std::initializer_list<std::pair<std::size_t, Value>> filas) {
    core::List grupos(12);
    for (Value& g : grupos) g = Value::makeList();
    for (const auto& [g, fila] : filas) grupos[g].list().push_back(fila);
    proyecto->tarvo().set(Tarvo::datosInstalaciones, Value::makeList(std::move(grupos)));
  }
  // A row of the sample house's lists.
  static Value deLaMuestra(std::size_t g, std::size_t k) {
    return tarvo::viviendaMuestra().datosInstalaciones.list().at(g).list().at(k);
  }
  static Value delTerciario(std::size_t g, std::size_t k) {
    return tarvo::terciarioMuestra().datosInstalaciones.list().at(g).list().at(k);
  }

  Proyecto* proyecto = nullptr;
};

// --- The class of a row ---

TEST_F(ProyectoInstalacionesTest, TheLightingModeIsTheHostsOwnSpelling) {
  const auto fila = [](Value modo) {
    return L({"L", "iluminacion", 1.0, 1.0, "", "10.0", false, "Otros", std::move(modo), L({}), L({false}), "Z"});
  };
  struct Caso {
    Value modo;
    const char* clase;  // null: no class
  } casos[] = {
      {"Conocido(ensayado/justificado)", "IluminacionConocida"},
      {Value::bytes("Conocido(ensayado/justificado)"), "IluminacionConocida"},
      {"Estimado", "IluminacionEstimada"},
      // the generators' spelling of the known mode is no lighting mode
      {"Conocido (Ensayado/justificado)", nullptr},
      {"estimado", nullptr},
      {Value(), nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(core::toRepr(c.modo));
    const orm::ClassInfo* clase = clasesFila::iluminacion(fila(c.modo));
    EXPECT_EQ(clase ? clase->name() : std::string("-"), c.clase ? std::string(c.clase) : std::string("-"));
  }
  EXPECT_THROW(clasesFila::iluminacion(L({"L", "iluminacion", 1.0})), core::FileError);
}

// The fuel is read for boilers only and the mode not for constant-efficiency equipment: a row that
// lacks a cell its line does not read still has its class.
TEST_F(ProyectoInstalacionesTest, AGeneratorRowIsReadOnlyAsFarAsItsLineAsks) {
  EXPECT_EQ(clasesFila::generador(L({"G", "ACS", L({}), "Equipo de Rendimiento Constante"}))->name(),
            "EquipoRendimientoConstante");
  EXPECT_EQ(clasesFila::generador(L({"G", "ACS", L({}), "Otro equipo"})), nullptr);
  EXPECT_TRUE(fallaCon(
      [] {
        clasesFila::generador(L({"G", "ACS", L({}), "Caldera Estándar"}));
      },
      core::ErrorKind::File,
      "La fila de generador del proyecto de Tarvo tiene 4 posiciones y le falta la 4 "
      "(«combustible»)"));
  EXPECT_TRUE(fallaCon(
      [] {
        clasesFila::generador(L({"G", "ACS", L({}), "Efecto Joule", "Electricidad"}));
      },
      core::ErrorKind::File,
      "La fila de generador del proyecto de Tarvo tiene 5 posiciones y le falta la 6 («modo de definición»)"));
  EXPECT_THROW(clasesFila::generador(Value("fila")), core::FileError);
}

// The positions are the host's: a host whose lists hold the texts elsewhere moves them, and a host
// list without a text the rule reaches is the host file at fault.
TEST_F(ProyectoInstalacionesTest, FanPumpAndTowerPositionsFollowTheHostsLists) {
  HostFalso& host = instalarHostFalso();
  tarvo::Listados listados = host.listados();
  const auto entrada = [](const char* texto) { return L({texto, "descripción"}); };
  // the multi-speed type first; "Estimado" where the variable list has no mode of the rule
  listados.listadoOpcionesVentiladores =
      L({entrada("Ventilador de varias velocidades"), entrada("Ventilador de caudal constante")});
  listados.listadoOpcionesConsumoBombasOVentiladores =
      L({entrada("Estimado"), entrada("Otro modo"), entrada("Conocido (Ensayado/justificado)")});
  listados.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable =
      L({entrada("Estimado por curva"), entrada("Conocido (Ensayado/justificado)"), entrada("Nada"),
         entrada("Estimado por escalones")});
  listados.listadoOpcionesBombas = L({entrada("Bomba de caudal constante")});
  host.cambiaListados(listados);
  const auto fila = [](Value tipo, Value modo) {
    core::List c(20, Value(""));
    c[3] = std::move(tipo);
    c[6] = std::move(modo);
    return Value::makeList(std::move(c));
  };
  const Value i0(std::int64_t{0}), i1(std::int64_t{1}), i2(std::int64_t{2}), i3(std::int64_t{3});
  struct Caso {
    const char* nombre;
    const model::TipoEquipoTerciario* tipo;
    Value fila;
    const char* clase;  // null: no class
  } casos[] = {
      {"constant, known", &model::kTipoVentilador, fila(i1, i2), "VentiladorConocido"},
      {"constant, estimated", &model::kTipoVentilador, fila(i1, i0), "VentiladorEstimado"},
      {"constant, other mode", &model::kTipoVentilador, fila(i1, i1), nullptr},
      {"variable, known", &model::kTipoVentilador, fila(i0, i1), "VentiladorConocido"},
      {"variable, by steps", &model::kTipoVentilador, fila(i0, i3), "VentiladorEstimadoPorEscalones"},
      {"variable, by curve", &model::kTipoVentilador, fila(i0, i0), "VentiladorEstimadoPorCurva"},
      // the position of "Estimado" in the constant list names nothing of a multi-speed fan
      {"variable, position of the constant estimated", &model::kTipoVentilador, fila(i0, i2), nullptr},
      {"type position past the list", &model::kTipoVentilador, fila(i2, i0), nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const orm::ClassInfo* clase = clasesFila::equipo(*c.tipo, c.fila);
    EXPECT_EQ(clase ? clase->name() : std::string("-"), c.clase ? std::string(c.clase) : std::string("-"));
  }
  // a constant-flow pump is found; another type reaches the multi-speed text, which the list lacks
  const orm::ClassInfo* bomba = clasesFila::equipo(model::kTipoBomba, fila(i0, i0));
  EXPECT_EQ(bomba ? bomba->name() : std::string("-"), "BombaEstimada");
  EXPECT_TRUE(fallaCon([&] { clasesFila::equipo(model::kTipoBomba, fila(i1, i1)); }, core::ErrorKind::File,
                       "La lista de opciones de Tarvo «listadoOpcionesBombas» no tiene la opción «Bomba de "
                       "varias velocidades»"));
}

// --- The step ---

TEST_F(ProyectoInstalacionesTest, TwelveEmptyListsMakeNothingAndACallWithoutListNothingEither) {
  listas({});
  proyecto->importarDeTarvoInstalaciones();
  proyecto->importarDeTarvoInstalacionesSegunServicioCubierto();
  EXPECT_THAT(clases(*proyecto), ::testing::IsEmpty());
  EXPECT_EQ(registros(), 0u);
}

// The records come in the lists' order, each linked to the project, filled from the very row, and
// the generators marked with their list's services unless their row's own code says otherwise.
TEST_F(ProyectoInstalacionesTest, RecordsComeInTheListsOrderWithTheirListsServices) {
  proyecto->set(Proyecto::superficie, 150.0);
  proyecto->set(Proyecto::HE1, "D3");
  proyecto->set(Proyecto::programa, "Gran Terciario");
  proyecto->set(Proyecto::perfilDeUso, "Intensidad Media - 12h");
  // a row of the hot-water list whose code says hot water and heating, a hot-water row read in the
  // hot water and heating list, then one row of every other list in reverse order
  const Value caldera = deLaMuestra(4, 0), termo = deLaMuestra(0, 0);
  listas({{11, delTerciario(11, 3)},
          {10, delTerciario(10, 0)},
          {9, delTerciario(9, 2)},
          {8, delTerciario(8, 0)},
          {7, deLaMuestra(7, 1)},
          {4, termo},
          {0, caldera}});
  proyecto->importarDeTarvoInstalaciones();
  EXPECT_THAT(
      clases(*proyecto),
      ::testing::ElementsAre("CalderaConocida", "EquipoRendimientoConstante", "IluminacionEstimada", "AirePrimario",
                             "VentiladorEstimadoPorEscalones", "BombaConocida", "TorreRefrigeracionEstimadaPorCurva"));
  const auto instalaciones = proyecto->related(Proyecto::instalaciones);
  for (const Instalacion* i : instalaciones) EXPECT_EQ(i->parent(Instalacion::proyecto), proyecto);
  const auto servicios = [](const Instalacion* i) {
    const auto* g = orm::as<EquipoGeneracion>(i);
    return std::array<bool, 3>{g->at(EquipoGeneracion::servicioACS), g->at(EquipoGeneracion::servicioCal),
                               g->at(EquipoGeneracion::servicioRef)};
  };
  // the rows' own codes ("mixto2", "ACS") decide over their lists'
  EXPECT_EQ(servicios(instalaciones[0]), (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(servicios(instalaciones[1]), (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(core::mismoValorHost(instalaciones[0]->value(Instalacion::datosOriginalTarvo), caldera));
  EXPECT_TRUE(core::mismoValorHost(instalaciones[1]->value(Instalacion::datosOriginalTarvo), termo));
}

// The import only adds records: a second call gives every generator twice, each marked by its
// row's own code whatever the call names.
TEST_F(ProyectoInstalacionesTest, ASecondCallAddsEveryGeneratorAgain) {
  proyecto->set(Proyecto::superficie, 150.0);
  proyecto->set(Proyecto::HE1, "D3");
  const Value lista = L({deLaMuestra(0, 0)});
  proyecto->importarDeTarvoInstalacionesSegunServicioCubierto(lista, false, true, true);
  proyecto->importarDeTarvoInstalacionesSegunServicioCubierto(lista, true);
  const auto instalaciones = proyecto->related(Proyecto::instalaciones);
  ASSERT_EQ(instalaciones.size(), 2u);
  for (const Instalacion* i : instalaciones) {
    const auto* g = orm::as<EquipoGeneracion>(i);
    EXPECT_TRUE(g->at(EquipoGeneracion::servicioACS));
    EXPECT_FALSE(g->at(EquipoGeneracion::servicioCal));
    EXPECT_FALSE(g->at(EquipoGeneracion::servicioRef));
  }
  EXPECT_NE(instalaciones[0], instalaciones[1]);
}

// A failing row anywhere fails the whole step: the project and the registries are as before, and
// the message names the list, the row's position and its name.
TEST_F(ProyectoInstalacionesTest, AFailingRowLeavesTheProjectAsItWasAndNamesTheRow) {
  proyecto->set(Proyecto::superficie, 150.0);
  proyecto->set(Proyecto::HE1, "D3");
  proyecto->set(Proyecto::programa, "Gran Terciario");
  proyecto->set(Proyecto::perfilDeUso, "Intensidad Media - 12h");
  // an installation the project held before the step stays
  listas({{7, deLaMuestra(7, 0)}});
  proyecto->importarDeTarvoInstalaciones();
  Value deLena = core::deepCopy(deLaMuestra(1, 0));
  deLena.list()[0] = Value::bytes(
      "Caldera de le\xf1"
      "a");
  deLena.list()[3] = Value::bytes(
      "Caldera de le\xf1"
      "a");
  Value torre = core::deepCopy(delTerciario(11, 0));
  torre.list()[3] = Value(std::int64_t{7});
  Value focos = core::deepCopy(deLaMuestra(7, 1));
  focos.list()[8] = Value::bytes("Por defecto");
  Value corta = core::deepCopy(delTerciario(8, 0));
  corta.list().resize(3);
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::size_t, Value>> filas;
    std::string mensaje;
    bool deArchivo;  // a FileError, else a UserDataError
  } casos[] = {
      {"a generator type outside the table, after good rows",
       {{0, deLaMuestra(0, 0)}, {1, deLaMuestra(1, 0)}, {1, deLena}},
       "El tipo de generador «Caldera de leña» no es ninguno de los de Tarvo (instalación 2 «Caldera de leña» de la "
       "lista de generadores de calefacción del proyecto de Tarvo)",
       true},
      {"a tower type position outside the host's list, after every other list",
       {{0, deLaMuestra(0, 0)}, {7, deLaMuestra(7, 1)}, {9, delTerciario(9, 0)}, {11, torre}},
       "Ninguna clase de instalación lee la fila (instalación 1 «Torre 1» de la lista de torres de refrigeración "
       "del proyecto de Tarvo)",
       true},
      {"a lighting mode outside the table",
       {{7, focos}},
       "Ninguna clase de instalación lee la fila (instalación 1 «Luces de la cocina» de la lista de iluminación "
       "del proyecto de Tarvo)",
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    core::List grupos(12);
    for (Value& g : grupos) g = Value::makeList();
    for (const auto& [g, fila] : c.filas) grupos[g].list().push_back(fila);
    proyecto->tarvo().set(Tarvo::datosInstalaciones, Value::makeList(std::move(grupos)));
    const std::string antes = nvtest::estadoCompleto(*proyecto);
    const std::size_t cuantos = registros();
    try {
      proyecto->importarDeTarvoInstalaciones();
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), c.deArchivo ? core::ErrorKind::File : core::ErrorKind::UserData);
      EXPECT_EQ(std::string(e.what()), c.mensaje);
    }
    EXPECT_EQ(nvtest::estadoCompleto(*proyecto), antes);
    EXPECT_EQ(registros(), cuantos);
    EXPECT_THAT(clases(*proyecto), ::testing::ElementsAre("IluminacionConocida"));
  }
  // a row its own record cannot read: the record's message after the row's
  listas({{8, corta}});
  try {
    proyecto->importarDeTarvoInstalaciones();
    ADD_FAILURE() << "no error";
  } catch (const core::Error& e) {
    EXPECT_THAT(std::string(e.what()),
                ::testing::EndsWith("de la lista de aire primario del proyecto de Tarvo)"));
  }
  EXPECT_THAT(clases(*proyecto), ::testing::ElementsAre("IluminacionConocida"));
}

TEST_F(ProyectoInstalacionesTest, ListsMissingFailBeforeAnyRecordIsMade) {
  core::List once(11);
  for (Value& g : once) g = L({});
  once[0] = L({deLaMuestra(0, 0)});
  proyecto->tarvo().set(Tarvo::datosInstalaciones, Value::makeList(std::move(once)));
  EXPECT_TRUE(fallaCon([&] { proyecto->importarDeTarvoInstalaciones(); }, core::ErrorKind::File,
                       "Las instalaciones del proyecto de Tarvo tienen 11 listas de las 12 que deben tener "
                       "(datosInstalaciones)"));
  core::List malas(12);
  for (Value& g : malas) g = L({});
  malas[0] = L({deLaMuestra(0, 0)});
  malas[10] = Value("bombas");
  proyecto->tarvo().set(Tarvo::datosInstalaciones, Value::makeList(std::move(malas)));
  EXPECT_TRUE(fallaCon([&] { proyecto->importarDeTarvoInstalaciones(); }, core::ErrorKind::File,
                       "La lista de bombas de las instalaciones del proyecto de Tarvo no es una lista "
                       "(datosInstalaciones)"));
  EXPECT_EQ(registros(), 0u);
}

// --- The sample projects ---

// Each sample's rows become the records the main program reads them into, in the lists' order, and
// each record writes its row back as it was.
struct Muestra {
  const char* archivo;
  std::vector<std::string> clases;
  // The rows written back are compared from this list on, as the main program compares them: the
  // office's generators are the house's, whose shares of the floor area do not fit the office.
  std::size_t primeraComparada;
};
void PrintTo(const Muestra& m, std::ostream* os) { *os << m.archivo; }

class MuestrasInstalacionesTest : public ModelTest, public ::testing::WithParamInterface<Muestra> {};

// Each sample's rows become the same records in an installations measure of a set of the project,
// which are the measure's and write their rows back the same.
TEST_P(MuestrasInstalacionesTest, TheSampleImportsAsTheMainProgramReadsIt) {
  auto* proyecto = orm::make<Proyecto>();
  proyecto->tarvo().importarDeArchivo(std::filesystem::path(NV_DATA_DIR) / GetParam().archivo);
  proyecto->importarDeTarvoVersion();
  // what the records' rows and consumptions ask of the project, as the main program sets it
  const Tarvo& t = proyecto->tarvo();
  proyecto->set(Proyecto::superficie, model::flotante(t.posicion(Tarvo::datosGen, 6)));
  proyecto->set(Proyecto::HE1, core::hostText(t.posicion(Tarvo::datosGen, 4)));
  if (proyecto->value(Proyecto::programa) != Value("Residencial"))
    proyecto->set(Proyecto::perfilDeUso, core::hostText(t.posicion(Tarvo::datosGen, 1)));
  proyecto->importarDeTarvoInstalaciones();
  EXPECT_EQ(clases(*proyecto), GetParam().clases);
  std::vector<std::pair<std::size_t, Value>> filas;
  for (std::size_t g = 0; g < 12; ++g)
    for (const Value& fila : t.posicion(Tarvo::datosInstalaciones, g).list()) filas.emplace_back(g, fila);
  const auto instalaciones = proyecto->related(Proyecto::instalaciones);
  ASSERT_EQ(instalaciones.size(), filas.size());
  for (std::size_t k = 0; k < filas.size(); ++k) {
    Instalacion* i = instalaciones[k];
    SCOPED_TRACE(core::hostText(i->value(Instalacion::nombre)));
    EXPECT_EQ(i->parent(Instalacion::proyecto), proyecto);
    EXPECT_TRUE(core::mismoValorHost(i->value(Instalacion::datosOriginalTarvo), filas[k].second));
    if (filas[k].first < GetParam().primeraComparada) continue;
    EXPECT_TRUE(core::mismoValorHost(i->exportarAAplicacionTarvo(), filas[k].second))
        << core::toRepr(i->exportarAAplicacionTarvo());
  }

  // The same lists as an installations measure's: the owner is the only difference.
  auto* conjunto = orm::make<model::ConjuntoMedidaMejora>({orm::arg(model::ConjuntoMedidaMejora::nombre, "Mejoras")});
  conjunto->set(model::ConjuntoMedidaMejora::proyecto, proyecto);
  auto* medida = orm::make<model::MedidaMejoraInstalaciones>();
  medida->set(model::MedidaMejora::conjunto, conjunto);
  medida->set(model::MedidaMejora::datosOriginalTarvo,
              Value::makeList({Value::bytes(""), core::deepCopy(t.miembro(Tarvo::datosInstalaciones)), true}));
  medida->importarDeTarvoInstalaciones();
  const auto propias = medida->related(model::MedidaMejoraInstalaciones::instalaciones);
  std::vector<std::string> clasesMedida;
  for (const Instalacion* i : propias) clasesMedida.push_back(i->cls().name());
  EXPECT_EQ(clasesMedida, GetParam().clases);
  EXPECT_EQ(proyecto->related(Proyecto::instalaciones).size(), filas.size());
  ASSERT_EQ(propias.size(), filas.size());
  for (std::size_t k = 0; k < filas.size(); ++k) {
    Instalacion* i = propias[k];
    SCOPED_TRACE("measure: " + core::hostText(i->value(Instalacion::nombre)));
    EXPECT_EQ(i->parent(Instalacion::medida), medida);
    EXPECT_EQ(i->parent(Instalacion::proyecto), nullptr);
    if (filas[k].first < GetParam().primeraComparada) continue;
    EXPECT_TRUE(core::mismoValorHost(i->exportarAAplicacionTarvo(), filas[k].second))
        << core::toRepr(i->exportarAAplicacionTarvo());
  }
  // and the measure's host entry gives the lists back, the house's lighting among them
  const Value entrada = medida->exportarAAplicacionTarvo();
  for (std::size_t g = GetParam().primeraComparada; g < 12; ++g) {
    SCOPED_TRACE("measure's list " + std::to_string(g));
    EXPECT_TRUE(core::mismoValorHost(entrada.list().at(1).list().at(g), t.posicion(Tarvo::datosInstalaciones, g)));
  }
}

// The main program reads the house's generators and both samples' lighting and equipment into these
// classes; the house's two energy contributions and the office's two generators (the house's boiler
// and electric backup) it leaves unread.
INSTANTIATE_TEST_SUITE_P(
    Muestras, MuestrasInstalacionesTest,
    ::testing::Values(
        Muestra{"muestra.tarvo",
                {"EquipoRendimientoConstante", "EquipoRendimientoConstante", "EfectoJouleConocida", "CalderaEstimada",
                 "CalderaEstimadaPorCurva", "EfectoJouleEstimada", "CalderaElectricaEstimada", "BombaDeCalorEstimada",
                 "BombaDeCalorEstimadaPorCurva", "BombaDeCalorConocida", "CalderaConocida", "CalderaElectricaConocida",
                 "ContribucionEnergetica", "ContribucionEnergetica", "IluminacionConocida", "IluminacionEstimada"},
                0},
        Muestra{"terciario.tarvo",
                {"CalderaConocida", "CalderaElectricaConocida", "IluminacionEstimada", "IluminacionConocida",
                 "AirePrimario", "VentiladorConocido", "VentiladorEstimado", "VentiladorEstimadoPorEscalones",
                 "VentiladorEstimadoPorCurva", "BombaConocida", "BombaEstimada", "BombaEstimadaPorEscalones",
                 "BombaEstimadaPorCurva", "TorreRefrigeracionConocida", "TorreRefrigeracionEstimada",
                 "TorreRefrigeracionEstimadaPorEscalones", "TorreRefrigeracionEstimadaPorCurva"},
                6}),
    [](const ::testing::TestParamInfo<Muestra>& i) { return i.index == 0 ? "Vivienda" : "Terciario"; });

}  // namespace
}  // namespace modeltest
