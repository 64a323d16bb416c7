// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareEquiposTerciario(orm::Module&) {}

}  // namespace model
