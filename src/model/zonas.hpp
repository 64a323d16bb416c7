// Zones and subzones of a project, its shading patterns and their four-corner polygons.
#pragma once

#include "model/models.hpp"

namespace model {

template <class Base>
class ZonaMix : public Base {
  ORM_LEVEL(Zona, Base)

 public:
  using Base::Base;
};

// A thermal zone hanging directly from the building; envelope elements and installations point to it.
ORM_CHAIN_CLASS(Zona, ZonaMix);

template <class Base>
class SubzonaMix : public Base {
  ORM_LEVEL(Subzona, Base)

 public:
  using Base::Base;
};

// A zone hanging from another zone; numbered in a registry of its own, apart from the zones.
ORM_CHAIN_CLASS(Subzona, SubzonaMix, ZonaMix);

template <class Base>
class PatronSombraMix : public Base {
  ORM_LEVEL(PatronSombra, Base)

 public:
  using Base::Base;
};

// A named shading pattern of a project, made of shading polygons.
ORM_CHAIN_CLASS(PatronSombra, PatronSombraMix);

template <class Base>
class PoligonoSombraMix : public Base {
  ORM_LEVEL(PoligonoSombra, Base)

 public:
  using Base::Base;
};

// One shading polygon: four corners, each an azimuth and an elevation in degrees.
ORM_CHAIN_CLASS(PoligonoSombra, PoligonoSombraMix);

}  // namespace model
