// The openings' wizards as step 0 and step 1 open them.
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
#include "ui/logica/huecos.hpp"
#include "ui/panels/aperturas.hpp"
#include "ui/panels/glazingflow.hpp"
#include "ui/panels/wizard2_huecos.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {
namespace {

// Step 3 on `ventana`, loaded with the measure being defined, shown and modal.
void abrirPaso3(wxWindow& ventana, Eslabon& padre, bool creandoMedida) {
  auto* paso3 = new Glazingflow(&ventana, &padre, creandoMedida);
  paso3->panelEspecifico()->cargarDatos();
  abrirModal(paso3);
}

}  // namespace

void abrirEdicionHuecos(wxWindow& ventana, Eslabon& padre, bool residencial) {
  if (!residencial) {
    abrirPaso3(ventana, padre, false);
    return;
  }
  // Step 2 stays under step 3 without modality.
  auto* paso2 = new Wizard2_Huecos(&ventana, &padre, false);
  paso2->Show();
  abrirPaso3(*paso2, *paso2, false);
}

void abrirHuecosDesdePaso1(wxWindow& ventana, Eslabon& padre) {
  addon::EstadoComplemento& e = addon::estado();
  if (edificioResidencial(e)) {
    abrirModal(new Wizard2_Huecos(&ventana, &padre, true));
    return;
  }
  if (e.medidaSeleccionada == nullptr) throw core::InternalError("abrirHuecosDesdePaso1: no hay medida seleccionada");
  e.medidaSeleccionada->OnCambioSolucion(e.solucionesHuecos, addon::TipoSolucion::VidrioYMarcoTerciario);
  abrirPaso3(ventana, padre, true);
}

}  // namespace ui
