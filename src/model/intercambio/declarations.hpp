// What the exchange layer adds to the declarations of the layers beneath it.
#pragma once

#include "orm/classinfo.hpp"

namespace model {

// The project's computed members that walk its envelope and its lighting (areas, listings,
// volume, compactness, powers, internal load), in their place in the project's schema.
void esquemaEnvolventeProyecto(orm::ClassBuilder& b);

}  // namespace model
