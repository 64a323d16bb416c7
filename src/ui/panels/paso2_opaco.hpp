// What the opaque elements' step-2 frames (facade, roof, floor) share: the hand-over of a solution type to step 3 and the confirmed cancel.
#pragma once

#include <string_view>

#include "ui/logica/cadena.hpp"
#include "ui/logica/pasos_opacos.hpp"
#include "ui/panels/salida_ventanas.hpp"
#include "ui/widgets/radiofield.hpp"
#include "ui/widgets/stepshell.hpp"

namespace ui {

// A new, empty insulation measure of the maker, in no set until its step 3 saves it.
addon::MedidaFabricante& nuevaMedidaAislamiento();

class Paso2Opaco : public Stepshell, public Eslabon {
 public:
  Paso2Opaco(wxWindow* ventana, Eslabon& padre, bool creandoMedida, const FabricaCuerpo& cuerpo, const wxString& title,
             const wxSize& size);

  const bool creandoMedida;

  // The close box asks; Yes puts an edited measure's undo copy back in the set, opens a fresh step 0
  // and destroys this frame and those below it down to the old step 0; anything else vetoes.
  void OnCloseWindow(wxCloseEvent& event) override;

  Eslabon* parentEslabon() const override { return &padre_; }

 protected:
  // Makes the measure being defined the catalogue solution of `tipo` (a new one first when `nueva`)
  // and opens step 3 over this frame on it, loaded, shown and modal.
  void abrirPaso3(PasoOpaco paso, addon::TipoSolucion tipo, bool nueva = false);
  // Continue of a step with two options: option 1's type when it is chosen, else option 2's (also
  // with neither chosen), handed to step 3; a failure is shown.
  void continuarConOpciones(PasoOpaco paso, const Radiofield& opcion1, const Radiofield& opcion2);

 private:
  Eslabon& padre_;
};

}  // namespace ui
