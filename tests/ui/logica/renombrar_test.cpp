// The rename dialog's and the new-set wizard's checks of a typed name, exactly as typed, against the
// listed sets and the sets the start-up kept.
#include "ui/logica/renombrar.hpp"

#include <gtest/gtest.h>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/proyecto_complemento.hpp"
#include "model/proyecto/medidas.hpp"
#include "support/complemento_fixture.hpp"
#include "ui/logica/paso0.hpp"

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
  // A set the start-up kept as the host gave it, by its group's name and the set name it stands for.
  const std::vector<std::string> conservados{"Conservado.tarvo", "Conservado"};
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
      {"a kept set's name", "Conservado", DecisionNombre::Duplicado},
      {"a kept set's group's name", "Conservado.tarvo", DecisionNombre::Duplicado},
      {"a kept set's name in another case", "conservado", DecisionNombre::Renombrar},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(decidirNombre(c.tecleado, listado, conservados, fachadas), c.esperada);
    // A new set's name is held to the same rule, with no own name to keep.
    const DecisionNombre nuevo = c.esperada == DecisionNombre::SinCambio ? DecisionNombre::Duplicado : c.esperada;
    EXPECT_EQ(decidirNombreNuevo(c.tecleado, listado, conservados), nuevo);
  }
}

}  // namespace
}  // namespace ui
