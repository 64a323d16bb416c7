// Exterior facades and walls against the ground, in the three definition modes of the U value: rows
// of the opaque-element family, and their reading from the exchange documents.
#pragma once

#include <string_view>
#include <vector>

#include "model/envolvente/cerramiento.hpp"

namespace model {

class ContextoImportacion;

// Called by declareFachadasCubiertasSuelos, which fixes the order of the three families.
void declareFachadas(orm::Module& m);

namespace fachadas {
// The class the exchange-document import makes of a gbXML `Surface` whose construction has the id
// `idConstruccion`: a vertical surface ("90" tilt) of type "ExteriorWall" exposed to the sun is an
// exterior facade, one of type "UndergroundWall" not exposed a wall against the ground; the mode is
// the estimated one when the id holds "Estimada", else the known one when it holds "Conocida",
// else the default one. Null for any other surface.
const orm::ClassInfo* claseDeSuperficie(const core::xml::Element& surface, std::string_view idConstruccion);
// Reads every exterior facade and wall against the ground of the context's document pair into
// its project: for each gbXML `Construction`, in document order, the surfaces that name it, each
// read with the Quenta record when the Quenta document holds a construction of that id. All or
// nothing: a failed reading leaves every registry as it was. The elements read, in order.
std::vector<Model*> importarDesdeQuentaATarvo(ContextoImportacion& ctx);
// The known elements' Quenta `Construction` record: their mass, only when both U and mass are known.
void registroConocido(const Cerramiento& r, core::xml::Element& elementoPadre);
}  // namespace fachadas

// The compass orientation of an exterior facade (a mixin with no bases and no registry).
ORM_MIXIN(FachadaExterior);

// Its lookup order ends [..., Cerramiento, Model, FachadaExterior]: the mixin, which stands on
// nothing, comes after `Model`.
ORM_CLASS(FachadaExteriorDefecto, Cerramiento);
ORM_CLASS(FachadaExteriorEstimada, Cerramiento);
ORM_CLASS(FachadaExteriorConocida, Cerramiento);
// Walls against the ground have no compass orientation: construction leaves an empty host byte
// text as a plain attribute, outside the field declarations (the host's own value, kept apart from
// an empty text wherever it is copied).
ORM_CLASS(FachadaTerrenoDefecto, Cerramiento);
// Defined by typed values, never by layers.
ORM_CLASS(FachadaTerrenoConocida, Cerramiento);
ORM_CLASS(FachadaTerrenoEstimada, Cerramiento);

}  // namespace model
