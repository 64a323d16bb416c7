// A stand-in for the set's `convierteEnCasoBase` while the improved project's builder is not in the
// program: the equipment-change tests hand it the project it must link.
#pragma once

#include <functional>

#include "model/proyecto/medidas.hpp"

namespace modeltest {

// What the stand-in does when called (a test sets it; unset, the call is an internal error), and
// how many times it has been called since the test began.
extern std::function<model::Proyecto&(model::ConjuntoMedidaMejora&)> casoBaseProvisional;
extern int llamadasCasoBaseProvisional;

}  // namespace modeltest
