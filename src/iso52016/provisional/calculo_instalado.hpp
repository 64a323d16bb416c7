// The ISO 52016 calculation the library installs at a program's start: the project's seam on the
// engine project, our monthly engine and the hourly stand-in engine, the host's results pipeline.
#pragma once

#include "model/proyecto/iso52016.hpp"

namespace iso52016 {

// Installs as the project's ISO 52016 calculation (model::setCalculoIso52016) the engine project's
// one (CalculoIso52016Proyecto): the monthly run on our monthly engine (MotorMensualPropio) over the
// bundled reference climates, the hourly run on the hourly stand-in (MotorHorarioProvisional), both
// records built by the host's results pipeline (BaseResultadosTarvo). The engines and the base live
// for the whole program; nothing is read and the host is not asked until a run needs it. The
// library's start-up calls it before `main`, so every program that links the library has it
// installed; calling it again (after a test installed another) installs the same calculation.
// Returns it.
model::CalculoIso52016& instalaCalculoIso52016();

}  // namespace iso52016
