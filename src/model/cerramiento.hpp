// The opaque envelope element `Cerramiento` and its three definition-mode bases.
#pragma once

#include <optional>
#include <string_view>

#include "model/models.hpp"

namespace model {

// The element's gross area less the areas of the openings linked to it (its related list
// `huecos`); the gross area itself when it has no such list.
Value superficieNetaCerramiento(const Model& cerramiento);

// An opaque envelope element. Its construction takes only `datosOriginalTarvo`, `proyecto`,
// `superficie` and `nombre`; the elements built on it pass their named values on, and so accept
// these four only.
template <class Base>
class CerramientoMix : public Base {
  ORM_LEVEL(Cerramiento, Base)

 public:
  explicit CerramientoMix(Init init) : Base(Init{init.cls, {}}) {
    Value datosOriginalTarvo = Value::makeList();
    Value proyecto, superficie, nombre;
    for (auto& [name, v] : init.kw) {
      if (name == "datosOriginalTarvo")
        datosOriginalTarvo = std::move(v);
      else if (name == "proyecto")
        proyecto = std::move(v);
      else if (name == "superficie")
        superficie = std::move(v);
      else if (name == "nombre")
        nombre = std::move(v);
      else
        throw core::TypeError("__init__() got an unexpected keyword argument '" + name + "'");
    }
    this->set("datosOriginalTarvo", std::move(datosOriginalTarvo));
    this->set("proyecto", std::move(proyecto));
    if (!superficie.isNull()) this->set("superficie", std::move(superficie));
    if (!nombre.isNull()) this->set("nombre", std::move(nombre));
    // A field only of the known mode; on the other modes it is a plain attribute.
    this->set("definidoPorCapas", false);
  }

 protected:
  std::optional<Value> computed(std::string_view name) const override {
    if (name == "superficieNeta") return superficieNetaCerramiento(*this);
    return Base::computed(name);
  }
};

template <class Base>
class CerramientoDefectoMix : public Base {
  ORM_LEVEL(CerramientoDefecto, Base)

 public:
  using Base::Base;
};

template <class Base>
class CerramientoEstimadoMix : public Base {
  ORM_LEVEL(CerramientoEstimado, Base)

 public:
  using Base::Base;
};

template <class Base>
class CerramientoConocidoMix : public Base {
  ORM_LEVEL(CerramientoConocido, Base)

 public:
  using Base::Base;
};

ORM_CHAIN_CLASS(Cerramiento, CerramientoMix);

ORM_CHAIN_CLASS(CerramientoDefecto, CerramientoDefectoMix, CerramientoMix);

ORM_CHAIN_CLASS(CerramientoEstimado, CerramientoEstimadoMix, CerramientoMix);

ORM_CHAIN_CLASS(CerramientoConocido, CerramientoConocidoMix, CerramientoMix);

}  // namespace model
