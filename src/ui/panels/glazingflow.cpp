// The openings' step 3 frame, its body and its least glazing panel.
#include "ui/panels/glazingflow.hpp"

#include <wx/sizer.h>

#include <algorithm>
#include <string>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/panels/salida_ventanas.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {
namespace {

using addon::kOrientacionesGuardadas;
using addon::MedidaFabricante;

constexpr std::size_t kTodas = kOrientacionesGuardadas.size() - 1;

FilaHuecos filaDe(const MedidaFabricante& m, std::size_t k) {
  const MedidaFabricante::SeleccionOrientacion& s = MedidaFabricante::seleccionesOrientacion[k];
  const core::Value& estanqueidad = m.value(*s.estanqueidad);
  auto* vidrio = m.value(*s.vidrio).recordAs<addon::ProductoVidrio>();
  return {.vidrio = vidrio,
          .marco = m.value(*s.marco).recordAs<addon::ProductoMarco>(),
          .estanqueidad = estanqueidad.isText() ? estanqueidad.text() : std::string(),
          .marcada = vidrio != nullptr};
}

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

PanelWizard3ParteEspecifica::PanelWizard3ParteEspecifica(wxWindow* parent) : wxPanel(parent), parent(parent) {
  SetBackgroundColour(*wxWHITE);
}

void PanelWizard3ParteEspecifica::cargarDatos() {
  const MedidaFabricante& m = medidaEnCurso("cargarDatos");
  elecciones = {};
  elecciones.filaTodas = filaDe(m, kTodas);
  elecciones.todas = elecciones.filaTodas.vidrio != nullptr;
  std::vector<std::string> orientaciones;
  if (const model::ConjuntoMedidaMejora* c = addon::estado().conjunto)
    orientaciones = addon::getListadoOrientacionesHuecosEdificio(*c);
  for (std::size_t k = 0; k < kTodas; ++k) {
    const std::string o(kOrientacionesGuardadas[k]);
    FilaHuecos fila = filaDe(m, k);
    const bool delEdificio = std::find(orientaciones.begin(), orientaciones.end(), o) != orientaciones.end();
    if (delEdificio || fila.marcada) elecciones.filas[o] = fila;
  }
  // A measure without any choice yet starts on the choice for all orientations.
  if (!elecciones.todas)
    elecciones.todas =
        std::none_of(elecciones.filas.begin(), elecciones.filas.end(), [](const auto& f) { return f.second.marcada; });
}

PanelWizard3::PanelWizard3(Glazingflow* parent, bool creandoMedida)
    : wxPanel(parent), parent(parent), creandoMedida(creandoMedida) {
  panelEspecifico = new PanelWizard3ParteEspecifica(this);
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(panelEspecifico, 1, wxEXPAND, 0);
  SetSizer(columna);
  SetBackgroundColour(*wxWHITE);
}

Glazingflow::Glazingflow(wxWindow* ventana, Eslabon* padre, bool creandoMedida, const wxString& title)
    : Glazingflow(ventana, padre, creandoMedida, title, Hueco{}) {}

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
    const SalidaResuelta salida(
        *this, salidaContinuarHuecos(creandoMedida, core::toText(m.value(MedidaFabricante::tipoSolucion))));
    const ContinuarHuecos r =
        continuarHuecos(m, conjuntoEnCurso("OnButtonSiguiente"), panelEspecifico()->eleccionesHuecos());
    if (r.fin != FinContinuarHuecos::Guardada) {
      avisar(r.aviso, kAviso, true);
      return;
    }
    ejecutarEnVentanas(salida);
  });
}

bool Glazingflow::OnComprobarMedidaMejora() {
  const MedidaFabricante::Repeticion r =
      medidaEnCurso("OnComprobarMedidaMejora").comprobarMMRepetida(conjuntoEnCurso("OnComprobarMedidaMejora"));
  if (!r.ok) avisar(traducidoCon(kMedidaRepetida, r.afectado), kAviso, true);
  return r.ok;
}

void Glazingflow::OnCloseWindow(wxCloseEvent& event) {
  if (!preguntar(kPreguntaSalirMedida, kAviso)) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  protegido(this, [this] {
    addon::EstadoComplemento& e = addon::estado();
    // The chain is found before the set is touched: a chain that cannot be left undoes nothing.
    const SalidaResuelta salida(*this, salidaCancelarHuecos(creandoMedida, edificioResidencial(e)));
    deshacerEdicionHuecos(e);
    ejecutarEnVentanas(salida);
  });
}

}  // namespace ui
