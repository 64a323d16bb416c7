// The host's fuels as a closed choice of the model: the enum of the host's fuel list, stored as the
// host's own name of each fuel.
#pragma once

#include "orm/handles.hpp"
#include "tarvo/combustibles.hpp"

template <>
struct orm::Choice<tarvo::Combustible> {
  // The texts are the host's names, taken from its one table of them.
  static inline const ChoiceEntry<tarvo::Combustible> entries[] = {
      {tarvo::Combustible::GasNatural, tarvo::nombre(tarvo::Combustible::GasNatural)},
      {tarvo::Combustible::GasoleoC, tarvo::nombre(tarvo::Combustible::GasoleoC)},
      {tarvo::Combustible::Electricidad, tarvo::nombre(tarvo::Combustible::Electricidad)},
      {tarvo::Combustible::GLP, tarvo::nombre(tarvo::Combustible::GLP)},
      {tarvo::Combustible::Carbon, tarvo::nombre(tarvo::Combustible::Carbon)},
      {tarvo::Combustible::Biocarburante, tarvo::nombre(tarvo::Combustible::Biocarburante)},
      {tarvo::Combustible::BiomasaNoDensificada, tarvo::nombre(tarvo::Combustible::BiomasaNoDensificada)},
      {tarvo::Combustible::BiomasaDensificada, tarvo::nombre(tarvo::Combustible::BiomasaDensificada)},
  };
};
