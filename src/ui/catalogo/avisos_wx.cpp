// The catalogue commands' dialogs on the toolkit.
#include "ui/catalogo/avisos_wx.hpp"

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
  dialogo_->Destroy();
  dialogo_ = nullptr;
}

std::unique_ptr<catalog::Progreso> AvisosWx::ProgressDialog(const std::string& titulo, const std::string& mensaje) {
  return std::make_unique<ProgresoWx>(titulo, mensaje);
}

// The add-on's one message box, which tests can answer; the catalogue has translated both texts.
void AvisosWx::MessageBox(const std::string& mensaje, const std::string& titulo) { avisarTalCual(mensaje, titulo); }

}  // namespace ui
