// The seam of the ISO 52016 calculation: the monthly and the hourly run of a project, through which
// the project's calls go, and the stand-in in use until the engine is joined.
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

// Until the ISO 52016 engine is joined, both runs answer the host's rating of the project (the four
// figures of its results), named for what they are: a stand-in of the monthly and hourly figures.
class CalificacionTarvoComoIso52016 : public CalculoIso52016 {
 public:
  core::Value mensual(Proyecto& proyecto, const core::Value& datosGlobales) override;
  core::Value horario(Proyecto& proyecto, const core::Value& datosGlobales, std::optional<double> tasaVentilacion,
                      const core::Value& barraProgreso) override;
};

// The calculation in use (the stand-in above unless one was set), and the setting of another one
// (null puts the stand-in back); returns the one it replaces, null for the stand-in. Not owned.
CalculoIso52016& calculoIso52016();
CalculoIso52016* setCalculoIso52016(CalculoIso52016* calculo);

}  // namespace model
