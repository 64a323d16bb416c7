// The main panel.
#include "ui/panels/homeview.hpp"

#include <wx/gbsizer.h>
#include <wx/statbmp.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/enlaces.hpp"
#include "ui/logica/informe_pdf.hpp"
#include "ui/logica/textos.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/pestana_contacto.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {
namespace {

// The report's writer; the desktop opens the file it writes.
GeneraInforme*& escritorInforme() {
  static EscritorInformePdf pdf(addon::estado(), [](const std::filesystem::path& ruta) {
    wxLaunchDefaultApplication(wxString::FromUTF8(ruta.string()));
  });
  static GeneraInforme* escritor = &pdf;
  return escritor;
}

std::filesystem::path imagen(const char* nombre) { return addon::fixeddata::datos().DirectorioImagenes / nombre; }

}  // namespace

GeneraInforme* setEscritorInforme(GeneraInforme* escritor) {
  GeneraInforme* anterior = escritorInforme();
  escritorInforme() = escritor;
  return anterior;
}

Homeview::Homeview(FrameFabricante* parent) : wxPanel(parent), parent(parent) {
  _init_ctrls();
  SetBackgroundColour(*wxWHITE);
}

Eslabon* Homeview::parentEslabon() const { return parent; }

void Homeview::_init_ctrls() {
  auto* sizer = new wxGridBagSizer(1, 1);
  imagenLogoNorvane = cargarImagen(imagen("logoNorvane.jpg"));
  imagenButtonInformeMM = cargarImagen(imagen("botonInformeMM.png"));
  imagenButtonInformeMMOver = cargarImagen(imagen("botonInformeMM_Over.png"));
  const wxBitmap cabecera(wxString::FromUTF8(enSuIdioma(imagen("i_frame.png")).string()), wxBITMAP_TYPE_PNG);

  buttonLogoNorvane = new Imagebutton(
      this, {.bitmap = imagenLogoNorvane, .size = imagenLogoNorvane.GetSize(), .bitmapOver = imagenLogoNorvane});
  buttonLogoNorvane->Bind(wxEVT_BUTTON, &Homeview::OnButtonLogoNorvane, this);
  // Read once: the tooltip keeps the address the panel was built with.
  buttonLogoNorvane->SetToolTip(wxString::FromUTF8(addon::estado().url_Web));

  buttonInformeMM = new Imagebutton(this, {.bitmap = imagenButtonInformeMM,
                                           .size = imagenButtonInformeMM.GetSize(),
                                           .bitmapOver = imagenButtonInformeMMOver});
  buttonInformeMM->Bind(wxEVT_BUTTON, &Homeview::OnButtonInformeMM, this);
  auto* imagenCabecera = new wxStaticBitmap(this, wxID_ANY, cabecera);

  sizer->Add(buttonLogoNorvane, wxGBPosition(1, 1), wxGBSpan(1, 2), wxLEFT, 10);
  sizer->Add(buttonInformeMM, wxGBPosition(2, 0), wxGBSpan(1, 2), wxLEFT | wxBOTTOM | wxTOP, 10);
  sizer->Add(imagenCabecera, wxGBPosition(0, 5), wxGBSpan(3, 12), wxEXPAND | wxRIGHT | wxBOTTOM, 10);

  pestanas = new Tabbook(this, wxNB_FIXEDWIDTH, this);
  IniciaPestanas();
  sizer->Add(pestanas, wxGBPosition(3, 0), wxGBSpan(6, 17), wxEXPAND | wxALL, 10);
  sizer->AddGrowableCol(4);
  sizer->AddGrowableRow(3);
  SetSizerAndFit(sizer);
}

void Homeview::IniciaPestanas() {
  {
    // The book draws its tabs on this panel: frozen, nothing of it is drawn until the new pages are
    // in, and the book is then laid out at once, so that no paint, the toolkit's next one or one
    // asked for before it, draws a tab the book has not given a size (GTK warns of a tab of
    // negative dimensions).
    const wxWindowUpdateLocker congelado(this);
    if (pestanas->GetPageCount() > 0) pestanas->DeleteAllPages();
    pestanaPpal = new PestanaPpal(pestanas);
    pestanaContacto = new PestanaContacto(pestanas);
    pestanas->AddPage(pestanaPpal, wxString::FromUTF8(conFabricante("Soluciones {0}")));
    pestanas->AddPage(pestanaContacto, wxString::FromUTF8(addon::traducir("Contacto")));
    pestanas->SetSelection(0);
    Layout();
    pestanas->Layout();
    pestanas->colocarPestanas();
  }
  MakeModal(parent, true);
}

void Homeview::abrirDireccion(std::string addon::EstadoComplemento::*direccion) {
  std::string texto;
  try {
    texto = addon::estado().*direccion;
  } catch (const std::exception&) {
    avisar(kEnlaceFallido, kAviso);
    return;
  }
  abrirEnlace(texto);
}

void Homeview::OnButtonLogoKARSEL(wxCommandEvent&) { abrirDireccion(&addon::EstadoComplemento::url_4); }
void Homeview::OnButtonLogoVitrane(wxCommandEvent&) { abrirDireccion(&addon::EstadoComplemento::url_4); }
void Homeview::OnButtonLogoLunbrek(wxCommandEvent&) { abrirDireccion(&addon::EstadoComplemento::url_1); }
void Homeview::OnButtonLogoGravin(wxCommandEvent&) { abrirDireccion(&addon::EstadoComplemento::url_2); }
void Homeview::OnButtonLogoMoltra(wxCommandEvent&) { abrirDireccion(&addon::EstadoComplemento::url_3); }
void Homeview::OnButtonLogoNorvane(wxCommandEvent&) { abrirDireccion(&addon::EstadoComplemento::url_Web); }

void Homeview::OnButtonInformeMM(wxCommandEvent&) {
  protegido(this, [this] {
    comunicarDesenlace(ui::OnButtonInformeMM(addon::estado(), parent->parent, *escritorInforme()),
                       [](const std::string& texto) { avisar(texto, kAviso, true); });
  });
}

}  // namespace ui
