// The add-on's tab book.
#include "ui/widgets/tabbook.hpp"

#include "ui/widgets/formato.hpp"

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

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

void Tabbook::colocarPestanas() {
#ifdef __WXGTK3__
  // GTK gives a book's new tabs their size when it next lays the window out, on the display's clock
  // before its next paint. A window painted at once in between (Update(), as a picture of the screen
  // or a progress window asks) would draw tabs that have no size yet, and GTK warns of a tab of
  // negative dimensions. The book is laid out now, within the room it already has, as GTK itself
  // does before a paint; a book not shown yet is laid out before its first paint anyway.
  GtkWidget* libro = GetHandle();
  if (libro == nullptr || !gtk_widget_get_mapped(libro)) return;
  GtkRequisition pedido;
  gtk_widget_get_preferred_size(libro, &pedido, nullptr);
  GtkAllocation sitio;
  gtk_widget_get_allocation(libro, &sitio);
  gtk_widget_size_allocate(libro, &sitio);
#endif
}

}  // namespace ui
