// The add-on's push button.
#include "ui/widgets/imagebutton.hpp"

namespace ui {

Imagebutton::Imagebutton(wxWindow* parent, const OpcionesImagebutton& o)
    : wxBitmapButton(parent, o.id, o.bitmap, o.pos, o.size, o.style, *o.validator, o.name),
      bitmap(o.bitmap),
      bitmapOver(o.bitmapOver),
      buttonId(o.buttonId),
      stringId(o.stringId) {
  Bind(wxEVT_ENTER_WINDOW, &Imagebutton::OnEnterFocusButton, this);
  Bind(wxEVT_LEAVE_WINDOW, &Imagebutton::OnLeaveFocusButton, this);
}

void Imagebutton::OnEnterFocusButton(wxMouseEvent&) { mostrar(bitmapOver); }

void Imagebutton::OnLeaveFocusButton(wxMouseEvent&) { mostrar(bitmap); }

// A button built without one of its pictures keeps the picture it shows.
void Imagebutton::mostrar(const wxBitmap& imagen) {
  if (imagen.IsOk()) SetBitmapLabel(imagen);
}

}  // namespace ui
