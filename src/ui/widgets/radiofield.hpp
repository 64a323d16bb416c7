// The add-on's radio button: carries its creator's tag and starts in the add-on's normal look.
#pragma once

#include <wx/radiobut.h>

namespace ui {

// wxRadioButton's parameters, by name, and the creator's tag.
struct OpcionesRadiofield {
  wxWindowID id = wxID_ANY;
  wxString label;
  wxPoint pos = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  long style = 0;
  const wxValidator* validator = &wxDefaultValidator;
  wxString name = wxASCII_STR(wxRadioButtonNameStr);
  // The option's solution type, read back by the wizard; empty when not given.
  wxString tipo;
};

class Radiofield : public wxRadioButton {
 public:
  explicit Radiofield(wxWindow* parent, const OpcionesRadiofield& opciones = {});

  const wxString tipo;

  // 12 points (the look it is built with).
  void SetFormatoNormal();
  // 10 points.
  void SetFormatoPequeno();

 private:
  void formato(int puntos);
};

}  // namespace ui
