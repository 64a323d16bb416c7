// The municipality registry, the host root `Tarvo`, the installations listing base and `Proyecto`.
#pragma once

#include "model/models.hpp"

namespace model {

// A municipality the host knows, with its climate zones; filled once at load.
class LocalidadTarvo : public Model {
  ORM_RECORD(LocalidadTarvo, Model)

 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
  // Fills the registry from the host's location list: one record per municipality name and
  // province.
  static void create();
};

// What projects and installation measures share to list and export their installations.
template <class Base>
class InstalacionesAuxiliarMix : public Base {
  ORM_LEVEL(InstalacionesAuxiliar, Base)

 public:
  using Base::Base;
};

class InstalacionesAuxiliar : public orm::Chain<InstalacionesAuxiliarMix> {
  ORM_SCHEMA(InstalacionesAuxiliar)

 public:
  using Base = orm::Chain<InstalacionesAuxiliarMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);
};

// One host project held as the host's arrays.
class Tarvo : public Model {
  ORM_RECORD(Tarvo, Model)

 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

template <class Base>
class ProyectoMix : public Base {
  ORM_LEVEL(Proyecto, Base)

 public:
  using Base::Base;
};

// One energy-certification project: the root of the building model.
class Proyecto : public orm::Chain<ProyectoMix, InstalacionesAuxiliarMix> {
  ORM_SCHEMA(Proyecto)

 public:
  using Base = orm::Chain<ProyectoMix, InstalacionesAuxiliarMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);
};

}  // namespace model
