// The add-on's window without a product catalogue: it only offers the catalogue's download, and
// closes without handing anything back to the host.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <functional>
#include <optional>
#include <string>

#include "tarvo/ventana_wx.hpp"
#include "ui/widgets/basewindow.hpp"
#include "ui/widgets/imagebutton.hpp"

namespace ui::offline {

// The online catalogue update with its own progress and result messages: none on success, "error"
// on failure (catalog::OnCatalogupdate with the restart flag, in the add-on's environment).
using ActualizarCatalogo = std::function<std::optional<std::string>()>;

class FrameFabricante;

// The offline main panel: the message, the update button and the note on the connection.
class Homeview : public wxPanel {
 public:
  Homeview(FrameFabricante* parent, ActualizarCatalogo actualizar);

  FrameFabricante* const parent;
  wxBitmap imagenButtonActualizarSoluciones;
  wxBitmap imagenButtonActualizarSolucionesOver;
  Imagebutton* buttonActualizarSoluciones = nullptr;

  // Runs the update; once it succeeded, the offline window goes without asking and the host window
  // is modal again. A failed update leaves the window as it was.
  void OnButtonActualizar(wxCommandEvent& event);

 private:
  void _init_ctrls();
  ActualizarCatalogo actualizar_;
};

// 725 × 325, the toolkit's default frame style, centred and shown, never modal itself.
class FrameFabricante : public Basewindow {
 public:
  FrameFabricante(tarvo::VentanaHostWx* parent, const wxString& title, ActualizarCatalogo actualizar);

  // The host window the window was opened on; made modal when the window goes.
  tarvo::VentanaHostWx* const parent;
  Homeview* homeview = nullptr;

  // Asks "¿Desea salir del complemento?"; Yes closes without asking again, anything else vetoes.
  void OnCloseWindow(wxCloseEvent& event);
  // Gives modality up, goes, and makes the host window modal.
  void OnCloseWindowSinPreguntar();
};

// The host's entry without a catalogue.
FrameFabricante* create(tarvo::VentanaHostWx* parent, const wxString& title, ActualizarCatalogo actualizar);

}  // namespace ui::offline
