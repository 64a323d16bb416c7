// `Tarvo` and the running host: reading the main window, loading, closing and recalculating its pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/aplicacion.hpp"

namespace modeltest {
namespace {

using tarvo::PageKind;
using Calls = std::vector<std::string>;
using Op = void (model::Tarvo::*)();

Value bytes(const char* s) { return Value::bytes(s); }

template <class E>
bool isKind(const core::Error& e) {
  return dynamic_cast<const E*>(&e) != nullptr;
}

// Lists and dictionaries by identity, everything else by value.
bool sameObject(const Value& a, const Value& b) {
  if (a.isList() && b.isList()) return a.listPtr() == b.listPtr();
  if (a.isDict() && b.isDict()) return a.dictPtr() == b.dictPtr();
  if (a.isList() || a.isDict() || b.isList() || b.isDict()) return false;
  return a == b && a.kind() == b.kind();
}

class TarvoAplicacionTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    t = orm::make<model::Tarvo>();
    tarvo::setApplication(&window);
  }
  void TearDown() override {
    tarvo::setApplication(nullptr);
    ModelTest::TearDown();
  }

  // A project open in the host: every member the import reads holds something of its own.
  void abrirProyecto() {
    window.panel("panelDatosAdministrativos").cargarDatos(Value::makeList({bytes("Bloque A")}));
    Value gen = window.panel("panelDatosGenerales").datos();
    gen.list()[6] = bytes("85,30");
    gen.list()[7] = bytes("2.70");
    gen.list()[13] = Value::makeList({true, bytes("3,5"), bytes("")});
    gen.list()[16] = bytes("0,63");
    window.panel("panelEnvolvente").cargarDatos(Value::makeList({Value::makeList({Value::makeList()})}));
    window.panel("panelAnalisisEconomico.panelDatosEconomicos").cargarDatos(Value::makeList({bytes("0,05")}));
    window.set("listadoConjuntosMMUsuario", Value::makeList({bytes("grupo")}));
    window.set("datosSombras", Value::makeList({Value::makeList({bytes("Patio")})}));
    window.set("diccInformacionExtra", Value::makeDict({{"clave", "valor"}}));
    window.set("esEdificioExistente", false);
    window.set("filename", "C:\\proyectos\\casa.tarvo");
    window.clearCalls();
  }

  tarvo::MainWindow window{"2.3", Value::bytes(core::encodeCp1252("PequeñoTerciario"))};
  model::Tarvo* t = nullptr;
};

// --- reading the running host ---

TEST_F(TarvoAplicacionTest, ImportReadsThePanelsInOrderAndSharesTheHostsObjects) {
  abrirProyecto();
  t->importarDeAplicacion();

  EXPECT_EQ(window.calls(), (Calls{"panelDatosAdministrativos.cogerDatos", "panelDatosGenerales.cogerDatos",
                                   "panelEnvolvente.cogerDatos", "panelInstalaciones.cogerDatos",
                                   "panelAnalisisEconomico.cogerDatos"}));
  ASSERT_TRUE(t->get("version").isText());
  EXPECT_EQ(t->get("version").text(), "Tarvov2.3 PequeñoTerciario");
  EXPECT_EQ(t->getVersion().second, Value("PequeñoTerciario"));

  const char* panels[][2] = {{"datosAdmin", "panelDatosAdministrativos"},
                             {"datosEnvolvente", "panelEnvolvente"},
                             {"datosInstalaciones", "panelInstalaciones"}};
  for (auto [member, panel] : panels) EXPECT_TRUE(sameObject(t->get(member), window.panel(panel).datos())) << member;
  for (const char* member :
       {"listadoConjuntosMMUsuario", "libreriaVidriosMarcos", "datosSombras", "nuevoListadoSombras",
        "diccInformacionExtra", "listadoComposicionesCerramientos", "esEdificioExistente", "filename"})
    EXPECT_TRUE(sameObject(t->get(member), window.get(member))) << member;
  EXPECT_TRUE(sameObject(t->get("datosAnalisis").list()[1],
                         window.panel("panelAnalisisEconomico.panelDatosEconomicos").datos()));

  // One list under two names: a group appended through the project reaches the host.
  t->get("listadoConjuntosMMUsuario").list().push_back(bytes("nuevo"));
  EXPECT_EQ(window.get("listadoConjuntosMMUsuario").list().size(), 2u);
}

