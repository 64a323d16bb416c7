// The solar protections of an opening: awning, overhang, reveal, given correctors, slats and light well.
#pragma once

#include <span>
#include <string>
#include <utility>

#include "model/huecos.hpp"
#include "model/models.hpp"

namespace model {

// What every solar protection offers, whatever its kind: its opening and the correction factors of
// the solar gain through it that the opening combines into its own. A factor of 1.0 corrects
// nothing; each is worked out afresh on every read.
class FamiliaProteccion {
 public:
  virtual ~FamiliaProteccion() = default;

  // The opening the protection hangs from, or null.
  virtual FamiliaHueco* huecoProtegido() const = 0;

  // Whether the kind offers the single factor of the 2013 code: all but the element given by its
  // own correctors.
  virtual bool tieneCorrectorFactorSolar() const { return true; }
  // The single factor of the 2013 code; InternalError for a kind that offers none.
  virtual double correctorFactorSolar() const = 0;
  virtual double correctorFactorSolarInvierno() const = 0;
  virtual double correctorFactorSolarVerano() const = 0;
};

// One named value a protection's construction takes, in its turn: stored unchanged, or converted
// to a real number; when not given and the protection is linked by then, copied unchanged from the
// opening's member `delHueco` (when there is one).
struct PasoConstruccion {
  const orm::Handle* campo;
  bool real = false;
  const orm::Handle* delHueco = nullptr;
};

// The construction every protection shares: the named values are taken in the order of `pasos`
// (the link to the opening first), each only when given; any other named value is ignored and
// nothing is validated. A real field takes a number, or a text holding one (with a decimal point or,
// as the host's texts may have it, a decimal comma); anything else is a ValueError naming the field.
void construyeProteccion(Model& r, const Kwargs& kw, std::span<const PasoConstruccion> pasos);

// "<class>: <name of the opening>" with every character outside ASCII dropped; the class name
// alone for a protection that hangs from no opening.
std::string reprProteccion(const Model& r, const FamiliaHueco* hueco);

// The kinds whose correctors come from a single and a seasonal shading function of the host.
enum class SombraEstacional { Voladizo, Retranqueo, LamasHorizontales, LamasVerticales };

// Their correctors: 1.0 (and the pair 1.0, 1.0) without calling the host for an opening in a roof;
// otherwise the host's functions of the kind with the fields as stored. Slats raise the pair by the
// share of the radiation they let through and reflect. UserDataError for a protection without an
// opening; InternalError for an answer of the host that is no number or no pair.
double correctorFactorSolarEstacional(const Model& r, SombraEstacional tipo);
std::pair<double, double> correctorInviernoYVerano(const Model& r, SombraEstacional tipo);

// What overhangs, reveals and slats share: the single factor and the winter and summer ones.
class ProteccionEstacional : public FamiliaProteccion {
 public:
  // The pair (winter, summer).
  std::pair<double, double> calculoCorrectorFactorSolarInviernoYVerano() const {
    return correctorInviernoYVerano(*orm::recordOf(this), tipoSombra());
  }
  double correctorFactorSolar() const override {
    return correctorFactorSolarEstacional(*orm::recordOf(this), tipoSombra());
  }
  double correctorFactorSolarInvierno() const override { return calculoCorrectorFactorSolarInviernoYVerano().first; }
  double correctorFactorSolarVerano() const override { return calculoCorrectorFactorSolarInviernoYVerano().second; }

 protected:
  virtual SombraEstacional tipoSombra() const = 0;
};

// The awning's factor from the host's function of its case; UserDataError naming the awning when
// its case or fabric is none of the choices.
double correctorFactorSolarToldo(const Model& r);
// The light well's factor from the host's function.
double correctorFactorSolarLucernario(const Model& r);

// The members of Toldo, by handle.
struct ToldoCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::TextChoice tipo{"tipo"};
  static constexpr orm::TextChoice tipoTejido{"tipoTejido"};
  static constexpr orm::Real angulo{"angulo"};
};

template <class Base>
class ToldoMix : public Base, public ToldoCampos, public FamiliaProteccion {
  ORM_LEVEL(Toldo, Base)

