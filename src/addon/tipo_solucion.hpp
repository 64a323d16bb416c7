// The catalogue's solution types and the kinds of element a measure acts on: closed sets, the
// solution types stored as the texts of the catalogue's `tipo` column.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "orm/handles.hpp"

namespace addon {

// The kinds of elements a measure acts on, by their words "muro", "cubierta", "suelo", "hueco".
enum class TipoElemento { Muro, Cubierta, Suelo, Hueco };

// In the order of their texts: the state's maps of templates are keyed by it, and what lists them
// (the catalogue's listing among them) has always gone in that order.
enum class TipoSolucion {
  CubiertaExterior,
  CubiertaInterior,
  FachadaVentilada,
  RellenoCamara,
  Sate,
  SueloExterior,
  SueloInterior,
  TrasdosadoInteriorAutoportante,
  TrasdosadoInteriorDirecto,
  Vidrio,
  VidrioYMarco,
  VidrioYMarcoTerciario,
};

}  // namespace addon

template <>
struct orm::Choice<addon::TipoSolucion> {
  using T = addon::TipoSolucion;
  static constexpr ChoiceEntry<T> entries[] = {
      {T::CubiertaExterior, "CubiertaExterior"},
      {T::CubiertaInterior, "CubiertaInterior"},
      {T::FachadaVentilada, "FachadaVentilada"},
      {T::RellenoCamara, "RellenoCamara"},
      {T::Sate, "Sate"},
      {T::SueloExterior, "SueloExterior"},
      {T::SueloInterior, "SueloInterior"},
      {T::TrasdosadoInteriorAutoportante, "TrasdosadoInteriorAutoportante"},
      {T::TrasdosadoInteriorDirecto, "TrasdosadoInteriorDirecto"},
      {T::Vidrio, "Vidrio"},
      {T::VidrioYMarco, "VidrioYMarco"},
      {T::VidrioYMarcoTerciario, "VidrioYMarcoTerciario"},
  };
};

namespace addon {

// What the add-on decides by a solution's type.
struct HechosTipoSolucion {
  TipoSolucion tipo;
  // The kind of element it improves, under which the measure being edited holds its elements.
  TipoElemento elemento;
  // A window solution that replaces the frame as well as the glass.
  bool conMarco;
  // A window solution for tertiary buildings: it offers the catalogue's tertiary glasses, and its
  // steps stand on no residential step 2.
  bool terciario;
};

inline constexpr std::array<HechosTipoSolucion, std::size(orm::Choice<TipoSolucion>::entries)> kHechosTiposSolucion{{
    {TipoSolucion::CubiertaExterior, TipoElemento::Cubierta, false, false},
    {TipoSolucion::CubiertaInterior, TipoElemento::Cubierta, false, false},
    {TipoSolucion::FachadaVentilada, TipoElemento::Muro, false, false},
    {TipoSolucion::RellenoCamara, TipoElemento::Muro, false, false},
    {TipoSolucion::Sate, TipoElemento::Muro, false, false},
    {TipoSolucion::SueloExterior, TipoElemento::Suelo, false, false},
    {TipoSolucion::SueloInterior, TipoElemento::Suelo, false, false},
    {TipoSolucion::TrasdosadoInteriorAutoportante, TipoElemento::Muro, false, false},
    {TipoSolucion::TrasdosadoInteriorDirecto, TipoElemento::Muro, false, false},
    {TipoSolucion::Vidrio, TipoElemento::Hueco, false, false},
    {TipoSolucion::VidrioYMarco, TipoElemento::Hueco, true, false},
    {TipoSolucion::VidrioYMarcoTerciario, TipoElemento::Hueco, true, true},
}};

namespace detalle {
constexpr bool tablasEnOrden() {
  const auto& textos = orm::Choice<TipoSolucion>::entries;
  for (std::size_t i = 0; i < kHechosTiposSolucion.size(); ++i) {
    if (static_cast<std::size_t>(textos[i].value) != i || kHechosTiposSolucion[i].tipo != textos[i].value) return false;
    if (i > 0 && !(textos[i - 1].text < textos[i].text)) return false;
  }
  return true;
}
static_assert(tablasEnOrden(), "the solution types' tables go in the enum's order, which is that of their texts");
}  // namespace detalle

constexpr const HechosTipoSolucion& hechos(TipoSolucion t) { return kHechosTiposSolucion[static_cast<std::size_t>(t)]; }

// The kind of element a measure of the type acts on; a type outside the set (none) is taken for an
// opening's, as every solution that is no insulation is a window's.
constexpr TipoElemento elementoDe(std::optional<TipoSolucion> t) {
  return t ? hechos(*t).elemento : TipoElemento::Hueco;
}

}  // namespace addon
