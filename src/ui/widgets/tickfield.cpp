// The add-on's check box.
#include "ui/widgets/tickfield.hpp"

#include "ui/widgets/formato.hpp"

namespace ui {

Tickfield::Tickfield(wxWindow* parent, const OpcionesTickfield& o)
    : stringId(o.stringId) {
  // Built with its own look: the toolkit measures a control's label only when it is made, so one
  // given its font afterwards kept the default font's smaller size, and its label was squeezed
  // into it (the toolkit's warnings on every step frame).
  SetFormatoNormal();
  Create(parent, o.id, o.label, o.pos, o.size, o.style, *o.validator, o.name);
}

void Tickfield::SetFormatoNormal() { formato(12); }
void Tickfield::SetFormatoPequeno() { formato(10); }

void Tickfield::formato(int puntos) {
  SetFont(fuenteWidgets(puntos, wxFONTWEIGHT_NORMAL));
  SetForegroundColour(rgbGris());
}

}  // namespace ui
