// The opaque elements' step 3: the frame and its body, filled by the opaque panel (panel_opaco.hpp)
// unless its opener gives another specific panel.
#pragma once

#include <wx/panel.h>

#include <vector>

#include "addon/medidas_fabricante.hpp"
#include "ui/logica/cadena.hpp"
#include "ui/logica/pasos_opacos.hpp"
#include "ui/panels/parte_especifica.hpp"
#include "ui/widgets/stepshell.hpp"

namespace ui {

// What the opaque step's Continue reads of its specific panel.
class PanelParteEspecificaOpaca : public PanelParteEspecifica {
 public:
  // Writes the products chosen into the measure.
  virtual void completarMedida(addon::MedidaFabricante& medida) = 0;
  // The elements the measure is to act on.
  virtual std::vector<orm::Model*> elementosElegidos() const = 0;
};

// The body: the specific panel filling it.
class PanelWizard3Opacos : public wxPanel {
 public:
  PanelWizard3Opacos(wxWindow* parent, const FabricaPanel& panelParteEspecifica);

  wxWindow* const parent;
  PanelParteEspecificaOpaca* panelEspecifico = nullptr;
};

// 880 × 700, built hidden over the step-2 frame of its kind (or step 0 for a floor's edit). Continue
// saves the measure being defined into the set with the panel's products and elements and its cost,
// then, when adding, has the step that walks the kinds or solutions go on, and when editing opens a
// fresh step 0. Back and the close box close it back to its parent.
class Wizard3_Opacos : public Stepshell, public Eslabon {
 public:
  Wizard3_Opacos(wxWindow* ventana, Eslabon& padre, PasoOpaco paso, bool creandoMedida = true,
                 const wxString& title = wxString());

  const bool creandoMedida;
  const PasoOpaco paso;
  PanelWizard3Opacos* cuerpo = nullptr;

  PanelParteEspecificaOpaca& panelEspecifico() const { return *cuerpo->panelEspecifico; }

  void OnButtonSiguiente(wxCommandEvent& event) override;

  Eslabon* parentEslabon() const override { return &padre_; }
  std::string_view claseEslabon() const override { return "Wizard3_Opacos"; }

 private:
  struct Hueco {
    PanelWizard3Opacos* cuerpo = nullptr;
  };
  Wizard3_Opacos(wxWindow* ventana, Eslabon& padre, PasoOpaco paso, bool creandoMedida, const wxString& title,
                 Hueco&& hueco);
  Eslabon& padre_;
};

}  // namespace ui
