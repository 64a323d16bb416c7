// The add-on's tab book.
#include "ui/widgets/tabbook.hpp"

#include "ui/widgets/formato.hpp"

namespace ui {

Tabbook::Tabbook(wxWindow* parent, long /*style*/, Eslabon* cadena)
    : parent(parent), cadena_(cadena) {
  // Built with its font: the toolkit measures the tabs when the book is made, and a font given
  // afterwards left their room the default font's (GTK then warned of a header below zero width).
  SetFont(fuenteWidgets(12, wxFONTWEIGHT_BOLD));
  Create(parent, wxID_ANY);
#ifndef __WXGTK__
  // GTK sizes its tabs by their labels and has no fixed tab size to ask for.
  SetTabSize(wxSize(100, 50));
#endif
}

}  // namespace ui
