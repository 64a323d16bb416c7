// The party wall `Medianera` and the interior partitions against unconditioned spaces, by kind and mode.
#pragma once

#include <string_view>
#include <utility>

#include "model/cerramiento.hpp"

namespace model {

// What every partition class fixes at construction. `orientacion` is a plain attribute: a
// partition faces an unconditioned space, not a compass direction.
inline void fijaParticionInterior(Model& r, std::string_view enContactoCon, std::string_view modoDefinicionU) {
  r.set("tipo", "Partición Interior");
  r.set("enContactoCon", enContactoCon);
  r.set("modoDefinicionU", modoDefinicionU);
  r.set("orientacion", "");
}

// A wall shared with an adjoining building. Its own `masaDelMuro` is taken out of the named values
// first, because the element construction underneath accepts only its four values.
template <class Base>
class MedianeraMix : public Base {
  ORM_LEVEL(Medianera, Base)

 public:
  explicit MedianeraMix(Init init) : MedianeraMix(separaMasaDelMuro(std::move(init))) {}

 private:
  struct Partes {
    Init init;
    Value masaDelMuro;
  };
  static Partes separaMasaDelMuro(Init init) {
    Partes p{Init{init.cls, {}}, Value()};
    for (auto& [name, v] : init.kw) {
      if (name == "masaDelMuro")
        p.masaDelMuro = std::move(v);
      else
        p.init.kw.emplace_back(name, std::move(v));
    }
    return p;
  }
  explicit MedianeraMix(Partes p) : Base(std::move(p.init)) {
    this->set("masaDelMuro", std::move(p.masaDelMuro));
    this->set("tipo", "Fachada");
    this->set("enContactoCon", "edificio");
    this->set("modoDefinicionU", "Conocidas");
    this->set("orientacion", "");
  }
};

ORM_CHAIN_CLASS(Medianera, MedianeraMix, CerramientoMix);

// Known partitions stand on the element directly: they have neither the layered definition nor
// the constructive-system link of the other known-mode elements.
template <class Base>
class ParticionInteriorConocidaMix : public Base {
  ORM_LEVEL(ParticionInteriorConocida, Base)

 public:
  explicit ParticionInteriorConocidaMix(Init init) : Base(std::move(init)) { this->set("orientacion", ""); }
};

ORM_CHAIN_CLASS(ParticionInteriorConocida, ParticionInteriorConocidaMix, CerramientoMix);

// The estimated vertical and upper partitions; unrelated to the estimated mode of other elements.
template <class Base>
class ParticionInteriorEstimadaMix : public Base {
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
    this->set("tipo", "Partición Interior");
    this->set("enContactoCon", "vertical");
    this->set("modoDefinicionU", "Conocidas");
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

template <class Base>
class ParticionHorizontalSuperiorConocidaMix : public Base {
  ORM_LEVEL(ParticionHorizontalSuperiorConocida, Base)

 public:
  explicit ParticionHorizontalSuperiorConocidaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal superior", "Conocidas");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalSuperiorConocida, ParticionHorizontalSuperiorConocidaMix,
                ParticionInteriorHorizontalMix, ParticionInteriorConocidaMix, CerramientoMix);

template <class Base>
class ParticionHorizontalSuperiorDefectoMix : public Base {
  ORM_LEVEL(ParticionHorizontalSuperiorDefecto, Base)

 public:
  explicit ParticionHorizontalSuperiorDefectoMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal superior", "Por defecto");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalSuperiorDefecto, ParticionHorizontalSuperiorDefectoMix,
                ParticionInteriorHorizontalMix, CerramientoDefectoMix, CerramientoMix);

template <class Base>
class ParticionHorizontalSuperiorEstimadaMix : public Base {
  ORM_LEVEL(ParticionHorizontalSuperiorEstimada, Base)

 public:
  explicit ParticionHorizontalSuperiorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal superior", "Estimadas");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalSuperiorEstimada, ParticionHorizontalSuperiorEstimadaMix,
                ParticionInteriorHorizontalMix, ParticionInteriorEstimadaMix, CerramientoMix);

// --- Lower horizontal partitions (the floor above an unconditioned space) ---

template <class Base>
class ParticionHorizontalInferiorConocidaMix : public Base {
  ORM_LEVEL(ParticionHorizontalInferiorConocida, Base)

 public:
  explicit ParticionHorizontalInferiorConocidaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal inferior", "Conocidas");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalInferiorConocida, ParticionHorizontalInferiorConocidaMix,
                ParticionInteriorHorizontalMix, ParticionInteriorConocidaMix, CerramientoMix);

template <class Base>
class ParticionHorizontalInferiorDefectoMix : public Base {
  ORM_LEVEL(ParticionHorizontalInferiorDefecto, Base)

 public:
  explicit ParticionHorizontalInferiorDefectoMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal inferior", "Por defecto");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalInferiorDefecto, ParticionHorizontalInferiorDefectoMix,
                ParticionInteriorHorizontalMix, CerramientoDefectoMix, CerramientoMix);

// Stands on the element itself, not on the estimated-partition base: it declares its own fields.
template <class Base>
class ParticionHorizontalInferiorEstimadaMix : public Base {
  ORM_LEVEL(ParticionHorizontalInferiorEstimada, Base)

 public:
  explicit ParticionHorizontalInferiorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal inferior", "Estimadas");
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalInferiorEstimada, ParticionHorizontalInferiorEstimadaMix,
                ParticionInteriorHorizontalMix, CerramientoMix);

}  // namespace model
