// The energy contributions of a project: renewable shares, generated electricity, reclaimed heat and cold.
#pragma once

#include "model/instalaciones.hpp"

namespace model {

template <class Base>
class ContribucionEnergeticaMix : public Base {
  ORM_LEVEL(ContribucionEnergetica, Base)

 public:
  using Base::Base;
};

ORM_CHAIN_CLASS(ContribucionEnergetica, ContribucionEnergeticaMix, InstalacionMix);

void declareContribuciones(orm::Module& m);

}  // namespace model
