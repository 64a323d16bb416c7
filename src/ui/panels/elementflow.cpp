// Step 1 and its body.
#include "ui/panels/elementflow.hpp"

#include <wx/sizer.h>

#include <algorithm>

#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/textos.hpp"
#include "ui/panels/aperturas.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/paso2_opaco.hpp"
#include "ui/panels/roofflow.hpp"
#include "ui/panels/wizard2_suelo.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {
namespace {

// Lets the user tick kinds of element and walks through them one step window at a time.
// OnButtonSiguiente copies the boxes into `marcas`, and funcionGestionWizardElementosMejorar opens
// the next marked kind or, with none left, runs the final sequence. cargarWizard puts a new
// measure in the shared state before it opens a kind's step. When that step ends,
// cargarSiguienteElementoWizard strikes the kind off and the walk goes on.
wxString traducido(const char* t) { return wxString::FromUTF8(addon::traducir(t)); }

// A new, empty window measure of the maker offering the catalogue's glass-and-frame prices, in no
// set until its step 3 saves it.
addon::MedidaFabricante& nuevaMedidaHueco(const addon::EstadoComplemento& e) {
  addon::declareMedidasFabricante();
  addon::MedidaFabricante& m = *orm::make<addon::MedidaMejoraHuecoFabricante>();
  std::vector<addon::PrecioSolucionHueco*> precios;
  for (const auto& p : e.listadoPreciosSolucionesHuecos) precios.push_back(p.get());
  m.set(addon::MedidaFabricante::listadoPreciosSolucionesHuecos, precios);
  return m;
}

}  // namespace

PanelElementflow::PanelElementflow(wxWindow* parent) : wxPanel(parent), parent(parent) {
  auto* titulo = new Labelfield(this, wxID_ANY, traducido("Seleccione los elementos del edificio a mejorar"));
  titulo->SetFormatoTextoTitulo();
  radioButtonSolucionElementos =
      new Radiofield(this, {.label = traducido("Mejorar elementos del edificio"), .style = wxRB_GROUP});
  checkBoxMuros = new Tickfield(this, {.label = traducido("Muros")});
  checkBoxCubiertas = new Tickfield(this, {.label = traducido("Cubiertas")});
  checkBoxSuelos = new Tickfield(this, {.label = traducido("Suelos")});
  checkBoxHuecos = new Tickfield(this, {.label = traducido("Huecos")});
  // Without wxRB_GROUP this button joins the group opened by `radioButtonSolucionElementos`, so
  // choosing one clears the other.
  radioButtonSolucionPremium = new Radiofield(this, {.label = traducido("Solución premium")});
  radioButtonSolucionElementos->SetValue(true);

  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(titulo, 0, wxTOP | wxLEFT, 25);
  columna->Add(radioButtonSolucionElementos, 0, wxTOP | wxLEFT, 20);
  // The kinds stand under their option.
  auto* tipos = new wxBoxSizer(wxVERTICAL);
  for (Tickfield* c : {checkBoxMuros, checkBoxCubiertas, checkBoxSuelos, checkBoxHuecos}) tipos->Add(c, 0, wxTOP, 12);
  columna->Add(tipos, 0, wxLEFT, 45);
  columna->Add(radioButtonSolucionPremium, 0, wxTOP | wxLEFT, 20);
  SetSizer(columna);
  SetBackgroundColour(*wxWHITE);
}

// The switch has no default, so a compiler can warn when a new kind is not handled; a value
// outside the enumeration reaches the throw.
Tickfield* PanelElementflow::casilla(ElementoPaso1 elemento) const {
  switch (elemento) {
    case ElementoPaso1::Muros:
      return checkBoxMuros;
    case ElementoPaso1::Cubiertas:
      return checkBoxCubiertas;
    case ElementoPaso1::Suelos:
      return checkBoxSuelos;
    case ElementoPaso1::Huecos:
      return checkBoxHuecos;
  }
  throw core::InternalError("PanelElementflow: tipo de elemento desconocido");
}

// The temporary Hueco lives until the delegated constructor has finished, long enough for the
// panel factory to write to it and for `panel` to read it.
Elementflow::Elementflow(wxWindow* ventana, Eslabon& padre, const wxString& title)
    : Elementflow(ventana, padre, title, Hueco{}) {}

