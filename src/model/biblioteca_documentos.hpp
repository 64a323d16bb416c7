// Construction-library records in the exchange documents: a material read from its gbXML layer and
// its gbXML and Quenta material elements, a material group named from the Quenta document, and a
// library frame's Quenta element.
#pragma once

#include "core/xml.hpp"
#include "model/documentos_intercambio.hpp"
#include "model/models.hpp"

namespace model {
class GrupoMaterial;
class Marco;
class Material;
}  // namespace model

namespace model::biblioteca {

// Fills a `Material` from a gbXML `LayerId`: the layer it names gives the name and the material
// id, the gbXML material its thickness, conductivity, density and specific heat, the Quenta
// material its vapour diffusion factor (0.1 without one), its group (a new group record) and its
// picture (one blank without one). Throws FileError when an element the reading needs is missing
// or a number does not read.
void importarMaterialDesdeQuentaATarvo(Material& material, const core::xml::Element& raizGBXML,
                                       const core::xml::Element& raizXML, const core::xml::Element& layerId);
// The same, with the two documents' elements already indexed by id: a reader of many layers builds
// the indexes once.
void importarMaterialDesdeQuentaATarvo(Material& material, const documentos::IndicePorId& gbXML,
                                       const documentos::IndicePorId& quenta, const core::xml::Element& layerId);

// Names a `GrupoMaterial` from the `Group` child of a Quenta `Material` element, unchanged.
void importarGrupoDesdeQuentaATarvo(GrupoMaterial& grupo, const core::xml::Element& materialQuenta);

// Appends the Quenta `Frame` element of a library `Marco`.
void exportarMarcoAXML(const Marco& marco, core::xml::Element& elementoPadre);

}  // namespace model::biblioteca
