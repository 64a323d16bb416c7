// Our stand-in of the host's results pipeline (`datosEdificioResultados`) and of its gross
// hot-water demand (`calculoDdaBrutaACS`): deterministic steps on the official conversion factors
// the rating stand-in uses.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tarvo/host.hpp"

namespace tarvo::standin {

// The pipeline on the data of the rating stand-in (`datosIniciales` of its rating object). `dI`
// holds every member of `datosIniciales` and, where they lack one: `Q_ACS` its `consumoDiarioACS`
// (l/day; 0 without it), `extrapeninsular` its `esExtrapeninsular`, `provincia` the empty text,
// installation groups without generators, empty system lists and an empty contributions list
// (`ListadoContribucionesEnergeticas`). FileError when `datosIniciales` is not a host object.
//
// The steps: net demands equal the gross ones (the rating's data carry no recovery ahead of the
// generators); lighting and large tertiary equipment draw electricity, each system its `potencia`
// (kW) for its `horasFuncionamiento` (h/year) over the building's area; contributions add the
// `electricidadGen` (kWh/year) of each over the area as `enFinalGeneradaElectricidad`; the global
// step sums every service taken in (`enFinal`, `emisiones`, `enPrim`, `enPrimRen`, `enPrimNoRen`);
// the check sets `electricidadGeneradaExcedente`, the generated electricity the building does not
// use itself. Each service taken in leaves its sums as `enFinal<servicio>`, `emisiones<servicio>`,
// `enPrim<servicio>`, `enPrimRen<servicio>` and `enPrimNoRen<servicio>`.
class DatosEdificioResultados : public ResultadosEdificio {
 public:
  DatosEdificioResultados(const core::Value& datosIniciales, const core::Value& datosGlobales);

  core::Value calculoDdasNetas() override;
  void calculoResultadosParcialesEdificio(const ResultadosParciales& resultados, std::string_view tipo) override;
  void calculoIluminacion(std::string_view servicio) override;
  void calculoEquiposGT(const core::Value& instalacion, std::string_view servicio) override;
  void calculoContribuciones() override;
  void calculoResultadosGlobalesEdificio() override;
  void comprobacionConsumoEnergiaElectricaGenerada() override;
  core::ObjectPtr clone() const override { return std::make_shared<DatosEdificioResultados>(*this); }

 private:
  // The electricity of a list of systems, kWh/m², taken in as the service's partial results.
  void electricidadDeSistemas(const core::Value& sistemas, std::string_view servicio);

  std::vector<std::pair<std::string, ResultadosParciales>> servicios_;
};

// `calculoDdaBrutaACS`: Q_ACS (l/day) × 365 × 4.18/3600 kWh/(l·K) × (60 °C − the mains water of the
// zone's winter letter) over the area; no storage losses (the third value 0). UserDataError for an
// area that is not above 0 or a zone that is not one of the host's.
core::Value calculoDdaBrutaACS(const ArgumentosNombrados& argumentos);

// `datosEdificioGlobales`: `renh` = `ventilacion` × `altura` of `datosIniciales`, as the rating
// stand-in gives it. FileError for data that are not an object or lack either number.
core::Value datosEdificioGlobales(const core::Value& datosIniciales);

// `ListadoContribucionesEnergeticas`: a new object "ListadoContribucionesEnergeticas" with an empty `listado`.
core::Value listadoContribucionesEnergeticas();

}  // namespace tarvo::standin
