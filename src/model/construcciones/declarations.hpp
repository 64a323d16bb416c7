// The declarations of the families of the construction library, which the load sequence calls in its order.
#pragma once

#include "orm/classinfo.hpp"

namespace model {

void declareBiblioteca(orm::Module& m);               // construction library

}  // namespace model
