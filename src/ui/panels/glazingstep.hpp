// The glazing panel of the openings' step 3: one row of glass, frame, aspect and airtightness for
// all orientations, or one per orientation of the building, with the glass U, g and window U of
// each. A thin view: the rows' choices and every rule live in the panel model of ui_logica; the
// panel builds the controls, hands each user action to the model and shows what it says.
#pragma once

#include <wx/bitmap.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/logica/huecos.hpp"
#include "ui/logica/panel_huecos.hpp"
#include "ui/panels/parte_especifica.hpp"
#include "ui/widgets/dropdown.hpp"
#include "ui/widgets/imagebutton.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/radiofield.hpp"
#include "ui/widgets/textfield.hpp"
#include "ui/widgets/tickfield.hpp"

namespace ui {

class WizardSeleccionProducto;

// The glazing panel as the step's Continue reads it.
class PanelParteEspecificaHuecos : public PanelParteEspecifica {
 public:
  virtual EleccionesHuecos eleccionesHuecos() const = 0;
};

// The twelve controls of one row, each carrying the row's orientation key as its `stringId`.
struct ControlesFilaHuecos {
  Tickfield* orientacionCheckBox = nullptr;  // zero-size and unlabelled in the "Todas" row
  Dropdown* aspectoChoice = nullptr;
  Textfield* vidrioTextCtrl = nullptr;
  Imagebutton* editarVidrioButton = nullptr;
  Imagebutton* masInfoVidrioButton = nullptr;
  Textfield* marcoTextCtrl = nullptr;
  Imagebutton* editarMarcoButton = nullptr;
  Imagebutton* masInfoMarcoButton = nullptr;
  Dropdown* estanqueidadChoice = nullptr;
  Textfield* UvidrioTextCtrl = nullptr;
  Textfield* factorSolarTextCtrl = nullptr;
  Textfield* UventanaTextCtrl = nullptr;

  std::array<wxWindow*, 12> todos() const {
    return {orientacionCheckBox, aspectoChoice,   vidrioTextCtrl,      editarVidrioButton,
            masInfoVidrioButton, marcoTextCtrl,   editarMarcoButton,   masInfoMarcoButton,
            estanqueidadChoice,  UvidrioTextCtrl, factorSolarTextCtrl, UventanaTextCtrl};
  }
};

class PanelWizard3ParteEspecifica : public wxPanel, public PanelParteEspecificaHuecos {
 public:
  // `creandoMedida`: the step adds a new measure (else it redefines one of the set). Reads the
  // add-on's state: its measure and set being edited.
  PanelWizard3ParteEspecifica(wxWindow* parent, bool creandoMedida);
  ~PanelWizard3ParteEspecifica() override;

  wxWindow* const parent;
  // The rows' choices and every rule of the panel.
  std::unique_ptr<ModeloPanelHuecos> modelo;
  // The picker opened last by a glass or a frame edit button (null before the first; it may be gone
  // since).
  WizardSeleccionProducto* frameSeleccionVidrio = nullptr;
  WizardSeleccionProducto* frameSeleccionMarco = nullptr;

  wxBitmap imagenButtonEditar;
  wxBitmap imagenButtonEditarOver;
  wxBitmap imagenButtonMasInfo;
  wxBitmap imagenButtonMasInfoOver;

  Radiofield* opcion1RadioButton = nullptr;
  // Hidden and disabled for good: only its value tells the per-orientation choice.
  Radiofield* opcion2RadioButton = nullptr;

  Labelfield* aspectoTitulo = nullptr;
  // The blank 1 × 30 label whose visibility the per-orientation rows' struts follow.
  Labelfield* vacioText = nullptr;
  Labelfield* vidrioTitulo = nullptr;
  Labelfield* marcoTitulo = nullptr;
  Labelfield* estanqueidadTitulo = nullptr;
  Labelfield* UvidrioTitulo = nullptr;
  Labelfield* factorSolarTitulo = nullptr;
  Labelfield* UventanaTitulo = nullptr;
  Labelfield* vacioTituloPorOrientacion = nullptr;
  Labelfield* aspectoTituloPorOrientacion = nullptr;
  Labelfield* vidrioTituloPorOrientacion = nullptr;
  Labelfield* marcoTituloPorOrientacion = nullptr;
  Labelfield* estanqueidadTituloPorOrientacion = nullptr;
  Labelfield* UvidrioTituloPorOrientacion = nullptr;
  Labelfield* factorSolarTituloPorOrientacion = nullptr;
  Labelfield* UventanaTituloPorOrientacion = nullptr;

