// The hourly run of an engine project: the engine's inputs (constants, the merged elements'
// parallel arrays, bridges, ground, capacity and power limits) and its calls in order.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "core/value.hpp"
#include "iso52016/copias.hpp"
#include "iso52016/motores.hpp"

namespace iso52016 {

// The hourly correction of an opening's solar transmittance over the run's climate table, one
// multiplier per row.
using CorreccionTransmisionSolar = std::function<std::vector<double>(const HuecoISO52016&, const TablaClima&)>;

// No correction: 1.0 for every row.
std::vector<double> sinCorreccionTransmisionSolar(const HuecoISO52016& hueco, const TablaClima& tabla);

// The engine's climate table as an opening's hourly correction reads it: one row per simulated hour
// holding the hour, the outdoor temperature (°C), the month (1 to 12) and the radiation (W/m²) on
// each tag of `kColumnasRadiacion`, in that order; and the position in a row of each tag's radiation.
std::vector<std::vector<double>> filasTablaClima(const TablaClima& tabla);
const std::map<std::string, std::size_t, std::less<>>& diccionarioColumnas();

// The opening's own correction over the run's climate table (its incidence modifier, solar
// protections and lowered shutters), one multiplier per row: what a run hands the engine.
std::vector<double> correccionHorariaDelHueco(const HuecoISO52016& hueco, const TablaClima& tabla);

// Builds an engine with `fabrica`, fills it and runs it; returns it with its demands. The merged
// elements live only in this call. Nothing is caught: a failure reaches the caller and no engine
// is returned. UserDataError for a tertiary project without floor area.
std::unique_ptr<MotorHorario> calculoHorario(const ProyectoISO52016& proyecto, FabricaMotorHorario& fabrica,
                                             const CorreccionTransmisionSolar& correccion,
                                             const core::Value& barraProgreso = core::Value());

}  // namespace iso52016
