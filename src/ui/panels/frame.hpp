// The add-on's main window and the host's entry into it.
#pragma once

#include <functional>

#include "ui/logica/cadena.hpp"
#include "ui/logica/cierre.hpp"
#include "tarvo/ventana_wx.hpp"
#include "ui/widgets/basewindow.hpp"

namespace ui {

class Homeview;

// Hands every set of the add-on back to the host (by default addon::exportarAInterfazTarvo on the
// add-on's state).
using Exportador = std::function<void()>;
void exportarEstado();

class FrameFabricante : public Basewindow, public Eslabon, public VentanaPrincipal, public MarcoCierre {
 public:
  // 1066 × 650, floating on the host window's toolkit window, centred and shown, modal once its
  // main panel has built its tabs.
  FrameFabricante(tarvo::VentanaHostWx* parent, const wxString& title, Exportador exportar = exportarEstado);

  // The host window given to `create` (the near host window), or null.
  tarvo::VentanaHostWx* const parent;
  Homeview* homeview = nullptr;

  // Asks before closing; a confirmed close gives modality up, exports, hands control back to the
  // host's set-list panel when opened on one, and destroys the window. A refused close vetoes; a
  // failing close is shown and leaves the window open and modal.
  void OnCloseWindow(wxCloseEvent& event);

  void IniciaPestanas() override;
  void OnCrearConjuntoCopia() override;
  void OnCrearMMSeleccionadaCopia() override;

  Eslabon* parentEslabon() const override { return nullptr; }
  std::string_view claseEslabon() const override { return "FrameFabricante"; }
  VentanaPrincipal* comoVentanaPrincipal() override { return this; }

 private:
  void _init_ctrls();
  void hacerModal(bool modal) override;
  void exportar() override;
  void destruir() override;

  Exportador exportar_;
};

namespace frame {
// The host's entry: the add-on's main window over `parent` (none: a parentless window), already
// modal, centred and shown.
FrameFabricante* create(tarvo::VentanaHostWx* parent = nullptr, const wxString& title = "",
                        Exportador exportar = exportarEstado);
}  // namespace frame

}  // namespace ui
