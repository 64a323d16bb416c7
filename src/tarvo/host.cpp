// The current host, and the host's names of its window members and panels.
#include "tarvo/host.hpp"

#include <array>

#include "core/errors.hpp"

namespace tarvo {
namespace {

Host* gHost = nullptr;

// In the order of the enumerations.
constexpr std::array<std::string_view, kMemberCount> kMemberNames{
    "version",
    "programa",
    "filename",
    "esEdificioExistente",
    "listadoConjuntosMMUsuario",
    "libreriaVidriosMarcos",
    "datosSombras",
    "nuevoListadoSombras",
    "configuracionInforme",
    "diccInformacionExtra",
    "listadoComposicionesCerramientos",
    "listadoCerramientos",
};
constexpr std::array<std::string_view, kPanelCount> kPanelPaths{
    "panelDatosAdministrativos",
    "panelDatosGenerales",
    "panelEnvolvente",
    "panelEnvolvente.panelBotones",
    "panelInstalaciones",
    "panelInstalaciones.panelBotones",
    "panelAnalisisEconomico",
    "panelAnalisisEconomico.panelDatosEconomicos",
    "panelAnalisisEconomico.panelCosteMedidas",
    "panelAnalisisEconomico.panelResultado",
    "panelCalificacion",
    "panelMedidasMejora",
};

static_assert(static_cast<std::size_t>(MemberId::ListadoCerramientos) + 1 == kMemberCount);
static_assert(static_cast<std::size_t>(PanelId::MedidasMejora) + 1 == kPanelCount);

}  // namespace

std::string_view nombre(MemberId m) { return kMemberNames.at(static_cast<std::size_t>(m)); }

std::string_view ruta(PanelId p) { return kPanelPaths.at(static_cast<std::size_t>(p)); }

MainWindow& Host::requireMainWindow() {
  // The add-on reaches the window through the name the host defines when it loads the add-on; the
  // text is what a caller outside the host has always been told.
  MainWindow* w = mainWindow();
  if (!w) throw core::InternalError("name 'application' is not defined");
  return *w;
}

Host& host() {
  if (!gHost) throw core::InternalError("no host is set: the program sets one with tarvo::setHost at start-up");
  return *gHost;
}

Host* setHost(Host* h) {
  Host* anterior = gHost;
  gHost = h;
  return anterior;
}

}  // namespace tarvo
