// Lighting installations in their two definition modes, and primary (ventilation) air.
#pragma once

#include "model/instalaciones.hpp"

namespace model {

// The power a lighting installation draws once its daylight-regulated area is taken into account
// (W). Regulated lighting needs the host's daylight functions, which this build does not have yet:
// reading it then throws core::InternalError.
double potenciaRealIluminacion(const Model& iluminacion);

// The members of Iluminacion, by handle.
struct IluminacionCampos {
  static constexpr orm::Real iluminanciaMediaHorizontal{"iluminanciaMediaHorizontal"};
  static constexpr orm::Bool controlDeLaIluminacion{"controlDeLaIluminacion"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Real superficieConControlIluminacion{"superficieConControlIluminacion"};
  static constexpr orm::Bool esZonaRepresentacion{"esZonaRepresentacion"};
  static constexpr orm::Choice actividad{"actividad"};
  static constexpr orm::Computed<double> potenciaReal{"potenciaReal"};
};

template <class Base>
class IluminacionMix : public Base, public IluminacionCampos {
  ORM_LEVEL(Iluminacion, Base)

 public:
  using Base::Base;
};

// The members of IluminacionConocida, by handle.
struct IluminacionConocidaCampos {
  static constexpr orm::Real potenciaInstalada{"potenciaInstalada"};
  // The installed power (W): the power entered.
  static constexpr orm::Computed<double> potencia{"potencia"};
};

// The host stores the mode before it stores the named values, so a named value `modoDefinicion`
// given at construction is the one that stays. The lighting modes are spelled apart from the other
// installations': no blank before the parenthesis and a lower-case "ensayado".
template <class Base>
class IluminacionConocidaMix : public Base, public IluminacionConocidaCampos {
  ORM_LEVEL(IluminacionConocida, Base)

 public:
  explicit IluminacionConocidaMix(Init init) : Base(std::move(init)) {
    if (!this->holds(InstalacionCampos::modoDefinicion))
      this->set(InstalacionCampos::modoDefinicion, "Conocido(ensayado/justificado)");
  }
};

// The members of IluminacionEstimada, by handle.
struct IluminacionEstimadaCampos {
  static constexpr orm::Choice tipoLampara{"tipoLampara"};
};

template <class Base>
class IluminacionEstimadaMix : public Base, public IluminacionEstimadaCampos {
  ORM_LEVEL(IluminacionEstimada, Base)

 public:
  explicit IluminacionEstimadaMix(Init init) : Base(std::move(init)) {
    if (!this->holds(InstalacionCampos::modoDefinicion)) this->set(InstalacionCampos::modoDefinicion, "Estimado");
  }
};

// The members of AirePrimario, by handle.
struct AirePrimarioCampos {
  static constexpr orm::Real caudal{"caudal"};
  static constexpr orm::Bool tieneRecuperadorDeCalor{"tieneRecuperadorDeCalor"};
  static constexpr orm::Real rendEstRecuperador{"rendEstRecuperador"};
};

template <class Base>
class AirePrimarioMix : public Base, public AirePrimarioCampos {
  ORM_LEVEL(AirePrimario, Base)

 public:
  using Base::Base;
};

// The lighting of a zone: illuminance, lit area, daylight regulation and activity.
ORM_CHAIN_CLASS(Iluminacion, IluminacionMix, InstalacionMix);

// Lighting whose installed power is known.
ORM_CHAIN_CLASS(IluminacionConocida, IluminacionConocidaMix, IluminacionMix, InstalacionMix);

// Lighting whose power is estimated from the lamp type.
ORM_CHAIN_CLASS(IluminacionEstimada, IluminacionEstimadaMix, IluminacionMix, InstalacionMix);

// Primary air: the ventilation flow and an optional heat recovery unit.
ORM_CHAIN_CLASS(AirePrimario, AirePrimarioMix, InstalacionMix);

// The first part of the family's declaration: lighting before primary air, as the load order has it.
void declareIluminacionAirePrimario(orm::Module& m);

}  // namespace model
