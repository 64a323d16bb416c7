// The party wall `Medianera` and the interior partitions against unconditioned spaces, by kind and mode.
#pragma once

#include <string_view>
#include <utility>

#include "model/cerramiento.hpp"

namespace model {

// What every partition class fixes at construction. `orientacion` is a plain attribute: a
// partition faces an unconditioned space, not a compass direction.
inline void fijaParticionInterior(Model& r, std::string_view enContactoCon, std::string_view modoDefinicionU) {
  fijaElemento(r, "Partición Interior", enContactoCon, modoDefinicionU);
  r.set(CerramientoCampos::orientacion, "");
}

// The members of Medianera, by handle.
struct MedianeraCampos {
  static constexpr orm::Real masaDelMuro{"masaDelMuro"};
};

// A wall shared with an adjoining building. Its own `masaDelMuro` is taken out of the named values
// first, because the element construction underneath accepts only its four values.
template <class Base>
class MedianeraMix : public Base, public MedianeraCampos {
  ORM_LEVEL(Medianera, Base)

 public:
  explicit MedianeraMix(Init init) : MedianeraMix(separaMasaDelMuro(std::move(init))) {}

 private:
  struct Partes {
    Init init;
    Value masaDelMuro;
  };
  static Partes separaMasaDelMuro(Init init) {
    ArgumentosConstruccion argumentos(std::move(init.kw));
    Value masaDelMuro = argumentos.toma(MedianeraCampos::masaDelMuro).value_or(Value());
    return Partes{Init{init.cls, std::move(argumentos).resto()}, std::move(masaDelMuro)};
  }
  explicit MedianeraMix(Partes p) : Base(std::move(p.init)) {
    this->set(MedianeraCampos::masaDelMuro, std::move(p.masaDelMuro));
    fijaElemento(*this, "Fachada", "edificio", "Conocidas");
    this->set(CerramientoCampos::orientacion, "");
  }
};

ORM_CHAIN_CLASS(Medianera, MedianeraMix, CerramientoMix);

// The members of ParticionInteriorConocida, by handle.
struct ParticionInteriorConocidaCampos {
  static constexpr orm::Real uConocida{"uConocida"};
  static constexpr orm::Real masaM2Conocida{"masaM2Conocida"};
};

// Known partitions stand on the element directly: they have neither the layered definition nor
// the constructive-system link of the other known-mode elements.
template <class Base>
class ParticionInteriorConocidaMix : public Base, public ParticionInteriorConocidaCampos {
  ORM_LEVEL(ParticionInteriorConocida, Base)

 public:
  explicit ParticionInteriorConocidaMix(Init init) : Base(std::move(init)) {
    this->set(CerramientoCampos::orientacion, "");
  }
};

ORM_CHAIN_CLASS(ParticionInteriorConocida, ParticionInteriorConocidaMix, CerramientoMix);

// The members of ParticionInteriorEstimada, by handle.
struct ParticionInteriorEstimadaCampos {
  static constexpr orm::Choice gradoVentilacion{"gradoVentilacion"};
  static constexpr orm::Bool tieneAislamiento{"tieneAislamiento"};
  static constexpr orm::Bool tieneAislamientoElCerramiento{"tieneAislamientoElCerramiento"};
  static constexpr orm::Bool tieneAislamientoLaParticion{"tieneAislamientoLaParticion"};
  static constexpr orm::Real superficieCerramiento{"superficieCerramiento"};
  static constexpr orm::Bool UparticionConocidaDefinidaPorTransmitanciaTermica{
      "UparticionConocidaDefinidaPorTransmitanciaTermica"};
  static constexpr orm::Choice modoDefinicionUparticion{"modoDefinicionUparticion"};
  static constexpr orm::Real UParticionConocida{"UParticionConocida"};
  static constexpr orm::Link<SistemaConstructivo> sistemaConstructivoParticion{"sistemaConstructivoParticion"};
};

// The estimated vertical and upper partitions; unrelated to the estimated mode of other elements.
template <class Base>
class ParticionInteriorEstimadaMix : public Base, public ParticionInteriorEstimadaCampos {
  ORM_LEVEL(ParticionInteriorEstimada, Base)

 public:
  using Base::Base;
};

ORM_CHAIN_CLASS(ParticionInteriorEstimada, ParticionInteriorEstimadaMix, CerramientoMix);

// Mixin of the horizontal partitions: listed first in their bases so that its host-row writing
// wins over that of the element.
struct ParticionInteriorHorizontal {
  ORM_SCHEMA(ParticionInteriorHorizontal)
  static void schema(orm::ClassBuilder& b);
};

template <class Base>
class ParticionInteriorHorizontalMix : public Base {
  ORM_LEVEL(ParticionInteriorHorizontal, Base)

 public:
  using Base::Base;
};

// --- Vertical partitions ---

template <class Base>
class ParticionInteriorVerticalConocidaMix : public Base {
  ORM_LEVEL(ParticionInteriorVerticalConocida, Base)

 public:
  // `orientacion` stays as the known-partition base left it.
  explicit ParticionInteriorVerticalConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Partición Interior", "vertical", "Conocidas");
  }
};

ORM_CHAIN_CLASS(ParticionInteriorVerticalConocida, ParticionInteriorVerticalConocidaMix, ParticionInteriorConocidaMix,
                CerramientoMix);

template <class Base>
class ParticionInteriorVerticalDefectoMix : public Base {
  ORM_LEVEL(ParticionInteriorVerticalDefecto, Base)

