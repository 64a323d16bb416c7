// The add-on's tab book.
#include "ui/widgets/tabbook.hpp"

#include "ui/widgets/formato.hpp"

namespace ui {

Tabbook::Tabbook(wxWindow* parent, long /*style*/, Eslabon* cadena)
    : wxNotebook(parent, wxID_ANY), parent(parent), cadena_(cadena) {
#ifndef __WXGTK__
  // GTK sizes its tabs by their labels and has no fixed tab size to ask for.
  SetTabSize(wxSize(100, 50));
#endif
  SetFont(fuenteWidgets(12, wxFONTWEIGHT_BOLD));
}

}  // namespace ui
