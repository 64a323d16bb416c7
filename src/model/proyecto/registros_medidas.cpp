// The data lists of the measures' host records: one table of (position, member, form) per kind.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"

namespace model {
namespace {

using M = MedidaMejora;

// How a member stands in a record.
enum class Forma {
  Casilla,  // a truth value
  TextoS,   // a number as its "%s" text, "None" for no value
  Numero,   // a number as it is
  Texto,    // a text in the host's code page, no value as it is
};

struct Item {
  std::size_t posicion;
  const orm::Handle* miembro;
  Forma forma;
};

const core::List* elementos(const Value& v) { return v.isList() || v.isTuple() ? &v.items() : nullptr; }

std::string deLaMedida(const MedidaMejora& m) {
  const Value n = m.value(M::nombre);
  return "de la medida de mejora «" + (n.isNull() ? std::string("None") : core::hostText(n)) + "»";
}

// The "%s" text of a number member's value `v`: its number text, "None" for no value.
Value textoS(const MedidaMejora& m, const orm::Handle& h, const Value& v) {
  filas::numeroEscribible(m, h, v, deLaMedida(m));
  if (v.isNull()) return Value::bytes("None");
  if (v.isInt() || v.isLong() || v.isReal()) return Value::bytes(core::num::textoHost(v.asReal()));
  // The catalogue leaves the bridges of a solution that does not insulate from outside empty.
  if ((v.isText() || v.isBytes()) && core::toText(v).empty()) return Value::bytes("");
  throw core::InternalError(m.cls().name() + "::" + std::string(h.name()) + " holds " + v.typeName() +
                            ", not a number");
}

Value textoS(const MedidaMejora& m, const orm::Handle& h) { return textoS(m, h, m.value(h)); }

// The item as the record carries the member's value `v`.
Value escribe(const MedidaMejora& m, const Item& item, const Value& v) {
  switch (item.forma) {
    case Forma::Casilla:
      return Value(v.truthy());
    case Forma::TextoS:
      return textoS(m, *item.miembro, v);
    case Forma::Numero:
      return v.isInt() || v.isLong() ? Value(v.asReal()) : filas::numeroEscribible(m, *item.miembro, v, deLaMedida(m));
    case Forma::Texto:
      if (v.isNull()) return v;
      try {
        return filas::haciaTarvo(v);
      } catch (const core::ValueError&) {
        throw core::UserDataError("El dato «" + m.label(*item.miembro) + "» " + deLaMedida(m) +
                                  " tiene caracteres que Tarvo no puede guardar");
      }
  }
  return v;
}

// A number of a record: a host number, or a text with a decimal point or comma; the empty text
// and "None" are no value. UserDataError with the member's label for anything else.
Value numeroLeido(const MedidaMejora& m, const orm::Handle& h, const Value& celda) {
  if (celda.isNull()) return Value();
  if (celda.isInt() || celda.isLong() || celda.isReal()) return Value(celda.asReal());
  if (celda.isText() || celda.isBytes()) {
    const std::string texto = core::hostText(celda);
    if (texto.empty() || texto == "None") return Value();
    const std::optional<double> x = core::num::parseDecimal(texto);
    if (x && std::isfinite(*x)) return Value(*x);
  }
  throw core::UserDataError("El dato «" + m.label(h) + "» " + deLaMedida(m) +
                            " de Tarvo no es un número: " + core::toRepr(celda));
}

Value lee(const MedidaMejora& m, const Item& item, const Value& celda) {
  switch (item.forma) {
    case Forma::Casilla:
      return Value(celda.truthy());
    case Forma::TextoS:
    case Forma::Numero:
      return numeroLeido(m, *item.miembro, celda);
    case Forma::Texto:
      return filas::desdeTarvo(celda);
  }
  return celda;
}

// The cells of a list of the record, at least `minimo` of them; FileError naming `que` otherwise.
const core::List& lista(const MedidaMejora& m, const Value& v, std::size_t minimo, const std::string& que) {
  const core::List* c = elementos(v);
  if (!c || c->size() < minimo)
    throw core::FileError("El registro de Tarvo " + deLaMedida(m) + " no tiene " + que + " de " +
                          std::to_string(minimo) + " datos: " + core::toRepr(v));
  return *c;
}

// What a table reads, checked before any member is written.
using Lectura = std::vector<std::pair<const orm::Handle*, Value>>;

void leeTabla(const MedidaMejora& m, const core::List& celdas, std::span<const Item> tabla, Lectura& l) {
  for (const Item& item : tabla) l.emplace_back(item.miembro, lee(m, item, celdas[item.posicion]));
}

// The members' values, but where `enLugarDe` gives one for the member.
void escribeTabla(const MedidaMejora& m, core::List& celdas, std::span<const Item> tabla,
                  std::span<const ValorMiembro> enLugarDe = {}) {
  for (const Item& item : tabla) {
    const auto dado = std::find_if(enLugarDe.begin(), enLugarDe.end(),
                                   [&](const ValorMiembro& v) { return v.first == item.miembro; });
    celdas[item.posicion] = escribe(m, item, dado == enLugarDe.end() ? m.value(*item.miembro) : dado->second);
  }
}

void asigna(MedidaMejora& m, const Lectura& l) {
  for (const auto& [miembro, valor] : l) m.set(*miembro, valor);
}

// --- insulation: "Adición de Aislamiento Térmico", 13 items ---

constexpr std::size_t kLongitudAislamiento = 13;
constexpr std::size_t kConU = 3, kSinU = 4, kNuevaU = 6, kConductividad = 7, kEspesor = 8, kPT = 11, kParticiones = 12;
const std::array<Item, 4> kAislamiento{{
    {0, &M::aislaFachada, Forma::Casilla},
    {1, &M::aislaCubierta, Forma::Casilla},
    {2, &M::aislaSuelo, Forma::Casilla},
    {10, &M::porExterior, Forma::Casilla},
}};
// Item 12: whether any partition is insulated, then the three partition flags in this order.
const std::array<Item, 3> kParticionesAisladas{{
    {1, &M::aislaVertical, Forma::Casilla},
    {2, &M::aislaHorizontalSuperior, Forma::Casilla},
    {3, &M::aislaHorizontalInferior, Forma::Casilla},
}};

// A new U the record carries must be above 0 (no value is none carried): the writer refuses any
// other, and so does the reader, so that a measure read can be written again.
void exigeNuevaUPositiva(const MedidaMejora& m, const Value& U) {
  if (!U.isNull() && !(U.asReal() > 0.0))
    throw core::UserDataError("El dato «" + m.label(M::nuevaU) + "» " + deLaMedida(m) + " debe ser mayor que 0");
}

}  // namespace

Value escribeDatosAislamiento(const MedidaMejora& m) {
  // The thickness is held in cm and travels in m.
  const Value U = m.value(M::nuevaU);
  const bool conU = !U.isNull();
  if (conU && !(U.isInt() || U.isLong() || U.isReal()))
    throw core::InternalError(m.cls().name() + "::nuevaU holds " + U.typeName() + ", not a number");
  exigeNuevaUPositiva(m, U);
  core::List d(kLongitudAislamiento, Value::bytes(""));
  escribeTabla(m, d, kAislamiento);
  d[kConU] = Value(conU);
  d[kSinU] = Value(!conU);
  d[5] = Value(false);
  d[kNuevaU] = textoS(m, M::nuevaU);
  if (!conU) {
    d[kConductividad] = textoS(m, M::conductividadAislamiento);
    const std::optional<double> espesor = m.get(M::nuevoEspesor);
    if (!espesor) throw core::UserDataError("Falta el dato «" + m.label(M::nuevoEspesor) + "» " + deLaMedida(m));
    filas::numeroEscribible(m, M::nuevoEspesor, Value(*espesor), deLaMedida(m));
    d[kEspesor] = Value::bytes(core::num::textoHost(*espesor / 100.0));
  }
  core::List pt;
  for (const M::H::Real* h : M::nuevosPT) pt.push_back(textoS(m, *h));
  d[kPT] = Value::makeList(std::move(pt));
  core::List particiones(4, Value(false));
  escribeTabla(m, particiones, kParticionesAisladas);
  particiones[0] = Value(m.getOr(M::aislaVertical, false) || m.getOr(M::aislaHorizontalInferior, false) ||
                         m.getOr(M::aislaHorizontalSuperior, false));
  d[kParticiones] = Value::makeList(std::move(particiones));
  return Value::makeList(std::move(d));
}

void leeDatosAislamiento(MedidaMejora& m, const Value& datos) {
  const core::List& d = lista(m, datos, kLongitudAislamiento, "una lista de datos");
  Lectura l;
  // The record carries either the new U or the layer added; the thickness comes in m.
  Value espesor = numeroLeido(m, M::nuevoEspesor, d[kEspesor]);
  if (!espesor.isNull()) espesor = Value(espesor.asReal() * 100.0);
  l.emplace_back(&M::nuevoEspesor, espesor);
  l.emplace_back(&M::conductividadAislamiento, numeroLeido(m, M::conductividadAislamiento, d[kConductividad]));
  const Value U = d[kConU].truthy() ? numeroLeido(m, M::nuevaU, d[kNuevaU]) : Value();
  exigeNuevaUPositiva(m, U);
  l.emplace_back(&M::nuevaU, U);
  leeTabla(m, d, kAislamiento, l);
  leeTabla(m, lista(m, d[kParticiones], 4, "una lista de particiones aisladas"), kParticionesAisladas, l);
  const core::List& pt = lista(m, d[kPT], M::nuevosPT.size(), "una lista de puentes térmicos");
  for (std::size_t i = 0; i < M::nuevosPT.size(); ++i)
    l.emplace_back(M::nuevosPT[i], numeroLeido(m, *M::nuevosPT[i], pt[i]));
  asigna(m, l);
}

namespace {

// --- openings: "Sustitución/mejora de Huecos", 21 items ---

constexpr std::size_t kLongitudHueco = 21, kLeidosHueco = 20, kOrientaciones = 0, kProtecciones = 20;
const std::array<Item, 19> kHueco{{
    {1, &M::propiedadesVidrioCheck, Forma::Casilla},
    {2, &M::UvidrioRadio, Forma::Casilla},
    {3, &M::nuevaUvidrio, Forma::TextoS},
    {4, &M::nuevoFS, Forma::TextoS},
    {5, &M::libreriaVidriosChoice, Forma::Texto},
    {6, &M::permeabilidadCheck, Forma::Casilla},
    {7, &M::claseVentanasRadio, Forma::Casilla},
    {8, &M::claseVentanasChoice, Forma::Texto},
    {9, &M::permeabilidadChoice, Forma::Texto},
    {10, &M::permeabilidadAire, Forma::Numero},
    {11, &M::porcentajeMarcoCheck, Forma::Casilla},
    {12, &M::porcentajeMarco, Forma::TextoS},
    {13, &M::propiedadesMarcoCheck, Forma::Casilla},
    {14, &M::UmarcoRadio, Forma::Casilla},
    {15, &M::nuevaUmarco, Forma::TextoS},
    {16, &M::libreriaMarcosChoice, Forma::Texto},
    {17, &M::tieneDobleVentanaCheck, Forma::Casilla},
    {18, &M::tipoDobleVentanaChoice, Forma::Texto},
    {19, &M::dipositivosProteccionCheck, Forma::Casilla},
}};
// Item 0: the nine orientation ticks, the skylights seventh.
const std::array<Item, 9> kOrientacionesHueco{{
    {0, &M::huecosNorteCheck, Forma::Casilla},
    {1, &M::huecosNOCheck, Forma::Casilla},
    {2, &M::huecosNECheck, Forma::Casilla},
    {3, &M::huecosSurCheck, Forma::Casilla},
    {4, &M::huecosSOCheck, Forma::Casilla},
    {5, &M::huecosSECheck, Forma::Casilla},
    {6, &M::huecosLucernariosCheck, Forma::Casilla},
    {7, &M::huecosOesteCheck, Forma::Casilla},
    {8, &M::huecosEsteCheck, Forma::Casilla},
}};

// The protection-device entry the host expects of every opening measure: always the same, made
// anew for each record.
Value proteccionesVacias() {
  const Value vacio = Value::bytes("");
  core::List p(25, vacio);
  p[6] = Value::makeList({vacio, Value(0), Value(0)});
  p[7] = Value::makeList({vacio, Value(0), Value(0)});
  constexpr std::array<std::size_t, 11> kFalsos{9, 10, 12, 13, 17, 18, 19, 20, 21, 22, 23};
  for (std::size_t i : kFalsos) p[i] = Value(false);
  p[24] = Value::makeList({vacio, vacio});
  return Value::makeList(std::move(p));
}

}  // namespace

Value escribeDatosHueco(const MedidaMejora& m) { return escribeDatosHueco(m, {}); }

Value escribeDatosHueco(const MedidaMejora& m, std::span<const ValorMiembro> enLugarDe) {
  for (const ValorMiembro& v : enLugarDe) {
    const auto es = [&](const Item& item) { return item.miembro == v.first; };
    if (std::none_of(kHueco.begin(), kHueco.end(), es) &&
        std::none_of(kOrientacionesHueco.begin(), kOrientacionesHueco.end(), es))
      throw core::InternalError(m.cls().name() + ": an opening measure's host record carries no " +
                                std::string(v.first->name()));
  }
  core::List d(kLongitudHueco);
  core::List orientaciones(kOrientacionesHueco.size());
  escribeTabla(m, orientaciones, kOrientacionesHueco, enLugarDe);
  d[kOrientaciones] = Value::makeList(std::move(orientaciones));
  escribeTabla(m, d, kHueco, enLugarDe);
  d[kProtecciones] = proteccionesVacias();
  return Value::makeList(std::move(d));
}

void leeDatosHueco(MedidaMejora& m, const Value& datos) {
  // The protection devices are the host's alone: a list without them reads.
  const core::List& d = lista(m, datos, kLeidosHueco, "una lista de datos");
  Lectura l;
  leeTabla(m, lista(m, d[kOrientaciones], kOrientacionesHueco.size(), "una lista de orientaciones"),
           kOrientacionesHueco, l);
  leeTabla(m, d, kHueco, l);
  asigna(m, l);
}

namespace {

// --- thermal bridges: the measure's `tipo`, 20 items ---

// The nine transmittances in the record's order, each a (given, "%s") pair.
constexpr std::array<const M::H::Real*, 9> kTransmitancias{
    &M::transmitanciaPilarEnFachada,     &M::transmitanciaPilarEnEsquina,      &M::transmitanciaContornoDeHueco,
    &M::transmitanciaCajaDePersiana,     &M::transmitanciaFachadaConForjado,   &M::transmitanciaFachadaConVoladizo,
    &M::transmitanciaFachadaConCubierta, &M::transmitanciaFachadaConSueloAire, &M::transmitanciaFachadaConSolera,
};
constexpr std::size_t kLongitudPT = 20;

}  // namespace

Value escribeDatosPT(const MedidaMejora& m) {
  core::List d;
  for (const M::H::Real* h : kTransmitancias) {
    const std::optional<double> psi = m.get(*h);
    d.push_back(Value(psi.has_value() && *psi != 0.0));
    d.push_back(textoS(m, *h));
  }
  d.push_back(Value(false));
  d.push_back(Value::bytes(""));
  return Value::makeList(std::move(d));
}

void leeDatosPT(MedidaMejora& m, const Value& datos) {
  const core::List& d = lista(m, datos, kLongitudPT - 2, "una lista de datos");
  Lectura l;
  // An unflagged transmittance is not in the record: the member keeps what it held.
  for (std::size_t k = 0; k < kTransmitancias.size(); ++k)
    if (d[2 * k].truthy()) l.emplace_back(kTransmitancias[k], numeroLeido(m, *kTransmitancias[k], d[2 * k + 1]));
  asigna(m, l);
}

}  // namespace model