TEST_F(TarvoAplicacionTest, ImportConvertsTheGeneralDataAndCanRunAgain) {
  abrirProyecto();
  t->importarDeAplicacion();
  const core::List& gen = t->get("datosGen").list();
  EXPECT_EQ(gen[6], Value(85.3));
  EXPECT_EQ(gen[7], Value(2.7));
  EXPECT_EQ(gen[13], Value::makeList({true, 3.5, bytes("")}));
  EXPECT_EQ(gen[16], Value(0.63));
  EXPECT_EQ(gen[0], bytes(""));
  // The host's own fields are untouched, so the second import of start-up reads them again.
  EXPECT_EQ(window.panel("panelDatosGenerales").datos().list()[6], bytes("85,30"));
  model::Tarvo* auxiliar = orm::make<model::Tarvo>();
  auxiliar->importarDeAplicacion();
  EXPECT_EQ(auxiliar->get("datosGen").list()[6], Value(85.3));
}

TEST_F(TarvoAplicacionTest, ImportWidensEmptyReportSettingsOnly) {
  t->importarDeAplicacion();
  Value configuracion = t->get("configuracionInforme");
  EXPECT_EQ(configuracion, Value::makeList({bytes(""), bytes(""), bytes(""), bytes(""), bytes(""),
                                            Value::makeList({bytes(""), bytes(""), bytes("")}),
                                            Value::makeList({bytes(""), bytes(""), bytes("")})}));
  EXPECT_FALSE(sameObject(configuracion, window.get("configuracionInforme")));

  Value propia = Value::makeList({bytes("Conjunto 1")});
  window.set("configuracionInforme", propia);
  t->importarDeAplicacion();
  EXPECT_TRUE(sameObject(t->get("configuracionInforme"), propia));
}

