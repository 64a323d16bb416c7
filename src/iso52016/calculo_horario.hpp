// The hourly run of an engine project: the engine's inputs (constants, the merged elements'
// parallel arrays, bridges, ground, capacity and power limits) and its calls in order.
#pragma once

#include <functional>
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

// Builds an engine with `fabrica`, fills it and runs it; returns it with its demands. The merged
// elements live only in this call. Nothing is caught: a failure reaches the caller and no engine
// is returned. UserDataError for a tertiary project without floor area.
std::unique_ptr<MotorHorario> calculoHorario(const ProyectoISO52016& proyecto, FabricaMotorHorario& fabrica,
                                             const CorreccionTransmisionSolar& correccion,
                                             const core::Value& barraProgreso = core::Value());

}  // namespace iso52016
