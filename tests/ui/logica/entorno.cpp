// The window logic's tests run with the add-on's Spanish translation loaded, as the windows do.
#include "support/con_traduccion.hpp"

namespace {

const testing::Environment* const entorno = testing::AddGlobalTestEnvironment(new modeltest::ConTraduccion);

}  // namespace
