// Walking the windows' parent chain: the window so many steps up, and the errors of a chain that
// ends too soon or leads elsewhere.
#include "ui/logica/cadena.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"

namespace ui {
namespace {

struct Nodo : Eslabon {
  Nodo(std::string c, Nodo* p) : clase(std::move(c)), padre(p) {}
  Eslabon* parentEslabon() const override { return padre; }
  std::string_view claseEslabon() const override { return clase; }
  std::string clase;
  Nodo* padre;
};

struct Principal : Nodo, VentanaPrincipal {
  using Nodo::Nodo;
  VentanaPrincipal* comoVentanaPrincipal() override { return this; }
  void IniciaPestanas() override {}
  void OnCrearConjuntoCopia() override {}
  void OnCrearMMSeleccionadaCopia() override {}
};

struct Pestana : Nodo, PestanaPrincipal {
  using Nodo::Nodo;
  PestanaPrincipal* comoPestanaPrincipal() override { return this; }
  void OnCargarStartflow() override {}
};

std::string mensaje(const std::function<void()>& f) {
  try {
    f();
  } catch (const core::InternalError& e) {
    return e.what();
  }
  return "sin error";
}

// The chain from a step-0 page up to the main window, as the windows build it.
TEST(Cadena, CountsStepsUpToTheMainWindowAndTheMainTab) {
  Principal frame("FrameFabricante", nullptr);
  Nodo homeview("Homeview", &frame);
  Nodo pestanas("Tabbook", &homeview);
  Pestana pestana("PestanaPpal", &pestanas);
  Nodo startflow("Startflow", &pestana);
  Nodo pagina("Setlistpage", &startflow);

  EXPECT_EQ(&subir(pagina, 0), &pagina);
  EXPECT_EQ(&subir(pagina, 2), &pestana);
  EXPECT_EQ(&ventanaPrincipal(pestana, 3), &frame);
  EXPECT_EQ(&ventanaPrincipal(startflow, 4), &frame);
  EXPECT_EQ(&ventanaPrincipal(pagina, 5), &frame);
  EXPECT_EQ(&pestanaPrincipal(pagina, 2), &pestana);

  EXPECT_EQ(mensaje([&] { subir(pagina, 6); }),
            "FrameFabricante::parent: la cadena de ventanas acaba aquí (pasos que faltan: 1)");
  EXPECT_EQ(mensaje([&] { ventanaPrincipal(pagina, 4); }),
            "Setlistpage::parent0: 4 pasos arriba está Homeview, no la ventana principal");
  EXPECT_EQ(mensaje([&] { pestanaPrincipal(startflow, 2); }),
            "Startflow::parent: 2 pasos arriba está Tabbook, no la pestaña principal");
}

}  // namespace
}  // namespace ui
