// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareInstalacionesBase(orm::Module&) {}

}  // namespace model
