// The opaque step 3's specific panel: the insulation and its thickness, the board and the finish of
// the measure being defined, each with its edit and more-info buttons and its five icons.
#pragma once

#include <wx/bitmap.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <array>

#include "ui/logica/panel_opaco.hpp"
#include "ui/panels/selector_producto.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/dropdown.hpp"
#include "ui/widgets/imagebutton.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/textfield.hpp"

namespace ui {

// A thin view of EstadoPanelOpaco: every change of a list or choice ends by showing the logic's
// view (controlViewElementos). Built in the opaque step's body, whose `parent` is the step frame.
class PanelOpaco : public wxPanel, public PanelParteEspecificaOpaca {
 public:
  explicit PanelOpaco(wxWindow* parent);

  wxWindow* const parent;
  EstadoPanelOpaco estadoPanel;

  wxBitmap imagenButtonEditar;
  wxBitmap imagenButtonEditarOver;
  wxBitmap imagenButtonMasInfo;
  wxBitmap imagenButtonMasInfoOver;
  std::array<wxStaticBitmap*, 5> imgAis{};
  std::array<wxStaticBitmap*, 5> imgPlaca{};
  std::array<wxStaticBitmap*, 5> imgAcabado{};
  Labelfield* aislamientoTitulo = nullptr;
  Labelfield* cmTitulo = nullptr;
  Labelfield* otroCm = nullptr;
  Labelfield* placaTitulo = nullptr;
  Labelfield* acabadoTitulo = nullptr;
  Textfield* otroTextCtrl = nullptr;
  Textfield* aislamientoTextCtrl = nullptr;
  Textfield* placaTextCtrl = nullptr;
  Textfield* acabadoTextCtrl = nullptr;
  Dropdown* cmAislamientoChoice = nullptr;
  Imagebutton* editarAislamientoButton = nullptr;
  Imagebutton* masInfoAislamientoButton = nullptr;
  Imagebutton* editarPlacaButton = nullptr;
  Imagebutton* masInfoPlacaButton = nullptr;
  Imagebutton* editarAcabadoButton = nullptr;
  Imagebutton* masInfoAcabadoButton = nullptr;
  // The picker each edit button opened last; none until its first press.
  WizardSeleccionProducto* frameSeleccionAislamiento = nullptr;
  WizardSeleccionProducto* frameSeleccionPlaca = nullptr;
  WizardSeleccionProducto* frameSeleccionAcabado = nullptr;

  wxBoxSizer* boxSizerPpal = nullptr;
  wxGridBagSizer* gridBagSizerProductos = nullptr;
  wxGridBagSizer* gridBagSizerProductos1 = nullptr;
  wxGridBagSizer* gridBagSizerProductos2 = nullptr;
  wxGridBagSizer* gridBagSizerProductos3 = nullptr;

  void cargarDatos() override;
  void completarMedida(addon::MedidaFabricante& medida) override;
  std::vector<orm::Model*> elementosElegidos() const override;

  // Shows the logic's state: the fields, the thickness entries and the view.
  void controlViewElementos();
  void onSeleccionarEspesor(wxCommandEvent& event);
  void onEditarAislamientoButton(wxCommandEvent& event);
  void onEditarPlacaButton(wxCommandEvent& event);
  void OnEditarAcabadoButton(wxCommandEvent& event);
  void onMasInfoAislamientoButton(wxCommandEvent& event);
  void onMasInfoPlacaButton(wxCommandEvent& event);
  void onMasInfoAcabadoButton(wxCommandEvent& event);

  // Another form of the thickness choices for `producto`, built and not applied: the panel stays as
  // it is (ui::crearListaChoicesEspesorAislamiento).
  std::vector<EntradaEspesor> crearListaChoicesEspesorAislamiento(const addon::Producto& producto) const;

  // A product confirmed in the picker of its kind (null: nothing confirmed), which has already made
  // the step's frame modal again.
  void cargarAislamientoSeleccionado(addon::Producto* producto);
  void cargarPlacaSeleccionado(addon::ProductoPlaca* placa);
  void cargarAcabadoSeleccionado(addon::ProductoAcabado* acabado);

 private:
  void _init_ctrls();
  void _init_sizers();
  // The typed thickness as the logic keeps it, read from its field before the logic decides.
  void leerEspesor();
  void mostrarEspesores();
  void masInfo(ProductoOpaco tipo);
  void abrirSelector(ProductoOpaco tipo);
  const addon::MedidaFabricante& medida() const;
};

// The opaque step's specific panel as a step-3 frame builds it.
wxWindow* nuevoPanelOpaco(wxWindow* parent);

}  // namespace ui
