// The host's main frame as the add-on's windows reach it: its data panels and file name are the main
// window's own, and it has no set-list refresh to offer.
#include "tarvo/ventana_host.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"
#include "tarvo/standin/aplicacion.hpp"

namespace tarvo {
namespace {

TEST(VentanaPrincipalHost, OffersTheMainWindowsPanelsAndFileName) {
  standin::MainWindow ventana;
  ventana.set(MemberId::Filename, core::Value("/proyectos/casa.tarvo"));
  VentanaPrincipalHost principal(ventana);
  EXPECT_EQ(principal.panelDatosAdministrativos(), &ventana.panel(PanelId::DatosAdministrativos));
  EXPECT_EQ(principal.panelDatosGenerales(), &ventana.panel(PanelId::DatosGenerales));
  EXPECT_EQ(principal.filename(), core::Value("/proyectos/casa.tarvo"));
  EXPECT_EQ(principal.parent(), nullptr);
  try {
    principal.actualizarDatosDesdeNorvane();
    FAIL() << "no error";
  } catch (const core::InternalError& e) {
    EXPECT_EQ(std::string(e.what()), "MainWindow::actualizarDatosDesdeNorvane: la ventana no lo ofrece");
  }
}

}  // namespace
}  // namespace tarvo
