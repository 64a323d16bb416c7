// The host's results pipeline of a building (`datosEdificioResultados`): the object that turns a
// building's demands into its energy indicators, step by step.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/value.hpp"

namespace tarvo {

// Per fuel (the host's fuel names), per m² of building area.
using PorCombustible = std::map<std::string, double, std::less<>>;

// One service's partial results as the pipeline takes them (`calculoResultadosParcialesEdificio`):
// final energy (kWh/m²) real, total, renewable and non-renewable, emissions (kg CO2/m²) and primary
// energy (kWh/m²) total, renewable and non-renewable.
struct ResultadosParciales {
  PorCombustible diccEnFinalReal;
  PorCombustible diccEnFinal;
  PorCombustible diccEnFinalRen;
  PorCombustible diccEnFinalNoRen;
  PorCombustible diccEmisiones;
  PorCombustible diccEnPrim;
  PorCombustible diccEnPrimRen;
  PorCombustible diccEnPrimNoRen;
};

// The pipeline is a host object: its attributes are its results (`ddaBrutaCal`, `ddaBrutaRef`,
// `ddaBrutaACS`, `ddaNetaCal`, ..., `enPrim`, `enPrimRen`, `enPrimNoRen`), and `dI` the building
// data it works on: an object with `area` (m²), `Q_ACS`, `zonaHE1PeninsularOExtrapeninsular`,
// `provincia`, `extrapeninsular`, the installation groups `ACS`, `calefaccion` and `refrigeracion`
// (objects with a generator `listado` and `coberturaM2`), the lists `sistemasIluminacion`,
// `sistemasVentiladores`, `sistemasBombas` and `sistemasTorresRefrigeracion`, and `contribuciones`
// (an object with a `listado` of energy contributions). The steps read and set its attributes.
class ResultadosEdificio : public core::HostObject {
 public:
  using core::HostObject::HostObject;

  // `dI`; InternalError when the pipeline holds no object there.
  const core::HostObject& dI() const {
    if (!has("dI") || !get("dI").isObject())
      throw core::InternalError("datosEdificioResultados.dI: la cadena de resultados no tiene los datos del edificio");
    return get("dI").object();
  }

  // The net demands of hot water, heating and cooling (kWh/m²), in this order, from the gross ones.
  virtual core::Value calculoDdasNetas() = 0;
  // Takes in one service's partial results ("ACS", "Cal", "Ref", "Ilum", "Ventiladores", ...).
  virtual void calculoResultadosParcialesEdificio(const ResultadosParciales& resultados, std::string_view tipo) = 0;
  virtual void calculoIluminacion(std::string_view servicio) = 0;
  // One kind of large tertiary equipment: the list of its systems and its service code.
  virtual void calculoEquiposGT(const core::Value& instalacion, std::string_view servicio) = 0;
  virtual void calculoContribuciones() = 0;
  // The building's totals; afterwards `enPrim`, `enPrimRen` and `enPrimNoRen` hold them.
  virtual void calculoResultadosGlobalesEdificio() = 0;
  // The host's check of the electricity generated in the building against the electricity it uses.
  virtual void comprobacionConsumoEnergiaElectricaGenerada() = 0;
};

}  // namespace tarvo