 public:
  explicit ToldoMix(Init init) : Base(Init{init.cls, {}}) {
    static constexpr PasoConstruccion kPasos[] = {
        {&ToldoCampos::hueco}, {&ToldoCampos::tipo}, {&ToldoCampos::tipoTejido}, {&ToldoCampos::angulo, true}};
    construyeProteccion(*this, init.kw, kPasos);
  }

  FamiliaHueco* huecoProtegido() const override { return this->parent(ToldoCampos::hueco); }
  std::string repr() const override { return reprProteccion(*this, huecoProtegido()); }

  double correctorFactorSolar() const override { return correctorFactorSolarToldo(*this); }
  // The awning is drawn back in winter.
  double correctorFactorSolarInvierno() const override { return 1.0; }
  double correctorFactorSolarVerano() const override { return correctorFactorSolar(); }
};

// The members of Voladizo, by handle.
struct VoladizoCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real longitud{"longitud"};
  static constexpr orm::Real distancia{"distancia"};
  static constexpr orm::Real altura{"altura"};
};

template <class Base>
class VoladizoMix : public Base, public VoladizoCampos, public ProteccionEstacional {
  ORM_LEVEL(Voladizo, Base)

 public:
  explicit VoladizoMix(Init init) : Base(Init{init.cls, {}}) {
    static constexpr PasoConstruccion kPasos[] = {{&VoladizoCampos::hueco},
                                                  {&VoladizoCampos::longitud, true},
                                                  {&VoladizoCampos::distancia, true},
                                                  {&VoladizoCampos::altura, true, &HuecoCampos::altura}};
    construyeProteccion(*this, init.kw, kPasos);
  }

  FamiliaHueco* huecoProtegido() const override { return this->parent(VoladizoCampos::hueco); }
  std::string repr() const override { return reprProteccion(*this, huecoProtegido()); }

 protected:
  SombraEstacional tipoSombra() const override { return SombraEstacional::Voladizo; }
};

// The members of Retranqueo, by handle.
struct RetranqueoCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real altura{"altura"};
  static constexpr orm::Real anchura{"anchura"};
  static constexpr orm::Real profundidad{"profundidad"};
};

template <class Base>
class RetranqueoMix : public Base, public RetranqueoCampos, public ProteccionEstacional {
  ORM_LEVEL(Retranqueo, Base)

 public:
  explicit RetranqueoMix(Init init) : Base(Init{init.cls, {}}) {
    static constexpr PasoConstruccion kPasos[] = {{&RetranqueoCampos::hueco},
                                                  {&RetranqueoCampos::profundidad, true},
                                                  {&RetranqueoCampos::altura, true, &HuecoCampos::altura},
                                                  {&RetranqueoCampos::anchura, true, &HuecoCampos::longitud}};
    construyeProteccion(*this, init.kw, kPasos);
  }

  FamiliaHueco* huecoProtegido() const override { return this->parent(RetranqueoCampos::hueco); }
  std::string repr() const override { return reprProteccion(*this, huecoProtegido()); }

 protected:
  SombraEstacional tipoSombra() const override { return SombraEstacional::Retranqueo; }
};

// The members of OtroElementoCorrectorSolar, by handle.
struct OtroElementoCorrectorSolarCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real correctorFactorSolarInvierno{"correctorFactorSolarInvierno"};
  static constexpr orm::Real correctorFactorSolarVerano{"correctorFactorSolarVerano"};
};

template <class Base>
// Its correctors are its two fields, given by the user: the methods of the same names hide the
// fields' handles here, which are reached as OtroElementoCorrectorSolarCampos::...
class OtroElementoCorrectorSolarMix : public Base, public OtroElementoCorrectorSolarCampos, public FamiliaProteccion {
  ORM_LEVEL(OtroElementoCorrectorSolar, Base)

 public:
  explicit OtroElementoCorrectorSolarMix(Init init) : Base(Init{init.cls, {}}) {
    static constexpr PasoConstruccion kPasos[] = {
        {&OtroElementoCorrectorSolarCampos::hueco},
        {&OtroElementoCorrectorSolarCampos::correctorFactorSolarInvierno, true},
        {&OtroElementoCorrectorSolarCampos::correctorFactorSolarVerano, true}};
    construyeProteccion(*this, init.kw, kPasos);
  }

