// The main tab.
#include "ui/panels/maintab.hpp"

#include <wx/sizer.h>

#include <algorithm>

#include "addon/fixeddata.hpp"
#include "ui/logica/textos.hpp"
#include "ui/panels/panel_list_ctrl.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {

PestanaPpal::PestanaPpal(Tabbook* parent) : wxPanel(parent), parent(parent) {
  parent0 = &ventanaPrincipal(*this, 3);
  _init_ctrls();
}

void PestanaPpal::_init_ctrls() {
  const auto& imagenes = addon::fixeddata::datos().DirectorioImagenes;
  imagenButtonDefinirMM.LoadFile(wxString::FromUTF8(enSuIdioma(imagenes / "botonDefinirSolucion.png").string()),
                                 wxBITMAP_TYPE_PNG);
  imagenButtonDefinirMMOver.LoadFile(
      wxString::FromUTF8(enSuIdioma(imagenes / "botonDefinirSolucion_Over.png").string()), wxBITMAP_TYPE_PNG);

  auto* texto = new Labelfield(
      this, -1,
      wxString::FromUTF8(conFabricante(
          "Pinchando en \"Definir solución\" puede configurar conjuntos de medidas de mejora con las soluciones {0} y "
          "obtener toda la información de las mismas. Además puede editar los conjuntos de medidas ya definidos para "
          "incluir soluciones {0}.")),
      wxDefaultPosition, wxSize(150, 40));
  texto->SetFormatoTextoNormal();
  // Three lines where the maker's face is missing: the fallback face is wider and the toolkit wraps
  // the paragraph to the row's width.
  texto->SetMinSize(wxSize(150, std::max(40, 3 * texto->GetCharHeight() + 6)));

  buttonDefinirMM = new Imagebutton(this, {.id = -1,
                                           .bitmap = imagenButtonDefinirMM,
                                           .size = imagenButtonDefinirMM.GetSize(),
                                           .bitmapOver = imagenButtonDefinirMMOver});
  buttonDefinirMM->Bind(wxEVT_BUTTON, &PestanaPpal::OnButtonDefinirMM, this);

  auto* principal = new wxBoxSizer(wxVERTICAL);
  auto* arriba = new wxBoxSizer(wxHORIZONTAL);
  arriba->Add(texto, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  arriba->Add(buttonDefinirMM, 0, wxRIGHT, 10);
  principal->Add(arriba, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  principal->Add(-1, 10, 0, 0, 0);

  panelList_ctrl = new PanelList_ctrl(this);
  auto* lista = new wxBoxSizer(wxHORIZONTAL);
  lista->Add(panelList_ctrl, 1, wxEXPAND | wxTOP, 3);
  lista->Add(-1, 10, 0, 0, 0);
  principal->Add(lista, 1, wxLEFT | wxRIGHT | wxEXPAND, 10);
  SetSizer(principal);
}

void PestanaPpal::OnButtonDefinirMM(wxCommandEvent&) {
  protegido(this, [this] { abrirModal(new Startflow_NuevoConjunto(this)); });
}

void PestanaPpal::OnCargarStartflow() { abrirModal(new Startflow(this)); }

}  // namespace ui
