// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareZonas(orm::Module&) {}

}  // namespace model
