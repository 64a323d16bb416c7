// The energy contributions of a project: renewable shares, generated electricity, reclaimed heat and cold.
#pragma once

#include "model/instalaciones.hpp"

namespace model {

// The members of ContribucionEnergetica, by handle.
struct ContribucionEnergeticaCampos {
  static constexpr orm::Real porcACS{"porcACS"};
  static constexpr orm::Real porcCal{"porcCal"};
  static constexpr orm::Real porcRef{"porcRef"};
  static constexpr orm::Real energiaGenerada{"energiaGenerada"};
  static constexpr orm::Real calorRecuperadoACS{"calorRecuperadoACS"};
  static constexpr orm::Real calorRecuperadoCal{"calorRecuperadoCal"};
  static constexpr orm::Real frioRecuperado{"frioRecuperado"};
  static constexpr orm::Real energiaConsumida{"energiaConsumida"};
  static constexpr orm::Choice combustible{"combustible"};
};

template <class Base>
class ContribucionEnergeticaMix : public Base, public ContribucionEnergeticaCampos {
  ORM_LEVEL(ContribucionEnergetica, Base)

 public:
  using Base::Base;
};

ORM_CHAIN_CLASS(ContribucionEnergetica, ContribucionEnergeticaMix, InstalacionMix);

void declareContribuciones(orm::Module& m);

}  // namespace model
