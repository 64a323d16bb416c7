// `Tarvo` and the running host: reading the main window, loading, closing and recalculating its pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::Tarvo;
using tarvo::MemberId;
using tarvo::PageKind;
using tarvo::PanelId;
using Calls = std::vector<std::string>;
using Op = void (Tarvo::*)();

Value bytes(const char* s) { return Value::bytes(s); }

// Lists and dictionaries by identity, everything else by value.
bool sameObject(const Value& a, const Value& b) {
  // Pointers are compared because the tests must tell a shared list from an equal copy: a copy
  // would pass a comparison by value, yet later changes to it would not reach the other side.
  if (a.isList() && b.isList()) return a.listPtr() == b.listPtr();
  if (a.isDict() && b.isDict()) return a.dictPtr() == b.dictPtr();
  // Reached when just one side is a container, or one is a list and the other a dictionary. It has
  // to follow the two checks above, which settle the pairs of one container kind.
  if (a.isList() || a.isDict() || b.isList() || b.isDict()) return false;
  // The kind is compared too, so that values which compare equal across kinds do not count as the
  // same.
  return a == b && a.kind() == b.kind();
}

// A project member and the panel it is read from or loaded into.
struct MiembroPanel {
  const model::Tarvo::H::Any* miembro;
  PanelId panel;
};
// A project member and the window member of the same name.
struct MiembroVentana {
  const model::Tarvo::H::Any* miembro;
  MemberId ventana;
};

// The error an operation must end with: its kind and its exact message.
struct Fallo {
  // A plain function pointer, filled with an instance of isKind, lets each row of a table choose
  // its error class at run time.
  bool (*kind)(const core::Error&);
  std::string message;
};

// The cast works on the address, so a mismatch gives null instead of throwing. An error derived
// from E also counts as E.
template <class E>
bool isKind(const core::Error& e) {
  return dynamic_cast<const E*>(&e) != nullptr;
}

// Passes when `op` throws a core::Error of the wanted class with exactly the wanted text. An
// exception outside core::Error is not caught here and fails the test itself. The checks are
// non-fatal, so a caller can go on to examine what the failed operation left behind.
void expectFallo(const std::function<void()>& op, const Fallo& fallo) {
  try {
    op();
    ADD_FAILURE() << "no error";
  } catch (const core::Error& e) {
    EXPECT_TRUE(fallo.kind(e)) << e.what();
    EXPECT_EQ(e.what(), fallo.message);
  }
}

// The words Python uses for an undefined name. Every operation in these tests that runs outside
// the host must end with this text.
const std::string kFueraDelHost = "name 'application' is not defined";

// Gives each test a newly installed fake host and one new project `t`. A test that calls
// instalarHostFalso again must work through the reference it returns: `host` and window() still
// refer to the one installed here.
class TarvoAplicacionTest : public ModelTest {
 protected:
  void SetUp() override {
    // GoogleTest calls just the most derived SetUp, so the base's has to be called by hand, before
    // the host and the project are made.
    ModelTest::SetUp();
    // The variant is stored as cp1252 bytes because the import decodes it from that code page and
    // refuses text already decoded. The ñ makes a wrong decoding visible in the version.
    host = &instalarHostFalso("2.3", Value::bytes(core::encodeCp1252("PequeñoTerciario")));
    t = orm::make<Tarvo>();
  }

  // The stand-in window behind the fake: what it holds, and the user's actions on it, unlogged.
  tarvo::standin::MainWindow& window() { return host->ventana(); }

  // A project open in the host: every member the import reads holds something of its own.
  void abrirProyecto() {
    window().panel(PanelId::DatosAdministrativos).cargarDatos(Value::makeList({bytes("Bloque A")}));
    // `gen` shares its list with the panel, so the assignments below change what the panel holds.
    // The list must already reach position 16.
    Value gen = window().panel(PanelId::DatosGenerales).datos();
    // One number is written with a decimal comma and the next with a point, since the import has
    // to read both.
    gen.list()[6] = bytes("85,30");
    gen.list()[7] = bytes("2.70");
    // A nested row with a flag, a number text and an empty text: the import turns it into true,
    // 3.5 and the same empty text.
    gen.list()[13] = Value::makeList({true, bytes("3,5"), bytes("")});
    gen.list()[16] = bytes("0,63");
    window().panel(PanelId::Envolvente).cargarDatos(Value::makeList({Value::makeList({Value::makeList()})}));
    window().panel(PanelId::DatosEconomicos).cargarDatos(Value::makeList({bytes("0,05")}));
    window().set(MemberId::ListadoConjuntosMMUsuario, Value::makeList({bytes("grupo")}));
    window().set(MemberId::DatosSombras, Value::makeList({Value::makeList({bytes("Patio")})}));
    window().set(MemberId::DiccInformacionExtra, Value::makeDict({{"clave", "valor"}}));
    window().set(MemberId::EsEdificioExistente, false);
    window().set(MemberId::Filename, "C:\\proyectos\\casa.tarvo");
  }

  HostFalso* host = nullptr;
  Tarvo* t = nullptr;
};

