// The declarations of the families of the installations, which the load sequence calls in its order.
#pragma once

#include "orm/classinfo.hpp"

namespace model {

void declareInstalacionesAuxiliar(orm::Module& m);  // the installations of an owner, a base of the project
void declareInstalacionesBase(orm::Module& m);    // installations base, storage tanks, constant-efficiency equipment
void declareGeneradores(orm::Module& m);          // boilers, heat pumps, Joule effect, electric boilers
void declareEquiposTerciario(orm::Module& m);     // lighting, primary air, large tertiary equipment, contributions

}  // namespace model
