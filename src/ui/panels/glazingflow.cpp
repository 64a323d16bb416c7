// The openings' step 3 frame and its body.
#include "ui/panels/glazingflow.hpp"

#include <wx/sizer.h>

#include <string>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/panels/salida_ventanas.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {
namespace {

using addon::MedidaFabricante;

// Throws when nothing is selected, so callers use the reference without a null test. `operacion`
// ends up in the exception text only, and each caller passes its own method's name.
MedidaFabricante& medidaEnCurso(const char* operacion) {
  MedidaFabricante* m = addon::estado().medidaSeleccionada;
  if (m == nullptr)
    throw core::InternalError(std::string("Glazingflow::") + operacion + ": no hay medida seleccionada");
  return *m;
}

model::ConjuntoMedidaMejora& conjuntoEnCurso(const char* operacion) {
  model::ConjuntoMedidaMejora* c = addon::estado().conjunto;
  if (c == nullptr)
    throw core::InternalError(std::string("Glazingflow::") + operacion + ": no hay conjunto en edición");
  return *c;
}

}  // namespace

PanelWizard3::PanelWizard3(Glazingflow* parent, bool creandoMedida)
    : wxScrolledWindow(parent), parent(parent), creandoMedida(creandoMedida) {
  // A scroll rate of zero would switch scrolling off. With 10 pixels a step in both directions,
  // the body can be scrolled when the panel outgrows it.
  SetScrollRate(10, 10);
  panelEspecifico = new PanelWizard3ParteEspecifica(this, creandoMedida);
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(panelEspecifico, 1, wxEXPAND, 0);
  SetSizer(columna);
  SetBackgroundColour(*wxWHITE);
}

// The temporary `Hueco` lives until the delegated constructor has finished, long enough for the
// body's pointer to be stored in it and read back.
Glazingflow::Glazingflow(wxWindow* ventana, Eslabon* padre, bool creandoMedida, const wxString& title)
    : Glazingflow(ventana, padre, creandoMedida, title, Hueco{}) {}

// The Stepshell base is built before this class's members, and the factory runs within that
// construction. A pointer written straight into `cuerpo` would then be overwritten by its own
// initialiser, so the factory leaves it in `hueco` and the initialiser list picks it up last.
Glazingflow::Glazingflow(wxWindow* ventana, Eslabon* padre, bool creandoMedida, const wxString& title, Hueco&& hueco)
    : Stepshell(
          ventana,
          [this, &hueco, creandoMedida](wxWindow*, const std::optional<FabricaPanel>&) {
            return hueco.cuerpo = new PanelWizard3(this, creandoMedida);
          },
          std::nullopt, title.empty() ? wxString::FromUTF8(tituloHuecos()) : title, wxSize(1000, 720)),
      padre(padre),
      creandoMedida(creandoMedida),
      cuerpo(hueco.cuerpo) {}

void Glazingflow::OnButtonSiguiente(wxCommandEvent&) {
  protegido(this, [this] {
    MedidaFabricante& m = medidaEnCurso("OnButtonSiguiente");
    // The way out is found before the measure is saved: a chain that cannot be left saves nothing.
    const SalidaResuelta salida(*this, salidaContinuarHuecos(creandoMedida, m.choice(MedidaFabricante::tipoSolucion)));
    // The choices come from the panel, which adds the airtightness read from its drop-downs to
    // what its model holds. Any result but `Guardada` returns before the exit runs, so the step
    // stays open with its choices.
    const ContinuarHuecos r =
        continuarHuecos(m, conjuntoEnCurso("OnButtonSiguiente"), panelEspecifico()->eleccionesHuecos());
    if (r.fin != FinContinuarHuecos::Guardada) {
      avisar(r.aviso, kAviso, true);
      return;
    }
    // The openings the measure leaves, and why, before the step is left.
    if (!r.aviso.empty()) avisar(r.aviso, kAviso, true);
    ejecutarEnVentanas(salida);
  });
}

// The answer is false on a clash, after the message naming `r.afectado` has been shown. There is
// no `protegido` here: a missing measure or set throws through to the caller.
bool Glazingflow::OnComprobarMedidaMejora() {
  const MedidaFabricante::Repeticion r =
      medidaEnCurso("OnComprobarMedidaMejora").comprobarMMRepetida(conjuntoEnCurso("OnComprobarMedidaMejora"));
  if (!r.ok) avisar(addon::traducir(core::Mensaje(kMedidaRepetida, {r.afectado})), kAviso, true);
  return r.ok;
}

void Glazingflow::OnCloseWindow(wxCloseEvent& event) {
  if (!preguntar(kPreguntaSalirMedida, kAviso)) {
    // wxWidgets does not allow Veto on an event that cannot be vetoed, as when a close is forced,
    // so the event is asked first.
    if (event.CanVeto()) event.Veto();
    return;
  }
  protegido(this, [this] {
    addon::EstadoComplemento& e = addon::estado();
    // The chain is found before the set is touched: a chain that cannot be left undoes nothing.
    const SalidaResuelta salida(*this, salidaCancelarHuecos(creandoMedida, edificioResidencial(e)));
    // The set is restored before any window changes, so the step 0 that the exit opens is built on
    // the restored set.
    deshacerEdicionHuecos(e);
    ejecutarEnVentanas(salida);
  });
}

}  // namespace ui