  FamiliaHueco* huecoProtegido() const override { return this->parent(OtroElementoCorrectorSolarCampos::hueco); }
  std::string repr() const override { return reprProteccion(*this, huecoProtegido()); }

  bool tieneCorrectorFactorSolar() const override { return false; }
  double correctorFactorSolar() const override {
    throw core::InternalError("OtroElementoCorrectorSolar::correctorFactorSolar called: the kind offers none");
  }
  // UserDataError with the field's label when it holds no value.
  double correctorFactorSolarInvierno() const override {
    return this->at(OtroElementoCorrectorSolarCampos::correctorFactorSolarInvierno);
  }
  double correctorFactorSolarVerano() const override {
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
class LamasHorizontalesMix : public Base, public LamasHorizontalesCampos, public ProteccionEstacional {
  ORM_LEVEL(LamasHorizontales, Base)

 public:
  explicit LamasHorizontalesMix(Init init) : Base(Init{init.cls, {}}) {
    static constexpr PasoConstruccion kPasos[] = {{&LamasHorizontalesCampos::hueco},
                                                  {&LamasHorizontalesCampos::angulo, true},
                                                  {&LamasHorizontalesCampos::transmisividad, true},
                                                  {&LamasHorizontalesCampos::reflectividad, true}};
    construyeProteccion(*this, init.kw, kPasos);
  }

  FamiliaHueco* huecoProtegido() const override { return this->parent(LamasHorizontalesCampos::hueco); }
  std::string repr() const override { return reprProteccion(*this, huecoProtegido()); }

 protected:
  SombraEstacional tipoSombra() const override { return SombraEstacional::LamasHorizontales; }
};

// The members of LamasVerticales, by handle.
struct LamasVerticalesCampos {
  static constexpr orm::Link<FamiliaHueco> hueco{"hueco"};
  static constexpr orm::Real angulo{"angulo"};
  static constexpr orm::Real transmisividad{"transmisividad"};
  static constexpr orm::Real reflectividad{"reflectividad"};
};

template <class Base>
class LamasVerticalesMix : public Base, public LamasVerticalesCampos, public ProteccionEstacional {
  ORM_LEVEL(LamasVerticales, Base)

 public:
  explicit LamasVerticalesMix(Init init) : Base(Init{init.cls, {}}) {
    static constexpr PasoConstruccion kPasos[] = {{&LamasVerticalesCampos::hueco},
                                                  {&LamasVerticalesCampos::angulo, true},
                                                  {&LamasVerticalesCampos::transmisividad, true},
                                                  {&LamasVerticalesCampos::reflectividad, true}};
    construyeProteccion(*this, init.kw, kPasos);
  }

  FamiliaHueco* huecoProtegido() const override { return this->parent(LamasVerticalesCampos::hueco); }
  std::string repr() const override { return reprProteccion(*this, huecoProtegido()); }

 protected:
  SombraEstacional tipoSombra() const override { return SombraEstacional::LamasVerticales; }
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
  explicit LucernarioMix(Init init) : Base(Init{init.cls, {}}) {
    static constexpr PasoConstruccion kPasos[] = {{&LucernarioCampos::hueco},
                                                  {&LucernarioCampos::profundidad, true},
                                                  {&LucernarioCampos::altura, true, &HuecoCampos::altura},
                                                  {&LucernarioCampos::anchura, true, &HuecoCampos::longitud}};
    construyeProteccion(*this, init.kw, kPasos);
  }

  FamiliaHueco* huecoProtegido() const override { return this->parent(LucernarioCampos::hueco); }
  std::string repr() const override { return reprProteccion(*this, huecoProtegido()); }

  // One factor serves the 2013 code, winter and summer alike.
  double correctorFactorSolar() const override { return correctorFactorSolarLucernario(*this); }
  double correctorFactorSolarInvierno() const override { return correctorFactorSolar(); }
  double correctorFactorSolarVerano() const override { return correctorFactorSolar(); }
  // Radians: the well is seen as horizontal, facing no orientation.
  double anguloOrientacion() const { return 0.0; }
  double anguloInclinacion() const { return 0.0; }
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
