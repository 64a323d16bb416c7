// The host classes a project file may hold, the only ones its reader builds.
#pragma once

#include <vector>

#include "core/pickle.hpp"

namespace tarvo::standin {

// The host's measure groups (and whole-building groups), its layered compositions, its opening
// objects and its zones: the objects the host stores in its project files.
const std::vector<core::pickle::AllowedClass>& clasesDelArchivoDeProyecto();

}  // namespace tarvo::standin
