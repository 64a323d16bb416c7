// The party wall `Medianera` and the interior partitions against unconditioned spaces, by kind and
// mode: rows of the opaque-element family.
#pragma once

#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/particiones_documentos.hpp"

namespace model {

// A wall shared with an adjoining building. Its own `masaDelMuro` is taken out of the named values
// first, because the element construction underneath accepts only its four values.
ORM_CLASS(Medianera, Cerramiento);

// Known partitions stand on the element directly: they have neither the layered definition nor
// the constructive-system link of the other known-mode elements.
ORM_CLASS(ParticionInteriorConocida, Cerramiento);
// The estimated vertical and upper partitions; unrelated to the estimated mode of other elements.
ORM_CLASS(ParticionInteriorEstimada, Cerramiento);

// Mixin of the horizontal partitions: listed first in their bases so that its host-row writing
// wins over that of the element.
ORM_MIXIN(ParticionInteriorHorizontal);

// --- Vertical partitions ---
ORM_CLASS(ParticionInteriorVerticalConocida, Cerramiento);
ORM_CLASS(ParticionInteriorVerticalDefecto, Cerramiento);
ORM_CLASS(ParticionInteriorVerticalEstimada, Cerramiento);

// --- Upper horizontal partitions (the ceiling below an unconditioned space) ---
ORM_CLASS(ParticionHorizontalSuperiorConocida, Cerramiento);
ORM_CLASS(ParticionHorizontalSuperiorDefecto, Cerramiento);
ORM_CLASS(ParticionHorizontalSuperiorEstimada, Cerramiento);

// --- Lower horizontal partitions (the floor above an unconditioned space) ---
ORM_CLASS(ParticionHorizontalInferiorConocida, Cerramiento);
ORM_CLASS(ParticionHorizontalInferiorDefecto, Cerramiento);
// Stands on the element itself, not on the estimated-partition base: it declares its own fields.
ORM_CLASS(ParticionHorizontalInferiorEstimada, Cerramiento);

}  // namespace model
