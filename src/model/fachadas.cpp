// Placeholder until the family is declared.
#include "model/declarations.hpp"

namespace model {

void declareFachadasCubiertasSuelos(orm::Module&) {}

}  // namespace model
