// The add-on's text entry: reads its content as a number (decimal comma accepted) within strict
// bounds, tells whether it is empty, and shows numbers as the add-on writes them.
#pragma once

#include <wx/textctrl.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <variant>

namespace ui {

// wxTextCtrl's parameters, by name, and the caller's row key.
struct OpcionesTextfield {
  wxWindowID id = wxID_ANY;
  wxString value;
  wxPoint pos = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  long style = 0;
  const wxValidator* validator = &wxDefaultValidator;
  wxString name = wxASCII_STR(wxTextCtrlNameStr);
  // Kept for the screen's handlers; never shown and never given to wxTextCtrl.
  std::optional<wxString> stringId;
};

class Textfield : public wxTextCtrl {
 public:
  explicit Textfield(wxWindow* parent, const OpcionesTextfield& opciones = {});

  // The caller's row key, absent when none was given.
  const std::optional<wxString> stringId;

  // The text read as a number, or the text itself (commas already turned into points) when it is
  // not a finite number.
  static std::variant<double, wxString> convertirEnFloat(const wxString& value);

  // The content as a number lying strictly between the bounds given, or else `mensajeError`.
  std::variant<double, wxString> GetValueAndComprobacion(const wxString& mensajeError = "Error",
                                                         std::optional<double> min = std::nullopt,
                                                         std::optional<double> max = std::nullopt) const;

  // `mensajeError` when the content is exactly empty (blanks are content); otherwise nothing.
  std::optional<wxString> GetValueStr(const wxString& mensajeError = "Error") const;

  // Replaces the whole content: a text as it is, a number as the add-on writes it; no value empties
  // the field.
  void SetValue(const wxString& value) override;
  void SetValue() { SetValue(wxString()); }
  template <std::floating_point T>
  void SetValue(T value) {
    ponerNumero(static_cast<double>(value));
  }
  template <std::integral T>
  requires(!std::same_as<T, bool>) void SetValue(T value) { ponerNumero(static_cast<std::int64_t>(value)); }

  // Grows, never shrinks, so that `texto` shows whole in the field's font: the sizes the windows
  // give are the least, and a desktop font may need more.
  void crecerPara(const wxString& texto);

  // Entries of figures and names: 10 points.
  void SetFormatoTextoNormal();
  // The name of a measure set: 12 points bold.
  void SetFormatoTextoTitulo();

 private:
  void ponerNumero(double value);
  void ponerNumero(std::int64_t value);
  void formato(int puntos, wxFontWeight peso);
};

}  // namespace ui
