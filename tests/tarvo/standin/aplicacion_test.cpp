// The host stand-in's main window: its blank project, shared panel data, pages, and the current host.
#include "tarvo/standin/aplicacion.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Exercises the main window without a user interface, and the setting of the current host. The
// window keeps a project in two places, members read and written by MemberId and panels reached by
// PanelId, and the tests load these before asking it to rate or rebuild anything. Many checks
// compare list or object addresses instead of contents, because sharing a value and copying it are
// different promises to its readers. Tests that rate a building install a Host first through a
// guard object that puts the previous one back.
Value bytes(const char* s) { return Value::bytes(s); }

TEST(MainWindowTest, StartsWithABlankProjectAndNoOpenPage) {
  MainWindow w;
  EXPECT_EQ(w.get(MemberId::Version), Value("2.3"));
  EXPECT_EQ(w.get(MemberId::Programa), bytes("Residencial"));
  // Bytes and text are distinct kinds here, so the kind is checked on its own beside the value.
  EXPECT_TRUE(w.get(MemberId::Programa).isBytes());
  EXPECT_EQ(w.get(MemberId::EsEdificioExistente), Value(true));
  // An empty report-settings list is what a reader must widen to seven positions.
  EXPECT_EQ(w.get(MemberId::ConfiguracionInforme), Value::makeList());
  EXPECT_EQ(w.get(MemberId::NuevoListadoSombras), Value::makeList({Value::makeTuple({"Sin patrón", "Sin patrón"})}));

  const core::List admin = w.panel(PanelId::DatosAdministrativos).datos().list();
  ASSERT_EQ(admin.size(), 26u);
  EXPECT_EQ(admin[15], Value::makeList());
  EXPECT_TRUE(admin[14].isBytes());
  const core::List gen = w.panel(PanelId::DatosGenerales).datos().list();
  ASSERT_EQ(gen.size(), 21u);
  EXPECT_EQ(gen[11], Value(false));
  EXPECT_EQ(gen[13], Value::makeList({false, bytes(""), bytes("")}));
  EXPECT_EQ(w.panel(PanelId::Envolvente).datos().list().size(), 4u);
  EXPECT_EQ(w.panel(PanelId::Instalaciones).datos().list().size(), 12u);
  EXPECT_EQ(w.panel(PanelId::DatosEconomicos).datos().list().size(), 10u);

  EXPECT_TRUE(w.paneles().empty());
  EXPECT_TRUE(w.notebook1().pages().empty());
  EXPECT_FALSE(w.panel(PanelId::MedidasMejora).shown());
  EXPECT_FALSE(w.panel(PanelId::AnalisisEconomico).shown());
  for (MenuItem& item : w.menuCalificar().GetMenuItems()) EXPECT_TRUE(item.enabled());
}

TEST(MainWindowTest, PanelsKeepAndHandBackTheSameValue) {
  // The general data and economic analysis panels are left out: their cogerDatos returns something
  // other than the loaded list, as the next two tests show.
  for (PanelId panel : {PanelId::DatosAdministrativos, PanelId::Envolvente, PanelId::Instalaciones,
                        PanelId::Calificacion, PanelId::DatosEconomicos, PanelId::CosteMedidas}) {
    SCOPED_TRACE(ruta(panel));
    MainWindow w;
    Value datos = Value::makeList({bytes("a")});
    w.panel(panel).cargarDatos(datos);
    Value back = w.panel(panel).cogerDatos();
    ASSERT_TRUE(back.isList());
    // Equal pointers mean the panel handed back the very list it was given, not an equal copy.
    EXPECT_EQ(back.listPtr(), datos.listPtr());
    // The list is shared in both directions: an entry added through the caller's value shows up in
    // the panel, which then has 2.
    datos.list().push_back(bytes("b"));
    EXPECT_EQ(w.panel(panel).datos().list().size(), 2u);
  }
}

TEST(MainWindowTest, GeneralDataPanelHandsOutAFreshListEachTime) {
  // Its reader converts the numbers of the list in place; the panel's own texts must stay texts.
  MainWindow w;
  Value datos = w.panel(PanelId::DatosGenerales).datos();
  Value first = w.panel(PanelId::DatosGenerales).cogerDatos();
  EXPECT_NE(first.listPtr(), datos.listPtr());
  EXPECT_EQ(first, datos);
  // Stands for the reader's conversion in place. Were the list shared, the panel would now hold
  // the number 85.3 at position 6 instead of its empty text.
  first.list()[6] = 85.3;
  EXPECT_EQ(w.panel(PanelId::DatosGenerales).datos().list()[6], bytes(""));
  EXPECT_EQ(w.panel(PanelId::DatosGenerales).cogerDatos().list()[6], bytes(""));
}

