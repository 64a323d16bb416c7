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

using addon::TipoSolucion;

// The text under which the type is kept as a choice. Both radios carry it as their `tipo`, so
// tipoElegido returns this text and not the label shown.
wxString texto(TipoSolucion tipo) { return wxString::FromUTF8(std::string(orm::choiceText(tipo))); }

// The catalogue's name of a solution type, or the type's own text when the catalogue has none.
wxString nombreTipo(TipoSolucion tipo) {
  // The first entry in the listing's order with this type and a non-empty name wins. An entry with
  // an empty name is passed over, so a later one of the same type can still give the label.
  for (const auto& [id, t] : addon::estado().listadoTipoSoluciones)
    if (t.tipo == tipo && !t.nombre.empty()) return wxString::FromUTF8(t.nombre);
  return texto(tipo);
}

}  // namespace

PanelWizard2_Huecos::PanelWizard2_Huecos(Wizard2_Huecos* parent) : wxPanel(parent), parent(parent) {
  // wxRB_GROUP goes on the first radio only: the second, created right after it, joins its group,
  // and choosing one clears the other.
  radioVidrio = new Radiofield(
      this, {.label = nombreTipo(TipoSolucion::Vidrio), .style = wxRB_GROUP, .tipo = texto(TipoSolucion::Vidrio)});
  radioVidrioYMarco = new Radiofield(
      this, {.label = nombreTipo(TipoSolucion::VidrioYMarco), .tipo = texto(TipoSolucion::VidrioYMarco)});
  // With no measure selected, `tipo` is empty and compares unequal to Vidrio, so glass and frame
  // is chosen.
  const addon::MedidaFabricante* m = addon::estado().medidaSeleccionada;
  const std::optional<TipoSolucion> tipo = m ? m->choice(addon::MedidaFabricante::tipoSolucion) : std::nullopt;
  (tipo == TipoSolucion::Vidrio ? radioVidrio : radioVidrioYMarco)->SetValue(true);
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(radioVidrio, 0, wxALL, 20);
  columna->Add(radioVidrioYMarco, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
  SetSizer(columna);
  SetBackgroundColour(*wxWHITE);
}

std::string PanelWizard2_Huecos::tipoElegido() const {
  return (radioVidrio->GetValue() ? radioVidrio : radioVidrioYMarco)->tipo.utf8_string();
}

TipoSolucion PanelWizard2_Huecos::solucionElegida() const {
  return radioVidrio->GetValue() ? TipoSolucion::Vidrio : TipoSolucion::VidrioYMarco;
}

Wizard2_Huecos::Wizard2_Huecos(wxWindow* ventana, Eslabon* padre, bool creandoMedida, const wxString& title)
    : Wizard2_Huecos(ventana, padre, creandoMedida, title, Hueco{}) {}

// The base frame is built before `cuerpo` exists, so the factory leaves the panel in `hueco` and
// the member initialiser copies it afterwards. The factory holds a reference to `hueco`, which
// lives only as long as this construction.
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
    // The solution changes before step 3 is built and loaded, so its panel reads the measure as
    // just chosen.
    e.medidaSeleccionada->OnCambioSolucion(e.solucionesHuecos, cuerpo->solucionElegida());
    auto* paso3 = new Glazingflow(this, this, creandoMedida);
    paso3->panelEspecifico()->cargarDatos();
    abrirModal(paso3);
  });
}

}  // namespace ui
