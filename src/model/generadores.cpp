// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareGeneradores(orm::Module&) {}

}  // namespace model
