// The add-on's frame.
#include "ui/widgets/basewindow.hpp"

#include <wx/icon.h>

#include "addon/fixeddata.hpp"
#include "ui/widgets/formato.hpp"

namespace ui {

Basewindow::Basewindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style, name) {
  SetBackgroundColour(wxColour("white"));
  const auto ruta = addon::fixeddata::datos().DirectorioImagenes / "iconoNorvane.png";
  // A missing icon is no error: the window opens without it.
  const wxBitmap imagen = cargarImagen(ruta);
  if (!imagen.IsOk()) return;
  wxIcon icono;
  icono.CopyFromBitmap(imagen);
  SetIcon(icono);
}

}  // namespace ui
