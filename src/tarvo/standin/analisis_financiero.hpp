// The host's financial functions over the cash flows of a measure group: internal rate of return,
// net present value and payback.
#pragma once

#include "core/value.hpp"
#include "tarvo/host.hpp"

namespace tarvo::standin {

// Each function takes its named arguments as the economic analysis of a measure set passes them; the lists
// hold one number per measure, position i of every list belonging to the same measure. Rates are
// fractions (0.05 for 5 %), money in euros, lives in years. The cash flows are the textbook ones:
// year 0 the investments, then for each whole year of the longest life the yearly saving, escalated
// by the energy price increase from the second year on (saving × (1 + increase)^(t−1)), less the
// yearly maintenance.
//
// `tir` (arrayInversionInicial, ahorroEconomicoAnual, tasaIncrementoPrecioEnergia,
// arrayCostesMantenimientoAnual, arrayVidaUtil): each measure's maintenance counts for the years of
// its own life. The internal rate of return as a fraction, or null when the flows have none (no
// investment, no year of life, or a saving that never repays within the rates the function
// searches, -90 % and up).
core::Value tir(const ArgumentosNombrados& argumentos);
// `van` (inversionInicial, costesMantenimientoAnual, vidaUtil, ahorroEconomicoAnual,
// tasaRetornoInversion, tasaIncrementoPrecioEnergia): the net present value at the return rate, a
// real (0.0 for no measure); null, as the return, when the measures' lives give no whole year.
core::Value van(const ArgumentosNombrados& argumentos);
// `payBack` (inversionInicial, costesMantenimientoAnual, vidaUtil, ahorroEconomicoAnual): the simple
// payback in years, investment over net yearly saving (a real, 0.0 without investment), or the
// text "-" when the measures' lives give no whole year, the net saving is none or it repays the
// investment only after the longest life.
core::Value payBack(const ArgumentosNombrados& argumentos);

}  // namespace tarvo::standin