  wxBoxSizer* boxSizerPpal = nullptr;
  wxGridBagSizer* gridBagSizerProductos = nullptr;
  // Holds the "Todas" tick field and lies in no sizer: the panel owns it, and drops it before its
  // windows go.
  std::unique_ptr<wxGridBagSizer> gridBagSizerProductos0;
  wxGridBagSizer* gridBagSizerProductos01 = nullptr;
  wxGridBagSizer* gridBagSizerProductos1 = nullptr;
  wxGridBagSizer* gridBagSizerProductos2 = nullptr;
  wxGridBagSizer* gridBagSizerProductos3 = nullptr;
  wxGridBagSizer* gridBagSizerProductos4 = nullptr;
  wxGridBagSizer* gridBarSizerProductosPorOrientacion = nullptr;
  wxGridBagSizer* gridBagSizerProductos0PorOrientacion = nullptr;
  wxGridBagSizer* gridBagSizerProductos01PorOrientacion = nullptr;
  wxGridBagSizer* gridBagSizerProductos1PorOrientacion = nullptr;
  wxGridBagSizer* gridBagSizerProductos2PorOrientacion = nullptr;
  wxGridBagSizer* gridBagSizerProductos3PorOrientacion = nullptr;
  wxGridBagSizer* gridBagSizerProductos4PorOrientacion = nullptr;

  // The orientations with a row of their own, as listed once at construction.
  std::vector<std::string> listadoOrientacionesQueTienenQueAparecer;
  // Each row's controls by orientation key: "Todas" and each orientation listed above.
  std::map<std::string, ControlesFilaHuecos, std::less<>> controles;
  // The per-orientation rows' struts, shown exactly while vacioText is.
  std::vector<wxSizerItem*> puntales;

  // Loads the measure being edited into the rows.
  void cargarDatos() override;
  // The model's choices, with each row's airtightness as its dropdown shows it.
  EleccionesHuecos eleccionesHuecos() const override;

  void OnOpcion1RadioButton(wxCommandEvent& event);
  void OnOpcion2RadioButton(wxCommandEvent& event);
  // The row's handlers, each bound with the row's key (its controls' stringId).
  void OnEditarCheckOrientacion(const std::string& orientacion);
  void OnAspectoChoice(const std::string& orientacion);
  // Open the product picker over the step on the row's glasses or frames, the row's choice marked.
  void OnEditarVidrioButton(const std::string& orientacion);
  void OnEditarMarcoButton(const std::string& orientacion);
  // Open the data sheet of the row's glass or frame, or say that the row has none.
  void OnMasInfoVidrioButton(const std::string& orientacion);
  void OnMasInfoMarcoButton(const std::string& orientacion);

 private:
  void _init_ctrls();
  void _init_sizers();
  void construirFila(const FilaPanelHuecos& fila, int contadorFila);
  void mostrarVacio(bool mostrar);
  // Every control as the model says, then the panel's relayout; the model's notices shown.
  void mostrar();
  void mostrarFila(const FilaPanelHuecos& fila);
  void abrirSelector(const SelectorHuecos& selector, WizardSeleccionProducto*& abierto);

  // What each dropdown was last given by the model: the entries are set again, and an entry
  // selected, only when the model's change (a user's choice of airtightness is the dropdown's own).
  struct Aplicado {
    int recargasAspecto = 0;
    std::string aspecto;
    std::string estanqueidad;
  };
  std::map<std::string, Aplicado, std::less<>> aplicado_;
};

}  // namespace ui
