// What the floors on the ground supply to the element base: their 17-entry host row, the slab's U,
// their Quenta records and the perimeter their known twin takes.
#pragma once

#include <string_view>

#include "model/envolvente/cerramiento.hpp"

namespace core::xml {
class Element;
}

namespace model::suelosTerreno {

// One depth boundary everywhere (calculation, rows, records): a floor at most 0.5 m deep, or of
// no depth, is a slab on the ground; a deeper one is buried.
bool esSolera(const Cerramiento& r);

// The 17-entry host row of a default or estimated floor: the element base's row with the depth
// entries (9: the slab flag, 10: the depth text of a buried floor) before the class tail, which
// moves to 11.
Value exportarAAplicacionTarvo(const Cerramiento& r);
// Reads that row: name, area text, the depth, the class tail, the dimensions and the zone; never a
// shading pattern. An empty list or null reads the row the element keeps.
void importarDeTarvo(Cerramiento& r, const Value& datosOriginalTarvo);

// The known floor's row: the same 17 entries, the depth entries from its U (the host takes it for
// an estimated slab). The known floor is left as it was; a U of 0, or none, is a UserDataError.
Value exportarAAplicacionTarvoConocido(const Cerramiento& r);
// Its tail, in the estimated floor's layout: a continuous insulation of known resistance 1/U.
Value datosConcretosConocido(const Cerramiento& r);
// The perimeter the known floor hands the host, m: its own, else its length, else the side of the
// square of its area four times.
double perimetroConocido(const Cerramiento& r);
// A known ground floor's row read by its class keeps the 17-entry layout: given by values, U and
// mass from entries 3 and 4.
void importarDatosConcretosConocido(Cerramiento& r, const Value& fila);

// The estimated floor's tail (8 entries for a slab, 9 for a buried floor), both ways.
Value datosConcretosEstimado(const Cerramiento& r);
void importarDatosConcretosEstimado(Cerramiento& r, const Value& fila);
// The estimated floor's U through the host's appendix E and its fixed mass, 750 kg/m².
PropiedadesTermicas propiedadesEstimado(const Cerramiento& r);

// The perimeter a default floor's known twin takes, m: that of the rectangle of its length and
// height, else four times the side of the square of its area.
double perimetroDefecto(const Cerramiento& r);

// The Quenta `Construction` records: a default floor writes one only when buried; an estimated
// floor a slab record or a buried-floor record.
void exportarRegistroDefecto(const Cerramiento& r, core::xml::Element& elementoPadre);
void exportarRegistroEstimado(const Cerramiento& r, core::xml::Element& elementoPadre);
// The known floor has no gbXML surface: its record carries the whole element (name, sides, area,
// zone, U, mass and perimeter), and the import reads it from the record alone.
void exportarRegistroConocido(const Cerramiento& r, core::xml::Element& elementoPadre);
// The calculation type of that record.
inline constexpr std::string_view kTipoRegistroConocido = "SueloTerrenoConocido";

}  // namespace model::suelosTerreno
