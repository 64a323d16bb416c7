// Boilers in the Quenta exchange document: one `HydronicLoopEquipment` per boiler.
#pragma once

#include <string_view>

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

// Appends the boiler's gbXML loop, complete, as the last child of `elementoPadre`: a `HydronicLoop`
// (hot-water form for a hot-water-only boiler) holding one `HydronicLoopEquipment` with the name,
// the power and fuel, and the first seasonal efficiency given as a fraction; an electric boiler
// adds an "EnergyFactor" of 1. `prefijo` is the ids' first word ("ApproximatedBoiler",
// "KnownBoiler"); `potencia` is the member holding the power (the known boiler's only when a reader
// set it). A fuel the gbXML fuel table lacks is a UserDataError and writes nothing.
void exportarCalderaAGbXML(const orm::Model& caldera, core::xml::Element& elementoPadre, std::string_view prefijo,
                           const orm::Handle* potencia);

}  // namespace model
