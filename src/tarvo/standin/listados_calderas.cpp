// The host's boiler option lists: the insulation states a boiler may be in.
#include "tarvo/standin/listados.hpp"

namespace tarvo::standin {

void fillListadosCalderas(Listados& l) {
  // The host's own texts are not known here; these stand in for them, one entry per state, with
  // the state at position 0 as in every host list.
  for (const char* estado : {"Bien aislada", "Aislamiento deteriorado", "Sin aislamiento"})
    l.listadoOpcionesAislamientoCaldera.list().push_back(entry({estado}));
}

}  // namespace tarvo::standin
