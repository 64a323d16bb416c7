// The main window's confirmed close.
#include "ui/logica/cierre.hpp"

#include "core/errors.hpp"

namespace ui {

// Plans a confirmed close as a list of steps and runs them strictly in order. The host's steps
// enter the list only when the near host window is the set-list panel, which is what lets ejecutar
// use `parent` in them without a null test.
bool esPanelListadoConjuntos(const tarvo::VentanaHost* ventana) {
  return ventana != nullptr && ventana->nombreClase() == kPanelWizardListadoConjuntos;
}

std::vector<PasoCierre> pasosCierre(const tarvo::VentanaHost* parent) {
  std::vector<PasoCierre> pasos{PasoCierre::SoltarModalidad, PasoCierre::Exportar};
  if (esPanelListadoConjuntos(parent)) {
    pasos.insert(pasos.end(), {PasoCierre::ActualizarPanelHost, PasoCierre::MostrarVentanaHost,
                               PasoCierre::ModalVentanaHost, PasoCierre::ElevarVentanaHost});
  }
  // Destruir comes last, since every earlier step needs the window alive and a failed export must
  // leave it open.
  pasos.push_back(PasoCierre::Destruir);
  return pasos;
}

namespace {

// Looked up anew for each of the three window steps, so a panel without a parent fails at the
// first of them, after the export and the panel's update.
tarvo::VentanaHost& ventanaDelPanel(tarvo::VentanaHost& panel) {
  tarvo::VentanaHost* ventana = panel.parent();
  if (ventana == nullptr) {
    throw core::InternalError(std::string(panel.nombreClase()) + "::parent: el panel no tiene ventana");
  }
  return *ventana;
}

void ejecutar(PasoCierre paso, MarcoCierre& marco, tarvo::VentanaHost* parent) {
  switch (paso) {
    case PasoCierre::SoltarModalidad:
      return marco.hacerModal(false);
    case PasoCierre::Exportar:
      return marco.exportar();
    case PasoCierre::ActualizarPanelHost:
      return parent->actualizarDatosDesdeNorvane();
    case PasoCierre::MostrarVentanaHost:
      return ventanaDelPanel(*parent).Show();
    case PasoCierre::ModalVentanaHost:
      return ventanaDelPanel(*parent).MakeModal(true);
    case PasoCierre::ElevarVentanaHost:
      return ventanaDelPanel(*parent).Raise();
    case PasoCierre::Destruir:
      return marco.destruir();
  }
}

}  // namespace

void cerrarConfirmado(MarcoCierre& marco, tarvo::VentanaHost* parent) {
  bool soltada = false;
  try {
    for (PasoCierre paso : pasosCierre(parent)) {
      ejecutar(paso, marco, parent);
      // Set only once the step has returned: if releasing the modality itself throws, there is
      // nothing to take back.
      if (paso == PasoCierre::SoltarModalidad) soltada = true;
    }
  } catch (...) {
    if (soltada) marco.hacerModal(true);
    throw;
  }
}

}  // namespace ui
