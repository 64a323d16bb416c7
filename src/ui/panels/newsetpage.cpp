// The new-set wizard's body.
#include "ui/panels/newsetpage.hpp"

#include "addon/traduccion.hpp"

namespace ui::newsetpage {

Setlistpage::Setlistpage(wxWindow* ventana, Eslabon* parent) : wxPanel(ventana), parent(parent) {}

void Setlistpage::iniciar() {
  parent0 = &subir(*this, 5);
  Centre();
  _init_ctrls();
}

void Setlistpage::_init_ctrls() {
  vbox = new wxBoxSizer(wxVERTICAL);
  vbox->Add(-1, 50);
  auto* fila = new wxBoxSizer(wxHORIZONTAL);
  nombreText = new Labelfield(this, -1, "");
  nombreText->SetLabel(wxString::FromUTF8(addon::traducir("Nombre del conjunto de\nmedidas de mejora")));
  nombreText->SetFormatoTextoGrande();
  fila->Add(nombreText, 0, wxEXPAND | wxRIGHT, 10);
  nombreCuadro = new Textfield(this, {.id = 0, .size = wxSize(50, 21)});
  nombreCuadro->SetFormatoTextoTitulo();
  fila->Add(nombreCuadro, 1, wxEXPAND | wxRIGHT, 10);
  vbox->Add(fila, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  SetSizer(vbox);
}

}  // namespace ui::newsetpage