// --- reading the running host ---

TEST_F(TarvoAplicacionTest, ImportReadsThePanelsInOrderAndSharesTheHostsObjects) {
  abrirProyecto();
  t->importarDeAplicacion();

  // The whole log is compared, so an extra, missing or reordered panel read fails. Reads of window
  // members leave no entry in it.
  EXPECT_EQ(host->calls(), (Calls{"panelDatosAdministrativos.cogerDatos", "panelDatosGenerales.cogerDatos",
                                  "panelEnvolvente.cogerDatos", "panelInstalaciones.cogerDatos",
                                  "panelAnalisisEconomico.cogerDatos"}));
  // Asserted first because the next line reads the value as decoded text; bytes with the same
  // letters would not do.
  ASSERT_TRUE(t->miembro(Tarvo::version).isText());
  EXPECT_EQ(t->miembro(Tarvo::version).text(), "Tarvov2.3 PequeñoTerciario");
  EXPECT_EQ(t->getVersion().second, Value("PequeñoTerciario"));

  // datosGen is missing from this table because the import converts its numbers into a list of the
  // project's own, which the next test checks.
  const MiembroPanel panels[] = {{&Tarvo::datosAdmin, PanelId::DatosAdministrativos},
                                 {&Tarvo::datosEnvolvente, PanelId::Envolvente},
                                 {&Tarvo::datosInstalaciones, PanelId::Instalaciones}};
  for (auto [miembro, panel] : panels)
    EXPECT_TRUE(sameObject(t->miembro(*miembro), window().panel(panel).datos())) << miembro->name();
  // configuracionInforme is not listed here: the project gets a new list when the host's is empty,
  // so sharing depends on its content.
  const MiembroVentana compartidos[] = {
      {&Tarvo::listadoConjuntosMMUsuario, MemberId::ListadoConjuntosMMUsuario},
      {&Tarvo::libreriaVidriosMarcos, MemberId::LibreriaVidriosMarcos},
      {&Tarvo::datosSombras, MemberId::DatosSombras},
      {&Tarvo::nuevoListadoSombras, MemberId::NuevoListadoSombras},
      {&Tarvo::diccInformacionExtra, MemberId::DiccInformacionExtra},
      {&Tarvo::listadoComposicionesCerramientos, MemberId::ListadoComposicionesCerramientos},
      {&Tarvo::esEdificioExistente, MemberId::EsEdificioExistente},
      {&Tarvo::filename, MemberId::Filename}};
  for (auto [miembro, ventana] : compartidos)
    EXPECT_TRUE(sameObject(t->miembro(*miembro), window().get(ventana))) << miembro->name();
  // Position 1 of datosAnalisis holds the data of the economic panel, the same object and not a
  // copy.
  EXPECT_TRUE(sameObject(t->posicion(Tarvo::datosAnalisis, 1), window().panel(PanelId::DatosEconomicos).datos()));

  // One list under two names: a group appended through the project reaches the host.
  t->miembro(Tarvo::listadoConjuntosMMUsuario).list().push_back(bytes("nuevo"));
  // abrirProyecto put one group in the list, so the append makes two on the window's side.
  EXPECT_EQ(window().get(MemberId::ListadoConjuntosMMUsuario).list().size(), 2u);
}

TEST_F(TarvoAplicacionTest, ImportConvertsTheGeneralDataAndCanRunAgain) {
  abrirProyecto();
  t->importarDeAplicacion();
  const core::List& gen = t->miembro(Tarvo::datosGen).list();
  // The text 85,30 becomes the real 85.3. Positions 6, 7, 13 and 16 are converted, while position
  // 0 below keeps its host text.
  EXPECT_EQ(gen[6], Value(85.3));
  EXPECT_EQ(gen[7], Value(2.7));
  EXPECT_EQ(gen[13], Value::makeList({true, 3.5, bytes("")}));
  EXPECT_EQ(gen[16], Value(0.63));
  EXPECT_EQ(gen[0], bytes(""));
  // The host's own fields are untouched, so the second import of start-up reads them again.
  EXPECT_EQ(window().panel(PanelId::DatosGenerales).datos().list()[6], bytes("85,30"));
  // A second record imports from the same host. It gets 85.3 again because the first import wrote
  // its numbers to a list of its own, not into the panel's.
  Tarvo* auxiliar = orm::make<Tarvo>();
  auxiliar->importarDeAplicacion();
  EXPECT_EQ(auxiliar->miembro(Tarvo::datosGen).list()[6], Value(85.3));
}

TEST_F(TarvoAplicacionTest, ImportWidensEmptyReportSettingsOnly) {
  // abrirProyecto is not called, so the window still has its starting report settings.
  t->importarDeAplicacion();
  Value configuracion = t->miembro(Tarvo::configuracionInforme);
  // The widened form has seven positions: five empty texts, then two lists of three empty texts
  // each.
  EXPECT_EQ(configuracion, Value::makeList({bytes(""), bytes(""), bytes(""), bytes(""), bytes(""),
                                            Value::makeList({bytes(""), bytes(""), bytes("")}),
                                            Value::makeList({bytes(""), bytes(""), bytes("")})}));
  // The widened list belongs to the project; the window does not receive it from the import.
  EXPECT_FALSE(sameObject(configuracion, window().get(MemberId::ConfiguracionInforme)));

  // One position is fewer than seven, but the list is not empty, so it is taken as it is and stays
  // shared with the host.
  Value propia = Value::makeList({bytes("Conjunto 1")});
  window().set(MemberId::ConfiguracionInforme, propia);
  t->importarDeAplicacion();
  EXPECT_TRUE(sameObject(t->miembro(Tarvo::configuracionInforme), propia));
}

