// The residential openings' step 2.
#include "ui/panels/wizard2_huecos.hpp"

#include <wx/sizer.h>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
#include "ui/logica/huecos.hpp"
#include "ui/panels/glazingflow.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {
namespace {

// The catalogue's name of a solution type, or the type's own text when the catalogue has none.
wxString nombreTipo(std::string_view tipo) {
  for (const auto& [id, t] : addon::estado().listadoTipoSoluciones)
    if (t.tipo == tipo && !t.nombre.empty()) return wxString::FromUTF8(t.nombre);
  return wxString::FromUTF8(tipo.data(), tipo.size());
}

}  // namespace

PanelWizard2_Huecos::PanelWizard2_Huecos(Wizard2_Huecos* parent) : wxPanel(parent), parent(parent) {
  radioVidrio = new Radiofield(this, {.label = nombreTipo(kTipoVidrio),
                                      .style = wxRB_GROUP,
                                      .tipo = wxString::FromUTF8(kTipoVidrio.data(), kTipoVidrio.size())});
  radioVidrioYMarco =
      new Radiofield(this, {.label = nombreTipo(kTipoVidrioYMarco),
                            .tipo = wxString::FromUTF8(kTipoVidrioYMarco.data(), kTipoVidrioYMarco.size())});
  const addon::MedidaFabricante* m = addon::estado().medidaSeleccionada;
  const std::string tipo = m ? core::toText(m->value(addon::MedidaFabricante::tipoSolucion)) : std::string();
  (tipo == kTipoVidrio ? radioVidrio : radioVidrioYMarco)->SetValue(true);
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(radioVidrio, 0, wxALL, 20);
  columna->Add(radioVidrioYMarco, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
  SetSizer(columna);
  SetBackgroundColour(*wxWHITE);
}

std::string PanelWizard2_Huecos::tipoElegido() const {
  return (radioVidrio->GetValue() ? radioVidrio : radioVidrioYMarco)->tipo.utf8_string();
}

Wizard2_Huecos::Wizard2_Huecos(wxWindow* ventana, Eslabon* padre, bool creandoMedida, const wxString& title)
    : Wizard2_Huecos(ventana, padre, creandoMedida, title, Hueco{}) {}

Wizard2_Huecos::Wizard2_Huecos(wxWindow* ventana, Eslabon* padre, bool creandoMedida, const wxString& title,
                               Hueco&& hueco)
    : Stepshell(
          ventana,
          [this, &hueco](wxWindow*, const std::optional<FabricaPanel>&) {
            return hueco.cuerpo = new PanelWizard2_Huecos(this);
          },
          std::nullopt, title.empty() ? wxString::FromUTF8(tituloHuecos()) : title),
      padre(padre),
      creandoMedida(creandoMedida),
      cuerpo(hueco.cuerpo) {}

void Wizard2_Huecos::OnButtonSiguiente(wxCommandEvent&) {
  protegido(this, [this] {
    addon::EstadoComplemento& e = addon::estado();
    if (e.medidaSeleccionada == nullptr)
      throw core::InternalError("Wizard2_Huecos::OnButtonSiguiente: no hay medida seleccionada");
    e.medidaSeleccionada->OnCambioSolucion(e.solucionesHuecos, cuerpo->tipoElegido());
    auto* paso3 = new Glazingflow(this, this, creandoMedida);
    paso3->panelEspecifico()->cargarDatos();
    abrirModal(paso3);
  });
}

}  // namespace ui
