// The host's names of its envelope objects that the building model reads and writes.
#pragma once

namespace tarvo {

// The name by which the host's rows and zone objects call the whole building.
inline constexpr const char* kEdificioObjeto = "Edificio Objeto";

}  // namespace tarvo
