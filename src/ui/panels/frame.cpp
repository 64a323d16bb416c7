// The add-on's main window.
#include "ui/panels/frame.hpp"

#include "addon/devolucion.hpp"
#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "tarvo/host.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/copias.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {

// The host has what passed its checks; the user is told which records it does not have. With nothing
// changed since the host last received the sets, the host's project stays as it was.
void exportarEstado() {
  const core::Mensaje aviso =
      addon::avisoDejadosFuera(addon::devolverSiHayCambios(addon::estado(), addon::fixeddata::datos().fabricante));
  if (!aviso.palabras().empty()) avisar(addon::traducir(aviso), kAviso, true);
  // A set the host cannot rate goes back as it stands, unrated: the close goes on, and says why.
  const core::Mensaje sinCalificar = addon::avisoConjuntosSinCalificar(addon::estado());
  if (!sinCalificar.palabras().empty()) avisar(addon::traducir(sinCalificar), kAviso, true);
  // So does a set that could not be handed back: the others went, and the host keeps what it held.
  const core::Mensaje noDevueltos = addon::avisoConjuntosNoDevueltos(addon::estado());
  if (!noDevueltos.palabras().empty()) avisar(addon::traducir(noDevueltos), kAviso, true);
}

FrameFabricante::FrameFabricante(tarvo::VentanaHostWx* parent, const wxString& title, Exportador exportar)
    : Basewindow(parent == nullptr ? nullptr : parent->ventanaWx(), wxID_ANY, title, wxDefaultPosition,
                 wxSize(1066, 650), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      parent(parent),
      exportar_(std::move(exportar)) {
  _init_ctrls();
  Bind(wxEVT_CLOSE_WINDOW, &FrameFabricante::OnCloseWindow, this);
}

void FrameFabricante::_init_ctrls() {
  // The certifier may have typed a figure into the host's cost table since the add-on last opened.
  if (addon::EstadoComplemento* e = addon::estadoFijado(); e && tarvo::host().mainWindow()) {
    try {
      addon::releerCostesDelHost(*e);
    } catch (const core::Error&) {
      // What the host's panel cannot give leaves the sets priced as they were.
    }
  }
  // Building the panel builds its tabs, which makes this window modal.
  homeview = new Homeview(this);
  Centre();
  Show();
}

void FrameFabricante::OnCloseWindow(wxCloseEvent& event) {
  if (!preguntar(kPreguntaSalir, kAviso)) {
    event.Veto();
    return;
  }
  if (!protegido(this, [this] { cerrarConfirmado(*this, parent); })) event.Veto();
}

void FrameFabricante::IniciaPestanas() {
  // The step-0 frame that asks lies on the main tab, in its own handler: the rebuild deletes it, so
  // it waits until that handler has returned. A window gone by then drops the call with its events.
  CallAfter([this] { homeview->IniciaPestanas(); });
}

void FrameFabricante::OnCrearConjuntoCopia() { crearConjuntoCopia(addon::estado()); }

void FrameFabricante::OnCrearMMSeleccionadaCopia() { crearMedidaSeleccionadaCopia(addon::estado()); }

void FrameFabricante::hacerModal(bool modal) { MakeModal(this, modal); }

void FrameFabricante::exportar() { exportar_(); }

void FrameFabricante::destruir() { Destroy(); }

namespace frame {
FrameFabricante* create(tarvo::VentanaHostWx* parent, const wxString& title, Exportador exportar) {
  return new FrameFabricante(parent, title, std::move(exportar));
}
}  // namespace frame

}  // namespace ui
