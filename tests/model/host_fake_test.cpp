// The fake host the model's tests watch the host through: its log and its failures on demand.
#include "support/host_fake.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.hpp"

namespace modeltest {
namespace {

using core::Value;
using tarvo::MemberId;
using tarvo::PageKind;
using tarvo::PanelId;
using Calls = std::vector<std::string>;

TEST(HostFalsoTest, LogsEveryCallAndSetInOrderButNoRead) {
  HostFalso host;
  // The pages are opened on the window behind the recorder, so they leave no entry in the expected
  // log. They give RemovePage(0) and pop(0) below something to act on.
  host.ventana().abrirPagina(PageKind::MedidasMejora, "medidas");
  host.ventana().abrirPagina(PageKind::Otra, "otra");
  tarvo::MainWindow& w = *host.mainWindow();
  w.set(MemberId::DatosSombras, Value::makeList());
  w.panel(PanelId::BotonesEnvolvente).OnVistaNormalBoton(Value());
  w.panel(PanelId::Envolvente).cargarDatos(Value::makeList());
  (void)w.get(MemberId::DatosSombras);
  (void)w.paneles().size();
  (void)w.paneles().kind(0);
  w.menuCalificar().item(1).Enable(true);
  w.botonMejoras11().Enable(true);
  w.notebook1().RemovePage(0);
  w.paneles().pop(0);
  w.panel(PanelId::MedidasMejora).Show(false);
  w.panel(PanelId::ResultadoEconomico).incluirConjuntosMedidas();
  w.panel(PanelId::AnalisisEconomico).onNotebookChanged(Value());
  w.notebook1().recalcularAnalisisEconomico();
  w.OnMenuFileOpenNuevo(Value());
  (void)host.escalaResidencial();
  (void)host.calculoCargasEdificio("Intensidad Media - 12h", 500.0, 100.0);
  (void)host.listados();
  (void)host.localizacion();
  // An entry is the object's path, the method and, for a flag or an index, its value:
  // item(1).Enable(true) ends in "[1].Enable true". List and null arguments leave no trace, as
  // cargarDatos and OnVistaNormalBoton show.
  const Calls expected = {"set datosSombras",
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
                          "OnMenuFileOpenNuevo",
                          "escalaResidencial",
                          "calculoCargasEdificio"};
  // Compares the whole log at once, so an extra, absent or reordered entry fails, including one
  // left by a read.
  EXPECT_EQ(host.calls(), expected);
  // The calls reached the stand-in behind the recorder.
  EXPECT_TRUE(host.ventana().paneles().empty());
  EXPECT_TRUE(host.ventana().botonMejoras11().enabled());
}

TEST(HostFalsoTest, AFailingCallIsLoggedAndChangesNothing) {
  HostFalso host;
  tarvo::MainWindow& w = *host.mainWindow();
  const Value before = host.ventana().panel(PanelId::DatosAdministrativos).datos();
  host.failOn("panelDatosAdministrativos.cargarDatos", "panel roto");
  try {
    w.panel(PanelId::DatosAdministrativos).cargarDatos(Value::makeList());
    // Without this line a call that returned normally would skip the catch and its message check
    // unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const core::InternalError& e) {
    EXPECT_STREQ(e.what(), "panel roto");
  }
  // Compares list pointers and not contents: a new list with equal contents would pass a
  // comparison by value even though the panel's data had been replaced.
  EXPECT_EQ(host.ventana().panel(PanelId::DatosAdministrativos).datos().listPtr(), before.listPtr());
  EXPECT_EQ(host.calls(), Calls{"panelDatosAdministrativos.cargarDatos"});

  // Only the call named fails; the same method of another panel works.
  w.panel(PanelId::DatosGenerales).cargarDatos(Value::makeList());
  host.failOn("notebook1.RemovePage");
  host.ventana().abrirPagina(PageKind::Otra);
  EXPECT_THROW(w.notebook1().RemovePage(0), core::InternalError);
  // The page opened just before is still there, so the failure came before the removal took
  // effect.
  EXPECT_EQ(host.ventana().notebook1().pages().size(), 1u);
  host.clearFailures();
  // The same call that threw now succeeds, which shows that clearFailures lifted the failure and
  // that page 0 was left in place.
  EXPECT_TRUE(w.notebook1().RemovePage(0));

  // A read made to fail stands for a member the window lacks; it is logged when it fails.
  host.clearCalls();
  // The log was emptied first, so the single entry expected below must come from the failing read;
  // the read of Version leaves none.
  host.failOn("get filename", "sin nombre de archivo");
  (void)w.get(MemberId::Version);
  EXPECT_THROW(w.get(MemberId::Filename), core::InternalError);
  EXPECT_EQ(host.calls(), Calls{"get filename"});

  // A rating object that fails to rate is left unrated.
  host.failOn("datosEdificio.calificacion");
  // The failure is set before the object is made, yet making it succeeds: the name given covers
  // the rating call alone. The absence of `casoValido` then shows the object was left unrated.
  auto edificio = host.datosEdificio({});
  EXPECT_THROW(edificio->calificacion(), core::InternalError);
  EXPECT_FALSE(edificio->has("casoValido"));
}

TEST(HostFalsoTest, OutsideTheHostThereIsNoMainWindow) {
  HostFalso host;
  // Checked first, so that the null seen after fueraDelHost is known to come from that call.
  ASSERT_NE(host.mainWindow(), nullptr);
  host.fueraDelHost();
  EXPECT_EQ(host.mainWindow(), nullptr);
  EXPECT_THROW(host.requireMainWindow(), core::InternalError);
}

}  // namespace
}  // namespace modeltest
