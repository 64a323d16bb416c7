// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareParticiones(orm::Module&) {}

}  // namespace model
