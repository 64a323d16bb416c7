// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareDatosProyecto(orm::Module&) {}
void declareDatosClienteInforme(orm::Module&) {}

}  // namespace model
