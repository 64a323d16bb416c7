// Step 1: which kinds of building element the new measure improves, or the premium solution; the
// ticked kinds' steps are then opened one after another, always back to a fresh step 0.
#pragma once

#include <wx/panel.h>

#include <optional>

#include "ui/logica/cadena.hpp"
#include "ui/logica/pasos_opacos.hpp"
#include "ui/widgets/radiofield.hpp"
#include "ui/widgets/stepshell.hpp"
#include "ui/widgets/tickfield.hpp"

namespace ui {

// The choice between the element kinds (chosen at first) and the premium solution, and the four
// kinds' check boxes.
class PanelElementflow : public wxPanel {
 public:
  explicit PanelElementflow(wxWindow* parent);

  wxWindow* const parent;
  Radiofield* radioButtonSolucionElementos = nullptr;
  Radiofield* radioButtonSolucionPremium = nullptr;
  Tickfield* checkBoxMuros = nullptr;
  Tickfield* checkBoxCubiertas = nullptr;
  Tickfield* checkBoxSuelos = nullptr;
  Tickfield* checkBoxHuecos = nullptr;

  Tickfield* casilla(ElementoPaso1 elemento) const;
};

// 869 × 700, built hidden over step 0 (`padre`); its opener shows it and makes it modal.
class Elementflow : public Stepshell, public Eslabon, public CadenaElementos {
 public:
  explicit Elementflow(wxWindow* ventana, Eslabon& padre, const wxString& title = wxString());

  // The main window, five steps up.
  VentanaPrincipal* parent0 = nullptr;
  PanelElementflow* panel = nullptr;
  // The kind whose step is open; none before the first.
  std::optional<ElementoPaso1> checkActual;
  // The kinds still to do in this walk, in the walk's order.
  MarcasPaso1 marcas{};

  void OnButtonSiguiente(wxCommandEvent& event) override;
  void OnCloseWindow(wxCloseEvent& event) override;
  void cargarSiguienteElementoWizard() override;
  void funcionGestionWizardElementosMejorar();
  void cargarWizard(ElementoPaso1 elemento);
  void cargarVentanaResultadosConjuntoMM();

  Eslabon* parentEslabon() const override { return &padre_; }
  std::string_view claseEslabon() const override { return "Elementflow"; }
  CadenaElementos* comoCadenaElementos() override { return this; }

 private:
  struct Hueco {
    PanelElementflow* panel = nullptr;
  };
  Elementflow(wxWindow* ventana, Eslabon& padre, const wxString& title, Hueco&& hueco);
  Eslabon& padre_;
};

}  // namespace ui
