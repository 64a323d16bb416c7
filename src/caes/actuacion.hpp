// The energy-savings action record, joined one-to-one to an improvement-measure set.
#pragma once

#include <string_view>

#include "model/medidas.hpp"
#include "model/models.hpp"

namespace caes {

inline constexpr std::string_view kModulePath = "Norvane.librerias.interfazTarvo_v23443.caes.savingscerts";

// The members of Actuacion, by handle.
struct ActuacionCampos {
  // Either kind of measure set: the plain one and the whole-building one.
  static constexpr orm::Link<model::ConjuntoMedidaMejora> conjunto{"conjunto"};
};

template <class Base>
class ActuacionMix : public Base, public ActuacionCampos {
  ORM_LEVEL(Actuacion, Base)

 public:
  using Base::Base;
};

// A savings action; a measure set has at most one, reached as the set's `actuacion`.
class Actuacion : public orm::Chain<ActuacionMix> {
  ORM_SCHEMA(Actuacion)

 public:
  using Base = orm::Chain<ActuacionMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);
};

// Loads the building model, then declares the savings-certificate classes once; later calls do
// nothing.
void declareActuacion();

}  // namespace caes
