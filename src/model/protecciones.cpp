// The solar protections: schemas, construction, text form and correction factors from the host's shading functions.
#include "model/protecciones.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/funciones.hpp"
#include "model/huecos.hpp"
#include "tarvo/host.hpp"

namespace model {

namespace {

using tarvo::FuncionSombra;

// The name of a roof opening's orientation: no overhang, reveal or slat shades it.
constexpr std::string_view kTecho = "Techo";

double realDeConstruccion(const Model& r, const orm::Handle& campo, const Value& v) {
  if (v.isNumber()) return v.asReal();
  if (v.isText() || v.isBytes())
    if (auto d = core::num::parseDecimal(core::hostText(v)); d && std::isfinite(*d)) return *d;
  if (v.isNull()) throw core::ValueError("El dato «" + r.label(campo) + "» debe ser un número y no tiene valor");
  const std::string es = v.isText() || v.isBytes() ? "«" + core::hostText(v) + "»" : core::toRepr(v);
  throw core::ValueError("El dato «" + r.label(campo) + "» debe ser un número y es " + es);
}

Value orientacionDe(const FamiliaHueco& hueco) {
  auto o = hueco.orientacion();
  return o ? Value(*o) : Value();
}

// The host's answer as a real: a number, or a text holding one.
double realDelHost(FuncionSombra f, const Value& v) {
  if (v.isNumber()) return v.asReal();
  if (v.isText() || v.isBytes())
    if (auto d = core::num::parseReal(core::hostText(v)); d && std::isfinite(*d)) return *d;
  throw core::InternalError(std::string(tarvo::nombre(f)) + " answered " + core::toRepr(v) + ", not a number");
}

// The host's (winter, summer) answer: exactly two values.
std::pair<double, double> parDelHost(FuncionSombra f, const Value& v) {
  if ((v.isList() || v.isTuple()) && v.items().size() == 2)
    return {realDelHost(f, v.items()[0]), realDelHost(f, v.items()[1])};
  throw core::InternalError(std::string(tarvo::nombre(f)) + " answered " + core::toRepr(v) +
                            ", not a pair of winter and summer factors");
}

// How each seasonal kind calls the host: its two functions and its named arguments (the host's
// names, then the field whose value, as stored, each receives), `Orientacion` last.
struct LlamadaSombra {
  FuncionSombra unica;
  FuncionSombra estacional;
  std::vector<std::pair<const char*, const orm::Handle*>> argumentos;
  // Slats only: the shares of the radiation a slat transmits and reflects.
  const orm::Real* transmisividad = nullptr;
  const orm::Real* reflectividad = nullptr;
};

const LlamadaSombra& llamada(SombraEstacional tipo) {
  static const LlamadaSombra kVoladizo{
      FuncionSombra::Voladizos,
      FuncionSombra::VoladizosCalculos,
      {{"L", &VoladizoCampos::longitud}, {"H", &VoladizoCampos::altura}, {"D", &VoladizoCampos::distancia}}};
  static const LlamadaSombra kRetranqueo{
      FuncionSombra::Retranqueo,
      FuncionSombra::RetranqueoCalculos,
      {{"R", &RetranqueoCampos::profundidad}, {"H", &RetranqueoCampos::altura}, {"W", &RetranqueoCampos::anchura}}};
  static const LlamadaSombra kLamasHorizontales{FuncionSombra::LamasHorizontales,
                                                FuncionSombra::LamasHorizontalesCalculos,
                                                {{"Beta", &LamasHorizontalesCampos::angulo}},
                                                &LamasHorizontalesCampos::transmisividad,
                                                &LamasHorizontalesCampos::reflectividad};
  static const LlamadaSombra kLamasVerticales{FuncionSombra::LamasVerticales,
                                              FuncionSombra::LamasVerticalesCalculos,
                                              {{"Beta", &LamasVerticalesCampos::angulo}},
                                              &LamasVerticalesCampos::transmisividad,
                                              &LamasVerticalesCampos::reflectividad};
  switch (tipo) {
    case SombraEstacional::Voladizo:
      return kVoladizo;
    case SombraEstacional::Retranqueo:
      return kRetranqueo;
    case SombraEstacional::LamasHorizontales:
      return kLamasHorizontales;
    case SombraEstacional::LamasVerticales:
      return kLamasVerticales;
  }
  throw core::InternalError("unknown seasonal protection kind");
}

// Every corrector reads the orientation of the opening.
const FamiliaHueco& huecoDe(const Model& r) {
  if (const FamiliaHueco* hueco = orm::as<FamiliaProteccion>(&r)->huecoProtegido()) return *hueco;
  throw core::UserDataError("La protección solar «" + r.repr() + "» no está unida a ningún hueco");
}

// The host's answer for the kind, or nullopt for a roof opening, which is not called.
std::optional<Value> llamaSombra(const Model& r, SombraEstacional tipo, bool estacional) {
  const FamiliaHueco& hueco = huecoDe(r);
  const Value orientacion = orientacionDe(hueco);
  if (orientacion.isText() && orientacion.text() == kTecho) return std::nullopt;
  const LlamadaSombra& l = llamada(tipo);
  tarvo::ArgumentosSombra argumentos;
  for (const auto& [nombre, campo] : l.argumentos) argumentos.emplace_back(nombre, r.value(*campo));
  argumentos.emplace_back("Orientacion", orientacion);
  return tarvo::host().factorSombra(estacional ? l.estacional : l.unica, argumentos);
}

std::string textoDe(const std::optional<std::string>& v) { return v ? *v : std::string(); }

// Lengths of overhangs and reveals, in metres.
orm::FloatField longitudProteccion(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .max = 1000.0, .required = true};
}

// Angles of awnings and slats, in degrees.
orm::FloatField anguloProteccion(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .max = 360.0, .required = true};
}

