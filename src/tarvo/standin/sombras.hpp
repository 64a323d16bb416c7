// The host's shading calculation: how much of the sun a pattern of obstacles hides, month by month.
#pragma once

#include "core/value.hpp"

namespace tarvo {

// `poligonos` is a list of polygon rows, each eight numbers (or numeric texts with a decimal
// point): the azimuth and elevation in degrees of corners 1 to 4. Azimuths are measured from
// south, positive towards west (-180 to 180); elevations from the horizon (0 to 90). `provincia`
// is a province name of the location list; its capital's latitude places the sun.
//
// Result: a list of twelve reals, January to December: the share in per cent, with two decimals,
// of the month's sunshine on a horizontal plane (the sun's path on the 15th of the month, weighted
// by the sine of its elevation) that falls inside any of the polygons.
//
// Throws ValueError for an unknown province or a polygon row that is not eight numbers.
namespace standin {
core::Value calculoPorcentajesSombras(const core::Value& poligonos, const core::Value& provincia);
}  // namespace standin

}  // namespace tarvo
