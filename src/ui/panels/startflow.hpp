// The step-0 frame and the new-set wizard in their least form: wizard frames on the main tab that
// hand control back to it.
#pragma once

#include <wx/button.h>
#include <wx/panel.h>

#include "ui/logica/cadena.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/stepshell.hpp"

namespace ui {

class PestanaPpal;
class Startflow;

// Step 0's page in its least form: the name of the set being edited and its rename command.
class PaginaStartflow : public wxPanel, public Eslabon {
 public:
  PaginaStartflow(wxWindow* ventana, Startflow* parent);

  Startflow* const parent;
  Labelfield* nombreConjunto = nullptr;
  wxButton* buttonCambiarNombre = nullptr;

  // Opens the rename dialog of the set being edited on this page, shown and modal.
  void OnCambiarNombre(wxCommandEvent& event);

  Eslabon* parentEslabon() const override;
  std::string_view claseEslabon() const override { return "PaginaStartflow"; }
};

// Step 0 on the set being edited (the state's `conjunto`): 800 × 650, built hidden. Its end releases
// its modality, destroys it and has the main window rebuild its tabs.
class Startflow : public Stepshell, public Eslabon {
 public:
  explicit Startflow(PestanaPpal* parent, const wxString& title = wxString());

  PestanaPpal* const pestana;
  // The main window, four steps up.
  VentanaPrincipal* parent0 = nullptr;
  PaginaStartflow* pagina = nullptr;

  void funcionCerrarPantalla() override;

  Eslabon* parentEslabon() const override;
  std::string_view claseEslabon() const override { return "Startflow"; }

 private:
  // Where the body factory leaves the page while the base frame is built, before this frame's own
  // members exist.
  struct Hueco {
    PaginaStartflow* pagina = nullptr;
  };
  Startflow(PestanaPpal* parent, const wxString& title, Hueco&& hueco);
};

// The new-set wizard, built hidden; its close hands modality back to the main window.
class Startflow_NuevoConjunto : public Stepshell, public Eslabon {
 public:
  explicit Startflow_NuevoConjunto(PestanaPpal* parent);

  PestanaPpal* const pestana;

  Eslabon* parentEslabon() const override;
  std::string_view claseEslabon() const override { return "Startflow_NuevoConjunto"; }
};

}  // namespace ui
