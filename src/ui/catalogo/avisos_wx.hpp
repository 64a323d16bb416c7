// The catalogue commands' dialogs on the toolkit: a progress dialog without parent (maximum 100,
// default style) and the add-on's message box (ui::avisarTalCual).
#pragma once

#include <wx/progdlg.h>

#include "catalog/avisos.hpp"

namespace ui {

class ProgresoWx : public catalog::Progreso {
 public:
  ProgresoWx(const std::string& titulo, const std::string& mensaje);
  ~ProgresoWx() override;
  ProgresoWx(const ProgresoWx&) = delete;
  ProgresoWx& operator=(const ProgresoWx&) = delete;

  void Update(int valor) override;
  void Destroy() override;
  // The gauge moves back and forth while a server is slow to answer, and the window keeps being drawn.
  void Espera() override;
  // The dialog, until Destroy.
  wxProgressDialog* dialogo() const noexcept { return dialogo_; }

 private:
  wxProgressDialog* dialogo_;
};

class AvisosWx : public catalog::Avisos {
 public:
  std::unique_ptr<catalog::Progreso> ProgressDialog(const std::string& titulo, const std::string& mensaje) override;
  void MessageBox(const std::string& mensaje, const std::string& titulo) override;
};

}  // namespace ui
