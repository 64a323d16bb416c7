// The glazed opening `Hueco` and its three definition modes: estimated door, estimated and known window.
#pragma once

#include <optional>
#include <string_view>

#include "model/models.hpp"

namespace model {

// "Techo" for an opening in a roof, otherwise the orientation of the element that holds it.
Value orientacionHueco(const Model& hueco);

template <class Base>
class HuecoMix : public Base {
  ORM_LEVEL(Hueco, Base)

 public:
  using Base::Base;

 protected:
  std::optional<Value> computed(std::string_view name) const override {
    if (name == "orientacion") return orientacionHueco(*this);
    return Base::computed(name);
  }
};

// The mode is held twice, by the class and by the text `tipo` that the exchange writers read; it is
// stored after the named values so that a `tipo` given among them never wins over the class.
template <class Base>
class PuertaEstimadaMix : public Base {
  ORM_LEVEL(PuertaEstimada, Base)

 public:
  explicit PuertaEstimadaMix(Init init) : Base(std::move(init)) { this->set("tipo", "Estimado"); }
};

template <class Base>
class HuecoEstimadoMix : public Base {
  ORM_LEVEL(HuecoEstimado, Base)

 public:
  explicit HuecoEstimadoMix(Init init) : Base(std::move(init)) { this->set("tipo", "Estimado"); }
};

template <class Base>
class HuecoConocidoMix : public Base {
  ORM_LEVEL(HuecoConocido, Base)

 public:
  explicit HuecoConocidoMix(Init init) : Base(std::move(init)) { this->set("tipo", "Conocido"); }
};

// A window, door or skylight of an opaque envelope element; an improved opening when it belongs
// to a measure set.
ORM_CHAIN_CLASS(Hueco, HuecoMix);

// A door estimated from its frame type alone.
ORM_CHAIN_CLASS(PuertaEstimada, PuertaEstimadaMix, HuecoMix);

// An opening estimated from its glass and frame types.
ORM_CHAIN_CLASS(HuecoEstimado, HuecoEstimadoMix, HuecoMix);

// An opening whose glass and frame values are known.
ORM_CHAIN_CLASS(HuecoConocido, HuecoConocidoMix, HuecoMix);

}  // namespace model
