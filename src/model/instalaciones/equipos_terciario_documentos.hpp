// Fans, pumps and cooling towers in the Quenta exchange document: their element, and its reading.
#pragma once

#include <string>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "orm/model.hpp"

namespace model {

class EquipoElectricoGranTerciario;

// What the element's writer would refuse of a record (empty when nothing): a consumption it cannot
// give (a known record without one, an estimate lacking a value it needs; for the step and curve
// modes, worked out with the owner's climate and use, only once the record has an owner). The
// writer refuses through the same step; the reader hands this list to the import's writability
// rule.
std::vector<std::string> faltasEscrituraEquipo(const EquipoElectricoGranTerciario& equipo);

// The Quenta element of a fan (`VentilationFan`), pump (`Pump`) or cooling tower (`CoolingTower`),
// appended complete to `elementoPadre`: id, equipment type and definition mode as attributes; then
// Zone, Name, the type (empty without one), Service, Consumption (worked out now in the estimated
// modes) and, each only when the record holds it, the estimated mode's power, hours with demand,
// no-demand flag, season length and no-demand fraction, then the step mode's power fraction of each
// step (`PowerFractionStep10` ... `PowerFractionStep100`) or the curve mode's coefficients
// (`CurveCoefficient1` ... `CurveCoefficient4`). A consumption it cannot give is a UserDataError,
// and nothing is appended.
void exportarEquipoAXML(core::xml::Element& elementoPadre, const EquipoElectricoGranTerciario& equipo);

// Fills a fan, pump or tower from its Quenta element: name, zone (the last zone of the record's
// project with that name), type, service, the known consumption (only records that store one), the
// estimated values (only records whose mode has them), and the steps or coefficients of the step
// and curve modes. A child counts only when it holds a value.
// All or nothing: every child is read and converted before any field is written, so a number that
// is no finite decimal (a FileError naming the field, and the element by its name and id) leaves the
// record as it was.
void importarEquipoDesdeQuenta(EquipoElectricoGranTerciario& equipo, const core::xml::Element& elemento);

// The project's fans, pumps and cooling towers of the Quenta document, in document order: a record
// of the kind in the mode each element's `calculationType` names (none for another text), linked to the
// project and filled from its element, held to what its writer would refuse, then noted in the id
// map under the element's id. All or nothing: when one element fails, none of the step's records
// stays.
void importarEquiposDesdeQuenta(ContextoImportacion& contexto);

}  // namespace model
