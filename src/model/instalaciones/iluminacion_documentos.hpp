// Lighting installations and primary air in the exchange document pair.
#pragma once

#include <string>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "orm/model.hpp"

namespace model {

class Iluminacion;
class AirePrimario;

// The id both records of a lighting installation carry, "LightingSystem_<n>": the reader pairs them
// by it. An estimated installation whose project also holds a known one of the same registry
// number takes "E" before the number.
std::string idIluminacion(const Iluminacion& iluminacion);

// The last zone of the context's project whose name is exactly `nombre` (the installations'
// readers take the last, as the documents' zone lists are read); null without project or match.
Zona* ultimaZonaDeNombre(const ContextoImportacion& contexto, const std::string& nombre);

// What the lighting writers would refuse of an installation (empty when nothing): an estimated one
// without lamp or with a lamp the exchange table lacks, a power that cannot be worked out (a known
// one without power; an estimated one without illuminance or area) or is no finite number, an
// activity the exchange table lacks. The writers refuse through the same steps; the reader hands
// this list to the import's writability rule.
std::vector<std::string> faltasEscrituraIluminacion(const Iluminacion& iluminacion);

// The Quenta record of a lighting installation, appended to `elementoPadre`: its zone, lit area
// (whenever given), representation flag, activity, illuminance (whenever given) and name. An
// activity the exchange table lacks is a UserDataError naming it, and nothing is appended.
void exportarIluminacionAXML(core::xml::Element& elementoPadre, const Iluminacion& iluminacion);

// The gbXML record, appended to `elementoPadre`: the lamp (estimated lighting) and the power, as
// the gbXML schema takes a lighting system (its name travels in the Quenta record). A lamp type the
// exchange table lacks, or a power that is no finite number, is a UserDataError and nothing is
// appended.
void exportarIluminacionAGbXML(core::xml::Element& elementoPadre, const Iluminacion& iluminacion);

// The class the import makes for a gbXML `LightingSystem` by its Quenta record: known or estimated
// lighting by the record's calculation type; null for any other text, and for a record without
// children.
const orm::ClassInfo* claseIluminacionDesdeQuenta(const core::xml::Element& quenta);
// Fills a lighting installation from its gbXML `LightingSystem` and the Quenta record of the same
// id: name (the Quenta record's; a document that has it only in the gbXML record is read from
// there), power or lamp by the installation's mode, mode text, zone, lit area, representation flag,
// activity and illuminance. Every value is read and checked before any is stored; a missing record
// or name, a lamp or activity outside the exchange tables and a text that is no finite number are
// FileErrors. What is read is then held to what the writers would refuse of it
// (`faltasEscrituraIluminacion`): a refusal is a FileError naming the record and its id.
void importarIluminacionDesdeQuenta(ContextoImportacion& contexto, Iluminacion& iluminacion,
                                    const core::xml::Element& elementoGbXML);
// The import's lighting step: for every gbXML `LightingSystem` with a usable Quenta record, in
// document order, a record of the class it calls for, linked to the context's project and filled.
// All or nothing: when one fails, none of the step's records stays.
std::vector<Iluminacion*> importarIluminaciones(ContextoImportacion& contexto);

// The Quenta record of a primary-air unit, appended to `elementoPadre`: zone, name, flow, recovery
// flag and the recovery's seasonal efficiency. An unset name or flow leaves its element empty, so
// that what is written can always be read back.
void exportarAirePrimarioAXML(core::xml::Element& elementoPadre, const AirePrimario& airePrimario);

// Fills a primary-air unit from its Quenta `AirPrimaryEquipment` element: zone, name, flow,
// recovery flag and its seasonal efficiency, each only when its child has a value. Every value is
// read and checked before any is stored; a flow or efficiency that is no finite number is a
// FileError.
void importarAirePrimarioDesdeQuenta(ContextoImportacion& contexto, AirePrimario& airePrimario,
                                     const core::xml::Element& elementoQuenta);
// The import's primary-air step: a unit for every `AirPrimaryEquipment` of the Quenta document, in
// document order, linked to the context's project and filled; all or nothing.
std::vector<AirePrimario*> importarAiresPrimarios(ContextoImportacion& contexto);

}  // namespace model
