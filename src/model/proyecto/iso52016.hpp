// The seam of the ISO 52016 calculation: the monthly and the hourly run of a project, through which
// the project's calls go. The model holds no calculation of its own: the one in use is installed
// from above (by the start-up of the library iso52016_provisional in every program that links it,
// a fake in tests).
#pragma once

#include <optional>

#include "core/value.hpp"

namespace model {

class Proyecto;

// The engine as the project's calls use it. Each run returns a new result object
// (`DatosEdificioResultadosISO52016`) holding the gross heating and cooling demands `ddaBrutaCal`
// and `ddaBrutaRef` and the primary-energy figures `enPrimNoRen` and `enPrim` (kWh/m² per year).
// `datosGlobales` is the host's global data of the project's rating (null when the host gave none:
// the engine works them out).
class CalculoIso52016 {
 public:
  virtual ~CalculoIso52016() = default;
  virtual core::Value mensual(Proyecto& proyecto, const core::Value& datosGlobales) = 0;
  // `tasaVentilacion` in air changes per hour, none for the engine to work it out; the caller's
  // progress object is handed on.
  virtual core::Value horario(Proyecto& proyecto, const core::Value& datosGlobales,
                              std::optional<double> tasaVentilacion, const core::Value& barraProgreso) = 0;
};

// The calculation in use, an InternalError when none was installed (a program that rates links a
// library that installs one at start); and the setting of another one (null for none), returning
// the one it replaces. Not owned.
CalculoIso52016& calculoIso52016();
CalculoIso52016* setCalculoIso52016(CalculoIso52016* calculo);

}  // namespace model
