// The host link: the add-on's measure sets, their costs and the energy prices moved into the host's
// running main window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"

namespace addon {

class ConjuntoComplemento;
struct EstadoComplemento;

// The host measure groups of the sets, one per set in order: each set's `conjuntoTarvo` unchanged
// (null for a set that holds no group). A new list each call.
core::Value getConjuntosFormatoTarvo(const std::vector<ConjuntoComplemento*>& listadoConjuntos = {});

// The host cost rows of the sets in one new list: each set's rows (its `costeMMTarvo`) in order, set
// after set. A set whose rows are no list is a core::InternalError naming it.
core::Value getConjuntosCosteMedidasFormatoTarvo(const std::vector<ConjuntoComplemento*>& listadoConjuntos = {});

// Loads the energy prices into the host's economic-data panel, the value as given (an empty list
// when none is given: a new one each call).
void cargarPreciosEnergiaATarvo(const core::Value& listadoPreciosEnergia = core::Value::makeList());

// Has the host run its economic analysis on one set: its group alone in the host's group list, its
// cost rows in the cost panel, then the result page's analysis. The host's group list is put back
// afterwards, also when the analysis fails; the cost panel keeps the set's rows.
void calculoAnalisisEconomicoConjuntoMM(const core::Value& conjuntoTarvo = core::Value(),
                                        const core::Value& costeMMTarvo = core::Value::makeList());

// Hands the sets to the host: their groups replace the host's group list, the measures page is
// rebuilt when it is open, the cost panel takes the sets' cost rows, the economic result page takes
// the groups in, and the host's extra-information dictionary holds `informacionSerializada` (the
// stored record's text) under the maker word, its other entries as they were. Groups and rows are
// all made before the host is touched: a set that cannot give them leaves the host as it was.
void cargarConjuntosATarvo(const std::vector<ConjuntoComplemento*>& listadoConjuntos,
                           std::string_view fabricante, const std::string& informacionSerializada);
// The same for the state's sets, the stored record written from them (informacionSerializadaDe).
void cargarConjuntosATarvo(const EstadoComplemento& e, std::string_view fabricante);

}  // namespace addon
