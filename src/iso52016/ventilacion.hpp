// The engine project's ventilation rate, air changes per hour.
#pragma once

#include "core/value.hpp"

namespace model {
class Proyecto;
}

namespace iso52016 {

// The primary-air flow of a project: the sum of its primary-air installations' equivalent flows
// (reduced by their heat recovery), m³/h; 0 without any.
double caudalAirePrimario(const model::Proyecto& proyecto);

// renh ÷ altura + caudal ÷ area ÷ altura, h⁻¹: the host's `renh` (m³/h per m² of floor), the free
// height (m), the floor area (m²) and the primary-air flow (m³/h). core::UserDataError naming the
// datum when the height or the area is not above 0, also without primary air.
double tasaVentilacion(double renh, double alturaM, double areaM2, double caudalAirePrimarioM3h);

// The rate of a project from the host's global data of its rating (`renh`) and the project's
// primary air. UserDataError when there are no global data (the building was not rated);
// core::FileError when they hold no number `renh`.
double tasaVentilacion(const model::Proyecto& proyecto, const core::Value& datosGlobales, double alturaM,
                       double areaM2);

}  // namespace iso52016
