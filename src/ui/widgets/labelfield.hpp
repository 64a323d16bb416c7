// The add-on's static text, with its five fixed looks.
#pragma once

#include <wx/stattext.h>

namespace ui {

class Labelfield : public wxStaticText {
 public:
  // Exactly wxStaticText's parameters; nothing is formatted until a setter is called.
  Labelfield(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0,
             const wxString& name = wxASCII_STR(wxStaticTextNameStr));

  // Running text and captions: 10 points.
  void SetFormatoTextoNormal();
  // Column headings and values: 10 points bold.
  void SetFormatoTextoNormalNegrita();
  // Prompts and notices: 12 points.
  void SetFormatoTextoGrande();
  // Hints: 8 points.
  void SetFormatoTextoPequeno();
  // Headings: 12 points bold.
  void SetFormatoTextoTitulo();

 private:
  void formato(int puntos, wxFontWeight peso);
};

}  // namespace ui
