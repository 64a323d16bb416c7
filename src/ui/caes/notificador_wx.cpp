// The server clients' error dialog on the toolkit.
#include "ui/caes/notificador_wx.hpp"

#include <wx/msgdlg.h>
// After the base it builds on.
#include <wx/generic/msgdlgg.h>

#include "addon/traduccion.hpp"
#include "tarvo/caja_wx.hpp"

namespace ui {

void NotificadorVentana::error(std::string_view mensaje) {
  // The toolkit's own dialog rather than the platform's: it is one of the application's windows,
  // which the application (and a test) can find and close; the platform's lives outside them.
  tarvo::CajaMensaje dialogo(padre_, wxString::FromUTF8(mensaje.data(), mensaje.size()),
                             wxString::FromUTF8(addon::traducir("Error")), wxOK | wxICON_ERROR | wxCENTRE);
  dialogo.ShowModal();
}

}  // namespace ui
