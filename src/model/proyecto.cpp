// Placeholder.
#include "model/proyecto.hpp"

#include "model/declarations.hpp"

namespace model {

void declareLocalidadTarvo(orm::Module&) {}
void declareProyecto(orm::Module&) {}
void LocalidadTarvo::create() {}

}  // namespace model
