// The main tab's list of the defined sets: each set's name and letter, and the command that opens
// one in step 0.
#pragma once

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include <vector>

#include "addon/conjuntos_complemento.hpp"

namespace ui {

class PestanaPpal;

class PanelList_ctrl : public wxPanel {
 public:
  explicit PanelList_ctrl(PestanaPpal* parent);

  PestanaPpal* const parent;
  wxListCtrl* lista = nullptr;
  wxButton* botonEditar = nullptr;
  // The sets as listed, row by row (the state's list when the panel was built).
  std::vector<addon::ConjuntoComplemento*> conjuntos;

  // Opens the set of row `fila` in step 0: it becomes the set being edited, with its undo copy.
  void editar(long fila);

 private:
  void OnEditar(wxCommandEvent& event);
  void OnActivado(wxListEvent& event);
};

}  // namespace ui
