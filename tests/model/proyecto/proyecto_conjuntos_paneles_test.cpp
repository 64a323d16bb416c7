// The project's measure sets handed to the host, their cost rows, a set deleted by name, and the
// host's panels driven from the project.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "error_esperado.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::MedidaMejora;
using model::Proyecto;
using model::Tarvo;
using orm::Model;
using tarvo::MemberId;
using tarvo::PageKind;
using tarvo::PanelId;
using Calls = std::vector<std::string>;

// A host text: cp1252 bytes of the UTF-8 given.
Value host(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

Value grupoTarvo(const char* nombre) {
  auto g = std::make_shared<core::HostObject>("grupoMedidasMejora");
  g->set("nombre", Value::bytes(nombre));
  return Value(core::ObjectPtr(g));
}

// Host lists by the identity of their host objects.
bool mismosObjetos(const Value& lista, const std::vector<Value>& esperados) {
  if (!lista.isList() || lista.list().size() != esperados.size()) return false;
  for (std::size_t i = 0; i < esperados.size(); ++i)
    if (!lista.list()[i].isObject() || lista.list()[i].objectPtr() != esperados[i].objectPtr()) return false;
  return true;
}

class ConjuntosTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    p = orm::make<Proyecto>();
  }

 public:
  // A set of the project, of the class given, linked after those made before.
  template <class Clase = ConjuntoMedidaMejora>
  ConjuntoMedidaMejora* conjunto(const char* nombre, Value grupo = Value(), Proyecto* de = nullptr) {
    auto* c = orm::make<Clase>({orm::arg(ConjuntoMedidaMejora::nombre, nombre)});
    c->set(ConjuntoMedidaMejora::conjuntoTarvo, grupo);
    c->set(ConjuntoMedidaMejora::proyecto, de ? de : p);
    return c;
  }

  template <class Clase>
  MedidaMejora* medida(ConjuntoMedidaMejora* c, const char* nombre = nullptr) {
    MedidaMejora* m = orm::make<Clase>();
    if (nombre) m->set(MedidaMejora::nombre, nombre);
    m->set(MedidaMejora::conjunto, c);
    return m;
  }

  Value gruposHost() const { return p->tarvo().miembro(Tarvo::listadoConjuntosMMUsuario); }

  Proyecto* p = nullptr;
};

// --- the host's list of measure groups ---

TEST_F(ConjuntosTest, SetExportListsEachSetsOwnGroupInSetOrder) {
  const Value a = grupoTarvo("A"), w = grupoTarvo("W"), b = grupoTarvo("B");
  conjunto("A", a);
  conjunto<model::ConjuntoMedidaMejoraEdificioCompleto>("W", w);
  conjunto("B", b);
  // Another project's set is not this project's group.
  conjunto("Z", grupoTarvo("Z"), orm::make<Proyecto>());
  const Value antes = Value::makeList({grupoTarvo("viejo")});
  p->tarvo().set(Tarvo::listadoConjuntosMMUsuario, antes);

  p->exportarAAplicacionTarvoConjuntosMM();
  EXPECT_TRUE(mismosObjetos(gruposHost(), {a, w, b}));
  EXPECT_NE(gruposHost().listPtr(), antes.listPtr());
  EXPECT_EQ(antes.list().size(), 1u);

  // Again: one group per set, the same objects, in a list of its own.
  const Value primera = gruposHost();
  p->exportarAAplicacionTarvoConjuntosMM();
  EXPECT_TRUE(mismosObjetos(gruposHost(), {a, w, b}));
  EXPECT_NE(gruposHost().listPtr(), primera.listPtr());
}

TEST_F(ConjuntosTest, SetExportOfAProjectWithoutSetsEmptiesTheHostsList) {
  p->tarvo().set(Tarvo::listadoConjuntosMMUsuario, Value::makeList({grupoTarvo("viejo")}));
  p->exportarAAplicacionTarvoConjuntosMM();
  EXPECT_TRUE(mismosObjetos(gruposHost(), {}));
}

// A set without group makes one from the project's rated building: before the project is rated,
// the host's list stays as it was.
TEST_F(ConjuntosTest, ASetWithoutGroupLeavesTheHostsListAsItWas) {
  conjunto("A", grupoTarvo("A"));
  conjunto("Nuevo");
  conjunto("B", grupoTarvo("B"));
  const Value viejo = grupoTarvo("viejo");
  const Value antes = Value::makeList({viejo});
  p->tarvo().set(Tarvo::listadoConjuntosMMUsuario, antes);

  EXPECT_TRUE(fallaCon([&] { p->exportarAAplicacionTarvoConjuntosMM(); }, core::ErrorKind::UserData,
                       "El proyecto aún no se ha calificado"));
  EXPECT_EQ(gruposHost().listPtr(), antes.listPtr());
  EXPECT_TRUE(mismosObjetos(gruposHost(), {viejo}));
}

