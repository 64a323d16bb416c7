// The last step of the ISO 52016 results: the net yield of the building's energy contributions
// (renewable generation, heat recovery) added to its total and renewable primary energy.
#pragma once

#include <string>
#include <vector>

#include "core/value.hpp"

namespace iso52016 {

// The sum over the contributions of their net yields, kWh/m², and what could not be read.
struct RendimientoContribuciones {
  double total = 0.0;
  // One message per member that holds something other than a number (or a number's text, with a
  // decimal point or comma); that term counts 0.
  std::vector<std::string> avisos;
};

// The net yield of the host's contribution records (`listado` of the host's contributions list):
// each gives electricidadGen + calorRecupCal + calorRecupACS (kWh, per m² of `areaM2`) +
// porcACS % of `ddaBrutaACS` + porcCal % of `ddaBrutaCal` − enConsum / area. A member that is
// missing or none counts 0. core::FileError when the list is not a list of host objects;
// core::UserDataError when there is a contribution and the area is not above 0.
RendimientoContribuciones rendimientoContribuciones(const core::Value& listado, double areaM2, double ddaBrutaACS,
                                                    double ddaBrutaCal);

// The primary energy of the building, kWh/m².
struct EnergiaPrimaria {
  double enPrim = 0.0;
  double enPrimRen = 0.0;
};

// Both raised by the yield when it is above 0; unchanged otherwise.
EnergiaPrimaria correccionEnergiaPrimaria(EnergiaPrimaria energia, const RendimientoContribuciones& rendimiento);

}  // namespace iso52016
