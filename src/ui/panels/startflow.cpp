// The least step-0 frame and new-set wizard.
#include "ui/panels/startflow.hpp"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "core/value.hpp"
#include "model/proyecto/medidas.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/renamebox.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {
namespace {

wxWindow* cuerpoVacio(wxWindow* parent, const std::optional<FabricaPanel>&) { return new wxPanel(parent); }

wxString titulo(const wxString& dado, const char* porDefecto) {
  return dado.empty() ? wxString::FromUTF8(addon::traducir(porDefecto)) : dado;
}

}  // namespace

PaginaStartflow::PaginaStartflow(wxWindow* ventana, Startflow* parent) : wxPanel(ventana), parent(parent) {
  const model::ConjuntoMedidaMejora* conjunto = addon::estado().conjunto;
  const std::string nombre = conjunto ? core::toText(conjunto->value(model::ConjuntoMedidaMejora::nombre)) : "";
  nombreConjunto = new Labelfield(this, wxID_ANY, wxString::FromUTF8(nombre));
  nombreConjunto->SetFormatoTextoTitulo();
  buttonCambiarNombre = new wxButton(this, wxID_ANY, wxString::FromUTF8(addon::traducir("Cambiar nombre")));
  buttonCambiarNombre->Bind(wxEVT_BUTTON, &PaginaStartflow::OnCambiarNombre, this);
  buttonCambiarNombre->Enable(conjunto != nullptr);
  auto* fila = new wxBoxSizer(wxHORIZONTAL);
  fila->Add(nombreConjunto, 1, wxALIGN_CENTRE_VERTICAL | wxALL, 15);
  fila->Add(buttonCambiarNombre, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 15);
  SetSizer(fila);
  SetBackgroundColour(*wxWHITE);
}

Eslabon* PaginaStartflow::parentEslabon() const { return parent; }

void PaginaStartflow::OnCambiarNombre(wxCommandEvent&) {
  protegido(this, [this] {
    addon::EstadoComplemento& e = addon::estado();
    if (e.conjunto == nullptr) return;
    abrirModal(new DialogCambioNombreProducto(this, e.listadoConjuntosMM, *e.conjunto));
  });
}

Startflow::Startflow(PestanaPpal* parent, const wxString& title) : Startflow(parent, title, Hueco{}) {}

Startflow::Startflow(PestanaPpal* parent, const wxString& title, Hueco&& hueco)
    : Stepshell(
          parent,
          [this, &hueco](wxWindow* ventana, const std::optional<FabricaPanel>&) {
            return hueco.pagina = new PaginaStartflow(ventana, this);
          },
          std::nullopt, titulo(title, "Conjuntos de medidas definidos"), wxSize(800, 650)),
      pestana(parent),
      pagina(hueco.pagina) {
  parent0 = &ventanaPrincipal(*this, 4);
}

Eslabon* Startflow::parentEslabon() const { return pestana; }

void Startflow::funcionCerrarPantalla() {
  // The main window rebuilds the tabs, this frame's parent among them: it is read before.
  VentanaPrincipal* principal = parent0;
  MakeModal(this, false);
  Destroy();
  protegido(nullptr, [principal] { principal->IniciaPestanas(); });
}

Startflow_NuevoConjunto::Startflow_NuevoConjunto(PestanaPpal* parent)
    : Stepshell(parent, cuerpoVacio, std::nullopt, wxString::FromUTF8(addon::traducir("Nuevo conjunto de medidas"))),
      pestana(parent) {}

Eslabon* Startflow_NuevoConjunto::parentEslabon() const { return pestana; }

}  // namespace ui
