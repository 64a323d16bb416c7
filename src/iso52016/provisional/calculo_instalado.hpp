// The ISO 52016 calculation the programs install at start: the project's seam on the engine project,
// our monthly engine and the hourly stand-in engine, the host's results pipeline.
#pragma once

#include "model/proyecto/iso52016.hpp"

namespace iso52016 {

// Installs as the project's ISO 52016 calculation (model::setCalculoIso52016) the engine project's
// one (CalculoIso52016Proyecto): the monthly run on our monthly engine (MotorMensualPropio) over the
// bundled reference climates, the hourly run on the hourly stand-in (MotorHorarioProvisional), both
// records built by the host's results pipeline (BaseResultadosTarvo). The engines and the base live
// for the whole program; no data file is read until a run needs it. Every program and window that
// rates a project calls it once at start, after the host is set; calling it again installs the
// same calculation. Returns it.
model::CalculoIso52016& instalaCalculoIso52016();

}  // namespace iso52016
