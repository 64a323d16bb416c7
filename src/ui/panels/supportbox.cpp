// The phone technical-support dialog.
#include "ui/panels/supportbox.hpp"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <filesystem>
#include <system_error>

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "ui/widgets/formato.hpp"

namespace ui {

Supportbox::Supportbox()
    : wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(addon::traducir("Asistencia técnica telefónica")),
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
  if (!std::filesystem::exists(banner, error)) return;
  auto* fila = new wxBoxSizer(wxVERTICAL);
  fila->Add(new wxStaticBitmap(this, wxID_ANY, cargarImagen(banner)), 1, wxALIGN_CENTRE | wxALL, 0);
  SetSizer(fila);
  Layout();
}

}  // namespace ui