// --- cost rows ---

struct CosteRow {
  const char* name;
  const orm::ClassInfo& (*clase)();
  const char* medida;  // the measure's own name; null for a kind that names itself
  const char* conjunto;
  Value vidaUtil, inversion, costeMantenimiento;
  std::vector<std::string> fila;  // UTF-8; the row holds them as cp1252 bytes
};

void PrintTo(const CosteRow& row, std::ostream* os) { *os << row.name; }

template <class T>
const orm::ClassInfo& clase() {
  return orm::info<T>();
}

class CosteTest : public ConjuntosTest, public ::testing::WithParamInterface<CosteRow> {};

TEST_P(CosteTest, RowOfSixHostTexts) {
  const CosteRow& row = GetParam();
  ConjuntoMedidaMejora* c = conjunto(row.conjunto);
  auto* m = dynamic_cast<MedidaMejora*>(row.clase().construct());
  ASSERT_NE(m, nullptr);
  if (row.medida) m->set(MedidaMejora::nombre, row.medida);
  m->set(MedidaMejora::conjunto, c);
  m->set(MedidaMejora::vidaUtil, row.vidaUtil);
  m->set(MedidaMejora::inversion, row.inversion);
  m->set(MedidaMejora::costeMantenimiento, row.costeMantenimiento);

  Value esperada = Value::makeList();
  for (const std::string& texto : row.fila) esperada.list().push_back(host(texto));
  const Value fila = m->exportarAAplicacionTarvoDatosAnalisisEconomico();
  EXPECT_EQ(fila, esperada);
  for (const Value& texto : fila.list()) EXPECT_TRUE(texto.isBytes()) << texto;
}

