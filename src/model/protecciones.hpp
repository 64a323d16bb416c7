// The solar protections of an opening: awning, overhang, reveal, given correctors, slats and light well.
#pragma once

#include "model/huecos.hpp"
#include "model/models.hpp"

namespace model {

// What every solar protection offers, whatever its kind.
class FamiliaProteccion {
 public:
  virtual ~FamiliaProteccion() = default;

  // The opening the protection hangs from, or null.
  virtual FamiliaHueco* huecoProtegido() const = 0;

  // The protection's solar correction factors: the 2013 code's, winter's and summer's. A kind
  // that gives none of them says so with an InternalError.
  // (Named apart from the given correctors' fields of OtroElementoCorrectorSolar, whose handles
  // carry the computed correctors' names.)
  virtual double correctorSolarCte() const { sinCorrector("correctorFactorSolar"); }
  virtual double correctorSolarInvierno() const { sinCorrector("correctorFactorSolarInvierno"); }
  virtual double correctorSolarVerano() const { sinCorrector("correctorFactorSolarVerano"); }

 private:
  [[noreturn]] void sinCorrector(const char* que) const;
};

// The members of Toldo, by handle.
struct ToldoCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Choice tipo{"tipo"};
  static constexpr orm::Choice tipoTejido{"tipoTejido"};
  static constexpr orm::Real angulo{"angulo"};
};

template <class Base>
class ToldoMix : public Base, public ToldoCampos, public FamiliaProteccion {
  ORM_LEVEL(Toldo, Base)

 public:
  using Base::Base;

  FamiliaHueco* huecoProtegido() const override { return this->parent(ToldoCampos::hueco); }
};

// The members of Voladizo, by handle.
struct VoladizoCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real longitud{"longitud"};
  static constexpr orm::Real distancia{"distancia"};
  static constexpr orm::Real altura{"altura"};
};

template <class Base>
class VoladizoMix : public Base, public VoladizoCampos, public FamiliaProteccion {
  ORM_LEVEL(Voladizo, Base)

 public:
  using Base::Base;

  FamiliaHueco* huecoProtegido() const override { return this->parent(VoladizoCampos::hueco); }
};

// The members of Retranqueo, by handle.
struct RetranqueoCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real altura{"altura"};
  static constexpr orm::Real anchura{"anchura"};
  static constexpr orm::Real profundidad{"profundidad"};
};

template <class Base>
class RetranqueoMix : public Base, public RetranqueoCampos, public FamiliaProteccion {
  ORM_LEVEL(Retranqueo, Base)

 public:
  using Base::Base;

  FamiliaHueco* huecoProtegido() const override { return this->parent(RetranqueoCampos::hueco); }
};

// The members of OtroElementoCorrectorSolar, by handle.
struct OtroElementoCorrectorSolarCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real correctorFactorSolarInvierno{"correctorFactorSolarInvierno"};
  static constexpr orm::Real correctorFactorSolarVerano{"correctorFactorSolarVerano"};
};

template <class Base>
class OtroElementoCorrectorSolarMix : public Base, public OtroElementoCorrectorSolarCampos, public FamiliaProteccion {
  ORM_LEVEL(OtroElementoCorrectorSolar, Base)

 public:
  using Base::Base;

  FamiliaHueco* huecoProtegido() const override { return this->parent(OtroElementoCorrectorSolarCampos::hueco); }
  // Given by the user; this kind takes no part in the 2013 factor.
  double correctorSolarInvierno() const override {
    return this->at(OtroElementoCorrectorSolarCampos::correctorFactorSolarInvierno);
  }
  double correctorSolarVerano() const override {
    return this->at(OtroElementoCorrectorSolarCampos::correctorFactorSolarVerano);
  }
};

// The members of LamasHorizontales, by handle.
struct LamasHorizontalesCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real angulo{"angulo"};
  static constexpr orm::Real transmisividad{"transmisividad"};
  static constexpr orm::Real reflectividad{"reflectividad"};
};

template <class Base>
class LamasHorizontalesMix : public Base, public LamasHorizontalesCampos, public FamiliaProteccion {
  ORM_LEVEL(LamasHorizontales, Base)

 public:
  using Base::Base;

  FamiliaHueco* huecoProtegido() const override { return this->parent(LamasHorizontalesCampos::hueco); }
};

// The members of LamasVerticales, by handle.
struct LamasVerticalesCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real angulo{"angulo"};
  static constexpr orm::Real transmisividad{"transmisividad"};
  static constexpr orm::Real reflectividad{"reflectividad"};
};

template <class Base>
class LamasVerticalesMix : public Base, public LamasVerticalesCampos, public FamiliaProteccion {
  ORM_LEVEL(LamasVerticales, Base)

 public:
  using Base::Base;

  FamiliaHueco* huecoProtegido() const override { return this->parent(LamasVerticalesCampos::hueco); }
};

// The members of Lucernario, by handle.
struct LucernarioCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real altura{"altura"};
  static constexpr orm::Real anchura{"anchura"};
  static constexpr orm::Real profundidad{"profundidad"};
};

template <class Base>
class LucernarioMix : public Base, public LucernarioCampos, public FamiliaProteccion {
  ORM_LEVEL(Lucernario, Base)

 public:
  using Base::Base;

  FamiliaHueco* huecoProtegido() const override { return this->parent(LucernarioCampos::hueco); }
};

// An awning in front of an opening.
ORM_CHAIN_CLASS(Toldo, ToldoMix);

// An overhang above an opening.
ORM_CHAIN_CLASS(Voladizo, VoladizoMix);

// The reveal of an opening set back in its wall.
ORM_CHAIN_CLASS(Retranqueo, RetranqueoMix);

// Any other solar-correction element, given by its winter and summer correction factors.
ORM_CHAIN_CLASS(OtroElementoCorrectorSolar, OtroElementoCorrectorSolarMix);

// Horizontal slats in front of an opening.
ORM_CHAIN_CLASS(LamasHorizontales, LamasHorizontalesMix);

// Vertical slats in front of an opening.
ORM_CHAIN_CLASS(LamasVerticales, LamasVerticalesMix);

// The light well of a skylight.
ORM_CHAIN_CLASS(Lucernario, LucernarioMix);

}  // namespace model
