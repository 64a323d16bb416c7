// Construction-library records in the exchange documents: a material read from its gbXML layer and
// its gbXML and Quenta material elements, a material group named from the Quenta document, and a
// library frame's Quenta element.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/models.hpp"

namespace model {
class GrupoMaterial;
class Marco;
class Material;
}  // namespace model

namespace model::biblioteca {

// Fills a `Material` from a gbXML `LayerId`: the layer it names gives the name and the material
// id, the gbXML material its thickness, conductivity, density and specific heat, the Quenta
// material its vapour diffusion factor (unset when empty), its group (a new group record) and its
// picture file name (as written, empty too). Throws FileError when an element the reading needs is missing
// or a number does not read.
void importarMaterialDesdeQuentaATarvo(Material& material, const core::xml::Element& raizGBXML,
                                       const core::xml::Element& raizXML, const core::xml::Element& layerId);
// The same, with the two documents' elements already indexed by id: a reader of many layers builds
// the indexes once. The group it makes, if any, is added to `creados`, and a group of that name
// `creados` holds already (made by the same reading) is taken instead of a new one.
void importarMaterialDesdeQuentaATarvo(Material& material, const documentos::IndicePorId& gbXML,
                                       const documentos::IndicePorId& quenta, const core::xml::Element& layerId,
                                       std::vector<GrupoMaterial*>* creados = nullptr);

// Names a `GrupoMaterial` from the `Group` child of a Quenta `Material` element, unchanged.
void importarGrupoDesdeQuentaATarvo(GrupoMaterial& grupo, const core::xml::Element& materialQuenta);

// Appends the Quenta `Frame` element of a library `Marco`.
void exportarMarcoAXML(const Marco& marco, core::xml::Element& elementoPadre);

// The id that ties a material's gbXML `Layer`, gbXML `Material` and Quenta `Material`: "Material"
// and the record's id.
std::string idMaterial(const Material& material);
// The id of the gbXML `Layer` of a material, which every `LayerId` of a construction names: a
// function of the material id alone, so that two materials of one name keep two layers and the id
// is a valid XML id whatever the name holds. The name travels in the Layer's `Name`.
std::string idCapa(const Material& material);

// Appends the material's Quenta `Material` element: its vapour diffusion factor (no text when it
// is zero or has none), its group's name (no text without a group), the file name of its picture
// and three empty elements the format reserves.
void exportarMaterialAXML(const Material& material, core::xml::Element& elementoPadre);
// Appends the material's gbXML `Material` element: "material <id>" as its name, its thickness,
// conductivity, density and specific heat (each left out when it has no value) and fixed roughness
// and absorptances. Everything is read before anything is appended: a value that cannot be written
// appends nothing.
void exportarMaterialAGbXML(const Material& material, core::xml::Element& elementoPadre);
// Appends the gbXML `Layer` of a material: id idCapa, the material's name (left out when empty) and
// its material id.
void exportarCapaAGbXML(const Material& material, core::xml::Element& elementoPadre);

}  // namespace model::biblioteca
