// The stand-in's U of a floor on the ground: a slab near ground level and a buried slab.
#pragma once

namespace tarvo::standin {

// The U (W/m²K) of a slab on the ground at most 0.5 m deep, from the width of its insulation band
// along the edge (m; 0 without insulation, 1.5 or more for insulation under the whole slab), the
// insulation's resistance (m²K/W) and the slab's characteristic dimension B' (m). After the
// slab-on-ground method of EN ISO 13370 with horizontal edge insulation, on which the slab table
// of CTE DA DB-HE/1 appendix E is built: U falls as B' and the insulation grow. A negative or
// non-finite argument is a UserDataError.
double sueloTerrenoCaso1(double anchoAislamiento, double resistencia, double dimensionCaracteristica);

// The U (W/m²K) of a buried slab, from its depth below ground (m), the slab's whole thermal
// resistance (m²K/W) and B' (m). After the basement-floor method of EN ISO 13370, on which the
// buried-slab table of CTE DA DB-HE/1 appendix E is built: U falls as the depth, the resistance and
// B' grow. A negative or non-finite argument is a UserDataError.
double sueloTerrenoCaso2(double profundidad, double resistencia, double dimensionCaracteristica);

}  // namespace tarvo::standin
