// The ids that tie a gbXML document together, one function per referenced kind, and the one number
// text of its decimals: every writer names what it writes, and every reference names it, only here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace model::gbxml {

// A text as part of an XML id (an NCName): letters A-Z a-z, digits, '.' and '-' as they are, every
// other character as "_x" and its code point in (at least four) upper-case hex digits and "_"
// ("Planta 1" gives "Planta_x0020_1", "_" gives "_x005F_"), a byte that is no UTF-8 as "_y" and its
// two hex digits and "_". Injective: distinct texts give distinct results. The result may start
// with a digit, so it only ever follows a prefix.
std::string paraId(std::string_view texto);

// The `Building` of the project's administrative record `id`: "Building<id>".
std::string idEdificio(std::int64_t idDatosAdministrativos);
// The `Space` of a zone: "Space_", its name through paraId, "_" and the zone's id, so that two zones
// of one name keep two spaces. Injective: paraId writes no "_" but in its escapes, so the last "_"
// parts name and id. The name travels in the space's `Name`; a reader resolves a reference
// through the document's `Space`, never by decoding its id.
std::string idEspacio(std::int64_t idZona, std::string_view nombre);
// The whole building's name, "Edificio objeto": the `Name` of its `Space` and `Zone`.
inline constexpr std::string_view kNombreEdificioObjeto = "Edificio objeto";
// The `Space` of the whole building, written for a project without zones, which has no zone record
// to number it: distinct from every zone's space.
std::string idEspacioEdificioObjeto();
// Whether a `Space` id is the whole building's: ours, or its name, which other writers use as its id.
bool esEspacioEdificioObjeto(std::string_view id);
// The `Zone` of a zone: "Tz__Floor<zone id>"; and the whole building's.
std::string idZona(std::int64_t idZona);
std::string idZonaEdificioObjeto();
// The `Surface` of an opaque element: "Surface_<element id>".
std::string idSuperficie(std::int64_t idCerramiento);
// The `Opening` of an opening: "Window_<opening id>".
std::string idVentana(std::int64_t idHueco);
// The `Construction` of an opaque element: its class name, "_" and its id
// ("FachadaExteriorConocida_12"); the reader takes the class from it.
std::string idConstruccion(std::string_view clase, std::int64_t idCerramiento);
// The `Material` of a library material: "Material<material id>".
std::string idMaterial(std::int64_t idMaterial);
// The `Layer` of a library material, one per material, which every `LayerId` names:
// "Layer_Material<material id>". The material's name travels in the layer's `Name`.
std::string idCapa(std::int64_t idMaterial);

// A real as the gbXML schema's decimals take it: rounded to 12 significant digits, without
// trailing zeros but one decimal kept on a whole value (120.0, 85.35), never in exponent form
// (1e-05 is "0.00001"), never empty. Nan and inf have no such text: UserDataError
// "El dato <dato> no es un número finito".
std::string numero(double x, std::string_view dato);

}  // namespace model::gbxml
