// The stand-in's host opening objects: their creation list, their attributes and the known
// object's own thermal values.
#include "tarvo/standin/huecos_tarvo.hpp"

#include <array>
#include <cmath>
#include <optional>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo {

namespace {

using core::Value;

Value texto(const char* s) { return Value::bytes(s); }

// The attributes the positions of the creation list become, in position order (position 5 holds
// the three correctors).
constexpr std::array<const char*, 26> kPosiciones = {"descripcion",
                                                     "tipo",
                                                     "superficie",
                                                     "orientacion",
                                                     "multiplicador",
                                                     "",
                                                     "cerramientoAsociado",
                                                     "permeabilidadChoice",
                                                     "permeabilidadValor",
                                                     "absortividadValor",
                                                     "indicesLibreria",
                                                     "tieneProteccionSolar",
                                                     "elementosProteccionSolar",
                                                     "patronSombras",
                                                     "longitud",
                                                     "altura",
                                                     "subgrupo",
                                                     "tipoVidrio",
                                                     "tipoMarco",
                                                     "porcMarco",
                                                     "Uvidrio",
                                                     "Gvidrio",
                                                     "Umarco",
                                                     "Uhueco",
                                                     "factorSolar",
                                                     "dobleVentana"};
// These names match the order inside position 5's inner list, so reordering them would swap the
// three values without any error.
constexpr std::array<const char*, 3> kCorrectores = {"correctorFSCTE", "correctorFSInvierno", "correctorFSVerano"};

// A number of the object: a number, or a text with a point or a comma; nullopt for the empty text.
std::optional<double> numero(const core::HostObject& o, std::string_view nombre) {
  // Booleans are kept out of the numeric case on purpose: false must not pass for 0. A boolean
  // then falls through to the text handling and ends in the error.
  const Value& v = o.get(nombre);
  if (v.isNumber() && !v.isBool()) return v.asReal();
  // The "?" stands in for a value that is neither number nor text. An empty string here would
  // return nullopt, and some callers count that as 0.
  const std::string t = v.isBytes() ? v.bytesData() : v.isText() ? v.text() : std::string("?");
  if (t.empty()) return std::nullopt;
  // A text that parses to an infinity or a NaN is refused like any other non-number, so it can't
  // spread into the thermal values.
  if (auto d = core::num::parseDecimal(t); d && std::isfinite(*d)) return *d;
  throw core::UserDataError("El dato «" + std::string(nombre) + "» del hueco de Tarvo no es un número: '" +
                            core::hostText(v) + "'");
}

}  // namespace

// Positions differ in type as well as in value: 0 to 5, 8, 11 and 14 to 16 are empty texts, 6 and
// 7 are a text with two zeros, 24 is a pair of texts, and the remaining ones (9, 10, 12, 13, 17 to
// 23) are false.
Value proteccionesVaciasTarvo() {
  core::List items;
  for (int i = 0; i < 25; ++i) {
    if (i <= 5 || i == 8 || i == 11 || (i >= 14 && i <= 16)) {
      items.push_back(Value::bytes(""));
    } else if (i == 6 || i == 7) {
      items.push_back(Value::makeList({Value::bytes(""), 0, 0}));
    } else if (i == 24) {
      items.push_back(Value::makeList({Value::bytes(""), Value::bytes("")}));
    } else {
      items.push_back(false);
    }
  }
  return Value::makeList(std::move(items));
}

// Items are pushed strictly in position order, so an insertion or removal shifts every later
// attribute, and the HuecoEstimadas constructor accepts no length but 26. The loop bounds are the
// position numbers themselves.
Value datosHuecoNuevo() {
  core::List d;
  d.push_back(texto(""));
  d.push_back(texto(""));
  d.push_back(1.0);
  d.push_back(texto(""));
  // The multiplier starts as text, whereas the surface above it starts as a number.
  d.push_back(texto("1."));
  d.push_back(Value::makeList({1.0, 1.0, 1.0}));
  for (int i = 6; i <= 9; ++i) d.push_back(texto(""));
  d.push_back(Value::makeList({0, 0}));
  d.push_back(false);
  d.push_back(proteccionesVaciasTarvo());
  for (int i = 13; i <= 19; ++i) d.push_back(texto(""));
  // Positions 20 to 24, Uvidrio to factorSolar, start at 1.0; in a known-mode object
  // calculoPropiedadesTermicas later overwrites them.
  for (int i = 20; i <= 24; ++i) d.push_back(1.0);
  d.push_back(texto(""));
  return Value::makeList(std::move(d));
}

