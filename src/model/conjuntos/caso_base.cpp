// The improved project as a base case: the set rated, then its improved project built from the
// rated group.
#include "model/conjuntos/proyecto_mejorado.hpp"
#include "model/proyecto/medidas.hpp"

namespace model {

Proyecto& ConjuntoMedidaMejora::convierteEnCasoBase() {
  // Everything read from the group below comes from this rating; a failed rating builds nothing.
  calculoCalificacion();
  return conjuntos::construyeProyectoMejorado(*this);
}

}  // namespace model