// Each row makes the import fail at one step, then compares every member with its value from
// before. The import undoes nothing: members set before the failure keep the host's values and the
// rest keep their old ones.
TEST_F(TarvoAplicacionTest, AFailedImportKeepsTheStepsMadeAndNothingAfter) {
  // The members in the order the import sets them.
  static const model::Tarvo::H::Any* const kMembers[] = {&Tarvo::version,
                                                         &Tarvo::datosAdmin,
                                                         &Tarvo::datosGen,
                                                         &Tarvo::datosEnvolvente,
                                                         &Tarvo::datosInstalaciones,
                                                         &Tarvo::listadoConjuntosMMUsuario,
                                                         &Tarvo::datosAnalisis,
                                                         &Tarvo::libreriaVidriosMarcos,
                                                         &Tarvo::datosSombras,
                                                         &Tarvo::nuevoListadoSombras,
                                                         &Tarvo::configuracionInforme,
                                                         &Tarvo::diccInformacionExtra,
                                                         &Tarvo::esEdificioExistente,
                                                         &Tarvo::listadoComposicionesCerramientos,
                                                         &Tarvo::filename};
  struct Row {
    const char* name;
    std::function<void(HostFalso&)> romper;
    Fallo fallo;
    // This counts a prefix of kMembers. When the installations panel fails it is 4: version,
    // datosAdmin, datosGen and datosEnvolvente are new, and datosInstalaciones is the first left
    // alone. The short general data gives 2, because the conversion fails before datosGen is set.
    // A change in the order of the import must be followed both here and in kMembers.
    std::size_t set;  // how many members, in step order, took the host's value
  };
  const Row rows[] = {
      {"not inside the host", [](HostFalso& h) { h.fueraDelHost(); }, {&isKind<core::InternalError>, kFueraDelHost}, 0},
      // A program variant already decoded, or with a byte cp1252 leaves undefined.
      {"decoded variant",
       [](HostFalso& h) { h.ventana().set(MemberId::Programa, "Residencial"); },
       {&isKind<core::InternalError>,
        "the host's main window holds programa as a decoded text, not as the host's cp1252 text"},
       0},
      {"undefined byte",
       [](HostFalso& h) { h.ventana().set(MemberId::Programa, bytes("Resid\x81")); },
       {&isKind<core::ValueError>, "cannot decode byte 0x81 at position 5: it is not defined in cp1252"},
       0},
      {"administrative panel fails",
       [](HostFalso& h) { h.failOn("panelDatosAdministrativos.cogerDatos", "panel roto"); },
       {&isKind<core::InternalError>, "panel roto"},
       1},
      {"general data too short",
       [](HostFalso& h) { h.ventana().panel(PanelId::DatosGenerales).cargarDatos(Value::makeList({bytes("")})); },
       {&isKind<core::FileError>, "La lista «datosGen» del proyecto de Tarvo tiene 1 posición y le falta la 6"},
       2},
      {"installations panel fails",
       [](HostFalso& h) { h.failOn("panelInstalaciones.cogerDatos", "panel roto"); },
       {&isKind<core::InternalError>, "panel roto"},
       4},
      {"economic panel fails",
       [](HostFalso& h) { h.failOn("panelAnalisisEconomico.cogerDatos", "panel roto"); },
       {&isKind<core::InternalError>, "panel roto"},
       6},
      {"no file name",
       [](HostFalso& h) { h.failOn("get filename", "sin nombre"); },
       {&isKind<core::InternalError>, "sin nombre"},
       14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Drops the records of the earlier row. Each row makes its own project `p` and does not use
    // `t`.
    orm::Store::instance().clear();
    HostFalso& h = instalarHostFalso("2.3", bytes("Residencial"));
    // The check at the end of the row needs the host's value to differ from a new project's;
    // otherwise a member that was set would look untouched.
    h.ventana().set(MemberId::EsEdificioExistente, false);
    h.ventana().set(MemberId::Filename, "C:\\casa.tarvo");
    Tarvo* p = orm::make<Tarvo>();
    std::vector<Value> before;
    // The saved values keep pointing at the project's own lists, so sameObject can later tell a
    // replaced list from a kept one even when both are empty.
    for (const model::Tarvo::H::Any* m : kMembers) before.push_back(p->miembro(*m));
    // The host is broken after the snapshot, so the failure belongs to the import alone.
    row.romper(h);
    expectFallo([&] { p->importarDeAplicacion(); }, row.fallo);
    // sameObject being true means the member was not touched, which is expected from position
    // `set` onwards. With `set` at 0 no member may have changed.
    for (std::size_t i = 0; i < std::size(kMembers); ++i)
      EXPECT_EQ(sameObject(p->miembro(*kMembers[i]), before[i]), i >= row.set) << kMembers[i]->name();
  }
}

// --- loading the panels ---

struct LoadRow {
  const char* name;
  Op op;
  Calls calls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoadRow. Without it a failing case would print the raw bytes of the struct.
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
// Prices go in first, then the costs of the measures, then the groups for the result, and the
// notebook is told last. The test opens no economic page, so this load does not depend on one.
const Calls kAnalisis = {
    "panelAnalisisEconomico.panelDatosEconomicos.cargarDatos", "panelAnalisisEconomico.panelCosteMedidas.cargarDatos",
    "panelAnalisisEconomico.panelResultado.incluirConjuntosMedidas", "panelAnalisisEconomico.onNotebookChanged"};

// Concatenates the parts in the order given and removes no duplicates, so a call made twice stays
// in the expected log twice.
Calls join(std::initializer_list<Calls> parts) {
  Calls out;
  for (const Calls& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class LoadOrderTest : public TarvoAplicacionTest, public ::testing::WithParamInterface<LoadRow> {};

// With a rating page and a measures page open, so the page-conditional loads make their call.
TEST_P(LoadOrderTest, TalksToTheWindowInOrder) {
  // The unrelated page takes position 0, so the loads must find the rating and measures pages
  // further along.
  window().abrirPagina(PageKind::Otra);
  window().abrirPagina(PageKind::Calificacion);
  window().abrirPagina(PageKind::MedidasMejora);
  // With a rating page open, the rating load throws if the project holds no rating object.
  t->set(Tarvo::datosEdificio, Value(std::make_shared<core::HostObject>("datosEdificio")));
  std::invoke(GetParam().op, t);
  EXPECT_EQ(host->calls(), GetParam().calls);
}

// The last argument turns each row's name into the suffix of its test name, so names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tarvo, LoadOrderTest,
    ::testing::Values(
        LoadRow{"administrativos",
                &Tarvo::actualizarPanelDatosAdministrativosTarvo,
                {"panelDatosAdministrativos.cargarDatos"}},
        LoadRow{"generales", &Tarvo::actualizarPanelDatosGeneralesTarvo, {"panelDatosGenerales.cargarDatos"}},
        LoadRow{"sombras", &Tarvo::actualizarPatronesSombra, {"set datosSombras", "set nuevoListadoSombras"}},
        LoadRow{"envolvente",
                &Tarvo::actualizarPanelEnvolvente,
                {"set listadoCerramientos", "set listadoComposicionesCerramientos",
                 "panelEnvolvente.panelBotones.OnVistaNormalBoton", "panelEnvolvente.cargarDatos"}},
        LoadRow{"instalaciones",
                &Tarvo::actualizarPanelInstalaciones,
                {"panelInstalaciones.panelBotones.OnVistaNormalBoton", "panelInstalaciones.cargarDatos"}},
        LoadRow{"informe", &Tarvo::actualizarPanelGeneracionInforme, {"set configuracionInforme"}},
        LoadRow{"extra", &Tarvo::actualizarInformacionExtra, {"set diccInformacionExtra"}},
        LoadRow{
            "calificacion", &Tarvo::actualizarPanelCalificacionEnAplicacionTarvo, {"panelCalificacion.cargarDatos"}},
        LoadRow{"medidas",
                &Tarvo::actualizarPanelMMEnAplicacionTarvo,
                {"set listadoConjuntosMMUsuario", "panelMedidasMejora.abrirPanelMedidasMejora"}},
        LoadRow{"analisis", &Tarvo::actualizarPanelAnalisisEconomicoEnAplicacionTarvo, kAnalisis},
        LoadRow{"casoBase", &Tarvo::actualizarPanelesCasoBaseAplicacionTarvo, kCasoBase},
        // The extra information goes in twice: once with the base case, once at the end.
        LoadRow{"todos", &Tarvo::actualizarTodosLosPanelesEnAplicacionTarvo,
                join({kCasoBase,
                      {"set listadoConjuntosMMUsuario", "panelMedidasMejora.abrirPanelMedidasMejora"},
                      kAnalisis,
                      {"set configuracionInforme", "set diccInformacionExtra"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarvoAplicacionTest, LoadedPanelsAndMembersShareTheProjectsObjects) {
  window().abrirPagina(PageKind::Calificacion);
  window().abrirPagina(PageKind::MedidasMejora);
  Value edificio(std::make_shared<core::HostObject>("datosEdificio"));
  t->set(Tarvo::datosEdificio, edificio);
  t->miembro(Tarvo::listadoNombresSistemasConstrutivos).list().push_back(bytes("Muro"));
  t->miembro(Tarvo::diccInformacionExtra).dict().set("clave", "valor");
  t->actualizarTodosLosPanelesEnAplicacionTarvo();

  const MiembroPanel panels[] = {{&Tarvo::datosAdmin, PanelId::DatosAdministrativos},
                                 {&Tarvo::datosGen, PanelId::DatosGenerales},
                                 {&Tarvo::datosEnvolvente, PanelId::Envolvente},
                                 {&Tarvo::datosInstalaciones, PanelId::Instalaciones}};
  // datosGen is in this table, unlike in the import: loading hands the project's own list to the
  // panel without converting it.
  for (auto [miembro, panel] : panels)
    EXPECT_TRUE(sameObject(t->miembro(*miembro), window().panel(panel).datos())) << miembro->name();
  const MiembroVentana compartidos[] = {
      {&Tarvo::datosSombras, MemberId::DatosSombras},
      {&Tarvo::nuevoListadoSombras, MemberId::NuevoListadoSombras},
      {&Tarvo::listadoComposicionesCerramientos, MemberId::ListadoComposicionesCerramientos},
      {&Tarvo::diccInformacionExtra, MemberId::DiccInformacionExtra},
      {&Tarvo::listadoConjuntosMMUsuario, MemberId::ListadoConjuntosMMUsuario},
      {&Tarvo::configuracionInforme, MemberId::ConfiguracionInforme},
      // The window's list of construction names is not the envelope's rows.
      {&Tarvo::listadoNombresSistemasConstrutivos, MemberId::ListadoCerramientos}};
  for (auto [miembro, ventana] : compartidos)
    EXPECT_TRUE(sameObject(t->miembro(*miembro), window().get(ventana))) << miembro->name();
  EXPECT_EQ(window().panel(PanelId::Calificacion).datos(), edificio);
  // datosAnalisis is addressed by position: 1 holds the economic data and 2 the costs of the
  // measures.
  EXPECT_TRUE(sameObject(window().panel(PanelId::DatosEconomicos).datos(), t->posicion(Tarvo::datosAnalisis, 1)));
  EXPECT_TRUE(sameObject(window().panel(PanelId::CosteMedidas).datos(), t->posicion(Tarvo::datosAnalisis, 2)));
  // Both pages were rebuilt from the groups set earlier in the same load.
  EXPECT_TRUE(
      sameObject(window().panel(PanelId::MedidasMejora).conjuntos(), t->miembro(Tarvo::listadoConjuntosMMUsuario)));
  EXPECT_TRUE(sameObject(window().panel(PanelId::ResultadoEconomico).conjuntos(),
                         t->miembro(Tarvo::listadoConjuntosMMUsuario)));

  // The append comes after the load and is made on the project's side. The project had no
  // shadings, so the window must now show exactly one.
  t->miembro(Tarvo::datosSombras).list().push_back(Value::makeList({bytes("Patio")}));
  EXPECT_EQ(window().get(MemberId::DatosSombras).list().size(), 1u);
}

TEST_F(TarvoAplicacionTest, PageConditionalLoadsNeedAnOpenPage) {
  // No rating page: no call, and the rating object that was never built is not read.
  window().abrirPagina(PageKind::AnalisisEconomico);
  t->actualizarPanelCalificacionEnAplicacionTarvo();
  // The groups are handed to the window even with no measures page open; just the rebuilding of
  // the panel depends on the page.
  t->actualizarPanelMMEnAplicacionTarvo();
  EXPECT_EQ(host->calls(), Calls{"set listadoConjuntosMMUsuario"});
  EXPECT_TRUE(
      sameObject(window().get(MemberId::ListadoConjuntosMMUsuario), t->miembro(Tarvo::listadoConjuntosMMUsuario)));
  t->actualizarPanelesCasoBaseAplicacionTarvo();
  // The base case load includes the rating step, which must be skipped there too while no rating
  // page is open.
  EXPECT_EQ(std::count(host->calls().begin(), host->calls().end(), "panelCalificacion.cargarDatos"), 0);

  // An open rating page needs the rating object.
  host->clearCalls();
  window().abrirPagina(PageKind::Calificacion);
  expectFallo([&] { t->actualizarPanelCalificacionEnAplicacionTarvo(); },
              {&isKind<core::AttributeError>,
               "Tarvo::datosEdificio holds no host rating object: the project has not been rated"});
  // The missing object is noticed before the panel is touched, so the failed load leaves no call.
  EXPECT_TRUE(host->calls().empty());

  // Two pages of one kind: the panel is loaded once.
  window().abrirPagina(PageKind::Calificacion);
  // Together with the page opened earlier there are now two rating pages, and these two lines add
  // two measures pages. The log below must still name each panel load once.
  window().abrirPagina(PageKind::MedidasMejora);
  window().abrirPagina(PageKind::MedidasMejora);
  t->set(Tarvo::datosEdificio, Value(std::make_shared<core::HostObject>("datosEdificio")));
  t->actualizarPanelCalificacionEnAplicacionTarvo();
  t->actualizarPanelMMEnAplicacionTarvo();
  EXPECT_EQ(host->calls(), (Calls{"panelCalificacion.cargarDatos", "set listadoConjuntosMMUsuario",
                                  "panelMedidasMejora.abrirPanelMedidasMejora"}));
}

// The load reads each position just before it uses it, so a short list stops it partway and what
// was already loaded stays in the window.
TEST_F(TarvoAplicacionTest, EconomicAnalysisLoadStopsAtAShortArray) {
  t->set(Tarvo::datosAnalisis, Value::makeList({Value::makeList()}));
  expectFallo(
      [&] { t->actualizarPanelAnalisisEconomicoEnAplicacionTarvo(); },
      {&isKind<core::FileError>, "La lista «datosAnalisis» del proyecto de Tarvo tiene 1 posición y le falta la 1"});
  // Positions count from 0: a list of one element has no position 1, which is the first one
  // needed, so no panel is reached.
  EXPECT_TRUE(host->calls().empty());

  Value precios = Value::makeList({bytes("0,05")});
  t->set(Tarvo::datosAnalisis, Value::makeList({Value::makeList(), precios}));
  expectFallo(
      [&] { t->actualizarPanelAnalisisEconomicoEnAplicacionTarvo(); },
      {&isKind<core::FileError>, "La lista «datosAnalisis» del proyecto de Tarvo tiene 2 posiciones y le falta la 2"});
  // With two elements the prices at position 1 are loaded before position 2 is found missing, so
  // exactly one call is logged.
  EXPECT_EQ(host->calls(), Calls{"panelAnalisisEconomico.panelDatosEconomicos.cargarDatos"});
  EXPECT_TRUE(sameObject(window().panel(PanelId::DatosEconomicos).datos(), precios));
}

TEST_F(TarvoAplicacionTest, AFailingPanelEndsTheLoadWithEverythingAfterUntouched) {
  struct Row {
    const char* name;
    Op op;
  };
  const Row rows[] = {{"casoBase", &Tarvo::actualizarPanelesCasoBaseAplicacionTarvo},
                      {"todos", &Tarvo::actualizarTodosLosPanelesEnAplicacionTarvo}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new host for each row gives an empty log and its own failure. `host` still refers to the
    // one from SetUp, so the row uses `h`.
    HostFalso& h = instalarHostFalso();
    h.failOn("panelDatosAdministrativos.cargarDatos", "el panel no acepta los datos");
    // The window's objects are kept before the load, and the identity checks below would notice
    // even an empty list replaced by another empty one.
    Value sombras = h.ventana().get(MemberId::DatosSombras);
    Value extra = h.ventana().get(MemberId::DiccInformacionExtra);
    Value admin = h.ventana().panel(PanelId::DatosAdministrativos).datos();
    expectFallo([&] { std::invoke(row.op, t); }, {&isKind<core::InternalError>, "el panel no acepta los datos"});
    // The failing call is itself logged, so the log holds that one entry and nothing after it.
    EXPECT_EQ(h.calls(), Calls{"panelDatosAdministrativos.cargarDatos"});
    EXPECT_TRUE(sameObject(h.ventana().get(MemberId::DatosSombras), sombras));
    EXPECT_TRUE(sameObject(h.ventana().get(MemberId::DiccInformacionExtra), extra));
    EXPECT_TRUE(sameObject(h.ventana().panel(PanelId::DatosAdministrativos).datos(), admin));
  }

  // A member the project lacks ends the load the same way, after the steps before it.
  HostFalso& h = instalarHostFalso();
  t->remove(Tarvo::datosInstalaciones);
  expectFallo(
      [&] { t->actualizarPanelesCasoBaseAplicacionTarvo(); },
      {&isKind<core::AttributeError>, "Tarvo::datosInstalaciones is not held: a host array was taken off the record"});
  // The view is reset before the member is read, so that button is the last call and the panel's
  // cargarDatos is not reached.
  EXPECT_EQ(h.calls().back(), "panelInstalaciones.panelBotones.OnVistaNormalBoton");
}

TEST_F(TarvoAplicacionTest, EveryOperationNeedsTheHost) {
  // The list is kept by hand: a new operation that talks to the host is covered here once it is
  // added. The separate loads of prices and costs have no row of their own in LoadOrderTest.
  const Op ops[] = {&Tarvo::importarDeAplicacion,
                    &Tarvo::actualizarPanelDatosAdministrativosTarvo,
                    &Tarvo::actualizarPanelDatosGeneralesTarvo,
                    &Tarvo::actualizarPatronesSombra,
                    &Tarvo::actualizarPanelEnvolvente,
                    &Tarvo::actualizarPanelInstalaciones,
                    &Tarvo::actualizarPanelGeneracionInforme,
                    &Tarvo::actualizarInformacionExtra,
                    &Tarvo::actualizarPanelCalificacionEnAplicacionTarvo,
                    &Tarvo::actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionTarvo,
                    &Tarvo::actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionTarvo,
                    &Tarvo::actualizarPanelMMEnAplicacionTarvo,
                    &Tarvo::actualizarPanelAnalisisEconomicoEnAplicacionTarvo,
                    &Tarvo::actualizarPanelesCasoBaseAplicacionTarvo,
                    &Tarvo::actualizarTodosLosPanelesEnAplicacionTarvo,
                    &Tarvo::cerrarPanelCalificacionEnAplicacionTarvo,
                    &Tarvo::cerrarPanelMMEnAplicacionTarvo,
                    &Tarvo::cerrarPanelAnalisisEconomicoEnAplicacionTarvo,
                    &Tarvo::recalcularMMYActualizarPanel,
                    &Tarvo::recalcularAnalisisEconomicoYActualizarPanel,
                    &Tarvo::abrirProyectoNuevoEnBlancoEnAplicacionTarvo};
  host->fueraDelHost();
  for (std::size_t i = 0; i < std::size(ops); ++i) {
    SCOPED_TRACE("operation " + std::to_string(i));
    // No page is open here, a state in which the closing operations would otherwise do nothing.
    // They must fail all the same, so the host is looked up before the pages are.
    expectFallo([&] { std::invoke(ops[i], t); }, {&isKind<core::InternalError>, kFueraDelHost});
  }
  EXPECT_TRUE(host->calls().empty());
}

// --- closing and recalculating pages ---

struct CloseRow {
  const char* name;
  Op op;
  // The kind of page the operation must close; the test uses it to place that page and to check
  // that none of the kind is left.
  PageKind kind;
  Calls calls;
};

void PrintTo(const CloseRow& row, std::ostream* os) { *os << row.name; }

class CloseTest : public TarvoAplicacionTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseTest, ClosesThePageAtItsPosition) {
  const CloseRow& row = GetParam();
  // The three other kinds take positions 0 to 2, the page to close goes to 3 and one more page
  // follows at 4. That is why every row expects position 3, and why a close that takes the first
  // or the last page fails.
  for (PageKind k : {PageKind::Otra, PageKind::Calificacion, PageKind::MedidasMejora, PageKind::AnalisisEconomico})
    if (k != row.kind) window().abrirPagina(k, "otra");
  window().abrirPagina(row.kind, "cerrada");
  window().abrirPagina(PageKind::Otra, "otra");
  std::invoke(row.op, t);
  EXPECT_EQ(host->calls(), row.calls);
  ASSERT_EQ(window().paneles().size(), 4u);
  for (const tarvo::standin::Pagina& p : window().paneles().entries()) EXPECT_NE(p.kind, row.kind);
  // The tabs of the notebook and the entries of paneles are two lists that must lose the same
  // position. The closed page alone was titled differently, so four equal titles prove that the
  // right tab went.
  EXPECT_EQ(window().notebook1().pages(), (std::vector<std::string>{"otra", "otra", "otra", "otra"}));
}

// The expected order is the same for measures and economic analysis: enable the menu entry, enable
// the button, remove the tab, remove the entry from paneles, hide the panel. The menu entries are
// 1 for measures and 2 for economic analysis, counted from 0.
INSTANTIATE_TEST_SUITE_P(Tarvo, CloseTest,
                         ::testing::Values(
                             // The rating close enables nothing and hides nothing.
                             CloseRow{"calificacion",
                                      &Tarvo::cerrarPanelCalificacionEnAplicacionTarvo,
                                      PageKind::Calificacion,
                                      {"notebook1.RemovePage 3", "paneles.pop 3"}},
                             CloseRow{"medidas",
                                      &Tarvo::cerrarPanelMMEnAplicacionTarvo,
                                      PageKind::MedidasMejora,
                                      {"menuCalificar.GetMenuItems()[1].Enable true", "botonMejoras11.Enable true",
                                       "notebook1.RemovePage 3", "paneles.pop 3", "panelMedidasMejora.Show false"}},
                             CloseRow{
                                 "analisis",
                                 &Tarvo::cerrarPanelAnalisisEconomicoEnAplicacionTarvo,
                                 PageKind::AnalisisEconomico,
                                 {"menuCalificar.GetMenuItems()[2].Enable true", "botonEconomico11.Enable true",
                                  "notebook1.RemovePage 3", "paneles.pop 3", "panelAnalisisEconomico.Show false"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarvoAplicacionTest, MeasuresCloseLeavesTheMenuEntryAndButtonEnabledAndThePanelHidden) {
  window().abrirPagina(PageKind::MedidasMejora);
  // Opening the page disabled the button. Asserting it first gives meaning to the later check that
  // closing enabled it again.
  ASSERT_FALSE(window().botonMejoras11().enabled());
  t->cerrarPanelMMEnAplicacionTarvo();
  EXPECT_TRUE(window().menuCalificar().item(1).enabled());
  EXPECT_TRUE(window().botonMejoras11().enabled());
  EXPECT_FALSE(window().panel(PanelId::MedidasMejora).shown());
}

TEST_F(TarvoAplicacionTest, CloseTestsEveryEntryEvenAfterARemoval) {
  // Adjacent pages of one kind: the second moves into the first one's place and must close too.
  window().abrirPagina(PageKind::Otra, "a");
  window().abrirPagina(PageKind::MedidasMejora, "m1");
  window().abrirPagina(PageKind::MedidasMejora, "m2");
  window().abrirPagina(PageKind::Otra, "b");
  window().abrirPagina(PageKind::MedidasMejora, "m3");
  // The pages start as a, m1, m2, b, m3. Removing position 1 leaves a, m2, b, m3, so m2 is now at
  // 1 and is removed there; that leaves a, b, m3, and m3 goes from 2. The positions in the log are
  // therefore 1, 1 and 2.
  t->cerrarPanelMMEnAplicacionTarvo();
  // The menu entry and the button are enabled anew for each page closed, so this pair appears
  // three times.
  const Calls una = {"menuCalificar.GetMenuItems()[1].Enable true", "botonMejoras11.Enable true"};
  EXPECT_EQ(host->calls(), join({una,
                                 {"notebook1.RemovePage 1", "paneles.pop 1", "panelMedidasMejora.Show false"},
                                 una,
                                 {"notebook1.RemovePage 1", "paneles.pop 1", "panelMedidasMejora.Show false"},
                                 una,
                                 {"notebook1.RemovePage 2", "paneles.pop 2", "panelMedidasMejora.Show false"}}));
  EXPECT_EQ(window().notebook1().pages(), (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(window().paneles().size(), 2u);
  // The entries must keep their order as well as their number, so that they still match the tabs
  // checked above.
  EXPECT_EQ(window().paneles().at(1).nombre, "b");
}

TEST_F(TarvoAplicacionTest, NothingOpenMeansNoCallButTheEconomicRecalculation) {
  window().abrirPagina(PageKind::Otra);
  t->cerrarPanelCalificacionEnAplicacionTarvo();
  t->cerrarPanelMMEnAplicacionTarvo();
  t->cerrarPanelAnalisisEconomicoEnAplicacionTarvo();
  t->recalcularMMYActualizarPanel();
  EXPECT_TRUE(host->calls().empty());
  // This operation does not look for an open page: it asks the notebook to recalculate even when
  // there is none of its kind.
  t->recalcularAnalisisEconomicoYActualizarPanel();
  EXPECT_EQ(host->calls(), Calls{"notebook1.recalcularAnalisisEconomico"});
}

TEST_F(TarvoAplicacionTest, MeasuresRecalculationRunsOnceWhateverTheOpenPages) {
  window().abrirPagina(PageKind::MedidasMejora);
  window().abrirPagina(PageKind::Otra);
  window().abrirPagina(PageKind::MedidasMejora);
  t->recalcularMMYActualizarPanel();
  // Two measures pages are open, yet the notebook is asked once, since one request covers the
  // recalculation.
  EXPECT_EQ(host->calls(), Calls{"notebook1.recalcularMedidasDeMejora"});
  EXPECT_EQ(window().notebook1().recalculosMedidas(), 1);
  // Recalculating closes and opens nothing, so the three pages remain.
  EXPECT_EQ(window().paneles().size(), 3u);
}

TEST_F(TarvoAplicacionTest, ACloseThatFailsAtTheNotebookKeepsWhatWasDone) {
  window().abrirPagina(PageKind::AnalisisEconomico);
  // The name is given without a position, and it still matches the call logged below as RemovePage
  // 0.
  host->failOn("notebook1.RemovePage", "la página no se puede quitar");
  expectFallo([&] { t->cerrarPanelAnalisisEconomicoEnAplicacionTarvo(); },
              {&isKind<core::InternalError>, "la página no se puede quitar"});
  EXPECT_EQ(host->calls(), (Calls{"menuCalificar.GetMenuItems()[2].Enable true", "botonEconomico11.Enable true",
                                  "notebook1.RemovePage 0"}));
  EXPECT_TRUE(window().menuCalificar().item(2).enabled());
  EXPECT_TRUE(window().botonEconomico11().enabled());
  // The removal of the entry and the hiding of the panel come after the tab is removed, so neither
  // happened. The menu entry and the button were enabled earlier and are not put back.
  EXPECT_EQ(window().paneles().size(), 1u);
  EXPECT_TRUE(window().panel(PanelId::AnalisisEconomico).shown());
}

TEST_F(TarvoAplicacionTest, NewBlankProjectLeavesTheImportedArraysAlone) {
  abrirProyecto();
  t->importarDeAplicacion();
  window().abrirPagina(PageKind::MedidasMejora);
  // The import logged its panel reads; they are dropped so that the next check sees just the
  // opening of the new project.
  host->clearCalls();
  t->abrirProyectoNuevoEnBlancoEnAplicacionTarvo();
  EXPECT_EQ(host->calls(), Calls{"OnMenuFileOpenNuevo"});
  EXPECT_TRUE(window().paneles().empty());
  EXPECT_EQ(window().get(MemberId::ListadoConjuntosMMUsuario), Value::makeList());
  // After the import, project and window shared this list. The group is still here while the
  // window's list is empty, so the host put a new list in its place instead of emptying the shared
  // one.
  EXPECT_EQ(t->miembro(Tarvo::listadoConjuntosMMUsuario), Value::makeList({bytes("grupo")}));
  EXPECT_EQ(t->miembro(Tarvo::datosAdmin), Value::makeList({bytes("Bloque A")}));
  EXPECT_EQ(t->miembro(Tarvo::datosSombras).list().size(), 1u);
}

}  // namespace
}  // namespace modeltest
