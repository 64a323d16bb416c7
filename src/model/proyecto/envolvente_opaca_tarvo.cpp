// A read-only view of one host envelope row.
#include "model/proyecto/envolvente_opaca_tarvo.hpp"

#include <span>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/tipo_cerramiento.hpp"

namespace model {
namespace {

using core::Value;

// One position of a host row and the wrapper attribute it becomes. The wrapper is a host-side
// object, not a record: its attributes are named as the host names them.
struct Posicion {
  std::size_t posicion;
  const char* atributo;
  filas::Conversion conversion{};
};

constexpr std::string_view kFila = filas::kFilaEnvolvente;
constexpr std::string_view kDatosTerreno = "datos del terreno de un suelo";

// The first eight positions, the same in every row (a party wall's included): area, transmittance and
// mass per area are real numbers. The last position of the row (`enContactoCon`) is read apart, as its
// place depends on the row's length.
const Posicion kCabecera[] = {
    {0, "nombre"},
    {1, "tipo"},
    {2, "superficie", filas::kNumero},
    {3, "U", filas::kNumero},
    {4, "masa", filas::kNumero},
    {5, "orientacion"},
    {6, "cerramientoLibreria"},
    {7, "patronSombras"},
};
// Every element but a party wall: the rest of its row.
const Posicion kComunes[] = {
    {8, "propiedades"},
    {9, "noSeMuyBien"},
    {12, "noSeMuyBien2"},
    {13, "zona"},
};
// Any element but a floor: its length and height, each when not the empty text.
const Posicion kDimensiones[] = {
    {10, "longitud", filas::kNumero},
    {11, "altura", filas::kNumero},
};
// The last position of every row: what the element stands against.
constexpr const char* kEnContactoCon = "enContactoCon";
// A party wall's own shorter row: no mode and no class list, its dimensions at 8 and 9 and its
// zone at 11.
constexpr std::size_t kLongitudFilaMedianera = 13;
const Posicion kMedianera[] = {
    {11, "zona"},
};
const Posicion kDimensionesMedianera[] = {
    {8, "longitud", filas::kNumero},
    {9, "altura", filas::kNumero},
};
// A floor on the ground: the list at position 11, entries 4 to 6 unread.
constexpr std::size_t kPosicionDatosTerreno = 11;
const Posicion kTerreno[] = {
    {0, "perimetro"}, {1, "tieneAislamiento"}, {2, "tipoAislamiento"}, {3, "definirRa"}, {7, "espesorAislamiento"},
};

const Value& celda(const core::List& celdas, const Posicion& p, std::string_view tipoFila) {
  return filas::celda(celdas, p.posicion, tipoFila, p.atributo);
}

Value convertida(const Value& v, const Posicion& p) { return p.conversion.leer ? p.conversion.leer(v) : v; }

bool isEmptyText(const Value& v) { return (v.isText() && v.text().empty()) || (v.isBytes() && v.bytesData().empty()); }

}  // namespace

EnvolventeOpacaTarvo::EnvolventeOpacaTarvo(const Value& arrayTarvo) : core::HostObject("EnvolventeOpacaTarvo") {
  const core::List& fila = filas::celdas(arrayTarvo, kFila);
  const auto leer = [&](std::span<const Posicion> posiciones) {
    for (const Posicion& p : posiciones) set(p.atributo, convertida(celda(fila, p, kFila), p));
  };
  // Length and height stay unset when the host left them as the empty text.
  const auto leerDimensiones = [&](std::span<const Posicion> posiciones) {
    for (const Posicion& p : posiciones) {
      const Value& v = celda(fila, p, kFila);
      if (!isEmptyText(v)) set(p.atributo, convertida(v, p));
    }
  };
  leer(kCabecera);
  const std::optional<ContactoCerramiento> contacto = orm::storedChoice<ContactoCerramiento>(fila.back());
  if (fila.size() == kLongitudFilaMedianera && contacto == ContactoCerramiento::Edificio) {
    leer(kMedianera);
    set(kEnContactoCon, fila.back());
    leerDimensiones(kDimensionesMedianera);
    return;
  }
  leer(kComunes);
  set(kEnContactoCon, fila.back());

  const bool suelo = orm::storedChoice<TipoCerramiento>(fila[1]) == TipoCerramiento::Suelo;
  if (!suelo) {
    leerDimensiones(kDimensiones);
    return;
  }
  const Value& datosTerreno = fila[kPosicionDatosTerreno];
  if (contacto == ContactoCerramiento::Terreno && !(datosTerreno == Value::makeList())) {
    const core::List& terreno = filas::celdas(datosTerreno, kDatosTerreno);
    for (const Posicion& p : kTerreno) set(p.atributo, convertida(celda(terreno, p, kDatosTerreno), p));
  }
}

}  // namespace model
