// The return of the add-on's sets to the host when the user leaves the add-on: every set handed to
// the building model, the stored record, the host's measure groups, compositions, extra information
// and economic panels.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "addon/estado.hpp"
#include "addon/informacion_serializada.hpp"
#include "core/value.hpp"

namespace addon {

class ConjuntoComplemento;

// What the hand-back asks of each add-on set: that it hand itself to the building model of its
// project (an ordinary measure set for a premium set or one without the maker's products, a
// whole-building set otherwise), and its entry in the stored record.
struct OperacionesDevolucion {
  std::function<void(ConjuntoComplemento&)> entregar;
  std::function<ConjuntoGuardado(const ConjuntoComplemento&)> guardado;
};

// A set handed to the building model by its kind: a premium set, and one without the maker's
// products, as an ordinary measure set; any other as a whole-building set.
void entregarConjunto(ConjuntoComplemento& conjunto);

// The set's entry in the stored record: its premium flag and kept results, and one measure group
// with its maker's insulation measures (solution, chosen products, costs), its window measures
// (solution, the glass, frame and air-tightness chosen per orientation, costs), its installation
// measure (the host installation arrays of its record, the last measure's costs) and its
// thermal-bridge measures (the bridge's host row, the project's bridge list, costs); an empty list
// of groups for a set without such measures.
ConjuntoGuardado conjuntoGuardado(const ConjuntoComplemento& conjunto);
// The record of the sets, in their order (a later set of a name replaces an earlier one); a set that
// cannot give its entry is an error naming it.
InformacionSerializada informacionDeConjuntos(const std::vector<ConjuntoComplemento*>& conjuntos);

// The add-on's own operations: entregarConjunto and conjuntoGuardado.
OperacionesDevolucion operacionesConjuntos();

// The compositions of the project's list that the window's list lacks by name, in the project's
// order (the names are those of the window's list before any is added: two of one missing name
// are both taken).
std::vector<core::Value> composicionesQueFaltan(const core::Value& enVentana, const core::Value& delProyecto);

// The hand-back of the state's sets to the host, on the state's project. Everything is prepared
// first: each set handed to the building model, the stored record written (its text replacing the
// project's record under the maker word), the project's host dictionary, measure groups and economic
// data. Only then are the host's lists changed: the missing compositions appended (to new lists),
// the dictionary, the measure groups with the measures page, and the economic panels. A failure while
// preparing is an error of the same kind naming the set at fault, in Spanish, and leaves the host as
// it was; a host call that fails afterwards has the host's lists put back before the error goes on.
void exportarAInterfazTarvo(EstadoComplemento& e, std::string_view fabricante,
                            const OperacionesDevolucion& operaciones = operacionesConjuntos());

}  // namespace addon
