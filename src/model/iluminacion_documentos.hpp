// Lighting installations and primary air in the exchange document pair.
#pragma once

#include "core/xml.hpp"
#include "orm/model.hpp"

namespace model {

// The Quenta record of a lighting installation, appended to `elementoPadre`: its zone, lit area,
// representation flag, activity and illuminance. An activity the exchange table lacks is a
// UserDataError naming it.
void exportarIluminacionAXML(core::xml::Element& elementoPadre, const orm::Model& iluminacion);

// The gbXML record, appended to `elementoPadre`: name, lamp (estimated lighting) and power. A lamp
// type the exchange table lacks is a UserDataError naming it.
void exportarIluminacionAGbXML(core::xml::Element& elementoPadre, const orm::Model& iluminacion);

// The Quenta record of a primary-air unit, appended to `elementoPadre`: zone, name, flow, recovery
// flag and the recovery's seasonal efficiency.
void exportarAirePrimarioAXML(core::xml::Element& elementoPadre, const orm::Model& airePrimario);

}  // namespace model