// Solar fractions of one slat.
orm::FloatField fraccionLama(const char* verboseName) {
  return orm::FloatField{.val = 0.5, .verbose_name = verboseName, .min = 0.0, .max = 1.0, .required = false};
}

// A slat cannot transmit and reflect more than the radiation it receives. The field's own range
// check is kept; the sum is checked when both fields pass theirs.
orm::Messages sumaFraccionesLama(const Model& r, const orm::Real& transmisividad, const orm::Real& reflectividad) {
  const Value t = r.value(transmisividad);
  const Value f = r.value(reflectividad);
  orm::Messages out = r.cls().lookup(reflectividad.name())->field->getListaErrores(f);
  const bool validos = out.empty() && r.cls().lookup(transmisividad.name())->field->getListaErrores(t).empty();
  if (validos && (t.isInt() || t.isReal()) && (f.isInt() || f.isReal()) && t.asReal() + f.asReal() > 1.0)
    out.push_back("La suma de «" + r.label(transmisividad) + "» y «" + r.label(reflectividad) +
                  "» no puede ser mayor que 1");
  return out;
}

orm::FloatField factorCorrector(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .max = 1.0, .required = true};
}

orm::FloatField dimensionLucernario(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .required = true};
}

}  // namespace

void construyeProteccion(Model& r, const Kwargs& kw, std::span<const PasoConstruccion> pasos) {
  for (const PasoConstruccion& paso : pasos) {
    auto dado = std::find_if(kw.begin(), kw.end(), [&](const auto& a) { return a.first == paso.campo->name(); });
    if (dado != kw.end()) {
      r.set(*paso.campo, paso.real ? Value(realDeConstruccion(r, *paso.campo, dado->second)) : dado->second);
    } else if (paso.delHueco) {
      // A copy taken now: later changes of the opening do not reach the protection.
      if (const FamiliaHueco* hueco = orm::as<FamiliaProteccion>(&r)->huecoProtegido())
        r.set(*paso.campo, orm::recordOf(hueco)->value(*paso.delHueco));
    }
  }
}

std::string reprProteccion(const Model& r, const FamiliaHueco* hueco) {
  if (!hueco) return std::string(r.className());
  const Value nombre = orm::recordOf(hueco)->value(HuecoCampos::nombre);
  return soloAscii(Value(std::string(r.className()) + ": " + (nombre.isNull() ? "None" : core::hostText(nombre))));
}

double correctorFactorSolarEstacional(const Model& r, SombraEstacional tipo) {
  auto respuesta = llamaSombra(r, tipo, false);
  return respuesta ? realDelHost(llamada(tipo).unica, *respuesta) : 1.0;
}

std::pair<double, double> correctorInviernoYVerano(const Model& r, SombraEstacional tipo) {
  auto respuesta = llamaSombra(r, tipo, true);
  if (!respuesta) return {1.0, 1.0};
  const auto [invierno, verano] = parDelHost(llamada(tipo).estacional, *respuesta);
  const LlamadaSombra& l = llamada(tipo);
  if (!l.transmisividad) return {invierno, verano};
  // What the slats do not stop they partly let through and reflect towards the opening.
  const double s = r.at(*l.transmisividad) + r.at(*l.reflectividad);
  return {invierno + (1.0 - invierno) * s, verano + (1.0 - verano) * s};
}

double correctorFactorSolarToldo(const Model& r) {
  // The host names the fabric without accent; the fabric is worked out before the case.
  const auto tejido = r.get(ToldoCampos::tipoTejido);
  const char* tejidoHost = tejido == "opaco" ? "Opaco" : tejido == "translúcido" ? "Translucido" : nullptr;
  const std::string nombre = r.repr();
  if (!tejidoHost)
    throw core::UserDataError("El tejido del toldo «" + nombre + "» debe ser «opaco» o «translúcido» y es «" +
                              textoDe(tejido) + "»");
  const auto tipo = r.get(ToldoCampos::tipo);
  if (tipo != "A" && tipo != "B")
    throw core::UserDataError("El tipo del toldo «" + nombre + "» debe ser «A» o «B» y es «" + textoDe(tipo) + "»");
  // No roof short cut: an awning over a roof opening is called like any other.
  const FamiliaHueco& hueco = huecoDe(r);
  const FuncionSombra f = tipo == "A" ? FuncionSombra::ToldosA : FuncionSombra::ToldosB;
  // The host's keyword names; the angle goes in degrees, as stored.
  const Value respuesta = tarvo::host().factorSombra(
      f,
      {{"tipo_tejido", tejidoHost}, {"Orientacion", orientacionDe(hueco)}, {"angulo", r.value(ToldoCampos::angulo)}});
  return realDelHost(f, respuesta);
}

