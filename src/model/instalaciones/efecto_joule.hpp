// Joule-effect generators and electric boilers: checks, seasonal efficiency, host-row tail, their
// records in the exchange document pair and the reading of those records.
#pragma once

#include "core/xml.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/contexto_importacion.hpp"

namespace model {

namespace efectoJoule {

// Resistances give heat, never cold: a Joule-effect generator (or electric boiler) marked as
// covering cooling gets one message; otherwise the flag's own checks.
orm::Messages validadorServicioRef(const EquipoGeneracion& generador);

// The estimated mode's data for the host's seasonal-efficiency function: its nominal efficiency.
orm::Kwargs datosCalculo(const EquipoGeneracion& generador);
// The estimated mode's seasonal efficiency for a service: the host's value for hot water and for
// heating when covered, the empty text otherwise and always for cooling.
Value rendEst(const EquipoGeneracion& generador, Servicio servicio);

// The estimated mode's host-row tail (position 7): the nominal efficiency in the hot-water and
// heating slots it covers, the host's fixed flags, and the single-service block. A covered slot
// without nominal efficiency is a UserDataError, never a "None" the reader could not take back.
Value cola(const EquipoGeneracion& generador);
// Reads the nominal efficiency from the hot-water slot when hot water is covered, else from the
// heating slot when heating is.
void importarCola(EquipoGeneracion& generador);
// The electric boilers' readers take the boiler type from position 3 of the row first.
void importarTipoDeFila(EquipoGeneracion& caldera);

// The Quenta record (`HydronicLoopEquipment`) of an estimated Joule-effect generator or electric
// boiler, appended complete to `elementoPadre`. A generator the generators' writers refuse
// (`generadores_documentos::faltasEscritura`: services without host code, say) is a UserDataError
// and writes nothing.
void exportarAXML(const EquipoGeneracion& generador, core::xml::Element& elementoPadre);
// The gbXML loop of the same generator, appended complete to `elementoPadre`; refused as the record.
void exportarAGbXML(const EquipoGeneracion& generador, core::xml::Element& elementoPadre);
// The number in both records' ids: the registry number; an electric boiler whose project also
// holds an estimated Joule-effect generator of the same number takes "E" before it, so that the
// reader never pairs one with the other's record.
std::string numeroId(const EquipoGeneracion& generador);

// The class the import makes for a gbXML `HydronicLoopEquipment` and its Quenta record: the
// estimated Joule-effect generator or electric boiler; null for any other generator.
const orm::ClassInfo* claseDesdeQuenta(const core::xml::Element& elementoGbXML, const core::xml::Element& quenta);
// Fills a Joule-effect generator or electric boiler from the gbXML equipment element and the Quenta
// record of the same id: name, fuel, zone, services, nominal efficiencies, mode, type, covered areas,
// then the tank. Every value is read and checked before any is stored; a missing record, name or
// power element or `powerType`, a fuel word outside the table or a text that is no finite number is
// a FileError.
void importarDesdeQuentaATarvo(ContextoImportacion& contexto, EquipoGeneracion& generador,
                               const core::xml::Element& elementoGbXML);
// The import's generator step for these kinds: the record of the class the pair calls for, made,
// linked to the context's project, filled and held to what its writers would refuse, all or
// nothing; null when the element is of another generator kind or has no Quenta record.
Model* importarGenerador(ContextoImportacion& contexto, const core::xml::Element& elementoGbXML);

}  // namespace efectoJoule

}  // namespace model
