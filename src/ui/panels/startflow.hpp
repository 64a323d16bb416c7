// Step 0 of the wizard on the set being edited, and the new-set wizard: frames on the main tab that
// hand control back to it.
#pragma once

#include "ui/logica/cadena.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/panels/newsetpage.hpp"
#include "ui/panels/setlistpage.hpp"
#include "ui/widgets/stepshell.hpp"

namespace ui {

class PestanaPpal;

// Step 0 on the set being edited (the state's `conjunto`): 800 × 650, built hidden. Continue stores
// the set (or, asked, removes an empty one); Back and the close box ask whether to keep the changes.
// Every exit of its own releases its modality, destroys it and has the main window rebuild its tabs.
class Startflow : public Stepshell, public Eslabon, public VentanaPaso0 {
 public:
  explicit Startflow(PestanaPpal* parent, const wxString& title = wxString());

  PestanaPpal* const pestana;
  // The main window, four steps up.
  VentanaPrincipal* parent0 = nullptr;
  Setlistpage* panelCuerpo = nullptr;

  void OnButtonSiguiente(wxCommandEvent& event) override;
  void OnButtonAnterior(wxCommandEvent& event) override;
  // Always vetoed: the answer decides.
  void OnCloseWindow(wxCloseEvent& event) override;
  void funcionCerrarPantalla() override;

  bool preguntar(std::string_view texto) override;
  void salir() override;

  Eslabon* parentEslabon() const override;
  std::string_view claseEslabon() const override { return "Startflow"; }

 private:
  // Where the body factory leaves the panel while the base frame is built, before this frame's own
  // members exist.
  struct Hueco {
    Setlistpage* pagina = nullptr;
  };
  Startflow(PestanaPpal* parent, const wxString& title, Hueco&& hueco);
};

// The new-set wizard: the name of the new set. Continue checks it as the rename dialog does, makes
// the set in the working project and opens step 0 on it; built hidden, its close hands modality back
// to the main window.
class Startflow_NuevoConjunto : public Stepshell, public Eslabon {
 public:
  explicit Startflow_NuevoConjunto(PestanaPpal* parent);

  PestanaPpal* const pestana;
  newsetpage::Setlistpage* panelCuerpo = nullptr;

  void OnButtonSiguiente(wxCommandEvent& event) override;

  Eslabon* parentEslabon() const override;
  std::string_view claseEslabon() const override { return "Startflow_NuevoConjunto"; }

 private:
  struct Hueco {
    newsetpage::Setlistpage* pagina = nullptr;
  };
  Startflow_NuevoConjunto(PestanaPpal* parent, Hueco&& hueco);
};

}  // namespace ui
