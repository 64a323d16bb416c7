// The rename dialog of the set open in step 0: refuses an empty name and another set's name; a new
// name is stored and step 0 opens afresh to show it.
#pragma once

#include <wx/bitmap.h>
#include <wx/sizer.h>

#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "ui/logica/cadena.hpp"
#include "ui/widgets/basewindow.hpp"
#include "ui/widgets/imagebutton.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/textfield.hpp"

namespace ui {

namespace setlistpage {
class Setlistpage;
}

class DialogCambioNombreProducto : public Basewindow {
 public:
  // 700 × 200, floating on `parent` (the step-0 page: a panel of the step-0 frame, which the main
  // tab opened), built hidden; the opener shows it and makes it modal.
  DialogCambioNombreProducto(setlistpage::Setlistpage* parent,
                             const std::vector<addon::ConjuntoComplemento*>& listadoConjuntosMM,
                             model::ConjuntoMedidaMejora& conjunto);

  const std::vector<addon::ConjuntoComplemento*>& listadoConjuntosMM;
  model::ConjuntoMedidaMejora& conjunto;
  wxBitmap imagenButtonAceptar, imagenButtonAceptarOver;
  wxBitmap imagenButtonCancelar, imagenButtonCancelarOver;
  setlistpage::Setlistpage* const parent;
  wxBoxSizer* vbox = nullptr;
  Labelfield* nombreText = nullptr;
  Textfield* nombreCuadro = nullptr;
  Imagebutton* buttonAceptar = nullptr;
  Imagebutton* buttonCancelar = nullptr;

  void OnAceptar(wxCommandEvent& event);
  void OnCancelar(wxCommandEvent& event);
  // Never vetoed: gives modality up, goes, and makes the step-0 frame modal again.
  void OnCloseWindow(wxCloseEvent& event);
  void cerrar();

 private:
  void _init_ctrls();
};

}  // namespace ui
