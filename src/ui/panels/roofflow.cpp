// The roof step 2 and its body.
#include "ui/panels/roofflow.hpp"

#include <wx/sizer.h>

#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/textos.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {
namespace {

using addon::TipoSolucion;

// Offers the two roof solutions as radio buttons and passes the chosen one to step 3. Each button
// carries two texts: a label for the user, taken from the catalogue by etiqueta, and the type's
// own text in `tipo`, which is what the code compares and hands on. cargarDatos marks the option
// of the measure being edited, and Continue leaves the rest to Paso2Opaco.
wxString texto(TipoSolucion tipo) { return wxString::FromUTF8(std::string(orm::choiceText(tipo))); }

// The option's label: its solution's name, the type itself when the catalogue has no such solution.
wxString etiqueta(TipoSolucion tipo) {
  const auto& soluciones = addon::estado().soluciones;
  const auto it = soluciones.find(tipo);
  if (it == soluciones.end() || it->second == nullptr) return texto(tipo);
  return wxString::FromUTF8(core::toText(it->second->value(model::MedidaMejora::nombre)));
}

}  // namespace

PanelRoofflow::PanelRoofflow(wxWindow* parent) : wxPanel(parent), parent(parent) {
  auto* titulo = new Labelfield(this, wxID_ANY, wxString::FromUTF8(addon::traducir("Seleccione")));
  titulo->SetFormatoTextoTitulo();
  // wxRB_GROUP starts a group here and the next button, without it, joins the group, so choosing
  // one clears the other.
  radioOpcion1 = new Radiofield(this, {.label = etiqueta(TipoSolucion::CubiertaInterior),
                                       .style = wxRB_GROUP,
                                       .name = "radioOpcion1",
                                       .tipo = texto(TipoSolucion::CubiertaInterior)});
  radioOpcion2 = new Radiofield(this, {.label = etiqueta(TipoSolucion::CubiertaExterior),
                                       .name = "radioOpcion2",
                                       .tipo = texto(TipoSolucion::CubiertaExterior)});
  radioOpcion1->SetValue(true);
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(titulo, 0, wxTOP | wxLEFT, 25);
  columna->Add(radioOpcion1, 0, wxTOP | wxLEFT, 20);
  columna->Add(radioOpcion2, 0, wxTOP | wxLEFT, 20);
  SetSizer(columna);
  SetBackgroundColour(*wxWHITE);
}

void PanelRoofflow::cargarDatos() {
  const addon::MedidaFabricante* m = addon::estado().medidaSeleccionada;
  if (m == nullptr) return;
  const std::optional<TipoSolucion> tipo = m->choice(addon::MedidaFabricante::tipoSolucion);
  if (!tipo) return;
  // A measure of type CubiertaExterior matches the second button only, and the group then clears
  // the first. Any other type matches neither, and the choice stays as it was.
  for (Radiofield* r : {radioOpcion1, radioOpcion2})
    if (orm::choiceOf<TipoSolucion>(r->tipo.utf8_string()) == tipo) r->SetValue(true);
}

Roofflow::Roofflow(wxWindow* ventana, Eslabon& padre, bool creandoMedida, const wxString& title)
    : Roofflow(ventana, padre, creandoMedida, title, Hueco{}) {}

// The base class is built before `panel` exists as a member, so the factory cannot store the new
// body there. It writes it into `hueco`, a temporary of the public constructor that lives until
// this one ends, and `panel` is then initialised from it.
Roofflow::Roofflow(wxWindow* ventana, Eslabon& padre, bool creandoMedida, const wxString& title, Hueco&& hueco)
    : Paso2Opaco(
          ventana, padre, creandoMedida,
          [&hueco](wxWindow* marco, const std::optional<FabricaPanel>&) {
            return hueco.panel = new PanelRoofflow(marco);
          },
          title.empty() ? wxString::FromUTF8(conFabricante("Definición de la solución {0} en cubierta")) : title,
          wxSize(600, 620)),
      panel(hueco.panel) {}

void Roofflow::OnButtonSiguiente(wxCommandEvent&) {
  continuarConOpciones(PasoOpaco::Cubierta, *panel->radioOpcion1, *panel->radioOpcion2);
}

}  // namespace ui
