// The opaque envelope element `Cerramiento` and its three definition-mode bases.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/models.hpp"

namespace model {

class Proyecto;
class PatronSombra;
class PuenteTermico;
class SistemaConstructivo;
class FamiliaZona;
class FamiliaHueco;

// What every opaque envelope element offers, whatever its family and definition mode.
class FamiliaCerramiento {
 public:
  virtual ~FamiliaCerramiento() = default;

  // The gross area less the areas of the openings set in the element (its related list `huecos`);
  // the gross area itself when no opening was ever linked to it. m².
  virtual double superficieNeta() const = 0;
  // A compass point for exterior facades, "Techo" for roofs, "Suelo" for floors, an empty text for
  // walls against the ground, party walls and partitions; nullopt when the element holds none.
  virtual std::optional<std::string> orientacion() const = 0;
};

// The named values a construction step takes, each taken out by the handle that names it. Classes
// whose construction takes named values of their own pass the rest on to the step beneath.
class ArgumentosConstruccion {
 public:
  explicit ArgumentosConstruccion(Kwargs kw) : kw_(std::move(kw)) {}
  // The value named by `h`, taken out; nullopt when it was not given.
  std::optional<Value> toma(const orm::Handle& h);
  // The values no one took.
  Kwargs resto() && { return std::move(kw_); }
  // The construction of `cls` takes no other named value: one left is a fault of the caller.
  void exigeVacio(const orm::ClassInfo& cls) const;

 private:
  Kwargs kw_;
};

// What an element class fixes at construction: its family, what it is in contact with and the
// definition mode of its transmittance.
void fijaElemento(Model& r, std::string_view tipo, std::string_view enContactoCon, std::string_view modoDefinicionU);

// The members of Cerramiento, by handle.
struct CerramientoCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Choice tipo{"tipo"};
  static constexpr orm::Link<PatronSombra> patronSombra{"patronSombra"};
  static constexpr orm::Choice modoDefinicionU{"modoDefinicionU"};
  static constexpr orm::Real longitud{"longitud"};
  static constexpr orm::Real altura{"altura"};
  static constexpr orm::Real multiplicador{"multiplicador"};
  // A zone or a subzone.
  static constexpr orm::Link<FamiliaZona> zona{"zona"};
  static constexpr orm::Choice enContactoCon{"enContactoCon"};
  static constexpr orm::Bool CTE2020_cumpleHE1_ULimite{"CTE2020_cumpleHE1_ULimite"};
  static constexpr orm::Real CTE2020_HE1_ULimite{"CTE2020_HE1_ULimite"};
  static constexpr orm::Bool CTE2020_HE1_modificado{"CTE2020_HE1_modificado"};
  static constexpr orm::Bool CTE2020_cumpleHS1_condensacionesIntersticiales{
      "CTE2020_cumpleHS1_condensacionesIntersticiales"};
  static constexpr orm::Computed<double> superficieNeta{"superficieNeta"};
  static constexpr orm::Related<PuenteTermico> puentesTermicos{"puentesTermicos"};
  static constexpr orm::Related<FamiliaHueco> huecos{"huecos"};
  // A field of the known mode only; the other modes hold it as a plain attribute.
  static constexpr orm::Bool definidoPorCapas{"definidoPorCapas"};
  // A field of the exterior facades; the other elements hold it as a plain attribute.
  static constexpr orm::Choice orientacion{"orientacion"};
};

// The element's net area and orientation, for the interface.
double superficieNetaCerramiento(const Model& cerramiento);
std::optional<std::string> orientacionCerramiento(const Model& cerramiento);

// An opaque envelope element. Its construction takes only `datosOriginalTarvo`, `proyecto`,
// `superficie` and `nombre`; the elements built on it pass their named values on, and so accept
// these four only.
template <class Base>
class CerramientoMix : public Base, public CerramientoCampos, public FamiliaCerramiento {
  ORM_LEVEL(Cerramiento, Base)

 public:
  explicit CerramientoMix(Init init) : Base(Init{init.cls, {}}) {
    ArgumentosConstruccion argumentos(std::move(init.kw));
    const Value datosOriginalTarvo = argumentos.toma(DatosTarvoCampos::datosOriginalTarvo).value_or(Value::makeList());
    const Value proyecto = argumentos.toma(CerramientoCampos::proyecto).value_or(Value());
    const Value superficie = argumentos.toma(CerramientoCampos::superficie).value_or(Value());
    const Value nombre = argumentos.toma(CerramientoCampos::nombre).value_or(Value());
    argumentos.exigeVacio(*init.cls);
    this->set(DatosTarvoCampos::datosOriginalTarvo, datosOriginalTarvo);
    this->set(CerramientoCampos::proyecto, proyecto);
    if (!superficie.isNull()) this->set(CerramientoCampos::superficie, superficie);
    if (!nombre.isNull()) this->set(CerramientoCampos::nombre, nombre);
    // A field only of the known mode; on the other modes it is a plain attribute.
    this->set(CerramientoCampos::definidoPorCapas, false);
  }

  double superficieNeta() const override { return superficieNetaCerramiento(*this); }
  std::optional<std::string> orientacion() const override { return orientacionCerramiento(*this); }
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
  static constexpr orm::Link<SistemaConstructivo> sistemaConstructivo{"sistemaConstructivo"};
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
