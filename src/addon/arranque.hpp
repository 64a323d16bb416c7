// The add-on's start-up: its functions in one place, from the host's economic data and measure
// groups to the rebuilt sets in the add-on's state.
//
// Its six functions: calculoObjEdificio, crearSolucionesComplemento, importarConjuntosTarvo and
// getConjunto (arranque_conjuntos.hpp, included here), and inicializarCalculo and
// comprobarSiConjuntosSonValidos (below). The start-up takes what it calls from the add-on project
// (proyecto_complemento.hpp), the host link (enlace_tarvo.hpp) and the add-on's sets when it is
// built: a start-up without one of them does not build or link, as the start-up fails to load
// without its modules. Every default list of its functions is made at each call (a default argument
// is evaluated per call), so no two calls share one and nothing a call adds to it is seen by the
// next.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "addon/arranque_conjuntos.hpp"
#include "addon/enlace_tarvo.hpp"
#include "addon/estado.hpp"
#include "addon/proyecto_complemento.hpp"
#include "addon/utilidades.hpp"
#include "core/value.hpp"

namespace addon {

// Whether the host's ten economic values were all numbers, and the warning naming those completed
// (empty when none was).
struct PreciosEnergiaArranque {
  bool estanPreciosEnergia = true;
  std::string mensajeAvisoPreciosEnergia;
  friend bool operator==(const PreciosEnergiaArranque&, const PreciosEnergiaArranque&) = default;
};

// Takes the host's economic data (what its economic panel gives: item 1 the ten values, item 2 the
// cost rows) into the state. The ten values are checked against the catalogue's defaults
// (OnComprobarPreciosEnergia; a list shorter than ten has its missing values completed, values with
// a decimal comma read as numbers). When one was completed, the state keeps the completed list and
// the energy prices of both add-on projects take it where they hold none; the caller then loads that
// list into the host. Economic data without its list of values is a core::FileError; nothing changes
// then.
PreciosEnergiaArranque tomarPreciosEnergia(EstadoComplemento& e, const core::Value& datosEconomicosTarvo,
                                           Traductor traductor = nullptr);

// Keeps the host's measure groups (the very list) and whether they all are valid cases: a group
// whose improved building's `casoValido` is false makes them invalid; one without the value does
// not, nor does one not rated (no improved building) or a value that is no host group, which the
// rebuild keeps as it stands. A value that is no list is a core::FileError.
bool comprobarSiConjuntosSonValidos(EstadoComplemento& e, const core::Value& listadoConjuntosMMUsuario);
// The same over the groups the state holds (`listadoConjuntosMMTarvo`).
bool comprobarSiConjuntosSonValidos(EstadoComplemento& e);

// The start-up's second step, on the host's running main window (after both add-on projects were
// imported): takes the economic panel's data (tomarPreciosEnergia) and, when a value was completed,
// loads the completed list into the host's economic-data panel; has the host rate its measure
// groups (calculoMedidasUsuario, one call); keeps them and whether they all are valid
// (comprobarSiConjuntosSonValidos); and then has the sets rebuilt (`crearSolucionesComplemento`,
// given the state), which keeps a group that is no valid case as it stands. When the host's rating
// fails on a core::FileError or core::UserDataError, each group is rated alone through the same
// call (the window's list set to that group, then put back): those whose rating fails go into the
// state's `gruposQueTarvoNoCalifica` with the host's reason (a whole text of the host's without its
// closing full stop, for it goes inside the notice's sentence), for the rebuild to keep as they stand,
// and the others are rated together again. Returns whether the ten values were numbers and the
// warning naming those completed, for the caller to show. Other errors reach the caller, and so
// does a failed rating that no group gives alone; the steps done stay done.
PreciosEnergiaArranque inicializarCalculo(EstadoComplemento& e,
                                          const std::function<void(EstadoComplemento&)>& crearSolucionesComplemento,
                                          Traductor traductor = nullptr);
// The same with the add-on's own rebuild: crearSolucionesComplemento with the maker word.
PreciosEnergiaArranque inicializarCalculo(EstadoComplemento& e, std::string_view fabricante,
                                          Traductor traductor = nullptr);

}  // namespace addon
