// The facade step 2: which of the maker's facade solutions the measure set is to use, each then
// defined in step 3, one after another in a fixed order.
#pragma once

#include <wx/panel.h>

#include <optional>

#include "ui/logica/pasos_opacos.hpp"
#include "ui/panels/paso2_opaco.hpp"
#include "ui/widgets/radiofield.hpp"
#include "ui/widgets/tickfield.hpp"

namespace ui {

// The facade step's body, for adding a measure or for editing one (`editando`: cargarDatos ticks
// the edited measure's solution).
class PanelFacadeflow : public wxPanel {
 public:
  PanelFacadeflow(wxWindow* parent, bool editando);

  wxWindow* const parent;
  const bool editando;
  Tickfield* checkBoxTrasdosadoInterior = nullptr;
  Radiofield* radioButtonTrasdosadoDirecto = nullptr;
  Radiofield* radioButtonTrasdosadoAutoportante = nullptr;
  Tickfield* checkBoxRellenoCamara = nullptr;
  Tickfield* checkBoxFachadaVentilada = nullptr;
  Tickfield* checkBoxSate = nullptr;

  // The solution of the measure being defined ticked (with its lining kind); the rest as they are.
  void cargarDatos();
  // What the six controls hold.
  EleccionFachada leer() const;
  Tickfield* casilla(CasillaFachada c) const;
};

// 880 × 700, built hidden over step 1 (adding) or step 0 (editing, `creandoMedida` false).
class Facadeflow : public Paso2Opaco, public CadenaElementos {
 public:
  explicit Facadeflow(wxWindow* ventana, Eslabon& padre, bool creandoMedida = true, const wxString& title = wxString());

  PanelFacadeflow* panel = nullptr;
  // What the last Continue read, the finished solutions crossed off.
  EleccionFachada eleccion;
  // The solution whose step 3 was opened last.
  std::optional<addon::TipoSolucion> checkActual;

  void OnButtonSiguiente(wxCommandEvent& event) override;
  void cargarSiguienteElementoWizard() override;
  void funcionGestionWizardElementosMejorar();
  // The solution looked up in the catalogue and handed to step 3; a solution the catalogue lacks is
  // said and nothing opens.
  void cargarSolucion(addon::TipoSolucion solucion);
  void cargarWizard3(addon::TipoSolucion tipoSolucionSeleccionada);

  std::string_view claseEslabon() const override { return "Facadeflow"; }
  CadenaElementos* comoCadenaElementos() override { return this; }

 private:
  struct Hueco {
    PanelFacadeflow* panel = nullptr;
  };
  Facadeflow(wxWindow* ventana, Eslabon& padre, bool creandoMedida, const wxString& title, Hueco&& hueco);
};

}  // namespace ui
