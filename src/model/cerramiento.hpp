// The opaque envelope element `Cerramiento` and its three definition-mode bases.
#pragma once

#include "model/models.hpp"

namespace model {

// An opaque envelope element. Its construction takes only `datosOriginalTarvo`, `proyecto`,
// `superficie` and `nombre`; the elements built on it pass their named values on, and so accept
// these four only.
template <class Base>
class CerramientoMix : public Base {
  ORM_LEVEL(Cerramiento, Base)

 public:
  explicit CerramientoMix(Init init) : Base(Init{init.cls, {}}) {
    Value datos = Value::makeList();
    for (auto& [name, v] : init.kw) {
      if (name == "datosOriginalTarvo")
        datos = v;
      else if (name == "proyecto")
        this->set("proyecto", v);
      else if (name == "superficie" || name == "nombre") {
        if (!v.isNull()) this->set(name, v);
      } else {
        throw core::TypeError("__init__() got an unexpected keyword argument '" + name + "'");
      }
    }
    this->set("datosOriginalTarvo", datos);
    this->set("definidoPorCapas", false);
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

class Cerramiento : public orm::Chain<CerramientoMix> {
  ORM_SCHEMA(Cerramiento)

 public:
  using Base = orm::Chain<CerramientoMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);
};

class CerramientoDefecto : public orm::Chain<CerramientoDefectoMix, CerramientoMix> {
  ORM_SCHEMA(CerramientoDefecto)

 public:
  using Base = orm::Chain<CerramientoDefectoMix, CerramientoMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);
};

class CerramientoEstimado : public orm::Chain<CerramientoEstimadoMix, CerramientoMix> {
  ORM_SCHEMA(CerramientoEstimado)

 public:
  using Base = orm::Chain<CerramientoEstimadoMix, CerramientoMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);
};

class CerramientoConocido : public orm::Chain<CerramientoConocidoMix, CerramientoMix> {
  ORM_SCHEMA(CerramientoConocido)

 public:
  using Base = orm::Chain<CerramientoConocidoMix, CerramientoMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);
};

}  // namespace model
