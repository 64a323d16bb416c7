// The add-on's radio button.
#include "ui/widgets/radiofield.hpp"

#include "ui/widgets/formato.hpp"

namespace ui {

Radiofield::Radiofield(wxWindow* parent, const OpcionesRadiofield& o)
    : wxRadioButton(parent, o.id, o.label, o.pos, o.size, o.style, *o.validator, o.name), tipo(o.tipo) {
  SetFormatoNormal();
  // Sized for its own look, as if it had been built with that font.
  SetInitialSize(o.size);
}

void Radiofield::SetFormatoNormal() { formato(12); }
void Radiofield::SetFormatoPequeno() { formato(10); }

void Radiofield::formato(int puntos) {
  SetFont(fuenteWidgets(puntos, wxFONTWEIGHT_NORMAL));
  SetForegroundColour(rgbGris());
}

}  // namespace ui
