// The host's building-load and fuel-cost functions.
#pragma once

#include "core/value.hpp"

namespace tarvo {

// The host's `calculoCargasEdificio`: the mean internal load of a tertiary building in W/m² for
// its use profile ("Intensidad Media - 12h"), its lighting power (W) and its floor area (m²).
// Our approximation: the sensible occupancy and equipment loads of the profile's intensity plus
// the lighting power per m², averaged over the week (24-hour profiles run every day, the others on
// five days a week). Throws core::ValueError for an unknown profile and for an area of 0.
namespace standin {
double calculoCargasEdificio(const core::Value& tipoUso, double potenciaIluminacion, double area);

// The host's `calculoPrecioCombustibleConsumido`: the yearly energy cost of a building in €.
// Our approximation: the sum over the fuels of the consumption map of consumption (kWh/m²·year) ×
// area (m²) × price (€/kWh). A fuel with a consumption other than 0 whose price is missing or null
// is a core::UserDataError naming the fuel; a consumption or price that is no number is a
// core::FileError naming the fuel.
double calculoPrecioCombustibleConsumido(const core::Value& diccConsumoCombustible,
                                         const core::Value& diccPreciosCombustibles, double area);
}  // namespace standin

}  // namespace tarvo
