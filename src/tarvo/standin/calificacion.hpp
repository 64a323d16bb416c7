// The host's rating of a building: its rating object, its classes for dwellings and tertiary
// buildings, and its rating scales. Our own approximation of the host's calculation.
#pragma once

#include <string_view>

#include "core/value.hpp"
#include "tarvo/host.hpp"

namespace tarvo::standin {

// The host rating object. Built from the eight values of `ArgumentosEdificio`, held as attributes
// of the same names; `calificacion` rates the building and leaves `datosResultados`,
// `datosResultadosEdifRef`, `casoValido`, `mensajeAviso`, `mensajeError`, `datosIniciales` and
// `datosGlobales`.
class DatosEdificio : public ObjetoCalificacion {
 public:
  explicit DatosEdificio(std::string className) : ObjetoCalificacion(std::move(className)) {}
  void calificacion() override;
  core::ObjectPtr clone() const override { return std::make_shared<DatosEdificio>(*this); }
};

// The results of one rated building (`datosResultados`, `datosResultadosEdifRef`): every figure is
// an attribute, per m² of useful floor area and year (demands and final energy in kWh, primary energy
// in kWh, emissions in kg CO2), with the class letters (`..._nota`) and the class limits
// (`..._limiteAB` to `..._limiteFG`) of the graded figures. `demanda` is the joint gross demand,
// heating plus cooling (`ddaBrutaCal` + `ddaBrutaRef`). A building that cannot be rated has every
// figure and letter null.
class DatosResultados : public ResultadosCalificacion {
 public:
  DatosResultados() : ResultadosCalificacion("datosResultados") {}
  // Final energy by fuel, kWh/m²·year, keyed by the host fuel names ("Gas Natural", "Gasóleo-C",
  // ...): every fuel, zero included; an empty dictionary for a building that cannot be rated.
  core::Value calculoConsumoEnFinalSegunCombustible() const override;
  core::ObjectPtr clone() const override { return std::make_shared<DatosResultados>(*this); }
};

core::ObjectPtr escalaResidencial();
core::ObjectPtr escalaTerciario();
std::shared_ptr<DatosEdificio> datosEdificio(const ArgumentosEdificio& argumentos);
std::shared_ptr<DatosEdificio> datosEdificioTerciario(const ArgumentosEdificio& argumentos);

// The official conversion factors of a fuel the rating uses: kWh of total and of non-renewable
// primary energy and kg CO2 per kWh of final energy; electricity off the peninsula has its own.
// UserDataError naming the fuel for one outside the host's list.
struct FactoresDePaso {
  double total;
  double noRenovable;
  double emisiones;
};
FactoresDePaso factoresDePaso(std::string_view combustible, bool extrapeninsular);

}  // namespace tarvo::standin
