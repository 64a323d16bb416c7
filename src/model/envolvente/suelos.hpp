// Floors over outside air and floors on the ground, in the three definition modes of the U value:
// rows of the opaque-element family.
#pragma once

#include <span>

#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/suelos_terreno.hpp"
#include "model/proyecto/filas_tarvo.hpp"

namespace model {

// Called by declareFachadasCubiertasSuelos, which fixes the order of the three families.
void declareSuelos(orm::Module& m);

// The depth of a floor on the ground (a mixin with no bases and no registry). It stands before the
// base that follows it, so what it carries is found before what `Cerramiento` carries: the floor's
// 17-entry host row and the known twin.
ORM_MIXIN(SueloTerreno);

// A floor's orientation is always "Suelo", kept as a plain attribute: floors have no compass
// orientation field to validate it against. Default and estimated floors are replaced by known ones.
ORM_CLASS(SueloExteriorDefecto, Cerramiento);
ORM_CLASS(SueloExteriorConocida, Cerramiento);
ORM_CLASS(SueloExteriorEstimada, Cerramiento);
// A floor on the ground with a known U value but not `SueloTerreno`, so without a depth. The host
// treats it in the estimated mode and with a fixed mass per area; the perimeter is a plain attribute.
ORM_CLASS(SueloTerrenoConocido, Cerramiento);
ORM_CLASS(SueloTerrenoDefecto, Cerramiento);
// A slab on the ground stands on `Cerramiento` directly: its insulation is described by fields of
// its own, too different from the generic estimated ones of `CerramientoEstimado`.
ORM_CLASS(SueloTerrenoEstimado, Cerramiento);

}  // namespace model
