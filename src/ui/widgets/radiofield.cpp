// The add-on's radio button.
#include "ui/widgets/radiofield.hpp"

#include "ui/widgets/formato.hpp"

namespace ui {

Radiofield::Radiofield(wxWindow* parent, const OpcionesRadiofield& o)
    : tipo(o.tipo) {
  // Built with its own look: the toolkit measures a control's label only when it is made, so one
  // given its font afterwards kept the default font's smaller size, and its label was squeezed
  // into it (the toolkit's warnings on every step frame).
  SetFormatoNormal();
  Create(parent, o.id, o.label, o.pos, o.size, o.style, *o.validator, o.name);
}

void Radiofield::SetFormatoNormal() { formato(12); }
void Radiofield::SetFormatoPequeno() { formato(10); }

void Radiofield::formato(int puntos) {
  SetFont(fuenteWidgets(puntos, wxFONTWEIGHT_NORMAL));
  SetForegroundColour(rgbGris());
}

}  // namespace ui
