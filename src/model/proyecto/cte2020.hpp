// What the CTE 2020 checks share: the result of a check (complies, does not comply, no value,
// data missing), their combination and the look-up of a limit table by winter letter.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/value.hpp"
#include "hostlib/hostutils.hpp"
#include "orm/handles.hpp"

namespace model {

class Proyecto;

// The winter letter of a climate zone ("D3" is winter D), in the order the limit tables list them.
enum class ZonaInvierno { Alpha, A, B, C, D, E };

}  // namespace model

template <>
struct orm::Choice<model::ZonaInvierno> {
  static constexpr ChoiceEntry<model::ZonaInvierno> entries[] = {
      {model::ZonaInvierno::Alpha, "alpha"}, {model::ZonaInvierno::A, "A"}, {model::ZonaInvierno::B, "B"},
      {model::ZonaInvierno::C, "C"},         {model::ZonaInvierno::D, "D"}, {model::ZonaInvierno::E, "E"}};
};

namespace model {

// The result of a check as it is stored: true (complies), false (does not comply), null (not
// computed or not applicable) or the text "faltanDatos" (data missing for the calculation; only
// the interstitial-condensation checks give it).
enum class Cumplimiento { Cumple, NoCumple, SinValor, FaltanDatos };

inline constexpr std::string_view kFaltanDatos = "faltanDatos";

// The stored value of a result, and the result a stored value holds. Values compare by equality:
// a number 1 complies and 0 does not; any other value, "faltanDatos" aside, is no value.
core::Value valorCumplimiento(Cumplimiento c);
Cumplimiento cumplimientoDe(const core::Value& valor);
// A comparison's verdict.
inline Cumplimiento cumplimientoDe(bool cumple) { return cumple ? Cumplimiento::Cumple : Cumplimiento::NoCumple; }

// The combination of check results lives with the interface library's helpers.
using hostlib::CombinacionResultados;
using hostlib::comprobacionArgumentosBoolean;
using hostlib::ResultadoNombrado;

// A row of a CTE 2020 limit table: one value per winter letter, in ZonaInvierno's order.
using FilaPorInvierno = std::array<double, 6>;

// The value of the row under the project's winter letter (Proyecto::HE1invierno). UserDataError
// naming the field "Zona HE1" when the project has no HE1 zone or one without a winter letter.
double valorPorInvierno(const Proyecto& proyecto, const FilaPorInvierno& fila);

}  // namespace model
