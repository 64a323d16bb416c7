// The offline main window and its panel.
#include "ui/panels/offlinewindow.hpp"

#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/textos.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui::offline {
namespace {

// Read before the window goes; a window opened on no host window leaves nothing modal.
void cerrarSinPreguntar(FrameFabricante& ventana) {
  tarvo::VentanaHostWx* host = ventana.parent;
  MakeModal(&ventana, false);
  ventana.Destroy();
  if (host != nullptr) host->MakeModal(true);
}

}  // namespace

Homeview::Homeview(FrameFabricante* parent, ActualizarCatalogo actualizar)
    : wxPanel(parent), parent(parent), actualizar_(std::move(actualizar)) {
  _init_ctrls();
  SetBackgroundColour(*wxWHITE);
}

void Homeview::_init_ctrls() {
  const auto& carpeta = addon::fixeddata::datos().DirectorioImagenes;
  imagenButtonActualizarSoluciones = cargarImagen(carpeta / "botonActualizar.png");
  imagenButtonActualizarSolucionesOver = cargarImagen(carpeta / "botonActualizar_Over.png");
  const wxBitmap cabecera = cargarImagen(carpeta / "cabeceraWizard.png");

  auto* vbox = new wxBoxSizer(wxVERTICAL);
  auto* hbox1 = new wxBoxSizer(wxHORIZONTAL);
  hbox1->Add(new wxStaticBitmap(this, wxID_ANY, cabecera), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  vbox->Add(hbox1, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  vbox->Add(-1, 40);

  auto* hbox2 = new wxBoxSizer(wxHORIZONTAL);
  auto* texto1 = new Labelfield(
      this, -1,
      wxString::FromUTF8(conFabricante(
          "No se ha cargado la base de datos de productos {0}. \nSi desea descargarla pinche en \"Actualizar\".")),
      wxDefaultPosition, wxSize(150, 40));
  texto1->SetFormatoTextoGrande();
  hbox2->Add(texto1, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  buttonActualizarSoluciones = new Imagebutton(this, {.id = -1,
                                                      .bitmap = imagenButtonActualizarSoluciones,
                                                      .size = imagenButtonActualizarSoluciones.GetSize(),
                                                      .bitmapOver = imagenButtonActualizarSolucionesOver});
  buttonActualizarSoluciones->Bind(wxEVT_BUTTON, &Homeview::OnButtonActualizar, this);
  hbox2->Add(buttonActualizarSoluciones, 0, wxRIGHT, 10);
  vbox->Add(hbox2, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);

  auto* hbox3 = new wxBoxSizer(wxHORIZONTAL);
  auto* texto2 = new Labelfield(
      this, -1, wxString::FromUTF8(addon::traducir("(Para ello es necesario tener conexión a internet)")),
      wxDefaultPosition, wxSize(150, 40));
  texto2->SetFormatoTextoPequeno();
  hbox3->Add(texto2, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  vbox->Add(hbox3, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  SetSizer(vbox);
}

void Homeview::OnButtonActualizar(wxCommandEvent&) {
  protegido(this, [this] {
    if (actualizar_()) return;
    cerrarSinPreguntar(*parent);
  });
}

FrameFabricante::FrameFabricante(tarvo::VentanaHostWx* parent, const wxString& title, ActualizarCatalogo actualizar)
    : Basewindow(parent == nullptr ? nullptr : parent->ventanaWx(), wxID_ANY, title, wxDefaultPosition,
                 wxSize(725, 325)),
      parent(parent) {
  homeview = new Homeview(this, std::move(actualizar));
  Centre();
  Show();
  Bind(wxEVT_CLOSE_WINDOW, &FrameFabricante::OnCloseWindow, this);
}

void FrameFabricante::OnCloseWindow(wxCloseEvent& event) {
  if (!preguntar(addon::traducible("¿Desea salir del complemento?"), kAviso)) {
    event.Veto();
    return;
  }
  OnCloseWindowSinPreguntar();
}

void FrameFabricante::OnCloseWindowSinPreguntar() { cerrarSinPreguntar(*this); }

FrameFabricante* create(tarvo::VentanaHostWx* parent, const wxString& title, ActualizarCatalogo actualizar) {
  return new FrameFabricante(parent, title, std::move(actualizar));
}

}  // namespace ui::offline
