// Helpers the opaque-element tests share: a project of a given period and climate zones, and an
// element seen through its family interface.
#pragma once

#include <cstddef>

#include "model/cerramiento.hpp"
#include "model/proyecto.hpp"

namespace modeltest {

// A project built in the given period (its position in the host's list of building codes), in the
// given HE1 and NBE climate zones.
model::Proyecto* proyectoEn(std::size_t periodo, const char* he1, const char* nbe);

model::FamiliaCerramiento& familia(orm::Model* r);

}  // namespace modeltest
