// The floor step 2: its body offers the catalogue's two floor solutions with their types' pictures;
// Continue hands the chosen one to step 3.
#pragma once

#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <map>

#include "catalog/seleccion.hpp"
#include "ui/panels/paso2_opaco.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/radiofield.hpp"

namespace ui {

// The floor types' options: the "SueloExterior" solution first, then the "SueloInterior" one.
class Floorstep : public wxPanel {
 public:
  // Needs a solution of each floor type in the catalogue (Wizard2_Suelo::faltaSolucion).
  explicit Floorstep(wxWindow* parent);

  wxWindow* const parent;
  std::map<wxString, Radiofield*> diccRB;
  wxStaticBitmap* staticBitmapImagenTitulo = nullptr;
  wxStaticBitmap* staticBitmapLineaTitulo = nullptr;
  Labelfield* staticTextTitulo = nullptr;
  // The solutions shown, the panel's own copies.
  catalog::SolucionesCopiadas solucionesExterior;
  catalog::SolucionesCopiadas solucionesInterior;
  addon::MedidaFabricante* mm1 = nullptr;
  addon::MedidaFabricante* mm2 = nullptr;
  Radiofield* radioOpcion1 = nullptr;
  Radiofield* radioOpcion2 = nullptr;
  wxStaticBitmap* staticBitmapOpcion1 = nullptr;
  wxStaticBitmap* staticBitmapImagen2 = nullptr;
  wxBoxSizer* boxSizerPpal = nullptr;
  wxGridBagSizer* gridBagSizerTitulo = nullptr;
  wxBoxSizer* boxSizerOpcion1 = nullptr;
  wxBoxSizer* boxSizerOpcion2 = nullptr;

  // Option 2 for a measure of its type, option 1 for any other.
  void seleccionarRadioButton();
  // The option of the measure's type; the options as they are for a type of neither.
  void cargarDatos();

 private:
  void _init_ctrls();
  void _init_sizers();
};

// The picture of a solution type: its icon from the downloaded pictures, read by its content
// whatever its name; the add-on's placeholder when the catalogue names none or the file is
// missing or unreadable.
wxBitmap imagenTipoSolucion(addon::TipoSolucion tipo);

// 600 × 620, built hidden over step 1.
class Wizard2_Suelo : public Paso2Opaco {
 public:
  explicit Wizard2_Suelo(wxWindow* ventana, Eslabon& padre, const wxString& title = wxString());

  Floorstep* panel = nullptr;

  // The first floor type the catalogue has no solution of, none when it has both: the step cannot
  // be built without them.
  static std::optional<addon::TipoSolucion> faltaSolucion();

  void OnButtonSiguiente(wxCommandEvent& event) override;

  std::string_view claseEslabon() const override { return "Wizard2_Suelo"; }

 private:
  struct Hueco {
    Floorstep* panel = nullptr;
  };
  Wizard2_Suelo(wxWindow* ventana, Eslabon& padre, const wxString& title, Hueco&& hueco);
};

}  // namespace ui
