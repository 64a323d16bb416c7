// The catalogue commands' dialogs on the toolkit.
#include "ui/catalogo/avisos_wx.hpp"

#include <wx/app.h>

#include "ui/widgets/mensajes.hpp"

namespace ui {

ProgresoWx::ProgresoWx(const std::string& titulo, const std::string& mensaje)
    : dialogo_(new wxProgressDialog(wxString::FromUTF8(titulo), wxString::FromUTF8(mensaje))) {}

ProgresoWx::~ProgresoWx() { Destroy(); }

void ProgresoWx::Update(int valor) {
  if (dialogo_) dialogo_->Update(valor);
}

void ProgresoWx::Espera() {
  if (dialogo_) dialogo_->Pulse();
}

void ProgresoWx::Destroy() {
  if (!dialogo_) return;
  // Before the program's event loop runs (or where there is none, as in a test) the dialog is
  // deleted at once: a progress dialog shown so makes an event loop of its own and ends it
  // as it goes, and left to the idle time it would end that of the dialog shown next.
  if (!wxAppConsole::IsMainLoopRunning()) {
    delete dialogo_;
  } else {
    dialogo_->Destroy();
  }
  dialogo_ = nullptr;
}

std::unique_ptr<catalog::Progreso> AvisosWx::ProgressDialog(const std::string& titulo, const std::string& mensaje) {
  return std::make_unique<ProgresoWx>(titulo, mensaje);
}

// The add-on's one message box, which tests can answer; the catalogue has translated both texts.
void AvisosWx::MessageBox(const std::string& mensaje, const std::string& titulo) { avisarTalCual(mensaje, titulo); }

}  // namespace ui