INSTANTIATE_TEST_SUITE_P(
    Medidas, CosteTest,
    ::testing::Values(
        // An unset value is the empty text; a whole number keeps its ".0".
        CosteRow{"hueco",
                 &clase<model::MedidaMejoraHueco>,
                 "Ventanas PVC",
                 "Fase 1",
                 30.0,
                 12000.5,
                 Value(),
                 {"Ventanas PVC", "Fase 1", "Sustitución/mejora de Huecos", "30.0", "12000.5", ""}},
        CosteRow{"aislamiento",
                 &clase<model::MedidaMejoraAislamiento>,
                 "SATE",
                 "Fase 1",
                 15.0,
                 0.0,
                 1234.56,
                 {"SATE", "Fase 1", "Adición de Aislamiento Térmico", "15.0", "0.0", "1234.56"}},
        // Twelve significant digits, as the host's str() writes them.
        CosteRow{"puentesTermicos",
                 &clase<model::MedidaMejoraPT>,
                 "Frentes de forjado",
                 "Fase 2",
                 Value(),
                 1.0 / 3.0,
                 1e11,
                 {"Frentes de forjado", "Fase 2", "Mejora de Puentes Térmicos", "", "0.333333333333", "100000000000.0"}},
        // The fixed name whatever the measure's own.
        CosteRow{"instalaciones",
                 &clase<model::MedidaMejoraInstalaciones>,
                 "Caldera de condensación",
                 "Fase 2",
                 20.0,
                 3000.0,
                 Value(),
                 {"Nuevas Instalaciones", "Fase 2", "Instalaciones", "20.0", "3000.0", ""}},
        // The host finds this row by the set's column, the file the set was loaded from.
        CosteRow{"edificioCompleto",
                 &clase<model::MedidaMejoraEdificioCompleto>,
                 nullptr,
                 "Rehabilitación integral",
                 40.0,
                 250000.0,
                 500.0,
                 {"Nuevo Edificio Definido por el Usuario", "Rehabilitación integral.tarvo", "Definido por el Usuario",
                  "40.0", "250000.0", "500.0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConjuntosTest, CostRowsComeSetBySetInTheOrderOfEachSetsMeasures) {
  ConjuntoMedidaMejora* primero = conjunto("Primero", grupoTarvo("Primero"));
  ConjuntoMedidaMejora* vacio = conjunto("Vacío", grupoTarvo("Vacío"));
  ConjuntoMedidaMejora* segundo = conjunto("Segundo", grupoTarvo("Segundo"));
  // Linked window first: the rows are not grouped by kind.
  medida<model::MedidaMejoraHueco>(primero, "Ventanas");
  medida<model::MedidaMejoraAislamiento>(primero, "Cubierta");
  medida<model::MedidaMejoraInstalaciones>(segundo);
  medida<model::MedidaMejoraPT>(segundo, "Pilares");
  // Another project's measure is none of this project's rows.
  medida<model::MedidaMejoraAislamiento>(conjunto("Ajeno", Value(), orm::make<Proyecto>()), "Fachada");
  ASSERT_TRUE(vacio->related(ConjuntoMedidaMejora::medidas).empty());

  const Value filas = p->exportarAAplicacionTarvoCosteConjuntos();
  ASSERT_TRUE(filas.isList());
  std::vector<std::vector<Value>> cabeceras;
  for (const Value& f : filas.list())
    cabeceras.push_back({f.list().at(0), f.list().at(1), f.list().at(2), f.list().at(3)});
  EXPECT_THAT(
      cabeceras,
      ::testing::ElementsAre(
          std::vector<Value>{host("Ventanas"), host("Primero"), host("Sustitución/mejora de Huecos"), host("15.0")},
          std::vector<Value>{host("Cubierta"), host("Primero"), host("Adición de Aislamiento Térmico"), host("15.0")},
          std::vector<Value>{host("Nuevas Instalaciones"), host("Segundo"), host("Instalaciones"), host("15.0")},
          std::vector<Value>{host("Pilares"), host("Segundo"), host("Mejora de Puentes Térmicos"), host("15.0")}));
  // Nothing was written to the host's arrays.
  EXPECT_TRUE(mismosObjetos(gruposHost(), {}));
}

TEST_F(ConjuntosTest, CostExportOfAProjectWithoutSetsIsEmpty) {
  EXPECT_EQ(p->exportarAAplicacionTarvoCosteConjuntos(), Value::makeList());
}

TEST_F(ConjuntosTest, ACostRowNeedsNamesTheHostCanHold) {
  struct Row {
    const char* name;
    std::function<MedidaMejora*(ConjuntosTest&)> medida;
    core::ErrorKind kind;
    const char* message;
  };
  const Row rows[] = {
      {"sinConjunto", [](ConjuntosTest&) { return orm::make<model::MedidaMejoraHueco>(); }, core::ErrorKind::UserData,
       "Falta el dato «conjunto»"},
      {"conjuntoSinNombre",
       [](ConjuntosTest& t) {
         ConjuntoMedidaMejora* c = t.conjunto("provisional");
         c->set(ConjuntoMedidaMejora::nombre, Value());
         return t.medida<model::MedidaMejoraHueco>(c, "Ventanas");
       },
       core::ErrorKind::UserData, "Falta el dato «Nombre del conjunto de medidas de mejora»"},
      {"medidaSinNombre",
       [](ConjuntosTest& t) {
         MedidaMejora* m = t.medida<model::MedidaMejoraPT>(t.conjunto("A"), "provisional");
         m->set(MedidaMejora::nombre, Value());
         return m;
       },
       core::ErrorKind::UserData, "Falta el dato «Nombre de la medida de mejora»"},
      // The whole-building measure's own name is not written, the set's always is.
      {"conjuntoFueraDeCp1252",
       [](ConjuntosTest& t) { return t.medida<model::MedidaMejoraEdificioCompleto>(t.conjunto("Fase ①")); },
       core::ErrorKind::UserData,
       "El dato «Nombre del conjunto de medidas de mejora» del conjunto de medidas de mejora «Fase ①» tiene "
       "caracteres que Tarvo no puede guardar"},
      {"medidaFueraDeCp1252",
       [](ConjuntosTest& t) { return t.medida<model::MedidaMejoraAislamiento>(t.conjunto("A"), "Fachada ②"); },
       core::ErrorKind::UserData,
       "El dato «Nombre de la medida de mejora» de la medida de mejora «Fachada ②» del conjunto de medidas de "
       "mejora «A» tiene caracteres que Tarvo no puede guardar"},
      {"medidaGenerica", [](ConjuntosTest& t) { return t.medida<MedidaMejora>(t.conjunto("A"), "Genérica"); },
       core::ErrorKind::Internal,
       "MedidaMejora::exportarAAplicacionTarvoDatosAnalisisEconomico: only a kind of measure has a host cost row"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MedidaMejora* m = row.medida(*this);
    EXPECT_TRUE(fallaCon([&] { m->exportarAAplicacionTarvoDatosAnalisisEconomico(); }, row.kind, row.message));
  }
}

// --- deleting a set ---

bool enRegistro(const Model* r) { return r->cls().registry()->holds(r); }

class BorrarConjuntoTest : public ConjuntosTest {
 protected:
  void SetUp() override {
    ConjuntosTest::SetUp();
    otro = orm::make<Proyecto>();
    a = conjunto("A", gA);
    b = conjunto("B", gB);
    w = conjunto<model::ConjuntoMedidaMejoraEdificioCompleto>("W", gW);
    // Another project in memory with sets of the same names.
    bOtro = conjunto("B", grupoTarvo("B"), otro);
    conjunto("C", grupoTarvo("C"), otro);
    aislamiento = medida<model::MedidaMejoraAislamiento>(b, "SATE");
    instalaciones = medida<model::MedidaMejoraInstalaciones>(b);
    edificio = medida<model::MedidaMejoraEdificioCompleto>(w);
    auto* ventana = orm::make<model::HuecoConocido>();
    ventana->set(model::Hueco::conjunto, static_cast<orm::Model*>(b));
    hueco = ventana;
    enOtro = medida<model::MedidaMejoraAislamiento>(bOtro, "SATE");
    p->tarvo().set(Tarvo::listadoConjuntosMMUsuario, Value::makeList({gA, gB, gW}));
  }

  const Value gA = grupoTarvo("A"), gB = grupoTarvo("B"), gW = grupoTarvo("W");
  Proyecto* otro = nullptr;
  ConjuntoMedidaMejora *a = nullptr, *b = nullptr, *w = nullptr, *bOtro = nullptr;
  MedidaMejora *aislamiento = nullptr, *instalaciones = nullptr, *edificio = nullptr, *enOtro = nullptr;
  Model* hueco = nullptr;
};

TEST_F(BorrarConjuntoTest, DeletesTheProjectsSetWithItsMeasuresOpeningsAndGroup) {
  p->borrarConjunto("B");
  EXPECT_THAT(p->related(Proyecto::conjuntos), ::testing::ElementsAre(a, w));
  EXPECT_TRUE(mismosObjetos(gruposHost(), {gA, gW}));
  for (const Model* borrado : {static_cast<const Model*>(b), static_cast<const Model*>(aislamiento),
                               static_cast<const Model*>(instalaciones), static_cast<const Model*>(hueco)})
    EXPECT_FALSE(enRegistro(borrado)) << borrado->className();
  EXPECT_TRUE(b->related(ConjuntoMedidaMejora::medidas).empty());

  // The other project's set of the same name, and everything else, stay.
  for (const Model* queda :
       {static_cast<const Model*>(a), static_cast<const Model*>(w), static_cast<const Model*>(bOtro),
        static_cast<const Model*>(enOtro), static_cast<const Model*>(edificio)})
    EXPECT_TRUE(enRegistro(queda)) << queda->className();
  EXPECT_THAT(otro->related(Proyecto::conjuntos), ::testing::ElementsAre(bOtro, ::testing::_));
  EXPECT_THAT(bOtro->related(ConjuntoMedidaMejora::medidas), ::testing::ElementsAre(enOtro));
}

TEST_F(BorrarConjuntoTest, AWholeBuildingSetIsTheProjectsToDeleteToo) {
  p->borrarConjunto("W");
  EXPECT_THAT(p->related(Proyecto::conjuntos), ::testing::ElementsAre(a, b));
  EXPECT_TRUE(mismosObjetos(gruposHost(), {gA, gB}));
  EXPECT_FALSE(enRegistro(w));
  EXPECT_FALSE(enRegistro(edificio));
  EXPECT_TRUE(enRegistro(aislamiento));
}

TEST_F(BorrarConjuntoTest, ASetWhoseGroupTheHostDoesNotListIsDeleted) {
  ConjuntoMedidaMejora* nuevo = conjunto("Nuevo");
  p->borrarConjunto("Nuevo");
  EXPECT_FALSE(enRegistro(nuevo));
  EXPECT_THAT(p->related(Proyecto::conjuntos), ::testing::ElementsAre(a, b, w));
  EXPECT_TRUE(mismosObjetos(gruposHost(), {gA, gB, gW}));
}

TEST_F(BorrarConjuntoTest, ANameNoneOrSeveralOfTheProjectsSetsHaveDeletesNothing) {
  struct Row {
    const char* name;
    const char* nombre;
    const char* message;
  };
  const Row rows[] = {
      {"desconocido", "D", "El proyecto no tiene ningún conjunto de medidas de mejora llamado «D»"},
      // Only another project has a set of that name.
      {"deOtroProyecto", "C", "El proyecto no tiene ningún conjunto de medidas de mejora llamado «C»"},
      // Names are compared as they are written.
      {"otraCaja", "b", "El proyecto no tiene ningún conjunto de medidas de mejora llamado «b»"},
      {"repetido", "A",
       "El proyecto tiene 2 conjuntos de medidas de mejora llamados «A»: cambie el nombre de los que no quiera "
       "borrar"},
  };
  ConjuntoMedidaMejora* otraA = conjunto("A", grupoTarvo("A"));
  p->tarvo()
      .miembro(Tarvo::listadoConjuntosMMUsuario)
      .list()
      .push_back(otraA->value(ConjuntoMedidaMejora::conjuntoTarvo));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(fallaCon([&] { p->borrarConjunto(row.nombre); }, core::ErrorKind::UserData, row.message));
    EXPECT_THAT(p->related(Proyecto::conjuntos), ::testing::ElementsAre(a, b, w, otraA));
    EXPECT_EQ(gruposHost().list().size(), 4u);
    for (const Model* queda : {static_cast<const Model*>(a), static_cast<const Model*>(otraA),
                               static_cast<const Model*>(b), static_cast<const Model*>(aislamiento)})
      EXPECT_TRUE(enRegistro(queda));
  }
}

TEST_F(BorrarConjuntoTest, AHostListThatIsNoListLeavesTheSetWhole) {
  p->tarvo().set(Tarvo::listadoConjuntosMMUsuario, Value::bytes("dañado"));
  EXPECT_TRUE(fallaCon([&] { p->borrarConjunto("B"); }, core::ErrorKind::File,
                       "La lista «listadoConjuntosMMUsuario» del proyecto de Tarvo no es una lista"));
  EXPECT_THAT(p->related(Proyecto::conjuntos), ::testing::ElementsAre(a, b, w));
  EXPECT_TRUE(enRegistro(b));
  EXPECT_THAT(b->related(ConjuntoMedidaMejora::medidas), ::testing::ElementsAre(aislamiento, instalaciones));
}

// --- the host's panels ---

using OpProyecto = void (Proyecto::*)();

struct PanelRow {
  const char* name;
  OpProyecto op;
  Calls calls;
};

void PrintTo(const PanelRow& row, std::ostream* os) { *os << row.name; }

const Calls kCasoBase = {"panelDatosAdministrativos.cargarDatos",
                         "panelDatosGenerales.cargarDatos",
                         "set datosSombras",
                         "set nuevoListadoSombras",
                         "set listadoCerramientos",
                         "set listadoComposicionesCerramientos",
                         "panelEnvolvente.panelBotones.OnVistaNormalBoton",
                         "panelEnvolvente.cargarDatos",
                         "panelInstalaciones.panelBotones.OnVistaNormalBoton",
                         "panelInstalaciones.cargarDatos",
                         "panelCalificacion.cargarDatos",
                         "set diccInformacionExtra"};
const Calls kMedidas = {"set listadoConjuntosMMUsuario", "panelMedidasMejora.abrirPanelMedidasMejora"};
const Calls kAnalisis = {
    "panelAnalisisEconomico.panelDatosEconomicos.cargarDatos", "panelAnalisisEconomico.panelCosteMedidas.cargarDatos",
    "panelAnalisisEconomico.panelResultado.incluirConjuntosMedidas", "panelAnalisisEconomico.onNotebookChanged"};
// The pages open: another, rating, measures, economic analysis.
const Calls kCierraCalificacion = {"notebook1.RemovePage 1", "paneles.pop 1"};
Calls cierraMedidas(std::size_t en) {
  const std::string p = std::to_string(en);
  return {"menuCalificar.GetMenuItems()[1].Enable true", "botonMejoras11.Enable true", "notebook1.RemovePage " + p,
          "paneles.pop " + p, "panelMedidasMejora.Show false"};
}
Calls cierraAnalisis(std::size_t en) {
  const std::string p = std::to_string(en);
  return {"menuCalificar.GetMenuItems()[2].Enable true", "botonEconomico11.Enable true", "notebook1.RemovePage " + p,
          "paneles.pop " + p, "panelAnalisisEconomico.Show false"};
}

Calls join(std::initializer_list<Calls> parts) {
  Calls out;
  for (const Calls& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class PanelesTest : public ConjuntosTest {
 protected:
  void SetUp() override {
    ConjuntosTest::SetUp();
    falso = &instalarHostFalso();
    p->tarvo().set(Tarvo::version, Value::bytes("Tarvov2.3 Residencial"));
    p->tarvo().set(Tarvo::datosEdificio, Value(std::make_shared<core::HostObject>("datosEdificio")));
    for (PageKind k : {PageKind::Otra, PageKind::Calificacion, PageKind::MedidasMejora, PageKind::AnalisisEconomico})
      falso->ventana().abrirPagina(k);
  }

  HostFalso* falso = nullptr;
};

class PanelesOrdenTest : public PanelesTest, public ::testing::WithParamInterface<PanelRow> {};

// Each command reaches the host through the project's own `tarvo`, the one method of its row.
TEST_P(PanelesOrdenTest, CommandTalksToTheWindowThroughTheProjectsTarvo) {
  std::invoke(GetParam().op, p);
  EXPECT_EQ(falso->calls(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Proyecto, PanelesOrdenTest,
    ::testing::Values(
        PanelRow{"casoBase", &Proyecto::actualizarPanelesCasoBaseEnAplicacionTarvo, kCasoBase},
        PanelRow{"medidas", &Proyecto::actualizarPanelMMEnAplicacionTarvo, kMedidas},
        PanelRow{"analisis", &Proyecto::actualizarPanelAnalisisEconomicoEnAplicacionTarvo, kAnalisis},
        PanelRow{"todos", &Proyecto::actualizarTodosLosPanelesEnAplicacionTarvo,
                 join({kCasoBase, kMedidas, kAnalisis, {"set configuracionInforme", "set diccInformacionExtra"}})},
        PanelRow{"nuevoEnBlanco", &Proyecto::abrirProyectoNuevoEnBlancoEnAplicacionTarvo, {"OnMenuFileOpenNuevo"}},
        PanelRow{"cierraCalificacion", &Proyecto::cerrarPanelCalificacionEnAplicacionTarvo, kCierraCalificacion},
        PanelRow{"cierraMedidas", &Proyecto::cerrarPanelMMEnAplicacionTarvo, cierraMedidas(2)},
        PanelRow{"cierraAnalisis", &Proyecto::cerrarPanelAnalisisEconomicoEnAplicacionTarvo, cierraAnalisis(3)},
        // Built, not rated.
        PanelRow{"creaEdificio", &Proyecto::crearDatosEdificio, {"escalaResidencial", "datosEdificio"}},
        // Each close finds its page where the one before left it.
        PanelRow{"cierraTodos", &Proyecto::cerrarTodosLosPanelesEnAplicacionTarvo,
                 join({kCierraCalificacion, cierraMedidas(1), cierraAnalisis(1)})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelesTest, CommandsUseTheProjectsOwnHostArrays) {
  p->actualizarPanelMMEnAplicacionTarvo();
  EXPECT_EQ(falso->ventana().get(MemberId::ListadoConjuntosMMUsuario).listPtr(), gruposHost().listPtr());

  const Value antes = p->tarvo().miembro(Tarvo::datosEdificio);
  p->crearDatosEdificio();
  const Value edificio = p->tarvo().miembro(Tarvo::datosEdificio);
  ASSERT_TRUE(edificio.isObject());
  EXPECT_NE(edificio.objectPtr(), antes.objectPtr());
}

TEST_F(PanelesTest, AFailingCloseEndsCloseAllWithTheLaterPagesOpen) {
  falso->failOn("panelMedidasMejora.Show", "el panel no se puede ocultar");
  EXPECT_TRUE(fallaCon([&] { p->cerrarTodosLosPanelesEnAplicacionTarvo(); }, core::ErrorKind::Internal,
                       "el panel no se puede ocultar"));
  EXPECT_EQ(falso->calls(), join({kCierraCalificacion, cierraMedidas(1)}));
  ASSERT_EQ(falso->ventana().paneles().size(), 2u);
  EXPECT_EQ(falso->ventana().paneles().at(1).kind, PageKind::AnalisisEconomico);
}

}  // namespace
}  // namespace modeltest
