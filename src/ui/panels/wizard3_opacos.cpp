// The opaque step 3: its frame, body and Continue.
#include "ui/panels/wizard3_opacos.hpp"

#include <wx/sizer.h>

#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "ui/logica/textos.hpp"
#include "ui/panels/panel_opaco.hpp"
#include "ui/panels/paso2_opaco.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {

// Builds the step's window from the outside in: the frame's constructor hands its base a factory
// for the body, and the body in turn calls a factory for the specific panel that fills it.
// Continue then works through that panel on the measure held in the add-on's shared state. A
// measure must already be selected there when Continue is pressed.
PanelWizard3Opacos::PanelWizard3Opacos(wxWindow* parent, const FabricaPanel& panelParteEspecifica)
    : wxPanel(parent), parent(parent) {
  wxWindow* especifico = panelParteEspecifica(this);
  panelEspecifico = dynamic_cast<PanelParteEspecificaOpaca*>(especifico);
  if (panelEspecifico == nullptr) throw core::InternalError("PanelWizard3Opacos: el panel específico no es opaco");
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(especifico, 1, wxEXPAND, 0);
  SetSizer(columna);
  SetBackgroundColour(*wxWHITE);
}

Wizard3_Opacos::Wizard3_Opacos(wxWindow* ventana, Eslabon& padre, PasoOpaco paso, bool creandoMedida,
                               const wxString& title)
    : Wizard3_Opacos(ventana, padre, paso, creandoMedida, title, Hueco{}) {}

// The base is constructed before the members, so the factory cannot store the body in cuerpo,
// whose own initialisation would come later and overwrite it. It leaves the pointer in hueco, a
// temporary that outlives this constructor, and cuerpo copies it from there.
Wizard3_Opacos::Wizard3_Opacos(wxWindow* ventana, Eslabon& padre, PasoOpaco paso, bool creandoMedida,
                               const wxString& title, Hueco&& hueco)
    : Stepshell(
          ventana,
          [&hueco](wxWindow* marco, const std::optional<FabricaPanel>& especifico) {
            return hueco.cuerpo = new PanelWizard3Opacos(marco, especifico.value_or(FabricaPanel(nuevoPanelOpaco)));
          },
          FabricaPanel(nuevoPanelOpaco),
          title.empty() ? wxString::FromUTF8(conFabricante("Definición de los productos {0}")) : title,
          wxSize(880, 700)),
      creandoMedida(creandoMedida),
      paso(paso),
      cuerpo(hueco.cuerpo),
      padre_(padre) {}

void Wizard3_Opacos::OnButtonSiguiente(wxCommandEvent&) {
  protegido(this, [this] {
    addon::EstadoComplemento& e = addon::estado();
    if (e.medidaSeleccionada == nullptr) throw core::InternalError("Wizard3_Opacos: no hay medida");
    addon::MedidaFabricante& medida = *e.medidaSeleccionada;
    // The order matters: the measure receives its products before it is saved, and the windows
    // move on last. An exception in an earlier step skips the rest, so a failed save does not
    // advance the wizard.
    panelEspecifico().completarMedida(medida);
    guardarMedidaOpaca(e, medida, panelEspecifico().elementosElegidos());
    ejecutarEnVentanas(*this, secuenciaContinuarPaso3(paso, creandoMedida));
  });
}

}  // namespace ui
