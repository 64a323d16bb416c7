// The solar protections of an opening as one family `Proteccion`, its seven kinds as rows with their entries.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/envolvente/huecos.hpp"
#include "model/proyecto/models.hpp"

namespace model {

// How the opening angle of an awning is defined (the host's cases A and B), and its fabric.
enum class CasoToldo { A, B };
enum class TejidoToldo { Opaco, Translucido };

}  // namespace model

template <>
struct orm::Choice<model::CasoToldo> {
  static constexpr ChoiceEntry<model::CasoToldo> entries[] = {{model::CasoToldo::A, "A"}, {model::CasoToldo::B, "B"}};
};
template <>
struct orm::Choice<model::TejidoToldo> {
  static constexpr ChoiceEntry<model::TejidoToldo> entries[] = {{model::TejidoToldo::Opaco, "opaco"},
                                                                {model::TejidoToldo::Translucido, "translúcido"}};
};

namespace model {

// One named value a protection's construction takes, in its turn: stored unchanged, or converted
// to a real number; when not given and the protection is linked by then, copied unchanged from the
// opening's member `delHueco` (when there is one).
struct PasoConstruccion {
  const orm::Handle* campo;
  bool real = false;
  const orm::Handle* delHueco = nullptr;
};

// How a kind whose correctors come from a single and a seasonal shading function of the host
// calls them (protecciones.cpp).
struct LlamadaSombra;

// What tells the kinds of protection apart: each kind's record class gives one as its entry. The
// host's protection list and the exchange documents keep their rows of each kind in their own
// files, each row naming its kind's entry.
struct TipoProteccion {
  // The kind as messages name it ("el voladizo").
  std::string_view nombre;
  const orm::ClassInfo& (*clase)();
  // Where the opening holds a protection of the kind.
  const orm::RelatedOne<Proteccion, Hueco>* enHueco;
  // The named values a construction takes, the link to the opening first.
  std::span<const PasoConstruccion> pasos;
  // The single factor of the 2013 code (null: the kind offers none), and the winter and summer
  // ones. A factor of 1.0 corrects nothing; each is worked out afresh on every read.
  double (*cte)(const Proteccion&);
  double (*invierno)(const Proteccion&);
  double (*verano)(const Proteccion&);
  // The seasonal kinds' calls of the host's shading functions; null for the others.
  const LlamadaSombra* sombra;
  // Whether the host counts the kind on an opening in a roof.
  bool enTecho;
};

// The kinds, in the one fixed order the opening combines, writes and hands them over in: overhang,
// reveal, horizontal slats, vertical slats, awning, light well, other corrector.
extern const TipoProteccion kTipoVoladizo;
extern const TipoProteccion kTipoRetranqueo;
extern const TipoProteccion kTipoLamasHorizontales;
extern const TipoProteccion kTipoLamasVerticales;
extern const TipoProteccion kTipoToldo;
extern const TipoProteccion kTipoLucernario;
extern const TipoProteccion kTipoOtroElementoCorrectorSolar;
std::span<const TipoProteccion* const> tiposProteccion();

// A solar protection in front of (or, for a light well, above) an opening: its opening and the
// correction factors of the solar gain through it that the opening combines into its own.
class Proteccion : public orm::Record<Proteccion, RegistroModelo> {
 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("la protección")); }
  using H = orm::Of<Proteccion>;
  static constexpr H::Link<Hueco> hueco{"hueco"};
  // The awning's case ("A", "B") and fabric.
  static constexpr H::Choice<CasoToldo> tipo{"tipo"};
  static constexpr H::Choice<TejidoToldo> tipoTejido{"tipoTejido"};
  // Degrees: the awning's angle, the slats' tilt or orientation.
  static constexpr H::Real angulo{"angulo"};
  // Metres.
  static constexpr H::Real longitud{"longitud"};
  static constexpr H::Real distancia{"distancia"};
  static constexpr H::Real altura{"altura"};
  static constexpr H::Real anchura{"anchura"};
  static constexpr H::Real profundidad{"profundidad"};
  // The shares of the radiation a slat transmits and reflects.
  static constexpr H::Real transmisividad{"transmisividad"};
  static constexpr H::Real reflectividad{"reflectividad"};
  // The correctors the other corrector element is given by the user. Their names are those of the
  // computed correctors of the other kinds, so an opening reads every kind's alike; the member
  // functions of those names keep them out of the class itself.
  struct Dados {
    static constexpr H::Real correctorFactorSolarInvierno{"correctorFactorSolarInvierno"};
    static constexpr H::Real correctorFactorSolarVerano{"correctorFactorSolarVerano"};
  };

  // The named values are taken in the order of the kind's steps (the link to the opening first),
  // each only when given; any other named value is ignored and nothing is validated. A real field
  // takes a number, or a text holding one (with a decimal point or, as the host's texts may have
  // it, a decimal comma); anything else is a ValueError naming the field.
  explicit Proteccion(orm::Init init);

  // The kind; InternalError for a class that gives none.
  const TipoProteccion& tipoProteccion() const;

  // The opening the protection hangs from, or null.
  Hueco* huecoProtegido() const;
  // "<class>: <name of the opening>" with every character outside ASCII dropped; the class name
  // alone for a protection that hangs from no opening.
  std::string repr() const override;

  // Whether the kind offers the single factor of the 2013 code: all but the element given by its
  // own correctors.
  bool tieneCorrectorFactorSolar() const { return tipoProteccion().cte != nullptr; }
  // The single factor of the 2013 code; InternalError for a kind that offers none.
  double correctorFactorSolar() const;
  double correctorFactorSolarInvierno() const { return tipoProteccion().invierno(*this); }
  double correctorFactorSolarVerano() const { return tipoProteccion().verano(*this); }
  // The seasonal kinds' pair (winter, summer): 1.0, 1.0 without calling the host for an opening in
  // a roof; otherwise the host's function of the kind with the fields as stored. Slats raise the
  // pair by the share of the radiation they let through and reflect. UserDataError for a
  // protection without an opening; InternalError for an answer of the host that is no pair, or
  // for a kind that is not seasonal.
  std::pair<double, double> calculoCorrectorFactorSolarInviernoYVerano() const;
  // Radians: the light well is seen as horizontal, facing no orientation. InternalError for the
  // other kinds, which have no position of their own.
  double anguloOrientacion() const;
  double anguloInclinacion() const;
};

