// The layered construction of a project: a name and up to fourteen material layers.
#pragma once

#include <string>

#include "model/models.hpp"

namespace model {

// The layers' materials are plain attributes `material1` .. `material14` (a `Material` or null),
// not fields; each layer's thickness, m, is the field `espesorMaterial` + its number.
inline constexpr int kCapasSistemaConstructivo = 14;

template <class Base>
class SistemaConstructivoMix : public Base {
  ORM_LEVEL(SistemaConstructivo, Base)

 public:
  // Layers are filled one by one afterwards, so a new construction starts with none, whatever
  // named values it was given.
  explicit SistemaConstructivoMix(Init init) : Base(std::move(init)) {
    for (int n = 1; n <= kCapasSistemaConstructivo; ++n) this->set("material" + std::to_string(n), Value());
  }
};

ORM_CHAIN_CLASS(SistemaConstructivo, SistemaConstructivoMix);

}  // namespace model
