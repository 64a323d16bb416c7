// The energy contributions in the Quenta exchange document: a record of the add-on's own, as the
// gbXML document has no element for them.
#pragma once

#include "core/xml.hpp"

namespace model {

class ContextoImportacion;
class ContribucionEnergetica;

// Appends the contribution's `EnergyContribution` record under `elementoPadre`: its zone and name,
// its fuel, the three renewable shares (%) and the five energies (kWh), each value it holds.
void exportarContribucionAXML(const ContribucionEnergetica& contribucion, core::xml::Element& elementoPadre);

// Every `EnergyContribution` record of the Quenta document, in document order, becomes a
// contribution of the context's project; all or nothing. A record whose value is no number, or
// whose zone is none of the project's, is a FileError naming the record.
void importarContribucionesDesdeQuenta(ContextoImportacion& ctx);

}  // namespace model
