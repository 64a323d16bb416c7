// The stand-in's seasonal efficiency of boilers and heat pumps, in per cent.
#pragma once

#include "tarvo/host.hpp"

namespace tarvo::standin {

// One number for a boiler (either estimated mode) and for a curve heat pump; for an estimated heat
// pump, one number when it heats water only and otherwise the list of its covered services'
// efficiencies in the order hot water, heating, cooling. ValueError for a climate zone or a datum
// it cannot read.
core::Value calculoRendimientoMedioEstacional(const ArgumentosNombrados& argumentos);

}  // namespace tarvo::standin
