// Roofs to outside air and roofs against the ground, in the three definition modes of the U value.
#pragma once

#include "model/cerramiento.hpp"

namespace model {

// Called by declareFachadasCubiertasSuelos, which fixes the order of the three families.
void declareCubiertas(orm::Module& m);

// The members of CubiertaExteriorDefecto, by handle.
struct CubiertaExteriorDefectoCampos {
  static constexpr orm::Choice tipoCubierta{"tipoCubierta"};
};

// A roof's orientation is always "Techo", kept as a plain attribute: roofs have no compass
// orientation field to validate it against.
template <class Base>
class CubiertaExteriorDefectoMix : public Base, public CubiertaExteriorDefectoCampos {
  ORM_LEVEL(CubiertaExteriorDefecto, Base)

 public:
  explicit CubiertaExteriorDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "aire", "Por defecto");
    this->set(CerramientoCampos::orientacion, "Techo");
  }
};

ORM_CHAIN_CLASS(CubiertaExteriorDefecto, CubiertaExteriorDefectoMix, CerramientoDefectoMix, CerramientoMix);

// The members of CubiertaExteriorEstimada, by handle.
struct CubiertaExteriorEstimadaCampos {
  static constexpr orm::Choice tipoCamaraAire{"tipoCamaraAire"};
  static constexpr orm::Choice tipoCubierta{"tipoCubierta"};
  static constexpr orm::Choice tipoForjado{"tipoForjado"};
};

template <class Base>
class CubiertaExteriorEstimadaMix : public Base, public CubiertaExteriorEstimadaCampos {
  ORM_LEVEL(CubiertaExteriorEstimada, Base)

 public:
  explicit CubiertaExteriorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "aire", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Techo");
  }
};

ORM_CHAIN_CLASS(CubiertaExteriorEstimada, CubiertaExteriorEstimadaMix, CerramientoEstimadoMix, CerramientoMix);

template <class Base>
class CubiertaExteriorConocidaMix : public Base {
  ORM_LEVEL(CubiertaExteriorConocida, Base)

 public:
  explicit CubiertaExteriorConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "aire", "Conocidas");
    this->set(CerramientoCampos::orientacion, "Techo");
  }
};

ORM_CHAIN_CLASS(CubiertaExteriorConocida, CubiertaExteriorConocidaMix, CerramientoConocidoMix, CerramientoMix);

// What the roofs against the ground share (a mixin with no bases and no registry). It stands before
// the mode base, so what it carries is found before what the mode base and `Cerramiento` carry.
struct CubiertaTerreno {
  ORM_SCHEMA(CubiertaTerreno)
  static void schema(orm::ClassBuilder& b);
};

template <class Base>
class CubiertaTerrenoMix : public Base {
  ORM_LEVEL(CubiertaTerreno, Base)

 public:
  using Base::Base;
};

template <class Base>
class CubiertaTerrenoDefectoMix : public Base {
  ORM_LEVEL(CubiertaTerrenoDefecto, Base)

 public:
  explicit CubiertaTerrenoDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "terreno", "Por defecto");
    this->set(CerramientoCampos::orientacion, "Techo");
  }
};

ORM_CHAIN_CLASS(CubiertaTerrenoDefecto, CubiertaTerrenoDefectoMix, CubiertaTerrenoMix, CerramientoDefectoMix,
                CerramientoMix);

// The members of CubiertaTerrenoConocida, by handle.
struct CubiertaTerrenoConocidaCampos {
  static constexpr orm::Real espesorCapaProteccionTierra{"espesorCapaProteccionTierra"};
};

template <class Base>
class CubiertaTerrenoConocidaMix : public Base, public CubiertaTerrenoConocidaCampos {
  ORM_LEVEL(CubiertaTerrenoConocida, Base)

 public:
  explicit CubiertaTerrenoConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "terreno", "Conocidas");
    this->set(CerramientoCampos::orientacion, "Techo");
  }
};

ORM_CHAIN_CLASS(CubiertaTerrenoConocida, CubiertaTerrenoConocidaMix, CubiertaTerrenoMix, CerramientoConocidoMix,
                CerramientoMix);

// The members of CubiertaTerrenoEstimada, by handle.
struct CubiertaTerrenoEstimadaCampos {
  static constexpr orm::Real espesorCapaProteccionTierra{"espesorCapaProteccionTierra"};
};

template <class Base>
class CubiertaTerrenoEstimadaMix : public Base, public CubiertaTerrenoEstimadaCampos {
  ORM_LEVEL(CubiertaTerrenoEstimada, Base)

 public:
  explicit CubiertaTerrenoEstimadaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "terreno", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Techo");
  }
};

ORM_CHAIN_CLASS(CubiertaTerrenoEstimada, CubiertaTerrenoEstimadaMix, CubiertaTerrenoMix, CerramientoEstimadoMix,
                CerramientoMix);

}  // namespace model
