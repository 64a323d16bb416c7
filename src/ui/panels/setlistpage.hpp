// Step 0's body: the set's name between the rename and add-measure buttons, the list of its
// measures (service life, investment, edit and delete buttons) and the set's result.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <array>
#include <map>
#include <vector>

#include "resultados/resultado_mm.hpp"
#include "ui/logica/cadena.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/widgets/imagebutton.hpp"
#include "ui/widgets/labelfield.hpp"

namespace ui {

class Startflow;

namespace setlistpage {

// The measure list: a scrolled panel with a header row and one row per measure, the edit and
// delete buttons in their cells. Columns at least 450, 100, 100, 50 and 50 pixels wide, wider where
// a text of theirs needs it in the desktop's font (the names' up to kAnchoMaximoNombre; a longer
// name ends in an ellipsis and shows whole in its tooltip).
class ListaMedidas : public wxScrolledWindow {
 public:
  explicit ListaMedidas(wxWindow* parent);

  static constexpr int kAnchos[] = {450, 100, 100, 50, 50};
  static constexpr int kAnchoMaximoNombre = 700;
  // The width of a column as it stands.
  int ancho(int columna) const { return anchos_.at(static_cast<std::size_t>(columna)); }
  // The header texts, translated.
  std::vector<Labelfield*> cabecera;
  // A text cell (columns 0 to 3), or the window placed in a cell (columns 3 and 4).
  std::vector<std::vector<wxWindow*>> celdas;

  // A row: its texts, then in column 3 `editar` or the text "-", in column 4 `eliminar`.
  void anadirFila(const FilaPaso0& fila, wxWindow* editar, wxWindow* eliminar);
  // The text of a cell, "" where the cell holds a button.
  wxString texto(int fila, int columna) const;
  int filas() const { return static_cast<int>(celdas.size()); }

 private:
  wxFlexGridSizer* rejilla_ = nullptr;
  std::array<int, std::size(kAnchos)> anchos_{};
  Labelfield* celdaTexto(const wxString& texto, int columna, bool negrita);
  // Widens a column (never narrows it) to `ancho`, every cell of it and the list with it.
  void ensanchar(int columna, int ancho);
  // The list asks for its columns' room and a vertical scroll bar's: its rows never scroll sideways.
  void fijarAncho();
};

class Setlistpage : public wxPanel, public Eslabon {
 public:
  // Built empty on the step-0 frame; iniciar fills it once the frame is whole.
  Setlistpage(wxWindow* ventana, Startflow* parent);
  // Reads the main window five steps up, loads the pictures, builds the controls, fills the list,
  // rates the set and applies the add-button rule.
  void iniciar();

  Startflow* const parent;
  VentanaPrincipal* parent0 = nullptr;
  wxBitmap imagenButtonDefinir, imagenButtonDefinirOver;
  wxBitmap imagenButtonDefinirPeque, imagenButtonDefinirPequeOver;
  wxBitmap imagenButtonEliminar, imagenButtonEliminarOver;
  wxBitmap imagenButtonAnadirMM, imagenButtonAnadirMMOver;
  wxBoxSizer* vbox = nullptr;
  wxBoxSizer* hbox3 = nullptr;
  Imagebutton* buttonRedefinirNombreConjunto = nullptr;
  Labelfield* nombreText = nullptr;
  Imagebutton* buttonAnadirMM = nullptr;
  ListaMedidas* list_ctrl = nullptr;
  // Under the list, where a measure's price is not the catalogue's own, why (avisoPrecios); null when
  // every price is.
  Labelfield* avisoPrecios = nullptr;
  wxWindow* panelResultado = nullptr;
  // Row key to the measure listed in that row (the set's own record).
  std::map<int, model::MedidaMejora*> diccionarioListado;
  // The set's result as the rating left it when the panel was built.
  resultados::ResultadoMM resultado;

  void OnCargarListadoMedidasMejora();
  void OnButtonRedefinirMM(wxCommandEvent& event);
  void OnButtonEliminarMM(wxCommandEvent& event);
  void OnObtenerResultadoConjunto();
  void OnCargarPanelResultado();
  void OnAnadirMM(wxCommandEvent& event);
  void OnButtonRedefinirNombreConjunto(wxCommandEvent& event);
  void controlViewButtonAnadirMM();

  Eslabon* parentEslabon() const override;
  std::string_view claseEslabon() const override { return "Setlistpage"; }

 private:
  void _init_ctrls();
};

}  // namespace setlistpage

using setlistpage::Setlistpage;

}  // namespace ui
