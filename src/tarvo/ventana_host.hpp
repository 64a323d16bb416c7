// The host's windows as the add-on's windows reach them through their parent chains.
#pragma once

#include <optional>
#include <string_view>

#include "core/value.hpp"
#include "tarvo/host.hpp"

namespace tarvo {

// A window of the host. The add-on asks for a member only where the host may or may not offer it:
// a member the window does not offer is none (null panel, no file name).
class VentanaHost {
 public:
  VentanaHost() = default;
  VentanaHost(const VentanaHost&) = delete;
  VentanaHost& operator=(const VentanaHost&) = delete;
  virtual ~VentanaHost() = default;

  // The name of the window's class in the host ("PanelWizardListadoConjuntos").
  virtual std::string_view nombreClase() const = 0;
  // The window the host created it on; null when none.
  virtual VentanaHost* parent() = 0;

  virtual Panel* panelDatosAdministrativos() { return nullptr; }
  virtual Panel* panelDatosGenerales() { return nullptr; }
  // The project file's path (none or empty while never saved) when the window offers it.
  virtual std::optional<core::Value> filename() { return std::nullopt; }
  // The set-list panel's refresh after the add-on handed its sets back. Throws core::InternalError
  // naming the class on a window that has none.
  virtual void actualizarDatosDesdeNorvane();

  virtual void Show() = 0;
  virtual void MakeModal(bool modal) = 0;
  virtual void Raise() = 0;
};

// The host's main frame over its main window: its two data panels and its project file's name.
// Without a toolkit window, showing, modality and raising do nothing.
class VentanaPrincipalHost : public VentanaHost {
 public:
  explicit VentanaPrincipalHost(MainWindow& ventana) : ventana_(&ventana) {}

  std::string_view nombreClase() const override { return "MainWindow"; }
  VentanaHost* parent() override { return nullptr; }
  Panel* panelDatosAdministrativos() override { return &ventana_->panel(PanelId::DatosAdministrativos); }
  Panel* panelDatosGenerales() override { return &ventana_->panel(PanelId::DatosGenerales); }
  std::optional<core::Value> filename() override { return ventana_->get(MemberId::Filename); }
  void Show() override {}
  void MakeModal(bool) override {}
  void Raise() override {}

  MainWindow& ventana() noexcept { return *ventana_; }

 private:
  MainWindow* ventana_;
};

}  // namespace tarvo
