// The add-on's check box.
#include "ui/widgets/tickfield.hpp"

#include "ui/widgets/formato.hpp"

namespace ui {

Tickfield::Tickfield(wxWindow* parent, const OpcionesTickfield& o)
    : wxCheckBox(parent, o.id, o.label, o.pos, o.size, o.style, *o.validator, o.name), stringId(o.stringId) {
  SetFormatoNormal();
  // Sized for its own look, as if it had been built with that font.
  SetInitialSize(o.size);
}

void Tickfield::SetFormatoNormal() { formato(12); }
void Tickfield::SetFormatoPequeno() { formato(10); }

void Tickfield::formato(int puntos) {
  SetFont(fuenteWidgets(puntos, wxFONTWEIGHT_NORMAL));
  SetForegroundColour(rgbGris());
}

}  // namespace ui
