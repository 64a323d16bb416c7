// Floors over outside air and floors on the ground, in the three definition modes of the U value.
#pragma once

#include "model/cerramiento.hpp"

namespace model {

// Called by declareFachadasCubiertasSuelos, which fixes the order of the three families.
void declareSuelos(orm::Module& m);

// A floor's orientation is always "Suelo", kept as a plain attribute: floors have no compass
// orientation field to validate it against.
template <class Base>
class SueloExteriorDefectoMix : public Base {
  ORM_LEVEL(SueloExteriorDefecto, Base)

 public:
  explicit SueloExteriorDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "aire", "Por defecto");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }
};

ORM_CHAIN_CLASS(SueloExteriorDefecto, SueloExteriorDefectoMix, CerramientoDefectoMix, CerramientoMix);

template <class Base>
class SueloExteriorConocidaMix : public Base {
  ORM_LEVEL(SueloExteriorConocida, Base)

 public:
  explicit SueloExteriorConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "aire", "Conocidas");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }
};

ORM_CHAIN_CLASS(SueloExteriorConocida, SueloExteriorConocidaMix, CerramientoConocidoMix, CerramientoMix);

// The members of SueloExteriorEstimada, by handle.
struct SueloExteriorEstimadaCampos {
  static constexpr orm::Choice tipoForjado{"tipoForjado"};
  static constexpr orm::Choice piezasDeEntrevigado{"piezasDeEntrevigado"};
};

template <class Base>
class SueloExteriorEstimadaMix : public Base, public SueloExteriorEstimadaCampos {
  ORM_LEVEL(SueloExteriorEstimada, Base)

 public:
  explicit SueloExteriorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "aire", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }
};

ORM_CHAIN_CLASS(SueloExteriorEstimada, SueloExteriorEstimadaMix, CerramientoEstimadoMix, CerramientoMix);

// The depth of a floor on the ground (a mixin with no bases and no registry). It stands before the
// base that follows it, so what it carries is found before what `Cerramiento` carries.
struct SueloTerreno {
  ORM_SCHEMA(SueloTerreno)
  static void schema(orm::ClassBuilder& b);
};

// The members of SueloTerreno, by handle.
struct SueloTerrenoCampos {
  static constexpr orm::Real profundidad{"profundidad"};
  static constexpr orm::Real perimetro{"perimetro"};
};

template <class Base>
class SueloTerrenoMix : public Base, public SueloTerrenoCampos {
  ORM_LEVEL(SueloTerreno, Base)

 public:
  using Base::Base;
};

// A floor on the ground with a known U value but not `SueloTerreno`, so without a depth. The host
// treats it in the estimated mode and with a fixed mass per area; the perimeter is a plain attribute.
template <class Base>
class SueloTerrenoConocidoMix : public Base {
  ORM_LEVEL(SueloTerrenoConocido, Base)

 public:
  explicit SueloTerrenoConocidoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "terreno", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Suelo");
    this->set(CerramientoCampos::definidoPorCapas, false);
    this->set(CerramientoConocidoCampos::masaM2Conocida, 750.0);  // kg/m²
    this->set(SueloTerrenoCampos::perimetro, 0.0);
  }
};

ORM_CHAIN_CLASS(SueloTerrenoConocido, SueloTerrenoConocidoMix, CerramientoConocidoMix, CerramientoMix);

template <class Base>
class SueloTerrenoDefectoMix : public Base {
  ORM_LEVEL(SueloTerrenoDefecto, Base)

 public:
  explicit SueloTerrenoDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "terreno", "Por defecto");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }
};

ORM_CHAIN_CLASS(SueloTerrenoDefecto, SueloTerrenoDefectoMix, SueloTerrenoMix, CerramientoDefectoMix, CerramientoMix);

// The members of SueloTerrenoEstimado, by handle.
struct SueloTerrenoEstimadoCampos {
  static constexpr orm::Bool tieneAislamiento{"tieneAislamiento"};
  static constexpr orm::Choice tipoInstalacionAislamiento{"tipoInstalacionAislamiento"};
  static constexpr orm::Choice modoDefinirResistencia{"modoDefinirResistencia"};
  static constexpr orm::Real espesorAislamiento{"espesorAislamiento"};
  static constexpr orm::Real resistenciaAislamiento{"resistenciaAislamiento"};
  static constexpr orm::Bool definidoPorEspesorAislamiento{"definidoPorEspesorAislamiento"};
  static constexpr orm::Real resistenciaForjado{"resistenciaForjado"};
};

// A slab on the ground stands on `Cerramiento` directly: its insulation is described by fields of
// its own, too different from the generic estimated ones of `CerramientoEstimado`.
template <class Base>
class SueloTerrenoEstimadoMix : public Base, public SueloTerrenoEstimadoCampos {
  ORM_LEVEL(SueloTerrenoEstimado, Base)

 public:
  explicit SueloTerrenoEstimadoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "terreno", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }
};

ORM_CHAIN_CLASS(SueloTerrenoEstimado, SueloTerrenoEstimadoMix, SueloTerrenoMix, CerramientoMix);

}  // namespace model