// Stepshell is built before this class's members, so the factory cannot store the panel in `panel`
// directly. It leaves the typed pointer in `hueco`, and the member initialiser picks it up once
// the base is done.
Elementflow::Elementflow(wxWindow* ventana, Eslabon& padre, const wxString& title, Hueco&& hueco)
    : Stepshell(
          ventana,
          [&hueco](wxWindow* marco, const std::optional<FabricaPanel>&) {
            return hueco.panel = new PanelElementflow(marco);
          },
          std::nullopt, title.empty() ? wxString::FromUTF8(conFabricante("Definición de las soluciones {0}")) : title,
          wxSize(869, 700)),
      panel(hueco.panel),
      padre_(padre) {
  // Done in the body because the climb starts from this window, whose parentEslabon needs `padre_`
  // already set.
  parent0 = &ventanaPrincipal(*this, 5);
}

void Elementflow::OnButtonSiguiente(wxCommandEvent&) {
  protegido(this, [this] {
    if (panel->radioButtonSolucionPremium->GetValue()) {
      // The premium option opens no step: after the notice it goes straight to the final sequence,
      // whatever boxes are ticked.
      avisar(kSolucionPremiumSinMedidas, kAviso);
      cargarVentanaResultadosConjuntoMM();
      return;
    }
    // `marcas[i]` belongs to `kElementosPaso1[i]`; cargarSiguienteElementoWizard relies on the
    // same positions. Each press reads the boxes afresh, so a walk that stopped halfway starts
    // again from what is ticked now.
    for (std::size_t i = 0; i < kElementosPaso1.size(); ++i) marcas[i] = panel->casilla(kElementosPaso1[i])->GetValue();
    if (!siguienteElemento(marcas)) {
      avisar(kDebeSeleccionarElemento, kAviso);
      return;
    }
    funcionGestionWizardElementosMejorar();
  });
}

void Elementflow::funcionGestionWizardElementosMejorar() {
  if (const auto elemento = siguienteElemento(marcas))
    cargarWizard(*elemento);
  else
    cargarVentanaResultadosConjuntoMM();
}

// The floor check comes before any change: when a solution is missing, `checkActual` and the
// selected measure stay as they were, the floor's mark stays set, and step 1 remains open.
void Elementflow::cargarWizard(ElementoPaso1 elemento) {
  addon::EstadoComplemento& e = addon::estado();
  if (elemento == ElementoPaso1::Suelos) {
    // The floor step shows both floor solutions: without them it is not built.
    if (const auto tipo = Wizard2_Suelo::faltaSolucion()) {
      avisar(avisoSinSolucion(orm::choiceText(*tipo)), kAviso, true);
      return;
    }
  }
  // Recorded before the step opens, because cargarSiguienteElementoWizard uses it to know which
  // kind has just ended.
  checkActual = elemento;
  switch (elemento) {
    case ElementoPaso1::Muros:
      e.medidaSeleccionada = &nuevaMedidaAislamiento();
      abrirModal(new Facadeflow(this, *this));
      break;
    case ElementoPaso1::Cubiertas:
      e.medidaSeleccionada = &nuevaMedidaAislamiento();
      abrirModal(new Roofflow(this, *this));
      break;
    case ElementoPaso1::Suelos:
      e.medidaSeleccionada = &nuevaMedidaAislamiento();
      abrirModal(new Wizard2_Suelo(this, *this));
      break;
    case ElementoPaso1::Huecos:
      // The measure must be in the state before the call: on a non-residential building
      // abrirHuecosDesdePaso1 throws when none is selected.
      e.medidaSeleccionada = &nuevaMedidaHueco(e);
      abrirHuecosDesdePaso1(*this, *this);
      break;
  }
}

// With Muros and Huecos ticked and Muros just finished, the Muros mark and box are cleared and
// Huecos opens; when that ends no mark is left and the final sequence runs.
void Elementflow::cargarSiguienteElementoWizard() {
  if (checkActual) {
    const auto i = static_cast<std::size_t>(std::find(kElementosPaso1.begin(), kElementosPaso1.end(), *checkActual) -
                                            kElementosPaso1.begin());
    marcas[i] = false;
    // The box is cleared along with the mark, or the next press of the button would read it again
    // and repeat a finished kind.
    panel->casilla(*checkActual)->SetValue(false);
  }
  funcionGestionWizardElementosMejorar();
}

void Elementflow::cargarVentanaResultadosConjuntoMM() { ejecutarEnVentanas(*this, secuenciaFinPaso1()); }

// Answering no vetoes the close and changes nothing. Answering yes leaves it to the closing
// sequence to act on the windows; the event is not passed on.
void Elementflow::OnCloseWindow(wxCloseEvent& event) {
  if (!preguntar(kPreguntaSalirAsistente, kAviso)) {
    event.Veto();
    return;
  }
  protegido(this, [this] { ejecutarEnVentanas(*this, secuenciaCerrarPaso1()); });
}

}  // namespace ui
