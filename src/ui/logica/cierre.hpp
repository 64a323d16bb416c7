// The main window's close: its question and the ordered steps of a confirmed close.
#pragma once

#include <string_view>
#include <vector>

#include "addon/traduccion.hpp"
#include "tarvo/ventana_host.hpp"

namespace ui {

// The close question and the caption of every question and notice of the add-on's windows.
inline constexpr std::string_view kPreguntaSalir = addon::traducible(
    "¿Desea salir del complemento?\nA continuación se cargarán los conjuntos de medidas definidos en el panel de "
    "Medidas de Mejora.");
inline constexpr std::string_view kAviso = addon::traducible("Aviso");

// The host's set-list panel is known by the name of its class, as the host names it: a window of
// another class, one derived from it included, is not handed control back.
inline constexpr std::string_view kPanelWizardListadoConjuntos = "PanelWizardListadoConjuntos";
bool esPanelListadoConjuntos(const tarvo::VentanaHost* ventana);

// The main window as its close drives it.
class MarcoCierre {
 public:
  virtual ~MarcoCierre() = default;
  virtual void hacerModal(bool modal) = 0;
  // Hands every set of the add-on back to the host.
  virtual void exportar() = 0;
  virtual void destruir() = 0;
};

enum class PasoCierre {
  SoltarModalidad,
  Exportar,
  ActualizarPanelHost,  // the set-list panel's actualizarDatosDesdeNorvane
  MostrarVentanaHost,   // Show, MakeModal(true) and Raise of the panel's own parent, in that order
  ModalVentanaHost,
  ElevarVentanaHost,
  Destruir,
};

// The steps of a confirmed close with `parent` as the near host window (null for none).
std::vector<PasoCierre> pasosCierre(const tarvo::VentanaHost* parent);

// Runs a confirmed close. A failing step ends it before the steps after it: the window takes its
// modality back and the failure goes on, so the window stays open and modal and a later close
// exports again from the start. Throws core::InternalError when the panel has no parent window.
void cerrarConfirmado(MarcoCierre& marco, tarvo::VentanaHost* parent);

}  // namespace ui
