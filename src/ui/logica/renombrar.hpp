// The rename dialog's checks of a typed set name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "addon/traduccion.hpp"
#include "core/value.hpp"

namespace model {
class ConjuntoMedidaMejora;
}

namespace ui {

inline constexpr std::string_view kNombreVacio =
    addon::traducible("Indique un nombre para el conjunto de medidas de mejora");
inline constexpr std::string_view kNombreDuplicado = addon::traducible(
    "Revise el nombre del conjunto de mejoras definido ya que ya existe un conjunto de medidas de mejora con el "
    "mismo nombre");

enum class DecisionNombre {
  Vacio,      // nothing typed: the empty-name notice, the dialog stays
  Duplicado,  // another set bears the name: the duplicate notice, the dialog stays
  SinCambio,  // the set's own name: the dialog only closes
  Renombrar,  // a new name: stored, the dialog closes and step 0 opens afresh
};

// Whether a set of `listado` bears `nombre`, or a set kept as the host gave it (`conservados`, the
// names addon::nombresConjuntosConservados gives): exactly, blanks and letter case counting.
bool nombreOcupado(std::string_view nombre, const std::vector<const model::ConjuntoMedidaMejora*>& listado,
                   const std::vector<std::string>& conservados);

// What accepting `nombre`, exactly as typed (blanks and letter case count), does for `conjunto`
// among `listado` and the kept sets' names `conservados`. The set's own name is no change even when
// another set bears it too.
DecisionNombre decidirNombre(std::string_view nombre, const std::vector<const model::ConjuntoMedidaMejora*>& listado,
                             const std::vector<std::string>& conservados, const model::ConjuntoMedidaMejora& conjunto);

}  // namespace ui
