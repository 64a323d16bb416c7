// Fans and pumps in the Quenta exchange document: their element, and its reading.
#pragma once

#include "core/xml.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "orm/model.hpp"

namespace model {

class EquipoElectricoGranTerciario;

// The Quenta element of a fan (`VentilationFan`) or pump (`Pump`), appended to `elementoPadre`:
// id, equipment type and definition mode as attributes; then Zone, Name, the type, Service,
// Consumption (worked out now in the estimated modes) and, each only when the record holds it, the
// estimated mode's power, hours with demand, no-demand flag, season length and no-demand fraction.
// Cooling towers have no element: they write nothing.
void exportarEquipoAXML(core::xml::Element& elementoPadre, const EquipoElectricoGranTerciario& equipo);

// Fills a fan or pump from its Quenta element: name, zone (the last zone of the record's project
// with that name), type, service, the known consumption (only records that store one), and the
// estimated values (only records whose mode has them). A child counts only when it holds a value.
// All or nothing: every child is read and converted before any field is written, so a number that
// is no finite decimal (a FileError naming the child) leaves the record as it was.
void importarEquipoDesdeQuenta(EquipoElectricoGranTerciario& equipo, const core::xml::Element& elemento);

// The project's fans and pumps of the Quenta document, in document order: a known or estimated
// record for each element whose `calculationType` names one of those modes, linked to the project
// and filled from its element, then noted in the id map under the element's id. Each record is read
// all or nothing within the context's reading.
void importarEquiposDesdeQuenta(ContextoImportacion& contexto);

}  // namespace model
