// Roofs to outside air and roofs against the ground, in the three definition modes of the U value:
// rows of the opaque-element family.
#pragma once

#include <span>

#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/filas_tarvo.hpp"

namespace model {

// Called by declareFachadasCubiertasSuelos, which fixes the order of the three families.
void declareCubiertas(orm::Module& m);

// The roofs against the ground share this mixin (no bases and no registry), standing before the
// mode base.
ORM_MIXIN(CubiertaTerreno);

// A roof's orientation is always "Techo", kept as a plain attribute: roofs have no compass
// orientation field to validate it against. Default and estimated roofs are replaced by known ones,
// openings included.
ORM_CLASS(CubiertaExteriorDefecto, Cerramiento);
ORM_CLASS(CubiertaExteriorEstimada, Cerramiento);
ORM_CLASS(CubiertaExteriorConocida, Cerramiento);
ORM_CLASS(CubiertaTerrenoDefecto, Cerramiento);
ORM_CLASS(CubiertaTerrenoConocida, Cerramiento);
ORM_CLASS(CubiertaTerrenoEstimada, Cerramiento);

}  // namespace model
