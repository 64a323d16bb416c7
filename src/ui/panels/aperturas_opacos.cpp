// The openers of step 1 and of the opaque elements' edits.
#include "ui/panels/aperturas.hpp"
#include "ui/panels/elementflow.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/roofflow.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {

void abrirPaso1(wxWindow& ventana, Eslabon& padre) { abrirModal(new Elementflow(&ventana, padre)); }

namespace {

// An edit's step 3 over `ventana`, loaded, shown and modal: the last frame of every edit.
void abrirPaso3Edicion(wxWindow& ventana, Eslabon& padre, PasoOpaco paso) {
  auto* paso3 = new Wizard3_Opacos(&ventana, padre, paso, false);
  paso3->panelEspecifico().cargarDatos();
  abrirModal(paso3);
}

}  // namespace

void abrirEdicionFachada(wxWindow& ventana, Eslabon& padre) {
  auto* paso2 = new Facadeflow(&ventana, padre, false);
  paso2->panel->cargarDatos();
  paso2->Show();
  abrirPaso3Edicion(*paso2, *paso2, PasoOpaco::Fachada);
}

void abrirEdicionCubierta(wxWindow& ventana, Eslabon& padre) {
  auto* paso2 = new Roofflow(&ventana, padre, false);
  paso2->panel->cargarDatos();
  paso2->Show();
  abrirPaso3Edicion(*paso2, *paso2, PasoOpaco::Cubierta);
}

void abrirEdicionSuelo(wxWindow& ventana, Eslabon& padre) { abrirPaso3Edicion(ventana, padre, PasoOpaco::Suelo); }

}  // namespace ui
