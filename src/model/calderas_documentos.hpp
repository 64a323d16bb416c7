// Boilers in the Quenta exchange document: one `HydronicLoopEquipment` per boiler.
#pragma once

#include "core/xml.hpp"
#include "orm/model.hpp"

namespace model {

// What differs between the boiler modes' elements.
enum class ModoElementoCaldera {
  // "ApproximatedBoilerEquipment_<n>"; combustion data; the tank block for hot water and heating.
  Estimada,
  // "KnownBoilerEquipment_<n>".
  Conocida,
  // "<name><n>", not read back; the type always written, "None" without one.
  Curva,
};

// Appends the boiler's element as the last child of `elementoPadre`: its id, the equipment-type
// text of its service code and its definition mode as attributes, then its zone, covered areas,
// type and the data of its mode.
void exportarCalderaAXML(const orm::Model& caldera, core::xml::Element& elementoPadre, ModoElementoCaldera modo);

}  // namespace model
