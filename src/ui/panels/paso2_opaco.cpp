// The opaque step-2 frames' shared hand-over and cancel.
#include "ui/panels/paso2_opaco.hpp"

#include <string>

#include "addon/estado.hpp"
#include "core/errors.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {

// Takes an opaque element from step 2 on to step 3, or out of the wizard, working on the state's
// `medidaSeleccionada`. Continue turns the chosen option into a solution type and gives it to
// abrirPaso3, which fills the measure and opens step 3 on it. The close box, once confirmed,
// restores an edited measure and runs the cancel sequence on the windows.
addon::MedidaFabricante& nuevaMedidaAislamiento() {
  addon::declareMedidasFabricante();
  return *orm::make<addon::MedidaMejoraAislamientoFabricante>();
}

Paso2Opaco::Paso2Opaco(wxWindow* ventana, Eslabon& padre, bool creandoMedida, const FabricaCuerpo& cuerpo,
                       const wxString& title, const wxSize& size)
    : Stepshell(ventana, cuerpo, std::nullopt, title, size), creandoMedida(creandoMedida), padre_(padre) {}

void Paso2Opaco::OnCloseWindow(wxCloseEvent& event) {
  if (!preguntar(kPreguntaSalirMedida, kAviso)) {
    event.Veto();
    return;
  }
  protegido(this, [this] {
    // The set is put right before the sequence runs, because the sequence opens a fresh step 0
    // that lists it.
    restaurarMedidaEditada(addon::estado());
    ejecutarEnVentanas(*this, secuenciaCancelarPaso2(creandoMedida));
  });
}

void Paso2Opaco::abrirPaso3(PasoOpaco paso, addon::TipoSolucion tipo, bool nueva) {
  addon::EstadoComplemento& e = addon::estado();
  if (nueva) e.medidaSeleccionada = &nuevaMedidaAislamiento();
  if (e.medidaSeleccionada == nullptr) throw core::InternalError(std::string(claseEslabon()) + ": no hay medida");
  aplicarSolucion(*e.medidaSeleccionada, e.soluciones, tipo);
  // A solution the catalogue has no insulation for makes no measure: step 3 would open empty.
  if (std::optional<core::Mensaje> porque = porQueNoHayMedida(*e.medidaSeleccionada))
    throw core::UserDataError(std::move(*porque));
  auto* paso3 = new Wizard3_Opacos(this, *this, paso, creandoMedida);
  // The panel reads `medidaSeleccionada`, so it is loaded after the solution is applied and before
  // the frame is shown.
  paso3->panelEspecifico().cargarDatos();
  abrirModal(paso3);
}

void Paso2Opaco::continuarConOpciones(PasoOpaco paso, const Radiofield& opcion1, const Radiofield& opcion2) {
  protegido(this, [&] {
    // Reads `tipo`, the catalogue's own text, and not the label on screen: "CubiertaExterior"
    // gives TipoSolucion::CubiertaExterior whatever the label says.
    const std::string texto = (opcion1.GetValue() ? opcion1 : opcion2).tipo.utf8_string();
    const std::optional<addon::TipoSolucion> tipo = orm::choiceOf<addon::TipoSolucion>(texto);
    // What the catalogue would say of a type it cannot have.
    if (!tipo) throw core::UserDataError("El catálogo no tiene ninguna solución del tipo «" + texto + "»");
    abrirPaso3(paso, *tipo);
  });
}

}  // namespace ui
