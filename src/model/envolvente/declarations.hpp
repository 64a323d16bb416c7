// The declarations of the families of the envelope, which the load sequence calls in its order.
#pragma once

#include "orm/classinfo.hpp"

namespace model {

void declareCerramientoBase(orm::Module& m);          // constructive systems and the opaque-element base
void declareFachadasCubiertasSuelos(orm::Module& m);  // facades, roofs and floors
void declareParticiones(orm::Module& m);              // party walls, partitions, thermal bridges, administrative data
void declareHuecos(orm::Module& m);                   // openings and solar protections

}  // namespace model
