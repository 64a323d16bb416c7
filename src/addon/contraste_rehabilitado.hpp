// The renovated building a whole-building set was read with, held against the project it is the
// renovation of: what of it is not the project with the set's measures.
#pragma once

#include <string>
#include <vector>

#include "core/mensaje.hpp"

namespace addon {

class ConjuntoComplemento;

// Where the renovated building of a set read back from a saved project (the host's rating of the
// file its whole-building group names) is not the set's project with the set's measures, one line
// each, naming the element, or the measure, and both values:
// - a list of the envelope (opaque elements, openings, thermal bridges, zones) of another length than
//   the project's, and in each row, paired with the project's row of its position (the renovated
//   building is written from the project's arrays, row for row), a datum of the project's own that
//   differs: an opaque element's name, type, area or orientation, an opening's name, area,
//   orientation or number (the rest of their rows is the writing's or a measure's), a bridge's row
//   but the linear transmittance a thermal-bridge measure gives its kind; the installations, but
//   where an installations measure gives them;
// - a maker's measure of the set the file does not carry: none of its elements changed.
// Empty for a set that matches, for a set without a rated whole-building group or project, for one
// without the maker's products (its renovated building is the host's own) and for a renovated
// building with no opaque element and no opening (no rating of a project file).
std::vector<core::Mensaje> diferenciasConElProyecto(const ConjuntoComplemento& conjunto);

// What the start-up tells the user of a set whose renovated building does not match the project
// (`diferencias`, diferenciasConElProyecto): its name, the differences and that it is rated again
// from its measures on the project.
core::Mensaje avisoNoCoincideConElProyecto(const std::string& nombre, const std::vector<core::Mensaje>& diferencias);

}  // namespace addon
