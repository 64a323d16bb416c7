// Lighting installations in the exchange document pair: the Quenta and gbXML `LightingSystem` records.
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

}  // namespace model
