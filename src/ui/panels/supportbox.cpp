// The phone technical-support dialog.
#include "ui/panels/supportbox.hpp"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "ui/logica/enlaces.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/labelfield.hpp"

namespace ui {

namespace {

// The maker's contact addresses; none when the dialog's opener runs it without the add-on's state.
std::vector<std::string> contactosDelFabricante() {
  try {
    const addon::EstadoComplemento& e = addon::estado();
    return {e.url_Contacto1, e.url_Contacto2, e.url_Contacto3, e.url_Contacto4};
  } catch (const core::InternalError&) {
    return {};
  }
}

}  // namespace

Supportbox::Supportbox()
    : wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(addon::traducir(kTituloAsistencia)),
               wxDefaultPosition, wxDefaultSize, wxCLOSE_BOX | wxCAPTION | wxSTAY_ON_TOP | wxDEFAULT_DIALOG_STYLE) {
  SetBackgroundColour(*wxWHITE);
  SetSize(wxSize(1030, 200));
  Centre();
  _init_ctrls();
  Show();
  wxTheApp->Yield(true);
}

void Supportbox::_init_ctrls() {
  // The banner comes with the downloaded product pictures: shown when the download brought it. A
  // folder that cannot be searched (no permission, a loop of links) shows none, as a missing file.
  const auto banner = addon::fixeddata::datos().DirectorioImagenesDoc / "bannerOriginal.png";
  std::error_code error;
  auto* fila = new wxBoxSizer(wxVERTICAL);
  if (std::filesystem::exists(banner, error)) {
    fila->Add(new wxStaticBitmap(this, wxID_ANY, cargarImagen(banner)), 1, wxALIGN_CENTRE | wxALL, 0);
  } else {
    // Without it the dialog was a blank box: it says what it is and the maker's phone numbers.
    const std::vector<std::string> textos = textosAsistencia(contactosDelFabricante());
    for (std::size_t i = 0; i < textos.size(); ++i) {
      auto* texto = new Labelfield(this, wxID_ANY, wxString::FromUTF8(textos[i]));
      if (i == 0)
        texto->SetFormatoTextoTitulo();
      else
        texto->SetFormatoTextoGrande();
      fila->Add(texto, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, i == 0 ? 30 : 12);
    }
  }
  SetSizer(fila);
  Layout();
}

}  // namespace ui
