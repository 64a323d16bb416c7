// Generators read back from the exchange-document pair: the steps every generator kind shares and
// the choice of class for a pair of equipment elements.
#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "orm/model.hpp"

namespace model {

class Proyecto;

namespace generadores_documentos {

// --- Writing ---

// The ids of one export, shared by both documents: an id is given as asked where it is free, and
// with the first free suffix "_2", "_3", ... where another element of the export took it (the
// known and curve heat pumps all ask for one and the same id).
class IdsDocumentos {
 public:
  std::string reserva(std::string_view id);

 private:
  std::set<std::string, std::less<>> usados_;
};

// What every generator kind written into the pair gives the export (a piece of its mode's entry).
struct DocumentosGenerador {
  // The id the kind's writers give its equipment, in both documents.
  std::string (*idDocumentos)(const EquipoGeneracion& g);
  // Appends the Quenta element, complete, under that id.
  void (*escribirQuenta)(const EquipoGeneracion& g, core::xml::Element& elementoPadre, const std::string& id);
  // Appends the gbXML loop, complete, its equipment under that id and the loop's own id taken from
  // `ids`; null for a kind without loop.
  void (*escribirGbXML)(const EquipoGeneracion& g, core::xml::Element& elementoPadre, const std::string& id,
                        IdsDocumentos& ids);
};

// A kind's writers on their own, for one generator: its Quenta element, and its gbXML loop with
// ids of its own. A generator the writers refuse (`faltasEscritura`) is a UserDataError.
void exportarQuentaSolo(const EquipoGeneracion& generador, const DocumentosGenerador& documentos,
                        core::xml::Element& elementoPadre);
void exportarGbXMLSolo(const EquipoGeneracion& generador, const DocumentosGenerador& documentos,
                       core::xml::Element& elementoPadre);

// Writes every generator of the project into both documents (the Quenta element under `tarvo`,
// the loop under `raizGbXML`), in the order of its installations, with ids from `ids`. A
// generator that cannot be written (`faltasEscritura`) is checked first and goes to the project's
// `erroresExportacion` instead; one whose writing fails goes there too, and neither document keeps
// any part of it.
void exportarGeneradores(Proyecto& proyecto, core::xml::Element& tarvo, core::xml::Element& raizGbXML,
                         IdsDocumentos& ids);

// What a generator kind gives the shared gbXML loop: its ids, loop and equipment types, and the
// member holding its power (null, or a member the record does not hold: no power text).
struct LazoGbXML {
  std::string idLazo, idEquipo;
  std::string_view loopType, equipmentType;
  const orm::Handle* potencia = nullptr;
};

// Appends the generator's loop, complete, as the last child of `elementoPadre`: a `HydronicLoop`
// holding one `HydronicLoopEquipment` with `Name`, `Power` (kW, the gbXML fuel word, "Other" use
// for electricity and "Heating" otherwise) and the first seasonal efficiency given (neither none
// nor 0; hot water, heating, cooling) as a ratio, 0 for a value missing (gbXML's numbers cannot
// be empty); electricity adds an "EnergyFactor" of 1. A fuel the gbXML fuel table lacks
// (`palabraCombustible`) is a UserDataError and writes nothing.
void exportarLazoAGbXML(const EquipoGeneracion& generador, core::xml::Element& elementoPadre, const LazoGbXML& lazo);

// The loop type of a service code: hot water, heating, and chilled water for any other (none too).
std::string_view tipoLazo(std::optional<CodigoServicio> codigo);

// A generator's Quenta `HydronicLoopEquipment`, not yet attached: `id`, the equipment-type text of
// its service code, its definition mode, and its `Zone` child (the zone's name, empty without
// zone). A generator whose services have no code is a UserDataError.
core::xml::Element elementoQuenta(const EquipoGeneracion& generador, std::string id);

// The gbXML word of the generator's fuel; a fuel the table lacks (none included) is a UserDataError
// naming the generator. Every gbXML writer of a generator takes its word from here.
std::string palabraCombustible(const EquipoGeneracion& generador);

// What the writers of every generator kind refuse of the record itself (empty when nothing):
// services without code, an estimated tank whose insulation has no thickness, a fuel without gbXML
// word. The shared export sets such a generator aside; every writer of one generator (a kind's
// own, the Joule-effect kinds', the constant-efficiency record's) refuses it through
// `refusaSiFalta`; the readers hand the list to the import's writability
// rule, so that what they accept is what the writers write back. What the host works out from the
// project (the seasonal efficiency) is not the record's: a project without climate does not make
// its generators unwritable.
std::vector<std::string> faltasEscritura(const EquipoGeneracion& generador);
// A UserDataError listing `faltasEscritura` (each naming the generator) when it is not empty.
void refusaSiFalta(const EquipoGeneracion& generador);

// --- Reading ---

// A generator as the readers' messages name it: "el generador «<name>»".
std::string descripcion(const EquipoGeneracion& generador);

// The fuel of a gbXML equipment element: the word of its `Power`'s `powerType` through the fuel
// table. A `Power` missing, a `powerType` missing or without text, and a word the table lacks are
// FileErrors naming the equipment's id.
Value combustibleDePotencia(const core::xml::Element& equipoGbXML);

// How a child's text becomes a member's value.
enum class Conversion {
  // A decimal number with a point (FileError otherwise, "nan" and "inf" included).
  Numero,
  // The same for a covered area, where 0 leaves the member at its default, 0.0: the writers leave
  // an area of 0 out, and a record read back from their documents holds the default.
  Superficie,
  // The text as it stands.
  Texto,
  // True for exactly "True", false for any other text.
  Verdad,
};

// One child of a generator's Quenta element and the member it fills when it holds a value (it
// exists and its text is neither empty nor a lone line feed).
struct HijoQuenta {
  std::string_view nombre;
  const orm::Handle* miembro;
  Conversion conversion;
};

// What a generator kind adds to the shared reading.
struct LecturaPropia {
  // The kind's own children of the Quenta element, read in this order after the covered areas.
  std::span<const HijoQuenta> hijos;
  // Where the text of the gbXML `Power` goes (kW); null for a kind that keeps no power.
  const orm::Handle* potencia = nullptr;
  // The first gbXML `Efficiency` (a ratio) goes, as a percentage, to the known efficiency of every
  // covered service.
  bool rendimientosConocidos = false;
  // A hot-water-only generator with neither area given takes its zone's area for hot water.
  bool superficieACSDeZona = false;
  // A step of the kind's own once the children are read (the heat pump's age, say); may be null.
  void (*despues)(EquipoGeneracion& generador, const core::xml::Element& elementoQuenta) = nullptr;
};

// Fills `generador` (whose `proyecto` is set) from its gbXML equipment element and the Quenta
// element of the same id, in this order: name (`Name`, required) and fuel (`powerType` of
// `Power`, required, through the fuel table), the power and efficiency the kind asks for, the
// definition mode (`calculationType`), the services (`equipmentType`, only ever set to true),
// the zone (`Zone`: the last zone of the project of that name), the type (`GeneratorType`), the
// covered areas (`HeatingCoverage`, `CoolingCoverage`, `DHWCoverage`), the kind's children and
// step, the hot-water area from the zone when the kind asks for it, then the tank. The generator
// goes in the import's id map under the equipment's id. A document that does not hold what is
// read (no `Name`, `Power` or `powerType`, a fuel word the table lacks, a number that is none) is a
// FileError; a reading that fails leaves no tank behind (the record itself is `importarGenerador`'s).
void leerPar(ContextoImportacion& ctx, EquipoGeneracion& generador, const core::xml::Element& equipoGbXML,
             const LecturaPropia& propia);

// The readers of the kinds read back from the pair: the known and the estimated boiler, the
// estimated heat pump.
void importarCalderaConocida(ContextoImportacion& ctx, EquipoGeneracion& caldera, const core::xml::Element& equipoGbXML);
void importarCalderaEstimada(ContextoImportacion& ctx, EquipoGeneracion& caldera, const core::xml::Element& equipoGbXML);
void importarBombaDeCalorEstimada(ContextoImportacion& ctx, EquipoGeneracion& bomba, const core::xml::Element& equipoGbXML);

// The project's step for one gbXML `HydronicLoopEquipment`: finds the Quenta element of the same
// id, chooses the class from its `calculationType`, the text of its `GeneratorType` and (for
// boilers) the gbXML fuel, makes the record in the import's project and reads it. Null when the
// pair names no class read here (no Quenta element, no id, another kind): the pair is skipped.
// What is read is held to what its writers would refuse (`faltasEscritura`): a refusal is a
// FileError naming the generator and the equipment's id. All or nothing: when reading fails, the
// record is removed again and the error goes on.
EquipoGeneracion* importarGenerador(ContextoImportacion& ctx, const core::xml::Element& equipoGbXML);

// Every generator of the gbXML document: each `HydronicLoopEquipment` that is a direct child of a
// `HydronicLoop`, in document order. What each one gives is `importarGenerador`'s.
void importarGeneradores(ContextoImportacion& ctx);

// --- The generators' own records ---

// The constant-efficiency generator and the known Joule-effect generator and electric boiler
// (constant-efficiency modes of their kinds) have no gbXML loop: they carry a Quenta record of their
// own, shaped as the generators' elements. The known heat pump carries one too, beside the element
// the host reads (which lacks its name, fuel and efficiencies).
inline constexpr std::string_view kElementoRendimientoConstante = "ConstantEfficiencyEquipment";
// The curve boiler and the curve heat pump, beside the element the host reads (which lacks their
// name, fuel, power and curve), carry a record of the same shape with their curve's data.
inline constexpr std::string_view kElementoCurva = "CurveEfficiencyEquipment";
// Its id: "ConstantEfficiencyEquipment_<n>", "KnownJouleEquipment_<n>" for a Joule-effect generator,
// "KnownElectricBoilerEquipment_<n>" for an electric boiler, "KnownHeatPumpEquipment_<n>" for a
// known heat pump, "CurveBoilerEquipment_<n>" and "CurveHeatPumpEquipment_<n>" for the curve modes.
std::string idRendimientoConstante(const EquipoGeneracion& generador);
// Appends the generator's record, complete, to `elementoPadre`: id, the equipment-type text of its
// service code and its definition mode as attributes; then Zone, Name, the heating, cooling and
// hot-water areas, GeneratorType, Fuel, then the class's own data: the known efficiencies of hot
// water, heating and cooling; or the curve's power, nominal efficiency, part-load range,
// temperatures and coefficients (the heat pump's type too). Each child is empty when the member
// holds no value; then the tank block. A generator the writers refuse (`faltasEscritura`) is a
// UserDataError and writes nothing.
void exportarRendimientoConstanteAXML(const EquipoGeneracion& generador, core::xml::Element& elementoPadre);
// The class a record calls for, by its element name, mode and type: of the known mode, the known
// Joule-effect generator for the type "Efecto Joule", the known electric boiler for a boiler type,
// the known heat pump for a heat-pump type, the constant-efficiency generator for its own type; of
// the curve mode, the curve boiler for a boiler type and the curve heat pump for a heat-pump type;
// null for any other.
const orm::ClassInfo* claseRendimientoConstanteDesdeQuenta(const core::xml::Element& elemento);
// Fills the generator from its record: name (`Name` required), zone (the last of that name), the
// services of its equipment type, mode, then each child of its class (an empty one unsets its
// member, as its writer writes a member without value), then the tank.
// Every value is read and checked before any is stored; a text that is no finite number is a
// FileError.
void importarRendimientoConstanteDesdeQuenta(ContextoImportacion& ctx, EquipoGeneracion& generador,
                                             const core::xml::Element& elemento);
// The import's step for these records: for every record of the Quenta document that calls for a
// class (the constant-efficiency records, then the curve ones, each in document order), a generator
// of it linked to the context's project, filled, held to what its writers would refuse, and noted
// in the id map. All or nothing.
std::vector<EquipoGeneracion*> importarRendimientosConstantes(ContextoImportacion& ctx);

}  // namespace generadores_documentos

}  // namespace model
