// The opaque envelope element `Cerramiento` and its three definition-mode bases.
#pragma once

#include <optional>
#include <string_view>

#include "model/models.hpp"

namespace model {

// The element's gross area less the areas of the openings linked to it (its related list
// `huecos`); the gross area itself when it has no such list.
Value superficieNetaCerramiento(const Model& cerramiento);

// The members of Cerramiento, by handle.
struct CerramientoCampos : DatosTarvoCampos {
  static constexpr orm::Link<> proyecto{"proyecto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Choice tipo{"tipo"};
  static constexpr orm::Link<> patronSombra{"patronSombra"};
  static constexpr orm::Choice modoDefinicionU{"modoDefinicionU"};
  static constexpr orm::Real longitud{"longitud"};
  static constexpr orm::Real altura{"altura"};
  static constexpr orm::Real multiplicador{"multiplicador"};
  static constexpr orm::Link<> zona{"zona"};
  static constexpr orm::Choice enContactoCon{"enContactoCon"};
  static constexpr orm::Bool CTE2020_cumpleHE1_ULimite{"CTE2020_cumpleHE1_ULimite"};
  static constexpr orm::Real CTE2020_HE1_ULimite{"CTE2020_HE1_ULimite"};
  static constexpr orm::Bool CTE2020_HE1_modificado{"CTE2020_HE1_modificado"};
  static constexpr orm::Bool CTE2020_cumpleHS1_condensacionesIntersticiales{
      "CTE2020_cumpleHS1_condensacionesIntersticiales"};
  static constexpr orm::Computed<core::Value> superficieNeta{"superficieNeta"};
  static constexpr orm::Related<> puentesTermicos{"puentesTermicos"};
  static constexpr orm::Related<> huecos{"huecos"};
  // A field of the known mode only; the other modes hold it as a plain attribute.
  static constexpr orm::Bool definidoPorCapas{"definidoPorCapas"};
  // A field of the exterior facades; the other elements hold it as a plain attribute.
  static constexpr orm::Choice orientacion{"orientacion"};
};

// An opaque envelope element. Its construction takes only `datosOriginalTarvo`, `proyecto`,
// `superficie` and `nombre`; the elements built on it pass their named values on, and so accept
// these four only.
template <class Base>
class CerramientoMix : public Base, public CerramientoCampos {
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

// The members of CerramientoEstimado, by handle.
struct CerramientoEstimadoCampos {
  static constexpr orm::Bool tieneAislamiento{"tieneAislamiento"};
  static constexpr orm::Bool definidoPorTipoAislamiento{"definidoPorTipoAislamiento"};
  static constexpr orm::Choice tipoAislamiento{"tipoAislamiento"};
  static constexpr orm::Real espesorAislamiento{"espesorAislamiento"};
  static constexpr orm::Real conductividadAislamiento{"conductividadAislamiento"};
  static constexpr orm::Real resistenciaAislamiento{"resistenciaAislamiento"};
};

template <class Base>
class CerramientoEstimadoMix : public Base, public CerramientoEstimadoCampos {
  ORM_LEVEL(CerramientoEstimado, Base)

 public:
  using Base::Base;
};

// The members of CerramientoConocido, by handle.
struct CerramientoConocidoCampos {
  static constexpr orm::Real uConocida{"uConocida"};
  static constexpr orm::Real masaM2Conocida{"masaM2Conocida"};
  static constexpr orm::Link<> sistemaConstructivo{"sistemaConstructivo"};
};

template <class Base>
class CerramientoConocidoMix : public Base, public CerramientoConocidoCampos {
  ORM_LEVEL(CerramientoConocido, Base)

 public:
  using Base::Base;
};

ORM_CHAIN_CLASS(Cerramiento, CerramientoMix);

ORM_CHAIN_CLASS(CerramientoDefecto, CerramientoDefectoMix, CerramientoMix);

ORM_CHAIN_CLASS(CerramientoEstimado, CerramientoEstimadoMix, CerramientoMix);

ORM_CHAIN_CLASS(CerramientoConocido, CerramientoConocidoMix, CerramientoMix);

}  // namespace model
