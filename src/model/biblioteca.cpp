// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareBiblioteca(orm::Module&) {}

}  // namespace model
