// The add-on's static text.
#include "ui/widgets/labelfield.hpp"

#include "ui/widgets/formato.hpp"

namespace ui {

// Wraps the toolkit's static text with setters that differ in point size and weight and share one
// helper for the font and the grey.
Labelfield::Labelfield(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style, name) {}

void Labelfield::SetFormatoTextoNormal() { formato(10, wxFONTWEIGHT_NORMAL); }
void Labelfield::SetFormatoTextoNormalNegrita() { formato(10, wxFONTWEIGHT_BOLD); }
void Labelfield::SetFormatoTextoGrande() { formato(12, wxFONTWEIGHT_NORMAL); }
void Labelfield::SetFormatoTextoPequeno() { formato(8, wxFONTWEIGHT_NORMAL); }
void Labelfield::SetFormatoTextoTitulo() { formato(12, wxFONTWEIGHT_BOLD); }

// Replaces the font and text colour together, so the last setter called decides the look; the
// background stays untouched.
void Labelfield::formato(int puntos, wxFontWeight peso) {
  SetFont(fuenteWidgets(puntos, peso));
  SetForegroundColour(rgbGris());
}

}  // namespace ui
