// The add-on's tab book: bold 12-point tab labels and a reference to the window that holds it.
#pragma once

#include <wx/notebook.h>

namespace ui {

class Tabbook : public wxNotebook {
 public:
  // `style` is accepted and not applied: the notebook keeps the toolkit's default style, so the
  // tabs are sized by their labels and a long label such as the main tab's stays whole.
  Tabbook(wxWindow* parent, long style);

  // The window that holds the tab book; its pages walk up through it.
  wxWindow* const parent;
};

}  // namespace ui
