// The host stand-in's main window: its blank project, shared panel data, pages and call log.
#include "tarvo/aplicacion.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/errors.hpp"

namespace tarvo {
namespace {

using core::Value;

// Builds a byte string, as distinct from the plain text of `Value("2.3")`; the window holds both
// kinds, so each expectation has to choose the one it means.
Value bytes(const char* s) { return Value::bytes(s); }

// Reads a window nobody has touched, so the sizes and positions checked here are the blank project
// other tests come back to: 26 administrative entries, for one, are expected again after a new
// project is opened.
TEST(MainWindowTest, StartsWithABlankProjectAndNoOpenPage) {
  MainWindow w;
  EXPECT_EQ(w.get("version"), Value("2.3"));
  EXPECT_EQ(w.get("programa"), bytes("Residencial"));
  // The kind is asked for outright, so that this check does not hang on how a byte string compares
  // with a text of the same letters.
  EXPECT_TRUE(w.get("programa").isBytes());
  EXPECT_EQ(w.get("esEdificioExistente"), Value(true));
  // An empty report-settings list is what a reader must widen to seven positions.
  EXPECT_EQ(w.get("configuracionInforme"), Value::makeList());
  EXPECT_EQ(w.get("nuevoListadoSombras"), Value::makeList({Value::makeTuple({"Sin patrón", "Sin patrón"})}));

  const core::List admin = w.panel("panelDatosAdministrativos").datos().list();
  // Asserted rather than expected: the lines below index positions 14 and 15, and a shorter list
  // has to end the test before they are read.
  ASSERT_EQ(admin.size(), 26u);
  EXPECT_EQ(admin[15], Value::makeList());
  EXPECT_TRUE(admin[14].isBytes());
  const core::List gen = w.panel("panelDatosGenerales").datos().list();
  ASSERT_EQ(gen.size(), 21u);
  EXPECT_EQ(gen[11], Value(false));
  // This position holds a list of its own, a flag followed by two empty byte strings, so a reader
  // has to expect nesting here and not one more text.
  EXPECT_EQ(gen[13], Value::makeList({false, bytes(""), bytes("")}));
  EXPECT_EQ(w.panel("panelEnvolvente").datos().list().size(), 4u);
  EXPECT_EQ(w.panel("panelInstalaciones").datos().list().size(), 12u);
  // A dot in the name walks from a panel to one of its sub-panels, and the sub-panel has data
  // apart from its parent's.
  EXPECT_EQ(w.panel("panelAnalisisEconomico.panelDatosEconomicos").datos().list().size(), 10u);

  // The open pages are kept twice, in the list of panels and in the notebook, so both have to be
  // seen empty.
  EXPECT_TRUE(w.paneles().empty());
  EXPECT_TRUE(w.notebook1().pages().empty());
  EXPECT_FALSE(w.panel("panelMedidasMejora").shown());
  EXPECT_FALSE(w.panel("panelAnalisisEconomico").shown());
  for (MenuItem& item : w.menuCalificar().GetMenuItems()) EXPECT_TRUE(item.enabled());
  // Checked last on purpose: the reads above went through get, panel, paneles, notebook1 and
  // menuCalificar, and an empty log shows that none of them counts as a call.
  EXPECT_TRUE(w.calls().empty());
}

TEST(MainWindowTest, PanelsKeepAndHandBackTheSameValue) {
  struct Row {
    const char* panel;
  };
  const Row rows[] = {{"panelDatosAdministrativos"},
                      {"panelEnvolvente"},
                      {"panelInstalaciones"},
                      {"panelCalificacion"},
                      {"panelAnalisisEconomico.panelDatosEconomicos"},
                      {"panelAnalisisEconomico.panelCosteMedidas"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.panel);
    // A new window for each row, so that what one panel was given cannot be what the next one
    // hands back.
    MainWindow w;
    Value datos = Value::makeList({bytes("a")});
    w.panel(row.panel).cargarDatos(datos);
    Value back = w.panel(row.panel).cogerDatos();
    ASSERT_TRUE(back.isList());
    // Compares the list objects, not their contents: an equal copy would fail here.
    EXPECT_EQ(back.listPtr(), datos.listPtr());
    // The list is changed through the test's own handle after it was handed over, and the panel is
    // expected to see it grow from one entry to two, since both hold the same list.
    datos.list().push_back(bytes("b"));
    EXPECT_EQ(w.panel(row.panel).datos().list().size(), 2u);
  }
}

TEST(MainWindowTest, GeneralDataPanelHandsOutAFreshListEachTime) {
  // Its reader converts the numbers of the list in place; the panel's own texts must stay texts.
  MainWindow w;
  Value datos = w.panel("panelDatosGenerales").datos();
  Value first = w.panel("panelDatosGenerales").cogerDatos();
  // Equal in content but another list: the first check rules out sharing and the next one rules
  // out a copy that lost something.
  EXPECT_NE(first.listPtr(), datos.listPtr());
  EXPECT_EQ(first, datos);
  // Writes a real over a text in the copy. Position 6 must still be an empty byte string both in
  // the panel's own data and in the next copy, or a second reading would start from converted
  // numbers.
  first.list()[6] = 85.3;
  EXPECT_EQ(w.panel("panelDatosGenerales").datos().list()[6], bytes(""));
  EXPECT_EQ(w.panel("panelDatosGenerales").cogerDatos().list()[6], bytes(""));
}

TEST(MainWindowTest, EconomicAnalysisArrayIsMadeOfItsSubPanels) {
  MainWindow w;
  Value propio = Value::makeList({bytes("tabla")});
  Value precios = Value::makeList({bytes("0,05")});
  Value costes = Value::makeList({Value::makeList({bytes("coste")})});
  // The parent's own data is one part of the array; the other two come from its sub-panels, each
  // loaded by itself.
  w.panel("panelAnalisisEconomico").setDatos(propio);
  w.panel("panelAnalisisEconomico.panelDatosEconomicos").cargarDatos(precios);
  w.panel("panelAnalisisEconomico.panelCosteMedidas").cargarDatos(costes);
  Value array = w.panel("panelAnalisisEconomico").cogerDatos();
  ASSERT_EQ(array.list().size(), 3u);
  // The order is fixed: own data, then economic data, then measure costs. Each entry is the very
  // list that was loaded, so a change made through the array reaches the panel it came from.
  EXPECT_EQ(array.list()[0].listPtr(), propio.listPtr());
  EXPECT_EQ(array.list()[1].listPtr(), precios.listPtr());
  EXPECT_EQ(array.list()[2].listPtr(), costes.listPtr());
}

TEST(MainWindowTest, CallLogKeepsEveryCallAndSetInOrder) {
  MainWindow w;
  // Two pages are opened so that the removals at position 0 further down have something to take.
  // Opening them leaves no entry: the expected log starts at the set that follows.
  w.abrirPagina(PageKind::MedidasMejora, "medidas");
  w.abrirPagina(PageKind::Otra, "otra");
  w.set("datosSombras", Value::makeList());
  w.panel("panelEnvolvente.panelBotones").OnVistaNormalBoton(Value());
  w.panel("panelEnvolvente").cargarDatos(Value::makeList());
  (void)w.get("datosSombras");
  (void)w.paneles().size();
  w.menuCalificar().item(1).Enable(true);
  w.botonMejoras11().Enable(true);
  w.notebook1().RemovePage(0);
  w.paneles().pop(0);
  w.panel("panelMedidasMejora").Show(false);
  w.panel("panelAnalisisEconomico.panelResultado").incluirConjuntosMedidas();
  w.panel("panelAnalisisEconomico").onNotebookChanged(Value());
  w.notebook1().recalcularAnalisisEconomico();
  // Logged as a single entry although it replaces the data and closes the pages, so its inner
  // steps add none of their own. It also leaves the earlier entries in place, as the full list
  // below shows.
  w.OnMenuFileOpenNuevo(Value());
  const std::vector<std::string> expected = {"set datosSombras",
                                             "panelEnvolvente.panelBotones.OnVistaNormalBoton",
                                             "panelEnvolvente.cargarDatos",
                                             "menuCalificar.GetMenuItems()[1].Enable true",
                                             "botonMejoras11.Enable true",
                                             "notebook1.RemovePage 0",
                                             "paneles.pop 0",
                                             "panelMedidasMejora.Show false",
                                             "panelAnalisisEconomico.panelResultado.incluirConjuntosMedidas",
                                             "panelAnalisisEconomico.onNotebookChanged",
                                             "notebook1.recalcularAnalisisEconomico",
                                             "OnMenuFileOpenNuevo"};
  EXPECT_EQ(w.calls(), expected);
}

TEST(MainWindowTest, AFailingCallIsLoggedAndChangesNothing) {
  MainWindow w;
  Value before = w.panel("panelDatosAdministrativos").datos();
  // The failure is keyed by the same text the log uses for the call, panel path and method joined
  // by a dot.
  w.failOn("panelDatosAdministrativos.cargarDatos", "panel roto");
  try {
    w.panel("panelDatosAdministrativos").cargarDatos(Value::makeList());
    // Leaves the test by returning, not by throwing, so the handler below cannot swallow it.
    FAIL() << "no error";
  } catch (const core::InternalError& e) {
    EXPECT_STREQ(e.what(), "panel roto");
  }
  // Same list object as before the call: the refused data did not replace it, not even with an
  // equal one.
  EXPECT_EQ(w.panel("panelDatosAdministrativos").datos().listPtr(), before.listPtr());
  // The failing call appears in the log all the same, so a test can see that it was attempted.
  EXPECT_EQ(w.calls(), std::vector<std::string>{"panelDatosAdministrativos.cargarDatos"});

  // Only the call named fails; the same method of another panel works.
  w.panel("panelDatosGenerales").cargarDatos(Value::makeList());
  w.failOn("notebook1.RemovePage");
  w.abrirPagina(PageKind::Otra);
  EXPECT_THROW(w.notebook1().RemovePage(0), core::InternalError);
  // The page outlives the failed removal, and it is the one the last line takes away once the
  // failures are cleared.
  EXPECT_EQ(w.notebook1().pages().size(), 1u);
  w.clearFailures();
  EXPECT_TRUE(w.notebook1().RemovePage(0));
}

TEST(MainWindowTest, RemovedMembersAreMissingAttributes) {
  // Each row pairs the name to remove with the access that must then fail and the exact message
  // expected from it.
  struct Row {
    const char* name;
    std::function<void(MainWindow&)> access;
    const char* message;
  };
  const Row rows[] = {
      {"panelInstalaciones", [](MainWindow& w) { w.panel("panelInstalaciones"); },
       "'MainWindow' object has no attribute 'panelInstalaciones'"},
      {"panelEnvolvente.panelBotones", [](MainWindow& w) { w.panel("panelEnvolvente.panelBotones"); },
       "'panelEnvolvente' object has no attribute 'panelBotones'"},
      {"datosSombras", [](MainWindow& w) { w.get("datosSombras"); },
       "'MainWindow' object has no attribute 'datosSombras'"},
      {"paneles", [](MainWindow& w) { w.paneles(); }, "'MainWindow' object has no attribute 'paneles'"},
      {"notebook1", [](MainWindow& w) { w.notebook1(); }, "'MainWindow' object has no attribute 'notebook1'"},
      {"menuCalificar", [](MainWindow& w) { w.menuCalificar(); },
       "'MainWindow' object has no attribute 'menuCalificar'"},
      {"botonEconomico11", [](MainWindow& w) { w.botonEconomico11(); },
       "'MainWindow' object has no attribute 'botonEconomico11'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MainWindow w;
    // The access has to work first; otherwise the error caught below could come from a wrong name
    // and not from the removal.
    EXPECT_NO_THROW(row.access(w));
    w.remove(row.name);
    try {
      row.access(w);
      // Records the failure without returning, so that the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const core::AttributeError& e) {
      // The owner in the message is whoever directly holds the member: the window for a plain
      // name, but 'panelEnvolvente' for "panelEnvolvente.panelBotones", with the last part alone
      // as the attribute.
      EXPECT_STREQ(e.what(), row.message);
    }
  }

  MainWindow w;
  // Removing a name that does not exist is an error of the test itself, told with InternalError,
  // so a misspelt name cannot pass for a removal.
  EXPECT_THROW(w.remove("panelInexistente"), core::InternalError);
  EXPECT_THROW(w.remove("panelEnvolvente.panelInexistente"), core::InternalError);
  // Setting a data member that was taken away gives it back, as the host's attributes do.
  w.remove("datosSombras");
  w.set("datosSombras", Value::makeList());
  EXPECT_TRUE(w.has("datosSombras"));
}

TEST(MainWindowTest, OpeningAndClosingPagesKeepsNotebookAndListInStep) {
  MainWindow w;
  w.abrirPagina(PageKind::Calificacion, "calificacion");
  w.abrirPagina(PageKind::MedidasMejora, "medidas");
  w.abrirPagina(PageKind::AnalisisEconomico, "economico");
  // With the three pages open, items 1 and 2 and both buttons are off, while item 0 stays on even
  // though the rating page is open too.
  EXPECT_FALSE(w.menuCalificar().item(1).enabled());
  EXPECT_FALSE(w.menuCalificar().item(2).enabled());
  EXPECT_TRUE(w.menuCalificar().item(0).enabled());
  EXPECT_FALSE(w.botonMejoras11().enabled());
  EXPECT_FALSE(w.botonEconomico11().enabled());
  EXPECT_TRUE(w.panel("panelMedidasMejora").shown());
  EXPECT_TRUE(w.panel("panelAnalisisEconomico").shown());

  // With three pages the valid positions are 0 to 2. The notebook answers a bad one with false, -1
  // included, while the panel list and the menu throw, so a caller has to check the notebook's
  // result.
  EXPECT_FALSE(w.notebook1().RemovePage(3));
  EXPECT_FALSE(w.notebook1().RemovePage(-1));
  EXPECT_THROW(w.paneles().pop(3), core::IndexError);
  EXPECT_THROW(w.paneles().at(3), core::IndexError);
  EXPECT_THROW(w.menuCalificar().item(3), core::IndexError);

  // Closing a page takes two steps with the same position, one for the notebook and one for the
  // list; neither does the other's part. The later pop touches the list alone, which is why the
  // notebook still shows two pages while the list has one.
  EXPECT_TRUE(w.notebook1().RemovePage(1));
  EXPECT_EQ(w.paneles().pop(1).nombre, "medidas");
  // A negative position counts from the end.
  EXPECT_EQ(w.paneles().pop(-1).kind, PageKind::AnalisisEconomico);
  EXPECT_EQ(w.notebook1().pages(), (std::vector<std::string>{"calificacion", "economico"}));
  ASSERT_EQ(w.paneles().size(), 1u);
  EXPECT_EQ(w.paneles().at(0).kind, PageKind::Calificacion);
}

TEST(MainWindowTest, PagesAreRebuiltFromTheGroupsTheWindowHoldsAtTheCall) {
  MainWindow w;
  Value grupos = Value::makeList({bytes("grupo")});
  w.set("listadoConjuntosMMUsuario", grupos);
  w.panel("panelMedidasMejora").abrirPanelMedidasMejora();
  // The page holds the window's own list of groups, not a copy of it.
  EXPECT_EQ(w.panel("panelMedidasMejora").conjuntos().listPtr(), grupos.listPtr());

  Value otros = Value::makeList();
  // Puts another list in the window instead of emptying the first, so the checks below can tell a
  // page that reads the window again from one that kept what it was opened with.
  w.set("listadoConjuntosMMUsuario", otros);
  w.notebook1().recalcularMedidasDeMejora();
  EXPECT_EQ(w.panel("panelMedidasMejora").conjuntos().listPtr(), otros.listPtr());
  w.notebook1().recalcularAnalisisEconomico();
  EXPECT_EQ(w.panel("panelAnalisisEconomico.panelResultado").conjuntos().listPtr(), otros.listPtr());
  // One recalculation of each kind: opening the measures page earlier does not count as one.
  EXPECT_EQ(w.notebook1().recalculosMedidas(), 1);
  EXPECT_EQ(w.notebook1().recalculosAnalisis(), 1);
}

TEST(MainWindowTest, NewProjectReplacesTheProjectAndClosesEveryPage) {
  MainWindow w;
  Value grupos = Value::makeList({bytes("grupo")});
  Value admin = Value::makeList({bytes("Edificio")});
  Value extra = Value::makeDict({{"clave", "valor"}});
  w.set("listadoConjuntosMMUsuario", grupos);
  w.set("diccInformacionExtra", extra);
  w.set("filename", "C:\\proyectos\\casa.tarvo");
  w.panel("panelDatosAdministrativos").cargarDatos(admin);
  w.abrirPagina(PageKind::MedidasMejora);
  w.abrirPagina(PageKind::AnalisisEconomico);

  // The handles taken above are still shared with the window at this point, so the reset has to
  // give it new containers; emptying the old ones in place would show in `grupos`, `extra` and
  // `admin`.
  w.OnMenuFileOpenNuevo(Value());

  EXPECT_EQ(w.get("listadoConjuntosMMUsuario"), Value::makeList());
  EXPECT_EQ(w.get("diccInformacionExtra"), Value::makeDict());
  EXPECT_EQ(w.get("filename"), bytes(""));
  // Back to the 26 blank entries, from the single one loaded above.
  EXPECT_EQ(w.panel("panelDatosAdministrativos").datos().list().size(), 26u);
  // Whoever shares the old project's lists keeps their content.
  EXPECT_EQ(grupos.list().size(), 1u);
  EXPECT_EQ(extra.dict().size(), 1u);
  EXPECT_EQ(admin.list().size(), 1u);
  EXPECT_TRUE(w.paneles().empty());
  EXPECT_TRUE(w.notebook1().pages().empty());
  // Opening the pages had switched these off; the reset must switch them on again, or the pages
  // could not be opened from the new project.
  EXPECT_TRUE(w.menuCalificar().item(1).enabled());
  EXPECT_TRUE(w.botonEconomico11().enabled());
  EXPECT_FALSE(w.panel("panelMedidasMejora").shown());
  // The version belongs to the program and not to the project, so it survives the reset.
  EXPECT_EQ(w.get("version"), Value("2.3"));
}

TEST(ApplicationTest, IsUndefinedOutsideTheHost) {
  // Clears the global pointer however the test ends. An early return from a fatal check would
  // otherwise leave it pointing at a window that no longer exists, for later tests to find.
  struct Reset {
    ~Reset() { setApplication(nullptr); }
  } reset;
  // Needs every earlier test in the process to have put the pointer back to null.
  ASSERT_EQ(application(), nullptr);
  try {
    // With no window set, application() answers null but mainWindow() throws, since it returns a
    // reference and has nothing to refer to.
    mainWindow();
    FAIL() << "no error";
  } catch (const core::InternalError& e) {
    EXPECT_STREQ(e.what(), "name 'application' is not defined");
  }
  MainWindow w;
  setApplication(&w);
  // The very window that was passed in, not a copy, so `w` must outlive its time as the
  // application.
  EXPECT_EQ(application(), &w);
  EXPECT_EQ(&mainWindow(), &w);
  setApplication(nullptr);
  EXPECT_EQ(application(), nullptr);
}

}  // namespace
}  // namespace tarvo