double correctorFactorSolarLucernario(const Model& r) {
  // The orientation takes no part: a skylight lies in a roof.
  const Value respuesta =
      tarvo::host().factorSombra(FuncionSombra::Lucernarios, {{"x", r.value(LucernarioCampos::altura)},
                                                              {"y", r.value(LucernarioCampos::anchura)},
                                                              {"z", r.value(LucernarioCampos::profundidad)}});
  return realDelHost(FuncionSombra::Lucernarios, respuesta);
}

void Toldo::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(ToldoCampos::hueco, orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::toldo})
      .field(ToldoCampos::tipo,
             orm::ChoiceField{.verbose_name = "Indique como se se define el ángulo de apertura del toldo: A ó B",
                              .choices = Value::makeList({"A", "B"}),
                              .required = true})
      .field(ToldoCampos::tipoTejido, orm::ChoiceField{.verbose_name = "Indique si el tejido es opaco o translúcido",
                                                       .choices = Value::makeList({"opaco", "translúcido"}),
                                                       .required = true})
      .field(ToldoCampos::angulo, anguloProteccion("Indique el ángulo abarcado por el toldo [º]"));
}

void Voladizo::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(VoladizoCampos::hueco, orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::voladizo})
      .field(VoladizoCampos::longitud, longitudProteccion("Indique longitud del vuelo [m]"))
      .field(VoladizoCampos::distancia, longitudProteccion("Indique la distancia sobre el capialzado [m]"))
      .field(VoladizoCampos::altura, longitudProteccion("Indique la altura del hueco [m]"));
}

void Retranqueo::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(RetranqueoCampos::hueco, orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::retranqueo})
      .field(RetranqueoCampos::altura, longitudProteccion("Indique la altura del hueco [m]"))
      .field(RetranqueoCampos::anchura, longitudProteccion("Indique la anchura del hueco [m]"))
      .field(RetranqueoCampos::profundidad, longitudProteccion("Indique la profundidad del retranqueo del hueco [m]"));
}

void OtroElementoCorrectorSolar::schema(orm::ClassBuilder& b) {
  // The fields carry the names of the computed correctors of the other kinds, so an opening reads
  // every kind's correctors alike.
  b.registry()
      .link(OtroElementoCorrectorSolarCampos::hueco,
            orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::otroElementoControlSolar})
      .field(OtroElementoCorrectorSolarCampos::correctorFactorSolarInvierno,
             factorCorrector("Corrector factor solar invierno"))
      .field(OtroElementoCorrectorSolarCampos::correctorFactorSolarVerano,
             factorCorrector("Corrector factor solar verano"));
}

void LamasHorizontales::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(LamasHorizontalesCampos::hueco,
            orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::lamasHorizontales})
      .field(LamasHorizontalesCampos::angulo, anguloProteccion("Indique el ángulo de inclinación [º]"))
      .field(LamasHorizontalesCampos::transmisividad, fraccionLama("Indique la transmisividad de la lama []"))
      .field(LamasHorizontalesCampos::reflectividad, fraccionLama("Indique la reflectividad de la lama []"))
      .hook(LamasHorizontalesCampos::reflectividad, [](const Model& r) {
        return sumaFraccionesLama(r, LamasHorizontalesCampos::transmisividad, LamasHorizontalesCampos::reflectividad);
      });
}

void LamasVerticales::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(LamasVerticalesCampos::hueco,
            orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::lamasVerticales})
      .field(LamasVerticalesCampos::angulo, anguloProteccion("Indique el ángulo de orientación [º]"))
      .field(LamasVerticalesCampos::transmisividad, fraccionLama("Indique la transmisividad de la lama []"))
      .field(LamasVerticalesCampos::reflectividad, fraccionLama("Indique la reflectividad de la lama []"))
      .hook(LamasVerticalesCampos::reflectividad, [](const Model& r) {
        return sumaFraccionesLama(r, LamasVerticalesCampos::transmisividad, LamasVerticalesCampos::reflectividad);
      });
}

void Lucernario::schema(orm::ClassBuilder& b) {
  // Dimensions X, Y and Z of the well, in metres.
  b.registry()
      .link(LucernarioCampos::hueco, orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::lucernario})
      .field(LucernarioCampos::altura, dimensionLucernario("Dimensión X [m]"))
      .field(LucernarioCampos::anchura, dimensionLucernario("Dimensión Y [m]"))
      .field(LucernarioCampos::profundidad, dimensionLucernario("Dimensión Z [m]"));
}

}  // namespace model
