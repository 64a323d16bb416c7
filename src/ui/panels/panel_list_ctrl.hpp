// The main tab's list of the defined sets: each set's name and letter, and the command that opens
// one in step 0.
#pragma once

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/utilidades.hpp"

namespace ui {

class PestanaPpal;

class PanelList_ctrl : public wxPanel {
 public:
  explicit PanelList_ctrl(PestanaPpal* parent);

  PestanaPpal* const parent;
  wxListCtrl* lista = nullptr;
  wxButton* botonEditar = nullptr;
  // The sets as listed, row by row (the state's list when the panel was built), then the sets kept
  // as the host gave them, marked, in the rows after them.
  std::vector<addon::ConjuntoComplemento*> conjuntos;
  std::vector<addon::ConjuntoConservado> conservados;

  // Opens the set of row `fila` in step 0: it becomes the set being edited, with its undo copy. A
  // kept set's row asks whether to delete the set (preguntaEliminarConservado); Yes deletes it and
  // takes its row away.
  void editar(long fila);

 private:
  void OnEditar(wxCommandEvent& event);
  void OnActivado(wxListEvent& event);
};

}  // namespace ui
