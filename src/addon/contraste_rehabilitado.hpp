// The renovated building a whole-building set was read with, held against the project it is the
// renovation of: its rows paired with the project's, and what of it is not the project with the
// set's measures.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/mensaje.hpp"
#include "core/value.hpp"

namespace addon {

class ConjuntoComplemento;

// The lists of the host's envelope array whose rows are elements: opaque elements (rows, named by
// their first cell), openings (host objects, named by `descripcion`) and thermal bridges (rows).
enum class ListaEnvolvente { Opacos, Huecos, Puentes };

// The rows of one list of a set's renovated building paired with the project's rows of that list,
// by the one pairing of an element and its counterpart (model::conjuntos::emparejaPorPosicion: the
// row at its own place under its name, else the one row left bearing its name), and what that
// leaves: a row left on each side at the same place, whose data the certifier measures in the host
// but its name are the same (an opaque element's type, area and orientation; an opening's area,
// orientation and number; a bridge's row), is that element renamed. Two rows swapped are paired by
// their names, each with its own.
struct FilasEmparejadas {
  // For each row of the renovated building, the project's row that is its element; none for an
  // element the project no longer has, or one that cannot be told apart.
  std::vector<std::optional<std::size_t>> delRehabilitado;
  // For each row of the project, the renovated building's row that is its element; none for an
  // element added since, or one that cannot be told apart.
  std::vector<std::optional<std::size_t>> delProyecto;
  // The names borne by rows of both sides that neither their places nor a name borne once pair:
  // which of them is which cannot be told.
  std::vector<std::string> ambiguos;
};
FilasEmparejadas emparejaConElProyecto(ListaEnvolvente lista, const core::Value& rehabilitadas,
                                       const core::Value& delProyecto);

// The rows of a list of the set's renovated building (the host's rating of the file its
// whole-building group names), and of the project it renovates; null where there is none.
core::Value filasRehabilitadas(const ConjuntoComplemento& conjunto, ListaEnvolvente lista);
core::Value filasDelProyecto(const ConjuntoComplemento& conjunto, ListaEnvolvente lista);
// Whether the set's renovated building has an opaque element or an opening: a building the host
// rated has them, and one with neither is no rating of a project file (the host rates none without
// an envelope), with no row to pair.
bool tieneFilasCalificadas(const ConjuntoComplemento& conjunto);

// The name a row of a list goes by: its first cell, or an opening's `descripcion`; none without one.
std::optional<std::string> nombreDeFila(const core::Value& fila);

// Where the renovated building of a set read back from a saved project (the host's rating of the
// file its whole-building group names) is not the set's project with the set's measures, one line
// each, naming the element, or the measure, and both values. Its rows are paired with the
// project's as emparejaConElProyecto pairs them, and then:
// - an element of the renovated building the project no longer has is named as gone; one the
//   project has and the renovated building has not, as added, with whether a maker's measure of the
//   set acts on it now (for an opaque element or an opening, where the set holds a maker's measure
//   of its kind); elements of one name that cannot be told apart are named by that name;
// - of each pair, a datum of the project's own that differs: an opaque element's name, type, area
//   or orientation, an opening's name, area, orientation or number (the rest of their rows is the
//   writing's or a measure's), a bridge's row but the linear transmittance a thermal-bridge measure
//   gives its kind; the zones and the rest of the envelope as they are; the installations, but
//   where an installations measure gives them;
// - a maker's measure of the set the file does not carry: none of its elements changed.
// Empty for a set that matches, for a set without a rated whole-building group or project, for one
// without the maker's products (its renovated building is the host's own) and for a renovated
// building with no opaque element and no opening (no rating of a project file).
std::vector<core::Mensaje> diferenciasConElProyecto(const ConjuntoComplemento& conjunto);

// The differences one after another, as one text ("; " between them).
core::Mensaje diferenciasEnUna(const std::vector<core::Mensaje>& diferencias);

// What the start-up tells the user of a set whose renovated building does not match the project
// (`diferencias`, diferenciasConElProyecto): its name, the differences, that the add-on rates it
// again from its measures on the project and hands it back so when it is closed, and that until
// then the host keeps, and saves, the set as it was.
core::Mensaje avisoNoCoincideConElProyecto(const std::string& nombre, const std::vector<core::Mensaje>& diferencias);

}  // namespace addon
