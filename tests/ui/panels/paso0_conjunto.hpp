// A new set of the sample house open in step 0 over the main window, made as the new-set window
// makes it (its host group comes with its first rating): where the window tests of the measure
// steps start, so that the fresh step 0 a walk ends on rates the set.
#pragma once

#include <gtest/gtest.h>

#include <typeinfo>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/widgets/stepshell.hpp"
#include "ventana.hpp"

namespace ui::prueba {

class Paso0ConjuntoTest : public modeltest::MuestraComplementoTest {
 protected:
  void SetUp() override {
    MuestraComplementoTest::SetUp();
    conjunto = &addon::nuevoConjunto("Fachadas Norvane", core::Value());
    conjunto->set(model::ConjuntoMedidaMejora::proyecto, proyectoDeConjuntos(estado));
    estado.conjunto = conjunto;
    estado.listadoConjuntosMM = {conjunto};
    principal = frame::create(nullptr, "", [] {});
    procesar();
    principal->homeview->pestanaPpal->OnCargarStartflow();
    procesar();
    paso0 = abiertas<Startflow>().back();
  }
  void TearDown() override {
    cerrarTodas();
    MuestraComplementoTest::TearDown();
  }

  template <class T>
  static T* unico() {
    return prueba::unico<T>();
  }

  addon::ConjuntoComplemento* conjunto = nullptr;
  FrameFabricante* principal = nullptr;
  Startflow* paso0 = nullptr;
};

}  // namespace ui::prueba
