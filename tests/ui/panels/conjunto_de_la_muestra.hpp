// The window program's add-on as the window tests reach it: opened from the host frame's menu, and
// step 0 on the sample's whole-building set opened from its main list.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/panel_list_ctrl.hpp"
#include "ui/panels/startflow.hpp"

namespace ui::prueba {

// The host frame's menu entry picked: the add-on's main window.
inline FrameFabricante* abrirComplemento(tarvo::ventanas::VentanaTarvo* host) {
  wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
  wxPostEvent(host, menu);
  procesar();
  return unico<FrameFabricante>();
}

// Step 0 on the sample's whole-building set «muestra-rehabilitada», opened from the main list.
inline Startflow* abrirRehabilitada(FrameFabricante* f) {
  const std::vector<addon::ConjuntoComplemento*>& conjuntos = addon::estado().listadoConjuntosMM;
  for (std::size_t fila = 0; fila < conjuntos.size(); ++fila)
    if (core::toText(conjuntos[fila]->value(model::ConjuntoMedidaMejora::nombre)) == "muestra-rehabilitada") {
      f->homeview->pestanaPpal->panelList_ctrl->editar(static_cast<long>(fila));
      procesar();
      return unico<Startflow>();
    }
  ADD_FAILURE() << "the sample has no whole-building set";
  return nullptr;
}

}  // namespace ui::prueba
