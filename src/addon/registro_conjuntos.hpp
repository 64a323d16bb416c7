// The stored record of the add-on's sets made from the sets themselves: what the hand-back stores and
// the start-up rebuilds from.
#pragma once

#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/informacion_serializada.hpp"

namespace addon {

// The record of the sets, in their order (a later set replaces an earlier one of the same name):
// each set's premium flag and kept results (ConjuntoComplemento::resultadosConjunto), and one group
// of its measures when it has any. Insulation measures are written only when they are the maker's
// (with their solution type, products, ID, costs and element names); every window measure is
// written (a maker's with its glass, frame and airtightness per orientation); the installation
// measure is the last one, with its host record (the empty text, the host installation arrays,
// true) as `instalaciones`; each thermal-bridge measure with its host row as `pt`. Costs are the
// measures' service life, investment and maintenance. The whole record is made before it is
// returned: a set without results is a core::UserDataError naming it, and nothing is returned. A set
// the host rated as no valid case (model::conjuntos::porQueTarvoNoCalificaElMejorado) is written
// without results.
InformacionSerializada informacionSerializadaDe(const std::vector<ConjuntoComplemento*>& conjuntos);

}  // namespace addon
