// The export of the project to its host arrays followed by a rating. The export itself is in
// proyecto_exportacion.cpp.
#include "model/proyecto/proyecto.hpp"

namespace model {

void Proyecto::exportarYCalculoCalificacion() {
  exportarAAplicacionTarvo();
  tarvo().calculoCalificacion();
}

}  // namespace model
