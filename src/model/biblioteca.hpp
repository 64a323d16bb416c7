// The record classes that mirror the host's construction library, one per library table.
#pragma once

#include "model/models.hpp"

namespace model {

template <class Base>
class GrupoMaterialMix : public Base {
  ORM_LEVEL(GrupoMaterial, Base)

 public:
  using Base::Base;
};

// A material group of the library; its materials are the related list `materiales`.
ORM_CHAIN_CLASS(GrupoMaterial, GrupoMaterialMix);

template <class Base>
class GrupoVidrioMix : public Base {
  ORM_LEVEL(GrupoVidrio, Base)

 public:
  using Base::Base;
};

// A glass group of the library.
ORM_CHAIN_CLASS(GrupoVidrio, GrupoVidrioMix);

template <class Base>
class GrupoMarcoMix : public Base {
  ORM_LEVEL(GrupoMarco, Base)

 public:
  using Base::Base;
};

// A frame group of the library.
ORM_CHAIN_CLASS(GrupoMarco, GrupoMarcoMix);

template <class Base>
class ComponeMix : public Base {
  ORM_LEVEL(Compone, Base)

 public:
  using Base::Base;
};

// One layer row of a library wall type: wall type and material are named by text, not linked.
ORM_CHAIN_CLASS(Compone, ComponeMix);

template <class Base>
class CerramientoBDMix : public Base {
  ORM_LEVEL(CerramientoBD, Base)

 public:
  using Base::Base;
};

// A library wall type; its transmittance and weight per m² are kept as the table gives them.
ORM_CHAIN_CLASS(CerramientoBD, CerramientoBDMix);

template <class Base>
class VidrioMix : public Base {
  ORM_LEVEL(Vidrio, Base)

 public:
  using Base::Base;
};

// A glass of the library; `GRUPO` is the group's name as text.
ORM_CHAIN_CLASS(Vidrio, VidrioMix);

template <class Base>
class MarcoMix : public Base {
  ORM_LEVEL(Marco, Base)

 public:
  using Base::Base;
};

// A window frame of the library; `GRUPO` is the group's name as text.
ORM_CHAIN_CLASS(Marco, MarcoMix);

template <class Base>
class ProductoFendrelMix : public Base {
  ORM_LEVEL(ProductoFendrel, Base)

 public:
  using Base::Base;
};

// An insulation product of a second maker, kept in a library table of its own.
ORM_CHAIN_CLASS(ProductoFendrel, ProductoFendrelMix);

template <class Base>
class MaterialMix : public Base {
  ORM_LEVEL(Material, Base)

 public:
  using Base::Base;
};

// A material of the library, also a layer of a project's layered constructions.
ORM_CHAIN_CLASS(Material, MaterialMix);

}  // namespace model
