// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareMedidas(orm::Module&) {}

}  // namespace model