TEST_F(TarvoAplicacionTest, AFailedImportKeepsTheStepsMadeAndNothingAfter) {
  static const char* const kMembers[] = {"version",
                                         "datosAdmin",
                                         "datosGen",
                                         "datosEnvolvente",
                                         "datosInstalaciones",
                                         "listadoConjuntosMMUsuario",
                                         "datosAnalisis",
                                         "libreriaVidriosMarcos",
                                         "datosSombras",
                                         "nuevoListadoSombras",
                                         "configuracionInforme",
                                         "diccInformacionExtra",
                                         "esEdificioExistente",
                                         "listadoComposicionesCerramientos",
                                         "filename"};
  struct Row {
    const char* name;
    std::function<void(tarvo::MainWindow&)> romper;
    bool (*kind)(const core::Error&);
    std::size_t set;  // how many members, in step order, took the host's value
  };
  const Row rows[] = {
      {"not inside the host", [](tarvo::MainWindow&) { tarvo::setApplication(nullptr); }, &isKind<core::InternalError>,
       0},
      // A program variant already decoded, or with a byte cp1252 leaves undefined.
      {"decoded variant", [](tarvo::MainWindow& w) { w.set("programa", "Residencial"); }, &isKind<core::TypeError>, 0},
      {"undefined byte", [](tarvo::MainWindow& w) { w.set("programa", bytes("Resid\x81")); }, &isKind<core::ValueError>,
       0},
      {"no administrative panel", [](tarvo::MainWindow& w) { w.remove("panelDatosAdministrativos"); },
       &isKind<core::AttributeError>, 1},
      {"general data too short",
       [](tarvo::MainWindow& w) { w.panel("panelDatosGenerales").setDatos(Value::makeList({bytes("")})); },
       &isKind<core::IndexError>, 2},
      {"no installations panel", [](tarvo::MainWindow& w) { w.remove("panelInstalaciones"); },
       &isKind<core::AttributeError>, 4},
      {"economic panel fails", [](tarvo::MainWindow& w) { w.failOn("panelAnalisisEconomico.cogerDatos"); },
       &isKind<core::InternalError>, 6},
      {"no file name", [](tarvo::MainWindow& w) { w.remove("filename"); }, &isKind<core::AttributeError>, 14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    orm::Store::instance().clear();
    tarvo::MainWindow w{"2.3", bytes("Residencial")};
    tarvo::setApplication(&w);
    w.set("esEdificioExistente", false);
    w.set("filename", "C:\\casa.tarvo");
    model::Tarvo* p = orm::make<model::Tarvo>();
    std::vector<Value> before;
    for (const char* m : kMembers) before.push_back(p->get(m));
    row.romper(w);
    try {
      p->importarDeAplicacion();
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_TRUE(row.kind(e)) << e.what();
    }
    for (std::size_t i = 0; i < std::size(kMembers); ++i)
      EXPECT_EQ(sameObject(p->get(kMembers[i]), before[i]), i >= row.set) << kMembers[i];
    tarvo::setApplication(&window);
  }
}

// --- loading the panels ---

struct LoadRow {
  const char* name;
  Op op;
  Calls calls;
};

void PrintTo(const LoadRow& row, std::ostream* os) { *os << row.name; }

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
const Calls kAnalisis = {
    "panelAnalisisEconomico.panelDatosEconomicos.cargarDatos", "panelAnalisisEconomico.panelCosteMedidas.cargarDatos",
    "panelAnalisisEconomico.panelResultado.incluirConjuntosMedidas", "panelAnalisisEconomico.onNotebookChanged"};

Calls join(std::initializer_list<Calls> parts) {
  Calls out;
  for (const Calls& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class LoadOrderTest : public TarvoAplicacionTest, public ::testing::WithParamInterface<LoadRow> {};

// With a rating page and a measures page open, so the page-conditional loads make their call.
TEST_P(LoadOrderTest, TalksToTheWindowInOrder) {
  window.abrirPagina(PageKind::Otra);
  window.abrirPagina(PageKind::Calificacion);
  window.abrirPagina(PageKind::MedidasMejora);
  t->set("datosEdificio", Value(std::make_shared<core::HostObject>("datosEdificio")));
  std::invoke(GetParam().op, t);
  EXPECT_EQ(window.calls(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Tarvo, LoadOrderTest,
    ::testing::Values(
        LoadRow{"administrativos",
                &model::Tarvo::actualizarPanelDatosAdministrativosTarvo,
                {"panelDatosAdministrativos.cargarDatos"}},
        LoadRow{"generales", &model::Tarvo::actualizarPanelDatosGeneralesTarvo, {"panelDatosGenerales.cargarDatos"}},
        LoadRow{"sombras", &model::Tarvo::actualizarPatronesSombra, {"set datosSombras", "set nuevoListadoSombras"}},
        LoadRow{"envolvente",
                &model::Tarvo::actualizarPanelEnvolvente,
                {"set listadoCerramientos", "set listadoComposicionesCerramientos",
                 "panelEnvolvente.panelBotones.OnVistaNormalBoton", "panelEnvolvente.cargarDatos"}},
        LoadRow{"instalaciones",
                &model::Tarvo::actualizarPanelInstalaciones,
                {"panelInstalaciones.panelBotones.OnVistaNormalBoton", "panelInstalaciones.cargarDatos"}},
        LoadRow{"informe", &model::Tarvo::actualizarPanelGeneracionInforme, {"set configuracionInforme"}},
        LoadRow{"extra", &model::Tarvo::actualizarInformacionExtra, {"set diccInformacionExtra"}},
        LoadRow{"calificacion",
                &model::Tarvo::actualizarPanelCalificacionEnAplicacionTarvo,
                {"panelCalificacion.cargarDatos"}},
        LoadRow{"medidas",
                &model::Tarvo::actualizarPanelMMEnAplicacionTarvo,
                {"set listadoConjuntosMMUsuario", "panelMedidasMejora.abrirPanelMedidasMejora"}},
        LoadRow{"analisis", &model::Tarvo::actualizarPanelAnalisisEconomicoEnAplicacionTarvo, kAnalisis},
        LoadRow{"casoBase", &model::Tarvo::actualizarPanelesCasoBaseAplicacionTarvo, kCasoBase},
        // The extra information goes in twice: once with the base case, once at the end.
        LoadRow{"todos", &model::Tarvo::actualizarTodosLosPanelesEnAplicacionTarvo,
                join({kCasoBase,
                      {"set listadoConjuntosMMUsuario", "panelMedidasMejora.abrirPanelMedidasMejora"},
                      kAnalisis,
                      {"set configuracionInforme", "set diccInformacionExtra"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarvoAplicacionTest, LoadedPanelsAndMembersShareTheProjectsObjects) {
  window.abrirPagina(PageKind::Calificacion);
  window.abrirPagina(PageKind::MedidasMejora);
  Value edificio(std::make_shared<core::HostObject>("datosEdificio"));
  t->set("datosEdificio", edificio);
  t->get("listadoNombresSistemasConstrutivos").list().push_back(bytes("Muro"));
  t->get("diccInformacionExtra").dict().set("clave", "valor");
  t->actualizarTodosLosPanelesEnAplicacionTarvo();

  const char* panels[][2] = {{"datosAdmin", "panelDatosAdministrativos"},
                             {"datosGen", "panelDatosGenerales"},
                             {"datosEnvolvente", "panelEnvolvente"},
                             {"datosInstalaciones", "panelInstalaciones"}};
  for (auto [member, panel] : panels) EXPECT_TRUE(sameObject(t->get(member), window.panel(panel).datos())) << member;
  for (const char* member : {"datosSombras", "nuevoListadoSombras", "listadoComposicionesCerramientos",
                             "diccInformacionExtra", "listadoConjuntosMMUsuario", "configuracionInforme"})
    EXPECT_TRUE(sameObject(t->get(member), window.get(member))) << member;
  // The window's list of construction names is not the envelope's rows.
  EXPECT_TRUE(sameObject(window.get("listadoCerramientos"), t->get("listadoNombresSistemasConstrutivos")));
  EXPECT_EQ(window.panel("panelCalificacion").datos(), edificio);
  EXPECT_TRUE(sameObject(window.panel("panelAnalisisEconomico.panelDatosEconomicos").datos(),
                         t->get("datosAnalisis").list()[1]));
  EXPECT_TRUE(
      sameObject(window.panel("panelAnalisisEconomico.panelCosteMedidas").datos(), t->get("datosAnalisis").list()[2]));
  // Both pages were rebuilt from the groups set earlier in the same load.
  EXPECT_TRUE(sameObject(window.panel("panelMedidasMejora").conjuntos(), t->get("listadoConjuntosMMUsuario")));
  EXPECT_TRUE(sameObject(window.panel("panelAnalisisEconomico.panelResultado").conjuntos(),
                         t->get("listadoConjuntosMMUsuario")));

  t->get("datosSombras").list().push_back(Value::makeList({bytes("Patio")}));
  EXPECT_EQ(window.get("datosSombras").list().size(), 1u);
}

TEST_F(TarvoAplicacionTest, PageConditionalLoadsNeedAnOpenPage) {
  // No rating page: no call, and the rating object that was never built is not read.
  window.abrirPagina(PageKind::AnalisisEconomico);
  t->actualizarPanelCalificacionEnAplicacionTarvo();
  t->actualizarPanelMMEnAplicacionTarvo();
  EXPECT_EQ(window.calls(), Calls{"set listadoConjuntosMMUsuario"});
  EXPECT_TRUE(sameObject(window.get("listadoConjuntosMMUsuario"), t->get("listadoConjuntosMMUsuario")));
  t->actualizarPanelesCasoBaseAplicacionTarvo();
  EXPECT_EQ(std::count(window.calls().begin(), window.calls().end(), "panelCalificacion.cargarDatos"), 0);

  // An open rating page needs the rating object.
  window.clearCalls();
  window.abrirPagina(PageKind::Calificacion);
  EXPECT_THROW(t->actualizarPanelCalificacionEnAplicacionTarvo(), core::AttributeError);
  EXPECT_TRUE(window.calls().empty());

  // Two pages of one kind: the panel is loaded once.
  window.abrirPagina(PageKind::Calificacion);
  window.abrirPagina(PageKind::MedidasMejora);
  window.abrirPagina(PageKind::MedidasMejora);
  t->set("datosEdificio", Value(std::make_shared<core::HostObject>("datosEdificio")));
  t->actualizarPanelCalificacionEnAplicacionTarvo();
  t->actualizarPanelMMEnAplicacionTarvo();
  EXPECT_EQ(window.calls(), (Calls{"panelCalificacion.cargarDatos", "set listadoConjuntosMMUsuario",
                                   "panelMedidasMejora.abrirPanelMedidasMejora"}));
}

TEST_F(TarvoAplicacionTest, EconomicAnalysisLoadStopsAtAShortArray) {
  t->set("datosAnalisis", Value::makeList({Value::makeList()}));
  EXPECT_THROW(t->actualizarPanelAnalisisEconomicoEnAplicacionTarvo(), core::IndexError);
  EXPECT_TRUE(window.calls().empty());

  Value precios = Value::makeList({bytes("0,05")});
  t->set("datosAnalisis", Value::makeList({Value::makeList(), precios}));
  EXPECT_THROW(t->actualizarPanelAnalisisEconomicoEnAplicacionTarvo(), core::IndexError);
  EXPECT_EQ(window.calls(), Calls{"panelAnalisisEconomico.panelDatosEconomicos.cargarDatos"});
  EXPECT_TRUE(sameObject(window.panel("panelAnalisisEconomico.panelDatosEconomicos").datos(), precios));
}

TEST_F(TarvoAplicacionTest, AFailingPanelEndsTheLoadWithEverythingAfterUntouched) {
  struct Row {
    const char* name;
    Op op;
  };
  const Row rows[] = {{"casoBase", &model::Tarvo::actualizarPanelesCasoBaseAplicacionTarvo},
                      {"todos", &model::Tarvo::actualizarTodosLosPanelesEnAplicacionTarvo}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    tarvo::MainWindow w;
    tarvo::setApplication(&w);
    w.failOn("panelDatosAdministrativos.cargarDatos", "el panel no acepta los datos");
    Value sombras = w.get("datosSombras");
    Value extra = w.get("diccInformacionExtra");
    Value admin = w.panel("panelDatosAdministrativos").datos();
    try {
      std::invoke(row.op, t);
      ADD_FAILURE() << "no error";
    } catch (const core::InternalError& e) {
      EXPECT_STREQ(e.what(), "el panel no acepta los datos");
    }
    EXPECT_EQ(w.calls(), Calls{"panelDatosAdministrativos.cargarDatos"});
    EXPECT_TRUE(sameObject(w.get("datosSombras"), sombras));
    EXPECT_TRUE(sameObject(w.get("diccInformacionExtra"), extra));
    EXPECT_TRUE(sameObject(w.panel("panelDatosAdministrativos").datos(), admin));
    tarvo::setApplication(&window);
  }

  // A missing member of the project ends the load the same way, after the steps before it.
  t->removePlain("datosInstalaciones");
  EXPECT_THROW(t->actualizarPanelesCasoBaseAplicacionTarvo(), core::AttributeError);
  EXPECT_EQ(window.calls().back(), "panelInstalaciones.panelBotones.OnVistaNormalBoton");
}

TEST_F(TarvoAplicacionTest, EveryOperationNeedsTheHost) {
  const Op ops[] = {&model::Tarvo::importarDeAplicacion,
                    &model::Tarvo::actualizarPanelDatosAdministrativosTarvo,
                    &model::Tarvo::actualizarPanelDatosGeneralesTarvo,
                    &model::Tarvo::actualizarPatronesSombra,
                    &model::Tarvo::actualizarPanelEnvolvente,
                    &model::Tarvo::actualizarPanelInstalaciones,
                    &model::Tarvo::actualizarPanelGeneracionInforme,
                    &model::Tarvo::actualizarInformacionExtra,
                    &model::Tarvo::actualizarPanelCalificacionEnAplicacionTarvo,
                    &model::Tarvo::actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionTarvo,
                    &model::Tarvo::actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionTarvo,
                    &model::Tarvo::actualizarPanelMMEnAplicacionTarvo,
                    &model::Tarvo::actualizarPanelAnalisisEconomicoEnAplicacionTarvo,
                    &model::Tarvo::actualizarPanelesCasoBaseAplicacionTarvo,
                    &model::Tarvo::actualizarTodosLosPanelesEnAplicacionTarvo,
                    &model::Tarvo::cerrarPanelCalificacionEnAplicacionTarvo,
                    &model::Tarvo::cerrarPanelMMEnAplicacionTarvo,
                    &model::Tarvo::cerrarPanelAnalisisEconomicoEnAplicacionTarvo,
                    &model::Tarvo::recalcularMMYActualizarPanel,
                    &model::Tarvo::recalcularAnalisisEconomicoYActualizarPanel,
                    &model::Tarvo::abrirProyectoNuevoEnBlancoEnAplicacionTarvo};
  tarvo::setApplication(nullptr);
  for (std::size_t i = 0; i < std::size(ops); ++i) {
    try {
      std::invoke(ops[i], t);
      ADD_FAILURE() << "operation " << i << " ran without the host";
    } catch (const core::InternalError& e) {
      EXPECT_STREQ(e.what(), "name 'application' is not defined") << "operation " << i;
    }
  }
  EXPECT_TRUE(window.calls().empty());
}

// --- closing and recalculating pages ---

struct CloseRow {
  const char* name;
  Op op;
  PageKind kind;
  Calls calls;
};

void PrintTo(const CloseRow& row, std::ostream* os) { *os << row.name; }

class CloseTest : public TarvoAplicacionTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseTest, ClosesThePageAtItsPosition) {
  const CloseRow& row = GetParam();
  for (PageKind k : {PageKind::Otra, PageKind::Calificacion, PageKind::MedidasMejora, PageKind::AnalisisEconomico})
    if (k != row.kind) window.abrirPagina(k, "otra");
  window.abrirPagina(row.kind, "cerrada");
  window.abrirPagina(PageKind::Otra, "otra");
  std::invoke(row.op, t);
  EXPECT_EQ(window.calls(), row.calls);
  ASSERT_EQ(window.paneles().size(), 4u);
  for (const tarvo::Pagina& p : window.paneles().entries()) EXPECT_NE(p.kind, row.kind);
  EXPECT_EQ(window.notebook1().pages(), (std::vector<std::string>{"otra", "otra", "otra", "otra"}));
}

INSTANTIATE_TEST_SUITE_P(Tarvo, CloseTest,
                         ::testing::Values(
                             // The rating close enables nothing and hides nothing.
                             CloseRow{"calificacion",
                                      &model::Tarvo::cerrarPanelCalificacionEnAplicacionTarvo,
                                      PageKind::Calificacion,
                                      {"notebook1.RemovePage 3", "paneles.pop 3"}},
                             CloseRow{"medidas",
                                      &model::Tarvo::cerrarPanelMMEnAplicacionTarvo,
                                      PageKind::MedidasMejora,
                                      {"menuCalificar.GetMenuItems()[1].Enable true", "botonMejoras11.Enable true",
                                       "notebook1.RemovePage 3", "paneles.pop 3", "panelMedidasMejora.Show false"}},
                             CloseRow{
                                 "analisis",
                                 &model::Tarvo::cerrarPanelAnalisisEconomicoEnAplicacionTarvo,
                                 PageKind::AnalisisEconomico,
                                 {"menuCalificar.GetMenuItems()[2].Enable true", "botonEconomico11.Enable true",
                                  "notebook1.RemovePage 3", "paneles.pop 3", "panelAnalisisEconomico.Show false"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarvoAplicacionTest, MeasuresCloseLeavesTheMenuEntryAndButtonEnabledAndThePanelHidden) {
  window.abrirPagina(PageKind::MedidasMejora);
  ASSERT_FALSE(window.botonMejoras11().enabled());
  t->cerrarPanelMMEnAplicacionTarvo();
  EXPECT_TRUE(window.menuCalificar().item(1).enabled());
  EXPECT_TRUE(window.botonMejoras11().enabled());
  EXPECT_FALSE(window.panel("panelMedidasMejora").shown());
  // The panel is hidden, not destroyed.
  EXPECT_NO_THROW(window.panel("panelMedidasMejora"));
}

TEST_F(TarvoAplicacionTest, CloseTestsEveryEntryEvenAfterARemoval) {
  // Adjacent pages of one kind: the second moves into the first one's place and must close too.
  window.abrirPagina(PageKind::Otra, "a");
  window.abrirPagina(PageKind::MedidasMejora, "m1");
  window.abrirPagina(PageKind::MedidasMejora, "m2");
  window.abrirPagina(PageKind::Otra, "b");
  window.abrirPagina(PageKind::MedidasMejora, "m3");
  t->cerrarPanelMMEnAplicacionTarvo();
  const Calls una = {"menuCalificar.GetMenuItems()[1].Enable true", "botonMejoras11.Enable true"};
  EXPECT_EQ(window.calls(), join({una,
                                  {"notebook1.RemovePage 1", "paneles.pop 1", "panelMedidasMejora.Show false"},
                                  una,
                                  {"notebook1.RemovePage 1", "paneles.pop 1", "panelMedidasMejora.Show false"},
                                  una,
                                  {"notebook1.RemovePage 2", "paneles.pop 2", "panelMedidasMejora.Show false"}}));
  EXPECT_EQ(window.notebook1().pages(), (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(window.paneles().size(), 2u);
  EXPECT_EQ(window.paneles().at(1).nombre, "b");
}

TEST_F(TarvoAplicacionTest, NothingOpenMeansNoCallButTheEconomicRecalculation) {
  window.abrirPagina(PageKind::Otra);
  t->cerrarPanelCalificacionEnAplicacionTarvo();
  t->cerrarPanelMMEnAplicacionTarvo();
  t->cerrarPanelAnalisisEconomicoEnAplicacionTarvo();
  t->recalcularMMYActualizarPanel();
  EXPECT_TRUE(window.calls().empty());
  t->recalcularAnalisisEconomicoYActualizarPanel();
  EXPECT_EQ(window.calls(), Calls{"notebook1.recalcularAnalisisEconomico"});
}

TEST_F(TarvoAplicacionTest, MeasuresRecalculationRunsOnceWhateverTheOpenPages) {
  window.abrirPagina(PageKind::MedidasMejora);
  window.abrirPagina(PageKind::Otra);
  window.abrirPagina(PageKind::MedidasMejora);
  t->recalcularMMYActualizarPanel();
  EXPECT_EQ(window.calls(), Calls{"notebook1.recalcularMedidasDeMejora"});
  EXPECT_EQ(window.notebook1().recalculosMedidas(), 1);
  EXPECT_EQ(window.paneles().size(), 3u);
}

TEST_F(TarvoAplicacionTest, ACloseThatFailsAtTheNotebookKeepsWhatWasDone) {
  window.abrirPagina(PageKind::AnalisisEconomico);
  window.failOn("notebook1.RemovePage", "la página no se puede quitar");
  EXPECT_THROW(t->cerrarPanelAnalisisEconomicoEnAplicacionTarvo(), core::InternalError);
  EXPECT_EQ(window.calls(), (Calls{"menuCalificar.GetMenuItems()[2].Enable true", "botonEconomico11.Enable true",
                                   "notebook1.RemovePage 0"}));
  EXPECT_TRUE(window.menuCalificar().item(2).enabled());
  EXPECT_TRUE(window.botonEconomico11().enabled());
  EXPECT_EQ(window.paneles().size(), 1u);
  EXPECT_TRUE(window.panel("panelAnalisisEconomico").shown());
}

TEST_F(TarvoAplicacionTest, NewBlankProjectLeavesTheImportedArraysAlone) {
  abrirProyecto();
  t->importarDeAplicacion();
  window.abrirPagina(PageKind::MedidasMejora);
  window.clearCalls();
  t->abrirProyectoNuevoEnBlancoEnAplicacionTarvo();
  EXPECT_EQ(window.calls(), Calls{"OnMenuFileOpenNuevo"});
  EXPECT_TRUE(window.paneles().empty());
  EXPECT_EQ(window.get("listadoConjuntosMMUsuario"), Value::makeList());
  EXPECT_EQ(t->get("listadoConjuntosMMUsuario"), Value::makeList({bytes("grupo")}));
  EXPECT_EQ(t->get("datosAdmin"), Value::makeList({bytes("Bloque A")}));
  EXPECT_EQ(t->get("datosSombras").list().size(), 1u);
}

}  // namespace
}  // namespace modeltest
