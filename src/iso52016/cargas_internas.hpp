// The engine project's thermal-mass class and the monthly mean powers of its lighting and
// equipment gains, inputs of the monthly engine.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace iso52016 {

// The monthly method's internal heat-capacity classes.
enum class ClaseConstructiva { MuyLigero, Ligero, Medio, Pesado, MuyPesado };
// "Muy ligero", "Ligero", "Medio", "Pesado", "Muy pesado".
std::string_view texto(ClaseConstructiva clase);

// The class of a building of `pesoEdificioKg` on `areaM2` of floor: its capacity, 800 J/(kg·K)
// times its mass per m², against 80 000, 110 000, 165 000 and 260 000 J/(m²·K), each bound
// belonging to the lighter class. core::UserDataError when the area is not above 0.
ClaseConstructiva tipoConstruccion(double pesoEdificioKg, double areaM2);

// Twelve monthly values, January first, W for the whole building.
using Mensual = std::array<double, 12>;

// Lighting: a residential type 1.87 W/m² of floor; a tertiary one the share of the lighting power
// (W) its hour mark gives ("8h" 0.29, "12h" 0.4, "16h" 0.52, "24h" 0.76). UserDataError naming the
// building type for one that is neither.
Mensual potenciaMediaMensualIluminacion(std::string_view tipoEdificio, double areaM2, double potenciaIluminacionW);

// Equipment from fixed values: residential 1.87 W/m²; tertiary the intensity's 2.0, 6.0 or 10.0 W/m²
// times the hour mark's share. UserDataError naming the building type for one that is neither, or
// a tertiary text without an intensity mark.
Mensual potenciaMediaMensualEquiposDefecto(std::string_view tipoEdificio, double areaM2);

// Equipment from the equipment-availability calendar's monthly mean values (one a month, per m²):
// each scaled by the floor area; twelve zeros when no calendar was found.
std::vector<double> potenciaMediaMensualEquipos(double areaM2, const std::vector<double>* valoresMediosMensuales);

}  // namespace iso52016
