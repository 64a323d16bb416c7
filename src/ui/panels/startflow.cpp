// Step 0's frame and the new-set wizard.
#include "ui/panels/startflow.hpp"

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "addon/utilidades.hpp"
#include "core/value.hpp"
#include "model/proyecto/proyecto.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/renombrar.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {
namespace {

wxString titulo(const wxString& dado, const char* porDefecto) {
  return dado.empty() ? wxString::FromUTF8(addon::traducir(porDefecto)) : dado;
}

}  // namespace

Startflow::Startflow(PestanaPpal* parent, const wxString& title) : Startflow(parent, title, Hueco{}) {}

Startflow::Startflow(PestanaPpal* parent, const wxString& title, Hueco&& hueco)
    : Stepshell(
          parent,
          [this, &hueco](wxWindow* ventana, const std::optional<FabricaPanel>&) {
            return hueco.pagina = new Setlistpage(ventana, this);
          },
          std::nullopt, titulo(title, addon::traducible("Conjuntos de medidas definidos")), wxSize(800, 650)),
      pestana(parent),
      panelCuerpo(hueco.pagina) {
  parent0 = &ventanaPrincipal(*this, 4);
  panelCuerpo->iniciar();
  Layout();
  // Columns the desktop's font widened widen the frame with them.
  crecerHastaContenido(panelCuerpo);
}

Eslabon* Startflow::parentEslabon() const { return pestana; }

void Startflow::OnButtonSiguiente(wxCommandEvent&) {
  protegido(this, [this] { continuarPaso0(addon::estado(), *this); });
}

void Startflow::OnButtonAnterior(wxCommandEvent&) {
  protegido(this, [this] { cerrarPaso0(addon::estado(), *this); });
}

void Startflow::OnCloseWindow(wxCloseEvent& event) {
  event.Veto();
  protegido(this, [this] { cerrarPaso0(addon::estado(), *this); });
}

bool Startflow::preguntar(std::string_view texto) { return ui::preguntar(texto, kAviso); }

void Startflow::salir() {
  // The main window rebuilds the tabs, this frame's parent among them, once this handler has returned:
  // the frame stays readable until then, for whatever the handler does after its exit.
  VentanaPrincipal* principal = parent0;
  for (AccionSalida a : kSalidaPaso0) switch (a) {
      case AccionSalida::SoltarModal:
        MakeModal(this, false);
        break;
      case AccionSalida::Destruir:
        Destroy();
        break;
      case AccionSalida::IniciaPestanas:
        principal->IniciaPestanas();
        break;
    }
}

void Startflow::funcionCerrarPantalla() { salir(); }

Startflow_NuevoConjunto::Startflow_NuevoConjunto(PestanaPpal* parent) : Startflow_NuevoConjunto(parent, Hueco{}) {}

Startflow_NuevoConjunto::Startflow_NuevoConjunto(PestanaPpal* parent, Hueco&& hueco)
    : Stepshell(
          parent,
          [this, &hueco](wxWindow* ventana, const std::optional<FabricaPanel>&) {
            return hueco.pagina = new newsetpage::Setlistpage(ventana, this);
          },
          std::nullopt, wxString::FromUTF8(addon::traducir("Nuevo conjunto de medidas"))),
      pestana(parent),
      panelCuerpo(hueco.pagina) {
  panelCuerpo->iniciar();
  Layout();
}

Eslabon* Startflow_NuevoConjunto::parentEslabon() const { return pestana; }

void Startflow_NuevoConjunto::OnButtonSiguiente(wxCommandEvent&) {
  protegido(this, [this] {
    addon::EstadoComplemento& e = addon::estado();
    const std::string nombre = panelCuerpo->nombreCuadro->GetValue().utf8_string();
    const std::vector<const model::ConjuntoMedidaMejora*> listado(e.listadoConjuntosMM.begin(),
                                                                  e.listadoConjuntosMM.end());
    switch (decidirNombreNuevo(nombre, listado, addon::nombresConjuntosConservados(e))) {
      case DecisionNombre::Vacio:
        return avisar(kNombreVacio, kAviso);
      case DecisionNombre::Duplicado:
        return avisar(kNombreDuplicado, kAviso);
      case DecisionNombre::SinCambio:
      case DecisionNombre::Renombrar:
        break;
    }
    // Its host group is made when it is first rated; its project is the sets' own from the start,
    // since the steps read the elements a measure may act on from it before any rating.
    addon::ConjuntoComplemento& nuevo = addon::nuevoConjunto(nombre, core::Value());
    if (model::Proyecto* p = proyectoDeConjuntos(e)) nuevo.set(addon::ConjuntoComplemento::proyecto, p);
    e.conjunto = &nuevo;
    PestanaPrincipal& pestana = pestanaPrincipal(*this, 1);
    ventanaPrincipal(*this, 4).OnCrearConjuntoCopia();
    MakeModal(this, false);
    Destroy();
    pestana.OnCargarStartflow();
  });
}

}  // namespace ui
