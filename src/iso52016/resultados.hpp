// The results record of an ISO 52016 run (`DatosEdificioResultadosISO52016`): the host's results
// pipeline run on the run's gross heating and cooling demands, giving the building's energy
// indicators.
#pragma once

#include <memory>

#include "core/value.hpp"
#include "iso52016/generacion.hpp"
#include "iso52016/motores.hpp"
#include "tarvo/resultados_edificio.hpp"

namespace iso52016 {

class DatosEdificioResultadosISO52016 {
 public:
  // Builds the host's pipeline on `datosIniciales` and `datosGlobales` (with the main window, none
  // outside the host), takes the demands (kWh/m², both 0 or positive: the cooling one with the sign
  // the engines do not give it) and computes the indicators, then runs the host's check of the
  // electricity generated. Any failure, of the host's constructor or of a step, reaches the caller
  // with its message: no record is left whose figures a failed step did not compute.
  DatosEdificioResultadosISO52016(const core::Value& datosIniciales, const core::Value& datosGlobales,
                                  double ddaBrutaCal = 0.0, double ddaBrutaRef = 0.0);

  double ddaBrutaCal() const;
  double ddaBrutaRef() const;
  // Total, renewable and non-renewable primary energy, kWh/m².
  double enPrim() const;
  double enPrimRen() const;
  double enPrimNoRen() const;
  // The record as the project's calls and the host see it: the pipeline object holding every figure.
  core::Value valor() const { return core::Value(core::ObjectPtr(base_)); }
  const tarvo::ResultadosEdificio& base() const { return *base_; }

  // The host's gross-demand steps, replaced here: the demands come from the engine. Calling one is
  // a fault of the program (InternalError "Se ha llamado al método <nombre>").
  [[noreturn]] void calculoDdasBrutas() const;
  [[noreturn]] void calculoDdasBrutasPorVentilacion() const;
  [[noreturn]] void calculoExperimentoFinal() const;

  // The generators of one service for the net demand `dda` (kWh/m²), heating and cooling completed
  // by the reference generator, taken in by the pipeline under the service's code.
  void calculoEquiposGeneracion(double dda, const core::Value& instalacion, Servicio servicio);
  // Raises `enPrim` and `enPrimRen` by the net yield of the building's energy contributions when it
  // is above 0. UserDataError listing the members of contributions that cannot be read.
  void correcionEnergiaPrimariaRenovableYTotalDeLasContribuciones();

 private:
  // The eight steps, once, from the constructor.
  void calculoIndicadoresEnergeticos();

  std::shared_ptr<tarvo::ResultadosEdificio> base_;
};

// The host's results base of the engine project's runs: each run's record is a new results record
// above, built on the run's demands, its `enPrim` and the other indicators complete. A failing
// step reaches the caller and no record is given.
class BaseResultadosTarvo : public BaseResultados {
 public:
  core::Value construye(const core::Value& datosIniciales, const core::Value& datosGlobales,
                        const DemandasBrutasISO52016& demandas) override;
};

}  // namespace iso52016
