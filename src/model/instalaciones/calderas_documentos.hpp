// Boilers in the Quenta exchange document: one `HydronicLoopEquipment` per boiler.
#pragma once

#include <string>
#include <string_view>

#include "core/xml.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "orm/model.hpp"

namespace model {

// What differs between the boiler modes' elements.
enum class ModoElementoCaldera {
  // "ApproximatedBoilerEquipment_<n>"; combustion data; the tank block for hot water and heating.
  Estimada,
  // "KnownBoilerEquipment_<n>"; the hot-water area and the tank block.
  Conocida,
  // "<name><n>"; the type always written, "None" without one. Read back from the record of its
  // own written beside it (generadores_documentos::kElementoCurva).
  Curva,
};

// Appends the boiler's element as the last child of `elementoPadre`: its id, the equipment-type
// text of its service code and its definition mode as attributes, then its zone, covered areas,
// type and the data of its mode.
void exportarCalderaAXML(const EquipoGeneracion& caldera, core::xml::Element& elementoPadre, ModoElementoCaldera modo,
                         const std::string& id);
// The id a boiler's element carries in the documents, by its mode.
std::string idCaldera(const EquipoGeneracion& caldera, ModoElementoCaldera modo);

// Appends the boiler's gbXML loop, complete, as the last child of `elementoPadre`: a `HydronicLoop`
// (hot-water form for a hot-water-only boiler) holding one `HydronicLoopEquipment` with the name,
// the power and fuel, and the first seasonal efficiency given as a fraction; an electric boiler
// adds an "EnergyFactor" of 1. `potencia` is the member holding the power (the known boiler's only
// when a reader set it). A fuel the gbXML fuel table lacks is a UserDataError and writes nothing.
void exportarCalderaAGbXML(const EquipoGeneracion& caldera, core::xml::Element& elementoPadre, const orm::Handle* potencia,
                           const std::string& idLazo, const std::string& idEquipo);
// The loop's id: `prefijo` ("ApproximatedBoiler", "KnownBoiler"), "DHW_" for a hot-water-only
// boiler or "_", and the record's number.
std::string idLazoCaldera(const EquipoGeneracion& caldera, std::string_view prefijo);

}  // namespace model
