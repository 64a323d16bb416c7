// The rename dialog's checks of a typed name, exactly as typed.
#include "ui/logica/renombrar.hpp"

#include <gtest/gtest.h>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/proyecto_complemento.hpp"
#include "model/proyecto/medidas.hpp"
#include "support/complemento_fixture.hpp"

namespace ui {
namespace {

using core::Value;

class RenombrarTest : public modeltest::ComplementoTest {};

TEST_F(RenombrarTest, EmptyDuplicateSameAndNewNames) {
  auto& fachadas = addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
  auto& ventanas = addon::nuevoConjunto("Ventanas", modeltest::grupoHostVacio("Ventanas"));
  // Two sets may already share a name (the host's groups were never checked).
  auto& gemelo = addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
  const std::vector<const model::ConjuntoMedidaMejora*> listado{&fachadas, &ventanas, &gemelo};
  const struct {
    const char* nombre;
    std::string tecleado;
    DecisionNombre esperada;
  } casos[] = {
      {"empty", "", DecisionNombre::Vacio},
      {"blanks are a name", "   ", DecisionNombre::Renombrar},
      {"another set's name", "Ventanas", DecisionNombre::Duplicado},
      {"its own name, though another set bears it too", "Fachadas", DecisionNombre::SinCambio},
      {"another case is another name", "ventanas", DecisionNombre::Renombrar},
      {"a trailing blank is another name", "Ventanas ", DecisionNombre::Renombrar},
      {"a new name", "Fachadas norte", DecisionNombre::Renombrar},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(decidirNombre(c.tecleado, listado, fachadas), c.esperada);
  }
}

}  // namespace
}  // namespace ui
