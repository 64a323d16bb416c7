// The add-on's push button: a picture that swaps to its hover picture under the pointer.
#pragma once

#include <wx/bmpbuttn.h>

#include <optional>

namespace ui {

// wxBitmapButton's parameters, by name, the hover picture and the caller's keys.
struct OpcionesImagebutton {
  wxWindowID id = wxID_ANY;
  wxBitmap bitmap;
  wxPoint pos = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  // The picture is the whole button: no frame of the toolkit's around it.
  long style = wxBORDER_NONE;
  const wxValidator* validator = &wxDefaultValidator;
  wxString name = wxASCII_STR(wxButtonNameStr);
  // Shown while the pointer is over the button; never given to wxBitmapButton.
  wxBitmap bitmapOver;
  // The caller's keys; never given to wxBitmapButton.
  std::optional<wxString> buttonId;
  std::optional<wxString> stringId;
};

class Imagebutton : public wxBitmapButton {
 public:
  explicit Imagebutton(wxWindow* parent, const OpcionesImagebutton& opciones = {});

  const wxBitmap bitmap;
  const wxBitmap bitmapOver;
  const std::optional<wxString> buttonId;
  const std::optional<wxString> stringId;

  // The pointer entered: show the hover picture.
  void OnEnterFocusButton(wxMouseEvent& event);
  // The pointer left: show the normal picture.
  void OnLeaveFocusButton(wxMouseEvent& event);

 private:
  void mostrar(const wxBitmap& imagen);
};

}  // namespace ui