// An awning in front of an opening.
ORM_CLASS(Toldo, Proteccion);
// An overhang above an opening.
ORM_CLASS(Voladizo, Proteccion);
// The reveal of an opening set back in its wall.
ORM_CLASS(Retranqueo, Proteccion);
// Any other solar-correction element, given by its winter and summer correction factors.
ORM_CLASS(OtroElementoCorrectorSolar, Proteccion);
// Horizontal slats in front of an opening.
ORM_CLASS(LamasHorizontales, Proteccion);
// Vertical slats in front of an opening.
ORM_CLASS(LamasVerticales, Proteccion);
// The light well of a skylight.
ORM_CLASS(Lucernario, Proteccion);

// The pieces the kinds' entries are made of, from the behaviour file.
namespace protecciones {
// The seasonal kinds' calls of the host's shading functions.
extern const LlamadaSombra kSombraVoladizo;
extern const LlamadaSombra kSombraRetranqueo;
extern const LlamadaSombra kSombraLamasHorizontales;
extern const LlamadaSombra kSombraLamasVerticales;
// The seasonal kinds: the single factor from the host's single function, the winter and summer
// ones from its seasonal pair.
double cteEstacional(const Proteccion& p);
double inviernoEstacional(const Proteccion& p);
double veranoEstacional(const Proteccion& p);
// The awning's factor from the host's function of its case (summer and 2013 code alike; the
// awning is drawn back in winter). UserDataError naming the awning when its case or fabric is none
// of the choices.
double cteToldo(const Proteccion& p);
double inviernoToldo(const Proteccion& p);
// The light well's one factor for the 2013 code, winter and summer.
double factorLucernario(const Proteccion& p);
// The other corrector element's given factors; UserDataError with the field's label when unset.
double inviernoDado(const Proteccion& p);
double veranoDado(const Proteccion& p);
}  // namespace protecciones

}  // namespace model
