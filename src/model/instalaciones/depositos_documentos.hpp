// The hot-water storage tank in the Quenta exchange document: the tank block inside a generator's
// element, the tank's own element, and the readers' tank step.
#pragma once

#include "core/xml.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/contexto_importacion.hpp"

namespace model {

// The tank children every generator element carrying a tank holds, appended to `elementoGenerador`
// in this order: DHWTankPresent ("True" when the generator has a tank), DHWUA, Multiplier,
// UACalculationType ("Conocida", "Estimada" or "Por defecto" by the tank's mode), HighTemperature,
// LowerTemperature, TankVolume, InsulationType, Thickness. Without a tank all but the first are
// empty; a value the tank's mode does not hold, a volume, multiplier or thickness of 0 and an empty
// insulation type leave their child empty too.
void escribirBloqueDeposito(core::xml::Element& elementoGenerador, const EquipoGeneracion& generador);

// The tank on its own: one `HydronicLoopEquipment` "HydronicLoopDHW" under `elementoPadre`, with
// the generator's service code and definition mode as attributes, its zone, hot-water area, type
// and hot-water flag, then the tank's values as in the block. A tank without a generator is a
// UserDataError.
void exportarDepositoAXML(core::xml::Element& elementoPadre, const DepositoAcumulacion& deposito);

// The readers' tank step. When the generator's Quenta element says "True" in DHWTankPresent: the
// tank's mode (UACalculationType when it names one; otherwise estimated when both InsulationType and
// Thickness have text, else default), a new tank of that mode linked to the generator, then filled
// from the element's children. A tank the generator held before is deleted once the import is
// confirmed; until then it is kept, so an undone reading leaves the generator with it. The step is
// all or nothing: when it fails, the new tank is removed and the one held before linked again.
// A child whose text is not a finite number with a decimal point is a FileError naming the child
// and the field's label.
void importarDepositoDesdeQuenta(ContextoImportacion& contexto, EquipoGeneracion& generador,
                                 const core::xml::Element& elementoQuenta);

// Fills an existing tank from the children of its generator's Quenta element, each only when the
// child is there with a text other than a lone line feed. The rows its mode reads of one table:
// the default tank the first four (Multiplier, TankVolume, HighTemperature, LowerTemperature), the
// estimated one also InsulationType and Thickness, the known one the temperatures and DHWUA.
void importarDepositoDesdeQuentaATarvo(DepositoAcumulacion& deposito, const core::xml::Element& elementoQuenta);

}  // namespace model
