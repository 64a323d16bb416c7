// The municipality registry, the host root `Tarvo`, the installations listing base and `Proyecto`.
#pragma once

#include "model/models.hpp"
#include "model/tarvo.hpp"

namespace model {

// A municipality the host knows, with its climate zones; filled once at load.
class LocalidadTarvo : public Model {
  ORM_RECORD(LocalidadTarvo, Model)

 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
  // Fills the registry from the host's location list (the module's own by default): one record per
  // municipality name and province.
  static void create(const tarvo::Localizacion& localizacion = instanciaClaseLocalizacionTarvo());
  // "Municipio: " and the name without its characters outside ASCII.
  std::string repr() const override;
};

// What projects and installation measures share to list and export their installations.
template <class Base>
class InstalacionesAuxiliarMix : public Base {
  ORM_LEVEL(InstalacionesAuxiliar, Base)

 public:
  using Base::Base;
};

ORM_CHAIN_CLASS(InstalacionesAuxiliar, InstalacionesAuxiliarMix);

template <class Base>
class ProyectoMix : public Base {
  ORM_LEVEL(Proyecto, Base)

 public:
  using Base::Base;
};

// One energy-certification project: the root of the building model.
ORM_CHAIN_CLASS(Proyecto, ProyectoMix, InstalacionesAuxiliarMix);

}  // namespace model
