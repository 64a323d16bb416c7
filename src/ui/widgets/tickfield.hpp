// The add-on's check box: carries its row key and starts in the add-on's normal look.
#pragma once

#include <wx/checkbox.h>

#include <optional>

namespace ui {

// wxCheckBox's parameters, by name, and the caller's row key.
struct OpcionesTickfield {
  wxWindowID id = wxID_ANY;
  wxString label;
  wxPoint pos = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  long style = 0;
  const wxValidator* validator = &wxDefaultValidator;
  wxString name = wxASCII_STR(wxCheckBoxNameStr);
  // Kept for the screen's handlers; never shown and never given to wxCheckBox.
  std::optional<wxString> stringId;
};

class Tickfield : public wxCheckBox {
 public:
  explicit Tickfield(wxWindow* parent, const OpcionesTickfield& opciones = {});

  const std::optional<wxString> stringId;

  // 12 points (the look it is built with).
  void SetFormatoNormal();
  // 10 points.
  void SetFormatoPequeno();

 private:
  void formato(int puntos);
};

}  // namespace ui
