// The facade step 2 and its body.
#include "ui/panels/facadeflow.hpp"

#include <wx/sizer.h>

#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "catalog/seleccion.hpp"
#include "core/errors.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/textos.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {
namespace {

// Offers the facade solutions and opens step 3 for each one chosen, in turn. OnButtonSiguiente
// reads the panel into `eleccion` and checks it; funcionGestionWizardElementosMejorar then takes
// the next solution from it or, when none is left, runs the sequence that ends the step. A
// finished step 3 comes back through cargarSiguienteElementoWizard, which strikes its solution off
// first. When a measure is edited, cargarDatos instead fills the panel from the state's selected
// measure.
wxString traducido(const char* t) { return wxString::FromUTF8(addon::traducir(t)); }
wxString texto(addon::TipoSolucion t) { return wxString::FromUTF8(std::string(orm::choiceText(t))); }

}  // namespace

PanelFacadeflow::PanelFacadeflow(wxWindow* parent, bool editando)
    : wxPanel(parent), parent(parent), editando(editando) {
  auto* titulo = new Labelfield(this, wxID_ANY, traducido("Seleccione las soluciones de fachada"));
  titulo->SetFormatoTextoTitulo();
  checkBoxTrasdosadoInterior = new Tickfield(this, {.label = traducido("Trasdosado interior")});
  // wxRB_GROUP starts a group that the self-supporting button below joins, so only one kind of
  // lining can be chosen. `tipo` gives each button the text of its solution.
  radioButtonTrasdosadoDirecto = new Radiofield(this, {.label = traducido("Directo sobre el muro"),
                                                       .style = wxRB_GROUP,
                                                       .tipo = texto(addon::TipoSolucion::TrasdosadoInteriorDirecto)});
  radioButtonTrasdosadoAutoportante = new Radiofield(
      this, {.label = traducido("Autoportante"), .tipo = texto(addon::TipoSolucion::TrasdosadoInteriorAutoportante)});
  checkBoxRellenoCamara = new Tickfield(this, {.label = traducido("Relleno de cámara")});
  checkBoxFachadaVentilada = new Tickfield(this, {.label = traducido("Fachada ventilada")});
  checkBoxSate = new Tickfield(this, {.label = traducido("Aislamiento por el exterior (SATE)")});

  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(titulo, 0, wxTOP | wxLEFT, 25);
  columna->Add(checkBoxTrasdosadoInterior, 0, wxTOP | wxLEFT, 20);
  // The lining kinds stand under their lining.
  auto* tipos = new wxBoxSizer(wxVERTICAL);
  for (Radiofield* r : {radioButtonTrasdosadoDirecto, radioButtonTrasdosadoAutoportante}) tipos->Add(r, 0, wxTOP, 8);
  columna->Add(tipos, 0, wxLEFT, 45);
  for (Tickfield* c : {checkBoxRellenoCamara, checkBoxFachadaVentilada, checkBoxSate})
    columna->Add(c, 0, wxTOP | wxLEFT, 20);
  SetSizer(columna);
  SetBackgroundColour(*wxWHITE);
}

// Leaves the panel as it is when no measure is selected, when the measure has no solution type, or
// when that type has no box here. It only ticks and never unticks, so it expects a freshly built
// panel.
void PanelFacadeflow::cargarDatos() {
  const addon::MedidaFabricante* m = addon::estado().medidaSeleccionada;
  if (m == nullptr) return;
  const auto s = m->choice(addon::MedidaFabricante::tipoSolucion);
  // The `ui::` is needed: inside this class a plain `casilla` would find the member, which takes a
  // box and not a solution.
  const auto c = s ? ui::casilla(*s) : std::nullopt;
  if (!c) return;
  casilla(*c)->SetValue(true);
  // A lining needs its radio button as well as its box: for TrasdosadoInteriorDirecto the direct
  // button is set too.
  if (*s == addon::TipoSolucion::TrasdosadoInteriorDirecto) radioButtonTrasdosadoDirecto->SetValue(true);
  if (*s == addon::TipoSolucion::TrasdosadoInteriorAutoportante) radioButtonTrasdosadoAutoportante->SetValue(true);
}

