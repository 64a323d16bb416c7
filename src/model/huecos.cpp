// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareHuecos(orm::Module&) {}

}  // namespace model
