// The family of an opaque element and what it is in contact with: closed sets the host's rows, the
// condensation check and the envelope share, stored as the texts of their tables.
#pragma once

#include <cstdint>

#include "orm/handles.hpp"

namespace model {

enum class TipoCerramiento : std::uint8_t { Fachada, Cubierta, Suelo, ParticionInterior };
enum class ContactoCerramiento : std::uint8_t {
  Aire,
  Terreno,
  Vertical,
  HorizontalSuperior,
  HorizontalInferior,
  Edificio
};

}  // namespace model

template <>
struct orm::Choice<model::TipoCerramiento> {
  static constexpr ChoiceEntry<model::TipoCerramiento> entries[] = {
      {model::TipoCerramiento::Fachada, "Fachada"},
      {model::TipoCerramiento::Cubierta, "Cubierta"},
      {model::TipoCerramiento::Suelo, "Suelo"},
      {model::TipoCerramiento::ParticionInterior, "Partición Interior"}};
};
template <>
struct orm::Choice<model::ContactoCerramiento> {
  static constexpr ChoiceEntry<model::ContactoCerramiento> entries[] = {
      {model::ContactoCerramiento::Aire, "aire"},
      {model::ContactoCerramiento::Terreno, "terreno"},
      {model::ContactoCerramiento::Vertical, "vertical"},
      {model::ContactoCerramiento::HorizontalSuperior, "horizontal superior"},
      {model::ContactoCerramiento::HorizontalInferior, "horizontal inferior"},
      {model::ContactoCerramiento::Edificio, "edificio"}};
};
