// The glazed opening `Hueco` and its three definition modes: estimated door, estimated and known window.
#pragma once

#include <optional>
#include <string>

#include "model/models.hpp"

namespace model {

class Proyecto;
class PatronSombra;
class FamiliaCerramiento;
class Toldo;
class Voladizo;
class Retranqueo;
class OtroElementoCorrectorSolar;
class LamasHorizontales;
class LamasVerticales;
class Lucernario;

// What every opening offers, whatever its definition mode.
class FamiliaHueco {
 public:
  virtual ~FamiliaHueco() = default;

  // "Techo" for an opening in a roof, otherwise the orientation of the element that holds it
  // (nullopt when that element holds none).
  virtual std::optional<std::string> orientacion() const = 0;
};

// The opening's orientation, for the interface.
std::optional<std::string> orientacionHueco(const Model& hueco);

// The members of Hueco, by handle.
struct HuecoCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Link<FamiliaCerramiento> cerramiento{"cerramiento"};
  // A measure set of either kind: a whole-building set is not a C++ ConjuntoMedidaMejora, and the
  // sets have no family interface to type the link with.
  static constexpr orm::Link<> conjunto{"conjunto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Real longitud{"longitud"};
  static constexpr orm::Real altura{"altura"};
  static constexpr orm::Real multiplicador{"multiplicador"};
  static constexpr orm::Real porcMarco{"porcMarco"};
  static constexpr orm::Real permeabilidad{"permeabilidad"};
  static constexpr orm::Real absortividad{"absortividad"};
  static constexpr orm::Link<PatronSombra> patronSombra{"patronSombra"};
  static constexpr orm::Bool tieneDobleVentana{"tieneDobleVentana"};
  static constexpr orm::Bool CTE2020_cumpleHE1_ULimite{"CTE2020_cumpleHE1_ULimite"};
  static constexpr orm::Real CTE2020_HE1_ULimite{"CTE2020_HE1_ULimite"};
  static constexpr orm::Bool CTE2020_HE1_modificado{"CTE2020_HE1_modificado"};
  static constexpr orm::Bool CTE2020_HE1_modificadoPermeabilidad{"CTE2020_HE1_modificadoPermeabilidad"};
  static constexpr orm::Bool CTE2020_cumpleHE1_permeabilidadAire{"CTE2020_cumpleHE1_permeabilidadAire"};
  static constexpr orm::Real CTE2020_HE1_permeabilidadAireLimite{"CTE2020_HE1_permeabilidadAireLimite"};
  static constexpr orm::Bool CTE2020_cumpleHE1_relacionCambioAire{"CTE2020_cumpleHE1_relacionCambioAire"};
  static constexpr orm::Any umbralActivacionProteccionSolar{"umbralActivacionProteccionSolar"};
  static constexpr orm::Choice colorPersiana{"colorPersiana"};
  // A text, or null when the element holding the opening has no orientation.
  static constexpr orm::Computed<core::Value> orientacion{"orientacion"};
  static constexpr orm::RelatedOne<Toldo> toldo{"toldo"};
  static constexpr orm::RelatedOne<Voladizo> voladizo{"voladizo"};
  static constexpr orm::RelatedOne<Retranqueo> retranqueo{"retranqueo"};
  static constexpr orm::RelatedOne<OtroElementoCorrectorSolar> otroElementoControlSolar{"otroElementoControlSolar"};
  static constexpr orm::RelatedOne<LamasHorizontales> lamasHorizontales{"lamasHorizontales"};
  static constexpr orm::RelatedOne<LamasVerticales> lamasVerticales{"lamasVerticales"};
  static constexpr orm::RelatedOne<Lucernario> lucernario{"lucernario"};
  static constexpr orm::Choice tipo{"tipo"};
};

template <class Base>
class HuecoMix : public Base, public HuecoCampos, public FamiliaHueco {
  ORM_LEVEL(Hueco, Base)

 public:
  using Base::Base;

  std::optional<std::string> orientacion() const override { return orientacionHueco(*this); }
};

// The members of PuertaEstimada, by handle.
struct PuertaEstimadaCampos {
  static constexpr orm::Choice tipoMarco{"tipoMarco"};
};

// The mode is held twice, by the class and by the text `tipo` that the exchange writers read; it is
// stored after the named values so that a `tipo` given among them never wins over the class.
template <class Base>
class PuertaEstimadaMix : public Base, public PuertaEstimadaCampos {
  ORM_LEVEL(PuertaEstimada, Base)

 public:
  explicit PuertaEstimadaMix(Init init) : Base(std::move(init)) { this->set(HuecoCampos::tipo, "Estimado"); }
};

// The members of HuecoEstimado, by handle.
struct HuecoEstimadoCampos {
  static constexpr orm::Choice tipoVidrio{"tipoVidrio"};
  static constexpr orm::Choice tipoMarco{"tipoMarco"};
};

template <class Base>
class HuecoEstimadoMix : public Base, public HuecoEstimadoCampos {
  ORM_LEVEL(HuecoEstimado, Base)

 public:
  explicit HuecoEstimadoMix(Init init) : Base(std::move(init)) { this->set(HuecoCampos::tipo, "Estimado"); }
};

// The members of HuecoConocido, by handle.
struct HuecoConocidoCampos {
  static constexpr orm::Real UvidrioConocido{"UvidrioConocido"};
  static constexpr orm::Real GvidrioConocido{"GvidrioConocido"};
  static constexpr orm::Real UmarcoConocido{"UmarcoConocido"};
};

template <class Base>
class HuecoConocidoMix : public Base, public HuecoConocidoCampos {
  ORM_LEVEL(HuecoConocido, Base)

 public:
  explicit HuecoConocidoMix(Init init) : Base(std::move(init)) { this->set(HuecoCampos::tipo, "Conocido"); }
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
