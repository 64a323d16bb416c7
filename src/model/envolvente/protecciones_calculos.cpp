// What a solar protection derives: its construction, text form and correction factors, from the host's shading
// functions.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/funciones.hpp"
#include "tarvo/host.hpp"

namespace model {

using tarvo::FuncionSombra;

// How each seasonal kind calls the host: its two functions and its named arguments (the host's
// names, then the field whose value, as stored, each receives), `Orientacion` last.
struct LlamadaSombra {
  FuncionSombra unica;
  FuncionSombra estacional;
  std::vector<std::pair<const char*, const orm::Handle*>> argumentos;
  // Slats only: the shares of the radiation a slat transmits and reflects count.
  bool lamas = false;
};

namespace {

using P = Proteccion;

double realDeConstruccion(const Model& r, const orm::Handle& campo, const Value& v) {
  if (v.isNumber()) return v.asReal();
  if (v.isText() || v.isBytes())
    if (auto d = core::num::parseDecimal(core::hostText(v)); d && std::isfinite(*d)) return *d;
  if (v.isNull()) throw core::ValueError("El dato «" + r.label(campo) + "» debe ser un número y no tiene valor");
  const std::string es = v.isText() || v.isBytes() ? "«" + core::hostText(v) + "»" : core::toRepr(v);
  throw core::ValueError("El dato «" + r.label(campo) + "» debe ser un número y es " + es);
}

Value orientacionDe(const Hueco& hueco) {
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

// Every corrector reads the orientation of the opening.
const Hueco& huecoDe(const Proteccion& r) {
  if (const Hueco* hueco = r.huecoProtegido()) return *hueco;
  throw core::UserDataError("La protección solar «" + r.repr() + "» no está unida a ningún hueco");
}

const LlamadaSombra& sombraDe(const Proteccion& r) {
  if (const LlamadaSombra* l = r.tipoProteccion().sombra) return *l;
  throw core::InternalError(std::string(r.className()) + " has no seasonal shading function");
}

// The host's answer for the kind, or nullopt for a roof opening, which is not called.
std::optional<Value> llamaSombra(const Proteccion& r, bool estacional) {
  const LlamadaSombra& l = sombraDe(r);
  const Hueco& hueco = huecoDe(r);
  // No overhang, reveal or slat shades an opening in a roof.
  if (hueco.enTecho()) return std::nullopt;
  const Value orientacion = orientacionDe(hueco);
  tarvo::ArgumentosSombra argumentos;
  for (const auto& [nombre, campo] : l.argumentos) argumentos.emplace_back(nombre, r.value(*campo));
  argumentos.emplace_back("Orientacion", orientacion);
  return tarvo::host().factorSombra(estacional ? l.estacional : l.unica, argumentos);
}

// A choice as stored, for messages: its text, or the empty text when it has none.
std::string textoGuardado(const Proteccion& r, const orm::Handle& h) {
  const Value v = r.value(h);
  if (v.isNull()) return {};
  return v.isText() || v.isBytes() ? core::hostText(v) : core::toText(v);
}

}  // namespace

namespace protecciones {

const LlamadaSombra kSombraVoladizo{FuncionSombra::Voladizos,
                                    FuncionSombra::VoladizosCalculos,
                                    {{"L", &P::longitud}, {"H", &P::altura}, {"D", &P::distancia}}};
const LlamadaSombra kSombraRetranqueo{FuncionSombra::Retranqueo,
                                      FuncionSombra::RetranqueoCalculos,
                                      {{"R", &P::profundidad}, {"H", &P::altura}, {"W", &P::anchura}}};
const LlamadaSombra kSombraLamasHorizontales{
    FuncionSombra::LamasHorizontales, FuncionSombra::LamasHorizontalesCalculos, {{"Beta", &P::angulo}}, true};
const LlamadaSombra kSombraLamasVerticales{
    FuncionSombra::LamasVerticales, FuncionSombra::LamasVerticalesCalculos, {{"Beta", &P::angulo}}, true};

namespace {

// The host's name of each fabric (without accent) and its function of each case.
constexpr std::pair<TejidoToldo, const char*> kTejidosHost[] = {{TejidoToldo::Opaco, "Opaco"},
                                                                {TejidoToldo::Translucido, "Translucido"}};
constexpr std::pair<CasoToldo, FuncionSombra> kFuncionesToldo[] = {{CasoToldo::A, FuncionSombra::ToldosA},
                                                                   {CasoToldo::B, FuncionSombra::ToldosB}};

}  // namespace

double cteEstacional(const Proteccion& r) {
  auto respuesta = llamaSombra(r, false);
  return respuesta ? realDelHost(sombraDe(r).unica, *respuesta) : 1.0;
}
double inviernoEstacional(const Proteccion& r) { return r.calculoCorrectorFactorSolarInviernoYVerano().first; }
double veranoEstacional(const Proteccion& r) { return r.calculoCorrectorFactorSolarInviernoYVerano().second; }

// The awning's factor from the host's function of its case; UserDataError naming the awning when
// its case or fabric is none of the choices.
double cteToldo(const Proteccion& r) {
  // The fabric is worked out before the case; a value outside the choices is named as stored.
  const std::optional<TejidoToldo> tejido = orm::choiceOf<TejidoToldo>(textoGuardado(r, P::tipoTejido));
  const std::string nombre = r.repr();
  if (!tejido)
    throw core::UserDataError("El tejido del toldo «" + nombre + "» debe ser «opaco» o «translúcido» y es «" +
                              textoGuardado(r, P::tipoTejido) + "»");
  const std::optional<CasoToldo> tipo = orm::choiceOf<CasoToldo>(textoGuardado(r, P::tipo));
  if (!tipo)
    throw core::UserDataError("El tipo del toldo «" + nombre + "» debe ser «A» o «B» y es «" +
                              textoGuardado(r, P::tipo) + "»");
  const char* tejidoHost = nullptr;
  for (const auto& [t, host] : kTejidosHost)
    if (t == *tejido) tejidoHost = host;
  FuncionSombra f = FuncionSombra::ToldosA;
  for (const auto& [c, funcion] : kFuncionesToldo)
    if (c == *tipo) f = funcion;
  // No roof short cut: an awning over a roof opening is called like any other.
  const Hueco& hueco = huecoDe(r);
  // The host's keyword names; the angle goes in degrees, as stored.
  const Value respuesta = tarvo::host().factorSombra(
      f, {{"tipo_tejido", tejidoHost}, {"Orientacion", orientacionDe(hueco)}, {"angulo", r.value(P::angulo)}});
  return realDelHost(f, respuesta);
}
// The awning is drawn back in winter.
double inviernoToldo(const Proteccion&) { return 1.0; }

// The light well's factor from the host's function; one factor serves the 2013 code, winter and
// summer alike. The orientation takes no part: a skylight lies in a roof.
double factorLucernario(const Proteccion& r) {
  const Value respuesta = tarvo::host().factorSombra(
      FuncionSombra::Lucernarios,
      {{"x", r.value(P::altura)}, {"y", r.value(P::anchura)}, {"z", r.value(P::profundidad)}});
  return realDelHost(FuncionSombra::Lucernarios, respuesta);
}

// UserDataError with the field's label when it holds no value.
double inviernoDado(const Proteccion& r) { return r.at(P::Dados::correctorFactorSolarInvierno); }
double veranoDado(const Proteccion& r) { return r.at(P::Dados::correctorFactorSolarVerano); }

}  // namespace protecciones

Proteccion::Proteccion(orm::Init init) : Record(orm::Init{init.cls, {}}) {
  const Kwargs& kw = init.kw;
  for (const PasoConstruccion& paso : tipoProteccion().pasos) {
    auto dado = std::find_if(kw.begin(), kw.end(), [&](const auto& a) { return a.first == paso.campo->name(); });
    if (dado != kw.end()) {
      set(*paso.campo, paso.real ? Value(realDeConstruccion(*this, *paso.campo, dado->second)) : dado->second);
    } else if (paso.delHueco) {
      // A copy taken now: later changes of the opening do not reach the protection.
      if (const Hueco* h = huecoProtegido()) set(*paso.campo, h->value(*paso.delHueco));
    }
  }
}

const TipoProteccion& Proteccion::tipoProteccion() const {
  if (const TipoProteccion* t = cls().entry<TipoProteccion>()) return *t;
  throw core::InternalError(std::string(className()) + " is no kind of solar protection");
}

Hueco* Proteccion::huecoProtegido() const { return parent(hueco); }

std::string Proteccion::repr() const {
  const Hueco* h = huecoProtegido();
  if (!h) return std::string(className());
  const Value nombre = h->value(Hueco::nombre);
  return soloAscii(Value(std::string(className()) + ": " + (nombre.isNull() ? "None" : core::hostText(nombre))));
}

double Proteccion::correctorFactorSolar() const {
  const TipoProteccion& t = tipoProteccion();
  if (!t.cte)
    throw core::InternalError(std::string(className()) + "::correctorFactorSolar called: the kind offers none");
  return t.cte(*this);
}

std::pair<double, double> Proteccion::calculoCorrectorFactorSolarInviernoYVerano() const {
  const LlamadaSombra& l = sombraDe(*this);
  auto respuesta = llamaSombra(*this, true);
  if (!respuesta) return {1.0, 1.0};
  const auto [invierno, verano] = parDelHost(l.estacional, *respuesta);
  if (!l.lamas) return {invierno, verano};
  // What the slats do not stop they partly let through and reflect towards the opening.
  const double s = at(transmisividad) + at(reflectividad);
  return {invierno + (1.0 - invierno) * s, verano + (1.0 - verano) * s};
}

double Proteccion::anguloOrientacion() const {
  if (&tipoProteccion() != &kTipoLucernario)
    throw core::InternalError(std::string(className()) + "::anguloOrientacion: only a light well has one");
  return 0.0;
}

double Proteccion::anguloInclinacion() const {
  if (&tipoProteccion() != &kTipoLucernario)
    throw core::InternalError(std::string(className()) + "::anguloInclinacion: only a light well has one");
  return 0.0;
}

}  // namespace model
