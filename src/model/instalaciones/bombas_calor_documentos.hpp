// Heat pumps in the exchange documents: the Quenta element of each mode and the estimated heat
// pump's gbXML loop.
#pragma once

#include <string>

#include "core/xml.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "orm/model.hpp"

namespace model {

// The id the documents give an estimated heat pump, and the one every known or curve heat pump
// shares.
std::string idBombaEstimada(const EquipoGeneracion& bomba);
inline constexpr const char* kIdBombaDocumento = "HydronicLoopEquiment";

// Appends the estimated heat pump's `HydronicLoopEquipment`, complete, as the last child of
// `elementoPadre`: zone, the three covered areas (text above 0), type, the age (as a period of
// manufacture) for cooling and for heating, heat-pump type, staging, the nominal efficiencies
// given above 0, the empty combustion block, then the tank block. A heat pump whose services
// have no code is a UserDataError and writes nothing.
void exportarBombaEstimadaAXML(const EquipoGeneracion& bomba, core::xml::Element& elementoPadre, const std::string& id);

// The known and the curve heat pump's element: zone, heating and hot-water areas (always), type,
// the COP (heating, else hot water while it consumes), the hot-water area twice more, the tank block.
void exportarBombaAXML(const EquipoGeneracion& bomba, core::xml::Element& elementoPadre, const std::string& id);

// The estimated heat pump's gbXML loop: loop and equipment types by service code, the first
// seasonal efficiency given as a ratio. `idLazo` and `idEquipo` must differ (both are document ids).
void exportarBombaEstimadaAGbXML(const EquipoGeneracion& bomba, core::xml::Element& elementoPadre, const std::string& idLazo,
                                 const std::string& idEquipo);

}  // namespace model