// Takes the controls as they stand, so a lining button can read true while the lining box is
// unticked. Judging the combination is left to avisoFachada.
EleccionFachada PanelFacadeflow::leer() const {
  return {.trasdosadoInterior = checkBoxTrasdosadoInterior->GetValue(),
          .trasdosadoDirecto = radioButtonTrasdosadoDirecto->GetValue(),
          .trasdosadoAutoportante = radioButtonTrasdosadoAutoportante->GetValue(),
          .rellenoCamara = checkBoxRellenoCamara->GetValue(),
          .fachadaVentilada = checkBoxFachadaVentilada->GetValue(),
          .sate = checkBoxSate->GetValue()};
}

// The throw is reached only by a value outside the enumeration, since each box listed returns its
// control.
Tickfield* PanelFacadeflow::casilla(CasillaFachada c) const {
  switch (c) {
    case CasillaFachada::TrasdosadoInterior:
      return checkBoxTrasdosadoInterior;
    case CasillaFachada::RellenoCamara:
      return checkBoxRellenoCamara;
    case CasillaFachada::FachadaVentilada:
      return checkBoxFachadaVentilada;
    case CasillaFachada::Sate:
      return checkBoxSate;
  }
  throw core::InternalError("PanelFacadeflow: casilla desconocida");
}

Facadeflow::Facadeflow(wxWindow* ventana, Eslabon& padre, bool creandoMedida, const wxString& title)
    : Facadeflow(ventana, padre, creandoMedida, title, Hueco{}) {}

// The base builds the panel through the factory before `panel` exists, so the pointer travels in
// `hueco`, as in Elementflow. The panel's `editando` is the opposite of `creandoMedida`: an edit
// passes false here and the panel gets true.
Facadeflow::Facadeflow(wxWindow* ventana, Eslabon& padre, bool creandoMedida, const wxString& title, Hueco&& hueco)
    : Paso2Opaco(
          ventana, padre, creandoMedida,
          [&hueco, creandoMedida](wxWindow* marco, const std::optional<FabricaPanel>&) {
            return hueco.panel = new PanelFacadeflow(marco, !creandoMedida);
          },
          title.empty() ? wxString::FromUTF8(conFabricante("Definición de la solución {0} en fachada")) : title,
          wxSize(880, 700)),
      panel(hueco.panel) {}

void Facadeflow::OnButtonSiguiente(wxCommandEvent&) {
  protegido(this, [this] {
    // Overwrites what was left of an earlier walk: the ticked boxes decide again on each press. If
    // avisoFachada objects, its notice is shown and no step opens.
    eleccion = panel->leer();
    if (const auto aviso = avisoFachada(eleccion)) {
      avisar(*aviso, kAviso);
      return;
    }
    funcionGestionWizardElementosMejorar();
  });
}

// With a lining and SATE chosen and the lining's step 3 finished, tachar removes the lining from
// `eleccion`, its box is unticked, and the search for the next solution finds SATE. With no
// `checkActual` there is nothing to strike off and the walk simply goes on.
void Facadeflow::cargarSiguienteElementoWizard() {
  if (checkActual) {
    tachar(eleccion, *checkActual);
    if (const auto c = casilla(*checkActual)) panel->casilla(*c)->SetValue(false);
  }
  funcionGestionWizardElementosMejorar();
}

void Facadeflow::funcionGestionWizardElementosMejorar() {
  if (const auto s = siguienteSolucion(eleccion)) {
    cargarSolucion(*s);
    return;
  }
  // Reached when nothing is left to do. The sequence depends on `creandoMedida` because an edit
  // has no step 1 between this window and step 0.
  ejecutarEnVentanas(*this, secuenciaFinFachada(creandoMedida));
}

// The search only tells whether the catalogue has such a solution; step 3 receives the type, not
// the copies found. When there is none, the notice is shown and the solution stays in `eleccion`,
// with this step still open.
void Facadeflow::cargarSolucion(addon::TipoSolucion solucion) {
  checkActual = solucion;
  const catalog::SolucionesCopiadas encontradas = catalog::getSolucionSegunTipo(addon::estado().soluciones, solucion);
  if (encontradas.empty()) {
    avisar(avisoSinSolucion(orm::choiceText(solucion)), kAviso, true);
    return;
  }
  cargarWizard3(solucion);
}

void Facadeflow::cargarWizard3(addon::TipoSolucion tipoSolucionSeleccionada) {
  abrirPaso3(PasoOpaco::Fachada, tipoSolucionSeleccionada, creandoMedida);
}

}  // namespace ui
