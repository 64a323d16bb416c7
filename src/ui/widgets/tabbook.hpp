// The add-on's tab book: bold 12-point tab labels and a reference to the window that holds it.
#pragma once

#include <wx/notebook.h>

#include "ui/logica/cadena.hpp"

namespace ui {

class Tabbook : public wxNotebook, public Eslabon {
 public:
  // `style` is accepted and not applied: the notebook keeps the toolkit's default style, so the
  // tabs are sized by their labels and a long label such as the main tab's stays whole. `cadena` is
  // `parent` as a window of the add-on's chain, where it is one.
  Tabbook(wxWindow* parent, long style, Eslabon* cadena = nullptr);

  // The window that holds the tab book; its pages walk up through it.
  wxWindow* const parent;

  // Lays the book out at once, within the size it has, once its pages have changed: see the
  // definition.
  void colocarPestanas();

  Eslabon* parentEslabon() const override { return cadena_; }
  std::string_view claseEslabon() const override { return "Tabbook"; }

 private:
  Eslabon* cadena_;
};

}  // namespace ui