// Turns the positional list into named attributes. The length is checked first because the loop
// indexes the list by the positions of kPosiciones. `clase` serves both as the pickled class name
// and as the object's own class attribute, so a derived class must pass its own name for the two
// to agree.
HuecoEstimadas::HuecoEstimadas(const Value& datosHueco, const char* clase)
    : PickledObject(kModuloHuecos, clase, Form::NewStyle) {
  if (!datosHueco.isList() || datosHueco.list().size() != kPosiciones.size())
    throw core::InternalError(std::string(clase) + " is made from a list of 26 items");
  const core::List& d = datosHueco.list();
  for (std::size_t i = 0; i < kPosiciones.size(); ++i) {
    // Position 5 has no attribute of its own: its inner list is spread over three, and items
    // beyond the third are ignored.
    if (i == 5) {
      const core::List& c = d[i].list();
      for (std::size_t k = 0; k < kCorrectores.size(); ++k) set(kCorrectores[k], c.at(k));
    } else {
      set(kPosiciones[i], d[i]);
    }
  }
  set(atributosHueco::kClase, Value::bytes(clase));
}

// The three typed texts start empty, so calculoPropiedadesTermicas throws on a new object until
// UmarcoConocido is filled in.
HuecoConocidas::HuecoConocidas(const Value& datosHueco) : HuecoEstimadas(datosHueco, kHuecoConocidas) {
  for (const char* nombre : {"UvidrioConocido", "GvidrioConocido", "UmarcoConocido"}) set(nombre, texto(""));
}

// The cast goes to the pickled base, not to HuecoEstimadas, since an object read from a file need
// not have that C++ type. The name must match exactly: a HuecoConocidas does not count as a
// HuecoEstimadas, although it derives from it.
bool esHuecoTarvo(const Value& v, std::string_view clase) {
  if (!v.isObject()) return false;
  const auto* o = dynamic_cast<const core::pickle::PickledObject*>(&v.object());
  return o && o->module() == kModuloHuecos && o->name() == clase;
}

// All four inputs are read before the first `set`, so a bad text throws with the object unchanged.
// An empty frame share counts as 0, but an empty frame transmittance is an error.
void calculoPropiedadesTermicas(core::HostObject& objeto) {
  const double Uvidrio = numero(objeto, "UvidrioConocido").value_or(0.0);
  const double Gvidrio = numero(objeto, "GvidrioConocido").value_or(0.0);
  const auto Umarco = numero(objeto, "UmarcoConocido");
  if (!Umarco) throw core::UserDataError("Falta la transmitancia del marco del hueco de Tarvo");
  const double porcMarco = numero(objeto, "porcMarco").value_or(0.0);
  objeto.set("Uvidrio", Uvidrio);
  objeto.set("Gvidrio", Gvidrio);
  objeto.set("Umarco", *Umarco);
  // Area-weighted mean with porcMarco as a percentage: glass 3.3, frame 5.7 and a 20 % frame give
  // (3.3 × 80 + 5.7 × 20) / 100 = 3.78.
  objeto.set("Uhueco", (Uvidrio * (100.0 - porcMarco) + *Umarco * porcMarco) / 100.0);
  // Only the glazed share lets sun through: 0.75 with a 20 % frame gives 0.6.
  objeto.set("factorSolar", Gvidrio * (100.0 - porcMarco) / 100.0);
}

core::ObjectPtr standin::Host::huecoEstimadas(const Value& datosHueco) {
  return std::make_shared<HuecoEstimadas>(datosHueco);
}
core::ObjectPtr standin::Host::huecoConocidas(const Value& datosHueco) {
  return std::make_shared<HuecoConocidas>(datosHueco);
}
// The `tarvo::` qualifier is needed here and in the forwarders below: the bare name would find the
// member itself and recurse without end.
Value standin::Host::datosHuecoNuevo() { return tarvo::datosHuecoNuevo(); }
Value standin::Host::proteccionesVaciasTarvo() { return tarvo::proteccionesVaciasTarvo(); }
bool standin::Host::esHuecoTarvo(const Value& objeto, std::string_view clase) {
  return tarvo::esHuecoTarvo(objeto, clase);
}
void standin::Host::calculoPropiedadesTermicas(core::HostObject& hueco) { tarvo::calculoPropiedadesTermicas(hueco); }

}  // namespace tarvo
