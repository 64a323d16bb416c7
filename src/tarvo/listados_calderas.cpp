// The host's calderas option lists.
#include "tarvo/listados.hpp"

namespace tarvo {

void fillListadosCalderas(Listados&) {}

}  // namespace tarvo
