// The installations base: `Instalacion`, the generator part `EquipoGeneracion`, storage tanks and
// constant-efficiency equipment.
#pragma once

#include "model/models.hpp"

namespace model {

template <class Base>
class InstalacionMix : public Base {
  ORM_LEVEL(Instalacion, Base)

 public:
  using Base::Base;
};

template <class Base>
class EquipoGeneracionMix : public Base {
  ORM_LEVEL(EquipoGeneracion, Base)

 public:
  using Base::Base;
};

class Instalacion : public orm::Chain<InstalacionMix> {
  ORM_SCHEMA(Instalacion)

 public:
  using Base = orm::Chain<InstalacionMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);
};

class EquipoGeneracion : public orm::Chain<EquipoGeneracionMix> {
  ORM_SCHEMA(EquipoGeneracion)

 public:
  using Base = orm::Chain<EquipoGeneracionMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);
};

}  // namespace model
