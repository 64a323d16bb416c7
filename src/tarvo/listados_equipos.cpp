// The host's equipos option lists.
#include "tarvo/listados.hpp"

namespace tarvo {

void fillListadosEquipos(Listados&) {}

}  // namespace tarvo
