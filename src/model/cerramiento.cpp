// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareCerramientoBase(orm::Module&) {}

}  // namespace model