TEST(MainWindowTest, EconomicAnalysisArrayIsMadeOfItsSubPanels) {
  MainWindow w;
  Value propio = Value::makeList({bytes("tabla")});
  Value precios = Value::makeList({bytes("0,05")});
  Value costes = Value::makeList({Value::makeList({bytes("coste")})});
  // Loading and reading are not mirror images for this panel: cargarDatos sets its own part,
  // whereas cogerDatos returns three parts in a fixed order, its own, the economic data and the
  // measure costs. The parts are the loaded lists themselves, not copies.
  w.panel(PanelId::AnalisisEconomico).cargarDatos(propio);
  w.panel(PanelId::DatosEconomicos).cargarDatos(precios);
  w.panel(PanelId::CosteMedidas).cargarDatos(costes);
  Value array = w.panel(PanelId::AnalisisEconomico).cogerDatos();
  ASSERT_EQ(array.list().size(), 3u);
  EXPECT_EQ(array.list()[0].listPtr(), propio.listPtr());
  EXPECT_EQ(array.list()[1].listPtr(), precios.listPtr());
  EXPECT_EQ(array.list()[2].listPtr(), costes.listPtr());
}

TEST(MainWindowTest, OpeningAndClosingPagesKeepsNotebookAndListInStep) {
  MainWindow w;
  // The pages take positions 0, 1 and 2 in opening order. Opening the measures page disables menu
  // item 1 and its button, and the economic page does the same with item 2; the rating page leaves
  // item 0 enabled.
  w.abrirPagina(PageKind::Calificacion, "calificacion");
  w.abrirPagina(PageKind::MedidasMejora, "medidas");
  w.abrirPagina(PageKind::AnalisisEconomico, "economico");
  EXPECT_FALSE(w.menuCalificar().item(1).enabled());
  EXPECT_FALSE(w.menuCalificar().item(2).enabled());
  EXPECT_TRUE(w.menuCalificar().item(0).enabled());
  EXPECT_FALSE(w.botonMejoras11().enabled());
  EXPECT_FALSE(w.botonEconomico11().enabled());
  EXPECT_TRUE(w.panel(PanelId::MedidasMejora).shown());
  EXPECT_TRUE(w.panel(PanelId::AnalisisEconomico).shown());

  // Positions the lists do not have.
  EXPECT_FALSE(w.notebook1().RemovePage(3));
  EXPECT_FALSE(w.notebook1().RemovePage(-1));
  struct Row {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the window reaches
    // them as the parameter.
    void (*call)(MainWindow&);
    const char* message;
  };
  const Row rows[] = {
      {"pop", [](MainWindow& v) { v.paneles().pop(3); }, "the page list has 3 entries, none at position 3"},
      {"pop from the end", [](MainWindow& v) { v.paneles().pop(-4); },
       "the page list has 3 entries, none at position -4"},
      {"kind", [](MainWindow& v) { v.paneles().kind(3); }, "the page list has 3 entries, not an entry 3"},
      {"menu item", [](MainWindow& v) { v.menuCalificar().item(3); }, "the rating menu has 3 items, not an item 3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      row.call(w);
      ADD_FAILURE() << "no error";
    } catch (const core::InternalError& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }

  // The notebook and the page list are separate, so closing a page takes a call on both with the
  // same position. This relies on the failed calls above having removed nothing.
  EXPECT_TRUE(w.notebook1().RemovePage(1));
  w.paneles().pop(1);
  // A negative position counts from the end.
  w.paneles().pop(-1);
  EXPECT_EQ(w.notebook1().pages(), (std::vector<std::string>{"calificacion", "economico"}));
  ASSERT_EQ(w.paneles().size(), 1u);
  EXPECT_EQ(w.paneles().at(0).nombre, "calificacion");
  EXPECT_EQ(w.paneles().kind(0), PageKind::Calificacion);
}

TEST(MainWindowTest, PagesAreRebuiltFromTheGroupsTheWindowHoldsAtTheCall) {
  MainWindow w;
  Value grupos = Value::makeList({bytes("grupo")});
  w.set(MemberId::ListadoConjuntosMMUsuario, grupos);
  w.panel(PanelId::MedidasMejora).abrirPanelMedidasMejora();
  EXPECT_EQ(w.panel(PanelId::MedidasMejora).conjuntos().listPtr(), grupos.listPtr());

  // A different list object, so the pointer checks below tell a fresh read of the member from
  // groups remembered since the panel was opened.
  Value otros = Value::makeList();
  w.set(MemberId::ListadoConjuntosMMUsuario, otros);
  w.notebook1().recalcularMedidasDeMejora();
  EXPECT_EQ(w.panel(PanelId::MedidasMejora).conjuntos().listPtr(), otros.listPtr());
  w.notebook1().recalcularAnalisisEconomico();
  // The groups of the economic recalculation land in the ResultadoEconomico panel, not in
  // AnalisisEconomico.
  EXPECT_EQ(w.panel(PanelId::ResultadoEconomico).conjuntos().listPtr(), otros.listPtr());
  // One, not two: opening the panel earlier does not count as a recalculation.
  EXPECT_EQ(w.notebook1().recalculosMedidas(), 1);
  EXPECT_EQ(w.notebook1().recalculosAnalisis(), 1);
}

// The window rates the project its panels hold, a new rating object each time, and then its groups
// against the building it rated last.
TEST(MainWindowTest, TheWindowRatesItsProjectAndThenItsGroupsAgainstIt) {
  Host h;
  // Declared after the host it installs, so it is destroyed first and the previous host is back
  // before this one goes away.
  HostInstalado instalado(h);
  MainWindow w;
  EXPECT_TRUE(w.objEdificio().isNull());
  ArraysTarvo a = viviendaMuestra();
  // Adds the two measure groups to the sample; it has to run before the list is handed to the
  // window below.
  gruposMedidasMuestra(a);
  w.panel(PanelId::DatosGenerales).cargarDatos(a.datosGen);
  w.panel(PanelId::Envolvente).cargarDatos(a.datosEnvolvente);
  w.panel(PanelId::Instalaciones).cargarDatos(a.datosInstalaciones);
  w.set(MemberId::DatosSombras, a.datosSombras);
  w.set(MemberId::EsEdificioExistente, a.esEdificioExistente);
  w.set(MemberId::ListadoConjuntosMMUsuario, a.listadoConjuntosMMUsuario);

  w.calculoCalificacion();
  // Holding the first rating keeps its object alive, so the address comparison after the second
  // rating cannot be fooled by reused memory.
  const Value primero = w.objEdificio();
  ASSERT_TRUE(primero.isObject());
  const Value& resultados = primero.object().get("datosResultados");
  ASSERT_TRUE(resultados.isObject());
  EXPECT_GT(resultados.object().get("ddaBrutaCal").asReal(), 0.0);
  w.calculoCalificacion();
  ASSERT_TRUE(w.objEdificio().isObject());
  EXPECT_NE(&w.objEdificio().object(), &primero.object());

  w.calculoMedidasUsuario();
  ASSERT_EQ(a.listadoConjuntosMMUsuario.items().size(), 2u);
  // The window was given this same list, so the results it writes into the groups can be read
  // through the sample. The addresses prove that the groups point at the second rating, the latest
  // one.
  for (const Value& g : a.listadoConjuntosMMUsuario.items()) {
    EXPECT_EQ(&g.object().get("datosEdificioOriginal").object(), &w.objEdificio().object());
    EXPECT_TRUE(g.object().get("datosNuevoEdificio").object().has("datosResultados"));
  }
  // A measure group that is no host object is the project's fault, named as such.
  w.set(MemberId::ListadoConjuntosMMUsuario, Value::makeList({bytes("grupo")}));
  EXPECT_THROW(w.calculoMedidasUsuario(), core::FileError);
}

// Opening a project, the window takes the version number and the program its version line gives,
// as the host's bytes or decoded, and rates the project in that program; a line of another form
// leaves the window's as they were. The window had kept a residential program for every project.
TEST(MainWindowTest, OpeningAProjectTakesTheProgramItsVersionLineGives) {
  struct Caso {
    const char* nombre;
    Value linea;
    Value version;
    Value programa;
  };
  // The version is what follows "Tarvov" up to the space and is stored as text; the program is the
  // rest and is stored as bytes in the host's encoding, where ñ is the single byte f1. So decoded
  // "Tarvov2.4 PequeñoTerciario" gives "2.4" and bytes with f1.
  const Caso casos[] = {
      {"large tertiary, bytes", bytes("Tarvov2.3 GranTerciario"), Value("2.3"), bytes("GranTerciario")},
      {"small tertiary, decoded", Value("Tarvov2.4 PequeñoTerciario"), Value("2.4"), bytes("Peque\xf1oTerciario")},
      {"residential", bytes("Tarvov2.3 Residencial"), Value("2.3"), bytes("Residencial")},
      // Lines of no version: the window's own (made small tertiary below) stay.
      {"no prefix", bytes("Tarvo 2.3 GranTerciario"), Value("2.2"), bytes("Peque\xf1oTerciario")},
      {"no program", bytes("Tarvov2.3"), Value("2.2"), bytes("Peque\xf1oTerciario")},
      {"no text", Value(2.3), Value("2.2"), bytes("Peque\xf1oTerciario")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Host h;
    HostInstalado instalado(h);
    // Starting values that differ from the default window's 2.3 and residential program, so a line
    // that is ignored can be told from one that resets the window to its defaults.
    MainWindow w("2.2", bytes("Peque\xf1oTerciario"));
    ArraysTarvo a = terciarioMuestra();
    a.version = c.linea;
    w.abrirProyecto(a, Value("/obras/oficinas.tarvo"));
    EXPECT_EQ(w.get(MemberId::Version), c.version);
    EXPECT_TRUE(w.get(MemberId::Version).isText());
    EXPECT_EQ(w.get(MemberId::Programa), c.programa);
    EXPECT_TRUE(w.get(MemberId::Programa).isBytes());
    w.calculoCalificacion();
    ASSERT_TRUE(w.objEdificio().isObject());
    // The rated building carries the program too. The residential line rates the tertiary sample
    // as a dwelling, and the test checks the program it was given, not whether the result is
    // valid.
    EXPECT_EQ(w.objEdificio().object().get("programa"), c.programa);
  }
}

TEST(MainWindowTest, NewProjectReplacesTheProjectAndClosesEveryPage) {
  MainWindow w;
  Value grupos = Value::makeList({bytes("grupo")});
  Value admin = Value::makeList({bytes("Edificio")});
  Value extra = Value::makeDict({{"clave", "valor"}});
  w.set(MemberId::ListadoConjuntosMMUsuario, grupos);
  w.set(MemberId::DiccInformacionExtra, extra);
  w.set(MemberId::Filename, "C:\\proyectos\\casa.tarvo");
  w.panel(PanelId::DatosAdministrativos).cargarDatos(admin);
  // Opening these pages disables their menu items and buttons, which gives the checks after the
  // new project something to see restored.
  w.abrirPagina(PageKind::MedidasMejora);
  w.abrirPagina(PageKind::AnalisisEconomico);

  // The handler's argument is null here: starting a new project does not depend on it.
  w.OnMenuFileOpenNuevo(Value());

  EXPECT_EQ(w.get(MemberId::ListadoConjuntosMMUsuario), Value::makeList());
  EXPECT_EQ(w.get(MemberId::DiccInformacionExtra), Value::makeDict());
  EXPECT_EQ(w.get(MemberId::Filename), bytes(""));
  EXPECT_EQ(w.panel(PanelId::DatosAdministrativos).datos().list().size(), 26u);
  // Whoever shares the old project's lists keeps their content.
  EXPECT_EQ(grupos.list().size(), 1u);
  EXPECT_EQ(extra.dict().size(), 1u);
  EXPECT_EQ(admin.list().size(), 1u);
  EXPECT_TRUE(w.paneles().empty());
  EXPECT_TRUE(w.notebook1().pages().empty());
  EXPECT_TRUE(w.menuCalificar().item(1).enabled());
  EXPECT_TRUE(w.botonEconomico11().enabled());
  EXPECT_FALSE(w.panel(PanelId::MedidasMejora).shown());
  EXPECT_EQ(w.get(MemberId::Version), Value("2.3"));
}

TEST(HostTest, TheCurrentHostIsTheOneSetAndNoneIsAnInternalError) {
  // setHost returns the host it replaces. It is kept so that the last line can put it back and
  // leave later tests undisturbed.
  tarvo::Host* anterior = setHost(nullptr);
  try {
    host();
    ADD_FAILURE() << "no error";
  } catch (const core::InternalError& e) {
    EXPECT_STREQ(e.what(), "no host is set: the program sets one with tarvo::setHost at start-up");
  }
  {
    // Order matters in this block: every guard follows its own host, so on leaving, otro puts back
    // fuera before dentro is destroyed, and instalado puts back null before fuera is.
    Host fuera;
    HostInstalado instalado(fuera);
    EXPECT_EQ(&host(), &fuera);
    // Outside the host there is no main window: the add-on is not running inside it.
    EXPECT_EQ(host().mainWindow(), nullptr);
    try {
      host().requireMainWindow();
      ADD_FAILURE() << "no error";
    } catch (const core::InternalError& e) {
      EXPECT_STREQ(e.what(), "name 'application' is not defined");
    }
    // This host owns a main window, so it is the case of running inside the application, and
    // requireMainWindow returns that window instead of throwing.
    Host dentro(std::make_unique<MainWindow>());
    HostInstalado otro(dentro);
    EXPECT_EQ(&host().requireMainWindow(), dentro.mainWindow());
  }
  // Each guard puts back the host it replaced.
  EXPECT_EQ(setHost(anterior), nullptr);
}

}  // namespace
}  // namespace tarvo::standin
