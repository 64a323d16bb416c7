// The stand-in's envelope objects and routines: zones, wall compositions, default-value tables and U values.
#pragma once

#include <string_view>

#include "core/pickle.hpp"
#include "core/value.hpp"
#include "tarvo/envolvente.hpp"

namespace tarvo::standin {

// A host zone object (the host's zone class), made without arguments: its `nombre`, `superficie`
// and `raiz` are empty texts until set.
core::ObjectPtr nuevaZonaTarvo();

// A host wall composition, as the host keeps it in `listadoComposicionesCerramientos` and in its
// project files: `nombre` (byte text), `transmitancia`, `peso` and `materiales` (the host material
// rows of its layers).
core::ObjectPtr composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                       const core::Value& peso, const core::Value& materiales);

// The default-value tables of the envelope (see Host::tablasValores). Opaque elements are looked
// up by kind and contact, the period's position in the list of building codes (0 before any
// thermal rule, 1 NBE-CT-79, 2 the 2006 DB-HE, 3 the 2013 DB-HE), the HE1 zone (its winter letter)
// and the NBE zone; a roof against the ground is the period's roof under a typical layer of earth.
// Estimated elements (mode word "Estimado") are looked up by what their
// construction is instead: an exterior facade by [type, cavity or wall, insulated?, insulation], a
// wall against the ground by [insulated?, insulation], the insulation being [type, thickness,
// conductivity] or [resistance]. A data list too short for its items, a period or zone the tables do not hold,
// or a kind or contact they do not know, is an InternalError: the model builds these lists.
// Estimated roofs (mode "Estimado") are looked up by their construction choices instead (roofs to
// outside air: [roof kind, slab, air chamber, insulated, insulation list]; roofs against the ground:
// [insulation list], ["SinAislamiento"] when uninsulated), as are estimated floors over outside air
// ([slab, infill blocks, insulated, insulation list]); they answer the U of the layers without
// surface resistances. A choice the tables do not know, or an insulation number missing, is a
// UserDataError. A floor on the ground may give its depth band ("-0.5" or "+0.5") in place of
// the NBE zone.
core::ObjectPtr tablasValores(const core::Value& tipo, const core::Value& enContactoCon, const core::Value& datos,
                              const core::Value& modoDefinicionU);

// The U of an exterior element (W/m²K): 1 / (1/UCapas + Rsi + Rse), with the surface resistances of
// EN ISO 6946 for the heat-flow direction. An unknown direction, or a UCapas that is not a positive
// number, is an InternalError.
double cerramientosExteriores(double UCapas, std::string_view direccionFlujo);

// The U of a ventilated facade (W/m²K): the outer leaf and the ventilated cavity count for nothing
// and the outer surface resistance becomes the inner one (EN ISO 6946, very well ventilated air
// layers): 1 / (1/UCerramiento + 2·Rsi). A UCerramiento that is not a positive number is an
// InternalError.
double fachadaVentilada(double UCerramiento);

// The U of a wall against the ground (W/m²K), after the buried-wall method of EN ISO 13370 for a
// ground of conductivity 2 W/mK: it falls as the depth of the buried part and the construction's
// resistance grow. A negative resistance, or a depth that is not positive, is a UserDataError.
double murosEnContactoConElTerreno(double resistencia, double profundidad);
// The U of a roof under earth (W/m²K): 1 / (1/UCapas + Rsi + e/λ + Rse), with the upward-flow
// surface resistances of EN ISO 6946 and the earth taken at λ = 2.0 W/mK (the default soil of
// EN ISO 13370). A UCapas that is not a positive number, or a negative or non-finite thickness, is
// a UserDataError.
double cubiertaTerreno(double UCapas, double espesorTierra);
// The factor b of a partition towards an unconditioned space (see Host::particionesInterioresCaso1).
// Areas that are not positive, an unknown insulation case or a ventilation other than 0 or 1 is an
// InternalError: the model builds these arguments.
double particionesInterioresCaso1(double superficieParticion, double superficieCerramiento,
                                  std::string_view aislamiento, int ventilacion);

// The U of a partition (W/m²K): 1 / (1/UCapas + 2 Rsi), both faces inside the building.
double particionesInterioresResistencias(double UCapas, std::string_view direccionFlujo);

// The U of a floor over a crawl space (see Host::camaraSanitaria): 1 / (R + 0.34 + 0.4 + 0.04 B'),
// B' at most 20 m. A dimension or resistance that is not positive is an InternalError.
double camaraSanitaria(double dimensionCaracteristica, double resistencia);

// The factor b of a floor over a garage (see Host::particionesInterioresCaso2): Hue / (Hiu + Hue).
double particionesInterioresCaso2(double superficieParticion, double UParticion, double superficieCerramiento,
                                  int ventilacion, double volumen);

}  // namespace tarvo::standin