 public:
  explicit ParticionInteriorVerticalDefectoMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "vertical", "Por defecto");
  }
};

ORM_CHAIN_CLASS(ParticionInteriorVerticalDefecto, ParticionInteriorVerticalDefectoMix, CerramientoDefectoMix,
                CerramientoMix);

template <class Base>
class ParticionInteriorVerticalEstimadaMix : public Base {
  ORM_LEVEL(ParticionInteriorVerticalEstimada, Base)

 public:
  explicit ParticionInteriorVerticalEstimadaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "vertical", "Estimadas");
  }
};

ORM_CHAIN_CLASS(ParticionInteriorVerticalEstimada, ParticionInteriorVerticalEstimadaMix, ParticionInteriorEstimadaMix,
                CerramientoMix);

// --- Upper horizontal partitions (the ceiling below an unconditioned space) ---

// The members of ParticionHorizontalSuperiorConocida, by handle.
struct ParticionHorizontalSuperiorConocidaCampos {
  static constexpr orm::Choice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalSuperiorConocidaMix : public Base, public ParticionHorizontalSuperiorConocidaCampos {
  ORM_LEVEL(ParticionHorizontalSuperiorConocida, Base)

 public:
  explicit ParticionHorizontalSuperiorConocidaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal superior", "Conocidas");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalSuperiorConocida, ParticionHorizontalSuperiorConocidaMix,
                ParticionInteriorHorizontalMix, ParticionInteriorConocidaMix, CerramientoMix);

// The members of ParticionHorizontalSuperiorDefecto, by handle.
struct ParticionHorizontalSuperiorDefectoCampos {
  static constexpr orm::Choice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalSuperiorDefectoMix : public Base, public ParticionHorizontalSuperiorDefectoCampos {
  ORM_LEVEL(ParticionHorizontalSuperiorDefecto, Base)

 public:
  explicit ParticionHorizontalSuperiorDefectoMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal superior", "Por defecto");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalSuperiorDefecto, ParticionHorizontalSuperiorDefectoMix,
                ParticionInteriorHorizontalMix, CerramientoDefectoMix, CerramientoMix);

// The members of ParticionHorizontalSuperiorEstimada, by handle.
struct ParticionHorizontalSuperiorEstimadaCampos {
  static constexpr orm::Choice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalSuperiorEstimadaMix : public Base, public ParticionHorizontalSuperiorEstimadaCampos {
  ORM_LEVEL(ParticionHorizontalSuperiorEstimada, Base)

 public:
  explicit ParticionHorizontalSuperiorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal superior", "Estimadas");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalSuperiorEstimada, ParticionHorizontalSuperiorEstimadaMix,
                ParticionInteriorHorizontalMix, ParticionInteriorEstimadaMix, CerramientoMix);

// --- Lower horizontal partitions (the floor above an unconditioned space) ---

// The members of ParticionHorizontalInferiorConocida, by handle.
struct ParticionHorizontalInferiorConocidaCampos {
  static constexpr orm::Choice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalInferiorConocidaMix : public Base, public ParticionHorizontalInferiorConocidaCampos {
  ORM_LEVEL(ParticionHorizontalInferiorConocida, Base)

 public:
  explicit ParticionHorizontalInferiorConocidaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal inferior", "Conocidas");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalInferiorConocida, ParticionHorizontalInferiorConocidaMix,
                ParticionInteriorHorizontalMix, ParticionInteriorConocidaMix, CerramientoMix);

// The members of ParticionHorizontalInferiorDefecto, by handle.
struct ParticionHorizontalInferiorDefectoCampos {
  static constexpr orm::Choice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalInferiorDefectoMix : public Base, public ParticionHorizontalInferiorDefectoCampos {
  ORM_LEVEL(ParticionHorizontalInferiorDefecto, Base)

 public:
  explicit ParticionHorizontalInferiorDefectoMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal inferior", "Por defecto");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalInferiorDefecto, ParticionHorizontalInferiorDefectoMix,
                ParticionInteriorHorizontalMix, CerramientoDefectoMix, CerramientoMix);

// The members of ParticionHorizontalInferiorEstimada, by handle.
struct ParticionHorizontalInferiorEstimadaCampos {
  static constexpr orm::Choice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
  static constexpr orm::Real perimetro{"perimetro"};
  static constexpr orm::Choice gradoVentilacion{"gradoVentilacion"};
  static constexpr orm::Real superficieCerramiento{"superficieCerramiento"};
  static constexpr orm::Real volumenEspacioNoHabitable{"volumenEspacioNoHabitable"};
  static constexpr orm::Choice modoDefinicionUparticion{"modoDefinicionUparticion"};
  static constexpr orm::Bool UparticionConocidaDefinidaPorTransmitanciaTermica{
      "UparticionConocidaDefinidaPorTransmitanciaTermica"};
  static constexpr orm::Real UParticionConocida{"UParticionConocida"};
  static constexpr orm::Link<SistemaConstructivo> sistemaConstructivoParticion{"sistemaConstructivoParticion"};
};

// Stands on the element itself, not on the estimated-partition base: it declares its own fields.
template <class Base>
class ParticionHorizontalInferiorEstimadaMix : public Base, public ParticionHorizontalInferiorEstimadaCampos {
  ORM_LEVEL(ParticionHorizontalInferiorEstimada, Base)

 public:
  explicit ParticionHorizontalInferiorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal inferior", "Estimadas");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalInferiorEstimada, ParticionHorizontalInferiorEstimadaMix,
                ParticionInteriorHorizontalMix, CerramientoMix);

}  // namespace model
