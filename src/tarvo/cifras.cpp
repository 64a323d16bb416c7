// The host's names of a rated building's figures and the one reader of its results object.
#include "tarvo/cifras.hpp"

#include <string>
#include <unordered_map>
#include <variant>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/host.hpp"

namespace tarvo {
namespace {

using detalle::indice;

// Checked at compile time because the keys are computed from positions. With enFinal at 11 and
// nine places per indicator, emisiones is 11 + 4 * 9 = 47 and its TorresRef entry 47 + 1 + 7 = 55.
// An enumerator inserted or moved in one enum alone would shift figures onto each other's names.
static_assert(cifra(Indicador::emisiones, Servicio::TorresRef) == Cifra::emisionesTorresRef);
static_assert(cifra(Indicador::enPrimNoRen, Servicio::Cal) == Cifra::enPrimNoRenCal);
static_assert(*ddaNeta(Servicio::Ref) == Cifra::ddaNetaRef && !ddaBruta(Servicio::Contrib));
// The class limits are the last block of keys, so the last limit of the last graded figure must be
// the last key of all.
static_assert(indice(limite(Graduada::emisionesIlum, Limite::FG)) + 1 == kNumeroCifras);

// In the enums' orders.
constexpr std::array<std::string_view, kServicios.size()> kCodigosServicio{
    "ACS", "Cal", "Ref", "Contrib", "Ilum", "Ventiladores", "Bombas", "TorresRef"};
// Order matters, since the enum value is the index. An indicator without a text here would still
// compile and get an empty prefix.
constexpr std::array<std::string_view, kIndicadores.size()> kPrefijosIndicador{"enFinal", "enPrim", "enPrimRen",
                                                                               "enPrimNoRen", "emisiones"};
constexpr std::array<std::string_view, kLimites.size()> kTextosLimite{"AB", "BC", "CD", "DE", "EF", "FG"};

// The figures before the indicators, in the enum's order.
constexpr std::array<std::string_view, indice(Cifra::enFinal)> kSueltas{"superficie",
                                                                        "demanda",
                                                                        "ddaBrutaACS",
                                                                        "ddaBrutaCal",
                                                                        "ddaBrutaRef",
                                                                        "ddaNetaACS",
                                                                        "ddaNetaCal",
                                                                        "ddaNetaRef",
                                                                        "ddaBrutaACS_sinAcumulacion",
                                                                        "ddaBrutaACS_acumulacion",
                                                                        "enFinalGeneradaElectricidad"};

// Owns the composed texts, indexed by key. The name functions and the lookup map hand out views
// into these strings, so they must not change once built.
struct Nombres {
  std::array<std::string, kNumeroCifras> cifras;
  std::array<std::string, kNumeroGraduadas> notas;
};

// Made once from their parts: the host composes its names the same way.
const Nombres& nombres() {
  static const Nombres n = [] {
    Nombres out;
    // These figures hold the values 0 to 10, so the position in kSueltas is already the key.
    for (std::size_t i = 0; i < kSueltas.size(); ++i) out.cifras[i] = kSueltas[i];
    for (Indicador i : kIndicadores) {
      const std::string prefijo(kPrefijosIndicador[indice(i)]);
      // The bare prefix names the whole building's figure. Adding a service code names that
      // service's share, as in "enPrimNoRen" and "enPrimNoRenCal".
      out.cifras[indice(cifra(i))] = prefijo;
      for (Servicio s : kServicios) out.cifras[indice(cifra(i, s))] = prefijo + std::string(codigo(s));
    }
    for (Servicio s : kServicios)
      for (Combustible c : kCombustibles)
        out.cifras[indice(enFinal(s, c))] = "enFinal" + std::string(codigo(s)) + "_" + std::string(codigo(c));
    for (Combustible c : kCombustibles) out.cifras[indice(enFinalReal(c))] = "enFinalReal_" + std::string(codigo(c));
    // Has to come after the loops above, because it reads names they have filled in. From
    // "emisiones" it makes "emisiones_nota" and "emisiones_limiteAB" to "emisiones_limiteFG". The
    // limits go to a later block of the array, so `figura` is not overwritten while in use.
    for (Graduada g : kGraduadas) {
      const std::string& figura = out.cifras[indice(cifra(g))];
      out.notas[indice(g)] = figura + "_nota";
      for (Limite l : kLimites)
        out.cifras[indice(limite(g, l))] = figura + "_limite" + std::string(kTextosLimite[indice(l)]);
    }
    return out;
  }();
  return n;
}

// What an attribute of the results object is to the reader.
struct EsTabla {};
using Destino = std::variant<Cifra, Graduada, EsTabla>;

// The way back from a host name to where its value belongs in the record. The keys are views,
// which stay valid because nombres() keeps its strings in a static and the table's name is a
// constant.
const std::unordered_map<std::string_view, Destino>& porNombre() {
  static const std::unordered_map<std::string_view, Destino> m = [] {
    std::unordered_map<std::string_view, Destino> out;
    for (Cifra c : todasLasCifras()) out.emplace(nombre(c), c);
    for (Graduada g : kGraduadas) out.emplace(nombreNota(g), g);
    out.emplace(kTablaCombustibles, EsTabla{});
    return out;
  }();
  return m;
}

// A host text as UTF-8: byte texts are in the host's code page.
std::optional<std::string> texto(const core::Value& v) {
  if (v.isText()) return v.text();
  if (v.isBytes()) return core::hostText(v);
  return std::nullopt;
}

// A value in a message: a text between angle quotes, anything else in the host's notation.
std::string mostrado(const core::Value& v) {
  // The quotes let a reader tell the text «12» from the number 12 in an error message.
  if (const std::optional<std::string> t = texto(v)) return "«" + *t + "»";
  return core::toRepr(v);
}

// Gives none, not an error, for a value that is neither number nor text, so each caller can say in
// its own message what was wrong.
std::optional<double> numero(const core::Value& v) {
  if (v.isInt() || v.isReal()) return v.asReal();
  if (const std::optional<std::string> t = texto(v)) return core::num::parseReal(*t);
  return std::nullopt;
}

// Null does not get here from leeCifras, which skips it first. A value that arrives and is no
// number stops the whole reading.
double cifraLeida(const core::Value& v, std::string_view nombreCifra, const std::string& de) {
  if (const std::optional<double> x = numero(v)) return *x;
  throw core::FileError("«" + std::string(nombreCifra) + "» no es un número en los resultados " + de + ": " +
                        mostrado(v));
}

Letra letraLeida(const core::Value& v, std::string_view nombreNota, const std::string& de) {
  if (const std::optional<std::string> t = texto(v))
    if (const std::optional<Letra> l = letraDe(*t)) return *l;
  throw core::FileError("«" + std::string(nombreNota) + "» no es una letra de calificación en los resultados " + de +
                        ": " + mostrado(v));
}

// Fuels are recognised by the code, the entry's value; the host name, its key, serves only the
// message. One unknown code rejects the whole table, while an empty dictionary gives an empty
// list, which is not the same as having no table.
std::vector<Combustible> tablaLeida(const core::Value& v, const std::string& de) {
  const std::string que = "«" + std::string(kTablaCombustibles) + "» de los resultados " + de;
  if (!v.isDict()) throw core::FileError(que + " no es una tabla: " + core::toRepr(v));
  std::vector<Combustible> out;
  for (const auto& [nombreHost, codigoHost] : v.dict()) {
    const std::optional<std::string> c = texto(codigoHost);
    // A code that is not a text ends in the same error as an unknown one.
    const std::optional<Combustible> combustible = c ? combustibleDeCodigo(*c) : std::nullopt;
    if (!combustible)
      throw core::FileError(que + " da a «" + core::hostText(nombreHost) + "» el código " + mostrado(codigoHost) +
                            ", que no es el de un combustible de Tarvo");
    out.push_back(*combustible);
  }
  return out;
}

// Unlike the fuel table, the key here is the fuel's name and the value its amount, so the lookup
// goes by name.
std::vector<ConsumoCombustible> consumoLeido(const core::Value& v, const std::string& de) {
  const std::string que = "El consumo por combustible de los resultados " + de;
  if (!v.isDict()) throw core::FileError(que + " no es un diccionario: " + core::toRepr(v));
  std::vector<ConsumoCombustible> out;
  for (const auto& [nombreHost, consumo] : v.dict()) {
    const std::optional<std::string> n = texto(nombreHost);
    const std::optional<Combustible> combustible = n ? combustibleDeNombre(*n) : std::nullopt;
    if (!combustible)
      throw core::FileError(que + " da " + mostrado(nombreHost) + ", que no es un combustible de Tarvo");
    const std::optional<double> x = numero(consumo);
    // `*n` can be read here, since a fuel was found only if the key was a text. A null amount is
    // an error, whereas a null figure just counts as absent.
    if (!x) throw core::FileError(que + " da a «" + *n + "» " + mostrado(consumo) + ", que no es un número");
    out.push_back({*combustible, *x});
  }
  return out;
}

}  // namespace

std::string_view codigo(Servicio s) noexcept { return kCodigosServicio[indice(s)]; }

std::optional<Servicio> servicioDeCodigo(std::string_view codigoHost) noexcept {
  for (Servicio s : kServicios)
    if (codigo(s) == codigoHost) return s;
  return std::nullopt;
}

std::array<Cifra, kNumeroCifras> todasLasCifras() noexcept {
  std::array<Cifra, kNumeroCifras> out{};
  // Each number below kNumeroCifras is a valid key, including those past the last enumerator,
  // which the enum's fixed underlying type can hold.
  for (std::size_t i = 0; i < kNumeroCifras; ++i) out[i] = detalle::cifraEn(i);
  return out;
}

std::string_view nombre(Cifra c) noexcept { return nombres().cifras[indice(c)]; }
std::string_view nombreNota(Graduada g) noexcept { return nombres().notas[indice(g)]; }

// Tests presence, not value: a figure of 0 is returned like any other.
double CifrasCalificacion::requerida(Cifra c) const {
  if (const std::optional<double>& x = (*this)[c]) return *x;
  throw core::FileError("Los resultados " + de_ + " no tienen «" + std::string(nombre(c)) + "»");
}

const std::vector<Combustible>& CifrasCalificacion::tablaCombustibles() const {
  if (combustibles) return *combustibles;
  throw core::FileError("Los resultados " + de_ + " no tienen «" + std::string(kTablaCombustibles) + "»");
}

CifrasCalificacion leeCifras(const core::HostObject& resultados, std::string de) {
  CifrasCalificacion r(std::move(de));
  const auto& destinos = porNombre();
  // Walks the attributes the object has, not the keys, so a figure the host left out simply stays
  // none.
  for (const auto& [atributo, valor] : resultados.attributes()) {
    if (valor.isNull()) continue;
    const auto it = destinos.find(atributo);
    // Attributes that are no known figure, letter or table are passed over without an error.
    if (it == destinos.end()) continue;
    if (const Cifra* c = std::get_if<Cifra>(&it->second))
      r[*c] = cifraLeida(valor, atributo, r.de());
    else if (const Graduada* g = std::get_if<Graduada>(&it->second))
      r.nota(*g) = letraLeida(valor, atributo, r.de());
    else
      r.combustibles = tablaLeida(valor, r.de());
  }
  // Only the host's own results object computes the consumption by fuel.
  if (const auto* calificacion = dynamic_cast<const ResultadosCalificacion*>(&resultados))
    r.consumoSegunCombustible = consumoLeido(calificacion->calculoConsumoEnFinalSegunCombustible(), r.de());
  return r;
}

CifrasCalificacion leeCifras(const core::Value& resultados, std::string de) {
  if (!resultados.isObject()) throw core::UserDataError("No hay resultados " + de + ": hay que calificarlo antes");
  return leeCifras(resultados.object(), std::move(de));
}

// Only an absent figure becomes null; 0 stays a real. leeCifras reads that null back as none.
core::Value valorHost(const std::optional<double>& cifra) { return cifra ? core::Value(*cifra) : core::Value(); }

core::Value valorHost(const std::optional<Letra>& letra) { return letra ? core::Value(texto(*letra)) : core::Value(); }

}  // namespace tarvo
