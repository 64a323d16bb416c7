// The add-on's text entry.
#include "ui/widgets/textfield.hpp"

#include "ui/widgets/formato.hpp"
#include "ui/logica/logica.hpp"

namespace ui {

// Wraps a text control so that screens can check its content and write numbers into it. Reads pass
// the text as UTF-8 to the shared number helpers, and numeric writes go through ponerNumero to the
// SetValue override.
Textfield::Textfield(wxWindow* parent, const OpcionesTextfield& o)
    : wxTextCtrl(parent, o.id, o.value, o.pos, o.size, o.style, *o.validator, o.name), stringId(o.stringId) {}

std::variant<double, wxString> Textfield::convertirEnFloat(const wxString& value) {
  // The ui:: is needed: without it the name would find this member, not the free function.
  auto leido = ui::convertirEnFloat(value.utf8_string());
  if (const double* numero = std::get_if<double>(&leido)) return *numero;
  return wxString::FromUTF8(std::get<std::string>(leido));
}

std::variant<double, wxString> Textfield::GetValueAndComprobacion(const wxString& mensajeError,
                                                                  std::optional<double> min,
                                                                  std::optional<double> max) const {
  if (auto numero = numeroEntreLimites(GetValue().utf8_string(), min, max)) return *numero;
  return mensajeError;
}

// Here a value means failure and nullopt means there is content, whereas GetValueAndComprobacion
// returns the number on success.
std::optional<wxString> Textfield::GetValueStr(const wxString& mensajeError) const {
  if (GetValue().empty()) return mensajeError;
  return std::nullopt;
}

void Textfield::SetValue(const wxString& value) { wxTextCtrl::SetValue(value); }

void Textfield::ponerNumero(double value) { SetValue(wxString::FromUTF8(textoDeNumero(value))); }

void Textfield::ponerNumero(std::int64_t value) { SetValue(wxString::FromUTF8(textoDeNumero(value))); }

// Measures with the current font, so set the format first. Only the minimum width changes: needing
// 140, a minimum of 100 becomes 140 and one of 180 stays.
void Textfield::crecerPara(const wxString& texto) {
  const int necesario = GetSizeFromTextSize(GetTextExtent(texto).x).x;
  const wxSize minimo = GetMinSize();
  if (necesario > minimo.x) SetMinSize(wxSize(necesario, minimo.y));
}

void Textfield::SetFormatoTextoNormal() { formato(10, wxFONTWEIGHT_NORMAL); }
void Textfield::SetFormatoTextoTitulo() { formato(12, wxFONTWEIGHT_BOLD); }

void Textfield::formato(int puntos, wxFontWeight peso) {
  SetFont(fuenteWidgets(puntos, peso));
  SetForegroundColour(rgbGris());
}

}  // namespace ui
