// The contact tab.
#include "ui/panels/pestana_contacto.hpp"

#include <wx/hyperlink.h>
#include <wx/sizer.h>

#include <string>

#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/textos.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {

PestanaContacto::PestanaContacto(Tabbook* parent) : wxPanel(parent), parent(parent) {
  auto* columna = new wxBoxSizer(wxVERTICAL);
  titulo = new Labelfield(this, wxID_ANY, wxString::FromUTF8(conFabricante("Contacto con {0}")));
  titulo->SetFormatoTextoTitulo();
  // Made in the desktop's font, the label took that text's size, which the title's larger bold font
  // does not change: sized again by its text in that font, it shows whole in every language.
  wxSize tamano = titulo->GetTextExtent(titulo->GetLabel());
  tamano.IncTo(titulo->GetBestSize());
  titulo->SetInitialSize(tamano);
  columna->Add(titulo, 0, wxALL, 15);
  const addon::EstadoComplemento& e = addon::estado();
  for (const std::string& direccion : {e.url_Contacto1, e.url_Contacto2, e.url_Contacto3, e.url_Contacto4}) {
    if (direccion.empty()) continue;
    auto* enlace = new wxHyperlinkCtrl(this, wxID_ANY, wxString::FromUTF8(direccion), wxString::FromUTF8(direccion));
    // The launcher opens it, or says why not; the toolkit's own opening is not asked for.
    enlace->Bind(wxEVT_HYPERLINK, [direccion](wxHyperlinkEvent&) { abrirEnlace(direccion); });
    columna->Add(enlace, 0, wxLEFT | wxBOTTOM, 15);
  }
  SetSizer(columna);
  SetBackgroundColour(*wxWHITE);
}

}  // namespace ui
